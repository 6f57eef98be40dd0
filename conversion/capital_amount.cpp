/*
 * Turns amounts into capital-numeral text, and reads amount text for it. Every writing path ends
 * in CapitalsOfFen, which refuses fen above kMaxFen, lays out tokens with rules::WriteTokens and
 * renders them into the caller's CapitalBuffer. Doubles are rounded to fen on their magnitude,
 * with the sign taken from signbit. Text is read exactly where possible and otherwise through
 * TextToAmount, and failures come back as AmountError values.
 */
#include <quenlith/conversion/capital_amount.h>

#include "amount_reading.h"
#include "capital_rules.h"
#include <quenlith/amount_text.h>
#include <quenlith/messages.h>

#include <cmath>
#include <cstring>

namespace quenlith {

namespace {

// Each token becomes a three-byte glyph, so the buffer needs three bytes per token, and the row
// must hold at least one token because last points at its final entry.
std::string_view render(const rules::TokenRow& row, const CapitalStyle& style,
                        CapitalBuffer& buffer) {
    const auto& glyphs = style.traditional ? rules::kTraditionalGlyphBytes : rules::kGlyphBytes;
    // Four bytes copied, three kept: one load and one store a character,
    // with no call. The last character is copied exactly.
    char* out = buffer.data();
    const std::uint8_t* token = row.data();
    const std::uint8_t* const last = token + row.size() - 1;
    // Each copy spills a fourth byte into the next character's place, and the next copy overwrites
    // it; for two tokens the first copy fills bytes 0 to 3 and the last fills 3 to 5, which gives
    // a six-byte view.
    for (; token < last; ++token, out += 3)
        std::memcpy(out, glyphs[*token].data(), 4);
    std::memcpy(out, glyphs[*token].data(), 3);
    return {buffer.data(), static_cast<std::size_t>(out + 3 - buffer.data())};
}

} // namespace

std::optional<std::string_view> CapitalsOfFen(std::uint64_t fen, bool negative,
                                              const CapitalStyle& style, CapitalBuffer& buffer) {
    // The range is checked before any token is written, so an out-of-range amount leaves the
    // buffer untouched.
    if (fen > kMaxFen)
        return std::nullopt;
    rules::TokenRow row;
    rules::WriteTokens(fen, negative, style, false, row);
    return render(row, style, buffer);
}

std::optional<std::string_view> CapitalsOf(double amount, const CapitalStyle& style,
                                           CapitalBuffer& buffer) {
    if (!std::isfinite(amount))
        return std::nullopt;
    // RoundToFen may refuse the magnitude itself, and the sign travels separately, so -0.0 arrives
    // as negative with zero fen.
    const auto fen = RoundToFen(std::fabs(amount));
    if (!fen)
        return std::nullopt;
    return CapitalsOfFen(*fen, std::signbit(amount), style, buffer);
}

std::optional<std::string_view> CapitalsOf(double amount, CapitalBuffer& buffer) {
    return CapitalsOf(amount, CapitalStyle{}, buffer);
}

std::optional<std::string> CapitalsOf(double amount, const CapitalStyle& style) {
    // The view points into this local buffer, so it is copied into a string before the buffer goes
    // away.
    CapitalBuffer buffer;
    if (const auto text = CapitalsOf(amount, style, buffer))
        return std::string(*text);
    return std::nullopt;
}

detail::AmountReading detail::ReadAmountText(std::string_view text,
                                             char decimalSeparator) noexcept {
    AmountReading reading;
    if (const auto exact = PlainTextToFen(text, decimalSeparator, reading.negative)) {
        // An exact reading out of range is refused outright and is not retried through the double
        // reader.
        if (*exact > kMaxFen)
            return {0, false, AmountError::OutOfRange};
        reading.fen = *exact;
        return reading;
    }
    return ReadAmountDouble(text, decimalSeparator);
}

detail::AmountReading detail::ReadAmountDouble(std::string_view text,
                                               char decimalSeparator) noexcept {
    double amount = 0;
    // The function is noexcept, so every exception from TextToAmount has to be caught here and
    // turned into an AmountError.
    try {
        amount = TextToAmount(text, decimalSeparator);
    } catch (const EConvertError&) {
        return {0, false, AmountError::NotANumber};
    } catch (...) { // EOverflow, and any other failure as the window boxes it
        return {0, false, AmountError::OtherFailure};
    }
    // The rounding of CapitalsOf; TextToAmount gives finite values only.
    const auto fen = RoundToFen(std::fabs(amount));
    if (!fen || *fen > kMaxFen)
        return {0, false, AmountError::OutOfRange};
    return {*fen, std::signbit(amount), AmountError::None};
}

CapitalWriting CapitalsOfText(std::string_view text, char decimalSeparator,
                              const CapitalStyle& style, CapitalBuffer& buffer) noexcept {
    const detail::AmountReading reading = detail::ReadAmountText(text, decimalSeparator);
    if (reading.error != AmountError::None)
        return {{}, reading.error};
    // ReadAmountText reports None only with fen at most kMaxFen, so CapitalsOfFen has a value to
    // return here.
    return {*CapitalsOfFen(reading.fen, reading.negative, style, buffer)};
}

CapitalWriting CapitalsOfDecimal(std::string_view text, char decimalSeparator,
                                 const CapitalStyle& style, CapitalBuffer& buffer) noexcept {
    bool negative = false;
    const auto fen = DecimalTextToFen(text, decimalSeparator, negative);
    // Decimal text has no fallback reader, so text that DecimalTextToFen rejects is NotANumber.
    if (!fen)
        return {{}, AmountError::NotANumber};
    if (const auto capitals = CapitalsOfFen(*fen, negative, style, buffer))
        return {*capitals};
    return {{}, AmountError::OutOfRange};
}

std::string_view AmountErrorMessage(AmountError error) noexcept {
    switch (error) {
    case AmountError::None:
        break;
    case AmountError::NotANumber:
        return texts::kNotANumber;
    case AmountError::OtherFailure:
        return texts::kOtherFailure;
    case AmountError::OutOfRange:
        return kRangeMessage;
    }
    return {};
}

std::optional<std::string> CapitalsOf(double amount) {
    return CapitalsOf(amount, CapitalStyle{});
}

} // namespace quenlith
