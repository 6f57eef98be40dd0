// The date of issue on a cheque, written in capitals so that it cannot be
// altered: 2026-01-15 -> 贰零贰陆年零壹月壹拾伍日.
//
// The year is written digit by digit, always four of them (0987 is
// 零玖捌柒年), so that no digit can be put in front of a short year and so
// that every date has one text, as it has one ISO form. A 零 stands before
// the months 1, 2 and 10 and before the days 1 to 10, 20 and 30; the months
// 11 and 12 and the days 11 to 19 are written with 壹 before 拾:
//   2026-10-20 -> 贰零贰陆年零壹拾月零贰拾日
//   2026-03-10 -> 贰零贰陆年叁月零壹拾日
//   2026-12-31 -> 贰零贰陆年壹拾贰月叁拾壹日
// Dates are those of the proleptic Gregorian calendar, years 1 to 9999.
// Like the amounts: no exception (but for std::string's), no state, safe on
// any thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quenlith {

struct CalendarDate {
    int year = 0;
    unsigned month = 0; // 1 to 12
    unsigned day = 0;   // 1 to 31

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Whether `date` is a day of the proleptic Gregorian calendar between
// 0001-01-01 and 9999-12-31.
bool IsRealDate(CalendarDate date) noexcept;

// Room for the longest text, three bytes a character: four digits and 年,
// up to three characters and 月 (壹拾贰月, 零壹拾月), and up to three and 日.
inline constexpr std::size_t kMaxChequeDateBytes = 3 * (4 + 1 + 3 + 1 + 3 + 1);
using ChequeDateBuffer = std::array<char, kMaxChequeDateBytes>;

// The capitals of `date`, written into `buffer` (the view points into it),
// or std::nullopt when the date is no real day.
std::optional<std::string_view> ChequeDateOf(CalendarDate date, ChequeDateBuffer& buffer) noexcept;
std::optional<std::string> ChequeDateOf(CalendarDate date);

enum class DateError : std::uint8_t {
    None,
    Empty,            // nothing to read
    NotDateCharacter, // not a capital digit, 拾, 年, 月 or 日: 一, 〇, 2, 佰, a blank, bad UTF-8
    YearDigits, // a year not written as four digits, one by one (贰零贰年, 贰仟零贰拾陆年)
    MissingNumber,    // 月 or 日 with no number before it
    MissingZero,      // a 零 the rule requires is not there (壹月, 壹拾日, 贰拾日)
    ExtraZero,        // a 零 the rule does not allow (零叁月, 零壹拾伍日, 贰拾零日)
    MissingOne,       // 拾 without the 壹 before it (拾伍日, 拾贰月)
    MissingTen,       // a digit after a digit, without 拾 between them (壹伍日)
    MissingYearMark,  // 年 is not where the year ends
    MissingMonthMark, // 月 is not where the month ends
    MissingDayMark,   // 日 is not where the day ends
    TrailingText,     // more text after 日
    NoSuchYear,       // 零零零零年
    NoSuchMonth,      // 零月, 壹拾叁月
    NoSuchDay,        // 叁拾贰日, or a day the month does not have (零贰月叁拾日)
};

// A 零 the bill practice accepts where the rule writes none: before a
// month of three to nine, eleven or twelve (零叁月, 零壹拾壹月) or a day
// of eleven to nineteen or a tens and units (零壹拾伍日, 零贰拾叁日). It
// keeps a stroke from being put in front as well as the 零 the rule
// requires does, so a date with it is as safe, only not as the rule
// writes it. Bits of DateReading::extraZeros.
enum DateExtraZero : std::uint8_t {
    kExtraZeroMonth = 1,
    kExtraZeroDay = 2,
};

struct DateReading {
    CalendarDate date; // the date read; meaningless on an error
    // The character (from 1, in characters, not bytes) where the text goes
    // wrong: the first character of the month or day that does not exist;
    // one past the last character when something is missing at the end.
    // 0 when the text was read.
    std::size_t position = 0;
    DateError error = DateError::None;
    // DateExtraZero bits: where the text has a 零 the rule does not write.
    std::uint8_t extraZeros = 0;

    constexpr explicit operator bool() const { return error == DateError::None; }
};

// Reads a capital date: what ChequeDateOf writes, and that with a 零 in
// front of a month or day that the rule writes without one (reported in
// extraZeros). Every 零 or 壹 the rule requires must be there: 壹拾月,
// 拾伍日 and 壹月 are refused. The traditional forms the amount reader
// takes (貳, 陸) are read as theirs. No blanks: callers trim what they read
// from files.
// Examples: ReadChequeDate("贰零贰陆年零贰月叁拾日") gives NoSuchDay at 9;
// ReadChequeDate("贰零贰陆年零叁月零壹拾伍日") 2026-03-15 with both bits.
DateReading ReadChequeDate(std::string_view text) noexcept;

// The words that report the extra 零 of a reading, as the tool shows them
// after the date: "月前加零", "日前加零", both with a blank between, or "".
std::string_view DateExtraZeroText(std::uint8_t extraZeros) noexcept;
inline constexpr std::size_t kMaxDateExtraZeroBytes = 3 * 8 + 1;

// The reason in Chinese, as the amount reader's: "缺少“零”".
std::string_view DateErrorMessage(DateError error) noexcept;

// The reason as the programs show a refused text (texts::RefusalTo), with
// the character it concerns: "系统提示：第9个字：这个月没有这一天"; an empty
// text has none to point at: "系统提示：空行，没有大写日期".
std::string DateErrorReport(const DateReading& reading);

// The longest line DateErrorReport gives, in bytes.
inline constexpr std::size_t kMaxDateReportBytes = 192;

// The same line into `out`, with no allocation, as texts::RefusalTo writes
// it (cut short where `out` ends, a NUL after it); returns its length.
std::size_t DateErrorReportTo(const DateReading& reading, std::span<char> out) noexcept;

// Spreadsheets hold a date as the count of days since a null date, by
// default 1899-12-30 (so 1 is 1899-12-31 and 46037 is 2026-01-15); a
// document may name another.
inline constexpr CalendarDate kSheetNullDate{1899, 12, 30};

// The day `serial` days after `nullDate`; a fraction of a day (the time of
// day) belongs to the day it starts from, so -0.5 is the day before the null
// date. std::nullopt when the result or the null date is no real day (see
// IsRealDate), and for NaN and infinities.
// Example: DateOfSerial(46037.75, kSheetNullDate) == CalendarDate{2026, 1, 15}.
std::optional<CalendarDate> DateOfSerial(double serial, CalendarDate nullDate) noexcept;

// The count of days from `nullDate` to `date`; std::nullopt when either is no real day.
// Example: SerialOfDate({2026, 1, 15}, kSheetNullDate) == 46037.
std::optional<std::int64_t> SerialOfDate(CalendarDate date, CalendarDate nullDate) noexcept;

// The ISO form, YYYY-MM-DD exactly: ten characters, no blanks, no other
// form (20260115, 2026-1-5), and a real day (not 2026-02-29).
inline constexpr std::size_t kIsoDateBytes = 10;
std::optional<CalendarDate> ParseIsoDate(std::string_view text) noexcept;

// Why a date in figures was refused.
enum class FigureDateError : std::uint8_t {
    None,
    NotADate,  // no form below, or no real day (2026/2/30)
    Ambiguous, // the year last: 1/15/2026 and 15/01/2026 could be either order
};

struct FigureDateReading {
    CalendarDate date;
    FigureDateError error = FigureDateError::None;

    constexpr explicit operator bool() const { return error == FigureDateError::None; }
};

// Reads a date in figures in the forms Chinese spreadsheets export: the
// ISO form (2026-01-15, as ParseIsoDate), 2026/1/15, 2026/01/15,
// 2026.1.15 and 2026年1月15日, the year in four digits, the month and the
// day in one or two, the same mark twice. A date written with the year
// last (1/15/2026, 15/01/2026) is refused as Ambiguous, since the day and
// the month can stand in either order. No blanks.
// Example: ReadDateInFigures("2026年1月15日").date == CalendarDate{2026, 1, 15}.
FigureDateReading ReadDateInFigures(std::string_view text) noexcept;

// The message for `error`, as the programs show it (texts::kNotADate,
// texts::kAmbiguousDate); "" for None.
std::string_view FigureDateErrorMessage(FigureDateError error) noexcept;

// Writes the ISO form of `date` ("2026-01-15") into `out`, which has room
// for kIsoDateBytes, and returns kIsoDateBytes; writes nothing and returns
// 0 when the date is no real day.
std::size_t FormatIsoDate(CalendarDate date, char* out) noexcept;

} // namespace quenlith
