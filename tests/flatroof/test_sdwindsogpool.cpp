// Pitched-roof wind suction: the tile data file in place of the data pool,
// written as a synthetic pool through the pool's own writer, its
// coefficient table, and the release that restores the pool before.
#include "SdWindsogPoolSupport.h"
#include "datapool/vubContainer.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLoader.h"
#include "datapool/vubLookups.h"
#include "datapool/vubPool.h"
#include "datapool/vubPoolJson.h"
#include "datapool/vubVariants.h"
#include "flatroof/fdprotokollu.h"
#include "flatroof/sdwindsogziegel.h"
#include "foundation/GuidCompat.h"
#include "foundation/globals.h"
#include "project/Projekt.h"
#include "project/Windsogoptionen.h"
#include "flatroof/sdwindsogprojektu.h"
#include "flatroof/windsogsteildachu.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

using json = nlohmann::ordered_json;

namespace {

using wstest::Wert;
using wstest::WertName;

// The pool in force is one global, Datenpool, and loading a tile file replaces it until the
// release. The tests therefore either hold a TZiegelPl2Sitzung, which releases when it is
// destroyed, or call LadeZiegelPl2 and then ZiegelPl2Freigeben themselves. Those that check the
// return load the pool file named by vorher first and compare Datenpool.GeladeneDatei with it
// afterwards. Selections and tiles are read through that same global, so they need the tile file
// loaded at the time of the call.
class ZiegelPl2 : public wstest::ZiegelPl2Fixture {};

// Nothing is written here before the load. A missing file is reported through Geladen and Fehler,
// and the coefficient table must not pass as unambiguous.
TEST_F(ZiegelPl2, MissingFileStopsWithItsFolder)
{
    TSWPl2Daten d;
    LadeZiegelPl2(d);
    EXPECT_FALSE(d.Geladen);
    // The folder as the data tree names it, not this machine's path; the
    // shared file by the name it ships with.
    EXPECT_EQ(d.Fehler, "die Ziegeldatenbank für den Windsog fehlt: erwartet wird die Datei Ziegel.pl2 im Ordner "
                        "Tegmora/Schichten/Dach/ des Datenordners (dort liegen auch allgemein.pl2 und die "
                        "Dachschichten)");
    EXPECT_FALSE(d.Fehler.contains(dir.path()));
    EXPECT_FALSE(ZiegelPl2IstAktiv());
    EXPECT_FALSE(d.Cpe.Eindeutig);
}

TEST_F(ZiegelPl2, ReadsEveryCoefficientOfTheSyntheticFile)
{
    Schreibe(QStringLiteral("ZIEGEL.PL2")); // found whatever the case of its name
    ASSERT_TRUE(LoadPl2(vorher));
    {
        // The inner block sets the moment of release: d refers into the session, so everything
        // read from it has to stay inside, and the checks after the block see the pool that came
        // back.
        TZiegelPl2Sitzung sitzung;
        const TSWPl2Daten& d = sitzung.Daten();
        ASSERT_TRUE(d.Geladen) << d.Fehler.toStdString();
        EXPECT_TRUE(d.Datei.endsWith("/ZIEGEL.PL2"));
        EXPECT_TRUE(d.CpeFehler.isEmpty()) << d.CpeFehler.toStdString();
        EXPECT_EQ(d.AnzahlZeilen, 64);
        ASSERT_EQ(d.Cpe.Zeilen.size(), 64u);
        EXPECT_TRUE(d.Cpe.Eindeutig);
        EXPECT_EQ(d.Cpe.Quelle,
                  "Ziegel.pl2, Basisartikel „Außendruckbeiwerte“ {6F1C6BA8-D72D-4022-BE45-CCF6C99356F2}");
        const TWSCpeZeile& z = d.Cpe.Zeilen[63];
        EXPECT_TRUE(z.MitPultfirst);
        EXPECT_EQ(z.Bereich, 4);
        EXPECT_EQ(z.Neigung, 45);
        EXPECT_EQ(z.Richtung, "90°");
        EXPECT_DOUBLE_EQ(z.cpe, ZahlAusText(WertName(1, 4, 45, 1)));
        double cpe = 0;
        // A pitch between the table's steps is not interpolated: 30,4° gives the entry for 25°
        // just as the file holds it.
        ASSERT_TRUE(GetAussendruckbeiwert(d.Cpe, false, false, 2, 30.4, cpe));
        EXPECT_DOUBLE_EQ(cpe, ZahlAusText(WertName(0, 2, 25, 1)));
        EXPECT_TRUE(ZiegelPl2IstAktiv());
    }
    // Left, the pool in force before is back.
    EXPECT_FALSE(ZiegelPl2IstAktiv());
    EXPECT_EQ(Datenpool.GeladeneDatei, vorher);
}

TEST_F(ZiegelPl2, NotesOfAnAmbiguousFile)
{
    Schreibe(QStringLiteral("Ziegel.pl2"), true, true);
    TSWPl2Daten d;
    LadeZiegelPl2(d);
    ASSERT_TRUE(d.Geladen) << d.Fehler.toStdString();
    // Faults of the coefficient table go to CpeFehler, one sentence after the other, and leave
    // Geladen true. Fehler is for the load itself, so a caller has to look at both, or at
    // Eindeutig.
    EXPECT_TRUE(d.CpeFehler.contains("Dachform „ohne Pultfirst“, Bereich 2: 2 wählbare Bereichszuordnungen (erwartet 1). "))
        << d.CpeFehler.toStdString();
    EXPECT_TRUE(d.CpeFehler.contains("Dachneigung „30,5“ ist keine ganze Zahl. "));
    EXPECT_FALSE(d.Cpe.Eindeutig);
    EXPECT_EQ(d.AnzahlZeilen, 64); // the first assignment is used
    // No session is held in this test, so the release is called by hand.
    ZiegelPl2Freigeben();
    // There was no pool before: none after.
    EXPECT_TRUE(Datenpool.GeladeneDatei.isEmpty());
}

TEST_F(ZiegelPl2, ReleaseRestoresThePoolAlsoThroughAnException)
{
    Schreibe(QStringLiteral("Ziegel.pl2"));
    ASSERT_TRUE(LoadPl2(vorher));
    // Unwinding destroys the session before the handler is entered, so the old pool is back by the
    // time the check after the catch runs.
    try {
        TZiegelPl2Sitzung sitzung;
        ASSERT_TRUE(sitzung.Daten().Geladen);
        // Without this the check after the catch would also pass if the session had never changed
        // the pool.
        EXPECT_NE(Datenpool.GeladeneDatei, vorher);
        throw std::runtime_error("Abbruch");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Datenpool.GeladeneDatei, vorher);
    // A release with the remembered pool still in force loads nothing.
    ZiegelPl2Freigeben();
    EXPECT_EQ(Datenpool.GeladeneDatei, vorher);
}

TEST_F(ZiegelPl2, AStoredTileTakesTheProjectsTexts)
{
    Schreibe(QStringLiteral("Ziegel.pl2"));
    // The session is held to the end of the test because none of the selection calls below takes a
    // pool as an argument.
    TZiegelPl2Sitzung sitzung;
    ASSERT_TRUE(sitzung.Daten().Geladen);
    TSWAuswahl a;
    LeereAuswahl(a);
    ASSERT_EQ(a.Listen.size(), 5u);
    EXPECT_EQ(a.Listen[0].Wahl, "Tonwerk Süd"); // the only value is taken
    EXPECT_EQ(a.Listen[2].Werte, QStringList({"<30", "30-45"}));
    // Three lists still offer a choice: pitch, cover length and clamp. The selection becomes
    // complete, with a usable Variantenindex, once these are chosen.
    EXPECT_FALSE(a.Vollstaendig);
    WaehleWert(a, QStringLiteral("Dachneigung"), QStringLiteral("30-45"));
    WaehleWert(a, QStringLiteral("Decklänge max"), QStringLiteral("0,38"));
    WaehleWert(a, QStringLiteral("Klammerbezeichnung"), QStringLiteral("Fachregelklammer"));
    ASSERT_TRUE(a.Vollstaendig);
    EXPECT_TRUE(a.Fachregelklammer);
    EXPECT_GE(a.Variantenindex, 0);

    TSWZiegel z;
    LeseZiegel(z, a.Variantenindex);
    ASSERT_TRUE(z.Ok) << z.Fehler.toStdString();
    EXPECT_EQ(z.Name, "Biberschwanz");
    EXPECT_EQ(AuswahlWert(z, QStringLiteral("Decklänge max")), "0,38");
    // The tile carries both pitch ranges although the selection fixed "30-45", so a roof face can
    // later be matched to a range by its own pitch.
    ASSERT_EQ(z.Neigungsbereiche.size(), 2u);
    EXPECT_EQ(z.Neigungsbereiche[0].Name, "<30");
    EXPECT_EQ(z.Neigungsbereiche[1].Klammer, "Fachregelklammer");
    EXPECT_EQ(z.Felder.size(), 13u);

    TWindsogoptionen o = TWindsogoptionen::Standard();
    o.SetByte(TWindsogoptionen::Gesetzt, 1);
    // The stored texts count only for the tile they were stored with: this index must equal that
    // of the selection. The text "0,215" then arrives as the number 0.215, with its decimal comma
    // understood.
    o.SetInt64(TWindsogoptionen::wsoEindeckungAbsIdx, a.Variantenindex);
    o.Setze(TWindsogoptionen::wsoUserDeckbreite, QStringLiteral("0,215"));
    o.Setze(TWindsogoptionen::wsoGewicht, QStringLiteral("1,9"));
    o.Setze(TWindsogoptionen::wsoDecklaengeMax, QStringLiteral("0,38"));
    TSWZiegelDaten d;
    GetZiegelDaten(d, a, 4, &o);
    ASSERT_TRUE(d.Ok) << d.Fehler.toStdString();
    EXPECT_TRUE(d.AusProjekt);
    EXPECT_EQ(d.Bezeichnung, "Tonwerk Süd Biber 18/38");
    EXPECT_DOUBLE_EQ(d.Deckbreite, 0.215);
    EXPECT_DOUBLE_EQ(d.Gewicht, 1.9);
    EXPECT_EQ(d.DecklaengeMaxText, "0,38");
    EXPECT_EQ(d.Klammergruppe, 1); // group 4 is taken as group 1
    EXPECT_EQ(d.Haltekraft, 0.125);
    EXPECT_EQ(d.Klammerbezeichnung, "Fachregelklammer");

    // Another tile than the stored one: its own values, and this pool gives it no cover width.
    o.SetInt64(TWindsogoptionen::wsoEindeckungAbsIdx, a.Variantenindex + 1);
    // d still holds the good result from above, so this also shows that a second call clears
    // AusProjekt.
    GetZiegelDaten(d, a, 2, &o);
    EXPECT_FALSE(d.AusProjekt);
    EXPECT_EQ(d.Fehler, "der gewählte Ziegel hat keine Deckbreite");

    TSWAuswahl leer;
    LeereAuswahl(leer);
    // Options may be null. LeereAuswahl has already taken values that stand alone, yet the
    // selection is incomplete and no tile is read.
    GetZiegelDaten(d, leer, 1, nullptr);
    EXPECT_EQ(d.Fehler, "Bitte Ziegel wählen");

    // A number this file does not have cannot be set.
    LeseZiegel(z, 9999);
    // z was Ok before this call; a failed read has to take that back.
    EXPECT_FALSE(z.Ok);
    EXPECT_EQ(z.Fehler, "Der Ziegel des Projekts (Variantenindex 9999) lässt sich in dieser Ziegel.pl2 nicht einstellen");
    TSWAuswahl fremd;
    SetzeAuswahl(fremd, 9999);
    EXPECT_FALSE(fremd.Vollstaendig);

    TSWAuswahl wieder;
    // The way back from an index to the choices. SetzeAuswahl fills the lists itself, so no
    // LeereAuswahl is needed before it.
    SetzeAuswahl(wieder, a.Variantenindex);
    ASSERT_TRUE(wieder.Vollstaendig);
    EXPECT_EQ(wieder.Listen[3].Wahl, "0,38");
    EXPECT_EQ(wieder.Variantenindex, a.Variantenindex);
}

// The tile database the program ships: its coefficient table is whole, each
// tile of the sample coverings gives its cover width, weight and clamp, and
// a 45° gable house computes its clamping with it.
class MitgelieferteZiegelPl2 : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        alteBasis = BaseFolder;
        // cleanPath resolves the three steps up and leaves no slash at the end, so one is added:
        // /a/b/c/d becomes /a/.
        BaseFolder = QDir::cleanPath(QStringLiteral(HUBRIN_SAMPLE_TREE "/../../..")) + u'/';
        alt = AktuellesProjekt;
        AktuellesProjekt = &projekt;
    }
    void TearDown() override
    {
        // LadeSWProjekt leaves the tile file loaded and no session is held, so the fixture
        // releases it.
        ZiegelPl2Freigeben();
        NewDatenpool();
        // projekt is a member and dies after TearDown; the global pointer must not outlive it.
        AktuellesProjekt = alt;
        BaseFolder = alteBasis;
        CadFixture::TearDown();
    }
    QString alteBasis;
    TProjekt projekt;
    TProjekt* alt = nullptr;
};

TEST_F(MitgelieferteZiegelPl2, TheSampleTilesComputeTheSampleHouse)
{
    wstest::Satteldach(projekt, QStringLiteral("Haus"), 0, 45);
    TSWProjekt p;
    LadeSWProjekt(p);
    ASSERT_TRUE(p.Pl2.Geladen) << p.Pl2.Fehler.toStdString();
    EXPECT_TRUE(p.Pl2.CpeFehler.isEmpty()) << p.Pl2.CpeFehler.toStdString();
    EXPECT_TRUE(p.Pl2.Cpe.Eindeutig);
    double cpe = 0;
    // Eight lookups, four areas with and without mono-pitch ridge. Suction is negative by sign, so
    // a positive value would mean pressure.
    for (qint32 bereich = 1; bereich <= 4; ++bereich)
        for (bool pult : {false, true}) {
            EXPECT_TRUE(GetAussendruckbeiwert(p.Pl2.Cpe, pult, false, bereich, 45, cpe)) << bereich;
            EXPECT_LT(cpe, 0) << "suction";
        }
    struct Fall {
        const char* modell;
        const char* klammer;
        double deckbreite, gewicht, haltekraft;
        bool fachregel;
    };
    // The first and third case differ only in the clamp: holding force and Fachregelklammer change
    // while width and weight stay. The second changes the model, and with it width and weight.
    for (const Fall& f : {Fall{"Tondachziegel", "Fachregelklammer", 0.217, 3.1, 0.125, true},
                          Fall{"Betondachstein", "Fachregelklammer", 0.300, 4.4, 0.125, true},
                          Fall{"Tondachziegel", "Sturmklammer Beispiel S2", 0.217, 3.1, 0.20, false}}) {
        SCOPED_TRACE(std::string(f.modell) + ", " + f.klammer);
        TSWAuswahl a;
        LeereAuswahl(a);
        EXPECT_EQ(a.Listen[0].Wahl, "Tegmora Beispiel");
        WaehleWert(a, QStringLiteral("Modellzuordnung"), QString::fromUtf8(f.modell));
        // The range has to hold the 45° of the house. Cover length is not chosen below: one value
        // remains for this range and is taken by itself.
        WaehleWert(a, QStringLiteral("Dachneigungsbereich"), QStringLiteral("30-60"));
        WaehleWert(a, QStringLiteral("Klammerbezeichnung"), QString::fromUtf8(f.klammer));
        ASSERT_TRUE(a.Vollstaendig) << "the cover length follows the pitch range";
        EXPECT_EQ(a.Listen[3].Wahl, "0,345");
        TSWZiegelDaten z;
        GetZiegelDaten(z, a, 1, nullptr);
        ASSERT_TRUE(z.Ok) << z.Fehler.toStdString();
        EXPECT_NEAR(z.Deckbreite, f.deckbreite, 1e-9);
        EXPECT_NEAR(z.Gewicht, f.gewicht, 1e-9);
        EXPECT_NEAR(z.Haltekraft, f.haltekraft, 1e-9);
        EXPECT_EQ(z.Fachregelklammer, f.fachregel);
        ASSERT_EQ(z.Ziegel.Neigungsbereiche.size(), 2u);
        // The numeric maximum of the second range agrees with the text "0,345" chosen in the list.
        EXPECT_NEAR(z.Ziegel.Neigungsbereiche[1].DecklaengeMax, 0.345, 1e-9);
        EXPECT_NEAR(z.Ziegel.Neigungsbereiche[1].DecklaengeMin, 0.325, 1e-9);

        TSWDRechnung r;
        RechneSteildach(r, p, z, TSWEingaben{});
        EXPECT_TRUE(r.Gerechnet);
        // State 0 is a full computation; 1 stands for a single proof required and 2 for not
        // computable.
        EXPECT_EQ(r.Zustand, 0) << r.Status.toStdString();
        EXPECT_TRUE(r.Status.startsWith("Gerechnet: ")) << r.Status.toStdString();
        // The protocol names the table its coefficients came from.
        EXPECT_TRUE(r.Protokoll.contains("Außendruckbeiwert; Werte aus Ziegel.pl2, Basisartikel"))
            << r.Protokoll.toStdString();
        EXPECT_FALSE(r.Protokoll.contains("PLATZHALTER")) << r.Protokoll.toStdString();
    }
}

// Text that is already right must pass unchanged, while misread text is put right: ü is the bytes
// C3 BC in UTF-8, which read singly become two characters. The literal is split before the d
// because a hex escape would otherwise swallow it as a further digit.
TEST(WSZiegelTexte, WindowsTextsBecomeUtf8)
{
    EXPECT_EQ(NachUTF8(QStringLiteral("Tonwerk Süd")), "Tonwerk Süd");
    // UTF-8 bytes once read as Windows-1252.
    EXPECT_EQ(NachUTF8(QString::fromLatin1("Tonwerk S\xc3\xbc" "d")), "Tonwerk Süd");
}

} // namespace
