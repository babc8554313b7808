// The laying grid of a 12 x 8 m roof face with rows 0.30 m and columns
// 0.21 m apart and a 0.8 x 0.8 m chimney cut-out, built from nothing.
#include "cad/Flaeche.h"
#include "cad/Verlegeraster.h"
#include "foundation/Logfile.h"

#include <benchmark/benchmark.h>
#include <QDir>

namespace {

std::unique_ptr<TFlaeche> Dachflaeche(bool mitKamin)
{
    auto f = CreateFromArray<TFlaeche>(std::vector<RPunkt>{{0, 0, 0}, {0, 8, 0}, {12, 8, 0}, {12, 0, 0}}, ftDach,
                                       itNone, 0);
    // Entry i belongs to corner i and the edge that starts there: (0,0) to (0,8) is the left
    // verge, (0,8) to (12,8) the ridge. Reordering the corners means reordering this list.
    const TKantentyp typen[] = {ktOrtLinks, ktFirst, ktOrtRechts, ktTraufe};
    for (int i = 0; i < 4; ++i)
        f->Punkt(i)->Kantentyp = typen[i];
    // Values go over by position, so their order must match the indices of VerlegeParameter.
    const double p[VerlegeParameterAnzahl] = {0.04, 0.35, 1, 1, 0.1, 0.15, 0.3, 0.3, 0.21, 0.21, 0.35, 20};
    for (int i = 0; i < VerlegeParameterAnzahl; ++i)
        f->VerlegeParameter[i] = p[i];
    if (mitKamin)
        f->Fehlflaechen->Add(CreateFromArray<TFlaeche>(
                                 std::vector<RPunkt>{{5.05, 4.1, 0}, {5.05, 4.9, 0}, {5.85, 4.9, 0}, {5.85, 4.1, 0}},
                                 ftOeffnung, itKamin, 0)
                                 .release());
    return f;
}

void Raster(benchmark::State& state, bool mitKamin)
{
    SetLogFilePath(QDir::temp().filePath(QStringLiteral("bench_verlegeraster.log")));
    auto f = Dachflaeche(mitKamin);
    TVerlegeraster* g = f->GetVerlegeraster();
    // Counted once before the timing; a face without a grid reports 0.
    state.counters["Ziegel"] = g ? g->Liste(TVerlegeraster::Ziegel)->Count() : 0;
    state.counters["Schneidziegel"] = g ? g->Liste(TVerlegeraster::Schneidziegel)->Count() : 0;
    for (auto _ : state) {
        // Drops the grid so that the next call has to build it again; without this the loop would
        // time a mere lookup. The pointer g must not be used from here on.
        f->SetVerlegeraster(nullptr);
        benchmark::DoNotOptimize(f->GetVerlegeraster());
    }
}

void BM_Dach12x8(benchmark::State& s) { Raster(s, false); }
void BM_Dach12x8MitKamin(benchmark::State& s) { Raster(s, true); }

BENCHMARK(BM_Dach12x8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dach12x8MitKamin)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
