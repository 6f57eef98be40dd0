#include "batch.h"

#include <cstdio>

namespace quenlith::cheque {

int RunBatch(std::span<const char* const>) {
    std::fputs("quenlith-cheque: --csv is not built yet\n", stderr);
    return 2;
}

} // namespace quenlith::cheque
