/*
 * Lets the user pick a window size by clicking a cell of a picture. ButtonClick derives the mask
 * of allowed cells from the items of the box, shades the others in orgbild and runs the dialog. On
 * showing, the pitch ranges are written onto a copy, Gezeigt, and mouse moves darken the cell
 * under the pointer there. A left release sets the box to the marked size and accepts, after which
 * the box emits Gewaehlt; a rejected dialog leaves the box unchanged.
 */
#include "planner/ui/OrviaFensterGroesseComboBox.h"

#include "planner/OrviaGroessenbild.h"
#include "planner/Positionen.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

using namespace orviaassistent;

namespace {
// The top right corner closes the picture.
bool InSchliessecke(const QPoint& p)
{
    // The corner takes in x from BildBreite - 19 and y from 0 to 19; a point at y = 20 already
    // belongs to the picture.
    return p.x() > BildBreite - 20 && p.y() < 20;
}
} // namespace

TVFGDropdownForm::TVFGDropdownForm(TOrviaFensterGroesseComboBox* box, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , Box(box)
{
    setObjectName(QStringLiteral("VFGDropdownForm"));
    setWindowTitle(QStringLiteral("ORVIA Fenstergröße wählen"));
    setFixedSize(BildBreite + 1, BildHoehe + 1);
    orgbild = Groessenbild();
    bild = new QLabel(this);
    bild->setObjectName(QStringLiteral("bild"));
    bild->setGeometry(0, 0, BildBreite, BildHoehe);
    // Without tracking, moves would arrive only while a button is held, and no cell could light up
    // beforehand.
    bild->setMouseTracking(true);
    bild->installEventFilter(this);
    Gezeigt = orgbild;
    bild->setPixmap(QPixmap::fromImage(Gezeigt));
}

void TVFGDropdownForm::showEvent(QShowEvent* event)
{
    Markiert = {};
    MarkierterIndex = -1;
    ZeichneNeigungen();
    QDialog::showEvent(event);
}

void TVFGDropdownForm::ZeichneNeigungen()
{
    // The copy keeps orgbild free of text and shading, so each redraw starts from the same ground
    // and removes the previous mark.
    Gezeigt = orgbild.copy();
    if (Box)
        for (int i = 0; i < Box->count(); ++i) {
            TOrviaFenster* f = Box->Fenster(i);
            if (!f)
                continue;
            const auto& w = f->GetTechDaten().Werte;
            SchreibeNeigungen(Gezeigt, PickerZeile(PickerIndex(Box->itemText(i))),
                              Neigungsbereich(w[9], w[10], QStringLiteral("Nur für Nebenräume")),
                              Neigungsbereich(w[15], w[16], QStringLiteral("-")));
        }
    bild->setPixmap(QPixmap::fromImage(Gezeigt));
}

void TVFGDropdownForm::bildMouseMove(const QPoint& punkt)
{
    if (InSchliessecke(punkt)) {
        bild->setCursor(Qt::PointingHandCursor);
        return;
    }
    bild->unsetCursor();
    const int i = ZelleBei(punkt, Freigabe);
    // The picture is redrawn only when the pointer enters another cell, not on each move within
    // it.
    if (i >= 0 && i != MarkierterIndex) {
        bild->setCursor(Qt::PointingHandCursor);
        ZeichneNeigungen();
        MarkierterIndex = i;
        Markiert = PickerZelle(i);
        DunkleAb(Gezeigt, Markiert);
        bild->setPixmap(QPixmap::fromImage(Gezeigt));
    } else if (i < 0 && MarkierterIndex >= 0) {
        ZeichneNeigungen();
        MarkierterIndex = -1;
        Markiert = {};
    } else if (i >= 0)
        bild->setCursor(Qt::PointingHandCursor);
}

void TVFGDropdownForm::bildMouseDown(const QPoint& punkt)
{
    if (InSchliessecke(punkt))
        reject();
}

void TVFGDropdownForm::bildClick()
{
    if (MarkierterIndex < 0 || !Box)
        return;
    const QString code = QLatin1String(Pickergroessen()[size_t(MarkierterIndex)]);
    const int stelle = Box->findText(code, Qt::MatchFixedString);
    if (stelle >= 0)
        Box->setCurrentIndex(stelle);
    accept();
}

bool TVFGDropdownForm::eventFilter(QObject* watched, QEvent* event)
{
    // The cast is used only in the mouse cases, where the event really is a QMouseEvent. A release
    // in the closing corner must not count as a choice, because a cell marked earlier is still
    // remembered there.
    if (watched == bild) {
        auto* m = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseMove:
            bildMouseMove(m->position().toPoint());
            return true;
        case QEvent::MouseButtonPress:
            bildMouseDown(m->position().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            if (m->button() == Qt::LeftButton && !InSchliessecke(m->position().toPoint()))
                bildClick();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

TOrviaFensterGroesseComboBox::TOrviaFensterGroesseComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

void TOrviaFensterGroesseComboBox::AddItem(const QString& code, TOrviaFenster* fenster)
{
    // Only the address is stored. The box does not own the window, and a null address comes back
    // as null from Fenster.
    addItem(code, QVariant::fromValue(quintptr(fenster)));
}

TOrviaFenster* TOrviaFensterGroesseComboBox::Fenster(int index) const
{
    return reinterpret_cast<TOrviaFenster*>(itemData(index).value<quintptr>());
}

QStringList TOrviaFensterGroesseComboBox::Items() const
{
    QStringList liste;
    for (int i = 0; i < count(); ++i)
        liste.append(itemText(i));
    return liste;
}

void TOrviaFensterGroesseComboBox::ButtonClick()
{
    TVFGDropdownForm form(this, window());
    form.Freigabe = Freigabe(Items());
    // The shading must be in orgbild before the dialog is shown, since showEvent copies the
    // picture from there.
    SperreZellen(form.orgbild, form.Freigabe);
    if (QScreen* s = screen())
        form.move(s->availableGeometry().center() - form.rect().center());
    const int ergebnis = Zeigen ? Zeigen(form) : form.exec();
    if (ergebnis == QDialog::Accepted) {
        setFocus();
        emit Gewaehlt(currentText());
    }
}
