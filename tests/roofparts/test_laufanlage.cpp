// Steps, walkways and snow guards: their geometry, the supports of a
// walkway, the stream and XML, the take-off element, fitting a snow guard to
// the laying grid and the detail the log shows at each scale.
#include "RoofpartsTestSupport.h"

#include "AufmassTestSupport.h"
#include "cad/Kante.h"
#include "cad/Verlegeraster.h"
#include "foundation/RecordingCanvas.h"
#include "roofparts/Laufanlage.h"

#include <cmath>
#include <limits>

using namespace cadtest;
using namespace rooftest;

namespace {

// Builds steps, walkways, grilles and logs, then compares the corners of their child areas with
// lengths worked out by hand or with cell boundaries that grenzenBei gathers separately. A part
// built on its own stands at the origin; aufsDach moves it, gives it its roof area and snaps it.
// The stream carries geometry, while the XML carries attributes from which the body is rebuilt.
// The drawing tests count edges at set scales and put the global settings DetailansichtAktiv,
// Zeichenmodus and Planart back when done.
class Laufanlage : public CadFixture {};

RPunkt ecke(TFlaeche* f, int i)
{
    return f->Punkt(i)->GetPosition();
}

// The X of corner 0 of every foot plate.
std::vector<double> plattenX(const TLaufrost& rost)
{
    std::vector<double> xs;
    for (TFlaeche* p : rost.Fussplatten())
        xs.push_back(p->Punkt(0)->X);
    return xs;
}

// The part put at the position on the roof and snapped.
void aufsDach(TDachsystem& teil, TFlaeche& dach, const RPunkt& p)
{
    // Verschieben moves by an amount, so p is the final position only for a part still standing at
    // the origin. The area has to be set before the snap, which is handed none.
    teil.Verschieben(p.X, p.Y, p.Z);
    teil.Dachflaeche = &dach;
    teil.AufRasterAusrichten(0, 0);
}

// Counts strokes and not moves of the pen: a closed four-sided outline gives 4, a bar or post 1.
int linienZahl(const RecordingCanvas& c)
{
    int n = 0;
    for (const TCanvasCall& call : c.Calls)
        n += call.Op == QStringLiteral("LineTo");
    return n;
}

// The end plates lie 3.0 - 0.15 = 2.85 apart. 2.85 / 0.5 = 5.7 is rounded up to 6 fields of 0.475,
// hence 7 plates; rounding down would give fields of 0.57, longer than the step allows.
TEST_F(Laufanlage, AWalkwayGetsASupportAtLeastEveryStep)
{
    TLaufrost rost(QStringLiteral("Laufrost"), 3.0, 0.5, dsdbLangrost);
    const std::vector<double> xs = plattenX(rost);
    ASSERT_EQ(xs.size(), 7u) << "F1, five between, F2";
    const double c = xs.back() - xs.front();
    EXPECT_NEAR(c, 2.85, 1e-12);
    for (size_t k = 0; k < xs.size(); ++k)
        EXPECT_NEAR(xs[k], -0.075 + k * 0.475, 1e-12) << k;
    // The walking surface 0.25 wide, 0.2 above the plates' centre line.
    TFlaeche* lauf = rost.Lauf();
    ASSERT_TRUE(lauf);
    EXPECT_TRUE(Bei(ecke(lauf, 0), {-0.075, -0.125, 0.2}));
    EXPECT_TRUE(Bei(ecke(lauf, 2), {2.925, 0.125, 0.2}));
    EXPECT_STREQ(lauf->ClassName().toLatin1().constData(), "TLaufrostflaeche");
    // Every plate is the 0.15 m square tilted by 45 degrees.
    TFlaeche* f1 = rost.Fussplatten().front();
    // Half a side, 0.075, turned by 45 degrees spreads equally over Y and Z: 0.075 * 0.7071 =
    // 0.0530 each way.
    const double h = 0.075 * std::sqrt(0.5);
    EXPECT_TRUE(Bei(ecke(f1, 0), {-0.075, -h, -h}));
    EXPECT_TRUE(Bei(ecke(f1, 2), {0.075, h, h}));
    EXPECT_DOUBLE_EQ(f1->Alpha, 45);
}

// Each step in the list has to end in a single field. One equal to the distance or above it needs
// no support between; zero, negative and NaN give no usable number of fields and end the same way.
TEST_F(Laufanlage, AStepThatGivesNoGapsLeavesOnlyTheEndPlates)
{
    // The distance between the end plates taken from a walkway itself, so
    // that the step equals it exactly.
    const double c = TLaufrost(QString(), 1.15, 1, 0).Fussplatten().back()->Punkt(0)->X + 0.075;
    for (double schritt : {c, 2.0, 0.0, -0.5, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()}) {
        TLaufrost rost(QString(), 1.15, schritt, 0);
        EXPECT_EQ(rost.Fussplatten().size(), 2u) << schritt;
    }
    // 1 / 0.999 is about 1.001, which rounds up to 2 fields and so 3 plates.
    TLaufrost eng(QString(), 1.15, c * 0.999, 0);
    EXPECT_EQ(eng.Fussplatten().size(), 3u) << "just below the distance: one support between";
}

// 2.85 / 1e-12 would ask for 2.85e12 fields. Their number is capped at LaufrostMaxFelder, which
// makes one plate more than that, and the cut is written to the log.
TEST_F(Laufanlage, AFileWithAMinuteStepCannotMakeEndlessSupports)
{
    TLaufrost rost(QString(), 3.0, 1e-12, 0);
    EXPECT_EQ(rost.Fussplatten().size(), size_t(LaufrostMaxFelder) + 1);
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("Laufrost:")));
}

TEST_F(Laufanlage, TheWalkwayStreamCarriesItsFieldsAndItsGeometry)
{
    TLaufrost rost(QStringLiteral("Rost ä"), 2.0, 0.6, dsdbKurzrost);
    rost.Verschieben(1, 2, 3);
    auto k = Kopie(rost);
    EXPECT_EQ(k->Name, rost.Name);
    EXPECT_DOUBLE_EQ(k->Laenge, 2.0);
    EXPECT_DOUBLE_EQ(k->Schritt, 0.6);
    EXPECT_EQ(k->Art, dsdbKurzrost);
    EXPECT_EQ(k->GetMengenTyp(), (TMengenTyp{htdsDachbegehung, dsdbKurzrost}));
    ASSERT_EQ(k->Fussplatten().size(), rost.Fussplatten().size());
    EXPECT_TRUE(Bei(ecke(k->Lauf(), 0), ecke(rost.Lauf(), 0)));

    TSteigTritt tritt(MitGeometrie);
    tritt.Verschieben(4, 0, 0);
    auto t = Kopie(tritt);
    ASSERT_TRUE(t->Fuss() && t->Tritt());
    EXPECT_TRUE(Bei(ecke(t->Tritt(), 0), {3.85, -0.15, 0.2}));
    EXPECT_STREQ(t->Tritt()->ClassName().toLatin1().constData(), "TLaufrostflaeche");

    // The snow guards' length and row are not in the stream.
    TSchneefanggitter gitter(2.5, 4);
    auto g = Kopie(gitter);
    // After reading, Laenge 0 does not mean a guard of one metre: the child area still measures
    // 2.5. The length of an opened guard has to be taken from its geometry.
    EXPECT_DOUBLE_EQ(g->Laenge, 0);
    EXPECT_EQ(g->Reihe, 0);
    ASSERT_TRUE(g->Gitter());
    EXPECT_NEAR(ecke(g->Gitter(), 3).X, 2.5, 1e-12) << "its geometry travels as a child";
}

// The XML holds position, name, length and step but no sub type, so Art comes back as 0 whatever
// the walkway had before. The plates are built anew from length and step.
TEST_F(Laufanlage, AWalkwayReadFromXmlHasSubTypeZeroAndItsGeometryRebuilt)
{
    TLaufrost rost(QStringLiteral("Steg"), 3.0, 0.5, dsdbEndlosrost);
    rost.Verschieben(10, 20, 5);
    pugi::xml_document doc;
    pugi::xml_node e = ZuXML(rost, doc);
    EXPECT_STREQ(e.name(), "TLaufrost");
    EXPECT_STREQ(e.attribute("Name").value(), "Steg");
    EXPECT_STREQ(e.attribute("Length").value(), "3.000");
    EXPECT_STREQ(e.attribute("Step").value(), "0.500");
    EXPECT_FALSE(e.first_child()) << "the geometry is not written";

    TLaufrost gelesen;
    gelesen.CreateFromXML(e, 300, 200);
    EXPECT_EQ(gelesen.Art, 0);
    EXPECT_EQ(gelesen.Name, QStringLiteral("Steg"));
    const std::vector<double> xs = plattenX(gelesen);
    ASSERT_EQ(xs.size(), 7u);
    // 10 - 0.075 + 0.475 = 10.4. Plates built before the position was known would stand near 0.4
    // instead.
    EXPECT_NEAR(xs[1], 10 - 0.075 + 0.475, 1e-9) << "built at the position";
    EXPECT_TRUE(Bei(ecke(gelesen.Lauf(), 0), {9.925, 19.875, 5.2}));
}

TEST_F(Laufanlage, XmlNumbersThatAreNoneKeepTheDefaults)
{
    struct Fall {
        const char* xml;
        double laenge, schritt;
        qint32 reihe;
    };
    // A decimal comma, the words nan and inf, and 1e400, which is beyond the range of a double,
    // all leave 0 in the field. A negative row is a valid integer and stays -2.
    for (const Fall f : {Fall{R"(<T Length="2.5" Step="0,5" Row="3"/>)", 2.5, 0, 3},
                         Fall{R"(<T Length="nan" Step="inf" Row="x"/>)", 0, 0, 0},
                         Fall{R"(<T Length="1e400" Row="-2"/>)", 0, 0, -2}}) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(f.xml));
        TLaufrost rost;
        rost.CreateFromXML(doc.first_child(), 300, 200);
        EXPECT_DOUBLE_EQ(rost.Laenge, f.laenge) << f.xml;
        EXPECT_DOUBLE_EQ(rost.Schritt, f.schritt) << f.xml;
        // With step 0 there is one field whatever the length, so even a walkway of length 0 has
        // its two end plates.
        EXPECT_EQ(rost.Fussplatten().size(), 2u) << f.xml;
        TSchneefanggitter gitter;
        gitter.CreateFromXML(doc.first_child(), 300, 200);
        EXPECT_DOUBLE_EQ(gitter.Laenge, f.laenge) << f.xml;
        EXPECT_EQ(gitter.Reihe, f.reihe) << f.xml;
    }
}

TEST_F(Laufanlage, TheTakeOffElementsNameTheClassAndTheWalkwayItsLength)
{
    TSteigTritt tritt(MitGeometrie);
    TLaufrost rost(QString(), 2.25, 0.5, dsdbLangrost);
    TSchneefanggitter gitter(0, 1);
    pugi::xml_document doc;
    for (TCADBase* teil : std::initializer_list<TCADBase*>{&tritt, &rost, &gitter})
        teil->AufmassToXML(doc);
    std::vector<pugi::xml_node> e;
    for (pugi::xml_node n : doc.children())
        e.push_back(n);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_STREQ(e[0].attribute("Typname").value(), "TSteigTritt");
    EXPECT_EQ(QString::fromUtf8(e[0].attribute("TypGUID").value()),
              GUIDToText(GetMengenTypGUID({htdsDachbegehung, dsdbStand})));
    EXPECT_FALSE(e[0].attribute("Menge"));
    EXPECT_STREQ(e[1].attribute("Typname").value(), "TLaufrost");
    EXPECT_STREQ(e[1].attribute("Menge").value(), "2.250");
    EXPECT_STREQ(e[2].attribute("Typname").value(), "TSchneefanggitter");
    EXPECT_EQ(QString::fromUtf8(e[2].attribute("TypGUID").value()),
              GUIDToText(GetMengenTypGUID({htdsSchneesicherung, dsssSchneefanggitter})));
}

// Level 1 gives the measure or the number. Without a number the step's text is empty, while the
// grille's shrinks from "2 (1,00m)" to "1,00m": the metre it is built with, not its length field
// of 0.
TEST_F(Laufanlage, HintsByLevel)
{
    TLaufrost rost(QStringLiteral("Laufrost 1"), 3, 0.5, 0);
    TSteigTritt tritt(MitGeometrie);
    tritt.Nummer = 7;
    TSchneefanggitter gitter(0, 0);
    gitter.Nummer = 2;
    // As the tree shows them before any take-off numbered them.
    TSteigTritt ohneNummer(MitGeometrie);
    TSchneefanggitter gitterOhneNummer(0, 0);
    struct Fall {
        TCADBase* teil;
        int level;
        QString text;
    };
    for (const Fall& f : {Fall{&rost, 0, QStringLiteral("Laufrost 1")}, Fall{&rost, 1, QStringLiteral("3,000m")},
                          Fall{&rost, 2, QString()}, Fall{&tritt, -1, QStringLiteral("Steigtritt")},
                          Fall{&tritt, 1, QStringLiteral("7")}, Fall{&ohneNummer, 1, QString()},
                          Fall{&gitter, 0, QStringLiteral("Schneefanggitter")},
                          Fall{&gitter, 1, QStringLiteral("2 (1,00m)")}, Fall{&gitterOhneNummer, 1, QStringLiteral("1,00m")}}) {
        // The text starts as "alt" so that a hint set to empty differs from one left alone, as
        // level -2 leaves it.
        QString text = QStringLiteral("alt");
        f.teil->GetHint(text, f.level, false);
        EXPECT_EQ(text, f.text) << f.teil->ClassName().toStdString() << " " << f.level;
    }
    QString text = QStringLiteral("alt");
    tritt.GetHint(text, -2, false);
    EXPECT_EQ(text, QStringLiteral("alt")) << "nothing below level -1";
}

// A length of 0 asks for fitting to the grid. Until then the area is built 1 m long while the
// field stays 0. Clone keeps the length, which the stream does not.
TEST_F(Laufanlage, AGrilleOfLengthZeroIsOneMetreLongUntilItSnaps)
{
    TSchneefanggitter null(0, 0);
    TSchneefanggitter lang(2.0, 0);
    EXPECT_TRUE(Bei(ecke(null.Gitter(), 2), {1, 0, 0.2}));
    EXPECT_TRUE(Bei(ecke(lang.Gitter(), 2), {2, 0, 0.2}));
    EXPECT_EQ(null.GetMengenTyp(), (TMengenTyp{htdsSchneesicherung, dsssSchneefanggitter}));
    std::unique_ptr<TCADBase> kopie(lang.Clone());
    auto* k = dynamic_cast<TSchneefanggitter*>(kopie.get());
    ASSERT_TRUE(k);
    EXPECT_DOUBLE_EQ(k->Laenge, 2.0);
    EXPECT_EQ(k->Count(), 1);
}

// The boundaries of the laying cells on the row through y, from their
// boxes: the oracle of the fitting.
std::vector<double> grenzenBei(TFlaeche& dach, double y)
{
    std::vector<double> xs;
    for (TFlaeche* zelle : TDachsystem::RasterZellen(&dach, true)) {
        RPunkt min, max;
        InitMinMax(min, max);
        zelle->GetMinMax(min, max);
        // A y on the line between two rows touches the cells of both, and both sets of boundaries
        // are collected. Neighbouring cells share a side, so an X closer than 1e-4 to one already
        // held counts as the same boundary.
        if (min.Y - 1e-9 <= y && y <= max.Y + 1e-9)
            for (double x : {min.X, max.X})
                if (std::none_of(xs.begin(), xs.end(), [&](double v) { return std::fabs(v - x) < 1e-4; }))
                    xs.push_back(x);
    }
    // The tests index by position from the left, so the order of the cells must not matter: xs[1]
    // and xs[size - 2] are the inner boundaries nearest to the ends.
    std::sort(xs.begin(), xs.end());
    return xs;
}

TEST_F(Laufanlage, AGrilleOfLengthZeroSpansTheInnerCellBoundariesOfItsRow)
{
    auto dach = aufmasstest::VerlegeDach();
    ASSERT_TRUE(dach->GetVerlegeraster());
    TSchneefanggitter gitter(0, 1);
    aufsDach(gitter, *dach, {2.05, 1.5, 0});
    // Read after snapping, which may shift the part; the boundaries have to be those of the row it
    // ended on.
    const double y = gitter.Y;
    const std::vector<double> xs = grenzenBei(*dach, y);
    // Four boundaries are the least that give two different inner ones, xs[1] and xs[2]; with
    // three, both would be xs[1].
    ASSERT_GE(xs.size(), 4u);
    TFlaeche* g = gitter.Gitter();
    ASSERT_EQ(g->Count(), 4);
    EXPECT_TRUE(Bei(ecke(g, 0), {xs[1], y, 0}));
    EXPECT_TRUE(Bei(ecke(g, 1), {xs[1], y, 0.2}));
    EXPECT_TRUE(Bei(ecke(g, 2), {xs[xs.size() - 2], y, 0.2}));
    EXPECT_TRUE(Bei(ecke(g, 3), {xs[xs.size() - 2], y, 0}));
    EXPECT_DOUBLE_EQ(gitter.Laenge, 0) << "the length stays 'fit to the grid'";

    // A grille with a length of its own keeps it.
    TSchneefanggitter fest(1.2, 1);
    aufsDach(fest, *dach, {2.05, 1.5, 0});
    EXPECT_NEAR(ecke(fest.Gitter(), 3).X - ecke(fest.Gitter(), 0).X, 1.2, 1e-9);
}

// The project XML gives a snow guard the length it is laid and priced with:
// fitted to the laying grid, or opened from a project file, whose stream
// keeps its geometry but not its length.
TEST_F(Laufanlage, TheXmlLengthOfASnowGuardIsTheLengthItIsLaidWith)
{
    auto dach = aufmasstest::VerlegeDach();
    TSchneefanggitter angepasst(0, 1);
    aufsDach(angepasst, *dach, {2.05, 1.5, 0});
    // GetLaenge gives the length laid, while the field Laenge stays 0. The bound of 1.0 rules out
    // that the grille merely kept its initial metre because no fitting took place.
    const double gelegt = angepasst.GetLaenge();
    ASSERT_GT(gelegt, 1.0);
    TSchneefanggitter gitter(2.5, 4);
    TSchneefangrundholz holz(1.5);
    std::unique_ptr<TSchneefanggitter> gitterGeoeffnet = Kopie(gitter);
    std::unique_ptr<TSchneefangrundholz> holzGeoeffnet = Kopie(holz);
    ASSERT_DOUBLE_EQ(gitterGeoeffnet->Laenge, 0);

    const struct {
        const char* fall;
        TSchneesicherung* teil;
        double laenge;
    } faelle[] = {
        {"ans Raster angepasst", &angepasst, gelegt},
        {"Gitter aus der Projektdatei", gitterGeoeffnet.get(), 2.5},
        {"Rundholz aus der Projektdatei", holzGeoeffnet.get(), 1.5},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        pugi::xml_document doc;
        pugi::xml_node e = ZuXML(*fall.teil, doc);
        // The attribute has three decimals, so rounding can shift it by half a millimetre;
        // GetLaenge itself is held to 1e-9.
        EXPECT_NEAR(std::stod(e.attribute("Length").value()), fall.laenge, 5e-4);
        EXPECT_NEAR(fall.teil->GetLaenge(), fall.laenge, 1e-9) << "what the LV charges";
    }
}

TEST_F(Laufanlage, ASnowGuardWhoseLineMeetsTooFewCellBoundariesKeepsItsGeometry)
{
    auto dach = aufmasstest::VerlegeDach();
    ASSERT_TRUE(dach->GetVerlegeraster());
    // Half a metre above the roof its line meets no cell.
    TSchneefanggitter gitter(0, 1);
    // A failed fitting changes no corner: the grille keeps the metre it was built with and the
    // move, so it runs from X 2 to 3 at height 0.5.
    aufsDach(gitter, *dach, {2, 1.5, 0.5});
    EXPECT_TRUE(Bei(ecke(gitter.Gitter(), 3), {3, 1.5, 0.5}));
    TSchneefangrundholz holz(0);
    aufsDach(holz, *dach, {2, 1.5, 0.5});
    EXPECT_TRUE(Bei(ecke(holz.KindFlaeche(0), 3), {3, 1.5, 0.5}));
    // A log that lost its facets is left as it is.
    TSchneefangrundholz leer(0);
    // Clear removes the children, so there is no facet 0 to take a line from. Snapping has to stop
    // there without building a new log.
    leer.Clear();
    aufsDach(leer, *dach, {2, 1.5, 0});
    EXPECT_EQ(leer.Count(), 0);
    const QString log = tmp.logText();
    EXPECT_TRUE(log.contains(QStringLiteral("TSchneefanggitter: die Linie trifft nur 0 Grenzen"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("TSchneefangrundholz: die Linie trifft nur 0 Grenzen")));
    EXPECT_TRUE(log.contains(QStringLiteral("TSchneefangrundholz: erste Facette ohne vier Ecken")));
}

// Placed at X 0.7 and at 3.3, the log comes out the same. Its anchor X moves to xs[1] too, and 26
// children show that the new body replaces the old one.
TEST_F(Laufanlage, ALogOfLengthZeroIsRebuiltBetweenTheInnerBoundariesAlongTheEaves)
{
    auto dach = aufmasstest::VerlegeDach();
    ASSERT_TRUE(dach->GetVerlegeraster());
    for (double x : {0.7, 3.3}) {
        TSchneefangrundholz holz(0);
        aufsDach(holz, *dach, {x, 1.5, 0});
        const std::vector<double> xs = grenzenBei(*dach, holz.Y);
        ASSERT_GE(xs.size(), 4u);
        // From the first inner boundary along the eaves direction (+X here)
        // to the last, whichever end the log lay nearer to.
        TFlaeche* facette = holz.KindFlaeche(0);
        EXPECT_NEAR(ecke(facette, 0).X, xs[1], 1e-9) << x;
        EXPECT_NEAR(ecke(facette, 3).X, xs[xs.size() - 2], 1e-9) << x;
        EXPECT_NEAR(holz.X, xs[1], 1e-9) << x;
        EXPECT_EQ(holz.Count(), 26);
    }
}

TEST_F(Laufanlage, TheLogIsA24SidedPrismWithTwoCaps)
{
    TSchneefangrundholz holz(2);
    ASSERT_EQ(holz.Count(), 26);
    TFlaeche* boden = holz.KindFlaeche(0);
    EXPECT_TRUE(Bei(ecke(boden, 0), {0, 0, 0})) << "the first facet lies on the anchor";
    EXPECT_TRUE(Bei(ecke(boden, 3), {2, 0, 0}));
    TFlaeche* kappe = holz.KindFlaeche(25);
    ASSERT_EQ(kappe->Count(), 24);
    // All facets 0.025 wide round one axis.
    const double r = 0.025 / (2 * std::sin(M_PI / 24));
    RPunkt mitte{};
    for (int i = 0; i < 24; ++i) {
        mitte.Y += ecke(kappe, i).Y / 24;
        mitte.Z += ecke(kappe, i).Z / 24;
    }
    for (int i = 0; i < 24; ++i) {
        EXPECT_NEAR(ecke(kappe, i).X, 2, 1e-12);
        EXPECT_NEAR(std::hypot(ecke(kappe, i).Y - mitte.Y, ecke(kappe, i).Z - mitte.Z), r, 1e-9) << i;
    }
    EXPECT_GT(mitte.Z, 0) << "the log lies above its anchor";
    EXPECT_TRUE(Bei(ecke(TSchneefangrundholz(0).KindFlaeche(0), 3), {1, 0, 0}));
}

// At 1:50 there are 6 lengthwise lines and 48 cap edges, 54 in all. At 1:20 each facet gives its
// four edges, 96 + 48 = 144, so an edge shared by two facets counts twice.
TEST_F(Laufanlage, ALogShowsSixLinesAndItsCapsFarOffAndAllFacetsClose)
{
    TSchneefangrundholz holz(1.5);
    const QRect rect(0, 0, 300, 200);
    struct Fall {
        double massstab;
        size_t kanten;
    };
    for (const Fall f : {Fall{50, 6 + 2 * 24}, Fall{20, 24 * 4 + 2 * 24}}) {
        setzeMassstab(f.massstab);
        TDetailKanten kanten;
        holz.PaintDetails(rect, kanten);
        EXPECT_EQ(kanten.size(), f.kanten) << "1:" << f.massstab;
        size_t lange = 0;
        // Facets are 0.025 wide, so just the lengthwise edges of 1.5 exceed 1 m: two for each of
        // the 24 facets at the close scale, 48.
        for (const auto& k : kanten)
            lange += k->Laenge() > 1;
        EXPECT_EQ(lange, f.massstab == 50 ? 6u : 48u) << "1:" << f.massstab;
        RecordingCanvas c;
        holz.Paint(rect, c);
        EXPECT_EQ(linienZahl(c), 0) << "unselected outside the detail view";
        holz.Selected = true;
        holz.Paint(rect, c);
        EXPECT_EQ(size_t(linienZahl(c)), f.kanten) << "selected, drawn whole";
        holz.Selected = false;
    }
}

// Bars at 0.05, 0.10 and so on up to 0.45 make 9 inside a grille of 0.5. The outline's four edges
// come first, so kanten[4] is the first bar.
TEST_F(Laufanlage, TheGrilleDrawsItsOutlineAndBarsEveryFiveCentimetres)
{
    const QRect rect(0, 0, 300, 200);
    // As built, and with its corners running the other way (as a fitting
    // may leave them): the bars start 5 cm from the end with the smaller X.
    for (bool umgekehrt : {false, true}) {
        TSchneefanggitter gitter(0.5, 0);
        // Replacing X by 0.5 - X swaps the ends but keeps the grille between 0 and 0.5, so both
        // runs expect the same bars.
        if (umgekehrt)
            for (int i = 0; i < 4; ++i)
                gitter.Gitter()->Punkt(i)->SetX(0.5 - gitter.Gitter()->Punkt(i)->X);
        setzeMassstab(50);
        TDetailKanten kanten;
        gitter.PaintDetails(rect, kanten);
        ASSERT_EQ(kanten.size(), 4u + 9u) << umgekehrt;
        EXPECT_EQ(kanten[4]->Farbe, 0xFF0000u);
        EXPECT_NEAR(kanten[4]->StartPunkt->X, 0.05, 1e-9) << umgekehrt;
        EXPECT_NEAR(kanten[4]->Laenge(), 0.2, 1e-9);
        DetailansichtAktiv = true;
        RecordingCanvas c;
        gitter.Paint(rect, c);
        EXPECT_EQ(linienZahl(c), 4 + 9) << "the screen shows the same bars";
        setzeMassstab(100);
        kanten.clear();
        gitter.PaintDetails(rect, kanten);
        EXPECT_EQ(kanten.size(), 4u) << "no bars below level 3";
        DetailansichtAktiv = false;
    }
}

TEST_F(Laufanlage, StepAndWalkwayDrawTheirPostsAndTheWalkingSurfaceItsGrid)
{
    const QRect rect(0, 0, 300, 200);
    TSteigTritt tritt(MitGeometrie);
    setzeMassstab(100);
    TDetailKanten kanten;
    tritt.PaintDetails(rect, kanten);
    // Foot plate 4, tread 4, the post.
    ASSERT_EQ(kanten.size(), 9u);
    EXPECT_NEAR(kanten.back()->Laenge(), 0.2, 1e-9) << "from the plate's middle up to the tread";
    setzeMassstab(50);
    kanten.clear();
    tritt.PaintDetails(rect, kanten);
    // The 0.3 m tread: 5 lines each way inside.
    EXPECT_EQ(kanten.size(), 9u + 10u);
    // Mode 4 drops the grid with the scale still at 1:50, so here the mode decides. Planart 2 then
    // drops everything. Both are put back before the walkway is drawn.
    Zeichenmodus = 4;
    kanten.clear();
    tritt.PaintDetails(rect, kanten);
    EXPECT_EQ(kanten.size(), 9u) << "no grid while a drawing is rendered for print";
    Planart = 2;
    kanten.clear();
    tritt.PaintDetails(rect, kanten);
    EXPECT_TRUE(kanten.empty()) << "nothing on a plan page of the report";
    Zeichenmodus = 1;
    Planart = 0;

    TLaufrost rost(QString(), 3.0, 0.5, 0);
    RecordingCanvas c;
    // At 1:100 the surface has no grid: 28 plate edges, 7 posts and 4 outline edges make 39, for
    // Paint and PaintDetails alike.
    rost.Selected = true;
    setzeMassstab(100);
    rost.Paint(rect, c);
    // Seven plates of four sides, seven posts, the walking surface's outline.
    EXPECT_EQ(linienZahl(c), 7 * 4 + 7 + 4);
    kanten.clear();
    rost.PaintDetails(rect, kanten);
    EXPECT_EQ(kanten.size(), 7u * 4 + 4 + 7);
}

// The two calls do separate work: AufRasterAusrichten takes the slope Alpha from Dachflaeche,
// AnFlaecheAusrichten the direction Gamma. The area has no corners here; its angles are enough.
TEST_F(Laufanlage, SnappingTiltsTheFootPlatesOntoTheSlopeAndTurningFollowsTheArea)
{
    TSteigTritt tritt(MitGeometrie);
    TFlaeche schraeg(0.0);
    schraeg.Alpha = 30;
    schraeg.Gamma = 90;
    tritt.Dachflaeche = &schraeg;
    tritt.AufRasterAusrichten(0, 0);
    EXPECT_DOUBLE_EQ(tritt.Fuss()->Alpha, 30);
    const RPunkt c0 = ecke(tritt.Fuss(), 0), c1 = ecke(tritt.Fuss(), 1);
    // Rise over plan length along the plate's edge is tan 30, about 0.577, so the corners are
    // tilted and not just the field Alpha.
    EXPECT_NEAR((c1.Z - c0.Z) / std::hypot(c1.X - c0.X, c1.Y - c0.Y), std::tan(M_PI / 6), 1e-9);
    tritt.AnFlaecheAusrichten(QRect(), nullptr, {});
    EXPECT_NEAR(tritt.Fuss()->Gamma, 90, 1e-9);
    // The turn is the difference to the angle already held, 90 - 90 = 0 this time; turning by the
    // full Gamma again would reach 180.
    tritt.AnFlaecheAusrichten(QRect(), nullptr, {});
    EXPECT_NEAR(tritt.Fuss()->Gamma, 90, 1e-9) << "once turned, nothing more";

    TLaufrost rost(QString(), 2, 0.5, 0);
    rost.Dachflaeche = &schraeg;
    rost.AufRasterAusrichten(0, 0);
    for (TFlaeche* p : rost.Fussplatten())
        EXPECT_DOUBLE_EQ(p->Alpha, 30);
    EXPECT_NEAR(ecke(rost.Lauf(), 0).Z, 0.2, 1e-12) << "the walking surface stays level";
}

// The stream finds a class by its name, so each name must be registered, create an object and
// clone as itself, not as a base class.
TEST_F(Laufanlage, EveryClassIsRegisteredAndCopiesKeepItsClassAndFields)
{
    TLaufrost rost(QStringLiteral("R"), 1.5, 0.4, dsdbKurzrost);
    std::unique_ptr<TCADBase> kopie(rost.Clone());
    auto* k = dynamic_cast<TLaufrost*>(kopie.get());
    ASSERT_TRUE(k);
    EXPECT_EQ(k->Art, dsdbKurzrost);
    EXPECT_EQ(k->Fussplatten().size(), rost.Fussplatten().size());
    for (const char* name : {"TSteigTritt", "TLaufrost", "TSchneefanggitter", "TSchneefangrundholz", "TLaufrostflaeche"}) {
        const TQivPersistentClass* cls = FindStreamClassByName(QString::fromLatin1(name));
        ASSERT_TRUE(cls) << name;
        std::unique_ptr<TCADBase> teil(dynamic_cast<TCADBase*>(cls->NewInstance()));
        std::unique_ptr<TCADBase> klon(teil->Clone());
        EXPECT_EQ(klon->ClassName(), QString::fromLatin1(name));
    }
    // The snow guards sit directly below the part base in the stream.
    EXPECT_EQ(TSchneefanggitter::StaticClass.Level(), TDachsystem::StaticClass.Level() + 1);
    EXPECT_EQ(TSchneefangrundholz::StaticClass.Level(), TDachsystem::StaticClass.Level() + 1);
}

TEST_F(Laufanlage, ABuildingReadsItsPartsFromXmlAndTurnsThemToTheirArea)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<Dach><Standardflaechen/><Dachsystemteile>
        <TSteigTritt X="5" Y="3" Z="0"/>
        <TLaufrost X="2" Y="3" Z="0" Name="Steg" Length="3.000" Step="0.500"/>
        <TSchneefangrundholz X="6" Y="2" Z="0" Length="0.000" Row="2"/></Dachsystemteile></Dach>)"));
    TDach d;
    TFlaeche* flaeche = MakeFlaeche({{0, 0}, {10, 0}, {10, 6}, {0, 6}});
    flaeche->Gamma = 90;
    d.Add(flaeche);
    d.CreateFromXML(doc.first_child(), 300, 200);
    TCADBase* teile = d.GetDachsystemteile();
    ASSERT_EQ(teile->Count(), 3);
    auto* rost = dynamic_cast<TLaufrost*>(teile->Child(1));
    auto* holz = dynamic_cast<TSchneefangrundholz*>(teile->Child(2));
    ASSERT_TRUE(rost && holz);
    EXPECT_EQ(rost->Dachflaeche, flaeche);
    EXPECT_EQ(rost->Fussplatten().size(), 7u);
    EXPECT_EQ(holz->Reihe, 2);
    // Turned about the position by the area's 90 degrees: along -Y now.
    EXPECT_NEAR(ecke(holz->KindFlaeche(0), 3).X, 6, 1e-9);
    EXPECT_NEAR(std::fabs(ecke(holz->KindFlaeche(0), 3).Y - 2), 1, 1e-9);

    // Written back, the parts stand under "Dachsystemteile" by class name.
    pugi::xml_document aus;
    d.SaveToXML(aus, 300, 200);
    pugi::xml_node liste = aus.first_child().child("Dachsystemteile");
    ASSERT_TRUE(liste);
    EXPECT_TRUE(liste.child("TLaufrost"));
    EXPECT_STREQ(liste.child("TSchneefangrundholz").attribute("Row").value(), "2");
}

} // namespace
