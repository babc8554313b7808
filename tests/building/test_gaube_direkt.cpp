// Dormers whose faces get their corners directly: trapezoid, barrel,
// eyebrow and bat-wing. Counts and ranges, the built shapes, the trapezoid's
// stream, fitting and WETO element, the barrel's eaves cut and the rules the
// placement keeps for the curved fronts.

#include "DachTestSupport.h"
#include "FlaecheTestSupport.h"
#include "Wertzellen.h"
#include "building/GaubenDirekt.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "project/Projekt.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>
#include <functional>

using namespace cadtest;

namespace {

using Fabrik = std::function<std::unique_ptr<TGaube>()>;
// Gives a factory instead of a finished dormer, so that a table of cases can name a kind and every
// run through the loop gets a fresh object without corners or values of an earlier build.
template <class T>
Fabrik art()
{
    return [] { return std::make_unique<T>(); };
}

// The page defaults of each kind, flags off; the barrel's eaves 1.5 + 3.6.
const std::vector<double> TrapezWerte{1, 1, 0.7, 0.7, 0.3, 22, 0.15, 0, 1.5, 0, 0};
const std::vector<double> TonnenWerte{2, 5.1, 1, 0.3, 0, 0, 0, 0, 1.5};
const std::vector<double> SchweifWerte{8.4, 2.0, 0.3, 0.8, 33, 0.4, 0, 0};
const std::vector<double> FledermausWerte{6.4, 0.4, 0.3, 33, 0, 0, 0.8};

// Runs the calculation on the cells of z and hands back its record. After a range error the
// record's Wert points into z.w, so z has to outlive the record.
TStandardDachKalkRec baue(TGaube& g, Zellen& z)
{
    TStandardDachKalkRec r;
    g.KalkDach(r, z.refs, false);
    return r;
}

// Gives null when the child is of another class. The callers dereference the result at once, so
// they first make sure of the build's status or the area count.
TFlaeche* flaeche(const TGaube& g, int i)
{
    return dynamic_cast<TFlaeche*>(g.Child(i));
}

QString weto(TGaube& g)
{
    QString text;
    QTextStream s(&text);
    g.WriteWetoXML(s);
    s.flush();
    return text;
}

class GaubeDirekt : public CadFixture {};

// The fixture house of the placement tests: hipped, 10 x 8, pitch 45,
// eaves 3, overhang 0.5; its front face rises as z = 3.5 + y.
class GaubeDirektPlatzierung : public CadFixture {
protected:
    // The base fixture is set up first. Intersecting the house's faces comes before the search,
    // because vorn and links are picked by the direction Gamma of the finished faces: 0 for the
    // front, 90 for the left.
    void SetUp() override
    {
        CadFixture::SetUp();
        auto haus = dachtest::DachAusGrundriss(dachtest::Rechteck(10, 8), 45, 3, 0.5);
        haus->IntersectFlaechen(true, false);
        for (TFlaeche* f : dachtest::Dachflaechen(*haus)) {
            if (IsSameWinkel(f->Gamma, 0))
                vorn = f;
            if (IsSameWinkel(f->Gamma, 90))
                links = f;
        }
        // The house passes to the project here. vorn and links stay plain pointers into it and own
        // nothing.
        projekt.Add(haus.release());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // faces without asking for null.
        ASSERT_TRUE(vorn && links);
    }
    // Builds a dormer ready for PlatziereGaube: the faces are saved and backed up while it still
    // stands where the build put it, and only then is it moved to x and y. The cells live only
    // within this call; the dormer keeps its own copy in WerteArray.
    template <class T>
    std::unique_ptr<T> gaube(const std::vector<double>& werte, double x, double y)
    {
        auto g = std::make_unique<T>();
        Zellen z(werte);
        EXPECT_EQ(baue(*g, z).Status, 0);
        g->SaveOriginalFlaechen();
        g->BackupOriginalFlaechen();
        g->Verschieben(x, y, 0);
        return g;
    }
    TProjekt projekt;
    // Declared behind projekt because members are destroyed in reverse order: the change of the
    // global pointer ends while the project it points to still exists.
    ScopedChange<TProjekt*> aktuell{AktuellesProjekt, &projekt};
    TFlaeche* vorn = nullptr;
    TFlaeche* links = nullptr;
};


// --- counts and ranges -------------------------------------------------------------------

TEST_F(GaubeDirekt, TooFewValuesGiveTheKindsCountMessage)
{
    struct Fall {
        Fabrik neu;
        std::vector<double> werte;
        const char* meldung;
    };
    const Fall faelle[] = {
        {art<TTrapezgaube>(), TrapezWerte, "Trapezgaube: ungültige Anzahl Parameter. Erwartet 11, bekommen 10"},
        {art<TTonnenGaube>(), TonnenWerte, "Tonnegaube: ungültige Anzahl Parameter. Erwartet 9, bekommen 8"},
        {art<TSchweifgaube>(), SchweifWerte, "Schweifgaube: Ungültige Anzahl Parameter! Erwartet 8, bekommen 7"},
        {art<TFledermausGaube>(), FledermausWerte,
         "Fledermausgaube: Ungültige Anzahl Parameter! Erwartet 7, bekommen 6"},
    };
    for (const Fall& f : faelle) {
        auto g = f.neu();
        // Leaves out the last value, so a kind that wants 11 gets 10. That is why each message
        // names one value less than it expects.
        Zellen z(std::vector<double>(f.werte.begin(), f.werte.end() - 1));
        const TStandardDachKalkRec r = baue(*g, z);
        // Status 1 stands for a wrong count, where no single cell is to blame. A value out of
        // range gives status 2 and a pointer to its cell.
        EXPECT_EQ(r.Status, 1) << f.meldung;
        EXPECT_EQ(r.Meldung, QString::fromUtf8(f.meldung));
        EXPECT_EQ(g->Count(), 0) << f.meldung;
    }
}

TEST_F(GaubeDirekt, ValuesOutOfRangePointAtTheirCellAndBuildNothing)
{
    // index is the place of the one value that is replaced by wert; inMeldung is only a part of
    // the message, enough to tell apart two limits on the same cell, such as 90 and 75 for the
    // trapezoid's pitch.
    struct Fall {
        const char* name;
        Fabrik neu;
        std::vector<double> werte;
        size_t index;
        double wert;
        const char* inMeldung;
    };
    // The limits follow from the shapes. The barrel's back rise is 1 + 1.5 * tan(angle), which at
    // -34 degrees is 1 - 1.012 and so below zero. The bat-wing's top arc has the radius (a - h)² /
    // (2h) with a as half the width: an apex height of 0 would divide by zero, and 3.2 at a width
    // of 6.4 would leave a radius of 0.
    const Fall faelle[] = {
        {"trapezoid pitch 90", art<TTrapezgaube>(), TrapezWerte, 5, 90, "kleiner 90"},
        {"trapezoid eaves height 0", art<TTrapezgaube>(), TrapezWerte, 8, 0, "größer als Null"},
        {"trapezoid break behind the front only below 75", art<TTrapezgaube>(), TrapezWerte, 5, 75, "kleiner 75"},
        {"barrel rise 0", art<TTonnenGaube>(), TonnenWerte, 2, 0, "größer als Null"},
        {"barrel walls at 90", art<TTonnenGaube>(), TonnenWerte, 7, 90, "kleiner als 90"},
        {"barrel walls at -90", art<TTonnenGaube>(), TonnenWerte, 7, -90, "kleiner als 90"},
        // s / 1.5 = tan 33.69: the back arc would not rise.
        {"barrel walls closing the back arc", art<TTonnenGaube>(), TonnenWerte, 7, -34, "größer als -33,69"},
        {"eyebrow pitch 90", art<TSchweifgaube>(), SchweifWerte, 4, 90, "kleiner 90"},
        {"eyebrow overhang -1", art<TSchweifgaube>(), SchweifWerte, 2, -1, "größer oder gleich Null"},
        {"bat-wing apex height 0", art<TFledermausGaube>(), FledermausWerte, 6, 0, "größer als Null"},
        {"bat-wing apex at half the width", art<TFledermausGaube>(), FledermausWerte, 6, 3.2, "halbe Breite"},
    };
    for (const Fall& f : faelle) {
        auto g = f.neu();
        Zellen z(f.werte);
        // Only this cell differs from defaults that build without error, so a status of 2 can be
        // laid to it alone.
        z.w[f.index] = f.wert;
        const TStandardDachKalkRec r = baue(*g, z);
        EXPECT_EQ(r.Status, 2) << f.name;
        // Compares addresses, not numbers: the record must point at the caller's own cell, so that
        // a page can mark the field that was wrong.
        EXPECT_EQ(r.Wert, &z.w[f.index]) << f.name;
        EXPECT_TRUE(r.Meldung.contains(QString::fromUtf8(f.inMeldung))) << f.name << ": " << r.Meldung.toStdString();
        EXPECT_EQ(g->Count(), 0) << f.name;
    }
}

TEST_F(GaubeDirekt, BuildsGiveTheirAreasAndLeaveTheValues)
{
    struct Fall {
        Fabrik neu;
        std::vector<double> werte;
        int flaechen;
        size_t anschluesse;
        int hilfezeilen;
    };
    // The area counts are made of walls and strips: the barrel has 4 walls and 12 strips, the
    // eyebrow a front wall, 25 strips and a back wall. The last column equals the number of
    // values, since the help has one line for each value.
    const Fall faelle[] = {
        {art<TTrapezgaube>(), TrapezWerte, 4, 0, 11},
        {art<TTonnenGaube>(), TonnenWerte, 16, 28, 9},
        {art<TSchweifgaube>(), SchweifWerte, 27, 49, 8},
        {art<TFledermausGaube>(), FledermausWerte, 26, 47, 7},
    };
    for (const Fall& f : faelle) {
        auto g = f.neu();
        Zellen z(f.werte);
        const TStandardDachKalkRec r = baue(*g, z);
        const std::string name = g->ClassName().toStdString();
        ASSERT_EQ(r.Status, 0) << name << " " << r.Meldung.toStdString();
        // Compared without tolerance: the build may neither round a value nor write one back into
        // the cells, and the dormer's own copy has to match as well.
        EXPECT_EQ(z.w, f.werte) << name;
        EXPECT_EQ(g->WerteArray, f.werte) << name;
        EXPECT_EQ(g->Count(), f.flaechen) << name;
        EXPECT_EQ(g->Anschluesse.size(), f.anschluesse) << name;
        // split gives one part more than there are line breaks, so a break behind the last help
        // line would count as an extra line and fail here.
        EXPECT_EQ(g->GetParameterHilfe().split(QLatin1Char('\n')).size(), f.hilfezeilen) << name;
        EXPECT_EQ(g->Bezugspunkte->Count(), 2) << name;
        // Every record names an area and corners that exist.
        for (const TGaubenAnschluss& a : g->Anschluesse) {
            // Fatal, because the next line looks up the area by this index and dereferences it.
            ASSERT_LT(a.Flaeche, g->Count()) << name;
            EXPECT_LT(std::max(a.StartPunkt, a.EndPunkt), flaeche(*g, a.Flaeche)->Count()) << name << " " << a.Flaeche;
        }
        for (int i = 0; i < g->Count(); ++i)
            EXPECT_EQ(flaeche(*g, i)->UnterTyp, itGaube) << name << " " << i;
        // The short names are optional. An empty text would still split into one part, so it is
        // left out of the count; where names exist there is one for each value.
        if (!g->GetParameterKuerzel().isEmpty()) {
            EXPECT_EQ(g->GetParameterKuerzel().split(QLatin1Char(';')).size(), f.hilfezeilen) << name;
        }
    }
}

// --- trapezoid dormer --------------------------------------------------------------------

TEST_F(GaubeDirekt, TrapezoidShapeFromItsValues)
{
    // The two side overhangs differ, 0.5 and 0.8, as do width and break, 2 and 1, so that a mix-up
    // of left and right or of the two widths shows in the corners.
    TTrapezgaube g;
    Zellen z(TrapezWerte);
    z.w[0] = 2;   // b
    z.w[1] = 1;   // bd
    z.w[2] = 0.5; // al
    z.w[3] = 0.8; // ar
    ASSERT_EQ(baue(g, z).Status, 0);
    EXPECT_FALSE(g.Ausmittelbar);
    EXPECT_DOUBLE_EQ(g.BreiteDachbruch, 1);
    EXPECT_DOUBLE_EQ(g.HoeheUeberDach, 1.5);
    TFlaeche* front = flaeche(g, 0);
    TFlaeche* links = flaeche(g, 1);
    TFlaeche* rechts = flaeche(g, 2);
    TFlaeche* mitte = flaeche(g, 3);
    EXPECT_EQ(front->Typ, ftWand);
    ASSERT_EQ(mitte->Count(), 4);
    EXPECT_EQ(links->Count(), 3);
    EXPECT_EQ(rechts->Count(), 3);
    // The middle face rises at the pitch from the eaves 1.5 above the side faces' eaves.
    EXPECT_NEAR(mitte->Alpha, 22, 1e-6);
    EXPECT_NEAR(mitte->Punkt(0)->Z, 5.5, 1e-9);
    // Distance from the front edge to the point where the middle face at 22 degrees meets a plane
    // that starts 1.5 lower and rises at 37: 1.5 / (0.7536 - 0.4040) is about 4.29. The front edge
    // lies 0.3 before y = 0, which puts the break at y = 3.99. The steeper angle is 15 degrees
    // above the pitch; at a pitch of 75 it would be 90, where the tangent has no finite value.
    const double D = 1.5 / (std::tan(37 * M_PI / 180) - std::tan(22 * M_PI / 180));
    EXPECT_NEAR(mitte->Punkt(1)->Y, D - 0.3, 1e-9);
    EXPECT_NEAR(mitte->Punkt(2)->X - mitte->Punkt(1)->X, 1, 1e-9); // the break's width
    // The front wall stands in y = 0: left foot, left top, right top, right foot.
    ASSERT_EQ(front->Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(front->Punkt(i)->Y, 0, 1e-9) << i;
    EXPECT_LT(front->Punkt(0)->X, front->Punkt(1)->X);
    EXPECT_LT(front->Punkt(1)->X, front->Punkt(2)->X);
    EXPECT_LT(front->Punkt(2)->X, front->Punkt(3)->X);
    EXPECT_GT(front->Punkt(1)->Z, front->Punkt(0)->Z);
    EXPECT_GT(front->Punkt(2)->Z, front->Punkt(3)->Z);
    // The dormer's point sits in the middle of the break: the same y as the break corners and half
    // of the width 2 in x.
    EXPECT_NEAR(g.Gaubenpunkt->Y, D - 0.3, 1e-9);
    EXPECT_NEAR(g.Gaubenpunkt->X, 1, 1e-9);
    EXPECT_EQ(g.GetGrundriss(), nullptr);
}

TEST_F(GaubeDirekt, TrapezoidBreakWidthThroughStreamAndClone)
{
    // The types are registered before anything is read, as the reader has to create the stored
    // child objects from their class.
    RegisterDachTypes();
    TTrapezgaube g;
    Zellen z(TrapezWerte);
    z.w[1] = 0.6;
    ASSERT_EQ(baue(g, z).Status, 0);
    g.SaveOriginalFlaechen();
    const QByteArray neu = Saved(g);
    TTrapezgaube l;
    // LoadFrom gives the number of bytes it used. Equality with the size shows that nothing is
    // left over and that the width was read as the last item.
    ASSERT_EQ(LoadFrom(l, neu), neu.size());
    EXPECT_DOUBLE_EQ(l.BreiteDachbruch, 0.6);

    // Class version 0: the header's last byte 0 and no width behind the dormer part.
    QByteArray alt = neu.left(neu.size() - 8);
    const QByteArray kopf = Header({0, 6, TDach::ClassVersion, TGaube::ClassVersion, 1});
    // The header is replaced by position. Without this check a changed layout would be overwritten
    // in the wrong place and the error would show up somewhere else.
    ASSERT_TRUE(alt.startsWith(kopf));
    // Only the last byte goes from 1 to 0. The length stays the same, so the data behind the
    // header does not shift.
    alt.replace(0, kopf.size(), Header({0, 6, TDach::ClassVersion, TGaube::ClassVersion, 0}));
    TTrapezgaube v0;
    ASSERT_EQ(LoadFrom(v0, alt), alt.size());
    // The dormer was built with 0.6 and the eight bytes of the width are cut off, so 1.0 can only
    // be the default for the old class version.
    EXPECT_DOUBLE_EQ(v0.BreiteDachbruch, 1.0);

    // The copy is taken from the loaded dormer, not from the built one, so the width has to
    // survive both ways in a row.
    std::unique_ptr<TCADBase> c(l.Clone());
    auto* k = dynamic_cast<TTrapezgaube*>(c.get());
    ASSERT_TRUE(k);
    EXPECT_DOUBLE_EQ(k->BreiteDachbruch, 0.6);
}

// Builds a trapezoid dormer and moves it above the roof; the faces the fitting gets.
struct TrapezAufDach {
    TTrapezgaube g;
    // Uses EXPECT because the fatal assertions return from their function and cannot be used in a
    // constructor. Width 2 and break 0.5 are the numbers that the fitting tests below count on.
    TrapezAufDach()
    {
        Zellen z(TrapezWerte);
        z.w[0] = 2;
        z.w[1] = 0.5;
        EXPECT_EQ(baue(g, z).Status, 0);
    }
};

// The caller owns the face. The fitting only gets a plain pointer, so the tests hold the result
// until they are done. CalcLage runs before the face is handed out, since the corners alone come
// from the array.
std::unique_ptr<TFlaeche> dachflaeche(const PunkteArray& ecken)
{
    auto f = CreateFromArray(ecken, ftDach, itNone, 0.0);
    f->CalcLage(false);
    return f;
}

TEST_F(GaubeDirekt, TrapezoidFittingOnOneFaceNarrowsToTheBreak)
{
    TrapezAufDach t;
    // A plane rising at 45 degrees from z = 4.3 at y = -0.3: under the
    // middle face (22 degrees from 5.5), hit by both rays.
    auto dach = dachflaeche({{-10, -0.3, 4.3}, {10, -0.3, 4.3}, {10, 20, 24.6}, {-10, 20, 24.6}});
    // The middle face starts 1.2 above this plane and gains 0.404 per unit of y against 1, so they
    // meet 1.2 / 0.596 = 2.01 behind the front edge, near y = 1.71 and z = 6.31. The side edges
    // are still about 1.30 apart there, so the fitting has to draw the two corners together to the
    // asked 0.5.
    t.g.FitToDachflaeche(dach.get(), nullptr);
    TFlaeche* mitte = flaeche(t.g, 3);
    ASSERT_EQ(mitte->Count(), 4);
    const RPunkt k1 = mitte->Punkt(1)->GetPosition(), k2 = mitte->Punkt(2)->GetPosition();
    EXPECT_NEAR(CalcAbstand(k1, k2), 0.5, 1e-9);
    for (const RPunkt& k : {k1, k2})
        EXPECT_NEAR(k.Z, 4.3 + (k.Y + 0.3), 1e-9);
    // The side faces share these corners with the middle face. If only the middle face were moved,
    // a gap would open along both edges.
    EXPECT_TRUE(IsSamePunkt(flaeche(t.g, 1)->Punkt(1)->GetPosition(), k1));
    EXPECT_TRUE(IsSamePunkt(flaeche(t.g, 2)->Punkt(2)->GetPosition(), k2));
    EXPECT_NEAR(t.g.Gaubenpunkt->X, 1, 1e-9);
    // The front wall's tops stay on the middle face's front edge in y = 0.
    TFlaeche* front = flaeche(t.g, 0);
    for (int i = 0; i < front->Count(); ++i)
        EXPECT_NEAR(front->Punkt(i)->Y, 0, 1e-9);
}

TEST_F(GaubeDirekt, TrapezoidFittingOverAValleyAddsTheValleyCorner)
{
    // With two roof faces a straight back edge between the two hits would leave the valley, so the
    // middle face needs a fifth corner.
    TrapezAufDach t;
    // Two faces meeting in the valley line x = 1 under the dormer's middle:
    // both rise at 45 degrees with y and by half of the distance from x = 1.
    auto z = [](double x, double y) { return 4.3 + y + 0.5 * std::abs(x - 1); };
    auto a = dachflaeche({{-10, -5, z(-10, -5)}, {1, -5, z(1, -5)}, {1, 20, z(1, 20)}, {-10, 20, z(-10, 20)}});
    auto b = dachflaeche({{1, -5, z(1, -5)}, {12, -5, z(12, -5)}, {12, 20, z(12, 20)}, {1, 20, z(1, 20)}});
    REbene ea, eb;
    a->GetEbene(ea);
    b->GetEbene(eb);
    // Two faces in the same plane have no line of intersection, and the checks below would prove
    // nothing about the valley.
    ASSERT_FALSE(IsSameEbene(ea, eb));
    // Both faces are handed over, the left one first. The hits then lie at corners 1 and 3, and
    // the new corner is put between them at 2.
    t.g.FitToDachflaeche(a.get(), b.get());
    TFlaeche* mitte = flaeche(t.g, 3);
    ASSERT_EQ(mitte->Count(), 5);
    // The new corner lies on both roof planes, between the two hits.
    const RPunkt v = mitte->Punkt(2)->GetPosition();
    EXPECT_TRUE(IsPunktInEbene(ea, v));
    EXPECT_TRUE(IsPunktInEbene(eb, v));
    EXPECT_GT(v.X, mitte->Punkt(1)->X);
    EXPECT_LT(v.X, mitte->Punkt(3)->X);
}

TEST_F(GaubeDirekt, TrapezoidRaysMeetingInOnePointLeaveTheBreakUnnarrowed)
{
    TrapezAufDach t;
    // The side edges of the middle face (b 2, break 0.5) meet twice as far
    // back as the break, above x = 1: a level face through that point.
    TFlaeche* mitte = flaeche(t.g, 3);
    const RPunkt a = mitte->Punkt(0)->GetPosition(), k = mitte->Punkt(1)->GetPosition();
    // The edges are 2 apart at the front and 0.5 at the break, so they lose 1.5 over that distance
    // and reach zero at 2 / 1.5 = 1.33 times of it. Stretching the edge from corner 0 to corner 1
    // by this factor gives the common point.
    const double s = 2 / (2 - 0.5);
    const RPunkt spitze{a.X + (k.X - a.X) * s, a.Y + (k.Y - a.Y) * s, a.Z + (k.Z - a.Z) * s};
    // Half of the width 2. If this fails, the point is not where the edges cross and the case
    // under test does not arise.
    ASSERT_NEAR(spitze.X, 1, 1e-9);
    auto eben = dachflaeche({{-10, -10, spitze.Z}, {10, -10, spitze.Z}, {10, 20, spitze.Z}, {-10, 20, spitze.Z}});
    t.g.FitToDachflaeche(eben.get(), nullptr);
    ASSERT_EQ(mitte->Count(), 4);
    // Both hits fall on one point, so there is no direction in which the corners could be set 0.5
    // apart. They stay together at the hit.
    for (int i : {1, 2})
        EXPECT_TRUE(IsSamePunkt(mitte->Punkt(i)->GetPosition(), spitze)) << i;
    // Dividing by the zero distance between the hits would give NaN, which could spread from the
    // middle face into the front wall's corners.
    for (int i = 0; i < flaeche(t.g, 0)->Count(); ++i)
        EXPECT_TRUE(std::isfinite(flaeche(t.g, 0)->Punkt(i)->X)) << i;
}

TEST_F(GaubeDirekt, TrapezoidFittingMissingTheFacesChangesNothing)
{
    TrapezAufDach t;
    // The same plane as in the fitting on one face, but with its outline from x = 100 to 110 while
    // the dormer is 2 wide at x = 0. It shows that a hit on the endless plane is not enough: it
    // must lie within the face.
    auto weit = dachflaeche({{100, -0.3, 4.3}, {110, -0.3, 4.3}, {110, 20, 24.6}, {100, 20, 24.6}});
    const auto vorher = dachtest::AlleEcken(t.g);
    t.g.FitToDachflaeche(weit.get(), nullptr);
    EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(t.g), vorher));
}

TEST_F(GaubeDirekt, TrapezoidWetoElement)
{
    struct Fall {
        double al, ar;
        bool traufe;
    };
    // The first case has equal overhangs and no eaves cut, the second has unequal ones and the
    // cut, so both the side pitches and the optional line are seen in either state.
    for (const Fall f : {Fall{0.7, 0.7, false}, Fall{0.3, 1.2, true}}) {
        TTrapezgaube g;
        Zellen z(TrapezWerte);
        z.w[2] = f.al;
        z.w[3] = f.ar;
        z.w[10] = f.traufe ? 1 : 0;
        ASSERT_EQ(baue(g, z).Status, 0);
        const QStringList zeilen = weto(g).split(QLatin1Char('\n'));
        // Head, front line and closing tag, plus the eaves line if the flag is set. The last part
        // is the empty text behind the final line break, which makes 4 or 5.
        ASSERT_EQ(zeilen.size(), f.traufe ? 5 : 4) << zeilen.join('|').toStdString();
        const QString& kopf = zeilen[0];
        EXPECT_TRUE(kopf.startsWith(QStringLiteral("        <DormerTrapezoidal EavesHeight=\"5,5\" Overhang=\"0,3\" "
                                                   "Width=\"1\" WidthTop=\"1\" Pitch=\"")))
            << kopf.toStdString();
        const QRegularExpression neigungen(
            QStringLiteral(" Pitch=\"([^\"]*)\" PitchLeft=\"([^\"]*)\" PitchRight=\"([^\"]*)\">$"));
        const QRegularExpressionMatch m = neigungen.match(kopf);
        ASSERT_TRUE(m.hasMatch()) << kopf.toStdString();
        auto zahl = [&](int i) { return m.captured(i).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
        EXPECT_NEAR(zahl(1), 22, 1e-9);
        EXPECT_GT(zahl(2), 22);
        // The side pitches agree exactly when the side overhangs do: equal for 0.7 and 0.7,
        // different for 0.3 and 1.2.
        EXPECT_EQ(std::abs(zahl(2) - zahl(3)) < 1e-6, f.al == f.ar) << kopf.toStdString();
        // The front line runs along the wall's top, from corner 1 to corner 2.
        TFlaeche* front = flaeche(g, 0);
        EXPECT_EQ(zeilen[1], Format(QStringLiteral("           <FrontLine x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\" />"),
                                    {front->Punkt(1)->X, front->Punkt(1)->Y, front->Punkt(2)->X, front->Punkt(2)->Y}));
        EXPECT_EQ(zeilen[2] == QStringLiteral("  <EavesBreak vergeDistance=\"0.0\" />"), f.traufe);
        EXPECT_EQ(zeilen[f.traufe ? 3 : 2], QStringLiteral("        </DormerTrapezoidal>"));
    }
}

TEST_F(GaubeDirekt, TrapezoidWetoWithoutASideFaceLogsAndWritesZero)
{
    TTrapezgaube g;
    Zellen z(TrapezWerte);
    ASSERT_EQ(baue(g, z).Status, 0);
    g.RemoveAndFree(g.Child(1)); // the left face, as a cut could leave it
    const QString text = weto(g);
    // The attribute is still written, with 0 as its value, so the element keeps its full set of
    // attributes; the log entry tells which face was absent.
    EXPECT_TRUE(text.contains(QStringLiteral("PitchLeft=\"0\" PitchRight=\""))) << text.toStdString();
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("TTrapezgaube: WETO-Ausgabe ohne linke Dachfläche")));
}

TEST_F(GaubeDirekt, TrapezoidHoldsWhatLiesUnderItsRoofBehindItsFront)
{
    TTrapezgaube g;
    Zellen z(TrapezWerte);
    z.w[0] = 2;
    ASSERT_EQ(baue(g, z).Status, 0);
    struct Fall {
        const char* name;
        RPunkt p;
        bool innen;
    };
    // At y = 0.5 the middle face is at 5.5 + 0.8 * 0.404 = 5.82, so z = 5 lies under it and 7
    // above. The point at y = -0.1 is still under the overhang of 0.3 but before the wall in y =
    // 0, which makes the wall the limit and not the roof's edge.
    const Fall faelle[] = {
        {"under the middle face", {1, 0.5, 5}, true},
        {"in front of the front wall", {1, -0.1, 5}, false},
        {"above the roof", {1, 0.5, 7}, false},
        {"beside the dormer", {5, 0.5, 5}, false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(g.ContainsPunkt(f.p), f.innen) << f.name;
}

// --- barrel dormer -----------------------------------------------------------------------

TEST_F(GaubeDirekt, BarrelArcPointsLieOnTheirCircle)
{
    struct Fall {
        double b, s;
    };
    // A circle over a chord b with the rise s has the radius (b²/4 + s²) / (2s): 1 for 2 and 1,
    // 2.175 for 3 and 0.6, about 1.057 for 2 and 1.4. In the last case the rise is greater than
    // the radius, so the centre lies above the chord and the arc is more than a half circle.
    for (const Fall f : {Fall{2, 1}, Fall{3, 0.6}, Fall{2, 1.4}}) {
        const TTonnenGaube::Bogen bogen = TTonnenGaube::BerechneBogen(f.b, f.s);
        // The centre hangs one radius below the top, which is s above the feet. This makes it
        // negative in z for flat arcs.
        const RPunkt mitte{f.b / 2, 0, f.s - bogen.R};
        for (const RPunkt& p : bogen.P)
            EXPECT_NEAR(CalcAbstand(p, mitte), bogen.R, 1e-9) << f.b << " " << f.s;
        EXPECT_NEAR(bogen.P[6].X, f.b / 2, 1e-9);
        EXPECT_NEAR(bogen.P[6].Z, f.s, 1e-9);
    }
    const TTonnenGaube::Bogen halb = TTonnenGaube::BerechneBogen(2, 1);
    EXPECT_NEAR(halb.R, 1, 1e-12);
    EXPECT_NEAR(halb.Theta0, 90, 1e-9);
}

TEST_F(GaubeDirekt, BarrelWithUprightWallsHasEqualArcsFrontAndBack)
{
    TTonnenGaube g;
    Zellen z(TonnenWerte);
    ASSERT_EQ(baue(g, z).Status, 0);
    ASSERT_EQ(g.Count(), 16);
    // Areas 0 to 3 are the walls: front, left, back and right, turned by 90 degrees from one to
    // the next. The strips of the arc follow from 4 on.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(flaeche(g, i)->Typ, ftWand) << i;
    EXPECT_TRUE(IsSameWinkel(flaeche(g, 0)->Gamma, 0));
    EXPECT_TRUE(IsSameWinkel(flaeche(g, 1)->Gamma, 90));
    EXPECT_TRUE(IsSameWinkel(flaeche(g, 2)->Gamma, 180));
    EXPECT_TRUE(IsSameWinkel(flaeche(g, 3)->Gamma, -90));
    // Faces from left to right, front and back corners at the same x and z.
    double x = -1;
    for (int i = 4; i < 16; ++i) {
        TFlaeche* f = flaeche(g, i);
        ASSERT_EQ(f->Count(), 4) << i;
        EXPECT_GT(f->Punkt(0)->X, x) << i;
        x = f->Punkt(0)->X;
        EXPECT_NEAR(f->Punkt(0)->Y, 0, 1e-12);
        EXPECT_NEAR(f->Punkt(1)->Y, 1.5, 1e-12);
        EXPECT_NEAR(f->Punkt(0)->X, f->Punkt(1)->X, 1e-9) << i;
        EXPECT_NEAR(f->Punkt(0)->Z, f->Punkt(1)->Z, 1e-9) << i;
        // On the half circle about (1, 5.1) with radius 1.
        EXPECT_NEAR(std::hypot(f->Punkt(0)->X - 1, f->Punkt(0)->Z - 5.1), 1, 1e-9) << i;
    }
    EXPECT_NEAR(flaeche(g, 4)->Punkt(0)->Z, 5.1, 1e-9);
    // Middle of the width, full depth 1.5, and the eaves height 5.1 plus the rise 1.
    EXPECT_TRUE(IsSamePunkt(g.Gaubenpunkt->GetPosition(), {1, 1.5, 6.1}));
    EXPECT_TRUE(IsSamePunkt(dynamic_cast<TPunkt*>(g.Bezugspunkte->Child(1))->GetPosition(), {2, 0, 5.1}));
    // The walls got their corners from the faces.
    for (int i = 0; i < 4; ++i)
        EXPECT_GE(flaeche(g, i)->Count(), 3) << i;
}

TEST_F(GaubeDirekt, BarrelWithOpenedWallsWidensItsBack)
{
    TTonnenGaube g;
    Zellen z(TonnenWerte);
    z.w[7] = 10;
    ASSERT_EQ(baue(g, z).Status, 0);
    // tan 10 is 0.1763, so over the depth of 1.5 each wall moves out by 0.264. The back runs from
    // -0.264 to 2.264, and its top rises by the same amount to 6.364. The side walls turn by the
    // 10 degrees, from 90 to 80 and from -90 to -80.
    const double t = std::tan(10 * M_PI / 180);
    TFlaeche* links = flaeche(g, 4);
    TFlaeche* rechts = flaeche(g, 15);
    EXPECT_NEAR(links->Punkt(1)->X, -1.5 * t, 1e-9);
    EXPECT_NEAR(rechts->Punkt(2)->X, 2 + 1.5 * t, 1e-9);
    EXPECT_NEAR(g.Gaubenpunkt->Z, 5.1 + 1 + 1.5 * t, 1e-9);
    EXPECT_TRUE(IsSameWinkel(flaeche(g, 1)->Gamma, 80));
    EXPECT_TRUE(IsSameWinkel(flaeche(g, 3)->Gamma, -80));
}

// A dormer built with its front at the house wall and the eaves cut on,
// moved so that its feet stand on the front face near the eaves, where the
// project's intersection cuts them.
template <class T>
std::unique_ptr<T> anDerTraufe(std::vector<double> werte, size_t ruecksprung, size_t traufe)
{
    auto g = std::make_unique<T>();
    // werte is a copy, so the shared defaults stay as they are. The two places are parameters
    // because they differ by kind: 3 and 6 for the barrel, 6 and 10 for the trapezoid.
    werte[ruecksprung] = 0;
    werte[traufe] = 1;
    Zellen z(werte);
    EXPECT_EQ(baue(*g, z).Status, 0);
    g->Verschieben(4, -0.2, 0);
    TFlaeche* front = flaeche(*g, 0);
    // First and last corner of the front wall are its left and right foot. At y = -0.2 the roof is
    // at z = 3.3, which is 0.3 above the eaves at y = -0.5 and z = 3.
    for (TPunkt* p : {front->Punkt(0), front->Punkt(front->Count() - 1)}) {
        p->Y = -0.2;
        p->Z = 3.5 + p->Y;
    }
    return g;
}

std::unique_ptr<TTonnenGaube> tonneAnDerTraufe()
{
    return anDerTraufe<TTonnenGaube>(TonnenWerte, 3, 6);
}

TEST_F(GaubeDirektPlatzierung, BarrelEavesCutNeedsAllItsAreas)
{
    auto g = tonneAnDerTraufe();
    // Removes the last area twice, as Count is asked anew each time. 14 of the 16 areas are left.
    g->RemoveAndFree(g->Child(g->Count() - 1));
    g->RemoveAndFree(g->Child(g->Count() - 1));
    ASSERT_EQ(g->Count(), 14);
    // Wrapped in a list of one face, since GleicheEcken compares the corners of several faces.
    const std::vector<std::vector<RPunkt>> vorher{dachtest::Ecken(*vorn)};
    g->SchneideTraufeFrei();
    EXPECT_TRUE(dachtest::GleicheEcken({dachtest::Ecken(*vorn)}, vorher));
    EXPECT_EQ(g->Traufflaeche, nullptr); // skipped before the eaves area is looked up
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("SchneideTraufeFrei TTonnenGaube uebersprungen: 14 Flaechen")));
}

TEST_F(GaubeDirektPlatzierung, EavesCutRunsTheRoofOutlineAroundTheFoot)
{
    struct Fall {
        std::unique_ptr<TGaube> g;
        int ecken;                   // the listed dormer corners
        std::pair<int, int> erste;   // the first of them (area, corner)
        std::pair<int, int> letzte;  // and the last
    };
    auto trapez = anDerTraufe<TTrapezgaube>(TrapezWerte, 6, 10);
    // Read before the dormer is moved into the table, because trapez is empty afterwards.
    const int trapezLetzte = flaeche(*trapez, 0)->Count() - 1;
    Fall faelle[] = {
        {tonneAnDerTraufe(), 16, {2, 0}, {1, 0}},
        {std::move(trapez), 4, {0, trapezLetzte}, {0, 0}},
    };
    for (Fall& f : faelle) {
        TGaube& g = *f.g;
        const std::string name = g.ClassName().toStdString();
        // The cut works on the same face each time: start from its corners.
        std::vector<RPunkt> alt = dachtest::Ecken(*vorn);
        g.SchneideTraufeFrei();
        ASSERT_EQ(g.Traufflaeche, vorn) << name;
        // The roof outline gains the listed dormer corners and the two eaves points: 18 more for
        // the barrel, 6 for the trapezoid.
        ASSERT_EQ(vorn->Count(), int(alt.size()) + f.ecken + 2) << name;
        std::vector<RPunkt> neu = dachtest::Ecken(*vorn);
        // Gives the place of a corner in the new outline, or the outline's size if it is not
        // there. The check of pb against that size rests on this.
        auto bei = [&](const RPunkt& p) {
            return std::find_if(neu.begin(), neu.end(), [&](const RPunkt& q) { return IsSamePunkt(p, q); })
                   - neu.begin();
        };
        // Between the eaves points below the front's feet, right to left.
        TFlaeche* front = flaeche(g, 0);
        const RPunkt rechts = front->Punkt(front->Count() - 1)->GetPosition();
        const RPunkt links = front->Punkt(0)->GetPosition();
        // The eaves points have the x of the feet and lie on the roof's lower edge. The dormer
        // corners stand between them, so the distance is their number plus one: 17 for the barrel
        // and 5 for the trapezoid.
        const auto pb = bei({rechts.X, -0.5, 3}), pa = bei({links.X, -0.5, 3});
        ASSERT_LT(pb, qsizetype(neu.size())) << name;
        EXPECT_EQ(pa - pb, f.ecken + 1) << name;
        EXPECT_TRUE(IsSamePunkt(neu[size_t(pb + 1)], flaeche(g, f.erste.first)->Punkt(f.erste.second)->GetPosition()))
            << name;
        EXPECT_TRUE(IsSamePunkt(neu[size_t(pa - 1)], flaeche(g, f.letzte.first)->Punkt(f.letzte.second)->GetPosition()))
            << name;
        // Back to the face as it was for the next dormer.
        while (vorn->Count() > 0)
            vorn->DeleteAndFree(0);
        // The face takes over the new points, as it frees its own in DeleteAndFree. Without this
        // step the trapezoid would be cut into an outline that already goes round the barrel.
        for (const RPunkt& p : alt)
            vorn->Add(new TPunkt(p, false));
    }
}

// --- eyebrow dormer ----------------------------------------------------------------------

TEST_F(GaubeDirekt, EyebrowWithThePageDefaults)
{
    // The flank width is half of what the flat middle leaves: (8.4 - 2) / 2 = 3.2. The steepest
    // slope is pi * 0.8 / (2 * 3.2) = 0.393, the tangent of 21.44 degrees, as for a half cosine
    // wave of height 0.8.
    const TSchweifgaube::Flanke f = TSchweifgaube::BerechneFlanke(8.4, 2.0, 0.8);
    EXPECT_NEAR(f.e, 3.2, 1e-12);
    EXPECT_NEAR(f.Winkel, 21.44, 0.005);
    TSchweifgaube g;
    Zellen z(SchweifWerte);
    ASSERT_EQ(baue(g, z).Status, 0);
    ASSERT_EQ(g.Count(), 27);
    // The flat middle face between the flanks, 1.5 deep, at the front height.
    TFlaeche* mitte = flaeche(g, 13);
    ASSERT_EQ(mitte->Count(), 4);
    // Rise over the depth of 1.5 at 33 degrees, about 0.974, so the back edge of the middle face
    // is at z = 1.774.
    const double t = 1.5 * std::tan(33 * M_PI / 180);
    EXPECT_TRUE(IsSamePunkt(mitte->Punkt(0)->GetPosition(), {3.2, 0, 0.8}));
    EXPECT_TRUE(IsSamePunkt(mitte->Punkt(2)->GetPosition(), {5.2, 1.5, 0.8 + t}));
    EXPECT_TRUE(IsSamePunkt(g.Gaubenpunkt->GetPosition(), {4.2, 1.5, 0.8 + t}));
    EXPECT_TRUE(IsSamePunkt(dynamic_cast<TPunkt*>(g.Bezugspunkte->Child(0))->GetPosition(), {0, 0, 0}));
    EXPECT_TRUE(IsSamePunkt(dynamic_cast<TPunkt*>(g.Bezugspunkte->Child(1))->GetPosition(), {8.4, 0, 0}));
    // Faces from left to right, each continuing its neighbour.
    for (int i = 2; i <= 25; ++i)
        EXPECT_TRUE(IsSamePunkt(flaeche(g, i)->Punkt(0)->GetPosition(), flaeche(g, i - 1)->Punkt(3)->GetPosition()))
            << i;
    // Front wall in y = ue along the curve, back wall its copy in y = 1.
    TFlaeche* front = flaeche(g, 0);
    TFlaeche* hinten = flaeche(g, 26);
    EXPECT_EQ(front->Typ, ftWand);
    EXPECT_EQ(hinten->Typ, ftWand);
    // 25 strips side by side have 26 corner points along their front edge, and the walls use one
    // corner for each.
    ASSERT_EQ(front->Count(), 26);
    ASSERT_EQ(hinten->Count(), 26);
    for (int i = 0; i < front->Count(); ++i) {
        EXPECT_NEAR(front->Punkt(i)->Y, 0.3, 1e-9);
        EXPECT_NEAR(hinten->Punkt(i)->Y, 1, 1e-9);
        // The back wall looks the other way, so its corners run in the opposite direction along x:
        // corner i mirrors corner i of the front about the middle at 4.2.
        EXPECT_NEAR(hinten->Punkt(i)->X, 8.4 - front->Punkt(i)->X, 1e-9);
    }
    EXPECT_TRUE(IsSameWinkel(hinten->Gamma, 180));
}

TEST_F(GaubeDirekt, EyebrowLimits)
{
    // Rounded to float to match the limit the flank calculation uses. A tangent in full double
    // precision can differ far more than the 1e-12 allowed at the end of this test.
    const double tan75 = double(float(std::tan(75 * M_PI / 180)));
    struct Fall {
        const char* name;
        double B, H;
        quint8 status;
        size_t wert;
        const char* inMeldung;
    };
    // The steepest flank of width 1 at 75 degrees: H = 2 tan 75 / pi.
    const double h75 = 2 * std::tan(75 * M_PI / 180) / M_PI;
    // For the low dormer the formula gives only 0.021, so the lower limit 0.1 counts and the least
    // width is 2 + 2 * 0.1 = 2.20. Exactly 75 degrees is still allowed. With 1.2 times that height
    // the tangent is 4.478, which is 77 degrees, and the height's cell is blamed instead of the
    // width's.
    const Fall faelle[] = {
        // e_min = pi 0.8 / (2 tan 75) = 0.3367: at least 2 + 0.67.
        {"too narrow", 2.0005, 0.8, 2, 0, "Gib als Gesamtbreite mindestens 2,67 m ein."},
        {"too narrow, low", 2.0005, 0.05, 2, 0, "mindestens 2,20 m ein."},
        {"75 degrees", 4, h75, 0, 0, ""},
        {"steeper", 4, 1.2 * h75, 2, 3, "zu steil (Schweif 77°, möglich sind 75°)"},
    };
    for (const Fall& f : faelle) {
        TSchweifgaube g;
        Zellen z(SchweifWerte);
        z.w[0] = f.B;
        z.w[3] = f.H;
        const TStandardDachKalkRec r = baue(g, z);
        EXPECT_EQ(r.Status, f.status) << f.name << " " << r.Meldung.toStdString();
        if (f.status == 0)
            continue;
        EXPECT_EQ(r.Wert, &z.w[f.wert]) << f.name;
        EXPECT_TRUE(r.Meldung.contains(QString::fromUtf8(f.inMeldung))) << f.name << " " << r.Meldung.toStdString();
        EXPECT_EQ(g.Count(), 0) << f.name;
    }
    EXPECT_NEAR(TSchweifgaube::BerechneFlanke(3, 2, 0.05).eMin, 0.1, 1e-12);
    EXPECT_NEAR(TSchweifgaube::BerechneFlanke(3, 2, 0.8).eMin, M_PI * 0.8 / (2 * tan75), 1e-12);
}

// --- bat-wing dormer ---------------------------------------------------------------------

TEST_F(GaubeDirekt, BatWingCurveWithThePageDefaults)
{
    // The foot arc has half the width as its radius, 3.2, and its centre is straight above the
    // foot, so it runs out level. The top arc touches it from below, so the centres are 3.2 + R
    // apart. That gives R = (3.2 - 0.8)² / (2 * 0.8) = 3.6, and indeed hypot(3.2, 6) = 6.8.
    const TFledermausGaube::Kurve k = TFledermausGaube::BerechneKurve(6.4, 0.8);
    EXPECT_NEAR(k.R, 3.6, 1e-12);
    EXPECT_NEAR(k.Alpha1, 14.04, 0.005);
    // The angle whose sine is 3.2 / 6.8. The joint on the left lies at x = 3.2 * 3.2 / 6.8 =
    // 1.506, and the other angle is half of this one.
    EXPECT_NEAR(k.Alpha2, 28.07, 0.005);
    EXPECT_NEAR(k.X1.X, 1.5059, 1e-4);
    EXPECT_NEAR(k.X1.Z, 0.3765, 1e-4);
    // Both arcs meet at the joints: on the top arc and on the foot arc.
    EXPECT_NEAR(std::hypot(k.X2.X - 3.2, k.X2.Z - (0.8 - 3.6)), 3.6, 1e-9);
    EXPECT_NEAR(std::hypot(k.X2.X - 6.4, k.X2.Z - 3.2), 3.2, 1e-9);
    // The curve points of the right half run from the apex at 0 down to the foot at 12, which
    // makes 12 strips for each half.
    EXPECT_TRUE(IsSamePunkt(k.Q[0], {3.2, 0, 0.8}));
    EXPECT_TRUE(IsSamePunkt(k.Q[12], {6.4, 0, 0}));

    TFledermausGaube g;
    Zellen z(FledermausWerte);
    ASSERT_EQ(baue(g, z).Status, 0);
    ASSERT_EQ(g.Count(), 26);
    // The joint of the two arcs falls on the border between strips 6 and 7, so no strip spans the
    // change of curvature.
    EXPECT_TRUE(IsSamePunkt(flaeche(g, 6)->Punkt(3)->GetPosition(), k.X1));
    // Symmetric about x = 3.2: area i mirrors area 25 - i.
    for (int i = 1; i <= 12; ++i) {
        TFlaeche* a = flaeche(g, i);
        TFlaeche* b = flaeche(g, 25 - i);
        ASSERT_EQ(a->Count(), 4);
        for (int c = 0; c < 4; ++c) {
            // Mirroring swaps left and right, so corner c of one strip answers to corner 3 - c of
            // the other.
            const RPunkt p = a->Punkt(c)->GetPosition(), q = b->Punkt(3 - c)->GetPosition();
            EXPECT_TRUE(IsSamePunkt(p, {6.4 - q.X, q.Y, q.Z})) << i << "/" << c;
        }
        EXPECT_TRUE(IsSamePunkt(a->Punkt(3)->GetPosition(), flaeche(g, i + 1)->Punkt(0)->GetPosition())) << i;
    }
    // Checked more tightly than the other corners: the halves must meet in the middle line without
    // a gap or an overlap.
    EXPECT_DOUBLE_EQ(flaeche(g, 12)->Punkt(3)->X, 3.2);
    EXPECT_DOUBLE_EQ(flaeche(g, 13)->Punkt(0)->X, 3.2);
    const double t = 1.5 * std::tan(33 * M_PI / 180);
    EXPECT_TRUE(IsSamePunkt(g.Gaubenpunkt->GetPosition(), {3.2, 1.5, 0.8 + t}));
    TFlaeche* hinten = flaeche(g, 25);
    ASSERT_EQ(hinten->Typ, ftWand);
    for (int i = 0; i < hinten->Count(); ++i)
        EXPECT_NEAR(hinten->Punkt(i)->Y, 1, 1e-9);
}

// --- what the curved fronts never do -----------------------------------------------------

TEST_F(GaubeDirekt, CurvedFrontsAreNeverCutIntoTheEavesAndHoldNoPoint)
{
    for (Fabrik neu : {art<TSchweifgaube>(), art<TFledermausGaube>()}) {
        auto g = neu();
        // Set before the build, so the check below shows that the calculation itself takes the
        // flag back and does not merely leave a default.
        g->TraufeFreischneiden = true;
        Zellen z(dynamic_cast<TSchweifgaube*>(g.get()) ? SchweifWerte : FledermausWerte);
        ASSERT_EQ(baue(*g, z).Status, 0);
        const std::string name = g->ClassName().toStdString();
        EXPECT_FALSE(g->TraufeFreischneiden) << name;
        EXPECT_EQ(g->GetGrundriss(), nullptr) << name;
        // The first two points lie within the dormer's outline, low under the curve; the third is
        // far off. The answer is false in either case.
        for (const RPunkt& p : {RPunkt{3, 0.7, 0.3}, RPunkt{3, 0.5, 0.01}, RPunkt{100, 0, 0}})
            EXPECT_FALSE(g->ContainsPunkt(p)) << name;
        EXPECT_FALSE(TGaube::HasKantenPruefung(g.get())) << name;
    }
    // The counterpart: the check of edges is still on for the barrel, so the false above belongs
    // to the curved fronts and not to every dormer.
    TTonnenGaube tonne;
    EXPECT_TRUE(TGaube::HasKantenPruefung(&tonne));
}

TEST_F(GaubeDirektPlatzierung, CurvedFrontsKeepTheirWallFeet)
{
    // Without overhang the eyebrow's front wall stands on the flank feet at
    // z = 0; raised onto the roof, its foot stays with the flanks.
    std::vector<double> werte = SchweifWerte;
    werte[0] = 4;
    werte[2] = 0;
    werte[6] = 1;
    auto g = gaube<TSchweifgaube>(werte, 3, 1.5);
    g->PlatziereGaube(nullptr, true);
    TFlaeche* front = flaeche(*g, 0);
    TFlaeche* flanke = flaeche(*g, 1);
    ASSERT_GT(front->Count(), 0);
    // The roof's eaves are at z = 3, so this rules out a foot that was left at 0. The comparison
    // with the flank then rules out one that rose by a different height.
    EXPECT_GT(front->GetMinZ(), 3);
    EXPECT_NEAR(front->GetMinZ(), flanke->GetMinZ(), 1e-9);

    // The shed-like rule of the other kinds: the barrel's walls go down to 0.
    std::vector<double> tonnenWerte = TonnenWerte;
    tonnenWerte[5] = 1;
    auto tonne = gaube<TTonnenGaube>(tonnenWerte, 3, 1.5);
    tonne->PlatziereGaube(nullptr, true);
    // Starts above any height that can occur here, so the first wall replaces it.
    double tiefste = 1e9;
    for (int i = 0; i < 4; ++i)
        tiefste = std::min(tiefste, flaeche(*tonne, i)->GetMinZ());
    EXPECT_NEAR(tiefste, 0, 1e-9);
}

TEST_F(GaubeDirektPlatzierung, CurvedFrontsAreNotPlacedOverTwoFaces)
{
    // Bound to nothing, its front corners over the front and the left hip.
    for (bool schweif : {true, false}) {
        std::unique_ptr<TGaube> g;
        if (schweif)
            g = gaube<TSchweifgaube>(SchweifWerte, -0.4, 0.5);
        else
            g = gaube<TFledermausGaube>(FledermausWerte, -0.4, 0.5);
        // Lifted by 100 for the search, so that the roof faces lie under the dormer as a whole,
        // and set back by the same amount before the placement.
        g->Verschieben(0, 0, 100);
        const std::vector<TFlaeche*> unter = g->SammleDachflaechenUnterGaube(false);
        g->Verschieben(0, 0, -100);
        // The test only means something if the dormer really lies over two faces; a single face
        // would be placed as usual.
        ASSERT_EQ(unter.size(), 2u) << schweif;
        // The placement starts from the backup, then ends before any turn.
        const auto vorher = dachtest::AlleEcken(*g);
        g->PlatziereGaube(nullptr, true);
        EXPECT_EQ(g->Drehzustand, 0) << schweif;
        EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*g), vorher)) << schweif;
    }
}

TEST_F(GaubeDirektPlatzierung, TrapezoidPlacedOnTheFrontFaceReachesTheRoof)
{
    std::vector<double> werte = TrapezWerte;
    werte[9] = 1;
    auto g = gaube<TTrapezgaube>(werte, 4, 1);
    g->PlatziereGaube(nullptr, true);
    TFlaeche* mitte = flaeche(*g, 3);
    ASSERT_GE(mitte->Count(), 4);
    // The two break corners have to lie in the plane of the front face, z = 3.5 + y, and still be
    // 1 apart as asked.
    for (int i : {1, 2})
        EXPECT_NEAR(mitte->Punkt(i)->Z, 3.5 + mitte->Punkt(i)->Y, 1e-6) << i;
    EXPECT_NEAR(CalcAbstand(mitte->Punkt(1)->GetPosition(), mitte->Punkt(2)->GetPosition()), 1, 1e-6);
    // The eaves points stand the asked height above the roof.
    auto* p = dynamic_cast<TPunkt*>(g->Bezugspunkte->Child(0));
    EXPECT_NEAR(p->Z - (3.5 + p->Y), 1.5, 1e-6);
}

TEST_F(GaubeDirekt, KindsAreBuiltAgainFromTheirValueXml)
{
    struct Fall {
        Fabrik neu;
        std::vector<double> werte;
    };
    const Fall faelle[] = {{art<TTrapezgaube>(), TrapezWerte},
                           {art<TTonnenGaube>(), TonnenWerte},
                           {art<TSchweifgaube>(), SchweifWerte},
                           {art<TFledermausGaube>(), FledermausWerte}};
    for (const Fall& f : faelle) {
        auto g = f.neu();
        Zellen z(f.werte);
        ASSERT_EQ(baue(*g, z).Status, 0);
        pugi::xml_document doc;
        g->SaveToXML(doc, 300, 200);
        auto l = f.neu();
        // The same two numbers go into writing and reading. The new dormer gets no cells, so its
        // values can only come from the XML node.
        l->CreateFromXML(doc.first_child(), 300, 200);
        const std::string name = g->ClassName().toStdString();
        EXPECT_EQ(l->WerteArray, f.werte) << name;
        EXPECT_EQ(l->Count(), g->Count()) << name;
        // Reading has to fill the backup too, because a later placement starts from it and not
        // from the visible faces.
        EXPECT_EQ(l->Sicherungsflaechen->Count(), g->Count()) << name;
    }
}

TEST_F(GaubeDirekt, KindsComeBackFromTheStreamWithTheirClass)
{
    RegisterDachTypes();
    for (Fabrik neu : {art<TTrapezgaube>(), art<TTonnenGaube>(), art<TSchweifgaube>(), art<TFledermausGaube>()}) {
        auto g = neu();
        // The dormers are written without having been built, so only the class and an empty object
        // go through the stream.
        const QByteArray bytes = Written([&](TQivWriteReader& w) { w.WriteObject(g.get()); });
        QBuffer puffer;
        // QBuffer::setData has no effect on an open buffer, so the bytes go in before open.
        puffer.setData(bytes);
        puffer.open(QIODevice::ReadOnly);
        TQivWriteReader leser(&puffer, false);
        // ReadObject chooses the class from the stream, which needs the registration above, and
        // the caller owns the object it returns.
        std::unique_ptr<TQivPersistent> gelesen(leser.ReadObject());
        ASSERT_TRUE(gelesen) << g->ClassName().toStdString();
        EXPECT_EQ(gelesen->ClassName(), g->ClassName());
    }
}



} // namespace
