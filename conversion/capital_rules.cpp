#include "capital_rules.h"

#include <type_traits>
#include <utility>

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
//  - 圆 when there is an integer part, or in the zero-yuan style always (零圆
//    then stands for it); 零 after it when 角 is zero and 分 is not; 整
//    after 圆, optional after 角, never after 分.
void WriteTokens(std::uint64_t fen, bool negative, const CapitalStyle& style, bool marked,
                 TokenRow& row) {
    std::uint8_t* const tokens = row.tokens.data();
    std::size_t at = row.begin;
    auto prepend = [&](std::uint8_t token) { tokens[--at] = token; };
    const std::uint8_t yuan = style.unit == Unit::Formal ? kYuanFormal : kYuanCommon;
    const std::uint8_t whole = style.whole == Whole::Whole ? kWhole : kExact;

    if (fen == 0) {
        // 人民币零 is no written amount: behind the prefix zero takes its
        // unit and closing word, as in the zero-yuan style.
        if (style.zeroYuan || style.prefix) {
            prepend(whole);
            prepend(yuan);
        }
        prepend(0);
    } else {
        const std::uint64_t integer = fen / 100;
        const auto cents = static_cast<std::uint32_t>(fen % 100);
        const std::uint32_t jiao = cents / 10;
        const std::uint32_t hundredths = cents % 10;
        const auto units = static_cast<std::uint32_t>(integer % 10);
        const std::uint32_t hasFen = hundredths != 0;
        const std::uint32_t hasJiao = jiao != 0;
        const std::uint32_t hasInteger = integer != 0;
        const std::uint32_t writesYuan = hasInteger | std::uint32_t{style.zeroYuan};

        // 角 and 分 vary as much as the digits, so they are written as the
        // places below are: candidates stored, the count kept decided by
        // masks. First 分 and its digit, or else the closing word.
        tokens[at - 1] = hasFen != 0 ? std::uint8_t{kFen} : whole;
        tokens[at - 2] = static_cast<std::uint8_t>(hundredths);
        at -= 2 * hasFen + ((hasFen ^ 1) & ((hasJiao ^ 1) | style.wholeAfterJiao));
        // Then 角 and its digit, with the optional 零 of a zero units digit
        // before them; or else the 零 that 分 wants after 圆.
        const std::uint32_t unitsZero =
            hasJiao & hasInteger & (units == 0) & (marked | Has(style.zeros, OptionalZeros::Units));
        tokens[at - 1] = static_cast<std::uint8_t>(kJiao & (0u - hasJiao));
        tokens[at - 2] = static_cast<std::uint8_t>(jiao);
        tokens[at - 3] = marked ? kOptionalUnits : 0;
        at -= 2 * hasJiao + unitsZero + ((hasJiao ^ 1) & hasFen & writesYuan);

        if (integer != 0) {
            const std::uint32_t wanZeroWritten = marked || Has(style.zeros, OptionalZeros::Wan);
            const std::uint32_t yiZeroWritten = marked || Has(style.zeros, OptionalZeros::Yi);
            const std::uint32_t wanGroupWritten = integer / 10000 % 10000 != 0;

            prepend(yuan);
            tokens[at - 1] = static_cast<std::uint8_t>(units);
            at -= units != 0;
            std::uint32_t rightIsZero = units == 0;
            std::uint64_t rest = integer / 10;

            // Places 2 to 13, unrolled so that each place's unit and rules
            // are constants, until no non-zero digit is left. Both candidate
            // tokens are stored and the count kept decides: digit and unit;
            // or for a zero digit its unit and its 零, either, or nothing
            // (the 零 stands after the unit). Masks rather than conditions,
            // so that no branch depends on the digits, which real amounts
            // make unpredictable.
            auto place = [&]<std::size_t P>(std::integral_constant<std::size_t, P>) {
                if (rest == 0)
                    return false;
                const auto v = static_cast<std::uint32_t>(rest % 10);
                rest /= 10;
                constexpr std::uint32_t unit = kPlaceUnit[P];
                const std::uint32_t zeroWritten = P == 5   ? wanZeroWritten
                                                  : P == 9 ? yiZeroWritten
                                                           : 1u;
                const std::uint32_t zeroToken = !marked  ? 0u
                                                : P == 5 ? std::uint32_t{kOptionalWan}
                                                : P == 9 ? std::uint32_t{kOptionalYi}
                                                         : 0u;
                const std::uint32_t unitOnZero = P == 5 ? wanGroupWritten : P == 9 ? 1u : 0u;

                const std::uint32_t nonZero = v != 0;
                const std::uint32_t zero = zeroWritten & (rightIsZero ^ 1);
                const std::uint32_t keepUnit = 0u - (nonZero | (zero ^ 1));
                tokens[at - 1] =
                    static_cast<std::uint8_t>((unit & keepUnit) | (zeroToken & ~keepUnit));
                tokens[at - 2] = static_cast<std::uint8_t>(v | (unit & (nonZero - 1)));
                at -= 2 * nonZero + (nonZero ^ 1) * (zero + unitOnZero);
                rightIsZero = nonZero ^ 1;
                return true;
            };
            [&]<std::size_t... P>(std::index_sequence<P...>) {
                (place(std::integral_constant<std::size_t, P + 2>{}) && ...);
            }
            (std::make_index_sequence<12>{});
        } else if (style.zeroYuan) {
            prepend(yuan);
            prepend(0);
        }
        if (negative)
            prepend(kNegative);
    }
    tokens[at - 1] = kBi;
    tokens[at - 2] = kMin;
    tokens[at - 3] = kRen;
    at -= 3 * std::size_t{style.prefix};
    row.begin = at;
}

} // namespace quenlith::rules
