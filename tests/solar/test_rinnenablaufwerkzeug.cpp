#include "CadTestSupport.h"
#include "roofparts/Rinnen.h"
#include "roofparts/Rinnenablauf.h"
#include "tools/Rinnenablaufwerkzeug.h"

#include <gtest/gtest.h>

namespace {

// An open run along the eaves: an end, an inner corner 1.2 m on and the
// other end 5 m further. Clicks name the point (x = 1 + index) or the
// segment (y = 1 + index, x its position in decimetres) they hit.
class Rinnenablaufwerkzeug : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        auto r = std::make_unique<TRinne>();
        for (const auto& [x, typ] : {std::pair{0.0, epBodenlinks}, {1.2, epInnenwinkel}, {6.2, epBodenrechts}})
            r->Add(new TRinnenPunkt({x, 0, 3}, typ));
        rinne = r.get();
        fp.projekt.Rinnen->Add(r.release());
        w.Projekt = &fp.projekt;
        w.PunktTreffer = [this](int x, int) { return x >= 1 && x <= 3 ? rinne->Punkt(x - 1) : nullptr; };
        w.RinnenTreffer = [this](int, int y) { return y > 0 ? rinne : nullptr; };
        w.StreckenTreffer = [this](const RPunkt& a, const RPunkt& b, int x, int y, RPunkt& n) {
            const RPunkt s = rinne->Punkt(y - 1)->GetPosition();
            if (!(s.X == a.X && s.Y == a.Y))
                return false;
            n = {x / 10.0, 0, 3};
            return b.X > a.X;
        };
        w.Aktualisieren = [this] { ++aktualisiert; };
        w.StartRinnenEingabe = [this] { ++neuBerechnet; };
    }
    cadtest::FixtureProjekt fp;
    TRinne* rinne = nullptr;
    TRinnenablaufWerkzeug w;
    int aktualisiert = 0, neuBerechnet = 0;
};

} // namespace

TEST_F(Rinnenablaufwerkzeug, AnInnerCornerClickedTwiceGetsAndLosesItsOutlet)
{
    w.MouseDown(2, 0);
    EXPECT_EQ(rinne->Punkt(1)->Typ, epInnenwinkelMitAblauf);
    w.MouseDown(2, 0);
    EXPECT_EQ(rinne->Punkt(1)->Typ, epInnenwinkel);
    ASSERT_EQ(boxes.messages.size(), 2);
    EXPECT_EQ(boxes.messages[0], RinnenpunktWandlungMeldung(epInnenwinkel, epInnenwinkelMitAblauf));
    EXPECT_EQ(boxes.messages[1], RinnenpunktWandlungMeldung(epInnenwinkelMitAblauf, epInnenwinkel));
    EXPECT_EQ(fp.projekt.Rinnenpunkte->IndexOf(rinne->Punkt(1)), 0);
    EXPECT_EQ(fp.projekt.Rinnenpunkte->Count(), 1);
    EXPECT_EQ(aktualisiert, 2);
}

TEST_F(Rinnenablaufwerkzeug, AHighPointBecomesAnOutletAndAPlainEndIsOnlyRefused)
{
    rinne->Punkt(1)->Typ = epInnenwinkelMitHochpunkt;
    w.MouseDown(2, 0);
    EXPECT_EQ(rinne->Punkt(1)->Typ, epInnenwinkelMitAblauf);
    boxes.messages.clear();
    for (bool ablauf : {true, false}) {
        w.AblaufModus = ablauf;
        w.MouseDown(1, 0);
    }
    EXPECT_EQ(rinne->Punkt(0)->Typ, epBodenlinks);
    ASSERT_EQ(boxes.messages.size(), 2);
    EXPECT_TRUE(boxes.messages[0].contains(QStringLiteral("kann kein Ablauf zugeordnet werden")));
    EXPECT_TRUE(boxes.messages[1].contains(QStringLiteral("kann kein Hochpunkt zugeordnet werden")));
    EXPECT_EQ(fp.projekt.Rinnenpunkte->IndexOf(rinne->Punkt(0)), -1);
}

TEST_F(Rinnenablaufwerkzeug, APointInsertedOnASegmentAtTheSuggestedOrTypedDistance)
{
    // Near the first end of the 1.2 m segment: the half length, 0,6, taken as offered.
    boxes.inputs << QString() << QString();
    w.MouseDown(0, 1);
    ASSERT_EQ(rinne->Count(), 4);
    EXPECT_EQ(boxes.messages.back(), QStringLiteral("Bitte Abstand vom gewählten Punkt eingeben"));
    EXPECT_NEAR(rinne->Punkt(1)->X, 0.6, 1e-9);
    EXPECT_EQ(rinne->Punkt(1)->Typ, epAblauf);
    EXPECT_EQ(neuBerechnet, 1);
    // Near the far end of the 5 m segment: 1 m from that end.
    w.AblaufModus = false;
    w.MouseDown(55, 3);
    ASSERT_EQ(rinne->Count(), 5);
    EXPECT_NEAR(rinne->Punkt(3)->X, 5.2, 1e-9);
    EXPECT_EQ(rinne->Punkt(3)->Typ, epHochpunkt);
    // A distance past the segment lies beyond its far end, still between its points.
    boxes.inputs << QStringLiteral("7");
    w.MouseDown(13, 3);
    ASSERT_EQ(rinne->Count(), 6);
    EXPECT_NEAR(rinne->Punkt(3)->X, 8.2, 1e-9);
    EXPECT_NEAR(rinne->Punkt(4)->X, 5.2, 1e-9);
    EXPECT_EQ(fp.projekt.Rinnenpunkte->Count(), 3);
}

// "Abbrechen" in the question for the distance places nothing.
TEST_F(Rinnenablaufwerkzeug, CancellingTheDistancePlacesNothing)
{
    for (const bool ablauf : {true, false}) {
        SCOPED_TRACE(ablauf);
        w.AblaufModus = ablauf;
        boxes.messages.clear();
        w.MouseDown(0, 1);
        EXPECT_EQ(boxes.messages, QStringList{QStringLiteral("Bitte Abstand vom gewählten Punkt eingeben")});
        EXPECT_EQ(rinne->Count(), 3);
        EXPECT_EQ(fp.projekt.Rinnenpunkte->Count(), 0);
        EXPECT_EQ(neuBerechnet, 0);
    }
}

TEST_F(Rinnenablaufwerkzeug, AClickOnNothingDoesNothing)
{
    w.MouseDown(0, 0);
    EXPECT_TRUE(boxes.messages.isEmpty());
    EXPECT_EQ(rinne->Count(), 3);
}
