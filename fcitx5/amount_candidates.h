// What the input method offers for a text typed after QuickPhrase's
// trigger: the capitals of an amount in the styles people ask for most,
// each with a label that says which is which. Kept apart from fcitx5 so
// that the choice of candidates can be tested and measured on its own.
#pragma once

#include <quenlith/conversion/capital_amount.h>

#include <array>
#include <cstddef>
#include <string_view>

namespace quenlith::fcitx5 {

struct Candidate {
    std::string_view commit;  // the text put into the program
    std::string_view display; // what the candidate list shows
    bool notice = false;      // shown only: choosing it puts nothing into the program
};

// Room for every candidate of one keystroke: the texts point into it.
class Candidates {
public:
    static constexpr std::size_t kMaxCount = 5;

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const Candidate& operator[](std::size_t i) const { return m_items[i]; }
    const Candidate* begin() const { return m_items.data(); }
    const Candidate* end() const { return m_items.data() + m_count; }

private:
    friend void CandidatesFor(std::string_view input, Candidates& out);
    // A capital text, a blank and a label of at most 12 characters.
    static constexpr std::size_t kSlotBytes = kMaxCapitalBytes + 64;

    std::array<Candidate, kMaxCount> m_items{};
    std::array<std::array<char, kSlotBytes>, kMaxCount> m_slots{};
    std::size_t m_count = 0;
};

// Fills `out` with the candidates for `input`, or none when it is not an
// amount. An amount too large to write gives one notice with the range
// message, which commits nothing.
// Example: "123.45" -> 壹佰贰拾叁圆肆角伍分, 人民币壹佰贰拾叁元肆角伍分, …
void CandidatesFor(std::string_view input, Candidates& out);

} // namespace quenlith::fcitx5
