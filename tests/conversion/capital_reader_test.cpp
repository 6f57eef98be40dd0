#include <quenlith/conversion/capital_amount.h>
#include <quenlith/conversion/capital_reader.h>
#include <quenlith/messages.h>

#include <gtest/gtest.h>

#include "../support/writer_spelling.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;
using quenlith::CapitalBuffer;
using quenlith::CapitalReading;
using quenlith::CapitalsOfFen;
using quenlith::CapitalStyle;
using quenlith::OptionalZeros;
using quenlith::ReadCapitals;
using quenlith::ReadError;
using quenlith::Unit;
using quenlith::Whole;

// Every style the options can make, optional 零 aside.
std::array<CapitalStyle, 64> baseStyles() {
    std::array<CapitalStyle, 64> styles;
    for (unsigned k = 0; k < styles.size(); ++k) {
        styles[k] = {.unit = (k & 1) ? Unit::Common : Unit::Formal,
                     .whole = (k & 2) ? Whole::Exact : Whole::Whole,
                     .prefix = (k & 4) != 0,
                     .wholeAfterJiao = (k & 8) == 0,
                     .zeroYuan = (k & 16) != 0,
                     .traditional = (k & 32) != 0};
    }
    return styles;
}

bool writes(std::uint64_t fen, bool negative, const CapitalStyle& style, std::string_view text) {
    CapitalBuffer buffer;
    const auto written = CapitalsOfFen(fen, negative, style, buffer);
    return written && *written == text;
}

// The style a reader should report for a text that `style` writes: each
// part the text does not show (the unit of 伍角整, an optional 零 the
// amount has no room for) put back to its default.
CapitalStyle canonical(std::uint64_t fen, bool negative, CapitalStyle style,
                       std::string_view text) {
    const CapitalStyle defaults;
    auto tryDefault = [&](auto CapitalStyle::*part) {
        if (style.*part == defaults.*part)
            return;
        CapitalStyle other = style;
        other.*part = defaults.*part;
        if (writes(fen, negative, other, text))
            style = other;
    };
    tryDefault(&CapitalStyle::unit);
    tryDefault(&CapitalStyle::whole);
    tryDefault(&CapitalStyle::wholeAfterJiao);
    tryDefault(&CapitalStyle::zeroYuan);
    tryDefault(&CapitalStyle::traditional);
    for (const OptionalZeros zero : {OptionalZeros::Yi, OptionalZeros::Wan, OptionalZeros::Units}) {
        if (!quenlith::Has(style.zeros, zero))
            continue;
        CapitalStyle other = style;
        other.zeros = static_cast<OptionalZeros>(static_cast<unsigned>(style.zeros) &
                                                 ~static_cast<unsigned>(zero));
        if (writes(fen, negative, other, text))
            style = other;
    }
    return style;
}

// A plain reader, slow and obviously right, to hold the real one to: take
// off what surrounds the amount, replace the variant forms, work out the
// amount as a schoolbook does without checking anything, then ask the
// writer whether any style writes exactly this text for it. The text is
// accepted when one does.
std::optional<CapitalReading> plainRead(std::string_view text) {
    const std::string spelled = quenlith_test::WriterSpelling(text);
    const std::string plain = quenlith_test::Simplified(spelled);
    const bool traditional = plain != spelled;
    std::string_view rest = plain;
    const bool prefix = rest.starts_with("人民币");
    if (prefix)
        rest.remove_prefix(9);
    const bool negative = rest.starts_with("负");
    if (negative)
        rest.remove_prefix(3);

    static const std::string_view kDigits[] = {"零", "壹", "贰", "叁", "肆",
                                               "伍", "陆", "柒", "捌", "玖"};
    std::uint64_t total = 0, section = 0, digit = 0, integer = 0, jiao = 0, hundredths = 0;
    for (std::size_t i = 0; i + 3 <= rest.size(); i += 3) {
        const std::string_view c = rest.substr(i, 3);
        if (total > 1'000'000'000'000'000 || section > 1'000'000)
            return std::nullopt;
        if (const auto d = std::find(std::begin(kDigits), std::end(kDigits), c);
            d != std::end(kDigits))
            digit = static_cast<std::uint64_t>(d - std::begin(kDigits));
        else if (c == "拾" || c == "佰" || c == "仟")
            section += digit * (c == "拾" ? 10 : c == "佰" ? 100 : 1000), digit = 0;
        else if (c == "万")
            total += (section + digit) * 10'000, section = digit = 0;
        else if (c == "亿")
            total = (total + section + digit) * 100'000'000, section = digit = 0;
        else if (c == "圆" || c == "元")
            integer = total + section + digit, total = section = digit = 0;
        else if (c == "角")
            jiao = digit, digit = 0;
        else if (c == "分")
            hundredths = digit, digit = 0;
    }
    if (integer > 10'000'000'000'000)
        return std::nullopt;
    const std::uint64_t fen = integer * 100 + jiao * 10 + hundredths;

    // Of the styles that write the text, the one with the fewest parts
    // away from their defaults.
    std::optional<CapitalReading> best;
    int bestDistance = 100;
    for (unsigned k = 0; k < 8 * 64; ++k) {
        CapitalStyle style = baseStyles()[k % 64];
        style.zeros = static_cast<OptionalZeros>(k / 64);
        if (style.prefix != prefix || style.traditional != traditional ||
            !writes(fen, negative, style, spelled))
            continue;
        const CapitalStyle defaults;
        const int distance = (style.unit != defaults.unit) + (style.whole != defaults.whole) +
                             (style.wholeAfterJiao != defaults.wholeAfterJiao) +
                             (style.zeroYuan != defaults.zeroYuan) +
                             std::popcount(static_cast<unsigned>(style.zeros));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = CapitalReading{.fen = fen, .negative = negative && fen != 0, .style = style};
        }
    }
    return best;
}

void expectSameReading(const CapitalReading& reading, const CapitalReading& expected,
                       std::string_view text) {
    ASSERT_TRUE(reading) << text << ": " << reading.position << " "
                         << quenlith::ReadErrorMessage(reading, text);
    ASSERT_EQ(reading.fen, expected.fen) << text;
    ASSERT_EQ(reading.negative, expected.negative) << text;
    ASSERT_EQ(reading.style, expected.style) << text;
}

// The zero and non-zero pattern of the thirteen integer places is all that
// the rules look at, so every pattern is tried, with random non-zero
// digits, each shape of jiao and fen, every style and every subset of the
// optional 零. Reading what was written must give the amount back, in the
// style that writes it with every part the text does not show at its
// default, so that writing again in the style read gives the same text.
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
            const bool negative = (pattern & 1) != 0 || (integer == 0 && cents == 55);
            for (CapitalStyle style : styles) {
                if (style.zeroYuan && integer != 0)
                    continue; // written as without it
                for (unsigned zeros = 0; zeros < 8; ++zeros) {
                    style.zeros = static_cast<OptionalZeros>(zeros);
                    const auto text = CapitalsOfFen(fen, negative, style, written);
                    ASSERT_TRUE(text.has_value());
                    const auto reading = ReadCapitals(*text);
                    ASSERT_NO_FATAL_FAILURE(
                        expectSameReading(reading,
                                          {.fen = fen,
                                           .negative = negative && fen != 0,
                                           .style = canonical(fen, negative, style, *text)},
                                          *text));
                    const auto rewritten =
                        CapitalsOfFen(reading.fen, reading.negative, reading.style, again);
                    ASSERT_EQ(*rewritten, *text);
                }
            }
        }
    }
}

// Texts near the written ones, most of them wrong: a character dropped,
// added, replaced, doubled or swapped, a 零 put in, variant forms and
// surroundings. The reader must accept exactly those the plain reader
// accepts, with the same reading, and refuse the others at a place inside
// the text.
TEST(CapitalReading, AgreesWithAPlainReaderOnTextsNearTheWrittenOnes) {
    std::mt19937_64 random(1213);
    const std::vector<std::string_view> alphabet = {
        "零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖",     "拾", "佰", "仟",
        "万", "亿", "圆", "元", "角", "分", "整", "正", "负", "人",     "民", "币", "貳",
        "參", "叄", "陸", "億", "萬", "圓", "負", "幣", " ",  "\u3000", "。", "一", "\t"};
    const std::map<std::string_view, std::string_view> variants = {
        {"贰", "貳"}, {"叁", "參"}, {"陆", "陸"}, {"亿", "億"},
        {"万", "萬"}, {"圆", "圓"}, {"负", "負"}, {"币", "幣"},
    };
    const auto styles = baseStyles();
    auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    std::size_t accepted = 0;
    std::size_t refused = 0;
    for (int round = 0; round < 60000; ++round) {
        std::uint64_t integer = 0;
        const std::size_t places = pick(14);
        for (std::size_t p = 0; p < places; ++p)
            integer = integer * 10 + (pick(3) == 0 ? 0 : 1 + pick(9));
        const std::uint64_t jiao = pick(3) == 0 ? 0 : pick(10);
        const std::uint64_t fen = integer * 100 + jiao * 10 + (pick(3) == 0 ? 0 : pick(10));
        CapitalStyle style = styles[pick(styles.size())];
        style.zeros = static_cast<OptionalZeros>(pick(8));
        CapitalBuffer buffer;
        const std::string_view written = *CapitalsOfFen(fen, pick(4) == 0, style, buffer);
        std::vector<std::string_view> text;
        for (std::size_t i = 0; i < written.size(); i += 3)
            text.push_back(written.substr(i, 3));

        // (push_back and rotate: GCC sees a null pointer in vector::insert)
        auto insert = [&text](std::size_t at, std::string_view c) {
            text.push_back(c);
            std::rotate(text.begin() + static_cast<std::ptrdiff_t>(at), text.end() - 1, text.end());
        };
        const std::size_t edits = pick(3);
        for (std::size_t e = 0; e < edits; ++e) {
            const std::size_t at = pick(text.size());
            switch (pick(8)) {
            case 0:
                text.erase(text.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            case 1:
                insert(pick(text.size() + 1), alphabet[pick(alphabet.size())]);
                break;
            case 2:
                text[at] = alphabet[pick(alphabet.size())];
                break;
            case 3:
                if (at + 1 < text.size())
                    std::swap(text[at], text[at + 1]);
                break;
            case 4:
                insert(at, text[at]);
                break;
            case 5:
                insert(pick(text.size() + 1), "零");
                break;
            case 6:
                for (auto& c : text) {
                    if (const auto v = variants.find(c); v != variants.end() && pick(2) == 0)
                        c = v->second;
                }
                break;
            default:
                insert(0, pick(2) ? "\u3000" : " ");
                text.push_back(pick(2) ? "。" : "\u3000");
                break;
            }
            if (text.empty())
                break;
        }
        std::string mutated;
        for (const std::string_view c : text)
            mutated += c;

        const auto reading = ReadCapitals(mutated);
        const auto expected = plainRead(mutated);
        ASSERT_EQ(static_cast<bool>(reading), expected.has_value())
            << mutated << ": " << reading.position << " "
            << quenlith::ReadErrorMessage(reading, mutated);
        if (expected) {
            ++accepted;
            ASSERT_NO_FATAL_FAILURE(expectSameReading(reading, *expected, mutated));
        } else {
            ++refused;
            ASSERT_GE(reading.position, 1u) << mutated;
            ASSERT_LE(reading.position, text.size() + 1) << mutated;
            ASSERT_FALSE(quenlith::ReadErrorMessage(reading, mutated).empty()) << mutated;
        }
    }
    // Both sides were reached: the edits leave many texts right.
    EXPECT_GT(accepted, 10000u);
    EXPECT_GT(refused, 10000u);
}

struct Accepted {
    std::string_view text;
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
        // below one yuan, prefix, sign, zero
        {"伍角整", 50, false},
        {"伍角", 50, false},
        {"伍分", 5, false},
        {"叁角贰分", 32, false},
        {"人民币壹仟陆佰捌拾元零叁角贰分", 168032, false},
        {"负伍圆贰角伍分", 525, true},
        {"人民币负壹圆整", 100, true},
        {"零", 0, false},
        {"人民币零圆整", 0, false},
        // the zero-yuan forms
        {"零圆整", 0, false},
        {"零元整", 0, false},
        {"人民币零元正", 0, false},
        {"零元壹角", 10, false},
        {"零圆壹角整", 10, false},
        {"零圆壹角贰分", 12, false},
        {"零圆零壹分", 1, false},
        {"负零元伍角正", 50, true},
        // the traditional and variant forms, and what surrounds an amount
        {"壹萬陸仟肆佰零玖圓零貳分", 1640902, false},
        {"參佰億圓整", 3000000000000, false},
        {"叄角", 30, false},
        {"人民幣負壹圓整", 100, true},
        {"壹圆整。", 100, false},
        {"\u3000壹圆整\u3000", 100, false},
        {"\u3000\u3000人民币贰佰元整 。\u3000", 20000, false},
        {" \t壹圆整\r\n", 100, false},
        {"\u00a0零圆零壹分。", 1, false},
        {"\u202f壹圆整\u202f", 100, false}, // the narrow no-break blank, as figures take it
        {"玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分", 999999999999999, false},
    };
    for (const Accepted& c : cases) {
        const auto reading = ReadCapitals(c.text);
        ASSERT_TRUE(reading) << c.text << ": position " << reading.position << " "
                             << quenlith::ReadErrorMessage(reading, c.text);
        EXPECT_EQ(reading.fen, c.fen) << c.text;
        EXPECT_EQ(reading.negative, c.negative) << c.text;
    }
}

struct StyleCase {
    std::string_view text;
    CapitalStyle style;
    std::string_view rewritten; // what CapitalsOfFen writes in that style
};

TEST(CapitalReading, ReportsTheStyleItReadIn) {
    const StyleCase cases[] = {
        {"人民币壹拾万零柒仟元伍角",
         {.unit = Unit::Common,
          .prefix = true,
          .zeros = OptionalZeros::Wan,
          .wholeAfterJiao = false},
         "人民币壹拾万零柒仟元伍角"},
        {"零元整", {.unit = Unit::Common, .zeroYuan = true}, "零元整"},
        {"零", {}, "零"},
        {"人民币零圆整", {.prefix = true}, "人民币零圆整"},
        {"人民币零元正",
         {.unit = Unit::Common, .whole = Whole::Exact, .prefix = true},
         "人民币零元正"},
        {"零圆零壹分", {.zeroYuan = true}, "零圆零壹分"},
        {"零元壹角", {.unit = Unit::Common, .wholeAfterJiao = false, .zeroYuan = true}, "零元壹角"},
        {"伍角整", {}, "伍角整"},
        // a 零 the rules require is no optional one
        {"壹佰圆零伍分", {}, "壹佰圆零伍分"},
        {"壹万零伍拾圆整", {}, "壹万零伍拾圆整"},
        {"壹亿零伍佰万圆整", {}, "壹亿零伍佰万圆整"},
        {"壹拾亿零壹仟万圆整", {.zeros = OptionalZeros::Yi}, "壹拾亿零壹仟万圆整"},
        {"壹亿零壹仟圆整", {.zeros = OptionalZeros::Wan}, "壹亿零壹仟圆整"},
        // the 亿 group's own 万 with the 零 it requires, and the 万 place's
        // optional one left out or written
        {"捌万零玖拾贰亿玖仟零陆拾万叁仟圆整", {}, "捌万零玖拾贰亿玖仟零陆拾万叁仟圆整"},
        {"捌万零玖拾贰亿零陆拾万零叁仟圆整",
         {.zeros = OptionalZeros::Wan},
         "捌万零玖拾贰亿零陆拾万零叁仟圆整"},
        {"壹佰圆零伍角正",
         {.whole = Whole::Exact, .zeros = OptionalZeros::Units},
         "壹佰圆零伍角正"},
        {"\u3000人民幣參圓整。", {.prefix = true, .traditional = true}, "人民幣參圓整"},
        {"負壹億零陸萬貳仟圓整", {.traditional = true}, "負壹億零陸萬貳仟圓整"},
        {"壹佰貳拾叄元整", {.unit = Unit::Common, .traditional = true}, "壹佰貳拾參元整"},
        // a text with nothing a traditional form is written for says nothing of
        // it; one that mixes the two sets is in neither, and reads as simplified
        {"壹佰元整", {.unit = Unit::Common}, "壹佰元整"},
        {"壹萬陆仟圓整", {}, "壹万陆仟圆整"},
        {"人民币壹萬圓整", {.prefix = true}, "人民币壹万圆整"},
        {"人民幣壹万元整", {.unit = Unit::Common, .prefix = true}, "人民币壹万元整"},
    };
    for (const StyleCase& c : cases) {
        const auto reading = ReadCapitals(c.text);
        ASSERT_TRUE(reading) << c.text;
        EXPECT_EQ(reading.style, c.style) << c.text;
        CapitalBuffer buffer;
        EXPECT_EQ(CapitalsOfFen(reading.fen, reading.negative, reading.style, buffer), c.rewritten)
            << c.text;
    }
}

struct Refused {
    std::string_view text;
    ReadError error;
    std::size_t position; // in characters, from 1
    std::string_view message;
};

// Every reason, where it points and what it says, quoting the text's own
// characters.
TEST(CapitalReading, RefusesWhatNoStyleWritesAndSaysWhereAndWhy) {
    constexpr std::string_view kNotCapital = "不是大写数字或单位";
    const Refused cases[] = {
        {"", ReadError::Empty, 1, "空行，没有大写金额"},
        {"\u3000 。", ReadError::Empty, 1, "空行，没有大写金额"},
        // characters that are not capital digits or units
        {"一圆整", ReadError::NotCapital, 1, "“一”不是大写数字或单位"},
        {"壹佰两拾圆整", ReadError::NotCapital, 3, "“两”不是大写数字或单位"},
        {"十圆整", ReadError::NotCapital, 1, "“十”不是大写数字或单位"},
        {"壹〇壹圆整", ReadError::NotCapital, 2, "“〇”不是大写数字或单位"},
        {"伍毛", ReadError::NotCapital, 2, "“毛”不是大写数字或单位"},
        {"壹圆整x", ReadError::NotCapital, 4, "“x”不是大写数字或单位"},
        {"壹圆整。。", ReadError::NotCapital, 4, "“。”不是大写数字或单位"},
        {"壹圆\xff整", ReadError::NotCapital, 3, kNotCapital},
        {"壹圆\xe6\x95", ReadError::NotCapital, 3, kNotCapital},
        {"壹\0圆整"sv, ReadError::NotCapital, 2, kNotCapital},
        {"壹\u202e圆整", ReadError::NotCapital, 2, kNotCapital}, // a direction mark is not shown
        // blanks inside the amount
        {"壹圆 整", ReadError::InnerBlank, 3, "大写金额中间不能留空白"},
        {"\u3000壹佰\u3000圆整", ReadError::InnerBlank, 4, "大写金额中间不能留空白"},
        {"壹圆\t整", ReadError::InnerBlank, 3, "大写金额中间不能留空白"},
        {"壹圆\u202f整", ReadError::InnerBlank, 3, "大写金额中间不能留空白"},
        // zeros
        {"壹仟玖圆整", ReadError::MissingZero, 3, "缺少“零”"},
        {"壹万陆仟肆佰零玖圆贰分", ReadError::MissingZero, 10, "缺少“零”"},
        {"零圆壹分", ReadError::MissingZero, 3, "缺少“零”"},
        {"壹仟零零玖圆整", ReadError::ExtraZero, 4, "多余的“零”"},
        {"壹佰零圆整", ReadError::ExtraZero, 3, "多余的“零”"},
        {"零伍分", ReadError::ExtraZero, 1, "多余的“零”"},
        {"伍角零伍分", ReadError::ExtraZero, 3, "多余的“零”"},
        {"伍角零", ReadError::ExtraZero, 3, "多余的“零”"},
        {"壹圆零", ReadError::ExtraZero, 3, "多余的“零”"},
        {"壹拾零万圆整", ReadError::ExtraZero, 3, "多余的“零”"},
        {"零圆零伍角", ReadError::ExtraZero, 3, "多余的“零”"},
        {"零零", ReadError::ExtraZero, 1, "多余的“零”"},
        {"壹佰元零角伍分", ReadError::ZeroWithUnit, 5, "“零”后不能写“角”"},
        {"壹仟零佰伍拾圆整", ReadError::ZeroWithUnit, 4, "“零”后不能写“佰”"},
        {"壹佰元伍角零分", ReadError::ZeroWithUnit, 7, "“零”后不能写“分”"},
        // 整 and 正
        {"伍分整", ReadError::WholeAfterFen, 3, "“分”后不能有“整”"},
        {"壹圆伍角伍分正", ReadError::WholeAfterFen, 7, "“分”后不能有“正”"},
        {"壹圆", ReadError::MissingWhole, 3, "“圆”后缺少“整”"},
        {"壹佰元", ReadError::MissingWhole, 4, "“元”后缺少“整”"},
        {"壹佰圓", ReadError::MissingWhole, 4, "“圓”后缺少“整”"},
        {"壹佰元。", ReadError::MissingWhole, 4, "“元”后缺少“整”"},
        {"零圆", ReadError::MissingWhole, 3, "“圆”后缺少“整”"},
        // units
        {"壹仟壹仟圆整", ReadError::UnitOrder, 4, "单位“仟”顺序错误或重复"},
        {"壹佰壹仟圆整", ReadError::UnitOrder, 4, "单位“仟”顺序错误或重复"},
        {"壹亿壹亿圆整", ReadError::UnitOrder, 4, "单位“亿”顺序错误或重复"},
        {"壹亿万圆整", ReadError::UnitOrder, 3, "单位“万”顺序错误或重复"},
        {"壹万壹万圆整", ReadError::UnitOrder, 4, "单位“万”顺序错误或重复"},
        {"壹萬壹萬圓整", ReadError::UnitOrder, 4, "单位“萬”顺序错误或重复"},
        {"伍角伍角", ReadError::UnitOrder, 4, "单位“角”顺序错误或重复"},
        {"拾圆整", ReadError::MissingDigit, 1, "“拾”前缺少数字"},
        {"圆整", ReadError::MissingDigit, 1, "“圆”前缺少数字"},
        {"人民币", ReadError::MissingDigit, 4, "缺少数字"},
        {"壹贰圆整", ReadError::MissingUnit, 2, "“壹”后缺少单位"},
        {"壹圆伍", ReadError::MissingUnit, 4, "“伍”后缺少单位"},
        {"壹拾伍角", ReadError::MissingYuan, 3, "缺少“圆”或“元”"},
        {"壹佰", ReadError::MissingYuan, 3, "缺少“圆”或“元”"},
        {"人民币零", ReadError::MissingYuan, 5, "缺少“圆”或“元”"},
        // sign and prefix
        {"负人民币壹圆整", ReadError::Misplaced, 2, "“人民币”只能写在最前面"},
        {"壹圆人民幣", ReadError::Misplaced, 3, "“人民幣”只能写在最前面"},
        {"壹圆负整", ReadError::MisplacedNegative, 3, "“负”只能写在最前面或“人民币”之后"},
        {"壹圆負整", ReadError::MisplacedNegative, 3, "“負”只能写在最前面或“人民币”之后"},
        {"人民幣壹圆負整", ReadError::MisplacedNegative, 6, "“負”只能写在最前面或“人民幣”之后"},
        {"负零", ReadError::NegativeZero, 1, "金额为零，不能写“负”"},
        {"负零元整", ReadError::NegativeZero, 1, "金额为零，不能写“负”"},
        {"人民币負零圆整", ReadError::NegativeZero, 4, "金额为零，不能写“負”"},
        // after the end, and beyond the range
        {"壹圆整壹", ReadError::TrailingText, 4, "金额已结束，后面还有文字"},
        {"壹分壹角", ReadError::TrailingText, 3, "金额已结束，后面还有文字"},
        {"壹拾万亿圆整", ReadError::OutOfRange, 4, "金额超出范围，须小于十万亿元"},
        {"壹佰万亿圆整", ReadError::OutOfRange, 4, "金额超出范围，须小于十万亿元"},
    };
    for (const Refused& c : cases) {
        const auto reading = ReadCapitals(c.text);
        EXPECT_FALSE(reading) << c.text;
        EXPECT_EQ(reading.error, c.error)
            << c.text << ": " << quenlith::ReadErrorMessage(reading.error);
        EXPECT_EQ(reading.position, c.position) << c.text;
        EXPECT_EQ(quenlith::ReadErrorMessage(reading, c.text), c.message) << c.text;
    }
}

// The reasons without the text, as a front end that has only the kind
// shows them: in the window's characters.
TEST(CapitalReading, NamesEveryReasonInTheWindowsCharacters) {
    const std::pair<ReadError, std::string_view> cases[] = {
        {ReadError::None, ""},
        {ReadError::Empty, "空行，没有大写金额"},
        {ReadError::NotCapital, "不是大写数字或单位"},
        {ReadError::MissingZero, "缺少“零”"},
        {ReadError::ExtraZero, "多余的“零”"},
        {ReadError::WholeAfterFen, "“分”后不能有“整”"},
        {ReadError::MissingWhole, "“圆”后缺少“整”"},
        {ReadError::UnitOrder, "单位顺序错误或重复"},
        {ReadError::MissingDigit, "缺少数字"},
        {ReadError::MissingUnit, "数字后缺少单位"},
        {ReadError::MissingYuan, "缺少“圆”或“元”"},
        {ReadError::Misplaced, "“人民币”只能写在最前面"},
        {ReadError::TrailingText, "金额已结束，后面还有文字"},
        {ReadError::OutOfRange, "金额超出范围，须小于十万亿元"},
        {ReadError::NegativeZero, "金额为零，不能写“负”"},
        {ReadError::MisplacedNegative, "“负”只能写在最前面或“人民币”之后"},
        {ReadError::InnerBlank, "大写金额中间不能留空白"},
        {ReadError::ZeroWithUnit, "“零”后不能写单位"},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        // The kinds keep their numbers: front ends and saved results hold them.
        EXPECT_EQ(static_cast<std::size_t>(cases[k].first), k);
        EXPECT_EQ(quenlith::ReadErrorMessage(cases[k].first), cases[k].second) << k;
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

TEST(CapitalReading, RefusalLinesSayWhereAndWhyAndFitTheirRoom) {
    namespace texts = quenlith::texts;
    const std::string text = "壹仟玖圆整";
    const auto reading = ReadCapitals(text);
    char out[256];
    std::size_t n =
        texts::RefusalTo(reading.position, ReadErrorMessage(reading, text), out, sizeof out);
    EXPECT_EQ(std::string_view(out, n), "系统提示：第3个字：缺少“零”");
    EXPECT_EQ(out[n], '\0');
    n = texts::RefusalTo(0, ReadErrorMessage(ReadError::Empty), out, sizeof out);
    EXPECT_EQ(std::string_view(out, n),
              std::string("系统提示：") + std::string(ReadErrorMessage(ReadError::Empty)));
    // A short room keeps the start and stays terminated; no room writes nothing.
    std::vector<char> small(8);
    n = texts::RefusalTo(12, "缺少数字", small.data(), small.size());
    EXPECT_EQ(n, 7u);
    EXPECT_EQ(std::string_view(small.data(), n), std::string_view("系统提示：第12").substr(0, 7));
    EXPECT_EQ(small[7], '\0');
    EXPECT_EQ(texts::RefusalTo(12, "缺少数字", small.data(), 0), 0u);
}

} // namespace

namespace {

TEST(CapitalReading, ReportsTheReasonWithTheCharacterAtFault) {
    const struct {
        const char* text;
        const char* report;
    } cases[] = {
        {"壹佰元", "系统提示：第4个字：“元”后缺少“整”"},
        {"壹拾一圆整", "系统提示：第3个字：“一”不是大写数字或单位"},
        {"", "系统提示：空行，没有大写金额"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quenlith::ReadErrorReport(quenlith::ReadCapitals(c.text), c.text), c.report)
            << c.text;
}

} // namespace
