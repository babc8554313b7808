// Dimension lines, chains and texts: labels, placement, metrics, hit test
// and stream records.

#include "ProjektTestSupport.h"

#include "foundation/PageWrt.h"
#include "foundation/RecordingCanvas.h"
#include "project/Bemassung.h"

using namespace projekttest;

namespace {

// Plan view, 10 pixels per metre: (x, y, 0) shows at (200 + 10x, 200 - 10y).
class BemassungTest : public ProjektFixture {
protected:
    void SetUp() override
    {
        ProjektFixture::SetUp();
        DrawFaktor = 10;
    }
    const QRect rect{0, 0, 400, 400};

    // The calls stay in drawing order, so index i is the i-th label painted, and each entry
    // carries the font in force at that call.
    static std::vector<TCanvasCall> TextAusgaben(const RecordingCanvas& c)
    {
        std::vector<TCanvasCall> texte;
        for (const TCanvasCall& call : c.Calls)
            if (call.Op == QStringLiteral("TextOut"))
                texte.push_back(call);
        return texte;
    }
    // The two points are locals that are gone when the line is returned, so the line has to hold
    // copies of its own.
    static TMassLinie Linie(RPunkt a, RPunkt b)
    {
        TPunkt p1(a, false), p2(b, false);
        return TMassLinie(&p1, &p2);
    }
};

} // namespace

TEST_F(BemassungTest, LabelShowsTheSpatialDistanceWithThreeDecimals)
{
    // A 3-4-5 triangle, so the distance is exactly 5.
    TPunkt a(0, 0, 0, false), b(3, 4, 0, false);
    TMassLinie linie(&a, &b);
    EXPECT_EQ(linie.Beschriftung(), QStringLiteral(" 5,000m (3D) "));
    // The flag drops the (3D) mark. The number stays, because both points lie at z = 0 and the
    // projected length is also 5.
    linie.InProjektion = 1;
    EXPECT_EQ(linie.Beschriftung(), QStringLiteral(" 5,000m "));
    linie.InProjektion = 0;

    RecordingCanvas c;
    linie.Paint(rect, c);
    const auto texte = TextAusgaben(c);
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0].Text, QStringLiteral(" 5,000m (3D) "));
    EXPECT_EQ(texte[0].Font.Name, QStringLiteral("Arial"));
    // The canvas font is back afterwards.
    EXPECT_EQ(c.Font, TFont());

    QString hint;
    linie.GetHint(hint, 0, false);
    EXPECT_EQ(hint, QStringLiteral("Maßlinie"));
    // Level 1 gives the bare number, without the padding blanks, the unit and the mark.
    linie.GetHint(hint, 1, false);
    EXPECT_EQ(hint, QStringLiteral("5,000"));
    linie.GetHint(hint, 2, false);
    EXPECT_TRUE(hint.isEmpty());
}

TEST_F(BemassungTest, TextNeverStandsOnItsHead)
{
    struct Fall {
        RPunkt von, bis;
        int orientierung;
    };
    // Orientation is in tenths of a degree. Lines at 180 and 216.87 degrees get 180 more, and the
    // sum is not brought back below 360, hence 3600. The sloping one gives 396.87, which is
    // rounded to whole degrees first: 3970, not 3969. The upright lines at 90 and 270 degrees are
    // the limits and stay unturned.
    const Fall faelle[] = {
        {{0, 0, 0}, {10, 0, 0}, 0},      // left to right
        {{10, 0, 0}, {0, 0, 0}, 3600},   // right to left: 180 more
        {{0, 0, 0}, {0, 10, 0}, 900},    // upwards
        {{4, 3, 0}, {0, 0, 0}, 3970},    // down to the left: 216.87 + 180
        {{0, 10, 0}, {0, 0, 0}, 2700},   // downwards
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.orientierung);
        RecordingCanvas c;
        Linie(f.von, f.bis).Paint(rect, c);
        const auto texte = TextAusgaben(c);
        ASSERT_EQ(texte.size(), 1u);
        EXPECT_EQ(texte[0].Font.Orientation, f.orientierung);
    }
}

TEST_F(BemassungTest, FittingLabelStandsAboveTheMiddleALongOneBelowUnturned)
{
    // 100 px line, 56 px label: centred, half a text height above the line.
    RecordingCanvas c;
    Linie({0, 0, 0}, {10, 0, 0}).Paint(rect, c);
    auto texte = TextAusgaben(c);
    ASSERT_EQ(texte.size(), 1u);
    // The 14 characters take 4 px each, 56 px in all. The text therefore starts 28 px left of the
    // middle at x = 250, and 4 px, half its height, above the line at y = 200.
    EXPECT_EQ(texte[0].Args, (std::vector<int>{250 - 28, 200 - 4}));

    // An upright 10 px line: the 52 px label goes below, not turned with the line.
    c.Clear();
    Linie({0, 0, 0}, {0, 1, 0}).Paint(rect, c);
    texte = TextAusgaben(c);
    ASSERT_EQ(texte.size(), 1u);
    // The middle of the line is at (200, 195). The label moves down from there by half its width,
    // 26 px, and by half its height, 4 px.
    EXPECT_EQ(texte[0].Args, (std::vector<int>{200, 195 + 26 + 4}));

    // The same upright line long enough: turned with the line, left of it.
    c.Clear();
    Linie({0, 0, 0}, {0, 10, 0}).Paint(rect, c);
    texte = TextAusgaben(c);
    ASSERT_EQ(texte.size(), 1u);
    // The middle is at (200, 150). The turned text runs upwards, so half its width goes into y,
    // towards the bottom, and half its height into x, to the left.
    EXPECT_EQ(texte[0].Args, (std::vector<int>{200 - 4, 150 + 28}));
}

TEST_F(BemassungTest, LineDrawsExtensionsAndObliqueTicksAtBothEnds)
{
    RecordingCanvas c;
    Linie({0, 0, 0}, {10, 0, 0}).Paint(rect, c);
    // Collects the pen's path, whose order matters: along the extension to the first point, out to
    // one end of the tick, through to its other end, back to the point and along the measured
    // line. The second end follows the same pattern, and the ticks reach 6 px to each side on both
    // axes.
    QStringList linien;
    for (const TCanvasCall& call : c.Calls)
        if (call.Op == QStringLiteral("MoveTo") || call.Op == QStringLiteral("LineTo"))
            linien << call.ToString();
    // Tick of 4 px at 96 dpi: extensions of 8 px, ticks at 45 degrees.
    EXPECT_EQ(linien, QStringList({"MoveTo(192,200)", "LineTo(200,200)", "LineTo(194,206)", "LineTo(206,194)",
                                   "MoveTo(200,200)", "LineTo(300,200)", "LineTo(308,200)", "MoveTo(300,200)",
                                   "LineTo(306,194)", "LineTo(294,206)"}));
}

TEST_F(BemassungTest, MetricsFollowTheCanvasResolution)
{
    // The tick grows with the resolution but not exactly in proportion: 4 px at 96 dpi would make
    // 25 at 600, while 24 is expected.
    TPWCanvas seite(600);
    const RBemassungsMetrik m = BemassungsMetrik(seite);
    EXPECT_EQ(m.Tick, 24);
    EXPECT_EQ(m.FontHeight, -71);
    EXPECT_EQ(m.FontWidth, 0);

    RecordingCanvas bildschirm;
    RBemassungsMetrik s = BemassungsMetrik(bildschirm);
    EXPECT_EQ(s.Tick, 4);
    EXPECT_EQ(s.FontHeight, 8);
    EXPECT_EQ(s.FontWidth, 8);
    // 144 is one and a half times the 96 dpi above, so the tick goes from 4 to 6 and the font
    // height from 8 to 12.
    bildschirm.Font.SetPixelsPerInch(144);
    s = BemassungsMetrik(bildschirm);
    EXPECT_EQ(s.Tick, 6);
    EXPECT_EQ(s.FontHeight, 12);
}

TEST_F(BemassungTest, PrintedLabelLiesOnAWhiteGround)
{
    TPWCanvas seite(600);
    Linie({0, 0, 0}, {10, 0, 0}).Paint(rect, seite);
    const TPWPage& ops = seite.CurrentPage();
    // Later operations cover earlier ones, so the white ground must come before the text. -1
    // stands for not found and is ruled out before either index is used.
    int polygon = -1, text = -1;
    for (int i = 0; i < int(ops.size()); ++i) {
        if (ops[size_t(i)]->Kind == pwPolygon)
            polygon = i;
        if (ops[size_t(i)]->Kind == pwText)
            text = i;
    }
    ASSERT_GE(polygon, 0);
    ASSERT_GT(text, polygon);
    EXPECT_EQ(ops[size_t(polygon)]->BrushColor, clWhite);
    EXPECT_EQ(ops[size_t(text)]->Text, QStringLiteral(" 10,000m (3D) "));
}

TEST_F(BemassungTest, ChainLabelsAlternateWhereTheyFit)
{
    DrawFaktor = 20;
    // Builds a chain 12 m long, 240 px at this scale, with the given inner points. They lie 1.5 m
    // off the line, and the labels show that this offset is not measured: the first segment reads
    // 3,000m, where the distance in space would be 3,354m.
    auto kette = [](std::initializer_list<double> innen) {
        TPunkt a(0, 0, 0, false), b(12, 0, 0, false);
        auto k = std::make_unique<TMassKette>(&a, &b);
        for (double x : innen)
            k->Add(new TPunkt(x, 1.5, 0, false)); // projected onto the line
        return k;
    };
    // 60 px segments, labels of 32 px and 8 px height: up a full height, down half.
    RecordingCanvas c;
    kette({3, 6, 9})->Paint(rect, c);
    auto texte = TextAusgaben(c);
    ASSERT_EQ(texte.size(), 4u);
    const int y[] = {texte[0].Args[1], texte[1].Args[1], texte[2].Args[1], texte[3].Args[1]};
    EXPECT_EQ(y[0], 200 - 8);
    EXPECT_EQ(y[1], 200 + 4);
    EXPECT_EQ(y[2], 200 - 8);
    EXPECT_EQ(y[3], 200 + 4);
    EXPECT_EQ(texte[0].Text, QStringLiteral(" 3,000m "));

    // A segment too short for its label goes below and does not count.
    c.Clear();
    // The segments are now 60, 2, 118 and 60 px long. The second cannot hold its 32 px label and
    // is skipped in the alternation, so the third takes the low place and the fourth the high one.
    kette({3, 3.1, 9})->Paint(rect, c);
    texte = TextAusgaben(c);
    ASSERT_EQ(texte.size(), 4u);
    EXPECT_EQ(texte[0].Args[1], 200 - 8);
    EXPECT_EQ(texte[1].Args[1], 200 + 4); // below, unturned
    EXPECT_EQ(texte[2].Args[1], 200 + 4); // the second fitting one: down
    EXPECT_EQ(texte[3].Args[1], 200 - 8);
    EXPECT_EQ(texte[1].Text, QStringLiteral(" 0,100m "));
}

TEST_F(BemassungTest, WithoutBothEndsNothingIsDrawn)
{
    // Built without arguments, these two have no end points, so Paint must return before it uses
    // them or draws anything.
    TMassLinie leer;
    TMassKette kette;
    RecordingCanvas c;
    leer.Paint(rect, c);
    kette.Paint(rect, c);
    EXPECT_TRUE(c.Calls.empty());
}

TEST_F(BemassungTest, StreamKeepsPointsAndProjectionAndOldRecordsMeasureInSpace)
{
    // The points differ by 3 and 4 in plan and share z = 3, so the length is again 5.
    TMassLinie linie = Linie({1, 2, 3}, {4, 6, 3});
    linie.InProjektion = 1;
    const QByteArray bytes = cadtest::Saved(linie);
    TMassLinie gelesen;
    EXPECT_EQ(cadtest::LoadFrom(gelesen, bytes), bytes.size());
    ASSERT_TRUE(gelesen.Punkt1 && gelesen.Punkt2 && gelesen.Anfang && gelesen.Ende);
    EXPECT_EQ(gelesen.Punkt2->Y, 6.0);
    EXPECT_EQ(gelesen.InProjektion, 1);
    EXPECT_EQ(gelesen.Beschriftung(), QStringLiteral(" 5,000m "));

    // Version 0: the header's last level says 0 and the byte is missing.
    QByteArray alt = bytes;
    // Both checks pin the layout before it is patched. With another number of class levels, byte 8
    // would no longer be the version of TMassLinie and the patch would hit something else.
    ASSERT_EQ(alt[1], char(4)); // four class levels
    ASSERT_EQ(alt[8], char(TMassLinie::ClassVersion));
    alt[8] = 0;
    alt.chop(1);
    TMassLinie v0;
    // Reading must end exactly at the shortened length, so the reader may not ask for the missing
    // byte; the flag then stays 0, which means measuring in space.
    EXPECT_EQ(cadtest::LoadFrom(v0, alt), alt.size());
    EXPECT_EQ(v0.InProjektion, 0);
}

TEST_F(BemassungTest, CopiesMeasureTheSame)
{
    TMassLinie linie = Linie({0, 0, 0}, {3, 4, 0});
    std::unique_ptr<TCADBase> kopie(linie.Clone());
    auto* k = dynamic_cast<TMassLinie*>(kopie.get());
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Beschriftung(), QStringLiteral(" 5,000m (3D) "));
    // Compares addresses, not coordinates: the copy needs end points of its own, or moving one
    // line would move the other.
    EXPECT_NE(k->Punkt1.get(), linie.Punkt1.get());
}

TEST_F(BemassungTest, TextIsHitInsideItsWidestLineTimesItsLines)
{
    TCADText text;
    text.Text = QStringLiteral("ab\r\ncdef\r\ng");
    text.Font.SetHeight(10); // 5 px per character, 10 px per line on the recording canvas
    RecordingCanvas mess;
    // The widest line is the middle one, 4 characters of 5 px; the height is three lines of 10 px.
    EXPECT_EQ(text.GetTextWidth(mess), 20);
    EXPECT_EQ(text.GetTextHeight(mess), 30);
    EXPECT_EQ(text.FindAt(0, rect, 200, 200, nullptr), nullptr); // no canvas to measure with
    TextMessCanvasHook = [&] { return &mess; };
    struct Fall {
        int x, y;
        bool treffer;
    };
    // The text sits at the origin, so its box runs from (200, 200) to (220, 230). The borders
    // belong to it: both corners are hits, and one pixel beyond each of the four sides is a miss.
    const Fall faelle[] = {{200, 200, true}, {220, 230, true}, {210, 215, true}, {221, 200, false},
                           {200, 231, false}, {199, 210, false}, {210, 199, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(f.x).arg(f.y).toStdString());
        EXPECT_EQ(text.FindAt(0, rect, f.x, f.y, nullptr) != nullptr, f.treffer);
    }
}

TEST_F(BemassungTest, TextPaintsLineByLineInItsOwnFont)
{
    TCADText text;
    // A bare \n here, while the hit test uses \r\n; both have to split the text into lines.
    text.Text = QStringLiteral("Ortgang\nlinks");
    text.Font.Name = QStringLiteral("Courier New");
    text.Font.SetHeight(10);
    // At 10 px per metre (1, 1) shows at (210, 190); the second line follows 10 px lower, one font
    // height.
    text.SetPosition({1, 1, 0});
    RecordingCanvas c;
    text.Paint(rect, c);
    QStringList log;
    for (const TCanvasCall& call : c.Calls)
        if (call.Op == QStringLiteral("TextOut")) {
            log << call.ToString();
            // Font and brush are read from the recorded call, because the canvas itself has its
            // old ones back once Paint returns, as the last lines check.
            EXPECT_EQ(call.Font.Name, QStringLiteral("Courier New"));
            EXPECT_EQ(call.Brush.Style, bsClear);
        }
    EXPECT_EQ(log, QStringList({"TextOut(210,190,\"Ortgang\")", "TextOut(210,200,\"links\")"}));
    EXPECT_EQ(c.Font, TFont());
    EXPECT_EQ(c.Brush.Style, bsSolid);
}

TEST_F(BemassungTest, TextStreamKeepsTextFontAndReservedFields)
{
    TCADText text;
    // The line break and the degree sign are there to show that neither is altered on the way
    // through the stream.
    text.Text = QStringLiteral("Kehle\r\n12°");
    text.Font.Name = QStringLiteral("Times New Roman");
    text.Font.SetSize(14);
    text.Font.Color = clRed;
    text.Font.Style = fsBold | fsUnderline;
    text.ReserviertDouble = 2.5;
    text.SetPosition({1, 2, 3});
    const QByteArray bytes = cadtest::Saved(text);
    TCADText gelesen;
    EXPECT_EQ(cadtest::LoadFrom(gelesen, bytes), bytes.size());
    EXPECT_EQ(gelesen.Text, text.Text);
    EXPECT_EQ(gelesen.Font.Name, text.Font.Name);
    EXPECT_EQ(gelesen.Font.Size(), 14);
    EXPECT_EQ(gelesen.Font.Color, clRed);
    EXPECT_EQ(gelesen.Font.Style, fsBold | fsUnderline);
    // The test does not set this field, so it is compared with the original's own value.
    EXPECT_EQ(gelesen.ReserviertHoehe, text.ReserviertHoehe);
    EXPECT_EQ(gelesen.ReserviertDouble, 2.5);
    // Also left unset above, so 1.0 is what the text brought along itself, not the Z of its
    // position, which is 3.
    EXPECT_EQ(gelesen.ReserviertePosition.Z, 1.0);
    EXPECT_EQ(gelesen.Z, 3.0);

    std::unique_ptr<TCADBase> kopie(text.Clone());
    auto* k = dynamic_cast<TCADText*>(kopie.get());
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Text, text.Text);
    EXPECT_EQ(k->Font, text.Font);
}
