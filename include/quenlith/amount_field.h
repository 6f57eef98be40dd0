// The rules of the amount field that the window and the page share: how
// many characters it holds, what a paste puts in, and whether it fits.
//
// Characters are counted as the front end's own strings count them (UTF-16
// code units in Qt and in JavaScript); amounts are ASCII, so the count is
// the same for what the field is meant to hold.
#pragma once

#include <cstddef>
#include <string_view>

namespace quenlith {

// The most characters the amount field holds: every amount below ten
// trillion yuan with sign and two decimals, and room for a separator.
inline constexpr std::size_t kAmountFieldMaxChars = 16;

// The most characters the result field holds: far beyond any capital text
// (the longest, with every prefix, is under 50), yet a paste of a whole
// document into it is refused rather than stalling the field.
inline constexpr std::size_t kResultFieldMaxChars = 32767;

// What a paste puts into the amount field: the first line of `text` (it
// ends at LF or at CR, so "1\r2" gives "1"), without the bytes 0 to 32 at
// both ends. Works on UTF-8 and UTF-16 alike; the view points into `text`.
// Example: PasteLine(" 123.45\r\n6") == "123.45".
std::string_view PasteLine(std::string_view text);
std::u16string_view PasteLine(std::u16string_view text);

// Whether an insertion fits a field of `room` characters: `kept` characters
// of the field stay (its text less the selection it replaces) and
// `inserted` characters come in. A paste or drop that does not fit inserts
// nothing, in either field of the window.
constexpr bool FitsField(std::size_t kept, std::size_t inserted, std::size_t room) {
    return kept <= room && inserted <= room - kept;
}

// The same for the amount field.
constexpr bool FitsAmountField(std::size_t kept, std::size_t inserted) {
    return FitsField(kept, inserted, kAmountFieldMaxChars);
}

} // namespace quenlith
