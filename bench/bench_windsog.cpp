// The pitched-roof wind suction of a project (RechneWSObjekte): an L of two
// intersected gable houses (its faces are not convex, so it is found to
// need a single proof), a gable house with a chimney cut into one face and
// the connection edges of two dormers resting on the other (the
// resting-edge calculation), and a plain gable house (the plane-polygon
// calculation); a synthetic tile and coefficient table. The estate: n gable
// houses 25 m apart in rows of ten, every fifth with a narrower wing
// running into the front of its roof (a T, one object that needs a single
// proof), with or without a chimney on each house; one cycle collects the
// objects and computes them with a protocol each, as the dialog does. The
// flat roofs: n rectangular standard flat roofs with parapets, 20 m apart,
// and the model of each one's flat-roof area as the dialog builds it.
#include "Wertzellen.h"
#include "building/Dach.h"
#include "building/StandardDach.h"
#include "building/StdFlachdach.h"
#include "flatroof/fdwindsogu.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "flatroof/fdprotokollu.h"
#include "flatroof/windsogsteildachu.h"
#include "project/Projekt.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

TDach* Satteldach(TProjekt& projekt, double x, double y, double drehung, double laenge = 10, double breite = 8)
{
    auto* dach = new TSattelDach();
    Zellen z({laenge, breite, 0.5, 0.5, 0.5, 0.5, 3, 3, 35, 35});
    TStandardDachKalkRec ergebnis;
    dach->KalkDach(ergebnis, z.refs);
    if (drehung != 0)
        dach->DrehenGrad({0, 0, 0}, 0, 0, drehung);
    dach->Verschieben(x, y, 0);
    dach->SaveOriginalFlaechen();
    projekt.Add(dach);
    return dach;
}

// The largest roof face of the building.
TFlaeche* GroessteDachflaeche(TDach& dach, int auslassen = -1)
{
    TFlaeche* beste = nullptr;
    int i = 0;
    for (TFlaeche* f : FlaechenIn(dach)) {
        if (f->Typ == ftDach && i++ != auslassen && (!beste || f->GetMenge(true) > beste->GetMenge(true)))
            beste = f;
    }
    return beste;
}

// A rectangle of the plan size around the plan point, lifted onto the face.
std::vector<RPunkt> AufFlaeche(TFlaeche& f, double x, double y, double b, double t)
{
    const REbene e = f.Ebene();
    std::vector<RPunkt> p;
    for (auto [dx, dy] : {std::pair{0.0, 0.0}, {b, 0.0}, {b, t}, {0.0, t}})
        p.push_back({x + dx, y + dy, CalcEbeneZ(e, x + dx, y + dy)});
    return p;
}

void Kante(TProjekt& projekt, TKantentyp typ, const RPunkt& a, const RPunkt& b, TFlaeche* f)
{
    TPunkt s(a, false), e(b, false);
    s.SetAutoKantentyp(typ);
    projekt.TypKanten->Info(typ)->Add(new TKante(&s, &e, f, nullptr));
}

RPunkt Mitte(TFlaeche& f)
{
    RPunkt mn, mx;
    InitMinMax(mn, mx);
    f.GetMinMax(mn, mx);
    return CalcMitte(mn, mx);
}

// The tile and coefficients both benchmarks compute with.
struct Ziegel {
    Ziegel()
    {
        z.Ok = true;
        z.Deckbreite = 0.25;
        z.Gewicht = 4;
        z.Fachregelklammer = true;
        z.Klammergruppe = 1;
        z.Haltekraft = 0.125;
        TSWNeigungsbereich bereich;
        bereich.Name = QStringLiteral("30-45");
        bereich.DecklaengeMax = 0.4;
        bereich.DecklaengeMin = 0.3;
        z.Ziegel.Neigungsbereiche = {bereich};
    }
    static void Beiwerte(TSWProjekt& p)
    {
        p.Pl2.Geladen = true;
        p.Pl2.Cpe.Eindeutig = true;
        const double werte[] = {-1.0, -0.5, -0.8, -0.7};
        for (qint32 b = 1; b <= 4; ++b)
            for (qint32 w : {20, 50})
                p.Pl2.Cpe.Zeilen.push_back({false, b, w, QStringLiteral("Nord"), werte[b - 1]});
    }
    TSWZiegelDaten z;
};

// A 0,8 × 0,8 m chimney cut out of the face with its four connection edges.
void Kamin(TProjekt& projekt, TFlaeche& f, double dx)
{
    const RPunkt m = Mitte(f);
    const std::vector<RPunkt> loch = AufFlaeche(f, m.X + dx, m.Y - 0.4, 0.8, 0.8);
    f.Fehlflaechen->Add(CreateFromArray<TFehlFlaeche>(loch, ftDach, itFehl, 0).release());
    const TKantentyp rund[] = {ktWandanschlussFirst, ktWandanschlussRechts, ktKehle, ktWandanschlussLinks};
    for (size_t i = 0; i < 4; ++i)
        Kante(projekt, rund[i], loch[i], loch[(i + 1) % 4], &f);
}

void BM_RechneWSObjekte(benchmark::State& state)
{
    TProjekt projekt;
    TProjekt* alt = AktuellesProjekt;
    AktuellesProjekt = &projekt;
    Satteldach(projekt, 0, 0, 0);
    Satteldach(projekt, 2, 12, 90); // flush with the first one's gable end, its end runs into its roof
    TDach* a = Satteldach(projekt, 40, 0, 0);
    Satteldach(projekt, 70, 0, 0);
    projekt.Verschneiden();
    projekt.Refresh();

    Kamin(projekt, *GroessteDachflaeche(*a), -2);
    // Two dormers: their cheeks and the valley behind them resting on the other face.
    TFlaeche* g = GroessteDachflaeche(*a, 0);
    const RPunkt n = Mitte(*g);
    for (double dx : {-3.0, 1.5}) {
        const std::vector<RPunkt> d = AufFlaeche(*g, n.X + dx, n.Y - 0.6, 1.4, 1.2);
        Kante(projekt, ktWandanschlussLinks, d[0], d[3], g);
        Kante(projekt, ktWandanschlussRechts, d[1], d[2], g);
        Kante(projekt, ktKehle, d[3], d[2], g);
    }

    TSWProjekt p;
    p.Objekte = SammleWSObjekte();
    Ziegel::Beiwerte(p);
    const Ziegel ziegel;
    const TSWZiegelDaten& z = ziegel.z;
    const TSWEingaben eingaben;

    for (auto _ : state) {
        std::vector<std::unique_ptr<TFDProtokoll>> prot;
        std::vector<TFDProtokoll*> zeiger;
        for (size_t i = 0; i < p.Objekte.size(); ++i)
            zeiger.push_back(prot.emplace_back(std::make_unique<TFDProtokoll>()).get());
        RechneWSObjekte(p, eingaben, z, zeiger);
        benchmark::DoNotOptimize(p.Objekte.data());
    }
    p.Eckenfolge->Wiederherstellen();
    int aufliegend = 0, berechnet = 0, flaechen = 0;
    for (const TSWObjekt& o : p.Objekte) {
        aufliegend += o.Aufliegend;
        berechnet += o.Berechnet;
        flaechen += int(o.Ergebnis.Flaechen.size());
    }
    state.counters["objects"] = double(p.Objekte.size());
    state.counters["resting"] = aufliegend;
    state.counters["computed"] = berechnet;
    state.counters["areas"] = flaechen;
    AktuellesProjekt = alt;
}

void BM_WindsogSiedlung(benchmark::State& state)
{
    const int n = int(state.range(0));
    const bool kamine = state.range(1) != 0;
    TProjekt projekt;
    const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    std::vector<TDach*> haeuser;
    for (int i = 0; i < n; ++i) {
        const double x = 25.0 * (i % 10), y = 25.0 * (i / 10);
        haeuser.push_back(Satteldach(projekt, x, y, 0));
        if (i % 5 == 4)
            Satteldach(projekt, x + 8, y + 4.5, 90, 8, 6);
    }
    projekt.Verschneiden();
    projekt.Refresh();
    if (kamine)
        for (TDach* d : haeuser)
            Kamin(projekt, *GroessteDachflaeche(*d), -2);
    const Ziegel ziegel;
    const TSWEingaben eingaben;
    TSWProjekt p;
    Ziegel::Beiwerte(p);
    for (auto _ : state) {
        p.Objekte = SammleWSObjekte();
        std::vector<std::unique_ptr<TFDProtokoll>> prot;
        std::vector<TFDProtokoll*> zeiger;
        for (size_t i = 0; i < p.Objekte.size(); ++i)
            zeiger.push_back(prot.emplace_back(std::make_unique<TFDProtokoll>()).get());
        RechneWSObjekte(p, eingaben, ziegel.z, zeiger);
        benchmark::DoNotOptimize(p.Objekte.data());
    }
    p.Eckenfolge->Wiederherstellen();
    int aufliegend = 0, berechnet = 0;
    for (const TSWObjekt& o : p.Objekte) {
        aufliegend += o.Aufliegend;
        berechnet += o.Berechnet;
    }
    state.counters["objects"] = double(p.Objekte.size());
    state.counters["resting"] = aufliegend;
    state.counters["computed"] = berechnet;
}

void BM_WindsogFlachdachModell(benchmark::State& state)
{
    const int n = int(state.range(0));
    TProjekt projekt;
    const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    std::vector<TFlaeche*> flaechen;
    for (int i = 0; i < n; ++i) {
        auto* d = new TRechtEckFlachdach;
        for (int w = 0; w < d->WandAnzahl(); ++w)
            d->Wand(w)->SetWandtyp(fdwtAttika);
        d->IntersectFlaechen(true, false);
        d->Verschieben(20.0 * (i % 10), 20.0 * (i / 10), 0);
        projekt.Add(d);
        for (TFlaeche* f : FlaechenIn(*d))
            if (f->Typ == ftFlachdach && !dynamic_cast<TFlachdachwand*>(f))
                flaechen.push_back(f);
    }
    int rechteckig = 0;
    for (auto _ : state) {
        rechteckig = 0;
        for (TFlaeche* f : flaechen)
            rechteckig += BuildWFDModell(f).Rechteckig;
        benchmark::DoNotOptimize(rechteckig);
    }
    state.counters["roofs"] = n;
    state.counters["rectangular"] = rechteckig;
}

} // namespace

BENCHMARK(BM_WindsogFlachdachModell)
    ->ArgName("daecher")
    ->Arg(1)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RechneWSObjekte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindsogSiedlung)
    ->ArgNames({"haeuser", "kamine"})
    ->ArgsProduct({{1, 10, 30, 100, 200}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
