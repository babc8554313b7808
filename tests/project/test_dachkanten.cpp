// The project's edges and roof points rebuilt from small buildings: merging
// of shared edges, the classification of every roof point, the user's edge
// type and take-off choice surviving the rebuild.
#include "ProjektTestSupport.h"

#include "cad/Dachpunkt.h"
#include "cad/Kante.h"

#include <cmath>
#include <map>
#include <numbers>

using namespace cadtest;

namespace {

// A corner and the edge type of the edge from it to the next corner, as the
// roof solver leaves them in the corners.
struct Ecke {
    RPunkt p;
    TKantentyp typ;
};
using Umriss = std::vector<Ecke>;

bool gleicheStelle(const RPunkt& a, const RPunkt& b)
{
    return IsSamePunkt(a, b);
}

// A building of areas with the corner types given per edge; the area may
// order its corners its own way, the types go with the edges.
TDach* Gebaeude(TProjekt& projekt, const std::vector<Umriss>& umrisse, TFlaechenTyp typ = ftDach)
{
    auto* dach = new TDach();
    projekt.Add(dach);
    for (const Umriss& u : umrisse) {
        std::vector<RPunkt> punkte;
        for (const Ecke& e : u)
            punkte.push_back(e.p);
        TFlaeche* f = CreateFromArray<TFlaeche>(punkte, typ, itNone, 0).release();
        dach->Add(f);
        const int n = f->Count();
        // Each edge of the finished area is looked up among the outline's edges in both
        // directions. If the area has turned the corners round, the eaves (0,0,0) to (10,0,0) run
        // from (10,0,0) to (0,0,0), and the type then belongs to the corner (10,0,0), where the
        // edge now starts. Copying the types corner by corner would put them on the wrong edges in
        // that case.
        for (int k = 0; k < n; ++k) {
            const RPunkt a = f->Punkt(k)->GetPosition(), b = f->Punkt((k + 1) % n)->GetPosition();
            for (size_t i = 0; i < u.size(); ++i) {
                const RPunkt c = u[i].p, d = u[(i + 1) % u.size()].p;
                if ((gleicheStelle(a, c) && gleicheStelle(b, d)) || (gleicheStelle(a, d) && gleicheStelle(b, c)))
                    f->Punkt(k)->SetAutoKantentyp(u[i].typ);
            }
        }
    }
    return dach;
}

RPunkt Verschoben(const RPunkt& p, double dx)
{
    return {p.X + dx, p.Y, p.Z};
}

// 10 x 8, ridge along X at height 3.
std::vector<Umriss> Satteldach(double x = 0)
{
    auto v = [x](RPunkt p) { return Verschoben(p, x); };
    // The ridge stands in both outlines, from (10,4,3) to (0,4,3) in the first and back again in
    // the second. That makes two copies of one line, while the verges at x = 0 and x = 10 only
    // meet at the ridge ends.
    return {{{v({0, 0, 0}), ktTraufe}, {v({10, 0, 0}), ktOrtRechts}, {v({10, 4, 3}), ktFirst}, {v({0, 4, 3}), ktOrtLinks}},
            {{v({10, 8, 0}), ktTraufe}, {v({0, 8, 0}), ktOrtRechts}, {v({0, 4, 3}), ktFirst}, {v({10, 4, 3}), ktOrtLinks}}};
}

// 10 x 8, ridge at height 3 from (e, 4) to (10 - e, 4): equal hips for e = 4.
std::vector<Umriss> Walmdach(double e = 4, double x = 0)
{
    auto v = [x](RPunkt p) { return Verschoben(p, x); };
    // With e = 4 the ridge runs from (4,4,3) to (6,4,3), and the end faces rise 3 over 4 like the
    // long ones. With e = 3 it runs from (3,4,3) to (7,4,3), so the end faces rise 3 over 3 and
    // are steeper than the long sides, which is the unequal case.
    const RPunkt r1 = v({e, 4, 3}), r2 = v({10 - e, 4, 3});
    return {{{v({0, 0, 0}), ktTraufe}, {v({10, 0, 0}), ktGrat}, {r2, ktFirst}, {r1, ktGrat}},
            {{v({10, 0, 0}), ktTraufe}, {v({10, 8, 0}), ktGrat}, {r2, ktGrat}},
            {{v({10, 8, 0}), ktTraufe}, {v({0, 8, 0}), ktGrat}, {r1, ktFirst}, {r2, ktGrat}},
            {{v({0, 8, 0}), ktTraufe}, {v({0, 0, 0}), ktGrat}, {r1, ktGrat}}};
}

// A pyramid over a regular n-gon of radius r, or over the rectangle a x b
// (n = 0), top at height 3.
std::vector<Umriss> Zeltdach(int n, double r = 5, double a = 0, double b = 0)
{
    std::vector<RPunkt> basis;
    if (n == 0)
        basis = {{0, 0, 0}, {a, 0, 0}, {a, b, 0}, {0, b, 0}};
    // For n = 0 this loop does not run and the rectangle stays the base. For n = 4 and r = 5 it
    // gives corners near (5,0), (0,5), (-5,0) and (0,-5); sine and cosine leave tiny remainders,
    // so the positions should not be compared bit by bit.
    for (int k = 0; k < n; ++k) {
        const double w = 2 * std::numbers::pi * k / n;
        basis.push_back({r * std::cos(w), r * std::sin(w), 0});
    }
    const RPunkt spitze = n == 0 ? RPunkt{a / 2, b / 2, 3} : RPunkt{0, 0, 3};
    std::vector<Umriss> u;
    for (size_t k = 0; k < basis.size(); ++k)
        u.push_back({{basis[k], ktTraufe}, {basis[(k + 1) % basis.size()], ktGrat}, {spitze, ktGrat}});
    return u;
}

// Gable arms of half width 2 and length 8 in the directions (degrees)
// meeting at the centre (0,0,2), valleys between neighbouring arms.
std::vector<Umriss> Sterndach(const std::vector<double>& richtungen)
{
    const double w = 2, l = 8, h = 2;
    const int n = int(richtungen.size());
    const RPunkt mitte{0, 0, h};
    // Directions must be given in ascending order. An index from n on wraps round and gets a full
    // turn added, so that the gap after the last arm is positive: for {0, 120, 240} arm 3 stands
    // at 360 degrees and the gap from arm 2 is 120 and not -240. Indices up to 2n - 1 occur,
    // through innen(k + n - 1).
    auto winkel = [&](int k) { return DegToRad(richtungen[size_t((k + n) % n)]) + (k >= n ? 2 * std::numbers::pi : 0); };
    auto innen = [&](int k) { // where the eaves of arm k and arm k + 1 meet
        // Both eaves lie w from their ridge lines, so they meet on the bisector at w / sin(half
        // the gap) from the centre. For a gap of 90 degrees starting at 0 that is 2 / 0.7071 =
        // 2.828 at 45 degrees, the point (2,2,0).
        const double a = winkel(k), b = winkel(k + 1), d = w / std::sin((b - a) / 2), t = (a + b) / 2;
        return RPunkt{d * std::cos(t), d * std::sin(t), 0};
    };
    std::vector<Umriss> u;
    for (int k = 0; k < n; ++k) {
        const double t = winkel(k);
        const RPunkt richtung{std::cos(t), std::sin(t), 0}, normale{-std::sin(t), std::cos(t), 0};
        const RPunkt first{l * richtung.X, l * richtung.Y, h};
        const RPunkt links{first.X + w * normale.X, first.Y + w * normale.Y, 0};
        const RPunkt rechts{first.X - w * normale.X, first.Y - w * normale.Y, 0};
        u.push_back({{mitte, ktFirst}, {first, ktOrtRechts}, {links, ktTraufe}, {innen(k), ktKehle}});
        // The right face needs the valley before its arm. The index k + n - 1 stands for k - 1
        // without becoming negative, so arm 0 reaches the valley between the last arm and itself.
        // The two faces of an arm share the ridge in opposite directions.
        u.push_back({{mitte, ktKehle}, {innen(k + n - 1), ktTraufe}, {rechts, ktOrtLinks}, {first, ktFirst}});
    }
    return u;
}

// Three faces falling to a low point in the middle.
std::vector<Umriss> Trichter()
{
    std::vector<Umriss> u;
    for (int k = 0; k < 3; ++k) {
        const double a = k * 2 * std::numbers::pi / 3, b = (k + 1) * 2 * std::numbers::pi / 3;
        u.push_back({{{0, 0, 0}, ktKehle},
                     {{6 * std::cos(a), 6 * std::sin(a), 3}, ktWandanschlussFirst},
                     {{6 * std::cos(b), 6 * std::sin(b), 3}, ktKehle}});
    }
    return u;
}

// A flat L-shaped roof with eaves all round; its corner (3,3) re-enters.
std::vector<Umriss> FlachdachL()
{
    return {{{{0, 0, 0}, ktTraufe},
             {{0, 6, 0}, ktTraufe},
             {{3, 6, 0}, ktTraufe},
             {{3, 3, 0}, ktTraufe},
             {{6, 3, 0}, ktTraufe},
             {{6, 0, 0}, ktTraufe}}};
}

std::vector<Umriss> Rechteck(TKantentyp typ, double z = 0)
{
    return {{{{0, 0, z}, typ}, {{0, 4, z}, typ}, {{4, 4, z}, typ}, {{4, 0, z}, typ}}};
}

class Dachkanten : public projekttest::AktuellesProjektFixture {
protected:
    // The types of the filed roof points, by position.
    std::map<std::tuple<double, double, double>, TDachPunktTyp> Punkttypen() const
    {
        // Positions pass through Round4 here and in TypAn, so that a corner computed with sine and
        // cosine is found under the coordinates a test writes down. Two points with the same
        // rounded position would share a key, and the later one would stay.
        std::map<std::tuple<double, double, double>, TDachPunktTyp> typen;
        for (const auto& info : projekt->TypPunkte->Infos)
            for (int i = 0; i < info->Count(); ++i) {
                TDachpunkt* p = info->Punkt(i);
                EXPECT_EQ(p->Dachpunkttyp, info->Dachpunkttyp) << "filed by its type";
                typen[{Round4(p->X), Round4(p->Y), Round4(p->Z)}] = p->Dachpunkttyp;
            }
        return typen;
    }
    TDachPunktTyp TypAn(const RPunkt& p) const
    {
        const auto typen = Punkttypen();
        const auto it = typen.find({Round4(p.X), Round4(p.Y), Round4(p.Z)});
        // ptEnde stands for a position without a filed point. The expectations below do not use it
        // as a type, so an absent point fails the comparison instead of passing unnoticed.
        return it == typen.end() ? ptEnde : it->second;
    }
    int Anzahl(TDachPunktTyp typ) const { return projekt->TypPunkte->Info(typ)->Count(); }
    int Kanten(TKantentyp typ) const { return projekt->TypKanten->Info(typ)->Count(); }
};

// --- edges --------------------------------------------------------------------------------------

TEST_F(Dachkanten, AreasSharingAnEdgeGiveTwoEdgesBeforeMergingAndOneAfter)
{
    TDach* dach = Gebaeude(*projekt, Satteldach());
    auto* sued = static_cast<TFlaeche*>(dach->Child(0));
    auto* nord = static_cast<TFlaeche*>(dach->Child(1));
    // Here the edges are made by hand to see the state before merging: four per area, eight in
    // all. The project's own collection below ends with seven, since just the ridge has a partner.
    TKantenListe liste;
    for (TFlaeche* f : {sued, nord})
        for (int i = 0; i < f->Count(); ++i)
            AddKanteZuListe(liste, f, f->Punkt(i), f->Punkt((i + 1) % f->Count()));
    EXPECT_EQ(liste.Info(ktFirst)->Count(), 2) << "each area its own copy, in opposite directions";
    liste.VereinigeKanten();
    ASSERT_EQ(liste.Info(ktFirst)->Count(), 1);
    TKante* first = liste.Info(ktFirst)->Kante(0);
    // The sorted order decides which copy absorbs the other.
    EXPECT_TRUE((first->Flaeche1 == sued && first->Flaeche2 == nord) || (first->Flaeche1 == nord && first->Flaeche2 == sued));

    projekt->SammleTypKanten();
    EXPECT_EQ(Kanten(ktFirst), 1);
    EXPECT_EQ(Kanten(ktTraufe), 2);
    EXPECT_EQ(Kanten(ktOrtLinks) + Kanten(ktOrtRechts), 4) << "verges of the two areas run apart";
    EXPECT_NE(projekt->TypKanten->Info(ktFirst)->Kante(0)->Flaeche2, nullptr);
}

// Each edge of the list to the last bit, in list order: ends, types, areas, flags.
std::string Kantenliste(const TKantenListe& liste, const std::vector<TFlaeche*>& flaechen)
{
    auto nummer = [&](const TFlaeche* f) {
        return f ? std::to_string(std::find(flaechen.begin(), flaechen.end(), f) - flaechen.begin()) : "-";
    };
    auto lage = [](const TPunkt& p) {
        // Seventeen significant digits tell any two different doubles apart, so equal text means
        // equal coordinates and not merely close ones. The automatic type and the user's type are
        // both written, as a merge that mixed them up could still give the same edge type.
        return QString::number(p.X, 'g', 17).toStdString() + " " + QString::number(p.Y, 'g', 17).toStdString() + " "
               + QString::number(p.Z, 'g', 17).toStdString() + " " + std::to_string(int(p.AutoKantentyp)) + "/"
               + std::to_string(int(p.Kantentyp));
    };
    std::string text;
    liste.ForEachKante([&](TKante& k) {
        text += std::to_string(int(k.GetKantentyp())) + ": " + lage(*k.StartPunkt) + " - " + lage(*k.EndPunkt) + " "
                + nummer(k.Flaeche1) + " " + nummer(k.Flaeche2) + " " + std::to_string(int(k.Flags)) + "\n";
    });
    return text;
}

// The project merges its areas' edges before it makes them; the list is
// the one that merging the edges made one by one gives, with the line
// between two pieces of one area left out.
TEST_F(Dachkanten, TheMergedListIsTheOneOfEdgesMadeOneByOneAndMerged)
{
    for (const bool vorauswahl : {true, false}) {
        // Both settings of BoxVorauswahl must give the same list. The setting holds for one pass,
        // and Clear() empties the project so that the second pass does not build on the first.
        ScopedChange<bool> schalter(BoxVorauswahl, vorauswahl);
        projekt->Clear();
        Gebaeude(*projekt, Satteldach());
        Gebaeude(*projekt, Walmdach(4, 10)); // wall to wall: the verge runs along the hip roof's eaves
        Gebaeude(*projekt, Walmdach(2, 20));
        Gebaeude(*projekt, Sterndach({0, 70, 180, 250}));
        Gebaeude(*projekt, Zeltdach(7));
        // Two pieces of one area side by side, the second's first edge out
        // of the take-off.
        TDach* stuecke = Gebaeude(*projekt, {Rechteck(ktUnbekannt, 5)[0], Rechteck(ktUnbekannt, 5)[0]});
        // The first square covers x 0 to 4 and y 0 to 4, the second after the shift x 4 to 8 and y
        // 1 to 5. They touch along x = 4 from y = 1 to y = 4, so the shared line is shorter than
        // either side. Height 5 keeps both clear of the other buildings, whose highest point is 3.
        static_cast<TFlaeche*>(stuecke->Child(1))->Verschieben(4, 1, 0);
        static_cast<TFlaeche*>(stuecke->Child(1))->GUID = static_cast<TFlaeche*>(stuecke->Child(0))->GUID;
        static_cast<TFlaeche*>(stuecke->Child(1))->Punkt(0)->SetAufmassAusgabe(false);
        std::vector<TFlaeche*> flaechen;
        TKantenListe einzeln;
        for (int i = 0; i < projekt->Count(); ++i)
            for (TFlaeche* f : FlaechenIn(*projekt->Child(i))) {
                flaechen.push_back(f);
                for (int k = 0; k < f->Count(); ++k)
                    AddKanteZuListe(einzeln, f, f->Punkt(k), f->Punkt((k + 1) % f->Count()));
            }
        einzeln.VereinigeKanten();
        TKantenTypInfo* unbekannt = einzeln.Info(ktUnbekannt);
        int geteilt = 0;
        // Backwards, because removing entry i moves the later ones down and leaves those still to
        // be visited in place. The search in ktUnbekannt is enough: the two squares are the areas
        // built with that type.
        for (int i = unbekannt->Count() - 1; i >= 0; --i)
            if (const TKante* k = unbekannt->Kante(i);
                k->Flaeche1 && k->Flaeche2 && k->Flaeche1 != k->Flaeche2 && k->Flaeche1->GUID == k->Flaeche2->GUID) {
                unbekannt->DeleteAndFree(i);
                ++geteilt;
            }
        EXPECT_EQ(geteilt, 1) << vorauswahl;
        projekt->SammleTypKanten();
        const std::string erwartet = Kantenliste(einzeln, flaechen);
        // One line break per edge. The lower bound keeps the comparison from passing on two lists
        // that are empty or nearly so.
        EXPECT_GT(std::count(erwartet.begin(), erwartet.end(), '\n'), 50);
        EXPECT_EQ(Kantenliste(*projekt->TypKanten, flaechen), erwartet) << vorauswahl;
    }
}

// The search by boxes answers what asking every area of every building does:
// for the areas' middles, corners, edge middles and points beside, above
// and below them.
TEST_F(Dachkanten, TheInsideTestThroughTheAreasBoxesAnswersAsEveryArea)
{
    Gebaeude(*projekt, Walmdach());
    Gebaeude(*projekt, Satteldach(9)); // overlapping the hip roof
    Gebaeude(*projekt, Sterndach({0, 90, 200}));
    Gebaeude(*projekt, FlachdachL());
    std::vector<TFlaeche*> flaechen;
    for (int i = 0; i < projekt->Count(); ++i)
        for (TFlaeche* f : FlaechenIn(*projekt->Child(i)))
            flaechen.push_back(f);
    std::vector<RPunkt> punkte;
    for (TFlaeche* f : flaechen) {
        RPunkt mitte{0, 0, 0};
        for (int k = 0; k < f->Count(); ++k) {
            const RPunkt a = f->Punkt(k)->GetPosition(), b = f->Punkt((k + 1) % f->Count())->GetPosition();
            // The mean of the corners, summed up in shares. It need not lie inside: for the L it
            // is (3,3,0), the re-entering corner itself, which makes a useful borderline point.
            mitte = {mitte.X + a.X / f->Count(), mitte.Y + a.Y / f->Count(), mitte.Z + a.Z / f->Count()};
            punkte.push_back(a);
            punkte.push_back(CalcMitte(a, b));
        }
        // Twelve points around the mean: at its height, a hair above it, slightly below and
        // clearly above, each also moved sideways. With corners and edge middles an area of four
        // corners gives 20 points, many of them on a border, where two ways of testing could
        // easily differ.
        for (double dz : {0.0, 0.00005, -0.003, 0.5})
            for (double dx : {0.0, 0.00005, 0.2})
                punkte.push_back({mitte.X + dx, mitte.Y, mitte.Z + dz});
    }
    const TGebaeudeflaechen suche(*projekt);
    int drin = 0;
    for (const RPunkt& p : punkte) {
        bool erwartet = false;
        for (TFlaeche* f : flaechen)
            erwartet = erwartet || f->PunktImInneren(p, false);
        drin += erwartet;
        EXPECT_EQ(suche.PunktImInneren(p), erwartet) << p.X << " " << p.Y << " " << p.Z;
    }
    EXPECT_GT(drin, 20);
    // Together the bounds demand more than 20 points inside and more than 20 outside, so a search
    // that gives one constant answer cannot pass.
    EXPECT_LT(drin, int(punkte.size()) - 20);
}

TEST_F(Dachkanten, ProjectCollectsEdgesAndPointsByTypeGuid)
{
    Gebaeude(*projekt, Walmdach());
    projekt->BaueKantenUndDachpunkte();
    TCADObjektListe liste;
    projekt->CollectByTypGUID(GetMengenTypGUID({htDachkanten, ktGrat}), liste);
    // The four outlines name eight hip edges; merged in pairs they leave four. Each of these hips
    // starts at an eaves corner, which gives the four points counted below.
    EXPECT_EQ(liste.size(), 4);
    liste.clear();
    projekt->CollectByTypGUID(GetMengenTypGUID({htDachpunkte, ptGratanfang}), liste);
    EXPECT_EQ(liste.size(), 4);
}

// --- roof points ------------------------------------------------------------------------------------

TEST_F(Dachkanten, RoofPointsOfSmallBuildings)
{
    struct Fall {
        const char* was;
        std::function<void(TProjekt&)> bauen;
        std::vector<std::pair<RPunkt, TDachPunktTyp>> punkte;
        std::vector<std::pair<TDachPunktTyp, int>> anzahlen;
    };
    // The foot of a valley between arms 120 degrees apart, after the formula in Sterndach with
    // half width 2: 2 / 0.866 = 2.309 from the centre, at 60 degrees the point (1.155, 2, 0). A
    // change of w there has to be made here too.
    const double d3 = 2 / std::sin(std::numbers::pi / 3);
    const Fall faelle[] = {
        {"gable roof",
         [](TProjekt& p) { Gebaeude(p, Satteldach()); },
         {{{0, 4, 3}, ptFirstanfang}, {{10, 4, 3}, ptFirstende}, {{0, 0, 0}, ptTrauf_Ortgang_links}},
         {{ptTrauf_Ortgang_links, 2}, {ptTrauf_Ortgang_rechts, 2}}},
        {"hipped roof, equal hips",
         [](TProjekt& p) { Gebaeude(p, Walmdach()); },
         {},
         {{ptWalmkappenAnfang, 1}, {ptWalmkappenEnde, 1}, {ptGratanfang, 4}}},
        {"hipped roof, unequal hips",
         [](TProjekt& p) { Gebaeude(p, Walmdach(3)); },
         {{{3, 4, 3}, ptSonderwalmkappe}, {{7, 4, 3}, ptSonderwalmkappe}, {{0, 0, 0}, ptGratanfang}},
         {}},
        {"pyramid", [](TProjekt& p) { Gebaeude(p, Zeltdach(4)); }, {{{0, 0, 3}, ptZeltdach_Spitze}}, {{ptGratanfang, 4}}},
        {"six equal hips", [](TProjekt& p) { Gebaeude(p, Zeltdach(6)); }, {{{0, 0, 3}, ptTurm_Spitze}}, {}},
        {"unequal hips",
         [](TProjekt& p) { Gebaeude(p, Zeltdach(0, 0, 10, 6)); },
         {{{5, 3, 3}, ptAsymetrischeTurmspitze}},
         {}},
        {"three ridges",
         [](TProjekt& p) { Gebaeude(p, Sterndach({0, 120, 240})); },
         {{{0, 0, 2}, ptFirst_T}, {{8, 0, 2}, ptFirstanfang}, {{d3 * 0.5, d3 * std::sqrt(3.0) / 2, 0}, ptKehlanfang}},
         {{ptKehlanfang, 3}, {ptTrauf_Ortgang_links, 3}, {ptTrauf_Ortgang_rechts, 3}}},
        {"four ridges",
         [](TProjekt& p) { Gebaeude(p, Sterndach({0, 80, 170, 270})); },
         {{{0, 0, 2}, ptFirstkreuz}},
         {{ptKehlanfang, 4}}},
        {"five ridges",
         [](TProjekt& p) { Gebaeude(p, Sterndach({0, 72, 144, 216, 288})); },
         {{{0, 0, 2}, ptFirstSonderkreuz}},
         {}},
        // Opposite arms give one ridge through the centre: only the valleys end there.
        {"cross of two ridges",
         [](TProjekt& p) { Gebaeude(p, Sterndach({0, 90, 180, 270})); },
         {{{0, 0, 2}, ptKehlKehlUebergang}},
         {{ptKehlanfang, 4}}},
        {"valley at eaves over another building's area",
         [](TProjekt& p) {
             Gebaeude(p, Sterndach({0, 90, 180, 270}));
             // A flat square from -3 to 3 at height 0 under the same cross. The valley foot
             // (2,2,0) now lies inside a foreign area and is filed as ptKehlauslauf, whereas the
             // cross alone gives ptKehlanfang.
             Gebaeude(p, {{{{-3, -3, 0}, ktTraufe}, {{-3, 3, 0}, ktTraufe}, {{3, 3, 0}, ktTraufe}, {{3, -3, 0}, ktTraufe}}});
         },
         {{{2, 2, 0}, ptKehlauslauf}},
         {}},
        {"three valleys", [](TProjekt& p) { Gebaeude(p, Trichter()); }, {{{0, 0, 0}, ptGully}}, {}},
        {"flat roof corners",
         [](TProjekt& p) { Gebaeude(p, FlachdachL()); },
         {{{0, 0, 0}, ptTraufaussenEcke}, {{3, 3, 0}, ptTraufInnenecke}, {{6, 3, 0}, ptTraufaussenEcke}},
         {{ptTraufaussenEcke, 5}, {ptTraufInnenecke, 1}}},
        {"wall", [](TProjekt& p) { Gebaeude(p, Rechteck(ktWand), ftWand); }, {}, {{ptWandpunkt, 4}}},
        {"no rule", [](TProjekt& p) { Gebaeude(p, Rechteck(ktSchnittKante)); }, {}, {{ptStart, 4}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // The rows share one project, so it is emptied before each one; edges and points of the
        // row before would otherwise enter the counts.
        projekt->Clear();
        f.bauen(*projekt);
        projekt->BaueKantenUndDachpunkte();
        for (const auto& [p, typ] : f.punkte)
            EXPECT_EQ(TypAn(p), typ) << p.X << ", " << p.Y << ", " << p.Z;
        for (const auto& [typ, n] : f.anzahlen)
            EXPECT_EQ(Anzahl(typ), n) << int(typ);
        EXPECT_EQ(projekt->TypPunkte->Count(), 0) << "the collection list is empty again";
        for (const auto& info : projekt->TypPunkte->Infos)
            for (int i = 0; i < info->Count(); ++i)
                EXPECT_EQ(info->Punkt(i)->Count(), 0) << "no edge ends left";
    }
}

TEST_F(Dachkanten, PitchedEavesCornerIsAlwaysAnInnerCorner)
{
    // Two eaves edges meeting on a sloped area: no flat area to test.
    Gebaeude(*projekt, {{{{0, 0, 0}, ktTraufe}, {{4, 0, 0}, ktTraufe}, {{4, 4, 3}, ktFirst}}});
    // The corner (4,0,0) is the one with eaves on both sides, and it sticks out in plan. On the
    // flat L such a corner is ptTraufaussenEcke; here, on a slope, it still becomes
    // ptTraufInnenecke.
    projekt->BaueKantenUndDachpunkte();
    EXPECT_EQ(Anzahl(ptTraufInnenecke), 1);
    EXPECT_EQ(TypAn({4, 0, 0}), ptTraufInnenecke);
}

TEST_F(Dachkanten, RoofPointsOfHiddenAreasStayHidden)
{
    TDach* dach = Gebaeude(*projekt, Satteldach());
    Gebaeude(*projekt, Satteldach(20));
    // The areas are hidden, not the building, and before the rebuild that files the points. A
    // gable roof has six points, four at the eaves corners and two at the ridge ends. The second
    // house starts at x = 20, ten away from the first, so no point belongs to both.
    for (int i = 0; i < dach->Count(); ++i)
        dach->Child(i)->SetVisible(false);
    projekt->BaueKantenUndDachpunkte();
    int sichtbar = 0, verborgen = 0;
    for (const auto& info : projekt->TypPunkte->Infos)
        for (int i = 0; i < info->Count(); ++i)
            (info->Punkt(i)->GetVisible() ? sichtbar : verborgen)++;
    EXPECT_EQ(sichtbar, 6);
    EXPECT_EQ(verborgen, 6);
}

// --- the user's choices -----------------------------------------------------------------------------

TEST_F(Dachkanten, UserSetTypeGoesIntoBothAreasAndSurvivesTheRebuild)
{
    TDach* dach = Gebaeude(*projekt, Satteldach());
    projekt->BaueKantenUndDachpunkte();
    int entfernt = 0;
    ObjektEntferntHook = [&](TCADBase*) { ++entfernt; };
    TKante* first = projekt->TypKanten->Info(ktFirst)->Kante(0);
    // Through the menu: ktPult among the alternatives of a ridge.
    first->GetPopupMenu()->Popup();
    TMenuItem* pult = nullptr;
    for (int i = 0; i < first->KantentypMenuItem->Count(); ++i)
        if (first->KantentypMenuItem->Items(i)->Tag == ktPult)
            pult = first->KantentypMenuItem->Items(i);
    ASSERT_NE(pult, nullptr);
    // Building the roof may have marked the project already; after the reset the mark can only
    // come from the click.
    projekt->ResetModified();
    ASSERT_TRUE(pult->Click());
    EXPECT_TRUE(projekt->IsModified());
    EXPECT_EQ(entfernt, 1);
    EXPECT_EQ(first->GetKantentyp(), ktPult);
    EXPECT_EQ(Kanten(ktFirst), 0);
    ASSERT_EQ(Kanten(ktPult), 1) << "moved to the list of its new type";
    EXPECT_EQ(projekt->TypKanten->Info(ktPult)->Kante(0), first);
    ASSERT_EQ(projekt->ManuelleKantentypen->Count(), 1);

    // In each area the corner that starts the ridge, and no other corner.
    for (int i = 0; i < dach->Count(); ++i) {
        auto* f = static_cast<TFlaeche*>(dach->Child(i));
        int gesetzt = 0;
        // The user's choice stands in Kantentyp beside AutoKantentyp, which keeps ktFirst. Both
        // areas need it on their own starting corner: they run along the ridge in opposite
        // directions, so these are different ends of it.
        for (int k = 0; k < f->Count(); ++k)
            if (f->Punkt(k)->Kantentyp != ktUnbekannt) {
                ++gesetzt;
                EXPECT_EQ(f->Punkt(k)->Kantentyp, ktPult);
                EXPECT_EQ(f->Punkt(k)->AutoKantentyp, ktFirst);
            }
        EXPECT_EQ(gesetzt, 1) << "area " << i;
    }

    projekt->BaueKantenUndDachpunkte();
    EXPECT_EQ(Kanten(ktFirst), 0);
    ASSERT_EQ(Kanten(ktPult), 1);
    EXPECT_EQ(Kanten(ktOrtLinks) + Kanten(ktOrtRechts), 4) << "the verges keep their types";
    EXPECT_EQ(projekt->TypKanten->Info(ktPult)->Kante(0)->StartPunkt->AutoKantentyp, ktFirst);
    EXPECT_EQ(projekt->ManuelleKantentypen->Count(), 1);

    // An entry whose edge is gone is dropped at the next rebuild.
    TPunkt a(50, 0, 0, false), b(60, 0, 0, false);
    // The edge from x = 50 to x = 60 lies far from the house, which ends at 10, and has no areas.
    // The list therefore goes from two entries back to one, and the entry for the ridge stays.
    projekt->ManuelleKantentypen->Add(new TKante(&a, &b, nullptr, nullptr));
    projekt->BaueKantenUndDachpunkte();
    EXPECT_EQ(projekt->ManuelleKantentypen->Count(), 1);
}

TEST_F(Dachkanten, UserTypeOnlyFromTheRecordedEdgesWhenTheCornersForgot)
{
    Gebaeude(*projekt, Satteldach());
    projekt->BaueKantenUndDachpunkte();
    // The free choice of the menu; ktRinne is no alternative of the eaves.
    TKante* traufe = projekt->TypKanten->Info(ktTraufe)->Kante(0);
    traufe->GetPopupMenu()->Popup();
    TMenuItem* frei = traufe->KantentypMenuItem->Items(traufe->KantentypMenuItem->Count() - 1);
    TMenuItem* rinne = nullptr;
    // The free choice is a menu with submenus, so the search calls itself; it is held in a
    // std::function, as a lambda has no name of its own inside its body. Just entries without
    // children count, since a submenu's Tag could by chance equal ktRinne.
    std::function<void(TMenuItem*)> suche = [&](TMenuItem* item) {
        for (int i = 0; i < item->Count(); ++i) {
            if (item->Items(i)->Count() == 0 && item->Items(i)->Tag == ktRinne)
                rinne = item->Items(i);
            suche(item->Items(i));
        }
    };
    suche(frei);
    ASSERT_NE(rinne, nullptr);
    ASSERT_TRUE(rinne->Click());
    EXPECT_EQ(Kanten(ktRinne), 1);
    // A roof solved again gives new corners without the explicit type.
    for (int i = 0; i < projekt->Child(0)->Count(); ++i) {
        // With Kantentyp wiped from the corners, the recorded edge is the remaining source of the
        // user's type. One of the two eaves must come back as ktRinne and the other stay ktTraufe.
        TCADBase* f = projekt->Child(0)->Child(i);
        for (int k = 0; k < f->Count(); ++k)
            static_cast<TPunkt*>(f->Child(k))->Kantentyp = ktUnbekannt;
    }
    projekt->BaueKantenUndDachpunkte();
    EXPECT_EQ(Kanten(ktRinne), 1);
    EXPECT_EQ(Kanten(ktTraufe), 1);
}

TEST_F(Dachkanten, TakeOffFlagGoesBackIntoTheCornersAndTheOriginalAreas)
{
    TDach* dach = Gebaeude(*projekt, Satteldach());
    // The copy has to be taken before the flag changes; otherwise it could not show that the later
    // change reaches the original areas as well.
    dach->SaveOriginalFlaechen();
    projekt->BaueKantenUndDachpunkte();
    TKantenTypInfo& traufen = *projekt->TypKanten->Info(ktTraufe);
    TKante* k = traufen.Kante(0);
    const RPunkt start = k->StartPunkt->GetPosition();
    k->SetAufmassAusgabe(false);
    EXPECT_FALSE(k->Flaeche1->FindEckpunkt(start)->GetAufmassAusgabe());
    int aus = 0;
    // The result of FindEckpunkt is checked before use, since not each area has a corner at this
    // position. An eaves corner belongs to one of the two areas, (0,0,0) to the south one and
    // (0,8,0) to the north one, so one original is changed and not both.
    for (int i = 0; i < dach->OriginalFlaechen->Count(); ++i)
        if (TPunkt* ecke = static_cast<TFlaeche*>(dach->OriginalFlaechen->Child(i))->FindEckpunkt(start);
            ecke && !ecke->GetAufmassAusgabe())
            ++aus;
    EXPECT_EQ(aus, 1) << "the original area that holds the edge";
    // Both eaves are 10 long. The argument false leaves out the deselected one; true counts it too
    // and gives 20.
    EXPECT_DOUBLE_EQ(traufen.GetMenge(false), 10);

    projekt->BaueKantenUndDachpunkte();
    EXPECT_DOUBLE_EQ(projekt->TypKanten->Info(ktTraufe)->GetMenge(false), 10) << "the choice survives";
    EXPECT_DOUBLE_EQ(projekt->TypKanten->Info(ktTraufe)->GetMenge(true), 20);

    TKante* w = projekt->TypKanten->Info(ktTraufe)->Kante(1);
    // The Windsog flag takes the same way back to the starting corner, here read without a rebuild
    // in between.
    w->SetWindsog(false);
    EXPECT_FALSE(w->Flaeche1->FindEckpunkt(w->StartPunkt->GetPosition())->GetWindsog());
}

} // namespace
