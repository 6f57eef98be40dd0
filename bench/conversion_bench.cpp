// Speed of each step of a conversion, and of reading back, over the
// realistic random amounts of amounts.h (100,000 of them, cycled).
// Target: the whole conversion of one amount under 150 ns.
#include "amount_format.h"
#include "amounts.h"
#include <quenlith/amount_text.h>
#include <quenlith/conversion/capital_amount.h>
#include <quenlith/conversion/capital_reader.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace quenlith;

const std::vector<bench::Amount>& amounts() {
    static const auto all = bench::RealisticAmounts(100000);
    return all;
}

std::vector<double> parsedAmounts() {
    std::vector<double> values;
    for (const auto& a : amounts())
        values.push_back(TextToAmount(a.text, '.'));
    return values;
}

// The capital texts, each in a style drawn at random.
std::vector<std::string> capitalTexts() {
    std::vector<std::string> texts;
    CapitalBuffer buffer;
    unsigned k = 0;
    for (const auto& a : amounts()) {
        k = k * 1103515245 + 12345;
        const unsigned bits = k >> 16;
        const CapitalStyle style{.unit = (bits & 1) ? Unit::Common : Unit::Formal,
                                 .whole = (bits & 2) ? Whole::Exact : Whole::Whole,
                                 .prefix = (bits & 4) != 0,
                                 .zeros = static_cast<OptionalZeros>(bits >> 3 & 7),
                                 .wholeAfterJiao = (bits & 64) == 0};
        texts.emplace_back(*CapitalsOfFen(a.fen, a.negative, style, buffer));
    }
    return texts;
}

void BM_Parse(benchmark::State& state) {
    const auto& all = amounts();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(TextToAmount(all[i++ % all.size()].text, '.'));
}
BENCHMARK(BM_Parse);

void BM_PlainTextToFen(benchmark::State& state) {
    const auto& all = amounts();
    std::size_t i = 0;
    bool negative = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainTextToFen(all[i++ % all.size()].text, '.', negative));
}
BENCHMARK(BM_PlainTextToFen);

void BM_Format(benchmark::State& state) {
    const auto values = parsedAmounts();
    char out[kMaxAmountTextBytes];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatAmountTo(values[i++ % values.size()], '.', out));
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
    const auto& all = amounts();
    CapitalBuffer buffer;
    std::size_t i = 0;
    for (auto _ : state) {
        const double amount = TextToAmount(all[i++ % all.size()].text, '.');
        benchmark::DoNotOptimize(CapitalsOf(amount, buffer));
    }
}
BENCHMARK(BM_WholeConversion);

void BM_ReadCapitals(benchmark::State& state) {
    const auto texts = capitalTexts();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadCapitals(texts[i++ % texts.size()]));
}
BENCHMARK(BM_ReadCapitals);

} // namespace

BENCHMARK_MAIN();
