// Point tests of plane areas on a large outline: a star of 1,000 corners
// (radius 10 and 9 in turn, clockwise seen from above) with 10 square
// cut-outs, horizontal and tilted by 30 degrees.
#include "cad/Flaeche.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int kEcken = 1000;
constexpr int kFehlflaechen = 10;

void setzeRahmen(TFlaeche& f, double alpha)
{
    const double c = std::cos(DegToRad(alpha)), s = std::sin(DegToRad(alpha));
    f.Alpha = alpha;
    f.pt1->SetPosition({0, 0, 0});
    f.pt2->SetPosition({0.2, 0, 0});
    f.ph1->SetPosition({0, 0.2 * c, 0.2 * s});
    f.ph2->SetPosition({0.2, 0.2 * c, 0.2 * s});
}

// A point of the plan laid into the plane tilted by alpha about the X axis.
RPunkt geneigt(double x, double y, double alpha)
{
    return {x, y * std::cos(DegToRad(alpha)), y * std::sin(DegToRad(alpha))};
}

std::unique_ptr<TFlaeche> Stern(double alpha)
{
    auto f = std::make_unique<TFlaeche>(0.0);
    f->Typ = ftDach;
    for (int i = 0; i < kEcken; ++i) {
        const double w = -2 * M_PI * i / kEcken;
        const double r = i % 2 == 0 ? 10 : 9;
        f->Add(new TPunkt(geneigt(r * std::cos(w), r * std::sin(w), alpha), false));
    }
    for (int j = 0; j < kFehlflaechen; ++j) {
        const double w = -2 * M_PI * j / kFehlflaechen;
        const double x = 5 * std::cos(w), y = 5 * std::sin(w), a = 0.4;
        auto* fehl = new TFehlFlaeche(0.0);
        for (RPunkt e : {RPunkt{x, y, 0}, RPunkt{x, y + a, 0}, RPunkt{x + a, y + a, 0}, RPunkt{x + a, y, 0}})
            fehl->Add(new TPunkt(geneigt(e.X, e.Y, alpha), false));
        setzeRahmen(*fehl, alpha);
        f->Fehlflaechen->Add(fehl);
    }
    setzeRahmen(*f, alpha);
    return f;
}

struct Fall {
    const char* name;
    double x, y;
};

// Near the middle; inside the first cut-out; beside the star's box.
constexpr Fall kFaelle[] = {{"Mitte", 0.5, 0.5}, {"Fehlflaeche", 5.2, 0.2}, {"ausserhalb", 30, 0}};

void BM_PunktInFlaeche(benchmark::State& state)
{
    const double alpha = double(state.range(1));
    auto f = Stern(alpha);
    const Fall& fall = kFaelle[state.range(0)];
    const RPunkt p = geneigt(fall.x, fall.y, alpha);
    bool drin = false;
    for (auto _ : state) {
        drin = f->PunktInFlaeche(p, true);
        benchmark::DoNotOptimize(drin);
    }
    state.SetLabel(std::string(fall.name) + (drin ? " drin" : " draussen"));
}
BENCHMARK(BM_PunktInFlaeche)->ArgsProduct({{0, 1, 2}, {0, 30}})->Unit(benchmark::kMicrosecond);

// The first test after a change: a corner is written directly before each
// test, so the test makes its corner array and edge grids anew.
void BM_PunktInFlaecheNachAenderung(benchmark::State& state)
{
    const double alpha = double(state.range(0));
    auto f = Stern(alpha);
    const RPunkt p = geneigt(kFaelle[0].x, kFaelle[0].y, alpha);
    TPunkt* ecke = f->Punkt(0);
    const double x = ecke->X;
    bool drin = false;
    int i = 0;
    for (auto _ : state) {
        ecke->X = x + (++i % 2) * 1e-6;
        drin = f->PunktInFlaeche(p, true);
        benchmark::DoNotOptimize(drin);
    }
    state.SetLabel(drin ? "drin" : "draussen");
}
BENCHMARK(BM_PunktInFlaecheNachAenderung)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_PunktImInneren(benchmark::State& state)
{
    const double alpha = double(state.range(0));
    auto f = Stern(alpha);
    // In the tooth at the first corner: the middle sees no edge of a star.
    const RPunkt p = geneigt(9.7, 0, alpha);
    bool drin = false;
    for (auto _ : state) {
        drin = f->PunktImInneren(p, true);
        benchmark::DoNotOptimize(drin);
    }
    state.SetLabel(drin ? "drin" : "draussen");
}
BENCHMARK(BM_PunktImInneren)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_GetInnenpunkt(benchmark::State& state)
{
    const double alpha = double(state.range(0));
    auto f = Stern(alpha);
    RPunkt p;
    for (auto _ : state) {
        p = f->GetInnenpunkt();
        benchmark::DoNotOptimize(p);
    }
    state.SetLabel(f->PunktImInneren(p, false) ? "innen" : "nicht gefunden");
}
BENCHMARK(BM_GetInnenpunkt)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
