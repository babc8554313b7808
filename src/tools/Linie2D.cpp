/*
 * Keeps a line as two owned end points in sketch pixels and maps between these and screen pixels
 * with the shared ZoomFaktor and PanOffset. Picking compares directly in sketch pixels and returns
 * either an end or the line itself. Painting converts both ends to the screen first, then draws
 * the handles and the line.
 */
#include "tools/Linie2D.h"

#include "cad/Hilfsgeometrie.h"
#include "foundation/Canvas.h"

#include <cmath>

QIV_DEFINE_CLASS(T2DLinie);

T2DLinie::T2DLinie() : Start(std::make_unique<TPunkt>(false)), Ende(std::make_unique<TPunkt>(false)) {}

T2DLinie::T2DLinie(const RPunkt& p1, const RPunkt& p2)
    : Start(std::make_unique<TPunkt>(p1, false)), Ende(std::make_unique<TPunkt>(p2, false))
{
}

T2DLinie::~T2DLinie() = default;

namespace {
QPoint Pixel(const TPunkt& p) { return QPoint(int(std::nearbyint(p.X)), int(std::nearbyint(p.Y))); }
// Like the projection and the background, a zoom below 1 draws as 1.
bool ZoomEins() { return ZoomFaktor < 1 + 1e-4; }
} // namespace

QPoint T2DLinie::GetStartPixel() const { return Pixel(*Start); }
QPoint T2DLinie::GetEndPixel() const { return Pixel(*Ende); }

QPoint T2DLinie::SkizzeZuBildschirm(const QRect& rechteck, QPointF p)
{
    if (ZoomEins())
        return QPoint(int(std::nearbyint(p.x())), int(std::nearbyint(p.y())));
    // The zoom works about the middle of the rectangle. With zoom 2, pan 50 and width 800, sketch
    // x 100 becomes 200 - 50 + 400 = 550.
    const int x = int(std::nearbyint(p.x() * ZoomFaktor - PanOffset.x())) + rechteck.width() / 2;
    const int y = int(std::nearbyint(p.y() * ZoomFaktor - PanOffset.y())) + rechteck.height() / 2;
    return QPoint(x, y);
}

QPoint T2DLinie::BildschirmZuSkizze(const QRect& rechteck, QPoint p)
{
    if (ZoomEins())
        return p;
    // Exact inverse apart from the rounding: 550 leads back to (50 + 550 - 400) / 2 = 100. Above
    // zoom 1 several screen pixels share one sketch pixel, so a screen position need not survive
    // the round trip.
    const int x = int(std::nearbyint((PanOffset.x() + p.x() - rechteck.width() / 2) / ZoomFaktor));
    const int y = int(std::nearbyint((PanOffset.y() + p.y() - rechteck.height() / 2) / ZoomFaktor));
    return QPoint(x, y);
}

TCADBase* T2DLinie::Clone()
{
    auto* kopie = new T2DLinie(Start->GetPosition(), Ende->GetPosition());
    // The constructor has already copied both positions, so just the base data is missing. The
    // caller owns the copy.
    kopie->TCADBase::Assign(*this);
    return kopie;
}

void T2DLinie::Assign(TCADBase& source)
{
    inherited::Assign(source);
    // The own points stay and merely move, so pointers to them remain valid. A source of another
    // class passes on its base data alone.
    if (auto* l = dynamic_cast<T2DLinie*>(&source)) {
        Start->SetPosition(l->Start->GetPosition());
        Ende->SetPosition(l->Ende->GetPosition());
    }
}

TCADBase* T2DLinie::FindAt(quint8 mode, const QRect&, int x, int y, TPickExtra)
{
    auto nahe = [x, y](const TPunkt& p) { return std::abs(p.X - x) <= 2 && std::abs(p.Y - y) <= 2; };
    if (mode == 0 || mode == 1) {
        // The ends come before the line, otherwise a click near an end could return the line in
        // mode 0. Where both ends are near, Start wins.
        if (nahe(*Start))
            return Start.get();
        if (nahe(*Ende))
            return Ende.get();
    }
    // A line whose ends round to the same pixel has no direction to drop a foot on, so it can be
    // picked by its ends alone.
    if ((mode == 0 || mode == 5) && GetStartPixel() != GetEndPixel()
        && TrifftBildschirmStrecke(GetStartPixel(), GetEndPixel(), x, y))
        return this;
    return nullptr;
}

void T2DLinie::Paint(const QRect& rect, Canvas& canvas)
{
    const TPen alt = canvas.Pen;
    const TBrush altBrush = canvas.Brush;
    canvas.Pen.Width = 2;
    canvas.Brush.Style = bsClear;
    const QPoint s = SkizzeZuBildschirm(rect, QPointF(Start->X, Start->Y));
    const QPoint e = SkizzeZuBildschirm(rect, QPointF(Ende->X, Ende->Y));
    for (const auto& [punkt, schirm] : {std::pair{Start.get(), s}, std::pair{Ende.get(), e}}) {
        canvas.Pen.Color = punkt->Selected ? clRed : clLime;
        // The offset is added after the conversion, so the handles keep their size at every zoom.
        canvas.Rectangle(schirm.x() - 3, schirm.y() - 3, schirm.x() + 3, schirm.y() + 3);
    }
    canvas.Pen.Color = Selected ? SelColor : Color;
    canvas.MoveTo(s.x(), s.y());
    canvas.LineTo(e.x(), e.y());
    canvas.Pen = alt;
    canvas.Brush = altBrush;
}
