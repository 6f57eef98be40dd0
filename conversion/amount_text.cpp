#include <quenlith/amount_text.h>

#include "amount_format.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#ifdef QUENLITH_USE_FAST_FLOAT
#include <fast_float/fast_float.h>
#endif

namespace quenlith {

namespace {

// Reads "digits[.digits][(e|E)[sign]digits]" as the nearest double. Where
// the standard library has no floating-point from_chars (libc++), fast_float
// does the same correctly rounded, locale-free reading.
std::from_chars_result readDouble(const char* first, const char* last, double& value) {
#ifdef QUENLITH_USE_FAST_FLOAT
    const auto r = fast_float::from_chars(first, last, value);
    return {r.ptr, r.ec};
#else
    return std::from_chars(first, last, value);
#endif
}

// The 18 significant digits of `magnitude`, rounded to nearest with ties to
// even, and the decimal exponent of the first one.
int eighteenDigits(double magnitude, char (&digits)[18]) {
    char sci[64];
#ifdef QUENLITH_USE_FAST_FLOAT
    // No to_chars with a precision here; printf's conversion is exact too.
    // Its decimal point follows the C locale, so only digits are taken.
    const int n = std::snprintf(sci, sizeof sci, "%.17e", magnitude);
    const char* const end = sci + (n > 0 ? n : 0);
#else
    const char* const end =
        std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, 17).ptr;
#endif
    const char* p = sci;
    for (int k = 0; k < 18 && p < end; ++p) {
        if (*p >= '0' && *p <= '9')
            digits[k++] = *p;
    }
    while (p < end && *p != 'e')
        ++p;
    int exponent = 0;
    if (p < end) {
        const bool negative = *++p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        std::from_chars(p, end, exponent);
        if (negative)
            exponent = -exponent;
    }
    return exponent;
}

// The exact "0.00" rounding works on the double's bits in 128-bit
// integers; every target built (x86-64 with GCC and clang, MinGW-w64,
// WebAssembly) has them, so there is no second road to keep true.
#ifndef __SIZEOF_INT128__
#error "the exact rounding of amounts needs unsigned __int128"
#endif
__extension__ typedef unsigned __int128 u128;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Decimal digits of 2^16384 - 2^16319, the least value that rounds past the
// largest 64-bit-significand extended number (its significand is odd, so a
// tie rounds up). 4933 digits, computed once with base-1e9 limbs.
const std::string& extendedLimitDigits() {
    static const std::string digits = [] {
        constexpr std::uint64_t kBase = 1'000'000'000;
        std::vector<std::uint64_t> p{1};
        auto shiftLeft = [](std::vector<std::uint64_t>& limbs, int bits) {
            std::uint64_t carry = 0;
            for (auto& limb : limbs) {
                const std::uint64_t v = (limb << bits) + carry;
                limb = v % kBase;
                carry = v / kBase;
            }
            while (carry != 0) {
                limbs.push_back(carry % kBase);
                carry /= kBase;
            }
        };
        for (int bits = 16319; bits > 0; bits -= 29)
            shiftLeft(p, bits < 29 ? bits : 29);
        std::vector<std::uint64_t> q = p;
        shiftLeft(q, 29);
        shiftLeft(q, 29);
        shiftLeft(q, 7);
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < q.size(); ++i) {
            std::int64_t v = static_cast<std::int64_t>(q[i]) - borrow -
                             static_cast<std::int64_t>(i < p.size() ? p[i] : 0);
            borrow = v < 0 ? 1 : 0;
            q[i] = static_cast<std::uint64_t>(v + borrow * static_cast<std::int64_t>(kBase));
        }
        while (q.size() > 1 && q.back() == 0)
            q.pop_back();
        std::string text = std::to_string(q.back());
        char limb[16];
        for (std::size_t i = q.size() - 1; i-- > 0;) {
            std::snprintf(limb, sizeof limb, "%09llu", static_cast<unsigned long long>(q[i]));
            text += limb;
        }
        return text;
    }();
    return digits;
}

// Compares the significant digits (integer part then fraction, separator
// skipped, leading zeros already gone) with the limit, padding with zeros.
bool reachesExtendedLimit(std::string_view intDigits, std::string_view fracDigits) {
    const std::string& limit = extendedLimitDigits();
    std::size_t k = 0;
    for (std::string_view part : {intDigits, fracDigits}) {
        for (char c : part) {
            const char l = k < limit.size() ? limit[k] : '0';
            if (c != l)
                return c > l;
            ++k;
        }
    }
    return k >= limit.size(); // equal to the limit: that tie overflows too
}

[[noreturn]] void invalidText() {
    throw EConvertError("not a valid amount");
}

} // namespace

double TextToAmount(std::string_view text, char sep) {
    const char* const s = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const std::size_t intBegin = i;
    while (i < n && isDigit(s[i]))
        ++i;
    const std::size_t intEnd = i;
    std::size_t fracBegin = i;
    std::size_t fracEnd = i;
    bool hasSeparator = false;
    if (i < n && s[i] == sep) {
        hasSeparator = true;
        fracBegin = ++i;
        while (i < n && isDigit(s[i]))
            ++i;
        fracEnd = i;
    }
    if (intEnd == intBegin && !hasSeparator)
        invalidText();
    const std::size_t mantissaEnd = i;
    std::int64_t exponent = 0;
    bool hasExponentDigits = false;
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) {
            exponentNegative = s[i] == '-';
            ++i;
        }
        while (i < n && isDigit(s[i])) {
            if (exponent >= 500)
                invalidText();
            exponent = exponent * 10 + (s[i] - '0');
            hasExponentDigits = true;
            ++i;
        }
        if (exponentNegative)
            exponent = -exponent;
    }
    const std::size_t numberEnd = i;
    while (i < n && s[i] == ' ')
        ++i;
    if (i != n)
        invalidText();

    std::string_view intDigits(s + intBegin, intEnd - intBegin);
    std::string_view fracDigits(s + fracBegin, fracEnd - fracBegin);
    const std::size_t firstInt = intDigits.find_first_not_of('0');
    // The value lies in [10^(decimalExponent-1), 10^decimalExponent).
    std::int64_t decimalExponent = 0;
    if (firstInt != std::string_view::npos) {
        intDigits.remove_prefix(firstInt);
        decimalExponent = static_cast<std::int64_t>(intDigits.size()) + exponent;
    } else {
        const std::size_t firstFrac = fracDigits.find_first_not_of('0');
        if (firstFrac == std::string_view::npos)
            return negative ? -0.0 : 0.0;
        intDigits = {};
        fracDigits.remove_prefix(firstFrac);
        decimalExponent = -static_cast<std::int64_t>(firstFrac) + exponent;
    }
    constexpr std::int64_t limitExponent = 4933; // digits of the extended limit
    if (decimalExponent > limitExponent ||
        (decimalExponent == limitExponent && reachesExtendedLimit(intDigits, fracDigits)))
        throw EConvertError("value out of the extended range");

    // The reading rounds correctly; it only needs "." and the exponent
    // digits present.
    const std::size_t end = hasExponentDigits ? numberEnd : mantissaEnd;
    std::string_view number(s + intBegin, end - intBegin);
    std::string normalized;
    if (sep != '.' && hasSeparator) {
        normalized.assign(number);
        normalized[fracBegin - 1 - intBegin] = '.';
        number = normalized;
    }
    double value = 0.0;
    const auto [ptr, ec] = readDouble(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (decimalExponent > 0)
            throw EOverflow("floating point overflow");
        value = 0.0;
    } else if (ec != std::errc{} || ptr != number.data() + number.size()) {
        invalidText();
    }
    if (std::isinf(value))
        throw EOverflow("floating point overflow");
    return negative ? -value : value;
}

namespace {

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

std::size_t writeAmount(bool negative, std::string_view integerDigits, char sep,
                        std::uint32_t cents, char* out) {
    std::size_t len = 0;
    const bool isZero =
        cents == 0 && integerDigits.find_first_not_of('0') == std::string_view::npos;
    if (negative && !isZero)
        out[len++] = '-';
    std::memcpy(out + len, integerDigits.data(), integerDigits.size());
    len += integerDigits.size();
    out[len++] = sep;
    out[len++] = static_cast<char>('0' + cents / 10);
    out[len++] = static_cast<char>('0' + cents % 10);
    return len;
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

std::size_t formatSmall(bool negative, double magnitude, char sep, char* out) {
    const auto [integer, cents] = splitSmall(magnitude);
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, integer);
    return writeAmount(negative, std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)),
                       sep, cents, out);
}

} // namespace

// The rule as written: the 18 significant digits, then
// the cut after the second decimal. Serves magnitudes of 10^13 and more,
// and checks the exact arithmetic above in the tests.
std::size_t detail::formatBy18Digits(bool negative, double magnitude, char sep, char* out) {
    char digits[18];
    const int exponent = eighteenDigits(magnitude, digits);
    // The digit standing for 10^power.
    auto digitAt = [&](int power) {
        const int j = exponent - power;
        return j >= 0 && j < 18 ? digits[j] : '0';
    };
    char integer[kMaxAmountTextBytes];
    std::size_t len = 0;
    for (int power = exponent < 0 ? 0 : exponent; power >= 0; --power)
        integer[len++] = digitAt(power);
    auto cents = static_cast<std::uint32_t>((digitAt(-1) - '0') * 10 + (digitAt(-2) - '0'));
    if (digitAt(-3) >= '5' && ++cents == 100) {
        cents = 0;
        std::size_t j = len;
        while (j > 0 && integer[j - 1] == '9')
            integer[--j] = '0';
        if (j > 0) {
            ++integer[j - 1];
        } else {
            std::memmove(integer + 1, integer, len++);
            integer[0] = '1';
        }
    }
    return writeAmount(negative, std::string_view(integer, len), sep, cents, out);
}

std::size_t FormatAmountTo(double value, char sep, char* out) {
    if (std::isnan(value)) {
        std::memcpy(out, "NAN", 3);
        return 3;
    }
    const bool negative = std::signbit(value);
    if (std::isinf(value)) {
        std::memcpy(out, negative ? "-INF" : "INF", negative ? 4 : 3);
        return negative ? 4 : 3;
    }
    const double magnitude = std::fabs(value);
    if (magnitude < 1e13)
        return formatSmall(negative, magnitude, sep, out);
    return detail::formatBy18Digits(negative, magnitude, sep, out);
}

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

std::optional<std::uint64_t> PlainTextToFen(std::string_view text, char sep, bool& negative) {
    const char* p = text.data();
    const char* const end = p + text.size();
    negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+'))
        ++p;
    const char* const digits = p;
    while (p < end && *p == '0')
        ++p;
    std::uint64_t fen = 0;
    int integerDigits = 0;
    for (; p < end && isDigit(*p); ++p, ++integerDigits)
        fen = fen * 10 + static_cast<unsigned>(*p - '0');
    // ".5" and the like are left to the general road.
    if (p == digits || integerDigits > 13)
        return std::nullopt;
    int decimals = 0;
    if (p < end && *p == sep) {
        for (++p; p < end && isDigit(*p) && decimals < 2; ++p, ++decimals)
            fen = fen * 10 + static_cast<unsigned>(*p - '0');
    }
    if (p != end)
        return std::nullopt;
    for (; decimals < 2; ++decimals)
        fen *= 10;
    return fen;
}

std::optional<std::uint64_t> DecimalTextToFen(std::string_view text, char sep, bool& negative) {
    const char* p = text.data();
    const char* const end = p + text.size();
    negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+'))
        ++p;
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t fen = 0;
    bool overflow = false;
    const auto push = [&](char digit) {
        const auto d = static_cast<unsigned>(digit - '0');
        overflow = overflow || fen > (kLargest - d) / 10;
        fen = overflow ? kLargest : fen * 10 + d;
    };
    const char* const integer = p;
    for (; p < end && isDigit(*p); ++p)
        push(*p);
    bool digits = p != integer;
    int decimals = 0;
    bool roundUp = false;
    if (p < end && *p == sep) {
        for (++p; p < end && isDigit(*p); ++p, ++decimals) {
            if (decimals < 2)
                push(*p);
            else if (decimals == 2)
                roundUp = *p >= '5';
        }
        digits = digits || decimals > 0;
    }
    if (p != end || !digits)
        return std::nullopt;
    for (; decimals < 2; ++decimals)
        push('0');
    if (roundUp)
        fen = fen == kLargest ? kLargest : fen + 1;
    return fen;
}

std::size_t FormatFenTo(std::uint64_t fen, bool negative, char sep, char* out) {
    char digits[kMaxFenTextBytes];
    char* p = std::end(digits);
    const auto digit = [&p](std::uint64_t d) { *--p = static_cast<char>('0' + d); };
    digit(fen % 10);
    digit(fen / 10 % 10);
    *--p = sep;
    std::uint64_t yuan = fen / 100;
    do {
        digit(yuan % 10);
        yuan /= 10;
    } while (yuan != 0);
    if (negative && fen != 0)
        *--p = '-';
    const auto size = static_cast<std::size_t>(std::end(digits) - p);
    std::memcpy(out, p, size);
    return size;
}

std::string FormatAmount(double value, char sep) {
    char buffer[kMaxAmountTextBytes];
    return std::string(buffer, FormatAmountTo(value, sep, buffer));
}

std::string_view Trim(std::string_view text) {
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char DecimalSeparatorFrom(std::string_view localeText) {
    if (localeText.size() != 1)
        return '.';
    const char c = localeText.front();
    const bool usable =
        c > ' ' && c < 0x7f && !isDigit(c) && c != '+' && c != '-' && c != 'E' && c != 'e';
    return usable ? c : '.';
}

namespace {

// The eight decimal digits of v < 10^8 as the values 0-9, one a byte, the
// most significant in the lowest byte: v split in halves, the halves in
// pairs and the pairs in digits, each step dividing every lane of the word
// at once by a multiplication.
std::uint64_t eightDigits(std::uint32_t v) {
    const std::uint64_t halves = v / 10000 | std::uint64_t{v % 10000} << 32;
    const std::uint64_t hundreds = (halves * 10486 >> 20) & 0x0000007f'0000007f;
    const std::uint64_t pairs = hundreds | (halves - hundreds * 100) << 16;
    const std::uint64_t tens = (pairs * 103 >> 10) & 0x000f000f'000f000f;
    return tens | (pairs - tens * 10) << 8;
}

void storeBytes(std::uint64_t bytes, char* out) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &bytes, 8);
    } else {
        for (int i = 0; i < 8; ++i)
            out[i] = static_cast<char>(bytes >> (8 * i));
    }
}

} // namespace

// All sixteen places of the fen are made and the leading zeros shifted out,
// so that no branch depends on the length, which varies from amount to
// amount in bulk conversion. The shifting is done in registers: bytes stored
// and loaded again at another offset would wait for the stores to drain.
// The separator and the decimals are stored last, over what the digits left
// there, where the integer digits end.
char* FenToText(std::uint64_t fen, bool negative, char decimalSeparator, char* out) {
    constexpr std::uint64_t kAscii = 0x30303030'30303030;
    // The places of 10^8 fen and up; the six lower integer places and the
    // two decimals.
    const std::uint64_t high = eightDigits(static_cast<std::uint32_t>(fen / 100'000'000));
    const std::uint64_t low = eightDigits(static_cast<std::uint32_t>(fen % 100'000'000));
    // Leading zero digits: those of `high` (8 when it is all zeros), and when
    // it is all zeros those of the integer places of `low` but the last.
    const auto highZeros = static_cast<unsigned>(std::countr_zero(high)) / 8;
    const auto lowZeros = static_cast<unsigned>(std::countr_zero(low | std::uint64_t{1} << 40)) / 8;
    const unsigned zeros = highZeros + (lowZeros & (0u - (highZeros >> 3)));

    // The sixteen places as two words, the first skipped whole when it is
    // all zeros, then the rest shifted out byte by byte.
    const std::uint64_t highText = high | kAscii;
    const std::uint64_t lowText = low | kAscii;
    const std::uint64_t skipWord = 0 - std::uint64_t{zeros >> 3};
    const std::uint64_t first = (lowText & skipWord) | (highText & ~skipWord);
    const std::uint64_t second = lowText & ~skipWord;
    const unsigned shift = 8 * (zeros & 7);
    // Zero has no sign, as FormatFenTo and the check have it.
    *out = '-';
    out += negative & (fen != 0);
    storeBytes(first >> shift | (second << (63 - shift)) << 1, out);
    storeBytes(second >> shift, out + 8);
    // The separator, the tenth and the hundredth after the integer digits.
    char* const decimals = out + (14 - zeros);
    storeBytes(std::uint64_t{static_cast<unsigned char>(decimalSeparator)} | (lowText >> 48) << 8,
               decimals);
    return decimals + 3;
}

} // namespace quenlith
