// The building's element in the project XML and its roof element in the
// WETO roof file.

#include "FlaecheTestSupport.h"
#include "building/Dachfenster.h"
#include "roofparts/Dachsystem.h"
#include "datapool/vubGUID.h"
#include "foundation/PascalFormat.h"

#include <QTextStream>
#include <sstream>

using namespace cadtest;

namespace {

// Two documents split the directions: doc takes what a building writes, in holds the text a
// building is read from. Both are members, so a node returned by schreibe stays valid until the
// test ends; pugixml nodes are mere handles into their document.
class DachXML : public CadFixture {
protected:
    // The building's element written into a fresh document, '.' as separator.
    pugi::xml_node schreibe(TDach& dach)
    {
        DecimalSeparatorGuard punkt(QLatin1Char('.'));
        dach.SaveToXML(doc, 300, 200);
        return doc.child("Dach");
    }
    std::unique_ptr<TDach> lies(const char* xml)
    {
        EXPECT_TRUE(in.load_string(xml));
        auto dach = std::make_unique<TDach>();
        DecimalSeparatorGuard punkt(QLatin1Char('.'));
        // pugixml drops the XML declaration when parsing with its default options, so the first
        // child is the building's element even for text that doc.save produced.
        dach->CreateFromXML(in.first_child(), 300, 200);
        return dach;
    }
    pugi::xml_document doc, in;
};

std::vector<std::string> kinder(pugi::xml_node e)
{
    std::vector<std::string> namen;
    for (pugi::xml_node c : e.children())
        namen.push_back(c.name());
    return namen;
}

std::vector<std::string> attribute(pugi::xml_node e)
{
    std::vector<std::string> namen;
    for (pugi::xml_attribute a : e.attributes())
        namen.push_back(std::string(a.name()) + "=" + a.value());
    return namen;
}

TEST_F(DachXML, WritesAttributesInOrderAndTheChildrenOnlyWhenPresent)
{
    TDach dach;
    dach.Name = QStringLiteral("Haus Süd");
    dach.RefPoint->X = 1.5;
    dach.RefPoint->Y = -2;
    dach.Grundwinkel = 30;
    dach.Typnummer = 7;
    dach.SetAufmassAusgabe(false);
    pugi::xml_node e = schreibe(dach);
    const std::string guid = dach.GUID->GetGUIDString().toStdString();
    EXPECT_EQ(attribute(e), (std::vector<std::string>{"Name=Haus Süd", "GUID=" + guid, "RefPointX=1.5", "RefPointY=-2",
                                                      "Grundwinkel=30", "Tag=7", "AufmassAusgabe=0"}));
    // No parts, no WETO text: only the always-present original areas.
    EXPECT_EQ(kinder(e), (std::vector<std::string>{"Standardflaechen"}));
    EXPECT_FALSE(e.child("Standardflaechen").first_child());
}

TEST_F(DachXML, WritesWetoTextAreasPartsAndOriginalsInThatOrder)
{
    TDach dach;
    dach.WetoRoofData = QStringLiteral("<a/>");
    // Both lists write their areas as _Flaeche_; what tells them apart is the level, directly
    // under the building for current areas and inside Standardflaechen for originals.
    dach.Add(MakeFlaeche({{0, 0}, {1, 0}, {1, 1}}));
    dach.OriginalFlaechen->Add(MakeFlaeche({{0, 0}, {2, 0}, {2, 2}}));
    dach.GetDachsystemteile()->Add(new TDachsystem());
    pugi::xml_node e = schreibe(dach);
    EXPECT_EQ(kinder(e), (std::vector<std::string>{"WetoRoofData", "_Flaeche_", "Dachsystemteile", "Standardflaechen"}));
    // The text looks like markup but must come back as plain text: it is escaped on writing and
    // adds no element of its own.
    EXPECT_STREQ(e.child("WetoRoofData").text().get(), "<a/>");
    EXPECT_EQ(kinder(e.child("Standardflaechen")), (std::vector<std::string>{"_Flaeche_"}));
}

TEST_F(DachXML, TheOriginalWallsTakeTheWindowsOfTheCurrentOnesBeforeTheyAreWritten)
{
    TDach dach;
    // Each call makes a new wall of the same shape, 6 wide and 3 high in the plane y = 0, because
    // the current list and the originals each need an object of their own.
    auto wand = [] {
        auto* w = new TFlaeche(0.0);
        w->InitFromArray(std::vector<RPunkt>{{0, 0, 0}, {0, 0, 3}, {6, 0, 3}, {6, 0, 0}}, ftWand, itNone);
        return w;
    };
    TFlaeche* aktuell = wand();
    dach.Add(aktuell);
    dach.OriginalFlaechen->Add(wand());
    QString meldung;
    // The window goes into the current wall alone. ASSERT stops here on failure, since the check
    // on the original says nothing without a window.
    ASSERT_TRUE(aktuell->FensterEinsetzenMitMassen(0, 1, 1.2, 1.3, true, meldung, false)) << meldung.toStdString();
    // The first _Flaeche_ is the original wall, the one nested in it the window. A missing level
    // yields a null node whose attribute reads as empty text, so the comparison fails without a
    // crash.
    pugi::xml_node original = schreibe(dach).child("Standardflaechen").child("_Flaeche_");
    EXPECT_STREQ(original.child("_Flaeche_").attribute("Wandfenster").value(), "1");
}

// One attribute text with the values expected from it. The name becomes part of the test's name,
// so it may hold letters, digits and underscores only.
struct AttributFall {
    const char* name;
    const char* xml;
    double refX;
    qint32 typnummer;
};

class DachXMLAttribute : public DachXML, public ::testing::WithParamInterface<AttributFall> {};

TEST_P(DachXMLAttribute, ReadsNumbersWithCommaOrPointAndBadTextAsZero)
{
    // The guard in lies sets the point, yet the comma is accepted too: 1,5 and 1.5 both give 1.5.
    std::unique_ptr<TDach> dach = lies(GetParam().xml);
    EXPECT_DOUBLE_EQ(dach->RefPoint->X, GetParam().refX);
    EXPECT_EQ(dach->Typnummer, GetParam().typnummer);
}

// Tag is a whole number: 2.5 is not cut to 2 but counts as unreadable and gives 0. A missing Tag
// differs from an unreadable one, as it leaves -1.
INSTANTIATE_TEST_SUITE_P(Faelle, DachXMLAttribute,
                         ::testing::Values(AttributFall{"Komma", R"(<Dach RefPointX="1,5" Tag="4"/>)", 1.5, 4},
                                           AttributFall{"PunktUndTagOhneZahl", R"(<Dach RefPointX="1.5" Tag="abc"/>)", 1.5, 0},
                                           AttributFall{"KeineZahl", R"(<Dach RefPointX="x" Tag="-3"/>)", 0, -3},
                                           AttributFall{"TagMitKomma", R"(<Dach Tag="2.5"/>)", 0, 0},
                                           AttributFall{"Leer", R"(<Dach/>)", 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DachXML, ReadsBackWhatItWrote)
{
    TDach dach;
    dach.Name = QStringLiteral("A<B & \"C\"");
    dach.RefPoint->X = 3.25;
    dach.RefPoint->Y = 4;
    dach.Grundwinkel = -45;
    dach.Typnummer = 12;
    dach.WetoRoofData = QStringLiteral("roof data");
    dach.Add(MakeFlaeche({{0, 0}, {1, 0}, {1, 1}}));
    dach.OriginalFlaechen->Add(MakeFlaeche({{0, 0}, {2, 0}, {2, 2}}));
    dach.OriginalFlaechen->Add(MakeFlaeche({{5, 0}, {6, 0}, {6, 2}}));
    dach.SetAufmassAusgabe(false);
    schreibe(dach);
    // Going through text instead of handing over the node makes escaping and parsing part of the
    // round trip; the name holds the characters that need it.
    std::ostringstream text;
    doc.save(text);
    std::unique_ptr<TDach> gelesen = lies(text.str().c_str());
    EXPECT_EQ(gelesen->Name, dach.Name);
    EXPECT_EQ(gelesen->GUID->GetGUIDString(), dach.GUID->GetGUIDString());
    EXPECT_DOUBLE_EQ(gelesen->RefPoint->X, 3.25);
    EXPECT_DOUBLE_EQ(gelesen->RefPoint->Y, 4);
    EXPECT_DOUBLE_EQ(gelesen->Grundwinkel, -45);
    EXPECT_EQ(gelesen->Typnummer, 12);
    EXPECT_EQ(gelesen->WetoRoofData, dach.WetoRoofData);
    EXPECT_FALSE(gelesen->GetAufmassAusgabe());
    EXPECT_EQ(gelesen->Count(), 1);
    EXPECT_EQ(gelesen->OriginalFlaechen->Count(), 2);
}

TEST_F(DachXML, ReadsValuesOriginalsAndSkipsStrangersInsideTheLists)
{
    std::unique_ptr<TDach> dach = lies(R"(<Dach GUID="kein GUID">
        <Standardwerte Class="TSattelDach">
          <Standardwert Name="1" Value="10"/><Standardwert Name="2"/><Standardwert Value="2,5"/>
        </Standardwerte>
        <Standardflaechen><_Flaeche_ Typ="Wand"/><Fremd/><_Flaeche_ Typ="Dachflaeche"/></Standardflaechen>
        <Dachsystemteile><TPunkt X="1"/><TDachsystem/><Unbekannt/></Dachsystemteile>
      </Dach>)");
    // Values are taken in document order, whatever their Name: the second has no Value and gives
    // 0, the third has no Name and still gives 2.5.
    EXPECT_EQ(dach->WerteArray, (std::vector<double>{10, 0, 2.5}));
    ASSERT_EQ(dach->OriginalFlaechen->Count(), 2);
    EXPECT_EQ(static_cast<TFlaeche*>(dach->OriginalFlaechen->Child(0))->Typ, ftWand);
    EXPECT_EQ(dach->Count(), 0);
    // An element name in the parts list names no class the reader may build.
    EXPECT_EQ(dach->GetDachsystemteile()->Count(), 0);
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("\"TPunkt\" übergangen")));
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("\"Unbekannt\" übergangen")));
    // Unreadable GUID text gives the null GUID; reading neither throws nor makes up a new one.
    EXPECT_TRUE(IsNullGUID(dach->GUID->GUID));
}

TEST_F(DachXML, ABuildingShowingOtherAreasTakesNoneFromTheFile)
{
    in.load_string(R"(<Dach><_Flaeche_ Typ="Dachflaeche"/></Dach>)");
    TDachfensterKombination kombination;
    // A combination's children are the areas of its own elements, index by index. An area taken
    // from the file would belong to no element and break that pairing.
    kombination.CreateFromXML(in.first_child(), 300, 200);
    EXPECT_EQ(kombination.Count(), 0);
}

TEST_F(DachXML, AnUnknownChildOfTheBuildingIsAnError)
{
    // Strangers are skipped inside the lists, but directly under the building they stop the
    // reading.
    in.load_string(R"(<Dach><_Flaeche_/><Fremd/></Dach>)");
    TDach dach;
    try {
        dach.CreateFromXML(in.first_child(), 300, 200);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("unexpected Nodetype in TDach.CreateFromXML Fremd"));
    }
}

// --- WETO -------------------------------------------------------------------------------

// An area standing upright over the plan segment (x0,y0)-(x1,y1) as a wall,
// or a roof area with a direction, overhang and pitch.
TFlaeche* Wand(double x0, double y0, double x1, double y1, double gamma)
{
    auto* f = new TFlaeche(0.0);
    f->InitFromArray(std::vector<RPunkt>{{x0, y0, 0}, {x1, y1, 0}, {x1, y1, 3}, {x0, y0, 3}}, ftWand, itNone);
    // Gamma comes from the caller, not from the corners; it is what pairs a wall with its roof
    // area.
    f->Gamma = gamma;
    return f;
}

TFlaeche* DachAuf(double gamma, double ueberstand, double alpha, double z, double y0 = 0, double y1 = 4)
{
    auto* f = new TFlaeche(0.0);
    // One plane for every band: z rises by half of y.
    const double z0 = z + 0.5 * y0, z1 = z + 0.5 * y1;
    // With z = 3 the band y 5 to 9 gets the heights 5.5 and 7.5, on the same plane as a band
    // starting at 0. In x it overlaps walls from 0 to 10 by 1 on both sides.
    f->InitFromArray(std::vector<RPunkt>{{-1, y0, z0}, {11, y0, z0}, {11, y1, z1}, {-1, y1, z1}}, ftDach, itNone);
    f->Gamma = gamma;
    f->Ueberstand = ueberstand;
    // Alpha is set independently of the corners, whose slope of one half is about 26.6 degrees.
    f->Alpha = alpha;
    return f;
}

QString weto(TDach& dach)
{
    DecimalSeparatorGuard punkt(QLatin1Char('.'));
    QString text;
    QTextStream datei(&text);
    dach.WriteWetoXML(datei);
    datei.flush();
    return text;
}

class Weto : public CadFixture {};

TEST_F(Weto, ABuildingWithoutWallsWritesOnlyTheRoofLines)
{
    TDach dach;
    dach.Name = QStringLiteral("A<B & \"C\"");
    dach.OriginalFlaechen->Add(DachAuf(0, 0.5, 30, 3));
    // A wall without corners has no place to give.
    auto* ohneEcken = new TFlaeche(0.0);
    ohneEcken->Typ = ftWand;
    dach.OriginalFlaechen->Add(ohneEcken);
    const QString text = weto(dach);
    // The floor level was not set, so its initial 2.8 appears, with three decimals. Neither the
    // roof area nor the wall without corners opens a section.
    EXPECT_EQ(text, QStringLiteral("<roof name=\"A&lt;B &amp; &quot;C&quot;\" atticfloorlevel=\"2.800\">\n</roof>\n"));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.toUtf8().constData()));
    EXPECT_STREQ(doc.child("roof").attribute("name").value(), "A<B & \"C\"");
}

TEST_F(Weto, AWallSectionHasOneCreaseOfItsRoofArea)
{
    TDach dach;
    dach.Dachgeschosshoehe = 1;
    dach.OriginalFlaechen->Add(Wand(0, 0, 10, 0, 0));
    dach.OriginalFlaechen->Add(DachAuf(0, 0.5, 30, 3.5));
    // The crease height is the roof's height at the wall above the attic floor: 3.5 - 1 = 2.5. The
    // overhang of 0.5 is written but not subtracted.
    EXPECT_EQ(weto(dach), QStringLiteral("<roof name=\"Haus\" atticfloorlevel=\"1.000\">\n"
                                         " <section x=\"0\" y=\"0\" x2=\"0\" y2=\"0\">\n"
                                         "    <crease overhang=\"0.5\" pitch=\"30\" height=\"2.5\" />\n"
                                         " </section>\n"
                                         "</roof>\n"));
}

// Where the roof area of a wall is found: after it, before it (over other
// walls), among the auxiliary areas, among the current areas.
struct SucheFall {
    // Chooses the layout in the test and names the case; one of the three indexes below is set,
    // the others are -1.
    const char* was;
    int original;   // index into the originals, or -1
    int hilfe;      // index into the auxiliary areas, or -1
    int aktuell;    // index into the current areas, or -1
};

class WetoSuche : public CadFixture, public ::testing::WithParamInterface<SucheFall> {};

TEST_P(WetoSuche, FindsTheRoofAreaInTheGivenOrder)
{
    const SucheFall& fall = GetParam();
    TDach dach;
    TCADBase& o = *dach.OriginalFlaechen;
    TFlaeche* wand = Wand(0, 0, 10, 0, 0);
    if (std::string(fall.was) == "vorwaerts") {
        o.Add(DachAuf(90, 0, 30, 3)); // before, but another direction is not asked
        o.Add(wand);
        o.Add(Wand(10, 0, 10, 5, -90));
        o.Add(DachAuf(0, 0, 30, 3));
    } else if (std::string(fall.was) == "rueckwaerts") {
        // The area behind the wall has Gamma 90 and does not fit, so the search turns back, passes
        // the neighbouring wall and finds index 0.
        o.Add(DachAuf(0, 0, 30, 3));
        o.Add(Wand(10, 0, 10, 5, -90));
        o.Add(wand);
        o.Add(DachAuf(90, 0, 30, 3)); // the first one after it has another direction
    } else {
        // The originals hold no area with Gamma 0, so both directions fail there. The auxiliary
        // areas come next, before the current ones: the band -1 to 1 would fit in both cases but
        // counts only when no auxiliary area matches.
        o.Add(wand);
        o.Add(DachAuf(90, 0, 30, 3));
        dach.Hilfsflaechen->Add(DachAuf(90, 0, 90, 3));
        if (fall.hilfe >= 0)
            dach.Hilfsflaechen->Add(DachAuf(0, 0, 90, 3));
        // Among current areas the direction is not enough; all three have it. The wall lies at y =
        // 0, which only the second band covers.
        dach.Add(DachAuf(0, 0, 30, 3, 5, 9)); // holds no corner of the wall
        dach.Add(DachAuf(0, 0, 30, 3, -1, 1));
        dach.Add(DachAuf(0, 0, 30, 3, 10, 12));
    }
    TFlaeche* erwartet = fall.original >= 0 ? static_cast<TFlaeche*>(o.Child(fall.original))
                         : fall.hilfe >= 0  ? static_cast<TFlaeche*>(dach.Hilfsflaechen->Child(fall.hilfe))
                                            : static_cast<TFlaeche*>(dach.Child(fall.aktuell));
    EXPECT_EQ(dach.WetoDachflaecheZu(*wand), erwartet);
}

INSTANTIATE_TEST_SUITE_P(Faelle, WetoSuche,
                         ::testing::Values(SucheFall{"vorwaerts", 3, -1, -1}, SucheFall{"rueckwaerts", 0, -1, -1},
                                           SucheFall{"hilfe", -1, 1, -1}, SucheFall{"aktuell", -1, -1, 1}),
                         [](const auto& info) { return std::string(info.param.was); });

TEST_F(Weto, AWallWithoutRoofAreaRaisesAfterTheLinesBeforeIt)
{
    TDach dach;
    dach.OriginalFlaechen->Add(Wand(0, 0, 10, 0, 0));
    dach.OriginalFlaechen->Add(DachAuf(0, 0, 30, 3));
    dach.OriginalFlaechen->Add(Wand(10, 0, 10, 5, -90));
    DecimalSeparatorGuard punkt(QLatin1Char('.'));
    QString text;
    QTextStream datei(&text);
    try {
        dach.WriteWetoXML(datei);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Der Wandfläche folgt keine Dachfläche mit gleichem Gamma!"));
    }
    datei.flush();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" </section>\n")));
}

TEST_F(Weto, RoofWindowsOnTheRoofAreaGoIntoItsCrease)
{
    FixtureProjekt fp;
    TDach& dach = *fp.dach;
    // Windows are added to the project, not to the building, so the building must be one that
    // stands in a project. Clearing both lists leaves just the areas set up below.
    dach.Clear();
    dach.OriginalFlaechen->Clear();
    dach.OriginalFlaechen->Add(Wand(0, 0, 10, 0, 0));
    dach.OriginalFlaechen->Add(DachAuf(0, 0, 30, 3));
    dach.Add(DachAuf(0, 0, 30, 3, 0, 2)); // a current area lying wholly in the original
    // The corners follow the roof's plane z = 3 + y / 2: 3.25 at y = 0.5 and 3.75 at y = 1.5.
    auto fensterBei = [&](double x) {
        auto* fenster = new TDachFenster();
        auto* umriss = new TFlaeche(0.0);
        umriss->InitFromArray(
            std::vector<RPunkt>{{x, 0.5, 3.25}, {x + 1, 0.5, 3.25}, {x + 1, 1.5, 3.75}, {x, 1.5, 3.75}}, ftFenster,
            itFenster);
        fenster->Add(umriss);
        fp.projekt.Add(fenster);
    };
    fensterBei(1);
    fensterBei(30); // over no roof area
    // Damaged windows: no outline, an outline of three corners.
    fp.projekt.Add(new TDachFenster());
    auto* dreieck = new TDachFenster();
    dreieck->Add(MakeFlaeche({{1, 0.5}, {2, 0.5}, {2, 1.5}}, 3.25));
    fp.projekt.Add(dreieck);
    const QString text = weto(dach);
    // With a window the crease becomes an element with content. The closing line follows right
    // after the first window, so the other three left nothing in it. The height is 3 - 2.8 = 0.2;
    // the double space before x3 belongs to the format.
    EXPECT_TRUE(text.contains(QStringLiteral("    <crease overhang=\"0\" pitch=\"30\" height=\"0.2\">\n"
                                             "          <window x1=\"1\" y1=\"0.5\" z1=\"3.25\" x2=\"2\" y2=\"0.5\" "
                                             "z2=\"3.25\"  x3=\"2\" y3=\"1.5\" z3=\"3.75\" x4=\"1\" y4=\"1.5\" "
                                             "z4=\"3.75\" />\n"
                                             "    </crease>\n")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("x1=\"30\"")));
}

} // namespace
