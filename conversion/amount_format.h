// The reference the exact "0.00" formatting is checked against; inside the
// core and its tests only, never installed.
#pragma once

#include <cstddef>

namespace quenlith::detail {

// The "0.00" rounding done through the 18 significant digits of
// std::to_chars; FormatAmountTo uses exact binary arithmetic where it can,
// and the tests and the fuzz target compare the two.
std::size_t formatBy18Digits(bool negative, double magnitude, char sep, char* out);

} // namespace quenlith::detail
