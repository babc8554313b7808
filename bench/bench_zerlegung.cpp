// The take-off decomposition of plane areas: a rectangle (one piece), an L
// (strips from every corner), a comb of 40 corners (strips), a star of 200
// corners that no strip can cut (ear clipping, the outline take-off not
// allowed) and an open ring of 1,000 corners on two dense arcs (ear
// clipping, whose slivers the take-off rounds to 0).
#include "cad/Flaeche.h"
#include "foundation/Logfile.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <cmath>

namespace {

std::unique_ptr<TFlaeche> Aus(const std::vector<RPunkt>& ecken)
{
    return CreateFromArray<TFlaeche>(ecken, ftDach, itNone, 0);
}

std::vector<RPunkt> Kamm()
{
    std::vector<RPunkt> e{{0, 0, 0}, {0, 3, 0}, {1, 3, 0}, {1, 1, 0}};
    for (int k = 1; k <= 8; ++k)
        for (RPunkt p : {RPunkt{2.0 * k, 1, 0}, RPunkt{2.0 * k, 3, 0}, RPunkt{2.0 * k + 1, 3, 0}, RPunkt{2.0 * k + 1, 1, 0}})
            e.push_back(p);
    for (RPunkt p : {RPunkt{18, 1, 0}, RPunkt{18, 3, 0}, RPunkt{19, 3, 0}, RPunkt{19, 0, 0}})
        e.push_back(p);
    return e;
}

std::vector<RPunkt> Stern(int n)
{
    std::vector<RPunkt> e;
    for (int i = 0; i < n; ++i) {
        const double w = -2 * M_PI * i / n;
        const double r = i % 2 == 0 ? 10 : 9;
        e.push_back({r * std::cos(w), r * std::sin(w), 0});
    }
    return e;
}

// Half a ring of radii 5 and 8 m, n corners on each arc.
std::vector<RPunkt> Ring(int n)
{
    std::vector<RPunkt> e;
    for (int i = 0; i < n; ++i)
        e.push_back({8 * std::cos(M_PI * i / (n - 1)), 8 * std::sin(M_PI * i / (n - 1)), 0});
    for (int i = n - 1; i >= 0; --i)
        e.push_back({5 * std::cos(M_PI * i / (n - 1)), 5 * std::sin(M_PI * i / (n - 1)), 0});
    return e;
}

void Zerlege(benchmark::State& state, std::vector<RPunkt> ecken, bool mitUmriss)
{
    SetLogFilePath(QDir::temp().filePath(QStringLiteral("bench_zerlegung.log")));
    auto f = Aus(ecken);
    f->ZerlegeInEinzelflaechen(false, mitUmriss);
    state.counters["Stuecke"] = f->GetEinzelflaechen()->Count();
    for (auto _ : state) {
        f->ZerlegeInEinzelflaechen(false, mitUmriss);
        benchmark::DoNotOptimize(f->Einzelflaechen.get());
    }
}

void BM_Rechteck(benchmark::State& s) { Zerlege(s, {{0, 0, 0}, {0, 3, 0}, {5, 3, 0}, {5, 0, 0}}, true); }
void BM_L(benchmark::State& s)
{
    Zerlege(s, {{0, 0, 0}, {0, 4, 0}, {2, 4, 0}, {2, 2, 0}, {4, 2, 0}, {4, 0, 0}}, true);
}
void BM_Kamm40(benchmark::State& s) { Zerlege(s, Kamm(), true); }
void BM_Stern200Dreiecke(benchmark::State& s) { Zerlege(s, Stern(200), false); }
void BM_Ring1000(benchmark::State& s) { Zerlege(s, Ring(500), true); }

BENCHMARK(BM_Rechteck);
BENCHMARK(BM_L);
BENCHMARK(BM_Kamm40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stern200Dreiecke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ring1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
