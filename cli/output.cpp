// POSIX: write(2) and fstat(2) on the standard descriptors.
#include "output.h"
#include "i18n.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quenlith::cli {

namespace {

// Whether standard output and standard error reach the same file, pipe or
// terminal, so that their lines must come out in order.
bool shareDestination() {
    struct stat out {};
    struct stat err {};
    return fstat(1, &out) == 0 && fstat(2, &err) == 0 && out.st_dev == err.st_dev &&
           out.st_ino == err.st_ino;
}

} // namespace

void WriteFailed() {
    std::fprintf(stderr, "quenlith-cli: %s\n", Tr("error writing standard output"));
    std::_Exit(1);
}

void Output::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(1, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            WriteFailed();
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

Messages::Messages(Output& out) : m_out(out), m_shared(shareDestination()) {}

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
}

void Messages::fail(std::string_view place, std::string_view message) {
    if (m_shared || !m_anyFailed)
        m_out.flush();
    std::fprintf(stderr, "quenlith-cli: %.*s: %.*s\n", static_cast<int>(place.size()), place.data(),
                 static_cast<int>(message.size()), message.data());
    m_anyFailed = true;
}

} // namespace quenlith::cli
