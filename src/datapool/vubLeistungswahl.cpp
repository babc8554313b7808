#include "datapool/vubLeistungswahl.h"

#include "datapool/vubContainer.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubTitel.h"
#include "datapool/vubVariants.h"
#include "foundation/Languages.h"
#include "lv/LVStatus.h"
#include "project/Projekt.h"

THauptleistungswahlHook HauptleistungswahlHook;
TLstTreeHook LstTreeHook;
TLeistungswahlHinweisHook LeistungswahlHinweisHook;

namespace {

int hinweisGezeigt = 0;

const char* const EntwaesserungsHinweis =
    "Für die Leistungen der Dachentwässerung gibt es eine eigene Leistungsauswahl\rin Form eines Strukturbaums.\r\r"
    "Markiere/kreuze in jeder Ebene die Leistung an, die als Position im LV\rausgeschrieben werden soll.\r"
    "Sind für eine Leistung noch nicht alle Varianten (Farben, Oberflächen, Abmessungen) bekannt,\r"
    "fragt das Programm sie für jede Leistung einer Ebene ab, nachdem Du auf WEITER\rgeklickt hast.\r\r"
    "!!! BITTE BEACHTEN !!!\rIn jeder Ebene kannst Du mehrere Leistungen auswählen. In der aktuellen Version\r"
    "liegt es allein bei Dir, Leistungen und Varianten sinnvoll miteinander zu kombinieren!";

// The container of the take-off type in the loaded pool; none without.
TVubBase* containerOf(const TMengenTyp& typ)
{
    TVubBase* haupt = ::Datenpool.Hauptcontainer.get();
    const int h = int(typ.HauptTyp);
    if (!haupt || h < 0 || h >= haupt->Count())
        return nullptr;
    TVubBase* container = haupt->Child(h);
    if (container && h != 0 && typ.UnterTyp < container->Count())
        container = container->Child(typ.UnterTyp);
    return container;
}

bool sameChoice(const TVubLeistungsAuswahl& a, const QString& datei, const TMengenTyp& typ)
{
    return a.Datei == datei && a.MengenTyp.HauptTyp == typ.HauptTyp && a.MengenTyp.UnterTyp == typ.UnterTyp;
}

// Removes the candidates that the project's chosen model rules out.
void modellFilter(QList<TVubLeistung*>& kandidaten)
{
    if (kandidaten.size() <= 1 || !AktuellesProjekt)
        return;
    TVubVariantList* modell = GetVariantlistByName(QStringLiteral("Modellzuordnung"));
    if (!modell)
        return;
    const TWerteTabelle& werte = AktuellesProjekt->GewaehlteVarianten;
    const int k = IndexOfLeistungKey(&werte, modell);
    if (k < 0 || werte.Eintraege[size_t(k)].Werte.isEmpty())
        return;
    const QString name = werte.Eintraege[size_t(k)].Werte.first();
    const TVubVariant* variant = nullptr;
    for (int i = 0; i < modell->Count() && !variant; ++i)
        if (auto* v = dynamic_cast<TVubVariant*>(modell->Child(i)); v && v->Name == name)
            variant = v;
    if (!variant)
        return;
    kandidaten.removeIf([&](TVubLeistung* l) {
        return l->VariantLists.contains(modell) && !l->IsVariantAllowed(variant);
    });
}

TVubLeistung* gemerkteLeistung(TVubBase* auswahlen, TVubBase& container, const QString& datei, const TMengenTyp& typ)
{
    if (!auswahlen)
        return nullptr;
    for (int i = 0; i < auswahlen->Count(); ++i) {
        auto* a = dynamic_cast<TVubLeistungsAuswahl*>(auswahlen->Child(i));
        if (!a || !sameChoice(*a, datei, typ))
            continue;
        for (int j = 0; j < container.Count(); ++j)
            if (auto* l = dynamic_cast<TVubLeistung*>(container.Child(j)); l && l->Name == a->Leistung)
                return l;
    }
    return nullptr;
}

TVubPosition* flatRoute(TVubBase& container, const QString& datei, const TMengenTyp& typ,
                        TVariantChoices* variantenwahl, TVubBase* auswahlen, const QString& leistungsname,
                        TCADBase* objekt, const QList<TVubBase*>* vorgabe, bool langtextoption)
{
    QList<TVubLeistung*> kandidaten;
    if (vorgabe) {
        for (TVubBase* b : *vorgabe)
            if (auto* l = dynamic_cast<TVubLeistung*>(b))
                kandidaten.append(l);
    } else {
        for (int i = 0; i < container.Count(); ++i)
            if (auto* l = dynamic_cast<TVubLeistung*>(container.Child(i)))
                kandidaten.append(l);
    }
    modellFilter(kandidaten);
    if (kandidaten.isEmpty())
        return nullptr;

    TVubLeistung* gewaehlt = nullptr;
    if (kandidaten.size() == 1) {
        gewaehlt = kandidaten.first();
    } else {
        if (!leistungsname.isEmpty()) {
            for (TVubLeistung* l : kandidaten)
                if (l->Name == leistungsname) {
                    gewaehlt = l;
                    break;
                }
        } else {
            gewaehlt = dynamic_cast<TVubLeistung*>(container.GetStandard());
        }
        if (!gewaehlt)
            gewaehlt = gemerkteLeistung(auswahlen, container, datei, typ);
        if (!gewaehlt) {
            gewaehlt = ChooseLeistung(kandidaten);
            if (!gewaehlt || LVAbbruchStatus != lvaLaeuft)
                return nullptr;
            if (auswahlen) {
                auto* a = new TVubLeistungsAuswahl;
                a->Datei = datei;
                a->MengenTyp = typ;
                a->Leistung = gewaehlt->Name;
                auswahlen->Add(a);
            }
        }
    }

    TVariantChoices eigene;
    TVariantChoices& wahl = variantenwahl ? *variantenwahl : eigene;
    ApplyVariantChoice(*gewaehlt, wahl);
    TVubPosition* position = gewaehlt->CreatePos(&wahl, objekt, nullptr, false, false, false, langtextoption);
    if (position)
        for (TVubLeistung* l : kandidaten)
            position->Alternativen.append(l->Name);
    return position;
}

TVubPosition* positionOf(TVubBase* eintrag, TVariantChoices* variantenwahl, TCADBase* objekt)
{
    if (auto* lv = dynamic_cast<TVubLeistungsVariant*>(eintrag))
        return lv->CreatePos(variantenwahl, objekt, nullptr);
    if (auto* l = dynamic_cast<TVubLeistung*>(eintrag))
        return l->CreatePos(variantenwahl, objekt, nullptr, false, false, false, false);
    return nullptr;
}

TVubPosition* treeRoute(TVubBase& container, const QString& datei, const TMengenTyp& typ,
                        TVariantChoices* variantenwahl, TVubBase* auswahlen, TCADBase* objekt)
{
    TVubBase* liste = nullptr;
    if (auswahlen)
        for (int i = 0; i < auswahlen->Count() && !liste; ++i)
            if (auto* a = dynamic_cast<TVubLeistungsAuswahl*>(auswahlen->Child(i));
                a && sameChoice(*a, datei, typ) && a->Count() > 0)
                liste = a->Child(0);

    std::unique_ptr<TVubBase> eigeneListe;
    if (!liste) {
        QString titel;
        if (objekt)
            objekt->GetTypName(titel);
        else
            titel = Translate(QStringLiteral("Dachort"));
        if (datei.toLower().contains(QLatin1String("valzink")) && hinweisGezeigt == 0) {
            ++hinweisGezeigt;
            if (LeistungswahlHinweisHook)
                LeistungswahlHinweisHook(QStringLiteral("VALZINK Leistungen wählen"),
                                         QString::fromUtf8(EntwaesserungsHinweis), 1100603);
        }
        QList<TVubBase*> kandidaten;
        for (int i = 0; i < container.Count(); ++i)
            if (TVubBase* b = container.Child(i))
                kandidaten.append(b);
        auto neu = std::make_unique<TVubBase>();
        const bool ok = LstTreeHook && LstTreeHook(titel, *neu, kandidaten, objekt);
        if (!ok) {
            if (LVAbbruchStatus == lvaIntern)
                LVAbbruchStatus = lvaLaeuft;
            return nullptr;
        }
        liste = neu.get();
        if (auswahlen) {
            auto* a = new TVubLeistungsAuswahl;
            a->Datei = datei;
            a->MengenTyp = typ;
            a->Add(neu.release());
            auswahlen->Add(a);
        } else {
            eigeneListe = std::move(neu);
        }
    }

    QList<TVubBase*> eintraege;
    for (int i = 0; i < liste->Count(); ++i)
        if (TVubBase* b = liste->Child(i))
            eintraege.append(b);
    if (eintraege.isEmpty())
        return nullptr;
    if (eintraege.size() == 1) {
        TVubPosition* p = positionOf(eintraege.first(), variantenwahl, objekt);
        if (p)
            p->SetMengenTyp(typ);
        return p;
    }
    auto summe = std::make_unique<TVubPosition>();
    summe->Init();
    summe->SetMengenTyp(typ);
    for (TVubBase* e : eintraege)
        if (TVubPosition* p = positionOf(e, variantenwahl, objekt)) {
            p->SetMengenTyp(typ);
            summe->GetUnterpositionen()->Add(p);
        }
    return summe.release();
}

bool hasTreeEntries(const TVubBase& container)
{
    for (int i = 0; i < container.Count(); ++i)
        if (dynamic_cast<TVubLeistungsVariant*>(container.Child(i)))
            return true;
    return false;
}

} // namespace

TVariantChoices ChoicesOf(const TWerteTabelle& tabelle)
{
    TVariantChoices keys;
    for (const auto& eintrag : tabelle.Eintraege)
        keys.append({eintrag.Schluessel, eintrag.Werte});
    return keys;
}

void StoreChoices(const TVariantChoices& choices, TWerteTabelle& tabelle)
{
    for (const TVariantChoice& key : choices) {
        const int i = tabelle.IndexOf(key.Key);
        if (i < 0)
            tabelle.Add(key.Key, key.Names);
        else
            tabelle.Eintraege[size_t(i)].Werte = key.Names;
    }
}

bool PasstZurBauart(const TVubLeistung& leistung)
{
    const bool neubau = leistung.GetLeistungFlag(TVubLeistungFlag::FuerNeubau);
    const bool bestand = leistung.GetLeistungFlag(TVubLeistungFlag::FuerBestand);
    if (neubau == bestand)
        return true;
    const bool istNeubau = AktuellesProjekt && AktuellesProjekt->IsNeubau;
    return neubau == istNeubau;
}

TVubLeistung* ChooseLeistung(const QList<TVubLeistung*>& leistungen)
{
    for (TVubLeistung* l : leistungen)
        if (l->GetFlag(0))
            return l;
    if (leistungen.isEmpty() || !HauptleistungswahlHook)
        return nullptr;
    return HauptleistungswahlHook(leistungen);
}

TVubPosition* CreatePosForMengenTypFromList(const QString& datei, const TMengenTyp& mengenTyp,
                                            TVariantChoices* variantenwahl, TVubBase* auswahlen,
                                            const QString& leistungsname, TCADBase* objekt,
                                            const QList<TVubBase*>* kandidaten, bool langtextoption)
{
    const bool geladen = ::Datenpool.Hauptcontainer
                         && ::Datenpool.GeladeneDatei.compare(datei, Qt::CaseInsensitive) == 0;
    if (!geladen && !LoadPl2(datei))
        return nullptr;
    TVubBase* container = containerOf(mengenTyp);
    if (!container)
        return nullptr;
    if (hasTreeEntries(*container))
        return treeRoute(*container, datei, mengenTyp, variantenwahl, auswahlen, objekt);
    return flatRoute(*container, datei, mengenTyp, variantenwahl, auswahlen, leistungsname, objekt, kandidaten,
                     langtextoption);
}

TVubPosition* CreatePosForMengenTyp(const QString& datei, const TMengenTyp& mengenTyp, TVariantChoices* variantenwahl,
                                    TVubBase* auswahlen, const QString& leistungsname, bool, const QStringList*,
                                    TCADBase* objekt, bool langtextoption)
{
    return CreatePosForMengenTypFromList(datei, mengenTyp, variantenwahl, auswahlen, leistungsname, objekt, nullptr,
                                         langtextoption);
}

bool EntwaesserungsHinweisGezeigt()
{
    return hinweisGezeigt > 0;
}

void ResetLeistungswahl()
{
    hinweisGezeigt = 0;
}
