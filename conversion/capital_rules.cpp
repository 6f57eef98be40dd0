#include "capital_rules.h"

namespace quenlith::rules {

namespace {

// The position unit of place i (1 = units), for places 2 to 13.
constexpr std::array<std::uint8_t, 14> kPlaceUnit = {
    0, 0, kShi, kBai, kQian, kWan, kShi, kBai, kQian, kYi, kShi, kBai, kQian, kWan,
};

// Every character we read is three bytes of UTF-8 in U+4E00..U+9FFF, so its
// low bits tell them apart; an open-addressed table keeps the look-up to a
// load or two.
constexpr std::size_t kSlots = 128;

constexpr char32_t codePoint(std::string_view glyph) {
    return (static_cast<char32_t>(static_cast<unsigned char>(glyph[0]) & 0x0f) << 12) |
           (static_cast<char32_t>(static_cast<unsigned char>(glyph[1]) & 0x3f) << 6) |
           (static_cast<char32_t>(static_cast<unsigned char>(glyph[2]) & 0x3f));
}

constexpr std::size_t slotOf(char32_t cp) {
    return (cp * 2654435761u >> 13) % kSlots;
}

struct Slot {
    char32_t cp = 0;
    std::uint8_t token = kGlyphCount;
};

constexpr std::array<Slot, kSlots> makeSlots() {
    std::array<Slot, kSlots> slots{};
    auto put = [&](std::string_view glyph, std::uint8_t token) {
        std::size_t s = slotOf(codePoint(glyph));
        while (slots[s].cp != 0)
            s = (s + 1) % kSlots;
        slots[s] = {codePoint(glyph), token};
    };
    for (std::size_t t = 0; t < kGlyphCount; ++t)
        put(kGlyphs[t], static_cast<std::uint8_t>(t));
    for (const Alias& alias : kTraditional)
        put(alias.glyph, alias.token);
    return slots;
}

constexpr std::array<Slot, kSlots> kSlotTable = makeSlots();

} // namespace

Decoded DecodeOne(std::string_view text) {
    const auto b0 = static_cast<unsigned char>(text[0]);
    if ((b0 & 0xf0) != 0xe0 || text.size() < 3) {
        // Not a three-byte character: skip one character of any length, so
        // that positions stay counted in characters.
        std::uint8_t bytes = 1;
        if (b0 >= 0xc2 && b0 < 0xf5) {
            const std::uint8_t want = b0 < 0xe0 ? 2 : b0 < 0xf0 ? 3 : 4;
            while (bytes < want && bytes < text.size() &&
                   (static_cast<unsigned char>(text[bytes]) & 0xc0) == 0x80)
                ++bytes;
        }
        return {kGlyphCount, bytes};
    }
    const auto b1 = static_cast<unsigned char>(text[1]);
    const auto b2 = static_cast<unsigned char>(text[2]);
    if ((b1 & 0xc0) != 0x80 || (b2 & 0xc0) != 0x80)
        return {kGlyphCount, static_cast<std::uint8_t>((b1 & 0xc0) == 0x80 ? 2 : 1)};
    const char32_t cp = (static_cast<char32_t>(b0 & 0x0f) << 12) |
                        (static_cast<char32_t>(b1 & 0x3f) << 6) | (b2 & 0x3f);
    for (std::size_t s = slotOf(cp);; s = (s + 1) % kSlots) {
        if (kSlotTable[s].cp == cp)
            return {kSlotTable[s].token, 3};
        if (kSlotTable[s].cp == 0)
            return {kGlyphCount, 3};
    }
}

// The rules, one place at a time from the right, as a cheque is written:
//  - a non-zero digit writes itself and its unit;
//  - a run of zero digits writes one 零 when it ends (at its lowest place)
//    under a non-zero digit, except that where it ends at the 万, 亿 or
//    units place that 零 is optional, and stands after 万/亿/圆;
//  - 万 and 亿 stand even over a zero digit, but 万 not over a zero group;
//  - 圆 when there is an integer part; 零 after it when 角 is zero and 分
//    is not; 整 after 圆, optional after 角, never after 分.
void WriteTokens(std::uint64_t fen, bool negative, const CapitalStyle& style, bool marked,
                 TokenRow& row) {
    auto optionalZero = [&](OptionalZeros which, Token mark) {
        if (marked)
            row.prepend(mark);
        else if (Has(style.zeros, which))
            row.prepend(0);
    };
    const std::uint8_t yuan = style.unit == Unit::Formal ? kYuanFormal : kYuanCommon;
    const std::uint8_t whole = style.whole == Whole::Whole ? kWhole : kExact;

    if (fen == 0) {
        row.prepend(0);
    } else {
        const std::uint64_t integer = fen / 100;
        const auto jiao = static_cast<std::uint8_t>(fen / 10 % 10);
        const auto hundredths = static_cast<std::uint8_t>(fen % 10);

        if (hundredths != 0) {
            row.prepend(kFen);
            row.prepend(hundredths);
        } else if (jiao == 0 || style.wholeAfterJiao) {
            row.prepend(whole);
        }
        if (jiao != 0) {
            row.prepend(kJiao);
            row.prepend(jiao);
            if (integer != 0 && integer % 10 == 0)
                optionalZero(OptionalZeros::Units, kOptionalUnits);
        } else if (hundredths != 0 && integer != 0) {
            row.prepend(0);
        }

        if (integer != 0) {
            const bool wanGroupWritten = integer / 10000 % 10000 != 0;
            std::uint64_t rest = integer;
            bool rightIsZero = false;
            for (std::size_t place = 1; rest != 0; ++place, rest /= 10) {
                const auto v = static_cast<std::uint8_t>(rest % 10);
                if (place == 1) {
                    row.prepend(yuan);
                    if (v != 0)
                        row.prepend(v);
                } else if (v != 0) {
                    row.prepend(kPlaceUnit[place]);
                    row.prepend(v);
                } else if (place == 5) {
                    if (!rightIsZero)
                        optionalZero(OptionalZeros::Wan, kOptionalWan);
                    if (wanGroupWritten)
                        row.prepend(kWan);
                } else if (place == 9) {
                    if (!rightIsZero)
                        optionalZero(OptionalZeros::Yi, kOptionalYi);
                    row.prepend(kYi);
                } else if (!rightIsZero) {
                    row.prepend(0);
                }
                rightIsZero = v == 0;
            }
        }
        if (negative)
            row.prepend(kNegative);
    }
    if (style.prefix) {
        row.prepend(kBi);
        row.prepend(kMin);
        row.prepend(kRen);
    }
}

} // namespace quenlith::rules
