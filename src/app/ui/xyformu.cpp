/*
 * Builds a fixed-size dialog with two offset fields and an OK and a Cancel button, and supplies
 * two free helpers for placing parts. The constructor presets both fields with "0" and connects no
 * reading of them, so whoever opens the dialog fills and reads edX and edY through the public
 * pointers. TextToAbstand turns such a text into a number, and DachsystemteilPrompt words the
 * request for the next part.
 */
#include "app/ui/xyformu.h"

#include "foundation/Languages.h"
#include "roofparts/Dachsystem.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

TXYForm::TXYForm(QWidget* parent) : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("XYForm"));
    setWindowTitle(QStringLiteral("Werte korrigieren/übernehmen"));
    auto* spalte = new QVBoxLayout(this);
    // The text keeps its line breaks as written.
    spalte->addWidget(new QLabel(QStringLiteral("Bitte gib den waagerechten und senkrechten \r\nVersatz zum "
                                                "Referenzpunkt ein.\r\n\r\nVoreinstellung ist die mit der Maus "
                                                "platzierte Position")
                                     .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                                 this));
    auto* felder = new QFormLayout;
    edX = new QLineEdit(QStringLiteral("0"), this);
    edX->setObjectName(QStringLiteral("edX"));
    edY = new QLineEdit(QStringLiteral("0"), this);
    edY->setObjectName(QStringLiteral("edY"));
    felder->addRow(QStringLiteral("Waagerechter Abstand in m"), edX);
    felder->addRow(QStringLiteral("Senkrechter Abstand in m"), edY);
    spalte->addLayout(felder);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    BitBtn1 = new TBitBtn(bkOK, this);
    BitBtn2 = new TBitBtn(bkCancel, this);
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    spalte->addLayout(knoepfe);
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    InitBitBtns(this);
}

// "1,25" is read as 1.25. A text with both separators, such as "1.234,5", becomes "1.234.5", is no
// number and gives vorgabe. The finite test also turns away "inf" and "nan", which the conversion
// accepts.
double TextToAbstand(const QString& text, double vorgabe)
{
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t.trimmed(), &ok);
    return ok && std::isfinite(v) ? v : vorgabe;
}

// A null part or an empty hint leads to the general prompt without a name.
QString DachsystemteilPrompt(TDachsystem* teil)
{
    QString hinweis;
    if (teil)
        teil->GetHint(hinweis, 0, true);
    if (hinweis.isEmpty())
        return Translate(QStringLiteral("Weiteres Dachsystemteil platzieren, beenden mit rechter Maustaste"));
    return Translate(QStringLiteral("Weiteres Dachsystemteil")) + QStringLiteral(" „") + hinweis + QStringLiteral("“ ") +
           Translate(QStringLiteral("platzieren, beenden mit rechter Maustaste"));
}
