// The intersection of the project's buildings: the cuts along the lines
// where buildings meet, the removal of hidden and shared faces, the merge of
// coplanar areas, the openings of roof windows, and the merge mode that
// joins overlapping buildings into one.
//
// Every pass over pairs first compares bounding boxes kept in one array, so
// pairs of buildings apart cost a few comparisons and no allocation.

#include "project/ProjektVerschneiden.h"

#include "building/Dach.h"
#include "building/Dachfenster.h"
#include "building/Gaube.h"
#include "building/GaubenDirekt.h"
#include "building/Kamin.h"
#include "building/Raumliste.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/Verlegeraster.h"
#include "cad/Schnittobjekte.h"
#include "datapool/vubPosition.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "project/Bemassungsseiten.h"
#include "project/Projekt.h"
#include "project/Ueberdeckung.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Buildings with no roof area sort last.
constexpr double OhneDachflaeche = 1e13;

TDach* dachAn(const TCADBase& liste, int i)
{
    return dynamic_cast<TDach*>(liste.Items(i));
}

bool istFensterart(const TCADBase* o)
{
    return dynamic_cast<const TDachFenster*>(o) || dynamic_cast<const TDachfensterKombination*>(o);
}

// The curved dormers keep their own faces: no coplanar merge with them.
bool istKurvengaube(const TCADBase* o)
{
    return dynamic_cast<const TFledermausGaube*>(o) || dynamic_cast<const TSchweifgaube*>(o);
}

struct Box {
    RPunkt min, max;
};

Box boxVon(TCADBase& o)
{
    Box b;
    InitMinMax(b.min, b.max);
    o.GetMinMax(b.min, b.max);
    return b;
}

// A box with its bounds rounded as BoxenUeberschneiden rounds them, so that
// the many pair tests compare without rounding again.
struct Rundbox {
    double lo[3], hi[3];
};

Rundbox gerundet(const Box& b)
{
    return {{Round4(b.min.X), Round4(b.min.Y), Round4(b.min.Z)}, {Round4(b.max.X), Round4(b.max.Y), Round4(b.max.Z)}};
}

// BoxenUeberschneiden on the rounded bounds.
bool treffen(const Rundbox& a, const Rundbox& b)
{
    for (int k = 0; k < 3; ++k)
        if (a.lo[k] > b.hi[k] || b.lo[k] > a.hi[k])
            return false;
    return true;
}

// The buildings of the child list with their boxes, index for index.
struct Gebaeudeliste {
    std::vector<TDach*> dach;
    std::vector<Rundbox> box;
    std::vector<char> fenster; // a window or a window combination

    // With nur, only those of its buildings, in the list's order.
    explicit Gebaeudeliste(const TCADBase& projekt, const std::vector<TDach*>* nur = nullptr)
    {
        dach.reserve(size_t(projekt.Count()));
        for (int i = 0; i < projekt.Count(); ++i)
            if (TDach* d = dachAn(projekt, i); d && (!nur || std::find(nur->begin(), nur->end(), d) != nur->end()))
                dach.push_back(d);
        box.resize(dach.size());
        fenster.resize(dach.size());
        for (size_t i = 0; i < dach.size(); ++i) {
            neu(i);
            fenster[i] = istFensterart(dach[i]);
        }
    }
    size_t size() const { return dach.size(); }
    void neu(size_t i) { box[i] = gerundet(boxVon(*dach[i])); }
    // The overlap test of the first with the second building.
    bool treffen(size_t i, size_t j) const { return ::treffen(box[i], box[j]); }
};

// Empties the child list without freeing.
void leereOhneFreigabe(TCADBase& liste)
{
    while (liste.Count() > 0)
        liste.Extract(liste.Count() - 1);
}

// The polygon's area in space (Newell's normal).
double inhalt(const TFlaeche& f)
{
    double nx = 0, ny = 0, nz = 0;
    const int n = f.Count();
    for (int i = 0; i < n; ++i) {
        const TPunkt* a = f.Punkt(i);
        const TPunkt* b = f.Punkt((i + 1) % n);
        if (!a || !b)
            continue;
        nx += (a->Y - b->Y) * (a->Z + b->Z);
        ny += (a->Z - b->Z) * (a->X + b->X);
        nz += (a->X - b->X) * (a->Y + b->Y);
    }
    return 0.5 * std::sqrt(nx * nx + ny * ny + nz * nz);
}

// Where the vertical through (x, y) meets the area's plane; false for a
// vertical area.
bool lotAufEbene(const TFlaeche& f, double x, double y, RPunkt& s)
{
    REbene e;
    f.GetEbene(e);
    if (e.Typ == etWrong)
        return false;
    return IntersectGeradeEbene(MakeLotrechteGerade({x, y, 0}), e, s);
}

// The position in plan inside the footprint (strictly, or on its outline too).
bool imGrundriss(TFlaeche& grundriss, const RPunkt& p, bool strikt)
{
    if (grundriss.Count() < 3)
        return false;
    const RPunkt q = AufGrundriss(grundriss, p);
    return strikt ? grundriss.PunktImInneren(q, false) : grundriss.PunktInFlaeche(q, false);
}

bool istWand(const TFlaeche& f)
{
    return f.Typ == ftWand;
}

// A dormer wall that does not stand on the ground.
bool istFreieGaubenwand(const TFlaeche& f)
{
    if (!istWand(f) || f.UnterTyp != itGaube)
        return false;
    for (int i = 0; i < f.Count(); ++i)
        if (const TPunkt* p = f.Punkt(i); p && IsEqual(p->Z, 0))
            return false;
    return true;
}


// --- the cut edges of a pair ---------------------------------------------------------------------

bool gleichePaarung(const TSchnittpunkt& a, const TSchnittpunkt& b)
{
    return (a.Flaeche == b.Flaeche && a.AndereFlaeche == b.AndereFlaeche)
           || (a.Flaeche == b.AndereFlaeche && a.AndereFlaeche == b.Flaeche);
}

// The intersection points of the pair's intersection areas (b's, then a's),
// each position once per pairing of areas and line.
void sammleSchnittpunkte(std::vector<TSchnittpunkt*>& punkte, TDach& a, TDach& b)
{
    punkte.clear();
    for (TDach* d : {&b, &a})
        for (int i = 0; i < d->Verschneidungsflaechen->Count(); ++i) {
            auto* f = dynamic_cast<TFlaeche*>(d->Verschneidungsflaechen->Child(i));
            if (!f)
                continue;
            for (int k = 0; k < f->Schnittpunkte->Count(); ++k) {
                auto* p = dynamic_cast<TSchnittpunkt*>(f->Schnittpunkte->Child(k));
                if (!p)
                    continue;
                const bool doppelt = std::any_of(punkte.begin(), punkte.end(), [&](const TSchnittpunkt* q) {
                    return q->SameAs(p) && gleichePaarung(*p, *q) && IsSameGerade(p->Schnittgerade, q->Schnittgerade);
                });
                if (!doppelt)
                    punkte.push_back(p);
            }
        }
}

std::unique_ptr<TSchnittpunkt> kopieVon(TSchnittpunkt& p)
{
    return std::unique_ptr<TSchnittpunkt>(static_cast<TSchnittpunkt*>(p.Clone()));
}

// The points grouped by their line, each group along its line from the
// point farthest from its first, then cut into edges between equal areas.
std::unique_ptr<TCADBase> bildeSchnittkanten(const std::vector<TSchnittpunkt*>& punkte)
{
    auto kanten = std::make_unique<TCADBase>();
    std::vector<bool> vergeben(punkte.size(), false);
    std::vector<TSchnittpunkt*> gruppe;
    std::vector<TSchnittpunkt*> lauf;
    for (size_t s = 0; s < punkte.size(); ++s) {
        if (vergeben[s])
            continue;
        gruppe.clear();
        for (size_t i = s; i < punkte.size(); ++i)
            if (!vergeben[i] && IsSameGerade(punkte[i]->Schnittgerade, punkte[s]->Schnittgerade)) {
                vergeben[i] = true;
                gruppe.push_back(punkte[i]);
            }
        TSchnittpunkt* weitester = gruppe.front();
        double weite = -1;
        for (TSchnittpunkt* p : gruppe)
            if (const double d = p->Distance(gruppe.front()); d > weite) {
                weite = d;
                weitester = p;
            }
        std::stable_sort(gruppe.begin(), gruppe.end(), [&](const TSchnittpunkt* x, const TSchnittpunkt* y) {
            return x->Distance(weitester) < y->Distance(weitester);
        });
        while (!gruppe.empty()) {
            TSchnittpunkt* erster = gruppe.front();
            lauf.clear();
            auto rest = std::stable_partition(gruppe.begin(), gruppe.end(),
                                              [&](const TSchnittpunkt* p) { return !gleichePaarung(*p, *erster); });
            lauf.assign(rest, gruppe.end());
            gruppe.erase(rest, gruppe.end());
            for (size_t i = 0; i < lauf.size(); i += 2) {
                auto* kante = new TSchnittkante();
                kante->Anfang = kopieVon(*lauf[i]);
                if (i + 1 < lauf.size())
                    kante->Ende = kopieVon(*lauf[i + 1]);
                else
                    kante->Ende.reset();
                kante->Flaeche1 = erster->Flaeche;
                kante->Flaeche2 = erster->AndereFlaeche;
                kanten->Add(kante);
            }
        }
    }
    return kanten;
}

// The building's areas become the pieces of its intersection areas clipped
// by the cut edges; the pieces are made before the old areas go. The
// intersection areas stay until both buildings of the pair are clipped: the
// cut edges point at them.
void schneideGebaeude(TDach& d, TCADBase* kanten)
{
    TCADBase stuecke;
    for (int i = 0; i < d.Verschneidungsflaechen->Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(d.Verschneidungsflaechen->Child(i))) {
            std::unique_ptr<TCADBase> teile;
            try {
                teile = f->SchneideMit(kanten);
            } catch (const Exception& e) {
                // Which area of which building, for the command that tells it.
                throw Exception(Format(Translate(QStringLiteral("Die Fläche \"%s\" von \"%s\" lässt sich nicht an "
                                                                "den anderen Gebäuden zuschneiden: %s")),
                                       {f->Name, d.Name, e.Message()}));
            }
            while (teile->Count() > 0)
                stuecke.Add(teile->Extract(0));
        }
    d.Clear();
    while (stuecke.Count() > 0)
        d.Add(stuecke.Extract(0));
}

void neueVerschneidungsflaechen(TDach& d)
{
    d.Verschneidungsflaechen = std::make_unique<TCADBase>();
    KloneListe(*d.Verschneidungsflaechen, d);
}

void loescheSchnittdaten(TDach& d)
{
    d.Schnittgeraden->Clear();
    d.Schnittknoten->Clear();
    if (d.Verschneidungsflaechen)
        EntferneSchnittpunkteInListe(*d.Verschneidungsflaechen);
}

// --- hidden areas and covered overhangs ----------------------------------------------------------

bool istVerdecktIn(TFlaeche& f, TDach& anderes)
{
    TFlaeche* grundriss = anderes.GetGrundriss();
    if (!grundriss || grundriss->Count() < 3 || f.Count() == 0)
        return false;
    for (int i = 0; i < f.Count(); ++i)
        if (TPunkt* p = f.Punkt(i); !p || !imGrundriss(*grundriss, p->GetPosition(), false))
            return false;
    if (anderes.ContainsPunkt(f.GetInnenpunkt()))
        return true;
    for (int i = 0; i < f.Count(); ++i)
        if (anderes.ContainsPunkt(f.Punkt(i)->GetPosition()))
            return true;
    return false;
}

void entferneVerdeckte(TDach& d, TDach& anderes, bool auchWinzige)
{
    for (int i = d.Count() - 1; i >= 0; --i) {
        auto* f = dynamic_cast<TFlaeche*>(d.Child(i));
        if (f && (istVerdecktIn(*f, anderes) || (auchWinzige && Round4(inhalt(*f)) < 0.001)))
            d.DeleteAndFree(i);
    }
}

// Some area of the buildings other than f lies above every corner of f, or
// at its height.
bool liegtUnterAnderer(const std::vector<TDach*>& gebaeude, TFlaeche& f)
{
    for (TDach* d : gebaeude) {
        for (int k = 0; d && k < d->Count(); ++k) {
            auto* g = dynamic_cast<TFlaeche*>(d->Child(k));
            if (!g || g == &f || g->Count() < 3)
                continue;
            bool alle = true;
            for (int i = 0; i < f.Count() && alle; ++i) {
                const TPunkt* p = f.Punkt(i);
                RPunkt s;
                alle = p && lotAufEbene(*g, p->X, p->Y, s) && Round4(s.Z) >= Round4(p->Z) && g->PunktInFlaeche(s, false);
            }
            if (alle)
                return true;
        }
    }
    return false;
}

void entferneVerdeckteUeberstaende(const std::vector<TDach*>& gebaeude, TDach& d)
{
    TFlaeche* grundriss = d.GetGrundriss();
    if (!grundriss || grundriss->Count() < 3)
        return;
    for (int i = d.Count() - 1; i >= 0; --i) {
        auto* f = dynamic_cast<TFlaeche*>(d.Child(i));
        if (!f || istWand(*f) || f->Count() == 0)
            continue;
        bool ecke = false;
        for (int k = 0; k < f->Count() && !ecke; ++k)
            ecke = imGrundriss(*grundriss, f->Punkt(k)->GetPosition(), true);
        for (int k = 0; k < grundriss->Count() && !ecke; ++k) {
            RPunkt s;
            const TPunkt* g = grundriss->Punkt(k);
            ecke = lotAufEbene(*f, g->X, g->Y, s) && f->PunktImInneren(s, false);
        }
        if (!ecke && liegtUnterAnderer(gebaeude, *f))
            d.DeleteAndFree(i);
    }
}

// --- shared faces, window openings, coplanar merge -----------------------------------------------

// The same corners, run the other way round.
bool gegenlaeufigGleich(TFlaeche& a, TFlaeche& b)
{
    const int n = a.Count();
    if (n < 2 || n != b.Count() || a.Typ != b.Typ || !a.GleichePunkte(b) || !b.GleichePunkte(a))
        return false;
    int k = -1;
    for (int i = 0; i < n && k < 0; ++i)
        if (b.Punkt(i)->SameAs(a.Punkt(0)))
            k = i;
    return k >= 0 && b.Punkt((k - 1 + n) % n)->SameAs(a.Punkt(1));
}

bool entferneGemeinsameFlaechen(TDach& p, TDach& q)
{
    bool geaendert = false;
    for (int i = p.Count() - 1; i >= 0; --i) {
        auto* a = dynamic_cast<TFlaeche*>(p.Child(i));
        if (!a)
            continue;
        for (int k = q.Count() - 1; k >= 0; --k)
            if (auto* b = dynamic_cast<TFlaeche*>(q.Child(k)); b && a->Ueberschneidet(b) && gegenlaeufigGleich(*a, *b)) {
                q.DeleteAndFree(k);
                p.DeleteAndFree(i);
                geaendert = true;
                break;
            }
    }
    return geaendert;
}

bool hatGleicheFehlflaeche(TFlaeche& f, TFlaeche& umriss)
{
    for (int i = 0; i < f.Fehlflaechen->Count(); ++i)
        if (auto* fehl = dynamic_cast<TFlaeche*>(f.Fehlflaechen->Child(i));
            fehl && fehl->Count() == umriss.Count() && fehl->GleichePunkte(umriss))
            return true;
    return false;
}

void setzeFensterausschnitt(TFlaeche& f, TFlaeche& fensterflaeche)
{
    // A later pass meets the same window again: one opening per window.
    if (hatGleicheFehlflaeche(f, fensterflaeche))
        return;
    std::unique_ptr<TFlaeche> fehl(static_cast<TFlaeche*>(fensterflaeche.Clone()));
    fehl->Typ = ftDach;
    fehl->SetUnterTyp(itFehl);
    fehl->SetName(QString::fromUtf8("Fehlfläche ") + fensterflaeche.Name);
    f.Fehlflaechen->Add(fehl.release());
}

// The window's own area: the first area of the window or of an element.
TFlaeche* eigeneFlaeche(const TCADBase* fenster)
{
    return fenster && fenster->Count() > 0 ? dynamic_cast<TFlaeche*>(fenster->Child(0)) : nullptr;
}

// Whether the area holds the window w, so that w cuts its opening there: a
// single window by the first corner of its own area, a combination by all
// corners of its elements.
bool haeltFenster(TFlaeche& f, TDach& w)
{
    if (auto* kombination = dynamic_cast<TDachfensterKombination*>(&w))
        return kombination->CheckFenster(f);
    TFlaeche* eigene = eigeneFlaeche(&w);
    return eigene && eigene->Count() > 0 && f.PunktInFlaeche(eigene->Punkt(0)->GetPosition(), false);
}

// The openings of the window w in the areas of d that hold it.
void schneideFensterEin(TDach& w, TDach& d)
{
    auto* kombination = dynamic_cast<TDachfensterKombination*>(&w);
    TFlaeche* eigene = kombination ? nullptr : eigeneFlaeche(&w);
    if (!kombination && (!eigene || eigene->Count() == 0))
        return;
    for (int i = 0; i < d.Count(); ++i) {
        auto* f = dynamic_cast<TFlaeche*>(d.Child(i));
        if (!f || !haeltFenster(*f, w))
            continue;
        if (!kombination) {
            setzeFensterausschnitt(*f, *eigene);
        } else {
            for (int e = 0; e < kombination->Elemente->Count(); ++e)
                if (TFlaeche* ff = eigeneFlaeche(kombination->Elemente->Child(e)))
                    setzeFensterausschnitt(*f, *ff);
        }
    }
}

// Frees the areas of the building that have no corners; how many.
int entferneLeere(TDach& d)
{
    int n = 0;
    for (int i = d.Count() - 1; i >= 0; --i)
        if (auto* f = dynamic_cast<TFlaeche*>(d.Child(i)); f && f->Count() == 0) {
            d.DeleteAndFree(i);
            ++n;
        }
    return n;
}

bool vereinigbar(const TFlaeche& f)
{
    return f.Count() > 0 && !istFreieGaubenwand(f);
}

// a and b merged: a dormer area takes the other, else b takes a.
void verschmelze(TFlaeche& a, TFlaeche& b)
{
    if (a.UnterTyp == itGaube && b.UnterTyp != itGaube)
        b.VereinigeMit(a);
    else
        a.VereinigeMit(b);
}

// a and b merged when coplanar.
void vereinige(TFlaeche& a, TFlaeche& b)
{
    if (vereinigbar(a) && vereinigbar(b) && IsSameEbene(a.Ebene(), b.Ebene()))
        verschmelze(a, b);
}

void vereinigeUeberKreuz(TDach& von, TDach& nach)
{
    for (int i = 0; i < von.Count(); ++i)
        if (auto* a = dynamic_cast<TFlaeche*>(von.Child(i)))
            for (int k = 0; k < nach.Count() && a->Count() > 0; ++k)
                if (auto* b = dynamic_cast<TFlaeche*>(nach.Child(k)))
                    vereinige(*a, *b);
}

void vereinigeInnen(TDach& d, bool ohneFreieGaubenwaende)
{
    // Each area's plane taken once, again only for the two of a merge.
    const std::vector<TFlaeche*> flaechen = FlaechenIn(d);
    std::vector<REbene> ebene(flaechen.size());
    std::vector<char> bekannt(flaechen.size(), 0);
    auto ebeneVon = [&](size_t i) -> const REbene& {
        if (!bekannt[i]) {
            flaechen[i]->GetEbene(ebene[i]);
            bekannt[i] = 1;
        }
        return ebene[i];
    };
    for (size_t i = 0; i < flaechen.size(); ++i)
        for (size_t k = i + 1; k < flaechen.size(); ++k) {
            TFlaeche& a = *flaechen[i];
            TFlaeche& b = *flaechen[k];
            if (a.Count() == 0 || b.Count() == 0)
                continue;
            if (ohneFreieGaubenwaende) {
                if (!vereinigbar(a) || !vereinigbar(b) || !IsSameEbene(ebeneVon(i), ebeneVon(k)))
                    continue;
                verschmelze(a, b);
            } else if (IsSameEbene(ebeneVon(i), ebeneVon(k))) {
                a.VereinigeMit(b);
            } else {
                continue;
            }
            bekannt[i] = bekannt[k] = 0;
        }
}

// One pair of a pass: window openings, or the coplanar merge across and
// within both buildings. The number of areas emptied.
int fensterUndVereinigung(TDach& p, TDach& q, const Gebaeudeliste& liste, size_t ip, size_t iq)
{
    if (liste.fenster[ip] || liste.fenster[iq]) {
        if (liste.fenster[ip] && liste.treffen(iq, ip))
            schneideFensterEin(p, q);
        else if (liste.fenster[iq] && liste.treffen(ip, iq))
            schneideFensterEin(q, p);
        return 0;
    }
    if (istKurvengaube(&p) || istKurvengaube(&q))
        return 0;
    int leer = 0;
    for (;;) {
        vereinigeUeberKreuz(p, q);
        vereinigeUeberKreuz(q, p);
        vereinigeInnen(p, true);
        vereinigeInnen(q, true);
        const int n = entferneLeere(p) + entferneLeere(q);
        if (n == 0)
            return leer;
        leer += n;
    }
}

// --- walls under valleys -------------------------------------------------------------------------

bool kreuzenImGrundriss(const RPunkt& a, const RPunkt& b, const RPunkt& c, const RPunkt& d, double& t, double& u)
{
    const double rx = b.X - a.X, ry = b.Y - a.Y, sx = d.X - c.X, sy = d.Y - c.Y;
    const double nenner = rx * sy - ry * sx;
    if (std::abs(nenner) < 1e-12)
        return false;
    t = ((c.X - a.X) * sy - (c.Y - a.Y) * sx) / nenner;
    u = ((c.X - a.X) * ry - (c.Y - a.Y) * rx) / nenner;
    constexpr double rand = 1e-6;
    return t > rand && t < 1 - rand && u > rand && u < 1 - rand;
}

// The area ends on an edge of the wall, or the wall's edge runs in its plane
// from its outline to where another building's roof covers it.
bool istNachbar(const TFlaeche* kandidat, const TFlaeche& wand, const TDach& d)
{
    if (!kandidat || kandidat == &wand || d.IndexOf(kandidat) < 0)
        return false;
    for (int i = 0; i < wand.Count(); ++i) {
        const TPunkt* a = wand.Punkt(i);
        const TPunkt* b = wand.Punkt((i + 1) % wand.Count());
        if (!a || !b)
            continue;
        const bool ra = kandidat->PunktAufRandP(a), rb = kandidat->PunktAufRandP(b);
        if ((ra && rb) || (ra && kandidat->PunktInEbene(b->GetPosition()))
            || (rb && kandidat->PunktInEbene(a->GetPosition())))
            return true;
    }
    return false;
}

// The corner vertically onto the nearest roof area of the building over it.
void aufDachflaeche(TDach& d, TPunkt& ecke)
{
    double bester = 1e300;
    RPunkt ziel = ecke.GetPosition();
    for (int i = 0; i < d.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(d.Child(i)); f && f->Typ == ftDach) {
            RPunkt s;
            if (lotAufEbene(*f, ecke.X, ecke.Y, s) && Round4(s.Z) >= Round4(ecke.Z) - 1e-9 && f->PunktInFlaeche(s, false)
                && s.Z - ecke.Z < bester) {
                bester = s.Z - ecke.Z;
                ziel = s;
            }
        }
    if (bester < 1e300)
        ecke.SetPosition(ziel);
}

void entferneAusserhalb(TFlaeche& f)
{
    for (int i = f.Schnittpunkte->Count() - 1; i >= 0; --i)
        if (auto* p = dynamic_cast<TPunkt*>(f.Schnittpunkte->Child(i)); p && !f.PunktInFlaeche(p->GetPosition(), false))
            f.Schnittpunkte->DeleteAndFree(i);
    for (int i = f.Fehlflaechen->Count() - 1; i >= 0; --i)
        if (auto* fehl = dynamic_cast<TFlaeche*>(f.Fehlflaechen->Child(i))) {
            bool drin = true;
            for (int k = 0; k < fehl->Count() && drin; ++k)
                drin = f.PunktInFlaeche(fehl->Punkt(k)->GetPosition(), false);
            if (!drin)
                f.Fehlflaechen->DeleteAndFree(i);
        }
}

// Only the buildings the run rebuilt: the others keep the walls of the run
// that built them, which had this step already, and a second pass would
// take a crossing that run left.
template <class ImTeil>
bool waendeAnKehlen(TProjekt& projekt, ImTeil imTeil)
{
    if (!projekt.TypKanten)
        return false;
    const TKantentyp arten[] = {ktKehle, ktBruchSchraegLinks, ktBruchSchraegRechts};
    bool geaendert = false;
    for (int b = 0; b < projekt.Count(); ++b) {
        TDach* d = dachAn(projekt, b);
        if (d && !imTeil(d))
            continue;
        for (int w = 0; d && w < d->Count(); ++w) {
            auto* wand = dynamic_cast<TFlaeche*>(d->Child(w));
            if (!wand || !istWand(*wand))
                continue;
            bool wandGeaendert = false;
            for (int i = 0; i < wand->Count(); ++i) {
                TPunkt* c = wand->Punkt(i);
                TPunkt* n = wand->Punkt((i + 1) % wand->Count());
                if (!c || !n || c->AutoKantentyp != ktWandabschlussoben)
                    continue;
                for (TKantentyp art : arten) {
                    TKantenTypInfo* info = projekt.TypKanten->Info(art);
                    bool eingefuegt = false;
                    for (int k = 0; info && k < info->Count() && !eingefuegt; ++k) {
                        TKante* kante = info->Kante(k);
                        if (!kante || !kante->StartPunkt || !kante->EndPunkt
                            || !(istNachbar(kante->Flaeche1, *wand, *d) || istNachbar(kante->Flaeche2, *wand, *d)))
                            continue;
                        const RPunkt ks = kante->StartPunkt->GetPosition(), ke = kante->EndPunkt->GetPosition();
                        double t = 0, u = 0;
                        if (!kreuzenImGrundriss(c->GetPosition(), n->GetPosition(), ks, ke, t, u))
                            continue;
                        const RPunkt x{ks.X + u * (ke.X - ks.X), ks.Y + u * (ke.Y - ks.Y), ks.Z + u * (ke.Z - ks.Z)};
                        auto* neu = new TPunkt(x, false);
                        neu->SetAutoKantentyp(ktWandabschlussoben);
                        wand->Insert(i + 1, neu);
                        aufDachflaeche(*d, *c);
                        aufDachflaeche(*d, *n);
                        eingefuegt = wandGeaendert = true;
                    }
                    if (eingefuegt)
                        break;
                }
            }
            if (wandGeaendert) {
                wand->CalcLage(false);
                entferneAusserhalb(*wand);
                geaendert = true;
            }
        }
    }
    return geaendert;
}

// --- windows held for the rooms ------------------------------------------------------------------

// The openings a held window cuts: a combination's are cut-outs of its roof
// face; a single window's are its own areas' outlines, of no type.
std::vector<std::unique_ptr<TFlaeche>> oeffnungenVon(TDach& fenster)
{
    if (auto* k = dynamic_cast<TDachfensterKombination*>(&fenster); k && k->Umrisse && k->Umrisse->Count() > 0)
        return k->Dachausschnitte();
    std::vector<std::unique_ptr<TFlaeche>> oeffnungen;
    for (TFlaeche* f : FlaechenIn(fenster)) {
        PunkteArray ecken;
        f->GetPunkteArray(ecken);
        if (!ecken.empty())
            oeffnungen.push_back(CreateFromArray<TFehlFlaeche>(ecken, ftUnbekannt, itNone, 0));
    }
    return oeffnungen;
}

// The fixed windows out of the child list, their openings out of the other
// buildings' areas; the windows taken out are added to entnommen.
bool entferneFesteFenster(TProjekt& projekt, std::vector<TCADBase*>* entnommen)
{
    std::vector<TDach*> fenster;
    for (int i = projekt.Count() - 1; i >= 0; --i)
        if (TDach* d = dachAn(projekt, i); d && istFensterart(d) && d->IsFixiert()) {
            projekt.Extract(i);
            fenster.insert(fenster.begin(), d);
        }
    for (TDach* w : fenster) {
        const std::vector<std::unique_ptr<TFlaeche>> umrisse = oeffnungenVon(*w);
        auto istOeffnung = [&](TFlaeche& fehl) {
            if (fehl.Count() == 0)
                return false;
            for (int k = 0; k < fehl.Count(); ++k) {
                const RPunkt p = fehl.Punkt(k)->GetPosition();
                if (std::none_of(umrisse.begin(), umrisse.end(), [&](const auto& u) { return u->FindEckpunkt(p); }))
                    return false;
            }
            return true;
        };
        for (int b = 0; b < projekt.Count(); ++b) {
            TDach* d = dachAn(projekt, b);
            if (!d || istFensterart(d))
                continue;
            for (TFlaeche* f : FlaechenIn(*d)) {
                bool entfernt = false;
                for (int k = f->Fehlflaechen->Count() - 1; k >= 0; --k)
                    if (auto* fehl = dynamic_cast<TFlaeche*>(f->Fehlflaechen->Child(k)); fehl && istOeffnung(*fehl)) {
                        f->Fehlflaechen->DeleteAndFree(k);
                        entfernt = true;
                    }
                if (entfernt)
                    f->SetVerlegeraster(nullptr);
            }
        }
    }
    if (entnommen)
        entnommen->insert(entnommen->end(), fenster.begin(), fenster.end());
    return !fenster.empty();
}

// The room areas' window lists of the building.
template <class Action>
void forEachFensterliste(const TDach& dach, Action action)
{
    TRaumliste* raeume = dach.Raumliste.get();
    for (int r = 0; raeume && r < raeume->Count(); ++r)
        if (TCADBase* raum = raeume->Child(r))
            for (TFlaeche* f : FlaechenIn(*raum))
                if (f->Fensterkombinationen)
                    action(*f->Fensterkombinationen);
}

void leereGehalteneFenster(TProjekt& projekt, TDach& dach)
{
    forEachFensterliste(dach, [&](TCADBase& liste) {
        for (int i = 0; i < liste.Count(); ++i)
            projekt.Extract(liste.Items(i));
        liste.Clear();
    });
}

// The buildings' wall windows, saved before the areas are rebuilt.
struct GesicherteWandfenster {
    TDach* dach;
    std::unique_ptr<TCADBase> fenster;
};

// The cap of the repeated merge passes: one more than the project's
// buildings have areas.
int vereinigungsDurchlaeufe(const TCADBase& projekt)
{
    int flaechen = 0;
    for (int i = 0; i < projekt.Count(); ++i)
        if (TDach* d = dachAn(projekt, i))
            flaechen += d->Count();
    return flaechen + 1;
}

// --- the model the last run left -----------------------------------------------------------------

void mische(quint64& h, quint64 v)
{
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

void mische(quint64& h, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    mische(h, bits);
}

void mischeFlaechen(quint64& h, const TCADBase& liste, bool mitZeigern)
{
    mische(h, quint64(liste.Count()));
    for (TFlaeche* f : FlaechenIn(liste)) {
        if (mitZeigern)
            mische(h, quint64(reinterpret_cast<quintptr>(f)));
        mische(h, quint64(f->Typ) << 8 | quint64(f->UnterTyp));
        mische(h, quint64(f->Count()));
        for (int i = 0; i < f->Count(); ++i)
            if (const TPunkt* p = f->Punkt(i)) {
                mische(h, p->X);
                mische(h, p->Y);
                mische(h, p->Z);
            }
        mische(h, quint64(f->Fehlflaechen->Count()));
        for (TFlaeche* fehl : FlaechenIn(*f->Fehlflaechen))
            for (int i = 0; i < fehl->Count(); ++i)
                if (const TPunkt* p = fehl->Punkt(i)) {
                    mische(h, p->X);
                    mische(h, p->Y);
                }
    }
}

// The building's areas and original areas: corners, kinds and cut-outs.
quint64 fingerabdruck(TDach& d)
{
    quint64 h = quint64(reinterpret_cast<quintptr>(&d));
    mischeFlaechen(h, d, true);
    mischeFlaechen(h, *d.OriginalFlaechen, false);
    return h;
}

// The box in plan of the areas the building is rebuilt from.
Box urbox(TDach& d)
{
    Box b;
    InitMinMax(b.min, b.max);
    if (d.OriginalFlaechen && d.OriginalFlaechen->Count() > 0)
        d.OriginalFlaechen->GetMinMax(b.min, b.max);
    else
        d.GetMinMax(b.min, b.max);
    return b;
}

void erweitere(Box& a, const Box& b)
{
    a.min = {std::min(a.min.X, b.min.X), std::min(a.min.Y, b.min.Y), std::min(a.min.Z, b.min.Z)};
    a.max = {std::max(a.max.X, b.max.X), std::max(a.max.Y, b.max.Y), std::max(a.max.Z, b.max.Z)};
}

} // namespace

bool GebaeudeImPlanNahe(const RPunkt& minA, const RPunkt& maxA, const RPunkt& minB, const RPunkt& maxB)
{
    constexpr double rand = 0.1;
    const bool leer = !(minA.X <= maxA.X && minA.Y <= maxA.Y) || !(minB.X <= maxB.X && minB.Y <= maxB.Y);
    return leer
           || (minA.X <= maxB.X + rand && minB.X <= maxA.X + rand && minA.Y <= maxB.Y + rand
               && minB.Y <= maxA.Y + rand);
}

QString VerbundenerGebaeudename(const QString& a, const QString& b)
{
    const QString trenner = QStringLiteral(" - ");
    QString zusammen = a;
    zusammen.replace(trenner, QStringLiteral("\n"));
    QString zweiter = b;
    zweiter.replace(trenner, QStringLiteral("\n"));
    zusammen += QLatin1Char('\n') + zweiter;
    QStringList teile;
    for (const QString& zeile : zusammen.split(QLatin1Char('\n'))) {
        const QString t = zeile.trimmed();
        if (!t.isEmpty() && !teile.contains(t))
            teile << t;
    }
    return teile.join(trenner);
}

std::vector<TDach*> GehalteneFenster(const TDach& dach)
{
    std::vector<TDach*> fenster;
    forEachFensterliste(dach, [&](TCADBase& liste) {
        for (int i = 0; i < liste.Count(); ++i)
            if (auto* w = dynamic_cast<TDach*>(liste.Items(i)); w && istFensterart(w))
                fenster.push_back(w);
    });
    return fenster;
}

std::vector<TMitnahme> Mitnahmen(TProjekt& projekt, const std::vector<TCADBase*>& gebaeude)
{
    std::vector<TMitnahme> mit;
    auto inListe = [&](const TCADBase* o) { return std::find(gebaeude.begin(), gebaeude.end(), o) != gebaeude.end(); };
    // Buildings of the list that carry: no window, and no dormer that goes
    // with a building itself.
    auto traegt = [&](const TDach* d) {
        return d && !istFensterart(d) && inListe(d) && !WirdMitgenommen(mit, d);
    };
    for (int i = 0; i < projekt.Count(); ++i)
        if (auto* gaube = dynamic_cast<TGaube*>(dachAn(projekt, i)); gaube && !gaube->IsFixiert()) {
            TDach* haus = gaube->GetHaus();
            if (haus && haus != gaube && !dynamic_cast<TGaube*>(haus) && traegt(haus))
                mit.push_back({gaube, haus, true});
        }
    const size_t gauben = mit.size();
    for (int i = 0; i < projekt.Count(); ++i) {
        TDach* w = dachAn(projekt, i);
        // Held and fixed windows go with their room.
        if (!w || !istFensterart(w) || w->IsFixiert())
            continue;
        auto haelt = [&](TDach& d) {
            const std::vector<TFlaeche*> flaechen = FlaechenIn(d);
            return std::any_of(flaechen.begin(), flaechen.end(), [&](TFlaeche* f) { return haeltFenster(*f, *w); });
        };
        TMitnahme m{w, nullptr, true};
        for (size_t g = 0; g < gauben && !m.Traeger; ++g)
            if (haelt(*mit[g].Objekt))
                m.Traeger = mit[g].Objekt;
        for (int k = 0; k < projekt.Count() && !m.Traeger; ++k)
            if (TDach* d = dachAn(projekt, k); d && d != w && traegt(d) && haelt(*d)) {
                m.Traeger = d;
                // A dormer of the list is placed anew: its windows follow it.
                m.Starr = !dynamic_cast<TGaube*>(d);
            }
        if (m.Traeger)
            mit.push_back(m);
    }
    // A chimney goes rigidly with the building (or the dormer going with
    // one) whose face is under its head, as its placing finds that face.
    for (int i = 0; i < projekt.Count(); ++i) {
        auto* kamin = dynamic_cast<TKamin*>(dachAn(projekt, i));
        if (!kamin || kamin->IsFixiert())
            continue;
        for (int k = 0; k < projekt.Count(); ++k)
            if (TDach* d = dachAn(projekt, k); d && d != kamin && kamin->FlaecheUnterKopf(*d)) {
                if (traegt(d) || (dynamic_cast<TGaube*>(d) && WirdMitgenommen(mit, d)))
                    mit.push_back({kamin, d, true});
                break;
            }
    }
    return mit;
}

bool WirdMitgenommen(const std::vector<TMitnahme>& mitnahmen, const TCADBase* objekt)
{
    return std::any_of(mitnahmen.begin(), mitnahmen.end(), [&](const TMitnahme& m) { return m.Objekt == objekt; });
}

void MitnahmenAnfuegen(std::vector<TCADBase*>& bewegt, const std::vector<TMitnahme>& mitnahmen)
{
    for (const TMitnahme& m : mitnahmen)
        if (std::find(bewegt.begin(), bewegt.end(), m.Objekt) == bewegt.end())
            bewegt.push_back(m.Objekt);
}

TGaubenstand GaubenstandVon(TGaube& gaube)
{
    TGaubenstand stand;
    auto* erste = gaube.Sicherungsflaechen && gaube.Sicherungsflaechen->Count() > 0
                      ? dynamic_cast<TFlaeche*>(gaube.Sicherungsflaechen->Child(0))
                      : nullptr;
    if (!erste || erste->Count() < 2)
        return stand;
    stand.A = erste->Punkt(0)->GetPosition();
    stand.B = erste->Punkt(erste->Count() - 1)->GetPosition();
    stand.Gueltig = std::hypot(stand.B.X - stand.A.X, stand.B.Y - stand.A.Y) > 1e-6;
    return stand;
}

void AufsDachLegen(TDach& fenster)
{
    if (auto* w = dynamic_cast<TDachFenster*>(&fenster))
        w->PlaceOnDachflaeche();
    else if (auto* k = dynamic_cast<TDachfensterKombination*>(&fenster))
        k->PlaceOnDachflaeche();
}

void DerGaubeFolgen(const std::vector<TMitnahme>& mitnahmen, TGaube& gaube, const TGaubenstand& vorher)
{
    const TGaubenstand jetzt = GaubenstandVon(gaube);
    for (const TMitnahme& m : mitnahmen) {
        if (m.Starr || m.Traeger != &gaube)
            continue;
        if (vorher.Gueltig && jetzt.Gueltig) {
            // Turned clockwise in plan, as DrehenGrad turns about the vertical.
            const double w = RadToDeg(std::atan2(vorher.B.Y - vorher.A.Y, vorher.B.X - vorher.A.X)
                                      - std::atan2(jetzt.B.Y - jetzt.A.Y, jetzt.B.X - jetzt.A.X));
            if (!IsEqual(w, 0))
                m.Objekt->DrehenGrad(vorher.A, 0, 0, w);
            m.Objekt->Verschieben(jetzt.A.X - vorher.A.X, jetzt.A.Y - vorher.A.Y, jetzt.A.Z - vorher.A.Z);
        }
        AufsDachLegen(*m.Objekt);
    }
}

void GaubeVersetzen(TGaube& gaube, double dx, double dy, TCADBase* partner, const std::vector<TMitnahme>& mitnahmen)
{
    const bool aufDach = gaube.GetHaus() != nullptr;
    const TGaubenstand vorher = GaubenstandVon(gaube);
    gaube.Verschieben(dx, dy, 0);
    if (aufDach)
        gaube.PlatziereAnOrt(partner);
    else
        gaube.PlatziereGaube(partner, true);
    DerGaubeFolgen(mitnahmen, gaube, vorher);
}

bool GaubenAnker(TGaube& gaube, TDach& haus, RPunkt& anker)
{
    const TGaubenstand stand = GaubenstandVon(gaube);
    if (!stand.Gueltig || !AktuellesProjekt)
        return false;
    TFlaeche* dach = nullptr;
    for (TFlaeche* f : gaube.SammleDachflaechenUnterGaube(false, 100))
        if (!dach && AktuellesProjekt->FindParent(f) == &haus)
            dach = f;
    if (!dach)
        return false;
    // The house wall under the face; without one the dormer's own front.
    TFlaeche* wand = gaube.FindHauswand(*dach);
    if (!wand && gaube.Sicherungsflaechen->Count() > 0)
        wand = dynamic_cast<TFlaeche*>(gaube.Sicherungsflaechen->Child(0));
    RRaumgerade traufe;
    if (!wand || !IntersectEbenen(wand->Ebene(), dach->Ebene(), traufe))
        return false;
    const REbene w = wand->Ebene(), d = dach->Ebene();
    const RPunkt m = CalcMitte(stand.A, stand.B);
    REbene quer;
    // CalcEbene answers true for points that span no plane.
    return !CalcEbene(m, {m.X + w.A, m.Y + w.B, m.Z + w.C}, {m.X + d.A, m.Y + d.B, m.Z + d.C}, quer)
           && IntersectGeradeEbene(traufe, quer, anker);
}

void GehalteneFensterAusListe(TProjekt& projekt)
{
    for (int b = 0; b < projekt.Count(); ++b)
        if (TDach* d = dachAn(projekt, b))
            for (TDach* w : GehalteneFenster(*d))
                projekt.Extract(w);
}

bool TProjekt::RemoveFixedDachfenster()
{
    return entferneFesteFenster(*this, nullptr);
}

void TProjekt::CleanupDachfenster()
{
    if (RemoveFixedDachfenster())
        Refresh();
    bool ausschnitte = false;
    for (int b = 0; b < Count(); ++b) {
        TDach* d = dachAn(*this, b);
        if (!d)
            continue;
        for (TDach* w : GehalteneFenster(*d)) {
            if (IndexOf(w) < 0)
                Add(w);
            for (const auto& umriss : oeffnungenVon(*w)) {
                PunkteArray ecken;
                umriss->GetPunkteArray(ecken);
                if (ecken.empty())
                    continue;
                for (TFlaeche* f : FlaechenIn(*d)) {
                    const bool haelt = std::all_of(ecken.begin(), ecken.end(),
                                                   [&](const RPunkt& p) { return f->PunktInFlaeche(p, false); });
                    if (!haelt || hatGleicheFehlflaeche(*f, *umriss))
                        continue;
                    FuegeFensterausschnittEin(*f, *umriss);
                    f->SetVerlegeraster(nullptr);
                    ausschnitte = true;
                }
            }
        }
    }
    if (ausschnitte)
        Refresh();
}

void TProjekt::Verschneiden()
{
    verschneide(nullptr);
}

// Rebuilding only a part gives the model of a full run when the part holds
// every building that the pairs, the hidden-area test and the merge can
// reach from the changed ones, where they are now and where the last run
// had them, and the rest is as the last run left it: pairs outside the part
// meet nothing of it, so their run would repeat the last. Windows reach
// across the whole project; with any, the run is full.
void TProjekt::VerschneidenNachEinfuegen(TDach* neu)
{
    verschneideNach(neu ? std::vector<TDach*>{neu} : std::vector<TDach*>{}, true);
}

void TProjekt::VerschneidenNachAenderung(const std::vector<TDach*>& geaendert)
{
    verschneideNach(geaendert, false);
}

void TProjekt::VerschneidenNachAenderung(const std::vector<TCADBase*>& geaendert)
{
    std::vector<TDach*> daecher;
    for (TCADBase* o : geaendert) {
        auto* d = dynamic_cast<TDach*>(o);
        if (!d) {
            verschneide(nullptr);
            return;
        }
        daecher.push_back(d);
    }
    verschneideNach(daecher, false);
}

void TProjekt::ErsetzeImVerschnittstand(const TDach* alt, const TDach* neu)
{
    for (Verschnittstand& stand : m_verschnittStand)
        if (stand.dach == alt)
            stand.dach = neu;
}

void TProjekt::verschneideNach(const std::vector<TDach*>& geaendert, bool eingefuegt)
{
    auto istGeaendert = [&](const TDach* d) { return std::find(geaendert.begin(), geaendert.end(), d) != geaendert.end(); };
    bool teilweise = !geaendert.empty() && !m_verschnittStand.empty()
                     && m_verschnittGleicheEbene == UserSettings.poSchneideGleicheEbene;
    for (TDach* d : geaendert)
        teilweise = teilweise && d && IndexOf(d) >= 0;
    std::vector<TDach*> gebaeude;
    for (int i = 0; teilweise && i < Count(); ++i)
        if (TDach* d = dachAn(*this, i)) {
            teilweise = !istFensterart(d) && !d->HasRaumfenster() && GehalteneFenster(*d).empty();
            gebaeude.push_back(d);
        }
    // Every building of the last run in its place and, but for the changed
    // ones, as that run left it; the inserted ones were not there.
    std::vector<const Verschnittstand*> stand(gebaeude.size(), nullptr);
    size_t k = 0;
    for (size_t i = 0; teilweise && i < gebaeude.size(); ++i) {
        const bool geaendertes = istGeaendert(gebaeude[i]);
        if (eingefuegt && geaendertes)
            continue;
        teilweise = k < m_verschnittStand.size() && m_verschnittStand[k].dach == gebaeude[i]
                    && (geaendertes || m_verschnittStand[k].abdruck == fingerabdruck(*gebaeude[i]));
        stand[i] = &m_verschnittStand[k++];
    }
    teilweise = teilweise && k == m_verschnittStand.size();
    if (!teilweise) {
        verschneide(nullptr);
        return;
    }
    // The changed buildings, where they are and were, and all that their
    // box reaches, and what the box of those reaches, until nothing more joins.
    std::vector<Box> box(gebaeude.size());
    for (size_t i = 0; i < gebaeude.size(); ++i)
        box[i] = urbox(*gebaeude[i]);
    std::vector<char> drin(gebaeude.size(), 0);
    Box gesamt;
    InitMinMax(gesamt.min, gesamt.max);
    for (size_t i = 0; i < gebaeude.size(); ++i)
        if (istGeaendert(gebaeude[i])) {
            drin[i] = 1;
            erweitere(gesamt, box[i]);
            if (stand[i])
                erweitere(gesamt, Box{stand[i]->min, stand[i]->max});
        }
    for (bool weiter = true; weiter;) {
        weiter = false;
        for (size_t i = 0; i < gebaeude.size(); ++i)
            if (!drin[i] && GebaeudeImPlanNahe(box[i].min, box[i].max, gesamt.min, gesamt.max)) {
                drin[i] = 1;
                erweitere(gesamt, box[i]);
                weiter = true;
            }
    }
    std::vector<TDach*> teil;
    for (size_t i = 0; i < gebaeude.size(); ++i)
        if (drin[i])
            teil.push_back(gebaeude[i]);
    verschneide(teil.size() == gebaeude.size() ? nullptr : &teil);
}

void TProjekt::verschneide(const std::vector<TDach*>* nur)
{
    ++Verschneidungslaeufe;
    m_verschnittStand.clear();
    auto imTeil = [nur](const TDach* d) { return !nur || std::find(nur->begin(), nur->end(), d) != nur->end(); };
    // The wall windows, before any area is rebuilt.
    std::vector<GesicherteWandfenster> wandfenster;
    for (int i = 0; i < Count(); ++i)
        if (TDach* d = dachAn(*this, i); d && imTeil(d))
            wandfenster.push_back({d, d->GetWandfenster()});
    // Fixed windows out; buildings with planned room windows held back.
    std::vector<TCADBase*> festeFenster;
    entferneFesteFenster(*this, &festeFenster);
    std::vector<TQivPersistent*> zurueckgehalten;
    for (int i = 0; i < Count(); ++i)
        if (TDach* d = dachAn(*this, i); d && d->HasRaumfenster())
            zurueckgehalten.push_back(Extract(i--));
    // The order the user sees.
    const std::vector<TQivPersistent*> reihenfolge(ItemsView().begin(), ItemsView().end());
    auto zuruecklegen = [&] {
        leereOhneFreigabe(*this);
        for (TQivPersistent* o : reihenfolge)
            Add(o);
        for (TQivPersistent* o : zurueckgehalten)
            Add(o);
    };
    auto festeZurueck = [&] {
        for (TCADBase* f : festeFenster)
            if (IndexOf(f) < 0)
                Add(f);
    };

    try {
        // By the lowest roof area, ascending; equal heights keep their order.
        // The heights are those of the areas the building is rebuilt from:
        // the last run merged roof areas into one building and left its
        // neighbours none, which must not change the order of this run.
        std::vector<std::pair<double, TQivPersistent*>> sortiert;
        sortiert.reserve(reihenfolge.size());
        for (TQivPersistent* o : reihenfolge) {
            double z = OhneDachflaeche;
            if (auto* d = dynamic_cast<TDach*>(o))
                for (TFlaeche* f : FlaechenIn(d->OriginalFlaechen && d->OriginalFlaechen->Count() > 0
                                                  && !dynamic_cast<TDachfensterKombination*>(d)
                                                  ? *d->OriginalFlaechen
                                                  : *d))
                    if (f->Typ == ftDach) {
                        RPunkt mn, mx;
                        InitMinMax(mn, mx);
                        f->GetMinMax(mn, mx);
                        z = std::min(z, mn.Z);
                    }
            sortiert.emplace_back(z, o);
        }
        std::stable_sort(sortiert.begin(), sortiert.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        leereOhneFreigabe(*this);
        for (const auto& [z, o] : sortiert)
            Add(o);

        // Every building from its original areas.
        for (int i = 0; i < Count(); ++i) {
            TDach* d = dachAn(*this, i);
            if (!d || !imTeil(d))
                continue;
            EntferneSchnittpunkteInListe(*d);
            // The intersection areas are made at the building's first pair:
            // most buildings of an estate meet none.
            d->Verschneidungsflaechen.reset();
            // Its children are references to its elements' areas; it has no originals.
            if (dynamic_cast<TDachfensterKombination*>(d))
                continue;
            // Rebuilding from no originals would lose the building's areas.
            if (d->OriginalFlaechen->Count() == 0)
                d->SaveOriginalFlaechen();
            else
                d->FlaechendatenInOriginale();
            d->Clear();
            d->Reserve(d->OriginalFlaechen->Count());
            for (int k = 0; k < d->OriginalFlaechen->Count(); ++k)
                if (TCADBase* original = d->OriginalFlaechen->Child(k))
                    d->Add(original->Clone());
        }

        // The pairs, in sorted order.
        Gebaeudeliste liste(*this, nur);
        const size_t n = liste.size();
        std::vector<char> verschnitten(n, 0);
        std::vector<char> ausgenommen(n, 0);
        for (size_t i = 0; i < n; ++i)
            ausgenommen[i] = liste.fenster[i] || liste.dach[i]->HasRaumfenster();
        std::vector<TSchnittpunkt*> punkte;
        for (size_t i = 0; n >= 2 && i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) {
                if (ausgenommen[i] || ausgenommen[j] || !liste.treffen(i, j))
                    continue;
                // Only the buildings of earlier pairs carry intersection data.
                for (size_t k = 0; k < n; ++k)
                    if (verschnitten[k]) {
                        loescheSchnittdaten(*liste.dach[k]);
                        verschnitten[k] = 0;
                    }
                TDach& a = *liste.dach[i];
                TDach& b = *liste.dach[j];
                // Until its first pair a building holds the copies of its
                // originals: its intersection areas are copies of those.
                for (TDach* d : {&a, &b})
                    if (!d->Verschneidungsflaechen)
                        neueVerschneidungsflaechen(*d);
                a.AddSchnittpunkteMit(&b);
                b.AddSchnittpunkteMit(&a);
                sammleSchnittpunkte(punkte, a, b);
                Schnittkanten = bildeSchnittkanten(punkte);
                schneideGebaeude(a, Schnittkanten.get());
                schneideGebaeude(b, Schnittkanten.get());
                neueVerschneidungsflaechen(a);
                neueVerschneidungsflaechen(b);
                verschnitten[i] = verschnitten[j] = 1;
                liste.neu(i);
                liste.neu(j);
            }

        // Hidden areas and covered overhangs.
        for (TDach* d : liste.dach)
            d->Verschneidungsflaechen.reset();
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) {
                TDach& p = *liste.dach[i];
                TDach& q = *liste.dach[j];
                if (liste.fenster[i] || liste.fenster[j] || !liste.treffen(i, j))
                    continue;
                if (dynamic_cast<TGaube*>(&p)) {
                    entferneVerdeckte(p, q, false);
                    entferneVerdeckte(q, p, true);
                } else {
                    entferneVerdeckte(q, p, true);
                    entferneVerdeckte(p, q, false);
                }
                entferneVerdeckteUeberstaende(liste.dach, p);
                entferneVerdeckteUeberstaende(liste.dach, q);
                // A dormer's overhangs lie over the roof it stands on, which
                // is covered beneath them.
                if (!dynamic_cast<TGaube*>(&p) && !dynamic_cast<TGaube*>(&q)) {
                    SchneideUeberdeckteTeile(p, q);
                    SchneideUeberdeckteTeile(q, p);
                }
                liste.neu(i);
                liste.neu(j);
            }

        for (TDach* d : liste.dach)
            for (TFlaeche* f : FlaechenIn(*d))
                f->PruefeDrehsinn();

        if (UserSettings.poSchneideGleicheEbene) {
            for (size_t i = 0; i < n; ++i)
                for (size_t j = i + 1; j < n; ++j)
                    if (liste.treffen(i, j) && entferneGemeinsameFlaechen(*liste.dach[i], *liste.dach[j])) {
                        liste.neu(i);
                        liste.neu(j);
                    }
            // Pairs apart have nothing to merge across; their own merges
            // follow in the last stage of the pass.
            const int obergrenze = vereinigungsDurchlaeufe(*this);
            int durchlauf = 0;
            for (; durchlauf < obergrenze; ++durchlauf) {
                int geaendert = 0;
                for (size_t i = 0; i < n; ++i)
                    for (size_t j = i + 1; j < n; ++j)
                        if (liste.treffen(i, j)) {
                            const int leer = fensterUndVereinigung(*liste.dach[i], *liste.dach[j], liste, i, j);
                            if (leer > 0) {
                                geaendert += leer;
                                liste.neu(i);
                                liste.neu(j);
                            }
                        }
                if (geaendert == 0)
                    for (size_t i = 0; i < n; ++i) {
                        vereinigeInnen(*liste.dach[i], false);
                        if (const int leer = entferneLeere(*liste.dach[i]); leer > 0) {
                            geaendert += leer;
                            liste.neu(i);
                        }
                    }
                if (geaendert == 0)
                    break;
            }
            if (durchlauf == obergrenze)
                WriteLog(Format(QStringLiteral("Verschneiden: Zusammenfassen gleicher Ebenen nach %d Durchlaeufen "
                                               "abgebrochen"),
                                {obergrenze}),
                         llWarnung);
        }

        for (TDach* d : liste.dach)
            d->VerteileFlaechendaten();

        // Dormer eaves cut free, position data of every area.
        for (TDach* d : liste.dach)
            if (auto* gaube = dynamic_cast<TGaube*>(d); gaube && gaube->TraufeFreischneiden)
                gaube->SchneideTraufeFrei();
        // The cut leaves no corner twice at one place: the take-off, which
        // would measure such an area without it, reads the areas as they are.
        for (TDach* d : liste.dach) {
            for (TFlaeche* f : FlaechenIn(*d)) {
                f->EntferneWiederholteEcken();
                f->CalcLage(false);
            }
            if (d->Teillisten && d->Teillisten->Count() >= 2)
                for (TFlaeche* f : FlaechenIn(*d->GetTeilliste(0)))
                    f->CalcLage(false);
        }

        // The refresh numbers the areas: in the user's order, as a plain
        // refresh does, not in the order of the heights.
        zuruecklegen();
        {
            ScopedChange<const std::vector<TDach*>*> neuVerschnitten(NeuVerschnitten, nur);
            Refresh();
        }
        if (waendeAnKehlen(*this, imTeil))
            Refresh();
    } catch (...) {
        zuruecklegen();
        festeZurueck();
        throw;
    }

    try {
        CleanupDachfenster();
    } catch (...) {
        festeZurueck();
        throw;
    }

    for (GesicherteWandfenster& g : wandfenster) {
        if (IndexOf(g.dach) >= 0) {
            g.dach->SetzeWandfensterEin(std::move(g.fenster), nullptr, QStringLiteral("Verschneiden"));
        } else if (g.fenster && g.fenster->Count() > 0) {
            WriteLog(Format(QStringLiteral("Wunsch #140 Wandfenster: %d Fenster entfallen (Gebaeude nach dem "
                                           "Verschneiden nicht mehr im Projekt)"),
                            {g.fenster->Count()}),
                     llWarnung);
        }
    }

    // Positions look up their objects among the new areas.
    PositionenVerknuepfen(true);

    // The take-off areas are prepared again on demand.
    for (int i = 0; i < Count(); ++i)
        if (TDach* d = dachAn(*this, i); d && d->Teillisten && d->Teillisten->Count() > 0)
            if (TCADBase* erste = d->GetTeilliste(0); erste && erste->Count() > 0)
                erste->Clear();

    // What the next run after an insertion may keep.
    for (int i = 0; i < Count(); ++i)
        if (TDach* d = dachAn(*this, i)) {
            const Box b = urbox(*d);
            m_verschnittStand.push_back({d, fingerabdruck(*d), b.min, b.max});
        }
    m_verschnittGleicheEbene = UserSettings.poSchneideGleicheEbene;
    VerschnitteneKantentypen = Kantentypen;
}

void TProjekt::SetSchneideModus(quint8 mode)
{
    std::vector<TQivPersistent*> zurueckgehalten;
    std::vector<TCADBase*> festeFenster;
    entferneFesteFenster(*this, &festeFenster);
    for (int i = 0; i < Count(); ++i)
        if (TDach* d = dachAn(*this, i); d && d->HasRaumfenster())
            zurueckgehalten.push_back(Extract(i--));
    if (SchneideModus != mode) {
        SchneideModus = mode;
        Modified = true;
    }
    std::vector<TQivPersistent*> ergebnis;
    try {
        if (mode == 1) {
            // Windows that rooms hold are theirs: never joined nor freed here.
            std::vector<TDach*> gehalten;
            auto sammle = [&](TQivPersistent* o) {
                if (auto* d = dynamic_cast<TDach*>(o))
                    for (TDach* w : GehalteneFenster(*d))
                        gehalten.push_back(w);
            };
            for (TQivPersistent* o : zurueckgehalten)
                sammle(o);
            for (int i = 0; i < Count(); ++i)
                sammle(Items(i));
            auto istGehalten = [&](const TDach* d) {
                return std::find(gehalten.begin(), gehalten.end(), d) != gehalten.end();
            };
            // Overlapping buildings join the first of them.
            while (Count() > 0) {
                TQivPersistent* erster = Extract(0);
                ergebnis.push_back(erster);
                auto* b = dynamic_cast<TDach*>(erster);
                if (!b || istGehalten(b))
                    continue;
                for (int i = 0; i < Count(); ++i) {
                    auto* d = dachAn(*this, i);
                    if (!d || istGehalten(d) || !b->Ueberschneidet(d))
                        continue;
                    b->Typnummer = -1;
                    b->WerteArray.clear();
                    b->AddKopienVon(d);
                    // A window or an opening names no part of its house.
                    if (!istFensterart(d))
                        b->Name = VerbundenerGebaeudename(b->Name, d->Name);
                    DeleteAndFree(i--);
                }
                b->SaveOriginalFlaechen();
            }
            for (TQivPersistent* o : ergebnis) {
                if (auto* d = dynamic_cast<TDach*>(o))
                    leereGehalteneFenster(*this, *d);
                Add(o);
            }
            ergebnis.clear();
            Refresh();
        } else {
            for (int i = 0; i < Count(); ++i)
                if (TDach* d = dachAn(*this, i))
                    d->SaveOriginalFlaechen();
            Verschneiden();
        }
    } catch (...) {
        for (TQivPersistent* o : ergebnis)
            Add(o);
        for (TQivPersistent* o : zurueckgehalten)
            Add(o);
        for (TCADBase* f : festeFenster)
            if (IndexOf(f) < 0)
                Add(f);
        throw;
    }
    for (TQivPersistent* o : zurueckgehalten)
        Add(o);
    CleanupDachfenster();
    // The dimension sheets find their areas again by GUID.
    for (int i = 0; i < Count(); ++i) {
        TDach* d = dachAn(*this, i);
        if (!d || !d->Teillisten || d->Teillisten->Count() <= tlBemassungsseiten)
            continue;
        TCADBase* seiten = d->GetTeilliste(tlBemassungsseiten);
        for (int k = 0; k < seiten->Count(); ++k)
            if (auto* s = dynamic_cast<TBemassungsseiten*>(seiten->Items(k))) {
                s->Flaeche = nullptr;
                for (TFlaeche* f : FlaechenIn(*d))
                    if (f->GUID == s->FlaechenGUID) {
                        s->Flaeche = f;
                        break;
                    }
            }
    }
}
