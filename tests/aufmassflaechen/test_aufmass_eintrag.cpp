// What one area entry of the printed take-off needs of the model: the
// deduction, duplicate cut-outs, the label and its cut, the number format.
#include "AufmassFlaechenTestSupport.h"

#include "foundation/PascalFormat.h"
#include "foundation/RecordingCanvas.h"
#include "project/AufmassBerichtFlaechen.h"

using namespace flaechentest;

namespace {

class AufmassEintrag : public BerichtFixture {};

TEST_F(AufmassEintrag, OnlyCutOutsAboveTheLimitAreDeducted)
{
    // The roof stays outside the building, as the deduction is computed from the area alone.
    auto dach = Dachflaeche(50);
    FehlflaecheIn(*dach, 3, 0.5);
    FehlflaecheIn(*dach, 2, 2);
    EXPECT_DOUBLE_EQ(AufmassFehlflaechenAbzug(*dach), 3);
    // A cut-out of exactly 2.5 is not deducted, so the sum stays at 3.
    FehlflaecheIn(*dach, 2.5, 3);
    EXPECT_DOUBLE_EQ(AufmassFehlflaechenAbzug(*dach), 3);
}

TEST_F(AufmassEintrag, OfTwoIdenticalCutOutsTheFirstGoes)
{
    TFlaeche* dach = InsHaus(Dachflaeche(50));
    dach->Name = QStringLiteral("Dach vorn");
    TFlaeche* erste = FehlflaecheIn(*dach, 3);
    TFlaeche* zweite = FehlflaecheIn(*dach, 3);
    // Same size as the other two but shifted to x = 2.5, so equal quantity alone must not make it
    // a duplicate.
    TFlaeche* andere = FehlflaecheIn(*dach, 3, 2.5);
    TestBericht listen(*projekt);
    listen.B.SammleAufmassFlaechen(*haus);
    ASSERT_EQ(listen.Liste(aflFehlDach).size(), 3u);

    // Passing the report lets the removal reach its collected list too, which would otherwise keep
    // an entry for a cut-out the roof no longer has.
    EXPECT_EQ(EntferneDoppelteFehlflaechen(*dach, &listen.B), 1);
    ASSERT_EQ(dach->Fehlflaechen->Count(), 2);
    EXPECT_EQ(dach->Fehlflaechen->Child(0), zweite);
    EXPECT_EQ(dach->Fehlflaechen->Child(1), andere);
    EXPECT_EQ(listen.Liste(aflFehlDach), (std::vector<TFlaeche*>{zweite, andere}));
    EXPECT_FALSE(listen.Enthaelt(aflFehlDach, erste));
    // Three cut-outs of 3 would have deducted 9; the two left deduct 6.
    EXPECT_DOUBLE_EQ(AufmassFehlflaechenAbzug(*dach), 6);
    // The logged count of 3 is the one before the removal.
    EXPECT_TRUE(tmp.logText().contains(
        QStringLiteral("INFO - AUFMASS doppelte Fehlflaeche entfernt: Flaeche Dach vorn Index 0 von 3")));
    // A second pass finds nothing more.
    EXPECT_EQ(EntferneDoppelteFehlflaechen(*dach, &listen.B), 0);
}

TEST_F(AufmassEintrag, ACutOutWhoseCornersAllLieOnAnotherGoes)
{
    auto dach = Dachflaeche(50);
    TFlaeche* gross = FehlflaecheIn(*dach, 3);
    // Three of the four corners form a triangle lying wholly on the larger cut-out, whose fourth
    // corner is not on the triangle. So here the later entry goes, unlike with two identical ones.
    const RPunkt ecken[] = {gross->Punkt(0)->GetPosition(), gross->Punkt(1)->GetPosition(),
                            gross->Punkt(2)->GetPosition()};
    dach->Fehlflaechen->Add(CreateFromArray<TFlaeche>(ecken, ftDach, itFehl, 0).release());
    // Without a report there is no list to update, and null is accepted.
    EXPECT_EQ(EntferneDoppelteFehlflaechen(*dach, nullptr), 1);
    ASSERT_EQ(dach->Fehlflaechen->Count(), 1);
    EXPECT_EQ(dach->Fehlflaechen->Child(0), gross);
}

TEST_F(AufmassEintrag, LabelNamesTheBuildingThatHoldsTheArea)
{
    TFlaeche* dach = InsHaus(Dachflaeche(20));
    dach->Name = QStringLiteral("Dachfläche vorn");
    EXPECT_EQ(AufmassFlaechenbeschriftung(*dach, projekt.get()), QStringLiteral("Haus 1 Dachfläche vorn"));
    // Not inserted into any building, so the label is the bare name.
    auto frei = Dachflaeche(20);
    frei->Name = QStringLiteral("Freie Fläche");
    EXPECT_EQ(AufmassFlaechenbeschriftung(*frei, projekt.get()), QStringLiteral("Freie Fläche"));
    // A standard building's faces carry its name already: it is named once.
    haus->Name = QStringLiteral("Satteldach");
    // The building's name is left out when the area's name equals it or starts with it as a whole
    // word.
    for (const char* name : {"Satteldach Dachfläche hinten", "Satteldach"}) {
        dach->Name = QString::fromUtf8(name);
        EXPECT_EQ(AufmassFlaechenbeschriftung(*dach, projekt.get()), QString::fromUtf8(name));
    }
    // Here the building's name is only the beginning of a longer word, so it is still put in
    // front.
    dach->Name = QStringLiteral("Satteldachfläche");
    EXPECT_EQ(AufmassFlaechenbeschriftung(*dach, projekt.get()), QStringLiteral("Satteldach Satteldachfläche"));
}

TEST_F(AufmassEintrag, ALongLabelIsCutWithDots)
{
    RecordingCanvas canvas;
    canvas.Font.SetHeight(-10); // five pixels a character
    struct Fall {
        const char* text;
        int breite;
        const char* erwartet;
    };
    // The text has 17 characters, 85 pixels, and just fits at 85. At 84 the cut text with its dots
    // takes 16 characters, 80 pixels; at 50 it takes 10 and fills the width exactly. At 3 nothing
    // fits, yet one character and the dots remain.
    const Fall faelle[] = {
        {"Haus 1 Dachfläche", 85, "Haus 1 Dachfläche"},
        {"Haus 1 Dachfläche", 84, "Haus 1 Dachfl..."},
        {"Haus 1 Dachfläche", 50, "Haus 1 ..."},
        {"Haus 1 Dachfläche", 3, "H..."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.breite);
        const QString gekuerzt = KuerzeAufmassBeschriftung(QString::fromUtf8(f.text), f.breite, canvas);
        EXPECT_EQ(gekuerzt, QString::fromUtf8(f.erwartet));
        // The shortest form, one character plus three dots, may exceed the width and is exempt
        // from the check.
        if (gekuerzt.size() > 4) {
            EXPECT_LE(canvas.TextWidth(gekuerzt), f.breite);
        }
    }
}

TEST_F(AufmassEintrag, AreasPrintWithThreeTruncatedDecimals)
{
    // The third decimal is not simply cut off: 12.3457 goes up to 12,346, while 12.3455 stays at
    // 12,345.
    const std::pair<double, const char*> faelle[] = {
        {12.3455, "12,345 qm"}, {12.3457, "12,346 qm"}, {47.0, "47,000 qm"}, {0.0994, "0,099 qm"},
    };
    for (auto [wert, text] : faelle)
        EXPECT_EQ(AufmassQm(wert), QString::fromUtf8(text)) << wert;
    // Lengths are padded to three decimals as well.
    EXPECT_EQ(AufmassMeter(4.5), QStringLiteral("4,500 m"));
}

} // namespace
