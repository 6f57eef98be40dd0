#include <quenlith/amount_field.h>
#include <quenlith/messages.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;
using quenlith::FitsAmountField;
using quenlith::kAmountFieldMaxChars;
using quenlith::PasteLine;

TEST(AmountField, PasteTakesTheFirstLineTrimmed) {
    struct Case {
        std::string_view pasted;
        std::string_view line;
    };
    static constexpr Case cases[] = {
        {"123.45", "123.45"},
        {" \t123.45 \r\n678", "123.45"},
        {"1\r2", "1"},
        {"1\n2", "1"},
        {"\n123", ""},
        {"\x01\x1f 1 2 \x7f", "1 2 \x7f"},
        {"\u3000 12 \u3000", "\u3000 12 \u3000"}, // only bytes 0 to 32 are trimmed
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PasteLine(c.pasted), c.line) << c.pasted;
        const std::u16string wide(c.pasted.begin(), c.pasted.end()); // ASCII cases suffice
        if (c.pasted.find('\xe3') == std::string_view::npos) {
            const std::u16string line(c.line.begin(), c.line.end());
            EXPECT_EQ(PasteLine(std::u16string_view(wide)), line) << c.pasted;
        }
    }
    EXPECT_EQ(PasteLine(u"\u3000１２\r3"sv), u"\u3000１２"sv);
    const std::string_view pasted = "  9\n";
    EXPECT_EQ(PasteLine(pasted).data(), pasted.data() + 2); // a view into the paste
}

TEST(AmountField, FitsUpToSixteenCharacters) {
    EXPECT_EQ(kAmountFieldMaxChars, 16u);
    EXPECT_TRUE(FitsAmountField(0, 16));
    EXPECT_TRUE(FitsAmountField(10, 6));
    EXPECT_TRUE(FitsAmountField(16, 0));
    EXPECT_FALSE(FitsAmountField(10, 7));
    EXPECT_FALSE(FitsAmountField(0, 17));
    EXPECT_FALSE(FitsAmountField(17, 0));
    EXPECT_FALSE(FitsAmountField(1, static_cast<std::size_t>(-1))); // no wrap-around
}

// The result field keeps its own limit by the same rule.
TEST(AmountField, TheResultFieldFitsUpToItsOwnLimit) {
    constexpr std::size_t room = quenlith::kResultFieldMaxChars;
    EXPECT_TRUE(quenlith::FitsField(room - 5, 5, room));
    EXPECT_FALSE(quenlith::FitsField(room - 5, 6, room));
    EXPECT_FALSE(quenlith::FitsField(room + 1, 0, room));
    EXPECT_FALSE(quenlith::FitsField(1, static_cast<std::size_t>(-1), room));
}

TEST(AmountField, PasteNoticesNameTheLimits) {
    EXPECT_NE(std::string_view(quenlith::texts::kPasteTooLong)
                  .find(std::to_string(kAmountFieldMaxChars) + "个字符"),
              std::string_view::npos);
    EXPECT_NE(std::string_view(quenlith::texts::kResultPasteTooLong)
                  .find(std::to_string(quenlith::kResultFieldMaxChars) + "个字符"),
              std::string_view::npos);
}

} // namespace
