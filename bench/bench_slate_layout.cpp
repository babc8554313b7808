// The slate pass runs before the module's window opens and after every
// settings dialog: a gable roof of about 150 m² whose rafters are longer
// than 8 m, so that an Altdeutsch face takes two sortings and the sorting
// line is searched by bisection; then the same roof as Universal.
#include "BenchStandardhaus.h"
#include "BenchUmgebung.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "modules/SchieferInit.h"
#include "modules/Schiefertypes.h"
#include "modules/Vudureredi_Main.h"
#include "project/Projekt.h"

#include <benchmark/benchmark.h>

namespace {

struct Dach {
    BenchUmgebung umgebung;
    TProjekt projekt;
    double flaeche = 0;
    double sparren = 0;
    explicit Dach(quint8 art)
    {
        AktuellesProjekt = &projekt;
        Schieferart = art;
        // 8.8 m along the eaves, 2 x 8.5 m up the slopes at 40°.
        TDach* dach = ::Haus<TSattelDach>(projekt, {7.8, 12, 0.5, 0.5, 0.5, 0.5, 3, 3, 40, 40}, 0, 0);
        for (TFlaeche* f : FlaechenIn(*dach))
            if (f->Typ == ftDach) {
                flaeche += f->GetMenge(true);
                sparren = std::max(sparren, f->GetSparrenlaenge());
            }
    }
    ~Dach() { AktuellesProjekt = nullptr; }
};

void lauf(benchmark::State& state, quint8 art)
{
    Dach d(art);
    for (auto _ : state) {
        InitSchieferFlaechen();
        benchmark::ClobberMemory();
    }
    state.counters["m2"] = d.flaeche;
    state.counters["sparren_m"] = d.sparren;
    state.counters["wechsel"] = d.projekt.TypKanten->Info(ktSortierungswechsel)->Count();
    state.counters["gebinde"] = d.projekt.TypKanten->Info(ktGebindeSteigung)->Count();
}

void BM_SchieferAltdeutsch(benchmark::State& state)
{
    lauf(state, saAltdeutsch);
}
void BM_SchieferUniversal(benchmark::State& state)
{
    lauf(state, saUniversal);
}

} // namespace

BENCHMARK(BM_SchieferAltdeutsch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchieferUniversal)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
