// The answers of the wish list, the rating and the project vote: parsed as
// the service calls parse them, then read into rows and texts.
#include "FuzzSupport.h"

#include "online/Beitraege.h"
#include "online/Bewertung.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    TJson antwort;
    if (!ParseServiceJson(fuzzsupport::Bytes(data, size), antwort))
        return 0;
    qint64 summe = 0;
    for (const TBeitrag& b : LeseBeitraege(antwort)) {
        summe += BeitragDetailText(b).size() + BeitragKommentarText(b).size() + BeitragAnhangZeilen(b).size();
        summe += GetStatusText(b.Status).size() + GetStatusErklaerung(b.Status).size();
    }
    for (const TVotingZeile& z : LeseVotingRunden(antwort)) {
        if (!z.BildUrl.isEmpty() && !z.BildUrl.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
            __builtin_trap();
        summe += z.Runde.size() + z.Titel.size();
    }
    const TBewertungsAntwort b = LeseBewertungsAntwort(antwort);
    if (!b.PortalUrl.isEmpty() && !b.PortalUrl.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        __builtin_trap();
    return summe < 0 ? 1 : 0;
}
