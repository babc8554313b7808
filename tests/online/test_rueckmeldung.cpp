// The wish-and-error dialog against a loopback service host.
#include "ServiceTestSupport.h"
#include "StandInSupport.h"
#include "online/Aufnahmen.h"
#include "foundation/UserIniU.h"
#include "foundation/globals.h"
#include "online/Rueckmeldung.h"
#include "online/ui/RueckmeldungU.h"
#include "foundation/ui/MaskenStilU.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QAbstractScrollArea>
#include <QThread>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The dialog exists once at most and is reached through Instanz(), so the helpers below are static
// and act on whichever dialog is open. The server's answers and the answer to the consent question
// come from members that a test can change before sending.
class RueckmeldungDialog : public ::testing::Test, public ServiceHostTest {
protected:
    MessageRecorder boxen;
    QStringList fragen;
    // mrYes sends with consent and mrNo sends without it; mrCancel stops the sending. The value is
    // read when the question is asked, so a test may set it after opening the dialog.
    TModalResult zustimmung = mrNo;
    QList<QByteArray> pfade;
    // The server hands out attachment ids from here, so the first upload of a test goes to
    // /api/rueckmeldung/anhang/100/teil and the next one would use 101.
    qint64 naechsterAnhang = 100;
    std::function<TModalResult(const QString&, const QString&)> m_alteFrage = TRueckmeldungForm::ZustimmungsFrage;

    void SetUp() override
    {
        // As in the program: the mask style gives the form its title bar.
        MaskenStilInitialization();
        // The settings are global; the reset before and after a test keeps one test's name and
        // e-mail out of the next.
        ResetUserSettings();
        // Stands in for the real question box, which would wait for a user, and notes each title
        // so that tests can count how often it was asked.
        TRueckmeldungForm::ZustimmungsFrage = [this](const QString& titel, const QString&) {
            fragen << titel;
            return zustimmung;
        };
        server.handler = [this](const HttpRequest& r) {
            pfade << r.path;
            const TJson body = Body(r);
            if (r.path == "/api/rueckmeldung")
                return Json(200, R"({"ok":true,"id":12,"meldung":"Danke!"})");
            if (r.path == "/api/rueckmeldung/12/anhang")
                return Json(200, R"({"ok":true,"anhang_id":)" + QByteArray::number(naechsterAnhang++) + "}");
            if (r.path.endsWith("/teil")) {
                // The answer must name the number of bytes received so far: a part of 3000 decoded
                // bytes at offset 0 is confirmed with 3000.
                const qint64 n = QByteArray::fromBase64(QByteArray::fromStdString(body.value("daten", ""))).size();
                return Json(200, R"({"ok":true,"empfangen":)" + QByteArray::number(body.value("offset", 0) + n) + "}");
            }
            return Json(200, R"({"ok":true})");
        };
    }
    void TearDown() override
    {
        // A test may end with the dialog open or already closed. It is deleted before the hook is
        // restored and the styling is taken down.
        if (TRueckmeldungForm* f = TRueckmeldungForm::Instanz())
            delete f;
        TRueckmeldungForm::ZustimmungsFrage = m_alteFrage;
        ResetUserSettings();
        MaskenStilFinalization();
    }
    // Without a kind the dialog opens with neither radio button chosen; "wunsch" and "fehler"
    // preselect one.
    static TRueckmeldungForm* Oeffnen(const QString& art = QString())
    {
        TRueckmeldungForm::ShowRueckmeldung(art);
        return TRueckmeldungForm::Instanz();
    }
    // Finds a part of the dialog by object name. It needs an open dialog, and a wrong name or type
    // gives a null pointer that the callers use unchecked.
    template <class W>
    static W* Teil(const char* name)
    {
        return TRueckmeldungForm::Instanz()->findChild<W*>(QLatin1String(name));
    }
    static void Ausfuellen(const QString& titel, const QString& text)
    {
        Teil<QLineEdit>("edTitel")->setText(titel);
        Teil<QPlainTextEdit>("mmBeschreibung")->setPlainText(text);
    }
    // Carries out pending deleteLater() calls; after a successful sending Instanz() is checked for
    // null only once this has run.
    static void Geschlossen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Makes a file of the given length by setting its size instead of writing data, which keeps
    // files near the limit of 300 MB cheap where the file system supports sparse files.
    QString Sparsam(const char* name, qint64 groesse) const
    {
        QFile f(tmp.file(QLatin1String(name)));
        f.open(QIODevice::WriteOnly);
        f.resize(groesse);
        return f.fileName();
    }
};

TEST_F(RueckmeldungDialog, AKindThenATitleAndADescriptionAreAskedFor)
{
    TRueckmeldungForm* form = Oeffnen();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isModal());
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Wunsch oder Fehler melden"));
    EXPECT_FALSE(Teil<QRadioButton>("rbWunsch")->isChecked());
    EXPECT_FALSE(Teil<QRadioButton>("rbFehler")->isChecked());
    EXPECT_TRUE(Teil<QPushButton>("btDiktat")->isHidden());
    EXPECT_TRUE(Teil<QLabel>("lbBeschreibungHinweis")->isHidden());
    const QRect frei = form->screen()->availableGeometry();
    EXPECT_LE(form->frameGeometry().height(), frei.height());
    EXPECT_TRUE(frei.contains(form->geometry().center()));

    // Title and text are filled in while the kind is still open, so the message can only come from
    // the missing kind.
    Ausfuellen(QStringLiteral("Titel"), QStringLiteral("Text"));
    form->SendeRueckmeldung();
    EXPECT_EQ(boxen.messages, QStringList{QStringLiteral("Bitte wähle, ob es ein Wunsch oder ein Fehler ist.")});

    Teil<QRadioButton>("rbFehler")->setChecked(true);
    EXPECT_FALSE(Teil<QLabel>("lbBeschreibungHinweis")->isHidden());
    // Blanks and line breaks do not count as input; both attempts lead to the same message.
    Ausfuellen(QStringLiteral("   "), QStringLiteral("Text"));
    form->SendeRueckmeldung();
    Ausfuellen(QStringLiteral("Titel"), QStringLiteral(" \n "));
    form->SendeRueckmeldung();
    EXPECT_EQ(boxen.messages.mid(1), QStringList(2, QStringLiteral("Bitte gib einen Titel und eine Beschreibung ein.")));
    EXPECT_TRUE(server.requests.isEmpty());
    // The checks come before the consent question, so an incomplete report neither asks anything
    // nor reaches the server.
    EXPECT_TRUE(fragen.isEmpty());
}

// However low the screen, the form stays on it and "Senden" and
// "Abbrechen" in sight below its contents; a tall screen needs no scrolling.
TEST_F(RueckmeldungDialog, TheFormFitsEveryScreenHeightWithItsButtonsInSight)
{
    for (const int hoehe : {600, 768, 1000, 1440}) {
        SCOPED_TRACE(hoehe);
        TRueckmeldungForm* form = Oeffnen(QStringLiteral("fehler"));
        ASSERT_TRUE(form);
        // Takes the screen height as a number, so low and tall screens can be tried on any
        // machine. At 600 the form may be at most 592 high.
        form->Einpassen(hoehe);
        EXPECT_LE(form->height(), hoehe - 8);
        for (const char* name : {"btSenden", "btAbbrechen"}) {
            auto* knopf = Teil<QPushButton>(name);
            // The button is not necessarily a direct child of the form, so its position is mapped
            // into form coordinates before the comparison.
            const QRect r(knopf->mapTo(form, QPoint(0, 0)), knopf->size());
            EXPECT_TRUE(form->rect().contains(r)) << name;
            // Lying inside the form is not enough: a button within the scrolled contents could
            // still be moved out of sight.
            EXPECT_FALSE(Teil<QWidget>("Inhalt")->isAncestorOf(knopf)) << name << " scrolls away";
        }
        auto* rollen = Teil<QAbstractScrollArea>("Rollbereich");
        if (hoehe >= 1000) {
            // A maximum of 0 means that there is nothing to scroll.
            EXPECT_EQ(rollen->verticalScrollBar()->maximum(), 0);
        }
        // Each height starts with a fresh dialog instead of one that was already fitted to another
        // height.
        delete form;
        Geschlossen();
    }
}

TEST_F(RueckmeldungDialog, ThreeHundredMebibytesPassAndOneByteMoreIsRefused)
{
    TRueckmeldungForm* form = Oeffnen(QStringLiteral("wunsch"));
    // One byte below the limit, so that the one-byte file brings the sum to exactly the limit,
    // which is still allowed.
    const QString gross = Sparsam("gross.bin", MaxAnhaengeBytes - 1);
    const QString eins = Sparsam("eins.bin", 1);
    const QString noch = Sparsam("noch.bin", 1);
    form->AnhangHinzufuegen(gross);
    form->AnhangHinzufuegen(eins);
    // Adding the same path again changes nothing: the list keeps two entries.
    form->AnhangHinzufuegen(eins);
    EXPECT_EQ(form->Anhaenge(), (QStringList{gross, eins}));
    EXPECT_EQ(Teil<QLabel>("lbAnhangInfo")->text(), QStringLiteral("Anhänge: 2, zusammen 300,0 MB (höchstens 300 MB)"));
    Ausfuellen(QStringLiteral("Großes Video"), QStringLiteral("Bitte ansehen"));

    // The file is accepted into the list although it exceeds the limit by one byte; the sum is
    // checked on sending.
    form->AnhangHinzufuegen(noch);
    form->SendeRueckmeldung();
    EXPECT_EQ(boxen.messages,
              QStringList{QStringLiteral("Die Anhänge sind zusammen größer als 300 MB. Bitte einen Teil entfernen.")});
    EXPECT_TRUE(server.requests.isEmpty());

    // Exactly the limit goes out; the server refuses, the dialog stays as it was.
    Teil<QListWidget>("lbAnhaenge")->setCurrentRow(2);
    Teil<QPushButton>("btEntfernen")->click();
    server.handler = [](const HttpRequest&) { return Json(200, R"({"ok":false,"meldung":"Gerade nicht."})"); };
    form->SendeRueckmeldung();
    // One request in all: after a refused report no attachment is uploaded. The report itself
    // already announced that attachments would follow.
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(Body(server.requests[0])["anhaenge_folgen"], true);
    EXPECT_EQ(boxen.messages.last(), QStringLiteral("Gerade nicht."));
    EXPECT_EQ(boxen.types.last(), TMsgDlgType::mtWarning);
    ASSERT_EQ(TRueckmeldungForm::Instanz(), form);
    // Button, attachments and text are as before, so the user can simply send again.
    EXPECT_TRUE(Teil<QPushButton>("btSenden")->isEnabled());
    EXPECT_EQ(form->Anhaenge(), (QStringList{gross, eins}));
    EXPECT_EQ(Teil<QLineEdit>("edTitel")->text(), QStringLiteral("Großes Video"));
}

TEST_F(RueckmeldungDialog, ADeletedFileIsListedAsNotSentWhileTheRestGoes)
{
    TRueckmeldungForm* form = Oeffnen(QStringLiteral("fehler"));
    const QString weg = tmp.file(QStringLiteral("weg.txt"));
    const QString bleibt = tmp.file(QStringLiteral("bleibt.txt"));
    const QString leer = tmp.file(QStringLiteral("leer.txt"));
    WriteFileBytes(weg, QByteArray(2048, 'w'));
    WriteFileBytes(bleibt, QByteArray(3000, 'b'));
    WriteFileBytes(leer, QByteArray());
    for (const QString& d : {weg, bleibt, leer})
        form->AnhangHinzufuegen(d);
    // Removed after it was added, so the loss has to be noticed while sending.
    QFile::remove(weg);
    form->AnhangHinzufuegen(QString());
    // The empty path is ignored, and the sum is taken from the files that exist now: 3000 + 0
    // bytes show as 3 KB, while counting the 2048 removed bytes would show 5 KB. The missing file
    // still counts among the three entries.
    EXPECT_EQ(Teil<QLabel>("lbAnhangInfo")->text(), QStringLiteral("Anhänge: 3, zusammen 3 KB (höchstens 300 MB)"));
    Ausfuellen(QStringLiteral("Absturz"), QStringLiteral("Beim Speichern"));
    Teil<QPlainTextEdit>("mmLinks")->setPlainText(QStringLiteral("https://a.example\nhttps://b.example"));
    Teil<QLineEdit>("edName")->setText(QStringLiteral("  Erika Dachdecker "));
    Teil<QLineEdit>("edEMail")->setText(QStringLiteral("erika@dach.example"));
    zustimmung = mrYes;

    form->SendeRueckmeldung();
    Geschlossen();
    EXPECT_FALSE(TRueckmeldungForm::Instanz());
    EXPECT_EQ(fragen, QStringList{QStringLiteral("Darf die Gemeinschaft mitlesen?")});
    // The removed file causes no request at all, so "bleibt.txt" gets the id 100 and one part. The
    // empty file is announced but has no part to send. The closing call comes last.
    EXPECT_EQ(pfade, (QList<QByteArray>{"/api/rueckmeldung", "/api/rueckmeldung/12/anhang",
                                        "/api/rueckmeldung/anhang/100/teil", "/api/rueckmeldung/12/anhang",
                                        "/api/rueckmeldung/12/abschluss"}));
    const TJson bericht = Body(server.requests[0]);
    std::vector<std::string> keys;
    for (auto it = bericht.begin(); it != bericht.end(); ++it)
        keys.push_back(it.key());
    // TJson keeps the keys in the order they were added, and this comparison fixes that order
    // along with the set of fields.
    EXPECT_EQ(keys, (std::vector<std::string>{"art", "titel", "text", "links", "zustimmung", "anhaenge_folgen",
                                               "name", "email", "programmversion", "regdata_content"}));
    EXPECT_EQ(bericht["art"], "fehler");
    // The line break of the edit field goes out as carriage return plus line feed.
    EXPECT_EQ(bericht["links"], "https://a.example\r\nhttps://b.example");
    EXPECT_EQ(bericht["zustimmung"], true);
    EXPECT_EQ(bericht["name"], "Erika Dachdecker");
    // Request 3 is the second announcement, the one for the empty file.
    EXPECT_EQ(Body(server.requests[3])["groesse"], 0);
    ASSERT_FALSE(boxen.messages.isEmpty());
    // Compared up to the bracket; the reason given inside it is left open.
    EXPECT_TRUE(boxen.messages.last().startsWith(
        QStringLiteral("Danke!\r\n\r\nDiese Anhänge konnten nicht gesendet werden:\r\nweg.txt (")))
        << boxen.messages.last().toStdString();
    EXPECT_FALSE(boxen.messages.last().contains(QStringLiteral("bleibt.txt")));

    // Name and e-mail are remembered for the next report.
    TUserIniFile ini;
    EXPECT_EQ(ini.ReadString(QStringLiteral("Rueckmeldung"), QStringLiteral("Name"), QString()),
              QStringLiteral("Erika Dachdecker"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Rueckmeldung"), QStringLiteral("EMail"), QString()),
              QStringLiteral("erika@dach.example"));
    Oeffnen();
    EXPECT_EQ(Teil<QLineEdit>("edName")->text(), QStringLiteral("Erika Dachdecker"));
    // A name and e-mail in the user settings win over the ones remembered from the last report.
    UserSettings.Vorname = QStringLiteral("Max");
    UserSettings.Name = QStringLiteral("Meier");
    UserSettings.EMail = QStringLiteral("firma@dach.example");
    // The fields are filled when the dialog is created, so the open one has to go before the new
    // settings can show.
    delete TRueckmeldungForm::Instanz();
    Oeffnen();
    EXPECT_EQ(Teil<QLineEdit>("edName")->text(), QStringLiteral("Max Meier"));
    EXPECT_EQ(Teil<QLineEdit>("edEMail")->text(), QStringLiteral("firma@dach.example"));
}

TEST_F(RueckmeldungDialog, ClosingTheConsentQuestionStopsAndAnOpenDialogTakesNoCrashReport)
{
    TRueckmeldungForm* form = Oeffnen(QStringLiteral("wunsch"));
    Ausfuellen(QStringLiteral("Titel"), QStringLiteral("Meine Eingabe"));
    zustimmung = mrCancel;
    form->SendeRueckmeldung();
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_EQ(fragen.size(), 1);

    const QString datei = tmp.file(QStringLiteral("log.txt"));
    WriteFileBytes(datei, "x");
    // An open dialog keeps everything the user entered: kind, text and attachments stay, and the
    // crash report is not merged into it.
    TRueckmeldungForm::ShowFehlerMelden(QStringLiteral("Programmfehler"), QStringLiteral("Technik"), {datei});
    EXPECT_EQ(TRueckmeldungForm::Instanz(), form);
    EXPECT_EQ(Teil<QPlainTextEdit>("mmBeschreibung")->toPlainText(), QStringLiteral("Meine Eingabe"));
    EXPECT_TRUE(form->Anhaenge().isEmpty());
    EXPECT_TRUE(Teil<QRadioButton>("rbWunsch")->isChecked());

    delete form;
    // Both texts are longer than the fields allow and get cut, from 130 to 120 and from 5000 to
    // 4000 characters. The file that does not exist is left out of the attachments.
    TRueckmeldungForm::ShowFehlerMelden(QString(130, QLatin1Char('T')), QString(5000, QLatin1Char('x')),
                                        {datei, tmp.file(QStringLiteral("fehlt.txt"))});
    ASSERT_TRUE(TRueckmeldungForm::Instanz());
    EXPECT_TRUE(Teil<QRadioButton>("rbFehler")->isChecked());
    EXPECT_EQ(Teil<QLineEdit>("edTitel")->text().size(), 120);
    EXPECT_EQ(Teil<QPlainTextEdit>("mmBeschreibung")->toPlainText().size(), 4000);
    EXPECT_EQ(TRueckmeldungForm::Instanz()->Anhaenge(), QStringList{datei});
    // The cursor stands at the start, so a long report is shown from its top.
    EXPECT_EQ(Teil<QPlainTextEdit>("mmBeschreibung")->textCursor().position(), 0);
}

TEST_F(RueckmeldungDialog, SendingDuringASoundRecordingEndsItFirstSoThatItGoesWithTheReport)
{
    const QString ffmpeg = WriteStandIn(tmp.file(QStringLiteral("ffmpeg")),
                                        "for a; do last=\"$a\"; done\nprintf 'AAC' > \"$last\"\nc=$(head -c 1)\n");
    TOnlineEinstellungen s = OnlineSettings();
    s.FfmpegProgramm = ffmpeg;
    SetOnlineSettings(s);
    // The folder must exist first, since writing a file does not create it.
    QDir().mkpath(QFileInfo(MikrofonDatei()).path());
    WriteFileBytes(MikrofonDatei(), "mikro\n");
    TRueckmeldungForm* form = Oeffnen(QStringLiteral("fehler"));
    QPushButton* ton = Teil<QPushButton>("btTon");
    EXPECT_FALSE(ton->isHidden());
    EXPECT_FALSE(Teil<QPushButton>("btBildschirm")->isHidden());
    EXPECT_FALSE(Teil<QLabel>("lbAufnahmeHinweis")->isHidden());
    ton->click();
    ASSERT_TRUE(form->Aufnahmen()->TonLaeuft()) << boxen.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ton->text(), QStringLiteral("Ton-Aufnahme beenden"));
    // Saves a picture of the dialog on request; without the variable the step is skipped.
    if (const QByteArray ordner = qgetenv("HUBRIN_DIALOG_PNG"); !ordner.isEmpty())
        form->grab().save(QString::fromLocal8Bit(ordner) + QStringLiteral("/Rueckmeldung_Ton.png"));
    // Read while the dialog is still there, because the file name is needed again after it has
    // closed.
    const QString datei = form->Aufnahmen()->Tondatei();
    for (int i = 0; i < 250 && QFileInfo(datei).size() == 0; ++i)
        QThread::msleep(20);
    // Called directly instead of waiting for the timer. The comparison leaves the last digit of
    // the seconds open, so a slow start of up to 9 seconds still passes.
    form->Aufnahmen()->AufnahmeTimerTick();
    EXPECT_TRUE(Teil<QLabel>("lbStatus")->text().startsWith(QStringLiteral("Tonaufnahme läuft: 00:0")));
    Ausfuellen(QStringLiteral("Ton"), QStringLiteral("Hört selbst"));
    form->SendeRueckmeldung();
    // No attachment was added by hand, so the upload can only be the recording, which was ended
    // and added before the report went out.
    EXPECT_EQ(pfade, (QList<QByteArray>{"/api/rueckmeldung", "/api/rueckmeldung/12/anhang",
                                        "/api/rueckmeldung/anhang/100/teil", "/api/rueckmeldung/12/abschluss"}));
    EXPECT_EQ(Body(server.requests[0])["anhaenge_folgen"], true);
    EXPECT_EQ(Body(server.requests[1])["dateiname"], QFileInfo(datei).fileName().toStdString());
    Geschlossen();
    QFile::remove(datei);
    QFile::remove(MikrofonDatei());
}

} // namespace
