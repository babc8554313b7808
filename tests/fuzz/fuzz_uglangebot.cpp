// UGL offers: the records, their prices taken into a request of three
// articles and the feedback entries.
#include "AngebotFuzz.h"
#include "FuzzSupport.h"

#include "trade/UglAustausch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    fuzzsupport::InDreiArtikel([&](const TArtikelListe& liste, QStringList& log, TRueckmeldungJson& r) {
        const int anzahl = SetzeUglAngebot(liste, fuzzsupport::Bytes(data, size), log, r);
        // Every line that offers an article number is recorded.
        if (anzahl > int(r.size()) + 3)
            __builtin_trap();
        // The header line is always reported.
        return std::pair{anzahl, int(r.size()) + 3};
    });
    return 0;
}
