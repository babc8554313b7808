// Intersecting a project's buildings and refreshing it afterwards, as the
// edit cycle does after every change: gable-roofed boxes of 10 x 8 m (four
// walls, two roof areas, 0.5 m overhang), once in a row where each box
// overlaps its neighbour by 2 m, once on a grid 20 m apart.
#include "Wertzellen.h"
#include "building/StandardDach.h"
#include "project/Projekt.h"

#include <benchmark/benchmark.h>

namespace {

void Kiste(TProjekt& projekt, double x, double y)
{
    auto* dach = new TSattelDach();
    Zellen z({10, 8, 0.5, 0.5, 0.5, 0.5, 3, 3, 30, 30});
    TStandardDachKalkRec ergebnis;
    dach->KalkDach(ergebnis, z.refs);
    dach->Verschieben(x, y, 0);
    dach->SaveOriginalFlaechen();
    projekt.Add(dach);
}

void Lauf(benchmark::State& state, bool reihe)
{
    const int n = int(state.range(0));
    TProjekt projekt;
    TProjekt* alt = AktuellesProjekt;
    AktuellesProjekt = &projekt;
    for (int i = 0; i < n; ++i)
        if (reihe)
            Kiste(projekt, 8.0 * i, 0);
        else
            Kiste(projekt, 20.0 * (i % 10), 20.0 * (i / 10));
    for (auto _ : state) {
        projekt.Verschneiden();
        projekt.Refresh();
    }
    int flaechen = 0;
    for (int i = 0; i < projekt.Count(); ++i)
        flaechen += projekt.Child(i)->Count();
    state.counters["areas"] = flaechen;
    AktuellesProjekt = alt;
}

void BM_VerschneidenReihe(benchmark::State& state)
{
    Lauf(state, true);
}
void BM_VerschneidenRaster(benchmark::State& state)
{
    Lauf(state, false);
}
BENCHMARK(BM_VerschneidenReihe)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerschneidenRaster)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
