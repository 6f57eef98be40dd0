/*
 * Checks whether a capital-numeral amount agrees with an amount written in figures, then writes
 * the outcome as a message. CheckCapitals reads the capitals first and stops at the first failure,
 * recording a verdict. CheckMessageTo uses that verdict to pick the message layout, so it reads
 * only the fields CheckCapitals filled for that verdict.
 */
#include <quenlith/conversion/capital_check.h>

#include "amount_reading.h"

#include <quenlith/amount_text.h>
#include <quenlith/messages.h>

#include <algorithm>
#include <cstring>

namespace quenlith {

CapitalCheck CheckCapitals(std::string_view capitals, std::string_view figures,
                           char decimalSeparator) noexcept {
    CapitalCheck check;
    check.reading = ReadCapitals(capitals);
    if (!check.reading)
        return check;
    // Blank figures are not an error, and the capitals are still reported on their own.
    if (Trim(figures).empty()) {
        check.verdict = CheckVerdict::ReadOnly;
        return check;
    }
    const detail::AmountReading amount = detail::ReadAmountText(figures, decimalSeparator);
    check.figuresError = amount.error;
    if (amount.error != AmountError::None) {
        check.verdict = CheckVerdict::FiguresRefused;
        return check;
    }
    check.figuresFen = amount.fen;
    // A negative zero in figures counts as plain zero, so -0 matches capitals for zero.
    check.figuresNegative = amount.negative && amount.fen != 0;
    check.verdict = SameAmount(check.figuresFen, check.figuresNegative, check.reading.fen,
                               check.reading.negative)
                        ? CheckVerdict::Matches
                        : CheckVerdict::Differs;
    return check;
}

std::size_t CheckMessageTo(const CapitalCheck& check, char decimalSeparator,
                           std::span<char, kMaxCheckMessageBytes> out) noexcept {
    std::size_t size = 0;
    const auto put = [&](std::string_view text) {
        // Text is cut off once the fixed span is full, so size never exceeds
        // kMaxCheckMessageBytes.
        const std::size_t n = std::min(text.size(), out.size() - size);
        std::memcpy(out.data() + size, text.data(), n);
        size += n;
    };
    const auto amount = [&](std::uint64_t fen, bool negative) {
        char text[kFenTextRoom];
        const char* const end = FenToText(fen, negative, decimalSeparator, text);
        put({text, static_cast<std::size_t>(end - text)});
    };
    switch (check.verdict) {
    // Capitals that could not be read leave nothing to compare, so the message is the reading
    // error alone.
    case CheckVerdict::Unread:
        put(ReadErrorMessage(check.reading.error));
        break;
    case CheckVerdict::ReadOnly:
    case CheckVerdict::FiguresRefused:
        put(texts::kCheckCapitals);
        put("：");
        amount(check.reading.fen, check.reading.negative);
        // Refused figures add their error after the capitals amount, while ReadOnly ends at the
        // amount.
        if (check.verdict == CheckVerdict::FiguresRefused) {
            put("。");
            put(AmountErrorMessage(check.figuresError));
        }
        break;
    case CheckVerdict::Matches:
    case CheckVerdict::Differs:
        put(check.verdict == CheckVerdict::Matches ? texts::kCheckMatches : texts::kCheckDiffers);
        put("：");
        put(texts::kCheckCapitals);
        put(" ");
        amount(check.reading.fen, check.reading.negative);
        put("，");
        put(texts::kCheckFigures);
        put(" ");
        amount(check.figuresFen, check.figuresNegative);
        break;
    }
    return size;
}

} // namespace quenlith
