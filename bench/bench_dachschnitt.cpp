// Solving rectilinear footprints (a rectangle, combs of 2 m teeth, all
// planes at 40 degrees) and typing every edge of the solved 200-corner roof.
// Beside the solving, the interior straight skeleton of the same eaves ring
// (CGAL) is the reference: a roof of equal pitches is that skeleton lifted.
#include "DachTestSupport.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2.h>
#include <CGAL/create_straight_skeleton_2.h>
#include <benchmark/benchmark.h>

namespace {

constexpr double Ueberstand = 0.5;

std::vector<dachtest::Planpunkt> Grundriss(int ecken)
{
    return ecken == 4 ? dachtest::Rechteck(10, 8) : dachtest::Kamm(ecken / 4);
}

void BM_IntersectFlaechen(benchmark::State& state)
{
    const auto grundriss = Grundriss(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto dach = dachtest::DachAusGrundriss(grundriss, {{40, 3}}, Ueberstand, false);
        state.ResumeTiming();
        dach->IntersectFlaechen(true, false);
        benchmark::DoNotOptimize(dach->Count());
    }
}
BENCHMARK(BM_IntersectFlaechen)->Arg(4)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

// The ring the solving works on: the footprint moved out by the overhang.
void BM_StraightSkeletonCGAL(benchmark::State& state)
{
    using K = CGAL::Exact_predicates_inexact_constructions_kernel;
    CGAL::Polygon_2<K> ring;
    for (const auto& p : dachtest::Traufring(Grundriss(int(state.range(0))), Ueberstand))
        ring.push_back(K::Point_2(p.x, p.y));
    if (!ring.is_counterclockwise_oriented())
        ring.reverse_orientation();
    for (auto _ : state) {
        auto skelett = CGAL::create_interior_straight_skeleton_2(ring.vertices_begin(), ring.vertices_end(), K());
        if (!skelett)
            state.SkipWithError("kein Skelett");
        benchmark::DoNotOptimize(skelett->size_of_faces());
    }
}
BENCHMARK(BM_StraightSkeletonCGAL)->Arg(4)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_GetKantentyp200(benchmark::State& state)
{
    auto dach = dachtest::DachAusGrundriss(Grundriss(200), {{40, 3}}, Ueberstand, false);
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
