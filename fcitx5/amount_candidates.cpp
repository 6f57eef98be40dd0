#include "amount_candidates.h"

#include <quenlith/amount_text.h>
#include <quenlith/conversion/capital_style.h>

#include <cmath>
#include <cstring>
#include <optional>

namespace quenlith::fcitx5 {

namespace {

struct Offer {
    CapitalStyle style;
    std::string_view label;
};

// The window's form first, then the forms that vouchers and invoices ask
// for most. A form that writes the same text as one before it is skipped.
const Offer kOffers[] = {
    {{}, "标准"},
    {{.unit = Unit::Common, .prefix = true}, "元 人民币"},
    {{.unit = Unit::Common}, "元"},
    {{.zeros = OptionalZeros::All}, "零"},
};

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
    for (const Offer& offer : kOffers) {
        auto& slot = out.m_slots[out.m_count];
        CapitalBuffer buffer;
        const std::string_view text =
            *CapitalsOfFen(amount->fen, amount->negative, offer.style, buffer);
        bool seen = false;
        for (std::size_t i = 0; i < out.m_count && !seen; ++i)
            seen = out.m_items[i].commit == text;
        if (seen)
            continue;
        char* p = slot.data();
        std::memcpy(p, text.data(), text.size());
        const std::string_view commit{p, text.size()};
        p += text.size();
        std::memcpy(p, "（", 3);
        p += 3;
        std::memcpy(p, offer.label.data(), offer.label.size());
        p += offer.label.size();
        std::memcpy(p, "）", 3);
        p += 3;
        out.m_items[out.m_count++] = {
            commit, {slot.data(), static_cast<std::size_t>(p - slot.data())}, false};
    }
}

} // namespace quenlith::fcitx5
