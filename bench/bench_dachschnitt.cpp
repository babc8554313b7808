// Solving rectilinear footprints (a rectangle, combs of 2 m teeth, all
// planes at 40 degrees) and typing every edge of the solved 200-corner roof.
#include "DachTestSupport.h"

#include <benchmark/benchmark.h>

namespace {

std::vector<dachtest::Planpunkt> Grundriss(int ecken)
{
    return ecken == 4 ? dachtest::Rechteck(10, 8) : dachtest::Kamm(ecken / 4);
}

void BM_IntersectFlaechen(benchmark::State& state)
{
    const auto grundriss = Grundriss(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto dach = dachtest::DachAusGrundriss(grundriss, {{40, 3}}, 0.5, false);
        state.ResumeTiming();
        dach->IntersectFlaechen(true, false);
        benchmark::DoNotOptimize(dach->Count());
    }
}
BENCHMARK(BM_IntersectFlaechen)->Arg(4)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_GetKantentyp200(benchmark::State& state)
{
    auto dach = dachtest::DachAusGrundriss(Grundriss(200), {{40, 3}}, 0.5, false);
    dach->IntersectFlaechen(true, false);
    std::vector<std::pair<RPunkt, RPunkt>> kanten;
    for (TFlaeche* f : dachtest::Dachflaechen(*dach)) {
        const auto e = dachtest::Ecken(*f);
        for (size_t i = 0; i < e.size(); ++i)
            kanten.emplace_back(e[i], e[(i + 1) % e.size()]);
    }
    for (auto _ : state)
        for (const auto& [a, b] : kanten)
            benchmark::DoNotOptimize(dach->GetKantentyp(a, b));
    state.counters["edges"] = double(kanten.size());
}
BENCHMARK(BM_GetKantentyp200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
