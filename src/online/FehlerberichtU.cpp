/*
 * Prepares error reports, both for exceptions in the running program and for an earlier run that
 * did not end properly. A marker file next to the log exists while the program runs; if the next
 * start finds it and its process is gone, that start reports it. Both kinds wait in a single slot
 * and are shown from the message loop, or earlier through ZeigeWartendenFehlerbericht.
 * BerichtOffen spans the time from queueing to the end of the display and keeps further errors
 * out. PruefeVorigenLauf has to run before a new marker is written, RemoveLaufmarker at an orderly
 * end.
 */
#include "online/FehlerberichtU.h"

#include "foundation/Logfile.h"
#include "foundation/SysUtils.h"
#include "foundation/platformPaths.h"
#include "foundation/platformProzess.h"
#include "online/Rueckmeldung.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QRegularExpression>
#include <QTimer>

#include <optional>

// Called while a report of the running program is put together; it writes the current project to
// the given path and returns whether that worked. If unset, the saved project file is attached
// instead.
std::function<bool(const QString& pfad)> OnProjektstandSpeichern;
// Called ahead of any failure, after ProjektstandVormerken, so that a later start finds the state
// of a run that broke off.
std::function<bool(const QString& pfad)> OnProjektstandSichern;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Limit for different exceptions per run; repetitions of a known one are not counted.
constexpr int kMaxBerichte = 3;
// The marker has three short lines; more is not ours.
constexpr qint64 kMaxMarkerBytes = 64 * 1024;

// What has to be known when the report is shown, which happens later than the error itself.
// VorigerLauf decides which log and which project are attached; the two last fields are used only
// when it is set.
struct TFehlerbericht {
    QString Titel;
    QString Text;
    bool VorigerLauf = false;
    QString VorigesProjekt;
    QString VorigerStand; // the earlier run's project state, when it kept one
};

// Keys of the form "class|message" of the errors already reported in this run.
QStringList& GemeldeteFehler()
{
    static QStringList liste;
    return liste;
}

// Path of the open project, which is also the third line of the marker.
QString& LaufmarkerProjekt()
{
    static QString datei;
    return datei;
}

bool BerichtOffen = false;
// True while a write of the project state is waiting in the message loop.
bool StandVorgemerkt = false;

QString Jetzt(const QString& format)
{
    return QDateTime::currentDateTime().toString(format);
}

// The execute right is needed to enter the folder; without it even the owner could not open files
// in it.
const QFileDevice::Permissions kNurEigentuemer =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

bool OrdnerNurFuerEigentuemer(const QString& pfad)
{
    // The rights are set again on a folder that already exists. If either step fails, nothing is
    // to be stored there.
    return EnsureFolder(pfad) && QFile::setPermissions(pfad, kNurEigentuemer);
}

void SchreibeLaufmarker()
{
    try {
        const QString pfad = GetLaufmarkerPfad();
        EnsureFolder(QFileInfo(pfad).path());
        // PruefeVorigenLauf reads the lines by position: process id, time, project.
        // RemoveLaufmarker relies on the id being first.
        const QString text = QString::number(AktuelleProzessId()) + kCrLf + Jetzt(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                           + kCrLf + LaufmarkerProjekt() + kCrLf;
        QFile f(pfad);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(text.toUtf8());
    } catch (...) {
        // Without a marker the next start simply reports nothing.
    }
}

// The copy's path, or empty when there was nothing to copy or it failed.
QString KopiereInOrdner(const QString& quelle, const QString& ordner)
{
    if (quelle.isEmpty() || !QFileInfo(quelle).isFile())
        return {};
    const QString ziel = ordner + QLatin1Char('/') + QFileInfo(quelle).fileName();
    // QFile::copy does not overwrite, so an older file of the same name has to go first.
    QFile::remove(ziel);
    return QFile::copy(quelle, ziel) ? ziel : QString();
}

bool ProjektstandGeschrieben(const QString& pfad)
{
    if (!OnProjektstandSpeichern)
        return false;
    try {
        // The hook's word is not enough, the file must be there as well. An exception from it
        // counts as failure, so the report itself still goes on.
        return OnProjektstandSpeichern(pfad) && QFileInfo(pfad).isFile();
    } catch (...) {
        return false;
    }
}

// A fresh folder: named by the time with milliseconds, a counter when two
// reports fall into the same millisecond.
QString NeuerBerichtOrdner()
{
    const QString basis = FehlerberichtOrdnerBasis();
    if (!OrdnerNurFuerEigentuemer(basis))
        return {};
    const QString name = Jetzt(QStringLiteral("yyyyMMdd_HHmmss_zzz"));
    QString ordner = basis + QLatin1Char('/') + name;
    // The first clash gives the suffix _2, the next one _3.
    for (int i = 2; QFileInfo::exists(ordner); ++i)
        ordner = basis + QLatin1Char('/') + name + QLatin1Char('_') + QString::number(i);
    return OrdnerNurFuerEigentuemer(ordner) ? ordner : QString();
}

// Collects log and project in a fresh folder and opens the report window. Each attachment is
// optional: if the folder or a copy fails, the report appears without it.
void ZeigeFehlerbericht(const TFehlerbericht& bericht)
{
    try {
        const QString ordner = NeuerBerichtOrdner();
        QStringList anhaenge;
        if (!ordner.isEmpty()) {
            // At the next start the current log already belongs to the new run, so a report on the
            // earlier one takes the previous log.
            const QString log = KopiereInOrdner(bericht.VorigerLauf ? PreviousLogFilePath() : LogFilePath(), ordner);
            if (!log.isEmpty())
                anhaenge << log;
            QString projekt;
            if (bericht.VorigerLauf) {
                // The project as it was open; its file only when nothing
                // changed after the last open or save.
                if (!bericht.VorigerStand.isEmpty()) {
                    projekt = ordner + QStringLiteral("/Projektstand.cad");
                    // Moving avoids a second copy. If it fails, the state is copied and the source
                    // removed in either case; an empty path then leads on to the saved project
                    // file.
                    if (!QFile::rename(bericht.VorigerStand, projekt)) {
                        projekt = QFile::copy(bericht.VorigerStand, projekt) ? projekt : QString();
                        QFile::remove(bericht.VorigerStand);
                    }
                }
                if (projekt.isEmpty())
                    projekt = KopiereInOrdner(bericht.VorigesProjekt, ordner);
            } else {
                projekt = ordner + QStringLiteral("/Projektstand.zxml");
                if (!ProjektstandGeschrieben(projekt)) {
                    // A failed write may leave a partial file, which must not be attached.
                    QFile::remove(projekt);
                    projekt = KopiereInOrdner(LaufmarkerProjekt(), ordner);
                }
            }
            if (!projekt.isEmpty() && QFileInfo(projekt).isFile())
                anhaenge << projekt;
        }
        const QString kopf = bericht.VorigerLauf
            ? QStringLiteral("Lirbo wurde beim letzten Mal nicht ordnungsgemäß beendet (Absturz oder Hängen).")
            : QStringLiteral("In Lirbo ist ein Fehler aufgetreten.");
        const QString text = kopf + kCrLf + QStringLiteral("Bitte beschreibe kurz, was Du gerade getan hast:") + kCrLf
                           + kCrLf + kCrLf + QStringLiteral("--- Technische Angaben (bitte stehen lassen) ---") + kCrLf
                           + bericht.Text;
        ShowFehlerMelden(bericht.Titel, text, anhaenge);
    } catch (...) {
    }
    // Stands after the try block, so reports are possible again even when showing this one failed.
    BerichtOffen = false;
}

// The report queued and not yet shown; taken by whoever comes first, the
// message loop or a start that shows it before its own dialogs.
std::optional<TFehlerbericht>& WartenderBericht()
{
    static std::optional<TFehlerbericht> bericht;
    return bericht;
}

bool ZeigeWartenden()
{
    std::optional<TFehlerbericht> bericht;
    // The slot is emptied before the display. Whoever comes second, timer or direct call, finds
    // nothing, and the report appears only once.
    bericht.swap(WartenderBericht());
    if (!bericht)
        return false;
    ZeigeFehlerbericht(*bericht);
    return true;
}

// Without an application object there is no message loop, so the report is dropped and
// BerichtOffen stays false.
void Einreihen(const TFehlerbericht& bericht)
{
    if (!QCoreApplication::instance())
        return;
    BerichtOffen = true;
    WartenderBericht() = bericht;
    // With a delay of 0 the window opens only when control is back in the message loop, not in the
    // middle of handling the error.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { ZeigeWartenden(); });
}

void SchreibeProjektstand()
{
    // Reset before the work, so a change made from now on can request another write.
    StandVorgemerkt = false;
    try {
        // Only a run that keeps a marker is reported at the next start.
        if (!OnProjektstandSichern || !QFileInfo::exists(GetLaufmarkerPfad()))
            return;
        if (OrdnerNurFuerEigentuemer(FehlerberichtOrdnerBasis()))
            OnProjektstandSichern(ProjektstandPfad(AktuelleProzessId()));
    } catch (...) {
        // Without it the report attaches the project file.
    }
}

QString BuildZeitstempel()
{
    // "8.0 vom yyyy/mm/dd hh:nn:ss": the date and time stand after "vom ".
    const QString version = RueckmeldungProgrammversion();
    // " vom " has five characters: in "8.0 vom ..." it is found at 3, and the timestamp starts at
    // 8.
    return version.mid(version.indexOf(QStringLiteral(" vom ")) + 5);
}

} // namespace

QString GetLaufmarkerPfad()
{
    const QFileInfo log(LogFilePath());
    // Only the last suffix is replaced: a log "a.b.log" has the marker "a.b.laeuft".
    return log.path() + QLatin1Char('/') + log.completeBaseName() + QStringLiteral(".laeuft");
}

QString FehlerberichtOrdnerBasis()
{
    return QFileInfo(LogFilePath()).path() + QStringLiteral("/Lirbo_Fehlerbericht");
}

QString ProjektstandPfad(qint64 prozess)
{
    // The process id keeps running instances apart and lets the next start find the file through
    // the id in the marker.
    return FehlerberichtOrdnerBasis() + QStringLiteral("/Projektstand-%1.cad").arg(prozess);
}

// Many changes within one pass of the message loop lead to a single write, as only the first sets
// the timer.
void ProjektstandVormerken()
{
    if (StandVorgemerkt || !QCoreApplication::instance())
        return;
    StandVorgemerkt = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { SchreibeProjektstand(); });
}

QString GetBerichtKopf()
{
    // Each line ends with a line break, so callers can append their own lines directly.
    return QStringLiteral("Zeit: ") + Jetzt(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + kCrLf
         + QStringLiteral("Programm: Lirbo 8.0, erstellt ") + BuildZeitstempel() + QStringLiteral(" (")
         + QFileInfo(ProgramFilePath()).fileName() + QStringLiteral(")") + kCrLf + QStringLiteral("System: ")
         + QSysInfo::prettyProductName() + QStringLiteral(", Kernel ") + QSysInfo::kernelVersion() + kCrLf;
}

void ReportProgrammfehler(const QString& ort, const std::exception& e)
{
    // An error that arises while a report is open is dropped without being noted, so it can still
    // be reported when it occurs again later.
    if (BerichtOffen)
        return;
    try {
        const QString klasse = ExceptionClassName(e);
        const QString meldung = ExceptionMessage(e);
        const QString schluessel = klasse + QLatin1Char('|') + meldung;
        QStringList& gemeldet = GemeldeteFehler();
        if (gemeldet.size() >= kMaxBerichte || gemeldet.contains(schluessel))
            return;
        gemeldet << schluessel;
        // A C++ exception carries no code address; a signal ends the run and
        // is reported from its marker at the next start.
        TFehlerbericht bericht;
        // Cut to 120 characters, as a class name and place together can get long.
        bericht.Titel = (QStringLiteral("Programmfehler: ") + klasse + QStringLiteral(" in ") + ort).left(120);
        bericht.Text = GetBerichtKopf() + QStringLiteral("Stelle: ") + ort + kCrLf + QStringLiteral("Fehler: ") + klasse
                     + QStringLiteral(": ") + meldung + kCrLf + QStringLiteral("Projekt: ") + LaufmarkerProjekt()
                     + kCrLf + QStringLiteral("(Aufrufkette im angehängten Protokoll)");
        Einreihen(bericht);
    } catch (...) {
        // An exception after queueing began could leave the flag set and block later reports.
        BerichtOffen = false;
    }
}

// Belongs at the start of the program. If the process named in the marker still runs, the marker
// is that of another instance and nothing is reported.
void PruefeVorigenLauf()
{
    try {
        QFile f(GetLaufmarkerPfad());
        if (f.exists() && f.open(QIODevice::ReadOnly)) {
            const QStringList zeilen =
                QString::fromUtf8(f.read(kMaxMarkerBytes)).split(QRegularExpression(QStringLiteral("\r\n|\n")));
            f.close();
            bool zahl = false;
            qint64 pid = zeilen.value(0).trimmed().toLongLong(&zahl);
            // An unreadable first line becomes 0; the test for pid > 0 below then skips the search
            // for a project state.
            if (!zahl)
                pid = 0;
            if (!IsProzessAktiv(pid)) {
                TFehlerbericht bericht;
                bericht.VorigerLauf = true;
                // A trailing line break leaves an empty last entry.
                QStringList inhalt = zeilen;
                // "4711", time and project, each followed by a line break, split into four parts;
                // without the empty last one three remain. Only one is removed, so an empty
                // project line still counts as the third.
                if (!inhalt.isEmpty() && inhalt.last().isEmpty())
                    inhalt.removeLast();
                if (inhalt.size() > 2)
                    bericht.VorigesProjekt = inhalt.at(2).trimmed();
                if (pid > 0 && QFileInfo(ProjektstandPfad(pid)).isFile())
                    bericht.VorigerStand = ProjektstandPfad(pid);
                bericht.Titel = QStringLiteral("Programm nicht ordnungsgemäß beendet (Absturz oder Hängen)");
                bericht.Text = GetBerichtKopf() + QStringLiteral("Voriger Lauf gestartet: ") + inhalt.value(1) + kCrLf
                             + QStringLiteral("Voriges Projekt: ") + bericht.VorigesProjekt + kCrLf
                             + QStringLiteral("(Protokoll des vorigen Laufs angehängt)");
                // A report already queued is not displaced, as there is only one slot.
                if (!BerichtOffen)
                    Einreihen(bericht);
            }
        }
    } catch (...) {
    }
    // Must come after the reading, because it overwrites the same file. It runs even if the check
    // failed, so this run has its marker in any case.
    SchreibeLaufmarker();
}

void SetLaufmarkerProjekt(const QString& datei)
{
    try {
        // The kept state is out of date once a project is opened or saved; if it stayed, the next
        // start would prefer it to the project file.
        QFile::remove(ProjektstandPfad(AktuelleProzessId()));
        LaufmarkerProjekt() = datei;
        // Only an existing marker is updated, so a run without one does not get one by opening a
        // project.
        if (QFileInfo::exists(GetLaufmarkerPfad()))
            SchreibeLaufmarker();
    } catch (...) {
    }
}

void RemoveLaufmarker()
{
    try {
        // The name holds the own process id, so the states of other instances are untouched.
        QFile::remove(ProjektstandPfad(AktuelleProzessId()));
        // Only this run's marker: another instance that took it over, or that
        // runs beside a command-line export, keeps its own.
        QFile f(GetLaufmarkerPfad());
        if (!f.open(QIODevice::ReadOnly))
            return;
        // The first line with the process id is enough for the comparison.
        const QByteArray erste = f.readLine(64).trimmed();
        f.close();
        if (erste == QByteArray::number(AktuelleProzessId()))
            f.remove();
    } catch (...) {
    }
}

// Lets a start show the waiting report before its own dialogs; true means that one was there. The
// timer set by Einreihen still fires later and finds the slot empty.
bool ZeigeWartendenFehlerbericht()
{
    try {
        return ZeigeWartenden();
    } catch (...) {
        BerichtOffen = false;
        return false;
    }
}

// Affects only what is held in memory: already reported errors can be reported again and a waiting
// report is discarded. Marker and report folders on disk stay.
void ResetFehlerbericht()
{
    GemeldeteFehler().clear();
    LaufmarkerProjekt().clear();
    WartenderBericht().reset();
    BerichtOffen = false;
}
