// The report's edges by type with one line per edge, the roof points and
// drainage points by type with their counts and small plans.
#include "AufmassBerichtTestSupport.h"
#include "project/AufmassBericht.h"

#include "cad/Dachpunkt.h"
#include "cad/Flachdachwand.h"
#include "cad/Kante.h"
#include "cad/dachortaliase.h"
#include "foundation/globals.h"
#include "roofparts/Rinnen.h"

#include <cmath>
#include <numbers>

using namespace berichttest;

namespace {

// TColor keeps red in the lowest byte and blue in the highest, so this is pure red.
constexpr TColor Rot = 0x0000FF;

// Gives the project one roof with two flat areas and helpers that file edges in the project's
// lists by type, from which the report takes them. Tests print and then look up texts by exact
// content, judging layout by their pixel positions.
class AufmassKanten : public BerichtFixture {
protected:
    void SetUp() override
    {
        BerichtFixture::SetUp();
        // Must exist before the two areas, because Flaeche adds to it.
        dach = new TDach();
        projekt->Add(dach);
        d1 = Flaeche(1, 0);
        d2 = Flaeche(2, 10);
    }
    TFlaeche* Flaeche(int nummer, double x)
    {
        // A level rectangle of 5 by 4. With x at 0 and 10 the two areas cover 0 to 5 and 10 to 15
        // and do not touch.
        const std::vector<RPunkt> ecken{{x, 0, 0}, {x + 5, 0, 0}, {x + 5, 4, 0}, {x, 4, 0}};
        // release gives up the unique_ptr, and the raw pointer is then handed to the roof.
        TFlaeche* f = CreateFromArray<TFlaeche>(ecken, ftDach, itNone, 0).release();
        f->SetNummer(nummer);
        dach->Add(f);
        return f;
    }
    static TKante* NeueKante(TKantentyp typ, const RPunkt& a, const RPunkt& b, TFlaeche* f1, TFlaeche* f2, int nummer)
    {
        TPunkt s(a, false), e(b, false);
        // The start point is the one place where the type is given, so it has to be set before the
        // edge is built from the points.
        s.SetAutoKantentyp(typ);
        // The edge is in no list yet. Kante files it under its type; the test of the manual eave
        // puts it in the numbering list instead.
        auto* k = new TKante(&s, &e, f1, f2);
        k->SetNummer(nummer);
        return k;
    }
    TKante* Kante(TKantentyp typ, const RPunkt& a, const RPunkt& b, TFlaeche* f1, TFlaeche* f2, int nummer)
    {
        TKante* k = NeueKante(typ, a, b, f1, f2, nummer);
        projekt->TypKanten->Info(typ)->Add(k);
        return k;
    }
    // An edge of the given pitch and length 2 m.
    TKante* Geneigt(TKantentyp typ, double grad, int nummer)
    {
        // Degrees to radians; the end point then lies 2·cos along and 2·sin up. For 30° that is
        // 1.732 across and 1 up, which keeps the length at 2.
        const double r = grad * std::numbers::pi / 180;
        return Kante(typ, {0, 0, 0}, {2 * std::cos(r), 0, 2 * std::sin(r)}, d1, d2, nummer);
    }
    // The texts on the line of the text (same top), left to right.
    QStringList Zeile(const Text& t) const
    {
        std::vector<Text> zeile;
        // Matches page and top pixel exactly, so a text placed even one pixel higher does not
        // belong to the line. The text itself is part of the result.
        for (const Text& u : Texte())
            if (u.Seite == t.Seite && u.Ort.y() == t.Ort.y())
                zeile.push_back(u);
        // Recording order says nothing about position, hence the sort by the left edge.
        std::sort(zeile.begin(), zeile.end(), [](const Text& a, const Text& b) { return a.Ort.x() < b.Ort.x(); });
        QStringList r;
        for (const Text& u : zeile)
            r << u.Inhalt;
        return r;
    }

    TDach* dach = nullptr;
    TFlaeche* d1 = nullptr;
    TFlaeche* d2 = nullptr;
};

TEST_F(AufmassKanten, HipLineShowsNumberAreasAndPitchThenItsLength)
{
    UserSettings.aoDachkanten = true;
    // Runs 4 across and 4 up: a pitch of 45° and a length of 4·√2 = 5.657.
    Kante(ktGrat, {0, 0, 0}, {4, 0, 4}, d1, d2, 12);
    Drucke();
    ASSERT_TRUE(Enthaelt(QStringLiteral("Dachkanten")));
    const auto zeile = Finde(QStringLiteral("12 (D 1/D 2), (45,00°)"));
    ASSERT_TRUE(zeile);
    EXPECT_EQ(zeile->Ort.x(), drucker->MMToPixelX(20 + TAufmassBericht::Innenrand + 15));
    EXPECT_EQ(zeile->Op->FontColor, clBlack);
    EXPECT_EQ(Zeile(*zeile), (QStringList{"12 (D 1/D 2), (45,00°)", "5,657 m"}));
    // The length ends left of the small plan.
    for (const Text& t : Texte()) {
        if (t.Ort.y() == zeile->Ort.y() && t.Inhalt == QStringLiteral("5,657 m")) {
            // Left edge plus width is the right edge, which is what stays fixed for a
            // right-aligned length however many digits it has.
            EXPECT_EQ(t.Ort.x() + t.Op->Width, drucker->MMToPixelX(210 - 20 - TAufmassBericht::Innenrand - 50));
        }
    }
    // The heading: plural name bold italic at 5 mm, the total bold at the right margin.
    const auto kopf = Finde(GetKantentypAnzeigenamePlural(ktGrat));
    ASSERT_TRUE(kopf);
    EXPECT_TRUE(kopf->Op->Bold && kopf->Op->Italic);
    EXPECT_EQ(kopf->Ort.x(), drucker->MMToPixelX(20 + TAufmassBericht::Innenrand + 5));
    const QStringList kopfzeile = Zeile(*kopf);
    ASSERT_EQ(kopfzeile.size(), 2);
    // With a single hip the total equals the length of that edge.
    EXPECT_EQ(kopfzeile[1], QStringLiteral("5,657 m"));
}

TEST_F(AufmassKanten, FlatValleyInRed)
{
    UserSettings.aoDachkanten = true;
    struct Fall {
        double grad;
        QString text;
        TColor farbe;
    };
    // One valley on either side of the limit: 15° must turn red, 30° must stay black. The numbers
    // in the texts match the i + 1 given to the edges below.
    const Fall faelle[] = {{15, QStringLiteral("1 (D 1/D 2), (15,00°)"), Rot},
                           {30, QStringLiteral("2 (D 1/D 2), (30,00°)"), clBlack}};
    for (int i = 0; i < 2; ++i)
        Geneigt(ktKehle, faelle[i].grad, i + 1);
    Geneigt(ktFirst, 10, 3); // no pitch suffix, never red
    Drucke();
    for (const Fall& f : faelle) {
        const auto t = Finde(f.text);
        ASSERT_TRUE(t) << f.text.toStdString();
        EXPECT_EQ(t->Op->FontColor, f.farbe) << f.text.toStdString();
        // The length beside it is black again.
        for (const Text& u : Texte()) {
            if (u.Ort.y() == t->Ort.y() && u.Inhalt.endsWith(QStringLiteral(" m"))) {
                EXPECT_EQ(u.Op->FontColor, clBlack);
            }
        }
    }
    // Finde compares the whole text, so a ridge printed with a pitch suffix would not be found.
    const auto first = Finde(QStringLiteral("3 (D 1/D 2)"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Op->FontColor, clBlack);
}

TEST_F(AufmassKanten, ManualEaveFollowsTheComputedOnesAndGetsItsNumberBack)
{
    UserSettings.aoDachkanten = true;
    Kante(ktTraufe, {0, 0, 0}, {5, 0, 0}, d1, nullptr, 1);
    Kante(ktTraufe, {0, 4, 0}, {5, 4, 0}, d1, nullptr, 2);
    // List 1 of the project takes manually entered edges, list 2, used further down, the points.
    TCADBase* manuelle = projekt->GetNummerierungsliste(1);
    // Carries number 1 like the first computed eave. In print it must continue the count as 3, and
    // afterwards it must be 1 again.
    TKante* manuell = NeueKante(ktTraufe, {10, 0, 0}, {15, 0, 0}, d2, nullptr, 1);
    manuelle->Add(manuell);
    Drucke();
    // An edge with one area shows just that area, without a slash. The exact texts also prove the
    // numbering 1, 2, 3.
    const auto a = Finde(QStringLiteral("1 (D 1)")), b = Finde(QStringLiteral("2 (D 1)")),
               c = Finde(QStringLiteral("3 (D 2)"));
    ASSERT_TRUE(a && b && c);
    EXPECT_LT(a->Ort.y(), b->Ort.y());
    EXPECT_LT(b->Ort.y(), c->Ort.y());
    // The eaves total holds the manual edge too.
    EXPECT_TRUE(Enthaelt(QStringLiteral("15,000 m")));
    EXPECT_EQ(manuell->Nummer, 1);
    // Printing may borrow the manual edge for the type's list but has to take it out again: two
    // computed eaves remain there, and the manual one is still first in its own list.
    EXPECT_EQ(projekt->TypKanten->Info(ktTraufe)->Count(), 2);
    EXPECT_EQ(manuelle->IndexOf(manuell), 0);
}

TEST_F(AufmassKanten, TypesOutOfTheTakeOffAndWallEdgesStayOutOfTheRoofEdges)
{
    UserSettings.aoDachkanten = true;
    TKante* aus = Kante(ktFirst, {0, 2, 3}, {5, 2, 3}, d1, d2, 1);
    // Clears the one flag and leaves the others. The cast is there because ~ yields an int.
    aus->Flags &= quint8(~cfAufmassAusgabe);
    Kante(ktWand, {0, 0, 0}, {0, 0, 3}, d1, nullptr, 1);
    Kante(ktTraufe, {0, 0, 0}, {5, 0, 0}, d1, nullptr, 1);
    Drucke();
    EXPECT_FALSE(Enthaelt(GetKantentypAnzeigenamePlural(ktFirst)));
    EXPECT_FALSE(Enthaelt(GetKantentypAnzeigenamePlural(ktWand)));
    EXPECT_TRUE(Enthaelt(GetKantentypAnzeigenamePlural(ktTraufe)));

    // The wall-edge section lists the wall type with every edge in its total.
    UserSettings.aoDachkanten = false;
    UserSettings.aoWandkanten = true;
    // Drucke makes a new printer, so the searches below see the second report alone.
    Drucke();
    EXPECT_TRUE(Enthaelt(QStringLiteral("Wandkanten")));
    const auto wand = Finde(GetKantentypAnzeigenamePlural(ktWand));
    ASSERT_TRUE(wand);
    EXPECT_EQ(wand->Seite, Finde(QStringLiteral("Wandkanten"))->Seite);
    EXPECT_FALSE(Enthaelt(GetKantentypAnzeigenamePlural(ktTraufe)));
    EXPECT_EQ(SichtAlpha, 0); // the oblique view of the wall edges is not left behind
}

TEST_F(AufmassKanten, ListOntoANewPageDoesNotPushTheNextHeadingDown)
{
    UserSettings.aoDachkanten = true;
    for (int i = 1; i <= 60; ++i)
        Kante(ktTraufe, {0, 0, 0}, {5, 0, 0}, d1, nullptr, i);
    Kante(ktFirst, {0, 2, 0}, {5, 2, 0}, d1, d2, 1);
    Drucke();
    const auto letzte = Finde(QStringLiteral("60 (D 1)"));
    const auto first = Finde(GetKantentypAnzeigenamePlural(ktFirst));
    ASSERT_TRUE(letzte && first);
    // Confirms that the list really broke onto another page; without that the distance check below
    // would say nothing.
    EXPECT_GT(letzte->Seite, Finde(QStringLiteral("1 (D 1)"))->Seite);
    EXPECT_EQ(first->Seite, letzte->Seite);
    // The next heading follows closely after the last line. Room reserved for a small plan on an
    // earlier page must not be added again here.
    EXPECT_LT(first->Ort.y() - letzte->Ort.y(), drucker->MMToPixelY(15));
}

TEST_F(AufmassKanten, ShortListKeepsTheRoomOfItsSmallPlan)
{
    UserSettings.aoDachkanten = true;
    Kante(ktTraufe, {0, 0, 0}, {5, 0, 0}, d1, nullptr, 1);
    Kante(ktFirst, {0, 2, 0}, {5, 2, 0}, d1, d2, 1);
    Drucke();
    const auto traufe = Finde(GetKantentypAnzeigenamePlural(ktTraufe));
    const auto first = Finde(GetKantentypAnzeigenamePlural(ktFirst));
    ASSERT_TRUE(traufe && first);
    // One line of text is far lower than 30 mm, so the gap can only come from the room kept for
    // the plan.
    EXPECT_GE(first->Ort.y() - traufe->Ort.y(), drucker->MMToPixelY(30));
}

TEST_F(AufmassKanten, EdgesBetweenTemporaryFlatRoofWallsAreHidden)
{
    UserSettings.aoDachkanten = true;
    // Temporary walls of the flat roof, added to the roof like real parts.
    auto wand = [&]() {
        auto* w = new TFlachdachwand();
        w->Typ = ftWand;
        w->Temp = true;
        dach->Add(w);
        return w;
    };
    TFlachdachwand* w1 = wand();
    TFlachdachwand* w2 = wand();
    // Both edges have the same walls and the same ends and differ in type alone. The eave is
    // hidden while the other one stays, so the rule depends on the type and not just on the walls.
    Kante(ktTraufe, {0, 0, 0}, {5, 0, 0}, w1, w2, 1);
    Kante(ktAttikaInnen, {0, 0, 0}, {5, 0, 0}, w1, w2, 1);
    Drucke();
    EXPECT_FALSE(Enthaelt(GetKantentypAnzeigenamePlural(ktTraufe)));
    EXPECT_TRUE(Enthaelt(GetKantentypAnzeigenamePlural(ktAttikaInnen)));
}

// --- roof points and drainage points ------------------------------------------------

class AufmassPunkte : public AufmassKanten {
protected:
    TDachpunkt* Punkt(TDachPunktTyp typ, double x)
    {
        // Filed by hand under its type, the same way Kante does it for edges.
        auto* p = new TDachpunkt({x, 0, 0});
        p->Dachpunkttyp = typ;
        projekt->TypPunkte->Info(typ)->Add(p);
        return p;
    }
};

TEST_F(AufmassPunkte, CountHoldsPointsOutOfTheTakeOffAndWallPointsNeverAppear)
{
    UserSettings.aoDachpunkte = true;
    Punkt(ptFirstende, 0);
    Punkt(ptFirstende, 1);
    // Taken out of the take-off but still counted: the heading reads 3, not 2. A type disappears
    // when none of its points is left in the take-off, as with the single ptFirstanfang.
    Punkt(ptFirstende, 2)->Flags &= quint8(~cfAufmassAusgabe);
    Punkt(ptWandpunkt, 3);
    Punkt(ptFirstanfang, 4)->Flags &= quint8(~cfAufmassAusgabe); // none in the take-off
    Drucke();
    ASSERT_TRUE(Enthaelt(QStringLiteral("Dachpunkte")));
    const auto kopf = Finde(GetDachpunktTypAnzeigenamePlural(ptFirstende));
    ASSERT_TRUE(kopf);
    // value(1) gives an empty string if the count is missing, so the test fails cleanly instead of
    // reading past the end.
    EXPECT_EQ(Zeile(*kopf).value(1), QStringLiteral("3 Stück"));
    EXPECT_FALSE(Enthaelt(GetDachpunktTypAnzeigenamePlural(ptWandpunkt)));
    EXPECT_FALSE(Enthaelt(GetDachpunktTypAnzeigenamePlural(ptFirstanfang)));
}

TEST_F(AufmassPunkte, ManualPointsCountWithTheirTypeAndAreRenumberedAfterwards)
{
    UserSettings.aoDachpunkte = true;
    Punkt(ptFirstende, 0);
    auto* manuell = new TDachpunkt({9, 0, 0});
    manuell->Dachpunkttyp = ptFirstende;
    // A number far from the sequence shows the renumbering: after the printout the point has
    // number 1, its place in the manual list.
    manuell->SetNummer(7);
    projekt->GetNummerierungsliste(2)->Add(manuell);
    Drucke();
    const auto kopf = Finde(GetDachpunktTypAnzeigenamePlural(ptFirstende));
    ASSERT_TRUE(kopf);
    EXPECT_EQ(Zeile(*kopf).value(1), QStringLiteral("2 Stück"));
    EXPECT_EQ(manuell->Nummer, 1);
    // The manual point was counted in the heading but may not remain in the type's list.
    EXPECT_EQ(projekt->TypPunkte->Info(ptFirstende)->Count(), 1);
}

TEST_F(AufmassPunkte, DrainagePointsByTypeMarkedWithRedCircles)
{
    UserSettings.aoDachpunkte = true;
    const auto typ = TEntwaesserungspunktTyp(epAblauf);
    projekt->Rinnenpunkte->Add(new TRinnenPunkt({0, 0, 0}, typ));
    projekt->Rinnenpunkte->Add(new TRinnenPunkt({5, 0, 0}, typ));
    // The only point of its type and out of the take-off, so its heading must be missing and no
    // circle may mark it.
    auto* aus = new TRinnenPunkt({5, 4, 0}, epInnenwinkel);
    aus->Flags &= quint8(~cfAufmassAusgabe);
    projekt->Rinnenpunkte->Add(aus);
    Drucke();
    // The heading as the roofer reads it, with its umlaut.
    const auto kopf = Finde(QStringLiteral("Abläufe"));
    ASSERT_TRUE(kopf);
    EXPECT_EQ(Zeile(*kopf).value(1), QStringLiteral("2 Stück"));
    EXPECT_FALSE(Enthaelt(QStringLiteral("Innenwinkel")));
    int kreise = 0;
    // A marker is recognised by its red pen and a box of exactly 10 by 10 pixels, which leaves out
    // other ellipses on the page.
    for (const auto& op : drucker->Canvas->Pages[kopf->Seite])
        if (op->Kind == pwEllipse && op->PenColor == Rot && op->Points[1] - op->Points[0] == QPoint(10, 10)) {
            ++kreise;
            // The 5 pixels are half the circle: its centre, not its left edge, must lie within the
            // plan on the right.
            EXPECT_GE(op->Points[0].x(), drucker->MMToPixelX(140 - TAufmassBericht::Innenrand) - 5);
        }
    EXPECT_EQ(kreise, 2);
    // No point may remain selected once the report is done.
    for (int i = 0; i < projekt->Rinnenpunkte->Count(); ++i)
        EXPECT_FALSE(projekt->Rinnenpunkte->Child(i)->Selected);
}

} // namespace
