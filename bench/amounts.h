// Amounts as they come in real work, for the benchmarks and for the input of
// cli_throughput.sh: seeded, so every run sees the same ones, and random, so
// no short cycle trains the branch predictor. Integer parts of 1 to 13
// digits in equal shares, with zero digits common (about two in five, so
// runs of zeros across 万 and 亿 are frequent), 0 to 2 decimals, and a few
// negative amounts.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace quenlith::bench {

struct Amount {
    std::string text;  // as typed: "107000.53", "0.5", "-1200"
    std::uint64_t fen; // its value in fen
    bool negative;
};

inline std::vector<Amount> RealisticAmounts(std::size_t count, std::uint64_t seed = 20261213) {
    std::mt19937_64 random(seed);
    auto below = [&random](unsigned n) { return static_cast<unsigned>(random() % n); };
    std::vector<Amount> amounts;
    amounts.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        Amount a{{}, 0, below(50) == 0};
        if (a.negative)
            a.text.push_back('-');
        const unsigned digits = 1 + below(13);
        std::uint64_t integer = 0;
        for (unsigned d = 0; d < digits; ++d) {
            unsigned v = below(5) < 2 ? 0 : 1 + below(9);
            if (d == 0 && digits > 1 && v == 0)
                v = 1 + below(9);
            integer = integer * 10 + v;
            a.text.push_back(static_cast<char>('0' + v));
        }
        const unsigned decimals = below(3);
        std::uint64_t cents = 0;
        if (decimals > 0) {
            a.text.push_back('.');
            for (unsigned d = 0; d < decimals; ++d) {
                const unsigned v = below(5) < 2 ? 0 : 1 + below(9);
                cents = cents * 10 + v;
                a.text.push_back(static_cast<char>('0' + v));
            }
            if (decimals == 1)
                cents *= 10;
        }
        a.fen = integer * 100 + cents;
        a.negative = a.negative && a.fen != 0;
        amounts.push_back(std::move(a));
    }
    return amounts;
}

} // namespace quenlith::bench
