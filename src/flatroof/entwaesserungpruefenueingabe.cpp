// The drainage input of a flat-roof area: collected from the model, its
// fingerprint, the slope-model input and the small plan-geometry helpers.
#include "flatroof/entwaesserungpruefenu.h"
#include "flatroof/entwaesserungpruefenintern.h"

#include "building/Flachdach.h"
#include "cad/Flachdachwand.h"
#include "cad/Flaeche.h"
#include "flatroof/berichtpdfu.h"
#include "flatroof/lichtkuppelnu.h"
#include "project/Projekt.h"
#include "roofparts/Durchdringung.h"
#include "roofparts/Flachdachsystem.h"
#include "roofparts/Lichtkuppel.h"
#include "roofparts/Notueberlauf.h"

#include <QStringList>
#include <cmath>

using namespace e3intern;

namespace {

// A part of the flat roof belongs to the area within this distance of its outline.
constexpr double Zugehoerigkeit = 0.05;
// Eaves edges and wall corners closer than this do not count.
constexpr double KurzeKante = 0.01;
// Written out because standard C++ does not guarantee M_PI; used to convert between degrees and
// radians in both directions.
constexpr double Pi = 3.14159265358979323846;

// Only X and Y are kept: every distance and containment test in this input is made in plan.
TPRPunkt PlanPunkt(const RPunkt& p)
{
    return PRPunkt(p.X, p.Y);
}

// Two ways to belong: an explicit link to the area, or a position inside its outline plus 5 cm. A
// linked part counts even if it lies outside, and a part linked to another area counts if it lies
// inside.
bool AufFlaeche(const TDachsystem& teil, const TFlaeche* flaeche, const TPRPunkt& p, const TPRPolygon& kontur)
{
    return teil.Dachflaeche == flaeche || E3PunktInKontur(p, kontur, Zugehoerigkeit);
}

// Only a skylight whose opening could be calculated adds a rectangle. The others are merely
// counted, so that a later step can report them.
void AddLichtkuppel(TE3Eingabe& e, TLichtkuppel& lk, const TPRPunkt& p)
{
    TLKAussparungEinbau a;
    lk.BerechneAussparung(a);
    if (a.Berechnet && a.BreiteA > 0 && a.LaengeA > 0) {
        TPRPolygon r;
        E3Rechteck(r, p, a.BreiteA, a.LaengeA, E3Drehwinkel(lk, lk.Angle));
        e.Lichtkuppeln.push_back(r);
        // The two branches exclude each other, while AnzahlLKListePruefen is a subset of
        // AnzahlLKListenmass: a skylight that matches both inner conditions raises both counters.
        if (lk.SizeBasis == 1) {
            ++e.AnzahlLKListenmass;
            if (lk.ListCheck && lk.AllowanceSource == 1)
                ++e.AnzahlLKListePruefen;
        } else if (lk.Reference != 0) {
            ++e.AnzahlLKMitMassbezug;
        }
        return;
    }
    // Reached when the calculation failed or one side is not above zero. AnzahlLKZuschlagFehlt
    // counts the part of these where a measure is missing, so it cannot exceed this counter.
    ++e.AnzahlLKOhneAussparung;
    if (a.MassFehlt)
        ++e.AnzahlLKZuschlagFehlt;
}

// A round penetration is stored as one centre point with a radius, any other form as a rectangle
// with radius 0. The number is the list size plus one, so parts rejected earlier leave no gap.
void AddDurchdringung(TE3Eingabe& e, TDurchdringung& d, const TPRPunkt& p)
{
    const QString name = QStringLiteral("Durchdringung ") + I(qint64(e.Durchdringungen.size()) + 1);
    const bool fk = d.Connection == dcFluessigkunststoff;
    if (d.Form == dfRund) {
        // The flange size is taken as a diameter. A flange of 0.30 gives a radius of 0.15; without
        // a flange, a width of 0.20 gives 0.10.
        const double r = d.FlangeSize > 0 ? d.FlangeSize / 2 : d.Width / 2;
        e.Durchdringungen.push_back(PRDurchdringung(name, {p}, fk, r));
        return;
    }
    TPRPolygon umriss;
    const double winkel = E3Drehwinkel(d, d.Angle);
    // The flange outline needs both its measures. If one is missing, the rectangle falls back to
    // width and length as a pair rather than mixing the two sources.
    if (d.FlangeSize > 0 && d.FlangeLength > 0)
        E3Rechteck(umriss, p, d.FlangeSize, d.FlangeLength, winkel);
    else
        E3Rechteck(umriss, p, d.Width, d.Length, winkel);
    e.Durchdringungen.push_back(PRDurchdringung(name, umriss, fk, 0));
}

// Fills one record and then sorts it into one of two lists, depending on the wall the overflow
// sits in.
void AddNotueberlauf(TE3Eingabe& e, TNotueberlauf& n, const TPRPunkt& p)
{
    TE3Notueberlauf u;
    u.X = p.X;
    u.Y = p.Y;
    u.Form = n.Form;
    u.Breite = n.Form == nfRechteckig ? n.Width : n.Size;
    u.Oeffnungshoehe = n.OpeningHeight;
    u.Leistung = n.FlowRate;
    u.Stauhoehe = n.BackwaterHeight;
    u.AnAttika = n.AtParapet;
    u.Unterkante = n.Height;
    // The search needs the roof, so GetE3Eingabe must have set e.Flachdach before any part is
    // added.
    if (TFlachdachwand* w = e.Flachdach ? n.FindAttika(e.Flachdach) : nullptr) {
        u.HatWand = true;
        u.Wandtyp = w->Wandtyp;
    }
    // Moves the overflow to the separate list only if a wall was found and it is not a parapet.
    // Names in that list carry just the position, so the numbers in the main list stay
    // consecutive.
    if (u.HatWand && u.Wandtyp != fdwtAttika) {
        u.Name = QStringLiteral("Notüberlauf ") + E3PunktText(p.X, p.Y);
        e.NotueberlaeufeOhneAttika.push_back(u);
    } else {
        u.Name = QStringLiteral("Notüberlauf ") + I(qint64(e.Notueberlaeufe.size()) + 1) + QLatin1Char(' ') +
                 E3PunktText(p.X, p.Y);
        e.Notueberlaeufe.push_back(u);
    }
}

// Sorts one roof part into the input by its class. Parts that do not belong to the area, and
// classes not handled below, are dropped silently.
void AddTeil(TE3Eingabe& e, TDachsystem& teil, bool mitLKundDD)
{
    const TPRPolygon& kontur = e.Kontur;
    if (auto* linie = dynamic_cast<TFlachdachLinie*>(&teil)) {
        const TPRPunkt a = PlanPunkt(linie->GetStartpunkt()), b = PlanPunkt(linie->GetEndpunkt());
        // A line is judged by its midpoint: one from (0, 0) to (10, 0) is tested at (5, 0). Its
        // ends may therefore reach beyond the outline.
        if (!AufFlaeche(teil, e.Flachdachflaeche, PRPunkt((a.X + b.X) / 2, (a.Y + b.Y) / 2), kontur))
            return;
        if (dynamic_cast<TFlachdachTieflinie*>(linie))
            e.Kehlen.push_back(
                {a.X, a.Y, b.X, b.Y, QStringLiteral("Kehle ") + I(qint64(e.Kehlen.size()) + 1)});
        else if (dynamic_cast<TFlachdachBewegungsfuge*>(linie))
            e.Bewegungsfugen.push_back(
                {a.X, a.Y, b.X, b.Y, QStringLiteral("Bewegungsfuge ") + I(qint64(e.Bewegungsfugen.size()) + 1)});
        return;
    }
    const TPRPunkt p = PlanPunkt(teil.GetPosition());
    if (!AufFlaeche(teil, e.Flachdachflaeche, p, kontur))
        return;
    if (auto* g = dynamic_cast<TGully*>(&teil)) {
        TE3Gully eg;
        eg.Name = QStringLiteral("Gully ") + I(qint64(e.Gullys.size()) + 1) + QLatin1Char(' ') + E3PunktText(p.X, p.Y);
        eg.X = p.X;
        eg.Y = p.Y;
        eg.Leistung = g->FlowRate;
        eg.Anstauhoehe = g->BackwaterHeight;
        eg.Kiesfang = g->GravelGuard;
        eg.LeistungMitKiesfang = g->PerformanceInclGravelGuard;
        eg.Flansch = g->FlangeSize;
        e.Gullys.push_back(eg);
    } else if (auto* n = dynamic_cast<TNotueberlauf*>(&teil)) {
        AddNotueberlauf(e, *n, p);
    } else if (!mitLKundDD) {
        // Stands after gullies and overflows, so those are collected either way; only skylights
        // and penetrations depend on mitLKundDD.
        return;
    } else if (auto* lk = dynamic_cast<TLichtkuppel*>(&teil)) {
        AddLichtkuppel(e, *lk, p);
    } else if (auto* d = dynamic_cast<TDurchdringung*>(&teil)) {
        AddDurchdringung(e, *d, p);
    }
}

} // namespace

// Collects everything the check needs from the model. Each early return leaves a reason in
// Fehlertext and whatever was gathered so far, so callers must look at Gueltig before using the
// data.
void GetE3Eingabe(TE3Eingabe& e, TFlaeche* flaeche, bool mitLKundDD)
{
    // The lists are only appended to below; without this reset a second call would double the
    // parts.
    e = TE3Eingabe{};
    e.Flachdachflaeche = flaeche;
    if (!AktuellesProjekt) {
        e.Fehlertext = QStringLiteral("kein Projekt");
        return;
    }
    // A wall is itself a TFlaeche and could be passed in, so it is ruled out by class as well as
    // by type. The null test has to come first because the last condition reads flaeche.
    if (!flaeche || dynamic_cast<TFlachdachwand*>(flaeche) || flaeche->Typ != ftFlachdach) {
        e.Fehlertext = QStringLiteral("keine Flachdachfläche gewählt");
        return;
    }
    auto* dach = dynamic_cast<TFlachDach*>(AktuellesProjekt->FindParent(flaeche));
    if (!dach) {
        e.Fehlertext = QStringLiteral("die Fläche gehört zu keinem Flachdach");
        return;
    }
    e.Flachdach = dach;
    const TProjekt& pr = *AktuellesProjekt;
    e.Regenspende5_5 = pr.Regenspende5_5;
    e.Regenspende5_100 = pr.Regenspende5_100;
    e.Abflussbeiwert = pr.Abflussbeiwert;
    e.Sicherheitsfaktor = pr.Sicherheitsfaktor;
    e.Ueberflutungshoehe = pr.Ueberflutungshoehe;
    e.PlattenLaenge = pr.PlattenLaenge;
    e.PlattenBreite = pr.PlattenBreite;
    e.PlattenGefaelle = pr.PlattenGefaelle;

    // Null corners are skipped before the outline is judged.
    std::vector<TPunkt*> ecken;
    // ecken and Kontur grow in step, so the same index means the same corner in both. The eaves
    // loop below depends on that.
    for (int i = 0; i < flaeche->Count(); ++i)
        if (TPunkt* p = flaeche->GetPunkt(i)) {
            ecken.push_back(p);
            e.Kontur.push_back(PRPunkt(p->X, p->Y));
        }
    if (e.Kontur.size() < 3) {
        e.Fehlertext = QStringLiteral("die Fläche hat keine Kontur");
        return;
    }

    std::vector<TFlachdachwand*> traufwaende;
    // Temporary walls are ignored. All others go into the input, and the eaves walls are also
    // remembered so that gutters can be matched to edges.
    for (int i = 0; i < dach->Count(); ++i) {
        auto* w = dynamic_cast<TFlachdachwand*>(dach->Child(i));
        if (!w || w->Temp)
            continue;
        e.Waende.push_back({quint8(w->Wandtyp), w->Randausbildung, w->AttikahoeheBelag});
        if (w->Wandtyp == fdwtTraufe)
            traufwaende.push_back(w);
    }

    const size_t n = e.Kontur.size();
    for (size_t i = 0; i < n; ++i) {
        // The edge type is stored at the corner where the edge starts. The end corner wraps
        // around: with four corners, edge 3 runs from corner 3 to (3 + 1) % 4 = 0.
        if (ecken[i]->GetKantentyp() != ktTraufe)
            continue;
        const TPRPunkt a = e.Kontur[i], b = e.Kontur[(i + 1) % n];
        // Phrased as a negated "greater than" so that a length that is not a number is skipped
        // too.
        if (!(PRAbstand(a, b) > KurzeKante))
            continue;
        TE3Traufkante k;
        k.Linie = {a.X, a.Y, b.X, b.Y, QStringLiteral("Traufe ") + I(qint64(e.Traufkanten.size()) + 1)};
        // An edge without a matching wall is still recorded, just without gutter data.
        if (TFlachdachwand* w = E3FindeTraufwand(a, b, traufwaende)) {
            k.HatTraufwand = true;
            k.RinnenTyp = w->RinnenTyp;
            k.RinnenGroesse = w->RinnenGroesse;
        }
        e.Traufkanten.push_back(k);
    }

    // Has to run after outline and roof are set, since AddTeil tests against the one and looks for
    // parapets in the other.
    if (TCADBase* teile = dach->GetDachsystemteile())
        for (int i = 0; i < teile->Count(); ++i)
            if (auto* teil = dynamic_cast<TDachsystem*>(teile->Child(i)))
                AddTeil(e, *teil, mitLKundDD);
    e.Gueltig = true;
}

// Finds the eaves wall that covers the largest stretch of edge a–b, or null if none covers more
// than 1 cm. Each wall's corners are projected onto the edge and the resulting span is cut to the
// edge's length.
TFlachdachwand* E3FindeTraufwand(const TPRPunkt& a, const TPRPunkt& b, const std::vector<TFlachdachwand*>& waende)
{
    const double l = PRAbstand(a, b);
    if (!(l > KurzeKante))
        return nullptr;
    // A unit vector, so the products below are real lengths. The check above keeps this from
    // dividing by zero.
    const double dx = (b.X - a.X) / l, dy = (b.Y - a.Y) / l;
    TFlachdachwand* beste = nullptr;
    double besteUeberdeckung = KurzeKante;
    for (TFlachdachwand* w : waende) {
        int anzahl = 0;
        double smin = 0, smax = 0;
        for (int i = 0; i < w->Count(); ++i) {
            TPunkt* p = w->GetPunkt(i);
            if (!p)
                continue;
            const double px = p->X - a.X, py = p->Y - a.Y;
            // With a unit vector the cross product is the corner's distance from the line through
            // the edge; corners more than 1 cm off are left out.
            if (std::fabs(px * dy - py * dx) > KurzeKante)
                continue;
            const double s = px * dx + py * dy;
            // The first accepted corner sets both ends; otherwise the starting 0 would stretch the
            // span back to point a.
            smin = anzahl == 0 ? s : std::min(smin, s);
            smax = anzahl == 0 ? s : std::max(smax, s);
            ++anzahl;
        }
        if (anzahl < 2)
            continue;
        // Example: on an edge of length 10, a wall spanning 6 to 14 gives 10 - 6 = 4. One spanning
        // 12 to 14 gives -2 and cannot win.
        const double ueberdeckung = std::min(l, smax) - std::max(smin, 0.0);
        // Strictly greater, so of two walls with equal overlap the first in the list is kept.
        if (ueberdeckung > besteUeberdeckung) {
            beste = w;
            besteUeberdeckung = ueberdeckung;
        }
    }
    return beste;
}

// Writes the values into a fixed text, so that comparing two texts shows whether the input has
// changed. Names, plate sizes, skylights and penetrations are not part of it. List order counts:
// the same outline started at another corner gives another text.
QString E3Fingerabdruck(const TE3Eingabe& e)
{
    // Six decimals hide rounding noise while real changes of a length or flow still show.
    auto z = [](double v) { return F(v, 6); };
    auto pkt = [&](double x, double y) { return z(x) + QLatin1Char(',') + z(y); };
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    QStringList zeilen;
    zeilen << QStringLiteral("E3/1");
    zeilen << QStringList{QStringLiteral("P"), z(e.Regenspende5_5), z(e.Regenspende5_100), z(e.Abflussbeiwert),
                          z(e.Sicherheitsfaktor), z(e.Ueberflutungshoehe)}
                  .join(QLatin1Char(' '));
    for (const TPRPunkt& p : e.Kontur)
        zeilen << QStringLiteral("K ") + pkt(p.X, p.Y);
    for (const TE3Gully& g : e.Gullys)
        zeilen << QStringList{QStringLiteral("G"), pkt(g.X, g.Y), z(g.Leistung), z(g.Anstauhoehe), flag(g.Kiesfang),
                              z(g.Flansch), flag(g.LeistungMitKiesfang)}
                      .join(QLatin1Char(' '));
    for (const TE3Notueberlauf& n : e.Notueberlaeufe)
        zeilen << QStringList{QStringLiteral("N"), pkt(n.X, n.Y), I(n.Form),         z(n.Breite),
                              z(n.Oeffnungshoehe), z(n.Leistung), z(n.Stauhoehe), flag(n.AnAttika),
                              z(n.Unterkante)}
                      .join(QLatin1Char(' '));
    for (const TE3Notueberlauf& n : e.NotueberlaeufeOhneAttika)
        zeilen << QStringLiteral("NX ") + pkt(n.X, n.Y) + QLatin1Char(' ') + I(n.Wandtyp);
    for (const TGATieflinie& t : e.Kehlen)
        zeilen << QStringLiteral("T ") + pkt(t.X1, t.Y1) + QLatin1Char(' ') + pkt(t.X2, t.Y2);
    for (const TGATieflinie& t : e.Bewegungsfugen)
        zeilen << QStringLiteral("B ") + pkt(t.X1, t.Y1) + QLatin1Char(' ') + pkt(t.X2, t.Y2);
    for (const TE3Wand& w : e.Waende)
        zeilen << QStringLiteral("W ") + I(w.Wandtyp);
    for (const TE3Traufkante& k : e.Traufkanten)
        zeilen << QStringList{QStringLiteral("R"), pkt(k.Linie.X1, k.Linie.Y1), pkt(k.Linie.X2, k.Linie.Y2),
                              flag(k.HatTraufwand), I(k.RinnenTyp), I(k.RinnenGroesse)}
                      .join(QLatin1Char(' '));
    QString text;
    for (const QString& zeile : zeilen)
        text += zeile + QStringLiteral("\r\n");
    return text;
}

// Hands over gullies, valleys, eaves and outline as plain geometry. Penetrations and movement
// joints are not passed on, and skylight openings only on request.
void E3ToGAEingabe(TGAEingabe& ga, const TE3Eingabe& e, bool mitAussparungen)
{
    // Must come first, as the lists are appended to and the fields set afterwards.
    InitGAEingabe(ga);
    // The project holds the slope in percent, the slope model wants a ratio: 2 becomes 0.02.
    ga.Gefaelle = e.PlattenGefaelle / 100;
    ga.PlattenLaenge = e.PlattenLaenge;
    ga.PlattenBreite = e.PlattenBreite;
    ga.DickeTiefpunkt = 0;
    ga.Kontur = e.Kontur;
    for (const TE3Gully& g : e.Gullys)
        ga.Gullys.push_back(PRPunkt(g.X, g.Y));
    ga.Kehlen = e.Kehlen;
    for (const TE3Traufkante& k : e.Traufkanten)
        ga.Traufen.push_back(k.Linie);
    if (mitAussparungen)
        ga.Aussparungen = e.Lichtkuppeln;
}

// Answers true when there is nothing to test against, that is for a null area or fewer than three
// corners.
bool PunktInFlachdachflaeche(TFlaeche* flaeche, double x, double y)
{
    if (!flaeche)
        return true;
    TPRPolygon kontur;
    for (int i = 0; i < flaeche->Count(); ++i)
        if (TPunkt* p = flaeche->GetPunkt(i))
            kontur.push_back(PRPunkt(p->X, p->Y));
    // The size test has to come first, because E3PunktInKontur answers false for such an outline.
    return kontur.size() < 3 || E3PunktInKontur(PRPunkt(x, y), kontur, Zugehoerigkeit);
}

// The tolerance only widens the outline: with 0.05 a point 5 cm outside still counts. The tiny
// addition keeps points exactly on that limit from failing through rounding.
bool E3PunktInKontur(const TPRPunkt& p, const TPRPolygon& kontur, double toleranz)
{
    if (kontur.size() < 3)
        return false;
    return PRPunktInPolygon(p, kontur) || PRAbstandPunktPolygon(p, kontur) <= toleranz + 1e-9;
}

double E3KonturFlaeche(const TPRPolygon& k)
{
    return PolygonFlaeche(k);
}

QString E3PunktText(double x, double y)
{
    return QLatin1Char('(') + F(x, 2) + QStringLiteral("; ") + F(y, 2) + QLatin1Char(')');
}

// The words are in the dative so that they fit into a sentence after a preposition such as "an".
QString E3WandtypText(int wandtyp)
{
    switch (wandtyp) {
    case 0: return QStringLiteral("Attika");
    case 1: return QStringLiteral("Ortgang");
    case 2: return QStringLiteral("Traufe");
    case 3: return QStringLiteral("aufgehender Wand");
    default: return QStringLiteral("einer Kante ohne Attika");
    }
}

// Replaces r with four corners around the centre m, counter-clockwise for positive sizes, with
// side w along the given angle. For w = 2, l = 1 and 90 degrees around the origin, the first
// corner (-1, -0.5) turns to (0.5, -1).
void E3Rechteck(TPRPolygon& r, const TPRPunkt& m, double w, double l, double winkelGrad)
{
    const double a = winkelGrad * Pi / 180, c = std::cos(a), s = std::sin(a);
    r.clear();
    for (const auto& [x, y] : {std::pair{-w / 2, -l / 2}, {w / 2, -l / 2}, {w / 2, l / 2}, {-w / 2, l / 2}})
        r.push_back(PRPunkt(m.X + x * c - y * s, m.Y + x * s + y * c));
}

// Prefers the rotation actually drawn: if the first child is a face with four corners, the
// direction from its corner 0 to corner 1 counts, so (0, 0) to (1, 1) gives 45. Otherwise the
// passed angle is returned unchanged.
double E3Drehwinkel(TCADBase& teil, double winkelGrad)
{
    if (teil.Count() > 0)
        if (auto* f = dynamic_cast<TFlaeche*>(teil.Child(0)); f && f->Count() == 4) {
            TPunkt* p0 = f->GetPunkt(0);
            TPunkt* p1 = f->GetPunkt(1);
            if (p0 && p1)
                return std::atan2(p1->Y - p0->Y, p1->X - p0->X) * 180 / Pi;
        }
    return winkelGrad;
}
