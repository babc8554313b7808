// The take-off decomposition: the whole area, the fewest strips, the
// triangulation, the outline take-off, and the quantity built on them.
#include "AufmassTestSupport.h"

#include "foundation/Logfile.h"

#include <QFile>
#include <cmath>

using namespace cadtest;
using namespace aufmasstest;

namespace {

class Zerlegung : public CadFixture {};

int Warnungen(const QString& log)
{
    return int(log.count(QStringLiteral("WARNUNG")));
}

TEST_F(Zerlegung, WholeAreaIsOnePiece)
{
    struct Fall {
        const char* was;
        std::unique_ptr<TFlaeche> f;
        TPolygonTyp art;
        double menge;
    };
    Fall faelle[] = {
        {"rectangle", Rechteck(4, 2.5), ptRechteck, 10},
        {"parallelogram", Flaeche({{0, 0}, {1, 2}, {5, 2}, {4, 0}}), ptPara, 8},
        {"trapezoid", Flaeche({{0, 0}, {1, 2}, {3, 2}, {4, 0}}), ptTrapez, 6},
        {"triangle", Flaeche({{0, 0}, {0, 3}, {4, 0}}), ptDreieck, 6},
    };
    for (Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        TCADBase* e = f.f->GetEinzelflaechen();
        ASSERT_EQ(e->Count(), 1);
        EXPECT_EQ(static_cast<TPolygon*>(e->Child(0))->Art, f.art);
        EXPECT_TRUE(f.f->EinzelflaechenGueltig(true));
        EXPECT_DOUBLE_EQ(f.f->GetMenge(true), f.menge);
    }
}

TEST_F(Zerlegung, LShapeInFewestStripsFirstCornerOnTies)
{
    auto l = Flaeche({{0, 0}, {0, 4}, {2, 4}, {2, 2}, {4, 2}, {4, 0}});
    TCADBase* e = l->GetEinzelflaechen();
    ASSERT_EQ(e->Count(), 2);
    EXPECT_TRUE(l->EinzelflaechenGueltig(true));
    EXPECT_DOUBLE_EQ(l->GetMenge(true), 12);
    // Every piece lies in the area and the pieces add up to it.
    double summe = 0;
    for (int i = 0; i < e->Count(); ++i) {
        summe += Inhalt(*e->Child(i));
        for (const RPunkt& p : Ecken(*e->Child(i)))
            EXPECT_TRUE(l->PunktInFlaeche(p, false));
    }
    EXPECT_NEAR(summe, 12, 1e-9);
    // The first corner that gives two pieces wins: its strip starts on the
    // edge into that corner, the lowest side of the L (y = 0).
    bool aufUnterkante = false;
    for (const RPunkt& p : Ecken(*e->Child(0)))
        aufUnterkante |= std::abs(p.Y) < 1e-9;
    EXPECT_TRUE(aufUnterkante);
}

TEST_F(Zerlegung, TrianglesOnlyEvenForARectangle)
{
    auto r = Rechteck(4, 2);
    r->ZerlegeInEinzelflaechen(true, false);
    TCADBase* e = r->GetEinzelflaechen();
    ASSERT_EQ(e->Count(), 2);
    for (int i = 0; i < e->Count(); ++i)
        EXPECT_EQ(static_cast<TPolygon*>(e->Child(i))->Art, ptDreieck);
    EXPECT_FALSE(r->EinzelflaechenGueltig(true));
    EXPECT_DOUBLE_EQ(r->GetMenge(true), 8);
}

TEST_F(Zerlegung, BowTieHasNoSingleAreasAndWarnsOnce)
{
    auto schleife = Flaeche({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    schleife->Name = QStringLiteral("Schleife");
    EXPECT_EQ(schleife->GetMenge(true), 0);
    EXPECT_EQ(schleife->GetEinzelflaechen()->Count(), 0);
    EXPECT_EQ(schleife->GetMenge(true), 0);
    const QString log = tmp.logText();
    EXPECT_EQ(Warnungen(log), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Schleife")));
}

// Reading a quantity never changes the area: the take-off tree holds its
// corners while it reads them. Two corners at one place are left out of the
// measure, not out of the area.
TEST_F(Zerlegung, AQuantityIsReadWithoutChangingTheArea)
{
    struct Fall {
        const char* was;
        std::initializer_list<std::pair<double, double>> ecken;
        double menge;
    };
    const Fall faelle[] = {
        {"a corner twice in a row", {{0, 0}, {0, 2}, {0, 2}, {2, 2}, {2, 0}}, 4},
        // Out to (0, 0) and back to where the outline passed before.
        {"a spike back to an earlier corner", {{0, 0}, {1, 1}, {1, 4}, {4, 4}, {4, 1}, {1, 1}}, 10.5},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        auto f = Flaeche(fall.ecken);
        std::vector<TCADBase*> ecken;
        for (int i = 0; i < f->Count(); ++i)
            ecken.push_back(f->Child(i));
        const double menge = f->GetMenge(true);
        EXPECT_NEAR(menge, fall.menge, 2e-3);
        f->EinzelflaechenGueltig(true);
        f->IstUmrissBerechnung();
        f->GetFehlflaechenSumme();
        ASSERT_EQ(f->Count(), int(ecken.size()));
        for (int i = 0; i < f->Count(); ++i)
            EXPECT_EQ(f->Child(i), ecken[size_t(i)]) << i;
        // Measured as the area that the simplicity test cleans.
        auto bereinigt = Flaeche(fall.ecken);
        EXPECT_TRUE(bereinigt->IstEinfachesPolygon());
        EXPECT_EQ(bereinigt->Count(), f->Count() - 1);
        EXPECT_DOUBLE_EQ(bereinigt->GetMenge(true), menge);
    }
}

TEST_F(Zerlegung, ChangeDropsTheSingleAreas)
{
    auto r = Rechteck(4, 2);
    EXPECT_DOUBLE_EQ(r->GetMenge(true), 8);
    static_cast<TPunkt*>(r->Child(2))->SetPosition({5, 2, 0});
    static_cast<TPunkt*>(r->Child(3))->SetPosition({5, 0, 0});
    EXPECT_FALSE(r->IstZerlegt());
    EXPECT_DOUBLE_EQ(r->GetMenge(true), 10);
    r->SetAufmassAusgabe(false);
    EXPECT_EQ(r->GetMenge(false), 0);
}

TEST_F(Zerlegung, ConvexHull)
{
    // A collinear corner goes, a repeated one counts once.
    auto f = Flaeche({{0, 0}, {0, 2}, {0, 4}, {3, 4}, {3, 4}, {3, 0}});
    auto h = f->CreateKonvexeHuelle();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->Count(), 4);
    EXPECT_NEAR(Inhalt(*h), 12, 1e-9);
    for (const RPunkt& p : Ecken(*h))
        EXPECT_TRUE(f->IstEckpunkt(p));
    // A concave corner lies inside the hull.
    auto l = Flaeche({{0, 0}, {0, 4}, {2, 4}, {2, 2}, {4, 2}, {4, 0}});
    auto hl = l->CreateKonvexeHuelle();
    ASSERT_TRUE(hl);
    EXPECT_EQ(hl->Count(), 5);
    EXPECT_FALSE(hl->IstEckpunkt({2, 2, 0}));
    auto zwei = Flaeche({{0, 0}, {1, 1}});
    EXPECT_FALSE(zwei->CreateKonvexeHuelle());
    EXPECT_FALSE(zwei->CreateUmriss());
}

TEST_F(Zerlegung, EnclosingRectangle)
{
    auto r = Rechteck(4, 2, 1, 1);
    auto u = r->CreateUmriss();
    ASSERT_TRUE(u);
    EXPECT_TRUE(u->GleichePunkte(*r));
    // A triangle's smallest rectangle lies along one of its sides.
    auto t = Flaeche({{0, 0}, {1, 3}, {4, 0}});
    auto ut = t->CreateUmriss();
    ASSERT_TRUE(ut);
    EXPECT_NEAR(ut->GetMenge(true), 12, 1e-2);
}

TEST_F(Zerlegung, OutlineTakeOffOfAnUndecomposableArea)
{
    // A star of eight corners: no side is a lowest edge, so no strip starts.
    std::vector<RPunkt> stern;
    for (int i = 0; i < 8; ++i) {
        const double w = -2 * M_PI * i / 8, r = i % 2 == 0 ? 10 : 5;
        stern.push_back({r * std::cos(w), r * std::sin(w), 0});
    }
    auto f = CreateFromArray<TFlaeche>(stern, ftDach, itNone, 0);
    ASSERT_FALSE(f->EinzelflaechenGueltig(true));
    ASSERT_TRUE(f->IstUmrissBerechnung());
    ASSERT_TRUE(f->Umriss);
    EXPECT_EQ(f->Umriss->Count(), 4);
    // The hull is the square of the outer corners: four notches remain.
    EXPECT_EQ(f->Umriss->Fehlflaechen->Count(), 4);
    double rest = 0;
    for (int i = 0; i < f->Umriss->Fehlflaechen->Count(); ++i) {
        auto* stueck = static_cast<TFlaeche*>(f->Umriss->Fehlflaechen->Child(i));
        EXPECT_EQ(stueck->UnterTyp, itFehl);
        rest += stueck->GetMenge(true);
    }
    EXPECT_NEAR(f->GetMenge(true), f->Umriss->GetMenge(true) - rest, 1e-9);
    EXPECT_NEAR(f->GetMenge(true), Inhalt(*f), 0.05);

    // The take-off writes the rectangle, then its remainders to deduct.
    pugi::xml_document doc;
    f->AufmassToXML(doc);
    std::vector<std::string> faktoren;
    for (pugi::xml_node n : doc.children("Flaeche"))
        faktoren.push_back(n.attribute("TypFaktor").value());
    EXPECT_EQ(faktoren, (std::vector<std::string>{"1", "-1", "-1", "-1", "-1"}));
    EXPECT_STREQ(doc.child("Flaeche").attribute("Name").value(), "");
    EXPECT_STREQ(doc.child("Flaeche").attribute("TypGUID").value(), "{00000000-0000-0000-0000-000000000000}");
}

// An area read from a stream (a project opened, an undo step, a paste)
// brings its corners, not its decomposition: its take-off is the writer's
// from the first read on, whatever the writer had decomposed it into.
TEST_F(Zerlegung, AnAreaReadBackMeasuresAsItsWriterDidFromTheFirstRead)
{
    std::vector<RPunkt> stern;
    for (int i = 0; i < 8; ++i) {
        const double w = -2 * M_PI * i / 8, r = i % 2 == 0 ? 10 : 5;
        stern.push_back({r * std::cos(w), r * std::sin(w), 0});
    }
    struct Fall {
        const char* was;
        std::unique_ptr<TFlaeche> f;
        bool gueltig, umriss;
    };
    Fall faelle[] = {
        {"star: the outline take-off", CreateFromArray<TFlaeche>(stern, ftDach, itNone, 0), false, true},
        {"L: strips", Flaeche({{0, 0}, {0, 4}, {2, 4}, {2, 2}, {4, 2}, {4, 0}}), true, false},
        {"rectangle: one piece", Rechteck(4, 2.5), true, false},
    };
    for (Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const double menge = fall.f->GetMenge(true);
        ASSERT_EQ(fall.f->EinzelflaechenGueltig(true), fall.gueltig);
        ASSERT_EQ(fall.f->IstUmrissBerechnung(), fall.umriss);
        const QByteArray bytes = Written([&](TQivWriteReader& w) { w.WriteObject(fall.f.get()); });
        QBuffer puffer;
        puffer.setData(bytes);
        puffer.open(QIODevice::ReadOnly);
        TQivWriteReader reader(&puffer, false);
        std::unique_ptr<TQivPersistent> gelesen(reader.ReadObject());
        auto* kopie = dynamic_cast<TFlaeche*>(gelesen.get());
        ASSERT_NE(kopie, nullptr);
        EXPECT_DOUBLE_EQ(kopie->GetMenge(true), menge);
        EXPECT_EQ(kopie->EinzelflaechenGueltig(true), fall.gueltig);
        EXPECT_EQ(kopie->IstUmrissBerechnung(), fall.umriss);
        EXPECT_DOUBLE_EQ(kopie->GetMenge(true), menge);
    }
}

} // namespace

namespace {

// An area whose working copies cannot be made. An L-shape, so that its
// strips are cut from such a copy; a single piece is built without one.
class KaputteFlaeche : public TFlaeche {
public:
    using TFlaeche::TFlaeche;
    TCADBase* Clone() override { throw Exception(QStringLiteral("kein Speicher")); }
};

TEST_F(Zerlegung, AnExceptionIsLoggedAndShownOnce)
{
    auto f = CreateFromArray<KaputteFlaeche>(
        std::vector<RPunkt>{{0, 0, 0}, {0, 4, 0}, {2, 4, 0}, {2, 2, 0}, {4, 2, 0}, {4, 0, 0}}, ftDach, itNone, 0);
    f->Name = QStringLiteral("Nord");
    f->ZerlegeInEinzelflaechen(false, true);
    EXPECT_FALSE(f->Einzelflaechen);
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0], QStringLiteral("Fläche kann nicht in Polygone zerlegt werden:\rGrund: kein Speicher"));
    EXPECT_EQ(boxes.types[0], TMsgDlgType::mtError);
    const QString log = tmp.logText();
    EXPECT_EQ(log.count(QStringLiteral("FEHLER")), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("CreatePolys Flaeche \"Nord\": Exception: kein Speicher"))) << log.toStdString();
}

} // namespace

namespace {

TEST_F(Zerlegung, SlopedAreasAreMeasuredInTheirPlane)
{
    const double c = std::cos(DegToRad(30)), s = std::sin(DegToRad(30));
    auto geneigt = [&](double x, double y) { return RPunkt{x, y * c, y * s}; };
    auto rechteck = CreateFromArray<TFlaeche>(
        std::vector<RPunkt>{geneigt(0, 0), geneigt(0, 2.5), geneigt(4, 2.5), geneigt(4, 0)}, ftDach, itNone, 0);
    EXPECT_NEAR(rechteck->GetMenge(true), 10, 1e-9);
    auto l = CreateFromArray<TFlaeche>(std::vector<RPunkt>{geneigt(0, 0), geneigt(0, 4), geneigt(2, 4), geneigt(2, 2),
                                                           geneigt(4, 2), geneigt(4, 0)},
                                       ftDach, itNone, 0);
    TCADBase* e = l->GetEinzelflaechen();
    ASSERT_EQ(e->Count(), 2);
    EXPECT_NEAR(l->GetMenge(true), 12, 1e-9);
    // The pieces lie on the area, in model coordinates.
    for (int i = 0; i < e->Count(); ++i)
        for (const RPunkt& p : Ecken(*e->Child(i))) {
            EXPECT_NEAR(p.Z, p.Y * s / c, 1e-6);
            EXPECT_TRUE(l->PunktInFlaeche(p, false));
        }
}

TEST_F(Zerlegung, SlopedAreasMeasureTheSameEitherWayRound)
{
    // The same rectangle and triangle, their corners in both orders: the
    // frame of the area is not turned round for them.
    const double c = std::cos(DegToRad(45)), s = std::sin(DegToRad(45));
    auto geneigt = [&](double x, double y) { return RPunkt{x, y * c, y * s}; };
    const std::vector<RPunkt> rechteck{geneigt(0, 0), geneigt(0, 2.5), geneigt(4, 2.5), geneigt(4, 0)};
    const std::vector<RPunkt> dreieck{geneigt(0, 0), geneigt(2, 3), geneigt(4, 0)};
    for (const auto& [ecken, menge] : {std::pair{rechteck, 10.0}, std::pair{dreieck, 6.0}})
        for (bool umgekehrt : {false, true}) {
            SCOPED_TRACE(umgekehrt);
            std::vector<RPunkt> e = ecken;
            if (umgekehrt)
                std::reverse(e.begin(), e.end());
            auto f = CreateFromArray<TFlaeche>(e, ftDach, itNone, 0);
            EXPECT_NEAR(f->GetMenge(true), menge, 1e-9);
            auto* p = dynamic_cast<TPolygon*>(f->GetEinzelflaechen()->Child(0));
            ASSERT_TRUE(p);
            // The height marker stands on the piece.
            EXPECT_TRUE(f->PunktInFlaeche(p->HoehenEnde->GetPosition(), false));
        }
}

} // namespace

// --- a simple outline is covered by its pieces, or the take-off says which it could not measure ---

namespace {

// The outline's area in its plane (Newell), from the first corner.
double Ebeneninhalt(const std::vector<RPunkt>& e)
{
    double nx = 0, ny = 0, nz = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        const RPunkt a{e[i].X - e[0].X, e[i].Y - e[0].Y, e[i].Z - e[0].Z};
        const RPunkt& q = e[(i + 1) % e.size()];
        const RPunkt b{q.X - e[0].X, q.Y - e[0].Y, q.Z - e[0].Z};
        nx += (a.Y - b.Y) * (a.Z + b.Z);
        ny += (a.Z - b.Z) * (a.X + b.X);
        nz += (a.X - b.X) * (a.Y + b.Y);
    }
    return 0.5 * std::sqrt(nx * nx + ny * ny + nz * nz);
}

// What the rounding of the take-off pieces (TPolygon.GetMenge) may take
// from their exact sum or add to it: each length and the height cut to
// three decimals by RoundDecimals (trunc(1000 x + 0.4) / 1000) and the
// product cut again, a rectangle and a parallelogram to two decimals.
double Rundungsspanne(TCADBase& stuecke)
{
    double spanne = 0;
    for (int i = 0; i < stuecke.Count(); ++i)
        if (auto* p = dynamic_cast<TPolygon*>(stuecke.Child(i)))
            spanne += 0.0006 * (p->Laenge1 + p->Laenge2 + p->Hoehe)
                      + (p->Art == ptRechteck || p->Art == ptPara ? 0.01 : 0.001);
    return spanne;
}

// The pieces' own sum, and how far their rounding may take the quantity:
// the single areas, or the outline take-off's rectangle and its remainders.
struct Abdeckung {
    double exakt = 0;
    double spanne = 0;
};

Abdeckung Stuecke(TFlaeche& f)
{
    Abdeckung a;
    auto summe = [](TCADBase& liste) {
        double s = 0;
        for (int i = 0; i < liste.Count(); ++i)
            s += Ebeneninhalt(Ecken(*liste.Child(i)));
        return s;
    };
    if (!f.EinzelflaechenGueltig(true) && f.IstUmrissBerechnung()) {
        a.exakt = Ebeneninhalt(Ecken(*f.Umriss));
        a.spanne = Rundungsspanne(*f.Umriss->GetEinzelflaechen());
        for (TFlaeche* rest : FlaechenIn(*f.Umriss->Fehlflaechen)) {
            a.exakt -= summe(*rest->GetEinzelflaechen());
            a.spanne += Rundungsspanne(*rest->GetEinzelflaechen());
        }
    } else {
        a.exakt = summe(*f.GetEinzelflaechen());
        a.spanne = Rundungsspanne(*f.GetEinzelflaechen());
    }
    return a;
}

// What the take-off counts before its rounding: each piece by its kind's
// formula on its unrounded lengths, the outline take-off's rectangle less
// its remainders, an area without pieces by its own area.
double Gezaehlt(TFlaeche& f)
{
    auto formeln = [](TCADBase& liste) {
        double s = 0;
        for (int i = 0; i < liste.Count(); ++i) {
            auto* p = dynamic_cast<TPolygon*>(liste.Child(i));
            if (!p || p->Count() == 0)
                continue;
            switch (p->Art) {
            case ptDreieck: s += p->Laenge1 * p->Hoehe / 2; break;
            case ptRechteck:
            case ptPara: s += p->Laenge1 * p->Hoehe; break;
            case ptTrapez: s += (p->Laenge1 + p->Laenge2) / 2 * p->Hoehe; break;
            default: break;
            }
        }
        return s;
    };
    if (!f.EinzelflaechenGueltig(true) && f.IstUmrissBerechnung()) {
        double s = formeln(*f.Umriss->GetEinzelflaechen());
        for (TFlaeche* rest : FlaechenIn(*f.Umriss->Fehlflaechen))
            s -= Gezaehlt(*rest);
        return s;
    }
    if (f.GetEinzelflaechen()->Count() == 0 && f.Schlichtflaeche >= 0)
        return f.Schlichtflaeche;
    return formeln(*f.GetEinzelflaechen());
}

// What the pieces may miss of the outline before the rounding: the cuts
// meet their edges within the model's tolerance.
double Deckung(double flaeche)
{
    return 1e-4 + 1e-7 * flaeche;
}

// An open ring of radii r and R over the angle w, n corners on each arc,
// its corners on a plane of the slope, moved by (x0, y0).
std::vector<RPunkt> Ringstueck(int n, double r, double R, double w, double neigung, double x0, double y0)
{
    std::vector<RPunkt> e;
    const double c = std::cos(DegToRad(neigung)), s = std::sin(DegToRad(neigung));
    auto ecke = [&](double radius, double winkel) {
        const double x = radius * std::cos(winkel), y = radius * std::sin(winkel);
        e.push_back({x0 + x, y0 + y * c, 2 + y * s});
    };
    for (int i = 0; i < n; ++i)
        ecke(R, w * i / (n - 1));
    for (int i = n - 1; i >= 0; --i)
        ecke(r, w * i / (n - 1));
    return e;
}

// Corners given in the plane of the slope, its eaves on the X axis.
std::vector<RPunkt> Geneigt(std::initializer_list<std::pair<double, double>> ecken, double neigung)
{
    std::vector<RPunkt> e;
    const double c = std::cos(DegToRad(neigung)), s = std::sin(DegToRad(neigung));
    for (const auto& [x, y] : ecken)
        e.push_back({x, y * c, 1 + y * s});
    return e;
}

// n corners round the centre at radii between r and R, drawn from a fixed
// sequence: a ragged star, simple since the angles rise.
std::vector<RPunkt> Zackenstern(int n, double r, double R, double neigung, double x0, double y0)
{
    std::vector<RPunkt> e;
    const double c = std::cos(DegToRad(neigung)), s = std::sin(DegToRad(neigung));
    quint32 zufall = 12345;
    for (int i = 0; i < n; ++i) {
        zufall = zufall * 1103515245u + 12345u;
        const double radius = r + (R - r) * double((zufall >> 8) % 10000) / 9999.0;
        const double winkel = -2 * M_PI * i / n;
        const double x = radius * std::cos(winkel), y = radius * std::sin(winkel);
        e.push_back({x0 + x, y0 + y * c, 3 + y * s});
    }
    return e;
}

TEST_F(Zerlegung, ASimpleOutlineIsCoveredByItsPiecesNearAndFarFromTheOrigin)
{
    struct Fall {
        const char* was;
        std::vector<RPunkt> ecken;
    };
    const Fall faelle[] = {
        {"open ring of 400 corners at 45 degrees", Ringstueck(200, 7.05, 10.06, DegToRad(313), 45, 9, -31)},
        {"the same 800 km away", Ringstueck(200, 7.05, 10.06, DegToRad(313), 45, 800000, 5400000)},
        {"ragged star of 300 corners at 60 degrees", Zackenstern(300, 5.7, 12.6, 60, 16, 23)},
        {"the same 200 km away", Zackenstern(300, 5.7, 12.6, 60, 200000, 300000)},
        {"star of 200 corners, flat, 500 km away", Zackenstern(200, 9, 10, 0, 512345.678, 256172.839)},
        {"open ring of 1000 corners at 30 degrees", Ringstueck(500, 5, 8, M_PI, 30, 0, 0)},
        // Its top side 0,09 mm off parallel: no trapezoid, which would count 3,6 cm² more.
        {"four corners at 20 degrees", Geneigt({{0, 0}, {1, 2}, {9, 2.00009}, {10, 0}}, 20)},
        {"L at 35 degrees 600 km away", std::vector<RPunkt>{{600000, 0, 3}, {600000, 3.2766, 5.2943}, {600002, 3.2766, 5.2943},
                                                             {600002, 1.6383, 4.1472}, {600004, 1.6383, 4.1472}, {600004, 0, 3}}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        auto f = CreateFromArray<TFlaeche>(fall.ecken, ftDach, itNone, 0);
        f->Name = QString::fromUtf8(fall.was);
        const double soll = Ebeneninhalt(fall.ecken);
        const double menge = f->GetMenge(true);
        const Abdeckung a = Stuecke(*f);
        // No piece runs outside or over another; a piece the rounding takes
        // to 0 is not listed.
        EXPECT_LE(a.exakt, soll + 1e-4);
        EXPECT_NEAR(menge, soll, a.spanne) << "within the rounding of its pieces";
        EXPECT_NEAR(Gezaehlt(*f), soll, Deckung(soll)) << "before the rounding";
        // The plan area: the same on the ground.
        std::vector<RPunkt> plan = fall.ecken;
        for (RPunkt& p : plan)
            p.Z = 0;
        const double planSoll = Ebeneninhalt(plan);
        auto g = CreateFromArray<TFlaeche>(plan, ftDach, itNone, 0);
        const double grund = f->GetGrundflaeche();
        EXPECT_NEAR(grund, planSoll, Stuecke(*g).spanne);
        EXPECT_NEAR(Gezaehlt(*g), planSoll, Deckung(planSoll));
        EXPECT_GT(grund, 0);
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// Outlines on dense arcs, as surveyed or drawn along curves: their ears are
// slivers whose figures the take-off rounds to 0, and leaving those out of
// the list lost a tenth of a square metre. The list keeps what it needs to
// count the whole outline before the rounding.
TEST_F(Zerlegung, AnOutlineOnDenseArcsIsCountedWholeByTheListedPieces)
{
    QFile datei(QStringLiteral(HUBRIN_AUFMASS_DATEN "/dichte_umrisse.txt"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<std::pair<QString, std::vector<RPunkt>>> umrisse;
    while (!datei.atEnd()) {
        const QStringList teile = QString::fromUtf8(datei.readLine()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (teile.size() == 2 && teile[0] == QLatin1String("Umriss"))
            umrisse.emplace_back(teile[1].trimmed(), std::vector<RPunkt>{});
        else if (teile.size() == 2 && !umrisse.empty())
            umrisse.back().second.push_back({teile[0].toDouble(), teile[1].toDouble(), 0});
    }
    ASSERT_EQ(umrisse.size(), 3u);
    for (const auto& [name, ecken] : umrisse) {
        SCOPED_TRACE(name.toStdString());
        auto f = CreateFromArray<TFlaeche>(ecken, ftDach, itNone, 0);
        const double soll = Ebeneninhalt(ecken);
        EXPECT_NEAR(Gezaehlt(*f), soll, Deckung(soll));
        EXPECT_NEAR(f->GetMenge(true), soll, Stuecke(*f).spanne);
        EXPECT_GT(f->GetEinzelflaechen()->Count(), 0);
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// Far out (surveyed coordinates) the point tests of the decomposition,
// which run in single precision, lose the model's tolerance; the outline is
// decomposed on a copy at the origin and measures what it measures there.
// Without the copy these rings came out 0,03 to 0,06 m² smaller 600 km out.
TEST_F(Zerlegung, AnOutlineFarOutMeasuresAsTheSameOutlineNearTheOrigin)
{
    struct Fall {
        const char* was;
        int n; // corners on each arc
        double r, R, winkel, neigung;
    };
    const Fall faelle[] = {
        {"ring of 40 corners, flat", 20, 4, 9, 5.5, 0},
        {"ring of 80 corners at 35 degrees", 40, 4, 9, 5.5, 35},
        {"ring of 80 corners, flat", 40, 4, 11.5, 4, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto nah = CreateFromArray<TFlaeche>(Ringstueck(f.n, f.r, f.R, f.winkel, f.neigung, 3, 4), ftDach, itNone, 0);
        auto fern = CreateFromArray<TFlaeche>(Ringstueck(f.n, f.r, f.R, f.winkel, f.neigung, 600003, 5400004), ftDach,
                                              itNone, 0);
        EXPECT_NEAR(fern->GetMenge(true), nah->GetMenge(true), 1e-6);
        EXPECT_EQ(fern->GetEinzelflaechen()->Count(), nah->GetEinzelflaechen()->Count());
        EXPECT_NEAR(fern->GetGrundflaeche(), nah->GetGrundflaeche(), 1e-6);
    }
}

// The triangles of the corners cover a star, but their figures come out
// more than a square centimetre under its area: the broadest ears are
// asked as well, and the pieces whose figures come nearer are taken.
TEST_F(Zerlegung, AStarTakesTheTrianglesWhoseFiguresComeNearerToItsArea)
{
    struct Fall {
        double R, r;
        double menge; // of the broadest ears
    };
    const Fall faelle[] = {
        {12, 4.5, 166.850}, // of 166,869; the corner triangles give 166,836
        {11, 9.5, 322.912}, // of 322,923; the corner triangles give 322,900
        {10, 3.5, 108.134}, // of 108,156; the corner triangles give 108,124
    };
    const double c = std::cos(DegToRad(30)), s = std::sin(DegToRad(30));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.R);
        std::vector<RPunkt> e;
        for (int i = 0; i < 20; ++i) {
            const double w = -2 * M_PI * i / 20, radius = i % 2 == 0 ? f.R : f.r;
            const double y = radius * std::sin(w);
            e.push_back({radius * std::cos(w), y * c, 2 + y * s});
        }
        auto stern = CreateFromArray<TFlaeche>(e, ftDach, itNone, 0);
        EXPECT_NEAR(stern->GetMenge(true), f.menge, 1e-9);
        EXPECT_NEAR(Gezaehlt(*stern), Ebeneninhalt(e), Deckung(Ebeneninhalt(e)));
    }
}

// An outline that is no simple polygon has no pieces: the take-off keeps
// its own area and says which area it could not decompose.
TEST_F(Zerlegung, AnOutlineWithoutPiecesKeepsItsOwnAreaAndIsNamed)
{
    struct Fall {
        const char* name;
        std::vector<RPunkt> ecken;
        double menge;
    };
    const Fall faelle[] = {
        // Out along the hip to the wall and back: a spike of no width.
        {"Walmdach Dachfläche hinten", {{16.3, 4.8, 3}, {12.5, 1, 5.6608}, {10.5, 1, 5.6608}, {7, 4.5, 3.2101},
                                        {7.2285, 4.2715, 3.3701}, {7.4, 4.443, 3.25}, {7.4, 4.8, 3}}, 26.6426},
        // An edge that doubles back over its neighbour.
        {"Rückläufer", {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 16},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        boxes.messages.clear();
        auto f = CreateFromArray<TFlaeche>(fall.ecken, ftDach, itNone, 0);
        f->Name = QString::fromUtf8(fall.name);
        EXPECT_NEAR(f->GetMenge(true), fall.menge, 1e-3);
        EXPECT_EQ(f->GetEinzelflaechen()->Count(), 0);
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_TRUE(boxes.messages[0].contains(QStringLiteral("\"%1\"").arg(f->Name))) << boxes.messages[0].toStdString();
        // Read again, it is neither decomposed nor reported once more.
        EXPECT_NEAR(f->GetMenge(true), fall.menge, 1e-3);
        EXPECT_EQ(boxes.messages.size(), 1u);
    }
}

// In a building the message names the area as the take-off tree lists it,
// with its building: the areas of a building have no name of their own.
TEST_F(Zerlegung, AnUndecomposableAreaOfABuildingIsNamedWithItsBuilding)
{
    FixtureProjekt p;
    p.dach->Name = QStringLiteral("Walmdach");
    auto* f = CreateFromArray<TFlaeche>(std::vector<RPunkt>{{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}, {2, 0, 0}, {3, 0, 0}},
                                        ftDach, itGaube, 0)
                  .release();
    p.dach->Add(f);
    p.projekt.Refresh();
    EXPECT_NEAR(f->GetMenge(true), 16, 1e-3);
    QString baum;
    f->GetHint(baum, 0, true);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].contains(QStringLiteral("\"Walmdach %1\"").arg(baum))) << boxes.messages[0].toStdString();
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("\"Walmdach %1\"").arg(baum)));
}

} // namespace

namespace {

// A few square millimetres under the geometry is the take-off's own rule
// (TPolygon.GetMenge): a rectangle is R3(R3(Länge) · R3(Höhe)), each cut by
// RoundDecimals, trunc(10^n · x + 0.1 (n + 1)) / 10^n. The face lists its one
// piece and nothing of no area.
TEST_F(Zerlegung, RectanglesAreCutByTheTakeOffRuleAndListOnePiece)
{
    struct Fall {
        const char* was;
        double laenge, tiefe, neigung;
        double menge; // by the rule
    };
    const Fall faelle[] = {
        // 11,10 x 5,4935 = 60,978: R3(5,4935) = 5,493, R3(60,9723) = 60,972.
        {"gable face", 11.10, 4.5, 35, 60.972},
        // 0,74 x 1,40 = 1,036, to the thousandth as its formula reads.
        {"roof window cut-out", 0.74, 1.40, 0, 1.036},
        // 0,85 x 0,92 = 0,782.
        {"chimney", 0.85, 0.92, 0, 0.782},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const double c = std::cos(DegToRad(fall.neigung)), s = std::sin(DegToRad(fall.neigung));
        auto f = CreateFromArray<TFlaeche>(std::vector<RPunkt>{{0, 0, 3}, {0, fall.tiefe, 3 + fall.tiefe * s / c},
                                                                {fall.laenge, fall.tiefe, 3 + fall.tiefe * s / c},
                                                                {fall.laenge, 0, 3}},
                                           ftDach, itNone, 0);
        EXPECT_DOUBLE_EQ(f->GetMenge(true), fall.menge);
        ASSERT_EQ(f->GetEinzelflaechen()->Count(), 1);
        EXPECT_EQ(static_cast<TPolygon*>(f->GetEinzelflaechen()->Child(0))->Art, ptRechteck);
        // The geometry lies above the figure by less than the rule cuts.
        const double genau = fall.laenge * fall.tiefe / c;
        EXPECT_GE(genau - fall.menge, -1e-12);
        EXPECT_LT(genau - fall.menge, 0.0006 * (fall.laenge + fall.tiefe / c) + 0.001);
    }
}

} // namespace
