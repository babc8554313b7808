#pragma once
// A canvas that draws nothing and keeps every call with the pen, brush and
// font in effect, so that tests of paint routines can check what was drawn.
// Text metrics are fixed and need no fonts: every character is half the
// character height wide (at least 1 pixel), a text is one character height high.

#include "foundation/Canvas.h"

#include <QStringList>

struct TCanvasCall {
    QString Op;                 // "MoveTo", "LineTo", "Rectangle", "TextOut", ...
    std::vector<int> Args;      // the integer arguments in call order
    std::vector<QPoint> Points; // Polygon and Polyline
    bool Winding = false;       // Polygon
    QString Text;               // TextOut and TextRect
    QSize ImageSize;            // Draw and StretchDraw
    TPen Pen;
    TBrush Brush;
    TFont Font;
    // "LineTo(10,20)", "Polygon(0,0 10,0 10,10)", "TextOut(5,5,\"abc\")".
    QString ToString() const;
};

class RecordingCanvas : public Canvas {
public:
    std::vector<TCanvasCall> Calls;
    // ToString() of every call, in order.
    QStringList Log() const;
    void Clear() { Calls.clear(); }

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    using Canvas::Rectangle;
    void RoundRect(int x1, int y1, int x2, int y2, int rx, int ry) override;
    void FillRect(const QRect& r) override;
    void FrameRect(const QRect& r) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    using Canvas::Ellipse;
    void Polygon(const QPoint* points, int count, bool winding = false) override;
    using Canvas::Polygon;
    void Polyline(const QPoint* points, int count) override;
    using Canvas::Polyline;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void TextOut(int x, int y, const QString& text) override;
    void TextRect(const QRect& r, int x, int y, const QString& text) override;
    QSize TextExtent(const QString& text) override;
    void Draw(int x, int y, const QImage& image) override;
    void StretchDraw(const QRect& r, const QImage& image) override;
    void SetClipRect(const QRect& r) override;
    void SetClipping(bool on) override;

private:
    TCanvasCall& Add(const char* op, std::initializer_list<int> args);
};
