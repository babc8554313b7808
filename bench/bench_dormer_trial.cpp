// The trial placement of the live dormer check: a gable dormer tried on the
// clicked front face of the first of ten hip-roof houses, 12 m apart.
#include "DachTestSupport.h"
#include "building/Gauben.h"
#include "project/GaubenProbe.h"
#include "project/Projekt.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GaubeProbeweise(benchmark::State& state)
{
    TProjekt projekt;
    const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    for (int i = 0; i < 10; ++i) {
        auto haus = dachtest::DachAusGrundriss(dachtest::Rechteck(10, 8), 45, 3, 0.5);
        haus->IntersectFlaechen(true, false);
        haus->Verschieben(12.0 * i, 0, 0);
        projekt.Add(haus.release());
    }
    // Takes the first roof face whose Gamma is 0; -1 stays when there is none and makes the click
    // invalid below.
    int vorn = -1;
    for (int k = 0; k < projekt.Child(0)->Count() && vorn < 0; ++k)
        if (auto* f = dynamic_cast<TFlaeche*>(projekt.Child(0)->Child(k));
            f && f->Typ == ftDach && IsSameWinkel(f->Gamma, 0))
            vorn = k;
    // The trial call receives just the dormer; the clicked house, face and point reach it through
    // this shared state.
    TGaubenLiveZustand& z = GaubenLive();
    z.KlickGueltig = vorn >= 0;
    z.KlickHaus = 0;
    z.KlickFlaeche = vorn;
    // At 45 degrees, 1.5 m in from the overhang's edge at y = -0.5, the roof has risen from 3 to
    // 4.5.
    z.KlickPunkt = {5, 1, 4.5};

    TSattelGaube gaube;
    std::vector<double> werte{1, 0.3, 0.3, 0.3, 45, 0.15, 0, 0, 0, 1.5, 0};
    // Holds pointers into werte, which must not grow or go away while refs is in use.
    TWerteArray refs;
    for (double& w : werte)
        refs.push_back(&w);
    TStandardDachKalkRec r;
    gaube.KalkDach(r, refs, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlatziereGaubeProbeweise(gaube));
    // Read before the reset below, and once after the loop, so it judges the last pass.
    if (z.ProbeFehlend < 0)
        state.SkipWithError("the trial placement failed");
    // The state outlives this function; clearing it keeps the click out of later runs.
    z = TGaubenLiveZustand{};
}
BENCHMARK(BM_GaubeProbeweise)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
