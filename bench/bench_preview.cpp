// The page previews: the live shed-dormer recalculation with its paint (what
// a typed change costs 250 ms later), and the hidden-line paint of the
// half-hipped roof page (what the release of a drag costs). Goal: under
// 100 ms each.
#include "cad/cadtypes.h"
#include "foundation/Canvas.h"
#include "foundation/PascalFormat.h"
#include "foundation/SettingsStore.h"
#include "foundation/UnitStartup.h"
#include "input/Dachrechner.h"
#include "input/EingabeFelder.h"
#include "input/Vorschau.h"
#include "startup/CoreUnits.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

struct Umgebung {
    Umgebung()
    {
        alt = ReplaceCurrentUserSettings(std::make_unique<MemorySettingsStore>());
        DefaultFormatSettings() = TFormatSettings::German();
    }
    ~Umgebung() { ReplaceCurrentUserSettings(std::move(alt)); }
    std::unique_ptr<SettingsStore> alt;
    UnitScope foundation{FoundationUnits()};
    UnitScope core{CoreUnits()};
};

void malen(TDach& objekt, bool verdeckt)
{
    QImage bild(700, 220, QImage::Format_RGB32);
    QPainter painter(&bild);
    QPainterCanvas canvas(painter);
    TVorschauWinkel w;
    w.Alpha = -50;
    w.Gamma = 30;
    VorschauMalen(objekt, w, bild.rect(), canvas, verdeckt);
}

void BM_SchleppgaubeLive(benchmark::State& state)
{
    Umgebung u;
    TSpeicherFelder felder;
    TDachrechner rechner(felder);
    for (auto _ : state) {
        const ScopedChange<bool> still(GaubeStillRechnen, true);
        rechner.berechsg(QStringLiteral("Timer"));
        malen(*rechner.VorschauObjekt(13), false);
    }
}
BENCHMARK(BM_SchleppgaubeLive)->Unit(benchmark::kMillisecond);

void BM_KrueppelwalmdachVerdeckt(benchmark::State& state)
{
    Umgebung u;
    TSpeicherFelder felder;
    TDachrechner rechner(felder);
    rechner.berechkwalm(QString());
    TDach* dach = rechner.VorschauObjekt(3);
    for (auto _ : state)
        malen(*dach, true);
}
BENCHMARK(BM_KrueppelwalmdachVerdeckt)->Unit(benchmark::kMillisecond);

} // namespace
