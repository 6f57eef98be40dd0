// A mixed table of amounts as people type them, shared by the benchmarks
// and the script that makes the command-line tool's input.
#pragma once

#include <array>
#include <string_view>

namespace quenlith::bench {

inline constexpr std::array<std::string_view, 24> kMixedAmounts = {
    "123.45",
    "0.5",
    "1",
    "20.07",
    "100001000",
    "1001001",
    "0.01",
    "9999999999999.99",
    "2.675",
    "1000.005",
    "88888.88",
    "1234567890123.45",
    "10",
    "3.1",
    "560000",
    "70000.07",
    "123456789012.345",
    "0.999",
    "45678.9",
    "100000000",
    "1E3",
    "-5.25",
    "19.99",
    "250000.00",
};

} // namespace quenlith::bench
