// The hint-message store and its dialog: the ".hnt" object stream, the
// switches, and a hint switched off surviving a restart.
#include "WidgetTestSupport.h"
#include "foundation/Crc32.h"
#include "foundation/HintDlgs.h"
#include "foundation/UnitStartup.h"
#include "foundation/Win1252.h"
#include "foundation/ui/BaseFormU.h"
#include "foundation/ui/HintDlgs.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Writes the lowest byte first, whatever the machine's byte order: 1000000 is 0x000F4240 and
// becomes 40 42 0F 00.
QByteArray Int32(qint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((quint32(v) >> (8 * i)) & 0xFF);
    return b;
}

QByteArray String(const QString& s)
{
    // The length counts Windows-1252 bytes, not characters of the UTF-8 form: "Größe" counts 5
    // here but 7 in UTF-8.
    const QByteArray bytes = ToWin1252(s);
    return Int32(qint32(bytes.size())) + bytes;
}

// A class is marked in the stream by the CRC of its name, not by the name itself. The name must be
// passed in upper case, as it is not converted here.
QByteArray ClassNum(const char* upperName)
{
    return Int32(qint32(AsciiCRC32(upperName)));
}

// One hint as the file holds it.
QByteArray HintBytes(const QString& text, bool anzeigen, bool compressed = false)
{
    // The text is stored as Windows-1252, but the length and CRC after it are those of the UTF-8
    // form. Taking both from the stored bytes would go wrong at the first umlaut.
    const QByteArray utf8 = text.toUtf8();
    return ClassNum("THINTMESSAGE") + Hex("14 00000000") + Int32(0) + QByteArray(1, char(compressed))
         + String(text) + QByteArray(1, char(anzeigen)) + Int32(qint32(utf8.size()))
         + Int32(qint32(Crc32Buffer(utf8.constData(), quint32(utf8.size()), 0xFFFFFFFFu)));
}

class HintStore : public ::testing::Test {
protected:
    // Must stay above file, whose initialiser already uses the folder.
    TempFolder temp;
    QString file = temp.file(QStringLiteral("Hubrin.hnt"));

    void SetUp() override
    {
        // Starting the units reads the store, so the path has to be set before.
        SetHintFilePath(file);
        StartUnits(FoundationUnits());
    }
    void TearDown() override
    {
        // Stopping the units writes the store, so the path may be cleared only afterwards.
        StopUnits();
        SetHintFilePath(QString());
    }
    // Simulates the end and new start of the program: stopping saves the list, starting reads it
    // back from the file.
    void Restart()
    {
        StopUnits();
        StartUnits(FoundationUnits());
    }
};

TEST_F(HintStore, FileLayout)
{
    FindOrAddHintMessage(QStringLiteral("Erst speichern"))->Anzeigen = false;
    HintMessages->ToggleKeineAnzeigen();
    ASSERT_TRUE(SaveHintMessages());
    // After the list's header come the number of hints, the hints themselves and the two switches.
    // The closing 00 01 means ImmerAnzeigen off and KeineAnzeigen on.
    const QByteArray expected = ClassNum("THINTMESSAGELIST") + Hex("14 02000000 00 02") + Int32(1)
                              + HintBytes(QStringLiteral("Erst speichern"), false) + Hex("00 01");
    EXPECT_EQ(ToHex(ReadFileBytes(file)), ToHex(expected));
}

TEST_F(HintStore, OlderListVersionsLackTheSwitches)
{
    struct Case { quint8 version; QByteArray tail; bool immer, keine; };
    // Version 0 ends after the hints, version 1 adds ImmerAnzeigen, and version 2 adds
    // KeineAnzeigen as well. A switch the file lacks is read as false.
    const Case cases[] = {{0, {}, false, false}, {1, Hex("01"), true, false}, {2, Hex("00 01"), false, true}};
    for (const Case& c : cases) {
        // Must come before the file is written, because stopping saves the running list to the
        // same path and would overwrite the prepared bytes.
        StopUnits();
        WriteFileBytes(file, ClassNum("THINTMESSAGELIST") + Hex("14 02000000 00") + QByteArray(1, char(c.version))
                                 + Int32(1) + HintBytes(QStringLiteral("Alt"), false) + c.tail);
        StartUnits(FoundationUnits());
        ASSERT_EQ(HintMessages->Count(), 1) << int(c.version);
        EXPECT_EQ(HintMessages->ImmerAnzeigen, c.immer) << int(c.version);
        EXPECT_EQ(HintMessages->KeineAnzeigen, c.keine) << int(c.version);
        EXPECT_FALSE(FindOrAddHintMessage(QStringLiteral("Alt"))->Anzeigen);
    }
}

TEST_F(HintStore, TextsAndTheirIdentity)
{
    THintMessage hint;
    hint.SetText(QStringLiteral("Größe prüfen"));
    // The text has 12 characters, but ö, ß and ü take two bytes each in UTF-8.
    EXPECT_EQ(hint.TextLength, 15); // UTF-8 bytes
    EXPECT_EQ(hint.TextCRC, HintTextCRC(QStringLiteral("Größe prüfen")));
    hint.Anzeigen = false;
    // Clearing the text resets length and CRC but leaves Anzeigen as it was set.
    hint.SetText(QString());
    EXPECT_EQ(hint.TextLength, 0);
    EXPECT_EQ(hint.TextCRC, 0u);
    EXPECT_FALSE(hint.Anzeigen);
    hint.Compressed = true;
    EXPECT_EQ(hint.GetText(), QStringLiteral("Invalid compressed Data"));

    // The CRC covers the length modulo 65536: these two share one switch.
    const QString shortText = QStringLiteral("a");
    // This text has 65537 bytes, and 65537 modulo 65536 is 1. Its CRC therefore covers only the
    // "a", just as for the short text, and the lookup finds the same entry.
    const QString longText = shortText + QString(65536, QLatin1Char('x'));
    THintMessage* first = FindOrAddHintMessage(shortText);
    EXPECT_EQ(FindOrAddHintMessage(longText), first);
    EXPECT_EQ(FindOrAddHintMessage(shortText), first);
    EXPECT_NE(FindOrAddHintMessage(QStringLiteral("b")), first);
    EXPECT_EQ(HintMessages->Count(), 2);
}

TEST_F(HintStore, SwitchesExcludeEachOther)
{
    HintMessages->ToggleImmerAnzeigen();
    EXPECT_TRUE(HintMessages->ImmerAnzeigen);
    HintMessages->ToggleKeineAnzeigen();
    EXPECT_TRUE(HintMessages->KeineAnzeigen);
    EXPECT_FALSE(HintMessages->ImmerAnzeigen);
    HintMessages->ToggleKeineAnzeigen();
    EXPECT_FALSE(HintMessages->KeineAnzeigen);
    // Switching one off does not bring back the other that it had cleared.
    EXPECT_FALSE(HintMessages->ImmerAnzeigen);
}

TEST_F(HintStore, DamagedFileIsSetAsideAndEveryHintShowsAgain)
{
    StopUnits();
    // Announces a million hints and then ends, so reading fails at the first one.
    const QByteArray garbage = ClassNum("THINTMESSAGELIST") + Hex("14 02000000 00 02") + Int32(1000000);
    WriteFileBytes(file, garbage);
    MessageRecorder boxes;
    StartUnits(FoundationUnits());
    ASSERT_NE(HintMessages, nullptr);
    EXPECT_EQ(HintMessages->Count(), 0);
    EXPECT_FALSE(QFile::exists(file));
    // The damaged file is kept byte for byte under a new name, which frees the old name for the
    // next save.
    EXPECT_EQ(ReadFileBytes(file + QStringLiteral(".defekt")), garbage);
    EXPECT_TRUE(FindOrAddHintMessage(QStringLiteral("x"))->Anzeigen);
}

TEST_F(HintStore, EmptyEntriesAreDroppedSoTheRestIsSaved)
{
    FindOrAddHintMessage(QStringLiteral("eins"))->Anzeigen = false;
    // Sits between two real hints, so the test also shows that saving goes on after the gap.
    HintMessages->Add(nullptr); // as a damaged entry leaves it
    FindOrAddHintMessage(QStringLiteral("zwei"))->Anzeigen = false;
    Restart();
    EXPECT_EQ(HintMessages->Count(), 2);
    EXPECT_FALSE(FindOrAddHintMessage(QStringLiteral("eins"))->Anzeigen);
    EXPECT_FALSE(FindOrAddHintMessage(QStringLiteral("zwei"))->Anzeigen);
}

TEST_F(HintStore, WriteErrorLosesOnlyTheRun)
{
    // A plain file occupies the name that the path needs as a folder, so the store cannot be
    // written there.
    WriteFileBytes(temp.file(QStringLiteral("kein-ordner")), "Datei");
    SetHintFilePath(temp.file(QStringLiteral("kein-ordner/Hubrin.hnt")));
    FindOrAddHintMessage(QStringLiteral("eins"));
    EXPECT_FALSE(SaveHintMessages());
    StopUnits(); // ignores the error
    // Set back before the start, so that the next run looks at the usual path, where this test has
    // saved nothing.
    SetHintFilePath(file);
    StartUnits(FoundationUnits());
    EXPECT_EQ(HintMessages->Count(), 0);
}

// --- the dialog -------------------------------------------------------------------

struct DialogView {
    bool checked = false;
    QStringList lines;
    QList<QRect> lineGeometry;
    int clientWidth = 0;
    QStringList buttons;
};

// Copies everything into plain values, because the tests look at them after the dialog has closed.
// The line labels are numbered from 1, and the first missing number ends the search.
DialogView Inspect(QWidget* dialog)
{
    DialogView v;
    v.clientWidth = dialog->width();
    if (auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("CheckBox1")))
        v.checked = box->isChecked();
    for (int i = 1;; ++i) {
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("Zeile") + QString::number(i));
        if (!label)
            break;
        v.lines << label->text();
        v.lineGeometry << label->geometry();
    }
    for (TBitBtn* b : dialog->findChildren<TBitBtn*>())
        v.buttons << b->objectName();
    return v;
}

// Answers the dialog: sets the check box, then clicks the named button.
ModalAnswer* Answer(DialogView& seen, bool check, const char* button)
{
    // Holds seen by reference, so the DialogView must outlive the returned object; the tests
    // declare it first for that reason. The caller owns the result.
    return new ModalAnswer([&seen, check, button](QWidget* dialog) {
        // Has to run before the check box is changed, so that seen.checked is the state the dialog
        // opened with.
        seen = Inspect(dialog);
        dialog->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(check);
        if (button)
            dialog->findChild<TBitBtn*>(QLatin1String(button))->click();
        else
            dialog->close();
    });
}

class HintDialog : public HintStore {};

TEST_F(HintDialog, SwitchedOffSurvivesARestart)
{
    const QString text = QStringLiteral("Bitte zuerst eine Fläche wählen.");
    DialogView seen;
    // Must be in place before ShowHintMessage, which returns only once the dialog has been
    // answered.
    std::unique_ptr<ModalAnswer> answer(Answer(seen, true, "BitBtnOK"));
    EXPECT_TRUE(ShowHintMessage(QStringLiteral("Hinweis"), text));
    ASSERT_TRUE(answer->Shown());
    EXPECT_FALSE(seen.checked);
    EXPECT_EQ(seen.lines, QStringList{text});

    // This answer stays unused through the next two calls, since no dialog opens and the result is
    // true at once. It serves the dialog that "show all" brings up further down.
    answer.reset(Answer(seen, false, "BitBtnOK"));
    EXPECT_TRUE(ShowHintMessage(QStringLiteral("Hinweis"), text));
    EXPECT_FALSE(answer->Shown());

    Restart();
    EXPECT_TRUE(ShowHintMessage(QStringLiteral("Hinweis"), text));
    EXPECT_FALSE(answer->Shown());

    // "Show all" brings it back checked; confirming cleared switches it on.
    HintMessages->ToggleImmerAnzeigen();
    EXPECT_TRUE(ShowHintMessage(QStringLiteral("Hinweis"), text));
    ASSERT_TRUE(answer->Shown());
    EXPECT_TRUE(seen.checked);
    HintMessages->ToggleImmerAnzeigen();
    EXPECT_TRUE(FindOrAddHintMessage(text)->Anzeigen);
}

TEST_F(HintDialog, CancelAndCloseLeaveTheSwitch)
{
    const QString text = QStringLiteral("Abbrechen möglich");
    // The second round passes no button and closes the window instead. The cast is needed because
    // a bare nullptr has a type of its own, and the list must have a single element type.
    for (const char* button : {"BitBtnCancel", static_cast<const char*>(nullptr)}) {
        DialogView seen;
        std::unique_ptr<ModalAnswer> answer(Answer(seen, true, button));
        EXPECT_FALSE(ShowHintMessage(QStringLiteral("Hinweis"), text, 0, true));
        ASSERT_TRUE(answer->Shown());
        EXPECT_TRUE(seen.buttons.contains(QStringLiteral("BitBtnCancel")));
        // The box was ticked before cancelling, so the tick must be dropped. The second round also
        // relies on this, as the hint has to appear again.
        EXPECT_TRUE(FindOrAddHintMessage(text)->Anzeigen);
    }
}

TEST_F(HintDialog, NoneShownWithKeineAnzeigen)
{
    HintMessages->ToggleKeineAnzeigen();
    DialogView seen;
    std::unique_ptr<ModalAnswer> answer(Answer(seen, false, "BitBtnOK"));
    // The hint is new and its own switch is on, so KeineAnzeigen alone suppresses it. The result
    // is true, as if OK had been clicked, even though cancelling was offered.
    EXPECT_TRUE(ShowHintMessage(QStringLiteral("Hinweis"), QStringLiteral("nie"), 0, true));
    EXPECT_FALSE(answer->Shown());
}

TEST_F(HintDialog, LinesAlignedByTheirMark)
{
    // Lines end at \r; a leading \x02 centres a line, \x03 aligns it right, and no mark means
    // left. The marks do not appear in the labels. A hex escape takes in every hex digit that
    // follows, so text starting with a to f must not come directly after a mark.
    const QString text = QStringLiteral("\x02Überschrift\rerste Zeile, etwas länger\r\x03rechts");
    DialogView seen;
    std::unique_ptr<ModalAnswer> answer(Answer(seen, false, "BitBtnOK"));
    EXPECT_TRUE(ShowHintMessage(QStringLiteral("Hinweis"), text, 17));
    ASSERT_TRUE(answer->Shown());
    ASSERT_EQ(seen.lines.size(), 3);
    EXPECT_EQ(seen.lines[0], QStringLiteral("Überschrift"));
    const QRect centred = seen.lineGeometry[0];
    EXPECT_NEAR(centred.left() + centred.width() / 2.0, seen.clientWidth / 2.0, 2.0);
    EXPECT_EQ(seen.lineGeometry[1].left(), 42);
    EXPECT_EQ(seen.lineGeometry[1].top() - seen.lineGeometry[0].top(), seen.lineGeometry[2].top() - seen.lineGeometry[1].top());
    EXPECT_EQ(seen.lineGeometry[0].top(), 5);
    // The right-aligned line ends 5 pixels before the edge; the tolerance covers rounding and
    // QRect::right() being the last column inside.
    EXPECT_NEAR(seen.lineGeometry[2].right(), seen.clientWidth - 5, 2.0);
    EXPECT_TRUE(seen.buttons.contains(QStringLiteral("BitBtnHelp")));
}

} // namespace
