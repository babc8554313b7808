// The intersection in space of a building's planes into closed roof areas.

#include "CadTestSupport.h"
#include "DachTestSupport.h"
#include "building/DachSchnittpruefung.h"
#include "cad/Schnittobjekte.h"
#include "project/Projekt.h"

#include <cmath>
#include <random>

using namespace cadtest;
using namespace dachtest;

namespace {

class DachVerschneiden : public CadFixture {};

// Everything the intersection may change, as text.
QString Zustand(const TDach& dach)
{
    QString t;
    for (int i = 0; i < dach.Count(); ++i) {
        auto* f = dynamic_cast<TFlaeche*>(dach.Child(i));
        if (!f)
            continue;
        t += QStringLiteral("%1 %2 %3 %4:").arg(f->Name).arg(int(f->Typ)).arg(f->Alpha).arg(f->Gamma);
        for (const RPunkt& p : Ecken(*f))
            t += QStringLiteral(" %1/%2/%3").arg(p.X).arg(p.Y).arg(p.Z);
        t += QLatin1Char('\n');
    }
    return t + QStringLiteral("hilfs %1").arg(dach.Hilfsflaechen->Count());
}

bool HatEcke(const TFlaeche& f, const RPunkt& p)
{
    for (const RPunkt& e : Ecken(f))
        if (IsSamePunkt(e, p))
            return true;
    return false;
}

int FlaechenMitEcken(const TDach& dach, std::initializer_list<RPunkt> ecken)
{
    int n = 0;
    for (TFlaeche* f : Dachflaechen(dach)) {
        bool alle = true;
        for (const RPunkt& p : ecken)
            alle = alle && HatEcke(*f, p);
        n += alle;
    }
    return n;
}

// The area in space (the normal's length by Newell's rule).
double Flaeche3D(TFlaeche& f)
{
    const auto e = Ecken(f);
    RPunkt n;
    for (size_t i = 0; i < e.size(); ++i) {
        const RPunkt& p = e[i];
        const RPunkt& q = e[(i + 1) % e.size()];
        n.X += (p.Y - q.Y) * (p.Z + q.Z);
        n.Y += (p.Z - q.Z) * (p.X + q.X);
        n.Z += (p.X - q.X) * (p.Y + q.Y);
    }
    return std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z) / 2;
}

double Summe(const std::vector<TFlaeche*>& flaechen, double (*wert)(TFlaeche&))
{
    double s = 0;
    for (TFlaeche* f : flaechen)
        s += wert(*f);
    return s;
}

// Solved: every face closed, simple and planar, their plan areas adding up
// to the eaves ring's.
::testing::AssertionResult Geschlossen(const TDach& dach, double ringflaeche)
{
    double plan = 0;
    for (TFlaeche* f : Dachflaechen(dach)) {
        if (f->Alpha >= 90 || IsEqual(f->Alpha, 90))
            continue; // vertical: nothing in plan
        REbene e;
        f->GetEbene(e);
        if (!IstGeschlossenePlanflaeche(Ecken(*f), e))
            return ::testing::AssertionFailure() << "open face " << f->Name.toStdString();
        plan += std::fabs(Planflaeche(*f));
    }
    if (std::fabs(plan - ringflaeche) > 1e-3 * std::max(1.0, ringflaeche))
        return ::testing::AssertionFailure() << "plan " << plan << " ring " << ringflaeche;
    return ::testing::AssertionSuccess();
}

TEST_F(DachVerschneiden, HippedRoofOfARectangle)
{
    auto dach = DachAusGrundriss(Rechteck(10, 8), 45, 3, 0.5);
    dach->IntersectFlaechen(true, false);
    const auto flaechen = Dachflaechen(*dach);
    ASSERT_EQ(flaechen.size(), 4u);
    EXPECT_TRUE(GleicherUmlauf(Ecken(*flaechen[0]), {{-0.5, -0.5, 3}, {10.5, -0.5, 3}, {6, 4, 7.5}, {4, 4, 7.5}}));
    EXPECT_EQ(FlaechenMitEcken(*dach, {{4, 4, 7.5}, {6, 4, 7.5}}), 2); // the ridge
    EXPECT_EQ(flaechen[1]->Count(), 3);
    EXPECT_EQ(flaechen[3]->Count(), 3);
    EXPECT_NEAR(Summe(flaechen, Flaeche3D), 99 * std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(dach->MinTraufhoehe, 3, 1e-9);
    EXPECT_TRUE(Geschlossen(*dach, 99));
    // The working lists are empty again.
    EXPECT_EQ(dach->Schnittgeraden->Count(), 0);
    EXPECT_EQ(dach->Schnittknoten->Count(), 0);
    EXPECT_FALSE(dach->Traufumriss);
}

TEST_F(DachVerschneiden, SquareWithEqualPitchesMeetsInOneApex)
{
    auto dach = DachAusGrundriss(Rechteck(8, 8), 30, 2, 0);
    dach->IntersectFlaechen(true, false);
    const RPunkt spitze{4, 4, 2 + 4 * std::tan(DegToRad(30.0))};
    ASSERT_EQ(Dachflaechen(*dach).size(), 4u);
    for (TFlaeche* f : Dachflaechen(*dach)) {
        EXPECT_EQ(f->Count(), 3) << f->Name.toStdString();
        EXPECT_TRUE(HatEcke(*f, spitze)) << f->Name.toStdString();
    }
}

TEST_F(DachVerschneiden, HigherEavesOfTheNeighbourGivesThePlanCornersBelowIt)
{
    // The right side's eaves lies a metre higher than the others.
    auto dach = DachAusGrundriss(Rechteck(10, 8), {{45, 3}, {45, 4}, {45, 3}, {45, 3}}, 0, false);
    dach->IntersectFlaechen(true, false);
    const auto flaechen = Dachflaechen(*dach);
    ASSERT_EQ(flaechen.size(), 4u);
    auto lagen = [](const TFlaeche& f) {
        std::vector<int> l;
        for (int i = 0; i < f.Count(); ++i)
            l.push_back(f.Punkt(i)->Lage);
        return l;
    };
    // Front: the plan corner under the higher eaves first, then its start on it.
    EXPECT_EQ(lagen(*flaechen[0]).front(), 2);
    EXPECT_TRUE(IsSamePunkt(flaechen[0]->Punkt(0)->GetPosition(), {10, 0, 3}));
    EXPECT_TRUE(IsSamePunkt(flaechen[0]->Punkt(1)->GetPosition(), {10, 1, 4}));
    EXPECT_EQ(flaechen[0]->Punkt(1)->Lage, 0);
    // Back: the end on the higher eaves, then the plan corner below it.
    EXPECT_EQ(lagen(*flaechen[2]).back(), 3);
    EXPECT_TRUE(IsSamePunkt(flaechen[2]->Punkt(flaechen[2]->Count() - 1)->GetPosition(), {10, 8, 3}));
    EXPECT_DOUBLE_EQ(dach->MinTraufhoehe, 3);
    EXPECT_TRUE(Geschlossen(*dach, 80));
}

TEST_F(DachVerschneiden, LAndTFootprintsGiveTheirValleys)
{
    struct Fall {
        const char* name;
        std::vector<Planpunkt> grundriss;
        RPunkt traufe, kehlenende; // of one valley
    };
    const Fall faelle[] = {
        {"L", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, {4, 4, 3}, {2, 2, 5}},
        {"T", {{0, 0}, {12, 0}, {12, 4}, {8, 4}, {8, 10}, {4, 10}, {4, 4}, {0, 4}}, {8, 4, 3}, {6, 2, 5}},
    };
    for (const Fall& f : faelle) {
        auto dach = DachAusGrundriss(f.grundriss, {{45, 3}}, 0, false);
        dach->IntersectFlaechen(true, false);
        EXPECT_EQ(Dachflaechen(*dach).size(), f.grundriss.size()) << f.name;
        EXPECT_EQ(FlaechenMitEcken(*dach, {f.traufe, f.kehlenende}), 2) << f.name;
        EXPECT_TRUE(Geschlossen(*dach, Planflaeche(f.grundriss))) << f.name;
    }
}

TEST_F(DachVerschneiden, FacesOfOnePlaneSplitByANotchBecomeOne)
{
    // A bay of 4 x 1.5 in front of the front side.
    const std::vector<Planpunkt> grundriss{{0, 0}, {3, 0}, {3, -1.5}, {7, -1.5}, {7, 0}, {10, 0}, {10, 8}, {0, 8}};
    auto dach = DachAusGrundriss(grundriss, {{45, 3}}, 0, false);
    dach->IntersectFlaechen(true, false);
    const auto flaechen = Dachflaechen(*dach);
    EXPECT_EQ(flaechen.size(), grundriss.size() - 1);
    EXPECT_EQ(FlaechenMitEcken(*dach, {{0, 0, 3}, {10, 0, 3}}), 1);
    EXPECT_TRUE(Geschlossen(*dach, Planflaeche(grundriss)));
}

TEST_F(DachVerschneiden, AHorizontalAreaCutsTheHipsIntoAPlateau)
{
    auto dach = DachAusGrundriss(Rechteck(10, 8), 45, 3, 0);
    auto* oben = new TFlaeche();
    oben->Init(ftDach, {0, 0, 5}, 0, 0, 0, 0, QStringLiteral("Plateau"), 10, itNone);
    dach->Add(oben);
    dach->IntersectFlaechen(true, false);
    const auto flaechen = Dachflaechen(*dach);
    ASSERT_EQ(flaechen.size(), 5u);
    EXPECT_TRUE(GleicherUmlauf(Ecken(*flaechen[0]), {{0, 0, 3}, {10, 0, 3}, {8, 2, 5}, {2, 2, 5}}));
    EXPECT_EQ(flaechen[4]->Count(), 4);
    EXPECT_EQ(FlaechenMitEcken(*dach, {{2, 2, 5}, {8, 2, 5}, {8, 6, 5}, {2, 6, 5}}), 1);
    EXPECT_TRUE(Geschlossen(*dach, 80));
}

TEST_F(DachVerschneiden, WithoutARoofAreaOfAtMost89DegreesNothingChanges)
{
    auto dach = DachAusGrundriss(Rechteck(10, 8), 90, 3, 0);
    const QString vorher = Zustand(*dach);
    dach->IntersectFlaechen(true, false);
    EXPECT_EQ(Zustand(*dach), vorher);
    EXPECT_EQ(dach->MinTraufhoehe, 0);
}

TEST_F(DachVerschneiden, AuxiliaryPlanesAreSetAsideVerticalRoofAreasStayAndAreCloned)
{
    // A gable roof: front and back at 45, the right gable an auxiliary plane,
    // the left one a vertical roof area.
    auto dach = DachAusGrundriss(Rechteck(10, 8), {{45, 3}, {90, 3}, {45, 3}, {90, 3}}, 0, false);
    auto flaechen = Dachflaechen(*dach);
    flaechen[1]->Temp = true;
    dach->Hilfsflaechen->Add(new TFlaeche());
    dach->IntersectFlaechen(true, false);
    flaechen = Dachflaechen(*dach);
    ASSERT_EQ(flaechen.size(), 3u);
    EXPECT_EQ(flaechen[2]->Name, QStringLiteral("Dachfläche 4"));
    ASSERT_EQ(dach->Hilfsflaechen->Count(), 2);
    EXPECT_EQ(static_cast<TFlaeche*>(dach->Hilfsflaechen->Child(0))->Name, QStringLiteral("Dachfläche 2"));
    EXPECT_EQ(static_cast<TFlaeche*>(dach->Hilfsflaechen->Child(1))->Name, QStringLiteral("Dachfläche 4"));
    EXPECT_TRUE(GleicherUmlauf(Ecken(*flaechen[0]), {{0, 0, 3}, {10, 0, 3}, {10, 4, 7}, {0, 4, 7}}));
}

TEST_F(DachVerschneiden, RefusedBuildingsRaiseAndStayAsTheyWere)
{
    struct Fall {
        const char* name;
        std::unique_ptr<TDach> dach;
        QString meldung;
    };
    // Two neighbouring sides on one line give two planes without a common line.
    auto parallel = DachAusGrundriss({{0, 0}, {5, 0}, {10, 0}, {10, 8}, {0, 8}}, {{45, 3}}, 0, false);
    // A footprint crossing itself.
    auto kreuz = DachAusGrundriss({{0, 0}, {10, 0}, {10, 8}, {6, 8}, {6, -4}, {4, -4}, {4, 8}, {0, 8}}, {{45, 3}}, 0,
                                  false);
    // A courtyard: the outer ring, then the inner one (clockwise, rising away
    // from the yard), as one list of planes.
    auto hof = DachAusGrundriss(Rechteck(12, 12), {{45, 3}}, 0, false);
    auto innen = DachAusGrundriss({{4, 8}, {8, 8}, {8, 4}, {4, 4}}, {{45, 3}}, 0, false);
    // The same with the seam between sides of equal direction: their planes
    // meet in a line along both eaves.
    auto hof2 = DachAusGrundriss(Rechteck(12, 12), {{45, 3}}, 0, false);
    auto innen2 = DachAusGrundriss({{4, 4}, {4, 8}, {8, 8}, {8, 4}}, {{45, 3}}, 0, false);
    while (innen2->Count() > 0)
        hof2->Add(innen2->Extract(0));
    while (innen->Count() > 0)
        hof->Add(innen->Extract(0));
    // A plane rising from an eaves parallel to its neighbour's, more steeply.
    auto traufe = DachAusGrundriss(Rechteck(10, 8), 45, 3, 0);
    auto* steil = new TFlaeche();
    steil->Init(ftDach, {0, 2, 4}, 60, 0, 0, 0, QStringLiteral("steil"), 10, itNone);
    traufe->Insert(traufe->IndexOf(Dachflaechen(*traufe)[0]) + 1, steil);

    Fall faelle[] = {
        {"parallel", std::move(parallel), QStringLiteral("Zwei benachbarte Flächen gleichen Typs haben keine Schnittgerade!")},
        {"crossing", std::move(kreuz),
         QStringLiteral("Das Dach lässt sich nicht ausmitteln: der Traufumriss ist kein einfaches Vieleck.")},
        // The seams make the ring a simple C, but the planes do not close it.
        {"courtyard", std::move(hof),
         QStringLiteral("Das Dach lässt sich nicht ausmitteln: die Fläche \"Dachfläche 3\" bleibt offen.")},
        {"courtyard seam", std::move(hof2),
         QStringLiteral("Traufkante (linke Seite) findet keinen Schnittpunkt mit Flächenschnittgerade!")},
        {"eaves", std::move(traufe),
         QStringLiteral("Traufkante (linke Seite) findet keinen Schnittpunkt mit Flächenschnittgerade!")},
    };
    for (Fall& f : faelle) {
        auto* hilfs = new TFlaeche();
        f.dach->Hilfsflaechen->Add(hilfs);
        std::vector<TCADBase*> kinder;
        for (int i = 0; i < f.dach->Count(); ++i)
            kinder.push_back(f.dach->Child(i));
        const QString vorher = Zustand(*f.dach);
        try {
            f.dach->IntersectFlaechen(true, false);
            ADD_FAILURE() << f.name << " solved";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message().toStdString(), f.meldung.toStdString()) << f.name;
        }
        EXPECT_EQ(Zustand(*f.dach), vorher) << f.name;
        // The very objects are back, so whatever points at them still may.
        ASSERT_EQ(f.dach->Count(), int(kinder.size())) << f.name;
        for (int i = 0; i < f.dach->Count(); ++i)
            EXPECT_EQ(f.dach->Child(i), kinder[size_t(i)]) << f.name << " " << i;
        EXPECT_EQ(f.dach->Hilfsflaechen->Child(0), hilfs) << f.name;
        EXPECT_EQ(f.dach->Schnittgeraden->Count(), 0) << f.name;
        EXPECT_EQ(f.dach->Schnittknoten->Count(), 0) << f.name;
        EXPECT_FALSE(f.dach->Traufumriss) << f.name;
    }
}

TEST_F(DachVerschneiden, ARepeatedEavesLineIsReportedAndPassedOver)
{
    // A vertical plane through the front hip between the front and the
    // right side: its line with either of them is the hip.
    auto dach = DachAusGrundriss(Rechteck(10, 8), 45, 3, 0);
    auto* senkrecht = new TFlaeche();
    senkrecht->Init(ftDach, {10, 0, 3}, 90, 0, 225, 0, QStringLiteral("senkrecht"), 5, itNone);
    dach->Insert(dach->IndexOf(Dachflaechen(*dach)[0]) + 1, senkrecht);
    dach->IntersectFlaechen(true, false);
    EXPECT_EQ(boxes.messages, QStringList{QStringLiteral("falsch")});
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("falsch")));
    // The hip is followed once and the roof closes as without the plane,
    // which stays as a vertical roof area.
    EXPECT_TRUE(Geschlossen(*dach, 80));
    EXPECT_EQ(Dachflaechen(*dach).size(), 5u);
    EXPECT_EQ(dach->Hilfsflaechen->Count(), 1);
}

TEST_F(DachVerschneiden, SolvingWithoutAutomaticStepsGivesOnlyTheEavesCorners)
{
    auto dach = DachAusGrundriss(Rechteck(10, 8), 45, 3, 0.5);
    dach->IntersectFlaechen(true, false);
    dach->AusmittelnOhneAutomatik();
    for (int i = 0; i < dach->Count(); ++i) {
        auto* f = static_cast<TFlaeche*>(dach->Child(i));
        ASSERT_EQ(f->Count(), 2) << f->Name.toStdString();
        EXPECT_EQ(f->Punkt(0)->Lage, 0);
        EXPECT_EQ(f->Punkt(1)->Lage, 1);
    }
    const auto flaechen = Dachflaechen(*dach);
    EXPECT_TRUE(IsSamePunkt(flaechen[0]->Punkt(0)->GetPosition(), {10.5, -0.5, 3}));
    EXPECT_TRUE(IsSamePunkt(flaechen[0]->Punkt(1)->GetPosition(), {-0.5, -0.5, 3}));
    // Walls take part: their base corners where the base lines meet, the
    // front wall's eaves starting at the left wall.
    auto* wand = static_cast<TFlaeche*>(dach->Child(0));
    EXPECT_TRUE(IsSamePunkt(wand->Punkt(0)->GetPosition(), {0, 0, 0}));
    EXPECT_TRUE(IsSamePunkt(wand->Punkt(1)->GetPosition(), {10, 0, 0}));
    EXPECT_FALSE(dach->Traufumriss);
}

TEST_F(DachVerschneiden, ChecksOfRingsAndFaces)
{
    struct Fall {
        const char* name;
        std::vector<RPunkt> ecken;
        bool einfach;
    };
    const Fall faelle[] = {
        {"square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true},
        {"two corners", {{0, 0, 0}, {1, 0, 0}}, false},
        {"bow tie", {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}}, false},
        {"repeated corner", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}}, false},
        {"folding back", {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {0, 1, 0}}, false},
        {"touching itself", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2, 0, 0}, {0, 4, 0}}, false},
        {"flat", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false},
        {"concave", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2, 1, 0}, {0, 4, 0}}, true},
    };
    REbene waagerecht;
    CalcEbene({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, waagerecht);
    for (const Fall& f : faelle) {
        EXPECT_EQ(IstEinfacherTraufring(f.ecken), f.einfach) << f.name;
        EXPECT_EQ(IstGeschlossenePlanflaeche(f.ecken, waagerecht), f.einfach) << f.name;
    }
    // A steep face is judged in its own plane, a corner off it fails.
    REbene steil;
    CalcEbene({0, 0, 0}, {1, 0, 0}, {0, 0.01, 1}, steil);
    EXPECT_TRUE(IstGeschlossenePlanflaeche({{0, 0, 0}, {1, 0, 0}, {1, 0.01, 1}, {0, 0.01, 1}}, steil));
    EXPECT_FALSE(IstGeschlossenePlanflaeche({{0, 0, 0}, {1, 0, 0}, {1, 0.11, 1}, {0, 0.01, 1}}, steil));
}

// The edge lengths of a solved roof in space, by what each edge is: eaves
// (the only edge of its face at the eaves height), ridge (horizontal above
// it), hip (its faces fall away on both sides) or valley (they rise).
struct Kantenlaengen {
    double traufe = 0, first = 0, grat = 0, kehle = 0;
};

Kantenlaengen Kantenmasse(const TDach& dach, double traufhoehe)
{
    Kantenlaengen k;
    for (TFlaeche* f : Dachflaechen(dach)) {
        const auto e = Ecken(*f);
        REbene ebene;
        f->GetEbene(ebene);
        // Uphill in plan, and the side of the face's inside (left for a
        // counter-clockwise ring).
        const double gx = -ebene.A / ebene.C, gy = -ebene.B / ebene.C;
        const double umlauf = Planflaeche(*f) > 0 ? 1 : -1;
        for (size_t i = 0; i < e.size(); ++i) {
            const RPunkt& a = e[i];
            const RPunkt& b = e[(i + 1) % e.size()];
            const double l = CalcAbstand(a, b);
            if (l < 1e-6)
                continue;
            if (IsEqual(a.Z, b.Z)) {
                (IsEqual(a.Z, traufhoehe) ? k.traufe : k.first) += IsEqual(a.Z, traufhoehe) ? l : l / 2;
                continue;
            }
            const double innen = umlauf * (-(b.Y - a.Y) * gx + (b.X - a.X) * gy);
            (innen > 0 ? k.kehle : k.grat) += l / 2;
        }
    }
    return k;
}

// A footprint whose two sides on x = 1 lie in one plane, with a bay of
// 5 m between them: its straight skeleton, from every start corner and
// turned, and every point of the eaves ring under exactly one face. The
// merged face once ran across the bay, leaving 6.25 m² uncovered and as
// much covered twice, and the plan area alone did not see it.
TEST_F(DachVerschneiden, CoplanarFacesAcrossABayKeepTheirOwnOutlines)
{
    const std::vector<Planpunkt> grundriss{{1, 10}, {1, 6}, {0, 6}, {0, 1}, {1, 1}, {1, 0}, {6, 0}, {6, 6},
                                           {7, 6}, {7, 1}, {16.5, 1}, {16.5, 8.5}, {15, 8.5}, {15, 10}};
    const size_t n = grundriss.size();
    for (double drehung : {0.0, 90.0, 33.0, 211.5})
        for (size_t start = 0; start < n; ++start) {
            const double c = std::cos(DegToRad(drehung)), s = std::sin(DegToRad(drehung));
            std::vector<Planpunkt> ring;
            for (size_t i = 0; i < n; ++i) {
                const Planpunkt p = grundriss[(start + i) % n];
                ring.push_back({c * p.x - s * p.y + 200, s * p.x + c * p.y - 50});
            }
            const std::string name = "turned " + std::to_string(drehung) + ", start " + std::to_string(start);
            auto dach = DachAusGrundriss(ring, {{45, 3}}, 0, false);
            try {
                dach->IntersectFlaechen(true, false);
            } catch (const Exception& e) {
                ADD_FAILURE() << name << ": " << e.Message().toStdString();
                continue;
            }
            const Kantenlaengen k = Kantenmasse(*dach, 3);
            EXPECT_NEAR(k.traufe, 63, 1e-3) << name;
            EXPECT_NEAR(k.first, 13.5, 1e-3) << name;
            EXPECT_NEAR(k.grat, 53.26, 5e-3) << name;
            EXPECT_NEAR(k.kehle, 22.08, 5e-3) << name;
            EXPECT_TRUE(Geschlossen(*dach, Planflaeche(ring))) << name;
        }
}

// The merge step on its own: two closed areas of one plane meeting at the
// common end of two lines.
class OffenesDach : public TDach {
public:
    using TDach::VereinigeKoplanareFlaechen;
};

TFlaeche* GeschlosseneFlaeche(TDach& dach, const QString& name, std::initializer_list<RPunkt> ecken, double gamma = 0)
{
    auto* f = new TFlaeche();
    const RPunkt start = *ecken.begin();
    f->Init(ftDach, start, 45, 0, gamma, 0, name, 2, itNone);
    quint8 lage = 0;
    for (const RPunkt& p : ecken) {
        auto* ecke = new TPunkt(p, false);
        ecke->Lage = lage;
        lage = lage == 0 ? 1 : 4;
        f->Add(ecke);
    }
    dach.Add(f);
    return f;
}

TEST_F(DachVerschneiden, AMergeOfOnePlaneCoversExactlyTheTwoAreas)
{
    struct Fall {
        const char* name;
        std::vector<RPunkt> zweite; // the second area of the plane z = 3 + y
        RPunkt vStart;
        std::vector<RPunkt> umriss; // of the first area after the step
        int flaechen;               // roof areas after the step
    };
    // The first area is the square (0,0) (2,0) (2,2) (0,2); the lines end in
    // (2,2), where the areas beside them keep a corner.
    const std::vector<RPunkt> quadrat{{0, 0, 3}, {2, 0, 3}, {2, 2, 5}, {0, 2, 5}};
    const Fall faelle[] = {
        {"side by side", {{2, 0, 3}, {4, 0, 3}, {4, 2, 5}, {2, 2, 5}}, {4, 0, 3},
         {{0, 0, 3}, {2, 0, 3}, {4, 0, 3}, {4, 2, 5}, {2, 2, 5}, {0, 2, 5}}, 3},
        {"touching at the node", {{2, 2, 5}, {4, 2, 5}, {4, 4, 7}, {2, 4, 7}}, {4, 4, 7}, quadrat, 4},
        {"apart", {{3, 0, 3}, {5, 0, 3}, {5, 2, 5}, {3, 2, 5}}, {5, 0, 3}, quadrat, 4},
    };
    for (const Fall& f : faelle) {
        OffenesDach dach;
        TFlaeche* a = GeschlosseneFlaeche(dach, QStringLiteral("A"), {quadrat[0], quadrat[1], quadrat[2], quadrat[3]});
        auto* b = new TFlaeche();
        b->Init(ftDach, f.zweite.front(), 45, 0, 0, 0, QStringLiteral("B"), 2, itNone);
        for (const RPunkt& p : f.zweite)
            b->Add(new TPunkt(p, false));
        dach.Add(b);
        TFlaeche* c = GeschlosseneFlaeche(dach, QStringLiteral("C"), {{0, 2, 5}, {0, 0, 3}, {-1, 1, 4}}, 90);
        TFlaeche* d = GeschlosseneFlaeche(dach, QStringLiteral("D"), {{4, 2, 5}, {4, 0, 3}, {5, 1, 4}}, 270);
        TCADBase knoten;
        auto knotenBei = [&](const RPunkt& p) {
            auto* k = new TTempRaumschnittpunkt();
            k->X = p.X, k->Y = p.Y, k->Z = p.Z;
            knoten.Add(k);
            return k;
        };
        auto* u = new TTempSchnittgerade();
        u->Flaechen = {a, c};
        u->Start = knotenBei({0, 0, 3});
        u->Ende = knotenBei({2, 2, 5});
        auto* v = new TTempSchnittgerade();
        v->Flaechen = {b, d};
        v->Start = knotenBei(f.vStart);
        v->Ende = knotenBei(f.name == std::string("apart") ? RPunkt{3, 2, 5} : RPunkt{2, 2, 5});
        dach.Schnittgeraden->Add(u);
        dach.Schnittgeraden->Add(v);
        const double vorher = std::fabs(Planflaeche(*a)) + std::fabs(Planflaeche(*b));

        dach.VereinigeKoplanareFlaechen(*u, *v);

        const auto flaechen = Dachflaechen(dach);
        EXPECT_EQ(int(flaechen.size()), f.flaechen) << f.name;
        EXPECT_EQ(flaechen.front(), a) << f.name;
        EXPECT_TRUE(GleicherUmlauf(Ecken(*a), f.umriss)) << f.name;
        REbene e;
        a->GetEbene(e);
        EXPECT_TRUE(IstGeschlossenePlanflaeche(Ecken(*a), e)) << f.name;
        double summe = 0;
        for (TFlaeche* g : flaechen)
            if (g != c && g != d)
                summe += std::fabs(Planflaeche(*g));
        EXPECT_NEAR(summe, vorher, 1e-9) << f.name;
        // The lines of the merged area name the one that stays.
        EXPECT_EQ(v->Flaechen.front(), f.flaechen == 3 ? a : b) << f.name;
        EXPECT_EQ(a->Punkt(0)->Lage, 0) << f.name;
    }
}

// The cover check: plan areas that add up to the ring's are not enough.
TEST_F(DachVerschneiden, TheCoverCheckSeesFacesThatOverlapAndLeaveAGap)
{
    using Polygon = std::vector<RPunkt>;
    const Polygon quadrat{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
    // The faces of the bay footprint as the merge across the bay left them:
    // the first runs across the bay and cuts off the corner (3.5, 7.5).
    const std::vector<Polygon> falscheBucht{
        {{1, 6, 3}, {1, 1, 3}, {1, 0, 3}, {3.5, 3.5, 5.5}, {1, 10, 3}},
        {{0, 6, 3}, {2.5, 3.5, 5.5}, {3.5, 3.5, 5.5}, {1, 6, 3}},
        {{0, 1, 3}, {2.5, 3.5, 5.5}, {0, 6, 3}},
        {{1, 1, 3}, {3.5, 3.5, 5.5}, {2.5, 3.5, 5.5}, {0, 1, 3}},
        {{6, 0, 3}, {3.5, 2.5, 5.5}, {1, 0, 3}},
        {{6, 6, 3}, {4, 8, 5}, {3.5, 7.5, 5.5}, {3.5, 3.5, 5.5}, {3.5, 2.5, 5.5}, {6, 0, 3}},
        {{7, 6, 3}, {9, 8, 5}, {4, 8, 5}, {6, 6, 3}},
        {{7, 1, 3}, {11, 5, 7}, {11, 6, 7}, {9, 8, 5}, {7, 6, 3}},
        {{16.5, 1, 3}, {12.75, 4.75, 6.75}, {11.25, 4.75, 6.75}, {11, 5, 7}, {7, 1, 3}},
        {{16.5, 8.5, 3}, {12.75, 4.75, 6.75}, {16.5, 1, 3}},
        {{15, 8.5, 3}, {11.25, 4.75, 6.75}, {12.75, 4.75, 6.75}, {16.5, 8.5, 3}},
        {{15, 10, 3}, {11, 6, 7}, {11, 5, 7}, {11.25, 4.75, 6.75}, {15, 8.5, 3}},
        {{1, 10, 3}, {3.5, 7.5, 5.5}, {4, 8, 5}, {9, 8, 5}, {11, 6, 7}, {15, 10, 3}},
    };
    const Polygon bucht{{1, 10, 0}, {1, 6, 0}, {0, 6, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {6, 0, 0},
                        {6, 6, 0}, {7, 6, 0}, {7, 1, 0}, {16.5, 1, 0}, {16.5, 8.5, 0}, {15, 8.5, 0}, {15, 10, 0}};
    // The same faces with the first one replaced by the two it should have been.
    std::vector<Polygon> richtigeBucht(falscheBucht.begin() + 1, falscheBucht.end());
    richtigeBucht.push_back({{1, 6, 3}, {3.5, 3.5, 5.5}, {3.5, 7.5, 5.5}, {1, 10, 3}});
    richtigeBucht.push_back({{1, 0, 3}, {3.5, 2.5, 5.5}, {3.5, 3.5, 5.5}, {1, 1, 3}});
    struct Fall {
        const char* name;
        std::vector<Polygon> flaechen;
        Polygon ring;
        bool gedeckt;
    };
    const RPunkt weit{812345.67, 5432109.87, 0};
    auto verschoben = [&](const Polygon& p) {
        Polygon q;
        for (const RPunkt& e : p)
            q.push_back({e.X + weit.X, e.Y + weit.Y, e.Z});
        return q;
    };
    const Fall faelle[] = {
        {"two halves", {{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2, 4, 0}}, {{0, 0, 0}, {2, 4, 0}, {0, 4, 0}}}, quadrat,
         true},
        // A corner of two faces on the edge of the third.
        {"T junction",
         {{{0, 0, 0}, {2, 0, 0}, {2, 4, 0}, {0, 4, 0}}, {{2, 0, 0}, {4, 0, 0}, {4, 2, 0}, {2, 2, 0}},
          {{2, 2, 0}, {4, 2, 0}, {4, 4, 0}, {2, 4, 0}}},
         quadrat, true},
        {"T junction, a face short",
         {{{0, 0, 0}, {2, 0, 0}, {2, 4, 0}, {0, 4, 0}}, {{2, 0, 0}, {4, 0, 0}, {4, 2, 0}, {2, 2, 0}}}, quadrat, false},
        {"clockwise faces", {{{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}}}, quadrat, true},
        {"one half twice", {{{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}}, {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}}},
         quadrat, false},
        // Overlapping without leaving a gap: the whole ring is covered, its lower half twice.
        {"square and its lower half", {quadrat, {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}}}, quadrat, false},
        {"beyond the ring",
         {{{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}}, {{0, 4, 0}, {4, 4, 0}, {4, 6, 0}, {0, 6, 0}}}, quadrat, false},
        {"nothing", {}, quadrat, false},
        {"bay, merged across", falscheBucht, bucht, false},
        {"bay, skeleton", richtigeBucht, bucht, true},
        {"far away", {verschoben(quadrat)}, verschoben(quadrat), true},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(DeckenDenRingGenau(f.flaechen, f.ring), f.gedeckt) << f.name;
    // The merged face's plan area added up with the others to the ring's.
    double plan = 0;
    for (const Polygon& p : falscheBucht)
        plan += std::fabs(Planflaeche(p));
    EXPECT_NEAR(plan, std::fabs(Planflaeche(bucht)), 1e-9);
}

// Two areas of one plane become one only where their union is one simple
// polygon: a C and the square that closes its mouth leave a hole between them.
TEST_F(DachVerschneiden, TwoAreasMergeOnlyIntoOneSimplePolygon)
{
    using Polygon = std::vector<RPunkt>;
    const Polygon c{{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {1, 1, 0}, {1, 2, 0}, {3, 2, 0}, {3, 3, 0}, {0, 3, 0}};
    const struct {
        const char* name;
        Polygon a, b;
        size_t ecken; // of the union, 0 for none
    } faelle[] = {
        {"side by side", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {{2, 0, 0}, {4, 0, 0}, {4, 2, 0}, {2, 2, 0}}, 6},
        {"C and the square filling its mouth", c, {{1, 1, 0}, {3, 1, 0}, {3, 2, 0}, {1, 2, 0}}, 6},
        {"C and the square closing its mouth", c, {{2, 1, 0}, {3, 1, 0}, {3, 2, 0}, {2, 2, 0}}, 0},
        {"touching at a corner", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {{2, 2, 0}, {4, 2, 0}, {4, 4, 0}, {2, 4, 0}}, 0},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Planvereinigung(f.a, f.b).size(), f.ecken) << f.name;
}

// --- robustness -----------------------------------------------------------------------------

struct Ausgang {
    bool geloest = false;
    QString fehler;
};

// Solves the building; a refusal must leave it as it was.
Ausgang Loesen(TDach& dach, const std::vector<Planpunkt>& grundriss, double ueberstand, const std::string& name)
{
    const QString vorher = Zustand(dach);
    Ausgang a;
    try {
        dach.IntersectFlaechen(true, false);
        a.geloest = true;
    } catch (const Exception& e) {
        a.fehler = e.Message();
        EXPECT_EQ(Zustand(dach), vorher) << name;
    }
    if (a.geloest) {
        EXPECT_TRUE(Geschlossen(dach, Planflaeche(Traufring(grundriss, ueberstand)))) << name;
    }
    return a;
}

TEST_F(DachVerschneiden, AwkwardFootprintsSolveClosedOrAreRefusedUnchanged)
{
    struct Fall {
        const char* name;
        std::vector<Planpunkt> grundriss;
        std::vector<Seite> seiten;
        bool mussLoesen;
    };
    const Fall faelle[] = {
        {"rectangle", Rechteck(10, 8), {{45, 3}}, true},
        {"long", Rechteck(30, 4), {{35, 3}}, true},
        {"L", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, {{40, 3}}, true},
        {"U", {{0, 0}, {10, 0}, {10, 8}, {7, 8}, {7, 3}, {3, 3}, {3, 8}, {0, 8}}, {{40, 3}}, true},
        {"T", {{0, 0}, {12, 0}, {12, 4}, {8, 4}, {8, 10}, {4, 10}, {4, 4}, {0, 4}}, {{40, 3}}, true},
        {"comb", Kamm(3), {{40, 3}}, true},
        {"mixed pitches", Rechteck(10, 8), {{30, 3}, {50, 3}, {30, 3}, {50, 3}}, true},
        {"edge of 1 cm", {{0, 0}, {10, 0}, {10, 8}, {0.01, 8}, {0, 7.99}}, {{45, 3}}, false},
        {"edge of 1 mm", {{0, 0}, {10, 0}, {10, 8}, {0.001, 8}, {0, 7.999}}, {{45, 3}}, false},
        {"collinear corner", {{0, 0}, {5, 0}, {10, 0}, {10, 8}, {0, 8}}, {{45, 3}}, false},
        {"crossing", {{0, 0}, {10, 8}, {10, 0}, {0, 8}}, {{45, 3}}, false},
    };
    for (const Fall& f : faelle) {
        auto dach = DachAusGrundriss(f.grundriss, f.seiten, 0.3, false);
        const Ausgang a = Loesen(*dach, f.grundriss, 0.3, f.name);
        if (f.mussLoesen) {
            EXPECT_TRUE(a.geloest) << f.name << ": " << a.fehler.toStdString();
        }
    }
}

// A rectilinear footprint of 6 to 16 corners: a staircase, an L, a T or a
// U of random measures; the disturbed ones with a collinear corner or a
// small square bay of 1 cm or 1 mm in one side.
struct Form {
    std::vector<Planpunkt> ring;
    bool gestoert = false;
};

Form Zufallsform(std::mt19937& zufall)
{
    std::uniform_real_distribution<double> mass(2, 8);
    std::uniform_int_distribution<int> wahl(0, 3);
    Form f;
    const double w = mass(zufall) + 6, h = mass(zufall), t = mass(zufall);
    const double l = w * 0.3, r = w * 0.7;
    switch (wahl(zufall)) {
    case 0: { // staircase of two or three steps
        const int n = 2 + wahl(zufall) % 2;
        double x = 0, y = 0;
        f.ring.push_back({0, 0});
        for (int i = 0; i < n; ++i) {
            x += mass(zufall);
            f.ring.push_back({x, y});
            if (i + 1 < n) {
                y += mass(zufall) / 2;
                f.ring.push_back({x, y});
            }
        }
        f.ring.push_back({x, y + h});
        f.ring.push_back({0, y + h});
        break;
    }
    case 1:
        f.ring = {{0, 0}, {w, 0}, {w, h}, {r, h}, {r, h + t}, {0, h + t}};
        break;
    case 2:
        f.ring = {{0, 0}, {w, 0}, {w, h}, {r, h}, {r, h + t}, {l, h + t}, {l, h}, {0, h}};
        break;
    default:
        f.ring = {{0, 0}, {w, 0}, {w, h + t}, {r, h + t}, {r, h}, {l, h}, {l, h + t}, {0, h + t}};
        break;
    }
    const int stoerung = wahl(zufall);
    if (stoerung == 0)
        return f;
    f.gestoert = true;
    std::uniform_int_distribution<size_t> seite(0, f.ring.size() - 1);
    const size_t i = seite(zufall);
    const Planpunkt a = f.ring[i], b = f.ring[(i + 1) % f.ring.size()];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const Planpunkt d{(b.x - a.x) / len, (b.y - a.y) / len}, aussen{d.y, -d.x};
    const Planpunkt m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    std::vector<Planpunkt> neu{m};
    if (stoerung > 1) {
        const double e = stoerung == 2 ? 0.01 : 0.001;
        neu.push_back({m.x + aussen.x * e, m.y + aussen.y * e});
        neu.push_back({m.x + aussen.x * e + d.x * e, m.y + aussen.y * e + d.y * e});
        neu.push_back({m.x + d.x * e, m.y + d.y * e});
    }
    f.ring.insert(f.ring.begin() + std::ptrdiff_t(i + 1), neu.begin(), neu.end());
    return f;
}

TEST_F(DachVerschneiden, PerturbedFootprintsSolveClosedOrAreRefusedUnchanged)
{
    std::mt19937 zufall(20261226);
    std::uniform_real_distribution<double> neigung(25, 55);
    for (int fall = 0; fall < 300; ++fall) {
        const Form form = Zufallsform(zufall);
        std::vector<Seite> seiten;
        const bool gemischt = fall % 3 == 0;
        for (size_t i = 0; i < form.ring.size(); ++i)
            seiten.push_back({gemischt ? neigung(zufall) : 40, 3});
        auto dach = DachAusGrundriss(form.ring, seiten, 0.3, false);
        const std::string name = "case " + std::to_string(fall);
        const Ausgang a = Loesen(*dach, form.ring, 0.3, name);
        // Plain footprints of equal pitches are ordinary roofs.
        if (!form.gestoert && !gemischt) {
            EXPECT_TRUE(a.geloest) << name << ": " << a.fehler.toStdString();
        }
    }
}

// --- the indexed searches --------------------------------------------------------------------

// The solved building bit for bit: areas, corners with their kind, numbers
// and quantities; or the refusal.
QString Genau(TDach& dach, const QString& fehler)
{
    auto zahl = [](double x) { return QString::number(x, 'g', 17); };
    QString t = fehler + QStringLiteral(" min ") + zahl(dach.MinTraufhoehe) + QLatin1Char('\n');
    for (int i = 0; i < dach.Count(); ++i) {
        auto* f = dynamic_cast<TFlaeche*>(dach.Child(i));
        if (!f)
            continue;
        t += QStringLiteral("%1 %2 %3 %4 %5:").arg(f->Name).arg(int(f->Typ)).arg(f->Nummer).arg(zahl(f->Alpha), zahl(f->Gamma));
        for (int k = 0; k < f->Count(); ++k)
            if (TPunkt* p = f->Punkt(k))
                t += QStringLiteral(" %1/%2/%3/%4").arg(zahl(p->X), zahl(p->Y), zahl(p->Z)).arg(int(p->Lage));
        t += QStringLiteral(" menge %1 teile %2\n").arg(zahl(f->GetMenge(true))).arg(f->GetEinzelflaechen()->Count());
    }
    return t + QStringLiteral("hilfs %1").arg(dach.Hilfsflaechen->Count());
}

QString GeloestMitVorauswahl(const std::vector<Planpunkt>& grundriss, const std::vector<Seite>& seiten, bool waende,
                             bool vorauswahl)
{
    const ScopedChange<bool> schalter(BoxVorauswahl, vorauswahl);
    // The numbers count from 1 in each run.
    ResetFlaechennummer();
    if (AktuellesProjekt)
        AktuellesProjekt->Flaechenzaehler.fill(0);
    auto dach = DachAusGrundriss(grundriss, seiten, 0.4, waende);
    QString fehler;
    try {
        dach->IntersectFlaechen(true, false);
    } catch (const Exception& e) {
        fehler = e.Message();
    }
    return Genau(*dach, fehler);
}

// Lines, nodes and hits are found by area and by place instead of by a walk
// over all of them; the roof must come out the same to the last bit. The
// comb's nodes lie on whole metres, where the cells of the place search
// meet, and its teeth make many events of one height.
TEST_F(DachVerschneiden, TheIndexedSearchesSolveAsTheFullOnes)
{
    std::vector<std::pair<std::string, std::vector<Planpunkt>>> formen{{"comb 1", Kamm(1)}, {"comb 5", Kamm(5)},
                                                                       {"comb 12", Kamm(12)}};
    for (int n : {6, 8}) {
        std::vector<Planpunkt> ring;
        for (int k = 0; k < n; ++k)
            ring.push_back({5 * std::cos(2 * M_PI * k / n), 5 * std::sin(2 * M_PI * k / n)});
        formen.emplace_back("regular " + std::to_string(n), ring);
    }
    std::mt19937 zufall(20261228);
    for (int i = 0; i < 24; ++i)
        formen.emplace_back("random " + std::to_string(i), Zufallsform(zufall).ring);
    std::uniform_real_distribution<double> neigung(25, 55);
    for (const auto& [name, ring] : formen) {
        std::vector<Seite> gemischt, flach;
        for (size_t i = 0; i < ring.size(); ++i) {
            gemischt.push_back({neigung(zufall), i % 3 ? 3.0 : 3.5});
            flach.push_back({i == 0 ? 0.0 : 40.0, 3});
        }
        for (const auto& [art, seiten] : {std::pair{"equal", std::vector<Seite>{{40, 3}}}, std::pair{"mixed", gemischt},
                                          std::pair{"flat side", flach}})
            for (bool waende : {false, true}) {
                const std::string voll = GeloestMitVorauswahl(ring, seiten, waende, false).toStdString();
                EXPECT_EQ(GeloestMitVorauswahl(ring, seiten, waende, true).toStdString(), voll)
                    << name << ", " << art << ", walls " << waende;
            }
    }
}

} // namespace
