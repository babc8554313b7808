/*
 * Builds one dialog in four variants from two switches, space or flat face and absolute or
 * relative, and turns the typed text into a point. The constructor creates just the fields and
 * base labels a variant needs; the rest stay null, and the later methods tell the variants apart
 * by these null pointers. For a relative variant the caller fills the base labels with SetBasis,
 * runs Ausfuehren and reads Eingabe once it has returned true. SetBasis changes labels alone:
 * Eingabe returns the offsets as typed, without adding the base.
 */
#include "tools/ui/HilfspunktFormU.h"

#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

std::function<int(THilfspunktForm1&)> HilfspunktFormExecHook;

THilfspunktForm1::THilfspunktForm1(QWidget* parent) : THilfspunktForm1(parent, false, false) {}

THilfspunktForm1::THilfspunktForm1(QWidget* parent, bool flach, bool relativ) : TNoxBaseForm(parent)
{
    setObjectName(QLatin1String(flach ? (relativ ? "Hilfspunktform2D2" : "HilfspunktForm2D")
                                      : (relativ ? "Hilfspunktform2" : "HilfspunktForm1")));
    setWindowTitle(relativ ? QStringLiteral("Punkt relativ zu Punkt")
                           : QStringLiteral("Hilfspunkt mit festen Koordinaten anlegen"));
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    auto* text = new QLabel(relativ ? QStringLiteral("Bitte gib an, um wieviel Meter der neue Punkt vom gewählten "
                                                     "Punkt entfernt liegen soll.")
                                    : QStringLiteral("Bitte gib die Koordinaten des neuen Punktes in Meter an."),
                            this);
    text->setWordWrap(true);
    haupt->addWidget(text);
    auto* gitter = new QGridLayout;
    const char* achsen[] = {"X", "Y", "Z"};
    QLineEdit** felder3D[] = {&Edit1, &Edit2, &Edit3};
    QLineEdit** felder2D[] = {&edX, &edY};
    QLabel** basen[] = {&OrgX, &OrgY, &OrgZ};
    const int zeilen = flach ? 2 : 3;
    for (int i = 0; i < zeilen; ++i) {
        gitter->addWidget(new QLabel(QString::fromLatin1(achsen[i]) + QLatin1Char(':'), this), i, 0);
        if (relativ) {
            // A reference to the member pointer, so the new label lands in OrgX, OrgY or OrgZ
            // itself. The flat face stops after i = 1, which leaves OrgZ null.
            QLabel*& basis = *basen[i];
            basis = new QLabel(QStringLiteral("0,000 + "), this);
            basis->setObjectName(QStringLiteral("Org") + QLatin1String(achsen[i]));
            basis->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gitter->addWidget(basis, i, 1);
        }
        // For i = 1 this is edY on the flat face and Edit2 in space; the object names follow the
        // same split, the space names counting from 1.
        QLineEdit*& feld = flach ? *felder2D[i] : *felder3D[i];
        feld = new QLineEdit(QStringLiteral("0"), this);
        feld->setObjectName(flach ? QStringLiteral("ed") + QLatin1String(achsen[i])
                                  : QStringLiteral("Edit") + QString::number(i + 1));
        gitter->addWidget(feld, i, 2);
        gitter->addWidget(new QLabel(QStringLiteral("m"), this), i, 3);
    }
    gitter->setColumnStretch(2, 1);
    haupt->addLayout(gitter);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    BitBtn1 = new TBitBtn(bkOK, this);
    BitBtn2 = new TBitBtn(bkCancel, this);
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    haupt->addLayout(knoepfe);
    InitBitBtns(this);
    setMinimumWidth(340);
}

THilfspunktForm1::~THilfspunktForm1() = default;

void THilfspunktForm1::SetBasis(const RPunkt& basis)
{
    const double werte[] = {basis.X, basis.Y, basis.Z};
    QLabel* labels[] = {OrgX, OrgY, OrgZ};
    // Null labels are skipped: OrgZ on the flat face, and all three in an absolute variant, where
    // the call has no effect.
    for (int i = 0; i < 3; ++i)
        if (labels[i])
            labels[i]->setText(Format(QStringLiteral("%.3f + "), {werte[i]}));
}

bool THilfspunktForm1::Ausfuehren()
{
    (Edit1 ? Edit1 : edX)->setFocus();
    (Edit1 ? Edit1 : edX)->selectAll();
    // The hook's answer is judged like that of exec: any value other than Accepted counts as
    // cancelled.
    return (HilfspunktFormExecHook ? HilfspunktFormExecHook(*this) : exec()) == QDialog::Accepted;
}

RPunkt THilfspunktForm1::Eingabe() const
{
    auto wert = [](const QLineEdit* e) { return e ? StrToFloatAny(e->text()) : 0.0; };
    // Edit1 exists in the space variants alone, so it decides which set of fields is read.
    if (Edit1)
        return {wert(Edit1), wert(Edit2), wert(Edit3)};
    return {wert(edX), wert(edY), 0};
}
