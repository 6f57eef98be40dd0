#include <quenlith/amount_field.h>

#include "blanks.h"

namespace quenlith {

namespace {

template <typename Char> std::basic_string_view<Char> pasteLine(std::basic_string_view<Char> text) {
    std::size_t end = 0;
    while (end < text.size() && text[end] != Char('\n') && text[end] != Char('\r'))
        ++end;
    std::size_t first = 0;
    while (first < end && blanks::IsEdgeByte(text[first]))
        ++first;
    while (end > first && blanks::IsEdgeByte(text[end - 1]))
        --end;
    return text.substr(first, end - first);
}

} // namespace

std::string_view PasteLine(std::string_view text) {
    return pasteLine(text);
}

std::u16string_view PasteLine(std::u16string_view text) {
    return pasteLine(text);
}

} // namespace quenlith
