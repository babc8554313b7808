/*
 * A flat icon button that splits its hint into tool tip and status text and can draw its caption
 * on two lines. In two-line mode the size hints and the painting both take the text from
 * AngezeigterText, so the space reserved fits what is drawn, while text() itself stays unbroken.
 */
#include "foundation/ui/SpeedButton.h"

#include <QPixmap>
#include <QStyleOptionToolButton>
#include <QStylePainter>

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
    // The icon size follows the picture, else the style's default size would apply to it.
    setIconSize(glyph.size());
    setIcon(QIcon(QPixmap::fromImage(glyph)));
}

QString GetShortHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

// Only the first bar splits: "a|b|c" gives "a" as the short part and "b|c" as the long one.
QString GetLongHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void TSpeedButton::SetHint(const QString& hint)
{
    setToolTip(GetShortHint(hint));
    setStatusTip(GetLongHint(hint));
}

void TSpeedButton::SetZweizeilig(bool on)
{
    if (m_zweizeilig == on)
        return;
    m_zweizeilig = on;
    updateGeometry();
    update();
}

QString TSpeedButton::AngezeigterText() const
{
    const QString caption = text();
    if (!m_zweizeilig)
        return caption;
    // In "Neue Datei anlegen" (18 characters, middle 9) the spaces are at 4 and 10; 10 is nearer,
    // so the break falls before "anlegen". Of two equally near spaces the earlier wins, and a
    // caption without a space stays on one line.
    const qsizetype mitte = caption.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (caption.at(i) == QLatin1Char(' ') && (best < 0 || qAbs(i - mitte) < qAbs(best - mitte)))
            best = i;
    if (best < 0)
        return caption;
    QString out = caption;
    out[best] = QLatin1Char('\n');
    return out;
}

QSize TSpeedButton::sizeHint() const
{
    if (!m_zweizeilig)
        return QToolButton::sizeHint();
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    opt.text = AngezeigterText();
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, opt.text);
    QSize inhalt = text;
    // With an icon the wider of the two sets the width, and the heights add up with 4 pixels
    // between them.
    if (!opt.icon.isNull() && opt.toolButtonStyle != Qt::ToolButtonTextOnly)
        inhalt = QSize(qMax(text.width(), opt.iconSize.width()), text.height() + opt.iconSize.height() + 4);
    return style()->sizeFromContents(QStyle::CT_ToolButton, &opt, inhalt + QSize(8, 4), this);
}

QSize TSpeedButton::minimumSizeHint() const
{
    return m_zweizeilig ? sizeHint() : QToolButton::minimumSizeHint();
}

void TSpeedButton::paintEvent(QPaintEvent* event)
{
    if (!m_zweizeilig) {
        QToolButton::paintEvent(event);
        return;
    }
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    opt.text = AngezeigterText();
    p.drawComplexControl(QStyle::CC_ToolButton, opt);
}
