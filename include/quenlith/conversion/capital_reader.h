// Reads a capital amount back: 壹仟陆佰捌拾圆零叁角贰分 -> 168032 fen.
//
// A text is accepted exactly when some CapitalStyle writes it for some
// amount below ten trillion yuan, with any subset of the optional 零; the
// traditional forms 貳 陸 億 萬 圓 are read as 贰 陆 亿 万 圆, and 零圆整
// (with 元 or 正 too) as zero. Everything else is refused with the
// position of the first character that is wrong and the reason. Shaped
// like std::from_chars: no exception, no allocation, no state.
#pragma once

#include <quenlith/export.h>

#include <quenlith/conversion/capital_style.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quenlith {

enum class ReadError : std::uint8_t {
    None,
    Empty,         // nothing to read
    NotCapital,    // not a capital digit or unit: 一, 两, 十, 〇, 0, a blank, bad UTF-8
    MissingZero,   // a 零 the rules require is not there
    ExtraZero,     // a 零 where the rules allow none
    WholeAfterFen, // 整 or 正 after 分
    MissingWhole,  // 整 or 正 missing after 圆 or 元
    UnitOrder,     // a unit out of order or repeated
    MissingDigit,  // a unit without its digit (拾圆整 for 壹拾圆整)
    MissingUnit,   // a digit without its unit (壹贰圆整)
    MissingYuan,   // an integer part without 圆 or 元
    Misplaced,     // 人民币 or 负 anywhere but at the start, or 负零
    TrailingText,  // more text after the amount has ended
    OutOfRange,    // ten trillion yuan or more
};

struct CapitalReading {
    std::uint64_t fen = 0; // the magnitude, in fen (hundredths of a yuan)
    bool negative = false;
    // The style it was read in: CapitalsOfFen(fen, negative, style) writes
    // the text again, with the traditional forms replaced and the zero
    // forms 零圆整 written 零. Parts the text does not show (the unit of
    // 伍角整) keep their defaults.
    CapitalStyle style;
    // The character (from 1, in characters, not bytes) where the text goes
    // wrong; one past the last character when something is missing at the
    // end. 0 when the text was read.
    std::size_t position = 0;
    ReadError error = ReadError::None;

    constexpr explicit operator bool() const { return error == ReadError::None; }
};

// Example: ReadCapitals("负伍圆贰角伍分") gives fen 525, negative true.
QUENLITH_EXPORT CapitalReading ReadCapitals(std::string_view text) noexcept;

// The reason in Chinese, as the program's other messages: "缺少“零”".
QUENLITH_EXPORT std::string_view ReadErrorMessage(ReadError error) noexcept;

} // namespace quenlith
