// Amounts as spreadsheets and bank exports write them, for tools that take
// whole files: 1,234.56, ¥1234.56, -￥1,234.56, 1234.56元, １２３４．５６,
// (1,234.56), RMB 1,234.56, 1234.56 CNY, 5-, 1 234.56.
// The window and the page keep the grammar of TextToAmount; this one adds
// the decorations those programs put around a number and refuses what
// could be read more than one way.
#pragma once

#include <cstdint>
#include <string_view>

namespace quenlith {

enum class SheetError : std::uint8_t {
    None,
    NotANumber,  // nothing that reads as an amount
    Separator,   // a thousands separator out of its place: 1,23.4, 12,3456, 0,123
    TwoSigns,    // more than one sign: --5, -¥-5
    Scientific,  // an exponent: 1.23457E+11, whose last digits a narrow column dropped
    OutOfRange,  // ten trillion yuan or more
    Overflow,    // beyond what a double holds (Rounding::Window only)
    Parenthesis, // an accounting parenthesis without its other half: (5, 5)
    Currency,    // another currency's code, or a second one: USD 5, RMB ¥5
};

// How digits past the second decimal are rounded to fen.
enum class Rounding : std::uint8_t {
    // On the digits themselves, half away from zero, as a spreadsheet's
    // ROUND and a database's numeric do: "2.675" is 268 fen, "-0.015" -2.
    Digits,
    // As the window: the text's nearest double, then RoundToFen, so
    // "2.675" is 267 fen (its double lies below the half).
    Window,
};

struct SheetAmount {
    std::uint64_t fen = 0; // the magnitude, in fen
    bool negative = false;
    SheetError error = SheetError::None;

    constexpr explicit operator bool() const { return error == SheetError::None; }
};

// Reads one amount:
//   blanks [( blanks] [sign] [currency blanks] [sign] number [-]
//       [blanks (元|code)] [blanks )] blanks
// with at most one sign, the parentheses of accounting counting as a minus
// and the minus after the number as some accounting systems export it.
// The currency is ¥, ￥, or the code RMB or CNY in any case (as is the code
// after the number); at most one code. Blanks are spaces, tabs, LF, VT,
// FF, CR, U+00A0, U+202F and U+3000; the number is the grammar of
// TextToAmount without the exponent, where the digits and the full stop
// may also be full width
// (０-９, ．), and its integer digits may be grouped by threes with "," or
// "，", or with one blank (U+0020, U+00A0 or U+202F), the same throughout:
// 1,234,567 and 1 234 567 (a leading group of one to three digits, not
// starting with 0). The fen are exact for at most two decimals; more
// decimals round by `rounding`. Pure: no exception, no state.
// Examples: ReadSheetAmount("-￥1,234.56元") gives fen 123456, negative;
// ReadSheetAmount("(RMB 2.675)") fen 268, negative.
SheetAmount ReadSheetAmount(std::string_view text, Rounding rounding) noexcept;
SheetAmount ReadSheetAmount(std::string_view text) noexcept; // Rounding::Digits

// What a paste into the amount field of the window or the page puts in:
// the first line of `text` without the bytes 0 to 32 around it
// (PasteLine), and when that is no amount of TextToAmount's grammar but a
// form ReadSheetAmount takes, its bare number instead, with
// `decimalSeparator` and every digit kept, so that the field rounds it as
// it rounds what is typed: "¥1,234.56" gives "1234.56", "(2.675)" gives
// "-2.675", "１２" gives "12". Any other line is given as it is, for the
// field to refuse as it refuses what is typed. UTF-8.
std::string PasteAmount(std::string_view text, char decimalSeparator);

// The reason in Chinese, as the program's other messages (<quenlith/messages.h>).
std::string_view SheetErrorMessage(SheetError error) noexcept;

} // namespace quenlith
