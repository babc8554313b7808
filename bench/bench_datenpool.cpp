// Loading each sample pool of the build's data tree (with the shared files
// the loader merges in), beside a plain JSON parse of the sources of all it
// reads: the pool's own source, the shared "allgemein.json" and, beside a
// covering pool, "dachsystemteile.json".
#include "BenchUmgebung.h"

#include "datapool/vubLoader.h"
#include "foundation/Journal.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const Pools[] = {"allgemein", "Abriß", "Eindeckung/dachsystemteile", "Eindeckung/Tondachziegel",
                             "Eindeckung/Betondachstein", "Flachdach/Kunststoffbahn"};

std::string Lies(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    return f.readAll().toStdString();
}

// A message of the loader is a fault of the samples: shown, and the run ends.
struct Umgebung : BenchUmgebung {
    Umgebung()
    {
        MessageHandler still;
        still.showMessage = [](const QString& text) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            std::abort();
        };
        SetMessageHandler(still);
    }
};

void BM_LoadPl2(benchmark::State& state)
{
    static Umgebung umgebung;
    const QString datei =
        QStringLiteral(HUBRIN_SAMPLE_TREE "/") + QString::fromUtf8(Pools[state.range(0)]) + QStringLiteral(".pl2");
    for (auto _ : state)
        if (!LoadPl2(datei, QString(), {}, true))
            std::abort();
    FreeDatenpool();
    state.SetLabel(Pools[state.range(0)]);
}
BENCHMARK(BM_LoadPl2)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_JsonDerQuellen(benchmark::State& state)
{
    const QString quellen = QStringLiteral(HUBRIN_SAMPLE_SOURCES "/");
    std::vector<std::string> texte{Lies(quellen + QString::fromUtf8(Pools[state.range(0)]) + QStringLiteral(".json"))};
    const QString pool = QString::fromUtf8(Pools[state.range(0)]);
    if (state.range(0) != 0)
        texte.push_back(Lies(quellen + QStringLiteral("allgemein.json")));
    // The roof-system parts beside a pool in their folder are merged in as well.
    if (pool.startsWith(QStringLiteral("Eindeckung/")) && !pool.endsWith(QStringLiteral("dachsystemteile")))
        texte.push_back(Lies(quellen + QStringLiteral("Eindeckung/dachsystemteile.json")));
    for (auto _ : state)
        for (const std::string& t : texte)
            benchmark::DoNotOptimize(nlohmann::ordered_json::parse(t));
    state.SetLabel(Pools[state.range(0)]);
}
BENCHMARK(BM_JsonDerQuellen)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
