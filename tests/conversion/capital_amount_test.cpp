#include "amount_to_capitals.h"
#include <quenlith/conversion/capital_amount.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using quenlith::AmountToCapitals;
using quenlith::CapitalsOf;

struct Case {
    double amount;
    const char* capitals;
};

TEST(CapitalText, WritesEveryPlaceAsOnCheques) {
    const Case cases[] = {
        // jiao and fen, with and without yuan
        {0, "零"},
        {0.01, "壹分"},
        {0.05, "伍分"},
        {0.1, "壹角整"},
        {0.5, "伍角整"},
        {0.55, "伍角伍分"},
        {1, "壹圆整"},
        {1.05, "壹圆零伍分"},
        {1.5, "壹圆伍角整"},
        // zeros inside a group write one 零, at most
        {10, "壹拾圆整"},
        {10.5, "壹拾圆伍角整"},
        {15, "壹拾伍圆整"},
        {20.07, "贰拾圆零柒分"},
        {100.01, "壹佰圆零壹分"},
        {101, "壹佰零壹圆整"},
        {110, "壹佰壹拾圆整"},
        {1001, "壹仟零壹圆整"},
        {1010, "壹仟零壹拾圆整"},
        // 万 and 亿 stand even over zero digits; 亿万 loses its 万
        {10000, "壹万圆整"},
        {10001, "壹万零壹圆整"},
        {10100, "壹万零壹佰圆整"},
        {100000, "壹拾万圆整"},
        {100001, "壹拾万零壹圆整"},
        {101000, "壹拾万壹仟圆整"},
        {1001001, "壹佰万壹仟零壹圆整"},
        {100000000, "壹亿圆整"},
        {100000001, "壹亿零壹圆整"},
        {100001000, "壹亿壹仟圆整"}, // a zero 万 digit writes no 零
        {100010000, "壹亿零壹万圆整"},
        {110000000, "壹亿壹仟万圆整"},
        {1000000000, "壹拾亿圆整"},
        {1010000000, "壹拾亿壹仟万圆整"}, // a zero 亿 digit under a non-zero 仟万 digit
        {1000010000000, "壹万亿壹仟万圆整"},
        {1000010000, "壹拾亿零壹万圆整"},
        {1000000000000, "壹万亿圆整"},
        {1000000010000, "壹万亿零壹万圆整"},
        {1000100000000, "壹万零壹亿圆整"},
        {1234567890123.45, "壹万贰仟叁佰肆拾伍亿陆仟柒佰捌拾玖万零壹佰贰拾叁圆肆角伍分"},
        {9999999999999.99, "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"},
        {9999999999999.995, // nearest double lies below the half
         "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"},
        // rounding to two decimals
        {0.125, "壹角叁分"},
        {2.675, "贰圆陆角柒分"}, // nearest double lies below the half
        {123456789012.345, "壹仟贰佰叁拾肆亿伍仟陆佰柒拾捌万玖仟零壹拾贰圆叁角伍分"},
        {1000.005, "壹仟圆零壹分"}, // a half within the 18th digit
        {0.999, "壹圆整"},          // rounds up to a units digit, which writes 圆
        {0.995, "玖角玖分"},
        // decided for amounts that round to zero, and for negative ones
        {-0.0, "零"},
        {0.004, "零"},
        {-0.004, "零"},
        {std::numeric_limits<double>::denorm_min(), "零"},
        {-1, "负壹圆整"},
        {-10, "负壹拾圆整"},
        {-1234, "负壹仟贰佰叁拾肆圆整"},
        {-0.5, "负伍角整"},
        {-1.05, "负壹圆零伍分"},
        {-5.25, "负伍圆贰角伍分"},
        {-0.005, "负壹分"}, // -0.005 lies just beyond the half
        {-9999999999999.99, "负玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"},
    };
    for (const Case& c : cases) {
        const auto capitals = CapitalsOf(c.amount);
        ASSERT_TRUE(capitals.has_value()) << "amount " << c.amount;
        EXPECT_EQ(*capitals, c.capitals) << "amount " << c.amount;
    }
}

struct StyledCase {
    double amount;
    quenlith::CapitalStyle style;
    const char* capitals;
};

TEST(CapitalText, WritesEveryStyle) {
    using quenlith::OptionalZeros;
    using quenlith::Unit;
    using quenlith::Whole;
    constexpr quenlith::CapitalStyle kAllZeros{.zeros = OptionalZeros::All};
    const StyledCase cases[] = {
        // the optional 零 where a run ends at 亿, 万 or the units, alone and together
        {1010000000, kAllZeros, "壹拾亿零壹仟万圆整"},
        {1010000000, {.zeros = OptionalZeros::Wan | OptionalZeros::Units}, "壹拾亿壹仟万圆整"},
        {1000010000000, {.zeros = OptionalZeros::Yi}, "壹万亿零壹仟万圆整"},
        {107000.53, {.zeros = OptionalZeros::Wan}, "壹拾万零柒仟圆伍角叁分"},
        {107000.53, {.zeros = OptionalZeros::Units}, "壹拾万柒仟圆零伍角叁分"},
        {107000.53, kAllZeros, "壹拾万零柒仟圆零伍角叁分"},
        {100001000, kAllZeros, "壹亿零壹仟圆整"}, // after 亿: the 万 group is not written
        {1000100001000, kAllZeros, "壹万零壹亿零壹仟圆整"},
        {1000000000000.5, kAllZeros, "壹万亿圆零伍角整"},
        {100.5, kAllZeros, "壹佰圆零伍角整"},
        {1680.32, kAllZeros, "壹仟陆佰捌拾圆零叁角贰分"},
        {0.5, kAllZeros, "伍角整"},          // no 圆, so no 零
        {100.05, kAllZeros, "壹佰圆零伍分"}, // the 零 of 角 is required anyway
        {16409.02, kAllZeros, "壹万陆仟肆佰零玖圆零贰分"},
        // unit, closing word, prefix, 整 after 角
        {107000.53,
         {.unit = Unit::Common, .prefix = true, .zeros = OptionalZeros::All},
         "人民币壹拾万零柒仟元零伍角叁分"},
        {1010000000, {.unit = Unit::Common, .whole = Whole::Exact}, "壹拾亿壹仟万元正"},
        {1409.50, {.wholeAfterJiao = false}, "壹仟肆佰零玖圆伍角"},
        {1409.50, {.whole = Whole::Exact}, "壹仟肆佰零玖圆伍角正"},
        {0.5, {.wholeAfterJiao = false}, "伍角"},
        {0.05, {.unit = Unit::Common, .whole = Whole::Exact}, "伍分"},
        {-1, {.prefix = true}, "人民币负壹圆整"},
        // the zero-yuan style: the integer part written below one yuan too,
        // and nothing else changed
        {0, {.zeroYuan = true}, "零圆整"},
        {0.1, {.zeroYuan = true}, "零圆壹角整"},
        {0.01, {.zeroYuan = true}, "零圆零壹分"}, // the 零 after 圆 when 角 is zero
        {0.12, {.zeroYuan = true}, "零圆壹角贰分"},
        {0.1, {.wholeAfterJiao = false, .zeroYuan = true}, "零圆壹角"},
        {0.5, {.zeros = OptionalZeros::All, .zeroYuan = true}, "零圆伍角整"}, // no optional 零
        {0, {.unit = Unit::Common, .prefix = true, .zeroYuan = true}, "人民币零元整"},
        {-0.1, {.whole = Whole::Exact, .zeroYuan = true}, "负零圆壹角正"},
        {-0.0, {.zeroYuan = true}, "零圆整"},
        {1.05, {.zeroYuan = true}, "壹圆零伍分"},
        {100.5, {.zeros = OptionalZeros::Units, .zeroYuan = true}, "壹佰圆零伍角整"},
        {0.1, {}, "壹角整"},
        {0, {}, "零"},
        // 人民币零 is no written amount: behind the prefix zero has its
        // unit and closing word.
        {0, {.prefix = true}, "人民币零圆整"},
        {-0.001, {.unit = Unit::Common, .prefix = true}, "人民币零元整"},
        {0, {.whole = Whole::Exact, .prefix = true}, "人民币零圆正"},
        {9999999999999.99,
         {.unit = Unit::Common, .whole = Whole::Exact, .prefix = true, .zeros = OptionalZeros::All},
         "人民币玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
    };
    for (const StyledCase& c : cases) {
        const auto capitals = CapitalsOf(c.amount, c.style);
        ASSERT_TRUE(capitals.has_value()) << "amount " << c.amount;
        EXPECT_EQ(*capitals, c.capitals) << "amount " << c.amount;
    }
}

TEST(CapitalText, LongestTextFitsTheBuffer) {
    // 人民币负, every place writing two characters (a digit and its unit, or
    // 亿/万 and its optional 零), and 零伍角伍分: 34 characters.
    const quenlith::CapitalStyle style{.prefix = true, .zeros = quenlith::OptionalZeros::All};
    const auto capitals = CapitalsOf(-9999099909990.55, style);
    ASSERT_TRUE(capitals.has_value());
    EXPECT_EQ(*capitals, "人民币负玖万玖仟玖佰玖拾亿零玖仟玖佰玖拾万零玖仟玖佰玖拾圆零伍角伍分");
    EXPECT_LE(capitals->size(), quenlith::kMaxCapitalBytes);
}

TEST(CapitalText, RefusesTenTrillionAndAbove) {
    const double refused[] = {9999999999999.996,
                              10000000000000,
                              -10000000000000,
                              10000000000000000,
                              1000000000000000000,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (double amount : refused)
        EXPECT_FALSE(CapitalsOf(amount).has_value()) << "amount " << amount;
}

TEST(AmountToCapitalsTest, RefusalKeepsResultAndShowsRangeMessage) {
    std::vector<std::string> messages;
    const quenlith::InformationHook box = [&](std::string_view message) {
        messages.emplace_back(message);
    };
    std::string result = "kept";
    AmountToCapitals(10000000000000, result, box);
    EXPECT_FALSE(quenlith::ConvertOK);
    EXPECT_EQ(result, "kept");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "系统提示：本软件只能将小于十万亿元的小写金额转换为大写");

    // An accepted amount sets the flag back and shows nothing.
    AmountToCapitals(123.45, result, box);
    EXPECT_TRUE(quenlith::ConvertOK);
    EXPECT_EQ(result, "壹佰贰拾叁圆肆角伍分");
    EXPECT_EQ(messages.size(), 1u);
}

TEST(CapitalTable, HoldsDigitsFillerAndUnitsInOrder) {
    EXPECT_EQ(quenlith::CapitalChar(1), "零");
    EXPECT_EQ(quenlith::CapitalChar(10), "玖");
    EXPECT_EQ(quenlith::CapitalChar(11), "◇");
    EXPECT_EQ(quenlith::CapitalChar(12), "分");
    EXPECT_EQ(quenlith::CapitalChar(14), "圆");
    EXPECT_EQ(quenlith::CapitalChar(22), "亿");
    EXPECT_EQ(quenlith::CapitalChar(26), "万"); // 万 of 亿
    EXPECT_EQ(quenlith::CapitalTable.size(), 26u * 3);
}

} // namespace
