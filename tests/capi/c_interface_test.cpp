// The C interface as a C caller sees it, linked against libquenlith.so.2.
#include <quenlith/quenlith.h>

#include <quenlith/conversion/capital_amount.h>
#include <quenlith/conversion/capital_reader.h>
#include <quenlith/messages.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;

// Exercises the library's C entry points from C++ in the way a C caller uses them. Each function
// writes its answer into a caller's buffer of stated capacity, reports the bytes it needs through
// `written`, and returns a status. The helpers `call`, `capitals`, `sheet`, `column` and `check`
// wrap that convention, so each test compares only a status and a text. The tests cover conversion
// of text, exact decimals, fen counts, doubles and sheet amounts into capitals, and the column
// forms of these. They also cover reading capitals back and the refusal lines built from a
// reading, style words in both directions, amount text and paste helpers, the text table against
// the header, and comparing capitals with figures. Most tests loop over a static case table and
// tag every failed expectation with its input.
struct Answer {
    int status;
    std::string text;
    std::size_t written;
};

// Calls `f(out, capacity, &written)` with room to spare and checks that
// `written` and the answer agree.
template <typename F> Answer call(F f) {
    // The 64 spare bytes let any answer within QUENLITH_CAPITALS_CAPACITY fit, so tests that go
    // through `call` never see QUENLITH_NO_ROOM because the buffer is too small.
    char out[QUENLITH_CAPITALS_CAPACITY + 64];
    // Sentinel value: if the function never sets `written`, the returned `written` still shows
    // 12345, and the guard below decides whether the text can be sliced at all.
    std::size_t written = 12345;
    const int status = f(out, sizeof out, &written);
    // The output is not NUL-terminated, so the text is taken by byte count. When `written` is more
    // than the buffer holds, the text is left empty rather than read past `out`, and the caller
    // can still check `written` itself.
    return {status, std::string(out, written <= sizeof out ? written : 0), written};
}

// Passes data and size rather than a C string, so the view needs no terminator. The defaults give
// the '.' separator and style 0.
Answer capitals(std::string_view text, char separator = '.', unsigned style = 0) {
    // The lambda captures `text` by reference, which holds because `call` runs it at once, inside
    // this function.
    return call([&](char* out, std::size_t capacity, std::size_t* written) {
        return quenlith_capitals(text.data(), text.size(), separator, style, out, capacity,
                                 written);
    });
}

// quenlith_capitals reads its text as a double would be read: an exponent such as "1e3" is
// accepted and blanks around the number are trimmed. A failure still puts its message in the
// buffer, so `answer` holds either the capitals or that message.
TEST(CInterface, CapitalsOfTextAsTheWindowReadsIt) {
    struct Case {
        std::string_view text;
        char separator;
        unsigned style;
        int status;
        std::string_view answer;
    };
    // Edge cases in the table: "9999999999999.99" is the largest amount that fits, but ".996"
    // rounds up to 10000000000000.00 and is out of range. "-0" becomes 零 with no sign. "1e400"
    // overflows a double and reports QUENLITH_OTHER_FAILURE, not out of range. A tab before the
    // number is refused, although the spaces in "  2.675  " are not.
    static constexpr Case cases[] = {
        {"123.45", '.', 0, QUENLITH_OK, "壹佰贰拾叁圆肆角伍分"},
        {"-1409.50", '.', QUENLITH_UNIT_COMMON, QUENLITH_OK, "负壹仟肆佰零玖元伍角整"},
        {"107000.53", '.', QUENLITH_PREFIX | QUENLITH_ZEROS_ALL | QUENLITH_WHOLE_EXACT, QUENLITH_OK,
         "人民币壹拾万零柒仟圆零伍角叁分"},
        {"100000000", '.', QUENLITH_ZERO_WAN, QUENLITH_OK, "壹亿圆整"},
        {"0.5", '.', QUENLITH_NO_WHOLE_AFTER_JIAO, QUENLITH_OK, "伍角"},
        {"123.45", '.', QUENLITH_TRADITIONAL, QUENLITH_OK, "壹佰貳拾參圓肆角伍分"},
        {"-160000000.6", '.', QUENLITH_TRADITIONAL | QUENLITH_PREFIX | QUENLITH_UNIT_COMMON,
         QUENLITH_OK, "人民幣負壹億陸仟萬元陸角整"},
        {"1e3", '.', 0, QUENLITH_OK, "壹仟圆整"},
        {"  2.675  ", '.', 0, QUENLITH_OK, "贰圆陆角柒分"}, // the double lies below the half
        {"1,5", ',', 0, QUENLITH_OK, "壹圆伍角整"},
        {"-0", '.', 0, QUENLITH_OK, "零"},
        {"9999999999999.99", '.', 0, QUENLITH_OK,
         "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"},
        {"9999999999999.996", '.', 0, QUENLITH_OUT_OF_RANGE, quenlith::kRangeMessage},
        {"10000000000000", '.', 0, QUENLITH_OUT_OF_RANGE, quenlith::kRangeMessage},
        {"1.5", ',', 0, QUENLITH_NOT_A_NUMBER, quenlith::texts::kNotANumber},
        {"12 3", '.', 0, QUENLITH_NOT_A_NUMBER, quenlith::texts::kNotANumber},
        {"\t12", '.', 0, QUENLITH_NOT_A_NUMBER, quenlith::texts::kNotANumber},
        {"", '.', 0, QUENLITH_NOT_A_NUMBER, quenlith::texts::kNotANumber},
        {"1e400", '.', 0, QUENLITH_OTHER_FAILURE, quenlith::texts::kOtherFailure},
    };
    // Each case is checked for both status and text, so a wrong message under a right status also
    // fails.
    for (const Case& c : cases) {
        const Answer answer = capitals(c.text, c.separator, c.style);
        EXPECT_EQ(answer.status, c.status) << c.text;
        EXPECT_EQ(answer.text, c.answer) << c.text;
    }
}

// quenlith_capitals_of_decimal rounds the digits as written, not a double. "2.675" gives 捌分 here,
// where quenlith_capitals gives 柒分. "-0.005" rounds away from zero to 负壹分, while
// "-1409.50499999999999999" stays at 伍角. "184467440737095516.16" is one fen past the largest
// 64-bit fen count, which is 184467440737095516.15 in yuan. Unlike quenlith_capitals, this
// function refuses an exponent, a leading blank, a second point, and a sign or point with no
// digits.
TEST(CInterface, CapitalsOfAnExactDecimalRoundHalfUpOnTheDigits) {
    struct Case {
        std::string_view text;
        char separator;
        int status;
        std::string_view answer;
    };
    static constexpr Case cases[] = {
        {"2.675", '.', QUENLITH_OK, "贰圆陆角捌分"},
        {"-1409.505", '.', QUENLITH_OK, "负壹仟肆佰零玖圆伍角壹分"},
        {"-1409.50499999999999999", '.', QUENLITH_OK, "负壹仟肆佰零玖圆伍角整"},
        {"0.004", '.', QUENLITH_OK, "零"},
        {"-0.005", '.', QUENLITH_OK, "负壹分"},
        {".5", '.', QUENLITH_OK, "伍角整"},
        {"+1.", '.', QUENLITH_OK, "壹圆整"},
        {"0001,5", ',', QUENLITH_OK, "壹圆伍角整"},
        {"9999999999999.994999", '.', QUENLITH_OK,
         "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"},
        {"9999999999999.995", '.', QUENLITH_OUT_OF_RANGE, quenlith::kRangeMessage},
        {"184467440737095516.16", '.', QUENLITH_OUT_OF_RANGE, quenlith::kRangeMessage},
        {"99999999999999999999999999", '.', QUENLITH_OUT_OF_RANGE, quenlith::kRangeMessage},
        {"1e3", '.', QUENLITH_NOT_A_NUMBER, quenlith::texts::kNotANumber},
        {" 1", '.', QUENLITH_NOT_A_NUMBER, quenlith::texts::kNotANumber},
        {"1.5", ',', QUENLITH_NOT_A_NUMBER, quenlith::texts::kNotANumber},
        {"1.2.3", '.', QUENLITH_NOT_A_NUMBER, quenlith::texts::kNotANumber},
        {"-", '.', QUENLITH_NOT_A_NUMBER, quenlith::texts::kNotANumber},
        {".", '.', QUENLITH_NOT_A_NUMBER, quenlith::texts::kNotANumber},
        {"", '.', QUENLITH_NOT_A_NUMBER, quenlith::texts::kNotANumber},
    };
    for (const Case& c : cases) {
        // Style is fixed at 0. Only the separator varies, and it must match the point that is
        // written, so "1.5" with ',' is refused.
        const Answer answer = call([&](char* out, std::size_t capacity, std::size_t* written) {
            return quenlith_capitals_of_decimal(c.text.data(), c.text.size(), c.separator, 0, out,
                                                capacity, written);
        });
        EXPECT_EQ(answer.status, c.status) << c.text;
        EXPECT_EQ(answer.text, c.answer) << c.text;
    }
}

// QUENLITH_BAD_ARGUMENT covers a style above QUENLITH_STYLE_ALL and a separator that could be
// mistaken for part of a number, a blank, NUL or a byte above 0x7F. The same status covers a null
// pointer with a nonzero length.
TEST(CInterface, RefusesBadArgumentsWithAMessage) {
    const std::string bad = quenlith::texts::kBadArgument;
    // A bad argument still writes its message into the buffer, as any other failure does.
    EXPECT_EQ(capitals("1", '.', QUENLITH_STYLE_ALL + 1).text, bad);
    EXPECT_EQ(capitals("1", '.', QUENLITH_STYLE_ALL + 1).status, QUENLITH_BAD_ARGUMENT);
    // The separator is printed as an int so that NUL and 0x80 show readably in a failure message.
    for (const char separator : {'1', '-', '+', 'e', ' ', '\0', '\x80'})
        EXPECT_EQ(capitals("1", separator).status, QUENLITH_BAD_ARGUMENT) << int(separator);
    std::size_t written = 0;
    char out[QUENLITH_CAPITALS_CAPACITY];
    // A null text with length 3 is refused as an argument, while the next call with length 0 is
    // read as empty text and so gets QUENLITH_NOT_A_NUMBER.
    EXPECT_EQ(quenlith_capitals(nullptr, 3, '.', 0, out, sizeof out, &written),
              QUENLITH_BAD_ARGUMENT);
    EXPECT_EQ(quenlith_capitals(nullptr, 0, '.', 0, out, sizeof out, &written),
              QUENLITH_NOT_A_NUMBER);
    // quenlith_read gets a null text with a nonzero length and a null reading, and it refuses
    // these as arguments.
    EXPECT_EQ(quenlith_read(nullptr, 1, nullptr, out, sizeof out, &written), QUENLITH_BAD_ARGUMENT);
    EXPECT_EQ(quenlith_capitals_of_fen(1, 0, QUENLITH_STYLE_ALL + 1, out, sizeof out, &written),
              QUENLITH_BAD_ARGUMENT);
    EXPECT_EQ(quenlith_capitals_of_decimal("1", 1, '.', QUENLITH_STYLE_ALL + 1, out, sizeof out,
                                           &written),
              QUENLITH_BAD_ARGUMENT);
    EXPECT_EQ(quenlith_capitals_of_decimal("1", 1, '1', 0, out, sizeof out, &written),
              QUENLITH_BAD_ARGUMENT);
    EXPECT_EQ(quenlith_capitals_of_double(1, QUENLITH_STYLE_ALL + 1, out, sizeof out, &written),
              QUENLITH_BAD_ARGUMENT);
    EXPECT_EQ(quenlith_style_text(QUENLITH_STYLE_ALL + 1, out, sizeof out, &written),
              QUENLITH_BAD_ARGUMENT);
    // A digit is refused as the separator in amount text as well as in conversion.
    EXPECT_EQ(quenlith_amount_text(1, 0, '5', out, sizeof out, &written), QUENLITH_BAD_ARGUMENT);
}

// The QUENLITH_NO_ROOM contract: a buffer one byte short gets nothing but the full size in
// `written`. A null buffer with capacity 0 measures the answer in the same way, and exactly the
// needed size is enough, with no room kept for a terminator.
TEST(CInterface, ANarrowBufferGetsTheRoomItNeeds) {
    const std::string full = capitals("107000.53").text;
    // Filled with '#' so that the final comparison also shows no stray bytes were written past the
    // answer.
    std::string out(full.size(), '#');
    std::size_t written = 0;
    // 9 is the byte length of "107000.53".
    EXPECT_EQ(quenlith_capitals("107000.53", 9, '.', 0, out.data(), full.size() - 1, &written),
              QUENLITH_NO_ROOM);
    EXPECT_EQ(written, full.size());
    // Measuring call: nothing is written, and only the size comes back.
    EXPECT_EQ(quenlith_capitals("107000.53", 9, '.', 0, nullptr, 0, &written), QUENLITH_NO_ROOM);
    EXPECT_EQ(written, full.size());
    EXPECT_EQ(quenlith_capitals("107000.53", 9, '.', 0, out.data(), full.size(), &written),
              QUENLITH_OK);
    EXPECT_EQ(out, full);
    // A message that does not fit is measured too.
    EXPECT_EQ(quenlith_capitals("x", 1, '.', 0, out.data(), 3, &written), QUENLITH_NO_ROOM);
    EXPECT_EQ(written, std::string_view(quenlith::texts::kNotANumber).size());
    // No output pointer is required.
    EXPECT_EQ(quenlith_capitals("1", 1, '.', 0, out.data(), out.size(), nullptr), QUENLITH_OK);
}

// quenlith_capitals_of_fen takes a whole count of fen and a separate sign flag. For example,
// 168032 fen is 1680.32 yuan, written 壹仟陆佰捌拾圆叁角贰分. A negative zero prints 零 with no sign.
TEST(CInterface, CapitalsOfFenAndOfDouble) {
    const auto fen = [](std::uint64_t f, int negative, unsigned style = 0) {
        return call([&](char* out, std::size_t capacity, std::size_t* written) {
            return quenlith_capitals_of_fen(f, negative, style, out, capacity, written);
        });
    };
    EXPECT_EQ(fen(168032, 1).text, "负壹仟陆佰捌拾圆叁角贰分");
    EXPECT_EQ(fen(168032, 0, QUENLITH_ZERO_UNITS).text, "壹仟陆佰捌拾圆零叁角贰分");
    EXPECT_EQ(fen(0, 1).text, "零");
    EXPECT_EQ(fen(50, 0, QUENLITH_UNIT_COMMON | QUENLITH_WHOLE_EXACT).text, "伍角正");
    // 999'999'999'999'999 fen is 9999999999999.99 yuan, the largest amount allowed. One fen more
    // is 10000000000000.00 and out of range.
    EXPECT_EQ(fen(999'999'999'999'999, 0).status, QUENLITH_OK);
    EXPECT_EQ(fen(1'000'000'000'000'000, 0).status, QUENLITH_OUT_OF_RANGE);
    // Even the largest 64-bit count fails with the range message rather than wrapping.
    EXPECT_EQ(fen(std::numeric_limits<std::uint64_t>::max(), 1).text, quenlith::kRangeMessage);

    // quenlith_capitals_of_double rounds the binary value. 0.125 is exact in binary and rounds its
    // half up to 叁分. -1e-9 rounds to zero and loses its sign.
    const auto real = [](double amount) {
        return call([&](char* out, std::size_t capacity, std::size_t* written) {
            return quenlith_capitals_of_double(amount, 0, out, capacity, written);
        });
    };
    EXPECT_EQ(real(2.675).text, "贰圆陆角柒分"); // its double lies below the half
    EXPECT_EQ(real(0.125).text, "壹角叁分");
    EXPECT_EQ(real(-0.0).text, "零");
    EXPECT_EQ(real(-1e-9).text, "零");
    EXPECT_EQ(real(9999999999999.994).status, QUENLITH_OK);
    EXPECT_EQ(real(9999999999999.996).status, QUENLITH_OUT_OF_RANGE);
    // Both infinities are treated as too large.
    for (const double odd : {HUGE_VAL, -HUGE_VAL}) {
        const Answer answer = real(odd);
        EXPECT_EQ(answer.status, QUENLITH_OUT_OF_RANGE);
        EXPECT_EQ(answer.text, quenlith::kRangeMessage);
    }
    // An empty cell, not an amount too large to write.
    for (const double missing : {std::nan(""), -std::nan("")}) {
        // NaN of either sign is a missing amount with its own status and message, not a range
        // failure.
        const Answer answer = real(missing);
        EXPECT_EQ(answer.status, QUENLITH_MISSING_AMOUNT);
        EXPECT_EQ(answer.text, quenlith::texts::kMissingAmount);
    }
}

// Wraps quenlith_capitals_of_sheet_amount the same way `capitals` wraps quenlith_capitals, without
// a separator argument.
Answer sheet(std::string_view text, unsigned style = 0) {
    return call([&](char* out, std::size_t capacity, std::size_t* written) {
        return quenlith_capitals_of_sheet_amount(text.data(), text.size(), style, out, capacity,
                                                 written);
    });
}

// Sheet amounts accept what a spreadsheet cell may hold: surrounding spaces, thousands grouping, a
// half-width or full-width yen sign, a trailing 元, and full-width digits and point. Refusals give
// a specific reason: a misplaced group separator, two signs, or scientific notation.
TEST(CInterface, CapitalsOfASheetAmountAsTheToolReadsIt) {
    struct Case {
        std::string_view text;
        int status;
        std::string_view answer;
    };
    static constexpr Case cases[] = {
        {" 12 ", QUENLITH_OK, "壹拾贰圆整"},
        {"1,234.56", QUENLITH_OK, "壹仟贰佰叁拾肆圆伍角陆分"},
        {"¥88", QUENLITH_OK, "捌拾捌圆整"},
        {"-￥1,234.56元", QUENLITH_OK, "负壹仟贰佰叁拾肆圆伍角陆分"},
        {"１２３４．５６", QUENLITH_OK, "壹仟贰佰叁拾肆圆伍角陆分"},
        {"-0", QUENLITH_OK, "零"},
        {"9999999999999.99", QUENLITH_OK,
         "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"},
        {"1,23.4", QUENLITH_NOT_A_NUMBER, quenlith::texts::kSeparatorMisplaced},
        {"--5", QUENLITH_NOT_A_NUMBER, quenlith::texts::kTwoSigns},
        {"1.23457E+11", QUENLITH_NOT_A_NUMBER, quenlith::texts::kScientific},
        {"12x", QUENLITH_NOT_A_NUMBER, quenlith::texts::kNotANumber},
        {"", QUENLITH_NOT_A_NUMBER, quenlith::texts::kNotANumber},
        {"10,000,000,000,000", QUENLITH_OUT_OF_RANGE, quenlith::kRangeMessage},
        {"184467440737095516.16", QUENLITH_OUT_OF_RANGE, quenlith::kRangeMessage},
    };
    for (const Case& c : cases) {
        const Answer answer = sheet(c.text);
        EXPECT_EQ(answer.status, c.status) << c.text;
        EXPECT_EQ(answer.text, c.answer) << c.text;
    }
    // Style bits apply here as in the other conversions. 元 and 正 come from QUENLITH_UNIT_COMMON
    // and QUENLITH_WHOLE_EXACT.
    EXPECT_EQ(sheet("1409.5", QUENLITH_UNIT_COMMON | QUENLITH_WHOLE_EXACT).text,
              "壹仟肆佰零玖元伍角正");
    EXPECT_EQ(sheet("1", QUENLITH_STYLE_ALL + 1).status, QUENLITH_BAD_ARGUMENT);
    // A null pointer with zero length is read as empty text, not refused as an argument.
    EXPECT_EQ(sheet({nullptr, 0}).status, QUENLITH_NOT_A_NUMBER);
}

// As a spreadsheet's ROUND and a database's numeric do, on the digits
// written rather than on the double nearest to them.
TEST(CInterface, SheetAmountsRoundTheirDigitsHalfAwayFromZero) {
    // "1.005" as a double lies below the half, yet its digits round up to 壹圆零壹分. "-0.015" rounds
    // away from zero to 负贰分, and "0.0049" rounds to zero, which has no sign.
    EXPECT_EQ(sheet("2.675").text, "贰圆陆角捌分");
    EXPECT_EQ(sheet("1.005").text, "壹圆零壹分");
    EXPECT_EQ(sheet("-0.015").text, "负贰分");
    EXPECT_EQ(sheet("0.0049").text, "零");
}

// Result of a column call: the overall status, one status per amount, the answers split at their
// NUL terminators, and the count of amounts answered.
struct Column {
    int status;
    std::vector<int> statuses;
    std::vector<std::string> answers;
    std::size_t done;
};

// Calls a column function with room for `room` bytes and splits its answers.
template <typename F> Column column(std::size_t count, std::size_t room, F f) {
    // Statuses start at -1 and `done` at 99 so that entries the function never touched are
    // visible.
    Column c{0, std::vector<int>(count, -1), {}, 99};
    std::string out(room, '#');
    // Sentinel; the expectation below checks that the function reports no more than the room it
    // was given.
    std::size_t written = 99;
    c.status = f(c.statuses.data(), out.data(), out.size(), &written, &c.done);
    EXPECT_LE(written, room);
    // The min keeps the view within the buffer even if `written` is too large.
    std::string_view rest(out.data(), std::min(written, room));
    while (!rest.empty()) {
        // Each answer in the column buffer ends with a NUL, and the expectation flags an answer
        // without one.
        const std::size_t end = rest.find('\0');
        EXPECT_NE(end, std::string_view::npos);
        c.answers.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    // Every answered amount must give exactly one NUL-terminated answer.
    EXPECT_EQ(c.answers.size(), c.done);
    return c;
}

// The column form must give, for every amount, the same status and text as one call of
// quenlith_capitals_of_sheet_amount. The texts are joined with nothing between them, and `ends`
// holds the end offset of each. For example, "1,234.56" ends at 8, the empty text also at 8, and
// "¥88" at 12, since ¥ takes two bytes in UTF-8.
TEST(CInterface, AColumnGetsWhatOneCallForEachAmountGives) {
    const std::vector<std::string_view> texts = {"1,234.56",       "",    "¥88",   "--5", "1e3",
                                                 "12345678901234", "0.5", "人民币"};
    std::string joined;
    std::vector<std::size_t> ends;
    for (const std::string_view text : texts) {
        joined += text;
        ends.push_back(joined.size());
    }
    const auto sheets = [&](std::size_t first, std::size_t count, std::size_t room) {
        return column(count, room,
                      [&](int* statuses, char* out, std::size_t capacity, std::size_t* written,
                          std::size_t* done) {
                          // The texts from `first` on, their ends counted from there.
                          std::vector<std::size_t> rest;
                          // To restart at text `first`, the data pointer moves to where the
                          // previous text ended, and the ends are counted from there. For first =
                          // 2, base is 8, so "¥88" ends at 4.
                          const std::size_t base = first == 0 ? 0 : ends[first - 1];
                          for (std::size_t i = first; i < first + count; ++i)
                              rest.push_back(ends[i] - base);
                          return quenlith_capitals_of_sheet_amounts(
                              joined.data() + base, rest.data(), count, QUENLITH_UNIT_COMMON,
                              statuses, out, capacity, written, done);
                      });
    };
    // Room for every answer at full capacity plus its NUL, so the whole column fits in one call.
    const Column all = sheets(0, texts.size(), texts.size() * (QUENLITH_CAPITALS_CAPACITY + 1));
    EXPECT_EQ(all.status, QUENLITH_OK);
    ASSERT_EQ(all.done, texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Answer one = sheet(texts[i], QUENLITH_UNIT_COMMON);
        EXPECT_EQ(all.statuses[i], one.status) << texts[i];
        EXPECT_EQ(all.answers[i], one.text) << texts[i];
    }
    EXPECT_EQ(all.answers[0], "壹仟贰佰叁拾肆元伍角陆分");
    EXPECT_EQ(all.statuses[3], QUENLITH_NOT_A_NUMBER);
    // "12345678901234" has 14 integer digits, past the largest 13-digit amount, so it is out of
    // range.
    EXPECT_EQ(all.statuses[5], QUENLITH_OUT_OF_RANGE);

    // Room for the first two answers only: it stops there, and the rest
    // follows in the next call.
    const std::size_t two = all.answers[0].size() + all.answers[1].size() + 2;
    // Five spare bytes cannot hold the third answer, "捌拾捌元整", which needs 16 bytes: five
    // three-byte characters and a NUL. The call stops after two answers with QUENLITH_NO_ROOM.
    const Column part = sheets(0, texts.size(), two + 5);
    EXPECT_EQ(part.status, QUENLITH_NO_ROOM);
    EXPECT_EQ(part.done, 2u);
    // The status of the amount it stopped at stays -1: nothing past the stop is written.
    EXPECT_EQ(part.statuses[2], -1);
    // Resuming from the third text, with ample room, completes the column.
    const Column next = sheets(2, texts.size() - 2, 4096);
    EXPECT_EQ(next.status, QUENLITH_OK);
    EXPECT_EQ(next.answers[0], "捌拾捌元整");

    // The same for doubles, NaN among them.
    const double amounts[] = {2.675, std::nan(""), -1e13, 0.125, HUGE_VAL};
    // Doubles in a column follow the same rule: each answer matches a single
    // quenlith_capitals_of_double call, including NaN, -1e13 and infinity.
    const Column reals =
        column(std::size(amounts), 1024,
               [&](int* statuses, char* out, std::size_t capacity, std::size_t* written,
                   std::size_t* done) {
                   return quenlith_capitals_of_doubles(amounts, std::size(amounts), 0, statuses,
                                                       out, capacity, written, done);
               });
    EXPECT_EQ(reals.status, QUENLITH_OK);
    ASSERT_EQ(reals.done, std::size(amounts));
    for (std::size_t i = 0; i < std::size(amounts); ++i) {
        const Answer one = call([&](char* out, std::size_t capacity, std::size_t* written) {
            return quenlith_capitals_of_double(amounts[i], 0, out, capacity, written);
        });
        EXPECT_EQ(reals.statuses[i], one.status) << i;
        EXPECT_EQ(reals.answers[i], one.text) << i;
    }
    EXPECT_EQ(reals.statuses[1], QUENLITH_MISSING_AMOUNT);
}

// Every argument is checked before any amount is answered. Ends that go backwards, such as {3, 1},
// a null text, a bad style, or null doubles with a nonzero count set `done` and `written` to 0 and
// leave the statuses untouched.
TEST(CInterface, AColumnRefusesBadArgumentsBeforeAnsweringAny) {
    int statuses[2] = {-1, -1};
    char out[256];
    std::size_t written = 9, done = 9;
    // The second end, 1, is before the first, 3.
    const std::size_t back[] = {3, 1};
    EXPECT_EQ(quenlith_capitals_of_sheet_amounts("123", back, 2, 0, statuses, out, sizeof out,
                                                 &written, &done),
              QUENLITH_BAD_ARGUMENT);
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(statuses[0], -1);
    const std::size_t ends[] = {1, 3};
    EXPECT_EQ(quenlith_capitals_of_sheet_amounts(nullptr, ends, 2, 0, statuses, out, sizeof out,
                                                 &written, &done),
              QUENLITH_BAD_ARGUMENT);
    EXPECT_EQ(quenlith_capitals_of_sheet_amounts("123", ends, 2, QUENLITH_STYLE_ALL + 1, statuses,
                                                 out, sizeof out, &written, &done),
              QUENLITH_BAD_ARGUMENT);
    EXPECT_EQ(
        quenlith_capitals_of_doubles(nullptr, 1, 0, statuses, out, sizeof out, &written, &done),
        QUENLITH_BAD_ARGUMENT);
    // With a count of zero, null arrays and a null buffer are accepted, and nothing is answered.
    EXPECT_EQ(quenlith_capitals_of_doubles(nullptr, 0, 0, nullptr, nullptr, 0, &written, &done),
              QUENLITH_OK);
    EXPECT_EQ(done, 0u);
}

// quenlith_read turns capitals back into an amount. It gives the amount as decimal text, the fen
// count, the sign and the style bits the text used. On failure it returns the reason, quoting the
// text's own characters, with an error code and a position counted in characters from 1. "壹仟玖圆整"
// fails at its 3rd character, 玖. "壹佰元" fails at 4, one past its last character, and the empty text
// at 1.
TEST(CInterface, ReadsBackAmountSignStyleAndWhereItFails) {
    struct Case {
        std::string_view text;
        int status;
        std::string_view answer; // the amount, or the reason as the text itself spells it
        std::uint64_t fen;
        int negative;
        unsigned style;
        int error;
        std::uint64_t position;
    };
    // The two 107000 cases differ only in 圓 against 圆, and only the first reports
    // QUENLITH_TRADITIONAL, although both use 萬.
    static constexpr Case cases[] = {
        {"人民币壹仟陆佰捌拾元零叁角贰分", QUENLITH_OK, "1680.32", 168032, 0,
         QUENLITH_PREFIX | QUENLITH_UNIT_COMMON | QUENLITH_ZERO_UNITS, QUENLITH_READ_OK, 0},
        {"负伍圆贰角伍分", QUENLITH_OK, "-5.25", 525, 1, 0, QUENLITH_READ_OK, 0},
        {"伍角", QUENLITH_OK, "0.50", 50, 0, QUENLITH_NO_WHOLE_AFTER_JIAO, QUENLITH_READ_OK, 0},
        {"壹拾萬零柒仟圓正", QUENLITH_OK, "107000.00", 10700000, 0,
         QUENLITH_WHOLE_EXACT | QUENLITH_ZERO_WAN | QUENLITH_TRADITIONAL, QUENLITH_READ_OK, 0},
        {"壹拾萬零柒仟圆正", QUENLITH_OK, "107000.00", 10700000, 0,
         QUENLITH_WHOLE_EXACT | QUENLITH_ZERO_WAN, QUENLITH_READ_OK, 0},
        {"壹仟玖圆整", QUENLITH_NOT_CAPITALS, "缺少“零”", 0, 0, 0, QUENLITH_READ_MISSING_ZERO, 3},
        {"伍分整", QUENLITH_NOT_CAPITALS, "“分”后不能有“整”", 0, 0, 0,
         QUENLITH_READ_WHOLE_AFTER_FEN, 3},
        {"壹贰圆整", QUENLITH_NOT_CAPITALS, "“壹”后缺少单位", 0, 0, 0, QUENLITH_READ_MISSING_UNIT,
         2},
        {"", QUENLITH_NOT_CAPITALS, "空行，没有大写金额", 0, 0, 0, QUENLITH_READ_EMPTY, 1},
        {"壹佰元", QUENLITH_NOT_CAPITALS, "“元”后缺少“整”", 0, 0, 0, QUENLITH_READ_MISSING_WHOLE,
         4},
        {"壹佰元零角伍分", QUENLITH_NOT_CAPITALS, "“零”后不能写“角”", 0, 0, 0,
         QUENLITH_READ_ZERO_WITH_UNIT, 5},
        {"人民幣負零元整", QUENLITH_NOT_CAPITALS, "金额为零，不能写“負”", 0, 0, 0,
         QUENLITH_READ_NEGATIVE_ZERO, 4},
    };
    for (const Case& c : cases) {
        quenlith_reading reading;
        // Set to 7 to show that quenlith_read clears the reserved field on every path.
        reading.reserved = 7;
        const Answer answer = call([&](char* out, std::size_t capacity, std::size_t* written) {
            return quenlith_read(c.text.data(), c.text.size(), &reading, out, capacity, written);
        });
        EXPECT_EQ(answer.status, c.status) << c.text;
        EXPECT_EQ(answer.text, c.answer) << c.text;
        // Amount, sign and style are compared only on success. The error code and position are
        // compared always, since success gives QUENLITH_READ_OK and position 0.
        if (c.status == QUENLITH_OK) {
            EXPECT_EQ(reading.fen, c.fen) << c.text;
            EXPECT_EQ(reading.negative, c.negative) << c.text;
            EXPECT_EQ(reading.style, c.style) << c.text;
        }
        EXPECT_EQ(reading.error, c.error) << c.text;
        EXPECT_EQ(reading.position, c.position) << c.text;
        EXPECT_EQ(reading.reserved, 0) << c.text;
    }
}

// quenlith_read_refusal turns a failed reading into the tool's full line: a prefix, the character
// position, then the reason quoting the text. The text is passed again because the reason quotes
// its characters.
TEST(CInterface, RefusalsAreTheToolsLinesForWhatTheReadingFound) {
    // The line from what quenlith_read found, and the same text.
    const auto refusal = [](std::string_view text) {
        quenlith_reading reading;
        char out[QUENLITH_CAPITALS_CAPACITY];
        std::size_t written = 0;
        // Its status is not checked here. Only the reading it fills matters to the refusal.
        quenlith_read(text.data(), text.size(), &reading, out, sizeof out, &written);
        return call([&](char* room, std::size_t capacity, std::size_t* bytes) {
            return quenlith_read_refusal(&reading, text.data(), text.size(), room, capacity, bytes);
        });
    };
    // One text for every reason up to the last: a reason the function took
    // for a bad argument would leave the user an empty or wrong line.
    struct Case {
        std::string_view text;
        int error;
        std::string_view line;
    };
    // An empty text has no position part in its line, and the other lines all name a character.
    static constexpr Case cases[] = {
        // An empty text has no character to point at, as in the tool.
        {"", QUENLITH_READ_EMPTY, "系统提示：空行，没有大写金额"},
        {"壹拾一圆整", QUENLITH_READ_NOT_CAPITAL, "系统提示：第3个字：“一”不是大写数字或单位"},
        {"壹仟玖圆整", QUENLITH_READ_MISSING_ZERO, "系统提示：第3个字：缺少“零”"},
        {"壹拾零圆整", QUENLITH_READ_EXTRA_ZERO, "系统提示：第3个字：多余的“零”"},
        {"伍分整", QUENLITH_READ_WHOLE_AFTER_FEN, "系统提示：第3个字：“分”后不能有“整”"},
        {"壹佰元", QUENLITH_READ_MISSING_WHOLE, "系统提示：第4个字：“元”后缺少“整”"},
        {"壹圆壹拾圆整", QUENLITH_READ_UNIT_ORDER, "系统提示：第4个字：单位“拾”顺序错误或重复"},
        {"拾圆整", QUENLITH_READ_MISSING_DIGIT, "系统提示：第1个字：“拾”前缺少数字"},
        {"壹贰圆整", QUENLITH_READ_MISSING_UNIT, "系统提示：第2个字：“壹”后缺少单位"},
        {"壹佰", QUENLITH_READ_MISSING_YUAN, "系统提示：第3个字：缺少“圆”或“元”"},
        {"壹圆人民币整", QUENLITH_READ_MISPLACED, "系统提示：第3个字：“人民币”只能写在最前面"},
        {"壹圆整壹圆整", QUENLITH_READ_TRAILING_TEXT,
         "系统提示：第4个字：金额已结束，后面还有文字"},
        {"壹拾万亿圆整", QUENLITH_READ_OUT_OF_RANGE,
         "系统提示：第4个字：金额超出范围，须小于十万亿元"},
        {"负零圆整", QUENLITH_READ_NEGATIVE_ZERO, "系统提示：第1个字：金额为零，不能写“负”"},
        {"壹负圆整", QUENLITH_READ_MISPLACED_NEGATIVE,
         "系统提示：第2个字：“负”只能写在最前面或“人民币”之后"},
        {"壹圆　整", QUENLITH_READ_INNER_BLANK, "系统提示：第3个字：大写金额中间不能留空白"},
        {"壹圆零角伍分", QUENLITH_READ_ZERO_WITH_UNIT, "系统提示：第4个字：“零”后不能写“角”"},
    };
    std::set<int> reasons;
    for (const Case& c : cases) {
        quenlith_reading reading;
        char out[QUENLITH_CAPITALS_CAPACITY];
        std::size_t written = 0;
        EXPECT_EQ(quenlith_read(c.text.data(), c.text.size(), &reading, out, sizeof out, &written),
                  QUENLITH_NOT_CAPITALS)
            << c.text;
        EXPECT_EQ(reading.error, c.error) << c.text;
        const Answer line = refusal(c.text);
        EXPECT_EQ(line.status, QUENLITH_OK) << c.text;
        EXPECT_EQ(line.text, c.line) << c.text;
        reasons.insert(c.error);
    }
    // The reasons in the table are all different. Their count equals the value of
    // QUENLITH_READ_ZERO_WITH_UNIT, which is also the largest, so a new reason code after it with
    // no case here fails this check.
    EXPECT_EQ(reasons.size(), std::size_t{QUENLITH_READ_ZERO_WITH_UNIT});
    EXPECT_EQ(*reasons.rbegin(), QUENLITH_READ_ZERO_WITH_UNIT);
    // A successful reading has no refusal line: the call gives empty text.
    EXPECT_EQ(refusal("壹佰元整").text, "");

    // The same for what quenlith_read_date found.
    quenlith_date_reading date;
    char out[QUENLITH_CAPITALS_CAPACITY];
    std::size_t written = 0;
    // The date reading and buffer are shared across calls: each call reads its text into `date`,
    // then builds the refusal from that alone, with no text argument.
    const auto dateRefusal = [&](std::string_view text) {
        quenlith_read_date(text.data(), text.size(), &date, out, sizeof out, &written);
        return call([&](char* room, std::size_t capacity, std::size_t* bytes) {
                   return quenlith_date_refusal(&date, room, capacity, bytes);
               })
            .text;
    };
    EXPECT_EQ(dateRefusal("贰零贰陆年壹月壹拾伍日"), "系统提示：第6个字：缺少“零”");
    EXPECT_EQ(dateRefusal(""), "系统提示：空行，没有大写日期");

    // Whole or nothing, as every answer; a reading no function made is refused.
    quenlith_reading reading{};
    // A reading built by hand with a known reason, to test the room and argument rules of
    // quenlith_read_refusal.
    reading.error = QUENLITH_READ_MISSING_ZERO;
    reading.position = 4;
    // Eight bytes cannot hold the line, so the call must leave every byte as it was and report the
    // full length: whole or nothing.
    char narrow[8] = "#######";
    EXPECT_EQ(quenlith_read_refusal(&reading, "x", 1, narrow, sizeof narrow, &written),
              QUENLITH_NO_ROOM);
    EXPECT_EQ(written, std::string_view("系统提示：第4个字：缺少“零”").size());
    EXPECT_EQ(std::string_view(narrow), "#######");
    // 99 is no known reason, so the reading is refused as an argument instead of giving an empty
    // or wrong line.
    reading.error = 99;
    EXPECT_EQ(quenlith_read_refusal(&reading, "x", 1, out, sizeof out, &written),
              QUENLITH_BAD_ARGUMENT);
    EXPECT_EQ(quenlith_read_refusal(nullptr, "x", 1, out, sizeof out, &written),
              QUENLITH_BAD_ARGUMENT);
    // A negative date error is likewise refused.
    date.error = -1;
    EXPECT_EQ(quenlith_date_refusal(&date, out, sizeof out, &written), QUENLITH_BAD_ARGUMENT);
}

// quenlith_parse_style reads style words separated by spaces or 、 into bits. On failure it sets
// the style to 0 and gives the character position from 1. In "元 角整" the unknown word starts at the
// 3rd character.
TEST(CInterface, StylesAsTextAndBack) {
    const auto parse = [](std::string_view text, unsigned& style, std::size_t& position) {
        return call([&](char* out, std::size_t capacity, std::size_t* written) {
            return quenlith_parse_style(text.data(), text.size(), &style, &position, out, capacity,
                                        written);
        });
    };
    unsigned style = 99;
    std::size_t position = 99;
    EXPECT_EQ(parse("元 正 人民币", style, position).status, QUENLITH_OK);
    EXPECT_EQ(style, unsigned{QUENLITH_UNIT_COMMON | QUENLITH_WHOLE_EXACT | QUENLITH_PREFIX});
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(parse("零元、万零", style, position).status, QUENLITH_OK);
    EXPECT_EQ(style, unsigned{QUENLITH_ZERO_YUAN | QUENLITH_ZERO_WAN});

    const Answer bad = parse("元 角整", style, position);
    EXPECT_EQ(bad.status, QUENLITH_BAD_STYLE);
    EXPECT_EQ(bad.text, "样式中第3个字符的“角整”不是样式词");
    EXPECT_EQ(position, 3u);
    EXPECT_EQ(style, 0u);
    char narrow[8];
    std::size_t written = 0;
    // Style and position pointers may be null. 7 is the byte length of "圆 元", two three-byte
    // characters and a space. The conflict message does not fit in 8 bytes, so only its length
    // comes back.
    EXPECT_EQ(quenlith_parse_style("圆 元", 7, nullptr, nullptr, narrow, sizeof narrow, &written),
              QUENLITH_NO_ROOM);
    EXPECT_EQ(written, std::string_view("样式中第3个字符的“元”与“圆”冲突").size());

    // Round trip over every value from 0 to QUENLITH_STYLE_ALL: the text of each style must fit in
    // QUENLITH_STYLE_CAPACITY and parse back to the same bits.
    for (unsigned bits = 0; bits <= QUENLITH_STYLE_ALL; ++bits) {
        const Answer text = call([&](char* out, std::size_t capacity, std::size_t* n) {
            return quenlith_style_text(bits, out, capacity, n);
        });
        ASSERT_EQ(text.status, QUENLITH_OK);
        EXPECT_LE(text.text.size(), std::size_t{QUENLITH_STYLE_CAPACITY});
        EXPECT_EQ(parse(text.text, style, position).status, QUENLITH_OK) << text.text;
        EXPECT_EQ(style, bits) << text.text;
    }
}

// quenlith_amount_text prints a fen count with two decimals and the given separator. 5 fen becomes
// "0,05", a negative zero prints without a sign, and the largest 64-bit count is written in full.
TEST(CInterface, AmountTextsAndTheAmountField) {
    const auto amount = [](std::uint64_t fen, int negative, char separator) {
        return call([&](char* out, std::size_t capacity, std::size_t* written) {
            return quenlith_amount_text(fen, negative, separator, out, capacity, written);
        });
    };
    EXPECT_EQ(amount(168032, 1, '.').text, "-1680.32");
    EXPECT_EQ(amount(5, 0, ',').text, "0,05");
    EXPECT_EQ(amount(0, 1, '.').text, "0.00");
    EXPECT_EQ(amount(std::numeric_limits<std::uint64_t>::max(), 1, '.').text,
              "-184467440737095516.15");

    EXPECT_EQ(quenlith_decimal_separator_from(",", 1), ',');
    // A separator that is more than one byte is not taken, and '.' comes back.
    EXPECT_EQ(quenlith_decimal_separator_from("٫", 2), '.');
    std::size_t begin = 9, end = 9;
    // trim gives half-open offsets: in " \t12 \n", "12" runs from 2 up to 4.
    quenlith_trim(" \t12 \n", 6, &begin, &end);
    EXPECT_EQ(begin, 2u);
    EXPECT_EQ(end, 4u);
    // paste_line keeps only the first line, trimmed: in "  1\r2" that is "1", at 2 up to 3.
    quenlith_paste_line("  1\r2", 5, &begin, &end);
    EXPECT_EQ(begin, 2u);
    EXPECT_EQ(end, 3u);
    quenlith_paste_line(nullptr, 0, &begin, &end);
    EXPECT_EQ(end - begin, 0u);

    // The field takes 16 characters: the pairs (10, 6) and (10, 7), whose sums are 16 and 17, fall
    // on either side of it.
    EXPECT_EQ(quenlith_amount_field_max_chars(), 16u);
    EXPECT_EQ(quenlith_amount_field_fits(10, 6), 1);
    EXPECT_EQ(quenlith_amount_field_fits(10, 7), 0);
}

// A paste of any form the tool takes inserts the bare amount; the answer
// goes into the caller's room like every other.
TEST(CInterface, PastesTheBareAmount) {
    // Pasting strips grouping, currency marks, line ends and blanks, and changes full-width
    // digits. Parentheses become a minus sign. The digits are kept unrounded, as "2.675" shows. A
    // paste with misplaced grouping is inserted as it stands.
    const struct {
        std::string_view pasted;
        char separator;
        std::string_view inserted;
    } cases[] = {
        {"1,234.56", '.', "1234.56"},       {"¥1,234.56\r\n", '.', "1234.56"},
        {"１２３４．５６", '.', "1234.56"}, {"(RMB 2.675)", '.', "-2.675"},
        {"1,234.56", ',', "1234,56"},       {" 12.5 ", '.', "12.5"},
        {"1,23.4", '.', "1,23.4"},
    };
    for (const auto& c : cases) {
        char out[QUENLITH_AMOUNT_CAPACITY];
        std::size_t written = 0;
        EXPECT_EQ(quenlith_paste_amount(c.pasted.data(), c.pasted.size(), c.separator, out,
                                        sizeof out, &written),
                  QUENLITH_OK)
            << c.pasted;
        EXPECT_EQ(std::string_view(out, written), c.inserted) << c.pasted;
    }
    char out[4];
    std::size_t written = 0;
    // The four-byte buffer is too small. 7 is the byte length of "1234.56", the bare amount that
    // would be inserted.
    EXPECT_EQ(quenlith_paste_amount("¥1,234.56", 10, '.', out, sizeof out, &written),
              QUENLITH_NO_ROOM);
    EXPECT_EQ(written, 7u);
    char message[QUENLITH_CAPITALS_CAPACITY];
    EXPECT_EQ(quenlith_paste_amount("1", 1, '5', message, sizeof message, &written),
              QUENLITH_BAD_ARGUMENT);
    // A bad argument writes the same message as elsewhere, into the caller's buffer.
    EXPECT_EQ(quenlith_paste_amount(nullptr, 1, '.', message, sizeof message, &written),
              QUENLITH_BAD_ARGUMENT);
    EXPECT_EQ(std::string_view(message, written), quenlith::texts::kBadArgument);
}

// Every name the header gives a text has its row: its number, its name and
// a text, and the numbers stop where the header's do. The header is what
// the page's and Python's names are generated from.
TEST(CInterface, EveryTextNameOfTheHeaderHasItsText) {
    // QUENLITH_HEADER is a path given by the build. The header is read as text and checked against
    // the C++ text table, so the two cannot drift apart.
    std::ifstream file(QUENLITH_HEADER);
    ASSERT_TRUE(file) << QUENLITH_HEADER;
    std::string header;
    for (std::string line; std::getline(file, line);)
        header += line + '\n';
    const auto begin = header.find("enum quenlith_text_id {");
    ASSERT_NE(begin, std::string::npos);
    // The enum body runs up to the first '}' after its opening, which assumes no brace inside the
    // enum.
    const std::string body = header.substr(begin, header.find('}', begin) - begin);
    // Captures each member's name without its prefix and its number, for example a name RANGE with
    // its value.
    const std::regex member(R"(QUENLITH_TEXT_([A-Z0-9_]+) = ([0-9]+))");
    int last = -1;
    for (auto m = std::sregex_iterator(body.begin(), body.end(), member);
         m != std::sregex_iterator(); ++m) {
        const int id = std::stoi((*m)[2]);
        // Asserting the bound first keeps the next line from indexing past the table.
        ASSERT_LT(static_cast<std::size_t>(id), std::size(quenlith::texts::kTextTable)) << (*m)[1];
        const auto& row = quenlith::texts::kTextTable[id];
        // The row stored at an index must carry that same id, so the table is ordered by id.
        EXPECT_EQ(row.id, id);
        EXPECT_EQ(row.name, (*m)[1].str()) << id;
        EXPECT_STREQ(quenlith_text(id), row.text) << (*m)[1];
        EXPECT_STRNE(quenlith_text(id), "") << (*m)[1];
        last = std::max(last, id);
    }
    // The table has no rows past the header's last id, and the next id gives an empty text.
    EXPECT_EQ(static_cast<std::size_t>(last) + 1, std::size(quenlith::texts::kTextTable));
    EXPECT_STREQ(quenlith_text(last + 1), "");
}

// Texts are looked up by their enum names rather than by numbers, so a change in numbering does
// not break the callers.
TEST(CInterface, TextsAndStatusMessages) {
    using namespace quenlith::texts;
    // By name: the page asks for QUENLITH_TEXT_RANGE, whatever its number.
    const std::pair<int, std::string_view> texts[] = {
        {QUENLITH_TEXT_REMINDER, kReminder},
        {QUENLITH_TEXT_NOT_A_NUMBER, kNotANumber},
        {QUENLITH_TEXT_OTHER_FAILURE, kOtherFailure},
        {QUENLITH_TEXT_COPIED, kCopied},
        {QUENLITH_TEXT_NOTHING_TO_COPY, kNothingToCopy},
        {QUENLITH_TEXT_CONTACT_LINE, kContactLine},
        {QUENLITH_TEXT_PASTE_TOO_LONG, kPasteTooLong},
        {QUENLITH_TEXT_RANGE, quenlith::kRangeMessage},
        {QUENLITH_TEXT_CANNOT_OPEN_CLIPBOARD, kCannotOpenClipboardBox},
        {QUENLITH_TEXT_CAPITALS_WORD, "大写"},
        {QUENLITH_TEXT_AMOUNT_WORD, "金额"},
        {QUENLITH_TEXT_DATE_WORD, "日期"},
        {QUENLITH_TEXT_STANDARD_STYLE, "标准"},
        {QUENLITH_TEXT_CHEQUE_DATE_CANDIDATE, "支票日期"},
        {QUENLITH_TEXT_EXAMPLE, "例如"},
        {QUENLITH_TEXT_STYLE_LABEL, "样式："},
        {QUENLITH_TEXT_LOAD_FAILED, "载入失败："},
        {QUENLITH_TEXT_CHEQUE_DATE, "出票日期"},
        {QUENLITH_TEXT_CHEQUE_PAYEE, "收款人"},
        {QUENLITH_TEXT_CHEQUE_AMOUNT, "金额"},
        {QUENLITH_TEXT_CHEQUE_PURPOSE, "用途"},
        {QUENLITH_TEXT_CHEQUE_ACCOUNT, "出票人账号"},
        {QUENLITH_TEXT_CHEQUE_BANK, "付款行名称"},
        {QUENLITH_TEXT_PRINT_OFFSET, "打印偏移"},
        {QUENLITH_TEXT_PRINT_OFFSET_MM, "打印偏移（毫米）"},
        {QUENLITH_TEXT_OFFSET_RIGHT, "向右"},
        {QUENLITH_TEXT_OFFSET_DOWN, "向下"},
        {QUENLITH_TEXT_CHECK_CAPITALS, "大写金额"},
        {QUENLITH_TEXT_CHECK_FIGURES, "金额数字"},
    };
    for (const auto& [id, text] : texts)
        EXPECT_EQ(quenlith_text(id), text) << id;
    // Ids below 0, just past the last, or far out of range all give an empty string rather than
    // failing.
    EXPECT_STREQ(quenlith_text(-1), "");
    EXPECT_STREQ(quenlith_text(QUENLITH_TEXT_CHECK_FIGURES + 1), "");
    EXPECT_STREQ(quenlith_text(1 << 30), "");

    EXPECT_STREQ(quenlith_status_message(QUENLITH_NOT_A_NUMBER), kNotANumber);
    EXPECT_STREQ(quenlith_status_message(QUENLITH_OTHER_FAILURE), kOtherFailure);
    EXPECT_EQ(quenlith_status_message(QUENLITH_OUT_OF_RANGE), quenlith::kRangeMessage);
    EXPECT_STREQ(quenlith_status_message(QUENLITH_BAD_STYLE), kBadStyle);
    EXPECT_STREQ(quenlith_status_message(QUENLITH_MISSING_AMOUNT), kMissingAmount);
    std::set<std::string> distinct;
    // Every status from QUENLITH_OK through QUENLITH_BAD_TEMPLATE must have its own non-empty
    // message. The count equals QUENLITH_BAD_TEMPLATE + 1 only if the statuses run contiguously
    // from 0.
    for (int status = QUENLITH_OK; status <= QUENLITH_BAD_TEMPLATE; ++status)
        distinct.insert(quenlith_status_message(status));
    EXPECT_EQ(distinct.size(), std::size_t{QUENLITH_BAD_TEMPLATE + 1});
    EXPECT_FALSE(distinct.contains(""));
    // An unknown status gives an empty string.
    EXPECT_STREQ(quenlith_status_message(999), "");

    // QUENLITH_TEST_VERSION is given by the build. It ties the library under test to the version
    // the tests expect.
    EXPECT_STREQ(quenlith_version(), QUENLITH_TEST_VERSION);
}

} // namespace

namespace {

// Holds the answer of quenlith_check together with the verdict and reading it fills through its
// out-pointers.
struct CheckAnswer {
    Answer answer;
    int verdict;
    quenlith_reading reading;
};

CheckAnswer check(std::string_view capitals, std::string_view figures, char separator = '.') {
    // Value-initialized so the reading starts at zero. The verdict is set to -1 so that a verdict
    // never written shows.
    CheckAnswer result{};
    result.verdict = -1;
    result.answer = call([&](char* out, std::size_t capacity, std::size_t* written) {
        return quenlith_check(capitals.data(), capitals.size(), figures.data(), figures.size(),
                              separator, &result.reading, &result.verdict, out, capacity, written);
    });
    return result;
}

// quenlith_check reads the capitals, rounds the figures as quenlith_capitals does, and compares
// the two in fen. " 123.454 " is trimmed and rounds to 123.45, and "2.675" gives 2.67 from its
// double. Sign counts unless the amount is zero, so "-0.001" matches 零. Empty or blank figures
// give the reading alone. Figures the window refuses give the reading followed by the window's
// reason. Each of these outcomes is still status QUENLITH_OK, with the verdict telling them apart.
TEST(CInterface, CheckComparesTheTextWithTheFigures) {
    struct Case {
        std::string_view capitals, figures;
        char separator;
        int verdict;
        std::string_view line;
    };
    static constexpr Case cases[] = {
        {"壹佰贰拾叁圆肆角伍分", "123.45", '.', QUENLITH_CHECK_MATCHES,
         "与金额数字相符：大写金额 123.45，金额数字 123.45"},
        {"壹佰贰拾叁圆肆角陆分", "123.45", '.', QUENLITH_CHECK_DIFFERS,
         "与金额数字不符：大写金额 123.46，金额数字 123.45"},
        // The figures are rounded as the window rounds them, blanks and all.
        {"人民币壹佰贰拾叁元肆角伍分", " 123.454 ", '.', QUENLITH_CHECK_MATCHES,
         "与金额数字相符：大写金额 123.45，金额数字 123.45"},
        {"贰圆陆角柒分", "2.675", '.', QUENLITH_CHECK_MATCHES,
         "与金额数字相符：大写金额 2.67，金额数字 2.67"},
        {"壹佰贰拾叁圆肆角伍分", "123,45", ',', QUENLITH_CHECK_MATCHES,
         "与金额数字相符：大写金额 123,45，金额数字 123,45"},
        // The sign counts, except on zero.
        {"负伍圆整", "5", '.', QUENLITH_CHECK_DIFFERS,
         "与金额数字不符：大写金额 -5.00，金额数字 5.00"},
        {"负伍圆整", "-5", '.', QUENLITH_CHECK_MATCHES,
         "与金额数字相符：大写金额 -5.00，金额数字 -5.00"},
        {"零", "-0", '.', QUENLITH_CHECK_MATCHES, "与金额数字相符：大写金额 0.00，金额数字 0.00"},
        // A negative amount that rounds to zero is zero, which has no sign.
        {"零", "-0.001", '.', QUENLITH_CHECK_MATCHES,
         "与金额数字相符：大写金额 0.00，金额数字 0.00"},
        {"负壹分", "0.01", '.', QUENLITH_CHECK_DIFFERS,
         "与金额数字不符：大写金额 -0.01，金额数字 0.01"},
        {"壹万圆整", "1000", '.', QUENLITH_CHECK_DIFFERS,
         "与金额数字不符：大写金额 10000.00，金额数字 1000.00"},
        // No figures: the reading alone.
        {"壹拾万零柒仟圆伍角叁分", "", '.', QUENLITH_CHECK_READ_ONLY, "大写金额：107000.53"},
        {"壹拾万零柒仟圆伍角叁分", "  ", '.', QUENLITH_CHECK_READ_ONLY, "大写金额：107000.53"},
        // Figures the window refuses: the reading and the window's reason.
        {"壹圆整", "1,000", '.', QUENLITH_CHECK_FIGURES_REFUSED,
         "大写金额：1.00。系统提示：请输入正确的金额数据"},
        {"壹圆整", "10000000000000", '.', QUENLITH_CHECK_FIGURES_REFUSED,
         "大写金额：1.00。系统提示：本软件只能将小于十万亿元的小写金额转换为大写"},
    };
    for (const Case& c : cases) {
        const CheckAnswer a = check(c.capitals, c.figures, c.separator);
        EXPECT_EQ(a.answer.status, QUENLITH_OK) << c.capitals << " " << c.figures;
        EXPECT_EQ(a.verdict, c.verdict) << c.capitals << " " << c.figures;
        EXPECT_EQ(a.answer.text, c.line) << c.capitals << " " << c.figures;
    }
}

// A text that cannot be read fails the whole check with QUENLITH_NOT_CAPITALS, whatever the
// figures. The reason and position are the ones quenlith_read gives: "壹圆" lacks its 整, and
// position 3 is one past its two characters.
TEST(CInterface, CheckRefusesATextAsReadingDoes) {
    // 壹圆 lacks its end: the reason points past the last character.
    for (const std::string_view figures : {""sv, "1"sv}) {
        const CheckAnswer a = check("壹圆", figures);
        EXPECT_EQ(a.answer.status, QUENLITH_NOT_CAPITALS);
        EXPECT_EQ(a.reading.error, QUENLITH_READ_MISSING_WHOLE);
        EXPECT_EQ(a.reading.position, 3u);
        EXPECT_EQ(a.answer.text, "“圆”后缺少“整”");
    }
    // The reason quotes the text's own characters, as quenlith_read's does.
    EXPECT_EQ(check("壹佰元", "100").answer.text, "“元”后缺少“整”");
    // The reading is filled on success too: 10700053 fen, with the style bits the capitals used.
    const CheckAnswer read = check("人民币壹拾万零柒仟元伍角叁分", "107000.53");
    EXPECT_EQ(read.reading.fen, 10700053u);
    EXPECT_EQ(read.reading.style,
              unsigned{QUENLITH_UNIT_COMMON | QUENLITH_PREFIX | QUENLITH_ZERO_WAN});
    EXPECT_EQ(check("壹圆整", "1", ',').answer.status, QUENLITH_OK);
    // A digit separator is refused as in the conversions.
    EXPECT_EQ(check("壹圆整", "1", '1').answer.status, QUENLITH_BAD_ARGUMENT);
    // Null capitals with a nonzero length are refused, and the reading and verdict pointers may be
    // null.
    EXPECT_EQ(call([](char* out, std::size_t capacity, std::size_t* written) {
                  return quenlith_check(nullptr, 3, "1", 1, '.', nullptr, nullptr, out, capacity,
                                        written);
              }).status,
              QUENLITH_BAD_ARGUMENT);
    // Too little room: nothing but the room needed.
    std::size_t written = 0;
    // Eight bytes cannot hold the check line, so only the needed size comes back, larger than the
    // buffer.
    char small[8];
    EXPECT_EQ(
        quenlith_check("壹圆整", 9, "1", 1, '.', nullptr, nullptr, small, sizeof small, &written),
        QUENLITH_NO_ROOM);
    EXPECT_GT(written, sizeof small);
}

} // namespace
