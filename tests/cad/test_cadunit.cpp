// The CAD unit: start and end, the registered classes, the globals it sets
// up, the view-state guards and the floating-point check.
#include "CadTestSupport.h"

#include "foundation/Crc32.h"
#include "foundation/SettingsStore.h"
#include "foundation/globals.h"
#include "foundation/platformFloat.h"
#include "startup/CoreUnits.h"

#include <cfenv>
#include <gmock/gmock.h>

using namespace cadtest;

namespace {

class CadUnit : public CadFixture {};

TEST(CadUnitStart, LogsStartAndEndInOrder)
{
    testsupport::TempFolder tmp;
    // This test runs without the fixture because it starts and stops the units itself. The memory
    // store goes in before the start, and the old store comes back only after StopUnits().
    auto old = ReplaceCurrentUserSettings(std::make_unique<MemorySettingsStore>());
    StartUnits(FoundationUnits());
    StartUnits(CoreUnits());
    EXPECT_NE(TempPunkt1, nullptr);
    StopUnits();
    ReplaceCurrentUserSettings(std::move(old));
    ResetUserSettings();

    const QString log = tmp.logText();
    const qsizetype globals = log.indexOf("INFO - globals Initialization");
    const qsizetype start = log.indexOf("INFO - CADtypes Initialization");
    const qsizetype end = log.indexOf("INFO - CADtypes Finalization");
    ASSERT_GE(globals, 0) << log.toStdString();
    // indexOf() answers -1 for a missing text, so the chain of comparisons also proves that each
    // line is there; the count of 2 then rules out a second start or end.
    EXPECT_GT(start, globals);
    EXPECT_GT(end, start);
    EXPECT_EQ(log.count("CADtypes"), 2);
    EXPECT_EQ(TempPunkt1, nullptr);
    EXPECT_EQ(TempPunkt2, nullptr);
    EXPECT_TRUE(Massstaebe.empty());
    EXPECT_FALSE(DachortAliaseHook);
}

TEST_F(CadUnit, RegisteredClassesAreFoundByNumberAndByName)
{
    for (const TQivPersistentClass* cls : {&TCADBase::StaticClass, &TPunkt::StaticClass}) {
        EXPECT_EQ(FindStreamClassByName(cls->ClassName()), cls);
        EXPECT_EQ(FindStreamClassByNum(cls->ClassNumUpper()), cls);
        // The number is the CRC-32 of the upper-case class name, computed anew here; if
        // ClassNumUpper() differed from it, one of the two lookups would fail.
        EXPECT_EQ(FindStreamClassByNum(AsciiCRC32(cls->ClassName().toUpper().toLatin1().constData())), cls);
    }
    // The temporary intersection objects are never read from streams.
    for (const char* name : {"TSchnittkante", "TTempSchnittgerade"}) {
        EXPECT_EQ(FindStreamClassByName(QString::fromLatin1(name)), nullptr);
        EXPECT_EQ(FindStreamClassByNum(AsciiCRC32(QByteArray(name).toUpper().constData())), nullptr);
    }
}

TEST_F(CadUnit, StartSetsUpScalesScratchPointsAndPenWidths)
{
    EXPECT_EQ(Massstaebe, std::vector<double>({10.0, 25.0, 33.333, 50.0, 100.0, 200.0}));
    ASSERT_NE(TempPunkt1, nullptr);
    ASSERT_NE(TempPunkt2, nullptr);
    EXPECT_NE(TempPunkt1, TempPunkt2);
    EXPECT_FALSE(TempPunkt1->IsTemp());
    EXPECT_EQ(Linienbreite, 1);
    EXPECT_EQ(LinienbreiteMarkiert, 2);
}

TEST_F(CadUnit, StandardEdgeColoursStayBuiltIn)
{
    // The options of the store are read before this unit starts.
    StopUnits();
    // Has to be written between stop and start, because the colours are taken from the store
    // during the start.
    CurrentUserSettings().SetValue(RegistryKey(), KantentypFarbWertName(ktFirst), qint32(0x00123456));
    StartUnits(FoundationUnits());
    StartUnits(CoreUnits());
    EXPECT_EQ(KantentypFarben[ktFirst], 0x00123456);
    EXPECT_EQ(KantentypFarbenStandard[ktFirst], KantentypStandardFarben()[ktFirst]);
    // A later change must not show in the standard table, as it would if both names shared one
    // array.
    KantentypFarben[ktGrat] = 1;
    EXPECT_EQ(KantentypFarbenStandard[ktGrat], KantentypStandardFarben()[ktGrat]);
}

TEST_F(CadUnit, AliasTableOfTheCurrentProject)
{
    ASSERT_TRUE(DachortAliaseHook);
    EXPECT_EQ(GetProjektAliasTabelle(), nullptr);
    EXPECT_EQ(DachortAliaseHook(), nullptr);
    TProjekt projekt;
    ScopedChange<TProjekt*> current(AktuellesProjekt, &projekt);
    // The hook looks up the current project at each call: it gave null before and now gives the
    // project's own table, the same pointer.
    EXPECT_EQ(DachortAliaseHook(), projekt.GetDachortAliase());
    EXPECT_EQ(projekt.GetDachortAliase()->Count(), 0);
}

TEST_F(CadUnit, FreedProjectIsNoLongerCurrent)
{
    auto* projekt = new TProjekt();
    AktuellesProjekt = projekt;
    auto* dach = new TDach();
    projekt->Add(dach);
    auto* flaeche = MakeFlaeche({{0, 0}, {1, 0}, {1, 1}});
    dach->Add(flaeche);
    SetDetailObjekt(flaeche);
    // Deleting the project frees the roof and the area with it, so both globals have to be cleared
    // or they would point to freed objects.
    delete projekt;
    EXPECT_EQ(AktuellesProjekt, nullptr);
    EXPECT_EQ(GetDetailObjekt(), nullptr);
}

TEST_F(CadUnit, GuardsRestoreTheViewStateAlsoOnAnException)
{
    DrawFaktor = 3;
    try {
        // Has to be created before the first change. The exception unwinds in reverse order, the
        // Zeichenart guard first, then this one, and DrawFaktor returns to the 3 set before, not
        // to a default.
        ViewStateGuard keep;
        SichtAlpha = 45;
        SichtMin = {1, 2, 3};
        DrawFaktor = 7;
        Zeichenmodus = 2;
        DetailansichtAktiv = true;
        ScopedChange<quint8> art(Zeichenart, quint8(4));
        EXPECT_EQ(Zeichenart, 4);
        throw EAbort(QString());
    } catch (const EAbort&) {
    }
    EXPECT_EQ(SichtAlpha, 0);
    EXPECT_EQ(SichtMin.X, 0);
    EXPECT_EQ(DrawFaktor, 3);
    EXPECT_EQ(Zeichenmodus, 0);
    EXPECT_EQ(Zeichenart, 0);
    EXPECT_FALSE(DetailansichtAktiv);
}

TEST_F(CadUnit, StartMasksFloatingPointTrapsSomebodyEnabled)
{
    if (!EnableFloatingPointTraps(FE_DIVBYZERO))
        GTEST_SKIP() << "the platform cannot enable traps";
    ASSERT_NE(EnabledFloatingPointTraps(), 0);
    // Called once more by hand, since the fixture has already run the start; it masks the traps
    // switched on in between and logs that.
    CADtypesInitialization();
    EXPECT_EQ(EnabledFloatingPointTraps(), 0);
    EXPECT_TRUE(RoundsToNearest());
    EXPECT_THAT(tmp.logText().toStdString(), ::testing::HasSubstr("FEHLER - CADtypes: Gleitkomma-Ausnahmen"));
    // The volatile keeps the compiler from computing the quotient in advance; the division really
    // runs and has to give infinity instead of raising a signal.
    volatile double zero = 0;
    EXPECT_TRUE(std::isinf(1 / zero));
}

} // namespace
