// The edge-by-edge outline dialogs on their own: the next corner from
// length and direction, the coupled fields, the key filter, the history
// and the flat roof's edge kinds.
#include "CadTestSupport.h"

#include "cad/cadtypes.h"
#include "foundation/PascalFormat.h"
#include "foundation/ui/WinkelKreis.h"
#include "tools/ui/UmrissDialogeU.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Stands in for the drawing around a dialog: corners the dialog delivers collect in geliefert, and
// fang plays the point currently caught by the cursor.
class Umrissdialoge : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        DefaultFormatSettings() = TFormatSettings::German();
    }
    // The dialog hands its corners here.
    void Anschliessen(TUmrissDialog& d)
    {
        d.PunktLiefern = [this](const RPunkt& p) { geliefert.push_back(p); };
        // The dialog gets the address of the pointer, not the point. A test can therefore set fang
        // after connecting, and the dialog's side can clear it.
        d.FangPunkt = &fang;
    }
    // Sends single key presses, since setText would go past the key filter. The conversion limits
    // it to Latin-1 characters.
    static void Tippen(QLineEdit* feld, const QString& tasten)
    {
        for (QChar c : tasten)
            QTest::keyClick(feld, c.toLatin1());
    }
    std::vector<RPunkt> geliefert;
    TPunkt* fang = nullptr;
};

TEST_F(Umrissdialoge, AnEdgeTypedWithoutAStartRunsFromTheOriginInTheDialsDirection)
{
    struct Fall {
        double richtung;
        RPunkt ende;
    } faelle[] = {{0, {8, 0, 0}}, {90, {0, 8, 0}}, {180, {-8, 0, 0}}};
    for (const Fall& f : faelle) {
        TFreierGrundrissForm d;
        Anschliessen(d);
        geliefert.clear();
        d.Wandlaenge->setEditText(QStringLiteral("8"));
        d.WinkelKreis1->SetWinkel(f.richtung);
        ASSERT_TRUE(d.BitBtn1Click());
        ASSERT_EQ(geliefert.size(), 1u);
        cadtest::ErwartePunkt(geliefert[0], f.ende);
        // The corner delivered becomes the start of the next edge.
        cadtest::ErwartePunkt(d.Zustand.FLetzterPunkt, f.ende);
        // Length and direction count as given for one edge only; both flags must be down again
        // before the next.
        EXPECT_FALSE(d.Zustand.FLaengeGesetzt);
        EXPECT_FALSE(d.Zustand.FRichtungGesetzt);
    }
}

TEST_F(Umrissdialoge, APickedPointEndsTheEdgeWhateverTheLength)
{
    TFlachDachForm d;
    Anschliessen(d);
    // From (1, 1) to (4, 5) the edge is 5 long, so the 100 typed below contradicts the picked
    // point and would show if it were used.
    d.Zustand.FLetzterPunkt = {1, 1, 0};
    TPunkt p(RPunkt{4, 5, 0}, true);
    fang = &p;
    d.Wandlaenge->setEditText(QStringLiteral("100"));
    ASSERT_TRUE(d.BitBtn1Click());
    ASSERT_EQ(geliefert.size(), 1u);
    cadtest::ErwartePunkt(geliefert[0], {4, 5, 0});
    EXPECT_EQ(fang, nullptr) << "the create operation clears the hit";
}

TEST_F(Umrissdialoge, TheKeyFilterTurnsThePointIntoACommaAndRefusesTheRest)
{
    EXPECT_EQ(UmrissZeichen(u'.', QStringLiteral("3")), QChar(u','));
    // A number has one comma at most, so a second is refused whether typed as comma or as point. A
    // null character means the key is dropped.
    EXPECT_TRUE(UmrissZeichen(u',', QStringLiteral("3,5")).isNull());
    EXPECT_TRUE(UmrissZeichen(u'.', QStringLiteral("3,5")).isNull());
    for (QChar c : QStringLiteral("0123456789()*+-/"))
        EXPECT_EQ(UmrissZeichen(c, QString()), c);
    for (QChar c : QStringLiteral("aZe %"))
        EXPECT_TRUE(UmrissZeichen(c, QString()).isNull()) << QString(c).toStdString();

    // In the field itself.
    TFreierGrundrissForm d;
    // Emptied first, because typed keys are added to the text already there.
    d.vsX->clear();
    // The first point becomes a comma; the second point and the x are dropped, which leaves "3,5".
    Tippen(d.vsX, QStringLiteral("3.5.x"));
    EXPECT_EQ(d.vsX->text(), QStringLiteral("3,5"));
}

TEST_F(Umrissdialoge, TheHistoryKeepsEachExactTextOnce)
{
    TFreierGrundrissForm d;
    Anschliessen(d);
    // Texts are compared, not values: the second "8" is not added, but "8,0" is, although it is
    // the same length.
    for (const char* t : {"8", "8", "8,0"}) {
        d.Wandlaenge->setEditText(QString::fromUtf8(t));
        d.BitBtn1Click();
    }
    ASSERT_EQ(d.Wandlaenge->count(), 2);
    EXPECT_EQ(d.Wandlaenge->itemText(0), QStringLiteral("8"));
    EXPECT_EQ(d.Wandlaenge->itemText(1), QStringLiteral("8,0"));
}

TEST_F(Umrissdialoge, OffsetsGiveLengthAndDirection)
{
    struct Fall {
        const char* x;
        const char* y;
        const char* laenge;
        const char* richtung;
    } faelle[] = {
        {"3", "4", "5,000", "53,130"},
        {"3", "-4", "5,000", "-53,130"},
        {"0", "-4", "4,000", "270,000"},
        {"-3", "-3", "4,243", "225,000"},
        {"-4", "0", "4,000", "180,000"},
    };
    // To the right the angle is the plain arctangent, so 3 and -4 give -53,130. To the left 180 is
    // added: -3 and -3 give 45 + 180 = 225. Straight down is 270, not -90.
    for (const Fall& f : faelle) {
        TFreierGrundrissForm d;
        d.vsX->setText(QString::fromUtf8(f.x));
        d.vsY->setText(QString::fromUtf8(f.y));
        EXPECT_EQ(d.Wandlaenge->currentText(), QString::fromUtf8(f.laenge)) << f.x << " " << f.y;
        EXPECT_EQ(d.Wandrichtung->text(), QString::fromUtf8(f.richtung)) << f.x << " " << f.y;
        EXPECT_TRUE(d.Zustand.FLaengeGesetzt);
        EXPECT_TRUE(d.Zustand.FRichtungGesetzt);
    }
    // A lone minus sign changes nothing.
    TFreierGrundrissForm d;
    // The start texts are kept for comparison, since a minus sign is how a negative offset begins
    // and must not disturb the other fields yet.
    const QString laenge = d.Wandlaenge->currentText(), richtung = d.Wandrichtung->text();
    d.vsY->setText(QStringLiteral("-"));
    EXPECT_EQ(d.Wandlaenge->currentText(), laenge);
    EXPECT_EQ(d.Wandrichtung->text(), richtung);
    EXPECT_FALSE(d.Zustand.FRichtungGesetzt);
}

TEST_F(Umrissdialoge, CtrlArrowsSetTheDialAndAnUnchangedDialDoesNotFire)
{
    TFreierGrundrissForm d;
    d.show();
    QTest::keyClick(&d, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(d.WinkelKreis1->Winkel(), 90);
    EXPECT_TRUE(d.Zustand.FRichtungGesetzt);
    EXPECT_EQ(d.Wandrichtung->text(), QStringLiteral("90,0"));
    EXPECT_EQ(d.vsX->text(), QStringLiteral("0,000"));
    // No length was typed, so the 8 comes from the dialog's own start value.
    EXPECT_EQ(d.vsY->text(), QStringLiteral("8,000"));
    QTest::keyClick(&d, Qt::Key_Down, Qt::ControlModifier);
    // The arrow sets -90, whereas an offset straight down reads as 270; both mean the same
    // direction.
    EXPECT_DOUBLE_EQ(d.WinkelKreis1->Winkel(), -90);

    // Needs a fresh dialog whose dial is still at 0. The right arrow asks for 0 again, nothing
    // changes, and so the direction does not count as given.
    TFreierGrundrissForm null;
    null.show();
    ASSERT_DOUBLE_EQ(null.WinkelKreis1->Winkel(), 0);
    QTest::keyClick(&null, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_FALSE(null.Zustand.FRichtungGesetzt) << "the dial at 0 does not fire";
}

TEST_F(Umrissdialoge, HelpLineLengthsAreExpressions)
{
    TFreieHilfslinieForm d;
    Anschliessen(d);
    // A start this far out stands for no point yet; the first edge still runs from the origin, as
    // the corner (7, 0) below shows.
    EXPECT_LT(d.Zustand.FLetzterPunkt.X, -10000);
    d.Wandlaenge->setEditText(QStringLiteral("2*3,5"));
    ASSERT_TRUE(d.BitBtn1Click());
    ASSERT_EQ(geliefert.size(), 1u);
    cadtest::ErwartePunkt(geliefert[0], {7, 0, 0});
    // The field shows the result while the history keeps the expression, so it can be picked and
    // changed later.
    EXPECT_EQ(d.Wandlaenge->currentText(), QStringLiteral("7"));
    ASSERT_EQ(d.Wandlaenge->count(), 1);
    EXPECT_EQ(d.Wandlaenge->itemText(0), QStringLiteral("2*3,5"));

    // A malformed one builds nothing and keeps the start.
    boxes.answer = mrOk;
    d.Wandlaenge->setEditText(QStringLiteral("2*(3"));
    EXPECT_FALSE(d.BitBtn1Click());
    EXPECT_EQ(geliefert.size(), 1u);
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.messages[0].startsWith(QStringLiteral("Fehler beim auswerten des Ausdrucks\nMeldung: ")))
        << boxes.messages[0].toStdString();
    cadtest::ErwartePunkt(d.Zustand.FLetzterPunkt, {7, 0, 0});

    // The direction too; one being typed leaves the dial.
    d.Wandrichtung->setText(QStringLiteral("180/2"));
    EXPECT_DOUBLE_EQ(d.WinkelKreis1->Winkel(), 90);
    // An expression still being typed can't be evaluated, so the dial stays at the last valid 90.
    d.Wandrichtung->setText(QStringLiteral("180/"));
    EXPECT_DOUBLE_EQ(d.WinkelKreis1->Winkel(), 90);
}

TEST_F(Umrissdialoge, TheFlatRoofsEdgeKindShowsItsFields)
{
    TFlachDachForm d;
    d.show();
    ASSERT_TRUE(d.cbRandausbildung);
    EXPECT_TRUE(d.gbAttika->isVisible());
    EXPECT_TRUE(d.edAttikahoeheBelag->isVisible());
    EXPECT_FALSE(d.gbAbdeckung->isVisible());

    d.edAttikahoeheBelag->setText(QStringLiteral("0,8"));
    EXPECT_DOUBLE_EQ(d.GetAttikahoeheBelag(), 0.8);
    // Negative, empty and unreadable entries all come back as 0, so a caller never gets a negative
    // height.
    for (const char* t : {"-0,3", "", "x"}) {
        d.edAttikahoeheBelag->setText(QString::fromUtf8(t));
        EXPECT_EQ(d.GetAttikahoeheBelag(), 0) << t;
    }

    // Restored so that the 0 expected below comes from the changed edge kind and not from the text
    // left by the loop.
    d.edAttikahoeheBelag->setText(QStringLiteral("0,8"));
    d.cbKantentyp->setCurrentIndex(1); // "Ortgang"
    EXPECT_TRUE(d.gbOrtgang->isVisible());
    EXPECT_FALSE(d.gbAttika->isVisible());
    EXPECT_FALSE(d.edAttikahoeheBelag->isVisible());
    EXPECT_TRUE(d.cbRandausbildung->isVisible());
    EXPECT_EQ(d.GetAttikahoeheBelag(), 0);

    d.cbKantentyp->setCurrentIndex(3); // "aufgehende Wand"
    EXPECT_TRUE(d.gbAufgWand->isVisible());
    EXPECT_FALSE(d.cbRandausbildung->isVisible());
    EXPECT_FALSE(d.lbRandausbildung->isVisible());
    // The choice is read even while its box is hidden, unlike the height above, which turns to 0
    // with its field.
    d.cbRandausbildung->setCurrentIndex(1);
    EXPECT_TRUE(d.GetRandausbildung());
}

TEST(UmrissRichtung, OffsetAnglesRunFromBelowMinus90To270)
{
    EXPECT_DOUBLE_EQ(VersatzRichtung(1, 0), 0);
    EXPECT_DOUBLE_EQ(VersatzRichtung(0, 1), 90);
    EXPECT_DOUBLE_EQ(VersatzRichtung(-1, 0), 180);
    EXPECT_DOUBLE_EQ(VersatzRichtung(0, -1), 270);
    EXPECT_DOUBLE_EQ(VersatzRichtung(1, -1), -45);
    EXPECT_DOUBLE_EQ(VersatzRichtung(-1, -1), 225);
    // Without that limit the arctangent would give about -89,997, a jump of a full turn against
    // the 270 for straight down.
    EXPECT_DOUBLE_EQ(VersatzRichtung(0.00005, -1), 270) << "a component this small counts as zero";
}

} // namespace
