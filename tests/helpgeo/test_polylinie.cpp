// Polylines: their stream tail and reload inside a face, the stroke and
// corner markers, and picking by corner, segment and the closing segment.
#include "cad/CadTestSupport.h"

#include "cad/polylinesu.h"
#include "foundation/RecordingCanvas.h"
#include "foundation/globals.h"
#include "project/CadDatei.h"
#include "project/ProjektStream.h"

#include <QFile>

#include <functional>

using namespace cadtest;

namespace {

// Gives the polyline tests the same one-pixel-per-metre plan view, a canvas that records the
// drawing calls, and a helper that builds a polyline from its corners.
class Polylinie : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        // Plan view, one pixel per metre, the origin at the middle (50, 50).
        DrawFaktor = 1;
    }
    // The caller owns the returned polyline and has to put it into a unique_ptr or hand it to a
    // face. The corners belong to the polyline once added.
    static TPolyLine* mit(std::initializer_list<RPunkt> ecken)
    {
        auto* l = new TPolyLine;
        for (const RPunkt& p : ecken)
            l->Add(new TPunkt(p, false));
        return l;
    }
    const QRect rect{0, 0, 100, 100};
    RecordingCanvas canvas;
};

TEST_F(Polylinie, TheDefaultTailAndAReloadInsideItsFace)
{
    std::unique_ptr<TPolyLine> leer(new TPolyLine);
    const QByteArray bytes = Saved(*leer);
    // Checked first because right(16) on a shorter array simply returns the whole array, which
    // would make a failure below harder to read.
    ASSERT_GE(bytes.size(), 16);
    EXPECT_EQ(bytes.right(16).toHex(), QByteArray("0000000000000000ff00000004000000"));

    std::unique_ptr<TFlaeche> flaeche(MakeFlaeche({{0, 0}, {10, 0}, {10, 6}, {0, 6}}));
    TPolyLine* l = mit({{1, 1, 0}, {4, 2, 0}, {5, 5, 0}});
    // Four different values, none of them a default, so that fields swapped or skipped by the
    // reader show up.
    l->Linienfarbe = 0x00FF00;
    l->Linienbreite = 2;
    l->Punktfarbe = 0x123456;
    l->Punktgroesse = 7;
    l->TraegerFlaeche = flaeche.get();
    // The face's list takes over the polyline, which is why l is never deleted here.
    flaeche->Polylinien->Add(l);

    TFlaeche gelesen;
    const QByteArray daten = Saved(*flaeche);
    ASSERT_EQ(LoadFrom(gelesen, daten), daten.size());
    ASSERT_EQ(gelesen.Polylinien->Count(), 1);
    auto* g = dynamic_cast<TPolyLine*>(gelesen.Polylinien->Child(0));
    ASSERT_NE(g, nullptr) << "read back as a polyline, by its class name";
    EXPECT_EQ(g->Linienfarbe, 0x00FF00);
    EXPECT_EQ(g->Linienbreite, 2);
    EXPECT_EQ(g->Punktfarbe, 0x123456);
    EXPECT_EQ(g->Punktgroesse, 7);
    // The link to the carrying face was set before saving but is not restored by loading. Code
    // that needs it after a load has to set it again.
    EXPECT_EQ(g->TraegerFlaeche, nullptr);
    ASSERT_EQ(g->Count(), 3);
    ErwartePunkt(g->Ecke(1)->GetPosition(), {4, 2, 0});
    EXPECT_EQ(Saved(gelesen), daten) << "written again byte for byte";

    // The flattened copy is made by cloning: it draws in the same colours.
    std::unique_ptr<TCADBase> klon(g->Clone());
    EXPECT_EQ(static_cast<TPolyLine*>(klon.get())->Punktgroesse, 7);
}

TEST_F(Polylinie, StrokeAndMarkersGiveThePenBack)
{
    // Both sizes must give the same circle: the half size is a whole number, so 5 / 2 and 4 / 2
    // both reach two pixels from the corner.
    for (int groesse : {4, 5}) {
        SCOPED_TRACE(groesse);
        std::unique_ptr<TPolyLine> l(mit({{0, 0, 0}, {50, 0, 0}}));
        l->Punktgroesse = groesse;
        canvas.Clear();
        canvas.Pen.Color = clGreen;
        canvas.Pen.Width = 3;
        canvas.Brush.Color = clYellow;
        l->Paint(rect, canvas);
        // Each corner gets its stroke and then its marker, beginning with a stroke of no length at
        // the first corner. Pen and brush therefore change back and forth within one Paint, and
        // indices 3 and 4 are the stroke and marker of the second corner.
        ASSERT_EQ(canvas.Log(), QStringList({"MoveTo(50,50)", "LineTo(50,50)", "Ellipse(48,48,52,52)",
                                             "LineTo(100,50)", "Ellipse(98,48,102,52)"}));
        EXPECT_EQ(canvas.Calls[3].Pen.Color, 0u);
        EXPECT_EQ(canvas.Calls[3].Pen.Width, 0);
        EXPECT_EQ(canvas.Calls[3].Brush.Color, clYellow) << "the stroke keeps the brush";
        EXPECT_EQ(canvas.Calls[4].Pen.Color, 255u);
        EXPECT_EQ(canvas.Calls[4].Brush.Color, 255u);
        EXPECT_EQ(canvas.Pen.Color, clGreen);
        EXPECT_EQ(canvas.Pen.Width, 3);
        EXPECT_EQ(canvas.Brush.Color, clYellow);
    }
    canvas.Clear();
    std::unique_ptr<TPolyLine> eine(mit({{10, 10, 0}}));
    eine->Paint(rect, canvas);
    EXPECT_TRUE(canvas.Calls.empty()) << "one corner draws nothing, not even its marker";
}

TEST_F(Polylinie, PickingByCornerSegmentAndTheClosingSegment)
{
    // Corners on the screen at (30,70), (70,70), (70,30); the closing
    // segment runs from the last back to the first through (50,50).
    std::unique_ptr<TPolyLine> l(mit({{-20, -20, 0}, {20, -20, 0}, {20, 20, 0}}));
    // The closing segment starts at the last corner, so this is what mode 1 must answer for it.
    TCADBase* letzte = l->Child(2);
    struct Fall {
        const char* was;
        quint8 mode;
        int x, y;
        TCADBase* erwartet;
    };
    // Mode 1 on a segment answers the corner where that segment starts, even at its middle:
    // (50,70) gives the first corner. On (70,70), where two segments meet, the corner itself wins
    // over the start of the segment that ends there.
    const Fall faelle[] = {
        {"mode 5 on the closing segment", 5, 50, 50, l.get()},
        {"mode 0 on the closing segment", 0, 50, 50, l.get()},
        {"mode 1 on the closing segment: its start corner", 1, 50, 50, letzte},
        {"mode 1 on the first segment", 1, 50, 70, l->Child(0)},
        {"mode 1 on a corner", 1, 70, 70, l->Child(1)},
        {"mode 1 away from everything", 1, 40, 20, nullptr},
        {"mode 8 on a segment", 8, 50, 70, nullptr},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(l->FindAt(f.mode, rect, f.x, f.y, nullptr), f.erwartet) << f.was;

    // Without corners there is no closing segment either, and picking must not reach for a first
    // or last child.
    std::unique_ptr<TPolyLine> ohne(new TPolyLine);
    EXPECT_EQ(ohne->FindAt(5, rect, 50, 50, nullptr), nullptr);
}

} // namespace

namespace {

// A polyline on a building's face survives the project record; with
// HUBRIN_SEED_DIR set (the fuzz corpus folder) the record and the whole
// project file are kept there as seeds of both readers.
TEST_F(Polylinie, APolylineOnAFaceSurvivesTheProjectRecord)
{
    FixtureProjekt p;
    auto* l = new TPolyLine;
    for (const RPunkt& e : {RPunkt{1, 1, 0}, RPunkt{3, 1, 0}, RPunkt{3, 4, 0}})
        l->Add(new TPunkt(e, false));
    l->Punktgroesse = 6;
    p.original->Polylinien->Add(l);
    const QByteArray bytes = SchreibeProjekt(p.projekt);
    // Unset or empty, the variable leaves the test without any file output. The folders projekt
    // and caddatei must already exist below it, because opening a file for writing does not create
    // them.
    if (const QByteArray ordner = qgetenv("HUBRIN_SEED_DIR"); !ordner.isEmpty()) {
        // Filled in only when nothing is set, so the project file built next carries a version
        // text.
        if (ProgramVersionText.isEmpty())
            ProgramVersionText = QStringLiteral("8.0.1.1");
        const std::pair<const char*, QByteArray> seeds[] = {{"/projekt/polylinie", bytes},
                                                             {"/caddatei/polylinie", BaueCadDatei(p.projekt)}};
        for (const auto& [name, inhalt] : seeds) {
            QFile datei(QString::fromUtf8(ordner) + QLatin1String(name));
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
            datei.write(inhalt);
        }
    }
    std::unique_ptr<TProjekt> gelesen = LeseProjekt(bytes);
    int gefunden = 0;
    // A std::function and not a plain auto lambda, because the search calls itself by name through
    // the captured reference.
    std::function<void(TCADBase*)> suche = [&](TCADBase* o) {
        if (!o)
            return;
        if (auto* g = dynamic_cast<TPolyLine*>(o)) {
            ++gefunden;
            EXPECT_EQ(g->Count(), 3);
            EXPECT_EQ(g->Punktgroesse, 6);
            return;
        }
        // The polylines of a face hang in their own list and are not among its children, so the
        // walk has to enter that list separately. Finding exactly one also shows that it is not
        // reached twice.
        if (auto* f = dynamic_cast<TFlaeche*>(o))
            suche(f->Polylinien.get());
        for (int i = 0; i < o->Count(); ++i)
            suche(o->Child(i));
    };
    suche(gelesen.get());
    EXPECT_EQ(gefunden, 1);
    // Clears the global before the projects of this test are destroyed, so that it cannot go on
    // pointing at one of them.
    AktuellesProjekt = nullptr;
}

} // namespace
