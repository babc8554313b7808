// Take-off type and XML, deductions, and the class, label and type name of
// areas, with their three small-area rules.
#include "AufmassTestSupport.h"

#include "foundation/GuidCompat.h"

using namespace cadtest;
using namespace aufmasstest;

namespace {

// The tests fix the small-area limits for roofs and walls at 10, so a quantity of 10 sits exactly
// on the limit and 9.99 just below it.
class Flaechenklassen : public CadFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so nothing it does to the settings can replace the two
        // limits below.
        CadFixture::SetUp();
        UserSettings.aoKleinflaechenDach = 10;
        UserSettings.aoKleinflaechenWand = 10;
    }
};

// A rectangle of the given quantity (width 4).
std::unique_ptr<TFlaeche> VonMenge(double menge, TFlaechenTyp typ = ftDach, TInternalType unterTyp = itNone)
{
    // With the width fixed at 4 the height carries the quantity: 10 gives 4 x 2.5, and 2.6 gives 4
    // x 0.65.
    return Rechteck(4, menge / 4, 0, 0, typ, unterTyp);
}

// Adds a cut-out 1 wide and as high as its quantity, with the type of its area and sub-kind
// itFehl. It may reach past the outline: 6 in an area of 4 is 6 high in a rectangle of height 1.
void FehlflaecheDazu(TFlaeche& f, double menge)
{
    // release() gives up ownership here, so from then on only the list holds the cut-out.
    f.Fehlflaechen->Add(Rechteck(1, menge, 1, 0.01, f.Typ, itFehl).release());
}

// The limit itself still counts as standard. A chimney wall keeps its own class although 2 is
// below the limit, while a chimney roof is classed by size like other roofs.
TEST_F(Flaechenklassen, TakeOffTypeBySizeAndSubKind)
{
    struct Fall {
        const char* was;
        double menge;
        TFlaechenTyp typ;
        TInternalType unterTyp;
        TMengenTyp erwartet;
    };
    const Fall faelle[] = {
        {"roof of 10", 10, ftDach, itNone, {htDachflaechen, dftStandard}},
        {"roof of 9.99", 9.99, ftDach, itNone, {htDachflaechen, dftKlein}},
        {"wall of 10", 10, ftWand, itNone, {htWandflaechen, wftStandard}},
        {"wall of 9.99", 9.99, ftWand, itNone, {htWandflaechen, wftKlein}},
        {"chimney wall", 2, ftWand, itKamin, {htWandflaechen, wftKamin}},
        {"chimney roof by size", 12, ftDach, itKamin, {htDachflaechen, dftStandard}},
        // A window's face is no small face to cover, whatever its sub-kind.
        {"window of no sub-kind", 4, ftFenster, itNone, {htDachflaechen, dftFensterflaeche}},
        {"large window", 12, ftFenster, itNone, {htDachflaechen, dftFensterflaeche}},
        {"opening has none", 4, ftOeffnung, itNone, {htOhne, 0}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(VonMenge(f.menge, f.typ, f.unterTyp)->GetMengenTyp(), f.erwartet);
    }
    QString name;
    VonMenge(4, ftFenster)->GetTypName(name);
    EXPECT_EQ(name, QStringLiteral("unbekannter Flächentyp"));
}

TEST_F(Flaechenklassen, CutOutsInTheTakeOffXml)
{
    struct Fall {
        double menge;
        const char* faktor; // none: nothing written
    };
    for (const Fall& f : {Fall{2.5, nullptr}, Fall{2.6, "-1"}}) {
        pugi::xml_document doc;
        VonMenge(f.menge, ftDach, itFehl)->AufmassToXML(doc);
        if (!f.faktor) {
            EXPECT_TRUE(doc.first_child().empty());
            // pugixml returns an empty string for a missing attribute, not null, so the comparison
            // below would fail for this row.
            continue;
        }
        EXPECT_STREQ(doc.child("Flaeche").attribute("TypFaktor").value(), f.faktor);
    }
    auto dach = VonMenge(12);
    dach->Name = QStringLiteral("Süd");
    FehlflaecheDazu(*dach, 3);
    pugi::xml_document doc;
    dach->AufmassToXML(doc);
    pugi::xml_node erste = doc.child("Flaeche");
    EXPECT_STREQ(erste.attribute("Name").value(), "Süd");
    EXPECT_STREQ(erste.attribute("TypFaktor").value(), "1");
    // The 3 cut out leaves 9, below the limit of 10, yet the type written is the standard one: it
    // goes by the full 12.
    EXPECT_EQ(QString::fromUtf8(erste.attribute("TypGUID").value()),
              GUIDToText(GetMengenTypGUID({htDachflaechen, dftStandard})));
    EXPECT_TRUE(erste.child("Polygone").child("Polygon"));
    // The cut-out is a sibling, not a child.
    EXPECT_STREQ(erste.next_sibling("Flaeche").attribute("TypFaktor").value(), "-1");
}

// The deduction counts only cut-outs above the small limit, here 5 and not 2, whereas the net area
// takes off both: 100 - 2 - 5 = 93. The factor is the net area over the area after the deduction,
// 93 / (100 - 5).
TEST_F(Flaechenklassen, Deductions)
{
    auto f = VonMenge(100);
    FehlflaecheDazu(*f, 2);
    FehlflaecheDazu(*f, 5);
    EXPECT_DOUBLE_EQ(f->GetFehlflaechenAbzug(), 5);
    EXPECT_DOUBLE_EQ(f->GetNettoflaeche(), 93);
    EXPECT_DOUBLE_EQ(f->GetAbzugsfaktor(), 93.0 / 95.0);
    // Cut-outs larger than the area give a net area of 0, not 4 - 6 = -2.
    auto voll = VonMenge(4);
    FehlflaecheDazu(*voll, 6);
    EXPECT_EQ(voll->GetNettoflaeche(), 0);
}

// At exactly 10 the rules part: the label and the type name already call the area small, the class
// still calls it standard.
TEST_F(Flaechenklassen, SmallAreaAtTheLimit)
{
    auto f = VonMenge(10);
    f->Nummer = 4;
    QString text;
    f->GetKurzname(text);
    EXPECT_EQ(text, QStringLiteral("DKl. 4"));
    f->GetFlaechenTypName(text);
    EXPECT_EQ(text, QStringLiteral("Kleindachfläche 4"));
    TMengenTyp klasse;
    f->GetFlaechenklasse(klasse);
    EXPECT_EQ(klasse, (TMengenTyp{htDachflaechen, dftStandard}));

    struct Fall {
        double fehl;
        const char* kurz;
    };
    // The label goes by the area after the deduction. A cut-out of 3 leaves 9, which is small; one
    // of 2 is not deducted, so 12 remains. Had it counted, the 10 left would read "DKl." as above.
    for (const Fall& c : {Fall{3, "DKl. 4"}, Fall{2, "D 4"}}) {
        auto g = VonMenge(12);
        g->Nummer = 4;
        FehlflaecheDazu(*g, c.fehl);
        g->GetKurzname(text);
        EXPECT_EQ(text, QString::fromUtf8(c.kurz));
    }
}

// The sub-kind can change the label: dormer walls and chimney roofs get their own letters, and a
// wall cut-out gets no label at all, not even its number. A flat roof cut-out keeps the flat
// roof's label.
TEST_F(Flaechenklassen, Labels)
{
    struct Fall {
        TFlaechenTyp typ;
        TInternalType unterTyp;
        const char* kurz;
    };
    const Fall faelle[] = {
        {ftWand, itGaube, "GW 3"}, {ftWand, itFehl, ""},     {ftDach, itKamin, "KD 3"},
        {ftWand, itNone, "W 3"},   {ftFlachdach, itFehl, "FD 3"}, {ftUmriss, itNone, "Fl? 3"},
        {ftFenster, itNone, "Fenster 3"}, {ftOeffnung, itNone, "Öffnung 3"},
    };
    for (const Fall& f : faelle) {
        // A quantity of 20 is above both limits, so no label turns into a small-area one.
        auto a = VonMenge(20, f.typ, f.unterTyp);
        a->Nummer = 3;
        QString text;
        a->GetKurzname(text);
        EXPECT_EQ(text, QString::fromUtf8(f.kurz));
    }
}

// Inside a building the leading "Walmdach" gives way to the building's name; an area standing
// alone keeps its name whole. In both cases the number follows.
TEST_F(Flaechenklassen, TypeNamesInAndOutsideABuilding)
{
    FixtureProjekt p;
    p.dach->Name = QStringLiteral("Haus 2");
    p.links->Typ = ftDach;
    p.links->Name = QStringLiteral("Walmdach Dachfläche rechts");
    p.links->Nummer = 3;
    QString text;
    p.links->GetFlaechenTypName(text);
    EXPECT_EQ(text, QStringLiteral("Haus 2 Dachfläche rechts 3"));

    auto frei = VonMenge(20);
    frei->Name = QStringLiteral("Walmdach Dachfläche rechts");
    frei->Nummer = 3;
    frei->GetFlaechenTypName(text);
    EXPECT_EQ(text, QStringLiteral("Walmdach Dachfläche rechts 3"));

    // A per cent sign in a name must come through as it stands, with the number still appended.
    frei->Name = QStringLiteral("100% Süd");
    frei->Nummer = 4;
    frei->GetFlaechenTypName(text);
    EXPECT_EQ(text, QStringLiteral("100% Süd 4"));

    // A tile has a fixed type name: neither its number 7 nor its size below the limit shows in it.
    auto ziegel = VonMenge(1, ftDach, itZiegel);
    ziegel->Nummer = 7;
    ziegel->GetFlaechenTypName(text);
    EXPECT_EQ(text, QStringLiteral("Dachziegel"));
}

// The standard buildings put their kind before each face's name; the
// building's name stands in front of it already, so the kind goes.
TEST_F(Flaechenklassen, AGeneratorsKindIsNotRepeatedAfterTheBuildingsName)
{
    // The kind is dropped with its variant, as in "Winkelbau Typ II", even if the building is
    // named otherwise. It stays where nothing would follow it, as in the last row.
    const struct {
        const char *Gebaeude, *Flaeche, *Erwartet;
    } faelle[] = {
        {"Winkelbau", "Winkelbau DF hinten", "Winkelbau DF hinten 1"},
        {"Winkelbau mit Giebel", "Winkelbau Typ II DF links unten", "Winkelbau mit Giebel DF links unten 1"},
        {"T-Bau", "T-Bau WF hinten", "T-Bau WF hinten 1"},
        {"Satteldach", "Satteldach Dachfläche hinten", "Satteldach Dachfläche hinten 1"},
        {"Haus 2", "Winkelbau WF links", "Haus 2 WF links 1"},
        // A name of the roofer's own keeps all its words.
        {"Haus 2", "Gaube links", "Haus 2 Gaube links 1"},
        {"Haus 2", "Winkelbau", "Haus 2 Winkelbau 1"},
    };
    FixtureProjekt p;
    p.links->Typ = ftDach;
    p.links->Nummer = 1;
    // One face serves all rows; both names are set anew each time, so no row depends on the one
    // before.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Flaeche);
        p.dach->Name = QString::fromUtf8(f.Gebaeude);
        p.links->Name = QString::fromUtf8(f.Flaeche);
        QString text;
        p.links->GetFlaechenTypName(text);
        EXPECT_EQ(text, QString::fromUtf8(f.Erwartet));
    }
}

TEST_F(Flaechenklassen, SelectByKind)
{
    auto dach = VonMenge(20);
    auto wand = VonMenge(20, ftWand);
    dach->SelectByKind({htDachflaechen, 0});
    wand->SelectByKind({htDachflaechen, 0});
    EXPECT_TRUE(dach->Selected);
    // The wall must still be unselected here, so that its selection below can only come from the
    // second call.
    EXPECT_FALSE(wand->Selected);
    wand->SelectByKind({htWandflaechen, 0});
    EXPECT_TRUE(wand->Selected);
}

} // namespace
