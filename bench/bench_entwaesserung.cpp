// The drainage plan of a project, built after the refresh as the drawing
// rebuild does: 20 hipped houses of 10 x 8 m on a grid 30 m apart, and one
// L-shaped hipped house (valleys at the inner corner) with a chimney cut
// into its roof. The estate: 1 to 200 houses 20 m apart in rows of ten,
// hipped and gabled (open gutter runs) in turn, every tenth an L-shaped
// hipped house with a chimney; vorauswahl 0 looks at every piece, edge and
// area of the project for every face.
#include "BenchStandardhaus.h"
#include "building/Kamin.h"
#include "building/StandardDach.h"
#include "building/StandardDaecherZusammengesetzt.h"
#include "cad/cadtypes.h"
#include "project/Projekt.h"

#include <benchmark/benchmark.h>

namespace {

void Zaehler(benchmark::State& state, TProjekt& projekt)
{
    int fehl = 0;
    for (int i = 0; i < projekt.Count(); ++i)
        for (TFlaeche* f : FlaechenIn(*projekt.Child(i)))
            fehl += f->Fehlflaechen->Count();
    state.counters["runs"] = projekt.Rinnen->Count();
    state.counters["areas"] = projekt.Entwaesserungsflaechen->Count();
    state.counters["routings"] = projekt.Rinnenfuehrungen->Count();
    state.counters["cutouts"] = fehl;
}

void BM_EntwaesserungWalmhaeuser(benchmark::State& state)
{
    TProjekt projekt;
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    for (int i = 0; i < 20; ++i)
        Haus<TWalmDach>(projekt, {10, 8, 0.5, 0.5, 0.5, 0.5, 3, 45, 45, 45, 45}, 30.0 * (i % 5), 30.0 * (i / 5));
    projekt.Refresh();
    for (auto _ : state)
        projekt.ErstelleEntwaesserungsplan();
    Zaehler(state, projekt);
}

// The L-shaped hipped house at (x, y) with a chimney cut into its roof.
void WinkelhausMitKamin(TProjekt& projekt, double x, double y)
{
    Haus<TWinkelbau>(projekt, {12, 10, 5, 4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 3, 40, 40, 40, 40, 40, 40}, x, y);
    std::unique_ptr<TKamin> kamin = BaueKamin(50, 50, 1.5, 0, 40, false);
    kamin->Verschieben(x + 3, y + 8.5, 0);
    kamin->PlaceOnDach();
    projekt.Add(kamin.release());
}

void BM_EntwaesserungWinkelhausMitKamin(benchmark::State& state)
{
    TProjekt projekt;
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    WinkelhausMitKamin(projekt, 0, 0);
    projekt.Verschneiden();
    projekt.Refresh();
    for (auto _ : state)
        projekt.ErstelleEntwaesserungsplan();
    Zaehler(state, projekt);
}

void BM_EntwaesserungSiedlung(benchmark::State& state)
{
    const int n = int(state.range(0));
    const ScopedChange<bool> schalter(BoxVorauswahl, state.range(1) != 0);
    TProjekt projekt;
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    for (int i = 0; i < n; ++i) {
        const double x = 20.0 * (i % 10), y = 20.0 * (i / 10);
        if (i % 10 == 9)
            WinkelhausMitKamin(projekt, x, y);
        else if (i % 2 == 1)
            Haus<TSattelDach>(projekt, {10, 8, 0.5, 0.5, 0.5, 0.5, 3, 3, 40, 40}, x, y);
        else
            Haus<TWalmDach>(projekt, {10, 8, 0.5, 0.5, 0.5, 0.5, 3, 45, 45, 45, 45}, x, y);
    }
    projekt.Verschneiden();
    projekt.Refresh();
    for (auto _ : state)
        projekt.ErstelleEntwaesserungsplan();
    Zaehler(state, projekt);
}

BENCHMARK(BM_EntwaesserungWalmhaeuser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntwaesserungSiedlung)
    ->ArgNames({"haeuser", "vorauswahl"})
    ->ArgsProduct({{1, 10, 30, 100, 200}, {1, 0}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntwaesserungWinkelhausMitKamin)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
