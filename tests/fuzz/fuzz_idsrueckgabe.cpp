// Baskets a web shop returns by IDS-Connect: the document, its lines, and
// their prices taken into a request of three articles.
#include "AngebotFuzz.h"
#include "FuzzSupport.h"

#include "trade/IdsWarenkorb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    fuzzsupport::InDreiArtikel([&](const TArtikelListe& liste, QStringList& log, TRueckmeldungJson& r) {
        const TIdsRueckgabe rueckgabe = ReadIdsRueckgabe(fuzzsupport::Bytes(data, size));
        return std::pair{SetzeIdsRueckgabe(liste, rueckgabe, QStringLiteral("Shop"), log, r),
                         int(rueckgabe.Positionen.size())};
    });
    return 0;
}
