#include <quenlith/amount_text.h>

#include "amount_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace {

using quenlith::DecimalSeparatorFrom;
using quenlith::EConvertError;
using quenlith::EOverflow;
using quenlith::FormatAmount;
using quenlith::TextToAmount;
using quenlith::Trim;

struct ParseCase {
    const char* text;
    double value;
};

TEST(TextToAmount, ReadsTheGrammar) {
    const ParseCase cases[] = {
        {"123.45", 123.45},
        {"  123.45  ", 123.45}, // blanks around
        {"+7", 7},
        {"-5.25", -5.25},
        {"5.", 5},
        {".5", 0.5},
        {".", 0},
        {"1e3", 1000},
        {"1E+3", 1000},
        {"2.5e-1", 0.25},
        {"1e", 1}, // exponent without digits is 0
        {"1E-", 1},
        {".e7", 0},
        {"1E0000000000000000000002", 100}, // leading zeros keep the exponent below 500
        {"0000000000000000000000000012.5", 12.5},
        {"9999999999999.99", 9999999999999.99},
        {"0.1", 0.1},
        {"1e-320", 1e-320}, // a denormal, without error
        {"1e-400", 0},      // too small: zero, without error
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(TextToAmount(c.text, '.'), c.value) << c.text;
    }
}

TEST(TextToAmount, KeepsTheSignOfZero) {
    for (const char* text : {"-0", "-.", "-0.000", "-1e-400", "-0e5"}) {
        const double value = TextToAmount(text, '.');
        EXPECT_EQ(value, 0.0) << text;
        EXPECT_TRUE(std::signbit(value)) << text;
    }
    EXPECT_FALSE(std::signbit(TextToAmount("0", '.')));
}

TEST(TextToAmount, RefusesWhatIsNotANumber) {
    for (const char* text : {"",        " ",
                             "-",       "+",
                             "e5",      "E",
                             "1 000",   "1,000",
                             "1.2.3",   "--1",
                             "+-1",     "1e5e5",
                             "\t1",     "1\t",
                             "１２",    "INF",
                             "NAN",     "0x10",
                             "1 e5",    "1e 5",
                             "1e++5",   "¥12",
                             "12元",    "1e5000",
                             "1e-5000", "1e0000000000000000000005000"}) {
        EXPECT_THROW(TextToAmount(text, '.'), EConvertError) << text;
    }
    EXPECT_THROW(TextToAmount(std::string_view("1\0", 2), '.'), EConvertError);
}

TEST(TextToAmount, UsesTheGivenSeparatorOnly) {
    EXPECT_EQ(TextToAmount("123,45", ','), 123.45);
    EXPECT_EQ(TextToAmount(",", ','), 0.0);
    EXPECT_THROW(TextToAmount("123.45", ','), EConvertError);
}

TEST(TextToAmount, OverflowsBeyondTheDoubleRange) {
    // 2^1024 - 2^970 is the least magnitude that does not round to a double.
    EXPECT_EQ(TextToAmount("1.797693134862315807e308", '.'), std::numeric_limits<double>::max());
    const std::string limit =
        "1797693134862315807937289714053034150799341327100378269361737789804449"
        "6829276475094664901797758720709633028641669288791094655554785194040263"
        "0657488671505820681908902000708383676273854845817711531764475730270069"
        "8555713669596228429148198608349364752927190741684443655107043427115596"
        "99508093042880177904174497792";
    EXPECT_THROW(TextToAmount(limit, '.'), EOverflow);
    std::string below = limit;
    below.back() = static_cast<char>(below.back() - 1); // ends in 2: no borrow
    EXPECT_EQ(TextToAmount(below, '.'), std::numeric_limits<double>::max());
    EXPECT_THROW(TextToAmount("-1E400", '.'), EOverflow);
    EXPECT_THROW(TextToAmount("1E4932", '.'), EOverflow);
}

TEST(TextToAmount, RefusesBeyondTheExtendedRange) {
    // The limit 2^16384 - 2^16319 is 1.18973149535723176505351158982...e4932.
    EXPECT_THROW(TextToAmount("1.189731495357231765054e4932", '.'), EConvertError);
    EXPECT_THROW(TextToAmount("-1.2E4932", '.'), EConvertError);
    EXPECT_THROW(TextToAmount("1E4933", '.'), EConvertError);
    EXPECT_THROW(TextToAmount("1E4999", '.'), EConvertError);
    EXPECT_THROW(TextToAmount("0.01189731495357231765054E4934", '.'), EConvertError);
    EXPECT_THROW(TextToAmount("1.189731495357231765053e4932", '.'), EOverflow);
    EXPECT_THROW(TextToAmount("0.01189731495357231765053E4934", '.'), EOverflow);
    EXPECT_THROW(TextToAmount("1E4932", '.'), EOverflow);
}

TEST(TextToAmount, RoundsShortAmountsCorrectly) {
    // Every amount with up to four decimals reads as its nearest double.
    std::mt19937_64 random(20261212);
    std::uniform_int_distribution<std::uint64_t> tenThousandths(0, 99999999999999999ULL);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t n = tenThousandths(random);
        const std::string text = std::to_string(n / 10000) + "." + [&] {
            std::string f = std::to_string(n % 10000);
            return std::string(4 - f.size(), '0') + f;
        }();
        EXPECT_EQ(TextToAmount(text, '.'), std::strtod(text.c_str(), nullptr)) << text;
    }
}

struct FormatCase {
    double value;
    const char* text;
};

TEST(FormatAmount, RoundsInTwoSteps) {
    const FormatCase cases[] = {
        {0, "0.00"},
        {-0.0, "0.00"},
        {-0.004, "0.00"}, // rounds to zero: no sign
        {0.125, "0.13"},
        {2.675, "2.67"}, // nearest double lies below the half
        {1.005, "1.00"},
        {0.015, "0.01"},
        {1000.005, "1000.01"}, // below the half by less than the 18th digit
        {123456789012.345, "123456789012.35"},
        {9999999999999.995, "9999999999999.99"},
        {9999999999999.996, "10000000000000.00"},
        {0.995, "0.99"},
        {0.999, "1.00"},
        {-5.25, "-5.25"},
        {10000000000000, "10000000000000.00"},
        {1e16, "10000000000000000.00"},
        {123456789012345.67, "123456789012345.67"},
        {1e22, "10000000000000000000000.00"},
        {1e23, "99999999999999991600000.00"}, // 18 digits, then zeros
        {std::numeric_limits<double>::infinity(), "INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatAmount(c.value, '.'), c.text) << c.value;
    EXPECT_EQ(FormatAmount(1.5, ','), "1,50");
    EXPECT_EQ(FormatAmount(std::numeric_limits<double>::max(), '.').size(), 309u + 3);
}

TEST(FormatAmount, ExactArithmeticAgreesWithTheDigitRule) {
    // Doubles near the halves are where the two steps disagree with a
    // plain rounding; sweep them and random magnitudes below 10^13.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::int64_t> cents(0, 2000000000000000);
    std::uniform_real_distribution<double> exponent(-4, 13);
    char fast[quenlith::kMaxAmountTextBytes];
    char reference[quenlith::kMaxAmountTextBytes];
    for (int i = 0; i < 200000; ++i) {
        double value = 0;
        switch (i % 3) {
        case 0: // a half, and the doubles next to it
            value = static_cast<double>(cents(random) % 1000000000000000) / 100 + 0.005;
            value = std::nextafter(value, (i & 1) ? 0.0 : 1e14);
            break;
        case 1:
            value = std::pow(10.0, exponent(random));
            break;
        default:
            value = static_cast<double>(cents(random)) / 1000;
        }
        const std::size_t n = quenlith::FormatAmountTo(value, '.', fast);
        const std::size_t m = quenlith::detail::formatBy18Digits(false, value, '.', reference);
        ASSERT_EQ(std::string(fast, n), std::string(reference, m))
            << "value " << std::hexfloat << value;
    }
}

// The short road must give what the double gives, for every plain text,
// and leave everything else to the general road.
TEST(PlainTextToFen, AgreesWithTheRoadThroughTheDouble) {
    using quenlith::PlainTextToFen;
    using quenlith::RoundToFen;
    std::mt19937_64 random(11);
    for (int i = 0; i < 300000; ++i) {
        std::string text = (i % 7 == 0) ? "-" : (i % 11 == 0) ? "+" : "";
        if (i % 5 == 0)
            text += "00";
        const std::size_t digits = 1 + random() % 13;
        for (std::size_t d = 0; d < digits; ++d)
            text += static_cast<char>('0' + (random() % 3 == 0 ? 0 : random() % 10));
        const std::size_t decimals = random() % 4; // 0, ".", ".d", ".dd"
        if (decimals > 0)
            text += '.';
        for (std::size_t d = 1; d < decimals; ++d)
            text += static_cast<char>('0' + random() % 10);
        bool negative = false;
        const auto fen = PlainTextToFen(text, '.', negative);
        ASSERT_TRUE(fen.has_value()) << text;
        const double amount = TextToAmount(text, '.');
        EXPECT_EQ(*fen, RoundToFen(std::fabs(amount))) << text;
        EXPECT_EQ(negative, std::signbit(amount)) << text;
    }
    const char* general[] = {
        "", "-", ".5", "1.234", "1e3", " 1", "1 ", "1,5", "12345678901234", "1.5.", "--1", "0x1"};
    for (const char* text : general) {
        bool negative = false;
        EXPECT_FALSE(PlainTextToFen(text, '.', negative).has_value()) << text;
    }
    bool negative = false;
    EXPECT_EQ(PlainTextToFen("00000000000000009999999999999.99", '.', negative),
              999999999999999u); // leading zeros do not count
    EXPECT_EQ(PlainTextToFen("1,5", ',', negative), 150u);
    // Only the separator given counts: with ',' a point is no separator.
    EXPECT_FALSE(PlainTextToFen("1.5", ',', negative).has_value());
    EXPECT_FALSE(PlainTextToFen("1,5", '.', negative).has_value());
}

std::string fenText(std::uint64_t fen, bool negative, char separator = '.') {
    char buffer[quenlith::kFenTextRoom];
    return {buffer, quenlith::FenToText(fen, negative, separator, buffer)};
}

TEST(FenToText, WritesEveryIntegerDigitAndTwoDecimals) {
    const struct {
        std::uint64_t fen;
        bool negative;
        const char* text;
    } cases[] = {
        {0, false, "0.00"},
        {0, true, "0.00"}, // zero has no sign, as the check writes it
        {5, false, "0.05"},
        {50, true, "-0.50"},
        {100, false, "1.00"},
        {168032, false, "1680.32"},
        {10000000000, false, "100000000.00"}, // the 10^8 fen boundary of the two halves
        {99999999, false, "999999.99"},
        {100000000, false, "1000000.00"},
        {999999999999999, true, "-9999999999999.99"},
        {9999999999999999, false, "99999999999999.99"},
        // Beyond what capitals hold, as the C interface's amount text takes them.
        {10000000000000000, true, "-100000000000000.00"},
        {10000000000000005, false, "100000000000000.05"},
        {18446744073709551615u, true, "-184467440737095516.15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fenText(c.fen, c.negative), c.text) << c.fen;
    EXPECT_EQ(fenText(18446744073709551615u, false, ','), "184467440737095516,15");
    EXPECT_EQ(fenText(123456, false, ','), "1234,56");
}

TEST(FenToText, AgreesWithPrintfAtEveryLength) {
    std::mt19937_64 random(5);
    for (int i = 0; i < 200000; ++i) {
        // 1 to 19 digits, or any 64-bit amount.
        const int length = 1 + i % 20;
        std::uint64_t bound = 10;
        for (int digits = 1; digits < length && length < 20; ++digits)
            bound *= 10;
        const std::uint64_t fen = length == 20 ? random() : random() % bound;
        char expected[32];
        std::snprintf(expected, sizeof expected, "%s%llu.%02llu", i % 3 || fen == 0 ? "" : "-",
                      static_cast<unsigned long long>(fen / 100),
                      static_cast<unsigned long long>(fen % 100));
        ASSERT_EQ(fenText(fen, i % 3 == 0), expected);
    }
}

TEST(Trim, RemovesControlBytesAndBlanksOnly) {
    EXPECT_EQ(Trim(" \t壹圆整\r\n "), "壹圆整");
    EXPECT_EQ(Trim(std::string_view("\0 a b \x1f", 7)), "a b");
    EXPECT_EQ(Trim("\xe3\x80\x80"
                   "a"),
              "\xe3\x80\x80"
              "a"); // U+3000 stays
    EXPECT_EQ(Trim("   "), "");
}

TEST(DecimalSeparatorFrom, TakesOneUsableByteOnly) {
    EXPECT_EQ(DecimalSeparatorFrom("."), '.');
    EXPECT_EQ(DecimalSeparatorFrom(","), ',');
    EXPECT_EQ(DecimalSeparatorFrom(""), '.');
    EXPECT_EQ(DecimalSeparatorFrom("٫"), '.'); // one character, two bytes
    EXPECT_EQ(DecimalSeparatorFrom(",,"), '.');
    EXPECT_EQ(DecimalSeparatorFrom("5"), '.');
    EXPECT_EQ(DecimalSeparatorFrom("-"), '.');
    EXPECT_EQ(DecimalSeparatorFrom(" "), '.');
}

} // namespace

namespace {

// ROUND(x;2) as spreadsheets compute it: the typed decimals decide, even
// where the double lies just below the half.
TEST(SheetRoundToFen, RoundsTheTypedDecimalsHalfAwayFromZero) {
    using quenlith::SheetRoundToFen;
    const struct {
        double magnitude;
        std::uint64_t fen;
    } cases[] = {
        {2.675, 268},              // 2.67499999999999982236431605997495353221893310546875
        {1.005, 101},              // 1.00499999999999989341858963598497211933135986328125
        {0.285, 29},               // 0.284999999999999975575093458246556110680103302001953125
        {1.015, 102},              // 1.0149999999999999023003738329862244427204132080078125
        {0.125, 13},               // exact in binary
        {0.005, 1},                // the smallest amount that rounds up
        {0.0049999999, 0},         // below the half by more than fifteen digits forgive
        {0.004999999999999999, 1}, // within them: a sheet shows it as 0.005
        {123.45, 12345},           // nothing to round
        {5, 500},                  // whole amounts are exact
        {0, 0},
        {9999999999999.99, 999999999999999},   // the largest that is written
        {9999999999999.996, 1000000000000000}, // rounds past it; the writers refuse
        {12345678901.235, 1234567890124},      // just below 2^41 after scaling
        {98765432101.25, 9876543210125},       // above 2^41: no digits to forgive
    };
    for (const auto& c : cases)
        EXPECT_EQ(SheetRoundToFen(c.magnitude), c.fen) << c.magnitude;
    EXPECT_EQ(SheetRoundToFen(1e13), std::nullopt);
    EXPECT_EQ(SheetRoundToFen(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(SheetRoundToFen(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(SheetRoundToFen(-1.0), std::nullopt); // a magnitude, never a sign
    // The window's rounding keeps the representation error: the one difference.
    EXPECT_EQ(quenlith::RoundToFen(2.675), 267u);
}

// For every amount typed with three decimals (the half cases and all
// others), the rounding is the typed decimals' half-up rounding.
TEST(SheetRoundToFen, AgreesWithTheDecimalTextsRounding) {
    std::mt19937_64 random(15);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t thousandths = random() % (i % 2 ? 1000000ull : 1000000000000ull);
        char text[32];
        std::snprintf(text, sizeof text, "%llu.%03llu",
                      static_cast<unsigned long long>(thousandths / 1000),
                      static_cast<unsigned long long>(thousandths % 1000));
        bool negative = false;
        const auto exact = quenlith::DecimalTextToFen(text, '.', negative);
        ASSERT_TRUE(exact.has_value()) << text;
        EXPECT_EQ(quenlith::SheetRoundToFen(std::strtod(text, nullptr)), exact) << text;
    }
}

} // namespace
