// The LV's money through its generation over the shipped sample pools:
// laying values from the covering layer, prices from the parts the scripts
// left, remembered prices and times, changed rates, and the sample house
// with a chimney and a roof window whose offer and files carry one figure
// per position.
#include "DachTestSupport.h"
#include "DatapoolTestSupport.h"
#include "SampleTestSupport.h"

#include "building/Dach.h"
#include "building/Dachfenster.h"
#include "building/Kamin.h"
#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "datapool/vubBetraege.h"
#include "datapool/vubKalkTypes.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLeistungswahl.h"
#include "datapool/vubLoader.h"
#include "datapool/vubLookups.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubTitel.h"
#include "foundation/globals.h"
#include "lv/Artikelsummen.h"
#include "lv/Kalkulationssaetze.h"
#include "lv/LVErzeugung.h"
#include "lv/LVStatus.h"
#include "project/Projekt.h"

#include <cmath>
#include <map>

using namespace pooltest;

namespace {

class LVGeld : public SampleFixture {
protected:
    void SetUp() override
    {
        SampleFixture::SetUp();
        ResetLVAbbruchStatus();
        VariantDialogHook = NimmAngebot;
        projekt = new TProjekt;
        AktuellesProjekt = projekt;
    }
    void TearDown() override
    {
        VariantDialogHook = nullptr;
        GespeichertePreise.reset();
        GespeicherteZeiten.reset();
        delete AktuellesProjekt;
        AktuellesProjekt = nullptr;
        ResetLVAbbruchStatus();
        SampleFixture::TearDown();
    }
    QString beton() const { return pool(QStringLiteral("Eindeckung/Betondachstein.json")); }
    QString ziegel() const { return pool(QStringLiteral("Eindeckung/Tondachziegel.json")); }

    TDach* haus()
    {
        QString meldung;
        auto* h = dynamic_cast<TDach*>(BaueBeispielhaus(*projekt, meldung));
        EXPECT_TRUE(h) << meldung.toStdString();
        return h;
    }
    // The covering layer as the layer frame makes it: with its face and
    // verge positions, whose verge elements give the laying grid its ends.
    void eindeckung(const QString& datei)
    {
        auto* s = new TVubSchicht;
        s->Name = QStringLiteral("Neueindeckung");
        s->SetSchichtDatei(datei);
        ASSERT_TRUE(LoadPl2(datei));
        TVariantChoices wahl;
        const auto hole = [&](TMengenTyp typ) {
            return CreatePosForMengenTyp(datei, typ, &wahl, nullptr, {}, false, nullptr, nullptr, false);
        };
        s->SetPosition(hole({htDachflaechen, 1}));
        s->SetOrtgangLinks(hole({htDachkanten, ktOrtLinks}));
        s->SetOrtgangRechts(hole({htDachkanten, ktOrtRechts}));
        FreeDatenpool();
        projekt->NeueindeckungSchichten->Add(s);
    }
    // Every face of the buildings takes the laying values of the pool that
    // happens to be loaded, as a house inserted before the layer was chosen.
    void verlegtMit(const QString& datei)
    {
        FreeDatenpool();
        if (!datei.isEmpty())
            ASSERT_TRUE(LoadPl2(datei));
        for (TFlaeche* f : flaechen())
            f->CalcVerlegeParameter();
        FreeDatenpool();
    }
    std::vector<TFlaeche*> flaechen() const
    {
        std::vector<TFlaeche*> result;
        for (int i = 0; i < projekt->Count(); ++i)
            if (auto* d = dynamic_cast<TDach*>(projekt->Child(i)))
                for (int j = 0; j < d->Count(); ++j)
                    if (auto* f = dynamic_cast<TFlaeche*>(d->Child(j)))
                        result.push_back(f);
        return result;
    }
    std::vector<TVubPosition*> einzelpositionen() const
    {
        std::vector<TVubPosition*> result;
        for (int g = 0; projekt->Positionsgruppen && g < projekt->Positionsgruppen->Count(); ++g)
            for (int i = 0; i < projekt->Positionsgruppen->Items(g)->Count(); ++i)
                if (auto* p = dynamic_cast<TVubPosition*>(projekt->Positionsgruppen->Items(g)->Items(i)))
                    result.push_back(p);
        return result;
    }
    static double preisAusTeilen(const TVubPosition& p)
    {
        std::unique_ptr<TVubPosition> k(static_cast<TVubPosition*>(p.Clone()));
        k->CalcVKPreis();
        return k->VKPreis;
    }
    // "Änderungen übernehmen" on the article page without an edit.
    void artikelUebernehmen()
    {
        const std::unique_ptr<TVubContainer> liste = projekt->GetArtikelliste();
        std::vector<TArtikelItem*> zeilen;
        for (int i = 0; i < liste->Count(); ++i)
            zeilen.push_back(dynamic_cast<TArtikelItem*>(liste->Items(i)));
        ArtikelsummenUebernehmen(*projekt, zeilen);
    }
    static const TVubProjektKalkulation* zeile(const TVubPosition& p, const char* artikelnummer)
    {
        for (int i = 0; i < p.Count(); ++i)
            if (const TVubProjektKalkulation* z = p.Zeile(i); z && z->Artikelnummer == QLatin1String(artikelnummer))
                return z;
        return nullptr;
    }

    TProjekt* projekt = nullptr;
};

// A face's laying values come from its covering layer when the LV is made:
// a house laid out while another pool was loaded gets the same LV.
TEST_F(LVGeld, TheLayingValuesComeFromTheCoveringLayerWhateverPoolWasLoaded)
{
    std::vector<double> netto;
    for (const bool mitZiegeln : {false, true}) {
        SCOPED_TRACE(mitZiegeln);
        delete AktuellesProjekt;
        projekt = new TProjekt;
        AktuellesProjekt = projekt;
        haus();
        eindeckung(beton());
        verlegtMit(mitZiegeln ? ziegel() : beton());
        CreateLV();
        ASSERT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        for (TFlaeche* f : flaechen())
            if (f->Alpha < 80) {
                // The concrete tile's range at 35°: 32 to 34,5 cm (the clay tile's starts at 32,5).
                EXPECT_DOUBLE_EQ(f->VerlegeParameter[6], 0.32);
                EXPECT_DOUBLE_EQ(f->VerlegeParameter[7], 0.345);
            }
        netto.push_back(LVBetraege(projekt->LVTitel.get()).Netto);
    }
    EXPECT_EQ(netto[0], netto[1]);
}

// The quantity scripts change a position's parts; its price is made from
// what they leave, so taking over the article sums moves no price.
TEST_F(LVGeld, APositionIsPricedOnThePartsItsScriptsLeftIt)
{
    haus();
    eindeckung(beton());
    verlegtMit(beton());
    CreateLV();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    int ortgaenge = 0;
    std::map<TVubPosition*, double> vorher;
    for (TVubPosition* p : einzelpositionen()) {
        SCOPED_TRACE(p->Name.toStdString());
        EXPECT_NEAR(p->VKPreis, preisAusTeilen(*p), 1e-9);
        if (const TVubProjektKalkulation* stein = zeile(*p, "BD-1003")) {
            ++ortgaenge;
            // One verge tile per batten row, not the pool's 3,03 per metre.
            EXPECT_LT(std::fabs(stein->Menge - 3.03), 0.1);
            EXPECT_NE(stein->Menge, 3.03);
        }
        vorher[p] = p->VKPreis;
    }
    EXPECT_GT(ortgaenge, 0);
    artikelUebernehmen();
    for (auto [p, preis] : vorher)
        EXPECT_NEAR(p->VKPreis, preis, 1e-9) << p->Name.toStdString();
}

// The prices and times the user remembered, which the article and time
// lists show, are those of a new LV.
TEST_F(LVGeld, RememberedPricesAndTimesAreInTheNewLV)
{
    haus();
    eindeckung(beton());
    verlegtMit(beton());
    CreateLV();
    TVubPosition* flaeche = nullptr;
    for (TVubPosition* p : einzelpositionen())
        if (p->MengenTyp.HauptTyp == htDachflaechen && zeile(*p, "BD-1001"))
            flaeche = p;
    ASSERT_TRUE(flaeche);
    const TVubProjektKalkulation* stein = zeile(*flaeche, "BD-1001");
    EXPECT_EQ(stein->Preis, 1.20);
    GespeichertePreise = std::make_unique<TVubSaveArtikelList>();
    GespeichertePreise->AddOrUpdate(new TVubArtikelSave(quint32(stein->SourceID), 1.25));
    GespeicherteZeiten = std::make_unique<TVubSaveLstKalkList>();
    GespeicherteZeiten->AddOrUpdate(new TVubLstKalkSave(flaeche->Datenpool, flaeche->LeistungGUID, QString(), 40, 0));

    CreateLV();
    for (TVubPosition* p : einzelpositionen())
        if (const TVubProjektKalkulation* z = zeile(*p, "BD-1001")) {
            SCOPED_TRACE(p->Name.toStdString());
            EXPECT_EQ(z->Preis, 1.25);
            if (p->LeistungGUID == flaeche->LeistungGUID) {
                EXPECT_DOUBLE_EQ(p->SumBaustellenzeit(), 40);
            }
            EXPECT_NEAR(p->VKPreis, preisAusTeilen(*p), 1e-9);
        }
    std::map<TVubPosition*, double> vorher;
    for (TVubPosition* p : einzelpositionen())
        vorher[p] = p->VKPreis;
    artikelUebernehmen();
    for (auto [p, preis] : vorher)
        EXPECT_NEAR(p->VKPreis, preis, 1e-9) << p->Name.toStdString();
}

// A changed surcharge on material reaches the positions made with the old
// one; a position with a surcharge of its own keeps it.
TEST_F(LVGeld, AChangedSurchargeReachesThePositionsOfTheLV)
{
    haus();
    eindeckung(beton());
    verlegtMit(beton());
    CreateLV();
    const std::vector<TVubPosition*> positionen = einzelpositionen();
    ASSERT_GT(positionen.size(), 2u);
    positionen[1]->gpm = 12;
    positionen[1]->CalcVKPreis();
    TKalkulationssaetze alt = KalkulationssaetzeAus(UserSettings);
    TKalkulationssaetze neu = alt;
    neu.gpm = alt.gpm + 2;
    ASSERT_TRUE(KalkulationssaetzeUebernehmen(*projekt, alt, neu));
    for (TVubPosition* p : positionen) {
        SCOPED_TRACE(p->Name.toStdString());
        EXPECT_EQ(p->gpm, p == positionen[1] ? 12 : neu.gpm);
        EXPECT_NEAR(p->VKPreis, preisAusTeilen(*p), 1e-9);
    }
    for (int t = 0; t < projekt->LVTitel->Count(); ++t)
        for (int i = 0; i < projekt->LVTitel->Items(t)->Count(); ++i) {
            auto* s = dynamic_cast<TVubPosition*>(projekt->LVTitel->Items(t)->Items(i));
            double gesamt = 0;
            for (const TVubPosition* e : s->GetEinzelpositionen())
                gesamt += e->Menge * e->VKPreis;
            EXPECT_NEAR(s->VKPreis, gesamt / s->Menge, 1e-9) << s->Name.toStdString();
        }
    EXPECT_FALSE(KalkulationssaetzeUebernehmen(*projekt, neu, neu));
}

// Each position prices its articles with the project's remembered choice:
// the clay ridge tile in "Anthrazit" sells at 5,60 € on every ridge, not
// at the first position's colour, and a colour its price rules name is
// allowed.
TEST_F(LVGeld, EveryPositionPricesItsArticleInTheRememberedColour)
{
    haus();
    eindeckung(ziegel());
    verlegtMit(ziegel());
    projekt->GewaehlteVarianten.Add(QStringLiteral("Farbe"), {QStringLiteral("Anthrazit")});
    CreateLV();
    int firste = 0;
    for (TVubPosition* p : einzelpositionen())
        if (const TVubProjektKalkulation* z = zeile(*p, "TZ-1002")) {
            SCOPED_TRACE(p->Name.toStdString());
            ++firste;
            EXPECT_EQ(z->Preis, 5.60);
        }
    EXPECT_GT(firste, 0);
    // One position after another: the second takes the colour remembered
    // since the first, not the first one's.
    ASSERT_TRUE(LoadPl2(ziegel()));
    const auto first = [&](const QStringList& farbe) {
        TVariantChoices wahl;
        if (!farbe.isEmpty())
            wahl.append({QStringLiteral("Farbe"), farbe});
        std::unique_ptr<TVubPosition> p(CreatePosForMengenTyp(ziegel(), {htDachkanten, ktFirst}, &wahl, nullptr, {},
                                                               false, nullptr, nullptr, false));
        const TVubProjektKalkulation* z = p ? zeile(*p, "TZ-1002") : nullptr;
        return z ? z->Preis : -1.0;
    };
    EXPECT_EQ(first({}), 4.90);
    EXPECT_EQ(first({QStringLiteral("Anthrazit")}), 5.60);
    EXPECT_EQ(first({QStringLiteral("Kupferbraun")}), 5.20);
}

} // namespace
