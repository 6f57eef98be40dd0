// What the core takes for a blank, in one place: around an amount in
// figures or capitals, between the words of a style, and between the groups
// of an amount's digits. Internal to the core.
//
// Two kinds by design: the edge bytes, every byte from 0 to 32, go from
// either end of a text as the window trims what is typed (a line's CR, the
// NULs of fixed-width exports); inside a text only what people type between
// words is a blank, so a stray control byte there stays an error.
#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>

namespace quenlith::blanks {

// A byte trimmed from either end of a text: the control bytes and the space.
// The same test serves the code units of UTF-16, which the window's fields
// hold.
template <typename Unit> constexpr bool IsEdgeByte(Unit c) {
    return static_cast<std::make_unsigned_t<Unit>>(c) <= 32;
}

// A one-byte blank typed between words: space, tab, LF, VT, FF, CR.
constexpr bool IsSpaceByte(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

struct WideBlank {
    std::string_view text; // UTF-8
    bool groupsDigits;     // may stand between groups of three digits
};

// The blanks of more than one byte.
inline constexpr WideBlank kWideBlanks[] = {
    {"\u00a0", true},  // no-break space, which spreadsheets group thousands with
    {"\u202f", true},  // narrow no-break space, the grouping of some locales
    {"\u3000", false}, // ideographic space, as wide as a Chinese character
};

struct Blank {
    std::size_t size = 0; // bytes; 0 when there is no blank
    bool groupsDigits = false;
};

// The wide blank that starts `text`, or none.
constexpr Blank WideBlankAt(std::string_view text) {
    for (const WideBlank& blank : kWideBlanks) {
        if (text.starts_with(blank.text))
            return {blank.text.size(), blank.groupsDigits};
    }
    return {};
}

// The blank typed between words that starts `text`, one byte or wide; of
// the one-byte blanks only the space groups digits.
constexpr Blank BlankAt(std::string_view text) {
    if (!text.empty() && IsSpaceByte(text.front()))
        return {1, text.front() == ' '};
    return WideBlankAt(text);
}

// The bytes of the blank, edge byte or wide, that starts `text`; 0 when none.
constexpr std::size_t EdgeBlankAt(std::string_view text) {
    if (!text.empty() && IsEdgeByte(text.front()))
        return 1;
    return WideBlankAt(text).size;
}

// The bytes of the blank, edge byte or wide, that ends `text`; 0 when none.
constexpr std::size_t EdgeBlankBefore(std::string_view text) {
    if (!text.empty() && IsEdgeByte(text.back()))
        return 1;
    for (const WideBlank& blank : kWideBlanks) {
        if (text.ends_with(blank.text))
            return blank.text.size();
    }
    return 0;
}

} // namespace quenlith::blanks
