/*
 * Shows the four module kinds as radio buttons, with the one matching the given module checked,
 * and reports whether the user confirmed. The module itself is not changed here; the caller reads
 * the choice from the public buttons. Two helpers for small windows, the button row and the screen
 * fit, stand beside it.
 */
#include "building/ui/LukrasolarModulTypeU.h"

#include "building/Solarmodule.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

TLukrasolarModulTypeForm::TLukrasolarModulTypeForm(QWidget* parent)
    : TNoxBaseForm(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("LukrasolarModulTypeForm"));
    setWindowTitle(QStringLiteral("Modultyp ändern"));
    auto* haupt = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(QStringLiteral(" Modultyp "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* typen = new QVBoxLayout(GroupBox1);
    auto knopf = [this, typen](const char* name, const QString& text) {
        auto* r = new QRadioButton(text, GroupBox1);
        r->setObjectName(QLatin1String(name));
        typen->addWidget(r);
        return r;
    };
    rbPhotovoltaik = knopf("rbPhotovoltaik", QStringLiteral("Photovoltaik"));
    rbSolar = knopf("rbSolar", QStringLiteral("Solar Modul"));
    rbFenster = knopf("rbFenster", QStringLiteral("Fenster"));
    rbBlind = knopf("rbBlind", QStringLiteral("Blindmodul"));
    haupt->addWidget(GroupBox1);
    OkAbbrechenZeile(this, haupt, BitBtn1, BitBtn2);
    resize(175, 186);
}

TLukrasolarModulTypeForm::~TLukrasolarModulTypeForm() = default;

// The kind follows from the module's class. dynamic_cast yields null for a null pointer, so no
// module ends like the plain base class: knopf stays null and no button is checked.
void TLukrasolarModulTypeForm::KindAnzeigen(TSolarModulbase* modul)
{
    QRadioButton* knopf = nullptr;
    if (dynamic_cast<TSolarModul*>(modul))
        knopf = rbSolar;
    else if (dynamic_cast<TPhotovoltaikModul*>(modul))
        knopf = rbPhotovoltaik;
    else if (dynamic_cast<TFensterModul*>(modul))
        knopf = rbFenster;
    else if (dynamic_cast<TBlindModul*>(modul))
        knopf = rbBlind;
    for (QRadioButton* r : {rbPhotovoltaik, rbSolar, rbFenster, rbBlind}) {
        // While the group is exclusive, a checked button cannot be unchecked, and the kind of an
        // earlier call would remain when none applies.
        r->setAutoExclusive(false);
        r->setChecked(r == knopf);
        r->setAutoExclusive(true);
    }
}

bool TLukrasolarModulTypeForm::Execute(TSolarModulbase* modul)
{
    KindAnzeigen(modul);
    return exec() == QDialog::Accepted;
}

QPoint FensterImBildschirm(QPoint position, QSize groesse, const QRect& bildschirm)
{
    // right() is the last column inside, hence the + 1. On a screen with columns 0 to 1919, a
    // window 200 wide at 1800 moves to 1720.
    int x = std::min(position.x(), bildschirm.right() + 1 - groesse.width());
    int y = std::min(position.y(), bildschirm.bottom() + 1 - groesse.height());
    // The left and top edges are applied last and win: a window larger than the screen starts at
    // its corner and runs out at the right or bottom.
    return {std::max(x, bildschirm.left()), std::max(y, bildschirm.top())};
}

// Hands both new buttons back through the references; the dialog owns them. Enter triggers OK, as
// it is the default button.
void OkAbbrechenZeile(QDialog* dialog, QBoxLayout* layout, QPushButton*& ok, QPushButton*& abbrechen)
{
    auto* knoepfe = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    abbrechen = new QPushButton(QStringLiteral("Abbrechen"), dialog);
    abbrechen->setObjectName(QStringLiteral("BitBtn2"));
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(abbrechen, &QPushButton::clicked, dialog, &QDialog::reject);
}
