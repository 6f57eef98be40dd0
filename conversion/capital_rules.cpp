#include "capital_rules.h"

namespace quenlith::rules {

namespace {

// The position unit of place i (1 = units), for places 2 to 13.
constexpr std::array<std::uint8_t, 14> kPlaceUnit = {
    0, 0, kShi, kBai, kQian, kWan, kShi, kBai, kQian, kYi, kShi, kBai, kQian, kWan,
};

} // namespace

Decoded DecodeForeign(std::string_view text) {
    // Skip one character of any length, so that positions stay counted in
    // characters; a byte that starts no valid sequence counts as one.
    const auto b0 = static_cast<unsigned char>(text[0]);
    const std::size_t want = b0 < 0xc2 ? 1 : b0 < 0xe0 ? 2 : b0 < 0xf0 ? 3 : b0 < 0xf5 ? 4 : 1;
    std::uint8_t bytes = 1;
    while (bytes < want && bytes < text.size() &&
           (static_cast<unsigned char>(text[bytes]) & 0xc0) == 0x80)
        ++bytes;
    return {kGlyphCount, bytes};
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
    std::uint8_t* const tokens = row.tokens.data();
    std::size_t at = row.begin;
    auto prepend = [&](std::uint8_t token) { tokens[--at] = token; };
    auto optionalZero = [&](OptionalZeros which, Token mark) {
        if (marked)
            prepend(mark);
        else if (Has(style.zeros, which))
            prepend(0);
    };
    const std::uint8_t yuan = style.unit == Unit::Formal ? kYuanFormal : kYuanCommon;
    const std::uint8_t whole = style.whole == Whole::Whole ? kWhole : kExact;

    if (fen == 0) {
        prepend(0);
    } else {
        const std::uint64_t integer = fen / 100;
        const auto cents = static_cast<std::uint32_t>(fen % 100);
        const auto jiao = static_cast<std::uint8_t>(cents / 10);
        const auto hundredths = static_cast<std::uint8_t>(cents % 10);

        if (hundredths != 0) {
            prepend(kFen);
            prepend(hundredths);
        } else if (jiao == 0 || style.wholeAfterJiao) {
            prepend(whole);
        }
        if (jiao != 0) {
            prepend(kJiao);
            prepend(jiao);
            if (integer != 0 && integer % 10 == 0)
                optionalZero(OptionalZeros::Units, kOptionalUnits);
        } else if (hundredths != 0 && integer != 0) {
            prepend(0);
        }

        if (integer != 0) {
            // The digits of places 1 to 13, taken a group of four (or five)
            // at a time in 32-bit arithmetic.
            std::array<std::uint8_t, 14> digit{};
            const auto groups = {static_cast<std::uint32_t>(integer % 10000),
                                 static_cast<std::uint32_t>(integer / 10000 % 10000),
                                 static_cast<std::uint32_t>(integer / 100000000)};
            std::size_t places = 0;
            std::size_t p = 1;
            for (std::uint32_t group : groups) {
                const std::size_t groupEnd = p == 9 ? 14 : p + 4;
                for (; p < groupEnd; ++p, group /= 10) {
                    digit[p] = static_cast<std::uint8_t>(group % 10);
                    if (digit[p] != 0)
                        places = p;
                }
            }
            // What a zero digit writes at each place: 零 under a non-zero
            // digit (optional at 万 and 亿), and 万 (over a non-zero group)
            // and 亿 (always) as units. Kept in small tables so that the
            // loop below takes no branch on the digits, which real amounts
            // make unpredictable.
            std::array<std::uint32_t, 14> zeroToken{}; // the 零 (or its mark)
            std::array<std::uint32_t, 14> zeroWritten; // 1 when that 零 may stand
            std::array<std::uint32_t, 14> unitOnZero{};
            zeroWritten.fill(1);
            zeroWritten[5] = marked || Has(style.zeros, OptionalZeros::Wan);
            zeroWritten[9] = marked || Has(style.zeros, OptionalZeros::Yi);
            zeroToken[5] = marked ? kOptionalWan : 0;
            zeroToken[9] = marked ? kOptionalYi : 0;
            unitOnZero[5] = integer / 10000 % 10000 != 0;
            unitOnZero[9] = 1;

            prepend(yuan);
            tokens[at - 1] = digit[1];
            at -= digit[1] != 0;
            std::uint32_t rightIsZero = digit[1] == 0;
            for (std::size_t place = 2; place <= places; ++place) {
                // Both candidates are stored, and the count kept decides:
                // digit and unit; or for a zero digit its unit and its 零,
                // either, or nothing (the 零 stands after the unit). Masks
                // rather than conditions, so that the compiler makes no
                // branch on the digits.
                const std::uint32_t v = digit[place];
                const std::uint32_t unit = kPlaceUnit[place];
                const std::uint32_t nonZero = v != 0;
                const std::uint32_t zero = zeroWritten[place] & (rightIsZero ^ 1);
                const std::uint32_t keepUnit = 0u - (nonZero | (zero ^ 1));
                tokens[at - 1] =
                    static_cast<std::uint8_t>((unit & keepUnit) | (zeroToken[place] & ~keepUnit));
                tokens[at - 2] = static_cast<std::uint8_t>(v | (unit & (nonZero - 1)));
                at -= 2 * nonZero + (nonZero ^ 1) * (zero + unitOnZero[place]);
                rightIsZero = nonZero ^ 1;
            }
        }
        if (negative)
            prepend(kNegative);
    }
    if (style.prefix) {
        prepend(kBi);
        prepend(kMin);
        prepend(kRen);
    }
    row.begin = at;
}

} // namespace quenlith::rules
