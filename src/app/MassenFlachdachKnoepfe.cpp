// The feature buttons of the flat-roof tool group, which works on the
// flat-roof area shown in the detail view.
#include "app/massenermittlung.h"

#include "cad/Flaeche.h"
#include "flatroof/ui/fdwindsogdlgu.h"
#include "foundation/Languages.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"

#include <QPainter>

namespace {

// Colours as the pictures give them, 0x00BBGGRR.
QColor Farbe(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Three wind lines and a red arrow up.
QImage WindsogBild()
{
    QImage bild(16, 16, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setPen(QPen(Farbe(0x806040), 1));
    p.drawLine(1, 6, 9, 6);
    p.drawLine(1, 9, 11, 9);
    p.drawLine(1, 12, 8, 12);
    p.setPen(QPen(Farbe(0x0000C0), 2));
    p.drawLine(13, 14, 13, 2);
    p.drawLine(10, 5, 13, 2);
    p.drawLine(13, 2, 16, 5);
    return bild;
}

} // namespace

void TMassen::BuildFlachdachKnoepfe()
{
    sbWindsogFlachdach = new TSpeedButton(gbDachsystemteileFD);
    sbWindsogFlachdach->setObjectName(QStringLiteral("sbWindsogFlachdach"));
    sbWindsogFlachdach->SetGlyph(WindsogBild());
    sbWindsogFlachdach->SetHint(Translate(QStringLiteral("Windsog Flachdach")));
    connect(sbWindsogFlachdach, &QToolButton::clicked, this, [this] { WindsogFlachdachClick(); });
}

void TMassen::WindsogFlachdachClick()
{
    ExecuteWindsogFlachdach(dynamic_cast<TFlaeche*>(GetDetailObjekt()));
}
