// The display-only helpers of an area (help geometry in its plane, low-point
// markers) and the template wireframe.
#include "AufmassTestSupport.h"

#include "cad/Hilfsgeometrie.h"
#include "cad/Tiefpunktmarke.h"
#include "cad/VorlageAnzeige.h"
#include "foundation/Logfile.h"
#include "foundation/RecordingCanvas.h"

#include <QFile>

using namespace cadtest;
using namespace aufmasstest;

namespace {

using Hilfsobjekte = CadFixture;

// Null counts as an empty list: the loop condition tests the pointer before asking for Count().
// Children of other types fail the cast and add 0.
int Marken(const TCADBase* liste)
{
    int n = 0;
    for (int i = 0; liste && i < liste->Count(); ++i)
        n += dynamic_cast<TTiefpunktMarke*>(liste->Child(i)) != nullptr;
    return n;
}

TEST_F(Hilfsobjekte, LowPointMarkersAreReplacedHereAndInTheFlatCopy)
{
    auto f = Rechteck(10, 10, 0, 0, ftFlachdach);
    // The clone is taken while both lists are still free of markers, so markers found in the copy
    // later can only come from SetzeTiefpunktMarken on f.
    f->FlachKopie.reset(static_cast<TFlaeche*>(f->Clone()));
    f->Hilfsobjekte->Add(new THilfsPunkt(1, 1, 0));
    // The values are read as x, y pairs: (1, 2) and (3, 4) give two markers at height 0, and the 5
    // has no partner and is dropped.
    const double fuenf[] = {1, 2, 3, 4, 5};
    f->SetzeTiefpunktMarken(fuenf);
    // The repeated call must replace the markers. If it appended, each list would hold four.
    f->SetzeTiefpunktMarken(fuenf);
    EXPECT_EQ(Marken(f->Hilfsobjekte.get()), 2);
    EXPECT_EQ(Marken(f->FlachKopie->Hilfsobjekte.get()), 2);
    // One help point plus two markers. The help point keeps index 0, so replacing the markers
    // leaves foreign objects and their order alone.
    EXPECT_EQ(f->Hilfsobjekte->Count(), 3);
    EXPECT_EQ(f->Hilfsobjekte->Child(0)->ClassType().ClassName(), QStringLiteral("THilfsPunkt"));
    auto* marke = dynamic_cast<TPunkt*>(f->Hilfsobjekte->Child(2));
    EXPECT_TRUE(marke->IsAt({3, 4, 0}));

    // A single value forms no pair, so the old markers go, no new ones come, and the help point
    // remains.
    const double eins[] = {7};
    f->SetzeTiefpunktMarken(eins);
    EXPECT_EQ(Marken(f->Hilfsobjekte.get()), 0);
    EXPECT_EQ(Marken(f->FlachKopie->Hilfsobjekte.get()), 0);
    EXPECT_EQ(f->Hilfsobjekte->Count(), 1);
}

TEST_F(Hilfsobjekte, MarkerHintAndCloneIgnoreTheLanguage)
{
    TTiefpunktMarke marke(1, 2, 3);
    QString text;
    marke.GetHint(text, 1, false);
    EXPECT_EQ(text, QStringLiteral("Tiefpunkt der Gefälleausmittlung ohne Gully - hier einen Gully setzen"));
    std::unique_ptr<TCADBase> kopie(marke.Clone());
    // The cast proves that the clone keeps its class and is not reduced to a plain point; it also
    // justifies the unchecked cast below.
    ASSERT_NE(dynamic_cast<TTiefpunktMarke*>(kopie.get()), nullptr);
    EXPECT_TRUE(static_cast<TPunkt*>(kopie.get())->IsAt({1, 2, 3}));
}

TEST_F(Hilfsobjekte, HelpGeometryInThePlaneIsCollected)
{
    FixtureProjekt p;
    // Of the five candidates only the two lying wholly at z = 0 may be taken. The second line
    // starts in the plane but ends 1 above it, and the second point floats 0.5 above.
    p.projekt.Hilfslinien->Add(new THilfslinie);
    auto* drin = new TLinie(RPunkt{1, 1, 0}, RPunkt{2, 2, 0});
    p.projekt.Hilfslinien->Add(drin);
    p.projekt.Hilfslinien->Add(new TLinie(RPunkt{1, 1, 0}, RPunkt{2, 2, 1}));
    p.projekt.Hilfspunkte->Add(new THilfsPunkt(3, 3, 0));
    p.projekt.Hilfspunkte->Add(new THilfsPunkt(3, 3, 0.5));
    auto f = Rechteck(10, 10);
    // The call takes no arguments and f is never added to p, yet the candidates are found in the
    // project's lists. Lines are collected before points.
    f->CollectHilfsobjekteInFlaeche();
    ASSERT_EQ(f->Hilfsobjekte->Count(), 2);
    EXPECT_NE(dynamic_cast<TLinie*>(f->Hilfsobjekte->Child(0)), nullptr);
    EXPECT_NE(dynamic_cast<THilfsPunkt*>(f->Hilfsobjekte->Child(1)), nullptr);
    f->ClearHilfsobjekte();
    EXPECT_EQ(f->Hilfsobjekte->Count(), 0);
}

TEST_F(Hilfsobjekte, FindParentAnswersTheAreaForItsOwnLists)
{
    auto f = Rechteck(10, 10);
    auto* linie = new TLinie(RPunkt{1, 1, 0}, RPunkt{2, 2, 0});
    f->Polylinien->Add(linie);
    auto* hilf = new THilfsPunkt(1, 1, 0);
    f->Hilfsobjekte->Add(hilf);
    EXPECT_EQ(f->FindParent(linie), f.get());
    EXPECT_EQ(f->FindParent(hilf), f.get());
    EXPECT_EQ(f->FindParent(f->Punkt(0)), f.get());
    // Same type as a corner, but in none of the area's lists: membership decides, not class or
    // position.
    TPunkt fremd;
    EXPECT_EQ(f->FindParent(&fremd), nullptr);
}

TEST_F(Hilfsobjekte, FlatCoordinatesOfAHorizontalAreaAreItsOwn)
{
    // Four wide and three high with its lower left corner at (2, 1), so the two points below are
    // opposite corners.
    auto f = Rechteck(4, 3, 2, 1);
    std::vector<RPunkt> p{{2, 1, 0}, {6, 4, 0}};
    f->ZuFlachkoordinaten(p);
    // Laid flat, the area's box starts at the origin.
    EXPECT_NEAR(std::min(p[0].X, p[1].X), 0, 1e-9);
    // The sum 4 + 3 = 7 holds even if the flat position is turned by a quarter, where the sides
    // swap axes.
    EXPECT_NEAR(std::fabs(p[0].X - p[1].X) + std::fabs(p[0].Y - p[1].Y), 7, 1e-9);
}

// --- template wireframe ---------------------------------------------------------------

std::unique_ptr<TVorlageNetz> Netz(int kanten)
{
    // Builds a chain along the x axis: n edges need n + 1 corners, and neighbouring edges share
    // one. Ecken is a flat list with three numbers for each corner, while Kanten refers to corner
    // indices.
    auto netz = std::make_unique<TVorlageNetz>();
    for (int i = 0; i <= kanten; ++i)
        netz->Ecken.insert(netz->Ecken.end(), {double(i), 0, 0});
    netz->Ecken.insert(netz->Ecken.end(), {0, 5, 0}); // used by no edge
    for (int i = 0; i < kanten; ++i)
        netz->Kanten.push_back({i, i + 1});
    // The box is set by hand and includes the corner without an edge, hence y = 5.
    netz->Max = {double(kanten), 5, 0};
    return netz;
}

// Counts occurrences of the text in the whole log. A log that can't be opened counts as 0, so a
// baseline can be taken before anything was written.
int LogZeilenMit(const char* text)
{
    QFile f(LogFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return int(f.readAll().count(text));
}

TEST_F(Hilfsobjekte, TemplateSharesCornersAndBuildsPickLinesUpToTheLimit)
{
    TVorlageAnzeige klein(Netz(3));
    // Three edges have six ends but only four distinct corners. The fifth corner gets no point and
    // is marked -1 in PunktIndex.
    EXPECT_EQ(klein.Punkte->Count(), 4);
    EXPECT_EQ(klein.PunktIndex, (std::vector<qint32>{0, 1, 2, 3, -1}));
    EXPECT_EQ(klein.Linien->Count(), 3);
    // Exactly at the limit each edge still has its pick line; one edge more and there are none at
    // all, while the points are still built.
    EXPECT_EQ(TVorlageAnzeige(Netz(VorlageMaxPicklinien)).Linien->Count(), VorlageMaxPicklinien);
    TVorlageAnzeige gross(Netz(VorlageMaxPicklinien + 1));
    EXPECT_EQ(gross.Linien->Count(), 0);
    EXPECT_EQ(gross.Punkte->Count(), VorlageMaxPicklinien + 2);

    // Both start values lie inside the wrong bounds on purpose, so GetMinMax has to move them. The
    // 5 can't come from the points, which all lie at y = 0.
    RPunkt min{1, 1, 1}, max{0, 0, 0};
    klein.GetMinMax(min, max);
    EXPECT_DOUBLE_EQ(min.X, 0);
    EXPECT_DOUBLE_EQ(max.Y, 5);
}

TEST_F(Hilfsobjekte, TemplatePaintsGreyEdgesAndLogsOnlyWithPoints)
{
    DrawFaktor = 10;
    RecordingCanvas canvas;
    // A colour other than the grey of the edges, so that the check at the end shows whether Paint
    // puts the pen back.
    canvas.Pen.Color = 0x0000FF;
    const int vorher = LogZeilenMit("DIAG Vorlage zeichnen");
    TVorlageAnzeige(std::make_unique<TVorlageNetz>()).Paint(QRect(0, 0, 200, 100), canvas);
    EXPECT_TRUE(canvas.Calls.empty());
    EXPECT_EQ(LogZeilenMit("DIAG Vorlage zeichnen"), vorher);

    TVorlageAnzeige vorlage(Netz(2));
    vorlage.Paint(QRect(0, 0, 200, 100), canvas);
    // The mesh has four corners, but the log counts the three points that edges use.
    EXPECT_EQ(LogZeilenMit("DIAG Vorlage zeichnen: 3 Punkte, 2 Kanten"), 1);
    int linien = 0;
    for (const TCanvasCall& c : canvas.Calls)
        if (c.Op == QStringLiteral("LineTo")) {
            ++linien;
            EXPECT_EQ(c.Pen.Color, TColor(0x969696));
            EXPECT_EQ(c.Pen.Width, 1);
        }
    EXPECT_EQ(linien, 2);
    EXPECT_EQ(canvas.Pen.Color, TColor(0x0000FF));
    vorlage.Sichtbar = false;
    canvas.Clear();
    vorlage.Paint(QRect(0, 0, 200, 100), canvas);
    EXPECT_TRUE(canvas.Calls.empty());
}

} // namespace
