/*
 * Turns the roof's CAD objects into priced positions of a title. For one layer a TLVSchichtlauf
 * asks the data pool for a position by take-off type, gives it the object's quantity and files it
 * as an ordinary or a collective one. Collective positions are then spread over the ordinary ones,
 * and these go to the title; the spreading has to come first, because finishing computes the price
 * from the lines. The evaluators share LVAbbruchStatus, which can stop the walk, and TLVLuecken,
 * which notes roof parts without a position. A single position can also be made anew in place.
 */
#include "lv/LVPositionen.h"
#include "roofparts/Dachsystem.h"

#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/dachortaliase.h"
#include "cad/cadtypes.h"
#include "datapool/vubCreatePos.h"
#include "datapool/vubLeistungswahl.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/cadfunctions.h"
#include "lv/LVStatus.h"
#include "project/Projekt.h"
#include "roofparts/Rinnen.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Points to the list of the running TLVSchichtlauf, which restores the former value when it ends.
// LVLuecken may stay null; then gaps are not recorded.
QList<TVubPosition*>* ErstelltePositionen = nullptr;
TLVLuecken* LVLuecken = nullptr;

namespace {

// The roof's faces, edges and points; the walls' lines and points, the
// faces the take-off adds for sheathing, windows and the like, and what has
// no type yet belong to no roofing offer.
bool istDachteil(const TMengenTyp& typ)
{
    switch (typ.HauptTyp) {
    case htDachflaechen:
        return typ.UnterTyp == dftStandard || typ.UnterTyp == dftKlein || typ.UnterTyp == dftGaube;
    case htDachkanten:
        return typ.UnterTyp > ktUnbekannt && typ.UnterTyp != ktWandVerb && typ.UnterTyp != ktWand
               && typ.UnterTyp != ktWandabschlussoben;
    case htDachpunkte:
        return typ.UnterTyp != ptStart && typ.UnterTyp != ptWandpunkt;
    default:
        return false;
    }
}

// Windows, openings and other cut-outs: their area is cut out of a roof face
// and priced by their flashing edges, whatever take-off type their face
// carries.
bool istAusschnitt(const TCADBase& objekt)
{
    const auto* f = dynamic_cast<const TFlaeche*>(&objekt);
    return f && ((f->Typ != ftDach && f->Typ != ftFlachdach) || f->UnterTyp == itFehl || f->UnterTyp == itFenster);
}

} // namespace

// Missing quantities add up within the current layer until SchichtEnde takes them over. Types that
// are no roof part are dropped here.
void TLVLuecken::Fehlt(const TMengenTyp& typ, double menge)
{
    if (istDachteil(typ))
        m_schicht[schluessel(typ)] += menge;
}

void TLVLuecken::Gedeckt(const TMengenTyp& typ)
{
    m_gedeckt.insert(schluessel(typ));
}

void TLVLuecken::SchichtEnde()
{
    // Across layers the largest shortfall counts, not the sum: 40 m missing in one layer and 55 m
    // in another give 55 m, so the same edge is not reported twice over.
    for (const auto& [typ, menge] : m_schicht)
        m_gesamt[typ] = std::max(m_gesamt[typ], menge);
    m_schicht.clear();
}

void TLVLuecken::DachpunkteImModul()
{
    m_dachpunkteImModul = true;
}

// Descends into sub-positions as well, so a type that is covered only below another position is
// not reported as missing.
void TLVLuecken::GedecktDurch(TQivPersistent& titel)
{
    for (int i = 0; i < titel.Count(); ++i)
        if (auto* p = dynamic_cast<TVubPosition*>(titel.Items(i))) {
            Gedeckt(p->MengenTyp);
            if (p->HasUnterpositionen())
                GedecktDurch(*p->GetUnterpositionen());
        }
}

QStringList TLVLuecken::Texte() const
{
    QStringList texte;
    for (const auto& [typ, menge] : m_gesamt) {
        const int haupt = typ / 256;
        // Coverage is tested here and not when a gap is noted, so it does not matter whether a
        // type was covered before or after it was missed. The key holds the main type times 256
        // plus the subtype: 515 splits into 2 and 3.
        if (m_gedeckt.count(typ) || (haupt == htDachpunkte && m_dachpunkteImModul))
            continue;
        const int unter = typ % 256;
        if (haupt == htDachkanten)
            texte << GetKantentypAnzeigename(TKantentyp(unter)) + u' ' + Format(QStringLiteral("%.3f m"), {menge});
        else if (haupt == htDachpunkte)
            texte << GetDachpunktTypAnzeigename(TDachPunktTyp(unter)) + u' '
                         + Format(TranslateFormat(QStringLiteral("%d Stk")), {int(std::lround(menge))});
        else
            texte << GetDachflaechenTypAnzeigename(TDachFlaechenTyp(unter), false) + u' '
                         + Format(QStringLiteral("%.3f m²"), {menge});
    }
    return texte;
}

namespace {

// Equal within 1e-4.
bool istNull(double v)
{
    return std::fabs(v) < 1e-4;
}

QString neigungText(double neigung)
{
    return Format(QStringLiteral("%.1f"), {neigung});
}

QString zeitEinheit(bool werkstatt)
{
    return Translate(werkstatt ? QStringLiteral("min (W)") : QStringLiteral("min (B)"));
}

// Compares in lower case, because SammelpositionenUmlegen writes the site unit in lower case in
// one of its two modes.
bool istZeitEinheit(const QString& einheit)
{
    const QString e = einheit.toLower();
    return e == Translate(QStringLiteral("min (b)")).toLower() || e == Translate(QStringLiteral("min (w)")).toLower();
}

TVubProjektKalkulation* neueZeile(const QString& name, const QString& einheit, double menge)
{
    auto* z = new TVubProjektKalkulation;
    z->Name = name;
    z->Mengeneinheit = einheit;
    z->Menge = menge;
    return z;
}

// Sub-positions taken out of their position's list: each position has one
// owner, and the LV holds them as positions of their own.
QList<TVubPosition*> nimmUnterpositionen(TVubPosition& p)
{
    // The caller owns the returned positions and has to file or free them. Clearing Parent cuts
    // the link to the list they were taken from.
    QList<TVubPosition*> result;
    if (!p.HasUnterpositionen())
        return result;
    TVubBase* liste = p.GetUnterpositionen();
    while (liste->Count() > 0)
        if (auto* s = dynamic_cast<TVubPosition*>(liste->Extract(0))) {
            s->Parent = nullptr;
            result.append(s);
        }
    return result;
}

} // namespace

// The comparison is one-sided: p is the position's type and t the target. A target of dftAny
// accepts every roof face except dftFehl; otherwise the subtypes have to be equal.
bool GehoertZuUmlageziel(const TMengenTyp& p, const TMengenTyp& t)
{
    if (quint8(p.HauptTyp) != quint8(t.HauptTyp))
        return false;
    return p.UnterTyp == t.UnterTyp
           || (p.HauptTyp == htDachflaechen && t.UnterTyp == dftAny && p.UnterTyp != dftFehl);
}

// The data pool's position for the take-off type with the project's
// remembered answers and Leistung choices, which it extends.
TVubPosition* PositionFuerMengenTyp(const QString& datei, const TMengenTyp& typ, TCADBase* objekt, const QString& leistung,
                                    bool dialoge, const QStringList* werte)
{
    // Without a project the answers go into a local table and end with the call. With one they are
    // stored back even if no position resulted.
    TWerteTabelle ohneProjekt;
    TWerteTabelle& gewaehlt = AktuellesProjekt ? AktuellesProjekt->GewaehlteVarianten : ohneProjekt;
    TVariantChoices wahl = ChoicesOf(gewaehlt);
    TVubPosition* p = CreatePosForMengenTyp(datei, typ, &wahl,
                                            AktuellesProjekt ? AktuellesProjekt->Leistungsauswahl.get() : nullptr,
                                            leistung, dialoge, werte, objekt, false);
    StoreChoices(wahl, gewaehlt);
    return p;
}

void FelderFuellen(TVubPosition& p, TCADBase* objekt, bool mitNeigung)
{
    if (!objekt)
        return;
    QString typName;
    objekt->GetTypName(typName);
    const QString neigung = mitNeigung ? neigungText(objekt->GetNeigung()) : QString();
    // The text is changed in a copy and set once at the end. Without mitNeigung a NEIGUNG field
    // stays in the text as it is.
    QStringList text = p.Langtext;
    for (QString& zeile : text) {
        zeile = ReplaceVarField(zeile, QStringLiteral("DACHORT"), typName);
        if (mitNeigung)
            zeile = ReplaceVarField(zeile, QStringLiteral("NEIGUNG"), neigung);
    }
    p.SetLangtext(text);
}

// --- the layer's lists ---------------------------------------------------------------------

TLVSchichtlauf::TLVSchichtlauf(TVubTitel& titel, const QString& datei)
    : Titel(titel), Datei(datei), m_vorher(ErstelltePositionen)
{
    ErstelltePositionen = &Erstellt;
    // The global is read when the function is called, not now, so it follows whichever run is
    // active at that time.
    BisherigePositionen = [] { return static_cast<const QList<TVubPosition*>*>(ErstelltePositionen); };
}

TLVSchichtlauf::~TLVSchichtlauf()
{
    ErstelltePositionen = m_vorher;
    // Collective positions end with the run; the targets received clones of their lines. Ordinary
    // positions that did not reach the title, for instance after an abort, are freed below.
    qDeleteAll(Sammelpositionen);
    // What the title took is the title's.
    for (TVubPosition* p : Positionen)
        if (Titel.IndexOf(p) < 0)
            delete p;
}

// Takes over neu and may free it, so the caller must not use it afterwards. An equal name and
// target merge, 3 and 5 becoming 8; with NurNachNamen the name alone decides. The pointer leaves
// Erstellt before it is deleted, so that list keeps no dangling entry.
void TLVSchichtlauf::SammelpositionAufnehmen(TVubPosition* neu)
{
    for (TVubPosition* s : Sammelpositionen)
        if (s->Name == neu->Name
            && (NurNachNamen
                || (quint8(s->Dachort.HauptTyp) == quint8(neu->Dachort.HauptTyp)
                    && s->Dachort.UnterTyp == neu->Dachort.UnterTyp))) {
            s->SetMenge(s->Menge + neu->Menge);
            Erstellt.removeAll(neu);
            delete neu;
            return;
        }
    Sammelpositionen.append(neu);
}

void TLVSchichtlauf::SammelpositionenUmlegen()
{
    for (TVubPosition* s : Sammelpositionen) {
        QList<TVubPosition*> ziele;
        double summe = 0;
        for (TVubPosition* p : Positionen)
            if (GehoertZuUmlageziel(p->MengenTyp, s->Dachort)) {
                ziele.append(p);
                summe += p->Menge;
            }
        // Without a matching target, or with a total of zero, there is nothing to divide by, and
        // the collective position is passed over.
        if (!(summe > 0))
            continue;
        const auto umlegen = [&](const TVubProjektKalkulation& zeile) {
            for (TVubPosition* p : ziele) {
                auto* c = static_cast<TVubProjektKalkulation*>(zeile.Clone());
                // The slate way: every target the same quantity per unit.
                c->Menge = NurNachNamen ? s->Menge * zeile.Menge / summe : p->Menge / summe * zeile.Menge;
                // Time lines take the collective position's name, so the target still shows where
                // the minutes came from. Other lines keep their own.
                if (!NurNachNamen && istZeitEinheit(c->Mengeneinheit))
                    c->Name = s->Name;
                p->Add(c);
            }
        };
        for (const bool werkstatt : {false, true}) {
            const double zeit = werkstatt ? s->Werkstattzeit : s->Baustellenzeit;
            if (zeit > 0) {
                const QString einheit = NurNachNamen && !werkstatt ? zeitEinheit(false).toLower() : zeitEinheit(werkstatt);
                const std::unique_ptr<TVubProjektKalkulation> z(neueZeile(s->Name, einheit, zeit));
                umlegen(*z);
            }
        }
        for (int i = 0; i < s->Count(); ++i)
            if (const TVubProjektKalkulation* z = s->Zeile(i))
                umlegen(*z);
    }
}

// Turns the base times into lines, then hands the position to the title and prices it. Zeroing the
// times and looking the position up first make a second call harmless: no line or entry appears
// twice. The price comes last, as it has to include the new lines.
void TLVSchichtlauf::PositionAbschliessen(TVubPosition& p)
{
    if (p.Baustellenzeit != 0) {
        p.Add(neueZeile(Translate(QStringLiteral("Baustellenzeit Basis")), zeitEinheit(false), p.Baustellenzeit));
        p.SetBaustellenzeit(0);
    }
    if (p.Werkstattzeit != 0) {
        p.Add(neueZeile(Translate(QStringLiteral("Werkstattzeit Basis")), zeitEinheit(true), p.Werkstattzeit));
        p.SetWerkstattzeit(0);
    }
    if (Titel.IndexOf(&p) < 0)
        Titel.Add(&p);
    // The price rule of "Änderungen übernehmen" too: taking them over moves nothing.
    p.CalcVKPreis();
}

void TLVSchichtlauf::PositionenAbschliessen()
{
    for (TVubPosition* p : Positionen)
        PositionAbschliessen(*p);
}

// Takes ownership in any case: a position without name or long text is freed unless it is
// collective or the check is off. Entry into Erstellt comes before SammelpositionAufnehmen, which
// may remove it again, so p may be gone on return.
void TLVSchichtlauf::PositionAblegen(TVubPosition* p, bool pruefen)
{
    if (!p)
        return;
    const bool genommen = !pruefen || p->DachortAktiv || (!p->Name.isEmpty() && !p->Langtext.isEmpty());
    if (!genommen) {
        delete p;
        return;
    }
    Erstellt.append(p);
    if (p->DachortAktiv)
        SammelpositionAufnehmen(p);
    else
        Positionen.append(p);
}

// --- the evaluators ------------------------------------------------------------------------

TVubPosition* TLVSchichtlauf::anfordern(const TMengenTyp& typ, TCADBase* objekt)
{
    // A type counts as covered as soon as the pool returns a position, even if that is dropped
    // later. Null means there is none, and the caller decides what follows.
    TVubPosition* p = PositionFuerMengenTyp(Datei, typ, objekt, QString());
    if (p && LVLuecken)
        LVLuecken->Gedeckt(typ);
    return p;
}

void TLVSchichtlauf::verknuepfen(TVubPosition& p, TCADBase* objekt, Felder felder)
{
    p.Datenpool = Datei;
    p.SetCADObjekt(objekt);
    if (felder != Felder::Keine)
        FelderFuellen(p, objekt, felder == Felder::DachortNeigung);
}

void TLVSchichtlauf::fertigstellen(TVubPosition* p, TCADBase* objekt, Felder felder, bool mengeEins)
{
    // Taken out before the position is filed: one that is not taken is
    // freed at once.
    const QList<TVubPosition*> unter = nimmUnterpositionen(*p);
    verknuepfen(*p, objekt, felder);
    PositionAblegen(p);
    unterpositionenAblegen(unter, objekt, felder, mengeEins);
}

void TLVSchichtlauf::unterpositionenAblegen(const QList<TVubPosition*>& unter, TCADBase* objekt, Felder felder,
                                            bool mengeEins)
{
    for (TVubPosition* s : unter) {
        // Deeper levels are taken out before the position is filed, then treated the same way, so
        // the tree ends up as a flat list. Sub-positions skip the check for name and text and keep
        // their own quantity unless mengeEins is set.
        const QList<TVubPosition*> tiefer = nimmUnterpositionen(*s);
        verknuepfen(*s, objekt, felder);
        if (mengeEins)
            s->SetMenge(1);
        PositionAblegen(s, false);
        unterpositionenAblegen(tiefer, objekt, felder, mengeEins);
    }
}

// An exception while one object is evaluated is shown; the walk goes on.
void LVGeschuetzt(const std::function<void()>& action)
{
    QString klasse, meldung;
    try {
        action();
        return;
    } catch (const Exception& e) {
        klasse = e.ClassName();
        meldung = e.Message();
    } catch (const std::exception& e) {
        klasse = QStringLiteral("Exception");
        meldung = QString::fromUtf8(e.what());
    }
    // LVAbbruchStatus is not changed here, so the following objects are still evaluated after the
    // message.
    JournalMessageDlg(Format(TranslateFormat(QStringLiteral("Es ist ein Fehler aufgetreten\rTyp: %s\rMeldung : %s")),
                             {klasse, meldung}),
                      TMsgDlgType::mtInformation, mbOK);
}

template <class Action>
void TLVSchichtlauf::geschuetzt(const Action& action)
{
    LVGeschuetzt(action);
}

// A face without area is skipped unless it was entered by hand. The abort state is tested again
// after the request, since it may have changed meanwhile; a position already made is then freed.
void TLVSchichtlauf::auswertenFlaeche(TCADBase* flaeche, bool manuell)
{
    geschuetzt([&] {
        if (LVAbbruchStatus != lvaLaeuft || !flaeche || !flaeche->GetAufmassAusgabe())
            return;
        const double menge = flaeche->GetMenge(true);
        if (!manuell && istNull(menge))
            return;
        const TMengenTyp typ = flaeche->GetMengenTyp();
        TVubPosition* p = anfordern(typ, flaeche);
        if (LVAbbruchStatus != lvaLaeuft || !p) {
            // A roof face without a Leistung is a gap of the offer; a cut-out is none.
            if (!p && LVAbbruchStatus == lvaLaeuft && LVLuecken && typ.HauptTyp == htDachflaechen
                && !istAusschnitt(*flaeche))
                LVLuecken->Fehlt(typ, menge);
            delete p;
            return;
        }
        auto* f = dynamic_cast<TFlaeche*>(flaeche);
        // Missing areas are taken off the measured quantity: 120 with a deduction of 15 gives 105.
        // Objects that are no TFlaeche keep the full quantity.
        p->SetMenge(f ? menge - f->GetFehlflaechenAbzug() : menge);
        fertigstellen(p, flaeche, Felder::DachortNeigung, false);
    });
}

void TLVSchichtlauf::AuswertenFlaeche(TCADBase* flaeche)
{
    auswertenFlaeche(flaeche, false);
}

void TLVSchichtlauf::AuswertenManuelleFlaeche(TCADBase* flaeche)
{
    auswertenFlaeche(flaeche, true);
}

// Edges and roof points: without a Leistung the rest of the object list is
// skipped.
void TLVSchichtlauf::auswertenKantePunkt(TCADBase* objekt, const TMengenTyp& typ, Felder felder)
{
    geschuetzt([&] {
        TVubPosition* p = anfordern(typ, objekt);
        // An abort is tested before the missing position, so that its state is not overwritten by
        // lvaIntern. After lvaIntern AuswertenKante returns at once, while points still make a
        // request and drop the result here.
        if (LVAbbruchStatus != lvaLaeuft) {
            delete p;
            return;
        }
        if (!p) {
            LVAbbruchStatus = lvaIntern;
            return;
        }
        p->SetMenge(objekt->GetMenge(true));
        fertigstellen(p, objekt, felder, false);
    });
}

// The type comes from the run's Kantentyp, not from the edge, so it has to be set to match the
// objects being walked; Punkttyp works likewise for roof points.
void TLVSchichtlauf::AuswertenKante(TKante* kante)
{
    if (LVAbbruchStatus == lvaLaeuft && kante && kante->GetAufmassAusgabe())
        auswertenKantePunkt(kante, {htDachkanten, quint8(Kantentyp)}, Felder::DachortNeigung);
}

void TLVSchichtlauf::AuswertenPunkt(TCADBase* punkt)
{
    // The abort state is not tested first here.
    if (punkt && punkt->GetAufmassAusgabe())
        auswertenKantePunkt(punkt, {htDachpunkte, quint8(Punkttyp)}, Felder::Dachort);
}

// Counts one piece, for its sub-positions too. Unlike edges and roof points, a missing position
// here does not stop the walk.
void TLVSchichtlauf::AuswertenRinnenpunkt(TRinnenPunkt* punkt)
{
    geschuetzt([&] {
        if (!punkt)
            return;
        TVubPosition* p = anfordern({htEntwaesserungsPunkte, quint8(punkt->Typ)}, punkt);
        if (LVAbbruchStatus != lvaLaeuft || !p) {
            delete p;
            return;
        }
        p->SetMenge(1);
        fertigstellen(p, punkt, Felder::Keine, true);
    });
}

namespace {

bool Laengeneinheit(const QString& einheit)
{
    // Case, dots and outer blanks are ignored, so Lfd.m. becomes lfdm and matches.
    const QString e = einheit.trimmed().toLower().remove(u'.');
    return e == QLatin1String("m") || e == QLatin1String("lfm") || e == QLatin1String("lfdm")
           || e == QLatin1String("lm") || e == QLatin1String("m1");
}

} // namespace

void TLVSchichtlauf::AuswertenDachsystemteil(TDachsystem* teil)
{
    geschuetzt([&] {
        if (!teil || !teil->GetAufmassAusgabe())
            return;
        TVubPosition* p = anfordern(teil->GetMengenTyp(), teil);
        if (LVAbbruchStatus != lvaLaeuft || !p) {
            delete p;
            return;
        }
        const double laenge = teil->GetLaenge();
        // The position's unit decides: a part 6.5 long counts 6.5 for lfm but 1 for a piece unit.
        // A length of zero also gives 1.
        p->SetMenge(Laengeneinheit(p->Mengeneinheit) && laenge > 0 ? laenge : 1);
        fertigstellen(p, teil, Felder::Dachort, false);
    });
}

// --- a position made anew --------------------------------------------------------------------

TVubPosition* CreatePositionAmObjekt(TVubTitel& titel, TVubPosition* alt)
{
    // Makes the position again from the pool with the old name and answers and puts it in place of
    // alt. On success alt is deleted, so pointers to it become invalid; if null is returned, alt
    // is unchanged.
    if (!alt)
        return nullptr;
    FreeDatenpool();
    std::unique_ptr<TVubPosition> neu(PositionFuerMengenTyp(alt->Datenpool, alt->MengenTyp, nullptr, alt->Name, true, &alt->Ausfuehrungen));
    if (LVAbbruchStatus != lvaLaeuft || !neu)
        return nullptr;
    neu->Datenpool = alt->Datenpool;
    TCADBase* objekt = alt->GetCADObjekt();
    neu->SetCADObjekt(objekt);
    neu->SetMenge(alt->Menge);
    FelderFuellen(*neu, objekt, dynamic_cast<TFlaeche*>(objekt) || dynamic_cast<TKante*>(objekt));
    const QString min = Translate(QStringLiteral("min")).toLower();
    // Only lines whose unit begins with the word for minutes are carried over, such as min (B).
    // The others are left as the pool supplied them for the new position.
    for (int i = 0; i < alt->Count(); ++i)
        if (const TVubProjektKalkulation* z = alt->Zeile(i); z && z->Mengeneinheit.left(3).toLower() == min)
            neu->Add(z->Clone());
    TVubPosition* p = neu.release();
    const int index = titel.IndexOf(alt);
    if (index >= 0) {
        // Extracting and inserting at the same index keeps the order of the title. A position that
        // is not in the title is appended at the end instead.
        delete titel.Extract(index);
        titel.Insert(index, p);
    } else {
        titel.Add(p);
        delete alt;
    }
    // The LV titles list the positions of the groups; the old one is gone.
    if (AktuellesProjekt && AktuellesProjekt->LVTitel)
        AktuellesProjekt->BuildLVTitel();
    return p;
}
