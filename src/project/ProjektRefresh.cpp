// The project's refresh (the derived edge and roof-point lists), the
// selection of the whole model, the hit test of the drawing area and the
// owner search across the project's side lists.
#include "project/ProjektRefresh.h"

#include "building/Dach.h"
#include "building/GaubenDirekt.h"
#include "cad/Boxraster.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/VorlageAnzeige.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "project/Projekt.h"
#include "project/ProjektVerschneiden.h"
#include "roofparts/Rinnen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

std::function<RRinnenlaufZustand(TCADBase& rinne)> RinnenlaufZustandHook;
std::function<bool(TCADBase& rinne, TCADBase& punkt, TColor& farbe)> RinnenFarbeHook;

void ResetRinnenHooks()
{
    RinnenFarbeHook = nullptr;
    InstallRinnenHooks();
}

namespace {

constexpr TColor RinneRot = 255;
constexpr TColor RinneGruen = 65280;

std::vector<TDach*> gebaeudeVon(const TCADBase& projekt)
{
    std::vector<TDach*> liste;
    for (int i = 0; i < projekt.Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(projekt.Child(i)))
            liste.push_back(dach);
    return liste;
}

// --- corners at T-junctions -----------------------------------------------------------------

struct Box {
    RPunkt min, max;
};

Box boxVon(TFlaeche& f)
{
    Box b;
    InitMinMax(b.min, b.max);
    f.GetMinMax(b.min, b.max);
    return b;
}

bool boxenBeruehren(const Box& a, const Box& b)
{
    constexpr double t = 1e-4;
    return a.min.X <= b.max.X + t && b.min.X <= a.max.X + t && a.min.Y <= b.max.Y + t && b.min.Y <= a.max.Y + t
           && a.min.Z <= b.max.Z + t && b.min.Z <= a.max.Z + t;
}

// The box of an area's corners. A position more than 1 cm beyond it lies
// beyond the 1 mm margin of the edge search for every edge of the area (the
// corners' coordinates bound it, and rounding keeps that order), so it is
// at no corner and on no edge of the area.
class Eckenfernbox {
public:
    explicit Eckenfernbox(const TFlaeche& f)
    {
        bool leer = true;
        for (int i = 0; i < f.Count(); ++i)
            if (const TPunkt* p = f.Punkt(i)) {
                const double k[3] = {p->X, p->Y, p->Z};
                for (int a = 0; a < 3; ++a) {
                    if (!std::isfinite(k[a]))
                        return; // no box: every position is searched
                    m_lo[a] = leer ? k[a] : std::min(m_lo[a], k[a]);
                    m_hi[a] = leer ? k[a] : std::max(m_hi[a], k[a]);
                }
                leer = false;
            }
        if (leer)
            return;
        for (int a = 0; a < 3; ++a) {
            m_lo[a] -= rand;
            m_hi[a] += rand;
        }
        m_gueltig = true;
    }

    bool weitWeg(const RPunkt& p) const
    {
        const double k[3] = {p.X, p.Y, p.Z};
        for (int a = 0; m_gueltig && a < 3; ++a)
            if (k[a] < m_lo[a] || k[a] > m_hi[a])
                return true;
        return false;
    }

private:
    static constexpr double rand = 0.01;
    bool m_gueltig = false;
    double m_lo[3] = {}, m_hi[3] = {};
};

// Every corner of `von` that lies on an edge of `in` without being one of
// its corners goes into `in` as well. The new corner splits one edge, so it
// keeps that edge's type for both halves.
bool eckenUebergeben(TFlaeche& von, TFlaeche& in)
{
    bool geaendert = false;
    for (bool weiter = true; weiter;) {
        weiter = false;
        const Eckenfernbox fern(in);
        for (int i = 0; i < von.Count() && !weiter; ++i) {
            TPunkt* ecke = von.Punkt(i);
            if (!ecke || fern.weitWeg(ecke->GetPosition()) || in.IstEckpunkt(ecke->GetPosition()))
                continue;
            TPunkt* start = in.FindKantenstart(ecke);
            if (!start)
                continue;
            auto* neu = static_cast<TPunkt*>(ecke->Clone());
            neu->AutoKantentyp = start->AutoKantentyp;
            neu->Kantentyp = start->Kantentyp;
            neu->VerdeckterRand = start->VerdeckterRand;
            in.Insert(in.IndexOf(start) + 1, neu);
            weiter = geaendert = true;
        }
    }
    return geaendert;
}

// The areas that took a corner go into geteilt.
void eckenTauschen(TFlaeche& a, TFlaeche& b, const Box& boxA, const Box& boxB, std::vector<TFlaeche*>& geteilt)
{
    if (&a == &b || a.Typ != b.Typ || !boxenBeruehren(boxA, boxB))
        return;
    if (eckenUebergeben(a, b))
        geteilt.push_back(&b);
    if (eckenUebergeben(b, a))
        geteilt.push_back(&a);
}

struct FlaechenMitBox {
    std::vector<TFlaeche*> flaechen;
    std::vector<Box> boxen;
};

FlaechenMitBox flaechenMitBox(TDach& dach)
{
    FlaechenMitBox f;
    f.flaechen = FlaechenIn(dach);
    for (TFlaeche* flaeche : f.flaechen)
        f.boxen.push_back(boxVon(*flaeche));
    return f;
}

// The areas that took corners, in address order.
std::vector<TFlaeche*> eckenAnTStoessen(const std::vector<TDach*>& gebaeude)
{
    std::vector<TFlaeche*> geteilt;
    std::vector<FlaechenMitBox> alle;
    for (TDach* dach : gebaeude)
        alle.push_back(flaechenMitBox(*dach));
    for (size_t g = 0; g < gebaeude.size(); ++g) {
        FlaechenMitBox& a = alle[g];
        for (size_t i = 0; i < a.flaechen.size(); ++i)
            for (size_t j = i + 1; j < a.flaechen.size(); ++j)
                eckenTauschen(*a.flaechen[i], *a.flaechen[j], a.boxen[i], a.boxen[j], geteilt);
    }
    // Buildings whose boxes do not touch have no pair of areas that does.
    std::vector<Box> gesamt(alle.size());
    std::vector<TBoxraster::Box> plan(alle.size());
    constexpr double unendlich = std::numeric_limits<double>::infinity();
    for (size_t g = 0; g < alle.size(); ++g) {
        Box& b = gesamt[g];
        b.min = {unendlich, unendlich, unendlich};
        b.max = {-unendlich, -unendlich, -unendlich};
        for (const Box& f : alle[g].boxen) {
            b.min = {std::min(b.min.X, f.min.X), std::min(b.min.Y, f.min.Y), std::min(b.min.Z, f.min.Z)};
            b.max = {std::max(b.max.X, f.max.X), std::max(b.max.Y, f.max.Y), std::max(b.max.Z, f.max.Z)};
        }
        // A building without a box is handed to every query.
        const bool leer = !(b.min.X <= b.max.X && b.min.Y <= b.max.Y);
        plan[g] = {{leer ? NAN : b.min.X, b.min.Y}, {b.max.X, b.max.Y}};
    }
    const TBoxraster raster(plan);
    std::vector<int> nahe;
    for (size_t ga = 0; ga < gebaeude.size(); ++ga) {
        TBoxraster::Box q = plan[ga];
        q.lo[0] -= 1e-3;
        q.lo[1] -= 1e-3;
        q.hi[0] += 1e-3;
        q.hi[1] += 1e-3;
        raster.kandidaten(q, nahe);
        for (int k : nahe) {
            const size_t gb = size_t(k);
            if (gb <= ga || !boxenBeruehren(gesamt[ga], gesamt[gb]))
                continue;
            FlaechenMitBox& a = alle[ga];
            FlaechenMitBox& b = alle[gb];
            for (size_t i = 0; i < a.flaechen.size(); ++i)
                for (size_t j = 0; j < b.flaechen.size(); ++j)
                    eckenTauschen(*a.flaechen[i], *b.flaechen[j], a.boxen[i], b.boxen[j], geteilt);
        }
    }
    for (TDach* dach : gebaeude)
        dach->UpdateFlaechen();
    std::sort(geteilt.begin(), geteilt.end());
    geteilt.erase(std::unique(geteilt.begin(), geteilt.end()), geteilt.end());
    return geteilt;
}

// --- edge types across buildings ---------------------------------------------------------------

// Start, end and the area's reference data (reference point and angles),
// on a grid far below the model's tolerance: the clones carry the very
// numbers of their originals.
using Kantenschluessel = std::array<qint64, 12>;

Kantenschluessel schluessel(const TFlaeche& f, const TPunkt& a, const TPunkt& b)
{
    auto r = [](double v) { return qint64(std::llround(v * 1e6)); };
    return {r(a.X), r(a.Y), r(a.Z), r(b.X), r(b.Y), r(b.Z), r(f.fpv.X), r(f.fpv.Y), r(f.fpv.Z),
            r(f.Alpha), r(f.Beta), r(f.Gamma)};
}

template <class Action>
void forEachKanteVon(TFlaeche& f, Action action)
{
    const int n = f.Count();
    for (int i = 0; i < n; ++i) {
        TPunkt* a = f.Punkt(i);
        TPunkt* b = f.Punkt((i + 1) % n);
        if (a && b)
            action(*a, *b);
    }
}

// The corner types of the building's areas, area by area, corner by corner.
std::vector<TKantentyp> eckentypen(TDach& dach)
{
    std::vector<TKantentyp> typen;
    for (TFlaeche* f : FlaechenIn(dach))
        for (int i = 0; i < f->Count(); ++i)
            if (const TPunkt* p = f->Punkt(i))
                typen.push_back(p->AutoKantentyp);
    return typen;
}

bool eckentypenSetzen(TDach& dach, const std::vector<TKantentyp>& typen)
{
    size_t k = 0;
    for (TFlaeche* f : FlaechenIn(dach))
        for (int i = 0; i < f->Count(); ++i)
            if (TPunkt* p = f->Punkt(i)) {
                if (k >= typen.size())
                    return false;
                p->SetAutoKantentyp(typen[k++]);
            }
    return k == typen.size();
}

Box planboxVon(TDach& dach)
{
    Box b;
    InitMinMax(b.min, b.max);
    dach.GetMinMax(b.min, b.max);
    return b;
}

// Which buildings are typed anew (1) and which are only looked at for it
// (2): every one, or after an insertion the new ones, those near them, and
// the neighbours of those. A building kept needs its types of the last
// intersection with as many corners as it has now; else all are typed.
std::vector<char> neuZuTypen(TProjekt& projekt, const std::vector<TDach*>& gebaeude)
{
    std::vector<char> art(gebaeude.size(), 1);
    if (!projekt.NeuVerschnitten)
        return art;
    std::vector<Box> box(gebaeude.size());
    for (size_t i = 0; i < gebaeude.size(); ++i)
        box[i] = planboxVon(*gebaeude[i]);
    std::vector<size_t> neu;
    for (size_t i = 0; i < gebaeude.size(); ++i) {
        const auto& nv = *projekt.NeuVerschnitten;
        art[i] = std::find(nv.begin(), nv.end(), gebaeude[i]) != nv.end() ? 1 : 0;
        if (art[i])
            neu.push_back(i);
    }
    auto nahe = [&](size_t i, char wert) {
        for (size_t j = 0; j < gebaeude.size(); ++j)
            if (art[j] == wert && GebaeudeImPlanNahe(box[i].min, box[i].max, box[j].min, box[j].max))
                return true;
        return false;
    };
    // Two marks beyond 1 while they are set: 3 near a new one, then 2.
    for (size_t i = 0; i < gebaeude.size(); ++i)
        if (art[i] == 0 && nahe(i, 1))
            art[i] = 3;
    for (size_t i = 0; i < gebaeude.size(); ++i)
        if (art[i] == 3)
            art[i] = 1;
    for (size_t i = 0; i < gebaeude.size(); ++i)
        if (art[i] == 0 && nahe(i, 1))
            art[i] = 2;
    for (size_t i = 0; i < gebaeude.size(); ++i) {
        if (art[i] == 1)
            continue;
        const auto it = projekt.VerschnitteneKantentypen.find(gebaeude[i]);
        if (it == projekt.VerschnitteneKantentypen.end() || it->second.size() != eckentypen(*gebaeude[i]).size())
            return std::vector<char>(gebaeude.size(), 1);
    }
    return art;
}

// A curved dormer's strips run into the roof below along one valley: where
// the table types a single piece as a rising kink or a lower connection
// (the piece's own view changes along the curve), it is that valley's.
TKantentyp anschlussEinerKurve(TKantentyp typ)
{
    switch (typ) {
    case ktUntererDachanschluss:
    case ktBruchSchraegLinks:
    case ktBruchSchraegRechts: return ktKehle;
    default: return typ;
    }
}

// The edges are typed on the buildings' own areas, read only, all seen as
// one building's. An area that took corners at a T-junction since its
// refresh is read from a refreshed copy instead, as a refresh would leave
// it (its cut-outs tested against the new outline).
void kantentypenUeberGebaeude(TProjekt& projekt, const std::vector<TDach*>& gebaeude,
                              const std::vector<TFlaeche*>& geteilt)
{
    const std::vector<char> art = neuZuTypen(projekt, gebaeude);
    std::vector<std::unique_ptr<TCADBase>> kopien;
    std::vector<TFlaeche*> flaechen;
    std::vector<char> kurvenstreifen;
    for (size_t i = 0; i < gebaeude.size(); ++i)
        if (art[i] != 0) {
            const bool kurve = IstGeschwungeneGaube(*gebaeude[i]);
            for (TFlaeche* f : FlaechenIn(*gebaeude[i])) {
                if (std::binary_search(geteilt.begin(), geteilt.end(), f)) {
                    kopien.emplace_back(f->Clone());
                    kopien.back()->Refresh();
                    f = static_cast<TFlaeche*>(kopien.back().get());
                }
                flaechen.push_back(f);
                kurvenstreifen.push_back(kurve && f->Typ == ftDach);
            }
        }
    // Each edge's type, in the order typed; an edge met again (the same
    // corners of an area with the same reference data) keeps the first.
    struct Getypt {
        Kantenschluessel schluessel;
        TKantentyp typ;
    };
    std::vector<Getypt> getypt;
    {
        const TFlaechenverbund verbund(flaechen);
        for (size_t i = 0; i < flaechen.size(); ++i) {
            TFlaeche* f = flaechen[i];
            forEachKanteVon(*f, [&](TPunkt& a, TPunkt& b) {
                const TKantentyp typ = f->KantentypAb(&a, verbund);
                getypt.push_back({schluessel(*f, a, b), kurvenstreifen[i] ? anschlussEinerKurve(typ) : typ});
            });
        }
    }
    std::vector<size_t> folge(getypt.size());
    for (size_t k = 0; k < folge.size(); ++k)
        folge[k] = k;
    std::stable_sort(folge.begin(), folge.end(),
                     [&](size_t x, size_t y) { return getypt[x].schluessel < getypt[y].schluessel; });
    for (size_t k = 1; k < folge.size(); ++k)
        if (getypt[folge[k]].schluessel == getypt[folge[k - 1]].schluessel)
            getypt[folge[k]].typ = getypt[folge[k - 1]].typ;
    kopien.clear();
    projekt.Kantentypen.clear();
    size_t k = 0;
    for (size_t i = 0; i < gebaeude.size(); ++i) {
        TDach* dach = gebaeude[i];
        if (art[i] == 1)
            for (TFlaeche* f : FlaechenIn(*dach))
                forEachKanteVon(*f, [&](TPunkt& a, TPunkt&) { a.SetAutoKantentyp(getypt[k++].typ); });
        else if (art[i] == 2) {
            for (TFlaeche* f : FlaechenIn(*dach))
                forEachKanteVon(*f, [&](TPunkt&, TPunkt&) { ++k; });
            eckentypenSetzen(*dach, projekt.VerschnitteneKantentypen.at(dach));
        } else
            eckentypenSetzen(*dach, projekt.VerschnitteneKantentypen.at(dach));
        projekt.Kantentypen.emplace(dach, eckentypen(*dach));
    }
}

// --- the cut-outs' edges and the gutter edges ------------------------------------------------------

// The pieces of the segment a b that no window edge of the list covers, as
// parts of the segment (0 at a, 1 at b).
std::vector<std::pair<double, double>> ohneFensterkante(const TKantenListe& liste, const RPunkt& a, const RPunkt& b)
{
    const double laenge = CalcAbstand(a, b);
    std::vector<std::pair<double, double>> belegt;
    for (TKantentyp typ : {ktFensterLinks, ktFensterRechts, ktFensterOben, ktFensterUnten}) {
        TKantenTypInfo* info = liste.Info(typ);
        for (int i = 0; info && i < info->Count(); ++i)
            if (TKante* k = info->Kante(i); k && k->StartPunkt && k->EndPunkt) {
                const RPunkt s = k->StartPunkt->GetPosition(), e = k->EndPunkt->GetPosition();
                if (IsPunktAufStrecke(s, a, b) && IsPunktAufStrecke(e, a, b))
                    belegt.emplace_back(std::minmax(CalcAbstand(a, s) / laenge, CalcAbstand(a, e) / laenge));
            }
    }
    std::sort(belegt.begin(), belegt.end());
    std::vector<std::pair<double, double>> frei;
    double bis = 0;
    for (const auto& [von, ende] : belegt) {
        if ((von - bis) * laenge > 5e-4)
            frei.emplace_back(bis, von);
        bis = std::max(bis, ende);
    }
    if ((1 - bis) * laenge > 5e-4)
        frei.emplace_back(bis, 1.0);
    return frei;
}

void fehlflaechenKanten(TProjekt& projekt, const std::vector<TDach*>& gebaeude)
{
    TKantenListe& liste = *projekt.TypKanten;
    std::array<int, KantentypAnzahl> vorher{};
    for (size_t t = 0; t < liste.Infos.size(); ++t)
        vorher[t] = liste.Infos[t]->Count();
    TKantenSuche suche(liste);
    for (TDach* dach : gebaeude)
        for (TFlaeche* f : FlaechenIn(*dach))
            for (TFlaeche* fehl : FlaechenIn(*f->Fehlflaechen))
                forEachKanteVon(*fehl, [&](TPunkt& a, TPunkt& b) {
                    if (TKante* kante = suche.FindKanteAn(CalcMitte(a.GetPosition(), b.GetPosition()))) {
                        a.SetAutoKantentyp(kante->GetKantentyp());
                    } else {
                        // A cut-out's edge under another building's roof.
                        if (a.VerdeckterRand)
                            a.SetAutoKantentyp(VerdeckterRandTyp);
                        if (!IstFensteranschluss(a.GetKantentyp())) {
                            suche.AddKante(fehl, &a, &b);
                            return;
                        }
                        // A window opening's edge over several windows (a
                        // combination's): the windows keep their own edges, the
                        // gaps between them are connections of the roof face.
                        const RPunkt p = a.GetPosition(), q = b.GetPosition();
                        for (const auto& [von, bis] : ohneFensterkante(liste, p, q)) {
                            const auto auf = [&](double t) {
                                return RPunkt{p.X + t * (q.X - p.X), p.Y + t * (q.Y - p.Y), p.Z + t * (q.Z - p.Z)};
                            };
                            TPunkt start(auf(von), false), ende(auf(bis), false);
                            start.SetAutoKantentyp(a.GetKantentyp());
                            start.SetAufmassAusgabe(a.GetAufmassAusgabe());
                            suche.AddKante(f, &start, &ende);
                        }
                    }
                });
    // Numbered again where edges came in; the others are as SammleTypKanten numbered them.
    for (size_t t = 0; t < liste.Infos.size(); ++t)
        if (liste.Infos[t]->Count() != vorher[t])
            liste.Infos[t]->Refresh();
}

void rinnenKanten(TProjekt& projekt)
{
    if (!projekt.Rinnen)
        return;
    TKantenTypInfo& ziel = *projekt.TypKanten->Info(ktDachrinne);
    for (int r = 0; r < projekt.Rinnen->Count(); ++r) {
        TCADBase* rinne = projekt.Rinnen->Child(r);
        if (!rinne)
            continue;
        std::vector<TPunkt*> punkte;
        for (int i = 0; i < rinne->Count(); ++i)
            if (auto* p = dynamic_cast<TPunkt*>(rinne->Child(i)))
                punkte.push_back(p);
        const RRinnenlaufZustand zustand = RinnenlaufZustandHook ? RinnenlaufZustandHook(*rinne) : RRinnenlaufZustand{};
        const size_t segmente = punkte.size() < 2 ? 0 : zustand.Geschlossen ? punkte.size() : punkte.size() - 1;
        for (size_t i = 0; i < segmente; ++i) {
            auto kante = std::make_unique<TKante>(punkte[i], punkte[(i + 1) % punkte.size()], nullptr, nullptr);
            kante->StartPunkt->SetAutoKantentyp(ktDachrinne);
            if (!(RinnenFarbeHook && RinnenFarbeHook(*rinne, *punkte[i], kante->Farbe)))
                kante->Farbe = zustand.ZuWenigAblaeufe ? RinneRot : RinneGruen;
            ziel.Add(kante.release());
        }
    }
}

} // namespace

void TProjekt::Refresh()
{
    // The area numbers run on the refreshed project's counters.
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, this);
    ++Refreshlaeufe;
    try {
        Flaechenzaehler.fill(0);
        LoeseRinnenTraufkanten();
        inherited::Refresh();
        VerwirfAnsichtsgeometrie();
        const std::vector<TDach*> gebaeude = gebaeudeVon(*this);
        const std::vector<TFlaeche*> geteilt = eckenAnTStoessen(gebaeude);
        kantentypenUeberGebaeude(*this, gebaeude, geteilt);
        SammleTypKanten();
        fehlflaechenKanten(*this, gebaeude);
        SammleTypPunkte();
        for (TCADBase* liste : {Nummerierungslisten.get(), Hilfspunkte.get(), Hilfslinien.get()})
            if (liste)
                liste->Refresh();
        UebernimmManuelleKantentypen();
        if (Nummerierungslisten)
            Nummerierungslisten->Refresh();
        if (Ansichten)
            Ansichten->Refresh();
        rinnenKanten(*this);
    } catch (const std::exception& e) {
        const auto* eigene = dynamic_cast<const Exception*>(&e);
        const QString klasse = eigene ? eigene->ClassName() : QStringLiteral("Exception");
        const QString meldung = eigene ? eigene->Message() : QString::fromUtf8(e.what());
        WriteLog(Format(QStringLiteral("TProjekt.Invalidate: %s: %s"), {klasse, meldung}), llFehler);
        JournalShowMessage(Format(Translate(QStringLiteral("Exception bei TProjekt.Invalidate\rTyp : %s\rMeldung : %s")),
                                  {klasse, meldung}));
    }
}

void TProjekt::RebuildRinnen()
{
    LoescheRinnen();
    Refresh();
    if (!RinnenAktiv())
        return;
    ErstelleEntwaesserungsplan();
    rinnenKanten(*this);
}

void TProjekt::SetSelected(bool value)
{
    inherited::SetSelected(value);
    // Both typed lists select their entries themselves.
    for (TCADBase* liste : {static_cast<TCADBase*>(TypKanten.get()), Hilfspunkte.get(), Hilfslinien.get(),
                            static_cast<TCADBase*>(TypPunkte.get()), Rinnen.get(), Nummerierungslisten.get(),
                            Markierte.get()})
        if (liste)
            liste->SetSelected(value);
}

// --- hit test ---------------------------------------------------------------------------------------

namespace {

struct Kandidaten {
    TCADObjektListe punkte; // kinds 1 and 19
    TCADObjektListe kanten; // kind 5
    TCADObjektListe flaechen; // kind 8
    TCADObjektListe k11, k12, k14, k15, k16, k17;
};

bool eines(quint8 kind, std::initializer_list<quint8> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

double abstandZurStrecke(QPoint s, QPoint e, int x, int y)
{
    const double dx = e.x() - s.x(), dy = e.y() - s.y();
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((x - s.x()) * dx + (y - s.y()) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double px = s.x() + t * dx - x, py = s.y() + t * dy - y;
    return std::sqrt(px * px + py * py);
}

// The screen distance of an edge or line from the click; far for other objects.
double kantenabstand(TCADBase* obj, const QRect& rect, int x, int y)
{
    TPunkt* a = nullptr;
    TPunkt* b = nullptr;
    if (auto* k = dynamic_cast<TKante*>(obj)) {
        a = k->StartPunkt.get();
        b = k->EndPunkt.get();
    } else if (auto* l = dynamic_cast<TLinie*>(obj)) {
        a = l->Anfang.get();
        b = l->Ende.get();
    }
    if (!a || !b)
        return std::numeric_limits<double>::max();
    return abstandZurStrecke(a->ToScreen(rect), b->ToScreen(rect), x, y);
}

// The candidate with the smallest measure; the first of equal ones.
template <class Measure>
TCADBase* kleinster(const TCADObjektListe& liste, Measure measure)
{
    TCADBase* best = nullptr;
    double bestWert = std::numeric_limits<double>::infinity();
    for (TCADBase* c : liste) {
        const double w = measure(c);
        if (!best || w < bestWert) {
            best = c;
            bestWert = w;
        }
    }
    return best;
}

TCADBase* erster(const TCADObjektListe& liste)
{
    return liste.isEmpty() ? nullptr : liste.first();
}

// The point under the click at the height of the model's centre, turned
// into the view like the model.
RRaumgerade sichtlinie(TProjekt& projekt, const QRect& rect, int x, int y)
{
    RPunkt min, max;
    InitMinMax(min, max);
    projekt.GetMinMax(min, max);
    const RPunkt c = CalcMitte(min, max);
    TPunkt auge(Augpunkt, true);
    const QPoint e = auge.ToScreen(rect);
    const double f = DrawFaktor * ZoomFaktor;
    TPunkt ref(c.X + (x - e.x()) / f, c.Y - (y - e.y()) / f, c.Z, true);
    ref.DrehenGrad(c, -SichtAlpha, 0, SichtGamma);
    return CalcGerade(Augpunkt, ref.GetPosition());
}

TCADBase* naechsteFlaeche(TProjekt& projekt, const TCADObjektListe& flaechen, const QRect& rect, int x, int y)
{
    if (flaechen.isEmpty())
        return nullptr;
    if (IsEqual(DrawFaktor * ZoomFaktor, 0))
        return flaechen.first();
    const RRaumgerade linie = sichtlinie(projekt, rect, x, y);
    return kleinster(flaechen, [&](TCADBase* c) {
        auto* f = dynamic_cast<TFlaeche*>(c);
        if (!f)
            return std::numeric_limits<double>::max();
        REbene ebene;
        f->GetEbene(ebene);
        RPunkt treffer;
        if (ebene.Typ == etWrong || !IntersectGeradeEbene(linie, ebene, treffer))
            return std::numeric_limits<double>::max();
        return CalcAbstand(Augpunkt, treffer);
    });
}

} // namespace

TCADBase* TProjekt::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    Kandidaten k;
    auto frage = [&](TCADBase* liste, quint8 kind, TCADObjektListe& ziel) {
        if (liste)
            liste->CollectAt(kind, rect, x, y, extra, &ziel);
    };
    auto frageGebaeude = [&](quint8 kind, TCADObjektListe& ziel) {
        for (TDach* dach : gebaeudeVon(*this))
            dach->CollectAt(kind, rect, x, y, extra, &ziel);
    };
    TCADBase* zusatz = DetailansichtAktiv ? ModulObjekte.get() : DrawObjects.get();
    const bool vorlage = VorlageAnzeige && VorlageAnzeige->Sichtbar && !DetailansichtAktiv;

    if (Zeichenart == 6) {
        for (quint8 kind : {quint8(16), quint8(5), quint8(8)})
            if (mode == 0 || mode == kind)
                frageGebaeude(kind, kind == 16 ? k.k16 : kind == 5 ? k.kanten : k.flaechen);
        if (mode == 0 || mode == 1)
            frage(Markierte.get(), 1, k.punkte);
        frage(Markierte.get(), 5, k.kanten);
        frage(Hilfspunkte.get(), mode, k.punkte);
        frage(Hilfslinien.get(), 1, k.punkte);
        frage(Hilfslinien.get(), 5, k.kanten);
    } else {
        if (eines(mode, {0, 1, 3, 4})) {
            for (const auto& info : TypPunkte->Infos)
                if (info->Count() > 0)
                    frage(info.get(), mode, k.punkte);
            frage(Hilfspunkte.get(), mode, k.punkte);
            frage(Hilfslinien.get(), 1, k.punkte);
            if (vorlage)
                VorlageAnzeige->CollectPunkteAt(mode, rect, x, y, extra, &k.punkte);
            frage(Nummerierungslisten.get(), mode, k.punkte);
            frage(zusatz, mode, k.punkte);
        }
        if (mode == 2)
            frage(Hilfspunkte.get(), 1, k.punkte);
        if (eines(mode, {0, 5, 6, 7})) {
            frage(SichtbareKanten.get(), mode, k.kanten);
            frage(VerdeckteKanten.get(), mode, k.kanten);
            frage(Hilfslinien.get(), 5, k.kanten);
            frage(Nummerierungslisten.get(), mode, k.kanten);
            if (vorlage)
                VorlageAnzeige->CollectLinienAt(rect, x, y, extra, &k.kanten);
            frage(zusatz, mode, k.kanten);
        }
        if (mode == 20)
            frage(Hilfslinien.get(), 5, k.kanten);
        auto rinnenUndNummern = [&](quint8 kind, TCADObjektListe& ziel) {
            if (Rinnen)
                for (int i = 0; i < Rinnen->Count(); ++i)
                    frage(Rinnen->Child(i), kind, ziel);
            frage(Nummerierungslisten.get(), kind, ziel);
        };
        if (mode == 0 || mode == 19)
            rinnenUndNummern(19, k.punkte);
        if (mode == 0 || mode == 15)
            rinnenUndNummern(15, k.k15);
        auto modell = [&](quint8 kind, TCADObjektListe& ziel) {
            frageGebaeude(kind, ziel);
            frage(Nummerierungslisten.get(), kind, ziel);
            frage(zusatz, kind, ziel);
        };
        if (eines(mode, {0, 8, 14}))
            modell(14, k.k14);
        if (eines(mode, {0, 1, 8}))
            modell(17, k.k17);
        if (eines(mode, {0, 8, 9, 10}))
            modell(8, k.flaechen);
        if (mode == 0 || mode == 11)
            modell(11, k.k11);
        if (mode == 0 || mode == 12)
            modell(12, k.k12);
    }

    if (TCADBase* p = kleinster(k.punkte, [](TCADBase* c) {
            auto* punkt = dynamic_cast<TPunkt*>(c);
            return punkt ? punkt->DistanceTo(Augpunkt) : std::numeric_limits<double>::max();
        }))
        return p;
    if (TCADBase* c = erster(k.k15))
        return c;
    if (TCADBase* c = kleinster(k.kanten, [&](TCADBase* o) { return kantenabstand(o, rect, x, y); }))
        return c;
    for (const TCADObjektListe* liste : {&k.k14, &k.k17})
        if (TCADBase* c = erster(*liste))
            return c;
    if (TCADBase* c = naechsteFlaeche(*this, k.flaechen, rect, x, y))
        return c;
    for (const TCADObjektListe* liste : {&k.k11, &k.k12, &k.k16})
        if (TCADBase* c = erster(*liste))
            return c;
    return inherited::FindAt(mode, rect, x, y, extra);
}

TCADBase* TProjekt::FindParent(const TCADBase* obj)
{
    if (!obj)
        return nullptr;
    if (TCADBase* parent = inherited::FindParent(obj))
        return parent;
    auto sucheIn = [&](TCADBase* liste, bool projektBeiListe) -> TCADBase* {
        if (!liste)
            return nullptr;
        if (projektBeiListe && obj == liste)
            return this;
        return liste->FindParent(obj);
    };
    for (auto [liste, selbst] : {std::pair<TCADBase*, bool>{Hilfspunkte.get(), true},
                                 {Hilfslinien.get(), true},
                                 {TypKanten.get(), true},
                                 {TypPunkte.get(), false},
                                 {Rinnen.get(), false},
                                 {Nummerierungslisten.get(), true},
                                 {Ansichten.get(), true},
                                 {Entwaesserungsflaechen.get(), true},
                                 {Rinnenpunkte.get(), false}})
        if (TCADBase* parent = sucheIn(liste, selbst))
            return parent;
    return nullptr;
}
