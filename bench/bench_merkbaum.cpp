// The bookmark tree of the academy's list built from an answer: a chain of
// 3,000 folders listed from the deepest up (the order that made the passes
// slow), and 10,000 folders of a few levels in a shuffled list with an
// entry in each.
#include "online/Merkliste.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

void BM_MerkBaumKette(benchmark::State& state)
{
    TMerkDaten d;
    const int n = int(state.range(0));
    for (int i = n; i >= 1; --i)
        d.ordner.push_back({i, i == 1 ? -1 : i - 1, QStringLiteral("Ordner %1").arg(i)});
    for (auto _ : state)
        benchmark::DoNotOptimize(MerkBaum(d));
}
BENCHMARK(BM_MerkBaumKette)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_MerkBaumBreit(benchmark::State& state)
{
    TMerkDaten d;
    const int n = int(state.range(0));
    for (int i = 1; i <= n; ++i)
        d.ordner.push_back({i, i <= 10 ? -1 : i / 10, QStringLiteral("Ordner %1").arg(i)});
    std::mt19937 zufall(7);
    std::shuffle(d.ordner.begin(), d.ordner.end(), zufall);
    for (int i = 1; i <= n; ++i)
        d.eintraege.push_back({i, i, QStringLiteral("Treffer %1").arg(i), {}, {}, {}, {}, false});
    for (auto _ : state)
        benchmark::DoNotOptimize(MerkBaum(d));
}
BENCHMARK(BM_MerkBaumBreit)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
