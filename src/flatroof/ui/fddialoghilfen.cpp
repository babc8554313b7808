#include "flatroof/ui/fddialoghilfen.h"

#include "app/ui/DruckvorschauU.h"
#include "flatroof/berichtpdfu.h"
#include "flatroof/fdprotokollu.h"
#include "foundation/PageWrt.h"
#include "foundation/Sanduhr.h"
#include "project/Projekt.h"

#include <QFontDatabase>
#include <QLocale>
#include <cmath>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>

std::function<void(TPagePrinter&, const QString&, const QString&)> FDVorschauHook;

bool FDFeldZahl(const QLineEdit* feld, double& wert)
{
    return FDZahlLesen(feld->text(), wert);
}

QFont FDFesteSchrift()
{
    QFont f(QStringLiteral("Consolas"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    if (!QFontInfo(f).fixedPitch())
        f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return f;
}

void FDTextFarbe(QLabel* label, const QColor& farbe)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, farbe);
    label->setPalette(p);
}

void FDZeigeVorschau(TPagePrinter& drucker, const QString& titel, const QString& pdfDatei)
{
    if (FDVorschauHook)
        FDVorschauHook(drucker, titel, pdfDatei);
    else
        ShowDruckvorschau(drucker, titel, pdfDatei);
}

void FDBerichtVorschau(const std::function<void(TPagePrinter&, const QString&)>& drucken, const QString& titel,
                       const QString& pdfWort)
{
    const QString name = AktuellesProjekt ? AktuellesProjekt->Name : QString();
    TPagePrinter drucker;
    {
        const TSanduhr sanduhr;
        drucken(drucker, name);
    }
    FDZeigeVorschau(drucker, titel, GetBerichtPdfName(name, pdfWort));
}

int ParseNumberField(const QString& text, bool allowNegative, double& wert)
{
    wert = 0;
    QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v) || (v < 0 && !allowNegative))
        return -1;
    wert = v;
    return 1;
}
