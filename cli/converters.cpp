#include "converters.h"

#include <quenlith/messages.h>

#include <span>
#include <string>

namespace quenlith::cli {

void AmountWriter::refuse(const SheetAmount& amount, bool truncated) {
    m_failure = truncated ? texts::kNotANumber : SheetErrorMessage(amount.error);
}

namespace {

std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return count;
}

} // namespace

char* AppendStyle(const CapitalStyle& style, char* out) {
    *out++ = '\t';
    return out + StyleTextTo(style, std::span<char, kMaxStyleTextBytes>(out, kMaxStyleTextBytes));
}

void RefuseCapitals(std::string_view text, CapitalReading reading, bool truncated,
                    Refusal& failure) {
    if (reading && truncated) {
        // Only blanks can have followed, or the part kept would show an
        // error; still, what was not seen is not vouched for.
        reading.error = ReadError::TrailingText;
        reading.position = characters(text) + 1;
    }
    failure.set(reading, text);
}

char* DateWriter::convert(std::string_view text, bool truncated, char* out) {
    const FigureDateReading reading = ReadDateInFigures(Trim(text));
    m_failure = FigureDateErrorMessage(reading ? FigureDateError::NotADate : reading.error);
    if (!reading || truncated)
        return nullptr;
    const std::string_view capitals = *ChequeDateOf(reading.date, m_buffer);
    std::memcpy(out, capitals.data(), capitals.size());
    return out + capitals.size();
}

void RefuseDate(std::string_view text, DateReading reading, bool truncated, Refusal& failure) {
    if (reading && truncated) {
        reading.error = DateError::TrailingText;
        reading.position = characters(text) + 1;
    }
    failure.set(reading);
}

} // namespace quenlith::cli
