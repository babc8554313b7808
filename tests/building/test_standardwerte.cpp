// The value list of parametric buildings on input pages built offscreen.

#include "CadTestSupport.h"
#include "building/ui/StandardbautenWerte.h"
#include "foundation/PascalFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using namespace cadtest;

namespace {

class Standardwerte : public CadFixture {};

// The new control is a child of the page, so the page deletes it and the returned pointer is valid
// only while the page lives. Call order matters: the tests below expect values in the order in
// which the controls were created.
template <class T>
T* Control(QWidget* seite, const char* name)
{
    auto* c = new T(seite);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// The mono-pitch page: ten edit boxes, two of them showing results.
std::unique_ptr<QWidget> Pultdachseite()
{
    auto seite = std::make_unique<QWidget>();
    seite->setObjectName(QStringLiteral("Pultdach"));
    const char* namen[] = {"edL", "edB", "splaenge", "edN", "edT", "firsth", "edU", "edV", "edW", "edX"};
    // The texts count up in creation order, edL holding 1 and edX holding 10, so a number in a
    // value list tells which box it came from.
    int i = 0;
    for (const char* name : namen)
        Control<QLineEdit>(seite.get(), name)->setText(QString::number(++i));
    return seite;
}

TEST_F(Standardwerte, MonoPitchPageGivesEightValuesAndTheTypeNumber)
{
    auto seite = Pultdachseite();
    QToolButton button;
    button.setObjectName(QStringLiteral("SpeedButton8"));
    TDach d;
    ReadWerteArray(d, &button, seite.get());
    EXPECT_EQ(d.Typnummer, 8);
    // 3 and 6 are absent because they stand in splaenge and firsth, the two boxes that show
    // results. The other eight keep their creation order.
    EXPECT_EQ(d.WerteArray, (std::vector<double>{1, 2, 4, 5, 7, 8, 9, 10}));
    // The text after the prefix is no number here. Since d still holds 8 from the first read, the
    // 0 shows that the type number is overwritten and not just left alone.
    button.setObjectName(QStringLiteral("SpeedButtonX"));
    ReadWerteArray(d, &button, seite.get());
    EXPECT_EQ(d.Typnummer, 0);
}

TEST_F(Standardwerte, EditTextsComboIndexAndCheckBoxGiveTheirNumbers)
{
    struct Fall {
        const char* text;
        double wert;
    };
    // Comma and point both count as the decimal sign. Unreadable or empty text still takes its
    // place in the list as 0, so the values after it do not move up.
    for (const Fall& fall : {Fall{"0,8", 0.8}, Fall{"0.8", 0.8}, Fall{"abc", 0}, Fall{"", 0}}) {
        QWidget seite;
        Control<QLineEdit>(&seite, "edA")->setText(QString::fromLatin1(fall.text));
        auto* combo = Control<QComboBox>(&seite, "cbB");
        combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // The index goes into the list, not the item text: choosing "c" gives 2. The checked box
        // gives 1.
        combo->setCurrentIndex(2);
        Control<QCheckBox>(&seite, "chC")->setChecked(true);
        Control<QLineEdit>(&seite, "Kante")->setText(QStringLiteral("99")); // shown value, any case
        TDach d;
        // Without a button the values are still read. The expected list has three entries, so the
        // 99 in Kante must not turn up as a fourth.
        ReadWerteArray(d, nullptr, &seite);
        EXPECT_EQ(d.WerteArray, (std::vector<double>{fall.wert, 2, 1})) << fall.text;
    }
}

TEST_F(Standardwerte, ShorterValueListLeavesTheRemainingControls)
{
    auto seite = Pultdachseite();
    TDach d;
    // Two values meet eight input boxes: edL and edB are filled, while edN keeps its 4. The result
    // box splaenge keeps its 3 and uses up no value.
    d.WerteArray = {0.25, 30};
    QWidget* erster = nullptr;
    QWidget* letzter = nullptr;
    SchreibeWerteArray(d, seite.get(), &erster, &letzter);
    EXPECT_EQ(seite->findChild<QLineEdit*>(QStringLiteral("edL"))->text(), QStringLiteral("0,25"));
    EXPECT_EQ(seite->findChild<QLineEdit*>(QStringLiteral("edB"))->text(), QStringLiteral("30"));
    EXPECT_EQ(seite->findChild<QLineEdit*>(QStringLiteral("splaenge"))->text(), QStringLiteral("3"));
    EXPECT_EQ(seite->findChild<QLineEdit*>(QStringLiteral("edN"))->text(), QStringLiteral("4"));
    EXPECT_EQ(erster->objectName(), QStringLiteral("edL"));
    // The last control is that of the page, not the last one filled: the values end at edB, yet
    // edX is reported.
    EXPECT_EQ(letzter->objectName(), QStringLiteral("edX"));
}

TEST_F(Standardwerte, ShortNamesPickTheElementByName)
{
    // With short names given, each value goes to the control of that name, not to the next one in
    // order. The 1 for "a" finds no control and is dropped, the 2 reaches "B" despite its capital
    // letter, and the last 1 checks "c". The box "d" is not in the list and keeps its text.
    struct Kurzdach : TDach {
        QString GetParameterKuerzel() override { return QStringLiteral("a;b;c"); }
    } d;
    d.WerteArray = {1, 2, 1};
    QWidget seite;
    auto* b = Control<QComboBox>(&seite, "B");
    b->addItems({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    auto* c = Control<QCheckBox>(&seite, "c");
    auto* fremd = Control<QLineEdit>(&seite, "d");
    fremd->setText(QStringLiteral("bleibt"));
    SchreibeWerteArray(d, &seite);
    EXPECT_EQ(b->currentIndex(), 2);
    EXPECT_TRUE(c->isChecked());
    EXPECT_EQ(fremd->text(), QStringLiteral("bleibt"));
}

// Stands in for the window that holds the palette and input pages. The overrides hand out its own
// pages and note the pointers passed to them, so a test can check afterwards what was called. The
// noted pointers own nothing.
class FensterAttrappe : public TStandardbautenSeiten {
public:
    QList<QWidget*> Palettenseiten() override { return {&palette1, &palette2}; }
    void ZeigePalettenseite(QWidget* seite) override { aktivePalette = seite; }
    QWidget* AktiveEingabeseite() override { return eingabe.get(); }
    void SetzeBearbeitetesGebaeude(TDach* dach) override { bearbeitet = dach; }
    bool RufeExitHandler(QWidget* control) override
    {
        exit = control;
        return true;
    }
    QWidget palette1, palette2;
    std::unique_ptr<QWidget> eingabe = Pultdachseite();
    QWidget* aktivePalette = nullptr;
    TDach* bearbeitet = nullptr;
    QWidget* exit = nullptr;
};

TEST_F(Standardwerte, ThePropertiesCommandSelectsTheTypeAndFillsItsPage)
{
    FensterAttrappe fenster;
    // This name begins with the wanted one and its button is created first, so a search by prefix
    // would click the wrong button and leave klicks at 0.
    auto* falscher = new QToolButton(&fenster.palette2);
    falscher->setObjectName(QStringLiteral("SpeedButton80"));
    auto* button = new QToolButton(&fenster.palette2);
    button->setObjectName(QStringLiteral("SpeedButton8"));
    int klicks = 0;
    QObject::connect(button, &QToolButton::clicked, [&] { ++klicks; });
    // The command takes no window as an argument, so the pages must be registered before it is
    // called.
    SetStandardbautenSeiten(&fenster);
    TDach d;
    d.Typnummer = 8;
    d.WerteArray = {11, 12};
    d.PopUpEigenschaftenStandardbauten();
    EXPECT_EQ(klicks, 1);
    EXPECT_EQ(fenster.aktivePalette, &fenster.palette2);
    EXPECT_EQ(fenster.bearbeitet, &d);
    EXPECT_EQ(fenster.eingabe->findChild<QLineEdit*>(QStringLiteral("edB"))->text(), QStringLiteral("12"));
    // The exit handler is run for the last control of the page, edX, although only the first two
    // boxes received values. The assertion stops the test before a null pointer is used.
    ASSERT_TRUE(fenster.exit);
    EXPECT_EQ(fenster.exit->objectName(), QStringLiteral("edX"));
    // The window is a local object, so its registration is withdrawn before it goes out of scope.
    // Passing null also empties the hook.
    SetStandardbautenSeiten(nullptr);
    EXPECT_FALSE(EigenschaftenStandardbautenHook);
}

} // namespace
