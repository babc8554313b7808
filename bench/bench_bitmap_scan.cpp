// The plan scan over a picture of 2000 x 2000 pixels on white with 10 %
// foreground in strokes, as a scanned plan has them; one point object per
// foreground pixel.
#include "cad/cadtypes.h"
#include "tools/BitmapScan.h"

#include <benchmark/benchmark.h>

namespace {

QImage Plan()
{
    QImage bild(2000, 2000, QImage::Format_RGB32);
    bild.fill(Qt::white);
    // Every tenth row dark: 10 % of the pixels.
    for (int y = 0; y < bild.height(); y += 10)
        for (int x = 0; x < bild.width(); ++x)
            bild.setPixel(x, y, qRgb(30, 30, 30));
    return bild;
}

void BM_BitmapScan(benchmark::State& state)
{
    const QImage bild = ScanBild(Plan());
    for (auto _ : state) {
        TCADBase punkte;
        ScanSpalten(bild, qRgb(255, 255, 255), TScanToleranz{}, 0, bild.width(), bild.height(), punkte);
        benchmark::DoNotOptimize(punkte.Count());
        state.counters["Punkte"] = double(punkte.Count());
    }
}
BENCHMARK(BM_BitmapScan)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
