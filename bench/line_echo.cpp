// Writes each line of its input back, through the tool's own line reader
// and output buffer: what quenlith-cli costs before it converts anything.
// windows_cli_throughput.sh measures the Windows tool against it, as
// cli_throughput.sh measures the Linux tool against sed.
#include "input.h"
#include "output.h"

#include <cstddef>
#include <string_view>

namespace {

struct Echo {
    quenlith::cli::Output& out;
    // The tool looks at each block for the input's encoding; echoing has
    // nothing to decide.
    void lookAhead(std::string_view) {}
    bool line(std::string_view text, bool, const char*, std::size_t) {
        out.line(text);
        return true;
    }
};

} // namespace

int main() {
    quenlith::cli::Output out;
    quenlith::cli::Messages messages(out);
    Echo echo{out};
    quenlith::cli::EachInputLine(echo, messages);
    out.flush();
    return messages.anyFailed() ? 1 : 0;
}
