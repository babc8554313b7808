// Roofs of houses that meet, wall to wall or apart, measured against the
// figures by hand: each roof plane keeps, in plan, the part of its eaves
// plan where no other house's roof lies above it, and its true area is that
// plan area over the cosine of its pitch. The oracle works on the houses'
// own roof planes in plan, apart from the intersection it checks. And rows
// of such houses edited: the partial run after an edit against a full run.
#include "ProjektTestSupport.h"

#include "../building/Wertzellen.h"
#include "building/StandardDach.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/Polygon.h"
#include "foundation/globals.h"
#include "project/Projekt.h"

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace cadtest;

namespace {

namespace bg = boost::geometry;
using Punkt2 = bg::model::d2::point_xy<double>;
using Polygon2 = bg::model::polygon<Punkt2>;
using Flaeche2 = bg::model::multi_polygon<Polygon2>;

class WandAnWand : public projekttest::ProjektFixture {};

// A standard house from its input values, moved to (x, y).
struct Haus {
    const char* art; // "Zelt", "Walm", "Sattel", "Krueppelwalm", "Pult"
    std::vector<double> werte;
    double x, y;
    double grad = 0; // turned about (x, y)
};

std::unique_ptr<TStandardDach> NeuesDach(const std::string& art)
{
    if (art == "Zelt")
        return std::make_unique<TZeltDach>();
    if (art == "Walm")
        return std::make_unique<TWalmDach>();
    if (art == "Sattel")
        return std::make_unique<TSattelDach>();
    if (art == "Krueppelwalm")
        return std::make_unique<TKrueppelWalmDach>();
    return std::make_unique<TPultDach>();
}

TDach* Baue(TProjekt& projekt, const Haus& h)
{
    std::unique_ptr<TStandardDach> dach = NeuesDach(h.art);
    Zellen z(h.werte);
    TStandardDachKalkRec e;
    dach->KalkDach(e, z.refs);
    EXPECT_EQ(e.Status, 0) << h.art << ": " << e.Meldung.toStdString();
    dach->Verschieben(h.x, h.y, 0);
    if (h.grad != 0)
        dach->DrehenGrad(RPunkt{h.x, h.y, 0}, 0, 0, h.grad);
    dach->Name = QStringLiteral("%1 %2").arg(QString::fromUtf8(h.art)).arg(projekt.Count() + 1);
    dach->SaveOriginalFlaechen();
    projekt.Add(dach.get());
    return dach.release();
}

// A plane z = z0 + gx (x - x0) + gy (y - y0) through a roof area's corners.
struct Ebene {
    double x0 = 0, y0 = 0, z0 = 0, gx = 0, gy = 0;
    double z(double x, double y) const { return z0 + gx * (x - x0) + gy * (y - y0); }
    // The true area over a plan area.
    double wahr(double plan) const { return plan * std::sqrt(1 + gx * gx + gy * gy); }
};

// Newell's normal of the corners.
RPunkt Normale(const TCADBase& f)
{
    RPunkt n{0, 0, 0};
    const int k = f.Count();
    for (int i = 0; i < k; ++i) {
        const auto* a = static_cast<const TPunkt*>(f.Child(i));
        const auto* b = static_cast<const TPunkt*>(f.Child((i + 1) % k));
        n.X += (a->Y - b->Y) * (a->Z + b->Z);
        n.Y += (a->Z - b->Z) * (a->X + b->X);
        n.Z += (a->X - b->X) * (a->Y + b->Y);
    }
    return n;
}

// The outline's area in its plane.
double Inhalt(const TCADBase& f)
{
    const RPunkt n = Normale(f);
    return 0.5 * std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
}

Ebene EbeneVon(const TFlaeche& f)
{
    const RPunkt n = Normale(f);
    const TPunkt* p = f.Punkt(0);
    return {p->X, p->Y, p->Z, -n.X / n.Z, -n.Y / n.Z};
}

bool GleicheEbene(const Ebene& a, const Ebene& b)
{
    return std::abs(a.gx - b.gx) < 1e-6 && std::abs(a.gy - b.gy) < 1e-6 && std::abs(a.z(0, 0) - b.z(0, 0)) < 1e-6;
}

Polygon2 Grundriss(const TFlaeche& f)
{
    Polygon2 p;
    for (int i = 0; i < f.Count(); ++i)
        bg::append(p.outer(), Punkt2(f.Punkt(i)->X, f.Punkt(i)->Y));
    bg::correct(p);
    return p;
}

// The part of g's plan where g lies higher than f: the convex plan of a
// roof area clipped at the line where the two planes meet.
Polygon2 HoeherAls(const Ebene& f, const Ebene& g, const Polygon2& plan)
{
    // g - f = a x + b y + c
    const double a = g.gx - f.gx, b = g.gy - f.gy, c = g.z(0, 0) - f.z(0, 0);
    auto h = [&](const Punkt2& p) { return a * p.x() + b * p.y() + c; };
    const auto& ring = plan.outer();
    Polygon2 r;
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        const Punkt2 &p = ring[i], &q = ring[i + 1];
        const double hp = h(p), hq = h(q);
        if (hp > 0)
            bg::append(r.outer(), p);
        if ((hp > 0) != (hq > 0)) {
            const double t = hp / (hp - hq);
            bg::append(r.outer(), Punkt2(p.x() + t * (q.x() - p.x()), p.y() + t * (q.y() - p.y())));
        }
    }
    bg::correct(r);
    return r;
}

// A roof plane by hand: the plan of its areas where no other house's roof
// lies higher, and its true area.
struct Dachebene {
    Ebene ebene;
    Flaeche2 plan;
    std::string name;
    double soll = 0;
    double ist = 0, menge = 0, rundung = 0;
};

// Two houses' roofs meet where, over the common plan of two of their
// areas, the one lies above the other in one place and below or level in
// another: a valley, a ridge, an eaves corner they share.
struct Flaechenplan {
    size_t haus;
    Ebene ebene;
    Polygon2 plan;
    std::string name;
};

bool Treffen(const std::vector<Flaechenplan>& alle, size_t a, size_t b)
{
    for (const Flaechenplan& f : alle)
        for (const Flaechenplan& g : alle) {
            if (f.haus != a || g.haus != b)
                continue;
            Flaeche2 gemeinsam;
            bg::intersection(f.plan, g.plan, gemeinsam);
            for (const Polygon2& teil : gemeinsam) {
                if (bg::area(teil) < 1e-6)
                    continue;
                double tiefste = 1e300, hoechste = -1e300;
                for (const Punkt2& p : teil.outer()) {
                    const double h = g.ebene.z(p.x(), p.y()) - f.ebene.z(p.x(), p.y());
                    tiefste = std::min(tiefste, h);
                    hoechste = std::max(hoechste, h);
                }
                if (tiefste <= 1e-4 && hoechste >= -1e-4)
                    return true;
            }
        }
    return false;
}

// The hand figures from the houses as built, before any intersection. Where
// two houses' roofs meet, each plan point belongs to the higher roof; where
// they do not, the lower roof runs under the higher one's eaves up to its
// walls, and only what lies inside those walls goes.
std::vector<Dachebene> VonHand(const TProjekt& projekt)
{
    std::vector<Flaechenplan> alle;
    std::vector<Polygon2> grundrisse;
    for (int i = 0; i < projekt.Count(); ++i) {
        RPunkt mn, mx;
        InitMinMax(mn, mx);
        for (TFlaeche* f : FlaechenIn(*projekt.Child(i))) {
            if (f->Typ == ftDach && std::abs(Normale(*f).Z) > 1e-9)
                alle.push_back({size_t(i), EbeneVon(*f), Grundriss(*f), f->Name.toStdString()});
            if (f->Typ == ftWand)
                f->GetMinMax(mn, mx);
        }
        Polygon2 g;
        bg::append(g.outer(), std::vector<Punkt2>{{mn.X, mn.Y}, {mn.X, mx.Y}, {mx.X, mx.Y}, {mx.X, mn.Y}});
        bg::correct(g);
        grundrisse.push_back(g);
    }
    const size_t haeuser = grundrisse.size();
    std::vector<std::vector<char>> treffen(haeuser, std::vector<char>(haeuser, 0));
    for (size_t a = 0; a < haeuser; ++a)
        for (size_t b = 0; b < haeuser; ++b)
            treffen[a][b] = a != b && Treffen(alle, a, b);
    std::vector<Dachebene> ebenen;
    for (const Flaechenplan& f : alle) {
        Flaeche2 sichtbar{f.plan};
        auto ohne = [&](const Polygon2& weg) {
            Flaeche2 rest;
            bg::difference(sichtbar, weg, rest);
            sichtbar = std::move(rest);
        };
        for (const Flaechenplan& g : alle) {
            if (g.haus == f.haus || !bg::intersects(f.plan, g.plan))
                continue;
            const Polygon2 oben = HoeherAls(f.ebene, g.ebene, g.plan);
            if (oben.outer().size() < 4 || bg::area(oben) < 1e-9)
                continue;
            ohne(treffen[f.haus][g.haus] ? oben : grundrisse[g.haus]);
        }
        auto it = std::find_if(ebenen.begin(), ebenen.end(),
                               [&](const Dachebene& e) { return GleicheEbene(e.ebene, f.ebene); });
        if (it == ebenen.end()) {
            ebenen.push_back({f.ebene, sichtbar, f.name});
        } else {
            Flaeche2 vereint;
            bg::union_(it->plan, sichtbar, vereint);
            it->plan = std::move(vereint);
            it->name += " + " + f.name;
        }
    }
    for (Dachebene& e : ebenen)
        e.soll = e.ebene.wahr(bg::area(e.plan));
    return ebenen;
}

// The rounding of the take-off pieces (TPolygon.GetMenge): each length and
// height cut to three decimals by RoundDecimals, which adds 0.4 before it
// truncates, and the product cut again (a rectangle to two decimals). What
// one piece may lose or gain by it.
double Rundungsspanne(TPolygon& p)
{
    const double l = p.Laenge1 + p.Laenge2, h = p.Hoehe;
    const double schnitt = p.Art == ptRechteck || p.Art == ptPara ? 0.01 : 0.001;
    return 0.001 * (l + h) + schnitt;
}

// The intersection's figures per plane: outline less cut-outs, the take-off
// quantity less the cut-outs', and how far the rounding may take the latter.
void Gemessen(TProjekt& projekt, std::vector<Dachebene>& ebenen, std::vector<std::string>& ohneEbene)
{
    for (int i = 0; i < projekt.Count(); ++i)
        for (TFlaeche* f : FlaechenIn(*projekt.Child(i))) {
            if (f->Typ != ftDach || std::abs(Normale(*f).Z) < 1e-9)
                continue;
            const Ebene e = EbeneVon(*f);
            auto it = std::find_if(ebenen.begin(), ebenen.end(), [&](const Dachebene& d) { return GleicheEbene(d.ebene, e); });
            if (it == ebenen.end()) {
                ohneEbene.push_back(f->Name.toStdString());
                continue;
            }
            double netto = Inhalt(*f);
            for (TFlaeche* fehl : FlaechenIn(*f->Fehlflaechen))
                netto -= Inhalt(*fehl);
            it->ist += netto;
            it->menge += f->GetMenge(true) - f->GetFehlflaechenSumme();
            auto spanne = [&](TFlaeche& stuecke) {
                for (int k = 0; k < stuecke.GetEinzelflaechen()->Count(); ++k)
                    if (auto* p = dynamic_cast<TPolygon*>(stuecke.GetEinzelflaechen()->Child(k)))
                        it->rundung += Rundungsspanne(*p);
            };
            spanne(*f);
            // Measured by its outline: the outline's pieces and those of the
            // parts it leaves out.
            if (!f->EinzelflaechenGueltig(true) && f->IstUmrissBerechnung()) {
                spanne(*f->Umriss);
                for (TFlaeche* weg : FlaechenIn(*f->Umriss->Fehlflaechen))
                    spanne(*weg);
            }
        }
}

// A figure by hand of one plane.
struct Zahl {
    std::string ebene;
    double wert;
};

// The length of the project's typed edges of one type.
struct Kantenlaenge {
    TKantentyp typ;
    double meter;
};

struct Reihe {
    const char* name;
    // Every roof meets its neighbour's, all at 35 degrees: the roof total is
    // the union of the eaves plans over cos 35.
    bool ueberall;
    std::vector<Haus> haeuser;
    // Figures of the take-off checked by hand, and the roof total.
    std::vector<Zahl> zahlen = {};
    double summe = 0;
    std::vector<Kantenlaenge> kanten = {};
    // Every roof meets its neighbour's: the faces' plans add up to the
    // union of the eaves plans, no plan point lies under two faces.
    bool einmal = false;
};

// Pitch 35 throughout; in the row some houses wall to wall, some apart, a
// lower roof under a higher one's verge.
std::vector<Reihe> Reihen()
{
    const std::vector<double> zelt{7, 0.4, 3.25, 35};
    const std::vector<double> walm{9, 7, 0.3, 0.3, 0.3, 0.3, 3, 35, 35, 35, 35};
    return {
        {"Zeltdach und Walmdach Wand an Wand", true, {{"Zelt", zelt, 0, 0}, {"Walm", walm, 7, -2.5}},
         {{"Walmdach Dachfläche hinten", 26.643}}, 158.90},
        // The half-hip's four hips are hips: the right ones from the ridge end
        // (17.185 | 4 | 6.1509) down to its hip end's eaves at 4.6 m, 3.4953 m
        // each; the left ones to the gable's verge at x = 10.4, 2.2329 m each.
        // Its left hip end runs under that verge from y 2.585 to 5.415: the
        // lower roof's connection, 2.83 m.
        {"Satteldach und Krüppelwalmdach Wand an Wand", true,
         {{"Sattel", {10, 8, 0.4, 0.4, 0.5, 0.5, 3, 3, 35, 35}, 0, 0},
          {"Krueppelwalm", {9, 8, 0.5, 0.4, 0.5, 0.4, 3, 4.6, 3, 4.6, 35, 35, 35, 35}, 10, 0}},
         {},
         0,
         {{ktGrat, 2 * 3.4953 + 2 * 2.2329}, {ktUntererDachanschluss, 2.83}}},
        {"zehn gemischte Häuser", false,
         {{"Zelt", zelt, 0, 0},
          {"Walm", walm, 7, -2.5},
          {"Sattel", {10, 8, 0.4, 0.4, 0.5, 0.5, 3, 3, 35, 35}, 16, -3},
          {"Krueppelwalm", {9, 8, 0.5, 0.4, 0.5, 0.4, 3, 4.6, 3, 4.6, 35, 35, 35, 35}, 26, -3},
          {"Pult", {6, 5, 0.3, 0.3, 0.3, 0.3, 2.5, 35}, 35, -3},
          {"Walm", {8, 8, 0.5, 0.5, 0.5, 0.5, 3.2, 35, 35, 35, 35}, 43, -3},
          {"Sattel", {9, 9, 0.5, 0.5, 0.5, 0.5, 3.5, 3.5, 35, 35}, 51, -3.5},
          {"Zelt", {8, 0.5, 2.8, 35}, 60, -3},
          {"Sattel", {7, 8, 0.3, 0.3, 0.4, 0.4, 3, 3, 35, 35}, 70, -3},
          {"Walm", {10, 7, 0.4, 0.4, 0.4, 0.4, 3, 35, 35, 35, 35}, 77, -2.5}}},
        // The gable's verge overhang runs over the pyramid's face from x 6,5
        // to 6,7: that strip lies under the gable and leaves the face.
        {"Zeltdach unter dem Ortgang eines quer stehenden Satteldachs", false,
         {{"Zelt", {6.4, 0.6, 3.08, 46}, 1, -2, 26},
          {"Sattel", {8.1, 7.4, 0.2, 0.2, 0.2, 0.2, 3.75, 3.75, 47, 19}, 6.5, 1.5, 180}},
         {{"Zeltdach DF rechts", 19.541}}},
        {"zwei Zeltdächer und ein Krüppelwalmdach, schräg zueinander", false,
         {{"Zelt", {7.4, 0.5, 3.58, 37}, 3, -4, 137},
          {"Zelt", {8.4, 0.4, 3.03, 29}, -1.5, 7, 93},
          {"Krueppelwalm", {9.7, 7.4, 0.4, 0.4, 0.4, 0.4, 3.55, 4.55, 3.55, 4.55, 45, 45, 45, 45}, -3.5, -4, 91}},
         {{"Zeltdach DF links", 20.238}},
         0,
         {},
         true},
        // The half-hip's eaves overhang lies over the gable's front face from
        // x 10 to 10,5: 1,38 m² in plan that only the half-hip covers.
        {"Satteldach und Krüppelwalmdach, dessen Traufe über dem Ortgang liegt", false,
         {{"Sattel", {10.5, 8.5, 0.3, 0.3, 0.3, 0.3, 2.75, 2.75, 35, 35}, 0, 0},
          {"Krueppelwalm", {9.5, 7, 0.5, 0.5, 0.5, 0.5, 3, 4.25, 3, 4.25, 45, 60, 45, 60}, 10.5, -0.5}},
         {{"Satteldach Dachfläche vorne", 58.597}},
         0,
         {},
         true},
        // The large pyramid's overhang runs over the walls and the roof of
        // the small one: a pocket of its face inside another.
        {"Zeltdach, dessen Überstand über Wand und Dach eines kleineren liegt", false,
         {{"Zelt", {10, 0.4, 3, 35}, 37.75, 0.5}, {"Zelt", {7, 0.5, 3, 40}, 47.75, 8.5, 90}},
         {},
         0,
         {},
         true},
        {"Walmdach unter dem Überstand eines Zeltdachs", false,
         {{"Walm", {6, 7.5, 0.5, 0.5, 0.5, 0.5, 3, 30, 30, 30, 30}, 77.9, -9}, {"Zelt", {11.5, 0.3, 3, 30}, 83.9, -12}}},
        // Askew placements whose visible plans come out of the difference
        // with parts of no width (19,824 and 3,535 m² with them).
        {"Satteldach schräg über einem Zeltdach", false,
         {{"Sattel", {5, 5.5, 0.6, 0.6, 0.6, 0.6, 3.95, 3.95, 22, 44}, 3, 5, 57}, {"Zelt", {9.4, 0.1, 2.97, 28}, 0, -2, 36}},
         {{"Zeltdach DF links", 18.086}}},
        {"Walmdach schräg unter einem Pultdach", false,
         {{"Walm", {5.1, 7.3, 0.3, 0.3, 0.3, 0.3, 2.64, 37, 41, 22, 41}, -4.5, 3.5, 355},
          {"Pult", {10.4, 5.7, 0.4, 0.4, 0.4, 0.4, 2.81, 26}, -1.5, 2.5, 298}},
         {{"Walmdach Dachfläche rechts", 3.236}}},
        // Askew houses where the part of a face that a higher roof covers
        // comes out of the overlay with strips of no width: kept, they spoil
        // the next overlay and the face keeps plan that lies under the other
        // roof (24,972 and 12,543 m² with them).
        {"drei Zeltdächer schräg zueinander", false,
         {{"Zelt", {8, 0.1, 2.56, 50}, 4.1, 4.7, 241},
          {"Zelt", {5.8, 0.4, 3.29, 27}, -3.6, 1.7, 245},
          {"Zelt", {10.8, 0.2, 3.15, 29}, 0.6, -5.7, 33}},
         {{"Zeltdach DF hinten", 21.013}}},
        {"ein Zeltdach, ein Krüppelwalmdach und ein Walmdach schräg zueinander", false,
         {{"Zelt", {8.8, 0.5, 2.97, 22}, 5.1, 1.9, 302},
          {"Krueppelwalm", {7.5, 5.3, 0.1, 0.1, 0.1, 0.1, 2.67, 3.67, 2.67, 3.67, 33, 33, 33, 33}, 3.7, -2.7, 288},
          {"Walm", {8.5, 8.1, 0.6, 0.6, 0.6, 0.6, 3.63, 28, 26, 31, 44}, 3.5, -0.2, 204}},
         {{"Krüppelwalmdach Dachfläche vorne", 12.420}}},
        // The part of a face that the middle or the upper roof covers runs
        // along the face's edge a hair inside it: the face once stayed whole
        // under the other roof (45,328 and 17,252 m²).
        {"drei Zeltdächer in einer Reihe", false,
         {{"Zelt", {9.3, 0.4, 3.55, 41}, 0, 0},
          {"Zelt", {11.6, 0.4, 2.55, 32}, 8.4, -1},
          {"Zelt", {9.4, 0.5, 2.73, 17}, 20.3, 0}}},
        {"drei Satteldächer schräg ineinander", false,
         {{"Sattel", {6, 10, 0.5, 0.5, 0.5, 0.5, 3.24, 3.24, 16, 24}, -0.7, 4, 70},
          {"Sattel", {9.1, 5.1, 0.2, 0.2, 0.2, 0.2, 3.15, 3.15, 15, 46}, 3.9, -0.7, 153},
          {"Sattel", {6.4, 7.8, 0.4, 0.4, 0.4, 0.4, 3.81, 3.81, 21, 15}, 1.8, 1.4, 14}}},
    };
}

TEST_F(WandAnWand, EveryRoofPlaneMeasuresItsPlanAreaOverTheCosineOfItsPitch)
{
    for (const Reihe& reihe : Reihen()) {
        SCOPED_TRACE(reihe.name);
        TProjekt projekt;
        ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
        for (const Haus& h : reihe.haeuser)
            Baue(projekt, h);
        std::vector<Dachebene> ebenen = VonHand(projekt);
        // The hand figures check themselves against the union of the eaves.
        Flaeche2 traufen;
        for (int i = 0; i < projekt.Count(); ++i)
            for (TFlaeche* f : FlaechenIn(*projekt.Child(i)))
                if (f->Typ == ftDach) {
                    Flaeche2 vereint;
                    bg::union_(traufen, Grundriss(*f), vereint);
                    traufen = std::move(vereint);
                }
        double summe = 0;
        for (const Dachebene& e : ebenen)
            summe += e.soll;
        if (reihe.ueberall) {
            EXPECT_NEAR(summe, bg::area(traufen) / std::cos(35 * M_PI / 180), 1e-4);
        }
        for (const Zahl& z : reihe.zahlen) {
            auto it = std::find_if(ebenen.begin(), ebenen.end(), [&](const Dachebene& e) { return e.name == z.ebene; });
            ASSERT_NE(it, ebenen.end()) << z.ebene;
            EXPECT_NEAR(it->soll, z.wert, 5e-4) << z.ebene;
        }
        if (reihe.summe > 0) {
            EXPECT_NEAR(summe, reihe.summe, 5e-3);
        }
        projekt.Verschneiden();
        for (const Kantenlaenge& k : reihe.kanten) {
            double laenge = 0;
            TKantenTypInfo* info = projekt.TypKanten->Info(k.typ);
            for (int i = 0; info && i < info->Count(); ++i)
                if (TKante* kante = info->Kante(i))
                    laenge += kante->StartPunkt->Distance(kante->EndPunkt.get());
            EXPECT_NEAR(laenge, k.meter, 1e-3) << int(k.typ);
        }
        std::vector<std::string> ohneEbene;
        Gemessen(projekt, ebenen, ohneEbene);
        EXPECT_TRUE(ohneEbene.empty()) << ohneEbene.front();
        if (reihe.einmal) {
            double plaene = 0;
            for (int i = 0; i < projekt.Count(); ++i)
                for (TFlaeche* f : FlaechenIn(*projekt.Child(i)))
                    if (f->Typ == ftDach)
                        plaene += bg::area(Grundriss(*f));
            EXPECT_NEAR(plaene, bg::area(traufen), 1e-4);
        }
        for (const Dachebene& e : ebenen) {
            EXPECT_NEAR(e.ist, e.soll, 1e-4) << e.name << ": " << e.ist << " for " << e.soll;
            EXPECT_NEAR(e.menge, e.ist, e.rundung + 1e-9) << e.name << ": take-off " << e.menge;
        }
    }
}

} // namespace

// --- a partial run after an edit ----------------------------------------------------------------

namespace {

// A move in plan, or a turn about the plan centre of the house's box.
struct Zug {
    size_t haus;
    double dx, dy, grad = 0;
};

void Ziehe(TDach& d, const Zug& z)
{
    if (z.grad == 0) {
        d.Verschieben(z.dx, z.dy, 0);
        return;
    }
    RPunkt mn, mx;
    InitMinMax(mn, mx);
    d.GetMinMax(mn, mx);
    d.DrehenGrad(RPunkt{(mn.X + mx.X) / 2, (mn.Y + mx.Y) / 2, 0}, 0, 0, z.grad);
}

struct Teillauf {
    std::string name;
    double reihe; // the row turned about the origin, degrees
    std::vector<Haus> haeuser;
    std::vector<Zug> zuege;
    // Houses that no edit reaches: the partial runs keep their areas.
    std::vector<size_t> bleibt = {};
    // Moves and turns of the row as built, before it is intersected.
    std::vector<Zug> aufbau = {};
};

// The houses built, the row turned about the origin and laid out, the
// originals saved.
void BaueReihe(TProjekt& projekt, const Teillauf& r)
{
    for (const Haus& h : r.haeuser)
        if (TDach* d = Baue(projekt, h); r.reihe != 0)
            d->DrehenGrad(RPunkt{0, 0, 0}, 0, 0, r.reihe);
    for (const Zug& z : r.aufbau)
        Ziehe(*static_cast<TDach*>(projekt.Child(int(z.haus))), z);
    for (int i = 0; i < projekt.Count(); ++i)
        static_cast<TDach*>(projekt.Child(i))->SaveOriginalFlaechen();
}

// Every area in list order as the tree reads it: its corners to the last
// bit, its take-off, and whether that came from valid pieces or from the
// outline take-off.
std::string Stand(TProjekt& projekt)
{
    std::string s;
    for (int i = 0; i < projekt.Count(); ++i) {
        auto* d = dynamic_cast<TDach*>(projekt.Child(i));
        for (TFlaeche* f : d ? FlaechenIn(*d) : std::vector<TFlaeche*>{}) {
            const double menge = f->GetMenge(true);
            s += (d->Name + QLatin1Char('|') + f->Name).toStdString() + " " + std::to_string(f->Count()) + " Ecken, "
                 + QString::number(menge, 'g', 17).toStdString() + " qm" + (f->EinzelflaechenGueltig(true) ? " Stücke" : "")
                 + (f->IstUmrissBerechnung() ? " Umriss" : "") + "\n";
            for (int k = 0; k < f->Count(); ++k)
                if (const TPunkt* p = f->Punkt(k))
                    s += "  " + QString::number(p->X, 'g', 17).toStdString() + " " + QString::number(p->Y, 'g', 17).toStdString()
                         + " " + QString::number(p->Z, 'g', 17).toStdString() + "\n";
        }
    }
    return s;
}

// Rows of three to six houses of the five kinds with sizes, overhangs,
// eaves heights and pitches of their own, some wall to wall, the row turned
// by some angle; edits of 5 cm, of up to a metre, and turns by 90, 180 and
// odd degrees.
std::vector<Teillauf> GewuerfelteReihen(int anzahl)
{
    std::vector<Teillauf> reihen;
    for (int seed = 1; seed <= anzahl; ++seed) {
        std::mt19937 zufall{quint32(seed)};
        auto zahl = [&](int n) { return int(zufall() % unsigned(n)); };
        auto wert = [&](double a, double b, double schritt) {
            return a + std::round((b - a) * zahl(1001) / 1000 / schritt) * schritt;
        };
        Teillauf r{"Reihe " + std::to_string(seed), double(zahl(360)), {}, {}};
        double x = 0;
        for (int i = 3 + zahl(4); i > 0; --i) {
            const char* const arten[] = {"Pult", "Zelt", "Sattel", "Walm", "Krueppelwalm"};
            const char* art = arten[zahl(5)];
            const double l = wert(5, 12, 0.1), b = wert(5, 10, 0.1), u = wert(0, 0.6, 0.1), th = wert(2.5, 4, 0.01);
            std::vector<double> w;
            if (art == arten[0])
                w = {l, b, u, u, u, u, th, wert(15, 35, 1)};
            else if (art == arten[1])
                w = {l, u, th, wert(15, 50, 1)};
            else if (art == arten[2])
                w = {l, b, u, u, u, u, th, th, wert(15, 50, 1), wert(15, 50, 1)};
            else if (art == arten[3])
                w = {l, b, u, u, u, u, th, wert(15, 50, 1), wert(15, 50, 1), wert(15, 50, 1), wert(15, 50, 1)};
            else {
                const double dn = wert(30, 50, 1);
                w = {l, b, u, u, u, u, th, th + 1, th, th + 1, dn, dn, dn, dn};
            }
            r.haeuser.push_back({art, w, x, double(zahl(3)) - 1});
            x += l + (zahl(2) ? 0.0 : 1.0 + zahl(3));
        }
        for (int e = 0; e < 4; ++e) {
            const size_t haus = size_t(zahl(int(r.haeuser.size())));
            switch (zahl(4)) {
            case 0:
                r.zuege.push_back({haus, zahl(2) ? 0.05 : -0.05, 0});
                break;
            case 1:
                r.zuege.push_back({haus, wert(-1, 1, 0.01), wert(-1, 1, 0.01)});
                break;
            case 2:
                r.zuege.push_back({haus, 0, 0, zahl(2) ? 90.0 : 180.0});
                break;
            default:
                r.zuege.push_back({haus, 0, 0, double(1 + zahl(359))});
                break;
            }
        }
        reihen.push_back(std::move(r));
    }
    return reihen;
}

} // namespace

// A partial run after an edit keeps the houses the edit cannot reach as
// the last run left them; each of their areas has the corners, the take-off
// and the decomposition that a full run gives it, run after run.
TEST_F(WandAnWand, APartialRunLeavesEveryAreaAsAFullRunMakesIt)
{
    std::vector<Teillauf> faelle = {
        // The small pyramid's right wall runs under the large one's roof
        // across two of its valleys; the run that builds it inserts the
        // first crossing, and a run that keeps it must not take the second.
        {"zwei Zeltdächer ineinander, ein Walmdach abseits",
         283,
         {{"Zelt", {5.6, 0.3, 3.1, 23}, 0, 1, 356},
          {"Zelt", {10.4, 0.2, 3.12, 49}, 6.6, 0, 222},
          {"Walm", {9, 7, 0.3, 0.3, 0.3, 0.3, 3, 35, 35, 35, 35}, 40, 0}},
         {{2, 0.05, 0}, {2, -0.05, 0}},
         {0, 1},
         {{1, 0, 0, 59}}},
    };
    for (Teillauf& r : GewuerfelteReihen(12))
        faelle.push_back(std::move(r));
    for (const Teillauf& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TProjekt teilweise, voll;
        for (TProjekt* p : {&teilweise, &voll}) {
            ScopedChange<TProjekt*> aktuell(AktuellesProjekt, p);
            BaueReihe(*p, fall);
            p->Verschneiden();
            Stand(*p);
        }
        for (size_t e = 0; e < fall.zuege.size(); ++e) {
            const Zug& zug = fall.zuege[e];
            std::vector<quint64> ersteFlaechen;
            for (size_t i : fall.bleibt)
                ersteFlaechen.push_back(teilweise.Child(int(i))->Child(0)->Seriennummer);
            for (TProjekt* p : {&teilweise, &voll}) {
                ScopedChange<TProjekt*> aktuell(AktuellesProjekt, p);
                auto* d = dynamic_cast<TDach*>(p->Child(int(zug.haus)));
                ASSERT_TRUE(d);
                Ziehe(*d, zug);
                if (p == &teilweise)
                    p->VerschneidenNachAenderung(std::vector<TDach*>{d});
                else
                    p->Verschneiden();
            }
            for (size_t k = 0; k < fall.bleibt.size(); ++k)
                EXPECT_EQ(teilweise.Child(int(fall.bleibt[k]))->Child(0)->Seriennummer, ersteFlaechen[k])
                    << "edit " << e + 1 << ": house " << fall.bleibt[k] + 1 << " rebuilt";
            std::string a, b;
            {
                ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &teilweise);
                a = Stand(teilweise);
            }
            {
                ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &voll);
                b = Stand(voll);
            }
            ASSERT_EQ(a, b) << "after edit " << e + 1;
        }
    }
}

namespace {

// The L of two gable houses, the second turned to run into the first's
// roof: the intersection measures the same wherever in the plan it stands
// (it once lost a face at some places and not at others). The hand figures
// are checked where the L stands at the origin.
TEST_F(WandAnWand, TheLOfTwoGableHousesMeasuresTheSameWhereverItStands)
{
    const std::vector<double> sattel{10, 8, 0.5, 0.5, 0.5, 0.5, 3, 3, 35, 35};
    const auto messe = [&](double ox, double oy, bool vonHandPruefen) {
        TProjekt projekt;
        ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
        Baue(projekt, {"Sattel", sattel, ox, oy});
        Baue(projekt, {"Sattel", sattel, ox + 2, oy + 12, 90});
        std::vector<Dachebene> ebenen = VonHand(projekt);
        projekt.Verschneiden();
        std::vector<std::string> ohneEbene;
        Gemessen(projekt, ebenen, ohneEbene);
        EXPECT_TRUE(ohneEbene.empty()) << ox << ", " << oy;
        if (vonHandPruefen) {
            for (const Dachebene& e : ebenen)
                EXPECT_NEAR(e.ist, e.soll, 1e-4) << e.name;
        }
        return ebenen;
    };
    const std::vector<Dachebene> amUrsprung = messe(0, 0, true);
    ASSERT_EQ(amUrsprung.size(), 4u);
    for (int gx = 0; gx < 10; ++gx)
        for (int gy = 0; gy < 10; ++gy) {
            const double ox = gx * 40.0 - 200, oy = gy * 40.0 - 200;
            const std::vector<Dachebene> hier = messe(ox, oy, false);
            ASSERT_EQ(hier.size(), amUrsprung.size()) << ox << ", " << oy;
            for (size_t k = 0; k < hier.size(); ++k) {
                EXPECT_NEAR(hier[k].ist, amUrsprung[k].ist, 1e-4) << hier[k].name << " at " << ox << ", " << oy;
                EXPECT_NEAR(hier[k].menge, amUrsprung[k].menge, 0.011) << hier[k].name << " at " << ox << ", " << oy;
            }
        }
}

} // namespace
