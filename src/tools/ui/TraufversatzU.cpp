/*
 * Builds a modal dialog for an offset in the eaves and draws a sketch of the chosen shape. The
 * shape buttons and the top width field lead to pbPaint, which first brings the bottom width into
 * line through UntenNachForm and then asks pb to repaint. The repaint reaches eventFilter, which
 * draws the sketch with ZeichneSkizze in place of pb. m_untenGemerkt carries the user's bottom
 * width across the shapes that derive it. The values stay in the widgets as text, and nothing is
 * parsed or checked here.
 */
#include "tools/ui/TraufversatzU.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

std::function<int(TTraufversatzForm&)> TraufversatzExecHook;

namespace {
// Names the widget and returns the same pointer with its concrete type, so that a member can be
// created, named and assigned in one expression.
template <class W>
W* benannt(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}
} // namespace

TTraufversatzForm::TTraufversatzForm(QWidget* parent) : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("TraufversatzForm"));
    setWindowTitle(QStringLiteral("Traufversatz definieren"));
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    auto* form = benannt(new QGroupBox(QStringLiteral(" Form des Traufversatzes "), this), "gbForm");
    auto* formLayout = new QVBoxLayout(form);
    rbDreieck = benannt(new QRadioButton(QStringLiteral("Dreieck"), form), "rbDreieck");
    rbRechteck = benannt(new QRadioButton(QStringLiteral("Rechteck"), form), "rbRechteck");
    rbTrapez = benannt(new QRadioButton(QStringLiteral("Trapez"), form), "rbTrapez");
    // Checked before the toggled handlers are connected: they run pbPaint, which needs
    // edBreiteUnten and pb, and neither exists yet.
    rbDreieck->setChecked(true);
    for (QRadioButton* rb : {rbDreieck, rbRechteck, rbTrapez}) {
        formLayout->addWidget(rb);
        // One change of shape fires toggled twice, off for the old button and on for the new one.
        // Reacting to the second alone gives one update per change.
        connect(rb, &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                pbPaint();
        });
    }
    oben->addWidget(form);
    pb = benannt(new QWidget(this), "pb");
    pb->setFixedSize(200, 110);
    // pb is a plain QWidget, so its paint events are caught in eventFilter instead of a subclass.
    pb->installEventFilter(this);
    oben->addWidget(pb);
    haupt->addLayout(oben);

    auto* masse = new QGridLayout;
    edBreiteOben = benannt(new QLineEdit(QStringLiteral("3"), this), "edBreiteOben");
    edBreiteUnten = benannt(new QLineEdit(QStringLiteral("1,5"), this), "edBreiteUnten");
    edHoehe = benannt(new QLineEdit(QStringLiteral("2"), this), "edHoehe");
    lbBreiteUnten = new QLabel(QStringLiteral("Breite unten in m"), this);
    masse->addWidget(new QLabel(QStringLiteral("Breite oben in m"), this), 0, 0);
    masse->addWidget(edBreiteOben, 0, 1);
    masse->addWidget(lbBreiteUnten, 1, 0);
    masse->addWidget(edBreiteUnten, 1, 1);
    masse->addWidget(new QLabel(QStringLiteral("Höhe"), this), 2, 0);
    masse->addWidget(edHoehe, 2, 1);
    haupt->addLayout(masse);
    connect(edBreiteOben, &QLineEdit::textChanged, this, [this] { pbPaint(); });
    // Taken on leaving the field or on Return, not per keystroke, so m_untenGemerkt receives
    // finished entries.
    connect(edBreiteUnten, &QLineEdit::editingFinished, this, &TTraufversatzForm::edBreiteUntenExit);

    auto* neigung = benannt(new QGroupBox(QStringLiteral(" Dachneigung "), this), "gbDachneigung");
    auto* neigungLayout = new QHBoxLayout(neigung);
    cbUsePlaneAngle = benannt(new QCheckBox(QStringLiteral("wie Hauptdachfläche"), neigung), "cbUsePlaneAngle");
    cbUsePlaneAngle->setChecked(true);
    lbOderNeigung = new QLabel(QStringLiteral("oder"), neigung);
    edDachneigung = benannt(new QLineEdit(QStringLiteral("45"), neigung), "edDachneigung");
    lbGrad = new QLabel(QStringLiteral("Grad"), neigung);
    neigungLayout->addWidget(cbUsePlaneAngle);
    neigungLayout->addWidget(lbOderNeigung);
    neigungLayout->addWidget(edDachneigung);
    neigungLayout->addWidget(lbGrad);
    haupt->addWidget(neigung);
    connect(cbUsePlaneAngle, &QCheckBox::toggled, this, &TTraufversatzForm::cbUsePlaneAngleClick);

    auto* position = benannt(new QGroupBox(QStringLiteral(" Position "), this), "gbPosition");
    auto* positionLayout = new QHBoxLayout(position);
    cbCenter = benannt(new QCheckBox(QStringLiteral("An der Traufenmitte"), position), "cbCenter");
    cbCenter->setChecked(true);
    lbOderPosition = new QLabel(QStringLiteral("oder"), position);
    edLeftPosition = benannt(new QLineEdit(QStringLiteral("2"), position), "edLeftPosition");
    lbLinks = new QLabel(QStringLiteral("m vom linken Traufanfang"), position);
    positionLayout->addWidget(cbCenter);
    positionLayout->addWidget(lbOderPosition);
    positionLayout->addWidget(edLeftPosition);
    positionLayout->addWidget(lbLinks);
    haupt->addWidget(position);
    connect(cbCenter, &QCheckBox::toggled, this, &TTraufversatzForm::cbCenterClick);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    BitBtn1 = benannt(new TBitBtn(bkOK, this), "BitBtn1");
    BitBtn2 = benannt(new TBitBtn(bkCancel, this), "BitBtn2");
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    haupt->addLayout(knoepfe);
    InitBitBtns(this);
    // The check boxes were set before their signals were connected, so the dependent fields are
    // brought into the matching state by hand.
    cbUsePlaneAngleClick();
    cbCenterClick();
    // The triangle is preselected, so this replaces the starting "1,5" in edBreiteUnten with "0"
    // and disables the field.
    UntenNachForm();
}

TTraufversatzForm::~TTraufversatzForm() = default;

bool TTraufversatzForm::Execute()
{
    // Each run starts again with a remembered bottom width of "1,5"; the other fields keep what
    // the last run left in them.
    m_untenGemerkt = QStringLiteral("1,5");
    UntenNachForm();
    // The hook receives the prepared dialog, and its result counts like that of exec: anything but
    // QDialog::Accepted makes Execute return false.
    const int ergebnis = TraufversatzExecHook ? TraufversatzExecHook(*this) : exec();
    return ergebnis == QDialog::Accepted;
}

// Derives the bottom width from the shape: "0" for the triangle, a copy of the top width for the
// rectangle, the remembered entry for the trapezoid. With "3" on top, switching from trapezoid to
// rectangle and back shows "1,5", then "3", then "1,5" again.
void TTraufversatzForm::UntenNachForm()
{
    if (rbDreieck->isChecked()) {
        edBreiteUnten->setText(QStringLiteral("0"));
    } else if (rbRechteck->isChecked()) {
        edBreiteUnten->setText(edBreiteOben->text());
    } else {
        edBreiteUnten->setText(m_untenGemerkt);
    }
    // Only the trapezoid has a bottom width of its own, so only there can the field be edited.
    const bool trapez = !rbDreieck->isChecked() && !rbRechteck->isChecked();
    edBreiteUnten->setEnabled(trapez);
    lbBreiteUnten->setEnabled(trapez);
}

void TTraufversatzForm::pbPaint()
{
    UntenNachForm();
    pb->update();
}

void TTraufversatzForm::edBreiteUntenExit()
{
    // For triangle and rectangle the field holds a derived value, which must not overwrite the
    // remembered one.
    if (rbTrapez->isChecked() || (!rbDreieck->isChecked() && !rbRechteck->isChecked()))
        m_untenGemerkt = edBreiteUnten->text();
}

void TTraufversatzForm::cbUsePlaneAngleClick()
{
    const bool eigene = !cbUsePlaneAngle->isChecked();
    // The casts give the braced list one element type; labels and line edits together would not
    // deduce one.
    for (QWidget* w : {static_cast<QWidget*>(lbGrad), static_cast<QWidget*>(lbOderNeigung),
                       static_cast<QWidget*>(edDachneigung)})
        w->setEnabled(eigene);
}

void TTraufversatzForm::cbCenterClick()
{
    const bool eigene = !cbCenter->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(lbOderPosition), static_cast<QWidget*>(lbLinks),
                       static_cast<QWidget*>(edLeftPosition)})
        w->setEnabled(eigene);
}

bool TTraufversatzForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the handling of the event, so pb does not paint over the sketch. A
    // QPainter may be opened on pb here because the filter runs while its paint event is being
    // delivered.
    if (watched == pb && event->type() == QEvent::Paint) {
        ZeichneSkizze(*pb);
        return true;
    }
    return TNoxBaseForm::eventFilter(watched, event);
}

// The sketch is schematic: it depends on the size of the widget and the chosen shape, not on the
// figures entered.
void TTraufversatzForm::ZeichneSkizze(QWidget& ziel)
{
    const int w = ziel.width(), h = ziel.height();
    QImage bild(w, h, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        // The inner block ends this painter before the finished image is copied to the widget.
        QPainter p(&bild);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(0, 0, w - 1, h - 1);
        // The eaves on both sides of the offset.
        p.drawPolyline(QPolygon({QPoint(10, 10), QPoint(10, h / 2), QPoint(30, h / 2)}));
        p.drawPolyline(QPolygon({QPoint(w - 30, h / 2), QPoint(w - 10, h / 2), QPoint(w - 10, 10)}));
        // The measures.
        p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashDotDotLine));
        p.drawLine(30, h / 2 - 10, w - 30, h / 2 - 10);
        const QFontMetrics fm(p.font());
        const QString oben = QStringLiteral("Breite oben");
        // drawText takes the baseline. Adding the ascent to the top of the text box puts its
        // bottom at h / 2 - 12, two pixels above the dashed line.
        p.drawText((w - fm.horizontalAdvance(oben)) / 2, h / 2 - 12 - fm.height() + fm.ascent(), oben);
        const int mitte = (30 + w - 30) / 2;
        p.drawLine(mitte, h / 2, mitte, h - 10);
        p.drawText(mitte + 2, (h / 2 + h - 10) / 2 + fm.ascent() / 2, QStringLiteral("Höhe"));
        // The shape.
        p.setPen(QPen(QColor(0, 0, 255), 1));
        QPolygon form;
        form << QPoint(30, h / 2);
        if (rbDreieck->isChecked()) {
            form << QPoint(mitte, h - 10);
        } else if (rbRechteck->isChecked()) {
            form << QPoint(30, h - 10) << QPoint(w - 30, h - 10);
        } else {
            // At 200 by 110 pixels the top edge runs from x = 30 to 170, so q is 35 and the lower
            // corners lie at x = 65 and 135, y = 100.
            const int q = (w - 60) / 4;
            form << QPoint(30 + q, h - 10) << QPoint(w - 30 - q, h - 10);
        }
        form << QPoint(w - 30, h / 2);
        // The outline stays open at the top, between the two ends of the eaves.
        p.drawPolyline(form);
    }
    QPainter ausgabe(&ziel);
    ausgabe.drawImage(0, 0, bild);
}
