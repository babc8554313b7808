// The letterhead editor offscreen: links as typed, stored links kept,
// logo size and removal, switching off, the preview.
#include "cad/cadtypes.h"
#include "foundation/IniFiles.h"
#include "foundation/Journal.h"
#include "foundation/UserIniU.h"
#include "foundation/globals.h"
#include "foundation/platformShell.h"
#include "lv/LVFormulare.h"
#include "lv/ui/BriefkopfEditorU.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Drives the letterhead dialog without showing it: tests call the form's click handlers directly
// and then read back the ini file, the logo file or the preview. SetUp deletes the user ini,
// points BaseFolder at a temporary folder and replaces three global hooks. These hooks record
// message texts and opened files in the fixture and hand out the answers and the logo path a test
// has set beforehand. Stored values have to be written before a form is constructed, since the
// form fills its controls from them at that point. TearDown puts the hooks back and removes the
// ini again.
class BriefkopfEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetUserSettings();
        QDir().mkpath(QFileInfo(GetUserIniPath()).path());
        QFile::remove(GetUserIniPath());
        // Held by pointer so that the change outlives SetUp and lasts until the fixture is
        // destroyed.
        m_basis = std::make_unique<ScopedChange<QString>>(BaseFolder, tmp.path() + u'/');
        // Comes after the change of BaseFolder, so the forms folder is made for the temporary
        // base.
        QDir().mkpath(FormularOrdner());
        MessageHandler h;
        h.messageDlg = [this](const QString& text, TMsgDlgType, TMsgDlgButtons, int) {
            meldungen << text;
            // Answers are used up in order; once the list is empty every further box gets mrOk.
            // With {mrNo} the first box gets No and a second one OK.
            return antworten.isEmpty() ? mrOk : antworten.takeFirst();
        };
        m_altHandler = SetMessageHandler(h);
        m_altDialog = LogoDateiDialogHook;
        // Reads logodatei when the dialog is asked for, not now, so a test can set another path
        // before each click.
        LogoDateiDialogHook = [this](QWidget*, const QString&, const QString&) { return logodatei; };
        m_altOpen = OpenUrlHook;
        OpenUrlHook = [this](const QUrl& u) {
            geoeffnet << u.toLocalFile();
            return true;
        };
    }
    void TearDown() override
    {
        // The replaced handlers capture this fixture; left in place they would point to a
        // destroyed object.
        SetMessageHandler(m_altHandler);
        LogoDateiDialogHook = m_altDialog;
        OpenUrlHook = m_altOpen;
        QFile::remove(GetUserIniPath());
        ResetUserSettings();
    }
    void Zelle(TBriefkopfForm& f, int zeile, int spalte, const QString& text)
    {
        // The table takes ownership of the new item and deletes the one that was in the cell.
        f.LinkGitter->setItem(zeile, spalte, new QTableWidgetItem(text));
    }
    QString Ini(const char* sektion, const char* schluessel)
    {
        const TUserIniFile ini(GetUserIniPath());
        // The default text tells a missing key from one stored empty. The file is opened anew on
        // each call, so the answer reflects the latest save.
        return ini.ReadString(QLatin1String(sektion), QLatin1String(schluessel), QStringLiteral("<fehlt>"));
    }
    QString Bild(int w, int h, const char* format)
    {
        QImage bild(w, h, QImage::Format_RGB32);
        // A new QImage of this kind has undefined pixels until it is filled.
        bild.fill(Qt::darkRed);
        const QString datei = tmp.filePath(QStringLiteral("logo.") + QLatin1String(format));
        EXPECT_TRUE(bild.save(datei, format));
        return datei;
    }

    QTemporaryDir tmp;
    QStringList meldungen, geoeffnet;
    QList<TModalResult> antworten;
    QString logodatei;

private:
    // Declared after tmp and therefore destroyed before it, while the temporary folder still
    // exists.
    std::unique_ptr<ScopedChange<QString>> m_basis;
    MessageHandler m_altHandler;
    std::function<QString(QWidget*, const QString&, const QString&)> m_altDialog;
    std::function<bool(const QUrl&)> m_altOpen;
};

} // namespace

TEST_F(BriefkopfEditor, AddressesAreTakenAsTypedOrGetHttps)
{
    TBriefkopfForm f;
    EXPECT_EQ(f.size(), QSize(900, 640));
    if (qEnvironmentVariableIsSet("HUBRIN_BRIEFKOPF_BILD"))
        f.grab().save(qEnvironmentVariable("HUBRIN_BRIEFKOPF_BILD"));
    // Without stored links the four suggestions stand without addresses.
    EXPECT_EQ(f.LinkGitter->item(0, 0)->text(), QStringLiteral("Website"));
    EXPECT_EQ(f.LinkGitter->item(3, 0)->text(), QStringLiteral("WhatsApp"));
    Zelle(f, 0, 1, QStringLiteral(" www.dach-huber.de "));
    // An address that has a scheme stays as typed, even in capitals.
    Zelle(f, 1, 1, QStringLiteral("MAILTO:a@b.de"));
    // With the title emptied, the address itself becomes the title.
    Zelle(f, 2, 0, QString());
    Zelle(f, 2, 1, QStringLiteral("x://y"));
    f.CollectControls();
    const auto& l = f.Briefkopf().Links;
    // Four rows, but the last has no address and is dropped. The assertion also guards the index
    // reads below.
    ASSERT_EQ(l.size(), 3u); // Instagram and WhatsApp have no address
    EXPECT_EQ(l[0].URL, QStringLiteral("https://www.dach-huber.de"));
    EXPECT_EQ(l[0].Titel, QStringLiteral("Website"));
    EXPECT_EQ(l[1].URL, QStringLiteral("MAILTO:a@b.de"));
    EXPECT_EQ(l[2].URL, QStringLiteral("x://y"));
    EXPECT_EQ(l[2].Titel, QStringLiteral("x://y"));
}

TEST_F(BriefkopfEditor, EightStoredLinksShowAndSaveEight)
{
    TBriefkopf b;
    for (int i = 1; i <= 8; ++i)
        b.Links.push_back({QStringLiteral("Seite %1").arg(i), QStringLiteral("https://dach.de/%1").arg(i)});
    // Saved before the form exists; eight links are more than the four suggestions, so the table
    // has to grow to the stored number.
    b.SaveToIni(GetUserIniPath(), FormularOrdner());
    TBriefkopfForm f;
    EXPECT_EQ(f.LinkGitter->rowCount(), 8);
    EXPECT_EQ(f.LinkGitter->item(7, 1)->text(), QStringLiteral("https://dach.de/8"));
    f.SpeichernClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Ini("Briefkopf", "Links"), QStringLiteral("8"));
    // Keys count from 1 and table rows from 0: row 7 is Link8URL.
    EXPECT_EQ(Ini("Briefkopf", "Link8URL"), QStringLiteral("https://dach.de/8"));
}

TEST_F(BriefkopfEditor, TheLogoHeightFollowsThePictureAndRemovingDeletesTheFile)
{
    for (const char* format : {"png", "jpg", "bmp"}) {
        SCOPED_TRACE(format);
        logodatei = Bild(400, 100, format);
        {
            TBriefkopfForm f;
            f.LogoWaehlenClick();
            EXPECT_FALSE(f.LogoBild->pixmap().isNull());
            // The picture is 400 by 100, so a width of 80 mm gives a height of 80 * 100 / 400 = 20
            // mm.
            f.Breite->setValue(80);
            f.SpeichernClick();
            EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'\n').toStdString();
        }
        // Compared as numbers, so the spelling in the ini does not matter; a missing key would
        // read as 0 and fail.
        EXPECT_EQ(Ini("Briefkopf", "LogoBreiteMm").toDouble(), 80);
        EXPECT_EQ(Ini("Briefkopf", "LogoHoeheMm").toDouble(), 20);
        const QString logo = FormularOrdner() + QStringLiteral("briefkopf_logo.png");
        ASSERT_TRUE(QFile::exists(logo));
        // Whatever format was chosen, the stored copy is a real PNG, as its first bytes show.
        EXPECT_TRUE(testsupport::ReadFileBytes(logo).startsWith("\x89PNG"));
        {
            // A fresh form, so the removal works on the stored logo and not on one just picked.
            TBriefkopfForm f;
            f.LogoEntfernenClick();
            f.SpeichernClick();
        }
        EXPECT_FALSE(QFile::exists(logo));
        EXPECT_EQ(Ini("Briefkopf", "Logo"), QStringLiteral("<fehlt>"));
    }
    logodatei = tmp.filePath(QStringLiteral("kaputt.png"));
    // The extension is right but the content is text, so decoding fails.
    testsupport::WriteFileBytes(logodatei, "kein Bild");
    TBriefkopfForm f;
    f.LogoWaehlenClick();
    // Exactly one message in the whole test, which also proves that the removals in the loop
    // showed none.
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Das Bild konnte nicht gelesen werden:\r\n")));
    EXPECT_TRUE(f.Briefkopf().Logo.isEmpty());
}

TEST_F(BriefkopfEditor, SwitchingOffKeepsTheStoredValuesAndTurnsOnlyAktivOff)
{
    UserSettings.Firma = QStringLiteral("Dachdeckerei Huber");
    WriteUserData();
    TBriefkopf b;
    b.FussZeilen = QStringLiteral("Sparkasse Rosenheim");
    b.SaveToIni(GetUserIniPath(), FormularOrdner());
    TBriefkopfForm f;
    EXPECT_EQ(f.Firma->text(), QStringLiteral("Dachdeckerei Huber"));
    // Unsaved edits that must not reach the ini when the letterhead is switched off.
    f.Firma->setText(QStringLiteral("Andere GmbH"));
    f.Fusszeilen->setPlainText(QStringLiteral("geändert"));
    // Answering No leaves the stored letterhead active.
    antworten = {mrNo};
    f.AusschaltenClick();
    EXPECT_EQ(Ini("Briefkopf", "Aktiv"), QStringLiteral("1"));
    // Answering Yes closes the dialog as accepted and writes Aktiv as 0, while footer and company
    // keep their stored values.
    antworten = {mrYes};
    f.AusschaltenClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Ini("Briefkopf", "Aktiv"), QStringLiteral("0"));
    EXPECT_EQ(Ini("Briefkopf", "Fuss1"), QStringLiteral("Sparkasse Rosenheim"));
    EXPECT_EQ(Ini("Anwender", "Firma"), QStringLiteral("Dachdeckerei Huber"));
}

TEST_F(BriefkopfEditor, ThePreviewOutlivesTheDialogAndOpensThroughTheCheckedOpener)
{
    QString datei;
    {
        TBriefkopfForm f;
        f.Firma->setText(QStringLiteral("Dachdeckerei Huber"));
        f.VorschauClick();
        // Fetched while the form lives; the file is examined after the form is gone.
        datei = f.VorschauDatei();
    }
    EXPECT_TRUE(meldungen.isEmpty());
    // canonicalFilePath gives an empty string for a file that does not exist, so this also proves
    // the preview is still on disk.
    EXPECT_EQ(geoeffnet, QStringList{QFileInfo(datei).canonicalFilePath()});
    EXPECT_TRUE(testsupport::ReadFileBytes(datei).startsWith("%PDF-"));
    // Nothing was saved.
    EXPECT_FALSE(QFile::exists(GetUserIniPath()));
}
