// Turns an amount of yuan into the capital-numeral text written on cheques,
// receipts and contracts: 123.45 -> 壹佰贰拾叁圆肆角伍分.
//
// CapitalsOf is the pure conversion for any caller: no state, no I/O, safe
// on any thread. It writes in any CapitalStyle (capital_style.h); the way
// back is ReadCapitals (capital_reader.h). The window's entry,
// AmountToCapitals, lives beside it in amount_to_capitals.h.
#pragma once

#include <quenlith/conversion/capital_style.h>
#include <quenlith/messages.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quenlith {

// Capital digits 零..玖 (characters 1-10), a filler (11) and the units of
// the powers of ten -2..12 (characters 12-26); UTF-8, three bytes each.
inline constexpr std::string_view CapitalTable =
    "零壹贰叁肆伍陆柒捌玖◇分角圆拾佰仟万拾佰仟亿拾佰仟万";

// Character k (from 1) of CapitalTable.
constexpr std::string_view CapitalChar(int k) {
    return CapitalTable.substr(static_cast<std::size_t>(k - 1) * 3, 3);
}

inline constexpr std::string_view kRangeMessage = texts::kOutOfRange;

// Room for the longest capital text, three bytes a character: 人民币 and 负,
// at most two characters for each of the thirteen places (a digit and its
// unit, or 万/亿 and an optional 零), and 零伍角伍分.
inline constexpr std::size_t kMaxCapitalBytes = 3 * (4 + 2 * 13 + 5);
using CapitalBuffer = std::array<char, kMaxCapitalBytes>;

// The capital text of `amount`, or std::nullopt when the amount is refused:
// its magnitude rounds to 10000000000000.00 or more, or it is not finite.
// Rounds to two decimals as RoundToFen does; an amount that rounds to
// zero gives 零 (零圆整 in the zero-yuan style), a negative one 负 and the
// text of its magnitude.
// Example: CapitalsOf(100001000) == "壹亿壹仟圆整".
std::optional<std::string> CapitalsOf(double amount);

// The same, written into `buffer`; the view points into it.
std::optional<std::string_view> CapitalsOf(double amount, CapitalBuffer& buffer);

// The same in `style`. CapitalsOf(107000.53, {.zeros = OptionalZeros::All})
// == "壹拾万零柒仟圆零伍角叁分".
std::optional<std::string> CapitalsOf(double amount, const CapitalStyle& style);
std::optional<std::string_view> CapitalsOf(double amount, const CapitalStyle& style,
                                           CapitalBuffer& buffer);

// The largest count of fen that is written: 9999999999999.99 yuan.
inline constexpr std::uint64_t kMaxFen = 999'999'999'999'999;

// The text of an exact amount of `fen` (what ReadCapitals gives back), or
// std::nullopt above kMaxFen. Zero is 零 (零圆整 in the zero-yuan style)
// whatever `negative` says.
std::optional<std::string_view> CapitalsOfFen(std::uint64_t fen, bool negative,
                                              const CapitalStyle& style, CapitalBuffer& buffer);

// Why an amount typed as text was not written, each with the window's box.
enum class AmountError : std::uint8_t {
    None,
    NotANumber,   // not an amount: texts::kNotANumber
    OtherFailure, // beyond the range of a double: texts::kOtherFailure
    OutOfRange,   // ten trillion yuan or more: kRangeMessage
};

struct CapitalWriting {
    std::string_view capitals; // into the caller's buffer; empty on an error
    AmountError error = AmountError::None;

    constexpr explicit operator bool() const { return error == AmountError::None; }
};

// The capitals of the amount typed as `text`, as the window reads it with
// TextToAmount and CapitalsOf; a plain text (PlainTextToFen) is taken
// exactly, which gives the same capitals without the double. No exception.
// Example: CapitalsOfText("1e3", '.', {}, buffer).capitals == "壹仟圆整".
CapitalWriting CapitalsOfText(std::string_view text, char decimalSeparator,
                              const CapitalStyle& style, CapitalBuffer& buffer) noexcept;

// The capitals of an exact decimal text (DecimalTextToFen: no blanks, no
// exponent, any number of decimals, rounded half up on the digits), for
// callers that hold exact amounts: CapitalsOfDecimal("2.675", ...) writes
// 贰圆陆角捌分 where the window, reading a double, writes 贰圆陆角柒分.
CapitalWriting CapitalsOfDecimal(std::string_view text, char decimalSeparator,
                                 const CapitalStyle& style, CapitalBuffer& buffer) noexcept;

// The window's message for `error`; "" for AmountError::None.
std::string_view AmountErrorMessage(AmountError error) noexcept;

} // namespace quenlith
