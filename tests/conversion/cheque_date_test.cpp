#include <quenlith/conversion/cheque_date.h>
#include <quenlith/messages.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

using quenlith::CalendarDate;
using quenlith::ChequeDateBuffer;
using quenlith::ChequeDateOf;
using quenlith::DateError;
using quenlith::DateErrorMessage;
using quenlith::FormatIsoDate;
using quenlith::IsRealDate;
using quenlith::kIsoDateBytes;
using quenlith::kMaxChequeDateBytes;
using quenlith::ParseIsoDate;
using quenlith::ReadChequeDate;

// The months and days as the bill rule writes them, spelt out by hand
// rather than derived, so that a fault in the writer cannot hide behind
// the reader that shares its rule.
constexpr std::array<std::string_view, 13> kMonths = {
    "", "零壹", "零贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖", "零壹拾", "壹拾壹", "壹拾贰",
};
constexpr std::array<std::string_view, 32> kDays = {
    "",       "零壹",   "零贰",   "零叁",   "零肆",   "零伍",   "零陆",   "零柒",
    "零捌",   "零玖",   "零壹拾", "壹拾壹", "壹拾贰", "壹拾叁", "壹拾肆", "壹拾伍",
    "壹拾陆", "壹拾柒", "壹拾捌", "壹拾玖", "零贰拾", "贰拾壹", "贰拾贰", "贰拾叁",
    "贰拾肆", "贰拾伍", "贰拾陆", "贰拾柒", "贰拾捌", "贰拾玖", "零叁拾", "叁拾壹",
};
constexpr std::array<std::string_view, 10> kDigits = {"零", "壹", "贰", "叁", "肆",
                                                      "伍", "陆", "柒", "捌", "玖"};

std::string expectedText(CalendarDate date) {
    std::string text;
    for (int divisor : {1000, 100, 10, 1})
        text += kDigits[static_cast<std::size_t>(date.year / divisor % 10)];
    text += "年";
    text += kMonths[date.month];
    text += "月";
    text += kDays[date.day];
    text += "日";
    return text;
}

TEST(ChequeDate, WritesTheExamplesOfTheRule) {
    const struct {
        CalendarDate date;
        std::string_view text;
    } cases[] = {
        {{2026, 1, 15}, "贰零贰陆年零壹月壹拾伍日"},
        {{2026, 10, 20}, "贰零贰陆年零壹拾月零贰拾日"},
        {{2026, 3, 10}, "贰零贰陆年叁月零壹拾日"},
        {{2026, 12, 31}, "贰零贰陆年壹拾贰月叁拾壹日"},
        {{2026, 11, 30}, "贰零贰陆年壹拾壹月零叁拾日"},
        // Years below 1000 keep four digits, as their ISO form does.
        {{987, 6, 5}, "零玖捌柒年陆月零伍日"},
        {{1, 1, 1}, "零零零壹年零壹月零壹日"},
        {{9999, 12, 31}, "玖玖玖玖年壹拾贰月叁拾壹日"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ChequeDateOf(c.date), std::string(c.text));
        ChequeDateBuffer buffer;
        EXPECT_EQ(ChequeDateOf(c.date, buffer), c.text);
        const auto reading = ReadChequeDate(c.text);
        ASSERT_TRUE(reading) << DateErrorMessage(reading.error) << " at " << reading.position;
        EXPECT_EQ(reading.date, c.date);
    }
}

// Every day of leap and common years, century years among them, written by
// the rule, read back to the same date, and the same in the ISO form; the
// days that are not real are refused both ways.
TEST(ChequeDate, WritesAndReadsBackEveryDayOfLeapAndCommonYears) {
    const struct {
        int year;
        int days;
    } years[] = {{2024, 366}, {2000, 366}, {1900, 365}, {2100, 365}, {2026, 365}, {4, 366}};
    std::size_t longest = 0;
    for (const auto& y : years) {
        int days = 0;
        for (unsigned month = 1; month <= 12; ++month) {
            for (unsigned day = 1; day <= 31; ++day) {
                const CalendarDate date{y.year, month, day};
                std::array<char, 32> iso{};
                std::snprintf(iso.data(), iso.size(), "%04d-%02u-%02u", y.year, month, day);
                SCOPED_TRACE(iso.data());
                ChequeDateBuffer buffer;
                const auto text = ChequeDateOf(date, buffer);
                std::array<char, kIsoDateBytes> formatted{};
                const std::size_t isoLength = FormatIsoDate(date, formatted.data());
                if (!IsRealDate(date)) {
                    EXPECT_FALSE(text);
                    EXPECT_EQ(isoLength, 0u);
                    EXPECT_FALSE(ParseIsoDate(iso.data()));
                    // Well formed by the rule, but no such day.
                    const auto reading = ReadChequeDate(expectedText(date));
                    EXPECT_EQ(reading.error, DateError::NoSuchDay);
                    EXPECT_EQ(reading.position, month >= 10 ? 10u : month >= 3 ? 8u : 9u);
                    continue;
                }
                ++days;
                ASSERT_TRUE(text);
                EXPECT_EQ(*text, expectedText(date));
                longest = std::max(longest, text->size());
                const auto reading = ReadChequeDate(*text);
                ASSERT_TRUE(reading)
                    << DateErrorMessage(reading.error) << " at " << reading.position;
                EXPECT_EQ(reading.date, date);
                EXPECT_EQ(std::string_view(formatted.data(), isoLength), iso.data());
                EXPECT_EQ(ParseIsoDate(iso.data()), date);
            }
        }
        EXPECT_EQ(days, y.days) << y.year;
    }
    EXPECT_EQ(longest, kMaxChequeDateBytes);
}

TEST(ChequeDate, RefusesDaysThatDoNotExist) {
    const CalendarDate dates[] = {
        {2026, 2, 29}, {1900, 2, 29}, {2026, 4, 31}, {2026, 13, 1}, {2026, 0, 1},
        {2026, 1, 0},  {2026, 1, 32}, {0, 1, 1},     {10000, 1, 1}, {-2026, 1, 1},
    };
    for (const CalendarDate date : dates) {
        SCOPED_TRACE(testing::Message() << date.year << '-' << date.month << '-' << date.day);
        EXPECT_FALSE(IsRealDate(date));
        EXPECT_FALSE(ChequeDateOf(date));
        std::array<char, kIsoDateBytes> out{};
        EXPECT_EQ(FormatIsoDate(date, out.data()), 0u);
    }
}

TEST(ChequeDate, ReadsTheTraditionalFormsAsTheAmountsDo) {
    EXPECT_EQ(ReadChequeDate("貳零貳陸年零貳月貳拾陸日").date, (CalendarDate{2026, 2, 26}));
    // Read as 贰, and so held to the same rule.
    const auto reading = ReadChequeDate("貳零貳陸年零貳月貳拾日");
    EXPECT_EQ(reading.error, DateError::MissingZero);
    EXPECT_EQ(reading.position, 9u);
}

TEST(ChequeDate, RefusesTextsThatBreakTheRuleWithPositionAndReason) {
    const struct {
        std::string_view text;
        DateError error;
        std::size_t position;
        std::string_view message;
    } cases[] = {
        {"", DateError::Empty, 1, "空行，没有大写日期"},
        // The 零 and 壹 that keep a digit from being put in front.
        {"贰零贰陆年壹月壹拾伍日", DateError::MissingZero, 6, "缺少“零”"},
        {"贰零贰陆年零壹月拾伍日", DateError::MissingOne, 9, "“拾”前缺少“壹”"},
        {"贰零贰陆年叁月壹拾日", DateError::MissingZero, 8, "缺少“零”"},
        {"贰零贰陆年叁月贰拾日", DateError::MissingZero, 8, "缺少“零”"},
        {"贰零贰陆年叁月叁拾日", DateError::MissingZero, 8, "缺少“零”"},
        {"贰零贰陆年叁月伍日", DateError::MissingZero, 8, "缺少“零”"},
        {"贰零贰陆年壹拾月零伍日", DateError::MissingZero, 6, "缺少“零”"},
        {"贰零贰陆年拾贰月零伍日", DateError::MissingOne, 6, "“拾”前缺少“壹”"},
        {"贰零贰陆年零拾月零伍日", DateError::MissingOne, 7, "“拾”前缺少“壹”"},
        {"贰零贰陆年拾月零伍日", DateError::MissingZero, 6, "缺少“零”"},
        // A 零 where the rule writes none is taken only in front.
        {"贰零贰陆年零零壹月零伍日", DateError::ExtraZero, 7, "多余的“零”"},
        {"贰零贰陆年零零叁月零伍日", DateError::ExtraZero, 7, "多余的“零”"},
        {"贰零贰陆年零壹拾零月零伍日", DateError::ExtraZero, 9, "多余的“零”"},
        {"贰零贰陆年叁月贰拾零日", DateError::ExtraZero, 10, "多余的“零”"},
        {"贰零贰陆年叁月壹伍日", DateError::MissingTen, 9, "数字后缺少“拾”"},
        // The year, digit by digit, four of them.
        {"贰零贰年零壹月零伍日", DateError::YearDigits, 4, "年份须逐位写出四个数字"},
        {"贰零贰陆陆年零壹月零伍日", DateError::YearDigits, 5, "年份须逐位写出四个数字"},
        {"贰仟零贰拾陆年零壹月零伍日", DateError::YearDigits, 2, "年份须逐位写出四个数字"},
        {"陆年零壹月零伍日", DateError::YearDigits, 2, "年份须逐位写出四个数字"},
        // Marks missing or out of order, and text where none belongs.
        {"贰零贰陆月零伍日", DateError::MissingYearMark, 5, "缺少“年”"},
        {"贰零贰陆年壹拾贰零伍日", DateError::MissingMonthMark, 9, "缺少“月”"},
        {"贰零贰陆年零壹日", DateError::MissingMonthMark, 8, "缺少“月”"},
        {"贰零贰陆年零壹月零伍", DateError::MissingDayMark, 11, "缺少“日”"},
        {"贰零贰陆年叁月叁拾壹壹日", DateError::MissingDayMark, 11, "缺少“日”"},
        {"贰零贰陆年", DateError::MissingNumber, 6, "缺少数字"},
        {"贰零贰陆年月零伍日", DateError::MissingNumber, 6, "缺少数字"},
        {"贰零贰陆年零壹月零伍日 ", DateError::TrailingText, 12, "日期已结束，后面还有文字"},
        {"贰零贰陆年零壹月零伍日整", DateError::TrailingText, 12, "日期已结束，后面还有文字"},
        {"二零二六年零壹月零伍日", DateError::NotDateCharacter, 1,
         "日期只能由大写数字、“拾”和“年”“月”“日”写成"},
        {"贰〇贰陆年零壹月零伍日", DateError::NotDateCharacter, 2,
         "日期只能由大写数字、“拾”和“年”“月”“日”写成"},
        {" 贰零贰陆年零壹月零伍日", DateError::NotDateCharacter, 1,
         "日期只能由大写数字、“拾”和“年”“月”“日”写成"},
        {"贰零贰陆年叁佰月零伍日", DateError::NotDateCharacter, 7,
         "日期只能由大写数字、“拾”和“年”“月”“日”写成"},
        {"贰零贰陆年零壹月零x日", DateError::NotDateCharacter, 10,
         "日期只能由大写数字、“拾”和“年”“月”“日”写成"},
        {"贰零贰陆年零\xff月零伍日", DateError::NotDateCharacter, 7,
         "日期只能由大写数字、“拾”和“年”“月”“日”写成"},
        {"贰零贰陆年零\xe5\xb9", DateError::NotDateCharacter, 7,
         "日期只能由大写数字、“拾”和“年”“月”“日”写成"},
        // Written by the rule, but no such day.
        {"贰零贰陆年零贰月叁拾日", DateError::NoSuchDay, 9, "这个月没有这一天"},
        {"贰零贰陆年零贰月贰拾玖日", DateError::NoSuchDay, 9, "这个月没有这一天"},
        {"壹玖零零年零贰月贰拾玖日", DateError::NoSuchDay, 9, "这个月没有这一天"},
        {"贰零贰陆年肆月叁拾壹日", DateError::NoSuchDay, 8, "这个月没有这一天"},
        {"贰零贰陆年叁月叁拾贰日", DateError::NoSuchDay, 8, "这个月没有这一天"},
        {"贰零贰陆年叁月零日", DateError::NoSuchDay, 8, "这个月没有这一天"},
        {"贰零贰陆年壹拾叁月零壹日", DateError::NoSuchMonth, 6, "没有这个月份"},
        {"贰零贰陆年零月零壹日", DateError::NoSuchMonth, 6, "没有这个月份"},
        {"零零零零年零壹月零壹日", DateError::NoSuchYear, 1, "年份须在零零零壹年至玖玖玖玖年之间"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto reading = ReadChequeDate(c.text);
        EXPECT_FALSE(reading);
        EXPECT_EQ(reading.error, c.error) << DateErrorMessage(reading.error);
        EXPECT_EQ(reading.position, c.position);
        EXPECT_EQ(DateErrorMessage(reading.error), c.message);
    }
}

// The bill practice takes a 零 in front where the rule writes none: the
// date is read and the 零 reported. What the rule requires stays required.
TEST(ChequeDate, AcceptsAnExtraZeroInFrontAndReportsIt) {
    const struct {
        std::string_view text;
        CalendarDate date;
        std::uint8_t extraZeros;
        std::string_view words;
    } cases[] = {
        {"贰零贰陆年零叁月零伍日", {2026, 3, 5}, quenlith::kExtraZeroMonth, "月前加零"},
        {"贰零贰陆年零壹拾壹月零伍日", {2026, 11, 5}, quenlith::kExtraZeroMonth, "月前加零"},
        {"贰零贰陆年零壹拾贰月叁拾壹日", {2026, 12, 31}, quenlith::kExtraZeroMonth, "月前加零"},
        {"贰零贰陆年叁月零壹拾伍日", {2026, 3, 15}, quenlith::kExtraZeroDay, "日前加零"},
        {"贰零贰陆年叁月零贰拾伍日", {2026, 3, 25}, quenlith::kExtraZeroDay, "日前加零"},
        {"贰零贰陆年零叁月零壹拾伍日",
         {2026, 3, 15},
         quenlith::kExtraZeroMonth | quenlith::kExtraZeroDay,
         "月前加零 日前加零"},
        {"贰零贰陆年零壹月壹拾伍日", {2026, 1, 15}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto reading = ReadChequeDate(c.text);
        ASSERT_TRUE(reading) << DateErrorMessage(reading.error);
        EXPECT_EQ(reading.date, c.date);
        EXPECT_EQ(reading.extraZeros, c.extraZeros);
        EXPECT_EQ(quenlith::DateExtraZeroText(reading.extraZeros), c.words);
        EXPECT_LE(quenlith::DateExtraZeroText(reading.extraZeros).size(),
                  quenlith::kMaxDateExtraZeroBytes);
    }
    // A missing 零 or 壹 is what makes a date unsafe; those stay refused.
    for (const std::string_view text :
         {"贰零贰陆年壹拾月零伍日", "贰零贰陆年零壹月拾伍日", "贰零贰陆年壹月零伍日"}) {
        const auto reading = ReadChequeDate(text);
        EXPECT_FALSE(reading) << text;
        EXPECT_TRUE(reading.error == DateError::MissingZero ||
                    reading.error == DateError::MissingOne)
            << text;
    }
}

// Dates in figures in the forms spreadsheets export; the year last is a guess.
TEST(DateInFigures, ReadsTheExportedFormsAndRefusesTheAmbiguous) {
    using quenlith::FigureDateError;
    const struct {
        std::string_view text;
        CalendarDate date;
        FigureDateError error;
    } cases[] = {
        {"2026-01-15", {2026, 1, 15}, FigureDateError::None},
        {"2026/1/15", {2026, 1, 15}, FigureDateError::None},
        {"2026/01/05", {2026, 1, 5}, FigureDateError::None},
        {"2026.1.15", {2026, 1, 15}, FigureDateError::None},
        {"2026.12.31", {2026, 12, 31}, FigureDateError::None},
        {"2026年1月15日", {2026, 1, 15}, FigureDateError::None},
        {"2024年02月29日", {2024, 2, 29}, FigureDateError::None},
        {"1/15/2026", {}, FigureDateError::Ambiguous},
        {"15/01/2026", {}, FigureDateError::Ambiguous},
        {"1.2.2026", {}, FigureDateError::Ambiguous},
        {"01-02-2026", {}, FigureDateError::Ambiguous},
        {"2026/2/29", {}, FigureDateError::NotADate},
        {"2026/13/1", {}, FigureDateError::NotADate},
        {"2026/1.15", {}, FigureDateError::NotADate},
        {"2026/1/15/", {}, FigureDateError::NotADate},
        {"2026/001/15", {}, FigureDateError::NotADate},
        {"2026年1月15", {}, FigureDateError::NotADate},
        {"26/1/15", {}, FigureDateError::NotADate},
        {"1/15/26", {}, FigureDateError::NotADate},
        {"0000/1/1", {}, FigureDateError::NotADate},
        {"20260115", {}, FigureDateError::NotADate},
        {"2026-1-5", {}, FigureDateError::NotADate}, // the hyphens are the ISO form's
        {"", {}, FigureDateError::NotADate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto reading = quenlith::ReadDateInFigures(c.text);
        EXPECT_EQ(reading.error, c.error);
        if (c.error == FigureDateError::None) {
            EXPECT_EQ(reading.date, c.date);
        }
    }
    EXPECT_NE(quenlith::FigureDateErrorMessage(FigureDateError::Ambiguous).find("两种读法"),
              std::string_view::npos);
    EXPECT_EQ(quenlith::FigureDateErrorMessage(FigureDateError::NotADate),
              quenlith::texts::kNotADate);
}

// A text is accepted exactly when the writer writes it: every text one
// character away from a written date (replaced, put in, left out) is either
// the text of another date or refused.
TEST(ChequeDate, AcceptsOnlyWhatTheWriterWrites) {
    const std::array<std::string_view, 14> alphabet = {"零", "壹", "贰", "叁", "肆", "伍", "陆",
                                                       "柒", "捌", "玖", "拾", "年", "月", "日"};
    const CalendarDate dates[] = {{2026, 1, 15}, {2024, 2, 29},  {2026, 10, 20},
                                  {2026, 3, 10}, {2026, 12, 31}, {2026, 11, 9}};
    auto check = [](const std::string& text) {
        const auto reading = ReadChequeDate(text);
        if (reading) {
            // As written, or with the reported 零 in front of the month or day.
            std::string written = *ChequeDateOf(reading.date);
            if (reading.extraZeros & quenlith::kExtraZeroDay)
                written.insert(written.find("月") + 3, "零");
            if (reading.extraZeros & quenlith::kExtraZeroMonth)
                written.insert(written.find("年") + 3, "零");
            EXPECT_EQ(written, text);
        } else {
            EXPECT_GE(reading.position, 1u) << text;
            EXPECT_LE(reading.position, text.size() / 3 + 1) << text;
        }
    };
    for (const CalendarDate date : dates) {
        const std::string text = *ChequeDateOf(date);
        for (std::size_t at = 0; at <= text.size(); at += 3) {
            if (at < text.size())
                check(text.substr(0, at) + text.substr(at + 3));
            for (std::string_view glyph : alphabet) {
                check(text.substr(0, at) + std::string(glyph) + text.substr(at));
                if (at < text.size())
                    check(text.substr(0, at) + std::string(glyph) + text.substr(at + 3));
            }
        }
    }
}

TEST(IsoDate, ParsesOnlyRealDaysInTheOneForm) {
    const struct {
        std::string_view text;
        std::optional<CalendarDate> date;
    } cases[] = {
        {"2026-01-15", CalendarDate{2026, 1, 15}},
        {"0001-01-01", CalendarDate{1, 1, 1}},
        {"9999-12-31", CalendarDate{9999, 12, 31}},
        {"2024-02-29", CalendarDate{2024, 2, 29}},
        {"2000-02-29", CalendarDate{2000, 2, 29}},
        {"2026-02-29", std::nullopt},
        {"1900-02-29", std::nullopt},
        {"2026-04-31", std::nullopt},
        {"2026-13-01", std::nullopt},
        {"2026-00-10", std::nullopt},
        {"2026-01-00", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"20260115", std::nullopt},
        {"2026-1-5", std::nullopt},
        {"2026-01-5", std::nullopt},
        {"2026/01/15", std::nullopt},
        {"2026-01/15", std::nullopt},
        {"2026.01-15", std::nullopt},
        {"2026-01115", std::nullopt},
        {"2026-01-1a", std::nullopt},
        {"+026-01-15", std::nullopt},
        {" 2026-01-15", std::nullopt},
        {"2026-01-15 ", std::nullopt},
        {"2026-01-15\n", std::nullopt},
        {"", std::nullopt},
        {"          ", std::nullopt},
        {"12026-01-15", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseIsoDate(c.text), c.date);
    }
}

} // namespace

namespace {

// Spreadsheet serial numbers: days from the null date, the time of day
// belonging to the day it starts from.
TEST(SheetSerial, CountsDaysFromTheNullDate) {
    using quenlith::DateOfSerial;
    using quenlith::kSheetNullDate;
    using quenlith::SerialOfDate;
    const struct {
        double serial;
        CalendarDate date;
    } cases[] = {
        {0, {1899, 12, 30}},        {1, {1899, 12, 31}},    {2, {1900, 1, 1}},
        {60, {1900, 2, 28}},        {61, {1900, 3, 1}},     {46037, {2026, 1, 15}},
        {46037.999, {2026, 1, 15}}, {-0.5, {1899, 12, 29}}, {-693593, {1, 1, 1}},
        {2958465, {9999, 12, 31}},  {36585, {2000, 2, 29}}, {73109, {2100, 2, 28}},
        {73110, {2100, 3, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateOfSerial(c.serial, kSheetNullDate), c.date) << c.serial;
        EXPECT_EQ(SerialOfDate(c.date, kSheetNullDate),
                  static_cast<std::int64_t>(std::floor(c.serial)))
            << c.serial;
    }
    // Another null date, as a document may set: 1904-01-01.
    EXPECT_EQ(DateOfSerial(0, {1904, 1, 1}), (CalendarDate{1904, 1, 1}));
    EXPECT_EQ(DateOfSerial(366, {1904, 1, 1}), (CalendarDate{1905, 1, 1}));
    for (double outside :
         {-693594.0, 2958466.0, -1e300, 1e300, std::nan(""), static_cast<double>(INFINITY)})
        EXPECT_EQ(DateOfSerial(outside, kSheetNullDate), std::nullopt) << outside;
    EXPECT_EQ(DateOfSerial(0, {1900, 2, 29}), std::nullopt);
    EXPECT_EQ(SerialOfDate({2026, 2, 29}, kSheetNullDate), std::nullopt);
}

TEST(SheetSerial, EveryDayComesBackAndFollowsTheDayBefore) {
    std::optional<CalendarDate> previous;
    for (std::int64_t serial = -693593; serial <= 2958465; ++serial) {
        const auto date =
            quenlith::DateOfSerial(static_cast<double>(serial), quenlith::kSheetNullDate);
        ASSERT_TRUE(date && IsRealDate(*date)) << serial;
        ASSERT_EQ(quenlith::SerialOfDate(*date, quenlith::kSheetNullDate), serial);
        if (previous) {
            const bool nextDay = date->year == previous->year && date->month == previous->month &&
                                 date->day == previous->day + 1;
            const bool nextMonth =
                date->day == 1 &&
                ((date->year == previous->year && date->month == previous->month + 1) ||
                 (date->year == previous->year + 1 && date->month == 1 && previous->month == 12));
            ASSERT_TRUE(nextDay || nextMonth) << serial;
        }
        previous = date;
    }
}

TEST(SheetSerial, ReportsTheReasonWithItsCharacter) {
    EXPECT_EQ(quenlith::DateErrorReport(ReadChequeDate("贰零贰陆年零贰月叁拾日")),
              std::string("系统提示：第9个字：") +
                  std::string(DateErrorMessage(DateError::NoSuchDay)));
    EXPECT_EQ(quenlith::DateErrorReport(ReadChequeDate("")),
              std::string("系统提示：") + std::string(DateErrorMessage(DateError::Empty)));
}

} // namespace
