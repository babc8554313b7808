#pragma once
// Screen and sound recordings for a report: the sound through the system's
// ffmpeg from the microphone, the screen through the maker's recorder. Both
// run as processes of their own, started with argument lists; when one ends
// its file is handed to the report.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QProcess;
class QTimer;

// The ffmpeg program: the setting, else the one on the PATH; empty when it
// is not there.
QString GetFfmpegPfad();
// The screen recorder: the setting, else "Olvenar" in the folder above the program's.
QString GetAufnahmeProgrammPfad();
// "mikrofon.txt" in the per-user data folder; its first line names the microphone.
QString MikrofonDatei();
// "Lirbo Aufnahmen" in the user's documents folder.
QString GetAufnahmeOrdner();

// The first input source of ffmpeg's pulse listing that is no monitor of an
// output; empty when there is none. Lines that do not read as a source are
// skipped.
QString LesePulseQuelle(const QByteArray& listing);
// The microphone: the setting file's first line, else the listing's first input.
QString GetMikrofonName(const QString& ffmpeg);
// The newest "*.mp4" in the recordings folder written at most a second
// before the start; empty when there is none.
QString FindeNeuesteAufnahme(const QDateTime& start);

QStringList QuellenListeArgumente();
QStringList TonaufnahmeArgumente(const QString& mikrofon, const QString& datei);
QStringList AufnahmeProgrammArgumente(const QString& mikrofon);

// The two recordings of one report dialog, and their 500 ms timer.
class TAufnahmen : public QObject {
public:
    explicit TAufnahmen(QObject* parent = nullptr);
    ~TAufnahmen() override;

    // Hands a finished recording to the report.
    std::function<void(const QString& datei)> Anhaengen;
    // The dialog's status line.
    std::function<void(const QString& text)> Status;
    // The sound button's state ("Ton aufnehmen" / "Ton-Aufnahme beenden").
    std::function<void(bool laeuft)> TonGeaendert;
    // The screen recorder started (the dialog steps aside) or ended (it comes back).
    std::function<void(bool laeuft)> RecorderGeaendert;

    void TonaufnahmeKnopf();
    // Ends a running sound recording and attaches its file when it has one.
    void BeendeTonaufnahme();
    void BildschirmaufnahmeKnopf();
    void AufnahmeTimerTick();
    // The dialog closes: the recorder is left running, its recording not attached.
    void RecorderLoslassen();

    bool TonLaeuft() const { return m_ton != nullptr; }
    bool RecorderLaeuft() const { return m_recorder != nullptr; }
    QString Tondatei() const { return m_tondatei; }
    bool TimerAktiv() const;

    // How long ffmpeg gets to finish after "q" (tests shorten it).
    int EndeWarteMs = 5000;

private:
    void TimerAnpassen();

    QProcess* m_ton = nullptr;
    QString m_tondatei;
    QDateTime m_tonStart;
    QProcess* m_recorder = nullptr;
    QDateTime m_recorderStart;
    QTimer* m_timer = nullptr;
};
