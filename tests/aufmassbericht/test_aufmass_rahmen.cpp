// The frame of the take-off report: the standard scales, title and header,
// the top view and the side views, and the saved views.
#include "AufmassBerichtTestSupport.h"

#include "../exchange/ExchangeTestSupport.h"
#include "foundation/globals.h"
#include "project/AufmassBericht.h"
#include "project/ProjektAnsicht.h"

using namespace berichttest;

namespace {

// One case of the scale search: extents ex and ey in metres, the room w and h in millimetres, and
// the expected denominator. 12 m in 170 mm need 12000 / 170 = 70.6, so 1:100 is the next standard
// scale.
struct MassstabFall {
    double ex, ey, w, h, erwartet;
};

TEST(AufmassMassstab, SmallestStandardScaleOrTheNextFiftyAbove)
{
    // The larger of the two needs decides. Above 1:200 the expected values equal the need rounded
    // to the nearest fifty plus another fifty: 210 gives 200 + 50 = 250, while 230 gives 250 + 50
    // = 300. The last row keeps the calculation in floating point, as an integer type could not
    // hold the value.
    const MassstabFall faelle[] = {
        {12, 8, 170, 128.5, 100}, // needs 70.6 (width) and 62.3 (depth)
        {21, 1, 100, 100, 250},   // needs 210
        {23, 1, 100, 100, 300},   // needs 230
        {20.1, 1, 100, 100, 250}, // needs 201
        {24, 1, 100, 100, 300},   // needs 240
        {0.8, 0.5, 100, 100, 10}, // fits at 1:8: never enlarged beyond 1:10
        {1, 3.3, 100, 100, 33.333},
        {20, 1, 100, 100, 200},   // exactly a standard scale
        {1, 5, 100, 100, 50},     // the depth decides
        {1e20, 1, 100, 100, 1e21}, // a damaged file's extent: beyond any integer, still a scale
    };
    for (const MassstabFall& f : faelle)
        EXPECT_DOUBLE_EQ(AufmassMassstab(f.ex, f.ey, f.w, f.h), f.erwartet) << f.ex << " x " << f.ey;
}

// Fixture with a box 12 m by 8 m and 3 m high in a named project. These extents decide the scales
// the tests expect. The tests set options, print, and then look at the recorded texts and drawing
// operations on the pages.
class AufmassRahmen : public BerichtFixture {
protected:
    // The page writer's frame around the header and footer.
    bool Rahmenlinie(const TPWOp& op) const
    {
        // Sorts out frame lines so that the rest can be measured as the picture. One point outside
        // the band from 20 to 277 mm is enough to count as frame.
        for (QPoint p : op.Points)
            if (p.y() < drucker->MMToPixelY(20) || p.y() > drucker->MMToPixelY(277))
                return true;
        // Inside the band, a horizontal line of two points that is at least 170 mm long is frame
        // too; that is the width between the margins, 210 - 2 * 20. The box at 1:100 is 120 mm
        // wide and so never caught by this.
        return op.Points.size() == 2 && (op.Points[0].y() == op.Points[1].y())
               && std::abs(op.Points[0].x() - op.Points[1].x()) >= drucker->MMToPixelX(170);
    }
    void SetUp() override
    {
        BerichtFixture::SetUp();
        projekt->Name = QStringLiteral("Halle 3");
        projekt->Add(exchangetest::MakeBox(0, 0, 12, 8, 3));
        projekt->Refresh();
    }
};

TEST_F(AufmassRahmen, TitleHeaderAndTopViewAtOneToHundred)
{
    Drucke();
    ASSERT_EQ(Seiten(), 1);
    const auto titel = Finde(QStringLiteral("Aufmaß"));
    ASSERT_TRUE(titel);
    EXPECT_TRUE(titel->Op->Bold);
    EXPECT_TRUE(Enthaelt(QStringLiteral("Projekt: Halle 3")));
    // The box fits 170 by 128.5 mm at 1:100, the first row of the scale table.
    const auto draufsicht = Finde(QStringLiteral("Draufsicht 1:100,00"));
    ASSERT_TRUE(draufsicht);
    // The caption 10 mm above the bottom margin, centred under the picture.
    EXPECT_EQ(draufsicht->Ort.y(), drucker->MMToPixelY(297 - 20 - 10));
    // The position is the left end of the text, so half its width leads to the middle. 105 mm is
    // half the page width.
    const int mitte = draufsicht->Ort.x() + draufsicht->Op->Width / 2;
    EXPECT_NEAR(mitte, drucker->MMToPixelX(105), 2);
    // The picture itself: lines in the lower half of the page, 120 x 80 mm.
    int links = INT_MAX, rechts = INT_MIN, oben = INT_MAX;
    // Takes the bounds of all line work on the first page that is not frame.
    for (const auto& op : drucker->Canvas->Pages[0])
        if ((op->Kind == pwLine || op->Kind == pwPolyline || op->Kind == pwPolygon) && !Rahmenlinie(*op))
            for (QPoint p : op->Points) {
                links = std::min(links, p.x());
                rechts = std::max(rechts, p.x());
                oben = std::min(oben, p.y());
            }
    // Without a single picture line the start values remain, and the subtraction below would
    // overflow. The assertion stops before that.
    ASSERT_NE(links, INT_MAX);
    // 12 m at 1:100 are 120 mm. The 3 mm leave room for line work slightly beyond the outline.
    EXPECT_NEAR(rechts - links, drucker->MMToPixelX(120), drucker->MMToPixelX(3));
    EXPECT_GE(oben, drucker->MMToPixelY(148.5) - 5);
}

TEST_F(AufmassRahmen, FourSideViewsOnTheirOwnPage)
{
    UserSettings.ao4Seiten = true;
    Drucke();
    ASSERT_EQ(Seiten(), 2);
    // A quadrant is 85 x 128.5 mm: 12 m need 141 (1:200), 8 m need 94 (1:100).
    for (const char* titel : {"Ansicht von vorn 1:200,00", "Ansicht von hinten 1:200,00", "Ansicht von links 1:100,00",
                              "Ansicht von rechts 1:100,00"}) {
        const auto t = Finde(QString::fromUtf8(titel));
        ASSERT_TRUE(t) << titel;
        // Pages count from 0, so 1 is the second page.
        EXPECT_EQ(t->Seite, 1) << titel;
    }
    EXPECT_GT(Anzahl(1, pwLine) + Anzahl(1, pwPolyline) + Anzahl(1, pwPolygon), 0);
    // The view angles are back.
    EXPECT_EQ(SichtAlpha, 0);
    EXPECT_EQ(SichtGamma, 0);
}

TEST_F(AufmassRahmen, ManualEntryGetsTitleAndHeaderButNoDrawings)
{
    UserSettings.ao4Seiten = true;
    // Manual entry has no geometry worth drawing, so it overrides the request for four side views.
    projekt->Massenermittlungsart = 1;
    Drucke();
    EXPECT_EQ(Seiten(), 1);
    EXPECT_TRUE(Enthaelt(QStringLiteral("Aufmaß")));
    EXPECT_TRUE(Enthaelt(QStringLiteral("Projekt: Halle 3")));
    for (const Text& t : Texte())
        EXPECT_FALSE(t.Inhalt.startsWith(QStringLiteral("Draufsicht")) || t.Inhalt.startsWith(QStringLiteral("Ansicht von")))
            << t.Inhalt.toStdString();
    // Plain lines are left out of the count, so a ruled line of the page does not fail the test.
    EXPECT_EQ(Anzahl(0, pwPolyline) + Anzahl(0, pwPolygon), 0);
}

TEST_F(AufmassRahmen, ClientTextLeavesOneBlankLineEvenWhenEmptySiteAddressNone)
{
    struct Fall {
        QString bauherr, baustelle;
        int zeilenBisBaustelle; // rows from the project row to the address heading
    };
    // Without a client the address heading follows 3 rows below the project row. A client of one
    // line adds three rows, and a second line just one more, giving 7. The break \r\n counts as
    // one row change, not two.
    const Fall faelle[] = {
        {QString(), QStringLiteral("Weg 1"), 3},
        {QStringLiteral("Herr A"), QStringLiteral("Weg 1"), 6},
        {QStringLiteral("Herr A\r\nHof 2"), QStringLiteral("Weg 1\nOrt"), 7},
    };
    for (const Fall& f : faelle) {
        projekt->Bauherr = f.bauherr;
        projekt->Baustellenanschrift = f.baustelle;
        Drucke();
        const auto projektZeile = Finde(QStringLiteral("Projekt: Halle 3"));
        const auto anschrift = Finde(QStringLiteral("Baustellenanschrift: "));
        ASSERT_TRUE(projektZeile && anschrift);
        // Measured in line heights, so the expectation does not depend on the printer's
        // resolution.
        EXPECT_EQ(anschrift->Ort.y() - projektZeile->Ort.y(), f.zeilenBisBaustelle * drucker->LineHeight)
            << f.bauherr.toStdString();
        EXPECT_EQ(Enthaelt(QStringLiteral("Bauherr: ")), !f.bauherr.isEmpty());
        for (const QString& zeile : f.baustelle.split(QLatin1Char('\n')))
            EXPECT_TRUE(Enthaelt(zeile)) << zeile.toStdString();
    }
    projekt->Bauherr = QStringLiteral("Herr A");
    // The opposite case: a client but no site address. The heading disappears, and nothing may
    // stand between the client's last line and the middle of the page at 148.5 mm, where the top
    // view begins.
    projekt->Baustellenanschrift.clear();
    Drucke();
    EXPECT_FALSE(Enthaelt(QStringLiteral("Baustellenanschrift: ")));
    const auto bauherr = Finde(QStringLiteral("Herr A"));
    ASSERT_TRUE(bauherr);
    // Nothing of the header below the client's last line.
    for (const Text& t : Texte())
        if (t.Ort.y() > bauherr->Ort.y() && t.Ort.y() < drucker->MMToPixelY(148.5))
            ADD_FAILURE() << t.Inhalt.toStdString();
}

TEST_F(AufmassRahmen, SmallPlansOfTheEdgesAreTopViewsAfterTheSideViews)
{
    // Side views are switched on so that they are drawn before the small plans. If their angles
    // stayed set, the plan would show a face of the box, for example 12 by 3 m with a ratio of 4
    // instead of 1.5.
    UserSettings.ao4Seiten = true;
    UserSettings.aoDachkanten = true;
    Drucke();
    const auto kopf = Finde(QStringLiteral("Dachkanten"));
    ASSERT_TRUE(kopf);
    // The box's outline in the 50 x 30 mm plan: 12 m by 8 m.
    int links = INT_MAX, rechts = INT_MIN, oben = INT_MAX, unten = INT_MIN;
    for (const auto& op : drucker->Canvas->Pages[kopf->Seite])
        if ((op->Kind == pwLine || op->Kind == pwPolyline || op->Kind == pwPolygon) && !Rahmenlinie(*op))
            for (QPoint p : op->Points) {
                // Narrows the search to the upper right of the page, where the plan sits. The
                // check is made per point, so a line that reaches in from outside adds just its
                // inner points.
                if (p.x() < drucker->MMToPixelX(140) - 5 || p.y() > drucker->MMToPixelY(100))
                    continue;
                links = std::min(links, p.x());
                rechts = std::max(rechts, p.x());
                oben = std::min(oben, p.y());
                unten = std::max(unten, p.y());
            }
    // Fails when no point was found, as INT_MAX is not below INT_MIN, and also keeps the division
    // below from dividing by zero.
    ASSERT_LT(oben, unten);
    EXPECT_NEAR(double(rechts - links) / (unten - oben), 1.5, 0.05);
}

// --- saved views --------------------------------------------------------------------

class AufmassAnsichten : public AufmassRahmen {
protected:
    // Adds a saved top view to the project and returns it, so that a test can still change it. For
    // the filter a bare TCADBase in Texte is enough to count as a text.
    TProjektAnsicht* Ansicht(const QString& name, bool mitText)
    {
        auto* a = new TProjektAnsicht(paDraufsicht);
        a->Name = name;
        if (mitText)
            a->Texte->Add(new TCADBase());
        projekt->Ansichten->Add(a);
        return a;
    }
    bool Titel(const QString& name) const
    {
        // Compares the name together with " 1:", so the caption is found at any scale and a longer
        // name with the same beginning does not match.
        for (const Text& t : Texte())
            if (t.Inhalt.startsWith(name + QStringLiteral(" 1:")))
                return true;
        return false;
    }
};

TEST_F(AufmassAnsichten, OnlyViewsWithDimensionsOrTextsWhenAsked)
{
    UserSettings.aoAnsichten = true;
    // The views of a new project would print as well once the filter is off, and the page count of
    // 2 at the end would no longer hold.
    projekt->Ansichten->Clear(); // the views a new project has
    Ansicht(QStringLiteral("Mit Text"), true);
    Ansicht(QStringLiteral("Leer"), false);
    TProjektAnsicht* aus = Ansicht(QStringLiteral("Aus"), true);
    // The view's own switch goes before the filter: "Aus" has a text and is missing in both runs.
    aus->SetAufmassAusgabe(false);

    UserSettings.aoAnsichtenNurWennTextoderLinienDa = true;
    Drucke();
    // One page for the title and top view, one for the single view that qualifies.
    EXPECT_EQ(Seiten(), 2);
    EXPECT_TRUE(Titel(QStringLiteral("Mit Text")));
    EXPECT_FALSE(Titel(QStringLiteral("Leer")));
    EXPECT_FALSE(Titel(QStringLiteral("Aus")));

    UserSettings.aoAnsichtenNurWennTextoderLinienDa = false;
    Drucke();
    EXPECT_TRUE(Titel(QStringLiteral("Mit Text")));
    EXPECT_TRUE(Titel(QStringLiteral("Leer")));
    EXPECT_FALSE(Titel(QStringLiteral("Aus")));
    // Two views share a page.
    EXPECT_EQ(Seiten(), 2);
}

TEST_F(AufmassAnsichten, NoPageWhenNoViewQualifies)
{
    UserSettings.aoAnsichten = true;
    UserSettings.aoAnsichtenNurWennTextoderLinienDa = true;
    // A new project's views hold neither dimensions nor texts.
    ASSERT_GT(projekt->Ansichten->Count(), 0);
    Ansicht(QStringLiteral("Leer"), false);
    Drucke();
    // The page for views may be started no earlier than the first view that qualifies, otherwise
    // an empty one would follow.
    EXPECT_EQ(Seiten(), 1);
}

TEST_F(AufmassAnsichten, ViewCaptionCarriesItsScale)
{
    UserSettings.aoAnsichten = true;
    Ansicht(QStringLiteral("Oben"), true);
    Drucke();
    // Without this flag the loop would pass silently when the caption is missing.
    bool gefunden = false;
    for (const Text& t : Texte())
        if (t.Inhalt.startsWith(QStringLiteral("Oben 1:"))) {
            gefunden = true;
            EXPECT_EQ(t.Seite, 1);
            // Two decimals with the German separator.
            EXPECT_TRUE(t.Inhalt.contains(QLatin1Char(','))) << t.Inhalt.toStdString();
            // Takes all that follows the first comma; two characters mean two decimals and nothing
            // after the scale.
            EXPECT_EQ(t.Inhalt.section(QLatin1Char(','), 1).size(), 2) << t.Inhalt.toStdString();
        }
    EXPECT_TRUE(gefunden);
}

} // namespace
