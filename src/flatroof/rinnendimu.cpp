/*
 * Turns the project's pitched-roof gutters into input for a drainage calculation, runs it and
 * hands the outcome back as drawing colours, texts, quantity lists and stored records. RDAuswerten
 * is the hub: it builds one entry per eaves and, at the same index, one in the calculation model,
 * so an eaves index works for both lists. Stored records are tied to eaves by the text key of
 * GetRinnenSchluessel, not by pointer or position. RDVorgabeUebernehmen, RDTraufeNeuPruefen,
 * RDSetzeNennmass and RDTraufeBestaetigen write records, mark the project modified and drop the
 * cached evaluation; an evaluation the caller holds is not recalculated by them.
 */
#include "flatroof/rinnendimu.h"

#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "foundation/Geometry.h"
#include "foundation/PascalFormat.h"
#include "project/Projekt.h"
#include "project/ProjektRefresh.h"
#include "roofparts/Rinnen.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The eaves height lies above the lowest gutter point by the gutter's depth.
constexpr double TraufhoeheZuschlag = 0.03;
// An index no eaves has: the target eaves is gone.
constexpr qint32 ZielFehlt = 100000;
// TColor keeps red in its lowest byte, so the red below is 0x0000FF and not 0xFF0000.
constexpr TColor FarbeGruen = 0x00FF00;
constexpr TColor FarbeRot = 0x0000FF;

// Counts the runs of RDAuswerten, including those that stop early for lack of a project. It is not
// reset here, so compare two readings to see whether a call evaluated anew.
quint64 g_auswertungen = 0;

// The one evaluation the drawing's colours come from, tied to the project
// object by its serial number (never reused, unlike its address).
struct RDCache {
    bool Gueltig = false;
    // Serial number of the project the evaluation was made for; RDRinnenFarbe evaluates again when
    // it differs from the current one.
    quint64 Projekt = 0;
    // Holds raw pointers to gutters and points of the drawing, so it must be dropped as soon as
    // these change.
    TRDAuswertung Auswertung;
};

RDCache& cache()
{
    static RDCache c;
    return c;
}

double laenge2(double x, double y)
{
    return std::sqrt(x * x + y * y);
}

double planAbstand(const TRinnenPunkt& a, const TRinnenPunkt& b)
{
    return laenge2(b.X - a.X, b.Y - a.Y);
}

// Even-odd test: a ray runs from the point towards larger x, and each edge it crosses flips the
// result. In the square (0,0) to (4,4) the point (1,2) crosses the right edge only, one flip, so
// it is inside.
bool inPolygon(const TESPolygon& poly, double x, double y)
{
    const size_t n = poly.size();
    if (n < 3)
        return false;
    bool innen = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const TESPunkt& a = poly[i];
        const TESPunkt& b = poly[j];
        // The two Y comparisons differ only when the edge really passes the height y. That skips
        // horizontal edges, which would divide by zero, and counts a vertex shared by two passing
        // edges once.
        if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X)
            innen = !innen;
    }
    return innen;
}

// Returns a pointer into the project's record vector, or null for any index outside it, so a -1
// from a failed search can be passed on. The pointer is valid only until the vector grows, which
// HoleRinnenDimEintrag can cause.
TRinnenDimTraufe* eintrag(qint32 index)
{
    TProjekt* p = AktuellesProjekt;
    if (!p || index < 0 || index >= qint32(p->Rinnendimensionierung.size()))
        return nullptr;
    return &p->Rinnendimensionierung[size_t(index)];
}

bool gueltig(const TRDAuswertung& a, qint32 i)
{
    return i >= 0 && i < qint32(a.Traufen.size());
}

// The outlet's data as the calculation takes them: those entered at its
// data point, else the defaults of the eaves' nominal size.
TRinnenAblaufDaten ablaufDaten(const TRinnenPunkt* daten, qint32 nennmass)
{
    // Data without HatAblauf count as not entered, even though the data point exists.
    if (daten && daten->Ablauf.HatAblauf)
        return daten->Ablauf;
    TRinnenAblaufDaten d;
    SetzeAblaufVorgabe(d, nennmass);
    return d;
}

// The nominal size of the eaves with that key: its confirmed record's, else
// (also without a key) the project's default.
qint32 traufenNennmass(const QString* schluessel)
{
    TProjekt* p = AktuellesProjekt;
    if (!p)
        return RinnenDimStandardNennmass;
    // Both paths pass through RinnenDimNennmassOderStandard, so a stored size is not used raw.
    if (const qint32 idx = schluessel ? FindeRinnenDimIndex(*schluessel) : -1; idx >= 0)
        return RinnenDimNennmassOderStandard(p->Rinnendimensionierung[size_t(idx)].Nennmass);
    return RinnenDimNennmassOderStandard(p->Nennmass);
}

// Last step of every change to the records: without dropping the cache, RDRinnenFarbe would go on
// painting from the evaluation made before the change.
void aenderungAbschliessen()
{
    if (TProjekt* p = AktuellesProjekt)
        p->SetModified(true);
    RDCacheVerwerfen();
}

} // namespace

bool IstHochpunktTyp(TEntwaesserungspunktTyp typ)
{
    switch (typ) {
    case epHochpunkt:
    case epInnenwinkelMitHochpunkt:
    case epAussenwinkelMitHochpunkt:
    case epGehrungsInnenwinkelMitHochpunkt:
    case epGehrungsAussenwinkelMitHochpunkt:
        return true;
    default:
        return false;
    }
}

// Skips null points, so positions in the result can differ from those in the gutter. Stationen,
// Segmentlaengen and the corner flags are all indexed by this list, not by TRinne::Punkt.
std::vector<TRinnenPunkt*> RinnenPunkte(const TRinne& rinne)
{
    std::vector<TRinnenPunkt*> v;
    for (int i = 0; i < rinne.Count(); ++i)
        if (TRinnenPunkt* p = rinne.Punkt(i))
            v.push_back(p);
    return v;
}

// Flags the points where the gutter changes direction; points lying on a straight run get false.
// Every point starts as a corner and is only cleared by proof, so the ends of an open gutter stay
// corners. For the open run (0,0), (5,0), (10,0) the flags are true, false, true.
TBoolArray RinnenEckenFlags(const TRinne& rinne)
{
    const std::vector<TRinnenPunkt*> p = RinnenPunkte(rinne);
    const size_t n = p.size();
    TBoolArray ecke(n, true);
    if (n < 2)
        return ecke;
    const bool geschlossen = rinne.Geschlossen != 0;
    for (size_t i = 0; i < n; ++i) {
        if (!geschlossen && (i == 0 || i == n - 1))
            continue;
        // The neighbours wrap around, which only a closed gutter makes use of at its first and
        // last point; for an open one these were skipped above.
        const TRinnenPunkt& vor = *p[(i + n - 1) % n];
        const TRinnenPunkt& hier = *p[i];
        const TRinnenPunkt& nach = *p[(i + 1) % n];
        const double ax = hier.X - vor.X, ay = hier.Y - vor.Y;
        const double bx = nach.X - hier.X, by = nach.Y - hier.Y;
        const double la = laenge2(ax, ay), lb = laenge2(bx, by);
        // A point lying on its neighbour has no direction to compare, and the division below would
        // be by zero.
        if (la < 1e-9 || lb < 1e-9) {
            ecke[i] = false;
            continue;
        }
        // Sine of the bend, since the cross product is divided by both lengths. It is also zero
        // when the gutter doubles back on itself, so the dot product must be positive as well
        // before the point counts as straight.
        const double kreuz = std::abs(ax * by - ay * bx) / (la * lb);
        if (kreuz < 1e-6 && ax * bx + ay * by > 0)
            ecke[i] = false;
    }
    return ecke;
}

// The first point whose edge borders a roof face decides, and Flaeche1 goes before Flaeche2. The
// result is null when no edge of the gutter touches a face of type ftDach.
TFlaeche* GetRinnenDachflaeche(const TRinne* rinne)
{
    if (!rinne)
        return nullptr;
    for (TRinnenPunkt* p : RinnenPunkte(*rinne)) {
        TKante* k = p->Kante;
        if (!k)
            continue;
        if (k->Flaeche1 && k->Flaeche1->Typ == ftDach)
            return k->Flaeche1;
        if (k->Flaeche2 && k->Flaeche2->Typ == ftDach)
            return k->Flaeche2;
    }
    return nullptr;
}

// Decides which gutters take part in the evaluation: at least two points, no point with its own
// gutter profile, and an edge on a roof face. Callers rely on the two points, for example when
// they read the first point's height unchecked.
bool IstSteildachRinne(const TRinne* rinne)
{
    if (!rinne)
        return false;
    const std::vector<TRinnenPunkt*> p = RinnenPunkte(*rinne);
    if (p.size() < 2)
        return false;
    if (std::any_of(p.begin(), p.end(), [](const TRinnenPunkt* q) { return q->HasRinnenprofil(); }))
        return false;
    return GetRinnenDachflaeche(rinne) != nullptr;
}

// Builds the text that ties a stored record to its eaves: first and last corner, lowest height and
// the closed flag, to two decimals. Corners in between are not part of it, so a change there keeps
// the record and shows up through the measures compared in RDAuswerten. Moving an end by a whole
// centimetre or more gives a new key.
QString GetRinnenSchluessel(const TRinne* rinne)
{
    if (!rinne)
        return {};
    const std::vector<TRinnenPunkt*> p = RinnenPunkte(*rinne);
    if (p.empty())
        return {};
    const TBoolArray ecke = RinnenEckenFlags(*rinne);
    size_t erste = 0, letzte = p.size() - 1;
    const auto f = std::find(ecke.begin(), ecke.end(), true);
    if (f != ecke.end()) {
        erste = size_t(f - ecke.begin());
        // base() of a reverse iterator points one past the element found, hence the minus one. For
        // the flags false, true, true, false the base is index 3 and the last corner index 2.
        letzte = size_t(std::find(ecke.rbegin(), ecke.rend(), true).base() - ecke.begin()) - 1;
    }
    double zmin = p[0]->Z;
    for (const TRinnenPunkt* q : p)
        zmin = std::min(zmin, q->Z);
    // "." whatever the program's separator: the key is compared as text.
    return Format(QStringLiteral("%.2f;%.2f;%.2f;%.2f;%.2f;%d"),
                  {p[erste]->X, p[erste]->Y, p[letzte]->X, p[letzte]->Y, zmin, rinne->Geschlossen != 0 ? 1 : 0},
                  TFormatSettings::Invariant());
}

// Leads from a gutter's point to the project's own point that carries the outlet data. The same
// object is preferred; otherwise the first project point that SameAs accepts is taken. The result
// is null without a match, which ablaufDaten answers with the defaults.
TRinnenPunkt* FindeAblaufDatenPunkt(TRinnenPunkt* punkt)
{
    TProjekt* p = AktuellesProjekt;
    if (!punkt || !p || !p->Rinnenpunkte)
        return nullptr;
    if (p->Rinnenpunkte->IndexOf(punkt) >= 0)
        return punkt;
    for (int i = 0; i < p->Rinnenpunkte->Count(); ++i)
        if (auto* q = dynamic_cast<TRinnenPunkt*>(p->Rinnenpunkte->Child(i)); q && q->SameAs(punkt))
            return q;
    return nullptr;
}

// Takes the first diameter listed for this nominal size with a hung-in outlet, or 0 when the list
// has none.
qint32 GetStandardDi(qint32 nennmass)
{
    std::array<qint32, 8> d{};
    return NormAblaufDurchmesser(eaRinneneinhangstutzen, nennmass, d) > 0 ? d[0] : 0;
}

// Replaces the whole record, so anything entered before, such as a target or a downpipe length, is
// lost.
void SetzeAblaufVorgabe(TRinnenAblaufDaten& daten, qint32 nennmass)
{
    daten = TRinnenAblaufDaten{};
    daten.Nennmass = nennmass;
    daten.Di = GetStandardDi(nennmass);
    daten.Ausfuehrung = 0;
}

QString GetAusfuehrungText(qint32 ausfuehrung)
{
    return ausfuehrung == 1 ? QStringLiteral("ohne Einlauftrichter (Tabelle 14)")
                            : QStringLiteral("mit Rinneneinhangstutzen (Tabelle 13)");
}

// Fills the measures of t and the calculation's gutter es in one pass over the same points. Only
// corners enter the polygon of es, while t.Stationen and t.Segmentlaengen keep an entry for each
// point. With fewer than two points both stay empty or zero.
void BaueTraufenGeometrie(TRinne& rinne, TRDTraufe& t, TESRinne& es)
{
    InitESRinne(es);
    t.Laenge = 0;
    t.Ecken = 0;
    t.Grundflaeche = 0;
    t.Dachflaeche = 0;
    const std::vector<TRinnenPunkt*> p = RinnenPunkte(rinne);
    const size_t n = p.size();
    t.Stationen.assign(n, 0.0);
    t.Segmentlaengen.assign(n, 0.0);
    if (n < 2)
        return;
    es.Geschlossen = rinne.Geschlossen != 0;
    const TBoolArray ecke = RinnenEckenFlags(rinne);

    // Station 0 must lie on the polygon's first corner, because edges and stations are counted
    // from there. An open gutter starts at point 0, which is always a corner; a closed one starts
    // at its first flagged corner. With corners at points 1 and 3 of four, the walk goes 1, 2, 3,
    // 0.
    size_t s = 0;
    if (es.Geschlossen) {
        s = n - 1;
        for (size_t i = 0; i + 1 < n; ++i)
            if (ecke[i]) {
                s = i;
                break;
            }
    }
    std::vector<double> eckStationen;
    double station = 0;
    for (size_t j = 0; j < n; ++j) {
        const size_t i = (s + j) % n;
        if (j > 0)
            station += planAbstand(*p[(s + j - 1) % n], *p[i]);
        // Stored under the point's own index, not in walking order, so on a closed gutter the
        // stations need not rise with i.
        t.Stationen[i] = station;
        if (ecke[i]) {
            es.Polygon.push_back(ESPunkt(p[i]->X, p[i]->Y));
            eckStationen.push_back(station);
        }
    }
    // Length from each point to the next. On a closed gutter the last point leads back to the
    // first; on an open one no piece follows it, so it gets 0.
    for (size_t i = 0; i < n; ++i)
        t.Segmentlaengen[i] = !es.Geschlossen && i == n - 1 ? 0.0 : planAbstand(*p[i], *p[(i + 1) % n]);
    t.Laenge = ESRinnenLaenge(es);

    const size_t m = es.Polygon.size();
    for (size_t k = 0; k < m; ++k) {
        // The ends of an open gutter are stops, not bends, and do not count.
        if (!es.Geschlossen && (k == 0 || k + 1 == m))
            continue;
        const TESPunkt& vor = es.Polygon[(k + m - 1) % m];
        const TESPunkt& hier = es.Polygon[k];
        const TESPunkt& nach = es.Polygon[(k + 1) % m];
        const double ax = hier.X - vor.X, ay = hier.Y - vor.Y;
        const double bx = nach.X - hier.X, by = nach.Y - hier.Y;
        const double la = laenge2(ax, ay), lb = laenge2(bx, by);
        if (la < 1e-6 || lb < 1e-6)
            continue;
        // Rounding can push the cosine slightly past 1, where acos would return NaN; the clamp
        // prevents that.
        const double c = std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0);
        // The factor turns radians into degrees. Only bends above 10 degrees count, so a right
        // angle adds one while a 5 degree bend stays in the polygon but adds nothing to Ecken.
        if (std::acos(c) * 57.29577951308232 > 10.0)
            ++t.Ecken;
    }

    const qint32 ecken = qint32(eckStationen.size());
    for (size_t i = 0; i < n; ++i) {
        TRinnenPunkt& q = *p[i];
        qint32 o = 0;
        // Finds the edge the point drains to: the last corner at or before its station. With
        // corners at 0, 10 and 15, a point at 12 gives edge 1.
        for (qint32 k = 0; k < ecken; ++k)
            if (eckStationen[size_t(k)] - 1e-9 <= t.Stationen[i])
                o = k;
        // The last corner of an open gutter starts no edge. In the example above, a point at
        // station 15 finds corner 2 and is set back to edge 1.
        if (!es.Geschlossen)
            o = std::max(std::min(o, ecken - 2), 0);
        // Starts as the point's whole amount; the plan area of each roof piece is taken off below,
        // and what is left can only come from other inflows.
        double u = q.GetMenge(true);
        // The pieces draining onto the point's own ones lie above them on
        // the same eaves and are divided along the gutter as they are.
        for (TFlaeche* f : MitZufliessendenFlaechen(*q.Flaechen)) {
            const double a = f->GetMenge(true);
            const double plan = std::cos(DegToRad(f->Alpha)) * a;
            u -= plan;
            t.Dachflaeche += a;
            TESTeilflaeche tf;
            tf.Kante = o;
            for (int e = 0; e < f->Count(); ++e)
                if (TPunkt* ep = f->GetPunkt(e))
                    tf.Polygon.push_back(ESPunkt(ep->X, ep->Y));
            tf.Faktor = 1.0;
            const double flaeche = ESPolygonFlaeche(tf.Polygon);
            // Scales the drawn polygon so that it counts with the piece's plan area. A piece of
            // 100 at 60 degrees has a plan area of 50; if its polygon measures 40, the factor is
            // 1.25. A polygon with almost no area keeps 1.0, which avoids a division by zero.
            if (flaeche > 1e-9)
                tf.Faktor = plan / flaeche;
            t.Grundflaeche += flaeche * tf.Faktor;
            es.Teilflaechen.push_back(std::move(tf));
        }
        // The remainder is entered as an inflow at this station only if the point really has
        // inflows; otherwise it is ignored, as are rounding remains.
        if (q.Zufluesse->Count() > 0 && u > 1e-6) {
            es.Punktzufluesse.push_back(TESPunktzufluss{t.Stationen[i], u});
            t.Grundflaeche += u;
        }
        if (IstHochpunktTyp(q.Typ))
            es.Hochpunkte.push_back(t.Stationen[i]);
    }
}

// Projects the point onto each edge and returns the station of the nearest foot. For the corners
// (0,0), (10,0), (10,5) and the point (12,3), the first edge is about 3.6 away and the second 2,
// so the result is 10 + 3 = 13. A gutter with fewer than two corners gives 0.
double ESNaechsteStation(const TESRinne& rinne, double x, double y)
{
    const size_t c = rinne.Polygon.size();
    if (c < 2)
        return 0;
    const size_t kanten = rinne.Geschlossen ? c : c - 1;
    double laenge = 0, best = 0, bestAbstand = std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < kanten; ++k) {
        const TESPunkt& a = rinne.Polygon[k];
        const TESPunkt& b = rinne.Polygon[(k + 1) % c];
        const double dx = b.X - a.X, dy = b.Y - a.Y;
        const double q = dx * dx + dy * dy;
        const double l = std::sqrt(q);
        // An edge of practically no length has no direction to project on and is passed over.
        if (q >= 1e-12) {
            const double tt = std::clamp(((x - a.X) * dx + (y - a.Y) * dy) / q, 0.0, 1.0);
            const double d = laenge2(x - (a.X + tt * dx), y - (a.Y + tt * dy));
            // A later edge must be clearly nearer, so at equal distance the earlier station wins
            // and rounding does not decide.
            if (d < bestAbstand - 1e-9) {
                bestAbstand = d;
                best = laenge + tt * l;
            }
        }
        laenge += l;
    }
    return best;
}

// Works in passes whose order matters: first all eaves with their geometry, then the change check,
// then the calculation model, then targets and lower neighbours, which need all eaves to exist.
// The records are only read. Messages go to protokoll, which may be null, as RDRinnenFarbe passes
// it. Without a project the result stays empty and nothing is calculated.
void RDAuswerten(TRDAuswertung& a, TFDProtokoll* protokoll)
{
    ++g_auswertungen;
    a = TRDAuswertung{};
    InitESAnlage(a.Anlage, 0);
    TProjekt* p = AktuellesProjekt;
    if (!p)
        return;
    InitESAnlage(a.Anlage, p->Regenspende5_5);

    std::vector<TESRinne> rinnen;
    if (p->Rinnen)
        for (int r = 0; r < p->Rinnen->Count(); ++r) {
            auto* rinne = dynamic_cast<TRinne*>(p->Rinnen->Child(r));
            if (!IstSteildachRinne(rinne))
                continue;
            TRDTraufe t;
            t.Rinne = rinne;
            t.Schluessel = GetRinnenSchluessel(rinne);
            // Numbered by position among the gutters accepted here, so a name can pass to another
            // eaves when one is removed; the key, not the name, identifies it.
            t.Name = QStringLiteral("Rinne ") + QString::number(a.Traufen.size() + 1);
            if (TFlaeche* dach = GetRinnenDachflaeche(rinne); dach && !dach->Name.isEmpty())
                t.Name += QStringLiteral(" (") + dach->Name + QStringLiteral(")");
            const std::vector<TRinnenPunkt*> punkte = RinnenPunkte(*rinne);
            double zmin = punkte[0]->Z;
            for (const TRinnenPunkt* q : punkte)
                zmin = std::min(zmin, q->Z);
            t.Traufhoehe = zmin + TraufhoeheZuschlag;
            t.DimIndex = FindeRinnenDimIndex(t.Schluessel);
            TESRinne es;
            BaueTraufenGeometrie(*rinne, t, es);
            a.Traufen.push_back(std::move(t));
            rinnen.push_back(std::move(es));
        }

    if (p->Aktiv) {
        // True when some stored record no longer finds its eaves. An eaves without a record may
        // then be that one under a new key, so it is reported as changed below; without such an
        // orphan it simply counts as new.
        bool verwaist = false;
        for (const TRinnenDimTraufe& e : p->Rinnendimensionierung)
            if (!IstRinnenDimPlatzhalter(e) && FindeTraufeNachSchluessel(a, e.Schluessel) < 0)
                verwaist = true;
        for (TRDTraufe& t : a.Traufen) {
            const TRinnenDimTraufe* e = eintrag(t.DimIndex);
            if (!e)
                t.Geaendert = verwaist;
            else if (e->Laenge > 0)
                t.Geaendert = std::abs(e->Laenge - t.Laenge) > 0.005 || e->Ecken != t.Ecken ||
                              std::abs(e->Grundflaeche - t.Grundflaeche) > 0.01 ||
                              std::abs(e->Dachflaeche - t.Dachflaeche) > 0.01;
            else
                t.Geaendert = false;
        }
    }

    const QString normDin = FDNormDin1986100 + QStringLiteral(", 14.5.1.2, Tabelle 13");
    for (size_t i = 0; i < a.Traufen.size(); ++i) {
        TRDTraufe& t = a.Traufen[i];
        TESTraufe es;
        InitESTraufe(es, t.Name, t.Traufhoehe);
        es.Rinne = rinnen[i];
        es.Nennmass = GetTraufenNennmass(a, qint32(i));
        const TRinnenDimTraufe* e = eintrag(t.DimIndex);
        // Either reason is enough: geometry that differs from the record, or a mark left in it by
        // RDTraufeNeuPruefen.
        es.NeuZuBerechnen = t.Geaendert || (e && e->NeuZuBerechnen);
        if (t.Geaendert)
            FDAddMeldung(protokoll, fmHinweis,
                         QStringLiteral("Traufe ") + t.Name +
                             QStringLiteral(": Die Dachgeometrie hat sich seit der letzten Prüfung geändert "
                                            "(Länge, Ecken oder Einzugsfläche) - neu zu berechnen. Nennmaß und "
                                            "Ablaufangaben bleiben erhalten."),
                         QStringLiteral("M106 Abschnitt 2 (Änderung an der höheren Traufe: alle tieferen in der "
                                        "Kette neu berechnen und rot, bis erneut geprüft)"));
        const std::vector<TRinnenPunkt*> punkte = RinnenPunkte(*t.Rinne);
        for (size_t j = 0; j < punkte.size(); ++j) {
            if (!IstProjektAblaufTyp(punkte[j]->Typ))
                continue;
            const size_t k = t.AblaufPunkte.size();
            // AblaufPunkte, AblaufDatenPunkte and AblaufVorgabe grow together with the outlets of
            // es, so the same k fits all of them. The data point may be null and is stored all the
            // same to keep that order.
            TRinnenPunkt* daten = FindeAblaufDatenPunkt(punkte[j]);
            t.AblaufDatenPunkte.push_back(daten);
            t.AblaufPunkte.push_back(punkte[j]);
            const bool vorgabe = !(daten && daten->Ablauf.HatAblauf);
            const TRinnenAblaufDaten d = ablaufDaten(daten, es.Nennmass);
            t.AblaufVorgabe.push_back(vorgabe);
            const QString name = QStringLiteral("A") + QString::number(k + 1) + QStringLiteral(" bei ") +
                                 FDFloatToStr(t.Stationen[j], 2) + QStringLiteral(" m");
            TESTraufenAblauf ab;
            InitESTraufenAblauf(ab, name, t.Stationen[j], d.Nennmass, d.Di);
            ab.Art = d.Ausfuehrung == 1 ? eaOhneEinlauftrichter : eaRinneneinhangstutzen;
            ab.Laubfangkorb = d.Laubfangkorb;
            ab.Herstellerwert = d.Herstellerwert;
            ab.HerstellerQuelle = d.HerstellerQuelle;
            ab.FallleitungDi = d.FallleitungDi;
            AddESTraufenAblauf(es, ab);
            if (vorgabe)
                FDAddMeldung(protokoll, fmHinweis,
                             QStringLiteral("Traufe ") + t.Name + QStringLiteral(", Ablauf ") + name +
                                 QStringLiteral(": keine Ablaufangaben gesetzt - gerechnet mit der Vorgabe Nennmaß ") +
                                 QString::number(d.Nennmass) + QStringLiteral(", d_i ") + QString::number(d.Di) +
                                 QStringLiteral(" mm, mit Rinneneinhangstutzen, ohne Laubfangkorb, Ziel "
                                                "Grundleitung."),
                             normDin);
        }
        AddESTraufe(a.Anlage, es);
    }

    // A separate pass, because an outlet may discharge onto an eaves that comes later in the list,
    // and its gutter is needed for the point of impact.
    for (size_t i = 0; i < a.Traufen.size(); ++i) {
        const TRDTraufe& t = a.Traufen[i];
        for (size_t k = 0; k < t.AblaufDatenPunkte.size(); ++k) {
            const TRinnenPunkt* d = t.AblaufDatenPunkte[k];
            if (!d || !d->Ablauf.HatAblauf || d->Ablauf.ZielSchluessel.isEmpty())
                continue;
            TESTraufenAblauf& ab = a.Anlage.Traufen[i].Ablaeufe[k];
            const qint32 ziel = FindeTraufeNachSchluessel(a, d->Ablauf.ZielSchluessel);
            if (ziel < 0) {
                // Deliberately not negative, since a negative target means the ground pipe.
                // GetZielText recognises it as lying beyond the list, and RDLVMengen counts no
                // downpipe for it.
                ab.Ziel = ZielFehlt;
                FDAddMeldung(protokoll, fmFehler,
                             QStringLiteral("Traufe ") + t.Name + QStringLiteral(", Ablauf ") + ab.Name +
                                 QStringLiteral(": Die gewählte tiefere Dachfläche gibt es in der Zeichnung nicht "
                                                "mehr - bitte das Ziel neu wählen."),
                             QStringLiteral("M106 Abschnitt 2: Ablaufmenge der höheren Traufe wird der tieferen an "
                                            "der Auftreffstelle zugeschlagen"));
            } else {
                ab.Ziel = ziel;
                const TRinnenPunkt* rp = t.AblaufPunkte[k];
                ab.Auftreffstelle = ESNaechsteStation(a.Anlage.Traufen[size_t(ziel)].Rinne, rp->X, rp->Y);
            }
        }
    }

    for (size_t h = 0; h < a.Traufen.size(); ++h) {
        const std::vector<TRinnenPunkt*> punkte = RinnenPunkte(*a.Traufen[h].Rinne);
        const size_t n = punkte.size();
        const bool offen = a.Traufen[h].Rinne->Geschlossen == 0;
        std::vector<TESPunkt> pruef;
        // Tests each point and the middle of each piece, so a gutter whose points all lie outside
        // a lower roof can still be found above it. An open gutter of 3 points gives 3 points and
        // 2 middles.
        for (size_t q = 0; q < 2 * n; ++q) {
            const size_t i = q / 2;
            if (q % 2 == 0) {
                pruef.push_back(ESPunkt(punkte[i]->X, punkte[i]->Y));
            } else if (!(offen && i == n - 1)) {
                const TRinnenPunkt& b = *punkte[(i + 1) % n];
                pruef.push_back(ESPunkt((punkte[i]->X + b.X) / 2, (punkte[i]->Y + b.Y) / 2));
            }
        }
        for (size_t l = 0; l < a.Traufen.size(); ++l) {
            // Only eaves lower by more than the tolerance qualify, so equal heights never become
            // each other's lower neighbour.
            if (l == h || !(a.Traufen[h].Traufhoehe - 0.000001 > a.Traufen[l].Traufhoehe))
                continue;
            const auto& teile = a.Anlage.Traufen[l].Rinne.Teilflaechen;
            const bool drin = std::any_of(pruef.begin(), pruef.end(), [&](const TESPunkt& pt) {
                return std::any_of(teile.begin(), teile.end(),
                                   [&](const TESTeilflaeche& tf) { return inPolygon(tf.Polygon, pt.X, pt.Y); });
            });
            if (drin)
                a.Anlage.Traufen[h].Unterlieger.push_back(qint32(l));
        }
    }

    BerechneESAnlage(a.Ergebnis, a.Anlage, protokoll);
    a.Berechnet = true;
}

quint64 RDAuswertungenGezaehlt()
{
    return g_auswertungen;
}

qint32 FindeTraufeNachRinne(const TRDAuswertung& a, const TRinne* rinne)
{
    for (size_t i = 0; i < a.Traufen.size(); ++i)
        if (rinne && a.Traufen[i].Rinne == rinne)
            return qint32(i);
    return -1;
}

qint32 FindeTraufeNachSchluessel(const TRDAuswertung& a, const QString& schluessel)
{
    for (size_t i = 0; i < a.Traufen.size(); ++i)
        if (a.Traufen[i].Schluessel == schluessel)
            return qint32(i);
    return -1;
}

// An invalid index is allowed and gives the project's default size.
qint32 GetTraufenNennmass(const TRDAuswertung& a, qint32 i)
{
    return traufenNennmass(gueltig(a, i) ? &a.Traufen[size_t(i)].Schluessel : nullptr);
}

// Returns the downpipe diameter for a point, without a full evaluation, since only the key and the
// outlet data are needed. An entered downpipe diameter goes before the outlet's own; 0 means the
// point is no outlet or lies on no pitched-roof gutter.
qint32 RDFallleitungDi(TRinnenPunkt& punkt)
{
    TProjekt* p = AktuellesProjekt;
    if (!p || !p->Rinnen || !IstProjektAblaufTyp(punkt.Typ))
        return 0;
    for (int r = 0; r < p->Rinnen->Count(); ++r) {
        auto* rinne = dynamic_cast<TRinne*>(p->Rinnen->Child(r));
        if (!IstSteildachRinne(rinne) || rinne->IndexOf(&punkt) < 0)
            continue;
        const QString schluessel = GetRinnenSchluessel(rinne);
        const TRinnenAblaufDaten d = ablaufDaten(FindeAblaufDatenPunkt(&punkt), traufenNennmass(&schluessel));
        return d.FallleitungDi > 0 ? d.FallleitungDi : d.Di;
    }
    return 0;
}

// Placeholders are skipped but keep their position, so the result is an index into the unfiltered
// list.
qint32 FindeRinnenDimIndex(const QString& schluessel)
{
    TProjekt* p = AktuellesProjekt;
    if (!p)
        return -1;
    for (size_t i = 0; i < p->Rinnendimensionierung.size(); ++i) {
        const TRinnenDimTraufe& e = p->Rinnendimensionierung[i];
        if (!IstRinnenDimPlatzhalter(e) && e.Schluessel == schluessel)
            return qint32(i);
    }
    return -1;
}

// Returns the record's index and creates the record from the project's defaults if there is none.
// Appending can move the vector, so call eintrag afterwards and keep no older pointer. DimIndex is
// updated in the evaluation too.
qint32 HoleRinnenDimEintrag(TRDAuswertung& a, qint32 i)
{
    TProjekt* p = AktuellesProjekt;
    if (!p || !gueltig(a, i))
        return -1;
    TRDTraufe& t = a.Traufen[size_t(i)];
    qint32 idx = FindeRinnenDimIndex(t.Schluessel);
    if (idx < 0) {
        TRinnenDimTraufe e;
        e.Schluessel = t.Schluessel;
        e.Nennmass = RinnenDimNennmassOderStandard(p->Nennmass);
        e.halbrund = p->halbrund;
        p->Rinnendimensionierung.push_back(e);
        idx = qint32(p->Rinnendimensionierung.size()) - 1;
    }
    t.DimIndex = idx;
    return idx;
}

// Makes the present geometry the reference that RDAuswerten compares with later, and clears the
// recalculation mark. An index of -1 is ignored.
void SpeichereTraufenMasse(const TRDAuswertung& a, qint32 i, qint32 index)
{
    TRinnenDimTraufe* e = eintrag(index);
    if (!e || !gueltig(a, i))
        return;
    const TRDTraufe& t = a.Traufen[size_t(i)];
    e->Laenge = t.Laenge;
    e->Ecken = t.Ecken;
    e->Grundflaeche = t.Grundflaeche;
    e->Dachflaeche = t.Dachflaeche;
    e->NeuZuBerechnen = false;
}

void RDVorgabeUebernehmen(qint32 nennmass, qint32 typ, double regenspende, bool alleVorbelegen)
{
    TProjekt* p = AktuellesProjekt;
    if (!p)
        return;
    if (nennmass <= 0)
        nennmass = RinnenDimStandardNennmass;
    // The earlier state must be kept before Aktiv is set, as the first activation confirms the
    // measures of all eaves.
    const bool war = p->Aktiv;
    p->Aktiv = true;
    p->Nennmass = nennmass;
    p->halbrund = typ;
    if (regenspende > 0)
        p->Regenspende5_5 = regenspende;
    if (alleVorbelegen)
        for (TRinnenDimTraufe& e : p->Rinnendimensionierung)
            if (!IstRinnenDimPlatzhalter(e)) {
                e.Nennmass = nennmass;
                e.halbrund = typ;
                e.NeuZuBerechnen = false;
            }
    // Evaluated only after the new defaults are in the project, because the nominal sizes are read
    // from there.
    TRDAuswertung a;
    RDAuswerten(a, nullptr);
    for (qint32 i = 0; i < qint32(a.Traufen.size()); ++i)
        if (a.Traufen[size_t(i)].DimIndex < 0 || alleVorbelegen || !war)
            SpeichereTraufenMasse(a, i, HoleRinnenDimEintrag(a, i));
    aenderungAbschliessen();
}

// Confirms eaves i and marks the lower ones that depend on it for recalculation. The marks go into
// the records only; a.Anlage and a.Ergebnis stay as they were until RDAuswerten runs again.
// Returns what MarkiereTiefereTraufen reports.
qint32 RDTraufeNeuPruefen(TRDAuswertung& a, qint32 i, TFDProtokoll* protokoll)
{
    TProjekt* p = AktuellesProjekt;
    if (!p || !gueltig(a, i))
        return 0;
    p->Aktiv = true;
    SpeichereTraufenMasse(a, i, HoleRinnenDimEintrag(a, i));
    // Works on a copy with all marks cleared, so that any mark found afterwards comes from this
    // call. Marks already in the records of other eaves are not removed.
    TESAnlage kopie = a.Anlage;
    for (TESTraufe& t : kopie.Traufen)
        t.NeuZuBerechnen = false;
    const qint32 markiert = MarkiereTiefereTraufen(kopie, i, protokoll);
    for (qint32 j = 0; j < qint32(kopie.Traufen.size()) && j < qint32(a.Traufen.size()); ++j)
        if (kopie.Traufen[size_t(j)].NeuZuBerechnen)
            if (TRinnenDimTraufe* e = eintrag(HoleRinnenDimEintrag(a, j)))
                e->NeuZuBerechnen = true;
    aenderungAbschliessen();
    return markiert;
}

// The size must be in the record before the recheck, which then confirms the eaves, marks the
// lower ones and closes the change.
void RDSetzeNennmass(TRDAuswertung& a, qint32 i, qint32 nennmass)
{
    if (!AktuellesProjekt || !gueltig(a, i))
        return;
    if (TRinnenDimTraufe* e = eintrag(HoleRinnenDimEintrag(a, i)))
        e->Nennmass = nennmass;
    RDTraufeNeuPruefen(a, i, nullptr);
}

// Unlike RDTraufeNeuPruefen, this accepts the present measures without marking lower eaves.
void RDTraufeBestaetigen(TRDAuswertung& a, qint32 i)
{
    TProjekt* p = AktuellesProjekt;
    if (!p || !gueltig(a, i))
        return;
    p->Aktiv = true;
    SpeichereTraufenMasse(a, i, HoleRinnenDimEintrag(a, i));
    aenderungAbschliessen();
}

// Without a finished calculation or with an invalid index, editing is allowed, with hoehereTraufe
// at -1 and an empty message.
bool RDDarfBearbeiten(const TRDAuswertung& a, qint32 i, qint32& hoehereTraufe, QString& meldung)
{
    hoehereTraufe = -1;
    meldung.clear();
    if (!a.Berechnet || !gueltig(a, i))
        return true;
    return DarfTraufeBearbeiten(a.Anlage, a.Ergebnis, i, hoehereTraufe, meldung);
}

// Goes by height alone, whether or not the roofs overlap in plan; Unterlieger in RDAuswerten is
// the stricter list.
TESIntArray GetTiefereTraufen(const TRDAuswertung& a, qint32 i)
{
    TESIntArray v;
    if (!gueltig(a, i))
        return v;
    for (qint32 j = 0; j < qint32(a.Traufen.size()); ++j)
        if (j != i && a.Traufen[size_t(j)].Traufhoehe < a.Traufen[size_t(i)].Traufhoehe - 0.000001)
            v.push_back(j);
    return v;
}

double GetAuftreffStation(const TRDAuswertung& a, qint32 ziel, double x, double y)
{
    if (ziel < 0 || ziel >= qint32(a.Anlage.Traufen.size()))
        return 0;
    return ESNaechsteStation(a.Anlage.Traufen[size_t(ziel)].Rinne, x, y);
}

QString GetZielText(const TRDAuswertung& a, qint32 i, qint32 k)
{
    if (i < 0 || i >= qint32(a.Anlage.Traufen.size()))
        return QStringLiteral("Grundleitung");
    const auto& ablaeufe = a.Anlage.Traufen[size_t(i)].Ablaeufe;
    if (k < 0 || k >= qint32(ablaeufe.size()) || ablaeufe[size_t(k)].Ziel < 0)
        return QStringLiteral("Grundleitung");
    const TESTraufenAblauf& ab = ablaeufe[size_t(k)];
    if (ab.Ziel >= qint32(a.Traufen.size()))
        return QStringLiteral("tiefere Dachfläche (nicht mehr vorhanden)");
    return QStringLiteral("auf ") + a.Traufen[size_t(ab.Ziel)].Name + QStringLiteral(" bei ") +
           FDFloatToStr(ab.Auftreffstelle, 2) + QStringLiteral(" m");
}

namespace {

// One line of the quantity list: entries with the same key are counted and their values added, and
// the first entry's text stands for all.
struct TRDGruppe {
    QString Schluessel;
    qint32 Anzahl = 0;
    double Summe = 0;
    QString Text;
};
using TRDGruppen = std::vector<TRDGruppe>;

void addGruppe(TRDGruppen& g, const QString& schluessel, double wert, const QString& text)
{
    for (TRDGruppe& e : g)
        if (e.Schluessel == schluessel) {
            ++e.Anzahl;
            e.Summe += wert;
            return;
        }
    g.push_back(TRDGruppe{schluessel, 1, wert, text});
}

} // namespace

// Groups gutters, outlets and downpipes and prints them in that order, each group where it first
// appeared.
QStringList RDLVMengen(const TRDAuswertung& a)
{
    TRDGruppen rinnen, ablaeufe, fallleitungen;
    for (size_t i = 0; i < a.Traufen.size() && i < a.Anlage.Traufen.size(); ++i) {
        const TRDTraufe& t = a.Traufen[i];
        const TESTraufe& es = a.Anlage.Traufen[i];
        // The length is part of the key in rounded form. Gutters of 12.000 and 12.004 share the
        // key 12.00 and become one line of 2 pieces, printed with their mean length.
        addGruppe(rinnen, QString::number(es.Nennmass) + QStringLiteral("|") + FDFloatToStr(t.Laenge, 2), t.Laenge,
                  QStringLiteral("Rinne NM ") + QString::number(es.Nennmass) + QStringLiteral(" halbrund"));
        for (size_t k = 0; k < es.Ablaeufe.size(); ++k) {
            const TESTraufenAblauf& ab = es.Ablaeufe[k];
            QString text = QStringLiteral("Ablauf NM ") + QString::number(ab.Nennmass) + QStringLiteral(" d_i ") +
                           QString::number(ab.Di) + QStringLiteral(" ") +
                           GetAusfuehrungText(ab.Art == eaOhneEinlauftrichter ? 1 : 0);
            if (ab.Laubfangkorb)
                text += QStringLiteral(", mit Laubfangkorb");
            addGruppe(ablaeufe, text, 0, text);
            // An outlet that discharges onto another roof needs no downpipe to the ground pipe.
            if (ab.Ziel >= 0)
                continue;
            const qint32 d = ab.FallleitungDi > 0 ? ab.FallleitungDi : ab.Di;
            const TRinnenPunkt* dp = k < t.AblaufDatenPunkte.size() ? t.AblaufDatenPunkte[k] : nullptr;
            const double laenge = dp && dp->Ablauf.HatAblauf ? dp->Ablauf.FallleitungLaenge : 0.0;
            addGruppe(fallleitungen, QString::number(d), laenge,
                      QStringLiteral("Fallleitung d_i ") + QString::number(d) + QStringLiteral(" mm"));
        }
    }
    QStringList zeilen;
    const QString mal = QStringLiteral(" × ");
    for (const TRDGruppe& g : rinnen)
        zeilen << QString::number(g.Anzahl) + mal + FDFloatToStr(g.Summe / g.Anzahl, 2) + QStringLiteral(" m ") +
                      g.Text;
    for (const TRDGruppe& g : ablaeufe)
        zeilen << QString::number(g.Anzahl) + mal + g.Text;
    // A sum of zero means that no outlet in the group has a length entered, and the line says so.
    for (const TRDGruppe& g : fallleitungen)
        zeilen << (g.Summe > 0 ? QString::number(g.Anzahl) + mal + g.Text + QStringLiteral(", Länge zusammen ") +
                                     FDFloatToStr(g.Summe, 2) + QStringLiteral(" m")
                               : QString::number(g.Anzahl) + mal + g.Text + QStringLiteral(" (Länge nicht angegeben)"));
    return zeilen;
}

// Colours the piece from the given point to the next. Returns false and leaves farbe alone when
// the gutter or point has no evaluated result.
bool RDRinnenFarbe(TRinne& rinne, TRinnenPunkt& punkt, TColor& farbe)
{
    TProjekt* p = AktuellesProjekt;
    if (!p || !IstSteildachRinne(&rinne))
        return false;
    RDCache& c = cache();
    // The drawing asks for each piece separately, so the evaluation is made once and reused until
    // it is dropped or the project changes.
    if (!c.Gueltig || c.Projekt != p->Seriennummer) {
        RDAuswerten(c.Auswertung, nullptr);
        c.Projekt = p->Seriennummer;
        c.Gueltig = true;
    }
    const TRDAuswertung& a = c.Auswertung;
    const qint32 i = FindeTraufeNachRinne(a, &rinne);
    if (i < 0 || i >= qint32(a.Ergebnis.Traufen.size()))
        return false;
    const TRDTraufe& t = a.Traufen[size_t(i)];
    const std::vector<TRinnenPunkt*> punkte = RinnenPunkte(rinne);
    const auto it = std::find(punkte.begin(), punkte.end(), &punkt);
    if (it == punkte.end())
        return false;
    const size_t j = size_t(it - punkte.begin());
    if (j >= t.Stationen.size())
        return false;
    const double s = t.Stationen[j];
    const double e = s + t.Segmentlaengen[j];
    const TESTraufenErgebnis& er = a.Ergebnis.Traufen[size_t(i)];
    // Green needs a calculated eaves; every overlapping section that is not green turns the piece
    // red.
    bool ok = er.Gerechnet;
    bool ueberlappt = false;
    const bool geschlossen = rinne.Geschlossen != 0;
    for (const TESTraufenAbschnitt& ab : er.Abschnitte)
        for (int d = geschlossen ? -1 : 0; d <= (geschlossen ? 1 : 0); ++d) {
            const double versatz = d * t.Laenge;
            // The tolerance keeps sections that merely touch the piece's end from colouring it.
            if (e - 0.000001 > ab.Von + versatz && s + 0.000001 < ab.Bis + versatz) {
                ueberlappt = true;
                if (!ab.Gruen)
                    ok = false;
            }
        }
    // Without any overlap the eaves' overall result decides. This can happen at the last point of
    // an open gutter, whose piece has no length.
    if (!ueberlappt)
        ok = er.Gruen;
    farbe = ok ? FarbeGruen : FarbeRot;
    return true;
}

// Empties the evaluation as well as the flag, so no pointers to deleted gutters or points remain
// in it.
void RDCacheVerwerfen()
{
    RDCache& c = cache();
    c.Gueltig = false;
    c.Projekt = 0;
    c.Auswertung = TRDAuswertung{};
}

void RDRinnenGeaendert()
{
    RDCacheVerwerfen();
}

void RinnendimInitialization()
{
    RDCacheVerwerfen();
    // The hook hands over base objects, so both are cast first; if either is of another type, the
    // lambda returns false and sets no colour.
    RinnenFarbeHook = [](TCADBase& rinne, TCADBase& punkt, TColor& farbe) {
        auto* r = dynamic_cast<TRinne*>(&rinne);
        auto* q = dynamic_cast<TRinnenPunkt*>(&punkt);
        return r && q && RDRinnenFarbe(*r, *q, farbe);
    };
    RinnenGeaendertHook = &RDRinnenGeaendert;
    FallleitungDiHook = &RDFallleitungDi;
}

void RinnendimFinalization()
{
    // The hooks are removed before the cache is emptied, so they cannot fill it again.
    RinnenFarbeHook = nullptr;
    RinnenGeaendertHook = nullptr;
    FallleitungDiHook = nullptr;
    RDCacheVerwerfen();
}
