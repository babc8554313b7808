// The rulers along the top and left edge of the drawing in the detail
// view: a mark every metre of the face's flat frame, numbered.
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"

#include "cad/Flaeche.h"
#include "cad/grid2du.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace {

// Paints two strips along the top and left edges of the drawing widget and numbers whole metres of
// the open face's flat copy on them. LinealeZeigen creates both strips on its first call, then
// places, shows or hides them, and each strip places itself again when the parent is resized.
// Painting reads the shared detail object and DetailRechteck, so the marks are worked out afresh
// at each repaint.
constexpr int LinealBreite = 16;

class TLineal : public QWidget {
public:
    TLineal(QWidget* parent, Qt::Orientation richtung) : QWidget(parent), m_richtung(richtung)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
        // The drawing area may be resized while the detail view is open.
        parent->installEventFilter(this);
    }
    void Anpassen()
    {
        const QSize s = parentWidget()->size();
        // The top strip owns the corner: in an 800 x 600 parent it covers 800 x 16, and the left
        // one starts at y = 16 with a height of 584.
        if (m_richtung == Qt::Horizontal)
            setGeometry(0, 0, s.width(), LinealBreite);
        else
            setGeometry(0, LinealBreite, LinealBreite, s.height() - LinealBreite);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (objekt == parentWidget() && ereignis->type() == QEvent::Resize)
            Anpassen();
        // False lets the parent still handle its own resize event.
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(240, 240, 240));
        p.setPen(Qt::gray);
        auto* f = dynamic_cast<TFlaeche*>(GetDetailObjekt());
        if (!f || !f->FlachKopie)
            return;
        RPunkt min, max;
        InitMinMax(min, max);
        f->FlachKopie->GetMinMax(min, max);
        const bool waagerecht = m_richtung == Qt::Horizontal;
        // Marks start at 0 and end at this extent cut to whole metres: 7.8 gives 0 to 7.
        const double bis = waagerecht ? max.X : max.Y;
        QFont schrift = p.font();
        schrift.setPixelSize(9);
        p.setFont(schrift);
        // At most 200 marks: a huge face keeps the ruler cheap.
        for (int m = 0; m <= int(std::min(bis, 200.0)); ++m) {
            const QPoint s = TPunkt(waagerecht ? RPunkt{double(m), 0, 0} : RPunkt{0, double(m), 0}, true)
                                 .ToScreen(DetailRechteck);
            if (waagerecht) {
                p.drawLine(s.x(), LinealBreite - 5, s.x(), LinealBreite);
                p.drawText(s.x() + 2, LinealBreite - 5, QString::number(m));
            } else {
                // ToScreen counts from the top of the drawing, this strip from 16 pixels lower:
                // 100 becomes 84.
                const int y = s.y() - LinealBreite;
                p.drawLine(LinealBreite - 5, y, LinealBreite, y);
                p.drawText(1, y - 2, QString::number(m));
            }
        }
    }

private:
    Qt::Orientation m_richtung;
};

} // namespace

void TMassen::LinealeZeigen(bool an)
{
    if (!HorzRulerPanel) {
        HorzRulerPanel = new TLineal(Image1, Qt::Horizontal);
        HorzRulerPanel->setObjectName(QStringLiteral("HorzRulerPanel"));
        VertRulerPanel = new TLineal(Image1, Qt::Vertical);
        VertRulerPanel->setObjectName(QStringLiteral("VertRulerPanel"));
    }
    for (QWidget* w : {HorzRulerPanel, VertRulerPanel}) {
        // The cast relies on both pointers holding the TLineal objects made above.
        static_cast<TLineal*>(w)->Anpassen();
        w->setVisible(an);
        w->update();
    }
    if (an && !Detailgitter)
        Detailgitter = std::make_unique<T2DGrid>();
}
