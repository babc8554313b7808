/*
 * Calculates the drainage of eaves gutters: the rain on each gutter section, the capacity of
 * gutter, outlet and downpipe, and the water that higher eaves hand to lower ones.
 * BerechneESAnlage takes the eaves by falling height. For each, BildeRinnenabschnitte cuts the
 * gutter at outlets and divides, the sections gather rain and inflow, and the capacity checks turn
 * them green or red. Outlets aimed at lower eaves append their flow to a shared inflow list, which
 * must be complete before those eaves are calculated. Two further functions follow the same links
 * to guide editing.
 */
#include "flatroof/entwaesserungsteildachu.h"

#include <algorithm>
#include <cmath>
#include <QStringList>
#include <numeric>

// Indexed directly with an outlet's Art, so the texts must stay in the order of the enum values.
const QString ESAblaufartText[3] = {QStringLiteral("mit Rinneneinhangstutzen"),
                                    QStringLiteral("ohne Einlauftrichter"), QStringLiteral("Flächenauslauf")};

namespace {

// In metres along the gutter. Sections, overlaps and edges shorter than this count as having no
// length, which keeps rounding at shared stations from producing slivers.
constexpr double StationTol = 0.000001;
// Absorbs rounding in comparisons of flows, areas and table positions; far below the 0.01 l/s that
// is displayed.
constexpr double VergleichTol = 0.000000001;
// Height difference in metres that must be exceeded before one of two eaves counts as the lower.
constexpr double HoehenTol = 0.000000001;
constexpr qint32 VorgabeNennmass = 333;

QString F(double x, int d)
{
    return FDFloatToStr(x, d);
}

QString I(qint64 n)
{
    return QString::number(n);
}

QString JaNein(bool b)
{
    return b ? QStringLiteral("ja") : QStringLiteral("nein");
}

QString Din(const QString& stelle)
{
    return FDNormDin1986100 + QStringLiteral(", ") + stelle;
}

// The norm references, each written once.
const QString& NormWirksameFlaeche()
{
    // Built on the first call and then kept, so it does not depend on the constant used by Din
    // being initialised before the globals of this file.
    static const QString s = Din(QStringLiteral("14.2.4.1 (wirksame Dachfläche = im Grundriss projizierte Dachfläche)"));
    return s;
}
const QString& NormAbfluss()
{
    static const QString s = Din(QStringLiteral("14.2.1, Gleichung (5); C nach Tabelle 10"));
    return s;
}
const QString& NormRinnentabelle()
{
    static const QString s = Din(QStringLiteral("14.5.1.1, Gleichung (20); Anhang B, Tabelle B.1"));
    return s;
}
const QString& NormFL()
{
    static const QString s = QStringLiteral("DIN EN 12056-3:2001-01, Tabelle 6, waagerecht (Stützstellen aus "
                                            "Sekundärquelle nach M106, am Original zu bestätigen); Gegenprobe Bild 44 "
                                            "der ") +
                             FDNormDin1986100;
    return s;
}
const QString& NormBild44()
{
    static const QString s = Din(QStringLiteral("Bild 44 (S. 99), Gegenprobe ± 0,05 l/s (M106-Nachtrag)"));
    return s;
}
const QString& NormRichtung()
{
    static const QString s = Din(QStringLiteral("14.5.1.1 (jede Richtungsänderung > 10°: −15 %, also · 0,85); ")) +
                             QStringLiteral("DIN EN 12056-3:2001-01, 5.1.8");
    return s;
}
const QString NormOhneRundung =
    QStringLiteral("M106 Abschnitt 3 (Q_vorhanden ≤ Q_Leistung ohne Rundung, Anzeige 0,01 l/s)");
const QString NormAbschnitt = QStringLiteral("M106 Abschnitt 2 (Rinnenabschnitt = Wasserscheide bzw. Rinnenende bis "
                                             "Ablauf; ohne Vorgabe Wasserscheide in der Mitte zwischen zwei Abläufen)");
const QString NormWeitergabe =
    QStringLiteral("M106 Abschnitt 2: Ablaufmenge der höheren Traufe wird der tieferen an der Auftreffstelle zugeschlagen");
const QString NormFarbe = QStringLiteral("M106 Abschnitt 2 (Abschnitt grün nur, wenn Rinne, Ablauf und Fallleitung die "
                                         "Menge abführen; Rinne grün, wenn alle Abschnitte grün; Abschnitt ohne Ablauf "
                                         "rot)");
const QString NormKette = QStringLiteral("M106 Abschnitt 2 (Änderung an der höheren Traufe: alle tieferen in der Kette "
                                         "neu berechnen und rot, bis erneut geprüft)");

// Anhang B, Tabelle B.1 (half-round gutters).
struct RinnenZeile {
    qint32 Nennmass;
    double AW;
    double W;
};
// Looked up by exact nominal size with A_W in mm² and W in mm; there is no interpolation between
// rows, so a size such as 300 has no capacity.
constexpr RinnenZeile RinnenTabelle[] = {{200, 3069, 48},     {250, 5256, 62},   {280, 7347, 72.5},
                                         {333, 10567, 86.5},  {400, 16363, 107}, {500, 27004, 136}};

// F_L over L/W for level gutters (secondary source) and the Bild 44 factor.
constexpr double FLStellen[] = {50, 75, 100, 125, 150, 175, 200, 225, 250, 275, 300};
// Paired by position with FLStellen; both arrays must keep the same length, since Interpoliere
// bounds its index by the first one only.
constexpr double FLWerte[] = {1.00, 0.97, 0.93, 0.90, 0.86, 0.83, 0.80, 0.77, 0.74, 0.70, 0.67};
constexpr double Bild44Stellen[] = {50, 75, 100, 125, 150, 175, 200, 225, 250, 275, 300, 325};
// Separate second curve for the cross-check. It equals FLWerte up to 200 and lies above it from
// 225 on, for example 0.77 against 0.74 at 250.
constexpr double Bild44Werte[] = {1.00, 0.97, 0.93, 0.90, 0.86, 0.83, 0.80, 0.78, 0.77, 0.75, 0.73, 0.72};

// Tabelle 13 (with gutter outlet socket) and 14 (without inlet funnel); 0 = no row.
struct AblaufZeile {
    qint32 Nennmass;
    qint32 Di;
    double Tabelle13;
    double Tabelle14;
};
// The rows of one nominal size are in rising d_i, which NormAblaufDurchmesser passes on, so its
// first entry is the smallest diameter. Size 200 has no row and size 500 has none in Tabelle 13.
constexpr AblaufZeile AblaufTabelle[] = {{250, 60, 1.8, 1.5},  {250, 80, 2.2, 2.0},  {280, 80, 3.0, 2.6},
                                         {280, 100, 3.3, 3.0}, {333, 80, 5.0, 4.0},  {333, 100, 5.3, 4.5},
                                         {400, 100, 9.0, 6.8}, {400, 120, 9.3, 7.4}, {500, 100, 0, 10.5},
                                         {500, 120, 0, 12.0},  {500, 150, 0, 14.5}};

// The limits carry a margin of 1e-9, so a ratio that should be exactly 50, 200 or 300 is not
// pushed over by rounding.
constexpr double LWOhneAbminderung = 50.000000001;
constexpr double LWUeber200Grenze = 200.000000001;
constexpr double LWOhneFL = 300.000000001;
constexpr double LWGegenprobe = 323;
constexpr double GefaelleGrenze = 3.000000001;
// Gives l/s when multiplied by A_W^1.25 with A_W in mm². Size 333 with 10567 mm² comes to about
// 2.68 l/s before any reduction.
constexpr double QNFaktor = 0.9 * 2.78e-5;
constexpr double Richtungsfaktor = 0.85;
constexpr double Fuellungsgrad = 0.33;
constexpr double Rauheit = 0.25;
constexpr double Bild44Toleranz = 0.05;

// Linear interpolation in the first interval whose upper end reaches v. For F_L at 110 this is the
// interval 100 to 125: 0.93 + 10 · (0.90 - 0.93) / 25 = 0.918. The x values must rise strictly,
// and v below the first point would extrapolate; the callers use it only above 50.
double Interpoliere(std::span<const double> x, std::span<const double> y, double v)
{
    for (size_t i = 0; i + 1 < x.size(); ++i)
        if (v <= x[i + 1] + VergleichTol)
            return y[i] + (std::min(v, x[i + 1]) - x[i]) * (y[i + 1] - y[i]) / (x[i + 1] - x[i]);
    // Reached when v lies past the last point; the last value is held.
    return y.back();
}

// The shifts with which a station on a closed ring is tried.
std::span<const int> Verschiebungen(bool geschlossen, bool mitZwei)
{
    static constexpr int offen[] = {0};
    // Stations on a ring repeat after one gutter length, while sections may start below 0 or end
    // past L. With L = 20 and outlets at 2 and 10, the divide behind the last one is at 16, so the
    // first section starts at 16 - 20 = -4, and a point at station 18 is found there as -2.
    static constexpr int ring[] = {-1, 0, 1, 2};
    if (!geschlossen)
        return offen;
    // The shorter list drops the shift by 2, enough for callers that look for a single station
    // near the base range.
    return mitZwei ? std::span<const int>(ring) : std::span<const int>(ring, 3);
}

TESPunkt Minus(const TESPunkt& a, const TESPunkt& b)
{
    return {a.X - b.X, a.Y - b.Y};
}

double Skalar(const TESPunkt& a, const TESPunkt& b)
{
    return a.X * b.X + a.Y * b.Y;
}

// The state of one run of the section builder.
class Abschnittsbau {
public:
    // Keeps references to the gutter and the input, so both must outlive this object. The
    // constructor sums the edge lengths into S: S[k] is the station where edge k begins, and the
    // extra last entry is the total length L.
    Abschnittsbau(const TESRinne& rinne, TESEingabe& eingabe, TFDProtokoll* protokoll, const QString& normstelle)
        : R(rinne), E(eingabe), P(protokoll), Norm(normstelle), Gezaehlt(rinne.Punktzufluesse.size(), false)
    {
        // For a closed gutter this includes the edge from the last point back to the first, which
        // Punkt supplies by wrapping the index.
        const qint32 n = ESKantenAnzahl(R);
        S.assign(size_t(n) + 1, 0.0);
        for (qint32 k = 0; k < n; ++k)
            S[size_t(k) + 1] = S[size_t(k)] + ESAbstand(Punkt(k), Punkt(k + 1));
        L = S.back();
    }

    // Wraps in both directions: with 4 points, index 4 gives point 0 and index -1 gives point 3.
    // Adding n before the second remainder is needed because % keeps the negative sign in C++. The
    // polygon must not be empty.
    const TESPunkt& Punkt(qint32 i) const
    {
        const qint32 n = qint32(R.Polygon.size());
        return R.Polygon[size_t(((i % n) + n) % n)];
    }

    // Sums the catchment that drains into the stations a to b. Each partial area belongs to one
    // edge and is cut at right angles to it. If an edge starts at station 10 and the section runs
    // from 12 to 15, the area is kept between 2 and 5 along the edge.
    double EinzugsflaecheZwischen(double a, double b) const
    {
        const qint32 kanten = qint32(S.size()) - 1;
        double summe = 0;
        for (const TESTeilflaeche& f : R.Teilflaechen) {
            // Partial areas that name an edge the gutter does not have contribute nothing.
            if (f.Kante < 0 || f.Kante >= kanten)
                continue;
            const TESPunkt& p = Punkt(f.Kante);
            const TESPunkt d = Minus(Punkt(f.Kante + 1), p);
            const double g = std::hypot(d.X, d.Y);
            // A doubled point gives no direction, and the unit vector below would divide by zero.
            if (g < StationTol)
                continue;
            const TESPunkt u{d.X / g, d.Y / g};
            for (int c : Verschiebungen(R.Geschlossen, true)) {
                const double t0 = c * L + S[size_t(f.Kante)];
                const double t1 = t0 + g;
                const double lo = std::max(t0, a);
                const double hi = std::min(t1, b);
                if (hi - lo < StationTol)
                    continue;
                // Works on a copy, since on a ring the same partial area may be cut once per shift
                // and each cut must start from the whole polygon.
                TESPolygon teil = f.Polygon;
                // Cuts only where the section ends inside the edge. Area that reaches sideways
                // past an end of the edge therefore stays whole with the section at that end.
                if (lo > t0 + StationTol)
                    teil = ESPolygonHalbebene(teil, p, u, lo - t0, 1);
                if (hi < t1 - StationTol)
                    teil = ESPolygonHalbebene(teil, p, u, hi - t0, -1);
                // A factor of zero or less is read as "not set" and counts as 1.
                summe += ESPolygonFlaeche(teil) * (f.Faktor > 0 ? f.Faktor : 1.0);
            }
        }
        return summe;
    }

    // An inflow on a divide goes to the first section built that reaches it.
    double PunktzuflussFlaeche(double a, double b)
    {
        double summe = 0;
        for (size_t i = 0; i < R.Punktzufluesse.size(); ++i) {
            if (Gezaehlt[i])
                continue;
            for (int c : Verschiebungen(R.Geschlossen, true)) {
                const double s = c * L + R.Punktzufluesse[i].Station;
                // Both ends are included, so an inflow at a station shared by two sections matches
                // both; Gezaehlt then leaves it to whichever is built first.
                if (a - StationTol <= s && s <= b + StationTol) {
                    summe += R.Punktzufluesse[i].Flaeche;
                    // The mark lasts for the whole run of the builder, so an inflow enters the sum
                    // once. This is why the function is not const and why calling it twice for one
                    // section would give 0 the second time.
                    Gezaehlt[i] = true;
                    break;
                }
            }
        }
        return summe;
    }

    // A bend exactly at a section end belongs to neither section.
    qint32 ZaehleRichtungsaenderungen(double a, double b) const
    {
        const qint32 n = qint32(R.Polygon.size());
        qint32 anzahl = 0;
        // The ends of an open gutter have just one neighbouring edge and cannot be bends; on a
        // ring every point is a possible corner, including point 0.
        const qint32 von = R.Geschlossen ? 0 : 1;
        const qint32 bis = R.Geschlossen ? n : n - 1;
        for (qint32 i = von; i < bis; ++i) {
            const TESPunkt din = Minus(Punkt(i), Punkt(i - 1));
            const TESPunkt dout = Minus(Punkt(i + 1), Punkt(i));
            const double lin = std::hypot(din.X, din.Y);
            const double lout = std::hypot(dout.X, dout.Y);
            // An edge of no length has no direction, and the quotient below would divide by zero.
            if (lin < StationTol || lout < StationTol)
                continue;
            // Rounding can push the cosine slightly past 1 or -1, where acos would return NaN.
            const double cosw = std::clamp(Skalar(din, dout) / (lin * lout), -1.0, 1.0);
            // The angle between incoming and outgoing direction, in degrees: 0 for straight on, 90
            // for a right-angled corner. Exactly 10 degrees does not count yet.
            if (std::acos(cosw) * 57.29577951308232 <= 10)
                continue;
            for (int c : Verschiebungen(R.Geschlossen, true)) {
                const double s = c * L + S[size_t(i)];
                if (a + StationTol < s && s < b - StationTol) {
                    ++anzahl;
                    break;
                }
            }
        }
        return anzahl;
    }

    // Looks for a given high point strictly between two outlets. If several lie there, the first
    // in input order is used and the others have no effect. station is written only when true is
    // returned.
    bool FindeHochpunkt(double a, double b, double& station) const
    {
        for (double h : R.Hochpunkte)
            for (int c : Verschiebungen(R.Geschlossen, false)) {
                const double s = c * L + h;
                if (a + StationTol < s && s < b - StationTol) {
                    station = s;
                    return true;
                }
            }
        return false;
    }

    void AddRinnenabschnitt(double a, double b, qint32 ablaufIndex, const QString& wort, const QString& scheide)
    {
        const double len = b - a;
        // A section without length gets no partial area, but the point inflows below are still
        // collected for it.
        double flaeche = len > StationTol ? EinzugsflaecheZwischen(a, b) : 0.0;
        flaeche += PunktzuflussFlaeche(a, b);
        // Drops the empty half that arises when an outlet sits at the end of the gutter. A section
        // without length stays if a point inflow lands there, so that its water is not lost.
        if (len <= StationTol && flaeche <= VergleichTol)
            return;
        TESAbschnitt s;
        s.Name = E.Ablaeufe[size_t(ablaufIndex)].Name + QLatin1Char(' ') + wort;
        s.Flaeche = flaeche;
        s.Laenge = std::max(len, 0.0);
        s.Richtungsaenderungen = len > StationTol ? ZaehleRichtungsaenderungen(a, b) : 0;
        s.Gefaelle = R.Gefaelle;
        s.AblaufIndex = ablaufIndex;
        // On a ring these stations may be negative or greater than the gutter length; whoever
        // searches them must try shifted stations.
        s.Von = a;
        s.Bis = b;
        E.Abschnitte.push_back(s);
        FDAddSchritt(P, QStringLiteral("Rinnenabschnitt ") + s.Name,
                     QStringLiteral("Station ") + F(a, 2) + QStringLiteral(" bis ") + F(b, 2) +
                         QStringLiteral(" m der Rinne (Gesamtlänge ") + F(L, 2) + QStringLiteral(" m), ") + scheide,
                     QStringLiteral("L = Abstand Wasserscheide – Ablauf; A = Grundriss der Einzugsflächen zwischen den "
                                    "Stationen, senkrecht zur Rinne geteilt, zuzüglich Punktzuflüsse"),
                     Norm + QStringLiteral("; ") + NormWirksameFlaeche(),
                     QStringLiteral("L = ") + F(s.Laenge, 2) + QStringLiteral(" m, A = ") + F(flaeche, 2) +
                         QStringLiteral(" m², Richtungsänderungen > 10°: ") + I(s.Richtungsaenderungen));
    }

    const TESRinne& R;
    TESEingabe& E;
    TFDProtokoll* P;
    QString Norm;
    std::vector<bool> Gezaehlt;
    TESDoubleArray S;
    double L = 0;
};

} // namespace

// Sets the runoff coefficient back to 1 and empties the list, so a caller's own coefficient has to
// be assigned after this call.
void InitESAnlage(TESAnlage& anlage, double regenspende)
{
    anlage.Regenspende = regenspende;
    anlage.Abflussbeiwert = 1.0;
    anlage.Traufen.clear();
}

// Appends and returns the position, which is also the number that an outlet's Ziel and the
// Unterlieger lists refer to, and the position of the matching entry in the result.
qint32 AddESTraufe(TESAnlage& anlage, const TESTraufe& traufe)
{
    anlage.Traufen.push_back(traufe);
    return qint32(anlage.Traufen.size()) - 1;
}

void InitESTraufe(TESTraufe& traufe, const QString& name, double traufhoehe)
{
    traufe.Name = name;
    traufe.Traufhoehe = traufhoehe;
    InitESRinne(traufe.Rinne);
    traufe.Nennmass = VorgabeNennmass;
    traufe.Ablaeufe.clear();
    traufe.Unterlieger.clear();
    traufe.NeuZuBerechnen = false;
}

void InitESRinne(TESRinne& rinne)
{
    rinne = TESRinne{};
}

// Describes a straight gutter along the x axis from 0 to laenge, with one rectangle on edge 0. It
// resets the gutter first, so other settings must follow it.
void ESRechteckRinne(TESRinne& rinne, double laenge, double tiefe)
{
    InitESRinne(rinne);
    rinne.Polygon = {ESPunkt(0, 0), ESPunkt(laenge, 0)};
    rinne.Teilflaechen.push_back(
        {0, {ESPunkt(0, 0), ESPunkt(laenge, 0), ESPunkt(laenge, tiefe), ESPunkt(0, tiefe)}, 1.0});
}

void InitESTraufenAblauf(TESTraufenAblauf& ablauf, const QString& name, double station, qint32 nennmass, qint32 di)
{
    ablauf = TESTraufenAblauf{};
    ablauf.Name = name;
    ablauf.Station = station;
    ablauf.Nennmass = nennmass;
    ablauf.Di = di;
}

void AddESTraufenAblauf(TESTraufe& traufe, const TESTraufenAblauf& ablauf)
{
    traufe.Ablaeufe.push_back(ablauf);
}

// Puts each outlet in the middle of an equal share of the length. For 12 m and 3 outlets the
// stations are 2, 6 and 10; the divides halfway between them are 4 and 8, so all sections are 2 m
// long. A count of 0 leaves the list empty and divides by nothing.
void GleichverteilteStationen(TESDoubleArray& stationen, double laenge, qint32 anzahl)
{
    stationen.clear();
    for (qint32 i = 0; i < anzahl; ++i)
        stationen.push_back((2.0 * i + 1) * laenge / (2.0 * anzahl));
}

TESPunkt ESPunkt(double x, double y)
{
    return {x, y};
}

// Sums the cross products of neighbouring corners. The absolute value makes the direction of the
// outline irrelevant: a 10 by 5 rectangle sums to 100 or -100 and gives 50 either way. Fewer than
// three corners enclose no area.
double ESPolygonFlaeche(const TESPolygon& polygon)
{
    if (polygon.size() < 3)
        return 0;
    double s = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const TESPunkt& a = polygon[i];
        const TESPunkt& b = polygon[(i + 1) % polygon.size()];
        s += a.X * b.Y - b.X * a.Y;
    }
    return std::abs(s) / 2;
}

double ESAbstand(const TESPunkt& a, const TESPunkt& b)
{
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

// n points form n - 1 edges on an open gutter and n on a closed one; fewer than two points form
// none, which BildeRinnenabschnitte takes as "no gutter".
qint32 ESKantenAnzahl(const TESRinne& rinne)
{
    const qint32 n = qint32(rinne.Polygon.size());
    if (n < 2)
        return 0;
    return rinne.Geschlossen ? n : n - 1;
}

double ESRinnenLaenge(const TESRinne& rinne)
{
    const qint32 n = qint32(rinne.Polygon.size());
    double l = 0;
    for (qint32 k = 0; k < ESKantenAnzahl(rinne); ++k)
        l += ESAbstand(rinne.Polygon[size_t(k)], rinne.Polygon[size_t((k + 1) % n)]);
    return l;
}

// The undivided total of partial areas and point inflows, with the same rule for unset factors as
// in the sections. It serves the case where the gutter is not split at all.
double ESRinnenFlaeche(const TESRinne& rinne)
{
    double a = 0;
    for (const TESTeilflaeche& f : rinne.Teilflaechen)
        a += ESPolygonFlaeche(f.Polygon) * (f.Faktor > 0 ? f.Faktor : 1.0);
    for (const TESPunktzufluss& z : rinne.Punktzufluesse)
        a += z.Flaeche;
    return a;
}

// Cuts a polygon along the line that lies at distance d from p in direction u and is perpendicular
// to u. seite 1 keeps the part beyond the line, -1 the part before it. u must have length 1,
// otherwise d is not a distance. The result may be empty.
TESPolygon ESPolygonHalbebene(const TESPolygon& polygon, const TESPunkt& p, const TESPunkt& u, double d,
                              double seite)
{
    TESPolygon out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const TESPunkt& q = polygon[i];
        const TESPunkt& n = polygon[(i + 1) % polygon.size()];
        const double r = (Skalar(Minus(q, p), u) - d) * seite;
        const double h = (Skalar(Minus(n, p), u) - d) * seite;
        // Corners exactly on the line are kept here; the crossing test below therefore asks for a
        // strict change of sign, or such a corner would be added twice.
        if (r >= 0)
            out.push_back(q);
        if ((r > 0 && h < 0) || (r < 0 && h > 0)) {
            // The fraction of the way from q to n at which the distance becomes 0: with r = 3 and
            // h = -1 it is 3 / 4. The signs differ, so the divisor cannot be 0.
            const double t = r / (r - h);
            out.push_back({q.X + (n.X - q.X) * t, q.Y + (n.Y - q.Y) * t});
        }
    }
    return out;
}

// Splits a gutter so that each outlet has one section before and one after it, bounded by the
// nearest divides. Outlets and sections are appended to eingabe, and reihenfolge receives the
// input index of each outlet in station order. On false, for no edges, outlets or length, eingabe
// is unchanged and reihenfolge empty.
bool BildeRinnenabschnitte(const TESRinne& rinne, const std::vector<TESAblaufstelle>& ablaeufe,
                           TESEingabe& eingabe, TFDProtokoll* protokoll, const QString& normstelle,
                           TESIntArray& reihenfolge)
{
    reihenfolge.clear();
    if (ESKantenAnzahl(rinne) == 0 || ablaeufe.empty())
        return false;
    Abschnittsbau bau(rinne, eingabe, protokoll, normstelle);
    const double L = bau.L;
    if (L < StationTol)
        return false;

    // Outlets at one station keep their input order.
    const qint32 n = qint32(ablaeufe.size());
    TESIntArray ord(static_cast<size_t>(n));
    std::iota(ord.begin(), ord.end(), 0);
    std::stable_sort(ord.begin(), ord.end(),
                     [&](qint32 a, qint32 b) { return ablaeufe[size_t(a)].Station < ablaeufe[size_t(b)].Station; });
    // eingabe may already hold outlets of another gutter, so section indices start at its present
    // size rather than at 0.
    const qint32 basis = qint32(eingabe.Ablaeufe.size());
    for (qint32 i : ord)
        eingabe.Ablaeufe.push_back(ablaeufe[size_t(i)].Ablauf);
    auto station = [&](qint32 k) { return ablaeufe[size_t(ord[size_t(k)])].Station; };

    const QString rinnenende = QStringLiteral("Rinnenende");
    const QString hochpunkt = QStringLiteral("vorgegebener Hochpunkt");
    const QString mitte = QStringLiteral("Mitte zwischen zwei Abläufen");
    // D[k] is the divide that follows the k-th outlet in station order, and art[k] names how it
    // was found for the protocol.
    TESDoubleArray D(static_cast<size_t>(n));
    std::vector<QString> art(static_cast<size_t>(n));
    for (qint32 k = 0; k < n; ++k) {
        const double e = station(k);
        double ende;
        if (k + 1 < n) {
            ende = station(k + 1);
        } else if (rinne.Geschlossen) {
            // On a ring the outlet after the last is the first one, a full length further on. With
            // one outlet at 5 on a ring of 20 the end is 25 and the divide lies at 15.
            ende = station(0) + L;
        } else {
            // Behind the last outlet of an open gutter the water comes from the gutter end; high
            // points given there are not looked up.
            D[size_t(k)] = L;
            art[size_t(k)] = rinnenende;
            continue;
        }
        double h = 0;
        // A given high point takes precedence over the midpoint between the two outlets.
        if (bau.FindeHochpunkt(e, ende, h)) {
            D[size_t(k)] = h;
            art[size_t(k)] = hochpunkt;
        } else {
            D[size_t(k)] = (e + ende) / 2;
            art[size_t(k)] = mitte;
        }
    }

    const QString scheide = QStringLiteral("Wasserscheide: ");
    for (qint32 k = 0; k < n; ++k) {
        const double f = station(k);
        double vor;
        QString vorText;
        if (k > 0) {
            // Uses the divide of the outlet before, so neighbouring sections meet exactly without
            // gap or overlap.
            vor = D[size_t(k) - 1];
            vorText = scheide + art[size_t(k) - 1];
        } else if (rinne.Geschlossen) {
            // The divide behind the last outlet, moved back by one length so that it lies before
            // the first. In the example with one outlet at 5 this gives 15 - 20 = -5, and the two
            // sections run from -5 to 5 and from 5 to 15.
            vor = D[size_t(n) - 1] - L;
            vorText = scheide + art[size_t(n) - 1];
        } else {
            vor = 0;
            vorText = scheide + QStringLiteral("Rinnenanfang");
        }
        // Sections are built in rising station order, and this order settles who receives a point
        // inflow that lies exactly on an outlet or a divide.
        bau.AddRinnenabschnitt(vor, f, basis + k, QStringLiteral("vor dem Ablauf"), vorText);
        bau.AddRinnenabschnitt(f, D[size_t(k)], basis + k, QStringLiteral("nach dem Ablauf"),
                               scheide + art[size_t(k)]);
    }
    reihenfolge = ord;
    return true;
}

// ---------------------------------------------------------------------------
// The calculation

bool ESReicht(double q, double leistung)
{
    // Compares the unrounded values. A flow of 2.684 against a capacity of 2.681 fails although
    // both are displayed as 2.68.
    return q <= leistung + VergleichTol;
}

QString FmtLs(double q)
{
    return F(q, 2) + QStringLiteral(" l/s");
}

QString FmtReicht(double q, double leistung)
{
    if (ESReicht(q, leistung))
        return FmtLs(leistung) + QStringLiteral(" ≥ Q = ") + FmtLs(q) + QStringLiteral(": reicht");
    return FmtLs(leistung) + QStringLiteral(" < Q = ") + FmtLs(q) + QStringLiteral(": reicht nicht");
}

// Joins reasons with a semicolon. For sections an empty text is itself the criterion for green, so
// adding a reason also turns the section red.
void AddGrund(QString& gruende, const QString& text)
{
    gruende = gruende.isEmpty() ? text : gruende + QStringLiteral("; ") + text;
}

// The 10000 converts the intensity per hectare to square metres: 300 l/(s·ha) on 100 m² with C = 1
// gives 3 l/s. Missing rain or area gives 0, while a coefficient or factor that is not positive
// counts as 1.
double ESRegenabfluss(double regenspende, double abflussbeiwert, double flaeche, double faktor)
{
    if (!(regenspende > 0) || !(flaeche > 0))
        return 0;
    const double c = abflussbeiwert > 0 ? abflussbeiwert : 1.0;
    const double f = faktor > 0 ? faktor : 1.0;
    return regenspende * f * c * flaeche / 10000.0;
}

// Exact match only. On false both outputs are 0, so a caller has to check the result before
// dividing by w.
bool ESRinnenTabelle(qint32 nennmass, double& aw, double& w)
{
    for (const RinnenZeile& z : RinnenTabelle)
        if (z.Nennmass == nennmass) {
            aw = z.AW;
            w = z.W;
            return true;
        }
    aw = 0;
    w = 0;
    return false;
}

// Multiplies the base capacity by the length factor and by 0.85 per bend. Size 333 over 10 m: L/W
// = 10000 / 86.5 = 115.6, F_L about 0.911, so 2.68 becomes about 2.44 l/s, and one bend lowers it
// to about 2.08.
void BerechneRinnenLeistung(TESRinnenLeistung& l, qint32 nennmass, double laenge, double gefaelle,
                            qint32 richtungsaenderungen)
{
    // The gutter counts as level whatever its fall.
    Q_UNUSED(gefaelle);
    // Clears values from an earlier use; for an unknown nominal size the result keeps these
    // defaults apart from Nennmass.
    l = TESRinnenLeistung{};
    l.Nennmass = nennmass;
    double aw = 0;
    double w = 0;
    if (!ESRinnenTabelle(nennmass, aw, w))
        return;
    // The length comes in metres and W in mm, hence the 1000.
    l.LW = std::max(laenge, 0.0) * 1000.0 / w;
    l.QN = QNFaktor * std::pow(aw, 1.25);
    l.RichtungsFaktor = std::pow(Richtungsfaktor, std::max(richtungsaenderungen, 0));
    l.LWUeber200 = l.LW > LWUeber200Grenze;
    if (l.LW <= LWOhneAbminderung) {
        l.FL = 1;
        l.FLVorhanden = true;
    } else {
        // Set even when L/W turns out to be over 300 and no factor follows, because the secondary
        // source still decided that outcome.
        l.FLAusTabelle = true;
        if (l.LW <= LWOhneFL) {
            l.FL = Interpoliere(FLStellen, FLWerte, l.LW);
            l.FLVorhanden = true;
        }
    }
    if (l.FLVorhanden) {
        l.QOhneRichtung = l.QN * l.FL;
        l.QRinne = l.QOhneRichtung * l.RichtungsFaktor;
    }
    // The cross-check reaches further than F_L, so between 300 and 323 there is a comparison value
    // but no capacity. The bends are left out of it.
    if (l.LW <= LWGegenprobe) {
        l.GegenprobeMoeglich = true;
        l.QBild44 = l.LW <= LWOhneAbminderung ? l.QN : l.QN * Interpoliere(Bild44Stellen, Bild44Werte, l.LW);
    }
}

// Capacity in l/s for a diameter in mm. With d_i 100 and a filling of 0.33 the factors give about
// 10.7 l/s. The exponent of 2.667 means that doubling the diameter raises the capacity more than
// sixfold.
double FallleitungLeistung(double di, double fuellungsgrad)
{
    if (!(di > 0) || !(fuellungsgrad > 0))
        return 0;
    return 2.5e-4 * std::pow(Rauheit, -0.167) * std::pow(di, 2.667) * std::pow(fuellungsgrad, 1.667);
}

// Writes the listed diameters for a nominal size in table order and returns how many were written.
// The buffer's size is the limit, and further rows are dropped without notice.
qint32 NormAblaufDurchmesser(TESAblaufart art, qint32 nennmass, std::span<qint32> durchmesser)
{
    qint32 n = 0;
    for (const AblaufZeile& z : AblaufTabelle) {
        double q = 0;
        // Asks for the capacity as well, because a row may exist in one table and be 0 in the
        // other: size 500 gives three diameters without inlet funnel but none with the socket.
        if (z.Nennmass != nennmass || !NormAblaufLeistung(art, z.Nennmass, z.Di, q))
            continue;
        if (size_t(n) >= durchmesser.size())
            break;
        durchmesser[size_t(n++)] = z.Di;
    }
    return n;
}

bool NormAblaufLeistung(TESAblaufart art, qint32 nennmass, qint32 di, double& leistung)
{
    leistung = 0;
    // Area outlets have no table here; they can be calculated only with a manufacturer's value.
    if (art == eaFlaechenauslauf)
        return false;
    for (const AblaufZeile& z : AblaufTabelle) {
        if (z.Nennmass != nennmass || z.Di != di)
            continue;
        const double q = art == eaOhneEinlauftrichter ? z.Tabelle14 : z.Tabelle13;
        if (q > 0) {
            leistung = q;
            return true;
        }
    }
    return false;
}

bool AblaufLeistung(const TESTraufenAblauf& ablauf, double& basis, double& faktor, bool& herstellerwert)
{
    faktor = ablauf.Laubfangkorb ? 0.5 : 1.0;
    herstellerwert = false;
    if (ablauf.Herstellerwert > 0) {
        basis = ablauf.Herstellerwert;
        herstellerwert = true;
        return true;
    }
    return NormAblaufLeistung(ablauf.Art, ablauf.Nennmass, ablauf.Di, basis);
}

// Gives positions in falling height. The stable sort keeps input order at equal height, which
// makes repeated runs and their protocols come out the same.
void SortiereTraufenNachHoehe(TESIntArray& reihenfolge, const TESAnlage& anlage)
{
    reihenfolge.resize(anlage.Traufen.size());
    std::iota(reihenfolge.begin(), reihenfolge.end(), 0);
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(), [&](qint32 a, qint32 b) {
        return anlage.Traufen[size_t(a)].Traufhoehe > anlage.Traufen[size_t(b)].Traufhoehe;
    });
}

// True both for a possible link in Unterlieger and for one set as the target of an outlet. Heights
// are not looked at here; the two callers that follow chains check them themselves.
bool EntwaessertAuf(const TESAnlage& anlage, qint32 i, qint32 j)
{
    if (i < 0 || i >= qint32(anlage.Traufen.size()))
        return false;
    const TESTraufe& t = anlage.Traufen[size_t(i)];
    if (std::find(t.Unterlieger.begin(), t.Unterlieger.end(), j) != t.Unterlieger.end())
        return true;
    return std::any_of(t.Ablaeufe.begin(), t.Ablaeufe.end(), [&](const TESTraufenAblauf& a) { return a.Ziel == j; });
}

namespace {

// The state of one run of the system: inflow lists and the two F_L warnings.
class Anlagenrechnung {
public:
    Anlagenrechnung(TESAnlageErgebnis& ergebnis, const TESAnlage& anlage, TFDProtokoll* protokoll)
        : Erg(ergebnis), A(anlage), P(protokoll)
    {
    }

    void Rechne();

private:
    // Reads the inflow list of its eaves, so it may run only after every eaves that can feed it.
    void BerechneESTraufe(qint32 index);
    void RinnenSchritt(const TESTraufenAbschnitt& s, qint32 nm);
    void AblaufSchritte(qint32 index, qint32 j, qint32 nm);

    TESAnlageErgebnis& Erg;
    const TESAnlage& A;
    TFDProtokoll* P;
    double C = 1;
    // One list per eaves, addressed by its position in the system. AblaufSchritte fills the lists
    // of lower eaves and BerechneESTraufe reads its own.
    std::vector<TESQZuflussListe> Zufluesse;
    // The two flags gather over all sections, so that each warning appears once at the end of a
    // run instead of once per section.
    bool FLSekundaer = false;
    bool FLUeber200 = false;
};

void Anlagenrechnung::Rechne()
{
    // Discards whatever the caller's result object held before. The entries added below follow the
    // order of the input, not the order of calculation, so results can be looked up by the same
    // index.
    Erg = TESAnlageErgebnis{};
    SortiereTraufenNachHoehe(Erg.Reihenfolge, A);
    for (const TESTraufe& t : A.Traufen) {
        TESTraufenErgebnis r;
        r.Nennmass = t.Nennmass < 1 ? VorgabeNennmass : t.Nennmass;
        r.NeuZuBerechnen = t.NeuZuBerechnen;
        Erg.Traufen.push_back(r);
    }
    C = A.Abflussbeiwert > 0 ? A.Abflussbeiwert : 1.0;
    // Negated so that a value that is not a number is caught too. The entries already exist and
    // get the reason, so the caller still finds one result per eaves.
    if (!(A.Regenspende > 0)) {
        Erg.Berechnet = false;
        FDAddMeldung(P, fmFehler,
                     QStringLiteral("Regenspende r(5,5) fehlt; ohne sie gibt es keinen Regenwasserabfluss."),
                     NormAbfluss());
        for (TESTraufenErgebnis& r : Erg.Traufen)
            r.Grund = QStringLiteral("Regenspende fehlt");
        return;
    }
    Erg.Berechnet = true;
    // Needs its full size before the loop, because outlets write into it by target index.
    Zufluesse.assign(A.Traufen.size(), {});

    QStringList folge;
    for (qint32 i : Erg.Reihenfolge) {
        const TESTraufe& t = A.Traufen[size_t(i)];
        folge << t.Name + QStringLiteral(" (") + F(t.Traufhoehe, 2) + QStringLiteral(" m)");
    }
    FDAddSchritt(P, QStringLiteral("Reihenfolge der Traufen"),
                 I(qint64(A.Traufen.size())) + QStringLiteral(" Traufe(n) mit Traufhöhe"),
                 QStringLiteral("nach Traufhöhe absteigend; gleiche Höhe in der Eingabereihenfolge; höhere zuerst, "
                                "damit ihre Weitergabe feststeht"),
                 QStringLiteral("M106 Abschnitt 4 (Traufen nach Traufhöhe absteigend; tiefere erst, wenn alle "
                                "höheren, die auf sie entwässern können, grün sind)"),
                 folge.isEmpty() ? QStringLiteral("keine Traufe") : folge.join(QStringLiteral(", ")));

    // Falling height guarantees that the inflow list of each eaves is final when its turn comes.
    for (qint32 i : Erg.Reihenfolge)
        BerechneESTraufe(i);

    FDAddMeldung(P, fmHinweis,
                 QStringLiteral("Notentwässerung: Bei vorgehängten Rinnen erfolgt sie planmäßig über die "
                                "Rinnenvorderkante; eine eigene Notentwässerungsrechnung entfällt."),
                 Din(QStringLiteral("5.7.4.2.1, 5.9 und 14.5.1.1")));
    if (FLSekundaer)
        FDAddMeldung(P, fmWarnung,
                     QStringLiteral("Der Längenfaktor F_L stammt aus einer Sekundärquelle (DIN EN 12056-3, Tabelle 6, "
                                    "Wiedergabe nach M106) und ist am Original zu bestätigen."),
                     NormFL());
    if (FLUeber200)
        FDAddMeldung(P, fmWarnung,
                     QStringLiteral("Mindestens ein Abschnitt hat L/W über 200: Dort liegt Bild 44 der DIN 1986-100 "
                                    "höher als die Sekundärquelle; F_L unsicher, Tabelle 6 am Original prüfen."),
                     NormBild44());
}

// Works in a fixed order: form the sections, assign rain and then inflows, sum the flow per
// outlet, check gutters, check outlets and pass their water on, and last derive the colours from
// all of it. Errors are collected in Grund and the work goes on, so that flows and the protocol
// stay available.
void Anlagenrechnung::BerechneESTraufe(qint32 index)
{
    const TESTraufe& T = A.Traufen[size_t(index)];
    TESTraufenErgebnis& R = Erg.Traufen[size_t(index)];
    const TESRinne& rinne = T.Rinne;
    const qint32 nm = R.Nennmass;
    const double LR = ESRinnenLaenge(rinne);
    // Complete at this point: water is accepted only by eaves that lie lower, and the higher ones
    // have already been calculated.
    const TESQZuflussListe zufluesse = Zufluesse[size_t(index)];
    bool ok = true;

    R.Gerechnet = true;
    R.Laenge = LR;
    FDAddSchritt(P, QStringLiteral("Traufe ") + T.Name,
                 QStringLiteral("Traufhöhe ") + F(T.Traufhoehe, 2) + QStringLiteral(" m, Rinnenlänge ") + F(LR, 2) +
                     QStringLiteral(" m, ") + I(qint64(T.Ablaeufe.size())) +
                     QStringLiteral(" Ablauf/Abläufe, Zuflüsse von höheren Traufen: ") + I(qint64(zufluesse.size())),
                 QStringLiteral("halbrunde vorgehängte Rinne, waagerecht; Nennmaß nach Wahl des Anwenders (Vorgabe 333)"),
                 NormRinnentabelle() + QStringLiteral("; M106 Abschnitt 1 (Vorgabe Nennmaß 333 halbrund)"),
                 QStringLiteral("Rinnennennmaß ") + I(nm));

    double aw = 0;
    double w = 0;
    const bool nmInTabelle = ESRinnenTabelle(nm, aw, w);
    if (!nmInTabelle) {
        FDAddMeldung(P, fmFehler,
                     QStringLiteral("Traufe ") + T.Name + QStringLiteral(": Rinnennennmaß ") + I(nm) +
                         QStringLiteral(" steht nicht in Tabelle B.1."),
                     NormRinnentabelle());
        AddGrund(R.Grund, QStringLiteral("Nennmaß nicht in Tabelle B.1"));
        // Only the colour is blocked. The flow does not depend on the nominal size and is still
        // needed by lower eaves.
        ok = false;
    }
    // A notice without effect on the result, as the capacity ignores the fall. The absolute value
    // covers falls in either direction.
    if (std::abs(rinne.Gefaelle) > GefaelleGrenze)
        FDAddMeldung(P, fmHinweis,
                     QStringLiteral("Traufe ") + T.Name + QStringLiteral(": Das eingegebene Rinnengefälle ") +
                         F(rinne.Gefaelle, 1) +
                         QStringLiteral(" mm/m wird nicht berücksichtigt; gerechnet wird waagerecht (sichere Seite)."),
                     QStringLiteral("M106 Abschnitt 2 (Rinnen gelten als waagerecht)"));

    std::vector<TESAblaufstelle> stellen;
    for (const TESTraufenAblauf& a : T.Ablaeufe) {
        stellen.push_back({a.Station, {a.Name, a.Art, a.Laubfangkorb}});
        // Stations outside the range are an error on an open gutter only; on a ring 0 and the
        // length are the same place.
        if (!rinne.Geschlossen && (a.Station < -StationTol || a.Station > LR + StationTol)) {
            FDAddMeldung(P, fmFehler,
                         QStringLiteral("Traufe ") + T.Name + QStringLiteral(", Ablauf ") + a.Name +
                             QStringLiteral(": Station ") + F(a.Station, 2) +
                             QStringLiteral(" m liegt nicht auf der Rinne (0 bis ") + F(LR, 2) + QStringLiteral(" m)."),
                         NormAbschnitt);
            AddGrund(R.Grund, QStringLiteral("Ablauf nicht auf der Rinne"));
            ok = false;
        }
    }

    // A new input per gutter makes the outlet indices of the sections start at 0, so they can be
    // used directly as positions in ordnung.
    TESEingabe eingabe;
    eingabe.Regenspende = A.Regenspende;
    eingabe.Abflussbeiwert = C;
    TESIntArray ordnung;
    if (!T.Ablaeufe.empty())
        BildeRinnenabschnitte(rinne, stellen, eingabe, P, NormAbschnitt, ordnung);
    for (const TESAbschnitt& a : eingabe.Abschnitte) {
        TESTraufenAbschnitt s;
        s.Name = T.Name + QStringLiteral(", ") + a.Name;
        s.Von = a.Von;
        s.Bis = a.Bis;
        s.Laenge = a.Laenge;
        s.Flaeche = a.Flaeche;
        s.Richtungsaenderungen = a.Richtungsaenderungen;
        // Translates station order back to input order. With outlets entered at 9 m and 3 m,
        // ordnung is {1, 0}: the first sections along the gutter belong to the outlet entered
        // second.
        s.Ablauf = ordnung[size_t(a.AblaufIndex)];
        R.Abschnitte.push_back(s);
    }
    // Happens without outlets and also when the gutter could not be split. One section over the
    // whole gutter then carries the full area, so the amount of water still shows in the result.
    if (R.Abschnitte.empty()) {
        TESTraufenAbschnitt s;
        s.Name = T.Name + QStringLiteral(" ganze Rinne");
        s.Bis = LR;
        s.Laenge = LR;
        s.Flaeche = ESRinnenFlaeche(rinne);
        R.Abschnitte.push_back(s);
        FDAddSchritt(P, QStringLiteral("Rinnenabschnitt ") + s.Name,
                     QStringLiteral("Station 0,00 bis ") + F(LR, 2) + QStringLiteral(" m, kein Ablauf gesetzt"),
                     QStringLiteral("ohne Ablauf ist die ganze Rinne ein Abschnitt ohne Ablauf"), NormFarbe,
                     QStringLiteral("L = ") + F(LR, 2) + QStringLiteral(" m, A = ") + F(s.Flaeche, 2) +
                         QStringLiteral(" m²; Abschnitt ohne Ablauf: rot"));
    }
    // Rain is fixed for all sections before inflows are distributed; the two stay separate so that
    // the protocol can show their shares.
    for (TESTraufenAbschnitt& s : R.Abschnitte)
        s.QRegen = ESRegenabfluss(A.Regenspende, C, s.Flaeche, 1);

    for (const TESQZufluss& z : zufluesse) {
        if (!rinne.Geschlossen && (z.Station < -StationTol || z.Station > LR + StationTol)) {
            FDAddMeldung(P, fmFehler,
                         QStringLiteral("Traufe ") + T.Name + QStringLiteral(": Auftreffstelle ") + F(z.Station, 2) +
                             QStringLiteral(" m (") + z.Text + QStringLiteral(") liegt nicht auf der Rinne (0 bis ") +
                             F(LR, 2) + QStringLiteral(" m)."),
                         NormWeitergabe);
            AddGrund(R.Grund, QStringLiteral("Auftreffstelle nicht auf der Rinne"));
            ok = false;
            // The water of this inflow is in no sum of this eaves; ok = false keeps the eaves from
            // turning green with too small a flow.
            continue;
        }
        // The first section that contains the station takes the whole inflow. At a shared end, say
        // 4 m between sections 0 to 4 and 4 to 8, it goes to the first, so nothing is counted
        // twice.
        TESTraufenAbschnitt* ziel = nullptr;
        for (TESTraufenAbschnitt& s : R.Abschnitte) {
            // Sections of a ring may begin below 0 or end past the length, so the station is also
            // tried one length earlier and later.
            for (int c : Verschiebungen(rinne.Geschlossen, false)) {
                const double st = c * LR + z.Station;
                if (s.Von - StationTol <= st && st <= s.Bis + StationTol) {
                    ziel = &s;
                    break;
                }
            }
            if (ziel)
                break;
        }
        if (!ziel) {
            FDAddMeldung(P, fmFehler,
                         QStringLiteral("Traufe ") + T.Name + QStringLiteral(": Die Auftreffstelle ") +
                             F(z.Station, 2) + QStringLiteral(" m liegt in keinem Rinnenabschnitt."),
                         NormWeitergabe);
            AddGrund(R.Grund, QStringLiteral("Auftreffstelle in keinem Abschnitt"));
            ok = false;
            continue;
        }
        // Added up, since several higher outlets may reach the same section.
        ziel->QZufluss += z.Q;
        FDAddSchritt(P, QStringLiteral("Zufluss auf Traufe ") + T.Name,
                     z.Text + QStringLiteral(": Q = ") + FmtLs(z.Q) + QStringLiteral(", Auftreffstelle Station ") +
                         F(z.Station, 2) + QStringLiteral(" m"),
                     QStringLiteral("Q_Zufluss des Abschnitts, in den die Auftreffstelle entwässert, += Q des Ablaufs "
                                    "der höheren Traufe"),
                     NormWeitergabe,
                     QStringLiteral("Abschnitt ") + ziel->Name + QStringLiteral(" (Station ") + F(ziel->Von, 2) +
                         QStringLiteral(" bis ") + F(ziel->Bis, 2) + QStringLiteral(" m): Q_Zufluss = ") +
                         FmtLs(ziel->QZufluss));
    }

    // In the input order of the outlets, matching the index stored in each section.
    R.AblaufErgebnisse.assign(T.Ablaeufe.size(), TESTraufenAblaufErgebnis{});
    for (TESTraufenAbschnitt& s : R.Abschnitte) {
        s.QGesamt = s.QRegen + s.QZufluss;
        R.Flaeche += s.Flaeche;
        R.QRegen += s.QRegen;
        R.QZufluss += s.QZufluss;
        R.QGesamt += s.QGesamt;
        // An outlet normally takes two sections, one from each side. The gutter is checked with
        // the flow of a single section, but outlet and downpipe with this sum.
        if (s.Ablauf >= 0)
            R.AblaufErgebnisse[size_t(s.Ablauf)].Q += s.QGesamt;
        const bool zufluss = s.QZufluss > 0;
        FDAddSchritt(P, QStringLiteral("Regenwasserabfluss Abschnitt ") + s.Name,
                     QStringLiteral("r(5,5) = ") + F(A.Regenspende, 1) + QStringLiteral(" l/(s·ha), C = ") + F(C, 2) +
                         QStringLiteral(", A = ") + F(s.Flaeche, 2) + QStringLiteral(" m², Q_Zufluss = ") +
                         FmtLs(s.QZufluss) + QStringLiteral(", L = ") + F(s.Laenge, 2) + QStringLiteral(" m"),
                     zufluss ? QStringLiteral("Q = r(5,5) · C · A / 10 000 + Q_Zufluss")
                             : QStringLiteral("Q = r(5,5) · C · A / 10 000"),
                     NormAbfluss() + QStringLiteral("; ") + NormWirksameFlaeche() +
                         (zufluss ? QStringLiteral("; Zufluss: ") + NormWeitergabe : QString()),
                     QStringLiteral("Q = ") + F(A.Regenspende, 1) + QStringLiteral(" · ") + F(C, 2) +
                         QStringLiteral(" · ") + F(s.Flaeche, 2) + QStringLiteral(" / 10 000 + ") + F(s.QZufluss, 2) +
                         QStringLiteral(" = ") + FmtLs(s.QGesamt));
    }

    for (TESTraufenAbschnitt& s : R.Abschnitte) {
        BerechneRinnenLeistung(s.Leistung, nm, s.Laenge, rinne.Gefaelle, s.Richtungsaenderungen);
        // Without an F_L there is no valid capacity to compare, so the section fails even if its
        // flow is 0.
        s.Leistung.Reicht = s.Leistung.FLVorhanden && ESReicht(s.QGesamt, s.Leistung.QRinne);
        s.RinneReicht = s.Leistung.Reicht;
        if (nmInTabelle && s.Leistung.FLAusTabelle)
            FLSekundaer = true;
        // Left out for L/W over 300, where no factor exists that could be uncertain; RinnenSchritt
        // reports that case as an error.
        if (s.Leistung.FLVorhanden && s.Leistung.LWUeber200)
            FLUeber200 = true;
        RinnenSchritt(s, nm);
    }

    // Has to stand between the summing of the flows, which it reads, and the colour loop, which
    // takes over its results.
    for (qint32 j = 0; j < qint32(T.Ablaeufe.size()); ++j)
        AblaufSchritte(index, j, nm);

    bool alleGruen = true;
    for (TESTraufenAbschnitt& s : R.Abschnitte) {
        if (s.Ablauf >= 0) {
            const TESTraufenAblaufErgebnis& ae = R.AblaufErgebnisse[size_t(s.Ablauf)];
            s.AblaufReicht = ae.AblaufReicht;
            s.FallleitungReicht = ae.FallleitungReicht;
            // Water without a valid destination makes the section red even if all capacities
            // suffice.
            if (!ae.ZielGueltig)
                AddGrund(s.Grund, QStringLiteral("Ziel des Ablaufs ungültig"));
        } else {
            AddGrund(s.Grund, QStringLiteral("kein Ablauf"));
        }
        // Three causes leave the gutter insufficient; the unknown nominal size is asked first
        // because it also leaves F_L without a value.
        if (!s.RinneReicht)
            AddGrund(s.Grund, !nmInTabelle            ? QStringLiteral("Nennmaß nicht in Tabelle B.1")
                              : s.Leistung.FLVorhanden ? QStringLiteral("Rinne reicht nicht")
                                                       : QStringLiteral("kein F_L (L/W über 300)"));
        if (s.Ablauf >= 0) {
            if (!s.AblaufReicht)
                AddGrund(s.Grund, QStringLiteral("Ablauf reicht nicht"));
            if (!s.FallleitungReicht)
                AddGrund(s.Grund, QStringLiteral("Fallleitung reicht nicht"));
        }
        if (T.NeuZuBerechnen)
            AddGrund(s.Grund, QStringLiteral("neu zu berechnen"));
        // No separate flag is kept: a section is green exactly when none of the checks above left
        // a reason.
        s.Gruen = s.Grund.isEmpty();
        alleGruen = alleGruen && s.Gruen;

        QString eingaben = s.Ablauf >= 0
                               ? QStringLiteral("Rinne reicht: ") + JaNein(s.RinneReicht) + QStringLiteral(", Ablauf ") +
                                     T.Ablaeufe[size_t(s.Ablauf)].Name + QStringLiteral(" reicht: ") +
                                     JaNein(s.AblaufReicht) + QStringLiteral(", Fallleitung reicht: ") +
                                     JaNein(s.FallleitungReicht)
                               : QStringLiteral("kein Ablauf");
        if (T.NeuZuBerechnen)
            eingaben += QStringLiteral(", Traufe neu zu berechnen");
        FDAddSchritt(P, QStringLiteral("Farbe Abschnitt ") + s.Name, eingaben,
                     QStringLiteral("grün, wenn Rinne, Ablauf und Fallleitung reichen"), NormFarbe,
                     s.Gruen ? QStringLiteral("grün") : QStringLiteral("rot (") + s.Grund + QLatin1Char(')'));
    }

    if (T.NeuZuBerechnen) {
        AddGrund(R.Grund, QStringLiteral("neu zu berechnen"));
        FDAddMeldung(P, fmHinweis,
                     QStringLiteral("Traufe ") + T.Name +
                         QStringLiteral(": neu zu berechnen (eine höhere Traufe wurde geändert) - rot, bis erneut geprüft."),
                     NormKette);
    }
    if (!alleGruen)
        AddGrund(R.Grund, QStringLiteral("nicht alle Abschnitte grün"));
    // ok holds errors that belong to no section, such as a station off the gutter. The tests for
    // outlets and for the flag repeat what the sections report, so the eaves cannot turn green
    // without them.
    R.Gruen = alleGruen && ok && !T.Ablaeufe.empty() && !T.NeuZuBerechnen;
    FDAddSchritt(P, QStringLiteral("Farbe Traufe ") + T.Name,
                 I(qint64(R.Abschnitte.size())) + QStringLiteral(" Abschnitt(e), Q gesamt ") + FmtLs(R.QGesamt) +
                     QStringLiteral(" (davon Zufluss ") + FmtLs(R.QZufluss) + QLatin1Char(')'),
                 QStringLiteral("grün, wenn alle Abschnitte grün sind"), NormFarbe,
                 R.Gruen ? QStringLiteral("grün") : QStringLiteral("rot (") + R.Grund + QLatin1Char(')'));
}

// Writes the protocol step and messages for a gutter check already made; the result itself is not
// changed here. It has three outcomes: size not in the table, capacity found, or L/W too large for
// a factor.
void Anlagenrechnung::RinnenSchritt(const TESTraufenAbschnitt& s, qint32 nm)
{
    const TESRinnenLeistung& l = s.Leistung;
    const qint32 n = s.Richtungsaenderungen;
    double aw = 0;
    double w = 0;
    const bool inTabelle = ESRinnenTabelle(nm, aw, w);
    QString norm = NormRinnentabelle() + QStringLiteral("; F_L: ") + NormFL();
    if (n > 0)
        norm += QStringLiteral("; ") + NormRichtung();
    norm += QStringLiteral("; ") + NormOhneRundung;
    const QString titel = QStringLiteral("Rinne Nennmaß ") + I(nm) + QStringLiteral(", Abschnitt ") + s.Name;
    const QString formel = QStringLiteral("Q_Rinne = 0,9 · 2,78 · 10^-5 · A_W^1,25 · F_L(L/W) · 0,85^n_Richtung; "
                                          "reicht, wenn Q ≤ Q_Rinne");
    const QString rest = QStringLiteral("L = ") + F(s.Laenge, 2) + QStringLiteral(" m, Richtungsänderungen > 10°: ") +
                         I(n) + QStringLiteral(", Q = ") + FmtLs(s.QGesamt);
    // A nominal size outside the table has no A_W, W, L/W or F_L to show.
    if (!inTabelle) {
        FDAddSchritt(P, titel, rest, formel, norm,
                     QStringLiteral("Nennmaß ") + I(nm) +
                         QStringLiteral(" nicht in Tabelle B.1: kein Abflussvermögen - Abschnitt rot"));
        return;
    }
    const QString eingaben = QStringLiteral("A_W = ") + F(aw, 0) + QStringLiteral(" mm², W = ") + F(w, 1) +
                             QStringLiteral(" mm, ") + rest;
    QString ergebnis;
    if (l.FLVorhanden) {
        ergebnis = QStringLiteral("L/W = ") + F(l.LW, 1) + QStringLiteral(", F_L = ") + F(l.FL, 3);
        if (n > 0)
            ergebnis += QStringLiteral(", 0,85^") + I(n) + QStringLiteral(" = ") + F(l.RichtungsFaktor, 4);
        ergebnis += QStringLiteral(", Q_Rinne = ") + F(l.QN, 3) + QStringLiteral(" · ") + F(l.FL, 3);
        if (n > 0)
            ergebnis += QStringLiteral(" · ") + F(l.RichtungsFaktor, 4);
        ergebnis += QStringLiteral(" = ") + FmtReicht(s.QGesamt, l.QRinne);
        if (l.FLAusTabelle)
            ergebnis += l.LWUeber200
                            ? QStringLiteral(" [F_L Sekundärquelle, über L/W 200 unsicher - Tabelle 6 am Original prüfen]")
                            : QStringLiteral(" [F_L Sekundärquelle, am Original zu bestätigen]");
        // Compared before the bend factor, because the Bild 44 value has none either. For size 333
        // at L/W 250 the difference is 2.68 · (0.74 - 0.77), about -0.08 l/s, which exceeds the
        // 0.05 and gives a warning while the colour stays as it is.
        const double abweichung = l.QOhneRichtung - l.QBild44;
        ergebnis += QStringLiteral("; Gegenprobe Bild 44: ") + F(l.QBild44, 3) +
                    QStringLiteral(" l/s ohne Richtungsänderung, Abweichung ") + F(abweichung, 3) +
                    QStringLiteral(" l/s");
        FDAddSchritt(P, titel, eingaben, formel, norm, ergebnis);
        if (std::abs(abweichung) > Bild44Toleranz)
            FDAddMeldung(P, fmWarnung,
                         QStringLiteral("Abschnitt ") + s.Name + QStringLiteral(": Q_Rinne weicht um ") +
                             F(std::abs(abweichung), 3) + QStringLiteral(" l/s von Bild 44 ab (mehr als 0,05 l/s)."),
                         NormBild44());
        return;
    }
    // Reached for a known nominal size whose section is too long. More outlets shorten the
    // sections and bring L/W back into the table.
    FDAddSchritt(P, titel, eingaben, formel, norm,
                 QStringLiteral("L/W = ") + F(l.LW, 1) +
                     QStringLiteral(" liegt über der letzten Stützstelle 300 der Sekundärquelle: kein F_L, kein "
                                    "Abflussvermögen - Abschnitt rot"));
    FDAddMeldung(P, fmFehler,
                 QStringLiteral("Abschnitt ") + s.Name + QStringLiteral(": L/W = ") + F(l.LW, 1) +
                     QStringLiteral(" über 300 - für diese Entwässerungslänge gibt es keinen Längenfaktor (mehr "
                                    "Abläufe setzen)."),
                 NormFL());
}

// Handles one outlet in three steps: its own capacity, the downpipe below it and the destination
// of its water. e.Q must already hold the sum of its sections. Besides the result it may add an
// entry to the inflow list of a lower eaves.
void Anlagenrechnung::AblaufSchritte(qint32 index, qint32 j, qint32 nm)
{
    const TESTraufe& T = A.Traufen[size_t(index)];
    TESTraufenErgebnis& R = Erg.Traufen[size_t(index)];
    const TESTraufenAblauf& a = T.Ablaeufe[size_t(j)];
    TESTraufenAblaufErgebnis& e = R.AblaufErgebnisse[size_t(j)];
    const QString wo = a.Name + QStringLiteral(" (Traufe ") + T.Name + QLatin1Char(')');

    e.Gefunden = AblaufLeistung(a, e.QBasis, e.Faktor, e.Herstellerwert);
    // Makes the capacity 0 for an outlet without table row or manufacturer's value; AblaufReicht
    // stays false even then for a flow of 0.
    if (!e.Gefunden)
        e.QBasis = 0;
    e.QAblauf = e.QBasis * e.Faktor;
    e.AblaufReicht = e.Gefunden && ESReicht(e.Q, e.QAblauf);

    QString norm;
    if (e.Herstellerwert) {
        norm = Din(QStringLiteral("14.5.1.2 (Abflussvermögen vorzugsweise im Prüfstand, DIN EN 12056-3:2001-01, "
                                  "A.1): Herstellerangabe (Prüfstand)"));
        // A manufacturer's value without a source is used all the same; only a warning is given.
        if (!a.HerstellerQuelle.isEmpty())
            norm += QStringLiteral(", Quelle: ") + a.HerstellerQuelle;
        else
            FDAddMeldung(P, fmWarnung, QStringLiteral("Ablauf ") + a.Name + QStringLiteral(": Herstellerwert ohne Quellenangabe."),
                         norm);
    } else {
        norm = Din(a.Art == eaOhneEinlauftrichter ? QStringLiteral("14.5.1.2, Tabelle 14")
                                                  : QStringLiteral("14.5.1.2, Tabelle 13"));
    }
    if (a.Laubfangkorb)
        norm += QStringLiteral("; ") + Din(QStringLiteral("14.5.1.2 (Laubfangkorb: Abflussvermögen um die Hälfte)"));
    norm += QStringLiteral("; ") + NormOhneRundung;

    QString eingaben = QStringLiteral("Q = ") + FmtLs(e.Q) +
                       QStringLiteral(" (Summe der zufließenden Abschnitte), Ablauf Nennmaß ") + I(a.Nennmass) +
                       QStringLiteral(", d_i ") + I(a.Di) + QStringLiteral(" mm, ") + ESAblaufartText[a.Art] +
                       QStringLiteral(", Laubfangkorb: ") + JaNein(a.Laubfangkorb);
    if (e.Herstellerwert)
        eingaben += QStringLiteral(", Herstellerwert ") + FmtLs(a.Herstellerwert);
    QString ergebnis;
    if (e.Gefunden) {
        ergebnis = (e.Herstellerwert ? QStringLiteral("Herstellerangabe (Prüfstand) ") : QStringLiteral("Tabellenwert ")) +
                   F(e.QBasis, 2) + QStringLiteral(" l/s · ") + F(e.Faktor, 2);
        if (a.Laubfangkorb)
            ergebnis += QStringLiteral(" (Laubfangkorb: Abflussvermögen halbiert)");
        ergebnis += QStringLiteral(" = Q_Ablauf ") + FmtReicht(e.Q, e.QAblauf);
    } else {
        ergebnis = QStringLiteral("kein Normablauf für Nennmaß ") + I(a.Nennmass) + QStringLiteral(" / d_i ") +
                   I(a.Di) + QStringLiteral(" mm in ") + ESAblaufartText[a.Art] +
                   QStringLiteral(" (Tabelle 13/14) - Herstellerwert eingeben; rot");
        FDAddMeldung(P, fmFehler, QStringLiteral("Ablauf ") + a.Name + QStringLiteral(": ") + ergebnis, norm);
    }
    FDAddSchritt(P, QStringLiteral("Ablauf ") + wo, eingaben,
                 QStringLiteral("Q_Ablauf = Q_Tabelle(Nennmaß; d_i) bzw. Herstellerwert · Faktor; Faktor 0,5 mit "
                                "Laubfangkorb; reicht, wenn Q ≤ Q_Ablauf"),
                 norm, ergebnis);
    // A warning only: the outlet is calculated with its own nominal size and the gutter with that
    // of the eaves.
    if (a.Nennmass != nm)
        FDAddMeldung(P, fmWarnung,
                     QStringLiteral("Ablauf ") + a.Name + QStringLiteral(": Nennmaß der Ablaufkombination ") +
                         I(a.Nennmass) + QStringLiteral(" weicht vom Rinnennennmaß ") + I(nm) + QStringLiteral(" ab."),
                     norm);

    // A downpipe without its own diameter takes that of the outlet. For d_i 80 at size 333 the
    // outlet is rated at 5.0 l/s with socket and the pipe at about 5.9, so either one can govern
    // once sizes differ.
    e.Di = a.FallleitungDi >= 1 ? a.FallleitungDi : a.Di;
    e.QFall = FallleitungLeistung(e.Di, Fuellungsgrad);
    e.FallleitungReicht = e.Di > 0 && ESReicht(e.Q, e.QFall);
    FDAddSchritt(P, QStringLiteral("Fallleitung ") + wo,
                 QStringLiteral("d_i = ") + I(e.Di) + QStringLiteral(" mm, f = ") + F(Fuellungsgrad, 2) +
                     QStringLiteral(", k_b = ") + F(Rauheit, 2) + QStringLiteral(" mm, Q = ") + FmtLs(e.Q),
                 QStringLiteral("Q_Fall = 2,5 · 10^-4 · k_b^-0,167 · d_i^2,667 · f^1,667; reicht, wenn Q ≤ Q_Fall"),
                 Din(QStringLiteral("14.2.7.2 (f = 0,33), Bild 38; Formel DIN EN 12056-3 (PLATZHALTER P3, nicht "
                                    "eingesehen); ")) +
                     NormOhneRundung,
                 QStringLiteral("Q_Fall ") + FmtReicht(e.Q, e.QFall) +
                     QStringLiteral(" [Formel = PLATZHALTER P3, mit Bild 38 abgeglichen; M106: d_i 60/80/100 = "
                                    "2,7/5,9/10,7 l/s]"));

    // A negative target means the ground drain; otherwise it is the position of another eaves in
    // the system.
    const qint32 z = a.Ziel;
    e.ZielGueltig = true;
    if (z < 0) {
        FDAddSchritt(P, QStringLiteral("Ziel Ablauf ") + wo, QStringLiteral("Ziel: Grundleitung"),
                     QStringLiteral("keine Weitergabe"),
                     QStringLiteral("M106 Abschnitt 2 (Ziel je Ablauf: Grundleitung (Vorgabe) oder tiefere Dachfläche)"),
                     QStringLiteral("Q = ") + FmtLs(e.Q) + QStringLiteral(" in die Grundleitung"));
    } else if (z >= qint32(A.Traufen.size()) || z == index) {
        e.ZielGueltig = false;
        FDAddMeldung(P, fmFehler,
                     QStringLiteral("Ablauf ") + a.Name + QStringLiteral(": Zieltraufe ") + I(z) +
                         QStringLiteral(" gibt es nicht."),
                     NormWeitergabe);
    } else {
        const TESTraufe& ziel = A.Traufen[size_t(z)];
        // The target must lie lower by more than the tolerance. This rules out cycles and ensures
        // that the target comes later in the order, so its inflow list can still grow.
        if (!(T.Traufhoehe - HoehenTol > ziel.Traufhoehe)) {
            e.ZielGueltig = false;
            FDAddMeldung(P, fmFehler,
                         QStringLiteral("Ablauf ") + a.Name + QStringLiteral(": Die Zieltraufe ") + ziel.Name +
                             QStringLiteral(" liegt nicht tiefer als die Traufe ") + T.Name +
                             QStringLiteral(" - Weitergabe nur an eine tiefere Traufe."),
                         NormWeitergabe);
        } else {
            // Hands on the full flow even if this outlet or its downpipe is too small, so the
            // lower eaves are not calculated with too little water.
            Zufluesse[size_t(z)].push_back(
                {a.Auftreffstelle, e.Q, QStringLiteral("Ablauf ") + a.Name + QStringLiteral(" der Traufe ") + T.Name});
            FDAddSchritt(P, QStringLiteral("Weitergabe Ablauf ") + wo,
                         QStringLiteral("Q = ") + FmtLs(e.Q) + QStringLiteral(", Ziel: tiefere Traufe ") + ziel.Name +
                             QStringLiteral(" (Traufhöhe ") + F(ziel.Traufhoehe, 2) +
                             QStringLiteral(" m), Auftreffstelle Station ") + F(a.Auftreffstelle, 2) +
                             QStringLiteral(" m"),
                         QStringLiteral("Q wird der tieferen Traufe an der Auftreffstelle zugeschlagen"), NormWeitergabe,
                         FmtLs(e.Q) + QStringLiteral(" an ") + ziel.Name);
        }
    }
    if (!e.ZielGueltig)
        AddGrund(R.Grund, QStringLiteral("Ziel des Ablaufs ") + a.Name + QStringLiteral(" ungültig"));
}

} // namespace

// The protocol may be null, as in the trial runs of E3TraufenNachweis; the result is filled the
// same way.
void BerechneESAnlage(TESAnlageErgebnis& ergebnis, const TESAnlage& anlage, TFDProtokoll* protokoll)
{
    Anlagenrechnung(ergebnis, anlage, protokoll).Rechne();
}

// Tells whether the eaves may be edited, which requires all higher eaves that can drain onto it,
// directly or through others, to be green. Otherwise blockierend names the highest one that is not
// and meldung holds the text for the user. ergebnis must belong to the same system, as both are
// read by the same index.
bool DarfTraufeBearbeiten(const TESAnlage& anlage, const TESAnlageErgebnis& ergebnis, qint32 traufe,
                          qint32& blockierend, QString& meldung)
{
    blockierend = -1;
    meldung.clear();
    const qint32 n = qint32(anlage.Traufen.size());
    // An unknown position blocks nothing and leaves blockierend at -1.
    if (traufe < 0 || traufe >= n)
        return true;
    const double hk = anlage.Traufen[size_t(traufe)].Traufhoehe;
    std::vector<bool> mark(static_cast<size_t>(n), false);
    // Repeats until a pass marks nothing new, because a chain may be listed in any order. If A
    // drains onto B and B onto the chosen eaves, A may be looked at before B is marked and is then
    // found in the next pass. Marks are never removed, so the loop ends.
    for (bool neu = true; neu;) {
        neu = false;
        for (qint32 j = 0; j < n; ++j) {
            // Only eaves above the chosen one can block it; this also cuts off links that point
            // upwards.
            if (j == traufe || mark[size_t(j)] || !(anlage.Traufen[size_t(j)].Traufhoehe > hk + HoehenTol))
                continue;
            for (qint32 m = 0; m < n; ++m)
                if (m != j && (m == traufe || mark[size_t(m)]) && EntwaessertAuf(anlage, j, m)) {
                    mark[size_t(j)] = true;
                    neu = true;
                    break;
                }
        }
    }
    for (qint32 j = 0; j < n; ++j) {
        if (!mark[size_t(j)])
            continue;
        // Eaves without an entry in the result, for instance added after the last run, count as
        // not green.
        const bool gruen = j < qint32(ergebnis.Traufen.size()) && ergebnis.Traufen[size_t(j)].Gruen;
        if (gruen)
            continue;
        // Ties within the height tolerance go to the smaller index.
        if (blockierend < 0 ||
            anlage.Traufen[size_t(j)].Traufhoehe > anlage.Traufen[size_t(blockierend)].Traufhoehe + HoehenTol)
            blockierend = j;
    }
    if (blockierend < 0)
        return true;
    meldung = QStringLiteral("Bitte zuerst die höhere Traufe \"") + anlage.Traufen[size_t(blockierend)].Name +
              QStringLiteral("\" bearbeiten.");
    return false;
}

// The counterpart for changes: marks all eaves that can receive water from the changed one,
// directly or through others, and returns how many there are. The changed eaves itself is not
// marked. Flags are only set here, and BerechneESAnlage keeps marked eaves red until they are
// cleared.
qint32 MarkiereTiefereTraufen(TESAnlage& anlage, qint32 traufe, TFDProtokoll* protokoll)
{
    const qint32 n = qint32(anlage.Traufen.size());
    if (traufe < 0 || traufe >= n)
        return 0;
    std::vector<bool> mark(static_cast<size_t>(n), false);
    // Spreads downwards from the changed eaves pass by pass until nothing new is found. It ends
    // because each eaves can be marked once at most.
    for (bool neu = true; neu;) {
        neu = false;
        for (qint32 j = 0; j < n; ++j) {
            if (j != traufe && !mark[size_t(j)])
                continue;
            for (qint32 m = 0; m < n; ++m) {
                if (m == traufe || m == j || mark[size_t(m)])
                    continue;
                // Each single step must lead to lower eaves, so a link to equal or greater height
                // does not carry the change further.
                if (EntwaessertAuf(anlage, j, m) &&
                    anlage.Traufen[size_t(m)].Traufhoehe < anlage.Traufen[size_t(j)].Traufhoehe - HoehenTol) {
                    mark[size_t(m)] = true;
                    neu = true;
                }
            }
        }
    }
    QStringList namen;
    for (qint32 m = 0; m < n; ++m)
        if (mark[size_t(m)]) {
            // Written after the search is finished, so that flags from earlier changes play no
            // part in it and remain set for eaves outside this chain.
            anlage.Traufen[size_t(m)].NeuZuBerechnen = true;
            namen << anlage.Traufen[size_t(m)].Name;
        }
    FDAddSchritt(protokoll, QStringLiteral("Änderung an Traufe ") + anlage.Traufen[size_t(traufe)].Name,
                 QStringLiteral("tiefere Traufen, auf die sie (auch mittelbar) entwässern kann: Unterlieger und "
                                "Ablaufziele"),
                 QStringLiteral("alle tieferen Traufen der Kette: neu zu berechnen, rot bis erneut geprüft"), NormKette,
                 I(namen.size()) + QStringLiteral(" Traufe(n) neu zu berechnen: ") +
                     (namen.isEmpty() ? QStringLiteral("keine") : namen.join(QStringLiteral(", "))));
    return qint32(namen.size());
}
