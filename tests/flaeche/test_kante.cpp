// Roof edges, roof points and their type totals on their own: streams, XML,
// hints, painting, picking, the edge menu with the long-menu splitter,
// merging, and the totals of the infos.
#include "FlaecheTestSupport.h"

#include "cad/Dachpunkt.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Kante.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/RecordingCanvas.h"

#include <QCoreApplication>
#include <sstream>

using namespace cadtest;
using namespace flaechetest;

namespace {

class Kanten : public CadFixture {};

// The type goes on the first point only, because an edge takes its type from its start point. Both
// points are locals that die on return, so the edge has to hold copies of its own. The areas are
// plain pointers and stay with the caller.
std::unique_ptr<TKante> Kante(const RPunkt& a, const RPunkt& b, TKantentyp typ = ktTraufe, TFlaeche* f1 = nullptr,
                              TFlaeche* f2 = nullptr)
{
    TPunkt p(a, false), q(b, false);
    p.SetAutoKantentyp(typ);
    return std::make_unique<TKante>(&p, &q, f1, f2);
}

// The attributes of an element as "name=value" in their order.
QStringList Attribute(pugi::xml_node e)
{
    QStringList l;
    for (pugi::xml_attribute a : e.attributes())
        l << QString::fromUtf8(a.name()) + '=' + QString::fromUtf8(a.value());
    return l;
}

// Compares each axis with an absolute tolerance, since the points come out of floating-point
// projections. The text names the case, which matters where a loop runs many of them through here.
void ErwartePunkt(const RPunkt& ist, const RPunkt& soll, const char* was)
{
    EXPECT_NEAR(ist.X, soll.X, 1e-9) << was;
    EXPECT_NEAR(ist.Y, soll.Y, 1e-9) << was;
    EXPECT_NEAR(ist.Z, soll.Z, 1e-9) << was;
}

// --- stream --------------------------------------------------------------------------------------

TEST_F(Kanten, StreamVersionOneKeepsPointsAndTheTypeByteBecomesTheStartsAutomaticType)
{
    auto k = Kante({1, 2, 3}, {4, 5, 6}, ktGrat, MakeFlaeche({{0, 0}, {1, 0}, {1, 1}}));
    // The edge only refers to its area, so this pointer is what frees it.
    std::unique_ptr<TFlaeche> flaeche(k->Flaeche1);
    // A type set by hand beats the automatic one, so the edge now counts as ktFirst although its
    // automatic type is ktGrat. The type byte carries the type in force, which is why
    // AutoKantentyp reads back as ktFirst and ktGrat does not survive this round trip.
    k->StartPunkt->Kantentyp = ktFirst;
    k->Farbe = 255;
    const QByteArray bytes = Saved(*k);
    TKante gelesen;
    EXPECT_EQ(LoadFrom(gelesen, bytes), bytes.size());
    ASSERT_TRUE(gelesen.StartPunkt && gelesen.EndPunkt);
    EXPECT_TRUE(gelesen.StartPunkt->IsAt({1, 2, 3}));
    EXPECT_TRUE(gelesen.EndPunkt->IsAt({4, 5, 6}));
    EXPECT_EQ(gelesen.StartPunkt->Kantentyp, ktFirst) << "from the point's own stream";
    EXPECT_EQ(gelesen.StartPunkt->AutoKantentyp, ktFirst) << "the effective type was written";
    // Areas and colour are not part of the stream. The area given above is gone after loading, and
    // the colour 255 comes back as clNone.
    EXPECT_EQ(gelesen.Flaeche1, nullptr);
    EXPECT_EQ(gelesen.Flaeche2, nullptr);
    EXPECT_EQ(gelesen.Farbe, clNone);

    // With the hand-set type cleared the automatic type is in force again, so this time the byte
    // carries ktGrat.
    k->StartPunkt->Kantentyp = ktUnbekannt;
    TKante wieder;
    LoadFrom(wieder, Saved(*k));
    EXPECT_EQ(wieder.GetKantentyp(), ktGrat);
}

TEST_F(Kanten, StreamVersionZeroHasNoTypeByte)
{
    auto k = Kante({0, 0, 0}, {2, 0, 0}, ktTraufe);
    QByteArray bytes = Saved(*k);
    // The header holds one version byte per class level; the edge's is the third.
    ASSERT_EQ(bytes[7], char(1));
    // Version 0 and the missing last byte belong together: a version 1 header would make the
    // reader look for a type byte that is no longer there. The automatic type travels only in that
    // byte, so the edge built as ktTraufe loads as ktUnbekannt.
    bytes[7] = 0;
    bytes.chop(1);
    TKante gelesen;
    EXPECT_EQ(LoadFrom(gelesen, bytes), bytes.size());
    EXPECT_EQ(gelesen.GetKantentyp(), ktUnbekannt);
    EXPECT_TRUE(gelesen.EndPunkt->IsAt({2, 0, 0}));
}

TEST_F(Kanten, StreamEndsMustBePoints)
{
    auto k = Kante({0, 0, 0}, {2, 0, 0});
    const QByteArray bytes = Saved(*k);
    const QByteArray start = Bytes().Obj(k->StartPunkt.get()).data;
    const QByteArray ende = Bytes().Obj(k->EndPunkt.get()).data;
    // The stream ends with the start point, the end point and one type byte. Cutting these three
    // off leaves the edge's own header and fields, which the cases below join with other end
    // objects.
    const QByteArray kopf = bytes.left(bytes.size() - start.size() - ende.size() - 1);
    THilfsPunkt hilfspunkt(1, 1, 1);
    TLinie linie({0, 0, 0}, {1, 0, 0});
    {
        TKante gelesen;
        LoadFrom(gelesen, kopf + Bytes().Obj(&hilfspunkt).data + ende + char(ktFirst));
        EXPECT_NE(dynamic_cast<THilfsPunkt*>(gelesen.StartPunkt.get()), nullptr) << "a point's descendant is fine";
    }
    // Both ends are checked, one case each: a line in place of the start, and an empty object in
    // place of the end. A null end is refused with the same exception as an object of the wrong
    // class.
    for (const QByteArray& falsch : {kopf + Bytes().Obj(&linie).data + ende + char(ktFirst),
                                     kopf + start + Bytes().Obj(nullptr).data + char(ktFirst)}) {
        TKante gelesen;
        EXPECT_THROW(LoadFrom(gelesen, falsch), EInvalidCast);
    }
}

// --- XML and hints --------------------------------------------------------------------------------

TEST_F(Kanten, XmlElementsOfAnEdge)
{
    // Lengths and quantities are written with the current decimal separator, so it is pinned here
    // to keep the expected texts independent of the system.
    DecimalSeparatorGuard punkt('.');
    // Run 3 and rise 4 give the true length 5, not the 3 seen in plan. The pitch is asin(4/5),
    // about 53.13 degrees.
    auto k = Kante({0, 0, 0}, {3, 0, 4}, ktGrat);
    k->SetAufmassAusgabe(false);
    pugi::xml_document doc;
    k->SaveToXML(doc, 300, 200);
    k->AufmassToXML(doc);
    // The document is written out and parsed again, so the comparison covers what a reader of the
    // text gets. Both calls append an element named Kante: the first describes the edge, the
    // second its take-off row. That row is written even though the edge is switched out of the
    // take-off.
    std::ostringstream text;
    doc.save(text);
    pugi::xml_document gelesen;
    ASSERT_TRUE(gelesen.load_string(text.str().c_str()));
    auto elemente = gelesen.children("Kante");
    auto it = elemente.begin();
    EXPECT_EQ(Attribute(*it), QStringList({"Typ=" + GetKantentypName(ktGrat), "Laenge=5",
                                           "Neigung=" + Format(QStringLiteral("%g"), {RadToDeg(std::asin(0.8))}),
                                           "AufmassAusgabe=0"}));
    ++it;
    EXPECT_EQ(Attribute(*it),
              QStringList({"Name=" + GetKantentypName(ktGrat), "Formel=5.000", "Menge=5.000",
                           "TypGUID=" + GUIDToText(GetMengenTypGUID({htDachkanten, ktGrat}))}));
}

TEST_F(Kanten, HintsOfEdgeAndInfos)
{
    DecimalSeparatorGuard komma(',');
    auto k = Kante({0, 0, 0}, {2.5, 0, 0}, ktTraufe);
    // The preset text shows whether the hint was touched. Part 1 gives the length with three
    // decimals, part 0 the display name of the type, and part 2 leaves the caller's text as it
    // was.
    QString text = "bleibt";
    k->GetHint(text, 1, false);
    EXPECT_EQ(text, "2,500 m");
    k->GetHint(text, 0, false);
    EXPECT_EQ(text, GetKantentypAnzeigename(ktTraufe));
    text = "bleibt";
    k->GetHint(text, 2, false);
    EXPECT_EQ(text, "bleibt");
}

// --- painting -------------------------------------------------------------------------------------

TEST_F(Kanten, PaintsOnlySelectedOrInAWholeDrawingInTheColourOfItsType)
{
    Planansicht();
    auto k = Kante({1, 1, 0}, {9, 1, 0}, ktFirst);
    RecordingCanvas c;
    // Width and colour get values that painting would not choose, so a pen that is not restored
    // afterwards shows up in the checks below.
    c.Pen.Width = 3;
    c.Pen.Color = 7;
    k->Paint(kPlanRechteck, c);
    EXPECT_TRUE(c.Calls.empty());
    {
        // The switch holds for this block only. The last painting further down therefore has to
        // succeed through the selection alone.
        ScopedChange alles(AllesZeichnen, true);
        k->Paint(kPlanRechteck, c);
    }
    ASSERT_EQ(c.Calls.size(), 2u);
    EXPECT_EQ(c.Calls[1].Op, "LineTo");
    // The recorded call keeps the pen as it was while the line was drawn, so these checks still
    // see the edge's pen after the canvas got its old one back.
    EXPECT_EQ(c.Calls[1].Pen.Color, TColor(KantentypFarben[ktFirst]));
    EXPECT_EQ(c.Calls[1].Pen.Width, Linienbreite);
    EXPECT_EQ(c.Pen.Width, 3) << "restored";
    EXPECT_EQ(c.Pen.Color, TColor(7));
    c.Clear();
    // A colour of its own beats the colour of the type. Until now Farbe was clNone and the table
    // entry for ktFirst was used.
    k->Farbe = 255;
    k->SetSelected(true);
    k->Paint(kPlanRechteck, c);
    ASSERT_EQ(c.Calls.size(), 2u);
    EXPECT_EQ(c.Calls[1].Pen.Color, TColor(255));
}

// --- picking --------------------------------------------------------------------------------------

TEST_F(Kanten, PickingAnEdgeAndItsEnds)
{
    Planansicht();
    auto k = Kante({1, 5, 0}, {9, 5, 0});
    const QPoint mitte = Schirm(5, 5), ende = Schirm(9, 5), daneben = Schirm(5, 7);
    // Two pixels beside the line still hit the edge, while two model units beside it miss.
    EXPECT_EQ(k->FindAt(5, kPlanRechteck, mitte.x(), mitte.y() + 2, nullptr), k.get());
    EXPECT_EQ(k->FindAt(5, kPlanRechteck, daneben.x(), daneben.y(), nullptr), nullptr);
    // At the end both the corner and the edge are under the mouse. With filter 0 the corner wins,
    // so an end stays reachable although the edge runs into it.
    EXPECT_EQ(k->FindAt(0, kPlanRechteck, ende.x(), ende.y(), nullptr), k->EndPunkt.get());
    EXPECT_EQ(k->FindAt(1, kPlanRechteck, mitte.x(), mitte.y(), nullptr), nullptr) << "points only";
    EXPECT_EQ(k->FindAt(8, kPlanRechteck, mitte.x(), mitte.y(), nullptr), nullptr);
    EXPECT_EQ(k->FindAt(7, kPlanRechteck, mitte.x(), mitte.y(), nullptr), k.get());

    TCADObjektListe liste;
    k->CollectAt(0, kPlanRechteck, ende.x(), ende.y(), nullptr, &liste);
    EXPECT_EQ(liste, TCADObjektListe({k->EndPunkt.get()})) << "the end; the segment is not strictly between";
    liste.clear();
    k->CollectAt(5, kPlanRechteck, mitte.x(), mitte.y(), nullptr, &liste);
    EXPECT_EQ(liste, TCADObjektListe({k.get()}));
    liste.clear();
    {
        ScopedChange aus(KantenPickbar, false);
        k->CollectAt(5, kPlanRechteck, mitte.x(), mitte.y(), nullptr, &liste);
        EXPECT_TRUE(liste.isEmpty());
        // KantenPickbar is still off here, and the edge could not be collected a moment ago.
        // Changing its type to ktWand moves it under WandkantenPickbar, so the same click finds it
        // again until that switch is off as well.
        k->SetKantentyp(ktWand);
        k->CollectAt(5, kPlanRechteck, mitte.x(), mitte.y(), nullptr, &liste);
        EXPECT_EQ(liste.size(), 1) << "wall edges follow their own switch";
        ScopedChange wandAus(WandkantenPickbar, false);
        liste.clear();
        k->CollectAt(5, kPlanRechteck, mitte.x(), mitte.y(), nullptr, &liste);
        EXPECT_TRUE(liste.isEmpty());
    }
    // The edge's visibility covers its ends too: the corner found at this position above is no
    // longer offered.
    k->SetVisible(false);
    EXPECT_EQ(k->FindAt(0, kPlanRechteck, ende.x(), ende.y(), nullptr), nullptr);
}

TEST_F(Kanten, EndsOnOneScreenPixelAnswerOnlyThroughAnEnd)
{
    Planansicht();
    // In plan view both ends of this vertical edge fall on one pixel, so the segment has no length
    // on the screen and there is no line to hit. Where points are allowed, the start answers,
    // although the end lies under the same pixel.
    auto senkrecht = Kante({5, 5, 0}, {5, 5, 4});
    const QPoint s = Schirm(5, 5);
    EXPECT_EQ(senkrecht->FindAt(5, kPlanRechteck, s.x(), s.y(), nullptr), nullptr);
    EXPECT_EQ(senkrecht->FindAt(0, kPlanRechteck, s.x(), s.y(), nullptr), senkrecht->StartPunkt.get());
    RPunkt p;
    // Three pixels off, there is no direction along which to project the mouse. The result is the
    // start at height 0 and not the end at height 4.
    senkrecht->PunktAnBildschirmPos(p, kPlanRechteck, s.x() + 3, s.y());
    ErwartePunkt(p, {5, 5, 0}, "the start for a segment seen end-on");
}

TEST_F(Kanten, ModelPointUnderTheScreenPosition)
{
    Planansicht();
    // The mouse is projected onto the edge on the screen, and the share along it is carried over
    // to the model. At x = 4 of 10 the share is 0.4, so the height is 0.4 * 5 = 2. The three
    // pixels of offset do not change this.
    auto k = Kante({0, 0, 0}, {10, 0, 5});
    const QPoint s = Schirm(4, 0);
    RPunkt p;
    k->PunktAnBildschirmPos(p, kPlanRechteck, s.x(), s.y() + 3);
    ErwartePunkt(p, {4, 0, 2}, "on the sloped edge below the mouse");
    TKante leer;
    // The point starts away from the origin, so the zeros below prove that an edge without points
    // writes its result instead of leaving the argument alone.
    p = {7, 7, 7};
    leer.PunktAnBildschirmPos(p, kPlanRechteck, s.x(), s.y());
    ErwartePunkt(p, {0, 0, 0}, "no points");
}

TEST_F(Kanten, DetailViewClickOnAnEdgeGivesTheFlatCopysStartCorner)
{
    Planansicht();
    std::unique_ptr<TFlaeche> f = Flaeche({{2, 2, 0}, {2, 8, 0}, {8, 8, 0}, {8, 2, 0}});
    // A flat copy elsewhere: the click is answered from it, not from the area.
    f->FlachKopie = Flaeche({{1, 1, 0}, {1, 6, 0}, {9, 6, 0}, {9, 1, 0}});
    // The detail view is global state: the flag, its rectangle and the object shown must all be
    // set before FindAt answers from the flat copy.
    DetailansichtAktiv = true;
    DetailRechteck = kPlanRechteck;
    SetDetailObjekt(f.get());
    TFlaeche& flach = *f->FlachKopie;
    // The edge from corner i to its successor, clicked in its middle.
    for (int i = 0; i < flach.Count(); ++i) {
        // The modulo closes the outline: the last corner, 3, pairs with corner 0. The four clicks
        // fall on (1, 3.5), (5, 6), (9, 3.5) and (5, 1), none of which lies on an edge of the area
        // itself, so a hit can only come from the copy.
        const RPunkt m = flach.Punkt(i)->GetMitte(flach.Punkt((i + 1) % flach.Count()));
        const QPoint s = Schirm(m.X, m.Y);
        EXPECT_EQ(f->FindAt(5, kPlanRechteck, s.x(), s.y(), nullptr), flach.Punkt(i)) << i;
    }
    // The global must let go of the area before the smart pointer frees it at the end of the test.
    SetDetailObjekt(nullptr);
}

// --- angle in the area ---------------------------------------------------------------------------------

TEST_F(Kanten, AngleInTheAreaLaidFlat)
{
    std::unique_ptr<TFlaeche> dach = SchraegesRechteck(4, 3, 30);
    const RPunkt a = dach->Punkt(0)->GetPosition(), b = dach->Punkt(1)->GetPosition();
    const RPunkt c = dach->Punkt(2)->GetPosition(), d = dach->Punkt(3)->GetPosition();
    // Each call builds an edge that has the roof as its first area and no second one. The argument
    // of GetWinkelInFlaeche picks the area, 1 or 2, in whose plane the angle is measured.
    auto winkel = [&](const RPunkt& p, const RPunkt& q) { return Kante(p, q, ktTraufe, dach.get())->GetWinkelInFlaeche(1); };
    // Corners (0,0) up the slope, along the top, down, back along the eaves.
    EXPECT_NEAR(winkel(a, b), 90, 1e-9) << "up the slope";
    EXPECT_NEAR(winkel(b, c), 0, 1e-9) << "along the top";
    EXPECT_NEAR(winkel(c, b), 0, 1e-9) << "either direction";
    EXPECT_NEAR(winkel(d, a), 0, 1e-9) << "along the eaves";
    // Zero has two meanings: parallel to the eaves, and no answer because the edge is not part of
    // the area or the area is not there. A caller cannot tell them apart by the value.
    EXPECT_EQ(Kante({20, 20, 0}, {21, 20, 0}, ktTraufe, dach.get())->GetWinkelInFlaeche(1), 0) << "no edge of it";
    EXPECT_EQ(Kante(a, b, ktTraufe, dach.get())->GetWinkelInFlaeche(2), 0) << "no second area";

    std::unique_ptr<TFlaeche> dreieck = Flaeche({{0, 0, 0}, {0, 3, 0}, {4, 0, 0}});
    // Taken from the lower end (4, 0) to the upper end (0, 3), the direction is (-4, 3). That is
    // 180 - atan(3/4), about 143.13 degrees, and not the negative angle the order of the points
    // would give.
    const double schraeg = Kante({0, 3, 0}, {4, 0, 0}, ktTraufe, dreieck.get())->GetWinkelInFlaeche(1);
    EXPECT_NEAR(schraeg, 180 - RadToDeg(std::atan(0.75)), 1e-6) << "the lower end first, below 180";
}

// --- the edge menu and the long-menu splitter ---------------------------------------------------------------

TEST_F(Kanten, MenuOfAnAutomaticEavesEdgeTypedAsRidge)
{
    auto k = Kante({0, 0, 0}, {4, 0, 0}, ktTraufe);
    // Automatic and hand-set type differ on purpose, so the two marks in the menu can be told
    // apart: Default goes to the automatic type, Checked to the one in force.
    k->StartPunkt->Kantentyp = ktFirst;
    TPopupMenu* menu = k->GetPopupMenu();
    ASSERT_EQ(k->GetPopupMenu(), menu) << "built once";
    menu->Popup();
    TMenuItem& typen = *k->KantentypMenuItem;
    EXPECT_EQ(typen.Caption, "Kantentyp");
    // The automatic type comes first, then the type in force, then the seven alternatives of
    // ktTraufe whose number AlternativesTable checks. With the free selection at the end this
    // makes 1 + 1 + 7 + 1 = 10 entries.
    const QList<TKantentyp> erwartet = {ktTraufe,           ktFirst,           ktMansardKnick,      ktBruch,
                                        ktLagerkehle,       ktSteigTraufeLinks, ktSteigTraufeRechts, ktUebergang_Bestand,
                                        ktUebergang_Steildach};
    ASSERT_EQ(typen.Count(), erwartet.size() + 1);
    for (int i = 0; i < erwartet.size(); ++i) {
        const TMenuItem& item = *typen.Items(i);
        EXPECT_EQ(item.Tag, erwartet[i]) << i;
        EXPECT_EQ(item.Caption, GetKantentypAnzeigename(erwartet[i]));
        EXPECT_EQ(item.Default, i == 0);
        EXPECT_EQ(item.Checked, erwartet[i] == ktFirst);
        EXPECT_GT(item.Count(), 0) << "with its roof-location entries";
    }
    TMenuItem& frei = *typen.Items(typen.Count() - 1);
    EXPECT_EQ(frei.Caption, "Freie Auswahl");
    QList<int> eintraege;
    const TMenuItem* ersterFirst = nullptr;
    // Gathers the tags in menu order, whether the entries hang directly below the free selection
    // or in blocks. A block that holds the checked type must be checked itself, so the mark can be
    // followed from above. Unsplit, the free selection is the block and needs no mark.
    auto sammle = [&](const TMenuItem& block) {
        for (int i = 0; i < block.Count(); ++i) {
            eintraege << block.Items(i)->Tag;
            if (block.Items(i)->Tag == ktFirst) {
                ersterFirst = block.Items(i);
                EXPECT_TRUE(block.Checked || &block == &frei) << "the block of the checked type";
            }
        }
    };
    // Whether the long list was split depends on the height available, so the test accepts both
    // shapes. An entry with children of its own marks the split one.
    if (frei.Items(0)->Count() > 0)
        for (int b = 0; b < frei.Count(); ++b)
            sammle(*frei.Items(b));
    else
        sammle(frei);
    QList<int> alle;
    // Skipping the first two expected types leaves just the alternatives to be filtered out. The
    // automatic type and the type in force therefore appear a second time in the free selection.
    for (int j = 1; j <= 93; ++j)
        if (!erwartet.mid(2).contains(TKantentyp(j)))
            alle << j;
    EXPECT_EQ(eintraege, alle) << "every type but the alternatives, the automatic one too";
    ASSERT_NE(ersterFirst, nullptr);
    EXPECT_TRUE(ersterFirst->Checked);

    menu->Popup();
    EXPECT_EQ(typen.Count(), erwartet.size() + 1) << "rebuilt, not appended";
}

TEST_F(Kanten, ChoosingTheTypeInForceOnlyQueuesTheRedraw)
{
    auto k = Kante({0, 0, 0}, {4, 0, 0}, ktTraufe);
    int neu = 0;
    // The counter tells a redraw made during the click from one made later by the event loop.
    NeuZeichnenHook = [&] { ++neu; };
    k->GetPopupMenu()->Popup();
    TMenuItem* standard = k->KantentypMenuItem->Items(0);
    ASSERT_TRUE(standard->Default);
    ASSERT_TRUE(standard->Click());
    EXPECT_EQ(neu, 0) << "queued: the rebuild frees the edge whose menu runs";
    QCoreApplication::processEvents();
    EXPECT_EQ(neu, 1);
    EXPECT_EQ(k->GetKantentyp(), ktTraufe);
    // Picking the automatic type leaves the hand-set one empty, so the edge goes on following its
    // automatic type.
    EXPECT_EQ(k->StartPunkt->Kantentyp, ktUnbekannt);
}

TEST_F(Kanten, AlternativesTable)
{
    struct Fall {
        TKantentyp typ;
        int anzahl;
    };
    // The last two rows have one alternative each, and the check below shows that for
    // ktUebergang_Bestand it is ktUebergang_Steildach. A type is not listed among its own
    // alternatives, as ktGrat shows.
    for (const Fall& f : {Fall{ktTraufe, 7}, Fall{ktMansardKnick, 10}, Fall{ktKegelknick, 3}, Fall{ktStart, 2},
                          Fall{ktUebergang_Bestand, 1}, Fall{ktUebergang_Steildach, 1}})
        EXPECT_EQ(int(KantentypAlternativen(f.typ).count()), f.anzahl) << int(f.typ);
    EXPECT_TRUE(KantentypAlternativen(ktUebergang_Bestand).test(ktUebergang_Steildach));
    EXPECT_TRUE(KantentypAlternativen(ktGrat).test(ktKegelknick));
    EXPECT_FALSE(KantentypAlternativen(ktGrat).test(ktGrat));
}

TEST_F(Kanten, LongMenusAreSplitIntoBlocksOfNearlyEqualSize)
{
    struct Fall {
        int hoehe, eintraege;
        QList<int> bloecke; // empty = unchanged
    };
    // The sizes fit a block count chosen first and a size rounded up from it: 93 entries in 6
    // blocks give 16 each and leave 13 for the last. Ten entries stay whole even at height 0.
    // Eleven become 6 and 5, not 10 and 1, so no tiny block is left over.
    const Fall faelle[] = {
        {1040, 93, {31, 31, 31}},
        {400, 93, {16, 16, 16, 16, 16, 13}},
        {200, 93, {10, 10, 10, 10, 10, 10, 10, 10, 10, 3}},
        {1040, 20, {}},
        {0, 10, {}},
        {0, 11, {6, 5}},
    };
    for (const Fall& f : faelle) {
        TMenuItem item("Freie Auswahl");
        // Entry 40 carries the check mark, to see it passed on to its block. With 93 entries in
        // blocks of 31 that is the second block, E31 to E61. The shorter menus have no such entry
        // and no mark.
        for (int i = 0; i < f.eintraege; ++i)
            item.Add(QString("E%1").arg(i))->Checked = i == 40;
        TeileLangesMenue(&item, f.hoehe);
        if (f.bloecke.isEmpty()) {
            EXPECT_EQ(item.Count(), f.eintraege) << f.hoehe;
            EXPECT_EQ(item.Items(0)->Count(), 0);
            continue;
        }
        QList<int> groessen;
        // Index of the first entry of the current block. Captions, mark and contents are all
        // checked against it, so a lost, doubled or reordered entry is noticed.
        int naechster = 0;
        for (int b = 0; b < item.Count(); ++b) {
            const TMenuItem& block = *item.Items(b);
            groessen << block.Count();
            EXPECT_EQ(block.Caption, QString("E%1 ... E%2").arg(naechster).arg(naechster + block.Count() - 1));
            EXPECT_EQ(block.Checked, naechster <= 40 && 40 < naechster + block.Count());
            for (int i = 0; i < block.Count(); ++i)
                EXPECT_EQ(block.Items(i)->Caption, QString("E%1").arg(naechster + i));
            naechster += block.Count();
        }
        EXPECT_EQ(groessen, f.bloecke) << f.hoehe << " px, " << f.eintraege;
    }
    // A missing item is allowed and simply has to be survived.
    TeileLangesMenue(nullptr, 100);
}

TEST_F(Kanten, DeleteItemsAreDisabled)
{
    TPopupMenu menu;
    // The caption carries an accelerator mark, and the entry must be recognised in spite of it.
    TMenuItem* loeschen = menu.Items.Add("&Löschen");
    TMenuItem* anderes = menu.Items.Add("Sichtbar");
    DeaktiviereLoeschen(&menu);
    EXPECT_FALSE(loeschen->Enabled);
    EXPECT_TRUE(anderes->Enabled);
}

// --- edge list -------------------------------------------------------------------------------------------

TEST_F(Kanten, AddingEdgesToTheList)
{
    TKantenListe liste;
    // The second point lies 0.00001 above the first, which still counts as the same position.
    TPunkt a(0, 0, 0, false), b(0, 0, 0.00001, false), c(4, 0, 0, false);
    a.SetAutoKantentyp(ktTraufe);
    AddKanteZuListe(liste, nullptr, &a, &b);
    // The callback runs once for each edge in the list, so reaching it at all is the failure.
    liste.ForEachKante([](TKante&) { ADD_FAILURE() << "two points at one position add nothing"; });
    a.SetAufmassAusgabe(false);
    AddKanteZuListe(liste, nullptr, &a, &c);
    // The edge is filed under the automatic type of its start corner, which is why the type was
    // set on that point before the call.
    ASSERT_EQ(liste.Info(ktTraufe)->Count(), 1);
    TKante* k = liste.Info(ktTraufe)->Kante(0);
    EXPECT_FALSE(k->GetAufmassAusgabe()) << "out of the take-off with its start corner";
    EXPECT_NE(k->StartPunkt.get(), &a) << "the edge's own copies";
    // The search covers the whole segment, not only its ends: the middle at 2 and the end at 4
    // both hit, while 5 lies beyond it.
    EXPECT_EQ(liste.FindKanteAn({2, 0, 0}), k);
    EXPECT_EQ(liste.FindKanteAn({4, 0, 0}), k);
    EXPECT_EQ(liste.FindKanteAn({5, 0, 0}), nullptr);
    EXPECT_EQ(liste.FindParent(k), &liste);
}

TEST_F(Kanten, MergingOverlappingAndTouchingEdges)
{
    // Two separate areas make it visible where a merged edge got its references: the first comes
    // from the edge that stays, the second from the one it absorbs.
    auto flaeche1 = Einheitsquadrat(), flaeche2 = Einheitsquadrat();
    TFlaeche *f1 = flaeche1.get(), *f2 = flaeche2.get();
    struct Fall {
        const char* was;
        RPunkt a1, b1, a2, b2;
        // An edge that already has two areas has no room for a third, so it must not be merged
        // even if it overlaps.
        bool zweiteHatFlaeche2;
        int bleiben;
        RPunkt start, ende;
    };
    const Fall faelle[] = {
        // The far end of the other edge becomes the start.
        {"overlapping", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, false, 1, {3, 0, 0}, {0, 0, 0}},
        {"opposite directions", {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {0, 0, 0}, false, 1, {2, 0, 0}, {0, 0, 0}},
        {"end to end", {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {5, 0, 0}, false, 1, {5, 0, 0}, {0, 0, 0}},
        {"second already shared", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, true, 2, {0, 0, 0}, {2, 0, 0}},
        {"apart on one line", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, false, 2, {0, 0, 0}, {1, 0, 0}},
        {"crossing lines", {0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}, false, 2, {0, 0, 0}, {2, 0, 0}},
    };
    for (const Fall& f : faelle) {
        TKantenListe liste;
        TKantenTypInfo& info = *liste.Info(ktTraufe);
        info.Add(Kante(f.a1, f.b1, ktTraufe, f1).release());
        info.Add(Kante(f.a2, f.b2, ktTraufe, f2, f.zweiteHatFlaeche2 ? f1 : nullptr).release());
        // The same position as the second eaves edge, but filed under another type. It must
        // survive even where the two eaves edges become one.
        liste.Info(ktFirst)->Add(Kante(f.a2, f.b2, ktFirst, f2).release());
        liste.VereinigeKanten();
        // The count has to be right before the first edge is examined, hence the assertion that
        // stops the test.
        ASSERT_EQ(info.Count(), f.bleiben) << f.was;
        EXPECT_EQ(liste.Info(ktFirst)->Count(), 1) << "types merge apart";
        TKante* p = info.Kante(0);
        ErwartePunkt(p->StartPunkt->GetPosition(), f.start, f.was);
        ErwartePunkt(p->EndPunkt->GetPosition(), f.ende, f.was);
        if (f.bleiben == 1) {
            EXPECT_EQ(p->Flaeche1, f1) << f.was;
            EXPECT_EQ(p->Flaeche2, f2) << f.was;
        }
    }
}

// --- totals -------------------------------------------------------------------------------------------

TEST_F(Kanten, EdgeTotalsCountTheIncludedEdgesAndWriteAllOfThem)
{
    DecimalSeparatorGuard punkt('.');
    auto flaeche = Einheitsquadrat();
    TKantenTypInfo info(ktTraufe);
    pugi::xml_document doc;
    info.SaveToXML(doc, 300, 200);
    SaveListToXML(info, doc);
    EXPECT_FALSE(doc.first_child()) << "an empty info writes nothing";

    info.Add(Kante({0, 0, 0}, {4, 0, 0}, ktTraufe, flaeche.get()).release());
    info.Add(Kante({0, 5, 0}, {6.5, 5, 0}, ktTraufe, flaeche.get(), flaeche.get()).release());
    info.Kante(1)->SetAufmassAusgabe(false);
    // Without the flag only the included edge counts, 4.0. With it both do, 4 + 6.5 = 10.5. The
    // hint and the XML below use this full total, although the second edge is out of the take-off.
    EXPECT_DOUBLE_EQ(info.GetMenge(false), 4.0);
    EXPECT_DOUBLE_EQ(info.GetMenge(true), 10.5);
    {
        // The comma applies to this block only, and the XML after it is written with the point
        // again.
        DecimalSeparatorGuard komma(',');
        QString text;
        info.GetHint(text, 1, false);
        EXPECT_EQ(text, "10,500 m");
        info.GetHint(text, 0, false);
        EXPECT_EQ(text, GetKantentypAnzeigenamePlural(ktTraufe));
    }
    info.SaveToXML(doc, 300, 200);
    pugi::xml_node kanten = doc.child("Kanten");
    EXPECT_EQ(Attribute(kanten), QStringList({"Typ=" + GetKantentypName(ktTraufe),
                                              "TypGUID=" + GUIDToText(GetMengenTypGUID({htDachkanten, ktTraufe})),
                                              "Menge=10.5", "AufmassAusgabe=1"}));
    EXPECT_EQ(std::distance(kanten.children("Kante").begin(), kanten.children("Kante").end()), 2);

    pugi::xml_document liste;
    SaveListToXML(info, liste);
    auto it = liste.children("Kante").begin();
    const QString id = GUIDToText(flaeche->GUID);
    // An edge with one area still writes the second id, but empty, so the set of attributes stays
    // the same. The second edge has the area on both sides and fills it.
    EXPECT_EQ(Attribute(*it), QStringList({"Typ=" + GetKantentypName(ktTraufe), "Startpunkt=X=0.000 Y=0.000 Z=0.000",
                                           "Endpunkt=X=4.000 Y=0.000 Z=0.000", "IdFlaeche1=" + id, "IdFlaeche2="}));
    ++it;
    EXPECT_EQ(Attribute(*it).last(), "IdFlaeche2=" + id);
}

TEST_F(Kanten, PointTotalsCountPointsWithTheTranslatedFormat)
{
    TDachpunktInfo info(ptGratanfang);
    pugi::xml_document doc;
    info.SaveToXML(doc, 300, 200);
    EXPECT_FALSE(doc.first_child());
    for (double x : {0.0, 1.0, 2.0})
        info.Add(new TDachpunkt({x, 0, 0}));
    // Taking one point out separates the two counts: GetMenge(false) gives 2, while the hint and
    // the XML go on counting all 3.
    info.Punkt(2)->SetAufmassAusgabe(false);
    QString text;
    info.GetHint(text, 1, false);
    EXPECT_EQ(text, "(3 Stk)");
    SetTranslation(QStringLiteral("(%d Stk)"), QStringLiteral("(%d pcs)"));
    info.GetHint(text, 1, false);
    EXPECT_EQ(text, "(3 pcs)");
    // The count is an integer argument, so a translation asking for a string would not fit it. The
    // built-in text is used instead.
    SetTranslation(QStringLiteral("(%d Stk)"), QStringLiteral("(%s pcs)"));
    info.GetHint(text, 1, false);
    EXPECT_EQ(text, "(3 Stk)") << "a translation with other placeholders is not used";
    EXPECT_DOUBLE_EQ(info.GetMenge(false), 2);

    DecimalSeparatorGuard punkt('.');
    info.SaveToXML(doc, 300, 200);
    pugi::xml_node punkte = doc.child("Dachpunkte");
    EXPECT_EQ(Attribute(punkte),
              QStringList({"TypGUID=" + GUIDToText(GetMengenTypGUID({htDachpunkte, ptGratanfang})),
                           "Typ=" + GetDachpunktTypName(ptGratanfang), "Menge=3", "AufmassAusgabe=1"}));
    EXPECT_EQ(std::distance(punkte.children("TDachpunkt").begin(), punkte.children("TDachpunkt").end()), 3);
}

// --- roof points ------------------------------------------------------------------------------------------

TEST_F(Kanten, RoofPointStreamHintXmlAndMenu)
{
    TDachpunkt p({1, 2, 3});
    p.Dachpunkttyp = ptFirstanfang;
    TDachpunkt gelesen;
    const QByteArray bytes = Saved(p);
    EXPECT_EQ(LoadFrom(gelesen, bytes), bytes.size());
    EXPECT_EQ(gelesen.Dachpunkttyp, ptFirstanfang);
    EXPECT_TRUE(gelesen.IsAt({1, 2, 3}));
    QByteArray kaputt = bytes;
    // The type is the last byte of the stream. The value 200 has no entry in the table, and the
    // object still holds ptFirstanfang from the load before, so ptStart proves that the bad value
    // was replaced and not just ignored.
    kaputt[kaputt.size() - 1] = char(200);
    LoadFrom(gelesen, kaputt);
    EXPECT_EQ(gelesen.Dachpunkttyp, ptStart) << "a type beyond the table";

    QString text = "bleibt";
    p.GetHint(text, 1, false);
    EXPECT_EQ(text, "bleibt");
    p.GetHint(text, 0, false);
    EXPECT_EQ(text, GetDachpunktTypAnzeigename(ptFirstanfang));
    EXPECT_EQ(p.GetMengenTyp(), (TMengenTyp{htDachpunkte, ptFirstanfang}));

    pugi::xml_document doc;
    p.AufmassToXML(doc);
    EXPECT_EQ(Attribute(doc.child("Punkt")),
              QStringList({"Name=" + GetDachpunktTypName(ptFirstanfang), "Formel=1", "Menge=1",
                           "TypGUID=" + GUIDToText(GetMengenTypGUID({htDachpunkte, ptFirstanfang}))}));

    TPopupMenu* menu = p.GetPopupMenu();
    // The roof-location entries are brought up to date on opening, so the menu has to be opened
    // again after the type changes. With ptStart there are none, and the entry is hidden.
    menu->Popup();
    EXPECT_TRUE(p.DachortMenuItem->Visible);
    EXPECT_GT(p.DachortMenuItem->Count(), 0);
    EXPECT_EQ(menu->Items.Items(menu->Items.IndexOf(p.DachortMenuItem) - 1)->Caption, "Einstellungen");
    p.Dachpunkttyp = ptStart;
    menu->Popup();
    EXPECT_FALSE(p.DachortMenuItem->Visible);
    EXPECT_EQ(p.DachortMenuItem->Count(), 0);

    p.SelectByKind({htDachpunkte, ptStart});
    EXPECT_TRUE(p.Selected);
    // The number is the same but the kind is another. Both parts must match, and a mismatch takes
    // an existing selection away.
    p.SelectByKind({htDachkanten, ptStart});
    EXPECT_FALSE(p.Selected);
}

TEST_F(Kanten, RoofPointListLookUps)
{
    TDachpunktListe liste;
    // Files each point under the info of its own type, which takes it over. The returned pointer
    // is only for comparing.
    auto punkt = [&](TDachPunktTyp typ, double x) {
        auto* p = new TDachpunkt({x, 0, 0});
        p->Dachpunkttyp = typ;
        liste.Info(typ)->Add(p);
        return p;
    };
    TDachpunkt* niedrig = punkt(ptFirstanfang, 1);
    punkt(ptGully, 1);
    punkt(ptGratanfang, 2);
    // Two points share x = 1, and the two searches settle this in opposite ways. Where nothing
    // lies at the position, one answers ptStart and the other null.
    EXPECT_EQ(liste.FindDachpunktTypAt({1, 0, 0}), ptGully) << "the last match wins";
    EXPECT_EQ(liste.FindTypObjekt({1, 0, 0}), niedrig) << "the first one";
    EXPECT_EQ(liste.FindDachpunktTypAt({3, 0, 0}), ptStart);
    EXPECT_EQ(liste.FindTypObjekt({3, 0, 0}), nullptr);
    std::unique_ptr<TCADBase> kopie(liste.Clone());
    EXPECT_EQ(static_cast<TDachpunktListe*>(kopie.get())->FindDachpunktTypAt({1, 0, 0}), ptGully);
    TCADObjektListe gefunden;
    liste.CollectByTypGUID(GetMengenTypGUID({htDachpunkte, ptGratanfang}), gefunden);
    ASSERT_EQ(gefunden.size(), 1);
    EXPECT_EQ(static_cast<TDachpunkt*>(gefunden[0])->X, 2);
}

TEST_F(Kanten, ClassifyingDropsTheEdgeReferences)
{
    TDachpunktListe liste;
    TDachpunkt p({0, 0, 0});
    auto k1 = Kante({0, 0, 0}, {4, 0, 0}, ktWand);
    auto k2 = Kante({0, 0, 0}, {0, 4, 0}, ktSchnittKante);
    // Each call records one edge end at the point, together with the edge it belongs to.
    p.AddKantenende(*k1->StartPunkt, k1.get());
    p.AddKantenende(*k2->StartPunkt, k2.get());
    EXPECT_EQ(p.KanteVon(0), k1.get());
    EXPECT_EQ(CountKantenTyp(p, ktWand), 1);
    KlassifiziereDachpunkt(p, liste);
    EXPECT_EQ(p.Dachpunkttyp, ptWandpunkt) << "no project: the tests answer false, the counts still count";
    // The point lives longer than the two edges, which are declared after it and so are destroyed
    // first. References kept in its children would by then lead to freed edges.
    for (int i = 0; i < p.Count(); ++i)
        EXPECT_EQ(p.Child(i)->Count(), 0);
    EXPECT_EQ(k1->StartPunkt->X, 0) << "the edges themselves stay";
}

} // namespace
