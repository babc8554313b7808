// The slope model of a flat roof: a full run on a 30 × 20 m roof with 4
// gullies and on a 60 × 40 m roof with 12 (gullies on a regular grid, 2 %,
// 1,0 × 0,5 m boards, strips and base plates), each also with one oblique
// valley, and the thickness query on its own. The hall roofs grow in area
// and gullies together: n gullies, each draining 100 m² (10 × 10 m), up to
// 1 ha with 100 gullies.
#include "cad/cadtypes.h"
#include "flatroof/gefaelleausmittlungu.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

TGAEingabe Dach(double breite, double tiefe, int nx, int ny, bool schraeg)
{
    TGAEingabe e;
    InitGAEingabe(e);
    e.Kontur = {{0, 0}, {breite, 0}, {breite, tiefe}, {0, tiefe}};
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            e.Gullys.push_back({breite * (i + 0.5) / nx, tiefe * (j + 0.5) / ny});
    e.Gefaelle = 0.02;
    e.DickeTiefpunkt = 0.1;
    e.PlattenLaenge = 1.0;
    e.PlattenBreite = 0.5;
    e.StreifenBreite = 0.5;
    e.GrundplatteBreite = 1.0;
    if (schraeg) // from the first gully to the roof's far corner region
        e.Kehlen.push_back({e.Gullys[0].X, e.Gullys[0].Y, breite * 0.45, tiefe * 0.7, QString()});
    return e;
}

TGAEingabe DachNach(const benchmark::State& state)
{
    const bool gross = state.range(0) != 0;
    return gross ? Dach(60, 40, 4, 3, state.range(1) != 0) : Dach(30, 20, 2, 2, state.range(1) != 0);
}

void BM_Gefaelleausmittlung(benchmark::State& state)
{
    const TGAEingabe e = DachNach(state);
    TGAErgebnis r;
    for (auto _ : state) {
        CalcGefaelleausmittlung(e, r, nullptr);
        benchmark::DoNotOptimize(r.Volumen);
    }
    const double h = e.Rasterweite;
    const double bx = e.Kontur[2].X, by = e.Kontur[2].Y;
    state.counters["cells"] = std::ceil(bx / h - 1e-9) * std::ceil(by / h - 1e-9);
    state.counters["boards"] = r.AnzahlPlatten;
    state.counters["lines"] = double(r.Linien.size());
    state.counters["ok"] = r.Ok;
}
BENCHMARK(BM_Gefaelleausmittlung)
    ->ArgNames({"gross", "schraeg"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// n gullies on a grid of 10 m squares, as near a square plan as n allows;
// vorauswahl 0 runs the full scan of every low element per point.
void BM_GefaelleHalle(benchmark::State& state)
{
    const ScopedChange<bool> schalter(BoxVorauswahl, state.range(2) != 0);
    const int n = int(state.range(0));
    int nx = 1;
    for (int k = 1; k * k <= n; ++k)
        if (n % k == 0)
            nx = n / k;
    const int ny = n / nx;
    const TGAEingabe e = Dach(10.0 * nx, 10.0 * ny, nx, ny, state.range(1) != 0);
    TGAErgebnis r;
    for (auto _ : state) {
        CalcGefaelleausmittlung(e, r, nullptr);
        benchmark::DoNotOptimize(r.Volumen);
    }
    state.counters["m2"] = 100.0 * n;
    state.counters["boards"] = r.AnzahlPlatten;
    state.counters["lines"] = double(r.Linien.size());
    state.counters["ok"] = r.Ok;
}
BENCHMARK(BM_GefaelleHalle)
    ->ArgNames({"gullys", "schraeg", "vorauswahl"})
    ->ArgsProduct({{1, 10, 30, 100}, {0}, {1, 0}})
    ->Args({100, 1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_GetGADicke(benchmark::State& state)
{
    const TGAEingabe e = DachNach(state);
    double x = 0.013, y = 0.017, s = 0;
    for (auto _ : state) {
        s += GetGADicke(e, x, y);
        x = x > 29 ? 0.013 : x + 0.731;
        y = y > 19 ? 0.017 : y + 0.377;
    }
    benchmark::DoNotOptimize(s);
}
BENCHMARK(BM_GetGADicke)->ArgNames({"gross", "schraeg"})->Args({0, 0})->Args({1, 0})->Args({1, 1});

} // namespace

BENCHMARK_MAIN();
