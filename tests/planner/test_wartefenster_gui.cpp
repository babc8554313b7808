// The catalogue load with the program's wait window: shown with its text
// and progress while the file is read, gone with the wait cursor afterwards,
// also when the file does not load.
#include "PlanerTestSupport.h"

#include "foundation/SysUtils.h"
#include "foundation/ui/momentunit.h"
#include "planner/ui/OrviaWartefensterU.h"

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

} // namespace
