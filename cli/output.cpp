// POSIX: write(2) and fstat(2) on the standard descriptors.
#include "output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace quenlith::cli {

bool StreamsShareDestination() {
    struct stat out {};
    struct stat err {};
    return fstat(1, &out) == 0 && fstat(2, &err) == 0 && out.st_dev == err.st_dev &&
           out.st_ino == err.st_ino;
}

void EndNow(int status) {
    std::_Exit(status);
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

} // namespace quenlith::cli
