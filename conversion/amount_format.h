// The window's pattern "0.00" written for any double, which only the tests,
// the fuzz targets and the benchmarks need: the programs write exact
// amounts of fen (FenToText). Inside the core and its tests only, never
// installed.
#pragma once

#include <cstddef>
#include <string>

namespace quenlith {

// The longest text FormatAmount can produce: every integer digit of the
// largest double, sign, separator and two decimals.
inline constexpr std::size_t kMaxAmountTextBytes = 320;

// Writes `value` with the pattern "0.00": optional "-", every integer digit
// (never an exponent), the separator, exactly two decimals, rounded as
// RoundToFen rounds. A value that rounds to zero is "0.00" whatever its
// sign; infinities and NaN give "INF", "-INF" and "NAN".
// Examples: 2.675 -> "2.67" (its double lies below the half), 0.125 -> "0.13".
std::string FormatAmount(double value, char decimalSeparator);

// The same into `out`, which must hold kMaxAmountTextBytes bytes; returns
// the number of bytes written.
std::size_t FormatAmountTo(double value, char decimalSeparator, char* out);

namespace detail {

// The "0.00" rounding done through the 18 significant digits of
// std::to_chars; FormatAmountTo uses exact binary arithmetic (RoundToFen)
// below 10^13, and the tests and the fuzz target compare the two.
std::size_t formatBy18Digits(bool negative, double magnitude, char sep, char* out);

} // namespace detail

} // namespace quenlith
