// The standard buildings built in several passes: their help texts, count
// and range refusals, the mansard kinds' kink and upright boards, the L and
// the barrel's geometry, the joined buildings' names, placement and the
// current project around the join, and the mansard WETO element.

#include "CadTestSupport.h"
#include "DachTestSupport.h"
#include "Wertzellen.h"
#include "building/StandardDaecherZusammengesetzt.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"

#include <QTextStream>
#include <cmath>
#include <functional>
#include <limits>

using namespace cadtest;
using dachtest::Dachflaechen;
using dachtest::Ecken;

namespace {

// Feeds the barrel's splay check. Every comparison with NaN is false, so a range test that only
// looks for values outside the limits would let it through.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr char NichtBerechenbar[] = "Mit den angegebenen Werten läßt sich das Dach nicht berechnen";

using Fabrik = std::function<std::unique_ptr<TStandardDach>()>;
// Gives a maker instead of a building, because the case tables below are copied and each test
// needs a fresh building of its own. Nothing of kind T is constructed until a test calls the
// result.
template <class T>
Fabrik art()
{
    return [] { return std::make_unique<T>(); };
}

// One finished build. The result's Wert is compared by address with an entry of zellen.refs, so
// the cells have to stay together with the result for as long as a test looks at it.
struct Gebaut {
    std::unique_ptr<TStandardDach> dach;
    TStandardDachKalkRec ergebnis;
    Zellen zellen;
};

// Runs KalkDach on a new building and hands back whatever came out, success or refusal. It asserts
// nothing itself, so a caller has to look at ergebnis.Status before relying on the areas.
Gebaut baue(const Fabrik& fabrik, std::vector<double> werte)
{
    Gebaut g{fabrik(), {}, Zellen(std::move(werte))};
    g.dach->KalkDach(g.ergebnis, g.zellen.refs);
    return g;
}

// Returns the first area whose name matches exactly, or null if there is none, which is why
// callers assert the pointer before using it. The area still belongs to the building.
TFlaeche* namens(const TCADBase& dach, const char* name)
{
    for (TFlaeche* f : FlaechenIn(dach))
        if (f->Name == QString::fromUtf8(name))
            return f;
    return nullptr;
}

// Selects by the area's Typ, not its name. The upright boards of the second mansard are ftWand too
// and would be counted along with the outer walls.
std::vector<TFlaeche*> waende(const TCADBase& dach)
{
    std::vector<TFlaeche*> w;
    for (TFlaeche* f : FlaechenIn(dach))
        if (f->Typ == ftWand)
            w.push_back(f);
    return w;
}

// An area without corners yields the start value 1e30, which fails any of the height comparisons
// made with it instead of passing by chance.
double minZ(const TFlaeche& f)
{
    double z = 1e30;
    for (const RPunkt& p : Ecken(f))
        z = std::min(z, p.Z);
    return z;
}

double maxZ(const TFlaeche& f)
{
    double z = -1e30;
    for (const RPunkt& p : Ecken(f))
        z = std::max(z, p.Z);
    return z;
}

// Highest corner of the whole building, walls included. A building without areas gives -1e30.
double maxZ(const TCADBase& dach)
{
    double z = -1e30;
    for (TFlaeche* f : FlaechenIn(dach))
        z = std::max(z, maxZ(*f));
    return z;
}

// Every area a closed polygon of at least three corners.
bool alleGeschlossen(const TCADBase& dach)
{
    // With no areas the loop does not run and the answer is true, so tests that use this also
    // check for named faces or a count to show that something was built.
    for (TFlaeche* f : FlaechenIn(dach))
        if (f->Count() < 3)
            return false;
    return true;
}

// An empty layer over CadFixture, so that the plain tests and the parameterised suites below share
// one base and a suite name of their own.
class Komposit : public CadFixture {};

// Values that build each kind.
const std::vector<double> Mansard1 = {10, 8, 0.5, 0.5, 3, 5, 60, 60, 30, 30};
// Same house as Mansard1 with three values inserted at 6 to 8: two upper overhangs of 0.3 and the
// upper eaves height of 5.3. The four pitches therefore move from indices 6 to 9 up to 9 to 12.
const std::vector<double> Mansard2 = {10, 8, 0.5, 0.5, 3, 5, 0.3, 0.3, 5.3, 60, 60, 30, 30};
// Index 0 is LW, 2 is BW and 3 is BS; 4 to 9 are overhangs, 10 is the eaves height and 11 to 16
// are pitches. Tests change single values by these positions, so the order matters.
const std::vector<double> Winkel = {12, 10, 5, 4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 3, 40, 40, 40, 40, 40, 40};
// Like Winkel but with a second eaves height at index 11, which pushes the pitches to 12 to 17.
const std::vector<double> DreiGiebel = {12, 10, 5, 4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 3, 3, 40, 40, 40, 40, 40, 40};
// The annex is 4 wide (index 3) and its front lies 5 before the main house's front wall (index 2).
// Indices 8 and 9 are the eaves heights, 10 to 13 the pitches and 14 the annex's distance from the
// left.
const std::vector<double> TForm = {12, 6, 5, 4, 0.5, 0.5, 0.5, 0.5, 3, 3, 40, 40, 40, 40, 4};
// Length, width, eaves height, rise and splay of the side walls in degrees. A rise of 3 on a width
// of 6 makes the arch exactly a half circle.
const std::vector<double> Tonne = {10, 6, 3, 3, 0};

// --- help, counts and ranges --------------------------------------------------------------

struct ArtFall {
    const char* name;
    Fabrik fabrik;
    // Serves three checks: the number of help lines, the number of XML entries and, plus one, the
    // number of values in the wrong count test.
    int anzahl;
    // Whether the help text ends in a line break. The expected texts differ here between kinds,
    // and the test pins the difference.
    bool schlussZeilenumbruch;
    const char* letzteZeile;
    const char* anzahlMeldung; // for one value too many
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ArtFall& fall, std::ostream* os)
{
    *os << fall.name;
}

class Arten : public Komposit, public ::testing::WithParamInterface<ArtFall> {};

TEST_P(Arten, TheHelpHasOneLineAValueAndTheXMLNamesThem)
{
    const ArtFall& fall = GetParam();
    std::unique_ptr<TStandardDach> dach = fall.fabrik();
    const QString hilfe = dach->GetParameterHilfe();
    EXPECT_EQ(hilfe.endsWith(QLatin1Char('\n')), fall.schlussZeilenumbruch);
    // A final line break would make split return an empty last entry: the T building would show 16
    // lines instead of 15, and back() would be empty.
    const QStringList zeilen = (fall.schlussZeilenumbruch ? hilfe.chopped(1) : hilfe).split(QLatin1Char('\n'));
    ASSERT_EQ(zeilen.size(), fall.anzahl);
    EXPECT_EQ(zeilen.back(), QString::fromUtf8(fall.letzteZeile));

    pugi::xml_document doc;
    {
        // Holds the decimal separator at a point while the XML is written. The inner block ends
        // the guard before the comparisons start.
        DecimalSeparatorGuard punkt(QLatin1Char('.'));
        dach->SaveToXML(doc, 300, 200);
    }
    int n = 0;
    // Pairs entries and help lines by position, so a swapped order fails as well as a wrong name.
    // The count after the loop catches entries that are absent.
    for (pugi::xml_node w : doc.child("Dach").child("Standardwerte").children("Standardwert"))
        EXPECT_EQ(QString::fromUtf8(w.attribute("Name").value()), zeilen[n++]);
    EXPECT_EQ(n, fall.anzahl);
}

// The building is given a triangle first; only then does a count of 0 afterwards prove that the
// refused call emptied it. Wert has to be null because a wrong count cannot be blamed on a single
// value.
TEST_P(Arten, AWrongCountIsStatusOneAndLeavesTheBuildingEmpty)
{
    const ArtFall& fall = GetParam();
    std::unique_ptr<TStandardDach> dach = fall.fabrik();
    dach->Add(MakeFlaeche({{0, 0}, {1, 0}, {1, 1}}));
    // One value more than the kind takes, each 1.0. For Mansard1 that is 11 values, hence the text
    // "Erwartet 10, bekommen 11".
    Zellen z(std::vector<double>(size_t(fall.anzahl + 1), 1.0));
    TStandardDachKalkRec ergebnis;
    dach->KalkDach(ergebnis, z.refs);
    EXPECT_EQ(ergebnis.Status, 1);
    EXPECT_EQ(ergebnis.Meldung, QString::fromUtf8(fall.anzahlMeldung));
    EXPECT_EQ(ergebnis.Wert, nullptr);
    EXPECT_EQ(dach->Count(), 0);
}

// A kind has to be found in the stream registry under its own class name, and a clone has to
// report that same name; a copy that fell back to a base class would show up in the last
// comparison.
TEST_P(Arten, TheKindIsKnownToTheStreamAndKeepsItsClassWhenCloned)
{
    const ArtFall& fall = GetParam();
    std::unique_ptr<TStandardDach> dach = fall.fabrik();
    const TQivPersistentClass* cls = FindStreamClassByName(dach->ClassName());
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls, &dach->ClassType());
    std::unique_ptr<TCADBase> kopie(dach->Clone());
    EXPECT_EQ(kopie->ClassName(), dach->ClassName());
}

// Wording shared by every kind in the table except Mansard1, whose case spells out a different
// sentence.
constexpr char Anzahl2[] = "Die Anzahl der übergebenen Parameter ist falsch! Erwartet %1, bekommen %2";

// The first arg call fills %1 and the second %2, so 17 gives "Erwartet 17, bekommen 18". The
// second number matches the one surplus value passed by the count test.
std::string anzahlText(int erwartet)
{
    return QString::fromUtf8(Anzahl2).arg(erwartet).arg(erwartet + 1).toStdString();
}

// ArtFall stores only the c_str() pointers, so these strings must live as long as the tests run.
// Building them as temporaries inside the table would leave the pointers dangling.
const std::string AnzahlWinkel = anzahlText(17), AnzahlDreiGiebel = anzahlText(18), AnzahlT = anzahlText(15),
                  AnzahlTonne = anzahlText(5), AnzahlMansard2 = anzahlText(13);

// The last argument turns each case's name into part of the test name, so the names have to be
// unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Arten,
    ::testing::Values(
        ArtFall{"Mansard1", art<TMansarddachTyp1>(), 10, false, "10 = Dachneigung schmale Seite oben",
                "Falsche Parameteranzahl! Erwartet 10, bekommen 11"},
        ArtFall{"Mansard2", art<TMansarddachTyp2>(), 13, false, "13 = Dachneigung schmale Seite oben",
                AnzahlMansard2.c_str()},
        ArtFall{"Winkelbau", art<TWinkelbau>(), 17, false, "17 Dachneigung Walmseite senkrecht", AnzahlWinkel.c_str()},
        ArtFall{"DreiGiebel", art<T3GiebelBau>(), 18, false, "18 Dachneigung Walmseite senkrecht",
                AnzahlDreiGiebel.c_str()},
        ArtFall{"TBau", art<TTBau>(), 15, true, "15 = Abstand von links", AnzahlT.c_str()},
        ArtFall{"Tonne", art<TTonnendach>(), 5, false, "5 = Ausstellung der Seitenwand in Grad", AnzahlTonne.c_str()}),
    [](const auto& info) { return std::string(info.param.name); });

struct BereichsFall {
    const char* name;
    Fabrik fabrik;
    std::vector<double> werte;
    // Index of the value that must be blamed. It need not be the only value involved: with eaves
    // and kink both at 5, the eaves height at index 4 is the one expected.
    size_t falsch;
    const char* meldung;
};

void PrintTo(const BereichsFall& fall, std::ostream* os)
{
    *os << fall.name;
}

class Bereich : public Komposit, public ::testing::WithParamInterface<BereichsFall> {};

// Wert is compared with the cell's pointer, not with its number, so another cell holding an equal
// value would not pass. An empty building shows that the check comes before anything is kept.
TEST_P(Bereich, TheOffendingValueIsReportedAndNothingIsBuilt)
{
    const BereichsFall& fall = GetParam();
    Gebaut g = baue(fall.fabrik, fall.werte);
    EXPECT_EQ(g.ergebnis.Status, 2);
    EXPECT_EQ(g.ergebnis.Wert, g.zellen.refs[fall.falsch]);
    EXPECT_EQ(g.ergebnis.Meldung, QString::fromUtf8(fall.meldung));
    EXPECT_EQ(g.dach->Count(), 0);
}

// Takes the vector by value and changes the copy, so the shared base values stay as they are for
// the other cases.
std::vector<double> mit(std::vector<double> werte, size_t i, double wert)
{
    werte[i] = wert;
    return werte;
}

constexpr char Positiv[] = "Wert muß größer als Null sein!";
constexpr char NichtNegativ[] = "Wert muß größer oder gleich Null sein!";
constexpr char Bis90[] = "Wert muß größer Null und kleiner oder gleich 90 sein!";
// Equality is refused too: an eaves height of 5 under a kink of 5 gets this text just as 6 does.
constexpr char UeberKnick[] = "Die Traufhöhe der unteren Dachflächen müssen kleiner der Knickhöhe sein!";
constexpr char ObereTraufe[] = "Wert muß größer als die Knickhöhe sein!";
constexpr char Ausstellung[] = "Wert muß größer -90 und kleiner 90 sein!";

// Each case changes one value of a set that otherwise builds, so the refusal can only come from
// that value. Several sit exactly on an excluded limit (0, 90, or equal to the kink), where a
// strict comparison turned into a loose one would show.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Bereich,
    ::testing::Values(
        BereichsFall{"Mansard1TraufeGleichKnick", art<TMansarddachTyp1>(), mit(Mansard1, 4, 5), 4, UeberKnick},
        BereichsFall{"Mansard1TraufeUeberKnick", art<TMansarddachTyp1>(), mit(Mansard1, 4, 6), 4, UeberKnick},
        BereichsFall{"Mansard1KnickNull", art<TMansarddachTyp1>(), mit(Mansard1, 5, 0), 5, Positiv},
        BereichsFall{"Mansard1Neigung0", art<TMansarddachTyp1>(), mit(Mansard1, 8, 0), 8, Bis90},
        BereichsFall{"Mansard2TraufeGleichKnick", art<TMansarddachTyp2>(), mit(Mansard2, 4, 5), 4, UeberKnick},
        BereichsFall{"Mansard2ObenGleichKnick", art<TMansarddachTyp2>(), mit(Mansard2, 8, 5), 8, ObereTraufe},
        BereichsFall{"Mansard2ObenUnterKnick", art<TMansarddachTyp2>(), mit(Mansard2, 8, 4), 8, ObereTraufe},
        BereichsFall{"Mansard2UeberstandNegativ", art<TMansarddachTyp2>(), mit(Mansard2, 7, -0.1), 7, NichtNegativ},
        BereichsFall{"WinkelTraufhoeheNull", art<TWinkelbau>(), mit(Winkel, 10, 0), 10, Positiv},
        BereichsFall{"DreiGiebelNeigung91", art<T3GiebelBau>(), mit(DreiGiebel, 17, 91), 17, Bis90},
        BereichsFall{"TAbstandNegativ", art<TTBau>(), mit(TForm, 14, -1), 14, NichtNegativ},
        BereichsFall{"TonneStichNull", art<TTonnendach>(), mit(Tonne, 3, 0), 3, Positiv},
        BereichsFall{"TonneAusstellung90", art<TTonnendach>(), mit(Tonne, 4, 90), 4, Ausstellung},
        BereichsFall{"TonneAusstellungMinus95", art<TTonnendach>(), mit(Tonne, 4, -95), 4, Ausstellung},
        BereichsFall{"TonneAusstellungNaN", art<TTonnendach>(), mit(Tonne, 4, NaN), 4, Ausstellung}),
    [](const auto& info) { return std::string(info.param.name); });

// --- mansard roofs ------------------------------------------------------------------------

TEST_F(Komposit, AMansardWhoseLowerFacesMeetBelowTheKinkIsRefusedAndStaysEmpty)
{
    struct Fall {
        std::vector<double> werte;
        const char* meldung;
    };
    const Fall faelle[] = {
        // Front and back at 20 degrees meet at 3 + 4.5 tan 20 = 4.64, below the kink at 5.
        {mit(Mansard1, 6, 20), "Die Knickhöhe liegt oberhalb der Schnittgeraden der unteren Dachflächen vorn und hinten!"},
        // The short sides at 10 degrees meet at 3 + 5.5 tan 10 = 3.97.
        {mit(Mansard1, 7, 10), "Die Knickhöhe liegt oberhalb der Schnittgeraden der unteren Dachflächen links und rechts!"},
    };
    // Each fall leaves the other pair of faces at 60 degrees. Front and back then meet at 3 + 4.5
    // tan 60 = 10.79, well above the kink, so just the expected one of the two messages can apply.
    for (const Fall& fall : faelle) {
        for (const Fabrik& fabrik : {art<TMansarddachTyp1>(), art<TMansarddachTyp2>()}) {
            std::vector<double> werte = fall.werte;
            // A Fabrik does not reveal its kind, so one throwaway building is asked for its class
            // name. The second mansard needs the three extra values put in before the pitches, or
            // the count would be wrong.
            if (fabrik()->ClassName() == QStringLiteral("TMansarddachTyp2"))
                werte = {werte[0], werte[1], werte[2], werte[3], werte[4], werte[5], 0.3, 0.3, 5.3,
                         werte[6], werte[7], werte[8], werte[9]};
            Gebaut g = baue(fabrik, werte);
            EXPECT_EQ(g.ergebnis.Status, 2);
            EXPECT_EQ(g.ergebnis.Meldung, QString::fromUtf8(fall.meldung));
            EXPECT_EQ(g.ergebnis.Wert, g.zellen.refs[5]);
            EXPECT_EQ(g.dach->Count(), 0);
        }
    }
}

TEST_F(Komposit, TheFirstMansardPutsItsUpperRoofOnTheKinkRectangle)
{
    Gebaut g = baue(art<TMansarddachTyp1>(), Mansard1);
    ASSERT_EQ(g.ergebnis.Status, 0) << g.ergebnis.Meldung.toStdString();
    TCADBase& dach = *g.dach;
    EXPECT_TRUE(alleGeschlossen(dach));
    // The kink lies 2 / tan 60 inside the eaves line, that is 0.6547 inside the walls.
    const double einzug = 2 / std::tan(60 * M_PI / 180) - 0.5;
    // 8 - 2 * 0.6547 = 6.6906. The upper roof is wider along the other side (8.69), so this
    // shorter span decides the ridge height.
    const double breiteOben = 8 - 2 * einzug;
    for (const char* name : {"Dachfläche hinten unten", "Dachfläche rechts unten", "Dachfläche vorn unten",
                             "Dachfläche links unten"}) {
        TFlaeche* f = namens(dach, name);
        ASSERT_TRUE(f) << name;
        EXPECT_NEAR(minZ(*f), 3, 1e-6) << name;
        EXPECT_NEAR(maxZ(*f), 5, 1e-6) << name;
    }
    for (const char* name : {"Dachfläche hinten oben", "Dachfläche rechts oben", "Dachfläche vorn oben",
                             "Dachfläche links oben"}) {
        TFlaeche* f = namens(dach, name);
        ASSERT_TRUE(f) << name;
        EXPECT_NEAR(minZ(*f), 5, 1e-6) << name;
    }
    TFlaeche* vornOben = namens(dach, "Dachfläche vorn oben");
    // Only corners on the kink line are compared, since the ridge corners lie further in. The
    // minimum of 5 checked above makes sure that there are such corners.
    for (const RPunkt& p : Ecken(*vornOben))
        if (std::abs(p.Z - 5) < 1e-6) {
            EXPECT_NEAR(p.Y, einzug, 1e-6);
        }
    // 5 + 3.3453 * tan 30 = 6.931, measured from the kink rectangle because the upper faces have
    // no overhang in this kind.
    EXPECT_NEAR(maxZ(dach), 5 + breiteOben / 2 * std::tan(30 * M_PI / 180), 1e-6);
    // No kink plane is left and the walls reach the lower eaves.
    EXPECT_EQ(Dachflaechen(dach).size(), 8u);
    const std::vector<TFlaeche*> w = waende(dach);
    ASSERT_EQ(w.size(), 4u);
    // A wall stands 0.5 inside the eaves line, where the 60 degree face has already risen to 3 +
    // 0.866 = 3.866.
    for (TFlaeche* wand : w)
        EXPECT_NEAR(maxZ(*wand), 3 + 0.5 * std::tan(60 * M_PI / 180), 1e-6) << wand->Name.toStdString();
}

// Here the upper roof has an overhang and an eaves height of its own. The boards close the gap
// between the kink at 5 and the underside of the upper faces, at 5.3 + 0.173 = 5.473.
TEST_F(Komposit, TheSecondMansardStandsOnUprightBoardsThreeTenthsAboveTheKink)
{
    Gebaut g = baue(art<TMansarddachTyp2>(), Mansard2);
    ASSERT_EQ(g.ergebnis.Status, 0) << g.ergebnis.Meldung.toStdString();
    TCADBase& dach = *g.dach;
    EXPECT_TRUE(alleGeschlossen(dach));
    const double einzug = 2 / std::tan(60 * M_PI / 180) - 0.5;
    for (const char* name : {"Stellbrett hinten", "Stellbrett rechts", "Stellbrett vorn", "Stellbrett links"}) {
        TFlaeche* brett = namens(dach, name);
        ASSERT_TRUE(brett) << name;
        EXPECT_EQ(brett->Typ, ftWand);
        EXPECT_NEAR(minZ(*brett), 5, 1e-6) << name;
        // Up to where the upper face crosses it, 0.3 overhang in front of it.
        EXPECT_NEAR(maxZ(*brett), 5.3 + 0.3 * std::tan(30 * M_PI / 180), 1e-6) << name;
    }
    // Every corner shares one Y, the inset of the kink, which is what makes the board upright. The
    // loop above has already asserted that this board exists.
    TFlaeche* vorn = namens(dach, "Stellbrett vorn");
    for (const RPunkt& p : Ecken(*vorn))
        EXPECT_NEAR(p.Y, einzug, 1e-6);
    for (const char* name : {"Dachfläche hinten oben", "Dachfläche rechts oben", "Dachfläche vorn oben",
                             "Dachfläche links oben"}) {
        TFlaeche* f = namens(dach, name);
        ASSERT_TRUE(f) << name;
        EXPECT_NEAR(minZ(*f), 5.3, 1e-6) << name;
    }
}

// The two kinds write different spellings, Name or name for the attribute and an indented or flush
// closing tag. Both are pinned character for character, so unifying them would break this test.
TEST_F(Komposit, TheMansardWetoElementHasFourSidesWithBothCreasesInItsKindsSpelling)
{
    struct Fall {
        Fabrik fabrik;
        std::vector<double> werte;
        const char* kopf;
        const char* schluss;
    };
    const Fall faelle[] = {
        {art<TMansarddachTyp1>(), Mansard1, " <roof Name=\"Haus &amp; Hof\" atticfloorlevel=\"2.800\">", "  </roof>"},
        {art<TMansarddachTyp2>(), Mansard2, " <roof name=\"Haus &amp; Hof\" atticfloorlevel=\"2.800\">", "</roof>"},
    };
    for (const Fall& fall : faelle) {
        Gebaut g = baue(fall.fabrik, fall.werte);
        ASSERT_EQ(g.ergebnis.Status, 0);
        // The ampersand is there to show that the name is escaped in the output, as the expected
        // first line has it.
        g.dach->Name = QStringLiteral("Haus & Hof");
        g.dach->SaveOriginalFlaechen();
        QString text;
        {
            DecimalSeparatorGuard punkt(QLatin1Char('.'));
            QTextStream datei(&text);
            g.dach->WriteWetoXML(datei);
        }
        // Empty parts are dropped so that a line break at the end does not take the place of the
        // closing tag as last line.
        const QStringList zeilen = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(zeilen.isEmpty());
        EXPECT_EQ(zeilen.front(), QString::fromUtf8(fall.kopf));
        EXPECT_EQ(zeilen.back(), QString::fromUtf8(fall.schluss));
        // The space inside the search text keeps closing tags out of the count. Four sides with a
        // lower and an upper crease each make eight creases.
        EXPECT_EQ(text.count(QStringLiteral("<section ")), 4);
        EXPECT_EQ(text.count(QStringLiteral("<crease ")), 8);
        // The back comes first: its wall starts at (10, 8).
        EXPECT_EQ(zeilen[1], QStringLiteral("  <section x=\"10\" y=\"8\">"));
    }
}

// --- L-shaped building ---------------------------------------------------------------------

TEST_F(Komposit, TheLShapedBuildingSolvesBothWingsInOnePass)
{
    Gebaut g = baue(art<TWinkelbau>(), Winkel);
    ASSERT_EQ(g.ergebnis.Status, 0) << g.ergebnis.Meldung.toStdString();
    EXPECT_TRUE(alleGeschlossen(*g.dach));
    EXPECT_EQ(waende(*g.dach).size(), 6u);
    for (const char* name : {"Winkelbau DF hinten", "Winkelbau DF rechts", "Winkelbau WF vorne", "Winkelbau DF links",
                             "Winkelbau DF vorne", "Winkelbau WF links"}) {
        TFlaeche* f = namens(*g.dach, name);
        ASSERT_TRUE(f) << name;
        // The lowest corner of each of the six faces lies on the common eaves height, so none was
        // cut off above its eaves or pulled below it.
        EXPECT_NEAR(minZ(*f), 3, 1e-6) << name;
    }
    // The wider wing's ridge: half its width plus the overhang at 40 degrees.
    EXPECT_NEAR(maxZ(*g.dach), 3 + 3 * std::tan(40 * M_PI / 180), 1e-6);
}

// With BS equal to LW nothing of the horizontal wing is left beside the other one. Both outcomes
// are accepted, but a half-solved building is not: either closed faces with status 0, or status 2
// with the general message and no areas.
TEST_F(Komposit, AnLWithoutFreeLengthOfItsHorizontalWingIsClosedOrRefused)
{
    for (double bw : {5.0, 10.0}) {
        std::vector<double> werte = Winkel;
        werte[3] = werte[0]; // BS = LW
        werte[2] = bw;
        Gebaut g = baue(art<TWinkelbau>(), werte);
        if (g.ergebnis.Status == 0) {
            EXPECT_TRUE(alleGeschlossen(*g.dach)) << bw;
            // Needed beside the closedness check, which an empty building would also pass.
            EXPECT_FALSE(Dachflaechen(*g.dach).empty()) << bw;
        } else {
            EXPECT_EQ(g.ergebnis.Status, 2) << bw;
            EXPECT_EQ(g.ergebnis.Meldung, QString::fromUtf8(NichtBerechenbar)) << bw;
            EXPECT_EQ(g.dach->Count(), 0) << bw;
        }
    }
}

// --- barrel roof ---------------------------------------------------------------------------

TEST_F(Komposit, AHalfCylinderBarrelMeetsAtItsApex)
{
    const double L = 10, B = 6, TH = 3;
    Gebaut g = baue(art<TTonnendach>(), {L, B, TH, B / 2, 0});
    ASSERT_EQ(g.ergebnis.Status, 0) << g.ergebnis.Meldung.toStdString();
    const std::vector<TFlaeche*> dach = Dachflaechen(*g.dach);
    ASSERT_EQ(dach.size(), 12u);
    int amScheitel = 0;
    for (TFlaeche* f : dach) {
        const std::vector<RPunkt> e = Ecken(*f);
        ASSERT_EQ(e.size(), 4u);
        for (const RPunkt& p : e) {
            // On the cylinder about the axis (B/2, TH) along Y.
            EXPECT_NEAR(std::hypot(p.X - B / 2, p.Z - TH), B / 2, 1e-9);
            // Each strip runs the full length: its corners lie in the front plane or the back
            // plane and nowhere between.
            EXPECT_TRUE(std::abs(p.Y) < 1e-9 || std::abs(p.Y - L) < 1e-9);
            if (std::abs(p.X - B / 2) < 1e-9 && std::abs(p.Z - (TH + B / 2)) < 1e-9)
                ++amScheitel;
        }
    }
    // Both apex faces of each side touch the apex line at both ends.
    EXPECT_EQ(amScheitel, 4);
    EXPECT_EQ(waende(*g.dach).size(), 4u);
    EXPECT_NEAR(maxZ(*g.dach), TH + B / 2, 1e-9);
}

TEST_F(Komposit, ASplayedBarrelWidensItsArchAtTheBackWall)
{
    const double L = 10, B = 6, TH = 3, F = 2, W = 10;
    Gebaut g = baue(art<TTonnendach>(), {L, B, TH, F, W});
    ASSERT_EQ(g.ergebnis.Status, 0) << g.ergebnis.Meldung.toStdString();
    // Radius of an arc from its chord B and rise F: 36 / 16 + 1 = 3.25.
    const double R = B * B / (8 * F) + F / 2;
    // The side walls lean out by 10 degrees over the length of 10, which adds 10 * tan 10 = 1.763
    // at the back.
    const double S = L * std::tan(W * M_PI / 180);
    // The centre is 3 + 2 - 3.25 = 1.75 high and is the same for both ends; only the radius
    // differs.
    const RPunkt mitte{B / 2, 0, TH + F - R};
    const std::vector<TFlaeche*> dach = Dachflaechen(*g.dach);
    ASSERT_EQ(dach.size(), 12u);
    for (TFlaeche* f : dach)
        for (const RPunkt& p : Ecken(*f)) {
            const double r = std::hypot(p.X - mitte.X, p.Z - mitte.Z);
            // Front corners lie on a radius of 3.25, back corners on 3.25 + 1.763 = 5.013. The
            // apex at the back is therefore higher by the same amount, at 6.763.
            EXPECT_NEAR(r, std::abs(p.Y) < 1e-9 ? R : R + S, 1e-9);
        }
    EXPECT_NEAR(maxZ(*g.dach), TH + F + S, 1e-9);
}

// --- joined buildings ----------------------------------------------------------------------

// A project of its own is current while the test runs, with one building.
class Verbund : public Komposit {
protected:
    // Runs after both members are set up, so the project is already current when its building is
    // added. That one building makes a count of 1 the mark of an untouched project in the tests
    // below.
    Verbund() { projekt.Add(new TDach()); }
    TProjekt projekt;

private:
    // Must stay declared after projekt. Members are destroyed in reverse order, so the global
    // pointer is put back before the project it points to goes away.
    ScopedChange<TProjekt*> m_aktuell{AktuellesProjekt, &projekt};
};

TEST_F(Verbund, TheThreeGableBuildingIsTheMainHouseWithItsWing)
{
    auto dach = std::make_unique<T3GiebelBau>();
    dach->Name = QStringLiteral("Alt");
    Zellen z(DreiGiebel);
    TStandardDachKalkRec ergebnis;
    dach->KalkDach(ergebnis, z.refs);
    ASSERT_EQ(ergebnis.Status, 0) << ergebnis.Meldung.toStdString();
    EXPECT_EQ(dach->Name, QStringLiteral("Haupthaus"));
    // Checked together with the count: the join must leave the caller's project current and must
    // not leave a building of its own behind in it.
    EXPECT_EQ(AktuellesProjekt, &projekt);
    EXPECT_EQ(projekt.Count(), 1);
    for (const char* name : {"Winkelbau Typ II DF hinten", "Winkelbau Typ II DF links", "Winkelbau Typ II DF rechts",
                             "Winkelbau Typ II DF unten"})
        EXPECT_TRUE(namens(*dach, name)) << name;
    // The wing's front hip starts at the front wall's line, its right face at LW.
    TFlaeche* unten = namens(*dach, "Winkelbau Typ II DF unten");
    ASSERT_TRUE(unten);
    EXPECT_NEAR(minZ(*unten), 3, 1e-6);
    // A refused build keeps the name it had.
    dach->Name = QStringLiteral("Alt");
    // A zero at index 0 fails the range check. The same building and the same result are used
    // again, so the earlier status 0 has to be overwritten and the name must stay unchanged.
    Zellen falsch(mit(DreiGiebel, 0, 0));
    dach->KalkDach(ergebnis, falsch.refs);
    EXPECT_EQ(ergebnis.Status, 2);
    EXPECT_EQ(dach->Name, QStringLiteral("Alt"));
}

TEST_F(Verbund, TheAnnexOfATWithoutDistanceIsFlushWithTheMainHousesLeftEnd)
{
    for (double abstand : {0.0, 4.0}) {
        TTBau dach;
        // The annex's faces steeper than the main house's, so that none lies in a plane of it.
        std::vector<double> werte = mit(TForm, 14, abstand);
        werte[12] = werte[13] = 45;
        Zellen z(werte);
        TStandardDachKalkRec ergebnis;
        dach.KalkDach(ergebnis, z.refs);
        ASSERT_EQ(ergebnis.Status, 0) << ergebnis.Meldung.toStdString();
        EXPECT_EQ(AktuellesProjekt, &projekt);
        EXPECT_EQ(projekt.Count(), 1);
        // The annex's front lies well before the main house: its wall runs from A to A + BA,
        // its hip's eaves from A - UA to A + BA + UA.
        TFlaeche* wand = namens(dach, "T-Bau WF Anbau vorne");
        TFlaeche* walm = namens(dach, "T-Bau DF Anbau vorne");
        // Flush, the main house's left wall lies in the plane of the annex's and is merged into it.
        TFlaeche* links = namens(dach, abstand == 0 ? "T-Bau WF Anbau links" : "T-Bau WF links");
        ASSERT_TRUE(wand && walm && links) << abstand;
        double wandMin = 1e30, wandMax = -1e30;
        for (const RPunkt& p : Ecken(*wand)) {
            EXPECT_NEAR(p.Y, 0, 1e-6);
            wandMin = std::min(wandMin, p.X);
            wandMax = std::max(wandMax, p.X);
        }
        EXPECT_NEAR(wandMin, abstand, 1e-6);
        EXPECT_NEAR(wandMax, abstand + 4, 1e-6);
        // Corners at height 3 are the ends of the hip's eaves. For a distance of 4 they lie at 3.5
        // and 8.5, for 0 at -0.5 and 4.5; exactly two are expected.
        std::vector<double> traufe;
        for (const RPunkt& p : Ecken(*walm))
            if (std::abs(p.Z - 3) < 1e-6) {
                EXPECT_NEAR(p.Y, -0.5, 1e-6);
                traufe.push_back(p.X);
            }
        ASSERT_EQ(traufe.size(), 2u);
        EXPECT_NEAR(std::min(traufe[0], traufe[1]), abstand - 0.5, 1e-6);
        EXPECT_NEAR(std::max(traufe[0], traufe[1]), abstand + 4.5, 1e-6);
        if (abstand == 0) {
            for (const RPunkt& p : Ecken(*links))
                EXPECT_NEAR(p.X, wandMin, 1e-6);
        }
        for (const char* name : {"T-Bau DF hinten", "T-Bau DF Anbau links", "T-Bau DF Anbau rechts"})
            EXPECT_TRUE(namens(dach, name)) << name;
        // The annex runs into the main roof at its back, so no face of that name may be left in
        // the joined building.
        EXPECT_FALSE(namens(dach, "T-Bau DF Anbau hinten"));
        // The joined building keeps what it holds as its originals.
        EXPECT_EQ(dach.OriginalFlaechen->Count(), dach.Count());
    }
}

// A partner that fails whenever the intersection asks it for its box or
// refreshes it, as a failing geometric service would.
class Stoerer : public TDach {
public:
    // Keeps a reference to the test's flag, so the flag has to outlive the partner.
    explicit Stoerer(bool& frei) : m_frei(frei) {}
    // The test gives its pointer away with the partner. The flag is how it can still tell that the
    // object was destroyed after the exception.
    ~Stoerer() override { m_frei = true; }
    void Refresh() override { fehler(); }
    void GetMinMax(RPunkt&, RPunkt&) override { fehler(); }
    bool Ueberschneidet(TCADBase*) override { fehler(); }

private:
    // Being noreturn, it lets Ueberschneidet get by without a return value.
    [[noreturn]] static void fehler() { throw Exception(QStringLiteral("Fehler beim Verschneiden")); }

    bool& m_frei;
};

TEST_F(Verbund, AJoinThatRaisesLeavesTheOldCurrentProjectInPlace)
{
    // Both values of the last argument are run, so the project is checked after a failure in
    // either order of the two buildings.
    for (bool zuerst : {true, false}) {
        TDach haus;
        haus.Add(MakeFlaeche({{0, 0}, {4, 0}, {4, 4}}, 3));
        haus.SaveOriginalFlaechen();
        bool frei = false;
        EXPECT_THROW(VerschneideGebaeude(haus, std::make_unique<Stoerer>(frei), zuerst), Exception);
        EXPECT_EQ(AktuellesProjekt, &projekt);
        EXPECT_EQ(projekt.Count(), 1);
        EXPECT_TRUE(frei);
        // The building is the caller's and intact.
        EXPECT_EQ(haus.Count(), 1);
    }
}

TEST_F(Verbund, AJoinCopiesThePartnersAreasIntoTheBuilding)
{
    TDach haus;
    haus.Add(MakeFlaeche({{0, 0}, {4, 0}, {4, 4}}, 3));
    haus.SaveOriginalFlaechen();
    auto partner = std::make_unique<TDach>();
    partner->Add(MakeFlaeche({{10, 0}, {14, 0}, {14, 4}}, 3));
    partner->SaveOriginalFlaechen();
    VerschneideGebaeude(haus, std::move(partner), false);
    EXPECT_EQ(AktuellesProjekt, &projekt);
    EXPECT_EQ(projekt.Count(), 1);
    ASSERT_EQ(haus.Count(), 2);
    // The intersection turns horizontal areas clockwise: the corners, not their order.
    double minX = 1e30;
    // Index 1 is the area that came from the partner, placed after the building's own. The
    // triangles lie apart, at x 0 to 4 and 10 to 14, so neither cuts the other and both remain.
    for (const RPunkt& p : Ecken(*FlaechenIn(haus)[1]))
        minX = std::min(minX, p.X);
    EXPECT_NEAR(minX, 10, 1e-9);
}

} // namespace

namespace {

struct VerbundFall {
    const char* name;
    Fabrik fabrik;
    std::vector<double> werte;
    std::vector<const char*> namen; // faces of both bodies that must be there
};

void PrintTo(const VerbundFall& fall, std::ostream* os)
{
    *os << fall.name;
}

// Built on Verbund, because the joins need the test's own project to be current and its count to
// be known.
class Verbunde : public Verbund, public ::testing::WithParamInterface<VerbundFall> {};

// A broader but coarser check than the two tests above: only closed areas, an untouched project
// and the presence of faces from both bodies, for proportions where one body outgrows the other.
TEST_P(Verbunde, BothBodiesAreSolvedIntoClosedAreasAndJoined)
{
    const VerbundFall& fall = GetParam();
    Gebaut g = baue(fall.fabrik, fall.werte);
    ASSERT_EQ(g.ergebnis.Status, 0) << g.ergebnis.Meldung.toStdString();
    EXPECT_TRUE(alleGeschlossen(*g.dach));
    EXPECT_EQ(AktuellesProjekt, &projekt);
    EXPECT_EQ(projekt.Count(), 1);
    for (const char* name : fall.namen)
        EXPECT_TRUE(namens(*g.dach, name)) << name;
}

// For the wide annex the spans with overhang are 9 and 7, so its ridge would reach 3 + 4.5 tan 40
// = 6.78 against 5.94 for the main house. The high cases raise one eaves height to 4 and leave the
// other at 3.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Verbunde,
    ::testing::Values(
        VerbundFall{"DreiGiebel", art<T3GiebelBau>(), DreiGiebel,
                    {"Winkelbau Typ II DF hinten", "Winkelbau Typ II DF rechts", "Winkelbau Typ II DF links unten"}},
        // A wing wider than the main house runs on under the main house's back face.
        VerbundFall{"DreiGiebelBreiterFluegel", art<T3GiebelBau>(), mit(DreiGiebel, 3, 8),
                    {"Winkelbau Typ II DF hinten", "Winkelbau Typ II DF rechts", "Winkelbau Typ II DF unten"}},
        VerbundFall{"DreiGiebelHoheHaupttraufe", art<T3GiebelBau>(), mit(DreiGiebel, 10, 4),
                    {"Winkelbau Typ II DF links", "Winkelbau Typ II DF rechts"}},
        VerbundFall{"TBau", art<TTBau>(), TForm, {"T-Bau DF vorne", "T-Bau DF Anbau vorne"}},
        // An annex wider than the main house: its ridge would rise above the main ridge.
        // The main house's back face lies in the plane of the wide annex's and is merged into it.
        VerbundFall{"TBauBreiterAnbau", art<TTBau>(), mit(TForm, 3, 8), {"T-Bau WF hinten", "T-Bau DF Anbau vorne"}},
        VerbundFall{"TBauHoherAnbau", art<TTBau>(), mit(TForm, 9, 4), {"T-Bau DF links", "T-Bau DF Anbau rechts"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The annex's valley runs from its eaves over the main house's overhang into
// the main roof. Steeper than the main roof it crosses the top of the front
// wall left of the annex in plan: the wall gets a corner there, on the valley.
// At the same pitch the valley meets the wall at its corner and nothing is added.
TEST_F(Verbund, AValleyCrossingAWallTopInPlanGivesTheWallACornerOnTheValley)
{
    // The annex's left face starts at x 3.5 and height 3. Over the front wall the main roof is at
    // 3 + 0.5 tan 40 = 3.42; a 45 degree face reaches that at x 3.92, short of the annex wall at
    // 4. At 40 degrees it gets there exactly at x 4.
    for (const double neigung : {40.0, 45.0}) {
        SCOPED_TRACE(neigung);
        TTBau dach;
        std::vector<double> werte = TForm;
        werte[12] = werte[13] = neigung;
        Zellen z(werte);
        TStandardDachKalkRec ergebnis;
        dach.KalkDach(ergebnis, z.refs);
        ASSERT_EQ(ergebnis.Status, 0) << ergebnis.Meldung.toStdString();
        // The piece of the main house's front wall left of the annex (x 0 to 4).
        TFlaeche* wand = nullptr;
        // The annex stands from x 4 to 8 and splits the front wall, so the name alone is not
        // enough. The first corner's X picks the left piece; if none fits, the pointer stays null
        // and the assertion stops the test.
        for (TFlaeche* f : FlaechenIn(dach))
            if (f->Name == QStringLiteral("T-Bau WF vorne") && Ecken(*f).front().X < 2)
                wand = f;
        TFlaeche* anbau = namens(dach, "T-Bau DF Anbau links");
        ASSERT_TRUE(wand && anbau);
        std::vector<RPunkt> neu;
        for (const RPunkt& p : Ecken(*wand)) {
            EXPECT_NEAR(p.Y, 5, 1e-6);
            // Strictly between the ends of the piece, with a tolerance, so its own end corners at
            // 0 and 4 are not taken for new ones.
            if (p.X > 1e-6 && p.X < 4 - 1e-6)
                neu.push_back(p);
        }
        if (neigung == 40) {
            EXPECT_TRUE(neu.empty());
            continue;
        }
        ASSERT_EQ(neu.size(), 1u);
        // The height alone would also fit a corner placed elsewhere along the wall's top. Lying on
        // the edge of the annex's face ties it to the valley.
        EXPECT_TRUE(anbau->PunktAufRand(neu.front())) << neu.front().X << " " << neu.front().Z;
        EXPECT_NEAR(neu.front().Z, 3 + 0.5 * std::tan(DegToRad(40)), 1e-6) << "at the wall's top";
    }
}
