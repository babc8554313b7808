// Rebuilding the edges and roof points of a project of hipped houses
// (10 x 8 m, equal hips, eaves types set in the corners) in a row 20 m
// apart: edge merging is quadratic within each edge type.
#include "building/Dach.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "project/Projekt.h"

#include <benchmark/benchmark.h>

namespace {

// A corner with the type of the edge that runs from it to the next corner of the list; the last
// corner's edge closes the ring.
struct Ecke {
    RPunkt p;
    TKantentyp typ;
};

void Flaeche(TDach& dach, std::initializer_list<Ecke> ecken)
{
    auto* f = new TFlaeche(0.0);
    f->Typ = ftDach;
    for (const Ecke& e : ecken) {
        auto* p = new TPunkt(e.p, false);
        p->SetAutoKantentyp(e.typ);
        f->Add(p);
    }
    // Needs the finished corner list, so it runs after the loop and before the face goes to the
    // roof.
    f->CalcLage(false);
    dach.Add(f);
}

// Hips of 4 m in plan from each side leave a 2 m ridge at height 3. The four faces list 14 edges:
// 4 eaves, 4 hips and 1 ridge, the last two kinds twice, since neighbouring faces run along them
// in opposite directions.
void Walmdach(TProjekt& projekt, double x)
{
    auto* dach = new TDach();
    projekt.Add(dach);
    auto v = [x](double px, double py, double pz) { return RPunkt{px + x, py, pz}; };
    const RPunkt r1 = v(4, 4, 3), r2 = v(6, 4, 3);
    Flaeche(*dach, {{v(0, 0, 0), ktTraufe}, {v(10, 0, 0), ktGrat}, {r2, ktFirst}, {r1, ktGrat}});
    Flaeche(*dach, {{v(10, 0, 0), ktTraufe}, {v(10, 8, 0), ktGrat}, {r2, ktGrat}});
    Flaeche(*dach, {{v(10, 8, 0), ktTraufe}, {v(0, 8, 0), ktGrat}, {r1, ktFirst}, {r2, ktGrat}});
    Flaeche(*dach, {{v(0, 8, 0), ktTraufe}, {v(0, 0, 0), ktGrat}, {r1, ktGrat}});
}

void BM_KantenUndDachpunkte(benchmark::State& state)
{
    const int haeuser = int(state.range(0));
    TProjekt projekt;
    // Declared after the project, so it ends first and the global does not outlast the local
    // object it points to.
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    for (int i = 0; i < haeuser; ++i)
        Walmdach(projekt, 20.0 * i);
    // The houses are built once; each pass rebuilds from the same faces.
    for (auto _ : state) {
        projekt.BaueKantenUndDachpunkte();
        benchmark::DoNotOptimize(projekt.TypPunkte->Info(ptGratanfang)->Count());
    }
    // Counts points of the type ptGratanfang alone.
    state.counters["Dachpunkte"] = double(projekt.TypPunkte->Info(ptGratanfang)->Count());
}
BENCHMARK(BM_KantenUndDachpunkte)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// Times the edge collection without the roof points. 100 houses bring 400 eaves, 800 hip and 200
// ridge edges from their faces.
void BM_VereinigeKanten(benchmark::State& state)
{
    const int haeuser = int(state.range(0));
    TProjekt projekt;
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    for (int i = 0; i < haeuser; ++i)
        Walmdach(projekt, 20.0 * i);
    for (auto _ : state) {
        projekt.SammleTypKanten();
        benchmark::DoNotOptimize(projekt.TypKanten->Info(ktTraufe)->Count());
    }
}
BENCHMARK(BM_VereinigeKanten)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
