/*
 * Asks for three scaling factors and writes them back to the caller's variables. Execute carries
 * the data both ways: it puts the numbers into the fields as text, runs the dialog or the hook,
 * and parses the texts after OK. The constructor only builds the controls.
 */
#include "tools/ui/ScaleFormU.h"

#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

std::function<int(TScaleForm&)> ScaleFormExecHook;

TScaleForm::TScaleForm(QWidget* parent) : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("ScaleForm"));
    setWindowTitle(QStringLiteral("Skalierung (Größenanpassung)"));
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Hier kannst Du die markierten Objekte in der Größe verändern und/oder "
                                           "spiegeln, indem Du negative Werte eingibst."),
                            this);
    text->setWordWrap(true);
    haupt->addWidget(text);
    auto* titel = new QLabel(QStringLiteral("Skalierungsfaktor"), this);
    QFont f = titel->font();
    f.setBold(true);
    titel->setFont(f);
    haupt->addWidget(titel);
    auto* form = new QFormLayout;
    // These start texts last only until Execute overwrites them with the caller's values.
    edX = new QLineEdit(QStringLiteral("1"), this);
    edY = new QLineEdit(QStringLiteral("1"), this);
    edZ = new QLineEdit(QStringLiteral("1"), this);
    edX->setObjectName(QStringLiteral("edX"));
    edY->setObjectName(QStringLiteral("edY"));
    edZ->setObjectName(QStringLiteral("edZ"));
    form->addRow(QStringLiteral("X - Richtung (links/rechts)"), edX);
    form->addRow(QStringLiteral("Y - Richtung (vor/zurück)"), edY);
    form->addRow(QStringLiteral("Z - Richtung (hoch/runter)"), edZ);
    haupt->addLayout(form);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    BitBtn1 = new TBitBtn(bkOK, this);
    BitBtn2 = new TBitBtn(bkCancel, this);
    BitBtn3 = new TBitBtn(bkHelp, this);
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(BitBtn3);
    haupt->addLayout(knoepfe);
    InitBitBtns(this);
}

TScaleForm::~TScaleForm() = default;

bool TScaleForm::Execute(double& x, double& y, double& z)
{
    // Filled before the dialog or hook runs, so a hook can read the values and change them like a
    // user.
    edX->setText(FloatToStr(x));
    edY->setText(FloatToStr(y));
    edZ->setText(FloatToStr(z));
    const int ergebnis = ScaleFormExecHook ? ScaleFormExecHook(*this) : exec();
    // Leaves before the first assignment, so the caller's three variables change together or not
    // at all.
    if (ergebnis != QDialog::Accepted)
        return false;
    // The factor is parsed from the text even if nobody edited it, so it has the precision that
    // FloatToStr wrote. A typed -1 keeps the size and mirrors along that axis.
    x = StrToFloatAny(edX->text());
    y = StrToFloatAny(edY->text());
    z = StrToFloatAny(edZ->text());
    return true;
}
