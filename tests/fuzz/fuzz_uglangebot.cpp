// UGL offers: the records, their prices taken into a request of three
// articles and the feedback entries.
#include "AngebotFuzz.h"
#include "FuzzSupport.h"

#include "trade/UglAustausch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QByteArray bytes = fuzzsupport::Bytes(data, size);
    // At most one price per position record.
    const int positionen = int(bytes.count("POA"));
    fuzzsupport::InDreiArtikel([&](const TArtikelListe& liste, QStringList& log, TRueckmeldungJson& r) {
        const int anzahl = SetzeUglAngebot(liste, bytes, log, r);
        if (int(r.size()) > positionen)
            __builtin_trap();
        return std::pair{anzahl, positionen};
    });
    return 0;
}
