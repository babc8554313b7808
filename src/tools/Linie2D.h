#pragma once
// A line traced in the 2D ground-plan mode. Its ends are sketch pixels: the
// drawing area's client pixels at zoom 1, so the sketch stays on the
// background picture under zoom and pan.

#include "cad/cadtypes.h"

#include <memory>

class T2DLinie : public TCADBase {
    QIV_CLASS(T2DLinie, TCADBase)
public:
    T2DLinie();
    T2DLinie(const RPunkt& p1, const RPunkt& p2);
    ~T2DLinie() override;

    std::unique_ptr<TPunkt> Start;
    std::unique_ptr<TPunkt> Ende;

    QPoint GetStartPixel() const;
    QPoint GetEndPixel() const;
    // Between sketch and screen pixels of the drawing rectangle; the same
    // at zoom 1 and below.
    static QPoint SkizzeZuBildschirm(const QRect& rechteck, QPointF p);
    static QPoint BildschirmZuSkizze(const QRect& rechteck, QPoint p);

    [[nodiscard]] TCADBase* Clone() override;
    void Assign(TCADBase& source) override;
    // x and y are sketch pixels. Modes 0 and 1: an end within 2 pixels;
    // modes 0 and 5: the line when the foot lies within the snap range and
    // strictly between the ends.
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
};
