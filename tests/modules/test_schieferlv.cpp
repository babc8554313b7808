// The slate module's LV entry on the shipped "Vudureredi" layers and on
// small pools of the tests' own: face groups and their weighted lines, edge
// groups and their service filters, the completion of the positions and
// the order of the title.
#include "SampleTestSupport.h"
#include "SchieferTestSupport.h"
#include "GemerktTestSupport.h"

#include "datapool/vubContainer.h"
#include "datapool/vubKalk.h"
#include "building/Dach.h"
#include "cad/Kante.h"
#include "building/Gauben.h"
#include "Wertzellen.h"
#include "cad/Flaeche.h"
#include "modules/SchieferScript.h"
#include "modules/dllmgr.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPool.h"
#include "datapool/vubPoolJson.h"
#include "datapool/vubPosition.h"
#include "datapool/vubProzessoren.h"
#include "datapool/vubTitel.h"
#include "foundation/Languages.h"
#include "datapool/vubLookups.h"
#include "lv/LVPositionen.h"
#include "lv/LVProzessor.h"
#include "lv/LVStatus.h"
#include "modules/SchieferLV.h"
#include "modules/Schiefertypes.h"
#include "modules/Vudureredi_Main.h"
#include "project/ManuelleObjekte.h"
#include "project/Projekt.h"

#include <map>
#include <cmath>

using namespace pooltest;

namespace {

// Runs the slate module the way the LV generation does, on layer files supplied by the base
// fixture. The module works through globals (the current project, the cancel status, the dialog
// hook, its stored result), so these are reset before and after a test. Otherwise a cancelled or
// half-finished case would colour the next one.
class SchieferLV : public SampleFixture {
protected:
    void SetUp() override
    {
        SampleFixture::SetUp();
        // Choices between services go to this hook, so a run never waits for a user. A test that
        // needs a cancelling user swaps the hook and has to put this one back before it calculates
        // again.
        VariantDialogHook = NimmAngebot;
        ResetLVAbbruchStatus();
        AktuellesProjekt = nullptr;
    }
    void TearDown() override
    {
        // A test may have installed a lambda that captures its own locals by reference, as the
        // cancel test does with its counter. The hook must therefore not outlive the test body.
        VariantDialogHook = nullptr;
        FreeSchieferErgebnis();
        AktuellesProjekt = nullptr;
        ResetLVAbbruchStatus();
        SampleFixture::TearDown();
    }
    // Builds the sample house and leaves ownership with the caller. Failures are reported with
    // EXPECT because the fatal ASSERT macros need a function that returns void; the caller still
    // receives the project in that case.
    std::unique_ptr<TProjekt> haus(double neigung = 35)
    {
        auto p = std::make_unique<TProjekt>();
        QString meldung;
        EXPECT_TRUE(BaueBeispielhaus(*p, meldung, neigung)) << meldung.toStdString();
        // The global is a plain pointer, while the project belongs to the returned unique_ptr.
        // Left set, it would dangle as soon as the test drops the house.
        AktuellesProjekt = nullptr;
        return p;
    }
    // The entry as the LV generation calls it, through the registry.
    std::unique_ptr<TProjekt> rechnen(TProjekt& eingang, quint8& status, const QString& schicht)
    {
        // The layer's file name selects the processor, and the registry then gives its entry
        // function. A missing entry fails the expectation and returns null with the caller's
        // status untouched, which is why the callers start it at 99.
        const TEingebauterProzessor* modul = FindEingebauterProzessor(FindProzessorDll(schicht));
        EXPECT_TRUE(modul && modul->DoCreateLV);
        if (!modul || !modul->DoCreateLV)
            return nullptr;
        // The module receives a serialized copy, so the input project keeps its state and can be
        // passed in again, as the cancel and remembered-price tests do.
        const QByteArray bytes = ProzessorProjektBytes(eingang);
        const char* out = nullptr;
        qint32 outSize = 0;
        // The status is set even when no result comes back. A cancelled run thus shows as a null
        // project together with lvaAbgebrochen, and a caller has to look at both.
        status = CallProzessorEntry(modul->DoCreateLV, bytes.constData(), qint32(bytes.size()), out, outSize, schicht);
        return out ? ReadProzessorProjekt(out, outSize) : nullptr;
    }
    // Returns the first position group that is a title with exactly this name, or null, also when
    // the project has no position groups yet. The pointer belongs to the project and dies with it.
    static TVubTitel* titel(TProjekt& p, const QString& name)
    {
        for (int i = 0; p.Positionsgruppen && i < p.Positionsgruppen->Count(); ++i)
            if (auto* t = dynamic_cast<TVubTitel*>(p.Positionsgruppen->Items(i)); t && t->Name == name)
                return t;
        return nullptr;
    }
};

// Pairs the file name of a shipped layer, without its extension, with the title its positions are
// expected under.
struct TArt {
    const char* datei;
    const char* titel;
};

TEST_F(SchieferLV, EveryShippedCoveringPricesTheGableHouse)
{
    // The title names are part of the expectation: the lookup below compares them exactly, so a
    // renamed title shows up as a missing one.
    const TArt arten[] = {{"Altdeutsch", "Schieferdeckung Altdeutsch"}, {"Universal", "Schieferdeckung Universal"},
                          {"Schuppen", "Schieferdeckung Schuppen"},     {"Rechteck", "Schieferdeckung Rechteck"},
                          {"Spitzwinkel", "Schieferdeckung Spitzwinkel"}};
    for (const TArt& art : arten) {
        SCOPED_TRACE(art.datei);
        const QString datei = pool(QStringLiteral("Vudureredi/") + QLatin1String(art.datei) + QStringLiteral(".json"));
        ASSERT_FALSE(FindProzessorDll(datei).isEmpty());
        std::unique_ptr<TProjekt> eingang = haus();
        // 99 is a start value that no expectation here accepts, so the status check fails if the
        // entry was never reached.
        quint8 status = 99;
        std::unique_ptr<TProjekt> ergebnis = rechnen(*eingang, status, datei);
        EXPECT_EQ(status, lvaLaeuft);
        ASSERT_TRUE(ergebnis);
        EXPECT_TRUE(Datenpool.GeladeneDatei.isEmpty()) << "no pool stays loaded";
        TVubTitel* t = titel(*ergebnis, QString::fromUtf8(art.titel));
        ASSERT_TRUE(t);
        ASSERT_GT(t->Count(), 3);
        // The pre-text is fixed as the first child of the title. It carries no quantity or price
        // to check, so the loop below starts at 1.
        auto* vortext = dynamic_cast<TVubPosition*>(t->Child(0));
        ASSERT_TRUE(vortext);
        EXPECT_TRUE(vortext->Name.startsWith(QStringLiteral("Vorbemerkung")));
        // Counts positions per main type, while vorher holds the main type of the position before.
        // The order check needs the numeric value of areas to be below that of edges: area, edge,
        // edge passes, and area, edge, area fails at the third. Starting vorher at -1 lets the
        // first position through.
        std::map<int, int> haupt;
        int vorher = -1;
        for (int i = 1; i < t->Count(); ++i) {
            auto* p = dynamic_cast<TVubPosition*>(t->Child(i));
            ASSERT_TRUE(p);
            SCOPED_TRACE(p->Name.toStdString());
            ++haupt[p->MengenTyp.HauptTyp];
            EXPECT_GT(p->Menge, 0.0);
            EXPECT_GT(p->VKPreis, 0.0);
            EXPECT_FALSE(p->Langtext.join(u' ').contains(u'$')) << p->Langtext.join(u' ').toStdString();
            EXPECT_GE(int(p->MengenTyp.HauptTyp), vorher) << "areas before edges";
            vorher = p->MengenTyp.HauptTyp;
        }
        EXPECT_GE(haupt[htDachflaechen], 1);
        EXPECT_GE(haupt[htDachkanten], 3);
        // A message from the module counts as a failure even if the figures are right. The list is
        // emptied afterwards so that one covering's messages are not reported again under the
        // next.
        for (const QString& m : std::as_const(messages))
            ADD_FAILURE() << m.toStdString();
        messages.clear();
    }
}

// The sample house with a gable dormer of 40° on its front face (and a
// chimney and a roof window), intersected.
std::unique_ptr<TProjekt> hausMitGaube(QString& meldung, bool kaminUndFenster = false)
{
    // Returns null when the house could not be built, with the reason in meldung for the caller's
    // assertion. Both builders get the pitch of the roof, 35, before that of the dormer, 40.
    auto p = std::make_unique<TProjekt>();
    const bool gebaut = kaminUndFenster ? BaueBeispielhausMitGaubeKaminUndFenster(*p, meldung, 35, 40)
                                        : BaueBeispielhausMitGaube(*p, meldung, 35, 40);
    AktuellesProjekt = nullptr;
    return gebaut ? std::move(p) : nullptr;
}

// Checks the title of a roof with two pitches: quantities and prices above zero, valleys present,
// the opening taken off the main area, and the dormer's own pitch group where the covering forms
// one.
TEST_F(SchieferLV, TheHouseWithAGableDormerInEveryCovering)
{
    for (const char* art : {"Altdeutsch", "Universal", "Schuppen", "Rechteck", "Spitzwinkel"}) {
        SCOPED_TRACE(art);
        QString meldung;
        std::unique_ptr<TProjekt> eingang = hausMitGaube(meldung);
        ASSERT_TRUE(eingang) << meldung.toStdString();
        ASSERT_EQ(eingang->Count(), 2);
        const QString datei = pool(QStringLiteral("Vudureredi/") + QLatin1String(art) + QStringLiteral(".json"));
        quint8 status = 99;
        std::unique_ptr<TProjekt> ergebnis = rechnen(*eingang, status, datei);
        EXPECT_EQ(status, lvaLaeuft);
        ASSERT_TRUE(ergebnis);
        ASSERT_TRUE(ergebnis->Positionsgruppen && ergebnis->Positionsgruppen->Count() == 1);
        auto* t = dynamic_cast<TVubTitel*>(ergebnis->Positionsgruppen->Items(0));
        ASSERT_TRUE(t);
        // Quantities are added up by position name, because several positions may carry the same
        // one. The checks after the loop then need just one look at each name.
        std::map<QString, double> summen;
        double gesamt = 0, dachflaeche = 0;
        for (int i = 1; i < t->Count(); ++i) {
            auto* p = dynamic_cast<TVubPosition*>(t->Child(i));
            ASSERT_TRUE(p);
            SCOPED_TRACE(p->Name.toStdString());
            EXPECT_GT(p->Menge, 0.0);
            EXPECT_GT(p->VKPreis, 0.0);
            summen[p->Name] += p->Menge;
            // Only areas of the standard subtype enter this sum, so positions of other area kinds
            // cannot push it towards the upper bound.
            if (p->MengenTyp == TMengenTyp{htDachflaechen, dftStandard})
                dachflaeche += p->Menge;
            gesamt += p->Menge * p->VKPreis;
        }
        bool kehle = false, gaube = false;
        for (const auto& [name, menge] : summen) {
            kehle |= name.startsWith(QStringLiteral("Kehle"));
            // The dormer's pitch of 40 is recognised by the number in the position name. The main
            // roof has 35, so its own pitch does not produce a match.
            gaube |= name.contains(QStringLiteral("40"));
        }
        EXPECT_TRUE(kehle) << "the dormer's valleys";
        EXPECT_GT(dachflaeche, 100.0);
        EXPECT_LT(dachflaeche, 120.84) << "the dormer's opening is deducted";
        // Compared for equality below, so the flag works both ways: Altdeutsch, Universal and
        // Schuppen must show a position naming 40, and Rechteck and Spitzwinkel must not.
        const bool inGebinden = QLatin1String(art) != QLatin1String("Rechteck") && QLatin1String(art) != QLatin1String("Spitzwinkel");
        EXPECT_EQ(gaube, inGebinden) << "the dormer's faces are a group of their own pitch";
        EXPECT_GT(gesamt, 10000.0);
        for (const QString& m : std::as_const(messages))
            ADD_FAILURE() << m.toStdString();
        messages.clear();
    }
}

// Per roof edge type, the length the take-off holds: the gutters are the
// drainage's, the walls' tops and the covering's own course lines no roof
// edge.
std::map<int, double> kantenImAufmass(TProjekt& p)
{
    std::map<int, double> laengen;
    // Walks the project's edges and adds their lengths by type. The comparison with ktWand relies
    // on the order of the enumeration: types up to and including ktWand are dropped, and the named
    // exceptions are removed from those above. Edges switched off for the take-off are left out
    // too, since they are not expected in the LV either.
    p.TypKanten->FuerJedeKante([&](TKante& k) {
        const TKantentyp t = k.GetKantentyp();
        if (t > ktWand && t != ktDachrinne && t != ktWandabschlussoben && t != ktGebindeSteigung
            && t != ktSortierungswechsel && k.GetAufmassAusgabe())
            laengen[t] += k.GetMenge(true);
    });
    return laengen;
}

// Every edge of the roof is charged once with its length in every covering,
// its sheet metal by the metre: also the dormer's cheeks and front
// ("Wandanschluss links/rechts/first"), the chimney's wall connections and
// the window's frame, whose other side is a wall or the window and no slate
// face.
TEST_F(SchieferLV, EveryEdgeAtADormerChimneyAndWindowIsChargedOnceInEveryCovering)
{
    for (const char* art : {"Altdeutsch", "Universal", "Schuppen", "Rechteck", "Spitzwinkel"}) {
        SCOPED_TRACE(art);
        QString meldung;
        std::unique_ptr<TProjekt> eingang = hausMitGaube(meldung, true);
        ASSERT_TRUE(eingang) << meldung.toStdString();
        const std::map<int, double> aufmass = kantenImAufmass(*eingang);
        // Makes sure the sample really contains the edges this test is about. Without this check a
        // house lacking them would still satisfy the comparisons below, because nothing would be
        // expected for those types.
        for (const TKantentyp t : {ktWandanschlussLinks, ktWandanschlussRechts, ktWandanschlussFirst, ktWandlagerkehle,
                                   ktFensterLinks, ktFensterRechts, ktFensterOben, ktFensterUnten})
            ASSERT_GT(aufmass.count(t), 0u) << int(t);
        const QString datei = pool(QStringLiteral("Vudureredi/") + QLatin1String(art) + QStringLiteral(".json"));
        quint8 status = 99;
        std::unique_ptr<TProjekt> ergebnis = rechnen(*eingang, status, datei);
        ASSERT_TRUE(ergebnis);
        ASSERT_TRUE(ergebnis->Positionsgruppen && ergebnis->Positionsgruppen->Count() == 1);
        auto* t = dynamic_cast<TVubTitel*>(ergebnis->Positionsgruppen->Items(0));
        ASSERT_TRUE(t);
        // Edge quantities are added by edge type, because one type can be split over several
        // positions. The pre-text needs no special start index here, since the filter on the main
        // type drops it.
        std::map<int, double> gepreist;
        for (int i = 0; i < t->Count(); ++i)
            if (auto* p = dynamic_cast<TVubPosition*>(t->Items(i)); p && p->MengenTyp.HauptTyp == htDachkanten) {
                SCOPED_TRACE(p->Name.toStdString());
                EXPECT_GT(p->VKPreis, 0.0);
                EXPECT_FALSE(p->Langtext.isEmpty());
                gepreist[p->MengenTyp.UnterTyp] += p->Menge;
                // Sheet metal by the metre of edge: a valley or wall
                // connection takes a strip or two, not the stones' count.
                for (int j = 0; j < p->Count(); ++j)
                    if (const TVubProjektKalkulation* z = p->Zeile(j); z && z->Mengeneinheit == QLatin1String("m")) {
                        EXPECT_LE(z->Menge, 2.5) << z->Name.toStdString();
                    }
            }
        // The comparison runs in both directions. This loop finds edge types that were charged but
        // are not in the take-off.
        for (const auto& [typ, laenge] : gepreist)
            EXPECT_GT(aufmass.count(typ), 0u) << GetKantentypName(TKantentyp(typ)).toStdString() << " " << laenge;
        // This loop finds take-off lengths that were charged wrongly, twice or not at all. A type
        // without a position reads as 0 through the map's operator[], so it fails against its
        // length instead of being skipped.
        for (const auto& [typ, laenge] : aufmass)
            EXPECT_NEAR(gepreist[typ], laenge, 1e-6) << GetKantentypName(TKantentyp(typ)).toStdString();
        for (const QString& m : std::as_const(messages))
            ADD_FAILURE() << m.toStdString();
        messages.clear();
    }
}

// An edge between two faces is charged once in every covering, whatever the
// sides: the hip roof 12 x 9 m at 45° has a ridge of 3,000 m and four hips of
// 8,660 m (each face charged its own side: 6,000 m and 69,282 m), and a
// hand-drawn valley of 4 m between two hand-drawn faces is 4 m.
TEST_F(SchieferLV, AnEdgeBetweenTwoFacesIsChargedOnceInEveryCovering)
{
    for (const char* art : {"Altdeutsch", "Universal", "Schuppen", "Rechteck", "Spitzwinkel"}) {
        SCOPED_TRACE(art);
        auto eingang = std::make_unique<TProjekt>();
        QString meldung;
        ASSERT_TRUE(BaueWalmhaus(*eingang, meldung, 12, 9, 45)) << meldung.toStdString();
        // List 0 takes the hand-drawn faces and list 1 the hand-drawn edges. The faces have to be
        // in their list before the valley is made, because it refers to them as children 0 and 1.
        TCADBase* handflaechen = eingang->GetNummerierungsliste(0);
        for (int i = 0; i < 2; ++i) {
            auto* f = new TManuelleDachflaeche();
            f->SetMenge(20);
            f->SetNeigung(45);
            f->SetSparrenlaenge(5);
            handflaechen->Add(f);
        }
        auto* kehle = new TManuelleKante();
        kehle->SetKantentypManuell(ktKehle);
        kehle->Laenge = 4;
        // Naming a face on both sides is what makes the valley an edge between two faces. Charged
        // per side it would give 8 m instead of 4 m.
        kehle->Flaeche1 = static_cast<TFlaeche*>(handflaechen->Child(0));
        kehle->Flaeche2 = static_cast<TFlaeche*>(handflaechen->Child(1));
        eingang->GetNummerierungsliste(1)->Add(kehle);
        // The edge names its faces by their place in the project it is stored from.
        AktuellesProjekt = eingang.get();
        const QString datei = pool(QStringLiteral("Vudureredi/") + QLatin1String(art) + QStringLiteral(".json"));
        quint8 status = 99;
        std::unique_ptr<TProjekt> ergebnis = rechnen(*eingang, status, datei);
        // The pointer was needed while the input was being stored. It is cleared before the
        // checks, since the project it names belongs to this loop pass.
        AktuellesProjekt = nullptr;
        ASSERT_TRUE(ergebnis);
        ASSERT_TRUE(ergebnis->Positionsgruppen && ergebnis->Positionsgruppen->Count() == 1);
        std::map<int, double> laengen;
        auto* t = dynamic_cast<TVubTitel*>(ergebnis->Positionsgruppen->Items(0));
        ASSERT_TRUE(t);
        for (int i = 0; i < t->Count(); ++i)
            if (auto* p = dynamic_cast<TVubPosition*>(t->Items(i)); p && p->MengenTyp.HauptTyp == htDachkanten)
                laengen[p->MengenTyp.UnterTyp] += p->Menge;
        // The eaves outline is 13 x 10 m, as the eaves check below shows. At equal pitches the
        // ridge is the difference of the two sides: 13 - 10 = 3 m.
        EXPECT_NEAR(laengen[ktFirst], 3.0, 1e-3);
        // At 45° a hip runs 5 m in, 5 m along and 5 m up, half the 10 m side each time: the root
        // of 75 is 8.660 m. Four hips make 34.64 m; counted from both faces it would be 69.28 m.
        EXPECT_NEAR(laengen[ktGrat], 4 * 8.660, 1e-2);
        EXPECT_NEAR(laengen[ktKehle], 4.0, 1e-9);
        // Eaves have a face on one side only, so they show that charging shared edges once does
        // not halve the others: 2 x 13 + 2 x 10 = 46 m.
        EXPECT_NEAR(laengen[ktTraufe], 2 * 13 + 2 * 10, 1e-3) << "an edge of one face, as ever";
        messages.clear();
    }
}

// A hand-drawn edge is priced by its entered length.
TEST_F(SchieferLV, RechteckPricesAHandDrawnEdgeByItsLength)
{
    std::unique_ptr<TProjekt> eingang = haus();
    // The new edge is set up and added while its project is the current one. The pointer is
    // cleared again before the calculation, which takes the project as an argument.
    AktuellesProjekt = eingang.get();
    auto* kante = new TManuelleKante();
    kante->SetKantentypManuell(ktTraufe);
    kante->Laenge = 4;
    eingang->GetNummerierungsliste(1)->Add(kante);
    AktuellesProjekt = nullptr;
    quint8 status = 99;
    std::unique_ptr<TProjekt> ergebnis = rechnen(*eingang, status, pool(QStringLiteral("Vudureredi/Rechteck.json")));
    ASSERT_TRUE(ergebnis);
    TVubTitel* t = titel(*ergebnis, QStringLiteral("Schieferdeckung Rechteck"));
    ASSERT_TRUE(t);
    QList<double> traufen;
    for (int i = 0; i < t->Count(); ++i)
        if (auto* p = dynamic_cast<TVubPosition*>(t->Child(i)); p && p->MengenTyp == TMengenTyp{htDachkanten, ktTraufe})
            traufen << p->Menge;
    // Rechteck keeps a position for each eaves edge, so the entered 4 m stays visible as a
    // quantity of its own. The Schuppen title in the next test has one eaves position for the same
    // house.
    EXPECT_EQ(traufen.size(), 3) << "the house's two and the hand-drawn one";
    EXPECT_TRUE(traufen.contains(4.0));
}

// The LV generation's module step replaces its project with the module's.
TEST_F(SchieferLV, TheLVStepTakesTheModulesProject)
{
    const QString datei = pool(QStringLiteral("Vudureredi/Schuppen.json"));
    // Released from its unique_ptr because the step swaps the project behind the global pointer.
    // From here on alt serves as an address to compare with and must not be dereferenced.
    TProjekt* alt = haus().release();
    // haus() leaves the global empty, and the step takes no project as an argument, so the input
    // has to be set here.
    AktuellesProjekt = alt;
    EXPECT_TRUE(ProzessorLVEintrag(datei));
    EXPECT_EQ(LVAbbruchStatus, lvaLaeuft);
    ASSERT_TRUE(AktuellesProjekt);
    EXPECT_NE(AktuellesProjekt, alt);
    TVubTitel* t = titel(*AktuellesProjekt, QStringLiteral("Schieferdeckung Schuppen"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Count(), 6) << "pre-text, area, eaves, ridge, two verges";
    // The exchanged project is owned through the raw global pointer, so the test has to delete it
    // itself and then clear the pointer.
    delete AktuellesProjekt;
    AktuellesProjekt = nullptr;
}

// Goes through the runs that do not end in a normal LV: no faces, a repeated layer, a cancelled
// choice, a pool that cannot be loaded and a file name without a covering. The cases share the
// status and the hook, so their order and the resets in between matter.
TEST_F(SchieferLV, AStopHandsNothingBackAndAFacelessProjectStillGetsThePreTexts)
{
    const QString datei = pool(QStringLiteral("Vudureredi/Altdeutsch.json"));
    // A project without faces: the pre-text alone; a second layer of the
    // same pool adds to the same title.
    TProjekt leer;
    quint8 status = 99;
    std::unique_ptr<TProjekt> ergebnis = rechnen(leer, status, datei);
    ASSERT_TRUE(ergebnis);
    TVubTitel* t = titel(*ergebnis, QStringLiteral("Schieferdeckung Altdeutsch"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Count(), 1);
    // The first result is the input of the second run. The existing title is found and filled
    // further, so its count goes from 1 to 2 while the number of titles stays at 1.
    std::unique_ptr<TProjekt> zweites = rechnen(*ergebnis, status, datei);
    ASSERT_TRUE(zweites);
    ASSERT_TRUE(titel(*zweites, QStringLiteral("Schieferdeckung Altdeutsch")));
    EXPECT_EQ(titel(*zweites, QStringLiteral("Schieferdeckung Altdeutsch"))->Count(), 2);
    EXPECT_EQ(zweites->Positionsgruppen->Count(), 1) << "one title";

    // A copy whose area service always asks, and a user who cancels there.
    ASSERT_TRUE(LoadPl2(datei));
    TVubBase* flaechen = FindMengenTypContainer({htDachflaechen, dftStandard});
    ASSERT_TRUE(flaechen && flaechen->Count() > 0);
    auto* l = dynamic_cast<TVubLeistung*>(flaechen->Child(0));
    ASSERT_TRUE(l);
    l->Script = QStringList{QStringLiteral("begin end.")};
    // The new name has to keep the word Altdeutsch, because the module takes the covering from the
    // file name, as the last case of this test shows.
    const QString fragend = QFileInfo(datei).path() + QStringLiteral("/Fragend Altdeutsch.pl2");
    ASSERT_TRUE(SavePl2(fragend));
    // Unloads the edited pool so that the module reads the saved copy from disk. The check further
    // down that no pool stays loaded would otherwise find this one.
    FreeDatenpool();
    int gefragt = 0;
    // Plays a user who cancels: it sets the global status and returns false. The counter shows
    // whether the run goes on asking after that.
    VariantDialogHook = [&](TVubLeistung&, TVariantChoices*, bool, TCADBase*, bool) {
        ++gefragt;
        LVAbbruchStatus = lvaAbgebrochen;
        return false;
    };
    std::unique_ptr<TProjekt> eingang = haus();
    EXPECT_FALSE(rechnen(*eingang, status, fragend));
    EXPECT_EQ(gefragt, 1) << "the first cancelled choice ends the passes";
    EXPECT_EQ(status, lvaAbgebrochen);
    EXPECT_TRUE(SchieferErgebnis.isEmpty());
    EXPECT_EQ(AktuellesProjekt, nullptr);
    EXPECT_TRUE(Datenpool.GeladeneDatei.isEmpty());

    // A pool that does not load: the project comes back without a title.
    VariantDialogHook = NimmAngebot;
    // The cancel case left the global status at lvaAbgebrochen. It is put back together with the
    // hook so that the next run starts as a fresh one.
    ResetLVAbbruchStatus();
    std::unique_ptr<TProjekt> ohnePool =
        rechnen(*eingang, status, QFileInfo(datei).path() + QStringLiteral("/Fehlt Altdeutsch.pl2"));
    // A pool that cannot be loaded is not a cancel: the status stays at running and the project is
    // handed back, so the LV generation can go on with it.
    EXPECT_EQ(status, lvaLaeuft);
    ASSERT_TRUE(ohnePool);
    EXPECT_TRUE(!ohnePool->Positionsgruppen || ohnePool->Positionsgruppen->Count() == 0);

    // A file whose name names no covering: said so, and the kind of the last call stays.
    const QString fremd = QFileInfo(datei).path() + QStringLiteral("/Fremd.pl2");
    // The content is the valid Altdeutsch pool and only the name changes, so the message can come
    // from the name alone.
    ASSERT_TRUE(QFile::copy(datei, fremd));
    messages.clear();
    // Preset to a kind that is not the file's own. If the module guessed the kind from the content
    // or reset it, the check below would no longer find saSchuppen.
    Schieferart = saSchuppen;
    std::unique_ptr<TProjekt> fremdes = rechnen(*eingang, status, fremd);
    ASSERT_TRUE(fremdes);
    // (the Altdeutsch lines then miss their Altdeutsch variables and say so too)
    EXPECT_EQ(messages.value(0), QStringLiteral("Kann nichts mit dieser PL2 Datei anfangen!"));
    EXPECT_EQ(Schieferart, saSchuppen);
    messages.clear();
}

using schiefertest::geneigteFlaeche;

// Faces of the tests' own with their settings, priced with a shipped pool
// whose area service's line scripts the test writes.
class SchieferFlaechenLV : public SchieferLV {
protected:
    TFlaeche& flaeche(double neigung, double breite, quint8 richtung, quint8 sortierungen, double anteil1 = 100,
                      double anteil2 = 0)
    {
        // The face is created and its settings are stored with projekt as the current project. The
        // pointer is cleared at the end, so a test sets it again itself when it needs it.
        AktuellesProjekt = &projekt;
        // The first call makes the roof and later calls add to it, so the faces of a test lie in
        // one building. The area of a face is its width times 5: a width of 8 gives 40 m².
        if (!dach) {
            dach = new TDach();
            projekt.Add(dach);
        }
        // The last argument grows by 20 with the number of faces already in the roof: 0, 20, 40.
        // Each face gets a value of its own, further apart than the widest face used here.
        TFlaeche* f = geneigteFlaeche(neigung, breite, 5, 20.0 * dach->Count());
        dach->Add(f);
        TAltdeutschFlaechenInfo& info = SchieferInfo(*f);
        info.Deckrichtung = richtung;
        // A bit mask in which bit n selects sorting n: 1u << 4 is "1/12" alone, and 0b110 is "1/2"
        // and "1/4". The two shares belong to the first two chosen sortings, counted from the
        // lowest bit.
        info.Sortierungen = sortierungen;
        info.AnteilSortierung1 = anteil1;
        info.AnteilSortierung2 = anteil2;
        info.Fugenbreite = 3;
        // The settings travel to the module with the stored face, so they are saved after the last
        // field has been set.
        SaveModulDatenObjekt(*f);
        AktuellesProjekt = nullptr;
        return *f;
    }
    // The shipped pool with the scripts for the lines of the area service.
    QString mitScripts(const QString& art, const QStringList& scripts)
    {
        const QString datei = pool(QStringLiteral("Vudureredi/") + art + QStringLiteral(".json"));
        EXPECT_TRUE(LoadPl2(datei));
        TVubBase* c = FindMengenTypContainer({htDachflaechen, dftStandard});
        auto* l = c ? dynamic_cast<TVubLeistung*>(c->Child(0)) : nullptr;
        EXPECT_TRUE(l);
        // Scripts go to the children of the service by position, and the shorter of the two lists
        // ends the loop. Lines without a counterpart keep what the shipped pool gives them, which
        // one test relies on for its third line.
        for (int i = 0; l && i < scripts.size() && i < l->Count(); ++i)
            if (auto* link = dynamic_cast<TVubKalkLink*>(l->Child(i)))
                link->GetTextList() = scripts[i].split(u'|');
        // The covering's name stays in the new file name, since the module derives the kind of
        // slate from it.
        const QString neu = QFileInfo(datei).path() + QStringLiteral("/Test ") + art + QStringLiteral(".pl2");
        EXPECT_TRUE(SavePl2(neu));
        // The edited pool is saved and then unloaded, so the calculation loads the file at the
        // returned path itself.
        FreeDatenpool();
        return neu;
    }
    // Calls the module's entry without the registry, so these tests depend on the slate code
    // alone. The returned status has to be zero, which means the run was not cancelled.
    std::unique_ptr<TProjekt> rechnenDirekt(const QString& datei)
    {
        // A building's file holds its original faces.
        AktuellesProjekt = &projekt;
        if (dach)
            dach->SaveOriginalFlaechen();
        AktuellesProjekt = nullptr;
        const QByteArray bytes = ProzessorProjektBytes(projekt);
        const char* out = nullptr;
        qint32 outSize = 0;
        EXPECT_FALSE(SchieferDoCreateLV(bytes.constData(), qint32(bytes.size()), out, outSize, datei));
        return out ? ReadProzessorProjekt(out, outSize) : nullptr;
    }
    // Collects the area positions of the first title in their order there, or nothing if there is
    // no title. The pointers belong to the project passed in, so the caller has to keep that
    // alive.
    static std::vector<TVubPosition*> flaechenPositionen(TProjekt& p)
    {
        std::vector<TVubPosition*> result;
        TVubTitel* t = p.Positionsgruppen && p.Positionsgruppen->Count() > 0
                           ? dynamic_cast<TVubTitel*>(p.Positionsgruppen->Items(0))
                           : nullptr;
        for (int i = 0; t && i < t->Count(); ++i)
            if (auto* pos = dynamic_cast<TVubPosition*>(t->Child(i)); pos && pos->MengenTyp.HauptTyp == htDachflaechen)
                result.push_back(pos);
        return result;
    }
    // The quantity of the n-th article line (the base-time line left out).
    static double menge(const TVubPosition& p, int n)
    {
        // Time lines are recognised by a unit starting with "min" and do not count towards n. With
        // the lines min, Stk, Stk, an n of 1 gives the third line. If there are too few lines the
        // result is -1, which no expected quantity equals.
        for (int i = 0; i < p.Count(); ++i)
            if (const TVubProjektKalkulation* z = p.Zeile(i); z && !z->Mengeneinheit.toLower().startsWith(QStringLiteral("min")))
                if (n-- == 0)
                    return z->Menge;
        return -1;
    }
    static double minuten(const TVubPosition& p)
    {
        return p.SumBaustellenzeit();
    }

    TProjekt projekt;
    // Points into projekt. A test that clears the project for its next case has to set this to
    // null too, so that flaeche() makes a new roof instead of using the old one.
    TDach* dach = nullptr;
};

TEST_F(SchieferFlaechenLV, AltdeutschFacesOfOnePitchAndDirectionShareOneWeightedPosition)
{
    // The three scripts return a value by height, by nail count and by width. Each line of the
    // result thus shows whether the variables of the right sorting were set while it was
    // calculated.
    const QString datei = mitScripts(QStringLiteral("Altdeutsch"),
                                     {QStringLiteral("begin|if SortHoehe >= 27 then Result := 20 else Result := 24;|end."),
                                      QStringLiteral("begin|Result := AnzahlNaegel;|end."),
                                      QStringLiteral("begin|Result := SortBreite;|end.")});
    flaeche(35, 8, 1, 1u << 4);        // 40 m², "1/12" (27 x 23 cm)
    flaeche(35, 2, 1, 1u << 5);        // 10 m², "1/16" (23 x 19.5 cm)
    flaeche(35, 4, 0, 0b110, 60, 40);  // 20 m², "1/2" and "1/4"
    // Switched off for the take-off: its area still counts in the group but its lines do not. The
    // quantities per m² on the left side are therefore spread over 30 m² although 20 m² supply
    // them.
    flaeche(35, 2, 0, 0b110, 60, 40).SetAufmassAusgabe(false);
    std::unique_ptr<TProjekt> ergebnis = rechnenDirekt(datei);
    ASSERT_TRUE(ergebnis);
    const std::vector<TVubPosition*> flaechen = flaechenPositionen(*ergebnis);
    ASSERT_EQ(flaechen.size(), 2u) << "one position per direction";
    // The order of the two directions is not part of the test, so they are told apart by the end
    // of their names. If neither ended in "Rechts", the name checks below would fail.
    TVubPosition* rechts = flaechen[0]->Name.endsWith(QStringLiteral("Rechts")) ? flaechen[0] : flaechen[1];
    TVubPosition* links = rechts == flaechen[0] ? flaechen[1] : flaechen[0];
    EXPECT_TRUE(rechts->Name.endsWith(QStringLiteral(" 35° in Deckrichtung Rechts"))) << rechts->Name.toStdString();
    EXPECT_TRUE(links->Name.endsWith(QStringLiteral(" 35° in Deckrichtung Links"))) << links->Name.toStdString();
    EXPECT_NEAR(rechts->Menge, 50, 1e-6);
    // 40 of 50 m² need 20 pieces and 10 of 50 m² need 24: 0.8 x 20 + 0.2 x 24 = 20.8 per m².
    EXPECT_NEAR(menge(*rechts, 0), 20.8, 1e-9);
    EXPECT_NEAR(menge(*rechts, 1), 0.8 * 3 + 0.2 * 2, 1e-9) << "3 nails from 24 cm up";
    // The widths of 23 and 19.5 cm weigh in by area as well: 18.4 + 3.9 = 22.3.
    EXPECT_NEAR(menge(*rechts, 2), 0.8 * 23 + 0.2 * 19.5, 1e-9);
    EXPECT_TRUE(rechts->Langtext.join(u' ').contains(QStringLiteral("In den Sortierungen 1/12, 1/16")))
        << rechts->Langtext.join(u'|').toStdString();
    // The face left out adds its 10 m², but no lines.
    EXPECT_NEAR(links->Menge, 30, 1e-6);
    // Both sortings of the counted face give 20 pieces, so 20 x 20 / 30 = 13.33 per m² of the
    // whole group.
    EXPECT_NEAR(menge(*links, 0), 20.0 * 20 / 30, 1e-9);
    EXPECT_NEAR(menge(*links, 1), 3.0 * 20 / 30, 1e-9);
    EXPECT_NEAR(minuten(*rechts), 110, 1e-9) << "the faces' site time, weighted";
    // Two weights apply here. The shares inside the face give 0.6 x 33 + 0.4 x 29.5 = 31.6, and
    // the face's part of the group then gives 31.6 x 20 / 30 = 21.07.
    EXPECT_NEAR(menge(*links, 2), (0.6 * 33 + 0.4 * 29.5) * 20 / 30, 1e-9);
    EXPECT_TRUE(links->Langtext.join(u' ').contains(QStringLiteral("In den Sortierungen 1/2, 1/4")));
    EXPECT_GT(rechts->VKPreis, 0.0);
    for (const QString& m : std::as_const(messages))
        ADD_FAILURE() << m.toStdString();
}

// The face's lines add up to the whole face: the last chosen sorting covers
// what the others leave, also where the stored shares alone do not make 100.
TEST_F(SchieferFlaechenLV, TheSortingsOfAnAltdeutschFaceAddUpToTheFace)
{
    // The first script returns 1 for each sorting, so its line shows the sum of the weights
    // directly. The second shows that the right sorting received the remainder.
    const QString datei = mitScripts(QStringLiteral("Altdeutsch"), {QStringLiteral("begin|Result := 1;|end."),
                                                                    QStringLiteral("begin|Result := SortBreite;|end.")});
    // Widths in cm of "1/2", "1/4" and "1/8".
    const std::map<int, double> breite = {{1, 33}, {2, 29.5}, {3, 26.5}};
    // A stored setting and the shares the calculation should use for it. Stored as 70 and 20, the
    // second sorting still gets 100 - 70 = 30, so the width is 0.7 x 33 + 0.3 x 29.5 = 31.95. With
    // three sortings of 50 and 30, the third gets 20.
    struct Fall {
        const char* name;
        quint8 sortierungen;
        double anteil1, anteil2;
        std::vector<double> anteile; // per chosen sorting, in percent
    } faelle[] = {
        {"two sortings of 70 and 30", 0b110, 70, 30, {70, 30}},
        {"two sortings stored as 70 and 20", 0b110, 70, 20, {70, 30}},
        {"three sortings of 50 and 30", 0b1110, 50, 30, {50, 30, 20}},
        {"three sortings of 40 and 45", 0b1110, 40, 45, {40, 45, 15}},
        {"one sorting stored as 80", 0b10, 80, 0, {100}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        projekt.Clear();
        dach = nullptr;
        flaeche(35, 4, 1, f.sortierungen, f.anteil1, f.anteil2); // 20 m²
        double gewichtet = 0;
        int n = 0;
        // Runs through the mask from the lowest bit, taking one expected share per set bit. The
        // at() calls throw if a case lists too few shares or uses a sorting without a width.
        for (int s = 0; s < 8; ++s)
            if (f.sortierungen & (1u << s))
                gewichtet += f.anteile.at(size_t(n++)) / 100 * breite.at(s);
        std::unique_ptr<TProjekt> ergebnis = rechnenDirekt(datei);
        ASSERT_TRUE(ergebnis);
        const std::vector<TVubPosition*> flaechen = flaechenPositionen(*ergebnis);
        ASSERT_EQ(flaechen.size(), 1u);
        EXPECT_NEAR(flaechen[0]->Menge, 20, 1e-6);
        EXPECT_NEAR(menge(*flaechen[0], 0), 1, 1e-9) << "the shares make the whole face";
        EXPECT_NEAR(menge(*flaechen[0], 1), gewichtet, 1e-9);
    }
}

// For these two coverings the stone follows from the pitch of the face: the faces are made with an
// empty sorting mask and the scripts still get a height and a width.
TEST_F(SchieferFlaechenLV, UniversalAndSchuppenScriptsSeeTheStoneOfTheirPitch)
{
    struct Fall {
        const char* art;
        double neigung;
        double hoehe, breite;
    };
    for (const Fall& fall : {Fall{"Universal", 32, 0.35, 0.295}, Fall{"Schuppen", 62, 0.19, 0.155}}) {
        SCOPED_TRACE(fall.art);
        projekt.Clear();
        dach = nullptr;
        // Written with a small b where the Altdeutsch scripts use a capital one. Variable names in
        // these scripts are matched without regard to case.
        const QString datei = mitScripts(QString::fromUtf8(fall.art), {QStringLiteral("begin|Result := SortHoehe;|end."),
                                                                      QStringLiteral("begin|Result := Sortbreite;|end.")});
        flaeche(fall.neigung, 4, 1, 0);
        // Far enough away to form a group of its own, yet still within the same stone size. The
        // next test covers the other side of the tolerance.
        flaeche(fall.neigung + 0.001, 4, 1, 0);
        std::unique_ptr<TProjekt> ergebnis = rechnenDirekt(datei);
        ASSERT_TRUE(ergebnis);
        const std::vector<TVubPosition*> flaechen = flaechenPositionen(*ergebnis);
        ASSERT_EQ(flaechen.size(), 2u) << "0.001° apart is another group";
        EXPECT_NEAR(menge(*flaechen[0], 0), fall.hoehe, 1e-9);
        EXPECT_NEAR(menge(*flaechen[0], 1), fall.breite, 1e-9);
        EXPECT_NEAR(menge(*flaechen[0], 2), 1.1, 1e-9) << "a line without script keeps its quantity";
    }
}

TEST_F(SchieferFlaechenLV, PitchesWithinATenThousandthOfADegreeAreOneGroup)
{
    const QString datei = pool(QStringLiteral("Vudureredi/Universal.json"));
    // The two pitches differ by 0.00002° but would round to 35.0000 and 35.0001 at four places.
    // They share a group because their difference is compared, not their rounded values: 20 + 30 =
    // 50 m².
    flaeche(35.00004, 4, 1, 0);
    flaeche(35.00006, 6, 1, 0);
    std::unique_ptr<TProjekt> ergebnis = rechnenDirekt(datei);
    ASSERT_TRUE(ergebnis);
    const std::vector<TVubPosition*> flaechen = flaechenPositionen(*ergebnis);
    ASSERT_EQ(flaechen.size(), 1u);
    EXPECT_NEAR(flaechen[0]->Menge, 50, 1e-6);
    EXPECT_TRUE(flaechen[0]->Name.endsWith(QStringLiteral(" 35°"))) << flaechen[0]->Name.toStdString();
}

TEST_F(SchieferFlaechenLV, RechteckFacesGetTheirJointPitchRangeAndFaceVariables)
{
    // The script yields the joint width only if the variable for the roof place has the right
    // value as well. A quantity of 3, the width set by flaeche(), therefore proves both variables.
    const QString datei = mitScripts(QStringLiteral("Rechteck"),
                                     {QStringLiteral("begin|if Hauptdachort = 'Dachflaeche' then Result := Fugenbreite;|end.")});
    // Just below 30°, yet within the tolerance: the text shows 30,0° and the range is the one that
    // starts at 30°. Text and range must not disagree about such a face.
    flaeche(29.99995, 4, 1, 0);
    std::unique_ptr<TProjekt> ergebnis = rechnenDirekt(datei);
    ASSERT_TRUE(ergebnis);
    const std::vector<TVubPosition*> flaechen = flaechenPositionen(*ergebnis);
    ASSERT_EQ(flaechen.size(), 1u);
    const QString text = flaechen[0]->Langtext.join(u' ');
    EXPECT_TRUE(text.contains(QStringLiteral("Seitenfuge 6 mm"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("30,0°"))) << text.toStdString();
    EXPECT_NEAR(menge(*flaechen[0], 0), 3, 1e-9);
    // The price is that of the lines as the scripts left them.
    const double preis = flaechen[0]->VKPreis;
    EXPECT_GT(preis, 0);
    flaechen[0]->CalcVKPreis();
    EXPECT_NEAR(flaechen[0]->VKPreis, preis, 1e-9);
    // The variable is read from the current project, so the result has to take that place for a
    // moment. It is withdrawn before ergebnis is destroyed at the end of the test.
    AktuellesProjekt = ergebnis.get();
    EXPECT_EQ(GetProjektVariable(QStringLiteral("Neigungsbereich")), QStringLiteral("30°-<40°"));
    AktuellesProjekt = nullptr;
}

TEST(SchieferLVRegeln, TheWeightsOfAGroupsFaces)
{
    // 40 and 10 m² with 20 and 24 pieces per m².
    EXPECT_NEAR(SchieferGewicht(40, 100, 50) * 20 + SchieferGewicht(10, 100, 50) * 24, 20.8, 1e-12);
    // The weight is area times share over the area of the group: 10 x 60 % / 10 = 0.6. Together
    // with the 40 % below, the sortings of a face alone in its group add up to 1.
    EXPECT_NEAR(SchieferGewicht(10, 60, 10), 0.6, 1e-12);
    EXPECT_NEAR(SchieferGewicht(10, 40, 10), 0.4, 1e-12);
    EXPECT_EQ(SchieferGewicht(10, 100, 0), 0.0) << "a group without area gives no weight";
}

TEST(SchieferLVRegeln, RechteckPitchRanges)
{
    // A limit belongs to the range above it, and a pitch less than a ten-thousandth of a degree
    // short counts as having reached it: 29.99995 goes up to the range from 30°, 29.9999 stays
    // below. Exactly 50 already falls into the open top range.
    const std::pair<double, const char*> faelle[] = {
        {21.9999, "<22°"}, {22, "22°-<30°"}, {29.99995, "30°-<40°"}, {29.9999, "22°-<30°"}, {45, "40°-<50°"}, {50, ">50°"}};
    for (const auto& [neigung, text] : faelle)
        EXPECT_EQ(RechteckNeigungsbereich(neigung), QString::fromUtf8(text)) << neigung;
}

TEST(SchieferLVRegeln, EdgeSituationsNarrowTheServices)
{
    // An edge situation, the name of a service and whether the rule should take that service out
    // of the choice; true for weg means it is removed.
    struct Fall {
        TKantenSituation k;
        const char* name;
        bool weg;
    };
    const auto kehle = [](double n, bool gaube) {
        TKantenSituation k;
        k.Typ = ktKehle;
        k.Neigung = n;
        k.AnGaube = gaube;
        return k;
    };
    // neigung2 matters for the hip cases, which pass 30 and 40. The other cases keep the default
    // of 90.
    const auto lage = [](quint8 typ, quint8 l, quint8 d, double neigung2 = 90) {
        TKantenSituation k;
        k.Typ = typ;
        k.Lage = l;
        k.Deckrichtung = d;
        k.Neigung2 = neigung2;
        return k;
    };
    // Most situations come in pairs, one service removed and its counterpart kept, so a rule that
    // removes too much fails as well. At a dormer the bound valley goes at 28° and the sheet metal
    // valley at 32°. The names "Ortgang links" and "Ortgang rechts" follow the covering direction
    // and not the side of the roof: direction 1 keeps "rechts" on both sides.
    const Fall faelle[] = {
        {kehle(28, false), "Kehle mit Kehlblech", false},
        {kehle(28, true), "Kehle eingebunden an der Sattelgaube", true},
        {kehle(32, true), "Kehle eingebunden an der Sattelgaube", false},
        {kehle(32, true), "Kehle mit Kehlblech", true},
        {lage(ktBruch, ktPult, 1), "Knick mit Fußgebinde", true},
        {lage(ktBruch, ktPult, 1), "Knick mit Firstgebinde", false},
        {lage(ktBruch, ktTraufe, 1), "Knick mit Firstgebinde", true},
        {lage(ktBruch, ktTraufe, 1), "Knick mit Fußgebinde", false},
        // Right side, covering to the right: the start verge.
        {lage(ktOrtRechts, ktOrtRechts, 1), "Ortgang, AO als Doppelstein", true},
        {lage(ktOrtRechts, ktOrtRechts, 1), "Ortgang, EO als Doppelstein", false},
        {lage(ktOrtRechts, ktOrtRechts, 1), "Ortgang links", true},
        {lage(ktOrtRechts, ktOrtRechts, 1), "Ortgang rechts", false},
        // Left side, covering to the right: the end verge.
        {lage(ktOrtLinks, ktOrtLinks, 1), "Ortgang, EO als Doppelstein", true},
        {lage(ktOrtLinks, ktOrtLinks, 1), "Ortgang, AO als Doppelstein", false},
        {lage(ktOrtLinks, ktOrtLinks, 1), "Ortgang links", true},
        {lage(ktOrtLinks, ktSteigOrtRechts, 0), "Ortgang rechts", true},
        {lage(ktOrtLinks, ktSteigOrtRechts, 0), "Ortgang links", false},
        {lage(ktGrat, ktOrtLinks, 1, 30), "Grat eingebunden", true},
        {lage(ktGrat, ktOrtLinks, 1, 30), "Grat als stehender Grat", false},
        {lage(ktGrat, ktOrtLinks, 1, 40), "Grat eingebunden", false},
    };
    for (const Fall& f : faelle) {
        const auto regel = SchieferKantenFilterRegel(f.k);
        // The factory returns an empty function when there is nothing to filter. Calling that
        // would throw, so it is checked before the call; the two situations after the loop expect
        // exactly this empty result.
        ASSERT_TRUE(regel) << f.name;
        EXPECT_EQ(regel(QString::fromUtf8(f.name)), f.weg) << f.name << " " << int(f.k.Typ) << "/" << int(f.k.Lage);
    }
    EXPECT_FALSE(SchieferKantenFilterRegel(kehle(32, false))) << "a steep valley off dormers takes every service";
    EXPECT_FALSE(SchieferKantenFilterRegel(lage(ktTraufe, ktTraufe, 1)));
}

// A Rechteck kink keeps the service that fits its position: the ridge finish at a ridge and the
// starting course at an eaves or a rising eaves. The second half checks when a valley joins an
// existing edge group.
TEST(SchieferLVRegeln, KinksOfRechteckAndTheValleyGroups)
{
    EXPECT_TRUE(RechteckKnickRegel(ktTraufe)(QStringLiteral("Knick mit Firstabschluss")));
    EXPECT_FALSE(RechteckKnickRegel(ktSteigTraufeLinks)(QStringLiteral("Knick mit Ansetzgebinde")));
    EXPECT_TRUE(RechteckKnickRegel(ktFirst)(QStringLiteral("Knick mit Ansetzgebinde")));
    EXPECT_FALSE(RechteckKnickRegel(ktFirst)(QStringLiteral("Knick mit Firstabschluss")));

    // Collects valleys in direction 1. The arguments of Passt are type, direction, classification
    // and valley pitch; the first two must agree, and for valleys either of the last two can make
    // the match.
    TAltdeutschKantenSammler kehle(1, ktKehle);
    kehle.Lage = ktKehle;
    kehle.KehlNeigung = 25;
    EXPECT_TRUE(kehle.Passt(ktKehle, 1, ktSteigOrtLinks, 28)) << "both below 30°";
    EXPECT_FALSE(kehle.Passt(ktKehle, 1, ktSteigOrtLinks, 40));
    EXPECT_TRUE(kehle.Passt(ktKehle, 1, ktKehle, 40)) << "the same classification";
    EXPECT_FALSE(kehle.Passt(ktKehle, 0, ktKehle, 25)) << "another direction";
    // Two valleys of 30° as their corners give them.
    kehle.KehlNeigung = 30.000000000000025;
    EXPECT_TRUE(kehle.Passt(ktKehle, 1, ktSteigOrtLinks, 29.9999999999999)) << "both at 30°";
    EXPECT_FALSE(kehle.Passt(ktKehle, 1, ktSteigOrtLinks, 29.99)) << "one below 30°";
    TAltdeutschKantenSammler traufe(1, ktTraufe);
    traufe.Lage = ktTraufe;
    // The match by pitch range exists for valleys only. Other edges need the same classification,
    // so an eaves and a rising eaves stay apart even with type and direction equal.
    EXPECT_FALSE(traufe.Passt(ktTraufe, 1, ktSteigTraufeLinks, 0));
}

TEST(SchieferLVRegeln, AFacePositionsPairDeclaresItsVariable)
{
    TVubPosition gruppe;
    gruppe.Name = QStringLiteral("Gruppe");
    TVubProjektKalkulation z;
    z.Name = QStringLiteral("Stein");
    // Starts at 1 so that the 7 can only come from the script's branch. If the variable were
    // unknown or its value different, the quantity would not become 7.
    z.Menge = 1;
    z.Text = QStringLiteral("begin if FARBE = 'blau' then Result := 7; end.");
    const QStringList paare{QStringLiteral("Farbe=blau")};
    TSchieferScriptVariablen art;
    // The variables hold a pointer to the list, not a copy, so paare has to live until the script
    // has run.
    art.Paare = &paare;
    SchieferKalkScript(z, gruppe, art);
    EXPECT_EQ(z.Menge, 7.0);
}

// The filter takes candidates out of the loaded pool itself for the length of a scope. If they did
// not come back, or came back in another order, later choices from the same pool would differ.
TEST_F(SchieferLV, TheCandidateListComesBackInItsOrderAlsoAfterAThrow)
{
    ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Vudureredi/Universal.json"))));
    const TMengenTyp typ{htDachkanten, ktKehle};
    TVubBase* c = FindMengenTypContainer(typ);
    ASSERT_TRUE(c);
    // Remembers the objects by address, so the final comparison shows that the same objects return
    // in the same places and not copies of them.
    std::vector<TQivPersistent*> vorher;
    for (int i = 0; i < c->Count(); ++i)
        vorher.push_back(c->Items(i));
    ASSERT_EQ(vorher.size(), 3u);
    try {
        // The constructor removes the services the rule rejects and the destructor puts them back.
        // A valley at 28° leaves one of the three, the one with sheet metal.
        TKandidatenFilter filter(typ, SchieferKantenFilterRegel([] {
                                     TKantenSituation k;
                                     k.Typ = ktKehle;
                                     k.Neigung = 28;
                                     return k;
                                 }()));
        ASSERT_EQ(c->Count(), 1);
        EXPECT_TRUE(dynamic_cast<TVubLeistung*>(c->Items(0))->Name.contains(QStringLiteral("blech")));
        // Leaves the scope the way a failing calculation would. Unwinding destroys the filter
        // before the catch block is reached, and the restoring depends on that.
        throw Exception(QStringLiteral("mitten in der Erstellung"));
    } catch (const Exception&) {
    }
    std::vector<TQivPersistent*> nachher;
    for (int i = 0; i < c->Count(); ++i)
        nachher.push_back(c->Items(i));
    EXPECT_EQ(nachher, vorher);
}

TEST(SchieferLVRegeln, AnAltdeutschGroupsLastTouches)
{
    // Direction 0 is the one named "Links" in the finished position.
    TAltdeutschSammler g(0);
    auto p = std::make_unique<TVubPosition>();
    p->Name = QStringLiteral("Altdeutsche Deckung 40°");
    p->Langtext = {QStringLiteral("Deckung auf Schalung."), QStringLiteral("Sortierung nach Wahl des Bauherrn"),
                   QStringLiteral("Nägel aus Kupfer.")};
    p->Ausfuehrungen = {QStringLiteral("Farbe=blau"), QStringLiteral("Sortierungen Altdeutsch=1/2")};
    // The group only refers to the position, and p keeps ownership. The entries per sorting that
    // follow decide which sortings the text names: 1 and 2 have an area, so "1/2, 1/4".
    g.Position = p.get();
    g.FlaecheJeSortierung[1] = 6;
    g.FlaecheJeSortierung[2] = 4;
    // Finishing replaces the line about the sorting in place and leaves its neighbours alone. It
    // also drops the pair that named a single sorting, since the group now covers several, and
    // records the pool file.
    AltdeutschGruppeAbschliessen(g, QStringLiteral("/pools/Altdeutsch.pl2"));
    EXPECT_EQ(p->Name, QStringLiteral("Altdeutsche Deckung 40° in Deckrichtung Links"));
    EXPECT_EQ(p->Langtext, (QStringList{QStringLiteral("Deckung auf Schalung."),
                                        QStringLiteral("In den Sortierungen 1/2, 1/4"), QStringLiteral("Nägel aus Kupfer.")}));
    EXPECT_EQ(p->Ausfuehrungen, QStringList{QStringLiteral("Farbe=blau")});
    EXPECT_EQ(p->Datenpool, QStringLiteral("/pools/Altdeutsch.pl2"));
}

// The completion of the positions as the slate call runs it.
class SchieferAbschluss : public ::testing::Test {
protected:
    // Makes a position with the fields the completion looks at. The pointer is raw because the
    // tests hand it on to the layer run.
    static TVubPosition* position(const QString& name, TMengenTyp typ, double menge)
    {
        auto* p = new TVubPosition;
        p->Name = name;
        p->MengenTyp = typ;
        p->Menge = menge;
        return p;
    }
    static TVubProjektKalkulation* zeile(const QString& name, const QString& einheit, double menge)
    {
        auto* z = new TVubProjektKalkulation;
        z->Name = name;
        z->Mengeneinheit = einheit;
        z->Menge = menge;
        return z;
    }
    // The layer run is constructed on this title. As a fixture member it outlives the run, which
    // is local to each test.
    TVubTitel titel;
};

TEST_F(SchieferAbschluss, SummaryPositionsMergeByNameAndSpreadOverTheRoofAreas)
{
    TLVSchichtlauf lv(titel, QStringLiteral("x.pl2"));
    // With this set the name alone decides about merging. The two positions below have different
    // quantity types, an edge and a point, and would show it if the type still counted.
    lv.NurNachNamen = true;
    TVubPosition* a = position(QStringLiteral("Haken"), {htDachkanten, ktTraufe}, 1);
    // The flag marks a position as a summary: it is kept apart when it is filed and later spread
    // over the positions its roof place names. Here that is every kind of area, by dftAny.
    a->DachortAktiv = true;
    a->Dachort = {htDachflaechen, dftAny};
    a->Add(zeile(QStringLiteral("Haken Edelstahl"), QStringLiteral("Stk"), 50));
    a->Baustellenzeit = 60;
    a->Werkstattzeit = 6;
    TVubPosition* b = position(QStringLiteral("Haken"), {htDachpunkte, 1}, 1);
    b->DachortAktiv = true;
    lv.PositionAblegen(a, false);
    lv.PositionAblegen(b, false);
    ASSERT_EQ(lv.Sammelpositionen.size(), 1) << "merged by name alone";
    EXPECT_EQ(lv.Sammelpositionen[0]->Menge, 2.0);
    TVubPosition* dach30 = position(QStringLiteral("D1"), {htDachflaechen, dftStandard}, 30);
    TVubPosition* dach70 = position(QStringLiteral("D2"), {htDachflaechen, dftGaube}, 70);
    // The cut-out is filed with an area of 5 to show that it is left out twice: it receives no
    // lines, and it does not enlarge the divisor, which stays at 30 + 70 = 100.
    TVubPosition* fehl = position(QStringLiteral("F"), {htDachflaechen, dftFehl}, 5);
    for (TVubPosition* p : {dach30, dach70, fehl})
        lv.PositionAblegen(p, false);
    // Spreading needs the complete set of areas, so it comes after the last position has been
    // filed. An area added later would get no share and be missing from the divisor.
    lv.SammelpositionenUmlegen();
    ASSERT_EQ(dach30->Count(), 3);
    EXPECT_EQ(fehl->Count(), 0) << "cut-outs get nothing";
    const TVubProjektKalkulation* zeit = dach30->Zeile(0);
    EXPECT_EQ(zeit->Mengeneinheit, Translate(QStringLiteral("min (B)")).toLower());
    // The merged quantity of 2 times 60 minutes over 100 m² gives 1.2 minutes per m². The share is
    // per m², so the 30 m² and 70 m² areas get equal lines.
    EXPECT_NEAR(zeit->Menge, 2 * 60 / 100.0, 1e-12);
    EXPECT_EQ(dach30->Zeile(1)->Mengeneinheit, Translate(QStringLiteral("min (W)")));
    EXPECT_EQ(dach30->Zeile(2)->Name, QStringLiteral("Haken Edelstahl")) << "lines spread as they are";
    EXPECT_NEAR(dach30->Zeile(2)->Menge, 1.0, 1e-12) << "2 x 50 over 100 m²";
    EXPECT_NEAR(dach70->Zeile(2)->Menge, 1.0, 1e-12);
}

TEST_F(SchieferAbschluss, BaseTimesBecomeLinesAndThePriceCountsThem)
{
    TLVSchichtlauf lv(titel, QStringLiteral("x.pl2"));
    lv.NurNachNamen = true;
    TVubPosition* p = position(QStringLiteral("Fläche"), {htDachflaechen, dftStandard}, 10);
    // 12 minutes at a wage of 30 plus 10 per hour make 12 / 60 x 40 = 8. The surcharges are set to
    // zero so that the price shows the time line and nothing else.
    p->Baustellenzeit = 12;
    p->dlohn = 30;
    p->lohnkb = 10;
    p->GemeinB = 0;
    p->GewinnB = 0;
    p->gpm = 0;
    TVubPosition* neg = position(QStringLiteral("Umlage"), {htDachkanten, ktFirst}, 1);
    neg->DachortAktiv = true;
    neg->Dachort = {htDachflaechen, dftAny};
    // A time below zero must not lower the areas' own times. The area therefore still has no line
    // after the spreading.
    neg->Baustellenzeit = -5;
    lv.PositionAblegen(p, false);
    lv.PositionAblegen(neg, false);
    lv.SammelpositionenUmlegen();
    EXPECT_EQ(p->Count(), 0) << "a negative site time is not spread";
    // Comes after the spreading, since it turns the base times into lines, sets the prices and
    // moves the positions into the title.
    lv.PositionenAbschliessen();
    ASSERT_EQ(p->Count(), 1);
    EXPECT_EQ(p->Zeile(0)->Name, Translate(QStringLiteral("Baustellenzeit Basis")));
    EXPECT_EQ(p->Zeile(0)->Mengeneinheit, Translate(QStringLiteral("min (B)")));
    EXPECT_EQ(p->Zeile(0)->Menge, 12.0);
    // The time now lives in the line. Left in the field as well, it would be counted twice in the
    // price.
    EXPECT_EQ(p->Baustellenzeit, 0.0);
    EXPECT_NEAR(p->VKPreis, 8.0, 1e-12);
    EXPECT_EQ(titel.IndexOf(p), 0);
    lv.Positionen.clear();
}

} // namespace

// The slate LV prices with the prices and times the roofer took over on
// "Artikelsummen" and "Zeiten", as the layer walk does: the remembered
// price in every line of its article, the remembered site time, and the
// unit price from those parts, for the face groups and for Rechteck's
// line scripts alike.
TEST_F(SchieferLV, TheRememberedPricesAndTimesPriceTheSlateLV)
{
    const TArt arten[] = {{"Altdeutsch", "Schieferdeckung Altdeutsch"}, {"Rechteck", "Schieferdeckung Rechteck"}};
    for (const TArt& art : arten) {
        SCOPED_TRACE(art.datei);
        const QString datei = pool(QStringLiteral("Vudureredi/") + QLatin1String(art.datei) + QStringLiteral(".json"));
        std::unique_ptr<TProjekt> eingang = haus(40);
        quint8 status = 99;
        std::unique_ptr<TProjekt> ergebnis = rechnen(*eingang, status, datei);
        ASSERT_TRUE(ergebnis);
        TVubTitel* t = titel(*ergebnis, QString::fromUtf8(art.titel));
        ASSERT_TRUE(t);
        // Remembers prices and times in the global stores, based on the first result. The second
        // run has to pick them up from there, as its input is the same house as before.
        const std::optional<TGemerkt> gemerkt = Merken(*t);
        ASSERT_TRUE(gemerkt);
        ergebnis = rechnen(*eingang, status, datei);
        ASSERT_TRUE(ergebnis);
        // Assigning the new result destroyed the first project and the title in it, so the title
        // has to be looked up again before it is used.
        t = titel(*ergebnis, QString::fromUtf8(art.titel));
        ASSERT_TRUE(t);
        ErwarteGemerkt(*t, *gemerkt);
        // The stores are global. Emptied here, the prices and times taken over for one covering
        // cannot enter the first run of the next.
        GespeichertePreise.reset();
        GespeicherteZeiten.reset();
    }
}
