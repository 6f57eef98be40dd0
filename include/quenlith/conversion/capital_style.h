// The conventions in which a capital amount may be written. The bill rules
// allow 圆 or 元, 整 or 正, the 人民币 prefix, some optional 零 and the 整
// after 角; a CapitalStyle picks one of each. Default-constructed, it is the
// window's style: 圆, 整, no prefix, no optional 零, 整 after 角.
//
//   CapitalStyle{.unit = Unit::Common, .prefix = true, .zeros = OptionalZeros::All}
//   writes 107000.53 as 人民币壹拾万零柒仟元零伍角叁分.
#pragma once

#include <cstdint>
#include <string_view>

namespace quenlith {

// The currency unit after the integer part.
enum class Unit : std::uint8_t {
    Formal, // 圆
    Common, // 元
};

// The closing word of an amount without 分.
enum class Whole : std::uint8_t {
    Whole, // 整
    Exact, // 正
};

// The 零 that the bill rules let a writer put in or leave out: one for each
// place where a run of zero digits between two non-zero digits may end.
// Each stands right after 亿, 万 or 圆 (after 亿 when the whole 万 group is
// zero and so not written).
enum class OptionalZeros : std::uint8_t {
    None = 0,
    Yi = 1,    // the run ends at the 亿 place: 壹拾亿[零]壹仟万圆整
    Wan = 2,   // the run ends at the 万 place: 壹拾万[零]柒仟圆整, 壹亿[零]壹仟圆整
    Units = 4, // the run ends at the units place and 角 is not zero: 壹佰圆[零]伍角整
    All = 7,
};

constexpr OptionalZeros operator|(OptionalZeros a, OptionalZeros b) {
    return static_cast<OptionalZeros>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr OptionalZeros operator&(OptionalZeros a, OptionalZeros b) {
    return static_cast<OptionalZeros>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool Has(OptionalZeros set, OptionalZeros zero) {
    return (set & zero) != OptionalZeros::None;
}

struct CapitalStyle {
    Unit unit = Unit::Formal;
    Whole whole = Whole::Whole;
    bool prefix = false;                       // 人民币 before the text (and before 负)
    OptionalZeros zeros = OptionalZeros::None; // which optional 零 to write
    bool wholeAfterJiao = true;                // 伍角整 rather than 伍角
    // The integer part written even when it is zero, as several converters
    // do: 零圆壹角整, 零圆零壹分 and 零圆整 rather than 壹角整, 壹分 and 零.
    bool zeroYuan = false;
    // The traditional characters, as Hong Kong, Macao and Taiwan write:
    // 壹佰貳拾參圓肆角伍分, with 負, 萬, 億, 陸 and 人民幣.
    bool traditional = false;

    friend constexpr bool operator==(const CapitalStyle&, const CapitalStyle&) = default;
};

// The characters a style writes for its unit and closing word.
constexpr std::string_view UnitText(Unit unit) {
    return unit == Unit::Formal ? "圆" : "元";
}
constexpr std::string_view WholeText(Whole whole) {
    return whole == Whole::Whole ? "整" : "正";
}

} // namespace quenlith
