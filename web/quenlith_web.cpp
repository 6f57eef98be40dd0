#include "quenlith_web.h"

#include <quenlith/amount_text.h>
#include <quenlith/conversion/capital_amount.h>
#include <quenlith/conversion/capital_reader.h>
#include <quenlith/messages.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

using namespace quenlith;

int answer(int status, std::string_view text, char* out, std::size_t capacity,
           std::size_t* written) {
    *written = 0;
    if (text.size() > capacity)
        return QUENLITH_NO_ROOM;
    std::memcpy(out, text.data(), text.size());
    *written = text.size();
    return status;
}

CapitalStyle styleOf(unsigned bits) {
    return {
        .unit = (bits & QUENLITH_UNIT_COMMON) ? Unit::Common : Unit::Formal,
        .whole = (bits & QUENLITH_WHOLE_EXACT) ? Whole::Exact : Whole::Whole,
        .prefix = (bits & QUENLITH_PREFIX) != 0,
        .zeros = static_cast<OptionalZeros>((bits / QUENLITH_ZERO_YI) & 7),
        .wholeAfterJiao = (bits & QUENLITH_NO_WHOLE_AFTER_JIAO) == 0,
    };
}

unsigned bitsOf(const CapitalStyle& style) {
    return (style.unit == Unit::Common ? QUENLITH_UNIT_COMMON : 0u) |
           (style.whole == Whole::Exact ? QUENLITH_WHOLE_EXACT : 0u) |
           (style.prefix ? QUENLITH_PREFIX : 0u) |
           static_cast<unsigned>(style.zeros) * QUENLITH_ZERO_YI |
           (style.wholeAfterJiao ? 0u : QUENLITH_NO_WHOLE_AFTER_JIAO);
}

// "-107000.53" for 10700053 fen, negative.
std::string_view amountOfFen(std::uint64_t fen, bool negative, char (&text)[24]) {
    char* p = std::end(text);
    const auto digit = [&p](std::uint64_t d) { *--p = static_cast<char>('0' + d); };
    digit(fen % 10);
    digit(fen / 10 % 10);
    *--p = '.';
    std::uint64_t yuan = fen / 100;
    do {
        digit(yuan % 10);
        yuan /= 10;
    } while (yuan != 0);
    if (negative && fen != 0)
        *--p = '-';
    return {p, static_cast<std::size_t>(std::end(text) - p)};
}

} // namespace

extern "C" {

int quenlith_to_capitals(const char* text, std::size_t length, char separator, unsigned style,
                         char* out, std::size_t capacity, std::size_t* written) {
    double amount = 0;
    // The window's two boxes: a text that is no number, and any other failure.
    try {
        amount = TextToAmount({text, length}, separator);
    } catch (const EConvertError&) {
        return answer(QUENLITH_NOT_A_NUMBER, texts::kNotANumber, out, capacity, written);
    } catch (...) {
        return answer(QUENLITH_OTHER_FAILURE, texts::kOtherFailure, out, capacity, written);
    }
    CapitalBuffer buffer;
    if (const auto capitals = CapitalsOf(amount, styleOf(style), buffer))
        return answer(QUENLITH_OK, *capitals, out, capacity, written);
    return answer(QUENLITH_OUT_OF_RANGE, kRangeMessage, out, capacity, written);
}

int quenlith_read_capitals(const char* text, std::size_t length, char* out, std::size_t capacity,
                           std::size_t* written, double* fen, unsigned* style,
                           std::size_t* position) {
    const CapitalReading reading = ReadCapitals({text, length});
    *fen = static_cast<double>(reading.fen); // exact: at most 10^15
    *style = bitsOf(reading.style);
    *position = reading.position;
    if (!reading)
        return answer(QUENLITH_NOT_CAPITALS, ReadErrorMessage(reading.error), out, capacity,
                      written);
    char amount[24];
    return answer(QUENLITH_OK, amountOfFen(reading.fen, reading.negative, amount), out, capacity,
                  written);
}

char quenlith_decimal_separator_from(const char* text, std::size_t length) {
    return DecimalSeparatorFrom({text, length});
}

void quenlith_trim(const char* text, std::size_t length, std::size_t* begin, std::size_t* end) {
    const std::string_view trimmed = Trim({text, length});
    *begin = static_cast<std::size_t>(trimmed.data() - text);
    *end = *begin + trimmed.size();
}

void quenlith_paste_line(const char* text, std::size_t length, std::size_t* begin,
                         std::size_t* end) {
    const std::string_view all(text, length);
    quenlith_trim(text, std::min(all.find_first_of("\r\n"), length), begin, end);
}

const char* quenlith_text(int id) {
    static constexpr const char* kTexts[] = {
        texts::kReminder,      texts::kNotANumber,  texts::kOtherFailure, texts::kCopied,
        texts::kNothingToCopy, texts::kContactLine, texts::kPasteTooLong, kRangeMessage.data(),
    };
    return id >= 0 && id < static_cast<int>(std::size(kTexts)) ? kTexts[id] : "";
}

} // extern "C"
