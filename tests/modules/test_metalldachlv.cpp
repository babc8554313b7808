// The metal module's LV run on the shipped "Metalldeckung" layer: the
// sample house (gable 10 x 8 m, 35°, 0.5 m overhangs) gets priced positions
// by roof location, the summary position spread over the faces and the
// sheet quantity from the layer's script; a stopped run hands nothing back.
#include "GemerktTestSupport.h"
#include "SampleTestSupport.h"

#include "datapool/vubContainer.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPool.h"
#include "datapool/vubLeistungswahl.h"
#include "datapool/vubLookups.h"
#include "datapool/vubPosition.h"
#include "datapool/vubProzessoren.h"
#include "datapool/vubTitel.h"
#include "datapool/vubVariants.h"
#include "lv/LVPositionen.h"
#include "lv/LVProzessor.h"
#include "lv/LVStatus.h"
#include "modules/metalldach_main.h"
#include "project/ManuelleObjekte.h"
#include "project/Projekt.h"

#include <QDir>

#include <cmath>
#include <numbers>

using namespace pooltest;

namespace {

// BaueBeispielhaus gets this pitch in SetUp and the expected quantities below are derived from it,
// so both follow a change made here. Only the "35,0°" looked for in the long text is written out.
constexpr double kPitch = 35;
// In plan a face runs over half the 8 m gable width plus the 0.5 m overhang, 4.5 m. Along the
// slope that is 4.5 / cos 35° = 4.5 / 0.8192, about 5.493 m.
const double kRafter = 4.5 / std::cos(kPitch * std::numbers::pi / 180);
// 10 m of house plus a 0.5 m overhang at each end. Times the rafter this makes about 60.4 m² for
// one face and 120.9 m² for both.
constexpr double kEaves = 11;
// titel() compares the whole name, so this has to match the title name in the layer.
const QString kTitel = QStringLiteral("Metalldeckung Doppelstehfalz");

// Holds the layer's path and the sample house. The project goes to the module as bytes and comes
// back as a new object, so haus stays the unchanged reference in each run.
class MetalldachLV : public SampleFixture {
protected:
    void SetUp() override
    {
        SampleFixture::SetUp();
        VariantDialogHook = NimmAngebot;
        // The abort status is global. A cancel left over from another test would otherwise still
        // be set when the next run starts.
        ResetLVAbbruchStatus();
        datei = pool(QStringLiteral("Metalldeckung/Doppelstehfalz.json"));
        ASSERT_FALSE(FindProzessorDll(datei).isEmpty()) << "the folder carries the marker file";
        haus = std::make_unique<TProjekt>();
        QString meldung;
        ASSERT_TRUE(BaueBeispielhaus(*haus, meldung, kPitch)) << meldung.toStdString();
        // No current project while the module runs: the tests can then tell that the entry puts
        // the caller's global back, as null is what they expect to find afterwards.
        AktuellesProjekt = nullptr;
    }
    void TearDown() override
    {
        VariantDialogHook = nullptr;
        // The result block stays in MetalldachErgebnisStream after a call, so it is released here
        // and does not reach the next test.
        MetalldachErgebnisFreigeben();
        // Cleared without a delete: haus owns its own project, and the test that hands the house
        // over deletes the project it gets back.
        AktuellesProjekt = nullptr;
        ResetLVAbbruchStatus();
        SampleFixture::TearDown();
    }
    // The module's entry as the LV generation calls it; the project it
    // hands back, none without a result block.
    std::unique_ptr<TProjekt> rechnen(const QByteArray& eingang, quint8& status, const QString& schicht)
    {
        // The module is found through the marker file belonging to the layer's folder, so a layer
        // path that names no existing file still reaches the module.
        const TEingebauterProzessor* modul = FindEingebauterProzessor(FindProzessorDll(schicht));
        // ASSERT_TRUE only works in functions returning void. The failure is recorded here and the
        // null entry is left by hand below.
        EXPECT_TRUE(modul && modul->DoCreateLV);
        if (!modul || !modul->DoCreateLV)
            return nullptr;
        const char* out = nullptr;
        qint32 outSize = 0;
        status = CallProzessorEntry(modul->DoCreateLV, eingang.constData(), qint32(eingang.size()), out, outSize, schicht);
        // A null block means the run gave no result. Otherwise the block is read into a project
        // that the caller owns.
        return out ? ReadProzessorProjekt(out, outSize) : nullptr;
    }
    // Walks through all groups instead of stopping at the first match, so a second title of the
    // same name is reported. Gives null without a group list or a match.
    static TVubTitel* titel(TProjekt& p)
    {
        TVubTitel* gefunden = nullptr;
        for (int i = 0; p.Positionsgruppen && i < p.Positionsgruppen->Count(); ++i)
            if (auto* t = dynamic_cast<TVubTitel*>(p.Positionsgruppen->Items(i)); t && t->Name == kTitel) {
                EXPECT_FALSE(gefunden) << "one title";
                gefunden = t;
            }
        return gefunden;
    }
    // First calculation line whose name begins with the given text, or null. The line still
    // belongs to the position.
    static const TVubProjektKalkulation* zeile(const TVubPosition& p, const QString& name)
    {
        for (int i = 0; i < p.Count(); ++i)
            if (const TVubProjektKalkulation* z = p.Zeile(i); z && z->Name.startsWith(name))
                return z;
        return nullptr;
    }

    QString datei;
    std::unique_ptr<TProjekt> haus;
};

TEST_F(MetalldachLV, TheShippedLayerPricesTheGableHouseByRoofLocation)
{
    // These bytes are the input and also the reference for the check that the run left the house
    // alone.
    const QByteArray eingang = ProzessorProjektBytes(*haus);
    quint8 status = 99;
    std::unique_ptr<TProjekt> ergebnis = rechnen(eingang, status, datei);
    EXPECT_EQ(status, lvaLaeuft);
    ASSERT_TRUE(ergebnis);
    EXPECT_EQ(AktuellesProjekt, nullptr) << "the caller's globals are as they were";
    EXPECT_EQ(ProzessorProjektBytes(*haus), eingang) << "the caller's project is not touched";
    TVubTitel* t = titel(*ergebnis);
    ASSERT_TRUE(t);

    // The first entry is the preliminary text. It is checked by name only, and the loop over the
    // priced positions therefore starts at 1.
    auto* vortext = dynamic_cast<TVubPosition*>(t->Child(0));
    ASSERT_TRUE(vortext);
    EXPECT_EQ(vortext->Name, QStringLiteral("Vorbemerkung Metalldeckung"));
    std::map<QString, int> anzahl;
    double summe = 0;
    for (int i = 1; i < t->Count(); ++i) {
        auto* p = dynamic_cast<TVubPosition*>(t->Child(i));
        ASSERT_TRUE(p);
        SCOPED_TRACE(p->Name.toStdString());
        ++anzahl[p->Name];
        EXPECT_GT(p->Menge, 0.0);
        EXPECT_GT(p->VKPreis, 0.0);
        EXPECT_FALSE(p->Langtext.join(u' ').contains(u'$')) << p->Langtext.join(u' ').toStdString();
        summe += p->Menge * p->VKPreis;
        // Edge positions have only the general checks above; what follows holds for the two face
        // positions.
        if (p->MengenTyp.HauptTyp != htDachflaechen)
            continue;
        // The summary position is spread, so each face has its own quantity: 11 x 5.493 = 60.43
        // m², not the 120.9 m² of the whole roof.
        EXPECT_NEAR(p->Menge, kEaves * kRafter, 0.01);
        EXPECT_TRUE(p->Langtext.join(u' ').contains(QStringLiteral("35,0°"))) << p->Langtext.join(u' ').toStdString();
        // The sheet per m² from the rafter length through the include.
        const TVubProjektKalkulation* band = zeile(*p, QStringLiteral("Titanzink-Scharenband"));
        ASSERT_TRUE(band);
        // 0.6 / 0.53 is about 1.132 and (5.493 + 0.08) / 5.493 about 1.0146, together about 1.149
        // per m². The fixed 0.08 weighs less the longer the rafter is.
        EXPECT_NEAR(band->Menge, 0.6 / 0.53 * (kRafter + 0.08) / kRafter, 1e-3);
        // The sliding clips of the ridge start, 8 per unit, half on each face.
        const TVubProjektKalkulation* haften = zeile(*p, QStringLiteral("Schiebehafte Edelstahl"));
        ASSERT_TRUE(haften);
        EXPECT_NEAR(haften->Menge, 4, 1e-9);
        const TVubProjektKalkulation* zeit = zeile(*p, QStringLiteral("Schiebehaften der Falzdeckung"));
        ASSERT_TRUE(zeit);
        EXPECT_NEAR(zeit->Menge, 5, 1e-9);
    }
    // Each face brings its covering, an eaves and a left and right verge, while the ridge is
    // shared and counts once: 2 + 2 + 1 + 2 + 2 = 9 positions. Comparing whole maps also catches a
    // position with an unexpected name.
    const std::map<QString, int> erwartet{{QStringLiteral("Doppelstehfalzdeckung Titanzink"), 2},
                                          {QStringLiteral("Traufe mit Traufstreifen und Einhang"), 2},
                                          {QStringLiteral("First mit Firstentlüftung"), 1},
                                          {QStringLiteral("Ortgang links mit Ortgangblech"), 2},
                                          {QStringLiteral("Ortgang rechts mit Ortgangblech"), 2}};
    EXPECT_EQ(anzahl, erwartet);
    // Deliberately wide bounds, about 58 to 248 per m² of the 120.9 m², so that a price change in
    // the layer does not break the test but a wrong factor of ten does.
    EXPECT_GT(summe, 7000.0) << "a plausible bill for a 120 m² metal roof";
    EXPECT_LT(summe, 30000.0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

    // A second run on that project appends to the same title.
    const int vorher = t->Count();
    std::unique_ptr<TProjekt> zweites = rechnen(ProzessorProjektBytes(*ergebnis), status, datei);
    ASSERT_TRUE(zweites);
    ASSERT_TRUE(titel(*zweites));
    // The preliminary text is added again too: 10 entries become 20.
    EXPECT_EQ(titel(*zweites)->Count(), 2 * vorher);
}

TEST_F(MetalldachLV, AStopHandsNothingBackAndThePoolMissingGoesOn)
{
    const QByteArray eingang = ProzessorProjektBytes(*haus);
    // A result of an earlier run goes when the next one starts.
    quint8 status = 99;
    ASSERT_TRUE(rechnen(eingang, status, datei));
    // The old result has to be there first, otherwise the check for an empty stream after the
    // cancelled run would prove nothing.
    ASSERT_FALSE(MetalldachErgebnisStream.isEmpty());

    // A copy whose face service asks (a pre-script always shows the
    // choice), and a user who cancels there.
    ASSERT_TRUE(LoadPl2(datei));
    // The service is reached by its place in the layer, so these indices must change if the layer
    // is rearranged.
    auto* flaechen = dynamic_cast<TVubLeistung*>(Datenpool.Hauptcontainer->Child(htDachflaechen)->Child(1)->Child(0));
    ASSERT_TRUE(flaechen);
    flaechen->Script = QStringList{QStringLiteral("begin end.")};
    // The copy lies next to the layer so that the same marker file leads to the module.
    const QString fragend = QFileInfo(datei).path() + QStringLiteral("/Fragend.pl2");
    ASSERT_TRUE(SavePl2(fragend));
    // The edited pool goes once it is saved; the run then has to take the change from the file.
    FreeDatenpool();
    int gefragt = 0;
    VariantDialogHook = [&](TVubLeistung&, TVariantChoices*, bool, TCADBase*, bool) {
        ++gefragt;
        // The cancel consists of both the global status and the false returned. The count of one
        // below shows that no further question follows it.
        LVAbbruchStatus = lvaAbgebrochen;
        return false;
    };
    EXPECT_FALSE(rechnen(eingang, status, fragend));
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(status, lvaAbgebrochen);
    EXPECT_TRUE(MetalldachErgebnisStream.isEmpty());
    EXPECT_EQ(AktuellesProjekt, nullptr);

    VariantDialogHook = NimmAngebot;
    ResetLVAbbruchStatus();
    EXPECT_FALSE(rechnen(eingang, status, QFileInfo(datei).path() + QStringLiteral("/Fehlt.pl2")));
    // A pool file that cannot be found gives no project but is no cancel either, so the status
    // stays at running and the LV generation can go on.
    EXPECT_EQ(status, lvaLaeuft);
    EXPECT_TRUE(Datenpool.GeladeneDatei.isEmpty()) << "the module leaves no pool loaded";
}

// A drainage layer of the module (a folder below its own): hand-drawn eaves
// go to the gutters once the project has a hand-drawn gutter edge.
TEST_F(MetalldachLV, ADrainageLayerLeavesHandDrawnEavesToAGutterEdge)
{
    const QString ordner = QFileInfo(datei).path() + QStringLiteral("/Entwässerung");
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString rinnen = ordner + QStringLiteral("/Doppelstehfalz.pl2");
    // The copy has the same content, so a different result for rinnen and datei can only come from
    // the folder.
    ASSERT_TRUE(QFile::copy(datei, rinnen));
    ASSERT_FALSE(FindProzessorDll(rinnen).isEmpty());
    const auto traufen = [&](const QString& schicht) {
        quint8 status = 99;
        // The project is written anew in each call, so edges added by manuell since the last one
        // are included.
        std::unique_ptr<TProjekt> ergebnis = rechnen(ProzessorProjektBytes(*haus), status, schicht);
        EXPECT_EQ(status, lvaLaeuft);
        // -1 stands for no title at all, which keeps a failed run apart from a title without
        // eaves.
        int n = -1;
        if (TVubTitel* t = ergebnis ? titel(*ergebnis) : nullptr) {
            n = 0;
            for (int i = 0; i < t->Count(); ++i)
                if (auto* pos = dynamic_cast<TVubPosition*>(t->Child(i)))
                    n += pos->MengenTyp == TMengenTyp{htDachkanten, quint8(ktTraufe)};
        }
        return n;
    };
    const auto manuell = [&](TKantentyp typ) {
        // The house is the current project only while the edge is set up; the runs again start
        // with none.
        AktuellesProjekt = haus.get();
        auto* kante = new TManuelleKante();
        kante->SetKantentypManuell(typ);
        kante->Laenge = 4;
        haus->GetNummerierungsliste(1)->Add(kante);
        AktuellesProjekt = nullptr;
    };
    manuell(ktTraufe);
    EXPECT_EQ(traufen(rinnen), 3) << "the house's two and the hand-drawn one";
    manuell(ktDachrinne);
    // The hand-drawn eaves drops out and the house's own two stay: 3 - 1 = 2.
    EXPECT_EQ(traufen(rinnen), 2);
    EXPECT_EQ(traufen(datei), 3) << "only a drainage layer leaves them out";
}

// The LV generation's module step replaces its project with the module's.
TEST_F(MetalldachLV, TheLVStepTakesTheModulesProject)
{
    // Ownership passes to the global pointer. From here on alt only serves for comparing addresses
    // and is not read.
    TProjekt* alt = haus.release();
    AktuellesProjekt = alt;
    EXPECT_TRUE(ProzessorLVEintrag(datei));
    EXPECT_EQ(LVAbbruchStatus, lvaLaeuft);
    ASSERT_TRUE(AktuellesProjekt);
    EXPECT_NE(AktuellesProjekt, alt);
    ASSERT_TRUE(titel(*AktuellesProjekt));
    EXPECT_GT(titel(*AktuellesProjekt)->Count(), 5);
    // haus is empty by now and TearDown only clears the pointer, so the module's project is freed
    // here.
    delete AktuellesProjekt;
}

} // namespace

// The metal module's own run prices with the prices and times the roofer
// took over, as the layer walk does: one figure for one article.
TEST_F(MetalldachLV, TheRememberedPricesAndTimesPriceItsPositions)
{
    const QByteArray eingang = ProzessorProjektBytes(*haus);
    quint8 status = 99;
    std::unique_ptr<TProjekt> ergebnis = rechnen(eingang, status, datei);
    ASSERT_TRUE(ergebnis);
    ASSERT_TRUE(titel(*ergebnis));
    const std::optional<TGemerkt> gemerkt = Merken(*titel(*ergebnis));
    ASSERT_TRUE(gemerkt);
    // Starts from the house bytes again and not from the first result, which would double the
    // title. The assignment frees the first project.
    ergebnis = rechnen(eingang, status, datei);
    ASSERT_TRUE(ergebnis);
    ASSERT_TRUE(titel(*ergebnis));
    ErwarteGemerkt(*titel(*ergebnis), *gemerkt);
    // Both stores are global and would go on pricing the runs of later tests.
    GespeichertePreise.reset();
    GespeicherteZeiten.reset();
}
