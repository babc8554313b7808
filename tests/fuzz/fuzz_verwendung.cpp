// The usage history's outside bytes: the queue file, the cache file (and
// the server's remembered values, which share its entries) and the
// history rows. The first byte picks the reader.
#include "FuzzSupport.h"

#include "datapool/vubKalkTypes.h"
#include "trade/Verwendung.h"
#include "trade/VerwendungVerlauf.h"

#include "online/ServiceDienste.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    if (size == 0)
        return 0;
    const QByteArray bytes = fuzzsupport::Bytes(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0: {
        TVerwendungJson queue;
        if (ParseVerwendungQueue(bytes, queue) && !queue.is_array())
            __builtin_trap();
        break;
    }
    case 1: {
        GespeichertePreise = std::make_unique<TVubSaveArtikelList>();
        GespeicherteZeiten = std::make_unique<TVubSaveLstKalkList>();
        LeseVerwendungCacheText(bytes);
        // What was taken is written back: the lists stay sorted and whole.
        for (int i = 1; i < GespeichertePreise->Count(); ++i)
            if (GespeichertePreise->Items(i - 1)->Schluessel >= GespeichertePreise->Items(i)->Schluessel)
                __builtin_trap();
        Verwendung().Projekte = TVerwendungJson::object();
        break;
    }
    default: {
        TJson antwort;
        if (!ParseServiceJson(bytes, antwort) || !antwort.is_object() || !antwort.contains("eintraege"))
            break;
        const std::vector<TVerlaufZeile> zeilen = LeseVerlaufZeilen(antwort["eintraege"]);
        for (int spalte = 0; spalte < vsAnzahl; ++spalte) {
            const std::vector<int> liste = VerlaufListe(zeilen, {}, spalte, spalte % 2 == 1, QDateTime::currentDateTime());
            for (const int i : liste)
                (void)VerlaufSpaltenText(zeilen[size_t(i)], spalte);
        }
        (void)VerlaufProjektAuswahl(zeilen);
        break;
    }
    }
    return 0;
}
