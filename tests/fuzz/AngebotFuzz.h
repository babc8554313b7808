#pragma once
// What the offer targets share: a request of three articles (two of one
// number, one priced per 100) that an offer is read into. A refused offer
// must leave every price alone, an accepted one must report, and its
// feedback entries must stay writable JSON.
#include "datapool/vubTitel.h"
#include "foundation/SysUtils.h"
#include "trade/Angebotshilfen.h"

#include <QStringList>

namespace fuzzsupport {

// `lesen(liste, log, rueckmeldungen)` parses and applies; it answers the
// number of prices set and the largest number it may be.
template <class Lesen>
void InDreiArtikel(Lesen lesen)
{
    TArtikelItem a, b, c;
    a.Artikelnummer = QStringLiteral("A-1");
    b.Artikelnummer = QStringLiteral("B-2");
    b.Preisbasis = 100;
    c.Artikelnummer = QStringLiteral("a-1");
    const TArtikelListe liste{&a, &b, &c};
    try {
        QStringList log;
        TRueckmeldungJson rueckmeldungen;
        const auto [anzahl, hoechstens] = lesen(liste, log, rueckmeldungen);
        if (anzahl < 0 || anzahl > hoechstens || log.isEmpty())
            __builtin_trap();
        (void)rueckmeldungen.dump(2);
    } catch (const Exception&) {
        if (a.Preis != 0 || b.Preis != 0 || c.Preis != 0)
            __builtin_trap();
    }
}

} // namespace fuzzsupport
