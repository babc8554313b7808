/*
 * Turns each drawing call into a TCanvasCall at the end of Calls instead of painting. The
 * overrides go through Add, which takes a snapshot of the drawing state, and then fill in what
 * their kind of call needs besides integers. Calls that move the pen or change clipping also
 * update the state of the base class, so code that reads it back sees the effect.
 */
#include "foundation/RecordingCanvas.h"

// Pen, brush, font and Winding don't appear in the string; a test that cares about them must look
// at Calls.
QString TCanvasCall::ToString() const
{
    QStringList parts;
    for (int a : Args)
        parts << QString::number(a);
    // The points form a single part, joined by blanks; without points the part is left out and the
    // call reads "Polygon()".
    if (!Points.empty()) {
        QStringList pts;
        for (const QPoint& p : Points)
            pts << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        parts << pts.join(QLatin1Char(' '));
    }
    // Quoted even when empty, so a TextOut of nothing still shows "".
    if (Op.startsWith(QLatin1String("Text")) && Op != QLatin1String("TextExtent"))
        parts << QLatin1Char('"') + Text + QLatin1Char('"');
    // A default QSize is invalid, so only calls that were given an image print a size.
    if (ImageSize.isValid())
        parts << QStringLiteral("%1x%2").arg(ImageSize.width()).arg(ImageSize.height());
    return Op + QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

QStringList RecordingCanvas::Log() const
{
    QStringList out;
    for (const TCanvasCall& c : Calls)
        out << c.ToString();
    return out;
}

// The reference points into the vector and holds only until the next call is recorded, so callers
// complete the entry at once.
TCanvasCall& RecordingCanvas::Add(const char* op, std::initializer_list<int> args)
{
    TCanvasCall c;
    c.Op = QString::fromLatin1(op);
    c.Args = args;
    c.Pen = Pen;
    c.Brush = Brush;
    c.Font = Font;
    Calls.push_back(std::move(c));
    return Calls.back();
}

void RecordingCanvas::MoveTo(int x, int y)
{
    Add("MoveTo", {x, y});
    Canvas::MoveTo(x, y);
}

void RecordingCanvas::LineTo(int x, int y)
{
    Add("LineTo", {x, y});
    SetPenPos(QPoint(x, y));
}

void RecordingCanvas::Line(int x1, int y1, int x2, int y2)
{
    Add("Line", {x1, y1, x2, y2});
    SetPenPos(QPoint(x2, y2));
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) { Add("Rectangle", {x1, y1, x2, y2}); }

void RecordingCanvas::RoundRect(int x1, int y1, int x2, int y2, int rx, int ry)
{
    Add("RoundRect", {x1, y1, x2, y2, rx, ry});
}

void RecordingCanvas::FillRect(const QRect& r)
{
    // Uses left + width because QRect::right() is one less: a rectangle at 10,20 of size 30x5 is
    // logged as 10,20,40,25.
    Add("FillRect", {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
}

void RecordingCanvas::FrameRect(const QRect& r)
{
    Add("FrameRect", {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) { Add("Ellipse", {x1, y1, x2, y2}); }

void RecordingCanvas::Polygon(const QPoint* points, int count, bool winding)
{
    TCanvasCall& c = Add("Polygon", {});
    // A negative count is taken as zero and records no points.
    c.Points.assign(points, points + std::max(count, 0));
    c.Winding = winding;
}

void RecordingCanvas::Polyline(const QPoint* points, int count)
{
    Add("Polyline", {}).Points.assign(points, points + std::max(count, 0));
}

void RecordingCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    Add("Arc", {x1, y1, x2, y2, x3, y3, x4, y4});
}

void RecordingCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    Add("Pie", {x1, y1, x2, y2, x3, y3, x4, y4});
}

void RecordingCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    Add("Chord", {x1, y1, x2, y2, x3, y3, x4, y4});
}

void RecordingCanvas::TextOut(int x, int y, const QString& text)
{
    Add("TextOut", {x, y}).Text = text;
}

void RecordingCanvas::TextRect(const QRect& r, int x, int y, const QString& text)
{
    Add("TextRect", {r.left(), r.top(), r.left() + r.width(), r.top() + r.height(), x, y}).Text = text;
}

// Not recorded, so measuring leaves no trace in Calls. With a character height of 13, "abc"
// measures 18 by 13, since 13 / 2 is cut to 6.
QSize RecordingCanvas::TextExtent(const QString& text)
{
    const int em = Font.EmPixels(1.0);
    return QSize(int(text.size()) * std::max(1, em / 2), em);
}

void RecordingCanvas::Draw(int x, int y, const QImage& image)
{
    // Only the size is kept, not the pixels.
    Add("Draw", {x, y}).ImageSize = image.size();
}

void RecordingCanvas::StretchDraw(const QRect& r, const QImage& image)
{
    Add("StretchDraw", {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}).ImageSize = image.size();
}

void RecordingCanvas::SetClipRect(const QRect& r)
{
    Add("SetClipRect", {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
    Canvas::SetClipRect(r);
}

void RecordingCanvas::SetClipping(bool on)
{
    Add("SetClipping", {on ? 1 : 0});
    Canvas::SetClipping(on);
}
