// The live check drawn over a dormer page's preview: the badge, the side
// view with the main roof and the hits, and the box's hint text.

#include "CadTestSupport.h"
#include "DachTestSupport.h"
#include "Wertzellen.h"
#include "building/Gauben.h"
#include "input/GaubenPruefungBild.h"
#include "input/Vorschau.h"
#include "project/GaubenProbe.h"
#include "project/Projekt.h"

#include <QImage>
#include <QPainter>

using namespace cadtest;

namespace {

class GaubenPruefungBild : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        GaubenLive() = TGaubenLiveZustand{};
        auto haus = dachtest::DachAusGrundriss(dachtest::Rechteck(10, 8), {{45, 3}, {90, 3}, {45, 3}, {90, 3}}, 0.5);
        haus->Name = QStringLiteral("Haus");
        haus->IntersectFlaechen(true, false);
        projekt.Add(haus.release());
        gaube = std::make_unique<TSchleppGaube>();
    }
    void TearDown() override
    {
        GaubenLive() = TGaubenLiveZustand{};
        CadFixture::TearDown();
    }
    // The shed dormer with the given pitch (page defaults otherwise).
    void baue(double neigung)
    {
        Zellen z({1, 0.3, 0.3, 0.3, neigung, 0.15, 0, 0, 0, 0, 1.5});
        TStandardDachKalkRec r;
        gaube->KalkDach(r, z.refs, false);
        ASSERT_EQ(r.Status, 0);
    }
    QString male(TVorschauWinkel& w)
    {
        bild.fill(Qt::white);
        QPainter p(&bild);
        return PaintGaubenPruefung(*gaube, bild.rect(), w, p);
    }
    // The badge's fill, inside its square at the top right.
    QColor abzeichen(int rechts) const { return bild.pixelColor(rechts - 8, 8); }

    TProjekt projekt;
    ScopedChange<TProjekt*> aktuell{AktuellesProjekt, &projekt};
    std::unique_ptr<TSchleppGaube> gaube;
    QImage bild{400, 180, QImage::Format_RGB32};
};

TEST(GaubenKantenText, OneTextPerOutcome)
{
    EXPECT_TRUE(GaubenKantenText(-1).startsWith(QStringLiteral("Hauptdachneigung unbekannt")));
    EXPECT_TRUE(GaubenKantenText(0).startsWith(QStringLiteral("Alle Gaubenkanten treffen")));
    EXPECT_TRUE(GaubenKantenText(2).startsWith(QStringLiteral("2 Gaubenkante(n) treffen die Dachfläche nicht")));
}

TEST_F(GaubenPruefungBild, TheBadgeFollowsTheCountAgainstTheMainRoof)
{
    baue(22);
    TVorschauWinkel w;
    w.Hinweis = QStringLiteral("Vorschau");
    w.HinweisGesichert = true;
    const QString hinweis = male(w);
    EXPECT_EQ(abzeichen(400), QColor(0, 128, 0)) << "every edge meets the 45 degree roof";
    EXPECT_TRUE(hinweis.startsWith(QStringLiteral("Vorschau\r\n\r\nAlle Gaubenkanten"))) << hinweis.toStdString();
    EXPECT_TRUE(hinweis.contains(QStringLiteral("Prüfung 3D")));

    // Without a main roof there is nothing to check against.
    projekt.Clear();
    male(w);
    EXPECT_EQ(abzeichen(400), QColor(192, 192, 192));
}

TEST_F(GaubenPruefungBild, TheCheckModeShowsTheSideViewAndTheThreeDimensionalView)
{
    baue(22);
    TVorschauWinkel w;
    w.Pruefmodus = true;
    w.Alpha = -50;
    w.Gamma = 30;
    const QString hinweis = male(w);
    EXPECT_TRUE(hinweis.startsWith(QStringLiteral("Links (von links): Alle Gaubenkanten"))) << hinweis.toStdString();
    EXPECT_TRUE(hinweis.contains(QStringLiteral("\r\nRechts (3D): Alle Gaubenkanten")));
    EXPECT_TRUE(hinweis.contains(QStringLiteral("Hauptdach 45,0° (angenommen: erste Dachfläche von Haus")));
    EXPECT_EQ(abzeichen(200), QColor(0, 128, 0)) << "the left half's badge";
    EXPECT_EQ(abzeichen(400), QColor(0, 128, 0));
    // The side view draws the main roof line in green, the 3D view the
    // substitute roof face in light green.
    int linie = 0, flaeche = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            linie += x < 180 && c == QColor(0, 128, 0);
            flaeche += x > 200 && c == QColor(216, 240, 216);
        }
    EXPECT_GT(linie, 50);
    EXPECT_GT(flaeche, 500);
    if (const char* datei = std::getenv("GAUBENPRUEFUNG_GRAB"))
        bild.save(QString::fromLocal8Bit(datei));
}

// In the page's large font the caption "3D - mit der Maus drehen" is wider
// than its half of a narrow preview: it is set smaller, not cut at the edge.
TEST_F(GaubenPruefungBild, TheCaptionsStayWholeInTheirHalves)
{
    baue(22);
    TVorschauWinkel w;
    w.Pruefmodus = true;
    bild.fill(Qt::white);
    QPainter p(&bild);
    QFont gross = p.font();
    gross.setPixelSize(22);
    p.setFont(gross);
    PaintGaubenPruefung(*gaube, bild.rect(), w, p);
    p.end();
    if (const char* datei = std::getenv("GAUBENTITEL_GRAB"))
        bild.save(QString::fromLocal8Bit(datei));
    // The captions stand in the bottom rows, in grey, inside the frame of
    // their half; none reaches its right edge.
    for (const auto& [von, bis] : {std::pair{0, 199}, std::pair{201, 399}}) {
        int rechts = -1;
        for (int y = bild.height() - 30; y < bild.height() - 2; ++y)
            for (int x = von + 2; x <= bis - 2; ++x)
                if (bild.pixelColor(x, y).lightness() < 200 && bild.pixelColor(x, y).saturation() < 30)
                    rechts = std::max(rechts, x);
        EXPECT_GT(rechts, von) << "a caption in " << von;
        EXPECT_LT(rechts, bis - 4) << "the caption in " << von << " runs to its edge";
    }
}

} // namespace
