// Writes N lines of the mixed amounts, the input of cli_throughput.sh.
#include "amounts.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
    const auto& amounts = quenlith::bench::kMixedAmounts;
    for (long i = 0; i < count; ++i) {
        const auto text = amounts[static_cast<std::size_t>(i) % amounts.size()];
        std::printf("%.*s\n", static_cast<int>(text.size()), text.data());
    }
    return 0;
}
