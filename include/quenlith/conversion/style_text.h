// A writing style written as text, the one grammar every front end takes:
// the tool's --style, the page, the C interface, the Python module.
//
// A style is a list of words in any order, separated by blanks (the bytes
// 0 to 32, U+00A0, U+202F, U+3000) or commas (, ， 、). The empty text is
// the window's style: 圆, 整, no prefix, no optional 零, 整 after 角. The
// words:
//
//   圆 | 元          the unit
//   整 | 正          the closing word
//   人民币           the prefix
//   零               every optional 零 (亿零 万零 圆零 together)
//   亿零 万零 圆零   one optional 零 each: after 亿, after 万, after 圆 before
//                    角 (元零 is 圆零)
//   角无整           no 整 after 角: 伍角 rather than 伍角整
//   零圆 | 零元      零圆 before amounts below one yuan: 零圆伍角整
//
// A word may be repeated; 圆 with 元 and 整 with 正 conflict. Examples:
//   ParseStyle("元 正 人民币") writes 100 as 人民币壹佰元正;
//   ParseStyle("元，零") writes 107000.53 as 壹拾万零柒仟元零伍角叁分;
//   ParseStyle("圆 元") fails: Conflict at character 3, word 元.
#pragma once

#include <quenlith/conversion/capital_style.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quenlith {

enum class StyleError : std::uint8_t {
    None,
    UnknownWord, // not a style word
    Conflict,    // 元 after 圆, 正 after 整, or the other way round
};

struct StyleParsing {
    // The style read; on an error, what was read before the word.
    CapitalStyle style;
    StyleError error = StyleError::None;
    // The character (from 1, in characters, not bytes) where the word
    // starts; 0 when the text was read.
    std::size_t position = 0;
    // The word at fault, a view into the parsed text; empty when read.
    std::string_view word;

    constexpr explicit operator bool() const { return error == StyleError::None; }
};

StyleParsing ParseStyle(std::string_view text) noexcept;

// The style's words in a fixed order (unit, closing word, 人民币, the 零
// words, 角无整, 零圆) separated by spaces; "" for the default style.
// ParseStyle(StyleText(s)).style == s for every style.
// Example: StyleText({.unit = Unit::Common, .prefix = true}) == "元 人民币".
std::string StyleText(const CapitalStyle& style);

// The longest text StyleText gives, in bytes.
inline constexpr std::size_t kMaxStyleTextBytes = 64;

// The same into `out`; returns its length (at most kMaxStyleTextBytes).
std::size_t StyleTextTo(const CapitalStyle& style, std::span<char, kMaxStyleTextBytes> out);

// The error in Chinese with the word and where it starts:
// 样式中第3个字符的“元”与“圆”冲突. "" when there is no error.
std::string StyleErrorMessage(const StyleParsing& parsing);

// The same into `out`, as much as fits (cut only between characters);
// returns the length of the whole message, as snprintf does.
std::size_t StyleErrorMessageTo(const StyleParsing& parsing, std::span<char> out) noexcept;

} // namespace quenlith
