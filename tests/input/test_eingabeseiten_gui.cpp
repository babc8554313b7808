// The widget pages: built from the table, the page switch with its pictures
// and hints, the bold row, label clicks and the typed-character filter.

#include "datapool/vubKalk.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "input/Dachpruefungen.h"
#include "Ziegeleindeckung.h"
#include "project/Projekt.h"
#include <QToolButton>
#include "CadTestSupport.h"
#include "building/StandardDach.h"
#include "building/ui/StandardbautenWerte.h"
#include "foundation/Canvas.h"
#include "foundation/PascalFormat.h"
#include "input/Dachrechner.h"
#include "cad/cadtypes.h"
#include "foundation/globals.h"
#include "input/Eingabeseiten.h"
#include "input/Eingabeseitenaufbau.h"
#include "input/Seitenskizzen.h"
#include "input/Vorschau.h"
#include "input/Fensterseite.h"
#include "input/Wandoberkante.h"
#include "foundation/ui/JournalDialogs.h"

#include <cmath>
#include "project/Projekt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QTabWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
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

    // No picture at all leaves the control empty but for the entered field's markers.
    QDir(BaseFolder + "Tegmora/Grafik").removeRecursively();
    pc->setCurrentIndex(2);
    const QImage leer = feld<QLabel>("walm")->pixmap().toImage();
    EXPECT_TRUE(leer.isNull() || leer.pixelColor(10, 10).alpha() == 0);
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

TEST_F(Eingabeseitenfenster, SketchMarksOnlyTheEnteredField)
{
    bild("walm.jpg", Qt::white);
    pc->setCurrentIndex(2);
    feld("neig4walm")->setFocus();
    QApplication::processEvents();
    const auto farbe = [this](int x, int y) { return feld<QLabel>("walm")->pixmap().toImage().pixelColor(x, y); };
    EXPECT_EQ(farbe(45 + 9, 88), QColor(Qt::blue));
    feld("tue1walm")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(farbe(195, 135), QColor(Qt::blue));
    // The face number: white on its disc; the "4" has gone with the reload.
    EXPECT_EQ(farbe(85, 61).lightness(), 255);
    EXPECT_EQ(farbe(85 + 9, 61), QColor(Qt::blue));
    EXPECT_EQ(farbe(45 + 9, 88), QColor(Qt::white));
    // A field without markers shows the fresh picture.
    pc->setCurrentIndex(5);
    bild("turmbild.jpg", Qt::white);
    feld("ecken")->setFocus();
    QApplication::processEvents();
    const QImage turm = feld<QLabel>("turmbild")->pixmap().toImage();
    for (int x = 0; x < 481; x += 7)
        for (int y = 0; y < 177; y += 7)
            ASSERT_EQ(turm.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
}

TEST_F(Eingabeseitenfenster, MansardSwitchTogglesItsOwnPage)
{
    pc->setCurrentIndex(6);
    auto* knopf = feld<QPushButton>("AufschieblingKnopf1");
    auto* knopf2 = feld<QPushButton>("AufschieblingKnopf2");
    ASSERT_NE(knopf, nullptr);
    const QString typ2 = feld("mneiglo")->text();
    knopf->click();
    EXPECT_EQ(knopf->text(), "zu Mansarddach Typ 1 wechseln");
    EXPECT_EQ(feld("neiglu")->text().left(2), "30");
    TStandardDach* erst = seiten->Rechner().VorschauDach(6);
    ASSERT_NE(erst, nullptr);
    knopf->click();
    EXPECT_EQ(knopf->text(), "zu Aufschieblingdach Typ 1 wechseln");
    EXPECT_EQ(feld("neiglu")->text().left(2), "65");
    EXPECT_EQ(feld("traufhoehek")->text().left(3), "2,8");
    // Recalculated again: a new preview building.
    EXPECT_NE(seiten->Rechner().VorschauDach(6), erst);
    EXPECT_EQ(knopf2->text(), "zu Aufschieblingdach Typ 2 wechseln");
    EXPECT_EQ(feld("mneiglo")->text(), typ2);
}

TEST_F(Eingabeseitenfenster, PreviewTurnsWithinItsLimits)
{
    pc->setCurrentIndex(13);
    QApplication::processEvents();
    QWidget* box = pc->findChild<QWidget*>("Paintsg");
    ASSERT_NE(box, nullptr);
    TVorschauWinkel& w = GetVorschauWinkel(box);
    EXPECT_TRUE(w.Pruefmodus);
    // The left half of the check view does not turn.
    const QPoint links(box->width() / 4, box->height() / 2), rechts(box->width() * 3 / 4, box->height() / 2);
    QTest::mousePress(box, Qt::LeftButton, {}, links);
    QTest::mouseMove(box, links + QPoint(40, 40));
    QTest::mouseRelease(box, Qt::LeftButton, {}, links + QPoint(40, 40));
    EXPECT_EQ(w.Alpha, -50);
    EXPECT_EQ(w.Gamma, 30);
    // "von links" leaves the check mode: now any drag turns, Alpha stays in -180 ... 0.
    SetzeVorschauAnsicht(w, 2);
    EXPECT_FALSE(w.Pruefmodus);
    VorschauDrehen(w, {400, 300});
    EXPECT_EQ(w.Alpha, 0);
    EXPECT_EQ(w.Gamma, 490);
    VorschauDrehen(w, {0, -300});
    EXPECT_EQ(w.Alpha, -180);
    SetzeVorschauAnsicht(w, 6);
    EXPECT_TRUE(w.Pruefmodus);
    EXPECT_EQ(w.Alpha, -50);
    // A view button turns the box.
    auto* leiste = pc->findChild<QWidget*>("PaintsgLeiste");
    ASSERT_NE(leiste, nullptr);
    QList<QToolButton*> knoepfe = leiste->findChildren<QToolButton*>();
    ASSERT_EQ(knoepfe.size(), 7);
    knoepfe[0]->click();
    EXPECT_EQ(w.Alpha, 0);
    EXPECT_FALSE(w.Pruefmodus);
}

namespace {
// A building whose paint fails half-way, after changing the drawing state.
class TWerfendesDach : public TDach {
public:
    void Paint(const QRect&, Canvas&) override
    {
        SichtAlpha = 17;
        throw std::runtime_error("kaputt");
    }
};
} // namespace

TEST_F(Eingabeseitenfenster, PreviewPaintLeavesTheDrawingStateAsItWas)
{
    TProjekt echt;
    AktuellesProjekt = &echt;
    SichtAlpha = -33;
    ZoomFaktor = 2.5;
    Zeichenmodus = 1;
    QImage bild(300, 200, QImage::Format_RGB32);
    QPainter painter(&bild);
    QPainterCanvas canvas(painter);
    pc->setCurrentIndex(14);
    TDach* gaube = seiten->Rechner().VorschauObjekt(14);
    ASSERT_NE(gaube, nullptr);
    TVorschauWinkel w;
    for (bool verdeckt : {false, true}) {
        VorschauMalen(*gaube, w, bild.rect(), canvas, verdeckt);
        EXPECT_EQ(SichtAlpha, -33);
        EXPECT_EQ(ZoomFaktor, 2.5);
        EXPECT_EQ(Zeichenmodus, 1);
        EXPECT_EQ(AktuellesProjekt, &echt);
    }
    TWerfendesDach werfend;
    EXPECT_THROW(VorschauMalen(werfend, w, bild.rect(), canvas, false), std::runtime_error);
    EXPECT_EQ(SichtAlpha, -33);
    EXPECT_EQ(AktuellesProjekt, &echt);
    painter.end();
    AktuellesProjekt = nullptr;
}

TEST_F(Eingabeseitenfenster, LiveCheckOnlyForCompleteTypedNumbers)
{
    for (auto [text, ganz] : {std::pair{"2,", false}, {"2,5", true}, {"-", false}, {"", false}, {" 3 ", true},
                              {"2.5", true}, {"1e", false}, {"+", false}})
        EXPECT_EQ(IstVollstaendigeZahl(text), ganz) << text;
    pc->setCurrentIndex(13);
    QApplication::processEvents();
    QLineEdit* sgb = feld("sgb");
    sgb->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(sgb, "2");
    EXPECT_TRUE(seiten->LiveTimer().isActive());
    EXPECT_EQ(seiten->LiveTimer().interval(), 250);
    seiten->LiveTimer().stop();
    // A text the program sets starts nothing.
    feld("sgth")->setText("1,7");
    EXPECT_FALSE(seiten->LiveTimer().isActive());
    // "2," is not yet a number: the tick keeps the preview.
    sgb->setText("2,");
    TDach* vorher = seiten->Rechner().VorschauObjekt(13);
    seiten->GaubenLivePruefung(13);
    EXPECT_EQ(seiten->Rechner().VorschauObjekt(13), vorher);
    sgb->setText("2,5");
    seiten->GaubenLivePruefung(13);
    EXPECT_NE(seiten->Rechner().VorschauObjekt(13), vorher);
    // A failing silent run keeps a copy of the last good dormer, without a message.
    boxes.messages.clear();
    sgb->setText("-1");
    seiten->LiveNeuBerechnen(13);
    EXPECT_TRUE(boxes.messages.isEmpty());
    ASSERT_NE(seiten->Rechner().VorschauObjekt(13), nullptr);
    EXPECT_DOUBLE_EQ(seiten->Rechner().VorschauObjekt(13)->WerteArray.at(0), 2.5);
}

// --- wall tops and the layout -------------------------------------------------------------

TEST_F(Eingabeseitenfenster, TheWallTopFollowsTheEavesAndATypedOneSetsTheEavesHeightBack)
{
    pc->setCurrentIndex(0);
    QApplication::processEvents();
    feld("tue")->setText("0,8");
    feld("neig")->setText("45");
    feld("th")->setText("3");
    QLineEdit* wand = feld("Wandoberkanteth");
    ASSERT_NE(wand, nullptr);
    EXPECT_EQ(wand->text(), "3,800");
    // Not a value of the building: the page's value list stays as it was.
    for (QWidget* w : WertControls(pc->widget(0)))
        EXPECT_NE(w, wand);

    const QString firstVorher = feld("firsth")->text();
    wand->setFocus();
    QApplication::processEvents();
    wand->setText("4");
    feld("l")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(feld("th")->text(), "3,200");
    // The roof was calculated again from the lower eaves, the wall top shown from its result.
    EXPECT_NE(feld("firsth")->text(), firstVorher);
    EXPECT_EQ(wand->text(), WandoberkanteText(feld("th")->text(), feld("tue")->text(), feld("neig")->text()));

    // Upright: no wall top, and a typed one changes nothing.
    feld("neig")->setText("90");
    EXPECT_EQ(wand->text(), "");
    wand->setFocus();
    QApplication::processEvents();
    wand->setText("5");
    feld("l")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(feld("th")->text(), "3,200");
    EXPECT_EQ(wand->text(), "");
}

TEST_F(Eingabeseitenfenster, HippedRoofWallTopNamesTheSideInUseAndTurnsBoldWhenSidesDiffer)
{
    pc->setCurrentIndex(2);
    QApplication::processEvents();
    for (const char* n : {"tue1walm", "tue2walm", "tue3walm", "tue4walm"})
        feld(n)->setText("0,6");
    for (const char* n : {"neig1walm", "neig2walm", "neig3walm", "neig4walm"})
        feld(n)->setText("45");
    auto* wand = feld("Wandoberkantethwalm");
    ASSERT_NE(wand, nullptr);
    QLabel* label = nullptr;
    for (QLabel* l : pc->widget(2)->findChildren<QLabel*>())
        if (l->buddy() == wand)
            label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Wandoberkante DF 1 in m :");
    EXPECT_FALSE(label->font().bold());
    feld("neig3walm")->setFocus();
    QApplication::processEvents();
    feld("neig3walm")->setText("30");
    EXPECT_EQ(label->text(), "Wandoberkante DF 3 in m :");
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(wand->text(), FeldZahl(3 + 0.6 * std::tan(30 * M_PI / 180)));
    // Another row's focus makes that row bold and leaves the warning bold.
    feld("tue1walm")->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(feld("tue1walm")->font().bold());
    EXPECT_FALSE(feld("neig3walm")->font().bold());
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(wand->font().bold());
    // Equal sides again: plain, also after the next focus change.
    feld("neig3walm")->setText("45");
    feld("neig2walm")->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(label->font().bold());
    EXPECT_FALSE(wand->font().bold());
}

// The wall-top label at the foot of the Winkelbau fields names the side in
// use and turns bold when the sides differ; the field column keeps its place.
TEST_F(Eingabeseitenfenster, TheWinkelbauFieldColumnStaysWhileTheWallTopLabelChanges)
{
    pc->setCurrentIndex(8);
    QApplication::processEvents();
    QLineEdit* spalte = feld("w1th");
    ASSERT_NE(spalte, nullptr);
    const int x = spalte->mapTo(pc->widget(8), QPoint(0, 0)).x();
    const int wand = feld("Wandoberkantew1th")->mapTo(pc->widget(8), QPoint(0, 0)).x();
    // Each side in turn, with its own pitch so that the label turns bold.
    const char* seiten[][2] = {{"w1uesw", "30"}, {"w1ueww", "50"}, {"w1uess", "35"}, {"w1uews", "20"},
                               {"w1uels", "45"}, {"w1uelw", "45"}};
    for (const auto& s : seiten) {
        SCOPED_TRACE(s[0]);
        feld(s[0])->setFocus();
        QApplication::processEvents();
        QString neigung = QString::fromLatin1(s[0]);
        neigung.replace(QStringLiteral("ue"), QStringLiteral("n"));
        feld(neigung.toLatin1().constData())->setText(QString::fromLatin1(s[1]));
        QApplication::processEvents();
        EXPECT_EQ(spalte->mapTo(pc->widget(8), QPoint(0, 0)).x(), x);
        EXPECT_EQ(feld("Wandoberkantew1th")->mapTo(pc->widget(8), QPoint(0, 0)).x(), wand);
    }
}

// The shed dormer's small pitch calculator: each field says in German what
// it takes, in its unit, with the short name its results and messages use,
// and shows it on the page picture.
TEST_F(Eingabeseitenfenster, TheShedDormerPitchCalculatorFieldsAreLabelledWithWhatTheyTake)
{
    pc->setCurrentIndex(13);
    QApplication::processEvents();
    const struct {
        const char *Feld, *Kurz, *Was, *Einheit;
    } faelle[] = {{"edWA", "WA", "Abstand auf dem Hauptdach", "in m"},
                  {"edHG", "HG", "Traufhöhe über dem Hauptdach", "in m"},
                  {"edDN", "DN", "Neigung des Hauptdachs", "in °"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Feld);
        QLabel* label = nullptr;
        for (QLabel* l : pc->widget(13)->findChildren<QLabel*>())
            if (l->buddy() == feld(f.Feld))
                label = l;
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->text().startsWith(QString::fromUtf8(f.Was))) << label->text().toStdString();
        EXPECT_TRUE(label->text().contains(QStringLiteral("(%1)").arg(QString::fromUtf8(f.Kurz))))
            << label->text().toStdString();
        EXPECT_TRUE(label->text().contains(QString::fromUtf8(f.Einheit))) << label->text().toStdString();
        EXPECT_TRUE(feld(f.Feld)->toolTip().startsWith(QString::fromUtf8(f.Kurz) + QStringLiteral(" = ")));
        EXPECT_GT(feld(f.Feld)->toolTip().size(), 40);
        EXPECT_EQ(label->toolTip(), feld(f.Feld)->toolTip());
        EXPECT_NE(FindeSkizzenMarke(QString::fromUtf8(f.Feld)), nullptr);
    }
}

TEST_F(Eingabeseitenfenster, PagesWithSeveralEavesHeightsGetAWallTopForEach)
{
    // Sisters side by side, and one row per eaves row on the half-hipped roof.
    for (const char* n : {"Wandoberkantew2th", "Wandoberkantew2ths", "Wandoberkantetbth", "Wandoberkantetbtha",
                          "Wandoberkanteth1kwalm", "Wandoberkanteth4kwalm", "WandoberkanteThzelt",
                          "Wandoberkantethturm", "Wandoberkantetraufhoehe", "Wandoberkantemtraufhoehe",
                          "Wandoberkantew1th"})
        EXPECT_NE(feld(n), nullptr) << n;
    // Pages without eaves records have none.
    for (int seite : {1, 11, 13, 22, 23, 24})
        EXPECT_TRUE(pc->widget(seite)->findChildren<QLineEdit*>(QRegularExpression("^Wandoberkante")).isEmpty())
            << seite;
}

TEST_F(Eingabeseitenfenster, InputPagesShowTheLargerFontAndThePreviewRightOfTheFields)
{
    const qreal grund = QApplication::font().pointSizeF();
    for (int seite : {0, 2, 13, 23, 24})
        EXPECT_DOUBLE_EQ(pc->widget(seite)->font().pointSizeF(), grund * 1.5) << seite;
    EXPECT_DOUBLE_EQ(pc->widget(SeiteZeichnung)->font().pointSizeF(), grund);
    pc->setCurrentIndex(0);
    QApplication::processEvents();
    QWidget* box = feld<QWidget>("PaintPult");
    ASSERT_NE(box, nullptr);
    EXPECT_GT(box->x(), feld("th")->geometry().right());
    EXPECT_GT(box->height(), 177);
    // The view bar keeps the window's font.
    EXPECT_DOUBLE_EQ(feld<QWidget>("PaintPultLeiste")->font().pointSizeF(), grund);
    // The window page's sketch draws the window.
    pc->setCurrentIndex(SeiteFenster);
    QApplication::processEvents();
    QWidget* skizze = feld<QWidget>("PaintFenster");
    ASSERT_NE(skizze, nullptr);
    feld("fb")->setText("54");
    feld("fh")->setText("78");
    const QImage bild = skizze->grab().toImage();
    int dunkel = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            dunkel += qGray(bild.pixel(x, y)) < 128;
    EXPECT_GT(dunkel, 50);
}

} // namespace

namespace {

TEST_F(Eingabeseitenfenster, APitchBelowTheRulePitchColoursItsFieldAndMarksItsCalculatorButton)
{
    const auto altWarnung = RegeldachneigungWarnung;
    QStringList warnungen;
    RegeldachneigungWarnung = [&](const QString&, const QString& text) { warnungen << text; };
    const Ziegelprojekt ziegel(0.30, 0.32);
    // Another page's button of the same name as the calculator's.
    auto* fremd = new QToolButton(pc->widget(0));
    fremd->setObjectName(QStringLiteral("Button2"));

    pc->setCurrentIndex(1);
    QLineEdit* e = feld("neig1satt");
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, "15");
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(e->palette().color(QPalette::Base), QColor(255, 0, 255));
    EXPECT_EQ(feld("neig2satt")->palette().color(QPalette::Base),
              QApplication::palette(feld("neig2satt")).color(QPalette::Base));
    EXPECT_EQ(warnungen.size(), 1);
    QToolButton* knopf = nullptr;
    for (QToolButton* b : pc->findChildren<QToolButton*>(QStringLiteral("Button2")))
        if (b != fremd)
            knopf = b;
    ASSERT_NE(knopf, nullptr);
    EXPECT_FALSE(knopf->icon().isNull());
    EXPECT_TRUE(fremd->icon().isNull());
    // Back at the rule pitch the field is normal again.
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, "30");
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(e->palette().color(QPalette::Base), QApplication::palette(e).color(QPalette::Base));

    RegeldachneigungWarnung = altWarnung;
}

} // namespace

namespace {

// The Satteldach page typed through with Tab on a tile covering, the
// verge question answered "Nein" in its real dialog: every field is taken
// and built as typed, as when each field is left by a click.
TEST_F(Eingabeseitenfenster, OverhangsTypedWithTabAfterTheVergeQuestionAreBuiltAsTyped)
{
    const ScopedChange<bool> option(UserSettings.poTraufeOrtgangAutomatisch, true);
    const Ziegelprojekt ziegel(0.212, 0.222);
    // The question in its own window; "Nein" is clicked there.
    const MessageHandler alt = InstallJournalDialogs();
    QStringList fragen;
    QTimer nein;
    QObject::connect(&nein, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QStringLiteral("&Nein")) {
                    fragen << box->text();
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
    });
    nein.start(20);

    pc->setCurrentIndex(1);
    feld("lsatt")->setFocus();
    feld("lsatt")->selectAll();
    QApplication::processEvents();
    // Each field as Tab enters it: its text selected, typed over.
    const char* const eingaben[] = {"12", "9", "40", "40", "0,4", "0,4", "0,5", "0,5", "4", "4"};
    for (const char* e : eingaben) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(f)) << e;
        QTest::keyClicks(f, QString::fromUtf8(e));
        QTest::keyClick(f, Qt::Key_Tab);
        QApplication::processEvents();
    }
    nein.stop();
    SetMessageHandler(alt);
    EXPECT_EQ(fragen.size(), 2) << "each typed verge asks once";
    const struct {
        const char *Feld, *Text;
    } felder[] = {{"lsatt", "12,000"},    {"bsatt", "9,000"},    {"neig1satt", "40,000"}, {"neig2satt", "40,000"},
                  {"ueolsatt", "0,400"},  {"ueorsatt", "0,400"}, {"tue1satt", "0,500"},   {"tue2satt", "0,500"},
                  {"th1satt", "4,000"},   {"th2satt", "4,000"}};
    for (const auto& f : felder)
        EXPECT_EQ(feld(f.Feld)->text(), QString::fromUtf8(f.Text)) << f.Feld;
    TStandardDach* haus = seiten->Rechner().FuerEinfuegenBerechnen(1);
    ASSERT_NE(haus, nullptr);
    RPunkt min, max;
    InitMinMax(min, max);
    haus->FindFlaeche(QStringLiteral("Satteldach Dachfläche hinten"), false)->GetMinMax(min, max);
    EXPECT_NEAR(max.X - min.X, 12.8, 1e-6) << "12 m and the two typed 0,4 m";
    int flaechen = 0;
    for (TFlaeche* f : FlaechenIn(*haus))
        if (f->Typ == ftDach) {
            ++flaechen;
            EXPECT_NEAR(f->GetMenge(true), 12.8 * 5 / std::cos(40 * M_PI / 180), 0.002) << "12,8 x 5 / cos 40";
        }
    EXPECT_EQ(flaechen, 2);

}

// A helper field (first height, wall height) or an eaves height that keeps
// the focus while the house is inserted: its later leave is no change, so
// the pitch typed stays as typed instead of coming back from the helper's
// rounded text (35° as 35,002). A helper typed into still sets the pitch.
TEST_F(Eingabeseitenfenster, AFieldLeftUntouchedAfterAnInsertionKeepsTheTypedPitch)
{
    const struct {
        int Seite;
        std::vector<const char*> Neigungen;
        const char* Fokus;
        const char* Neigung; // one whose helper texts round away from it
    } faelle[] = {
        {1, {"neig1satt", "neig2satt"}, "edfh", "35"},
        {1, {"neig1satt", "neig2satt"}, "edwh2", "35"},
        {0, {"neig"}, "firsth", "37"},
        {0, {"neig"}, "th", "37"},
    };
    auto tippe = [&](QLineEdit* e, const char* text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Fokus);
        pc->setCurrentIndex(f.Seite);
        for (const char* n : f.Neigungen)
            tippe(feld(n), f.Neigung);
        feld(f.Fokus)->setFocus();
        ASSERT_NE(seiten->Rechner().FuerEinfuegenBerechnen(f.Seite), nullptr);
        feld(f.Neigungen.front())->setFocus();
        for (const char* n : f.Neigungen)
            EXPECT_EQ(feld(n)->text(), QString::fromLatin1(f.Neigung) + ",000") << n;
    }
    pc->setCurrentIndex(1);
    tippe(feld("edfh"), "7");
    // atan((7 − 3,42) / 4)
    EXPECT_EQ(feld("neig1satt")->text(), "41,829");
}

} // namespace

