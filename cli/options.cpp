#include "options.h"
#include "i18n.h"

#include <quenlith/conversion/capital_amount.h>
#include <quenlith/conversion/style_text.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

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

std::string quoted(const char* format, std::string_view what) {
    return Fill(Tr(format), {what});
}

std::string setMode(Options& options, std::string_view name, Mode mode) {
    if (!options.modeOption.empty() && options.mode != mode)
        return Fill(Tr("%s and %s cannot be combined"), {options.modeOption, name});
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

// Every option but --help, --version, "--" and the style's own options
// (below). A new option is one row here and, where it needs one, a check in
// ParseCommandLine's last step.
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
                       return std::string(Tr("--csv needs a column: a number from 1 or a name"));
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
    OptionSpec{"--delimiter", true,
               [](Options& o, std::string_view, std::string_view delimiter) {
                   if (delimiter == "\\t" || delimiter == "tab")
                       delimiter = "\t";
                   if (delimiter != "," && delimiter != ";" && delimiter != "\t")
                       return quoted("invalid delimiter '%s' (use ',', ';' or tab)", delimiter);
                   o.delimiter = delimiter[0];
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
    OptionSpec{
        "--style", true,
        [](Options& o, std::string_view name, std::string_view text) {
            const StyleParsing parsing = ParseStyle(text);
            if (!parsing)
                return Fill(Tr("invalid style '%s': %s"), {text, StyleErrorMessage(parsing)});
            o.style = parsing.style;
            return styled(o, name);
        }},
    OptionSpec{"--window-rounding", false,
               [](Options& o, std::string_view name, std::string_view) {
                   o.rounding = Rounding::Window;
                   o.roundingOption = name;
                   return std::string();
               }},
};

// The words of the core's word table that the style option `name` sets:
// one for an option that sets its word alone (--prefix), the rivals it
// chooses between for one that takes a value (--unit 圆|元); none when
// `name` is no style option.
std::vector<std::string_view> styleOptionWords(std::string_view name) {
    std::vector<std::string_view> words;
    if (!name.starts_with("--"))
        return words;
    for (const StyleWord& word : StyleWords())
        if (!word.option.empty() && word.option == name.substr(2))
            words.push_back(word.text);
    return words;
}

// A value that is none of the rival words a style option chooses between.
std::string badStyleValue(std::string_view name, std::string_view value,
                          const std::vector<std::string_view>& words) {
    static constexpr std::pair<std::string_view, const char*> kComplaints[] = {
        {"--unit", N_("invalid unit '%s' (use %s or %s)")},
        {"--whole", N_("invalid closing word '%s' (use %s or %s)")},
    };
    for (const auto& [option, complaint] : kComplaints)
        if (option == name)
            return Fill(Tr(complaint), {value, words[0], words[1]});
    return Fill(Tr("invalid value '%s' for %s (use %s or %s)"), {value, name, words[0], words[1]});
}

// The style option `name` with `value` ("" for one without), applied over
// the style so far; an error text, empty when the value is good.
std::string applyStyleOption(Options& options, std::string_view name, std::string_view value,
                             const std::vector<std::string_view>& words) {
    std::string_view word = words[0];
    if (words.size() > 1) {
        if (std::find(words.begin(), words.end(), value) == words.end())
            return badStyleValue(name, value, words);
        word = value;
    }
    options.style = ParseStyle(word, options.style).style;
    return styled(options, name);
}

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
        const std::vector<std::string_view> words =
            spec ? std::vector<std::string_view>() : styleOptionWords(name);
        const bool takesValue = spec ? spec->takesValue : words.size() > 1;
        if (!spec && (words.empty() || (!takesValue && name != arg)))
            return usage(quoted("unknown option '%s'", arg));
        std::string_view value;
        if (takesValue) {
            if (name != arg)
                value = arg.substr(name.size() + 1);
            else if (i + 1 == arguments.size())
                return usage(quoted("option '%s' needs a value", arg));
            else
                value = arguments[++i];
        }
        std::string error = spec ? spec->apply(options, name, value)
                                 : applyStyleOption(options, name, value, words);
        if (!error.empty())
            return usage(std::move(error));
    }
    if (options.mode == Mode::Read && !options.styleOption.empty())
        return usage(Tr("--read reads every style; it takes no style options"));
    if (options.mode != Mode::Write && !options.styleOption.empty())
        return usage(
            Fill(Tr("%s takes no style options (%s)"), {options.modeOption, options.styleOption}));
    if (!options.roundingOption.empty() && options.mode != Mode::Write)
        return usage(Tr("--window-rounding is for writing amounts"));
    if (options.showStyle && options.mode != Mode::Read && options.mode != Mode::ReadDate)
        return usage(Tr("--show-style goes with --read or --read-date only"));
    if (options.delimiter && !options.csv)
        return usage(Tr("--delimiter is for --csv"));
    if (options.header && !options.csv)
        return usage(Tr("--header is for --csv"));
    if (options.csv && options.csv->number == 0 && !options.header)
        return usage(quoted("--csv names column '%s' only with --header; give its number",
                            options.csv->name));
    if (options.csv && options.showStyle)
        return usage(Tr("--show-style does not go with --csv"));
    if (options.csv && !options.texts.empty())
        return usage(Tr("--csv reads a file on standard input; it takes no TEXT arguments"));
    return command;
}

// One text, so that a translation may arrange it as a whole.
const char* const kUsage =
    N_("Usage: quenlith-cli [OPTION]... [AMOUNT]...\n"
       "  or:  quenlith-cli --read [--show-style] [TEXT]...\n"
       "  or:  quenlith-cli --date [DATE]...\n"
       "  or:  quenlith-cli --read-date [--show-style] [TEXT]...\n"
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
       "Writing styles (the default is 壹佰圆伍角整):\n"
       "      --style WORDS          the whole style in words, in any order,\n"
       "                             separated by blanks or commas:\n"
       "                             --style '元 正 人民币'; it sets every part of\n"
       "                             the style, the options after it change one\n"
       "The words, the option that sets each alone (also as --unit=元), and what\n"
       "it writes:\n"
       "%s"
       "      --window-rounding      round past two decimals as the window does, on the\n"
       "                             amount's double (2.675 gives 贰圆陆角柒分), not\n"
       "                             half away from zero on the digits (贰圆陆角捌分)\n"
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
       "                     in the new one the name of COLUMN and 大写 (金额大写,\n"
       "                     日期大写), or with --read and --read-date that name\n"
       "                     without 大写 (大写金额 gives 金额); a name the header\n"
       "                     has already gets (2), (3)...\n"
       "      --delimiter ,|;|tab  with --csv: what separates the fields (also\n"
       "                     '\\t'); without it, the one of these the first line\n"
       "                     uses most, said on standard error when not ','\n"
       "      --encoding GB18030|UTF-8  the encoding of standard input and output;\n"
       "                     without it, UTF-8 (with or without a byte-order mark)\n"
       "                     or GB18030, as the first text that is not ASCII is\n"
       "                     (GB18030 is said on standard error); a later line or\n"
       "                     row in the other encoding stops the run there\n"
       "                     (status 2). Messages are always UTF-8\n"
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
       "could not be written, 2 for a usage error, a CSV column not in the header\n"
       "or input in two encodings.\n"
       "Examples: quenlith-cli 123.45   prints 壹佰贰拾叁圆肆角伍分\n"
       "          quenlith-cli --csv 2 --header < bank.csv > bank-capitals.csv\n"
       "          quenlith-cli --encoding GB18030 < amounts-gb.txt\n");

namespace {

// Columns on a terminal: two for a character of the CJK blocks (three bytes
// of UTF-8 and more), one for any other.
std::size_t columnsOf(std::string_view text) {
    std::size_t columns = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        columns += byte < 0x80 ? 1 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    }
    return columns;
}

// A line for each word of the core's word table: its spellings, the option
// that sets it alone, and the capitals of its example in its style alone.
std::string styleWordLines() {
    struct Line {
        std::string_view word; // the one its other spellings name
        std::string words, option, example;
    };
    std::vector<Line> lines;
    for (const StyleWord& word : StyleWords()) {
        if (!word.sameAs.empty()) {
            for (Line& line : lines)
                if (line.word == word.sameAs)
                    (line.words += ' ') += word.text;
            continue;
        }
        Line line{word.text, std::string(word.text), {}, std::string(word.example)};
        if (!word.option.empty()) {
            line.option = "--" + std::string(word.option);
            if (styleOptionWords(line.option).size() > 1)
                (line.option += ' ') += word.text;
        }
        CapitalBuffer buffer;
        const CapitalWriting written =
            CapitalsOfDecimal(word.example, '.', ParseStyle(word.text).style, buffer);
        (line.example += ": ") += written.capitals;
        lines.push_back(std::move(line));
    }
    std::size_t wordColumns = 0, optionColumns = 0;
    for (const Line& line : lines) {
        wordColumns = std::max(wordColumns, columnsOf(line.words) + 2);
        optionColumns = std::max(optionColumns, columnsOf(line.option) + 2);
    }
    std::string text;
    for (const Line& line : lines) {
        text += "  ";
        text += line.words;
        text.append(wordColumns - columnsOf(line.words), ' ');
        text += line.option;
        text.append(optionColumns - columnsOf(line.option), ' ');
        text += line.example;
        text += '\n';
    }
    return text;
}

} // namespace

std::string Usage() {
    return Fill(Tr(kUsage), {styleWordLines()});
}

} // namespace quenlith::cli
