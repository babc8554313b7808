// The price request as CSV (PreisanfrageCsv) for 1,000 to 100,000 articles:
// article numbers, names (every seventh with a semicolon, every eleventh
// with a quote, so that fields are quoted), quantities with three decimals
// and price units. The reference, Python's csv module writing the same rows
// with the same number format, is bench/preisanfrage_csv_referenz.py.
#include "datapool/vubTitel.h"
#include "trade/PreisanfrageDateien.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void BM_PreisanfrageCsv(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<std::unique_ptr<TArtikelItem>> besitz;
    TArtikelListe artikel;
    for (int i = 1; i <= n; ++i) {
        auto a = std::make_unique<TArtikelItem>();
        a->Artikelnummer = QStringLiteral("TZ-%1").arg(40000 + i);
        a->Name = i % 7 == 0    ? QStringLiteral("Kehlblech Titanzink; Zuschnitt %1 mm").arg(250 + i % 300)
                  : i % 11 == 0 ? QStringLiteral("Firstziegel \"Biber\" Nr. %1").arg(i)
                                : QStringLiteral("Tondachziegel Größe %1, naturrot engobiert").arg(i % 40);
        a->Menge = i * 1.75 + (i % 3) * 0.0005;
        a->Mengeneinheit = i % 2 ? QStringLiteral("Stk") : QStringLiteral("m²");
        a->Preisbasis = i % 5 ? 1 : 100;
        artikel.push_back(a.get());
        besitz.push_back(std::move(a));
    }
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray csv = PreisanfrageCsv(artikel);
        bytes = csv.size();
        benchmark::DoNotOptimize(csv.constData());
    }
    state.counters["KiB"] = double(bytes) / 1024;
}
BENCHMARK(BM_PreisanfrageCsv)->ArgName("artikel")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
