/*
 * Puts out the LV, the time list or the material list as a PDF file, and wires the menu entries
 * and buttons that lead there. LVAusgabeBefehleEinrichten connects the form once; AusgabeClick and
 * the two list commands then end in VorlagenPdfAusgabe, which prepares project and LV, asks for
 * template and target, writes the file and opens it. The questions go through replaceable hooks,
 * and an empty selection or save hook ends the output as a cancel would. SpeedButton66Click stands
 * apart: it hands the saved project file to an external program.
 */
#include "app/MassenLVAusgabe.h"

#include "app/MassenLog.h"
#include "app/Projektnummern.h"
#include "app/massenermittlung.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "foundation/platformShell.h"
#include "foundation/ui/SpeedButton.h"
#include "lv/LVFormulare.h"
#include "lv/ui/BriefkopfEditorU.h"
#include "project/Projekt.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QRegularExpression>

// Gives the index of the chosen item, -1 on cancel. The list is not editable, so the text is one
// of the items; of two equal texts the first one's index comes back.
std::function<int(QWidget*, const QString&, const QString&, const QStringList&)> LVAuswahlHook =
    [](QWidget* parent, const QString& caption, const QString& prompt, const QStringList& items) {
        bool ok = false;
        const QString wahl = QInputDialog::getItem(parent, caption, prompt, items, 0, false, &ok);
        return ok ? int(items.indexOf(wahl)) : -1;
    };

// Gives the chosen path, or an empty string on cancel. The proposal is split: its folder opens the
// dialog, its file name fills the name field.
std::function<QString(QWidget*, const QString&, const QString&, const QString&)> PdfSpeichernDialogHook =
    [](QWidget* parent, const QString& titel, const QString& vorschlag, const QString& filter) {
        QFileDialog d(parent, titel, QFileInfo(vorschlag).path(), filter);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(QStringLiteral("pdf"));
        d.selectFile(QFileInfo(vorschlag).fileName());
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };

std::function<void()> BriefkopfEditorHook = &ShowBriefkopfEditor;

namespace {

const QString kAusgabeTitel = QStringLiteral("Ausgabe als PDF");

// One kind of output: the text offered, the form type and the prompt for its template.
// AusgabeClick offers the rows in this order and uses the chosen index directly on the table, so
// both stay in step when a row is added.
struct TLayout {
    const char* Eintrag;
    TLVFormTyp Typ;
    const char* Prompt;
};
constexpr TLayout kLayouts[] = {{"LV/Angebot", lvtLV, "LV/Angebot - Layout"},
                                {"Zeitliste", lvtZeit, "Zeitliste - Layout"},
                                {"Materialliste", lvtArtikel, "Materialliste - Layout"}};

// The form is the connection's context object: when it is destroyed the connection ends, and no
// command runs with a dangling reference to it. The action is returned so that the caller can hide
// it.
QAction* Eintrag(QMenu* menu, TMassen& form, const char* name, const char* caption, std::function<void()> befehl)
{
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QLatin1String(name));
    QObject::connect(a, &QAction::triggered, &form, std::move(befehl));
    return a;
}

void NichtVerfuegbar()
{
    JournalMessageDlg(QStringLiteral("Diese Funktion ist nicht verfügbar."), TMsgDlgType::mtInformation, mbOK);
}

// Restores the cursor on every way out of its scope, an exception included. Override cursors are
// stacked, so each set needs exactly one restore.
struct TSanduhr {
    TSanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TSanduhr() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Works once per form: the entry Ausgabemaske1 marks it as done. Without that test a second call
// would connect the buttons again, and one click would ask twice.
void LVAusgabeBefehleEinrichten(TMassen& form)
{
    if (!form.Ausgabe1 || form.findChild<QAction*>(QStringLiteral("Ausgabemaske1")))
        return;
    QMenu* m = form.Ausgabe1;
    m->addSeparator();
    Eintrag(m, form, "Ausgabemaske1", "Ausgabe-/ Exportmaske", [&form] { AusgabeClick(form); });
    Eintrag(m, form, "Weitere1", "Weitere ...", [&form] { AusgabeClick(form); })->setVisible(false);
    Eintrag(m, form, "MaterialundZeitlisten2", "Zeitlisten...", [&form] { MaterialundZeitlisten2Click(form); })
        ->setVisible(false);
    Eintrag(m, form, "Materiallisten2", "Materiallisten ...", [&form] { Materiallisten2Click(form); })
        ->setVisible(false);
    Eintrag(m, form, "LVAngebot1", "LV/Angebot ...", &NichtVerfuegbar)->setVisible(false);
    if (form.Intern1) {
        Eintrag(form.Intern1, form, "UGLDateieinlesen1", "UGL Datei einlesen...", &NichtVerfuegbar);
        Eintrag(form.Intern1, form, "TreefrHilfekontextnummernerstellen1", "Tree für Hilfekontextnummern erstellen",
                &NichtVerfuegbar);
        QMenu* spezial = form.Intern1->addMenu(QStringLiteral("Spezialfunktionen"));
        spezial->setObjectName(QStringLiteral("Spezialfunktionen1"));
        Eintrag(spezial, form, "PruefversionEindeckungen1",
                "Prüfversion aller Eindeckungen eines Herstellers zum aktuellen Projekt anfertigen", &NichtVerfuegbar);
    }
    if (form.Einstellungen1) {
        // Looked up by its text, so an entry the form already has is not added a second time.
        bool vorhanden = false;
        for (QAction* a : form.Einstellungen1->actions())
            vorhanden = vorhanden || a->text() == QStringLiteral("Briefkopf und Fußzeile ...");
        if (!vorhanden) {
            auto* a = new QAction(QStringLiteral("Briefkopf und Fußzeile ..."), &form);
            a->setObjectName(QStringLiteral("Briefkopf1"));
            // The hook is read at the click, not here, so one replaced later still takes effect.
            QObject::connect(a, &QAction::triggered, &form, [] {
                if (BriefkopfEditorHook)
                    BriefkopfEditorHook();
            });
            const QList<QAction*> alle = form.Einstellungen1->actions();
            // The entry goes right behind Programm1: with that at index 1 of 4 it is inserted
            // before alle[2]. If Programm1 is last or not in the menu, the null pointer makes
            // insertAction append.
            const qsizetype i = alle.indexOf(form.Programm1);
            form.Einstellungen1->insertAction(i >= 0 && i + 1 < alle.size() ? alle[i + 1] : nullptr, a);
        }
    }
    for (TSpeedButton* knopf : {form.SpeedButton76, form.SpeedButton91})
        if (knopf)
            QObject::connect(knopf, &QAbstractButton::clicked, &form, [&form] { AusgabeClick(form); });
    if (form.SpeedButton2) {
        // Hidden as the symbol-bar hand-over: there is no calculation program here by default.
        form.SpeedButton2->hide();
        // Connected although hidden, so the button works as soon as it is shown.
        QObject::connect(form.SpeedButton2, &QAbstractButton::clicked, &form, [&form] { SpeedButton66Click(form); });
    }
}

void AusgabeClick(TMassen& form)
{
    if (!LVAuswahlHook)
        return;
    QStringList eintraege;
    for (const TLayout& l : kLayouts)
        eintraege.append(QString::fromUtf8(l.Eintrag));
    const int wahl = LVAuswahlHook(&form, kAusgabeTitel, QStringLiteral("Was soll ausgegeben werden?"), eintraege);
    // The hook can be replaced, so its index is checked at both ends before it reaches the table.
    // Index 1, "Zeitliste", leads to lvtZeit with the prompt "Zeitliste - Layout".
    if (wahl < 0 || wahl >= int(std::size(kLayouts)))
        return;
    VorlagenPdfAusgabe(form, kLayouts[wahl].Typ, QString::fromUtf8(kLayouts[wahl].Prompt));
}

// The whole way from project to opened PDF. Each cancel returns without a message, and a
// std::exception is logged here and does not travel on into the event loop.
void VorlagenPdfAusgabe(TMassen& form, TLVFormTyp formTyp, const QString& prompt)
{
    try {
        EnsureProjektnummer(form.Dateiname);
        // Shown again once the output is done, whichever way it ends.
        const TLVAnsichtKlammer ansicht(form);
        if (AktuellesProjekt && !form.PageControl3Changing())
            return;
        // Built only where there is none or an empty one; an LV that has titles goes out as it
        // stands.
        if (!AktuellesProjekt || !AktuellesProjekt->LVTitel || AktuellesProjekt->LVTitel->Count() == 0)
            form.CreateLV();
        // The question comes only when both company and name are blank, and the editor only after
        // a yes. After a no the output goes on, with the sender left blank.
        if (UserSettings.Firma.trimmed().isEmpty() && UserSettings.Name.trimmed().isEmpty()
            && JournalMessageDlg(QStringLiteral("Deine Firmendaten (Absender im Briefkopf) sind noch nicht "
                                                "eingetragen.\rMöchtest Du sie jetzt eingeben?"),
                                 TMsgDlgType::mtConfirmation, mbYesNo) == mrYes
            && BriefkopfEditorHook)
            BriefkopfEditorHook();
        const QStringList vorlagen = FormularListe(formTyp);
        if (vorlagen.isEmpty()) {
            JournalMessageDlg(QStringLiteral("Keine Vorlagen gefunden in %1").arg(FormularOrdner()),
                              TMsgDlgType::mtWarning, mbOK);
            return;
        }
        const int wahl = LVAuswahlHook ? LVAuswahlHook(&form, kAusgabeTitel, prompt, vorlagen) : -1;
        if (wahl < 0 || wahl >= vorlagen.size())
            return;
        const QString name = vorlagen[wahl];
        const QString projektname = AktuellesProjekt ? AktuellesProjekt->Name.trimmed() : QString();
        // The lists name their kind, so that a time list never proposes the offer's file.
        const QString art = formTyp == lvtZeit      ? QStringLiteral("Zeitliste ")
                            : formTyp == lvtArtikel ? QStringLiteral("Materialliste ")
                                                    : QString();
        // Project "Haus A/B", template "Standard" and lvtZeit give "Haus A/B Zeitliste
        // Standard.pdf", which the replacement below turns into "Haus A_B Zeitliste Standard.pdf".
        // Without a project name the leading blank is left out too.
        QString vorschlag =
            (projektname.isEmpty() ? QString() : projektname + u' ') + art + name + QStringLiteral(".pdf");
        // A name may hold characters a file name cannot.
        vorschlag.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
        if (!PdfSpeichernDialogHook)
            return;
        QString ziel = PdfSpeichernDialogHook(&form, QStringLiteral("PDF speichern"),
                                              ProjekteOrdner() + u'/' + NurDateiname(vorschlag),
                                              QStringLiteral("PDF-Dokumente (*.pdf)"));
        if (ziel.isEmpty())
            return;
        // A replaced hook need not add the suffix as the standard dialog does. "Angebot" becomes
        // "Angebot.pdf", while a name that already has a suffix is kept.
        if (QFileInfo(ziel).suffix().isEmpty())
            ziel += QStringLiteral(".pdf");
        QString fehler;
        {
            // The inner block ends the wait cursor before any of the messages below opens.
            const TSanduhr sanduhr;
            // The result is an error text; an empty one means the file was written.
            fehler = ErzeugeLVPdf(formTyp, FormularDatei(formTyp, name), ziel);
        }
        if (!fehler.isEmpty()) {
            JournalMessageDlg(QStringLiteral("PDF-Ausgabe fehlgeschlagen: ") + fehler, TMsgDlgType::mtError, mbOK);
            return;
        }
        // Without a program for PDF files the user learns where the file lies.
        if (!OpenDokument(ziel))
            JournalMessageDlg(Format(Translate(QStringLiteral("Die PDF-Datei wurde gespeichert, es ist aber kein Programm "
                                                              "zum Anzeigen eingerichtet:\r%s")),
                                     {ziel}),
                              TMsgDlgType::mtInformation, mbOK);
    } catch (const std::exception& e) {
        LogException(QStringLiteral("VorlagenPdfAusgabe"), e);
    }
}

void MaterialundZeitlisten2Click(TMassen& form)
{
    // The page is switched first, and a refused switch ends the command before anything is asked.
    if (!form.LVSeiteWaehlen(TMassen::lvsZeiten))
        return;
    VorlagenPdfAusgabe(form, lvtZeit, QStringLiteral("Zeitliste - Layout"));
}

void Materiallisten2Click(TMassen& form)
{
    if (!form.LVSeiteWaehlen(TMassen::lvsArtikel))
        return;
    VorlagenPdfAusgabe(form, lvtArtikel, QStringLiteral("Materialliste - Layout"));
}

// Starts the program named in the ini file with the project's .zxml file. Every condition is
// checked before the start: the entry, the program file, an open project, its saved state and the
// file itself.
void SpeedButton66Click(TMassen& form)
{
    const QString programm = form.GetIniValue(QStringLiteral("global"), QStringLiteral("WETO_Aufruf_V7"), QString());
    if (programm.trimmed().isEmpty()) {
        JournalMessageDlg(QStringLiteral("Ini Eintrag WETO_Aufruf_V7 nicht gefunden."), TMsgDlgType::mtError, mbOK);
        return;
    }
    // Only an existing program file is started, never through a shell or the opener.
    const QFileInfo info(programm);
    if (!info.isFile() || !info.isExecutable()) {
        JournalMessageDlg(QStringLiteral("Programm \"%1\" nicht gefunden").arg(programm), TMsgDlgType::mtError, mbOK);
        return;
    }
    if (!AktuellesProjekt)
        return;
    // The other program reads the file from disk, so unsaved changes would be missing there. If
    // the project is still modified after saving, or no longer there, nothing is started.
    if (AktuellesProjekt->IsModified()) {
        form.Speichern1Click(nullptr);
        if (!AktuellesProjekt || AktuellesProjekt->IsModified())
            return;
    }
    const QFileInfo datei(form.Dateiname);
    // completeBaseName cuts only the last suffix, so "Haus 1.2.abc" leads to "Haus 1.2.zxml" in
    // the same folder. An empty Dateiname would still yield a path, hence its own test below.
    const QString zxml = datei.path() + u'/' + datei.completeBaseName() + QStringLiteral(".zxml");
    if (form.Dateiname.isEmpty() || !QFileInfo(zxml).isFile()) {
        JournalMessageDlg(QStringLiteral("Projektdatei nicht gefunden (%1)").arg(zxml), TMsgDlgType::mtError, mbOK);
        return;
    }
    // The path goes as one element of an argument list, so blanks in it need no quotes.
    StartProgramDetached(info.absoluteFilePath(), {zxml});
}
