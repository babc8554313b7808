/*
 * Prints a calculated tapered-insulation roof as a paged document: a data sheet, the cutting list,
 * a summary with building physics, a board plan and a plan of the drainage areas. Everything goes
 * through one `TPlanDruck` record, whose margins are fixed once in pixels and whose `Y` is the
 * writing cursor that text, titles and legends push down the page. Text passes through
 * `SchreibeAbsatz`, which wraps it and changes pages; the drawings take the space left below the
 * cursor, so captions and legends must be written before the scale is fitted. Plan metres become
 * pixels through a `TPlanMassstab`, which board fills, outline and dimension chains of a page
 * share. Canvas pen, brush and font are shared state too, so the order of drawing steps matters.
 */
#include "flatroof/fdgefaelleberichtu.h"

#include "flatroof/fdplattenplanu.h"
#include "foundation/PageWrt.h"
#include "foundation/PascalFormat.h"

#include <QDate>
#include <functional>
#include <algorithm>
#include <cmath>

namespace {

// Used by both the legend and the drawing routines, so that a changed colour stays in step with
// its key.
constexpr TColor Grau = RGBToColor(128, 128, 128);
constexpr TColor Traufblau = RGBToColor(0, 64, 160);
constexpr TColor FlachzoneFuellung = RGBToColor(96, 176, 240);
constexpr TColor FlachzoneRand = RGBToColor(0, 80, 176);

// Indexed directly with a `TGALinienArt` value in the legend, so the order must follow that
// enumeration.
const QString LinienName[3] = {QStringLiteral("Kehle"), QStringLiteral("Grat"),
                               QStringLiteral("First (Wasserscheide)")};

// Red, green and blue of the first eight drainage areas; `GebietFarbe` computes a hue for higher
// positions, and its limit of 8 must match the row count here.
constexpr int GebietTabelle[8][3] = {{160, 210, 240}, {255, 200, 144}, {168, 224, 168}, {216, 168, 224},
                                     {240, 240, 144}, {255, 168, 168}, {144, 224, 224}, {255, 180, 200}};

Canvas& C(TPlanDruck& d)
{
    return d.Drucker->GetCanvas();
}

int MM(TPlanDruck& d, double mm)
{
    return d.Drucker->MMToPixelX(mm);
}

// Also turns the orientation back to 0, so choosing a font ends any rotated writing. The font
// colour is left alone; whoever changes it has to restore it.
void Schrift(TPlanDruck& d, const QString& name, int groesse, bool fett)
{
    TFont& f = C(d).Font;
    f.Name = name;
    f.SetSize(groesse);
    f.Style = fett ? fsBold : 0u;
    f.Orientation = 0;
}

void Arial(TPlanDruck& d, int groesse, bool fett = false)
{
    Schrift(d, QStringLiteral("Arial"), groesse, fett);
}

void Courier(TPlanDruck& d)
{
    Schrift(d, QStringLiteral("Courier New"), 9, false);
}

QString Z(double v, int n)
{
    return FDFloatToStr(v, n);
}

void SchreibeZeilen(TPlanDruck& d, const QStringList& zeilen)
{
    for (const QString& z : zeilen)
        SchreibeAbsatz(d, z);
}

// Leaves the fixed-pitch font selected, because the lines that follow a title line up their
// columns with blanks. A page that wants another font must choose it after the title.
void SchreibeTitel(TPlanDruck& d, const QString& titel)
{
    Arial(d, 14, true);
    SchreibeAbsatz(d, titel);
    d.Y += MM(d, 2);
    Courier(d);
}

void SchreibeAbschnitt(TPlanDruck& d, const QString& titel, const QStringList& zeilen)
{
    NeueSeite(d);
    SchreibeTitel(d, titel);
    SchreibeZeilen(d, zeilen);
}

// Gathers the whole sheet in a list and writes it in one go at the end, so page breaks are left to
// `SchreibeAbsatz`. It starts no page of its own, as it fills the one opened by `BeginDoc`.
void SchreibeDatenblatt(TPlanDruck& d, const TE4Eingabe& e, const TE4Ergebnis& r, const QString& projektname)
{
    SchreibeTitel(d, QStringLiteral("Gefälledämmplan"));
    const TGAEingabe& ga = r.GAEingabe;
    const TGAErgebnis& ge = r.GAErgebnis;
    QStringList z;
    z << QStringLiteral("Projekt:            ") + projektname;
    z << QStringLiteral("Datum:              ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    z << QString();
    z << QStringLiteral("Dachfläche:         ") + Z(ge.Dachflaeche, 2) + QStringLiteral(" m² (Kontur minus Aussparungen)");
    z << QStringLiteral("Gullys:             ") + QString::number(ge.Gullys.size()) +
             QStringLiteral(", Kehlen (Tieflinien): ") + QString::number(ga.Kehlen.size()) +
             QStringLiteral(", Lichtkuppel-Aussparungen: ") + QString::number(ga.Aussparungen.size());
    if (!ga.Traufen.empty())
        z << QStringLiteral("Traufkanten:        ") + QString::number(ga.Traufen.size()) +
                 QStringLiteral(", über die Traufe in die Rinne ") + Z(ge.FlaecheTraufe, 2) +
                 QStringLiteral(" m² (im Plan dunkelblau)");
    // The index is capped at 2, so a higher enumeration value shows the last text instead of
    // reading past the array. The slope basis below is capped the same way.
    z << QStringLiteral("Gefälleplatten:     ") + GetFormatText(ga.PlattenLaenge, ga.PlattenBreite) +
             QStringLiteral(" mm, Kante ") + E4KanteText[std::min<int>(e.Kante, 2)] + QStringLiteral(", λ ") +
             (e.Lambda > 0 ? Z(e.Lambda, 3) + QStringLiteral(" W/(mK)") : QStringLiteral("nicht angegeben"));
    z << QStringLiteral("Gefälle:            ") + Z(ga.Gefaelle * 100, 2) + QStringLiteral(" %, Gefälle über ") +
             GAGefaelleUeberText[std::min<int>(e.GefaelleUeber, 2)];
    // Thicknesses are held in metres and printed in mm, so 0.06 appears as 60. The base layer is
    // mentioned from above 0.0001 mm, which keeps a rounding remainder from printing a layer of 0
    // mm.
    z << QStringLiteral("min. Höhe:          ") + Z(ga.DickeTiefpunkt * 1000, 0) + QStringLiteral(" mm (am Tiefpunkt") +
             (ge.Grunddaemmung > 1e-7
                  ? QStringLiteral(", davon Grunddämmung ") + Z(ge.Grunddaemmung * 1000, 0) + QStringLiteral(" mm")
                  : QString()) +
             QLatin1Char(')');
    z << QStringLiteral("max. Höhe:          ") + Z(ge.DickeMax * 1000, 0) + QStringLiteral(" mm");
    z << QStringLiteral("mittl. Dicke und Volumen:");
    SchreibeVolumenZeilen(z, ge, r.Schnittliste, QStringLiteral("  "));
    z << QStringLiteral("Volumen:            ") + Z(r.Schnittliste.Bestellvolumen, 2) +
             QStringLiteral(" m³ Bestellung; ") + Z(ge.Volumen, 2) + QStringLiteral(" m³ geometrisch");
    z << QStringLiteral("Tiefpunkt-Streifen: ") + GetStreifenText(e);
    z << QStringLiteral("Grundplatte:        ") + GetGrundplatteText(e);
    if (!ge.Flachzonen.empty()) {
        z << QStringLiteral("  flach auf Tiefpunkthöhe, im Plan blau (Kehle waagerecht):");
        AddPlattenrasterZeilen(z, e, r, QStringLiteral("    "));
    }
    if (r.Bauphysik.MitGewicht)
        z << QStringLiteral("Gewicht:            ") + Z(r.Bauphysik.Gewicht, 0) + QStringLiteral(" kg (Rohdichte ") +
                 Z(r.Bauphysik.Rohdichte, 1) + QStringLiteral(" kg/m³)");
    z << QStringLiteral("Platten:            ") + QString::number(r.Schnittliste.Gesamt.Anzahl) +
             QStringLiteral(" Stück, davon ") + QString::number(ge.AnzahlZuschnitt) + QStringLiteral(" mit Zuschnitt");
    z << QString();
    z << QStringLiteral("Weitere Eingaben");
    z << (e.RUebrigeAngegeben ? QStringLiteral("  R übrige Schichten:  ") + Z(e.RUebrige, 3) + QStringLiteral(" m²K/W")
                              : QStringLiteral("  R übrige Schichten:  nicht angegeben"));
    z << QStringLiteral("  Anfangsdicke:        ") +
             (e.DickeAnfang > 0 ? Z(e.DickeAnfang, 1) + QStringLiteral(" mm") : QStringLiteral("nicht angegeben"));
    z << QStringLiteral("  Grunddämmung:        ") +
             (e.DickeGrund > 0 ? Z(e.DickeGrund, 1) + QStringLiteral(" mm") : QStringLiteral("nicht angegeben"));
    z << QStringLiteral("  Verlegestart am Gully: ") + (e.VerlegestartAmGully ? QStringLiteral("an") : QStringLiteral("aus"));
    z << QString();
    z << QStringLiteral("Hinweise");
    z << QStringLiteral("  Rechenmodell maximaldickes Dach im Plattenraster (Prototyp, kein Normverfahren).");
    z << QStringLiteral("  Der U-Wert gilt für den eingegebenen Schichtaufbau; kein Nachweis nach dem GEG.");
    z << QStringLiteral("  Plattenplan, Schnittliste und Volumen ersetzen nicht die Verlegeanleitung des Herstellers.");
    SchreibeZeilen(d, z);
}

// Rounds the scaled distance from the plan's left edge before adding the page offset. With MinX 0,
// Faktor 200 and LinksPx 300, x = 2.5 gives 500 + 300 = 800.
int PX(const TPlanMassstab& m, double x)
{
    return int(std::lround((x - m.MinX) * m.Faktor)) + m.LinksPx;
}

// Plan Y grows upwards but page Y grows downwards, hence the subtraction from the bottom edge.
// With MinY 0, Faktor 200 and UntenPx 2000, y = 2.5 gives 1500. For a rectangle, the larger plan Y
// therefore yields the upper page edge.
int PY(const TPlanMassstab& m, double y)
{
    return m.UntenPx - int(std::lround((y - m.MinY) * m.Faktor));
}

std::vector<QPoint> Seite(const TPlanMassstab& m, const TPRPolygon& polygon)
{
    std::vector<QPoint> b;
    b.reserve(polygon.size());
    for (const TPRPunkt& p : polygon)
        b.emplace_back(PX(m, p.X), PY(m, p.Y));
    return b;
}

// Keeps 18 mm free on the left and at the bottom for the two dimension chains, which lie 7 mm and
// 14 mm outside the plan. The top comes from the cursor, so call this after the legend and all
// text above the drawing.
void PlanRahmen(TPlanDruck& d, TPlanMassstab& m, const TE4Ergebnis& r)
{
    PlanEinpassen(m, r, d.Links + MM(d, 18), d.Y + MM(d, 4), d.Rechts - MM(d, 2), d.Unten - MM(d, 18));
}

// A legend item that would pass the right edge starts a new row.
void LegendePlatz(TPlanDruck& d, int& x, const QString& text)
{
    if (x + MM(d, 6) + C(d).TextWidth(text) > d.Rechts) {
        d.Y += Zeilenhoehe(d);
        x = d.Links;
    }
}

// `LegendePlatz` may change both `x` and `d.Y`, so it has to run before anything of the item is
// drawn. On return `x` stands 4 mm behind the text, ready for the next item, and the brush is
// clear.
void LegendeFeld(TPlanDruck& d, int& x, TColor fuellung, TColor rand, const QString& text)
{
    Canvas& c = C(d);
    LegendePlatz(d, x, text);
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Pen.Color = rand;
    c.Brush.Style = bsSolid;
    c.Brush.Color = fuellung;
    c.Rectangle(x, d.Y, x + MM(d, 4), d.Y + MM(d, 3));
    c.Brush.Style = bsClear;
    c.TextOut(x + MM(d, 5), d.Y, text);
    x += MM(d, 5) + c.TextWidth(text) + MM(d, 4);
}

void LegendeLinie(TPlanDruck& d, int& x, TColor farbe, double breiteMM, const QString& text)
{
    Canvas& c = C(d);
    LegendePlatz(d, x, text);
    c.Pen.Style = psSolid;
    c.Pen.Color = farbe;
    c.Pen.Width = MM(d, breiteMM);
    c.Line(x, d.Y + MM(d, 1.5), x + MM(d, 6), d.Y + MM(d, 1.5));
    c.Pen.Width = 1;
    c.Pen.Color = clBlack;
    c.TextOut(x + MM(d, 7), d.Y, text);
    x += MM(d, 7) + c.TextWidth(text) + MM(d, 4);
}

// Items flow from left to right and are listed just for what the result contains. The last row is
// closed at the end, so the cursor is below the legend when the plan is fitted.
void ZeichneLegende(TPlanDruck& d, const TE4Ergebnis& r, double dmin, double dmax)
{
    Canvas& c = C(d);
    Arial(d, 7);
    c.Brush.Style = bsClear;
    int x = d.Links;
    const QString legende = QStringLiteral("Legende:");
    c.TextOut(x, d.Y, legende);
    x += c.TextWidth(legende) + MM(d, 2);
    // With `dmin` above `dmax` there is no thickness range to show, and the colour scale is left
    // out.
    if (dmin <= dmax) {
        const QString t = QStringLiteral("Plattenfarbe nach Dicke: dünn ") + Z(dmin * 1000, 0) +
                          QStringLiteral(" mm ... dick ") + Z(dmax * 1000, 0) + QStringLiteral(" mm");
        LegendePlatz(d, x, t);
        // Equal thicknesses get one box, otherwise five evenly spaced ones including both ends:
        // 0.06 to 0.14 m gives 60, 80, 100, 120 and 140 mm. The single box also avoids dividing by
        // n - 1 = 0.
        const int n = dmax - dmin < 1e-9 ? 1 : 5;
        for (int i = 0; i < n; ++i) {
            c.Pen.Style = psSolid;
            c.Pen.Color = Grau;
            c.Pen.Width = 1;
            c.Brush.Style = bsSolid;
            c.Brush.Color = DickenFarbe(n == 1 ? dmin : dmin + (dmax - dmin) * i / (n - 1), dmin, dmax);
            c.Rectangle(x + i * MM(d, 4), d.Y, x + (i + 1) * MM(d, 4) + 1, d.Y + MM(d, 3));
        }
        c.Brush.Style = bsClear;
        x += n * MM(d, 4) + MM(d, 1);
        c.TextOut(x, d.Y, t);
        x += c.TextWidth(t) + MM(d, 4);
    }
    if (!r.GAEingabe.Traufen.empty())
        LegendeLinie(d, x, Traufblau, 1, QStringLiteral("Traufkante (Wasser läuft über die Kante in die Rinne)"));
    if (!r.GAErgebnis.Flachzonen.empty())
        LegendeFeld(d, x, FlachzoneFuellung, FlachzoneRand, QStringLiteral("flach auf Tiefpunkthöhe"));
    for (TGALinienArt art : {glKehle, glGrat, glWasserscheide})
        if (CountGALinien(r.GAErgebnis.Linien, art) > 0)
            LegendeLinie(d, x, LinienFarbe(art), 0.6, LinienName[art]);
    if (!r.GAErgebnis.Gullys.empty()) {
        const QString t = QStringLiteral("Gully G1, G2 ...");
        LegendePlatz(d, x, t);
        c.Pen.Color = clBlack;
        c.Pen.Width = MM(d, 0.3);
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        c.Ellipse(x, d.Y, x + MM(d, 3), d.Y + MM(d, 3));
        c.Brush.Style = bsClear;
        c.Pen.Width = 1;
        c.TextOut(x + MM(d, 4), d.Y, t);
        x += MM(d, 4) + c.TextWidth(t) + MM(d, 4);
    }
    if (!r.GAEingabe.Aussparungen.empty())
        LegendeFeld(d, x, clWhite, Grau, QStringLiteral("Lichtkuppel-Aussparung"));
    c.Brush.Style = bsClear;
    c.Pen.Color = clBlack;
    d.Y += Zeilenhoehe(d);
}

// Paints over the boards or drainage areas already on the page: flat zones first, then roof
// openings, contour, eaves and finally the gullies, so that later marks stay visible on earlier
// fills. Both plan pages share it and thus show the same outline.
void ZeichnePlanGrundriss(TPlanDruck& d, const TPlanMassstab& m, const TE4Ergebnis& r)
{
    Canvas& c = C(d);
    c.Pen.Style = psSolid;
    c.Pen.Color = FlachzoneRand;
    c.Pen.Width = MM(d, 0.6);
    c.Brush.Style = bsSolid;
    c.Brush.Color = FlachzoneFuellung;
    for (const TGAFlachzone& z : r.GAErgebnis.Flachzonen)
        if (z.Polygon.size() > 2)
            c.Polygon(Seite(m, z.Polygon));
    c.Pen.Width = 1;
    c.Pen.Color = clBlack;
    c.Brush.Style = bsClear;
    c.Pen.Color = Grau;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    for (const TPRPolygon& a : r.GAEingabe.Aussparungen)
        if (a.size() > 2)
            c.Polygon(Seite(m, a));
    // The contour must be drawn without a fill, or it would cover everything painted inside it so
    // far.
    c.Brush.Style = bsClear;
    c.Pen.Color = clBlack;
    c.Pen.Width = MM(d, 0.5);
    c.Polygon(Seite(m, r.GAEingabe.Kontur));
    c.Pen.Color = Traufblau;
    c.Pen.Width = MM(d, 1);
    for (const TGATieflinie& t : r.GAEingabe.Traufen)
        c.Line(PX(m, t.X1), PY(m, t.Y1), PX(m, t.X2), PY(m, t.Y2));
    c.Pen.Color = clBlack;
    c.Pen.Width = MM(d, 0.3);
    const int rad = MM(d, 1.5);
    Arial(d, 7, true);
    const int hg = c.TextExtent(QStringLiteral("G")).height();
    for (size_t k = 0; k < r.GAErgebnis.Gullys.size(); ++k) {
        const QString label = QStringLiteral("G") + QString::number(k + 1);
        const int x = PX(m, r.GAErgebnis.Gullys[k].X), y = PY(m, r.GAErgebnis.Gullys[k].Y);
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        c.Ellipse(x - rad, y - rad, x + rad, y + rad);
        c.Pen.Width = 1;
        // The label box sits at the upper right of the circle and is still filled white, so the
        // name stays readable over coloured ground. It is 1 mm wider than the text, which starts
        // half a millimetre in.
        c.Rectangle(x + rad, y - rad - hg, x + rad + MM(d, 1) + c.TextWidth(label), y - rad);
        c.Pen.Width = MM(d, 0.3);
        c.Brush.Style = bsClear;
        c.TextOut(x + rad + MM(d, 0.5), y - rad - hg, label);
    }
    c.Pen.Width = 1;
    Arial(d, 7);
}

// One axis of the chains: `wert` of a corner, the page position of a value,
// and how a chain, a tick and a text sit on that axis.
void ZeichneKetten(TPlanDruck& d, const std::vector<double>& q, bool waagerecht, int basis,
                   const std::function<int(double)>& pos)
{
    Canvas& c = C(d);
    const int t = MM(d, 1.2);
    const int h0 = c.TextExtent(QStringLiteral("0")).height();
    // `front()` and `back()` below need at least one value.
    if (q.empty())
        return;
    // Pass 0 is the detailed chain next to the plan, pass 1 the overall length further out. Values
    // 0, 4 and 10 give 4 m and 6 m on the inner chain and 10 m on the outer. With two values or
    // fewer the inner chain would only repeat the outer one and is skipped.
    for (int kette = 0; kette < 2; ++kette) {
        if (kette == 0 && q.size() <= 2)
            continue;
        const int lage = waagerecht ? basis + MM(d, 7 * (kette + 1)) : basis - MM(d, 7 * (kette + 1));
        const int a = pos(q.front()), b = pos(q.back());
        if (waagerecht)
            c.Line(a, lage, b, lage);
        else
            c.Line(lage, a, lage, b);
        std::vector<double> punkte = kette == 0 ? q : std::vector<double>{q.front(), q.back()};
        for (double v : punkte) {
            const int p = pos(v);
            if (waagerecht)
                c.Line(p - t / 2, lage + t / 2, p + t / 2, lage - t / 2);
            else
                c.Line(lage - t / 2, p + t / 2, lage + t / 2, p - t / 2);
        }
        for (size_t j = 0; j + 1 < punkte.size(); ++j) {
            const QString text = Z(punkte[j + 1] - punkte[j], 2) + QStringLiteral(" m");
            const int w = c.TextWidth(text);
            const int p1 = pos(punkte[j]), p2 = pos(punkte[j + 1]);
            // A length that would leave less than about half a millimetre on either side is
            // dropped, while its line and ticks stay. The absolute value is needed because page
            // positions fall as plan Y rises.
            if (w >= std::abs(p2 - p1) - MM(d, 1))
                continue;
            if (waagerecht) {
                c.TextOut((p1 + p2 - w) / 2, lage - h0 - MM(d, 0.3), text);
            } else {
                // Orientation counts in tenths of a degree, so the text runs upwards. It therefore
                // starts at its lower end, half its width below the middle of the segment. The
                // width was measured before the font was turned, and the turn is undone at once
                // for the next text.
                c.Font.Orientation = 900;
                c.TextOut(lage - h0 - MM(d, 0.3), (p1 + p2 + w) / 2, text);
                c.Font.Orientation = 0;
            }
        }
    }
}

void ZeichneMassketten(TPlanDruck& d, const TPlanMassstab& m, const TE4Ergebnis& r)
{
    Canvas& c = C(d);
    c.Pen.Style = psSolid;
    c.Pen.Color = clBlack;
    c.Pen.Width = MM(d, 0.2);
    c.Brush.Style = bsClear;
    Arial(d, 7);
    std::vector<double> xs, ys;
    for (const TPRPunkt& p : r.GAEingabe.Kontur) {
        xs.push_back(p.X);
        ys.push_back(p.Y);
    }
    // The corner X values hang below the plan and the corner Y values to its left, each with the
    // mapping of its own axis, so the chains line up with the drawn corners.
    ZeichneKetten(d, MassPunkte(xs), true, m.UntenPx, [&](double v) { return PX(m, v); });
    ZeichneKetten(d, MassPunkte(ys), false, m.LinksPx, [&](double v) { return PY(m, v); });
    c.Font.Orientation = 0;
    c.Pen.Width = 1;
}

void ZeichnePlattenplanSeite(TPlanDruck& d, const TE4Ergebnis& r)
{
    Canvas& c = C(d);
    NeueSeite(d);
    SchreibeTitel(d, QStringLiteral("Gefälledämmplan"));
    Arial(d, 7);
    QString unterschrift = QStringLiteral(
        "Platten mit Namen wie in der Schnittliste, darunter die größte Gesamtdicke in mm; Farbe nach Dicke.");
    if (!r.GAErgebnis.Flachzonen.empty())
        unterschrift += QStringLiteral(
            " Blau: flach auf Tiefpunkthöhe (Tiefpunkt-Streifen entlang der Kehle, Grundplatte am Einzelgully).");
    // Broken at the right edge like every paragraph: in one piece the
    // caption with flat zones runs off the page.
    SchreibeAbsatz(d, unterschrift);
    // The same limits go to the legend and to the board fills; otherwise the key would not match
    // the colours in the plan.
    double dmin, dmax;
    PlattenDickenGrenzen(r, dmin, dmax);
    ZeichneLegende(d, r, dmin, dmax);
    TPlanMassstab m;
    PlanRahmen(d, m, r);
    Arial(d, 7);
    const int h = c.TextExtent(QStringLiteral("Wg")).height();
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Pen.Color = Grau;
    for (int k = 0; k < int(r.GAErgebnis.Platten.size()); ++k) {
        const TGAPlatte& p = r.GAErgebnis.Platten[size_t(k)];
        // Boards can reach past the roof edge, so the part inside the contour is drawn. If fewer
        // than three corners remain, the board is skipped, but `k` still counts it, because the
        // name lookup uses the board's index.
        const TPRPolygon teil = ClipPolygonRechteck(r.GAEingabe.Kontur, p.X0, p.Y0, p.X1, p.Y1);
        if (teil.size() < 3)
            continue;
        const std::vector<QPoint> b = Seite(m, teil);
        c.Brush.Style = bsSolid;
        c.Brush.Color = DickenFarbe(p.DickeMax, dmin, dmax);
        c.Polygon(b);
        c.Font.Color = PlattenSchriftFarbe(p.DickeMax, dmin, dmax);
        c.Brush.Style = bsClear;
        const QString n = GetPlattenName(r.Schnittliste, k);
        const QString t = Z(p.DickeMax * 1000, 0);
        // Unlike the screen, a board without a name keeps its thickness
        // only where both would fit.
        BeschrifteFlaeche(c, b, n, t, h, false);
    }
    // The board labels change the font colour to suit their fill; without this reset the gully
    // names and dimensions would take over the colour of the last board.
    c.Font.Color = clBlack;
    c.Pen.Style = psSolid;
    c.Pen.Width = MM(d, 0.6);
    for (const TGALinie& l : r.GAErgebnis.Linien) {
        c.Pen.Color = LinienFarbe(l.Art);
        c.Line(PX(m, l.P1.X), PY(m, l.P1.Y), PX(m, l.P2.X), PY(m, l.P2.Y));
    }
    c.Pen.Width = 1;
    c.Pen.Color = clBlack;
    ZeichnePlanGrundriss(d, m, r);
    ZeichneMassketten(d, m, r);
}

void ZeichneEntwaesserungsgebiete(TPlanDruck& d, const TE4Ergebnis& r)
{
    Canvas& c = C(d);
    const TGAErgebnis& ge = r.GAErgebnis;
    // The number of gully colours; eaves take the colours after them. Legend and raster must pass
    // the same number to `GebietFarbe`, or their colours would differ.
    const int n = int(std::max(ge.Gullys.size(), ge.FlaecheJeGully.size()));
    NeueSeite(d);
    SchreibeTitel(d, QStringLiteral("Entwässerungsgebiete"));
    Arial(d, 8);
    const auto feld = [&](int x, int ziel) {
        c.Pen.Style = psSolid;
        c.Pen.Color = clBlack;
        c.Pen.Width = 1;
        c.Brush.Style = bsSolid;
        c.Brush.Color = GebietFarbe(n, ziel);
        c.Rectangle(x, d.Y, x + MM(d, 4), d.Y + MM(d, 3));
        c.Brush.Style = bsClear;
    };
    // Starts with the total area draining over the eaves, so the loop over the single eaves lists
    // its areas without adding them again.
    double summe = ge.FlaecheTraufe;
    for (size_t i = 0; i < ge.FlaecheJeGully.size(); ++i) {
        // Three entries per row, in columns of 56 mm. The cursor moves on after the third entry or
        // the last one, so four gullies fill two rows.
        const int x = d.Links + int(i % 3) * MM(d, 56);
        feld(x, int(i));
        c.TextOut(x + MM(d, 6), d.Y,
                  QStringLiteral("Gebiet ") + QString::number(i + 1) + QStringLiteral(" (G") + QString::number(i + 1) +
                      QStringLiteral("): ") + Z(ge.FlaecheJeGully[i], 2) + QStringLiteral(" m²"));
        summe += ge.FlaecheJeGully[i];
        if (i % 3 == 2 || i + 1 == ge.FlaecheJeGully.size())
            d.Y += Zeilenhoehe(d);
    }
    for (size_t j = 0; j < ge.FlaecheJeTraufe.size(); ++j) {
        feld(d.Links, -10 - int(j));
        const QString name = j < ge.TraufenTexte.size() ? ge.TraufenTexte[j] : QString();
        c.TextOut(d.Links + MM(d, 6), d.Y,
                  name + QStringLiteral(" (über die Traufe in die Rinne): ") + Z(ge.FlaecheJeTraufe[j], 2) +
                      QStringLiteral(" m²"));
        d.Y += Zeilenhoehe(d);
    }
    QString s = QStringLiteral("Summe ") + Z(summe, 2) + QStringLiteral(" m², Dachfläche ") + Z(ge.Dachflaeche, 2) +
                QStringLiteral(" m²");
    if (ge.FlaecheUnentwaessert > 0)
        s += QStringLiteral("; grau: unentwässert (Kehle ohne Gully) ") + Z(ge.FlaecheUnentwaessert, 2) +
             QStringLiteral(" m²");
    c.TextOut(d.Links, d.Y, s);
    d.Y += Zeilenhoehe(d);

    TPlanMassstab m;
    PlanRahmen(d, m, r);
    // The target lookup works on an input record, so a copy gets the gullies of the result. Its
    // indices then agree with the areas in the legend and the G numbers in the plan.
    TGAEingabe ziele = r.GAEingabe;
    ziele.Gullys = ge.Gullys;
    double minX, maxX, minY, maxY;
    PlanGrenzen(r.GAEingabe.Kontur, minX, maxX, minY, maxY);
    int nx = 1, ny = 1;
    const double zelle = GebietRaster(maxX - minX, maxY - minY, nx, ny);
    c.Pen.Style = psSolid;
    c.Pen.Width = MM(d, 0.2);
    c.Brush.Style = bsSolid;
    std::vector<int> reihe(size_t(nx), -2);
    for (int k = 0; k < ny; ++k) {
        for (int l = 0; l < nx; ++l) {
            const TPRPunkt p{minX + (l + 0.5) * zelle, minY + (k + 0.5) * zelle};
            // Target codes: 0 and up is a gully index, -1 a point without a gully, -2 a point off
            // the insulated surface, and -10 - e the eaves with index e. `GebietFarbe` knows the
            // same codes, so the first eaves is -10 and the second -11.
            int ziel = -2;
            if (PunktAufDaemmflaeche(r, p.X, p.Y)) {
                ziel = GetGAGully(ziele, p);
                // Eaves are asked for when no gully was found; if none is found either, -1 remains
                // and the cell turns grey as undrained.
                if (ziel == -1 && !ziele.Traufen.empty()) {
                    const int e = GetGATraufe(ziele, p);
                    if (e >= 0)
                        ziel = -10 - e;
                }
            }
            reihe[size_t(l)] = ziel;
        }
        // Joins neighbouring cells with the same target into one rectangle, which saves many
        // drawing calls. A row 0, 0, 1, -2 gives one rectangle over two cells and one over a
        // single cell; the run of -2 is left unpainted.
        for (int a = 0; a < nx;) {
            int b = a;
            while (b + 1 < nx && reihe[size_t(b + 1)] == reihe[size_t(a)])
                ++b;
            if (reihe[size_t(a)] != -2) {
                const TColor f = GebietFarbe(n, reihe[size_t(a)]);
                c.Pen.Color = f;
                c.Brush.Color = f;
                // The upper edge comes from row k + 1, because page Y is reversed. The extra pixel
                // to the right and below closes seams that rounding could leave between
                // neighbouring rectangles.
                c.Rectangle(PX(m, minX + a * zelle), PY(m, minY + (k + 1) * zelle), PX(m, minX + (b + 1) * zelle) + 1,
                            PY(m, minY + k * zelle) + 1);
            }
            a = b + 1;
        }
    }
    c.Pen.Style = psSolid;
    // Comes after the raster, whose square cells would otherwise cover the outline and the
    // gullies.
    ZeichnePlanGrundriss(d, m, r);
    ZeichneMassketten(d, m, r);
}

// The page writer's header and footer widths are read with a point.
QString Breite(double mm)
{
    return FloatToStr(mm, TFormatSettings::Invariant());
}

} // namespace

// Depends on the font selected at the moment of the call, so choose the font first. The factor 6/5
// adds a fifth as spacing in whole pixels: a text height of 35 gives 42.
int Zeilenhoehe(TPlanDruck& d)
{
    return C(d).TextExtent(QStringLiteral("Wg")).height() * 6 / 5;
}

// The page change runs under Arial 8, the font also set before `BeginDoc`, and then the caller's
// font returns. A paragraph can therefore break across pages and continue in its own font.
void NeueSeite(TPlanDruck& d)
{
    Canvas& c = C(d);
    const TFont alt = c.Font;
    Arial(d, 8);
    d.Drucker->NewPage();
    c.Font = alt;
    d.Y = d.Oben;
}

// Takes the longest fitting piece off the front until nothing is left. Counting one unit per
// character and a width of 10, "aaaa bbbb cccc" yields "aaaa bbbb" and then "cccc" behind six
// blanks. An empty text yields one empty line, which `SchreibeAbsatz` turns into a blank row.
QStringList BrichAbsatz(Canvas& c, const QString& text, int breite)
{
    QStringList zeilen;
    QString rest = text;
    do {
        QString zeile;
        if (c.TextWidth(rest) <= breite) {
            zeile = rest;
            rest.clear();
        } else {
            // The last blank from position 2 on whose text before fits and is
            // more than blanks; the indent of a continued line is no place
            // to break.
            int bruch = -1;
            for (int i = int(rest.size()) - 1; i >= 1; --i) {
                if (rest[i] != QLatin1Char(' '))
                    continue;
                const QString vor = rest.left(i);
                // Everything further left is blank as well, so the search can stop. Breaking
                // inside the indent would put the same indent back in front of the rest and the
                // loop would never end.
                if (vor.trimmed().isEmpty())
                    break;
                if (c.TextWidth(vor) <= breite) {
                    bruch = i;
                    break;
                }
            }
            // Without a usable blank the remainder stays in one piece, even if it is wider than
            // the column.
            if (bruch < 0) {
                zeile = rest;
                rest.clear();
            } else {
                zeile = rest.left(bruch);
                QString danach = rest.mid(bruch + 1);
                int k = 0;
                while (k < danach.size() && danach[k].unicode() < 33)
                    ++k;
                danach = danach.mid(k);
                // If nothing but blanks followed the break, the rest becomes empty and no line
                // consisting of the indent alone is added.
                rest = danach.isEmpty() ? QString() : QStringLiteral("      ") + danach;
            }
        }
        zeilen << zeile;
    } while (!rest.isEmpty());
    return zeilen;
}

void SchreibeAbsatz(TPlanDruck& d, const QString& text)
{
    Canvas& c = C(d);
    c.Font.Color = clBlack;
    c.Brush.Style = bsClear;
    for (const QString& zeile : BrichAbsatz(c, text, d.Rechts - d.Links)) {
        // Checked before every line, so a paragraph may start on one page and end on the next. The
        // height is measured again each time, with the font that `NeueSeite` has restored.
        if (d.Y + Zeilenhoehe(d) > d.Unten)
            NeueSeite(d);
        if (!zeile.isEmpty())
            c.TextOut(d.Links, d.Y, zeile);
        d.Y += Zeilenhoehe(d);
    }
}

// Maps a target code to its fill. Codes from -10 downwards follow the gullies: with 3 gullies, -10
// becomes position 3 and -11 position 4. Other negative codes are grey.
TColor GebietFarbe(int anzahl, int index)
{
    int i = index;
    if (index <= -10)
        i = anzahl + (-10 - index);
    else if (index < 0)
        return RGBToColor(192, 192, 192);
    if (i < 8)
        return RGBToColor(GebietTabelle[i][0], GebietTabelle[i][1], GebietTabelle[i][2]);
    // Beyond the table the hue advances by the golden angle, which keeps successive colours well
    // apart. Saturation 0.35 and brightness 0.95 keep them pale. Position 8 has hue 0.05, so
    // sector 0 with f = 0.3, giving 242, 183, 157.
    double h = (i - 8) * 137.508 / 360 + 0.05;
    h -= std::floor(h);
    // Rounding could bring 6h up to 6 for a hue just below 1; the limit keeps it in the last
    // sector.
    const int sektor = std::min(5, int(6 * h));
    const double f = 6 * h - sektor;
    const int v = int(std::lround(0.95 * 255));
    const int p = int(std::lround(0.95 * 0.65 * 255));
    const int q = int(std::lround(0.95 * (1 - 0.35 * f) * 255));
    const int t = int(std::lround(0.95 * (1 - 0.35 * (1 - f)) * 255));
    switch (sektor) {
    case 0: return RGBToColor(v, t, p);
    case 1: return RGBToColor(q, v, p);
    case 2: return RGBToColor(p, v, t);
    case 3: return RGBToColor(p, q, v);
    case 4: return RGBToColor(t, p, v);
    default: return RGBToColor(v, p, q);
    }
}

// Removes coordinates closer than 0.1 mm to one already kept, so corners on the same line give one
// tick; the first seen stays. 0, 10, 10, 0.00005, 4 becomes 0, 4, 10. The result must be sorted,
// because the chains take its first and last value as their ends.
std::vector<double> MassPunkte(std::vector<double> werte)
{
    std::vector<double> q;
    for (double w : werte)
        if (std::none_of(q.begin(), q.end(), [&](double v) { return std::fabs(v - w) < 1e-4; }))
            q.push_back(w);
    std::sort(q.begin(), q.end());
    return q;
}

// Limits the longer side to about 250 cells, with cells no smaller than 0.05 m. A 20 by 10 m roof
// gets cells of 0.08 m, 250 by 125; at 5 m length the minimum applies and gives 100 cells.
double GebietRaster(double ausdehnungX, double ausdehnungY, int& nx, int& ny)
{
    const double c = std::max(std::max(ausdehnungX, ausdehnungY) / 250, 0.05);
    // The small deduction keeps a quotient that lies just above a whole number through rounding
    // from adding a column. At least one cell remains even for an extent of 0.
    nx = std::max(1, int(std::ceil(ausdehnungX / c - 1e-9)));
    ny = std::max(1, int(std::ceil(ausdehnungY / c - 1e-9)));
    return c;
}

void PlanEinpassen(TPlanMassstab& m, const TE4Ergebnis& ergebnis, int links, int oben, int rechts, int unten)
{
    double minX, maxX, minY, maxY;
    PlanGrenzen(ergebnis.GAEingabe.Kontur, minX, maxX, minY, maxY);
    // The lower bound avoids a division by zero for a contour without width or height.
    const double ex = std::max(maxX - minX, 1e-6), ey = std::max(maxY - minY, 1e-6);
    m.MinX = minX;
    m.MinY = minY;
    // The smaller of the two scales serves both axes, so the plan is not distorted and fits either
    // way. A 20 by 5 m roof in 1000 by 500 pixels gets min(50, 100) = 50 pixels per metre.
    m.Faktor = std::min((rechts - links) / ex, (unten - oben) / ey);
    m.LinksPx = links;
    // Puts the highest plan point at `oben`; space left over lies below the plan, not above it,
    // and the lower dimension chain follows the plan upwards.
    m.UntenPx = int(std::lround(ey * m.Faktor)) + oben;
}

void DruckeGefaelledaemmplan(TPagePrinter& drucker, const TE4Eingabe& eingabe, const TE4Ergebnis& ergebnis,
                             const QString& projektname)
{
    drucker.FrameLines = false;
    drucker.Title = QStringLiteral("Gefälledämmung");
    // Width between the margins in mm. The header uses it as one field; the footer splits it into
    // a quarter, a half and a quarter for date, project and page number, so its three formats must
    // match the three parts of the text.
    const double w = drucker.GetPageWidth() - drucker.MarginLeft - drucker.MarginRight;
    drucker.Header = QStringLiteral("Gefälledämmplan - ") + projektname;
    drucker.HeaderFormat = QLatin1Char('^') + Breite(w);
    drucker.Footer = QStringLiteral("{$DATE}|") + projektname + QStringLiteral("|Seite {$PAGE}");
    drucker.FooterFormat = QLatin1Char('<') + Breite(w * 0.25) + QStringLiteral("|^") + Breite(w * 0.5) +
                           QStringLiteral("|>") + Breite(w * 0.25);
    TPlanDruck d;
    d.Drucker = &drucker;
    Arial(d, 8);
    drucker.BeginDoc();
    d.Links = drucker.MMToPixelX(drucker.MarginLeft);
    d.Rechts = drucker.MMToPixelX(drucker.GetPageWidth() - drucker.MarginRight);
    d.Oben = drucker.MMToPixelY(drucker.MarginTop);
    d.Unten = drucker.MMToPixelY(drucker.GetPageHeight() - drucker.MarginBottom);
    d.Y = d.Oben;
    Courier(d);
    // A failed calculation still prints a page with the reason. It has to end the document itself,
    // since it returns before the common end.
    if (!ergebnis.Ok) {
        SchreibeTitel(d, QStringLiteral("Gefälledämmplan"));
        SchreibeAbsatz(d, QStringLiteral("Nicht gerechnet: ") + ergebnis.Meldung);
        drucker.EndDoc();
        return;
    }
    SchreibeDatenblatt(d, eingabe, ergebnis, projektname);
    QStringList zeilen;
    SchreibeSchnittliste(zeilen, ergebnis.Schnittliste);
    SchreibeAbschnitt(d, QStringLiteral("Schnittliste"), zeilen);
    zeilen.clear();
    SchreibeZusammenfassung(zeilen, ergebnis.Schnittliste);
    zeilen << QString();
    SchreibeBauphysik(zeilen, ergebnis.Bauphysik);
    if (ergebnis.Bauphysik.MitUISO)
        zeilen << QStringLiteral("  eingegebener Schichtaufbau, kein GEG-Nachweis");
    SchreibeAbschnitt(d, QStringLiteral("Zusammenfassung und Bauphysik"), zeilen);
    // Fewer than three corners enclose no area, so both drawing pages are left out while the text
    // pages are still printed.
    if (ergebnis.GAEingabe.Kontur.size() >= 3) {
        ZeichnePlattenplanSeite(d, ergebnis);
        ZeichneEntwaesserungsgebiete(d, ergebnis);
    }
    drucker.EndDoc();
}
