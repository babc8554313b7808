// The pitched-roof part dialogs: the part each choice gives, the numbers of
// the endless walkway, the snow guard's automatic length, and that Cancel
// keeps what the user left for the next use; the offset texts and the prompt
// of the exact placement.
#include "app/ui/xyformu.h"
#include "roofparts/Laufanlage.h"
#include "roofparts/Sonderziegel.h"
#include "roofparts/ui/dsdachsystemteileu.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Runs `schritt` in the open dialog, then closes it with OK or Cancel.
std::unique_ptr<TDachsystem> Waehle(TDachsystemteilForm& form, std::function<void()> schritt, bool ok = true)
{
    // CreatePart blocks until the dialog closes, so the step is queued beforehand and runs inside
    // the dialog's event loop. Steps may capture locals of the test by reference, because they
    // have run before this function returns.
    QTimer::singleShot(0, [&form, schritt, ok] {
        schritt();
        (ok ? form.BitBtn1 : form.BitBtn2)->click();
    });
    return form.CreatePart();
}

TEST(Dachsystemdialoge, TheWalkwayTakesItsNumbersOnlyWhenEndless)
{
    // Instanz hands out one shared form, so choice and texts carry over from case to case; each
    // case therefore sets all three.
    TdsDachbegehungForm& f = TdsDachbegehungForm::Instanz();
    struct Fall {
        int art;
        const char* laenge;
        const char* abstand;
        double erwLaenge, erwAbstand;
        int erwArt;
    } faelle[] = {{3, "2,5", "0.6", 2.5, 0.6, 4}, {3, "", "0,8", 0, 0.8, 4}, {1, "9", "9", 0.46, 0.8, 2},
                  {2, "9", "9", 0.8, 0.8, 3}};
    // Choice 3 is the endless walkway and reads the fields, where an empty length gives 0. Choices
    // 1 and 2 ignore the typed 9 and keep their own 0.46 and 0.8.
    for (const Fall& fall : faelle) {
        std::unique_ptr<TDachsystem> t = Waehle(f, [&] {
            f.Arten[fall.art]->setChecked(true);
            f.lrlen->setText(QString::fromUtf8(fall.laenge));
            f.stab->setText(QString::fromUtf8(fall.abstand));
        });
        auto* l = dynamic_cast<TLaufrost*>(t.get());
        ASSERT_TRUE(l) << fall.art;
        EXPECT_DOUBLE_EQ(l->Laenge, fall.erwLaenge);
        EXPECT_DOUBLE_EQ(l->Schritt, fall.erwAbstand);
        EXPECT_EQ(l->Art, fall.erwArt);
    }
    EXPECT_TRUE(dynamic_cast<TSteigTritt*>(Waehle(f, [&] { f.Arten[0]->setChecked(true); }).get()));

    // Cancel gives none and keeps the choice and the texts.
    EXPECT_FALSE(Waehle(f, [&] {
        f.Arten[3]->setChecked(true);
        f.lrlen->setText(QStringLiteral("4,2"));
    }, false));
    EXPECT_TRUE(f.Arten[3]->isChecked());
    EXPECT_EQ(f.lrlen->text(), QStringLiteral("4,2"));
}

TEST(Dachsystemdialoge, TheSnowGuardLengthIsZeroWhileAutomatic)
{
    TdsSchneesicherungform& f = TdsSchneesicherungform::Instanz();
    // These checks need the form as first built. As it is shared, a test that changed it earlier
    // in the same process would make them fail.
    EXPECT_TRUE(f.Arten[2]->isChecked());
    EXPECT_FALSE(f.edSchneefanglaenge->isEnabled());
    std::unique_ptr<TDachsystem> t = Waehle(f, [] {});
    auto* g = dynamic_cast<TSchneefanggitter*>(t.get());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Laenge, 0) << "the field shows " << f.edSchneefanglaenge->text().toStdString();

    t = Waehle(f, [&] {
        // click() toggles the box as a user would and emits clicked, which setChecked does not.
        // The box was on, so it is now off and the length field opens.
        f.cbLaengeAuto->click();
        EXPECT_TRUE(f.edSchneefanglaenge->isEnabled());
        f.edSchneefanglaenge->setText(QStringLiteral("2,5"));
        f.Arten[3]->click();
    });
    auto* r = dynamic_cast<TSchneefangrundholz*>(t.get());
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->Laenge, 2.5);

    // A single snow stop disables the automatic switch, not the length field.
    t = Waehle(f, [&] {
        // The box is still off from the step before, which is why the length field remains open
        // although the box itself is now disabled.
        f.Arten[0]->click();
        EXPECT_FALSE(f.cbLaengeAuto->isEnabled());
        EXPECT_TRUE(f.edSchneefanglaenge->isEnabled());
    });
    EXPECT_TRUE(dynamic_cast<TSchneestopStein*>(t.get()));
}

TEST(Dachsystemdialoge, EveryTileAndTheLadderHookGiveTheirClass)
{
    TdsFormsteineForm& f = TdsFormsteineForm::Instanz();
    const std::function<bool(TDachsystem*)> pruefen[] = {
        [](TDachsystem* t) { return dynamic_cast<TLuefterZiegel*>(t) != nullptr; },
        [](TDachsystem* t) { return dynamic_cast<TAntennendurchgangsZiegel*>(t) != nullptr; },
        [](TDachsystem* t) { return dynamic_cast<TDekorZiegel*>(t) != nullptr; },
        [](TDachsystem* t) {
            // The vent pipe tile passes the cast to the solar tile as well, so it has to be
            // excluded to tell the two choices apart.
            return dynamic_cast<TSolardurchgangsZiegel*>(t) && !dynamic_cast<TDunstrohrdurchgangsZiegel*>(t);
        },
        [](TDachsystem* t) { return dynamic_cast<TDunstrohrdurchgangsZiegel*>(t) != nullptr; }};
    ASSERT_EQ(f.Arten.size(), 5);
    for (int i = 0; i < 5; ++i) {
        std::unique_ptr<TDachsystem> t = Waehle(f, [&] { f.Arten[i]->setChecked(true); });
        EXPECT_TRUE(t && pruefen[i](t.get())) << i;
        EXPECT_GT(t->Count(), 0) << "built with its footprint";
    }
    TdsSonstigeForm& s = TdsSonstigeForm::Instanz();
    // This form needs no choice, so the step is empty: OK alone gives the ladder hook.
    EXPECT_TRUE(dynamic_cast<TLeiterhaken*>(Waehle(s, [] {}).get()));
    EXPECT_FALSE(Waehle(s, [] {}, false));
}

TEST(Dachsystemplatzierung, TypedOffsetsTakeCommaOrPointAndKeepTheMouseValueOtherwise)
{
    // 0.34 plays the mouse value. Surrounding blanks and a minus sign are accepted, while an empty
    // text, letters or a second comma give the fallback and not a partly read number such as 1.2.
    struct Fall {
        const char* text;
        double erwartet;
    } faelle[] = {{"0.5", 0.5}, {"0,5", 0.5}, {" 1,25 ", 1.25}, {"", 0.34}, {"abc", 0.34}, {"1,2,3", 0.34}, {"-0,2", -0.2}};
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(TextToAbstand(QString::fromUtf8(f.text), 0.34), f.erwartet) << f.text;
}

TEST(Dachsystemplatzierung, ThePromptNamesThePartWhenItHasAHint)
{
    EXPECT_EQ(DachsystemteilPrompt(nullptr),
              QStringLiteral("Weiteres Dachsystemteil platzieren, beenden mit rechter Maustaste"));
    TLeiterhaken haken(MitGeometrie);
    QString hinweis;
    // The expected prompt is built from the part's own hint and so follows a change of its
    // wording. An empty hint would not exercise the quoted form, hence the check before it is
    // used.
    haken.GetHint(hinweis, 0, true);
    ASSERT_FALSE(hinweis.isEmpty());
    EXPECT_EQ(DachsystemteilPrompt(&haken), QStringLiteral("Weiteres Dachsystemteil „") + hinweis +
                                                 QStringLiteral("“ platzieren, beenden mit rechter Maustaste"));
    TXYForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Werte korrigieren/übernehmen"));
    EXPECT_EQ(form.edX->text(), QStringLiteral("0"));
}

} // namespace
