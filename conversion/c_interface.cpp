// The C interface over the core: it only translates between the core's
// types and C's, so that every rule stays where the C++ API has it.
#include <quenlith/quenlith.h>

#include <quenlith/amount_field.h>
#include <quenlith/amount_text.h>
#include <quenlith/cheque.h>
#include <quenlith/conversion/capital_amount.h>
#include <quenlith/conversion/capital_check.h>
#include <quenlith/conversion/capital_reader.h>
#include <quenlith/conversion/cheque_date.h>
#include <quenlith/conversion/style_text.h>
#include <quenlith/messages.h>
#include <quenlith/sheet_amount.h>

#include "cheque_json.h"

#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>

#ifndef QUENLITH_VERSION_TEXT
#error "QUENLITH_VERSION_TEXT must name the project's version"
#endif

namespace {

using namespace quenlith;

// Each C capacity macro must hold the core's longest text of its kind, so a caller who sizes its
// buffer by the macro always fits one answer of that kind.
static_assert(QUENLITH_CAPITALS_CAPACITY >= kMaxCapitalBytes);
static_assert(QUENLITH_AMOUNT_CAPACITY >= kMaxFenTextBytes);
static_assert(QUENLITH_STYLE_CAPACITY >= kMaxStyleTextBytes);
// The reader's reasons keep their C numbers.
constexpr bool sameReason(quenlith_read_error c, ReadError cpp) {
    return static_cast<int>(c) == static_cast<int>(cpp);
}
// Any value added to or moved in either enum breaks the build here rather than mistranslating
// reasons at run time; quenlith_read_refusal takes QUENLITH_READ_ZERO_WITH_UNIT as its upper
// bound.
static_assert(sameReason(QUENLITH_READ_OK, ReadError::None) &&
              sameReason(QUENLITH_READ_EMPTY, ReadError::Empty) &&
              sameReason(QUENLITH_READ_NOT_CAPITAL, ReadError::NotCapital) &&
              sameReason(QUENLITH_READ_MISSING_ZERO, ReadError::MissingZero) &&
              sameReason(QUENLITH_READ_EXTRA_ZERO, ReadError::ExtraZero) &&
              sameReason(QUENLITH_READ_WHOLE_AFTER_FEN, ReadError::WholeAfterFen) &&
              sameReason(QUENLITH_READ_MISSING_WHOLE, ReadError::MissingWhole) &&
              sameReason(QUENLITH_READ_UNIT_ORDER, ReadError::UnitOrder) &&
              sameReason(QUENLITH_READ_MISSING_DIGIT, ReadError::MissingDigit) &&
              sameReason(QUENLITH_READ_MISSING_UNIT, ReadError::MissingUnit) &&
              sameReason(QUENLITH_READ_MISSING_YUAN, ReadError::MissingYuan) &&
              sameReason(QUENLITH_READ_MISPLACED, ReadError::Misplaced) &&
              sameReason(QUENLITH_READ_TRAILING_TEXT, ReadError::TrailingText) &&
              sameReason(QUENLITH_READ_OUT_OF_RANGE, ReadError::OutOfRange) &&
              sameReason(QUENLITH_READ_NEGATIVE_ZERO, ReadError::NegativeZero) &&
              sameReason(QUENLITH_READ_MISPLACED_NEGATIVE, ReadError::MisplacedNegative) &&
              sameReason(QUENLITH_READ_INNER_BLANK, ReadError::InnerBlank) &&
              sameReason(QUENLITH_READ_ZERO_WITH_UNIT, ReadError::ZeroWithUnit));
// Refusal messages and cheque dates are written through the same capitals-sized buffers, so they
// must fit that capacity too.
static_assert(QUENLITH_CAPITALS_CAPACITY >= kMaxReadMessageBytes);
static_assert(QUENLITH_CAPITALS_CAPACITY >= kMaxChequeDateBytes);
// And the date reader's.
constexpr bool sameReason(quenlith_date_error c, DateError cpp) {
    return static_cast<int>(c) == static_cast<int>(cpp);
}
static_assert(sameReason(QUENLITH_DATE_OK, DateError::None) &&
              sameReason(QUENLITH_DATE_EMPTY, DateError::Empty) &&
              sameReason(QUENLITH_DATE_NOT_DATE_CHAR, DateError::NotDateCharacter) &&
              sameReason(QUENLITH_DATE_YEAR_DIGITS, DateError::YearDigits) &&
              sameReason(QUENLITH_DATE_MISSING_NUMBER, DateError::MissingNumber) &&
              sameReason(QUENLITH_DATE_MISSING_ZERO, DateError::MissingZero) &&
              sameReason(QUENLITH_DATE_EXTRA_ZERO, DateError::ExtraZero) &&
              sameReason(QUENLITH_DATE_MISSING_ONE, DateError::MissingOne) &&
              sameReason(QUENLITH_DATE_MISSING_TEN, DateError::MissingTen) &&
              sameReason(QUENLITH_DATE_NO_YEAR_MARK, DateError::MissingYearMark) &&
              sameReason(QUENLITH_DATE_NO_MONTH_MARK, DateError::MissingMonthMark) &&
              sameReason(QUENLITH_DATE_NO_DAY_MARK, DateError::MissingDayMark) &&
              sameReason(QUENLITH_DATE_TRAILING_TEXT, DateError::TrailingText) &&
              sameReason(QUENLITH_DATE_NO_SUCH_YEAR, DateError::NoSuchYear) &&
              sameReason(QUENLITH_DATE_NO_SUCH_MONTH, DateError::NoSuchMonth) &&
              sameReason(QUENLITH_DATE_NO_SUCH_DAY, DateError::NoSuchDay));
// The C constants for an extra zero in the month or in the day equal the core's values, so a
// reading's extraZeros is handed over unchanged.
static_assert(static_cast<int>(QUENLITH_DATE_EXTRA_ZERO_MONTH) == kExtraZeroMonth &&
              static_cast<int>(QUENLITH_DATE_EXTRA_ZERO_DAY) == kExtraZeroDay);

// Copies `text` into the caller's buffer. A text that does not fit leaves
// nothing behind but the room it needs.
int answer(int status, std::string_view text, char* out, std::size_t capacity,
           std::size_t* written) {
    // The full size is reported before the fit check, so a refusal with QUENLITH_NO_ROOM still
    // tells the caller how large a buffer to pass next time.
    if (written)
        *written = text.size();
    // A caller can measure first by passing a null buffer with capacity 0: a 10-byte text then
    // gives NO_ROOM with *written = 10 and leaves out untouched. Only an empty text may go to a
    // null buffer. No NUL is appended, so the caller relies on *written.
    if (text.size() > capacity || (out == nullptr && !text.empty()))
        return QUENLITH_NO_ROOM;
    // The copy is skipped for an empty text, so a null out is never dereferenced.
    if (!text.empty())
        std::memcpy(out, text.data(), text.size());
    return status;
}

// Maps the core's writing to a C status: an error carries its message as the text, and success
// carries the capitals.
int writingAnswer(const CapitalWriting& writing, char* out, std::size_t capacity,
                  std::size_t* written) {
    const std::string_view message = AmountErrorMessage(writing.error);
    // Only AmountError::None leaves the switch. Every error returns its own status together with
    // the message looked up above.
    switch (writing.error) {
    case AmountError::None:
        break;
    case AmountError::NotANumber:
        return answer(QUENLITH_NOT_A_NUMBER, message, out, capacity, written);
    case AmountError::OtherFailure:
        return answer(QUENLITH_OTHER_FAILURE, message, out, capacity, written);
    case AmountError::OutOfRange:
        return answer(QUENLITH_OUT_OF_RANGE, message, out, capacity, written);
    }
    return answer(QUENLITH_OK, writing.capitals, out, capacity, written);
}

// A bad argument still writes its message, under the same fit rules as any other text.
int badArgument(char* out, std::size_t capacity, std::size_t* written) {
    return answer(QUENLITH_BAD_ARGUMENT, texts::kBadArgument, out, capacity, written);
}

// A null pointer is accepted only with length 0, which stands for the empty text.
bool validText(const char* text, std::size_t length) {
    return text != nullptr || length == 0;
}

// A length of 0 gives an empty view without reading the pointer, so a null text is safe here.
std::string_view view(const char* text, std::size_t length) {
    return length == 0 ? std::string_view() : std::string_view(text, length);
}

// Any bit outside QUENLITH_STYLE_ALL makes the style invalid, so unknown flags are refused rather
// than ignored.
bool validStyle(unsigned bits) {
    return (bits & ~static_cast<unsigned>(QUENLITH_STYLE_ALL)) == 0;
}

// A separator the window's own rule would choose, so that it cannot be
// taken for part of a number.
bool validSeparator(char separator) {
    // The separator passes only when DecimalSeparatorFrom, given that one character alone, picks
    // the same character back.
    return DecimalSeparatorFrom(std::string_view(&separator, 1)) == separator;
}

// Translates C style bits into the core's CapitalStyle. A bit that is clear selects the formal
// unit, the Whole ending, no prefix and so on.
CapitalStyle styleOf(unsigned bits) {
    // The zero bits are masked and then divided by QUENLITH_ZERO_YI, which shifts them down so
    // that ZERO_YI alone gives 1. QUENLITH_NO_WHOLE_AFTER_JIAO is inverted: a clear bit keeps the
    // Whole after jiao.
    return {
        .unit = (bits & QUENLITH_UNIT_COMMON) ? Unit::Common : Unit::Formal,
        .whole = (bits & QUENLITH_WHOLE_EXACT) ? Whole::Exact : Whole::Whole,
        .prefix = (bits & QUENLITH_PREFIX) != 0,
        .zeros = static_cast<OptionalZeros>((bits & QUENLITH_ZEROS_ALL) / QUENLITH_ZERO_YI),
        .wholeAfterJiao = (bits & QUENLITH_NO_WHOLE_AFTER_JIAO) == 0,
        .zeroYuan = (bits & QUENLITH_ZERO_YUAN) != 0,
        .traditional = (bits & QUENLITH_TRADITIONAL) != 0,
    };
}

// Mirrors styleOf, turning the core's style back into C bits. It is used to report the style a
// reading or parse found.
unsigned bitsOf(const CapitalStyle& style) {
    // Yields the bit when the flag is set and 0 otherwise, so the bits can be joined with a plain
    // OR.
    const auto bit = [](bool set, quenlith_style_bits b) { return set ? unsigned{b} : 0u; };
    return bit(style.unit == Unit::Common, QUENLITH_UNIT_COMMON) |
           bit(style.whole == Whole::Exact, QUENLITH_WHOLE_EXACT) |
           bit(style.prefix, QUENLITH_PREFIX) |
           static_cast<unsigned>(style.zeros) * QUENLITH_ZERO_YI |
           bit(!style.wholeAfterJiao, QUENLITH_NO_WHOLE_AFTER_JIAO) |
           bit(style.zeroYuan, QUENLITH_ZERO_YUAN) | bit(style.traditional, QUENLITH_TRADITIONAL);
}

// What a reading found, for the caller's `reading` when it gave one.
void tell(const CapitalReading& read, quenlith_reading* reading) {
    // A caller that passes no reading record skips the report; nothing else depends on it.
    if (!reading)
        return;
    reading->fen = read.fen;
    reading->position = read.position;
    reading->style = bitsOf(read.style);
    // The C side gets exactly 0 or 1, never another nonzero value.
    reading->negative = read.negative ? 1 : 0;
    // The reason's number is handed over as is, which the static_asserts above make valid.
    reading->error = static_cast<std::int32_t>(read.error);
}

// A refused capital text: the reason quoting the text's own characters.
int notCapitals(const CapitalReading& read, std::string_view text, char* out, std::size_t capacity,
                std::size_t* written) {
    // The reason quotes the refused text, so it is built in a stack array of the largest size a
    // read message can take. ReadErrorMessageTo returns the length it wrote, which answer then
    // copies out.
    std::array<char, kMaxReadMessageBytes> reason;
    return answer(QUENLITH_NOT_CAPITALS, {reason.data(), ReadErrorMessageTo(read, text, reason)},
                  out, capacity, written);
}

// One amount's answer: its status and its text, the capitals (in the
// buffer) or the reason (static).
struct Written {
    // A status together with its text. The text points either into the caller's CapitalBuffer or
    // at static storage, so it stays valid only while that buffer lives.
    int status;
    std::string_view text;
};

Written sheetCapitals(std::string_view text, const CapitalStyle& style, CapitalBuffer& buffer) {
    // Parses a spreadsheet cell's text into fen and a sign before any capitals are written.
    const SheetAmount amount = ReadSheetAmount(text);
    if (!amount) {
        // Sheet errors fold into three C statuses: OutOfRange stays out of range, Overflow becomes
        // another failure, and every other reason counts as not a number. The sheet's own message
        // is kept as the text.
        const int status = amount.error == SheetError::OutOfRange ? QUENLITH_OUT_OF_RANGE
                           : amount.error == SheetError::Overflow ? QUENLITH_OTHER_FAILURE
                                                                  : QUENLITH_NOT_A_NUMBER;
        return {status, SheetErrorMessage(amount.error)};
    }
    // A cell that parses can still be refused by CapitalsOfFen, and that refusal reports the range
    // message.
    if (const auto capitals = CapitalsOfFen(amount.fen, amount.negative, style, buffer))
        return {QUENLITH_OK, *capitals};
    return {QUENLITH_OUT_OF_RANGE, kRangeMessage};
}

// NaN is how spreadsheets and data frames hand over an empty cell: no
// amount, rather than one too large.
Written doubleCapitals(double amount, const CapitalStyle& style, CapitalBuffer& buffer) {
    if (std::isnan(amount))
        return {QUENLITH_MISSING_AMOUNT, texts::kMissingAmount};
    // Every other refusal of a double, whatever its cause, is reported as QUENLITH_OUT_OF_RANGE
    // with kRangeMessage.
    if (const auto capitals = CapitalsOf(amount, style, buffer))
        return {QUENLITH_OK, *capitals};
    return {QUENLITH_OUT_OF_RANGE, kRangeMessage};
}

// Answers `count` amounts one after another, each followed by a NUL so that
// a caller splits them in one pass; stops at the first that does not fit.
template <typename Each>
int column(std::size_t count, int* statuses, char* out, std::size_t capacity, std::size_t* written,
           std::size_t* done, Each each) {
    // The invariant is used <= capacity, which keeps capacity - used from wrapping below zero.
    std::size_t used = 0;
    std::size_t i = 0;
    for (; i < count; ++i) {
        // Each amount gets a fresh buffer, and its text is copied out before the buffer goes away
        // at the end of the pass.
        CapitalBuffer buffer;
        const Written answer = each(i, buffer);
        // An answer needs its size plus one byte for the NUL, hence >=. With capacity 10 and 4
        // bytes used, a 5-byte text fits and fills the buffer exactly, but a 6-byte text stops the
        // column. With capacity 0 every answer stops at once, so a null out is never written.
        if (answer.text.size() >= capacity - used)
            break;
        if (!answer.text.empty())
            std::memcpy(out + used, answer.text.data(), answer.text.size());
        used += answer.text.size();
        out[used++] = '\0';
        // A status is set only for an amount whose text was written; entries from *done onward
        // keep whatever the caller put there.
        statuses[i] = answer.status;
    }
    // The count of bytes written includes every NUL.
    if (written)
        *written = used;
    if (done)
        *done = i;
    // When the column stops early, *done holds the index of the first unanswered amount, so a
    // caller can continue from there with a larger buffer.
    return i < count ? QUENLITH_NO_ROOM : QUENLITH_OK;
}

// A refused column reports nothing written and nothing done, so a caller never reads partial
// output.
int badColumn(std::size_t* written, std::size_t* done) {
    if (written)
        *written = 0;
    if (done)
        *done = 0;
    return QUENLITH_BAD_ARGUMENT;
}

// The values and statuses arrays may be null only when there are no amounts, and out may be null
// only with capacity 0.
bool validColumn(std::size_t count, const void* values, const int* statuses, const char* out,
                 std::size_t capacity) {
    return (count == 0 || (values != nullptr && statuses != nullptr)) &&
           (out != nullptr || capacity == 0);
}

void range(const char* text, std::string_view part, std::size_t* begin, std::size_t* end) {
    // An empty part reports 0 to 0, because its data pointer need not lie within text. A part that
    // is not empty must lie inside text for the subtraction to hold.
    const std::size_t first = part.empty() ? 0 : static_cast<std::size_t>(part.data() - text);
    if (begin)
        *begin = first;
    if (end)
        *end = first + part.size();
}

// The form a C caller names: a built-in's name, or a template as JSON.
FormReading formNamed(std::string_view text) {
    // Blanks are trimmed first so that a leading blank cannot hide the '{' of a JSON template, and
    // so a built-in name matches without its blanks.
    text = Trim(text);
    if (text.starts_with('{'))
        return ReadChequeForm(text);
    FormReading reading;
    reading.form = BuiltinChequeForm(text);
    // An unknown name yields no form and an error text that ends with the trimmed name the caller
    // gave.
    if (!reading.form)
        reading.error =
            std::string(texts::kTemplateError) + texts::kTemplateUnknownName + std::string(text);
    return reading;
}

} // namespace

extern "C" {

const char* quenlith_version(void) {
    return QUENLITH_VERSION_TEXT;
}

const char* quenlith_status_message(int status) {
    // Maps each status to its text. An unknown status gets an empty string rather than null, so
    // the result can always be printed.
    switch (status) {
    case QUENLITH_OK:
        return texts::kDone;
    case QUENLITH_NOT_A_NUMBER:
        return texts::kNotANumber;
    case QUENLITH_OTHER_FAILURE:
        return texts::kOtherFailure;
    case QUENLITH_OUT_OF_RANGE:
        return kRangeMessage.data();
    case QUENLITH_NOT_CAPITALS:
        return texts::kNotCapitals;
    case QUENLITH_NO_ROOM:
        return texts::kNoRoom;
    case QUENLITH_BAD_STYLE:
        return texts::kBadStyle;
    case QUENLITH_BAD_ARGUMENT:
        return texts::kBadArgument;
    case QUENLITH_NO_SUCH_DATE:
        return texts::kNoSuchDate;
    case QUENLITH_NOT_CAPITAL_DATE:
        return texts::kNotCapitalDate;
    case QUENLITH_MISSING_AMOUNT:
        return texts::kMissingAmount;
    case QUENLITH_CHEQUE_REFUSED:
        return texts::kChequeRefused;
    case QUENLITH_BAD_TEMPLATE:
        return texts::kBadTemplate;
    default:
        return "";
    }
}

int quenlith_capitals(const char* text, std::size_t length, char separator, unsigned style,
                      char* out, std::size_t capacity, std::size_t* written) {
    // All three arguments are checked before any conversion, so a bad style or separator never
    // reaches the core.
    if (!validText(text, length) || !validStyle(style) || !validSeparator(separator))
        return badArgument(out, capacity, written);
    CapitalBuffer buffer;
    const CapitalWriting writing =
        CapitalsOfText(view(text, length), separator, styleOf(style), buffer);
    return writingAnswer(writing, out, capacity, written);
}

int quenlith_capitals_of_decimal(const char* text, std::size_t length, char separator,
                                 unsigned style, char* out, std::size_t capacity,
                                 std::size_t* written) {
    // The same checks as quenlith_capitals; only the core call that reads the text differs.
    if (!validText(text, length) || !validStyle(style) || !validSeparator(separator))
        return badArgument(out, capacity, written);
    CapitalBuffer buffer;
    const CapitalWriting writing =
        CapitalsOfDecimal(view(text, length), separator, styleOf(style), buffer);
    return writingAnswer(writing, out, capacity, written);
}

int quenlith_capitals_of_fen(std::uint64_t fen, int negative, unsigned style, char* out,
                             std::size_t capacity, std::size_t* written) {
    // Takes the amount as a count of fen. Any nonzero negative means minus, and only the style
    // needs checking.
    if (!validStyle(style))
        return badArgument(out, capacity, written);
    CapitalBuffer buffer;
    // CapitalsOfFen refuses an amount it cannot write, and that refusal is reported as out of
    // range with kRangeMessage.
    if (const auto capitals = CapitalsOfFen(fen, negative != 0, styleOf(style), buffer))
        return answer(QUENLITH_OK, *capitals, out, capacity, written);
    return answer(QUENLITH_OUT_OF_RANGE, kRangeMessage, out, capacity, written);
}

int quenlith_capitals_of_double(double amount, unsigned style, char* out, std::size_t capacity,
                                std::size_t* written) {
    if (!validStyle(style))
        return badArgument(out, capacity, written);
    CapitalBuffer buffer;
    // The double path goes through doubleCapitals, so NaN comes back as a missing amount here too.
    const Written w = doubleCapitals(amount, styleOf(style), buffer);
    return answer(w.status, w.text, out, capacity, written);
}

int quenlith_capitals_of_sheet_amount(const char* text, std::size_t length, unsigned style,
                                      char* out, std::size_t capacity, std::size_t* written) {
    // A sheet amount carries no separator argument, so only the text and the style are checked.
    if (!validText(text, length) || !validStyle(style))
        return badArgument(out, capacity, written);
    CapitalBuffer buffer;
    const Written w = sheetCapitals(view(text, length), styleOf(style), buffer);
    return answer(w.status, w.text, out, capacity, written);
}

// The cells lie back to back in texts, and ends[i] is the offset where cell i ends. For example,
// texts "345" with ends {1, 3} holds the cells "3" and "45".
int quenlith_capitals_of_sheet_amounts(const char* texts, const std::size_t* ends,
                                       std::size_t count, unsigned style, int* statuses, char* out,
                                       std::size_t capacity, std::size_t* written,
                                       std::size_t* done) {
    if (!validStyle(style) || !validColumn(count, ends, statuses, out, capacity))
        return badColumn(written, done);
    // Every offset is checked before anything is written, so a decreasing ends or a null texts
    // with a nonzero end leaves all outputs cleared. texts may be null only if every end is 0.
    for (std::size_t i = 0; i < count; ++i)
        if ((i > 0 && ends[i] < ends[i - 1]) || !validText(texts, ends[i]))
            return badColumn(written, done);
    const CapitalStyle s = styleOf(style);
    return column(count, statuses, out, capacity, written, done,
                  [&](std::size_t i, CapitalBuffer& buffer) {
                      // The first cell starts at offset 0, and each later cell starts where the
                      // one before it ended.
                      const std::size_t begin = i == 0 ? 0 : ends[i - 1];
                      return sheetCapitals(view(texts + begin, ends[i] - begin), s, buffer);
                  });
}

int quenlith_capitals_of_doubles(const double* amounts, std::size_t count, unsigned style,
                                 int* statuses, char* out, std::size_t capacity,
                                 std::size_t* written, std::size_t* done) {
    // The amounts array stands in as the values that validColumn requires to be present when count
    // is not 0.
    if (!validStyle(style) || !validColumn(count, amounts, statuses, out, capacity))
        return badColumn(written, done);
    const CapitalStyle s = styleOf(style);
    return column(count, statuses, out, capacity, written, done,
                  [&](std::size_t i, CapitalBuffer& buffer) {
                      return doubleCapitals(amounts[i], s, buffer);
                  });
}

int quenlith_read(const char* text, std::size_t length, quenlith_reading* reading, char* out,
                  std::size_t capacity, std::size_t* written) {
    // The record is cleared first, so even a bad argument leaves it zeroed rather than holding
    // stale values.
    if (reading)
        *reading = {};
    if (!validText(text, length))
        return badArgument(out, capacity, written);
    const CapitalReading read = ReadCapitals(view(text, length));
    // The reading is reported before success is tested, so a refused text still gives the caller
    // its reason and position.
    tell(read, reading);
    if (!read)
        return notCapitals(read, view(text, length), out, capacity, written);
    char amount[kFenTextRoom];
    // The amount is written with '.' as its separator, since this call takes no separator
    // argument.
    const char* const end = FenToText(read.fen, read.negative, '.', amount);
    return answer(QUENLITH_OK, {amount, static_cast<std::size_t>(end - amount)}, out, capacity,
                  written);
}

int quenlith_check(const char* capitals, std::size_t capitals_length, const char* figures,
                   std::size_t figures_length, char separator, quenlith_reading* reading,
                   int* verdict, char* out, std::size_t capacity, std::size_t* written) {
    // Both outputs are set first, so a bad argument leaves the verdict at read-only and the
    // reading zeroed.
    if (reading)
        *reading = {};
    if (verdict)
        *verdict = QUENLITH_CHECK_READ_ONLY;
    if (!validText(capitals, capitals_length) || !validText(figures, figures_length) ||
        !validSeparator(separator))
        return badArgument(out, capacity, written);
    const CapitalCheck check =
        CheckCapitals(view(capitals, capitals_length), view(figures, figures_length), separator);
    const CapitalReading& read = check.reading;
    tell(read, reading);
    if (!read) // as quenlith_read refuses it
        return notCapitals(read, view(capitals, capitals_length), out, capacity, written);
    // The check message is built in a stack array of its largest size and then copied out through
    // answer.
    std::array<char, kMaxCheckMessageBytes> line;
    const std::string_view message(line.data(), CheckMessageTo(check, separator, line));
    if (verdict) {
        // Unread and ReadOnly both map to QUENLITH_CHECK_READ_ONLY, the verdict the C side uses
        // when no figures were compared.
        switch (check.verdict) {
        case CheckVerdict::Unread:
        case CheckVerdict::ReadOnly:
            *verdict = QUENLITH_CHECK_READ_ONLY;
            break;
        case CheckVerdict::FiguresRefused:
            *verdict = QUENLITH_CHECK_FIGURES_REFUSED;
            break;
        case CheckVerdict::Matches:
            *verdict = QUENLITH_CHECK_MATCHES;
            break;
        case CheckVerdict::Differs:
            *verdict = QUENLITH_CHECK_DIFFERS;
            break;
        }
    }
    // The status is OK whenever the capitals were read, even when they differ from the figures;
    // the verdict carries the outcome.
    return answer(QUENLITH_OK, message, out, capacity, written);
}

int quenlith_parse_style(const char* text, std::size_t length, unsigned* style,
                         std::size_t* position, char* out, std::size_t capacity,
                         std::size_t* written) {
    // Both outputs are cleared up front, so a failure never leaves stale values in them.
    if (style)
        *style = 0;
    if (position)
        *position = 0;
    if (!validText(text, length))
        return badArgument(out, capacity, written);
    const StyleParsing parsing = ParseStyle(view(text, length));
    if (parsing) {
        if (style)
            *style = bitsOf(parsing.style);
        // A valid style writes an empty text, so *written is 0 and only *style carries the result.
        return answer(QUENLITH_OK, {}, out, capacity, written);
    }
    if (position)
        *position = parsing.position;
    // The message quotes the word, so it is written in place, or measured.
    const std::size_t size = StyleErrorMessageTo(parsing, {out, out ? capacity : 0});
    if (written)
        *written = size;
    // QUENLITH_BAD_STYLE is returned only when the message was actually written; otherwise the
    // status is NO_ROOM and *written holds the size needed.
    return size <= capacity && out ? QUENLITH_BAD_STYLE : QUENLITH_NO_ROOM;
}

int quenlith_style_text(unsigned style, char* out, std::size_t capacity, std::size_t* written) {
    if (!validStyle(style))
        return badArgument(out, capacity, written);
    // The style's words are built in a stack array of their largest size and then copied out
    // through answer.
    std::array<char, kMaxStyleTextBytes> text;
    return answer(QUENLITH_OK, {text.data(), StyleTextTo(styleOf(style), text)}, out, capacity,
                  written);
}

int quenlith_amount_text(std::uint64_t fen, int negative, char separator, char* out,
                         std::size_t capacity, std::size_t* written) {
    // The separator is the only input that can be refused; the fen value and the sign are always
    // written.
    if (!validSeparator(separator))
        return badArgument(out, capacity, written);
    char amount[kFenTextRoom];
    const char* const end = FenToText(fen, negative != 0, separator, amount);
    return answer(QUENLITH_OK, {amount, static_cast<std::size_t>(end - amount)}, out, capacity,
                  written);
}

char quenlith_decimal_separator_from(const char* text, std::size_t length) {
    // An invalid text, a null pointer with a nonzero length, is treated as empty rather than
    // refused.
    return DecimalSeparatorFrom(validText(text, length) ? view(text, length) : std::string_view());
}

void quenlith_trim(const char* text, std::size_t length, std::size_t* begin, std::size_t* end) {
    // The result comes back as offsets into the caller's text, and an invalid or all-blank text
    // gives 0 to 0.
    range(text, validText(text, length) ? Trim(view(text, length)) : std::string_view(), begin,
          end);
}

std::size_t quenlith_amount_field_max_chars(void) {
    return kAmountFieldMaxChars;
}

int quenlith_amount_field_fits(std::size_t kept, std::size_t inserted) {
    // The answer is given as 1 or 0 for C callers.
    return FitsAmountField(kept, inserted) ? 1 : 0;
}

void quenlith_paste_line(const char* text, std::size_t length, std::size_t* begin,
                         std::size_t* end) {
    // Like quenlith_trim, the line comes back as offsets into the caller's text, so nothing is
    // copied.
    range(text, validText(text, length) ? PasteLine(view(text, length)) : std::string_view(), begin,
          end);
}

int quenlith_paste_amount(const char* text, std::size_t length, char separator, char* out,
                          std::size_t capacity, std::size_t* written) {
    if (!validText(text, length) || !validSeparator(separator))
        return badArgument(out, capacity, written);
    // PasteAmount builds a string, so an allocation failure can come from it. That failure is
    // caught here so that no exception crosses into C.
    try {
        return answer(QUENLITH_OK, PasteAmount(view(text, length), separator), out, capacity,
                      written);
    } catch (const std::bad_alloc&) {
        // A failed allocation is reported as QUENLITH_NO_ROOM with the kNoRoom message.
        return answer(QUENLITH_NO_ROOM, texts::kNoRoom, out, capacity, written);
    }
}

const char* quenlith_text(int id) {
    // An unknown id gives an empty string rather than null.
    const char* text = texts::TextOf(id);
    return text ? text : "";
}

int quenlith_date(int year, int month, int day, char* out, std::size_t capacity,
                  std::size_t* written) {
    ChequeDateBuffer buffer;
    // A month or day below 1 is refused before the cast, since a negative int would become a very
    // large unsigned value. The year passes through unchanged.
    const auto capitals =
        month < 1 || day < 1
            ? std::nullopt
            : ChequeDateOf({year, static_cast<unsigned>(month), static_cast<unsigned>(day)},
                           buffer);
    if (!capitals)
        return answer(QUENLITH_NO_SUCH_DATE, texts::kNoSuchDate, out, capacity, written);
    return answer(QUENLITH_OK, *capitals, out, capacity, written);
}

int quenlith_read_date(const char* text, std::size_t length, quenlith_date_reading* reading,
                       char* out, std::size_t capacity, std::size_t* written) {
    // Cleared first, as in quenlith_read, so a bad argument leaves the record zeroed.
    if (reading)
        *reading = {};
    if (!validText(text, length))
        return badArgument(out, capacity, written);
    const DateReading read = ReadChequeDate(view(text, length));
    // The position and the reason are reported even on failure, so the caller can point at the
    // offending character.
    if (reading) {
        reading->position = read.position;
        reading->error = static_cast<std::int32_t>(read.error);
    }
    if (!read)
        return answer(QUENLITH_NOT_CAPITAL_DATE, DateErrorMessage(read.error), out, capacity,
                      written);
    // The date fields and the extra zeros are filled only on success; after a failure they stay
    // zero from the clearing above.
    if (reading) {
        reading->year = read.date.year;
        reading->month = static_cast<std::int32_t>(read.date.month);
        reading->day = static_cast<std::int32_t>(read.date.day);
        reading->extra_zeros = read.extraZeros;
    }
    char iso[kIsoDateBytes];
    // A read date is answered as ISO text, and FormatIsoDate returns the length it wrote into iso.
    return answer(QUENLITH_OK, {iso, FormatIsoDate(read.date, iso)}, out, capacity, written);
}

int quenlith_read_refusal(const quenlith_reading* reading, const char* text, std::size_t length,
                          char* out, std::size_t capacity, std::size_t* written) {
    // The reason is range-checked before it is cast into ReadError, so a stray number never
    // becomes an enum value outside the list.
    if (reading == nullptr || !validText(text, length) || reading->error < 0 ||
        reading->error > QUENLITH_READ_ZERO_WITH_UNIT)
        return badArgument(out, capacity, written);
    // A reading without a reason has nothing to report, so it answers with an empty text.
    if (reading->error == QUENLITH_READ_OK)
        return answer(QUENLITH_OK, "", out, capacity, written);
    // Only the reason and the position are carried over from the C record. The text is needed
    // because the report quotes the characters at that position.
    CapitalReading read;
    read.error = static_cast<ReadError>(reading->error);
    read.position = static_cast<std::size_t>(reading->position);
    std::array<char, kMaxReadReportBytes> line;
    return answer(QUENLITH_OK, {line.data(), ReadErrorReportTo(read, view(text, length), line)},
                  out, capacity, written);
}

int quenlith_date_refusal(const quenlith_date_reading* reading, char* out, std::size_t capacity,
                          std::size_t* written) {
    // The same range check for date reasons, with QUENLITH_DATE_NO_SUCH_DAY as the upper bound.
    if (reading == nullptr || reading->error < 0 || reading->error > QUENLITH_DATE_NO_SUCH_DAY)
        return badArgument(out, capacity, written);
    if (reading->error == QUENLITH_DATE_OK)
        return answer(QUENLITH_OK, "", out, capacity, written);
    // Only the reason and the position are rebuilt, and a date report needs no text.
    DateReading read;
    read.error = static_cast<DateError>(reading->error);
    read.position = static_cast<std::size_t>(reading->position);
    std::array<char, kMaxDateReportBytes> line;
    return answer(QUENLITH_OK, {line.data(), DateErrorReportTo(read, line)}, out, capacity,
                  written);
}

int quenlith_cheque_forms(char* out, std::size_t capacity, std::size_t* written) {
    // Answers with the JSON that BuiltinFormsJson returns, under the usual fit rules.
    return answer(QUENLITH_OK, BuiltinFormsJson(), out, capacity, written);
}

int quenlith_cheque_form(const char* form, std::size_t form_length, double offset_x_mm,
                         double offset_y_mm, char* out, std::size_t capacity,
                         std::size_t* written) {
    // The offsets must be finite; NaN or an infinity is refused as a bad argument before any form
    // is read.
    if (!validText(form, form_length) || !std::isfinite(offset_x_mm) || !std::isfinite(offset_y_mm))
        return badArgument(out, capacity, written);
    const FormReading reading = formNamed(view(form, form_length));
    // A form that cannot be named or read answers with its own error text under
    // QUENLITH_BAD_TEMPLATE.
    if (!reading.form)
        return answer(QUENLITH_BAD_TEMPLATE, reading.error, out, capacity, written);
    return answer(QUENLITH_OK, FormJson(*reading.form, {offset_x_mm, offset_y_mm}), out, capacity,
                  written);
}

int quenlith_cheque_layout(const char* form, std::size_t form_length, const char* fields,
                           std::size_t fields_length, double offset_x_mm, double offset_y_mm,
                           char* out, std::size_t capacity, std::size_t* written) {
    if (!validText(form, form_length) || !validText(fields, fields_length) ||
        !std::isfinite(offset_x_mm) || !std::isfinite(offset_y_mm))
        return badArgument(out, capacity, written);
    const FormReading reading = formNamed(view(form, form_length));
    if (!reading.form)
        return answer(QUENLITH_BAD_TEMPLATE, reading.error, out, capacity, written);
    // A fields text that cannot be read as JSON counts as a bad argument, while a bad form is
    // reported as a bad template.
    const auto values = ChequeFieldsFromJson(view(fields, fields_length));
    if (!values)
        return badArgument(out, capacity, written);
    ChequeFields cheque;
    // The values are copied in the order of ChequeField's numbering, field by field.
    for (std::size_t i = 0; i < kChequeFieldCount; ++i)
        cheque[static_cast<ChequeField>(i)] = (*values)[i];
    const ChequeLayout layout = LayOutCheque(*reading.form, cheque, {offset_x_mm, offset_y_mm});
    // A refused layout still writes its JSON, now under QUENLITH_CHEQUE_REFUSED, so the caller can
    // see what was refused.
    return answer(layout ? QUENLITH_OK : QUENLITH_CHEQUE_REFUSED, LayoutJson(layout), out, capacity,
                  written);
}

} // extern "C"
