// The supplier feedback store: an answer of 20,000 lines merged into a store
// of 20,000 entries, half of them known already (read, merged, written).
#include "trade/HaendlerRueckmeldungen.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

namespace {

TRueckmeldungJson Eintraege(int von, int bis)
{
    TRueckmeldungJson e = TRueckmeldungJson::array();
    for (int i = von; i < bis; ++i)
        e.push_back({{"lieferant", "Grosshandel"}, {"artikelnummer", "A-" + std::to_string(i)},
                     {"bezeichnung", "Artikel " + std::to_string(i)}, {"preis", i * 0.5}});
    return e;
}

void BM_RueckmeldungenMischen(benchmark::State& state)
{
    QTemporaryDir ordner;
    qputenv("XDG_DATA_HOME", ordner.path().toUtf8());
    const int n = int(state.range(0));
    const TRueckmeldungJson alt = Eintraege(0, n);
    const TRueckmeldungJson neu = Eintraege(n / 2, n / 2 + n);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(HaendlerRueckmeldungenPath());
        SaveHaendlerRueckmeldungen(alt);
        state.ResumeTiming();
        SaveHaendlerRueckmeldungen(neu);
    }
}
BENCHMARK(BM_RueckmeldungenMischen)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
