// POSIX: read(2) on the standard input descriptor.
#include "input.h"

#include <unistd.h>

#include <cerrno>

namespace quenlith::cli {

long ReadInput(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(0, buffer, size);
        if (got < 0 && errno == EINTR)
            continue;
        return got < 0 ? -1 : static_cast<long>(got);
    }
}

} // namespace quenlith::cli
