// Reads a capital amount back: 壹仟陆佰捌拾圆零叁角贰分 -> 168032 fen.
//
// A text is accepted exactly when some CapitalStyle writes it for some
// amount below ten trillion yuan, with any subset of the optional 零, up to
// what people put around and into it that changes nothing: blanks at either
// end (the bytes 0 to 32, U+00A0, U+202F and the ideographic U+3000), a closing 。,
// and the traditional and variant forms 貳 參 叄 陸 億 萬 圓 負 幣, read as
// 贰 叁 叁 陆 亿 万 圆 负 币. Zero is 零, or 零圆整 and its 元 and 正 forms
// (the zero-yuan style). Everything else is refused with the position of
// the first character that is wrong and the reason; a blank inside the
// amount among them, as the bill rules leave no room there. Shaped like
// std::from_chars: no exception, no allocation, no state.
#pragma once

#include <quenlith/conversion/capital_style.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quenlith {

enum class ReadError : std::uint8_t {
    None,
    Empty,             // nothing to read
    NotCapital,        // not a capital digit or unit: 一, 两, 十, 〇, 0, a blank, bad UTF-8
    MissingZero,       // a 零 the rules require is not there
    ExtraZero,         // a 零 where the rules allow none
    WholeAfterFen,     // 整 or 正 after 分
    MissingWhole,      // 整 or 正 missing after 圆 or 元
    UnitOrder,         // a unit out of order or repeated
    MissingDigit,      // a unit without its digit (拾圆整 for 壹拾圆整)
    MissingUnit,       // a digit without its unit (壹贰圆整)
    MissingYuan,       // an integer part without 圆 or 元
    Misplaced,         // 人民币 anywhere but at the start
    TrailingText,      // more text after the amount has ended
    OutOfRange,        // ten trillion yuan or more
    NegativeZero,      // 负 before an amount of zero: 负零, 负零元整
    MisplacedNegative, // 负 anywhere but at the start or right after 人民币
    InnerBlank,        // a blank inside the amount: 壹圆　整
    ZeroWithUnit,      // a unit after 零 where the rules write 零 alone: 壹佰元零角伍分
};

struct CapitalReading {
    std::uint64_t fen = 0; // the magnitude, in fen (hundredths of a yuan)
    bool negative = false;
    // The style it was read in: CapitalsOfFen(fen, negative, style) writes
    // the text again, without what surrounds it. A text in the traditional
    // forms throughout is read in 繁体 (its 叄 written again as 參); one
    // that mixes them with the simplified characters is in no style, and is
    // written again in simplified ones. Parts the text does not show (the
    // unit of 伍角整, an optional 零 the amount has no room for, 繁体 in
    // 壹佰元整) keep their defaults.
    CapitalStyle style;
    // The character (from 1, in characters, not bytes) where the text goes
    // wrong; one past the last character when something is missing at the
    // end. 0 when the text was read.
    std::size_t position = 0;
    ReadError error = ReadError::None;

    constexpr explicit operator bool() const { return error == ReadError::None; }
};

// Example: ReadCapitals("负伍圆贰角伍分") gives fen 525, negative true.
CapitalReading ReadCapitals(std::string_view text) noexcept;

// The reason in Chinese, as the program's other messages: "缺少“零”". It
// names the characters as the window writes them (圆, 整, 人民币, 负).
std::string_view ReadErrorMessage(ReadError error) noexcept;

// The reason for a refused `text`, quoting the characters the text itself
// uses where the reason names one: for 壹佰元, "“元”后缺少“整”"; for
// 壹佰元零角伍分, "“零”后不能写“角”"; for 壹拾一圆整, "“一”不是大写数字或单位".
// Front ends that have the text show this one.
std::string ReadErrorMessage(const CapitalReading& reading, std::string_view text);

// The longest reason ReadErrorMessage gives, in bytes.
inline constexpr std::size_t kMaxReadMessageBytes = 128;

// The same reason into `out`, with no allocation; returns its length, which
// is more than `out` holds when it did not fit (then `out` holds its start).
std::size_t ReadErrorMessageTo(const CapitalReading& reading, std::string_view text,
                               std::span<char> out) noexcept;

// The reason as the programs show a refused text (texts::RefusalTo), with
// the character at fault: for 壹佰元, "系统提示：第4个字：“元”后缺少“整”";
// an empty text has none to point at: "系统提示：空行，没有大写金额".
std::string ReadErrorReport(const CapitalReading& reading, std::string_view text);

// The longest line ReadErrorReport gives, in bytes.
inline constexpr std::size_t kMaxReadReportBytes = kMaxReadMessageBytes + 64;

// The same line into `out`, with no allocation, as texts::RefusalTo writes
// it (cut short where `out` ends, a NUL after it); returns its length.
std::size_t ReadErrorReportTo(const CapitalReading& reading, std::string_view text,
                              std::span<char> out) noexcept;

} // namespace quenlith
