// The command line of quenlith-cli, parsed without doing anything: no
// output, no exit, so that every rule of it can be checked from a table.
#pragma once

#include "csv.h"
#include "encoding.h"

#include <quenlith/conversion/capital_style.h>
#include <quenlith/sheet_amount.h>

#include <optional>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quenlith::cli {

// What the lines are converted from and to.
enum class Mode {
    Write,    // amounts in figures to capitals
    Read,     // capitals back to amounts
    Date,     // ISO dates to the capitals of a cheque's date
    ReadDate, // those capitals back to ISO dates
};

struct Options {
    Mode mode = Mode::Write;
    CapitalStyle style;
    // The option that set the mode, "" for the default.
    std::string_view modeOption;
    // The first option that set the style, which only writing takes.
    std::string_view styleOption;
    // How amounts with more than two decimals are rounded to fen; the
    // option that asked for the window's rule, "" for the digits' rule.
    Rounding rounding = Rounding::Digits;
    std::string_view roundingOption;
    // With --read: print the style each text was written in.
    bool showStyle = false;
    // The texts to convert; none means standard input.
    std::vector<std::string_view> texts;
    // Of the data on standard input and output; without one it is decided
    // from the data.
    std::optional<Encoding> encoding;
    // --csv: standard input is a CSV file, converted in this column.
    std::optional<CsvColumn> csv;
    // --header: its first record names the columns.
    bool header = false;
    // --delimiter: what separates its fields; without one the first line
    // tells.
    std::optional<char> delimiter;
};

struct Command {
    enum class Action {
        Run,     // convert, as `options` say
        Help,    // print the usage text and exit
        Version, // print the version and exit
        Usage,   // a usage error, told by `error`
    };
    Action action = Action::Run;
    Options options;
    std::string error; // for Action::Usage: what is wrong, without program name
};

// Parses the arguments after the program name. Options and texts may be
// mixed; "--" ends the options; "-h" and anything starting with "--" is an
// option, so that "-5" is an amount. --help and --version act at once, even
// after a bad option that follows them.
Command ParseCommandLine(std::span<const char* const> arguments);

// The text of --help, translated.
std::string Usage();

} // namespace quenlith::cli
