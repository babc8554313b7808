// The hidden-line picture of the project and the view file written from it.
#include "ExchangeTestSupport.h"

#include "cad/Kante.h"
#include "cad/Schnittobjekte.h"

#include <QFile>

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

} // namespace
