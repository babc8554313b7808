// The slate pass that gives every roof face its settings, lines and
// pieces, and the settings dialogs of the Schuppen, Rechteck and
// Spitzwinkel coverings run without their window.
#include "CadTestSupport.h"

#include "building/Dach.h"
#include "cad/Kante.h"
#include "cad/aufmasskonstanten.h"
#include "modules/AltdeutschFormModell.h"
#include "modules/Scharendef.h"
#include "modules/SchieferFormen.h"
#include "modules/SchieferInit.h"
#include "modules/SchieferScript.h"
#include "modules/Schiefertypes.h"
#include "modules/Vudureredi_Main.h"
#include "modules/dllmgr.h"
#include "project/Projekt.h"

#include <QtMath>
#include "SchieferTestSupport.h"

#include <gtest/gtest.h>

namespace {

using schiefertest::geneigteFlaeche;

// Gives each test an empty project with one roof as the current one and Altdeutsch as covering.
// The pass works on these globals, so a test adds faces with neue(), runs InitSchieferFlaechen()
// and reads the settings, lines and pieces from the project.
class SchieferPass : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        // Both globals are saved before they are changed. AktuellesProjekt then points at a member
        // of this fixture and would dangle after the test if TearDown did not put the old value
        // back.
        m_alt = AktuellesProjekt;
        m_art = Schieferart;
        AktuellesProjekt = &projekt;
        dach = new TDach();
        projekt.Add(dach);
        Schieferart = saAltdeutsch;
    }
    void TearDown() override
    {
        AktuellesProjekt = m_alt;
        Schieferart = m_art;
        CadFixture::TearDown();
    }
    // Adds a face to the roof, which keeps it, and returns a reference for the test. Each further
    // face is placed 20 on from the last, so the widths of up to 10 used here never overlap. The
    // count is read before the face is added, so the first stands at 0.
    TFlaeche& neue(double neigung, double breite, double sparren)
    {
        TFlaeche* f = geneigteFlaeche(neigung, breite, sparren, 20.0 * dach->Count());
        dach->Add(f);
        return *f;
    }
    // Counts the project's lines of one type over the whole roof, not for a single face.
    int linien(TKantentyp typ) { return projekt.TypKanten->Info(typ)->Count(); }
    // Turns the bit set into text in the order of the bits, lowest first, so the bits 1 and 2 give
    // "1/2 1/4". The name at position b belongs to bit b.
    static QString sortierungen(const TAltdeutschFlaechenInfo& i)
    {
        QStringList l;
        for (int b = 0; b < kSchieferSortierungen; ++b)
            if (i.Sortierungen & (1u << b))
                l << SortierungsNamen()[b];
        return l.join(QLatin1Char(' '));
    }
    TProjekt projekt;
    TDach* dach = nullptr;

private:
    TProjekt* m_alt = nullptr;
    quint8 m_art = 0;
};

// Each row is a pitch and a rafter length with the defaults they give. On 30° a rafter of 9 gets
// two sortings at 70 to 30, one of 7,99 a single one. From 22° up to 25° a double covering with
// 1/1 applies, and below 22° comes the warning with 1/2.
TEST(SchieferVorgabe, SortingsBySharedPitchTableAndRafterLength)
{
    const struct {
        double neigung, sparren;
        QString sortierungen;
        double anteil1;
        bool warnung, doppel;
    } faelle[] = {
        {24.5, 5, "1/1", 100, false, true},
        {30, 9, "1/2 1/4", 70, false, false},
        {30, 7.99, "1/2", 100, false, false},
        {35, 5, "1/4", 100, false, false},
        // The pitch counts rounded to four decimals: just above the bound stays below it.
        {35.00001, 5, "1/4", 100, false, false},
        {35.0001, 5, "1/8", 100, false, false},
        {45, 9, "1/12 1/16", 70, false, false},
        {61, 9, "1/32 1/64", 70, false, false},
        {21.9, 9, "1/2", 100, true, false},  // under 25: one sorting
        // On 25° by four decimals: the range of 25° and its two sortings.
        {24.99996, 9, "1/2 1/4", 70, false, false},
        {24.9, 9, "1/1", 100, false, true},
    };
    for (const auto& f : faelle) {
        // Names the pitch in the report of a failing case, since the cases share the same
        // expectations.
        SCOPED_TRACE(f.neigung);
        const TAltdeutschVorgabe v = AltdeutschVorgabe(f.neigung, f.sparren);
        QStringList l;
        for (int b = 0; b < kSchieferSortierungen; ++b)
            if (v.Sortierungen & (1u << b))
                l << SortierungsNamen()[b];
        EXPECT_EQ(l.join(' '), f.sortierungen);
        EXPECT_EQ(v.AnteilSortierung1, f.anteil1);
        // The two shares always add up to 100, so a single sorting leaves 0 for the second.
        EXPECT_EQ(v.AnteilSortierung2, 100 - f.anteil1);
        EXPECT_EQ(v.Warnung, f.warnung);
        EXPECT_EQ(v.Doppeldeckung, f.doppel);
    }
}

// The two faces take different ways through the pass. The flat one gets a single sorting, a
// course-rise line and the double covering as project variable. The long one gets two sortings, a
// sorting-change line and is cut along it.
TEST_F(SchieferPass, NewFacesGetDefaultsLinesAndPieces)
{
    TFlaeche& flach = neue(24.5, 10, 5);
    TFlaeche& lang = neue(30, 10, 9);
    InitSchieferFlaechen();
    const TAltdeutschFlaechenInfo* a = GetSchieferInfo(flach);
    const TAltdeutschFlaechenInfo* b = GetSchieferInfo(lang);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(sortierungen(*a), "1/1");
    EXPECT_EQ(a->AnteilSortierung1, 100);
    // For 24.5° this is 1 - 0.4147, so about 0.585.
    EXPECT_NEAR(a->Gebindesteigung, 1 - std::sin(qDegreesToRadians(24.5)), 1e-9);
    EXPECT_EQ(GetProjektVariable("Hieb/Deckungsart"), "Doppeldeckung Normaler Hieb");
    EXPECT_EQ(sortierungen(*b), "1/2 1/4");
    EXPECT_EQ(b->AnteilSortierung1, 70);
    // Share 100 gives a course-rise line, two sortings a sorting-change line.
    EXPECT_EQ(linien(ktGebindeSteigung), 1);
    // The flat face accounts for the one course-rise line and the long face for this one, so
    // neither has got both kinds.
    EXPECT_EQ(linien(ktSortierungswechsel), 1);
    // 24.5° lies above the 22° at which the pass warns, so no box may appear.
    EXPECT_TRUE(boxes.messages.isEmpty());

    // The long face is cut into two pieces, the lower one with the first sorting.
    TCADBase& daten = GetModulDatenObjekt(lang);
    // The first entry holds the settings, the second the list of pieces.
    ASSERT_EQ(daten.Count(), 2);
    auto* teile = dynamic_cast<TCADBase*>(daten.Items(1));
    ASSERT_TRUE(teile);
    ASSERT_EQ(teile->Count(), 2);
    auto* unten = dynamic_cast<TFlaeche*>(teile->Child(0));
    auto* oben = dynamic_cast<TFlaeche*>(teile->Child(1));
    ASSERT_TRUE(unten && oben);
    // Each piece has settings of its own with one sorting, while the whole face keeps both.
    const TAltdeutschFlaechenInfo* su = GetSchieferInfo(*unten);
    const TAltdeutschFlaechenInfo* so = GetSchieferInfo(*oben);
    ASSERT_TRUE(su && so);
    EXPECT_EQ(sortierungen(*su), "1/2");
    EXPECT_EQ(sortierungen(*so), "1/4");
    // The mean height of the corners tells which piece lies lower, whatever corner each outline
    // begins with.
    double yu = 0, yo = 0;
    for (int i = 0; i < unten->Count(); ++i)
        yu += unten->Punkt(i)->Y / unten->Count();
    for (int i = 0; i < oben->Count(); ++i)
        yo += oben->Punkt(i)->Y / oben->Count();
    EXPECT_LT(yu, yo) << "pieces run from the eaves upward";
}

// The warning belongs to the pass and not to the face, so a roof with many flat faces does not
// bring up one box after another. The faces still receive their default, 1/2.
TEST_F(SchieferPass, ThreeFacesUnderTheLowestPitchWarnOncePerPass)
{
    neue(15, 5, 4);
    neue(18, 5, 4);
    neue(20, 5, 4);
    InitSchieferFlaechen();
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0], "Die Dachneigung darf 22° nicht unterschreiten!");
    for (int i = 0; i < dach->Count(); ++i)
        EXPECT_EQ(sortierungen(SchieferInfo(*static_cast<TFlaeche*>(dach->Child(i)))), "1/2");
}

// The module data of a face are shared with the metal module. The pass may put its settings in
// front and replace its own list of pieces, but has to leave the foreign entry where it finds it.
TEST_F(SchieferPass, ASecondPassKeepsUserValuesAndTheSeamFields)
{
    TFlaeche& f = neue(40, 10, 6);
    // The metal module's seam field on the same face comes first.
    GetModulDatenObjekt(f).Add(new TScharenFeld);
    InitSchieferFlaechen();
    TCADBase& daten = GetModulDatenObjekt(f);
    ASSERT_GE(daten.Count(), 3);
    ASSERT_TRUE(dynamic_cast<TAltdeutschFlaechenInfo*>(daten.Items(0))) << "the settings go in front";
    TAltdeutschFlaechenInfo& info = SchieferInfo(f);
    // None of these is a default for this face, for which the pitch of 40° would give 1/8. If they
    // are still there afterwards, the pass has not computed them again.
    info.Sortierungen = 0x01;
    info.AnteilSortierung1 = 100;
    info.Deckrichtung = 0;
    SaveModulDatenObjekt(f);
    InitSchieferFlaechen();
    // Run twice after the change, so that lines or pieces added without removing the former ones
    // would show up in the counts below.
    InitSchieferFlaechen();
    EXPECT_EQ(sortierungen(SchieferInfo(f)), "1/1");
    EXPECT_EQ(SchieferInfo(f).Deckrichtung, 0);
    int felder = 0, teile = 0;
    for (int i = 0; i < GetModulDatenObjekt(f).Count(); ++i) {
        felder += dynamic_cast<TScharenFeld*>(GetModulDatenObjekt(f).Items(i)) ? 1 : 0;
        // The exact class is compared, because settings and seam field derive from the same base
        // and a dynamic_cast would count them too.
        teile += &GetModulDatenObjekt(f).Items(i)->ClassType() == &TCADBase::StaticClass ? 1 : 0;
    }
    EXPECT_EQ(felder, 1) << "the seam field survives the slate passes";
    EXPECT_EQ(teile, 1) << "one pieces list, rebuilt";
    EXPECT_EQ(linien(ktGebindeSteigung), 1) << "the lines of the former pass are gone";
    EXPECT_EQ(linien(ktSortierungswechsel), 0);
}

// One stone size holds for the whole roof, taken from the flattest face. That face is the second
// of three here, so looking at the first or the last alone would give another result. The head lap
// stays a matter of each face's own pitch: 80 for 45° and 120 for 20°.
TEST_F(SchieferPass, RechteckFacesTakeTheFlattestFacesStoneSize)
{
    Schieferart = saRechteck;
    TFlaeche& steil = neue(45, 6, 5);
    TFlaeche& flach = neue(20, 6, 5);
    TFlaeche& mittel = neue(38, 6, 5);
    InitSchieferFlaechen();
    // 20° offers 60/30, 50/25, 50/30 and picks 50/25, which the steeper faces also offer.
    EXPECT_EQ(SchieferInfo(flach).Steingroesse, "50/25");
    EXPECT_EQ(SchieferInfo(steil).Steingroesse, "50/25");
    EXPECT_EQ(SchieferInfo(mittel).Steingroesse, "50/25");
    EXPECT_EQ(SchieferInfo(steil).ErforderlicheHoehenueberdeckung, 80);
    EXPECT_EQ(SchieferInfo(flach).ErforderlicheHoehenueberdeckung, 120);
    EXPECT_EQ(SchieferInfo(flach).Steinformat, 0);
}

// This covering is not cut into pieces and gets no lines, so the settings are the single entry in
// the face's data.
TEST_F(SchieferPass, SpitzwinkelFacesGetSettingsOnlyAndTheRunCallsThePass)
{
    Schieferart = saSpitzwinkel;
    TFlaeche& f = neue(50, 6, 5);
    InitSchieferFlaechen();
    TCADBase& daten = GetModulDatenObjekt(f);
    ASSERT_EQ(daten.Count(), 1);
    EXPECT_TRUE(dynamic_cast<TAltdeutschFlaechenInfo*>(daten.Items(0)));
    EXPECT_EQ(linien(ktGebindeSteigung), 0);
}

// The pass lets the dialog's model do the computing without a window. The size is the one the
// dialog proposes for 30°, and the form pointer stays null.
TEST_F(SchieferPass, SchuppenFacesAreComputedByTheirDialogUnshown)
{
    Schieferart = saSchuppen;
    TFlaeche& f = neue(30, 6, 5);
    InitSchieferFlaechen();
    EXPECT_EQ(SchieferInfo(f).Schuppengroesse, "34x28");
    EXPECT_EQ(linien(ktGebindeSteigung), 1);
    EXPECT_EQ(SchuppenForm, nullptr);
}

// ---------------------------------------------------------------- dialogs

class SchieferDialog : public SchieferPass {};

// Each row holds the proposed size, its minimum height, how many sizes can be chosen and which are
// recommended. The steeper the roof, the smaller the stone may be, and 30° itself still belongs to
// the flatter range, as the row of 30.5 shows.
TEST_F(SchieferDialog, SchuppenSizesByPitch)
{
    const struct {
        double neigung;
        QString gewaehlt, hmin;
        int waehlbar;
        QString empfohlen;
    } faelle[] = {
        {30, "34x28", "100", 4, "40x30 36x28 34x28 32x28 "},
        {30.5, "30x25", "90", 6, "36x28 34x28 32x28 30x25 28x23 "},
        {61, "20x15", "60", 10, "20x15 "},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.neigung);
        std::unique_ptr<TFlaeche> f(geneigteFlaeche(fall.neigung, 5, 5));
        TSchuppenModell m;
        bool gezeigt = false;
        // The comma sets the flag and then returns false, so the callback proves that it was
        // called and answers Cancel at once.
        EXPECT_FALSE(m.Bearbeiten(*f, [&](TSchuppenModell&) { return gezeigt = true, false; }));
        EXPECT_TRUE(gezeigt);
        EXPECT_EQ(m.Steinschuppen.Text(), fall.gewaehlt);
        EXPECT_EQ(m.Hmin, fall.hmin);
        EXPECT_EQ(m.Steinschuppen.Eintraege.size(), fall.waehlbar);
        EXPECT_EQ(m.Zulaessig, fall.empfohlen);
        EXPECT_EQ(m.MaxGebh, "0,754");
        EXPECT_TRUE(SchieferInfo(*f).Schuppengroesse.isEmpty()) << "Cancel stores nothing";
    }
}

// Run without a callback the model stores its choice as if OK had been pressed. A stored size is
// kept when the pitch offers it, as 32x28 does at 30°, and otherwise gives way to the proposal.
TEST_F(SchieferDialog, SchuppenRestoresOnlyAStoredSizeThePitchAllows)
{
    std::unique_ptr<TFlaeche> f(geneigteFlaeche(30, 5, 5));
    SchieferInfo(*f).Schuppengroesse = "32x28";
    TSchuppenModell m;
    EXPECT_TRUE(m.Bearbeiten(*f));
    EXPECT_EQ(SchieferInfo(*f).Schuppengroesse, "32x28");
    SchieferInfo(*f).Schuppengroesse = "20x15";
    // A second model, so that no list or choice of the first run can influence the result.
    TSchuppenModell n;
    EXPECT_TRUE(n.Bearbeiten(*f));
    EXPECT_EQ(SchieferInfo(*f).Schuppengroesse, "34x28") << "30° does not allow 20x15";
}

// One degree under the minimum of 25°: there is a message and nothing to choose from.
TEST_F(SchieferDialog, SchuppenUnderTheMinimumIsRefusedWithEmptyLists)
{
    std::unique_ptr<TFlaeche> f(geneigteFlaeche(24, 5, 5));
    TSchuppenModell m;
    m.Bearbeiten(*f, [](TSchuppenModell&) { return false; });
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0], "Die Dachneigung muß mindestens 25° betragen");
    EXPECT_TRUE(m.Steinschuppen.Eintraege.isEmpty());
}

// The rows at 34.99 and 35 offer the same number of sizes but propose 40/25 and 40/20, so the
// bound at 35° belongs to the steeper side here.
TEST_F(SchieferDialog, RechteckSizesByPitch)
{
    const struct {
        double neigung;
        int groessen;
        QString gewaehlt, erforderlich;
    } faelle[] = {
        {12, 3, "50/25", "120"}, {35, 6, "40/20", "100"}, {34.99, 6, "40/25", "100"},
        {45, 9, "35/25", "80"},  {55, 8, "30/20", "60"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.neigung);
        std::unique_ptr<TFlaeche> f(geneigteFlaeche(fall.neigung, 5, 5));
        TRechteckModell m;
        m.Bearbeiten(*f, [](TRechteckModell&) { return false; });
        EXPECT_EQ(m.Gewaehlte.Eintraege.size(), fall.groessen);
        EXPECT_EQ(m.Gewaehlte.Text(), fall.gewaehlt);
        EXPECT_EQ(m.Erforderlich, fall.erforderlich);
    }
    EXPECT_TRUE(boxes.messages.isEmpty());
}

// At 11° there is no size to choose, yet OK is still possible. The format is stored as 0, while
// the head lap stays at the -1 of untouched settings.
TEST_F(SchieferDialog, RechteckRefusesElevenDegreesAndStoresFormatZeroForMinusOne)
{
    std::unique_ptr<TFlaeche> f(geneigteFlaeche(11, 5, 5));
    TRechteckModell m;
    // The callback answers OK only if the format box shows "Rechteck", so a true result checks the
    // box as well.
    EXPECT_TRUE(m.Bearbeiten(*f, [](TRechteckModell& m) { return m.Steinformat.Text() == "Rechteck"; }));
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0], "Die Dachneigung muß mindestens 12° betragen");
    EXPECT_TRUE(m.Gewaehlte.Eintraege.isEmpty());
    EXPECT_EQ(SchieferInfo(*f).Steinformat, 0);
    EXPECT_EQ(SchieferInfo(*f).ErforderlicheHoehenueberdeckung, -1) << "nothing computed, nothing stored";
}

// Up to and including 45° there are three formats, above it five. An empty callback means that no
// window is there: the model is filled in, but the result is false and the face stays as it was.
TEST_F(SchieferDialog, SpitzwinkelFormatsByPitchAndTheStoredTextWithoutBlank)
{
    std::unique_ptr<TFlaeche> f(geneigteFlaeche(45, 5, 5));
    TSpitzwinkelModell m;
    EXPECT_FALSE(m.Bearbeiten(*f, {})) << "without a window nothing is stored";
    EXPECT_EQ(m.Gewaehltes.Eintraege.size(), 3);
    EXPECT_EQ(m.Abschnitt, "107");
    // The first entry is already chosen when the window opens, and the callback turns this into
    // OK.
    ASSERT_TRUE(m.Bearbeiten(*f, [](TSpitzwinkelModell& m) { return m.Gewaehltes.Index == 0; }));
    EXPECT_EQ(SchieferInfo(*f).Spitzwinkelformat, "Nr. 1 (47 x 31)");

    std::unique_ptr<TFlaeche> g(geneigteFlaeche(45.5, 5, 5));
    TSpitzwinkelModell n;
    n.Bearbeiten(*g, {});
    EXPECT_EQ(n.Gewaehltes.Eintraege.size(), 5);
    EXPECT_EQ(TSpitzwinkelModell::AbschnittVon("Nr. 7 (29 x 19)"), "73");
    // Two-digit numbers are written without the blank after the point, and the lookup has to
    // recognise them in this form.
    EXPECT_EQ(TSpitzwinkelModell::AbschnittVon("Nr.10 (21 x 13)"), "48");
    EXPECT_EQ(TSpitzwinkelModell::AbschnittVon(""), "48");
    EXPECT_TRUE(boxes.messages.isEmpty());
}

// Below 30° this covering only warns. Other than with the coverings that refuse a flat roof, the
// three basic formats can still be chosen.
TEST_F(SchieferDialog, SpitzwinkelUnderThirtyWarnsAndKeepsTheBasicFormats)
{
    std::unique_ptr<TFlaeche> f(geneigteFlaeche(25, 5, 5));
    TSpitzwinkelModell m;
    m.Bearbeiten(*f, {});
    ASSERT_EQ(boxes.types.size(), 1);
    EXPECT_EQ(boxes.types[0], TMsgDlgType::mtWarning);
    EXPECT_EQ(m.Gewaehltes.Eintraege.size(), 3);
}

// Runs the Altdeutsch model with a callback in place of its window. The model is a member, so
// after the cancelled run the tests can go on using it as a user would use the open dialog.
class AltdeutschDialog : public SchieferPass {
protected:
    // Runs the dialog for a face without settings and cancels it.
    TAltdeutschModell& offen(double neigung, double sparren, const QString& hieb = {})
    {
        // Set before the model runs, since it takes the kind of cut from the project. Without an
        // argument the variable is left as it is.
        if (!hieb.isEmpty())
            SetProjektVariable("Hieb/Deckungsart", hieb);
        flaeche.reset(geneigteFlaeche(neigung, 6, sparren));
        modell.Bearbeiten(*flaeche, [](TAltdeutschModell&) { return false; });
        return modell;
    }
    // The user types a share into the first field and leaves it.
    static void erstenAnteilTippen(TAltdeutschModell& m, const QString& text)
    {
        // The steps follow the events of a real field: it is entered, the text changes, and the
        // change is reported. The model then works out the other shares.
        m.Proz1Enter();
        m.Proz1 = text;
        m.Proz1Change();
    }
    std::unique_ptr<TFlaeche> flaeche;
    TAltdeutschModell modell;
};

// The double covering lifts the limit of 25°: at 23° there is no message, but 1/1 is the one
// sorting that can be chosen.
TEST_F(AltdeutschDialog, DoubleCoveringAllowsTheSingleSortingBelowTwentyFive)
{
    TAltdeutschModell& m = offen(23, 5, "Doppeldeckung Normaler Hieb");
    EXPECT_EQ(m.Deckungsart.Text(), "Doppeldeckung Normaler Hieb");
    EXPECT_EQ(m.ZulSortierungen, "1/1 ");
    EXPECT_EQ(m.Sort1.Eintraege, QStringList{"1/1"});
    EXPECT_TRUE(boxes.messages.isEmpty());
}

// The same pitch as before, now without the double covering. The message comes and the lists stay
// empty, while the greatest course rise is shown nevertheless.
TEST_F(AltdeutschDialog, NormalCutBelowTwentyFiveIsRefusedWithEmptyBoxes)
{
    TAltdeutschModell& m = offen(23, 5, "Normaler Hieb");
    ASSERT_FALSE(boxes.messages.isEmpty());
    EXPECT_EQ(boxes.messages[0], "Die Dachneigung muß mindestens 25° betragen");
    EXPECT_TRUE(m.Sort1.Eintraege.isEmpty());
    EXPECT_TRUE(m.Sort2.Eintraege.isEmpty());
    EXPECT_EQ(m.MaxGebindest, "0,754");
}

// The rafter length decides about the second sorting at an equal pitch. With 7 it is merely
// offered, with 9 it is chosen, a third is offered after it, and 1/32 moves from the first list to
// the third. The least course height goes up from 60 to 80.
TEST_F(AltdeutschDialog, SortingsByPitchAndRafterLength)
{
    TAltdeutschModell& m = offen(45, 7);
    EXPECT_EQ(m.Sort1.Eintraege, (QStringList{"1/2", "1/4", "1/8", "1/12", "1/16", "1/32"}));
    EXPECT_EQ(m.Sort1.Text(), "1/12");
    EXPECT_EQ(m.Sort2.Eintraege, QStringList{"1/16"});
    EXPECT_EQ(m.Sort2.Index, -1) << "up to 8 m the second sorting is offered, not chosen";
    EXPECT_EQ(m.MinGebindeh, "60");
    EXPECT_EQ(m.ZulSortierungen, "1/12 1/16 1/32 ");

    TAltdeutschModell& l = offen(45, 9);
    EXPECT_EQ(l.Sort1.Eintraege, (QStringList{"1/2", "1/4", "1/8", "1/12", "1/16"}));
    EXPECT_EQ(l.Sort1.Text(), "1/12");
    EXPECT_EQ(l.Sort2.Text(), "1/16");
    EXPECT_EQ(l.Sort3.Eintraege, QStringList{"1/32"});
    EXPECT_EQ(l.MinGebindeh, "80");
}

// Choosing a further sorting splits the shares evenly, and typing the first one spreads the rest
// over the others. The sum stays at 100.
TEST_F(AltdeutschDialog, SharesFollowTheChosenSortings)
{
    TAltdeutschModell& m = offen(45, 7);
    m.Sort2.Index = 0;
    // Setting the index does not tell the model anything by itself, the handler has to be called
    // as the form would do.
    m.Sort2Change();
    // Shares in per cent, as percentages are shown: at most one decimal.
    EXPECT_EQ(m.Proz1, "50");
    EXPECT_EQ(m.Proz2, "50");
    erstenAnteilTippen(m, "70");
    EXPECT_EQ(m.Proz1, "70");
    EXPECT_EQ(m.Proz2, "30");
    // Rounded to one decimal first, so the second share is 100 - 60,2 = 39,8 and the shown figures
    // add up.
    erstenAnteilTippen(m, "60,24");
    EXPECT_EQ(m.Proz1, "60,2");
    EXPECT_EQ(m.Proz2, "39,8");

    TAltdeutschModell& l = offen(45, 9);
    l.Sort3.Index = 0;
    l.Sort3Change();
    EXPECT_EQ(l.Proz1, "33,3");
    EXPECT_EQ(l.Proz2, "33,3");
    // The last share takes what rounding leaves over: 100 - 33,3 - 33,3 = 33,4.
    EXPECT_EQ(l.Proz3, "33,4");
    erstenAnteilTippen(l, "70");
    EXPECT_EQ(l.Proz2, "30");
    // The rest of 30 goes to the second sorting as a whole, and nothing remains for the third.
    EXPECT_EQ(l.Proz3, "0");
}

// First the cancelled run, then a second model on the same face that is answered with OK. The
// stored bits stand for 1/1, 1/2, 1/4 and 1/8, of which the dialog has room for three, so 1/8 is
// dropped on storing.
TEST_F(AltdeutschDialog, OkStoresTheChoiceAndCancelNothing)
{
    TAltdeutschModell& m = offen(45, 9);
    EXPECT_EQ(SchieferInfo(*flaeche).Sortierungen, 0) << "Cancel stores nothing";
    TAltdeutschModell n;
    SchieferInfo(*flaeche).Sortierungen = 0x0F; // four bits: the three lowest come back
    ASSERT_TRUE(n.Bearbeiten(*flaeche, [](TAltdeutschModell& d) {
        // The position in the box is not the stored value: the second entry is stored as direction
        // 0.
        d.Deckrichtung.Index = 1;
        d.GebindeSt = "0,25";
        return true;
    }));
    (void)m;
    const TAltdeutschFlaechenInfo& info = SchieferInfo(*flaeche);
    EXPECT_EQ(info.Deckrichtung, 0);
    EXPECT_DOUBLE_EQ(info.Gebindesteigung, 0.25);
    EXPECT_NE(info.Sortierungen & 0x08, 0x08) << "a fourth sorting is not restored";
    EXPECT_EQ(TAltdeutschModell::SortierungIndex("1/12"), 4);
    // A name that is not in the list falls back to 0, which is also the index of 1/1.
    EXPECT_EQ(TAltdeutschModell::SortierungIndex("1/3"), 0);
}

// The two limits are handled differently. Too small a rise only marks the field, too large a one
// brings up a message as well.
TEST_F(AltdeutschDialog, CourseRiseOutsideTheLimitsIsReported)
{
    TAltdeutschModell& m = offen(45, 5);
    m.GebindeSt = "0,1";
    m.GebindeStExit();
    EXPECT_TRUE(m.GebindeStRot);
    EXPECT_TRUE(boxes.messages.isEmpty());
    m.GebindeSt = "0,9";
    m.GebindeStExit();
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0], "Die Gebindesteigung kann nicht größer als die maximale Gebindesteigung gewählt werden!");
}

// The rows with format 0 run through the pitch ranges, the one with format 1 stands right on its
// minimum of 40°. At 55° the proposal is 80 mm although 90 mm heads the recommended list, so
// proposal and first recommendation are not the same thing.
TEST_F(SchieferDialog, UniversalHeadLapsByFormatAndPitch)
{
    const struct {
        int format;
        double neigung;
        QString gewaehlt;
        int waehlbar;
        QString empfohlen;
    } faelle[] = {
        {0, 30, "110 mm", 1, "110 mm "},        {0, 30.5, "100 mm", 2, "100 mm "},
        {0, 45, "90 mm", 4, "90 mm 80 mm "},    {0, 55, "80 mm", 5, "90 mm 80 mm 70 mm "},
        {1, 40, "90 mm", 1, "90 mm "},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.neigung);
        std::unique_ptr<TFlaeche> f(geneigteFlaeche(fall.neigung, 5, 5));
        // The format is read from the face when the dialog opens, so it has to be there before
        // Bearbeiten.
        SchieferInfo(*f).Bogenformat = quint8(fall.format);
        TBogenschnittModell m;
        m.Bearbeiten(*f, [](TBogenschnittModell&) { return false; });
        EXPECT_EQ(m.Gewaehlteh.Text(), fall.gewaehlt);
        EXPECT_EQ(m.Gewaehlteh.Eintraege.size(), fall.waehlbar);
        EXPECT_EQ(m.Zulaessig, fall.empfohlen);
    }
    EXPECT_TRUE(boxes.messages.isEmpty()) << "opening gives no 25x25 hint";
}

// The small format needs 40°, so at 38° nothing is computed. The run still counts as OK, and the
// test shows what that may store: the course rise of before stays, the head lap remains -1, and
// the empty field raises no conversion error.
TEST_F(SchieferDialog, UniversalSmallFormatUnderFortyIsRefusedAndNothingRaises)
{
    std::unique_ptr<TFlaeche> f(geneigteFlaeche(38, 5, 5));
    SchieferInfo(*f).Bogenformat = 1;
    SchieferInfo(*f).Gebindesteigung = 0.4;
    TBogenschnittModell m;
    EXPECT_TRUE(m.Bearbeiten(*f));
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0], "Die Dachneigung muß mindestens 40° betragen");
    EXPECT_TRUE(m.Gleichort.isEmpty());
    EXPECT_DOUBLE_EQ(SchieferInfo(*f).Gebindesteigung, 0.4);
    EXPECT_EQ(SchieferInfo(*f).GewaehlteHoehenueberdeckung, -1);
}

// Works on the model alone, without a face. The fields are filled by hand with what the window
// would show, and the change handler computes the course rise from them.
TEST_F(SchieferDialog, UniversalCourseRiseOfEqualVerges)
{
    TBogenschnittModell m;
    m.Bogenschnitt.Index = 0;
    m.Mins = "90";
    m.Fersenversatz = "5";
    m.Gewaehlteh.Eintraege = {"100 mm"};
    m.Gewaehlteh.Index = 0;
    m.GewaehltehChange();
    EXPECT_EQ(m.Gleichort, "0,575");
    m.Bogenschnitt.Index = 1;
    m.Mins = "80";
    m.Gewaehlteh.Eintraege = {"90 mm"};
    // The index is still 0 from above, so the new single entry counts as chosen.
    m.GewaehltehChange();
    EXPECT_EQ(m.Gleichort, "0,531");
    m.Fersenversatz = "fünf";
    EXPECT_ANY_THROW(m.GewaehltehChange()) << "text the user typed that is no number";
}

// The hint is meant for a user who changes the format in the open window. Opening the dialog stays
// silent, and switching there and back gives the hint once, not for each change.
TEST_F(SchieferDialog, UniversalHintOnlyAfterSwitchingFormatsOnScreen)
{
    std::unique_ptr<TFlaeche> f(geneigteFlaeche(50, 5, 5));
    TBogenschnittModell m;
    m.Bearbeiten(*f, [&](TBogenschnittModell& d) {
        EXPECT_TRUE(boxes.messages.isEmpty());
        // Set inside the callback, after the model has filled itself in, just as a window would
        // only then be on the screen.
        d.AufDemBildschirm = true;
        d.Bogenschnitt.Index = 1;
        d.BogenschnittChange();
        d.Bogenschnitt.Index = 0;
        d.BogenschnittChange();
        return false;
    });
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0], "Bei Dachneigungen > 40° kann auch das Format 25x25 verwendet werden");
}

// The pass runs the dialog's model unshown, and for 30.5° stores the 100 the dialog would propose.
// The second pass computes again, but must not write over a course rise the user has saved in
// between.
TEST_F(SchieferPass, UniversalFacesStoreTheComputedHeadLapAndKeepTheCourseRise)
{
    Schieferart = saUniversal;
    TFlaeche& f = neue(30.5, 6, 5);
    InitSchieferFlaechen();
    EXPECT_EQ(SchieferInfo(f).GewaehlteHoehenueberdeckung, 100);
    SchieferInfo(f).Gebindesteigung = 0.3;
    // Saved before the second pass, so that the pass finds the changed value as stored data of the
    // face.
    SaveModulDatenObjekt(f);
    InitSchieferFlaechen();
    EXPECT_DOUBLE_EQ(SchieferInfo(f).Gebindesteigung, 0.3) << "the headless run keeps the stored course rise";
    EXPECT_EQ(BogenschnittForm, nullptr);
}

} // namespace
