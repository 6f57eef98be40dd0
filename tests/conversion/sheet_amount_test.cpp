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
        // Beyond two decimals the bare text's rounding: 2.675 lies below
        // the half as a double, 0.125 does not.
        {"2.675", 267, false},
        {"¥2.675", 267, false},
        {"1,000.125元", 100013, false},
        {"9,999,999,999,999.99", 999999999999999, false},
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
        {"¥9,999,999,999,999.999", SheetError::OutOfRange},
        {"", SheetError::NotANumber},
        {"¥", SheetError::NotANumber},
        {"元", SheetError::NotANumber},
        {"¥¥5", SheetError::NotANumber},
        {"5-", SheetError::NotANumber},
        {"- 5", SheetError::NotANumber},
        {"12元元", SheetError::NotANumber},
        {"元12", SheetError::NotANumber},
        {"1 234", SheetError::NotANumber},
        {"(1,234.56)", SheetError::NotANumber},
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
    // Digits past what a double holds.
    EXPECT_EQ(ReadSheetAmount("¥" + std::string(400, '9')).error, SheetError::Overflow);
}

TEST(ReadSheetAmount, ExplainsEachRefusal) {
    EXPECT_NE(quenlith::SheetErrorMessage(SheetError::Scientific).find("科学计数法"),
              std::string_view::npos);
    EXPECT_EQ(quenlith::SheetErrorMessage(SheetError::NotANumber), quenlith::texts::kNotANumber);
    EXPECT_EQ(quenlith::SheetErrorMessage(SheetError::OutOfRange), quenlith::kRangeMessage);
}

// Decorated or not, a number means what the bare text means to the window's
// grammar: the same fen, the same sign, the same refusal of the range.
TEST(ReadSheetAmount, AgreesWithTheBareText) {
    std::mt19937_64 random(14);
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
        const double value = quenlith::TextToAmount(bare, '.');
        const auto fen = quenlith::RoundToFen(std::fabs(value));
        const bool inRange = fen && *fen <= quenlith::kMaxFen;

        for (const std::string& text : {bare, "¥" + bare + "元", " " + bare + " "}) {
            const auto amount = ReadSheetAmount(text);
            ASSERT_EQ(static_cast<bool>(amount), inRange) << text;
            if (inRange) {
                ASSERT_EQ(amount.fen, *fen) << text;
                ASSERT_EQ(amount.negative, std::signbit(value)) << text;
            } else {
                ASSERT_EQ(amount.error, SheetError::OutOfRange) << text;
            }
        }
    }
}

} // namespace
