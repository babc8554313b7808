/*
 * Streams, copies, picks and draws a chain of corner points held as child objects. Picking and
 * drawing both fetch the corners through Ecke, pass over children that are no points and work on
 * screen positions within the given rectangle. Picking joins the last corner back to the first,
 * while drawing leaves the chain open.
 */
#include "cad/polylinesu.h"

#include "cad/Hilfsgeometrie.h"
#include "foundation/qivStreams.h"

#include <vector>

QIV_DEFINE_CLASS(TPolyLine);

TPolyLine::TPolyLine() = default;

TPunkt* TPolyLine::Ecke(int index) const { return dynamic_cast<TPunkt*>(Child(index)); }

void TPolyLine::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // The order must match Save: the width comes before the marker colour, unlike in the
    // declaration.
    Linienfarbe = reader.ReadInteger();
    Linienbreite = reader.ReadInteger();
    Punktfarbe = reader.ReadInteger();
    Punktgroesse = reader.ReadInteger();
    // The stream holds no face, so a pointer from before loading must not survive.
    TraegerFlaeche = nullptr;
}

void TPolyLine::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteInteger(Linienfarbe);
    writer.WriteInteger(Linienbreite);
    writer.WriteInteger(Punktfarbe);
    writer.WriteInteger(Punktgroesse);
}

void TPolyLine::Assign(TCADBase& source)
{
    inherited::Assign(source);
    // The flattened copy of a face is made by assigning: it must draw in the
    // polyline's own colours.
    if (auto* q = dynamic_cast<TPolyLine*>(&source)) {
        Linienfarbe = q->Linienfarbe;
        Punktfarbe = q->Punktfarbe;
        Linienbreite = q->Linienbreite;
        Punktgroesse = q->Punktgroesse;
    }
}

TCADBase* TPolyLine::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    if (TCADBase* r = inherited::FindAt(mode, rect, x, y, extra))
        return r;
    if (!GetVisible() || (mode != 0 && mode != 5 && mode != 1))
        return nullptr;
    std::vector<TPunkt*> ecken;
    for (int i = 0; i < Count(); ++i)
        if (TPunkt* p = Ecke(i))
            ecken.push_back(p);
    // After the last corner comes the first: the closing segment is picked too.
    for (size_t i = 0; i < ecken.size(); ++i) {
        TPunkt* a = ecken[i];
        // With three corners, i = 2 gives (2 + 1) % 3 = 0, the closing segment; without corners
        // the loop body, and so the modulo, is not reached.
        TPunkt* b = ecken[(i + 1) % ecken.size()];
        if (TrifftBildschirmStrecke(a->ToScreen(rect), b->ToScreen(rect), x, y))
            return mode == 1 ? static_cast<TCADBase*>(a) : this;
    }
    return nullptr;
}

void TPolyLine::Paint(const QRect& rect, Canvas& canvas)
{
    std::vector<QPoint> punkte;
    for (int i = 0; i < Count(); ++i)
        if (TPunkt* p = Ecke(i))
            punkte.push_back(p->ToScreen(rect));
    if (punkte.size() < 2)
        return;
    const TColor stift = canvas.Pen.Color;
    const int breite = canvas.Pen.Width;
    const TColor pinsel = canvas.Brush.Color;
    canvas.MoveTo(punkte[0].x(), punkte[0].y());
    // The default size 4 gives d = 2, a marker from x - 2 to x + 2.
    const int d = Punktgroesse / 2;
    // The first LineTo ends where MoveTo started, so the first pass adds just the marker. Pen and
    // brush are set anew on each pass because the marker changes them.
    for (const QPoint& p : punkte) {
        canvas.Pen.Color = TColor(Linienfarbe);
        canvas.Brush.Color = pinsel;
        canvas.Pen.Width = Linienbreite;
        canvas.LineTo(p.x(), p.y());
        canvas.Pen.Color = TColor(Punktfarbe);
        canvas.Brush.Color = TColor(Punktfarbe);
        canvas.Ellipse(p.x() - d, p.y() - d, p.x() + d, p.y() + d);
    }
    canvas.Pen.Color = stift;
    canvas.Pen.Width = breite;
    canvas.Brush.Color = pinsel;
}

void TPolyLine::PaintInRect(const QRect& rect, Canvas& canvas, bool value)
{
    inherited::PaintInRect(rect, canvas, value);
    Paint(rect, canvas);
}
