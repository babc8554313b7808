// The project's gutter runs and drainage plan: runs laid 5 cm beside and
// 3 cm below every eaves edge, their points classified, the user's gutter
// points merged in, and the roof areas cut into drainage areas whose water
// is led to a gutter point, onto a lower area or along a routing.
#include "roofparts/Rinnen.h"

#include "building/Dach.h"
#include "cad/Dachpunkt.h"
#include "cad/Flachdachwand.h"
#include "cad/Kante.h"
#include "foundation/Geometry.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "project/Entwaesserungsstuecke.h"
#include "project/Projekt.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

std::function<void()> RinnenGeaendertHook;

namespace {

constexpr double Toleranz = 1e-4;
// The gutter hangs beside the eaves (plan, outwards) and below it.
constexpr double Rinnenabstand = 0.05;
constexpr double Rinnentiefe = 0.03;

bool gleich(const RPunkt& a, const RPunkt& b)
{
    return IsSamePunkt(a, b);
}

TPunkt* eckeBei(const TFlaeche& f, int i)
{
    const int n = f.Count();
    return n == 0 ? nullptr : f.Punkt(((i % n) + n) % n);
}

// action(corner, successor) for every edge of the area in corner order, until it answers true.
template <class Action>
bool jedeKante(const TFlaeche& f, Action action)
{
    for (int i = 0; i < f.Count(); ++i) {
        TPunkt* a = eckeBei(f, i);
        TPunkt* b = eckeBei(f, i + 1);
        if (a && b && action(*a, *b))
            return true;
    }
    return false;
}

// The first edge of the area whose type seen from the area is of eaves kind.
std::optional<std::pair<TPunkt*, TPunkt*>> ersteTraufkante(TFlaeche& f)
{
    std::optional<std::pair<TPunkt*, TPunkt*>> kante;
    jedeKante(f, [&](TPunkt& a, TPunkt& b) {
        if (!IstTraufkantentyp(f.KlassifiziereStrecke(a.GetPosition(), b.GetPosition())))
            return false;
        kante = std::make_pair(&a, &b);
        return true;
    });
    return kante;
}

// Corner and successor of one edge lie on the segment a-b, or a and b on that edge.
bool liegtAufKante(const TPunkt& c, const TPunkt& d, const TPunkt& a, const TPunkt& b)
{
    return (c.AufStrecke(&a, &b) && d.AufStrecke(&a, &b)) || (a.AufStrecke(&c, &d) && b.AufStrecke(&c, &d));
}

template <class T>
std::vector<T*> eintraege(const TCADBase& liste)
{
    std::vector<T*> v;
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* t = dynamic_cast<T*>(liste.Child(i)))
            v.push_back(t);
    return v;
}

std::vector<TRinne*> rinnenVon(const TProjekt& projekt)
{
    return projekt.Rinnen ? eintraege<TRinne>(*projekt.Rinnen) : std::vector<TRinne*>{};
}

// The start entries and, depth first in list order, everything that flows
// into them through their inflows; each once.
template <class T>
std::vector<T*> mitAllenZufluessen(const std::vector<T*>& start)
{
    std::vector<T*> ergebnis;
    std::set<const T*> gesehen;
    std::vector<T*> offen(start.rbegin(), start.rend());
    while (!offen.empty()) {
        T* f = offen.back();
        offen.pop_back();
        if (!gesehen.insert(f).second)
            continue;
        ergebnis.push_back(f);
        const std::vector<T*> zu = eintraege<T>(*f->Zufluesse);
        offen.insert(offen.end(), zu.rbegin(), zu.rend());
    }
    return ergebnis;
}

void fliesstIn(TRinnenfuehrung& von, TCADBase& nach)
{
    if (auto* f = dynamic_cast<TRinnenfuehrung*>(&nach))
        f->Zufluesse->Add(&von);
    else if (auto* p = dynamic_cast<TRinnenPunkt*>(&nach))
        p->Zufluesse->Add(&von);
    von.Ziele->Add(&nach);
}

// --- gutter runs ---------------------------------------------------------------------------

// One eaves edge of the source list with its roof area and its gutter line
// (the ends beside S and beside T).
struct Traufe {
    TKante* kante = nullptr;
    TFlaeche* dach = nullptr;
    RPunkt s, t;
    RPunkt gs, gt;
};

bool istFlachdachMitTraufwand(TFlaeche* flach, TFlaeche* partner)
{
    auto* wand = dynamic_cast<TFlachdachwand*>(partner);
    return flach && flach->Typ == ftFlachdach && wand && wand->Wandtyp == fdwtTraufe;
}

QString jaNein(bool wert)
{
    return wert ? QStringLiteral("ja") : QStringLiteral("nein");
}

// Without the corner pair: the direction of an edge of the area on the same
// line that touches the eaves edge.
std::optional<bool> gedrehtNachKante(TFlaeche& f, const RPunkt& s, const RPunkt& t)
{
    const RRaumgerade linie = CalcGerade(s, t);
    std::optional<bool> gedreht;
    jedeKante(f, [&](TPunkt& a, TPunkt& b) {
        const RPunkt pa = a.GetPosition(), pb = b.GetPosition();
        if (gleich(pa, pb) || !IsSameGerade(CalcGerade(pa, pb), linie))
            return false;
        const bool beruehrt = gleich(pa, s) || gleich(pa, t) || gleich(pb, s) || gleich(pb, t)
                              || IsPunktZwischen(pa, s, t) || IsPunktZwischen(pb, s, t) || IsPunktZwischen(s, pa, pb)
                              || IsPunktZwischen(t, pa, pb);
        if (!beruehrt)
            return false;
        const double punkt = (t.X - s.X) * (pb.X - pa.X) + (t.Y - s.Y) * (pb.Y - pa.Y) + (t.Z - s.Z) * (pb.Z - pa.Z);
        gedreht = punkt < 0;
        return true;
    });
    return gedreht;
}

std::optional<Traufe> bereiteTraufe(TKante& e)
{
    if (!e.StartPunkt || !e.EndPunkt)
        return std::nullopt;
    TFlaeche* a1 = e.Flaeche1;
    TFlaeche* a2 = e.Flaeche2;
    TFlaeche* r = nullptr;
    if (a1 && a2) {
        if (a1->Typ == ftDach)
            r = a1;
        else if (a2->Typ == ftDach)
            r = a2;
        else if (istFlachdachMitTraufwand(a1, a2))
            r = a1;
        else if (istFlachdachMitTraufwand(a2, a1))
            r = a2;
    } else {
        r = a1 ? a1 : a2;
    }
    if (!r)
        return std::nullopt;

    Traufe q;
    q.kante = &e;
    q.dach = r;
    q.s = e.StartPunkt->GetPosition();
    q.t = e.EndPunkt->GetPosition();
    TPunkt* cs = r->FindEckpunkt(q.s);
    TPunkt* ct = r->FindEckpunkt(q.t);
    bool gedreht = false;
    if (cs && ct) {
        gedreht = r->GetNext(ct) == cs;
        q.s = cs->GetPosition();
        q.t = ct->GetPosition();
    } else {
        std::optional<bool> g = gedrehtNachKante(*r, q.s, q.t);
        for (TFlaeche* f : {a2, a1})
            if (!g && f && f != r && (f->Typ == ftDach || f->Typ == ftFlachdach))
                g = gedrehtNachKante(*f, q.s, q.t);
        gedreht = g.value_or(false);
        WriteLog(Format(QStringLiteral("Fehlerbericht #149 Rinnen: Traufe %.3f/%.3f/%.3f - %.3f/%.3f/%.3f ohne "
                                       "Eckpunktpaar in \"%s\" (Startpunkt %s, Endpunkt %s), Richtung gedreht: %s"),
                        {q.s.X, q.s.Y, q.s.Z, q.t.X, q.t.Y, q.t.Z, r->Name, jaNein(cs), jaNein(ct), jaNein(gedreht)}),
                 llWarnung);
    }
    // Outwards is the right-hand side of the direction against the area's corner order.
    const RPunkt p = gedreht ? q.t : q.s;
    const RPunkt o = gedreht ? q.s : q.t;
    const double dx = p.X - o.X, dy = p.Y - o.Y, l = std::hypot(dx, dy);
    if (l < Toleranz)
        return std::nullopt;
    const RPunkt versatz{Rinnenabstand * dy / l, -Rinnenabstand * dx / l, -Rinnentiefe};
    q.gs = {q.s.X + versatz.X, q.s.Y + versatz.Y, q.s.Z + versatz.Z};
    q.gt = {q.t.X + versatz.X, q.t.Y + versatz.Y, q.t.Z + versatz.Z};
    return q;
}

// The plan angle of a line in degrees: 90 parallel to Y, else the arc
// tangent of its slope in [0, 360).
double planwinkel(const RPunkt& a, const RPunkt& b)
{
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    if (std::abs(dx) < Toleranz)
        return 90;
    double w = RadToDeg(std::atan(dy / dx));
    if (w < 0)
        w += 360;
    return w;
}

bool ueberFlaeche(TFlaeche* f, const RPunkt& m)
{
    if (!f)
        return false;
    REbene e;
    f->GetEbene(e);
    if (e.Typ == etWrong || IsEqual(e.C, 0))
        return false;
    const RPunkt p{m.X, m.Y, -(e.A * m.X + e.B * m.Y + e.D) / e.C};
    return f->PunktInFlaeche(p, true);
}

RPunkt schrittNach(const RPunkt& von, const RPunkt& nach, double weite)
{
    const double l = CalcAbstand(von, nach);
    if (l < 1e-12)
        return von;
    return {von.X + (nach.X - von.X) * weite / l, von.Y + (nach.Y - von.Y) * weite / l,
            von.Z + (nach.Z - von.Z) * weite / l};
}

class Rinnenbau {
public:
    explicit Rinnenbau(TProjekt& projekt) : m_projekt(projekt) {}

    void Sammle()
    {
        for (TKantentyp typ : {ktTraufe, ktSteigTraufeLinks, ktSteigTraufeRechts, ktSteigOrtLinks, ktSteigOrtRechts}) {
            TKantenTypInfo& info = *m_projekt.TypKanten->Info(typ);
            for (int i = 0; i < info.Count(); ++i)
                if (TKante* k = info.Kante(i))
                    if (std::optional<Traufe> q = bereiteTraufe(*k))
                        m_quellen.push_back(*q);
        }
    }

    void Baue()
    {
        for (;;) {
            bool gefunden = false;
            for (size_t i = 0; i < m_quellen.size() && !gefunden; ++i)
                if (const int ende = freiesEnde(i)) {
                    offenerLauf(i, ende == 1);
                    gefunden = true;
                }
            if (!gefunden)
                break;
        }
        while (!m_quellen.empty())
            geschlossenerLauf();
    }

private:
    // 1 at S, 2 at T, 0 none.
    int freiesEnde(size_t i) const
    {
        auto belegt = [&](const RPunkt& p) {
            for (size_t j = 0; j < m_quellen.size(); ++j)
                if (j != i && (gleich(m_quellen[j].s, p) || gleich(m_quellen[j].t, p)))
                    return true;
            return false;
        };
        if (!belegt(m_quellen[i].s))
            return 1;
        if (!belegt(m_quellen[i].t))
            return 2;
        return 0;
    }

    Traufe nimm(size_t i)
    {
        Traufe q = m_quellen[i];
        m_quellen.erase(m_quellen.begin() + std::ptrdiff_t(i));
        return q;
    }

    std::optional<size_t> naechsteBei(const RPunkt& kopf) const
    {
        for (size_t i = 0; i < m_quellen.size(); ++i)
            if (gleich(m_quellen[i].s, kopf) || gleich(m_quellen[i].t, kopf))
                return i;
        return std::nullopt;
    }

    // A hip meets a verge at the corner: the water leaves the eaves there.
    // The filed roof points hold no edge ends, so the edges come from the
    // typed edges, by the automatic type their points were classified with.
    bool ablaufBei(const RPunkt& ecke)
    {
        TDachpunkt* p = m_projekt.TypPunkte ? m_projekt.TypPunkte->FindTypObjekt(ecke) : nullptr;
        if (!p)
            return false;
        if (!m_endenGesammelt && m_projekt.TypKanten) {
            m_endenGesammelt = true;
            m_projekt.TypKanten->FuerJedeKante([&](TKante& k) {
                if (!k.StartPunkt || !k.EndPunkt)
                    return;
                const TKantentyp typ = k.StartPunkt->AutoKantentyp;
                std::vector<RPunkt>* enden = typ == ktGrat                            ? &m_gratenden
                                             : typ == ktOrtRechts || typ == ktOrtLinks ? &m_ortenden
                                                                                       : nullptr;
                if (enden) {
                    enden->push_back(k.StartPunkt->GetPosition());
                    enden->push_back(k.EndPunkt->GetPosition());
                }
            });
        }
        auto endetHier = [&](const std::vector<RPunkt>& enden) {
            return std::any_of(enden.begin(), enden.end(), [&](const RPunkt& e) { return p->IsAt(e); });
        };
        return endetHier(m_gratenden) && endetHier(m_ortenden);
    }

    // An end of the run inside a roof area empties onto that area.
    void flaechenauslauf(TRinnenPunkt& punkt, const RPunkt& ecke, const RPunkt& a, const RPunkt& b) const
    {
        for (TDach* dach : eintraege<TDach>(m_projekt))
            for (TFlaeche* f : FlaechenIn(*dach)) {
                if (f->Typ != ftDach || !f->PunktImInneren(ecke, false))
                    continue;
                punkt.Typ = epFlaechenAuslauf;
                REbene e;
                f->GetEbene(e);
                RPunkt x;
                if (CalcAbstand(a, b) >= Toleranz && IntersectGeradeEbene(CalcGerade(a, b), e, x)
                    && f->PunktImInneren(x, false))
                    punkt.SetPosition(x);
            }
    }

    // The joint of two gutter lines; where they do not cross in one point
    // (parallel or in one line), the joint corner moved onto the current one.
    static RPunkt stoss(const RPunkt& a, const RPunkt& b, const Traufe& naechste)
    {
        RPunkt x;
        if (CalcAbstand(a, b) >= Toleranz && CalcAbstand(naechste.gs, naechste.gt) >= Toleranz
            && IntersectGeraden(CalcGerade(a, b), CalcGerade(naechste.gs, naechste.gt), x))
            return x;
        return b;
    }

    struct Kette {
        Traufe aktuell;
        RPunkt kopf;    // the corner the chain goes on from
        RPunkt vorher;  // the corner before it
        RPunkt linieA;  // the current gutter line: from the last point
        RPunkt linieB;  // to the far end of the current edge's line
    };

    void verkette(TRinne& rinne, Kette& k, bool mitAblauf)
    {
        while (std::optional<size_t> j = naechsteBei(k.kopf)) {
            Traufe n = nimm(*j);
            const bool amStart = gleich(n.s, k.kopf);
            const RPunkt neuerKopf = amStart ? n.t : n.s;
            const RPunkt x = stoss(k.linieA, k.linieB, n);
            auto* p = new TRinnenPunkt(x, RinnenEckentyp(k.vorher, k.kopf, neuerKopf, k.aktuell.dach, n.dach));
            if (mitAblauf && ablaufBei(k.kopf))
                p->Typ = epFlaechenAuslauf;
            p->Kante = n.kante;
            rinne.Add(p);
            k.vorher = k.kopf;
            k.kopf = neuerKopf;
            k.linieA = x;
            k.linieB = amStart ? n.gt : n.gs;
            k.aktuell = n;
        }
    }

    void offenerLauf(size_t i, bool amStart)
    {
        auto rinne = std::make_unique<TRinne>();
        rinne->Geschlossen = 0;
        Kette k;
        k.aktuell = nimm(i);
        const Traufe& e = k.aktuell;
        const RPunkt start = amStart ? e.s : e.t;
        auto* p = new TRinnenPunkt(amStart ? e.gs : e.gt, amStart ? epBodenrechts : epBodenlinks);
        p->Kante = e.kante;
        if (ablaufBei(start))
            p->Typ = epFlaechenAuslauf;
        k.kopf = amStart ? e.t : e.s;
        k.vorher = start;
        k.linieB = amStart ? e.gt : e.gs;
        flaechenauslauf(*p, start, p->GetPosition(), k.linieB);
        rinne->Add(p);
        k.linieA = p->GetPosition();
        verkette(*rinne, k, true);
        auto* ende = new TRinnenPunkt(k.linieB, epBodenlinks);
        if (ablaufBei(k.kopf))
            ende->Typ = epFlaechenAuslauf;
        flaechenauslauf(*ende, k.kopf, k.linieA, k.linieB);
        rinne->Add(ende);
        m_projekt.Rinnen->Add(rinne.release());
    }

    void geschlossenerLauf()
    {
        auto rinne = std::make_unique<TRinne>();
        rinne->Geschlossen = 1;
        Kette k;
        k.aktuell = nimm(0);
        const Traufe erste = k.aktuell;
        auto* p0 = new TRinnenPunkt(erste.gs, epUnbekannt);
        p0->Kante = erste.kante;
        rinne->Add(p0);
        k.kopf = erste.t;
        k.vorher = erste.s;
        k.linieA = erste.gs;
        k.linieB = erste.gt;
        verkette(*rinne, k, false);
        if (TRinnenPunkt* p1 = rinne->Count() > 1 ? rinne->Punkt(1) : nullptr) {
            RPunkt x;
            const RPunkt a = p1->GetPosition(), b = p0->GetPosition();
            if (CalcAbstand(k.linieA, k.linieB) >= Toleranz && CalcAbstand(a, b) >= Toleranz
                && IntersectGeraden(CalcGerade(k.linieA, k.linieB), CalcGerade(a, b), x))
                p0->SetPosition(x);
            const RPunkt weiter = gleich(erste.s, k.kopf) ? erste.t : erste.s;
            p0->Typ = RinnenEckentyp(k.vorher, k.kopf, weiter, k.aktuell.dach, erste.dach);
        }
        m_projekt.Rinnen->Add(rinne.release());
    }

    TProjekt& m_projekt;
    std::vector<Traufe> m_quellen;
    // The ends of the hips and of the verges, gathered at the first question.
    bool m_endenGesammelt = false;
    std::vector<RPunkt> m_gratenden, m_ortenden;
};

bool istOrtgang(TKantentyp t)
{
    return t == ktOrtLinks || t == ktOrtRechts || t == ktSteigOrtLinks || t == ktSteigOrtRechts;
}

// An open run starting at the top of a verge takes the water of an area there.
void startauslaeufe(TProjekt& projekt)
{
    for (TRinne* rinne : rinnenVon(projekt)) {
        TRinnenPunkt* p = rinne->Geschlossen ? nullptr : rinne->Punkt(0);
        if (!p)
            continue;
        bool oben = false;
        projekt.TypKanten->ForEachKante([&](TKante& k) {
            if (oben || !istOrtgang(k.GetKantentyp()) || !k.StartPunkt || !k.EndPunkt)
                return;
            const TPunkt& hoch = k.StartPunkt->Z > k.EndPunkt->Z ? *k.StartPunkt : *k.EndPunkt;
            oben = p->IsAt(hoch.GetPosition());
        });
        if (oben)
            p->Typ = epFlaechenAuslauf;
    }
}

// A user point at a generated one gives it its type; one on a segment
// joins the run there (the run then holds it without owning it).
void benutzerpunktEinfuegen(TProjekt& projekt, TRinnenPunkt& u)
{
    u.Kante = nullptr;
    const std::vector<TRinne*> rinnen = rinnenVon(projekt);
    for (TRinne* rinne : rinnen)
        for (int i = 0; i < rinne->Count(); ++i)
            if (TRinnenPunkt* r = rinne->Punkt(i); r && r != &u && r->IsAt(u.GetPosition())) {
                r->Typ = u.Typ;
                u.Kante = r->Kante;
                return;
            }
    for (TRinne* rinne : rinnen) {
        const int n = rinne->Count();
        // An open run has no segment from its last point back to the first.
        const int segmente = rinne->Geschlossen ? n : n - 1;
        for (int i = 0; i < segmente; ++i) {
            TRinnenPunkt* r = rinne->Punkt(i);
            TRinnenPunkt* s = rinne->Punkt((i + 1) % n);
            if (r && s && u.IsBetween(r, s)) {
                u.Kante = r->Kante;
                rinne->Insert(i + 1, &u);
                return;
            }
        }
    }
}

void profileAusWaenden(TProjekt& projekt)
{
    for (TRinne* rinne : rinnenVon(projekt))
        for (int i = 0; i < rinne->Count(); ++i) {
            TRinnenPunkt* p = rinne->Punkt(i);
            if (!p)
                continue;
            p->SetRinnenprofil(-1, -1);
            TKante* k = p->Kante;
            if (!k || !k->Flaeche1 || !k->Flaeche2)
                continue;
            for (auto [wand, flach] : {std::pair{k->Flaeche1, k->Flaeche2}, std::pair{k->Flaeche2, k->Flaeche1}})
                if (istFlachdachMitTraufwand(flach, wand)) {
                    auto* w = static_cast<TFlachdachwand*>(wand);
                    p->SetRinnenprofil(w->RinnenTyp, w->RinnenGroesse);
                    break;
                }
        }
}

// --- drainage plan -----------------------------------------------------------------------

class Entwaesserungsplan {
public:
    explicit Entwaesserungsplan(TProjekt& projekt)
        : m_projekt(projekt), m_offen(*projekt.OffeneEntwaesserungsflaechen),
          m_alle(*projekt.Entwaesserungsflaechen), m_ueberdeckt(*projekt.UeberdeckteFlaechen)
    {
    }

    void Baue()
    {
        m_ueberdeckt.Clear();
        m_offen.Clear();
        m_alle.Clear();
        {
            TEntwaesserungsstuecke stuecke(m_projekt);
            stuecke.TeileDachflaechen();
            stuecke.TeileAnTraufpunkten();
        }
        zuEntwaesserungsflaechen();
        ueberdeckte();
        m_alle.Refresh();
        direktInDieRinne();
        nachHoeheSortieren();
        aufAndereFlaechen();
        fuehrungen();
    }

private:
    void zuEntwaesserungsflaechen()
    {
        const std::vector<TFlaeche*> reihenfolge = eintraege<TFlaeche>(m_offen);
        std::vector<std::unique_ptr<TQivPersistent>> stuecke;
        while (m_alle.Count() > 0)
            stuecke.emplace_back(m_alle.Extract(0));
        m_offen.Clear();
        for (TFlaeche* f : reihenfolge)
            m_alle.Add(TEntwaesserungsflaeche::CreateKopie(*f).release());
        for (TEntwaesserungsflaeche* d : eintraege<TEntwaesserungsflaeche>(m_alle))
            m_offen.Add(d);
    }

    void ueberdeckte()
    {
        const std::vector<TEntwaesserungsflaeche*> alle = eintraege<TEntwaesserungsflaeche>(m_alle);
        for (TEntwaesserungsflaeche* d : alle) {
            const RPunkt p = d->GetInnenpunkt();
            if (IsSamePunkt(p, {-100, -100, -100}))
                continue;
            const RRaumgerade senkrecht = CalcGerade(p, {p.X, p.Y, p.Z + 1});
            for (TEntwaesserungsflaeche* o : alle) {
                if (o == d)
                    continue;
                REbene e;
                o->GetEbene(e);
                RPunkt x;
                if (e.Typ != etWrong && IntersectGeradeEbene(senkrecht, e, x) && o->PunktImInneren(x, false)
                    && Round4(x.Z) > Round4(p.Z)) {
                    m_ueberdeckt.Add(d);
                    d->SetFlag(efUeberdeckt, true);
                    break;
                }
            }
        }
    }

    // A run point heads the stretch of gutter to its successor. A user point
    // shares the eaves edge of the point before it, so a piece on that edge
    // goes to the point whose stretch lies beside the middle of the piece's
    // eaves; a piece that no stretch holds goes to the first point on its edge.
    void direktInDieRinne()
    {
        direktInDieRinne(true);
        direktInDieRinne(false);
    }

    static bool stueckImAbschnitt(const TRinne& rinne, int i, const TKante& k, const RPunkt& mitte)
    {
        const int n = rinne.Count();
        const TRinnenPunkt* p = rinne.Punkt(i);
        const TRinnenPunkt* q = i + 1 < n || rinne.Geschlossen ? rinne.Punkt((i + 1) % n) : nullptr;
        if (!p || !q || q == p)
            return false;
        const RPunkt s = k.StartPunkt->GetPosition(), t = k.EndPunkt->GetPosition();
        const double l = std::hypot(t.X - s.X, t.Y - s.Y);
        if (l < Toleranz)
            return false;
        auto entlang = [&](const RPunkt& x) { return ((x.X - s.X) * (t.X - s.X) + (x.Y - s.Y) * (t.Y - s.Y)) / l; };
        const double a = entlang(p->GetPosition()), b = entlang(q->GetPosition()), m = entlang(mitte);
        return m >= std::min(a, b) - Toleranz && m <= std::max(a, b) + Toleranz;
    }

    void direktInDieRinne(bool nachAbschnitt)
    {
        for (TRinne* rinne : rinnenVon(m_projekt))
            for (int i = 0; i < rinne->Count(); ++i) {
                TRinnenPunkt* p = rinne->Punkt(i);
                if (!p || !p->Kante)
                    continue;
                const TKante& k = *p->Kante;
                for (int j = 0; j < m_offen.Count();) {
                    auto* d = dynamic_cast<TEntwaesserungsflaeche*>(m_offen.Child(j));
                    bool an = false;
                    if (d)
                        jedeKante(*d, [&](TPunkt& c, TPunkt& n) {
                            if (!k.EnthaeltPunkt(c.GetPosition()) || !k.EnthaeltPunkt(n.GetPosition()))
                                return false;
                            const RPunkt mitte = c.GetMitte(&n);
                            an = k.EnthaeltPunkt(mitte) && (!nachAbschnitt || stueckImAbschnitt(*rinne, i, k, mitte));
                            return true;
                        });
                    if (an) {
                        p->Flaechen->Add(d);
                        d->Abfluss = p;
                        m_offen.Extract(j);
                    } else {
                        ++j;
                    }
                }
            }
    }

    // Lowest first by whole metres; equal heights keep their order.
    void nachHoeheSortieren()
    {
        std::vector<TEntwaesserungsflaeche*> v = eintraege<TEntwaesserungsflaeche>(m_offen);
        std::vector<std::pair<double, TEntwaesserungsflaeche*>> schluessel;
        for (TEntwaesserungsflaeche* d : v) {
            RPunkt min, max;
            InitMinMax(min, max);
            d->GetMinMax(min, max);
            schluessel.emplace_back(std::nearbyint(min.Z), d);
        }
        std::stable_sort(schluessel.begin(), schluessel.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        m_offen.Clear();
        for (auto& [_, d] : schluessel)
            m_offen.Add(d);
    }

    // The areas drained by the areas (recursively) of the start list.
    static std::vector<TEntwaesserungsflaeche*> mitZufluessen(const std::vector<TEntwaesserungsflaeche*>& start)
    {
        return mitAllenZufluessen(start);
    }

    // D's first eaves edge lies on a top edge of F.
    static bool liegtAufOberkante(TEntwaesserungsflaeche& d, TEntwaesserungsflaeche& f, bool beideEcken)
    {
        auto traufe = ersteTraufkante(d);
        if (!traufe)
            return false;
        const TPunkt& da = *traufe->first;
        const TPunkt& db = *traufe->second;
        return jedeKante(f, [&](TPunkt& fa, TPunkt& fb) {
            if (!IstOberkantentyp(f.KlassifiziereStrecke(fa.GetPosition(), fb.GetPosition())))
                return false;
            return beideEcken ? da.AufStrecke(&fa, &fb) && db.AufStrecke(&fa, &fb) : liegtAufKante(fa, fb, da, db);
        });
    }

    void aufAndereFlaechen()
    {
        std::vector<TEntwaesserungsflaeche*> direkt;
        for (TRinne* rinne : rinnenVon(m_projekt))
            for (int i = 0; i < rinne->Count(); ++i)
                if (TRinnenPunkt* p = rinne->Punkt(i))
                    for (TEntwaesserungsflaeche* f : eintraege<TEntwaesserungsflaeche>(*p->Flaechen))
                        direkt.push_back(f);
        for (TEntwaesserungsflaeche* d : eintraege<TEntwaesserungsflaeche>(m_offen))
            for (TEntwaesserungsflaeche* f : mitZufluessen(direkt)) {
                if (f == d || m_ueberdeckt.IndexOf(f) >= 0 || !liegtAufOberkante(*d, *f, false))
                    continue;
                d->Abfluss = f;
                f->Zufluesse->Add(d);
                m_offen.Extract(static_cast<TQivPersistent*>(d));
                break;
            }
    }

    TRinnenfuehrung* neueFuehrung(const RPunkt& a, const RPunkt& b)
    {
        auto* f = new TRinnenfuehrung();
        const bool aTiefer = Round4(a.Z) <= Round4(b.Z);
        f->Tiefpunkt = std::make_unique<TPunkt>(aTiefer ? a : b, true);
        f->Hochpunkt = std::make_unique<TPunkt>(aTiefer ? b : a, true);
        m_projekt.Rinnenfuehrungen->Add(f);
        m_fuehrungen.push_back(f);
        return f;
    }

    static bool aufWandkehle(const TKantenListe& kanten, const TPunkt& a, const TPunkt& b)
    {
        for (TKantentyp typ : {ktWandkehleLinks, ktWandKehleRechts, ktWandlagerkehle}) {
            const TKantenTypInfo& info = *kanten.Info(typ);
            for (int i = 0; i < info.Count(); ++i)
                if (const TKante* k = info.Kante(i);
                    k && k->EnthaeltPunkt(a.GetPosition()) && k->EnthaeltPunkt(b.GetPosition()))
                    return true;
        }
        return false;
    }

    static bool horizontal(const TRinnenfuehrung& f) { return IsEqual(f.Tiefpunkt->Z, f.Hochpunkt->Z); }

    static bool endeBei(const TRinnenfuehrung& f, const TPunkt& p)
    {
        return f.Tiefpunkt->IsAt(p.GetPosition()) || f.Hochpunkt->IsAt(p.GetPosition());
    }

    // Two horizontal routings in one line at one height become the first.
    static void vereinige(TRinnenfuehrung& r1, TRinnenfuehrung& r2)
    {
        std::vector<RPunkt> enden = {r1.Tiefpunkt->GetPosition(), r1.Hochpunkt->GetPosition(),
                                     r2.Tiefpunkt->GetPosition(), r2.Hochpunkt->GetPosition()};
        RPunkt richtung{0, 0, 0};
        double weiteste = -1;
        for (const RPunkt& a : enden)
            for (const RPunkt& b : enden)
                if (const double d = CalcAbstand(a, b); d > weiteste) {
                    weiteste = d;
                    richtung = {b.X - a.X, b.Y - a.Y, b.Z - a.Z};
                }
        auto lage = [&](const RPunkt& p) { return Round4(p.X * richtung.X + p.Y * richtung.Y + p.Z * richtung.Z); };
        std::stable_sort(enden.begin(), enden.end(),
                         [&](const RPunkt& a, const RPunkt& b) { return lage(a) < lage(b); });
        r1.Tiefpunkt->SetPosition(enden.front());
        r1.Hochpunkt->SetPosition(enden.back());
        for (TEntwaesserungsflaeche* d : eintraege<TEntwaesserungsflaeche>(*r2.Flaechen)) {
            if (r1.Flaechen->IndexOf(d) < 0)
                r1.Flaechen->Add(d);
            // r2 may be freed below: its areas drain into r1 now.
            if (d->Abfluss == &r2)
                d->Abfluss = &r1;
        }
        r2.Flaechen->Clear();
    }

    static void verbinde(TRinnenfuehrung& r1, TRinnenfuehrung& r2)
    {
        const bool h1 = horizontal(r1), h2 = horizontal(r2);
        if (h1 && h2 && IsEqual(r1.Tiefpunkt->Z, r2.Tiefpunkt->Z)
            && (endeBei(r2, *r1.Tiefpunkt) || endeBei(r2, *r1.Hochpunkt))
            && IsSameGerade(CalcGerade(r1.Tiefpunkt->GetPosition(), r1.Hochpunkt->GetPosition()),
                            CalcGerade(r2.Tiefpunkt->GetPosition(), r2.Hochpunkt->GetPosition()))) {
            vereinige(r1, r2);
        } else if (h1 || h2) {
            TRinnenfuehrung& h = h1 ? r1 : r2;
            TRinnenfuehrung& s = h1 ? r2 : r1;
            if (endeBei(h, *s.Tiefpunkt))
                fliesstIn(s, h);
            else if (endeBei(h, *s.Hochpunkt))
                fliesstIn(h, s);
        } else if (r1.Hochpunkt->IsAt(r2.Tiefpunkt->GetPosition())) {
            fliesstIn(r2, r1);
        } else if (r2.Hochpunkt->IsAt(r1.Tiefpunkt->GetPosition())) {
            fliesstIn(r1, r2);
        }
    }

    // Routings whose water (recursively) reaches the point through p's inflows.
    static std::vector<TRinnenfuehrung*> zuflussfuehrungen(TRinnenPunkt& p)
    {
        return mitAllenZufluessen(eintraege<TRinnenfuehrung>(*p.Zufluesse));
    }

    void freigeben(TRinnenfuehrung* f)
    {
        m_fuehrungen.erase(std::remove(m_fuehrungen.begin(), m_fuehrungen.end(), f), m_fuehrungen.end());
        const int i = m_projekt.Rinnenfuehrungen->IndexOf(f);
        if (i >= 0)
            m_projekt.Rinnenfuehrungen->DeleteAndFree(i);
    }

    void fuehrungen()
    {
        const TKantenListe& kanten = *m_projekt.TypKanten;
        // Along a wall valley.
        for (TEntwaesserungsflaeche* d : eintraege<TEntwaesserungsflaeche>(m_offen))
            jedeKante(*d, [&](TPunkt& c, TPunkt& n) {
                if (!IstTraufkantentyp(d->KlassifiziereStrecke(c.GetPosition(), n.GetPosition()))
                    || !aufWandkehle(kanten, c, n))
                    return false;
                TRinnenfuehrung* f = neueFuehrung(c.GetPosition(), n.GetPosition());
                f->Flaechen->Add(d);
                d->Abfluss = f;
                return true;
            });
        // Along eaves two areas share.
        const std::vector<TEntwaesserungsflaeche*> alle = eintraege<TEntwaesserungsflaeche>(m_alle);
        for (size_t i = 0; i < alle.size(); ++i)
            for (size_t j = i + 1; j < alle.size(); ++j) {
                TEntwaesserungsflaeche& a = *alle[i];
                TEntwaesserungsflaeche& b = *alle[j];
                if (a.Abfluss || b.Abfluss || !a.Ueberschneidet(&b))
                    continue;
                jedeKante(a, [&](TPunkt& c, TPunkt& n) {
                    if (!IstTraufkantentyp(a.KlassifiziereStrecke(c.GetPosition(), n.GetPosition())))
                        return false;
                    return jedeKante(b, [&](TPunkt& e, TPunkt& g) {
                        const bool gleicheKante = (c.IsAt(e.GetPosition()) && n.IsAt(g.GetPosition()))
                                                  || (c.IsAt(g.GetPosition()) && n.IsAt(e.GetPosition()));
                        if (!gleicheKante
                            || !IstTraufkantentyp(b.KlassifiziereStrecke(e.GetPosition(), g.GetPosition())))
                            return false;
                        TRinnenfuehrung* f = neueFuehrung(c.GetPosition(), n.GetPosition());
                        f->Flaechen->Add(&a);
                        f->Flaechen->Add(&b);
                        a.Abfluss = f;
                        b.Abfluss = f;
                        return true;
                    });
                });
            }
        for (TRinnenfuehrung* f : m_fuehrungen)
            for (TEntwaesserungsflaeche* d : eintraege<TEntwaesserungsflaeche>(*f->Flaechen))
                m_offen.Extract(static_cast<TQivPersistent*>(d));

        // Onto an area that drains into a routing.
        for (bool weiter = true; weiter;) {
            weiter = false;
            std::vector<TEntwaesserungsflaeche*> anFuehrungen;
            for (TRinnenfuehrung* f : m_fuehrungen)
                for (TEntwaesserungsflaeche* d : eintraege<TEntwaesserungsflaeche>(*f->Flaechen))
                    anFuehrungen.push_back(d);
            const std::vector<TEntwaesserungsflaeche*> ziele = mitZufluessen(anFuehrungen);
            for (TEntwaesserungsflaeche* d : eintraege<TEntwaesserungsflaeche>(m_offen)) {
                if (d->Abfluss)
                    continue;
                for (TEntwaesserungsflaeche* f : ziele)
                    if (f != d && liegtAufOberkante(*d, *f, true)) {
                        d->Abfluss = f;
                        f->Zufluesse->Add(d);
                        m_offen.Extract(static_cast<TQivPersistent*>(d));
                        weiter = true;
                        break;
                    }
            }
        }

        for (size_t i = 0; i < m_fuehrungen.size(); ++i)
            for (size_t j = i + 1; j < m_fuehrungen.size(); ++j)
                verbinde(*m_fuehrungen[i], *m_fuehrungen[j]);

        for (TRinnenfuehrung* f : std::vector<TRinnenfuehrung*>(m_fuehrungen))
            if (f->Flaechen->Count() == 0 && f->Ziele->Count() == 0 && f->Zufluesse->Count() == 0)
                freigeben(f);

        std::vector<TRinnenfuehrung*> rest;
        for (TRinnenfuehrung* f : m_fuehrungen) {
            if (f->Ziele->Count() > 0)
                continue;
            if (Round4(f->Tiefpunkt->Z) < Round4(f->Hochpunkt->Z) && inDieRinne(*f))
                continue;
            rest.push_back(f);
        }
        for (TRinnenfuehrung* r : rest) {
            aufFlaechen(*r);
            // Its water reaches no gutter: the figures miss it, the log says where.
            if (r->Ziele->Count() == 0) {
                const RPunkt t = r->Tiefpunkt->GetPosition(), h = r->Hochpunkt->GetPosition();
                WriteLog(Format(QStringLiteral("Entwaesserungsplan: Rinnenfuehrung %.3f/%.3f/%.3f - %.3f/%.3f/%.3f "
                                               "ohne Ziel"),
                                {t.X, t.Y, t.Z, h.X, h.Y, h.Z}),
                         llWarnung);
            }
        }
    }

    // A falling routing ends on a gutter segment: both its points share the water.
    bool inDieRinne(TRinnenfuehrung& f)
    {
        for (TRinne* rinne : rinnenVon(m_projekt))
            if (TRinnenPunkt* p = rinne->FindPunktAufKante(f.Tiefpunkt->GetPosition())) {
                fliesstIn(f, *p);
                const int i = rinne->IndexOf(p);
                const bool letzter = !rinne->Geschlossen && i == rinne->Count() - 1;
                if (TRinnenPunkt* n = letzter ? nullptr : rinne->Punkt((i + 1) % rinne->Count()); n && n != p)
                    fliesstIn(f, *n);
                return true;
            }
        return false;
    }

    void aufFlaechen(TRinnenfuehrung& r)
    {
        const RPunkt ort = horizontal(r) ? r.Hochpunkt->GetPosition() : r.Tiefpunkt->GetPosition();
        // An area that drains onto the point's areas (or onto those draining
        // onto them) sends its water the same way: a routing ending in it
        // keeps its water in the plan.
        auto enthaelt = [&](TCADBase& flaechen) {
            for (TEntwaesserungsflaeche* f : mitZufluessen(eintraege<TEntwaesserungsflaeche>(flaechen)))
                if (f->PunktInFlaeche(ort, false))
                    return true;
            return false;
        };
        for (TRinne* rinne : rinnenVon(m_projekt))
            for (int i = 0; i < rinne->Count(); ++i) {
                TRinnenPunkt* p = rinne->Punkt(i);
                if (!p || !enthaelt(*p->Flaechen))
                    continue;
                fliesstIn(r, *p);
                for (TRinnenfuehrung* u : zuflussfuehrungen(*p))
                    if (u != &r && enthaelt(*u->Flaechen))
                        fliesstIn(r, *u);
            }
    }

    TProjekt& m_projekt;
    TCADBase& m_offen;
    TCADBase& m_alle;
    TCADBase& m_ueberdeckt;
    std::vector<TRinnenfuehrung*> m_fuehrungen;
};

// Empties the routing's inflows (theirs first) and its areas.
void leereFuehrung(TRinnenfuehrung& f, std::set<const TRinnenfuehrung*>& gesehen)
{
    if (!gesehen.insert(&f).second)
        return;
    for (TRinnenfuehrung* u : eintraege<TRinnenfuehrung>(*f.Zufluesse))
        leereFuehrung(*u, gesehen);
    f.Zufluesse->Clear();
    f.Flaechen->Clear();
}

void punktLoesen(TRinnenPunkt& p, std::set<const TRinnenfuehrung*>& gesehen)
{
    p.Flaechen->Clear();
    for (TRinnenfuehrung* f : eintraege<TRinnenfuehrung>(*p.Zufluesse))
        leereFuehrung(*f, gesehen);
    p.Zufluesse->Clear();
}

} // namespace

TEntwaesserungspunktTyp RinnenEckentyp(const RPunkt& a, const RPunkt& b, const RPunkt& c, TFlaeche* dach,
                                       TFlaeche* naechstes)
{
    const bool fallend = !(IsEqual(a.Z, b.Z) && IsEqual(b.Z, c.Z));
    const RPunkt m = CalcMitte(schrittNach(b, c, 0.01), schrittNach(b, a, 0.01));
    const bool innen = ueberFlaeche(dach, m) || ueberFlaeche(naechstes, m);
    const double w1 = planwinkel(a, b), w2 = planwinkel(b, c);
    const double d = std::max(w1, w2) - std::min(w1, w2);
    const bool recht = IsEqual(d, 90) || IsEqual(d, 270);
    if (recht)
        return innen ? epAussenwinkel : epInnenwinkel;
    if (innen)
        return fallend ? epGehrungsAussenwinkelFallend : epGehrungsAussenwinkel;
    return fallend ? epGehrungsInnenwinkelFallend : epGehrungsInnenwinkel;
}

void TProjekt::LoescheRinnen()
{
    std::set<const TRinnenfuehrung*> gesehen;
    if (Rinnen)
        for (TRinne* rinne : rinnenVon(*this))
            for (int i = rinne->Count() - 1; i >= 0; --i)
                if (TRinnenPunkt* p = rinne->Punkt(i)) {
                    punktLoesen(*p, gesehen);
                    if (Rinnenpunkte && Rinnenpunkte->IndexOf(p) >= 0)
                        rinne->Extract(i);
                }
    if (Rinnenpunkte)
        for (TRinnenPunkt* u : eintraege<TRinnenPunkt>(*Rinnenpunkte)) {
            punktLoesen(*u, gesehen);
            // The edge goes with the next refresh of the typed edges.
            u->Kante = nullptr;
        }
    for (TCADBase* liste : {OffeneEntwaesserungsflaechen.get(), UeberdeckteFlaechen.get()})
        if (liste)
            liste->Clear();
    for (TCADBase* liste : {Rinnen.get(), Entwaesserungsflaechen.get(), Rinnenfuehrungen.get()})
        if (liste)
            liste->Clear();
    if (RinnenGeaendertHook)
        RinnenGeaendertHook();
}

void TProjekt::ErstelleEntwaesserungsplan()
{
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, this);
    try {
        LoescheRinnen();
        if (Count() > 0 && RinnenAktiv()) {
            {
                Rinnenbau bau(*this);
                bau.Sammle();
                bau.Baue();
            }
            startauslaeufe(*this);
            for (TRinnenPunkt* u : eintraege<TRinnenPunkt>(*Rinnenpunkte))
                benutzerpunktEinfuegen(*this, *u);
            profileAusWaenden(*this);
            Entwaesserungsplan(*this).Baue();
        }
    } catch (const std::exception& e) {
        const auto* eigene = dynamic_cast<const Exception*>(&e);
        const QString klasse = eigene ? eigene->ClassName() : QStringLiteral("Exception");
        const QString meldung = eigene ? eigene->Message() : QString::fromUtf8(e.what());
        WriteLog(Format(QStringLiteral("ErstelleEntwaesserungsplan: %s: %s"), {klasse, meldung}), llFehler);
    }
    Rinnen->Refresh();
    if (RinnenGeaendertHook)
        RinnenGeaendertHook();
}

void TProjekt::LoeseRinnenTraufkanten()
{
    for (TCADBase* liste : {Rinnen.get(), Rinnenpunkte.get()}) {
        if (!liste)
            continue;
        for (int r = 0; r < liste->Count(); ++r) {
            TCADBase* c = liste->Child(r);
            if (auto* p = dynamic_cast<TRinnenPunkt*>(c))
                p->Kante = nullptr;
            else if (auto* rinne = dynamic_cast<TRinne*>(c))
                for (int i = 0; i < rinne->Count(); ++i)
                    if (TRinnenPunkt* q = rinne->Punkt(i))
                        q->Kante = nullptr;
        }
    }
}

bool TProjekt::CheckRinnenAblaeufe()
{
    if (!RinnenAktiv())
        return true;
    std::vector<TRinne*> ohne;
    for (TRinne* rinne : rinnenVon(*this)) {
        bool ablauf = false;
        for (int i = 0; i < rinne->Count() && !ablauf; ++i)
            if (TRinnenPunkt* p = rinne->Punkt(i))
                ablauf = IstProjektAblaufTyp(p->Typ);
        if (!ablauf)
            ohne.push_back(rinne);
    }
    if (ohne.empty())
        return true;
    if (AktuellesProjekt)
        AktuellesProjekt->SetSelected(false);
    for (TRinne* rinne : ohne)
        rinne->SetSelected(true);
    return JournalMessageDlg(Translate(QStringLiteral("Mindestens eine Rinne hat keinen Ablauf!\rFortsetzen?")),
                             TMsgDlgType::mtWarning, mbYesNo)
           == mrYes;
}
