// The azimuth group of "Dachtypen": dial, slider and bearing field set the
// compass direction in which the first building of a project is inserted;
// the drawing's view angle gamma carries it (gamma = -slider).
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"

#include "foundation/Languages.h"
#include "foundation/Masseingabe.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/ui/WinkelKreis.h"
#include "project/Projekt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <algorithm>
#include <cmath>

QString AzimutRichtungstext(int position)
{
    if (position < 0)
        return Format(Translate(QStringLiteral("Richtung %d Ost")), {position});
    if (position == 0)
        return Translate(QStringLiteral("Richtung Süd"));
    return Format(Translate(QStringLiteral("Richtung %d West")), {position});
}

namespace {

// Whole degrees, ties to even.
int Ganz(double w) { return int(std::nearbyint(w)); }

} // namespace

QWidget* TMassen::BuildAzimutBox(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral(" Azimuteinstellungen "), parent);
    box->setObjectName(QStringLiteral("AzimutBox"));
    Azimutwinkel = new TWinkelKreis(box);
    Azimutwinkel->setObjectName(QStringLiteral("Azimutwinkel"));
    Azimutwinkel->SetBehavior(wkbAzimut);
    Azimutwinkel->setFixedSize(56, 56);
    AzTracker = new QSlider(Qt::Horizontal, box);
    AzTracker->setObjectName(QStringLiteral("AzTracker"));
    AzTracker->setRange(-180, 180);
    AzTracker->setTickInterval(5);
    AzTracker->setTickPosition(QSlider::TicksBelow);
    edAbsolutwinkel = new QLineEdit(box);
    edAbsolutwinkel->setObjectName(QStringLiteral("edAbsolutwinkel"));
    edAbsolutwinkel->setFixedWidth(48);
    AZLabel = new QLabel(box);
    AZLabel->setObjectName(QStringLiteral("AZLabel"));
    {
        // As wide as the widest direction from the start: the strip's
        // neighbours take the room the page leaves, and a group growing with
        // its text later was squeezed and cut it ("Richtung -90 C").
        int breit = 0;
        for (int p = AzTracker->minimum(); p <= AzTracker->maximum(); ++p) {
            AZLabel->setText(AzimutRichtungstext(p));
            breit = std::max(breit, AZLabel->sizeHint().width());
        }
        AZLabel->setMinimumWidth(breit);
    }
    auto* alpha = new QLabel(QStringLiteral("α ="), box);
    alpha->setObjectName(QStringLiteral("Label156"));
    auto* gitter = new QGridLayout(box);
    gitter->setContentsMargins(4, 2, 4, 2);
    gitter->setHorizontalSpacing(4);
    // Bearing and slider beside the dial, the direction on a line of its own
    // under them all: the group is the narrowest that shows every part
    // whole, since at 1366 pixels the page of "Dachtypen" leaves it no more.
    gitter->addWidget(Azimutwinkel, 0, 0, 2, 1);
    gitter->addWidget(alpha, 0, 1);
    gitter->addWidget(edAbsolutwinkel, 0, 2);
    gitter->addWidget(AzTracker, 1, 1, 1, 2);
    gitter->addWidget(AZLabel, 2, 0, 1, 3);
    connect(Azimutwinkel, &TWinkelKreis::OnChanged, this, &TMassen::AzimutwinkelChanged);
    connect(AzTracker, &QSlider::valueChanged, this, &TMassen::AzTrackerChange);
    connect(edAbsolutwinkel, &QLineEdit::textChanged, this, &TMassen::edAbsolutwinkelChange);
    {
        // South at start: slider 0, bearing 180.
        const ScopedChange<bool> still(m_azimutAktualisierung, true);
        Azimutwinkel->SetAzimutwinkel(0);
        edAbsolutwinkel->setText(QStringLiteral("180"));
        AZLabel->setText(AzimutRichtungstext(0));
    }
    box->setVisible(false);
    AzimutBox = box;
    return box;
}

void TMassen::AzimutwinkelChanged()
{
    if (m_azimutAktualisierung)
        return;
    const ScopedChange<bool> still(m_azimutAktualisierung, true);
    AzTracker->setValue(Ganz(Azimutwinkel->Azimutwinkel()));
    edAbsolutwinkel->setText(Format(QStringLiteral("%d"), {Ganz(Azimutwinkel->Absolutwinkel())}));
    AktualisiereAzimutAnzeige();
}

void TMassen::edAbsolutwinkelChange()
{
    if (m_azimutAktualisierung)
        return;
    // A bearing that is no number leaves the dial as it is.
    double wert = 0;
    if (!MassLesen(edAbsolutwinkel->text(), wert))
        return;
    const ScopedChange<bool> still(m_azimutAktualisierung, true);
    Azimutwinkel->SetAbsolutwinkel(wert);
    AzTracker->setValue(Ganz(Azimutwinkel->Azimutwinkel()));
    AktualisiereAzimutAnzeige();
}

void TMassen::AzTrackerChange()
{
    if (m_azimutAktualisierung)
        return;
    const ScopedChange<bool> still(m_azimutAktualisierung, true);
    Azimutwinkel->SetAzimutwinkel(AzTracker->value());
    edAbsolutwinkel->setText(Format(QStringLiteral("%d"), {Ganz(Azimutwinkel->Absolutwinkel())}));
    AktualisiereAzimutAnzeige();
}

void TMassen::AktualisiereAzimutAnzeige()
{
    const int p = AzTracker->value();
    AZLabel->setText(AzimutRichtungstext(p));
    SichtGamma = -p;
    if (Image1)
        Image1->update();
}

void TMassen::AzimutBoxAbgleichen()
{
    if (!AzimutBox)
        return;
    // Only the first building takes the compass direction.
    bool leer = true;
    if (AktuellesProjekt)
        for (int i = 0; i < AktuellesProjekt->Count() && leer; ++i)
            leer = !AktuellesProjekt->Child(i);
    AzimutBox->setVisible(leer);
    // Over the free third row only while shown: a hidden group spanning it
    // still cost the buttons above a row's spacing.
    auto* raster = qobject_cast<QGridLayout*>(AzimutBox->parentWidget()->layout());
    if (const int i = raster ? raster->indexOf(AzimutBox) : -1; i >= 0) {
        int zeile, spalte, zeilen, spalten;
        raster->getItemPosition(i, &zeile, &spalte, &zeilen, &spalten);
        raster->removeWidget(AzimutBox);
        raster->addWidget(AzimutBox, zeile, spalte, leer ? 3 : 2, spalten);
    }
    // The drawing of "Dachtypen" shows the direction; another tab keeps its
    // own view.
    if (leer && PageControl2 && PageControl2->currentWidget() == TabSheet3)
        SichtGamma = -AzTracker->value();
}
