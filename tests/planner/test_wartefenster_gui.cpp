// The catalogue load with the program's wait window: shown with its text
// and progress while the file is read, gone with the wait cursor afterwards,
// also when the file does not load.
#include "PlanerTestSupport.h"

#include "foundation/SysUtils.h"
#include "foundation/ui/momentunit.h"
#include "planner/ui/OrviaWartefensterU.h"
#include "building/Dachfenster.h"
#include "foundation/Canvas.h"
#include "planner/Eindeckrahmenunit.h"

#include <QImage>
#include <QPainter>

#include <QApplication>
#include <QLabel>

namespace {

class OrviaWartefensterGui : public planertest::PlanerFixture {};

TEST_F(OrviaWartefensterGui, TheWaitWindowShowsTheLoadAndClosesWithTheCursorRestored)
{
    InstalliereOrviaWartefenster();
    QStringList texte;
    bool sichtbar = false;
    const auto text = OrviaWartefenster.Text;
    OrviaWartefenster.Text = [&](const QString& t) {
        text(t);
        texte << moment()->Meldung->text();
        sichtbar = moment()->isVisible();
    };
    SetProgramFilePathOverride(QStringLiteral(HUBRIN_PROGRAM_DIR "/Hubrin"));
    LadeFensterdaten();
    EXPECT_TRUE(sichtbar);
    EXPECT_EQ(texte, QStringList{QStringLiteral("Fensterdaten werden geladen (Regeldatenbank) ...")});
    EXPECT_FALSE(moment()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    SetProgramFilePathOverride(tmp.file(QStringLiteral("Hubrin")));
    EXPECT_THROW(LadeFensterdaten(), Exception);
    EXPECT_FALSE(moment()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A 2 x 2 cassette 12 cm apart drawn on an image: every cell shows its
// coloured sides inside its own rectangle and its part number.
TEST_F(OrviaWartefensterGui, ACassetteIsDrawnWithItsColouredSidesInsideTheCells)
{
    StandardKombiGroesse = GroessennummerVonCode(QStringLiteral("M04"));
    TEindeckKombination k(0.12, 0.1);
    for (auto [c, r] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}})
        k.SetzeFenster(c, r);
    k.Anordnen();
    k.Berechne();
    StandardKombiGroesse = 0;
    SichtMin = RPunkt{0, 0, 0};
    SichtMax = RPunkt{1.68, 2.06, 0};
    DrawFaktor = 200;
    ZoomFaktor = 1;
    QImage bild(400, 480, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        QPainter painter(&bild);
        QPainterCanvas canvas(painter);
        k.Paint(bild.rect(), canvas);
    }
    if (const QByteArray ziel = qgetenv("HUBRIN_BILD_AUSGABE"); !ziel.isEmpty())
        bild.save(QString::fromLocal8Bit(ziel));
    const auto farbeBei = [&](const RPunkt& p) {
        TPunkt punkt(p, true);
        const QPoint s = punkt.ToScreen(bild.rect());
        return bild.pixelColor(s).rgb() & 0xFFFFFF;
    };
    const auto rgb = [](TColor c) { return ColorToQColor(c).rgb() & 0xFFFFFF; };
    // Lower left (part 1): orange all round, just inside its left side.
    EXPECT_EQ(farbeBei(RPunkt{0.003, 0.5, 0}), rgb(eindeckfarben::Orange));
    // Lower right (part 3): violet on its right side, nothing on its left.
    EXPECT_EQ(farbeBei(RPunkt{0.90 + 0.775, 0.5, 0}), rgb(eindeckfarben::Violett));
    EXPECT_EQ(farbeBei(RPunkt{0.90 + 0.003, 0.5, 0}), 0xFFFFFFu);
    // Upper left (part 4): blue on its left side.
    EXPECT_EQ(farbeBei(RPunkt{0.003, 1.6, 0}), rgb(eindeckfarben::Blau));
    // Outside every cell nothing is drawn.
    EXPECT_EQ(farbeBei(RPunkt{0.84, 0.5, 0}), 0xFFFFFFu);
}

} // namespace
