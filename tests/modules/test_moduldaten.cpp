// The keyed module-data store in a CAD object's block, its byte form, the
// cached module data object and the look-up by class.
#include "CadTestSupport.h"

#include "cad/Flaeche.h"
#include "cad/ModulDatenCache.h"
#include "foundation/Logfile.h"
#include "modules/dllmgr.h"

#include <QFile>

namespace {

using cadtest::Int32;

class Moduldaten : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        // The log goes into the test's temporary folder, where log() reads it back.
        SetLogFilePath(tmp.path() + QStringLiteral("/test.log"));
    }
    void TearDown() override
    {
        SetLogFilePath({});
        CadFixture::TearDown();
    }
    // Gives an empty text if there is no log file, so a check for an entry fails plainly.
    QString log() const
    {
        QFile f(tmp.path() + QStringLiteral("/test.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

// Lets the expected bytes be written in groups: the compiler joins neighbouring literals before
// fromHex sees them.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// A module data object with one child of the class, streamed as an entry.
QByteArray moduldatenMit(TCADBase* kind)
{
    // A temporary parent on the stack; the bytes are complete before it goes out of scope.
    TCADBase daten;
    daten.Add(kind);
    return cadtest::Written([&](TQivWriteReader& w) { w.WriteObject(&daten); });
}

TEST_F(Moduldaten, TheSharedModuleIdIsThatOfTheSlateKey)
{
    // Entries are found by this number, so a changed id would leave the data in stored projects
    // out of reach.
    EXPECT_EQ(ModulId, 0x5557F4A5u);
    EXPECT_EQ(ModulIdVon("Vudureredi"), 0x5557F4A5u);
    EXPECT_NE(ModulIdVon("Metalleindeckung"), ModulId);
}

TEST_F(Moduldaten, AnEmptyStoreHasItsFixedBytes)
{
    TDLLManager leer;
    EXPECT_EQ(DLLManagerBytes(leer), hex("0364D7D5" "1400000000" "00000000"));
    TCADBase objekt;
    QByteArray daten;
    EXPECT_FALSE(GetDLLData(ModulId, objekt, daten));
    EXPECT_TRUE(daten.isEmpty());
    // Nothing cached: the entry goes, an empty store stays.
    SaveModulDatenObjekt(objekt);
    EXPECT_EQ(objekt.Zusatzdaten, hex("0364D7D5140000000000000000"));
}

TEST_F(Moduldaten, AnEntryHasTheByteLayoutAndRoundTrips)
{
    TCADBase objekt;
    SetDLLData(0x11223344, objekt, QByteArrayLiteral("abc"));
    const QByteArray daten_klasse = Int32(qint32(TDLLData::StaticClass.ClassNumUpper()));
    // Numbers are stored low byte first: the id 0x11223344 appears as 44 33 22 11 and the length 3
    // as 03 00 00 00, followed by the three bytes themselves. The class number comes from the
    // class and not from a literal.
    EXPECT_EQ(objekt.Zusatzdaten, hex("0364D7D5" "1400000000" "01000000") + daten_klasse
                                      + hex("1400000000" "00000000" "44332211" "03000000") + "abc");
    QByteArray daten;
    ASSERT_TRUE(GetDLLData(0x11223344, objekt, daten));
    EXPECT_EQ(daten, QByteArrayLiteral("abc"));
    // An id that differs by one must not match.
    EXPECT_FALSE(GetDLLData(0x11223345, objekt, daten));
}

TEST_F(Moduldaten, SettingAnIdAgainKeepsOneEntryWithTheSecondDataAndOthersSurvive)
{
    TCADBase objekt;
    SetDLLData(1, objekt, QByteArrayLiteral("erst"));
    SetDLLData(2, objekt, QByteArrayLiteral("andere"));
    SetDLLData(1, objekt, QByteArrayLiteral("zweit"));
    // The store is loaded directly to count its entries, since GetDLLData would not show a
    // leftover duplicate. Three calls with two ids must leave two.
    std::unique_ptr<TDLLManager> speicher = LoadDLLManager(objekt.Zusatzdaten.constData(), objekt.ZusatzdatenLaenge());
    ASSERT_EQ(speicher->Count(), 2);
    QByteArray daten;
    ASSERT_TRUE(GetDLLData(1, objekt, daten));
    EXPECT_EQ(daten, QByteArrayLiteral("zweit"));
    ASSERT_TRUE(GetDLLData(2, objekt, daten));
    EXPECT_EQ(daten, QByteArrayLiteral("andere"));
    // Setting empty data makes the id read as absent; the other entry is not affected.
    SetDLLData(1, objekt, {});
    EXPECT_FALSE(GetDLLData(1, objekt, daten));
    EXPECT_TRUE(GetDLLData(2, objekt, daten));
}

TEST_F(Moduldaten, DamagedOrForeignBlocksReadAsAbsent)
{
    // Each block breaks at another point of the reading. The loader itself has to throw, while the
    // access functions above it must turn that into "no data".
    struct Fall {
        const char* name;
        QByteArray block;
    };
    // Nine bytes that come before the entry count; cutting them to seven ends the block inside
    // this head.
    const QByteArray kopf = hex("0364D7D5" "1400000000");
    const QByteArray klasse = Int32(qint32(TDLLData::StaticClass.ClassNumUpper()));
    // The counts and lengths are taken from the block and cannot be relied on: one case announces
    // 0x40000000 bytes, about a billion, and only two follow.
    const Fall faelle[] = {
        {"cut short", kopf.left(7)},
        {"count beyond the bytes", kopf + Int32(0x7FFFFFFF)},
        {"negative count", kopf + Int32(-1)},
        {"data length beyond the bytes", kopf + Int32(1) + klasse + hex("140000000000000000") + Int32(qint32(ModulId))
                                             + Int32(0x40000000) + "xy"},
        {"negative data length", kopf + Int32(1) + klasse + hex("140000000000000000") + Int32(qint32(ModulId)) + Int32(-5)},
        {"another class", cadtest::Written([](TQivWriteReader& w) {
             // A complete, readable stream, but its object is not a store, so the class has to be
             // checked as well as the lengths.
             TCADBase fremd;
             w.WriteObject(&fremd);
         })},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_ANY_THROW(LoadDLLManager(f.block.constData(), qint32(f.block.size())));
        TFlaeche flaeche;
        flaeche.Zusatzdaten = f.block;
        QByteArray daten;
        EXPECT_FALSE(GetDLLData(ModulId, flaeche, daten));
        // With an unreadable block the face gets a new empty object, just as it would with no
        // block at all.
        TCADBase& modul = GetModulDatenObjekt(flaeche);
        EXPECT_EQ(modul.Count(), 0);
        // Saving replaces the damaged block with a sound store.
        modul.Add(new TPunkt(1, 2, 3, false));
        SaveModulDatenObjekt(flaeche);
        ASSERT_TRUE(GetDLLData(ModulId, flaeche, daten));
    }
}

TEST_F(Moduldaten, TheModuleDataObjectTravelsWithItsObjectThroughTheStream)
{
    TFlaeche flaeche;
    EXPECT_EQ(GetModulDatenObjekt(flaeche).Count(), 0) << "no block: a new empty object";
    TCADBase& modul = GetModulDatenObjekt(flaeche);
    // The address is compared, not the content: a second call must not read or build the object
    // again, or changes not yet saved would be lost.
    EXPECT_EQ(&GetModulDatenObjekt(flaeche), &modul) << "cached";
    modul.Add(new TPunkt(1, 2, 3, false));
    EXPECT_TRUE(flaeche.Zusatzdaten.isEmpty()) << "only saving reaches the block";
    SaveModulDatenObjekt(flaeche);
    EXPECT_EQ(GetModulDatenObjekt(flaeche).Count(), 1) << "stays cached";

    const QByteArray bytes = cadtest::Written([&](TQivWriteReader& w) { w.WriteObject(&flaeche); });
    // QBuffer needs an array it may write to, hence the copy of the constant bytes.
    QByteArray puffer = bytes;
    QBuffer buffer(&puffer);
    buffer.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&buffer, false);
    std::unique_ptr<TQivPersistent> gelesen(reader.ReadObject());
    auto* neu = dynamic_cast<TFlaeche*>(gelesen.get());
    ASSERT_TRUE(neu);
    // The cache is not part of the stream. The first access below has to build the object from the
    // block that came along.
    EXPECT_EQ(GetCachedModulDaten(*neu), nullptr) << "a loaded object starts without a cache";
    TCADBase& geladen = GetModulDatenObjekt(*neu);
    ASSERT_EQ(geladen.Count(), 1);
    auto* punkt = dynamic_cast<TPunkt*>(geladen.Child(0));
    ASSERT_TRUE(punkt);
    EXPECT_DOUBLE_EQ(punkt->Y, 2.0);

    // Drops the block and the cached object together, so geladen and punkt must not be used after
    // this line.
    neu->FreeZusatzdaten();
    EXPECT_EQ(GetCachedModulDaten(*neu), nullptr);
    EXPECT_TRUE(neu->Zusatzdaten.isEmpty());
}

TEST_F(Moduldaten, TheClassLookUpFindsDataUnderTheMetalKeyAndMustBeFreed)
{
    TFlaeche flaeche;
    // ModulId is the slate id here, so the data is found only if the look-up tries the metal key
    // too.
    SetDLLData(ModulIdVon("Metalleindeckung"), flaeche, moduldatenMit(new TPunkt(4, 5, 6, false)));
    bool mustFree = false;
    TCADBase* gefunden = FindModulObjektMitKlasse(flaeche, TPunkt::StaticClass, mustFree);
    ASSERT_TRUE(gefunden);
    // The object was read from the block just for this call and belongs to nobody else, so the
    // caller has to delete it.
    EXPECT_TRUE(mustFree);
    EXPECT_EQ(gefunden->Count(), 1);
    delete gefunden;
    EXPECT_FALSE(FindModulObjektMitKlasse(flaeche, TFlaeche::StaticClass, mustFree));
    // Still true from the call before, so a look-up without a hit has to set it back itself.
    EXPECT_FALSE(mustFree);

    // A cached object that holds the class is handed out as the object's own.
    GetModulDatenObjekt(flaeche).Add(new TPunkt(0, 0, 0, false));
    gefunden = FindModulObjektMitKlasse(flaeche, TPunkt::StaticClass, mustFree);
    // Both places now hold a point. The cached object is preferred, and as the face keeps it, the
    // caller must not delete it.
    EXPECT_EQ(gefunden, GetCachedModulDaten(flaeche));
    EXPECT_FALSE(mustFree);
}

TEST_F(Moduldaten, ADamagedEntryIsLoggedAndTheNextIdIsTried)
{
    TFlaeche flaeche;
    QByteArray kaputt = moduldatenMit(new TPunkt(1, 1, 1, false));
    // Only the object inside the entry is cut short. The store around it is written afterwards
    // with the matching length, so it loads and the fault shows when the entry is read.
    kaputt.chop(6);
    SetDLLData(ModulId, flaeche, kaputt);
    SetDLLData(ModulIdVon("Metalleindeckung"), flaeche, moduldatenMit(new TPunkt(7, 8, 9, false)));
    bool mustFree = false;
    std::unique_ptr<TCADBase> gefunden(FindModulObjektMitKlasse(flaeche, TPunkt::StaticClass, mustFree));
    ASSERT_TRUE(gefunden);
    EXPECT_TRUE(mustFree);
    auto* punkt = dynamic_cast<TPunkt*>(gefunden->Child(0));
    ASSERT_TRUE(punkt);
    // 7 is the X of the entry under the metal key; the damaged one would have given 1.
    EXPECT_DOUBLE_EQ(punkt->X, 7.0);
    const QString text = log();
    // The warning has to name the object's class and the id of the damaged entry in hex, so that
    // the place can be found from the log.
    EXPECT_TRUE(text.contains(QStringLiteral("WARNUNG - ZusatzFeld TFlaeche Schluessel $5557F4A5: "))) << text.toStdString();
}

} // namespace
