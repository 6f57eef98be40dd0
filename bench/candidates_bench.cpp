// The input method's work for one keystroke: QuickPhrase calls the provider
// with everything typed so far, and each candidate is copied into the
// strings fcitx5 keeps. Measured on the longest amounts (thirteen integer
// digits and two decimals) and on every prefix of realistic amounts, as
// they are typed.
#include "amount_candidates.h"
#include "amounts.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::size_t offer(std::string_view input, quenlith::fcitx5::Candidates& candidates) {
    quenlith::fcitx5::CandidatesFor(input, candidates);
    std::size_t bytes = 0;
    for (const auto& c : candidates) {
        const std::string commit(c.commit), display(c.display);
        bytes += commit.size() + display.size();
    }
    return bytes;
}

void run(benchmark::State& state, const std::vector<std::string>& inputs) {
    quenlith::fcitx5::Candidates candidates;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(offer(inputs[i++ % inputs.size()], candidates));
    state.SetItemsProcessed(state.iterations());
}

void BM_KeystrokeLongestAmounts(benchmark::State& state) {
    static const std::vector<std::string> inputs = [] {
        std::vector<std::string> longest;
        for (const auto& a : quenlith::bench::RealisticAmounts(200'000))
            if (a.text.size() >= 16 && a.text.find('.') == a.text.size() - 3)
                longest.push_back(a.text);
        return longest;
    }();
    run(state, inputs);
}
BENCHMARK(BM_KeystrokeLongestAmounts);

void BM_KeystrokeWhileTyping(benchmark::State& state) {
    static const std::vector<std::string> inputs = [] {
        std::vector<std::string> prefixes;
        for (const auto& a : quenlith::bench::RealisticAmounts(20'000))
            for (std::size_t n = 1; n <= a.text.size(); ++n)
                prefixes.push_back(a.text.substr(0, n));
        return prefixes;
    }();
    run(state, inputs);
}
BENCHMARK(BM_KeystrokeWhileTyping);

void BM_KeystrokeDate(benchmark::State& state) {
    static const std::vector<std::string> inputs = {"2026-01-15", "2026-10-20", "1999-12-31",
                                                    "2024-02-29"};
    run(state, inputs);
}
BENCHMARK(BM_KeystrokeDate);

} // namespace

BENCHMARK_MAIN();
