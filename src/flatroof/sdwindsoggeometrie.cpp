/*
 * Turns the roof's plan points into the reference dimensions ey and ex, and those into zone widths
 * along the edges. BildeWSObjekt comes first: it encloses the points in a rectangle, either
 * axis-parallel or the smallest one around the hull from GiftWrapping, and limits its sides by
 * twice the height. GetWSAbstand then reads ey or ex from that object, applies the rule for the
 * edge kind and rounds to whole tile rows. Both reset their output on entry and write their
 * reasoning to the protocol.
 */
#include "flatroof/sdwindsoggeometrie.h"

#include "flatroof/fdprotokollu.h"

#include <algorithm>
#include <cmath>

namespace {

QString Z(double x, int n) { return FDFloatToStr(x, n); }

const QString QuelleHuelle = QStringLiteral("Windsog Steildach: Hülle wie in der bisherigen Klammerberechnung");
const QString QuelleRechteck =
    QStringLiteral("Windsog Steildach: umschließendes Rechteck wie in der bisherigen Klammerberechnung");
const QString QuelleBezug =
    QStringLiteral("Windsog Steildach: Bezugsmaße der Windsogflächen wie in der bisherigen Klammerberechnung");
const QString QuelleAbstand =
    QStringLiteral("Windsog Steildach: Bereichsabstand wie in der bisherigen Klammerberechnung");

bool GleichePunkte(const TWSPunkt& p, const TWSPunkt& q) { return IstGleich(p.X, q.X) && IstGleich(p.Y, q.Y); }

// k lies strictly between l and m on their segment.
bool Zwischenpunkt(const TWSPunkt& k, const TWSPunkt& l, const TWSPunkt& m)
{
    const double dx = m.X - l.X, dy = m.Y - l.Y;
    const double len = std::hypot(dx, dy);
    // A very short segment has no usable direction and would make the divisions by len
    // meaningless. Points equal to an end are excluded so that the ends themselves are never
    // flagged.
    if (len < 0.0001 || GleichePunkte(k, l) || GleichePunkte(k, m))
        return false;
    // The cross product divided by the length is the perpendicular distance to the line. For l =
    // (0, 0), m = (10, 0) and k = (4, 0.00005) it is 0.00005, which still counts as on the line.
    const double abstand = std::abs((k.X - l.X) * dy - (k.Y - l.Y) * dx) / len;
    if (abstand > 0.0001)
        return false;
    // Position along the segment as a fraction, 0 at l and 1 at m. The point in the example above
    // gets 0.4; one beyond either end falls outside the range and is kept.
    const double t = ((k.X - l.X) * dx + (k.Y - l.Y) * dy) / (len * len);
    return t > 0 && t < 1;
}

// Edge kinds that share a rule for the zone width. GetWSAbstand switches on these groups, so a new
// edge kind needs a place in Gruppe to get a width.
enum class TAbstandGruppe { Keine, OrtLinks, OrtRechts, WandOrt, Grat, TraufeFirst, Kehle };

TAbstandGruppe Gruppe(TWSKantenTyp kind)
{
    switch (kind) {
    case wkOrtLinks:
    case wkInnenOrtLinks:
    case wkSteigOrtLinks: return TAbstandGruppe::OrtLinks;
    case wkOrtRechts:
    case wkSteigOrtRechts:
    case wkInnenOrtRechts: return TAbstandGruppe::OrtRechts;
    case wkWandanschlussFirst:
    case wkWandanschlussLinks:
    case wkWandanschlussRechts:
    case wkWandanschlussSchraegLinks:
    case wkWandanschlussSchraegRechts:
    case wkOrtgang: return TAbstandGruppe::WandOrt;
    case wkGrat: return TAbstandGruppe::Grat;
    case wkKehle: return TAbstandGruppe::Kehle;
    default: break;
    }
    // Relies on the order of the enumerators in TWSKantenTyp. Kinds named in the switch have
    // already returned, so this range catches just the rest; an enumerator inserted between the
    // two bounds joins this group without further notice.
    if (kind >= wkBruch && kind <= wkSteigpultRechts)
        return TAbstandGruppe::TraufeFirst;
    return TAbstandGruppe::Keine;
}

} // namespace

// Angle in degrees turned counter-clockwise from a to b. From (1, 0) to (0, 1) it is 90, to (0,
// −1) it is 270, as the negative cross product selects the reflex angle. A zero vector yields 360,
// so it never beats a smaller angle in the hull search.
double WinkelZwischen(double ax, double ay, double bx, double by)
{
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (la == 0 || lb == 0)
        return 360;
    // Rounding can push the quotient slightly past ±1, for which acos would return NaN; the clamp
    // prevents that.
    const double c = std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0);
    const double winkel = std::acos(c) * 57.29577951308232;
    return ax * by - ay * bx < 0 ? 360 - winkel : winkel;
}

// Convex hull by walking from corner to corner. For (0, 0), (4, 0), (4, 3), (0, 3) and (2, 0), the
// last point is dropped as lying on an edge, the walk starts at (4, 3) and the result is (4, 0),
// (0, 0), (0, 3), (4, 3). Fewer than three remaining points are returned as they are, so callers
// have to check the size.
TWSPunkte GiftWrapping(const TWSPunkte& punkte)
{
    TWSPunkte u;
    // Keeps the first of several equal points. A duplicate would give a zero-length direction in
    // the walk.
    for (const TWSPunkt& p : punkte)
        if (std::none_of(u.begin(), u.end(), [&](const TWSPunkt& q) { return GleichePunkte(p, q); }))
            u.push_back(p);
    if (u.empty())
        return {};

    // Flags points that lie between two others, so that a straight edge contributes just its end
    // points. Flags are collected first and applied afterwards, which makes the result independent
    // of the order of the points. The triple loop grows with the cube of the number of points.
    std::vector<bool> zwischen(u.size(), false);
    for (size_t k = 0; k < u.size(); ++k)
        for (size_t l = 0; l < u.size() && !zwischen[k]; ++l)
            for (size_t m = 0; m < u.size() && !zwischen[k]; ++m)
                if (l != k && m != k && l != m && Zwischenpunkt(u[k], u[l], u[m]))
                    zwischen[k] = true;
    TWSPunkte p;
    for (size_t k = 0; k < u.size(); ++k)
        if (!zwischen[k])
            p.push_back(u[k]);

    // Puts the rightmost point last, and the upper one if several share that X. Such a point is
    // certain to be a hull corner, which the walk needs as its start.
    std::stable_sort(p.begin(), p.end(),
                     [](const TWSPunkt& a, const TWSPunkt& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
    if (p.size() < 3)
        return p;

    const int n = int(p.size());
    const int start = n - 1;
    int aktuell = start, vorher = -1;
    // There is no previous edge yet, so the walk begins by measuring from the positive x
    // direction. No point lies to the right of the start, hence the smallest counter-clockwise
    // angle leads along the upper side.
    double rx = 1, ry = 0;
    TWSPunkte gesammelt{p[start]};
    for (int schritte = 0;; ++schritte) {
        int best = -1;
        double bestWinkel = 0;
        for (int i = 0; i < n; ++i) {
            // Leaving out the previous corner matters because the reference direction points
            // straight at it: its angle would be 0 and the walk would turn back.
            if (i == aktuell || i == vorher)
                continue;
            const double w = WinkelZwischen(rx, ry, p[i].X - p[aktuell].X, p[i].Y - p[aktuell].Y);
            if (best < 0 || w < bestWinkel) {
                best = i;
                bestWinkel = w;
            }
        }
        // Reaching the start again closes the hull. The step limit ends the walk if rounding keeps
        // it from ever getting back there.
        if (best < 0 || best == start || schritte > n)
            break;
        gesammelt.push_back(p[best]);
        vorher = aktuell;
        aktuell = best;
        // Points from the new corner back to the one just left, so the next angles are measured
        // from the last hull edge.
        rx = p[vorher].X - p[aktuell].X;
        ry = p[vorher].Y - p[aktuell].Y;
    }
    // Collected counter-clockwise; handed out clockwise, the start point last.
    std::reverse(gesammelt.begin(), gesammelt.end());
    return gesammelt;
}

// Fills the object in stages and sets Ok at the very end, so an object with Ok false may hold a
// hull or nothing but its height. The height h is stored before the first check and is therefore
// available in either case.
void BildeWSObjekt(TWSObjekt& objekt, const TWSPunkte& punkte, double h, bool kleinstesRechteck, bool aufrunden,
                   TFDProtokoll* protokoll)
{
    objekt = TWSObjekt();
    objekt.h = h;
    if (punkte.empty()) {
        FDAddMeldung(protokoll, fmFehler, QStringLiteral("Windsogobjekt ohne Punkte: keine Hülle, keine Verklammerung."),
                     QuelleHuelle);
        return;
    }
    double seite1 = 0, seite2 = 0;
    QString beschreibung;
    if (kleinstesRechteck) {
        objekt.Huelle = GiftWrapping(punkte);
        QString liste;
        for (const TWSPunkt& p : objekt.Huelle)
            liste += "(" + Z(p.X, 3) + "; " + Z(p.Y, 3) + ") ";
        FDAddSchritt(protokoll, QStringLiteral("Konvexe Hülle des Windsogobjekts"),
                     QString::number(punkte.size()) + " Punkte aller Flächen der beteiligten Dächer im Grundriss",
                     QStringLiteral("Gift Wrapping: Punkte ohne Dubletten, ohne Zwischenpunkte auf einer Geraden; vom "
                                    "äußersten rechten Punkt aus jeweils der Punkt mit dem kleinsten Winkel zur "
                                    "letzten Hüllenkante"),
                     QuelleHuelle,
                     (QString::number(objekt.Huelle.size()) + " Hüllenpunkte: " + liste).trimmed());
        const TWSPunkte& hl = objekt.Huelle;
        const size_t n = hl.size();
        if (n < 3) {
            FDAddMeldung(protokoll, fmFehler, QStringLiteral("Die konvexe Hülle hat weniger als drei Punkte."),
                         QuelleHuelle);
            return;
        }
        double bestFlaeche = 2147483647.0;
        int bestKante = -1;
        double smin = 0, smax = 0, tmin = 0, tmax = 0, ux = 0, uy = 0;
        // A smallest enclosing rectangle has one side along a hull edge, so trying each edge is
        // enough. On equal areas the earlier edge stays, since a later one has to be strictly
        // smaller.
        for (size_t i = 0; i < n; ++i) {
            const TWSPunkt& o = hl[i];
            const TWSPunkt& e = hl[(i + 1) % n];
            const double len = std::hypot(e.X - o.X, e.Y - o.Y);
            if (len < 0.0001)
                continue;
            const double kx = (e.X - o.X) / len, ky = (e.Y - o.Y) / len;
            double s0 = 0, s1 = 0, t0 = 0, t1 = 0;
            for (size_t j = 0; j < n; ++j) {
                const double px = hl[j].X - o.X, py = hl[j].Y - o.Y;
                // Coordinates relative to the edge: s along it, t perpendicular to its left. For
                // the edge from (4, 0) to (0, 0), the corner (0, 3) gets s = 4 and t = −3; the
                // hull runs clockwise, so its inside lies at negative t.
                const double s = px * kx + py * ky, t = -px * ky + py * kx;
                // The first corner sets all four limits, so the extent is taken from real points
                // rather than from the zeros above.
                if (j == 0) {
                    s0 = s1 = s;
                    t0 = t1 = t;
                } else {
                    s0 = std::min(s0, s);
                    s1 = std::max(s1, s);
                    t0 = std::min(t0, t);
                    t1 = std::max(t1, t);
                }
            }
            const double flaeche = (s1 - s0) * (t1 - t0);
            if (flaeche < bestFlaeche) {
                bestFlaeche = flaeche;
                bestKante = int(i);
                smin = s0, smax = s1, tmin = t0, tmax = t1, ux = kx, uy = ky;
            }
        }
        // Happens if no edge was long enough or none fell below the starting area; the object then
        // keeps Ok false.
        if (bestKante < 0)
            return;
        objekt.Gedreht = true;
        const TWSPunkt& o = hl[size_t(bestKante)];
        const double vx = -uy, vy = ux;
        // Maps edge coordinates back to the plan. (vx, vy) is the edge direction turned left by
        // 90°, matching the sign of t above.
        auto ecke = [&](double s, double t) { return TWSPunkt{o.X + s * ux + t * vx, o.Y + s * uy + t * vy}; };
        // Same clockwise corner order as in the axis-parallel branch, so users of Rechteck need
        // not know which one produced it.
        objekt.Rechteck = {ecke(smin, tmin), ecke(smin, tmax), ecke(smax, tmax), ecke(smax, tmin)};
        seite1 = smax - smin;
        seite2 = tmax - tmin;
        beschreibung = "kleinstes Rechteck um die konvexe Hülle (Kante " + QString::number(bestKante + 1) +
                       " der Hülle an der x-Achse), Fläche " + Z(bestFlaeche, 3) + " m²";
    } else {
        // Works on all points directly; the hull is neither needed nor filled in this mode.
        double xmin = punkte[0].X, xmax = xmin, ymin = punkte[0].Y, ymax = ymin;
        for (const TWSPunkt& p : punkte) {
            xmin = std::min(xmin, p.X);
            xmax = std::max(xmax, p.X);
            ymin = std::min(ymin, p.Y);
            ymax = std::max(ymax, p.Y);
        }
        objekt.Rechteck = {TWSPunkt{xmin, ymin}, TWSPunkt{xmin, ymax}, TWSPunkt{xmax, ymax}, TWSPunkt{xmax, ymin}};
        seite1 = xmax - xmin;
        seite2 = ymax - ymin;
        beschreibung = QStringLiteral("achsparalleles Rechteck um alle Punkte (Option „kleinst mögliches Rechteck“ "
                                      "aus oder Windsogoptionen noch nicht gesetzt)");
    }
    // Sorted by length, so a is the shorter side whichever direction it runs in.
    objekt.a = std::min(seite1, seite2);
    objekt.b = std::max(seite1, seite2);
    FDAddSchritt(protokoll, QStringLiteral("Umschließendes Rechteck des Windsogobjekts"), beschreibung,
                 QStringLiteral("a = kürzere Kante, b = längere Kante des Rechtecks"), QuelleRechteck,
                 "a = " + Z(objekt.a, 3) + " m, b = " + Z(objekt.b, 3) + " m");
    // Rounding affects na and nb alone; a and b keep the measured sides. With a = 9.3, b = 17.2, h
    // = 6.5 and rounding on, na = 10 and nb = 18, and the limit 2 · h = 13 gives ey = 10 and ex =
    // 13.
    objekt.na = aufrunden ? RundeAuf(objekt.a) : objekt.a;
    objekt.nb = aufrunden ? RundeAuf(objekt.b) : objekt.b;
    objekt.ey = objekt.na < 2 * h ? objekt.na : 2 * h;
    objekt.ex = objekt.nb < 2 * h ? objekt.nb : 2 * h;
    FDAddSchritt(protokoll, QStringLiteral("Bezugsmaße ey und ex"),
                 "a = " + Z(objekt.a, 3) + " m, b = " + Z(objekt.b, 3) + " m, auf ganze Meter aufrunden: " +
                     (aufrunden ? "ja" : "nein") + " (na = " + Z(objekt.na, 3) + " m, nb = " + Z(objekt.nb, 3) +
                     " m), h = " + Z(h, 3) + " m (höchster Punkt der Dachflächen)",
                 QStringLiteral("ey = min(2 · h; na), ex = min(2 · h; nb)"), QuelleBezug,
                 "ey = " + Z(objekt.ey, 3) + " m, ex = " + Z(objekt.ex, 3) + " m");
    objekt.Ok = true;
}

// Needs ey and ex from a finished object. The cover length counts for the eaves and ridge group
// alone; the other groups are rounded by cover width. An edge kind without a group returns a width
// of zero with an explanatory text.
void GetWSAbstand(TWSAbstand& abstand, TWSKantenTyp kind, const TWSObjekt& objekt, const TWSZiegelmasse& ziegel,
                  double decklaenge, bool langeTexte, TFDProtokoll* protokoll)
{
    abstand = TWSAbstand();
    const QString n = WSKantenTypName(kind);
    const QString titel = "Bereichsabstand " + n;
    const TAbstandGruppe gruppe = Gruppe(kind);
    if (gruppe == TAbstandGruppe::Keine) {
        abstand.Text = n + " keine Angaben";
        FDAddSchritt(protokoll, titel, "Kantentyp " + n,
                     QStringLiteral("für diesen Kantentyp gibt es keinen Bereichsabstand"), QuelleAbstand,
                     QStringLiteral("0,000 m"));
        return;
    }
    // c is the tile dimension that rows are counted in, o a differing verge tile subtracted
    // beforehand. Wall connections leave o at 0 and labelO empty, which later selects the shorter
    // formula text.
    double c = ziegel.Deckbreite, o = 0;
    QString labelC = QStringLiteral("Deckbr."), labelO;
    QString r;
    switch (gruppe) {
    case TAbstandGruppe::OrtLinks:
    case TAbstandGruppe::OrtRechts:
    case TAbstandGruppe::WandOrt:
        // The minimum governs up to ey = 12: ey = 10 gives 1.25 and so 1.5 m, while ey = 16 gives
        // 2.0 m.
        abstand.Rohwert = std::max(objekt.ey / 8, 1.5);
        abstand.Mindestwert = 1.5;
        abstand.Regel = 3;
        if (gruppe == TAbstandGruppe::OrtLinks) {
            o = ziegel.DeckbreiteOrtgangLinks;
            labelO = QStringLiteral("Deckbr. Ortgang links");
        } else if (gruppe == TAbstandGruppe::OrtRechts) {
            o = ziegel.DeckbreiteOrtgangRechts;
            labelO = QStringLiteral("Deckbr. Ortgang rechts");
        }
        r = n + " ey / 8 aber mindestens 1,5 m = " + Z(abstand.Rohwert, 3);
        break;
    case TAbstandGruppe::Grat:
    case TAbstandGruppe::TraufeFirst:
        abstand.Rohwert = objekt.ex / 8;
        abstand.Regel = gruppe == TAbstandGruppe::Grat ? 2 : 1;
        // Rows at these edges are counted by cover length, whereas the hip, which shares the ex /
        // 8 rule, keeps the cover width.
        if (gruppe == TAbstandGruppe::TraufeFirst) {
            c = decklaenge;
            labelC = QStringLiteral("Deckl.");
        }
        r = n + " ex / 8 = " + Z(abstand.Rohwert, 3);
        break;
    case TAbstandGruppe::Kehle:
        abstand.Rohwert = 1.0;
        abstand.Regel = 2;
        r = n + " = " + Z(abstand.Rohwert, 3);
        break;
    case TAbstandGruppe::Keine: break;
    }
    const QString eingaben = "ey = " + Z(objekt.ey, 3) + " m, ex = " + Z(objekt.ex, 3) + " m, Deckbreite = " +
                             Z(ziegel.Deckbreite, 3) + " m, Decklänge = " + Z(decklaenge, 3) +
                             " m, Deckbreite Ortgang links / rechts = " + Z(ziegel.DeckbreiteOrtgangLinks, 3) + " / " +
                             Z(ziegel.DeckbreiteOrtgangRechts, 3) + " m";
    if (c > 0 || std::isnan(c)) {
        // With a raw value of 1.5, a verge tile of 0.33 and a cover width of 0.30 this is 3.9, so
        // 4 rows and a width of 1.2 m. At the eaves, ex = 13 gives 1.625; divided by 0.34 that is
        // 4.78, so 5 rows and 1.7 m.
        const double d = (abstand.Rohwert - o) / c;
        abstand.Reihen = RundeAuf(d);
        abstand.Abstand = abstand.Reihen * c;
        abstand.Aufgerundet = true;
        QString f1, f2;
        if (!labelO.isEmpty()) {
            f1 = "(" + Z(abstand.Rohwert, 3) + " - " + labelO + ") / " + labelC + " = Ziegelreihen";
            f2 = "(" + Z(abstand.Rohwert, 3) + " - " + Z(o, 3) + ") / " + Z(c, 3) + " = " + Z(d, 3);
        } else {
            f1 = Z(abstand.Rohwert, 3) + " / " + labelC + " = Ziegelreihen";
            f2 = Z(abstand.Rohwert, 3) + " / " + Z(c, 3) + " = " + Z(d, 3);
        }
        const QString f3 = "ergibt aufgerundet " + Z(c, 3) + " * " + QString::number(abstand.Reihen) + " = " +
                           Z(abstand.Abstand, 3);
        // The carriage return separates the lines of the long text; the protocol gets the same
        // text with semicolons instead.
        const QChar cr(13);
        abstand.Text = r + cr + f1 + cr + f2 + cr + f3;
        FDAddSchritt(protokoll, titel, eingaben, QString(abstand.Text).replace(cr, QStringLiteral("; ")),
                     QuelleAbstand,
                     Z(abstand.Abstand, 3) + " m (" + QString::number(abstand.Reihen) + " Ziegelreihen)");
        // Has to come after the protocol entry, which is built from the long text that is replaced
        // here.
        if (!langeTexte)
            abstand.Text = n + " : " + Z(abstand.Abstand, 3) + "m";
        return;
    }
    // Reached when the tile dimension is zero or negative. The raw width is kept so that a usable
    // value remains, and the text says that it was not rounded to rows.
    abstand.Abstand = abstand.Rohwert;
    abstand.Text = r + " (Ziegelmaß fehlt, nicht auf Ziegelreihen aufgerundet)";
    FDAddSchritt(protokoll, titel, eingaben, r + "; Aufrundung auf ganze Ziegelreihen nicht möglich", QuelleAbstand,
                 Z(abstand.Abstand, 3) + " m (Rohwert, PLATZHALTER W3: Ziegelmaß fehlt)");
}
