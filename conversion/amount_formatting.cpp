// Writing amounts in figures: an exact amount of fen, and a double with the
// window's pattern "0.00".
#include <quenlith/amount_text.h>

#include "amount_format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace quenlith {

namespace {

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

// The places of 10^16 fen and up, which only amounts far beyond what is
// written reach: at most four digits, then the sixteen places below with
// their zeros. Stored a byte at a time where the words would pass the room.
char* wideFenToText(std::uint64_t fen, bool negative, char decimalSeparator, char* out) {
    constexpr std::uint64_t kAscii = 0x30303030'30303030;
    *out = '-';
    out += negative;
    out = std::to_chars(out, out + 4, fen / 10'000'000'000'000'000).ptr;
    const std::uint64_t rest = fen % 10'000'000'000'000'000;
    storeBytes(eightDigits(static_cast<std::uint32_t>(rest / 100'000'000)) | kAscii, out);
    const std::uint64_t low = eightDigits(static_cast<std::uint32_t>(rest % 100'000'000)) | kAscii;
    storeBytes(low, out + 8);
    out[14] = decimalSeparator;
    out[15] = static_cast<char>(low >> 48);
    out[16] = static_cast<char>(low >> 56);
    return out + 17;
}

} // namespace

// All sixteen places of the fen are made and the leading zeros shifted out,
// so that no branch depends on the length, which varies from amount to
// amount in bulk conversion. The shifting is done in registers: bytes stored
// and loaded again at another offset would wait for the stores to drain.
// The separator and the decimals are stored last, over what the digits left
// there, where the integer digits end.
char* FenToText(std::uint64_t fen, bool negative, char decimalSeparator, char* out) {
    if (fen >= 10'000'000'000'000'000) [[unlikely]]
        return wideFenToText(fen, negative, decimalSeparator, out);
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
    // Zero has no sign, as the check has it.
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

// The rule as written: the 18 significant digits, then
// the cut after the second decimal. Serves magnitudes of 10^13 and more,
// and checks the exact arithmetic of RoundToFen in the tests.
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
    if (const auto fen = RoundToFen(magnitude))
        return static_cast<std::size_t>(FenToText(*fen, negative, sep, out) - out);
    return detail::formatBy18Digits(negative, magnitude, sep, out);
}

std::string FormatAmount(double value, char sep) {
    char buffer[kMaxAmountTextBytes];
    return std::string(buffer, FormatAmountTo(value, sep, buffer));
}

} // namespace quenlith
