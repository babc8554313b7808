// The pitched-roof wind suction of a project (RechneWSObjekte): an L of two
// intersected gable houses (its faces are not convex, so it is found to
// need a single proof), a gable house with a chimney cut into one face and
// the connection edges of two dormers resting on the other (the
// resting-edge calculation), and a plain gable house (the plane-polygon
// calculation); a synthetic tile and coefficient table.
#include "Wertzellen.h"
#include "building/Dach.h"
#include "building/StandardDach.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "flatroof/fdprotokollu.h"
#include "flatroof/windsogsteildachu.h"
#include "project/Projekt.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

TDach* Satteldach(TProjekt& projekt, double x, double y, double drehung)
{
    auto* dach = new TSattelDach();
    Zellen z({10, 8, 0.5, 0.5, 0.5, 0.5, 3, 3, 35, 35});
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

    // The chimney: a 0,8 × 0,8 m cut-out of one face with its four connection edges.
    TFlaeche* f = GroessteDachflaeche(*a);
    const RPunkt m = Mitte(*f);
    const std::vector<RPunkt> loch = AufFlaeche(*f, m.X - 2, m.Y - 0.4, 0.8, 0.8);
    f->Fehlflaechen->Add(CreateFromArray<TFehlFlaeche>(loch, ftDach, itFehl, 0).release());
    const TKantentyp rund[] = {ktWandanschlussFirst, ktWandanschlussRechts, ktKehle, ktWandanschlussLinks};
    for (size_t i = 0; i < 4; ++i)
        Kante(projekt, rund[i], loch[i], loch[(i + 1) % 4], f);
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
    p.Pl2.Geladen = true;
    p.Pl2.Cpe.Eindeutig = true;
    const double werte[] = {-1.0, -0.5, -0.8, -0.7};
    for (qint32 b = 1; b <= 4; ++b)
        for (qint32 w : {20, 50})
            p.Pl2.Cpe.Zeilen.push_back({false, b, w, QStringLiteral("Nord"), werte[b - 1]});
    TSWZiegelDaten z;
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

} // namespace

BENCHMARK(BM_RechneWSObjekte)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
