// The converter hand-over, the help menu's bookmark entry and about box,
// and the grey LED images of the article page.
#include "app/massenermittlung.h"

#include "app/MassenLog.h"
#include "app/projektoptionenunit.h"
#include "app/ui/ProgramminfoU.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/platformPaths.h"
#include "online/AkademieSuche.h"
#include "online/Konverter.h"
#include "project/Projekt.h"
#include "project/ProjektXML.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMenu>

// Adds the converter and program info menu entries, serves the converter with callbacks into the
// main window, and turns three LED images grey. A click on the converter entry fills a
// TKonverterDienste and passes it to ShowKonverter; through it the project is handed over as a
// ZXML path, and a converted file comes back through the normal open handler. The callbacks
// capture this, so they must not run once the window is gone.
void TMassen::BuildKonverterUndHilfeMenue()
{
    OnlineConverter1 = Ausgabe1->addAction(Translate(QStringLiteral("Online-Converter (ZXML, DXF, IFC) ...")));
    Ausgabe1->insertSeparator(OnlineConverter1);
    OnlineConverter1->setObjectName(QStringLiteral("OnlineConverter1"));
    connect(OnlineConverter1, &QAction::triggered, this, &TMassen::OnlineConverterClick);

}

void TMassen::ProgramminfoEinrichten()
{
    // Last in the help menu, below the items the online services add.
    if (Programminfo1)
        return;
    Hilfe1->addSeparator();
    Programminfo1 = Hilfe1->addAction(Translate(QStringLiteral("Programminfo ...")));
    Programminfo1->setObjectName(QStringLiteral("Programminfo1"));
    connect(Programminfo1, &QAction::triggered, this, &TMassen::Programminfo1Click);
}

void TMassen::OnlineConverterClick()
{
    TKonverterDienste dienste;
    dienste.ProjektFuerKonverter = [this](QString& pfad, bool& abgebrochen) { ProjektFuerKonverter(pfad, abgebrochen); };
    dienste.KonvertiertesOeffnen = [this](const QString& datei) { KonvertiertesOeffnen(datei); };
    dienste.SchichtaufbauWaehlen = [this] { SchichtaufbauWaehlen(); };
    ShowKonverter(dienste);
}

// Reports through two outputs: a filled pfad means a ZXML is ready, an empty one that there is
// none. abgebrochen becomes true only on Cancel; No, an incomplete save and a failed write leave
// it false.
void TMassen::ProjektFuerKonverter(QString& pfad, bool& abgebrochen)
{
    pfad.clear();
    abgebrochen = false;
    TProjekt* projekt = AktuellesProjekt;
    // An untouched project without a file name has nothing to convert, so no question is asked.
    if (!projekt || (Dateiname.isEmpty() && !projekt->IsModified()))
        return;
    if (Dateiname.isEmpty() || projekt->IsModified()) {
        const TModalResult antwort =
            JournalMessageDlg(Translate(QStringLiteral("Das Projekt ist noch nicht gespeichert.")) + QStringLiteral("\r")
                                  + Translate(QStringLiteral("Jetzt speichern, damit es konvertiert werden kann?")),
                              TMsgDlgType::mtConfirmation, mbYesNoCancel);
        if (antwort == mrCancel) {
            abgebrochen = true;
            return;
        }
        if (antwort != mrYes)
            return;
        Speichern1Click(Speichern1);
        // The save may have been cancelled or replaced the project.
        if (AktuellesProjekt != projekt || Dateiname.isEmpty() || projekt->IsModified())
            return;
    }
    // From here on the file on disk matches the project, so a ZXML can be passed on as it is.
    const QFileInfo datei(Dateiname);
    if (datei.suffix().toLower() == QLatin1String("zxml")) {
        pfad = Dateiname;
        return;
    }
    // Only the last suffix is replaced: "haus.v2.abc" gives "haus.v2.zxml" in the same folder.
    const QString ziel = datei.path() + QLatin1Char('/') + datei.completeBaseName() + QStringLiteral(".zxml");
    try {
        SpeichereProjektXML(*projekt, ziel);
        // Set only after the write, so an exception leaves pfad empty.
        pfad = ziel;
    } catch (const std::exception& e) {
        LogException(QStringLiteral("ZxmlFuerConverter"), e);
        JournalMessageDlg(Translate(QStringLiteral("Die ZXML des Projekts konnte nicht geschrieben werden:"))
                              + QLatin1Char('\r') + ExceptionClassName(e) + QStringLiteral(": ") + ExceptionMessage(e),
                          TMsgDlgType::mtError, mbOK);
    }
}

void TMassen::KonvertiertesOeffnen(const QString& datei)
{
    // The name must be in the dialog before the open handler runs.
    OpenDialog1.FileName = datei;
    ffnen1Click(nullptr);
}

void TMassen::SchichtaufbauWaehlen()
{
    SchichtseiteAnfordern = true;
    Projekt1Click(nullptr);
}

void TMassen::GrayLedImages()
{
    for (size_t i : {size_t(0), size_t(2), size_t(4)}) {
        if (LEDList.size() <= i)
            continue;
        // The pixel loop casts each row to QRgba64, which needs this 64-bit format; its colours
        // are not premultiplied by alpha.
        QImage bild = LEDList[i].toImage().convertToFormat(QImage::Format_RGBA64);
        for (int y = 0; y < bild.height(); ++y) {
            auto* zeile = reinterpret_cast<QRgba64*>(bild.scanLine(y));
            for (int x = 0; x < bild.width(); ++x) {
                const QRgba64 p = zeile[x];
                // Alpha becomes all or nothing: 8-bit 200 is 51400 here and turns opaque, 100 is
                // 25700 and is cleared.
                if (p.alpha() >= 0x8000) {
                    // Weighted grey: pure red 65535 gives 19660. The largest sum, 6553500, fits
                    // the unsigned arithmetic.
                    const quint16 grau = quint16((30u * p.red() + 59u * p.green() + 11u * p.blue()) / 100u);
                    zeile[x] = QRgba64::fromRgba64(grau, grau, grau, 0xFFFF);
                } else {
                    zeile[x] = QRgba64::fromRgba64(0, 0, 0, 0);
                }
            }
        }
        LEDList[i] = QPixmap::fromImage(bild);
    }
}

void TMassen::Programminfo1Click()
{
    // The date shown is the program file's last modification.
    const QDateTime datum = QFileInfo(ProgramFilePath()).lastModified();
    ShowProgramminfo(QStringLiteral("8.0"), datum.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
}
