// The widget pages: built from the table, the page switch with its pictures
// and hints, the bold row, label clicks and the typed-character filter.

#include "CadTestSupport.h"
#include "building/StandardDach.h"
#include "building/ui/StandardbautenWerte.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"
#include "input/Eingabeseiten.h"
#include "input/Eingabeseitenaufbau.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

class Eingabeseitenfenster : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        DefaultFormatSettings() = TFormatSettings::German();
        m_alterOrdner = BaseFolder;
        BaseFolder = tmp.path() + "/";
        QDir().mkpath(BaseFolder + "Tegmora/Grafik");
        fenster.resize(1100, 700);
        auto* layout = new QVBoxLayout(&fenster);
        hint = new QWidget(&fenster);
        hint->setObjectName("SpeedButton22");
        layout->addWidget(hint);
        hint43 = new QWidget(&fenster);
        hint43->setObjectName("SpeedButton43");
        layout->addWidget(hint43);
        pc = new QTabWidget(&fenster);
        layout->addWidget(pc);
        zeichnung = new QWidget;
        zeichnung->setObjectName("Testvyk");
        pc->addTab(zeichnung, "3D - Ansicht");
        seiten = new TEingabeseiten(pc, zeichnung);
        pc->setCurrentWidget(zeichnung);
        fenster.show();
        fenster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    }
    void TearDown() override
    {
        seiten->Abschalten();
        BaseFolder = m_alterOrdner;
        CadFixture::TearDown();
    }
    template <class T = QLineEdit>
    T* feld(const char* name) { return pc->findChild<T*>(name); }
    void bild(const char* name, Qt::GlobalColor farbe)
    {
        QImage i(481, 177, QImage::Format_RGB32);
        i.fill(farbe);
        ASSERT_TRUE(i.save(BaseFolder + "Tegmora/Grafik/" + name));
    }
    QColor bildfarbe(const char* control)
    {
        auto* l = feld<QLabel>(control);
        return l->pixmap().isNull() ? QColor() : l->pixmap().toImage().pixelColor(10, 10);
    }

    QWidget fenster;
    QWidget* hint;
    QWidget* hint43;
    QTabWidget* pc;
    QWidget* zeichnung;
    TEingabeseiten* seiten;

private:
    QString m_alterOrdner;
};

TEST_F(Eingabeseitenfenster, PagesSitAroundTheDrawingWithTheirFieldsAndStartTexts)
{
    ASSERT_EQ(pc->count(), EingabeSeitenAnzahl);
    EXPECT_EQ(pc->widget(SeiteZeichnung), zeichnung);
    EXPECT_EQ(pc->widget(1)->objectName(), "Satteldach");
    EXPECT_EQ(feld("neigsu")->text(), "75");
    EXPECT_EQ(feld("edgb")->text(), "8,0");
    EXPECT_NE(feld<QCheckBox>("sgFreiBeweglich"), nullptr);
    EXPECT_EQ(feld<QLabel>("pult")->size(), QSize(481, 177));
    // Every field sits directly on its page.
    EXPECT_EQ(feld("lsatt")->parentWidget(), pc->widget(1));
}

TEST_F(Eingabeseitenfenster, PageSwitchLoadsThePictureJpgFirstAndRunsTheFirstCalculation)
{
    bild("pult.bmp", Qt::red);
    pc->setCurrentIndex(0);
    EXPECT_EQ(bildfarbe("pult"), QColor(Qt::red));
    ASSERT_NE(seiten->Rechner().VorschauDach(0), nullptr);
    EXPECT_EQ(feld("firsth")->text(), "11,750");
    EXPECT_EQ(hint->toolTip(), "Haus in das Projekt übernehmen");
    EXPECT_EQ(QApplication::focusWidget(), feld("l"));

    bild("pult.jpg", Qt::blue);
    pc->setCurrentIndex(SeiteZeichnung);
    pc->setCurrentIndex(0);
    EXPECT_GT(bildfarbe("pult").blue(), 240); // lossy
    EXPECT_LT(bildfarbe("pult").red(), 20);

    // No picture at all leaves the control empty.
    QDir(BaseFolder + "Tegmora/Grafik").removeRecursively();
    pc->setCurrentIndex(2);
    EXPECT_TRUE(feld<QLabel>("walm")->pixmap().isNull());
    EXPECT_NE(seiten->Rechner().VorschauDach(2), nullptr);
}

TEST_F(Eingabeseitenfenster, DrawingAndFlatRoofPagesRunNothingAndHintsFollowThePage)
{
    pc->setCurrentIndex(22);
    EXPECT_EQ(hint43->toolTip(), "Kamin in das Projekt übernehmen");
    pc->setCurrentIndex(SeiteZeichnung);
    pc->setCurrentIndex(27);
    EXPECT_EQ(hint->toolTip(), "Haus in das Projekt übernehmen");
    for (int i = 0; i <= 11; ++i)
        EXPECT_EQ(seiten->Rechner().VorschauDach(i), nullptr) << i;
}

TEST_F(Eingabeseitenfenster, LabelClickFocusesItsField)
{
    pc->setCurrentIndex(1);
    QLabel* label = nullptr;
    for (QLabel* l : pc->widget(1)->findChildren<QLabel*>())
        if (l->text() == "Traufhöhe DF 1 in m :")
            label = l;
    ASSERT_NE(label, nullptr);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), feld("th1satt"));
}

TEST_F(Eingabeseitenfenster, TheFocusedRowIsBold)
{
    pc->setCurrentIndex(6);
    feld("neiglu")->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(feld("neiglu")->font().bold());
    EXPECT_TRUE(feld("neiglo")->font().bold());
    EXPECT_FALSE(feld("neigsu")->font().bold());
    EXPECT_FALSE(feld("lu")->font().bold());
    int fett = 0;
    for (QLabel* l : pc->widget(6)->findChildren<QLabel*>())
        if (l->font().bold() && l->text() == "Dachneig. lange Seite in °:")
            ++fett;
        else if (l->font().bold() && !l->text().startsWith("Eingabewerte"))
            ADD_FAILURE() << l->text().toStdString();
    EXPECT_EQ(fett, 1);
    // A control of the window without a row clears it.
    hint->setFocusPolicy(Qt::StrongFocus);
    hint->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(feld("neiglu")->font().bold());
    EXPECT_EQ(seiten->LetzteFetteZeile(), 0);
}

// The value list a building keeps is read back from and written onto its
// page in the page's control order: that order must be the calculator's.
TEST_F(Eingabeseitenfenster, ThePageControlsAreInTheOrderOfTheBuildingsValueList)
{
    for (int seite = 0; seite <= 11; ++seite) {
        pc->setCurrentIndex(seite);
        TStandardDach* vorschau = seiten->Rechner().VorschauDach(seite);
        ASSERT_NE(vorschau, nullptr) << seite;
        ASSERT_FALSE(vorschau->WerteArray.empty()) << seite;
        TDach gelesen;
        ReadWerteArray(gelesen, nullptr, pc->widget(seite));
        ASSERT_GE(gelesen.WerteArray.size(), vorschau->WerteArray.size()) << seite;
        gelesen.WerteArray.resize(vorschau->WerteArray.size());
        EXPECT_EQ(gelesen.WerteArray, vorschau->WerteArray) << seite;
    }
    // Enter still walks the rows from the top: width, then the first pitch.
    pc->setCurrentIndex(2);
    feld("bwalm")->setFocus();
    QTest::keyClick(feld("bwalm"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), feld("neig1walm"));
}

TEST_F(Eingabeseitenfenster, TypedPointBecomesACommaAndMinusIsDropped)
{
    pc->setCurrentIndex(0);
    QLineEdit* e = feld("b");
    e->setFocus();
    e->clear();
    QTest::keyClicks(e, "1.5,-2");
    EXPECT_EQ(e->text(), "1,52");
    // Leaving it normalises and rebuilds.
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(e->text(), "1,520");
    EXPECT_NE(QApplication::focusWidget(), e);
}

} // namespace
