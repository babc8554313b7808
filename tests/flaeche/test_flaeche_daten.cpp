// Plane areas: the defaults of a new area, the building generator's set-up,
// the setters with their side effects, the eaves-section angle, copying,
// destruction, the layer lists and the refresh.
#include "FlaecheTestSupport.h"

#include "building/Dachfenster.h"
#include "cad/Verlegeraster.h"
#include "datapool/vubKalk.h"
#include "datapool/vubPool.h"
#include "datapool/vubPoolParts.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "foundation/globals.h"
#include "roofparts/Dachsystem.h"

using namespace cadtest;
using namespace flaechetest;

namespace {

class FlaecheDaten : public CadFixture {};

// Compares coordinate by coordinate with a tolerance, as turned frames carry rounding errors; the
// text tells which frame point failed.
void expectAt(const TPunkt& p, RPunkt e, const char* what = "")
{
    EXPECT_NEAR(p.X, e.X, 1e-9) << what;
    EXPECT_NEAR(p.Y, e.Y, 1e-9) << what;
    EXPECT_NEAR(p.Z, e.Z, 1e-9) << what;
}

TEST_F(FlaecheDaten, NewAreaHasTheDefaultsOfItsTable)
{
    // The option is read when the area is constructed, so it has to be set before the next line.
    UserSettings.poSparrenabstand = 0.72;
    TFlaeche f(0.3);
    EXPECT_EQ(f.Count(), 0);
    EXPECT_EQ(f.Optionen, 1);
    EXPECT_EQ(f.Traufabschnittsart, 1);
    EXPECT_EQ(f.Traufabschnittswinkel, 0);
    EXPECT_EQ(f.CoverageLength, -1);
    EXPECT_EQ(f.UnterTyp, itNone);
    EXPECT_EQ(f.Typ, ftUnbekannt);
    EXPECT_EQ(f.Ueberstand, 0.3);
    EXPECT_EQ(f.Lattabstand, -1);
    EXPECT_EQ(f.MittelwertVerlegung, -1);
    // The -1 entries stand for values not determined yet, and the flag checked next reports that
    // some are missing. CalcVerlegeParameter fills them, as the last test of the file shows.
    const std::array<double, 12> parameter{0.04, 0.35, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(f.VerlegeParameter, parameter);
    EXPECT_TRUE(f.VerlegeParameterFehlen);
    EXPECT_EQ(f.Sparrenabstand, 0.72) << "the program option at creation";
    EXPECT_EQ(f.Sparrenbreite, 0.08);
    EXPECT_FALSE(f.Temp);
    expectAt(*f.pt1, {0, 0, 0}, "pt1");
    expectAt(*f.pt2, {0.2, 0, 0}, "pt2");
    // ph1 of a new area lies towards -Y, whereas the frames of the Flaeche helper have it towards
    // +Y. Init starts from this default, which explains the side that ph1 takes below.
    expectAt(*f.ph1, {0, -0.2, 0}, "ph1");
    expectAt(*f.ph2, {0.2, -0.2, 0}, "ph2");
    // These lists exist from the start and may be used without a null check. The members in the
    // next check start out null.
    for (TCADBase* liste : {f.Fehlflaechen.get(), f.Sperrflaechen.get(), f.Solarmodule.get(), f.Polylinien.get(),
                            f.Hilfsobjekte.get(), f.Schnittpunkte.get()}) {
        ASSERT_NE(liste, nullptr);
        EXPECT_EQ(liste->Count(), 0);
    }
    EXPECT_FALSE(f.Einzelflaechen || f.Verlegeraster || f.FlachKopie || f.Umriss || f.Fensterkombinationen
                 || f.AbrissSchichten || f.NeueindeckungSchichten || f.Bezugsobjekt);
    EXPECT_FALSE(IsNullGUID(f.GUID));
    // The identity is drawn anew for a new object, in contrast to Clone, which carries it over.
    EXPECT_FALSE(SameGUID(f.GUID, TFlaeche().GUID));
}

TEST_F(FlaecheDaten, InitTurnsTheFrameAndMovesItToThePosition)
{
    // Init takes the number from a global counter, so without the reset the expected 1 and 2 would
    // depend on the tests run before.
    ResetFlaechennummer();
    TFlaeche f(0.0);
    // Init must empty an area that already has corners; this one would otherwise remain in the
    // outline.
    f.Add(new TPunkt(5, 5, 5, false));
    f.Init(ftDach, {1, 2, 3}, 30, 0, 0, 0.5, QStringLiteral("Satteldach Dachfläche hinten"), 4, itGaube);
    EXPECT_EQ(f.Count(), 0) << "the corners go";
    EXPECT_EQ(f.Ursprungsname, "Satteldach Dachfläche hinten");
    EXPECT_EQ(f.Name, "Satteldach Dachfläche hinten");
    EXPECT_EQ(f.Ueberstand, 0.5);
    EXPECT_EQ(f.UnterTyp, itGaube);
    EXPECT_DOUBLE_EQ(f.Alpha, 30);
    const double c = std::cos(DegToRad(30)), s = std::sin(DegToRad(30));
    expectAt(*f.pt1, {1, 2, 3}, "pt1");
    // The width 4 sets the distance of pt2 from the origin of the frame, 1 + 4 = 5, while ph1 and
    // ph2 keep their arms of 0.2, so ph2 stays at X = 1.2.
    expectAt(*f.pt2, {5, 2, 3}, "pt2 at the width");
    // With 30 degrees the arm of 0.2 gives Y = 2 + 0.173 and Z = 3 + 0.1.
    expectAt(*f.ph1, {1, 2 + 0.2 * c, 3 + 0.2 * s}, "ph1 up the slope");
    expectAt(*f.ph2, {1.2, 2 + 0.2 * c, 3 + 0.2 * s}, "ph2");
    EXPECT_EQ(f.fpv.X, 1);
    EXPECT_EQ(f.Nummer, 1);

    TFlaeche g(0.0);
    g.Init(ftWand, {0, 0, 0}, 0, 0, 90, 0, QString(), 4, itNone);
    EXPECT_DOUBLE_EQ(g.Gamma, 90);
    // The turn takes (x, y) to (y, -x): pt2 goes from (4, 0) to (0, -4), and ph1 from the default
    // (0, -0.2) to (-0.2, 0).
    expectAt(*g.pt2, {0, -4, 0}, "turned clockwise seen from above");
    expectAt(*g.ph1, {-0.2, 0, 0}, "without a slope ph1 keeps its side");
    EXPECT_EQ(g.Nummer, 2);
}

TEST_F(FlaecheDaten, WindowKindAlwaysGetsTheWindowSubKind)
{
    TFlaeche f(0.0);
    // The chimney sub-kind is passed on purpose: for a window, Init has to override the argument.
    f.Init(ftFenster, {}, 45, 0, 0, 0, QStringLiteral("Dachfenster"), 1, itKamin);
    EXPECT_EQ(f.UnterTyp, itFenster);
}

TEST_F(FlaecheDaten, OptionZeroFollowsTheSlope)
{
    struct Case {
        bool vorher;
        double alpha;
        bool nachher;
    };
    // A slope below 10 degrees clears the option, and 10 itself does not. A steep slope never sets
    // it again, as the third case shows with 45 degrees.
    for (const Case& c : {Case{true, 9.99, false}, Case{true, 10, true}, Case{false, 45, false}}) {
        TFlaeche f(0.0);
        f.SetOption0(c.vorher);
        f.SetAlpha(c.alpha);
        EXPECT_EQ(f.GetOption0(), c.nachher) << c.alpha;
        EXPECT_EQ(f.Alpha, c.alpha);
    }
}

TEST_F(FlaecheDaten, OptionBitsAreIndependent)
{
    TFlaeche f(0.0);
    // Constructing the area may leave it marked as modified, so the mark is cleared before the
    // options are touched.
    f.ResetModified();
    f.SetOption1(true);
    f.SetOption5(true);
    f.SetOption0(false);
    // A new area starts with option 0 set (value 1). Bit 1 adds 0x02 and bit 5 adds 0x20, and
    // clearing bit 0 leaves 0x22.
    EXPECT_EQ(f.Optionen, 0x22);
    EXPECT_TRUE(f.GetOption1());
    EXPECT_TRUE(f.GetOption5());
    EXPECT_FALSE(f.Modified) << "options mark nothing";
}

TEST_F(FlaecheDaten, EavesAngleDerivesItsKind)
{
    struct Case {
        double winkel;
        quint8 art;
    };
    // With a slope of 30, an angle equal to it gives kind 1, also when it is off by 0.00005; 0
    // gives kind 0 and anything else kind 2. The angle is stored as given and not rounded to the
    // slope.
    for (const Case& c : {Case{30, 1}, Case{30.00005, 1}, Case{0, 0}, Case{12.5, 2}}) {
        TFlaeche f(0.0);
        f.Alpha = 30;
        // Starting from 7 makes all four angles a real change, 0 included, which is the default of
        // a new area.
        f.SetTraufabschnittswinkel(7); // from a value of its own
        f.ResetModified();
        f.SetTraufabschnittswinkel(c.winkel);
        EXPECT_EQ(f.Traufabschnittsart, c.art) << c.winkel;
        EXPECT_EQ(f.Traufabschnittswinkel, c.winkel);
        EXPECT_TRUE(f.Modified);
    }
    TFlaeche f(0.0);
    f.SetTraufabschnittswinkel(12);
    try {
        f.SetTraufabschnittswinkel(-0.5);
        FAIL() << "a negative angle must raise";
    } catch (const Exception& e) {
        // The class name is compared as well, since the catch clause would also accept a derived
        // exception.
        EXPECT_EQ(e.ClassName(), "Exception");
        EXPECT_EQ(e.Message(), "Der Traufabschnittswinkel darf nicht kleiner als 0 sein!");
    }
    // The value is checked before anything is stored, so angle and kind still belong together
    // after the refusal.
    EXPECT_EQ(f.Traufabschnittswinkel, 12);
    EXPECT_EQ(f.Traufabschnittsart, 2);
}

TEST_F(FlaecheDaten, EavesKindSetsTheAngleAndTheSlopeMovesItAlong)
{
    TFlaeche f(0.0);
    f.Alpha = 40;
    // Kind 2 stands for a free angle, so choosing it does not compute one and the default 0
    // remains. Kind 1 copies the slope, and kind 0 means an angle of 0.
    f.SetTraufabschnittsart(2);
    EXPECT_EQ(f.Traufabschnittswinkel, 0);
    f.SetTraufabschnittswinkel(25);
    f.SetTraufabschnittsart(7);
    EXPECT_EQ(f.Traufabschnittswinkel, 25) << "an unknown kind leaves the angle";
    f.SetTraufabschnittsart(1);
    EXPECT_EQ(f.Traufabschnittswinkel, 40);

    // Alpha is written directly, past SetAlpha, so it is Geaendert that has to bring the dependent
    // angle up to date.
    f.Alpha = 35;
    f.Geaendert();
    EXPECT_EQ(f.Traufabschnittswinkel, 35) << "kind 1 follows a changed slope";
    f.SetTraufabschnittsart(0);
    f.Alpha = 20;
    f.Geaendert();
    EXPECT_EQ(f.Traufabschnittswinkel, 0);
}

TEST_F(FlaecheDaten, NameAndSubKindMarkOnlyAChange)
{
    TFlaeche f(0.0);
    // The first calls do change the values; after the reset the same values are set again and must
    // not mark the area.
    f.SetName(QStringLiteral("Hauptdach"));
    f.SetUnterTyp(itKamin);
    f.ResetModified();
    f.SetName(QStringLiteral("Hauptdach"));
    f.SetUnterTyp(itKamin);
    EXPECT_FALSE(f.Modified);
    f.SetName(QStringLiteral("Gaube"));
    EXPECT_TRUE(f.Modified);
    EXPECT_EQ(f.GetUnterTyp(), itKamin);
}

TEST_F(FlaecheDaten, SetFpvMovesTheWholeArea)
{
    auto f = Einheitsquadrat();
    auto* fehl = new TFehlFlaeche(0.0);
    fehl->Add(new TPunkt(0.2, 0.2, 0, false));
    f->Fehlflaechen->Add(fehl);
    f->Polylinien->Add(new TPunkt(0.5, 0.5, 0, false));
    // The area moves by the difference between the new and the old fpv. The old one is (0, 0, 0)
    // here, so the difference equals the argument, and the corner (1, 1, 0) goes to (2, 3, 3).
    f->SetFpv({1, 2, 3});
    EXPECT_EQ(f->fpv.X, 1);
    expectAt(*f->Punkt(2), {2, 3, 3}, "corner");
    expectAt(*f->pt2, {1.2, 2, 3}, "axis point");
    expectAt(*fehl->Punkt(0), {1.2, 2.2, 3}, "cut-out");
    expectAt(*static_cast<TPunkt*>(f->Polylinien->Child(0)), {1.5, 2.5, 3}, "polyline");
}

// --- copying ---------------------------------------------------------------------------------

TEST_F(FlaecheDaten, CloneIsAnIndependentCopyWithTheSameIdentity)
{
    auto f = Einheitsquadrat();
    for (double x : {0.2, 0.6}) {
        auto* fehl = new TFehlFlaeche(0.0);
        fehl->Add(new TPunkt(x, 0.2, 0, false));
        f->Fehlflaechen->Add(fehl);
    }
    f->Solarmodule->Add(MakeFlaeche({{0.1, 0.1}, {0.1, 0.3}, {0.3, 0.3}}));
    f->Sperrflaechen->Add(MakeFlaeche({{0.5, 0.5}, {0.5, 0.7}, {0.7, 0.7}}));
    // Twelve different values, so that a slot that is skipped or swapped in the copy is noticed.
    for (int i = 0; i < 12; ++i)
        f->SetVerlegeParameter(i, 0.1 * (i + 1));
    f->Lattabstand = 0.33;
    f->MittelwertVerlegung = 0.25;
    f->Sparrenabstand = 0.8;
    f->Sparrenbreite = 0.2;
    f->VerlegeReserve = 3;
    // All bits are set so that the copy shows which ones it drops: 0xFF less 0xE3 is 0x1C, bits 2
    // to 4.
    f->Optionen = 0xFF;
    f->Strichkanten.set(2);
    f->Name = QStringLiteral("Hauptdach");
    f->CoverageLength = 7.5;
    f->Temp = true;
    // Gives the source a cache, so that the null pointer checked in the copy means it was left out
    // on purpose.
    f->Einzelflaechen = std::make_unique<TCADBase>();

    std::unique_ptr<TFlaeche> k(static_cast<TFlaeche*>(f->Clone()));
    EXPECT_EQ(k->ClassType().ClassName(), "TFlaeche");
    // The GUID is copied along, so it cannot tell a copy from its source; compare pointers for
    // that.
    EXPECT_TRUE(SameGUID(k->GUID, f->GUID));
    EXPECT_EQ(k->Count(), 4);
    ASSERT_EQ(k->Fehlflaechen->Count(), 2);
    // Equal counts would also result from sharing the parts, so the pointers have to differ as
    // well.
    EXPECT_NE(k->Fehlflaechen->Child(0), f->Fehlflaechen->Child(0));
    EXPECT_EQ(k->Fehlflaechen->Child(1)->ClassName(), "TFehlFlaeche") << "cut-outs keep their class";
    ASSERT_EQ(k->Solarmodule->Count(), 1);
    EXPECT_NE(k->Solarmodule->Child(0), f->Solarmodule->Child(0));
    EXPECT_EQ(k->Sperrflaechen->Count(), 1);
    EXPECT_EQ(k->VerlegeParameter, f->VerlegeParameter);
    EXPECT_EQ(k->Lattabstand, 0.33);
    EXPECT_EQ(k->MittelwertVerlegung, 0.25);
    // Spacing, width and reserve were set to other values in the source. The copy must show the
    // values of a newly constructed area instead.
    EXPECT_EQ(k->Sparrenabstand, UserSettings.poSparrenabstand) << "the rafter data stay the copy's own";
    EXPECT_EQ(k->Sparrenbreite, 0.08);
    EXPECT_EQ(k->VerlegeReserve, 0);
    EXPECT_EQ(k->Optionen, 0xE3) << "without the decomposition bits";
    EXPECT_TRUE(k->Strichkanten.none());
    EXPECT_EQ(k->Name, "Hauptdach");
    EXPECT_EQ(k->CoverageLength, 7.5);
    EXPECT_TRUE(k->Temp);
    EXPECT_FALSE(k->Einzelflaechen) << "caches are rebuilt by the copy";

    // A change in the copy's cut-out must not reach the source, which proves the copy goes down to
    // the corner points.
    static_cast<TFlaeche*>(k->Fehlflaechen->Child(0))->Punkt(0)->SetX(0.9);
    EXPECT_EQ(static_cast<TFlaeche*>(f->Fehlflaechen->Child(0))->Punkt(0)->X, 0.2);
}

TEST_F(FlaecheDaten, CutOutAndFootprintClonesKeepTheirClass)
{
    TFehlFlaeche fehl(0.0);
    TGrundflaeche grund(0.0);
    // Clone is called through the base class here, so the class name shows whether each derived
    // class creates its own kind.
    for (TFlaeche* f : std::initializer_list<TFlaeche*>{&fehl, &grund}) {
        std::unique_ptr<TCADBase> k(f->Clone());
        EXPECT_EQ(k->ClassName(), f->ClassName());
    }
}

TEST_F(FlaecheDaten, LayerListsAreCopiedOnlyWhenTheSourceHasThem)
{
    TFlaeche quelle(0.0);
    TFlaeche ziel(0.0);
    ziel.AbrissSchichten = std::make_unique<TCADBase>();
    ziel.AbrissSchichten->Add(new TPunkt(1, 1, 1, false));
    // A null list in the source means "nothing to say" and not "empty": the target keeps its
    // layers. A list that exists is copied object by object, as the second half shows.
    ziel.Assign(quelle);
    ASSERT_TRUE(ziel.AbrissSchichten);
    EXPECT_EQ(ziel.AbrissSchichten->Count(), 1) << "kept: the source has none";

    quelle.NeueindeckungSchichten = std::make_unique<TCADBase>();
    quelle.NeueindeckungSchichten->Add(new TPunkt(2, 2, 2, false));
    ziel.Assign(quelle);
    ASSERT_TRUE(ziel.NeueindeckungSchichten);
    ASSERT_EQ(ziel.NeueindeckungSchichten->Count(), 1);
    EXPECT_NE(ziel.NeueindeckungSchichten->Child(0), quelle.NeueindeckungSchichten->Child(0));
}

TEST_F(FlaecheDaten, AssignTakesTheFrameAndReplacesTheOwnedLists)
{
    auto quelle = SchraegesRechteck(4, 3, 30);
    quelle->fpv = {1, 2, 3};
    quelle->Gamma = 15;
    quelle->Beta = 2;
    quelle->Typ = ftWand;
    quelle->UnterTyp = itGaube;
    quelle->Ueberstand = 0.4;
    // With a slope of 30 the angle 12 leads to kind 2, so the copy has to carry both values
    // consistently.
    quelle->SetTraufabschnittswinkel(12);
    quelle->Schnittpunkte->Add(new TPunkt(1, 0, 0, false));
    quelle->Polylinien->Add(new TPunkt(2, 0, 0, false));
    quelle->Hilfsobjekte->Add(new TPunkt(3, 0, 0, false));
    quelle->Fehlflaechen->Add(MakeFlaeche({{1, 1}, {1, 2}, {2, 2}}));
    quelle->GetFensterKombinationen()->Add(new TPunkt(4, 0, 0, false));
    quelle->Ursprungsname = QStringLiteral("Walm");

    TFlaeche ziel(0.0);
    // The target gets content of its own at (5, 5), so that adding to the lists and replacing them
    // can be told apart.
    ziel.Fehlflaechen->Add(MakeFlaeche({{5, 5}, {5, 6}, {6, 6}}));
    ziel.Sperrflaechen->Add(MakeFlaeche({{5, 5}, {5, 6}, {6, 6}}));
    ziel.Assign(*quelle);
    EXPECT_EQ(ziel.fpv.Z, 3);
    EXPECT_EQ(ziel.Alpha, 30);
    EXPECT_EQ(ziel.Beta, 2);
    EXPECT_EQ(ziel.Gamma, 15);
    EXPECT_EQ(ziel.Typ, ftWand);
    EXPECT_EQ(ziel.UnterTyp, itGaube);
    EXPECT_EQ(ziel.Ueberstand, 0.4);
    EXPECT_EQ(ziel.Traufabschnittswinkel, 12);
    EXPECT_EQ(ziel.Traufabschnittsart, 2);
    // The frame point has the same position but is an object of its own; sharing it would move
    // both frames at once.
    EXPECT_TRUE(ziel.ph1->IsAt(quelle->ph1->GetPosition()));
    EXPECT_NE(ziel.ph1.get(), quelle->ph1.get());
    EXPECT_EQ(ziel.Ursprungsname, "Walm");
    ASSERT_EQ(ziel.Fehlflaechen->Count(), 1) << "the target's own cut-outs go";
    EXPECT_EQ(static_cast<TFlaeche*>(ziel.Fehlflaechen->Child(0))->Punkt(0)->X, 1);
    // The source's list exists and is empty, so the target's blocked area goes. The combinations
    // behave differently, because their list can be null, and then the target's is kept.
    EXPECT_EQ(ziel.Sperrflaechen->Count(), 0);
    for (auto [ist, soll] : {std::pair{ziel.Schnittpunkte.get(), quelle->Schnittpunkte.get()},
                             std::pair{ziel.Polylinien.get(), quelle->Polylinien.get()},
                             std::pair{ziel.Hilfsobjekte.get(), quelle->Hilfsobjekte.get()},
                             std::pair{ziel.Fensterkombinationen.get(), quelle->Fensterkombinationen.get()}}) {
        ASSERT_TRUE(ist);
        ASSERT_EQ(ist->Count(), 1);
        EXPECT_NE(ist->Child(0), soll->Child(0)) << "a copy";
        EXPECT_EQ(static_cast<TPunkt*>(ist->Child(0))->X, static_cast<TPunkt*>(soll->Child(0))->X);
    }

    TFlaeche ohne(0.0);
    ziel.Assign(ohne);
    ASSERT_TRUE(ziel.Fensterkombinationen) << "a source without combinations leaves the target's";
    EXPECT_EQ(ziel.Fensterkombinationen->Count(), 1);
}

// --- window combinations ------------------------------------------------------------------

TEST_F(FlaecheDaten, CopiedCombinationsLinkTheirOwnWindows)
{
    // The windows refer to one another by plain pointers. A copy that took these over unchanged
    // would point into the source, so the links have to be set again between the copied windows.
    TFlaeche f(0.0);
    Kombination quelle;
    f.GetFensterKombinationen()->Add(quelle.k);
    std::unique_ptr<TFlaeche> kopie(static_cast<TFlaeche*>(f.Clone()));
    ASSERT_EQ(kopie->Fensterkombinationen->Count(), 1);
    auto* k = dynamic_cast<TDachfensterKombination*>(kopie->Fensterkombinationen->Child(0));
    ASSERT_NE(k, nullptr);
    ASSERT_NE(k, quelle.k);
    // The order is the one in which Kombination adds them: unten, oben, element. The casts also
    // check that the additional element keeps its class.
    ASSERT_EQ(k->Elemente->Count(), 3);
    auto* unten = dynamic_cast<TDachFenster*>(k->Elemente->Child(0));
    auto* oben = dynamic_cast<TDachFenster*>(k->Elemente->Child(1));
    auto* element = dynamic_cast<TZusatzElement*>(k->Elemente->Child(2));
    ASSERT_TRUE(unten && oben && element);
    EXPECT_EQ(unten->Oben, oben);
    EXPECT_EQ(oben->Unten, unten);
    EXPECT_EQ(element->Bezug, oben);
    EXPECT_EQ(element->Elementart, 3);
    EXPECT_EQ(oben->Artikelnummer, "GGL 78");
    // A combination holds the areas of its windows as its own children, in step with Elemente.
    // This pairing by index must survive the copy.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(k->Child(i), k->Elemente->Child(i)->Child(0)) << "child i is the area of element i";
    EXPECT_EQ(quelle.unten->Oben, quelle.oben) << "the source keeps its links";
}

TEST_F(FlaecheDaten, LinkIndexThatPointsNowhereIsDroppedWithALogLine)
{
    Kombination c;
    // A fourth element that is no window: index 3 lies within the list and still cannot be a link
    // target.
    c.k->Elemente->Add(new TCADBase());
    // Four kinds of index are covered: 7 lies past the end, 3 names an element of the wrong class,
    // -4 means no link, and 1 and 0 name real windows.
    c.unten->UntenIndex = 7;
    c.unten->ObenIndex = 1;
    c.oben->UntenIndex = 3; // no window there
    c.oben->ObenIndex = -4;
    c.element->BezugIndex = 0;
    c.k->IndizesZuVerweisen();
    EXPECT_EQ(c.unten->Unten, nullptr);
    EXPECT_EQ(c.unten->Oben, c.oben);
    EXPECT_EQ(c.oben->Unten, nullptr);
    EXPECT_EQ(c.oben->Oben, nullptr) << "below -1: none, without a log line";
    EXPECT_EQ(c.element->Bezug, c.unten);
    const QString log = tmp.logText();
    EXPECT_TRUE(log.contains("Verweis Unten auf Element 7 von 4 zeigt ins Leere")) << log.toStdString();
    EXPECT_TRUE(log.contains("Verweis Unten auf Element 3 von 4 zeigt ins Leere"));
    // Two lines, for 7 and 3; the valid links and the -4 must add none.
    EXPECT_EQ(log.count("zeigt ins Leere"), 2);
    // This combination was given neither to an area nor to a project, so the test frees it itself.
    delete c.k;
}

TEST_F(FlaecheDaten, DestroyingTheAreaTakesItsCombinationsOutOfTheProject)
{
    FixtureProjekt p;
    Kombination c;
    // The combination is listed twice, in the project and in the area. When the area goes, the
    // entry in the project would otherwise point to a freed object.
    p.projekt.Add(c.k);
    auto* f = new TFlaeche(0.0);
    f->GetFensterKombinationen()->Add(c.k);
    // The global detail object has to be cleared by the destructor for the same reason.
    SetDetailObjekt(f);
    delete f;
    EXPECT_EQ(p.projekt.IndexOf(c.k), -1);
    EXPECT_EQ(p.projekt.Count(), 1) << "only the building stays";
    EXPECT_EQ(GetDetailObjekt(), nullptr);
}

// --- layer lists ---------------------------------------------------------------------------

TEST_F(FlaecheDaten, LayerListsComeFromTheAreaElseFromItsBuilding)
{
    FixtureProjekt p;
    EXPECT_EQ(p.links->GetNeueindeckungSchichten(), nullptr);
    p.dach->NeueindeckungSchichten = std::make_unique<TCADBase>();
    p.dach->AbrissSchichten = std::make_unique<TCADBase>();
    // The area has no list of its own, so the very list of its building is returned, not a copy: a
    // change to it would affect the other areas of the building that have none either.
    EXPECT_EQ(p.links->GetNeueindeckungSchichten(), p.dach->NeueindeckungSchichten.get());
    EXPECT_EQ(p.links->GetAbrissSchichten(), p.dach->AbrissSchichten.get());
    // An own list takes precedence, and the two kinds are looked up separately: demolition layers
    // of the area do not affect the lookup of the new covering.
    p.links->AbrissSchichten = std::make_unique<TCADBase>();
    EXPECT_EQ(p.links->GetAbrissSchichten(), p.links->AbrissSchichten.get());
    // The building is found through the current project, so without one the answer is null
    // although the building still has its list.
    ScopedChange<TProjekt*> ohne(AktuellesProjekt, nullptr);
    EXPECT_EQ(p.links->GetNeueindeckungSchichten(), nullptr);
}

// --- refresh -----------------------------------------------------------------------------------

TEST_F(FlaecheDaten, RefreshFreesCutOutsOutsideButKeepsAWallWindowOfAnUnfinishedArea)
{
    auto f = Flaeche({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}});
    auto innen = Flaeche({{1, 1, 0}, {1, 2, 0}, {2, 2, 0}, {2, 1, 0}});
    auto aussen = Flaeche({{6, 1, 0}, {6, 2, 0}, {7, 2, 0}, {7, 1, 0}});
    // Kept as a plain pointer because release() below hands the object over to the list.
    TFlaeche* behalten = innen.get();
    f->Fehlflaechen->Add(innen.release());
    f->Fehlflaechen->Add(aussen.release());
    f->Schnittpunkte->Add(new TPunkt());
    // One cut-out lies at (1, 1)-(2, 2) inside the 4 x 4 outline, the other starts at X = 6,
    // beyond its edge. Intersection points are discarded by the refresh, and the corners are
    // numbered from 1.
    f->Refresh();
    ASSERT_EQ(f->Fehlflaechen->Count(), 1);
    EXPECT_EQ(f->Fehlflaechen->Child(0), behalten);
    EXPECT_EQ(f->Schnittpunkte->Count(), 0);
    EXPECT_EQ(f->fpv.X, 0);
    EXPECT_EQ(f->Punkt(3)->Nummer, 4);

    TFlaeche leer(0.0);
    auto fenster = Flaeche({{1, 1, 0}, {1, 2, 0}, {2, 2, 0}, {2, 1, 0}});
    // With no corners there is no outline to test against, so this option decides alone: the
    // marked cut-out stays, and the one without it is freed.
    fenster->Optionen |= foWandfenster;
    leer.Fehlflaechen->Add(fenster.release());
    leer.Fehlflaechen->Add(Flaeche({{1, 1, 0}, {1, 2, 0}, {2, 2, 0}}).release());
    leer.Refresh();
    ASSERT_EQ(leer.Fehlflaechen->Count(), 1);
    EXPECT_TRUE(static_cast<TFlaeche*>(leer.Fehlflaechen->Child(0))->IstWandfenster());
}

TEST_F(FlaecheDaten, FreeTempDataDropsTheFlatCopyAndBuildsTheGridAgain)
{
    auto f = Einheitsquadrat();
    f->FlachKopie = std::make_unique<TFlaeche>(0.0);
    f->FreeTempData();
    EXPECT_FALSE(f->FlachKopie);

    // Without laying parameters the rebuild gives no grid, only a new flat copy.
    f->FlachKopie = std::make_unique<TFlaeche>(0.0);
    // The grid makes the difference to the first call: an area that had one gets it computed
    // again, and this leaves a new flat copy behind.
    f->SetVerlegeraster(std::make_unique<TVerlegeraster>());
    EXPECT_TRUE(f->HasVerlegeraster());
    f->FreeTempData();
    EXPECT_FALSE(f->HasVerlegeraster());
    ASSERT_TRUE(f->FlachKopie);
    EXPECT_EQ(f->FlachKopie->Count(), 4);
}

} // namespace

namespace {

// The pool's covering defaults and pitch ranges for one test, restored after.
struct PoolVorgaben {
    // The values are copied because the test overwrites single entries, and the ranges are moved
    // out, so the pool has none until the test sets its own. The destructor also restores both
    // when an ASSERT leaves the test early.
    PoolVorgaben() : alt(Datenpool.Eindeckungswerte), altBereiche(std::move(Datenpool.Neigungsbereiche)) {}
    ~PoolVorgaben()
    {
        Datenpool.Eindeckungswerte = alt;
        Datenpool.Neigungsbereiche = std::move(altBereiche);
    }
    std::array<double, 27> alt;
    std::unique_ptr<TVubBase> altBereiche;
};

// Builds a verge element with the two figures that the laying parameters take from it. The caller
// passes the returned object on to a layer.
TVubPosition* ortgang(double wert1, double deckbreite)
{
    auto* p = new TVubPosition;
    p->GetKalk()->KalkWert1 = wert1;
    p->GetKalk()->Deckbreite = deckbreite;
    return p;
}

TEST_F(FlaecheDaten, LayingParametersComeFromThePitchRangeThePoolAndTheVergeElements)
{
    // Declared first and therefore destroyed last, after everything in the test that uses the
    // pool.
    const PoolVorgaben vorgaben;
    auto& w = Datenpool.Eindeckungswerte;
    w[0] = 0.30; // batten gauges outside any range
    w[1] = 0.34;
    w[5] = 0.20; // column spacings
    w[6] = 0.22;
    w[10] = 0.36;
    w[11] = 20;
    Datenpool.Neigungsbereiche = std::make_unique<TVubBase>();
    auto* bereich = new TVubNeigungsBereich;
    // The slope of the area is 40 degrees, so this range matches and its gauges replace the 0.30
    // and 0.34 set above.
    bereich->NeigungVon = 30;
    bereich->NeigungBis = 50;
    bereich->Wert1 = 0.31;
    bereich->Wert2 = 0.35;
    Datenpool.Neigungsbereiche->Add(bereich);

    auto f = SchraegesRechteck(6, 4, 40);
    {
        const ScopedChange<TProjekt*> ohne(AktuellesProjekt, nullptr);
        const auto vorher = f->VerlegeParameter;
        f->CalcVerlegeParameter();
        EXPECT_EQ(f->VerlegeParameter, vorher) << "nothing without a project";
    }

    TProjekt projekt;
    // Declared after projekt, so the global pointer is reset before the project it names is
    // destroyed.
    const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    f->CalcVerlegeParameter();
    // Slot 1 is w[10] less 0.02. Slots 6 and 7 come from the matched range, 8 and 9 from w[5] and
    // w[6], 10 and 11 from w[10] and w[11]. Slots 2 to 5 belong to the verge elements and stay at
    // -1 without a covering layer.
    const std::array<double, 12> ohneSchicht{0.04, 0.36 - 0.02, -1, -1, -1, -1, 0.31, 0.35, 0.20, 0.22, 0.36, 20};
    for (int i = 0; i < 12; ++i)
        EXPECT_DOUBLE_EQ(f->VerlegeParameter[size_t(i)], ohneSchicht[size_t(i)]) << i;
    // The two averages follow from the limits: (0.31 + 0.35) / 2 = 0.33 and (0.20 + 0.22) / 2 =
    // 0.21.
    EXPECT_DOUBLE_EQ(f->Lattabstand, 0.33);
    EXPECT_DOUBLE_EQ(f->MittelwertVerlegung, 0.21);
    EXPECT_TRUE(f->VerlegeParameterFehlen);
    // The matched range stays in the pool as the current batten gauges.
    EXPECT_EQ(w[0], 0.31);
    EXPECT_EQ(w[1], 0.35);

    // The covering layer's verge elements: left gives 5 and 3, right 4 and 2.
    projekt.NeueindeckungSchichten = std::make_unique<TCADBase>();
    auto* schicht = new TVubSchicht;
    schicht->SetSchichtDatei(tmp.path() + QStringLiteral("/006_Eindeckung/Ziegel.pl2"));
    schicht->SetOrtgangLinks(ortgang(0.12, 0.25));
    schicht->SetOrtgangRechts(ortgang(0.14, 0.27));
    projekt.NeueindeckungSchichten->Add(schicht);
    f->CalcVerlegeParameter();
    // KalkWert1 and Deckbreite go to different slots for left and right, and the four figures
    // differ so that a mix-up shows. With these slots filled the flag for missing parameters goes
    // off.
    EXPECT_EQ(f->VerlegeParameter[5], 0.12);
    EXPECT_EQ(f->VerlegeParameter[3], 0.25);
    EXPECT_EQ(f->VerlegeParameter[4], 0.14);
    EXPECT_EQ(f->VerlegeParameter[2], 0.27);
    EXPECT_FALSE(f->VerlegeParameterFehlen);
    EXPECT_GT(f->CalcReihen(), 0);
}

} // namespace
