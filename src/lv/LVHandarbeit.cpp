/*
 * Carries typed and added positions over a rebuild of the LV in two steps that belong around the
 * generation. HandarbeitEntnehmen moves them out of the generated groups into a TLVHandarbeit.
 * HandarbeitEinsetzen then copies each one's typed values into a matching new position, drops it,
 * or puts it back whole under its title name. What was typed is read from the bits in the
 * Zusatzwert of the position's hand row. Deleted pre-texts take a separate path: they are entries
 * in the project's Leistungsauswahl, written by VortextGeloescht and looked up by
 * IstGeloeschterVortext.
 */
#include "lv/LVHandarbeit.h"

#include "datapool/vubBetraege.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "lv/LVBearbeiten.h"
#include "project/Projekt.h"

#include <QDir>

#include <cmath>
#include <set>

namespace {

// A group counts as manual by being listed in AllgemeinePositionen, not by its name or type.
// Without that container no group is manual.
bool istManuell(const TProjekt& p, const TQivPersistent* gruppe)
{
    return p.AllgemeinePositionen && p.AllgemeinePositionen->IndexOf(gruppe) >= 0;
}

// A hand row whose Zusatzwert is 0 counts as no hand work. A position that passes this test has a
// row, which uebertragen relies on when it reads Handwerte() without asking again.
bool hatHandarbeit(const TVubPosition& p)
{
    const TVubProjektKalkulation* zeile = p.Handwerte();
    return zeile && zeile->Zusatzwert != 0;
}

// A position taken off a model object that the model no longer holds.
bool ohneObjekt(TVubPosition& p)
{
    return p.CADLink.Art != claKeine && !p.GetCADObjekt();
}

// Two links without a kind are equal and their values are not looked at. Otherwise each of the six
// values may differ by up to 1e-4, so 2.00005 matches 2.0 but 2.001 does not.
bool gleicheLinks(const TCADLink& a, const TCADLink& b)
{
    if (a.Art != b.Art)
        return false;
    for (int i = 0; a.Art != claKeine && i < 6; ++i)
        if (std::fabs(a.Werte[i] - b.Werte[i]) > 1e-4)
            return false;
    return true;
}

// Leaves the object out on purpose: this is the looser test that HandarbeitEinsetzen falls back on
// for positions that know no object.
bool gleicheLeistung(const TVubPosition& alt, const TVubPosition& neu)
{
    return alt.LeistungGUID == neu.LeistungGUID && alt.Variantenindex == neu.Variantenindex
           && alt.MengenTyp == neu.MengenTyp;
}

// The new position stands for the same Leistung at the same object.
bool gleicheHerkunft(const TVubPosition& alt, const TVubPosition& neu)
{
    // The object pointers decide only where the links have no kind and so say nothing about the
    // object. Two positions with neither link nor object therefore match as well.
    return gleicheLeistung(alt, neu) && gleicheLinks(alt.CADLink, neu.CADLink)
           && (alt.CADLink.Art != claKeine || alt.CADObjekt == neu.CADObjekt);
}

// The new position charges the same Leistung at the same object in another
// variant: the roofer chose that variant, so the typed one for the old
// variant goes rather than charging the object twice.
bool andereVariante(const TVubPosition& alt, const TVubPosition& neu)
{
    return alt.LeistungGUID == neu.LeistungGUID && alt.Variantenindex != neu.Variantenindex
           && alt.MengenTyp == neu.MengenTyp && gleicheLinks(alt.CADLink, neu.CADLink)
           && (alt.CADLink.Art != claKeine || alt.CADObjekt == neu.CADObjekt);
}

// A position that knows no object of its own any more: a reference, which
// a project opened again does not keep, or a link an older program dropped
// when it saved. Its work is what the new LV makes of its Leistung.
bool ohneBekanntesObjekt(const TVubPosition& p)
{
    return p.CADLink.Art == claKeine && !p.CADObjekt;
}

// A group that is no TVubTitel gives an empty name, and HandarbeitEinsetzen will then look for a
// title with an empty name.
QString titelName(const TQivPersistent* gruppe)
{
    const auto* titel = dynamic_cast<const TVubTitel*>(gruppe);
    return titel ? titel->Name : QString();
}

// The first title with exactly this name wins, upper and lower case being told apart.
TVubTitel* titelNamens(TProjekt& p, const QString& name)
{
    for (int i = 0; p.Positionsgruppen && i < p.Positionsgruppen->Count(); ++i)
        if (auto* t = dynamic_cast<TVubTitel*>(p.Positionsgruppen->Items(i)); t && t->Name == name)
            return t;
    return nullptr;
}

// Copies from the old position just the values its bits mark as typed, so an untyped quantity or
// text keeps what the new generation worked out. The old position must have a hand row.
void uebertragen(const TVubPosition& alt, TVubPosition& neu)
{
    const TVubProjektKalkulation* zeile = alt.Handwerte();
    const qint32 arten = zeile->Zusatzwert;
    if (arten & hwMenge)
        neu.SetMenge(alt.Menge);
    if (arten & hwText) {
        neu.SetName(alt.Name);
        neu.SetMengeneinheit(alt.Mengeneinheit);
        neu.SetLangtext(alt.Langtext);
    }
    // A hand row already on the new position goes first, so that the clone is the one row left.
    // The price is calculated last, when that row is in place.
    neu.FreeThat([](TQivPersistent* e) {
        auto* z = dynamic_cast<TVubProjektKalkulation*>(e);
        return z && IstHandwertzeile(*z);
    });
    neu.Add(zeile->Clone());
    neu.CalcVKPreis();
}

} // namespace

void HandarbeitEntnehmen(TProjekt& projekt, TLVHandarbeit& hand)
{
    for (int g = 0; projekt.Positionsgruppen && g < projekt.Positionsgruppen->Count(); ++g) {
        TQivPersistent* gruppe = projekt.Positionsgruppen->Items(g);
        if (!gruppe || istManuell(projekt, gruppe))
            continue;
        // Collected first and taken out afterwards, because Extract changes the indices the loop
        // above runs over.
        std::vector<TVubPosition*> handarbeit;
        for (int i = 0; i < gruppe->Count(); ++i)
            if (auto* p = dynamic_cast<TVubPosition*>(gruppe->Items(i)); p && hatHandarbeit(*p))
                handarbeit.push_back(p);
        for (TVubPosition* p : handarbeit) {
            // Extract gives the position up without freeing it; from the next line on the
            // unique_ptr owns it.
            gruppe->Extract(p);
            hand.Positionen.push_back({titelName(gruppe), std::unique_ptr<TVubPosition>(p)});
        }
    }
}

// For each position the order of the tests matters: first a counterpart, then the drop for a lost
// object, then the drop for another variant, and only then the return of the whole position. Added
// positions skip the first three and go back unchanged.
void HandarbeitEinsetzen(TProjekt& projekt, TLVHandarbeit& hand)
{
    // Keeps two typed positions of the same Leistung from landing on one new position; the second
    // takes the next free one in the title.
    std::set<const TVubPosition*> vergeben;
    for (TLVHandposition& h : hand.Positionen) {
        TVubPosition& alt = *h.Position;
        const bool hinzugefuegt = HatHandwert(alt, hwHinzugefuegt);
        TVubTitel* titel = titelNamens(projekt, h.Titel);
        if (!hinzugefuegt && titel) {
            // The typed one stands in for its twin, never beside it.
            TVubPosition* gegenstueck = nullptr;
            // The first pass asks for the same Leistung at the same object. The second accepts the
            // same Leistung alone and runs only for a position that knows no object, so a position
            // with a known object cannot pass its values to a different one.
            for (const bool genau : {true, false})
                for (int i = 0; i < titel->Count() && !gegenstueck && (genau || ohneBekanntesObjekt(alt)); ++i)
                    if (auto* neu = dynamic_cast<TVubPosition*>(titel->Items(i));
                        neu && !hatHandarbeit(*neu) && !vergeben.count(neu)
                        && (genau ? gleicheHerkunft(alt, *neu) : gleicheLeistung(alt, *neu)))
                        gegenstueck = neu;
            if (gegenstueck) {
                uebertragen(alt, *gegenstueck);
                vergeben.insert(gegenstueck);
                // The old position stays owned by its entry and is freed by the clear() at the
                // end.
                continue;
            }
        }
        if (!hinzugefuegt && ohneObjekt(alt))
            continue;
        if (!hinzugefuegt && titel && !ohneBekanntesObjekt(alt)) {
            bool ersetzt = false;
            // Positions with hand work are passed over, since earlier rounds of the outer loop may
            // already have put typed ones back into this title.
            for (int i = 0; i < titel->Count() && !ersetzt; ++i)
                if (auto* neu = dynamic_cast<TVubPosition*>(titel->Items(i)); neu && !hatHandarbeit(*neu))
                    ersetzt = andereVariante(alt, *neu);
            if (ersetzt)
                continue;
        }
        // The new LV has no title of this name, so one is made and also listed as manual, which
        // makes later rebuilds leave it alone. Further positions with the same title name find it
        // through titelNamens, so it is made once.
        if (!titel) {
            titel = new TVubTitel;
            titel->SetName(h.Titel);
            projekt.Positionsgruppen->Add(titel);
            if (!projekt.AllgemeinePositionen)
                projekt.AllgemeinePositionen = NewVubContainer();
            projekt.AllgemeinePositionen->Add(titel);
        }
        // From here the title owns the position, and the entry holds null until the clear().
        titel->Add(h.Position.release());
    }
    hand.Positionen.clear();
}

// Asks the same two questions, not added and object gone, that make HandarbeitEinsetzen drop a
// position without a counterpart. It has to run while the hand work is still in the LV, as
// HandarbeitEntnehmen takes these positions out.
QStringList HandarbeitOhneObjekt(TProjekt& projekt)
{
    QStringList namen;
    for (int g = 0; projekt.Positionsgruppen && g < projekt.Positionsgruppen->Count(); ++g) {
        TQivPersistent* gruppe = projekt.Positionsgruppen->Items(g);
        if (!gruppe || istManuell(projekt, gruppe))
            continue;
        for (int i = 0; i < gruppe->Count(); ++i)
            if (auto* p = dynamic_cast<TVubPosition*>(gruppe->Items(i));
                p && hatHandarbeit(*p) && !HatHandwert(*p, hwHinzugefuegt) && ohneObjekt(*p))
                namen << titelName(gruppe) + QStringLiteral(": ") + p->Name;
    }
    // Several positions with the same title and name are listed once.
    namen.removeDuplicates();
    return namen;
}

// There is one slot for the whole program, tied to the Seriennummer of the project that asked
// last. Asking for another project empties it, so hand work cannot end up in the wrong LV.
TLVHandarbeit& OffeneHandarbeit(const TProjekt& projekt)
{
    static quint64 fuer = 0;
    // Kept until the program ends, whatever is freed before it.
    static auto* offen = new TLVHandarbeit;
    if (fuer != projekt.Seriennummer) {
        offen->Positionen.clear();
        fuer = projekt.Seriennummer;
    }
    return *offen;
}

bool IstVortextStreichung(const TQivPersistent* auswahl)
{
    const auto* a = dynamic_cast<const TVubLeistungsAuswahl*>(auswahl);
    return a && a->MengenTyp.HauptTyp == htvortexte;
}

// Records nothing for a position that is no text, was added by hand or has no Leistung GUID, nor
// for one already recorded, so repeated deletions leave one entry.
void VortextGeloescht(TProjekt& projekt, const TVubPosition& position)
{
    if (!IstTextposition(position) || HatHandwert(position, hwHinzugefuegt) || position.LeistungGUID.isNull()
        || IstGeloeschterVortext(projekt, position.Datenpool, position.LeistungGUID))
        return;
    if (!projekt.Leistungsauswahl)
        projekt.Leistungsauswahl = NewVubContainer();
    auto* a = new TVubLeistungsAuswahl;
    a->Datei = position.Datenpool;
    a->MengenTyp = TMengenTyp{htvortexte, 0};
    // Stored as text and compared as text in IstGeloeschterVortext, so both must go on using the
    // same toString() form.
    a->Leistung = position.LeistungGUID.toString();
    projekt.Leistungsauswahl->Add(a);
}

// The pool path is compared after cleaning and without regard to case, so "Pools/./Dach.dat" and
// "pools/dach.dat" name the same file. The GUID has to match as well.
bool IstGeloeschterVortext(const TProjekt& projekt, const QString& datei, const TGUID& leistung)
{
    for (int i = 0; projekt.Leistungsauswahl && i < projekt.Leistungsauswahl->Count(); ++i)
        if (const auto* a = dynamic_cast<const TVubLeistungsAuswahl*>(projekt.Leistungsauswahl->Items(i));
            a && IstVortextStreichung(a) && a->Leistung == leistung.toString()
            && QDir::cleanPath(a->Datei).compare(QDir::cleanPath(datei), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
