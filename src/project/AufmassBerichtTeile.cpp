// The take-off report's roof-system parts: every part of every building
// sorted into one of 23 kind lists, printed as groups with one line and a
// count per kind.
#include "project/AufmassBericht.h"

#include "building/Dach.h"
#include "cad/aufmasskonstanten.h"
#include "foundation/Languages.h"
#include "foundation/PageWrt.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "project/Projekt.h"
#include "roofparts/Durchdringung.h"
#include "roofparts/Lichtkuppel.h"

#include <cstring>

namespace {

// The class or one of its ancestors has this name. Parts are recognised by
// name so that the sorting does not depend on which part units are linked.
bool istVonKlasse(const TCADBase& teil, const char* name)
{
    for (const TQivPersistentClass* k = &teil.ClassType(); k; k = k->Parent)
        if (std::strcmp(k->Name, name) == 0)
            return true;
    return false;
}

// The kind list of a part (0-based), -1 for a part that is skipped, -2 for
// a part the report does not know.
int kindliste(TCADBase& teil)
{
    if (istVonKlasse(teil, "TSteigTritt"))
        return 0;
    if (istVonKlasse(teil, "TLaufrost")) {
        const int art = teil.GetMengenTyp().UnterTyp;
        if (art >= 2 && art <= 4)
            return art - 1;
    }
    static const char* const einfache[] = {"TSchneestopStein", "TSchneefangNase", "TSchneefanggitter",
                                           "TSchneefangrundholz", "TLuefterZiegel", "TAntennendurchgangsZiegel",
                                           "TDekorZiegel", "TSolardurchgangsZiegel", "TLeiterhaken", "TGully",
                                           "TNotueberlauf"};
    for (int i = 0; i < int(std::size(einfache)); ++i)
        if (istVonKlasse(teil, einfache[i]))
            return 4 + i;
    if (istVonKlasse(teil, "TDunstrohr"))
        return 15;
    if (istVonKlasse(teil, "TLuefter"))
        return 16;
    if (auto* d = dynamic_cast<TDurchdringung*>(&teil))
        return d->Kind == dkDunstrohr ? 15 : d->Kind == dkLuefter ? 16 : 17;
    if (auto* l = dynamic_cast<TLichtkuppel*>(&teil))
        return l->Kind == 2 ? 18 : 19;
    if (dynamic_cast<TFlachdachLinie*>(&teil))
        return -1;
    return -2;
}

// Lists per group, in the order of the kind lists.
constexpr int Gruppengroessen[] = {4, 4, 4, 1, 2, 3, 2, 3};

} // namespace

void TAufmassBericht::OrdneDachsystemteilZu(TCADBase& teil)
{
    const int liste = kindliste(teil);
    if (liste == -2)
        throw Exception(Format(Translate(QStringLiteral("Dachsystemteile der Klasse %s werden im Aufmaß nicht berücksichtigt!")),
                               {teil.ClassName()}));
    if (liste >= 0)
        Dachsystemlisten[liste].push_back(&teil);
}

void TAufmassBericht::SammleDachsystemteile(TCADBase& gebaeude)
{
    auto* dach = dynamic_cast<TDach*>(&gebaeude);
    TCADBase* teile = dach ? dach->GetDachsystemteile() : nullptr;
    if (!teile)
        return;
    for (int i = 0; i < teile->Count(); ++i)
        if (TCADBase* teil = teile->Child(i))
            OrdneDachsystemteilZu(*teil);
}

void TAufmassBericht::DruckeDachsystemGruppe(int erste, int anzahl)
{
    bool ueberschrift = false;
    for (int i = erste; i < erste + anzahl; ++i) {
        const std::vector<TCADBase*>& liste = Dachsystemlisten[i];
        if (liste.empty())
            continue;
        const TMengenTyp typ = liste.front()->GetMengenTyp();
        if (typ.HauptTyp < htdsDachbegehung || typ.HauptTyp > htdsfdDachaufbauten)
            throw Exception(Translate(QStringLiteral("Dachsystemteil mit unbekanntem Haupt Typ ?!?")));
        if (!ueberschrift) {
            Schrift(14, fsBold);
            Text(SeitenLinks() + 5, UmlauteZeigen(MengenHauptTypNamen[typ.HauptTyp].Plural.toString()));
            AufmassNeueZeile();
            AufmassNeueZeile();
            Schrift(12, 0);
            ueberschrift = true;
        }
        Text(SeitenLinks() + 12, GetDachsystemteilName(typ.HauptTyp, typ.UnterTyp, true));
        TextRechts(SeitenRechts(), QString::number(liste.size()) + Translate(QStringLiteral(" Stück")));
        AufmassNeueZeile();
    }
    if (ueberschrift)
        AufmassNeueZeile();
}

void TAufmassBericht::DruckeDachsystemteile()
{
    struct Leeren {
        TAufmassBericht& b;
        ~Leeren()
        {
            for (auto& liste : b.Dachsystemlisten)
                liste.clear();
        }
    } leeren{*this};
    for (int i = 0; i < Projekt.Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(Projekt.Child(i)))
            SammleDachsystemteile(*dach);
    std::size_t gesamt = 0;
    for (const auto& liste : Dachsystemlisten)
        gesamt += liste.size();
    if (gesamt == 0)
        return;
    Abschnittsueberschrift(QStringLiteral("Dachsystemteile"));
    AufmassDruckArt = 0;
    int erste = 0;
    for (int groesse : Gruppengroessen) {
        DruckeDachsystemGruppe(erste, groesse);
        erste += groesse;
    }
}
