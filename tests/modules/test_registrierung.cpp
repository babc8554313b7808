// The covering modules' records as the start-up registers them, and the
// life of the metal module's result block.
#include "CadTestSupport.h"

#include "cad/Flaeche.h"
#include "datapool/vubProzessoren.h"
#include "modules/metalldach_main.h"

#include <QTemporaryDir>

namespace {

using Registrierung = cadtest::CadFixture;

// Checks the list of built-in covering modules and how the metal module hands over its result. The
// records hold callable fields that the tests call directly, by position: index 0 is metal, index
// 1 slate. This function reads a record's caption and, if a pointer is given, its hint as well.
// The hooks are global, so a test that sets one clears it again before it ends.
QString caption(const TEingebauterProzessor& p, QString* hint = nullptr)
{
    QString c, h;
    EXPECT_TRUE(p.Describe && p.Describe(c, h));
    if (hint)
        *hint = h;
    return c;
}

TEST_F(Registrierung, TheStartUpRegistersTheMetalModuleFirstThenTheSlateModule)
{
    const auto& liste = EingebauteProzessoren();
    // Has to be fatal, since the next lines index both entries.
    ASSERT_EQ(liste.size(), 2u);
    const TEingebauterProzessor& metall = liste[0];
    const TEingebauterProzessor& schiefer = liste[1];
    EXPECT_EQ(metall.Name, QStringLiteral("Metalldeckung"));
    EXPECT_TRUE(metall.NeedsProcDll);
    EXPECT_TRUE(metall.DataFile.isEmpty());
    QString hint;
    EXPECT_EQ(caption(metall, &hint), QStringLiteral("Metalleindeckung"));
    EXPECT_EQ(hint, QStringLiteral("Einstellungen für die Metalldeckung festlegen"));
    EXPECT_EQ(schiefer.Name, QStringLiteral("Vudureredi"));
    EXPECT_FALSE(schiefer.NeedsProcDll);
    EXPECT_EQ(schiefer.DataFile, QStringLiteral("Dachsystemteile.pl2"));
    EXPECT_EQ(caption(schiefer, &hint), QStringLiteral("Schiefer"));
    EXPECT_EQ(hint, QStringLiteral("Einstellungen für die Schieferdeckung festlegen"));
    EXPECT_TRUE(schiefer.Run);
    EXPECT_TRUE(schiefer.DoCreateLV);
    EXPECT_TRUE(metall.DoCreateLV);
    ASSERT_TRUE(metall.AfterRun && schiefer.AfterRun);
}

TEST_F(Registrierung, BothAfterRunsCallTheOneMainWindowHook)
{
    int aufrufe = 0;
    EindeckungsmodulAfterRunHook = [&] { ++aufrufe; };
    EingebauteProzessoren()[0].AfterRun();
    EingebauteProzessoren()[1].AfterRun();
    // The hook captures the local counter by reference, so it must be gone before the test
    // returns.
    EindeckungsmodulAfterRunHook = nullptr;
    EXPECT_EQ(aufrufe, 2);
    EingebauteProzessoren()[0].AfterRun(); // without a main window: nothing
}

TEST_F(Registrierung, TheMetalModuleServesOnlyAFolderWithTheMarkerFile)
{
    QTemporaryDir ordner;
    const QString mit = ordner.filePath(QStringLiteral("Metalldeckung"));
    // Both folders end in the same name, so only the marker file can make the difference.
    const QString ohne = ordner.filePath(QStringLiteral("Ohne/Metalldeckung"));
    QDir().mkpath(mit);
    QDir().mkpath(ohne);
    QFile marker(mit + QStringLiteral("/proc.dll"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly)); // empty: only its existence counts
    marker.close();
    // The data file named here is not created; the lookup needs only its path to find the marker
    // beside it.
    const QString proc = FindProzessorDll(mit + QStringLiteral("/Stehfalz.pl2"));
    ASSERT_FALSE(proc.isEmpty());
    // Compares addresses: the lookup must return the registered record itself, not an equal copy.
    EXPECT_EQ(FindEingebauterProzessor(proc), &EingebauteProzessoren()[0]);
    EXPECT_TRUE(FindProzessorDll(ohne + QStringLiteral("/Stehfalz.pl2")).isEmpty());
}

TEST_F(Registrierung, TheRecordRunsTheModuleButOffersItOnlyWithTheWindowThatGuiSets)
{
    ASSERT_TRUE(EingebauteProzessoren()[0].Run);
    ASSERT_TRUE(EingebauteProzessoren()[0].HatFenster);
    EXPECT_FALSE(EingebauteProzessoren()[0].HatFenster());
    // An empty function is enough, because HatFenster only asks whether a hook is set.
    MetalldachFensterHook = [] {};
    EXPECT_TRUE(EingebauteProzessoren()[0].HatFenster());
    MetalldachFensterHook = nullptr;
    // A block that does not read ends the run with nothing handed back.
    const char* out = reinterpret_cast<const char*>(1);
    // Size 7 and the non-null pointer above are dummies, so the test can see that Run really
    // clears both.
    qint32 size = 7;
    EingebauteProzessoren()[0].Run("xx", 2, out, size, {});
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(size, 0);
}

TEST_F(Registrierung, AResultBlockStaysValidUntilTheNextCallStarts)
{
    // Created with new because MetalldachErgebnisAusgeben takes the project over and frees it; the
    // test must not touch it afterwards.
    auto* erstes = new TProjekt;
    erstes->Projektnummer = QStringLiteral("Erstes");
    AktuellesProjekt = erstes;
    const char* block = nullptr;
    qint32 laenge = 0;
    MetalldachErgebnisAusgeben(erstes, block, laenge);
    EXPECT_EQ(AktuellesProjekt, nullptr) << "the handed-out project is freed";
    ASSERT_GT(laenge, 0);
    // A deep copy, so the block can be compared later even if its memory had changed.
    const QByteArray kopie(block, laenge);
    EXPECT_TRUE(kopie.startsWith(cadtest::Int32(qint32(TProjekt::StaticClass.ClassNumUpper()))));
    EXPECT_TRUE(kopie.contains("Erstes"));
    // The caller still reads the first block while the second call begins.
    EXPECT_EQ(QByteArray(block, laenge), kopie);
    // The block is no separate allocation but points into the global stream, so it is valid only
    // until that stream is released below.
    EXPECT_EQ(MetalldachErgebnisStream.constData(), block);
    MetalldachErgebnisFreigeben();
    EXPECT_TRUE(MetalldachErgebnisStream.isEmpty());
}

} // namespace

namespace {

// The modules' start puts the eye point 10 km above the origin, once: a
// later call leaves a point the drawing has moved.
TEST_F(Registrierung, TheStartSetsTheEyePointOnce)
{
    const RPunkt vorher = Augpunkt;
    EXPECT_EQ(vorher.X, 0);
    EXPECT_EQ(vorher.Y, 0);
    EXPECT_EQ(vorher.Z, 10000);
    // Any point other than the start value would do; calling the start function again must leave
    // it alone.
    Augpunkt = RPunkt{1, 2, 3};
    EindeckungsmodulAugpunkt();
    EXPECT_EQ(Augpunkt.Z, 3);
    // The eye point is global, so the value found at the beginning is put back for the tests that
    // follow.
    Augpunkt = vorher;
}

} // namespace
