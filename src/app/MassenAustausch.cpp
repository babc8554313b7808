// The view file and the house text from the file menu.
#include "app/MassenAustausch.h"

#include "app/MassenLog.h"
#include "app/Projektnummern.h"
#include "app/massenermittlung.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/SysUtils.h"
#include "foundation/platformPaths.h"
#include "foundation/ui/VirtualTrees.h"
#include "project/Haustext.h"
#include "project/Projekt.h"
#include "trade/GaebExport.h"
#include "datapool/vubContainer.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

std::function<QString(QWidget*, bool, const QString&, const QString&)> AustauschDateiDialogHook =
    [](QWidget* parent, bool speichern, const QString& titel, const QString& filter) {
        return speichern ? QFileDialog::getSaveFileName(parent, titel, QString(), filter)
                         : QFileDialog::getOpenFileName(parent, titel, QString(), filter);
    };

std::function<QString(QWidget*, const QString&, const QString&, const QString&)> GaebDateiDialogHook =
    [](QWidget* parent, const QString& titel, const QString& vorschlag, const QString& filter) {
        return QFileDialog::getSaveFileName(parent, titel, vorschlag, filter);
    };

namespace {

QString AllesFilter()
{
    return QStringLiteral(";;") + Translate(QStringLiteral("Alle Dateien")) + QStringLiteral(" (*)");
}

QString HaustextFilter()
{
    return Translate(QStringLiteral("Haustext")) + QStringLiteral(" (*.txt)") + AllesFilter();
}

// The file the user chose, with the extension added when a saved name has none.
QString Waehle(TMassen& form, bool speichern, const char* titel, const QString& filter, const char* endung)
{
    if (!AktuellesProjekt || !AustauschDateiDialogHook)
        return {};
    QString datei = AustauschDateiDialogHook(&form, speichern, Translate(QString::fromUtf8(titel)), filter);
    if (speichern && !datei.isEmpty() && QFileInfo(datei).suffix().isEmpty())
        datei += QLatin1Char('.') + QLatin1String(endung);
    return datei;
}

// The error goes to the log and into a box; false after an error.
bool Befehl(const char* ort, const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        LogException(QLatin1String(ort), e);
        JournalMessageDlg(ExceptionMessage(e), TMsgDlgType::mtError, mbOK);
        return false;
    }
}

QAction* Eintrag(TMassen& form, const char* name, const char* caption, const std::function<void(TMassen&)>& befehl)
{
    auto* a = new QAction(Translate(QString::fromUtf8(caption)), &form);
    a->setObjectName(QLatin1String(name));
    QObject::connect(a, &QAction::triggered, &form, [&form, befehl] { befehl(form); });
    return a;
}

} // namespace

void AustauschBefehleEinrichten(TMassen& form)
{
    if (!form.Datei1 || form.findChild<QAction*>(QStringLiteral("Ansichtsdatei1")))
        return;
    QAction* vor = form.Beenden1 && form.Datei1->actions().contains(form.Beenden1) ? form.Beenden1 : nullptr;
    if (vor)
        vor = form.Datei1->insertSeparator(vor);
    form.Datei1->insertActions(
        vor, {Eintrag(form, "Ansichtsdatei1", "Ansichtsdatei speichern ...", &AnsichtsdateiSpeichernClick),
              Eintrag(form, "HaustextExport1", "Haustext exportieren ...", &HaustextExportierenClick),
              Eintrag(form, "HaustextImport1", "Haustext importieren ...", &HaustextImportierenClick)});
    if (form.Ausgabe1)
        form.Ausgabe1->addActions(
            {Eintrag(form, "GAEBDA831", "GAEB DA83", [](TMassen& f) { GAEBDA831Click(f, true); }),
             Eintrag(form, "GAEBX831", "GAEB X83", [](TMassen& f) { GAEBDA831Click(f, false); })});
}

void GAEBDA831Click(TMassen& form, bool gaeb90)
{
    if (!AktuellesProjekt || !GaebDateiDialogHook)
        return;
    EnsureProjektnummer(form.Dateiname);
    // Edits on the page "LV Ansicht" go into the LV before it is written;
    // the page shows them again afterwards.
    const TLVAnsichtKlammer ansicht(form);
    if (form.LVTree)
        form.LVTree->EndEditNode();
    TProjekt& projekt = *AktuellesProjekt;
    if (!projekt.Positionsgruppen || projekt.Positionsgruppen->Count() == 0) {
        // Building the LV marks the project changed; the export alone changes
        // nothing, so the earlier flag comes back (also unsaved edits stay marked).
        const bool vorher = projekt.Modified;
        projekt.Modified = true;
        form.CheckLVAktuell();
        projekt.Modified = vorher;
    }
    if (form.LVTree)
        form.LVTree->SetFocusedNode(nullptr);
    const QString endung = gaeb90 ? QStringLiteral("d83") : QStringLiteral("X83");
    const QString filter = gaeb90 ? QStringLiteral("GAEB Format 90 (*.d83)") : QStringLiteral("GAEB XML Format (*.X83)");
    QDir().mkpath(ProjekteOrdner());
    QString datei = GaebDateiDialogHook(&form, Translate(QStringLiteral("GAEB-Export")),
                                        ProjekteOrdner() + u'/' + NurDateiname(projekt.Name) + u'.' + endung, filter);
    if (datei.isEmpty())
        return;
    if (QFileInfo(datei).suffix().isEmpty())
        datei += u'.' + endung;
    Befehl("GAEBDA831Click", [&] {
        if (gaeb90)
            ExportGaeb90(datei);
        else
            ExportGaebXml30(datei);
    });
}

void AnsichtsdateiSpeichernClick(TMassen& form)
{
    const QString datei = Waehle(form, true, "Ansichtsdatei speichern",
                                 QStringLiteral("Nox View Files (*.vf)") + AllesFilter(), "vf");
    if (datei.isEmpty())
        return;
    Befehl("AnsichtsdateiSpeichernClick", [&] {
        AktuellesProjekt->WriteViewFile(datei, AnsichtsdateiBreite, AnsichtsdateiHoehe, false);
    });
}

void HaustextExportierenClick(TMassen& form)
{
    const QString datei = Waehle(form, true, "Haustext exportieren", HaustextFilter(), "txt");
    if (datei.isEmpty())
        return;
    Befehl("HaustextExportierenClick", [&] { SchreibeHaustext(*AktuellesProjekt, datei); });
}

void HaustextImportierenClick(TMassen& form)
{
    const QString datei = Waehle(form, false, "Haustext importieren", HaustextFilter(), "txt");
    if (datei.isEmpty())
        return;
    // The import adds buildings to the project: one step back undoes it, and
    // a file that fails half-way is undone at once, so no part of it stays.
    // Its roofs and windows are intersected as an insertion is.
    const qint32 vorher = form.GetUndoIndex();
    form.SaveForUndo(Translate(QStringLiteral("Haustext importieren")));
    if (!Befehl("HaustextImportierenClick",
                [&] {
                    AktuellesProjekt->ImportText(datei);
                    form.NachEinfuegen(nullptr);
                })
        && form.GetUndoIndex() > vorher)
        form.RestoreUndo();
    else
        form.NeuZeichnenClick();
}
