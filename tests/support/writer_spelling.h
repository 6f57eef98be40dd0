// What the tests and the fuzz targets hold the reader to, kept apart from
// the core on purpose: an accepted text, written again in the style it was
// read in, gives this text.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quenlith_test {

inline std::size_t BlankAtStart(std::string_view t) {
    if (t.empty())
        return 0;
    if (static_cast<unsigned char>(t.front()) <= 32)
        return 1;
    return t.starts_with("\u3000") ? 3 : t.starts_with("\u00a0") ? 2 : 0;
}

inline std::size_t BlankAtEnd(std::string_view t) {
    if (t.empty())
        return 0;
    if (static_cast<unsigned char>(t.back()) <= 32)
        return 1;
    return t.ends_with("\u3000") ? 3 : t.ends_with("\u00a0") ? 2 : 0;
}

// The text as the writer would spell it: blanks and a closing 。 taken off,
// the traditional and variant forms (貳 參 叄 陸 億 萬 圓 負 幣) replaced.
inline std::string WriterSpelling(std::string_view text) {
    while (const std::size_t n = BlankAtStart(text))
        text.remove_prefix(n);
    while (const std::size_t n = BlankAtEnd(text))
        text.remove_suffix(n);
    if (text.ends_with("。")) {
        text.remove_suffix(3);
        while (const std::size_t n = BlankAtEnd(text))
            text.remove_suffix(n);
    }
    constexpr std::array<std::array<std::string_view, 2>, 9> kVariants = {{
        {"貳", "贰"},
        {"參", "叁"},
        {"叄", "叁"},
        {"陸", "陆"},
        {"億", "亿"},
        {"萬", "万"},
        {"圓", "圆"},
        {"負", "负"},
        {"幣", "币"},
    }};
    std::string plain;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t n = std::min<std::size_t>(b < 0x80   ? 1
                                                    : b < 0xe0 ? 2
                                                    : b < 0xf0 ? 3
                                                               : 4,
                                                    text.size() - i);
        std::string_view c = text.substr(i, n);
        for (const auto& [variant, simplified] : kVariants) {
            if (c == variant)
                c = simplified;
        }
        plain += c;
        i += n;
    }
    return plain;
}

} // namespace quenlith_test
