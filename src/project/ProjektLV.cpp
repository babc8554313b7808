// The project's LV: titles with summary positions built from the position
// groups, the article list with saved prices, the covering layer, the hint
// and the reset of the modified marks.
#include "project/Projekt.h"

#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "datapool/vubKalkTypes.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubSchichtenAufbau.h"
#include "datapool/vubText.h"
#include "datapool/vubTitel.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"

#include <map>

namespace {

QString langtextOhneUmbrueche(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")).remove(QStringLiteral("\r\n"));
}

// Areas of equal pitch from a pool whose positions merge by pitch alone.
bool gleicheNeigung(TVubPosition& s, TVubPosition& p)
{
    if (!s.Datenpool.toUpper().contains(QStringLiteral("VUDUREREDI")))
        return false;
    auto* a = dynamic_cast<TFlaeche*>(s.GetCADObjekt());
    auto* b = dynamic_cast<TFlaeche*>(p.GetCADObjekt());
    return a && b && IsEqual(a->Alpha, b->Alpha);
}

bool gleichePositionen(TVubPosition& s, TVubPosition& p)
{
    bool gleich = s.Ausfuehrungen == p.Ausfuehrungen && s.Count() == p.Count();
    for (int i = 0; gleich && i < s.Count(); ++i) {
        const TVubProjektKalkulation* a = s.Zeile(i);
        const TVubProjektKalkulation* b = p.Zeile(i);
        gleich = (a ? a->Artikelnummer : QString()) == (b ? b->Artikelnummer : QString());
    }
    // The summary's Sammelobjekt stands for its areas; its first one decides.
    if (s.Datenpool.toUpper().contains(QStringLiteral("VUDUREREDI"))) {
        TVubPosition* erste = s.Einzelpositionen && !s.Einzelpositionen->isEmpty() ? s.Einzelpositionen->first() : nullptr;
        if (erste && gleicheNeigung(*erste, p))
            return true;
    }
    return gleich && PascalTrim(s.Name) == PascalTrim(p.Name) && PascalTrim(s.Mengeneinheit) == p.Mengeneinheit
           && PascalTrim(s.Kurztext) == PascalTrim(p.Kurztext)
           && langtextOhneUmbrueche(s.Langtext) == langtextOhneUmbrueche(p.Langtext);
}

TVubPosition* positionOf(const TQivPersistent* list, int index)
{
    return dynamic_cast<TVubPosition*>(list->Items(index));
}

QString gruppenName(const TQivPersistent* gruppe)
{
    const QString name = VubObjectName(gruppe);
    if (!name.isEmpty())
        return name;
    const auto* vub = dynamic_cast<const TVubBase*>(gruppe);
    return vub ? vub->GetText(0) : QString();
}

void zusammenfuehren(TVubPosition& s, TVubPosition& p)
{
    s.SetMenge(s.Menge + p.Menge);
    for (int i = 0; i < p.Count(); ++i) {
        TVubProjektKalkulation* teil = p.Zeile(i);
        if (!teil)
            continue;
        if (i < s.Count()) {
            if (TVubProjektKalkulation* summe = s.Zeile(i))
                summe->Menge += teil->Menge * p.Menge;
        } else {
            // A longer parts list (merged by pitch): the surplus parts join
            // the summary, weighted like the others.
            auto* neu = static_cast<TVubProjektKalkulation*>(teil->Clone());
            neu->Menge = teil->Menge * p.Menge;
            s.Add(neu);
        }
    }
    if (s.Sammelobjekt && p.CADObjekt)
        s.Sammelobjekt->Add(p.CADObjekt);
    s.GetEinzelpositionen().append(&p);
}

TVubPosition* neueSumme(TVubPosition& p)
{
    auto* s = static_cast<TVubPosition*>(p.Clone());
    for (int i = 0; i < s->Count(); ++i)
        if (TVubProjektKalkulation* teil = s->Zeile(i))
            teil->Menge *= p.Menge;
    s->SetWerkstattzeit(p.SumWerkstattzeit());
    s->SetBaustellenzeit(p.SumBaustellenzeit());
    TCADBase* sammel = s->NeuesSammelobjekt();
    s->Einzelpositionen = std::make_unique<QList<TVubPosition*>>();
    if (p.CADObjekt)
        sammel->Add(p.CADObjekt);
    s->GetEinzelpositionen().append(&p);
    s->DachortGUID = p.DachortGUID;
    return s;
}

} // namespace

void TProjekt::BuildLVTitel()
{
    if (!LVTitel)
        LVTitel = NewVubContainer();
    LVTitel->FreeChildren();
    if (!Positionsgruppen)
        return;
    for (int g = 0; g < Positionsgruppen->Count(); ++g) {
        const TQivPersistent* gruppe = Positionsgruppen->Items(g);
        if (!gruppe)
            continue;
        auto* titel = new TVubTitel;
        titel->SetName(gruppenName(gruppe));
        LVTitel->Add(titel);
        for (int i = 0; i < gruppe->Count(); ++i) {
            TVubPosition* p = positionOf(gruppe, i);
            if (!p)
                continue;
            TVubPosition* gefunden = nullptr;
            for (int k = 0; k < titel->Count() && !gefunden; ++k)
                if (TVubPosition* s = positionOf(titel, k); s && gleichePositionen(*s, *p))
                    gefunden = s;
            if (gefunden)
                zusammenfuehren(*gefunden, *p);
            else
                titel->Add(neueSumme(*p));
        }
    }
    for (int t = 0; t < LVTitel->Count(); ++t) {
        const TQivPersistent* titel = LVTitel->Items(t);
        for (int k = 0; titel && k < titel->Count(); ++k) {
            TVubPosition* s = positionOf(titel, k);
            // A summary of quantity 0 keeps its part quantities: dividing
            // would make them infinite or undefined.
            if (!s || s->Menge == 0)
                continue;
            for (int i = 0; i < s->Count(); ++i)
                if (TVubProjektKalkulation* teil = s->Zeile(i))
                    teil->Menge /= s->Menge;
        }
    }
}

std::unique_ptr<TVubContainer> TProjekt::GetArtikelliste() const
{
    auto liste = NewVubContainer();
    // Per article the sum and count of its lines' prices, for an article of no quantity.
    std::map<TArtikelItem*, std::pair<double, int>> ohneMenge;
    const QString minuten = Translate(QStringLiteral("min")).toLower();
    const QString mehrpreis = Translate(QStringLiteral("mehrpreisposition")).toLower();
    for (int g = 0; Positionsgruppen && g < Positionsgruppen->Count(); ++g) {
        const TQivPersistent* gruppe = Positionsgruppen->Items(g);
        for (int i = 0; gruppe && i < gruppe->Count(); ++i) {
            const TVubPosition* p = positionOf(gruppe, i);
            for (int j = 0; p && j < p->Count(); ++j) {
                TVubProjektKalkulation* t = p->Zeile(j);
                if (!t || t->Mengeneinheit.left(3).toLower() == minuten.left(3)
                    || t->Name.left(17).toLower() == mehrpreis.left(17))
                    continue;
                TArtikelItem* a = nullptr;
                for (int k = 0; k < liste->Count() && !a; ++k)
                    if (auto* item = dynamic_cast<TArtikelItem*>(liste->Items(k));
                        item && item->Preisbasis == t->Preisbasis && item->Artikelnummer == t->Artikelnummer
                        && item->Name == t->Name && item->Mengeneinheit == t->Mengeneinheit)
                        a = item;
                if (!a) {
                    a = new TArtikelItem(t->SourceID);
                    a->Zusatzwert = t->Zusatzwert;
                    a->Mengeneinheit = t->Mengeneinheit;
                    a->Name = t->Name;
                    a->URL = t->URL;
                    a->Artikelnummer = t->Artikelnummer;
                    a->Preisbasis = t->Preisbasis;
                    liste->Add(a);
                }
                a->Add(t);
                a->Menge += t->Menge * p->Menge * (1 + t->Verschnit / 100);
                a->Preis += t->Menge * t->Preis * p->Menge;
                a->Verschnit += t->Menge * t->Verschnit * p->Menge;
                a->Gewichtung += p->Menge * t->Menge;
                auto& ungewichtet = ohneMenge[a];
                ungewichtet.first += t->Preis;
                ++ungewichtet.second;
            }
        }
    }
    for (int k = 0; k < liste->Count(); ++k) {
        auto* a = dynamic_cast<TArtikelItem*>(liste->Items(k));
        if (!a)
            continue;
        if (a->Gewichtung > 0) {
            a->Preis /= a->Gewichtung;
            a->Verschnit /= a->Gewichtung;
        } else if (auto u = ohneMenge.find(a); u != ohneMenge.end() && u->second.second > 0) {
            // Nothing taken off yet: the lines' own price, not 0 ("auf Anfrage").
            a->Preis = u->second.first / u->second.second;
        }
        a->SummeMenge = a->Menge;
        a->SummePreis = a->Preis;
        a->SummeVerschnitt = a->Verschnit;
        if (const TVubArtikelSave* gespeichert =
                GespeichertePreise ? GespeichertePreise->Find(quint32(a->SourceID)) : nullptr) {
            a->Preis = gespeichert->Preis;
            if (a->Zusatzwert != 2)
                a->Zusatzwert = 1;
        }
    }
    return liste;
}

TVubSchicht* TProjekt::GetEindeckungsSchicht() const
{
    if (!NeueindeckungSchichten)
        return nullptr;
    // The layer that covers, wherever a parts layer stands in the build-up.
    for (int i = NeueindeckungSchichten->Count() - 1; i >= 0; --i)
        if (auto* schicht = dynamic_cast<TVubSchicht*>(NeueindeckungSchichten->Items(i));
            schicht && IsEindeckungsSchicht(schicht->GetSchichtDatei()))
            return schicht;
    return nullptr;
}

void TProjekt::GetHint(QString& text, int level, bool)
{
    if (level == -1 || level == 0)
        text = QStringLiteral("Projekt");
    else if (level == 1)
        text = Name;
}

void TProjekt::ResetModified()
{
    TCADBase::ResetModified();
    for (TCADBase* liste : {static_cast<TCADBase*>(TypKanten.get()), static_cast<TCADBase*>(TypPunkte.get()),
                            Hilfspunkte.get(), Hilfslinien.get(), Nummerierungslisten.get()})
        if (liste)
            liste->SetModified(false);
}
