// The flat-roof building: its defaults, the stream of every version with
// the strip rule of old files, and the project-XML attributes both ways.
#include "CadTestSupport.h"

#include "building/Flachdach.h"
#include "cad/Flachdachflaeche.h"
#include "cad/Flachdachwand.h"
#include "foundation/SysUtils.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstring>

using namespace cadtest;

namespace {

class Flachdach : public CadFixture {};

TEST_F(Flachdach, ANewFlatRoofHasTheDefaults)
{
    TFlachDach d;
    const TGefaelledaemmungParameter& g = d.Gefaelledaemmung;
    EXPECT_DOUBLE_EQ(d.OberkanteTragdecke, 0);
    EXPECT_FALSE(g.RUebrigeGesetzt);
    EXPECT_DOUBLE_EQ(g.DickeAnfang, 0.03);
    EXPECT_DOUBLE_EQ(g.DickeGrund, 0);
    EXPECT_EQ(g.GefaelleUeber, 0);
    EXPECT_EQ(g.Kante, 0);
    EXPECT_TRUE(g.VerlegestartAmGully);
    EXPECT_FALSE(g.FangBestaetigt);
    EXPECT_DOUBLE_EQ(g.Rohdichte, 30);
    EXPECT_DOUBLE_EQ(g.StreifenBreite, 0.1);
    EXPECT_DOUBLE_EQ(g.Grundplatte, 0.5);
}

TEST_F(Flachdach, TheDeckHeightMarksOnlyAChange)
{
    TFlachDach d;
    // The flag is cleared first so that only the setter can raise it. The deck height starts at 0,
    // so setting 0 again is no change.
    d.SetModified(false);
    d.SetOberkanteTragdecke(0);
    EXPECT_FALSE(d.Modified);
    d.SetOberkanteTragdecke(3.2);
    EXPECT_TRUE(d.Modified);
}

// Each value differs from the default wherever the test above states one, so a field that is lost
// on the way falls back to its default and is noticed by ErwarteGleich. A new setting has to be
// added in both places.
std::unique_ptr<TFlachDach> Voll()
{
    auto d = std::make_unique<TFlachDach>();
    d->OberkanteTragdecke = 3.1;
    TGefaelledaemmungParameter& g = d->Gefaelledaemmung;
    g.RUebrigeGesetzt = true;
    g.RUebrige = 4.5;
    g.DickeAnfang = 0.05;
    g.DickeGrund = 0.02;
    g.GefaelleUeber = 2;
    g.Kante = 1;
    g.VerlegestartAmGully = false;
    g.FangBestaetigt = true;
    g.Rohdichte = 35;
    g.StreifenBreite = 0.2;
    g.Grundplatte = 0.6;
    return d;
}

void ErwarteGleich(const TFlachDach& a, const TFlachDach& b)
{
    EXPECT_DOUBLE_EQ(a.OberkanteTragdecke, b.OberkanteTragdecke);
    const TGefaelledaemmungParameter& x = a.Gefaelledaemmung;
    const TGefaelledaemmungParameter& y = b.Gefaelledaemmung;
    EXPECT_EQ(x.RUebrigeGesetzt, y.RUebrigeGesetzt);
    EXPECT_EQ(x.GefaelleUeber, y.GefaelleUeber);
    EXPECT_EQ(x.Kante, y.Kante);
    EXPECT_EQ(x.VerlegestartAmGully, y.VerlegestartAmGully);
    EXPECT_EQ(x.FangBestaetigt, y.FangBestaetigt);
    // Pointers to members let one loop compare the fields of type double; x.*feld reads the same
    // field from either roof.
    for (auto feld : {&TGefaelledaemmungParameter::RUebrige, &TGefaelledaemmungParameter::DickeAnfang,
                      &TGefaelledaemmungParameter::DickeGrund, &TGefaelledaemmungParameter::Rohdichte,
                      &TGefaelledaemmungParameter::StreifenBreite, &TGefaelledaemmungParameter::Grundplatte})
        EXPECT_DOUBLE_EQ(x.*feld, y.*feld);
}

TEST_F(Flachdach, StreamAndCloneKeepTheSettings)
{
    auto d = Voll();
    TFlachDach gelesen;
    LoadFrom(gelesen, Saved(*d));
    ErwarteGleich(gelesen, *d);
    // Clone returns the base type and the caller owns the copy. The cast proves that the copy is a
    // flat roof again and not just its base part.
    std::unique_ptr<TCADBase> kopie(d->Clone());
    auto* k = dynamic_cast<TFlachDach*>(kopie.get());
    ASSERT_NE(k, nullptr);
    ErwarteGleich(*k, *d);
}

// Version 3: the own part ends in the former strip length and a reserved
// byte, without the two strip fields.
QByteArray AlsVersionDrei(const QByteArray& vier, double streifenlaenge)
{
    QByteArray b = vier;
    // The last byte of this header is the version of the flat roof's own part. If the header no
    // longer matched, the next step would patch some other byte, hence the check.
    const QByteArray kopf = Header({0, 6, 13, 4});
    EXPECT_TRUE(b.startsWith(kopf));
    b[kopf.size() - 1] = 3;
    // The two strip fields are doubles of 8 bytes each at the very end, so 16 bytes go.
    b.chop(16);
    // What now ends the stream is the 8-byte strip length and one reserved byte, so the length
    // starts 9 bytes before the end and the last byte stays as it is.
    b.replace(b.size() - 9, 8, Double(streifenlaenge));
    return b;
}

TEST_F(Flachdach, OldStripLengthGivesTheStandardStrip)
{
    const QByteArray vier = Saved(*Voll());
    // A positive old length, such as 0.8, becomes the standard strip of 0.1 with a base plate of
    // 0.5, whatever its value. Zero or a negative length means no strip. A new roof already holds
    // 0.1 and 0.5, so the zero rows show that reading really sets both fields.
    const struct {
        double laenge, breite, grundplatte;
    } faelle[] = {{0.8, 0.1, 0.5}, {0, 0, 0}, {-1, 0, 0}};
    for (const auto& f : faelle) {
        TFlachDach d;
        LoadFrom(d, AlsVersionDrei(vier, f.laenge));
        EXPECT_DOUBLE_EQ(d.Gefaelledaemmung.StreifenBreite, f.breite) << f.laenge;
        EXPECT_DOUBLE_EQ(d.Gefaelledaemmung.Grundplatte, f.grundplatte) << f.laenge;
        // The density of 35 comes from Voll and precedes the altered bytes; it shows that the rest
        // of the stream is still read in step.
        EXPECT_DOUBLE_EQ(d.Gefaelledaemmung.Rohdichte, 35) << f.laenge;
    }
}

TEST_F(Flachdach, ANewFlatRoofWritesItsAttributesInOrder)
{
    TFlachDach d;
    pugi::xml_document doc;
    d.SaveToXML(doc, 300, 200);
    pugi::xml_node e = doc.child("Dach");
    ASSERT_TRUE(e);
    QStringList eigene;
    // Once the deck height is met the flag stays set, so the attributes written before it are left
    // out of the comparison and the later ones are kept in their order.
    bool ab = false;
    for (pugi::xml_attribute a : e.attributes()) {
        ab = ab || std::strcmp(a.name(), "OberkanteTragdecke") == 0;
        if (ab)
            eigene << QStringLiteral("%1=%2").arg(QString::fromUtf8(a.name()), QString::fromUtf8(a.value()));
    }
    // Order and number of decimals are both part of the format. Base layer, slope direction, edge
    // and the two flags that are false do not appear at their defaults, while the starting
    // thickness is written even at its default.
    EXPECT_EQ(eigene.join(' '), QStringLiteral("OberkanteTragdecke=0.000 Class=Flachdach GDDickeAnfang=0.0300 "
                                               "GDVerlegestartAmGully=1 GDRohdichte=30.00 GDStreifenBreite=0.1000 "
                                               "GDGrundplatte=0.5000"));
}

TEST_F(Flachdach, XmlComesBack)
{
    // Voll's values have few decimals, so writing them as rounded text loses nothing and they can
    // be compared as equal.
    auto d = Voll();
    pugi::xml_document doc;
    d->SaveToXML(doc, 300, 200);
    TFlachDach g;
    g.CreateFromXML(doc.child("Dach"), 300, 200);
    ErwarteGleich(g, *d);
}

TEST_F(Flachdach, XmlReaderRules)
{
    // Names are case-sensitive: "laenge" is not recognised and leaves 0, "Laenge" gives 1. Without
    // any strip attribute both strip fields become 0, not the defaults of a new roof. An old
    // GDStreifenLaenge above 0 yields 0.1 and 0.5. A base plate alone is taken without a width,
    // and a negative or empty value counts as 0.
    const struct {
        const char* attribute;
        quint8 ueber;
        double breite, grundplatte;
    } faelle[] = {
        {R"(GDGefaelleUeber="laenge")", 0, 0, 0},
        {R"(GDGefaelleUeber="Laenge" GDStreifenLaenge="0.8")", 1, 0.1, 0.5},
        {R"(GDStreifenLaenge="0")", 0, 0, 0},
        {R"(GDGrundplatte="0.7")", 0, 0, 0.7},
        {R"(GDStreifenBreite="-2" GDGrundplatte="")", 0, 0, 0},
    };
    for (const auto& f : faelle) {
        pugi::xml_document doc;
        const std::string xml = std::string("<Dach Class=\"Flachdach\" ") + f.attribute + "/>";
        ASSERT_TRUE(doc.load_string(xml.c_str()));
        TFlachDach d;
        d.CreateFromXML(doc.first_child(), 300, 200);
        EXPECT_EQ(d.Gefaelledaemmung.GefaelleUeber, f.ueber) << f.attribute;
        EXPECT_DOUBLE_EQ(d.Gefaelledaemmung.StreifenBreite, f.breite) << f.attribute;
        EXPECT_DOUBLE_EQ(d.Gefaelledaemmung.Grundplatte, f.grundplatte) << f.attribute;
    }
    pugi::xml_document doc;
    // Unlike the empty base plate above, text that is no number is an error in the deck height,
    // and it reaches the caller as an exception.
    ASSERT_TRUE(doc.load_string(R"(<Dach OberkanteTragdecke="oben"/>)"));
    TFlachDach d;
    EXPECT_THROW(d.CreateFromXML(doc.first_child(), 300, 200), EConvertError);
}

} // namespace

namespace {

class FlachdachLoesen : public CadFixture {};

// The walls of a plan outline (counter-clockwise), each a wall 1 m high on
// its edge, of the given kinds (one entry for all).
std::unique_ptr<TFlachDach> Umriss(const std::vector<std::pair<double, double>>& ecken,
                                   const std::vector<TFlachdachWandTyp>& typen, double deck = 3)
{
    auto d = std::make_unique<TFlachDach>();
    d->OberkanteTragdecke = deck;
    const size_t n = ecken.size();
    // The walls are added in the order of the outline, so neighbours in the list are neighbours on
    // the plan. The modulo leads the last wall back to the first corner.
    for (size_t i = 0; i < n; ++i) {
        const auto [x1, y1] = ecken[i];
        const auto [x2, y2] = ecken[(i + 1) % n];
        const std::vector<RPunkt> p = {{x1, y1, 0}, {x2, y2, 0}, {x2, y2, 1}, {x1, y1, 1}};
        auto w = CreateFromArray<TFlachdachwand>(p, ftWand, itNone, 0);
        // A single entry serves all walls; otherwise typen needs one entry for each corner, as it
        // is indexed by i.
        w->Wandtyp = typen[typen.size() == 1 ? 0 : i];
        // release hands the wall over to the roof, so the unique_ptr must not delete it as well.
        d->Add(w.release());
    }
    return d;
}

const std::vector<std::pair<double, double>> kQuadrat = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// The solved roof in figures: the given walls with their quantities, the faces generated for
// parapets, and the deck areas. With several areas deck would hold only the last one, so it is
// meant for roofs with one.
struct Bestand {
    int waende = 0, innen = 0, kronen = 0, stirn = 0, flaechen = 0;
    double deck = 0;
    std::vector<double> wandmengen;
};

Bestand Zaehle(TFlachDach& d)
{
    Bestand b;
    for (int i = 0; i < d.Count(); ++i) {
        if (auto* f = dynamic_cast<TFlachdachflaeche*>(d.Child(i))) {
            ++b.flaechen;
            b.deck = f->GetMenge(true);
        } else if (auto* w = dynamic_cast<TFlachdachwand*>(d.Child(i))) {
            // Temp separates the faces made by solving from the walls that were put in. Among the
            // generated ones, inner faces and crowns are known by their subtype, and what remains
            // counts as an end face only if GetOption1 is set.
            if (!w->Temp) {
                ++b.waende;
                b.wandmengen.push_back(w->GetMenge(true));
            } else if (w->UnterTyp == itAttikaInnen)
                ++b.innen;
            else if (w->UnterTyp == itAttikaKrone)
                ++b.kronen;
            else if (w->GetOption1())
                ++b.stirn;
        }
    }
    return b;
}

TEST_F(FlachdachLoesen, FourEqualParapetsShrinkTheDeckByTheirWidth)
{
    auto d = Umriss(kQuadrat, {fdwtAttika});
    d->IntersectFlaechen(true, false);
    const Bestand b = Zaehle(*d);
    EXPECT_EQ(b.waende, 4);
    EXPECT_EQ(b.innen, 4);
    EXPECT_EQ(b.kronen, 4);
    EXPECT_EQ(b.stirn, 0);
    EXPECT_EQ(b.flaechen, 1);
    // Each parapet takes 0.36 from its side, so 10 - 2 x 0.36 = 9.28 remains each way, and 9.28 x
    // 9.28 = 86.1184 is rounded to 86.118.
    EXPECT_NEAR(b.deck, 86.118, 1e-9) << "the take-off rounds to the thousandth";
    for (int i = 0; i < d->Count(); ++i)
        if (auto* w = dynamic_cast<TFlachdachwand*>(d->Child(i)); w && !w->Temp) {
            EXPECT_EQ(w->Count(), 4) << "foot, outer top, outer top, foot";
        }
    EXPECT_EQ(d->OriginalFlaechen->Count(), d->Count());

    // Solving again must replace the generated faces and the deck. If the old ones stayed, the
    // counts would double.
    d->IntersectFlaechen(true, false);
    const Bestand zweimal = Zaehle(*d);
    EXPECT_EQ(zweimal.innen, 4);
    EXPECT_EQ(zweimal.kronen, 4);
    EXPECT_EQ(zweimal.flaechen, 1);
    EXPECT_NEAR(zweimal.deck, b.deck, 1e-9);
}

TEST_F(FlachdachLoesen, AParapetBesideEavesWallsMergesItsEndFacesIntoThem)
{
    auto d = Umriss(kQuadrat, {fdwtAttika, fdwtTraufe, fdwtTraufe, fdwtTraufe});
    d->IntersectFlaechen(true, false);
    const Bestand b = Zaehle(*d);
    EXPECT_EQ(b.innen, 1);
    EXPECT_EQ(b.kronen, 1);
    EXPECT_EQ(b.stirn, 0) << "merged, not kept";
    // Only one side has a parapet, so the deck is 10 x 9.64 = 96.4.
    EXPECT_NEAR(b.deck, 96.40, 1e-9);
    // The eaves walls beside the parapet carry its end (0.36 x 0.5) besides their 10 x 3.
    int gewachsen = 0;
    for (double m : b.wandmengen)
        if (std::fabs(m - (30 + 0.36 * 0.5)) < 1e-6)
            ++gewachsen;
    EXPECT_EQ(gewachsen, 2);
}

TEST_F(FlachdachLoesen, AHigherParapetStepsTheLowerOne)
{
    // Only the first wall gets a height of 1.0. Its two neighbours must rise to it at their shared
    // corners, while the wall opposite, at 0.5 like them, keeps its plain outline.
    auto d = Umriss(kQuadrat, {fdwtAttika});
    for (int i = 0; i < d->Count(); ++i)
        if (auto* w = dynamic_cast<TFlachdachwand*>(d->Child(i)))
            w->Attikahoehe = i == 0 ? 1.0 : 0.5;
    d->IntersectFlaechen(true, false);
    auto* hoch = dynamic_cast<TFlachdachwand*>(d->Child(0));
    ASSERT_NE(hoch, nullptr);
    double hoechstes = 0;
    int stufen = 0;
    for (int i = 0; i < d->Count(); ++i)
        if (auto* w = dynamic_cast<TFlachdachwand*>(d->Child(i)); w && !w->Temp && w != hoch) {
            // A step adds two corners to the usual four.
            if (w->Count() == 6)
                ++stufen;
            for (int k = 0; k < w->Count(); ++k)
                hoechstes = std::max(hoechstes, w->Punkt(k)->Z);
        }
    EXPECT_EQ(stufen, 2) << "both neighbours of the high parapet step up";
    // The deck lies at 3 and the high parapet rises 1.0 above it, so the neighbours reach 4.
    EXPECT_NEAR(hoechstes, 3 + 1.0, 1e-9);
    // The height of a parapet does not change its width, so the deck is the same as with four
    // equal ones.
    EXPECT_NEAR(Zaehle(*d).deck, 86.118, 1e-9) << "the take-off rounds to the thousandth";
}

TEST_F(FlachdachLoesen, AChildThatIsNoFlatRoofWallIsPassedOver)
{
    auto d = Umriss(kQuadrat, {fdwtAttika});
    const std::vector<RPunkt> p = {{20, 0, 0}, {24, 0, 0}, {24, 0, 1}, {20, 0, 1}};
    // This is a plain surface of wall type, not a TFlachdachwand, and it stands well away from the
    // square. The roof takes it over; the pointer is kept only to find it again.
    TFlaeche* fremd = CreateFromArray(p, ftWand, itNone, 0).release();
    d->Add(fremd);
    d->IntersectFlaechen(true, false);
    EXPECT_GE(d->IndexOf(fremd), 0) << "kept as it is";
    EXPECT_EQ(fremd->Count(), 4);
    EXPECT_NEAR(Zaehle(*d).deck, 86.118, 1e-9);
    EXPECT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join(" | ").toStdString();
}

TEST_F(FlachdachLoesen, WallsWhoseAxesDoNotMeetAreReportedAndLeftWithoutCorners)
{
    // The corner (5, 0) lies on the straight line from (0, 0) to (10, 0), so the first two walls
    // have parallel axes that give no intersection.
    auto d = Umriss({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, {fdwtTraufe});
    d->IntersectFlaechen(true, false);
    // The one joint is reported from both sides, once as the right and once as the left neighbour,
    // and no further message may come from the sound corners.
    EXPECT_EQ(boxes.messages,
              (QStringList{QStringLiteral("Die Wand kann keinen Schnittpunkt mit der rechts benachbarten Wand finden"),
                           QStringLiteral("Die Wand kann keinen Schnittpunkt mit der links benachbarten Wand finden")}));
    int ohneEcken = 0;
    for (int i = 0; i < d->Count(); ++i)
        if (auto* w = dynamic_cast<TFlachdachwand*>(d->Child(i)); w && w->Count() == 0)
            ++ohneEcken;
    EXPECT_EQ(ohneEcken, 2);
}

} // namespace

namespace {

TEST_F(FlachdachLoesen, ASelfCrossingWallIsSplitAtTheCrossing)
{
    TFlachDach d;
    // The second and third corners are swapped in height, so the edges from (0, 0, 0) to (4, 0, 1)
    // and from (4, 0, 0) to (0, 0, 1) cross at (2, 0, 0.5).
    const std::vector<RPunkt> p = {{0, 0, 0}, {4, 0, 1}, {4, 0, 0}, {0, 0, 1}};
    TFlachdachwand* w = CreateFromArray<TFlachdachwand>(p, ftWand, itNone, 0).release();
    d.Add(w);
    // The two halves run in opposite directions and cancel out, so the quantity is 0 although the
    // wall covers 2 m².
    ASSERT_EQ(w->GetMenge(true), 0);
    d.TeileVerschraenkteWand(*w);
    ASSERT_EQ(d.Count(), 2);
    auto* teil = dynamic_cast<TFlachdachwand*>(d.Child(1));
    ASSERT_NE(teil, nullptr);
    EXPECT_TRUE(teil->Temp);
    // Each part keeps two of the old corners and gains the crossing. Each is a triangle with an
    // upright side of 1 and a depth of 2, which gives 1 m².
    EXPECT_EQ(w->Count(), 3);
    EXPECT_EQ(teil->Count(), 3);
    EXPECT_TRUE(w->Punkt(1)->IsAt({2, 0, 0.5})) << "the crossing follows the first corner";
    EXPECT_TRUE(teil->Punkt(0)->IsAt({2, 0, 0.5}));
    EXPECT_NEAR(w->GetMenge(true), 1, 0.005) << "two triangles of 1 m² (the take-off rounds)";
    EXPECT_NEAR(teil->GetMenge(true), 1, 0.005);

    // A triangle cannot cross itself, so a second call must find nothing to split and add no
    // further part.
    d.TeileVerschraenkteWand(*w);
    EXPECT_EQ(d.Count(), 2) << "the split wall no longer crosses itself";
}

} // namespace
