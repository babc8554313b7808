// Field entry, leave checks and the roof-shape calculators, run over the
// in-memory field texts: no window is shown.

#include "DachrechnerFixture.h"
#include "building/StandardDach.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "input/Dachrechner.h"
#include "input/Eingabeseiten.h"
#include "input/Seitenskizzen.h"
#include "project/Projekt.h"

#include <QImage>

namespace {

// An alias under which the tests below share the fixture. The names felder, rechner, boxes,
// neuGezeichnet, text and tippe are not declared in the tests and come from it.
class Dachrechner : public DachrechnerFixture {};

// The text remembered on entry is the formatted one, not the raw one. Typing nothing after
// entering "12" therefore leaves "12,000" against "12,000", which counts as unchanged, so page 2
// still has no preview roof. An empty sender name skips that comparison.
TEST_F(Dachrechner, EnteringRemembersThreeDecimalsAndAnUntouchedLeaveBuildsNothing)
{
    felder.SetText("lwalm", "12");
    rechner.editenter("lwalm");
    EXPECT_EQ(rechner.EingangsWert, "12,000");
    rechner.Verlassen("lwalm");
    EXPECT_EQ(text("lwalm"), "12,000");
    EXPECT_EQ(rechner.VorschauDach(2), nullptr);
    // Any other sender always builds.
    rechner.berechwalm(QString());
    EXPECT_NE(rechner.VorschauDach(2), nullptr);
}

TEST_F(Dachrechner, LeavingNormalisesTheText)
{
    // Comma and point are both read as the decimal separator. Empty, blank and unreadable texts
    // all end as zero, so a field that has been left holds a number.
    for (auto [ein, aus] : {std::pair{"", "0,000"}, {"0,8", "0,800"}, {"1.25", "1,250"}, {"   ", "0,000"},
                            {"abc", "0,000"}}) {
        felder.SetText("tue", QString::fromUtf8(ein));
        rechner.editexit("tue");
        EXPECT_EQ(text("tue"), aus) << ein;
    }
    // Check boxes keep no text.
    rechner.editexit("sgFreiBeweglich");
    EXPECT_EQ(text("sgFreiBeweglich"), "");
}

TEST_F(Dachrechner, NumberFilter)
{
    // An ergebnis of 0 stands for the null QChar, which is how lKeyPress says that the typed
    // character is dropped.
    struct Fall {
        const char* text;
        char taste;
        char ergebnis;
    };
    // The decision depends on the text already in the field: a point turns into a comma after
    // "12", but either separator is refused after "1,2", which has one. Minus, letters and blanks
    // are dropped, while the backspace must pass or nothing could be deleted.
    for (const Fall& c : {Fall{"12", '.', ','}, Fall{"12", ',', ','}, Fall{"1,2", ',', 0}, Fall{"1,2", '.', 0},
                          Fall{"", '-', 0}, Fall{"", 'a', 0}, Fall{"", ' ', 0}, Fall{"1", '7', '7'},
                          Fall{"1", '\b', '\b'}})
        EXPECT_EQ(TDachrechner::lKeyPress(c.text, QLatin1Char(c.taste)), c.ergebnis ? QChar(QLatin1Char(c.ergebnis)) : QChar())
            << c.text << " " << c.taste;
}

// A sister holding "0" counts as empty and takes the value, while the two holding "0,6" keep
// theirs. The copy is the text as typed, so tue3walm reads "0,9" although tue1walm itself is
// formatted to "0,900".
TEST_F(Dachrechner, FirstFieldsCopyOnlyIntoEmptySisters)
{
    felder.SetText("tue3walm", "0");
    tippe("tue1walm", "0,9");
    EXPECT_EQ(text("tue2walm"), "0,6");
    EXPECT_EQ(text("tue3walm"), "0,9");
    EXPECT_EQ(text("tue4walm"), "0,6");
    EXPECT_EQ(text("tue1walm"), "0,900");
    EXPECT_TRUE(rechner.Vorschau(2).Gebaut);
}

// The opposite eaves height th3kwalm follows th1kwalm even when it already holds a value: 7
// becomes 3. The hip-end height th2kwalm is only compared, and 0 there raises no message.
TEST_F(Dachrechner, HalfHipEavesHeights)
{
    felder.SetText("th2kwalm", "0");
    felder.SetText("th3kwalm", "7");
    tippe("th1kwalm", "3");
    EXPECT_EQ(text("th3kwalm"), "3");
    EXPECT_TRUE(boxes.messages.isEmpty());

    // Now 2 stands against a typed 3,5, so the check stops the leave and sends the focus back to
    // the typed field.
    felder.SetText("th2kwalm", "2");
    tippe("th1kwalm", "3,5");
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.messages[0].startsWith("Die Traufhöhe der Dachfläche 2"));
    EXPECT_EQ(felder.Fokussiert.value(0), "th1kwalm");
    // No calculation: the text stays as typed.
    EXPECT_EQ(text("th1kwalm"), "3,5");
}

// Equality is enough for the message, 14 against 14, although its wording speaks of larger. Unlike
// the refusals in other tests, this one is a warning only, and a preview roof exists afterwards.
TEST_F(Dachrechner, LWingWidthEqualToTheOtherLengthWarnsAndStillBuilds)
{
    felder.SetText("w1lss", "14");
    tippe("w1bw", "14");
    ASSERT_FALSE(boxes.messages.isEmpty());
    EXPECT_TRUE(boxes.messages[0].startsWith("Die Breite des waagerechten Gebäudeteiles kann nicht größer sein\nals"));
    EXPECT_EQ(felder.Fokussiert.value(0), "w1bw");
    EXPECT_NE(rechner.VorschauDach(8), nullptr);
}

TEST_F(Dachrechner, LWingPitchRange)
{
    // The accepted range is above 0 and up to 90 inclusive, so 90 passes and 90,001 does not. With
    // no message, value(0) yields an empty string, which compares as "no error".
    for (auto [wert, fehler] : {std::pair{"90", false}, {"45", false}, {"0", true}, {"90,001", true}}) {
        boxes.messages.clear();
        tippe("w1nls", wert);
        EXPECT_EQ(boxes.messages.value(0).startsWith("Die Neigung dieser Dachseite muss größer sein als 0°"),
                  fehler)
            << wert << boxes.messages.join("|").toStdString();
    }
}

// The limit is half the width, and reaching it exactly is allowed: a rise of 1 fits a width of 2.
// Narrowing to 1,9 makes the half 0,95, so the same rise is refused from the other field, and the
// focus goes to the field just typed.
TEST_F(Dachrechner, BarrelDormerRiseAgainstWidth)
{
    felder.SetText("togb", "2");
    felder.SetText("togsh", "0,5");
    tippe("togsh", "1");
    EXPECT_TRUE(boxes.messages.isEmpty());
    EXPECT_NE(rechner.VorschauObjekt(19), nullptr);
    EXPECT_EQ(neuGezeichnet, QList<int>{19});
    tippe("togb", "1,9");
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.messages[0].startsWith("Die Stichhöhe kann nicht größer sein als die halbe Gaubenbreite !"));
    // Still the one redraw from the accepted rise; the refused width reports none.
    EXPECT_EQ(neuGezeichnet.size(), 1);
    EXPECT_EQ(felder.Fokussiert, QStringList{"togb"});
}

// Showing a page is enough to run its first calculation, so the start texts have to form a valid
// building on each of the pages 0 to 11, without a single message.
TEST_F(Dachrechner, EveryHousePageBuildsFromItsStartTexts)
{
    for (int seite = 0; seite <= 11; ++seite) {
        rechner.SeiteGezeigt(seite);
        ASSERT_NE(rechner.VorschauDach(seite), nullptr) << seite;
        EXPECT_TRUE(rechner.Vorschau(seite).Gebaut) << seite << boxes.messages.join("|").toStdString();
        EXPECT_GT(rechner.VorschauDach(seite)->Count(), 0) << seite;
    }
    EXPECT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join("|").toStdString();
    // The type number of the building is not the page index: page 0 builds type 8 and page 11 type
    // 26.
    EXPECT_EQ(rechner.VorschauDach(0)->Typnummer, 8);
    EXPECT_EQ(rechner.VorschauDach(11)->Typnummer, 26);
    EXPECT_FALSE(rechner.VorschauDach(0)->Ausmittelbar);
    EXPECT_TRUE(rechner.VorschauDach(2)->Ausmittelbar);
    // The drawing and the flat-roof pages run nothing.
    neuGezeichnet.clear();
    // The list was emptied just before, so an entry now could only come from these two pages.
    rechner.SeiteGezeigt(SeiteZeichnung);
    rechner.SeiteGezeigt(27);
    EXPECT_TRUE(neuGezeichnet.isEmpty());
    EXPECT_TRUE(rechner.EingangsWert.isEmpty());
}

TEST_F(Dachrechner, ShedRoofDerivedValues)
{
    rechner.berechpult(QString());
    // Computed fields read like the typed ones: three decimals, not the raw
    // floating-point text scrolled to its end.
    EXPECT_EQ(text("firsth"), "11,750");
    EXPECT_EQ(text("splaenge"), "12,374");
}

TEST_F(Dachrechner, GableRoofFromRafterLengths)
{
    // With this switch off, the two neig fields are read as rafter lengths and the pitch is worked
    // out from them.
    EingabeDachneigungen = false;
    felder.SetText("neig1satt", "6,505");
    felder.SetText("neig2satt", "6,505");
    rechner.berechsattel(QString());
    TStandardDach* dach = rechner.VorschauDach(1);
    ASSERT_NE(dach, nullptr);
    // Guards the reads at 8 and 9, where the value list holds the two pitches. The list carries
    // angles even when lengths were typed, while the field keeps its length.
    ASSERT_EQ(dach->WerteArray.size(), 10u);
    // 6,505 × cos 44,997° is 4,6, which is half of the 8 m width plus 0,6 m for the eaves
    // overhang.
    EXPECT_NEAR(dach->WerteArray[8], 44.997, 5e-4);
    EXPECT_DOUBLE_EQ(dach->WerteArray[8], dach->WerteArray[9]);
    EXPECT_EQ(text("neig1satt"), "6,505");
    // The section fields follow the built faces.
    EXPECT_EQ(text("edgb"), "8");
    EXPECT_EQ(text("edgb2"), "4,000");

    // Two rafters and the span of 9,2 m must close to a triangle. 3 and 3 are too short to meet,
    // 20 is longer than 5 and the span together, and 0 is no rafter at all.
    for (auto [s1, s2] : {std::pair{"3", "3"}, {"20", "5"}, {"0", "6,505"}}) {
        boxes.messages.clear();
        felder.SetText("neig1satt", s1);
        felder.SetText("neig2satt", s2);
        rechner.berechsattel(QString());
        EXPECT_EQ(boxes.messages,
                  QStringList{"Die Sparrenlängen passen nicht zur Gebäudebreite und den Traufüberständen."});
        // The same pointer as before the loop shows that the preview was not replaced.
        EXPECT_EQ(rechner.VorschauDach(1), dach) << "nothing built";
    }
}

TEST_F(Dachrechner, TowerSizesFollowTheOuterRadius)
{
    tippe("aradius", "3");
    // Half the angle one edge of an octagon spans, in radians. The edge is 2·r·sin 22,5° = 2,296
    // and the inner radius r·cos 22,5° = 2,772 for r = 3.
    const double a = 22.5 * 0.017453292519943295;
    EXPECT_NEAR(2 * std::sin(a) * 3, 2.296, 5e-4);
    EXPECT_EQ(text("kante"), "2,296");
    EXPECT_EQ(text("iradius"), "2,772");
    EXPECT_TRUE(rechner.Vorschau(5).Gebaut);
}

TEST_F(Dachrechner, TowerCornerCountIsRoundedAndTheEdgeDrivesTheRadii)
{
    // 6,4 corners are rounded to 6. The edge is kept and the radii are recomputed from it: 2
    // outside, and 2·cos 30° = 1,732 inside.
    tippe("ecken", "6,4");
    EXPECT_EQ(text("ecken"), "6");
    // The new count recalculates from the edge: with six corners the outer radius equals it.
    EXPECT_EQ(text("aradius"), "2,000");
    EXPECT_EQ(text("iradius"), "1,732");
    tippe("kante", "3");
    EXPECT_EQ(text("aradius"), "3,000");
    EXPECT_TRUE(rechner.Vorschau(5).Gebaut);
}

TEST_F(Dachrechner, MansardShortSidePitchNeverBelowTheLongSide)
{
    // The typed short-side value stays and the long side gives way, so both end at 60.
    tippe("neigsu", "60");
    EXPECT_EQ(text("neiglu"), "60,000");
    EXPECT_EQ(text("neigsu"), "60,000");
    // A vertical lower face takes up no width, so the upper width equals the lower one.
    tippe("neiglu", "90");
    EXPECT_EQ(text("bo"), text("bu"));
}

// A rise of 4 is half the building width and gives the semicircle, the one case in which toaus can
// be edited. At 3 the field is locked and also set back to zero, so no old value stays in it. At 5
// the rise exceeds the half width and the previous roof remains.
TEST_F(Dachrechner, BarrelRoofSideSlopeOnlyForASemicircle)
{
    tippe("tos", "4");
    EXPECT_TRUE(felder.Enabled("toaus"));
    tippe("tos", "3");
    EXPECT_FALSE(felder.Enabled("toaus"));
    EXPECT_EQ(text("toaus"), "0,000");
    TStandardDach* vorher = rechner.VorschauDach(11);
    ASSERT_NE(vorher, nullptr);
    tippe("tos", "5");
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.messages[0].startsWith("Die Stichhöhe kann nicht größer sein als die halbe Gebäudebreite !"));
    EXPECT_EQ(rechner.VorschauDach(11), vorher);
}

TEST_F(Dachrechner, TBuildingRefusesAVerticalMainPitch)
{
    // Builds once beforehand, so that there is a preview whose survival can be checked after the
    // refusal.
    rechner.berechtbau(QString());
    TStandardDach* vorher = rechner.VorschauDach(10);
    ASSERT_NE(vorher, nullptr);
    tippe("tbn1w", "90");
    EXPECT_EQ(boxes.messages, QStringList{"Die Dachneigung muß kleiner 90° sein, bitte korrigiere Deine Eingabe!"});
    EXPECT_EQ(felder.Fokussiert.value(0), "tbn1w");
    EXPECT_EQ(rechner.VorschauDach(10), vorher);
}

// A failure during the build differs from a refused entry: the roof object replaces the preview
// and is marked as not built, with an error box and the focus on the field at fault.
TEST_F(Dachrechner, FailedBuildStaysThePreviewAndFocusesItsField)
{
    felder.SetText("lwalm", "-3");
    rechner.berechwalm(QString());
    ASSERT_NE(rechner.VorschauDach(2), nullptr);
    EXPECT_FALSE(rechner.Vorschau(2).Gebaut);
    EXPECT_EQ(boxes.types.value(0), TMsgDlgType::mtError);
    EXPECT_EQ(felder.Fokussiert, QStringList{"lwalm"});
}

TEST_F(Dachrechner, PitchChecksRunInATemporaryProjectRestoredOnEveryPath)
{
    TProjekt echt;
    AktuellesProjekt = &echt;
    QStringList geprueft;
    TProjekt* waehrend = nullptr;
    // Records which project is current during the check, since it has been switched back by the
    // time the calculation returns. A missing face would add "/-", so the plain names expected
    // below also prove that each check received one.
    rechner.RegeldachneigungPruefen = [&](const QString& feld, TFlaeche* f, const QString& knopf) {
        waehrend = AktuellesProjekt;
        geprueft << feld + "/" + knopf + (f ? "" : "/-");
    };
    rechner.berechwalm(QString());
    EXPECT_EQ(geprueft, (QStringList{"neig1walm/Button4", "neig2walm/Button5", "neig3walm/Button6", "neig4walm/Button7"}));
    EXPECT_NE(waehrend, &echt);
    EXPECT_EQ(AktuellesProjekt, &echt);
    // The roof built for the check left nothing behind in the real project.
    EXPECT_EQ(echt.Count(), 0);

    // The three-gable page checks with the real project current again.
    rechner.berechwink2(QString());
    EXPECT_EQ(waehrend, &echt);

    rechner.RegeldachneigungPruefen = [](const QString&, TFlaeche*, const QString&) {
        throw Exception(QStringLiteral("kaputt"));
    };
    // The exception passes through to the caller here, yet the current project must already be the
    // real one again.
    EXPECT_THROW(rechner.berechsattel(QString()), Exception);
    EXPECT_EQ(AktuellesProjekt, &echt);
    // The T building shows the error instead.
    rechner.berechtbau(QString());
    EXPECT_EQ(AktuellesProjekt, &echt);
    ASSERT_FALSE(boxes.messages.isEmpty());
    EXPECT_TRUE(boxes.messages.last().startsWith("Beim berechnen des Gebäudes trat ein Fehler auf!\nTyp: Exception\nMeldung: kaputt"));
    // The global points at a local object, so it is reset before that object goes out of scope.
    AktuellesProjekt = nullptr;
}

// The verge question is raised for a pitch of exactly 90 on w2nww. At 89,999 the side is a sloping
// hip again and the counter stays at 1.
TEST_F(Dachrechner, ThreeGableVergeOptimisationOnlyForAGableHipSide)
{
    int optimiert = 0;
    rechner.OrtgaengeOptimieren = [&](const QString& neigung, const QString& ort, const QString& walm,
                                      const QString& laenge, bool, bool, bool) {
        EXPECT_EQ(QStringList({neigung, ort, walm, laenge}), QStringList({"w2nlw", "w2uels", "w2ueww", "w2lsw"}));
        ++optimiert;
        return TOrtgangAntwort::KeineFrage;
    };
    tippe("w2nww", "90");
    EXPECT_EQ(optimiert, 1);
    tippe("w2nww", "89,999");
    EXPECT_EQ(optimiert, 1);
    EXPECT_NE(rechner.VorschauDach(9), nullptr);
}

} // namespace

namespace {

// A build that fails deep down (the half-hip end's eaves above the ridge
// gives an eaves outline that is no simple ring) is told in German on the
// field's leave and on the insertion, and no building comes of it.
TEST_F(Dachrechner, ABuildThatRaisesIsToldAndGivesNoBuilding)
{
    // The felder texts are set directly, without leaving the fields; only the verlassen field goes
    // through enter and leave, with getippt as its new text.
    struct Fall {
        const char* name;
        int seite;
        std::vector<std::pair<const char*, const char*>> felder;
        const char* verlassen;
        const char* getippt;
    };
    const Fall faelle[] = {
        {"half hip, hip end above the ridge", 3,
         {{"lkwalm", "12"}, {"bkwalm", "8,5"}, {"neig1kwalm", "30"}, {"neig3kwalm", "30"}, {"neig2kwalm", "60"},
          {"neig4kwalm", "60"}, {"tue1kwalm", "0,5"}, {"tue2kwalm", "0,5"}, {"tue3kwalm", "0,5"}, {"tue4kwalm", "0,5"}},
         "th2kwalm", "5,75"},
    };
    for (const Fall& f : faelle) {
        rechner.SeiteGezeigt(f.seite);
        boxes.messages.clear();
        for (const auto& [feld, text] : f.felder)
            felder.SetText(feld, QString::fromUtf8(text));
        // Must come before the new text is set: the value remembered here has to differ from the
        // typed one, or the leave would count as untouched and build nothing.
        rechner.editenter(f.verlassen);
        felder.SetText(f.verlassen, QString::fromUtf8(f.getippt));
        EXPECT_NO_THROW(rechner.Verlassen(f.verlassen)) << f.name;
        EXPECT_FALSE(rechner.Vorschau(f.seite).Gebaut) << f.name;
        ASSERT_FALSE(boxes.messages.isEmpty()) << f.name;
        EXPECT_TRUE(boxes.messages.last().contains(QStringLiteral("kein einfaches Vieleck"))) << boxes.messages.last().toStdString();
        // Emptied so that the last check of the loop sees only what the insertion reports.
        boxes.messages.clear();
        TStandardDach* eingefuegt = nullptr;
        EXPECT_NO_THROW(eingefuegt = rechner.FuerEinfuegenBerechnen(f.seite)) << f.name;
        EXPECT_EQ(eingefuegt, nullptr) << f.name;
        EXPECT_FALSE(boxes.messages.isEmpty()) << f.name;
    }
}

// The page picture and its markers show the L as the page builds it: the
// second wing hangs from the right end of the first, as in the preview.
TEST_F(Dachrechner, TheWinkelbauSketchesShowTheSecondWingOnTheSideItIsBuilt)
{
    const struct {
        int Seite;
        const char *Bild, *Breite;
    } faelle[] = {{8, "wink1.jpg", "w1bs"}, {9, "wink2.jpg", "w2bs"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Bild);
        rechner.SeiteGezeigt(f.Seite);
        TStandardDach* haus = rechner.VorschauDach(f.Seite);
        ASSERT_NE(haus, nullptr);
        // The end wall of the second wing stands lowest in plan.
        RPunkt min, max;
        // GetMinMax widens the given box, so both corners need their start values first.
        InitMinMax(min, max);
        haus->GetMinMax(min, max);
        double endeX = 0;
        int ende = 0;
        for (TFlaeche* w : FlaechenIn(*haus)) {
            if (w->Typ != ftWand)
                continue;
            RPunkt a, b;
            InitMinMax(a, b);
            w->GetMinMax(a, b);
            // Keeps walls that run along X and lie near the lowest Y. The minimum covers the whole
            // house, roof included, so a wall may stand back from it by up to 1,5.
            if (std::abs(b.Y - a.Y) < 1e-6 && std::abs(a.Y - min.Y) < 1.5) {
                endeX += (a.X + b.X) / 2;
                ++ende;
            }
        }
        // Also keeps the average below from dividing by zero.
        ASSERT_GT(ende, 0);
        const bool rechts = endeX / ende > (min.X + max.X) / 2;
        ASSERT_TRUE(rechts) << "the page builds the second wing on the right";

        // The plan takes the left half of the picture, x 20 ... 200.
        const TSkizzenMarke* breite = FindeSkizzenMarke(QString::fromLatin1(f.Breite));
        ASSERT_NE(breite, nullptr);
        const TLinienMarke& l = breite->Linien.front();
        // 110 is the middle of the plan's span from 20 to 200.
        EXPECT_GT((l.X1 + l.X2) / 2, 110) << "the width mark stands at the wing's end";

        QImage bild(QStringLiteral(HUBRIN_DATA_SOURCE "/Grafik/") + QString::fromLatin1(f.Bild));
        ASSERT_FALSE(bild.isNull());
        // Below the first wing only the second wing's lines cross the plan.
        int links = 0, rechtsDunkel = 0;
        // Scans one pixel row, y = 130, and counts grey values below 128 as line: left of x = 110
        // in links, the rest in rechtsDunkel.
        for (int x = 20; x < 200; ++x)
            if (qGray(bild.pixel(x, 130)) < 128)
                ++(x < 110 ? links : rechtsDunkel);
        EXPECT_EQ(links, 0);
        EXPECT_GT(rechtsDunkel, 0);
    }
}

} // namespace
