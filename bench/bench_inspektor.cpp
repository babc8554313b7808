// The take-off tree of the main window on the offscreen platform: the
// rebuild for projects of 1, 10 and 100 hip-roof houses (10 x 8 m, side by
// side; faces, corners, edge and point lists, 15 detail rows per roof face)
// with the tree shown and painted, and the rebuild plus repaint of the
// drawing command for a house of 10 buildings.
#include "DachTestSupport.h"

#include "app/massenermittlung.h"
#include "cad/CoreUnits.h"
#include "cad/cadtypes.h"
#include "foundation/Logfile.h"
#include "foundation/SettingsStore.h"
#include "foundation/UnitStartup.h"
#include "foundation/ui/VirtualTrees.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QSplitter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Umgebung {
    Umgebung()
    {
        SetLogFilePath(dir.filePath(QStringLiteral("bench.log")));
        ReplaceCurrentUserSettings(std::make_unique<MemorySettingsStore>());
        StartUnits(FoundationUnits());
        StartUnits(CoreUnits());
        StartUnits(AppUnits());
    }
    QTemporaryDir dir;
};

std::unique_ptr<TMassen> Fenster(int haeuser)
{
    static Umgebung umgebung;
    delete AktuellesProjekt; // the window starts with a new empty project
    AktuellesProjekt = nullptr;
    auto form = std::make_unique<TMassen>();
    for (int i = 0; i < haeuser; ++i) {
        const double x = i * 12.0;
        auto dach = dachtest::DachAusGrundriss({{x, 0}, {x + 10, 0}, {x + 10, 8}, {x, 8}}, {{45, 3}}, 0.5, true);
        dach->IntersectFlaechen(true, false);
        // The take-off decomposition measures faces whose corners run this way.
        for (int j = 0; j < dach->Count(); ++j)
            if (auto* f = dynamic_cast<TFlaeche*>(dach->Child(j)))
                f->Umkehren();
        AktuellesProjekt->Add(dach.release());
    }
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
    auto form = Fenster(int(state.range(0)));
    for (auto _ : state) {
        form->SetupInspektor();
        form->Inspektor->viewport()->repaint();
    }
    state.counters["houses"] = double(state.range(0));
    state.counters["nodes"] = double(form->Inspektor->TotalCount());
}
BENCHMARK(BM_SetupInspektor)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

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

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
