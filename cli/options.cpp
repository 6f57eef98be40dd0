#include "options.h"

#include <quenlith/conversion/style_text.h>

#include <array>

namespace quenlith::cli {

namespace {

// One option of the table below. An option that takes a value is written
// "--name VALUE" or "--name=VALUE". apply() changes the options and returns
// an error text, empty when the value is good.
struct OptionSpec {
    std::string_view name;
    bool takesValue;
    std::string (*apply)(Options& options, std::string_view name, std::string_view value);
};

std::string quoted(std::string_view format, std::string_view what) {
    std::string text(format);
    text.replace(text.find("%s"), 2, what);
    return text;
}

std::string setMode(Options& options, std::string_view name, Mode mode) {
    if (!options.modeOption.empty() && options.mode != mode)
        return std::string(options.modeOption) + " and " + std::string(name) +
               " cannot be combined";
    options.mode = mode;
    options.modeOption = name;
    return {};
}

// Marks the style as set by `name`, and returns "" for apply().
std::string styled(Options& options, std::string_view name) {
    if (options.styleOption.empty())
        options.styleOption = name;
    return {};
}

// Every option but --help, --version and "--". A new option is one row here
// and, where it needs one, a check in ParseCommandLine's last step.
constexpr std::array kOptions = {
    OptionSpec{"--read", false,
               [](Options& o, std::string_view name, std::string_view) {
                   return setMode(o, name, Mode::Read);
               }},
    OptionSpec{"--encoding", true,
               [](Options& o, std::string_view, std::string_view name) {
                   const auto encoding = EncodingNamed(name);
                   if (!encoding)
                       return quoted("unsupported encoding '%s' (use GB18030 or UTF-8)", name);
                   o.encoding = *encoding;
                   return std::string();
               }},
    OptionSpec{"--csv", true,
               [](Options& o, std::string_view, std::string_view column) {
                   if (column.empty())
                       return std::string("--csv needs a column: a number from 1 or a name");
                   CsvColumn c;
                   if (column.find_first_not_of("0123456789") == std::string_view::npos) {
                       if (column.size() > 9) // more columns than any file has
                           return quoted("invalid column '%s' (columns count from 1)", column);
                       for (const char digit : column)
                           c.number = c.number * 10 + static_cast<std::size_t>(digit - '0');
                       if (c.number == 0)
                           return quoted("invalid column '%s' (columns count from 1)", column);
                   } else {
                       c.name = column;
                   }
                   o.csv = c;
                   return std::string();
               }},
    OptionSpec{"--header", false,
               [](Options& o, std::string_view, std::string_view) {
                   o.header = true;
                   return std::string();
               }},
    OptionSpec{"--date", false,
               [](Options& o, std::string_view name, std::string_view) {
                   return setMode(o, name, Mode::Date);
               }},
    OptionSpec{"--read-date", false,
               [](Options& o, std::string_view name, std::string_view) {
                   return setMode(o, name, Mode::ReadDate);
               }},
    OptionSpec{"--show-style", false,
               [](Options& o, std::string_view, std::string_view) {
                   o.showStyle = true;
                   return std::string();
               }},
    OptionSpec{"--style", true,
               [](Options& o, std::string_view name, std::string_view text) {
                   const StyleParsing parsing = ParseStyle(text);
                   if (!parsing)
                       return "invalid style '" + std::string(text) +
                              "': " + StyleErrorMessage(parsing);
                   o.style = parsing.style;
                   return styled(o, name);
               }},
    OptionSpec{"--unit", true,
               [](Options& o, std::string_view name, std::string_view unit) {
                   if (unit != "圆" && unit != "元")
                       return quoted("invalid unit '%s' (use 圆 or 元)", unit);
                   o.style.unit = unit == "圆" ? Unit::Formal : Unit::Common;
                   return styled(o, name);
               }},
    OptionSpec{"--whole", true,
               [](Options& o, std::string_view name, std::string_view whole) {
                   if (whole != "整" && whole != "正")
                       return quoted("invalid closing word '%s' (use 整 or 正)", whole);
                   o.style.whole = whole == "整" ? Whole::Whole : Whole::Exact;
                   return styled(o, name);
               }},
    OptionSpec{"--prefix", false,
               [](Options& o, std::string_view name, std::string_view) {
                   o.style.prefix = true;
                   return styled(o, name);
               }},
    OptionSpec{"--all-zeros", false,
               [](Options& o, std::string_view name, std::string_view) {
                   o.style.zeros = OptionalZeros::All;
                   return styled(o, name);
               }},
    OptionSpec{"--no-whole-after-jiao", false,
               [](Options& o, std::string_view name, std::string_view) {
                   o.style.wholeAfterJiao = false;
                   return styled(o, name);
               }},
    OptionSpec{"--window-rounding", false,
               [](Options& o, std::string_view name, std::string_view) {
                   o.rounding = Rounding::Window;
                   o.roundingOption = name;
                   return std::string();
               }},
    OptionSpec{"--zero-yuan", false,
               [](Options& o, std::string_view name, std::string_view) {
                   o.style.zeroYuan = true;
                   return styled(o, name);
               }},
};

Command usage(std::string error) {
    Command command;
    command.action = Command::Action::Usage;
    command.error = std::move(error);
    return command;
}

} // namespace

Command ParseCommandLine(std::span<const char* const> arguments) {
    Command command;
    Options& options = command.options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view arg = arguments[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-' || (arg[1] != '-' && arg != "-h")) {
            options.texts.push_back(arg);
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            command.action = Command::Action::Help;
            return command;
        }
        if (arg == "--version") {
            command.action = Command::Action::Version;
            return command;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::string_view name = arg.substr(0, arg.find('='));
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& candidate : kOptions)
            if (candidate.name == name && (candidate.takesValue || name == arg))
                spec = &candidate;
        if (!spec)
            return usage(quoted("unknown option '%s'", arg));
        std::string_view value;
        if (spec->takesValue) {
            if (name != arg)
                value = arg.substr(name.size() + 1);
            else if (i + 1 == arguments.size())
                return usage(quoted("option '%s' needs a value", arg));
            else
                value = arguments[++i];
        }
        if (std::string error = spec->apply(options, name, value); !error.empty())
            return usage(std::move(error));
    }
    if (options.mode == Mode::Read && !options.styleOption.empty())
        return usage("--read reads every style; it takes no style options");
    if (options.mode != Mode::Write && !options.styleOption.empty())
        return usage(std::string(options.modeOption) + " takes no style options (" +
                     std::string(options.styleOption) + ")");
    if (!options.roundingOption.empty() && options.mode != Mode::Write)
        return usage("--window-rounding is for writing amounts");
    if (options.showStyle && options.mode != Mode::Read && options.mode != Mode::ReadDate)
        return usage("--show-style goes with --read or --read-date only");
    if (options.header && !options.csv)
        return usage("--header is for --csv");
    if (options.csv && options.csv->number == 0 && !options.header)
        return usage(quoted("--csv names column '%s' only with --header; give its number",
                            options.csv->name));
    if (options.csv && options.showStyle)
        return usage("--show-style does not go with --csv");
    if (options.csv && !options.texts.empty())
        return usage("--csv reads a file on standard input; it takes no TEXT arguments");
    return command;
}

const std::string_view kUsage =
    "Usage: quenlith-cli [OPTION]... [AMOUNT]...\n"
    "  or:  quenlith-cli --read [--show-style] [TEXT]...\n"
    "  or:  quenlith-cli --date [DATE]...\n"
    "  or:  quenlith-cli --read-date [TEXT]...\n"
    "  or:  quenlith-cli --csv COLUMN [--header] [OPTION]... < FILE.csv\n"
    "Write each AMOUNT of yuan in Chinese capital numerals, one line each, or\n"
    "with --read each capital TEXT as an amount with two decimals; --date and\n"
    "--read-date do the same for the date of issue of a cheque.\n"
    "With no AMOUNT, DATE or TEXT, read them from standard input, one per line.\n"
    "Amounts may be written as spreadsheets and bank exports write them:\n"
    "1,234.56  ¥1234.56  -￥1,234.56  1234.56元  １２３４．５６  (1,234.56)\n"
    "RMB 1,234.56  1234.56 CNY  5-  1 234.56, blanks around. Digits past the\n"
    "second decimal round half away from zero: 1.005 gives 壹圆零壹分.\n"
    "\n"
    "Writing styles, combinable (the default is 壹佰圆伍角整):\n"
    "      --style WORDS          the whole style in words: --style '元 正 人民币'\n"
    "      --unit 圆|元           the currency unit (also --unit=元)\n"
    "      --whole 整|正          the closing word (also --whole=正)\n"
    "      --prefix               write 人民币 before the amount\n"
    "      --all-zeros            write every optional 零 (壹拾万零柒仟圆零伍角叁分)\n"
    "      --no-whole-after-jiao  no closing word after 角 (壹仟肆佰零玖圆伍角)\n"
    "      --zero-yuan            write 零圆 below one yuan (零圆伍角整, 0 as 零圆整)\n"
    "      --window-rounding      round past two decimals as the window does, on the\n"
    "                             amount's double (2.675 gives 贰圆陆角柒分), not\n"
    "                             half away from zero on the digits (贰圆陆角捌分)\n"
    "The words of --style, in any order, separated by blanks or commas:\n"
    "圆 or 元, 整 or 正, 人民币, 零 (every optional 零; or one by one 亿零 万零\n"
    "圆零), 角无整 (no closing word after 角), 零圆 or 零元 (as --zero-yuan).\n"
    "--style sets every part of the style; the options after it change one.\n"
    "\n"
    "      --read         read capital texts: 人民币壹仟陆佰捌拾元零叁角贰分 gives\n"
    "                     1680.32; any style is read, also the forms 貳陸億萬圓\n"
    "      --show-style   with --read, follow each amount by a tab and the\n"
    "                     words of its style: 1680.32<TAB>元 圆零 人民币; with\n"
    "                     --read-date each date by a tab and 月前加零 or 日前加零\n"
    "                     for a 零 the rule does not write (零叁月, 零壹拾伍日)\n"
    "      --date         write dates as a cheque's date of issue: 2026-01-15,\n"
    "                     2026/1/15, 2026.1.15 or 2026年1月15日 gives\n"
    "                     贰零贰陆年零壹月壹拾伍日; 1/15/2026 and 15/01/2026,\n"
    "                     which could be read two ways, are refused\n"
    "      --read-date    read such capital dates back to ISO dates; a 零 before\n"
    "                     a month or day that the rule writes without one is\n"
    "                     accepted\n"
    "      --csv COLUMN   standard input is a CSV file: write it back with a new\n"
    "                     column after COLUMN (a number from 1, or with --header\n"
    "                     a name) holding its cells converted; all else is kept\n"
    "                     byte for byte\n"
    "      --header       with --csv: the first row names the columns, and gets\n"
    "                     大写金额 (金额 with --read, 日期 with --date or\n"
    "                     --read-date) in the new one\n"
    "      --encoding GB18030|UTF-8  the encoding of standard input and output\n"
    "                     (default UTF-8); messages stay in UTF-8\n"
    "  -h, --help         show this help and exit\n"
    "      --version      show the version and exit\n"
    "\n"
    "The decimal separator is '.', whatever the locale. Blanks and control\n"
    "characters around a text, and a UTF-8 byte-order mark at the start of the\n"
    "input, are ignored. A failed line gives an empty output line and a message\n"
    "on standard error, so output lines stay aligned with the input; a text\n"
    "that cannot be read is reported with the position of the character that\n"
    "is wrong. Amounts of ten trillion yuan and more, and dates that are no\n"
    "real day, are refused, and so are exponents (1.23457E+11), which a\n"
    "spreadsheet writes when its column is too narrow for the digits. Lines\n"
    "longer than 64 MiB are reported as bad. With --csv a failed cell gives an\n"
    "empty new cell and a message with its row and column; a blank cell gives\n"
    "an empty one without a message.\n"
    "\n"
    "Exit status: 0 when every line converted, 1 when any failed or the output\n"
    "could not be written, 2 for a usage error.\n"
    "Examples: quenlith-cli 123.45   prints 壹佰贰拾叁圆肆角伍分\n"
    "          quenlith-cli --csv 2 --header < bank.csv > bank-capitals.csv\n"
    "          quenlith-cli --encoding GB18030 < amounts-gb.txt\n";

} // namespace quenlith::cli
