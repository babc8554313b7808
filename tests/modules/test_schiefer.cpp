// The slate module: the settings a face keeps, the run that hands the
// project in and out, the pitch-range tables and the calculation-line
// scripts with the project variables.
#include "DatapoolTestSupport.h"

#include "cad/ModulDatenCache.h"
#include "datapool/vubKalkTypes.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubTitel.h"
#include "datapool/vubVariants.h"
#include "cad/Kante.h"
#include "cad/aufmasskonstanten.h"
#include "modules/SchieferLinien.h"
#include "modules/SchieferNeigung.h"
#include "modules/SchieferScript.h"
#include "modules/Schiefertypes.h"
#include "modules/Vudureredi_Main.h"
#include "modules/dllmgr.h"
#include "project/CadDatei.h"
#include "roofparts/TransferStream.h"

#include <QDir>
#include <QtMath>
#include <QFileInfo>

using namespace pooltest;

namespace {

// ---------------------------------------------------------------- settings

// A settings record as the given class version wrote it: the fields that
// version holds (version 2 to 4 hold an integer where the scale size is).
QByteArray altesInfo(quint8 version)
{
    // The base part of a real save, then the fields by hand.
    TAltdeutschFlaechenInfo kopf;
    // SetClassVersion comes before the save so that the base part is written for a record of this
    // version. The qualified call to TCADBase::Save writes that base part alone; the derived
    // fields follow by hand, in the exact order in which the reader takes them back.
    QByteArray bytes = cadtest::Written([&](TQivWriteReader& w) {
        kopf.SetClassVersion(TAltdeutschFlaechenInfo::StaticClass, version);
        kopf.TCADBase::Save(w);
        w.WriteByte(1);        // right-hand
        w.WriteDouble(0.25);   // course rise
        w.WriteByte(0x05);     // sortings 1/1 and 1/4
        w.WriteDouble(60);
        w.WriteDouble(25);
        // The blocks add up: each version writes its own block and those of the versions before
        // it. Version 3, for example, holds the base, the five fields above and the blocks 1, 2
        // and 3, but not the last text.
        if (version >= 1) {
            w.WriteDouble(7.5);
            w.WriteDouble(90);
            w.WriteByte(1);
        }
        if (version >= 2) {
            w.WriteInteger(1);
            // Version 5 changed the type of a field in the middle of the record, not at its end. A
            // reader that takes the wrong type here loses its place for each field after it.
            if (version >= 5)
                w.WriteString(QStringLiteral("40x30"));
            else
                w.WriteInteger(3);
        }
        if (version >= 3) {
            w.WriteInteger(2);
            w.WriteDouble(110);
            w.WriteString(QStringLiteral("60/30"));
            w.WriteInteger(3);
        }
        if (version >= 4)
            w.WriteString(QStringLiteral("Nr. 2 (40 x 25)"));
    });
    return bytes;
}

using SchieferEinstellungen = cadtest::CadFixture;

TEST_F(SchieferEinstellungen, ANewRecordHasTheDefaultsOfEveryKind)
{
    TAltdeutschFlaechenInfo info;
    EXPECT_EQ(info.Deckrichtung, 1);
    EXPECT_EQ(info.Fersenversatz, 5.0);
    EXPECT_EQ(info.GewaehlteHoehenueberdeckung, -1.0);
    // -1 stands for "none chosen" in the format and in the two overlaps, so a test for zero would
    // not find an unset value.
    EXPECT_EQ(info.Steinformat, -1);
    EXPECT_EQ(info.ErforderlicheHoehenueberdeckung, -1.0);
    EXPECT_EQ(info.Fugenbreite, 1);
    EXPECT_EQ(info.Spitzwinkelformat, QStringLiteral("Nr.1 (47 x 31)"));
    EXPECT_EQ(SortierungsNamen()[4], QStringLiteral("1/12"));
    // This table holds centimetres. The pitch rows hold metres, which is why the pitch test
    // divides by 100 before it compares the two.
    EXPECT_EQ(SortierungsGroessen()[2].Breite, 29.5);
    EXPECT_EQ(DeckrichtungsNamen()[0], QStringLiteral("Links"));
}

TEST_F(SchieferEinstellungen, EveryStoredVersionReadsWithTheDefaultsOfWhatItLacks)
{
    for (quint8 v = 0; v <= 5; ++v) {
        SCOPED_TRACE(int(v));
        const QByteArray bytes = altesInfo(v);
        TAltdeutschFlaechenInfo info;
        // LoadFrom gives the number of bytes it consumed. Comparing it with the full size catches
        // a field that is left unread even when the values before it look right. It is an ASSERT
        // because the checks below mean nothing once the reader is out of step.
        ASSERT_EQ(cadtest::LoadFrom(info, bytes), bytes.size()) << "every byte of the version is read";
        EXPECT_EQ(info.Deckrichtung, 1);
        EXPECT_EQ(info.Gebindesteigung, 0.25);
        EXPECT_EQ(info.Sortierungen, 0x05);
        EXPECT_EQ(info.AnteilSortierung2, 25);
        // Version 0 knew no "none chosen": 0.0, not -1.0.
        EXPECT_EQ(info.Fersenversatz, v >= 1 ? 7.5 : 5.0);
        EXPECT_EQ(info.GewaehlteHoehenueberdeckung, v >= 1 ? 90.0 : 0.0);
        EXPECT_EQ(info.Bogenformat, v >= 1 ? 1 : 0);
        EXPECT_EQ(info.SteinQualitaet, v >= 2 ? 1 : 0);
        // Versions 2 to 4 hold the integer 3 at this place. It has to be read to reach the next
        // field but is not turned into a size text, so the string stays empty until version 5.
        EXPECT_EQ(info.Schuppengroesse, v >= 5 ? QStringLiteral("40x30") : QString());
        EXPECT_EQ(info.Steinformat, v >= 3 ? 2 : -1);
        EXPECT_EQ(info.ErforderlicheHoehenueberdeckung, v >= 3 ? 110.0 : -1.0);
        EXPECT_EQ(info.Steingroesse, v >= 3 ? QStringLiteral("60/30") : QString());
        EXPECT_EQ(info.Fugenbreite, v >= 3 ? 3 : 1);
        EXPECT_EQ(info.Spitzwinkelformat, v >= 4 ? QStringLiteral("Nr. 2 (40 x 25)") : QStringLiteral("Nr.1 (47 x 31)"));

        // Saved again it is version 5 and reads back the same.
        const QByteArray neu = cadtest::Saved(info);
        TAltdeutschFlaechenInfo zurueck;
        ASSERT_EQ(cadtest::LoadFrom(zurueck, neu), neu.size());
        // The record was loaded as version v but must be saved in the current layout. For v = 0,
        // writing the old version number in front of the new fields would make the next load
        // misread them.
        EXPECT_EQ(zurueck.GetClassVersion(TAltdeutschFlaechenInfo::StaticClass), 5);
        EXPECT_TRUE(zurueck.GleicheEinstellungen(info));
        // Clone returns a new object that the caller owns. The cast to a reference throws if the
        // copy has another type, so a clone that loses the derived class fails here too.
        std::unique_ptr<TCADBase> kopie(info.Clone());
        EXPECT_TRUE(dynamic_cast<TAltdeutschFlaechenInfo&>(*kopie).GleicheEinstellungen(info));
    }
}

TEST_F(SchieferEinstellungen, ARecordCutShortFailsInTheReader)
{
    const QByteArray bytes = altesInfo(5);
    TAltdeutschFlaechenInfo info;
    // A version 5 record ends with the text of Spitzwinkelformat, so taking three bytes off cuts
    // into the last field. The load has to end in an exception and not in a record that is half
    // filled without notice.
    EXPECT_THROW(cadtest::LoadFrom(info, bytes.left(bytes.size() - 3)), std::exception);
}

// Two faces with their own settings in a project file.
TEST_F(SchieferEinstellungen, SettingsSurviveSavingAndOpeningTheProjectFile)
{
    // A building's file holds its original faces; the faces cut from them
    // are clones that take their module data along.
    cadtest::FixtureProjekt f;
    SchieferInfo(*f.original).Deckrichtung = 0;
    SchieferInfo(*f.original).Sortierungen = 0x06;
    // Each edit is followed by SaveModulDatenObjekt before the project is written; the edit itself
    // only changes the settings object of the face.
    SaveModulDatenObjekt(*f.original);
    SchieferInfo(*f.anderesOriginal).Schuppengroesse = QStringLiteral("40x30");
    SaveModulDatenObjekt(*f.anderesOriginal);
    const QByteArray datei = BaueCadDatei(f.projekt);

    TCadLesung lesung = LeseCadDatei(datei, QStringLiteral("schiefer.cad"));
    ASSERT_TRUE(lesung.Ok()) << lesung.KlasseUndFehler().toStdString();
    int gefunden = 0;
    // The type is spelled out as std::function because the lambda calls itself, which a variable
    // declared with auto could not do in its own initialiser.
    std::function<void(TQivPersistent*)> suche = [&](TQivPersistent* o) {
        if (auto* flaeche = dynamic_cast<TFlaeche*>(o)) {
            // GetSchieferInfo gives null for a face without slate settings, so such faces are
            // passed over and not counted.
            if (TAltdeutschFlaechenInfo* info = GetSchieferInfo(*flaeche)) {
                ++gefunden;
                // The direction tells the two faces apart without relying on their order in the
                // file: only the first was set to 0, the second keeps the default 1.
                if (info->Deckrichtung == 0)
                    EXPECT_EQ(info->Sortierungen, 0x06);
                else
                    EXPECT_EQ(info->Schuppengroesse, QStringLiteral("40x30"));
            }
        }
        for (int i = 0; i < o->Count(); ++i)
            suche(o->Items(i));
    };
    suche(lesung.Projekt.get());
    // Without this count the test would pass when the walk finds no settings at all, since the
    // checks inside it would not run.
    EXPECT_EQ(gefunden, 2);
}

// ---------------------------------------------------------------- run

class SchieferLauf : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        NewDatenpool();
        // The result block and Schieferart are globals that outlive a single test. Both get a
        // known start here, because an unknown pool file keeps whatever kind was set last.
        FreeSchieferErgebnis();
        Schieferart = saAltdeutsch;
    }
    void TearDown() override
    {
        // The hooks set by the tests capture local variables by reference. The hook must be
        // cleared before another test runs the module, or it would write to variables that no
        // longer exist.
        SchieferFensterHook = nullptr;
        FreeSchieferErgebnis();
        PoolFixture::TearDown();
    }
    // Runs the module on the bytes; the result block or none.
    QByteArray lauf(const QByteArray& eingang, const QString& datei, bool* gesetzt = nullptr)
    {
        // The pointer starts as null because a run without a project leaves its outputs untouched.
        // Null after the call therefore means "no block", which the return value cannot tell: it
        // is false in that case and after a good run alike.
        const char* out = nullptr;
        qint32 size = 0;
        EXPECT_FALSE(SchieferRun(eingang.constData(), qint32(eingang.size()), out, size, datei));
        if (gesetzt)
            *gesetzt = out != nullptr;
        EXPECT_EQ(AktuellesProjekt, nullptr) << "the module's project is gone after the call";
        // The bytes are copied because the block belongs to the module and goes away with
        // FreeSchieferErgebnis or a later result.
        return out ? QByteArray(out, size) : QByteArray();
    }
};

TEST_F(SchieferLauf, ATwoFaceProjectWithStoredSettingsComesBackEqual)
{
    // Declared outside the inner scope so that the bytes remain when the fixture project is
    // destroyed. The runs below work from the bytes alone.
    QByteArray erstes;
    {
        cadtest::FixtureProjekt f;
        SchieferInfo(*f.original).Gebindesteigung = 0.2;
        SaveModulDatenObjekt(*f.original);
        SchieferInfo(*f.anderesOriginal).Deckrichtung = 0;
        SaveModulDatenObjekt(*f.anderesOriginal);
        erstes = ProzessorProjektBytes(f.projekt);
    }
    // The first run refreshes a project made by hand as the current one
    // (its faces take the laying values then); from there nothing changes.
    const QByteArray eingang = lauf(erstes, QStringLiteral("/pools/Vudureredi/Altdeutsch.pl2"));
    // The output of the first run is read back to show that the settings came through it.
    // Comparing only the outputs of the two runs would also succeed if the first run had dropped
    // them.
    std::unique_ptr<TProjekt> gelesen = ReadProzessorProjekt(eingang.constData(), qint32(eingang.size()));
    ASSERT_TRUE(gelesen);
    TDach* dach = nullptr;
    for (int i = 0; i < gelesen->Count() && !dach; ++i)
        dach = dynamic_cast<TDach*>(gelesen->Items(i));
    ASSERT_TRUE(dach && dach->OriginalFlaechen->Count() == 2);
    // The roof lists its original faces the other way round from what one might expect: index 1 is
    // f.original with the rise 0.2, index 0 is f.anderesOriginal with the direction 0.
    TAltdeutschFlaechenInfo* a = GetSchieferInfo(*dynamic_cast<TFlaeche*>(dach->OriginalFlaechen->Items(1)));
    TAltdeutschFlaechenInfo* b = GetSchieferInfo(*dynamic_cast<TFlaeche*>(dach->OriginalFlaechen->Items(0)));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Gebindesteigung, 0.2);
    EXPECT_EQ(b->Deckrichtung, 0);
    int fenster = 0;
    SchieferFensterHook = [&](TProjekt& p) {
        ++fenster;
        EXPECT_EQ(&p, AktuellesProjekt) << "inside the call the module's copy is current";
    };
    const QByteArray aus = lauf(eingang, QStringLiteral("/pools/Vudureredi/Altdeutsch.pl2"));
    EXPECT_EQ(fenster, 1);
    // The comparison is byte for byte, so it also covers fields that no check here names. It holds
    // only for input that has been through one run already.
    EXPECT_EQ(aus, eingang);
    EXPECT_EQ(Schieferart, saAltdeutsch);
    EXPECT_TRUE(boxes.messages.isEmpty());
    EXPECT_TRUE(GespeicherteZeiten && GespeichertePreise) << "the saved-price lists exist after a run";
}

TEST_F(SchieferLauf, TheKindFollowsTheFirstWordAnywhereInThePath)
{
    // The words are matched without regard to case and anywhere in the path. The first path holds
    // both "Universal" and "schuppen"; the kind that comes first in the table wins, not the word
    // nearest to the file name.
    const struct {
        const char* pfad;
        quint8 art;
    } faelle[] = {
        {"x/Universal-schuppen/a.pl2", saUniversal}, // table order decides
        {"x/SCHUPPEN/deckung.pl2", saSchuppen},      // a folder word decides
        {"x/y/Rechteckdeckung.pl2", saRechteck},
        {"Spitzwinkel.pl2", saSpitzwinkel},
        {"c:\\Vudureredi\\altdeutsch\\b.pl2", saAltdeutsch},
    };
    for (const auto& f : faelle) {
        // 99 is none of the expected kinds, so a call that reports success without setting the
        // output is caught.
        quint8 art = 99;
        EXPECT_TRUE(SchieferartVonDatei(QString::fromUtf8(f.pfad), art)) << f.pfad;
        EXPECT_EQ(art, f.art) << f.pfad;
    }
    // On failure the output must keep its old value, here 7. The run relies on this to keep the
    // kind of the last call when it meets an unknown file.
    quint8 art = 7;
    EXPECT_FALSE(SchieferartVonDatei(QStringLiteral("x/Ziegel.pl2"), art));
    EXPECT_EQ(art, 7);
}

TEST_F(SchieferLauf, AnUnknownPoolFileSaysSoAndKeepsTheKindOfTheLastCall)
{
    TProjekt projekt;
    const QByteArray eingang = ProzessorProjektBytes(projekt);
    lauf(eingang, QStringLiteral("/p/Vudureredi/Schuppen.pl2"));
    ASSERT_EQ(Schieferart, saSchuppen);
    bool gesetzt = false;
    lauf(eingang, QStringLiteral("/p/Vudureredi/Ziegel.pl2"), &gesetzt);
    EXPECT_TRUE(gesetzt) << "the run goes on";
    EXPECT_EQ(Schieferart, saSchuppen);
    // The whole list is compared, so this also shows that the first run, with a known file, put up
    // no box.
    EXPECT_EQ(boxes.messages,
              QStringList{QStringLiteral("Kann nichts mit dieser PL2 Datei anfangen (unbekannte Schieferdeckung)!")});
}

TEST_F(SchieferLauf, ABlockWithoutAProjectLeavesTheOutputsAndTheHostsProject)
{
    TProjekt host;
    AktuellesProjekt = &host;
    int fenster = 0;
    SchieferFensterHook = [&](TProjekt&) { ++fenster; };
    // Three ways to have no project: bytes that are no object stream, no bytes at all, and a
    // proper stream whose object is not a project. The last one fails only on the type of what was
    // read.
    for (const QByteArray& muell : {QByteArray("garbage!"), QByteArray(), ObjektStreamBytes(*std::make_unique<TCADBase>())}) {
        // The pointer value 1 and the size -5 are marks that are compared and never used for
        // access. They show that the outputs are left alone, where null and 0 could also come from
        // a reset.
        const char* out = reinterpret_cast<const char*>(1);
        qint32 size = -5;
        EXPECT_FALSE(SchieferRun(muell.constData(), qint32(muell.size()), out, size, QStringLiteral("a/universal.pl2")));
        EXPECT_EQ(out, reinterpret_cast<const char*>(1));
        EXPECT_EQ(size, -5);
        EXPECT_EQ(AktuellesProjekt, &host);
    }
    EXPECT_EQ(fenster, 0);
    // The host project lives on the stack of this test, so the global pointer must be cleared
    // before it goes out of scope.
    AktuellesProjekt = nullptr;
}

TEST_F(SchieferLauf, TheFirstBlockStaysUntilTheSecondCallReachesItsResult)
{
    TProjekt a;
    a.Projektnummer = QStringLiteral("Erstes");
    TProjekt b;
    b.Projektnummer = QStringLiteral("Zweites");
    const QByteArray ea = ProzessorProjektBytes(a), eb = ProzessorProjektBytes(b);
    const char* out1 = nullptr;
    qint32 size1 = 0;
    SchieferRun(ea.constData(), qint32(ea.size()), out1, size1, QStringLiteral("altdeutsch.pl2"));
    const QByteArray kopie(out1, size1);
    // The hook runs inside the second call, before that call has its result, and reads the first
    // block through the old pointer. After the second call out1 must not be read any more; only
    // the copy stays valid.
    SchieferFensterHook = [&](TProjekt&) { EXPECT_EQ(QByteArray(out1, size1), kopie); };
    const char* out2 = nullptr;
    qint32 size2 = 0;
    SchieferRun(eb.constData(), qint32(eb.size()), out2, size2, QStringLiteral("altdeutsch.pl2"));
    EXPECT_TRUE(QByteArray(out2, size2).contains("Zweites"));
}

TEST_F(SchieferLauf, TheLayerCommandReachesTheModuleForItsFolderOnly)
{
    // The list of built-in processors is shared by the whole program. Clearing it first makes sure
    // that the slate module is the one that answers and that it is registered once.
    ClearEingebauteProzessoren();
    AddEingebauterProzessor(SchieferProzessor());
    const QString base = tmp.path() + QStringLiteral("/Schichten/Vudureredi");
    QDir().mkpath(base);
    // Created on the heap because the test ends by deleting whatever AktuellesProjekt points to.
    // After the run that succeeds the test no longer touches host itself.
    auto* host = new TProjekt;
    host->Projektnummer = QStringLiteral("Haus 7");
    AktuellesProjekt = host;
    int fenster = 0;
    QString nummer;
    SchieferFensterHook = [&](TProjekt& p) {
        ++fenster;
        nummer = p.Projektnummer;
        // This change is made to the module's copy. Finding it in AktuellesProjekt after the run
        // proves that the result block was read back and took the place of the host's project.
        p.Projektnummer = QStringLiteral("Haus 7 geschiefert");
    };
    TVubSchicht schicht;
    // This file lies in the same folder as Universal.pl2 below, but its name holds no slate kind.
    // The module is not entered and the current project stays the same object.
    schicht.SetSchichtDatei(base + QStringLiteral("/Dachsystemteile.pl2"));
    RunSchichtProzessor(schicht);
    EXPECT_EQ(fenster, 0);
    EXPECT_EQ(AktuellesProjekt, host);
    schicht.SetSchichtDatei(base + QStringLiteral("/Universal.pl2"));
    RunSchichtProzessor(schicht);
    EXPECT_EQ(fenster, 1);
    EXPECT_EQ(nummer, QStringLiteral("Haus 7"));
    EXPECT_EQ(Schieferart, saUniversal);
    ASSERT_NE(AktuellesProjekt, nullptr);
    EXPECT_EQ(AktuellesProjekt->Projektnummer, QStringLiteral("Haus 7 geschiefert"));
    delete AktuellesProjekt;
    AktuellesProjekt = nullptr;
}

// ---------------------------------------------------------------- pitch ranges

TEST(SchieferNeigung, RowsByRoundedPitchWithTheBoundInTheUpperRow)
{
    // The pitch is rounded before the row is chosen, to four decimals: 24.99996 becomes 25.0000
    // and moves up a row, while 24.9999 stays below. A pitch equal to a bound belongs to the upper
    // row, so 55 gives ">55°" and 60 gives ">60°" even though the labels read as strictly greater.
    const struct {
        double neigung;
        const char* altdeutsch;
        const char* universal;
        const char* schuppen;
    } faelle[] = {
        {25.0, "25°-<30°", "25°-<30°", "25°-<30°"},
        {24.99996, "25°-<30°", "25°-<30°", "25°-<30°"},
        {24.9999, "22°-<25°", "<25°", "<25°"},
        {15, "<22°", "<25°", "<25°"},
        {45, "40°-<50°", "45°-<55°", "45°-<50°"},
        {55, "50°-<60°", ">55°", "50°-<60°"},
        {60, ">60°", ">55°", ">60°"},
        {89, ">60°", ">55°", ">60°"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.neigung);
        EXPECT_EQ(NeigungsbereichAltdeutschZeile(f.neigung).Bereich, QString::fromUtf8(f.altdeutsch));
        EXPECT_EQ(NeigungsbereichUniversalZeile(f.neigung).Bereich, QString::fromUtf8(f.universal));
        EXPECT_EQ(NeigungsbereichSchuppenZeile(f.neigung).Bereich, QString::fromUtf8(f.schuppen));
    }
    // Split thickness and overlap are texts with a decimal comma, meant to go into the variables
    // as they are. Only the stone size of a row is numeric.
    EXPECT_EQ(NeigungsbereichAltdeutschZeile(15).Spaltstaerke, QStringLiteral("6,3"));
    EXPECT_EQ(NeigungsbereichUniversalZeile(15).Sortierung, QStringLiteral("1/2"));
    const TNeigungsbereich u = NeigungsbereichUniversalZeile(55);
    EXPECT_EQ(u.Sortierung, QStringLiteral("1/16"));
    EXPECT_EQ(u.Ueberdeckung, QStringLiteral("70"));
    EXPECT_EQ(u.Spaltstaerke, QStringLiteral("5,5"));
    const TNeigungsbereich s = NeigungsbereichSchuppenZeile(60);
    EXPECT_EQ(s.Sortierung, QStringLiteral("1/32"));
    EXPECT_EQ(s.SortHoehe, 0.19);
    EXPECT_EQ(s.SortBreite, 0.155);
    // The row's stone is the size of its sorting, in metres.
    const auto& groessen = SortierungsGroessen();
    for (double n : {10.0, 32.0, 37.0, 42.0, 47.0, 52.0, 58.0, 70.0})
        for (const TNeigungsbereich& z : {NeigungsbereichUniversalZeile(n), NeigungsbereichSchuppenZeile(n)}) {
            // A name that is not in the table gives the index one past its end. The ASSERT below
            // stops the test before that index is used on the size table.
            const int i = int(std::find(SortierungsNamen().begin(), SortierungsNamen().end(), z.Sortierung)
                              - SortierungsNamen().begin());
            ASSERT_LT(i, kSchieferSortierungen) << n;
            // The tolerance only covers the rounding of the division. For the sorting 1/32 the row
            // says 0.19 and 0.155, so the table has to hold 19 and 15.5.
            EXPECT_NEAR(z.SortHoehe, groessen[size_t(i)].Hoehe / 100, 1e-12) << n;
            EXPECT_NEAR(z.SortBreite, groessen[size_t(i)].Breite / 100, 1e-12) << n;
        }
}

TEST(SchieferNeigung, SplitThicknessOfAnAltdeutschSorting)
{
    // The position is the index of the sorting, so there must be one text for each of the
    // kSchieferSortierungen entries. Index 4, the sorting 1/12, is the last one with "5,9".
    const char* erwartet[] = {"6,3", "6,3", "6,3", "5,9", "5,9", "5,5", "5,5", "5,5"};
    for (int i = 0; i < kSchieferSortierungen; ++i)
        EXPECT_EQ(SpaltstaerkeAltdeutsch(i), QString::fromUtf8(erwartet[i])) << SortierungsNamen()[size_t(i)].toStdString();
}

// ---------------------------------------------------------------- scripts

class SchieferScriptTest : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        NewDatenpool();
        pool = tmp.path() + QStringLiteral("/Schichten/Vudureredi");
        QDir().mkpath(pool);
        // The folder of the loaded pool file is where units named in a script are looked up, so it
        // has to be set before a script with a uses clause runs.
        Datenpool.GeladeneDatei = pool + QStringLiteral("/Altdeutsch.pl2");
        projekt = std::make_unique<TProjekt>();
        AktuellesProjekt = projekt.get();
        position.Name = QStringLiteral("Deckung");
        zeile = new TVubProjektKalkulation;
        zeile->Name = QStringLiteral("Schiefer");
        // Quantity 2 and price 10 are the values the error tests look for afterwards, to show that
        // a failed script wrote nothing to the line.
        zeile->Menge = 2;
        zeile->Preis = 10;
        // The line hangs in the position from here on. The member zeile is a plain pointer for
        // looking at it, and the fixture does not delete it.
        position.Add(zeile);
    }
    void TearDown() override
    {
        // The global pointer does not own the project, so it is cleared before the project is
        // destroyed.
        AktuellesProjekt = nullptr;
        projekt.reset();
        PoolFixture::TearDown();
    }
    bool run(const QString& text, const TSchieferScriptVariablen& art = {})
    {
        zeile->Text = text;
        // A script error shows itself only as a message box. The count is taken before the call
        // because boxes from earlier runs in the same test stay in the list. The line also keeps
        // its values from run to run, so a second script starts from what the first one left.
        const qsizetype vorher = boxes.messages.size();
        SchieferKalkScript(*zeile, position, art);
        return boxes.messages.size() == vorher;
    }
    void datei(const QString& pfad, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(pfad).path());
        testsupport::WriteFileBytes(pfad, bytes);
    }

    QString pool;
    std::unique_ptr<TProjekt> projekt;
    TVubPosition position;
    TVubProjektKalkulation* zeile = nullptr;
};

TEST_F(SchieferScriptTest, VariableNamesBecomeScriptIdentifiers)
{
    // Letters become upper case, umlauts two letters, and a hyphen an underscore; slashes, spaces
    // and dots drop out. A leading digit gets an underscore in front, since an identifier cannot
    // start with one.
    const struct {
        const char* name;
        const char* bezeichner;
    } faelle[] = {
        {"Hieb/Deckungsart", "HIEBDECKUNGSART"},
        {"Spaltstärke in mm", "SPALTSTAERKEINMM"},
        {"1. Wert", "_1WERT"},
        {"Über-Maß", "UEBER_MASS"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ScriptBezeichner(QString::fromUtf8(f.name)), QString::fromUtf8(f.bezeichner)) << f.name;
}

TEST_F(SchieferScriptTest, ProjectVariablesHoldOneValueAndCompareWithoutCase)
{
    // The result tells whether the variable was there before: false for the new one, true when its
    // value is replaced. The second name differs only in case, so the count stays at 1.
    EXPECT_FALSE(SetProjektVariable(QStringLiteral("Neigungsbereich"), QStringLiteral("<22°")));
    EXPECT_TRUE(SetProjektVariable(QStringLiteral("NEIGUNGSBEREICH"), QStringLiteral(">60°")));
    EXPECT_EQ(projekt->GewaehlteVarianten.Count(), 1);
    EXPECT_EQ(GetProjektVariable(QStringLiteral("neigungsbereich")), QStringLiteral(">60°"));
    // The call does more than return the range. It also puts the sorting, overlap and split
    // thickness of the row into the project variables, which the next three checks read.
    EXPECT_EQ(NeigungsbereichUniversal(55), QStringLiteral(">55°"));
    EXPECT_EQ(GetProjektVariable(QStringLiteral("Sortierungen Altdeutsch")), QStringLiteral("1/16"));
    EXPECT_EQ(GetProjektVariable(QStringLiteral("Überdeckung in mm")), QStringLiteral("70"));
    EXPECT_EQ(GetProjektVariable(QStringLiteral("Spaltstärke in mm")), QStringLiteral("5,5"));
    ClearProjektVariablen();
    EXPECT_EQ(projekt->GewaehlteVarianten.Count(), 0);
}

TEST_F(SchieferScriptTest, AScriptChangesItsLineAndTheProjectVariablesReachTheNextScriptAndThePair)
{
    // The same name is set twice, as a project variable and as a pair of the position. An
    // assignment in the script must reach both, and the pair has to keep its place beside the
    // unrelated one.
    SetProjektVariable(QStringLiteral("Hieb/Deckungsart"), QStringLiteral("Links"));
    position.Ausfuehrungen = QStringList{QStringLiteral("Hieb/Deckungsart=Links"), QStringLiteral("Farbe=Blau")};
    // Result starts with the quantity of the line, so 2 * 3 gives 6. The script sees the project
    // variable under its identifier, not under the name with the slash.
    EXPECT_TRUE(run(QStringLiteral("begin\n  Result := Result * 3;\n  Preis := 12.5;\n  Artikelnummer := 'S-1';\n"
                                   "  HIEBDECKUNGSART := 'Rechts';\nend.")));
    EXPECT_EQ(zeile->Menge, 6);
    EXPECT_EQ(zeile->Preis, 12.5);
    EXPECT_EQ(zeile->Artikelnummer, QStringLiteral("S-1"));
    EXPECT_EQ(GetProjektVariable(QStringLiteral("Hieb/Deckungsart")), QStringLiteral("Rechts"));
    EXPECT_EQ(position.Ausfuehrungen,
              (QStringList{QStringLiteral("Hieb/Deckungsart=Rechts"), QStringLiteral("Farbe=Blau")}));
    EXPECT_TRUE(run(QStringLiteral("begin\n  Name := HIEBDECKUNGSART;\nend.")));
    EXPECT_EQ(zeile->Name, QStringLiteral("Rechts"));
}

TEST_F(SchieferScriptTest, PoolDefaultsShowWhereTheProjectSetsNoValueAndGoToThePairsOnly)
{
    TVubVariantList* farbe = MakeList(QStringLiteral("Schiefer-Farbe"), {"Blaugrau", "Schwarz"});
    // The flag marks "Schwarz" as the default of its list. Scripts see it as the value of
    // SCHIEFER_FARBE as long as the project has no variable of that name.
    VariantOf(farbe, 1)->SetFlag(vbfStandard, true);
    Datenpool.GlobaleVariantenlisten->Add(farbe);
    TVubVariantList* nagel = MakeList(QStringLiteral("Nagel"), {"Kupfer", "Edelstahl"});
    VariantOf(nagel, 0)->SetFlag(vbfStandard, true);
    Datenpool.GlobaleVariantenlisten->Add(nagel);
    SetProjektVariable(QStringLiteral("nagel"), QStringLiteral("Edelstahl")); // the project's value wins
    position.Ausfuehrungen = QStringList{QStringLiteral("Schiefer-Farbe=Schwarz")};
    // Name is built before the assignment, so it shows the default "Schwarz". For NAGEL the
    // project's "Edelstahl" hides the default "Kupfer", although the variable was set in lower
    // case. The new colour then goes into the pair of the position.
    EXPECT_TRUE(run(QStringLiteral("begin\n  Name := SCHIEFER_FARBE + '/' + NAGEL;\n  SCHIEFER_FARBE := 'Blaugrau';\nend.")));
    EXPECT_EQ(zeile->Name, QStringLiteral("Schwarz/Edelstahl"));
    EXPECT_EQ(position.Ausfuehrungen, QStringList{QStringLiteral("Schiefer-Farbe=Blaugrau")});
    EXPECT_TRUE(VariantOf(farbe, 1)->GetFlag(vbfStandard)) << "the pool's default itself stays";
    EXPECT_EQ(GetProjektVariable(QStringLiteral("Schiefer-Farbe")), QString()) << "no project variable is made";
}

TEST_F(SchieferScriptTest, TheKindsVariablesComeBeforeTheArticleRecord)
{
    double hoehe = 0;
    TSchieferScriptVariablen art;
    // Definieren runs before the script, which could not use SortHoehe otherwise, and Lesen runs
    // after it. So the script computes 0.31 * 100 = 31 with the value given here, and hoehe
    // receives the 1 assigned at its end.
    art.Definieren = [](TScriptEngine& e) {
        if (TScriptVariable v = e.DefineVariable(QStringLiteral("SortHoehe"), QStringLiteral("Double"), false))
            v.SetDouble(0.31);
    };
    art.Lesen = [&](TScriptEngine& e) { hoehe = e.FindVariable(QStringLiteral("SortHoehe")).GetDouble(); };
    EXPECT_TRUE(run(QStringLiteral("begin\n  Result := SortHoehe * 100;\n  SortHoehe := 1;\nend."), art));
    EXPECT_NEAR(zeile->Menge, 31, 1e-9);
    EXPECT_EQ(hoehe, 1);
}

TEST_F(SchieferScriptTest, ErrorsShowTheBoxAndLeaveTheLine)
{
    EXPECT_FALSE(run(QStringLiteral("begin\n  Result := ;\nend.")));
    EXPECT_TRUE(boxes.messages.last().startsWith(QStringLiteral("Scriptfehler: ")));
    // The message names the place as the position's name and the line's name joined by a dot.
    EXPECT_TRUE(boxes.messages.last().endsWith(QStringLiteral(" bei Script für Deckung.Schiefer")));
    EXPECT_EQ(zeile->Menge, 2);
    // The price is assigned before the endless loop starts, yet the line keeps 10. The values must
    // therefore go back to the line only after the script has ended normally.
    EXPECT_FALSE(run(QStringLiteral("begin\n  Preis := 1;\n  while True do ;\nend.")));
    EXPECT_EQ(zeile->Preis, 10) << "a looping script ends in the step budget and changes nothing";
    EXPECT_TRUE(run(QString()));
    EXPECT_EQ(zeile->Menge, 2);
}

TEST_F(SchieferScriptTest, UnitsComeFromThePoolOrBesideItNeverFromTheCurrentFolder)
{
    AddScriptUnit(QStringLiteral("Steine"), QStringLiteral("unit Steine;\ninterface\nconst Vier = 4;\nimplementation\nend."));
    // The file name is in capitals while the script asks for "Naegel", so the lookup must ignore
    // case even where the file system does not.
    datei(pool + QStringLiteral("/NAEGEL.ifs"), "unit Naegel;\ninterface\nconst Fuenf = 5;\nimplementation\nend.");
    const QString cwd = tmp.path() + QStringLiteral("/arbeit");
    datei(cwd + QStringLiteral("/Fremd.IFS"), "unit Fremd;\ninterface\nconst Sechs = 6;\nimplementation\nend.");
    // This file does exist one folder above the pool. The refusal of "../Oben" below is thus due
    // to the path and not to a missing file.
    datei(tmp.path() + QStringLiteral("/Schichten/Oben.IFS"), "unit Oben;\ninterface\nimplementation\nend.");
    const QString alt = QDir::currentPath();
    // The current folder belongs to the whole process. It is put back further down, and the checks
    // in between are all EXPECTs, so a failure cannot skip that step.
    QDir::setCurrent(cwd);
    EXPECT_TRUE(run(QStringLiteral("uses Steine, Naegel;\nbegin\n  Result := Vier + Fuenf;\nend.")));
    EXPECT_EQ(zeile->Menge, 9);
    EXPECT_FALSE(run(QStringLiteral("uses Fremd;\nbegin\n  Result := Sechs;\nend.")));
    // The 9 is left over from the first script; the failed one did not touch the quantity.
    EXPECT_EQ(zeile->Menge, 9);
    for (const char* name : {"../Oben", "Fremd", "/etc/passwd"}) {
        TScriptEngine e;
        EXPECT_EQ(SchieferOnUses(e, QString::fromUtf8(name)), 32768) << name;
    }
    QDir::setCurrent(alt);
    // The unit includes itself, and the script names it in another case than it was registered.
    // The expansion has to notice the circle and throw, as it would never come to an end
    // otherwise.
    AddScriptUnit(QStringLiteral("INC_Selbst"), QStringLiteral("x{$I Selbst}"));
    EXPECT_THROW(ErweitereIncludes(QStringLiteral("{$I selbst}")), Exception);
}

} // namespace

// ---------------------------------------------------------------- lines

namespace {

class SchieferLinienTest : public cadtest::CadFixture {
protected:
    // Declared before the face, so it is destroyed after it. The edge lists that the line builders
    // fill belong to this project.
    cadtest::FixtureProjekt f;
    // A face 10 m along the eaves and 6 m up.
    std::unique_ptr<TFlaeche> flaeche{cadtest::MakeFlaeche({{0, 0}, {10, 0}, {10, 6}, {0, 6}})};
    TKantenTypInfo& liste(TKantentyp typ) { return *f.projekt.TypKanten->Info(typ); }
    // The share of the face above the horizontal line at the edge's height.
    static double anteilOben(const TKante& k)
    {
        EXPECT_NEAR(k.StartPunkt->Y, k.EndPunkt->Y, 1e-6) << "without course rise the line is horizontal";
        // On a rectangle the share of the area equals the share of the height. A line at Y = 4.2
        // leaves (6 - 4.2) / 6 = 30 percent above it.
        return (6 - k.StartPunkt->Y) / 6 * 100;
    }
};

TEST_F(SchieferLinienTest, SortingLinesMeetTheSharesToTheNearestPercent)
{
    // There is one line fewer than sortings, and the last share is what remains. For 0x0E, three
    // sortings with 50 and 30 percent, the lines lie at 50 and 80 percent of the height, which
    // leaves 50 and 20 above them.
    const struct {
        quint8 sortierungen;
        double anteil1, anteil2;
        std::vector<double> oben;
    } faelle[] = {
        {0x03, 70, 0, {30}},
        {0x0E, 50, 30, {50, 20}},
        {0x01, 100, 0, {}}, // one sorting: no line
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(int(fall.sortierungen));
        // The builder adds to the project's list, so the lines of the case before must go first or
        // the counts would be wrong.
        liste(ktSortierungswechsel).Clear();
        TAltdeutschFlaechenInfo info;
        info.Sortierungen = fall.sortierungen;
        info.AnteilSortierung1 = fall.anteil1;
        info.AnteilSortierung2 = fall.anteil2;
        std::unique_ptr<TCADBase> schnitte;
        EXPECT_EQ(BaueSortierungswechsel(*flaeche, info, schnitte), int(fall.oben.size()));
        ASSERT_EQ(liste(ktSortierungswechsel).Count(), int(fall.oben.size()));
        // Without a line the output may stay null or hold an empty object; both count as 0.
        EXPECT_EQ(schnitte ? schnitte->Count() : 0, int(fall.oben.size()));
        for (size_t i = 0; i < fall.oben.size(); ++i) {
            const TKante& k = *liste(ktSortierungswechsel).Kante(int(i));
            // Half a percent either way is what "nearest percent" allows, about 3 cm on this face
            // of 6 m.
            EXPECT_NEAR(anteilOben(k), fall.oben[i], 0.5);
            EXPECT_EQ(k.GetKantentyp(), ktSortierungswechsel);
            EXPECT_EQ(k.Flaeche1, flaeche.get());
            EXPECT_LT(k.StartPunkt->X, k.EndPunkt->X) << "right-hand lines start on the left";
            EXPECT_NEAR(std::fabs(k.EndPunkt->X - k.StartPunkt->X), 10, 1e-6) << "across the whole face";
        }
    }
}

TEST_F(SchieferLinienTest, TheCourseRiseLineFollowsTheRiseAndMirrorsWithTheDirection)
{
    TAltdeutschFlaechenInfo info;
    TKante* flach = BaueGebindesteigung(*flaeche, info);
    ASSERT_TRUE(flach);
    EXPECT_EQ(flach->GetKantentyp(), ktGebindeSteigung);
    EXPECT_NEAR(flach->StartPunkt->Y, flach->EndPunkt->Y, 1e-6) << "course rise 0 runs parallel to X";
    EXPECT_NEAR(std::fabs(flach->EndPunkt->X - flach->StartPunkt->X), 10, 1e-6);

    info.Gebindesteigung = 0.25;
    TKante* rechts = BaueGebindesteigung(*flaeche, info);
    info.Deckrichtung = 0;
    TKante* links = BaueGebindesteigung(*flaeche, info);
    ASSERT_TRUE(rechts && links);
    // The quotient does not depend on which end is the start, so a line that runs the other way
    // keeps the sign of its slope.
    auto steigung = [](const TKante& k) {
        return (k.EndPunkt->Y - k.StartPunkt->Y) / (k.EndPunkt->X - k.StartPunkt->X);
    };
    EXPECT_NEAR(std::fabs(steigung(*rechts)), 0.25, 1e-6);
    EXPECT_NEAR(steigung(*links), -steigung(*rechts), 1e-6) << "the other direction rises to the other side";
    for (const TKante* k : {rechts, links})
        for (const TPunkt* p : {k->StartPunkt.get(), k->EndPunkt.get()})
            EXPECT_TRUE(flaeche->PunktAufRand(p->GetPosition())) << "the line ends on the face's outline";
    // Each call adds a line and leaves the earlier ones in place, so the pointers from the first
    // two calls can still be used after the third.
    EXPECT_EQ(liste(ktGebindeSteigung).Count(), 3);
}

} // namespace

namespace {

TEST_F(SchieferLinienTest, OnASlopedFaceTheLinesLieOnTheFace)
{
    // 40° from the eaves along X upward, 8 m wide, 5 m along the slope.
    const double h = 5 * std::sin(qDegreesToRadians(40.0)), t = 5 * std::cos(qDegreesToRadians(40.0));
    auto geneigt = std::make_unique<TFlaeche>(0.0);
    geneigt->Typ = ftDach;
    // The corners go round the outline: along the eaves, then up the slope and back. Each is moved
    // by t in plan and h in height, about 3.83 and 3.21, which makes the 5 m along the slope.
    for (RPunkt p : {RPunkt{0, 0, 0}, RPunkt{8, 0, 0}, RPunkt{8, t, h}, RPunkt{0, t, h}})
        geneigt->Add(new TPunkt(p, false));
    // The plane is worked out from the corners, so this has to come after the last Add and before
    // the pitch is read or a line is built.
    geneigt->CalcLage(false);
    ASSERT_NEAR(geneigt->GetNeigung(), 40, 1e-6);
    TAltdeutschFlaechenInfo info;
    info.Gebindesteigung = 0.1;
    info.Sortierungen = 0x03;
    info.AnteilSortierung1 = 70;
    TKante* gebinde = BaueGebindesteigung(*geneigt, info);
    std::unique_ptr<TCADBase> schnitte;
    ASSERT_EQ(BaueSortierungswechsel(*geneigt, info, schnitte), 1);
    ASSERT_TRUE(gebinde);
    const TKante* wechsel = liste(ktSortierungswechsel).Kante(0);
    // The cast gives both entries the same type, as the element type of a braced list in a range
    // loop cannot be deduced from TKante* and const TKante* together.
    for (const TKante* k : {static_cast<const TKante*>(gebinde), wechsel})
        for (const TPunkt* p : {k->StartPunkt.get(), k->EndPunkt.get()}) {
            // Both checks run on points in space. A result left in the flat coordinates of the
            // face would miss the sloped plane, and a point in the plane could still lie away from
            // the outline.
            EXPECT_TRUE(geneigt->PunktInEbene(p->GetPosition()));
            EXPECT_TRUE(geneigt->PunktAufRand(p->GetPosition())) << p->X << " " << p->Y << " " << p->Z;
        }
}

} // namespace
