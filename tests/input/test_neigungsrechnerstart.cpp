// The pitch-calculator buttons of the roof pages: the values handed to the
// calculator from the page's preview face and the write-back after OK.
#include "DachrechnerFixture.h"

#include "building/StandardDach.h"
#include "cad/Flaeche.h"
#include "foundation/cadfunctions.h"
#include "input/Eingabeseiten.h"
#include "input/Neigungsrechnerstart.h"
#include "tools/NeigungsrechnerRechnung.h"

namespace {

// Runs neigrech for a button's tag with the calculator dialog replaced by a callback, then checks
// what was handed over and what reached the page's fields. The callback records the call, lets the
// real calculation work on fields in memory and returns their texts as if OK had been pressed. A
// test can slip in a user's edit through aendern or replace the callback to cancel. Most flows
// first need SeiteGezeigt, because the start values come from the preview's faces.
class Neigungsrechnerstart : public DachrechnerFixture {
protected:
    void SetUp() override
    {
        DachrechnerFixture::SetUp();
        NeigungsrechnerHinweis = [this] { ++hinweise; };
        // OK without an edit: the calculator's own start, read back.
        NeigungsrechnerOeffnen = [this](const TNeigungsrechnerAufruf& a) -> std::optional<TNeigungsrechnerErgebnis> {
            aufrufe.push_back(a);
            TNeigungsrechnerSpeicher f;
            TNeigungsrechnerRechnung r(f);
            // The eaves height is not among the arguments of Vorbereiten, so it has to be in the
            // field beforehand.
            f.SetText("traufhoehe", a.Traufhoehe);
            r.Reduziert = NeigungsrechnerReduziert(a.Seite);
            r.Vorbereiten(a.Neigung, a.Grundmass, a.GegenNeigung, a.Gesamtbreite, a.GegenTraufhoehe, a.Ueberstand,
                          a.LattOptionen, a.Decklaenge, a.LAF, a.Trauflatte);
            // An empty std::function would throw when called, and tests without an edit leave it
            // empty.
            if (aendern)
                aendern(f, r);
            // Filled by position, so the order must match the result type's members. The opposite
            // pitch has no field here and is taken from the calculation itself.
            TNeigungsrechnerErgebnis e{f.Text("neigung"), f.Text("traufueberstand"), f.Text("traufhoehe"),
                                       f.Text("grundm"),  f.Text("firsthoehe"),      f.Text("sparrenlaenge"),
                                       f.Text("laf"),     f.Text("trauflatte"),      r.GegenNeigung};
            return e;
        };
    }
    void TearDown() override
    {
        // Both callbacks capture this fixture and would dangle in later tests if they stayed set.
        NeigungsrechnerHinweis = nullptr;
        NeigungsrechnerOeffnen = nullptr;
        DachrechnerFixture::TearDown();
    }
    // Reads a field as a number, so that tests can compare with a tolerance instead of depending
    // on the text's decimals.
    double w(const char* feld) const { return StrToFloatAny(felder.Text(feld)); }

    int hinweise = 0;
    // Grows with each opening of the calculator; a test with several openings clears it or counts
    // on.
    std::vector<TNeigungsrechnerAufruf> aufrufe;
    // Runs after the calculator has its start values and before the result is read.
    std::function<void(TNeigungsrechnerSpeicher&, TNeigungsrechnerRechnung&)> aendern;
};

// Guards the table against misspelt names. The trigger must lie on the row's own page, while the
// other names need only exist somewhere. An empty target name in Zurueck means that nothing is
// written back and is skipped.
TEST_F(Neigungsrechnerstart, EveryRowNamesFieldsOfItsPage)
{
    for (const TNeigungsrechnerZeile& z : NeigungsrechnerZeilen()) {
        SCOPED_TRACE(z.Tag);
        int seite = -1;
        ASSERT_NE(FindeEingabeFeld(z.Ausloeser, &seite), nullptr);
        EXPECT_EQ(seite, z.Seite);
        for (const auto& [feld, quelle] : z.Zurueck)
            if (*feld) {
                EXPECT_NE(FindeEingabeFeld(feld, &seite), nullptr) << feld;
            }
        for (const auto* liste : {&z.T, &z.W, &z.T2})
            for (const char* feld : *liste)
                EXPECT_NE(FindeEingabeFeld(feld, &seite), nullptr) << feld;
    }
    EXPECT_EQ(NeigungsrechnerZeilen().size(), 36u);
}

TEST_F(Neigungsrechnerstart, SatteldachBackFaceOpensWithItsValuesAndOkWritesThemBack)
{
    rechner.SeiteGezeigt(1);
    TFlaeche* f = rechner.VorschauDach(1)->FindFlaeche("Satteldach Dachfläche hinten", false);
    ASSERT_NE(f, nullptr);
    // Taken before the start, since the write-back recalculates the page and may replace the face;
    // afterwards f is compared as an address only. The depth includes the overhang of 0.6, which
    // the base measure leaves out.
    const double tiefe = f->GetGrundrissTiefe();
    // Showing the page may already have drawn it, so the redraw is judged by growth over this
    // count.
    const int gezeichnet = neuGezeichnet.size();
    QStringList pruefungen;
    rechner.RegeldachneigungPruefen = [&](const QString& feld, TFlaeche* fl, const QString& knopf) {
        if (fl == f)
            pruefungen << feld + "/" + knopf;
    };
    neigrech(rechner, felder, 2);
    EXPECT_TRUE(pruefungen.contains("neig1satt/Button2")) << pruefungen.join(",").toStdString();
    EXPECT_EQ(hinweise, 1);
    ASSERT_EQ(aufrufe.size(), 1u);
    const TNeigungsrechnerAufruf& a = aufrufe[0];
    EXPECT_NEAR(a.Neigung, 45, 1e-9);
    EXPECT_NEAR(a.Grundmass, tiefe - 0.6, 1e-9);
    EXPECT_NEAR(a.Gesamtbreite, 9.2, 1e-9);
    EXPECT_NEAR(a.GegenTraufhoehe, 3, 1e-9);
    EXPECT_NEAR(a.GegenNeigung, 45, 1e-9);
    EXPECT_NEAR(a.Ueberstand, 0.6, 1e-9);
    EXPECT_TRUE(a.LattOptionen);
    EXPECT_NEAR(w("neig1satt"), 45, 1e-6);
    EXPECT_NEAR(w("tue1satt"), 0.6, 1e-9);
    EXPECT_NEAR(w("th1satt"), 3, 1e-9);
    EXPECT_NEAR(w("neig2satt"), 45, 1e-3);
    EXPECT_GT(neuGezeichnet.size(), gezeichnet) << "the exit of neig1satt ran";
    EXPECT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join("|").toStdString();
}

// The tent's base measure is half its length, so 4.5 comes back as 9, while the tower's is the
// radius itself and 2.5 stays 2.5.
TEST_F(Neigungsrechnerstart, TentAndTowerWriteTheBaseMeasure)
{
    rechner.SeiteGezeigt(4);
    aendern = [](TNeigungsrechnerSpeicher& f, TNeigungsrechnerRechnung& r) {
        // Entering and leaving enclose the new text, so that the calculation takes it as an edit
        // and updates the dependent values.
        r.Betreten("grundm");
        f.SetText("grundm", "4,5");
        r.Verlassen("grundm");
    };
    neigrech(rechner, felder, 12);
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_NEAR(w("lzelt"), 9, 1e-9);

    rechner.SeiteGezeigt(5);
    aendern = [](TNeigungsrechnerSpeicher& f, TNeigungsrechnerRechnung& r) {
        r.Betreten("grundm");
        f.SetText("grundm", "2,5");
        r.Verlassen("grundm");
    };
    neigrech(rechner, felder, 13);
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_NEAR(w("iradius"), 2.5, 1e-9);
}

// The page keeps the kink as a rise above the eaves, but the calculator needs the absolute height.
// The sum is handed over and the eaves are taken off again on the way back; without that the rise
// would grow by the eaves height with each OK.
TEST_F(Neigungsrechnerstart, MansardUpperFacesStartAtTheKinkAndWriteTheRiseBack)
{
    rechner.SeiteGezeigt(6);
    const QString knie = felder.Text("traufhoehek");
    for (int tag : {16, 17}) {
        SCOPED_TRACE(tag);
        aufrufe.clear();
        neigrech(rechner, felder, tag);
        ASSERT_EQ(aufrufe.size(), 1u);
        EXPECT_NEAR(StrToFloatAny(aufrufe[0].Traufhoehe), w("traufhoehe") + StrToFloatAny(knie), 1e-9);
        EXPECT_EQ(aufrufe[0].Ueberstand, 0);
        EXPECT_NEAR(w("traufhoehek"), StrToFloatAny(knie), 1e-9);
    }
}

TEST_F(Neigungsrechnerstart, MansardTwoUpperFacesWriteTheKneeHeightBackUnchanged)
{
    rechner.SeiteGezeigt(7);
    // Read once before both runs, so a drift adding up over the two faces would show. The
    // tolerance of 5e-4 allows for rounding to three decimals.
    const double knie = w("mtraufhoehek");
    for (int tag : {20, 21}) {
        SCOPED_TRACE(tag);
        aufrufe.clear();
        neigrech(rechner, felder, tag);
        ASSERT_EQ(aufrufe.size(), 1u);
        EXPECT_NEAR(w("mtraufhoehek"), knie, 5e-4);
    }
}

// No page has been shown, so there is no preview face to take values from. The dormer's button,
// tag 39, likewise ends after the hint, which is why the count goes on to 2 while the calculator
// is never opened.
TEST_F(Neigungsrechnerstart, WithoutAPreviewOrForADormerOnlyTheHintShows)
{
    const QString neigung = felder.Text("neig1walm");
    neigrech(rechner, felder, 4);
    EXPECT_EQ(hinweise, 1);
    EXPECT_TRUE(aufrufe.empty());
    EXPECT_EQ(felder.Text("neig1walm"), neigung);

    felder.SetText("sagn", "38");
    neigrech(rechner, felder, 39);
    EXPECT_EQ(hinweise, 2);
    EXPECT_TRUE(aufrufe.empty());
    EXPECT_EQ(felder.Text("sagn"), "38") << "the typed dormer pitch stays";
}

TEST_F(Neigungsrechnerstart, CancelChangesNothing)
{
    rechner.SeiteGezeigt(2);
    // Replaces the fixture's callback for this test; an empty optional stands for Cancel. The
    // recorded call proves that the calculator was reached, so the unchanged pitch is not due to
    // an early exit.
    NeigungsrechnerOeffnen = [this](const TNeigungsrechnerAufruf& a) -> std::optional<TNeigungsrechnerErgebnis> {
        aufrufe.push_back(a);
        return std::nullopt;
    };
    const QString neigung = felder.Text("neig1walm");
    neigrech(rechner, felder, 4);
    EXPECT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(felder.Text("neig1walm"), neigung);
}

} // namespace
