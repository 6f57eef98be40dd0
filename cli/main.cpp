// quenlith-cli: converts amounts to capital-numeral text, in any of the
// styles the bill rules allow, and reads capital text back to amounts, for
// scripts and spreadsheets; one output line per input line so that lines
// stay aligned.
//
// options.h parses the command line; converters.h holds what each mode
// makes of one text; input.h and output.h move the lines (POSIX).
#include "converters.h"
#include "input.h"
#include "options.h"
#include "output.h"

#include <cstdio>
#include <span>

namespace {

using namespace quenlith;
using namespace quenlith::cli;

template <typename Converter>
void convertAll(Converter& converter, Output& out, Messages& messages, const Options& options) {
    LineConverter<Converter> lines(out, messages, converter);
    EachText(lines, messages, options.texts);
}

} // namespace

int main(int argc, char** argv) {
    const Command command = ParseCommandLine(
        std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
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
    Output out;
    Messages messages(out);
    switch (options.mode) {
    case Mode::Write: {
        AmountWriter writer(options.style);
        convertAll(writer, out, messages, options);
        break;
    }
    case Mode::Read: {
        CapitalsReader reader;
        convertAll(reader, out, messages, options);
        break;
    }
    }
    out.flush();
    return messages.anyFailed() ? 1 : 0;
}
