/*
 * Divides each pitched roof face into edge strips and an inner region, or takes a hip face whole,
 * and adds up area, tiles and clamps per clamping schema. The first half unrolls the faces into
 * their planes, cuts the strips and has the wind suction calculated for each area. The second half
 * removes overlaps, drops tiny remains, sorts, compares the strips with the inner region and sums,
 * in that fixed order. One run object carries input, result, protocol and the plane frames through
 * these steps. A second entry point starts at the second half with areas that already exist. The
 * polygon helpers expect counter-clockwise corners in plane coordinates.
 */
#include "flatroof/windsogsteildachflaechenu.h"

#include "flatroof/fdprotokollu.h"

#include <algorithm>
#include <cmath>

namespace {

const QString QuelleEbene = QStringLiteral("Windsog Steildach: Abwicklung der Dachfläche in ihre Ebene");
const QString QuelleStreifen = QStringLiteral("Windsog Steildach: Randstreifen, Innenbereich und Walmflächen");
const QString QuelleUeberlappung = QStringLiteral("Windsog Steildach: Entfernen der Überlappungen");
const QString QuelleKlein = QStringLiteral("Windsog Steildach: Flächen unter 0,1 m²");
const QString QuelleInnen = QStringLiteral("Windsog Steildach: Innenbereichtest");
const QString QuelleSumme = QStringLiteral("Windsog Steildach: Summen je Verklammerungsschema");

// Eps7 decides whether points coincide or lie on a cutting line, Eps6 whether polygons touch or
// share an edge, and Eps9 is used for areas and heights. The touching test is coarser than the
// cutting test, so two pieces cut along one line are still found to be neighbours.
constexpr double Eps7 = 0.0000001;
constexpr double Eps6 = 0.000001;
constexpr double Eps9 = 0.000000001;
// Areas below this are dropped; the tolerance keeps an area of exactly
// 0,1 m² whose shoelace sum lands a hair below it.
constexpr double Mindestflaeche = 0.1 - Eps9;
// Further passes are needed only while areas fall apart, so reaching this limit counts as an
// error.
constexpr int MaxDurchlaeufe = 20;

QString Z(double x, int n) { return FDFloatToStr(x, n); }

TWSFPunkt3 Minus(const TWSFPunkt3& a, const TWSFPunkt3& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
double Punkt(const TWSFPunkt3& a, const TWSFPunkt3& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
TWSFPunkt3 Kreuz(const TWSFPunkt3& a, const TWSFPunkt3& b)
{
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
double Laenge(const TWSFPunkt3& a) { return std::sqrt(Punkt(a, a)); }
TWSFPunkt3 Mal(const TWSFPunkt3& a, double f) { return {a.X * f, a.Y * f, a.Z * f}; }

// The way back from ProjiziereInEbene: start at the origin of the frame, go X along u and Y along
// v.
TWSFPunkt3 InRaum(const TWSFEbene& e, const TWSPunkt& p)
{
    return {e.Ursprung.X + p.X * e.u.X + p.Y * e.v.X, e.Ursprung.Y + p.X * e.u.Y + p.Y * e.v.Y,
            e.Ursprung.Z + p.X * e.u.Z + p.Y * e.v.Z};
}

QString PunkteText(const TWSPunkte& p)
{
    QStringList t;
    for (const TWSPunkt& q : p)
        t << "(" + Z(q.X, 3) + "; " + Z(q.Y, 3) + ")";
    return t.join(' ');
}

// The state of one run: result, input, protocol and the faces' frames.
struct Lauf {
    // Result and input are references and belong to the caller; both must outlive the run.
    TWSFErgebnis& e;
    const TWSFEingabe& ein;
    TFDProtokoll* prot;
    // Both lists are indexed by the number of the roof face, the same number that an area stores
    // in Dachflaeche. They must be sized before the first step.
    std::vector<TWSFEbene> Ebenen;
    std::vector<TWSPunkte> Ebenenpolygone;

    // The first error is kept; every error is reported.
    void SetzeFehler(const QString& text, const QString& quelle)
    {
        // ZweiteHaelfte takes an empty Meldung as success, so setting the text here is also what
        // marks the run as failed.
        if (e.Meldung.isEmpty())
            e.Meldung = text;
        FDAddMeldung(prot, fmFehler, text, quelle);
    }

    TWSZiegelmasse ZiegelDerFlaeche(const TWSFDachflaeche& d) const
    {
        // The batten spacing limits depend on the face, so they replace those of the general tile
        // data in a copy.
        TWSZiegelmasse z = ein.Ziegel;
        z.DecklaengeMin = d.DecklaengeMin;
        z.DecklaengeMax = d.DecklaengeMax;
        return z;
    }

    QString Text(const TWSFWindsogflaeche& f) const
    {
        return ein.Dachflaechen[size_t(f.Dachflaeche)].Name + " / " + WSKantenTypName(f.Kantentyp);
    }

    // Measures an area with the callback if one was supplied, otherwise with the shoelace sum. The
    // callback gets the corners in space and the index of the last one, so four corners are passed
    // with 3. Separate pieces are measured singly and added.
    double Flaechenmass(const TWSFWindsogflaeche& f) const
    {
        if (!ein.Flaechenmass)
            return GetPolygoneFlaeche(f.Polygone);
        double summe = 0;
        for (const TWSPunkte& p : f.Polygone) {
            std::vector<TWSFPunkt3> raum;
            for (const TWSPunkt& q : p)
                raum.push_back(InRaum(Ebenen[size_t(f.Dachflaeche)], q));
            summe += ein.Flaechenmass(raum, int(raum.size()) - 1);
        }
        return summe;
    }

    double TiefsterPunkt(const TWSFWindsogflaeche& f) const
    {
        // An area without polygons would keep this infinite height; Empty removes such areas
        // before Ordne asks for it.
        double z = HUGE_VAL;
        for (const TWSPunkte& p : f.Polygone)
            for (const TWSPunkt& q : p)
                z = std::min(z, InRaum(Ebenen[size_t(f.Dachflaeche)], q).Z);
        return z;
    }

    bool AddWindsogflaeche(qint32 i, TWSKantenTyp kind, const TWSPunkte& polygon, const TWSAbstand& abstand);
    bool ErsteHaelfte();
    void KillOverlaps();
    void Empty();
    void Ordne();
    void Innenbereichtest();
    void Summen();
};

// Creates one area, has its wind suction calculated and appends it to the result. It is appended
// on failure as well, so the caller finds the area that caused the error; the return value then
// ends the first half.
bool Lauf::AddWindsogflaeche(qint32 i, TWSKantenTyp kind, const TWSPunkte& polygon, const TWSAbstand& abstand)
{
    const TWSFDachflaeche& d = ein.Dachflaechen[size_t(i)];
    TWSFWindsogflaeche f;
    f.Dachflaeche = i;
    f.Kantentyp = kind;
    f.Wertekantentyp = kind;
    f.Bereich = GetBereich(kind);
    f.Polygone = {polygon};
    // The three areas start out equal. Empty measures the first two again after the overlaps are
    // gone, while FlaecheAnfang keeps the value from before.
    f.Flaechenmass = f.FlaecheGeo = f.FlaecheAnfang = GetPolygonFlaeche(polygon);
    f.Abstand = abstand;
    TWSFlaeche wf;
    wf.Name = d.Name + " / " + WSKantenTypName(kind);
    wf.Kantentyp = kind;
    wf.MitPultfirst = d.MitPultfirst;
    wf.Lagerkehle = d.Lagerkehle;
    wf.Dachneigung = d.Dachneigung;
    wf.Sparrenlaenge = d.Sparrenlaenge;
    wf.Decklaenge = e.MittlereDecklaengen[size_t(i)];
    GetWindsog(f.Ergebnis, ein.Objekt, ein.Optionen, ZiegelDerFlaeche(d), ein.CpeTabelle, wf, prot);
    const bool ok = f.Ergebnis.Ok && f.Ergebnis.KlammerOk;
    // Copied now, because the next statement moves f into the list.
    const QString meldung = f.Ergebnis.Meldung;
    e.Flaechen.push_back(std::move(f));
    if (!ok) {
        SetzeFehler(wf.Name + ": " + meldung, QuelleStreifen);
        return false;
    }
    return true;
}

// Produces the overlapping raw areas. On the first error it returns false and the second half is
// not run, so Ok is not set to true.
bool Lauf::ErsteHaelfte()
{
    if (!ein.Objekt.Ok) {
        SetzeFehler(QStringLiteral("Windsogobjekt ohne gültiges Rechteck: keine Verklammerungsflächen."), QuelleEbene);
        return false;
    }
    if (ein.Dachflaechen.empty()) {
        SetzeFehler(QStringLiteral("Keine Dachflächen: keine Verklammerungsflächen."), QuelleEbene);
        return false;
    }
    // Findwsf: every face into its plane.
    double summe = 0;
    std::vector<double> flaechen;
    // All faces are projected before the first strip is cut, so a bad face stops the run before
    // areas have been created.
    for (size_t i = 0; i < ein.Dachflaechen.size(); ++i) {
        const TWSFDachflaeche& d = ein.Dachflaechen[i];
        QString fehler;
        if (!ProjiziereInEbene(d.Punkte, Ebenen[i], Ebenenpolygone[i], fehler)) {
            SetzeFehler("Dachfläche " + d.Name + ": " + fehler + ".", QuelleEbene);
            return false;
        }
        const double a = GetPolygonFlaeche(Ebenenpolygone[i]);
        flaechen.push_back(a);
        e.MittlereDecklaengen[i] = GetMittlereDecklaenge(d.Sparrenlaenge, d.DecklaengeMax, d.DecklaengeMin);
        FDAddSchritt(prot, "Dachfläche " + d.Name,
                     QString::number(d.Punkte.size()) + " Punkte, Dachneigung " + Z(d.Dachneigung, 2) +
                         "°, Sparrenlänge " + Z(d.Sparrenlaenge, 3) + " m, Neigungsbereich des Ziegels „" +
                         d.Neigungsbereich + "“, Decklänge max " + Z(d.DecklaengeMax, 3) + " m, Decklänge min " +
                         Z(d.DecklaengeMin, 3) + " m",
                     QStringLiteral("Abwicklung in die Ebene der Dachfläche (wahre Längen); Reihen = Sparrenlänge / "
                                    "Decklänge max, aufgerundet; mittlere Decklänge = Sparrenlänge / Reihen, "
                                    "mindestens Decklänge min"),
                     QuelleEbene,
                     "Fläche " + Z(a, 3) + " m², mittlere Decklänge " + Z(e.MittlereDecklaengen[i], 3) +
                         " m; Punkte in der Ebene: " + PunkteText(Ebenenpolygone[i]));
        summe += a;
    }
    // A total given by the caller has priority; the sum of the unrolled faces is used when it is 0
    // or less.
    e.Dachflaeche = ein.DachflaecheGesamt > 0 ? ein.DachflaecheGesamt : summe;

    // MakeNewWS: strips, inner region, hip faces.
    for (size_t i = 0; i < ein.Dachflaechen.size(); ++i) {
        const TWSFDachflaeche& d = ein.Dachflaechen[i];
        const TWSPunkte& p = Ebenenpolygone[i];
        const qint32 fi = qint32(i);
        // A hip face yields a single area. KillOverlaps has no partner for it on the same face and
        // does not subtract it from anything, so the convexity test below can be skipped.
        if (d.Walm) {
            FDAddSchritt(prot, "Walmfläche " + d.Name, "Fläche " + Z(flaechen[i], 3) + " m²",
                         QStringLiteral("Walmflächen sind als Ganzes eine Windsogfläche mit Kantentyp Walm (Bereich "
                                        "1), ohne Randstreifen und ohne Innenbereich"),
                         QuelleStreifen, Z(flaechen[i], 3) + " m² in Bereich 1");
            if (!AddWindsogflaeche(fi, wkWalm, p, TWSAbstand{}))
                return false;
            continue;
        }
        TIntArray ecken;
        bool konvex = true;
        for (int k = 0; k < int(p.size()); ++k) {
            const double w = GetPolygonInnenwinkel(p, k);
            // A corner of 180° merely splits a straight edge and is left out, so that the edge
            // gets one strip. For a rectangle with an extra point 1 on its first side, ecken is 0,
            // 2, 3, 4 and the first edge runs from 0 to 2.
            if (std::abs(w - 180) < 0.0001)
                continue;
            // Stores the original index, because UseWindsog and Kantentypen are looked up with it.
            // This works since the projection returns one point for each input point, in the same
            // order.
            ecken.push_back(k);
            if (w > 180)
                konvex = false;
        }
        // Convexity is also what makes later subtraction possible: cutting a convex face with a
        // straight line leaves a convex strip, and ZieheKonvexAb needs a convex polygon to
        // subtract.
        if (!konvex || ecken.size() < 3) {
            SetzeFehler("Dachfläche " + d.Name +
                            " ist nicht konvex (Innenwinkel über 180°). Die Begrenzung der Streifen durch die " +
                            "Parallelen der Nachbarkanten ist nicht übertragen: kein Ergebnis.",
                        QuelleStreifen);
            return false;
        }
        const TWSZiegelmasse ziegel = ZiegelDerFlaeche(d);
        for (size_t c = 0; c < ecken.size(); ++c) {
            const qint32 k = ecken[c];
            const qint32 k2 = ecken[(c + 1) % ecken.size()];
            // The switch is read at the first corner of the edge. If the list is too short, the
            // edge counts as switched on; a missing edge type, by contrast, means no strip.
            if (size_t(k) < d.UseWindsog.size() && !d.UseWindsog[size_t(k)]) {
                FDAddMeldung(prot, fmHinweis,
                             "Dachfläche " + d.Name + ", Kante " + QString::number(k + 1) +
                                 ": für den Windsog abgeschaltet (UseWindsog), kein Streifen.",
                             QuelleStreifen);
                continue;
            }
            if (size_t(k) >= d.Kantentypen.size())
                continue;
            const TWSKantenTyp kind = d.Kantentypen[size_t(k)];
            TWSAbstand abstand;
            GetWSAbstand(abstand, kind, ein.Objekt, ziegel, e.MittlereDecklaengen[i], ein.Optionen.LangeTexte, prot);
            // Keeps one entry for each edge type, taken from the first face on which it occurs.
            if (std::none_of(e.Kantenabstaende.begin(), e.Kantenabstaende.end(),
                             [&](const TWSFKantenAbstand& ka) { return ka.Kantentyp == kind; }))
                e.Kantenabstaende.push_back({kind, fi, abstand});
            const double w = abstand.Abstand;
            if (w <= 0) {
                FDAddMeldung(prot, fmHinweis,
                             "Dachfläche " + d.Name + ", " + WSKantenTypName(kind) +
                                 ": kein Bereichsabstand für diesen Kantentyp, kein Streifen.",
                             QuelleStreifen);
                continue;
            }
            const TWSPunkt a = p[size_t(k)];
            const TWSPunkt b = p[size_t(k2)];
            const double dx = b.X - a.X;
            const double dy = b.Y - a.Y;
            const double l = std::hypot(dx, dy);
            // With counter-clockwise corners the interior lies to the left of the edge, so this
            // unit normal points into the face.
            const double nx = -dy / l;
            const double ny = dx / l;
            // Keeps the points at most w away from the edge. For the edge from (0; 0) to (10; 0)
            // and w = 1 the normal is (0; 1) and the condition is 1 - y >= 0; a face of 10 by 6 m
            // gives a strip of 10 m². The outer side needs no cut, as a convex face has no points
            // there.
            const TWSPunkte streifen = SchneideHalbebene(p, -nx, -ny, w + nx * a.X + ny * a.Y);
            FDAddSchritt(prot, "Streifen " + d.Name + " / " + WSKantenTypName(kind),
                         "Kante von (" + Z(a.X, 3) + "; " + Z(a.Y, 3) + ") nach (" + Z(b.X, 3) + "; " + Z(b.Y, 3) +
                             ") in der Ebene der Dachfläche, Länge " + Z(l, 3) + " m, Bereichsabstand " + Z(w, 3) +
                             " m",
                         QStringLiteral("Teil der Dachfläche zwischen der Geraden durch die Kante und ihrer "
                                        "Parallelen im Bereichsabstand (in der Dachfläche gemessen)"),
                         QuelleStreifen,
                         Z(GetPolygonFlaeche(streifen), 3) + " m² vor dem Entfernen der Überlappungen, Bereich " +
                             QString::number(GetBereich(kind)));
            // A strip without usable area comes back empty and is passed over without an error.
            if (streifen.size() > 2 && !AddWindsogflaeche(fi, kind, streifen, abstand))
                return false;
        }
        FDAddSchritt(prot, "Innenbereich " + d.Name, "Fläche " + Z(flaechen[i], 3) + " m²",
                     QStringLiteral("die ganze Dachfläche als Windsogfläche ohne Kantentyp (Bereich 2); die Streifen "
                                    "werden danach abgezogen"),
                     QuelleStreifen, Z(flaechen[i], 3) + " m² vor dem Entfernen der Überlappungen");
        // The inner region starts as the whole face and is reduced later. A face of 10 by 6 m with
        // strips of 1 m all round starts with 32 m² of strips and 60 m² inside; after the overlaps
        // are removed 28 and 32 m² remain, together 60.
        if (!AddWindsogflaeche(fi, wkUnbekannt, p, TWSAbstand{}))
            return false;
    }
    return true;
}

// Makes the areas of a face disjoint by comparing them in pairs and cutting the shared part out of
// the loser. Losers only shrink during a pass, so pairs already separated stay separated. Pieces
// split off have not met all the other areas yet, hence the next pass.
void Lauf::KillOverlaps()
{
    for (int durchlauf = 1;; ++durchlauf) {
        // Collected apart from e.Flaechen, because growing that vector inside the loops would
        // invalidate the references fa and fb.
        std::vector<TWSFWindsogflaeche> neue;
        const size_t n = e.Flaechen.size();
        for (size_t a = 0; a < n; ++a)
            for (size_t b = a + 1; b < n; ++b) {
                TWSFWindsogflaeche& fa = e.Flaechen[a];
                TWSFWindsogflaeche& fb = e.Flaechen[b];
                if (fa.Dachflaeche != fb.Dachflaeche || fa.Polygone.empty() || fb.Polygone.empty())
                    continue;
                bool aGewinnt;
                // If exactly one of the two has Bereich 2, that one loses, whatever its wind
                // suction is.
                if ((fa.Bereich == 2) != (fb.Bereich == 2))
                    aGewinnt = fb.Bereich == 2;
                else
                    aGewinnt = Runde4(fa.Ergebnis.Windsog) <= Runde4(fb.Ergebnis.Windsog);
                TWSFWindsogflaeche& gewinner = aGewinnt ? fa : fb;
                TWSFWindsogflaeche& verlierer = aGewinnt ? fb : fa;
                TWSFPolygone r = verlierer.Polygone;
                const double y = GetPolygoneFlaeche(r);
                // Each convex piece of the winner is taken in turn from everything that is still
                // left of the loser.
                for (const TWSPunkte& w : gewinner.Polygone) {
                    TWSFPolygone rest;
                    for (const TWSPunkte& stueck : r) {
                        TWSFPolygone teile = ZieheKonvexAb(stueck, w);
                        rest.insert(rest.end(), teile.begin(), teile.end());
                    }
                    r = std::move(rest);
                }
                const double l = GetPolygoneFlaeche(r);
                // ZieheKonvexAb may cut a polygon along the lines of its neighbour even when the
                // two do not overlap. If no area was lost, these pieces are thrown away and the
                // loser keeps its uncut polygons.
                if (!(y - l > Eps9))
                    continue;
                TIntArray gruppen;
                // Pieces that share an edge still form one area. Only unconnected groups become
                // areas of their own, for instance when a strip divides another area in two.
                const int anzahl = GruppiereNachKanten(r, gruppen);
                FDAddSchritt(prot, "Überlappung " + Text(gewinner) + " gegen " + WSKantenTypName(verlierer.Kantentyp),
                             "Gewinner: Bereich " + QString::number(gewinner.Bereich) + ", Windsog " +
                                 Z(gewinner.Ergebnis.Windsog, 4) + " kN/m²; Verlierer: Bereich " +
                                 QString::number(verlierer.Bereich) + ", Windsog " +
                                 Z(verlierer.Ergebnis.Windsog, 4) + " kN/m², " + Z(y, 3) + " m²",
                             QStringLiteral("Bereich 2 verliert immer; sonst gewinnt der kleinere auf vier Stellen "
                                            "gerundete Windsog, bei Gleichstand die frühere Fläche; der Verlierer "
                                            "verliert den überlappten Teil"),
                             QuelleUeberlappung,
                             "Verlierer danach " + Z(l, 3) + " m² in " + QString::number(anzahl) + " Stück(en)");
                // The check for contact below needs the shape from before the cut, so it is saved
                // before the loser is changed.
                const TWSFPolygone vorher = verlierer.Polygone;
                if (anzahl > 1) {
                    for (int g = 0; g < anzahl; ++g) {
                        // The copy keeps the edge type, the range and the calculated values; only
                        // the polygons are replaced by those of the group.
                        TWSFWindsogflaeche teil = verlierer;
                        teil.Polygone.clear();
                        for (size_t s = 0; s < r.size(); ++s)
                            if (gruppen[s] == g)
                                teil.Polygone.push_back(r[s]);
                        neue.push_back(std::move(teil));
                    }
                    // The emptied area stays in the list so that the indices a and b remain valid.
                    // Later pairs skip it, and Empty removes it.
                    verlierer.Polygone.clear();
                } else {
                    verlierer.Polygone = r;
                }
                if (l < Eps9) {
                    if (gewinner.Polygone.size() == 1 && !BeruehrenSich(vorher, gewinner.Polygone))
                        FDAddMeldung(prot, fmWarnung,
                                     "Windsogfläche " + Text(verlierer) + " liegt ganz in " + Text(gewinner) +
                                         ", ohne dass eine Kante sie berührt. Sie wird entfernt, damit ihre Fläche "
                                         "nicht doppelt gezählt wird.",
                                     QuelleUeberlappung);
                    verlierer.Polygone.clear();
                }
            }
        for (TWSFWindsogflaeche& f : neue)
            e.Flaechen.push_back(std::move(f));
        // Without new pieces every pair has been compared, and nothing overlaps any more.
        if (neue.empty())
            return;
        if (durchlauf > MaxDurchlaeufe) {
            // Overlaps may be left: areas would count twice, so the result must not pass as sound.
            SetzeFehler(QStringLiteral("KillOverlaps endet nicht (mehr als 20 Durchläufe)."), QuelleUeberlappung);
            return;
        }
    }
}

// Measures the areas again after the cutting and removes those that are empty or too small.
// Dropped area is recorded: a remnant of 0.08 m² adds 0.08 to EntfallenFlaeche and 1 to the count,
// so the missing part of the sum can be explained.
void Lauf::Empty()
{
    std::vector<TWSFWindsogflaeche> bleiben;
    for (TWSFWindsogflaeche& f : e.Flaechen) {
        f.FlaecheGeo = GetPolygoneFlaeche(f.Polygone);
        f.Flaechenmass = Flaechenmass(f);
        if (f.Polygone.empty() || f.Flaechenmass < Mindestflaeche) {
            // Areas that were used up completely by overlaps are not worth a message; their
            // surface belongs to the winners.
            if (f.Flaechenmass > Eps9) {
                e.EntfallenFlaeche += f.Flaechenmass;
                ++e.EntfallenAnzahl;
                FDAddMeldung(prot, fmHinweis,
                             "Windsogfläche " + Text(f) + " mit " + Z(f.Flaechenmass, 4) +
                                 " m² entfällt (unter 0,1 m²). Die Summe der Schemaflächen ist um diesen Betrag "
                                 "kleiner als die Dachfläche.",
                             QuelleKlein);
            }
            continue;
        }
        if (f.Polygone.size() > 1) {
            ++e.AnzahlMehrteilig;
            if (ein.Flaechenmass)
                FDAddMeldung(prot, fmHinweis,
                             "Windsogfläche " + Text(f) + " besteht aus " + QString::number(f.Polygone.size()) +
                                 " konvexen Teilstücken; das Flächenmaß ist je Teilstück gemessen, nicht für die "
                                 "Fläche als Ganzes.",
                             QuelleKlein);
        }
        bleiben.push_back(std::move(f));
    }
    e.Flaechen = std::move(bleiben);
}

// Sorts a list of indices by heights worked out beforehand and then moves the areas into the new
// order. It runs after Empty, so each area has at least one polygon to take a height from.
void Lauf::Ordne()
{
    std::vector<double> tief;
    for (const TWSFWindsogflaeche& f : e.Flaechen)
        tief.push_back(TiefsterPunkt(f));
    std::vector<size_t> idx(e.Flaechen.size());
    for (size_t i = 0; i < idx.size(); ++i)
        idx[i] = i;
    // Stable: lower first, on equal height the smaller range.
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
        if (tief[a] < tief[b] - Eps9)
            return true;
        if (std::abs(tief[a] - tief[b]) <= Eps9)
            return e.Flaechen[a].Bereich < e.Flaechen[b].Bereich;
        return false;
    });
    std::vector<TWSFWindsogflaeche> neu;
    for (size_t i : idx)
        neu.push_back(std::move(e.Flaechen[i]));
    e.Flaechen = std::move(neu);
}

void Lauf::Innenbereichtest()
{
    for (size_t i = 0; i < ein.Dachflaechen.size(); ++i) {
        // Pieces that KillOverlaps split off an inner region carry the same values, so the first
        // one found is enough.
        const auto innen = std::find_if(e.Flaechen.begin(), e.Flaechen.end(), [&](const TWSFWindsogflaeche& f) {
            return f.Dachflaeche == qint32(i) && f.Bereich == 2;
        });
        if (innen == e.Flaechen.end())
            continue;
        const TWSFWindsogflaeche ib = *innen;
        for (TWSFWindsogflaeche& a : e.Flaechen) {
            if (a.Dachflaeche != qint32(i) || (a.Bereich != 3 && a.Bereich != 4))
                continue;
            // The comparison is signed: -0.8 inside against -0.7 at the edge means the strip takes
            // over the values of the inner region.
            if (!(ib.Ergebnis.cpe < a.Ergebnis.cpe))
                continue;
            FDAddSchritt(prot, "Innenbereichtest " + Text(a),
                         "Außendruckbeiwert der Fläche (Bereich " + QString::number(a.Bereich) + ") = " +
                             Z(a.Ergebnis.cpe, 2) + ", Außendruckbeiwert des Innenbereichs derselben Dachfläche = " +
                             Z(ib.Ergebnis.cpe, 2),
                         QStringLiteral("ist der Beiwert des Innenbereichs kleiner als der einer Fläche des Bereichs "
                                        "3 oder 4, übernimmt diese alle Werte des Innenbereichs"),
                         QuelleInnen,
                         "Werte des Innenbereichs übernommen: Windsog " + Z(ib.Ergebnis.Windsog, 4) + " kN/m², Schema " +
                             KlammerSchemaName(ib.Ergebnis.Schema) + " (vorher Windsog " + Z(a.Ergebnis.Windsog, 4) +
                             " kN/m², Schema " + KlammerSchemaName(a.Ergebnis.Schema) + ")");
            // Values and range change, but polygons, area and Kantentyp stay, so the strip is
            // still listed under its own edge. Doing this before KillOverlaps would alter the
            // ranges that decide who wins there.
            a.Ergebnis = ib.Ergebnis;
            a.Wertekantentyp = ib.Wertekantentyp;
            a.Bereich = ib.Bereich;
            a.Innenbereichswerte = true;
        }
    }
}

void Lauf::Summen()
{
    for (const TWSFWindsogflaeche& f : e.Flaechen) {
        const qint32 s = f.Ergebnis.Schema;
        // The schema is used as an index into arrays with four entries, so it is checked before
        // the first access.
        if (s < 0 || s > 3) {
            SetzeFehler("Windsogfläche " + Text(f) + " ohne Verklammerungsschema.", QuelleSumme);
            return;
        }
        e.SchemaFlaeche[size_t(s)] += f.Flaechenmass;
        e.SchemaFlaecheGeo[size_t(s)] += f.FlaecheGeo;
        // Tiles are added up unrounded and rounded once for each schema. Areas with 10.3 and 5.4
        // tiles give 16 together, whereas rounding them singly would give 17.
        e.SchemaZiegelRoh[size_t(s)] += f.Flaechenmass * f.Ergebnis.ZiegelJeM2;
    }
    // Rounds to three decimals, the precision the protocol shows for areas. The lambda captures
    // nothing, so it converts to the plain function pointer that is expected.
    WSFSchemaSummen(e, [](double x) { return std::nearbyint(x * 1000) / 1000; });
    auto schema = [&](size_t s) {
        return KlammerSchemaName(qint32(s)) + " " + Z(e.SchemaFlaeche[s], 3) + " m², " +
               QString::number(e.SchemaKlammern[s]) + " Klammern, " + QString::number(e.SchemaZiegel[s]) + " Ziegel; ";
    };
    FDAddSchritt(prot, QStringLiteral("Flächen je Verklammerungsschema"),
                 QString::number(e.Flaechen.size()) + " Windsogflächen; Dachfläche insgesamt " + Z(e.Dachflaeche, 3) +
                     " m²; Flächenmaß: " +
                     (ein.Flaechenmass ? QStringLiteral("Messung des Programms (TFlaeche.GetMenge)")
                                       : QStringLiteral("geometrisch")) +
                     "; geometrisch: 1:1 " + Z(e.SchemaFlaecheGeo[1], 3) + ", 1:2 " + Z(e.SchemaFlaecheGeo[2], 3) +
                     ", 1:3 " + Z(e.SchemaFlaecheGeo[3], 3) + ", ohne " + Z(e.SchemaFlaecheGeo[0], 3) + " m²",
                 QStringLiteral("Fläche je Schema = Summe der Windsogflächen; Ziegel = Summe Fläche · Ziegel/m², "
                                "aufgerundet; Klammern = Ziegel (1:1), Ziegel div 2 (1:2), Ziegel div 3 (1:3)"),
                 QuelleSumme,
                 schema(1) + schema(2) + schema(3) + "ohne " + Z(e.SchemaFlaeche[0], 3) + " m², " +
                     QString::number(e.SchemaZiegel[0]) + " Ziegel; gesamt " + Z(e.FlaecheGesamt, 3) + " m², " +
                     QString::number(e.KlammernGesamt) + " Klammern, " + QString::number(e.ZiegelGesamt) + " Ziegel");
}

void Zuruecksetzen(TWSFErgebnis& e, size_t flaechen)
{
    e = TWSFErgebnis{};
    // ErsteHaelfte writes the mean batten spacing by index, so one slot for each face must exist
    // beforehand.
    e.MittlereDecklaengen.assign(flaechen, 0);
}

// The order matters: measuring needs areas without overlaps, sorting needs areas that are not
// empty, and the inner region test runs after sorting, so the order still follows the original
// ranges. The sums come last because that test can change the schema.
void ZweiteHaelfte(Lauf& lauf)
{
    lauf.KillOverlaps();
    lauf.Empty();
    lauf.Ordne();
    lauf.Innenbereichtest();
    lauf.Summen();
    lauf.e.Ok = lauf.e.Meldung.isEmpty();
}

} // namespace

// Shoelace sum, positive for counter-clockwise corners and negative for clockwise ones. The
// rectangle (0; 0), (4; 0), (4; 3), (0; 3) gives (12 + 12) / 2 = 12; an empty polygon gives 0.
double GetPolygonFlaeche(const TWSPunkte& p)
{
    double s = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const TWSPunkt& a = p[i];
        const TWSPunkt& b = p[(i + 1) % p.size()];
        s += a.X * b.Y - b.X * a.Y;
    }
    return s / 2;
}

// The signs are kept, so a clockwise piece would reduce the sum; the pieces must share one
// direction.
double GetPolygoneFlaeche(const TWSFPolygone& p)
{
    double s = 0;
    for (const TWSPunkte& q : p)
        s += GetPolygonFlaeche(q);
    return s;
}

// Removes neighbouring points that coincide, also across the end of the list, and returns an empty
// polygon when fewer than three corners or no area remain. Callers can therefore test the size
// alone.
TWSPunkte BereinigePolygon(const TWSPunkte& p)
{
    TWSPunkte r;
    for (const TWSPunkt& q : p)
        if (r.empty() || !(std::abs(q.X - r.back().X) < Eps7 && std::abs(q.Y - r.back().Y) < Eps7))
            r.push_back(q);
    while (r.size() > 1 && std::abs(r.back().X - r.front().X) < Eps7 && std::abs(r.back().Y - r.front().Y) < Eps7)
        r.pop_back();
    if (r.size() < 3 || std::abs(GetPolygonFlaeche(r)) < Eps9)
        return {};
    return r;
}

// Returns the part of p where a * x + b * y + c >= 0, walking the sides and adding a point
// wherever one crosses the line. The tolerance is a distance only if (a; b) has length 1, which
// the calls here ensure.
TWSPunkte SchneideHalbebene(const TWSPunkte& p, double a, double b, double c)
{
    TWSPunkte r;
    auto wert = [&](const TWSPunkt& q) {
        const double m = a * q.X + b * q.Y + c;
        // Points almost on the line are treated as lying on it. They are kept and produce no
        // crossing point right beside themselves.
        return std::abs(m) < Eps7 ? 0.0 : m;
    };
    for (size_t i = 0; i < p.size(); ++i) {
        const TWSPunkt& pp = p[i];
        const TWSPunkt& q = p[(i + 1) % p.size()];
        const double m = wert(pp);
        const double o = wert(q);
        if (m >= 0)
            r.push_back(pp);
        if ((m > 0 && o < 0) || (m < 0 && o > 0)) {
            // Share of the side up to the line: with m = 2 at the start and o = -1 at the end, t =
            // 2 / 3. The signs differ strictly, so the divisor is not 0.
            const double t = m / (m - o);
            r.push_back({pp.X + t * (q.X - pp.X), pp.Y + t * (q.Y - pp.Y)});
        }
    }
    return BereinigePolygon(r);
}

// Returns s without c as convex pieces, provided both are convex and c runs counter-clockwise.
// What lies to the right of an edge of c is outside c and becomes a piece; the rest goes on to the
// next edge. What is left at the end is the common part, which is dropped.
TWSFPolygone ZieheKonvexAb(const TWSPunkte& s, const TWSPunkte& c)
{
    if (s.size() <= 2)
        return {};
    if (c.size() <= 2)
        return {s};
    TWSFPolygone stuecke;
    TWSPunkte r = s;
    for (size_t i = 0; i < c.size(); ++i) {
        const TWSPunkt& a = c[i];
        const TWSPunkt& b = c[(i + 1) % c.size()];
        const double l = std::hypot(b.X - a.X, b.Y - a.Y);
        // An edge without length has no direction, and the divisions below would fail.
        if (l < Eps7)
            continue;
        // Left of the edge: the cross product of the edge and the point, per metre.
        const double ka = -(b.Y - a.Y) / l;
        const double kb = (b.X - a.X) / l;
        const double kc = -(ka * a.X + kb * a.Y);
        // The same line with reversed signs, so the two cuts together cover r without a gap.
        TWSPunkte rechts = SchneideHalbebene(r, -ka, -kb, -kc);
        if (rechts.size() > 2)
            stuecke.push_back(std::move(rechts));
        r = SchneideHalbebene(r, ka, kb, kc);
        if (r.size() < 3)
            break;
    }
    return stuecke;
}

// True if no corner turns right, which presumes counter-clockwise order; a clockwise convex
// polygon fails. Straight corners are accepted.
bool IstKonvex(const TWSPunkte& p)
{
    if (p.size() <= 2)
        return false;
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const TWSPunkt& v = p[(i + n - 1) % n];
        const TWSPunkt& a = p[i];
        const TWSPunkt& b = p[(i + 1) % n];
        const double k = (a.X - v.X) * (b.Y - a.Y) - (a.Y - v.Y) * (b.X - a.X);
        if (k < -Eps7)
            return false;
    }
    return true;
}

// Turns a face in space into plane coordinates with true lengths. The first point is the origin, u
// follows the first usable side and v is perpendicular to it within the plane. On success p has
// one point for each input point in the same order and ebene holds the frame; ebene is not written
// on failure.
bool ProjiziereInEbene(const std::vector<TWSFPunkt3>& punkte, TWSFEbene& ebene, TWSPunkte& p, QString& fehler)
{
    p.clear();
    fehler.clear();
    const size_t n = punkte.size();
    if (n < 3) {
        fehler = QStringLiteral("weniger als drei Punkte");
        return false;
    }
    TWSFPunkt3 nv;
    for (size_t i = 0; i < n; ++i) {
        const TWSFPunkt3& a = punkte[i];
        const TWSFPunkt3& b = punkte[(i + 1) % n];
        // Sums over all sides instead of using three corners, so straight corners or duplicate
        // points do not spoil the normal. Its length is twice the area of the face.
        nv.X += (a.Y - b.Y) * (a.Z + b.Z);
        nv.Y += (a.Z - b.Z) * (a.X + b.X);
        nv.Z += (a.X - b.X) * (a.Y + b.Y);
    }
    const double nl = Laenge(nv);
    if (nl < Eps9) {
        fehler = QStringLiteral("Fläche ohne Inhalt");
        return false;
    }
    nv = Mal(nv, 1 / nl);
    TWSFPunkt3 u;
    for (size_t j = 0; j < n; ++j) {
        const TWSFPunkt3 d = Minus(punkte[(j + 1) % n], punkte[j]);
        const double l = Laenge(d);
        // Duplicate points at the start give sides without length, so the first side with a real
        // direction is used.
        if (l > Eps7) {
            u = Mal(d, 1 / l);
            break;
        }
    }
    TWSFPunkt3 v = Kreuz(nv, u);
    const TWSFPunkt3 o = punkte[0];
    for (const TWSFPunkt3& q : punkte) {
        const TWSFPunkt3 d = Minus(q, o);
        // Each point may be off the plane by at most 0.0001, measured along the unit normal.
        if (std::abs(Punkt(d, nv)) > 0.0001) {
            fehler = QStringLiteral("Punkte liegen nicht in einer Ebene");
            p.clear();
            return false;
        }
        p.push_back({Punkt(d, u), Punkt(d, v)});
    }
    // The other methods need counter-clockwise corners. v is reversed together with the Y values,
    // so InRaum still leads back to the same points in space.
    if (GetPolygonFlaeche(p) < 0) {
        v = Mal(v, -1);
        for (TWSPunkt& q : p)
            q.Y = -q.Y;
    }
    ebene = {o, u, v};
    return true;
}

bool PolygonInEbene(const std::vector<TWSFPunkt3>& punkte, TWSPunkte& p, QString& fehler)
{
    TWSFEbene e;
    return ProjiziereInEbene(punkte, e, p, fehler);
}

// Angle from the next side round to the previous one, in degrees from 0 to 360, for
// counter-clockwise corners. With the neighbours (1; 0) and (0; 1) around the origin the result is
// 90; with (1; 0) and (0; -1) atan2 gives -90, which becomes 270.
double GetPolygonInnenwinkel(const TWSPunkte& p, int i)
{
    const int n = int(p.size());
    const TWSPunkt& a = p[size_t(i)];
    const TWSPunkt& naechster = p[size_t((i + 1) % n)];
    const TWSPunkt& voriger = p[size_t((i + n - 1) % n)];
    const double ax = naechster.X - a.X, ay = naechster.Y - a.Y;
    const double bx = voriger.X - a.X, by = voriger.Y - a.Y;
    double w = std::atan2(ax * by - ay * bx, ax * bx + ay * by) * 57.29577951308232;
    if (w < 0)
        w += 360;
    return w;
}

// Looks for two sides on the same line that overlap by more than Eps6. Contact in a single corner
// does not count, and partial overlap is enough: sides from 0 to 4 and from 3 to 8 share the
// stretch from 3 to 4.
bool HatGemeinsameKante(const TWSPunkte& a, const TWSPunkte& b)
{
    for (size_t i = 0; i < a.size(); ++i) {
        const TWSPunkt& a1 = a[i];
        const TWSPunkt& a2 = a[(i + 1) % a.size()];
        const double l = std::hypot(a2.X - a1.X, a2.Y - a1.Y);
        if (l < Eps7)
            continue;
        const double ux = (a2.X - a1.X) / l, uy = (a2.Y - a1.Y) / l;
        for (size_t j = 0; j < b.size(); ++j) {
            const TWSPunkt& b1 = b[j];
            const TWSPunkt& b2 = b[(j + 1) % b.size()];
            auto abstand = [&](const TWSPunkt& q) { return std::abs(ux * (q.Y - a1.Y) - uy * (q.X - a1.X)); };
            if (abstand(b1) > Eps6 || abstand(b2) > Eps6)
                continue;
            const double t1 = ux * (b1.X - a1.X) + uy * (b1.Y - a1.Y);
            const double t2 = ux * (b2.X - a1.X) + uy * (b2.Y - a1.Y);
            // Sorting t1 and t2 makes the direction of the second side irrelevant; neighbouring
            // pieces run along a shared edge in opposite directions.
            const double von = std::max(std::min(t1, t2), 0.0);
            const double bis = std::min(std::max(t1, t2), l);
            if (bis - von > Eps6)
                return true;
        }
    }
    return false;
}

// Numbers connected groups from 0 and returns how many there are, 0 for an empty list. From each
// piece without a number it spreads over shared edges, so two pieces can be in one group through a
// third that lies between them.
int GruppiereNachKanten(const TWSFPolygone& polygone, TIntArray& gruppen)
{
    gruppen.assign(polygone.size(), -1);
    int anzahl = 0;
    for (size_t start = 0; start < polygone.size(); ++start) {
        if (gruppen[start] >= 0)
            continue;
        std::vector<size_t> offen{start};
        gruppen[start] = anzahl;
        while (!offen.empty()) {
            const size_t k = offen.back();
            offen.pop_back();
            for (size_t j = 0; j < polygone.size(); ++j)
                if (gruppen[j] < 0 && HatGemeinsameKante(polygone[k], polygone[j])) {
                    gruppen[j] = anzahl;
                    offen.push_back(j);
                }
        }
        ++anzahl;
    }
    return anzahl;
}

double GetAbstandPunktStrecke(const TWSPunkt& p, const TWSPunkt& a, const TWSPunkt& b)
{
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double l2 = dx * dx + dy * dy;
    // For a segment shorter than about 1e-7 the division by l2 would be useless, so the distance
    // to its start point is taken.
    if (l2 < 0.00000000000001)
        return std::hypot(p.X - a.X, p.Y - a.Y);
    // Limits the foot of the perpendicular to the segment. For the segment from (0; 0) to (4; 0)
    // and the point (6; 0), t drops from 1.5 to 1 and the distance is 2.
    const double t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / l2, 0.0, 1.0);
    return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

// Checks the corners of each side against the edges of the other, in both directions, because a
// corner may meet the middle of a longer edge. It measures the distance to the outline, so a shape
// lying well inside the other does not count as touching.
bool BeruehrenSich(const TWSFPolygone& a, const TWSFPolygone& b)
{
    auto einseitig = [](const TWSFPolygone& x, const TWSFPolygone& y) {
        for (const TWSPunkte& px : x)
            for (const TWSPunkt& q : px)
                for (const TWSPunkte& py : y)
                    for (size_t i = 0; i < py.size(); ++i)
                        if (GetAbstandPunktStrecke(q, py[i], py[(i + 1) % py.size()]) < Eps6)
                            return true;
        return false;
    };
    return einseitig(a, b) || einseitig(b, a);
}

// For 1 to 3 the number is also the divisor from tiles to clamps in WSFSchemaSummen; 0 means no
// clamps.
QString KlammerSchemaName(qint32 schema)
{
    switch (schema) {
    case 0:
        return QStringLiteral("ohne");
    case 1:
        return QStringLiteral("1:1");
    case 2:
        return QStringLiteral("1:2");
    case 3:
        return QStringLiteral("1:3");
    default:
        return QStringLiteral("?");
    }
}

qint32 ZiegelAufgerundet(double roh)
{
    if (!(roh > 0))
        return 0;
    // The small deduction keeps rounding noise from adding a tile: 120.0000000004 stays 120, while
    // 120.2 becomes 121. Values beyond the range of qint32 are capped, and 0, negative numbers and
    // NaN have already returned 0.
    const double z = std::ceil(roh - 1e-9);
    return z >= 2147483647.0 ? 2147483647 : qint32(z);
}

// Adds to the totals in e without resetting them, so they must be zero on entry. The rounding rule
// for the total area comes from the caller.
void WSFSchemaSummen(TWSFErgebnis& e, double (*runde)(double))
{
    for (size_t s = 0; s < 4; ++s) {
        // The total adds the rounded areas, so it agrees with the sum of the rounded figures for
        // the schemas.
        e.FlaecheGesamt += runde(e.SchemaFlaeche[s]);
        if (e.SchemaFlaeche[s] > 0) {
            e.SchemaZiegel[s] = ZiegelAufgerundet(e.SchemaZiegelRoh[s]);
            // Integer division rounds down: 100 tiles at 1:3 need 33 clamps. Schema 0 is handled
            // first, as it would divide by zero.
            e.SchemaKlammern[s] = s == 0 ? 0 : e.SchemaZiegel[s] / qint32(s);
            e.ZiegelGesamt += e.SchemaZiegel[s];
            e.KlammernGesamt += e.SchemaKlammern[s];
        }
    }
}

// Complete calculation. The old content of ergebnis is discarded, and after an error in the first
// half it holds the message and whatever areas had been created by then.
void CreateWindsogFlaechen(TWSFErgebnis& ergebnis, const TWSFEingabe& eingabe, TFDProtokoll* protokoll)
{
    Zuruecksetzen(ergebnis, eingabe.Dachflaechen.size());
    Lauf lauf{ergebnis, eingabe, protokoll, {}, {}};
    lauf.Ebenen.resize(eingabe.Dachflaechen.size());
    lauf.Ebenenpolygone.resize(eingabe.Dachflaechen.size());
    if (!lauf.ErsteHaelfte())
        return;
    ZweiteHaelfte(lauf);
}

// Runs only the second half on areas that the caller has already put into ergebnis, which is
// therefore not reset.
void WSFBereinigeUndSumme(TWSFErgebnis& ergebnis, const TWSFEingabe& eingabe, TFDProtokoll* protokoll)
{
    Lauf lauf{ergebnis, eingabe, protokoll, {}, {}};
    lauf.Ebenen.resize(eingabe.Dachflaechen.size());
    lauf.Ebenenpolygone.resize(eingabe.Dachflaechen.size());
    for (size_t i = 0; i < eingabe.Dachflaechen.size(); ++i) {
        QString fehler;
        // The frames are not part of the result and are worked out again, since measuring by
        // callback and sorting by height both convert points back into space.
        ProjiziereInEbene(eingabe.Dachflaechen[i].Punkte, lauf.Ebenen[i], lauf.Ebenenpolygone[i], fehler);
    }
    ZweiteHaelfte(lauf);
}
