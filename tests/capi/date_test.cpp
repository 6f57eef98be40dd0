// The C interface's cheque dates as a C caller sees them.
#include <quenlith/quenlith.h>

#include <quenlith/conversion/cheque_date.h>
#include <quenlith/messages.h>

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

struct Answer {
    int status;
    std::string text;
    std::size_t written;
};

Answer date(int year, int month, int day) {
    char out[QUENLITH_CAPITALS_CAPACITY];
    std::size_t written = 12345;
    const int status = quenlith_date(year, month, day, out, sizeof out, &written);
    return {status, std::string(out, written <= sizeof out ? written : 0), written};
}

Answer readDate(std::string_view text, quenlith_date_reading* reading) {
    char out[QUENLITH_CAPITALS_CAPACITY];
    std::size_t written = 12345;
    const int status =
        quenlith_read_date(text.data(), text.size(), reading, out, sizeof out, &written);
    return {status, std::string(out, written <= sizeof out ? written : 0), written};
}

TEST(CInterfaceDates, WritesRealDaysAndRefusesTheRest) {
    const struct {
        int year, month, day;
        int status;
        std::string_view text;
    } cases[] = {
        {2026, 1, 15, QUENLITH_OK, "贰零贰陆年零壹月壹拾伍日"},
        {2026, 10, 20, QUENLITH_OK, "贰零贰陆年零壹拾月零贰拾日"},
        {2026, 12, 31, QUENLITH_OK, "贰零贰陆年壹拾贰月叁拾壹日"},
        {2024, 2, 29, QUENLITH_OK, "贰零贰肆年零贰月贰拾玖日"},
        {987, 6, 5, QUENLITH_OK, "零玖捌柒年陆月零伍日"},
        {2026, 2, 29, QUENLITH_NO_SUCH_DATE, quenlith::texts::kNoSuchDate},
        {2026, 13, 1, QUENLITH_NO_SUCH_DATE, quenlith::texts::kNoSuchDate},
        {2026, 0, 1, QUENLITH_NO_SUCH_DATE, quenlith::texts::kNoSuchDate},
        {2026, 1, 0, QUENLITH_NO_SUCH_DATE, quenlith::texts::kNoSuchDate},
        {2026, -1, 1, QUENLITH_NO_SUCH_DATE, quenlith::texts::kNoSuchDate},
        {2026, 1, INT_MIN, QUENLITH_NO_SUCH_DATE, quenlith::texts::kNoSuchDate},
        {0, 1, 1, QUENLITH_NO_SUCH_DATE, quenlith::texts::kNoSuchDate},
        {10000, 1, 1, QUENLITH_NO_SUCH_DATE, quenlith::texts::kNoSuchDate},
        {INT_MIN, 1, 1, QUENLITH_NO_SUCH_DATE, quenlith::texts::kNoSuchDate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << '-' << c.month << '-' << c.day);
        const Answer answer = date(c.year, c.month, c.day);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.text, c.text);
        EXPECT_EQ(answer.written, c.text.size());
    }
    EXPECT_STREQ(quenlith_status_message(QUENLITH_NO_SUCH_DATE), quenlith::texts::kNoSuchDate);
}

TEST(CInterfaceDates, ReadsBackWithTheReasonAndPosition) {
    const struct {
        std::string_view text;
        int status;
        std::string_view answer;
        int error;
        std::uint64_t position;
        int year, month, day;
    } cases[] = {
        {"贰零贰陆年零壹月壹拾伍日", QUENLITH_OK, "2026-01-15", QUENLITH_DATE_OK, 0, 2026, 1, 15},
        {"貳零貳陸年壹拾貳月零貳拾日", QUENLITH_OK, "2026-12-20", QUENLITH_DATE_OK, 0, 2026, 12,
         20},
        {"零零零壹年零壹月零壹日", QUENLITH_OK, "0001-01-01", QUENLITH_DATE_OK, 0, 1, 1, 1},
        {"贰零贰陆年壹月壹拾伍日", QUENLITH_NOT_CAPITAL_DATE, "缺少“零”",
         QUENLITH_DATE_MISSING_ZERO, 6, 0, 0, 0},
        {"贰零贰陆年零壹月拾伍日", QUENLITH_NOT_CAPITAL_DATE, "“拾”前缺少“壹”",
         QUENLITH_DATE_MISSING_ONE, 9, 0, 0, 0},
        {"贰零贰陆年零贰月叁拾日", QUENLITH_NOT_CAPITAL_DATE, "这个月没有这一天",
         QUENLITH_DATE_NO_SUCH_DAY, 9, 0, 0, 0},
        {"2026-01-15", QUENLITH_NOT_CAPITAL_DATE, "日期只能由大写数字、“拾”和“年”“月”“日”写成",
         QUENLITH_DATE_NOT_DATE_CHAR, 1, 0, 0, 0},
        {"", QUENLITH_NOT_CAPITAL_DATE, "空行，没有大写日期", QUENLITH_DATE_EMPTY, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        quenlith_date_reading reading;
        reading.year = 77;
        const Answer answer = readDate(c.text, &reading);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.text, c.answer);
        EXPECT_EQ(reading.error, c.error);
        EXPECT_EQ(reading.position, c.position);
        EXPECT_EQ(reading.year, c.year);
        EXPECT_EQ(reading.month, c.month);
        EXPECT_EQ(reading.day, c.day);
        // The reading is optional.
        EXPECT_EQ(readDate(c.text, nullptr).text, c.answer);
    }
    EXPECT_STREQ(quenlith_status_message(QUENLITH_NOT_CAPITAL_DATE),
                 quenlith::texts::kNotCapitalDate);
}

// A 零 in front where the rule writes none is read and reported in the
// reading; the reading of a date written by the rule reports none.
TEST(CInterfaceDates, ReportsAnExtraZeroInFront) {
    const struct {
        std::string_view text;
        std::string_view answer;
        std::uint32_t extraZeros;
    } cases[] = {
        {"贰零贰陆年零叁月零伍日", "2026-03-05", QUENLITH_DATE_EXTRA_ZERO_MONTH},
        {"贰零贰陆年零壹拾壹月零伍日", "2026-11-05", QUENLITH_DATE_EXTRA_ZERO_MONTH},
        {"贰零贰陆年叁月零壹拾伍日", "2026-03-15", QUENLITH_DATE_EXTRA_ZERO_DAY},
        {"贰零贰陆年零叁月零壹拾伍日", "2026-03-15",
         QUENLITH_DATE_EXTRA_ZERO_MONTH | QUENLITH_DATE_EXTRA_ZERO_DAY},
        {"贰零贰陆年零壹月壹拾伍日", "2026-01-15", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        quenlith_date_reading reading;
        reading.extra_zeros = 77;
        reading.reserved = 77;
        const Answer answer = readDate(c.text, &reading);
        EXPECT_EQ(answer.status, QUENLITH_OK);
        EXPECT_EQ(answer.text, c.answer);
        EXPECT_EQ(reading.extra_zeros, c.extraZeros);
        EXPECT_EQ(reading.reserved, 0);
    }
    quenlith_date_reading reading;
    reading.extra_zeros = 77;
    EXPECT_EQ(readDate("贰零贰陆年壹拾月零伍日", &reading).status, QUENLITH_NOT_CAPITAL_DATE);
    EXPECT_EQ(reading.error, QUENLITH_DATE_MISSING_ZERO);
    EXPECT_EQ(reading.extra_zeros, 0u);
}

// Every reason, however long, fits the room the header promises.
TEST(CInterfaceDates, EveryReasonFitsTheCapacity) {
    for (int error = QUENLITH_DATE_EMPTY; error <= QUENLITH_DATE_NO_SUCH_DAY; ++error) {
        const std::string_view message =
            quenlith::DateErrorMessage(static_cast<quenlith::DateError>(error));
        EXPECT_FALSE(message.empty()) << error;
        EXPECT_LE(message.size(), std::size_t{QUENLITH_CAPITALS_CAPACITY}) << error;
    }
    EXPECT_LE(std::string_view(quenlith::texts::kNoSuchDate).size(),
              std::size_t{QUENLITH_CAPITALS_CAPACITY});
}

TEST(CInterfaceDates, UsesOnlyTheCallersRoomAndSaysHowMuchItNeeds) {
    constexpr std::string_view kText = "贰零贰陆年零壹月壹拾伍日";
    std::array<char, 40> out;
    out.fill('#');
    std::size_t written = 0;
    EXPECT_EQ(quenlith_date(2026, 1, 15, out.data(), kText.size() - 1, &written), QUENLITH_NO_ROOM);
    EXPECT_EQ(written, kText.size());
    EXPECT_EQ(std::string_view(out.data(), out.size()), std::string(out.size(), '#'));
    EXPECT_EQ(quenlith_date(2026, 1, 15, nullptr, 0, &written), QUENLITH_NO_ROOM);
    EXPECT_EQ(written, kText.size());
    EXPECT_EQ(quenlith_date(2026, 1, 15, out.data(), kText.size(), nullptr), QUENLITH_OK);
    EXPECT_EQ(std::string_view(out.data(), kText.size()), kText);
    EXPECT_EQ(out[kText.size()], '#');

    EXPECT_EQ(quenlith_read_date(kText.data(), kText.size(), nullptr, out.data(), 9, &written),
              QUENLITH_NO_ROOM);
    EXPECT_EQ(written, 10u);
    EXPECT_EQ(quenlith_read_date(nullptr, 3, nullptr, out.data(), out.size(), &written),
              QUENLITH_BAD_ARGUMENT);
    quenlith_date_reading reading;
    EXPECT_EQ(quenlith_read_date(nullptr, 0, &reading, out.data(), out.size(), &written),
              QUENLITH_NOT_CAPITAL_DATE);
    EXPECT_EQ(reading.error, QUENLITH_DATE_EMPTY);
}

// Every day of a leap year there and back through the C functions.
TEST(CInterfaceDates, EveryDayOfALeapYearThereAndBack) {
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= kDays[month - 1]; ++day) {
            const Answer written = date(2024, month, day);
            ASSERT_EQ(written.status, QUENLITH_OK) << month << '-' << day;
            quenlith_date_reading reading;
            const Answer read = readDate(written.text, &reading);
            std::array<char, 32> iso{};
            std::snprintf(iso.data(), iso.size(), "2024-%02d-%02d", month, day);
            EXPECT_EQ(read.status, QUENLITH_OK) << written.text;
            EXPECT_EQ(read.text, iso.data());
            EXPECT_EQ(reading.month, month);
            EXPECT_EQ(reading.day, day);
        }
    }
}

} // namespace
