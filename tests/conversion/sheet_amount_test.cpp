#include <quenlith/sheet_amount.h>

#include <quenlith/amount_text.h>
#include <quenlith/conversion/capital_amount.h>
#include <quenlith/messages.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

using quenlith::ReadSheetAmount;
using quenlith::SheetError;

struct FormCase {
    const char* text;
    std::uint64_t fen;
    bool negative;
};

TEST(ReadSheetAmount, ReadsTheFormsSpreadsheetsWrite) {
    const FormCase cases[] = {
        {"1234.56", 123456, false},
        {"1,234.56", 123456, false},
        {"1,234,567", 123456700, false},
        {"999,999,999,999.99", 99999999999999, false},
        {"12,345.", 1234500, false},
        {"¥1234.56", 123456, false},
        {"￥1,234.56", 123456, false},
        {"¥ 1,234.56", 123456, false}, // the accounting format's gap
        {"1234.56元", 123456, false},
        {"1,234.56 元", 123456, false},
        {"¥12元", 1200, false},
        {"１２３４．５６", 123456, false},
        {"１，２３４．５", 123450, false},
        {"－１２", 1200, true},
        {"  1,234.56\t", 123456, false},
        {"\n¥\v5\f\r", 500, false}, // line ends are blanks, as around capitals
        {"\xe3\x80\x80"
         "1,234.56"
         "\xe3\x80\x80",
         123456, false}, // U+3000 around
        {"-1,234.56", 123456, true},
        {"-¥1,234.56", 123456, true},
        {"¥-1,234.56", 123456, true},
        {"+￥5", 500, false},
        {"-0", 0, true},
        {"0.5", 50, false},
        {".5", 50, false},
        {"007", 700, false},
        // Beyond two decimals the digits round half away from zero, as a
        // spreadsheet's ROUND does, whatever the double of 2.675 is.
        {"2.675", 268, false},
        {"¥2.675", 268, false},
        {"1.005", 101, false},
        {"0.015", 2, false},
        {"-0.015", 2, true},
        {"0.0149999", 1, false},
        {"1,000.125元", 100013, false},
        {"9,999,999,999,999.99", 999999999999999, false},
        {"9,999,999,999,999.994", 999999999999999, false},
        // Bank exports and accounting systems.
        {"(1,234.56)", 123456, true},
        {"( ¥1,234.56 )", 123456, true},
        {"（１２３．４）", 12340, true},
        {"(RMB 5)", 500, true},
        {"RMB 1,234.56", 123456, false},
        {"rmb1234.56", 123456, false},
        {"CNY1234.56", 123456, false},
        {"-CNY 5", 500, true},
        {"Cny -5", 500, true},
        {"1234.56 CNY", 123456, false},
        {"1,234.56rmb", 123456, false},
        {"5-", 500, true},
        {"1,234.56-", 123456, true},
        {"5- CNY", 500, true},
        {"1 234.56", 123456, false},
        {"1 234 567", 123456700, false},
        {"1\xc2\xa0"
         "234.56",
         123456, false}, // U+00A0
        {"1\xe2\x80\xaf"
         "234\xe2\x80\xaf"
         "567",
         123456700, false}, // U+202F
        {"\xc2\xa0"
         "12\xc2\xa0",
         1200, false},
        {"RMB 1 234.56-", 123456, true},
        {"12 元", 1200, false},
        {"RMB5元", 500, false},
    };
    for (const FormCase& c : cases) {
        const auto amount = ReadSheetAmount(c.text);
        EXPECT_EQ(amount.error, SheetError::None) << c.text;
        EXPECT_EQ(amount.fen, c.fen) << c.text;
        EXPECT_EQ(amount.negative, c.negative) << c.text;
    }
}

struct RefusalCase {
    const char* text;
    SheetError error;
};

TEST(ReadSheetAmount, RefusesWhatIsAmbiguousWithItsReason) {
    const RefusalCase cases[] = {
        {"1,23.4", SheetError::Separator},
        {"12,3456", SheetError::Separator},
        {"1234,567", SheetError::Separator},
        {"1,234,56", SheetError::Separator},
        {",123", SheetError::Separator},
        {"1,,234", SheetError::Separator},
        {"1,", SheetError::Separator},
        {"1,.5", SheetError::Separator},
        {"0,123", SheetError::Separator}, // 0.123 where the comma is the decimal mark
        {"1.234,56", SheetError::Separator},
        {"１，２３", SheetError::Separator},
        {"--5", SheetError::TwoSigns},
        {"+-5", SheetError::TwoSigns},
        {"-¥-5", SheetError::TwoSigns},
        {"－-5", SheetError::TwoSigns},
        {"1.23457E+11", SheetError::Scientific},
        {"1e3", SheetError::Scientific},
        {"¥1,234E2元", SheetError::Scientific},
        {"１．２Ｅ５", SheetError::Scientific},
        {"10000000000000", SheetError::OutOfRange},
        {"¥9,999,999,999,999.995", SheetError::OutOfRange},
        {"9999999999999.995", SheetError::OutOfRange},
        {"", SheetError::NotANumber},
        {"¥", SheetError::NotANumber},
        {"元", SheetError::NotANumber},
        {"¥¥5", SheetError::NotANumber},
        {"5--", SheetError::TwoSigns},
        {"-5-", SheetError::TwoSigns},
        {"(-5)", SheetError::TwoSigns},
        {"(5-)", SheetError::TwoSigns},
        {"+5-", SheetError::TwoSigns},
        {"- 5", SheetError::NotANumber},
        {"5 -", SheetError::NotANumber},
        {"5+", SheetError::NotANumber},
        {"(5", SheetError::Parenthesis},
        {"5)", SheetError::Parenthesis},
        {"(¥5元", SheetError::Parenthesis},
        {"((5))", SheetError::NotANumber},
        {"USD 5", SheetError::Currency},
        {"5 usd", SheetError::Currency},
        {"RMB 5 CNY", SheetError::Currency},
        {"¥RMB 5", SheetError::Currency},
        {"RM 5", SheetError::NotANumber},
        {"abc", SheetError::NotANumber},
        {"usd", SheetError::NotANumber},
        {"12 3456", SheetError::Separator},
        {"1234 567", SheetError::Separator},
        {"1 234,567", SheetError::Separator},
        {"1,234 567", SheetError::Separator},
        {"0 123", SheetError::Separator},
        {"1  234", SheetError::NotANumber},
        {"1\t234", SheetError::NotANumber},
        {"1\n234", SheetError::NotANumber}, // only the space and the no-break ones group
        {"\x01"
         "5",
         SheetError::NotANumber}, // a control byte is trimmed by the tool, not read as a blank
        {"12元元", SheetError::NotANumber},
        {"元12", SheetError::NotANumber},
        {"E5", SheetError::NotANumber},
        {"\xff"
         "5",
         SheetError::NotANumber},
        {"5\xe5\x85", SheetError::NotANumber}, // 元 cut short
    };
    for (const RefusalCase& c : cases) {
        const auto amount = ReadSheetAmount(c.text);
        EXPECT_EQ(amount.error, c.error) << c.text;
        EXPECT_FALSE(amount) << c.text;
    }
    // Digits past what a double holds: beyond the range on the digits,
    // and past a double for the window's rule.
    const std::string huge = "¥" + std::string(400, '9');
    EXPECT_EQ(ReadSheetAmount(huge).error, SheetError::OutOfRange);
    EXPECT_EQ(ReadSheetAmount(huge, quenlith::Rounding::Window).error, SheetError::Overflow);
}

TEST(ReadSheetAmount, ExplainsEachRefusal) {
    EXPECT_NE(quenlith::SheetErrorMessage(SheetError::Scientific).find("科学计数法"),
              std::string_view::npos);
    EXPECT_EQ(quenlith::SheetErrorMessage(SheetError::NotANumber), quenlith::texts::kNotANumber);
    EXPECT_EQ(quenlith::SheetErrorMessage(SheetError::OutOfRange), quenlith::kRangeMessage);
    EXPECT_NE(quenlith::SheetErrorMessage(SheetError::Parenthesis).find("括号"),
              std::string_view::npos);
    EXPECT_NE(quenlith::SheetErrorMessage(SheetError::Currency).find("人民币"),
              std::string_view::npos);
}

// Decorated or not, a number means what its bare digits mean: by default
// rounded on the digits, exactly as DecimalTextToFen; with Rounding::Window
// as the window's double. Both refuse the range alike.
TEST(ReadSheetAmount, AgreesWithTheBareTextUnderEitherRounding) {
    using quenlith::Rounding;
    std::mt19937_64 random(14);
    int differ = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string bare = random() % 4 == 0 ? "-" : "";
        const int integers = static_cast<int>(random() % 15);
        for (int k = 0; k < integers; ++k)
            bare += static_cast<char>('0' + random() % 10);
        const int decimals = static_cast<int>(random() % 6);
        if (decimals > 0 || integers == 0)
            bare += '.';
        for (int k = 0; k < decimals; ++k)
            bare += static_cast<char>('0' + (random() % 3 == 0 ? 5 : random() % 10));

        bool digitsNegative = false;
        const auto digits = quenlith::DecimalTextToFen(bare, '.', digitsNegative);
        const std::uint64_t digitsFen = digits.value_or(0); // "." alone is 0
        const double value = quenlith::TextToAmount(bare, '.');
        const auto windowFen = quenlith::RoundToFen(std::fabs(value));
        differ += windowFen && digitsFen != *windowFen;

        const std::string decorated[] = {bare, "¥" + bare + "元", " " + bare + " ",
                                         "RMB " + bare + " "};
        for (const std::string& text : decorated) {
            const auto amount = ReadSheetAmount(text);
            ASSERT_EQ(static_cast<bool>(amount), digitsFen <= quenlith::kMaxFen) << text;
            if (amount) {
                ASSERT_EQ(amount.fen, digitsFen) << text;
                ASSERT_EQ(amount.negative, bare.front() == '-') << text;
            } else {
                ASSERT_EQ(amount.error, SheetError::OutOfRange) << text;
            }
            const auto window = ReadSheetAmount(text, Rounding::Window);
            const bool inRange = windowFen && *windowFen <= quenlith::kMaxFen;
            ASSERT_EQ(static_cast<bool>(window), inRange) << text;
            if (inRange) {
                ASSERT_EQ(window.fen, *windowFen) << text;
                ASSERT_EQ(window.negative, std::signbit(value)) << text;
            }
        }
        // A negative with parentheses or a trailing minus is the same amount.
        if (bare.front() == '-' && digitsFen <= quenlith::kMaxFen && bare.size() > 2) {
            const std::string magnitude = bare.substr(1);
            for (const std::string& text : {"(" + magnitude + ")", magnitude + "-"}) {
                const auto amount = ReadSheetAmount(text);
                ASSERT_TRUE(amount) << text;
                ASSERT_EQ(amount.fen, digitsFen) << text;
                ASSERT_TRUE(amount.negative) << text;
            }
        }
    }
    // The two rules are not the same rule.
    EXPECT_GT(differ, 100);
}

// A paste of any form the tool takes puts the bare amount into the field,
// every digit kept for the field's own rounding; what the field's grammar
// takes already, and what is no amount, go in as they are.
TEST(PasteAmount, PutsTheBareNumberOfAnyFormTheToolTakes) {
    struct Case {
        const char* pasted;
        char separator;
        const char* inserted;
    };
    const Case cases[] = {
        {"1,234.56", '.', "1234.56"},
        {"¥1,234.56\r\n", '.', "1234.56"},
        {"  ￥１２３４．５６元 ", '.', "1234.56"},
        {"(1,234.56)", '.', "-1234.56"},
        {"RMB 2.675", '.', "2.675"},
        {"5-", '.', "-5"},
        {"1\xc2\xa0"
         "234",
         '.', "1234"},
        {"1,234.56", ',', "1234,56"},
        // The field's own grammar, as typed.
        {"1e3", '.', "1e3"},
        {"1E400", '.', "1E400"}, // past a double: the field says so
        {" 2.675 \n7", '.', "2.675"},
        {"1,5", ',', "1,5"},
        // No amount: as it is, for the field to refuse.
        {"1,23.4", '.', "1,23.4"},
        {"abc", '.', "abc"},
        {"", '.', ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quenlith::PasteAmount(c.pasted, c.separator), c.inserted) << c.pasted;
}

} // namespace
