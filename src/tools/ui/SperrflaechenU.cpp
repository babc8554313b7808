/*
 * Shows the settings for drawing a blocked area in a small window that stays open beside the
 * drawing. Two switches decide which inputs are usable: the size fields apply with a fixed size,
 * the grid fields as long as free moving is off. Closing the window, also by Escape, leads through
 * closeEvent, which ends the tool through the WerkzeugBeenden callback.
 */
#include "tools/ui/SperrflaechenU.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

// Not modal, so the user can work in the drawing while this window floats above it.
TSperrflaechenForm::TSperrflaechenForm(QWidget* parent) : TNoxBaseForm(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SperrflaechenForm"));
    setWindowTitle(QStringLiteral("Sperrfläche definieren"));
    setModal(false);
    auto* haupt = new QVBoxLayout(this);
    rbMouse = new QRadioButton(QStringLiteral("Aufziehen mit der Maus"), this);
    rbMouse->setObjectName(QStringLiteral("rbMouse"));
    rbFixedSize = new QRadioButton(QStringLiteral("Größe festlegen"), this);
    rbFixedSize->setObjectName(QStringLiteral("rbFixedSize"));
    rbMouse->setChecked(true);
    haupt->addWidget(rbMouse);
    haupt->addWidget(rbFixedSize);
    gbAbmessungen = new QGroupBox(QStringLiteral(" Abmessungen "), this);
    gbAbmessungen->setObjectName(QStringLiteral("gbAbmessungen"));
    auto* masse = new QGridLayout(gbAbmessungen);
    lbWidth = new QLabel(QStringLiteral("Breite in m"), gbAbmessungen);
    lbHeight = new QLabel(QStringLiteral("Höhe in m"), gbAbmessungen);
    edWidth = new QLineEdit(QStringLiteral("1"), gbAbmessungen);
    edHeight = new QLineEdit(QStringLiteral("1"), gbAbmessungen);
    edWidth->setObjectName(QStringLiteral("edWidth"));
    edHeight->setObjectName(QStringLiteral("edHeight"));
    masse->addWidget(lbWidth, 0, 0);
    masse->addWidget(edWidth, 0, 1);
    masse->addWidget(lbHeight, 1, 0);
    masse->addWidget(edHeight, 1, 1);
    haupt->addWidget(gbAbmessungen);
    auto* position = new QGroupBox(QStringLiteral(" Positionierung "), this);
    auto* raster = new QGridLayout(position);
    lbXRaster = new QLabel(QStringLiteral("X Raster in m"), position);
    lbYRaster = new QLabel(QStringLiteral("Y Raster in m"), position);
    edXRaster = new QLineEdit(QStringLiteral("0,1"), position);
    edYRaster = new QLineEdit(QStringLiteral("0,1"), position);
    edXRaster->setObjectName(QStringLiteral("edXRaster"));
    edYRaster->setObjectName(QStringLiteral("edYRaster"));
    cbFreiverschieben = new QCheckBox(QStringLiteral("frei verschieben"), position);
    cbFreiverschieben->setObjectName(QStringLiteral("cbFreiverschieben"));
    // Puts the box to the right of its text.
    cbFreiverschieben->setLayoutDirection(Qt::RightToLeft);
    raster->addWidget(lbXRaster, 0, 0);
    raster->addWidget(edXRaster, 0, 1);
    raster->addWidget(lbYRaster, 1, 0);
    raster->addWidget(edYRaster, 1, 1);
    raster->addWidget(cbFreiverschieben, 2, 0, 1, 2);
    haupt->addWidget(position);
    // The two radio buttons exclude each other, so choosing rbFixedSize also toggles rbMouse, and
    // one connection covers both directions.
    connect(rbMouse, &QRadioButton::toggled, this, &TSperrflaechenForm::rbMouseClick);
    connect(cbFreiverschieben, &QCheckBox::toggled, this, &TSperrflaechenForm::cbFreiverschiebenClick);
    // The initial states were set before the connections existed, so both handlers run once by
    // hand: the size fields start disabled, the grid fields enabled.
    rbMouseClick();
    cbFreiverschiebenClick();
}

TSperrflaechenForm::~TSperrflaechenForm() = default;

void TSperrflaechenForm::rbMouseClick()
{
    const bool fest = !rbMouse->isChecked();
    // A child disabled on its own stays disabled when just its group box is enabled again, so the
    // box and its children are switched together both ways. The casts give the list one common
    // type.
    for (QWidget* w : {static_cast<QWidget*>(gbAbmessungen), static_cast<QWidget*>(lbWidth),
                       static_cast<QWidget*>(lbHeight), static_cast<QWidget*>(edWidth), static_cast<QWidget*>(edHeight)})
        w->setEnabled(fest);
}

void TSperrflaechenForm::cbFreiverschiebenClick()
{
    const bool raster = !cbFreiverschieben->isChecked();
    // The group box is left out on purpose: it also contains cbFreiverschieben, which must stay
    // usable to turn the grid back on.
    for (QWidget* w : {static_cast<QWidget*>(lbXRaster), static_cast<QWidget*>(lbYRaster),
                       static_cast<QWidget*>(edXRaster), static_cast<QWidget*>(edYRaster)})
        w->setEnabled(raster);
}

void TSperrflaechenForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        // close sends a close event, so Escape ends the tool the same way as closing the window
        // does.
        close();
        return;
    }
    TNoxBaseForm::keyPressEvent(event);
}

void TSperrflaechenForm::closeEvent(QCloseEvent* event)
{
    // The tool's own end closes the window again: it ends only once.
    if (!m_beendet) {
        // Set before the callback, because that may close this window again from within and
        // re-enter closeEvent. The nested pass then skips the block and goes straight to the base
        // class.
        m_beendet = true;
        // Calling an empty std::function would throw, so a window without a callback simply
        // closes.
        if (WerkzeugBeenden)
            WerkzeugBeenden();
    }
    TNoxBaseForm::closeEvent(event);
}
