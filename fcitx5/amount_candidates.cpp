#include "amount_candidates.h"

#include <quenlith/conversion/capital_style.h>
#include <quenlith/conversion/cheque_date.h>
#include <quenlith/conversion/style_text.h>
#include <quenlith/messages.h>

#include <cstring>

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
constexpr std::string_view kDefaultLabel = texts::kStandardStyle;
constexpr std::string_view kDateLabel = texts::kChequeDateCandidate;

char* append(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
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
    for (const CapitalStyle& style : kOffers) {
        auto& slot = out.m_slots[out.m_count];
        CapitalBuffer buffer;
        const CapitalWriting writing = CapitalsOfText(input, '.', style, buffer);
        if (writing.error == AmountError::NotANumber)
            return;
        if (!writing) {
            // Too large to write: say so rather than offer nothing.
            const std::string_view why = AmountErrorMessage(writing.error);
            out.m_items[0] = {why, why, true};
            out.m_count = 1;
            return;
        }
        const std::string_view text = writing.capitals;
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
