// Intersecting a project's buildings, as the edit cycle does after every
// change (the intersection ends with the project's refresh, so the cycle is
// this one call; the refresh alone, as the manual intersection mode runs it,
// is timed beside it): gable-roofed boxes of 10 x 8 m (four
// walls, two roof areas, 0.5 m overhang), once in a row where each box
// overlaps its neighbour by 2 m, once on a grid 20 m apart; and hip-roofed
// houses of 10 x 8 m (0.6 m overhang) in a row 1 m apart, as the insert
// command places them one after the other; and L-shaped houses (12 x 10 m
// with a wing, valleys at the inner corner) in a row 15 m apart, whose
// valley feet ask whether they lie in a building. A second argument 0 runs the
// edge typing without its box preselection (the answers are the same).
// The edit cycle moves the middle house of the row 5 cm and back, and
// intersects after the edit as the program does (only what the moved house
// reaches is rebuilt; the refresh types anew only near it).
#include "Wertzellen.h"
#include "building/Dach.h"
#include "building/StandardDach.h"
#include "building/StandardDaecherZusammengesetzt.h"
#include "cad/cadtypes.h"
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

// The next house 1 m beyond the project's box along x, as the placement proposes.
void Walmhaus(TProjekt& projekt)
{
    auto* dach = new TWalmDach();
    Zellen z({10, 8, 0.6, 0.6, 0.6, 0.6, 3, 45, 45, 45, 45});
    TStandardDachKalkRec ergebnis;
    dach->KalkDach(ergebnis, z.refs);
    if (projekt.Count() > 0) {
        RPunkt pmin, pmax, dmin, dmax;
        InitMinMax(pmin, pmax);
        InitMinMax(dmin, dmax);
        projekt.GetMinMax(pmin, pmax);
        dach->GetMinMax(dmin, dmax);
        dach->Verschieben(pmax.X + 1 - dmin.X, 0, 0);
    }
    dach->SaveOriginalFlaechen();
    projekt.Add(dach);
}

void Winkelhaus(TProjekt& projekt, double x)
{
    auto* dach = new TWinkelbau();
    Zellen z({12, 10, 5, 4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 3, 40, 40, 40, 40, 40, 40});
    TStandardDachKalkRec ergebnis;
    dach->KalkDach(ergebnis, z.refs);
    dach->Verschieben(x, 0, 0);
    dach->SaveOriginalFlaechen();
    projekt.Add(dach);
}

enum class Anordnung { Reihe, Raster, Hausreihe, Winkelreihe };

enum class Zyklus { Verschneiden, Refresh, Aenderung };

void Lauf(benchmark::State& state, Anordnung anordnung, Zyklus zyklus = Zyklus::Verschneiden)
{
    const int n = int(state.range(0));
    ScopedChange<bool> vorauswahl(BoxVorauswahl, state.range(1) != 0);
    TProjekt projekt;
    TProjekt* alt = AktuellesProjekt;
    AktuellesProjekt = &projekt;
    for (int i = 0; i < n; ++i)
        switch (anordnung) {
        case Anordnung::Reihe: Kiste(projekt, 8.0 * i, 0); break;
        case Anordnung::Raster: Kiste(projekt, 20.0 * (i % 10), 20.0 * (i / 10)); break;
        case Anordnung::Hausreihe: Walmhaus(projekt); break;
        case Anordnung::Winkelreihe: Winkelhaus(projekt, 15.0 * i); break;
        }
    if (zyklus != Zyklus::Verschneiden)
        projekt.Verschneiden();
    auto* mitte = dynamic_cast<TDach*>(projekt.Child(n / 2));
    double schritt = 0.05;
    for (auto _ : state) {
        switch (zyklus) {
        case Zyklus::Verschneiden: projekt.Verschneiden(); break;
        case Zyklus::Refresh: projekt.Refresh(); break;
        case Zyklus::Aenderung:
            mitte->Verschieben(schritt, 0, 0);
            schritt = -schritt;
            projekt.VerschneidenNachAenderung(std::vector<TDach*>{mitte});
            break;
        }
    }
    int flaechen = 0;
    for (int i = 0; i < projekt.Count(); ++i)
        flaechen += projekt.Child(i)->Count();
    state.counters["areas"] = flaechen;
    AktuellesProjekt = alt;
}

void BM_VerschneidenReihe(benchmark::State& state)
{
    Lauf(state, Anordnung::Reihe);
}
void BM_VerschneidenRaster(benchmark::State& state)
{
    Lauf(state, Anordnung::Raster);
}
void BM_VerschneidenHausreihe(benchmark::State& state)
{
    Lauf(state, Anordnung::Hausreihe);
}
void BM_RefreshHausreihe(benchmark::State& state)
{
    Lauf(state, Anordnung::Hausreihe, Zyklus::Refresh);
}
void BM_RefreshWinkelreihe(benchmark::State& state)
{
    Lauf(state, Anordnung::Winkelreihe, Zyklus::Refresh);
}
void BM_AenderungHausreihe(benchmark::State& state)
{
    Lauf(state, Anordnung::Hausreihe, Zyklus::Aenderung);
}
void BM_AenderungReihe(benchmark::State& state)
{
    Lauf(state, Anordnung::Reihe, Zyklus::Aenderung);
}
BENCHMARK(BM_VerschneidenReihe)->ArgsProduct({{1, 10, 100}, {1, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerschneidenRaster)->ArgsProduct({{1, 10, 100}, {1, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerschneidenHausreihe)->ArgsProduct({{1, 10, 30, 100}, {1, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshHausreihe)->ArgsProduct({{10, 100}, {1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AenderungHausreihe)->ArgsProduct({{1, 10, 30, 100}, {1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AenderungReihe)->ArgsProduct({{10, 100}, {1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshWinkelreihe)->ArgsProduct({{10, 100}, {1}})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
