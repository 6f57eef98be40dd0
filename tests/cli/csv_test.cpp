#include "csv.h"
#include "encoding.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <string>
#include <vector>

namespace {

using quenlith::cli::CsvFieldText;
using quenlith::cli::CsvScanner;
using Records = std::vector<std::vector<std::string>>;

// The records of `text` as the scanner finds them, fed in two pieces split
// at `cut`, the way the tool carries a held byte over to the next piece.
// Each field is given as its raw bytes.
Records scan(const std::string& text, std::size_t cut) {
    CsvScanner scanner;
    Records records(1);
    std::string field;
    std::string carried;
    const std::string pieces[] = {text.substr(0, cut), text.substr(cut)};
    for (int k = 0; k < 2; ++k) {
        const std::string piece = carried + pieces[k];
        std::size_t pos = 0;
        std::size_t start = 0;
        while (const auto stop = scanner.next(piece, pos, k == 1)) {
            records.back().push_back(field + piece.substr(start, stop->end - start));
            field.clear();
            if (stop->endsRecord)
                records.emplace_back();
            start = stop->next;
        }
        field += piece.substr(start, pos - start);
        carried = piece.substr(pos);
    }
    EXPECT_TRUE(carried.empty());
    if (scanner.recordOpen())
        records.back().push_back(field);
    else
        records.pop_back();
    return records;
}

TEST(CsvScanner, FindsTheFieldsWhereverThePiecesBreak) {
    const struct {
        std::string text;
        Records records;
    } cases[] = {
        {"id,amount,memo\n1,\"1,234.56\",\"rent, May\"\n",
         {{"id", "amount", "memo"}, {"1", "\"1,234.56\"", "\"rent, May\""}}},
        {"a,b\r\n\"x\r\ny\",\"say \"\"hi\"\"\"\r\n",
         {{"a", "b"}, {"\"x\r\ny\"", "\"say \"\"hi\"\"\""}}},
        {"1,2", {{"1", "2"}}},                                     // no line ending at the end
        {"1\r", {{"1"}}},                                          // a CR that ends the file
        {"a\rb,c\n", {{"a\rb", "c"}}},                             // a lone CR is text
        {",\n\n,,\n", {{"", ""}, {""}, {"", "", ""}}},             // empty fields and lines
        {"a\"b,\"c\"d,e\n", {{"a\"b", "\"c\"d", "e"}}},            // quotes out of place
        {"\"open,\nstill\n", {{"\"open,\nstill\n"}}},              // never closed
        {"\xef\xbb\xbf\"id\",x\n", {{"\xef\xbb\xbf\"id\"", "x"}}}, // the mark is bytes too
    };
    for (const auto& c : cases) {
        for (std::size_t cut = 0; cut <= c.text.size(); ++cut)
            EXPECT_EQ(scan(c.text, cut), c.records)
                << testing::PrintToString(c.text) << " cut at " << cut;
    }
}

TEST(CsvScanner, SaysWhenTheFileEndsInsideQuotes) {
    CsvScanner scanner;
    std::size_t pos = 0;
    while (scanner.next("a,\"b\n", pos, true)) {
    }
    EXPECT_TRUE(scanner.inQuotes());
}

TEST(CsvFieldText, TakesTheQuotesAway) {
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"1,234.56", "1,234.56"},
        {"\"1,234.56\"", "1,234.56"},
        {"\"say \"\"hi\"\"\"", "say \"hi\""},
        {"\"\"", ""},
        {"\"a\"b", "ab"},
        {"\"open", "open"},
        {"a\"b", "a\"b"},
    };
    for (const auto& c : cases) {
        std::string buffer;
        EXPECT_EQ(CsvFieldText(c.bytes, buffer), c.text) << c.bytes;
    }
}

TEST(FirstInvalidUtf8, FindsTheFirstBadByte) {
    const struct {
        std::string text;
        std::optional<std::size_t> bad;
    } cases[] = {
        {"壹圆整 ¥ 𠀀", std::nullopt},
        {"ab\xff", 2},
        {"\xc0\x80", 0},         // overlong NUL
        {"\xe0\x9f\xbf", 0},     // overlong
        {"\xed\xa0\x80", 0},     // a surrogate
        {"\xf4\x90\x80\x80", 0}, // past U+10FFFF
        {"壹\xe5\xa3", 3},       // cut short
        {"\xe5\xa3x", 0},
        {"1234.56\xa3\xac", 7}, // GB18030 for ，
    };
    for (const auto& c : cases)
        EXPECT_EQ(quenlith::cli::FirstInvalidUtf8(c.text), c.bad) << testing::PrintToString(c.text);
}

TEST(GuessCsvDelimiter, TakesTheOneTheFirstLineUsesMost) {
    const struct {
        const char* start;
        char delimiter;
    } cases[] = {
        {"id,amount,memo\n1;2;3;4;5\n", ','}, // the first line only
        {"id;amount;memo\r\n", ';'},
        {"id\tamount\tmemo", '\t'},
        {"\"a,b,c\";x;y\n", ';'}, // not inside quotes
        {"\"say \"\"a,b\"\"\";x\n", ';'},
        {"a;b,c\n", ','}, // a tie keeps the comma
        {"a\tb;c\n", ';'},
        {"amount\n", ','},
        {"", ','},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quenlith::cli::GuessCsvDelimiter(c.start), c.delimiter)
            << testing::PrintToString(std::string(c.start));
}

TEST(CsvQuoted, QuotesOnlyWhatNeedsIt) {
    using quenlith::cli::CsvQuoted;
    EXPECT_EQ(CsvQuoted("金额大写", ','), "金额大写");
    EXPECT_EQ(CsvQuoted("a;b", ','), "a;b");
    EXPECT_EQ(CsvQuoted("a;b", ';'), "\"a;b\"");
    EXPECT_EQ(CsvQuoted("a,b", ','), "\"a,b\"");
    EXPECT_EQ(CsvQuoted("say \"hi\"", '\t'), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(CsvQuoted("two\nlines", ','), "\"two\nlines\"");
}

TEST(FirstInvalidGb18030, FindsTheFirstByteOutOfItsForms) {
    const struct {
        std::string text;
        std::optional<std::size_t> bad;
    } cases[] = {
        {"12\xd2\xbc\x81\x30\x84\x36x", std::nullopt}, // 壹, ¥ in four bytes
        {"\xd2", 0},                                   // cut short
        {"a\xd2\x20", 1},                              // no second byte there
        {"\x80\x40", 0},                               // 80 leads nothing
        {"\xff\x40", 0},
        {"\x81\x30\x84", 0}, // four bytes cut short
        {"\x81\x30\x20\x36", 0},
        {"\xd2\xbc\xe5\xa3", std::nullopt}, // UTF-8 may fit GB18030's forms too
    };
    for (const auto& c : cases)
        EXPECT_EQ(quenlith::cli::FirstInvalidGb18030(c.text), c.bad)
            << testing::PrintToString(c.text);
}

TEST(Transcoder, DecidesFromTheFirstTextThatIsNotAscii) {
    using quenlith::cli::Encoding;
    const std::string gb = "\xbd\xf0\xb6\xee"; // 金额
    // GB18030's mark is a four-byte sequence, which code page 936 (Windows
    // without 54936, as under Wine) cannot decode: there it decides nothing.
    std::optional<Encoding> markDecides = Encoding::Gb18030;
#ifdef _WIN32
    if (!IsValidCodePage(54936))
        markDecides = std::nullopt;
#endif
    const struct {
        std::string text;
        bool cut;
        std::optional<Encoding> chosen;
    } cases[] = {
        {"金额,大写", false, Encoding::Utf8},
        {"\xef\xbb\xbf金额", false, Encoding::Utf8},
        {gb + ",x", false, Encoding::Gb18030},
        {"\x84\x31\x95\x33" + gb, false, markDecides}, // GB18030's mark
        {"金额\xe5\xa3", true, Encoding::Utf8},        // cut inside a character
        {"金额\xe5\xa3", false, Encoding::Gb18030},    // whole, and GB18030 then
        {"\xff\xfe", false, std::nullopt},             // neither
    };
    for (const auto& c : cases) {
        quenlith::cli::Transcoder transcoder(std::nullopt);
        EXPECT_FALSE(transcoder.decided());
        EXPECT_EQ(transcoder.decide(c.text, c.cut), c.chosen) << testing::PrintToString(c.text);
        EXPECT_EQ(transcoder.decided(), c.chosen.has_value()) << testing::PrintToString(c.text);
    }
    // Once decided, the other encoding is a second one, and garbage is not.
    quenlith::cli::Transcoder utf8(std::nullopt);
    utf8.decide("金额", false);
    EXPECT_TRUE(utf8.inOtherEncoding(gb));
    EXPECT_FALSE(utf8.inOtherEncoding("\xff"));
    EXPECT_EQ(utf8.decide(gb, false), Encoding::Utf8);
    quenlith::cli::Transcoder gb18030(std::nullopt);
    gb18030.decide(gb, false);
    EXPECT_TRUE(gb18030.inOtherEncoding("文具"));
    EXPECT_EQ(gb18030.firstMisfit(gb + "\n2,文具\n"), gb.size() + 1);
    EXPECT_EQ(gb18030.firstMisfit(gb + "\n2,\xff\n"), gb.size() + 3);
    EXPECT_EQ(gb18030.firstMisfit(gb + "\n"), std::nullopt);
    // A forced encoding never decides anything else.
    quenlith::cli::Transcoder forced(Encoding::Utf8);
    EXPECT_TRUE(forced.decided());
    EXPECT_FALSE(forced.inOtherEncoding(gb));
}

TEST(Transcoder, GoesToGb18030AndBack) {
#ifdef _WIN32
    // Code page 936 alone has no four-byte forms; the contract's encoding
    // case shows the tool refusing them there.
    if (!IsValidCodePage(54936))
        GTEST_SKIP() << "no code page 54936 on this system";
#endif
    quenlith::cli::Transcoder gb(quenlith::cli::Encoding::Gb18030);
    std::string encoded;
    std::string decoded;
    std::size_t bad = 0;
    // Two-byte and four-byte forms: ¥ is 81 30 84 36.
    const std::string text = "壹仟圆整 ¥１，２３４";
    const auto e = gb.encode(text, encoded);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->substr(0, 8), "\xd2\xbc\xc7\xaa\xd4\xb2\xd5\xfb");
    EXPECT_NE(e->find("\x81\x30\x84\x36"), std::string_view::npos);
    EXPECT_EQ(gb.decode(*e, decoded, bad), text);

    EXPECT_FALSE(gb.decode("12\x81\x30", decoded, bad)); // cut short
    EXPECT_EQ(bad, 2u);
    EXPECT_FALSE(gb.decode("1\xff\x30", decoded, bad));
    EXPECT_EQ(bad, 1u);
}

} // namespace
