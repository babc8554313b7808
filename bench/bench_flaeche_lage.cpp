// The frame computation of plane areas, which runs after every change of a
// corner list, and the collecting hit test in mode 8, which runs on every
// mouse move over the drawing.
#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "project/Projekt.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// A regular outline of n corners, clockwise seen from above, on a roof
// plane rising by 30 degrees towards +Y.
std::vector<RPunkt> Vieleck(int n, double r)
{
    const double c = std::cos(DegToRad(30)), s = std::sin(DegToRad(30));
    std::vector<RPunkt> ecken;
    for (int i = 0; i < n; ++i) {
        const double w = -2 * M_PI * i / n + M_PI / 4;
        const double x = r * std::cos(w), y = r + r * std::sin(w);
        ecken.push_back({x, y * c, y * s});
    }
    return ecken;
}

void BM_CalcLage(benchmark::State& state)
{
    const std::vector<RPunkt> ecken = Vieleck(int(state.range(0)), 5);
    auto f = CreateFromArray(ecken, ftDach, itNone, 0);
    for (auto _ : state) {
        f->CalcLage(false);
        benchmark::DoNotOptimize(f->Gamma);
    }
    state.SetLabel("Alpha " + std::to_string(int(std::lround(f->Alpha))));
}
BENCHMARK(BM_CalcLage)->Arg(4)->Arg(200)->Unit(benchmark::kMicrosecond);

// 500 roof areas of 2 x 1 m in plan, 25 by 20, in one building, the plan
// view fitted to a 1000 x 800 drawing.
struct Projekt500 {
    Projekt500()
    {
        auto* dach = new TDach();
        projekt.Add(dach);
        const double c = std::cos(DegToRad(30)), s = std::sin(DegToRad(30));
        for (int i = 0; i < 25; ++i)
            for (int j = 0; j < 20; ++j) {
                const double x = i * 2.0, y = j * 1.0;
                const std::vector<RPunkt> ecken = {
                    {x, y, 0}, {x, y + c, s}, {x + 2, y + c, s}, {x + 2, y, 0}};
                dach->Add(CreateFromArray(ecken, ftDach, itNone, 0).release());
            }
        ResetViewState();
        FitViewScaleXY(rechteck, &projekt, 1);
    }
    TProjekt projekt;
    const QRect rechteck{0, 0, 1000, 800};
};

void BM_CollectAtModus8(benchmark::State& state)
{
    Projekt500 p;
    // Inside the area in column 12, row 10; or beside every area.
    const QPoint ziel = state.range(0) == 0 ? TPunkt(25, 10.4, 0.25, true).ToScreen(p.rechteck) : QPoint(5, 5);
    TCADObjektListe liste;
    for (auto _ : state) {
        liste.clear();
        p.projekt.CollectAt(8, p.rechteck, ziel.x(), ziel.y(), nullptr, &liste);
        benchmark::DoNotOptimize(liste.size());
    }
    state.SetLabel(std::to_string(liste.size()) + (state.range(0) == 0 ? " Treffer, auf einer Flaeche"
                                                                        : " Treffer, daneben"));
}
BENCHMARK(BM_CollectAtModus8)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
