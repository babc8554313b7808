// The main window's current file and caption, the recent files of the
// "&Datei" menu, the STL/OBJ template commands and the Cygnicon hand-over.
#include "app/MassenDateiExtras.h"

#include "app/Kommandozeile.h"
#include "app/MassenAustausch.h"
#include "app/MassenLVAusgabe.h"
#include "app/MassenLog.h"
#include "app/ZuletztGeoeffnet.h"
#include "app/massenermittlung.h"
#include "cad/VorlageAnzeige.h"
#include "cad/cadtypes.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "foundation/platformShell.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Projekt.h"
#include "project/ProjektXML.h"
#include "project/VorlageImportU.h"
#include "project/ui/VorlageDialogU.h"
#include "trade/Verwendungshistorie.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

// The null sender together with the name of an existing file makes ffnen1Click skip its dialog. If
// the file is missing, the dialog comes up after all, so callers check for the file first.
std::function<void(TMassen&, const QString&)> ProjektdateiOeffnenHook = [](TMassen& form, const QString& datei) {
    form.OpenDialog1.FileName = datei;
    form.ffnen1Click(nullptr);
};

std::function<QString(QWidget*)> VorlageDateiDialogHook = [](QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, Translate(QStringLiteral("STL/OBJ-Vorlage laden")), QString(),
                                        Translate(QStringLiteral("3D-Modelle (*.stl, *.obj)"))
                                            + QStringLiteral(";;") + Translate(QStringLiteral("Alle Dateien"))
                                            + QStringLiteral(" (*)"));
};

std::function<std::unique_ptr<TVorlage>(const QString&, QWidget*)> VorlageLadenHook = &VorlageLaden;

namespace {

// A command of the menu guards its body: the error goes to the log and into a box.
void Befehl(const char* ort, const std::function<void()>& body)
{
    // Whatever is not derived from std::exception passes through. The body may return early; that
    // ends only the command, without a message.
    try {
        body();
    } catch (const std::exception& e) {
        LogException(QLatin1String(ort), e);
        JournalMessageDlg(QLatin1String(ort) + QStringLiteral(": ") + ExceptionClassName(e) + QStringLiteral(": ")
                              + ExceptionMessage(e),
                          TMsgDlgType::mtError, mbOK);
    }
}

// The owner deletes the action as its QObject parent. The object name stays untranslated because
// menu entries are looked up by it, as "ffnen1" is in DateiExtrasEinrichten.
QAction* NeuerEintrag(QObject* owner, const char* name, const QString& caption)
{
    auto* a = new QAction(Translate(caption), owner);
    a->setObjectName(QLatin1String(name));
    return a;
}

} // namespace

bool VorlageBefehleSichtbar()
{
    // An unset variable reads as an empty string and leaves the commands hidden. "AN" shows them;
    // " an" with a blank does not, since nothing is trimmed.
    return qEnvironmentVariable("LIRBO_VORLAGE").compare(QStringLiteral("an"), Qt::CaseInsensitive) == 0;
}

bool CygniconOrdnerVorhanden()
{
    const QString ordner = UserSettings.poCygnicon;
    return !ordner.isEmpty() && QFileInfo(ordner).isDir();
}

// --- set-up ------------------------------------------------------------------------

void TMassen::DateiExtrasEinrichten()
{
    // May run more than once: actions and connections are made only the first time, or each click
    // would run its handler twice. Visibility and the recent files are renewed on every call.
    if (!VorlageLaden1) {
        VorlageLaden1 = NeuerEintrag(this, "VorlageLaden1", QStringLiteral("STL/OBJ-Vorlage laden ..."));
        VorlageAusblenden1 = NeuerEintrag(this, "VorlageAusblenden1", QStringLiteral("STL/OBJ-Vorlage ausblenden"));
        VorlageAusblenden1->setCheckable(true);
        VorlageEntfernen1 = NeuerEintrag(this, "VorlageEntfernen1", QStringLiteral("STL/OBJ-Vorlage entfernen"));
        // Right after "Projekt &Öffnen..." where the menu has it, else first.
        const QList<QAction*> eintraege = Datei1->actions();
        // The new entries go in front of this action; null appends them. With
        // [NeuesProjektanlegen1, ffnen1, Speichern1] the match is at i = 1, so vor becomes
        // Speichern1; were ffnen1 the last entry, vor would be null.
        QAction* vor = eintraege.isEmpty() ? nullptr : eintraege.first();
        for (qsizetype i = 0; i < eintraege.size(); ++i)
            if (eintraege[i]->objectName() == QLatin1String("ffnen1"))
                vor = i + 1 < eintraege.size() ? eintraege[i + 1] : nullptr;
        Datei1->insertActions(vor, {VorlageLaden1, VorlageAusblenden1, VorlageEntfernen1});
        connect(VorlageLaden1, &QAction::triggered, this, &TMassen::VorlageLadenClick);
        connect(VorlageAusblenden1, &QAction::triggered, this, &TMassen::VorlageAusblendenClick);
        connect(VorlageEntfernen1, &QAction::triggered, this, &TMassen::VorlageEntfernenClick);
        // The recent files are rebuilt each time the menu opens, so AddRecentDoc need not touch
        // the menu.
        connect(Datei1, &QMenu::aboutToShow, this, &TMassen::Datei1Click);
        AustauschBefehleEinrichten(*this);
        LVAusgabeBefehleEinrichten(*this);
    }
    const bool vorlage = VorlageBefehleSichtbar();
    for (QAction* a : {VorlageLaden1, VorlageAusblenden1, VorlageEntfernen1})
        a->setVisible(vorlage);

    if (!btnCygnicon) {
        btnCygnicon = new TSpeedButton(gbAllgemein);
        btnCygnicon->setObjectName(QStringLiteral("btnCygnicon"));
        btnCygnicon->setText(QStringLiteral("Cygnicon"));
        btnCygnicon->SetHint(Translate(QStringLiteral(
            "Übergabe an Cygnicon Visualisierung|Übergibt das Projekt an die Visualisierungssoftware von Cygnicon")));
        connect(btnCygnicon, &QToolButton::clicked, this, &TMassen::btnCygniconClick);
    }
    btnCygnicon->setVisible(CygniconOrdnerVorhanden());

    RecentDocs = LeseRecentDocs();
}

// True means the argument was dealt with, not that a project is open: the user may still cancel
// the question about unsaved changes. False means there was no file argument or it was passed over
// with a log entry.
bool TMassen::StartdateiOeffnen(const QStringList& argumente)
{
    const QString datei = Dateiargument(argumente);
    if (datei.isEmpty())
        return false;
    // The process file's handler does nothing, and nothing else follows.
    if (IstVorgangsdatei(datei)
        && (QFileInfo(datei).isFile() || QFileInfo(KodiereSonderzeichen(datei)).isFile()))
        return true;
    // A process file found under neither spelling arrives here too. The first reason that applies
    // is logged, so a folder named "x.cad" is reported as a folder although its ending fits.
    const QFileInfo info(datei);
    QString grund;
    if (!info.exists())
        grund = QStringLiteral("nicht vorhanden");
    else if (info.isDir())
        grund = QStringLiteral("ein Ordner");
    else if (!HatProjektEndung(datei))
        grund = QStringLiteral("keine Projektdatei");
    else if (!info.isReadable())
        grund = QStringLiteral("nicht lesbar");
    if (!grund.isEmpty()) {
        WriteLog(Format(QStringLiteral("Startargument %s übergangen: %s"), {datei, grund}), llWarnung);
        return false;
    }
    if (ProjektdateiOeffnenHook)
        ProjektdateiOeffnenHook(*this, datei);
    return true;
}

// --- current file and recent files ----------------------------------------------------

void TMassen::SetProjektDatei(const QString& name)
{
    // The history knows the project by its file from now on, also in a
    // later session, under whatever number it had when it was recorded.
    SetVerwendungProjektDatei(name);
    // Reads the current project, so the file readers call ProjektErsetzen before SetProjektDatei;
    // in the other order the old project's number would be recorded with the new file.
    if (TProjekt* p = AktuellesProjekt; p && !name.isEmpty() && !p->Projektnummer.trimmed().isEmpty())
        SetVerwendungProjekt(p->Name, p->Projektnummer);
    // Saving again under the same name ends here: the history above is brought up to date, but the
    // recent files keep their order.
    if (name == Dateiname)
        return;
    Dateiname = name;
    // An empty name stands for a project without a file: it gets no recent entry, and the caption
    // is the program title alone.
    if (!name.isEmpty())
        AddRecentDoc(name);
    UpdateCaption();
}

void TMassen::AddRecentDoc(const QString& name)
{
    // The entry is formed against the projects folder, and RecentDocClick resolves it against the
    // same one. Both calls must keep using the same folder.
    RecentDocNachOben(RecentDocs, RecentDocEintrag(name, RecentProjekteOrdner()));
    try {
        // If writing fails, the list in memory still has the new entry, so the menu offers it in
        // this session.
        SchreibeRecentDocs(RecentDocs);
    } catch (const std::exception& e) {
        // The list is a convenience: opening and saving go on.
        WriteLog(ExceptionMessage(e), llFehler);
    }
}

void TMassen::UpdateCaption()
{
    setWindowTitle(Dateiname.isEmpty() ? ProgramTitle()
                                       : ProgramTitle() + QStringLiteral(" [") + Dateiname + QStringLiteral("]"));
}

void TMassen::Datei1Click()
{
    const QList<QAction*> eintraege = Datei1->actions();
    // Beenden1 marks the border: everything behind it counts as a recent entry and is thrown away.
    // With Beenden1 at index 9 of 13 actions, 10 to 12 go, the separator and two files. A fixed
    // command must therefore stand before it.
    const qsizetype beenden = eintraege.indexOf(Beenden1);
    for (qsizetype i = beenden + 1; beenden >= 0 && i < eintraege.size(); ++i) {
        Datei1->removeAction(eintraege[i]);
        // Deletion waits for the event loop, so an action whose handler is still running stays
        // valid.
        eintraege[i]->deleteLater();
    }
    if (RecentDocs.isEmpty())
        return;
    Datei1->addSeparator();
    for (const QString& eintrag : std::as_const(RecentDocs)) {
        QAction* a = Datei1->addAction(RecentDocCaption(eintrag));
        // The caption is for display only; the click works from the unchanged entry kept here.
        a->setData(eintrag);
        connect(a, &QAction::triggered, this, [this, a] { RecentDocClick(a); });
    }
}

void TMassen::RecentDocClick(QAction* sender)
{
    if (!sender)
        return;
    Befehl("RecentDocClick", [&] {
        const QString datei = RecentDocDatei(sender->data().toString(), RecentProjekteOrdner());
        // Checked here because ffnen1Click would answer a missing file with its open dialog. The
        // entry stays in the list, as the file may come back, for instance with a network drive.
        if (!QFileInfo(datei).isFile()) {
            JournalMessageDlg(Format(TranslateFormat(QStringLiteral("Die Datei %s wurde nicht gefunden!")), {datei}),
                              TMsgDlgType::mtInformation, mbOK);
            return;
        }
        if (ProjektdateiOeffnenHook)
            ProjektdateiOeffnenHook(*this, datei);
    });
}

// --- STL/OBJ template -----------------------------------------------------------------

void TMassen::VorlageLadenClick()
{
    const QString datei = VorlageDateiDialogHook ? VorlageDateiDialogHook(this) : QString();
    if (datei.isEmpty())
        return;
    Befehl("VorlageLadenClick", [&] {
        std::unique_ptr<TVorlage> vorlage;
        {
            // Qt stacks override cursors, so each one set needs one restore. The guard does it on
            // cancel and on an exception too, and the block ends before the message below, which
            // appears with the normal cursor.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            struct CursorZurueck {
                ~CursorZurueck() { QApplication::restoreOverrideCursor(); }
            } zurueck;
            vorlage = VorlageLadenHook ? VorlageLadenHook(datei, this) : nullptr;
            if (!vorlage)
                return;
            // The former template is replaced only once the new mesh is complete; a cancelled or
            // failed load leaves it on display.
            VorlageAnzeige = std::make_unique<TVorlageAnzeige>(VorlageAlsNetz(*vorlage));
        }
        // Clears the tick left by a hidden former template. setChecked does not emit triggered, so
        // VorlageAusblendenClick does not run.
        VorlageAusblenden1->setChecked(false);
        if (vorlage->Ausgeduennt)
            JournalMessageDlg(Format(TranslateFormat(QStringLiteral(
                                         "Die Vorlage wurde ausgedünnt: %d von %d Dreiecken. Kanten und Punkte sind "
                                         "dadurch nicht maßgenau.")),
                                     {qint64(vorlage->Dreiecke.size()), vorlage->DreieckeDatei}),
                              TMsgDlgType::mtInformation, mbOK);
        // Only loading resets these factors, and before the redraw; hiding and removing leave them
        // alone.
        DrawFaktor = 0;
        ZoomFaktor = 1.0;
        Redraw(this, true);
    });
}

void TMassen::VorlageAusblendenClick()
{
    // Qt has already flipped the tick when this slot runs. Without a template it is taken back.
    if (!VorlageAnzeige) {
        VorlageAusblenden1->setChecked(false);
        return;
    }
    VorlageAnzeige->Sichtbar = !VorlageAnzeige->Sichtbar;
    // The tick follows Sichtbar, not the click: a visible template becomes hidden and ticked, the
    // next click shows it and clears the tick.
    VorlageAusblenden1->setChecked(!VorlageAnzeige->Sichtbar);
    Redraw(this, false);
}

void TMassen::VorlageEntfernenClick()
{
    if (!VorlageAnzeige)
        return;
    VorlageAnzeige.reset();
    VorlageAusblenden1->setChecked(false);
    Redraw(this, false);
}

// --- Cygnicon ---------------------------------------------------------------------------

void TMassen::btnCygniconClick()
{
    if (!AktuellesProjekt)
        return;
    Befehl("btnCygniconClick", [&] {
        // The folder is read at the click, so a changed option counts even if the button was set
        // up earlier.
        const QDir ordner(UserSettings.poCygnicon);
        // The fixed name means each hand-over overwrites the last. The page is opened afterwards,
        // and not at all if writing throws.
        SpeichereProjektXML(*AktuellesProjekt, ordner.filePath(QStringLiteral("test.xml")));
        OpenDokument(ordner.filePath(QStringLiteral("index.html")));
    });
}
