#include <quenlith/conversion/capital_amount.h>
#include <quenlith/conversion/style_text.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;
using quenlith::CapitalBuffer;
using quenlith::CapitalStyle;
using quenlith::OptionalZeros;
using quenlith::ParseStyle;
using quenlith::StyleError;
using quenlith::StyleErrorMessage;
using quenlith::StyleText;
using quenlith::Unit;
using quenlith::Whole;

// Each word shown by what it writes, so that a word bound to the wrong
// field fails here.
TEST(StyleText, WordsWriteWhatTheyName) {
    struct Case {
        std::string_view style;
        std::uint64_t fen;
        std::string_view capitals;
    };
    static constexpr Case cases[] = {
        {"", 10000050, "壹拾万圆伍角整"},
        {"元 正 人民币", 10000, "人民币壹佰元正"},
        {"正、元", 10050, "壹佰元伍角正"},
        {"元，零", 10700053, "壹拾万零柒仟元零伍角叁分"},
        {"零", 101000000050, "壹拾亿零壹仟万圆零伍角整"},
        {"亿零", 1010000000000, "壹佰零壹亿圆整"},
        {"亿零", 101000000000, "壹拾亿零壹仟万圆整"},
        {"万零", 101000000000, "壹拾亿壹仟万圆整"},
        {"万零", 10700000, "壹拾万零柒仟圆整"},
        {"圆零", 10700050, "壹拾万柒仟圆零伍角整"},
        {"元零", 10700050, "壹拾万柒仟圆零伍角整"},
        {"角无整", 10050, "壹佰圆伍角"},
        {"\t角无整\u3000人民币 ", 50, "人民币伍角"},
        {"元\u00a0正\u202f人民币", 10000, "人民币壹佰元正"}, // the no-break blanks
        {"圆 圆,整，整", 10000, "壹佰圆整"},
        {"繁体", 12345, "壹佰貳拾參圓肆角伍分"},
        {"繁体 人民币", 16000000060, "人民幣壹億陸仟萬圓陸角整"},
        {"繁体，元", 230000, "貳仟參佰元整"},
    };
    for (const Case& c : cases) {
        const auto parsing = ParseStyle(c.style);
        ASSERT_TRUE(parsing) << c.style;
        CapitalBuffer buffer;
        EXPECT_EQ(*quenlith::CapitalsOfFen(c.fen, false, parsing.style, buffer), c.capitals)
            << c.style;
    }
}

TEST(StyleText, SetsTheFieldsItNames) {
    EXPECT_EQ(ParseStyle("").style, CapitalStyle{});
    EXPECT_EQ(ParseStyle(" ,， 、\u3000").style, CapitalStyle{});
    EXPECT_EQ(ParseStyle("零 亿零").style.zeros, OptionalZeros::All);
    EXPECT_EQ(ParseStyle("亿零 万零 圆零").style.zeros, OptionalZeros::All);
    EXPECT_EQ(ParseStyle("万零 元零").style.zeros, OptionalZeros::Wan | OptionalZeros::Units);
    EXPECT_EQ(ParseStyle("零圆").style, CapitalStyle{.zeroYuan = true});
    EXPECT_EQ(ParseStyle("零元").style, CapitalStyle{.zeroYuan = true});
    EXPECT_EQ(ParseStyle("正 角无整").style,
              (CapitalStyle{.whole = Whole::Exact, .wholeAfterJiao = false}));
    // Over a style, a word changes its own part only.
    const CapitalStyle base{.unit = Unit::Common, .zeros = OptionalZeros::Wan};
    EXPECT_EQ(ParseStyle("人民币 圆零", base).style,
              (CapitalStyle{.unit = Unit::Common,
                            .prefix = true,
                            .zeros = OptionalZeros::Wan | OptionalZeros::Units}));
    EXPECT_EQ(ParseStyle("圆", base).style, (CapitalStyle{.zeros = OptionalZeros::Wan}));
}

TEST(StyleText, RefusesNamingTheWordAndWhereItStarts) {
    struct Case {
        std::string_view text;
        StyleError error;
        std::size_t position;
        std::string_view word;
        std::string_view message;
    };
    static constexpr Case cases[] = {
        {"圆 元", StyleError::Conflict, 3, "元", "样式中第3个字符的“元”与“圆”冲突"},
        {"人民币，整 正", StyleError::Conflict, 7, "正", "样式中第7个字符的“正”与“整”冲突"},
        {"正 圆 整", StyleError::Conflict, 5, "整", "样式中第5个字符的“整”与“正”冲突"},
        {"元 角整", StyleError::UnknownWord, 3, "角整", "样式中第3个字符的“角整”不是样式词"},
        {"元零圆", StyleError::UnknownWord, 1, "元零圆", "样式中第1个字符的“元零圆”不是样式词"},
        {"  yuan", StyleError::UnknownWord, 3, "yuan", "样式中第3个字符的“yuan”不是样式词"},
        {"零;万零", StyleError::UnknownWord, 1, "零;万零", "样式中第1个字符的“零;万零”不是样式词"},
        {"圆 人民幣", StyleError::UnknownWord, 3, "人民幣", "样式中第3个字符的“人民幣”不是样式词"},
    };
    for (const Case& c : cases) {
        const auto parsing = ParseStyle(c.text);
        EXPECT_FALSE(parsing) << c.text;
        EXPECT_EQ(parsing.error, c.error) << c.text;
        EXPECT_EQ(parsing.position, c.position) << c.text;
        EXPECT_EQ(parsing.word, c.word) << c.text;
        EXPECT_EQ(StyleErrorMessage(parsing), c.message) << c.text;
    }
    EXPECT_EQ(StyleErrorMessage(ParseStyle("元")), "");
}

TEST(StyleText, MessageCutsOnlyBetweenCharacters) {
    const auto parsing = ParseStyle("圆 元");
    const std::string whole = StyleErrorMessage(parsing);
    for (std::size_t room = 0; room <= whole.size(); ++room) {
        std::string out(room, '#');
        ASSERT_EQ(quenlith::StyleErrorMessageTo(parsing, out), whole.size());
        const std::size_t kept = out.find('#') == std::string::npos ? room : out.find('#');
        EXPECT_EQ(out.substr(0, kept), whole.substr(0, kept)) << room;
        EXPECT_GT(kept + 3, room) << room; // at most one character left out
        EXPECT_TRUE(kept == whole.size() || (whole[kept] & 0xC0) != 0x80) << room;
    }
}

TEST(StyleText, WritesEveryStyleInWordsThatReadBack) {
    EXPECT_EQ(StyleText({}), "");
    EXPECT_EQ(StyleText({.unit = Unit::Common, .prefix = true}), "元 人民币");
    EXPECT_EQ(StyleText({.whole = Whole::Exact,
                         .zeros = OptionalZeros::Yi | OptionalZeros::Units,
                         .wholeAfterJiao = false,
                         .zeroYuan = true}),
              "正 亿零 圆零 角无整 零圆");
    EXPECT_EQ(StyleText({.unit = Unit::Common, .traditional = true}), "元 繁体");
    for (unsigned k = 0; k < 512; ++k) {
        const CapitalStyle style{.unit = (k & 1) ? Unit::Common : Unit::Formal,
                                 .whole = (k & 2) ? Whole::Exact : Whole::Whole,
                                 .prefix = (k & 4) != 0,
                                 .zeros = static_cast<OptionalZeros>(k >> 3 & 7),
                                 .wholeAfterJiao = (k & 64) == 0,
                                 .zeroYuan = (k & 128) != 0,
                                 .traditional = (k & 256) != 0};
        const std::string text = StyleText(style);
        const auto parsing = ParseStyle(text);
        ASSERT_TRUE(parsing) << text;
        EXPECT_EQ(parsing.style, style) << text;
        EXPECT_LE(text.size(), quenlith::kMaxStyleTextBytes);
    }
}

} // namespace
