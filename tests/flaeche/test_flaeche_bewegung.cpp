// Moves and turns of whole areas with everything they own, the box, the
// hit test (with the detail view of one area) and the fits of the scale.
#include "FlaecheTestSupport.h"

#include "roofparts/Dachsystem.h"
#include "cad/Schnittobjekte.h"
#include "cad/Verlegeraster.h"

#include <cmath>

using namespace cadtest;
using namespace flaechetest;

namespace {

// An owned part that refuses to move or turn.
class Sperrig : public TCADBase {
    QIV_CLASS(Sperrig, TCADBase)
public:
    void Verschieben(double, double, double) override { throw Exception(QStringLiteral("klemmt")); }
    void DrehenGrad(const RPunkt&, double, double, double) override { throw Exception(QStringLiteral("klemmt")); }
};

// A roof-system part that answers itself in its pick mode near its point.
class Teil : public TDachsystem {
    QIV_CLASS(Teil, TDachsystem)
public:
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra) override
    {
        // The tolerance of 2 pixels is 0.2 m at the 10 pixels a metre of the plan view.
        const QPoint s = ToScreen(rect);
        return mode == 17 && std::abs(s.x() - x) <= 2 && std::abs(s.y() - y) <= 2 ? this : nullptr;
    }
};

QIV_DEFINE_CLASS(Sperrig);
QIV_DEFINE_CLASS(Teil);

class FlaecheBewegung : public CadFixture {};

// Gives one comparable position for lists of different content: a point answers with itself, an
// area with its first corner. The list must not be empty and may hold nothing but points and
// areas, because whatever is no point is cast to an area.
RPunkt Erste(const TCADBase* liste)
{
    const TCADBase* objekt = liste->Child(0);
    if (const auto* p = dynamic_cast<const TPunkt*>(objekt))
        return p->GetPosition();
    return static_cast<const TFlaeche*>(objekt)->Punkt(0)->GetPosition();
}

// The tolerance absorbs the rounding of sines and cosines in turns. The text names the part, since
// a failure is reported at these lines and not at the caller's.
void ErwartePunkt(const RPunkt& ist, const RPunkt& soll, const char* was)
{
    EXPECT_NEAR(ist.X, soll.X, 1e-9) << was;
    EXPECT_NEAR(ist.Y, soll.Y, 1e-9) << was;
    EXPECT_NEAR(ist.Z, soll.Z, 1e-9) << was;
}

// The unit square owning one of everything, each starting at (0.5, 0.5, 0).
std::unique_ptr<TFlaeche> VollesQuadrat()
{
    auto f = Einheitsquadrat();
    f->Fehlflaechen->Add(MakeFlaeche({{0.5, 0.5}, {0.5, 0.6}, {0.6, 0.6}}));
    f->Sperrflaechen->Add(MakeFlaeche({{0.5, 0.5}, {0.5, 0.6}, {0.6, 0.6}}));
    f->Solarmodule->Add(MakeFlaeche({{0.5, 0.5}, {0.5, 0.6}, {0.6, 0.6}}));
    f->Polylinien->Add(new TPunkt(0.5, 0.5, 0, false));
    f->Hilfsobjekte->Add(new TPunkt(0.5, 0.5, 0, false));
    // A new area has no combination list, so it is reached through the getter, which creates it,
    // and not through the member.
    f->GetFensterKombinationen()->Add(new TPunkt(0.5, 0.5, 0, false));
    return f;
}

// --- moves and turns ----------------------------------------------------------------------------

TEST_F(FlaecheBewegung, MoveCarriesEverythingTheAreaOwns)
{
    auto f = VollesQuadrat();
    f->Verschieben(1, 2, 3);
    // Corner 2 starts at (1, 1, 0), so the move by (1, 2, 3) takes it to (2, 3, 3).
    ErwartePunkt(f->Punkt(2)->GetPosition(), {2, 3, 3}, "corner");
    ErwartePunkt(f->fpv, {1, 2, 3}, "fpv");
    ErwartePunkt(f->pt1->GetPosition(), {1, 2, 3}, "pt1");
    ErwartePunkt(f->pt2->GetPosition(), {1.2, 2, 3}, "pt2");
    ErwartePunkt(f->ph1->GetPosition(), {1, 2.2, 3}, "ph1");
    ErwartePunkt(f->ph2->GetPosition(), {1.2, 2.2, 3}, "ph2");
    const std::pair<const char*, const TCADBase*> teile[] = {
        {"cut-out", f->Fehlflaechen.get()},    {"blocked area", f->Sperrflaechen.get()},
        {"module", f->Solarmodule.get()},      {"polyline", f->Polylinien.get()},
        {"helper", f->Hilfsobjekte.get()},     {"window combination", f->Fensterkombinationen.get()},
    };
    // All the lists start at (0.5, 0.5, 0), so one expected point serves for them all and a list
    // left behind is named by its text.
    for (auto [was, liste] : teile)
        ErwartePunkt(Erste(liste), {1.5, 2.5, 3}, was);
}

TEST_F(FlaecheBewegung, TurnsCarryEverythingAndAddTheirAngles)
{
    auto f = VollesQuadrat();
    f->FlachKopie = Einheitsquadrat();
    f->DrehenGrad({0, 0, 0}, 0, 0, 90);
    EXPECT_EQ(f->Gamma, 90);
    // Clockwise seen from above: +Y goes to +X.
    ErwartePunkt(f->Punkt(1)->GetPosition(), {1, 0, 0}, "corner");
    ErwartePunkt(f->ph1->GetPosition(), {0.2, 0, 0}, "ph1");
    // This turn maps (x, y) to (y, -x): (0.5, 0.5) becomes (0.5, -0.5).
    for (const TCADBase* liste : {f->Fehlflaechen.get(), f->Sperrflaechen.get(), f->Solarmodule.get(),
                                  f->Polylinien.get(), f->Hilfsobjekte.get(), f->Fensterkombinationen.get()})
        ErwartePunkt(Erste(liste), {0.5, -0.5, 0}, "owned part");
    EXPECT_FALSE(f->FlachKopie) << "the flat copy showed the old position";
    // Drehen takes radians while the stored angle is in degrees: the quarter turn adds 90 to the
    // 90 already there.
    f->Drehen({0, 0, 0}, 0, 0, M_PI / 2);
    EXPECT_DOUBLE_EQ(f->Gamma, 180);
    f->DrehenGradUmUrsprung(0, 5, 0);
    EXPECT_DOUBLE_EQ(f->Beta, 5);
}

TEST_F(FlaecheBewegung, BracketEndsAlsoWhenAPartRefusesToMove)
{
    auto f = Einheitsquadrat();
    f->Einzelflaechen = std::make_unique<TCADBase>();
    // The corners move before the polylines, so the exception strikes in the middle of the move,
    // with the corners already shifted.
    f->Polylinien->Add(new Sperrig());
    EXPECT_THROW(f->Verschieben(1, 0, 0), Exception);
    // The counter has to return to 0 on the exception path too; the end of the test checks the
    // effect, that later corner changes drop the caches.
    EXPECT_EQ(f->UpdateZaehler, 0);
    EXPECT_EQ(f->Punkt(0)->X, 1) << "what moved before stays moved";
    EXPECT_FALSE(f->Einzelflaechen);
    EXPECT_THROW(f->DrehenGrad({}, 0, 0, 10), Exception);
    EXPECT_EQ(f->UpdateZaehler, 0);
    f->Punkt(0)->SetX(3);
    // Set after the failed turn and the first SetX, so that its removal can only come from
    // SetX(4).
    f->Einzelflaechen = std::make_unique<TCADBase>();
    f->Punkt(0)->SetX(4);
    EXPECT_FALSE(f->Einzelflaechen) << "corner moves drop the caches again";
}

TEST_F(FlaecheBewegung, BoxCoversCornersPolylinesAndHelpersOnly)
{
    auto f = Einheitsquadrat();
    // These parts reach to (6, 6), far outside the unit square, so a list wrongly counted would
    // push the maximum from 1 to 6.
    for (TCADBase* liste : {f->Fehlflaechen.get(), f->Sperrflaechen.get(), f->Solarmodule.get()})
        liste->Add(MakeFlaeche({{5, 5}, {5, 6}, {6, 6}}));
    RPunkt min, max;
    InitMinMax(min, max);
    f->GetMinMax(min, max);
    ErwartePunkt(max, {1, 1, 0}, "cut-outs, blocked areas and modules stay out");
    f->Polylinien->Add(new TPunkt(-2, 0, 0, false));
    f->Hilfsobjekte->Add(new TPunkt(0, 0, 4, false));
    // GetMinMax extends the box it is given, so the box is reset before a new query; otherwise the
    // height 4 of the helper would survive into the last check.
    InitMinMax(min, max);
    f->GetMinMax(min, max);
    ErwartePunkt(min, {-2, 0, 0}, "min");
    ErwartePunkt(max, {1, 1, 4}, "max");
    f->Hilfsobjekte.reset();
    InitMinMax(min, max);
    f->GetMinMax(min, max);
    EXPECT_EQ(max.Z, 0) << "a loaded area has no helper list";
}

// --- hit test ------------------------------------------------------------------------------------

class FlaechePick : public FlaecheBewegung {
protected:
    void SetUp() override
    {
        FlaecheBewegung::SetUp();
        Planansicht();
    }
    // Takes model coordinates and goes through Schirm, so the hit test gets the pixel at which the
    // plan view shows that point.
    TCADBase* Pick(TFlaeche& f, quint8 modus, double x, double y)
    {
        const QPoint s = Schirm(x, y);
        return f.FindAt(modus, kPlanRechteck, s.x(), s.y(), nullptr);
    }
};

TEST_F(FlaechePick, ByModeOutsideTheDetailView)
{
    // The frame lies at the box minimum (0, 0), away from every corner.
    auto f = Flaeche({{5, 0, 0}, {0, 10, 0}, {10, 10, 0}});
    // The point (5, 5) lies inside the triangle, which spans X 2.5 to 7.5 at that height, so the
    // intersection point has to win over the surrounding area.
    auto* schnitt = new TSchnittpunkt({5, 5, 0}, false);
    f->Schnittpunkte->Add(schnitt);
    struct Fall {
        const char* was;
        quint8 modus;
        double x, y;
        const TCADBase* treffer;
    };
    // At Y = 8 the triangle spans X 1 to 9, so (5, 8) is inside and away from the points. At Y = 2
    // it spans X 4 to 6, so (2, 2) is outside although it lies within the box. The origin is
    // outside too, so a hit there comes from the axis point alone.
    const Fall faelle[] = {
        {"inside, any object", 0, 5, 8, f.get()},
        {"inside, as an area", 8, 5, 8, f.get()},
        {"inside, points only", 1, 5, 8, nullptr},
        {"at a corner", 0, 10, 10, f->Punkt(2)},
        {"at an intersection point", 1, 5, 5, schnitt},
        {"at the axis point", 1, 0, 0, f->pt1.get()},
        {"at the axis point, any object", 0, 0, 0, f->pt1.get()},
        {"at the axis point, as an area", 8, 0, 0, nullptr},
        {"beside the area", 0, 2, 2, nullptr},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(Pick(*f, fall.modus, fall.x, fall.y), fall.treffer) << fall.was;
    f->SetVisible(false);
    EXPECT_EQ(Pick(*f, 0, 5, 8), nullptr) << "hidden";
}

TEST_F(FlaechePick, HiddenKindsAreNoAreasToPick)
{
    auto dach = Flaeche({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, ftDach);
    auto wand = Flaeche({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, ftWand);
    auto sonst = Flaeche({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, ftUnbekannt);
    // The flag is global and concerns roof areas: the wall with the same outline still answers,
    // and the area of unknown kind answers even with both flags off.
    DachflaechenZeichnen = false;
    EXPECT_EQ(Pick(*dach, 8, 5, 5), nullptr);
    EXPECT_EQ(Pick(*dach, 0, 5, 5), nullptr) << "mode 0 asks the area test in mode 8";
    EXPECT_EQ(Pick(*wand, 8, 5, 5), wand.get());
    WaendeZeichnen = false;
    EXPECT_EQ(Pick(*wand, 8, 5, 5), nullptr);
    EXPECT_EQ(Pick(*sonst, 8, 5, 5), sonst.get());
    // Turns the global drawing flags on again.
    ResetViewState();
    EXPECT_TRUE(DachflaechenZeichnen && WaendeZeichnen);
}

TEST_F(FlaechePick, DetailViewPicksPartsOnTheAreaAndTheFlatCopy)
{
    FixtureProjekt p;
    TFlaeche& f = *p.links; // (0,0)-(4,6), framed at the origin
    auto* teil = new Teil();
    teil->SetPosition({2, 3, 0});
    teil->Dachflaeche = &f;
    auto* fremd = new Teil();
    fremd->SetPosition({1, 1, 0});
    fremd->Dachflaeche = p.rechts;
    p.dach->GetDachsystemteile()->Add(fremd);
    p.dach->GetDachsystemteile()->Add(teil);
    f.Verschieben(3, 2, 0); // the part stays: its flat frame follows the area
    // Cloned after the move and then laid flat, so the copy is back at the origin while the area
    // itself stays at its new place.
    f.FlachKopie.reset(static_cast<TFlaeche*>(f.Clone()));
    RPunkt versatz;
    f.FlachKopie->FlachlegenKopie(versatz);

    DetailansichtAktiv = true;
    DetailRechteck = kPlanRechteck;
    SetDetailObjekt(&f);
    const QRect klein{0, 0, 20, 20}; // the detail rectangle counts, not this
    auto pick = [&](quint8 modus, double x, double y) {
        const QPoint s = Schirm(x, y);
        return f.FindAt(modus, klein, s.x(), s.y(), nullptr);
    };
    // The area moved by (3, 2), so in its flat frame the part at (2, 3) appears at (2 - 3, 3 - 2)
    // = (-1, 1). The foreign part at (1, 1) would appear at (-2, -1), which is where it is looked
    // for below.
    EXPECT_EQ(pick(0, -1, 1), teil) << "the original part, found in the flat frame";
    EXPECT_EQ(pick(17, -1, 1), teil);
    EXPECT_EQ(pick(1, -1, 1), nullptr) << "parts answer in modes 0 and 17";
    EXPECT_EQ(pick(0, -2, -1), nullptr) << "a part of another area";
    EXPECT_EQ(pick(1, 0, 6), f.FlachKopie->Punkt(3)) << "a corner of the flat copy";
    EXPECT_EQ(pick(0, 2, 2), f.FlachKopie.get()) << "inside the flat copy";
    f.FlachKopie.reset();
    EXPECT_EQ(pick(0, 2, 2), nullptr) << "without a flat copy nothing else answers";
    // The detail object is a global pointer, and the area it names goes away with p at the end of
    // the test.
    SetDetailObjekt(nullptr);
}

// --- fits of the scale -------------------------------------------------------------------------------

TEST_F(FlaecheBewegung, FitsOfTheScale)
{
    TCADBase kiste;
    kiste.Add(new TPunkt(0, 0, 0, false));
    kiste.Add(new TPunkt(10, 5, 2, false));
    const QRect r{0, 0, 400, 300};
    FitViewScale3D(r, &kiste, 1);
    // 30 is the smaller side of the rectangle, 300, divided by the largest extent, 10. The last
    // argument divides the result, so 2 gives 15.
    EXPECT_DOUBLE_EQ(DrawFaktor, 30);
    ErwartePunkt(SichtMax, {10, 5, 2}, "the box becomes the view");
    FitViewScale3D(r, &kiste, 2);
    EXPECT_DOUBLE_EQ(DrawFaktor, 15);
    FitViewScaleXY(r, &kiste, 1);
    // The width gives 400 / 10 = 40, the height 300 / 5 = 60. The XZ and YZ fits below work the
    // same way with their own pairs of extents, for example 300 / 2 = 150 for the height in Z.
    EXPECT_DOUBLE_EQ(DrawFaktor, 40) << "the smaller of 40 and 60";
    FitViewScaleXZ(r, &kiste);
    EXPECT_DOUBLE_EQ(DrawFaktor, 40) << "the smaller of 40 and 150";
    FitViewScaleYZ(r, &kiste);
    EXPECT_DOUBLE_EQ(DrawFaktor, 80) << "the smaller of 80 and 150";

    TCADBase linie;
    linie.Add(new TPunkt(3, 0, 0, false));
    linie.Add(new TPunkt(3, 5, 0, false));
    FitViewScaleXY(r, &linie, 1);
    EXPECT_EQ(DrawFaktor, 0) << "no X extent";
    TCADBase leer;
    // The 7 is a marker: a call that returned early without writing the factor would leave it
    // standing.
    DrawFaktor = 7;
    FitViewScale3D(r, &leer, 1);
    EXPECT_EQ(DrawFaktor, 0) << "no points";
    DrawFaktor = 7;
    FitViewScaleXY(r, nullptr, 1);
    EXPECT_EQ(DrawFaktor, 0);
}

TEST_F(FlaecheBewegung, FitInAPlaneLeavesTheViewBox)
{
    REbene boden;
    CalcEbene({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, boden);
    ASSERT_EQ(boden.Typ, etXY);
    TCADBase flaeche;
    // The points lie at height 3, parallel to the plane through the origin, and their distance
    // from the plane does not affect the scale.
    for (RPunkt p : {RPunkt{0, 0, 3}, RPunkt{10, 0, 3}, RPunkt{10, 5, 3}})
        flaeche.Add(new TPunkt(p, false));
    // A marker as well: unlike FitViewScale3D, which stores the box of the objects as the view,
    // this fit must leave SichtMax alone.
    SichtMax = {1, 1, 1};
    const QRect r{0, 0, 400, 300};
    FitViewScaleInAnsicht(boden, r, &flaeche, 1);
    EXPECT_NEAR(DrawFaktor, 40, 1e-9);
    ErwartePunkt(SichtMax, {1, 1, 1}, "untouched");

    TCADBase strich;
    strich.Add(new TPunkt(2, 0, 0, false));
    strich.Add(new TPunkt(2, 5, 0, false));
    FitViewScaleInAnsicht(boden, r, &strich, 1);
    // The height gives 300 / 5 = 60 and the missing width stands in with 1, so the result is 1,
    // not the 0 that FitViewScaleXY gives for such a line.
    EXPECT_NEAR(DrawFaktor, 1, 1e-9) << "a zero width counts 1, the smaller magnitude wins";

    REbene falsch;
    falsch.Typ = etWrong;
    DrawFaktor = 7;
    EXPECT_THROW(FitViewScaleInAnsicht(falsch, r, &flaeche, 1), Exception);
    // The factor is zeroed although the call throws, so the old 7 does not stay in effect.
    EXPECT_EQ(DrawFaktor, 0);
}

} // namespace
