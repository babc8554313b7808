// The dormer and chimney calculators and the derived values of the input
// pages, over the in-memory field texts.

#include "DachrechnerFixture.h"
#include "building/Gaube.h"
#include "building/Kamin.h"
#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"
#include "input/Dachrechner.h"
#include "input/Eingabeseiten.h"
#include "project/Projekt.h"

namespace {

// Drives the dormer, chimney and page calculations through field texts alone: a test puts texts
// into felder, leaves a field or calls a calculation, then reads back texts, the preview object or
// the recorded messages. tippe plays a finished edit and sets off the follow-up calculation, while
// SetText merely prepares an input. Some results travel through globals such as SichtAlpha,
// SchleppgaubeOk and GaubeStillFehler, which outlive a single calculation, so a test that switches
// AktuellesProjekt or GaubeStillRechnen puts it back at its end. The table of derived values gives
// each row its own fields and calculator instead of the shared ones.
class Gaubenrechner : public DachrechnerFixture {};

TEST_F(Gaubenrechner, EveryDormerAndTheChimneyBuildFromTheirStartTexts)
{
    // An empty project stands in as the current one, so the loop can tell that building a preview
    // neither leaves another project current nor adds anything to this one.
    TProjekt echt;
    AktuellesProjekt = &echt;
    for (int seite = 13; seite <= 22; ++seite) {
        rechner.SeiteGezeigt(seite);
        TDach* objekt = rechner.VorschauObjekt(seite);
        ASSERT_NE(objekt, nullptr) << seite << boxes.messages.join("|").toStdString();
        EXPECT_GT(objekt->Count(), 0) << seite;
        EXPECT_EQ(objekt->Typnummer, GaubenTypnummerFuerSeite(seite));
        // Pages 13 and 18 are exempt: their objects may have Ausmittelbar set or not, while on the
        // other pages it must be false.
        EXPECT_FALSE(objekt->Ausmittelbar && seite != 13 && seite != 18) << seite;
        // The temporary project is gone again.
        EXPECT_EQ(AktuellesProjekt, &echt);
        EXPECT_EQ(echt.Count(), 0);
    }
    EXPECT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join("|").toStdString();
    EXPECT_TRUE(SchleppgaubeOk);
    // echt lives on this test's stack, so the global pointer must be cleared before it goes out of
    // scope.
    AktuellesProjekt = nullptr;
}

// The page's dormer is placed by a click on a roof face as it stands, or
// inserted by the button: one name on both ways, the page's.
TEST_F(Gaubenrechner, ThePreviewDormerIsNamedAsTheInsertedOne)
{
    for (int seite = 13; seite <= 22; ++seite) {
        SCOPED_TRACE(seite);
        rechner.SeiteGezeigt(seite);
        TDach* vorschau = rechner.VorschauObjekt(seite);
        ASSERT_NE(vorschau, nullptr);
        // The insertion builds the preview anew: keep its name, not the object.
        const QString vorschauName = vorschau->Name;
        EXPECT_EQ(vorschauName, GaubennameFuerSeite(seite));
        // The caller owns the returned object, unlike the preview, which VorschauObjekt hands out
        // as a plain pointer.
        const std::unique_ptr<TDach> eingefuegt = rechner.GaubeFuerEinfuegen(seite, GaubennameFuerSeite(seite));
        ASSERT_NE(eingefuegt, nullptr);
        EXPECT_EQ(eingefuegt->Name, vorschauName);
    }
    EXPECT_EQ(GaubennameFuerSeite(13), QStringLiteral("Schleppgaube"));
}

// Half the width is the base of the triangle. With width 2 that is 1, so 45° gives a height of 1 ·
// tan 45° = 1, and a height of 2 gives atan(2 / 1) = 63.435°. The typed "2" is also rewritten with
// three decimals.
TEST_F(Gaubenrechner, PointedDormerHeightAndPitchFollowEachOther)
{
    felder.SetText("spgb", "2");
    felder.SetText("spgn", "40");
    tippe("spgn", "45");
    EXPECT_EQ(text("spgth"), "1,000");
    tippe("spgth", "2");
    EXPECT_EQ(text("spgn"), "63,435");
    EXPECT_EQ(text("spgth"), "2,000");
}

// A width of 2 means a radius of 1, so a rise of 1 is the full semicircle and the splay stays
// editable with its 5. At a rise of 0.9 the field is locked and its value set to zero, so no old
// splay can enter the calculation unseen.
TEST_F(Gaubenrechner, BarrelDormerSplayOnlyForASemicircle)
{
    felder.SetText("togb", "2");
    felder.SetText("togAusstellung", "5");
    felder.SetText("togsh", "0,5");
    tippe("togsh", "1");
    EXPECT_TRUE(felder.Enabled("togAusstellung"));
    EXPECT_EQ(text("togAusstellung"), "5");
    tippe("togsh", "0,9");
    EXPECT_FALSE(felder.Enabled("togAusstellung"));
    EXPECT_EQ(text("togAusstellung"), "0,000");
    // Its faces take no covering of their own.
    TDach* g = rechner.VorschauObjekt(19);
    ASSERT_NE(g, nullptr);
    for (TFlaeche* f : FlaechenIn(*g))
        EXPECT_FALSE(f->GetOption0());
}

// The argument names the sender and decides the height in entry 4: an empty name keeps the typed
// 1.5, while the insert button's name adds 3.6 and gives 5.1. The preview is fetched again after
// each calculation because an earlier pointer may no longer be valid.
TEST_F(Gaubenrechner, HalfHipDormerForTheInsertionAddsTheConstructionHeight)
{
    felder.SetText("kwgth", "1,5");
    rechner.berechkwg(QString());
    ASSERT_NE(rechner.VorschauObjekt(16), nullptr);
    EXPECT_DOUBLE_EQ(rechner.VorschauObjekt(16)->WerteArray.at(4), 1.5);
    rechner.berechkwg(QStringLiteral("SpeedButton22"));
    EXPECT_DOUBLE_EQ(rechner.VorschauObjekt(16)->WerteArray.at(4), 1.5 + 3.6);
}

TEST_F(Gaubenrechner, SilentRunsFailWithoutADialogOnlyForTheKindsThatHonourThem)
{
    // In silent mode berechsag reports its failure through GaubeStillFehler alone, with no message
    // and no focus change. berechspg ignores the mode: it shows its message and leaves the flag
    // untouched.
    GaubeStillRechnen = true;
    felder.SetText("sagb", "-1");
    rechner.berechsag(QString());
    EXPECT_TRUE(GaubeStillFehler);
    EXPECT_TRUE(boxes.messages.isEmpty());
    EXPECT_TRUE(felder.Fokussiert.isEmpty());

    // Reset by hand, since the flag is still true from the run before and would hide whether
    // berechspg sets it.
    GaubeStillFehler = false;
    felder.SetText("spgb", "-1");
    rechner.berechspg(QString());
    EXPECT_FALSE(GaubeStillFehler);
    EXPECT_EQ(boxes.messages.size(), 1);
    GaubeStillRechnen = false;

    // Loud, the failing value's field gets the focus.
    boxes.messages.clear();
    rechner.berechsag(QString());
    EXPECT_EQ(boxes.messages.size(), 1);
    // Only the last entry is compared, because the list was not cleared after the earlier loud run
    // of berechspg.
    EXPECT_EQ(felder.Fokussiert.last(), "sagb");
}

// A negative width clears the flag, and the insertion then returns null instead of an object. The
// next valid calculation sets the flag again, so one failure does not block later insertions.
TEST_F(Gaubenrechner, ShedDormerResultFlag)
{
    felder.SetText("sgb", "-1");
    rechner.berechsg(QString());
    EXPECT_FALSE(SchleppgaubeOk);
    EXPECT_EQ(rechner.GaubeFuerEinfuegen(13, "Schleppgaube"), nullptr);
    felder.SetText("sgb", "1");
    rechner.berechsg(QString());
    EXPECT_TRUE(SchleppgaubeOk);
    // The insertion's build looks from above; the preview's at an angle.
    EXPECT_EQ(SichtAlpha, -90);
    const std::unique_ptr<TDach> kopie = rechner.GaubeFuerEinfuegen(13, "Schleppgaube");
    ASSERT_NE(kopie, nullptr);
    // The insertion must be an object of its own: the unique_ptr deletes it, while the preview
    // stays with the calculator.
    EXPECT_NE(kopie.get(), rechner.VorschauObjekt(13));
    EXPECT_NE(dynamic_cast<TGaube*>(kopie.get()), nullptr);
}

// The two sizes are treated differently at zero: with kamina 0 the four vertical walls are still
// built, while kaminb 0 stops the calculation.
TEST_F(Gaubenrechner, ChimneyWalls)
{
    felder.SetText("kamina", "0");
    rechner.berechkamin(QString());
    auto* kamin = dynamic_cast<TKamin*>(rechner.VorschauObjekt(22));
    ASSERT_NE(kamin, nullptr);
    const std::vector<TFlaeche*> waende = FlaechenIn(*kamin);
    ASSERT_EQ(waende.size(), 4u);
    for (TFlaeche* w : waende) {
        EXPECT_EQ(w->Typ, ftWand);
        EXPECT_FALSE(w->GetOption0());
        EXPECT_NEAR(w->Alpha, 90, 1e-9);
    }
    EXPECT_EQ(SichtAlpha, -90);
    EXPECT_EQ(SichtBeta, -45);
    // A chimney without width builds nothing and keeps the preview.
    felder.SetText("kaminb", "0");
    rechner.berechkamin(QString());
    // The same pointer, not merely an equal object: the refused calculation must not have replaced
    // the preview.
    EXPECT_EQ(rechner.VorschauObjekt(22), kamin);
}

// Checks options that lock other fields. Moving freely makes the left distance meaningless, so its
// field is disabled until the box is cleared. A wgabmw other than zero both disables
// wgdTraufeFreischneiden and unchecks it, so a locked box cannot stay in effect.
TEST_F(Gaubenrechner, DormerOptions)
{
    felder.SetChecked("wgFreiBeweglich", true);
    rechner.Verlassen("wgFreiBeweglich");
    EXPECT_FALSE(felder.Enabled("wgLinkerAbstand"));
    felder.SetChecked("wgFreiBeweglich", false);
    rechner.Verlassen("wgFreiBeweglich");
    EXPECT_TRUE(felder.Enabled("wgLinkerAbstand"));

    felder.SetText("wgabmw", "0");
    rechner.abmwChange("wgabmw");
    EXPECT_TRUE(felder.Enabled("wgdTraufeFreischneiden"));
    felder.SetChecked("wgdTraufeFreischneiden", true);
    felder.SetText("wgabmw", "0,1");
    rechner.abmwChange("wgabmw");
    EXPECT_FALSE(felder.Enabled("wgdTraufeFreischneiden"));
    EXPECT_FALSE(felder.Checked("wgdTraufeFreischneiden"));
    // The box recalculates its page.
    neuGezeichnet.clear();
    // The list was emptied just before, so the expected single 15 comes from leaving the box and
    // not from the edits above.
    rechner.Verlassen("wgdTraufeFreischneiden");
    EXPECT_EQ(neuGezeichnet, QList<int>{15});
}

// --- derived values ---

struct Ableitung {
    const char* Name;
    // Field and text pairs set before the edit, without entering or leaving the fields.
    std::vector<std::pair<const char*, const char*>> Vorher;
    // The field that is entered, changed to Text and left; its exit sets off the derivation.
    const char* Feld;
    const char* Text;
    // Texts compared literally, so the number of decimals counts too: a typed "10" may stay "10"
    // while a calculated one reads "10,000".
    std::vector<std::pair<const char*, const char*>> Erwartet;
};

TEST_F(Gaubenrechner, DerivedValues)
{
    // The rafter rows use the run 8 + 0.6 + 0.15 = 8.75: a rafter of 10 rises √(100 − 76.5625) =
    // 4.841, which gives the ridge 7.841 and the pitch 28.954°. The section row gets atan((7.6 −
    // 3.6) / 4) = 45° and the eaves 3.6 − 0.6 · tan 45° = 3. A new gable width of 10 is split 3 :
    // 5 into 3.75 and 6.25, or in halves when both parts are zero.
    const std::vector<Ableitung> faelle = {
        {"rafter length", {{"b", "8"}, {"tue", "0,6"}, {"uep", "0,15"}, {"th", "3"}}, "splaenge", "10",
         {{"firsth", "7,841"}, {"neig", "28,954"}}},
        {"ridge height", {{"b", "8"}, {"tue", "0,6"}, {"uep", "0,15"}, {"th", "3"}}, "firsth", "7,841",
         {{"splaenge", "10,000"}, {"neig", "28,954"}}},
        {"gable section", {{"edfh", "7,6"}, {"edgb1", "4"}, {"tue1satt", "0,6"}, {"edwh1", "0"}}, "edwh1", "3,6",
         {{"neig1satt", "45,000"}, {"th1satt", "3,000"}}},
        {"gable width keeps the ratio", {{"edgb1", "3"}, {"edgb2", "5"}}, "edgb", "10",
         {{"edgb1", "3,750"}, {"edgb2", "6,250"}, {"bsatt", "10"}}},
        {"gable width from no parts", {{"edgb1", "0"}, {"edgb2", "0"}}, "edgb", "10",
         {{"edgb1", "5,000"}, {"edgb2", "5,000"}}},
        {"tower corners round to even", {}, "ecken", "6,5", {{"ecken", "6"}}},
        {"tower corners round up", {}, "ecken", "7,5", {{"ecken", "8"}}},
    };
    for (const Ableitung& f : faelle) {
        // New fields and a new calculator per row keep one row's texts from feeding the next; the
        // message list is shared and therefore cleared at the end of the loop.
        TSpeicherFelder frisch;
        TDachrechner r(frisch);
        for (auto [feld, t] : f.Vorher)
            frisch.SetText(feld, QString::fromUtf8(t));
        // Entering comes before the new text, so that leaving finds a changed field; an unchanged
        // one would be skipped.
        r.editenter(f.Feld);
        frisch.SetText(f.Feld, QString::fromUtf8(f.Text));
        r.Verlassen(f.Feld);
        for (auto [feld, t] : f.Erwartet)
            EXPECT_EQ(frisch.Text(feld), QString::fromUtf8(t)) << f.Name << " " << feld;
        EXPECT_TRUE(boxes.messages.isEmpty()) << f.Name << boxes.messages.join("|").toStdString();
        boxes.messages.clear();
    }
}

// A rafter of 8 cannot span the run of 8.75, so no pitch fits. The pitch of 30° is kept and the
// width gives way: 8 · cos 30° = 6.928, less 0.6 and 0.15, leaves about 6.178.
TEST_F(Gaubenrechner, RafterShorterThanTheRunAdaptsTheWidth)
{
    for (auto [feld, t] : {std::pair{"b", "8"}, {"tue", "0,6"}, {"uep", "0,15"}, {"th", "3"}, {"neig", "30"}})
        felder.SetText(feld, t);
    tippe("splaenge", "8");
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.messages[0].contains("Es wird die Gebäudebreite"));
    EXPECT_NEAR(StrToFloat(text("b")), std::cos(30 * 0.017453292519943295) * 8 - 0.75, 1e-9);
}

// The refusal comes before anything is derived: the focus returns to the field, the rafter length
// keeps its 5 and no page is redrawn.
TEST_F(Gaubenrechner, NegativeRidgeHeightIsRefused)
{
    felder.SetText("splaenge", "5");
    tippe("firsth", "-1");
    EXPECT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(felder.Fokussiert, QStringList{"firsth"});
    EXPECT_EQ(text("splaenge"), "5");
    EXPECT_TRUE(neuGezeichnet.isEmpty());
}

// The first wall height typed is copied to the other side as a convenience; from then on the sides
// are independent, so the 4 does not overwrite the 3.8.
TEST_F(Gaubenrechner, SectionWallHeightIsMirroredOnlyOnce)
{
    rechner.SeiteGezeigt(1);
    tippe("edwh1", "3,8");
    EXPECT_EQ(text("edwh2"), "3,8");
    tippe("edwh1", "4");
    EXPECT_EQ(text("edwh2"), "3,8");
}

// A wall height typed in the section changes its own side's pitch only: the
// other side keeps the 35° typed instead of 35,002 from the rounded texts.
TEST_F(Gaubenrechner, OneSectionWallHeightLeavesTheOtherSidesPitch)
{
    rechner.SeiteGezeigt(1);
    tippe("edwh1", "3,6"); // the first one is mirrored to both sides
    for (const char* n : {"neig1satt", "neig2satt"})
        felder.SetText(n, "35,000");
    rechner.berechsattel(QString());
    // 3 + (4 + 0.6) · tan 35° = 6.221, and the wall height at 35° is 3 + 0.6 · tan 35° = 3.42. The
    // pitches expected below start from these two values, hence the assertion.
    ASSERT_EQ(text("edfh"), "6,221");
    tippe("edwh2", "3,5");
    EXPECT_EQ(text("neig1satt"), "35,000");
    EXPECT_EQ(text("th1satt"), "3,000");
    EXPECT_EQ(text("neig2satt"), "34,225"); // atan((6,221 − 3,5) / 4)
    tippe("edfh", "6,5");
    EXPECT_EQ(text("neig1satt"), "37,596"); // atan((6,5 − 3,42) / 4): the ridge moves both sides
}

TEST_F(Gaubenrechner, ShedDormerPitchCalculator)
{
    struct Fall {
        const char *wa, *hg, *dn, *gn, *b;
    };
    // With WA 5, HG 1 and DN 45° the depth is 5 · cos 45° = 3.536 and GN is atan((5 · sin 45° − 1)
    // / 3.536) = 35.646°. At 90° the depth is zero, and GN must come out as 90° instead of failing
    // on the division.
    for (const Fall& f : {Fall{"5", "1", "45", "GN=35,646°", "b=3,536m"}, Fall{"5", "1", "90", "GN=90,000°", "b=0,000m"}}) {
        felder.SetText("edWA", f.wa);
        felder.SetText("edHG", f.hg);
        felder.SetText("edDN", f.dn);
        rechner.Verlassen("edDN");
        EXPECT_EQ(text("lbGN"), QString::fromUtf8(f.gn)) << f.dn;
        EXPECT_EQ(text("lbb"), f.b);
    }
    felder.SetText("edHG", "x");
    rechner.Verlassen("edHG");
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0], "Der Wert für HG muß eine gültige Zahl sein!");
    EXPECT_EQ(felder.Fokussiert, QStringList{"edHG"});
}

TEST_F(Gaubenrechner, VergeTriggers)
{
    QStringList aufrufe;
    // Records each call as the names of the pitch, left, right and length fields followed by the
    // three flags. For tbue2w it also changes the field, as an accepted suggestion would.
    rechner.OrtgaengeOptimieren = [&](const QString& n, const QString& l, const QString& r, const QString& len,
                                      bool la, bool ra, bool frage) {
        aufrufe << QStringList{n, l, r, len, la ? "1" : "0", ra ? "1" : "0", frage ? "1" : "0"}.join(",");
        if (l == "tbue2w")
            felder.SetText("tbue2w", "1");
        return TOrtgangAntwort::KeineFrage;
    };
    tippe("ueol", "0,9");
    tippe("sgb", "1,2");
    felder.SetText("sgaust", "5");
    tippe("sgb", "1,3");
    felder.SetText("neigsu", "90");
    tippe("lu", "13");
    felder.SetText("tbn2w", "90");
    felder.SetText("tbue2w", "0,5");
    tippe("tblw", "13");
    // The two edits of sgb yield a single call, because sgaust differs between them. The pitch
    // fields set to 90 do not appear as the pitch: the calls name neiglu and tbn1w.
    EXPECT_EQ(aufrufe, QStringList({"neig,ueol,ueor,l,0,1,1", "sgn,sgueol,sgueor,sgb,1,1,1", "neiglu,ues,,lu,1,1,1",
                                    "tbn1w,tbue2w,tbue2w,tblw,1,1,1"}));
    // Halfway between the 0.5 from before the call and the 1 the callback wrote.
    EXPECT_EQ(text("tbue2w"), "0,75");
    // Leaving an unchanged normalised text does nothing at all.
    aufrufe.clear();
    neuGezeichnet.clear();
    rechner.editenter("l");
    rechner.Verlassen("l");
    EXPECT_TRUE(aufrufe.isEmpty());
    EXPECT_TRUE(neuGezeichnet.isEmpty());
}

} // namespace
