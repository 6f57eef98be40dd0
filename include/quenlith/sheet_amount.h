// Amounts as spreadsheets and bank exports write them, for tools that take
// whole files: 1,234.56, ¥1234.56, -￥1,234.56, 1234.56元, １２３４．５６.
// The window and the page keep the grammar of TextToAmount; this one adds
// the decorations those programs put around a number and refuses what
// could be read more than one way.
#pragma once

#include <quenlith/export.h>

#include <cstdint>
#include <string_view>

namespace quenlith {

enum class SheetError : std::uint8_t {
    None,
    NotANumber, // nothing that reads as an amount
    Separator,  // a thousands separator out of its place: 1,23.4, 12,3456, 0,123
    TwoSigns,   // more than one sign: --5, -¥-5
    Scientific, // an exponent: 1.23457E+11, whose last digits a narrow column dropped
    OutOfRange, // ten trillion yuan or more
    Overflow,   // beyond what a double holds
};

struct SheetAmount {
    std::uint64_t fen = 0; // the magnitude, in fen
    bool negative = false;
    SheetError error = SheetError::None;

    constexpr explicit operator bool() const { return error == SheetError::None; }
};

// Reads one amount:
//   blanks [sign] [¥|￥ blanks] [sign] number [blanks 元] blanks
// with at most one sign. Blanks are spaces, tabs and U+3000; the number is
// the grammar of TextToAmount without the exponent, where the digits and
// the full stop may also be full width (０-９, ．), and its integer digits may
// be grouped by threes with "," or "，" (1,234,567; a leading group of one
// to three digits, not starting with 0). Each text means what its bare
// digits mean: the fen are exact for at most two decimals, and more
// decimals round as TextToAmount and RoundToFen do, so "¥2.675" is 267 fen
// as "2.675" is. Pure: no exception, no state.
// Example: ReadSheetAmount("-￥1,234.56元") gives fen 123456, negative.
QUENLITH_EXPORT SheetAmount ReadSheetAmount(std::string_view text) noexcept;

// The reason in Chinese, as the program's other messages (<quenlith/messages.h>).
QUENLITH_EXPORT std::string_view SheetErrorMessage(SheetError error) noexcept;

} // namespace quenlith
