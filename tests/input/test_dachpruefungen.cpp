// The checks after roof input: verge overhangs fitted to whole covering
// widths, and the pitch against the covering's rule pitch, reached through
// the calculators' hooks.
#include "DachrechnerFixture.h"

#include "cad/Flaeche.h"
#include "datapool/vubKalk.h"
#include "datapool/vubPool.h"
#include "datapool/vubPoolParts.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "foundation/Journal.h"
#include "building/StandardDach.h"
#include "cad/cadtypes.h"
#include "input/Dachpruefungen.h"
#include "project/Projekt.h"

#include <cmath>

namespace {

// --- the verge arithmetic ---

TEST(Ortgangrechnung, FitsTheOverhangsToWholeCoveringWidths)
{
    struct Fall {
        const char* name;
        bool linksFrei, rechtsFrei;
        double links, rechts;
        bool aendern;
    };
    // 0,30–0,32, 10 m, overhangs 0,30, no verge tiles: n 34, delta −0,06.
    for (const Fall& f : {Fall{"beide", true, true, 0.27, 0.27, true},
                          Fall{"nur rechts", false, true, 0.30, 0.24, true},
                          Fall{"nur links", true, false, 0.24, 0.30, true},
                          Fall{"keine Seite", false, false, 0.30, 0.30, false}}) {
        SCOPED_TRACE(f.name);
        const TOrtgangRechnung r = RechneOrtgaenge(10, 0.3, 0.3, 0, 0, 0.30, 0.32, f.linksFrei, f.rechtsFrei);
        EXPECT_EQ(r.Reihen, 34) << "Round(34,69) is 35, 10,6/34 lies closer to the mean";
        EXPECT_NEAR(r.Delta, -0.06, 1e-12);
        EXPECT_NEAR(r.Deckbreite, 0.3118, 1e-4);
        EXPECT_EQ(r.Aendern, f.aendern);
        EXPECT_NEAR(r.Links, f.links, 1e-12);
        EXPECT_NEAR(r.Rechts, f.rechts, 1e-12);
    }
}

TEST(Ortgangrechnung, VergeTilesPlayAndMissingWidths)
{
    // Verge tiles of 0,2 leave 10,2 m: 33 tiles of 0,31 want 0,03 more.
    TOrtgangRechnung r = RechneOrtgaenge(10, 0.3, 0.3, 0.2, 0.2, 0.30, 0.32, true, true);
    EXPECT_EQ(r.Reihen, 33);
    EXPECT_NEAR(r.Links, 0.315, 1e-12);
    EXPECT_NEAR(r.Rechts, 0.315, 1e-12);
    // Within the play (n · range/1000) nothing changes.
    r = RechneOrtgaenge(10.54 - 0.6 + 0.0005, 0.3, 0.3, 0, 0, 0.30, 0.32, true, true);
    EXPECT_EQ(r.Reihen, 34);
    EXPECT_FALSE(r.Aendern);
    EXPECT_GT(r.Deckbreite, 0);
    // A covering without a width range, or a roof narrower than nothing.
    for (const auto& [min, max, laenge] :
         {std::tuple{0.0, 0.32, 10.0}, std::tuple{0.30, -1.0, 10.0}, std::tuple{0.30, 0.32, -5.0}}) {
        r = RechneOrtgaenge(laenge, 0.3, 0.3, 0, 0, min, max, true, true);
        EXPECT_EQ(r.Deckbreite, 0);
        EXPECT_FALSE(r.Aendern);
    }
}

// --- the rule pitch ---

TEST(Regeldachneigung, LevelsColoursAndTexts)
{
    struct Fall {
        double neigung;
        int stufe;
        qint64 farbe;
    };
    // Rule 22°, lower limits 16° and 10°; a limit belongs to the level above it.
    for (const Fall& f : {Fall{22, 0, TEingabeFelder::KeineFarbe}, Fall{45, 0, TEingabeFelder::KeineFarbe},
                          Fall{21.99, 1, 0x00FFFF}, Fall{16, 1, 0x00FFFF}, Fall{15.99, 2, 0xFF00FF},
                          Fall{10, 2, 0xFF00FF}, Fall{9.99, 3, 0x0000FF}, Fall{0, 3, 0x0000FF}}) {
        SCOPED_TRACE(f.neigung);
        EXPECT_EQ(RegeldachneigungStufe(f.neigung, 22, 16, 10), f.stufe);
        EXPECT_EQ(RegeldachneigungFarbe(f.stufe), f.farbe);
    }
    DefaultFormatSettings() = TFormatSettings::German();
    EXPECT_EQ(RegeldachneigungText(1, true, 6.4),
              QStringLiteral("An der gewählten Dachfläche wurde laut Fachregel die Regeldachneigung für die gewählte "
                             "Eindeckung\rum 6° unterschritten!\r\rBitte beachte, daß zusätzliche "
                             "Abdichtungsmaßnahmen erforderlich sind!"));
    EXPECT_EQ(RegeldachneigungText(3, false, 13),
              QStringLiteral("An der gewählten Dachfläche wurde laut Herstellerangabe die Regeldachneigung für die "
                             "gewählte Eindeckung\rum 13,00° unterschritten!\r\rBitte beachte, daß diese Eindeckung "
                             "nur noch mit wasserdichtem Unterdach\rverwendet werden kann!"));
}

// --- through the calculators' hooks, with a covering layer in the user's project ---

class Dachpruefungen : public DachrechnerFixture {
protected:
    void SetUp() override
    {
        DachrechnerFixture::SetUp();
        altWerte = Datenpool.Eindeckungswerte;
        altBereiche = std::move(Datenpool.Neigungsbereiche);
        altDatei = Datenpool.GeladeneDatei;
        altOption = UserSettings.poTraufeOrtgangAutomatisch;
        altWarnung = RegeldachneigungWarnung;
        auto& w = Datenpool.Eindeckungswerte;
        w.fill(-1);
        w[0] = 0.32, w[1] = 0.35; // batten gauge
        w[2] = 22, w[3] = 16, w[4] = 10, w[7] = 25;
        w[5] = 0.30, w[6] = 0.32; // covering width
        w[10] = 0.36, w[11] = 20;
        // Loaded: the check must not load the layer's (missing) file.
        Datenpool.GeladeneDatei = QStringLiteral("geladen.pl2");
        UserSettings.poTraufeOrtgangAutomatisch = true;
        RegeldachneigungWarnung = [this](const QString& schluessel, const QString& text) {
            warnungen << schluessel + QStringLiteral(": ") + text;
        };
        projekt.Regeldachneigung = false;
        projekt.NeueindeckungSchichten = std::make_unique<TCADBase>();
        schicht("/tmp/Schichten/006_Eindeckung/Ziegel.pl2", 0.2);
        AktuellesProjekt = &projekt;
        DachpruefungenAnmelden(rechner, felder);
    }
    void TearDown() override
    {
        AktuellesProjekt = nullptr;
        Datenpool.Eindeckungswerte = altWerte;
        Datenpool.Neigungsbereiche = std::move(altBereiche);
        Datenpool.GeladeneDatei = altDatei;
        UserSettings.poTraufeOrtgangAutomatisch = altOption;
        RegeldachneigungWarnung = altWarnung;
        DachrechnerFixture::TearDown();
    }
    // A layer with verge tiles of this width (none: no verge positions).
    void schicht(const char* datei, double ortgang)
    {
        auto* s = new TVubSchicht;
        s->SetSchichtDatei(QString::fromLatin1(datei));
        if (ortgang > 0)
            for (auto setze : {&TVubSchicht::SetOrtgangLinks, &TVubSchicht::SetOrtgangRechts}) {
                auto* p = new TVubPosition;
                p->GetKalk()->KalkWert1 = ortgang;
                p->GetKalk()->Deckbreite = ortgang;
                (s->*setze)(p);
            }
        projekt.NeueindeckungSchichten->Add(s);
    }

    TProjekt projekt;
    QStringList warnungen;
    std::array<double, 27> altWerte{};
    std::unique_ptr<TVubBase> altBereiche;
    QString altDatei;
    bool altOption = true;
    std::function<void(const QString&, const QString&)> altWarnung;
};

TEST_F(Dachpruefungen, TypingALengthFitsBothVergesWithoutAsking)
{
    felder.SetText("ueolsatt", "0,3");
    felder.SetText("ueorsatt", "0,3");
    felder.SetText("lsatt", "9");
    tippe("lsatt", "10");
    EXPECT_TRUE(boxes.messages.isEmpty()) << "the length is no verge: both sides may change";
    EXPECT_EQ(text("ueolsatt"), QStringLiteral("0,315"));
    EXPECT_EQ(text("ueorsatt"), QStringLiteral("0,315"));
    EXPECT_NE(rechner.VorschauDach(1), nullptr) << "then the page is calculated";
}

TEST_F(Dachpruefungen, TypingOneOverhangAsksWhetherBothSidesFollow)
{
    felder.SetText("lsatt", "10");
    felder.SetText("ueorsatt", "0,5");
    // Yes: the right side takes the typed overhang and both share the change.
    boxes.answer = mrYes;
    tippe("ueolsatt", "0,3");
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages.first(), QStringLiteral("Sollen beide Ortgänge gleichmäßig optimiert werden?"));
    EXPECT_EQ(boxes.types.value(0), TMsgDlgType::mtConfirmation);
    EXPECT_EQ(text("ueolsatt"), QStringLiteral("0,315"));
    EXPECT_EQ(text("ueorsatt"), QStringLiteral("0,315"));

    // No: both overhangs stay as typed, also one the optimisation would not choose.
    const struct {
        const char *links, *rechts, *linksDanach;
    } faelle[] = {{"0,3", "0,3", "0,300"}, {"0,5", "0,5", "0,500"}, {"0,45", "0,2", "0,450"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.links);
        boxes.messages.clear();
        felder.SetText("ueorsatt", QString::fromUtf8(fall.rechts));
        boxes.answer = mrNo;
        tippe("ueolsatt", fall.links);
        EXPECT_EQ(boxes.messages.size(), 1);
        EXPECT_EQ(text("ueolsatt"), QString::fromUtf8(fall.linksDanach));
        EXPECT_EQ(text("ueorsatt"), QString::fromUtf8(fall.rechts));
    }
}

// The length of the eaves of the back face in the house the page builds.
double Traufe(TStandardDach* haus, const QString& flaeche = QStringLiteral("Satteldach Dachfläche hinten"))
{
    TFlaeche* f = haus ? haus->FindFlaeche(flaeche, false) : nullptr;
    if (!f)
        return 0;
    RPunkt min, max;
    InitMinMax(min, max);
    f->GetMinMax(min, max);
    return std::max(max.X - min.X, max.Y - min.Y);
}

// 12 / 9 / 40° on the clay tile's cover widths: the overhangs typed and
// kept with "Nein" are built, whichever field the roofer leaves later and
// when the house goes into the project; "Ja" hands both to the covering.
TEST_F(Dachpruefungen, OverhangsKeptWithNeinAreBuiltAndNeverFittedLater)
{
    Datenpool.Eindeckungswerte[5] = 0.212;
    Datenpool.Eindeckungswerte[6] = 0.222;
    tippe("lsatt", "12");
    tippe("bsatt", "9");
    tippe("neig1satt", "40");
    tippe("neig2satt", "40");
    boxes.messages.clear();
    boxes.answer = mrNo;
    tippe("ueolsatt", "0,4");
    tippe("ueorsatt", "0,4");
    EXPECT_EQ(boxes.messages.size(), 2) << "each typed overhang asks once";
    EXPECT_EQ(text("ueolsatt"), QStringLiteral("0,400"));
    EXPECT_EQ(text("ueorsatt"), QStringLiteral("0,400"));

    // Another field, the page's first run and the insertion: no question, no change.
    boxes.messages.clear();
    tippe("tue1satt", "0,5");
    rechner.SeiteGezeigt(1);
    TStandardDach* haus = rechner.FuerEinfuegenBerechnen(1);
    ASSERT_NE(haus, nullptr);
    EXPECT_TRUE(boxes.messages.isEmpty());
    EXPECT_EQ(text("ueolsatt"), QStringLiteral("0,400"));
    EXPECT_EQ(text("ueorsatt"), QStringLiteral("0,400"));
    EXPECT_NEAR(Traufe(haus), 12.8, 1e-6) << "eaves and ridge of 12 m and two typed overhangs of 0,4 m";
    // A new length keeps them too.
    tippe("lsatt", "12,5");
    EXPECT_TRUE(boxes.messages.isEmpty());
    EXPECT_EQ(text("ueorsatt"), QStringLiteral("0,400"));

    // "Ja": both follow the covering, now and after the next length.
    boxes.answer = mrYes;
    tippe("ueolsatt", "0,45");
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(text("ueorsatt"), text("ueolsatt"));
    EXPECT_NE(text("ueolsatt"), QStringLiteral("0,450")) << "fitted to the covering";
    const QString gefittet = text("ueolsatt");
    tippe("lsatt", "12");
    EXPECT_EQ(boxes.messages.size(), 1);
    EXPECT_NE(text("ueolsatt"), gefittet) << "the next length fits both again";
    EXPECT_EQ(text("ueorsatt"), text("ueolsatt"));
}

// Pages whose rule lets a verge overhang follow the covering: one the
// roofer typed is built as typed, without a question, also when the house
// goes into the project (the half-hip page fits its hip sides again then).
TEST_F(Dachpruefungen, VergeOverhangsTypedOnAnyPageAreBuiltAsTyped)
{
    const struct {
        int Seite;
        std::vector<std::pair<const char*, const char*>> Vorher;
        std::vector<const char*> Getippt;
    } faelle[] = {
        {3, {{"lkwalm", "8"}}, {"tue2kwalm", "tue4kwalm"}},
        {6, {{"neigsu", "90"}, {"lu", "14"}}, {"ues"}},
        {10, {{"tbn2w", "90"}, {"tblw", "13"}}, {"tbue2w"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Seite);
        rechner.SeiteGezeigt(f.Seite);
        for (const auto& [feld, wert] : f.Vorher)
            tippe(feld, wert);
        boxes.messages.clear();
        for (const char* feld : f.Getippt) {
            tippe(feld, "0,4");
            EXPECT_EQ(text(feld), QStringLiteral("0,400")) << feld;
        }
        rechner.SeiteGezeigt(f.Seite);
        TStandardDach* haus = rechner.FuerEinfuegenBerechnen(f.Seite);
        ASSERT_NE(haus, nullptr);
        EXPECT_TRUE(boxes.messages.isEmpty());
        for (const char* feld : f.Getippt)
            EXPECT_EQ(text(feld), QStringLiteral("0,400")) << feld;
        if (f.Seite == 3) {
            EXPECT_NEAR(Traufe(haus, QStringLiteral("Krüppelwalmdach Dachfläche hinten")), 8.8, 1e-6)
                << "8 m and the two typed 0,4 m, not 8,70";
        }
    }
    // An overhang the program wrote is still fitted with the length.
    rechner.SeiteGezeigt(3);
    felder.SetText("tue4kwalm", "0,6");
    tippe("lkwalm", "8,5");
    EXPECT_EQ(text("tue2kwalm"), QStringLiteral("0,400"));
    EXPECT_NE(text("tue4kwalm"), QStringLiteral("0,6"));
}

// The shed dormer's verges: an overhang kept with "Nein" stays when another
// field of the page is left and when the dormer goes into the project.
TEST_F(Dachpruefungen, AShedDormerOverhangKeptWithNeinStaysWhenThePitchFieldIsLeft)
{
    boxes.answer = mrNo;
    tippe("sgueor", "0,25");
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(text("sgueor"), QStringLiteral("0,250"));
    const QString links = text("sgueol");
    boxes.messages.clear();
    rechner.editenter("sgn");
    rechner.Verlassen("sgn");
    EXPECT_TRUE(boxes.messages.isEmpty());
    EXPECT_EQ(text("sgueor"), QStringLiteral("0,250"));
    EXPECT_EQ(text("sgueol"), links);
    ASSERT_NE(rechner.GaubeFuerEinfuegen(13, QStringLiteral("Schleppgaube")), nullptr);
    EXPECT_TRUE(boxes.messages.isEmpty());
    EXPECT_EQ(text("sgueor"), QStringLiteral("0,250"));
}

// An overhang typed before the project has a covering is not fitted
// silently once the tile layer comes.
TEST_F(Dachpruefungen, AnOverhangTypedBeforeTheCoveringStaysWhenTheTileLayerComes)
{
    projekt.NeueindeckungSchichten = std::make_unique<TCADBase>();
    felder.SetText("lsatt", "10");
    tippe("ueolsatt", "0,3");
    tippe("ueorsatt", "0,3");
    EXPECT_TRUE(boxes.messages.isEmpty()) << "nothing to fit to yet";
    schicht("/tmp/Schichten/006_Eindeckung/Ziegel.pl2", 0.2);
    rechner.SeiteGezeigt(1);
    ASSERT_NE(rechner.FuerEinfuegenBerechnen(1), nullptr);
    EXPECT_EQ(text("ueolsatt"), QStringLiteral("0,300"));
    EXPECT_EQ(text("ueorsatt"), QStringLiteral("0,300"));
    EXPECT_TRUE(boxes.messages.isEmpty());
    // A text the program wrote since is no longer the roofer's: it is fitted.
    felder.SetText("ueorsatt", "0,3");
    tippe("lsatt", "10,5");
    EXPECT_EQ(text("ueolsatt"), QStringLiteral("0,300"));
    EXPECT_NE(text("ueorsatt"), QStringLiteral("0,3"));
}

TEST_F(Dachpruefungen, WithoutLayingValuesOrWithTheOptionOffTheOverhangsStayAsTyped)
{
    felder.SetText("ueolsatt", "0,3");
    felder.SetText("ueorsatt", "0,3");
    UserSettings.poTraufeOrtgangAutomatisch = false;
    tippe("lsatt", "10");
    EXPECT_EQ(text("ueorsatt"), QStringLiteral("0,3"));
    UserSettings.poTraufeOrtgangAutomatisch = true;
    // A covering without verge tiles defines no laying values.
    projekt.NeueindeckungSchichten = std::make_unique<TCADBase>();
    schicht("/tmp/Schichten/006_Eindeckung/Ziegel.pl2", 0);
    tippe("lsatt", "11");
    EXPECT_EQ(text("ueorsatt"), QStringLiteral("0,3"));
    EXPECT_EQ(OrtgangOptimieren(felder, 45, "ueolsatt", "ueorsatt", "lsatt", true, true, false), 0);
    EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(Dachpruefungen, APitchBelowTheRulePitchColoursItsFieldAndWarns)
{
    felder.SetText("neig2satt", "45");
    tippe("neig1satt", "15");
    EXPECT_EQ(felder.Farben.value("neig1satt"), 0xFF00FF) << "between the two lower limits";
    EXPECT_EQ(felder.Farben.value("neig2satt"), TEingabeFelder::KeineFarbe);
    ASSERT_EQ(warnungen.size(), 1);
    EXPECT_TRUE(warnungen.first().startsWith(QStringLiteral("Dachneigung unterschritten: An der gewählten Dachfläche "
                                                            "wurde laut Herstellerangabe")));
    EXPECT_TRUE(warnungen.first().contains(QStringLiteral("um 7,00°")));
    // A gable roof face has eaves and ridge: its batten picture is set.
    // On each pitch field's own calculator button (2 and 3 on this page), no other.
    EXPECT_NE(felder.Bilder.value("Button2", TEingabeFelder::BildKeines), TEingabeFelder::BildKeines);
    EXPECT_NE(felder.Bilder.value("Button3", TEingabeFelder::BildKeines), TEingabeFelder::BildKeines);
    EXPECT_FALSE(felder.Bilder.contains("Button1"));

    // At the trade rule's pitch of 25°: level 1, the trade rule's text.
    warnungen.clear();
    projekt.Regeldachneigung = true;
    tippe("neig1satt", "24");
    EXPECT_EQ(felder.Farben.value("neig1satt"), 0x00FFFF);
    ASSERT_EQ(warnungen.size(), 1);
    EXPECT_TRUE(warnungen.first().contains(QStringLiteral("laut Fachregel")));
    EXPECT_TRUE(warnungen.first().contains(QStringLiteral("um 1°")));
    warnungen.clear();
    tippe("neig1satt", "25");
    EXPECT_EQ(felder.Farben.value("neig1satt"), TEingabeFelder::KeineFarbe);
    EXPECT_TRUE(warnungen.isEmpty());
}

TEST_F(Dachpruefungen, TheBattenPictureFollowsTheGaugeTheRowsNeed)
{
    // A 40° face of a 10 × 8 m gable roof.
    felder.SetText("neig2satt", "45");
    tippe("neig1satt", "40");
    EXPECT_EQ(felder.Bilder.value("Button2"), TEingabeFelder::BildOk);
    // A gauge range no whole number of rows reaches.
    auto bereich = std::make_unique<TVubBase>();
    auto* b = new TVubNeigungsBereich;
    b->NeigungVon = 10, b->NeigungBis = 80, b->Wert1 = 0.3301, b->Wert2 = 0.3302;
    bereich->Add(b);
    Datenpool.Neigungsbereiche = std::move(bereich);
    tippe("neig1satt", "41");
    EXPECT_EQ(felder.Bilder.value("Button2"), TEingabeFelder::BildNichtOk);
}

TEST_F(Dachpruefungen, AFaceWithoutEavesClearsThePictureAndSlateIsNotChecked)
{
    felder.SetBild("Knopf", TEingabeFelder::BildOk);
    TFlaeche ohneTraufe;
    for (const RPunkt& e : {RPunkt{0, 0, 0}, RPunkt{4, 0, 0}, RPunkt{4, 3, 2}, RPunkt{0, 3, 2}})
        ohneTraufe.Add(new TPunkt(e, false));
    ohneTraufe.CalcLage(false);
    CheckRegeldachneigung(felder, "Feld", &ohneTraufe, "Knopf");
    EXPECT_EQ(felder.Bilder.value("Knopf"), TEingabeFelder::BildKeines);
    EXPECT_EQ(felder.Farben.value("Feld"), TEingabeFelder::KeineFarbe) << "33,7° lies above the rule pitch";

    // No face, or slate as the last layer: nothing happens.
    felder.Farben.clear();
    CheckRegeldachneigung(felder, "Feld", nullptr, "Knopf");
    schicht("/tmp/Schichten/012_Schiefer/Deutsche Deckung.pl2", 0);
    ohneTraufe.Alpha = 5;
    CheckRegeldachneigung(felder, "Feld", &ohneTraufe, "Knopf");
    EXPECT_TRUE(felder.Farben.isEmpty());
    EXPECT_TRUE(warnungen.isEmpty());
    // Without any new-covering layer neither.
    projekt.NeueindeckungSchichten = std::make_unique<TCADBase>();
    CheckRegeldachneigung(felder, "Feld", &ohneTraufe, "Knopf");
    EXPECT_TRUE(felder.Farben.isEmpty());
}

} // namespace
