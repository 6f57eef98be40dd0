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
//   繁体             the traditional characters: 壹佰貳拾參圓肆角伍分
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
    // On a conflict, the earlier word that `word` contradicts (圆 for 元).
    std::string_view conflictsWith;

    constexpr explicit operator bool() const { return error == StyleError::None; }
};

// Over `base`, the words change the parts they name and the rest stays, as
// the tool's options after --style do: ParseStyle("人民币", {.unit =
// Unit::Common}).style writes 100 as 人民币壹佰元整.
StyleParsing ParseStyle(std::string_view text, const CapitalStyle& base = {}) noexcept;

// One row of the word table, for front ends that offer the words one by one
// (the tool's options and its help), so that a new word reaches them with
// no change of theirs.
struct StyleWord {
    std::string_view text; // 零圆
    // The word this one is another spelling of (零圆 for 零元); "" for none.
    std::string_view sameAs;
    // The tool's option that sets this word alone, without its "--"
    // ("zero-yuan"); rival words share one that takes either as its value
    // ("unit": --unit 元); "" for a word without an option of its own.
    std::string_view option;
    // An amount in figures whose capitals show what the word writes
    // ("0.5": 零圆伍角整).
    std::string_view example;
};

// Every row of the word table, each word before its other spellings.
std::span<const StyleWord> StyleWords() noexcept;

// The style's words in a fixed order (unit, closing word, 人民币, the 零
// words, 角无整, 零圆, 繁体) separated by spaces; "" for the default style.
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
