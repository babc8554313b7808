/*
 * Keeps three facts apart: whether the box is switched on, whether the user hid it, and whether it
 * hides itself while off. The visibility given to the widget follows from these three, and the
 * setters work it out again when one changes. The caption is painted from the switched-on state,
 * not from Qt's own enabled flag.
 */
#include "foundation/ui/symbolleisten.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

TSymbolLeistenGroupBox::TSymbolLeistenGroupBox(QWidget* parent) : QGroupBox(parent) {}

TSymbolLeistenGroupBox::TSymbolLeistenGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void TSymbolLeistenGroupBox::SetBaseVisible(bool visible)
{
    m_visible = visible;
    // Calls the base class by name: the override of setVisible leads back here through SetVisible
    // and would recurse without end.
    QGroupBox::setVisible(visible);
}

void TSymbolLeistenGroupBox::setVisible(bool visible)
{
    SetVisible(visible);
}

void TSymbolLeistenGroupBox::SetVisible(bool value)
{
    // The wish is stored even while AutoHide keeps the box hidden, so that SetEnabled(true) knows
    // later whether to show it.
    m_hiddenByUser = !value;
    SetBaseVisible(m_autoHide && !m_highlighted ? false : value);
}

void TSymbolLeistenGroupBox::SetAutoHide(bool value)
{
    m_autoHide = value;
    SetBaseVisible(!m_hiddenByUser && !(value && !m_highlighted));
}

void TSymbolLeistenGroupBox::SetEnabled(bool value)
{
    if (value != m_highlighted) {
        m_highlighted = value;
        update();
    }
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(value);
    if (m_autoHide) {
        const bool v = !m_hiddenByUser && value;
        // Only a real change is signalled; switching on a box that the user has hidden stays
        // silent here.
        if (v != m_visible) {
            SetBaseVisible(v);
            emit OnAutoVisibilityChanged();
        }
    }
    emit OnEnabledChanged();
}

void TSymbolLeistenGroupBox::paintEvent(QPaintEvent* event)
{
    if (!m_highlighted) {
        QGroupBox::paintEvent(event);
        return;
    }
    // The frame as usual, then the caption as a blue bar with white text.
    QPainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QString title = option.text;
    option.text.clear();
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
    const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    const QRect bar(0, 0, width(), qMax(label.bottom() + 1, fontMetrics().height()));
    painter.fillRect(bar, QColor(0, 0, 255));
    painter.setPen(Qt::white);
    painter.drawText(bar.adjusted(label.left(), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                     title);
}
