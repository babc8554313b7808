// How an area leaves the program: project XML, STL facets, triangle and
// house-text lines, its hint and inner angles.
#include "AufmassTestSupport.h"

#include "cad/aufmasskonstanten.h"
#include "foundation/GuidCompat.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"

#include <QBuffer>
#include <QTextStream>
#include <pugixml.hpp>
#include <sstream>

using namespace cadtest;
using namespace aufmasstest;

namespace {

// Runs with a decimal comma, so output that must always use a point shows at once if it follows
// the default format settings. Those settings and the STL centre are global and are put back after
// each test.
class FlaecheAustausch : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        DefaultFormatSettings().DecimalSeparator = QLatin1Char(',');
        DefaultFormatSettings().ThousandSeparator = QLatin1Char('.');
        STLZentrumGueltig = false;
    }
    void TearDown() override
    {
        STLZentrumGueltig = false;
        ResetDefaultFormatSettings();
        CadFixture::TearDown();
    }
};

// Rises 3 over a depth of 3, a slope of 45 degrees, so heights and tilt are not zero in the tests
// that use it.
std::unique_ptr<TFlaeche> Dachflaeche()
{
    const std::vector<RPunkt> ecken{{0, 0, 0}, {4, 0, 0}, {4, 3, 3}, {0, 3, 3}};
    return CreateFromArray<TFlaeche>(ecken, ftDach, itNone, 0);
}

// The node belongs to doc and is valid only as long as doc lives. It is the document's first
// child, so each area needs a document of its own.
pugi::xml_node Gespeichert(pugi::xml_document& doc, TFlaeche& f)
{
    f.SaveToXML(doc, 300, 200);
    return doc.first_child();
}

std::unique_ptr<TFlaeche> Gelesen(pugi::xml_node node)
{
    auto f = std::make_unique<TFlaeche>();
    // The same two numbers as in Gespeichert, so that writing and reading use matching arguments.
    f->CreateFromXML(node, 300, 200);
    return f;
}

std::unique_ptr<TFlaeche> AusText(const char* xml)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml));
    // The document ends with this function, so the area returned may not hold on to any node of
    // it.
    return Gelesen(doc.first_child());
}

std::vector<std::string> Attributnamen(pugi::xml_node n)
{
    std::vector<std::string> namen;
    for (pugi::xml_attribute a : n.attributes())
        namen.push_back(a.name());
    return namen;
}

std::vector<std::string> Kindnamen(pugi::xml_node n)
{
    std::vector<std::string> namen;
    for (pugi::xml_node c : n.children())
        namen.push_back(c.name());
    return namen;
}

// --- XML ---------------------------------------------------------------------------------

TEST_F(FlaecheAustausch, XmlRoundTripKeepsOutlineKindsNameIdentityAndOverhang)
{
    auto f = Dachflaeche();
    f->Name = QStringLiteral("Süd");
    f->Ueberstand = 0.3;
    f->CoverageLength = 2.8;
    f->UnterTyp = itGaube;
    DefaultFormatSettings().DecimalSeparator = QLatin1Char('.'); // as the project writer sets it
    pugi::xml_document doc;
    pugi::xml_node e = Gespeichert(doc, *f);
    EXPECT_STREQ(e.name(), "_Flaeche_");
    // Comparing the list as a whole fixes the order of the attributes as well as their names.
    EXPECT_EQ(Attributnamen(e), (std::vector<std::string>{"Name", "GUID", "TYPGUID", "Typ", "UnterTyp", "Ueberstand",
                                                           "Traufhoehe", "AufmassAusgabe", "CoverageLength"}));
    EXPECT_STREQ(e.attribute("Typ").value(), "Dachflaeche");
    EXPECT_STREQ(e.attribute("UnterTyp").value(), "Gaube");
    EXPECT_STREQ(e.attribute("Ueberstand").value(), "0.3");
    EXPECT_STREQ(e.attribute("CoverageLength").value(), "2.8");
    EXPECT_STREQ(e.attribute("AufmassAusgabe").value(), "1");
    EXPECT_EQ(QString::fromUtf8(e.attribute("GUID").value()), GUIDToText(f->GUID));
    const std::vector<std::string> kinder = Kindnamen(e);
    // Four points, then "Polygone" and "Grundlinie". An area without cut-outs has no nested area
    // element.
    ASSERT_EQ(kinder.size(), 6u);
    EXPECT_EQ(kinder.front(), "TPunkt");
    EXPECT_EQ(kinder[4], "Polygone");
    EXPECT_EQ(kinder[5], "Grundlinie");

    auto g = Gelesen(e);
    EXPECT_EQ(g->Typ, ftDach);
    EXPECT_EQ(g->UnterTyp, itGaube);
    EXPECT_EQ(g->Name, f->Name);
    EXPECT_EQ(g->GUID, f->GUID);
    EXPECT_DOUBLE_EQ(g->Ueberstand, 0.3);
    EXPECT_DOUBLE_EQ(g->CoverageLength, 2.8);
    ASSERT_EQ(Ecken(*g).size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(g->Punkt(i)->IsAt(f->Punkt(i)->GetPosition())) << i;
    // Alpha is not among the attributes, so it has to come out of the geometry that was read;
    // hence a tolerance instead of an exact match.
    EXPECT_NEAR(g->Alpha, f->Alpha, 1e-9);
}

TEST_F(FlaecheAustausch, XmlNestsCutOutsAndKeepsFlatRoofChildrenOut)
{
    auto f = Rechteck(10, 10);
    TFlaeche* ebene = f.get();
    for (int tiefe = 1; tiefe <= 3; ++tiefe) {
        // Each level is inset by 1 on all sides: 8 x 8 at (1, 1), then 6 x 6 at (2, 2), then 4 x 4
        // at (3, 3), so each lies inside the one before.
        auto fehl = Rechteck(10 - 2 * tiefe, 10 - 2 * tiefe, tiefe, tiefe, ftDach, itFehl);
        // Taken before release, because the list owns the cut-out from the next line on. The
        // pointer stays good as long as the outermost area lives.
        TFlaeche* naechste = fehl.get();
        ebene->Fehlflaechen->Add(fehl.release());
        ebene = naechste;
    }
    pugi::xml_document doc;
    pugi::xml_node e = Gespeichert(doc, *f);
    // Added by hand with a point inside. Reading must take it neither as a cut-out nor as a source
    // of a fifth corner, which the last two checks look at.
    e.append_child("_Flachdachflaeche_").append_child("TPunkt");
    auto g = Gelesen(e);
    TFlaeche* f2 = g.get();
    for (int tiefe = 1; tiefe <= 3; ++tiefe) {
        ASSERT_EQ(f2->Fehlflaechen->Count(), 1) << tiefe;
        // The levels were built as plain TFlaeche objects; nesting in the XML is what makes them
        // TFehlFlaeche when read.
        f2 = dynamic_cast<TFehlFlaeche*>(f2->Fehlflaechen->Child(0));
        ASSERT_NE(f2, nullptr);
        EXPECT_EQ(f2->UnterTyp, itFehl);
        EXPECT_EQ(Ecken(*f2).size(), 4u);
    }
    EXPECT_EQ(f2->Fehlflaechen->Count(), 0);
    EXPECT_EQ(g->Count(), 4);
}

// Each level opens with a single point and closes only after all levels inside it, so the elements
// sit in each other and not side by side.
std::string Verschachtelt(int ebenen)
{
    std::string xml;
    for (int i = 0; i < ebenen; ++i)
        xml += "<_Flaeche_><TPunkt X=\"0\" Y=\"0\" Z=\"0\"/>";
    for (int i = 0; i < ebenen; ++i)
        xml += "</_Flaeche_>";
    return xml;
}

TEST_F(FlaecheAustausch, XmlCutOutNestingIsBounded)
{
    // 17 elements are the outer area and 16 levels of cut-outs, the deepest accepted; one more
    // throws. The last case shows that the limit acts during the descent, before the recursion can
    // use up the stack.
    EXPECT_NO_THROW(AusText(Verschachtelt(17).c_str()));
    EXPECT_THROW(AusText(Verschachtelt(18).c_str()), EReadError);
    EXPECT_THROW(AusText(Verschachtelt(100000).c_str()), EReadError);
}

TEST_F(FlaecheAustausch, XmlIntersectionPointsComeBackAsPlainPoints)
{
    auto f = Rechteck(4, 4);
    // Lies on the left edge between corners 0 and 1, so it must come back at index 1 for the
    // outline to keep its order.
    f->Insert(1, new TSchnittpunkt(RPunkt{0, 2, 0}, false));
    pugi::xml_document doc;
    pugi::xml_node e = Gespeichert(doc, *f);
    EXPECT_EQ(Kindnamen(e)[1], "TPunkt");
    // Reading also accepts the element under this name. Y and Z are left out and count as 0, which
    // gives the point (2, 0, 0) checked at the end.
    e.append_child("TSchnittpunkt").append_attribute("X") = "2";
    auto g = Gelesen(e);
    ASSERT_EQ(g->Count(), 6);
    // Compares the exact class name; a cast to TPunkt would not rule out a derived class.
    for (int i = 0; i < g->Count(); ++i)
        EXPECT_EQ(g->Child(i)->ClassType().ClassName(), QStringLiteral("TPunkt")) << i;
    EXPECT_TRUE(g->Punkt(1)->IsAt({0, 2, 0}));
    EXPECT_TRUE(g->Punkt(5)->IsAt({2, 0, 0}));
}

TEST_F(FlaecheAustausch, XmlAttributeValuesAreMatchedExactly)
{
    struct Fall {
        const char* attribute;
        bool aufmass;
        TInternalType unterTyp;
        bool wandfenster;
    };
    // The two switches lean opposite ways. AufmassAusgabe is off only for "0", so "true" and a
    // missing attribute leave it on; Wandfenster is on only for "1", so "yes" leaves it off.
    // UnterTyp is case-sensitive, and an unknown text gives itNone.
    const Fall faelle[] = {
        {"AufmassAusgabe=\"0\"", false, itNone, false},
        {"AufmassAusgabe=\"1\"", true, itNone, false},
        {"AufmassAusgabe=\"true\"", true, itNone, false},
        {"", true, itNone, false},
        {"UnterTyp=\"Gaube\"", true, itGaube, false},
        {"UnterTyp=\"gaube\"", true, itNone, false},
        {"UnterTyp=\"Attika Außenflaeche\"", true, itAttikaAussen, false},
        {"Wandfenster=\"1\"", true, itNone, true},
        {"Wandfenster=\"0\"", true, itNone, false},
        {"Wandfenster=\"yes\"", true, itNone, false},
    };
    for (const Fall& fall : faelle) {
        // The element has no points at all, so this also shows that an area without corners can be
        // read.
        const std::string xml = std::string("<_Flaeche_ Typ=\"Wand\" ") + fall.attribute + "/>";
        auto f = AusText(xml.c_str());
        EXPECT_EQ(f->GetAufmassAusgabe(), fall.aufmass) << fall.attribute;
        EXPECT_EQ(f->UnterTyp, fall.unterTyp) << fall.attribute;
        EXPECT_EQ(f->IstWandfenster(), fall.wandfenster) << fall.attribute;
        EXPECT_EQ(f->Typ, ftWand);
    }
}

TEST_F(FlaecheAustausch, XmlTakeOffClassGuidOfWallsAndUnclassifiedAreas)
{
    const TMengenTypFamilie* wand = UnterTypFamilie(htWandflaechen);
    auto unbekannt = Rechteck(4, 4, 0, 0, ftUnbekannt);
    pugi::xml_document doc;
    // An area of unknown kind is filed under the walls, in the row for wftAny, counted from the
    // first row of the wall family.
    EXPECT_EQ(QString::fromUtf8(Gespeichert(doc, *unbekannt).attribute("TYPGUID").value()),
              GUIDToText(MengenTypGUIDs[wand->ErsteZeile + wftAny]));
    auto dach = Dachflaeche();
    // A second document is needed, since Gespeichert would hand back the first area again from a
    // shared one.
    pugi::xml_document doc2;
    EXPECT_EQ(QString::fromUtf8(Gespeichert(doc2, *dach).attribute("TYPGUID").value()),
              GUIDToText(GetMengenTypGUID(dach->GetMengenTyp())));
    // A file with a damaged GUID keeps the new identity.
    auto f = AusText("<_Flaeche_ GUID=\"kaputt\"/>");
    EXPECT_FALSE(IsNullGUID(f->GUID));
}

// --- STL, triangles, inner angles ---------------------------------------------------------

struct Facette {
    RPunkt normale;
    std::vector<RPunkt> ecken;
};

std::vector<Facette> Facetten(const QByteArray& text)
{
    std::vector<Facette> facetten;
    std::istringstream in(text.toStdString());
    std::string zeile;
    while (std::getline(in, zeile)) {
        // getline splits at the line feed only, so the carriage return is still at the end. This
        // checks the line ends of the entire output along the way.
        EXPECT_TRUE(!zeile.empty() && zeile.back() == '\r');
        std::istringstream z(zeile);
        std::string wort;
        z >> wort;
        if (wort == "facet") {
            // Skips the word "normal" to get to the three numbers.
            z >> wort;
            Facette f;
            z >> f.normale.X >> f.normale.Y >> f.normale.Z;
            facetten.push_back(f);
        } else if (wort == "vertex") {
            RPunkt p;
            z >> p.X >> p.Y >> p.Z;
            // Relies on a "facet" line having come before; with none there would be no last
            // element to add to.
            facetten.back().ecken.push_back(p);
        }
    }
    return facetten;
}

QByteArray Stl(TFlaeche& f)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    f.WriteEinzelflaechen(puffer);
    return puffer.data();
}

TEST_F(FlaecheAustausch, StlRoofFacetsFaceUpwardsWithPointDecimals)
{
    // All five corners lie on the plane z = 0.5 y - 1.25, for instance 0.5 * 2.5 - 1.25 = 0 for
    // the first, so the three triangles share one tilt.
    auto f = CreateFromArray<TFlaeche>(std::vector<RPunkt>{{1, 2.5, 0}, {4, 0, -1.25}, {6, 3, 0.25}, {3, 6, 1.75}, {0, 5, 1.25}},
                                       ftDach, itNone, 0);
    const QByteArray text = Stl(*f);
    EXPECT_TRUE(text.startsWith("  facet normal "));
    EXPECT_TRUE(text.contains("\r\n    outer loop\r\n"));
    EXPECT_TRUE(text.contains("      vertex 1.000000 2.500000 0.000000\r\n")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("    endloop\r\n  endfacet\r\n"));
    // The fixture has set a decimal comma, which would show up here if the numbers were formatted
    // with the default settings.
    EXPECT_FALSE(text.contains(','));
    const std::vector<Facette> facetten = Facetten(text);
    EXPECT_EQ(facetten.size(), 3u); // five corners, three triangles
    for (const Facette& fa : facetten) {
        EXPECT_GE(fa.normale.Z, 0.0);
        // The squared length is 1 only within the rounding of the printed decimals, hence the wide
        // tolerance.
        EXPECT_NEAR(fa.normale.X * fa.normale.X + fa.normale.Y * fa.normale.Y + fa.normale.Z * fa.normale.Z, 1.0,
                    1e-5);
        EXPECT_EQ(fa.ecken.size(), 3u);
    }
}

TEST_F(FlaecheAustausch, StlWallsOfAClosedBoxFaceAwayFromTheCentre)
{
    // The four sides and the floor of a 4 x 3 x 2 box, whose centre is (2, 1.5, 1).
    const std::vector<std::vector<RPunkt>> waende{
        {{0, 0, 0}, {4, 0, 0}, {4, 0, 2}, {0, 0, 2}}, {{4, 0, 0}, {4, 3, 0}, {4, 3, 2}, {4, 0, 2}},
        {{4, 3, 0}, {0, 3, 0}, {0, 3, 2}, {4, 3, 2}}, {{0, 3, 0}, {0, 0, 0}, {0, 0, 2}, {0, 3, 2}},
        {{0, 0, 0}, {0, 3, 0}, {4, 3, 0}, {4, 0, 0}}};
    STLZentrum = {2, 1.5, 1};
    // The point alone is not enough, the flag has to be set as well; TearDown resets it so that
    // later tests do not orient their facets by this box.
    STLZentrumGueltig = true;
    for (const auto& ecken : waende) {
        auto wand = CreateFromArray<TFlaeche>(ecken, ftWand, itNone, 0);
        const std::vector<Facette> facetten = Facetten(Stl(*wand));
        ASSERT_FALSE(facetten.empty());
        for (const Facette& fa : facetten) {
            RPunkt m{0, 0, 0};
            for (const RPunkt& p : fa.ecken)
                m = {m.X + p.X / 3, m.Y + p.Y / 3, m.Z + p.Z / 3};
            // Scalar product of the normal with the way from the box centre to the facet; positive
            // means facing outwards. For the side y = 0 the normal (0, -1, 0) gives -1 * (0 - 1.5)
            // = 1.5.
            const double d = fa.normale.X * (m.X - 2) + fa.normale.Y * (m.Y - 1.5) + fa.normale.Z * (m.Z - 1);
            EXPECT_GT(d, 0.0);
        }
    }
}

TEST_F(FlaecheAustausch, InnerAngles)
{
    auto rechteck = Rechteck(4, 3);
    for (int i = 0; i < 4; ++i) {
        const double w = rechteck->GetInnenwinkel(rechteck->Punkt(i));
        // The angle may be measured on either side of the outline, so 360 - 90 = 270 counts as a
        // right angle too.
        EXPECT_TRUE(std::fabs(w - 90) < 1e-3 || std::fabs(w - 270) < 1e-3) << w;
    }
    auto gerade = Flaeche({{0, 0}, {2, 0}, {4, 0}, {4, 3}, {0, 3}});
    // Searched by position, because building the area may turn the order of the corners round. At
    // this point the outline runs straight on, and both sides measure 180.
    const int mitte = [&] {
        for (int i = 0; i < gerade->Count(); ++i)
            if (gerade->Punkt(i)->IsAt({2, 0, 0}))
                return i;
        return -1;
    }();
    ASSERT_GE(mitte, 0);
    EXPECT_NEAR(gerade->GetInnenwinkel(gerade->Punkt(mitte)), 180, 1e-3);
    // Lies inside the rectangle but is not one of its children; belonging is decided by the
    // object, not by the place.
    TPunkt fremd(2, 1, 0, false);
    try {
        rechteck->GetInnenwinkel(&fremd);
        FAIL();
    } catch (const Exception& e) {
        // The exact class is checked so that a derived exception does not pass.
        EXPECT_EQ(e.ClassName(), QStringLiteral("Exception"));
        EXPECT_EQ(e.Message(), QStringLiteral("TFlaeche.GetInnenwinkel: Punkt muß zu der Fläche gehören"));
    }
}

// --- house text and hint -------------------------------------------------------------------

QString Haustext(TFlaeche& f)
{
    QString text;
    QTextStream s(&text);
    f.WriteHaustext(s);
    s.flush();
    return text;
}

TEST_F(FlaecheAustausch, HouseTextBlocks)
{
    auto dach = Dachflaeche();
    dach->SetNummer(3);
    // Code and number, then 5 for the four corners plus the first one repeated to close the
    // outline, then the coordinates in threes. The block ends with two carriage returns and a line
    // feed.
    EXPECT_EQ(Haustext(*dach), QStringLiteral("DF3;5;0;0;0;4;0;0;4;3;3;0;3;3;0;0;0;\r\r\n"));

    auto fenster = Rechteck(1, 1, 0, 0, ftFenster);
    fenster->Fehlflaechen->Add(Rechteck(0.2, 0.2, 0.1, 0.1, ftDach, itFehl).release());
    // A window's cut-outs are not written.
    EXPECT_TRUE(Haustext(*fenster).startsWith(QStringLiteral("WI0;5;0;0;0;")));
    // A block has two carriage returns, so a count of 2 means the window alone was written.
    EXPECT_EQ(Haustext(*fenster).count(QLatin1Char('\r')), 2);

    auto mitFehl = Rechteck(10, 10);
    mitFehl->Fehlflaechen->Add(Rechteck(1, 1, 1, 1, ftDach, itFehl).release());
    mitFehl->Fehlflaechen->Add(Rechteck(1, 1, 5, 5, ftDach, itFehl).release());
    const QStringList bloecke = Haustext(*mitFehl).split(QStringLiteral("\r\r\n"), Qt::SkipEmptyParts);
    // One block for the roof and one for each of its two cut-outs, with the roof first.
    ASSERT_EQ(bloecke.size(), 3);
    EXPECT_TRUE(bloecke[0].startsWith(QStringLiteral("DF")));
    EXPECT_TRUE(bloecke[1].startsWith(QStringLiteral("FF0;5;")));
    EXPECT_TRUE(bloecke[2].startsWith(QStringLiteral("FF0;5;")));

    // With no corners not even a heading is written.
    TFlaeche leer;
    EXPECT_TRUE(Haustext(leer).isEmpty());
}

TEST_F(FlaecheAustausch, HintShowsTheNetQuantity)
{
    // The area is 5 x 4 = 20. A cut-out of 3 is deducted and leaves 17, while one of 2 is not
    // deducted, so the full 20 is shown.
    for (auto [fehl, erwartet] : {std::pair{3.0, "17,000 qm"}, std::pair{2.0, "20,000 qm"}}) {
        auto f = Rechteck(5, 4);
        f->Fehlflaechen->Add(Rechteck(1, fehl, 1, 0.01, ftDach, itFehl).release());
        QString text;
        // 1 asks for the quantity and 0 for the name of the kind. Another number such as 2 leaves
        // the text as it was, which the preset word makes visible.
        f->GetHint(text, 1, false);
        EXPECT_EQ(text, QString::fromUtf8(erwartet));
        QString name;
        f->GetFlaechenTypName(name);
        f->GetHint(text, 0, false);
        EXPECT_EQ(text, name);
        text = QStringLiteral("bleibt");
        f->GetHint(text, 2, false);
        EXPECT_EQ(text, QStringLiteral("bleibt"));
    }
}

} // namespace

// A cut-out that counts its copies.
class ZaehlFehlflaeche : public TFehlFlaeche {
public:
    explicit ZaehlFehlflaeche(double ueberstand) : TFehlFlaeche(ueberstand) {}
    // The copy is of the counting class again, so cloning a copy is counted as well. The caller
    // owns the result.
    TCADBase* Clone() override
    {
        ++kopien;
        auto kopie = std::make_unique<ZaehlFehlflaeche>(0.0);
        kopie->Assign(*this);
        return kopie.release();
    }
    // Shared by all objects and never reset by the class, so a test must set it to 0 before it
    // measures.
    static inline int kopien = 0;
};

// A wall with cut-outs nested inside each other, each level 0.1 m smaller all round.
std::unique_ptr<TFlaeche> VerschachtelteWand(int ebenen)
{
    auto wand = Rechteck(20, 20, 0, 0, ftWand, itNone);
    TFlaeche* ebene = wand.get();
    // The wall is itself the first level: 70 levels are the wall and 69 cut-outs. The innermost
    // runs from 6.9 to 13.1; at k = 100 the outline would shrink to a point.
    for (int k = 1; k < ebenen; ++k) {
        const double a = 0.1 * k, b = 20 - 0.1 * k;
        const std::vector<RPunkt> ecken{{a, a, 0}, {a, b, 0}, {b, b, 0}, {b, a, 0}};
        auto fehl = CreateFromArray<ZaehlFehlflaeche>(ecken, ftWand, itFehl, 0);
        TFlaeche* naechste = fehl.get();
        ebene->Fehlflaechen->Add(fehl.release());
        ebene = naechste;
    }
    return wand;
}

// Follows only the first cut-out of each level and counts the levels below the area, so an area
// without cut-outs has depth 0.
int Tiefe(const TFlaeche& f)
{
    const auto* fehl = f.Fehlflaechen->Count() > 0 ? dynamic_cast<const TFlaeche*>(f.Fehlflaechen->Child(0)) : nullptr;
    return fehl ? 1 + Tiefe(*fehl) : 0;
}

TEST_F(FlaecheAustausch, XmlOfDeeplyNestedWallsIsLinearAndReadsBackToTheDepthLimit)
{
    // The take-off pieces of every level are written without copying the levels below it.
    auto wand = VerschachtelteWand(70);
    ZaehlFehlflaeche::kopien = 0;
    pugi::xml_document doc;
    Gespeichert(doc, *wand);
    // The bound grows with the number of levels, here 280. Copying the levels below at each step
    // would take 69 + 68 + ... + 1 = 2415 copies.
    EXPECT_LE(ZaehlFehlflaeche::kopien, 4 * 70);
    size_t polygone = 0;
    for (pugi::xpath_node n : doc.select_nodes("//Polygone/Polygon"))
        polygone += n.node() ? 1 : 0;
    EXPECT_EQ(polygone, 70u) << "one rectangle per level";

    // 70 levels are deeper than the reader takes; 16 below an area come back.
    EXPECT_THROW(Gelesen(doc.first_child()), EReadError);
    pugi::xml_node tief = doc.first_child();
    // Goes down 53 elements, so 17 remain: the area read here and the 16 cut-out levels below it,
    // exactly the limit.
    for (int i = 0; i < 70 - 17; ++i)
        tief = tief.child("_Flaeche_");
    auto gelesen = Gelesen(tief);
    EXPECT_EQ(Tiefe(*gelesen), 16);
}
