// The overview picture of a roof area in the printed take-off.
#include "project/AufmassBerichtUebersicht.h"

#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "cad/dachortaliase.h"
#include "foundation/Canvas.h"
#include "foundation/Geometry.h"
#include "foundation/Languages.h"
#include "foundation/PageWrt.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "project/AufmassBericht.h"
#include "project/AufmassBerichtFlaechen.h"
#include "project/Projekt.h"

#include <cmath>

namespace {

// The height of the flat picture and of the room both pictures need, mm.
constexpr int BildHoehe = 80;
// Below the face, inside that height: the dimension across the slope, mm.
constexpr int MassRaum = 14;

// Rounds at the very end: label positions are worked out in fractions of a pixel first, so that
// the error of the cosine and sine steps is not rounded twice.
QPoint gerundet(const QPointF& p)
{
    return {int(RoundDouble(p.x())), int(RoundDouble(p.y()))};
}

// Goes through a temporary TPunkt because the conversion to pixels is one of its methods. The
// result holds for the view last fitted, so call it after FitViewScaleXY for the same rectangle.
QPoint aufBild(const RPunkt& p, const QRect& rechteck)
{
    TPunkt punkt;
    punkt.SetPosition(p);
    return punkt.ToScreen(rechteck);
}

} // namespace

// The sine is negated because y grows downwards on paper: 0 degrees gives (1, 0), 90 degrees gives
// (0, -1), which is straight up.
QPointF AufmassLeserichtung(double winkel)
{
    const double rad = DegToRad(winkel);
    return {std::cos(rad), -std::sin(rad)};
}

// Example: a plan angle of 120 becomes -120, lies between -270 and -90 and ends as 60. Exactly 90
// becomes -90 and is not turned, as both ranges leave out their limits.
double AufmassLesewinkel(double planwinkel)
{
    double a = -planwinkel;
    if ((a > 90 && a < 270) || (a < -90 && a > -270))
        a += 180;
    return a;
}

// The strip's four corners run from below p over p and n to below n. CalcLage then derives Gamma
// from them, so an edge is measured by the same calculation as a face. The order of the corners
// decides which way the angle counts.
double AufmassKantenwinkel(const TPunkt& p, const TPunkt& n)
{
    const RPunkt a = p.GetPosition(), b = n.GetPosition();
    const RPunkt ecken[] = {{a.X, a.Y, a.Z - 1}, a, b, {b.X, b.Y, b.Z - 1}};
    auto streifen = CreateFromArray<TFlaeche>(ecken, ftWand, itNone, 0);
    streifen->CalcLage(false);
    return streifen->Gamma;
}

// The edge belongs to the corner where it starts. If the face answers no following point, the line
// is still made, with a length of 0.
TAufmassKantenzeile AufmassKantenzeile(TFlaeche& flaeche, TPunkt& ecke)
{
    const TKantentyp typ = flaeche.GetKantentypAb(&ecke);
    auto* nach = dynamic_cast<TPunkt*>(flaeche.GetNext(&ecke));
    TAufmassKantenzeile zeile;
    zeile.Text = Format(TranslateFormat(QStringLiteral("%2d %s")), {int(ecke.Nummer), GetKantentypAnzeigename(typ)});
    zeile.Laenge = AufmassMeter(nach ? ecke.Distance(nach) : 0.0);
    return zeile;
}

// The angle is rounded to whole degrees before it is scaled, so 44.6 becomes 450 and not 446.
// Style is cleared too, which means a bold font set earlier does not carry over into the label.
void AufmassDrehschrift(TAufmassBericht& bericht, double hoeheMM, double breiteMM, double winkel)
{
    TFont& f = bericht.Leinwand().Font;
    f.Name = QStringLiteral("Arial");
    f.SetPixelsPerInch(bericht.Drucker.Dpi);
    f.SetHeight(bericht.Drucker.MMToPixelY(hoeheMM));
    f.Width = bericht.Drucker.MMToPixelX(breiteMM);
    f.Orientation = int(RoundDouble(winkel)) * 10;
    f.Style = 0;
}

// The plan is drawn from the original face, the flat picture from a turned copy, and the edge list
// from the original again. Bildrechteck and the fitted view are shared with the drawing helpers,
// so each picture sets both before it paints.
void DruckeFlaechenuebersicht(TAufmassBericht& bericht, TFlaeche& flaeche)
{
    TPagePrinter& d = bericht.Drucker;
    Canvas& c = bericht.Leinwand();
    flaeche.SetSelected(true);
    // Before the plan: plan and flat picture start on the same line.
    bericht.AufmassPlatzPruefen(BildHoehe);

    // The plan of the project with the area marked.
    const double rechts = bericht.SeitenRechts();
    // The plan takes the rightmost 50 mm and is 30 mm high. The flat picture ends 52 mm from the
    // right margin, which leaves a gap of 2 mm between them.
    bericht.Bildrechteck = Rect(d.MMToPixelX(rechts - 50), d.MMToPixelY(bericht.Y), d.MMToPixelX(rechts),
                                d.MMToPixelY(bericht.Y + 30));
    FitViewScaleXY(bericht.Bildrechteck, &bericht.Projekt, 1.0);
    bericht.ZeichneProjektbild();
    TCADBase* einzelflaechen = flaeche.GetEinzelflaechen();
    // Single faces are painted over the plan in their selected look. Without them, a face
    // calculated from its outline gets a black cross hatch over its polygon instead.
    if (einzelflaechen && einzelflaechen->Count() > 0) {
        einzelflaechen->SetSelected(true);
        einzelflaechen->Paint(bericht.Bildrechteck, c);
        einzelflaechen->SetSelected(false);
    } else if (flaeche.IstUmrissBerechnung()) {
        std::vector<QPoint> punkte;
        flaeche.GetPointArray(bericht.Bildrechteck, punkte);
        const TBrush alt = c.Brush;
        c.Brush = TBrush{clBlack, bsDiagCross};
        if (!punkte.empty())
            c.Polygon(punkte.data(), int(punkte.size()));
        c.Brush = alt;
    }
    // The selection has served the plan; it ends here so that the copy cloned below does not start
    // from a selected face. It is set to false whatever it was before the call.
    flaeche.SetSelected(false);

    // The area laid flat with its edges numbered. The copy carries the edge
    // types of the original's corners, so it is drawn in the edge colours;
    // the bottom of the picture is kept for the length dimension.
    const int oben = bericht.Y;
    bericht.Bildrechteck = Rect(d.MMToPixelX(bericht.SeitenLinks() + 20), d.MMToPixelY(oben), d.MMToPixelX(rechts - 52),
                                d.MMToPixelY(oben + BildHoehe - MassRaum));
    // The answers are dropped on purpose: what counts is that the corners have their edge types
    // before Clone takes them over.
    for (int i = 0; i < flaeche.Count(); ++i)
        if (TPunkt* ecke = flaeche.Punkt(i))
            flaeche.GetKantentypAb(ecke);
    // Laying flat moves the corners, so it is done on a copy and the project's face keeps its
    // position. The offset handed back is not needed here.
    std::unique_ptr<TFlaeche> kopie(static_cast<TFlaeche*>(flaeche.Clone()));
    RPunkt versatz;
    kopie->FlachlegenKopie(versatz);
    FitViewScaleXY(bericht.Bildrechteck, kopie.get(), 1.0);
    {
        ScopedChange<bool> alles(AllesZeichnen, true);
        kopie->Paint(bericht.Bildrechteck, c);
    }
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Font.Style = 0;
    // Kept after the style was reset and before the rotated label fonts are set. It is put back
    // before the text height for the new y position is measured; otherwise that height would come
    // from the 3 mm label font.
    const TFont schrift = c.Font;
    for (int i = 0; i < kopie->Count(); ++i)
        if (TPunkt* ecke = kopie->Punkt(i))
            ZeichneKantennummer(bericht, *kopie, *ecke);

    RPunkt min, max;
    InitMinMax(min, max);
    kopie->GetMinMax(min, max);
    // The smallest y of the flat copy lies at the bottom of the picture, so y1 is the lower end of
    // the slope dimension and y2 the upper one.
    const QPoint links = aufBild(min, bericht.Bildrechteck), rechtsOben = aufBild(max, bericht.Bildrechteck);
    const int mm1x = d.MMToPixelX(1), mm1y = d.MMToPixelY(1), mm3x = d.MMToPixelX(3), mm3y = d.MMToPixelY(3);
    const int mm5x = d.MMToPixelX(5), mm5y = d.MMToPixelY(5);

    // The length along the slope beside the face, from the lowest to the highest point.
    const int x0 = std::max(d.MMToPixelX(bericht.SeitenLinks() + 8), std::min(links.x(), rechtsOben.x()) - d.MMToPixelX(8));
    const int y1 = links.y(), y2 = rechtsOben.y();
    c.Line(x0 - mm5x, y1, x0 + mm5x, y1);
    c.Line(x0 - mm5x, y2, x0 + mm5x, y2);
    c.Line(x0, y2, x0, y1);
    c.MoveTo(x0 - mm1x, y1 - mm3y);
    c.LineTo(x0, y1);
    c.LineTo(x0 + mm1x, y1 - mm3y);
    c.MoveTo(x0 - mm1x, y2 + mm3y);
    c.LineTo(x0, y2);
    c.LineTo(x0 + mm1x, y2 + mm3y);
    AufmassDrehschrift(bericht, 3, 2, 90);
    // The slope length comes from the original face and not from the drawn distance, so the scale
    // and pixel rounding of the picture do not touch it.
    const QString laenge = AufmassMeter(flaeche.GetSparrenlaenge());
    const int ym = y1 + (y2 - y1) / 2;
    c.TextOut(x0 - c.TextWidth(laenge) / 2, ym + c.TextHeight(laenge), laenge);

    // The length across the slope under the face, over its widest extent.
    const int xa = std::min(links.x(), rechtsOben.x()), xb = std::max(links.x(), rechtsOben.x());
    // The line lies 9 mm below the face, its text starts 1 mm lower and is 3 mm high: 13 mm in
    // all, which fits into the 14 mm of MassRaum.
    const int yb = std::max(y1, y2) + d.MMToPixelY(9); // clear of the eaves' number
    c.Line(xa, yb - mm5y + mm1y, xa, yb + mm1y * 2);
    c.Line(xb, yb - mm5y + mm1y, xb, yb + mm1y * 2);
    c.Line(xa, yb, xb, yb);
    c.MoveTo(xa + mm3x, yb - mm1y);
    c.LineTo(xa, yb);
    c.LineTo(xa + mm3x, yb + mm1y);
    c.MoveTo(xb - mm3x, yb - mm1y);
    c.LineTo(xb, yb);
    c.LineTo(xb - mm3x, yb + mm1y);
    AufmassDrehschrift(bericht, 3, 2, 0);
    const QString breite = AufmassMeter(max.X - min.X);
    c.TextOut(xa + (xb - xa) / 2 - c.TextWidth(breite) / 2, yb + mm1y, breite);
    kopie.reset();
    c.Font = schrift;

    // Counted from the top of both pictures and not from what was drawn last, so the edge list
    // starts below the reserved height however small the face came out.
    bericht.Y = oben + BildHoehe + int(RoundDouble(d.PixelToMMY(c.TextHeight(QStringLiteral("S")))));
    for (int i = 0; i < flaeche.Count(); ++i)
        if (TPunkt* ecke = flaeche.Punkt(i))
            DruckeKantenzeile(bericht, flaeche, *ecke);
    bericht.AufmassNeueZeile();
}

// The number is centred on the edge along its reading direction on the paper.
void ZeichneKantennummer(TAufmassBericht& bericht, TFlaeche& kopie, TPunkt& ecke)
{
    // Without a following point there is no edge, and the corner gets no number.
    auto* nach = dynamic_cast<TPunkt*>(kopie.GetNext(&ecke));
    if (!nach)
        return;
    Canvas& c = bericht.Leinwand();
    const TFont alt = c.Font;
    const double winkel = AufmassLesewinkel(AufmassKantenwinkel(ecke, *nach));
    AufmassDrehschrift(bericht, 3, 2, winkel);
    const QString label = QString::number(ecke.Nummer);
    // The edge's middle is moved back by half the label width against the reading direction. At 0
    // degrees a label 12 pixels wide starts 6 pixels left of the middle; at 90 degrees it starts 6
    // pixels below it.
    QPointF p = aufBild(CalcMitte(ecke.GetPosition(), nach->GetPosition()), bericht.Bildrechteck);
    p -= AufmassLeserichtung(winkel) * (c.TextWidth(label) / 2.0);
    const QPoint q = gerundet(p);
    c.TextOut(q.x(), q.y() + c.TextHeight(label), label);
    c.Font = alt;
}

void DruckeKantenzeile(TAufmassBericht& bericht, TFlaeche& flaeche, TPunkt& ecke)
{
    const TAufmassKantenzeile zeile = AufmassKantenzeile(flaeche, ecke);
    bericht.Text(bericht.SeitenLinks() + 5, zeile.Text);
    bericht.TextRechts(bericht.SeitenRechts(), zeile.Laenge);
    bericht.AufmassNeueZeile();
}
