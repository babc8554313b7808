// One step of dragging a building by its corner among 10 hip-roof houses
// (10 x 8 m, side by side) with a help point to snap to: the snap search,
// the move of the building and the painting of the step. Goal: under 16 ms.
#include "BenchHausreihe.h"

#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "foundation/SysUtils.h"
#include "project/Projekt.h"

#include <QApplication>
#include <cstdlib>
#include <benchmark/benchmark.h>

namespace {

void BM_EckeZiehenMitFang(benchmark::State& state)
{
    auto form = HausreiheZeichnung(10);
    auto* haus = AktuellesProjekt->Child(0);
    auto* flaeche = dynamic_cast<TFlaeche*>(haus->Child(0));
    if (!flaeche || !flaeche->Punkt(0))
        std::abort();
    // A help point beside the grabbed corner; every other step passes over it.
    const RPunkt ecke = flaeche->Punkt(0)->GetPosition();
    AktuellesProjekt->Hilfspunkte->Add(new THilfsPunkt(ecke.X - 1, ecke.Y - 1, ecke.Z));
    form->NeuZeichnenClick();
    form->Image1Paint();
    haus->SetSelected(true);
    const QRect rect = form->ZeichenRechteck();
    const QPoint start = flaeche->Punkt(0)->ToScreen(rect);
    TPunkt hilfe(RPunkt{ecke.X - 1, ecke.Y - 1, ecke.Z}, true);
    const QPoint fang = hilfe.ToScreen(rect);
    form->SpeedButton24Click();
    form->SchiebenDown(mbLeft, ssLeft, start.x(), start.y());
    bool hin = true;
    for (auto _ : state) {
        const QPoint p = hin ? fang : start;
        form->SchiebenMove(ssLeft, p.x(), p.y());
        hin = !hin;
    }
    form->SchiebenUp(mbLeft, 0, start.x(), start.y());
}
BENCHMARK(BM_EckeZiehenMitFang)->Unit(benchmark::kMillisecond);

} // namespace
