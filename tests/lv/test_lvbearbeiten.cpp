// An LV position edited by hand: the typed numbers, the quantity and the
// unit price of a single position and of a summary position, the price that
// stays when it is computed again, and the article list without it.
#include "DatapoolTestSupport.h"

#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "datapool/vubBetraege.h"
#include "lv/Kalkulationssaetze.h"
#include "lv/LVBearbeiten.h"
#include "online/FehlerberichtU.h"
#include "project/Projekt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>

using namespace pooltest;

namespace {

TVubProjektKalkulation* Zeile(TVubPosition& p, const char* name, const char* einheit, double menge, double preis)
{
    auto* z = new TVubProjektKalkulation;
    z->Name = QString::fromUtf8(name);
    z->Mengeneinheit = QString::fromUtf8(einheit);
    z->Artikelnummer = QString::fromUtf8(name).left(4);
    z->Menge = menge;
    z->Preis = preis;
    z->Preisbasis = 1;
    p.Add(z);
    return z;
}

// A position of the pool: one material line, a site time, the rates of a
// roofer (8 % on material, 75,893 per working hour).
TVubPosition* Kaminposition()
{
    auto* p = new TVubPosition;
    p->Name = QStringLiteral("Kaminanschluss");
    p->Menge = 1;
    p->Mengeneinheit = QStringLiteral("Stk");
    p->gpm = 8;
    p->dlohn = 22.8;
    p->lohnkb = 22.165;
    p->GemeinB = 23.989;
    p->GewinnB = 6.939;
    Zeile(*p, "Kaminblech Titanzink", "Stk", 1, 140);
    Zeile(*p, "Baustellenzeit", "min (b)", 90, 0);
    p->CalcVKPreis();
    return p;
}

int Handpreiszeilen(const TVubPosition& p)
{
    int n = 0;
    for (int i = 0; i < p.Count(); ++i)
        if (const TVubProjektKalkulation* z = p.Zeile(i); z && z->Name == HandpreisZeilenname())
            ++n;
    return n;
}

// The pool's position as the only one of a project's LV.
TVubPosition* KaminpositionIn(TProjekt& projekt)
{
    auto* titel = new TVubTitel;
    projekt.Positionsgruppen->Add(titel);
    TVubPosition* p = Kaminposition();
    titel->Add(p);
    return p;
}

class LVBearbeiten : public PoolFixture {};

} // namespace

TEST_F(LVBearbeiten, NumbersAsARooferTypesThem)
{
    const struct {
        const char* text;
        std::optional<double> wert;
    } faelle[] = {
        {"62,2", 62.2},     {"62.2", 62.2},   {" 380 €", 380},       {"1.234,50", 1234.5},
        {"1,234.50", 1234.5}, {"-3,5", -3.5}, {"0", 0},              {"", std::nullopt},
        {"zwei", std::nullopt}, {"1,2,3", std::nullopt}, {"1e999", std::nullopt},
    };
    for (const auto& fall : faelle) {
        const std::optional<double> wert = LVZahl(QString::fromUtf8(fall.text));
        ASSERT_EQ(wert.has_value(), fall.wert.has_value()) << fall.text;
        if (wert) {
            EXPECT_DOUBLE_EQ(*wert, *fall.wert) << fall.text;
        }
    }
}

// A manual position has no parts list: the typed price is its price, also
// after the prices are computed again ("Änderungen übernehmen", times).
TEST_F(LVBearbeiten, ATypedPriceStaysWhenThePriceIsComputedAgain)
{
    const struct {
        const char* was;
        TVubPosition* position;
        double preis;
    } faelle[] = {
        {"manuelle Position", new TVubPosition, 380},
        {"Position des Datenstamms, teurer", Kaminposition(), 380},
        {"Position des Datenstamms, billiger", Kaminposition(), 99.5},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        std::unique_ptr<TVubPosition> p(fall.position);
        PositionsmengeSetzen(*p, 1);
        PositionspreisSetzen(*p, fall.preis);
        EXPECT_DOUBLE_EQ(p->VKPreis, fall.preis);
        p->CalcVKPreis();
        EXPECT_NEAR(p->VKPreis, fall.preis, 1e-9);
        // Typed again: one line makes up the difference, never two.
        PositionspreisSetzen(*p, fall.preis + 20);
        p->CalcVKPreis();
        EXPECT_NEAR(p->VKPreis, fall.preis + 20, 1e-9);
        EXPECT_EQ(Handpreiszeilen(*p), 1);
    }
    // The computed price typed in needs no line.
    std::unique_ptr<TVubPosition> p(Kaminposition());
    const double berechnet = p->VKPreis;
    PositionspreisSetzen(*p, 400);
    PositionspreisSetzen(*p, berechnet);
    EXPECT_EQ(Handpreiszeilen(*p), 0);
    EXPECT_DOUBLE_EQ(p->VKPreis, berechnet);
}

// A summary position of the page "LV Ansicht" hands the edit on to the
// single positions the project keeps.
TEST_F(LVBearbeiten, ASummaryHandsQuantityUnitAndPriceToItsSinglePositions)
{
    const struct {
        double teil1, teil2, menge, soll1, soll2;
    } faelle[] = {
        {10, 30, 62.2, 15.55, 46.65},
        {0, 0, 62.2, 62.2, 0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.menge);
        TVubPosition a, b, summe;
        a.Menge = fall.teil1;
        b.Menge = fall.teil2;
        summe.Menge = fall.teil1 + fall.teil2;
        summe.GetEinzelpositionen() = {&a, &b};
        PositionsmengeSetzen(summe, fall.menge);
        PositionseinheitSetzen(summe, QStringLiteral("m"));
        PositionspreisSetzen(summe, 6.8);
        EXPECT_DOUBLE_EQ(summe.Menge, fall.menge);
        EXPECT_DOUBLE_EQ(a.Menge, fall.soll1);
        EXPECT_DOUBLE_EQ(b.Menge, fall.soll2);
        for (TVubPosition* p : {&a, &b, &summe}) {
            EXPECT_EQ(p->Mengeneinheit, QStringLiteral("m"));
            p->CalcVKPreis();
            EXPECT_NEAR(p->VKPreis, 6.8, 1e-9);
        }
    }
}

// The line that holds a typed price is a price supplement: no article of the
// article list, the price request or the material list.
TEST_F(LVBearbeiten, TheArticleListLeavesTheTypedPriceOut)
{
    TProjekt projekt;
    TVubPosition* p = KaminpositionIn(projekt);
    PositionspreisSetzen(*p, 380);
    ASSERT_EQ(Handpreiszeilen(*p), 1);
    std::unique_ptr<TVubContainer> artikel = projekt.GetArtikelliste();
    QStringList namen;
    for (int i = 0; i < artikel->Count(); ++i)
        namen << static_cast<TArtikelItem*>(artikel->Items(i))->Name;
    EXPECT_EQ(namen, QStringList{QStringLiteral("Kaminblech Titanzink")});
    while (artikel->Count() > 0) {
        TQivPersistent* item = artikel->Extract(0);
        static_cast<TVubBase*>(item)->DeleteThat([](TQivPersistent*) { return true; });
        delete item;
    }
}

// The roofer's figures: the lead flashing typed at 380,00 on a manual
// position, the scaffold of the pool typed at 18,50, then the material
// surcharge raised from 8 to 10 %. Typed prices stay; the scaffold nobody
// typed follows the surcharge.
TEST_F(LVBearbeiten, ATypedUnitPriceStaysWhateverTheRatesDo)
{
    const auto geruest = [] {
        auto* p = new TVubPosition;
        p->Name = QStringLiteral("Dachfanggerüst stellen und vorhalten");
        p->Menge = 62.2;
        p->gpm = 8;
        p->dlohn = 77;
        p->lohnkb = p->GemeinB = p->GewinnB = 0;
        Zeile(*p, "Gerüstmiete", "m", 1, 9.694444);
        Zeile(*p, "Baustellenzeit", "min (b)", 6, 0);
        p->CalcVKPreis();
        return p;
    };
    TProjekt projekt;
    auto* titel = new TVubTitel;
    projekt.Positionsgruppen->Add(titel);
    auto* kamin = new TVubPosition;
    kamin->Name = QStringLiteral("Kaminverwahrung Blei");
    kamin->gpm = 8;
    titel->Add(kamin);
    TVubPosition* getippt = geruest();
    TVubPosition* berechnet = geruest();
    titel->Add(getippt);
    titel->Add(berechnet);
    ASSERT_DOUBLE_EQ(LVEinheitspreis(*berechnet), 18.17);
    PositionspreisSetzen(*kamin, 380);
    PositionspreisSetzen(*getippt, 18.5);
    projekt.BuildLVTitel();
    KalkulationssaetzeUebernehmen(projekt, {77, 0, 0, 0, 8}, {77, 0, 0, 0, 10});
    const struct {
        TVubPosition* position;
        double preis;
    } faelle[] = {{kamin, 380.00}, {getippt, 18.50}, {berechnet, 18.36}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.position->Name.toStdString());
        EXPECT_DOUBLE_EQ(fall.position->gpm, 10);
        EXPECT_DOUBLE_EQ(LVEinheitspreis(*fall.position), fall.preis);
        fall.position->CalcVKPreis();
        EXPECT_DOUBLE_EQ(LVEinheitspreis(*fall.position), fall.preis);
    }
    // The LV titles the outputs read say the same.
    QList<double> summen;
    for (int i = 0; i < projekt.LVTitel->Items(0)->Count(); ++i)
        summen << LVEinheitspreis(*static_cast<TVubPosition*>(projekt.LVTitel->Items(0)->Items(i)));
    EXPECT_EQ(summen, (QList<double>{380.00, 18.50, 18.36}));
}

// A project saved before kept a typed price as a material line making up
// the difference: opened, the price it was saved with is its typed one, and
// the surcharge no longer moves it.
TEST_F(LVBearbeiten, ATypedPriceOfAnOlderProjectStaysToo)
{
    TProjekt projekt;
    TVubPosition* p = KaminpositionIn(projekt);
    Zeile(*p, "Mehrpreisposition (Einheitspreis von Hand)", "Stk", 1, 200)->Artikelnummer.clear();
    p->CalcVKPreis();
    const double gespeichert = p->VKPreis;
    AlteHandpreiseUebernehmen(projekt);
    EXPECT_EQ(Handpreiszeilen(*p), 1);
    EXPECT_TRUE(HatHandwert(*p, hwEinheitspreis));
    KalkulationssaetzeUebernehmen(projekt, {22.8, 22.165, 23.989, 6.939, 8}, {22.8, 22.165, 23.989, 6.939, 10});
    EXPECT_DOUBLE_EQ(p->gpm, 10);
    EXPECT_DOUBLE_EQ(p->VKPreis, gespeichert);
    // The material of the parts list stays what it was.
    EXPECT_DOUBLE_EQ(p->SumMaterial(), 140);
}

// What the roofer types into the LV is kept for a crash report once the
// edit is done, as a change of the drawing is.
TEST_F(LVBearbeiten, ATypedValueKeepsTheProjectStateForACrashReport)
{
    const QString marker = GetLaufmarkerPfad();
    QDir().mkpath(QFileInfo(marker).path());
    {
        QFile f(marker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(QCoreApplication::applicationPid()) + "\r\n");
    }
    int geschrieben = 0;
    OnProjektstandSichern = [&](const QString&) {
        ++geschrieben;
        return true;
    };
    TVubPosition p;
    PositionsnameSetzen(p, QStringLiteral("Kaminanschluss in Walzblei"));
    PositionsmengeSetzen(p, 2);
    EXPECT_EQ(geschrieben, 0) << "not inside the edit";
    QCoreApplication::processEvents();
    EXPECT_EQ(geschrieben, 1);
    OnProjektstandSichern = nullptr;
    QFile::remove(marker);
}
