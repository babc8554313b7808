// The hidden-line picture of rows of box buildings (10 x 6 x 3 m, 15 m
// apart), and the template import of generated one-million-triangle STL
// files (a flat grid), ASCII and binary.
#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "project/Projekt.h"
#include "project/VorlageImportU.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

// Adds one building of four walls and a flat top at height 3, starting at x.
void Box(TProjekt& projekt, double x)
{
    auto* dach = new TDach();
    const RPunkt u[4] = {{x, 0, 0}, {x + 10, 0, 0}, {x + 10, 6, 0}, {x, 6, 0}};
    for (int i = 0; i < 4; ++i) {
        // The modulo closes the outline: wall 3 runs from u[3] back to u[0].
        const RPunkt a = u[i], b = u[(i + 1) % 4];
        std::vector<RPunkt> ecken{a, b, {b.X, b.Y, 3}, {a.X, a.Y, 3}};
        dach->Add(CreateFromArray<TFlaeche>(ecken, ftWand, itNone, 0).release());
    }
    std::vector<RPunkt> oben{{x, 0, 3}, {x + 10, 0, 3}, {x + 10, 6, 3}, {x, 6, 3}};
    dach->Add(CreateFromArray<TFlaeche>(oben, ftDach, itNone, 0).release());
    projekt.Add(dach);
}

void BM_CalcAnsicht(benchmark::State& state)
{
    TProjekt projekt;
    for (int i = 0; i < state.range(0); ++i)
        Box(projekt, i * 15.0);
    // The project's edges are gathered once before the timing, so the loop measures CalcAnsicht
    // alone.
    projekt.SammleTypKanten();
    SichtAlpha = 30;
    SichtBeta = 0;
    SichtGamma = 30;
    const QRect rect(0, 0, 1600, 1000);
    FitViewScale3D(rect, &projekt, 1.42);
    Augpunkt = {0, -10000, 5000};
    for (auto _ : state)
        projekt.CalcAnsicht(rect, nullptr);
    state.counters["Teile"] = double(projekt.SichtbareKanten->Count() + projekt.VerdeckteKanten->Count());
}
BENCHMARK(BM_CalcAnsicht)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

constexpr int RasterN = 708; // 2 x 708 x 708 = 1 002 528 triangles

// Hands over two triangles per grid cell as nine floats, x, y and z of three corners. Both share
// the diagonal from (x0, y0) to (x1, y1). The arrays live only during the call, so the action must
// copy what it keeps.
void Dreiecke(const std::function<void(const float (&)[9])>& action)
{
    for (int i = 0; i < RasterN; ++i)
        for (int j = 0; j < RasterN; ++j) {
            const float x0 = i * 0.05f, y0 = j * 0.05f, x1 = x0 + 0.05f, y1 = y0 + 0.05f;
            const float a[9] = {x0, y0, 0, x1, y0, 0, x1, y1, 0.01f};
            const float b[9] = {x0, y0, 0, x1, y1, 0.01f, x0, y1, 0};
            action(a);
            action(b);
        }
}

QString Datei(bool binaer)
{
    // Static, so the directory lasts until the program ends and a file written for one run is
    // found again by the next.
    static QTemporaryDir dir;
    const QString pfad = dir.filePath(binaer ? QStringLiteral("b.stl") : QStringLiteral("a.stl"));
    if (QFile::exists(pfad))
        return pfad;
    QByteArray b;
    if (binaer) {
        // Binary layout: 80 bytes of header, a little-endian count, then 50 bytes per triangle,
        // here 84 + 50 * 1,002,528 = 50,126,484 bytes.
        b = QByteArray(80, ' ');
        char n[4];
        qToLittleEndian(quint32(2 * RasterN * RasterN), n);
        b.append(n, 4);
        Dreiecke([&](const float (&v)[9]) {
            char satz[50] = {};
            for (int k = 0; k < 9; ++k) {
                quint32 bits;
                // Copying the bits lets the float be written in little-endian order on any host.
                std::memcpy(&bits, &v[k], 4);
                // The first 12 bytes, the normal, stay zero; the corners fill bytes 12 to 47 and
                // the last two bytes stay zero as well.
                qToLittleEndian(bits, satz + 12 + 4 * k);
            }
            b.append(satz, 50);
        });
    } else {
        b = "solid raster\n";
        Dreiecke([&](const float (&v)[9]) {
            b += "facet normal 0 0 1\n outer loop\n";
            for (int k = 0; k < 3; ++k)
                b += "  vertex " + QByteArray::number(v[3 * k]) + ' ' + QByteArray::number(v[3 * k + 1]) + ' '
                     + QByteArray::number(v[3 * k + 2]) + '\n';
            b += " endloop\nendfacet\n";
        });
        b += "endsolid\n";
    }
    // The file is closed when f goes out of scope, so its contents are written out before the
    // caller opens it.
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(b);
    return pfad;
}

void BM_ImportSTL(benchmark::State& state)
{
    // The file is made before the loop, so writing it is not timed.
    const QString datei = Datei(state.range(0) == 1);
    qint64 dreiecke = 0;
    for (auto _ : state) {
        TVorlageAnalyse a;
        AnalyseVorlage(a, datei);
        TVorlageOptionen o = VorlageStandardOptionen(a);
        o.MaxDreiecke = 0;
        auto v = ImportVorlage(datei, a, o);
        dreiecke += a.Dreiecksanzahl;
        benchmark::DoNotOptimize(v->Kanten.size());
    }
    // The rate divides the total of all passes by the elapsed time: two passes count 2 *
    // a.Dreiecksanzahl.
    state.counters["Dreiecke/s"] = benchmark::Counter(double(dreiecke), benchmark::Counter::kIsRate);
}
// 0 ASCII, 1 binary.
BENCHMARK(BM_ImportSTL)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
