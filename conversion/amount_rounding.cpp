// Rounding a double to fen: the window's "0.00" on the exact value of the
// double, and a spreadsheet's ROUND(x;2).
#include <quenlith/amount_text.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace quenlith {

namespace {

// The exact "0.00" rounding works on the double's bits in 128-bit
// integers; every target built (x86-64 with GCC and clang, MinGW-w64,
// WebAssembly) has them, so there is no second road to keep true.
#ifndef __SIZEOF_INT128__
#error "the exact rounding of amounts needs unsigned __int128"
#endif
__extension__ typedef unsigned __int128 u128;

constexpr std::array<std::uint64_t, 14> kPow10 = {
    1ULL,           10ULL,           100ULL,           1000ULL,          10000ULL,
    100000ULL,      1000000ULL,      10000000ULL,      100000000ULL,     1000000000ULL,
    10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL};

int decimalDigitCount(std::uint64_t v) {
    int count = 1;
    while (count < 14 && v >= kPow10[static_cast<std::size_t>(count)])
        ++count;
    return count;
}

// Magnitudes below 10^13: exact binary arithmetic on the double's bits.
// The 18-digit rounding can only matter through a carry into the third
// decimal, and that carry only changes the outcome when that digit is 4.
struct Split {
    std::uint64_t integer = 0;
    std::uint32_t cents = 0;
};

Split splitSmall(double magnitude) {
    std::uint64_t integer = 0;
    std::uint32_t cents = 0;
    if (magnitude >= 0.001) {
        std::uint64_t bits = 0; // std::bit_cast is missing from some libc++ still in use
        std::memcpy(&bits, &magnitude, sizeof bits);
        const int biased = static_cast<int>(bits >> 52);
        const std::uint64_t mantissa = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
        const int e = biased - 1075;
        if (e >= 0) {
            integer = mantissa << e;
        } else {
            const int k = -e; // at most 62 for magnitudes of 0.001 and more
            const u128 one = u128{1} << k;
            integer = mantissa >> k;
            const u128 rest = u128{mantissa} & (one - 1);
            const u128 scaled = rest * 1000;
            const auto thousandths = static_cast<std::uint32_t>(scaled >> k);
            const u128 tail = scaled & (one - 1);
            const std::uint32_t third = thousandths % 10;
            cents = thousandths / 10;
            bool roundUp = third >= 5;
            if (third == 4) {
                // Digits kept past the third decimal by the 18-digit rounding.
                int kept = 0;
                if (integer > 0)
                    kept = 15 - decimalDigitCount(integer);
                else
                    kept = magnitude >= 0.1 ? 15 : magnitude >= 0.01 ? 16 : 17;
                u128 gap = (one - tail) * 2;
                for (int j = 0; j < kept; ++j)
                    gap *= 10;
                // The tail rounds up to a carry when within half a unit of the
                // last kept digit; an exact tie rounds up too, that digit being 9.
                roundUp = gap <= one;
            }
            if (roundUp && ++cents == 100) {
                cents = 0;
                ++integer;
            }
        }
    }
    return {integer, cents};
}

} // namespace

std::optional<std::uint64_t> RoundToFen(double magnitude) {
    if (!(magnitude < 1e13)) // also NaN
        return std::nullopt;
    const auto [integer, cents] = splitSmall(magnitude);
    return integer * 100 + cents;
}

std::optional<std::uint64_t> SheetRoundToFen(double magnitude) noexcept {
    if (!(magnitude >= 0 && magnitude < 1e13)) // also NaN
        return std::nullopt;
    if (magnitude == std::floor(magnitude))
        return static_cast<std::uint64_t>(magnitude) * 100;
    double scaled = magnitude * 100 + 0.5;
    // Below 2^41 a double has more bits of fraction than fifteen digits need;
    // with eleven bits or fewer the value is already what a sheet shows.
    constexpr double kBigInt = 0x1p41;
    const double fraction = scaled - std::floor(scaled);
    if (scaled <= kBigInt && fraction * 0x1p11 != std::floor(fraction * 0x1p11)) {
        // The powers of ten up to 10^22 are exact doubles, so scaling by one
        // rounds once, as the spreadsheet's own scaling does.
        constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const int shift = 14 - static_cast<int>(std::floor(std::log10(scaled)));
        // scaled lies in [0.5, 2^41], so shift is 2 to 15.
        const double factor = kPowers[shift];
        scaled = std::round(scaled * factor) / factor;
    }
    return static_cast<std::uint64_t>(std::floor(scaled));
}

} // namespace quenlith
