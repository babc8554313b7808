// The free ground plan, free help lines and the help-line tools on the real
// window: walls and strips by hand calculation, the direction check and its
// reversal, clicks beside the dialog, and each help-line step.
#include "CadTestSupport.h"
#include "ZeichenTestSupport.h"

#include "app/MausFunktionen.h"
#include "app/Zeichenflaeche.h"
#include "building/Dach.h"
#include "building/Flachdach.h"
#include "cad/Flachdachwand.h"
#include "cad/Flachdachflaeche.h"
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Kante.h"
#include "foundation/Journal.h"
#include "foundation/PascalFormat.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/globals.h"
#include "foundation/ui/WinkelKreis.h"
#include "project/Projekt.h"
#include "tools/FreierGrundriss.h"
#include "tools/ui/UmrissDialogeU.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

using namespace massentest;
using cadtest::ErwartePunkt;

namespace {

// Drives the outline and help-line tools through the main window and compares the walls, roof
// faces and lines they leave in the project with values worked out by hand. A test starts a tool
// by its button handler, then either fills in the tool's dialog, clicks on the drawing or hands
// the tool its state directly. Answers to questions go into antwort and eingaben before the step
// that asks, and what was asked is read from meldungen and abfragen afterwards. Before solving, a
// free ground plan holds a wall and a roof strip per edge, a flat roof one wall per edge.
class Umrisswerkzeuge : public ZeichenFixture {
protected:
    void SetUp() override
    {
        ZeichenFixture::SetUp();
        // The dialog fields are filled and read as text with a decimal comma, such as "0,5", so
        // the German settings have to be in force before a test opens a dialog.
        DefaultFormatSettings() = TFormatSettings::German();
        DialogeAufzeichnen();
    }
    // Uses the projection in force at the time of the call, so a test switches to the plan view
    // first and converts its points afterwards.
    QPoint Schirm(const RPunkt& p) { return TPunkt(p, true).ToScreen(form->ZeichenRechteck()); }
    void Klick(QPoint p)
    {
        // The move comes first, as with a real mouse, so that the tool has seen the position
        // before the button goes down there.
        QTest::mouseMove(form->Image1, p);
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, p);
    }
    THilfslinie* Linie(RPunkt a, RPunkt b)
    {
        auto* l = new THilfslinie(a, b);
        AktuellesProjekt->Hilfslinien->Add(l);
        // The line is drawn before the helper returns, so a test can click on it straight away.
        form->NeuZeichnenClick();
        form->Image1Paint();
        return l;
    }
    THilfslinie* LetzteLinie()
    {
        TCADBase* l = AktuellesProjekt->Hilfslinien.get();
        // New lines are appended, so the last child is the one a tool has just made. The result is
        // null for an empty list and for a last child of another type.
        return l->Count() ? dynamic_cast<THilfslinie*>(l->Child(l->Count() - 1)) : nullptr;
    }
    // Walls typed in the dialog from the origin, length 8, in these directions.
    TDach* Grundriss(std::initializer_list<double> richtungen)
    {
        // An empty list of directions just starts the tool and opens its dialog, which the tests
        // that type their own values rely on.
        form->SpeedButton59Click(form->SpeedButton59);
        TFreierGrundrissForm* d = form->FreierGrundrissForm;
        EXPECT_TRUE(d);
        for (double r : richtungen) {
            d->Wandlaenge->setEditText(QStringLiteral("8"));
            // Direction 0 runs along +X and 90 along +Y, so {90, 0} leads from the origin to (0,
            // 8) and on to (8, 8). Every entry adds two children to the building, a wall and its
            // strip.
            d->WinkelKreis1->SetWinkel(r);
            d->BitBtn1Click();
        }
        return dynamic_cast<TDach*>(form->Werkzeug.NeuesGebaeude);
    }
    static double Dachflaeche(TDach& dach)
    {
        // Sums the roof faces in their slope, not in plan. The strips of an unsolved outline are
        // of type ftDach as well, so the sum is the area of the roof only once the outline has
        // been solved.
        double summe = 0;
        for (int i = 0; i < dach.Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(dach.Child(i)); f && f->Typ == ftDach)
                summe += f->GetMenge(true);
        return summe;
    }
    // The finish answered No: the direction question, once.
    void NeinAmEnde(TUmrissDialog& d)
    {
        // The answer has to be in place before the finish button, because the question is asked
        // inside that call. The ASSERT below leaves just this helper, not the calling test. The
        // message stays in meldungen, so a caller that counts again clears the list first.
        antwort = mrNo;
        d.BitBtn2Click();
        QApplication::processEvents();
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_EQ(meldungen[0], QStringLiteral("Freie Grundrisse müssen im Uhrzeigersinn eingegeben werden! Soll ich "
                                               "für Dich die Reihenfolge umdrehen und dann ausmitteln?"));
    }
    // The tool counts as active when its mouse-down handler is the one on top of the window's tool
    // stack.
    bool GrundrissAktiv() { return form->WerkzeugOben(Methode(form.get(), &TMassen::MouseProcFreierGrundrissDown)); }
    // Types over the whole text of a history field, with the focus in it.
    static void Tippen(QWidget& dialog, QComboBox* feld, const char* text)
    {
        // The keys go to a focused field in an active window, so that completion in the combo box
        // would act as it does for a user. Selecting the whole text makes the first key replace it
        // instead of adding to it.
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        feld->lineEdit()->setFocus();
        feld->lineEdit()->selectAll();
        QTest::keyClicks(feld->lineEdit(), QString::fromUtf8(text));
    }

};

} // namespace

// --- the free ground plan ---

TEST(FreierGrundriss, OneWallAndItsStripAsCalculatedByHand)
{
    TDach dach;
    TFlaeche* strip = nullptr;
    // The values are eaves height, pitch and overhang, in that order. The building receives the
    // wall as its first child and the strip as its second.
    TFlaeche* wand = FreieWandAnfuegen(dach, {0, 0, 0}, {8, 0, 0}, {3, 45, 0.6}, &strip);
    ASSERT_EQ(dach.Count(), 2);
    ASSERT_TRUE(wand && strip);
    EXPECT_EQ(wand->Typ, ftWand);
    EXPECT_EQ(strip->Typ, ftDach);
    EXPECT_DOUBLE_EQ(strip->Ueberstand, 0.6);
    // End bottom, end top, start top, start bottom; the top at 3 + tan 45 * 0.6.
    const RPunkt wandEcken[] = {{8, 0, 0}, {8, 0, 3.6}, {0, 0, 3.6}, {0, 0, 0}};
    for (int i = 0; i < 4; ++i)
        ErwartePunkt(wand->Punkt(i)->GetPosition(), wandEcken[i]);
    // Over the middle 4 m; eaves 0.6 m outside (left of the wall's way) at
    // 3 m, the upper edge 5 cm inside at 3.65 m.
    const RPunkt stripEcken[] = {{6, 0.6, 3}, {6, -0.05, 3.65}, {2, -0.05, 3.65}, {2, 0.6, 3}};
    for (int i = 0; i < 4; ++i)
        ErwartePunkt(strip->Punkt(i)->GetPosition(), stripEcken[i]);
    EXPECT_NEAR(strip->GetNeigung(), 45, 1e-6);

    // Steep and vertical strips: the wall stands one metre high.
    TDach steil;
    TFlaeche* giebel = nullptr;
    // This wall runs along +Y, so its outer left side is -X and the overhang puts the strip at x =
    // -0.6.
    FreieWandAnfuegen(steil, {0, 0, 0}, {0, 8, 0}, {3, 90, 0.6}, &giebel);
    // The tangent has no usable value at 90 degrees, so the top comes from the fixed metre
    // instead: 3 + 1 = 4.
    EXPECT_DOUBLE_EQ(FreieWandOberkante({3, 90, 0.6}), 4);
    // A vertical strip has no upper edge set inwards: its top corner keeps x = -0.6, where the 45
    // degree strip moved to 5 cm inside the wall. In length it again covers the middle 4 m, from y
    // = 2 to y = 6.
    ErwartePunkt(giebel->Punkt(1)->GetPosition(), {-0.6, 6, 4});
    // Reading back has to give the values the wall was built with, because the reversal of an
    // outline takes its walls from such records.
    const std::vector<TFreieWandAufnahme> gelesen = FreieWaendeLesen(steil);
    ASSERT_EQ(gelesen.size(), 1u);
    EXPECT_DOUBLE_EQ(gelesen[0].Werte.Neigung, 90) << "a gable strip gives 90 back";
    EXPECT_DOUBLE_EQ(gelesen[0].Werte.Traufhoehe, 3);
    ErwartePunkt(gelesen[0].A, {0, 0, 0});
    ErwartePunkt(gelesen[0].B, {0, 8, 0});
}

TEST(FreierGrundriss, TheDirectionTestCountsTheSignedArea)
{
    // Builds a closed ring of walls with default values. The modulo joins the last corner to the
    // first, so two corners give two walls, one out and one back.
    auto kette = [](std::vector<std::pair<double, double>> ecken) {
        auto dach = std::make_unique<TDach>();
        for (size_t i = 0; i < ecken.size(); ++i) {
            const auto [x1, y1] = ecken[i];
            const auto [x2, y2] = ecken[(i + 1) % ecken.size()];
            FreieWandAnfuegen(*dach, {x1, y1, 0}, {x2, y2, 0}, {});
        }
        return dach;
    };
    // The corners give the cross sums 0, -64, -64 and 0, a signed area of -64, which is clockwise.
    // The same square the other way round gives +64. Step 2 goes from wall to wall past the strips
    // between them. The temporary building lives until the end of the full expression, so the raw
    // pointer stays valid during the call.
    EXPECT_FALSE(IsUmrissGegenUhrzeigersinn(kette({{0, 0}, {0, 8}, {8, 8}, {8, 0}}).get(), 2));
    EXPECT_TRUE(IsUmrissGegenUhrzeigersinn(kette({{0, 0}, {8, 0}, {8, 8}, {0, 8}}).get(), 2));
    EXPECT_FALSE(IsUmrissGegenUhrzeigersinn(kette({{0, 0}, {8, 0}}).get(), 2)) << "fewer than three walls";
    EXPECT_FALSE(IsUmrissGegenUhrzeigersinn(kette({{0, 0}, {8, 0}, {8, 8}, {0, 8}}).get(), 1))
        << "with step 1 only flat-roof walls count";
    EXPECT_FALSE(IsUmrissGegenUhrzeigersinn(nullptr, 2));
}

TEST_F(Umrisswerkzeuge, AClockwiseSquareIsSolvedAtOnceAsCalculatedByHand)
{
    // The walls run (0, 0), (0, 8), (8, 8), (8, 0) and back to the origin, which is clockwise with
    // Y pointing up.
    TDach* dach = Grundriss({90, 0, -90, 180});
    ASSERT_TRUE(dach);
    EXPECT_EQ(dach->Name, QStringLiteral("Freier Grundriß"));
    // Four walls with a strip each, still unsolved.
    EXPECT_EQ(dach->Count(), 8);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Freien Grundriß erzeugen"));
    form->FreierGrundrissForm->BitBtn2Click();
    // Lets a deferred closing of the dialog take effect before its pointer is checked.
    QApplication::processEvents();
    EXPECT_TRUE(meldungen.isEmpty()) << "no question for a clockwise outline";
    EXPECT_FALSE(GrundrissAktiv());
    EXPECT_FALSE(form->FreierGrundrissForm) << "the dialog closes with its tool";
    // A hipped roof over the eaves square of 8 + 2 * 0.6 m at 45 degrees.
    int flaechen = 0;
    for (int i = 0; i < dach->Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(dach->Child(i)); f && f->Typ == ftDach)
            ++flaechen;
    EXPECT_EQ(flaechen, 4);
    // The four faces share one pitch, so the sloped area is the plan area over the cosine: 84.64 /
    // 0.7071 = 119.70. The 0.6 m and 45 degrees are the dialog's own starting values, since
    // Grundriss sets only length and direction.
    EXPECT_NEAR(Dachflaeche(*dach), 9.2 * 9.2 / std::cos(M_PI / 4), 0.01);
}

// The free ground plan switches the automatic intersection off by itself;
// it says so once, and a project already in manual mode hears nothing.
TEST_F(Umrisswerkzeuge, TheFreeGroundPlanSaysThatItSwitchedTheIntersectionOff)
{
    // The hint depends on the project starting in automatic mode; with mode 1 at this point there
    // would be nothing to switch off.
    ASSERT_EQ(AktuellesProjekt->SchneideModus, 0);
    form->SpeedButton59Click(form->SpeedButton59);
    EXPECT_EQ(AktuellesProjekt->SchneideModus, 1);
    EXPECT_EQ(verschneidungshinweise, QStringList{QStringLiteral("HintDlg_Verschneiden von Werkzeug ausgeschaltet")});
    EXPECT_EQ(form->StatusPanel1->text(), QStringLiteral("Verschneiden: aus"));
    // The hint list is not cleared in between, so a size of 1 afterwards means that these clicks
    // added nothing while the project stayed in manual mode.
    form->SpeedButton59Click(form->SpeedButton59);
    form->SpeedButton59Click(form->SpeedButton59);
    EXPECT_EQ(verschneidungshinweise.size(), 1) << "manual already: nothing switched";
}

TEST_F(Umrisswerkzeuge, ACounterClockwiseOutlineIsReversedOnYesAndKeptOnNo)
{
    TDach* dach = Grundriss({0, 90, 180, -90});
    ASSERT_TRUE(dach);
    // One gable wall, the others at 40 degrees.
    TFreierGrundrissForm* d = form->FreierGrundrissForm;
    ASSERT_EQ(dach->Count(), 8);
    // The outline made by the helper has the same values on every wall. It is emptied here and
    // typed again with differing pitches, so that a mix-up during the reversal would show.
    while (dach->Count() > 0)
        dach->RemoveAndFree(dach->Child(dach->Count() - 1));
    // The first wall has just been freed with the others, so the tool must not keep pointing to
    // it. The last point goes back to the origin for the same reason: the next wall has to start a
    // new outline.
    form->Werkzeug.ErsteWand = nullptr;
    d->Zustand.FLetzterPunkt = {0, 0, 0};
    const double neigungen[] = {40, 90, 40, 40};
    const double richtungen[] = {0, 90, 180, -90};
    for (int i = 0; i < 4; ++i) {
        d->Dachneigung->setEditText(FloatToStr(neigungen[i]));
        d->UeberStand->setEditText(QStringLiteral("0,5"));
        d->Edit2->setText(QStringLiteral("2,75"));
        d->Wandlaenge->setEditText(QStringLiteral("8"));
        d->WinkelKreis1->SetWinkel(richtungen[i]);
        d->BitBtn1Click();
    }
    // Without a counter-clockwise outline the finish would ask nothing and the rest of the test
    // would check nothing.
    ASSERT_TRUE(IsUmrissGegenUhrzeigersinn(dach, 2));

    NeinAmEnde(*d);
    EXPECT_TRUE(GrundrissAktiv()) << "No keeps the tool";
    ASSERT_TRUE(form->FreierGrundrissForm) << "and the dialog";
    // The flag keeps the dialog open after a No, although the finish button was pressed.
    EXPECT_TRUE(d->Zustand.FOffenHalten);
    EXPECT_EQ(dach->Count(), 8);

    // Yes: rebuilt the other way round with the same values, then solved.
    std::vector<TFreieWandAufnahme> vorher = FreieWaendeLesen(*dach);
    antwort = mrYes;
    meldungen.clear();
    // The reversal is called directly, not through the finish button, so that its walls and strips
    // can be read back one by one.
    form->GrundrissUmdrehen();
    EXPECT_FALSE(IsUmrissGegenUhrzeigersinn(dach, 2));
    std::vector<TFreieWandAufnahme> nachher = FreieWaendeLesen(*dach);
    ASSERT_EQ(nachher.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // The order of the walls and the direction of each are both turned round. The old wall 3
        // ran from (0, 8) to (0, 0), so the new wall 0 runs from (0, 0) to (0, 8).
        const TFreieWandAufnahme& alt = vorher[3 - i];
        ErwartePunkt(nachher[i].A, alt.B);
        ErwartePunkt(nachher[i].B, alt.A);
        EXPECT_NEAR(nachher[i].Werte.Neigung, alt.Werte.Neigung, 1e-9) << i;
        EXPECT_NEAR(nachher[i].Werte.Traufhoehe, 2.75, 1e-9) << i;
        EXPECT_NEAR(nachher[i].Werte.Ueberstand, 0.5, 1e-9) << i;
    }
    // The gable was typed as wall 1, which becomes 3 - 1 = 2.
    EXPECT_NEAR(nachher[2].Werte.Neigung, 90, 1e-9) << "the gable strip stays a gable";
    // The rebuilding goes through pitches of 40 and 90 degrees; the dialog must afterwards show
    // what was typed last, not a value left over from the rebuilding.
    EXPECT_EQ(d->Dachneigung->currentText(), QStringLiteral("40")) << "the dialog's own texts come back";
}

// A figure typed into a history field is taken as typed: the earlier
// entries are offered in the list, never written over what the roofer types.
TEST_F(Umrisswerkzeuge, AHistoryFieldTakesTheTypedFigureAndOnlyOffersTheEarlierOnes)
{
    // The building exists as soon as the tool is started, before the first wall.
    ASSERT_TRUE(Grundriss({}));
    TFreierGrundrissForm* d = form->FreierGrundrissForm;
    // The typed figure is in each case the beginning of the earlier one, such as "3" and "30".
    // That is where an inline completion would turn the input into the old value.
    const struct {
        QComboBox* Feld;
        const char* Frueher;
        const char* Getippt;
    } faelle[] = {
        {d->UeberStand, "0,5", "0"},
        {d->Dachneigung, "30", "3"},
        {d->Wandlaenge, "10", "1"},
    };
    // One edge of 10 m at 30 degrees with 0,5 m: each field keeps it in its list.
    for (const auto& f : faelle)
        f.Feld->setEditText(QString::fromUtf8(f.Frueher));
    // Text set by the program does not take the focus out of a field, so the exit handlers are
    // called by hand.
    d->UeberStandExit();
    d->DachneigungExit();
    d->BitBtn1Click();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Getippt);
        // If the earlier figure were missing from the list, there would be nothing to complete and
        // the checks below would pass without testing anything.
        ASSERT_GE(f.Feld->findText(QString::fromUtf8(f.Frueher)), 0) << "the earlier figure is in the list";
        QLineEdit* e = f.Feld->lineEdit();
        Tippen(*d, f.Feld, f.Getippt);
        EXPECT_EQ(f.Feld->currentText(), QString::fromUtf8(f.Getippt));
        // An inline completion shows itself as a selected tail behind the typed characters.
        EXPECT_FALSE(e->hasSelectedText()) << "nothing filled in behind the typed figure";
    }
}

// 10 x 7 m, the long sides at 30 degrees with 0,5 m eaves, the short ones
// gables (90 degrees, no overhang), eaves height 3 m, typed edge by edge.
TEST_F(Umrisswerkzeuge, AFreeOutlineWithTwoGablesHasItsTwoRoofFacesOnly)
{
    ASSERT_TRUE(Grundriss({}));
    TFreierGrundrissForm* d = form->FreierGrundrissForm;
    auto tippe = [&](QComboBox* feld, const char* text) { Tippen(*d, feld, text); };
    const struct {
        double Richtung;
        const char *Laenge, *Neigung, *Ueberstand;
    } kanten[] = {{0, "10", "30", "0,5"}, {270, "7", "90", "0"}, {180, "10", "30", "0,5"}, {90, "7", "90", "0"}};
    // The eaves height is typed once and holds for the four edges. They run clockwise, through
    // (10, 0), (10, -7) and (0, -7) back to the origin, so the finish has no direction question to
    // ask.
    d->Edit2->setText(QStringLiteral("3"));
    for (const auto& k : kanten) {
        d->WinkelKreis1->SetWinkel(k.Richtung);
        tippe(d->Wandlaenge, k.Laenge);
        tippe(d->Dachneigung, k.Neigung);
        // The exit handlers are called explicitly, pitch before overhang, so that the overhang is
        // typed last and is not changed by leaving the pitch field.
        d->DachneigungExit();
        tippe(d->UeberStand, k.Ueberstand);
        d->UeberStandExit();
        d->BitBtn1Click();
    }
    auto* dach = dynamic_cast<TDach*>(form->Werkzeug.NeuesGebaeude);
    ASSERT_TRUE(dach);
    d->BitBtn2Click();
    QApplication::processEvents();
    EXPECT_TRUE(meldungen.isEmpty());
    std::vector<double> dachflaechen, waende;
    // Whatever is not a roof face goes into the wall list, so the two size checks together account
    // for the building's faces.
    for (TFlaeche* f : FlaechenIn(*dach))
        (f->Typ == ftDach ? dachflaechen : waende).push_back(f->GetMenge(true));
    ASSERT_EQ(dachflaechen.size(), 2u) << "no face over the gable walls";
    // Half the depth plus the overhang is 3.5 + 0.5 = 4 m in plan, and the gables add nothing to
    // the 10 m length. That gives 40 / cos 30 = 46.19 for a face and 92.38 for both.
    for (double m : dachflaechen)
        EXPECT_NEAR(m, 10 * 4 / std::cos(M_PI / 6), 0.005) << "10 x 4,619";
    EXPECT_NEAR(Dachflaeche(*dach), 92.38, 0.01);
    std::sort(waende.begin(), waende.end());
    ASSERT_EQ(waende.size(), 4u);
    // The gable walls carry the triangle up to the ridge at 3 + tan 30 * 4.
    const double traufwand = 3 + std::tan(M_PI / 6) * 0.5;
    // A rectangle up to the top of the eaves walls and a triangle above it: 7 * 3.2887 = 23.021
    // and 7 * (2.3094 - 0.2887) / 2 = 7.072, together 30.093.
    const double giebel = 7 * traufwand + 7 * (std::tan(M_PI / 6) * 4 - std::tan(M_PI / 6) * 0.5) / 2;
    // After sorting, the gables come first, because an eaves wall of 10 * 3.2887 = 32.89 is
    // larger.
    EXPECT_NEAR(waende[0], giebel, 0.005) << "30,093";
    EXPECT_NEAR(waende[1], giebel, 0.005);
}

// The same outline from the plan functions: with "90° Dachflächen als
// Giebel behandeln" the vertical strips only bound the roof, also when it is
// solved again; without it they stay vertical roof faces, as on the
// standard buildings.
TEST_F(Umrisswerkzeuge, VerticalStripsOfAFreeOutlineAreGablesUnlessTheOptionIsOff)
{
    // The option is global, so its value is put back at the end. The loop uses EXPECT throughout;
    // an ASSERT that failed in it would skip that line and carry the changed option into later
    // tests.
    const bool alt = UserSettings.anso_90GradAlsGiebel;
    for (const bool giebel : {true, false}) {
        SCOPED_TRACE(giebel);
        UserSettings.anso_90GradAlsGiebel = giebel;
        auto* dach = new TDach();
        AktuellesProjekt->Add(dach);
        const RPunkt ecken[] = {{0, 0, 0}, {10, 0, 0}, {10, -7, 0}, {0, -7, 0}};
        for (int i = 0; i < 4; ++i) {
            const bool lang = i % 2 == 0;
            // Even edges are the 10 m eaves sides, odd ones the 7 m gable sides. The corners are
            // listed clockwise, so the outline needs no reversal before it is solved.
            FreieWandAnfuegen(*dach, ecken[i], ecken[(i + 1) % 4], {3, lang ? 30.0 : 90.0, lang ? 0.5 : 0.0});
        }
        // The walls and strips are saved while they are still unsolved, since
        // FreienGrundrissAusmitteln changes the faces and the later runs solve the same building
        // again.
        dach->SaveOriginalFlaechen();
        FreienGrundrissAusmitteln(*dach);
        // Then solved again as it stands, moved and turned, and scaled to twice its size.
        const struct {
            const char* Schritt;
            std::function<void()> Vorher;
            // The factor applies to areas. Doubling the building in its three axes multiplies them
            // by 4 and lengths by the square root of that, 2.
            double Faktor;
        } laeufe[] = {
            {"solved", [] {}, 1},
            {"solved again", [&] { dach->Ausmitteln(); }, 1},
            {"moved and turned", [&] {
                 dach->Verschieben(5, 3, 0);
                 dach->DrehenGrad({0, 0, 0}, 0, 0, 30);
                 dach->Ausmitteln();
             }, 1},
            {"scaled", [&] {
                 dach->Skalieren({0, 0, 0}, 2, 2, 2);
                 dach->Ausmitteln();
             }, 4},
        };
        // The runs build on one another: the scaled building is the one already moved and turned.
        // The order of the table is therefore part of the test.
        for (const auto& l : laeufe) {
            SCOPED_TRACE(l.Schritt);
            l.Vorher();
            int senkrecht = 0;
            for (TFlaeche* f : FlaechenIn(*dach))
                senkrecht += f->Typ == ftDach && IsEqual(f->Alpha, 90);
            // The option decides whether the two gable strips become roof faces of their own: none
            // with it, two without it.
            EXPECT_EQ(senkrecht, giebel ? 0 : 2);
            if (giebel) {
                EXPECT_NEAR(Dachflaeche(*dach), 92.38 * l.Faktor, 0.01 * l.Faktor);
                // The rakes over the gable walls are verges, two on each side.
                AktuellesProjekt->Refresh();
                // The edges are derived from the faces and have to be built again after every
                // change of the geometry, before their lengths are summed by type.
                AktuellesProjekt->BaueKantenUndDachpunkte();
                std::map<TKantentyp, double> kanten;
                AktuellesProjekt->TypKanten->ForEachKante([&](TKante& k) { kanten[k.GetKantentyp()] += k.Laenge(); });
                // A rake is 4 / cos 30 = 4.619 m long, and two of one kind make 9.238 m, or 18.475
                // m once the building has been scaled.
                const double rake = 2 * 4 / std::cos(M_PI / 6) * std::sqrt(l.Faktor);
                EXPECT_NEAR(kanten[ktOrtLinks], rake, 1e-3);
                EXPECT_NEAR(kanten[ktOrtRechts], rake, 1e-3);
                // Looking up a type that did not occur inserts it with length 0, so a missing type
                // passes here as intended.
                EXPECT_EQ(kanten[ktWandanschlussLinks] + kanten[ktWandanschlussRechts], 0);
            } else {
                // The vertical faces are counted as roof, so the sum has to exceed that of the two
                // sloped faces.
                EXPECT_GT(Dachflaeche(*dach), 92.39 * l.Faktor);
            }
        }
        // The edge sums cover the whole project. A building left standing would be added to those
        // of the next pass.
        AktuellesProjekt->RemoveAndFree(dach);
    }
    UserSettings.anso_90GradAlsGiebel = alt;
}

TEST_F(Umrisswerkzeuge, LastDeleteRemovesTheLastWallWithItsStrip)
{
    TDach* dach = Grundriss({90, 0});
    ASSERT_TRUE(dach);
    TFreierGrundrissForm* d = form->FreierGrundrissForm;
    ASSERT_EQ(dach->Count(), 4);
    ErwartePunkt(d->Zustand.FLetzterPunkt, {8, 8, 0});
    d->BackBtnClick();
    // One press takes away the wall and its strip together, and the next wall starts where the
    // removed one began.
    EXPECT_EQ(dach->Count(), 2);
    ErwartePunkt(d->Zustand.FLetzterPunkt, {0, 8, 0});
    d->BackBtnClick();
    EXPECT_EQ(dach->Count(), 0);
    // With the last wall gone the outline has no start either, so the next point begins a new one.
    EXPECT_FALSE(d->Zustand.HatStart());
    EXPECT_EQ(form->Werkzeug.ErsteWand, nullptr);
}

TEST_F(Umrisswerkzeuge, AClickOnAPointWithATypedDirectionEndsAtItsFoot)
{
    Haus();
    form->SpeedButton59Click(form->SpeedButton59);
    TFreierGrundrissForm* d = form->FreierGrundrissForm;
    ASSERT_TRUE(d);
    form->Image1Paint();
    d->Zustand.FLetzterPunkt = {-3, -5, 0};
    d->Wandrichtung->setText(QStringLiteral("0,0"));
    // Writing the text is enough to fix the direction; no other handler has to be called.
    ASSERT_TRUE(d->Zustand.FRichtungGesetzt);
    // A corner of the house.
    TPunkt* ziel = nullptr;
    QPoint wo;
    for (int i = 0; i < AktuellesProjekt->Count() && !ziel; ++i)
        if (auto* haus = dynamic_cast<TDach*>(AktuellesProjekt->Child(i)); haus && haus->Count() > 0)
            if (auto* f = dynamic_cast<TFlaeche*>(haus->Child(0))) {
                wo = Schirm(f->Punkt(0)->GetPosition());
                // The corner is looked up at its screen position, as the click will do. Another
                // point may lie at the same spot on the screen, so the position is taken from the
                // point found and not from the corner that was projected.
                ziel = dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, form->ZeichenRechteck(), wo.x(), wo.y(), {}));
            }
    ASSERT_TRUE(ziel);
    const RPunkt q = ziel->GetPosition();
    Klick(wo);
    TDach* dach = dynamic_cast<TDach*>(form->Werkzeug.NeuesGebaeude);
    ASSERT_EQ(dach->Count(), 2);
    // The wall starts at (-3, -5) and runs along X, so the perpendicular from the clicked point
    // meets it at (q.X, -5). Corner 0 of a wall is the bottom of its end.
    ErwartePunkt(dynamic_cast<TFlaeche*>(dach->Child(0))->Punkt(0)->GetPosition(), {q.X, -5, 0});
    // A typed direction holds for one wall and is used up by it.
    EXPECT_FALSE(d->Zustand.FRichtungGesetzt);
}

// --- free help lines ---

TEST_F(Umrisswerkzeuge, FreeHelpLinesAreSeparateWithoutWAndChainedWithIt)
{
    form->Draufsicht1Click();
    form->SpeedButton70Click();
    ASSERT_TRUE(form->FreieHilfslinieForm);
    const int vorher = AktuellesProjekt->Hilfslinien->Count();
    for (QPoint p : {QPoint(100, 500), QPoint(300, 500), QPoint(100, 550), QPoint(300, 550)})
        Klick(p);
    // Without the key a pair of clicks makes a line: four clicks, two lines.
    ASSERT_EQ(AktuellesProjekt->Hilfslinien->Count(), vorher + 2);
    auto* l1 = dynamic_cast<THilfslinie*>(AktuellesProjekt->Hilfslinien->Child(vorher));
    auto* l2 = dynamic_cast<THilfslinie*>(AktuellesProjekt->Hilfslinien->Child(vorher + 1));
    EXPECT_GT(CalcAbstand(l1->Ende->GetPosition(), l2->Anfang->GetPosition()), 0.5) << "two separate lines";

    // With W held, the end of a line is also the start of the next, so three clicks give two
    // lines. The key is released again below, before the count is checked.
    form->Image1->SetTasteGehalten(Qt::Key_W, true);
    for (QPoint p : {QPoint(100, 100), QPoint(300, 100), QPoint(300, 250)})
        Klick(p);
    form->Image1->SetTasteGehalten(Qt::Key_W, false);
    ASSERT_EQ(AktuellesProjekt->Hilfslinien->Count(), vorher + 4);
    auto* k1 = dynamic_cast<THilfslinie*>(AktuellesProjekt->Hilfslinien->Child(vorher + 2));
    auto* k2 = dynamic_cast<THilfslinie*>(AktuellesProjekt->Hilfslinien->Child(vorher + 3));
    ErwartePunkt(k2->Anfang->GetPosition(), k1->Ende->GetPosition());

    // "Letzte löschen": the last line goes, the next starts where it did.
    const RPunkt anfang = k2->Anfang->GetPosition();
    form->FreieHilfslinieForm->BackBtnClick();
    EXPECT_EQ(AktuellesProjekt->Hilfslinien->Count(), vorher + 3);
    ErwartePunkt(form->FreieHilfslinieForm->Zustand.FLetzterPunkt, anfang);

    // Closing the dialog ends the tool.
    form->FreieHilfslinieForm->BitBtn2Click();
    QApplication::processEvents();
    EXPECT_FALSE(form->WerkzeugOben(Methode(form.get(), &TMassen::MouseProcFreieHilfslinieDown)));
}

// --- help lines from what is there ---

TEST_F(Umrisswerkzeuge, TheParallelLiesOnTheClickedSideAtTheTypedDistance)
{
    form->Draufsicht1Click();
    THilfslinie* kante = Linie({0, -3, 0}, {10, -3, 0});
    form->SpeedButton68Click();
    // Taken after the tool has started, so that the difference below counts just the lines.
    const qint32 start = form->GetUndoIndex();
    const int vorher = AktuellesProjekt->Hilfslinien->Count();
    for (double seite : {1.0, -1.0}) {
        Klick(Schirm({5, -3, 0}));
        ASSERT_TRUE(form->FNeueLinie);
        // The distance is asked during the second click, so the answer is laid ready between the
        // two. The first click chooses the edge.
        eingaben = {QStringLiteral("1,5")};
        Klick(Schirm({5, -3 + seite, 0}));
        THilfslinie* neu = LetzteLinie();
        ASSERT_NE(neu, kante);
        EXPECT_NEAR(neu->Anfang->Y, -3 + 1.5 * seite, 1e-6);
        EXPECT_NEAR(neu->Ende->Y, -3 + 1.5 * seite, 1e-6);
    }
    EXPECT_EQ(AktuellesProjekt->Hilfslinien->Count(), vorher + 2);
    EXPECT_EQ(form->GetUndoIndex(), start + 2) << "each line one undo step";
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Hilfslinie erzeugen"));
    ASSERT_FALSE(abfragen.isEmpty());
    EXPECT_EQ(abfragen[0], QStringLiteral("Abstand eingeben: 1,000"));

    // A text that is no number asks again; Cancel ends the step without a line.
    Klick(Schirm({5, -3, 0}));
    // One unusable answer is supplied and nothing after it, so the repeated question ends as a
    // Cancel.
    eingaben = {QStringLiteral("abc")};
    Klick(Schirm({5, -2, 0}));
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Der eingegebene Wert ist ungültig!")));
    EXPECT_EQ(AktuellesProjekt->Hilfslinien->Count(), vorher + 2);
    EXPECT_FALSE(form->FNeueLinie);

    // A vertical edge gives none.
    form->FNeueLinie = std::make_unique<THilfslinie>(RPunkt{2, -6, 0}, RPunkt{2, -6, 3});
    eingaben = {QStringLiteral("1")};
    Klick(Schirm({5, -2, 0}));
    EXPECT_EQ(AktuellesProjekt->Hilfslinien->Count(), vorher + 2);
}

TEST_F(Umrisswerkzeuge, ARisingEdgeAsksWhetherTheLineGoesIntoTheGround)
{
    form->Draufsicht1Click();
    Linie({0, -3, 0}, {10, -3, 2});
    form->SpeedButton68Click();
    // The point is the middle of the rising edge, at half of its 2 m rise.
    Klick(Schirm({5, -3, 1}));
    ASSERT_TRUE(form->FNeueLinie);
    eingaben = {QStringLiteral("1")};
    antwort = mrYes;
    Klick(Schirm({5, -1, 1}));
    ASSERT_TRUE(meldungen.contains(QStringLiteral("Soll die Hilfslinie im Grund eingezeichnet werden?")));
    THilfslinie* neu = LetzteLinie();
    // Both ends lie on the ground, although the edge itself climbs to 2 m.
    EXPECT_DOUBLE_EQ(neu->Anfang->Z, 0);
    EXPECT_DOUBLE_EQ(neu->Ende->Z, 0);
}

TEST_F(Umrisswerkzeuge, TheIntersectionLineSpansTheOutermostFeetAndParallelFacesStayChosen)
{
    TDach* haus = Haus();
    TFlaeche* f1 = nullptr;
    TFlaeche* f2 = nullptr;
    // The first roof face goes to f1 and the second to f2; for further ones the assignment gives
    // f2 its own value again.
    for (int i = 0; i < haus->Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(haus->Child(i)); f && f->Typ == ftDach)
            (f1 ? f2 : f1) = f2 ? f2 : f;
    ASSERT_TRUE(f1 && f2);
    form->SpeedButton75Click();
    // The faces are set directly, so the place of the click below does not matter; it just makes
    // the tool carry out its step.
    form->Werkzeug.Flaeche1 = f1;
    form->Werkzeug.Flaeche2 = f2;
    const int vorher = AktuellesProjekt->Hilfslinien->Count();
    Klick(QPoint(5, 5));
    ASSERT_EQ(AktuellesProjekt->Hilfslinien->Count(), vorher + 1);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Hilfslinie erzeugen"));
    // The line holds the two feet farthest apart.
    REbene e1, e2;
    f1->GetEbene(e1);
    f2->GetEbene(e2);
    RRaumgerade g;
    // The expected length is worked out separately: the corners of both faces are dropped onto the
    // line of intersection, and the largest distance between two of these feet is taken.
    ASSERT_TRUE(IntersectEbenen(e1, e2, g));
    std::vector<RPunkt> fuesse;
    for (TFlaeche* f : {f1, f2})
        for (int i = 0; i < f->Count(); ++i)
            fuesse.push_back(CalcLotfusspunktGerade(g, f->Punkt(i)->GetPosition()));
    double weiteste = 0;
    for (const RPunkt& a : fuesse)
        for (const RPunkt& b : fuesse)
            weiteste = std::max(weiteste, CalcAbstand(a, b));
    THilfslinie* neu = LetzteLinie();
    EXPECT_NEAR(CalcAbstand(neu->Anfang->GetPosition(), neu->Ende->GetPosition()), weiteste, 1e-6);
    // A finished line clears the choice, so that the next one starts with new faces.
    EXPECT_EQ(form->Werkzeug.Flaeche1, nullptr);

    // Two parallel planes: nothing, both stay chosen.
    auto* ebenen = new TDach();
    AktuellesProjekt->Add(ebenen);
    TFlaeche* unten = nullptr;
    TFlaeche* oben = nullptr;
    for (double z : {0.0, 1.0}) {
        auto* f = new TFlaeche(0.0);
        for (RPunkt p : {RPunkt{20, 0, z}, RPunkt{20, 4, z}, RPunkt{24, 4, z}, RPunkt{24, 0, z}})
            f->Add(new TPunkt(p, false));
        // The position of the face is computed from its corners, so this has to follow after they
        // have been added.
        f->CalcLage(false);
        ebenen->Add(f);
        (unten ? oben : unten) = f;
    }
    form->Werkzeug.Flaeche1 = unten;
    form->Werkzeug.Flaeche2 = oben;
    Klick(QPoint(5, 5));
    EXPECT_EQ(AktuellesProjekt->Hilfslinien->Count(), vorher + 1);
    // No line was made, so the choice is kept, unlike after a successful step.
    EXPECT_EQ(form->Werkzeug.Flaeche1, unten);
    EXPECT_EQ(form->Werkzeug.Flaeche2, oben);
}

TEST_F(Umrisswerkzeuge, ExtendingToASkewEdgeEndsAboveOrBelowTheCrossingInPlan)
{
    form->Draufsicht1Click();
    THilfslinie* linie = Linie({0, -6, 0}, {5, -6, 0});
    Linie({8, -8, 3}, {8, -4, 3});
    form->SpeedButton94Click();
    // The click is 0.5 m from the end and 4.5 m from the start, so the end is the one to be moved.
    Klick(Schirm({4.5, -6, 0}));
    ASSERT_EQ(form->Werkzeug.Hilfslinie, linie);
    EXPECT_FALSE(form->FVerschiebeAnfang) << "the end nearer the click moves";
    const qint32 start = form->GetUndoIndex();
    Klick(Schirm({8, -7, 3}));
    // In plan the lines cross at x = 8, y = -6. The extended line keeps its own height of 0 and
    // does not rise to the 3 m of the other edge; where that edge was clicked, at y = -7, plays no
    // part.
    ErwartePunkt(linie->Ende->GetPosition(), {8, -6, 0});
    ErwartePunkt(linie->Anfang->GetPosition(), {0, -6, 0});
    EXPECT_EQ(form->GetUndoIndex(), start + 1);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Hilfslinie verlängern"));
    EXPECT_EQ(form->Werkzeug.Hilfslinie, nullptr);
}

TEST_F(Umrisswerkzeuge, YesAtTheFinishReversesSolvesAndEndsTheTool)
{
    TDach* dach = Grundriss({0, 90, 180, -90});
    ASSERT_TRUE(dach);
    antwort = mrYes;
    form->FreierGrundrissForm->BitBtn2Click();
    QApplication::processEvents();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_FALSE(GrundrissAktiv());
    // The reversed outline encloses the same square, so the roof area equals that of the clockwise
    // one, 119.70.
    EXPECT_NEAR(Dachflaeche(*dach), 9.2 * 9.2 / std::cos(M_PI / 4), 0.01);
}

TEST_F(Umrisswerkzeuge, TheParallelInAPlaneMovesTowardsTheClickWithinThePlane)
{
    form->Draufsicht1Click();
    auto* ebene = new TDach();
    AktuellesProjekt->Add(ebene);
    auto* boden = new TFlaeche(0.0);
    for (RPunkt p : {RPunkt{-2, -8, 0}, RPunkt{-2, 2, 0}, RPunkt{12, 2, 0}, RPunkt{12, -8, 0}})
        boden->Add(new TPunkt(p, false));
    boden->CalcLage(false);
    ebene->Add(boden);
    form->NeuZeichnenClick();
    form->Image1Paint();
    form->SpeedButton99Click();
    // The edge and the plane are handed in directly, which leaves just the last click to test, the
    // one that chooses the side and asks for the distance.
    form->FNeueLinie = std::make_unique<THilfslinie>(RPunkt{0, -3, 0}, RPunkt{10, -3, 0});
    form->Werkzeug.Flaeche1 = boden;
    eingaben = {QStringLiteral("2")};
    const int vorher = AktuellesProjekt->Hilfslinien->Count();
    Klick(Schirm({5, -6, 0}));
    ASSERT_EQ(AktuellesProjekt->Hilfslinien->Count(), vorher + 1);
    EXPECT_TRUE(abfragen.contains(QStringLiteral("Abstand angeben: 0")));
    THilfslinie* neu = LetzteLinie();
    // The click at y = -6 lies below the edge at y = -3, so the line goes 2 m that way, to -5; on
    // the other side it would lie at -1.
    EXPECT_NEAR(neu->Anfang->Y, -5, 0.05);
    EXPECT_NEAR(neu->Ende->Y, -5, 0.05);
    EXPECT_NEAR(neu->Anfang->Z, 0, 1e-9);
    EXPECT_FALSE(form->FNeueLinie);
    EXPECT_EQ(form->Werkzeug.Flaeche1, nullptr);
}

TEST_F(Umrisswerkzeuge, TheFlatRoofToolBuildsAWallOfTheDialogsKindAndHeight)
{
    auto* dach = new TFlachDach();
    AktuellesProjekt->Add(dach);
    // The tool is put together by hand here: building, dialog and window state are set directly
    // instead of pressing the button.
    auto* d = new TFlachDachForm(form.get());
    form->FlachDachForm = d;
    form->Werkzeug.NeuesGebaeude = dach;
    d->Edit2->setText(QStringLiteral("2,8"));
    d->cbKantentyp->setCurrentIndex(2); // "Traufe"
    d->cbRinnenTyp->setCurrentIndex(1);
    d->cbRinnengroesse->setCurrentIndex(3);
    // The height of 5 m must not carry over: the outline is drawn on the ground, so the point is
    // stored with z = 0.
    form->FKonstruktionspunkt = {1, 1, 5};
    form->MouseProcFlachdachGrundrissPunkt(nullptr);
    ErwartePunkt(d->Zustand.FLetzterPunkt, {1, 1, 0});
    EXPECT_EQ(dach->Count(), 0) << "the first point only starts the outline";
    form->FKonstruktionspunkt = {1, 9, 0};
    form->MouseProcFlachdachGrundrissPunkt(nullptr);
    // A flat-roof edge adds a single child, with no strip beside it. The direction check therefore
    // goes through these buildings in steps of 1.
    ASSERT_EQ(dach->Count(), 1);
    auto* wand = dynamic_cast<TFlachdachwand*>(dach->Child(0));
    ASSERT_TRUE(wand);
    EXPECT_EQ(wand->Wandtyp, fdwtTraufe);
    EXPECT_EQ(wand->RinnenTyp, 1);
    EXPECT_EQ(wand->RinnenGroesse, 3);
    EXPECT_EQ(wand->AttikahoeheBelag, 0) << "only a parapet has a height above the covering";
    EXPECT_DOUBLE_EQ(dach->OberkanteTragdecke, 2.8);
    EXPECT_FALSE(d->Edit2->isEnabled()) << "one deck height for the whole outline";
    // The wall rises one metre above the deck, 2.8 + 1 = 3.8. The corners run from the bottom of
    // the end over the top to the bottom of the start.
    const RPunkt ecken[] = {{1, 9, 0}, {1, 9, 3.8}, {1, 1, 3.8}, {1, 1, 0}};
    for (int i = 0; i < 4; ++i)
        ErwartePunkt(wand->Punkt(i)->GetPosition(), ecken[i]);
    EXPECT_EQ(form->Werkzeug.ErsteWand, wand);
}

// --- the free flat roof ---

namespace {

// The free flat roof started, then walls through the given corners, each
// with its own kind and parapet height.
struct FDWand {
    // Just the end is given: a wall starts where the one before it ended, and the first at the
    // point set beforehand.
    RPunkt Ende;
    int Kantentyp;
    const char* Attikahoehe;
};

std::vector<TFlachdachwand*> Waende(TDach& d)
{
    // Keeps the order of the children, which the comparison before and after the reversal depends
    // on.
    std::vector<TFlachdachwand*> w;
    for (int i = 0; i < d.Count(); ++i)
        if (auto* f = dynamic_cast<TFlachdachwand*>(d.Child(i)); f && f->Typ == ftWand)
            w.push_back(f);
    return w;
}

} // namespace

TEST_F(Umrisswerkzeuge, ACounterClockwiseFlatRoofKeepsTheToolOnNoAndIsReversedWithItsWallsOnYes)
{
    form->SpeedButton118Click(form->SpeedButton118);
    TFlachDachForm* d = form->FlachDachForm;
    ASSERT_TRUE(d);
    auto* dach = dynamic_cast<TFlachDach*>(form->Werkzeug.NeuesGebaeude);
    ASSERT_TRUE(dach);
    EXPECT_EQ(dach->Name, QStringLiteral("Flachdach"));
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Flachdach erzeugen"));
    form->FKonstruktionspunkt = {0, 0, 0};
    form->MouseProcFlachdachGrundrissPunkt(nullptr);
    // The triangle from (0, 0) over (8, 0) to (8, 8) has a signed area of +32, so it runs
    // counter-clockwise. Wall 1 has a different parapet height and wall 2 a different kind.
    const FDWand waende[] = {{{8, 0, 0}, 0, "0,5"}, {{8, 8, 0}, 0, "0,8"}, {{0, 0, 0}, 2, "0,5"}};
    for (const FDWand& w : waende) {
        // A wall takes its kind and height from the dialog when its end point is set, so both are
        // filled in before that call.
        d->cbKantentyp->setCurrentIndex(w.Kantentyp);
        d->edAttikaHoehe->setText(QLatin1String(w.Attikahoehe));
        form->FKonstruktionspunkt = w.Ende;
        form->MouseProcFlachdachGrundrissPunkt(nullptr);
    }
    std::vector<TFlachdachwand*> vorher = Waende(*dach);
    ASSERT_EQ(vorher.size(), 3u);
    ASSERT_TRUE(IsUmrissGegenUhrzeigersinn(dach, 1));
    std::vector<std::pair<TFlachdachWandTyp, double>> werte;
    std::vector<std::pair<RPunkt, RPunkt>> ecken;
    for (TFlachdachwand* w : vorher) {
        // The values and corners are copied, because the old walls need not survive the reversal;
        // their pointers are not used after it.
        werte.emplace_back(w->Wandtyp, w->Attikahoehe);
        ecken.emplace_back(w->Punkt(0)->GetPosition(), w->Punkt(w->Count() - 1)->GetPosition());
    }
    // Walls 0 and 2 change places in the reversal while wall 1 stays in the middle, so a
    // difference between these two is what makes a wrong order visible.
    EXPECT_NE(werte[2].first, werte[0].first);
    EXPECT_NE(werte[1].second, werte[0].second);
    const auto aktiv = [this] {
        return form->WerkzeugOben(Methode(form.get(), &TMassen::MouseProcFlachdachGrundrissDown));
    };

    NeinAmEnde(*d);
    EXPECT_TRUE(aktiv()) << "No keeps the tool";
    ASSERT_TRUE(form->FlachDachForm) << "and the dialog";
    EXPECT_TRUE(form->SpeedButton118->isDown()) << "and the pressed button";
    EXPECT_EQ(Waende(*dach).size(), 3u);

    antwort = mrYes;
    meldungen.clear();
    // The flag left over from the No would keep the dialog open, so it is cleared before the
    // second finish.
    d->Zustand.FOffenHalten = false;
    d->BitBtn2Click();
    QApplication::processEvents();
    EXPECT_EQ(meldungen.size(), 1);
    EXPECT_FALSE(aktiv()) << "Yes solves and ends";
    EXPECT_FALSE(IsUmrissGegenUhrzeigersinn(dach, 1));
    // The solved parapets add faces of their own behind the three walls.
    std::vector<TFlachdachwand*> nachher = Waende(*dach);
    // The three walls of the outline come first and are compared by position; whatever the solving
    // added follows behind them.
    ASSERT_GE(nachher.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TFlachdachwand* w = nachher[i];
        EXPECT_EQ(w->Wandtyp, werte[2 - i].first);
        EXPECT_DOUBLE_EQ(w->Attikahoehe, werte[2 - i].second);
        // The same wall run backwards: its corners reversed.
        ErwartePunkt(w->Punkt(0)->GetPosition(), ecken[2 - i].second);
        ErwartePunkt(w->Punkt(w->Count() - 1)->GetPosition(), ecken[2 - i].first);
    }
    int decks = 0;
    for (int i = 0; i < dach->Count(); ++i)
        decks += dynamic_cast<TFlachdachflaeche*>(dach->Child(i)) != nullptr;
    EXPECT_GE(decks, 1) << "solved";
}

TEST_F(Umrisswerkzeuge, AFreeFlatRoofOfTwoWallsEndsWithoutQuestionOrSolving)
{
    form->SpeedButton118Click(form->SpeedButton118);
    TFlachDachForm* d = form->FlachDachForm;
    ASSERT_TRUE(d);
    auto* dach = dynamic_cast<TFlachDach*>(form->Werkzeug.NeuesGebaeude);
    ASSERT_TRUE(dach);
    // Three points give two walls, since the first just starts the outline.
    for (RPunkt p : {RPunkt{0, 0, 0}, RPunkt{8, 0, 0}, RPunkt{8, 8, 0}}) {
        form->FKonstruktionspunkt = p;
        form->MouseProcFlachdachGrundrissPunkt(nullptr);
    }
    ASSERT_EQ(dach->Count(), 2);
    d->BitBtn2Click();
    QApplication::processEvents();
    // The two walls turn to the left, but the direction check reports nothing for fewer than
    // three, so no question comes up.
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_FALSE(form->WerkzeugOben(Methode(form.get(), &TMassen::MouseProcFlachdachGrundrissDown)));
    EXPECT_EQ(dach->Count(), 2) << "unsolved, unchanged";
    // Ending the tool early leaves the unfinished building in the project.
    EXPECT_EQ(AktuellesProjekt->IndexOf(dach) >= 0, true);
}
