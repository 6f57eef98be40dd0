// Reading amounts typed in figures: the window's grammar as a double, the
// plain and the exact decimal texts as fen, trimming and the separator.
#include <quenlith/amount_text.h>

#include "blanks.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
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

std::string_view Trim(std::string_view text) {
    while (!text.empty() && blanks::IsEdgeByte(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blanks::IsEdgeByte(text.back()))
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

} // namespace quenlith
