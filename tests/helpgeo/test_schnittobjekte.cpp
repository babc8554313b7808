// Intersection points and edges, the roof solver's temporary objects, the
// coordinate cross and grid, and the view edges and polygons.
#include "cad/CadTestSupport.h"

#include "cad/Kante.h"
#include "cad/Schnittobjekte.h"
#include "foundation/PascalFormat.h"
#include "foundation/RecordingCanvas.h"
#include "foundation/globals.h"

using namespace cadtest;

namespace {

// Checks the solver's intersection objects, the coordinate cross and the view edges by running
// their copy, save, paint and pick methods and comparing the results. Painting goes to a canvas
// that records each call with the pen and brush in force, so a test can compare the call log as
// text and then look at the colours of a single call. Settings such as the scale, the view angles
// and the current project are globals. The setup runs before each test, and later changes to
// globals are mostly wrapped in a ScopedChange that puts the old value back. ViewKanten adds a
// ready-made edge to this setup.
class Schnittobjekte : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        // With factor 1 a model unit is one pixel, and the origin lies in the middle of the
        // 100-pixel rect. While the view is not turned, x = -10 lands on pixel 40, and y = 5 lands
        // on 45 because screen y runs downwards.
        DrawFaktor = 1;
    }
    // Counts recorded calls by operation name alone, whatever their arguments or pen.
    int count(const QString& op) const
    {
        return int(std::count_if(canvas.Calls.begin(), canvas.Calls.end(),
                                 [&](const TCanvasCall& c) { return c.Op == op; }));
    }
    const QRect rect{0, 0, 100, 100};
    RecordingCanvas canvas;
};

TEST_F(Schnittobjekte, OnlyThePointKindsAreStreamClasses)
{
    for (const char* name : {"THilfsPunkt", "TSchnittpunkt", "TLinie", "THilfslinie", "TSpline", "TArc"})
        EXPECT_NE(FindStreamClassByName(QLatin1String(name)), nullptr) << name;
    // These types must stay unknown to the stream lookup, which returns null for a name it does
    // not find.
    for (const char* name : {"TSchnittkante", "TTempSchnittgerade", "TTempRaumschnittpunkt", "TViewKante",
                             "TKoordinatensystem"})
        EXPECT_EQ(FindStreamClassByName(QLatin1String(name)), nullptr) << name;
}

// --- intersection points and edges ---------------------------------------------------------

TEST_F(Schnittobjekte, IntersectionPointIsWrittenAsAPoint)
{
    // The point and the intersection point get the same values, so equal stream bytes show that
    // the derived type adds nothing of its own to the record.
    TSchnittpunkt s(1.5, 2, -3, false);
    s.Kantentyp = ktFirst;
    s.SetAufmassAusgabe(false);
    TPunkt p(1.5, 2, -3, false);
    p.Kantentyp = ktFirst;
    p.SetAufmassAusgabe(false);
    EXPECT_EQ(Saved(s), Saved(p)) << "its stream record is that of a point";

    // The X attribute is compared as the text "1.5", so the decimal separator must be a dot for
    // the rest of this test.
    DecimalSeparatorGuard punkt(QLatin1Char('.'));
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Flaeche");
    s.SaveToXML(root, 300, 200);
    pugi::xml_node e = root.first_child();
    EXPECT_STREQ(e.name(), "TPunkt");
    EXPECT_STREQ(e.attribute("X").value(), "1.5");
    EXPECT_STREQ(e.attribute("Kantentyp").value(), "ktFirst");
    EXPECT_STREQ(e.attribute("Aufmassausgabe").value(), "0");

    // A plain point reads the element back. It gets the same 300 and 200 that were used for
    // writing, and the coordinates, edge type and output flag must survive the round trip.
    TPunkt gelesen(false);
    gelesen.CreateFromXML(e, 300, 200);
    EXPECT_TRUE(gelesen.IsAt({1.5, 2, -3}));
    EXPECT_EQ(gelesen.Kantentyp, ktFirst);
    EXPECT_FALSE(gelesen.GetAufmassAusgabe());
}

TEST_F(Schnittobjekte, IntersectionPointCopiesKeepTheAreas)
{
    TFlaeche a, b;
    TSchnittpunkt s(1, 2, 3, false);
    s.Flaeche = &a;
    s.AndereFlaeche = &b;
    // Both x and y change between the two points while z stays, so the line is classed as gtXY. A
    // line along x alone would be gtX.
    s.Schnittgerade = CalcGerade({0, 0, 0}, {1, 1, 0});
    std::unique_ptr<TCADBase> clone(s.Clone());
    auto* kopie = dynamic_cast<TSchnittpunkt*>(clone.get());
    ASSERT_NE(kopie, nullptr);
    // The areas are compared by address: the clone refers to the same areas and does not copy
    // them.
    EXPECT_EQ(kopie->Flaeche, &a);
    EXPECT_EQ(kopie->AndereFlaeche, &b);
    EXPECT_EQ(kopie->Schnittgerade.Typ, gtXY);
    EXPECT_TRUE(kopie->IsAt({1, 2, 3}));
}

TEST_F(Schnittobjekte, CloneOfAnIntersectionEdgeNamesItsSource)
{
    TFlaeche a, b;
    TSchnittkante kante;
    kante.Anfang->SetPosition({1, 0, 0});
    kante.Ende->SetPosition({2, 0, 0});
    kante.Flaeche1 = &a;
    kante.Flaeche2 = &b;
    std::unique_ptr<TCADBase> clone(kante.Clone());
    auto* kopie = dynamic_cast<TSchnittkante*>(clone.get());
    ASSERT_NE(kopie, nullptr);
    EXPECT_EQ(kopie->Quelle, &kante);
    // Unlike the areas, the end points are duplicated, so moving an end of the copy leaves the
    // source edge alone.
    EXPECT_NE(kopie->Anfang.get(), kante.Anfang.get());
    EXPECT_TRUE(kopie->Ende->IsAt({2, 0, 0}));
    EXPECT_EQ(kopie->Flaeche1, &a);
    EXPECT_EQ(kopie->Flaeche2, &b);
    EXPECT_EQ(kopie->GetAnderenPunkt(kopie->Anfang.get()), kopie->Ende.get());
    // The other end is looked up by pointer, not by position. The source's start point has the
    // same coordinates as the copy's, yet it is no end of the copy and yields null.
    EXPECT_EQ(kopie->GetAnderenPunkt(kante.Anfang.get()), nullptr);

    // The copy still has an end point from cloning, so Assign must clear it and not merely skip
    // the missing one.
    kante.Ende.reset();
    kopie->Assign(kante);
    EXPECT_EQ(kopie->Ende, nullptr) << "an open edge copies as open";
}

TEST_F(Schnittobjekte, IntersectionEdgePainting)
{
    TSchnittkante kante;
    kante.Anfang->SetPosition({-10, 0, 0});
    kante.Ende->SetPosition({10, 0, 0});
    // A conspicuous pen is set first, so that the last check of this test can tell whether
    // painting puts the caller's pen back.
    canvas.Pen = {clYellow, 5, psSolid};
    kante.Paint(rect, canvas);
    ASSERT_EQ(canvas.Log(), QStringList({"MoveTo(40,50)", "LineTo(60,50)"}));
    // Call 1 is the LineTo, and its recorded pen is the one the edge was drawn with.
    EXPECT_EQ(canvas.Calls[1].Pen.Color, 0x800080u);
    EXPECT_EQ(canvas.Calls[1].Pen.Width, Linienbreite);

    canvas.Clear();
    kante.SetSelected(true);
    kante.Ende.reset();
    kante.Paint(rect, canvas);
    // The square reaches 5 pixels to each side of the remaining end: 40 ± 5 and 50 ± 5.
    ASSERT_EQ(canvas.Log(), QStringList({"MoveTo(40,50)", "Rectangle(35,45,45,55)"}));
    EXPECT_EQ(canvas.Calls[1].Pen.Color, 255u) << "an open end is a red square";
    // The edge is both selected and open here, so the double width is checked for the two
    // conditions together.
    EXPECT_EQ(canvas.Calls[1].Pen.Width, 2 * Linienbreite);
    EXPECT_EQ(canvas.Pen, (TPen{clYellow, 5, psSolid}));
}

// --- roof solver ---------------------------------------------------------------------------

TEST_F(Schnittobjekte, MeetingPointHintListsItsAreas)
{
    TFlaeche wand, dach, sonst;
    wand.Typ = ftWand;
    wand.Nummer = 2;
    dach.Typ = ftDach;
    dach.Nummer = 1;
    sonst.Nummer = 4;
    TTempRaumschnittpunkt p;
    EXPECT_EQ(p.Anzahl, 1);
    p.SetPosition({1, 2.5, 0});
    // The hint lists the areas in the order of this list.
    p.Flaechen = {&wand, &dach, &sonst};
    QString text;
    p.GetHint(text, 1, false);
    // The first area follows the coordinates without a line break, while every area, the last one
    // included, ends with one. The area whose type was not set appears as plain "Fläche".
    EXPECT_EQ(text, "1,00 / 2,50 / 0,00Wand 2\r\nDachfläche 1\r\nFläche 4\r\n");
    // The same string is passed again, so this also shows that the hint replaces the old text and
    // does not append to it.
    p.GetHint(text, 0, false);
    EXPECT_EQ(text, "Raumschnittpunkt");

    std::unique_ptr<TCADBase> clone(p.Clone());
    auto* kopie = dynamic_cast<TTempRaumschnittpunkt*>(clone.get());
    ASSERT_NE(kopie, nullptr);
    EXPECT_EQ(kopie->Flaechen, p.Flaechen);
}

TEST_F(Schnittobjekte, SolverLineCopiesAppendAndSkipTheSecondArea)
{
    TFlaeche a, b, c;
    TPunkt p1(0, 0, 0, false), p2(1, 0, 0, false);
    TTempSchnittgerade quelle;
    quelle.Flaeche1 = &a;
    quelle.Flaeche2 = &b;
    quelle.Anzahl = 3;
    quelle.Gerade = CalcGerade({0, 0, 0}, {1, 0, 0});
    quelle.Punkte->Add(&p1);
    quelle.Treffer.append(&a);

    TTempSchnittgerade ziel;
    // The target starts with its own second area and one point, which makes visible what Assign
    // overwrites, keeps or appends.
    ziel.Flaeche2 = &c;
    ziel.Punkte->Add(&p2);
    ziel.Assign(quelle);
    EXPECT_EQ(ziel.Flaeche1, &a);
    EXPECT_EQ(ziel.Flaeche2, &c);
    EXPECT_EQ(ziel.Anzahl, 3);
    EXPECT_EQ(ziel.Gerade.Typ, gtX);
    ASSERT_EQ(ziel.Punkte->Count(), 2);
    // The target's own p2 stays at index 0 and the source's point comes after it. It is the same
    // object, now entered in both lists.
    EXPECT_EQ(ziel.Punkte->Items(1), &p1);
    EXPECT_EQ(ziel.Treffer, TCADObjektListe{&a});

    ziel.Paint(rect, canvas);
    // Painting has a lasting side effect: the points remain selected afterwards. The two squares
    // belong to p2 and p1.
    EXPECT_TRUE(p1.Selected) << "its points are painted selected";
    EXPECT_EQ(count("Rectangle"), 2);
}

TEST_F(Schnittobjekte, TypedCorner)
{
    TTypPunkt p({1, 2, 3}, {4, 5, 6}, 30, 0, 90, ktTraufe);
    EXPECT_TRUE(p.IsAt({1, 2, 3}));
    EXPECT_TRUE(IsSamePunkt(p.Nachfolger, {4, 5, 6}));
    EXPECT_EQ(p.Alpha, 30);
    EXPECT_EQ(p.Gamma, 90);
    EXPECT_EQ(p.GetKantentyp(), ktTraufe);
}

// --- coordinate system ---------------------------------------------------------------------

TEST_F(Schnittobjekte, GroundGridHas201LinesEachWay)
{
    TKoordinatensystem k;
    k.RasterAnzeigen = true;
    canvas.Pen = {clGreen, 1, psSolid};
    k.Paint(rect, canvas);
    // One line per unit from -100 to +100 makes 201 lines, drawn for x and then for y. Each is a
    // MoveTo and a LineTo, so line i of the x group starts at log index 2 · i, x = +100 at 400,
    // and the y group starts at 402.
    ASSERT_EQ(count("LineTo"), 402);
    EXPECT_FALSE(k.AchsenAnzeigen) << "follows the global switch";
    const QStringList log = canvas.Log();
    EXPECT_EQ(log.mid(0, 2), QStringList({"MoveTo(-50,150)", "LineTo(-50,-50)"})) << "x = -100 first";
    EXPECT_EQ(log.mid(400, 2), QStringList({"MoveTo(150,150)", "LineTo(150,-50)"})) << "x = +100";
    EXPECT_EQ(log.mid(402, 2), QStringList({"MoveTo(-50,150)", "LineTo(150,150)"})) << "then y = -100";
    EXPECT_EQ(log.mid(802, 2), QStringList({"MoveTo(-50,-50)", "LineTo(150,-50)"}));
    // Colours hold blue in the high byte, so 0xFF0000 is blue, just as 255 is red.
    EXPECT_EQ(canvas.Calls[1].Pen.Color, 0xFF0000u);
    EXPECT_EQ(canvas.Calls[1].Pen.Style, psDashDotDot);
    EXPECT_EQ(canvas.Pen, (TPen{clGreen, 1, psSolid}));
}

TEST_F(Schnittobjekte, AxesReachOneMetreBeyondTheProject)
{
    ScopedChange<bool> kreuz(KoordinatenkreuzAnzeigen, true);
    DrawFaktor = 10;
    // A slanted view in which no axis collapses onto the origin.
    SichtAlpha = 30;
    SichtBeta = -60;
    SichtGamma = 20;
    FixtureProjekt f; // areas up to (10, 6, 0)
    // The areas are flat, so this point alone gives the project a height. With z up to 2 the Z
    // axis must end at 3, as X ends at 10 + 1 and Y at 6 + 1.
    f.projekt.Hilfspunkte->Add(new THilfsPunkt(1, 1, 2));
    TKoordinatensystem& k = *f.projekt.Koordinatensystem;
    EXPECT_TRUE(k.AchsenAnzeigen);
    EXPECT_FALSE(k.RasterAnzeigen);
    k.Paint(rect, canvas);
    TPunkt p(false);
    // Projects a model point with the current view and formats it as it appears in the log, so the
    // expected text needs no pixel numbers worked out by hand. The labels are expected 0.2 beyond
    // the axis ends, for example at x = 11.2.
    auto bild = [&](double x, double y, double z) {
        p.SetPosition({x, y, z});
        const QPoint s = p.ToScreen(rect);
        return QStringLiteral("%1,%2").arg(s.x()).arg(s.y());
    };
    const QString o = bild(0, 0, 0);
    EXPECT_EQ(canvas.Log(),
              QStringList({"MoveTo(" + o + ")", "LineTo(" + bild(11, 0, 0) + ")", "TextOut(" + bild(11.2, 0, 0) + ",\"X\")",
                           "MoveTo(" + o + ")", "LineTo(" + bild(0, 7, 0) + ")", "TextOut(" + bild(0, 7.2, 0) + ",\"Y\")",
                           "MoveTo(" + o + ")", "LineTo(" + bild(0, 0, 3) + ")",
                           "TextOut(" + bild(0, 0, 3.2) + ",\"Z\")"}));

    // An empty project: one metre along each axis from the origin.
    canvas.Clear();
    TProjekt leer;
    // Declared after the project, so it is undone first and the global pointer does not outlive
    // the project it points to.
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &leer);
    leer.Koordinatensystem->Paint(rect, canvas);
    // Three axes with a MoveTo, a LineTo and a TextOut each; call 1 is the line of the X axis.
    ASSERT_EQ(canvas.Calls.size(), 9u);
    EXPECT_EQ(canvas.Calls[1].ToString(), "LineTo(" + bild(1, 0, 0) + ")");
}

TEST_F(Schnittobjekte, CoordinateSystemIsNeverModified)
{
    FixtureProjekt f;
    f.projekt.Koordinatensystem->SetModified(true);
    // The flag itself is stored, but the query ignores it, so callers must ask IsModified() and
    // not read the field.
    EXPECT_FALSE(f.projekt.Koordinatensystem->IsModified());
    EXPECT_TRUE(f.projekt.Koordinatensystem->Modified);
}

// --- view primitives -----------------------------------------------------------------------

class ViewKanten : public Schnittobjekte {
protected:
    void SetUp() override
    {
        Schnittobjekte::SetUp();
        start = std::make_unique<TPunkt>(0, 0, 0, false);
        ende = std::make_unique<TPunkt>(10, 0, 0, false);
        // The edge has no type of its own here and reports that of its start point, which the
        // tests rely on when they expect ktTraufe.
        start->SetAutoKantentyp(ktTraufe);
        kante = std::make_unique<TKante>(start.get(), ende.get(), &flaeche, nullptr);
        view = std::make_unique<TViewKante>(kante.get());
        // The pixel ends are set by hand and do not match the model ends, giving a horizontal line
        // at y = 20 from x = 10 to 90 that makes the picking distances easy to read.
        view->X1 = 10;
        view->Y1 = 20;
        view->X2 = 90;
        view->Y2 = 20;
        view->SichtbareKante = true;
    }
    // The order of these members matters: they are destroyed in reverse, so the view goes before
    // the edge it refers to, and the edge before its points and area.
    TFlaeche flaeche;
    std::unique_ptr<TPunkt> start, ende;
    std::unique_ptr<TKante> kante;
    std::unique_ptr<TViewKante> view;
};

TEST_F(ViewKanten, CarriesTheEdgeAndALineBetweenItsEnds)
{
    EXPECT_EQ(view->Kante, kante.get());
    TLinie* linie = view->GetLinie();
    ASSERT_TRUE(linie && linie->Anfang && linie->Ende);
    EXPECT_TRUE(linie->Ende->IsAt({10, 0, 0}));
    // Either no list or an empty one counts as having no crossings.
    EXPECT_TRUE(!view->Kreuzungen || view->Kreuzungen->Count() == 0);
    EXPECT_EQ(kante->Farbe, clNone);
    EXPECT_EQ(kante->GetKantentyp(), ktTraufe);
}

TEST_F(ViewKanten, LineColourText)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("VIEW");
    // Three exports go under the same root: with coloured edges off, with the default type colour,
    // and with a changed entry in the colour table. The colour list below follows that order.
    view->SaveToXML(root, 300, 200);
    {
        ScopedChange<bool> farbig(KantenFarbig, true);
        view->SaveToXML(root, 300, 200);
        kante->Farbe = clRed; // the edge's own colour is not what the export writes
        ScopedChange<qint32> rinne(KantentypFarben[ktTraufe], qint32(RGBToColor(0x12, 0xAB, 0xF0)));
        view->SaveToXML(root, 300, 200);
    }
    QStringList colours;
    for (pugi::xml_node e : root.children("LINE"))
        colours << QString::fromUtf8(e.attribute("Color").value());
    EXPECT_EQ(colours, QStringList({"#000000", "#0000FF", "#12ABF0"})) << "ktTraufe is blue by default";
    pugi::xml_node e = root.first_child();
    EXPECT_STREQ(e.attribute("X1").value(), "10");
    EXPECT_STREQ(e.attribute("Y2").value(), "20");
    // The position of the attribute is checked too: Color is written before the coordinates.
    EXPECT_STREQ(e.first_attribute().name(), "Color");
}

TEST_F(ViewKanten, PenByVisibilitySelectionAndType)
{
    // Each row is one combination of settings with the expected pen. A hidden edge is drawn only
    // if it or its area is selected or it has a line style of its own. Option 5 widens the line on
    // screen but not in a saved picture, whereas selection widens it in both.
    struct Case {
        const char* name;
        bool sichtbar, kanteMarkiert, flaecheMarkiert, rinneMitFarbe;
        quint8 linienstil;
        bool option5;
        quint8 zeichenart;
        bool drawn;
        int width;
        TPenStyle style;
    } cases[] = {
        {"visible edge", true, false, false, false, 0, false, 1, true, Linienbreite, psSolid},
        {"selected edge", true, true, false, false, 0, false, 1, true, LinienbreiteMarkiert, psSolid},
        {"hidden edge", false, false, false, false, 0, false, 1, false, Linienbreite, psDot},
        {"hidden edge of a selected area", false, false, true, false, 0, false, 1, true, Linienbreite, psDot},
        {"hidden selected edge", false, true, false, false, 0, false, 1, true, Linienbreite, psDot},
        {"gutter with its own colour", true, false, false, true, 0, false, 1, true, LinienbreiteMarkiert, psSolid},
        {"hidden edge with its own style", false, false, false, false, psDash, false, 1, true, Linienbreite, psDash},
        {"edge of an area with option 5", true, false, false, false, 0, true, 1, true, LinienbreiteMarkiert, psSolid},
        {"option 5 in a saved picture", true, false, false, false, 0, true, 4, true, Linienbreite, psSolid},
        {"selected edge in a saved picture", true, true, false, false, 0, false, 4, true, LinienbreiteMarkiert, psSolid},
    };
    for (const Case& c : cases) {
        // Every input is set anew for each row, so no row depends on what the one before it left
        // behind.
        view->SichtbareKante = c.sichtbar;
        kante->Selected = c.kanteMarkiert;
        flaeche.Selected = c.flaecheMarkiert;
        kante->Linienstil = c.linienstil;
        flaeche.SetOption5(c.option5);
        ScopedChange<quint8> art(Zeichenart, c.zeichenart);
        kante->SetKantentyp(c.rinneMitFarbe ? ktDachrinne : ktTraufe);
        kante->Farbe = c.rinneMitFarbe ? clLime : clNone;
        canvas.Clear();
        view->Paint(rect, canvas);
        EXPECT_EQ(count("LineTo") == 1, c.drawn) << c.name;
        // Read from the canvas after painting: a view edge leaves its pen set, unlike the
        // intersection edge, and sets it even when the row expects nothing to be drawn.
        EXPECT_EQ(canvas.Pen.Width, c.width) << c.name;
        EXPECT_EQ(canvas.Pen.Style, c.style) << c.name;
    }
    EXPECT_EQ(canvas.Pen.Color, clBlack) << "black unless edges are coloured";
    kante->Farbe = clNone;
    ScopedChange<bool> farbig(KantenFarbig, true);
    view->Paint(rect, canvas);
    EXPECT_EQ(canvas.Pen.Color, TColor(KantentypFarben[ktTraufe]));
}

TEST_F(ViewKanten, HiddenEdgesOnlyWithTheOptions)
{
    view->SichtbareKante = false;
    ScopedChange<bool> alle(UserSettings.ansoDrawInvisible, true);
    // With dotted drawing switched off, a hidden edge shown by the first option gets a solid line.
    ScopedChange<bool> gepunktet(UserSettings.ansoInvisibleDrawDotted, false);
    view->Paint(rect, canvas);
    ASSERT_EQ(count("LineTo"), 1);
    EXPECT_EQ(canvas.Calls.back().Pen.Style, psSolid);
}

TEST_F(ViewKanten, PickingCollectsTheModelEdge)
{
    TCADObjektListe liste;
    // The point (50,22) is 2 pixels from the line and still hits it; 10 pixels away, as at (50,30)
    // below, is too far.
    view->CollectAt(5, rect, 50, 22, nullptr, &liste);
    EXPECT_EQ(liste, TCADObjektListe{kante.get()});
    liste.clear();
    view->CollectAt(1, rect, 50, 22, nullptr, &liste);
    view->CollectAt(5, rect, 50, 30, nullptr, &liste);
    view->CollectAt(5, rect, 90, 20, nullptr, &liste);
    EXPECT_TRUE(liste.isEmpty()) << "wrong mode, too far, at an end";

    view->SichtbareKante = false;
    view->CollectAt(0, rect, 50, 20, nullptr, &liste);
    EXPECT_TRUE(liste.isEmpty()) << "hidden and unselected";
    // A selected area makes its hidden edges pickable, matching the rule by which they are
    // painted.
    flaeche.Selected = true;
    view->CollectAt(0, rect, 50, 20, nullptr, &liste);
    EXPECT_EQ(liste.size(), 1);

    liste.clear();
    // The area is still selected, so the edge would be pickable; only its zero length on screen
    // keeps it out of the list.
    view->X2 = 10;
    view->CollectAt(0, rect, 10, 20, nullptr, &liste);
    EXPECT_TRUE(liste.isEmpty()) << "both ends on one pixel";

    // Edges the user typed by hand are skipped.
    view->X2 = 90;
    TProjekt projekt;
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    // The fixture already owns this edge, so the list must not delete it as well.
    projekt.ManuelleKantentypen->SetOwnsObjects(false);
    projekt.ManuelleKantentypen->Add(kante.get());
    view->CollectAt(7, rect, 50, 20, nullptr, &liste);
    EXPECT_TRUE(liste.isEmpty());
}

TEST_F(Schnittobjekte, CrossingsAndPolygons)
{
    TViewKantenSchnittpunkt x;
    x.X = 20;
    x.Y = 30;
    x.Paint(rect, canvas);
    // X and Y are pixels already and are not projected; the square reaches 4 pixels to each side:
    // 20 ± 4 and 30 ± 4.
    ASSERT_EQ(canvas.Log(), QStringList({"Rectangle(16,26,24,34)"}));
    EXPECT_EQ(canvas.Calls[0].Pen.Color, 255u);
    EXPECT_EQ(canvas.Calls[0].Pen.Width, LinienbreiteMarkiert);
    EXPECT_EQ(canvas.Pen.Width, Linienbreite);

    canvas.Clear();
    canvas.Brush.Color = clWhite;
    canvas.Pen.Color = clBlack;
    // Without an area there are no points and no area colour, yet an empty polygon is still drawn,
    // in grey.
    TViewPolygon leer(nullptr, rect);
    leer.Paint(rect, canvas);
    ASSERT_EQ(canvas.Log(), QStringList({"Polygon()"}));
    EXPECT_EQ(canvas.Calls[0].Brush.Color, 0x808080u);
    EXPECT_EQ(canvas.Calls[0].Pen.Color, 0x808080u);
    EXPECT_EQ(canvas.Brush.Color, clWhite);
    EXPECT_EQ(canvas.Pen.Color, clBlack);

    std::unique_ptr<TFlaeche> f(MakeFlaeche({{0, 0}, {10, 0}, {10, 5}}));
    TViewPolygon polygon(f.get(), rect);
    // The points are projected on construction and kept as pixels: (10,5) becomes x = 50 + 10 and
    // y = 50 - 5.
    EXPECT_EQ(polygon.PunkteX, (std::vector<float>{50, 60, 60}));
    EXPECT_EQ(polygon.PunkteY, (std::vector<float>{50, 50, 45}));
    canvas.Clear();
    polygon.Paint(rect, canvas);
    EXPECT_EQ(canvas.Log(), QStringList({"Polygon(50,50 60,50 60,45)"}));
    EXPECT_EQ(canvas.Calls[0].Brush.Color, 0x0000FFu) << "a roof area seen from the front";
    EXPECT_EQ(canvas.Calls[0].Pen.Color, 0x0000FFu);
    // Moves the eye below the area without rebuilding the polygon, so the changed colour shows
    // that front or back is decided on each painting.
    ScopedChange<RPunkt> unten(Augpunkt, RPunkt{0, 0, -10});
    canvas.Clear();
    polygon.Paint(rect, canvas);
    EXPECT_EQ(canvas.Calls[0].Brush.Color, 0x00EAEAu) << "and from the back";
}

} // namespace
