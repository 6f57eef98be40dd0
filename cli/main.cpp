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
#include "i18n.h"
#include "input.h"
#include "options.h"
#include "output.h"

#include <quenlith/messages.h>

#include <cstdio>
#include <span>
#include <system_error>

namespace {

using namespace quenlith;
using namespace quenlith::cli;

// The heading of the new column, named after `source`, the converted
// column's own: writing adds 大写 (金额大写, 日期大写), reading takes it away
// (大写金额 gives 金额); a name with nothing left is the mode's own.
std::string labelOf(Mode mode, std::string_view source) {
    constexpr std::string_view kCapitals = texts::kCapitalsWord;
    const std::string_view modeName =
        mode == Mode::Date || mode == Mode::ReadDate ? texts::kDateWord : texts::kAmountWord;
    const bool reading = mode == Mode::Read || mode == Mode::ReadDate;
    if (!reading)
        return source.empty() ? std::string(kCapitals) + std::string(modeName)
                              : std::string(source) + std::string(kCapitals);
    if (source.starts_with(kCapitals))
        source.remove_prefix(kCapitals.size());
    else if (source.ends_with(kCapitals))
        source.remove_suffix(kCapitals.size());
    else
        source = {};
    return std::string(source.empty() ? modeName : source);
}

template <typename Converter>
int convertAll(Converter& converter, Output& out, Messages& messages, Transcoder& transcoder,
               const Options& options) {
    Transcoded<Converter> transcoded(converter, transcoder, messages);
    if (options.csv) {
        CsvFile<Transcoded<Converter>> file(
            out, messages, transcoded, transcoder, *options.csv, options.header, options.delimiter,
            [&](std::string_view source) { return labelOf(options.mode, source); });
        return file.run();
    }
    LineConverter<Transcoded<Converter>> lines(out, messages, transcoded);
    EachText(lines, messages, options.texts);
    out.flush();
    if (lines.stopped())
        return 2;
    return messages.anyFailed() ? 1 : 0;
}

} // namespace

int quenlith::cli::Main(std::span<const char* const> arguments) {
    StartTranslations("quenlith", QUENLITH_LOCALEDIR);
    const Command command = ParseCommandLine(arguments);
    switch (command.action) {
    case Command::Action::Help: {
        const std::string usage = Usage();
        std::fwrite(usage.data(), 1, usage.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    case Command::Action::Version:
        std::printf("quenlith-cli %s\n", QUENLITH_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case Command::Action::Usage:
        std::fprintf(stderr, "quenlith-cli: %s\n%s\n", command.error.c_str(),
                     Tr("Try 'quenlith-cli --help'."));
        return 2;
    case Command::Action::Run:
        break;
    }

    const Options& options = command.options;
    // Arguments come from the terminal, in UTF-8 unless --encoding says
    // otherwise; only standard input has an encoding to be decided.
    std::optional<Encoding> encoding = options.encoding;
    if (!encoding && !options.texts.empty())
        encoding = Encoding::Utf8;
    std::optional<Transcoder> transcoder;
    try {
        transcoder.emplace(encoding);
    } catch (const std::system_error& e) {
        std::fprintf(
            stderr, "quenlith-cli: %s\n",
            Fill(Tr("cannot convert %s: %s"), {EncodingName(*encoding), e.what()}).c_str());
        return 1;
    }
    Output out;
    Messages messages(out);
    switch (options.mode) {
    case Mode::Write: {
        AmountWriter writer(options.style, options.rounding);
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
        if (options.showStyle) {
            DateReader<true> reader;
            return convertAll(reader, out, messages, *transcoder, options);
        }
        DateReader<false> reader;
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
