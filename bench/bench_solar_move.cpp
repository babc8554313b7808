// One move step of the module tool: 200 selected modules among 400 on a
// pitched 24 x 12 m face with four blocked areas and two cut-outs; the step
// tests the layout before and after and moves the face's own modules too.
// Goal: under 16 ms, one step per mouse move.
#include "BenchUmgebung.h"

#include "building/Solarbelegung.h"
#include "building/Solarmodule.h"
#include "cad/DetailFaceFrame.h"
#include "cad/Flaeche.h"

#include <benchmark/benchmark.h>

namespace {

TFlaeche* Rechteck(TFlaeche* f, double x, double y, double b, double h)
{
    for (const RPunkt& p : {RPunkt{x, y, 0}, RPunkt{x, y + h, 0}, RPunkt{x + b, y + h, 0}, RPunkt{x + b, y, 0}})
        f->Add(new TPunkt(p, false));
    return f;
}

void BM_SolarVerschieben(benchmark::State& state)
{
    BenchUmgebung umgebung;
    // The face pitched 30 degrees up its 12 m, eaves along X.
    auto flaeche = std::make_unique<TFlaeche>(0.0);
    const double c = std::cos(DegToRad(30.0)), s = std::sin(DegToRad(30.0));
    for (const RPunkt& p : {RPunkt{0, 0, 0}, RPunkt{0, 12 * c, 12 * s}, RPunkt{24, 12 * c, 12 * s}, RPunkt{24, 0, 0}})
        flaeche->Add(new TPunkt(p, false));
    flaeche->CalcLage(true);
    const DetailFaceFrame rahmen(*flaeche);
    // 40 columns x 10 rows of 0,5 x 1,0 m modules with gaps, in the model.
    std::vector<int> auswahl;
    for (int reihe = 0; reihe < 10; ++reihe)
        for (int spalte = 0; spalte < 40; ++spalte) {
            std::unique_ptr<TFlaeche> flach(Rechteck(new TSolarModul(0.0), 0.5 + spalte * 0.58, 0.3 + reihe * 1.09, 0.5, 1));
            auto* m = new TSolarModul(0.0);
            for (int i = 0; i < flach->Count(); ++i)
                m->Add(new TPunkt(rahmen.ZuModell(flach->Punkt(i)->GetPosition()), false));
            if (spalte < 20)
                auswahl.push_back(flaeche->Solarmodule->Count());
            flaeche->Solarmodule->Add(m);
        }
    for (int i = 0; i < 4; ++i)
        flaeche->Sperrflaechen->Add(Rechteck(new TSperrflaeche(0.0), i * 6 + 0.5, 11.2, 0.5, 0.3));
    for (int i = 0; i < 2; ++i)
        flaeche->Fehlflaechen->Add(Rechteck(new TFlaeche(0.0), i * 6 + 3.5, 11.2, 0.5, 0.3));
    std::unique_ptr<TFlaeche> kopie(static_cast<TFlaeche*>(flaeche->Clone()));
    RPunkt versatz;
    kopie->FlachlegenKopie(versatz);
    // A valid layout: each step tests it before and after.
    if (!IstVerschiebungGueltig(*kopie, auswahl, 0.3)) {
        state.SkipWithError("the layout is not valid");
        return;
    }
    double richtung = 0.001;
    for (auto _ : state) {
        // Back and forth, so that every step is a valid one.
        const bool ok = VerschiebeModulauswahl(*flaeche, *kopie, rahmen, auswahl, {richtung, 0, 0}, 0.3);
        richtung = -richtung;
        benchmark::DoNotOptimize(ok);
    }
}

} // namespace

BENCHMARK(BM_SolarVerschieben)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
