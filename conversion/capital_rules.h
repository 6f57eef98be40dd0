// The one description of the bill rules that both directions use. The writer
// turns an amount into a row of tokens and draws each token's character from
// kGlyphs; the reader turns characters into the same tokens through kGlyphs
// (and the traditional forms), works out the amount, and has the writer
// write it again with every optional 零 marked, so that a text is accepted
// exactly when the writer could have written it. Internal to the core.
#pragma once

#include <quenlith/conversion/capital_amount.h>
#include <quenlith/conversion/capital_style.h>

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

// kGlyphs packed four bytes a token (the fourth is 0), for the writer's
// fixed-size copies.
inline constexpr auto kGlyphBytes = [] {
    std::array<std::array<char, 4>, kGlyphCount> bytes{};
    for (std::size_t t = 0; t < kGlyphCount; ++t) {
        for (std::size_t b = 0; b < 3; ++b)
            bytes[t][b] = kGlyphs[t][b];
    }
    return bytes;
}();

// The traditional and variant forms people write, read as the token beside
// them. The first form of a token is the one the traditional style writes
// (參, not the variant 叄).
struct Alias {
    std::string_view glyph;
    Token token;
};
inline constexpr std::array<Alias, 9> kTraditional = {{
    {"貳", Token{2}},
    {"參", Token{3}},
    {"叄", Token{3}},
    {"陸", Token{6}},
    {"億", kYi},
    {"萬", kWan},
    {"圓", kYuanFormal},
    {"負", kNegative},
    {"幣", kBi},
}};

// kGlyphBytes with the traditional style's forms.
inline constexpr auto kTraditionalGlyphBytes = [] {
    auto bytes = kGlyphBytes;
    std::array<bool, kGlyphCount> replaced{};
    for (const Alias& alias : kTraditional) {
        if (replaced[alias.token])
            continue;
        replaced[alias.token] = true;
        for (std::size_t b = 0; b < 3; ++b)
            bytes[alias.token][b] = alias.glyph[b];
    }
    return bytes;
}();

// The longest row of tokens the writer makes, optional 零 included.
inline constexpr std::size_t kMaxTokens = kMaxCapitalBytes / 3;

// A row of tokens written from the right: the row is [begin, end). Two
// spare slots before the longest row let a step store all of its candidate
// tokens before it knows how many it keeps; the whole is rounded up to
// eight-byte words, so that rows can be compared a word at a time.
struct TokenRow {
    static constexpr std::size_t end = (kMaxTokens + 2 + 7) / 8 * 8;
    std::array<std::uint8_t, end> tokens;
    std::size_t begin = end;

    void prepend(std::uint8_t token) { tokens[--begin] = token; }
    std::size_t size() const { return end - begin; }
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

// Any other character, valid UTF-8 or not; out of line, as it is rare.
Decoded DecodeForeign(std::string_view text);

namespace detail {

// Every character we read is three bytes of UTF-8; their 24 bits are
// looked up in a perfect hash table, so a character costs one load and one
// comparison. A stored key is valid UTF-8, so a match also validates.
// The three bytes in little-endian order, so that a reader may also take
// them from a four-byte load.
constexpr std::uint32_t keyOf(std::string_view glyph) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(glyph[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(glyph[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(glyph[2])) << 16;
}

constexpr unsigned kSlotBits = 6;
constexpr std::uint32_t kNoKey = 0xffffffff;

struct Slot {
    std::uint32_t key = kNoKey;
    std::uint8_t token = kGlyphCount;
};

constexpr std::size_t slotOf(std::uint32_t key, std::uint32_t multiplier) {
    return (key * multiplier) >> (32 - kSlotBits);
}

// Whether no two of our characters share a slot under `multiplier`.
constexpr bool isPerfect(std::uint32_t multiplier) {
    std::array<bool, std::size_t{1} << kSlotBits> used{};
    bool clash = false;
    auto take = [&](std::string_view glyph) {
        const std::size_t slot = slotOf(keyOf(glyph), multiplier);
        clash = clash || used[slot];
        used[slot] = true;
    };
    for (std::string_view glyph : kGlyphs)
        take(glyph);
    for (const Alias& alias : kTraditional)
        take(alias.glyph);
    return !clash;
}

// Found by trying odd multiples of 2654435761 in turn (too long a search
// for every compiler's constant evaluation); the assertion keeps it honest
// should the characters change.
inline constexpr std::uint32_t kMultiplier = 0x18849c15;
static_assert(isPerfect(kMultiplier));

inline constexpr auto kSlots = [] {
    std::array<Slot, std::size_t{1} << kSlotBits> slots{};
    for (std::size_t t = 0; t < kGlyphCount; ++t)
        slots[slotOf(keyOf(kGlyphs[t]), kMultiplier)] = {keyOf(kGlyphs[t]),
                                                         static_cast<std::uint8_t>(t)};
    for (const Alias& alias : kTraditional)
        slots[slotOf(keyOf(alias.glyph), kMultiplier)] = {keyOf(alias.glyph), alias.token};
    return slots;
}();

} // namespace detail

inline Decoded DecodeOne(std::string_view text) {
    if (text.size() >= 3) {
        const std::uint32_t key = detail::keyOf(text);
        const detail::Slot& slot = detail::kSlots[detail::slotOf(key, detail::kMultiplier)];
        if (slot.key == key)
            return {slot.token, 3};
    }
    return DecodeForeign(text);
}

} // namespace quenlith::rules
