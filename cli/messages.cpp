// The failure messages on standard error, the same on every platform.
#include "i18n.h"
#include "output.h"

#include <cstdio>
#include <string>

namespace quenlith::cli {

void WriteFailed() {
    std::fprintf(stderr, "quenlith-cli: %s\n", Tr("error writing standard output"));
    std::fflush(stderr);
    EndNow(1);
}

Messages::Messages(Output& out) : m_out(out), m_shared(StreamsShareDestination()) {}

std::string PlaceOf(const char* what, std::size_t number) {
    return Fill(Tr(what), {std::to_string(number)});
}

void Messages::fail(const char* what, std::size_t number, std::string_view message) {
    fail(PlaceOf(what, number), message);
}

void Messages::note(std::string_view message) {
    if (m_shared)
        m_out.flush();
    std::fprintf(stderr, "quenlith-cli: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
}

void Messages::fail(std::string_view place, std::string_view message) {
    if (m_shared || !m_anyFailed)
        m_out.flush();
    std::fprintf(stderr, "quenlith-cli: %.*s: %.*s\n", static_cast<int>(place.size()), place.data(),
                 static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    m_anyFailed = true;
}

} // namespace quenlith::cli
