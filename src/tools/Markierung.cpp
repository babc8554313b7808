// Post-processing of imported drawings: faces are marked one by one, and
// every face of every building is shown filled over the drawing, red when
// marked and white otherwise.
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "foundation/Canvas.h"
#include "project/Projekt.h"

// Selected is read at paint time, so after a mark changes a repaint is enough.
void ZeichneMarkierteFlaechen(TCADBase& projekt, const QRect& rect, Canvas& canvas)
{
    for (int i = 0; i < projekt.Count(); ++i) {
        auto* dach = dynamic_cast<TDach*>(projekt.Child(i));
        if (!dach)
            continue;
        // Faces inside dormers, chimneys or other nested objects are not drawn.
        for (int j = 0; j < dach->Count(); ++j) {
            auto* f = dynamic_cast<TFlaeche*>(dach->Child(j));
            if (!f)
                continue;
            canvas.Brush.Color = f->Selected ? TColor(0x0000FF) : TColor(0xFFFFFF);
            std::vector<QPoint> punkte;
            f->GetPointArray(rect, punkte);
            // A face may yield no points for this rectangle; it is then skipped, since the data of
            // an empty vector must not be read.
            if (!punkte.empty())
                canvas.Polygon(punkte.data(), int(punkte.size()));
        }
    }
}

void TMassen::DrawMarkierteFlaechen()
{
    // The flag is set even without Image1. update() merely requests the repaint, so several calls
    // in a row may end in one paint.
    FMarkierteFlaechenZeigen = true;
    if (Image1)
        Image1->update();
}

void TMassen::DXF_DWG_NachbearbeitungClick()
{
    if (!AktuellesProjekt)
        return;
    // The selection itself serves as the mark, so an earlier selection has to go or it would show
    // up as marked faces.
    AktuellesProjekt->SetSelected(false);
    Redraw(this, false);
    DrawMarkierteFlaechen();
    // The outer function changes nothing and just hands back the undo step, which clears the flag
    // and repaints. The flag was already set by DrawMarkierteFlaechen above.
    TGeliehen anzeige = [this]() -> std::function<void()> {
        return [this] {
            FMarkierteFlaechenZeigen = false;
            if (Image1)
                Image1->update();
        };
    };
    PushMouseFunction(nullptr, Methode(this, &TMassen::MouseProcFlaecheMarkierenDown),
                      Methode(this, &TMassen::MouseProcFlaecheMarkierenMove), [](int, int, int, int) {}, {}, {}, 0,
                      {anzeige}, false);
}

void TMassen::MouseProcFlaecheMarkierenMove(int, int x, int y) { PickObject(8, x, y, true); }

void TMassen::MouseProcFlaecheMarkierenDown(int button, int, int x, int y)
{
    if (button != mbLeft || !AktuellesProjekt)
        return;
    // A second click on the same face takes its mark away. A click that hits no face leaves all
    // marks as they are.
    if (auto* f = dynamic_cast<TFlaeche*>(AktuellesProjekt->FindAt(8, ZeichenRechteck(), x, y, TPickExtra{})))
        f->SetSelected(!f->Selected);
    DrawMarkierteFlaechen();
}
