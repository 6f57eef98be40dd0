// The one description of the bill rules that both directions use. The writer
// turns an amount into a row of tokens and draws each token's character from
// kGlyphs; the reader turns characters into the same tokens through kGlyphs
// (and the traditional forms), works out the amount, and has the writer
// write it again with every optional 零 marked, so that a text is accepted
// exactly when the writer could have written it. Internal to the core.
#pragma once

#include "capital_amount.h"
#include "capital_style.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quenlith::rules {

enum Token : std::uint8_t {
    // 0-9 are the digits 零..玖
    kShi = 10,
    kBai,
    kQian,
    kWan,
    kYi,
    kYuanFormal, // 圆
    kYuanCommon, // 元
    kJiao,
    kFen,
    kWhole, // 整
    kExact, // 正
    kNegative,
    kRen, // 人民币, one token a character
    kMin,
    kBi,
    kGlyphCount,
    // Only in a marked row: a 零 the style may write or leave out.
    kOptionalYi = kGlyphCount,
    kOptionalWan,
    kOptionalUnits,
};

inline constexpr std::array<std::string_view, kGlyphCount> kGlyphs = {
    CapitalChar(1),
    CapitalChar(2),
    CapitalChar(3),
    CapitalChar(4),
    CapitalChar(5),
    CapitalChar(6),
    CapitalChar(7),
    CapitalChar(8),
    CapitalChar(9),
    CapitalChar(10),
    CapitalChar(15),
    CapitalChar(16),
    CapitalChar(17),
    CapitalChar(18),
    CapitalChar(22),
    CapitalChar(14),
    "元",
    CapitalChar(13),
    CapitalChar(12),
    "整",
    "正",
    "负",
    "人",
    "民",
    "币",
};

// Read as the token beside them; never written.
struct Alias {
    std::string_view glyph;
    Token token;
};
inline constexpr std::array<Alias, 5> kTraditional = {{
    {"貳", Token{2}},
    {"陸", Token{6}},
    {"億", kYi},
    {"萬", kWan},
    {"圓", kYuanFormal},
}};

// The longest row of tokens the writer makes, optional 零 included.
inline constexpr std::size_t kMaxTokens = kMaxCapitalBytes / 3;

// A row of tokens written from the right: the row is [begin, kMaxTokens).
struct TokenRow {
    std::array<std::uint8_t, kMaxTokens> tokens;
    std::size_t begin = kMaxTokens;

    void prepend(std::uint8_t token) { tokens[--begin] = token; }
    std::size_t size() const { return kMaxTokens - begin; }
    const std::uint8_t* data() const { return tokens.data() + begin; }
};

// Writes `fen` (at most kMaxFen) in `style` into `row`. With `marked`, every
// optional 零 the amount allows is written as its kOptional* token whatever
// style.zeros says; otherwise style.zeros decides.
void WriteTokens(std::uint64_t fen, bool negative, const CapitalStyle& style, bool marked,
                 TokenRow& row);

// The token of the character that starts `text` (kGlyphCount when it is
// none of ours) and the number of bytes it takes (at least 1).
struct Decoded {
    std::uint8_t token;
    std::uint8_t bytes;
};
Decoded DecodeOne(std::string_view text);

} // namespace quenlith::rules
