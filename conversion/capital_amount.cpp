#include "capital_amount.h"

#include "capital_rules.h"
#include "platform/amount_text.h"

#include <cmath>
#include <cstring>

namespace quenlith {

namespace {

// The count of fen in `amount`, rounded as the "0.00" text rounds it, or
// std::nullopt when that text has more than thirteen integer digits.
std::optional<std::uint64_t> fenOf(double magnitude) {
    char amountText[platform::kMaxAmountTextBytes];
    // The separator is never read, so any byte serves.
    const std::size_t len = platform::FormatAmountTo(magnitude, '.', amountText);
    // Sixteen bytes hold thirteen integer digits, the separator and two decimals.
    if (len > 16)
        return std::nullopt;
    std::uint64_t fen = 0;
    for (std::size_t i = 0; i < len; ++i) {
        if (i != len - 3)
            fen = fen * 10 + static_cast<unsigned>(amountText[i] - '0');
    }
    return fen;
}

std::string_view render(const rules::TokenRow& row, CapitalBuffer& buffer) {
    char* out = buffer.data();
    for (std::size_t i = row.begin; i < rules::kMaxTokens; ++i) {
        // A fixed three-byte copy, which the compiler inlines.
        std::memcpy(out, rules::kGlyphs[row.tokens[i]].data(), 3);
        out += 3;
    }
    return {buffer.data(), static_cast<std::size_t>(out - buffer.data())};
}

} // namespace

std::optional<std::string_view> CapitalsOfFen(std::uint64_t fen, bool negative,
                                              const CapitalStyle& style, CapitalBuffer& buffer) {
    if (fen > kMaxFen)
        return std::nullopt;
    rules::TokenRow row;
    rules::WriteTokens(fen, negative, style, false, row);
    return render(row, buffer);
}

std::optional<std::string_view> CapitalsOf(double amount, const CapitalStyle& style,
                                           CapitalBuffer& buffer) {
    if (!std::isfinite(amount))
        return std::nullopt;
    const auto fen = fenOf(std::fabs(amount));
    if (!fen)
        return std::nullopt;
    return CapitalsOfFen(*fen, std::signbit(amount), style, buffer);
}

std::optional<std::string_view> CapitalsOf(double amount, CapitalBuffer& buffer) {
    return CapitalsOf(amount, CapitalStyle{}, buffer);
}

std::optional<std::string> CapitalsOf(double amount, const CapitalStyle& style) {
    CapitalBuffer buffer;
    if (const auto text = CapitalsOf(amount, style, buffer))
        return std::string(*text);
    return std::nullopt;
}

std::optional<std::string> CapitalsOf(double amount) {
    return CapitalsOf(amount, CapitalStyle{});
}

} // namespace quenlith
