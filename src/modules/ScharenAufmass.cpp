/*
 * Prints the measurement report of the seam fields: title and overviews, then for each category of
 * faces the pages of its fields and, on request, a block for each group of equal panels.
 * ZeichneScharenaufmass runs it all: SammleKategorien sorts the faces into Flaechenlisten, and
 * ZeichneKategorie draws one list at a time. The drawing steps share Zeile, the writing position
 * in mm down the page, and Bildrechteck, the pixel rectangle of the current picture.
 * FitViewScaleXY has to run for a picture before its points are converted. The global view angles
 * change along the way and are put back at the end.
 */
#include "modules/ScharenAufmass.h"

#include "building/Flachdach.h"
#include "cad/Polygon.h"
#include "cad/cadtypes.h"
#include "foundation/Canvas.h"
#include "foundation/Languages.h"
#include "foundation/PageWrt.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "modules/Scharendef.h"
#include "modules/dllmgr.h"
#include "modules/metalldach_main.h"
#include "project/AufmassBerichtFlaechen.h"
#include "project/AufmassBerichtUebersicht.h"
#include "project/Projekt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Page block of one seam field, mm: the overview strip and the drawing.
constexpr int FeldUebersichtHoehe = 32;
constexpr int FeldZeichnungHoehe = 160;
// Room a single area takes at least, mm.
constexpr int EinzelflaecheHoehe = 35;
// The light grey of a single area in its sketch.
constexpr TColor EinzelflaecheFarbe = RGBToColor(208, 208, 208);
// Room above a group's shape for the numbers of its top edges, mm.
constexpr int KantennummerRand = 4;

// Gives the page pixels of an object's corner points in child order, leaving out children that are
// not points. With geschlossen the first point is repeated at the end, which Polyline needs to
// draw the last edge; Polygon closes the shape itself. An object without points gives an empty
// list, so callers test for that before Polygon.
std::vector<QPoint> bildpunkte(TCADBase& objekt, const QRect& rechteck, bool geschlossen)
{
    std::vector<QPoint> punkte;
    for (int i = 0; i < objekt.Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(objekt.Child(i)))
            punkte.push_back(p->ToScreen(rechteck));
    if (geschlossen && !punkte.empty())
        punkte.push_back(punkte.front());
    return punkte;
}

void draufsicht()
{
    SichtAlpha = 0;
    SichtBeta = -90;
    SichtGamma = 0;
}

// The view a face is looked at in: a wall from the front, anything else from above.
void sichtFuer(const TFlaeche& flaeche)
{
    if (flaeche.Typ == ftWand) {
        SichtAlpha = -90;
        SichtGamma = qint32(RoundDouble(flaeche.Gamma));
    } else {
        draufsicht();
    }
}

// The view angles back at the end of a scope.
struct SichtwinkelHalten {
    ScopedChange<qint32> a{SichtAlpha}, b{SichtBeta}, g{SichtGamma};
};

// A reading angle in (-90, 90] degrees.
double lesewinkel(double winkel)
{
    // Half turns leave the line the text lies on unchanged: 135 becomes -45, 180 becomes 0, and
    // -90 becomes 90, so upright text reads upwards.
    while (winkel > 90)
        winkel -= 180;
    while (winkel <= -90)
        winkel += 180;
    return winkel;
}

QString zeilenEnde(QString text)
{
    // The pair goes first; replacing a lone \r before it would turn each \r\n into two line ends
    // and so add blank lines.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Text in the canvas's font turned by winkel degrees, its middle on the point.
void textUmMitte(Canvas& c, QPointF mitte, double winkel, const QString& text)
{
    const double breite = c.TextWidth(text), hoehe = c.TextHeight(text);
    const double rad = winkel * std::numbers::pi / 180;
    // Reading direction and the text's downward direction on the page.
    const QPointF lesen(std::cos(rad), -std::sin(rad)), unten(std::sin(rad), std::cos(rad));
    // TextOut starts at the text's own top left corner, so from the middle go back half the width
    // along the reading direction and half the height against the downward one. For a text 40 by
    // 10 at 90 degrees around (100, 100), lesen is (0, -1) and unten (1, 0), and the start is (95,
    // 120). The angle here only places the text; the font's Orientation must already be set to it.
    const QPointF start = mitte - lesen * (breite / 2) - unten * (hoehe / 2);
    const TBrush alt = c.Brush;
    c.Brush.Style = bsClear;
    c.TextOut(int(RoundDouble(start.x())), int(RoundDouble(start.y())), text);
    c.Brush = alt;
}

// The mean of the corners, not the centre of area; it serves to tell which side of an edge is
// inside. No points give (0, 0) and no division by zero.
QPointF schwerpunkt(const std::vector<QPoint>& punkte)
{
    QPointF s;
    for (const QPoint& p : punkte)
        s += QPointF(p);
    return punkte.empty() ? s : s / double(punkte.size());
}

} // namespace

// The order matters: ZeichneScharenaufmass draws everything from aflWaende to the end, so a wall
// category added behind it is printed without further change. The four roof categories in front
// are drawn by name, and a new one there needs its own ZeichneKategorie call.
const std::vector<TAufmassFlaechenliste>& ScharenaufmassKategorien()
{
    static const std::vector<TAufmassFlaechenliste> k{
        aflStandardDach, aflFlachdach,        aflGaubendach,   aflKleinDach,   aflWaende,     aflFlachdachwaende,
        aflAttikaInnen,  aflAttikaKronen,     aflAufgehendeWaende, aflGaubenwaende, aflKaminwaende, aflKleinWaende};
    return k;
}

TScharenAufmass::TScharenAufmass(TProjekt& projekt, TPagePrinter& drucker, const TScharenAufmassOptionen& optionen)
    : TAufmassBericht(projekt, drucker), Optionen(optionen)
{
    // Only faces whose module data hold something take part (also each cut-out).
    Aufnehmen = [](TFlaeche& f) { return GetModulDatenObjekt(f).Count() > 0; };
}

TScharenAufmass::~TScharenAufmass() = default;

// --- title and overview pages ---------------------------------------------------------

void TScharenAufmass::ZeichneTitelUndUebersichten()
{
    draufsicht();
    DruckeTitelseite();
    // Below the title block: the first seam field then opens a page of its own.
    Zeile = int(RoundDouble(Drucker.MarginTop + Drucker.PixelToMMY(Drucker.CurrentY + Drucker.LineHeight)));
    if (Projekt.Massenermittlungsart != 0)
        return;
    if (Optionen.Uebersicht) {
        DruckeDraufsicht();
        NeueSeite();
    }
    if (Optionen.VierSeiten) {
        Zeile = SeitenOben();
        DruckeSeitenansichten();
        NeueSeite();
    }
}

// --- classes ----------------------------------------------------------------------------

void TScharenAufmass::SammleKategorien()
{
    // The faces of the buildings, where the module's window finds the fields too.
    for (int i = 0; i < Projekt.Count(); ++i) {
        TCADBase* objekt = Projekt.Child(i);
        if (!objekt)
            continue;
        auto* flachdach = dynamic_cast<TFlachDach*>(objekt);
        const double oberkante = flachdach ? flachdach->OberkanteTragdecke : 0.0;
        for (int j = 0; j < objekt->Count(); ++j)
            if (auto* f = dynamic_cast<TFlaeche*>(objekt->Child(j)))
                KlassifiziereFlaeche(*this, *f, oberkante);
    }
}

void TScharenAufmass::ZeichneKategorie(TAufmassFlaechenliste liste)
{
    // One set of groups for the whole category: equal panels from different fields and faces are
    // counted together.
    std::vector<std::unique_ptr<TScharenListe>> gruppen;
    const std::vector<TFlaeche*> flaechen = Flaechenlisten[liste];
    for (TFlaeche* f : flaechen) {
        TCADBase& daten = GetModulDatenObjekt(*f);
        for (int i = 0; i < daten.Count(); ++i) {
            auto* feld = dynamic_cast<TScharenFeld*>(daten.Child(i));
            if (!feld)
                continue;
            ZeichneScharenfeldSeite(*f, *feld);
            ZeichneZuschnitt(*f, *feld);
            if (Optionen.Einzelscharen)
                SammleGleicheScharen(*feld, gruppen);
        }
    }
    if (!Optionen.Einzelscharen)
        return;
    // The groups go at the end of this scope: none of them may stay among the
    // draw objects, also when a block fails.
    struct GruppenAbmelden {
        // Declared after gruppen and so destroyed before it: the draw objects are cleared while
        // the groups still exist.
        TProjekt& p;
        bool fertig = false;
        ~GruppenAbmelden()
        {
            if (!fertig)
                p.FreeDrawObjects();
        }
    } abmelden{Projekt};
    HoheGruppe = false;
    for (auto& g : gruppen)
        ZeichneScharenGruppe(*g, gruppen);
    Projekt.FreeDrawObjects();
    // The blocks put their own group in place of the project's draw objects, so the seam fields
    // are registered again. fertig is set after that; a failure in here still clears the list.
    RegisterScharenfelder(Projekt);
    abmelden.fertig = true;
}

void TScharenAufmass::ZeichneScharenaufmass()
{
    SichtwinkelHalten winkel;
    // Destroyed before winkel, so CacheAlpha is set first and the view angles go back after it,
    // also when a page fails with an exception.
    struct Ungueltig {
        TProjekt& p;
        ~Ungueltig() { p.CacheAlpha = -999; }
    } ungueltig{Projekt};
    ZeichneTitelUndUebersichten();
    AufmassDruckArt = 1;
    SammleKategorien();
    const auto& k = ScharenaufmassKategorien();
    if (UserSettings.aoDachflaechen || UserSettings.aoDachgaubenFlaechen) {
        if (UserSettings.aoDachflaechen) {
            ZeichneKategorie(aflStandardDach);
            ZeichneKategorie(aflFlachdach);
        }
        if (UserSettings.aoDachgaubenFlaechen)
            ZeichneKategorie(aflGaubendach);
        ZeichneKategorie(aflKleinDach);
        NeueZeile();
        NeueZeile();
    }
    for (auto it = std::find(k.begin(), k.end(), aflWaende); it != k.end(); ++it)
        ZeichneKategorie(*it);
    FreigebenFlaechenlisten();
    LeereLetzteSeiteVerwerfen();
}

// --- one seam field ----------------------------------------------------------------------

void TScharenAufmass::ZeichneScharenfeldSeite(TFlaeche& flaeche, TScharenFeld& feld)
{
    // Up to 2 mm below the top counts as a fresh page, so no empty one is left before the field.
    if (Zeile > SeitenOben() + 2)
        NeueSeite();
    const double links = Drucker.MarginLeft;
    Schrift(12, fsBold | fsItalic);
    Text(links + 5, Format(TranslateFormat(QStringLiteral("Scharenfeld auf %s")), {flaeche.Name}));
    Schrift(12, fsBold);
    TextRechts(SeitenRechts(), Format(QStringLiteral("%.3f qm"), {RoundDecimals(feld.Aufmassflaeche(), 3)}));
    NeueZeile();

    sichtFuer(flaeche);
    flaeche.SetSelected(true);
    feld.SetSelected(true);
    Bildrechteck = Kleinplan();
    FitViewScaleXY(Bildrechteck, &Projekt, 1.0);
    ZeichneProjektbild();
    flaeche.SetSelected(false);
    feld.SetSelected(false);
    Zeile += FeldUebersichtHoehe;

    Bildrechteck = Rect(Drucker.MMToPixelX(links + 10), Drucker.MMToPixelY(Zeile),
                        Drucker.MMToPixelX(SeitenRechts() - 10), Drucker.MMToPixelY(Zeile + FeldZeichnungHoehe));
    {
        std::unique_ptr<TFlaeche> flach(static_cast<TFlaeche*>(flaeche.Clone()));
        std::unique_ptr<TCADBase> felder(feld.Clone());
        felder->SetSelected(false);
        RPunkt versatz;
        flach->FlachlegenKopie(versatz);
        const RPunkt o = flaeche.pt1->GetPosition();
        // Moves the field so that it lies on the flattened face: the face's pt1 to the origin, the
        // turns undone in the order Gamma, Beta, Alpha, then the offset from FlachlegenKopie. With
        // pt1 at (10, 5, 3) and an offset of (2, 1), a panel corner at pt1 goes to (0, 0, 0),
        // stays there in the turns and ends at (2, 1, 0). The turns do not commute; in another
        // order the panels would miss the face.
        felder->Verschieben(-o.X, -o.Y, -o.Z);
        felder->DrehenGradUmUrsprung(0, 0, -flaeche.Gamma);
        felder->DrehenGradUmUrsprung(0, -flaeche.Beta, 0);
        felder->DrehenGradUmUrsprung(-flaeche.Alpha, 0, 0);
        felder->Verschieben(versatz.X, versatz.Y, 0);

        SichtwinkelHalten winkel;
        draufsicht();
        FitViewScaleXY(Bildrechteck, flach.get(), 1.0);
        ScopedChange<bool> details(AllesZeichnen, true);
        Canvas& c = Leinwand();
        flach->Paint(Bildrechteck, c);
        c.Pen = TPen{};
        // The face's openings stay visible between the panels.
        c.Brush.Style = bsClear;
        felder->Paint(Bildrechteck, c);
        if (auto* kopie = dynamic_cast<TScharenFeld*>(felder.get()))
            ZeichneScharenMasse(*kopie);
    }
    Zeile += FeldZeichnungHoehe + int(RoundDouble(Drucker.PixelToMMY(Leinwand().TextHeight(QStringLiteral("S")))));
}

// Dimensions the panels along one common direction, that of the longest edge in the field. A panel
// gets its longest edge in that direction; the first and the last panel also get the second
// longest, which for a rectangular panel is the opposite side. Panels with fewer than three
// children are left out.
void TScharenAufmass::ZeichneScharenMasse(TScharenFeld& feld)
{
    const std::vector<TSchare*> scharen = feld.Scharen();
    auto ecke = [](TSchare& s, int i) { return dynamic_cast<TPunkt*>(s.Child(i)); };
    auto laenge = [](const TPunkt& a, const TPunkt& b) { return a.Distance(&b); };

    double laengste = -1;
    RPunkt d{0, 1, 0};
    for (TSchare* s : scharen) {
        const int n = s->Count();
        for (int i = 0; i < n; ++i) {
            TPunkt* a = ecke(*s, i);
            TPunkt* b = ecke(*s, (i + 1) % n);
            if (!a || !b)
                continue;
            const double l = laenge(*a, *b);
            if (l > laengste) {
                laengste = l;
                if (l > 0)
                    d = {(b->X - a->X) / l, (b->Y - a->Y) / l, (b->Z - a->Z) / l};
            }
        }
    }
    for (std::size_t k = 0; k < scharen.size(); ++k) {
        TSchare& s = *scharen[k];
        const int n = s.Count();
        if (n < 3)
            continue;
        int erste = -1, zweite = -1;
        double l1 = -1, l2 = -1;
        for (int i = 0; i < n; ++i) {
            TPunkt* a = ecke(s, i);
            TPunkt* b = ecke(s, (i + 1) % n);
            if (!a || !b)
                continue;
            const double l = laenge(*a, *b);
            if (l < 0.001)
                continue;
            const double dp = ((b->X - a->X) * d.X + (b->Y - a->Y) * d.Y + (b->Z - a->Z) * d.Z) / l;
            // 0.98 is the cosine of about 11.5 degrees, and abs lets the opposite running
            // direction pass. An edge cut at 45 degrees has 0.71 and is skipped.
            if (std::abs(dp) < 0.98)
                continue;
            // For a panel 6.0 by 0.5 the first long side sets erste; the other is not longer than
            // l1 but beats l2 = -1 and becomes zweite.
            if (l > l1) {
                zweite = erste;
                l2 = l1;
                erste = i;
                l1 = l;
            } else if (l > l2) {
                zweite = i;
                l2 = l;
            }
        }
        if (erste >= 0)
            ZeichneMasslinie(s, *ecke(s, erste), *ecke(s, (erste + 1) % n));
        if (zweite >= 0 && (k == 0 || k + 1 == scharen.size()))
            ZeichneMasslinie(s, *ecke(s, zweite), *ecke(s, (zweite + 1) % n));
    }
}

// Draws a dimension line parallel to the edge inside the panel, 1.5 mm from it, with a 2 mm tick
// at each end, and the length beside it where there is room. The length is measured between the
// spatial points, not on the page.
void TScharenAufmass::ZeichneMasslinie(TSchare& schare, const TPunkt& a3, const TPunkt& b3)
{
    const QRect& r = Bildrechteck;
    const QPointF a = const_cast<TPunkt&>(a3).ToScreen(r), b = const_cast<TPunkt&>(b3).ToScreen(r);
    const double g = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (g < 4)
        return;
    const QPointF u = (b - a) / g;
    QPointF v(-u.y(), u.x());
    const std::vector<QPoint> ecken = bildpunkte(schare, r, false);
    const QPointF mitte = (a + b) / 2;
    if (QPointF::dotProduct(schwerpunkt(ecken) - mitte, v) < 0)
        v = -v;
    double w = 0;
    for (const QPoint& p : ecken)
        w = std::max(w, QPointF::dotProduct(QPointF(p) - a, v));

    Canvas& c = Leinwand();
    const TPen altStift = c.Pen;
    const TFont altSchrift = c.Font;
    const TBrush altPinsel = c.Brush;
    const double o = Drucker.MMToPixelX(1.5), t = Drucker.MMToPixelX(1);
    c.Pen = TPen{clBlack, 1, psSolid};
    auto linie = [&](QPointF p, QPointF q) {
        c.MoveTo(int(RoundDouble(p.x())), int(RoundDouble(p.y())));
        c.LineTo(int(RoundDouble(q.x())), int(RoundDouble(q.y())));
    };
    linie(a + v * o, b + v * o);
    linie(a + v * o - v * t, a + v * o + v * t);
    linie(b + v * o - v * t, b + v * o + v * t);

    const QString text = Format(QStringLiteral("%.3f"), {a3.Distance(&b3)});
    // Page y grows downwards, hence the minus. An edge running straight down gives -90, which
    // lesewinkel turns to 90; Orientation takes tenths of a degree, so 900.
    const double winkel = lesewinkel(std::atan2(-(b.y() - a.y()), b.x() - a.x()) * 180 / std::numbers::pi);
    TFont& f = c.Font;
    f.Name = QStringLiteral("Arial");
    f.SetPixelsPerInch(Drucker.Dpi);
    f.SetHeight(-Drucker.MMToPixelY(2.5));
    f.Width = 0;
    f.Style = 0;
    f.Orientation = int(RoundDouble(winkel * 10));
    f.Color = clBlack;
    const double breite = c.TextWidth(text), hoehe = c.TextHeight(text);
    const double abstand = o + Drucker.MMToPixelX(0.5);
    // The text needs an edge as long as itself and, inward, 1.5 + 0.5 mm plus its own height: text
    // 3 mm high wants a panel 5 mm deep on the page. Otherwise the line stands without a number.
    if (g >= breite && w >= abstand + hoehe)
        textUmMitte(c, mitte + v * (abstand + hoehe / 2), winkel, text);
    c.Pen = altStift;
    c.Font = altSchrift;
    c.Brush = altPinsel;
}

void TScharenAufmass::ZeichneZuschnitt(TFlaeche& flaeche, TScharenFeld& feld)
{
    // Stays set after this call; ZeichneScharenGruppe later reads a panel's Feld->Flaeche to
    // choose the view.
    if (!feld.Flaeche)
        feld.Flaeche = &flaeche;
    feld.Pruefen();
    QString text;
    feld.GetZuschnittText(text);
    const double links = Drucker.MarginLeft;
    Schrift(9, fsBold);
    Text(links + 5, QStringLiteral("Zuschnitt (vorläufige Systemwerte)"));
    NeueZeile();
    Schrift(9, 0);
    QStringList zeilen = zeilenEnde(text).split(QLatin1Char('\n'));
    while (!zeilen.isEmpty() && zeilen.back().isEmpty())
        zeilen.removeLast();
    for (const QString& z : zeilen) {
        if (z == QStringLiteral("HINWEISE:"))
            Schrift(9, fsBold);
        Text(links + 5, z);
        NeueZeile();
    }
    Schrift(9, 0);
}

// --- groups of equal panels --------------------------------------------------------------

void TScharenAufmass::SammleGleicheScharen(TScharenFeld& feld, std::vector<std::unique_ptr<TScharenListe>>& gruppen)
{
    for (TSchare* s : feld.Scharen()) {
        // Laid flat, so that place and slope of a panel stay out of the comparison. The first
        // group that IstFuerFlaeche accepts takes the panel; with none, the panel opens a new one,
        // so groups keep the order of first appearance.
        std::unique_ptr<TFlaeche> form = CreateFromPunktliste(*s, ftUnbekannt, itNone, 0);
        RPunkt versatz;
        form->FlachlegenKopie(versatz);
        auto it = std::find_if(gruppen.begin(), gruppen.end(), [&](auto& g) { return g->IstFuerFlaeche(*form); });
        if (it == gruppen.end()) {
            gruppen.push_back(std::make_unique<TScharenListe>(form.get()));
            it = gruppen.end() - 1;
        }
        (*it)->Add(s);
    }
}

void TScharenAufmass::ZeichneScharenGruppe(TScharenListe& gruppe, std::vector<std::unique_ptr<TScharenListe>>& gruppen)
{
    for (auto& g : gruppen)
        g->SetSelected(false);
    gruppe.SetSelected(true);
    // The view follows the face of the first panel; without one the angles of the group before
    // stay.
    if (TSchare* erste = gruppe.Count() > 0 ? gruppe.GetSchare(0) : nullptr; erste && erste->Feld && erste->Feld->Flaeche)
        sichtFuer(*erste->Feld->Flaeche);
    ZeichneGruppenblock(gruppe);
    gruppe.SetSelected(false);
}

void TScharenAufmass::ZeichneGruppenblock(TScharenListe& gruppe)
{
    if (!gruppe.Flaeche)
        return;
    TFlaeche& form = *gruppe.Flaeche;
    const double links = Drucker.MarginLeft;
    Canvas& c = Leinwand();
    const bool hoch = form.Count() > 4;
    const int h = hoch ? 80 : 65;
    // Shapes with more than four corners take 80 mm and start a page; the group after one starts a
    // new page too, whatever its shape. Low groups share a page as long as 65 + 50 = 115 mm are
    // left.
    if (hoch || HoheGruppe) {
        if (Zeile > SeitenOben() + 2)
            NeueSeite();
    } else {
        PlatzPruefen(h + 50);
    }
    HoheGruppe = hoch;

    // Where the group's panels lie: only they are drawn with the project.
    Bildrechteck = Kleinplan();
    FitViewScaleXY(Bildrechteck, &Projekt, 1.0);
    // Whatever was registered before, such as the previous group, leaves first, or it would be
    // drawn as well.
    Projekt.FreeDrawObjects();
    Projekt.RegisterDrawObject(&gruppe);
    ZeichneProjektbild();

    // The edge numbers above the shape keep off the line above.
    Bildrechteck = Rect(Drucker.MMToPixelX(links + 20), Drucker.MMToPixelY(Zeile + KantennummerRand),
                        Drucker.MMToPixelX(SeitenRechts() - 52), Drucker.MMToPixelY(Zeile + h));
    std::unique_ptr<TFlaeche> kopie(static_cast<TFlaeche*>(form.Clone()));
    RPunkt versatz;
    kopie->FlachlegenKopie(versatz);
    SichtwinkelHalten winkel;
    draufsicht();
    TScharenEinzelflaechen einzel = WaehleEinzelflaechen(*kopie);
    FitViewScaleXY(Bildrechteck, kopie.get(), 1.0);
    {
        ScopedChange<bool> details(AllesZeichnen, true);
        kopie->Paint(Bildrechteck, c);
        c.Pen.Color = clBlack;
        c.Font.Style = 0;
        ZeichneKantennummern(*kopie);
    }

    // The length along the slope at the left.
    RPunkt min, max;
    InitMinMax(min, max);
    kopie->GetMinMax(min, max);
    TPunkt p1, p2;
    p1.SetPosition({min.X, min.Y, min.Z});
    p2.SetPosition({min.X, max.Y, min.Z});
    // Relies on the scale fitted to kopie above. The single areas and the rectangle further down
    // fit their own, so this line has to be drawn before them.
    const int y1 = p1.ToScreen(Bildrechteck).y(), y2 = p2.ToScreen(Bildrechteck).y();
    const int x = Drucker.MMToPixelX(links + 10), mm1 = Drucker.MMToPixelX(1), mm3 = Drucker.MMToPixelY(3),
              mm5 = Drucker.MMToPixelX(5);
    const TPen altStift = c.Pen;
    c.Pen = TPen{};
    auto linie = [&](int xa, int ya, int xb, int yb) {
        c.MoveTo(xa, ya);
        c.LineTo(xb, yb);
    };
    linie(x, y1, x, y2);
    linie(x - mm5, y1, x + mm5, y1);
    linie(x - mm5, y2, x + mm5, y2);
    linie(x - mm1, y1 - mm3, x, y1);
    linie(x, y1, x + mm1, y1 - mm3);
    linie(x - mm1, y2 + mm3, x, y2);
    linie(x, y2, x + mm1, y2 + mm3);
    c.Pen = altStift;
    {
        const TFont alt = c.Font;
        AufmassDrehschrift(*this, 3, 2, 90);
        const QString text = Format(QStringLiteral("%.3f m"), {kopie->GetSparrenlaenge()});
        // Turned upward, left of the line and centred on it.
        const int w = c.TextWidth(text), th = c.TextHeight(text);
        c.Brush.Style = bsClear;
        // At 90 degrees the text starts at its lower end: with y1 = 400, y2 = 200 and w = 60 it
        // runs from 330 up to 270, centred on 300.
        c.TextOut(x - th - Drucker.MMToPixelX(0.5), (y1 + y2) / 2 + w / 2, text);
        c.Font = alt;
    }
    Zeile += h + 2 * int(RoundDouble(Drucker.PixelToMMY(c.TextHeight(QStringLiteral("S")))));

    // Several single areas are announced by their number; otherwise a shape computed from its
    // bounding rectangle prints that formula and picture. A plain shape gets neither and goes
    // straight on to its formula lines.
    if (einzel.Flaechen.size() > 1) {
        Schrift(10, 0);
        Text(links + 5, Format(TranslateFormat(QStringLiteral("Die Fläche wurde in %d berechenbare Einzelflächen aufgeteilt")),
                               {int(einzel.Flaechen.size())}));
        NeueZeile();
        NeueZeile();
    } else if (kopie->IstUmrissBerechnung() && kopie->Umriss && kopie->Umriss->Count() >= 3) {
        TFlaeche& u = *kopie->Umriss;
        Schrift(10, 0);
        Text(links + 5, Translate(QStringLiteral("Die Fläche wird über das Umrissrechteck abzgl. außen")));
        NeueZeile();
        Text(links + 5, UmrissrechteckFormel(u));
        NeueZeile();
        ZeichneUmrissRechteck(*kopie);
    }
    for (TPolygon* p : einzel.Flaechen)
        ZeichneEinzelflaeche(*p, einzel.Flaechen, *kopie);
    NeueZeile();
    ZeichneKantenliste(*kopie);

    TSchare* erste = gruppe.Count() > 0 ? gruppe.GetSchare(0) : nullptr;
    // The panels of a group share one shape, so the first speaks for all. Without a cut length the
    // line is left out.
    if (erste && erste->ZuschnittLaenge > 0) {
        Schrift(10, fsBold);
        Text(links + 5, Format(QStringLiteral("%d x %s: Achse %s m, Zuschnitt %s x %s m"),
                               {gruppe.Count(), erste->Art, FormatFloat(QStringLiteral("0.000"), erste->Breite),
                                FormatFloat(QStringLiteral("0.000"), erste->ZuschnittBreite),
                                FormatFloat(QStringLiteral("0.000"), erste->ZuschnittLaenge)}));
        Schrift(10, 0);
        NeueZeile();
    }
    NeueZeile();
    NeueZeile();
}

namespace {

// One single area's lines with its sketch at the right; the sketch returns
// false when it draws nothing (the block is then lower).
template <class Skizze>
void einzelflaecheBlock(TScharenAufmass& d, TPolygon& polygon, double x, bool letzte, Skizze skizze)
{
    // May turn the page and so has to come before start is taken from Zeile.
    d.PlatzPruefen(30);
    d.Schrift(10, 0);
    int start = d.Zeile;
    d.Text(x, AufmassFormelText(polygon));
    polygon.SetSelected(true);
    d.Bildrechteck = d.Kleinplan();
    // Without a sketch the minimum height cancels out. From 100 with text down to 110 the block
    // ends at max(110, 100 + 35) = 135 with a sketch and at max(110, 65 + 35) = 110 without.
    if (!skizze())
        start -= EinzelflaecheHoehe;
    d.NeueZeile();
    d.Text(x, AufmassFormelWerte(polygon));
    d.NeueZeile();
    if (letzte)
        d.NeueZeile();
    d.Zeile = std::max(d.Zeile, start + EinzelflaecheHoehe);
    polygon.SetSelected(false);
}

// Pen, brush and font back at the end of a scope.
struct Zeichenzeug {
    // Copies pen and brush only; a font set within the scope stays.
    explicit Zeichenzeug(Canvas& c) : c(c), stift(c.Pen), pinsel(c.Brush) {}
    ~Zeichenzeug()
    {
        c.Pen = stift;
        c.Brush = pinsel;
    }
    Canvas& c;
    TPen stift;
    TBrush pinsel;
};

} // namespace

void TScharenAufmass::ZeichneEinzelflaeche(TPolygon& polygon, const std::vector<TPolygon*>& liste, TFlaeche& form)
{
    const bool letzte = !liste.empty() && liste.back() == &polygon;
    einzelflaecheBlock(*this, polygon, Drucker.MarginLeft + 10, letzte, [&] {
        if (liste.size() < 2)
            return false;
        Canvas& c = Leinwand();
        Zeichenzeug zeug(c);
        FitViewScaleXY(Bildrechteck, &form, 1.0);
        c.Pen = TPen{};
        c.Brush = TBrush{EinzelflaecheFarbe, bsSolid};
        const std::vector<QPoint> stueck = bildpunkte(polygon, Bildrechteck, false);
        if (!stueck.empty())
            c.Polygon(stueck);
        c.Brush.Style = bsClear;
        c.Polyline(bildpunkte(form, Bildrechteck, true));
        return true;
    });
}

// Draws the laid-flat rectangle dotted, with the pieces to subtract hatched in it, then lists each
// piece with its area and formulas. ZeichneGruppenblock prints the rectangle's own formula before
// the call.
void TScharenAufmass::ZeichneUmrissRechteck(TFlaeche& form)
{
    if (!form.Umriss)
        return;
    const double links = Drucker.MarginLeft;
    Canvas& c = Leinwand();
    NeueZeile();
    PlatzPruefen(80);
    Bildrechteck = Rect(Drucker.MMToPixelX(links + 20), Drucker.MMToPixelY(Zeile),
                        Drucker.MMToPixelX(SeitenRechts() - 52), Drucker.MMToPixelY(Zeile + 80));
    std::unique_ptr<TFlaeche> rechteck(static_cast<TFlaeche*>(form.Umriss->Clone()));
    RPunkt versatz;
    rechteck->FlachlegenKopie(versatz);
    FitViewScaleXY(Bildrechteck, rechteck.get(), 1.0);
    // These point into rechteck, which has to live until the last piece is listed.
    const std::vector<TFlaeche*> reste = FlaechenIn(*rechteck->Fehlflaechen);
    {
        ScopedChange<bool> details(AllesZeichnen, true);
        Zeichenzeug zeug(c);
        c.Pen.Style = psDot;
        c.Polyline(bildpunkte(*rechteck, Bildrechteck, true));
        c.Brush = TBrush{clBlack, bsDiagCross};
        for (TFlaeche* rest : reste) {
            const std::vector<QPoint> p = bildpunkte(*rest, Bildrechteck, false);
            if (!p.empty())
                c.Polygon(p);
        }
    }
    Zeile += 80;

    int nummer = 0;
    for (TFlaeche* rest : reste) {
        ++nummer;
        Schrift(10, fsBold);
        Text(links + 15, Format(TranslateFormat(QStringLiteral("Fehlfläche %d (%.3f qm)")),
                                {nummer, RoundDecimals(rest->GetMenge(true), 3)}));
        NeueZeile();
        const std::vector<TPolygon*> einzel = AufmassPolygone(rest->GetEinzelflaechen());
        for (TPolygon* p : einzel)
            einzelflaecheBlock(*this, *p, links + 20, p == einzel.back(), [&] {
                Zeichenzeug zeug(c);
                FitViewScaleXY(Bildrechteck, rest, 1.0);
                // First the whole piece in white with a dotted outline, then the single area
                // hatched over it; the other way round the white fill would cover the hatching.
                c.Pen = TPen{clBlack, 1, psDot};
                c.Brush = TBrush{clWhite, bsSolid};
                const std::vector<QPoint> stueck = bildpunkte(*rest, Bildrechteck, false);
                if (!stueck.empty())
                    c.Polygon(stueck);
                c.Pen = TPen{};
                c.Brush = TBrush{clBlack, bsDiagCross};
                const std::vector<QPoint> flaeche = bildpunkte(*p, Bildrechteck, false);
                if (!flaeche.empty())
                    c.Polygon(flaeche);
                return true;
            });
    }
}

namespace {

// Number of the edge that starts at this corner: the corner's Nummer, or its place counted from 1
// when that is 0, so index 2 gives 3. Drawing and edge list both use it and so agree.
int eckennummer(TPunkt& ecke, int index)
{
    return ecke.Nummer != 0 ? ecke.Nummer : index + 1;
}

} // namespace

void TScharenAufmass::ZeichneKantennummern(TFlaeche& form)
{
    Canvas& c = Leinwand();
    const TFont alt = c.Font;
    const int n = form.Count();
    const QPointF innen = schwerpunkt(bildpunkte(form, Bildrechteck, false));
    for (int i = 0; i < n; ++i) {
        TPunkt* k = form.Punkt(i);
        TPunkt* k2 = form.Punkt((i + 1) % n);
        if (!k || !k2)
            continue;
        const QPointF a = k->ToScreen(Bildrechteck), b = k2->ToScreen(Bildrechteck);
        const double l = std::hypot(b.x() - a.x(), b.y() - a.y());
        // Along the edge, read from the left, beside it outside the shape:
        // the numbers of a narrow panel's long edges do not meet.
        const double winkel = lesewinkel(l > 0 ? std::atan2(-(b.y() - a.y()), b.x() - a.x()) * 180 / std::numbers::pi : 0.0);
        AufmassDrehschrift(*this, 3, 2, winkel);
        const QString text = QString::number(eckennummer(*k, i));
        const QPointF mitte = (a + b) / 2;
        // The normal of the edge, reversed if it points to the middle of the shape, so the number
        // stands outside. An edge without length has no normal; its number goes above it on the
        // page.
        QPointF aussen = l > 0 ? QPointF(-(b.y() - a.y()) / l, (b.x() - a.x()) / l) : QPointF(0, -1);
        if (QPointF::dotProduct(innen - mitte, aussen) > 0)
            aussen = -aussen;
        textUmMitte(c, mitte + aussen * (c.TextHeight(text) / 2.0 + Drucker.MMToPixelX(0.5)), winkel, text);
    }
    c.Font = alt;
}

void TScharenAufmass::ZeichneKantenliste(TFlaeche& form)
{
    const int n = form.Count();
    for (int i = 0; i < n; ++i) {
        TPunkt* k = form.Punkt(i);
        TPunkt* k2 = form.Punkt((i + 1) % n);
        if (!k || !k2)
            continue;
        Text(Drucker.MarginLeft + 5, Format(QStringLiteral("Kante %2d"), {eckennummer(*k, i)}));
        TextRechts(SeitenRechts(), Format(QStringLiteral("%.3f m"), {k->Distance(k2)}));
        NeueZeile();
    }
}

// An empty last page is dropped within ZeichneScharenaufmass, while the document is still open.
void ScharenaufmassDrucken(TProjekt& projekt, TPagePrinter& drucker, const TScharenAufmassOptionen& optionen)
{
    drucker.BeginDoc();
    TScharenAufmass aufmass(projekt, drucker, optionen);
    aufmass.ZeichneScharenaufmass();
    drucker.EndDoc();
}
