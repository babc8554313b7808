// Help points, lines, help lines, splines and arcs: colours, painting on the
// recording canvas, picking, hints, quantities, streams and XML.
#include "cad/CadTestSupport.h"

#include "cad/Hilfsgeometrie.h"
#include "foundation/PascalFormat.h"
#include "foundation/RecordingCanvas.h"

#include <cmath>
#include <numbers>

using namespace cadtest;

namespace {

// Sets up the shared scale, drawing rectangle and recording canvas for the tests below. Model
// coordinates map to the screen as x = 50 + X * DrawFaktor and y = 50 - Y * DrawFaktor, so the
// model's Y axis points up while screen y grows downwards. The expected canvas strings are worked
// out from this, and a test that needs another scale sets DrawFaktor again in its own body.
class Hilfsgeometrie : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        // Plan view, one pixel per metre, the origin at the middle (50, 50).
        DrawFaktor = 1;
    }
    // The calls of one kind, in order.
    QStringList calls(const QString& op) const
    {
        // Matches the operation name exactly. The pen and brush of a call are not part of the
        // text, so colours have to be checked on canvas.Calls itself.
        QStringList out;
        for (const TCanvasCall& c : canvas.Calls)
            if (c.Op == op)
                out << c.ToString();
        return out;
    }
    // Saves the object, loads the bytes into a default-constructed T and compares the number of
    // bytes consumed with the number written, so a reader that stops early or runs too far is
    // noticed. The check is an EXPECT, so the copy comes back even when the sizes differ.
    template <class T>
    std::unique_ptr<T> roundTrip(T& object)
    {
        auto copy = std::make_unique<T>();
        const QByteArray bytes = Saved(object);
        EXPECT_EQ(LoadFrom(*copy, bytes), bytes.size());
        return copy;
    }
    const QRect rect{0, 0, 100, 100};
    RecordingCanvas canvas;
};

// --- help points ---------------------------------------------------------------------------

TEST_F(Hilfsgeometrie, HelpPointColoursFollowTheConstructorUntilRead)
{
    THilfsPunkt blau;
    THilfsPunkt schwarz(1, 2, 3);
    // Red sits in the low byte of a colour: 0xFF0000 is blue and 255 is red. The default
    // constructor and the one with coordinates start with different pairs.
    EXPECT_EQ(blau.Color, 0xFF0000u);
    EXPECT_EQ(blau.SelColor, 128u);
    EXPECT_EQ(schwarz.Color, 0u);
    EXPECT_EQ(schwarz.SelColor, 255u);
    EXPECT_EQ(schwarz.GetPosition().Z, 3);

    for (THilfsPunkt* p : {&blau, &schwarz}) {
        std::unique_ptr<THilfsPunkt> gelesen = roundTrip(*p);
        // Neither colour survives the stream. The blue point's SelColor changes from 128 to 255
        // and the black point's Color from 0 to 0xFF0000, so both end with the same pair whatever
        // they held before.
        EXPECT_EQ(gelesen->Color, 0xFF0000u);
        EXPECT_EQ(gelesen->SelColor, 255u);
    }
    std::unique_ptr<TCADBase> clone(blau.Clone());
    EXPECT_EQ(clone->ClassName(), "THilfsPunkt");
}

TEST_F(Hilfsgeometrie, HelpPointIsASquareInItsOwnPen)
{
    THilfsPunkt p(10, 20, 0);
    // A pen unlike anything the point uses, so that the comparison after Paint shows whether
    // colour, width and style were all restored.
    canvas.Pen = {clGreen, 3, psDot};
    p.Paint(rect, canvas);
    // The position (10,20) lands on (60,30), and the square reaches five pixels to each side of
    // it.
    ASSERT_EQ(canvas.Log(), QStringList({"Rectangle(55,25,65,35)"}));
    // The recorded call carries the pen as it was while drawing, which is why it can differ from
    // canvas.Pen after Paint has returned.
    EXPECT_EQ(canvas.Calls[0].Pen.Color, 0u);
    EXPECT_EQ(canvas.Calls[0].Pen.Width, Linienbreite);
    EXPECT_EQ(canvas.Calls[0].Pen.Style, psSolid);
    EXPECT_EQ(canvas.Pen, (TPen{clGreen, 3, psDot})) << "the pen is given back";

    canvas.Clear();
    p.SetSelected(true);
    p.Paint(rect, canvas);
    ASSERT_EQ(canvas.Calls.size(), 1u);
    // Selection swaps in SelColor, 255 for a point built from coordinates, together with the wider
    // marked width.
    EXPECT_EQ(canvas.Calls[0].Pen.Color, 255u);
    EXPECT_EQ(canvas.Calls[0].Pen.Width, LinienbreiteMarkiert);
}

TEST_F(Hilfsgeometrie, HelpPointHiddenBySwitchPictureSavingOrVisibility)
{
    THilfsPunkt p(10, 20, 0);
    {
        // Each global is changed for one block only, so the next case starts with it restored and
        // tests its own reason for hiding the point. The single check at the end covers all three
        // paints, since the canvas is not cleared between them.
        ScopedChange<bool> aus(HilfspunkteAnzeigen, false);
        p.Paint(rect, canvas);
    }
    {
        ScopedChange<quint8> bild(Zeichenart, quint8(4));
        p.Paint(rect, canvas);
    }
    p.SetVisible(false);
    p.Paint(rect, canvas);
    EXPECT_TRUE(canvas.Calls.empty());
}

TEST_F(Hilfsgeometrie, HelpPointRefreshKeepsVisibilityAndModifiedState)
{
    THilfsPunkt hilf(1, 1, 1);
    TPunkt punkt(1, 1, 1, false);
    for (TPunkt* p : {static_cast<TPunkt*>(&hilf), &punkt}) {
        p->SetVisible(false);
        // Comes after SetVisible, so that whatever SetVisible did to the flag is wiped out and a
        // modified state found later can only come from Refresh.
        p->ResetModified();
        // Called through TPunkt pointers for both objects, and the two still behave differently:
        // the help point has to keep its own version of Refresh reachable from the base type.
        p->Refresh();
    }
    EXPECT_FALSE(hilf.GetVisible());
    EXPECT_FALSE(hilf.IsModified());
    EXPECT_TRUE(punkt.GetVisible()) << "a plain point becomes visible again";
}

TEST_F(Hilfsgeometrie, QuantitiesOfPointsAndLines)
{
    THilfsPunkt hilf(1, 1, 1);
    TPunkt punkt(1, 1, 1, false);
    TLinie linie({0, 0, 0}, {3, 4, 0});
    TLinie halb;
    // Only the start is set. A line lacking an end has no length and must answer 0 without
    // touching the missing point.
    halb.Anfang = std::make_unique<TPunkt>(1, 1, 1, false);
    EXPECT_EQ(hilf.GetMenge(false), 1);
    EXPECT_EQ(punkt.GetMenge(false), 1);
    // The quantity of a line is its length, here the root of 3*3 + 4*4, while a point counts as
    // one piece.
    EXPECT_DOUBLE_EQ(linie.GetMenge(false), 5);
    EXPECT_EQ(halb.GetMenge(true), 0);
    for (TCADBase* o : std::initializer_list<TCADBase*>{&hilf, &linie})
        o->SetAufmassAusgabe(false);
    EXPECT_EQ(hilf.GetMenge(false), 0);
    EXPECT_EQ(linie.GetMenge(false), 0);
    // Passing true ignores the switch set by SetAufmassAusgabe and still gives the length, whereas
    // false answers 0 once the switch is off.
    EXPECT_DOUBLE_EQ(linie.GetMenge(true), 5);
}

// --- lines: picking ------------------------------------------------------------------------

struct PickCase {
    const char* name;
    RPunkt a, b;
    // In the cases below, 1 looks for end points only, 5 for the stretch between the ends only,
    // and 0 for both with the end point going first. 3 stands for a mode the line does not answer.
    quint8 mode;
    // Cursor position in screen pixels, unlike a and b, which are model coordinates.
    int x, y;
    char expected; // 'L' line, 'A' start, 'E' end, '-' none
};

TEST_F(Hilfsgeometrie, HelpLinePicking)
{
    // (-20,0)-(20,0) lies on the screen from (30,50) to (70,50).
    const PickCase cases[] = {
        {"mode 1 at the end answers the end point", {-20, 0, 0}, {20, 0, 0}, 1, 70, 50, 'E'},
        {"mode 1 near the start", {-20, 0, 0}, {20, 0, 0}, 1, 33, 47, 'A'},
        {"mode 1 on the middle finds no point", {-20, 0, 0}, {20, 0, 0}, 1, 50, 50, '-'},
        {"mode 5 on the middle answers the line", {-20, 0, 0}, {20, 0, 0}, 5, 50, 53, 'L'},
        {"mode 5 just outside the tolerance", {-20, 0, 0}, {20, 0, 0}, 5, 50, 56, '-'},
        {"mode 5 at an end is not between the ends", {-20, 0, 0}, {20, 0, 0}, 5, 70, 50, '-'},
        {"mode 5 beyond the end", {-20, 0, 0}, {20, 0, 0}, 5, 75, 50, '-'},
        {"mode 0 prefers the end point", {-20, 0, 0}, {20, 0, 0}, 0, 69, 51, 'E'},
        {"mode 0 on the middle answers the line", {-20, 0, 0}, {20, 0, 0}, 0, 50, 48, 'L'},
        {"other modes answer nothing", {-20, 0, 0}, {20, 0, 0}, 3, 50, 50, '-'},
        {"vertical line", {0, -20, 0}, {0, 20, 0}, 5, 53, 45, 'L'},
        {"diagonal line", {-20, -20, 0}, {20, 20, 0}, 5, 52, 52, 'L'},
        {"diagonal line, far off", {-20, -20, 0}, {20, 20, 0}, 5, 60, 60, '-'},
        {"a line seen end-on cannot be picked", {0, 0, 0}, {0, 0, 5}, 5, 50, 50, '-'},
    };
    // The cases bracket the tolerance: three pixels beside the line still hit, six do not. For the
    // diagonal the distance counts at right angles to the line, so (52,52) is about 2.8 pixels
    // away and (60,60) about 14.
    for (const PickCase& c : cases) {
        THilfslinie linie(c.a, c.b);
        TCADBase* hit = linie.FindAt(c.mode, rect, c.x, c.y, nullptr);
        // Compared by address, so an end point must be the very object the line owns and not an
        // equal copy. The cast gives all branches of the chain the common type TCADBase*.
        TCADBase* expected = c.expected == 'L'   ? static_cast<TCADBase*>(&linie)
                             : c.expected == 'A' ? linie.Anfang.get()
                             : c.expected == 'E' ? linie.Ende.get()
                                                 : nullptr;
        EXPECT_EQ(hit, expected) << c.name;
    }
}

TEST_F(Hilfsgeometrie, CollectingLinesAndTheirEnds)
{
    THilfslinie linie({-20, 0, 0}, {20, 0, 0});
    TCADObjektListe liste;
    // CollectAt appends and leaves earlier entries alone. Of the four calls only the first and the
    // third find something: the middle in mode 5 gives the line, and (70,50) in mode 1 gives its
    // end.
    linie.CollectAt(5, rect, 50, 52, nullptr, &liste);
    linie.CollectAt(1, rect, 50, 52, nullptr, &liste);
    linie.CollectAt(1, rect, 70, 50, nullptr, &liste);
    linie.CollectAt(3, rect, 70, 50, nullptr, &liste);
    EXPECT_EQ(liste, TCADObjektListe({&linie, linie.Ende.get()}));
}

TEST_F(Hilfsgeometrie, ModelPointUnderTheCursor)
{
    RPunkt p;
    TLinie schraeg({0, 0, 0}, {10, 0, 5});
    // The line runs on the screen from (50,50) to (60,50). The cursor is three pixels below it,
    // and its foot at x = 55 lies halfway, so all three coordinates are taken at one half,
    // including the Z that the plan view does not show.
    schraeg.PunktAnBildschirmPos(p, rect, 55, 53);
    EXPECT_NEAR(p.X, 5, 1e-9);
    EXPECT_NEAR(p.Y, 0, 1e-9);
    EXPECT_NEAR(p.Z, 2.5, 1e-9);

    TLinie senkrecht({1, 2, 0}, {1, 2, 5});
    // Both ends fall on the same pixel, so there is no screen length to divide by and no fraction
    // along the line can be formed.
    senkrecht.PunktAnBildschirmPos(p, rect, 70, 70);
    EXPECT_TRUE(IsSamePunkt(p, {1, 2, 0})) << "seen end-on: the start";

    TLinie leer;
    // Filled with other values first, to prove that a line without ends writes the origin into p
    // instead of leaving it as it was.
    p = {7, 7, 7};
    leer.PunktAnBildschirmPos(p, rect, 50, 50);
    EXPECT_TRUE(IsSamePunkt(p, {0, 0, 0}));
}

// --- lines: painting -----------------------------------------------------------------------

TEST_F(Hilfsgeometrie, LinePaintsTheSegmentWithBlueEndMarks)
{
    TLinie linie({-20, 0, 0}, {20, 0, 0});
    linie.SetVisible(false);
    canvas.Pen.Color = clGreen;
    linie.Paint(rect, canvas);
    // The order is part of the expectation: first the stroke, then a circle of radius one pixel at
    // the start and at the end. The indices into canvas.Calls below rely on it.
    ASSERT_EQ(canvas.Log(), QStringList({"MoveTo(30,50)", "LineTo(70,50)", "Ellipse(29,49,31,51)",
                                         "Ellipse(69,49,71,51)"}))
        << "drawn also when invisible";
    EXPECT_EQ(canvas.Calls[1].Pen.Color, clSilver);
    EXPECT_EQ(canvas.Calls[2].Pen.Color, 0xFF0000u);
    EXPECT_EQ(canvas.Pen.Color, clGreen);

    canvas.Clear();
    TLinie halb;
    halb.Color = clMaroon;
    halb.Anfang = std::make_unique<TPunkt>(0, 0, 0, false);
    halb.Paint(rect, canvas);
    ASSERT_EQ(canvas.Log(), QStringList({"Ellipse(49,49,51,51)"}));
    // With only a start there is no stroke, and the mark takes the line's own Color instead of the
    // blue used when both ends exist.
    EXPECT_EQ(canvas.Calls[0].Pen.Color, clMaroon);

    canvas.Clear();
    TLinie nurEnde;
    nurEnde.Ende = std::make_unique<TPunkt>(0, 0, 0, false);
    // The case is not symmetrical: an end without a start draws nothing at all, not even a mark.
    nurEnde.Paint(rect, canvas);
    EXPECT_TRUE(canvas.Calls.empty());
}

TEST_F(Hilfsgeometrie, HelpLineIsDashDotDotAndMarksSelectedEnds)
{
    THilfslinie linie({-20, 0, 0}, {20, 0, 0});
    linie.SetSelected(true);
    linie.Paint(rect, canvas);
    // Selection adds squares reaching three pixels around each end, after the stroke and the
    // circles.
    ASSERT_EQ(canvas.Log(), QStringList({"MoveTo(30,50)", "LineTo(70,50)", "Ellipse(29,49,31,51)",
                                         "Ellipse(69,49,71,51)", "Rectangle(27,47,33,53)", "Rectangle(67,47,73,53)"}));
    EXPECT_EQ(canvas.Calls[1].Pen.Style, psDashDotDot);
    EXPECT_EQ(canvas.Calls[1].Pen.Width, LinienbreiteMarkiert);
    // The selected stroke gets wider but keeps the line's own blue and does not change to
    // SelColor.
    EXPECT_EQ(canvas.Calls[1].Pen.Color, 0xFF0000u);
    // The squares are drawn with a solid pen, so the dash pattern must be taken off the pen
    // between the stroke and these marks.
    EXPECT_EQ(canvas.Calls[4].Pen.Style, psSolid);
    EXPECT_EQ(canvas.Pen.Width, LinienbreiteMarkiert) << "the width is left as set";
}

// --- lines: hints, copies, moves, streams, XML -------------------------------------------------

TEST_F(Hilfsgeometrie, Hints)
{
    TLinie leer, halb, ganz({0, 0, 0}, {3, 4, 0});
    halb.Anfang = std::make_unique<TPunkt>(1, 2.5, 3, false);
    THilfslinie hilf({0, 0, 0}, {3, 4, 0});
    hilf.Nummer = 7;
    THilfsPunkt punkt(1, 2.5, 0);
    TArc bogen;
    bogen.Radius = 2;

    struct Case {
        // Points to the locals above, so GetHint is reached through the base class for all of
        // them.
        TCADBase* object;
        // Level 0 names the kind of object and level 1 describes its geometry. The help line also
        // answers its name at -1, and levels an object does not handle may leave the text alone.
        int level;
        // When true, the help line answers with its Nummer alone, 7 here, in place of length and
        // coordinates.
        bool kurz;
        QString expected;
    } cases[] = {
        {&leer, 0, false, "Linie"},
        {&leer, 1, false, "ohne Anfang und Ende?!"},
        {&halb, 1, false, "mit nur einem Punkt bei X=1, Y=2,5, Z=3"},
        {&ganz, 1, false, "5; X=0, Y=0, Z=0 <--> X=?3, Y=4, Z=0"},
        {&ganz, 2, false, "unchanged"},
        {&hilf, -1, false, "Hilfslinie"},
        {&hilf, 1, false, "(5,000m) von \rX=0, Y=0, Z=0 nach \rX=3, Y=4, Z=0"},
        {&hilf, 1, true, "7"},
        {&punkt, 0, false, "Hilfspunkt"},
        {&punkt, 1, false, "X=1,000, Y=2,500, Z=0,000"},
        {&punkt, -2, false, "unchanged"},
        {&bogen, 0, false, "Kreisbogen"},
        {&bogen, 1, false, "Zentrum X=0,000, Y=0,000, Z=0,000, Radius=2,000"},
        {&bogen, 2, false, ""},
    };
    for (const Case& c : cases) {
        // Filled beforehand to tell a level that leaves the text untouched from one that clears
        // it: the full line at level 2 keeps this word, while the arc at level 2 returns an empty
        // string.
        QString text = QStringLiteral("unchanged");
        c.object->GetHint(text, c.level, c.kurz);
        EXPECT_EQ(text, c.expected) << c.object->ClassName().toStdString() << " level " << c.level;
    }
}

TEST_F(Hilfsgeometrie, ClonesOwnTheirEndsAndKeepTheirClass)
{
    THilfslinie linie({1, 2, 3}, {4, 5, 6});
    linie.Nummer = 3;
    std::unique_ptr<TCADBase> clone(linie.Clone());
    // Clone returns the base type, so the cast proves that the copy is a real THilfslinie and not
    // only its TLinie part.
    auto* kopie = dynamic_cast<THilfslinie*>(clone.get());
    ASSERT_NE(kopie, nullptr);
    // Source and copy each own their ends through their own pointers. A shared point would be
    // deleted twice and would move with both lines.
    EXPECT_NE(kopie->Anfang.get(), linie.Anfang.get());
    EXPECT_TRUE(kopie->Anfang->IsAt({1, 2, 3}));
    EXPECT_TRUE(kopie->Ende->IsAt({4, 5, 6}));
    EXPECT_EQ(kopie->Color, 0xFF0000u);

    // An end the source lacks stays as it was.
    TLinie halb;
    halb.Anfang = std::make_unique<TPunkt>(9, 9, 9, false);
    // The source is a plain TLinie and the target a THilfslinie. Assign copies across the two
    // classes, here just the start.
    kopie->Assign(halb);
    EXPECT_TRUE(kopie->Anfang->IsAt({9, 9, 9}));
    EXPECT_TRUE(kopie->Ende->IsAt({4, 5, 6}));
}

TEST_F(Hilfsgeometrie, MovesRotationsSelectionAndBoxReachTheEnds)
{
    TLinie linie({1, 0, 0}, {2, 0, 0});
    linie.Verschieben(0, 1, 0);
    EXPECT_TRUE(linie.Anfang->IsAt({1, 1, 0}));
    // A positive angle about Z turns clockwise in plan view, (x, y) becoming (y, -x): the start
    // goes from (1,1) to (1,-1) and the end from (2,1) to (1,-2).
    linie.DrehenGradUmUrsprung(0, 0, 90);
    EXPECT_TRUE(linie.Anfang->IsAt({1, -1, 0}));
    EXPECT_TRUE(linie.Ende->IsAt({1, -2, 0}));
    linie.SetSelected(true);
    EXPECT_TRUE(linie.Ende->Selected);
    RPunkt min, max;
    // Prepares the two corners before GetMinMax takes in the ends. Here both have X = 1, so the
    // box has no width and runs from Y = -2 to Y = -1.
    InitMinMax(min, max);
    linie.GetMinMax(min, max);
    EXPECT_TRUE(IsSamePunkt(min, {1, -2, 0}));
    EXPECT_TRUE(IsSamePunkt(max, {1, -1, 0}));
}

TEST_F(Hilfsgeometrie, LineStreams)
{
    THilfslinie linie({1, 2, 3}, {4, 5, 6});
    std::unique_ptr<THilfslinie> gelesen = roundTrip(linie);
    EXPECT_TRUE(gelesen->Anfang->IsAt({1, 2, 3}));
    EXPECT_TRUE(gelesen->Ende->IsAt({4, 5, 6}));
    // The colours after loading depend on the class being read: blue for a help line, 0 for the
    // plain line further down.
    EXPECT_EQ(gelesen->Color, 0xFF0000u);
    EXPECT_EQ(gelesen->SelColor, 255u);

    TLinie halb;
    halb.Anfang = std::make_unique<THilfsPunkt>(1, 1, 1);
    std::unique_ptr<TLinie> halbGelesen = roundTrip(halb);
    // An end is stored together with its class, so a help point placed at the end of a plain line
    // comes back as a help point.
    EXPECT_EQ(halbGelesen->Anfang->ClassName(), "THilfsPunkt");
    EXPECT_EQ(halbGelesen->Ende, nullptr);
    EXPECT_EQ(halbGelesen->Color, 0u);
    EXPECT_EQ(halbGelesen->SelColor, 255u);

    // A foreign object at an end is refused.
    const QByteArray fremd = Written([](TQivWriteReader& w) {
        // Builds a line's stream by hand: the base part first, then for each end a flag, followed
        // by an object when the flag is true.
        TCADBase teil;
        teil.Save(w);
        w.WriteBoolean(true);
        TCADBase anderes;
        w.WriteObject(&anderes);
        w.WriteBoolean(false);
    });
    TLinie kaputt;
    // The start is a bare TCADBase and no point. Reading must throw, because the line's ends are
    // held as TPunkt.
    EXPECT_THROW(LoadFrom(kaputt, fremd), EReadError);
}

TEST_F(Hilfsgeometrie, LineXmlHoldsItsTwoPoints)
{
    // The hints above use a decimal comma. With the point set for this test, the attribute text is
    // 1.5 and reads back as the same number.
    DecimalSeparatorGuard punkt(QLatin1Char('.'));
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Hilfslinien");
    THilfslinie linie({1.5, 2, 3}, {4, 5, 6});
    // Appends an element named after the class to the given parent. The same two numbers go into
    // saving and reading, and the coordinates come back unchanged.
    linie.SaveToXML(root, 300, 200);
    pugi::xml_node e = root.first_child();
    EXPECT_STREQ(e.name(), "THilfslinie");
    EXPECT_FALSE(e.first_attribute());
    EXPECT_STREQ(e.first_child().name(), "TPunkt");
    EXPECT_STREQ(e.first_child().attribute("X").value(), "1.5");

    THilfslinie gelesen;
    gelesen.CreateFromXML(e, 300, 200);
    ASSERT_TRUE(gelesen.Anfang && gelesen.Ende);
    EXPECT_TRUE(gelesen.Anfang->IsAt({1.5, 2, 3}));
    EXPECT_TRUE(gelesen.Ende->IsAt({4, 5, 6}));
    EXPECT_EQ(gelesen.Color, 0xFF0000u) << "a help line from XML stays blue";

    // Points are assigned by their order in the element, so with the last one gone the remaining
    // one becomes the start and the end stays empty.
    e.remove_child(e.last_child());
    TLinie halb;
    // The element is still called THilfslinie, yet a plain TLinie reads it.
    halb.CreateFromXML(e, 300, 200);
    EXPECT_NE(halb.Anfang, nullptr);
    EXPECT_EQ(halb.Ende, nullptr);
}

// --- splines ---------------------------------------------------------------------------------

TEST_F(Hilfsgeometrie, TwoPointSplineIsTheStraightSegment)
{
    // One metre is now 100 pixels, so the end (0.3, 0.4) lies at (80,10) and the stroke is long
    // enough to show a deviation.
    DrawFaktor = 100;
    TSpline spline;
    spline.AddPunkt(new TPunkt(0, 0, 0, false));
    spline.AddPunkt(new TPunkt(0.3, 0.4, 0, false));
    ASSERT_EQ(spline.SplineT.size(), 2u);
    // The parameter is the distance between the points, the root of 0.09 + 0.16. X therefore grows
    // by 0.3 / 0.5 = 0.6 per unit and Y by 0.8.
    EXPECT_DOUBLE_EQ(spline.SplineT[1], 0.5);
    for (double t = 0; t <= 0.5; t += 0.01) {
        EXPECT_NEAR(TSpline::Wert(t, spline.SplineX, spline.SplineDX, spline.SplineT), 0.6 * t, 1e-12);
        EXPECT_NEAR(TSpline::Wert(t, spline.SplineY, spline.SplineDY, spline.SplineT), 0.8 * t, 1e-12);
    }

    spline.Paint(rect, canvas);
    const QStringList linien = calls("LineTo");
    ASSERT_EQ(canvas.Calls.front().ToString(), "MoveTo(50,50)");
    // One sample every 0.01 along 0.5 m: 51 samples.
    ASSERT_EQ(linien.size(), 51);
    EXPECT_EQ(linien.back(), "LineTo(80,10)");
    for (const TCanvasCall& c : canvas.Calls)
        if (c.Op == "LineTo") {
            const int x = c.Args[0] - 50, y = 50 - c.Args[1];
            // The segment has the direction (30,40) and a length of 50 pixels, so this cross
            // product divided by 50 is the distance from it. The bound of 50 allows one pixel for
            // rounding.
            EXPECT_LE(std::abs(x * 40 - y * 30), 50) << c.ToString().toStdString() << " off the segment";
        }
}

TEST_F(Hilfsgeometrie, SplinePassesThroughItsPointsWithNaturalEnds)
{
    TSpline spline;
    const RPunkt punkte[] = {{0, 0, 0}, {1, 2, 1}, {3, 3, 0}, {4, 0, 2}};
    for (const RPunkt& p : punkte)
        spline.AddPunkt(new TPunkt(p, false));
    const auto& T = spline.SplineT;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(TSpline::Wert(T[i], spline.SplineX, spline.SplineDX, T), punkte[i].X, 1e-12);
        EXPECT_NEAR(TSpline::Wert(T[i], spline.SplineZ, spline.SplineDZ, T), punkte[i].Z, 1e-12);
    }
    // Second difference of the curve at both ends and at a control point inside.
    auto zweite = [&](double t) {
        // Small enough to measure the bend locally and large enough that dividing rounding errors
        // by h * h does not drown the result.
        const double h = 1e-4;
        return (TSpline::Wert(t - h, spline.SplineY, spline.SplineDY, T) - 2 * TSpline::Wert(t, spline.SplineY, spline.SplineDY, T)
                + TSpline::Wert(t + h, spline.SplineY, spline.SplineDY, T))
               / (h * h);
    };
    // Measured one step inside the curve, so that t - h falls on the first parameter and not
    // before it. The bend there is only nearly zero, hence the generous tolerance.
    EXPECT_NEAR(zweite(T[0] + 1e-4), 0, 1e-2);
    EXPECT_NEAR(zweite(T[3] - 1e-4), 0, 1e-2);
    // The curve does bend at an inner point, so the zeros at the ends do not come from a formula
    // that gives zero everywhere.
    EXPECT_GT(std::abs(zweite(T[1])), 0.1);
    // Beyond the last point the last segment goes on smoothly.
    EXPECT_NEAR(TSpline::Wert(T[3] + 1e-6, spline.SplineX, spline.SplineDX, T), 4, 1e-5);
}

TEST_F(Hilfsgeometrie, SplineOfOnePointDrawsOnlyItsChildren)
{
    TSpline spline;
    spline.AddPunkt(new TPunkt(1, 2, 3, false));
    // AddPunkt has already filled the tables. A further call has to replace them, or the vectors
    // would hold two entries.
    spline.Berechne();
    EXPECT_EQ(spline.SplineX, std::vector<double>{1});
    EXPECT_EQ(spline.SplineT, std::vector<double>{0});
    spline.Paint(rect, canvas);
    EXPECT_TRUE(canvas.Calls.empty());
}

TEST_F(Hilfsgeometrie, SplineFollowsItsPointsWhenMoved)
{
    TSpline spline;
    spline.AddPunkt(new TPunkt(0, 0, 0, false));
    spline.AddPunkt(new TPunkt(0.25, 0, 0, false));
    // The tables must follow the move without a call from here. 16 and 16.25 are exact in binary,
    // so the length stays exactly 0.25.
    spline.Verschieben(16, 0, 0);
    spline.Paint(rect, canvas);
    EXPECT_EQ(canvas.Calls.front().ToString(), "MoveTo(66,50)");

    std::unique_ptr<TCADBase> clone(spline.Clone());
    canvas.Clear();
    clone->Paint(rect, canvas);
    // 0.25 at a step of 0.01 gives 25 steps and, with the sample at the start, 26 strokes.
    EXPECT_EQ(calls("LineTo").size(), 26) << "a copy draws the same curve";
}

TEST_F(Hilfsgeometrie, SplineStreams)
{
    TSpline spline;
    spline.Schrittweite = 0.05;
    spline.AddPunkt(new TPunkt(0, 0, 0, false));
    spline.AddPunkt(new TPunkt(1, 1, 0, false));
    spline.AddPunkt(new TPunkt(2, 0, 0, false));
    std::unique_ptr<TSpline> gelesen = roundTrip(spline);
    EXPECT_EQ(gelesen->Schrittweite, 0.05);
    EXPECT_EQ(gelesen->SplineT, spline.SplineT);
    EXPECT_EQ(gelesen->SplineDY, spline.SplineDY);

    // Before version 1 there was no step.
    const QByteArray alt = Written([](TQivWriteReader& w) {
        TCADBase teil;
        teil.Add(new TPunkt(0, 0, 0, false));
        teil.Add(new TPunkt(1, 0, 0, false));
        teil.Save(w);
    });
    TSpline altGelesen;
    // A value the reader must overwrite: if it merely skipped the missing field, 7 would remain
    // instead of the default 0.01.
    altGelesen.Schrittweite = 7;
    EXPECT_EQ(LoadFrom(altGelesen, alt), alt.size());
    EXPECT_EQ(altGelesen.Schrittweite, 0.01);
    EXPECT_EQ(altGelesen.SplineT.size(), 2u);

    // Zero or a negative step would never reach the end of the curve, and NaN fails every ordered
    // comparison. Reading replaces all three by 0.01.
    for (double schlecht : {0.0, -1.0, std::nan("")}) {
        spline.Schrittweite = schlecht;
        EXPECT_EQ(roundTrip(spline)->Schrittweite, 0.01) << schlecht;
    }
    EXPECT_TRUE(tmp.logText().contains("TSpline: ungueltige Schrittweite"));
}

TEST_F(Hilfsgeometrie, SplineSamplesAreBounded)
{
    // Shrinks the million metres to ten pixels. At the default step the curve would need a hundred
    // million samples, so the upper limit has to take effect.
    DrawFaktor = 1e-5;
    TSpline spline;
    spline.AddPunkt(new TPunkt(0, 0, 0, false));
    spline.AddPunkt(new TPunkt(1e6, 0, 0, false));
    spline.Paint(rect, canvas);
    // The limit counts steps; the sample at the start comes on top.
    EXPECT_EQ(calls("LineTo").size(), TSpline::MaxStuetzstellen + 1);
}

// --- arcs ------------------------------------------------------------------------------------

TEST_F(Hilfsgeometrie, ArcPointsOneDegreeApart)
{
    constexpr double grad = std::numbers::pi / 180;
    struct Case {
        const char* name;
        double start, ende;
        // The whole degrees in the span plus two: one for the start and one for a point past the
        // end. 90 degrees give the angles 0 to 91, which makes 92 points; a full turn gives 362,
        // and larger spans are cut to that.
        int anzahl;
    } cases[] = {
        {"quarter", 0, 90 * grad, 92},
        {"through angle 0", 350 * grad, 10 * grad, 22},
        {"start equal to end: a full turn", 1, 1, 362},
        {"span of a damaged file", 0, 1e300, 362},
        {"angle that is no number", std::nan(""), 1, 2},
    };
    for (const Case& c : cases) {
        TArc bogen;
        // Away from the origin, so that an arc ignoring its centre would fail the distance check.
        bogen.Zentrum->SetPosition({1, 1, 0});
        bogen.Radius = 2;
        bogen.StartWinkel = c.start;
        bogen.EndWinkel = c.ende;
        std::unique_ptr<TCADBase> punkte = bogen.Punkte();
        ASSERT_EQ(punkte->Count(), c.anzahl) << c.name;
        // Without a valid start angle the positions mean nothing, so only the number of points is
        // checked.
        if (std::isnan(c.start))
            continue;
        auto winkel = [](TCADBase* p) {
            const RPunkt q = static_cast<TPunkt*>(p)->GetPosition();
            return std::atan2(q.Y - 1, q.X - 1);
        };
        auto* erster = static_cast<TPunkt*>(punkte->Child(0));
        EXPECT_NEAR(erster->Distance(bogen.Zentrum.get()), 2, 1e-5) << c.name;
        // Angles are compared modulo a full turn, because atan2 reports 350 degrees as -10.
        EXPECT_NEAR(std::remainder(winkel(erster) - c.start, 2 * std::numbers::pi), 0, 1e-5) << c.name;
        // Uses the single-precision degree, as its error adds up over as many as 361 steps. The
        // tolerance for the last point is wider for the same reason.
        const double letzter = c.start + (c.anzahl - 1) * double(DegToRadF(1.0f));
        EXPECT_NEAR(std::remainder(winkel(punkte->Child(c.anzahl - 1)) - letzter, 2 * std::numbers::pi), 0, 1e-4)
            << c.name;
    }
}

TEST_F(Hilfsgeometrie, ArcPaintsPicksAndBoxes)
{
    TArc bogen;
    bogen.Radius = 20;
    bogen.EndWinkel = std::numbers::pi / 2;
    bogen.SetVisible(false);
    bogen.Paint(rect, canvas);
    ASSERT_EQ(canvas.Calls.size(), 1u) << "the arc is drawn even when invisible";
    EXPECT_EQ(canvas.Calls[0].Op, "Polyline");
    EXPECT_EQ(canvas.Calls[0].Points.size(), 92u);
    EXPECT_EQ(canvas.Calls[0].Points.front(), QPoint(70, 50));

    bogen.SetVisible(true);
    // The middle of the quarter lies at 20 * 0.707 = 14.1 in both directions, on the screen near
    // (64,36). The arc answers with itself; mode 1 finds nothing there, because its computed
    // points are not offered for picking.
    EXPECT_EQ(bogen.FindAt(5, rect, 64, 36, nullptr), &bogen);
    EXPECT_EQ(bogen.FindAt(0, rect, 50, 30, nullptr), &bogen) << "a point of the arc";
    EXPECT_EQ(bogen.FindAt(1, rect, 64, 36, nullptr), nullptr);
    // The centre belongs to the arc but is not on the curve, so clicking it picks nothing.
    EXPECT_EQ(bogen.FindAt(5, rect, 50, 50, nullptr), nullptr);
    TCADObjektListe liste;
    bogen.CollectAt(5, rect, 64, 36, nullptr, &liste);
    EXPECT_EQ(liste, TCADObjektListe{&bogen});

    RPunkt min, max;
    InitMinMax(min, max);
    bogen.GetMinMax(min, max);
    EXPECT_NEAR(max.X, 20, 1e-4);
    EXPECT_NEAR(max.Y, 20, 1e-4);
    EXPECT_NEAR(min.X, 20 * std::cos(91 * std::numbers::pi / 180), 1e-3) << "the last point one degree beyond";
}

TEST_F(Hilfsgeometrie, ArcStreams)
{
    TArc bogen;
    bogen.Zentrum->SetPosition({1, 2, 3});
    bogen.Achse->SetPosition({0, 1, 0});
    bogen.Radius = 2.5;
    bogen.StartWinkel = 0.25;
    bogen.EndWinkel = 1.5;
    std::unique_ptr<TArc> gelesen = roundTrip(bogen);
    EXPECT_TRUE(gelesen->Zentrum->IsAt({1, 2, 3}));
    EXPECT_TRUE(gelesen->Achse->IsAt({0, 1, 0}));
    EXPECT_EQ(gelesen->Radius, 2.5);
    EXPECT_EQ(gelesen->StartWinkel, 0.25);
    EXPECT_EQ(gelesen->EndWinkel, 1.5);

    // An empty centre entry keeps the default centre.
    const QByteArray ohneZentrum = Written([](TQivWriteReader& w) {
        TCADBase teil;
        teil.Save(w);
        // Takes the place of the centre object. After it come the axis, the radius and the start
        // and end angles, in the order the reader expects.
        w.WriteInteger(0);
        TPunkt achse(0, 0, 1, false);
        w.WriteObject(&achse);
        w.WriteDouble(1);
        w.WriteDouble(0);
        w.WriteDouble(1);
    });
    TArc leer;
    EXPECT_EQ(LoadFrom(leer, ohneZentrum), ohneZentrum.size());
    ASSERT_NE(leer.Zentrum, nullptr);
    EXPECT_TRUE(leer.Zentrum->IsAt({0, 0, 0}));
    // The span of 1 radian is 57.3 degrees: 57 whole degrees plus two points, the last at 58
    // degrees.
    EXPECT_EQ(leer.Punkte()->Count(), 59);
}

} // namespace
