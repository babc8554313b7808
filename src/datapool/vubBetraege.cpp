/*
 * Adds up the LV amounts from the bottom: LVGesamtpreis rounds a line, LVTitelsumme adds the lines
 * in integer cents, and LVBetraege adds the titles and derives VAT and gross. Each stage takes the
 * rounded result of the one before.
 */
#include "datapool/vubBetraege.h"

#include "datapool/vubPosition.h"
#include "foundation/cadfunctions.h"

#include <cmath>

namespace {

// Sums in whole cents: no binary residue piles up over many lines.
qint64 cent(double betrag)
{
    // An infinite or undefined amount counts as 0, because llround has no usable result for it.
    return std::isfinite(betrag) ? qint64(std::llround(betrag * 100)) : 0;
}

} // namespace

bool IstTextposition(const TVubPosition& position)
{
    return position.Positionsart == 1;
}

double LVMenge(const TVubPosition& position)
{
    return RundeKaufmaennisch(position.Menge, kLVMengeDezimalen);
}

double LVEinheitspreis(const TVubPosition& position)
{
    return RundeKaufmaennisch(position.VKPreis, 2);
}

double LVGesamtpreis(const TVubPosition& position)
{
    // Rounding the factors first matters: 2.3456 at 10.004 becomes 2.346 * 10.00 = 23.46, while
    // the raw product would give 23.47.
    return RundeKaufmaennisch(LVMenge(position) * LVEinheitspreis(position), 2);
}

double LVMehrwertsteuer(double netto)
{
    return RundeKaufmaennisch(netto * kMehrwertsteuerProzent / 100, 2);
}

double LVTitelsumme(const TVubBase& titel)
{
    qint64 summe = 0;
    for (int i = 0; i < titel.Count(); ++i)
        if (const auto* p = dynamic_cast<const TVubPosition*>(titel.Items(i)); p && !IstTextposition(*p))
            summe += cent(LVGesamtpreis(*p));
    return double(summe) / 100;
}

TLVBetraege LVBetraege(const TVubBase* titelliste)
{
    TLVBetraege b;
    qint64 netto = 0;
    for (int t = 0; titelliste && t < titelliste->Count(); ++t)
        if (const auto* titel = dynamic_cast<const TVubBase*>(titelliste->Items(t))) {
            const double summe = LVTitelsumme(*titel);
            b.Titelsummen.push_back(summe);
            netto += cent(summe);
        }
    b.Netto = double(netto) / 100;
    b.MwSt = LVMehrwertsteuer(b.Netto);
    b.Brutto = double(netto + cent(b.MwSt)) / 100;
    return b;
}
