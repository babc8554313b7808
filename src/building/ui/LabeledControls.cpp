/*
 * Lays out a label and an input field side by side, where the derived class creates the field and
 * the base class adopts it as a child. A change of caption or size leads back to platziere, which
 * computes both positions anew.
 */
#include "building/ui/LabeledControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int Hoehe = 21;
constexpr int LabelOben = 2;
constexpr int Abstand = 5;
} // namespace

TLabeledControl::TLabeledControl(QWidget* parent, QWidget* feld) : QWidget(parent), m_label(new QLabel(this)), m_feld(feld)
{
    m_feld->setParent(this);
    m_label->setBuddy(m_feld);
    resize(width(), Hoehe);
    platziere();
}

void TLabeledControl::SetCaption(const QString& caption)
{
    m_label->setText(caption);
    m_label->adjustSize();
    platziere();
}

QString TLabeledControl::Caption() const
{
    return m_label->text();
}

int TLabeledControl::MindestBreite() const
{
    const int feld = qobject_cast<QComboBox*>(m_feld) ? m_feld->sizeHint().width() : 60;
    return (m_label->text().isEmpty() ? 0 : m_label->width() + Abstand) + feld;
}

void TLabeledControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    platziere();
}

void TLabeledControl::platziere()
{
    m_label->move(0, LabelOben);
    const int links = m_label->text().isEmpty() ? 0 : m_label->width() + Abstand;
    // A label 40 wide in a control 100 wide puts the field at 45 with width 55; a control narrower
    // than the label gives width 0, not a negative one.
    m_feld->setGeometry(links, 0, std::max(0, width() - links), Hoehe);
}

TLabeledEdit::TLabeledEdit(QWidget* parent) : TLabeledControl(parent, new QLineEdit), m_edit(nullptr)
{
    // The base constructor has already made the unnamed field a direct child, so it can be found
    // here.
    m_edit = findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

TLabeledComboBox::TLabeledComboBox(QWidget* parent) : TLabeledControl(parent, new QComboBox), m_combo(nullptr)
{
    m_combo = findChild<QComboBox*>(QString(), Qt::FindDirectChildrenOnly);
    m_combo->setEditable(false);
}
