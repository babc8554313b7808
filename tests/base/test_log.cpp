/*
 * Runs the log functions and the journal dialogs against real files in a temporary folder.
 * WriteLog and RotateLogFile take no path: they work on one shared log path, so a test sets up its
 * TempFolder, and where needed SetLogFilePath, before the first write. The log tests then read the
 * bytes back and match single lines against kLine. The journal tests check which answer a dialog
 * gives with and without a MessageRecorder in place.
 */
#include "foundation/Journal.h"
#include "foundation/Logfile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace testsupport;

namespace {

// Group 1 is the optional time, group 2 the level word and group 3 the message. The time is a
// group of its own so that the numbers 2 and 3 hold with or without it.
const QRegularExpression kLine(QStringLiteral(
    "^\\d\\d\\.\\d\\d\\.\\d{4}( \\d\\d:\\d\\d:\\d\\d)? - (DEBUG|INFO|WARNUNG|FEHLER) - (.*)$"));

TEST(Log, WriteLogAppendsOneCrLfLine)
{
    TempFolder tmp;
    WriteLog("abc", 2);
    QString text = tmp.logText();
    ASSERT_TRUE(text.endsWith("\r\n"));
    // The text ends in a line break, so a plain split would give an empty last part and a count of
    // 2.
    QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1);
    auto m = kLine.match(lines[0]);
    ASSERT_TRUE(m.hasMatch()) << lines[0].toStdString();
    EXPECT_EQ(m.captured(2), "WARNUNG");
    EXPECT_EQ(m.captured(3), "abc");
}

TEST(Log, MessageWithLineBreakSpansTwoLines)
{
    TempFolder tmp;
    WriteLog(QString::fromUtf8("erste\r\nzweite \u00fc"), 3);
    QStringList lines = tmp.logText().split("\r\n", Qt::SkipEmptyParts);
    // The date and level stand only before the first line. A break inside a message starts a bare
    // line, so the number of lines is not the number of entries.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(kLine.match(lines[0]).hasMatch());
    EXPECT_EQ(lines[1], QString::fromUtf8("zweite \u00fc"));
}

TEST(Log, RotationKeepsThePreviousRun)
{
    TempFolder tmp;
    SetLogFilePath(tmp.file("Hubrin.log"));
    RotateLogFile();
    WriteLog("erster Lauf", 1);
    // The second rotation is the one under test: it moves the file holding "erster Lauf" aside and
    // starts a new one, whose only line is the creation note.
    RotateLogFile();
    EXPECT_EQ(PreviousLogFilePath(), tmp.file("Hubrin.vorher.log"));
    QString previous = QString::fromUtf8(ReadFileBytes(PreviousLogFilePath()));
    EXPECT_TRUE(previous.contains("erster Lauf"));
    QStringList lines = QString::fromUtf8(ReadFileBytes(LogFilePath())).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1);
    auto m = kLine.match(lines[0]);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(2), "INFO");
    EXPECT_TRUE(m.captured(3).startsWith("Logfile angelegt ("));
    EXPECT_TRUE(m.captured(3).endsWith(")"));
}

TEST(Log, UnwritableLogShowsItsBoxOnceThenUsesStderr)
{
    TempFolder tmp;
    MessageRecorder rec;
    SetLogFilePath(tmp.file("missing/none.log")); // never created
    WriteLog("eins", 1);
    WriteLog("zwei", 1);
    WriteLog("drei", 3);
    // Three failed writes, one of them at level 3, still give a single box.
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0], "Fehler beim speichern des Startlogs");
    EXPECT_EQ(rec.types[0], TMsgDlgType::mtError);
}

TEST(Log, OldLogThatCannotBeMovedIsKept)
{
    TempFolder tmp;
    // A folder cannot be renamed over: put a non-empty folder where the
    // previous log would go, so the rename fails.
    SetLogFilePath(tmp.file("Hubrin.log"));
    ASSERT_TRUE(QDir().mkpath(tmp.file("Hubrin.vorher.log/sub")));
    WriteFileBytes(tmp.file("Hubrin.log"), "alter Inhalt\r\n");
    RotateLogFile();
    QString text = QString::fromUtf8(ReadFileBytes(tmp.file("Hubrin.log")));
    // The creation note is added behind the old content, so a failed rename must not truncate the
    // file.
    EXPECT_TRUE(text.startsWith("alter Inhalt"));
    EXPECT_TRUE(text.contains("Logfile angelegt ("));
}

// Only a regular file is moved aside and created anew: a folder, a link or
// a pipe at the log's path stays as it is (and a pipe blocks nothing; a
// link to a file is written through).
TEST(Log, RotationLeavesWhatIsNoRegularFile)
{
    TempFolder tmp;
    MessageRecorder rec;
    const QString log = tmp.file("Hubrin.log");
    SetLogFilePath(log);
    WriteFileBytes(tmp.file("ziel.txt"), "fremd\r\n");
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<bool()> unchanged;
    } cases[] = {
        {"folder", [&] { QDir().mkpath(log + "/sub"); }, [&] { return QFileInfo(log).isDir(); }},
        {"link", [&] { QFile::link(tmp.file("ziel.txt"), log); },
         [&] { return QFileInfo(log).isSymLink() && ReadFileBytes(tmp.file("ziel.txt")).startsWith("fremd\r\n"); }},
        {"dangling link", [&] { QFile::link(tmp.file("fehlt.txt"), log); },
         [&] { return QFileInfo(log).isSymLink() && !QFile::exists(tmp.file("fehlt.txt")); }},
        {"pipe", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(log).constData(), 0600), 0); },
         [&] { return !QFileInfo(log).isFile() && QFileInfo(log).exists(); }},
    };
    for (const Case& c : cases) {
        QDir(log).removeRecursively();
        QFile::remove(log);
        // A previous log left from an earlier round would make the last check of this round fail.
        QFile::remove(PreviousLogFilePath());
        c.make();
        // Opening a pipe for writing normally waits for a reader, and there is none here. Reaching
        // the checks therefore also shows that neither call waited.
        RotateLogFile();
        WriteLog("weiter", 1);
        EXPECT_TRUE(c.unchanged()) << c.what;
        EXPECT_FALSE(QFileInfo::exists(PreviousLogFilePath())) << c.what;
    }
}

TEST(Journal, HeadlessDefaultsAnswerTheDefaultButton)
{
    TempFolder tmp;
    EXPECT_EQ(JournalMessageDlg("Speichern?", TMsgDlgType::mtConfirmation, mbYesNoCancel), mrYes);
    EXPECT_EQ(JournalMessageDlg("Fehler", TMsgDlgType::mtError, mbOK), mrOk);
    // Without a Yes button the default falls to No.
    EXPECT_EQ(JournalMessageDlg("Weiter?", TMsgDlgType::mtWarning, mbNo | mbCancel), mrNo);
    JournalShowMessage("Hallo");
    QString value = "alt";
    // An unanswered input counts as cancelled: the result is false and the value keeps its old
    // text.
    EXPECT_FALSE(JournalInputQuery("Titel", "Wert", value));
    EXPECT_EQ(value, "alt");
    QString log = tmp.logText();
    EXPECT_TRUE(log.contains("Speichern?"));
    EXPECT_TRUE(log.contains("Hallo"));
}

TEST(Journal, RecorderSeesTextsAndAnswers)
{
    MessageRecorder rec;
    // The recorder's answer replaces the mrYes that the default would give for a question with a
    // Yes button.
    rec.answer = mrNo;
    EXPECT_EQ(JournalMessageDlg("Frage", TMsgDlgType::mtConfirmation, mbYesNo), mrNo);
    JournalShowMessage("Info");
    EXPECT_EQ(rec.messages, QStringList({"Frage", "Info"}));
}

} // namespace
