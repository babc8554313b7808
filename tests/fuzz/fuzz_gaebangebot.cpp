// GAEB X94 offers: the document, its items, and their prices taken into a
// request of three articles.
#include "AngebotFuzz.h"
#include "FuzzSupport.h"

#include "trade/GaebAnfrage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    fuzzsupport::InDreiArtikel([&](const TArtikelListe& liste, QStringList& log, TRueckmeldungJson& r) {
        const TGaebAngebot angebot = ParseGaebX94(fuzzsupport::Bytes(data, size));
        return std::pair{SetzeGaebAngebot(liste, angebot, log, r), int(angebot.Positionen.size())};
    });
    return 0;
}
