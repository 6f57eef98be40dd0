#include "amount_candidates.h"

#include <quenlith/amount_text.h>
#include <quenlith/conversion/capital_style.h>
#include <quenlith/conversion/cheque_date.h>
#include <quenlith/conversion/style_text.h>

#include <cmath>
#include <cstring>
#include <optional>

namespace quenlith::fcitx5 {

namespace {

// The window's form first, then the forms that vouchers and invoices ask
// for most, each labelled with its words in the style grammar, which the
// tool, the page and the spreadsheet and database functions take too. A
// form that writes the same text as one before it is skipped.
constexpr CapitalStyle kOffers[] = {
    {},
    {.unit = Unit::Common, .prefix = true},
    {.unit = Unit::Common},
    {.zeros = OptionalZeros::All},
};
// The window's form has no words of its own.
constexpr std::string_view kDefaultLabel = "标准";
constexpr std::string_view kDateLabel = "支票日期";

char* append(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

struct TypedAmount {
    std::uint64_t fen = 0;
    bool negative = false;
    bool inRange = false;
};

std::optional<TypedAmount> typedAmount(std::string_view input) {
    TypedAmount amount;
    if (const auto fen = PlainTextToFen(input, '.', amount.negative)) {
        amount.fen = *fen;
        amount.inRange = *fen <= kMaxFen;
        return amount;
    }
    try {
        const double value = TextToAmount(input, '.');
        amount.negative = std::signbit(value);
        if (const auto fen = RoundToFen(std::fabs(value)); fen && *fen <= kMaxFen)
            amount = {*fen, amount.negative, true};
        return amount;
    } catch (const EConvertError&) {
    } catch (const EOverflow&) {
        return amount;
    }
    return std::nullopt;
}

} // namespace

void CandidatesFor(std::string_view input, Candidates& out) {
    out.m_count = 0;
    if (const auto date = ParseIsoDate(input)) {
        auto& slot = out.m_slots[0];
        ChequeDateBuffer buffer;
        const std::string_view text = *ChequeDateOf(*date, buffer);
        char* p = append(slot.data(), text);
        p = append(append(append(p, "（"), kDateLabel), "）");
        out.m_items[0] = {{slot.data(), text.size()},
                          {slot.data(), static_cast<std::size_t>(p - slot.data())},
                          false};
        out.m_count = 1;
        return;
    }
    // QuickPhrase passes what was typed; a lone sign or separator is not yet
    // an amount, and offering 零 for it would only get in the way.
    if (input.find_first_of("0123456789") == std::string_view::npos)
        return;
    const auto amount = typedAmount(input);
    if (!amount)
        return;
    if (!amount->inRange) {
        out.m_items[0] = {kRangeMessage, kRangeMessage, true};
        out.m_count = 1;
        return;
    }
    for (const CapitalStyle& style : kOffers) {
        auto& slot = out.m_slots[out.m_count];
        CapitalBuffer buffer;
        const std::string_view text = *CapitalsOfFen(amount->fen, amount->negative, style, buffer);
        bool seen = false;
        for (std::size_t i = 0; i < out.m_count && !seen; ++i)
            seen = out.m_items[i].commit == text;
        if (seen)
            continue;
        char* p = append(slot.data(), text);
        p = append(p, "（");
        std::array<char, kMaxStyleTextBytes> words;
        const std::size_t n = StyleTextTo(style, words);
        p = append(p, n ? std::string_view(words.data(), n) : kDefaultLabel);
        p = append(p, "）");
        out.m_items[out.m_count++] = {{slot.data(), text.size()},
                                      {slot.data(), static_cast<std::size_t>(p - slot.data())},
                                      false};
    }
}

} // namespace quenlith::fcitx5
