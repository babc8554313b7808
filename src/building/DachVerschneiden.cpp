// The intersection in space of a building's areas: eaves corners, the lines
// where neighbouring planes meet followed upward from event to event, the
// merging of coplanar areas and the closing of the roof polygons.

#include "building/Dach.h"
#include "building/DachSchnittpruefung.h"
#include "cad/Flaeche.h"
#include "cad/Schnittobjekte.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr double KeineTraufhoehe = 9999999999999.0;

TFlaeche* flaecheAn(const TCADBase& liste, int i)
{
    return dynamic_cast<TFlaeche*>(liste.Child(i));
}

TTempSchnittgerade* geradeAn(const TCADBase& liste, int i)
{
    return dynamic_cast<TTempSchnittgerade*>(liste.Items(i));
}

// Planes that only bound the intersection; the generators set the flag.
bool istHilfsflaeche(const TFlaeche& f)
{
    return f.Temp;
}

bool istWaagerecht(const TFlaeche& f)
{
    return IsEqual(f.Alpha, 0);
}


// The next (or previous) child of the same kind, cyclically; with
// nurGeneigte only sloped ones. None when the walk comes back to the area.
TFlaeche* nachbarflaeche(const TCADBase& dach, const TFlaeche& a, bool vorwaerts, bool nurGeneigte)
{
    const int n = dach.Count();
    const int i = dach.IndexOf(&a);
    if (i < 0)
        return nullptr;
    for (int k = 1; k < n; ++k) {
        const int j = vorwaerts ? (i + k) % n : (i - k + n) % n;
        TFlaeche* b = flaecheAn(dach, j);
        if (b && b->Typ == a.Typ && (!nurGeneigte || !istWaagerecht(*b)))
            return b;
    }
    return nullptr;
}

// The eaves line of the area, at its own height or at the given one.
RRaumgerade traufgerade(const TFlaeche& f, std::optional<double> hoehe = std::nullopt)
{
    RPunkt a = f.pt1->GetPosition(), b = f.pt2->GetPosition();
    if (hoehe)
        a.Z = b.Z = *hoehe;
    return CalcGerade(a, b);
}

[[noreturn]] void fehler(const char* text)
{
    throw Exception(Translate(QString::fromUtf8(text)));
}

RPunkt schnittOderFehler(const RRaumgerade& g1, const RRaumgerade& g2, const char* text)
{
    RPunkt p;
    if (!IntersectGeraden(g1, g2, p))
        fehler(text);
    return p;
}

TPunkt* neueEcke(TFlaeche& f, const RPunkt& p, quint8 lage)
{
    auto* ecke = new TPunkt(p, false);
    ecke->Lage = lage;
    f.Add(ecke);
    return ecke;
}

TTempRaumschnittpunkt* neuerKnoten(const RPunkt& p)
{
    auto* k = new TTempRaumschnittpunkt();
    k->X = p.X;
    k->Y = p.Y;
    k->Z = p.Z;
    return k;
}

RPunkt positionVon(const TCADBase* knoten)
{
    return static_cast<const TPunkt*>(knoten)->GetPosition();
}

void neueTraufhoehe(TDach& dach, const RPunkt& p)
{
    if (Round4(dach.MinTraufhoehe) > Round4(p.Z))
        dach.MinTraufhoehe = p.Z;
}

// The four crossings of the per-area step: the plane line with both eaves
// lines, and each eaves line with the other one lifted to its height.
struct Traufkreuzungen {
    RPunkt e, f, l, m;
};

Traufkreuzungen traufkreuzungen(const TFlaeche& a, const TFlaeche& b, const RRaumgerade& p, const char* textM)
{
    Traufkreuzungen k;
    k.e = schnittOderFehler(p, traufgerade(a), "Traufkante (linke Seite) findet keinen Schnittpunkt mit "
                                                 "Flächenschnittgerade!");
    k.f = schnittOderFehler(p, traufgerade(b), "Traufkante (rechte Seite) findet keinen Schnittpunkt mit "
                                                 "Flächenschnittgerade!");
    k.l = schnittOderFehler(traufgerade(a), traufgerade(b, a.pt1->Z),
                            "Linke Traufkante findet keinen Schnittpunkt mit rechter Traufkante");
    k.m = schnittOderFehler(traufgerade(b), traufgerade(a, b.pt1->Z), textM);
    return k;
}

// A repeated eaves line is reported and passed over.
void meldeDoppelteTraufe()
{
    const QString text = Translate(QStringLiteral("falsch"));
    WriteLog(text, llWarnung);
    JournalShowMessage(text);
}

void traufeckenEinerFlaeche(TDach& dach, TFlaeche& a, TCADBase& ersteGeraden, TCADBase* knoten)
{
    const REbene ea = a.Ebene();
    if (TFlaeche* b = nachbarflaeche(dach, a, true, true)) {
        RRaumgerade p;
        if (!IntersectEbenen(ea, b->Ebene(), p))
            fehler("Zwei benachbarte Flächen gleichen Typs haben keine Schnittgerade!");
        const Traufkreuzungen k =
            traufkreuzungen(a, *b, p, "Rechte Traufkante findet keinen Schnittpunkt mit linker Traufkante");
        RPunkt start = k.e, umriss = k.e;
        if (Round4(k.m.Z) > Round4(k.l.Z)) {
            neueEcke(a, k.l, 2);
            neueEcke(a, k.f, 0);
            start = k.f;
            umriss = k.l;
        } else {
            neueEcke(a, k.e, 0);
        }
        neueTraufhoehe(dach, umriss);
        if (dach.Traufumriss)
            dach.Traufumriss->Add(new TPunkt(umriss.X, umriss.Y, 0, false));

        bool doppelt = false;
        for (int i = 0; i < ersteGeraden.Count() && !doppelt; ++i)
            if (TTempSchnittgerade* g = geradeAn(ersteGeraden, i))
                doppelt = IsSameGerade(g->Gerade, p);
        if (doppelt) {
            meldeDoppelteTraufe();
        } else {
            auto linie = std::make_unique<TTempSchnittgerade>();
            linie->Flaechen = {&a, b};
            linie->Gerade = p;
            TTempRaumschnittpunkt* s = neuerKnoten(start);
            s->Flaechen = {&a, b};
            linie->Start = s;
            if (knoten)
                knoten->Add(s);
            else
                linie->Add(s);
            ersteGeraden.Add(linie.release());
        }
    }

    TFlaeche* c = nachbarflaeche(dach, a, false, true);
    if (!c)
        return;
    const REbene ec = c->Ebene();
    RRaumgerade p;
    if (!IntersectEbenen(ea, ec, p))
        throw Exception(Format(QStringLiteral("Keine Schnittgerade(R): f=[%s a=%.1f g=%.1f eTyp=%d] "
                                              "n=[%s a=%.1f g=%.1f eTyp=%d]"),
                               {a.Name, a.Alpha, a.Gamma, int(ea.Typ), c->Name, c->Alpha, c->Gamma, int(ec.Typ)}));
    const Traufkreuzungen k =
        traufkreuzungen(a, *c, p, "Rechtee Traufkante findet keinen Schnittpunkt mit linker Traufkante");
    RPunkt umriss = k.e;
    if (Round4(k.m.Z) > Round4(k.l.Z)) {
        neueEcke(a, k.f, 1);
        neueEcke(a, k.l, 3);
        umriss = k.l;
    } else {
        neueEcke(a, k.e, 1);
    }
    neueTraufhoehe(dach, umriss);
    if (dach.Traufumriss)
        dach.Traufumriss->Insert(std::max(0, dach.Traufumriss->Count() - 1),
                                 new TPunkt(umriss.X, umriss.Y, 0, false));
}

// Drops every outline corner on the segment between its neighbours
// (repeated and collinear points), until none is left to drop.
void bereinigeTraufumriss(TFlaeche& umriss)
{
    bool entfernt = true;
    while (entfernt && umriss.Count() > 2) {
        entfernt = false;
        for (int i = 0; i < umriss.Count() && umriss.Count() > 2; ++i) {
            const int n = umriss.Count();
            TPunkt* vor = umriss.Punkt((i + n - 1) % n);
            TPunkt* p = umriss.Punkt(i);
            TPunkt* nach = umriss.Punkt((i + 1) % n);
            if (p && vor && nach && IsPunktAufStrecke(p->GetPosition(), vor->GetPosition(), nach->GetPosition())) {
                umriss.DeleteAndFree(i);
                entfernt = true;
                --i;
            }
        }
    }
}

std::vector<RPunkt> eckenVon(const TFlaeche& f)
{
    std::vector<RPunkt> ecken;
    for (int i = 0; i < f.Count(); ++i)
        if (TPunkt* p = f.Punkt(i))
            ecken.push_back(p->GetPosition());
    return ecken;
}

QString flaechenname(TFlaeche& f)
{
    if (!f.Name.isEmpty())
        return f.Name;
    QString text;
    f.GetKurzname(text);
    return text;
}

bool gleicheFlaeche(double a, double b)
{
    return std::fabs(a - b) <= 1e-3 * std::max(1.0, std::fabs(b));
}

// A sloped roof area that is no auxiliary plane: what covers the plan.
bool deckt(const TFlaeche* f)
{
    return f && f->Typ == ftDach && !istHilfsflaeche(*f) && f->Alpha < 90 && !IsEqual(f->Alpha, 90);
}

QString nichtGedecktText()
{
    return Translate(QStringLiteral("Das Dach lässt sich nicht ausmitteln: die Dachflächen decken den "
                                    "Traufumriss nicht."));
}

// Why the result cannot stand: the text of the refusal, empty when it can.
QString mangelDesErgebnisses(const TCADBase& dach, const std::vector<RPunkt>& ring)
{
    std::vector<std::vector<RPunkt>> polygone;
    for (int i = 0; i < dach.Count(); ++i) {
        TFlaeche* f = flaecheAn(dach, i);
        if (!deckt(f))
            continue;
        std::vector<RPunkt> ecken = eckenVon(*f);
        if (!IstGeschlossenePlanflaeche(ecken, f->Ebene()))
            return Format(Translate(QStringLiteral("Das Dach lässt sich nicht ausmitteln: die Fläche \"%s\" bleibt "
                                                   "offen.")),
                          {flaechenname(*f)});
        polygone.push_back(std::move(ecken));
    }
    // Closed faces that overlap or leave gaps do not cover the eaves ring,
    // even where their plan areas add up to its area.
    if (!DeckenDenRingGenau(polygone, ring))
        return nichtGedecktText();
    return {};
}

// The lines share exactly one area.
bool teilenEineFlaeche(const TTempSchnittgerade& g, const TTempSchnittgerade& h)
{
    int gemeinsam = 0, eigene = 0;
    for (TFlaeche* f : g.Flaechen)
        (h.Flaechen.contains(f) ? gemeinsam : eigene)++;
    for (TFlaeche* f : h.Flaechen)
        if (!g.Flaechen.contains(f))
            ++eigene;
    return gemeinsam > 0 && eigene == 2;
}

void ersetzeFlaeche(TCADBase& geraden, TFlaeche* alt, TFlaeche* neu)
{
    for (int i = 0; i < geraden.Count(); ++i)
        if (TTempSchnittgerade* g = geradeAn(geraden, i))
            std::replace(g->Flaechen.begin(), g->Flaechen.end(), alt, neu);
}

// The first hit of a line with its place and rounded height, and the
// lowest height of all its hits; none when the line has no hit left.
struct Erster {
    TCADBase* treffer = nullptr;
    RPunkt ort;
    double z = 0;
    double tiefstes = 0;
};

Erster ersterTreffer(const TTempSchnittgerade& g)
{
    if (g.Treffer.isEmpty())
        return {};
    TCADBase* t = g.Treffer.first();
    const RPunkt ort = positionVon(t);
    Erster e{t, ort, Round4(ort.Z), ort.Z};
    for (TCADBase* h : g.Treffer)
        e.tiefstes = std::min(e.tiefstes, positionVon(h).Z);
    return e;
}

// Equal points (IsSamePunkt) differ by less than 1e-4 in height, and their
// rounded heights by at most 2e-4: what lies higher is not looked at.
constexpr double Hoehenspanne = 3e-4;

// Points by plan cell of 1 mm, ten times the tolerance of IsSamePunkt: the
// points equal to a position lie in its cell or the eight around it. Asked
// for the first equal point, it answers what a walk over the list in index
// order answers. Without BoxVorauswahl every point is a candidate.
class Punktraster {
public:
    void Add(const RPunkt& p, int index)
    {
        if (const auto z = m_voll ? std::nullopt : zelle(p))
            m_zellen[*z].push_back(index);
        else
            m_immer.push_back(index);
    }
    // Every index that may be equal to p, each once, in no order.
    void Kandidaten(const RPunkt& p, std::vector<int>& aus) const
    {
        aus = m_immer;
        const auto z = zelle(p);
        if (!z) {
            for (const auto& [schluessel, indizes] : m_zellen)
                aus.insert(aus.end(), indizes.begin(), indizes.end());
            return;
        }
        for (qint64 dx = -1; dx <= 1; ++dx)
            for (qint64 dy = -1; dy <= 1; ++dy)
                if (auto it = m_zellen.find({z->first + dx, z->second + dy}); it != m_zellen.end())
                    aus.insert(aus.end(), it->second.begin(), it->second.end());
    }
    // The lowest index whose point gleich(index) accepts, or -1.
    template <class Gleich>
    int Erster(const RPunkt& p, Gleich gleich) const
    {
        Kandidaten(p, m_kandidaten);
        int erster = -1;
        for (int i : m_kandidaten)
            if ((erster < 0 || i < erster) && gleich(i))
                erster = i;
        return erster;
    }

private:
    using Schluessel = std::pair<qint64, qint64>;
    struct Hash {
        size_t operator()(const Schluessel& s) const { return size_t(s.first) * 1000003u ^ size_t(s.second); }
    };
    static std::optional<Schluessel> zelle(const RPunkt& p)
    {
        constexpr double groesse = 1e-3, grenze = 1e12;
        if (!(std::fabs(p.X) < grenze && std::fabs(p.Y) < grenze))
            return std::nullopt;
        return Schluessel{qint64(std::floor(p.X / groesse)), qint64(std::floor(p.Y / groesse))};
    }
    std::unordered_map<Schluessel, std::vector<int>, Hash> m_zellen;
    std::vector<int> m_immer; // not finite or far out: asked every time
    mutable std::vector<int> m_kandidaten;
    bool m_voll = !BoxVorauswahl;
};

// What one call owns besides the building's lists; the building's working
// lists are emptied however the call ends.
class Arbeitslisten {
public:
    explicit Arbeitslisten(TDach& dach) : m_dach(dach) {}
    ~Arbeitslisten()
    {
        // The nodes belong to the temporary points, not to Schnittknoten.
        while (m_dach.Schnittknoten->Count() > 0)
            m_dach.Schnittknoten->Extract(m_dach.Schnittknoten->Count() - 1);
        m_dach.Schnittgeraden->Clear();
        m_dach.Traufumriss.reset();
    }
    Arbeitslisten(const Arbeitslisten&) = delete;
    Arbeitslisten& operator=(const Arbeitslisten&) = delete;

private:
    TDach& m_dach;
};

// The building's areas as they were before the call, put back when it
// fails: the same objects in the same order with their corners as they
// were, the set-aside planes and the lowest eaves height. Areas the run
// takes out are parked in the building until it succeeds.
class Sicherung {
public:
    Sicherung(TDach& dach, std::unique_ptr<TCADBase>& ablage) : m_dach(dach), m_ablage(ablage)
    {
        for (int i = 0; i < dach.Count(); ++i) {
            m_kinder.push_back(dach.Items(i));
            m_ecken.emplace_back();
            if (TFlaeche* f = flaecheAn(dach, i))
                for (int k = 0; k < f->Count(); ++k)
                    if (TCADBase* ecke = f->Child(k))
                        m_ecken.back().emplace_back(ecke->Clone());
        }
        m_hilfsflaechen = std::move(dach.Hilfsflaechen);
        dach.Hilfsflaechen = std::make_unique<TCADBase>();
        KloneListe(*dach.Hilfsflaechen, *m_hilfsflaechen);
        m_minTraufhoehe = dach.MinTraufhoehe;
        m_ablage = std::make_unique<TCADBase>();
        m_ablage->SetOwnsObjects(false);
    }
    ~Sicherung()
    {
        if (!m_erledigt) {
            Zuruecksetzen();
            m_dach.Hilfsflaechen = std::move(m_hilfsflaechen);
        } else {
            for (int i = 0; i < m_ablage->Count(); ++i)
                delete m_ablage->Items(i);
        }
        m_ablage.reset();
    }
    Sicherung(const Sicherung&) = delete;
    Sicherung& operator=(const Sicherung&) = delete;

    void Zuruecksetzen()
    {
        std::vector<TQivPersistent*> jetzt;
        while (m_dach.Count() > 0)
            jetzt.push_back(m_dach.Extract(m_dach.Count() - 1));
        while (m_ablage->Count() > 0)
            jetzt.push_back(m_ablage->Extract(m_ablage->Count() - 1));
        for (size_t i = 0; i < m_kinder.size(); ++i) {
            TQivPersistent* kind = m_kinder[i];
            std::erase(jetzt, kind);
            if (auto* f = dynamic_cast<TFlaeche*>(kind)) {
                f->Clear();
                for (const auto& ecke : m_ecken[i])
                    f->Add(ecke->Clone());
            }
            m_dach.Add(kind);
        }
        // Nothing the run made itself stays.
        for (TQivPersistent* rest : jetzt)
            delete rest;
        m_dach.Hilfsflaechen->Clear();
        KloneListe(*m_dach.Hilfsflaechen, *m_hilfsflaechen);
        m_dach.MinTraufhoehe = m_minTraufhoehe;
    }
    void Erledigt() { m_erledigt = true; }
    const std::vector<TQivPersistent*>& Kinder() const { return m_kinder; }

private:
    TDach& m_dach;
    std::unique_ptr<TCADBase>& m_ablage;
    std::vector<TQivPersistent*> m_kinder;
    std::vector<std::vector<std::unique_ptr<TCADBase>>> m_ecken; // of the areas among them
    std::unique_ptr<TCADBase> m_hilfsflaechen;
    double m_minTraufhoehe = 0;
    bool m_erledigt = false;
};

} // namespace

void TDach::flaecheAblegen(TFlaeche* flaeche)
{
    if (!m_abgelegteFlaechen) {
        RemoveAndFree(flaeche);
    } else if (TQivPersistent* f = Extract(flaeche)) {
        m_abgelegteFlaechen->Add(f);
    }
}

// --- hit test, solving by hand ---------------------------------------------------------------

TCADBase* TDach::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    if (AktuellesProjekt && AktuellesProjekt->GetAktiveAnsicht()
        && AktuellesProjekt->GetAktiveAnsicht()->Typ == paSchnitt)
        if (TRaumliste* raeume = GetRaumliste())
            if (TCADBase* treffer = raeume->FindAt(mode, rect, x, y, extra))
                return treffer;
    return inherited::FindAt(mode, rect, x, y, extra);
}

void TDach::AusmittelnOhneAutomatik()
{
    Sicherung sicherung(*this, m_abgelegteFlaechen);
    Traufumriss = std::make_unique<TFlaeche>(0.0);
    Arbeitslisten listen(*this);
    for (int i = 0; i < Count(); ++i)
        if (TFlaeche* f = flaecheAn(*this, i))
            f->Clear();
    TCADBase geraden;
    BerechneTraufecken(geraden, true);
    sicherung.Erledigt();
}

// --- eaves corners ---------------------------------------------------------------------------

void TDach::BerechneTraufecken(TCADBase& ersteGeraden, bool mitWaenden, TCADBase* knoten)
{
    if (Traufumriss)
        Traufumriss->Clear();
    for (int i = 0; i < Count(); ++i) {
        TFlaeche* a = flaecheAn(*this, i);
        if (!a || istWaagerecht(*a) || (a->Typ == ftWand && !mitWaenden))
            continue;
        traufeckenEinerFlaeche(*this, *a, ersteGeraden, knoten);
    }
    if (Traufumriss)
        bereinigeTraufumriss(*Traufumriss);
}

// --- horizontal areas ------------------------------------------------------------------------

void TDach::SchneideFlachflaechen(TFlaeche& flaeche, TCADBase& aktiveGeraden, TCADBase& tempPunkte)
{
    if (!istWaagerecht(flaeche))
        return;
    TFlaeche* naechste = nachbarflaeche(*this, flaeche, true, false);
    if (!naechste)
        return;
    RRaumgerade gerade;
    if (!IntersectEbenen(flaeche.Ebene(), naechste->Ebene(), gerade))
        return;
    auto s = std::make_unique<TTempSchnittgerade>();
    s->Gerade = gerade;
    s->Flaechen = {&flaeche, naechste};
    s->Art = 2;

    std::optional<RPunkt> p1, p2;
    for (int i = 0; i < aktiveGeraden.Count() && !p1; ++i)
        if (TTempSchnittgerade* g = geradeAn(aktiveGeraden, i)) {
            RPunkt q;
            if (IntersectGeraden(g->Gerade, gerade, q))
                p1 = q;
        }
    for (int i = aktiveGeraden.Count() - 1; i >= 0 && !p2; --i)
        if (TTempSchnittgerade* g = geradeAn(aktiveGeraden, i)) {
            RPunkt q;
            if (IntersectGeraden(g->Gerade, gerade, q))
                p2 = q;
        }
    if (!p1 || !p2)
        return;

    const RPunkt o = flaeche.pt1->GetPosition(), richtung = flaeche.pt2->GetPosition();
    auto vorzeichenAbstand = [&](const RPunkt& p) {
        const double d = CalcAbstand(o, p);
        return d > 0 && IsSamePunkt(CalcPunktAufStrecke(o, richtung, d), p) ? d : -d;
    };
    RPunkt start = *p2, ende = *p1;
    if (vorzeichenAbstand(*p1) < vorzeichenAbstand(*p2))
        std::swap(start, ende);
    TTempRaumschnittpunkt* knoten = neuerKnoten(start);
    tempPunkte.Add(knoten);
    s->Start = knoten;
    neueEcke(flaeche, start, 0);
    neueEcke(flaeche, ende, 1);
    aktiveGeraden.Add(s.release());
}

// --- event loop ------------------------------------------------------------------------------

void TDach::VerfolgeSchnittgeraden(TCADBase& aktiveGeraden, TCADBase& tempPunkte)
{
    const double minZ = Round4(MinTraufhoehe);
    // The meeting point of a pair never changes: computed once, its node
    // reused while both lines are active.
    std::map<std::pair<const TTempSchnittgerade*, const TTempSchnittgerade*>, TTempRaumschnittpunkt*> paare;
    auto treffpunkt = [&](TTempSchnittgerade* g, TTempSchnittgerade* h) -> TTempRaumschnittpunkt* {
        const auto [eintrag, neu] = paare.try_emplace({g, h}, nullptr);
        if (!neu)
            return eintrag->second;
        RPunkt q;
        if (IntersectGeraden(g->Gerade, h->Gerade, q) && minZ <= Round4(q.Z)
            && (!Traufumriss || Traufumriss->PunktInFlaeche({q.X, q.Y, 0}, false))) {
            eintrag->second = neuerKnoten(q);
            tempPunkte.Add(eintrag->second);
        }
        return eintrag->second;
    };

    struct Ereignis {
        RPunkt ort;
        std::vector<TTempSchnittgerade*> geschlossen;
        TTempSchnittgerade* gestartet;
    };
    std::vector<Ereignis> ereignisse;

    std::vector<TTempSchnittgerade*> linien;
    std::vector<Erster> erste;
    std::unordered_map<const TFlaeche*, std::vector<size_t>> nachFlaeche;
    std::vector<size_t> partner;
    while (aktiveGeraden.Count() > 0) {
        linien.clear();
        for (int i = 0; i < aktiveGeraden.Count(); ++i)
            if (TTempSchnittgerade* g = geradeAn(aktiveGeraden, i))
                linien.push_back(g);

        // 1. hits of every pair that shares one area: a line meets only the
        // lines of its own areas, and takes its hits in the order of the lines
        for (auto& [flaeche, indizes] : nachFlaeche)
            indizes.clear();
        for (size_t i = 0; i < linien.size(); ++i)
            for (TFlaeche* f : linien[i]->Flaechen)
                if (std::vector<size_t>& indizes = nachFlaeche[f]; indizes.empty() || indizes.back() != i)
                    indizes.push_back(i);
        for (size_t i = 0; i < linien.size(); ++i) {
            partner.clear();
            if (!BoxVorauswahl)
                for (size_t j = 0; j < linien.size(); ++j)
                    partner.push_back(j);
            for (TFlaeche* f : linien[i]->Flaechen) {
                const std::vector<size_t>& indizes = nachFlaeche[f];
                partner.insert(partner.end(), indizes.begin(), indizes.end());
            }
            std::sort(partner.begin(), partner.end());
            partner.erase(std::unique(partner.begin(), partner.end()), partner.end());
            for (size_t j : partner) {
                TTempSchnittgerade* g = linien[std::min(i, j)];
                TTempSchnittgerade* h = linien[std::max(i, j)];
                if (j != i && teilenEineFlaeche(*g, *h))
                    if (TTempRaumschnittpunkt* q = treffpunkt(g, h))
                        linien[i]->Treffer.append(q);
            }
        }

        // 2. hits by distance from the start; equal within 1e-4 keep their order
        for (TTempSchnittgerade* g : linien) {
            if (!g->Start)
                continue;
            const RPunkt s = g->Start->GetPosition();
            std::vector<std::pair<double, TCADBase*>> sortiert;
            sortiert.reserve(size_t(g->Treffer.size()));
            for (TCADBase* t : g->Treffer)
                sortiert.emplace_back(Round4(CalcAbstand(s, positionVon(t))), t);
            std::stable_sort(sortiert.begin(), sortiert.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
            g->Treffer.clear();
            for (const auto& [abstand, t] : sortiert)
                g->Treffer.append(t);
            while (!g->Treffer.isEmpty()) {
                const RPunkt t = positionVon(g->Treffer.first());
                if (!g->Start->IsAt(t) && !(Round4(t.Z) < minZ))
                    break;
                g->Treffer.removeFirst();
            }
        }

        // 3. the lowest first hit reached by at least two lines. Among
        // events of equal height, those of lines that rose to it come
        // before those of a line born at that height: a ridge started
        // there may reach a node only once the other collapses of the
        // height have started their ridges, and the node must wait for it.
        // The first hit of every line is kept beside it and renewed only
        // when hits of the line are dropped.
        erste.clear();
        for (TTempSchnittgerade* g : linien)
            erste.push_back(ersterTreffer(*g));
        TCADBase* kandidat = nullptr;
        std::vector<TTempSchnittgerade*> treffende;
        // The lines whose first hit lies near the lowest, in list order:
        // only they can meet at the lowest height.
        std::vector<size_t> tiefe;
        Punktraster tiefeOrte; // their first hits, by their place in tiefe
        std::vector<int> nahe;
        auto treffendeIn = [&](const RPunkt& k, bool& neugeboren) {
            std::vector<TTempSchnittgerade*> dort;
            neugeboren = false;
            tiefeOrte.Kandidaten(k, nahe);
            std::sort(nahe.begin(), nahe.end());
            for (int t : nahe)
                if (const size_t i = tiefe[size_t(t)]; erste[i].treffer && IsSamePunkt(erste[i].ort, k)) {
                    TTempSchnittgerade* g = linien[i];
                    dort.push_back(g);
                    neugeboren = neugeboren || (g->Start && Round4(g->Start->Z) == Round4(k.Z));
                }
            return dort;
        };
        for (;;) {
            const Erster* bester = nullptr;
            for (const Erster& e : erste)
                if (e.treffer && (!bester || e.z < bester->z))
                    bester = &e;
            kandidat = bester ? bester->treffer : nullptr;
            treffende.clear();
            if (!kandidat)
                break;
            const RPunkt k = bester->ort;
            const double kz = bester->z;
            tiefe.clear();
            tiefeOrte = Punktraster();
            for (size_t i = 0; i < erste.size(); ++i)
                if (erste[i].treffer && (!BoxVorauswahl || erste[i].z <= kz + Hoehenspanne)) {
                    tiefeOrte.Add(erste[i].ort, int(tiefe.size()));
                    tiefe.push_back(i);
                }
            bool neugeboren = false;
            treffende = treffendeIn(k, neugeboren);
            if (treffende.size() >= 2) {
                for (size_t i : tiefe) {
                    const Erster& e = erste[i];
                    if (!neugeboren)
                        break;
                    if (!e.treffer)
                        continue;
                    const RPunkt anders = e.ort;
                    if (e.z != kz || IsSamePunkt(anders, k))
                        continue;
                    bool auchNeu = false;
                    std::vector<TTempSchnittgerade*> dort = treffendeIn(anders, auchNeu);
                    if (dort.size() >= 2 && !auchNeu) {
                        kandidat = e.treffer;
                        treffende = std::move(dort);
                        neugeboren = false;
                    }
                }
                break;
            }
            auto hierher = [&](TCADBase* t) { return IsSamePunkt(positionVon(t), k); };
            for (size_t i = 0; i < linien.size(); ++i)
                if (erste[i].treffer && (!BoxVorauswahl || erste[i].tiefstes <= k.Z + Hoehenspanne)
                    && std::any_of(linien[i]->Treffer.cbegin(), linien[i]->Treffer.cend(), hierher)) {
                    linien[i]->Treffer.removeIf(hierher);
                    erste[i] = ersterTreffer(*linien[i]);
                }
        }
        // 4. no event: the lines still open are discarded
        if (treffende.empty())
            break;
        auto* ereignis = static_cast<TTempRaumschnittpunkt*>(kandidat);

        // An event of equal height at a node met before (a line reaching it
        // only later) is that event completed: the line it started is
        // withdrawn and the outer areas are taken over all lines that met.
        auto frueher = std::find_if(ereignisse.begin(), ereignisse.end(), [&](const Ereignis& e) {
            return IsSamePunkt(e.ort, ereignis->GetPosition());
        });
        if (frueher == ereignisse.end()) {
            ereignisse.push_back({ereignis->GetPosition(), {}, nullptr});
            frueher = ereignisse.end() - 1;
        } else if (frueher->gestartet && aktiveGeraden.IndexOf(frueher->gestartet) >= 0) {
            std::erase_if(paare, [&](const auto& eintrag) {
                return eintrag.first.first == frueher->gestartet || eintrag.first.second == frueher->gestartet;
            });
            std::erase(linien, frueher->gestartet);
            aktiveGeraden.DeleteAndFree(aktiveGeraden.IndexOf(frueher->gestartet));
        }
        frueher->gestartet = nullptr;
        frueher->geschlossen.insert(frueher->geschlossen.end(), treffende.begin(), treffende.end());

        // 5. the areas that border the node from outside
        QList<TFlaeche*> aussen;
        for (TTempSchnittgerade* g : frueher->geschlossen)
            for (TFlaeche* f : g->Flaechen)
                if (!aussen.removeOne(f))
                    aussen.append(f);

        // 6. the meeting lines are finished
        for (TTempSchnittgerade* g : treffende) {
            aktiveGeraden.Extract(g);
            Schnittgeraden->Add(g);
            g->Ende = ereignis;
            g->Treffer.clear();
        }

        // 7. two outer areas go on together
        if (aussen.size() == 2) {
            TFlaeche* x = aussen[0];
            TFlaeche* y = aussen[1];
            RRaumgerade gerade;
            if (IntersectEbenen(x->Ebene(), y->Ebene(), gerade)) {
                auto neu = std::make_unique<TTempSchnittgerade>();
                neu->Flaechen = {x, y};
                neu->Gerade = gerade;
                neu->Start = ereignis;
                frueher->gestartet = neu.get();
                aktiveGeraden.Add(neu.release());
            } else {
                // One roof plane: the eaves of y becomes a finished line of x.
                auto linie = std::make_unique<TTempSchnittgerade>();
                linie->Flaechen = {x, x};
                if (y->Count() >= 2) {
                    TTempRaumschnittpunkt* a = neuerKnoten(y->Punkt(0)->GetPosition());
                    TTempRaumschnittpunkt* b = neuerKnoten(y->Punkt(1)->GetPosition());
                    a->Flaechen = {x};
                    b->Flaechen = {x};
                    tempPunkte.Add(a);
                    tempPunkte.Add(b);
                    linie->Start = a;
                    linie->Ende = b;
                    linie->Gerade = CalcGerade(a->GetPosition(), b->GetPosition());
                }
                Schnittgeraden->Add(linie.release());
                ersetzeFlaeche(*Schnittgeraden, y, x);
                ersetzeFlaeche(aktiveGeraden, y, x);
                // y has become part of x and has no outline of its own any more.
                for (int i = 0; i < tempPunkte.Count(); ++i)
                    if (auto* k = dynamic_cast<TTempRaumschnittpunkt*>(tempPunkte.Items(i)))
                        std::replace(k->Flaechen.begin(), k->Flaechen.end(), y, x);
                flaecheAblegen(y);
            }
        }

        // 8. hits are searched afresh
        for (int i = 0; i < aktiveGeraden.Count(); ++i)
            if (TTempSchnittgerade* g = geradeAn(aktiveGeraden, i))
                g->Treffer.clear();
    }
}

// --- nodes, coplanar areas, closing ---------------------------------------------------------

void TDach::SammleSchnittknoten()
{
    // The nodes gathered so far by place, so that a node finds its equal
    // without a walk over all of them.
    std::vector<TTempRaumschnittpunkt*> knotenAn;
    Punktraster raster;
    auto aufnehmen = [&](TQivPersistent* objekt) {
        auto* k = dynamic_cast<TTempRaumschnittpunkt*>(objekt);
        knotenAn.push_back(k);
        if (k)
            raster.Add(k->GetPosition(), int(knotenAn.size()) - 1);
    };
    for (int i = 0; i < Schnittknoten->Count(); ++i)
        aufnehmen(Schnittknoten->Items(i));
    auto sammle = [&](TTempRaumschnittpunkt* knoten, const TTempSchnittgerade& g) {
        if (!knoten)
            return;
        const RPunkt ort = knoten->GetPosition();
        const int i = raster.Erster(ort, [&](int j) { return knotenAn[size_t(j)]->IsAt(ort); });
        TTempRaumschnittpunkt* ziel = i >= 0 ? knotenAn[size_t(i)] : nullptr;
        if (!ziel) {
            ziel = knoten;
            Schnittknoten->Add(knoten);
            aufnehmen(knoten);
        }
        ziel->Flaechen += g.Flaechen;
    };
    for (int i = 0; i < Schnittgeraden->Count(); ++i)
        if (TTempSchnittgerade* g = geradeAn(*Schnittgeraden, i)) {
            sammle(g->Start, *g);
            sammle(g->Ende, *g);
        }
}

void TDach::VereinigeKoplanareFlaechen()
{
    // Only lines that end at the same node can merge their areas: every pair
    // in order, but found by the place of their ends. Merging changes areas,
    // never the ends of a line.
    std::vector<TTempSchnittgerade*> linien;
    Punktraster enden;
    for (int i = 0; i < Schnittgeraden->Count(); ++i) {
        TTempSchnittgerade* g = geradeAn(*Schnittgeraden, i);
        linien.push_back(g);
        if (g && g->Start && g->Ende)
            enden.Add(g->Ende->GetPosition(), i);
    }
    std::vector<int> partner;
    for (size_t i = 0; i < linien.size(); ++i) {
        TTempSchnittgerade* u = linien[i];
        if (!u || !u->Start || !u->Ende)
            continue;
        const RPunkt ende = u->Ende->GetPosition();
        enden.Kandidaten(ende, partner);
        std::erase_if(partner, [&](int j) {
            return size_t(j) <= i || !u->Ende->IsAt(linien[size_t(j)]->Ende->GetPosition());
        });
        std::sort(partner.begin(), partner.end());
        for (int j : partner)
            VereinigeKoplanareFlaechen(*u, *linien[size_t(j)]);
    }
}

void TDach::VereinigeKoplanareFlaechen(TTempSchnittgerade& u, TTempSchnittgerade& v)
{
    if (!u.Start || !u.Ende || !v.Start || !v.Ende || !u.Ende->IsAt(v.Ende->GetPosition()))
        return;
    if (IsEqual(u.Ende->Z, v.Start->Z) || IsEqual(u.Start->Z, v.Ende->Z))
        return;
    for (TFlaeche* f : u.Flaechen)
        if (v.Flaechen.contains(f))
            return;
    if (u.Flaechen.size() < 2 || v.Flaechen.size() < 2)
        return;

    TFlaeche* erste = nullptr;
    TFlaeche* zweite = nullptr;
    for (const auto& [i, j] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}})
        if (IsSameEbene(u.Flaechen[i]->Ebene(), v.Flaechen[j]->Ebene())) {
            erste = u.Flaechen[i];
            zweite = v.Flaechen[j];
            break;
        }
    if (!erste || !deckt(erste) || !deckt(zweite))
        return;

    // Both axis origins in the frame of the first area.
    const RPunkt o = erste->pt1->GetPosition();
    auto imRahmen = [&](const RPunkt& p) {
        TPunkt t(p, true);
        t.Verschieben(-o.X, -o.Y, -o.Z);
        t.DrehenGradUmUrsprung(0, 0, -erste->Gamma);
        t.DrehenGradUmUrsprung(0, -erste->Beta, 0);
        t.DrehenGradUmUrsprung(-erste->Alpha, 0, 0);
        return t.GetPosition();
    };
    const bool ersteBleibt = imRahmen(o).X < imRahmen(zweite->pt1->GetPosition()).X;
    TFlaeche& bleibt = ersteBleibt ? *erste : *zweite;
    TFlaeche& geht = ersteBleibt ? *zweite : *erste;

    // The merged area covers exactly what the two covered: their outlines
    // joined where they run along each other. Two that only touch at a
    // point (the node of u and v) stay two areas, as no single outline can
    // pass that point twice.
    std::vector<TPunkt*> ecken;
    for (TFlaeche* f : {&bleibt, &geht})
        for (int i = 0; i < f->Count(); ++i)
            if (TPunkt* p = f->Punkt(i))
                ecken.push_back(p);
    const std::vector<RPunkt> eigeneOrte = eckenVon(bleibt);
    const size_t eigene = eigeneOrte.size();
    std::vector<size_t> folge = Planvereinigung(eigeneOrte, eckenVon(geht));
    if (folge.empty())
        return;
    // In the staying area's sense of turning, from its first corner on when
    // that is still a corner.
    if (Planflaeche(eigeneOrte) < 0)
        std::reverse(folge.begin(), folge.end());
    if (auto start = std::find(folge.begin(), folge.end(), size_t(0)); start != folge.end())
        std::rotate(folge.begin(), start, folge.end());

    // The staying area's eaves now ends in the merged one's.
    for (size_t k = 0; k < eigene; ++k)
        if (ecken[k]->Lage == 1 || ecken[k]->Lage == 3) {
            ecken[k]->Lage = 4;
            break;
        }
    for (size_t k = eigene; k < ecken.size(); ++k)
        if (ecken[k]->Lage == 0 || ecken[k]->Lage == 2)
            ecken[k]->Lage = 4;
    for (TFlaeche* f : {&bleibt, &geht})
        while (f->Count() > 0)
            if (TQivPersistent* kind = f->Extract(f->Count() - 1);
                std::find(ecken.begin(), ecken.end(), kind) == ecken.end())
                delete kind;
    for (size_t k : folge) {
        bleibt.Add(ecken[k]);
        ecken[k] = nullptr;
    }
    for (TPunkt* rest : ecken)
        delete rest;
    ersetzeFlaeche(*Schnittgeraden, &geht, &bleibt);
    flaecheAblegen(&geht);
}

void TDach::SchliesseFlaechenumrisse()
{
    // The finished lines of each area, in list order (without BoxVorauswahl
    // all lines for every area).
    std::unordered_map<const TFlaeche*, std::vector<TTempSchnittgerade*>> linienVon;
    std::vector<TTempSchnittgerade*> alle;
    for (int k = 0; k < Schnittgeraden->Count(); ++k)
        if (TTempSchnittgerade* g = geradeAn(*Schnittgeraden, k); g && g->Start && g->Ende) {
            alle.push_back(g);
            for (TFlaeche* f : g->Flaechen)
                if (std::vector<TTempSchnittgerade*>& liste = linienVon[f]; liste.empty() || liste.back() != g)
                    liste.push_back(g);
        }
    for (int i = 0; i < Count(); ++i) {
        TFlaeche* f = flaecheAn(*this, i);
        if (!f || f->Typ != ftDach || f->Count() == 0)
            continue;
        const std::vector<TTempSchnittgerade*>& eigene = BoxVorauswahl ? linienVon[f] : alle;
        int aktuell = -1;
        for (int k = 0; k < f->Count() && aktuell < 0; ++k)
            if (TPunkt* p = f->Punkt(k); p && p->Lage == 0)
                aktuell = k;
        if (aktuell < 0)
            continue;
        RPunkt punkt = f->Punkt(aktuell)->GetPosition();
        RPunkt vorher = f->Punkt((aktuell + f->Count() - 1) % f->Count())->GetPosition();
        // Every step adds a corner; a walk never takes more steps than lines.
        for (int schritt = 0; schritt <= Schnittgeraden->Count(); ++schritt) {
            TTempSchnittgerade* weiter = nullptr;
            RPunkt naechster;
            for (size_t k = 0; k < eigene.size() && !weiter; ++k) {
                TTempSchnittgerade* g = eigene[k];
                if (!g->Flaechen.contains(f))
                    continue;
                if (g->Start->IsAt(punkt) && !g->Ende->IsAt(vorher)) {
                    weiter = g;
                    naechster = g->Ende->GetPosition();
                } else if (g->Ende->IsAt(punkt) && !g->Start->IsAt(vorher)) {
                    weiter = g;
                    naechster = g->Start->GetPosition();
                }
            }
            // A line whose ends coincide leads nowhere: the walk ends there.
            if (!weiter || IsSamePunkt(naechster, punkt) || f->FindEckpunkt(naechster))
                break;
            int ziel = -1;
            for (int k = f->Count() - 1; k >= 0 && ziel < 0; --k)
                if (TPunkt* p = f->Punkt(k); p && p->Lage == 1)
                    ziel = k;
            if (ziel < 0)
                break;
            f->Insert(ziel, new TPunkt(naechster, false));
            vorher = punkt;
            punkt = naechster;
        }
    }
}

// --- the whole intersection -----------------------------------------------------------------

void TDach::IntersectFlaechen(bool, bool)
{
    bool dachflaeche = false;
    for (int i = 0; i < Count() && !dachflaeche; ++i)
        if (TFlaeche* f = flaecheAn(*this, i))
            dachflaeche = f->Typ == ftDach && f->Alpha <= 89;
    if (Count() > 0 && !dachflaeche)
        return;

    m_vereinigteFlaechen.clear();
    Sicherung sicherung(*this, m_abgelegteFlaechen);
    Hilfsflaechen->Clear();
    // One run; false when the result fails the checks after coplanar areas
    // were merged (they may touch at a single point only), so that the
    // caller can try again without merging.
    auto lauf = [&](bool vereinigen) {
        TCADBase tempPunkte;
        MinTraufhoehe = KeineTraufhoehe;
        Traufumriss = std::make_unique<TFlaeche>(0.0);
        Arbeitslisten listen(*this);
        auto aktiveGeraden = std::make_unique<TCADBase>();

        BerechneTraufecken(*aktiveGeraden, false, &tempPunkte);
        Traufumriss->CalcLage(false);
        const std::vector<RPunkt> ring = eckenVon(*Traufumriss);
        if (dachflaeche && !IstEinfacherTraufring(ring))
            throw Exception(Translate(QStringLiteral("Das Dach lässt sich nicht ausmitteln: der Traufumriss ist "
                                                     "kein einfaches Vieleck.")));

        for (int i = 0; i < Count(); ++i)
            if (TFlaeche* f = flaecheAn(*this, i))
                SchneideFlachflaechen(*f, *aktiveGeraden, tempPunkte);

        Schnittgeraden->Clear();
        VerfolgeSchnittgeraden(*aktiveGeraden, tempPunkte);

        Traufumriss.reset();
        while (Schnittknoten->Count() > 0)
            Schnittknoten->Extract(Schnittknoten->Count() - 1);
        SammleSchnittknoten();
        aktiveGeraden.reset();

        // Every area closes along its own lines before areas of one plane
        // are merged, so that a merge knows both outlines.
        SchliesseFlaechenumrisse();
        const int vorher = Count();
        if (vereinigen)
            VereinigeKoplanareFlaechen();
        const bool vereinigt = Count() < vorher;
        if (const QString mangel = dachflaeche ? mangelDesErgebnisses(*this, ring) : QString(); !mangel.isEmpty()) {
            if (vereinigt)
                return false;
            throw Exception(mangel);
        }

        CalcWaende(false);
        Refresh();

        while (Schnittknoten->Count() > 0)
            Schnittknoten->Extract(Schnittknoten->Count() - 1);
        Schnittgeraden->Clear();
        Refresh();
        Raumliste = std::make_unique<TRaumliste>();
        return true;
    };
    if (!lauf(true)) {
        sicherung.Zuruecksetzen();
        Hilfsflaechen->Clear();
        lauf(false);
    }

    for (int i = 0; i < Count(); ++i)
        if (TFlaeche* f = flaecheAn(*this, i); f && (istHilfsflaeche(*f) || (f->Typ == ftDach && IsEqual(f->Alpha, 90))))
            Hilfsflaechen->Add(f->Clone());
    FreeThat([](TQivPersistent* objekt) {
        auto* f = dynamic_cast<TFlaeche*>(objekt);
        return f && istHilfsflaeche(*f);
    });
    merkeVereinigteFlaechen(sicherung.Kinder());
    sicherung.Erledigt();
}

double TDach::Dachplanflaeche() const
{
    double plan = 0;
    for (int i = 0; i < Count(); ++i)
        if (TFlaeche* f = flaecheAn(*this, i); deckt(f) && f->Count() >= 3)
            plan += std::fabs(Planflaeche(eckenVon(*f)));
    return plan;
}

void TDach::PruefeGleicheDachplanflaeche(double vorher) const
{
    if (vorher > 0 && !gleicheFlaeche(Dachplanflaeche(), vorher))
        throw Exception(nichtGedecktText());
}

void TDach::merkeVereinigteFlaechen(const std::vector<TQivPersistent*>& vorher)
{
    auto dachflaeche = [](TQivPersistent* o) {
        auto* f = dynamic_cast<TFlaeche*>(o);
        return f && f->Typ == ftDach && !istHilfsflaeche(*f) ? f : nullptr;
    };
    // Of the children before the run only those still held are looked at:
    // the others (the old walls, the auxiliary planes) are freed.
    const size_t n = vorher.size();
    for (size_t i = 0; i < n; ++i) {
        if (!m_abgelegteFlaechen || m_abgelegteFlaechen->IndexOf(vorher[i]) < 0)
            continue;
        TFlaeche* f = dachflaeche(vorher[i]);
        if (!f)
            continue;
        // The next roof area after it (cyclic) that is still there.
        const TCADBase* vorDer = nullptr;
        for (size_t k = 1; k < n && !vorDer; ++k) {
            TQivPersistent* kind = vorher[(i + k) % n];
            if (IndexOf(kind) >= 0)
                vorDer = dachflaeche(kind);
        }
        if (!vorDer)
            continue;
        std::unique_ptr<TCADBase> kopie(f->Clone());
        // Its plane and eaves line are what solving needs; its corners went to its neighbour.
        static_cast<TFlaeche*>(kopie.get())->Clear();
        m_vereinigteFlaechen.push_back({std::move(kopie), vorDer});
    }
}
