// The answers of the academy on the API host: search hits with their rows,
// the bookmark list with its tree, move targets and drops, folder actions
// and the history's count.
#include "FuzzSupport.h"

#include "foundation/SysUtils.h"
#include "online/AkademieSuche.h"
#include "online/Merkliste.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QByteArray bytes = fuzzsupport::Bytes(data, size);
    qint64 summe = 0;
    try {
        const TTrefferListe treffer = LeseTreffer(bytes);
        int ausgeblendet = 0;
        for (const TTrefferZeile& z : TrefferZeilen(treffer, {true, false, true, false, true}, ausgeblendet))
            summe += z.titel.size() + z.index;
        summe += TrefferStatusText(int(treffer.size()), ausgeblendet, "a", "b").size();
    } catch (const Exception&) {
    }
    TMerkDaten daten;
    if (LeseMerkDaten(bytes, daten)) {
        const TMerkBaum baum = MerkBaum(daten);
        for (int i = 0; i < int(baum.size()) && i < 64; ++i) {
            if (baum[size_t(i)].eltern >= i)
                __builtin_trap(); // a parent always comes before its children
            summe += int(VerschiebeZiele(baum, i).size());
            for (int j = 0; j < int(baum.size()) && j < 64; ++j)
                if (DropErlaubt(baum, i, j)) {
                    QString aktion, meldung;
                    TJson anfrage;
                    summe += VerschiebeAnfrage(baum, daten, i, j, aktion, anfrage, meldung) ? 1 : 0;
                }
        }
    }
    QString meldung;
    qint32 id = 0;
    LeseMerkordnerAntwort(bytes, 200, meldung, id);
    LeseMerkordnerAntwort(bytes, 403, meldung, id);
    summe += meldung.size() + LeseUebernommen(bytes, 200);
    return summe == -7 ? 1 : 0;
}
