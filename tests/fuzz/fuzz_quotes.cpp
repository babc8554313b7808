// EDIFACT QUOTES offers: the interchange, its segments, and their prices
// taken into a request of three articles.
#include "AngebotFuzz.h"
#include "FuzzSupport.h"

#include "trade/HandelEdifactU.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QByteArray bytes = fuzzsupport::Bytes(data, size);
    (void)IsEdifactAnfang(bytes.left(64));
    fuzzsupport::InDreiArtikel([&](const TArtikelListe& liste, QStringList& log, TRueckmeldungJson& r) {
        const TEdiAngebot angebot = ParseQuotes(bytes);
        return std::pair{SetzeEdifactAngebot(liste, angebot, QStringLiteral("H"), log, r), int(angebot.Positionen.size())};
    });
    return 0;
}
