#include "cheque_window.h"

#include <cstdio>

namespace quenlith::cheque {

int RunChequeWindow(int, char**) {
    std::fputs("quenlith-cheque: the window is not built yet; use --csv\n", stderr);
    return 2;
}

} // namespace quenlith::cheque
