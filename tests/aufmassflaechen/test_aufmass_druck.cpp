// The area sections as written on the page writer: class sections with
// their sums, the summary page, the wall block, one area's entry and the
// overview picture, read from the recorded text operations.
#include "AufmassFlaechenTestSupport.h"

#include "Wertzellen.h"
#include "building/StandardDach.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"
#include "project/AufmassBerichtFlaechen.h"
#include "project/AufmassBerichtUebersicht.h"
#include "project/ManuelleObjekte.h"

#include <QRegularExpression>
#include <cmath>

using namespace flaechentest;

namespace {

class AufmassDruck : public BerichtFixture {
protected:
    void SetUp() override
    {
        BerichtFixture::SetUp();
        bericht = std::make_unique<TestBericht>(*projekt);
    }
    std::unique_ptr<TestBericht> bericht;

    void Sammeln() { bericht->B.SammleAufmassFlaechen(*haus); }
    QStringList Texte() const { return bericht->Texte(); }
    // The texts from the first one equal to `ab` on.
    QStringList TexteAb(const QString& ab) const
    {
        const QStringList alle = Texte();
        const int i = alle.indexOf(ab);
        return i < 0 ? QStringList() : alle.mid(i);
    }
};

TEST_F(AufmassDruck, EntryDeductsTheLargeCutOutAndListsItAsNumberOne)
{
    UserSettings.aoFlaechenLegende = false;
    TFlaeche* dach = InsHaus(Dachflaeche(50));
    dach->Name = QStringLiteral("Dachfläche vorn");
    FehlflaecheIn(*dach, 3, 0.5);
    FehlflaecheIn(*dach, 2, 2);
    Sammeln();
    DruckeFlaeche(bericht->B, *dach);
    const QStringList texte = Texte();
    EXPECT_TRUE(texte.contains(QStringLiteral("Haus 1 Dachfläche vorn")));
    EXPECT_TRUE(texte.contains(QStringLiteral("50,000 qm")));
    EXPECT_TRUE(texte.contains(QStringLiteral("-3,000 qm")));
    EXPECT_TRUE(texte.contains(QStringLiteral(" = 47,000 qm")));
    EXPECT_EQ(texte.indexOf(QStringLiteral("-3,000 qm")) + 1, texte.indexOf(QStringLiteral(" = 47,000 qm")));
    const QStringList fehl = TexteAb(QStringLiteral("Fehlflächen"));
    ASSERT_FALSE(fehl.isEmpty());
    EXPECT_EQ(fehl.value(1), QStringLiteral("Fehlfläche 1 (3,000 qm)"));
    EXPECT_EQ(fehl.filter(QStringLiteral("Fehlfläche ")).size(), 1);
}

TEST_F(AufmassDruck, ManualAreaPrintsItsQuantityWithoutOverview)
{
    // A drawn area with a given quantity (measured ones work in whole centimetres).
    auto* manuell = new TManuelleDachflaeche();
    manuell->Name = QStringLiteral("Vordach");
    manuell->SetMenge(12.3455);
    projekt->GetNummerierungsliste(0)->Add(manuell);
    bericht->B.SammleAufmassFlaechen(*projekt->GetNummerierungsliste(0));
    ASSERT_TRUE(bericht->Enthaelt(aflStandardDach, manuell));
    DruckeFlaeche(bericht->B, *manuell);
    const QStringList texte = Texte();
    EXPECT_EQ(texte, QStringList({"Vordach", "12,345 qm"}));
}

TEST_F(AufmassDruck, OutlineTakeOffNumbersItsRemaindersFromOne)
{
    UserSettings.aoFlaechenLegende = false;
    // A star of eight corners: no strip starts, the outline rectangle less four notches.
    std::vector<RPunkt> stern;
    for (int i = 0; i < 8; ++i) {
        const double w = -2 * M_PI * i / 8, r = i % 2 == 0 ? 10 : 5;
        stern.push_back({r * std::cos(w), r * std::sin(w), 0});
    }
    TFlaeche* f = InsHaus(CreateFromArray<TFlaeche>(stern, ftDach, itNone, 0));
    Sammeln();
    ASSERT_TRUE(f->IstUmrissBerechnung());
    DruckeFlaeche(bericht->B, *f);
    const QStringList texte = TexteAb(QStringLiteral("Die Fläche wird über das Umrissrechteck abzgl. außen"));
    ASSERT_FALSE(texte.isEmpty());
    // The sides as the outline's area is computed from them (14,1421 counts
    // 14,142), and that area: 14,142 * 14,142 = 199,996.
    EXPECT_TRUE(texte.value(1).startsWith(QStringLiteral("liegender Flächen ermittelt 14,142 * 14,142 = 199,996 qm")))
        << texte.value(1).toStdString();
    const QStringList reste = texte.filter(QStringLiteral("Fehlfläche "));
    ASSERT_EQ(reste.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(reste[i].startsWith(QStringLiteral("Fehlfläche %1 (").arg(i + 1))) << reste[i].toStdString();
}

// An outline that runs out along a line and back has no pieces: its entry
// says so and gives the outline's own area, which the take-off keeps.
TEST_F(AufmassDruck, AnAreaWithoutPiecesSaysSoWithItsOwnArea)
{
    UserSettings.aoFlaechenLegende = false;
    TFlaeche* f = InsHaus(CreateFromArray<TFlaeche>(
        std::vector<RPunkt>{{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}, {2, 0, 0}, {3, 0, 0}}, ftDach, itNone, 0));
    Sammeln();
    DruckeFlaeche(bericht->B, *f);
    const QStringList texte = Texte();
    EXPECT_TRUE(texte.contains(
        QStringLiteral("Die Fläche lässt sich nicht in Einzelflächen zerlegen, ihre Menge ist ihr Flächeninhalt aus den "
                       "Eckpunkten: 16,000 qm")))
        << texte.join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(f->GetMenge(true), 16);
}

// The entry cleans the area's corners on the line between their
// neighbours, so its edges print whole; on a dense arc every corner lies
// within the model's tolerance of its neighbours' chord, and cleaning them
// cut the face to its chords: printing changed the face and its figure.
TEST_F(AufmassDruck, PrintingAnEntryLeavesTheAreasFigure)
{
    UserSettings.aoFlaechenLegende = false;
    std::vector<RPunkt> bogen;
    for (int i = 0; i < 500; ++i)
        bogen.push_back({8 * std::cos(M_PI * i / 499), 8 * std::sin(M_PI * i / 499), 0});
    for (int i = 499; i >= 0; --i)
        bogen.push_back({5 * std::cos(M_PI * i / 499), 5 * std::sin(M_PI * i / 499), 0});
    struct Fall {
        const char* was;
        std::vector<RPunkt> ecken;
        int danach; // corners after the entry
    };
    const Fall faelle[] = {
        {"a square with a corner in the middle of a side", {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 2, 0}, {4, 0, 0}}, 4},
        {"half a ring of 1,000 corners", bogen, 1000},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        TFlaeche* flaeche = InsHaus(CreateFromArray<TFlaeche>(f.ecken, ftDach, itNone, 0));
        const double menge = flaeche->GetMenge(true);
        bericht = std::make_unique<TestBericht>(*projekt);
        Sammeln();
        DruckeFlaeche(bericht->B, *flaeche);
        EXPECT_EQ(flaeche->Count(), f.danach);
        EXPECT_DOUBLE_EQ(flaeche->GetMenge(true), menge);
        EXPECT_TRUE(Texte().contains(Format(QStringLiteral("%.3f qm"), {menge}))) << menge;
        haus->RemoveAndFree(flaeche);
    }
}

TEST_F(AufmassDruck, TinyAreaHasNoEntryButCountsInTheSums)
{
    TFlaeche* klein = InsHaus(Rechteck(0.3, 0.3));
    Sammeln();
    ASSERT_TRUE(bericht->Enthaelt(aflKleinDach, klein));
    DruckeFlaechenklasse(bericht->B, aflKleinDach);
    const QStringList texte = Texte();
    EXPECT_TRUE(texte.contains(QStringLiteral("Kleinflächen Dach")));
    EXPECT_FALSE(texte.contains(QStringLiteral("0,090 qm")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Gesamt Kleindachflächen")));
    EXPECT_TRUE(texte.contains(QStringLiteral("0,090")));
}

TEST_F(AufmassDruck, LongLabelIsCutBeforeTheValue)
{
    UserSettings.aoFlaechenLegende = false;
    TFlaeche* dach = InsHaus(Dachflaeche(20));
    dach->Name = QString(200, QLatin1Char('x'));
    Sammeln();
    DruckeFlaeche(bericht->B, *dach);
    const QStringList label = Texte().filter(QStringLiteral("Haus 1 x"));
    ASSERT_EQ(label.size(), 1);
    EXPECT_TRUE(label[0].endsWith(QStringLiteral("x...")));
    EXPECT_LT(label[0].size(), 200);
    // The label ends left of the value.
    const TPWPage& seite = bericht->Drucker.Canvas->Pages.back();
    const TPWOp *text = nullptr, *wert = nullptr;
    for (const auto& op : seite)
        if (op->Kind == pwText && op->Text == label[0])
            text = op.get();
        else if (op->Kind == pwText && op->Text == QStringLiteral("20,000 qm"))
            wert = op.get();
    ASSERT_TRUE(text && wert);
    EXPECT_LT(text->Points[0].x() + text->Width, wert->Points[0].x());
}

TEST_F(AufmassDruck, SmallRoofSectionShowsGrossCutOutsAndNet)
{
    UserSettings.aoFlaechenLegende = false;
    TFlaeche* dach = InsHaus(Dachflaeche(12));
    FehlflaecheIn(*dach, 3);
    Sammeln();
    bericht->B.DruckeFlaechenblock();
    const QStringList texte = TexteAb(QStringLiteral("Kleinflächen Dach"));
    ASSERT_FALSE(texte.isEmpty());
    const QStringList summen = TexteAb(QStringLiteral("Summe Kleindachflächen"));
    EXPECT_EQ(summen.mid(0, 6), QStringList({"Summe Kleindachflächen", "12,000", "Summe Fehlflächen Kleindachflächen",
                                             "-3,000", "Gesamt Kleindachflächen", "9,000"}));
    EXPECT_FALSE(Texte().contains(QStringLiteral("Standard Dachflächen")));
    EXPECT_FALSE(Texte().contains(QStringLiteral("Gesamtauflistung Dachflächen")));
    // The cut-out list is off by default.
    EXPECT_FALSE(Texte().contains(QStringLiteral("Fehlflächen (Dach)")));
}

TEST_F(AufmassDruck, SmallCutOutIsListedUnderRoofCutOutsOnly)
{
    UserSettings.aoFlaechenLegende = false;
    UserSettings.aoFehlflaechenDach = true;
    TFlaeche* dach = InsHaus(Dachflaeche(50));
    FehlflaecheIn(*dach, 2);
    Sammeln();
    bericht->B.DruckeFlaechenblock();
    EXPECT_TRUE(TexteAb(QStringLiteral("Standard Dachflächen")).contains(QStringLiteral("Gesamt Dachflächen Standard")));
    EXPECT_FALSE(Texte().contains(QStringLiteral("Summe Fehlflächen Dachflächen Standard")));
    EXPECT_FALSE(Texte().contains(QStringLiteral("-2,000 qm")));
    EXPECT_TRUE(Texte().filter(QRegularExpression(QStringLiteral("^ = "))).isEmpty());
    EXPECT_FALSE(Texte().contains(QStringLiteral("Fehlflächen")));
    const QStringList fehl = TexteAb(QStringLiteral("Fehlflächen (Dach)"));
    ASSERT_FALSE(fehl.isEmpty());
    EXPECT_TRUE(fehl.contains(QStringLiteral("2,000 qm")));
    EXPECT_EQ(fehl.last(), QStringLiteral("Summe Fehlflächen (Dach) : 2,000 qm"));
}

TEST_F(AufmassDruck, SummaryPageWithTwoClassesHasNoGrandTotals)
{
    UserSettings.aoFlaechenLegende = false;
    InsHaus(Dachflaeche(50));
    InsHaus(Rechteck(5, 4, 10, 0, ftFlachdach));
    Sammeln();
    bericht->B.DruckeFlaechenblock();
    const QStringList summe = TexteAb(QStringLiteral("Gesamtauflistung Dachflächen"));
    EXPECT_EQ(summe, QStringList({"Gesamtauflistung Dachflächen", "Gesamtsumme Dachflächen Standard", "50,000",
                                  "Gesamtsumme Dachflächen Flachdach", "20,000"}));
    EXPECT_EQ(bericht->Texte(bericht->Drucker.PageCount() - 1).value(0), QStringLiteral("Gesamtauflistung Dachflächen"));
}

TEST_F(AufmassDruck, OneClassGetsNoSummaryPage)
{
    UserSettings.aoFlaechenLegende = false;
    InsHaus(Dachflaeche(50));
    InsHaus(Dachflaeche(30, 20));
    Sammeln();
    bericht->B.DruckeFlaechenblock();
    EXPECT_FALSE(Texte().contains(QStringLiteral("Gesamtauflistung Dachflächen")));
    EXPECT_TRUE(Texte().contains(QStringLiteral("80,000")));
}

TEST_F(AufmassDruck, FlatRoofSectionNetLineReadsGesamt)
{
    UserSettings.aoFlaechenLegende = false;
    TFlaeche* flach = InsHaus(Rechteck(5, 4, 0, 0, ftFlachdach));
    FehlflaecheIn(*flach, 3);
    Sammeln();
    DruckeFlaechenklasse(bericht->B, aflFlachdach);
    EXPECT_EQ(TexteAb(QStringLiteral("Summe Dachflächen Flachdach")),
              QStringList({"Summe Dachflächen Flachdach", "20,000", "Summe Fehlflächen Dachflächen Flachdach", "-3,000",
                           "Gesamt Dachflächen Flachdach", "17,000"}));
}

TEST_F(AufmassDruck, WallBlockLabelsDormerWallsInTheirOwnOrder)
{
    InsHaus(Wand(0, 5, 0, 3));
    InsHaus(Wand(0, 2, 3, 4, itGaube));
    InsHaus(Wand(0, 6, 0, 3));
    InsHaus(Wand(2, 4, 3, 4, itGaube));
    Sammeln();
    bericht->B.DruckeWandblock();
    const QStringList texte = Texte();
    EXPECT_EQ(texte.value(0), QStringLiteral("Wandübersichtsplan"));
    for (const char* label : {"W 1", "W 2", "GW 1", "GW 2"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(label))) << label;
    for (const char* legende : {" W", " = Wand", " GW", " = Gaubenwand", " KW", " = Kaminwand", " WKl.",
                                " = Wand < 10,000qm"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(legende))) << legende;
    EXPECT_TRUE(texte.contains(QStringLiteral("Summe Gaubenwände : 4,000 qm")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Summe Wände : 33,000 qm")));
    // The plan's labels run along the walls.
    for (const auto& op : bericht->Drucker.Canvas->Pages.front())
        if (op->Kind == pwText && op->Text == QStringLiteral("GW 1")) {
            EXPECT_DOUBLE_EQ(op->Angle, 0);
        }
}

TEST_F(AufmassDruck, WallCutOutSketchLeavesTheCommonWallScale)
{
    TFlaeche* wand = InsHaus(Wand(0, 5, 0, 3));
    const RPunkt fenster[] = {{1, 0, 0.5}, {3, 0, 0.5}, {3, 0, 2}, {1, 0, 2}};
    wand->Fehlflaechen->Add(CreateFromArray<TFlaeche>(fenster, ftWand, itFehl, 0).release());
    Sammeln();
    DrawFaktor = 123;
    DruckeFlaeche(bericht->B, *wand);
    EXPECT_TRUE(Texte().contains(QStringLiteral("Fehlfläche 1 (3,000 qm)")));
    EXPECT_DOUBLE_EQ(DrawFaktor, 123);
}

TEST_F(AufmassDruck, LabelAnglesNeverReadUpsideDown)
{
    // The label angle is the plan angle negated, or turned round; its
    // reading direction never points to the left.
    const std::pair<double, double> faelle[] = {{0, 0}, {45, -45}, {90, -90}, {-90, 90}, {135, 45}, {180, 0},
                                                {-180, 360}, {-135, 315}, {270, -270}, {100, 80}};
    for (auto [plan, lesen] : faelle) {
        SCOPED_TRACE(plan);
        const double a = AufmassLesewinkel(plan);
        EXPECT_DOUBLE_EQ(a, lesen);
        EXPECT_GT(AufmassLeserichtung(a).x(), -1e-9);
    }
}

TEST_F(AufmassDruck, OverviewListsTheEdgesAndKeepsBothPicturesOnOnePage)
{
    TFlaeche* dach = InsHaus(Rechteck(4, 3));
    for (int i = 0; i < dach->Count(); ++i)
        dach->Punkt(i)->SetNummer(i + 1);
    Sammeln();
    // 40 mm left on the page: enough for the plan (30), not for the flat picture (80).
    bericht->B.Y = int(bericht->Drucker.GetPageHeight() - bericht->Drucker.MarginBottom - 45);
    const int seiten = bericht->Drucker.PageCount();
    const size_t vorher = bericht->Drucker.Canvas->Pages.back().size();
    DruckeFlaechenuebersicht(bericht->B, *dach);
    EXPECT_EQ(bericht->Drucker.PageCount(), seiten + 1);
    EXPECT_EQ(bericht->Drucker.Canvas->Pages[size_t(seiten - 1)].size(), vorher);
    const QStringList texte = bericht->Texte(seiten);
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(texte.contains(QString::number(i))) << i;
    const QStringList kanten = texte.filter(QRegularExpression(QStringLiteral("^ [1-4] ")));
    EXPECT_EQ(kanten.size(), 4);
    EXPECT_EQ(texte.count(QStringLiteral("3,000 m")), 2 + 1); // two edges and the length along the slope
    EXPECT_EQ(texte.count(QStringLiteral("4,000 m")), 2 + 1); // two edges and the length across it
    bool gedreht = false, quer = false;
    for (const auto& op : bericht->Drucker.Canvas->Pages[size_t(seiten)]) {
        if (op->Kind == pwText && op->Text == QStringLiteral("3,000 m") && op->Angle == 90)
            gedreht = true;
        if (op->Kind == pwText && op->Text == QStringLiteral("4,000 m") && op->Angle == 0
            && op->Points[0].x() < bericht->Drucker.MMToPixelX(bericht->B.SeitenRechts() - 52))
            quer = true;
    }
    EXPECT_TRUE(gedreht);
    EXPECT_TRUE(quer);
}

// The flat picture of an entry: the face itself in its true shape (its
// outline and its cut-out) at the picture's scale, and the two dimensions
// at the ends of that outline.
TEST_F(AufmassDruck, OverviewDrawsTheFaceLaidFlatWithItsDimensions)
{
    // A face of 6 x 4 m rising 30 degrees to the back, a cut-out of 1 x 3 m in it.
    const double h = 4 * std::sin(M_PI / 6), t = 4 * std::cos(M_PI / 6);
    TFlaeche* dach = InsHaus(CreateFromArray<TFlaeche>(std::vector<RPunkt>{{0, 0, 0}, {6, 0, 0}, {6, t, h}, {0, t, h}},
                                                       ftDach, itNone, 0));
    auto auf = [&](double x, double v) { return RPunkt{x, v * std::cos(M_PI / 6), v * std::sin(M_PI / 6)}; };
    dach->Fehlflaechen->Add(
        CreateFromArray<TFehlFlaeche>(std::vector<RPunkt>{auf(1, 0.5), auf(2, 0.5), auf(2, 3.5), auf(1, 3.5)}, ftDach,
                                      itFehl, 0)
            .release());
    for (int i = 0; i < dach->Count(); ++i)
        dach->Punkt(i)->SetNummer(i + 1);
    Sammeln();
    Zeichenart = 4; // as the report paints
    DruckeFlaechenuebersicht(bericht->B, *dach);

    TPagePrinter& d = bericht->Drucker;
    const int links = d.MMToPixelX(bericht->B.SeitenLinks() + 20), rechts = d.MMToPixelX(bericht->B.SeitenRechts() - 52);
    std::vector<QPoint> ecken;
    int quer = 0, laengs = 0;
    for (const auto& op : d.Canvas->Pages.back()) {
        if (op->Kind == pwLine && op->Points.size() == 2) {
            for (const QPoint& p : op->Points)
                if (p.x() >= links && p.x() <= rechts)
                    ecken.push_back(p);
        } else if (op->Kind == pwText) {
            quer += op->Text == QStringLiteral("6,000 m") && op->Angle == 0 && op->Points[0].x() >= links
                    && op->Points[0].x() < rechts;
            laengs += op->Text == QStringLiteral("4,000 m") && op->Angle == 90;
        }
    }
    // The outline's corners: the picture spans its rectangle's width at 6 : 4.
    ASSERT_FALSE(ecken.empty()) << "no face drawn";
    QRect umriss(ecken.front(), QSize(1, 1));
    for (const QPoint& p : ecken)
        umriss |= QRect(p, QSize(1, 1));
    EXPECT_GT(umriss.width(), (rechts - links) / 2);
    // Outline, cut-out and the dimension below: both vertical edges of the cut-out lie inside.
    int ausschnitt = 0;
    for (const auto& op : d.Canvas->Pages.back())
        if (op->Kind == pwLine && op->Points.size() == 2 && op->Points[0].x() == op->Points[1].x()
            && op->Points[0].x() > umriss.left() + umriss.width() / 8 && op->Points[0].x() < umriss.left() + umriss.width() / 2)
            ++ausschnitt;
    EXPECT_GE(ausschnitt, 2) << "the cut-out is drawn in the face";
    EXPECT_EQ(quer, 1) << "the length across the slope under the face";
    EXPECT_EQ(laengs, 1) << "the length along the slope beside it";
}

// The tree's total and the report's net total deduct the same cut-outs:
// those above 2.5 m² (a chimney of 0.8 x 0.8 m and a roof window of
// 0.78 x 1.4 m stay in the area, a 3 m² opening does not).
TEST_F(AufmassDruck, TreeAndReportDeductTheSameCutOuts)
{
    UserSettings.aoFlaechenLegende = false;
    TFlaeche* dach = InsHaus(Dachflaeche(60));
    FehlflaecheIn(*dach, 0.64, 0.2);
    FehlflaecheIn(*dach, 0.78 * 1.4, 1.5);
    FehlflaecheIn(*dach, 3, 2.8);
    Sammeln();
    bericht->B.DruckeFlaechenblock();
    const QStringList texte = Texte();
    const int gesamt = texte.indexOf(QStringLiteral("Gesamt Dachflächen Standard"));
    ASSERT_GE(gesamt, 0) << texte.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(texte.value(gesamt + 1), QStringLiteral("57,000"));

    TInspektorListe baum(QStringLiteral("Dachflächen"), 0, QStringLiteral("qm"));
    baum.Add(dach);
    QString summe;
    baum.GetHint(summe, 1, false);
    EXPECT_EQ(summe, QStringLiteral("(57,000 qm)"));
}

// A section that starts its own page right after a line that filled the
// last one leaves no blank page between them.
TEST_F(AufmassDruck, NoBlankPageBetweenAFullPageAndTheNextSection)
{
    TAufmassBericht& b = bericht->B;
    b.Schrift(12, 0);
    b.Text(b.SeitenLinks(), QStringLiteral("letzte Zeile"));
    b.Y = int(bericht->Drucker.GetPageHeight() - bericht->Drucker.MarginBottom - 5);
    b.AufmassNeueZeile(); // fills the page: a new one begins
    ASSERT_EQ(bericht->Drucker.PageCount(), 2);
    b.Abschnittsueberschrift(QStringLiteral("Dachkanten"));
    EXPECT_EQ(bericht->Drucker.PageCount(), 2);
    EXPECT_EQ(bericht->Texte(1), QStringList{QStringLiteral("Dachkanten")});
    // Once something is on the page, the next section takes a new one.
    b.Abschnittsueberschrift(QStringLiteral("Dachpunkte"));
    EXPECT_EQ(bericht->Drucker.PageCount(), 3);
}

// Wall labels are as legible as the edge numbers: 3.5 mm cells, not 2 mm.
TEST_F(AufmassDruck, WallLabelsOfTheOverviewPlanAreLegible)
{
    InsHaus(Wand(0, 6, 0, 3));
    Sammeln();
    bericht->B.DruckeWandblock();
    bool gefunden = false;
    for (const auto& seite : bericht->Drucker.Canvas->Pages)
        for (const auto& op : seite)
            if (op->Kind == pwText && op->Text == QStringLiteral("W 1") && op->FontName == QStringLiteral("Arial")) {
                gefunden = true;
                EXPECT_GE(bericht->Drucker.PixelToMMY(op->FontHeight), 2.5);
            }
    EXPECT_TRUE(gefunden);
}

} // namespace

namespace {

TEST_F(AufmassDruck, WholeReportKeepsTheNumbersOnTheModel)
{
    InsHaus(Dachflaeche(50));
    TFlaeche* klein = InsHaus(Dachflaeche(8, 20));
    InsHaus(Wand(0, 5, 0, 3));
    InsHaus(Wand(0, 2, 3, 4, itGaube));
    projekt->PrintAufmass(bericht->Drucker);
    const QStringList texte = bericht->Texte();
    for (const char* t : {"Standard Dachflächen", "Kleinflächen Dach", "Gesamtauflistung Dachflächen",
                          "Gesamtsumme", "Wandübersichtsplan", "Wände", "Gaubenwände"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(texte.indexOf(QStringLiteral("Standard Dachflächen")) < texte.indexOf(QStringLiteral("Wandübersichtsplan")));
    QString label;
    klein->GetKurzname(label);
    EXPECT_EQ(label, QStringLiteral("DKl. 1"));
}

} // namespace

// The flat pictures of a gable house's roof faces are the faces at one scale:
// every edge of the face laid flat is drawn in its direction and, at the scale
// of the eaves, its length within a millimetre, the drawn edges closing round.
TEST_F(AufmassDruck, TheFlatPicturesOfAGableHouseMatchItsEdgesAtScale)
{
    auto* sattel = new TSattelDach();
    Zellen z({10, 8, 0.5, 0.5, 0.5, 0.5, 2.5, 2.5, 45, 45});
    TStandardDachKalkRec ergebnis;
    sattel->KalkDach(ergebnis, z.refs);
    ASSERT_EQ(ergebnis.Status, 0) << ergebnis.Meldung.toStdString();
    projekt->Add(sattel);
    projekt->Refresh();
    bericht->B.SammleAufmassFlaechen(*sattel);
    Zeichenart = 4; // as the report paints
    TPagePrinter& d = bericht->Drucker;
    struct Strecke {
        QPointF a, b;
    };
    int bilder = 0;
    for (TFlaeche* f : FlaechenIn(*sattel)) {
        if (f->Typ != ftDach)
            continue;
        SCOPED_TRACE(f->Name.toStdString());
        ++bilder;
        for (int i = 0; i < f->Count(); ++i)
            f->Punkt(i)->SetNummer(i + 1);
        const size_t seiten = d.Canvas->Pages.size(), vorher = d.Canvas->Pages.back().size();
        DruckeFlaechenuebersicht(bericht->B, *f);
        const auto& seite = d.Canvas->Pages.back();
        std::vector<Strecke> strecken;
        for (size_t k = d.Canvas->Pages.size() == seiten ? vorher : 0; k < seite.size(); ++k)
            if (seite[k]->Kind == pwLine && seite[k]->Points.size() == 2) {
                const QPoint p = seite[k]->Points[0], q = seite[k]->Points[1];
                strecken.push_back({{d.PixelToMMX(p.x()), d.PixelToMMY(p.y())}, {d.PixelToMMX(q.x()), d.PixelToMMY(q.y())}});
            }
        // The face laid flat, as the picture shows it: y up the slope, drawn upwards.
        std::unique_ptr<TFlaeche> flach(static_cast<TFlaeche*>(f->Clone()));
        RPunkt versatz;
        flach->FlachlegenKopie(versatz);
        const int n = flach->Count();
        ASSERT_GE(n, 3);
        std::vector<QPointF> kante(n);
        int laengste = 0;
        for (int i = 0; i < n; ++i) {
            const TPunkt* p = flach->Punkt(i);
            const TPunkt* q = flach->Punkt((i + 1) % n);
            kante[i] = {q->X - p->X, -(q->Y - p->Y)};
            if (std::hypot(kante[i].x(), kante[i].y()) > std::hypot(kante[laengste].x(), kante[laengste].y()))
                laengste = i;
        }
        auto laenge = [](const QPointF& v) { return std::hypot(v.x(), v.y()); };
        auto parallel = [&](const Strecke& s, const QPointF& v) {
            const QPointF w = s.b - s.a;
            const double lw = laenge(w), lv = laenge(v);
            return lw > 0.5 && std::fabs(w.x() * v.y() - w.y() * v.x()) / (lw * lv) < std::sin(DegToRad(0.5));
        };
        // The scale: the longest drawn line along the longest edge.
        double massstab = 0; // mm on paper per m
        for (const Strecke& s : strecken)
            if (parallel(s, kante[laengste]))
                massstab = std::max(massstab, laenge(s.b - s.a) / laenge(kante[laengste]));
        ASSERT_GT(massstab, 5) << "no line along the eaves";
        // A closed chain of drawn lines, one per edge, each at that scale.
        auto passt = [&](const Strecke& s, int i) {
            return parallel(s, kante[i]) && std::fabs(laenge(s.b - s.a) - massstab * laenge(kante[i])) <= 1;
        };
        auto gleich = [](const QPointF& p, const QPointF& q) { return std::hypot(p.x() - q.x(), p.y() - q.y()) < 0.5; };
        bool geschlossen = false;
        for (const Strecke& erste : strecken) {
            if (!passt(erste, 0))
                continue;
            for (const bool umgekehrt : {false, true}) {
                const QPointF anfang = umgekehrt ? erste.b : erste.a;
                QPointF ende = umgekehrt ? erste.a : erste.b;
                bool kette = true;
                for (int i = 1; i < n && kette; ++i) {
                    kette = false;
                    for (const Strecke& s : strecken)
                        if (passt(s, i) && (gleich(s.a, ende) || gleich(s.b, ende))) {
                            ende = gleich(s.a, ende) ? s.b : s.a;
                            kette = true;
                            break;
                        }
                }
                geschlossen = geschlossen || (kette && gleich(ende, anfang));
            }
        }
        EXPECT_TRUE(geschlossen) << "scale 1:" << 1000 / massstab;
    }
    EXPECT_EQ(bilder, 2);
}
