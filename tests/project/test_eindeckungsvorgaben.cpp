// Covering defaults of a new project: which ".std" file is read, and how
// a damaged one is read.

#include "ProjektTestSupport.h"

#include "datapool/vubTypes.h"
#include "foundation/platformPaths.h"
#include "project/Projekt.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <filesystem>

using namespace projekttest;

namespace {

class StdWahlTest : public ProjektFixture {
protected:
    void SetUp() override
    {
        ProjektFixture::SetUp();
        // A name of its own, so that the user's copy of no other test is seen.
        umgebung.ProgrammDatei = tmp.file(QStringLiteral("prog/Hubrin") + QUuid::createUuid().toString(QUuid::Id128));
        QDir().mkpath(tmp.file(QStringLiteral("prog")));
    }
    void TearDown() override
    {
        // The user's copy is created under its own path and not through tmp.file, so it is removed
        // here by hand. That comes before the base TearDown, while umgebung still names this
        // test's program file.
        QFile::remove(BenutzerStandardDatei(umgebung.ProgrammDatei));
        ProjektFixture::TearDown();
    }
    QString anlegen(const QString& relativ)
    {
        // The files stay empty: these tests ask which path is chosen, not what is in it. The path
        // comes back in the same QFileInfo form as from eigene(), so results can be compared as
        // text.
        const QString pfad = tmp.file(relativ);
        QDir().mkpath(QFileInfo(pfad).path());
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return QFileInfo(pfad).filePath();
    }
    QString eigene() { return QFileInfo(umgebung.ProgrammDatei).filePath() + QStringLiteral(".std"); }
    QString wahl(const QStringList& argumente) { return WaehleStandardDatei(argumente, umgebung.ProgrammDatei); }
};

} // namespace

TEST_F(StdWahlTest, WithoutArgumentTheProgramsOwnFileWhenItExists)
{
    // The steps go from no file to the strongest one, each created while the weaker ones remain:
    // nothing, the file beside the program, then the user's copy. Testing in this order shows that
    // each new file really wins over the last.
    EXPECT_EQ(wahl({}), QString());
    const QString neben = anlegen(QFileInfo(eigene()).fileName().prepend(QStringLiteral("prog/")));
    EXPECT_EQ(wahl({}), neben);
    // The user's copy comes first.
    QDir().mkpath(UserConfigFolder());
    QFile benutzer(BenutzerStandardDatei(umgebung.ProgrammDatei));
    ASSERT_TRUE(benutzer.open(QIODevice::WriteOnly));
    benutzer.close();
    EXPECT_EQ(wahl({}), BenutzerStandardDatei(umgebung.ProgrammDatei));
    // An argument that is no data-pool file changes nothing.
    EXPECT_EQ(wahl({tmp.file(QStringLiteral("Haus.cad"))}), BenutzerStandardDatei(umgebung.ProgrammDatei));
}

TEST_F(StdWahlTest, CoveringDataPoolTakesTheFirstOfItsThreeFilesThenTheProgramsOwn)
{
    // Ziegel.pl2 itself is not created; its path is enough for the choice. The files then appear
    // from the weakest to the strongest: the program's own, Eindeckung/Standard.std,
    // Ziegel/Standard.std and last Ziegel.std, named like the data pool.
    const QString pl2 = tmp.file(QStringLiteral("Eindeckung/Ziegel/Ziegel.pl2"));
    EXPECT_EQ(wahl({pl2}), QString());
    const QString programm = anlegen(QFileInfo(eigene()).fileName().prepend(QStringLiteral("prog/")));
    EXPECT_EQ(wahl({pl2}), programm);
    const QString oben = anlegen(QStringLiteral("Eindeckung/Standard.std"));
    // Compared in canonical form, because the path to the parent folder may be spelled
    // differently, for example with "..", and still mean the same file.
    EXPECT_EQ(QFileInfo(wahl({pl2})).canonicalFilePath(), QFileInfo(oben).canonicalFilePath());
    const QString ordner = anlegen(QStringLiteral("Eindeckung/Ziegel/Standard.std"));
    EXPECT_EQ(wahl({pl2}), ordner);
    const QString eigen = anlegen(QStringLiteral("Eindeckung/Ziegel/Ziegel.std"));
    EXPECT_EQ(wahl({pl2}), eigen);
}

TEST_F(StdWahlTest, NamesAndTheMarkerWordAreMatchedWithoutCaseAndBackslashesWork)
{
    const QString datei = anlegen(QStringLiteral("EinDeckung/Schiefer/standard.STD"));
    EXPECT_EQ(wahl({tmp.file(QStringLiteral("EinDeckung/Schiefer/Schiefer.PL2"))}), datei);
    // The same path with backslashes, as used on Windows, has to lead to the same file even on
    // systems where a backslash is an ordinary character in a name.
    QString windows = tmp.file(QStringLiteral("EinDeckung/Schiefer/Schiefer.pl2"));
    windows.replace(QLatin1Char('/'), QLatin1Char('\\'));
    EXPECT_EQ(wahl({windows}), datei);
}

TEST_F(StdWahlTest, AnotherDataPoolReadsNoFileAtAll)
{
    // All the candidates exist, even the program's own file, and still none is taken: a .pl2
    // outside Eindeckung gives an empty path. That differs from Haus.cad above, where the argument
    // is ignored and the usual choice stands.
    anlegen(QFileInfo(eigene()).fileName().prepend(QStringLiteral("prog/")));
    anlegen(QStringLiteral("Daemmung/Standard.std"));
    anlegen(QStringLiteral("Daemmung/Mineralwolle.std"));
    EXPECT_EQ(wahl({tmp.file(QStringLiteral("Daemmung/Mineralwolle.pl2"))}), QString());
}

namespace {

class StdLesenTest : public ProjektFixture {
protected:
    QByteArray gueltig()
    {
        TCADBase abriss, neu;
        abriss.Add(new TCADBase());
        abriss.Add(new TCADBase());
        neu.Add(new TCADBase());
        TWerteTabelle varianten;
        varianten.Add(QStringLiteral("ziegel.pl2|Farbe"), {QStringLiteral("rot"), QStringLiteral("engobiert")});
        // The entry without values has to be the last one: the file then ends with its value
        // count, the four bytes that the damage test cuts off and replaces.
        varianten.Add(QStringLiteral("*|Form"), {});
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        SchreibeEindeckungsvorgaben(b, abriss, neu, varianten);
        return b.data();
    }
    static bool lies(const QByteArray& bytes, REindeckungsvorgaben& v)
    {
        QBuffer b;
        b.setData(bytes);
        b.open(QIODevice::ReadOnly);
        return LeseEindeckungsvorgaben(b, v);
    }
};

} // namespace

TEST_F(StdLesenTest, ANewProjectTakesLayersAndVariantChoicesFromTheFile)
{
    // Argument and file must be in place before the project is made, as the constructor reads the
    // defaults.
    umgebung.Argumente = {tmp.file(QStringLiteral("Eindeckung/Ziegel/Ziegel.pl2"))};
    QDir().mkpath(tmp.file(QStringLiteral("Eindeckung/Ziegel")));
    testsupport::WriteFileBytes(tmp.file(QStringLiteral("Eindeckung/Ziegel/Ziegel.std")), gueltig());
    TProjekt p;
    EXPECT_EQ(p.AbrissSchichten->Count(), 2);
    EXPECT_EQ(p.NeueindeckungSchichten->Count(), 1);
    ASSERT_EQ(p.GewaehlteVarianten.Count(), 2);
    EXPECT_EQ(p.GewaehlteVarianten.Eintraege[0].Werte, QStringList({QStringLiteral("rot"), QStringLiteral("engobiert")}));
    EXPECT_EQ(p.GewaehlteVarianten.IndexOf(QStringLiteral("*|FORM")), 1);
}

TEST_F(StdLesenTest, EveryTruncationGivesEmptyListsAndNoMessage)
{
    const QByteArray bytes = gueltig();
    REindeckungsvorgaben v;
    ASSERT_TRUE(lies(bytes, v));
    // From the empty file to one byte short. At first v still holds the lists of the good read, so
    // the counts of 0 also show that a failed read clears what was there.
    for (int n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        ASSERT_FALSE(lies(bytes.left(n), v));
        EXPECT_EQ(v.AbrissSchichten->Count(), 0);
        EXPECT_EQ(v.NeueindeckungSchichten->Count(), 0);
        EXPECT_EQ(v.GewaehlteVarianten.Count(), 0);
    }
    EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(StdLesenTest, DamagedFilesGiveEmptyListsAndNoMessage)
{
    const QByteArray bytes = gueltig();
    QByteArray fremdeKlasse = bytes;
    fremdeKlasse[0] = char(fremdeKlasse[0] ^ 0x5A); // an unregistered class number
    QByteArray negativ = bytes;
    negativ.chop(4); // the value count of the last entry
    negativ += cadtest::Int32(-1);
    QByteArray riesig = bytes;
    const qsizetype tabelle = bytes.indexOf("ziegel.pl2") - 8;
    // The four bytes that start eight bytes before the first key's text become 2147483647, far
    // more than the file could hold. The reader has to fail on such a number instead of taking it
    // at its word.
    riesig.replace(tabelle, 4, cadtest::Int32(0x7FFFFFFF));
    for (const QByteArray& kaputt : {fremdeKlasse, negativ, riesig}) {
        REindeckungsvorgaben v;
        EXPECT_FALSE(lies(kaputt, v));
        EXPECT_EQ(v.AbrissSchichten->Count(), 0);
        EXPECT_EQ(v.GewaehlteVarianten.Count(), 0);
    }
    EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(StdLesenTest, ATruncatedFileLeavesANewProjectWithEmptyLists)
{
    umgebung.ProgrammDatei = tmp.file(QStringLiteral("Hubrin"));
    testsupport::WriteFileBytes(tmp.file(QStringLiteral("Hubrin.std")), gueltig().left(30));
    TProjekt p;
    EXPECT_EQ(p.AbrissSchichten->Count(), 0);
    EXPECT_EQ(p.NeueindeckungSchichten->Count(), 0);
    EXPECT_EQ(p.GewaehlteVarianten.Count(), 0);
    EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(StdLesenTest, RoofLayersWithTheirPositionsBecomeTheDefaultsOfANewProject)
{
    TCADBase abriss, neu;
    auto* alt = new TVubSchicht;
    alt->Bezeichnung = QStringLiteral("Abriß");
    abriss.Add(alt);
    auto* ziegel = new TVubSchicht;
    ziegel->Bezeichnung = QStringLiteral("Ziegel");
    ziegel->SchichtDatei = QStringLiteral("Schichten/Ziegel.pl2");
    auto* deckung = new TVubPosition;
    deckung->Name = QStringLiteral("Biberdeckung");
    deckung->Add(new TVubProjektKalkulation);
    ziegel->SetPosition(deckung);
    // Just the left verge gets a position, so that the test also sees an absent part come back as
    // null, in OrtgangRechts, and not as an empty object.
    ziegel->SetOrtgangLinks(new TVubPosition);
    neu.Add(ziegel);
    neu.Add(new TVubSchicht);
    TWerteTabelle varianten;
    varianten.Add(QStringLiteral("schichten/ziegel.pl2|Farbe"), {QStringLiteral("rot")});
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    SchreibeEindeckungsvorgaben(b, abriss, neu, varianten);

    umgebung.ProgrammDatei = tmp.file(QStringLiteral("Hubrin"));
    testsupport::WriteFileBytes(tmp.file(QStringLiteral("Hubrin.std")), b.data());
    TProjekt p;
    ASSERT_EQ(p.AbrissSchichten->Count(), 1);
    ASSERT_EQ(p.NeueindeckungSchichten->Count(), 2);
    // The cast gives null if the layer came back as another class, so it is checked before its
    // fields are read.
    auto* gelesen = dynamic_cast<TVubSchicht*>(p.NeueindeckungSchichten->Items(0));
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->Bezeichnung, QStringLiteral("Ziegel"));
    EXPECT_EQ(gelesen->SchichtDatei, QStringLiteral("Schichten/Ziegel.pl2"));
    ASSERT_TRUE(gelesen->Position);
    EXPECT_EQ(gelesen->Position->Name, QStringLiteral("Biberdeckung"));
    EXPECT_EQ(gelesen->Position->Count(), 1);
    EXPECT_TRUE(gelesen->OrtgangLinks);
    EXPECT_FALSE(gelesen->OrtgangRechts);
    EXPECT_EQ(dynamic_cast<TVubSchicht*>(p.AbrissSchichten->Items(0))->Bezeichnung, QStringLiteral("Abriß"));
    EXPECT_EQ(p.GewaehlteVarianten.IndexOf(QStringLiteral("Schichten/Ziegel.pl2|FARBE")), 0);
    EXPECT_TRUE(boxes.messages.isEmpty());
}

namespace {

// New projects in a row, as the input pages make them for every calculation:
// the ".std" file and its folders are looked at each time, but read again
// only when they changed. Stamps are set into the past, as an untouched
// installation has them.
class StdGedaechtnisTest : public ProjektFixture {
protected:
    // Sets the time of last change to the given age. Call it after writing, as writing sets the
    // time to now.
    static void altern(const QString& pfad, std::chrono::minutes alter)
    {
        std::filesystem::last_write_time(QFile::encodeName(pfad).toStdString(),
                                         std::filesystem::file_time_type::clock::now() - alter);
    }
    static TWerteTabelle farbe(const QString& wert)
    {
        TWerteTabelle t;
        t.Add(QStringLiteral("ziegel.pl2|Farbe"), {wert});
        return t;
    }
    static QStringList werte(const TProjekt& p)
    {
        return p.GewaehlteVarianten.Count() ? p.GewaehlteVarianten.Eintraege[0].Werte : QStringList();
    }
};

} // namespace

TEST_F(StdGedaechtnisTest, AChangedFileIsReadAgainAndAnUnchangedOneGivesEqualDefaults)
{
    using namespace std::chrono_literals;
    umgebung.ProgrammDatei = tmp.file(QStringLiteral("Hubrin"));
    const QString datei = tmp.file(QStringLiteral("Hubrin.std"));
    SchreibeStd(datei, 2, farbe(QStringLiteral("rot")));
    altern(datei, 60min);
    // The folder too, since creating the file in it has just changed its time.
    altern(tmp.path(), 60min);

    TProjekt erstes;
    TProjekt zweites;
    for (const TProjekt* p : {&erstes, &zweites}) {
        EXPECT_EQ(p->AbrissSchichten->Count(), 2);
        EXPECT_EQ(p->NeueindeckungSchichten->Count(), 0);
        EXPECT_EQ(werte(*p), QStringList{QStringLiteral("rot")});
    }
    // Each project owns its lists: editing one leaves the next one alone.
    EXPECT_NE(erstes.AbrissSchichten.get(), zweites.AbrissSchichten.get());
    // Two layers must come out again although the first project now has three: whatever is
    // remembered between projects must not be the lists handed out.
    erstes.AbrissSchichten->Add(new TCADBase());
    EXPECT_EQ(TProjekt().AbrissSchichten->Count(), 2);

    struct RFall {
        const char* was;
        int abriss;
        const char* farbe;
        std::chrono::minutes alter;
    };
    // Each row differs from the file before it. "gelb" with three layers is longer than "rot" with
    // two; "blau" and "grau" are as long as "gelb", so size cannot give them away, but the time
    // can. The last goes from 40 minutes old to 90, so a check for a newer time would overlook it;
    // a difference in either direction must count.
    for (const RFall& f : {RFall{"another size", 3, "gelb", 50min}, RFall{"the same size, later", 3, "blau", 40min},
                           RFall{"the same size, earlier", 3, "grau", 90min}}) {
        SCOPED_TRACE(f.was);
        SchreibeStd(datei, f.abriss, farbe(QString::fromLatin1(f.farbe)));
        altern(datei, f.alter);
        TProjekt p;
        EXPECT_EQ(p.AbrissSchichten->Count(), f.abriss);
        EXPECT_EQ(werte(p), QStringList{QString::fromLatin1(f.farbe)});
    }

    ASSERT_TRUE(QFile::remove(datei));
    TProjekt ohne;
    EXPECT_EQ(ohne.AbrissSchichten->Count(), 0);
    EXPECT_EQ(ohne.GewaehlteVarianten.Count(), 0);
    EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(StdGedaechtnisTest, AFileAppearingOrGoingInAnUnchangedFolderIsSeen)
{
    using namespace std::chrono_literals;
    const QString ordner = tmp.file(QStringLiteral("Eindeckung/Ziegel"));
    QDir().mkpath(ordner);
    altern(ordner, 60min);
    altern(tmp.file(QStringLiteral("Eindeckung")), 60min);
    const QStringList pl2{tmp.file(QStringLiteral("Eindeckung/Ziegel/Ziegel.pl2"))};
    EXPECT_EQ(WaehleStandardDatei(pl2, umgebung.ProgrammDatei), QString());
    // This second answer may come from memory, and the file created next must still be found.
    EXPECT_EQ(WaehleStandardDatei(pl2, umgebung.ProgrammDatei), QString());

    // Named as on Windows: found only by the folder listing.
    const QString datei = ordner + QStringLiteral("/STANDARD.STD");
    SchreibeStd(datei, 1, {});
    EXPECT_EQ(WaehleStandardDatei(pl2, umgebung.ProgrammDatei), datei);
    // Putting both times into the past must not bring back the earlier answer, an empty path, that
    // was given while the folder was 60 minutes old.
    altern(ordner, 30min);
    altern(datei, 30min);
    EXPECT_EQ(WaehleStandardDatei(pl2, umgebung.ProgrammDatei), datei);
    umgebung.Argumente = pl2;
    EXPECT_EQ(TProjekt().AbrissSchichten->Count(), 1);

    ASSERT_TRUE(QFile::remove(datei));
    EXPECT_EQ(WaehleStandardDatei(pl2, umgebung.ProgrammDatei), QString());
    EXPECT_EQ(TProjekt().AbrissSchichten->Count(), 0);
}
