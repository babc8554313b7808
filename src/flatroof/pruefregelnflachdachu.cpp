/*
 * Checks a flat roof's gullies, sub-areas and low points against drainage rules and writes the
 * verdicts to a protocol. Plane geometry comes first: distances, point in polygon, low points from
 * valleys and ridge crossings. The rules built on it follow one course: PRErgebnisInit wipes the
 * result, the loop raises Anzahl per checked element and calls PRVerstoss per failure, and
 * PRErgebnisAbschluss turns the counts into a verdict, a step and a note. That order matters
 * because the counts gather in the caller's TPRErgebnis. Between calls nothing is kept except the
 * norm reference strings.
 */
#include "flatroof/pruefregelnflachdachu.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Stands for "no distance yet": a real distance replaces it in std::min, and RegelTiefpunkte
// compares with it to notice that no gully was measured.
constexpr double kGroesster = std::numeric_limits<double>::max();

QString F(double x, int d)
{
    return FDFloatToStr(x, d);
}

QString I(qint64 n)
{
    return QString::number(n);
}

// The norm references are function-local statics, joined on the first call and not at program
// start, so they do not depend on the order in which other translation units initialise their
// texts. The returned reference stays valid for later calls.
const QString& NormGullyabstand()
{
    static const QString s = FDNormMerkblattEntwaesserung +
                             QStringLiteral(", 3.1 (6) (Abläufe in einer Ebene); ") + FDNormDin1986100 +
                             QStringLiteral(", 14.2.5, 4. Spiegelstrich (linearer Tiefpunkt)");
    return s;
}

const QString& NormTeilflaechen()
{
    static const QString s = FDNormFachregelAbdichtungen + QStringLiteral(", 2.3 (2), (4); ") +
                             FDNormMerkblattEntwaesserung + QStringLiteral(", 3.1 (5); ") + FDNormDin1986100 +
                             QStringLiteral(", 5.8.2");
    return s;
}

const QString& NormTiefpunkte()
{
    static const QString s = FDNormFachregelAbdichtungen + QStringLiteral(", 2.3 (5) Satz 1; ") + FDNormDin1986100 +
                             QStringLiteral(", 14.2.5, 1. Spiegelstrich");
    return s;
}

// Extends NormTiefpunkte by a remark that the distance limit is a program setting. RegelTiefpunkte
// quotes it where that limit decided the case, and the plain reference where no gully exists.
const QString& NormTiefpunkteGrenzabstand()
{
    static const QString s = NormTiefpunkte() + QStringLiteral("; Grenzabstand Tiefpunkt–Gully: Programmvorgabe, "
                                                               "einstellbar");
    return s;
}

const QString& NormFlansch()
{
    static const QString s = QStringLiteral("Flachdachrichtlinie 2.3(5)/4.5.1(2) (mindestens 0,30 m ab äußerer "
                                            "Begrenzung des Flansches; gilt nicht für Attikaabläufe)");
    return s;
}

// Heights up to 1e-9 apart count as level. Ask this before UnteresEnde, which names an end even
// for a level valley.
bool Geneigt(const TPRKehle& k)
{
    return std::fabs(k.HoeheA - k.HoeheB) > 1e-9;
}

const TPRPunkt& UnteresEnde(const TPRKehle& k)
{
    return k.HoeheA >= k.HoeheB ? k.B : k.A;
}

} // namespace

// Overwrites earlier settings as well, since a fresh object takes its values from the member
// initialisers in the header.
void PRVorgabenInit(TPRVorgaben& vorgaben)
{
    vorgaben = TPRVorgaben{};
}

TPRPunkt PRPunkt(double x, double y)
{
    return TPRPunkt{x, y};
}

double PRAbstand(const TPRPunkt& a, const TPRPunkt& b)
{
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

// Projects p onto the line through a and b, limits the foot to the segment and measures to that
// foot.
double PRAbstandPunktStrecke(const TPRPunkt& p, const TPRPunkt& a, const TPRPunkt& b)
{
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double l2 = dx * dx + dy * dy;
    // A segment without length has no direction; without this exit the projection would divide
    // zero by zero.
    if (l2 == 0)
        return PRAbstand(p, a);
    // t is the foot's position along the segment, 0 at a and 1 at b. For a (0, 0), b (10, 0) and p
    // (3, 4) it is 0.3 and the distance is 4. For p (13, 4) the raw 1.3 is clamped to 1, so the
    // distance runs to b and is 5.
    const double t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / l2, 0.0, 1.0);
    return PRAbstand(p, TPRPunkt{a.X + t * dx, a.Y + t * dy});
}

double PRAbstandPunktPolygon(const TPRPunkt& p, const TPRPolygon& polygon)
{
    if (polygon.empty())
        return kGroesster;
    if (polygon.size() == 1)
        return PRAbstand(p, polygon[0]);
    double d = kGroesster;
    // j trails i by one corner and starts at the last one, so the closing edge is measured first:
    // with four corners the pairs are 3-0, 0-1, 1-2 and 2-3.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        d = std::min(d, PRAbstandPunktStrecke(p, polygon[j], polygon[i]));
    return d;
}

// Counts how often a ray from p towards growing X crosses the outline; an odd number means inside.
// The direction in which the corners run does not matter.
bool PRPunktInPolygon(const TPRPunkt& p, const TPRPolygon& polygon)
{
    if (polygon.size() < 3)
        return false;
    bool innen = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const TPRPunkt& a = polygon[i];
        const TPRPunkt& b = polygon[j];
        // The two strict comparisons treat a corner exactly at p's height as lying below the ray.
        // A ray through a corner where the outline continues upwards therefore counts one crossing
        // and not two. Horizontal edges never pass this test, so the division below has no zero
        // divisor.
        if ((p.Y < a.Y) != (p.Y < b.Y)) {
            const double x = a.X + (p.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y);
            if (x > p.X)
                innen = !innen;
        }
    }
    // The crossing count is unreliable for a point on the outline itself, so points there are
    // ruled out by their distance.
    return innen && PRAbstandPunktPolygon(p, polygon) > 1e-9;
}

// The braces fill TPRGully in the order of its members, which differs from the parameter order:
// attikaablauf comes before teilflaeche. A change to the members in the header has to be followed
// here.
TPRGully PRGully(const QString& name, double x, double y, double flanschradius, qint32 teilflaeche,
                 bool attikaablauf)
{
    return TPRGully{name, TPRPunkt{x, y}, flanschradius, attikaablauf, teilflaeche};
}

// Filled by member order like TPRGully; punkte becomes the outline, which for a round penetration
// holds just the centre, with the size in radius.
TPRDurchdringung PRDurchdringung(const QString& name, const std::vector<TPRPunkt>& punkte, bool fluessigkunststoff,
                                 double radius)
{
    return TPRDurchdringung{name, punkte, fluessigkunststoff, radius};
}

// Works in two passes: the first collects the distinct lower ends of the sloped valleys, the
// second tests each of them against the whole valley list. Valleys can thus come in any order.
void PRTiefpunkteAusKehlen(TPRPunktListe& tiefpunkte, const TPRKehlenListe& kehlen, int n)
{
    tiefpunkte.clear();
    n = std::max(n, 1);
    TPRPunktListe kandidaten;
    for (const TPRKehle& k : kehlen) {
        if (!Geneigt(k))
            continue;
        const TPRPunkt& u = UnteresEnde(k);
        // Valleys that meet deliver the same end several times. Ends within 1e-6 m count as one,
        // so a shared low point is reported once.
        const bool bekannt = std::any_of(kandidaten.begin(), kandidaten.end(),
                                         [&](const TPRPunkt& c) { return PRAbstand(c, u) <= 1e-6; });
        if (!bekannt)
            kandidaten.push_back(u);
    }
    // Example with n = 2: two valleys falling to (5, 0) give it two ends, so it is a low point. If
    // a third valley falls from (5, 0) to (5, 5), the water runs on and (5, 0) drops out; (5, 5)
    // has a single end and is no low point either, but with n = 1 it would be.
    for (const TPRPunkt& c : kandidaten) {
        int enden = 0;
        bool weiter = false;
        for (const TPRKehle& k : kehlen) {
            // Measured against the whole valley and not just its ends, so a valley that passes
            // through the candidate also carries the water on.
            const bool aufKehle = PRAbstandPunktStrecke(c, k.A, k.B) <= 1e-6;
            if (!Geneigt(k)) {
                weiter = weiter || aufKehle; // a level valley carries the water on
                continue;
            }
            if (PRAbstand(c, UnteresEnde(k)) <= 1e-6)
                ++enden;
            else if (aufKehle)
                weiter = true; // a valley runs on downhill from here
        }
        if (enden >= n && !weiter)
            tiefpunkte.push_back(c);
    }
}

// Solves p + t·(g − p) = A + u·(B − A) for each ridge with cross products; t and u tell where the
// crossing lies on the way and on the ridge.
bool PRGratDazwischen(const TPRPunkt& p, const TPRPunkt& g, const std::vector<TPRStrecke>& grate)
{
    const double dx = g.X - p.X, dy = g.Y - p.Y;
    const double l = std::hypot(dx, dy);
    // A gully placed on the low point leaves no way that a ridge could cross.
    if (l <= 1e-6)
        return false;
    for (const TPRStrecke& s : grate) {
        const double ex = s.B.X - s.A.X, ey = s.B.Y - s.A.Y;
        const double nenner = dx * ey - dy * ex;
        if (std::fabs(nenner) < 1e-12)
            continue; // parallel
        // For p (0, 0), g (0.4, 0) and a ridge from (0.2, -1) to (0.2, 1), nenner is 0.8 and both
        // t and u become 0.5: the way is crossed in the middle.
        const double t = ((s.A.X - p.X) * ey - (s.A.Y - p.Y) * ex) / nenner;
        const double u = ((s.A.X - p.X) * dy - (s.A.Y - p.Y) * dx) / nenner;
        // t is multiplied by the length so that the margin at both ends is 1e-6 m whatever the
        // distance. On the ridge the range is slightly wider than 0 to 1, so a way through the
        // joint of two ridge lines does not slip between them.
        if (t * l > 1e-6 && (1 - t) * l > 1e-6 && u >= -1e-9 && u <= 1.000000001)
            return true;
    }
    return false;
}

// Looks at all gullies without stopping at the first that serves, because naechster must be the
// least distance over the whole list, including gullies beyond the limit or behind a ridge.
bool PRGullyFuerTiefpunkt(const TPRPunkt& tiefpunkt, const std::vector<TPRGully>& gullys,
                          const std::vector<TPRStrecke>& grate, bool mitGraten, const TPRVorgaben& vorgaben,
                          double& naechster, bool& gratDazwischen)
{
    naechster = kGroesster;
    gratDazwischen = false;
    bool bedient = false;
    for (const TPRGully& g : gullys) {
        const double d = PRAbstand(tiefpunkt, g.Punkt);
        naechster = std::min(naechster, d);
        // The small allowance lets a gully exactly at the limit count despite rounding.
        if (d > vorgaben.TiefpunktGullyAbstandMax + 1e-9)
            continue;
        if (mitGraten && PRGratDazwischen(tiefpunkt, g.Punkt, grate))
            gratDazwischen = true;
        else
            bedient = true;
    }
    // One free gully outweighs blocked ones. With a limit of 0.50, a gully at 0.30 behind a ridge
    // and a free one at 0.45, the low point is served, naechster is 0.30 and the ridge flag is
    // cleared.
    if (bedient)
        gratDazwischen = false;
    return bedient;
}

// Clears counts, measured value and details from an earlier run; without it a reused result would
// go on counting from the old numbers.
void PRErgebnisInit(TPRErgebnis& e, qint32 nr, const QString& titel, double grenzwert)
{
    e = TPRErgebnis{};
    e.Nr = nr;
    e.Titel = titel;
    e.Grenzwert = grenzwert;
}

// Counts the failure and lists the element, as in "G1–G2; G2–G3". Anzahl is left alone: the rule
// has to raise it itself for passed and failed elements alike.
void PRVerstoss(TPRErgebnis& e, const QString& element)
{
    ++e.Verstoesse;
    if (!e.Details.isEmpty())
        e.Details += QStringLiteral("; ");
    e.Details += element;
}

// Call it once, after the last element, since it reads the final counts. A violated rule gets the
// step but no closing message, because the rules have already written one message per failure.
void PRErgebnisAbschluss(TPRErgebnis& e, TFDProtokoll* protokoll, const QString& eingaben, const QString& formel,
                         const QString& normstelle, const QString& ergebnistext, const QString& zusatz,
                         const QString& nrText)
{
    // A rule without elements is neither checked nor fulfilled, so Erfuellt alone cannot tell a
    // failure from an empty check. Four elements with one failure end in "NICHT erfüllt (1 von
    // 4)".
    e.Geprueft = e.Anzahl > 0;
    e.Erfuellt = e.Anzahl >= 1 && e.Verstoesse == 0;
    const QString nr = nrText.isEmpty() ? I(e.Nr) : nrText;
    QString urteil;
    if (!e.Geprueft)
        urteil = QStringLiteral("nicht geprüft (keine Elemente)");
    else if (e.Erfuellt)
        urteil = ergebnistext + QStringLiteral(": erfüllt");
    else
        urteil = ergebnistext + QStringLiteral(": NICHT erfüllt (") + I(e.Verstoesse) + QStringLiteral(" von ") +
                 I(e.Anzahl) + QLatin1Char(')');
    FDAddSchritt(protokoll, QStringLiteral("Prüfregel ") + nr + QStringLiteral(": ") + e.Titel, eingaben, formel,
                 normstelle + QStringLiteral("; ") + zusatz, urteil);
    if (!e.Geprueft)
        FDAddMeldung(protokoll, fmHinweis,
                     QStringLiteral("Prüfregel ") + nr + QStringLiteral(" (") + e.Titel +
                         QStringLiteral("): keine Elemente, nicht geprüft."),
                     normstelle);
    else if (e.Erfuellt)
        FDAddMeldung(protokoll, fmHinweis,
                     QStringLiteral("Prüfregel ") + nr + QStringLiteral(" (") + e.Titel + QStringLiteral(") bestanden: ") +
                         ergebnistext + QLatin1Char('.'),
                     normstelle);
}

// Compares neighbouring gullies, not all pairs. Neighbours are the edges of a minimum spanning
// tree per sub-area, so three gullies in line at 0, 15 and 30 m yield two gaps of 15 m and pass a
// limit of 20 m, although the outer two are 30 m apart.
void PRRegelGullyabstand(TPRErgebnis& e, const std::vector<TPRGully>& gullys, const TPRVorgaben& vorgaben,
                         TFDProtokoll* protokoll)
{
    const double aMax = vorgaben.GullyAbstandMax;
    PRErgebnisInit(e, 3, QStringLiteral("Gullys höchstens ") + F(aMax, 1) + QStringLiteral(" m auseinander"), aMax);

    // Collects the sub-area numbers in order of first appearance, which also fixes the order of
    // the messages.
    std::vector<qint32> teilflaechen;
    for (const TPRGully& g : gullys)
        if (std::find(teilflaechen.begin(), teilflaechen.end(), g.Teilflaeche) == teilflaechen.end())
            teilflaechen.push_back(g.Teilflaeche);

    for (qint32 tf : teilflaechen) {
        std::vector<const TPRGully*> knoten;
        for (const TPRGully& g : gullys)
            if (g.Teilflaeche == tf)
                knoten.push_back(&g);
        // A lone gully has no neighbour and adds nothing to Anzahl. If this holds for every
        // sub-area, the rule ends as not checked.
        if (knoten.size() < 2)
            continue;
        // Prim on the complete graph: only tree neighbours are compared;
        // ties go to the gully that comes first.
        const size_t n = knoten.size();
        // abstand holds the shortest link from a gully to the tree so far and eltern the gully at
        // its other end. The first gully starts the tree with distance 0 and keeps the parent -1.
        std::vector<double> abstand(n, kGroesster);
        std::vector<int> eltern(n, -1);
        std::vector<bool> besucht(n, false);
        abstand[0] = 0;
        for (size_t runde = 0; runde < n; ++runde) {
            int wahl = -1;
            // Each round visits one gully and there are as many rounds as gullies, so an unvisited
            // one is always left and wahl cannot stay -1.
            for (size_t i = 0; i < n; ++i)
                if (!besucht[i] && (wahl < 0 || abstand[i] < abstand[size_t(wahl)]))
                    wahl = int(i);
            const size_t w = size_t(wahl);
            besucht[w] = true;
            // The start gully has no parent and therefore no link to check; n gullies give n - 1
            // checks.
            if (eltern[w] >= 0) {
                const TPRGully& vater = *knoten[size_t(eltern[w])];
                const double laenge = abstand[w];
                ++e.Anzahl;
                // Ends up as the longest tree edge. Because the tree is minimal, a value above the
                // limit means that the sub-area cannot be linked up by steps within the limit.
                e.Messwert = std::max(e.Messwert, laenge);
                if (laenge > aMax + 1e-9) {
                    PRVerstoss(e, vater.Name + QStringLiteral("–") + knoten[w]->Name);
                    FDAddMeldung(protokoll, fmWarnung,
                                 QStringLiteral("Abstand ") + vater.Name + QStringLiteral(" – ") + knoten[w]->Name +
                                     QStringLiteral(" = ") + F(laenge, 2) + QStringLiteral(" m > ") + F(aMax, 1) +
                                     QStringLiteral(" m (benachbarte Abläufe, Teilfläche ") + I(tf) +
                                     QStringLiteral(")."),
                                 NormGullyabstand());
                }
            }
            // The gully just added may be nearer to the remaining ones than the tree was before,
            // so their shortest links are renewed ahead of the next choice.
            for (size_t i = 0; i < n; ++i) {
                if (besucht[i])
                    continue;
                const double d = PRAbstand(knoten[w]->Punkt, knoten[i]->Punkt);
                if (d < abstand[i]) {
                    abstand[i] = d;
                    eltern[i] = int(w);
                }
            }
        }
    }

    PRErgebnisAbschluss(e, protokoll,
                        I(qint64(gullys.size())) + QStringLiteral(" Gullys in ") + I(qint64(teilflaechen.size())) +
                            QStringLiteral(" Teilflächen; Grenzwert ") + F(aMax, 1) + QStringLiteral(" m"),
                        QStringLiteral("ANNAHME: Achsabstand benachbarter Gullys derselben Teilfläche (Kanten des "
                                       "minimalen Spannbaums) ≤ a_max"),
                        NormGullyabstand(), QStringLiteral("größter Nachbarabstand ") + F(e.Messwert, 2) +
                                                QStringLiteral(" m"),
                        QStringLiteral("Grenzwert: am Original gelesen"));
    // This reminder on the rule's scope follows passed and failed checks alike, but not an empty
    // one.
    if (e.Geprueft)
        FDAddMeldung(protokoll, fmHinweis,
                     QStringLiteral("Regel 3 gilt für Abläufe in einer Ebene bzw. linearen Tiefpunkten ohne "
                                    "nennenswerte Höhenunterschiede; bei nicht geradlinigen Tiefpunkten mit "
                                    "Höhenunterschieden sind kürzere Abstände zu wählen."),
                     NormGullyabstand());
}

void PRRegelTeilflaechen(TPRErgebnis& e, const std::vector<TPRTeilflaeche>& teilflaechen, TFDProtokoll* protokoll)
{
    PRErgebnisInit(e, 5, QStringLiteral("Jede Teilfläche mit Ablauf und Notentwässerung"), 1);
    for (const TPRTeilflaeche& t : teilflaechen) {
        // Sub-areas drained over gutters are noted but not counted, so neither Anzahl nor the
        // verdict includes them.
        if (t.UeberRinnen) {
            FDAddMeldung(protokoll, fmHinweis,
                         QStringLiteral("Teilfläche ") + t.Name +
                             QStringLiteral(" entwässert über vorgehängte Rinnen: Regel 5 gilt nicht."),
                         NormTeilflaechen());
            continue;
        }
        ++e.Anzahl;
        const bool ohneAblauf = t.AnzahlAblaeufe < 1, ohneNot = t.AnzahlNot < 1;
        if (!ohneAblauf && !ohneNot)
            continue;
        const QString fehlt = ohneAblauf && ohneNot ? QStringLiteral("Ablauf und Notentwässerung")
                              : ohneAblauf          ? QStringLiteral("Ablauf")
                                                    : QStringLiteral("Notentwässerung");
        const QString anzahlen = QStringLiteral(" fehlt (") + I(t.AnzahlAblaeufe) + QStringLiteral(" Abläufe, ") +
                                 I(t.AnzahlNot) + QStringLiteral(" Notentwässerungen).");
        PRVerstoss(e, t.Name);
        // The separation by a movement joint only lowers the message from error to warning; the
        // sub-area counts as a failure in both cases.
        if (t.DurchBewegungsfuge)
            FDAddMeldung(protokoll, fmWarnung,
                         QStringLiteral("Teilfläche ") + t.Name + QStringLiteral(" (durch Bewegungsfuge abgetrennt): ") +
                             fehlt + anzahlen,
                         NormTeilflaechen());
        else
            FDAddMeldung(protokoll, fmFehler,
                         QStringLiteral("Teilfläche ") + t.Name + QStringLiteral(": ") + fehlt + anzahlen +
                             QStringLiteral(" Jedem Entwässerungstiefpunkt muss neben dem Ablauf eine "
                                            "Notentwässerung zugeordnet sein."),
                         NormTeilflaechen());
    }
    // The measured value is the number of incomplete sub-areas here, not a length. With three
    // sub-areas, one over gutters and one lacking emergency drainage, Anzahl is 2 and the text
    // reads "1 von 2 Teilflächen vollständig".
    e.Messwert = e.Verstoesse;
    PRErgebnisAbschluss(e, protokoll, I(qint64(teilflaechen.size())) + QStringLiteral(" Teilflächen"),
                        QStringLiteral("je Teilfläche n_Abläufe ≥ 1 und n_Notentwässerung ≥ 1"), NormTeilflaechen(),
                        I(e.Anzahl - e.Verstoesse) + QStringLiteral(" von ") + I(e.Anzahl) +
                            QStringLiteral(" Teilflächen vollständig"),
                        QStringLiteral("Grenzwert: am Original gelesen"));
}

namespace {

// Common body of both public variants. mitGraten separates "ridges unknown" from an empty ridge
// list, which counts as a complete check with 0 ridge lines.
void RegelTiefpunkte(TPRErgebnis& e, const std::vector<TPRPunkt>& tiefpunkte, const std::vector<TPRGully>& gullys,
                     const std::vector<TPRStrecke>& grate, bool mitGraten, const TPRVorgaben& vorgaben,
                     TFDProtokoll* protokoll)
{
    const double aMax = vorgaben.TiefpunktGullyAbstandMax;
    PRErgebnisInit(e, 6, QStringLiteral("Keine Tiefpunkte ohne Gully"), aMax);
    for (const TPRPunkt& tp : tiefpunkte) {
        ++e.Anzahl;
        double naechster = kGroesster;
        bool grat = false;
        const bool bedient = PRGullyFuerTiefpunkt(tp, gullys, grate, mitGraten, vorgaben, naechster, grat);
        // Without gullies naechster keeps the largest double, which must not reach the measured
        // value.
        if (naechster < kGroesster)
            e.Messwert = std::max(e.Messwert, naechster);
        if (bedient)
            continue;
        const QString lage = QLatin1Char('(') + F(tp.X, 2) + QStringLiteral("; ") + F(tp.Y, 2) + QLatin1Char(')');
        PRVerstoss(e, QStringLiteral("Tiefpunkt ") + lage);
        const QString anfang = QStringLiteral("Tiefpunkt bei ") + lage + QStringLiteral(" ohne Gully: ");
        // The three causes exclude one another in this order. In the ridge case the quoted nearest
        // gully is itself a blocked one: some gully lay within the limit, so the nearest does too,
        // and a free one would have served the low point.
        if (gullys.empty())
            FDAddMeldung(protokoll, fmFehler, anfang + QStringLiteral("es ist kein Gully gesetzt."), NormTiefpunkte());
        else if (grat)
            FDAddMeldung(protokoll, fmFehler,
                         anfang + QStringLiteral("nächster Gully ") + F(naechster, 2) +
                             QStringLiteral(" m entfernt, aber zwischen Tiefpunkt und Gully liegt ein Grat. Gully "
                                            "setzen oder Gefälle ändern."),
                         NormTiefpunkteGrenzabstand());
        else
            FDAddMeldung(protokoll, fmFehler,
                         anfang + QStringLiteral("nächster Gully ") + F(naechster, 2) +
                             QStringLiteral(" m entfernt (mehr als ") + F(aMax, 2) +
                             QStringLiteral(" m). Gully setzen oder Gefälle ändern."),
                         NormTiefpunkteGrenzabstand());
    }
    // Records in the protocol whether ridges took part, so that a distance-only result can be told
    // from a full one.
    const QString grattext = mitGraten ? I(qint64(grate.size())) + QStringLiteral(" Gratlinien der Gefälleausmittlung")
                                       : QStringLiteral("Gratlinien nicht übergeben – nur der Abstand geprüft");
    PRErgebnisAbschluss(
        e, protokoll,
        I(qint64(tiefpunkte.size())) + QStringLiteral(" Tiefpunkte, ") + I(qint64(gullys.size())) +
            QStringLiteral(" Gullys, ") + grattext + QStringLiteral("; Grenzabstand ") + F(aMax, 2) +
            QStringLiteral(" m (Programmvorgabe, einstellbar)"),
        QStringLiteral("je Tiefpunkt: ein Gully mit Abstand ≤ a_max und ohne Grat dazwischen (die Strecke "
                       "Tiefpunkt–Gully schneidet keine Gratlinie); der Fangradius ") +
            F(vorgaben.Fangradius, 3) + QStringLiteral(" m gilt nur noch für das Platzieren auf der Marke"),
        NormTiefpunkte(), QStringLiteral("größter Abstand Tiefpunkt–nächster Gully ") + F(e.Messwert, 3) +
                              QStringLiteral(" m"),
        QStringLiteral("Grenzabstand Tiefpunkt–Gully: Programmvorgabe, einstellbar"));
    if (e.Geprueft)
        FDAddMeldung(protokoll, fmHinweis,
                     QStringLiteral("Weitere Tiefpunkte prüfen, die durch die Konstruktion entstehen können, z. B. "
                                    "große Binderabstände bei Trapezblech, vorgefertigte Dämmkonstruktion oder "
                                    "Durchbiegung."),
                     FDNormDin1986100 + QStringLiteral(", 14.2.5, 2. Spiegelstrich"));
}

} // namespace

void PRRegelTiefpunkte(TPRErgebnis& e, const std::vector<TPRPunkt>& tiefpunkte, const std::vector<TPRGully>& gullys,
                       const TPRVorgaben& vorgaben, TFDProtokoll* protokoll)
{
    // The empty list is never read, because mitGraten is false.
    RegelTiefpunkte(e, tiefpunkte, gullys, {}, false, vorgaben, protokoll);
}

void PRRegelTiefpunkte(TPRErgebnis& e, const std::vector<TPRPunkt>& tiefpunkte, const std::vector<TPRGully>& gullys,
                       const std::vector<TPRStrecke>& grate, const TPRVorgaben& vorgaben, TFDProtokoll* protokoll)
{
    RegelTiefpunkte(e, tiefpunkte, gullys, grate, true, vorgaben, protokoll);
}

// Measures from the flange's outer edge to the outline, negative when the flange reaches beyond
// it. Failures are warnings, yet they count as violations in the verdict.
void PRRegelFlanschabstand(TPRErgebnis& e, const std::vector<TPRGully>& gullys, const TPRPolygon& kontur,
                           const TPRVorgaben& vorgaben, TFDProtokoll* protokoll)
{
    const double aMin = vorgaben.FlanschAbstandMin;
    PRErgebnisInit(e, 6,
                   QStringLiteral("Gully mindestens Flanschradius + ") + F(aMin, 2) +
                       QStringLiteral(" m von der Kante der Fläche (Warnung)"),
                   aMin);
    // Fewer than three points enclose no area; the loop is skipped and the rule closes as not
    // checked.
    if (kontur.size() >= 3) {
        for (const TPRGully& g : gullys) {
            if (g.Attikaablauf)
                continue;
            ++e.Anzahl;
            double d = PRAbstandPunktPolygon(g.Punkt, kontur);
            // The distance itself has no sign, so a gully outside gets a negative one and cannot
            // pass by being far away. On the outline PRPunktInPolygon also says outside, hence the
            // check for a distance above 1e-9.
            if (d > 1e-9 && !PRPunktInPolygon(g.Punkt, kontur))
                d = -d;
            // A centre 0.40 m inside with a flange radius of 0.15 leaves 0.25 m, which is below
            // 0.30 and gives a warning; 0.40 m outside gives -0.55 m.
            const double a = d - g.Flanschradius;
            // The first gully sets the value directly, since the initial 0 would otherwise win
            // against every positive distance. This relies on Anzahl having been raised above.
            e.Messwert = e.Anzahl == 1 ? a : std::min(e.Messwert, a);
            if (a < aMin - 1e-9) {
                PRVerstoss(e, g.Name);
                QString text = g.Name + QStringLiteral(" liegt näher an der Kante als Flanschradius + "
                                                       "Mindestabstand: Außenkante Flansch ") +
                               F(a, 2) + QStringLiteral(" m von der Kante, Mindestabstand ") + F(aMin, 2) +
                               QStringLiteral(" m");
                if (g.Flanschradius <= 0)
                    text += QStringLiteral(" (Flanschmaß nicht angegeben: ab Gullymitte gemessen)");
                text += QStringLiteral(". Die Flachdachrichtlinie nennt den Abstand als Soll-Wert, deshalb Warnung.");
                FDAddMeldung(protokoll, fmWarnung, text, NormFlansch());
            }
        }
    }
    // The result carries number 6 like the low-point rule; the last argument makes the texts say
    // "6a" so that the two can be told apart.
    PRErgebnisAbschluss(e, protokoll,
                        I(qint64(gullys.size())) + QStringLiteral(" Gullys, Kontur mit ") +
                            I(qint64(kontur.size())) + QStringLiteral(" Punkten; Mindestabstand ") + F(aMin, 2) +
                            QStringLiteral(" m"),
                        QStringLiteral("a = Abstand(Gullymitte; Kante der Fläche) − Flanschradius (Flanschmaß/2, "
                                       "nicht angegeben = 0) ≥ a_min; Unterschreitung = Warnung (sperrt nicht)"),
                        NormFlansch(),
                        QStringLiteral("kleinster Abstand Außenkante Flansch–Kante ") + F(e.Messwert, 3) +
                            QStringLiteral(" m"),
                        QStringLiteral("Mindestabstand ") + F(aMin, 2) +
                            QStringLiteral(" m nach Flachdachrichtlinie 2.3(5)/4.5.1(2) (Soll-Bestimmung, deshalb "
                                           "Warnung; am Gelbdruck 01.07.2023 geprüft), einstellbar"),
                        QStringLiteral("6a"));
}
