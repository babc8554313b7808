/*
 * Supplies the calculation dialogs with their common parts: frame, input grid and buttons while
 * they are built, number reading while they are used, and the way from a report to the preview. On
 * that way FDBerichtVorschau creates the page writer, lets the caller's function fill it and
 * passes it to FDZeigeVorschau, which chooses between hook and real preview.
 */
#include "flatroof/ui/fddialoghilfen.h"

#include "app/ui/DruckvorschauU.h"
#include "flatroof/berichtpdfu.h"
#include "flatroof/fdprotokollu.h"
#include "foundation/PageWrt.h"
#include "foundation/Sanduhr.h"
#include "foundation/SysUtils.h"
#include "foundation/ui/BaseFormU.h"
#include "project/Projekt.h"

#include <QFontDatabase>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <QFontInfo>
#include <QLabel>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

std::function<void(TPagePrinter&, const QString&, const QString&)> FDVorschauHook;

QVBoxLayout* FDDialogRahmen(TNoxBaseForm& form, const QString& name, const QString& titel, QSize groesse)
{
    form.setObjectName(name);
    form.setWindowTitle(titel);
    form.setSizeGripEnabled(true);
    form.resize(groesse);
    // Centres by the form's current size, so the resize above has to come first.
    if (const QScreen* s = form.screen())
        form.move(s->availableGeometry().center() - form.rect().center());
    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(12, 10, 12, 10);
    return layout;
}

QGridLayout* FDEingabeRaster(QWidget* oben, const QStringList& beschriftungen)
{
    auto* raster = new QGridLayout(oben);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setHorizontalSpacing(12);
    const QFontMetrics fm(oben->font());
    int breiteste = 0;
    for (const QString& b : beschriftungen)
        breiteste = std::max(breiteste, fm.horizontalAdvance(b));
    raster->setColumnMinimumWidth(0, breiteste);
    return raster;
}

QPushButton* FDKnopf(QWidget* eltern, const QString& text, const QString& hinweis)
{
    auto* b = new QPushButton(text, eltern);
    b->setToolTip(hinweis);
    // Push buttons in a dialog are autoDefault otherwise, and a focused one would take Enter from
    // the dialog's default button.
    b->setAutoDefault(false);
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(text) + 40);
    return b;
}

TBitBtn* FDSchliessenKnopf(QWidget* eltern, const QString& text)
{
    auto* b = new TBitBtn(eltern);
    b->setText(text);
    b->setAutoDefault(false);
    b->SetCancel(true);
    b->SetModalResult(mrCancel);
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(text) + 40);
    return b;
}

QString FDFehlertext(const std::exception& e)
{
    if (const auto* ex = dynamic_cast<const Exception*>(&e))
        return ex->Message();
    return QString::fromUtf8(e.what());
}

bool FDFeldZahl(const QLineEdit* feld, double& wert)
{
    return FDZahlLesen(feld->text(), wert);
}

QFont FDFesteSchrift()
{
    QFont f(QStringLiteral("Consolas"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    // Qt silently substitutes another family when Consolas is missing; QFontInfo describes the
    // font really used, so a proportional substitute is noticed here.
    if (!QFontInfo(f).fixedPitch())
        f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return f;
}

void FDTextFarbe(QLabel* label, const QColor& farbe)
{
    // Changes one role in a copy of the palette, so the label's other colours stay.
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
    // Lives on this stack frame, so the pages exist only until FDZeigeVorschau returns.
    TPagePrinter drucker;
    {
        const TSanduhr sanduhr;
        drucken(drucker, name);
    }
    FDZeigeVorschau(drucker, titel, GetBerichtPdfName(name, pdfWort));
}

// Example: " -2,5 " gives 1 and -2.5 if negatives are allowed, else -1 and 0.
int ParseNumberField(const QString& text, bool allowNegative, double& wert)
{
    wert = 0;
    QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    // Every comma becomes a point, so "1.234,5" turns into "1.234.5" and is refused instead of
    // being read as a thousand.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v) || (v < 0 && !allowNegative))
        return -1;
    wert = v;
    return 1;
}
