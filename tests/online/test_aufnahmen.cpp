// Sound and screen recordings with stand-in programs written by the test.
#include "OnlineTestSupport.h"
#include "StandInSupport.h"
#include "foundation/platformPaths.h"
#include "foundation/platformProzess.h"
#include "online/Aufnahmen.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>


using namespace testsupport;

namespace {

// A listing as ffmpeg prints it for pulse: the output's monitor first.
const QByteArray kListing =
    "Auto-detected sources for pulse:\n"
    "  alsa_output.pci-0000_00_1f.3.analog-stereo.monitor [Monitor of Eingebaut Analog Stereo] (audio)\n"
    "* alsa_input.pci-0000_00_1f.3.analog-stereo [Eingebautes Mikrofon] (audio)\n"
    "  alsa_input.usb-Headset-00.mono-fallback [USB Headset Mono] (audio)\n";

TEST(PulseQuellen, TheFirstInputThatIsNoMonitorIsTheMicrophone)
{
    // A source is passed over if its name ends in ".monitor", if its description begins with
    // "Monitor of", or if its media kinds lack audio. Lines that do not parse are skipped, and a
    // listing without kinds in brackets is still read.
    const struct {
        const char* name;
        QByteArray listing;
        const char* mikrofon;
    } faelle[] = {
        {"aufgenommen", kListing, "alsa_input.pci-0000_00_1f.3.analog-stereo"},
        {"unlesbare Zeile zuerst",
         "Auto-detected sources for pulse:\n  kaputt_ohne_beschreibung\n  halb [offen\n"
         "  alsa_input.usb-Headset-00.mono-fallback [USB Headset Mono]\n",
         "alsa_input.usb-Headset-00.mono-fallback"},
        {"ohne Medienarten (ältere Fassung)", "  a.monitor [Monitor of A]\n* mic_alt [Mikrofon]\n", "mic_alt"},
        {"keine Tonquelle", "  kamera [Video] (video)\n  mic [Mikrofon] (video, audio)\n", "mic"},
        {"Beschreibung mit Klammern", "  mic_usb [USB (vorn) [2]] (audio)\n", "mic_usb"},
        {"nur Monitore", "  a.monitor [Monitor of A] (audio)\n  b [Monitor of B] (audio)\n", ""},
        {"Fehler von pulse", "Cannot list sources: Connection refused\n", ""},
        {"Windows-Zeilenenden", "Auto-detected sources for pulse:\r\n* mic_1 [Mikrofon]\r\n", "mic_1"},
        {"leer", "", ""},
    };
    // An empty result stands for no microphone, whether the listing was empty, held monitors alone
    // or was an error text.
    for (const auto& f : faelle)
        EXPECT_EQ(LesePulseQuelle(f.listing), QString::fromUtf8(f.mikrofon)) << f.name;
}

// A recording stand-in: logs its arguments beside itself, writes its last
// argument (the sound file) and ends on "q" from its standard input.
const QByteArray kFfmpeg = R"(d=$(dirname "$0")
printf '%s|' "$@" >> "$d/aufrufe.txt"; echo >> "$d/aufrufe.txt"
if [ "$2" = "-sources" ]; then cat "$d/listing.txt"; exit 0; fi
for a; do last="$a"; done
printf 'AAC-DATEN' > "$last"
c=$(head -c 1)
[ "$c" = q ] && exit 0
exit 5
)";

// Runs TAufnahmen against shell scripts in place of the real programs. Messages, attached files
// and changes of the sound state are collected in lists, so a test can compare them in order.
class AufnahmeTest : public ::testing::Test {
protected:
    TempFolder tmp;
    // Built from the path of tmp, so tmp has to be declared before it.
    TrustedOnlineSettings trust{tmp.path()};
    MessageRecorder boxen;
    TAufnahmen aufnahmen;
    QStringList angehaengt;
    QList<bool> tonZustaende;
    QString ffmpeg;

    void SetUp() override
    {
        // The script looks for listing.txt and writes aufrufe.txt in its own folder, so all three
        // lie directly in tmp.
        ffmpeg = WriteStandIn(tmp.file("ffmpeg"), kFfmpeg);
        WriteFileBytes(tmp.file("listing.txt"), kListing);
        // The recorder's path is set, but no file is written there. Tests that need the recorder
        // create it themselves.
        Programme(ffmpeg, tmp.file("Olvenar"));
        // Recordings left by an earlier run could be taken for the newest one, and a leftover
        // microphone file would keep the listing from being asked.
        QDir(GetAufnahmeOrdner()).removeRecursively();
        QFile::remove(MikrofonDatei());
        // A short wait, so that a program that does not react to "q" holds the test up only
        // briefly.
        aufnahmen.EndeWarteMs = 300;
        aufnahmen.Anhaengen = [this](const QString& d) { angehaengt << d; };
        aufnahmen.TonGeaendert = [this](bool l) { tonZustaende << l; };
    }
    void TearDown() override
    {
        // The microphone file and the recording folder lie where the program puts them, so they
        // are removed by name here.
        QFile::remove(MikrofonDatei());
        QDir(GetAufnahmeOrdner()).removeRecursively();
    }
    static void Programme(const QString& ffmpeg, const QString& recorder)
    {
        // Changes two fields in a copy of the current settings and leaves the others as
        // TrustedOnlineSettings set them up.
        TOnlineEinstellungen s = OnlineSettings();
        s.FfmpegProgramm = ffmpeg;
        s.AufnahmeProgramm = recorder;
        SetOnlineSettings(s);
    }
    QStringList Aufrufe() const
    {
        // One entry for each start of the script. It prints "|" after every argument, so an entry
        // ends in "|" too.
        return QString::fromUtf8(ReadFileBytes(tmp.file("aufrufe.txt"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    static void Mikrofon(const QByteArray& inhalt)
    {
        // The folder of the microphone file may not exist yet, and writing the file would then
        // fail.
        QDir().mkpath(QFileInfo(MikrofonDatei()).path());
        WriteFileBytes(MikrofonDatei(), inhalt);
    }
};

TEST_F(AufnahmeTest, AnEmptyFirstLineOfTheSettingFileRunsTheListing)
{
    // The first line alone counts. If it is empty, the second is not used in its place, and the
    // name comes from the program's listing.
    Mikrofon("\nalsa_input.zweite_zeile\n");
    EXPECT_EQ(GetMikrofonName(ffmpeg), QStringLiteral("alsa_input.pci-0000_00_1f.3.analog-stereo"));
    // The listing has to be asked for with -sources as second argument, because the script tests
    // "$2" to tell it from a recording.
    EXPECT_EQ(Aufrufe(), QStringList{QStringLiteral("-hide_banner|-sources|pulse|")});

    // Without the old log, an empty list afterwards shows that a name from the file starts no
    // program.
    QFile::remove(tmp.file("aufrufe.txt"));
    // Blanks at both ends are cut off, those inside the name stay.
    Mikrofon("  Mein Mikro mit Blanks  \nanderes\n");
    EXPECT_EQ(GetMikrofonName(ffmpeg), QStringLiteral("Mein Mikro mit Blanks"));
    EXPECT_TRUE(Aufrufe().isEmpty());
}

TEST_F(AufnahmeTest, ASecondPressEndsTheRecordingAndAttachesItsFile)
{
    // Quotes, a semicolon and $(...) would change the command or run another one if the name went
    // through a shell.
    Mikrofon("Mikro \"eins\"; $(rm -rf x)\n");
    aufnahmen.TonaufnahmeKnopf();
    ASSERT_TRUE(aufnahmen.TonLaeuft()) << boxen.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(aufnahmen.TimerAktiv());
    const QString datei = aufnahmen.Tondatei();
    EXPECT_EQ(QFileInfo(datei).path(), GetAufnahmeOrdner());
    // The name carries the start time without colons, for example Ton_2026-12-01_08-00-00.m4a.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Ton_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.m4a$"))
                    .match(QFileInfo(datei).fileName())
                    .hasMatch());
    // Wait until the stand-in has written its file.
    QElapsedTimer uhr;
    uhr.start();
    // The script runs as a process of its own and writes a moment after the press; stopping
    // earlier could leave no file to attach. A new QFileInfo each round avoids a cached size, and
    // five seconds bound the wait.
    while (QFileInfo(datei).size() == 0 && uhr.elapsed() < 5000)
        QThread::msleep(20);
    // The second press sends "q", on which the script ends with code 0. Any other input or a
    // closed one makes it end with 5.
    aufnahmen.TonaufnahmeKnopf();
    EXPECT_FALSE(aufnahmen.TonLaeuft());
    EXPECT_FALSE(aufnahmen.TimerAktiv());
    EXPECT_EQ(angehaengt, QStringList{datei});
    EXPECT_EQ(tonZustaende, (QList<bool>{true, false}));
    EXPECT_TRUE(boxen.messages.isEmpty()) << boxen.messages.join(QLatin1Char('|')).toStdString();
    // The microphone's name, however odd, is one argument.
    EXPECT_EQ(Aufrufe(), QStringList{QStringLiteral("-hide_banner|-loglevel|error|-nostats|-f|pulse|-i|Mikro \"eins\"; "
                                                    "$(rm -rf x)|-ac|1|-c:a|aac|-b:a|96k|")
                                     + datei + QLatin1Char('|')});
}

TEST_F(AufnahmeTest, AStandInThatIgnoresQIsEndedAndOnlyANonEmptyFileIsAttached)
{
    // The first round writes no sound file, the second one byte. Both programs have to be ended by
    // force, and the file alone decides between a message and an attachment.
    for (const bool schreibt : {false, true}) {
        // Written over the same path, so the settings stay valid. The script does not read its
        // input and ignores TERM, so neither "q" nor a polite request to end stops its loop.
        WriteStandIn(ffmpeg, QByteArray("trap '' TERM\nfor a; do last=\"$a\"; done\n")
                                 + (schreibt ? "printf 'X' > \"$last\"\n" : "")
                                 + "while :; do sleep 0.05; done\n");
        // With a name in the file no listing is needed. This script would not answer one, it would
        // loop.
        Mikrofon("mikro\n");
        angehaengt.clear();
        boxen.messages.clear();
        aufnahmen.TonaufnahmeKnopf();
        ASSERT_TRUE(aufnahmen.TonLaeuft());
        const QString datei = aufnahmen.Tondatei();
        QElapsedTimer uhr;
        uhr.start();
        while (schreibt && QFileInfo(datei).size() == 0 && uhr.elapsed() < 5000)
            QThread::msleep(20);
        // Started again so that the limit below measures the ending alone and not the wait for the
        // file.
        uhr.restart();
        aufnahmen.BeendeTonaufnahme();
        // The limit leaves ample room above the 300 ms of EndeWarteMs and still fails if the
        // ending waits for the script itself.
        EXPECT_LT(uhr.elapsed(), 4000) << schreibt;
        EXPECT_FALSE(aufnahmen.TonLaeuft());
        if (schreibt) {
            EXPECT_EQ(angehaengt, QStringList{datei});
            EXPECT_TRUE(boxen.messages.isEmpty());
        } else {
            EXPECT_TRUE(angehaengt.isEmpty());
            EXPECT_EQ(boxen.messages,
                      QStringList{QStringLiteral("Es ist keine Tonaufnahme entstanden. Bitte das Mikrofon prüfen.")});
        }
    }
}

TEST_F(AufnahmeTest, MissingProgramsAndMicrophonesGiveTheirMessages)
{
    // Each press below adds one message, and the list at the end checks them in order. The same
    // text is expected for a sound and for a screen recording without ffmpeg.
    const QString zusatz = QStringLiteral("Für Aufnahmen wird eine kleine Zusatzkomponente benötigt. Bitte einmal im "
                                          "Start-Center auf REC klicken - sie wird dann eingerichtet.");
    Programme(tmp.file("fehlt/ffmpeg"), tmp.file("fehlt/Olvenar"));
    aufnahmen.TonaufnahmeKnopf();
    // Both programs are missing here, yet the message speaks of the recorder, so the recorder is
    // looked for first. Once it exists, the next press reports the missing ffmpeg.
    aufnahmen.BildschirmaufnahmeKnopf();
    WriteStandIn(tmp.file("Olvenar"), "exit 0\n");
    Programme(tmp.file("fehlt/ffmpeg"), tmp.file("Olvenar"));
    aufnahmen.BildschirmaufnahmeKnopf();
    // No source in the listing.
    Programme(ffmpeg, tmp.file("Olvenar"));
    // The one source left is a monitor, so ffmpeg runs but yields no microphone.
    WriteFileBytes(tmp.file("listing.txt"), "  a.monitor [Monitor of A]\n");
    aufnahmen.TonaufnahmeKnopf();
    // A file that is no program.
    Mikrofon("mikro\n");
    WriteFileBytes(tmp.file("kein-programm"), "x");
    // The file exists, so the check for a missing program passes and the start itself fails. The
    // microphone file keeps the listing out of the way.
    Programme(tmp.file("kein-programm"), tmp.file("Olvenar"));
    aufnahmen.TonaufnahmeKnopf();
    Programme(ffmpeg, tmp.file("kein-programm"));
    aufnahmen.BildschirmaufnahmeKnopf();
    EXPECT_EQ(boxen.messages,
              (QStringList{zusatz, QStringLiteral("Das Aufnahme-Programm ist in dieser Installation nicht vorhanden."),
                           zusatz, QStringLiteral("Es wurde kein Mikrofon gefunden."),
                           QStringLiteral("Die Tonaufnahme konnte nicht gestartet werden."),
                           QStringLiteral("Die Bildschirmaufnahme konnte nicht gestartet werden.")}));
    // A failed start must leave no state behind, or the next press would be taken for the end of a
    // recording.
    EXPECT_FALSE(aufnahmen.TonLaeuft());
    EXPECT_FALSE(aufnahmen.RecorderLaeuft());
    EXPECT_FALSE(aufnahmen.TimerAktiv());
    EXPECT_TRUE(angehaengt.isEmpty());
}

// Creates a recording with a chosen age. setFileTime needs an open file, and leaving the function
// closes it again.
void Zeitstempel(const QString& datei, const QDateTime& zeit)
{
    WriteFileBytes(datei, "MP4");
    QFile f(datei);
    f.open(QIODevice::ReadWrite);
    f.setFileTime(zeit, QFileDevice::FileModificationTime);
}

TEST_F(AufnahmeTest, ARecordingFromOneSecondBeforeTheStartCountsAnOlderOneNot)
{
    QDir().mkpath(GetAufnahmeOrdner());
    // A start one minute back keeps the times 20 and 30 seconds after it in the past.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-60);
    Zeitstempel(GetAufnahmeOrdner() + "/alt.mp4", start.addSecs(-2));
    EXPECT_TRUE(FindeNeuesteAufnahme(start).isEmpty());
    // Exactly one second before the start still counts, while the file two seconds before it did
    // not.
    Zeitstempel(GetAufnahmeOrdner() + "/knapp.mp4", start.addSecs(-1));
    EXPECT_EQ(FindeNeuesteAufnahme(start), GetAufnahmeOrdner() + "/knapp.mp4");
    Zeitstempel(GetAufnahmeOrdner() + "/neu.mp4", start.addSecs(20));
    // This file is the newest, but it is a sound file, so the search for a screen recording passes
    // it over.
    Zeitstempel(GetAufnahmeOrdner() + "/neuer.m4a", start.addSecs(30));
    EXPECT_EQ(FindeNeuesteAufnahme(start), GetAufnahmeOrdner() + "/neu.mp4");
}

TEST_F(AufnahmeTest, TheScreenRecorderGetsItsArgumentsAndItsRecordingIsAttachedWhenItEnds)
{
    Mikrofon("mikro 1\n");
    // The script logs its arguments beside itself, stays alive for 0.3 seconds so that the test
    // sees it running, and then writes a recording whose name has a blank.
    const QString recorder = WriteStandIn(
        tmp.file("Olvenar"), QByteArray("printf '%s|' \"$@\" > \"$(dirname \"$0\")/recorder.txt\"\n"
                                        "sleep 0.3\nprintf 'MP4' > '")
                                 + GetAufnahmeOrdner().toUtf8() + "/Aufnahme 1.mp4'\n");
    QList<bool> recorder_zustaende;
    aufnahmen.RecorderGeaendert = [&](bool l) { recorder_zustaende << l; };
    // SetUp removed this folder, and the script writes into it without creating it.
    QDir().mkpath(GetAufnahmeOrdner());
    aufnahmen.BildschirmaufnahmeKnopf();
    ASSERT_TRUE(aufnahmen.RecorderLaeuft()) << boxen.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(boxen.messages.size(), 1);
    EXPECT_TRUE(boxen.messages[0].startsWith(QStringLiteral("Die Bildschirmaufnahme ist bereit.")));
    aufnahmen.BildschirmaufnahmeKnopf(); // a second press while it runs does nothing
    QElapsedTimer uhr;
    uhr.start();
    // The end of the recorder is noticed through the event loop. Sleeping here instead would leave
    // RecorderLaeuft() true until the five seconds are over.
    while (aufnahmen.RecorderLaeuft() && uhr.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(aufnahmen.RecorderLaeuft());
    EXPECT_EQ(angehaengt, QStringList{GetAufnahmeOrdner() + "/Aufnahme 1.mp4"});
    EXPECT_EQ(recorder_zustaende, (QList<bool>{true, false}));
    // The recorder is given the id of this process and the microphone's name, which stays one
    // argument despite its blank.
    EXPECT_EQ(ReadFileBytes(tmp.file("recorder.txt")),
              "--parent|" + QByteArray::number(AktuelleProzessId()) + "|--mic|mikro 1|");
    // Still the one message from the start: neither the second press nor the end of the recording
    // adds another.
    EXPECT_EQ(boxen.messages.size(), 1);
}

} // namespace
