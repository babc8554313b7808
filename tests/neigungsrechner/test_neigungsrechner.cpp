// The pitch calculator's algebra over its field texts: start, the common
// recomputation, the fix combinations with their checks, the batten rows.
#include "CadTestSupport.h"

#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "tools/NeigungsrechnerRechnung.h"
#include "datapool/vubPool.h"
#include "datapool/vubPoolParts.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "project/Projekt.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Each test drives the calculator r by field names over the text store felder, with no widgets
// involved. Results are read back as texts from felder and as state from r, while messages raised
// on the way collect in boxes.messages.
class Neigungsrechner : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        // The expected texts carry a decimal comma, such as "7,6", so the German settings must be
        // in force before a field is written or read.
        DefaultFormatSettings() = TFormatSettings::German();
        // Both choices live outside the fixture and outlast a test.
        // WithoutASelectionOnlyTheBattensRun, for one, leaves FixwahlSparren at -1, and a test
        // after it would start with nothing selected.
        FixwahlSparren = 0;
        FixwahlNeigung = 0;
    }
    // The usual start: pitch 45, base 4, overhang 0,6, eaves 3, an opposite
    // face of 45 at the far side of a 9,2 m wide house.
    void starte(double gegen = 45, double w = 9.2, double neigung = 45)
    {
        // The eaves height goes in as field text before Vorbereiten derives the rest. With the
        // defaults the rise is (4 + 0,6) · tan 45° = 4,6, the ridge 7,6, and the opposite face has
        // 9,2 − 4,6 = 4,6 left for the same rise, which fits its 45°.
        felder.SetText("traufhoehe", "3");
        r.Vorbereiten(neigung, 4, gegen, w, 3, 0.6, true, 0.34, 0.05, 0.32);
    }
    // Plays one whole edit: enter the field, replace its text, leave it. The work happens in
    // Verlassen, so setting the text alone would compute nothing.
    void tippe(const char* feld, const char* text)
    {
        r.Betreten(feld);
        felder.SetText(feld, QString::fromUtf8(text));
        r.Verlassen(feld);
    }
    // Chooses the combination by its item (its full-list index).
    void waehle(const char* feld, int item)
    {
        r.Betreten(feld);
        // FixboxChange takes the row in the list, not the item. The two differ in the reduced
        // list, where row 4 stands for item 6, so the row is looked up through FixItems.
        for (size_t p = 0; p < r.FixItems.size(); ++p)
            if (r.FixItems[p] == item)
                r.FixboxChange(int(p));
        // A failed ASSERT leaves only this helper and the calling test runs on, so later failures
        // in that test may just follow from this one.
        ASSERT_EQ(r.GewaehlteKombination(), item);
    }
    // Unlike tippe this does not enter the field again. It belongs after waehle or an explicit
    // Betreten, so that the combination picked there is the one Verlassen computes with.
    void aendere(const char* feld, const char* text)
    {
        felder.SetText(feld, QString::fromUtf8(text));
        r.Verlassen(feld);
    }
    // Reads a field as a number, for comparisons with a tolerance where the exact digits of the
    // text don't matter.
    double w(const char* feld) const { return StrToFloatAny(felder.Text(feld)); }
    // Takes a snapshot of all the fields by name. Comparing two of them shows a side effect on a
    // field the test did not think of, which checks on single fields would miss.
    QHash<QString, QString> alle() const
    {
        QHash<QString, QString> h;
        for (const auto& f : NeigungsrechnerFelder())
            h.insert(f.Name, felder.Text(f.Name));
        return h;
    }

    // Has to stay declared before r: members are built in the order of declaration, and r is
    // constructed from this store.
    TNeigungsrechnerSpeicher felder;
    TNeigungsrechnerRechnung r{felder};
};

TEST_F(Neigungsrechner, ExecuteDerivesRidgeAndRafterAsText)
{
    starte();
    EXPECT_EQ(felder.Text("firsthoehe"), "7,6");
    // 4,6 / cos 45° = 4,6 · √2, written out in full. Later edits read this text again, so a
    // shorter one would feed rounding errors into them.
    EXPECT_EQ(felder.Text("sparrenlaenge"), "6,50538238691624");
    EXPECT_EQ(felder.Text("neigung"), "45");
    EXPECT_EQ(felder.Text("grundm"), "4");
    EXPECT_TRUE(r.Stimmig);
    EXPECT_TRUE(boxes.messages.isEmpty());
}

// The dialog shows rounded figures, the calculation keeps reading the full
// ones it wrote; a figure typed over is read as typed.
TEST_F(Neigungsrechner, ShownFiguresAreRoundedWhileTheCalculationReadsThemInFull)
{
    TNeigungsrechnerSpeicher gezeigt;
    // Two calculators run side by side: gerundet writes through this wrapper, which leaves rounded
    // texts in gezeigt, and r writes full texts into felder. What the wrapper gives back must
    // equal felder.
    TGerundeteFelder anzeige(gezeigt);
    TNeigungsrechnerRechnung gerundet(anzeige);
    anzeige.SetText("traufhoehe", "3");
    gerundet.Vorbereiten(45, 4, 45, 9.2, 3, 0.6, true, 0.34, 0.05, 0.32);
    starte();
    struct Fall {
        const char* feld;
        const char* text;
    };
    // Lengths are shown with three decimals even when these are zeros, while the pitch drops them:
    // "7,600" but "45".
    for (const Fall& f : {Fall{"firsthoehe", "7,600"}, Fall{"sparrenlaenge", "6,505"}, Fall{"neigung", "45"},
                          Fall{"grundm", "4,000"}, Fall{"traufueberstand", "0,600"}, Fall{"trauflatte", "0,320"}}) {
        SCOPED_TRACE(f.feld);
        EXPECT_EQ(gezeigt.Text(f.feld), f.text);
        EXPECT_EQ(anzeige.Text(f.feld), felder.Text(f.feld)) << "read in full";
    }
    // A rafter length typed: the same results as with full texts, shown rounded.
    for (TEingabeFelder* e : {static_cast<TEingabeFelder*>(&anzeige), static_cast<TEingabeFelder*>(&felder)}) {
        // Each store needs the calculator built on it; a wrong pairing would write the text into
        // one store and compute on the other.
        TNeigungsrechnerRechnung& rechnung = e == &anzeige ? gerundet : r;
        rechnung.Betreten("sparrenlaenge");
        // Row 0 keeps eaves, overhang and ridge. The rise of 4,6 over a rafter of 5,958 then gives
        // a pitch of about 50,54°, a value with many decimals, so a rounded text that was read
        // back would show up as a difference.
        rechnung.FixboxChange(0);
        e->SetText("sparrenlaenge", "5,958");
        rechnung.Verlassen("sparrenlaenge");
    }
    EXPECT_EQ(anzeige.Text("sparrenlaenge"), "5,958");
    EXPECT_EQ(anzeige.Text("neigung"), felder.Text("neigung"));
    EXPECT_EQ(anzeige.Text("firsthoehe"), felder.Text("firsthoehe"));
    // Two patterns, because the ridge must have exactly three decimals and the pitch may have up
    // to three or none.
    const QRegularExpression dreiStellen(QStringLiteral("^\\d+,\\d{3}$")), hoechstensDrei(QStringLiteral("^\\d+(,\\d{1,3})?$"));
    EXPECT_TRUE(dreiStellen.match(gezeigt.Text("firsthoehe")).hasMatch()) << gezeigt.Text("firsthoehe").toStdString();
    EXPECT_TRUE(hoechstensDrei.match(gezeigt.Text("neigung")).hasMatch()) << gezeigt.Text("neigung").toStdString();
    anzeige.SetText("grundm", "4,0001");
    // Writing past the wrapper stands for the user typing into the widget. The 4,0001 remembered
    // for this field no longer belongs to the text shown, so the new text has to win.
    gezeigt.SetText("grundm", "4,5");
    EXPECT_EQ(anzeige.Text("grundm"), "4,5") << "typed over";
}

TEST_F(Neigungsrechner, OppositePitchFollowsOnlyBaseEavesOrRidge)
{
    starte();
    // Eaves, ridge and base stay, so the pitch falls to atan(4,6 / 4,8), about 43,78°. Had the
    // opposite face been derived anew from the 4,4 m left, it would have come to about 46,27°
    // instead of 45°.
    tippe("traufueberstand", "0,8");
    EXPECT_NEAR(r.GegenNeigung, 45, 1e-12) << "the overhang leaves the opposite face alone";
    EXPECT_NEAR(w("neigung"), std::atan(4.6 / 4.8) * 180 / M_PI, 1e-9);

    // A ridge edit does derive the opposite face anew: rise 8 − 3 = 5 over 9,2 − 4 − 0,8 = 4,4
    // gives about 48,65°. The 0,8 is the overhang from the edit before, so the two edits depend on
    // their order.
    tippe("firsthoehe", "8");
    EXPECT_NEAR(r.GegenNeigung, std::atan(5.0 / (9.2 - 4 - 0.8)) * 180 / M_PI, 1e-9);

    // A vertical opposite face is a state of its own. Ridge and base edits, which would otherwise
    // recompute the angle, must leave it at exactly 90.
    starte(90);
    EXPECT_TRUE(r.GegenSenkrecht);
    tippe("firsthoehe", "9");
    tippe("grundm", "3");
    EXPECT_EQ(r.GegenNeigung, 90);
}

TEST_F(Neigungsrechner, AChangeBelowTheToleranceDoesNothing)
{
    starte();
    const auto vorher = alle();
    // The ridge moves by 0,00005 only, which must count as no change at all; otherwise just
    // passing through a field could shift the other values.
    tippe("firsthoehe", "7,60005");
    // The typed text is itself part of the snapshot, so it is put back by hand before comparing.
    felder.SetText("firsthoehe", "7,6");
    EXPECT_EQ(alle(), vorher);
}

TEST_F(Neigungsrechner, RidgeNotAboveEavesIsRefusedUnchanged)
{
    starte();
    const auto vorher = alle();
    // The eaves are at 3, so a ridge at 2 would make the rise negative. The entry is answered with
    // one message and the focus goes back to the field.
    tippe("firsthoehe", "2");
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.messages[0].startsWith("Die Firsthöhe muß größer sein"));
    // value(0) gives an empty string if nothing was focused, so the test fails here rather than
    // reading past the end of the list.
    EXPECT_EQ(felder.Fokussiert.value(0), "firsthoehe");
    EXPECT_EQ(felder.Text("neigung"), vorher["neigung"]);
    EXPECT_EQ(felder.Text("sparrenlaenge"), vorher["sparrenlaenge"]);
}

TEST_F(Neigungsrechner, ReducedRafterListKeepsFiveItemsTheFifthComputingAsItemSix)
{
    // Set before Betreten, which fills the rafter list according to it.
    r.Reduziert = true;
    starte();
    r.Betreten("sparrenlaenge");
    ASSERT_EQ(r.FixTexte.size(), 5);
    EXPECT_EQ(r.FixTexte[4], "Dachneigung, Traufhöhe und Grundmass");
    // The fifth row carries item 6, not 4. Code that took the row for the item would compute a
    // different combination from the one the text promises.
    EXPECT_EQ(r.FixItems, (std::vector<int>{0, 1, 2, 3, 6}));
    r.FixboxChange(4);
    EXPECT_EQ(r.Fixbild, 8);
    aendere("sparrenlaenge", "7");
    EXPECT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join("|").toStdString();
    // Pitch, eaves and base kept; ridge and overhang moved.
    EXPECT_EQ(felder.Text("neigung"), "45");
    EXPECT_EQ(felder.Text("traufhoehe"), "3");
    EXPECT_EQ(felder.Text("grundm"), "4");
    // 7 · cos 45° = 4,950 is the new run; less the base of 4 it leaves an overhang of 0,950. The
    // ridge rises to 3 + 4,950 = 7,950.
    EXPECT_NEAR(w("traufueberstand"), 7 * std::cos(M_PI / 4) - 4, 1e-12);
    EXPECT_NEAR(w("firsthoehe"), 3 + 7 * std::sin(M_PI / 4), 1e-12);
    // The total width contains the overhang on this side, so it grows by the same amount: 9,2 −
    // 0,6 + 0,950 = 9,550.
    EXPECT_NEAR(r.Gesamtbreite, 9.2 - 0.6 + w("traufueberstand"), 1e-12);

    r.Betreten("neigung");
    EXPECT_EQ(r.FixTexte.size(), 4);
}

TEST_F(Neigungsrechner, PitchRangeIsCheckedByTheCombinationsThatNeedIt)
{
    struct Fall {
        int item;
        const char* neigung;
    };
    // Both ends of the range are refused, not only values beyond them: at 0° the tangent is zero
    // and at 90° the cosine, and each would end up as a divisor.
    for (Fall f : {Fall{1, "0"}, Fall{3, "0"}, Fall{4, "0"}, Fall{5, "0"}, Fall{1, "90"}, Fall{3, "90"},
                   Fall{4, "90"}, Fall{5, "90"}, Fall{0, "0"}}) {
        SCOPED_TRACE(testing::Message() << "item " << f.item << " pitch " << f.neigung);
        // One fixture serves all the cases, so messages from the previous case must go before the
        // count of one means anything.
        boxes.messages.clear();
        starte();
        waehle("neigung", f.item);
        // Taken after the choice and before the edit, so only the effect of the refused pitch is
        // compared.
        const auto vorher = alle();
        aendere("neigung", f.neigung);
        ASSERT_EQ(boxes.messages.size(), 1);
        EXPECT_TRUE(boxes.messages[0].startsWith("Der Wert für die Dachneigung muss zwischen 0° und 90° liegen!"));
        // The flag keeps the refused entry open for checking: leaving the field again without a
        // new text must not slip past the check.
        EXPECT_TRUE(r.Nachpruefen);
        // Fokussiert grows from case to case, so the last entry is the one that counts.
        EXPECT_EQ(felder.Fokussiert.value(felder.Fokussiert.size() - 1), "neigung");
        auto nachher = alle();
        // The edited field is left out of the comparison, since it holds the refused text.
        nachher["neigung"] = vorher["neigung"];
        EXPECT_EQ(nachher, vorher) << "a refused change keeps every value";
        // A separate look at the texts: a division that went wrong would be stored as one of these
        // words and be read by the next calculation.
        for (const QString& t : alle())
            EXPECT_FALSE(t.contains("NaN") || t.contains("INF") || t.contains("unendlich")) << t.toStdString();
    }
}

TEST_F(Neigungsrechner, NoOppositeFaceGivesTheOver90Messages)
{
    struct Fall {
        const char* feld;
        int item;
        const char* wert;
        const char* anfang;
    };
    const char* sl = "Für die angegebene Sparrenlänge würde sich für die gegenüberliegende Dachseite\neine";
    // Differs from sl by one more line break. Items 3 and 4 use this wording and item 0 the other,
    // and the comparison is by exact beginning.
    const char* sl2 = "Für die angegebene Sparrenlänge würde sich für die gegenüberliegende Dachseite\n\neine";
    const char* dn = "Für die angegebene Dachneigung würde sich für die gegenüberliegende Dachseite";
    for (Fall f : {Fall{"sparrenlaenge", 0, "7", sl}, Fall{"sparrenlaenge", 3, "7", sl2},
                   Fall{"sparrenlaenge", 4, "7", sl2}, Fall{"neigung", 2, "40", dn}}) {
        SCOPED_TRACE(testing::Message() << f.feld << " item " << f.item);
        boxes.messages.clear();
        // With a width of 0 the run of 4,6 already reaches past the far side, and the edits push
        // the ridge further out: item 0 with a rafter of 7 to √(49 − 21,16) = 5,276, the pitch of
        // 40° to 6,505 · cos 40° = 4,983.
        starte(90, 0);
        waehle(f.feld, f.item);
        const auto vorher = alle();
        aendere(f.feld, f.wert);
        ASSERT_EQ(boxes.messages.size(), 1);
        EXPECT_TRUE(boxes.messages[0].startsWith(QString::fromUtf8(f.anfang))) << boxes.messages[0].toStdString();
        auto nachher = alle();
        nachher[f.feld] = vorher[f.feld];
        EXPECT_EQ(nachher, vorher);
    }
}

TEST_F(Neigungsrechner, RafterShorterThanTheRiseGivesSNeverNaN)
{
    // Items 0 and 1 keep eaves and ridge, so the pitch would need a sine of 4,6 / 2 = 2,3. Item 2
    // keeps base and overhang and would need a cosine of 2,3. Neither exists, so the length must
    // be checked before the arc functions are called.
    for (int item : {0, 1, 2}) {
        SCOPED_TRACE(item);
        boxes.messages.clear();
        starte();
        waehle("sparrenlaenge", item);
        const auto vorher = alle();
        aendere("sparrenlaenge", "2"); // rise 4,6
        ASSERT_EQ(boxes.messages.size(), 1);
        EXPECT_TRUE(boxes.messages[0].startsWith("Die Sparrenlänge kann nicht kleiner sein als die Summe"));
        auto nachher = alle();
        EXPECT_EQ(nachher["neigung"], vorher["neigung"]);
        EXPECT_EQ(nachher["grundm"], vorher["grundm"]);
        EXPECT_EQ(nachher["traufueberstand"], vorher["traufueberstand"]);
        EXPECT_FALSE(nachher.values().join("").contains("NaN"));
        // Leaving it again unchanged checks again.
        r.Verlassen("sparrenlaenge");
        // The text is the same as at the first refusal, so without the pending check the second
        // leaving would count as no change and stay silent.
        EXPECT_EQ(boxes.messages.size(), 2);
    }
}

TEST_F(Neigungsrechner, RafterCombinationsKeepTheirFixedValues)
{
    struct Fall {
        int item;
        std::vector<const char*> fest;
    };
    // Three values stay fixed and the new length is given, so the two profile equations settle the
    // other two. For item 0 the pitch becomes asin(4,6 / 7) = 41,08° and the base 5,276 − 0,6 =
    // 4,676; for item 7 the overhang becomes 0,950 and the eaves 7,6 − 4,950 = 2,650.
    for (const Fall& f : {Fall{0, {"traufhoehe", "traufueberstand", "firsthoehe"}},
                          Fall{1, {"traufhoehe", "grundm", "firsthoehe"}},
                          Fall{2, {"traufhoehe", "traufueberstand", "grundm"}},
                          Fall{3, {"neigung", "traufhoehe", "traufueberstand"}},
                          Fall{5, {"grundm", "firsthoehe", "traufueberstand"}},
                          Fall{7, {"neigung", "firsthoehe", "grundm"}}}) {
        SCOPED_TRACE(f.item);
        boxes.messages.clear();
        // A house 20 m wide leaves plenty of room for the opposite face, so its own refusal can't
        // get in the way.
        starte(45, 20);
        waehle("sparrenlaenge", f.item);
        const auto vorher = alle();
        aendere("sparrenlaenge", "7");
        ASSERT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join("|").toStdString();
        for (const char* feld : f.fest)
            EXPECT_NEAR(w(feld), StrToFloatAny(vorher[feld]), 1e-9) << feld;
        EXPECT_NEAR(w("sparrenlaenge"), 7, 1e-9);
        // The profile holds: L cos n = G + U, F = T + L sin n.
        const double n = w("neigung") * M_PI / 180;
        EXPECT_NEAR(7 * std::cos(n), w("grundm") + w("traufueberstand"), 1e-9);
        EXPECT_NEAR(w("firsthoehe"), w("traufhoehe") + 7 * std::sin(n), 1e-9);
        // An accepted change must leave no check pending.
        EXPECT_FALSE(r.Nachpruefen);
    }
}

TEST_F(Neigungsrechner, PitchCombinationsKeepTheirFixedValues)
{
    struct Fall {
        int item;
        std::vector<const char*> fest;
    };
    // An item number means something else here than in the rafter list: item 0 keeps the base and
    // moves the overhang, there it is the other way round. At 40° its run becomes 4,6 / tan 40° =
    // 5,482, so the overhang grows to 1,482.
    for (const Fall& f : {Fall{0, {"traufhoehe", "grundm", "firsthoehe"}},
                          Fall{1, {"traufhoehe", "traufueberstand", "grundm"}},
                          Fall{2, {"sparrenlaenge", "traufhoehe", "traufueberstand"}},
                          Fall{3, {"sparrenlaenge", "traufhoehe", "grundm"}},
                          Fall{5, {"grundm", "firsthoehe", "traufueberstand"}}}) {
        SCOPED_TRACE(f.item);
        boxes.messages.clear();
        starte(45, 20);
        waehle("neigung", f.item);
        const auto vorher = alle();
        aendere("neigung", "40");
        ASSERT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join("|").toStdString();
        for (const char* feld : f.fest)
            EXPECT_NEAR(w(feld), StrToFloatAny(vorher[feld]), 1e-9) << feld;
        EXPECT_NEAR(w("neigung"), 40, 1e-9);
    }
}

TEST_F(Neigungsrechner, WithoutASelectionOnlyTheBattensRun)
{
    starte();
    r.Betreten("sparrenlaenge");
    // No row selected. The -1 is kept in FixwahlSparren as well, as the end of the test checks.
    r.FixboxChange(-1);
    const auto vorher = alle();
    aendere("sparrenlaenge", "9");
    auto nachher = alle();
    // Only the typed length may differ; with nothing selected there is no rule for which value
    // should give way.
    nachher["sparrenlaenge"] = vorher["sparrenlaenge"];
    EXPECT_EQ(nachher, vorher);
    EXPECT_EQ(FixwahlSparren, -1);
}

TEST_F(Neigungsrechner, OtherFieldsHideTheFixBoxAndShowTheirPicture)
{
    starte();
    r.Betreten("sparrenlaenge");
    EXPECT_TRUE(r.FixSichtbar);
    EXPECT_EQ(r.Fixbild, 1);
    r.Betreten("traufhoehe");
    EXPECT_FALSE(r.FixSichtbar);
    EXPECT_EQ(r.Fixbild, 3);
    r.Betreten("laf");
    EXPECT_EQ(r.Fixbild, 0);
}

TEST(Lattung, RowsFromTheLayingDistance)
{
    struct Fall {
        double D, g, gMin, gMax;
        int Q, reihen;
        double deckl;
        bool passt;
    };
    const double g = 0.34;
    // 31 rows win in the second case because 10,54 / 32 = 0,3294 falls below the range while 10,54
    // / 31 hits 0,34. In the last case 3,425 / 10 = 0,3425 is under 0,343 and 3,425 / 9 = 0,381
    // over 0,344; a row count still comes back, marked as not fitting.
    for (const Fall& f : {
             Fall{30 * g, g, 0.33, 0.35, 30, 30, g, true},      // 30.5 goes to the even 30
             Fall{31 * g, g, 0.33, 0.35, 32, 31, g, true},      // 31.5 goes to 32, 31 rows are closer
             Fall{5.0, 0, 0.33, 0.35, 1, 0, -1, true},          // no gauge
             Fall{3.425, 0.3425, 0.343, 0.344, 10, 10, 0.3425, false}, // 10 rows too short, 9 too long
         }) {
        SCOPED_TRACE(testing::Message() << f.D << " / " << f.g);
        const TLattungsErgebnis e = LattungAuswerten(f.D, f.g, f.gMin, f.gMax);
        EXPECT_EQ(e.Q, f.Q);
        EXPECT_EQ(e.Reihen, f.reihen);
        EXPECT_NEAR(e.Deckl, f.deckl, 1e-12);
        EXPECT_EQ(e.Passt, f.passt);
    }
}

TEST_F(Neigungsrechner, WithoutACoveringLayerTheBattenFieldsKeepTheirTexts)
{
    starte();
    // This is the gauge handed to Vorbereiten, unchanged; the row limits stay empty because
    // nothing has computed them.
    EXPECT_EQ(felder.Text("deckl"), "0,34");
    EXPECT_EQ(felder.Text("zrmin"), "");
    EXPECT_TRUE(r.ReihenText.isEmpty());
}

// A covering layer whose verge elements give every laying parameter. The
// face lays its rows over l = rafter 6,505 − 0,04 − 0,34 with the range's
// gauge m = l/x, moved to l/n when that stays in the range; the calculator
// then fits D = rafter − LAF 0,05 − eaves batten 0,32 = 6,135 to that gauge.
TEST_F(Neigungsrechner, WithACoveringLayerTheBattenRowsFollowTheLayingDistance)
{
    struct Fall {
        double x, spanne; // the range l/x ± spanne
        int zrmin, zrmax;
        int reihen;
        bool rot;
    };
    // The rafter length that starte() produces, repeated as a number. If the start values change,
    // this and the expected row counts must change with them.
    const double L = 6.50538238691624, l = L - 0.04 - 0.34, D = L - 0.05 - 0.32;
    // The pool is global, so its values are copied and its ranges moved out, to be put back after
    // the loop. The loop uses EXPECT only, which doesn't leave the test early, so the restoring
    // lines are reached.
    const auto altWerte = Datenpool.Eindeckungswerte;
    auto altBereiche = std::move(Datenpool.Neigungsbereiche);
    // In the last case the gauge is 6,125 / 30,4 = 0,2015 and the range runs from 0,2005 to
    // 0,2025. 6,135 / 31 = 0,1979 and 6,135 / 30 = 0,2045 both miss it, so the nearer count of 30
    // is shown in red.
    for (const Fall& f : {
             Fall{30, 0.01, 30, 31, 30, false},   // g = l/30: D/g 30,05, Q 31, 30 rows closer
             Fall{31, 0.01, 31, 32, 31, false},   // g = l/31: D/g 31,05, Q 32
             Fall{30.4, 0.005, 30, 31, 30, true}, // l/30 leaves the range, g = m: D/31 too short, D/30 too long
         }) {
        SCOPED_TRACE(f.x);
        const double g = l / f.x;
        // Overwrites whatever the previous case or another test left, so that only the entries set
        // below differ from -1.
        Datenpool.Eindeckungswerte.fill(-1);
        Datenpool.Eindeckungswerte[5] = 0.20; // column spacings
        Datenpool.Eindeckungswerte[6] = 0.22;
        Datenpool.Eindeckungswerte[10] = 0.36;
        Datenpool.Eindeckungswerte[11] = 20;
        Datenpool.Neigungsbereiche = std::make_unique<TVubBase>();
        auto* bereich = new TVubNeigungsBereich;
        // The range has to include the pitch of 45° from starte(), or its gauge limits would not
        // apply to this roof.
        bereich->NeigungVon = 10;
        bereich->NeigungBis = 80;
        bereich->Wert1 = g * (1 - f.spanne);
        bereich->Wert2 = g * (1 + f.spanne);
        Datenpool.Neigungsbereiche->Add(bereich);
        TProjekt projekt;
        // Declared after projekt and so destroyed before it, at the end of each pass, while the
        // project it points to still exists.
        const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
        projekt.NeueindeckungSchichten = std::make_unique<TCADBase>();
        auto* schicht = new TVubSchicht;
        schicht->SetSchichtDatei(tmp.path() + QStringLiteral("/006_Eindeckung/Ziegel.pl2"));
        // Gives both verges the same element by calling the two setters through member pointers.
        // Each side gets an object of its own.
        for (auto setze : {&TVubSchicht::SetOrtgangLinks, &TVubSchicht::SetOrtgangRechts}) {
            auto* p = new TVubPosition;
            p->GetKalk()->KalkWert1 = 0.12;
            p->GetKalk()->Deckbreite = 0.25;
            (schicht->*setze)(p);
        }
        projekt.NeueindeckungSchichten->Add(schicht);
        // A layer above the covering that covers nothing.
        auto* teile = new TVubSchicht;
        teile->SetSchichtDatei(tmp.path() + QStringLiteral("/006_Eindeckung/dachsystemteile.pl2"));
        projekt.NeueindeckungSchichten->Add(teile);
        // This layer and the one before it are added after the tile and must not take its place as
        // the covering.
        auto* daemmung = new TVubSchicht;
        daemmung->SetSchichtDatei(tmp.path() + QStringLiteral("/Waermedaemmung/Daemmung.pl2"));
        projekt.NeueindeckungSchichten->Add(daemmung);
        int gemeldet = 0;
        // Hooked up before starte() so that it sees the recomputation there. The counter lives for
        // one pass only, hence a new callback each time.
        r.LattungGeaendert = [&] { ++gemeldet; };
        starte();
        EXPECT_EQ(felder.Text("zrmin"), QString::number(f.zrmin));
        EXPECT_EQ(felder.Text("zrmax"), QString::number(f.zrmax));
        EXPECT_EQ(r.ReihenText, QStringLiteral("Lattabstand bei %1 Reihen").arg(f.reihen));
        EXPECT_EQ(r.DecklRot, f.rot);
        EXPECT_EQ(r.RadiosAktiv, f.rot);
        // One start must report once, however many fields it writes.
        EXPECT_EQ(gemeldet, 1);
        EXPECT_NEAR(w("decklmin"), g * (1 - f.spanne), 1e-9);
        // The gauge shown is the real distance divided by the rows, 6,135 / 30 = 0,2045 in the
        // first case, even when it misses the range.
        EXPECT_NEAR(w("deckl"), D / f.reihen, 1e-9);
    }
    Datenpool.Eindeckungswerte = altWerte;
    Datenpool.Neigungsbereiche = std::move(altBereiche);
}

} // namespace

// The dialog over its widgets.
#include "tools/ui/NeigungsrechnerU.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Inherits the German format and the reset choices, which the dialog's texts and its preselected
// row depend on.
class NeigungsrechnerDialog : public Neigungsrechner {
protected:
    void TearDown() override
    {
        // The hook is global; left in place, it would run in the next Execute of another test.
        NeigungsrechnerExecHook = nullptr;
        Neigungsrechner::TearDown();
    }
};

TEST_F(NeigungsrechnerDialog, OkWithoutAnEditReturnsTheStartValuesAndThePictureIsDrawn)
{
    TNeigungsrechner d;
    d.Feld("traufhoehe")->setText("3");
    // Execute calls this hook, so no user is needed. The code it returns decides the result:
    // Accepted makes Execute true here, Rejected makes it false in the next test.
    NeigungsrechnerExecHook = [](TNeigungsrechner& dlg) {
        dlg.show();
        QApplication::processEvents();
        // Setting this variable to a file name saves a picture of the dialog for looking at;
        // without it nothing is written.
        if (const char* datei = std::getenv("NEIGUNGSRECHNER_GRAB"))
            dlg.grab().save(QString::fromLocal8Bit(datei));
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(d.Execute(45, 4, 45, 9.2, 3, 0.6, true, 0.34, 0.05, 0.32));
    // Shown as lengths are, in metres with three decimals.
    EXPECT_EQ(d.Feld("firsthoehe")->text(), "7,600");
    EXPECT_EQ(d.Feld("neigung")->text(), "45");
    EXPECT_EQ(d.Feld("sparrenlaenge")->text(), "6,505");
    EXPECT_NEAR(d.GegenNeigung(), 45, 1e-9);
    // The sketch: not blank, with the blue highlight once a row is drawn.
    d.ZeigeFixbild(1);
    const QImage bild = d.Image1->pixmap().toImage();
    ASSERT_EQ(bild.size(), QSize(250, 250));
    EXPECT_EQ(QColor(bild.pixel(132, 134)), QColor(0, 0, 255)) << "row 1 runs through the middle of its first line";
    int dunkel = 0;
    // One dark pixel in this short piece of column 100 is enough, so line width and smoothing may
    // vary. Pure blue has a gray value of 39 and would count as dark too.
    for (int y = 135; y < 155; ++y)
        dunkel += qGray(bild.pixel(100, y)) < 128;
    EXPECT_GT(dunkel, 0) << "the rafter is drawn";
}

TEST_F(NeigungsrechnerDialog, EnteringTheRafterFieldShowsTheFixBox)
{
    TNeigungsrechner d;
    d.Feld("traufhoehe")->setText("3");
    d.Rechnung().Hinweis = nullptr;
    d.Rechnung().Reduziert = true;
    NeigungsrechnerExecHook = [](TNeigungsrechner& dlg) {
        dlg.show();
        dlg.activateWindow();
        QApplication::processEvents();
        // Enters the field on the calculator itself instead of relying on window focus, which a
        // test run may not get. Abgleichen then carries the new state over to the widgets.
        dlg.Rechnung().Betreten("sparrenlaenge");
        dlg.Abgleichen();
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(d.Execute(45, 4, 45, 9.2, 3, 0.6, true, 0.34, 0.05, 0.32));
    // Asks for isHidden because isVisible would also be false once the surrounding dialog is
    // closed.
    EXPECT_FALSE(d.Fixbox->isHidden());
    ASSERT_EQ(d.Fixbox->count(), 5);
    EXPECT_EQ(d.Fixbox->itemText(4), "Dachneigung, Traufhöhe und Grundmass");
    // Row 0 comes from FixwahlSparren, which SetUp has set to 0.
    EXPECT_EQ(d.Fixbox->currentIndex(), 0);
}

} // namespace

