// The failure messages on standard error, the same on every platform.
#include "output.h"

#include <cstdio>
#include <string>

namespace quenlith::cli {

void WriteFailed() {
    std::fputs("quenlith-cli: error writing standard output\n", stderr);
    std::fflush(stderr);
    EndNow(1);
}

Messages::Messages(Output& out) : m_out(out), m_shared(StreamsShareDestination()) {}

void Messages::fail(const char* what, std::size_t number, std::string_view message) {
    fail(std::string(what) + ' ' + std::to_string(number), message);
}

void Messages::fail(std::string_view place, std::string_view message) {
    if (m_shared || !m_anyFailed)
        m_out.flush();
    std::fprintf(stderr, "quenlith-cli: %.*s: %.*s\n", static_cast<int>(place.size()), place.data(),
                 static_cast<int>(message.size()), message.data());
    m_anyFailed = true;
}

} // namespace quenlith::cli
