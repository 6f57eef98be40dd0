// Writes the realistic amounts of amounts.h, one a line, the input of
// cli_throughput.sh: make_amounts [COUNT] [--capitals]. With --capitals it
// writes the same amounts' capital texts instead, each in a style drawn at
// random (圆/元, 整/正, prefix, optional 零, 整 after 角), for reading.
#include "amounts.h"
#include <quenlith/conversion/capital_amount.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

int main(int argc, char** argv) {
    std::size_t count = 1000000;
    bool capitals = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--capitals") == 0)
            capitals = true;
        else
            count = std::strtoul(argv[i], nullptr, 10);
    }
    const auto amounts = quenlith::bench::RealisticAmounts(count);
    std::mt19937 styles(7);
    quenlith::CapitalBuffer buffer;
    std::unordered_set<std::string_view> distinct;
    for (const auto& a : amounts) {
        distinct.insert(a.text);
        std::string_view line = a.text;
        if (capitals) {
            const auto k = static_cast<unsigned>(styles());
            const quenlith::CapitalStyle style{
                .unit = (k & 1) ? quenlith::Unit::Common : quenlith::Unit::Formal,
                .whole = (k & 2) ? quenlith::Whole::Exact : quenlith::Whole::Whole,
                .prefix = (k & 4) != 0,
                .zeros = static_cast<quenlith::OptionalZeros>(k >> 3 & 7),
                .wholeAfterJiao = (k & 64) == 0};
            line = *quenlith::CapitalsOfFen(a.fen, a.negative, style, buffer);
        }
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
    std::fprintf(stderr, "make_amounts: %zu amounts, %zu distinct\n", amounts.size(),
                 distinct.size());
    return 0;
}
