// The area side of a whole report on a solved hip roof with its walls.
#include "AufmassFlaechenTestSupport.h"

#include "DachTestSupport.h"
#include "foundation/PageWrt.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "project/AufmassBerichtFlaechen.h"

using namespace flaechentest;

namespace {

class AufmassWalmdach : public projekttest::AktuellesProjektFixture {
protected:
    void SetUp() override
    {
        AktuellesProjektFixture::SetUp();
        auto dach = dachtest::DachAusGrundriss(dachtest::Rechteck(10, 8), 45, 3, 0.5);
        dach->Name = QStringLiteral("Haus");
        dach->IntersectFlaechen(true, false);
        // The pointer is taken before release() passes the roof to the project; from then on it
        // only refers to it.
        haus = dach.get();
        projekt->Add(dach.release());
        haus->Refresh();
    }
    TDach* haus = nullptr;
};

TEST_F(AufmassWalmdach, EveryAreaIsListedOnceAndTheSectionsAddUp)
{
    TestBericht bericht(*projekt);
    bericht.B.SammleAufmassFlaechen(*haus);
    int roof = 0, walls = 0;
    double dachflaeche = 0;
    for (TFlaeche* f : FlaechenIn(*haus)) {
        // Counting the lists finds both faults at once: 0 means the area was forgotten, 2 or more
        // that it would be printed and summed twice.
        int listen = 0;
        for (int i = 0; i < AufmassFlaechenlistenAnzahl; ++i)
            listen += AufmassListeEnthaelt(bericht.B, TAufmassFlaechenliste(i), f) ? 1 : 0;
        EXPECT_EQ(listen, 1) << f->Name.toStdString();
        if (f->Typ == ftDach) {
            ++roof;
            // Each area is rounded before it is added, to match the printed quantities. Rounding
            // only the total can differ: 1.0004 twice gives 2.000 this way, but 2.001 if rounded
            // at the end.
            dachflaeche += RoundDecimals(f->GetMenge(true), 3);
        } else if (f->Typ == ftWand) {
            ++walls;
        }
    }
    EXPECT_EQ(roof, 4);
    EXPECT_EQ(walls, 4);
    EXPECT_EQ(bericht.Liste(aflStandardDach).size(), 4u);
    EXPECT_EQ(bericht.Liste(aflWaende).size(), 4u);

    bericht.B.DruckeFlaechenblock();
    EXPECT_NEAR(bericht.B.Klassensummen.StandardBrutto, dachflaeche, 1e-9);
    const QStringList texte = bericht.Texte();
    const int gesamt = texte.indexOf(QStringLiteral("Gesamt Dachflächen Standard"));
    // indexOf gives -1 when no text matches exactly. Without this stop, the check below would look
    // at the first text of the page instead.
    ASSERT_GE(gesamt, 0);
    EXPECT_GT(dachflaeche, 100);
    // The sum is expected as the very next text after its label, so the order of printing matters
    // here.
    EXPECT_EQ(texte.value(gesamt + 1), Format(QStringLiteral("%.3f"), {dachflaeche}));
    // Each roof area's overview lists its edges, its eaves among them.
    EXPECT_EQ(texte.filter(QStringLiteral(" Traufe")).size(), 4);
}

// Nothing of the report touches the frame line on the margins: headings,
// quantities and sums keep clear of it on every page.
TEST_F(AufmassWalmdach, TextsKeepClearOfTheFrameLine)
{
    TPagePrinter drucker;
    drucker.BeginDoc();
    projekt->PrintAufmass(drucker);
    const int abstand = drucker.MMToPixelX(2);
    const int links = drucker.MarginLeftPx(), rechts = links + drucker.PrintWidthPx();
    const int oben = drucker.MarginTopPx();
    int texte = 0;
    for (int seite = 0; seite < drucker.PageCount(); ++seite)
        for (const auto& op : drucker.Canvas->Pages[size_t(seite)]) {
            // For turned text, Width does not run along x, so the edge checks below would mean
            // nothing.
            if (op->Kind != pwText || op->Angle != 0)
                continue;
            ++texte;
            const QPoint p = op->Points[0];
            EXPECT_GE(p.x(), links + abstand) << seite << ": " << op->Text.toStdString();
            EXPECT_LE(p.x() + op->Width, rechts - abstand) << seite << ": " << op->Text.toStdString();
            EXPECT_GE(p.y(), oben + drucker.MMToPixelY(1)) << seite << ": " << op->Text.toStdString();
        }
    // Makes sure the loops really saw text; an empty report would otherwise pass without a single
    // check.
    EXPECT_GT(texte, 50);
}

} // namespace
