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

// The blanks around an amount: the bytes 0 to 32, the no-break blanks
// U+00A0 and U+202F, and the ideographic blank U+3000.
inline std::size_t BlankAtStart(std::string_view t) {
    if (t.empty())
        return 0;
    if (static_cast<unsigned char>(t.front()) <= 32)
        return 1;
    return t.starts_with("\u3000") || t.starts_with("\u202f") ? 3 : t.starts_with("\u00a0") ? 2 : 0;
}

inline std::size_t BlankAtEnd(std::string_view t) {
    if (t.empty())
        return 0;
    if (static_cast<unsigned char>(t.back()) <= 32)
        return 1;
    return t.ends_with("\u3000") || t.ends_with("\u202f") ? 3 : t.ends_with("\u00a0") ? 2 : 0;
}

// The traditional and variant forms the reader takes, each with the
// simplified character the writer's default style writes for it.
inline constexpr std::array<std::array<std::string_view, 2>, 9> kVariants = {{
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

// `text` with every character that `spell` gives another spelling for
// replaced by it.
template <typename Spell> std::string Respelled(std::string_view text, Spell spell) {
    std::string plain;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t n = std::min<std::size_t>(b < 0x80   ? 1
                                                    : b < 0xe0 ? 2
                                                    : b < 0xf0 ? 3
                                                               : 4,
                                                    text.size() - i);
        plain += spell(text.substr(i, n));
        i += n;
    }
    return plain;
}

// The text in simplified characters only.
inline std::string Simplified(std::string_view text) {
    return Respelled(text, [](std::string_view c) {
        for (const auto& [variant, simplified] : kVariants) {
            if (c == variant)
                return simplified;
        }
        return c;
    });
}

// The text as the writer would spell it: blanks and a closing 。 taken off,
// and in one set of characters. That is the traditional one (貳 參 陸 億 萬
// 圓 負 幣, the variant 叄 as 參) when every character that has a
// traditional form is written in it, the simplified one otherwise: a text
// that mixes them is in no style, and reads back as simplified.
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
    const std::string simplified = Simplified(text);
    if (simplified == text)
        return simplified;
    for (const auto& [variant, plain] : kVariants) {
        if (text.find(plain) != std::string_view::npos)
            return simplified;
    }
    return Respelled(text, [](std::string_view c) { return c == "叄" ? "參" : c; });
}

} // namespace quenlith_test
