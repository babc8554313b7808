// The take-off overview: faces with their areas and sums, edge lengths and
// point counts per type, and the page breaks.
#include "AufmassBerichtTestSupport.h"
#include "project/AufmassUebersicht.h"

#include "cad/Dachpunkt.h"
#include "cad/Kante.h"
#include "foundation/globals.h"

using namespace berichttest;

namespace {

// A quantity of a type total without geometry.
class Menge : public TCADBase {
public:
    // Put into the project's type totals, it stands in for an edge or point with a known quantity.
    // The argument of GetMenge is ignored, so the value is the same however the overview asks for
    // it.
    explicit Menge(double m) : m_menge(m) {}
    double GetMenge(bool) override { return m_menge; }

private:
    double m_menge;
};

// A face of an exact area: real faces measure through their single areas,
// whose sides are rounded.
class FesteFlaeche : public TFlaeche {
public:
    using TFlaeche::TFlaeche;
    // Starts at 0 because the constructors are inherited and do not know this member. It has to be
    // set after creation, as the fixture's Flaeche does.
    double Flaeche = 0;
    double GetMenge(bool) override { return Flaeche; }
};

// Fixture that prints the overview instead of the full report. It has one roof; faces go into that
// roof, while edges and points are entered straight into the project's type totals. The checks
// read the text to the right of a row's name.
class Uebersicht : public BerichtFixture {
protected:
    void SetUp() override
    {
        BerichtFixture::SetUp();
        dach = new TDach();
        projekt->Add(dach);
    }
    // A face of the given area, 1 m wide, standing beside the ones before.
    TFlaeche* Flaeche(double flaeche, TFlaechenTyp typ = ftDach, const QString& name = QString())
    {
        // The roof's count grows with each face, so the next one starts 2 m further along and a
        // gap of 1 m remains between them.
        const double x = 2.0 * dach->Count();
        const std::vector<RPunkt> ecken{{x, 0, 0}, {x + 1, 0, 0}, {x + 1, flaeche, 0}, {x, flaeche, 0}};
        FesteFlaeche* f = CreateFromArray<FesteFlaeche>(ecken, typ, itNone, 0).release();
        // The corners already describe the same area, 1 m by flaeche, which gives cut-outs a real
        // outline to lie in. The member then fixes the value that is summed, free of rounding.
        f->Flaeche = flaeche;
        f->Name = name;
        dach->Add(f);
        return f;
    }
    static void Fehlflaeche(TFlaeche& f, double flaeche)
    {
        // Places the cut-out 0.1 m inside the lower left corner. Its width of 0.5 m and height of
        // twice the area give the area asked for: 3 m² is 0.5 by 6 m, which fits into a face 10 m
        // long but not into a short one.
        RPunkt min, max;
        f.GetMinMax(min, max);
        const double x = min.X + 0.1, y = min.Y + 0.1;
        const std::vector<RPunkt> ecken{{x, y, 0}, {x + 0.5, y, 0}, {x + 0.5, y + flaeche * 2, 0}, {x, y + flaeche * 2, 0}};
        f.Fehlflaechen->Add(CreateFromArray<TFlaeche>(ecken, f.Typ, itFehl, 0).release());
    }
    void Drucke()
    {
        // A new printer for each run, so that texts of an earlier run in the same test cannot
        // satisfy a check.
        drucker = std::make_unique<TPagePrinter>();
        DruckeAufmassUebersicht(*drucker, *projekt);
    }
    // The right-hand text of the line that starts with links.
    QString Rechts(const QString& links) const
    {
        // A missing row returns a text that names it, while a row with nothing to its right
        // returns an empty string. A failed comparison thus shows which of the two happened.
        const auto t = Finde(links);
        if (!t)
            return QStringLiteral("<fehlt: ") + links + QLatin1Char('>');
        for (const Text& u : Texte())
            if (u.Seite == t->Seite && u.Ort.y() == t->Ort.y() && u.Ort.x() > t->Ort.x())
                return u.Inhalt;
        return QString();
    }

    TDach* dach = nullptr;
};

TEST_F(Uebersicht, AreasAreRoundedToThreeDecimalsAndSummedAsPrinted)
{
    UserSettings.aoDachflaechen = true;
    // The rows print 12,346 and 12,345, and the sum is exactly what a reader gets by adding them:
    // 24,691.
    Flaeche(12.3457, ftDach, QStringLiteral("D oben"));
    Flaeche(12.3455, ftDach, QStringLiteral("D unten"));
    Drucke();
    EXPECT_EQ(Rechts(QStringLiteral("D oben")), QStringLiteral("12,346 m²"));
    EXPECT_EQ(Rechts(QStringLiteral("D unten")), QStringLiteral("12,345 m²"));
    EXPECT_EQ(Rechts(QStringLiteral("Summe")), QStringLiteral("24,691 m²"));
    EXPECT_TRUE(Enthaelt(QStringLiteral("Aufmaßübersicht")));
    EXPECT_TRUE(Enthaelt(QStringLiteral("Dachflächen")));
    EXPECT_FALSE(Enthaelt(QStringLiteral("abzüglich Fehlflächen")));
}

TEST_F(Uebersicht, OnlyCutOutsAbove2Point5SquareMetresAreDeducted)
{
    UserSettings.aoDachflaechen = true;
    TFlaeche* klein = Flaeche(10, ftDach, QStringLiteral("A"));
    // 2 m² lies below the limit of 2.5 m², so the line for deductions does not appear at all.
    Fehlflaeche(*klein, 2.0);
    Drucke();
    EXPECT_FALSE(Enthaelt(QStringLiteral("abzüglich Fehlflächen")));

    // The first face keeps its cut-out of 2 m² during the second run. The total is 20 - 3 = 17 and
    // not 15, so the limit applies to each cut-out and not to their sum of 5.
    Fehlflaeche(*Flaeche(10, ftDach, QStringLiteral("B")), 3.0);
    Drucke();
    EXPECT_EQ(Rechts(QStringLiteral("abzüglich Fehlflächen")), QStringLiteral("-3,000 m²"));
    EXPECT_TRUE(Enthaelt(QStringLiteral("= 17,000 m²")));
}

TEST_F(Uebersicht, WallFacesFollowTheirSubTypeOptions)
{
    UserSettings.aoWandflaechen = true;
    Flaeche(4, ftWand, QStringLiteral("Wand"));
    // A roof face beside the wall shows that the options select by face type: neither its row nor
    // its heading may print.
    Flaeche(5, ftDach, QStringLiteral("Dach"));
    Drucke();
    EXPECT_TRUE(Enthaelt(QStringLiteral("Wandflächen")));
    EXPECT_EQ(Rechts(QStringLiteral("Wand")), QStringLiteral("4,000 m²"));
    EXPECT_FALSE(Enthaelt(QStringLiteral("Dach"))) << "roof faces are off";
    EXPECT_FALSE(Enthaelt(QStringLiteral("Dachflächen")));
}

TEST_F(Uebersicht, NoFacesStillPrintsTheSumOfZero)
{
    // The section is printed because the option is on, even though the roof has no faces.
    UserSettings.aoDachflaechen = true;
    Drucke();
    EXPECT_EQ(Rechts(QStringLiteral("Summe")), QStringLiteral("0,000 m²"));
}

TEST_F(Uebersicht, WallConnectionEdgesNeedTheirOptionEavesDoNot)
{
    UserSettings.aoDachkanten = true;
    // Written directly into the totals per type, so no edges have to be built. Both types get a
    // quantity, and the option alone decides what prints.
    for (TKantentyp typ : {ktWandanschlussLinks, ktTraufe})
        projekt->TypKanten->Info(typ)->Add(new Menge(typ == ktTraufe ? 12.5 : 3.25));
    // Eaves need aoDachkanten alone. Wall connections belong to the same section but appear only
    // when aoWandkanten is on as well.
    UserSettings.aoWandkanten = false;
    Drucke();
    const QString traufe = GetKantentypAnzeigenamePlural(ktTraufe);
    const QString wand = GetKantentypAnzeigenamePlural(ktWandanschlussLinks);
    EXPECT_EQ(Rechts(traufe), QStringLiteral("12,500 m"));
    EXPECT_FALSE(Enthaelt(wand));
    UserSettings.aoWandkanten = true;
    Drucke();
    EXPECT_EQ(Rechts(wand), QStringLiteral("3,250 m"));
}

TEST_F(Uebersicht, PointCountsRoundHalfToEven)
{
    UserSettings.aoDachpunkte = true;
    const TDachPunktTyp a = TDachPunktTyp(1), b = TDachPunktTyp(2);
    // 2.5 is the telling value: rounding half up would print 3, rounding half to even prints 2.
    // 3.5 gives 4 either way.
    projekt->TypPunkte->Info(a)->Add(new Menge(2.5));
    projekt->TypPunkte->Info(b)->Add(new Menge(3.5));
    Drucke();
    EXPECT_EQ(Rechts(GetDachpunktTypAnzeigenamePlural(a)), QStringLiteral("2 Stk."));
    EXPECT_EQ(Rechts(GetDachpunktTypAnzeigenamePlural(b)), QStringLiteral("4 Stk."));
}

// The corners of roof windows are points of no kind: as in the tree and the
// take-off, they are no roof points of the overview.
TEST_F(Uebersicht, PointsOfNoKindAreNoRoofPoints)
{
    UserSettings.aoDachpunkte = true;
    // A quantity of 8 is present and must still print no row, so the kind is what excludes it and
    // not an empty total.
    projekt->TypPunkte->Info(ptStart)->Add(new Menge(8));
    projekt->TypPunkte->Info(TDachPunktTyp(1))->Add(new Menge(2));
    Drucke();
    EXPECT_EQ(Rechts(GetDachpunktTypAnzeigenamePlural(TDachPunktTyp(1))), QStringLiteral("2 Stk."));
    EXPECT_FALSE(Enthaelt(GetDachpunktTypAnzeigenamePlural(ptStart)));
}

TEST_F(Uebersicht, ManyFacesSpillOntoPagesThatStart20MillimetresFromTheTop)
{
    UserSettings.aoDachflaechen = true;
    // 120 rows with areas from 1.00 to 2.19 m² and different names, enough to fill at least three
    // pages.
    for (int i = 0; i < 120; ++i)
        Flaeche(1 + i * 0.01, ftDach, QStringLiteral("F %1").arg(i));
    Drucke();
    ASSERT_GE(Seiten(), 3);
    const int oben = drucker->MMToPixelY(20);
    const int unten = drucker->MMToPixelY(drucker->GetPrintHeight() - 20);
    // Collects the topmost text of each page. A page without text keeps INT_MAX and fails the
    // comparison at the end.
    std::vector<int> erste(size_t(Seiten()), INT_MAX);
    for (const Text& t : Texte()) {
        erste[size_t(t.Seite)] = std::min(erste[size_t(t.Seite)], t.Ort.y());
        // No row may start below the bottom margin, so the break has to come before a row is
        // printed and not after it.
        EXPECT_LE(t.Ort.y(), unten) << t.Inhalt.toStdString();
    }
    for (int s = 0; s < Seiten(); ++s)
        EXPECT_EQ(erste[size_t(s)], oben) << "page " << s;
    // The last face is present, so rows were not cut off at the end of the final page.
    EXPECT_TRUE(Enthaelt(QStringLiteral("F 119")));
}

} // namespace
