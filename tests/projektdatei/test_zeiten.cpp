// Time items of the working-time tree and history entries from XML.

#include "../project/ProjektTestSupport.h"

#include "datapool/vubPosition.h"
#include "project/History.h"
#include "project/TimeItem.h"

#include <pugixml.hpp>

namespace {

// Checks how the hours and the minutes per unit of time items follow one another in a small tree,
// and how history entries are read from XML. Baum wires two structures that have to agree: nodes
// that know their parent and item, and items added to one another. Summiere then carries the hours
// of the two leaves up to title and project. The tests edit through SetText, where column 0 takes
// hours and column 1 minutes per unit, and expect the sums above to be right without another call
// of Summiere.
class Zeiten : public projekttest::ProjektFixture {};

// A tree node of the test: its parent and its item.
class Knoten : public TZeitbaumKnoten {
public:
    Knoten* eltern = nullptr;
    TTimeItem* item = nullptr;
    TZeitbaumKnoten* ElternKnoten() const override { return eltern; }
    TTimeItem* ZeitItem() const override { return item; }
};

// Project -> title -> two positions of 10 and 5 units.
struct Baum {
    Knoten kp, kt, k1, k2;
    TVubPosition pos1, pos2;
    TTimeItem* projekt = new TTimeItem(&kp, TTimeItem::artProjekt, nullptr, TGUID());
    TTimeItem* titel = new TTimeItem(&kt, TTimeItem::artTitel, nullptr, TGUID());
    TTimeItem* p1 = new TTimeItem(&k1, TTimeItem::artPosition, &pos1, TGUID());
    TTimeItem* p2 = new TTimeItem(&k2, TTimeItem::artPosition, &pos2, TGUID());
    // Declared last, so it is destroyed first, while the nodes and positions the items point at
    // still exist.
    std::unique_ptr<TTimeItem> wurzel{projekt};
    Baum()
    {
        pos1.Menge = 10;
        pos2.Menge = 5;
        kp.item = projekt;
        // The reset has to come before parent and item are set, since it would put both back to
        // null.
        kt = {};
        kt.eltern = &kp;
        kt.item = titel;
        k1.eltern = k2.eltern = &kt;
        k1.item = p1;
        k2.item = p2;
        projekt->Add(titel);
        titel->Add(p1);
        titel->Add(p2);
        // Hours and minutes must fit the quantity: 10 units at 9 minutes are 90 minutes or 1.5 h,
        // and 5 units at 6 minutes are 0.5 h.
        p1->Stunden = 1.5;
        p1->Minuten = 9;
        p2->Stunden = 0.5;
        p2->Minuten = 6;
        TTimeItem::Summiere(*projekt);
    }
};

} // namespace

TEST_F(Zeiten, HoursTextAndParsing)
{
    TTimeItem t;
    // As a roofer reads them, never "3h5".
    const std::pair<double, const char*> texte[] = {
        {2.5, "2 h 30 min"}, {3.0833, "3 h 05 min"}, {1.999, "2 h 00 min"}, {0.0, "0 h 00 min"}, {6.1167, "6 h 07 min"}};
    for (const auto& [stunden, text] : texte) {
        t.Stunden = stunden;
        EXPECT_EQ(t.GetStundenText(), QString::fromLatin1(text)) << stunden;
    }
    const std::pair<const char*, double> eingaben[] = {
        {"2H30", 2.5}, {"2h30", 2.5}, {"2,5", 2.5}, {"3H", 3.0}, {" 1h15 ", 1.25}, {"", 0.0}, {"2 h 30 min", 2.5},
        {"3 h 05 MIN", 3.0 + 5.0 / 60}};
    for (const auto& [text, stunden] : eingaben) {
        t.ParseStunden(QString::fromLatin1(text));
        EXPECT_DOUBLE_EQ(t.Stunden, stunden) << text;
    }
}

TEST_F(Zeiten, SumsRunBottomUpAndALeafKeepsItsHours)
{
    Baum b;
    EXPECT_DOUBLE_EQ(b.titel->Stunden, 2.0);
    EXPECT_DOUBLE_EQ(b.projekt->Stunden, 2.0);
    EXPECT_DOUBLE_EQ(b.p1->Stunden, 1.5);
    // GetSumme sums the leaves' sums, which are 0 without children.
    EXPECT_DOUBLE_EQ(b.projekt->GetSumme(), 0.0);
    EXPECT_EQ(TTimeItem::FindeWurzel(&b.k2), b.projekt);
    EXPECT_EQ(TTimeItem::FindeWurzel(nullptr), nullptr);
}

TEST_F(Zeiten, HoursEnteredOnATitleScaleEverythingBelowIt)
{
    Baum b;
    // The title held 2 h, so 4 h double everything below: p1 goes from 1.5 h to 3 h and from 9 to
    // 18 minutes.
    b.titel->SetText(0, QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(b.p1->Stunden, 3.0);
    EXPECT_DOUBLE_EQ(b.p1->Minuten, 18.0);
    EXPECT_DOUBLE_EQ(b.p2->Minuten, 12.0);
    EXPECT_DOUBLE_EQ(b.titel->Stunden, 4.0);
    EXPECT_DOUBLE_EQ(b.projekt->Stunden, 4.0);
    EXPECT_EQ(b.titel->Quelle, TTimeItem::quelleHand);

    Baum null;
    // From 0 h there is no ratio to scale by: the leaves end at 0 although they held hours before.
    null.titel->Stunden = 0;
    null.titel->SetText(0, QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(null.p1->Stunden, 0.0);
    EXPECT_DOUBLE_EQ(null.p2->Minuten, 0.0);
}

TEST_F(Zeiten, PositionHoursAndMinutesFollowItsQuantity)
{
    Baum b;
    b.p1->Stunden = 0;
    b.p1->SetText(0, QStringLiteral("2h30"));
    EXPECT_DOUBLE_EQ(b.p1->Stunden, 2.5);
    EXPECT_DOUBLE_EQ(b.p1->Minuten, 15.0); // 2.5 h over 10 units
    EXPECT_DOUBLE_EQ(b.projekt->Stunden, 3.0);

    // 12 minutes over 5 units give 1 h, and with the 2.5 h of p1 the title comes to 3.5 h.
    b.p2->SetText(1, QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(b.p2->Stunden, 1.0);
    EXPECT_DOUBLE_EQ(b.titel->Stunden, 3.5);

    // Without a quantity the minutes per unit stay as they were.
    b.pos1.Menge = 0;
    b.p1->Stunden = 0;
    b.p1->Minuten = 7;
    b.p1->SetText(0, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(b.p1->Stunden, 1.0);
    EXPECT_DOUBLE_EQ(b.p1->Minuten, 7.0);
}

TEST_F(Zeiten, HistoryEntriesFromXmlElements)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<H><E Belegart=\"Auftrag\">Nr. 7</E><E Belegart=\"Rechnung\"/></H>"));
    THistoryList liste;
    for (pugi::xml_node e : doc.child("H").children("E"))
        liste.AddFromXML(e);
    // A null node adds no entry, so the count stays at the two elements of the document.
    liste.AddFromXML(pugi::xml_node());
    ASSERT_EQ(liste.Count(), 2);
    EXPECT_EQ(liste.GetItem(0)->Belegart, QStringLiteral("Auftrag"));
    EXPECT_EQ(liste.GetItem(0)->Text, QStringLiteral("Nr. 7"));
    EXPECT_EQ(liste.GetItem(1)->Belegart, QStringLiteral("Rechnung"));
    EXPECT_TRUE(liste.GetItem(1)->Text.isEmpty());
}
