// quenlith-cli: converts amounts to capital-numeral text, in any of the
// styles the bill rules allow, and reads capital text back to amounts, for
// scripts and spreadsheets; one output line per input line so that lines
// stay aligned, or a CSV file with one column more.
//
// options.h parses the command line; converters.h holds what each mode
// makes of one text; input.h and output.h move the lines (POSIX), and
// csv_file.h the cells of a file; encoding.h decides the
// encoding and byte_converter.h converts it (iconv).
#include "main.h"
#include "converters.h"
#include "csv_file.h"
#include "encoding.h"
#include "input.h"
#include "options.h"
#include "output.h"

#include <cstdio>
#include <span>
#include <system_error>

namespace {

using namespace quenlith;
using namespace quenlith::cli;

// The heading of the new column.
std::string_view labelOf(Mode mode) {
    switch (mode) {
    case Mode::Write:
        return "大写金额";
    case Mode::Read:
        return "金额";
    case Mode::Date:
    case Mode::ReadDate:
        return "日期";
    }
    return {};
}

template <typename Converter>
int convertAll(Converter& converter, Output& out, Messages& messages, Transcoder& transcoder,
               const Options& options) {
    Transcoded<Converter> transcoded(converter, transcoder);
    if (options.csv) {
        CsvFile<Transcoded<Converter>> file(out, messages, transcoded, transcoder, *options.csv,
                                            options.header, labelOf(options.mode));
        return file.run();
    }
    LineConverter<Transcoded<Converter>> lines(out, messages, transcoded);
    EachText(lines, messages, options.texts);
    out.flush();
    return messages.anyFailed() ? 1 : 0;
}

} // namespace

int quenlith::cli::Main(std::span<const char* const> arguments) {
    const Command command = ParseCommandLine(arguments);
    switch (command.action) {
    case Command::Action::Help:
        std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case Command::Action::Version:
        std::printf("quenlith-cli %s\n", QUENLITH_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case Command::Action::Usage:
        std::fprintf(stderr, "quenlith-cli: %s\nTry 'quenlith-cli --help'.\n",
                     command.error.c_str());
        return 2;
    case Command::Action::Run:
        break;
    }

    const Options& options = command.options;
    std::optional<Transcoder> transcoder;
    try {
        transcoder.emplace(options.encoding);
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "quenlith-cli: cannot convert %s: %s\n",
                     std::string(EncodingName(options.encoding)).c_str(), e.what());
        return 1;
    }
    Output out;
    Messages messages(out);
    switch (options.mode) {
    case Mode::Write: {
        AmountWriter writer(options.style);
        return convertAll(writer, out, messages, *transcoder, options);
    }
    case Mode::Read: {
        if (options.showStyle) {
            CapitalsReader<true> reader;
            return convertAll(reader, out, messages, *transcoder, options);
        }
        CapitalsReader<false> reader;
        return convertAll(reader, out, messages, *transcoder, options);
    }
    case Mode::Date: {
        DateWriter writer;
        return convertAll(writer, out, messages, *transcoder, options);
    }
    case Mode::ReadDate: {
        DateReader reader;
        return convertAll(reader, out, messages, *transcoder, options);
    }
    }
    return 0;
}

#ifndef _WIN32
// Windows' entry, which takes the arguments as UTF-16, is in wmain_win32.cpp.
int main(int argc, char** argv) {
    return Main(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
}
#endif
