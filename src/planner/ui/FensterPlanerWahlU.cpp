/*
 * Offers one large button per planner and a cancel button, and hands the pressed one back as the
 * result code of the modal dialog.
 */
#include "planner/ui/FensterPlanerWahlU.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFensterPlanerWahlForm::TFensterPlanerWahlForm(QWidget* parent) : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("FensterPlanerWahlForm"));
    setWindowTitle(QStringLiteral("Herstellerauswahl für die Wohndachfensterplanung"));
    auto* layout = new QVBoxLayout(this);
    auto* reihe = new QHBoxLayout;
    layout->addLayout(reihe);
    // The click handler copies ergebnis, because it runs long after this helper has returned;
    // done() makes that value the result of exec().
    const auto knopf = [&](const char* name, const QString& text, int ergebnis) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumSize(180, 90);
        QFont f = b->font();
        f.setPointSizeF(f.pointSizeF() * 1.6);
        f.setBold(true);
        b->setFont(f);
        connect(b, &QPushButton::clicked, this, [this, ergebnis] { done(ergebnis); });
        reihe->addWidget(b);
    };
    knopf("btnLukra", QStringLiteral("Lukra"), ErgebnisLukra);
    knopf("btnOrvia", QStringLiteral("ORVIA"), ErgebnisOrvia);
    auto* abbrechen = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    // reject() ends the dialog with 0, which cannot be mistaken for the button results 6 and 7.
    connect(abbrechen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(abbrechen);
}

int FensterPlanerWahl()
{
    TFensterPlanerWahlForm form;
    return form.exec();
}
