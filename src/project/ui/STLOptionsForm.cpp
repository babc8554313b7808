/*
 * Asks for the reduction factor of a model export, shows the resulting extents and starts the
 * export. The factor lives only as text in edFaktor; the preview, the OK check and GetScale each
 * parse it anew through STLVerkleinerungsfaktor. OK runs the same check as the preview button, so
 * the export begins only with a factor that has passed it.
 */
#include "project/ui/STLOptionsForm.h"

#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "project/Projekt.h"
#include "project/ProjektSTL.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

double STLVerkleinerungsfaktor(const QString& text)
{
    // A factor of 0 would divide by zero and a negative one mirror the model.
    const QString t = text.trimmed();
    double faktor = 0;
    // The second attempt reads with a point as decimal separator and no thousands separator,
    // whatever the default settings say.
    TFormatSettings punkt = DefaultFormatSettings();
    punkt.DecimalSeparator = QLatin1Char('.');
    punkt.ThousandSeparator = QChar();
    // The default settings are tried first. The isfinite test is needed besides the comparison,
    // because NaN <= 0 is false.
    if (!(TryStrToFloat(t, faktor) || TryStrToFloat(t, faktor, punkt)) || !std::isfinite(faktor) || faktor <= 0)
        throw EConvertError(
            QStringLiteral("\"%1\" ist kein gültiger Verkleinerungsfaktor. Bitte eine Zahl größer als 0 eingeben.")
                .arg(t));
    return faktor;
}

TSTLOptionsForm::TSTLOptionsForm(TProjekt& projekt, bool obj, QWidget* parent)
    : TNoxBaseForm(parent), m_projekt(projekt)
{
    setObjectName(QStringLiteral("STLOptionsForm"));
    setWindowTitle(obj ? QStringLiteral("Speichern als OBJ") : QStringLiteral("Speichern als STL"));
    auto* haupt = new QVBoxLayout(this);
    auto* faktorZeile = new QHBoxLayout;
    auto* lbFaktor = new QLabel(QStringLiteral("Verkleinerungsfaktor"), this);
    edFaktor = new QLineEdit(QStringLiteral("1"), this);
    edFaktor->setObjectName(QStringLiteral("edFaktor"));
    faktorZeile->addWidget(lbFaktor);
    faktorZeile->addWidget(edFaktor);
    haupt->addLayout(faktorZeile);
    haupt->addWidget(new QLabel(QStringLiteral("Ergebnis"), this));
    auto* raster = new QGridLayout;
    const QString namen[3] = {QStringLiteral("Länge"), QStringLiteral("Breite"), QStringLiteral("Höhe")};
    // Pointers to the label members let the loop create each label and store it in its member.
    QLabel** ziele[3] = {&lbx, &lby, &lbz};
    const char* objektnamen[3] = {"lbx", "lby", "lbz"};
    for (int i = 0; i < 3; ++i) {
        raster->addWidget(new QLabel(namen[i], this), i, 0);
        *ziele[i] = new QLabel(this);
        (*ziele[i])->setObjectName(QLatin1String(objektnamen[i]));
        raster->addWidget(*ziele[i], i, 1);
    }
    haupt->addLayout(raster);
    auto* knoepfe = new QHBoxLayout;
    Button1 = new TBitBtn(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setText(QStringLiteral("Anwenden"));
    btnOK = new TBitBtn(bkOK, this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new TBitBtn(bkCancel, this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    knoepfe->addWidget(Button1);
    knoepfe->addStretch();
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnCancel);
    haupt->addLayout(knoepfe);
    // Unlike the OK and Cancel buttons this one only refreshes the labels and leaves the dialog
    // open.
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

bool TSTLOptionsForm::Button1Click()
{
    double faktor;
    try {
        faktor = STLVerkleinerungsfaktor(edFaktor->text());
    } catch (const Exception& e) {
        JournalShowMessage(e.Message());
        return false;
    }
    // The box starts inside out, with min above max, so that any real point can replace the
    // limits. If it is still so after the call, each extent is shown as 0 mm.
    RPunkt min{1e13, 1e13, 1e13}, max{-1e13, -1e13, -1e13};
    m_projekt.GetMinMax(min, max);
    auto mm = [faktor](double von, double bis) {
        const double laenge = bis >= von ? bis - von : 0.0;
        // Metres become millimetres and are divided by the factor: 12.5 m at factor 100 gives 125
        // mm.
        return QStringLiteral("%1 mm").arg(qint64(std::nearbyint(laenge * 1000.0 / faktor)));
    };
    lbx->setText(mm(min.X, max.X));
    lby->setText(mm(min.Y, max.Y));
    lbz->setText(mm(min.Z, max.Z));
    return true;
}

double TSTLOptionsForm::GetScale() const
{
    // The scale is model millimetres per metre of the project, so factor 100 gives 10. It throws
    // on bad text, so outside an accepted dialog the caller must expect EConvertError.
    return 1000.0 / STLVerkleinerungsfaktor(edFaktor->text());
}

void TSTLOptionsForm::accept()
{
    if (Button1Click())
        TNoxBaseForm::accept();
}

bool TSTLOptionsForm::Execute()
{
    // Fills the labels for the factor 1 set by the constructor before the dialog appears.
    Button1Click();
    return exec() == QDialog::Accepted;
}

bool SpeichereProjektAlsModell(TProjekt& projekt, const QString& datei, QWidget* parent)
{
    // The suffix alone decides: "obj" in any case selects OBJ, everything else is written as STL.
    const bool obj = QFileInfo(datei).suffix().compare(QStringLiteral("obj"), Qt::CaseInsensitive) == 0;
    TSTLOptionsForm form(projekt, obj, parent);
    if (!form.Execute())
        return false;
    if (obj)
        ExportiereOBJ(projekt, datei, form.GetScale());
    else
        ExportiereSTL(projekt, datei, form.GetScale());
    return true;
}
