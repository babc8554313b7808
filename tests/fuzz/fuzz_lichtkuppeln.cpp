// The roof-light maker list: imported with a protocol, every series turned
// into sketch values and its openings computed by all three rules.
#include "FuzzSupport.h"

#include "flatroof/fdprotokollu.h"
#include "flatroof/lichtkuppelnu.h"

#include <cstdlib>

// Imports the input as a temporary CSV file and checks the counts in the import report against the
// series list. Each series then fills fresh sketch values, with its first size as the opening, and
// these feed the calculation for mounting kinds 0 to 2. A broken count or a computed opening
// without positive sides aborts the run. One protocol is shared by import and calculations and
// turned into text last.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QString path = fuzzsupport::TempFileWith("lichtkuppeln_flachdachfenster.csv", fuzzsupport::Bytes(data, size));
    TLKSerienListe serien;
    TLKImportbericht bericht;
    TFDProtokoll protokoll;
    LKImportiereHerstellerliste(serien, path, bericht, &protokoll);
    if (bericht.Uebernommen + bericht.Fehlerhaft != bericht.ZeilenGelesen || size_t(bericht.Uebernommen) != serien.size())
        std::abort();
    for (const TLKSerie& s : serien) {
        TLKSkizzenWerte w;
        LKSkizzenWerteVorgabe(w);
        LKSkizzenWerteAusSerie(s, w);
        // front() on an empty list is undefined, so a series without sizes gets a
        // value-initialised one.
        const TLKGroesse g = s.Groessen.empty() ? TLKGroesse{} : s.Groessen.front();
        w.Rund = g.Rund;
        w.ListenB = (g.Rund ? g.Durchmesser : g.Breite) / 100;
        w.ListenL = g.Laenge / 100;
        for (quint8 art = 0; art < 3; ++art) {
            w.Einbauart = art;
            double b = 0, l = 0;
            if (LKAussenmass(w, b, l))
                (void)(LKCmText(b) + LKCmText(l));
            // Rule 0 sets MitHerstellerangabe, rule 1 NachAussenmass, rule 2 neither.
            for (int regel = 0; regel < 3; ++regel) {
                TLKEinbauEingabe e;
                LKEinbauEingabeVorgabe(e);
                e.MitHerstellerangabe = regel == 0;
                e.NachAussenmass = regel == 1;
                e.ZuschlagFehlt = LKZuschlagFehlt(w);
                e.Massbezug = s.Massbezug;
                e.ListenB = w.ListenB;
                e.ListenL = w.Rund ? w.ListenB : w.ListenL;
                e.Einbauart = art;
                e.Zuschlag = w.Zuschlag[art].Wert;
                e.Flansch = s.FlanschB;
                e.Bohlenbreite = s.BohleCBreite;
                e.Bohlenhoehe = s.BohleCHoehe;
                // The heights are read only when flagged valid; otherwise -1 is passed.
                e.Wanddicke = s.KranzhoehenGueltig ? s.Kranzhoehen.front() : -1;
                TLKAussparungEinbau r;
                LKAussparungBerechnen(r, e, &protokoll);
                // Negating the comparison also catches NaN, which is never greater than 0.
                if (r.Berechnet && !(r.BreiteA > 0 && r.LaengeA > 0))
                    std::abort();
            }
        }
    }
    QString text;
    protokoll.AsText(text);
    return 0;
}
