// The window's reading of an amount typed as text, as a count of fen: the
// exact road for plain texts, the double for the rest. CapitalsOfText
// writes what it gives, and ReadSheetAmount reads the bare number of a
// spreadsheet's form with it, so that both round alike. Not installed.
#pragma once

#include <quenlith/conversion/capital_amount.h>

#include <cstdint>
#include <string_view>

namespace quenlith::detail {

struct AmountReading {
    std::uint64_t fen = 0; // at most kMaxFen unless refused
    bool negative = false;
    AmountError error = AmountError::None;
};

AmountReading ReadAmountText(std::string_view text, char decimalSeparator) noexcept;

// The second half of ReadAmountText alone: the text's double rounded with
// RoundToFen, for a reader that has seen its digits already and knows the
// exact road does not apply.
AmountReading ReadAmountDouble(std::string_view text, char decimalSeparator) noexcept;

} // namespace quenlith::detail
