// Text routines for amounts, with no GUI toolkit: text to number, fen to
// text, the "0.00" rounding, trimming, and the one-byte decimal separator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quenlith {

// The text is not a number, or its value lies beyond the extended range
// (about 1.19e4932).
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A floating-point overflow: the value does not fit a double.
class EOverflow : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads an amount typed by a person, without trimming:
//   blanks* [+|-] digits* [sep digits*] [(E|e) [+|-] digits*] blanks*
// where blanks are spaces (code 32) only and at least one digit or the
// separator stands before the exponent. The separator alone reads as 0; a
// minus sign before a zero value gives -0.0. Exponent digits are read until
// the exponent reaches 500; a digit after that makes the text invalid.
// The result is the typed value correctly rounded to the nearest double.
// Throws EConvertError for a text that does not match or whose value is at
// least 2^16384 - 2^16319, EOverflow for a magnitude of 2^1024 - 2^970 or
// more. Values too small for a double become 0 or a denormal, keeping
// their sign.  Example: TextToAmount(" 123.45 ", '.') == 123.45.
double TextToAmount(std::string_view text, char decimalSeparator);

// Room FenToText needs at its `out`: a sign and its eight-byte words, which
// it stores whole although the text may be shorter.
inline constexpr std::size_t kFenTextRoom = 1 + 3 * 8;

// At least the longest text FenToText writes: sign, twenty digits, separator.
inline constexpr std::size_t kMaxFenTextBytes = 24;

// Writes an exact amount of `fen` as "-1680.32": "-" when `negative` and the
// amount is not zero, every integer digit without leading zeros (at least
// one), the separator and two decimals, at `out`, which must have room for
// kFenTextRoom bytes; returns the end of the text. What lies past the end
// within the room is overwritten with no meaning. The one formatter of fen,
// for the tool's bulk reading and for every other caller: amounts of 10^16
// fen and more, which no capital text holds, take a slower road.
// Examples: 168032 -> "1680.32", 5 -> "0.05", 0 -> "0.00".
char* FenToText(std::uint64_t fen, bool negative, char decimalSeparator, char* out);

// The window's "0.00" rounding of a magnitude below 10^13, as a count of
// hundredths: the exact value of the double to 18 significant digits (ties
// to even), then the magnitude up when the first digit after the second
// decimal is 5 to 9. RoundToFen(2.675) == 267 (its double lies below the
// half), RoundToFen(0.125) == 13, RoundToFen(9999999999999.996) ==
// 1000000000000000. std::nullopt for 10^13 and more, NaN and infinity.
std::optional<std::uint64_t> RoundToFen(double magnitude);

// The two-decimal rounding of spreadsheets, ROUND(x;2), as a count of
// hundredths of a magnitude below 10^13. A spreadsheet shows numbers with
// fifteen significant digits, so its rounding forgives the representation
// error that RoundToFen keeps: the magnitude times 100 plus one half is
// taken to fifteen significant digits (when it lies below 2^41 and has more
// than eleven bits of fraction) and then rounded down. A whole magnitude is
// its hundredths exactly. SheetRoundToFen(2.675) == 268 (267.49999999999997
// plus one half is 268 at fifteen digits) where RoundToFen gives 267.
// std::nullopt for 10^13 and more, NaN and infinity.
std::optional<std::uint64_t> SheetRoundToFen(double magnitude) noexcept;

// The amount of a plainly typed text as an exact count of fen, without the
// double: [+|-] digits [sep [digit [digit]]], no blanks, no exponent, at
// most thirteen integer digits after any leading zeros. For these texts it
// is what RoundToFen(|TextToAmount(text, sep)|) gives, since the nearest
// double of a number of at most fifteen significant digits lies within a
// thousandth of it, so the rounding to two decimals comes back to the typed
// digits. std::nullopt for any other text, which takes the general road.
// Example: PlainTextToFen("-1409.5", '.', negative) == 140950, negative.
std::optional<std::uint64_t> PlainTextToFen(std::string_view text, char decimalSeparator,
                                            bool& negative);

// The amount of an exact decimal text as a count of fen, rounded half up on
// its digits, never through a double: [+|-] digits [sep digits*] or
// [+|-] sep digits, no blanks, no exponent, any number of digits. The
// first dropped decimal decides: "2.675" gives 268, "-0.004" gives 0. An
// amount of 2^64 fen or more gives the largest std::uint64_t, which every
// writer refuses. std::nullopt for any other text.
// Example: DecimalTextToFen("-1409.505", '.', negative) == 140951, negative.
std::optional<std::uint64_t> DecimalTextToFen(std::string_view text, char decimalSeparator,
                                              bool& negative);

// The text without the bytes 0 to 32 at both ends; other bytes, also
// multi-byte blanks such as U+3000, stay.
std::string_view Trim(std::string_view text);

// The separator to use for a locale whose decimal separator is `localeText`:
// that byte when it is one printable ASCII byte that cannot be taken for a
// digit, sign, exponent or blank, otherwise ".".
char DecimalSeparatorFrom(std::string_view localeText);

} // namespace quenlith
