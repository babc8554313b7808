/*
 * Starts and stops two child processes, ffmpeg for sound and a separate recorder for the screen,
 * and hands the resulting files on through callbacks. The free functions work out program paths,
 * the microphone and the argument lists; the button methods start a process with them and keep its
 * handle. A non-null handle means that recording is under way, and it decides whether the timer
 * runs. The sound recording is ended from here, while the recorder ends on its own and is noticed
 * by the timer tick. Handles are cleared before callbacks run, so a callback sees the new state.
 */
#include "online/Aufnahmen.h"

#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/platformPaths.h"
#include "foundation/platformProzess.h"
#include "online/HttpsClient.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {

// The listing names a few sources; anything longer is no listing of ours.
constexpr qint64 kMaxListing = 256 * 1024;
// Bounds the read of the microphone file, of which only the first line is used.
constexpr qint64 kMaxMikrofonDatei = 4096;
// Two ticks a second keep the seconds shown in the status line from visibly skipping.
constexpr int kTimerMs = 500;
// Length of one wait slice while ffmpeg is ending; EndeWarteMs is used up in steps of this size.
constexpr int kPruefMs = 100;

// The literals hold umlauts as UTF-8, so they are decoded as such before the lookup.
QString T(const char* text)
{
    return Translate(QString::fromUtf8(text));
}

QString ZusatzkomponenteText()
{
    return T("Für Aufnahmen wird eine kleine Zusatzkomponente benötigt. Bitte einmal im Start-Center auf REC klicken "
             "- sie wird dann eingerichtet.");
}

void Info(const QString& text)
{
    JournalMessageDlg(text, TMsgDlgType::mtInformation, mbOK);
}

void Warnung(const QString& text)
{
    JournalMessageDlg(text, TMsgDlgType::mtWarning, mbOK);
}

// ffmpeg, or empty after telling the user how to get it.
QString FfmpegOderHinweis()
{
    const QString ffmpeg = GetFfmpegPfad();
    if (ffmpeg.isEmpty())
        Info(ZusatzkomponenteText());
    return ffmpeg;
}

// A started recording process whose outputs go nowhere (it is never read),
// or none after the warning.
QProcess* StarteAufnahme(QObject* eltern, const QString& programm, const QStringList& argumente,
                         QIODevice::OpenMode modus, const QString& warnung)
{
    auto* p = new QProcess(eltern);
    p->setProcessChannelMode(QProcess::MergedChannels);
    // Without the null device the output would pile up in the QProcess buffer, because nobody
    // reads it.
    p->setStandardOutputFile(QProcess::nullDevice());
    p->start(programm, argumente, modus);
    // Waits without a time limit until the start has succeeded or failed, so callers get either a
    // running process or nullptr, never one still starting.
    if (p->waitForStarted(-1))
        return p;
    // The error text has to be logged before the process object is deleted.
    WriteLog(QStringLiteral("Aufnahme: ") + programm + QStringLiteral(": ") + p->errorString(), llWarnung);
    delete p;
    Warnung(warnung);
    return nullptr;
}

} // namespace

QString GetFfmpegPfad()
{
    const QString gesetzt = OnlineSettings().FfmpegProgramm.trimmed();
    // A configured path wins even when it is wrong: if it names no file the result is empty, and
    // the PATH is not searched instead.
    if (!gesetzt.isEmpty())
        return QFileInfo(gesetzt).isFile() ? gesetzt : QString();
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

QString GetAufnahmeProgrammPfad()
{
    const QString gesetzt = OnlineSettings().AufnahmeProgramm.trimmed();
    // A configured path is returned unchecked; BildschirmaufnahmeKnopf tests whether the file
    // exists.
    if (!gesetzt.isEmpty())
        return gesetzt;
    // cleanPath resolves the "..": a program in /opt/x/bin gives /opt/x/Olvenar.
    return QDir::cleanPath(QFileInfo(ProgramFilePath()).absolutePath() + QStringLiteral("/../Olvenar"));
}

QString MikrofonDatei()
{
    return UserDataFolder() + QStringLiteral("/mikrofon.txt");
}

QString GetAufnahmeOrdner()
{
    QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt may know no documents folder; the home folder then takes its place.
    if (dokumente.isEmpty())
        dokumente = QDir::homePath();
    return QDir::cleanPath(dokumente + QStringLiteral("/Lirbo Aufnahmen"));
}

QString LesePulseQuelle(const QByteArray& listing)
{
    // Each source on a line of its own: "*" for the default or a blank, the
    // name, its description in brackets, and (in newer versions) its media
    // types in parentheses.
    for (const QByteArray& roh : listing.left(kMaxListing).split('\n')) {
        QByteArray zeile = roh.trimmed();
        // The marker goes first, so that the first blank found below is the one after the name.
        if (zeile.startsWith('*'))
            zeile = zeile.mid(1).trimmed();
        const int blank = zeile.indexOf(' ');
        // Empty lines and single words have no blank and are passed over.
        if (blank <= 0)
            continue;
        const QByteArray name = zeile.left(blank);
        const QByteArray rest = zeile.mid(blank + 1).trimmed();
        // The last bracket counts, so a description may hold brackets itself. For "* mic1 [USB
        // [A]] (audio)" the name is "mic1", the description "USB [A]" and the types "(audio)". A
        // heading such as "Sources for pulse:" fails because its rest does not start with "[".
        const int zu = rest.lastIndexOf(']');
        if (!rest.startsWith('[') || zu < 0)
            continue;
        const QByteArray beschreibung = rest.mid(1, zu - 1);
        const QByteArray arten = rest.mid(zu + 1).trimmed();
        // Missing types are accepted, since not every listing has them; types that are present
        // must be in parentheses and include audio.
        if (!arten.isEmpty() && (!arten.startsWith('(') || !arten.endsWith(')') || !arten.contains("audio")))
            continue;
        // A monitor source carries what the speakers play. Either the name or the description is
        // enough to recognise it.
        if (name.endsWith(".monitor") || beschreibung.startsWith("Monitor of"))
            continue;
        const QString text = QString::fromUtf8(name);
        // Bytes that are not valid UTF-8 decode to the replacement character. Such a name could
        // not be passed back to ffmpeg unchanged, so the search goes on with the next line.
        if (!text.contains(QChar::ReplacementCharacter))
            return text;
    }
    return QString();
}

// A non-blank first line in the file is taken as it is, without checking that such a source
// exists, and ffmpeg is then not run at all. A missing, unreadable or blank file leads to the
// listing.
QString GetMikrofonName(const QString& ffmpeg)
{
    QFile datei(MikrofonDatei());
    if (datei.open(QIODevice::ReadOnly)) {
        const QString erste = QString::fromUtf8(datei.read(kMaxMikrofonDatei).split('\n').value(0)).trimmed();
        if (!erste.isEmpty())
            return erste;
    }
    const std::optional<QByteArray> ausgabe = RunProgramTail(ffmpeg, QuellenListeArgumente(), kMaxListing, true);
    return ausgabe ? LesePulseQuelle(*ausgabe) : QString();
}

QString FindeNeuesteAufnahme(const QDateTime& start)
{
    // The recorder names its files itself: the newest one from its run on,
    // with a second's leeway for the clocks of file system and program.
    QDateTime grenze = start.addSecs(-1);
    QString ergebnis;
    QDirIterator it(GetAufnahmeOrdner(), {QStringLiteral("*.mp4")}, QDir::Files);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QDateTime zeit = QFileInfo(pfad).lastModified();
        // The first hit may lie exactly on the limit, later ones must be strictly newer. With a
        // start at 12:00:05 the limit is 12:00:04; a file from 12:00:04 is taken, one from
        // 12:00:30 replaces it, and a second one from 12:00:30 does not.
        if (ergebnis.isEmpty() ? zeit >= grenze : zeit > grenze) {
            ergebnis = pfad;
            grenze = zeit;
        }
    }
    return ergebnis;
}

QStringList QuellenListeArgumente()
{
    return {QStringLiteral("-hide_banner"), QStringLiteral("-sources"), QStringLiteral("pulse")};
}

QStringList TonaufnahmeArgumente(const QString& mikrofon, const QString& datei)
{
    // ffmpeg reads options by position: "-f pulse" applies to the input because it stands before
    // "-i", and the codec options apply to the output file, which must come last. The sound is
    // recorded in mono as AAC.
    return {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
            QStringLiteral("-nostats"),     QStringLiteral("-f"),        QStringLiteral("pulse"),
            QStringLiteral("-i"),           mikrofon,                    QStringLiteral("-ac"),
            QStringLiteral("1"),            QStringLiteral("-c:a"),      QStringLiteral("aac"),
            QStringLiteral("-b:a"),         QStringLiteral("96k"),       datei};
}

QStringList AufnahmeProgrammArgumente(const QString& mikrofon)
{
    // The microphone may be empty when none was found; "--mic" is then followed by an empty
    // argument and the recorder is started all the same.
    return {QStringLiteral("--parent"), QString::number(AktuelleProzessId()), QStringLiteral("--mic"), mikrofon};
}

TAufnahmen::TAufnahmen(QObject* parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(kTimerMs);
    // The timer is only prepared here; TimerAnpassen starts it with the first recording.
    connect(m_timer, &QTimer::timeout, this, [this] { AufnahmeTimerTick(); });
}

TAufnahmen::~TAufnahmen()
{
    // The recorder must be let go first: it is a child object, and the QObject destructor would
    // delete it and so kill the running program.
    RecorderLoslassen();
    if (m_ton) {
        // Not left behind recording: the owner normally ends it first.
        m_ton->kill();
        // Gives the killed process up to a second to be reaped before its object goes. No callback
        // is called on this path, and no file is attached.
        m_ton->waitForFinished(1000);
        delete m_ton;
    }
}

bool TAufnahmen::TimerAktiv() const
{
    return m_timer->isActive();
}

// Has to be called after each change of m_ton or m_recorder, since the timer runs exactly while
// one of them is set.
void TAufnahmen::TimerAnpassen()
{
    if (m_ton || m_recorder) {
        // start() on a running timer would begin its interval anew and delay the next tick.
        if (!m_timer->isActive())
            m_timer->start();
    } else {
        m_timer->stop();
    }
}

// Works as a toggle: with a recording running it ends that one, otherwise it starts a new one. The
// handle is set only once ffmpeg has really started, so each early return leaves the state at "not
// recording".
void TAufnahmen::TonaufnahmeKnopf()
{
    if (m_ton) {
        BeendeTonaufnahme();
        return;
    }
    const QString ffmpeg = FfmpegOderHinweis();
    if (ffmpeg.isEmpty())
        return;
    const QString mikrofon = GetMikrofonName(ffmpeg);
    if (mikrofon.isEmpty()) {
        Info(T("Es wurde kein Mikrofon gefunden."));
        return;
    }
    const QString ordner = GetAufnahmeOrdner();
    // ffmpeg does not create missing folders for its output.
    EnsureFolder(ordner);
    m_tonStart = QDateTime::currentDateTime();
    m_tondatei = ordner + QStringLiteral("/Ton_") + m_tonStart.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"))
                 + QStringLiteral(".m4a");
    // WriteOnly keeps the standard input open, which BeendeTonaufnahme needs to send its "q".
    m_ton = StarteAufnahme(this, ffmpeg, TonaufnahmeArgumente(mikrofon, m_tondatei), QIODevice::WriteOnly,
                           T("Die Tonaufnahme konnte nicht gestartet werden."));
    // StarteAufnahme has already shown the warning.
    if (!m_ton)
        return;
    if (TonGeaendert)
        TonGeaendert(true);
    TimerAnpassen();
}

void TAufnahmen::BeendeTonaufnahme()
{
    if (!m_ton)
        return;
    QProcess* p = m_ton;
    if (p->state() == QProcess::Running) {
        // "q" is ffmpeg's own key for quitting. It then completes the file; an m4a cut off by a
        // kill usually lacks its index and cannot be played.
        p->write("q");
        p->waitForBytesWritten(kPruefMs);
    }
    // Waits in slices of 100 ms: with the default of 5000 that makes at most 50 rounds. After that
    // come terminate and, a second later, kill, so the wait is bounded.
    for (int gewartet = 0; p->state() != QProcess::NotRunning && gewartet < EndeWarteMs; gewartet += kPruefMs)
        p->waitForFinished(kPruefMs);
    if (p->state() != QProcess::NotRunning) {
        p->terminate();
        if (!p->waitForFinished(1000)) {
            p->kill();
            p->waitForFinished(1000);
        }
    }
    // Cleared before the callbacks, so that TonLaeuft() is already false in them and a nested call
    // returns at once.
    m_ton = nullptr;
    delete p;
    if (TonGeaendert)
        TonGeaendert(false);
    if (Status)
        Status(QString());
    TimerAnpassen();
    // Looked at only now that the process has ended and the file no longer grows. A missing or
    // empty file leads to the warning instead of an attachment.
    const QFileInfo datei(m_tondatei);
    if (!datei.isFile() || datei.size() == 0) {
        Warnung(T("Es ist keine Tonaufnahme entstanden. Bitte das Mikrofon prüfen."));
        return;
    }
    if (Anhaengen)
        Anhaengen(m_tondatei);
}

// Only one recorder runs at a time, so a further press does nothing. Unlike the sound button this
// one cannot end the recording; the user does that in the recorder, and AufnahmeTimerTick picks up
// the result.
void TAufnahmen::BildschirmaufnahmeKnopf()
{
    if (m_recorder)
        return;
    const QString recorder = GetAufnahmeProgrammPfad();
    if (!QFileInfo(recorder).isFile()) {
        Info(T("Das Aufnahme-Programm ist in dieser Installation nicht vorhanden."));
        return;
    }
    // In this method ffmpeg serves only to find the microphone name that the recorder gets.
    const QString ffmpeg = FfmpegOderHinweis();
    if (ffmpeg.isEmpty())
        return;
    m_recorder = StarteAufnahme(this, recorder, AufnahmeProgrammArgumente(GetMikrofonName(ffmpeg)),
                                QIODevice::ReadOnly, T("Die Bildschirmaufnahme konnte nicht gestartet werden."));
    if (!m_recorder)
        return;
    // FindeNeuesteAufnahme later compares file times with this moment, so older recordings in the
    // folder are not taken for the new one.
    m_recorderStart = QDateTime::currentDateTime();
    TimerAnpassen();
    Info(T("Die Bildschirmaufnahme ist bereit. Rechts unten siehst Du den Stand.") + QStringLiteral("\n\n")
         + T("ALT + A  =  Aufnahme starten / Pause") + QLatin1Char('\n') + T("ALT + Q  =  Aufnahme beenden")
         + QStringLiteral("\n\n")
         + T("Dieses Fenster wird solange verkleinert. Nach dem Beenden wird die Aufnahme automatisch angehängt."));
    if (RecorderGeaendert)
        RecorderGeaendert(true);
}

void TAufnahmen::AufnahmeTimerTick()
{
    if (m_ton && Status) {
        // A clock set back during the recording would give a negative duration; it is shown as
        // zero.
        const qint64 sekunden = qMax<qint64>(0, m_tonStart.secsTo(QDateTime::currentDateTime()));
        // Minutes are not carried into hours: 125 seconds give "02:05" and 3700 give "61:40".
        const QString dauer = QStringLiteral("%1:%2")
                                  .arg(sekunden / 60, 2, 10, QLatin1Char('0'))
                                  .arg(sekunden % 60, 2, 10, QLatin1Char('0'));
        Status(Format(T("Tonaufnahme läuft: %s"), {dauer}));
    }
    // Polling the state is how the end of the recorder is noticed. The handle is cleared before
    // the callback, and the dialog is told of the end before the file is searched for and
    // attached.
    if (m_recorder && m_recorder->state() == QProcess::NotRunning) {
        delete m_recorder;
        m_recorder = nullptr;
        if (RecorderGeaendert)
            RecorderGeaendert(false);
        const QString datei = FindeNeuesteAufnahme(m_recorderStart);
        if (datei.isEmpty())
            Info(T("Es wurde keine Bildschirmaufnahme gefunden."));
        else if (Anhaengen)
            Anhaengen(datei);
    }
    TimerAnpassen();
}

// Hands the process object over to itself: without a parent it outlives this object, and it
// deletes itself once the recorder ends. With m_recorder cleared, the tick no longer watches for
// its file.
void TAufnahmen::RecorderLoslassen()
{
    if (!m_recorder)
        return;
    // The recorder goes on as a program of its own; only our handle goes.
    m_recorder->setParent(nullptr);
    QProcess* p = m_recorder;
    m_recorder = nullptr;
    p->closeReadChannel(QProcess::StandardOutput);
    // A QProcess kills its child when destroyed; letting it go keeps the recorder alive.
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    TimerAnpassen();
}
