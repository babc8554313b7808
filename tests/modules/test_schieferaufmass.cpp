// The printed slate take-off as recorded operations: the plan's scale, which
// sections appear, a face's area with its deducted cut-outs, and the slate
// pieces with their corner numbers, labels and edge list.
#include "SchieferAufmassTestSupport.h"

#include "cad/aufmasskonstanten.h"
#include "foundation/PascalFormat.h"

#include <QRegularExpression>
#include <QtMath>
#include <cmath>
#include <map>
#include <gtest/gtest.h>

using namespace schieferaufmasstest;

namespace {

class SchieferAufmass : public SchieferAufmassFixture {};

// The four widths need 180, 210, 225 and 240. The step above 200 fits needed / 50 + 1 rounded to a
// whole number: 210 gives 5.2 and so 5 * 50 = 250, while 240 gives 5.8 and so 300. The case of 225
// pins the tie, since a plain "next fifty" would print 250 there.
TEST_F(SchieferAufmass, ThePlanTakesTheNextStandardScaleAndAboveTwoHundredTheNextFifty)
{
    // The plan has 170 mm of width: a face w metres wide needs 1:(w * 1000 / 170).
    const struct {
        double breite;
        const char* text;
    } faelle[] = {
        {30.6, "Draufsicht 1:200,00"},  // needs 180
        {35.7, "Draufsicht 1:250,00"},  // needs 210
        {38.25, "Draufsicht 1:300,00"}, // needs 225: 5,5 rounds to the even 6
        {40.8, "Draufsicht 1:300,00"},  // needs 240
    };
    for (const auto& f : faelle) {
        // The face of the previous round goes first, so the plan's width is that of the present
        // case alone.
        haus->Clear();
        InsHaus(Rechteck(f.breite, 1));
        Zeichne();
        EXPECT_TRUE(Texte(0).contains(QString::fromUtf8(f.text))) << f.breite << ": " << Texte(0).join('|').toStdString();
    }
}

// Runs the same four faces three times with more sections switched on. The settings stay set
// between the runs, so the page count grows from the title page alone to 2 with the side views and
// to 6 with the four roof sections behind them.
TEST_F(SchieferAufmass, WithoutRoofAndDormerFacesOnlyTheTitleAndTheSideViewsArePrinted)
{
    // The sizes choose the section: 30 m² counts as a standard face, the 4 m² below as a small
    // one. The third argument moves each face along x so that they lie side by side.
    InsHaus(Rechteck(6, 5));                        // standard
    InsHaus(Rechteck(2, 2, 10));                    // small
    InsHaus(Rechteck(1, 1, 20, 0, ftFenster));      // roof window
    InsHaus(Rechteck(2, 2, 30, 0, ftDach, itFehl)); // missing area
    UserSettings.aoDachflaechen = false;
    UserSettings.aoDachgaubenFlaechen = false;
    Zeichne();
    EXPECT_EQ(drucker->PageCount(), 1);
    EXPECT_TRUE(Texte(0).contains(QStringLiteral("Aufmaß")));
    UserSettings.ao4Seiten = true;
    Zeichne();
    // The count is asserted, not just expected, because the next line reads the second page.
    ASSERT_EQ(drucker->PageCount(), 2);
    EXPECT_TRUE(Texte(1).contains(QStringLiteral("Ansicht von rechts 1:100,00"))) << Texte(1).join('|').toStdString();

    UserSettings.aoDachflaechen = true;
    Zeichne();
    ASSERT_EQ(drucker->PageCount(), 6);
    const char* titel[] = {"Standard Dachflächen", "Kleinflächen Dach", "Dachfensterflächen", "Fehlflächen (Dach)"};
    // Each section starts a page of its own with its title as first text. value(0) yields an empty
    // string for a page without text, so a missing title fails the comparison and does not stop
    // the run.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Texte(2 + i).value(0), QString::fromUtf8(titel[i]));
    EXPECT_TRUE(Texte(5).contains(QStringLiteral("Fehlfläche 1")));
}

// A face of 40 m² holds one cut-out on each side of the limit. The one of 2,4 m² is neither
// deducted nor listed, under whichever number, and the one of 3 m² leaves 40 - 3 = 37.
TEST_F(SchieferAufmass, OnlyCutOutsAboveTwoAndAHalfSquareMetresAreDeductedAndListed)
{
    TFlaeche* f = InsHaus(Rechteck(4, 10));
    FehlflaecheIn(*f, 2.4, 0.5);
    FehlflaecheIn(*f, 3.0, 2.0);
    Zeichne();
    const QStringList t = Texte();
    const qsizetype block = t.indexOf(QStringLiteral("Dachfläche 1"));
    ASSERT_GE(block, 0) << t.join('|').toStdString();
    // Gross area, deduction and result follow the heading directly and in this order, which is why
    // they are read by their distance from it.
    EXPECT_EQ(t.value(block + 1), QStringLiteral("40,000 qm"));
    EXPECT_EQ(t.value(block + 2), QStringLiteral("-3,000 qm"));
    EXPECT_EQ(t.value(block + 3), QStringLiteral(" = 37,000 qm"));
    EXPECT_TRUE(t.contains(QStringLiteral("Fehlfläche 1 (3,000 qm)")));
    EXPECT_FALSE(t.contains(QStringLiteral("Fehlfläche 2 (2,400 qm)")));
    EXPECT_FALSE(t.contains(QStringLiteral("Fehlfläche 1 (2,400 qm)")));
    // The section sum takes the face's own missing-area sum.
    EXPECT_TRUE(t.contains(Format(QStringLiteral("Summe Standard Dachflächen : %.3f qm"),
                                  {40 - f->GetFehlflaechenSumme()})));
    // The cut-outs are numbered in their own list, before the face.
    EXPECT_EQ(f->Nummer, 1);
    // The small cut-out keeps number 1 in this list although it is not deducted, so the deducted
    // one carries 2 here, while the listing under the face names it "Fehlfläche 1".
    EXPECT_EQ(dynamic_cast<TFlaeche*>(f->Fehlflaechen->Child(1))->Nummer, 2);
}

// Pins the side on which the limit itself falls: 4 * 2,5 = 10 is still small, 4 * 2,625 = 10,5 is
// standard. The standard section is printed first although its face was inserted second, and the
// numbering starts at 1 in both sections.
TEST_F(SchieferAufmass, ANetAreaEqualToTheLimitIsASmallArea)
{
    InsHaus(Rechteck(4, 2.5));      // 10 m², the limit
    InsHaus(Rechteck(4, 2.625, 10)); // 10,5 m²
    Zeichne();
    const QStringList t = Texte();
    const qsizetype standard = t.indexOf(QStringLiteral("Standard Dachflächen"));
    const qsizetype klein = t.indexOf(QStringLiteral("Kleinflächen Dach"));
    ASSERT_TRUE(standard >= 0 && klein > standard);
    EXPECT_EQ(t.value(standard + 1), QStringLiteral("Dachfläche 1"));
    EXPECT_EQ(t.value(standard + 2), QStringLiteral("10,500 qm"));
    EXPECT_EQ(t.value(klein + 1), QStringLiteral("Kleinfläche 1"));
    EXPECT_EQ(t.value(klein + 2), QStringLiteral("10,000 qm"));
    EXPECT_TRUE(t.contains(QStringLiteral("Summe Kleinflächen Dach : 10,000 qm")));
}

// --- pieces ------------------------------------------------------------------------------------

constexpr quint8 k16 = 1u << 5, k32 = 1u << 6; // "1/16", "1/32"

// Matches the edge lines, a corner number in two columns followed by a length with three decimals,
// as in " 1   6,000 ". An area such as "40,000 qm" does not match, because its third character is
// a comma and not a blank.
const QRegularExpression kKantenzeile(QStringLiteral("^[ \\d]\\d +\\d+,\\d{3} "));

// Keeps the printed order, so entry n - 1 belongs to corner n.
QStringList kantenzeilen(const QStringList& texte)
{
    return texte.filter(kKantenzeile);
}

// A face whose one piece is the whole face is printed like an undivided one. It carries two
// sortings, yet the label is the bare "1/16" without a "TF 1" before it, and its four edges are
// listed without a piece heading.
TEST_F(SchieferAufmass, OnePieceGetsNoPieceBlockAndItsSortingAlone)
{
    TFlaeche* f = InsHaus(Rechteck(6, 4));
    std::vector<std::unique_ptr<TFlaeche>> teile;
    teile.push_back(std::unique_ptr<TFlaeche>(static_cast<TFlaeche*>(f->Clone())));
    Teile(*f, k16 | k32, std::move(teile));
    Zeichne();
    const QStringList t = Texte();
    EXPECT_EQ(TextOps(QStringLiteral("1/16")).size(), 1u);
    EXPECT_TRUE(t.filter(QStringLiteral("Teilfläche")).isEmpty());
    EXPECT_TRUE(t.filter(QStringLiteral("TF ")).isEmpty());
    const QStringList kanten = kantenzeilen(t);
    ASSERT_EQ(kanten.size(), 4) << t.join('|').toStdString();
    // Eleven characters are two for the number, a blank, seven for the length and a blank. What
    // follows names the edge and is left out of the comparison.
    EXPECT_EQ(kanten[0].left(11), QStringLiteral(" 1   6,000 "));
    EXPECT_EQ(kanten[1].left(11), QStringLiteral(" 2   4,000 "));
}

// Cuts the face into a pentagon and two quadrangles, so the corners run 1 to 5, 6 to 9 and 10 to
// 13. The label takes the piece's own sorting where it has one, as the third does, and the sorting
// of the whole face otherwise.
TEST_F(SchieferAufmass, CornerNumbersRunOnAcrossThePiecesAndEachPieceIsLabelled)
{
    TFlaeche* f = InsHaus(Rechteck(6, 4));
    std::vector<std::unique_ptr<TFlaeche>> teile;
    teile.push_back(Flaeche({{0, 0, 0}, {6, 0, 0}, {6, 1.5, 0}, {3, 2, 0}, {0, 1.5, 0}}));
    teile.push_back(Flaeche({{0, 1.5, 0}, {3, 2, 0}, {3, 4, 0}, {0, 4, 0}}));
    teile.push_back(Flaeche({{3, 2, 0}, {6, 1.5, 0}, {6, 4, 0}, {3, 4, 0}}));
    // The pointer is taken while the vector still holds the piece. Teile is handed the vector by
    // move, after which teile[2] must not be used.
    TFlaeche* drittes = teile[2].get();
    SchieferInfo(*drittes).Sortierungen = k32; // a piece's own sorting comes first
    TCADBase& liste = Teile(*f, k16, std::move(teile));
    // A copy of the position from before the drawing. The comparison below shows that numbering
    // and printing leave the corners of the piece where they were.
    const RPunkt vorher = dynamic_cast<TFlaeche*>(liste.Child(1))->Punkt(2)->GetPosition();
    Zeichne();

    auto* zweites = dynamic_cast<TFlaeche*>(liste.Child(1));
    ASSERT_EQ(zweites->Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(zweites->Punkt(i)->Nummer, 6 + i);
    // The last corner of the last piece: 5 + 4 + 4 = 13.
    EXPECT_EQ(drittes->Punkt(3)->Nummer, 13);
    cadtest::ErwartePunkt(zweites->Punkt(2)->GetPosition(), vorher);

    EXPECT_EQ(TextOps(QStringLiteral("TF 1 1/16")).size(), 1u);
    EXPECT_EQ(TextOps(QStringLiteral("TF 2 1/16")).size(), 1u);
    EXPECT_EQ(TextOps(QStringLiteral("TF 3 1/32")).size(), 1u);
    const QStringList t = Texte();
    EXPECT_TRUE(t.contains(QStringLiteral("Teilfläche 1")));
    EXPECT_TRUE(t.contains(QStringLiteral("Teilfläche 3")));
    const QStringList kanten = kantenzeilen(t);
    ASSERT_EQ(kanten.size(), 13) << t.join('|').toStdString();
    // Edge 6 runs from (0, 1.5) to (3, 2), a length no round number gives, so the expected text is
    // built from the corners with the same column widths.
    EXPECT_EQ(kanten[5].left(11), Format(QStringLiteral("%2d %7.3f "), {6, zweites->Punkt(0)->Distance(zweites->Punkt(1))}));
    // The closing edge of the third piece, from its last corner (3, 4) back to its first (3, 2).
    EXPECT_EQ(kanten[12].left(11), QStringLiteral("13   2,000 "));
    // Every corner has its number once in the drawing.
    for (int n = 1; n <= 13; ++n)
        EXPECT_EQ(TextOps(QString::number(n)).size(), 1u) << n;
}

// A piece's heading stays with its first single area: wherever the pieces
// fall on the pages, no "Teilfläche" stands alone at the foot of a page.
TEST_F(SchieferAufmass, APieceHeadingKeepsItsFirstLinesOnItsPage)
{
    for (int vorher = 0; vorher <= 8; ++vorher) {
        SCOPED_TRACE(vorher);
        // The house is emptied before each round, so the round number alone decides how many small
        // faces stand beside the pieced one.
        while (haus->Count() > 0)
            haus->RemoveAndFree(haus->Child(0));
        // Faces before the pieced one move its block down the pages.
        for (int i = 0; i < vorher; ++i)
            InsHaus(Rechteck(2, 1 + 0.1 * i, 10 + 3 * i, 0));
        TFlaeche* f = InsHaus(Rechteck(6, 4));
        std::vector<std::unique_ptr<TFlaeche>> teile;
        teile.push_back(Flaeche({{0, 0, 0}, {6, 0, 0}, {6, 1.5, 0}, {3, 2, 0}, {0, 1.5, 0}}));
        teile.push_back(Flaeche({{0, 1.5, 0}, {3, 2, 0}, {3, 4, 0}, {0, 4, 0}}));
        teile.push_back(Flaeche({{3, 2, 0}, {6, 1.5, 0}, {6, 4, 0}, {3, 4, 0}}));
        // The pieces are given anew each round, since the faces of the last round have been freed
        // together with the house.
        Teile(*f, k16, std::move(teile));
        Zeichne();
        for (int seite = 0; seite < drucker->PageCount(); ++seite) {
            const QStringList t = Texte(seite);
            for (qsizetype i = 0; i < t.size(); ++i)
                if (t[i].startsWith(QStringLiteral("Teilfläche "))) {
                    // A heading that is the last text of its page has nothing to keep it company,
                    // and without this assertion the next line would read past the end of the
                    // list.
                    ASSERT_LT(i + 1, t.size()) << t[i].toStdString();
                    // The formula of a single area is recognised by the ": " in it. Any other text
                    // after the heading means that its block was torn apart.
                    EXPECT_TRUE(t[i + 1].contains(QStringLiteral(": "))) << t[i].toStdString() << " is followed on page " << seite + 1
                                                         << " by \"" << t[i + 1].toStdString() << "\"";
                }
        }
    }
}

// A face's heading, the heading of its cut-outs and each cut-out's line
// stay with what comes first below them: wherever the faces fall on the
// pages, none stands at the foot of a page with its sketch on the next.
TEST_F(SchieferAufmass, FaceAndCutOutHeadingsKeepTheirFirstLinesOnTheirPage)
{
    // The short beginning "Fehlfl" catches the heading of the cut-outs as well as the line of a
    // single cut-out.
    auto kopf = [](const QString& t) {
        return t.startsWith(QStringLiteral("Dachfläche ")) || t.startsWith(QStringLiteral("Fehlfl"));
    };
    for (const bool stuecke : {false, true}) {
        while (haus->Count() > 0)
            haus->RemoveAndFree(haus->Child(0));
        for (int i = 0; i < 3; ++i) {
            // The three faces measure 40, 44 and 48 m², so they are standard faces, and both
            // cut-outs lie above 2,5 m². Each face thus prints its own heading, the heading of its
            // cut-outs and two cut-out lines.
            TFlaeche* f = InsHaus(Rechteck(4, 10 + i, 10 * i, 0));
            FehlflaecheIn(*f, 3.0, 0.5);
            FehlflaecheIn(*f, 2.6, 2.0);
            if (stuecke) {
                std::vector<std::unique_ptr<TFlaeche>> teile;
                teile.push_back(Rechteck(4, 10 + i));
                Teile(*f, k16, std::move(teile));
            }
        }
        // Each millimetre of bottom margin moves the page foot past the blocks.
        for (int rand = 10; rand <= 100; ++rand) {
            SCOPED_TRACE(::testing::Message() << rand << " mm" << (stuecke ? " with pieces" : ""));
            // Only the page differs between the rounds, so the faces stay and a fresh printer
            // takes the place of the old one. The margin is set before BeginDoc, and Texte then
            // reads from the printer put in here.
            drucker = std::make_unique<TPagePrinter>();
            drucker->MarginBottom = rand;
            drucker->BeginDoc();
            SchieferAufmassZeichnen(*drucker);
            drucker->EndDoc();
            for (int seite = 0; seite < drucker->PageCount(); ++seite) {
                const QStringList t = Texte(seite);
                for (qsizetype i = 0; i < t.size(); ++i)
                    if (kopf(t[i])) {
                        // Past its own figures ("40,000 qm", "-5,600 qm") and any heading
                        // below it comes a formula of a single area.
                        qsizetype j = i + 1;
                        // For a face with both cut-outs this steps over "40,000 qm", "-5,600 qm"
                        // and " = 34,400 qm". If it runs to the end of the page, the heading
                        // stands there without anything that belongs below it.
                        while (j < t.size() && (t[j].endsWith(QStringLiteral(" qm")) || kopf(t[j])))
                            ++j;
                        EXPECT_LT(j, t.size()) << t[i].toStdString() << " stands at the foot of page " << seite + 1;
                    }
            }
        }
    }
}

// The pieces are given without a sorting, and the head lap is set on the whole face only. Both
// labels must therefore fetch the 100 from the face, which gives the text exactly twice.
TEST_F(SchieferAufmass, AUniversalFaceLabelsEachPieceWithItsHeadLap)
{
    Schieferart = saUniversal;
    TFlaeche* f = InsHaus(Rechteck(6, 4));
    std::vector<std::unique_ptr<TFlaeche>> teile;
    teile.push_back(Rechteck(6, 2));
    teile.push_back(Rechteck(6, 2, 0, 2));
    Teile(*f, 0, std::move(teile));
    SchieferInfo(*f).GewaehlteHoehenueberdeckung = 100;
    Zeichne();
    EXPECT_EQ(TextOps(QStringLiteral("100")).size(), 2u);
}

// Reads back each corner number's angle and files it under the direction of the edge that starts
// at this corner. The second half checks the bare angle function with values on and around its
// limit.
TEST_F(SchieferAufmass, EdgeLabelsRunAlongTheirEdgeAndNeverStandOnTheirHead)
{
    // A triangle with edges running at -120°, 120° and 0°, and a square
    // with one at -90°: the strip's angle is the negated direction.
    TFlaeche* f = InsHaus(Rechteck(4, 2, -1, 0));
    std::vector<std::unique_ptr<TFlaeche>> teile;
    teile.push_back(Flaeche({{1, std::sqrt(3.0), 0}, {0, 0, 0}, {-1, std::sqrt(3.0), 0}}));
    teile.push_back(Rechteck(1, 1, 2, 0));
    TCADBase& liste = Teile(*f, k16, std::move(teile));
    Zeichne();
    // Parallel edges share one entry, as the three running at 0° and the like do. The keys are
    // whole degrees because atan2 does not return an exact 120 for a slope made from a square
    // root.
    std::map<long, double> winkel; // label angle by edge direction
    for (TFlaeche* q : FlaechenIn(liste))
        for (int i = 0; i < q->Count(); ++i) {
            const TPunkt* p = q->Punkt(i);
            const TPunkt* n = q->Punkt((i + 1) % q->Count());
            const double richtung = qRadiansToDegrees(std::atan2(n->Y - p->Y, n->X - p->X));
            // The corner number is what leads from an edge to its label, so each number has to
            // occur exactly once in the drawing.
            const std::vector<const TPWOp*> ops = TextOps(QString::number(p->Nummer));
            ASSERT_EQ(ops.size(), 1u) << p->Nummer;
            winkel[std::lround(richtung)] = ops[0]->Angle;
        }
    // The keys are checked first, because operator[] would add a missing one with angle 0 and the
    // comparison would report a wrong angle in place of a missing edge.
    ASSERT_TRUE(winkel.count(-120) && winkel.count(-90) && winkel.count(120)) << winkel.size();
    // Angles compare on the circle.
    auto voll = [](double a) { return std::fmod(std::fmod(a, 360) + 360, 360); };
    EXPECT_NEAR(voll(winkel[-120]), 60, 1e-6) << "turned: -120 + 180";
    EXPECT_NEAR(voll(winkel[-90]), 270, 1e-6) << "90° exactly is not turned";
    EXPECT_NEAR(voll(winkel[120]), 300, 1e-6) << "turned";

    // The argument is the strip's angle, the result its negative, with 180 added once the strip is
    // steeper than 90° either way. So 120 gives -120 + 180 = 60, 90 stays at -90, and 200 gives
    // -20. The result is not brought onto the circle: -120 gives 120 + 180 = 300.
    EXPECT_DOUBLE_EQ(SchieferLabelwinkel(120), 60);
    EXPECT_DOUBLE_EQ(SchieferLabelwinkel(90), -90);
    EXPECT_DOUBLE_EQ(SchieferLabelwinkel(0), 0);
    EXPECT_DOUBLE_EQ(SchieferLabelwinkel(-120), 300);
    EXPECT_DOUBLE_EQ(SchieferLabelwinkel(200), -20);
}

// A building whose every edge has one type, and a piece that classifies
// every segment alike.
class EinTypDach : public TDach {
public:
    // Set anew for each case. Both overrides ignore the points they are asked about, so the
    // coordinates passed in the test have no influence on the text.
    TKantentyp Typ = ktGrat;
    TKantentyp GetKantentyp(const RPunkt&, const RPunkt&) override { return Typ; }
};

class EineKlasseTeil : public TFlaeche {
public:
    EineKlasseTeil() : TFlaeche(0.0) {}
    TKantentyp Klasse = ktUnbekannt;
    TKantentyp KlassifiziereStrecke(const RPunkt&, const RPunkt&) override { return Klasse; }
};

// The building's type decides first: a hip is named by its role, a cut as the change of sorting,
// any other edge by its own name. For a hip, the classes of the left side mean the start in right
// covering (1) and the end in left covering (0). Right verges and unknown edges are the reverse.
TEST(SchieferKante, HipsAreNamedByTheirRoleAndCutsAsTheChangeOfSorting)
{
    const struct {
        int deckrichtung;
        TKantentyp klasse, typ;
        QString text;
    } faelle[] = {
        {1, ktOrtLinks, ktGrat, QStringLiteral("Grat als Anfangsort bei Rechtsdeckung")},
        {0, ktOrtLinks, ktGrat, QStringLiteral("Grat als Endort bei Linksdeckung")},
        {1, ktSteigPultLinks, ktGrat, QStringLiteral("Grat als Anfangsort bei Rechtsdeckung")},
        {0, ktInnenOrtLinks, ktGrat, QStringLiteral("Grat als Endort bei Linksdeckung")},
        {1, ktOrtRechts, ktGrat, QStringLiteral("Grat als Endort bei Rechtsdeckung")},
        {0, ktUnbekannt, ktGrat, QStringLiteral("Grat als Anfangsort bei Linksdeckung")},
        {1, ktOrtLinks, ktSchnittKante, GetKantentypName(ktSortierungswechsel)},
        {1, ktOrtLinks, ktTraufe, GetKantentypName(ktTraufe)},
    };
    EinTypDach dach;
    EineKlasseTeil teil;
    for (const auto& f : faelle) {
        dach.Typ = f.typ;
        teil.Klasse = f.klasse;
        // Without a whole face as third argument the edge type comes from the building, which here
        // is the type set for the case.
        EXPECT_EQ(SchieferKantentext(&dach, teil, nullptr, f.deckrichtung, {0, 0, 0}, {1, 0, 0}), f.text)
            << f.deckrichtung << " " << int(f.klasse) << " " << int(f.typ);
    }
}

} // namespace
