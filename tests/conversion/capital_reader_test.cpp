#include <quenlith/conversion/capital_amount.h>
#include <quenlith/conversion/capital_reader.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;
using quenlith::CapitalBuffer;
using quenlith::CapitalsOfFen;
using quenlith::CapitalStyle;
using quenlith::OptionalZeros;
using quenlith::ReadCapitals;
using quenlith::ReadError;
using quenlith::Unit;
using quenlith::Whole;

// Every style the options can make, optional 零 aside.
std::array<CapitalStyle, 16> baseStyles() {
    std::array<CapitalStyle, 16> styles;
    for (unsigned k = 0; k < styles.size(); ++k) {
        styles[k] = {.unit = (k & 1) ? Unit::Common : Unit::Formal,
                     .whole = (k & 2) ? Whole::Exact : Whole::Whole,
                     .prefix = (k & 4) != 0,
                     .wholeAfterJiao = (k & 8) == 0};
    }
    return styles;
}

// The zero and non-zero pattern of the thirteen integer places is all that
// the rules look at, so every pattern is tried, with random non-zero
// digits, each shape of jiao and fen, every style and every subset of the
// optional 零. Reading what was written must give the amount back, and
// writing again in the style read must give the same text.
TEST(CapitalReading, ReadsBackEveryShapeInEveryStyle) {
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<int> nonZero(1, 9);
    const auto styles = baseStyles();
    CapitalBuffer written;
    CapitalBuffer again;
    for (unsigned pattern = 0; pattern < (1u << 13); ++pattern) {
        std::uint64_t integer = 0;
        for (int place = 12; place >= 0; --place)
            integer = integer * 10 +
                      ((pattern >> place & 1) ? static_cast<unsigned>(nonZero(random)) : 0);
        for (const std::uint64_t cents : {0u, 5u, 50u, 55u}) {
            const std::uint64_t fen = integer * 100 + cents;
            const bool negative = (pattern & 1) != 0;
            for (CapitalStyle style : styles) {
                for (unsigned zeros = 0; zeros < 8; ++zeros) {
                    style.zeros = static_cast<OptionalZeros>(zeros);
                    const auto text = CapitalsOfFen(fen, negative, style, written);
                    ASSERT_TRUE(text.has_value());
                    const auto reading = ReadCapitals(*text);
                    ASSERT_TRUE(reading) << *text << ": " << reading.position << " "
                                         << quenlith::ReadErrorMessage(reading.error);
                    ASSERT_EQ(reading.fen, fen) << *text;
                    ASSERT_EQ(reading.negative, negative && fen != 0) << *text;
                    const auto rewritten =
                        CapitalsOfFen(reading.fen, reading.negative, reading.style, again);
                    ASSERT_EQ(*rewritten, *text);
                }
            }
        }
    }
}

struct Accepted {
    const char* text;
    std::uint64_t fen;
    bool negative;
};

TEST(CapitalReading, ReadsTheWorkedExamplesInEveryAllowedForm) {
    const Accepted cases[] = {
        // one 零 for each run of zeros between two non-zero digits
        {"壹仟肆佰零玖圆整", 140900, false},
        {"陆仟零柒圆整", 600700, false},
        // optional 零 where a run ends at 万, 亿 or the units with 角
        {"壹拾万柒仟圆伍角叁分", 10700053, false},
        {"壹拾万零柒仟圆伍角叁分", 10700053, false},
        {"壹拾万柒仟圆零伍角叁分", 10700053, false},
        {"壹拾万零柒仟圆零伍角叁分", 10700053, false},
        {"壹仟陆佰捌拾圆叁角贰分", 168032, false},
        {"壹仟陆佰捌拾圆零叁角贰分", 168032, false},
        {"壹亿壹仟圆整", 10000100000, false},
        {"壹亿零壹仟圆整", 10000100000, false},
        {"壹拾亿壹仟万圆整", 101000000000, false},
        {"壹拾亿零壹仟万圆整", 101000000000, false},
        // required 零 after 圆 when 角 is zero and 分 is not
        {"壹万陆仟肆佰零玖圆零贰分", 1640902, false},
        {"叁佰贰拾伍圆零肆分", 32504, false},
        // 整 or 正, optional after 角
        {"壹佰圆整", 10000, false},
        {"壹佰元正", 10000, false},
        {"壹仟肆佰零玖圆伍角整", 140950, false},
        {"壹仟肆佰零玖圆伍角", 140950, false},
        // below one yuan, prefix, sign, zero, traditional forms
        {"伍角整", 50, false},
        {"伍角", 50, false},
        {"伍分", 5, false},
        {"叁角贰分", 32, false},
        {"人民币壹仟陆佰捌拾元零叁角贰分", 168032, false},
        {"负伍圆贰角伍分", 525, true},
        {"人民币负壹圆整", 100, true},
        {"零", 0, false},
        {"零圆整", 0, false},
        {"零元整", 0, false},
        {"人民币零", 0, false},
        {"壹萬陸仟肆佰零玖圓零貳分", 1640902, false},
        {"玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分", 999999999999999, false},
    };
    for (const Accepted& c : cases) {
        const auto reading = ReadCapitals(c.text);
        ASSERT_TRUE(reading) << c.text << ": position " << reading.position << " "
                             << quenlith::ReadErrorMessage(reading.error);
        EXPECT_EQ(reading.fen, c.fen) << c.text;
        EXPECT_EQ(reading.negative, c.negative) << c.text;
    }
}

TEST(CapitalReading, ReportsTheStyleItReadIn) {
    const auto reading = ReadCapitals("人民币壹拾万零柒仟元伍角");
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading.style, (CapitalStyle{.unit = Unit::Common,
                                           .prefix = true,
                                           .zeros = OptionalZeros::Wan,
                                           .wholeAfterJiao = false}));
}

struct Refused {
    std::string_view text;
    ReadError error;
    std::size_t position; // in characters, from 1
};

TEST(CapitalReading, RefusesWhatNoStyleWritesAndSaysWhereAndWhy) {
    const Refused cases[] = {
        {"", ReadError::Empty, 1},
        // characters that are not capital digits or units
        {"一圆整", ReadError::NotCapital, 1},
        {"壹佰两拾圆整", ReadError::NotCapital, 3},
        {"十圆整", ReadError::NotCapital, 1},
        {"壹圆 整", ReadError::NotCapital, 3},
        {"壹〇壹圆整", ReadError::NotCapital, 2},
        {"伍毛", ReadError::NotCapital, 2},
        {"壹圆\xff整", ReadError::NotCapital, 3},
        {"壹圆\xe6\x95", ReadError::NotCapital, 3},
        {"壹\0圆整"sv, ReadError::NotCapital, 2},
        // zeros
        {"壹仟玖圆整", ReadError::MissingZero, 3},
        {"壹万陆仟肆佰零玖圆贰分", ReadError::MissingZero, 10},
        {"壹仟零零玖圆整", ReadError::ExtraZero, 4},
        {"壹佰零圆整", ReadError::ExtraZero, 3},
        {"零伍分", ReadError::ExtraZero, 1},
        {"伍角零伍分", ReadError::ExtraZero, 3},
        {"壹拾零万圆整", ReadError::ExtraZero, 3},
        // 整
        {"伍分整", ReadError::WholeAfterFen, 3},
        {"壹圆伍角伍分整", ReadError::WholeAfterFen, 7},
        {"壹圆", ReadError::MissingWhole, 3},
        {"零圆", ReadError::MissingWhole, 3},
        // units
        {"壹仟壹仟圆整", ReadError::UnitOrder, 4},
        {"壹佰壹仟圆整", ReadError::UnitOrder, 4},
        {"壹亿壹亿圆整", ReadError::UnitOrder, 4},
        {"壹亿万圆整", ReadError::UnitOrder, 3},
        {"壹分壹角", ReadError::TrailingText, 3},
        {"拾圆整", ReadError::MissingDigit, 1},
        {"壹贰圆整", ReadError::MissingUnit, 2},
        {"壹拾伍角", ReadError::MissingYuan, 3},
        {"壹佰", ReadError::MissingYuan, 3},
        // sign and prefix
        {"负人民币壹圆整", ReadError::Misplaced, 2},
        {"壹圆负整", ReadError::Misplaced, 3},
        {"负零", ReadError::Misplaced, 1},
        {"人民币", ReadError::MissingDigit, 4},
        // after the end, and beyond the range
        {"壹圆整壹", ReadError::TrailingText, 4},
        {"零零", ReadError::ExtraZero, 1},
        {"壹拾万亿圆整", ReadError::OutOfRange, 4},
        {"壹佰万亿圆整", ReadError::OutOfRange, 4},
    };
    for (const Refused& c : cases) {
        const auto reading = ReadCapitals(c.text);
        EXPECT_FALSE(reading) << c.text;
        EXPECT_EQ(reading.error, c.error)
            << c.text << ": " << quenlith::ReadErrorMessage(reading.error);
        EXPECT_EQ(reading.position, c.position) << c.text;
        EXPECT_FALSE(quenlith::ReadErrorMessage(reading.error).empty()) << c.text;
    }
}

TEST(CapitalReading, RefusesLongTextsWithoutReadingThemWhole) {
    std::string text = "壹圆整";
    for (int i = 0; i < 100000; ++i)
        text += "整";
    const auto reading = ReadCapitals(text);
    EXPECT_EQ(reading.error, ReadError::TrailingText);
    EXPECT_EQ(reading.position, 4u);
}

} // namespace
