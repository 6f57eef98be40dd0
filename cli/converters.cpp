#include "converters.h"

#include <quenlith/messages.h>

#include <cstdio>

namespace quenlith::cli {

char* AmountWriter::convertGeneral(std::string_view text, bool truncated, char* out) {
    m_failure = texts::kNotANumber;
    if (truncated)
        return nullptr;
    const SheetAmount amount = ReadSheetAmount(text);
    if (!amount) {
        m_failure = SheetErrorMessage(amount.error);
        return nullptr;
    }
    return copy(*CapitalsOfFen(amount.fen, amount.negative, m_style, m_buffer), out);
}

namespace {

std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return count;
}

} // namespace

char* CapitalsReader::refuse(std::string_view text, CapitalReading reading, bool truncated) {
    if (reading && truncated) {
        // Only blanks can have followed, or the part kept would show an
        // error; still, what was not seen is not vouched for.
        reading.error = ReadError::TrailingText;
        reading.position = characters(text) + 1;
    }
    const std::string_view reason = ReadErrorMessage(reading.error);
    const int n =
        reading.error == ReadError::Empty
            ? std::snprintf(m_failure, sizeof m_failure, "系统提示：%.*s",
                            static_cast<int>(reason.size()), reason.data())
            : std::snprintf(m_failure, sizeof m_failure, "系统提示：第%zu个字：%.*s",
                            reading.position, static_cast<int>(reason.size()), reason.data());
    m_failureSize = n < 0 ? 0 : std::min(static_cast<std::size_t>(n), sizeof m_failure - 1);
    return nullptr;
}

} // namespace quenlith::cli
