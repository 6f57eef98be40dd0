#include <quenlith/conversion/cheque_date.h>

#include "capital_rules.h"

#include <quenlith/messages.h>

#include <algorithm>
#include <cmath>

#include <cstring>

namespace quenlith {

namespace {

constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

constexpr bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr unsigned daysIn(int year, unsigned month) {
    constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// The marks after the year, the month and the day; tokens of their own
// beside the capital digits, which the amount's rules own.
enum DateToken : std::uint8_t {
    kNian = rules::kGlyphCount + 1,
    kYue,
    kRi,
    kEnd, // past the last character
};

constexpr std::array<std::string_view, 3> kMarks = {"年", "月", "日"};

constexpr bool isDigit(std::uint8_t t) {
    return t <= 9;
}

// The tokens of a month (day = false) or day as a cheque writes them, into
// `out` (room for three); returns how many. The 零 and 壹 that the rule
// adds are what keeps a digit from being put in front: 壹月 could become
// 壹拾壹月, 拾伍日 贰拾伍日, 贰拾日 贰拾伍日 by a stroke after it, so
// those stand behind a 零, and the teens behind a 壹.
std::size_t writeField(unsigned value, bool day, std::uint8_t* out) {
    std::size_t n = 0;
    const bool zero = day ? value <= 10 || value % 10 == 0 : value <= 2 || value == 10;
    if (zero)
        out[n++] = 0;
    if (value >= 10) {
        out[n++] = static_cast<std::uint8_t>(value / 10);
        out[n++] = rules::kShi;
    }
    if (value % 10 != 0)
        out[n++] = static_cast<std::uint8_t>(value % 10);
    return n;
}

// Reads one token a step, counting characters from 1.
class Cursor {
public:
    explicit Cursor(std::string_view text) : m_rest(text) { decode(); }

    std::uint8_t token() const { return m_token; }
    std::size_t position() const { return m_position; }

    void next() {
        m_rest.remove_prefix(m_bytes);
        ++m_position;
        decode();
    }

private:
    void decode() {
        if (m_rest.empty()) {
            m_token = kEnd;
            m_bytes = 0;
            return;
        }
        const rules::Decoded decoded = rules::DecodeOne(m_rest);
        m_token = decoded.token;
        m_bytes = decoded.bytes;
        if (m_token == rules::kGlyphCount) {
            for (std::size_t m = 0; m < kMarks.size(); ++m) {
                if (m_rest.starts_with(kMarks[m])) {
                    m_token = static_cast<std::uint8_t>(kNian + m);
                    m_bytes = static_cast<std::uint8_t>(kMarks[m].size());
                }
            }
        }
    }

    std::string_view m_rest;
    std::size_t m_position = 1;
    std::uint8_t m_token = kEnd;
    std::uint8_t m_bytes = 0;
};

struct Failure {
    DateError error;
    std::size_t position;
};

// What is wrong with the character at which a number or its mark was
// expected: one that has no place in a date, or else the `missing` part.
DateError unexpected(std::uint8_t token, DateError missing) {
    const bool foreign = token > rules::kShi && token <= rules::kGlyphCount;
    return foreign ? DateError::NotDateCharacter : missing;
}

// Reads the month (into date.month) or, once the month is known, the day
// (into date.day) up to and including its mark. The number is first read
// in any of the shapes a writer might mean (with or without the 零 in
// front, 拾 with or without 壹); a month or day that does not exist is
// refused as that, however it is written; and then the text is held to the
// one form the rule writes, so that the reason names what is missing or
// extra.
std::optional<Failure> readField(Cursor& at, bool day, CalendarDate& date, bool& extraZero) {
    unsigned& value = day ? date.day : date.month;
    const DateError missingMark = day ? DateError::MissingDayMark : DateError::MissingMonthMark;
    const DateError noSuch = day ? DateError::NoSuchDay : DateError::NoSuchMonth;
    const std::size_t start = at.position();

    std::array<std::uint8_t, 4> found{};
    std::size_t count = 0;
    auto take = [&] {
        found[count++] = at.token();
        at.next();
    };
    if (at.token() > rules::kShi) {
        const DateError error = unexpected(at.token(), DateError::MissingNumber);
        return Failure{error, at.position()};
    }
    if (at.token() == 0) {
        // The 零 in front, or else the whole number, which no month or day
        // has.
        take();
        if (at.token() == 0)
            return Failure{DateError::ExtraZero, at.position()};
        if (at.token() > rules::kShi) {
            const DateError error = unexpected(at.token(), noSuch);
            return Failure{error, error == noSuch ? start : at.position()};
        }
    }
    unsigned tens = 0;
    unsigned units = 0;
    if (at.token() == rules::kShi) {
        tens = 1;
        take();
    } else {
        units = at.token();
        take();
        if (at.token() == rules::kShi) {
            tens = units;
            units = 0;
            take();
        } else if (isDigit(at.token())) {
            return Failure{DateError::MissingTen, at.position()};
        }
    }
    if (tens != 0 && isDigit(at.token())) {
        if (at.token() == 0)
            return Failure{DateError::ExtraZero, at.position()};
        units = at.token();
        take();
    }

    value = tens * 10 + units;
    const unsigned last = day ? daysIn(date.year, date.month) : 12;
    if (value == 0 || value > last)
        return Failure{noSuch, start};
    std::array<std::uint8_t, 4> written{};
    std::size_t length = writeField(value, day, written.data());
    // A 零 in front where the rule writes none is taken, and reported; the
    // rest is then held to the written form, so that 零拾伍日 lacks its 壹.
    extraZero = found[0] == 0 && written[0] != 0;
    if (extraZero) {
        std::copy_backward(written.begin(), written.begin() + length, written.begin() + length + 1);
        written[0] = 0;
        ++length;
    }
    for (std::size_t i = 0; i < length || i < count; ++i) {
        const std::uint8_t want = i < length ? written[i] : std::uint8_t{kEnd};
        const std::uint8_t have = i < count ? found[i] : std::uint8_t{kEnd};
        if (want == have)
            continue;
        // The shapes read above differ from the written form only in the
        // 零 in front and in 拾 where 壹拾 is written.
        const DateError error = want == 0   ? DateError::MissingZero
                                : have == 0 ? DateError::ExtraZero
                                            : DateError::MissingOne;
        return Failure{error, start + i};
    }
    if (at.token() != (day ? kRi : kYue))
        return Failure{unexpected(at.token(), missingMark), at.position()};
    at.next();
    return std::nullopt;
}

DateReading failed(Failure failure) {
    DateReading reading;
    reading.error = failure.error;
    reading.position = failure.position;
    return reading;
}

} // namespace

bool IsRealDate(CalendarDate date) noexcept {
    return date.year >= kMinYear && date.year <= kMaxYear && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= daysIn(date.year, date.month);
}

std::optional<std::string_view> ChequeDateOf(CalendarDate date, ChequeDateBuffer& buffer) noexcept {
    if (!IsRealDate(date))
        return std::nullopt;
    char* out = buffer.data();
    auto put = [&](std::string_view glyph) {
        std::memcpy(out, glyph.data(), glyph.size());
        out += glyph.size();
    };
    auto putTokens = [&](const std::uint8_t* tokens, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            put(rules::kGlyphs[tokens[i]]);
    };
    const std::array<std::uint8_t, 4> year = {
        static_cast<std::uint8_t>(date.year / 1000),
        static_cast<std::uint8_t>(date.year / 100 % 10),
        static_cast<std::uint8_t>(date.year / 10 % 10),
        static_cast<std::uint8_t>(date.year % 10),
    };
    putTokens(year.data(), year.size());
    put(kMarks[0]);
    std::array<std::uint8_t, 3> field{};
    putTokens(field.data(), writeField(date.month, false, field.data()));
    put(kMarks[1]);
    putTokens(field.data(), writeField(date.day, true, field.data()));
    put(kMarks[2]);
    return std::string_view(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
}

std::optional<std::string> ChequeDateOf(CalendarDate date) {
    ChequeDateBuffer buffer;
    const auto text = ChequeDateOf(date, buffer);
    if (!text)
        return std::nullopt;
    return std::string(*text);
}

DateReading ReadChequeDate(std::string_view text) noexcept {
    if (text.empty())
        return failed({DateError::Empty, 1});
    Cursor at(text);

    int year = 0;
    for (int digits = 0; digits < 4; ++digits) {
        const std::uint8_t t = at.token();
        if (!isDigit(t)) {
            const bool unit = t >= rules::kShi && t <= rules::kYi;
            const DateError error = unit || t == kEnd || t >= kNian ? DateError::YearDigits
                                                                    : DateError::NotDateCharacter;
            return failed({error, at.position()});
        }
        year = year * 10 + t;
        at.next();
    }
    if (at.token() != kNian) {
        const DateError error = isDigit(at.token())
                                    ? DateError::YearDigits
                                    : unexpected(at.token(), DateError::MissingYearMark);
        return failed({error, at.position()});
    }
    if (year < kMinYear)
        return failed({DateError::NoSuchYear, 1});
    at.next();

    DateReading reading;
    reading.date.year = year;
    bool monthZero = false;
    bool dayZero = false;
    if (auto failure = readField(at, false, reading.date, monthZero))
        return failed(*failure);
    if (auto failure = readField(at, true, reading.date, dayZero))
        return failed(*failure);
    reading.extraZeros = static_cast<std::uint8_t>((monthZero ? kExtraZeroMonth : 0) |
                                                   (dayZero ? kExtraZeroDay : 0));
    if (at.token() != kEnd)
        return failed({DateError::TrailingText, at.position()});
    return reading;
}

namespace {

// Days from 0001-01-01 (day 0) in the proleptic Gregorian calendar.
std::int64_t dayNumber(CalendarDate date) {
    const std::int64_t y = date.year - 1;
    std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
    for (unsigned m = 1; m < date.month; ++m)
        days += daysIn(date.year, m);
    return days + date.day - 1;
}

// The day `days` after 0001-01-01; `days` lies within years 1 to 9999.
CalendarDate dateOfNumber(std::int64_t days) {
    // Cycles of 400, 100 and 4 years, then single years; the last year of
    // each cycle is the one a day more long, hence the caps at 3.
    const std::int64_t cycles400 = days / 146097;
    days %= 146097;
    const std::int64_t cycles100 = std::min<std::int64_t>(days / 36524, 3);
    days -= cycles100 * 36524;
    const std::int64_t cycles4 = days / 1461;
    days %= 1461;
    const std::int64_t years = std::min<std::int64_t>(days / 365, 3);
    days -= years * 365;
    CalendarDate date{static_cast<int>(1 + cycles400 * 400 + cycles100 * 100 + cycles4 * 4 + years),
                      1, 1};
    while (days >= daysIn(date.year, date.month)) {
        days -= daysIn(date.year, date.month);
        ++date.month;
    }
    date.day = static_cast<unsigned>(days) + 1;
    return date;
}

} // namespace

std::size_t DateErrorReportTo(const DateReading& reading, std::span<char> out) noexcept {
    return texts::RefusalTo(reading.error == DateError::Empty ? 0 : reading.position,
                            DateErrorMessage(reading.error), out.data(), out.size());
}

std::string DateErrorReport(const DateReading& reading) {
    std::array<char, kMaxDateReportBytes> out;
    return {out.data(), DateErrorReportTo(reading, out)};
}

std::optional<CalendarDate> DateOfSerial(double serial, CalendarDate nullDate) noexcept {
    if (!IsRealDate(nullDate) || !std::isfinite(serial))
        return std::nullopt;
    const std::int64_t last = dayNumber({kMaxYear, 12, 31});
    const double day = std::floor(serial) + static_cast<double>(dayNumber(nullDate));
    if (!(day >= 0 && day <= static_cast<double>(last)))
        return std::nullopt;
    return dateOfNumber(static_cast<std::int64_t>(day));
}

std::optional<std::int64_t> SerialOfDate(CalendarDate date, CalendarDate nullDate) noexcept {
    if (!IsRealDate(date) || !IsRealDate(nullDate))
        return std::nullopt;
    return dayNumber(date) - dayNumber(nullDate);
}

std::string_view DateErrorMessage(DateError error) noexcept {
    switch (error) {
    case DateError::None:
        return "";
    case DateError::Empty:
        return texts::kDateEmpty;
    case DateError::NotDateCharacter:
        return texts::kDateNotDateCharacter;
    case DateError::YearDigits:
        return texts::kDateYearDigits;
    case DateError::MissingNumber:
        return texts::kDateMissingNumber;
    case DateError::MissingZero:
        return texts::kDateMissingZero;
    case DateError::ExtraZero:
        return texts::kDateExtraZero;
    case DateError::MissingOne:
        return texts::kDateMissingOne;
    case DateError::MissingTen:
        return texts::kDateMissingTen;
    case DateError::MissingYearMark:
        return texts::kDateMissingYearMark;
    case DateError::MissingMonthMark:
        return texts::kDateMissingMonthMark;
    case DateError::MissingDayMark:
        return texts::kDateMissingDayMark;
    case DateError::TrailingText:
        return texts::kDateTrailingText;
    case DateError::NoSuchYear:
        return texts::kDateNoSuchYear;
    case DateError::NoSuchMonth:
        return texts::kDateNoSuchMonth;
    case DateError::NoSuchDay:
        return texts::kDateNoSuchDay;
    }
    return "";
}

std::string_view DateExtraZeroText(std::uint8_t extraZeros) noexcept {
    switch (extraZeros & (kExtraZeroMonth | kExtraZeroDay)) {
    case kExtraZeroMonth:
        return texts::kExtraZeroMonth;
    case kExtraZeroDay:
        return texts::kExtraZeroDay;
    case kExtraZeroMonth | kExtraZeroDay:
        return texts::kExtraZeroBoth;
    default:
        return "";
    }
}

namespace {

// Reads one to `most` ASCII digits at `text[at]`; moves `at` past them.
std::optional<unsigned> figures(std::string_view text, std::size_t& at, std::size_t most) {
    unsigned value = 0;
    std::size_t n = 0;
    for (; at < text.size() && n < most && text[at] >= '0' && text[at] <= '9'; ++at, ++n)
        value = value * 10 + static_cast<unsigned>(text[at] - '0');
    if (n == 0 || (at < text.size() && text[at] >= '0' && text[at] <= '9'))
        return std::nullopt;
    return value;
}

bool skip(std::string_view text, std::size_t& at, std::string_view mark) {
    if (text.substr(at).starts_with(mark)) {
        at += mark.size();
        return true;
    }
    return false;
}

} // namespace

FigureDateReading ReadDateInFigures(std::string_view text) noexcept {
    if (const auto iso = ParseIsoDate(text))
        return {*iso, FigureDateError::None};
    const FigureDateReading refused{{}, FigureDateError::NotADate};
    std::size_t at = 0;
    const auto first = figures(text, at, 4);
    if (!first)
        return refused;
    if (at != 4) {
        // The year last: d/m/yyyy or m/d/yyyy, either way a guess.
        for (const std::string_view mark : {"/", ".", "-"}) {
            std::size_t rest = at;
            if (skip(text, rest, mark) && figures(text, rest, 2) && skip(text, rest, mark)) {
                const std::size_t yearAt = rest;
                if (figures(text, rest, 4) && rest == text.size() && rest - yearAt == 4)
                    return {{}, FigureDateError::Ambiguous};
            }
        }
        return refused;
    }
    struct Marks {
        std::string_view afterYear, afterMonth, afterDay;
    };
    for (const Marks marks : {Marks{"/", "/", ""}, Marks{".", ".", ""}, Marks{"年", "月", "日"}}) {
        std::size_t rest = at;
        if (!skip(text, rest, marks.afterYear))
            continue;
        const auto month = figures(text, rest, 2);
        if (!month || !skip(text, rest, marks.afterMonth))
            return refused;
        const auto day = figures(text, rest, 2);
        if (!day || !skip(text, rest, marks.afterDay) || rest != text.size())
            return refused;
        const CalendarDate date{static_cast<int>(*first), *month, *day};
        if (!IsRealDate(date))
            return refused;
        return {date, FigureDateError::None};
    }
    return refused;
}

std::string_view FigureDateErrorMessage(FigureDateError error) noexcept {
    switch (error) {
    case FigureDateError::None:
        return "";
    case FigureDateError::NotADate:
        return texts::kNotADate;
    case FigureDateError::Ambiguous:
        return texts::kAmbiguousDate;
    }
    return texts::kNotADate;
}

std::optional<CalendarDate> ParseIsoDate(std::string_view text) noexcept {
    if (text.size() != kIsoDateBytes || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    auto number = [&](std::size_t from, std::size_t length) -> std::optional<unsigned> {
        unsigned value = 0;
        for (std::size_t i = from; i < from + length; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
        }
        return value;
    };
    const auto year = number(0, 4);
    const auto month = number(5, 2);
    const auto day = number(8, 2);
    if (!year || !month || !day)
        return std::nullopt;
    const CalendarDate date{static_cast<int>(*year), *month, *day};
    if (!IsRealDate(date))
        return std::nullopt;
    return date;
}

std::size_t FormatIsoDate(CalendarDate date, char* out) noexcept {
    if (!IsRealDate(date))
        return 0;
    auto put = [&](unsigned value, std::size_t at, std::size_t length) {
        for (std::size_t i = length; i-- > 0; value /= 10)
            out[at + i] = static_cast<char>('0' + value % 10);
    };
    put(static_cast<unsigned>(date.year), 0, 4);
    out[4] = '-';
    put(date.month, 5, 2);
    out[7] = '-';
    put(date.day, 8, 2);
    return kIsoDateBytes;
}

} // namespace quenlith
