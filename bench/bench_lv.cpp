// The LV generation of a project of ten houses over the shipped sample
// pools: five hipped and five gabled houses of 10 x 8 m, 30 m apart, with
// their gutter runs and ten hand-entered eaves and ridge edges, one layer
// of clay tiles; the choices the first run makes are remembered, so the
// measured runs show no dialog.
#include "BenchStandardhaus.h"
#include "building/StandardDach.h"
#include "datapool/vubAustausch.h"
#include "datapool/vubContainer.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLookups.h"
#include "datapool/vubPool.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubScriptHost.h"
#include "datapool/vubTitel.h"
#include "foundation/Journal.h"
#include "foundation/Logfile.h"
#include "foundation/SettingsStore.h"
#include "foundation/UnitStartup.h"
#include "foundation/globals.h"
#include "lv/LVErzeugung.h"
#include "lv/LVStatus.h"
#include "project/ManuelleObjekte.h"
#include "project/Projekt.h"
#include "startup/CoreUnits.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

int Positionen(const TProjekt& projekt)
{
    int n = 0;
    for (int i = 0; i < projekt.Positionsgruppen->Count(); ++i)
        n += projekt.Positionsgruppen->Items(i)->Count();
    return n;
}

void BM_CreateLVZehnHaeuser(benchmark::State& state)
{
    QTemporaryDir dir;
    SetLogFilePath(dir.filePath(QStringLiteral("bench.log")));
    ReplaceCurrentUserSettings(std::make_unique<MemorySettingsStore>());
    BaseFolder = QStringLiteral(HUBRIN_BASE "/");
    Datenpool.Basisverzeichnis = BaseFolder;
    MessageHandler stumm;
    // The runs have no outlets yet: go on.
    stumm.showMessage = [](const QString&) {};
    stumm.messageDlg = [](const QString&, TMsgDlgType, TMsgDlgButtons, int) { return mrYes; };
    SetMessageHandler(stumm);
    VariantDialogHook = [](TVubLeistung& l, TVariantChoices* choices, bool, TCADBase* objekt, bool) {
        if (!l.Script.isEmpty() && objekt)
            RunPreScript(l, objekt);
        TVariantChoices keine;
        return ApplyVariantChoice(l, choices ? *choices : keine);
    };

    TProjekt projekt;
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    for (int i = 0; i < 10; ++i) {
        const double x = 30.0 * (i % 5), y = 30.0 * (i / 5);
        if (i % 2 == 0)
            Haus<TWalmDach>(projekt, {10, 8, 0.5, 0.5, 0.5, 0.5, 3, 45, 45, 45, 45}, x, y);
        else
            Haus<TSattelDach>(projekt, {10, 8, 0.5, 0.5, 0.5, 0.5, 3, 3, 40, 40}, x, y);
    }
    projekt.Refresh();
    projekt.ErstelleEntwaesserungsplan();
    for (int i = 0; i < 10; ++i) {
        auto* k = new TManuelleKante;
        k->SetKantentyp(i % 2 ? ktFirst : ktTraufe);
        k->SetLaenge(4 + i);
        projekt.GetNummerierungsliste(1)->Add(k);
    }
    auto* schicht = new TVubSchicht;
    schicht->Name = QStringLiteral("Neueindeckung");
    schicht->SetSchichtDatei(BaseFolder + QStringLiteral("Tegmora/Schichten/Dach/Eindeckung/Tondachziegel.pl2"));
    projekt.NeueindeckungSchichten->Add(schicht);

    CreateLV(); // the choices are made once
    if (Positionen(projekt) == 0) {
        state.SkipWithError("no positions: the sample pools are missing");
        return;
    }
    for (auto _ : state)
        CreateLV();
    state.counters["positions"] = Positionen(projekt);
    state.counters["titles"] = projekt.Positionsgruppen->Count();
    VariantDialogHook = nullptr;
    ResetMessageHandler();
}

BENCHMARK(BM_CreateLVZehnHaeuser)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    StartUnits(FoundationUnits());
    StartUnits(CoreUnits());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
