// The LV generation over the roof layers of a project: titles and their
// order, the walk's order and skips, the wait window and the closing steps
// on every way out, over the shipped sample pools.
#include "DachTestSupport.h"
#include "DatapoolTestSupport.h"
#include "Wertzellen.h"
#include "SampleTestSupport.h"

#include "building/Dach.h"
#include "building/Dachfenster.h"
#include "building/Gauben.h"
#include "building/StandardDach.h"
#include "building/StandardDaecherZusammengesetzt.h"
#include "building/StdFlachdach.h"
#include "cad/Dachpunkt.h"
#include "cad/Kante.h"
#include "cad/Modellhilfen.h"
#include "datapool/vubBetraege.h"
#include "datapool/vubKalk.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLeistungswahl.h"
#include "datapool/vubLoader.h"
#include "datapool/vubLookups.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubProzessoren.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubTitel.h"
#include "datapool/vubVariants.h"
#include "datapool/vubScriptHost.h"
#include "flatroof/rinnendimu.h"
#include "lv/Entwaesserungsschicht.h"
#include "lv/KalkScript.h"
#include "lv/LVErzeugung.h"
#include "lv/LVBearbeiten.h"
#include "lv/LVFormulare.h"
#include "lv/LVGrundlage.h"
#include "lv/LVHandarbeit.h"
#include "lv/LVPositionen.h"
#include "lv/LVStatus.h"
#include "lv/Zeitensummen.h"
#include "foundation/PascalFormat.h"
#include "project/ManuelleMassen.h"
#include "project/Projekt.h"
#include "roofparts/Laufanlage.h"
#include "roofparts/Rinnen.h"
#include "roofparts/Rinnenablauf.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QFile>

#include <map>
#include <set>
#include <stdexcept>

using namespace pooltest;

namespace {

class LVLauf : public SampleFixture {
protected:
    void SetUp() override
    {
        SampleFixture::SetUp();
        ResetLVAbbruchStatus();
        VariantDialogHook = NimmAngebot;
        LVErzeugungHooks.WartenOeffnen = [this](const QString& text, const QString& prefix, const QString& suffix) {
            warten << text + u'|' + prefix + u'|' + suffix;
            offen = true;
        };
        LVErzeugungHooks.WartenFortschritt = [this](int prozent, int zaehler) {
            fortschritt << QString::number(prozent) + u'/' + QString::number(zaehler);
        };
        LVErzeugungHooks.WartenSchliessen = [this] { offen = false; };
        projekt = new TProjekt;
        AktuellesProjekt = projekt;
    }
    void TearDown() override
    {
        LVErzeugungHooks = {};
        VariantDialogHook = nullptr;
        delete AktuellesProjekt;
        AktuellesProjekt = nullptr;
        ResetLVAbbruchStatus();
        SampleFixture::TearDown();
    }

    // A gable-free hip-roof house of 10 x 8 m, its edges and points typed.
    void haus()
    {
        auto dach = dachtest::DachAusGrundriss(dachtest::Rechteck(10, 8), 40, 3, 0.5);
        dach->IntersectFlaechen(true, false);
        projekt->Add(dach.release());
        projekt->Refresh();
    }
    TVubSchicht* schicht(const char* name, const QString& datei)
    {
        auto* s = new TVubSchicht;
        s->Name = QString::fromUtf8(name);
        s->SetSchichtDatei(datei);
        projekt->NeueindeckungSchichten->Add(s);
        return s;
    }
    QString ziegel() const { return pool(QStringLiteral("Eindeckung/Tondachziegel.json")); }
    TVubTitel* manuellerTitel(const char* name, bool mitPosition = true)
    {
        auto* t = new TVubTitel;
        t->SetName(QString::fromUtf8(name));
        if (mitPosition) {
            auto* p = new TVubPosition;
            p->Name = QString::fromUtf8(name) + QStringLiteral(" pauschal");
            p->Langtext = {QStringLiteral("nach Aufwand")};
            t->Add(p);
        }
        projekt->AllgemeinePositionen->Add(t);
        return t;
    }
    QStringList titel() const
    {
        QStringList namen;
        for (int i = 0; i < projekt->Positionsgruppen->Count(); ++i)
            namen << static_cast<TVubTitel*>(projekt->Positionsgruppen->Items(i))->Name;
        return namen;
    }
    TVubTitel* gruppe(int i) const { return static_cast<TVubTitel*>(projekt->Positionsgruppen->Items(i)); }
    // Saved and opened again, as the program keeps it.
    void wiederOeffnen()
    {
        const QByteArray bytes = ProzessorProjektBytes(*projekt);
        std::unique_ptr<TProjekt> neu = ReadProzessorProjekt(bytes.constData(), qint32(bytes.size()));
        ASSERT_TRUE(neu);
        delete projekt;
        projekt = neu.release();
        AktuellesProjekt = projekt;
    }
    // The take-off types of the title's positions, in order.
    static std::vector<std::pair<int, int>> typen(const TVubTitel& t)
    {
        std::vector<std::pair<int, int>> result;
        for (int i = 0; i < t.Count(); ++i)
            if (auto* p = dynamic_cast<TVubPosition*>(t.Items(i)))
                result.emplace_back(int(p->MengenTyp.HauptTyp), int(p->MengenTyp.UnterTyp));
        return result;
    }
    static int erstesVon(const TVubTitel& t, std::pair<int, int> typ)
    {
        const auto v = typen(t);
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i] == typ)
                return int(i);
        return -1;
    }

    TProjekt* projekt = nullptr;
    QStringList warten, fortschritt;
    bool offen = false;
};

TEST_F(LVLauf, TheSampleHouseGetsAPricedLVWithoutAScriptError)
{
    haus();
    schicht("Neueindeckung", ziegel());
    CreateLV();
    ASSERT_EQ(titel(), QStringList{QStringLiteral("Neueindeckung")}) << messages.join(u'|').toStdString();
    const TVubTitel& t = *gruppe(0);
    ASSERT_GT(t.Count(), 3);
    for (int i = 0; i < t.Count(); ++i) {
        auto* p = dynamic_cast<TVubPosition*>(t.Items(i));
        ASSERT_TRUE(p);
        EXPECT_GT(p->VKPreis, 0) << p->Name.toStdString();
        EXPECT_EQ(p->Datenpool, ziegel());
        EXPECT_GT(p->Count(), 0) << p->Name.toStdString();
    }
    // Faces first, then the edges by type, then the points.
    EXPECT_EQ(typen(t).front().first, int(htDachflaechen));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(warten, QStringList{QStringLiteral("LV wird erstellt ...|Schicht | von 1 fertig")});
    EXPECT_EQ(fortschritt, QStringList{QStringLiteral("100/1")});
    EXPECT_FALSE(offen);
    ASSERT_TRUE(projekt->LVTitel);
    EXPECT_EQ(projekt->LVTitel->Count(), 1);
    EXPECT_EQ(ErstelltePositionen, nullptr);
}

// The generated LV through the shipped templates: every form shows the
// layer's title and positions with their real prices, times and articles.
TEST_F(LVLauf, TheSampleHousesLVPrintsThroughTheShippedTemplates)
{
    haus();
    schicht("Neueindeckung", ziegel());
    CreateLV();
    ASSERT_TRUE(projekt->LVTitel && projekt->LVTitel->Count() == 1);
    const auto* erste = dynamic_cast<TVubPosition*>(gruppe(0)->Items(0));
    ASSERT_TRUE(erste);
    QTemporaryDir tmp;
    const QString aus = qEnvironmentVariableIsSet("HUBRIN_FORMULAR_AUSGABE") ? qEnvironmentVariable("HUBRIN_FORMULAR_AUSGABE")
                                                                              : tmp.path();
    for (const auto& [typ, vorlage] : {std::pair{lvtLV, "LV_Standard"}, std::pair{lvtZeit, "Zeiten_Standard"},
                                       std::pair{lvtArtikel, "Artikel_Standard"}}) {
        SCOPED_TRACE(vorlage);
        const QString pdf = aus + u'/' + QLatin1String(vorlage) + QStringLiteral("_Walmdach.pdf");
        ASSERT_EQ(ErzeugeLVPdf(typ, QStringLiteral(HUBRIN_FORMULARE "/") + QLatin1String(vorlage) + ".rtf", pdf), QString());
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QStringLiteral("Seite 1 von"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral(" 0,00 €"))) << text.toStdString();
        if (typ != lvtArtikel) {
            EXPECT_TRUE(text.contains(QStringLiteral("Neueindeckung"))) << text.toStdString();
            EXPECT_TRUE(text.contains(erste->Name.left(20))) << text.toStdString();
        }
    }
}

// Placed walkways, steps and snow guards are priced: each once, in the parts
// pool's own layer when the build-up has one, else with the covering, whose
// pool brings the shared parts file along; a guard sold by the metre takes
// its length.
TEST_F(LVLauf, PlacedRoofSystemPartsBecomePositionsOnceInTheirLayer)
{
    haus();
    auto* dach = static_cast<TDach*>(projekt->Child(0));
    TFlaeche* flaeche = nullptr;
    for (int i = 0; i < dach->Count() && !flaeche; ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(dach->Child(i)); f && f->Typ == ftDach)
            flaeche = f;
    ASSERT_TRUE(flaeche);
    const auto setze = [&](TDachsystem* teil) {
        teil->Dachflaeche = flaeche;
        dach->GetDachsystemteile()->Add(teil);
    };
    setze(new TLaufrost(QStringLiteral("Langrost"), 0.8, 0.8, dsdbLangrost));
    setze(new TSteigTritt(MitGeometrie));
    setze(new TSchneefanggitter(3.0, 0));
    const QString teile = pool(QStringLiteral("Eindeckung/dachsystemteile.json"));
    struct Fall {
        const char* name;
        QStringList schichten;
        int titelDerTeile;
    };
    for (const Fall& f : {Fall{"nur die Eindeckung", {ziegel()}, 0}, Fall{"Eindeckung und Dachsystemteile", {ziegel(), teile}, 1},
                          Fall{"Dachsystemteile zuerst", {teile, ziegel()}, 0}}) {
        SCOPED_TRACE(f.name);
        projekt->NeueindeckungSchichten->Clear();
        projekt->Positionsgruppen->Clear();
        const char* namen[] = {"Eindeckung", "Teile"};
        for (int i = 0; i < f.schichten.size(); ++i)
            schicht(namen[f.schichten[i] == teile ? 1 : 0], f.schichten[i]);
        CreateLV();
        ASSERT_EQ(titel().size(), f.schichten.size()) << titel().join(u'|').toStdString();
        struct Erwartet {
            const char* name;
            double menge;
        };
        for (const Erwartet& e : {Erwartet{"Laufrost 800 x 250 mm mit Halter", 1},
                                  Erwartet{"Trittstufe für Tondachziegel", 1},
                                  Erwartet{"Schneefanggitter 200 mm mit Stützen", 3.0}}) {
            SCOPED_TRACE(e.name);
            int gefunden = 0;
            for (int g = 0; g < projekt->Positionsgruppen->Count(); ++g)
                for (int i = 0; i < gruppe(g)->Count(); ++i)
                    if (auto* p = dynamic_cast<TVubPosition*>(gruppe(g)->Items(i));
                        p && p->Name == QString::fromUtf8(e.name)) {
                        ++gefunden;
                        EXPECT_EQ(g, f.titelDerTeile) << "in " << gruppe(g)->Name.toStdString();
                        EXPECT_NEAR(p->Menge, e.menge, 1e-6);
                        EXPECT_GT(p->VKPreis, 0);
                    }
            EXPECT_EQ(gefunden, 1);
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(LVLauf, StandardTitlesTakeTheirPlacesAndManualTitlesComeFirst)
{
    haus();
    manuellerTitel("Lohnarbeiten");
    manuellerTitel("Eigene Arbeiten");
    manuellerTitel("Gerüst");
    TVubTitel* leer = manuellerTitel("Leer", false);
    manuellerTitel("baustelleneinrichtung");
    schicht("Neueindeckung", ziegel());
    // Two layers of one display text share one title.
    schicht("Neueindeckung", ziegel());
    CreateLV();
    EXPECT_EQ(titel(), (QStringList{QStringLiteral("baustelleneinrichtung"), QStringLiteral("Gerüst"),
                                    QStringLiteral("Eigene Arbeiten"), QStringLiteral("Neueindeckung"),
                                    QStringLiteral("Lohnarbeiten")}));
    EXPECT_EQ(fortschritt, (QStringList{QStringLiteral("50/1"), QStringLiteral("100/2")}));
    // The empty manual title left the groups but is still the user's.
    EXPECT_EQ(projekt->AllgemeinePositionen->Count(), 5);
    EXPECT_GE(projekt->AllgemeinePositionen->IndexOf(leer), 0);
    EXPECT_EQ(projekt->Positionsgruppen->IndexOf(leer), -1);
}

// A rebuild keeps the order of the titles as the roofer left it (a typed
// "Baustelleneinrichtung" after the roof, the roof after his own work); a
// title new to the LV follows them, wherever the generation puts it.
TEST_F(LVLauf, ARebuildKeepsTheOrderOfTheTitles)
{
    haus();
    schicht("Neueindeckung", ziegel());
    const struct {
        const char* fall;
        std::function<void()> ordnen;
        QStringList danach;
    } faelle[] = {
        {"a typed title after the roof",
         [this] { projekt->Positionsgruppen->Add(manuellerTitel("Baustelleneinrichtung")); },
         {QStringLiteral("Neueindeckung"), QStringLiteral("Baustelleneinrichtung")}},
        {"the roof moved behind the roofer's own work",
         [this] {
             projekt->Positionsgruppen->Add(manuellerTitel("Eigene Arbeiten"));
             projekt->Positionsgruppen->Add(projekt->Positionsgruppen->Extract(0));
         },
         {QStringLiteral("Baustelleneinrichtung"), QStringLiteral("Eigene Arbeiten"), QStringLiteral("Neueindeckung")}},
        {"a new layer",
         [this] { schicht("Unterdeckung", ziegel())->SetBezeichnung(QStringLiteral("Unterdeckung")); },
         {QStringLiteral("Baustelleneinrichtung"), QStringLiteral("Eigene Arbeiten"), QStringLiteral("Neueindeckung"),
          QStringLiteral("Unterdeckung")}},
        // The titles of the last offer keep their numbers.
        {"a new layer before the others",
         [this] {
             auto* s = new TVubSchicht;
             s->Name = QStringLiteral("Dachentwässerung");
             s->SetSchichtDatei(ziegel());
             s->SetBezeichnung(QStringLiteral("Dachentwässerung"));
             projekt->NeueindeckungSchichten->Insert(0, s);
         },
         {QStringLiteral("Baustelleneinrichtung"), QStringLiteral("Eigene Arbeiten"), QStringLiteral("Neueindeckung"),
          QStringLiteral("Unterdeckung"), QStringLiteral("Dachentwässerung")}},
    };
    CreateLV();
    ASSERT_EQ(titel(), QStringList{QStringLiteral("Neueindeckung")});
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        f.ordnen();
        projekt->BuildLVTitel();
        CreateLV();
        EXPECT_EQ(titel().join(u'|').toStdString(), f.danach.join(u'|').toStdString());
    }
}

// A rebuilt LV keeps what the roofer typed: a position he added to the
// layer's title, a typed quantity and a typed unit price on the positions
// the new LV makes for the same objects, with nothing twice. The typed
// values of a position whose object is gone are named before and dropped.
TEST_F(LVLauf, ARebuildKeepsWhatTheRooferTyped)
{
    haus();
    schicht("Neueindeckung", ziegel());
    CreateLV();
    ASSERT_EQ(titel(), QStringList{QStringLiteral("Neueindeckung")});
    TVubTitel& t = *gruppe(0);
    ASSERT_GT(t.Count(), 3);
    const int anzahl = t.Count();
    auto* flaeche = static_cast<TVubPosition*>(t.Items(0));
    auto* kante = static_cast<TVubPosition*>(t.Items(t.Count() - 1));
    ASSERT_NE(flaeche->CADLink.Art, claKeine);
    ASSERT_NE(kante->CADLink.Art, claKeine);
    const TCADLink flaechenLink = flaeche->CADLink, kantenLink = kante->CADLink;
    const TGUID flaechenLeistung = flaeche->LeistungGUID, kantenLeistung = kante->LeistungGUID;
    PositionsmengeSetzen(*flaeche, 111.111);
    PositionspreisSetzen(*kante, 99.99);
    auto* kamin = new TVubPosition;
    kamin->SetName(QStringLiteral("Kaminverwahrung Blei"));
    HandwertVermerken(*kamin, hwHinzugefuegt);
    PositionsmengeSetzen(*kamin, 1);
    PositionspreisSetzen(*kamin, 380);
    t.Add(kamin);
    EXPECT_TRUE(HandarbeitOhneObjekt(*projekt).isEmpty());

    CreateLV();
    ASSERT_EQ(titel(), QStringList{QStringLiteral("Neueindeckung")});
    TVubTitel& neu = *gruppe(0);
    EXPECT_EQ(neu.Count(), anzahl + 1);
    const auto finde = [&](const TCADLink& link, const TGUID& leistung) -> TVubPosition* {
        for (int i = 0; i < neu.Count(); ++i)
            if (auto* p = static_cast<TVubPosition*>(neu.Items(i));
                p->LeistungGUID == leistung && p->CADLink.Art == link.Art
                && std::equal(std::begin(p->CADLink.Werte), std::end(p->CADLink.Werte), std::begin(link.Werte)))
                return p;
        return nullptr;
    };
    ASSERT_TRUE(finde(flaechenLink, flaechenLeistung));
    EXPECT_DOUBLE_EQ(finde(flaechenLink, flaechenLeistung)->Menge, 111.111);
    ASSERT_TRUE(finde(kantenLink, kantenLeistung));
    EXPECT_DOUBLE_EQ(finde(kantenLink, kantenLeistung)->VKPreis, 99.99);
    auto* wieder = static_cast<TVubPosition*>(neu.Items(neu.Count() - 1));
    EXPECT_EQ(wieder->Name, QStringLiteral("Kaminverwahrung Blei"));
    EXPECT_DOUBLE_EQ(wieder->VKPreis, 380);

    // The edge the typed price belongs to is no more where it was, in a
    // project opened again, which has not yet seen it anywhere else.
    TVubPosition* getippt = finde(kantenLink, kantenLeistung);
    getippt->CADLink.Werte[0] += 100;
    getippt->ClearCADObjekt();
    getippt->CADFundort = TCADFundort{};
    EXPECT_EQ(HandarbeitOhneObjekt(*projekt), QStringList{QStringLiteral("Neueindeckung: ") + getippt->Name});
    CreateLV();
    TVubTitel& danach = *gruppe(0);
    EXPECT_EQ(danach.Count(), anzahl + 1);
    for (int i = 0; i < danach.Count(); ++i)
        EXPECT_NE(static_cast<TVubPosition*>(danach.Items(i))->VKPreis, 99.99) << i;
}

TEST_F(LVLauf, WithoutLayersOnlyTheManualTitlesStay)
{
    manuellerTitel("Lohnarbeiten");
    auto* alt = new TVubTitel;
    alt->SetName(QStringLiteral("Altes LV"));
    alt->Add(new TVubPosition);
    projekt->Positionsgruppen->Add(alt);
    CreateLV();
    EXPECT_EQ(titel(), QStringList{QStringLiteral("Lohnarbeiten")});
    EXPECT_EQ(warten, QStringList{QStringLiteral("LV wird erstellt ...|Schicht | von 0 fertig")});
    EXPECT_FALSE(offen);
}

TEST_F(LVLauf, TheEdgeOrderOfThePoolDecidesRidgeBeforeEaves)
{
    haus();
    // A copy of the sample pool with the ridge (12) put before the eaves (4).
    ASSERT_TRUE(LoadPl2(ziegel()));
    QByteArray folge;
    for (int i = 0; i < KantentypAnzahl; ++i)
        folge.append(char(i));
    folge[4] = char(ktFirst);
    folge[int(ktFirst)] = char(ktTraufe);
    Datenpool.Kantentypen = folge;
    const QString umgestellt = layer + QStringLiteral("/Eindeckung/Umgestellt.pl2");
    ASSERT_TRUE(SavePl2(umgestellt));
    FreeDatenpool();

    for (const auto& [datei, firstZuerst] : {std::pair{ziegel(), false}, std::pair{umgestellt, true}}) {
        SCOPED_TRACE(datei.toStdString());
        projekt->NeueindeckungSchichten->Clear();
        schicht("Neueindeckung", datei);
        CreateLV();
        ASSERT_EQ(titel().size(), 1) << messages.join(u'|').toStdString();
        const int first = erstesVon(*gruppe(0), {htDachkanten, ktFirst});
        const int traufe = erstesVon(*gruppe(0), {htDachkanten, ktTraufe});
        ASSERT_GE(first, 0);
        ASSERT_GE(traufe, 0);
        EXPECT_EQ(first < traufe, firstZuerst);
    }
}

TEST_F(LVLauf, AnEdgeWithoutPositionSkipsTheRestOfItsTypeOnly)
{
    haus();
    // A copy of the sample pool offering two hip services without a default,
    // its hips walked before the eaves.
    ASSERT_TRUE(LoadPl2(ziegel()));
    TVubBase* grate = Datenpool.Hauptcontainer->Child(htDachkanten)->Child(ktGrat);
    ASSERT_TRUE(grate && grate->Count() == 1);
    TVubBase* zweite = grate->Child(0)->Clone();
    static_cast<TVubLeistung*>(zweite)->Name += QStringLiteral(" mit Klammern");
    grate->Add(zweite);
    for (int i = 0; i < grate->Count(); ++i)
        grate->Child(i)->SetFlag(vbfStandard, false);
    QByteArray folge;
    for (int i = 0; i < KantentypAnzahl; ++i)
        folge.append(char(i));
    folge[int(ktTraufe)] = char(ktGrat);
    folge[int(ktGrat)] = char(ktTraufe);
    Datenpool.Kantentypen = folge;
    const QString zweiGrate = layer + QStringLiteral("/Eindeckung/ZweiGrate.pl2");
    ASSERT_TRUE(SavePl2(zweiGrate));
    FreeDatenpool();

    // No choice for the first hip: none for the other three, the eaves follow.
    int gefragt = 0;
    HauptleistungswahlHook = [&](const QList<TVubLeistung*>&) -> TVubLeistung* {
        ++gefragt;
        return nullptr;
    };
    schicht("Neueindeckung", zweiGrate);
    CreateLV();
    HauptleistungswahlHook = nullptr;
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(LVAbbruchStatus, lvaLaeuft);
    ASSERT_EQ(titel().size(), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(erstesVon(*gruppe(0), {htDachkanten, ktGrat}), -1);
    EXPECT_GE(erstesVon(*gruppe(0), {htDachkanten, ktTraufe}), 0);
    EXPECT_GE(erstesVon(*gruppe(0), {htDachkanten, ktFirst}), 0);
}

TEST_F(LVLauf, InADrainageLayerValleysComeLastAndTheGutterButtonTakesTheEaves)
{
    // An L-shaped hipped house: valleys at its inner corner.
    auto* winkel = new TWinkelbau();
    Zellen z({12, 10, 5, 4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 3, 40, 40, 40, 40, 40, 40});
    TStandardDachKalkRec ergebnis;
    winkel->KalkDach(ergebnis, z.refs);
    winkel->SaveOriginalFlaechen();
    projekt->Add(winkel);
    projekt->Refresh();
    // The clay-tile pool in a drainage folder (ASCII spelling).
    const QString ordner = layer + QStringLiteral("/Entwaesserung");
    ASSERT_TRUE(QDir().mkpath(ordner));
    for (const char* name : {"Tondachziegel.pl2", "dachsystemteile.pl2"})
        ASSERT_TRUE(QFile::copy(layer + QStringLiteral("/Eindeckung/") + QLatin1String(name),
                                ordner + u'/' + QLatin1String(name)));
    schicht("Rinnen", ordner + QStringLiteral("/Tondachziegel.pl2"));

    for (const bool knopf : {false, true}) {
        SCOPED_TRACE(knopf ? "gutter button down" : "gutter button up");
        LVErzeugungHooks.RinnenButtonGedrueckt = [knopf] { return knopf; };
        CreateLV();
        ASSERT_EQ(titel(), QStringList{QStringLiteral("Rinnen")}) << messages.join(u'|').toStdString();
        const auto v = typen(*gruppe(0));
        const int kehle = erstesVon(*gruppe(0), {htDachkanten, ktKehle});
        ASSERT_GE(kehle, 0);
        for (size_t i = size_t(kehle); i < v.size(); ++i)
            EXPECT_EQ(v[i], (std::pair<int, int>{htDachkanten, ktKehle})) << i;
        EXPECT_EQ(erstesVon(*gruppe(0), {htDachkanten, ktTraufe}) >= 0, !knopf);
        EXPECT_GE(erstesVon(*gruppe(0), {htDachkanten, ktFirst}), 0);
    }
}

TEST_F(LVLauf, NoToTheMissingOutletChangesNothing)
{
    haus();
    schicht("Neueindeckung", ziegel());
    auto* rinne = new TRinne;
    rinne->Add(new TRinnenPunkt(RPunkt{0, 0, 3}, epUnbekannt));
    projekt->Rinnen->Add(rinne);
    auto* alt = new TVubTitel;
    alt->SetName(QStringLiteral("Altes LV"));
    projekt->Positionsgruppen->Add(alt);
    LVAbbruchStatus = lvaAbgebrochen;
    MessageHandler h;
    h.messageDlg = [this](const QString& text, TMsgDlgType, TMsgDlgButtons, int) {
        messages << text;
        return mrNo;
    };
    SetMessageHandler(h);
    CreateLV();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Mindestens eine Rinne hat keinen Ablauf!\rFortsetzen?")});
    EXPECT_EQ(titel(), QStringList{QStringLiteral("Altes LV")});
    EXPECT_EQ(LVAbbruchStatus, lvaAbgebrochen);
    EXPECT_TRUE(warten.isEmpty());
}

TEST_F(LVLauf, ACancelledChoiceEndsTheRunWithTheLayerTitleEmpty)
{
    haus();
    schicht("Neueindeckung", ziegel());
    schicht("Zweite", ziegel());
    int gefragt = 0;
    VariantDialogHook = [&](TVubLeistung&, TVariantChoices*, bool, TCADBase*, bool) {
        ++gefragt;
        LVAbbruchStatus = lvaAbgebrochen;
        return false;
    };
    CreateLV();
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(LVAbbruchStatus, lvaAbgebrochen);
    // The first layer's positions were dropped, the second layer never ran.
    ASSERT_EQ(titel(), QStringList{QStringLiteral("Neueindeckung")});
    EXPECT_EQ(gruppe(0)->Count(), 0);
    EXPECT_EQ(fortschritt, QStringList{QStringLiteral("50/1")});
    EXPECT_FALSE(offen);
    EXPECT_EQ(ErstelltePositionen, nullptr);
}

TEST_F(LVLauf, AnExceptionLeavesWithTheWaitWindowClosedAndTheChoicesCleaned)
{
    haus();
    schicht("Neueindeckung", ziegel());
    auto* wahl = new TVubTitel;
    wahl->Add(new TVubTitel);
    projekt->Leistungsauswahl->Add(wahl);
    projekt->Leistungsauswahl->Add(new TVubTitel);
    // Thrown inside the walk of the layer.
    LVErzeugungHooks.RinnenButtonGedrueckt = []() -> bool { throw std::runtime_error("kaputt"); };
    EXPECT_THROW(CreateLV(), std::runtime_error);
    EXPECT_FALSE(offen);
    EXPECT_EQ(projekt->Leistungsauswahl->Count(), 1);
    EXPECT_EQ(fortschritt, QStringList{QStringLiteral("100/1")});
    EXPECT_EQ(ErstelltePositionen, nullptr);
}

TEST_F(LVLauf, AnIncludeWithoutItsBraceLeavesWithTheWaitWindowClosedAndTheChoicesCleaned)
{
    haus();
    // A copy of the sample pool whose roof-face service has a quantity script
    // with an unclosed include.
    ASSERT_TRUE(LoadPl2(ziegel()));
    TVubBase* flaechen = Datenpool.Hauptcontainer->Child(htDachflaechen)->Child(1);
    ASSERT_TRUE(flaechen && flaechen->Count() > 0);
    TVubBase* leistung = flaechen->Child(0);
    TVubKalkLink* link = nullptr;
    for (int i = 0; i < leistung->Count() && !link; ++i)
        link = dynamic_cast<TVubKalkLink*>(leistung->Child(i));
    ASSERT_TRUE(link);
    link->GetTextList() = QStringList{QStringLiteral("{$I Lattung"), QStringLiteral("Menge := 1;")};
    const QString kaputt = layer + QStringLiteral("/Eindeckung/OffenesInclude.pl2");
    ASSERT_TRUE(SavePl2(kaputt));
    FreeDatenpool();

    schicht("Neueindeckung", kaputt);
    auto* wahl = new TVubTitel;
    wahl->Add(new TVubTitel);
    projekt->Leistungsauswahl->Add(wahl);
    projekt->Leistungsauswahl->Add(new TVubTitel);
    EXPECT_THROW(CreateLV(), Exception);
    EXPECT_FALSE(offen);
    EXPECT_EQ(projekt->Leistungsauswahl->Count(), 1);
    EXPECT_EQ(ErstelltePositionen, nullptr);
}

TEST(LVErzeugungSchicht, ADrainageLayerIsKnownByEitherSpelling)
{
    const struct {
        const char* datei;
        bool entwaesserung;
    } faelle[] = {
        {"/daten/Schichten/Dach/Entwässerung/Rinne.pl2", true},
        {"/daten/Schichten/Dach/ENTWAESSERUNG/Rinne.pl2", true},
        {"/daten/Schichten/Dach/Entwasserung/Rinne.pl2", false},
        {"/daten/Schichten/Dach/Eindeckung/Ziegel.pl2", false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(IstEntwaesserungsSchicht(QString::fromUtf8(f.datei)), f.entwaesserung) << f.datei;
    TVubSchicht s;
    s.Name = QStringLiteral("Ziegel");
    EXPECT_EQ(SchichtAnzeigetext(s), QStringLiteral("Ziegel"));
    s.Bezeichnung = QStringLiteral("Neueindeckung Hauptdach");
    EXPECT_EQ(SchichtAnzeigetext(s), QStringLiteral("Neueindeckung Hauptdach"));
}

} // namespace

// Quantities of the roof for which no layer has a Leistung are said once at
// the end, with their amounts; what one layer prices is no gap, and the
// walls' lines are no part of a roofing offer.
TEST_F(LVLauf, QuantitiesWithoutALeistungAreSaidOnceWithTheirAmounts)
{
    haus();
    double grate = 0;
    TKantenTypInfo* info = projekt->TypKanten->Info(ktGrat);
    for (int i = 0; info && i < info->Count(); ++i)
        grate += static_cast<TCADBase*>(info->Items(i))->GetMenge(true);
    ASSERT_GT(grate, 0);
    const QString abriss = pool(QStringLiteral("Abbruch/Abriß.json"));
    const struct {
        std::vector<QString> schichten;
        const char* gesagt;
    } faelle[] = {
        {{abriss}, "Für diese Mengen gibt es keine Leistung: "},
        {{abriss, ziegel()}, nullptr},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.schichten.size());
        projekt->NeueindeckungSchichten->Clear();
        for (const QString& datei : fall.schichten)
            schicht("Schicht", datei);
        messages.clear();
        CreateLV();
        QStringList luecken;
        for (const QString& m : std::as_const(messages))
            if (m.startsWith(QStringLiteral("Für diese Mengen")))
                luecken << m;
        if (!fall.gesagt) {
            EXPECT_TRUE(luecken.isEmpty()) << luecken.join(u'|').toStdString();
            continue;
        }
        ASSERT_EQ(luecken.size(), 1) << messages.join(u'|').toStdString();
        const QString text = luecken[0];
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(fall.gesagt)));
        EXPECT_TRUE(text.contains(QStringLiteral("Grat ") + Format(QStringLiteral("%.3f m"), {grate})))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Gratanfang 4 Stk"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Wandabschluss"))) << text.toStdString();
    }
}

// The slate hip (12 x 9 m, 45°): its module prices the faces and edges and
// works the hip's start and ends into the hip's courses. Beside it a layer
// without those Leistungen (drainage, demolition) reports no gap: what the
// LV prices is no gap, and no roof point of a slate roof either. A dormer
// face of the roof's pitch is priced in the roof's group, the dormer's
// cheeks, the chimney's connections and the window's frame by the slate.
TEST_F(LVLauf, WhatACoveringModulePricesIsNoGapBesideAnotherLayer)
{
    const ScopedChange<QString> basis(BaseFolder, base.path() + u'/');
    const QString schiefer = pool(QStringLiteral("Vudureredi/Altdeutsch.json"));
    const QString abriss = pool(QStringLiteral("Abbruch/Abriß.json"));
    const auto walm = [](TProjekt& p, QString& meldung) { return BaueWalmhaus(p, meldung, 12, 9, 45) != nullptr; };
    // The sample gable with a gable dormer of its own pitch, a chimney and a window.
    const auto mitGaube = [](TProjekt& p, QString& meldung) {
        return BaueBeispielhausMitGaubeKaminUndFenster(p, meldung, 35, 35);
    };
    const struct {
        const char* was;
        std::function<bool(TProjekt&, QString&)> haus;
        std::vector<QString> davor;
        bool entwaesserung;
    } faelle[] = {
        {"Walmdach mit Dachentwässerung", walm, {}, true},
        {"Walmdach mit Abbruch", walm, {abriss}, false},
        {"Walmdach mit Abbruch und Dachentwässerung", walm, {abriss}, true},
        {"Satteldach mit Gaube, Kamin, Dachfenster und Dachentwässerung", mitGaube, {}, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        delete AktuellesProjekt;
        projekt = new TProjekt;
        AktuellesProjekt = projekt;
        QString meldung;
        ASSERT_TRUE(fall.haus(*projekt, meldung)) << meldung.toStdString();
        for (const QString& datei : fall.davor)
            schicht("Abbruch", datei);
        schicht("Schiefer", schiefer);
        if (fall.entwaesserung) {
            ASSERT_TRUE(EnsureEntwaesserungsSchicht(*projekt));
        }
        messages.clear();
        CreateLV();
        // The module hands back the project it priced.
        projekt = AktuellesProjekt;
        for (const QString& m : std::as_const(messages))
            EXPECT_FALSE(m.startsWith(QStringLiteral("Für diese Mengen"))) << m.toStdString();
        const int t = int(titel().indexOf(QStringLiteral("Schieferdeckung Altdeutsch")));
        ASSERT_GE(t, 0) << titel().join(u'|').toStdString();
        std::map<std::pair<int, int>, double> gepreist;
        for (const auto& typ : typen(*gruppe(t)))
            gepreist[typ] += 1;
        for (const TKantentyp k : {ktTraufe, ktFirst})
            EXPECT_GT((gepreist[{int(htDachkanten), int(k)}]), 0) << int(k);
        EXPECT_GT((gepreist[{int(htDachflaechen), int(dftStandard)}]), 0);
    }
}
// The standard flat roofs priced with the shipped flat-roof pool: every
// face, edge and point they make has a Leistung with a price and a text,
// and the LV names no quantity as without a Leistung. The rectangle of
// 20 x 15 m with 0,5 m parapets all round, the same with eaves, verge and
// rising wall beside a parapet, and the L shape with its inner corners.
TEST_F(LVLauf, TheFlatRoofPoolPricesEveryPartOfTheStandardFlatRoofs)
{
    const ScopedChange<QString> basis(BaseFolder, base.path() + u'/');
    const struct {
        const char* was;
        std::function<std::unique_ptr<TStdFlachdach>()> neu;
        std::vector<TFlachdachWandTyp> waende; // one for all
        std::vector<std::pair<int, int>> erwartet;
    } faelle[] = {
        {"Rechteck 20 x 15 m mit Attika",
         [] {
             auto d = std::make_unique<TRechtEckFlachdach>();
             d->Wand(0)->SetLaenge(20);
             d->Wand(1)->SetLaenge(15);
             return d;
         },
         {fdwtAttika},
         {{htDachkanten, ktWandlagerkehle},
          {htDachkanten, ktAttikaAussen},
          {htDachkanten, ktAttikaInnen},
          {htDachpunkte, ptAussenecke},
          {htDachpunkte, ptAttikaAussenecke}}},
        {"Rechteck mit Traufe, Ortgang, Attika und aufgehender Wand",
         [] { return std::make_unique<TRechtEckFlachdach>(); },
         {fdwtTraufe, fdwtOrtgang, fdwtAttika, fdwtAufGWand},
         {}},
        {"L mit Attika", [] { return std::make_unique<TLFlachdach>(); }, {fdwtAttika}, {}},
        {"L mit Traufe", [] { return std::make_unique<TLFlachdach>(); }, {fdwtTraufe}, {}},
        {"L mit Ortgang", [] { return std::make_unique<TLFlachdach>(); }, {fdwtOrtgang}, {}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        delete AktuellesProjekt;
        projekt = new TProjekt;
        AktuellesProjekt = projekt;
        std::unique_ptr<TStdFlachdach> dach = fall.neu();
        for (int i = 0; i < dach->WandAnzahl(); ++i)
            dach->Wand(i)->SetWandtyp(fall.waende[fall.waende.size() == 1 ? 0 : size_t(i)]);
        dach->IntersectFlaechen(false, false);
        TCADBase* haus = dach.get();
        projekt->Add(dach.release());
        projekt->Refresh();
        std::set<std::pair<int, int>> aufmass;
        for (int i = 0; i < haus->Count(); ++i)
            if (TCADBase* f = haus->Child(i); f && f->GetMengenTyp().HauptTyp == htDachflaechen)
                aufmass.insert({htDachflaechen, f->GetMengenTyp().UnterTyp});
        // The walls' own lines and points belong to no roofing offer.
        for (int t = 0; t < KantentypAnzahl; ++t)
            if (TKantenTypInfo* info = projekt->TypKanten->Info(TKantentyp(t));
                info && info->Count() > 0 && t != ktWandVerb && t != ktWand && t != ktWandabschlussoben)
                aufmass.insert({htDachkanten, t});
        for (int t = 1; t < DachpunktTypAnzahl; ++t)
            if (TDachpunktInfo* info = projekt->TypPunkte->Info(TDachPunktTyp(t));
                info && info->Count() > 0 && t != ptWandpunkt)
                aufmass.insert({htDachpunkte, t});
        for (const auto& typ : fall.erwartet)
            EXPECT_TRUE(aufmass.count(typ)) << typ.first << "/" << typ.second << " in the take-off";

        schicht("Flachdach", pool(QStringLiteral("Flachdach/Kunststoffbahn.json")));
        messages.clear();
        CreateLV();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        std::set<std::pair<int, int>> gepreist;
        for (int t = 0; t < projekt->Positionsgruppen->Count(); ++t)
            for (int i = 0; i < gruppe(t)->Count(); ++i)
                if (auto* p = dynamic_cast<TVubPosition*>(gruppe(t)->Items(i)); p && !IstTextposition(*p)) {
                    SCOPED_TRACE(p->Name.toStdString());
                    gepreist.insert({p->MengenTyp.HauptTyp, p->MengenTyp.UnterTyp});
                    EXPECT_GT(p->VKPreis, 0.0);
                    EXPECT_GT(p->Menge, 0.0);
                    EXPECT_FALSE(p->Langtext.isEmpty());
                }
        for (const auto& typ : aufmass)
            EXPECT_TRUE(gepreist.count(typ)) << typ.first << "/" << typ.second << " priced";
    }
}

// The sample houses after the gutter dimensioning: the gable house's two
// gutters with an outlet each, the hip house's ring gutter with its outlet
// in a corner. The drainage layer the project gets prices the gutters by
// the metre, every outlet with its downpipe down from the gutter's height,
// every end and corner piece, and the LV names no quantity as without a
// Leistung.
TEST_F(LVLauf, TheDrainageLayerPricesGuttersOutletsAndDownpipes)
{
    const ScopedChange<QString> basis(BaseFolder, base.path() + u'/');
    QString meldung;
    ASSERT_TRUE(BaueBeispielhaus(*projekt, meldung)) << meldung.toStdString();
    std::vector<dachtest::Planpunkt> grundriss = dachtest::Rechteck(10, 8);
    for (auto& p : grundriss)
        p.x += 20;
    auto walm = dachtest::DachAusGrundriss(grundriss, 40, 6, 0.5);
    walm->IntersectFlaechen(true, false);
    projekt->Add(walm.release());
    projekt->SetRinnenAktiv(1);
    projekt->RebuildRinnen();
    ASSERT_EQ(projekt->Rinnen->Count(), 3);
    for (int r = 0; r < projekt->Rinnen->Count(); ++r) {
        auto* rinne = static_cast<TRinne*>(projekt->Rinnen->Child(r));
        if (rinne->Geschlossen) {
            TRinnenPunkt* ecke = rinne->Punkt(0);
            ASSERT_EQ(ecke->Typ, epAussenwinkel);
            ecke->Typ = RinnenpunktWandeln(ecke->Typ, true).Neu;
        } else {
            auto* ablauf = new TRinnenPunkt(RinnenablaufPosition(rinne->Punkt(0)->GetPosition(),
                                                                 rinne->Punkt(1)->GetPosition(), 0.65),
                                            epAblauf);
            ablauf->Kante = rinne->Punkt(0)->Kante;
            rinne->Insert(1, ablauf);
        }
    }
    schicht("Neueindeckung", pool(QStringLiteral("Eindeckung/Betondachstein.json")));
    ASSERT_TRUE(EnsureEntwaesserungsSchicht(*projekt));
    LVErzeugungHooks.RinnenButtonGedrueckt = [] { return true; };
    CreateLV();
    EXPECT_TRUE(messages.isEmpty()) << "no gap, no script error: " << messages.join(u'|').toStdString();
    ASSERT_TRUE(titel().contains(QStringLiteral("Dachentwässerung"))) << titel().join(u'|').toStdString();
    TVubTitel* entwaesserung = gruppe(int(titel().indexOf(QStringLiteral("Dachentwässerung"))));

    // Per take-off type: the quantity priced and the downpipe metres and
    // clamps of its outlets (the gable's gutters hang at 2.97 m, the hip
    // house's at 5.97 m: 2 and 5 m down to the standpipe).
    struct Summe {
        double menge = 0, fallrohr = 0, schellen = 0;
    };
    std::map<std::pair<int, int>, Summe> summen;
    for (int i = 0; i < entwaesserung->Count(); ++i) {
        auto* p = dynamic_cast<TVubPosition*>(entwaesserung->Items(i));
        ASSERT_TRUE(p);
        SCOPED_TRACE(p->Name.toStdString());
        EXPECT_GT(p->VKPreis, 0.0);
        EXPECT_FALSE(p->Langtext.isEmpty());
        Summe& s = summen[{int(p->MengenTyp.HauptTyp), int(p->MengenTyp.UnterTyp)}];
        s.menge += p->Menge;
        for (int j = 0; j < p->Count(); ++j)
            if (const TVubProjektKalkulation* z = p->Zeile(j); z && !z->Mengeneinheit.startsWith(QStringLiteral("Min"))) {
                EXPECT_GT(z->Menge, 0.0) << z->Name.toStdString();
                EXPECT_GT(z->Preis, 0.0) << z->Name.toStdString();
                if (z->Name.startsWith(QStringLiteral("Fallrohr DN")))
                    s.fallrohr += z->Menge * p->Menge;
                if (z->Name.startsWith(QStringLiteral("Fallrohrschelle")))
                    s.schellen += z->Menge * p->Menge;
            }
    }
    double rinnen = 0;
    for (int i = 0; i < projekt->TypKanten->Info(ktDachrinne)->Count(); ++i)
        rinnen += projekt->TypKanten->Info(ktDachrinne)->Kante(i)->GetMenge(true);
    EXPECT_NEAR(rinnen, 2 * 11 + 2 * 11.1 + 2 * 9.1, 1e-6);
    const struct {
        std::pair<int, int> typ;
        double menge, fallrohr, schellen;
    } erwartet[] = {
        {{htDachkanten, ktDachrinne}, rinnen, 0, 0},
        {{htEntwaesserungsPunkte, epAblauf}, 2, 2 * 2, 2 * 2},
        {{htEntwaesserungsPunkte, epAussenwinkelMitAblauf}, 1, 5, 4},
        {{htEntwaesserungsPunkte, epAussenwinkel}, 3, 0, 0},
        {{htEntwaesserungsPunkte, epBodenlinks}, 2, 0, 0},
        {{htEntwaesserungsPunkte, epBodenrechts}, 2, 0, 0},
    };
    for (const auto& e : erwartet) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(e.typ.first).arg(e.typ.second).toStdString());
        EXPECT_NEAR(summen[e.typ].menge, e.menge, 1e-6);
        EXPECT_NEAR(summen[e.typ].fallrohr, e.fallrohr, 1e-9);
        EXPECT_NEAR(summen[e.typ].schellen, e.schellen, 1e-9);
    }
}

// The downpipe the LV prices at an outlet is the one the gutter
// dimensioning takes for it: without outlet data the d_i of its eaves'
// nominal size (the project's 333: 80 mm; an eaves set to 400: 100 mm),
// else the outlet's, or the downpipe's own; a size the pool has not is
// priced with the next larger one.
TEST_F(LVLauf, EachOutletIsPricedWithTheDownpipeTheGutterDimensioningTakes)
{
    const ScopedChange<QString> basis(BaseFolder, base.path() + u'/');
    const struct {
        qint32 traufe; // the nominal size set for both eaves, 0: none
        bool daten;
        qint32 di, fallleitung; // entered: the outlet's d_i, the downpipe's own
        qint32 dimensionierung; // the downpipe the dimensioning calculates with
        const char* dn;         // and the one priced
    } faelle[] = {
        {0, false, 0, 0, 80, "DN 80"},     {400, false, 0, 0, 100, "DN 100"}, {0, true, 100, 0, 100, "DN 100"},
        {0, true, 80, 100, 100, "DN 100"}, {0, true, 80, 120, 120, "DN 120"}, {0, true, 80, 60, 60, "DN 80"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(QStringLiteral("Traufe NM %1, d_i %2, Fallleitung %3")
                         .arg(fall.traufe)
                         .arg(fall.di)
                         .arg(fall.fallleitung)
                         .toStdString());
        delete AktuellesProjekt;
        projekt = new TProjekt;
        AktuellesProjekt = projekt;
        QString meldung;
        ASSERT_TRUE(BaueBeispielhaus(*projekt, meldung)) << meldung.toStdString();
        projekt->SetRinnenAktiv(1);
        projekt->RebuildRinnen();
        ASSERT_EQ(projekt->Rinnen->Count(), 2);
        for (int r = 0; r < projekt->Rinnen->Count(); ++r) {
            auto* rinne = static_cast<TRinne*>(projekt->Rinnen->Child(r));
            auto* ablauf = new TRinnenPunkt(
                RinnenablaufPosition(rinne->Punkt(0)->GetPosition(), rinne->Punkt(1)->GetPosition(), 0.65), epAblauf);
            ablauf->Kante = rinne->Punkt(0)->Kante;
            rinne->Insert(1, ablauf);
            if (!fall.daten)
                continue;
            // The data the outlet dialog keeps beside the run.
            auto* daten = new TRinnenPunkt(ablauf->GetPosition(), epAblauf);
            SetzeAblaufVorgabe(daten->Ablauf, 333);
            daten->Ablauf.HatAblauf = true;
            daten->Ablauf.Di = fall.di;
            daten->Ablauf.FallleitungDi = fall.fallleitung;
            projekt->Rinnenpunkte->Add(daten);
        }
        TRDAuswertung auswertung;
        RDAuswerten(auswertung, nullptr);
        if (fall.traufe > 0) {
            ASSERT_EQ(auswertung.Traufen.size(), 2u);
            for (qint32 i = 0; i < 2; ++i)
                RDSetzeNennmass(auswertung, i, fall.traufe);
            RDAuswerten(auswertung, nullptr);
        }
        EXPECT_TRUE(RDLVMengen(auswertung).contains(QStringLiteral("2 × Fallleitung d_i %1 mm (Länge nicht angegeben)")
                                                        .arg(fall.dimensionierung)))
            << RDLVMengen(auswertung).join(u'|').toStdString();

        schicht("Neueindeckung", ziegel());
        ASSERT_TRUE(EnsureEntwaesserungsSchicht(*projekt));
        messages.clear();
        CreateLV();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        const int t = int(titel().indexOf(QStringLiteral("Dachentwässerung")));
        ASSERT_GE(t, 0) << titel().join(u'|').toStdString();
        int ablaeufe = 0;
        for (int i = 0; i < gruppe(t)->Count(); ++i) {
            auto* p = dynamic_cast<TVubPosition*>(gruppe(t)->Items(i));
            if (!p || p->MengenTyp != TMengenTyp{htEntwaesserungsPunkte, epAblauf})
                continue;
            ++ablaeufe;
            const QString dn = QString::fromUtf8(fall.dn);
            EXPECT_EQ(p->Name.toStdString(), (QStringLiteral("Rinnenablauf mit Fallrohr ") + dn).toStdString());
            EXPECT_TRUE(p->Langtext.join(u' ').contains(QStringLiteral("Fallrohr ") + dn + QStringLiteral(" mit zwei")))
                << p->Langtext.join(u' ').toStdString();
            QStringList teile;
            for (int j = 0; j < p->Count(); ++j)
                if (const TVubProjektKalkulation* z = p->Zeile(j); z && z->Name.contains(QStringLiteral("DN "))) {
                    teile << z->Name;
                    EXPECT_TRUE(z->Name.contains(dn)) << z->Name.toStdString();
                    EXPECT_GT(z->Preis, 0.0) << z->Name.toStdString();
                    // The gable's gutters hang at 2.97 m: 2 m of downpipe down to the standpipe.
                    if (z->Name.startsWith(QStringLiteral("Fallrohr DN"))) {
                        EXPECT_EQ(z->Menge, 2.0);
                    }
                }
            EXPECT_EQ(teile.size(), 6) << teile.join(u'|').toStdString();
        }
        EXPECT_EQ(ablaeufe, 2);
    }
}

// Every piece a gutter run can hold is priced by the drainage pool with its
// scripts run, whatever the point's type; a high point alone is no piece.
// Without a gutter point (a hand-entered quantity) the downpipe keeps the
// line's own length.
TEST_F(LVLauf, EveryGutterPieceIsPricedAndItsScriptsRun)
{
    const QString datei = pool(QStringLiteral("Entwasserung/Valzink/Dachentwasserung.json"));
    std::vector<std::unique_ptr<TRinnenPunkt>> punkte;
    TVubTitel titel;
    {
        TLVSchichtlauf lauf(titel, datei);
        for (int typ = epInnenwinkel; typ <= epGehrungsAussenwinkelFallendMitAblauf; ++typ) {
            punkte.push_back(std::make_unique<TRinnenPunkt>(RPunkt{0, 0, 6.4}, TEntwaesserungspunktTyp(typ)));
            lauf.AuswertenRinnenpunkt(punkte.back().get());
            ASSERT_EQ(LVAbbruchStatus, lvaLaeuft);
        }
        lauf.PositionenAbschliessen();
        for (TVubPosition* p : lauf.Positionen)
            for (int i = 0; i < p->Count(); ++i)
                if (TVubProjektKalkulation* z = p->Zeile(i))
                    RunKalkScript(*z, *p);
        lauf.Positionen.clear();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    std::set<int> gepreist;
    for (int i = 0; i < titel.Count(); ++i) {
        auto* p = dynamic_cast<TVubPosition*>(titel.Child(i));
        ASSERT_TRUE(p);
        SCOPED_TRACE(p->Name.toStdString());
        gepreist.insert(p->MengenTyp.UnterTyp);
        EXPECT_GT(p->VKPreis, 0.0);
        for (int j = 0; j < p->Count(); ++j)
            if (const TVubProjektKalkulation* z = p->Zeile(j); z && z->Name.startsWith(QStringLiteral("Fallrohr DN"))) {
                // 6.4 m up: 6 m down to the standpipe, a piece onto a lower roof 1 m.
                EXPECT_EQ(z->Menge, p->MengenTyp.UnterTyp == epFlaechenAuslauf ? 1.0 : 6.0);
            }
        p->ClearCADObjekt();
    }
    for (int typ = epInnenwinkel; typ <= epGehrungsAussenwinkelFallendMitAblauf; ++typ)
        EXPECT_EQ(gepreist.count(typ), typ == epHochpunkt || typ == epUnbekannt ? 0u : 1u) << typ;

    // A quantity typed by hand for an outlet: no gutter point, no height.
    TManuelleMasse hand;
    std::unique_ptr<TVubPosition> p(PositionFuerMengenTyp(datei, {htEntwaesserungsPunkte, epAblauf}, &hand, QString()));
    ASSERT_TRUE(p);
    for (int i = 0; i < p->Count(); ++i)
        if (TVubProjektKalkulation* z = p->Zeile(i)) {
            RunKalkScript(*z, *p);
            if (z->Name.startsWith(QStringLiteral("Fallrohr DN"))) {
                EXPECT_EQ(z->Menge, 2.0);
            }
        }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// The rebuild keeps typed work only for the same Leistung in the same
// variant at the same object: after another variant of the tiles is chosen,
// the face's new position has the price of its variant, not the one typed
// for the old variant. A name and unit typed over a generated position stay.
TEST_F(LVLauf, ARebuildKeepsATypedNameAndUnitAndGivesAnotherVariantItsOwnPrice)
{
    haus();
    schicht("Neueindeckung", ziegel());
    CreateLV();
    // The positions of the layer's title whose name starts so.
    const auto positionen = [&](const char* anfang) {
        std::vector<TVubPosition*> liste;
        for (int i = 0; i < gruppe(0)->Count(); ++i)
            if (auto* p = dynamic_cast<TVubPosition*>(gruppe(0)->Items(i));
                p && p->Name.startsWith(QString::fromUtf8(anfang)))
                liste.push_back(p);
        return liste;
    };
    const char* deckung = "Tondachziegeldeckung mit";
    const std::vector<TVubPosition*> flaechen = positionen(deckung);
    ASSERT_EQ(flaechen.size(), 4u) << "one per face of the hip roof";
    const TCADBase* getippteFlaeche = flaechen[0]->GetCADObjekt();
    const qint64 alteVariante = flaechen[0]->Variantenindex;
    PositionspreisSetzen(*flaechen[0], 99.99);
    ASSERT_FALSE(positionen("Traufe").empty());
    TVubPosition* traufe = positionen("Traufe")[0];
    // The cut makes its edges anew: the edge is known again by its link.
    ASSERT_NE(traufe->CADLink.Art, claKeine);
    const TCADLink getippteKante = traufe->CADLink;
    const QString name = QStringLiteral("Dachfläche in Doppeldeckung, Sonderfarbe");
    PositionsnameSetzen(*traufe, name);
    PositionseinheitSetzen(*traufe, QStringLiteral("qm"));

    projekt->GewaehlteVarianten.Add(QStringLiteral("Ausführung"), {QStringLiteral("Sturmsicher")});
    CreateLV();
    TVubPosition *neueFlaeche = nullptr, *andereFlaeche = nullptr;
    for (TVubPosition* p : positionen(deckung))
        if (p->GetCADObjekt() == getippteFlaeche)
            neueFlaeche = p->Variantenindex != alteVariante ? p : neueFlaeche;
        else
            andereFlaeche = p;
    ASSERT_TRUE(neueFlaeche && andereFlaeche) << "the face is priced in the variant chosen";
    ASSERT_EQ(andereFlaeche->Variantenindex, neueFlaeche->Variantenindex);
    EXPECT_NE(neueFlaeche->VKPreis, 99.99);
    EXPECT_DOUBLE_EQ(neueFlaeche->VKPreis, andereFlaeche->VKPreis) << "the price of its variant, as the other faces";
    int amGetippten = 0;
    for (TVubPosition* p : positionen(deckung))
        amGetippten += p->GetCADObjekt() == getippteFlaeche;
    EXPECT_EQ(amGetippten, 1) << "the face is charged once, not in the old variant beside the new one";

    TVubPosition* umbenannt = nullptr;
    for (int i = 0; i < gruppe(0)->Count(); ++i)
        if (auto* p = dynamic_cast<TVubPosition*>(gruppe(0)->Items(i));
            p && p->CADLink.Art == getippteKante.Art
            && std::equal(std::begin(p->CADLink.Werte), std::end(p->CADLink.Werte), std::begin(getippteKante.Werte)))
            umbenannt = p;
    ASSERT_TRUE(umbenannt);
    EXPECT_EQ(umbenannt->Name.toStdString(), name.toStdString());
    EXPECT_EQ(umbenannt->Mengeneinheit.toStdString(), "qm");
}

// Enter on a quantity as the LV shows it (three decimals) types nothing: a
// cut-out of 6,11 m² made in the 38,181 m² face afterwards is deducted at
// the rebuild.
TEST_F(LVLauf, AQuantityConfirmedAsShownFollowsTheDrawing)
{
    haus();
    schicht("Neueindeckung", ziegel());
    CreateLV();
    TVubPosition* position = static_cast<TVubPosition*>(gruppe(0)->Items(0));
    auto* flaeche = dynamic_cast<TFlaeche*>(position->GetCADObjekt());
    ASSERT_TRUE(flaeche);
    ASSERT_NEAR(position->Menge, 38.181, 5e-4);
    PositionsmengeSetzen(*position, *LVZahl(FormatFloat(QStringLiteral("0.000"), position->Menge)));

    // 2 m along the eaves and 3,055 m up the slope, about the face's middle.
    REbene ebene;
    ASSERT_FALSE(CalcEbene(flaeche->Punkt(0)->GetPosition(), flaeche->Punkt(1)->GetPosition(),
                           flaeche->Punkt(2)->GetPosition(), ebene));
    RPunkt mitte{0, 0, 0};
    for (int i = 0; i < flaeche->Count(); ++i)
        mitte = {mitte.X + flaeche->Punkt(i)->X / flaeche->Count(), mitte.Y + flaeche->Punkt(i)->Y / flaeche->Count(), 0};
    const double tief = 3.055 * std::cos(40 * M_PI / 180) / 2;
    std::vector<RPunkt> ecken;
    for (auto [dx, dy] : {std::pair{-1.0, -tief}, {-1.0, tief}, {1.0, tief}, {1.0, -tief}})
        ecken.push_back({mitte.X + dx, mitte.Y + dy, CalcEbeneZ(ebene, mitte.X + dx, mitte.Y + dy)});
    flaeche->Fehlflaechen->Add(CreateFromArray<TFlaeche>(ecken, ftDach, itFehl, 0).release());
    flaeche->Optionen &= quint8(~(foEinzelflaechenGueltig | foZerlegt));
    projekt->Refresh();

    CreateLV();
    int amObjekt = 0;
    for (int i = 0; i < gruppe(0)->Count(); ++i)
        if (auto* p = dynamic_cast<TVubPosition*>(gruppe(0)->Items(i)); p && p->GetCADObjekt() == flaeche) {
            ++amObjekt;
            EXPECT_NEAR(p->Menge, 32.071, 5e-4);
        }
    EXPECT_EQ(amObjekt, 1);
}

namespace {

// The positions of the title whose name begins with the text.
std::vector<TVubPosition*> PositionenNamens(const TVubTitel& t, const char* name)
{
    std::vector<TVubPosition*> gefunden;
    for (int i = 0; i < t.Count(); ++i)
        if (auto* p = dynamic_cast<TVubPosition*>(t.Items(i)); p && p->Name.startsWith(QString::fromUtf8(name)))
            gefunden.push_back(p);
    return gefunden;
}

} // namespace

// The roofer's walk on a gable of the page's defaults: unit prices typed on
// the left verges and the ridge, the house moved 1 m to the right, then
// turned by 30 degrees. Both edges are still there, moved: the LV counts as
// current, nothing is named as lost, and a rebuilt LV charges the typed
// prices once each.
TEST_F(LVLauf, TypedPricesGoWithTheirEdgesWhenTheHouseMovesOrTurns)
{
    auto satteldach = std::make_unique<TSattelDach>();
    TWerteArrayKopie werte = MakeWerteArrayCopy({12, 9, 0.6, 0.6, 0.6, 0.6, 3, 3, 45, 45});
    TStandardDachKalkRec ergebnis;
    satteldach->KalkDach(ergebnis, werte.Werte);
    ASSERT_EQ(ergebnis.Status, 0);
    satteldach->SaveOriginalFlaechen();
    TDach* dach = satteldach.release();
    projekt->Add(dach);
    projekt->Verschneiden();
    schicht("Betondachstein", pool(QStringLiteral("Eindeckung/Betondachstein.json")));
    CreateLV();
    ASSERT_EQ(titel(), QStringList{QStringLiteral("Betondachstein")});
    const int anzahl = gruppe(0)->Count();
    const std::vector<TVubPosition*> ortgaenge = PositionenNamens(*gruppe(0), "Ortgang links");
    const std::vector<TVubPosition*> firste = PositionenNamens(*gruppe(0), "First ");
    ASSERT_EQ(ortgaenge.size(), 2u);
    ASSERT_EQ(firste.size(), 1u);
    for (TVubPosition* p : ortgaenge)
        PositionspreisSetzen(*p, 50);
    PositionspreisSetzen(*firste[0], 70);

    const struct {
        const char* fall;
        std::function<void()> bewegen;
    } faelle[] = {
        {"moved 1 m", [&] { dach->Verschieben(1, 0, 0); }},
        {"turned by 30 degrees", [&] { dach->DrehenGrad({0, 0, 0}, 0, 0, 30); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        LVGrundlageMerken(*projekt);
        f.bewegen();
        projekt->Verschneiden();
        // What the LV is made from is as it was: the LV asks nothing.
        EXPECT_EQ(LVGrundlageGeaendert(*projekt), TLVAenderung::Keine);
        EXPECT_TRUE(HandarbeitOhneObjekt(*projekt).isEmpty()) << HandarbeitOhneObjekt(*projekt).join(u'|').toStdString();
        CreateLV();
        ASSERT_EQ(titel(), QStringList{QStringLiteral("Betondachstein")});
        EXPECT_EQ(gruppe(0)->Count(), anzahl) << "nothing twice";
        const std::vector<TVubPosition*> o = PositionenNamens(*gruppe(0), "Ortgang links");
        const std::vector<TVubPosition*> fi = PositionenNamens(*gruppe(0), "First ");
        ASSERT_EQ(o.size(), 2u);
        ASSERT_EQ(fi.size(), 1u);
        for (TVubPosition* p : o) {
            EXPECT_DOUBLE_EQ(p->VKPreis, 50);
            EXPECT_TRUE(p->GetCADObjekt());
        }
        EXPECT_DOUBLE_EQ(fi[0]->VKPreis, 70);
    }
}

// The roofer's walk on an L house with a roof window and a shed dormer:
// unit prices typed on the window's top connection and on the dormer's
// roof break, the house turned by 30 degrees and moved, the project saved
// and opened again. Then the window is deleted and the project saved and
// opened: the question names the window's typed price alone, and the
// rebuilt LV charges nothing of the window and the roof break once, at the
// typed price. Then the dormer goes: its typed price is named and not charged.
TEST_F(LVLauf, ADeletedObjectsTypedPositionsGoAndNothingIsChargedBesideItsTwin)
{
    auto lhaus = dachtest::DachAusGrundriss({{0, 0}, {12, 0}, {12, 10}, {7, 10}, {7, 5}, {0, 5}}, 40, 3, 0.5);
    lhaus->IntersectFlaechen(true, false);
    projekt->Add(lhaus.release());
    projekt->Refresh();
    auto* fenster = new TDachFenster;
    fenster->CreateFromPunkte(TDachFenster::Rechteckecken(0.78, 1.4));
    fenster->Verschieben(9.5 - 0.39, 1.5, 20);
    projekt->Add(fenster);
    fenster->PlaceOnDachflaeche();
    auto gaube = std::make_unique<TSchleppGaube>();
    Zellen z({1.5, 0.3, 0.3, 0.3, 22, 0.15, 0, 0, 0, 0, 1.5});
    TStandardDachKalkRec r;
    gaube->KalkDach(r, z.refs, false);
    ASSERT_EQ(r.Status, 0);
    gaube->SaveOriginalFlaechen();
    gaube->BackupOriginalFlaechen();
    gaube->FreiBeweglich = true;
    gaube->Verschieben(3, 0.8, 0);
    gaube->PlatziereGaube(nullptr, true);
    projekt->Add(gaube.release());
    projekt->Verschneiden();
    schicht("Betondachstein", pool(QStringLiteral("Eindeckung/Betondachstein.json")));
    CreateLV();
    ASSERT_EQ(titel(), QStringList{QStringLiteral("Betondachstein")});
    const char* const oben = "Dachfenster oben mit Eindeckrahmen anschließen";
    const char* const bruch = "Dachbruch mit Knickblech ausbilden";
    ASSERT_EQ(PositionenNamens(*gruppe(0), oben).size(), 1u);
    ASSERT_EQ(PositionenNamens(*gruppe(0), bruch).size(), 1u);
    PositionspreisSetzen(*PositionenNamens(*gruppe(0), oben)[0], 80);
    PositionspreisSetzen(*PositionenNamens(*gruppe(0), bruch)[0], 60);
    const int anzahl = gruppe(0)->Count();

    for (int i = 0; i < projekt->Count(); ++i) {
        projekt->Child(i)->DrehenGrad({0, 0, 0}, 0, 0, 30);
        projekt->Child(i)->Verschieben(4, -2, 0);
    }
    projekt->Verschneiden();
    ASSERT_NO_FATAL_FAILURE(wiederOeffnen());
    EXPECT_TRUE(HandarbeitOhneObjekt(*projekt).isEmpty()) << HandarbeitOhneObjekt(*projekt).join(u'|').toStdString();

    // The house, the window, the dormer.
    projekt->DeleteAndFree(1);
    projekt->Verschneiden();
    ASSERT_NO_FATAL_FAILURE(wiederOeffnen());
    EXPECT_EQ(HandarbeitOhneObjekt(*projekt), QStringList{QStringLiteral("Betondachstein: ") + QString::fromUtf8(oben)});
    CreateLV();
    EXPECT_TRUE(PositionenNamens(*gruppe(0), oben).empty());
    const std::vector<TVubPosition*> brueche = PositionenNamens(*gruppe(0), bruch);
    ASSERT_EQ(brueche.size(), 1u) << "the typed one in place of the new one";
    EXPECT_DOUBLE_EQ(brueche[0]->VKPreis, 60);
    EXPECT_LT(gruppe(0)->Count(), anzahl) << "the window's connections went with it";

    projekt->DeleteAndFree(1);
    projekt->Verschneiden();
    EXPECT_EQ(HandarbeitOhneObjekt(*projekt), QStringList{QStringLiteral("Betondachstein: ") + QString::fromUtf8(bruch)});
    CreateLV();
    EXPECT_TRUE(PositionenNamens(*gruppe(0), bruch).empty());
}

// A typed position whose link an older program dropped when it saved (its
// object was not found then) knows no object: the rebuild gives its typed
// price to the position it makes for the same Leistung, never one beside it.
TEST_F(LVLauf, ATypedPositionWithoutItsLinkStandsInForItsTwin)
{
    haus();
    schicht("Neueindeckung", ziegel());
    CreateLV();
    TVubTitel& t = *gruppe(0);
    const int anzahl = t.Count();
    auto* letzte = static_cast<TVubPosition*>(t.Items(anzahl - 1));
    ASSERT_NE(letzte->CADLink.Art, claKeine);
    const TGUID leistung = letzte->LeistungGUID;
    int gleiche = 0;
    for (int i = 0; i < anzahl; ++i)
        gleiche += static_cast<TVubPosition*>(t.Items(i))->LeistungGUID == leistung;
    PositionspreisSetzen(*letzte, 99.99);
    letzte->SetCADObjekt(nullptr);
    letzte->CADLink = TCADLink{};
    EXPECT_TRUE(HandarbeitOhneObjekt(*projekt).isEmpty());
    CreateLV();
    TVubTitel& neu = *gruppe(0);
    EXPECT_EQ(neu.Count(), anzahl);
    int getippt = 0, danach = 0;
    for (int i = 0; i < neu.Count(); ++i)
        if (auto* p = static_cast<TVubPosition*>(neu.Items(i)); p->LeistungGUID == leistung) {
            ++danach;
            getippt += p->VKPreis == 99.99;
        }
    EXPECT_EQ(danach, gleiche);
    EXPECT_EQ(getippt, 1);
}

// A pre-text the roofer deleted from the LV stays deleted: no later LV
// makes it again, neither after the project was saved and opened nor when
// the variants are chosen anew. A text has no time: the time list has no
// line for it.
TEST_F(LVLauf, ADeletedPreTextStaysDeletedAndATextHasNoTime)
{
    const ScopedChange<QString> basis(BaseFolder, base.path() + u'/');
    QString meldung;
    ASSERT_TRUE(BaueWalmhaus(*projekt, meldung, 12, 9, 40)) << meldung.toStdString();
    schicht("Schiefer", pool(QStringLiteral("Vudureredi/Altdeutsch.json")));
    CreateLV();
    projekt = AktuellesProjekt;
    const auto vortexte = [this] {
        int n = 0;
        for (int g = 0; g < projekt->Positionsgruppen->Count(); ++g)
            n += int(PositionenNamens(*gruppe(g), "Vorbemerkung").size());
        return n;
    };
    const int t = int(titel().indexOf(QStringLiteral("Schieferdeckung Altdeutsch")));
    ASSERT_GE(t, 0);
    const std::vector<TVubPosition*> vor = PositionenNamens(*gruppe(t), "Vorbemerkung");
    ASSERT_EQ(vor.size(), 1u);
    TZeitenListe zeiten;
    zeiten.Aufbauen(projekt, true);
    for (const TTimeItem* z : zeiten.Zeilen())
        if (const TVubPosition* p = ZeitPosition(*z)) {
            EXPECT_FALSE(p->Name.startsWith(QStringLiteral("Vorbemerkung"))) << "a text's time line";
        }
    zeiten.Leeren();

    // As the LV tree deletes it.
    VortextGeloescht(*projekt, *vor[0]);
    delete gruppe(t)->Extract(vor[0]);
    projekt->BuildLVTitel();
    const struct {
        const char* fall;
        std::function<void()> vorher;
    } faelle[] = {
        {"LV neu erstellt", [] {}},
        {"gespeichert und wieder geöffnet", [this] { wiederOeffnen(); }},
        {"Varianten neu gewählt", [] { ClearProjektVarianten(); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        ASSERT_NO_FATAL_FAILURE(f.vorher());
        CreateLV();
        projekt = AktuellesProjekt;
        ASSERT_TRUE(titel().contains(QStringLiteral("Schieferdeckung Altdeutsch")));
        EXPECT_EQ(vortexte(), 0);
    }
}
