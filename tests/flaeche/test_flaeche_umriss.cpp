// Outlines of plane areas: strictly inside on concave outlines, the point
// tests against a plain reference, simple outlines, inner points of narrow
// areas and the base area far from the origin.
#include "FlaecheTestSupport.h"

#include <cmath>
#include <functional>
#include <random>
#include <vector>

using namespace cadtest;
using namespace flaechetest;

void PrintTo(const RPunkt& p, std::ostream* os)
{
    *os << "(" << p.X << ", " << p.Y << ", " << p.Z << ")";
}

namespace {

class FlaecheUmriss : public CadFixture {};

// A point of the plan laid into the plane tilted by alpha about the X axis.
RPunkt Geneigt(double x, double y, double alpha)
{
    return {x, y * std::cos(DegToRad(alpha)), y * std::sin(DegToRad(alpha))};
}

// An area of the plan corners tilted by alpha, with its frame; clockwise
// seen from above unless the corners are given the other way.
std::unique_ptr<TFlaeche> GeneigteFlaeche(const std::vector<std::pair<double, double>>& plan, double alpha,
                                          TFlaeche* f = nullptr)
{
    std::unique_ptr<TFlaeche> neu(f ? f : new TFlaeche(0.0));
    neu->Typ = ftDach;
    for (auto [x, y] : plan)
        neu->Add(new TPunkt(Geneigt(x, y, alpha), false));
    GeneigterRahmen(*neu, alpha);
    return neu;
}

// The five-pointed star: tips at radius 10, inner corners at radius 5, the
// first tip on +Y; clockwise, or counter-clockwise with gegen.
std::vector<std::pair<double, double>> Stern(bool gegen = false)
{
    std::vector<std::pair<double, double>> ecken;
    for (int i = 0; i < 10; ++i) {
        const double w = DegToRad(90 + (gegen ? 36 : -36) * i);
        const double r = i % 2 == 0 ? 10 : 5;
        ecken.emplace_back(r * std::cos(w), r * std::sin(w));
    }
    return ecken;
}

TEST_F(FlaecheUmriss, StarIsInsideAtItsCentreWhateverItsWindingAndSlope)
{
    struct Case {
        const char* was;
        double x, y;
        bool innen;
    };
    // The inner corners lie at radius 5: the centre is 4 m from every edge.
    const double inneresX = 5 * std::cos(DegToRad(54)), inneresY = 5 * std::sin(DegToRad(54));
    const Case cases[] = {
        {"centre", 0, 0, true},
        {"in the top tip", 0, 8, true},
        {"between two tips", 0, -7, false},
        {"beyond a tip", 0, 10.5, false},
        {"at an inner corner", inneresX, inneresY, false},
        {"half a tolerance inside an inner corner", inneresX * 0.99999, inneresY * 0.99999, false},
        {"a millimetre inside an inner corner", inneresX * 0.9998, inneresY * 0.9998, true},
    };
    for (bool gegen : {false, true})
        for (double alpha : {0.0, 35.0}) {
            auto f = GeneigteFlaeche(Stern(gegen), alpha);
            for (const Case& c : cases) {
                const RPunkt p = Geneigt(c.x, c.y, alpha);
                EXPECT_EQ(f->PunktImInneren(p, false), c.innen) << c.was << (gegen ? " ccw " : " cw ") << alpha;
                if (c.innen) {
                    EXPECT_TRUE(f->PunktInFlaeche(p, false)) << c.was;
                }
            }
        }
}

TEST_F(FlaecheUmriss, CutOutAtTheCentreOfAStarSurvivesTheRefresh)
{
    auto f = GeneigteFlaeche(Stern(), 20);
    auto* fehl = GeneigteFlaeche({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, 20, new TFehlFlaeche(0.0)).release();
    f->Fehlflaechen->Add(fehl);
    // Outside the star: this one goes.
    f->Fehlflaechen->Add(
        GeneigteFlaeche({{20, 20}, {20, 21}, {21, 21}, {21, 20}}, 20, new TFehlFlaeche(0.0)).release());
    f->Refresh();
    ASSERT_EQ(f->Fehlflaechen->Count(), 1);
    EXPECT_EQ(f->Fehlflaechen->Child(0), fehl);
    EXPECT_FALSE(f->PunktImInneren(Geneigt(0, 0, 20), true)) << "in the cut-out";
    EXPECT_TRUE(f->PunktImInneren(Geneigt(0, 3, 20), true));
}

// The point-in-area test as its steps read, on a clone laid into the frame,
// against which the fast walk must answer the same for every point.
bool PunktInFlaecheSchrittweise(TFlaeche& f, const RPunkt& p, bool ohneFehlflaechen)
{
    if (f.Count() < 3)
        return false;
    bool r = f.IstEckpunkt(p);
    if (!r) {
        RPunkt min, max;
        InitMinMax(min, max);
        f.GetMinMax(min, max);
        const auto draussen = [](double lo, double hi, double v) {
            return Round4(lo) > Round4(v) || Round4(hi) < Round4(v);
        };
        if (draussen(min.X, max.X, p.X) || draussen(min.Y, max.Y, p.Y) || draussen(min.Z, max.Z, p.Z))
            return false;
        r = f.PunktAufRand(p);
    }
    if (!r && f.PunktInEbene(p)) {
        std::unique_ptr<TCADBase> klon(f.Clone());
        TPunkt punkt(p, true);
        for (TCADBase* o : {klon.get(), static_cast<TCADBase*>(&punkt)}) {
            o->DrehenGradUmUrsprung(0, 0, -f.Gamma);
            o->DrehenGradUmUrsprung(0, -f.Beta, 0);
            o->DrehenGradUmUrsprung(-f.Alpha, 0, 0);
        }
        std::vector<float> xs, ys;
        for (int i = 0; i < klon->Count(); ++i)
            if (auto* e = dynamic_cast<TPunkt*>(klon->Child(i))) {
                xs.push_back(float(e->X));
                ys.push_back(float(e->Y));
            }
        xs.push_back(xs.front());
        ys.push_back(ys.front());
        r = PointInPolygon2f(xs, ys, float(punkt.X), float(punkt.Y));
    }
    if (r && ohneFehlflaechen)
        for (int i = 0; i < f.Fehlflaechen->Count(); ++i)
            if (auto* fehl = dynamic_cast<TFlaeche*>(f.Fehlflaechen->Child(i)); fehl && fehl->PunktImInneren(p, false))
                return false;
    return r;
}

// Points for comparing point tests: `zufaellige` anywhere in the plane of
// the area tilted by alpha, then for each corner the corner, its edge's
// middle and both moved by up to 0.3 mm in every direction.
std::vector<RPunkt> Pruefpunkte(const TFlaeche& f, double alpha, int zufaellige, std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(-11, 11), klein(-3e-4, 3e-4);
    std::vector<RPunkt> punkte;
    for (int k = 0; k < zufaellige; ++k)
        punkte.push_back(Geneigt(u(rng), u(rng), alpha));
    for (int i = 0; i < f.Count(); ++i) {
        const RPunkt a = f.Punkt(i)->GetPosition(), b = f.Punkt((i + 1) % f.Count())->GetPosition();
        const RPunkt m = CalcMitte(a, b);
        punkte.push_back(a);
        punkte.push_back(m);
        punkte.push_back({a.X + klein(rng), a.Y + klein(rng), a.Z + klein(rng)});
        punkte.push_back({m.X + klein(rng), m.Y + klein(rng), m.Z + klein(rng)});
    }
    return punkte;
}

TEST_F(FlaecheUmriss, PointInAreaAnswersAsItsStepsOnATiltedToothedOutline)
{
    // 200 teeth and 4 cut-outs, tilted by 30 degrees; points anywhere, at
    // and beside corners, on and beside edges, above and below the plane.
    const double alpha = 30;
    std::vector<std::pair<double, double>> zaehne;
    for (int i = 0; i < 200; ++i) {
        const double w = -2 * M_PI * i / 200, r = i % 2 == 0 ? 10 : 9;
        zaehne.emplace_back(r * std::cos(w), r * std::sin(w));
    }
    auto f = GeneigteFlaeche(zaehne, alpha);
    for (int j = 0; j < 4; ++j) {
        const double x = 5 * std::cos(j * M_PI / 2), y = 5 * std::sin(j * M_PI / 2);
        f->Fehlflaechen->Add(
            GeneigteFlaeche({{x, y}, {x, y + 0.5}, {x + 0.5, y + 0.5}, {x + 0.5, y}}, alpha, new TFehlFlaeche(0.0))
                .release());
    }
    std::mt19937 rng(114);
    std::uniform_real_distribution<double> u(-11, 11), klein(-3e-4, 3e-4);
    std::vector<RPunkt> punkte = Pruefpunkte(*f, alpha, 3000, rng);
    for (int k = 0; k < 300; ++k) {
        RPunkt p = Geneigt(u(rng) / 2, u(rng) / 2, alpha);
        p.Z += klein(rng);
        punkte.push_back(p);
    }
    int drin = 0;
    for (const RPunkt& p : punkte)
        for (bool ohne : {false, true}) {
            const bool soll = PunktInFlaecheSchrittweise(*f, p, ohne);
            ASSERT_EQ(f->PunktInFlaeche(p, ohne), soll) << testing::PrintToString(p) << " " << ohne;
            drin += soll;
            // Strictly inside is inside (off the plane each test has its own
            // tolerance, so only in it).
            if (f->PunktInEbene(p) && f->PunktImInneren(p, ohne)) {
                EXPECT_TRUE(soll) << testing::PrintToString(p);
            }
        }
    EXPECT_GT(drin, 1000);
}

// A toothed outline of n corners (radius 10 and 9 in turn, clockwise seen
// from above), tilted by alpha, with a square cut-out at (5, 0).
std::unique_ptr<TFlaeche> Zahnflaeche(int n, double alpha)
{
    std::vector<std::pair<double, double>> zaehne;
    for (int i = 0; i < n; ++i) {
        const double w = -2 * M_PI * i / n, r = i % 2 == 0 ? 10 : 9;
        zaehne.emplace_back(r * std::cos(w), r * std::sin(w));
    }
    auto f = GeneigteFlaeche(zaehne, alpha);
    f->Fehlflaechen->Add(
        GeneigteFlaeche({{5, 0}, {5, 1}, {6, 1}, {6, 0}}, alpha, new TFehlFlaeche(0.0)).release());
    return f;
}

// The four answers of the point tests for every point.
std::vector<bool> Antworten(TFlaeche& f, const std::vector<RPunkt>& punkte)
{
    std::vector<bool> r;
    for (const RPunkt& p : punkte)
        for (bool ohne : {false, true}) {
            r.push_back(f.PunktInFlaeche(p, ohne));
            r.push_back(f.PunktImInneren(p, ohne));
        }
    return r;
}

TEST_F(FlaecheUmriss, PointTestsFollowEveryChangeOfCornersAndCutOuts)
{
    // Each change is made after the tests have run on the area; the answers
    // must then be those the area gives once it has dropped what it keeps.
    struct Case {
        const char* was;
        std::function<void(TFlaeche&)> aendern;
        bool aendertAntworten = true;
        std::function<void(TFlaeche&)> vorbereiten = [](TFlaeche&) {};
    };
    auto ecke = [](TFlaeche& f, int i) { return f.Punkt(i); };
    auto fehl = [](TFlaeche& f) { return static_cast<TFlaeche*>(f.Fehlflaechen->Child(0)); };
    const Case cases[] = {
        {"corner coordinates written directly", [&](TFlaeche& f) { ecke(f, 0)->X = 14, ecke(f, 0)->Y = 3; }},
        {"one coordinate written directly", [&](TFlaeche& f) { ecke(f, 2)->Y -= 3; }},
        {"corner moved", [&](TFlaeche& f) { ecke(f, 0)->SetPosition({14, 3, 0}); }},
        {"corner inserted", [&](TFlaeche& f) { f.Insert(1, new TPunkt(RPunkt{14, -3, 0}, false)); }},
        {"corner deleted", [&](TFlaeche& f) { f.DeleteAndFree(2); }},
        {"corners exchanged", [&](TFlaeche& f) { f.Exchange(0, 2); }},
        {"corner taken out", [&](TFlaeche& f) { delete f.Extract(0); }},
        // Corner 0 alone reaches x = 10: hidden, it no longer widens the box.
        {"corner on the box hidden directly", [&](TFlaeche& f) { ecke(f, 0)->Flags &= quint8(~cfSichtbar); }},
        {"corner on the box hidden", [&](TFlaeche& f) { ecke(f, 0)->SetVisible(false); }},
        {"hidden corner shown directly", [&](TFlaeche& f) { ecke(f, 0)->Flags |= cfSichtbar; }, true,
         [&](TFlaeche& f) { ecke(f, 0)->SetVisible(false); }},
        // Its box reaches 1 m up: points just above the plane are in it.
        {"child given to a corner", [&](TFlaeche& f) { ecke(f, 0)->Add(new TPunkt(RPunkt{10, 0, 1}, false)); }},
        {"frame turned directly", [](TFlaeche& f) { f.Alpha = 30; }, false},
        {"cut-out corner written directly", [&](TFlaeche& f) { ecke(*fehl(f), 2)->X = 8; }},
        {"cut-out corner moved", [&](TFlaeche& f) { ecke(*fehl(f), 2)->SetPosition({-5, 1, 0}); }},
        {"cut-out removed", [](TFlaeche& f) { f.Fehlflaechen->DeleteAndFree(0); }},
        {"cut-out added",
         [](TFlaeche& f) {
             f.Fehlflaechen->Add(Flaeche({{-6, -6, 0}, {-6, 0, 0}, {0, 0, 0}, {0, -6, 0}}).release());
         }},
    };
    // Below and above the size from which the tests sort edges into grids.
    for (int n : {40, 200}) {
        const auto muster = Zahnflaeche(n, 0);
        std::vector<RPunkt> punkte;
        for (double x = -14.5; x <= 14.5; x += 0.5)
            for (double y = -14.5; y <= 14.5; y += 0.5)
                punkte.push_back({x, y, 0});
        for (int i = 0; i < muster->Count(); ++i) {
            const RPunkt e = muster->Punkt(i)->GetPosition();
            punkte.push_back({e.X * 0.999, e.Y * 0.999, 0});
            punkte.push_back({e.X * 0.999, e.Y * 0.999, 8e-5}); // beside the plane's box, in its tolerance
        }
        for (const Case& c : cases) {
            auto f = Zahnflaeche(n, 0);
            c.vorbereiten(*f);
            const std::vector<bool> vorher = Antworten(*f, punkte);
            c.aendern(*f);
            const std::vector<bool> nachher = Antworten(*f, punkte);
            f->Geaendert();
            for (TQivPersistent* o : f->Fehlflaechen->ItemsView())
                static_cast<TFlaeche*>(o)->Geaendert();
            EXPECT_EQ(nachher, Antworten(*f, punkte)) << c.was << ", " << n << " corners";
            if (c.aendertAntworten) {
                EXPECT_NE(vorher, nachher) << c.was << ", " << n << " corners: the points miss the change";
            }
        }
    }
}

TEST_F(FlaecheUmriss, PointTestsOnLargeOutlinesAnswerAsTheWalkOverTheCorners)
{
    // A corner with a child at its own place leaves every answer as it is
    // but makes the tests walk the corner list instead of their array.
    for (double alpha : {0.0, 30.0, 90.0}) {
        auto f = Zahnflaeche(300, alpha);
        auto g = Zahnflaeche(300, alpha);
        g->Punkt(7)->Add(new TPunkt(g->Punkt(7)->GetPosition(), false));
        std::mt19937 rng(14);
        std::vector<RPunkt> punkte;
        for (int k = 0; k < 3; ++k) {
            const std::vector<RPunkt> weitere = Pruefpunkte(*f, alpha, 700, rng);
            punkte.insert(punkte.end(), weitere.begin(), weitere.end());
        }
        for (int i = 0; i < f->Count(); ++i) {
            const RPunkt a = f->Punkt(i)->GetPosition();
            punkte.push_back({a.X * 0.999, a.Y * 0.999, a.Z * 0.999});
        }
        EXPECT_EQ(Antworten(*f, punkte), Antworten(*g, punkte)) << alpha;
    }
}

TEST_F(FlaecheUmriss, OutlinesThatTouchOrDoubleBackAreNotSimple)
{
    struct Case {
        const char* was;
        std::vector<std::pair<double, double>> plan;
        bool einfach;
    };
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, true},
        {"square with a straight corner on an edge", {{0, 0}, {0, 1}, {0, 2}, {2, 2}, {2, 0}}, true},
        {"notch whose tip touches the far edge", {{0, 0}, {0, 2}, {2, 2}, {2, 0}, {1.5, 0}, {1, 2}, {0.5, 0}}, false},
        {"corner of an inner loop on an edge", {{0, 0}, {0, 2}, {1, 2}, {1.5, 1}, {0.5, 1}, {1, 2}, {2, 2}, {2, 0}},
         false},
        {"spike doubling back along the bottom edge", {{0, 0}, {0, 2}, {2, 2}, {2, 0}, {3, 0}}, false},
        {"edge running back over the one before", {{0, 0}, {0, 2}, {2, 2}, {2, 0}, {2, 1}}, false},
    };
    for (const Case& c : cases) {
        auto f = GeneigteFlaeche(c.plan, 25);
        EXPECT_EQ(f->IstEinfachesPolygon(), c.einfach) << c.was;
    }
}

TEST_F(FlaecheUmriss, NarrowStripGetsAPointInsideIt)
{
    // 2 mm wide strips: along the eaves, and turned by 30 degrees in the plane.
    for (double drehung : {0.0, 30.0}) {
        const double c = std::cos(DegToRad(drehung)), s = std::sin(DegToRad(drehung));
        std::vector<std::pair<double, double>> plan;
        for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 0.002}, {3.0, 0.002}, {3.0, 0.0}})
            plan.emplace_back(x * c - y * s, x * s + y * c);
        auto f = GeneigteFlaeche(plan, 40);
        const RPunkt p = f->GetInnenpunkt();
        EXPECT_TRUE(f->PunktImInneren(p, false)) << drehung << " " << testing::PrintToString(p);
    }
    // A wide area keeps the point beside its first corner.
    auto quadrat = GeneigteFlaeche({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 0);
    const RPunkt p = quadrat->GetInnenpunkt();
    EXPECT_NEAR(p.X, 0.0025, 1e-12);
    EXPECT_NEAR(p.Y, 0.0025, 1e-12);
}

TEST_F(FlaecheUmriss, BaseAreaFarFromTheOriginIsExact)
{
    const double x = 1000000.3, y = 2000000.7;
    auto f = Flaeche({{x, y, 5}, {x, y + 1, 5}, {x + 1, y + 1, 5}, {x + 1, y, 5}});
    EXPECT_NEAR(f->GetGrundflaeche(), 1, 1e-9);
    auto l = Flaeche(
        {{x, y, 0}, {x, y + 2, 0}, {x + 1, y + 2, 0}, {x + 1, y + 1, 0}, {x + 2, y + 1, 0}, {x + 2, y, 0}});
    EXPECT_NEAR(l->GetGrundflaeche(), 3, 1e-9);
}

} // namespace
