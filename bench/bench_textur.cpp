// The covering look of a hipped house drawn with tile pictures: on the
// screen at 1200 × 800 pixels, and on the page writer, which records an
// image of 4 × 4 pixel cells.
#include "BenchStandardhaus.h"
#include "BenchUmgebung.h"
#include "building/StandardDach.h"
#include "cad/cadtypes.h"
#include "foundation/Canvas.h"
#include "foundation/PageWrt.h"
#include "foundation/globals.h"
#include "modules/EindeckungTexturU.h"
#include "project/Projekt.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// Sets up a hipped house with a tile picture in a temporary data folder and times
// DrawCoveringTexture on two kinds of canvas. The scene changes globals, namely the data folder,
// the current project and the view settings, and each benchmark builds its own scene before the
// timed loop. The destructor restores the folder and clears the project pointer, but the view
// settings stay as they were set.
struct Szene {
    BenchUmgebung umgebung;
    TProjekt projekt;
    // Initialised before the constructor body runs, so it holds the folder from before the change.
    QString alteBasis = BaseFolder;
    const QRect rect{0, 0, 1200, 800};

    Szene()
    {
        // A tile picture of our own in a data tree of the benchmark's own.
        BaseFolder = umgebung.dir.path() + QLatin1Char('/');
        const QString kacheln = BaseFolder + QStringLiteral("Tegmora/Schichten/Dach/006_Eindeckung/Ziegel_Dachsteine/Grafiken/Kacheln");
        QDir().mkpath(kacheln);
        QImage kachel(90, 190, QImage::Format_ARGB32);
        kachel.fill(QColor(176, 78, 50));
        QPainter p(&kachel);
        p.fillRect(QRect(0, 170, 90, 20), Qt::transparent);
        p.end();
        kachel.save(kacheln + QStringLiteral("/Biber.png"));
        AktuellesProjekt = &projekt;
        // The model name matches the file name of the picture saved above, and the sizes are texts
        // with a decimal comma.
        projekt.GewaehlteVarianten.Add(QStringLiteral("Modellzuordnung"), {QStringLiteral("Biber")});
        projekt.GewaehlteVarianten.Add(QStringLiteral("Deckbreite max_"), {QStringLiteral("0,18")});
        projekt.GewaehlteVarianten.Add(QStringLiteral("Decklänge max_"), {QStringLiteral("0,15")});
        Haus<TWalmDach>(projekt, {10, 8, 0.5, 0.5, 0.5, 0.5, 3, 45, 45, 45, 45}, 0, 0);
        projekt.Refresh();
        SichtAlpha = -60;
        SichtBeta = 0;
        SichtGamma = 30;
        Zeichenmodus = 1;
        DachflaechenZeichnen = true;
        WaendeZeichnen = true;
        FitViewScale3D(rect, &projekt, 1.42);
        // One painting into a discarded image, so that this first pass is not part of the timing.
        QImage bild(rect.size(), QImage::Format_ARGB32);
        QPainterCanvas c(&bild);
        projekt.PaintView(rect, c, true, false, nullptr);
    }
    ~Szene()
    {
        // Runs while the project and the temporary folder still exist, since members are destroyed
        // after this body.
        EindeckungTexturFinalization();
        AktuellesProjekt = nullptr;
        BaseFolder = alteBasis;
    }
};

void BM_TexturBildschirm(benchmark::State& state)
{
    Szene s;
    QImage bild(s.rect.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Clearing the image is timed too.
        bild.fill(Qt::white);
        QPainterCanvas c(&bild);
        DrawCoveringTexture(s.rect, c);
    }
}

void BM_TexturSeitenschreiber(benchmark::State& state)
{
    Szene s;
    for (auto _ : state) {
        // A new writer per iteration starts with an empty page, so the recorded output does not
        // pile up from one iteration to the next.
        TPWCanvas papier(96);
        DrawCoveringTexture(s.rect, papier);
        benchmark::DoNotOptimize(papier.CurrentPage().size());
    }
}

BENCHMARK(BM_TexturBildschirm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TexturSeitenschreiber)->Unit(benchmark::kMillisecond);

} // namespace
