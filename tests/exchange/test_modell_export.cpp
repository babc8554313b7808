// The triangle model export: STL, OBJ and the material library.
#include "ExchangeTestSupport.h"

#include "../building/Wertzellen.h"
#include "building/Dachfenster.h"
#include "building/Kamin.h"
#include "building/StandardDach.h"
#include "building/StandardDaecherZusammengesetzt.h"
#include "building/StdFlachdach.h"
#include "foundation/PascalFormat.h"
#include "cad/Vektor3.h"
#include "project/ProjektSTL.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <map>
#include <tuple>

using namespace exchangetest;

namespace {

// Holds an empty project and writes it into memory, so that most tests compare the bytes without a
// file on disk. Tests that need real files call the Exportiere functions instead.
class ModellExport : public cadtest::CadFixture {
protected:
    TProjekt projekt;
    // German decimals pinned: the files must carry "." all the same.
    DecimalSeparatorGuard deutsch{QLatin1Char(',')};

    // An empty mtl leaves the mtllib line out. Otherwise only the file name of the path is
    // written, as the frame-line test shows with m.mtl.
    QByteArray Obj(const QString& mtl = {}, double skala = 1)
    {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        projekt.SaveToOBJ(b, mtl, skala);
        return b.data();
    }
    QByteArray Stl(double skala = 1)
    {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        projekt.SaveToSTL(b, skala);
        return b.data();
    }
};

TEST_F(ModellExport, EmptyProjectWritesOnlyTheFrameLines)
{
    EXPECT_EQ(Stl(), QByteArray("solid Lirbo_Model\r\nendsolid Lirbo_Model\r\n"));
    EXPECT_EQ(Obj(), QByteArray("# Lirbo OBJ-Export\r\no Lirbo_Model\r\n"));
    EXPECT_EQ(Obj(tmp.file("m.mtl")), QByteArray("# Lirbo OBJ-Export\r\nmtllib m.mtl\r\no Lirbo_Model\r\n"));
}

TEST_F(ModellExport, HorizontalRoofRectangleGivesTwoUpwardFacets)
{
    auto* dach = new TDach();
    dach->Add(cadtest::MakeFlaeche({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 2.5));
    projekt.Add(dach);
    const QStringList zeilen = CrLfZeilen(Stl());
    ASSERT_EQ(zeilen.size(), 2 + 2 * 7);
    EXPECT_EQ(zeilen[1], QStringLiteral("  facet normal 0.000000 0.000000 1.000000"));
    EXPECT_EQ(zeilen[8], QStringLiteral("  facet normal 0.000000 0.000000 1.000000"));
    EXPECT_EQ(zeilen[2], QStringLiteral("    outer loop"));
    EXPECT_TRUE(zeilen[3].startsWith(QStringLiteral("      vertex ")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("      vertex 4.000000 3.000000 2.500000")));
    EXPECT_EQ(zeilen[6], QStringLiteral("    endloop"));
    EXPECT_EQ(zeilen[7], QStringLiteral("  endfacet"));
    for (const QString& z : zeilen)
        EXPECT_FALSE(z.contains(QLatin1Char(','))) << z.toStdString();
}

TEST_F(ModellExport, WallsOfABoxFaceOutwards)
{
    projekt.Add(MakeBox(0, 0, 10, 6, 3));
    const auto menge = STLDreiecksmenge(*static_cast<TDach*>(projekt.Child(0)), 1);
    // Four walls and the roof; the box has no floor area, and the export adds none.
    ASSERT_EQ(menge.size(), 5u);
    const RPunkt zentrum{5, 3, 1.5};
    for (const TSTLFlaeche& f : menge) {
        ASSERT_EQ(f.Dreiecke.size(), 2u);
        for (const TSTLDreieck& d : f.Dreiecke) {
            const RPunkt n = d.Normale;
            EXPECT_NEAR(n.X * n.X + n.Y * n.Y + n.Z * n.Z, 1.0, 1e-9);
            const RPunkt m{(d.A.X + d.B.X + d.C.X) / 3 - zentrum.X, (d.A.Y + d.B.Y + d.C.Y) / 3 - zentrum.Y,
                           (d.A.Z + d.B.Z + d.C.Z) / 3 - zentrum.Z};
            // In a convex box, the vector from the centre to the middle of a triangle leads
            // outwards, so a positive scalar product proves that the normal does too. For the
            // roof, the vector ends at z 3 - 1.5 = 1.5 and the normal is (0, 0, 1).
            EXPECT_GT(n.X * m.X + n.Y * m.Y + n.Z * m.Z, 0.0);
            if (f.Dach) {
                EXPECT_NEAR(n.Z, 1.0, 1e-9);
            }
        }
    }
}

TEST_F(ModellExport, ObjGroupsRunOverAllAreasAndFacesNumberTheVertexLines)
{
    auto* dach = new TDach();
    dach->Add(cadtest::MakeFlaeche({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 3));
    dach->Add(CreateFromArray<TFlaeche>(std::vector<RPunkt>{{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}}, ftWand,
                                        itNone, 0)
                  .release());
    projekt.Add(dach);
    const QStringList zeilen = CrLfZeilen(Obj());
    const QStringList erwartet{
        QStringLiteral("# Lirbo OBJ-Export"), QStringLiteral("o Lirbo_Model"), QStringLiteral("g Dachflaeche_1"),
        QStringLiteral("usemtl Dach")};
    ASSERT_GE(zeilen.size(), 4);
    EXPECT_EQ(zeilen.mid(0, 4), erwartet);
    const int wand = zeilen.indexOf(QStringLiteral("g Wand_2"));
    // Two head lines, the group's g and usemtl, six vertex lines and two faces put the second
    // group at index 12. Its number 2 continues the count of the roof area instead of starting
    // again at 1 for walls.
    ASSERT_EQ(wand, 2 + 2 + 6 + 2);
    EXPECT_EQ(zeilen[wand + 1], QStringLiteral("usemtl Wand"));
    EXPECT_EQ(zeilen[10], QStringLiteral("f 1 2 3"));
    EXPECT_EQ(zeilen[11], QStringLiteral("f 4 5 6"));
    // Vertex numbers run through the whole file, and triangles do not share vertex lines: four
    // triangles with three corners each end at 12.
    EXPECT_EQ(zeilen.last(), QStringLiteral("f 10 11 12"));
    const QRegularExpression v(QStringLiteral("^v -?\\d+\\.\\d{6} -?\\d+\\.\\d{6} -?\\d+\\.\\d{6}$"));
    EXPECT_TRUE(v.match(zeilen[4]).hasMatch()) << zeilen[4].toStdString();
}

TEST_F(ModellExport, MaterialLibraryIsWrittenBesideTheObjFile)
{
    projekt.Add(MakeBox(0, 0, 2, 2, 2));
    // The upper-case extension is deliberate test input: it has to be replaced, giving haus.mtl
    // and not haus.OBJ.mtl.
    const QString datei = tmp.file("haus.OBJ");
    ExportiereOBJ(projekt, datei, 1);
    QFile mtl(tmp.file("haus.mtl"));
    ASSERT_TRUE(mtl.open(QIODevice::ReadOnly));
    const QStringList erwartet{
        QStringLiteral("# Lirbo Materialien"), QStringLiteral("newmtl Dach"), QStringLiteral("Kd 0.700 0.200 0.150"),
        QStringLiteral("Ka 0.200 0.060 0.040"), QStringLiteral("d 1.0"), QString(), QStringLiteral("newmtl Wand"),
        QStringLiteral("Kd 0.850 0.850 0.820"), QStringLiteral("Ka 0.250 0.250 0.240"), QStringLiteral("d 1.0"),
        QString(), QStringLiteral("newmtl Fenster"), QStringLiteral("Kd 0.450 0.600 0.750"),
        QStringLiteral("Ka 0.130 0.180 0.220"), QStringLiteral("d 0.6")};
    // An empty line separates the materials, but none follows the last one. All three materials
    // are written although this box has no window.
    EXPECT_EQ(CrLfZeilen(mtl.readAll()), erwartet);
    QFile obj(datei);
    ASSERT_TRUE(obj.open(QIODevice::ReadOnly));
    EXPECT_TRUE(obj.readAll().contains("\r\nmtllib haus.mtl\r\n"));
}

TEST_F(ModellExport, ScaleMultipliesEveryCoordinate)
{
    projekt.Add(MakeBox(0, 0, 10, 5, 2));
    // Reduction factor 100: millimetres at 1:100.
    const QByteArray text = Stl(1000.0 / 100);
    // Start values outside the model: if no vertex line is found they stay, and both comparisons
    // below fail.
    double maxX = -1, minX = 1e9;
    for (const QString& z : CrLfZeilen(text))
        if (z.startsWith(QStringLiteral("      vertex "))) {
            const double x = z.split(QLatin1Char(' '), Qt::SkipEmptyParts)[1].toDouble();
            maxX = std::max(maxX, x);
            minX = std::min(minX, x);
        }
    EXPECT_DOUBLE_EQ(minX, 0);
    // 10 m times the scale 1000 / 100 = 10 gives 100 mm. The exact comparison works because the
    // value is read back from text with six decimals.
    EXPECT_DOUBLE_EQ(maxX, 100);
}

TEST_F(ModellExport, ChimneyGetsACapWrittenAsAWall)
{
    auto* kamin = new TKamin();
    // The shaft stands from z 5 to z 7 and has walls only, no top area. That is what makes the
    // export close it.
    const RPunkt u[4] = {{0, 0, 5}, {1, 0, 5}, {1, 1, 5}, {0, 1, 5}};
    for (int i = 0; i < 4; ++i) {
        const RPunkt a = u[i], b = u[(i + 1) % 4];
        // Corner 1 is the top of the wall's start.
        std::vector<RPunkt> ecken{a, {a.X, a.Y, 7}, {b.X, b.Y, 7}, b};
        kamin->Add(CreateFromArray<TFlaeche>(ecken, ftWand, itKamin, 0).release());
    }
    projekt.Add(kamin);
    const auto menge = STLDreiecksmenge(*kamin, 1);
    // Four walls and the added cap. The cap comes first in the set, which is why entry 0 is
    // examined below.
    ASSERT_EQ(menge.size(), 5u);
    EXPECT_FALSE(menge[0].Dach);
    ASSERT_EQ(menge[0].Dreiecke.size(), 2u);
    for (const TSTLDreieck& d : menge[0].Dreiecke) {
        EXPECT_DOUBLE_EQ(d.A.Z, 7);
        EXPECT_NEAR(d.Normale.Z, 1.0, 1e-9); // away from the centre: up
    }
    const QStringList zeilen = CrLfZeilen(Obj());
    EXPECT_TRUE(zeilen.contains(QStringLiteral("g Wand_1")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("g Wand_5")));
    // The cap counts as a wall, so it takes number 1, the real walls take 2 to 5, and no roof
    // group appears.
    EXPECT_FALSE(zeilen.join(QString()).contains(QStringLiteral("Dachflaeche")));
}

TEST_F(ModellExport, OutsideReaderAcceptsATwoBuildingExport)
{
    projekt.Add(MakeBox(0, 0, 10, 6, 3));
    projekt.Add(MakeBox(20, 0, 4, 4, 2));
    const QString stl = tmp.file("zwei.stl"), obj = tmp.file("zwei.obj");
    ExportiereSTL(projekt, stl, 1);
    ExportiereOBJ(projekt, obj, 1);
    const AussenLeser s = LiesMitAssimp(stl);
    // Only a missing program skips the test. If it is installed but cannot read the file, the
    // assertion below fails and shows its output.
    if (!s.vorhanden)
        GTEST_SKIP() << "assimp-utils is not installed (scripts/install-deps)";
    // Two buildings of five areas, two triangles each.
    ASSERT_TRUE(s.gelesen) << s.ausgabe.toStdString();
    EXPECT_EQ(s.faces, 20);
    const AussenLeser o = LiesMitAssimp(obj);
    ASSERT_TRUE(o.gelesen) << o.ausgabe.toStdString();
    EXPECT_EQ(o.meshes, 10);
    EXPECT_EQ(o.faces, 20);
    // Two buildings of five areas with four corners each give 40, although 20 triangles write 60
    // vertex lines.
    EXPECT_EQ(o.vertices, 40); // the reader joins the four corners of each area
}

} // namespace

namespace {

// Half the length of the cross product of two sides, so it holds for a triangle in any position in
// space.
double Dreiecksflaeche(const TSTLDreieck& d)
{
    const RPunkt n = Kreuzprodukt(VektorDifferenz(d.B, d.A), VektorDifferenz(d.C, d.A));
    return std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z) / 2;
}

} // namespace

TEST_F(ModellExport, ARoofFaceIsWrittenWithoutItsCutOuts)
{
    // A face rising 1 in 2 with a 2 x 2 opening (plan) and one of 1 x 1 near its corner.
    auto eben = [](double x, double y) { return RPunkt{x, y, 3 + 0.5 * y}; };
    auto* dach = new TDach();
    auto flaeche = CreateFromArray<TFlaeche>(std::vector<RPunkt>{eben(0, 0), eben(10, 0), eben(10, 6), eben(0, 6)},
                                             ftDach, itNone, 0);
    // Corner and side length in plan: the openings cover x 4 to 6, y 2 to 4 and x 8.5 to 9.5, y
    // 0.5 to 1.5.
    for (const auto& [x0, y0, s] : {std::tuple{4.0, 2.0, 2.0}, std::tuple{8.5, 0.5, 1.0}})
        flaeche->Fehlflaechen->Add(CreateFromArray<TFlaeche>(
                                       std::vector<RPunkt>{eben(x0, y0), eben(x0 + s, y0), eben(x0 + s, y0 + s),
                                                           eben(x0, y0 + s)},
                                       ftDach, itFehl, 0)
                                       .release());
    dach->Add(flaeche.release());
    projekt.Add(dach);
    const auto menge = STLDreiecksmenge(*dach, 1);
    ASSERT_EQ(menge.size(), 1u);
    double summe = 0;
    for (const TSTLDreieck& d : menge[0].Dreiecke) {
        summe += Dreiecksflaeche(d);
        EXPECT_GE(d.Normale.Z, 0);
        const double mx = (d.A.X + d.B.X + d.C.X) / 3, my = (d.A.Y + d.B.Y + d.C.Y) / 3;
        // A triangle whose middle lies in an opening would cover it. The sum of areas below
        // completes the check, as it also finds gaps and overlaps elsewhere.
        EXPECT_FALSE(mx > 4 && mx < 6 && my > 2 && my < 4) << mx << " " << my;
        EXPECT_FALSE(mx > 8.5 && mx < 9.5 && my > 0.5 && my < 1.5) << mx << " " << my;
    }
    // In plan 60 - 4 - 1 = 55 square metres remain. The slope 1 in 2 stretches them by sqrt(1 +
    // 0.5 * 0.5) = sqrt(1.25), to about 61.49.
    EXPECT_NEAR(summe, (60 - 4 - 1) * std::sqrt(1.25), 1e-9);
}

namespace {

// Edges two facets share must run against each other; one running the same
// way marks a facet turned the wrong way (as a mesh checker finds it).
int GleichlaufendeKanten(const std::vector<TSTLFlaeche>& menge)
{
    // Rounds to a millionth of a unit, so that corners which differ only by calculation noise
    // become the same map key.
    auto schluessel = [](const RPunkt& p) {
        return std::array<long long, 3>{std::llround(p.X * 1e6), std::llround(p.Y * 1e6), std::llround(p.Z * 1e6)};
    };
    // Counts directed edges. Facets that share P and Q properly give P to Q once and Q to P once;
    // if one is turned, P to Q is counted twice and adds 1 to the result. An edge without a
    // partner counts once and is not reported, so open models pass too.
    std::map<std::pair<std::array<long long, 3>, std::array<long long, 3>>, int> kanten;
    for (const TSTLFlaeche& f : menge)
        for (const TSTLDreieck& d : f.Dreiecke) {
            const RPunkt ecken[3] = {d.A, d.B, d.C};
            for (int i = 0; i < 3; ++i)
                ++kanten[{schluessel(ecken[i]), schluessel(ecken[(i + 1) % 3])}];
        }
    int falsch = 0;
    for (const auto& [kante, anzahl] : kanten)
        if (anzahl > 1)
            falsch += anzahl - 1;
    return falsch;
}

} // namespace

TEST_F(ModellExport, WallsAndParapetsFaceAwayFromTheBuildingSide)
{
    const std::vector<double> winkel{12, 10, 5, 4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 3, 40, 40, 40, 40, 40, 40};
    auto* l = new TWinkelbau();
    Zellen z(winkel);
    TStandardDachKalkRec r;
    l->KalkDach(r, z.refs);
    ASSERT_EQ(r.Status, 0);
    auto* flach = new TRechtEckFlachdach();
    // The wall type is set on every wall before the faces are intersected, so that the export sees
    // the shape with parapets.
    for (int i = 0; i < flach->WandAnzahl(); ++i)
        flach->Wand(i)->SetWandtyp(fdwtAttika);
    flach->IntersectFlaechen(true, false);
    for (TDach* d : std::initializer_list<TDach*>{l, flach}) {
        SCOPED_TRACE(d->ClassName().toStdString());
        projekt.Add(d);
        // Each building is tested by itself, since edges are to be compared within one body and
        // not between two that may touch.
        EXPECT_EQ(GleichlaufendeKanten(STLDreiecksmenge(*d, 1)), 0);
    }
}

namespace {

// A gable house 10 x 7 (30 degrees, eaves 3 m, 0,5 m eaves overhang, no
// verge overhang) with an opening of 3 x 2 m and a window of 0,54 x 0,78 m
// in its front face, intersected.
void HausMitOeffnungUndFenster(TProjekt& projekt)
{
    const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    auto* haus = new TSattelDach();
    Zellen z({10, 7, 0, 0, 0.5, 0.5, 3, 3, 30, 30});
    TStandardDachKalkRec e;
    haus->KalkDach(e, z.refs);
    ASSERT_EQ(e.Status, 0) << e.Meldung.toStdString();
    haus->SaveOriginalFlaechen();
    projekt.Add(haus);
    // Keeps one order for both parts: move, add to the project, place on the roof face, then save
    // the original faces. Placing comes after adding, when the window and the house are in the
    // same project.
    auto setze = [&](TDachFenster* w, double x, double y) {
        w->Verschieben(x, y, 0);
        projekt.Add(w);
        w->PlaceOnDachflaeche();
        w->SaveOriginalFlaechen();
    };
    auto* oeffnung = new TDachOeffnung();
    oeffnung->CreateFromPunkte(TDachFenster::Rechteckecken(3, 2));
    setze(oeffnung, 3, 0.5);
    auto* fenster = new TDachFenster();
    fenster->CreateFromPunkte(TDachFenster::Rechteckecken(0.54, 0.78));
    setze(fenster, 7.5, 1);
    // Comes last, when house, opening and window are all in the project, so that one intersection
    // cuts both holes into the front face.
    projekt.Verschneiden();
}

// One g block of an OBJ file read back, with the vertex numbers of its triangles already replaced
// by coordinates.
struct Gruppe {
    QString name, material;
    std::vector<std::array<RPunkt, 3>> dreiecke;
};

// Takes the last three words, so the same function reads "v x y z" of an OBJ and "vertex x y z" of
// an STL file.
RPunkt LiesPunkt(const QString& zeile)
{
    const QStringList t = zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return {t[t.size() - 3].toDouble(), t[t.size() - 2].toDouble(), t[t.size() - 1].toDouble()};
}

// Reads just the line kinds the export tests need and passes over the rest. The vertex list is
// shared by all groups because the numbering runs through the file.
std::vector<Gruppe> ObjGruppen(const QByteArray& text)
{
    std::vector<Gruppe> gruppen;
    std::vector<RPunkt> v;
    for (const QString& z : CrLfZeilen(text)) {
        if (z.startsWith(QStringLiteral("g ")))
            gruppen.push_back({z.mid(2), {}, {}});
        else if (z.startsWith(QStringLiteral("usemtl ")) && !gruppen.empty())
            gruppen.back().material = z.mid(7);
        else if (z.startsWith(QStringLiteral("v ")))
            v.push_back(LiesPunkt(z));
        else if (z.startsWith(QStringLiteral("f ")) && !gruppen.empty()) {
            const QStringList t = z.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // OBJ counts from 1, the vector from 0. A number without a vertex line before it makes
            // at() throw, which fails the test instead of reading beyond the list.
            gruppen.back().dreiecke.push_back(
                {v.at(size_t(t[1].toInt() - 1)), v.at(size_t(t[2].toInt() - 1)), v.at(size_t(t[3].toInt() - 1))});
        }
    }
    return gruppen;
}

double Flaeche(const std::array<RPunkt, 3>& d)
{
    const RPunkt n = Kreuzprodukt(VektorDifferenz(d[1], d[0]), VektorDifferenz(d[2], d[0]));
    return std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z) / 2;
}

// The area of a plane polygon in space (half the length of its Newell normal).
double Polygonflaeche(TFlaeche& f)
{
    // Sums over the edges, so it also holds for sloping and non-convex outlines. For a unit square
    // in plan the sum is (0, 0, 2), and half its length gives the area 1.
    RPunkt n{0, 0, 0};
    for (int i = 0; i < f.Count(); ++i) {
        const RPunkt a = f.Punkt(i)->GetPosition();
        const RPunkt b = f.Punkt((i + 1) % f.Count())->GetPosition();
        n = {n.X + (a.Y - b.Y) * (a.Z + b.Z), n.Y + (a.Z - b.Z) * (a.X + b.X), n.Z + (a.X - b.X) * (a.Y + b.Y)};
    }
    return std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z) / 2;
}

// The face less its cut-outs, as measured, without the take-off's rounding.
double Nettoflaeche(TFlaeche& f)
{
    double a = Polygonflaeche(f);
    // Subtracts each cut-out in full, which is right only while the cut-outs lie inside the face
    // and do not overlap.
    for (int i = 0; i < f.Fehlflaechen->Count(); ++i)
        if (auto* fehl = dynamic_cast<TFlaeche*>(f.Fehlflaechen->Child(i)))
            a -= Polygonflaeche(*fehl);
    return a;
}

} // namespace

// Every corner of every face, cut-out and window at the chosen factor: the
// faces' triangles add up to the faces less their cut-outs, the model's box
// is the house's, the opening stays a hole and the window is a pane of its
// own kind, no wall.
TEST_F(ModellExport, AFaceWithAnOpeningAndAWindowKeepsItsHolesAtEveryFactor)
{
    HausMitOeffnungUndFenster(projekt);
    auto* haus = static_cast<TDach*>(projekt.Child(0));
    TFlaeche* vorne = nullptr;
    // The front face is recognised by its cut-outs rather than by its position in the list, which
    // the intersection may change.
    for (TFlaeche* f : FlaechenIn(*haus))
        if (f->Typ == ftDach && f->Fehlflaechen->Count() > 0)
            vorne = f;
    ASSERT_TRUE(vorne) << "the cut-outs in the front face";
    ASSERT_EQ(vorne->Fehlflaechen->Count(), 2);
    // The face is 10 m wide and in plan 7 / 2 + 0.5 = 4 m deep. Divided by cos 30 degrees that is
    // about 46.19; less 6 for the opening and 0.4212 for the window, about 39.77 square metres
    // remain.
    EXPECT_NEAR(Nettoflaeche(*vorne), 10 * 4 / std::cos(M_PI / 6) - 6 - 0.54 * 0.78, 1e-9);
    RPunkt min, max;
    InitMinMax(min, max);
    haus->GetMinMax(min, max);
    // Per written group the face it stands for: its kind and its area.
    struct Erwartet {
        QString praefix, material;
        double flaeche;
    };
    std::vector<Erwartet> erwartet;
    // Goes through the project in the order of its children, because the groups are compared with
    // this list by index. A face of another kind gets no entry, so a group written for it would
    // make the sizes differ.
    for (int i = 0; i < projekt.Count(); ++i)
        for (TFlaeche* f : FlaechenIn(*projekt.Child(i))) {
            const double netto = Nettoflaeche(*f);
            if (f->Typ == ftDach)
                erwartet.push_back({QStringLiteral("Dachflaeche_"), QStringLiteral("Dach"), netto});
            else if (f->Typ == ftWand)
                erwartet.push_back({QStringLiteral("Wand_"), QStringLiteral("Wand"), netto});
            else if (f->Typ == ftFenster)
                erwartet.push_back({QStringLiteral("Dachfenster_"), QStringLiteral("Fenster"), netto});
        }
    // Factor 1 gives the scale 1000 and factor 50 the scale 20, so any tolerance that fits just
    // one size of model shows up.
    for (const double faktor : {1.0, 50.0}) {
        SCOPED_TRACE(faktor);
        const double skala = 1000 / faktor;
        const std::vector<Gruppe> gruppen = ObjGruppen(Obj(tmp.file("h.mtl"), skala));
        ASSERT_EQ(gruppen.size(), erwartet.size());
        for (size_t i = 0; i < gruppen.size(); ++i) {
            SCOPED_TRACE(gruppen[i].name.toStdString());
            EXPECT_TRUE(gruppen[i].name.startsWith(erwartet[i].praefix));
            EXPECT_EQ(gruppen[i].material, erwartet[i].material);
            double summe = 0;
            for (const auto& d : gruppen[i].dreiecke)
                summe += Flaeche(d);
            // Areas grow with the square of the scale: at 20 the front face's 39.77 becomes about
            // 15907. The tolerance grows alike and stays at a thousandth of a square metre of the
            // real building.
            EXPECT_NEAR(summe, erwartet[i].flaeche * skala * skala, 1e-3 * skala * skala);
        }
        // The box of the STL's vertices is the house's.
        RPunkt lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
        for (const QString& z : CrLfZeilen(Stl(skala)))
            if (z.startsWith(QStringLiteral("      vertex "))) {
                const RPunkt p = LiesPunkt(z);
                lo = {std::min(lo.X, p.X), std::min(lo.Y, p.Y), std::min(lo.Z, p.Z)};
                hi = {std::max(hi.X, p.X), std::max(hi.Y, p.Y), std::max(hi.Z, p.Z)};
            }
        // Pairs the limits read from the file with those of the house, axis by axis. The STL holds
        // the whole project but the box is the house's alone, so an opening or window that sticks
        // out would fail here.
        for (const auto& [l, h, m, n] : {std::tuple{lo.X, hi.X, min.X, max.X}, std::tuple{lo.Y, hi.Y, min.Y, max.Y},
                                         std::tuple{lo.Z, hi.Z, min.Z, max.Z}}) {
            EXPECT_NEAR(l, m * skala, 1e-5 * skala);
            EXPECT_NEAR(h, n * skala, 1e-5 * skala);
        }
    }
}
