// Request and project numbers: formats, counters, questions, declines and
// two programs drawing at once.
#include "OptionenTestSupport.h"

#include "app/Projektnummern.h"
#include "foundation/SettingsStore.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "project/Projekt.h"
#include "support/TestSupport.h"
#include "trade/Verwendungshistorie.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <iostream>

using namespace optionentest;

namespace {

// Checks how request and project numbers are formatted, drawn, asked for and declined, down to two
// processes drawing at once. The flag of the counter functions chooses the kind: true for
// requests, false for projects. Answers sets the reply to the coming question, while the list of
// questions grows through a whole test, so its size shows whether a call asked at all.
class Nummern : public OptionenFixture {};

TEST_F(Nummern, FirstNumbersWithoutCounterOrSetting)
{
    EXPECT_EQ(NaechsteAnfragenummer(), "A-0001");
    EXPECT_EQ(NaechsteProjektnummer(), "P-00001");
    // The padding is a minimum width, four digits for requests and five for projects; a longer
    // number is not cut.
    EXPECT_EQ(Anfragenummer(12345), "A-12345");
    EXPECT_EQ(Projektnummer(123456), "P-123456");
}

TEST_F(Nummern, RequestNumberAskedAndStored)
{
    QString nummer;
    Answers({mrNo});
    EXPECT_FALSE(AnfragenummerVergeben(nummer));
    EXPECT_TRUE(nummer.isEmpty());
    // A declined question must not use up a number, so not even the counter file appears.
    EXPECT_FALSE(QFile::exists(ZaehlerDatei(true)));

    Answers({mrYes});
    EXPECT_TRUE(AnfragenummerVergeben(nummer));
    EXPECT_EQ(nummer, "A-0001");
    EXPECT_EQ(ErsteZeile(ZaehlerDatei(true)), "1");
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions[1].contains("Soll er die Anfragenummer A-0001 bekommen?"));
    EXPECT_TRUE(ZaehlerDatei(true).startsWith(Pfad("XDG_DATA_HOME")));

    // A process that has a number is not asked.
    EXPECT_FALSE(AnfragenummerVergeben(nummer));
    EXPECT_EQ(questions.size(), 2);
}

TEST_F(Nummern, NumberValuesAndKinds)
{
    // Blanks and letter case do not matter, and a bare number counts as a project number. The
    // other kind's prefix or a rest that is no number gives -1.
    const struct {
        const char* text;
        bool anfrage;
        int wert;
    } faelle[] = {
        {"P-00042", false, 42}, {"00042", false, 42}, {" p-7 ", false, 7}, {"A-0003", false, -1},
        {"2024/17", false, -1}, {"", false, -1},      {"A-0003", true, 3},  {" a-12", true, 12},
        {"P-00042", true, -1},  {"A-x", true, -1},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(NummerWert(QString::fromUtf8(f.text), f.anfrage), f.wert) << f.text << " " << f.anfrage;

    EXPECT_TRUE(IstAnfragenummer(" a-1"));
    EXPECT_FALSE(IstProjektnummer(" a-1"));
    EXPECT_FALSE(IstProjektnummer("   "));
    // Free text counts as a project number too, as long as it is neither blank nor a request
    // number.
    EXPECT_TRUE(IstProjektnummer("Bauvorhaben 17"));
}

TEST_F(Nummern, CounterFileBeforeSettingAndDamagedFile)
{
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(RegistryKey(), true));
        reg.WriteInteger("poLetzteProjektnummer", 41);
        reg.WriteInteger("poLetzteProjektnummerAnfrage", 9);
    }
    // There is no counter file yet, so the stored settings lead: 41 gives P-00042 and 9 gives
    // A-0010.
    EXPECT_EQ(NaechsteProjektnummer(), "P-00042");
    EXPECT_EQ(NaechsteAnfragenummer(), "A-0010");

    EnsureFolder(Pfad("XDG_DATA_HOME") + "/Nox");
    // Just the trimmed first line counts. Once the file exists it wins even when it is unreadable:
    // "sieben" and an empty file give 0, not the 41 still stored in the settings.
    testsupport::WriteFileBytes(ZaehlerDatei(false), " 7 \r\nmehr\r\n");
    EXPECT_EQ(LetzteNummer(false), 7);
    testsupport::WriteFileBytes(ZaehlerDatei(false), "sieben\r\n");
    EXPECT_EQ(LetzteNummer(false), 0);
    testsupport::WriteFileBytes(ZaehlerDatei(false), "");
    EXPECT_EQ(LetzteNummer(false), 0);
}

TEST_F(Nummern, RequestPromotedToProject)
{
    // The counter at 4 makes 5 the next project number. The question shows the request number
    // without its leading blank.
    SetzeLetzteNummer(false, 4);
    QString nummer = " A-0005";
    Answers({mrYes});
    EXPECT_TRUE(ZumProjektMachen(nummer, "Vorweg."));
    EXPECT_EQ(nummer, "P-00005");
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], "Vorweg.\r\n\r\nSoll die Anfrage A-0005 zum Projekt werden?\r\n"
                            "Sie bekommt dann die Projektnummer P-00005.");
    EXPECT_EQ(LetzteNummer(false), 5);

    // Already a project: nothing asked.
    EXPECT_FALSE(ZumProjektMachen(nummer, QString()));
    EXPECT_EQ(questions.size(), 1);

    QString leer;
    Answers({mrNo});
    EXPECT_FALSE(ZumProjektMachen(leer, QString()));
    // An empty number gets a question of its own wording. It offers 6, but after "No" the counter
    // stays at 5.
    EXPECT_EQ(questions[1], "Soll dieser Vorgang ein Projekt werden?\r\nEr bekommt dann die Projektnummer P-00006.");
    EXPECT_EQ(LetzteNummer(false), 5);
}

TEST_F(Nummern, TypedNumbersMoveTheCounterForwardOnly)
{
    SetzeLetzteNummer(false, 10);
    SetzeLetzteNummer(true, 10);
    // The expected counters build on the rows before: after P-42 the lower P-00005 and 41 change
    // nothing, A-0020 moves only the requests, and the bare 100 moves the projects.
    const struct {
        const char* nummer;
        int projekte;
        int anfragen;
    } faelle[] = {
        {"P-42", 42, 10}, {"P-00005", 42, 10}, {"41", 42, 10}, {"A-0020", 42, 20},
        {"frei", 42, 20}, {"P-00000", 42, 20}, {"   ", 42, 20}, {"100", 100, 20},
    };
    for (const auto& f : faelle) {
        NummerVermerken(QString::fromUtf8(f.nummer));
        EXPECT_EQ(LetzteNummer(false), f.projekte) << f.nummer;
        EXPECT_EQ(LetzteNummer(true), f.anfragen) << f.nummer;
    }
}

TEST_F(Nummern, DeclineSticksUntilProjectReplaced)
{
    QStringList verwendet;
    VerwendungsDienste().SetVerwendungProjekt = [&](const QString& name, const QString& nummer) {
        verwendet << name + "=" + nummer;
    };
    TProjekt* p = NeuesProjekt();
    p->Name = "Haus Weber";
    Answers({mrNo});
    EnsureProjektnummer();
    EnsureProjektnummer();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith("Für diesen Vorgang wird ein Leistungsverzeichnis bzw. Angebot erstellt."));

    // Renamed (saving names a new project after its file) it is the same job.
    p->Name = "Haus Weber II";
    EnsureProjektnummer();
    EXPECT_EQ(questions.size(), 1);

    // Another project object (which may sit where the old one was) is asked again.
    p = NeuesProjekt();
    // The same name on a new object: the question can only come back because the project was
    // replaced.
    p->Name = "Haus Weber II";
    p->ResetModified();
    Answers({mrYes});
    EnsureProjektnummer();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(p->Projektnummer, "P-00001");
    EXPECT_TRUE(p->IsModified());
    EXPECT_EQ(verwendet, QStringList{"Haus Weber II=P-00001"});

    // The request question before saving, declined once for this project.
    p = NeuesProjekt();
    Answers({mrNo});
    EnsureAnfragenummer();
    EnsureAnfragenummer();
    EXPECT_EQ(questions.size(), 3);
    // The declined request question comes back once the name changes, whereas the declined project
    // question above outlived a renaming.
    p->Name = "anders";
    Answers({mrYes});
    EnsureAnfragenummer();
    EXPECT_EQ(p->Projektnummer, "A-0001");
}

// Started as a child by TwoProgramsNeverDrawTheSameNumber.
TEST(NummernKind, Ziehen)
{
    // Without the variable the value is 0 and the test skips itself, so a normal run draws nothing
    // here.
    const int anzahl = qEnvironmentVariableIntValue("HUBRIN_NUMMERN_ZIEHEN");
    if (anzahl <= 0)
        GTEST_SKIP() << "nur als Kindprozess";
    // The prefix lets the parent pick the numbers out of the test framework's own output.
    for (int i = 0; i < anzahl; ++i)
        std::cout << "NR " << ZieheNummer(false) << std::endl;
}

TEST_F(Nummern, TwoProgramsNeverDrawTheSameNumber)
{
    constexpr int proKind = 40;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HUBRIN_NUMMERN_ZIEHEN", QString::number(proKind));
    // The children have to work in the same private folders as this test, or they would not share
    // its counter.
    env.insert("XDG_DATA_HOME", qEnvironmentVariable("XDG_DATA_HOME"));
    env.insert("XDG_CONFIG_HOME", qEnvironmentVariable("XDG_CONFIG_HOME"));
    QProcess kinder[2];
    // Both children are started before either is waited for, so that their draws can overlap.
    for (QProcess& k : kinder) {
        k.setProcessEnvironment(env);
        k.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=NummernKind.Ziehen"});
    }
    QSet<int> gesehen;
    int gezogen = 0;
    for (QProcess& k : kinder) {
        ASSERT_TRUE(k.waitForFinished(60000));
        EXPECT_EQ(k.exitCode(), 0);
        for (const QByteArray& zeile : k.readAllStandardOutput().split('\n'))
            if (zeile.startsWith("NR ")) {
                gesehen.insert(zeile.mid(3).toInt());
                ++gezogen;
            }
    }
    // One count holds the lines, the set holds distinct numbers. Both at 80 means no number came
    // twice, and the counter at 80 means no draw was lost.
    EXPECT_EQ(gezogen, 2 * proKind);
    EXPECT_EQ(gesehen.size(), 2 * proKind);
    EXPECT_EQ(LetzteNummer(false), 2 * proKind);
}

} // namespace
