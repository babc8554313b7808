// The hidden-line picture of the project and the view file written from it.
#include "ExchangeTestSupport.h"

#include "cad/Kante.h"
#include "cad/Schnittobjekte.h"
#include "roofparts/Dachsystem.h"
#include "roofparts/Laufanlage.h"

#include <QFile>
#include <set>

using namespace exchangetest;

namespace {

class Ansicht : public cadtest::CadFixture {
protected:
    TProjekt projekt;
    void SetUp() override
    {
        cadtest::CadFixture::SetUp();
        // A view from the front, slightly from above and turned.
        SichtAlpha = 30;
        SichtBeta = 0;
        SichtGamma = 30;
    }
    QByteArray ViewFile()
    {
        const QString datei = tmp.file("ansicht.vf");
        projekt.WriteViewFile(datei, 200, 200, false);
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    void Kanten()
    {
        projekt.SammleTypKanten();
    }
    std::vector<TViewKante*> Liste(TCADBase* l)
    {
        std::vector<TViewKante*> r;
        for (int i = 0; l && i < l->Count(); ++i)
            r.push_back(static_cast<TViewKante*>(l->Items(i)));
        return r;
    }
};

TEST_F(Ansicht, EmptyProjectGivesTheTwoSizeLines)
{
    EXPECT_EQ(ViewFile(), QByteArray("WIDTH=200\r\nHEIGHT=200\r\n"));
    EXPECT_EQ(projekt.SichtbareKanten->Count(), 0);
}

TEST_F(Ansicht, ABoxShowsItsFrontEdgesAndHidesTheBackOnes)
{
    projekt.Add(MakeBox(0, 0, 10, 6, 3));
    Kanten();
    ViewFile();
    const auto sichtbar = Liste(projekt.SichtbareKanten.get());
    const auto verdeckt = Liste(projekt.VerdeckteKanten.get());
    EXPECT_GT(sichtbar.size(), 0u);
    EXPECT_GT(verdeckt.size(), 0u);
    for (TViewKante* k : sichtbar)
        EXPECT_TRUE(k->SichtbareKante);
    for (TViewKante* k : verdeckt)
        EXPECT_FALSE(k->SichtbareKante);
    EXPECT_EQ(projekt.ViewPolygone->Count(), 5);
}

TEST_F(Ansicht, AColouredEdgeKeepsItsColourInTheViewFile)
{
    projekt.Add(MakeBox(0, 0, 10, 6, 3));
    Kanten();
    projekt.TypKanten->ForEachKante([](TKante& k) { k.Farbe = 0x0000FF; });
    const QList<QByteArray> zeilen = ViewFile().split('\n');
    ASSERT_GT(zeilen.size(), 3);
    EXPECT_EQ(zeilen[0], QByteArray("WIDTH=200\r"));
    EXPECT_TRUE(zeilen[2].startsWith("LINE;FF0000;")) << zeilen[2].toStdString();
    for (const QByteArray& z : zeilen)
        EXPECT_FALSE(z.startsWith("CIRCLE"));
}

// Plan view, 10 pixels a metre: a low strip A across x and a high strip B
// across y; their outlines cross in four points.
class Kreuzung : public Ansicht {
protected:
    TFlaeche* a = nullptr;
    TFlaeche* b = nullptr;
    void SetUp() override
    {
        Ansicht::SetUp();
        Draufsicht(cadtest::MakeFlaeche({{0, 4}, {10, 4}, {10, 6}, {0, 6}}, 0),
                   cadtest::MakeFlaeche({{4, 0}, {6, 0}, {6, 10}, {4, 10}}, 3));
    }
    // The plan view of the two areas, each a building of its own.
    void Draufsicht(TFlaeche* erste, TFlaeche* zweite)
    {
        SichtAlpha = 0;
        SichtBeta = -90;
        SichtGamma = 0;
        DrawFaktor = 10;
        ZoomFaktor = 1;
        SichtMin = {0, 0, 0};
        SichtMax = {10, 10, 3};
        Augpunkt = {5, 5, 10000};
        a = erste;
        b = zweite;
        for (TFlaeche* f : {a, b}) {
            auto* d = new TDach();
            d->Add(f);
            projekt.Add(d);
        }
    }
    void Rechnen()
    {
        projekt.SammleTypKanten();
        projekt.CalcAnsicht(QRect(0, 0, 200, 200), nullptr);
    }
    int Anzahl(TCADBase* liste, TFlaeche* von)
    {
        int n = 0;
        for (TViewKante* k : Liste(liste))
            n += k->Kante->Flaeche1 == von;
        return n;
    }
};

TEST_F(Kreuzung, CrossingEdgesSplitAndTheLowerMiddlesAreHidden)
{
    Rechnen();
    // Long sides split in three, short sides whole; corners meeting at their ends are no crossing.
    EXPECT_EQ(projekt.SichtbareKanten->Count() + projekt.VerdeckteKanten->Count(), 16);
    EXPECT_EQ(Anzahl(projekt.VerdeckteKanten.get(), a), 2);
    EXPECT_EQ(Anzahl(projekt.VerdeckteKanten.get(), b), 0);
    for (TViewKante* k : Liste(projekt.VerdeckteKanten.get())) {
        EXPECT_EQ(std::abs(k->X2 - k->X1), 20); // the 2 m under B
        EXPECT_FALSE(k->SichtbareKante);
    }
}

TEST_F(Kreuzung, WindowsNeverHideAndSelectedEdgesStayVisible)
{
    b->Typ = ftFenster;
    Rechnen();
    EXPECT_EQ(projekt.VerdeckteKanten->Count(), 0);
    b->Typ = ftDach;
    projekt.SammleTypKanten();
    projekt.TypKanten->ForEachKante([this](TKante& k) {
        if (k.Flaeche1 == a)
            k.Selected = true;
    });
    projekt.CalcAnsicht(QRect(0, 0, 200, 200), nullptr);
    EXPECT_EQ(projekt.VerdeckteKanten->Count(), 0);
}

TEST_F(Kreuzung, HiddenRoofAreasHideNothingAndTheirEdgesAreHidden)
{
    DachflaechenZeichnen = false;
    Rechnen();
    DachflaechenZeichnen = true;
    EXPECT_EQ(projekt.SichtbareKanten->Count(), 0);
    EXPECT_EQ(projekt.VerdeckteKanten->Count(), 16);
}

TEST_F(Kreuzung, EdgesOutsideTheRectangleByMoreThanTwoPixelsAreDropped)
{
    projekt.SammleTypKanten();
    // B's short sides lie at screen y 50 and 150; both windows keep the middle at (100, 100).
    auto teile = [this](const QRect& r) {
        projekt.CalcAnsicht(r, nullptr);
        return projekt.SichtbareKanten->Count() + projekt.VerdeckteKanten->Count();
    };
    EXPECT_EQ(teile(QRect(0, 51, 200, 98)), 16); // one pixel outside: kept
    EXPECT_EQ(teile(QRect(0, 53, 200, 94)), 14); // three pixels outside: dropped
}

TEST_F(Kreuzung, ASectionShowsTheSlabPartsAndItsCutLines)
{
    // A slab between the vertical planes x = 2 and x = 8.
    TCADBase platte;
    for (double x : {2.0, 8.0})
        platte.Add(CreateFromArray<TFlaeche>(std::vector<RPunkt>{{x, -1, -1}, {x, 11, -1}, {x, 11, 5}, {x, -1, 5}},
                                             ftWand, itNone, 0)
                       .release());
    projekt.SammleTypKanten();
    projekt.CalcAnsicht(QRect(0, 0, 200, 200), &platte);
    // A's long sides cut to 2 ... 8, B's short sides whole, the parallel sides gone, two cut lines.
    const auto alle = [&] {
        auto v = Liste(projekt.SichtbareKanten.get());
        auto h = Liste(projekt.VerdeckteKanten.get());
        v.insert(v.end(), h.begin(), h.end());
        return v;
    }();
    EXPECT_EQ(alle.size(), 6u);
    ASSERT_EQ(projekt.AnsichtSchnittkanten->Count(), 2);
    int schnitt = 0;
    for (TViewKante* k : alle) {
        if (k->Kante->GetKantentyp() == ktSchnittKante) {
            ++schnitt;
            EXPECT_EQ(k->X1, k->X2);
            EXPECT_EQ(std::abs(k->Y2 - k->Y1), 20);
        } else if (k->Kante->Flaeche1 == a) {
            EXPECT_EQ(std::min(k->X1, k->X2), 70);
            EXPECT_EQ(std::max(k->X1, k->X2), 130);
        }
    }
    EXPECT_EQ(schnitt, 2);
    projekt.CalcAnsicht(QRect(0, 0, 200, 200), nullptr);
    EXPECT_EQ(projekt.AnsichtSchnittkanten->Count(), 0);
}

TEST_F(Ansicht, BuildingCirclesFollowTheLinesInBuildingOrder)
{
    TDach* links = MakeBox(0, 0, 10, 6, 3);
    TDach* rechts = MakeBox(20, 0, 10, 6, 3);
    projekt.Add(links);
    projekt.Add(rechts);
    links->RefPoint->SetPosition({0, 0, 0});
    links->RefPoint->Color = 0x0000FF;
    rechts->RefPoint->SetPosition({30, 6, 3});
    rechts->RefPoint->Color = 0xFF8000;
    Kanten();
    const QString datei = tmp.file("kreise.vf");
    projekt.WriteViewFile(datei, 200, 200, true);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList zeilen = CrLfZeilen(f.readAll());
    ASSERT_GE(zeilen.size(), 4);
    EXPECT_EQ(zeilen.size(), 2 + projekt.SichtbareKanten->Count() + 2);
    const QRect rect(0, 0, 200, 200);
    const QPoint a = links->RefPoint->ToScreen(rect), b = rechts->RefPoint->ToScreen(rect);
    EXPECT_NE(a, b);
    EXPECT_EQ(zeilen[zeilen.size() - 2], QStringLiteral("CIRCLE;FF0000;%1;%2;3").arg(a.x()).arg(a.y()));
    EXPECT_EQ(zeilen.last(), QStringLiteral("CIRCLE;0080FF;%1;%2;3").arg(b.x()).arg(b.y()));
    for (int i = 2; i < zeilen.size() - 2; ++i)
        EXPECT_TRUE(zeilen[i].startsWith(QLatin1String("LINE;"))) << zeilen[i].toStdString();
}

// Two flat buildings side by side in plan, sharing the edge x = 5.
class GemeinsameKante : public Kreuzung {
protected:
    void SetUp() override
    {
        Ansicht::SetUp();
        Draufsicht(cadtest::MakeFlaeche({{0, 0}, {5, 0}, {5, 10}, {0, 10}}, 0),
                   cadtest::MakeFlaeche({{5, 0}, {10, 0}, {10, 10}, {5, 10}}, 0));
    }
};

TEST_F(GemeinsameKante, TheSharedEdgeOfTwoBuildingsIsOneEdgeAndOnePiece)
{
    Rechnen();
    std::vector<TKante*> geteilt;
    projekt.TypKanten->ForEachKante([&](TKante& k) {
        if (k.StartPunkt->GetPosition().X == 5 && k.EndPunkt->GetPosition().X == 5)
            geteilt.push_back(&k);
    });
    ASSERT_EQ(geteilt.size(), 1u);
    const std::set<TFlaeche*> flaechen{geteilt[0]->Flaeche1, geteilt[0]->Flaeche2};
    EXPECT_EQ(flaechen, (std::set<TFlaeche*>{a, b}));
    int mitte = 0;
    for (TViewKante* k : Liste(projekt.SichtbareKanten.get()))
        mitte += k->X1 == 100 && k->X2 == 100;
    EXPECT_EQ(mitte, 1);
    EXPECT_EQ(projekt.VerdeckteKanten->Count(), 0);
}

// A roof-system part of two areas, one of them below a plain group; a
// walkway grid gives no polygon itself, only the areas below it do.
TEST_F(Kreuzung, VisibleRoofSystemPartsAddViewPolygonsOfTheirAreas)
{
    auto* dach = static_cast<TDach*>(projekt.Child(0));
    auto* teil = new TDachsystem();
    teil->Add(cadtest::MakeFlaeche({{1, 1}, {2, 1}, {2, 2}, {1, 2}}, 0.1));
    auto* gruppe = new TCADBase();
    gruppe->Add(cadtest::MakeFlaeche({{3, 1}, {3.5, 1}, {3.5, 2}, {3, 2}}, 0.1));
    teil->Add(gruppe);
    auto* rost = CreateFromArray<TLaufrostflaeche>(std::vector<RPunkt>{{5, 1, 0.1}, {6, 1, 0.1}, {6, 2, 0.1}, {5, 2, 0.1}},
                                                   ftDach, itNone, 0)
                     .release();
    rost->Add(cadtest::MakeFlaeche({{5.2, 1.2}, {5.8, 1.2}, {5.8, 1.8}, {5.2, 1.8}}, 0.1));
    teil->Add(rost);
    dach->GetDachsystemteile()->Add(teil);
    projekt.SammleTypKanten();
    DrawFaktor = 100; // fine enough for the parts to show
    projekt.CalcAnsicht(QRect(0, 0, 2000, 2000), nullptr);
    EXPECT_EQ(projekt.ViewPolygone->Count(), 5);
    DrawFaktor = 10; // too coarse: the parts are not drawn and hide nothing
    projekt.CalcAnsicht(QRect(0, 0, 200, 200), nullptr);
    EXPECT_EQ(projekt.ViewPolygone->Count(), 2);
}

} // namespace
