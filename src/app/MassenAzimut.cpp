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
    auto* alpha = new QLabel(QStringLiteral("α ="), box);
    alpha->setObjectName(QStringLiteral("Label156"));
    auto* gitter = new QGridLayout(box);
    gitter->setContentsMargins(4, 2, 4, 2);
    // The direction on its own line under the bearing: beside it the group
    // grew wider than the strip leaves it, and the text was cut off.
    gitter->addWidget(Azimutwinkel, 0, 0, 3, 1);
    gitter->addWidget(alpha, 0, 1);
    gitter->addWidget(edAbsolutwinkel, 0, 2);
    gitter->addWidget(AZLabel, 1, 1, 1, 2);
    gitter->addWidget(AzTracker, 2, 1, 1, 2);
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
    if (leer)
        SichtGamma = -AzTracker->value();
}
