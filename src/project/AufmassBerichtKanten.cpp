// The take-off report's edges by type, roof points and drainage points: one
// heading per type with its total, a small plan with the type's objects
// marked, and for edges one line per edge.
#include "project/AufmassBericht.h"

#include "cad/Dachpunkt.h"
#include "cad/Flachdachwand.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/dachortaliase.h"
#include "foundation/Geometry.h"
#include "foundation/Languages.h"
#include "foundation/PageWrt.h"
#include "foundation/PascalFormat.h"
#include "project/Projekt.h"
#include "roofparts/Rinnen.h"

namespace {

// The lowest byte of a TColor is red, so 0x0000FF is red here, not the blue an RGB literal would
// give.
constexpr TColor Rot = 0x0000FF; // RGB 255, 0, 0

// Splits the edge types between the two runs of DruckeKantenTypen: a type named here appears in
// the wall section only, any other in the roof section only.
bool istWandkantentyp(int typ)
{
    return typ == ktWandVerb || typ == ktWand || typ == ktWandabschlussoben;
}

// A null face or one of another class makes the cast return null, so the answer is false rather
// than a crash.
bool temporaereFlachdachwand(const TFlaeche* f)
{
    auto* w = dynamic_cast<const TFlachdachwand*>(f);
    return w && w->Temp;
}

// Between two temporary flat-roof walls the edge is no edge of the roof;
// the parapet's inner edge is one all the same.
bool istVerdeckteKante(const TCADBase* objekt)
{
    // Both faces must be present and temporary. An edge with a single face is therefore never
    // hidden, and an object that is no edge isn't either.
    auto* k = dynamic_cast<const TKante*>(objekt);
    return k && k->Flaeche1 && k->Flaeche2 && temporaereFlachdachwand(k->Flaeche1)
           && temporaereFlachdachwand(k->Flaeche2) && k->GetKantentyp() != ktAttikaInnen;
}

// Puts the manually drawn objects of a numbering list into the lists of
// their types for the section and takes them out again at its end, with
// their own numbers back; the type lists never own them.
template <class Objekt, class Liste>
class ManuelleEinordnung {
public:
    // The callback picks the type list for each object; where it returns null, the object stays
    // out and keeps its number. A null list of manual objects makes the whole guard do nothing.
    ManuelleEinordnung(TCADBase* manuelle, Liste typliste) : m_manuelle(manuelle), m_typliste(typliste)
    {
        if (!m_manuelle)
            return;
        for (int i = 0; i < m_manuelle->Count(); ++i)
            if (auto* o = dynamic_cast<Objekt*>(m_manuelle->Child(i)))
                if (TCADBase* info = m_typliste(*o)) {
                    // The object is added before the count is read, so its number is its place in
                    // the type list: after 4 computed edges the first manual one becomes 5, the
                    // next 6.
                    info->Add(o);
                    m_eingeordnet.push_back({o, info});
                    o->SetNummer(info->Count());
                }
    }
    ~ManuelleEinordnung()
    {
        for (auto [o, info] : m_eingeordnet)
            info->Extract(o);
        if (!m_manuelle)
            return;
        // The own number is taken to be the place in the manual list, counted from 1. Children of
        // another class use up a place too, so the third child gets 3 even if the second is
        // skipped.
        for (int i = 0; i < m_manuelle->Count(); ++i)
            if (auto* o = dynamic_cast<Objekt*>(m_manuelle->Child(i)))
                o->SetNummer(i + 1);
    }
    // A copy would take the same objects out of the type lists a second time when it is destroyed.
    ManuelleEinordnung(const ManuelleEinordnung&) = delete;
    ManuelleEinordnung& operator=(const ManuelleEinordnung&) = delete;

private:
    TCADBase* m_manuelle;
    Liste m_typliste;
    std::vector<std::pair<Objekt*, TCADBase*>> m_eingeordnet;
};

template <class Objekt, class Liste>
ManuelleEinordnung<Objekt, Liste> einordnen(TCADBase* manuelle, Liste typliste)
{
    // The braces build the guard directly in the caller's variable, which works although copying
    // is deleted.
    return {manuelle, typliste};
}

// Sets the shared view angles and does not put the former ones back, so the view stays until
// someone changes it.
void Draufsicht()
{
    SichtAlpha = 0;
    SichtBeta = -90;
    SichtGamma = 0;
}

void selektiere(TCADBase& liste, bool wert)
{
    for (int i = 0; i < liste.Count(); ++i)
        if (TCADBase* c = liste.Child(i))
            c->SetSelected(wert);
}

} // namespace

// Decides both what is counted for a type and which edges get a line, so that a type with a count
// of 0 can be skipped before its heading is printed.
bool TAufmassBericht::ZaehleAufmassObjekt(TCADBase* objekt)
{
    return objekt && objekt->GetAufmassAusgabe() && !istVerdeckteKante(objekt);
}

void TAufmassBericht::Abschnittsueberschrift(const QString& text)
{
    NeueSeite();
    Schrift(14, fsBold | fsUnderline);
    Text(SeitenLinks(), Translate(text));
    AufmassNeueZeile();
    AufmassNeueZeile();
    Schrift(12, 0);
}

void TAufmassBericht::Typueberschrift(const QString& name, const QString& menge)
{
    AufmassPlatzPruefen(30);
    Schrift(12, fsBold | fsItalic);
    // Measured after the font is set, because the text height depends on it. The 35 mm cover the
    // 30 mm plan beside the entries, so heading and plan stay on one page: with a 5 mm line, a 297
    // mm page and a 10 mm margin, the break comes once Y passes 247.
    if (Y + Drucker.PixelToMMY(Leinwand().TextHeight(QStringLiteral("TTT"))) + 35
        > Drucker.GetPageHeight() - Drucker.MarginBottom)
        NeueSeite();
    Text(SeitenLinks() + 5, name);
    Leinwand().Font.Style = fsBold;
    TextRechts(SeitenRechts(), menge);
    AufmassNeueZeile();
}

// The rectangle hangs on the current Y, so it has to be asked for after Typueberschrift has moved
// Y below the heading, and before any line is printed.
QRect TAufmassBericht::Kleinplan() const
{
    const double rechts = SeitenRechts();
    return Rect(Drucker.MMToPixelX(rechts - 50), Drucker.MMToPixelY(Y), Drucker.MMToPixelX(rechts),
                Drucker.MMToPixelY(Y + 30));
}

// Relies on AufmassKantentyp, which DruckeKantenTypen sets before the heading; an edge of another
// type prints nothing.
void TAufmassBericht::DruckeKante(TKante& kante)
{
    if (!ZaehleAufmassObjekt(&kante) || kante.GetKantentyp() != AufmassKantentyp)
        return;
    Canvas& c = Leinwand();
    QString zusatz;
    const TKantentyp typ = kante.GetKantentyp();
    // Only these two types show their pitch. A ktKehle edge below 20° is printed in red: 18° is
    // red, exactly 20° stays black.
    if (typ == ktGrat || typ == ktKehle) {
        const double neigung = kante.GetNeigung();
        zusatz = Format(TranslateFormat(QStringLiteral(", (%f°)")), {neigung});
        if (typ == ktKehle && neigung < 20)
            c.Font.Color = Rot;
    }
    c.Font.Style = 0;
    auto kurzname = [](TFlaeche* f) {
        QString s;
        f->GetKurzname(s);
        return s;
    };
    // Gives "7 (A/B)" with two faces, "7 (A)" with only the first, and the bare "7" otherwise,
    // also when only Flaeche2 is set.
    QString beschriftung;
    if (kante.Flaeche1 && kante.Flaeche2)
        beschriftung = Format(QStringLiteral("%d (%s/%s)"),
                              {kante.Nummer, kurzname(kante.Flaeche1), kurzname(kante.Flaeche2)});
    else if (kante.Flaeche1)
        beschriftung = Format(QStringLiteral("%d (%s)"), {kante.Nummer, kurzname(kante.Flaeche1)});
    else
        beschriftung = Format(QStringLiteral("%d"), {kante.Nummer});
    Text(SeitenLinks() + 15, beschriftung + zusatz);
    // Back to black before the length is printed, so only the label carries the red.
    c.Font.Color = clBlack;
    // Ends 50 mm before the right margin, which is the width Kleinplan takes up.
    TextRechts(SeitenRechts() - 50, Format(QStringLiteral("%.3f m"), {kante.GetMenge(true)}));
    AufmassNeueZeile();
}

void TAufmassBericht::DruckeKantenTypen(bool waende)
{
    TKantenListe* typen = Projekt.TypKanten.get();
    Abschnittsueberschrift(waende ? QStringLiteral("Wandkanten") : QStringLiteral("Dachkanten"));
    AufmassDruckArt = 2;
    // The small plans are plans, whichever view the pages before left.
    Draufsicht();
    // The section heading is already on the page by now, so it stands alone when there are no type
    // lists.
    if (!typen)
        return;
    // Manually drawn edges follow the computed ones of their type for the
    // section, numbered on from them.
    auto manuelle = einordnen<TKante>(waende ? nullptr : Projekt.GetNummerierungsliste(1),
                                      [typen](TKante& k) -> TCADBase* { return typen->Info(k.GetKantentyp()); });
    for (int t = 0; t < KantentypAnzahl; ++t) {
        TKantenTypInfo* info = typen->Info(TKantentyp(t));
        if (!info || info->Count() == 0)
            continue;
        Zaehler = 0;
        for (int i = 0; i < info->Count(); ++i)
            if (ZaehleAufmassObjekt(info->Child(i)))
                ++Zaehler;
        if (Zaehler == 0 || istWandkantentyp(t) != waende)
            continue;
        if (!waende && !info->GetAufmassAusgabe())
            continue;
        if (waende) {
            // The view angles persist from one type to the next, so each wall type sets its own;
            // otherwise the types after ktWandVerb would keep its tilted view.
            if (t == ktWandVerb) {
                SichtAlpha = -100;
                SichtGamma = -20;
            } else {
                Draufsicht();
            }
        }
        AufmassKantentyp = TKantentyp(t);
        Typueberschrift(GetKantentypAnzeigenamePlural(TKantentyp(t)),
                        Format(QStringLiteral("%.3f m"), {info->GetMenge(waende)}));
        Bildrechteck = Kleinplan();
        FitViewScaleXY(Bildrechteck, &Projekt, 1.0);
        // Clears marks left elsewhere in the project, so that the wall plan highlights just the
        // edges of this type.
        if (waende)
            Projekt.SetSelected(false);
        selektiere(*info, true);
        ZeichneProjektbild();
        selektiere(*info, false);
        const int start = Y;
        const int seite = Drucker.PageNumber;
        for (int i = 0; i < info->Count(); ++i)
            if (TKante* k = info->Kante(i))
                DruckeKante(*k);
        // Lifts Y below the plan when the lines are shorter than it: from 100, three lines of 5 mm
        // end at 115 and Y becomes 130. After a page break the start belongs to the former page
        // and must not be compared.
        if (Drucker.PageNumber == seite && Y < start + 30)
            Y = start + 30;
        AufmassNeueZeile();
    }
}

void TAufmassBericht::DruckeDachpunktTypen()
{
    TDachpunktListe* typen = Projekt.TypPunkte.get();
    Abschnittsueberschrift(QStringLiteral("Dachpunkte"));
    Draufsicht();
    if (typen) {
        auto manuelle = einordnen<TDachpunkt>(Projekt.GetNummerierungsliste(2), [typen](TDachpunkt& p) -> TCADBase* {
            return typen->Info(p.Dachpunkttyp);
        });
        for (int t = 0; t < DachpunktTypAnzahl; ++t) {
            TDachpunktInfo* info = typen->Info(TDachPunktTyp(t));
            // Points of no kind (a window's corners) are no roof points of
            // the take-off, as the tree never shows them.
            if (!info || info->Count() == 0 || t == ptStart || t == ptWandpunkt || !info->GetAufmassAusgabe())
                continue;
            // Decides only whether the type appears; the heading shows the full count. With 4
            // points, 1 of them in the take-off, it says 4; with none in it, the type is skipped.
            Zaehler = 0;
            for (int i = 0; i < info->Count(); ++i)
                if (TCADBase* p = info->Child(i); p && p->GetAufmassAusgabe())
                    ++Zaehler;
            if (Zaehler == 0)
                continue;
            // Every point of the type counts, also those out of the take-off.
            Typueberschrift(GetDachpunktTypAnzeigenamePlural(TDachPunktTyp(t)),
                            Format(TranslateFormat(QStringLiteral("%d Stück")), {info->Count()}));
            const int start = Y;
            Bildrechteck = Kleinplan();
            FitViewScaleXY(Bildrechteck, &Projekt, 1.0);
            info->SetSelected(true);
            ZeichneProjektbild();
            // Draws the points over the finished plan while they are still selected, so it has to
            // come before the selection is cleared.
            info->Paint(Bildrechteck, Leinwand());
            info->SetSelected(false);
            // Points get no lines of their own, so Y can go straight to the lower edge of the
            // plan.
            Y = start + 30;
            AufmassNeueZeile();
        }
    }

    if (!Projekt.Rinnenpunkte || Projekt.Rinnenpunkte->Count() == 0)
        return;
    // The drainage points lie in one mixed list, which is searched once per type.
    for (int t = 0; t < EntwaesserungspunktTypAnzahl; ++t) {
        std::vector<TRinnenPunkt*> punkte;
        Zaehler = 0;
        for (int i = 0; i < Projekt.Rinnenpunkte->Count(); ++i)
            if (auto* p = dynamic_cast<TRinnenPunkt*>(Projekt.Rinnenpunkte->Child(i)); p && p->Typ == t) {
                // Collects every point of the type for the heading and the marks, while Zaehler
                // counts only those in the take-off.
                punkte.push_back(p);
                if (p->GetAufmassAusgabe())
                    ++Zaehler;
            }
        if (Zaehler == 0)
            continue;
        Typueberschrift(GetEntwaesserungspunktAnzeigename(TEntwaesserungspunktTyp(t), true),
                        Format(TranslateFormat(QStringLiteral("%d Stück")), {int(punkte.size())}));
        const int start = Y;
        Bildrechteck = Kleinplan();
        FitViewScaleXY(Bildrechteck, &Projekt, 1.0);
        for (TRinnenPunkt* p : punkte)
            p->SetSelected(true);
        ZeichneProjektbild();
        Canvas& c = Leinwand();
        c.Pen.Color = Rot;
        c.Pen.Width = LinienbreiteMarkiert;
        // Without a fill the circles leave the plan beneath them visible.
        c.Brush.Style = bsClear;
        for (TRinnenPunkt* p : punkte) {
            // Needs the same rectangle that FitViewScaleXY was given, or the circles would miss
            // their points in the plan.
            const QPoint s = p->ToScreen(Bildrechteck);
            c.Ellipse(s.x() - 5, s.y() - 5, s.x() + 5, s.y() + 5);
        }
        for (TRinnenPunkt* p : punkte)
            p->SetSelected(false);
        Y = start + 30;
        AufmassNeueZeile();
    }
}
