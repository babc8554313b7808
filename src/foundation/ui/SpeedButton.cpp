#include "foundation/ui/SpeedButton.h"

#include <QPixmap>

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    resize(25, 25);
}

void TSpeedButton::SetGlyph(const QImage& glyph)
{
    m_glyph = glyph;
    if (glyph.isNull()) {
        setIcon(QIcon());
        return;
    }
    setIconSize(glyph.size());
    setIcon(QIcon(QPixmap::fromImage(glyph)));
}

void TSpeedButton::SetHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    setToolTip(bar < 0 ? hint : hint.left(bar));
    setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}
