// The projection of model points into the drawing and the fit of the scale.
#include "CadTestSupport.h"

#include "cad/cadtypes.h"

#include <cmath>
#include <vector>

using namespace cadtest;

namespace {

const QRect Flaeche(0, 0, 400, 300); // centre (200, 150)

QPoint Bild(double x, double y, double z)
{
    TPunkt p(x, y, z, true);
    return p.ToScreen(Flaeche);
}

class Projektion : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        SichtMin = {-5, -5, -5};
        SichtMax = {5, 5, 5};
        DrawFaktor = 10;
        ZoomFaktor = 1;
        Zeichenmodus = 1;
    }
};

struct Richtung {
    const char* name;
    int alpha, beta, gamma;
    RPunkt modell;
    QPoint erwartet;
};

} // namespace

TEST_F(Projektion, ViewDirectionsPlaceTheAxesAsTheViewsShowThem)
{
    const Richtung faelle[] = {
        // top view: X right, Y up
        {"oben x", 0, -90, 0, {1, 0, 0}, {210, 150}},
        {"oben y", 0, -90, 0, {0, 1, 0}, {200, 140}},
        {"oben z", 0, -90, 0, {0, 0, 1}, {200, 150}},
        // from the front: X right, Z up
        {"vorn x", -90, -90, 0, {1, 0, 0}, {210, 150}},
        {"vorn z", -90, -90, 0, {0, 0, 1}, {200, 140}},
        {"vorn y", -90, -90, 0, {0, 1, 0}, {200, 150}},
        // from the left: looking along +X, Y to the left... Z up
        {"links z", -90, -90, 90, {0, 0, 1}, {200, 140}},
        {"links x", -90, -90, 90, {1, 0, 0}, {200, 150}},
        {"links y", -90, -90, 90, {0, 1, 0}, {190, 150}},
        // from the right: Y to the right
        {"rechts y", -90, -90, -90, {0, 1, 0}, {210, 150}},
        // from behind: X to the left
        {"hinten x", -90, -90, 180, {1, 0, 0}, {190, 150}},
    };
    for (const Richtung& f : faelle) {
        SichtAlpha = f.alpha;
        SichtBeta = f.beta;
        SichtGamma = f.gamma;
        EXPECT_EQ(Bild(f.modell.X, f.modell.Y, f.modell.Z), f.erwartet) << f.name;
    }
}

TEST_F(Projektion, ZoomMovesEveryPointByTheSameRule)
{
    const RPunkt punkte[] = {{1, 2, 0}, {-3, 4, 1}, {4.5, -4.5, 2}, {0, 0, 0}, {-4, -2.5, 0}};
    // At zoom 1 the pan offset changes nothing.
    for (const RPunkt& p : punkte) {
        PanOffset = {0, 0};
        const QPoint ohne = Bild(p.X, p.Y, p.Z);
        PanOffset = {123, -77};
        EXPECT_EQ(Bild(p.X, p.Y, p.Z), ohne);
    }
    // At zoom z a point at q (zoom 1) lies at q * z + O - Zoompunkt: exactly
    // for points at the centre's depth (whole pixels at zoom 1), within a
    // pixel for the others (the far eye's perspective grows with the zoom).
    PanOffset = {300, 200};
    for (const double z : {2.5, 4.0, 1000.0})
        for (const RPunkt& p : punkte) {
            ZoomFaktor = 1;
            const QPoint q = Bild(p.X, p.Y, p.Z);
            ZoomFaktor = z;
            const QPoint s = Bild(p.X, p.Y, p.Z);
            const double x = q.x() * z + 200 - 300, y = q.y() * z + 150 - 200;
            if (p.Z == 0) {
                EXPECT_EQ(s, QPoint(int(x), int(y))) << z;
            } else if (z < 10) {
                EXPECT_NEAR(s.x(), x, 1.0) << z;
                EXPECT_NEAR(s.y(), y, 1.0) << z;
            }
        }
    // At most 1 the pan offset is ignored: the picture only shrinks about O.
    ZoomFaktor = 0.5;
    EXPECT_EQ(Bild(4, 2, 0), QPoint(220, 140));
    // Only while zoom is applied.
    ZoomFaktor = 2.5;
    Zeichenmodus = 2;
    EXPECT_EQ(Bild(1, 0, 0), QPoint(225, 150));
}

TEST_F(Projektion, FitTakesTheShorterSideOverTheLargestExtent)
{
    struct Fall {
        const char* name;
        std::vector<RPunkt> ecken;
        QRect flaeche;
        double erwartet;
    };
    const Fall faelle[] = {
        // 10 x 6 x 0: x is the largest extent, 600 the shorter side
        {"flat, wide area", {{0, 0, 2}, {10, 0, 2}, {10, 6, 2}, {0, 6, 2}}, QRect(0, 0, 800, 600), 600 / 10.0 / 1.42},
        {"flat, tall area", {{0, 0, 2}, {10, 0, 2}, {10, 6, 2}, {0, 6, 2}}, QRect(50, 20, 300, 700), 300 / 10.0 / 1.42},
        // a wall 4 wide and 9 high: the height counts
        {"wall", {{0, 0, 0}, {4, 0, 0}, {4, 0, 9}, {0, 0, 9}}, QRect(0, 0, 800, 600), 600 / 9.0 / 1.42},
        // every corner in one place: no extent, no scale
        {"one point", {{3, 3, 3}, {3, 3, 3}, {3, 3, 3}}, QRect(0, 0, 800, 600), 0},
    };
    for (const Fall& f : faelle) {
        TProjekt projekt;
        auto* dach = new TDach();
        projekt.Add(dach);
        dach->Add(CreateFromArray<TFlaeche>(f.ecken, ftDach, itNone, 0).release());
        DrawFaktor = 7;
        FitViewScale3D(f.flaeche, &projekt, 1.42);
        EXPECT_DOUBLE_EQ(DrawFaktor, f.erwartet) << f.name;
        EXPECT_DOUBLE_EQ(SichtMax.X, f.ecken[1].X) << f.name;
        EXPECT_DOUBLE_EQ(SichtMin.Z, f.ecken[0].Z) << f.name;
    }

    TProjekt leer; // no extent
    DrawFaktor = 7;
    FitViewScale3D(QRect(0, 0, 800, 600), &leer, 1.42);
    EXPECT_EQ(DrawFaktor, 0);
    DrawFaktor = 7;
    FitViewScale3D(QRect(0, 0, 800, 600), nullptr, 1.42);
    EXPECT_EQ(DrawFaktor, 0);
    // Without a scale every point lies at the centre.
    EXPECT_EQ(Bild(4, -3, 2), QPoint(200, 150));
}

TEST_F(Projektion, GuardRestoresTheViewStateAlsoOnAnException)
{
    SichtAlpha = -30;
    ZoomFaktor = 3;
    PanOffset = {5, 6};
    try {
        ViewStateGuard keep;
        SichtAlpha = -90;
        ZoomFaktor = 1;
        PanOffset = {};
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(SichtAlpha, -30);
    EXPECT_EQ(ZoomFaktor, 3);
    EXPECT_EQ(PanOffset, QPoint(5, 6));
}
