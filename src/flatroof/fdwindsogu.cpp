// Zones, loads, fasteners and gravel of a rectangular flat roof, and one
// run of the dialog with its protocol text.
#include "flatroof/fdwindsogu.h"

#include "foundation/Languages.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

// Turns roof size, edge heights, wind zone and fastener load into wind suction zones, areas,
// loads, fastener counts and gravel depth, and logs each stage as a protocol step.
// BerechneWindsogFlachdach drives the run: it checks the input, finds q_p, gives each free edge a
// column, has BereichsFlaechen split the roof, then fills one entry per zone and column.
// BereichLasten needs area and c_pe in an entry before it can give loads and piece counts, and
// BereichsSummen needs those loads before it can condense the entries to one row per zone kind.
// VerkleinereBereichH adjusts a finished result afterwards.
const QString WFDBereichsartName[WFDBereichsarten] = {QStringLiteral("F"), QStringLiteral("G"),
                                                      QStringLiteral("G (Wand)"), QStringLiteral("H"),
                                                      QStringLiteral("I")};
// The index is the edge column, in the same order as kSpaltenGrenze and the second index of kCpe.
// Reordering one of them means reordering all three.
const QString WFDSpaltenName[WFDSpalten] = {QStringLiteral("scharfkantig"), QStringLiteral("h_p/h 0,025"),
                                            QStringLiteral("h_p/h 0,05"), QStringLiteral("h_p/h 0,10")};
const QString WFDLageName[NALagen] = {QStringLiteral("Binnenland"), QStringLiteral("Küste und Ostseeinseln"),
                                      QStringLiteral("Nordseeinseln")};
const QString WFDHoehenstufeName[NAHoehenstufen] = {QStringLiteral("z_e ≤ 10 m"), QStringLiteral("10 m < z_e ≤ 18 m"),
                                                    QStringLiteral("18 m < z_e ≤ 25 m")};

namespace {

// Absolute tolerance for lengths, areas, ratios and coefficients alike. It keeps rounding noise
// from creating sliver cells, moving a ratio to the next lower column or adding a fastener.
constexpr double kEps = 1e-9;

// Lower bounds of h_p/h of the edge columns.
constexpr double kSpaltenGrenze[WFDSpalten] = {0.0, 0.025, 0.05, 0.10};

// c_pe,1 by zone kind and edge column.
constexpr double kCpe[WFDBereichsarten][WFDSpalten] = {
    {-2.5, -2.2, -2.0, -1.8}, {-2.0, -1.8, -1.6, -1.4}, {-2.0, -2.0, -2.0, -2.0},
    {-1.2, -1.2, -1.2, -1.2}, {-0.6, -0.6, -0.6, -0.6}};

// Rank on equal suction: F, G (Wand), G, H, I.
constexpr int kRang[WFDBereichsarten] = {0, 2, 1, 3, 4};

const QString kCrLf = QStringLiteral("\r\n");

// The text is built on the first call, so it does not depend on FDNormFlachdachrichtlinie being
// initialised before the globals of this file. The three functions below work the same way.
const QString& normFlachdach()
{
    static const QString s = FDNormFlachdachrichtlinie + QStringLiteral(", Anhang II (5), (6), Abb. II.1 bis II.3");
    return s;
}
const QString& normGrenzen()
{
    static const QString s = FDNormFlachdachrichtlinie + QStringLiteral(", Anhang II (Anwendungsgrenzen)");
    return s;
}
const QString& normBefestiger()
{
    static const QString s = FDNormFlachdachrichtlinie + QStringLiteral(", Anhang II (Tabellen II.1 bis II.3) und 2.9.4");
    return s;
}
const QString& normKies()
{
    static const QString s =
        FDNormFlachdachrichtlinie + QStringLiteral(", Anhang II und 2.9.2; Hinweise zur Lastenermittlung 4.2.1.4");
    return s;
}
// The rising wall's edge zone follows the literature on wind suction; the
// standard has no rule for it.
const QString kNormWand = QStringLiteral("Fachliteratur zum Windsog, DIN EN 1991-1-4 ohne Regel");
const QString kNormTabelle = QStringLiteral("DIN EN 1991-1-4/NA, Tabelle NA.B.3 (vereinfachtes Verfahren bis 25 m)");
const QString kNormBezugshoehe = QStringLiteral("DIN EN 1991-1-4 (Bezugshöhe mit Attika z_e = h + h_p)");
const QString kNormErhoehung = QStringLiteral("Hinweise zur Lastenermittlung 4.1");

QString Z(double x, int n)
{
    return FDFloatToStr(x, n);
}

// An unknown location becomes "?" instead of indexing past the name table, because the value comes
// straight from the input and is printed even when a given q_p makes it irrelevant.
QString LageName(int lage)
{
    return lage >= 0 && lage < NALagen ? WFDLageName[lage] : QStringLiteral("?");
}

// Result of classifying one spot for one wind direction. Spalte only distinguishes F and G; the
// other kinds carry column 0, where their c_pe is the same in every column.
struct Klasse {
    int Art = wbI;
    int Spalte = 0;
};

// Strict ordering by suction, then by rank, then by the lower column. A sharp-edged G and a G
// (Wand) both have 2.0, so the rank decides for the wall; F in column 0,05 also has 2.0 and wins
// over both. Two equal classes give false, so the one already chosen stays.
bool IstUnguenstiger(const Klasse& neu, const Klasse& alt)
{
    const double sNeu = std::abs(GetCpe(neu.Art, neu.Spalte));
    const double sAlt = std::abs(GetCpe(alt.Art, alt.Spalte));
    if (sNeu > sAlt + kEps)
        return true;
    if (sNeu < sAlt - kEps)
        return false;
    if (neu.Art != alt.Art)
        return kRang[neu.Art] < kRang[alt.Art];
    return neu.Spalte < alt.Spalte;
}

// Holds references to the input and the edge columns, so an instance must not outlive either of
// them.
struct Stelle {
    const TWFDEingabe& Ein;
    const std::array<qint32, WFDKanten>& Spalten;

    // Classifies a spot for wind on one edge. entlang runs along that edge from 0 to laenge, tiefe
    // is the distance from it, and ecke1 and ecke2 are the edges met at entlang 0 and at laenge.
    // With e = 20 and laenge = 20 on free edges, depth 1 gives F at entlang 3 and G at entlang 8,
    // while depth 3 gives H.
    Klasse Klassifiziere(double entlang, double tiefe, double e, double laenge, int kante, int ecke1,
                         int ecke2) const
    {
        // The wall strip is tested first and runs the full edge length without corners. Its depth
        // is the wall height and not e/10, so a high wall can push the strip past e/2 and leave no
        // H for this direction.
        if (Ein.Aufgehend[size_t(kante)]) {
            if (tiefe < Ein.Wandhoehe[size_t(kante)])
                return {wbGWand, 0};
            return {tiefe < e / 2 ? wbH : wbI, 0};
        }
        const int s = Spalten[size_t(kante)];
        if (tiefe < e / 10) {
            // A corner is F only if the adjoining edge is free too; next to a wall the spot falls
            // through to G. The lower of the two columns has the stronger suction: columns 2 and 0
            // give 0, hence −2.5 instead of −2.0. As e is at most laenge, the two corner stretches
            // cannot overlap.
            if (entlang < e / 4 && !Ein.Aufgehend[size_t(ecke1)])
                return {wbF, std::min(s, int(Spalten[size_t(ecke1)]))};
            if (entlang > laenge - e / 4 && !Ein.Aufgehend[size_t(ecke2)])
                return {wbF, std::min(s, int(Spalten[size_t(ecke2)]))};
            return {wbG, s};
        }
        return {tiefe < e / 2 ? wbH : wbI, 0};
    }
};

// Adds a grid line and keeps the list sorted. Lines on or outside the roof edge and repeats within
// kEps are dropped, so no cell has zero width. The negated comparisons also reject NaN. The list
// must already hold 0 and laenge.
void Einfuegen(std::vector<double>& liste, double p, double laenge)
{
    // Two roof ends, six zone lines and at most two wall lines make ten, so the size limit does
    // not cut off a line that BereichsFlaechen needs.
    if (!(p > kEps) || !(p < laenge - kEps) || liste.size() >= 10)
        return;
    for (double q : liste)
        if (std::abs(q - p) <= kEps)
            return;
    liste.insert(std::upper_bound(liste.begin(), liste.end(), p), p);
}

QString Windzone(int z)
{
    return QString::number(z);
}

} // namespace

TWFDEingabe WFDEingabeInit()
{
    return TWFDEingabe{};
}

int RandartSpalte(double hpH)
{
    for (int c = WFDSpalten - 1; c >= 1; --c)
        if (kSpaltenGrenze[c] - kEps <= hpH)
            return c;
    return 0;
}

// An index outside the table yields 0, which means no suction and not an error, so callers must
// pass valid kinds and columns to get a usable load.
double GetCpe(int art, int spalte)
{
    if (art < 0 || art >= WFDBereichsarten || spalte < 0 || spalte >= WFDSpalten)
        return 0;
    return kCpe[art][spalte];
}

double GetCpeNachHpH(int art, double hpH)
{
    return GetCpe(art, RandartSpalte(hpH));
}

// The column is added only when MehrereSpalten is set, so the name is final only after the run has
// counted the entries of each kind.
QString BereichName(const TWFDBereich& b)
{
    QString n = b.Art < WFDBereichsarten ? WFDBereichsartName[b.Art] : QStringLiteral("?");
    if (b.MehrereSpalten && b.Spalte < WFDSpalten)
        n += QStringLiteral(" (") + WFDSpaltenName[b.Spalte] + QLatin1Char(')');
    return n;
}

// breite is the side the wind meets, tiefe the roof length behind it. For breite 20 and ze 10, E
// is 20, F is 5 long and 2 deep, and H reaches 10.
TWFDRichtung WFDRichtung(double breite, double tiefe, double ze)
{
    TWFDRichtung r;
    r.Breite = breite;
    r.Tiefe = tiefe;
    r.E = std::min(breite, 2 * ze);
    r.FLaenge = r.E / 4;
    r.FTiefe = r.E / 10;
    r.HBis = r.E / 2;
    r.MitI = r.E / 2 + kEps < tiefe;
    return r;
}

// b is the letter to print, "e" or "f", and not a length. The lengths come from r.
QString RichtungText(const TWFDRichtung& r, const QString& b)
{
    QString t = b + QStringLiteral(" = ") + Z(r.E, 2) + QStringLiteral(" m: F ") + Z(r.E / 4, 2) + QStringLiteral(" × ") +
                Z(r.E / 10, 2) + QStringLiteral(" m an beiden Ecken, G dazwischen ") + Z(r.E / 10, 2) +
                QStringLiteral(" m tief, H bis ") + Z(r.E / 2, 2) + QStringLiteral(" m");
    if (r.MitI)
        t += QStringLiteral(", I ab ") + Z(r.E / 2, 2) + QStringLiteral(" m bis ") + Z(r.Tiefe, 2) + QStringLiteral(" m");
    else
        t += QStringLiteral(", kein Bereich I (Dachtiefe ") + Z(r.Tiefe, 2) + QStringLiteral(" m ≤ ") + b +
             QStringLiteral("/2)");
    return t;
}

// Cuts the roof into rectangles along every line where a class can change, takes the worst class
// of the four wind directions for each and adds up the areas by kind and column. The cells cover
// the roof without overlap, so the table sums to b·d. For b = d = 20, ze = 10 and sharp edges the
// result is F 64, G 80, H 256 and I 0, together 400.
TWFDFlaechenTabelle BereichsFlaechen(const TWFDEingabe& ein, double ze, const std::array<qint32, WFDKanten>& spalten)
{
    TWFDFlaechenTabelle t{};
    const double b = ein.LaengeB, d = ein.LaengeD;
    // Invalid lengths return a table of zeros, so a caller sees empty zones and no error.
    if (!(b > 0) || !(d > 0) || !(ze > 0))
        return t;
    // e belongs to wind on the sides of length b, f to wind on the sides of length d.
    const double e = std::min(b, 2 * ze), f = std::min(d, 2 * ze);
    std::vector<double> xs{0, b}, ys{0, d};
    // Each axis needs lines from both directions: on x the corner length e/4 comes from edges 0
    // and 1, while the depths f/10 and f/2 come from edges 2 and 3. Leaving one out would let a
    // cell straddle two zones.
    for (double p : {e / 4, b - e / 4, f / 10, b - f / 10, f / 2, b - f / 2})
        Einfuegen(xs, p, b);
    for (double p : {f / 4, d - f / 4, e / 10, d - e / 10, e / 2, d - e / 2})
        Einfuegen(ys, p, d);
    // A wall's strip ends at its height, measured from its own edge, so edges 0 and 1 cut y and
    // edges 2 and 3 cut x.
    if (ein.Aufgehend[0])
        Einfuegen(ys, ein.Wandhoehe[0], d);
    if (ein.Aufgehend[1])
        Einfuegen(ys, d - ein.Wandhoehe[1], d);
    if (ein.Aufgehend[2])
        Einfuegen(xs, ein.Wandhoehe[2], b);
    if (ein.Aufgehend[3])
        Einfuegen(xs, b - ein.Wandhoehe[3], b);

    const Stelle s{ein, spalten};
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            // No class boundary runs through the inside of a cell, so its midpoint stands for the
            // whole cell.
            const double mx = (xs[i] + xs[i + 1]) / 2, my = (ys[j] + ys[j + 1]) / 2;
            // Edges 0 and 1 lie at y = 0 and y = d, edges 2 and 3 at x = 0 and x = b. The last two
            // arguments must therefore name the edge at the start and the edge at the end of the
            // coordinate passed as entlang; swapping them would give corners the wrong column.
            const Klasse richtungen[4] = {
                s.Klassifiziere(mx, my, e, b, 0, 2, 3),
                s.Klassifiziere(mx, d - my, e, b, 1, 2, 3),
                s.Klassifiziere(my, mx, f, d, 2, 0, 1),
                s.Klassifiziere(my, b - mx, f, d, 3, 0, 1),
            };
            Klasse k = richtungen[0];
            for (int r = 1; r < 4; ++r)
                if (IstUnguenstiger(richtungen[r], k))
                    k = richtungen[r];
            t[size_t(k.Art)][size_t(k.Spalte)] += (xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]);
        }
    return t;
}

// Returns fasteners per m² and hands back the unrounded value in roh. With w_d = 3.0 and R_d =
// 0.45, roh is 6.667 and the result 6.7 at the step of 0,1 named in the protocol text. Without a
// positive rd everything is 0, and the minimum is not applied.
double BefestigerJeM2(double wd, double rd, double& roh, bool& mindest)
{
    roh = 0;
    mindest = false;
    if (!(rd > 0))
        return 0;
    roh = std::abs(wd) / rd;
    double n = RoundUpToMultiple(roh, WFDBefestigerSchritt);
    // The minimum is compared after rounding, so mindest is set only when it really raised the
    // number. A value that rounds to exactly the minimum is not marked.
    if (n < WFDBefestigerMindest) {
        n = WFDBefestigerMindest;
        mindest = true;
    }
    return n;
}

// Gravel depth in whole centimetres, never below the minimum. With the 0,18 kN/m² per cm from the
// protocol text, w_d = 3.0 gives roh 16.67 and 17 cm.
qint32 KiesDicke(double wd, double& roh)
{
    roh = std::abs(wd) / WFDKiesJeCm;
    return std::max(WFDKiesMindestCm, FDAufrundenAufGanzzahl(roh));
}

// Fills every load field but leaves Flaeche alone, which must be set beforehand if pieces are
// wanted. Cpe keeps its negative sign while We and Wd are magnitudes: −2.5 with q_p 0.8 and γ_Q
// 1.5 gives 2.0 and 3.0. Gravel is computed even without R_d.
void BereichLasten(TWFDBereichswerte& w, double cpe, double qp, double gammaQ, double rd, bool rdVorhanden,
                   bool mitStueckzahl)
{
    w.Cpe = cpe;
    w.We = std::abs(cpe) * qp;
    w.Wd = gammaQ * w.We;
    w.NRoh = 0;
    w.N = 0;
    w.NMindest = false;
    w.Stueck = 0;
    // The fields were zeroed above, so without R_d no count from an earlier call stays in w.
    if (rdVorhanden) {
        w.N = BefestigerJeM2(w.Wd, rd, w.NRoh, w.NMindest);
        // Pieces come from the already rounded n, rounded up once more per entry: 6.7 on 64 m² is
        // 428.8, so 429.
        if (mitStueckzahl)
            w.Stueck = FDAufrundenAufGanzzahl(w.N * w.Flaeche);
    }
    w.KiesCm = KiesDicke(w.Wd, w.KiesRoh);
}

// Condenses the entries to one row per zone kind, used after the loads are in place because it
// copies them. The row shows the values of the entry with the strongest suction, but the area and
// pieces of all entries of that kind. Its Stueck can therefore be less than N times Flaeche.
void BereichsSummen(TWFDErgebnis& r, double hpH, double gammaQ, double rd)
{
    r.FlaecheGesamt = 0;
    r.StueckGesamt = 0;
    for (int art = 0; art < WFDBereichsarten; ++art) {
        const TWFDBereich* groesste = nullptr;
        double flaeche = 0;
        qint64 stueck = 0;
        for (int i = 0; i < r.BereichAnzahl; ++i) {
            const TWFDBereich& b = r.Bereiche[size_t(i)];
            if (b.Art != art)
                continue;
            // The margin keeps the first entry when two have equal suction.
            if (!groesste || std::abs(b.Werte.Cpe) > std::abs(groesste->Werte.Cpe) + kEps)
                groesste = &b;
            flaeche += b.Werte.Flaeche;
            stueck += b.Werte.Stueck;
        }
        TWFDBereichswerte& s = r.Summen[size_t(art)];
        if (groesste) {
            s = groesste->Werte;
        } else {
            // A kind without an entry still gets loads, with zero area and no pieces. This happens
            // to G (Wand) on a roof without walls, and to F when walls on two opposite edges leave
            // no free corner. The column then follows from hpH, the ratio of the highest parapet.
            s = TWFDBereichswerte{};
            BereichLasten(s, GetCpeNachHpH(art, hpH), r.Qp, gammaQ, rd, r.RdVorhanden, false);
        }
        // These two overwrite what was copied from the strongest entry, so they must come after
        // the assignment.
        s.Flaeche = flaeche;
        // The sum runs in 64 bits and is capped on storing, so very large counts stop at INT32_MAX
        // instead of wrapping.
        s.Stueck = qint32(std::clamp<qint64>(stueck, 0, INT32_MAX));
        r.FlaecheGesamt += flaeche;
        r.StueckGesamt = qint32(std::clamp<qint64>(qint64(r.StueckGesamt) + s.Stueck, 0, INT32_MAX));
    }
}

// Takes x m² away from zone H of a finished result and rebuilds the totals. Loads and fasteners
// per m² stay as they are. Each call subtracts from the current area, so calling it twice removes
// x twice. Zero, negative or NaN values change nothing.
void VerkleinereBereichH(TWFDErgebnis& r, double x)
{
    if (!(x > 0))
        return;
    r.FlaecheGesamt = 0;
    qint64 stueck = 0;
    for (int i = 0; i < r.BereichAnzahl; ++i) {
        TWFDBereichswerte& w = r.Bereiche[size_t(i)].Werte;
        if (r.Bereiche[size_t(i)].Art == wbH) {
            // An area larger than H leaves H at 0 and is not taken from other zones.
            w.Flaeche = std::max(0.0, w.Flaeche - x);
            // The tolerance is subtracted before rounding up so that a product a hair above a
            // whole number does not cost an extra piece: 2.5 on 90 m² gives 225 and not 226.
            const double n = std::ceil(w.N * w.Flaeche - kEps);
            w.Stueck = r.MitStueckzahl ? qint32(std::clamp(n, 0.0, double(INT32_MAX))) : 0;
            // The summary row can be copied straight from the entry because a computed run creates
            // exactly one H entry.
            r.Summen[wbH].Flaeche = w.Flaeche;
            r.Summen[wbH].Stueck = w.Stueck;
        }
        r.FlaecheGesamt += w.Flaeche;
        stueck += w.Stueck;
    }
    r.StueckGesamt = qint32(std::clamp<qint64>(stueck, 0, INT32_MAX));
}

// Runs all stages in order and writes to the protocol as it goes. Invalid input or a missing q_p
// ends the run early with a message; exceeded limits only set Einzelnachweis, except for the
// pitch, which also stops it. The input is copied because the parapet heights are brought into one
// form first.
void BerechneWindsogFlachdach(const TWFDEingabe& eingabe, TFDProtokoll* pr, TWFDErgebnis& r)
{
    // 1. Parapet heights per edge, or the one for every edge.
    TWFDEingabe ein = eingabe;
    // After this block both forms are filled: Attikahoehe is the height used for z_e, and
    // KantenAttikahoehe holds one height per edge. With separate heights the largest free edge
    // counts, and edges with a wall are ignored.
    if (ein.JeKante) {
        ein.Attikahoehe = 0;
        for (int k = 0; k < WFDKanten; ++k)
            if (!ein.Aufgehend[size_t(k)])
                ein.Attikahoehe = std::max(ein.Attikahoehe, ein.KantenAttikahoehe[size_t(k)]);
    } else {
        ein.KantenAttikahoehe.fill(ein.Attikahoehe);
    }
    // 2., 3.
    r = TWFDErgebnis{};
    // This comes after the reset of r, which would otherwise clear it again.
    r.MitAufgehenderWand = std::any_of(ein.Aufgehend.begin(), ein.Aufgehend.end(), [](bool a) { return a; });
    QStringList gruende;
    // A missing or non-positive partial factor falls back to the default.
    const double gq = ein.GammaQ > 0 ? ein.GammaQ : WFDGammaQ;
    const double h = ein.Hoehe, hp = ein.Attikahoehe, b = ein.LaengeB, d = ein.LaengeD;

    // 4. Input errors.
    if (!(b > 0) || !(d > 0) || !(h > 0) || !(hp >= 0)) {
        FDAddMeldung(pr, fmFehler,
                     QStringLiteral("Windsog nicht berechenbar: Grundrissmaße b und d, Gebäudehöhe h oder Attikahöhe "
                                    "h_p fehlen bzw. sind ungültig."),
                     normFlachdach());
        return;
    }
    // A negative height on a single edge does not show in hp, since the maximum above starts at 0,
    // so each free edge is checked by itself.
    for (int k = 0; k < WFDKanten; ++k)
        if (!ein.Aufgehend[size_t(k)] && !(ein.KantenAttikahoehe[size_t(k)] >= 0)) {
            FDAddMeldung(pr, fmFehler,
                         QStringLiteral("Windsog nicht berechenbar: Attikahöhe an der ") + WFDKantenName[k] +
                             QStringLiteral(" ist negativ."),
                         normFlachdach());
            return;
        }
    for (int k = 0; k < WFDKanten; ++k)
        if (ein.Aufgehend[size_t(k)] && !(ein.Wandhoehe[size_t(k)] > 0)) {
            FDAddMeldung(pr, fmFehler,
                         QStringLiteral("Windsog nicht berechenbar: Höhe der aufgehenden Wand fehlt (") +
                             WFDKantenName[k] +
                             QStringLiteral("). Sie bestimmt die Tiefe des Randbereichs G (Wand)."),
                         kNormWand);
            return;
        }
    // The wind zone matters only for the table lookup, so a given q_p lets any zone number
    // through.
    if (!(ein.QpVorgabe > 0) && (ein.Windzone < 1 || ein.Windzone > NAWindzonen)) {
        FDAddMeldung(pr, fmFehler,
                     QStringLiteral("Windsog nicht berechenbar: Windzone ") + Windzone(ein.Windzone) +
                         QStringLiteral(" ist ungültig (1 bis 4)."),
                     kNormTabelle);
        return;
    }

    // 5.
    r.Ze = h + hp;
    r.Hoehenstufe = HoehenstufeNA(r.Ze);
    // The denominator is the height without parapet, unlike z_e. For h = 10 and h_p = 0.5 that is
    // 0.05, which selects column 2; dividing by 10.5 would drop it to column 1.
    r.HpH = hp / h;
    r.Berechnet = true;

    // 6. Limits of the simplified method.
    auto grenze = [&](const QString& grund) {
        r.Einzelnachweis = true;
        gruende << grund;
        FDAddMeldung(pr, fmWarnung, QStringLiteral("Einzelnachweis erforderlich: ") + grund + QLatin1Char('.'),
                     normGrenzen());
    };
    if (ein.Lage == 2)
        grenze(QStringLiteral("Standort auf einer Nordseeinsel, Anhang II gilt nur für die Windzonen 1 bis 4 ohne "
                              "Nordseeinseln"));
    if (ein.HoeheNN > 800)
        grenze(QStringLiteral("Standort ") + Z(ein.HoeheNN, 0) + QStringLiteral(" m ü. NN liegt über 800 m ü. NN"));
    // The small margin keeps a sum such as h + h_p that should be exactly 25 from being reported
    // because of rounding. The pitch test below leans the other way and counts a value just under
    // 5 as 5.
    if (r.Ze > 25.000000001)
        grenze(QStringLiteral("Gebäudehöhe z_e = ") + Z(r.Ze, 2) + QStringLiteral(" m liegt über 25 m"));
    if (std::abs(ein.Dachneigung) >= 4.999999999) {
        grenze(QStringLiteral("Dachneigung ") + Z(ein.Dachneigung, 1) +
               QStringLiteral("° liegt nicht unter 5°, die Druckbeiwerte für Flachdächer gelten nicht"));
        // Only the flag is cleared here. The run goes on through the limits, the reference height
        // and q_p, so these still reach the protocol before it stops.
        r.Berechnet = false;
    }

    // 7.
    FDAddSchritt(pr, QStringLiteral("Anwendungsgrenzen des vereinfachten Nachweises"),
                 QStringLiteral("Windzone ") + Windzone(ein.Windzone) + QStringLiteral(", ") + LageName(ein.Lage) +
                     QStringLiteral(", Standort ") + Z(ein.HoeheNN, 0) + QStringLiteral(" m ü. NN, h = ") + Z(h, 2) +
                     QStringLiteral(" m, h_p = ") + Z(hp, 2) + QStringLiteral(" m, Dachneigung ") +
                     Z(ein.Dachneigung, 1) + QStringLiteral("°"),
                 QStringLiteral("zulässig: Windzonen 1 bis 4 ohne Nordseeinseln; Standort ≤ 800 m ü. NN; Gebäudehöhe "
                                "≤ 25 m; Dachneigung < 5°"),
                 normGrenzen(),
                 gruende.isEmpty() ? QStringLiteral("innerhalb der Grenzen von Anhang II")
                                   : QStringLiteral("Einzelnachweis erforderlich: ") + gruende.join(QStringLiteral("; ")));
    FDAddMeldung(pr, fmHinweis,
                 QStringLiteral("Nicht aus den Eingaben prüfbar und vom Planer zu bestätigen: kein Windinnendruck, "
                                "keine Kamm- oder Gipfellage, keine Flughafennähe, keine Schlucht. Sonst ist ein "
                                "Einzelnachweis nötig."),
                 normGrenzen());

    // 8.
    FDAddSchritt(pr, QStringLiteral("Bezugshöhe"),
                 QStringLiteral("h = ") + Z(h, 2) + QStringLiteral(" m (ohne Attika), h_p = ") + Z(hp, 2) +
                     QStringLiteral(" m"),
                 QStringLiteral("z_e = h + h_p (Höhenstufe für q_p, 25-m-Grenze, Randbereiche e und f); h_p/h mit h "
                                "ohne Attika"),
                 kNormBezugshoehe, QStringLiteral("z_e = ") + Z(r.Ze, 2) + QStringLiteral(" m"));
    FDAddMeldung(pr, fmHinweis,
                 QStringLiteral("Höhen: e und f mit der Gebäudehöhe einschließlich Attika (h + h_p), h_p/h mit der "
                                "Gebäudehöhe ohne Attika; Höhenstufe für q_p und 25-m-Grenze mit z_e = h + h_p."),
                 kNormBezugshoehe);

    // 9. Velocity pressure.
    if (ein.QpVorgabe > 0) {
        r.Qp = ein.QpVorgabe;
        FDAddSchritt(pr, QStringLiteral("Geschwindigkeitsdruck"),
                     QStringLiteral("q_p = ") + Z(ein.QpVorgabe, 3) + QStringLiteral(" kN/m² als Vorgabe"),
                     QStringLiteral("q_p aus einem Einzelnachweis übernommen, Tabelle NA.B.3 nicht verwendet"),
                     QStringLiteral("Hinweise zur Lastenermittlung (Einzelnachweis); Vorgabe des Planers"),
                     QStringLiteral("q_p = ") + Z(r.Qp, 3) + QStringLiteral(" kN/m²"));
    } else {
        // Without a table value there is nothing to base loads on, so the result is marked as not
        // computed before returning.
        if (!GetGeschwindigkeitsdruckNA(ein.Windzone, ein.Lage, r.Ze, r.QpTabelle)) {
            r.Berechnet = false;
            r.Einzelnachweis = true;
            FDAddMeldung(pr, fmFehler,
                         QStringLiteral("Einzelnachweis erforderlich: Tabelle NA.B.3 enthält für Windzone ") +
                             Windzone(ein.Windzone) + QStringLiteral(", ") + LageName(ein.Lage) +
                             QStringLiteral(" und z_e = ") + Z(r.Ze, 2) + QStringLiteral(" m keinen Geschwindigkeitsdruck."),
                         kNormTabelle);
            return;
        }
        r.Qp = r.QpTabelle;
        // r.Hoehenstufe is used as an index only here, after the lookup has accepted z_e.
        FDAddSchritt(pr, QStringLiteral("Geschwindigkeitsdruck"),
                     QStringLiteral("Windzone ") + Windzone(ein.Windzone) + QStringLiteral(", ") + LageName(ein.Lage) +
                         QStringLiteral(", ") + WFDHoehenstufeName[r.Hoehenstufe],
                     QStringLiteral("q_p aus Tabelle NA.B.3 nach Windzone, Lage und Höhenstufe"), kNormTabelle,
                     QStringLiteral("q_p = ") + Z(r.Qp, 2) + QStringLiteral(" kN/m²"));
        if (ein.HoeheNN > 800) {
            if (ein.HoeheNN > 1100) {
                // Einzelnachweis needs no setting here, because the 800 m limit has already set
                // it.
                r.Berechnet = false;
                FDAddMeldung(pr, fmFehler,
                             QStringLiteral("Einzelnachweis erforderlich: über 1100 m ü. NN gibt es keinen "
                                            "Erhöhungsfaktor für den Geschwindigkeitsdruck."),
                             kNormErhoehung);
                return;
            }
            // The factor is 1.0 at 800 m, so there is no jump at the limit. At 1000 m it is 1.2,
            // which turns 0.65 into 0.78 kN/m².
            r.Faktor = 0.2 + ein.HoeheNN / 1000;
            r.Qp = r.QpTabelle * r.Faktor;
            FDAddSchritt(pr, QStringLiteral("Erhöhung des Geschwindigkeitsdrucks über 800 m ü. NN"),
                         QStringLiteral("q_p,Tabelle = ") + Z(r.QpTabelle, 2) + QStringLiteral(" kN/m², H_s = ") +
                             Z(ein.HoeheNN, 0) + QStringLiteral(" m ü. NN"),
                         QStringLiteral("q_p = q_p,Tabelle · (0,2 + H_s/1000)"), kNormErhoehung,
                         QStringLiteral("Faktor ") + Z(r.Faktor, 3) + QStringLiteral(", q_p = ") + Z(r.Qp, 3) +
                             QStringLiteral(" kN/m²"));
        }
    }
    // 10. A pitch of 5° or more stops before the zones.
    if (!r.Berechnet)
        return;

    // 11. Zone geometry of both directions.
    r.RichtungB = WFDRichtung(b, d, r.Ze);
    r.RichtungD = WFDRichtung(d, b, r.Ze);
    r.E = r.RichtungB.E;
    r.F = r.RichtungD.E;
    FDAddSchritt(pr, QStringLiteral("Bereichseinteilung F/G/H/I"),
                 QStringLiteral("b = ") + Z(b, 2) + QStringLiteral(" m, d = ") + Z(d, 2) + QStringLiteral(" m, h + h_p = ") +
                     Z(r.Ze, 2) + QStringLiteral(" m (Gebäudehöhe einschließlich Attika)"),
                 QStringLiteral("e = min(b; 2(h + h_p)), f = min(d; 2(h + h_p)); F: e/4 lang und e/10 tief (bzw. f/4, "
                                "f/10), G: Rest des Randstreifens, H: bis e/2 (f/2), I: Rest"),
                 normFlachdach(),
                 QStringLiteral("Wind auf die Seite b: ") + RichtungText(r.RichtungB, QStringLiteral("e")) +
                     QStringLiteral(". Wind auf die Seite d: ") + RichtungText(r.RichtungD, QStringLiteral("f")));

    // 12. Edge columns.
    bool einheitlich = !r.MitAufgehenderWand;
    for (int k = 0; k < WFDKanten; ++k) {
        // A wall edge gets no column from its parapet height. Klassifiziere does not read the
        // column of such an edge, either as main edge or at a corner.
        if (!ein.Aufgehend[size_t(k)])
            r.KantenSpalte[size_t(k)] = RandartSpalte(ein.KantenAttikahoehe[size_t(k)] / h);
        if (r.KantenSpalte[size_t(k)] != r.KantenSpalte[0])
            einheitlich = false;
    }

    // 13.
    if (ein.JeKante || r.MitAufgehenderWand) {
        QStringList eingaben, ergebnis;
        for (int k = 0; k < WFDKanten; ++k) {
            const size_t i = size_t(k);
            if (ein.Aufgehend[i]) {
                eingaben << WFDKantenName[k] + QStringLiteral(": aufgehende Wand, Höhe über Dach ") +
                                Z(ein.Wandhoehe[i], 2) + QStringLiteral(" m");
                ergebnis << WFDKantenName[k] + QStringLiteral(": G (Wand) ") + Z(ein.Wandhoehe[i], 2) +
                                QStringLiteral(" m tief, c_pe,1 ") + Z(GetCpe(wbGWand, 0), 3);
            } else {
                const double hk = ein.KantenAttikahoehe[i];
                eingaben << WFDKantenName[k] + QStringLiteral(": ") +
                                (hk > 0 ? QStringLiteral("Attika h_p = ") + Z(hk, 2) + QStringLiteral(" m, h_p/h = ") +
                                              Z(hk / h, 4)
                                        : QStringLiteral("scharfkantig"));
                ergebnis << WFDKantenName[k] + QStringLiteral(": Spalte ") + WFDSpaltenName[r.KantenSpalte[i]];
            }
        }
        FDAddSchritt(
            pr, QStringLiteral("Randart je Kante"), eingaben.join(QStringLiteral("; ")),
            QStringLiteral("jede freie Kante mit ihrer eigenen Spalte h_p/h (nächstkleinere Spalte, unter 0,025 "
                           "scharfkantig); G entlang der Kante mit deren Spalte; F an der Ecke zweier freier Kanten mit "
                           "der ungünstigeren Spalte; aufgehende Wand: Randbereich G (Wand) entlang der ganzen Kante, "
                           "Tiefe t = Wandhöhe über Dach, c_pe,1 wie G scharfkantig, kein F an dieser Kante und ihren "
                           "Ecken; bei Wind auf die Wandkante ab t Bereich H bis e/2, dann I; e, f und z_e aus dem "
                           "Gesamtgebäude (größte Attikahöhe)"),
            QStringLiteral("DIN EN 1991-1-4, Tabelle 7.2; Hinweise zur Lastenermittlung (Bereiche je Anströmrichtung "
                           "überlagern, maßgebend ist der größte Sog); aufgehende Wand: ") +
                kNormWand,
            ergebnis.join(QStringLiteral("; ")));
    }

    // 14.
    if (r.MitAufgehenderWand) {
        FDAddMeldung(pr, fmHinweis,
                     QStringLiteral("Randbereich an der aufgehenden Wand nach Fachliteratur angesetzt (Tiefe = Wandhöhe "
                                    "über Oberkante Tragdecke, Beiwert G scharfkantig, ohne Eckbereich) - kein Normtext, "
                                    "das Regelwerk regelt diesen Fall nicht. Die Wandhöhe kann im Wanddialog frei "
                                    "angepasst werden."),
                     kNormWand);
        FDAddMeldung(pr, fmHinweis,
                     QStringLiteral("Annahme: An der Ecke zwischen freiem Rand und aufgehender Wand kein Eckbereich F; "
                                    "der Randbereich G des freien Rands läuft bis zur Wand durch (sichere Seite, nicht "
                                    "belegt)."),
                     kNormWand);
    }

    // 15. Areas, then the zone entries.
    const TWFDFlaechenTabelle flaechen = BereichsFlaechen(ein, r.Ze, r.KantenSpalte);
    auto eintrag = [&](int art, int spalte) {
        TWFDBereich& e = r.Bereiche[size_t(r.BereichAnzahl++)];
        e = TWFDBereich{};
        e.Art = quint8(art);
        e.Spalte = quint8(spalte);
        e.Werte.Flaeche = flaechen[size_t(art)][size_t(spalte)];
    };
    if (einheitlich) {
        eintrag(wbF, r.KantenSpalte[0]);
        eintrag(wbG, r.KantenSpalte[0]);
        eintrag(wbH, 0);
        eintrag(wbI, 0);
    } else {
        for (int art : {wbF, wbG})
            for (int c = 0; c < WFDSpalten; ++c)
                if (flaechen[size_t(art)][size_t(c)] > kEps)
                    eintrag(art, c);
        if (r.MitAufgehenderWand)
            eintrag(wbGWand, 0);
        eintrag(wbH, 0);
        eintrag(wbI, 0);
    }
    // Must run after the last entry is added and before BereichName is called, or names would lack
    // the column that tells two F or G entries apart.
    for (int art = 0; art < WFDBereichsarten; ++art) {
        int n = 0;
        for (int i = 0; i < r.BereichAnzahl; ++i)
            n += r.Bereiche[size_t(i)].Art == art;
        for (int i = 0; i < r.BereichAnzahl; ++i)
            if (r.Bereiche[size_t(i)].Art == art)
                r.Bereiche[size_t(i)].MehrereSpalten = n > 1;
    }

    // 16.
    QStringList cpes;
    for (int i = 0; i < r.BereichAnzahl; ++i) {
        TWFDBereich& e = r.Bereiche[size_t(i)];
        // Stored here because step 18 reads it back from the entry as the input of BereichLasten.
        e.Werte.Cpe = GetCpe(e.Art, e.Spalte);
        cpes << BereichName(e) + QLatin1Char(' ') + Z(e.Werte.Cpe, 3);
    }
    const QString hpText = Z(hp, 2) + QStringLiteral(" / ") + Z(h, 2) + QStringLiteral(" = ") + Z(r.HpH, 4);
    FDAddSchritt(pr, QStringLiteral("Außendruckbeiwerte c_pe,1"),
                 ein.JeKante ? QStringLiteral("größte h_p/h = ") + hpText +
                                   QStringLiteral("; je Kante siehe „Randart je Kante“")
                             : QStringLiteral("h_p/h = ") + hpText,
                 QStringLiteral("Tabelle 7.2: scharfkantig F −2,5 / G −2,0; h_p/h = 0,025: −2,2 / −1,8; 0,05: −2,0 / "
                                "−1,6; 0,10: −1,8 / −1,4; H −1,2; I −0,6; keine Interpolation: immer die nächstkleinere "
                                "Spalte h_p/h (sichere Seite), unter 0,025 scharfkantig; h_p/h mit der Gebäudehöhe ohne "
                                "Attika"),
                 QStringLiteral("DIN EN 1991-1-4, Tabelle 7.2; Hinweise zur Lastenermittlung 4.2.1.2, Tabelle 5 "
                                "(Bereich I: −0,6)"),
                 QStringLiteral("c_pe,1: ") + cpes.join(QStringLiteral(", ")));

    // 17. R_d.
    const double rd = ein.Rd;
    r.RdVorhanden = rd > 0;
    r.RdZulaessig = rd >= WFDRdMindestGrenze;
    if (!r.RdVorhanden)
        FDAddMeldung(pr, fmFehler,
                     QStringLiteral("Befestigerzahl nicht berechenbar: Die Bemessungslast R_d des Befestigers fehlt im "
                                    "Projekt."),
                     normBefestiger());
    else if (!r.RdZulaessig)
        FDAddMeldung(pr, fmFehler,
                     QStringLiteral("Bemessungslast R_d = ") + Z(rd, 2) +
                         QStringLiteral(" kN liegt unter dem Mindestwert 0,40 kN je Befestiger: Das Befestigungssystem "
                                        "ist nicht zulässig. Die Befestigerzahlen je m² sind nur Information ohne "
                                        "Nachweis-Status; sie gehen nicht in den Nachweis und nicht in die Stückliste "
                                        "(keine Stückzahlen)."),
                     normBefestiger());
    r.MitStueckzahl = r.RdVorhanden && r.RdZulaessig;

    // 18. Loads of every entry.
    for (int i = 0; i < r.BereichAnzahl; ++i) {
        TWFDBereich& e = r.Bereiche[size_t(i)];
        TWFDBereichswerte& w = e.Werte;
        // Area (step 15), c_pe (step 16) and the R_d flags (step 17) must all be set by now.
        BereichLasten(w, w.Cpe, r.Qp, gq, rd, r.RdVorhanden, r.MitStueckzahl);
        const QString name = BereichName(e);
        FDAddSchritt(pr, QStringLiteral("Windsoglast Bereich ") + name,
                     QStringLiteral("c_pe,1 = ") + Z(w.Cpe, 3) + QStringLiteral(", q_p = ") + Z(r.Qp, 3) +
                         QStringLiteral(" kN/m², γ_Q = ") + Z(gq, 2),
                     QStringLiteral("w_e = |c_pe,1| · q_p; w_d = γ_Q · w_e"),
                     QStringLiteral("Hinweise zur Lastenermittlung 4.2.1; ") + FDNormFlachdachrichtlinie +
                         QStringLiteral(", Anhang II"),
                     QStringLiteral("w_e = ") + Z(w.We, 3) + QStringLiteral(" kN/m², w_d = ") + Z(w.Wd, 3) +
                         QStringLiteral(" kN/m² (Sog)"));
        // Without R_d the fastener step is left out, and only the load and gravel steps are
        // written for the entry.
        if (r.RdVorhanden) {
            QString erg = QStringLiteral("n = ") + Z(w.NRoh, 3) + QStringLiteral(" → ") + Z(w.N, 1) +
                          QStringLiteral(" Stück/m²");
            if (w.NMindest)
                erg += QStringLiteral(" (Mindestwert)");
            if (!r.MitStueckzahl)
                erg += QStringLiteral(" - nur Information, kein Nachweis: R_d unter 0,40 kN ist nicht zulässig");
            FDAddSchritt(pr, QStringLiteral("Befestiger Bereich ") + name,
                         QStringLiteral("w_d = ") + Z(w.Wd, 3) + QStringLiteral(" kN/m², R_d = ") + Z(rd, 2) +
                             QStringLiteral(" kN je Befestiger (Projekt)"),
                         QStringLiteral("n = w_d / R_d, auf 0,1 aufgerundet, mindestens 2,0 Stück/m²; R_d ≥ 0,40 kN"),
                         normBefestiger(), erg);
        }
        FDAddSchritt(pr, QStringLiteral("Kiesauflast Bereich ") + name + QStringLiteral(" (Alternative zur Befestigung)"),
                     QStringLiteral("w_d = ") + Z(w.Wd, 3) +
                         QStringLiteral(" kN/m², Kies 16/32 mit 0,18 kN/m² je cm (Annahme: γ_G = 0,9 ist darin "
                                        "enthalten)"),
                     QStringLiteral("d_Kies = w_d / 0,18, auf ganze cm aufgerundet, mindestens 5 cm"), normKies(),
                     QStringLiteral("d_Kies = ") + Z(w.KiesRoh, 1) + QStringLiteral(" → ") + QString::number(w.KiesCm) +
                         QStringLiteral(" cm"));
    }

    // 19.
    FDAddMeldung(pr, fmHinweis,
                 QStringLiteral("Annahme: In 0,18 kN/m² je cm Kies ist γ_G = 0,9 enthalten; Kiesdicke mindestens 5 cm, "
                                "auf ganze cm aufgerundet. Die Annahme wird noch an der Flachdachrichtlinie geprüft."),
                 normKies());

    // 20., 21.
    BereichsSummen(r, r.HpH, gq, rd);
    QStringList fl, st;
    for (int i = 0; i < r.BereichAnzahl; ++i) {
        const TWFDBereich& e = r.Bereiche[size_t(i)];
        fl << BereichName(e) + QLatin1Char(' ') + Z(e.Werte.Flaeche, 2) + QStringLiteral(" m²");
        st << BereichName(e) + QLatin1Char(' ') + QString::number(e.Werte.Stueck);
    }
    // The listed pieces are rounded up per entry, so their total can be higher than one rounding
    // over the whole roof would give. Without R_d the text ends after the areas.
    QString erg = fl.join(QStringLiteral(", ")) + QStringLiteral(", zusammen ") + Z(r.FlaecheGesamt, 2) +
                  QStringLiteral(" m²");
    if (r.MitStueckzahl)
        erg += QStringLiteral("; Befestiger je Bereich (n · A, aufgerundet): ") + st.join(QStringLiteral(", ")) +
               QStringLiteral(", zusammen ") + QString::number(r.StueckGesamt) + QStringLiteral(" Stück");
    else if (r.RdVorhanden)
        erg += QStringLiteral("; keine Stückzahlen: R_d unter 0,40 kN ist nicht zulässig");
    FDAddSchritt(pr, QStringLiteral("Flächen je Bereich nach Überlagerung der vier Windrichtungen"),
                 QStringLiteral("b = ") + Z(b, 2) + QStringLiteral(" m, d = ") + Z(d, 2) + QStringLiteral(" m, e = ") +
                     Z(r.E, 2) + QStringLiteral(" m, f = ") + Z(r.F, 2) + QStringLiteral(" m"),
                 QStringLiteral("je Stelle gilt der ungünstigste Bereich aus den vier Anströmrichtungen (größter Sog "
                                "|c_pe,1|; bei gleichem Sog F vor G (Wand) vor G vor H vor I)"),
                 QStringLiteral("Hinweise zur Lastenermittlung 4.2.1.5 (nicht mit Abb. 18 abgeglichen)"), erg);
}
