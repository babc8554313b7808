// Placing a dormer on the roof of the project: the faces under it, the turn
// to the face, the house wall, the height above the roof, the fitting of its
// back onto the roof and the eaves cut.

#include "building/Gaube.h"

#include "building/Dachfenster.h"
#include "building/GaubenHilfen.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/Modellhilfen.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "project/Projekt.h"

#include <algorithm>
#include <cmath>

namespace {

// The buildings of the current project a dormer sits on or meets.
template <class Action>
void fuerGebaeude(const TGaube* ausser, Action action)
{
    // Without a current project the action does not run, so searches built on this end with their
    // empty start value. Dormers and roof windows are skipped along with `ausser`, so a dormer is
    // not placed on another dormer.
    if (!AktuellesProjekt)
        return;
    for (int i = 0; i < AktuellesProjekt->Count(); ++i) {
        auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->Child(i));
        if (!dach || dach == ausser || dynamic_cast<TGaube*>(dach) || dynamic_cast<TDachFenster*>(dach))
            continue;
        action(*dach);
    }
}

template <class Action>
void fuerFlaechen(TCADBase& liste, Action action)
{
    // The list is walked by index while the action runs, so an action must not add or remove
    // children of that same list.
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(liste.Child(i)))
            action(*f);
}


bool triffEbene(const RPunkt& a, const RPunkt& b, const TFlaeche& f, RPunkt& s)
{
    // The line has no ends here: a hit may lie before a or beyond b. Callers that need it on the
    // edge must test it with zwischen or a parameter of their own. s counts only when the answer
    // is true.
    const RRaumgerade g = CalcGerade(a, b);
    return g.Typ != gtWrong && IntersectGeradeEbene(g, f.Ebene(), s);
}

bool lotAufEbene(const RPunkt& p, const TFlaeche& f, RPunkt& s)
{
    // The foot may lie above or below p and outside the outline of f, since the plane alone is
    // cut. Callers compare heights and test the outline where it matters.
    return IntersectGeradeEbene(MakeLotrechteGerade(p), f.Ebene(), s);
}

RPunkt mitte(const RPunkt& a, const RPunkt& b)
{
    return {(a.X + b.X) / 2, (a.Y + b.Y) / 2, (a.Z + b.Z) / 2};
}

double abstand(const RPunkt& a, const RPunkt& b)
{
    return std::sqrt((a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y) + (a.Z - b.Z) * (a.Z - b.Z));
}

bool zwischen(const RPunkt& p, const RPunkt& a, const RPunkt& b)
{
    TPunkt tp(p, true), ta(a, true), tb(b, true);
    return tp.IsBetween(&ta, &tb);
}

// The point turned about the centre by w degrees about the vertical.
RPunkt gedreht(const RPunkt& p, const RPunkt& zentrum, double w)
{
    TPunkt t(p, true);
    t.DrehenGrad(zentrum, 0, 0, w);
    return t.GetPosition();
}

// Larger than any real distance, and ten times the limit FitToDachflaeche tests against. An edge
// without a hit keeps this value through the maximum and is recognised by it.
constexpr double KeinTreffer = 10000000000000.0;

} // namespace

// --- finding ---------------------------------------------------------------------------

std::vector<TFlaeche*> TGaube::SammleDachflaechenUnterGaube(bool mitGaubenpunkt)
{
    return SammleDachflaechenUnterGaube(mitGaubenpunkt, 0);
}

std::vector<TFlaeche*> TGaube::SammleDachflaechenUnterGaube(bool mitGaubenpunkt, double anheben)
{
    std::vector<TFlaeche*> liste;
    TFlaeche* erste = flaeche(0);
    if (!erste)
        return liste;
    // Positions are copied, so raising them leaves the dormer where it stands.
    std::vector<RPunkt> punkte;
    for (int i = 0; i < erste->Count(); ++i)
        if (TPunkt* p = erste->Punkt(i))
            punkte.push_back(p->GetPosition());
    if (mitGaubenpunkt)
        punkte.push_back(Gaubenpunkt->GetPosition());
    for (RPunkt& p : punkte)
        p.Z += anheben;
    for (const RPunkt& p : punkte) {
        TFlaeche* naechste = nullptr;
        double naechsterAbstand = 0;
        fuerGebaeude(this, [&](TDach& dach) {
            fuerFlaechen(dach, [&](TFlaeche& x) {
                RPunkt s;
                // The hit must lie within the face and not above the corner. With the corners
                // raised by 100, a corner at Z 103 over faces at 5 and 3 has distances 98 and 100,
                // so the upper face at 5 wins.
                if (lotAufEbene(p, x, s) && gaubenhilfen::haeltGaubenpunkt(x, s) && p.Z >= s.Z) {
                    const double d = abstand(p, s);
                    if (!naechste || d < naechsterAbstand) {
                        naechste = &x;
                        naechsterAbstand = d;
                    }
                }
            });
        });
        // The type is tested after the nearest area is known. A corner whose nearest area is no
        // roof face adds nothing, even if a roof face lies deeper. Faces stay in corner order
        // without duplicates, so liste[0] belongs to the first corner that found one.
        if (naechste && naechste->Typ == ftDach && std::find(liste.begin(), liste.end(), naechste) == liste.end())
            liste.push_back(naechste);
    }
    return liste;
}

TDach* TGaube::GetHaus()
{
    // Raised as the placement raises it: every roof then lies below the corners.
    const std::vector<TFlaeche*> liste = SammleDachflaechenUnterGaube(false, 100);
    if (liste.empty() || !AktuellesProjekt)
        return nullptr;
    // The first face found decides, even when the corners stand over faces of different buildings.
    return dynamic_cast<TDach*>(AktuellesProjekt->FindParent(liste.front()));
}

TFlaeche* TGaube::FindHauswand(TFlaeche& dachflaeche)
{
    TFlaeche* wand = nullptr;
    fuerGebaeude(this, [&](TDach& dach) {
        fuerFlaechen(dach, [&](TFlaeche& x) {
            // The callback cannot stop the walk, so a wall already found makes the remaining calls
            // return at once: the first match in project order wins.
            if (wand || x.Typ != ftWand || x.UnterTyp == itGaube || !IsEqual(x.Gamma, dachflaeche.Gamma))
                return;
            for (int i = 0; i < x.Count(); ++i)
                if (TPunkt* p = x.Punkt(i); p && gaubenhilfen::haeltGaubenpunkt(dachflaeche, p->GetPosition())) {
                    wand = &x;
                    return;
                }
        });
    });
    return wand;
}

TKante* TGaube::FindKanteZwischen(TFlaeche* f1, TFlaeche* f2)
{
    if (!AktuellesProjekt || !AktuellesProjekt->TypKanten)
        return nullptr;
    TKante* gefunden = nullptr;
    AktuellesProjekt->TypKanten->ForEachKante([&](TKante& k) {
        // The edge may name its two faces in either order, so both are compared.
        if (!gefunden && ((k.Flaeche1 == f1 && k.Flaeche2 == f2) || (k.Flaeche1 == f2 && k.Flaeche2 == f1)))
            gefunden = &k;
    });
    return gefunden;
}

TFlaeche* TGaube::GetRueckwand()
{
    TFlaeche* erste = flaeche(0);
    if (!erste)
        return nullptr;
    TFlaeche* wand = nullptr;
    fuerFlaechen(*OriginalFlaechen, [&](TFlaeche& f) {
        // Front and back look in opposite directions: a front with Gamma 0 finds a wall with Gamma
        // 180. The wall comes from OriginalFlaechen, so FitToDachflaeche moves the original areas
        // and copies them to the current ones at its end.
        if (!wand && f.Typ == ftWand && IsEqual(f.Gamma - 180, erste->Gamma))
            wand = &f;
    });
    return wand;
}

TFlaeche* TGaube::FindTraufflaeche()
{
    Traufflaeche = nullptr;
    TFlaeche* erste = flaeche(0);
    if (!erste || erste->Count() == 0)
        return nullptr;
    // The first and last corner of the front area are the two ends of its foot line.
    const RPunkt a = erste->Punkt(0)->GetPosition();
    const RPunkt b = erste->Punkt(erste->Count() - 1)->GetPosition();
    fuerGebaeude(this, [&](TDach& dach) {
        fuerFlaechen(dach, [&](TFlaeche& x) {
            if (!Traufflaeche && x.Typ != ftWand && x.PunktImInneren(a, true) && x.PunktImInneren(b, true))
                Traufflaeche = &x;
        });
    });
    return Traufflaeche;
}

TFlaeche* TGaube::GetTraufflaeche()
{
    return Traufflaeche ? Traufflaeche : FindTraufflaeche();
}

bool TGaube::FindDachTreffer(const RPunkt& a, const RPunkt& b, RPunkt& treffer)
{
    if (!AktuellesProjekt || CalcGerade(a, b).Typ == gtWrong)
        return false;
    bool gefunden = false;
    double bester = 0;
    fuerGebaeude(this, [&](TDach& dach) {
        fuerFlaechen(dach, [&](TFlaeche& x) {
            RPunkt s;
            if (x.Typ != ftDach || !triffEbene(a, b, x, s) || !gaubenhilfen::haeltGaubenpunkt(x, s))
                return;
            // Three positions count: beyond b, between a and b, or at b itself. Hits behind a are
            // dropped. With a at 0 and b at 4, hits at 6 and 3 qualify and one at -1 does not; 3
            // is then taken as the nearer to a.
            if (!(zwischen(b, a, s) || zwischen(s, a, b) || IsSamePunkt(s, b)))
                return;
            if (const double d = abstand(a, s); !gefunden || d < bester) {
                gefunden = true;
                bester = d;
                treffer = s;
            }
        });
    });
    return gefunden;
}

// --- placement -------------------------------------------------------------------------

void TGaube::PlatziereGaube(TCADBase* partner, bool ausrichten, bool zweitlauf)
{
    // Each placement starts from the unfitted areas, otherwise the stretching of the last fit
    // would be stretched again.
    RestoreBackupFlaechen();
    Verschieben(0, 0, 100); // every roof of the project then lies below the corners
    std::vector<TFlaeche*> liste = SammleDachflaechenUnterGaube(zweitlauf);
    Verschieben(0, 0, -100);
    // A bound face that a cut has built anew is no face of the project any
    // more: the binding takes the face it stands on again.
    if (FesteDachflaeche && (!AktuellesProjekt || !AktuellesProjekt->FindParent(FesteDachflaeche)))
        FesteDachflaeche = nullptr;
    // A bound face outranks whatever lies under the corners. When the binding has no face yet, it
    // takes the first one found. Either way one face is left, which leads into the single-face
    // branch below.
    if (FestZugeordnet && FesteDachflaeche)
        liste = {FesteDachflaeche};
    else if (FestZugeordnet && !liste.empty()) {
        FesteDachflaeche = liste[0];
        liste.resize(1);
    }
    auto* ersteOriginal = dynamic_cast<TFlaeche*>(OriginalFlaechen->Child(0));
    // Kept as a value because the turns below change the area's Gamma. Turning by -g0 brings the
    // dormer to direction 0, and the next turn sets the wanted direction: from 30 to a face at 90
    // it is -30, then +90.
    const double g0 = ersteOriginal ? ersteOriginal->Gamma : 0;
    auto drehe = [&](const RPunkt& zentrum, double w) {
        DrehenGrad(zentrum, 0, 0, w);
        if (partner)
            partner->DrehenGrad(zentrum, 0, 0, w);
    };
    auto frontmitte = [&] {
        TFlaeche* f = flaeche(0);
        return f && f->Count() > 0 ? mitte(f->Punkt(0)->GetPosition(), f->Punkt(f->Count() - 1)->GetPosition())
                                   : Gaubenpunkt->GetPosition();
    };
    // Two faces of equal Gamma are treated as one, with liste[0] standing for both. Two faces of
    // different Gamma go to the branch for a ridge, hip or valley line. With three or more faces
    // and alignment, neither branch runs and the dormer stays unfitted.
    const bool eineEbene = liste.size() == 1 || (liste.size() == 2 && IsEqual(liste[0]->Gamma, liste[1]->Gamma));

    if (eineEbene && ausrichten) {
        TFlaeche& dach = *liste[0];
        if (TFlaeche* erste = flaeche(0); erste && erste->Gamma != dach.Gamma) {
            // If the last placement over a valley turned the dormer about its front midpoint, it
            // is turned back about that point. Using Gaubenpunkt there would shift the front
            // sideways.
            const RPunkt zentrum = Drehzustand == 2 ? frontmitte() : Gaubenpunkt->GetPosition();
            drehe(zentrum, -g0);
            drehe(zentrum, dach.Gamma);
        }
        Drehzustand = 0;
        TFlaeche* wand = FindHauswand(dach);
        if (wand && ersteOriginal && ersteOriginal->Count() > 0) {
            RPunkt c = ersteOriginal->Punkt(0)->GetPosition();
            // The last front corner turned by 90 degrees about the first gives a line square to
            // the front. Setting both to the same Z makes it level, so its hit with the wall plane
            // yields a purely horizontal shift.
            RPunkt d = gedreht(ersteOriginal->Punkt(ersteOriginal->Count() - 1)->GetPosition(), c, 90);
            c.Z = d.Z = 1.0;
            RPunkt s;
            if (triffEbene(c, d, *wand, s)) {
                const double g = wand->Gamma * M_PI / 180;
                const bool schonDa = IsSamePunkt(c, s);
                // The first corner goes to the wall plane and then Ruecksprung further along the
                // wall's Gamma direction: with Gamma 0 that is +y, with 90 it is +x. If the corner
                // is already on the plane, the setback alone is applied.
                Verschieben(std::sin(g) * Ruecksprung + (schonDa ? 0 : s.X - c.X),
                            std::cos(g) * Ruecksprung + (schonDa ? 0 : s.Y - c.Y), 0);
            }
        }
        // Without a reference point over the roof plane the height stays.
        double m = 9999999999999.0;
        bool hoeheBekannt = false;
        for (int i = 0; i < Bezugspunkte->Count(); ++i)
            if (auto* p = dynamic_cast<TPunkt*>(Bezugspunkte->Child(i))) {
                RPunkt s;
                if (lotAufEbene(p->GetPosition(), dach, s)) {
                    // The smallest excess decides, so the lowest reference point ends exactly
                    // HoeheUeberDach above the roof plane and the others higher. Points 1.5 and
                    // 0.9 above it with a wanted 0.2 give m = 0.7, and after the move they stand
                    // at 0.8 and 0.2.
                    m = std::min(m, p->Z - s.Z - HoeheUeberDach);
                    hoeheBekannt = true;
                }
            }
        if (!hoeheBekannt)
            m = 0;
        Verschieben(0, 0, -m);
        if (!FreiBeweglich && wand && flaeche(0) && flaeche(0)->Count() > 0) {
            // Turns a distance along the wall into a place in the project: the offset is laid out
            // in the wall's own frame, turned by its angles and moved to its reference point.
            auto platz = [&](double links) {
                TPunkt p(0, 0, 0, true);
                p.Verschieben(links, Ruecksprung, 0);
                p.DrehenGradUmUrsprung(0, wand->Beta, wand->Gamma);
                p.Verschieben(wand->fpv.X, wand->fpv.Y, wand->fpv.Z);
                return p.GetPosition();
            };
            const RPunkt ecke = flaeche(0)->Punkt(0)->GetPosition();
            if (m_abstandUebernehmen) {
                // The distance along the wall at which the corner stands now.
                const RPunkt a = platz(0), b = platz(1);
                const double ux = b.X - a.X, uy = b.Y - a.Y, n = ux * ux + uy * uy;
                // The corner is projected onto the line from platz(0) to platz(1). Dividing by n,
                // the squared ground length of one unit, gives the distance in wall units: a =
                // (0,0), b = (1,0) and a corner at (3.5,2) give 3.5. A line without ground length
                // leaves the old distance.
                if (n > 1e-12)
                    LinkerAbstand = ((ecke.X - a.X) * ux + (ecke.Y - a.Y) * uy) / n;
            }
            const RPunkt p = platz(LinkerAbstand);
            // Z is left alone, since the height above the roof was settled before. With a distance
            // just taken, this move corrects the part across the wall and keeps the place along
            // it.
            Verschieben(p.X - ecke.X, p.Y - ecke.Y, 0);
        }
        // The walls keep their feet on the level they were built on.
        if (!eigeneFuesse())
            for (TCADBase* liste2 : {static_cast<TCADBase*>(this), OriginalFlaechen.get(), Sicherungsflaechen.get()})
                fuerFlaechen(*liste2, [&](TFlaeche& f) {
                    if (f.Typ != ftWand)
                        return;
                    for (int i = 0; i < f.Count(); ++i)
                        if (TPunkt* p = f.Punkt(i); p && IsEqual(p->Z, -m))
                            p->Z = 0;
                });
        FitToDachflaeche(&dach, nullptr);
        // The second run includes Gaubenpunkt in the search, so a neighbouring face under it can
        // lead to the two-face branch. The flag zweitlauf ends the recursion after that one extra
        // run.
        if (FreiBeweglich && !zweitlauf) {
            if (TFlaeche* erste = flaeche(0)) {
                RPunkt t, s;
                // Where the line misses the roof plane the point stays.
                if (erste->ProjiziereAufEbene(t, Gaubenpunkt->GetPosition())
                    && triffEbene(t, Gaubenpunkt->GetPosition(), dach, s)) {
                    const double g = erste->Gamma * M_PI / 180;
                    // The point goes onto the roof plane, square to the front, and 0.01 back
                    // against the Gamma direction.
                    Gaubenpunkt->SetPosition({s.X - 0.01 * std::sin(g), s.Y - 0.01 * std::cos(g), s.Z});
                }
            }
            PlatziereGaube(partner, ausrichten, true);
        }
    } else if (liste.size() == 2 && ausrichten) {
        if (eigeneFuesse())
            return; // not placed over two faces: nothing fitted, nothing saved
        RRaumgerade g;
        if (IntersectEbenen(liste[0]->Ebene(), liste[1]->Ebene(), g)) {
            TKante* kante = FindKanteZwischen(liste[0], liste[1]);
            const bool kehle = kante && kante->StartPunkt && kante->StartPunkt->GetKantentyp() == ktKehle;
            // Over a valley the dormer turns about its front midpoint, otherwise about
            // Gaubenpunkt. Drehzustand records which, so that a later placement on a single face
            // can turn it back about the same point.
            auto zentrum = [&] { return kehle ? frontmitte() : Gaubenpunkt->GetPosition(); };
            drehe(zentrum(), -g0);
            Drehzustand = kehle ? 2 : 1;
            // The angle is measured from direction 0, which is why the turn by -g0 comes first. A
            // line along y needs no turn; DyDx = 0 gives -90 and DyDx = 1 gives -135. The slope
            // does not tell the two ends of the line apart, so the test below may add 180.
            const double w = (g.Typ == gtY || g.Typ == gtYZ) ? 0 : std::atan(-g.DyDx) * 180 / M_PI - 90;
            drehe(zentrum(), w);
            if (kante) {
                RPunkt s;
                if (ersteOriginal && IntersectGeradeEbene(g, ersteOriginal->Ebene(), s)) {
                    RPunkt winkel;
                    ersteOriginal->GetNormalenwinkel(winkel);
                    // s is where the front plane meets the roof line, and d lies one unit along
                    // the front's normal, dropped vertically onto that line. If d is the higher
                    // one, the front faces up the line and is turned round.
                    RPunkt d{s.X + std::cos(winkel.X), s.Y + std::cos(winkel.Y), s.Z + std::cos(winkel.Z)};
                    RPunkt aufG;
                    if (IntersectGeraden(MakeLotrechteGerade(d), g, aufG))
                        d = aufG;
                    if (s.Z < d.Z)
                        drehe(zentrum(), 180);
                }
                FitToDachflaeche(liste[0], liste[1]);
            }
        }
    } else if (!ausrichten && !liste.empty()) {
        // Without alignment nothing is turned or moved: the back is fitted to the first face at
        // the place where the dormer stands.
        FitToDachflaeche(liste[0], nullptr);
    }
    SaveOriginalFlaechen();
}

void TGaube::PlatziereAnOrt(TCADBase* partner)
{
    const ScopedChange<bool> uebernehmen(m_abstandUebernehmen, true);
    PlatziereGaube(partner, true);
}

// --- fitting ---------------------------------------------------------------------------

void TGaube::FitToDachflaeche(TFlaeche* flaeche1, TFlaeche* flaeche2)
{
    RestoreBackupFlaechen();
    if (Teillisten && Teillisten->Count() > 1) {
        GetTeilliste(0)->Clear();
        GetTeilliste(1)->Clear();
    }
    // This wall belongs to OriginalFlaechen, as do the corners moved below. An early return
    // therefore leaves the dormer with its unfitted areas.
    TFlaeche* rueckwand = GetRueckwand();
    if (!rueckwand || rueckwand->Count() == 0)
        return;
    auto original = [&](int i) { return dynamic_cast<TFlaeche*>(OriginalFlaechen->Child(i)); };
    // Yields the area of a record if its indices exist. The distance is measured with roof edges
    // alone, while the final step moves the corners of wall records as well.
    auto gueltig = [&](const TGaubenAnschluss& a, bool nurDach) -> TFlaeche* {
        TFlaeche* f = a.Flaeche >= 0 && a.Flaeche < OriginalFlaechen->Count() ? original(a.Flaeche) : nullptr;
        if (!f || (nurDach && f->Typ != ftDach) || a.StartPunkt < 0 || a.StartPunkt >= f->Count() || a.EndPunkt < 0
            || a.EndPunkt >= f->Count())
            return nullptr;
        return f;
    };
    TDach* haus = nullptr;
    if (AktuellesProjekt && flaeche1)
        haus = dynamic_cast<TDach*>(AktuellesProjekt->FindParent(flaeche1));
    double d = -KeinTreffer;
    for (const TGaubenAnschluss& a : Anschluesse) {
        TFlaeche* f = gueltig(a, true);
        if (!f)
            continue;
        const RPunkt pa = f->Punkt(a.StartPunkt)->GetPosition(), pb = f->Punkt(a.EndPunkt)->GetPosition();
        double r = KeinTreffer;
        if (haus)
            fuerFlaechen(*haus, [&](TFlaeche& x) {
                RPunkt s, t;
                if (triffEbene(pa, pb, x, s) && gaubenhilfen::haeltGaubenpunkt(x, s) && rueckwand->ProjiziereAufEbene(t, s)) {
                    double dist = abstand(s, t);
                    // The distance is square to the back wall. A hit within the edge counts as
                    // negative, since the edge already reaches past the roof there and the wall
                    // could come forward.
                    if (zwischen(s, pa, pb))
                        dist = -dist;
                    r = std::min(r, dist);
                }
            });
        // Per edge the smallest value counts, over the edges the largest, so the edge needing most
        // decides. Values of 0.8 and -0.3 give d = 0.8. An edge without a hit brings in
        // KeinTreffer and ends the fitting.
        d = std::max(d, r);
    }
    if (d > 1000000000000.0)
        return; // an edge reaches no area of that building
    RRaumgerade kehle;
    if (flaeche1 && flaeche2 && IntersectEbenen(flaeche1->Ebene(), flaeche2->Ebene(), kehle) && AktuellesProjekt
        && AktuellesProjekt->TypKanten)
        for (const TGaubenAnschluss& a : Anschluesse) {
            TFlaeche* f = gueltig(a, true);
            RPunkt s;
            // Where the valley line pierces a dormer roof plane, the dormer has to reach at least
            // that far back. The point counts only if it lies on a valley edge the project really
            // has, because the line of two planes runs on without end.
            if (!f || !IntersectGeradeEbene(kehle, f->Ebene(), s))
                continue;
            bool aufKehle = false;
            if (TKantenTypInfo* info = AktuellesProjekt->TypKanten->Info(ktKehle))
                for (int i = 0; i < info->Count() && !aufKehle; ++i)
                    if (auto* k = dynamic_cast<TKante*>(info->Child(i)); k && k->StartPunkt && k->EndPunkt) {
                        const RPunkt ks = k->StartPunkt->GetPosition(), ke = k->EndPunkt->GetPosition();
                        aufKehle = IsSamePunkt(s, ks) || IsSamePunkt(s, ke) || zwischen(s, ks, ke);
                    }
            RPunkt t;
            if (!aufKehle || !rueckwand->ProjiziereAufEbene(t, s))
                continue;
            double dist = std::hypot(s.X - t.X, s.Y - t.Y);
            if (!rueckwand->PunktHinterEbene(s))
                dist = -dist;
            d = std::max(d, dist);
        }
    const RPunkt p0 = rueckwand->Punkt(0)->GetPosition();
    const RPunkt q = gedreht({p0.X + d, p0.Y, p0.Z}, p0, rueckwand->Gamma - 90);
    // The copy keeps the old corner positions. After the wall has moved, they are the means of
    // telling which wall corner belonged to which roof corner.
    std::unique_ptr<TFlaeche> vorher(static_cast<TFlaeche*>(rueckwand->Clone()));
    rueckwand->Verschieben(p0.X - q.X, p0.Y - q.Y, 0);
    for (const TGaubenAnschluss& a : Anschluesse) {
        TFlaeche* f = gueltig(a, false);
        if (!f)
            continue;
        TPunkt* b = f->Punkt(a.EndPunkt);
        RPunkt s;
        // The corner slides along the line of its own edge to the moved wall plane, so the edge
        // keeps its direction and the roof its pitch.
        if (!triffEbene(b->GetPosition(), f->Punkt(a.StartPunkt)->GetPosition(), *rueckwand, s))
            continue;
        // The wall corner that coincided with the edge's end goes to the same new point, so wall
        // and roof stay joined. The lookup needs the old position and must come before b is moved.
        if (TPunkt* alt = vorher->FindEckpunkt(b->GetPosition())) {
            const int index = vorher->IndexOf(alt);
            if (index >= 0 && index < rueckwand->Count())
                rueckwand->Punkt(index)->SetPosition(s);
        }
        b->SetPosition(s);
    }
    RestoreOriginalFlaechen();
}

// --- eaves cut -------------------------------------------------------------------------

bool TGaube::BerechneTraufpunkte(RPunkt& pa, RPunkt& pb, TPunkt*& v)
{
    v = nullptr;
    TFlaeche* erste = flaeche(0);
    TFlaeche* t = Traufflaeche;
    // Traufflaeche has to be set beforehand, as it is not searched for here. A front set back from
    // the wall gets no eaves points.
    if (!IsEqual(Ruecksprung, 0) || !erste || erste->Count() == 0 || !t || t->Count() < 2)
        return false;
    const RPunkt a = erste->Punkt(0)->GetPosition(), b = erste->Punkt(erste->Count() - 1)->GetPosition();
    TPunkt c(a, true), d(b, true);
    // The front line is turned to direction 0, swung by 90 degrees, tilted by the roof pitch and
    // turned back. The result is a line through a that follows the slope of the roof face; which
    // way it points does not matter, as it is cut as an endless line.
    d.DrehenGrad(a, 0, 0, -t->Gamma);
    d.DrehenGrad(a, 0, 0, 90);
    d.DrehenGrad(a, t->Alpha, 0, 0);
    d.DrehenGrad(a, 0, 0, t->Gamma);
    const RRaumgerade g1 = CalcGerade(c.GetPosition(), d.GetPosition());
    const int n = t->Count();
    for (int i = 0; i < n; ++i) {
        const RPunkt k = t->Punkt(i)->GetPosition(), nn = t->Punkt((i + 1) % n)->GetPosition();
        const TKantentyp typ = t->KlassifiziereStrecke(k, nn);
        if (typ != ktTraufe && typ != ktSteigTraufeLinks && typ != ktSteigTraufeRechts && typ != ktSteigOrtLinks
            && typ != ktSteigOrtRechts)
            continue;
        RPunkt s;
        if (!IntersectGeraden(g1, CalcGerade(k, nn), s) || !zwischen(s, k, nn))
            continue;
        pa = s;
        // The same slope line shifted by the front's width gives the second point on the line of
        // the same eaves edge.
        c.Verschieben(b.X - a.X, b.Y - a.Y, 0);
        d.Verschieben(b.X - a.X, b.Y - a.Y, 0);
        const bool ok = IntersectGeraden(CalcGerade(c.GetPosition(), d.GetPosition()), CalcGerade(k, nn), pb);
        // v is the corner that ends the cut edge, and new points go in before it. For the closing
        // edge it stays null and they are appended: with four corners and i = 3, (3 + 1) % 4 is 0.
        v = (i + 1) % n == 0 ? nullptr : t->Punkt((i + 1) % n);
        return ok;
    }
    return false;
}

void TGaube::SchneideTraufeFrei()
{
    if (!traufschnittMoeglich()) {
        WriteLog(Format(QStringLiteral("SchneideTraufeFrei %s uebersprungen: %d Flaechen"), {ClassName(), Count()}),
                 llWarnung);
        return;
    }
    Traufflaeche = nullptr;
    TFlaeche* t = FindTraufflaeche();
    if (!t)
        return;
    // Its take-off decomposition no longer fits the new outline.
    t->Optionen &= quint8(~(foEinzelflaechenGueltig | foZerlegt));
    if (TFlaeche* erste = flaeche(0))
        for (int i = t->Fehlflaechen->Count() - 1; i >= 0; --i)
            if (auto* loch = dynamic_cast<TFlaeche*>(t->Fehlflaechen->Child(i)))
                for (int k = 0; k < erste->Count(); ++k)
                    if (loch->IstEckpunkt(erste->Punkt(k)->GetPosition())) {
                        t->Fehlflaechen->DeleteAndFree(i);
                        break;
                    }
    RPunkt pa, pb;
    TPunkt* v = nullptr;
    if (!BerechneTraufpunkte(pa, pb, v))
        return;
    // Every listed corner is checked first: a short area skips the cut.
    std::vector<RPunkt> ecken;
    for (const auto& [fi, ei] : traufschnittEcken()) {
        TFlaeche* f = flaeche(fi);
        // Negative corners count from the end: -1 in an area of five corners is index 4.
        const int index = f && ei < 0 ? f->Count() + ei : ei;
        if (!f || index < 0 || index >= f->Count() || !f->Punkt(index)) {
            WriteLog(Format(QStringLiteral("SchneideTraufeFrei %s uebersprungen: Ecke %d/%d fehlt"),
                            {ClassName(), fi, ei}),
                     llWarnung);
            return;
        }
        ecken.push_back(f->Punkt(index)->GetPosition());
    }
    // The new outline piece runs from pb through the listed corners to pa, so traufschnittEcken
    // has to name them in that direction.
    ecken.insert(ecken.begin(), pb);
    ecken.push_back(pa);
    for (const RPunkt& p : ecken) {
        // The index is looked up again for each point because every insertion moves v one place
        // on. Inserting right before v puts each point after the previous one and keeps the order.
        const int vor = v ? t->IndexOf(v) : -1;
        if (vor >= 0)
            t->Insert(vor, new TPunkt(p, false));
        else
            t->Add(new TPunkt(p, false));
    }
}

// --- edge check against a real roof area, removal, order -----------------------------------

int TGaube::GetKantenTrefferFlaeche(TFlaeche* flaeche, TGaubenKantenTrefferArray& treffer)
{
    // Cleared before the checks, so an answer of -1 comes with an empty list. The parameter hides
    // the method flaeche(int) in this function.
    treffer.clear();
    if (!AktuellesProjekt || !flaeche || !dynamic_cast<TDach*>(AktuellesProjekt->FindParent(flaeche)))
        return -1;
    treffer = GueltigeKanten();
    int offen = 0;
    for (TGaubenKantenTreffer& k : treffer) {
        const RPunkt d{k.Ende.X - k.Start.X, k.Ende.Y - k.Start.Y, k.Ende.Z - k.Start.Z};
        const double laenge2 = d.X * d.X + d.Y * d.Y + d.Z * d.Z;
        RPunkt s;
        // The length test also protects the division below from an edge whose two ends coincide.
        // An area that is no roof face leaves each edge open.
        if (laenge2 > 1e-12 && flaeche->Typ == ftDach && triffEbene(k.Start, k.Ende, *flaeche, s)
            && gaubenhilfen::haeltGaubenpunkt(*flaeche, s)) {
            // t is the place along the edge, 0 at Start and 1 at Ende. From (0,0,0) to (0,2,0) a
            // hit at (0,3,0) gives 6 / 4 = 1.5, which counts because the edge may be extended.
            // Hits at or behind Start do not.
            const double t = (d.X * (s.X - k.Start.X) + d.Y * (s.Y - k.Start.Y) + d.Z * (s.Z - k.Start.Z)) / laenge2;
            if (t > 1e-6) {
                k.Treffer = s;
                k.Getroffen = true;
            }
        }
        if (!k.Getroffen)
            ++offen;
    }
    return offen;
}

void TGaube::RemoveFlaechenIn(TCADBase& flaechen)
{
    // The first reference point is the viewpoint. Without one there is no side to judge from and
    // nothing is removed.
    auto* r = Bezugspunkte->Count() > 0 ? dynamic_cast<TPunkt*>(Bezugspunkte->Child(0)) : nullptr;
    if (!r)
        return;
    const RPunkt ziel = r->GetPosition();
    auto liegtDahinter = [&](const RPunkt& p0) {
        bool dahinter = false;
        fuerFlaechen(flaechen, [&](TFlaeche& y) {
            RPunkt s;
            // An area is beyond when the line from its first corner to the viewpoint passes
            // through one of the given areas within its outline. Crossing its endless plane is not
            // enough.
            if (!dahinter && triffEbene(p0, ziel, y, s) && zwischen(s, p0, ziel) && gaubenhilfen::haeltGaubenpunkt(y, s))
                dahinter = true;
        });
        return dahinter;
    };
    // The index advances only when nothing was deleted, since the next child moves into the freed
    // place.
    for (int i = 0; i < Count();) {
        auto* x = dynamic_cast<TFlaeche*>(Child(i));
        if (x && x->Count() > 0 && x->Punkt(0) && liegtDahinter(x->Punkt(0)->GetPosition()))
            DeleteAndFree(i);
        else
            ++i;
    }
}

void TGaube::SortFlaechen()
{
    fuerFlaechen(*this, [](TFlaeche& f) {
        if (f.Typ != ftDach)
            return;
        auto ecke = [&](int i) { return f.Punkt(i) ? f.Punkt(i)->GetPosition() : RPunkt{}; };
        auto richtig = [&] {
            const int n = f.Count();
            return n < 2
                   || (ecke(n - 1).X > ecke(0).X && ecke(1).Y > ecke(0).Y && IsEqual(ecke(0).Y, 0));
        };
        // The corner ring is turned one step at a time, with a limit so that a face that never
        // fits still ends the loop. (4,0), (0,0), (0,3), (4,3) becomes (0,0), (0,3), (4,3), (4,0)
        // after one step. The test for Y = 0 needs the dormer in its build frame, before it is
        // placed.
        for (int runde = 0; runde <= f.Count() && !richtig(); ++runde)
            f.Add(f.Extract(0));
        f.CalcLage(false);
    });
    // Areas and corners change their indices here, so records that address them by number, such as
    // Anschluesse, have to be set up for the sorted order.
    Sort([](TQivPersistent* a, TQivPersistent* b) {
        auto* fa = dynamic_cast<TFlaeche*>(a);
        auto* fb = dynamic_cast<TFlaeche*>(b);
        return fa && fb ? VergleicheGaubenflaechen(fa, fb) : 0;
    });
}
