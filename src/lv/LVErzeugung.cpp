#include "lv/LVErzeugung.h"

#include "building/Dach.h"
#include "building/Raumliste.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/aufmasskonstanten.h"
#include "datapool/vubContainer.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubSchichtenAufbau.h"
#include "datapool/vubScriptHost.h"
#include "datapool/vubTitel.h"
#include "cad/cadtypes.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "lv/Artikelsummen.h"
#include "lv/KalkScript.h"
#include "lv/LVHandarbeit.h"
#include "lv/LVPositionen.h"
#include "lv/LVProzessor.h"
#include "lv/LVStatus.h"
#include "lv/Zeitensummen.h"
#include "project/ManuelleMassen.h"
#include "project/Projekt.h"
#include "roofparts/Dachsystem.h"
#include "roofparts/Rinnen.h"

#include <QDir>

#include <algorithm>
#include <memory>
#include <vector>

TLVErzeugungHooks LVErzeugungHooks;

namespace {

template <class F, class... A>
void rufe(const F& hook, A&&... args)
{
    if (hook)
        hook(std::forward<A>(args)...);
}

// A covering module may replace the current project, so it is read anew
// wherever it is used.
TProjekt& projekt()
{
    return *AktuellesProjekt;
}

TVubContainer& gruppen()
{
    TProjekt& p = projekt();
    if (!p.Positionsgruppen)
        p.Positionsgruppen = std::make_unique<TVubContainer>();
    return *p.Positionsgruppen;
}

bool istManuellerTitel(TQivPersistent* gruppe)
{
    const TProjekt& p = projekt();
    return p.AllgemeinePositionen && p.AllgemeinePositionen->IndexOf(gruppe) >= 0;
}

TVubTitel* titelNamens(const QString& name, bool ohneGross)
{
    TVubContainer& g = gruppen();
    for (int i = 0; i < g.Count(); ++i)
        if (auto* t = dynamic_cast<TVubTitel*>(g.Items(i))) {
            const bool gleich = ohneGross ? t->Name.toLower() == name.toLower() : t->Name == name;
            if (gleich)
                return t;
        }
    return nullptr;
}

TVubTitel* neuerTitel(const QString& name)
{
    auto* t = new TVubTitel;
    t->SetName(name);
    gruppen().Add(t);
    return t;
}


template <class T, class Action>
void fuerJedes(TQivPersistent* liste, const Action& action)
{
    if (!liste)
        return;
    for (int i = 0; i < liste->Count(); ++i)
        if (auto* o = dynamic_cast<T*>(liste->Items(i)))
            action(o);
}

// No Leistung came for the objects of the list (the walk skipped the rest
// after the first): the whole list's quantity is a gap of the offer.
void lueckeVermerken(const TMengenTyp& typ, TQivPersistent* liste)
{
    if (LVAbbruchStatus != lvaIntern || !LVLuecken)
        return;
    double menge = 0;
    fuerJedes<TCADBase>(liste, [&](TCADBase* o) {
        if (o->GetAufmassAusgabe())
            menge += o->GetMenge(true);
    });
    LVLuecken->Fehlt(typ, menge);
}

// The same for one hand-entered object.
void lueckeVermerken(const TMengenTyp& typ, TCADBase* objekt)
{
    if (LVAbbruchStatus == lvaIntern && LVLuecken)
        LVLuecken->Fehlt(typ, objekt->GetMenge(true));
}

// State 3 ends only the list being walked.
void listenendeZuruecksetzen()
{
    if (LVAbbruchStatus == lvaIntern)
        LVAbbruchStatus = lvaLaeuft;
}

quint8 reihenfolge(const QByteArray& tabelle, int i)
{
    return i < tabelle.size() ? quint8(tabelle.at(i)) : quint8(i);
}

// The walk over the take-off objects of one layer; false when it ended early.
class TSchichtWalk {
public:
    TSchichtWalk(TLVSchichtlauf& lauf, bool entwaesserung, bool rinnenButton, bool teile)
        : m_lauf(lauf), m_entwaesserung(entwaesserung), m_rinnenButton(rinnenButton), m_teile(teile)
    {
    }

    bool Laufen()
    {
        for (int i = 0; i < 41; ++i) {
            switch (reihenfolge(Datenpool.Haupttypen, i)) {
            case htDachflaechen:
                flaechen();
                break;
            case htDachkanten:
                if (!kanten())
                    return false;
                break;
            case htDachpunkte:
                if (!punkte())
                    return false;
                break;
            case htEntwaesserungsPunkte:
                rinnenpunkte();
                break;
            default:
                break;
            }
            listenendeZuruecksetzen();
            if (LVAbbruchStatus != lvaLaeuft)
                return false;
        }
        return true;
    }

private:
    void flaechen()
    {
        TProjekt& p = projekt();
        for (int i = 0; i < p.Count(); ++i) {
            TCADBase* kind = p.Child(i);
            if (!kind || LVAbbruchStatus != lvaLaeuft || !kind->GetAufmassAusgabe())
                continue;
            fuerJedes<TCADBase>(kind, [&](TCADBase* f) { m_lauf.AuswertenFlaeche(f); });
            if (LVAbbruchStatus != lvaLaeuft)
                continue;
            auto* dach = dynamic_cast<TDach*>(kind);
            if (!dach || !dach->Teillisten)
                continue;
            const int listen = dach->Teillisten->Count();
            if (listen > 1)
                for (int t : {0, 1})
                    fuerJedes<TCADBase>(dach->GetTeilliste(t), [&](TCADBase* f) { m_lauf.AuswertenFlaeche(f); });
            // Result list 2, the placed roof-system parts: priced in one layer only.
            if (listen > 2 && m_teile)
                fuerJedes<TDachsystem>(dach->GetTeilliste(tlDachsystemteile),
                                       [&](TDachsystem* t) { m_lauf.AuswertenDachsystemteil(t); });
        }
        fuerJedes<TCADBase>(p.GetNummerierungsliste(0), [&](TCADBase* f) { m_lauf.AuswertenManuelleFlaeche(f); });
    }

    bool kanten()
    {
        TProjekt& p = projekt();
        TCADBase* manuell = p.GetNummerierungsliste(1);
        bool manuelleRinne = false;
        fuerJedes<TKante>(manuell, [&](TKante* k) { manuelleRinne |= k->GetKantentyp() == ktDachrinne; });
        for (int j = 0; j < KantentypAnzahl; ++j) {
            const auto t = TKantentyp(reihenfolge(Datenpool.Kantentypen, j));
            m_lauf.Kantentyp = t;
            TKantenTypInfo* info = p.TypKanten && t < KantentypAnzahl ? p.TypKanten->Info(t) : nullptr;
            if (info && info->Count() > 0 && info->GetAufmassAusgabe()) {
                // Valleys come last in a drainage layer; eaves belong to the gutters there.
                const bool aus = m_entwaesserung && (t == ktKehle || (t == ktTraufe && m_rinnenButton));
                if (!aus) {
                    fuerJedes<TKante>(info, [&](TKante* k) { m_lauf.AuswertenKante(k); });
                    lueckeVermerken({htDachkanten, quint8(t)}, static_cast<TQivPersistent*>(info));
                }
            }
            listenendeZuruecksetzen();
            if (LVAbbruchStatus != lvaLaeuft)
                return false;
            const bool traufe = t == ktTraufe || t == ktSteigTraufeLinks || t == ktSteigTraufeRechts;
            if (traufe && m_entwaesserung && manuelleRinne)
                continue;
            for (int i = 0; manuell && i < manuell->Count(); ++i) {
                auto* k = dynamic_cast<TKante*>(manuell->Items(i));
                if (!k || k->GetKantentyp() != t)
                    continue;
                m_lauf.AuswertenKante(k);
                lueckeVermerken({htDachkanten, quint8(t)}, static_cast<TCADBase*>(k));
                listenendeZuruecksetzen();
                if (LVAbbruchStatus != lvaLaeuft)
                    return false;
            }
        }
        return true;
    }

    bool punkte()
    {
        TProjekt& p = projekt();
        TCADBase* manuell = p.GetNummerierungsliste(2);
        for (int j = 0; j < DachpunktTypAnzahl; ++j) {
            const auto t = TDachPunktTyp(reihenfolge(Datenpool.Punkttypen, j));
            m_lauf.Punkttyp = t;
            TDachpunktInfo* info = p.TypPunkte && t < DachpunktTypAnzahl ? p.TypPunkte->Info(t) : nullptr;
            if (info && info->Count() > 0 && info->GetAufmassAusgabe()) {
                fuerJedes<TCADBase>(info, [&](TCADBase* d) { m_lauf.AuswertenPunkt(d); });
                lueckeVermerken({htDachpunkte, quint8(t)}, static_cast<TQivPersistent*>(info));
                listenendeZuruecksetzen();
            }
            for (int i = 0; manuell && i < manuell->Count(); ++i) {
                auto* d = dynamic_cast<TDachpunkt*>(manuell->Items(i));
                if (!d || d->Dachpunkttyp != t)
                    continue;
                m_lauf.AuswertenPunkt(d);
                lueckeVermerken({htDachpunkte, quint8(t)}, static_cast<TCADBase*>(d));
                listenendeZuruecksetzen();
                if (LVAbbruchStatus != lvaLaeuft)
                    return false;
            }
        }
        return true;
    }

    void rinnenpunkte()
    {
        fuerJedes<TRinne>(projekt().Rinnen.get(), [&](TRinne* r) {
            fuerJedes<TRinnenPunkt>(r, [&](TRinnenPunkt* rp) { m_lauf.AuswertenRinnenpunkt(rp); });
            listenendeZuruecksetzen();
        });
    }

    TLVSchichtlauf& m_lauf;
    bool m_entwaesserung;
    bool m_rinnenButton;
    bool m_teile;
};

// The layer that prices the placed roof-system parts: the parts pool's own
// layer when the new covering has one, else the covering layer, whose pool
// brings the shared parts file along. Every other layer leaves them, so
// that no part is priced twice.
bool DachsystemteileInSchicht(const QString& datei)
{
    TProjekt& p = projekt();
    if (IsDachsystemteilSchicht(datei))
        return true;
    bool eigeneSchicht = false;
    for (int i = 0; p.NeueindeckungSchichten && i < p.NeueindeckungSchichten->Count(); ++i)
        if (auto* s = dynamic_cast<TVubSchicht*>(p.NeueindeckungSchichten->Items(i)))
            eigeneSchicht = eigeneSchicht || IsDachsystemteilSchicht(s->GetSchichtDatei());
    const TVubSchicht* eindeckung = eigeneSchicht ? nullptr : p.GetEindeckungsSchicht();
    return eindeckung
           && QDir::cleanPath(eindeckung->GetSchichtDatei()).compare(QDir::cleanPath(datei), Qt::CaseInsensitive) == 0;
}

void manuelleMassen(TLVSchichtlauf& lauf)
{
    TManuelleMassenList* liste = projekt().ManuelleMassen.get();
    if (!liste)
        return;
    fuerJedes<TManuelleMasse>(liste, [&](TManuelleMasse* gruppe) {
        fuerJedes<TManuelleMasse>(gruppe, [&](TManuelleMasse* item) {
            if (TVubPosition* p = PositionFuerMengenTyp(lauf.Datei, GetMengenTypFromGUID(item->DachortGUID), item,
                                                        QString()))
                lauf.Positionen.append(p);
        });
    });
}

// A calculation line or a long-text line makes an entry worth keeping.
bool hatInhalt(TQivPersistent* eintrag)
{
    auto* p = dynamic_cast<TVubPosition*>(eintrag);
    if (!p)
        return true;
    bool zeile = false;
    for (int i = 0; i < p->Count() && !zeile; ++i)
        zeile = dynamic_cast<TVubProjektKalkulation*>(p->Items(i)) != nullptr;
    return zeile || !p->Langtext.isEmpty();
}

} // namespace

void GespeichertesAnwenden(TVubPosition& position)
{
    GespeichertePreiseAnwenden(position);
    GespeicherteZeitenAnwenden(position);
    position.CalcVKPreis();
}

void VortexteAnlegen(TVubTitel& titel)
{
    if (!Datenpool.Hauptcontainer)
        return;
    TVubBase* vor = Datenpool.Hauptcontainer->Child(htvortexte);
    if (!vor)
        return;
    for (int i = 0; i < vor->Count(); ++i)
        if (auto* l = dynamic_cast<TVubLeistung*>(vor->Child(i));
            l && !(AktuellesProjekt && IstGeloeschterVortext(*AktuellesProjekt, Datenpool.GeladeneDatei, l->GUID)))
            if (TVubPosition* p = l->CreatePos(nullptr, nullptr, nullptr, false, false, false, false))
                titel.Add(p);
}

bool SchichtPositionenErstellen(TLVSchichtlauf& lauf, TSchichtLaufArt art)
{
    const bool lv = art == TSchichtLaufArt::LV;
    // A module's own run is no part of the offer's gaps.
    const ScopedChange<TLVLuecken*> luecken(LVLuecken, lv ? LVLuecken : nullptr);
    VortexteAnlegen(lauf.Titel);
    const bool entwaesserung = IstEntwaesserungsSchicht(lauf.Datei);
    // Only the main window has a gutter button.
    const bool rinnenButton = lv && LVErzeugungHooks.RinnenButtonGedrueckt && LVErzeugungHooks.RinnenButtonGedrueckt();
    if (!TSchichtWalk(lauf, entwaesserung, rinnenButton, DachsystemteileInSchicht(lauf.Datei)).Laufen())
        return false;
    if (entwaesserung && projekt().TypKanten)
        if (TKantenTypInfo* kehlen = projekt().TypKanten->Info(ktKehle)) {
            lauf.Kantentyp = ktKehle;
            fuerJedes<TKante>(kehlen, [&](TKante* k) { lauf.AuswertenKante(k); });
            listenendeZuruecksetzen();
        }
    if (lv)
        manuelleMassen(lauf);
    lauf.SammelpositionenUmlegen();
    lauf.PositionenAbschliessen();
    const TKalkScriptHost host = lv ? TKalkScriptHost::LV : TKalkScriptHost::Metalldach;
    for (TVubPosition* p : std::as_const(lauf.Positionen)) {
        for (int i = 0; i < p->Count(); ++i)
            if (TVubProjektKalkulation* z = p->Zeile(i))
                RunKalkScript(*z, *p, host);
        // Priced on the parts its scripts left it: the parts list and the
        // price never disagree.
        GespeichertesAnwenden(*p);
    }
    // The title owns them now; what goes next is freed by the title.
    lauf.Positionen.clear();
    lauf.Titel.FreeThat([](TQivPersistent* e) { return !hatInhalt(e); });
    return true;
}

namespace {

void CreateLVFuerSchicht(TVubSchicht& schicht, int& zaehler, int anzahl)
{
    if (LVAbbruchStatus != lvaLaeuft)
        return;
    // Closing steps of the layer, also on an exception: the working lists go
    // with the run, the layer counts and the wait window moves on.
    struct Zaehlen {
        int& zaehler;
        int anzahl;
        ~Zaehlen()
        {
            if (LVLuecken)
                LVLuecken->SchichtEnde();
            ++zaehler;
            rufe(LVErzeugungHooks.WartenFortschritt, anzahl > 0 ? zaehler * 100 / anzahl : 100, zaehler);
        }
    } zaehlen{zaehler, anzahl};
    const QString datei = schicht.GetSchichtDatei();
    const QString name = SchichtAnzeigetext(schicht);
    FreeDatenpool();
    TVubTitel* titel = titelNamens(name, false);
    if (!titel)
        titel = neuerTitel(name);
    TLVSchichtlauf lauf(*titel, datei);
    if (ProzessorLVEintrag(datei)) {
        if (LVLuecken && LVAbbruchStatus == lvaLaeuft)
            LVLuecken->DachpunkteImModul();
        return;
    }
    if (Datenpool.GeladeneDatei.isEmpty() && !LoadPl2(datei))
        return;
    if (SchichtPositionenErstellen(lauf, TSchichtLaufArt::LV))
        FreeDatenpool();
}

void dummyZeilenEntfernen(TVubBase& position)
{
    position.FreeThat([](TQivPersistent* e) {
        auto* z = dynamic_cast<TVubProjektKalkulation*>(e);
        return z && z->Name.trimmed().toLower() == QLatin1String("dummy");
    });
    if (auto* p = dynamic_cast<TVubPosition*>(&position); p && p->HasUnterpositionen())
        fuerJedes<TVubBase>(p->GetUnterpositionen(), [](TVubBase* u) { dummyZeilenEntfernen(*u); });
}

QString dachfensterTitelname()
{
    return projekt().Fensterplaner == 1 ? Translate(QStringLiteral("ORVIA Dachwohnfenster"))
                                        : Translate(QStringLiteral("Lukra Wohndachfenster"));
}

void dachfenster()
{
    TProjekt& p = projekt();
    const auto raeume = [&](TCADBase* kind) {
        auto* dach = dynamic_cast<TDach*>(kind);
        TRaumliste* liste = dach ? dach->GetRaumliste() : nullptr;
        fuerJedes<TRaum>(liste, [&](TRaum* raum) {
            if (!raum->Daten)
                return;
            const auto titel = [&]() {
                const QString name = dachfensterTitelname();
                TVubTitel* t = titelNamens(name, true);
                return t ? t : neuerTitel(name);
            };
            fuerJedes<TVubPosition>(raum->Daten.get(), [&](TVubPosition* pos) { titel()->Add(pos->Clone()); });
            if (LVErzeugungHooks.Raumartikel)
                LVErzeugungHooks.Raumartikel(*raum->Daten, [&](TVubPosition* pos) { titel()->Add(pos); });
        });
    };
    for (int i = 0; i < p.Count(); ++i)
        raeume(p.Child(i));
    fuerJedes<TCADBase>(p.GetNummerierungsliste(3), raeume);
}

void titelVerschieben(const QString& name, int index)
{
    TVubTitel* t = titelNamens(name, true);
    if (!t)
        return;
    TVubContainer& g = gruppen();
    g.Extract(t);
    if (index < 0 || index > g.Count())
        g.Add(t);
    else
        g.Insert(index, t);
}

// A rebuild keeps the order the roofer left the titles in, and so their
// numbers in the offer: those of the last LV come first, in their old
// order; a title new to the LV (a layer added, the gutters) follows them in
// the order the generation gave the new ones.
void alteReihenfolge(const QStringList& vorher)
{
    TVubContainer& g = gruppen();
    std::vector<bool> vergeben(size_t(vorher.size()), false);
    std::vector<std::pair<qsizetype, TQivPersistent*>> alte;
    std::vector<TQivPersistent*> neue;
    for (TQivPersistent* e : g.ItemsView()) {
        const auto* t = dynamic_cast<const TVubTitel*>(e);
        qsizetype platz = -1;
        for (qsizetype k = 0; t && k < vorher.size() && platz < 0; ++k)
            if (!vergeben[size_t(k)] && vorher[k] == t->Name)
                platz = k;
        if (platz < 0) {
            neue.push_back(e);
            continue;
        }
        vergeben[size_t(platz)] = true;
        alte.emplace_back(platz, e);
    }
    std::sort(alte.begin(), alte.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    while (g.Count() > 0)
        g.Extract(g.Count() - 1);
    for (const auto& [platz, t] : alte)
        g.Add(t);
    for (TQivPersistent* t : neue)
        g.Add(t);
}

void standardtitel()
{
    titelVerschieben(QStringLiteral("Baustelleneinrichtung"), 0);
    titelVerschieben(QStringLiteral("Gerüst"), 1);
    // The title the roof windows were put into goes to the end.
    titelVerschieben(dachfensterTitelname(), -1);
    titelVerschieben(QStringLiteral("Lohnarbeiten"), -1);
}

} // namespace

bool IstEntwaesserungsSchicht(const QString& datei)
{
    const QString pfad = datei.toLower();
    return pfad.contains(QStringLiteral("entwässerung")) || pfad.contains(QLatin1String("entwaesserung"));
}

QString SchichtAnzeigetext(const TVubSchicht& schicht)
{
    return schicht.Bezeichnung.isEmpty() ? schicht.GetText(0) : schicht.Bezeichnung;
}

void ClearProjektVarianten()
{
    if (!AktuellesProjekt)
        return;
    projekt().GewaehlteVarianten.Clear();
    projekt().Schluesselwerte.Clear();
    // A deleted pre-text is no variant to choose again.
    if (TVubContainer* wahl = projekt().Leistungsauswahl.get())
        wahl->FreeThat([](TQivPersistent* e) { return !IstVortextStreichung(e); });
}

void CreateLV()
{
    if (!AktuellesProjekt || !projekt().CheckRinnenAblaeufe())
        return;
    ResetLVAbbruchStatus();
    const TIncludeMeldungen includeMeldungen;
    // A script's note about a face shows once after the run, naming every face.
    TScriptMeldungen scriptMeldungen;
    TLVLuecken luecken;
    const ScopedChange<TLVLuecken*> lueckenSammeln(LVLuecken, &luecken);
    // Closing steps, on every path once the groups went.
    struct Abschluss {
        ~Abschluss()
        {
            if (AktuellesProjekt) {
                if (TVubContainer* wahl = projekt().Leistungsauswahl.get())
                    wahl->FreeThat([](TQivPersistent* e) { return e && e->Count() > 0; });
                projekt().Refresh();
                // The new positions learn where their objects lie.
                projekt().PositionenVerknuepfen();
            }
            rufe(LVErzeugungHooks.AnsichtenleisteNeu);
            rufe(LVErzeugungHooks.WartenSchliessen);
        }
    } abschluss;
    // The trees let go before the groups they show are freed.
    rufe(LVErzeugungHooks.BaeumeLeeren);
    // What the roofer added or typed goes into the new LV; a stopped run
    // keeps it for the next one.
    TLVHandarbeit& hand = OffeneHandarbeit(projekt());
    projekt().PositionenVerknuepfen();
    HandarbeitEntnehmen(projekt(), hand);
    TVubContainer& g = gruppen();
    QStringList reihenfolge;
    fuerJedes<TVubTitel>(&g, [&](TVubTitel* t) { reihenfolge << t->Name; });
    g.FreeThat([](TQivPersistent* e) { return !istManuellerTitel(e); });
    g.DeleteThat([](TQivPersistent*) { return true; });

    std::vector<TVubSchicht*> schichten;
    for (TCADBase* aufbau : {projekt().AbrissSchichten.get(), projekt().NeueindeckungSchichten.get()})
        fuerJedes<TVubSchicht>(aufbau, [&](TVubSchicht* s) { schichten.push_back(s); });
    const int anzahl = int(schichten.size());
    rufe(LVErzeugungHooks.WartenOeffnen, Translate(QStringLiteral("LV wird erstellt ...")),
         Translate(QStringLiteral("Schicht ")), Format(TranslateFormat(QStringLiteral(" von %d fertig")), {anzahl}));

    for (int i = 0; i < projekt().Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(projekt().Child(i)))
            dach->GetSichtschalungsflaechen();
    // The laying values of the faces from their covering layers: an LV
    // depends on the project only, not on a pool loaded before.
    projekt().VerlegeParameterAusEindeckung();
    if (TVubSchicht* eindeckung = projekt().GetEindeckungsSchicht())
        if (Datenpool.GeladeneDatei != eindeckung->GetSchichtDatei())
            LoadPl2(eindeckung->GetSchichtDatei());
    for (int i = 0; i < projekt().Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(projekt().Child(i)))
            fuerJedes<TFlaeche>(dach, [](TFlaeche* f) { f->GetVerlegeraster(); });

    int zaehler = 0;
    if (TVubContainer* manuell = projekt().AllgemeinePositionen.get())
        for (int i = 0; i < manuell->Count(); ++i)
            gruppen().Add(manuell->Items(i));
    {
        // Clones: the project's own layers are not touched.
        std::vector<std::unique_ptr<TVubSchicht>> klone;
        for (TVubSchicht* s : schichten)
            klone.emplace_back(static_cast<TVubSchicht*>(s->Clone()));
        for (auto& s : klone)
            CreateLVFuerSchicht(*s, zaehler, anzahl);
    }
    if (LVAbbruchStatus != lvaLaeuft)
        return;
    dachfenster();
    HandarbeitEinsetzen(projekt(), hand);
    standardtitel();
    alteReihenfolge(reihenfolge);
    // An empty manual title stays in its own list.
    gruppen().DeleteThat([](TQivPersistent* e) { return e && e->Count() == 0 && istManuellerTitel(e); });
    gruppen().FreeThat([](TQivPersistent* e) { return e && e->Count() == 0; });
    fuerJedes<TVubTitel>(&gruppen(), [](TVubTitel* t) {
        fuerJedes<TVubBase>(t, [](TVubBase* p) { dummyZeilenEntfernen(*p); });
    });
    projekt().BuildLVTitel();
    // Said once: what the offer lacks because no layer has a Leistung for it.
    fuerJedes<TQivPersistent>(&gruppen(), [&](TQivPersistent* t) { luecken.GedecktDurch(*t); });
    if (const QStringList fehlt = luecken.Texte(); !fehlt.isEmpty())
        JournalShowMessage(Translate(QStringLiteral("Für diese Mengen gibt es keine Leistung: ")) +
                           fehlt.join(QStringLiteral(", ")));
    scriptMeldungen.Zeigen();
}
