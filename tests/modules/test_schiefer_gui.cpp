// The slate settings windows offscreen: each shows its model and answers
// OK and Cancel.
#include "CadTestSupport.h"

#include "modules/AltdeutschFormModell.h"
#include "modules/SchieferFormen.h"
#include "modules/Schiefertypes.h"
#include "modules/ui/SchieferFormenU.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtMath>

namespace {

// Builds a roof face 6 wide whose slope measures 9 along the rafter. The slope is split into depth
// t and height h, so 45° gives about 6.36 for both and CalcLage finds a plane of exactly that
// pitch. The caller owns the result.
TFlaeche* flaeche(double neigung)
{
    const double h = 9 * std::sin(qDegreesToRadians(neigung)), t = 9 * std::cos(qDegreesToRadians(neigung));
    auto* f = new TFlaeche(0.0);
    f->Typ = ftDach;
    for (RPunkt p : {RPunkt{0, 0, 0}, RPunkt{6, 0, 0}, RPunkt{6, t, h}, RPunkt{0, t, h}})
        f->Add(new TPunkt(p, false));
    f->CalcLage(false);
    return f;
}

// Registers the real windows around each test, after the base fixture is up and removed again
// before it goes down, so no form outlives what it was built on.
class SchieferFenster : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        SchieferFormenInitialization();
    }
    void TearDown() override
    {
        SchieferFormenFinalization();
        CadFixture::TearDown();
    }
    // Answers the next modal window, after grabbing it when asked.
    void antworte(bool ok, const QString& bild = {})
    {
        // The timer is queued before Bearbeiten opens its window and fires inside that window's
        // own event loop. antworte therefore has to be called first, or the modal call would wait
        // for an answer that never comes.
        QTimer::singleShot(0, [=, this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            if (!bild.isEmpty() && !qEnvironmentVariableIsEmpty("HUBRIN_GRAB_DIR"))
                d->grab().save(qEnvironmentVariable("HUBRIN_GRAB_DIR") + "/" + bild + ".png");
            // The title is kept here because the test can look at it only after Bearbeiten has
            // returned and the window is closed.
            gezeigt = d->windowTitle();
            ok ? d->accept() : d->reject();
        });
    }
    QString gezeigt;
};

TEST_F(SchieferFenster, AltdeutschShowsTheModelAndStoresOnOk)
{
    std::unique_ptr<TFlaeche> f(flaeche(45));
    TAltdeutschModell m;
    antworte(true, "altdeutsch");
    EXPECT_TRUE(m.Bearbeiten(*f, SchieferFormHooks.Altdeutsch));
    EXPECT_EQ(gezeigt, "Altdeutsch");
    EXPECT_EQ(SortierungsNamen()[0], "1/1");
    EXPECT_NE(SchieferInfo(*f).Sortierungen, 0) << "OK stores the shown sortings";
}

TEST_F(SchieferFenster, EveryKindOpensWithItsCaptionAndCancelStoresNothing)
{
    std::unique_ptr<TFlaeche> f(flaeche(45));
    // The four kinds get a fresh model each but share one face, so anything a cancelled window had
    // stored would still be there for the comparison with untouched settings at the end.
    auto abbrechen = [&](auto modell, const auto& hook, const QString& caption, const QString& bild) {
        antworte(false, bild);
        EXPECT_FALSE(modell.Bearbeiten(*f, hook));
        EXPECT_EQ(gezeigt, caption);
    };
    abbrechen(TBogenschnittModell(), SchieferFormHooks.Universal, "Varsin Bogenschnitt", "universal");
    abbrechen(TSchuppenModell(), SchieferFormHooks.Schuppen, "Schuppendeckung", "schuppen");
    abbrechen(TRechteckModell(), SchieferFormHooks.Rechteck, "Rechteckdeckung", "rechteck");
    abbrechen(TSpitzwinkelModell(), SchieferFormHooks.Spitzwinkel, "Spitzwinkel", "spitzwinkel");
    const TAltdeutschFlaechenInfo frisch;
    EXPECT_TRUE(SchieferInfo(*f).GleicheEinstellungen(frisch));
}

} // namespace
