/*
 * Builds, tests, reads back and solves ground plans that are stored as a plain list of walls. On
 * pitched plans each wall is followed directly by its roof strip, and the direction test with
 * schritt 2, the reading back and the appending all rely on that alternation. A wall's corner 0
 * lies at its end and its last corner at its start, which the direction test and the reading back
 * use to recover the chain. Flat-roof plans are tested as walls without strips, and turning them
 * round rebuilds the walls in reverse order. Solving comes last, once the chain is complete,
 * because it empties the faces of their corners.
 */
#include "tools/FreierGrundriss.h"

#include "building/Dach.h"
#include "building/Flachdach.h"
#include "cad/Flachdachwand.h"
#include "cad/Flaeche.h"

#include <cmath>

namespace {

double Tan(double grad) { return std::tan(DegToRad(grad)); }

TPunkt* NeuerPunkt(const RPunkt& p) { return new TPunkt(p, false); }

// The plan unit vector from a to b; (1, 0) for coinciding points.
void Richtung(const RPunkt& a, const RPunkt& b, double& ux, double& uy, double& laenge)
{
    ux = b.X - a.X;
    uy = b.Y - a.Y;
    laenge = std::hypot(ux, uy);
    if (laenge > 0) {
        ux /= laenge;
        uy /= laenge;
    } else {
        ux = 1;
        uy = 0;
    }
}

} // namespace

double FreieWandOberkante(const TFreieWandWerte& werte)
{
    // Near the vertical the tangent runs away: at 89 degrees and 0.6 overhang it would add about
    // 34 m. With eaves 3, pitch 45 and overhang 0.6 the line below gives 3.6.
    if (werte.Neigung > 88)
        return werte.Traufhoehe + 1;
    return werte.Traufhoehe + Tan(werte.Neigung) * werte.Ueberstand;
}

TFlaeche* FreieWandAnfuegen(TDach& gebaeude, const RPunkt& start, const RPunkt& ende, const TFreieWandWerte& werte,
                            TFlaeche** strip)
{
    const RPunkt q{start.X, start.Y, 0}, r{ende.X, ende.Y, 0};
    const double t = FreieWandOberkante(werte);
    const RPunkt s{q.X, q.Y, t}, e{r.X, r.Y, t};

    auto* wand = new TFlaeche(0.0);
    wand->Typ = ftWand;
    // End bottom, end top, start top, start bottom: this order puts the end at corner 0 and the
    // start at the last corner, where the reading functions look for them.
    for (const RPunkt& p : {r, e, s, q})
        wand->Add(NeuerPunkt(p));
    wand->CalcLage(false);
    gebaeude.Add(wand);

    // Along the wall from its end back to its start; outside is the left of
    // the wall's own direction, as the chain runs clockwise.
    double ux, uy, laenge;
    // For a wall from (0, 0) to (0, 4) this gives u = (0, 1), w = (0, -1) and n = (-1, 0): the
    // wall runs north and its outside lies to the west, as on the west side of a clockwise
    // outline.
    Richtung(q, r, ux, uy, laenge);
    const double wx = -ux, wy = -uy;   // end -> start
    const double nx = -uy, ny = ux;    // outside
    auto punkt = [&](double entlang, double quer, double z) {
        return RPunkt{r.X + wx * entlang + nx * quer, r.Y + wy * entlang + ny * quer, z};
    };
    const double ov = werte.Ueberstand;
    const bool senkrecht = werte.Neigung >= 90;
    // A vertical strip keeps its upper edge straight above the eaves, at the full overhang.
    // Otherwise the edge lies 5 cm behind the wall line, so the strip crosses the wall's plane.
    const double querOben = senkrecht ? ov : -0.05;
    // Up to 88 degrees t already lies on the roof plane, and the extra 5 cm continue it: 3.6
    // becomes 3.65 at 45 degrees.
    const double zOben = senkrecht ? t : t + 0.05 * Tan(werte.Neigung);
    // The middle half of the wall: a quarter in from either end.
    const double von = 0.25 * laenge, bis = 0.75 * laenge;
    const RPunkt a = punkt(von, ov, werte.Traufhoehe), b = punkt(von, querOben, zOben), c = punkt(bis, querOben, zOben),
                 d = punkt(bis, ov, werte.Traufhoehe);

    auto* dach = new TFlaeche(ov);
    dach->Typ = ftDach;
    dach->SetUeberstand(ov);
    for (const RPunkt& p : {a, b, c, d})
        dach->Add(NeuerPunkt(p));
    dach->CalcLage(false);
    // A vertical strip over a gable wall bounds the roof only: the wall
    // carries the gable.
    dach->Temp = IstGiebelebene(dach->Alpha);
    // The axis points to the middle of the strip, 2 cm apart along it.
    const double mitte = 0.5 * (von + bis);
    // Shifts a point parallel to the wall until it is wert away from the wall's end. Its offset
    // across the wall and its height stay as they are.
    auto entlang = [&](TPunkt& p, double wert) {
        const RPunkt alt = p.GetPosition();
        const double jetzt = (alt.X - r.X) * wx + (alt.Y - r.Y) * wy;
        p.SetPosition({alt.X + wx * (wert - jetzt), alt.Y + wy * (wert - jetzt), alt.Z});
    };
    entlang(*dach->pt1, mitte);
    entlang(*dach->ph1, mitte);
    entlang(*dach->ph2, mitte + 0.02);
    entlang(*dach->pt2, mitte + 0.02);
    gebaeude.Add(dach);
    if (strip)
        *strip = dach;
    return wand;
}

bool IsUmrissGegenUhrzeigersinn(TCADBase* liste, int schritt)
{
    // The test for schritt < 1 has to stand before the remainder, which would otherwise divide by
    // zero.
    if (!liste || schritt < 1 || liste->Count() % schritt != 0)
        return false;
    const int n = liste->Count() / schritt;
    if (n < 3)
        return false;
    std::vector<RPunkt> ecken;
    for (int i = 0; i < n; ++i) {
        auto* wand = dynamic_cast<TFlaeche*>(liste->Child(i * schritt));
        if (!wand || wand->Typ != ftWand || wand->Count() < 4)
            return false;
        if (schritt == 2) {
            auto* dach = dynamic_cast<TFlaeche*>(liste->Child(i * schritt + 1));
            if (!dach || dach->Typ != ftDach || dach->Count() < 4)
                return false;
        } else if (!dynamic_cast<TFlachdachwand*>(wand)) {
            return false;
        }
        TPunkt* p = wand->Punkt(wand->Count() - 1);
        if (!p)
            return false;
        ecken.push_back(p->GetPosition());
    }
    // The shoelace sum, twice the signed area. The unit square (0,0), (1,0), (1,1), (0,1) gives 2
    // and therefore true; run the other way it gives -2. An outline without area counts as not
    // counter-clockwise.
    double s = 0;
    for (int i = 0; i < n; ++i) {
        const RPunkt& a = ecken[i];
        const RPunkt& b = ecken[(i + 1) % n];
        s += a.X * b.Y - b.X * a.Y;
    }
    return s > 1e-6;
}

std::vector<TFreieWandAufnahme> FreieWaendeLesen(TCADBase& gebaeude)
{
    std::vector<TFreieWandAufnahme> waende;
    for (int i = 0; i + 1 < gebaeude.Count(); i += 2) {
        auto* wand = dynamic_cast<TFlaeche*>(gebaeude.Child(i));
        auto* dach = dynamic_cast<TFlaeche*>(gebaeude.Child(i + 1));
        // An incomplete pair is skipped, so the result can hold fewer walls than the list has
        // pairs.
        if (!wand || !dach || wand->Count() < 4 || dach->Count() < 1)
            continue;
        TFreieWandAufnahme w;
        // The refresh may have put the corners of neighbouring walls on its
        // edges: the start is the last corner, its top the highest above it.
        const int n = wand->Count();
        w.A = wand->Punkt(n - 1)->GetPosition();
        w.B = wand->Punkt(0)->GetPosition();
        w.Werte.Ueberstand = dach->Ueberstand;
        const double dx = w.B.X - w.A.X, dy = w.B.Y - w.A.Y, l = std::hypot(dx, dy);
        // Signed distance from the wall line in plan, positive on the left and so outside; 0 for a
        // wall without length, which avoids dividing by zero.
        auto quer = [&](const RPunkt& p) { return l > 0 ? ((p.Y - w.A.Y) * dx - (p.X - w.A.X) * dy) / l : 0.0; };
        // The first corner wins a tie, at either end.
        int unten = 0, oben = 0;
        for (int k = 1; k < dach->Count(); ++k) {
            if (dach->Punkt(k)->Z < dach->Punkt(unten)->Z)
                unten = k;
            if (dach->Punkt(k)->Z > dach->Punkt(oben)->Z)
                oben = k;
        }
        const RPunkt pu = dach->Punkt(unten)->GetPosition(), po = dach->Punkt(oben)->GetPosition();
        // Rise and run between the lowest and highest corner. For a strip built with the default
        // values these are 3.65 - 3 and 0.6 + 0.05, both 0.65, hence 45 degrees.
        const double anstieg = po.Z - pu.Z, lauf = std::fabs(quer(po) - quer(pu));
        double wandOben = w.A.Z;
        for (int c = 0; c < n; ++c)
            if (TPunkt* e = wand->Punkt(c); e && IsEqual(e->X, w.A.X) && IsEqual(e->Y, w.A.Y))
                wandOben = std::max(wandOben, e->Z);
        const double k = wandOben - pu.Z;
        w.Werte.Traufhoehe = pu.Z;
        // Without a run the strip is vertical; the branch also keeps the division below from
        // meeting a zero.
        if (lauf < 1e-6) {
            w.Werte.Neigung = 90;
        } else {
            const double h = RadToDeg(std::atan(anstieg / lauf));
            w.Werte.Neigung = h;
            // A steep wall stands one metre high; its strip's rise past that
            // metre over the 5 cm inside gives the pitch back.
            if (h > 88 && IsEqual(k, 1) && anstieg > 1)
                w.Werte.Neigung = RadToDeg(std::atan((anstieg - 1) / 0.05));
        }
        waende.push_back(w);
    }
    return waende;
}

void FlachdachWandWerteKopieren(TFlachdachwand& ziel, const TFlachdachwand& quelle)
{
    ziel.SetWandtyp(quelle.Wandtyp);
    ziel.SetAttikahoehe(quelle.Attikahoehe);
    ziel.SetAttikabreite(quelle.Attikabreite);
    ziel.SetSchenkelInnen(quelle.SchenkelInnen);
    ziel.SetSchenkelAussen(quelle.SchenkelAussen);
    ziel.SetProfilneigung(quelle.Profilneigung);
    ziel.SetUeberstandSchenkelInnen(quelle.UeberstandSchenkelInnen);
    ziel.SetUeberstandSchenkelAussen(quelle.UeberstandSchenkelAussen);
    ziel.SetBreiteDerOrtgangBlende(quelle.BreitederOrtgangBlende);
    // Plain fields: the setters refuse indices the dialog cannot give anyway.
    ziel.RinnenTyp = quelle.RinnenTyp;
    ziel.RinnenGroesse = quelle.RinnenGroesse;
    ziel.SetAnschlusshoehe(quelle.Anschlusshoehe);
    ziel.SetWandhoehe(quelle.Wandhoehe);
    ziel.SetRandausbildung(quelle.Randausbildung);
    ziel.SetAttikahoeheBelag(quelle.AttikahoeheBelag);
}

TFlachdachwand* FlachdachUmrissUmdrehen(TFlachDach& gebaeude)
{
    // Collected first, because adding and removing while walking the list would shift the indices.
    // Children that are not flat-roof walls are left alone.
    std::vector<TFlachdachwand*> alt;
    for (int i = 0; i < gebaeude.Count(); ++i)
        if (auto* w = dynamic_cast<TFlachdachwand*>(gebaeude.Child(i)))
            alt.push_back(w);
    std::vector<TFlachdachwand*> neu;
    // All new walls are finished before an old one is freed, since their values and corners are
    // read from the old ones. Walls 1, 2, 3 become 3, 2, 1.
    for (auto it = alt.rbegin(); it != alt.rend(); ++it) {
        TFlachdachwand& w = **it;
        auto* n = new TFlachdachwand(0);
        n->Typ = ftWand;
        FlachdachWandWerteKopieren(*n, w);
        // Reversing the corners makes the old start corner 0 and the old end the last corner, so
        // each wall's direction turns together with the order of the chain.
        for (int k = w.Count() - 1; k >= 0; --k)
            if (auto* p = dynamic_cast<TPunkt*>(w.Child(k)))
                n->Add(NeuerPunkt(p->GetPosition()));
        n->CalcLage(false);
        neu.push_back(n);
    }
    for (TFlachdachwand* w : alt)
        gebaeude.RemoveAndFree(w);
    for (TFlachdachwand* n : neu)
        gebaeude.Add(n);
    return neu.empty() ? nullptr : neu.front();
}

TFlachdachwand* FlachdachWandAnfuegen(TFlachDach& gebaeude, const RPunkt& start, const RPunkt& ende,
                                      const TFlachdachwand& vorlage, double deckhoehe)
{
    auto* wand = new TFlachdachwand(0);
    wand->Typ = ftWand;
    FlachdachWandWerteKopieren(*wand, vorlage);
    const double oben = deckhoehe + 1;
    // The same corner order as on pitched plans, so the direction test works for both kinds.
    for (const RPunkt& p : {RPunkt{ende.X, ende.Y, 0}, RPunkt{ende.X, ende.Y, oben}, RPunkt{start.X, start.Y, oben},
                            RPunkt{start.X, start.Y, 0}})
        wand->Add(NeuerPunkt(p));
    wand->CalcLage(false);
    gebaeude.Add(wand);
    return wand;
}

void FreienGrundrissAusmitteln(TDach& gebaeude)
{
    // Only the corners go; the faces stay in the list for the solving that follows.
    for (int i = 0; i < gebaeude.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(gebaeude.Child(i)))
            f->Clear();
    gebaeude.Ausmitteln();
}
