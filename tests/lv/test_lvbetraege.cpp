// The LV's money through its generation over the shipped sample pools:
// laying values from the covering layer, prices from the parts the scripts
// left, remembered prices and times, changed rates, and the sample house
// with a chimney and a roof window whose offer and files carry one figure
// per position.
#include "DachTestSupport.h"
#include "DatapoolTestSupport.h"
#include "SampleTestSupport.h"
#include "support/TestSupport.h"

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
#include "lv/LVFormulare.h"
#include "lv/LVProjektDaten.h"
#include "trade/GaebExport.h"
#include "trade/HandelEdifactU.h"
#include "trade/IdsWarenkorb.h"
#include "trade/PreisanfrageAustausch.h"
#include "trade/PreisanfrageDateien.h"
#include "trade/UglAustausch.h"
#include "lv/LVStatus.h"
#include "project/Haustext.h"
#include "project/Projekt.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <iomanip>
#include <map>
#include <numbers>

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
        if (!datei.isEmpty()) {
            ASSERT_TRUE(LoadPl2(datei));
        }
        for (TFlaeche* f : flaechen())
            f->CalcVerlegeParameter();
        FreeDatenpool();
    }
    // A roof window laid onto the roof face below it, as the window page places it.
    void fensterSetzen(double breite, double hoehe, double x)
    {
        auto* fenster = new TDachFenster();
        fenster->CreateFromPunkte(TDachFenster::Rechteckecken(breite, hoehe));
        fenster->Verschieben(x, 1, 8);
        projekt->Add(fenster);
        fenster->PlaceOnDachflaeche();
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

// A hip roof's triangular ends are laid as its other faces: the batten rows
// fitted to their rafter length, so the whole roof takes one gauge and one
// price. 12 x 9 m at 36°: 34,1 cm on every face, the 35 cm gauge at 64,63 €
// (the ends took the mean 33,25 cm and the 33 cm gauge at 64,86 €).
TEST_F(LVGeld, EveryFaceOfAHipRoofTakesTheGaugeOfItsRafterLength)
{
    QString meldung;
    ASSERT_TRUE(BaueWalmhaus(*projekt, meldung, 12, 9, 36)) << meldung.toStdString();
    eindeckung(beton());
    CreateLV();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    double dach = 0;
    for (TFlaeche* f : flaechen())
        if (f->Typ == ftDach) {
            EXPECT_NEAR(f->Lattabstand, 0.3412, 1e-4) << f->Count() << " corners";
            dach += f->GetMenge(true);
        }
    std::vector<const TVubPosition*> deckung;
    for (int t = 0; t < projekt->LVTitel->Count(); ++t)
        for (int i = 0; i < projekt->LVTitel->Items(t)->Count(); ++i)
            if (auto* p = dynamic_cast<TVubPosition*>(projekt->LVTitel->Items(t)->Items(i));
                p && p->MengenTyp.HauptTyp == htDachflaechen)
                deckung.push_back(p);
    ASSERT_EQ(deckung.size(), 1u) << "one face service for the whole roof";
    EXPECT_NEAR(deckung[0]->Menge, dach, 1e-3);
    EXPECT_NEAR(deckung[0]->VKPreis, 64.63, 0.005);
}

// The faces of one pitch take one pitch range: 12 x 9 m at 30°, once
// intersected, gives two faces 29,9999999999999° and two 30,000000000000025°;
// each is on the end of the concrete tile's ranges 22-30° and 30-60° and takes
// the first, 31 to 33,5 cm (two faces were laid at 0,33709, two at 0,31726).
TEST_F(LVGeld, TheFacesOfOnePitchTakeOnePitchRange)
{
    QString meldung;
    ASSERT_TRUE(BaueWalmhaus(*projekt, meldung, 12, 9, 30)) << meldung.toStdString();
    projekt->Verschneiden();
    eindeckung(beton());
    CreateLV();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    bool schief = false;
    for (TFlaeche* f : flaechen())
        if (f->Typ == ftDach) {
            SCOPED_TRACE(testing::Message() << std::setprecision(17) << f->GetNeigung() << "°");
            schief |= f->GetNeigung() != 30;
            EXPECT_EQ(f->VerlegeParameter[6], 0.31);
            EXPECT_EQ(f->VerlegeParameter[7], 0.335);
            EXPECT_NEAR(f->Lattabstand, 0.31726, 1e-5);
        }
    EXPECT_TRUE(schief) << "the pitches as the corners give them";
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
    const TGUID leistung = flaeche->LeistungGUID; // the new LV frees the old positions

    CreateLV();
    for (TVubPosition* p : einzelpositionen())
        if (const TVubProjektKalkulation* z = zeile(*p, "BD-1001")) {
            SCOPED_TRACE(p->Name.toStdString());
            EXPECT_EQ(z->Preis, 1.25);
            if (p->LeistungGUID == leistung) {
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

// The supplier's prices of a price request are the roofer's: taken over on
// "Artikelsummen", they stay through every new LV ("LV neu erstellen",
// variants kept), whichever way the supplier answered, and the LV charges
// them on every position of the article.
TEST_F(LVGeld, TheSuppliersPricesStayThroughEveryRebuild)
{
    haus();
    eindeckung(beton());
    verlegtMit(beton());
    CreateLV();
    // 90 % of the pool's price, in whole cents.
    const auto angeboten = [](const TArtikelItem& a) { return std::round(a.Preis * 90) / 100; };
    const auto cent = [](double preis) { return QString::number(std::llround(preis * 100)); };
    const struct {
        const char* weg;
        std::function<void(const std::vector<TArtikelItem*>&)> antwort;
    } faelle[] = {
        {"UGL-Angebot",
         [&](const std::vector<TArtikelItem*>& artikel) {
             const auto satz = [](std::initializer_list<std::pair<int, QString>> felder) {
                 QByteArray s(200, ' ');
                 for (const auto& [spalte, text] : felder)
                     s.replace(spalte - 1, text.size(), text.toLatin1());
                 return s + "\r\n";
             };
             QByteArray ugl = satz({{1, QStringLiteral("KOP")}, {24, QStringLiteral("PA")}, {26, QStringLiteral("A1")},
                                    {91, QStringLiteral("ANG-1")}, {114, QStringLiteral("EUR")}, {117, QStringLiteral("04.00")}});
             for (size_t i = 0; i < artikel.size(); ++i) {
                 const double basis = artikel[i]->Preisbasis > 0 ? artikel[i]->Preisbasis : 1;
                 ugl += satz({{1, QStringLiteral("POA")}, {24, artikel[i]->Artikelnummer}, {39, QStringLiteral("00000001000")},
                              {141, QStringLiteral("0")}, {142, cent(angeboten(*artikel[i]) / basis).rightJustified(11, u'0')},
                              {163, QStringLiteral("P%1").arg(i + 1)}, {184, QStringLiteral("STK")}});
             }
             QTemporaryDir ordner;
             const QString datei = ordner.filePath(QStringLiteral("B0250315.001"));
             QFile f(datei);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(ugl + satz({{1, QStringLiteral("END")}}));
             f.close();
             QStringList log;
             EXPECT_EQ(LeseUglAngebot(artikel, datei, log), int(artikel.size())) << log.join(u'\n').toStdString();
         }},
        {"IDS-Connect-Warenkorb",
         [&](const std::vector<TArtikelItem*>& artikel) {
             QString posten;
             for (size_t i = 0; i < artikel.size(); ++i)
                 posten += QStringLiteral("<OrderItem><RefItems><Customer>%1</Customer></RefItems><ArtNo>%2</ArtNo>"
                                          "<NetPrice>%3</NetPrice><PriceBasis>%4</PriceBasis></OrderItem>")
                               .arg(i + 1)
                               .arg(artikel[i]->Artikelnummer)
                               .arg(angeboten(*artikel[i]), 0, 'f', 2)
                               .arg(artikel[i]->Preisbasis > 0 ? artikel[i]->Preisbasis : 1);
             const QByteArray korb =
                 (QStringLiteral("<?xml version=\"1.0\"?><w:Warenkorb xmlns:w=\"http://www.itek.de/Shop-Anbindung/Warenkorb/\">"
                                 "<WarenkorbInfo><RueckgabeKZ>Angebot</RueckgabeKZ><Version>2.5</Version></WarenkorbInfo>"
                                 "<w:Order><OrderInfo><OfferNo>O-1</OfferNo><InquiryNo>A-1</InquiryNo></OrderInfo>") +
                  posten + QStringLiteral("</w:Order></w:Warenkorb>"))
                     .toUtf8();
             QStringList log;
             EXPECT_EQ(ApplyIdsRueckgabe(artikel, korb, QStringLiteral("Großhandel"), log), int(artikel.size()));
         }},
        {"Dateiaustausch",
         [&](const std::vector<TArtikelItem*>& artikel) {
             QByteArray antwort = "1;\r\nH;Firma;\r\nH;x;\r\n";
             for (const TArtikelItem* a : artikel)
                 antwort += QStringLiteral("P;%1;1;Stk;1;%2\r\n")
                                .arg(a->Artikelnummer, QString::number(angeboten(*a), 'f', 2).replace(u'.', u','))
                                .toUtf8();
             EXPECT_EQ(SetzeAustauschAntwort(artikel, antwort), int(artikel.size()));
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.weg);
        const std::unique_ptr<TVubContainer> liste = projekt->GetArtikelliste();
        std::vector<TArtikelItem*> zeilen;
        for (int i = 0; i < liste->Count(); ++i)
            zeilen.push_back(dynamic_cast<TArtikelItem*>(liste->Items(i)));
        ASSERT_GT(zeilen.size(), 3u);
        PreisanfrageHook = f.antwort;
        EXPECT_TRUE(ArtikelpreiseAnfragen(zeilen));
        PreisanfrageHook = nullptr;
        std::map<qint32, double> preise;
        for (const TArtikelItem* a : zeilen)
            preise[a->SourceID] = a->Preis;
        ArtikelsummenUebernehmen(*projekt, zeilen);
        const double netto = LVBetraege(projekt->LVTitel.get()).Netto;
        for (int neu = 0; neu < 2; ++neu) {
            CreateLV();
            EXPECT_NEAR(LVBetraege(projekt->LVTitel.get()).Netto, netto, 0.005) << neu;
            for (TVubPosition* p : einzelpositionen())
                for (int i = 0; i < p->Count(); ++i)
                    if (const TVubProjektKalkulation* z = p->Zeile(i); z && preise.count(z->SourceID)) {
                        EXPECT_DOUBLE_EQ(z->Preis, preise[z->SourceID]) << p->Name.toStdString() << " " << z->Name.toStdString();
                    }
        }
    }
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

// Whole cents and thousandths of a printed German figure ("7.803,85").
qint64 ganzzahl(const QString& text)
{
    QString t = text;
    t.remove(u'.').remove(u',');
    return t.toLongLong();
}

// a × b / divisor, rounded half up: what a customer's hand gives.
qint64 gerundet(qint64 a, qint64 b, qint64 divisor)
{
    return (a * b + divisor / 2) / divisor;
}

QStringList alle(const QString& text, const QString& muster, int gruppe = 1)
{
    QStringList werte;
    for (const auto& m : QRegularExpression(muster, QRegularExpression::MultilineOption).globalMatch(text))
        werte << m.captured(gruppe);
    return werte;
}

// A roof window's own face is cut out of the roof and priced by its flashing
// edges, however the window came in: it is no gap of the offer and no face
// to cover. A window 0,78 x 1,40 m read from a house text (its face of no
// sub-kind, 1,090 m²) was said as "Kleinfläche 1,090 m²" at every LV run, and
// with the concrete tiles, whose pool prices small faces, charged as
// "Betondachsteindeckung kleiner Dachflächen" beside the 2 x 60,42 m² of
// roof; the window the program places never was.
TEST_F(LVGeld, ARoofWindowsOwnFaceIsNeitherAGapNorACoveringArea)
{
    TDach* h = haus();
    const double grad = 35 * std::numbers::pi / 180;
    const double unten = 1, oben = 1 + 1.40 * std::cos(grad);
    QByteArray text = "1.1\r\r\nErzeugt\r\r\nDecimalseparator=,\r\r\nName\r\r\nKunde\r\r\n\r\n\r\n\r\n\r\n\r\n\r\nWI1;5;";
    for (const auto& [x, y] : {std::pair{6.0, unten}, {6.78, unten}, {6.78, oben}, {6.0, oben}, {6.0, unten}})
        text += QString::asprintf("%.6f;%.6f;%.6f;", x, y, 3 + y * std::tan(grad)).replace(u'.', u',').toLatin1();
    ImportiereHaustext(*projekt, text + "\r\r\n");
    fensterSetzen(0.78, 1.40, 2);
    projekt->Verschneiden();
    ASSERT_EQ(projekt->Count(), 3) << "the house, the window read, the window placed";
    for (int i = 1; i < 3; ++i) {
        auto* fenster = dynamic_cast<TDachFenster*>(projekt->Child(i));
        ASSERT_TRUE(fenster && fenster->Count() == 1);
        auto* flaeche = static_cast<TCADBase*>(fenster->Child(0));
        EXPECT_NEAR(flaeche->GetMenge(true), 1.092, 1e-9); // 0,78 x 1,40
        EXPECT_EQ(flaeche->GetMengenTyp(), (TMengenTyp{htDachflaechen, dftFensterflaeche}))
            << "the take-off lists the window's face as what it is";
    }
    double dach = 0;
    for (int i = 0; i < h->Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(h->Child(i)); f && f->Typ == ftDach)
            dach += f->GetMenge(true) - f->GetFehlflaechenAbzug();
    EXPECT_NEAR(dach, 2 * 60.42, 0.01);

    eindeckung(beton());
    CreateLV();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    double gedeckt = 0;
    for (const TVubPosition* p : einzelpositionen())
        if (p->MengenTyp.HauptTyp == htDachflaechen) {
            EXPECT_EQ(p->MengenTyp.UnterTyp, dftStandard) << p->Name.toStdString() << " " << p->Menge;
            gedeckt += p->Menge;
        }
    EXPECT_NEAR(gedeckt, dach, 0.005);
}

// The sample house with a chimney and a roof window: its printed offer adds
// up by hand, line by line and sum by sum, and the GAEB 90 and GAEB XML files
// carry the printed figures; the price requests (CSV, XLSX, UGL, EDIFACT)
// ask for the material list's quantities.
TEST_F(LVGeld, TheSampleHousesOfferAddsUpAndEveryFileCarriesItsFigures)
{
    haus();
    std::unique_ptr<TKamin> kamin = BaueKamin(50, 50, 1.5, 0, 40, false);
    kamin->Verschieben(3, 1.5, 0);
    kamin->PlaceOnDach();
    TDach* k = kamin.release();
    projekt->Add(k);
    projekt->VerschneidenNachEinfuegen(k);
    fensterSetzen(0.78, 1.18, 6);
    // As the program has it after opening the file: the window cut into its face.
    projekt->Verschneiden();
    // A title of the roofer's own in front of the covering's.
    auto* baustelle = new TVubTitel;
    baustelle->SetName(QStringLiteral("Baustelleneinrichtung"));
    for (const auto& [name, menge, einheit, preis] : {std::tuple{"Baustelle einrichten und räumen", 1.0, "psch", 480.0},
                                                       {"Fanggerüst an der Traufe", 22.0, "m", 14.23666}}) {
        auto* p = new TVubPosition;
        p->Name = QString::fromUtf8(name);
        p->Langtext = {p->Name};
        p->Menge = menge;
        p->Mengeneinheit = QString::fromUtf8(einheit);
        p->VKPreis = preis;
        baustelle->Add(p);
    }
    projekt->AllgemeinePositionen->Add(baustelle);
    eindeckung(beton());
    CreateLV();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    ASSERT_EQ(projekt->LVTitel->Count(), 2);

    QTemporaryDir tmp;
    const QString aus = qEnvironmentVariableIsSet("HUBRIN_FORMULAR_AUSGABE") ? qEnvironmentVariable("HUBRIN_FORMULAR_AUSGABE")
                                                                              : tmp.path();
    const QString pdf = aus + QStringLiteral("/Angebot_Haus_mit_Kamin_und_Fenster.pdf");
    ASSERT_EQ(ErzeugeLVPdf(lvtLV, QStringLiteral(HUBRIN_FORMULARE "/LV_Standard.rtf"), pdf), QString());
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());

    // The printed lines: number, quantity, unit, text, unit price, total.
    struct Zeile {
        QString oz;
        qint64 menge, ep, gp; // thousandths, cents, cents
    };
    std::vector<Zeile> zeilen;
    static const QRegularExpression zeilenMuster(
        QStringLiteral("^(\\d+)\\.(\\d+) +([\\d.]+,\\d{3}) +\\S+ +.*?\\s{2,}([\\d.]+,\\d{2}) +([\\d.]+,\\d{2}) *$"),
        QRegularExpression::MultilineOption);
    std::map<int, qint64> titel;
    for (const auto& m : zeilenMuster.globalMatch(text)) {
        zeilen.push_back({m.captured(1) + u'.' + m.captured(2), ganzzahl(m.captured(3)), ganzzahl(m.captured(4)),
                          ganzzahl(m.captured(5))});
        titel[m.captured(1).toInt()] += zeilen.back().gp;
    }
    int positionen = 0;
    for (int t = 0; t < projekt->LVTitel->Count(); ++t)
        positionen += projekt->LVTitel->Items(t)->Count();
    ASSERT_EQ(int(zeilen.size()), positionen) << text.toStdString();
    for (const Zeile& z : zeilen)
        EXPECT_EQ(gerundet(z.menge, z.ep, 1000), z.gp) << z.oz.toStdString();
    const QStringList summen = alle(text, QStringLiteral("Summe Titel (\\d+) +([\\d.]+,\\d{2}) €"), 2);
    ASSERT_EQ(summen.size(), int(titel.size()));
    qint64 netto = 0;
    int t = 0;
    for (const auto& [nummer, summe] : titel) {
        EXPECT_EQ(ganzzahl(summen[t++]), summe) << "Titel " << nummer;
        netto += summe;
    }
    const auto betrag = [&](const char* vor) {
        const QStringList w = alle(text, QLatin1String(vor) + QStringLiteral(" +([\\d.]+,\\d{2}) €"));
        return w.size() == 1 ? ganzzahl(w.first()) : -1;
    };
    EXPECT_EQ(betrag("Nettosumme"), netto);
    const qint64 mwst = betrag("Umsatzsteuer");
    EXPECT_EQ(mwst, gerundet(netto, 19, 100));
    EXPECT_EQ(betrag("Angebotssumme brutto"), netto + mwst);

    // GAEB 90: records 21 (quantity) and 23 (unit price, total) per position.
    const QString d83 = QString::fromLatin1(BuildGaeb90(projekt, QDate(2026, 12, 28)));
    const QStringList mengen90 = alle(d83, QStringLiteral("^21\\d{4} {5}NNN {9}(\\d{11})"));
    const QStringList preise90 = alle(d83, QStringLiteral("^23\\d{4} {6}(\\d{10})  (\\d{12})"));
    const QStringList gesamt90 = alle(d83, QStringLiteral("^23\\d{4} {6}(\\d{10})  (\\d{12})"), 2);
    // GAEB XML: Qty, UP and IT per item.
    const QString x83 = QString::fromUtf8(BuildGaebXml30(*projekt, QDateTime(QDate(2026, 12, 28), QTime(12, 0))));
    const QStringList qty = alle(x83, QStringLiteral("<Qty>([^<]+)</Qty>"));
    const QStringList up = alle(x83, QStringLiteral("<UP>([^<]+)</UP>"));
    const QStringList it = alle(x83, QStringLiteral("<IT>([^<]+)</IT>"));
    ASSERT_EQ(mengen90.size(), int(zeilen.size()));
    ASSERT_EQ(qty.size(), int(zeilen.size()));
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const Zeile& z = zeilen[i];
        SCOPED_TRACE(z.oz.toStdString());
        EXPECT_EQ(mengen90[int(i)].toLongLong(), z.menge);
        EXPECT_EQ(preise90[int(i)].toLongLong(), z.ep);
        EXPECT_EQ(gesamt90[int(i)].toLongLong(), z.gp);
        EXPECT_EQ(std::llround(qty[int(i)].toDouble() * 1000), z.menge);
        EXPECT_EQ(std::llround(up[int(i)].toDouble() * 100), z.ep);
        EXPECT_EQ(std::llround(it[int(i)].toDouble() * 100), z.gp);
    }

    // The price requests ask for what the material list shows.
    const std::unique_ptr<TVubContainer> liste = projekt->GetArtikelliste();
    TArtikelListe artikel;
    QStringList materialliste;
    for (int i = 0; i < liste->Count(); ++i)
        if (auto* a = dynamic_cast<TArtikelItem*>(liste->Items(i))) {
            artikel.push_back(a);
            materialliste << ArtikelSpaltenText(*a, asMenge);
        }
    ASSERT_FALSE(artikel.empty());
    const auto mit = [&](const char* anhang) {
        QStringList w;
        for (const QString& m : materialliste)
            w << m + QLatin1String(anhang);
        return w;
    };
    QStringList log;
    const QString edifact = tmp.filePath(QStringLiteral("anfrage.edi"));
    WriteEdifactReqote(artikel, {}, {}, QStringLiteral("PA1"), edifact, log);
    QString xlsx;
    for (const TXlsxTeil& teil : PreisanfrageXlsxTeile(artikel, {}, QDate(2026, 12, 28)))
        if (teil.Name == QLatin1String("xl/worksheets/sheet1.xml"))
            xlsx = QString::fromUtf8(teil.Text);
    QStringList ugl;
    for (const QString& m : alle(QString::fromLatin1(UglAnfrage(artikel, QStringLiteral("PA1"), {}, {}, {},
                                                                  QStringLiteral("X"), log)),
                                 QStringLiteral("^POA.{20}.{15}(\\d{11})")))
        ugl << QString::number(m.toLongLong() / 1000);
    EXPECT_EQ(alle(QString::fromUtf8(PreisanfrageCsv(artikel)), QStringLiteral("^\\d+;[^;]*;[^;]*;([0-9,]+);")), mit(",000"));
    EXPECT_EQ(alle(xlsx, QStringLiteral("<c r=\"D\\d+\" s=\"2\"><v>([^<]+)</v>")), materialliste);
    EXPECT_EQ(ugl, materialliste);
    EXPECT_EQ(alle(QString::fromLatin1(testsupport::ReadFileBytes(edifact)), QStringLiteral("QTY\\+1:([0-9.]+)")), mit(".00"));
}

} // namespace
