// The take-off tree of the main window on the offscreen platform: the
// rebuild for projects of 1, 10 and 100 hip-roof houses (10 x 8 m, side by
// side, built directly or inserted through the insert command; faces,
// corners, edge and point lists, 15 detail rows per roof face)
// with the tree shown and painted, and the rebuild plus repaint of the
// drawing command for a house of 10 buildings.
#include "BenchHausreihe.h"

#include "app/massenermittlung.h"
#include "cad/cadtypes.h"
#include "foundation/ui/VirtualTrees.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QSplitter>
#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<TMassen> Fenster(int haeuser, bool eingefuegt = false)
{
    auto form = HausreiheFenster(haeuser, eingefuegt);
    form->resize(2000, 1100);
    form->show();
    form->Splitter1->setSizes({400, 1600});
    QApplication::processEvents();
    form->NeuZeichnenClick();
    QApplication::processEvents();
    return form;
}

void BM_SetupInspektor(benchmark::State& state)
{
    auto form = Fenster(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        form->SetupInspektor();
        form->Inspektor->viewport()->repaint();
    }
    state.counters["houses"] = double(state.range(0));
    state.counters["nodes"] = double(form->Inspektor->TotalCount());
}
// Second argument 1: the houses inserted through the insert command.
BENCHMARK(BM_SetupInspektor)->ArgsProduct({{1, 10, 100}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_NeuZeichnen(benchmark::State& state)
{
    auto form = Fenster(10);
    for (auto _ : state) {
        form->NeuZeichnenClick();
        form->Image1Paint();
        form->Inspektor->viewport()->repaint();
    }
}
BENCHMARK(BM_NeuZeichnen)->Unit(benchmark::kMillisecond);

} // namespace
