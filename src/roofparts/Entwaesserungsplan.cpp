// The project's gutter runs and drainage plan: runs laid 5 cm beside and
// 3 cm below every eaves edge, their points classified, the user's gutter
// points merged in, and the roof areas cut into drainage areas whose water
// is led to a gutter point, onto a lower area or along a routing.
#include "roofparts/Rinnen.h"

#include "building/Dach.h"
#include "cad/Boxraster.h"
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
#include "roofparts/Zufluesse.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <limits>
#include <set>
#include <unordered_map>
#include <unordered_set>

std::function<void()> RinnenGeaendertHook;

namespace {

constexpr double Toleranz = 1e-4;
constexpr double kUnendlich = std::numeric_limits<double>::infinity();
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

// The plan box from min to max grown by rand, and the area's; a box holding
// every plane when there is no finite corner, so that nothing is left out.
TBoxraster::Box grenzbox(const RPunkt& min, const RPunkt& max, double rand)
{
    if (!(min.X <= max.X && min.Y <= max.Y))
        return TBoxraster::Box::Strecke(-kUnendlich, -kUnendlich, kUnendlich, kUnendlich);
    return TBoxraster::Box::Strecke(min.X, min.Y, max.X, max.Y, rand);
}

TBoxraster::Box planbox(TFlaeche& f, double rand)
{
    RPunkt min, max;
    InitMinMax(min, max);
    f.GetMinMax(min, max);
    return grenzbox(min, max, rand);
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

bool ueberFlaeche(TFlaeche* f, const RPunkt& m);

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
    // Outwards is the right-hand side of the direction against the area's
    // corner order, as the builders lay their faces out; a face running the
    // other way round has its roof there, and the gutter goes to the other side.
    const RPunkt p = gedreht ? q.t : q.s;
    const RPunkt o = gedreht ? q.s : q.t;
    const double dx = p.X - o.X, dy = p.Y - o.Y, l = std::hypot(dx, dy);
    if (l < Toleranz)
        return std::nullopt;
    double seite = 1;
    if (ueberFlaeche(r, {(q.s.X + q.t.X) / 2 + 0.01 * dy / l, (q.s.Y + q.t.Y) / 2 - 0.01 * dx / l, 0}))
        seite = -1;
    const RPunkt versatz{seite * Rinnenabstand * dy / l, -seite * Rinnenabstand * dx / l, -Rinnentiefe};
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

// Entries filed by a position in plan cells of 1 cm: those at a position
// (within 1e-4, as IsSamePunkt takes it) lie in its cell or a neighbour.
template <class T>
class TOrtzellen {
public:
    void Add(const RPunkt& p, const T& wert)
    {
        if (std::isfinite(p.X) && std::isfinite(p.Y))
            m_zellen[zelle(p.X, p.Y)].push_back(wert);
        else
            m_ueberall.push_back(wert);
    }
    // Every entry filed near p, an entry once per filing, in no order.
    template <class Action>
    void FuerNahe(const RPunkt& p, Action action) const
    {
        for (const T& w : m_ueberall)
            action(w);
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
            for (const auto& [_, werte] : m_zellen)
                for (const T& w : werte)
                    action(w);
            return;
        }
        for (double dx : {-0.01, 0.0, 0.01})
            for (double dy : {-0.01, 0.0, 0.01})
                if (const auto it = m_zellen.find(zelle(p.X + dx, p.Y + dy)); it != m_zellen.end())
                    for (const T& w : it->second)
                        action(w);
    }

private:
    static quint64 zelle(double x, double y)
    {
        auto z = [](double v) { return quint64(quint32(qint32(std::clamp(std::floor(v * 100), -2e9, 2e9)))); };
        return (z(x) << 32) | z(y);
    }
    std::unordered_map<quint64, std::vector<T>> m_zellen;
    std::vector<T> m_ueberall;
};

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
        m_genommen.assign(m_quellen.size(), false);
        m_offen = m_quellen.size();
        if (BoxVorauswahl)
            for (size_t i = 0; i < m_quellen.size(); ++i)
                for (const RPunkt& p : {m_quellen[i].s, m_quellen[i].t})
                    m_enden.Add(p, i);
    }

    void Baue()
    {
        // Each round starts an open run at the first source with a free end.
        if (!BoxVorauswahl) {
            for (;;) {
                bool gefunden = false;
                for (size_t i = 0; i < m_quellen.size() && !gefunden; ++i)
                    if (!m_genommen[i])
                        if (const int ende = freiesEnde(i)) {
                            offenerLauf(i, ende == 1);
                            gefunden = true;
                        }
                if (!gefunden)
                    break;
            }
        } else {
            // The sources with a free end, kept as the runs take sources: an
            // end becomes free only where a source was taken.
            std::set<size_t> frei;
            for (size_t i = 0; i < m_quellen.size(); ++i)
                if (freiesEnde(i))
                    frei.insert(i);
            m_nachbarnGenommener.clear();
            for (;;) {
                while (!frei.empty() && m_genommen[*frei.begin()])
                    frei.erase(frei.begin());
                if (frei.empty())
                    break;
                const size_t i = *frei.begin();
                offenerLauf(i, freiesEnde(i) == 1);
                for (size_t j : m_nachbarnGenommener)
                    if (!m_genommen[j] && freiesEnde(j))
                        frei.insert(j);
                m_nachbarnGenommener.clear();
            }
        }
        while (m_offen > 0)
            geschlossenerLauf();
    }

private:
    // The sources stay in their list; taken ones are marked.
    // The first source not taken, other than `ausser`, with an end at p.
    std::optional<size_t> ersteBei(const RPunkt& p, size_t ausser) const
    {
        auto passt = [&](size_t j) {
            return j != ausser && !m_genommen[j] && (gleich(m_quellen[j].s, p) || gleich(m_quellen[j].t, p));
        };
        if (!BoxVorauswahl) {
            for (size_t j = 0; j < m_quellen.size(); ++j)
                if (passt(j))
                    return j;
            return std::nullopt;
        }
        std::optional<size_t> beste;
        m_enden.FuerNahe(p, [&](size_t j) {
            if ((!beste || j < *beste) && passt(j))
                beste = j;
        });
        return beste;
    }

    // 1 at S, 2 at T, 0 none.
    int freiesEnde(size_t i) const
    {
        if (!ersteBei(m_quellen[i].s, i))
            return 1;
        if (!ersteBei(m_quellen[i].t, i))
            return 2;
        return 0;
    }

    Traufe nimm(size_t i)
    {
        m_genommen[i] = true;
        --m_offen;
        if (BoxVorauswahl)
            for (const RPunkt& p : {m_quellen[i].s, m_quellen[i].t})
                m_enden.FuerNahe(p, [&](size_t j) {
                    if (!m_genommen[j])
                        m_nachbarnGenommener.push_back(j);
                });
        return m_quellen[i];
    }

    std::optional<size_t> naechsteBei(const RPunkt& kopf) const
    {
        return ersteBei(kopf, m_quellen.size());
    }

    // A hip meets a verge at the corner: the water leaves the eaves there.
    // The filed roof points hold no edge ends, so the edges come from the
    // typed edges, by the automatic type their points were classified with.
    bool ablaufBei(const RPunkt& ecke)
    {
        TDachpunkt* p = dachpunktBei(ecke);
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
            for (auto [enden, zellen] : {std::pair{&m_gratenden, &m_gratzellen}, {&m_ortenden, &m_ortzellen}})
                for (size_t i = 0; i < enden->size(); ++i)
                    zellen->Add((*enden)[i], i);
        }
        auto endetHier = [&](const std::vector<RPunkt>& enden, const TOrtzellen<size_t>& zellen) {
            if (!BoxVorauswahl)
                return std::any_of(enden.begin(), enden.end(), [&](const RPunkt& e) { return p->IsAt(e); });
            bool ja = false;
            zellen.FuerNahe(p->GetPosition(), [&](size_t i) { ja = ja || p->IsAt(enden[i]); });
            return ja;
        };
        return endetHier(m_gratenden, m_gratzellen) && endetHier(m_ortenden, m_ortzellen);
    }

    // TDachpunktListe::FindTypObjekt: the first roof point at the position,
    // type by type.
    TDachpunkt* dachpunktBei(const RPunkt& ecke)
    {
        if (!m_projekt.TypPunkte)
            return nullptr;
        if (!BoxVorauswahl)
            return m_projekt.TypPunkte->FindTypObjekt(ecke);
        if (!m_dachpunkteGesammelt) {
            m_dachpunkteGesammelt = true;
            quint64 rang = 0;
            for (const auto& info : m_projekt.TypPunkte->Infos)
                for (int i = 0; i < info->Count(); ++i, ++rang)
                    if (TDachpunkt* p = info->Punkt(i))
                        m_dachpunkte.Add(p->GetPosition(), {rang, p});
        }
        std::pair<quint64, TDachpunkt*> beste{0, nullptr};
        m_dachpunkte.FuerNahe(ecke, [&](const std::pair<quint64, TDachpunkt*>& e) {
            if ((!beste.second || e.first < beste.first) && e.second->IsAt(ecke))
                beste = e;
        });
        return beste.second;
    }

    // An end of the run inside a roof area empties onto that area.
    void flaechenauslauf(TRinnenPunkt& punkt, const RPunkt& ecke, const RPunkt& a, const RPunkt& b)
    {
        std::vector<TFlaeche*> flaechen;
        if (!BoxVorauswahl) {
            for (TDach* dach : eintraege<TDach>(m_projekt))
                for (TFlaeche* f : FlaechenIn(*dach))
                    flaechen.push_back(f);
        } else {
            // The roof areas whose box holds the corner, in their order.
            if (!m_dachflaechen) {
                std::vector<TBoxraster::Box> boxen;
                for (TDach* dach : eintraege<TDach>(m_projekt))
                    for (TFlaeche* f : FlaechenIn(*dach))
                        if (f->Typ == ftDach) {
                            m_dachflaechenListe.push_back(f);
                            boxen.push_back(planbox(*f, 0.01));
                        }
                m_dachflaechen.emplace(boxen);
            }
            std::vector<int> nahe;
            m_dachflaechen->kandidaten(TBoxraster::Box::Strecke(ecke.X, ecke.Y, ecke.X, ecke.Y), nahe);
            for (int i : nahe)
                flaechen.push_back(m_dachflaechenListe[size_t(i)]);
        }
        for (TFlaeche* f : flaechen) {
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
        while (m_genommen[m_erste])
            ++m_erste;
        k.aktuell = nimm(m_erste);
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
    std::vector<bool> m_genommen;
    size_t m_offen = 0, m_erste = 0;
    std::vector<size_t> m_nachbarnGenommener; // with BoxVorauswahl: beside a source taken
    TOrtzellen<size_t> m_enden;                // with BoxVorauswahl: the sources' ends
    // The ends of the hips and of the verges, gathered at the first question.
    bool m_endenGesammelt = false;
    std::vector<RPunkt> m_gratenden, m_ortenden;
    TOrtzellen<size_t> m_gratzellen, m_ortzellen;
    // With BoxVorauswahl, made at the first question: the roof points and
    // the roof areas of the buildings.
    bool m_dachpunkteGesammelt = false;
    TOrtzellen<std::pair<quint64, TDachpunkt*>> m_dachpunkte;
    std::optional<TBoxraster> m_dachflaechen;
    std::vector<TFlaeche*> m_dachflaechenListe;
};

bool istOrtgang(TKantentyp t)
{
    return t == ktOrtLinks || t == ktOrtRechts || t == ktSteigOrtLinks || t == ktSteigOrtRechts;
}

// An open run starting at the top of a verge takes the water of an area there.
void startauslaeufe(TProjekt& projekt)
{
    // The upper ends of the verges, filed by their place once.
    std::optional<TOrtzellen<RPunkt>> oberEnden;
    for (TRinne* rinne : rinnenVon(projekt)) {
        TRinnenPunkt* p = rinne->Geschlossen ? nullptr : rinne->Punkt(0);
        if (!p)
            continue;
        bool oben = false;
        auto obereEnden = [&](const std::function<void(const RPunkt&)>& action) {
            projekt.TypKanten->ForEachKante([&](TKante& k) {
                if (!istOrtgang(k.GetKantentyp()) || !k.StartPunkt || !k.EndPunkt)
                    return;
                action((k.StartPunkt->Z > k.EndPunkt->Z ? *k.StartPunkt : *k.EndPunkt).GetPosition());
            });
        };
        if (!BoxVorauswahl) {
            obereEnden([&](const RPunkt& hoch) { oben = oben || p->IsAt(hoch); });
        } else {
            if (!oberEnden) {
                oberEnden.emplace();
                obereEnden([&](const RPunkt& hoch) { oberEnden->Add(hoch, hoch); });
            }
            oberEnden->FuerNahe(p->GetPosition(), [&](const RPunkt& hoch) { oben = oben || p->IsAt(hoch); });
        }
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
        // An area is above the point only where its box holds the plan
        // position (its point test rounds the box to 0.1 mm).
        std::optional<TBoxraster> raster;
        if (BoxVorauswahl) {
            std::vector<TBoxraster::Box> boxen;
            for (TEntwaesserungsflaeche* o : alle)
                boxen.push_back(planbox(*o, 0));
            raster.emplace(boxen);
        }
        std::vector<int> nahe;
        for (TEntwaesserungsflaeche* d : alle) {
            const RPunkt p = d->GetInnenpunkt();
            if (IsSamePunkt(p, {-100, -100, -100}))
                continue;
            const RRaumgerade senkrecht = CalcGerade(p, {p.X, p.Y, p.Z + 1});
            if (raster)
                raster->kandidaten(TBoxraster::Box::Strecke(p.X, p.Y, p.X, p.Y, 0.001), nahe);
            for (size_t k = 0, n = raster ? nahe.size() : alle.size(); k < n; ++k) {
                TEntwaesserungsflaeche* o = alle[raster ? size_t(nahe[k]) : k];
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
        if (!BoxVorauswahl) {
            direktInDieRinne(true);
            direktInDieRinne(false);
            return;
        }
        // An area goes to a point when one of its edges lies on the point's
        // eaves edge: only the open areas whose box reaches that edge are
        // asked, in their order, and the list loses them after each pass.
        const std::vector<TQivPersistent*> offen(m_offen.ItemsView().begin(), m_offen.ItemsView().end());
        std::vector<TBoxraster::Box> boxen;
        for (TQivPersistent* o : offen) {
            auto* d = dynamic_cast<TEntwaesserungsflaeche*>(o);
            boxen.push_back(d ? planbox(*d, 0.01) : TBoxraster::Box());
        }
        const TBoxraster raster(boxen);
        std::vector<bool> weg(offen.size(), false), in(offen.size(), true);
        std::vector<int> nahe;
        for (const bool nachAbschnitt : {true, false}) {
            for (TRinne* rinne : rinnenVon(m_projekt))
                for (int i = 0; i < rinne->Count(); ++i) {
                    TRinnenPunkt* p = rinne->Punkt(i);
                    if (!p || !p->Kante)
                        continue;
                    const TKante& k = *p->Kante;
                    if (!k.StartPunkt || !k.EndPunkt)
                        continue;
                    const RPunkt s = k.StartPunkt->GetPosition(), t = k.EndPunkt->GetPosition();
                    raster.kandidaten(TBoxraster::Box::Strecke(s.X, s.Y, t.X, t.Y), nahe);
                    for (int j : nahe) {
                        auto* d = dynamic_cast<TEntwaesserungsflaeche*>(offen[size_t(j)]);
                        if (!d || weg[size_t(j)] || !anDerKante(*d, *rinne, i, k, nachAbschnitt))
                            continue;
                        p->Flaechen->Add(d);
                        d->Abfluss = p;
                        weg[size_t(j)] = true;
                    }
                }
            // The list holds the entries of `offen` not taken before, in
            // their order: those taken now leave it.
            for (size_t j = 0, k = 0; j < offen.size(); ++j) {
                if (!in[j])
                    continue;
                if (weg[j])
                    m_offen.Extract(int(k));
                else
                    ++k;
                in[j] = !weg[j];
            }
        }
    }

    // Whether an edge of d lies on k with its middle, and, by section, on
    // the stretch of the run from point i.
    static bool anDerKante(TEntwaesserungsflaeche& d, const TRinne& rinne, int i, const TKante& k, bool nachAbschnitt)
    {
        bool an = false;
        jedeKante(d, [&](TPunkt& c, TPunkt& n) {
            if (!k.EnthaeltPunkt(c.GetPosition()) || !k.EnthaeltPunkt(n.GetPosition()))
                return false;
            const RPunkt mitte = c.GetMitte(&n);
            an = k.EnthaeltPunkt(mitte) && (!nachAbschnitt || stueckImAbschnitt(rinne, i, k, mitte));
            return true;
        });
        return an;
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
                    const bool an = d && anDerKante(*d, *rinne, i, k, nachAbschnitt);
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
        return MitAllenZufluessen(start);
    }

    // D's first eaves edge lies on a top edge of F.
    static bool liegtAufOberkante(TEntwaesserungsflaeche& d, TEntwaesserungsflaeche& f, bool beideEcken)
    {
        return liegtAufOberkante(ersteTraufkante(d), f, beideEcken);
    }

    static bool liegtAufOberkante(const std::optional<std::pair<TPunkt*, TPunkt*>>& traufe,
                                  TEntwaesserungsflaeche& f, bool beideEcken)
    {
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

    // One pass only tries the targets already drained when an area's turn
    // comes; a piece whose lower neighbour drains onto another piece itself
    // (above the cut along a dormer's front) waits for a further pass.
    void aufAndereFlaechen()
    {
        for (int vorher = -1; m_offen.Count() != vorher;) {
            vorher = m_offen.Count();
            aufAndereFlaechenEinmal();
        }
    }

    void aufAndereFlaechenEinmal()
    {
        std::vector<TEntwaesserungsflaeche*> direkt;
        for (TRinne* rinne : rinnenVon(m_projekt))
            for (int i = 0; i < rinne->Count(); ++i)
                if (TRinnenPunkt* p = rinne->Punkt(i))
                    for (TEntwaesserungsflaeche* f : eintraege<TEntwaesserungsflaeche>(*p->Flaechen))
                        direkt.push_back(f);
        if (!BoxVorauswahl) {
            for (TEntwaesserungsflaeche* d : eintraege<TEntwaesserungsflaeche>(m_offen))
                for (TEntwaesserungsflaeche* f : mitZufluessen(direkt)) {
                    if (f == d || m_ueberdeckt.IndexOf(f) >= 0 || !liegtAufOberkante(*d, *f, false))
                        continue;
                    d->Abfluss = f;
                    f->Zufluesse->Add(d);
                    m_offen.Extract(static_cast<TQivPersistent*>(d));
                    break;
                }
            return;
        }
        // The same steps with each area's first eaves edge taken once: the
        // areas that edge may lie on come from a plan grid over every area,
        // those of the list are tried in the list's order, which the tree
        // of the list's walk tells, and an area put onto one joins it.
        const std::unordered_set<const TQivPersistent*> ueberdeckt(m_ueberdeckt.ItemsView().begin(),
                                                                   m_ueberdeckt.ItemsView().end());
        Ziele alle;
        alle.setze(eintraege<TEntwaesserungsflaeche>(m_alle));
        std::optional<TZuflussbaum<TEntwaesserungsflaeche>> baum;
        std::vector<TEntwaesserungsflaeche*> kandidaten;
        for (TEntwaesserungsflaeche* d : eintraege<TEntwaesserungsflaeche>(m_offen)) {
            const std::optional<std::pair<TPunkt*, TPunkt*>> traufe = ersteTraufkante(*d);
            if (!traufe)
                continue;
            if (!baum)
                baum.emplace(direkt);
            kandidaten.clear();
            for (TEntwaesserungsflaeche* f : alle.nahe(*traufe))
                if (f != d && baum->enthaelt(f) && !ueberdeckt.count(static_cast<TQivPersistent*>(f)))
                    kandidaten.push_back(f);
            std::stable_sort(kandidaten.begin(), kandidaten.end(),
                             [&](const TEntwaesserungsflaeche* a, const TEntwaesserungsflaeche* b) {
                                 return baum->vor(a, b);
                             });
            for (TEntwaesserungsflaeche* f : kandidaten) {
                if (!liegtAufOberkante(traufe, *f, false))
                    continue;
                // An area in the list or with inflows of its own would move
                // more than itself: the tree is walked anew.
                const bool blatt = !baum->enthaelt(d) && eintraege<TEntwaesserungsflaeche>(*d->Zufluesse).empty();
                d->Abfluss = f;
                f->Zufluesse->Add(d);
                m_offen.Extract(static_cast<TQivPersistent*>(d));
                if (blatt)
                    baum->haengeAn(d, f, f->Zufluesse->Count() - 1);
                else
                    baum.reset();
                break;
            }
        }
    }

    // Areas an eaves edge may lie on, in their order, with a plan grid: an
    // edge on a top edge of an area lies in the area's box.
    struct Ziele {
        bool gueltig = false;
        std::vector<TEntwaesserungsflaeche*> liste;
        std::optional<TBoxraster> raster;
        std::unordered_map<const TFlaeche*, TBoxraster::Box> boxen;
        std::vector<int> kandidaten;
        std::vector<TEntwaesserungsflaeche*> treffer;

        void setze(std::vector<TEntwaesserungsflaeche*> flaechen)
        {
            liste = std::move(flaechen);
            std::vector<TBoxraster::Box> b;
            for (TEntwaesserungsflaeche* f : liste) {
                auto it = boxen.find(f);
                if (it == boxen.end())
                    it = boxen.emplace(f, planbox(*f, 0.01)).first;
                b.push_back(it->second);
            }
            raster.emplace(b);
            gueltig = true;
        }
        const std::vector<TEntwaesserungsflaeche*>& nahe(const std::pair<TPunkt*, TPunkt*>& kante)
        {
            raster->kandidaten(TBoxraster::Box::Strecke(kante.first->X, kante.first->Y, kante.second->X,
                                                        kante.second->Y),
                               kandidaten);
            treffer.clear();
            for (int i : kandidaten)
                treffer.push_back(liste[size_t(i)]);
            return treffer;
        }
    };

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
        return MitAllenZufluessen(eintraege<TRinnenfuehrung>(*p.Zufluesse));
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
        // Along eaves two areas share; an area already draining takes no
        // part (the pairs of the others come in the same order).
        std::vector<TEntwaesserungsflaeche*> alle = eintraege<TEntwaesserungsflaeche>(m_alle);
        if (BoxVorauswahl)
            std::erase_if(alle, [](const TEntwaesserungsflaeche* a) { return a->Abfluss != nullptr; });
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
            std::optional<Ziele> nahe;
            for (TEntwaesserungsflaeche* d : eintraege<TEntwaesserungsflaeche>(m_offen)) {
                if (d->Abfluss)
                    continue;
                if (!BoxVorauswahl) {
                    for (TEntwaesserungsflaeche* f : ziele)
                        if (f != d && liegtAufOberkante(*d, *f, true)) {
                            d->Abfluss = f;
                            f->Zufluesse->Add(d);
                            m_offen.Extract(static_cast<TQivPersistent*>(d));
                            weiter = true;
                            break;
                        }
                    continue;
                }
                // The targets stay as they are within one pass.
                const std::optional<std::pair<TPunkt*, TPunkt*>> traufe = ersteTraufkante(*d);
                if (!traufe)
                    continue;
                if (!nahe)
                    nahe.emplace().setze(ziele);
                for (TEntwaesserungsflaeche* f : nahe->nahe(*traufe))
                    if (f != d && liegtAufOberkante(traufe, *f, true)) {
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
            if (!BoxVorauswahl || drin(rinnenbox(*rinne), f.Tiefpunkt->GetPosition()))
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
                if (!p || (BoxVorauswahl && !drin(zuflussbox(*p->Flaechen), ort)) || !enthaelt(*p->Flaechen))
                    continue;
                fliesstIn(r, *p);
                for (TRinnenfuehrung* u : zuflussfuehrungen(*p))
                    if (u != &r && enthaelt(*u->Flaechen))
                        fliesstIn(r, *u);
            }
    }

    static bool drin(const TBoxraster::Box& b, const RPunkt& p)
    {
        return !(p.X < b.lo[0] || p.X > b.hi[0] || p.Y < b.lo[1] || p.Y > b.hi[1]);
    }

    // The plan box of the run's eaves edges, grown by 1 cm: a position on
    // a point's edge lies in it (the runs stay as they are while routed).
    const TBoxraster::Box& rinnenbox(TRinne& rinne)
    {
        return gemerkt(m_rinnenboxen, static_cast<const TRinne*>(&rinne), [&](RPunkt& min, RPunkt& max) {
            for (int i = 0; i < rinne.Count(); ++i)
                if (const TRinnenPunkt* p = rinne.Punkt(i); p && p->Kante)
                    for (const TPunkt* e : {p->Kante->StartPunkt.get(), p->Kante->EndPunkt.get()})
                        if (e)
                            ErweitereMinMax(e->GetPosition(), min, max);
        });
    }

    // The plan box of the areas that drain through the list (the list's and
    // their inflows), grown by 1 cm: a point in one of them lies in it.
    const TBoxraster::Box& zuflussbox(TCADBase& flaechen)
    {
        return gemerkt(m_zuflussboxen, static_cast<const TCADBase*>(&flaechen), [&](RPunkt& min, RPunkt& max) {
            for (TEntwaesserungsflaeche* f : mitZufluessen(eintraege<TEntwaesserungsflaeche>(flaechen)))
                f->GetMinMax(min, max);
        });
    }

    // The box the filler widens, made at the first question for the key.
    template <class Key, class Fuellen>
    static const TBoxraster::Box& gemerkt(std::unordered_map<Key, TBoxraster::Box>& boxen, Key key, Fuellen fuellen)
    {
        auto it = boxen.find(key);
        if (it == boxen.end()) {
            RPunkt min, max;
            InitMinMax(min, max);
            fuellen(min, max);
            it = boxen.emplace(key, grenzbox(min, max, 0.01)).first;
        }
        return it->second;
    }

    TProjekt& m_projekt;
    TCADBase& m_offen;
    TCADBase& m_alle;
    TCADBase& m_ueberdeckt;
    std::vector<TRinnenfuehrung*> m_fuehrungen;
    std::unordered_map<const TRinne*, TBoxraster::Box> m_rinnenboxen;
    std::unordered_map<const TCADBase*, TBoxraster::Box> m_zuflussboxen;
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
