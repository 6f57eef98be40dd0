#include "options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quenlith::CapitalStyle;
using quenlith::OptionalZeros;
using quenlith::Unit;
using quenlith::Whole;
using quenlith::cli::Command;
using quenlith::cli::Mode;
using quenlith::cli::ParseCommandLine;
using Action = Command::Action;

Command parse(const std::vector<const char*>& arguments) {
    return ParseCommandLine(arguments);
}

CapitalStyle styleOf(Unit unit, Whole whole, bool prefix, OptionalZeros zeros,
                     bool wholeAfterJiao) {
    CapitalStyle style;
    style.unit = unit;
    style.whole = whole;
    style.prefix = prefix;
    style.zeros = zeros;
    style.wholeAfterJiao = wholeAfterJiao;
    return style;
}

TEST(ParseCommandLine, RunsWithTheStyleAndTextsGiven) {
    const CapitalStyle plain;
    CapitalStyle zeroYuan;
    zeroYuan.zeroYuan = true;
    const struct {
        std::vector<const char*> arguments;
        Mode mode;
        CapitalStyle style;
        std::vector<std::string_view> texts;
    } cases[] = {
        {{}, Mode::Write, plain, {}},
        {{"1", "-5", "-", "x"}, Mode::Write, plain, {"1", "-5", "-", "x"}},
        {{"--unit", "元", "1"},
         Mode::Write,
         styleOf(Unit::Common, Whole::Whole, false, OptionalZeros::None, true),
         {"1"}},
        {{"--unit=元", "--whole=正"},
         Mode::Write,
         styleOf(Unit::Common, Whole::Exact, false, OptionalZeros::None, true),
         {}},
        {{"--whole", "正", "--unit", "圆", "--whole", "整"}, Mode::Write, plain, {}},
        {{"--prefix", "--all-zeros", "--no-whole-after-jiao", "2"},
         Mode::Write,
         styleOf(Unit::Formal, Whole::Whole, true, OptionalZeros::All, false),
         {"2"}},
        // Options and texts mix; "--" makes the rest texts, options too.
        {{"7", "--unit", "元", "--", "--prefix", "-h"},
         Mode::Write,
         styleOf(Unit::Common, Whole::Whole, false, OptionalZeros::None, true),
         {"7", "--prefix", "-h"}},
        {{"--read", "壹圆整", "--", "--read"}, Mode::Read, plain, {"壹圆整", "--read"}},
        {{"--read", "--read"}, Mode::Read, plain, {}},
        {{"--date", "2026-01-15"}, Mode::Date, plain, {"2026-01-15"}},
        {{"--read-date"}, Mode::ReadDate, plain, {}},
        {{"--zero-yuan", "0"}, Mode::Write, zeroYuan, {"0"}},
        // --style sets the whole style; the options after it change a part.
        {{"--style", "元 正 人民币"},
         Mode::Write,
         styleOf(Unit::Common, Whole::Exact, true, OptionalZeros::None, true),
         {}},
        {{"--prefix", "--zero-yuan", "--style=正"},
         Mode::Write,
         styleOf(Unit::Formal, Whole::Exact, false, OptionalZeros::None, true),
         {}},
        {{"--style", "零 角无整", "--unit", "元"},
         Mode::Write,
         styleOf(Unit::Common, Whole::Whole, false, OptionalZeros::All, false),
         {}},
        {{"--style", ""}, Mode::Write, plain, {}},
        // A value may itself look like an option; it is still the value.
        {{"--unit", "元", "--", "--"},
         Mode::Write,
         styleOf(Unit::Common, Whole::Whole, false, OptionalZeros::None, true),
         {"--"}},
    };
    for (const auto& c : cases) {
        const Command command = parse(c.arguments);
        const std::string label = testing::PrintToString(c.arguments);
        ASSERT_EQ(command.action, Action::Run) << label << ": " << command.error;
        EXPECT_FALSE(command.options.showStyle) << label;
        EXPECT_EQ(command.options.mode, c.mode) << label;
        EXPECT_TRUE(command.options.style == c.style) << label;
        EXPECT_EQ(command.options.texts, c.texts) << label;
    }
}

TEST(ParseCommandLine, TakesTheFileOptions) {
    const Command gb = parse({"--encoding", "gb18030", "--csv", "12", "--header"});
    ASSERT_EQ(gb.action, Action::Run) << gb.error;
    EXPECT_EQ(gb.options.encoding, quenlith::cli::Encoding::Gb18030);
    ASSERT_TRUE(gb.options.csv);
    EXPECT_EQ(gb.options.csv->number, 12u);
    EXPECT_TRUE(gb.options.header);

    const Command named = parse({"--header", "--csv=金额", "--read", "--encoding=UTF-8"});
    ASSERT_EQ(named.action, Action::Run) << named.error;
    EXPECT_EQ(named.options.encoding, quenlith::cli::Encoding::Utf8);
    EXPECT_EQ(named.options.csv->number, 0u);
    EXPECT_EQ(named.options.csv->name, "金额");
}

TEST(ParseCommandLine, ShowsTheStyleReadOnRequest) {
    for (const auto& arguments : {std::vector<const char*>{"--read", "--show-style"},
                                  std::vector<const char*>{"--show-style", "--read", "x"}}) {
        const Command command = parse(arguments);
        ASSERT_EQ(command.action, Action::Run) << command.error;
        EXPECT_EQ(command.options.mode, Mode::Read);
        EXPECT_TRUE(command.options.showStyle);
    }
}

TEST(ParseCommandLine, RoundsOnTheDigitsUnlessAskedForTheWindowsRule) {
    EXPECT_EQ(parse({"2.675"}).options.rounding, quenlith::Rounding::Digits);
    for (const auto& arguments :
         {std::vector<const char*>{"--window-rounding", "2.675"},
          std::vector<const char*>{"--csv", "1", "--unit", "元", "--window-rounding"}}) {
        const Command command = parse(arguments);
        ASSERT_EQ(command.action, Action::Run) << command.error;
        EXPECT_EQ(command.options.rounding, quenlith::Rounding::Window);
    }
}

TEST(ParseCommandLine, AnswersHelpAndVersionAtOnce) {
    const struct {
        std::vector<const char*> arguments;
        Action action;
    } cases[] = {
        {{"--help"}, Action::Help},
        {{"-h"}, Action::Help},
        {{"1", "--unit", "元", "-h", "--frobnicate"}, Action::Help},
        {{"--version", "--unit"}, Action::Version},
        {{"--frobnicate", "--help"}, Action::Usage}, // left to right
        {{"--", "--help"}, Action::Run},
        {{"-help"}, Action::Run}, // an amount, refused as one
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse(c.arguments).action, c.action) << testing::PrintToString(c.arguments);
}

TEST(ParseCommandLine, NamesWhatIsWrongInAUsageError) {
    const struct {
        std::vector<const char*> arguments;
        const char* error;
    } cases[] = {
        {{"--frobnicate", "1"}, "unknown option '--frobnicate'"},
        {{"--read=yes"}, "unknown option '--read=yes'"},
        {{"--prefix=1"}, "unknown option '--prefix=1'"},
        {{"--units", "元"}, "unknown option '--units'"},
        {{"--unit"}, "option '--unit' needs a value"},
        {{"1", "--whole"}, "option '--whole' needs a value"},
        {{"--unit", "块", "1"}, "invalid unit '块' (use 圆 or 元)"},
        {{"--unit="}, "invalid unit '' (use 圆 or 元)"},
        {{"--whole", "整整"}, "invalid closing word '整整' (use 整 or 正)"},
        {{"--whole=圆"}, "invalid closing word '圆' (use 整 or 正)"},
        // Reading takes every style, so a style option with it is a mistake,
        // whichever comes first and even when it names the default.
        {{"--read", "--unit", "元"}, "--read reads every style; it takes no style options"},
        {{"--read", "--unit", "圆"}, "--read reads every style; it takes no style options"},
        {{"--whole=正", "--read"}, "--read reads every style; it takes no style options"},
        {{"--read", "--whole", "整"}, "--read reads every style; it takes no style options"},
        {{"--read", "--whole", "正"}, "--read reads every style; it takes no style options"},
        {{"--read", "--prefix"}, "--read reads every style; it takes no style options"},
        {{"--all-zeros", "--read", "x"}, "--read reads every style; it takes no style options"},
        {{"--read", "--no-whole-after-jiao"},
         "--read reads every style; it takes no style options"},
        {{"--encoding", "latin1"}, "unsupported encoding 'latin1' (use GB18030 or UTF-8)"},
        {{"--csv", "0"}, "invalid column '0' (columns count from 1)"},
        {{"--csv=1234567890"}, "invalid column '1234567890' (columns count from 1)"},
        {{"--csv="}, "--csv needs a column: a number from 1 or a name"},
        {{"--csv", "amount"}, "--csv names column 'amount' only with --header; give its number"},
        {{"--header"}, "--header is for --csv"},
        {{"--csv", "2", "1.5"}, "--csv reads a file on standard input; it takes no TEXT arguments"},
        {{"--csv", "1", "--read", "--show-style"}, "--show-style does not go with --csv"},
        {{"--read", "--zero-yuan"}, "--read reads every style; it takes no style options"},
        {{"--style", "元", "--read"}, "--read reads every style; it takes no style options"},
        // The style grammar's own message, naming the word and where it is.
        {{"--style", "元 块"}, "invalid style '元 块': 样式中第3个字符的“块”不是样式词"},
        {{"--style=圆,元"}, "invalid style '圆,元': 样式中第3个字符的“元”与“圆”冲突"},
        {{"--style"}, "option '--style' needs a value"},
        // One mode at a time; dates have no style.
        {{"--read", "--date"}, "--read and --date cannot be combined"},
        {{"--read-date", "--read"}, "--read-date and --read cannot be combined"},
        {{"--date", "--read-date"}, "--date and --read-date cannot be combined"},
        {{"--date", "--whole", "正"}, "--date takes no style options (--whole)"},
        {{"--prefix", "--unit", "元", "--read-date"},
         "--read-date takes no style options (--prefix)"},
        {{"--show-style", "1"}, "--show-style goes with --read or --read-date only"},
        {{"--date", "--show-style"}, "--show-style goes with --read or --read-date only"},
        {{"--read", "--window-rounding"}, "--window-rounding is for writing amounts"},
        {{"--window-rounding", "--date"}, "--window-rounding is for writing amounts"},
        {{"--window-rounding=1"}, "unknown option '--window-rounding=1'"},
    };
    for (const auto& c : cases) {
        const Command command = parse(c.arguments);
        const std::string label = testing::PrintToString(c.arguments);
        EXPECT_EQ(command.action, Action::Usage) << label;
        EXPECT_EQ(command.error, c.error) << label;
    }
}

} // namespace
