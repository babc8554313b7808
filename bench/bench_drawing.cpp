// The drawing area of the main window at 1200 x 800 on the offscreen
// platform: a full repaint (hidden-line view cached, and computed anew) of
// projects of 1, 10 and 100 hip-roof houses (10 x 8 m, side by side; built
// directly or inserted through the insert command), the repaint after an
// edit to one house, a repaint with only an overlay changed, and the hover
// hit test.
#include "BenchHausreihe.h"

#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"
#include "cad/cadtypes.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QTabWidget>
#include <cstdlib>
#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<TMassen> Fenster(int haeuser, bool eingefuegt = false)
{
    auto form = HausreiheZeichnung(haeuser, eingefuegt);
    // Edges in their colours, walls and roof faces drawn.
    KantenFarbig = WaendeZeichnen = DachflaechenZeichnen = true;
    form->NeuZeichnenClick();
    form->Image1Paint();
    return form;
}

void BM_VolleNeuzeichnung(benchmark::State& state)
{
    auto form = Fenster(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        form->Image1Paint();
    state.counters["houses"] = double(state.range(0));
}
// Second argument 1: the houses inserted through the insert command.
BENCHMARK(BM_VolleNeuzeichnung)->ArgsProduct({{1, 10, 100}, {0, 1}})->Unit(benchmark::kMillisecond);

// The same with the hidden-line view computed anew each time (a changed view).
void BM_NeuzeichnungMitAnsicht(benchmark::State& state)
{
    auto form = Fenster(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        AktuellesProjekt->CacheAlpha = -999;
        form->Image1Paint();
    }
    state.counters["houses"] = double(state.range(0));
}
BENCHMARK(BM_NeuzeichnungMitAnsicht)->ArgsProduct({{1, 10, 100}, {0, 1}})->Unit(benchmark::kMillisecond);

// The redraw after an edit to one house: the middle house moved 5 cm along
// and, next time, back, then intersected as the move tool does it (which
// discards the view); only the redraw with its view computed anew is timed.
void BM_NeuzeichnungNachAenderung(benchmark::State& state)
{
    const int n = int(state.range(0));
    auto form = Fenster(n, state.range(1) != 0);
    TCADBase* haus = AktuellesProjekt->Child(n / 2);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        haus->Verschieben(i++ % 2 == 0 ? 0.05 : -0.05, 0, 0);
        AktuellesProjekt->Verschneiden();
        if (AktuellesProjekt->AnsichtGueltig(form->ZeichenRechteck()))
            std::abort(); // the view kept: a benchmark of nothing
        state.ResumeTiming();
        form->Image1Paint();
    }
    state.counters["houses"] = double(n);
}
BENCHMARK(BM_NeuzeichnungNachAenderung)->ArgsProduct({{10, 100}, {0, 1}})->Unit(benchmark::kMillisecond);

// Inserting the houses one by one through the insert command, from an empty
// project (window and units made beforehand, outside the timing).
void BM_HaeuserEinfuegen(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto form = HausreiheFenster(0);
        state.ResumeTiming();
        HaeuserEinfuegen(*form, n);
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.counters["houses"] = double(n);
}
BENCHMARK(BM_HaeuserEinfuegen)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_NurUeberlagerung(benchmark::State& state)
{
    auto form = Fenster(10);
    int i = 0;
    for (auto _ : state) {
        form->FGummiband = QRect(100 + i % 50, 100, 300, 200);
        form->Image1->repaint();
        ++i;
    }
}
BENCHMARK(BM_NurUeberlagerung)->Unit(benchmark::kMillisecond);

void BM_Trefferpruefung(benchmark::State& state)
{
    auto form = Fenster(int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        form->Image1MouseMove(0, 100 + (i * 37) % 1000, 100 + (i * 53) % 600);
        ++i;
    }
}
BENCHMARK(BM_Trefferpruefung)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
