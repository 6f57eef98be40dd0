#include "quenlith_web.h"

#include "conversion/capital_amount.h"
#include "platform/amount_text.h"
#include "ui/window_texts.h"

#include <algorithm>
#include <cstring>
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

} // namespace

extern "C" {

int quenlith_to_capitals(const char* text, std::size_t length, char separator, unsigned style,
                         char* out, std::size_t capacity, std::size_t* written) {
    double amount = 0;
    // The window's two boxes: a text that is no number, and any other failure.
    try {
        amount = platform::TextToAmount({text, length}, separator);
    } catch (const platform::EConvertError&) {
        return answer(QUENLITH_NOT_A_NUMBER, texts::kNotANumber, out, capacity, written);
    } catch (...) {
        return answer(QUENLITH_OTHER_FAILURE, texts::kOtherFailure, out, capacity, written);
    }
    (void)style;
    CapitalBuffer buffer;
    if (const auto capitals = CapitalsOf(amount, buffer))
        return answer(QUENLITH_OK, *capitals, out, capacity, written);
    return answer(QUENLITH_OUT_OF_RANGE, kRangeMessage, out, capacity, written);
}

int quenlith_read_capitals(const char* text, std::size_t length, char* out, std::size_t capacity,
                           std::size_t* written, double* fen, unsigned* style,
                           std::size_t* position) {
    (void)text;
    (void)length;
    *fen = 0;
    *style = 0;
    *position = 1;
    return answer(QUENLITH_NOT_CAPITALS, "", out, capacity, written);
}

char quenlith_decimal_separator_from(const char* text, std::size_t length) {
    return platform::DecimalSeparatorFrom({text, length});
}

void quenlith_trim(const char* text, std::size_t length, std::size_t* begin, std::size_t* end) {
    const std::string_view trimmed = platform::Trim({text, length});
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
        texts::kReminder,       texts::kNotANumber,  texts::kOtherFailure,  texts::kCopied,
        texts::kNothingToCopy,  texts::kContactLine, texts::kPasteTooLong, kRangeMessage.data(),
    };
    return id >= 0 && id < static_cast<int>(std::size(kTexts)) ? kTexts[id] : "";
}

} // extern "C"
