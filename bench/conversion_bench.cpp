// Speed of the parse, the "0.00" formatting and the whole conversion of one
// amount, over a mixed table. Target: the whole conversion under 150 ns.
#include "amounts.h"
#include "conversion/capital_amount.h"
#include "platform/amount_text.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace quenlith;

std::vector<double> parsedAmounts() {
    std::vector<double> values;
    for (std::string_view text : bench::kMixedAmounts)
        values.push_back(platform::TextToAmount(text, '.'));
    return values;
}

void BM_Parse(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            platform::TextToAmount(bench::kMixedAmounts[i++ % bench::kMixedAmounts.size()], '.'));
    }
}
BENCHMARK(BM_Parse);

void BM_Format(benchmark::State& state) {
    const auto values = parsedAmounts();
    char out[platform::kMaxAmountTextBytes];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::FormatAmountTo(values[i++ % values.size()], '.', out));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Format);

void BM_CapitalText(benchmark::State& state) {
    const auto values = parsedAmounts();
    CapitalBuffer buffer;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(CapitalsOf(values[i++ % values.size()], buffer));
}
BENCHMARK(BM_CapitalText);

// Parse, format and capital text: what one amount costs a caller.
void BM_WholeConversion(benchmark::State& state) {
    CapitalBuffer buffer;
    std::size_t i = 0;
    for (auto _ : state) {
        const double amount =
            platform::TextToAmount(bench::kMixedAmounts[i++ % bench::kMixedAmounts.size()], '.');
        benchmark::DoNotOptimize(CapitalsOf(amount, buffer));
    }
}
BENCHMARK(BM_WholeConversion);

} // namespace

BENCHMARK_MAIN();
