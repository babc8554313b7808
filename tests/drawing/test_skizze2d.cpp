// Tracing a ground plan on the real window: the background picture, the
// picture export, the 2D lines at zoom 1 and 2, the measuring step through
// the area designer into help lines, and leaving the mode.
#include "ZeichenTestSupport.h"

#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "foundation/HintDlgs.h"
#include "foundation/Journal.h"
#include "foundation/PascalFormat.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Projekt.h"
#include "tools/Linie2D.h"
#include "tools/ui/FlaechendesignerU.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTest>

using namespace massentest;

namespace {

// Runs the real window but answers its dialogs from queues. Input queries take from eingaben,
// message boxes from antworten, and the file dialogs return the two file names. What was asked and
// shown is recorded in abfragen and meldungen.
class Skizze2D : public ZeichenFixture {
protected:
    void SetUp() override
    {
        ZeichenFixture::SetUp();
        // The lengths typed later use a decimal comma: "4,5" has to be read as 4.5.
        DefaultFormatSettings() = TFormatSettings::German();
        HintMessages->KeineAnzeigen = true;
        // A picture left on the clipboard, for example by the export, would be offered before the
        // file dialog and send the background tests down another path.
        QGuiApplication::clipboard()->clear();
        MessageHandler h;
        h.inputQuery = [this](const QString& caption, const QString&, QString& value) {
            abfragen << caption;
            // An empty queue stands for Cancel. A test that prepares no input thereby tests the
            // cancelled query.
            if (eingaben.isEmpty())
                return false;
            value = eingaben.takeFirst();
            return true;
        };
        h.messageDlg = [this](const QString& text, TMsgDlgType, TMsgDlgButtons, int) {
            meldungen << text;
            // Without a prepared answer the box is closed with OK, so plain notices need no entry
            // in the queue.
            return antworten.isEmpty() ? mrOk : antworten.takeFirst();
        };
        h.showMessage = [this](const QString& text) { meldungen << text; };
        SetMessageHandler(h);
        // The file names are read when the dialog is due, so a test may set them at any time
        // before. An empty name means that the dialog was cancelled.
        BildDateiDialogHook = [this](QWidget*) { return bilddatei; };
        BitmapSpeichernDialogHook = [this](QWidget*) { return speicherdatei; };
    }
    void TearDown() override
    {
        // Some tests set a hook that refers to their local variables, so it must not outlive the
        // test.
        FlaechenDesignerExecHook = nullptr;
        HintMessages->KeineAnzeigen = false;
        ZeichenFixture::TearDown();
    }
    QString Datei(const QString& name) const { return ordner.file(name); }
    // The handler goes by the state of the button: checked opens the mode, and the same call after
    // unchecking asks to leave it. The state therefore has to be set before the call.
    void ModusAn()
    {
        form->PageControl2->setCurrentWidget(form->SymbolleistenTab);
        form->SpeedButton109->setChecked(true);
        form->SpeedButton109Click();
        ASSERT_TRUE(form->FSkizze2D);
    }
    // A click at sketch pixel p, at the current zoom and pan.
    void Klick(QPoint p, Qt::MouseButton taste = Qt::LeftButton)
    {
        // Tests speak in sketch pixels, which stay the same at any zoom; the conversion to the
        // screen happens here. The move goes first so that the tool has seen the mouse at that
        // place before the button is pressed.
        const QPoint s = T2DLinie::SkizzeZuBildschirm(form->ZeichenRechteck(), QPointF(p));
        QTest::mouseMove(form->Image1, s);
        QTest::mouseClick(form->Image1, taste, {}, s);
    }
    // Gives null when the child is of another type, so callers check the result before using it.
    T2DLinie* Linie(int i) { return dynamic_cast<T2DLinie*>(form->FSkizze2D->Child(i)); }
    // Starts a new run and clicks the points, so n points give n - 1 lines. The tool is left
    // running; a right click has to end it.
    void Zeichne(std::initializer_list<QPoint> punkte)
    {
        form->SpeedButton110Click();
        for (QPoint p : punkte)
            Klick(p);
    }
    // The comparison is made in sketch pixels and in drawing order: the start is the point clicked
    // first.
    void ErwarteLinie(int i, QPoint a, QPoint b)
    {
        ASSERT_TRUE(Linie(i));
        EXPECT_EQ(Linie(i)->GetStartPixel(), a);
        EXPECT_EQ(Linie(i)->GetEndPixel(), b);
    }

    testsupport::TempFolder ordner;
    QString bilddatei, speicherdatei;
    QStringList abfragen, eingaben, meldungen;
    QList<TModalResult> antworten;
};

// A margin of 5 on each side leaves 800 x 600. The smaller of 800/2000 and 600/1000 is 0.4, so the
// picture becomes 800 x 400 and its top lies at 5 + (600 - 400) / 2 = 105.
TEST_F(Skizze2D, APictureIsFittedCentredBetweenWhiteMargins)
{
    QImage bild(2000, 1000, QImage::Format_RGB32);
    bild.fill(QColor(0, 0, 255));
    const QImage hg = TMassen::HintergrundEinpassen(bild, QSize(810, 610));
    ASSERT_EQ(hg.size(), QSize(810, 610));
    // 800 x 400 at (5, 105).
    for (QPoint innen : {QPoint(5, 105), QPoint(804, 504), QPoint(400, 300)})
        EXPECT_EQ(hg.pixelColor(innen), QColor(0, 0, 255)) << innen.x() << "," << innen.y();
    // Four of these points lie one pixel outside the fitted picture, one for each edge, so an
    // error of one pixel in place or size shows up.
    for (QPoint rand : {QPoint(4, 300), QPoint(805, 300), QPoint(400, 104), QPoint(400, 505), QPoint(0, 0)})
        EXPECT_EQ(hg.pixelColor(rand), QColor(Qt::white)) << rand.x() << "," << rand.y();
}

TEST_F(Skizze2D, LighteningRaisesEveryChannelToAtLeast220AndSaturates)
{
    struct Fall {
        QColor vorher, nachher;
    };
    // One amount is added to the three channels: what the smallest lacks to 220. For (219, 100,
    // 30) that is 190, which gives 409, 290 and 220, and the first two are cut to 255. With (230,
    // 225, 240) the smallest is above 220 already and nothing changes.
    const Fall faelle[] = {{QColor(0, 0, 0), QColor(220, 220, 220)},
                           {QColor(250, 0, 0), QColor(255, 220, 220)},
                           {QColor(230, 225, 240), QColor(230, 225, 240)},
                           {QColor(219, 100, 30), QColor(255, 255, 220)}};
    for (const Fall& f : faelle) {
        QImage bild(2, 2, QImage::Format_RGB32);
        bild.fill(f.vorher);
        const QImage hell = TMassen::HintergrundAufhellen(bild);
        const QColor c = hell.pixelColor(1, 1);
        EXPECT_GE(std::min({c.red(), c.green(), c.blue()}), 220) << f.vorher.name().toStdString();
        EXPECT_EQ(c, f.nachher) << f.vorher.name().toStdString();
        // Lightened once more, it stays.
        EXPECT_EQ(TMassen::HintergrundAufhellen(hell).pixelColor(1, 1), c);
    }
}

TEST_F(Skizze2D, TheBackgroundLoadsFromAFileAndTheSecondClickRemovesIt)
{
    QImage bild(200, 100, QImage::Format_RGB32);
    bild.fill(Qt::black);
    bilddatei = Datei(QStringLiteral("plan.png"));
    ASSERT_TRUE(bild.save(bilddatei));
    form->Hintergrundgrafik1Click();
    ASSERT_FALSE(form->FHintergrundBild.isNull());
    EXPECT_EQ(form->FHintergrundBild.size(), form->Image1->size());
    EXPECT_TRUE(form->SpeedButton113->isEnabled());
    // The menu's check mark is brought up to date when the menu opens, so this handler has to run
    // before the mark is read.
    form->Einstellungen1Click();
    EXPECT_TRUE(form->Hintergrundgrafik1->isChecked());
    form->SpeedButton113Click();
    // The black picture is raised by 220 in each channel. The middle of the window lies inside the
    // fitted picture, not in its white margin.
    EXPECT_EQ(form->FHintergrundBild.pixelColor(400, 300), QColor(220, 220, 220));

    // This file does not exist. If the second click asked for a file, loading it would fail with a
    // message, and the check for no messages at the end would catch that.
    bilddatei = Datei(QStringLiteral("nie-gefragt.png"));
    form->Hintergrundgrafik1Click();
    EXPECT_TRUE(form->FHintergrundBild.isNull());
    EXPECT_FALSE(form->SpeedButton113->isEnabled());
    form->Einstellungen1Click();
    EXPECT_FALSE(form->Hintergrundgrafik1->isChecked());
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
}

TEST_F(Skizze2D, APictureOnTheClipboardIsOfferedFirst)
{
    QImage bild(100, 100, QImage::Format_RGB32);
    bild.fill(QColor(0, 128, 0));
    QGuiApplication::clipboard()->setImage(bild);
    // Some platforms keep no picture on the clipboard. The picture is read back first, and without
    // it the test has nothing to offer.
    if (QGuiApplication::clipboard()->image().isNull())
        GTEST_SKIP() << "no clipboard on this platform";
    bilddatei = Datei(QStringLiteral("nie-gefragt.png"));
    // Cancel: nothing at all.
    antworten = {mrCancel};
    // Cancel must end the whole action. Going on to the file dialog would bring up the missing
    // file and its message.
    form->Hintergrundgrafik1Click();
    EXPECT_TRUE(form->FHintergrundBild.isNull());
    // Yes, and saved as a bitmap too.
    speicherdatei = Datei(QStringLiteral("ablage.bmp"));
    // The first yes takes the picture from the clipboard, the second saves it to a file.
    antworten = {mrYes, mrYes};
    form->Hintergrundgrafik1Click();
    ASSERT_FALSE(form->FHintergrundBild.isNull());
    EXPECT_EQ(form->FHintergrundBild.pixelColor(400, 300), QColor(0, 128, 0));
    QImage gespeichert;
    ASSERT_TRUE(gespeichert.load(speicherdatei, "BMP"));
    // The saved bitmap has the size of the original picture, not that of the background fitted to
    // the window.
    EXPECT_EQ(gespeichert.size(), QSize(100, 100));
    EXPECT_EQ(meldungen.first(),
              QStringLiteral("In der Zwischenablage befindet sich eine Grafik.\nMöchtest Du diese verwenden?"));
}

TEST_F(Skizze2D, ADamagedPictureGivesTheMessageAndNoBackground)
{
    bilddatei = Datei(QStringLiteral("kaputt.png"));
    QFile f(bilddatei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The signature is that of a PNG file, but the bytes after it are no valid chunk. The file
    // therefore looks like a picture and fails on decoding.
    f.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\x07'));
    f.close();
    form->Hintergrundgrafik1Click();
    EXPECT_TRUE(form->FHintergrundBild.isNull());
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Das Grafikformat wird nicht unterstützt")});
    // Cancelled: nothing, no message.
    meldungen.clear();
    bilddatei.clear();
    form->Hintergrundgrafik1Click();
    EXPECT_TRUE(form->FHintergrundBild.isNull());
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Skizze2D, TheExportIsA600By450BitmapAndLeavesTheScreenFit)
{
    Haus();
    // The export needs a scale that fits its own 600 x 450 area. The screen's scale is kept here
    // to check that it is put back afterwards.
    const double faktor = DrawFaktor;
    speicherdatei = Datei(QStringLiteral("ansicht.bmp"));
    form->SpeedButton111Click();
    QImage bild;
    ASSERT_TRUE(bild.load(speicherdatei, "BMP"));
    EXPECT_EQ(bild.size(), QSize(600, 450));
    EXPECT_EQ(bild.depth(), 8);
    // Something of the house is drawn on the white.
    int farbig = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            farbig += bild.pixelColor(x, y) != QColor(Qt::white);
    // A wrong scale or view could give an empty white bitmap of the right size, so a fair number
    // of the 270000 pixels must be coloured.
    EXPECT_GT(farbig, 1000);
    EXPECT_DOUBLE_EQ(DrawFaktor, faktor);
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
}

// Runs the same clicks at both zoom values, so the conversion between screen and sketch is tested
// with and without zoom and pan.
class Skizze2DZoom : public Skizze2D, public ::testing::WithParamInterface<double> {};

TEST_P(Skizze2DZoom, ClicksGiveAPolylineAndBackspaceTakesTheLastLineBack)
{
    ModusAn();
    ZoomFaktor = GetParam();
    // The pan offset has an effect only above zoom 1, so it is set just for the zoomed run.
    PanOffset = ZoomFaktor > 1 ? QPoint(300, 250) : QPoint();
    Zeichne({QPoint(100, 100), QPoint(300, 100), QPoint(300, 200)});
    ASSERT_EQ(form->FSkizze2D->Count(), 2);
    ErwarteLinie(0, QPoint(100, 100), QPoint(300, 100));
    ErwarteLinie(1, QPoint(300, 100), QPoint(300, 200));
    EXPECT_TRUE(form->SpeedButton112->isEnabled());

    int taste = Qt::Key_Backspace;
    form->FormKeyDown(form->Image1, taste, {}, false);
    ASSERT_EQ(form->FSkizze2D->Count(), 1);
    // After the step back the run goes on from (300, 100), the end of the line that is left, not
    // from the corner that was taken away.
    Klick(QPoint(200, 250));
    ASSERT_EQ(form->FSkizze2D->Count(), 2);
    ErwarteLinie(1, QPoint(300, 100), QPoint(200, 250));
    // A click beside a corner snaps onto it.
    Klick(QPoint(101, 99));
    // The click at (101, 99) is one pixel off in x and y. The stored end must be the corner
    // itself, or the outline would not close.
    ErwarteLinie(2, QPoint(200, 250), QPoint(100, 100));
}

INSTANTIATE_TEST_SUITE_P(Zoom, Skizze2DZoom, ::testing::Values(1.0, 2.0));

TEST_F(Skizze2D, TheTracedOutlineScalesByTheMeasuredLineWithYFlipped)
{
    TCADBase skizze;
    skizze.Add(new T2DLinie({100, 100, 0}, {300, 100, 0}));
    skizze.Add(new T2DLinie({300, 100, 0}, {300, 200, 0}));
    skizze.Add(new T2DLinie({300, 200, 0}, {100, 100, 0}));
    // 200 pixels measured as 10 m.
    const auto f = TMassen::Skizze2DFlaeche(skizze, 10.0 / 200, 600);
    ASSERT_EQ(f->Count(), 3);
    const RPunkt erwartet[] = {{5, 25, 0}, {15, 25, 0}, {15, 20, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(f->Punkt(i)->X, erwartet[i].X, 1e-9) << i;
        EXPECT_NEAR(f->Punkt(i)->Y, erwartet[i].Y, 1e-9) << i;
        EXPECT_NEAR(f->Punkt(i)->Z, 0, 1e-9) << i;
    }
}

TEST_F(Skizze2D, TheConfirmedOutlineBecomesAClosedRingOfHelpLinesAndTheModeEnds)
{
    ModusAn();
    // The fourth click falls on the first corner and closes the outline, so four clicks give three
    // lines.
    Zeichne({QPoint(100, 100), QPoint(300, 100), QPoint(300, 200), QPoint(100, 100)});
    ASSERT_EQ(form->FSkizze2D->Count(), 3);
    // Right click ends the drawing; the measuring step is below it.
    Klick(QPoint(500, 500), Qt::RightButton);
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Bitte bemaße eine der gezeichneten Linien")));

    // Refused lengths leave the sketch and the mode as they are.
    for (const char* falsch : {"abc", "0", "-3"}) {
        // Text that is no number, zero and a negative length get the same message. The measuring
        // step stays active after each, which is why the next click can ask again.
        meldungen.clear();
        eingaben = {QString::fromLatin1(falsch)};
        Klick(QPoint(200, 100));
        EXPECT_EQ(meldungen, QStringList{QStringLiteral("Bitte eine Länge größer als 0 eingeben.")}) << falsch;
        ASSERT_TRUE(form->FSkizze2D);
        EXPECT_EQ(form->FSkizze2D->Count(), 3);
    }
    // Cancelled: nothing.
    Klick(QPoint(200, 100));
    ASSERT_TRUE(form->FSkizze2D);

    int designerLaeufe = 0;
    // Takes the place of running the dialog. It checks that the designer works on the three traced
    // corners and then confirms at once.
    FlaechenDesignerExecHook = [&](TFlaechenDesignerForm& d) {
        ++designerLaeufe;
        EXPECT_EQ(d.Arbeitskopie()->Count(), 3);
        return int(QDialog::Accepted);
    };
    const int vorher = AktuellesProjekt->Hilfslinien->Count();
    // The clicked line is 200 pixels long, so 10 m makes a pixel 0.05 m. The side of 100 pixels
    // becomes 5 m.
    eingaben = {QStringLiteral("10")};
    Klick(QPoint(200, 100));
    EXPECT_EQ(designerLaeufe, 1);
    EXPECT_FALSE(form->FSkizze2D);
    EXPECT_FALSE(form->SpeedButton109->isChecked());
    TCADBase& linien = *AktuellesProjekt->Hilfslinien;
    ASSERT_EQ(linien.Count(), vorher + 3);
    double umfang = 0;
    for (int i = 0; i < 3; ++i) {
        auto* a = dynamic_cast<THilfslinie*>(linien.Child(vorher + i));
        // The modulo takes the last line back to the first, so the check covers the closing joint
        // too.
        auto* b = dynamic_cast<THilfslinie*>(linien.Child(vorher + (i + 1) % 3));
        ASSERT_TRUE(a && b);
        EXPECT_NEAR(CalcAbstand(a->Ende->GetPosition(), b->Anfang->GetPosition()), 0, 1e-9) << i;
        umfang += CalcAbstand(a->Anfang->GetPosition(), a->Ende->GetPosition());
    }
    // 10 + 5 + sqrt(10² + 5²) metres.
    EXPECT_NEAR(umfang, 15 + std::hypot(10.0, 5.0), 1e-9);
}

// The length is accepted and the mode ends as after a confirmed outline, but a rejected designer
// must add nothing to the project's help lines.
TEST_F(Skizze2D, CancellingTheDesignerEndsTheModeWithoutHelpLines)
{
    ModusAn();
    Zeichne({QPoint(100, 100), QPoint(300, 100), QPoint(300, 200), QPoint(100, 100)});
    Klick(QPoint(500, 500), Qt::RightButton);
    FlaechenDesignerExecHook = [](TFlaechenDesignerForm&) { return int(QDialog::Rejected); };
    const int vorher = AktuellesProjekt->Hilfslinien->Count();
    eingaben = {QStringLiteral("10")};
    Klick(QPoint(200, 100));
    EXPECT_FALSE(form->FSkizze2D);
    EXPECT_EQ(AktuellesProjekt->Hilfslinien->Count(), vorher);
}

TEST_F(Skizze2D, LeavingWithLinesButNoReferenceLengthIsRefused)
{
    ModusAn();
    EXPECT_FALSE(form->gb2D->isHidden());
    EXPECT_TRUE(form->gbKonstruktion->isHidden());
    Zeichne({QPoint(100, 100), QPoint(300, 100)});
    // Unchecking and calling the handler asks to leave. Since the lines have no length yet, the
    // handler refuses and checks the button again, so that it matches the mode still running.
    form->SpeedButton109->setChecked(false);
    form->SpeedButton109Click();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Referenzkante muss angegeben werden!")});
    EXPECT_TRUE(form->SpeedButton109->isChecked());
    ASSERT_TRUE(form->FSkizze2D);
    // The reference tool runs: a length on the line lets the mode go.
    eingaben = {QStringLiteral("4,5")};
    // The click lies on the drawn line and goes to the reference tool that the refusal started. It
    // asks for a length and does not add a corner.
    Klick(QPoint(200, 100));
    EXPECT_EQ(form->FReferenzlaenge, 4.5);
    form->SpeedButton109->setChecked(false);
    form->SpeedButton109Click();
    EXPECT_FALSE(form->FSkizze2D);
    EXPECT_TRUE(form->gb2D->isHidden());
    EXPECT_FALSE(form->gbKonstruktion->isHidden());
}

// Leaving the mode gives the take-off tree its nodes back at once and the
// magnifier its place in the view bar.
TEST_F(Skizze2D, LeavingTheModeShowsTheTreeAndTheMagnifierAsBefore)
{
    Haus();
    // Collects the names in child order, direct children only. Comparing the lists also catches a
    // button that came back at another place in the bar.
    auto knoepfe = [this] {
        QStringList namen;
        for (auto* b : form->gbAnsicht->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly))
            namen << b->objectName();
        return namen;
    };
    const QStringList vorher = knoepfe();
    const int knoten = form->Inspektor->RootNode()->ChildCount();
    // With an empty tree the comparison at the end would hold even if leaving the mode restored
    // nothing.
    ASSERT_GT(knoten, 0);
    ModusAn();
    form->SpeedButton109->setChecked(false);
    form->SpeedButton109Click();
    ASSERT_FALSE(form->FSkizze2D);
    EXPECT_EQ(knoepfe(), vorher);
    EXPECT_EQ(form->Inspektor->RootNode()->ChildCount(), knoten);
}

TEST_F(Skizze2D, TheDeleteToolRemovesTheLineUnderTheMouse)
{
    ModusAn();
    Zeichne({QPoint(100, 100), QPoint(300, 100), QPoint(300, 300)});
    Klick(QPoint(500, 500), Qt::RightButton);
    // The first right click ended the drawing, this one ends the measuring step below it, so the
    // delete tool starts with neither of them active.
    Klick(QPoint(500, 500), Qt::RightButton);
    form->SpeedButton112Click();
    // The point lies in the middle of the second line, away from its corners, so the line is found
    // by its course and not by an end point.
    Klick(QPoint(300, 200));
    ASSERT_EQ(form->FSkizze2D->Count(), 1);
    ErwarteLinie(0, QPoint(100, 100), QPoint(300, 100));
    Klick(QPoint(200, 100));
    EXPECT_EQ(form->FSkizze2D->Count(), 0);
    // With the last line gone there is nothing left to delete, so the button is switched off
    // again.
    EXPECT_FALSE(form->SpeedButton112->isEnabled());
}

TEST_F(Skizze2D, TheLineToolStartsAgainAboveItsMeasuringStep)
{
    ModusAn();
    Zeichne({QPoint(100, 100), QPoint(300, 100)});
    Klick(QPoint(500, 500), Qt::RightButton);
    // Drawing on after the end: a new polyline, the measuring step below it.
    Zeichne({QPoint(100, 300), QPoint(300, 300)});
    ASSERT_EQ(form->FSkizze2D->Count(), 2);
    ErwarteLinie(1, QPoint(100, 300), QPoint(300, 300));
    // The line tool and one measuring step. Starting to draw again must not stack a second
    // measuring step on the first, which would make three.
    EXPECT_EQ(form->FMouseFunctions.Count(), 2);
    Klick(QPoint(500, 500), Qt::RightButton);
    FlaechenDesignerExecHook = [](TFlaechenDesignerForm&) { return int(QDialog::Rejected); };
    eingaben = {QStringLiteral("8")};
    Klick(QPoint(200, 300));
    // One query in total: the right click led straight to the measuring step, and the click on the
    // second line asked once.
    EXPECT_EQ(abfragen, QStringList{QStringLiteral("Linie bemaßen")});
    EXPECT_FALSE(form->FSkizze2D);
}

TEST_F(Skizze2D, TheStartSwitchOpensTheMode)
{
    // The first entry stands where the program name is in an argument list; the switch comes after
    // it.
    form->StartSchalter({QStringLiteral("Hubrin"), QStringLiteral("--2dplan")});
    EXPECT_TRUE(form->SpeedButton109->isChecked());
    EXPECT_TRUE(form->FSkizze2D);
    EXPECT_FALSE(form->gb2D->isHidden());
}

} // namespace

namespace {

// Builds on the plain window fixture because the start arguments must be set before the window
// exists. The other fixture has its form ready by the time a test body runs.
class Startschalter2D : public MassenFixture {};

TEST_F(Startschalter2D, TheWindowStartsInTheModeWithItsBarShown)
{
    HintMessages->KeineAnzeigen = true;
    startargumente = {QStringLiteral("Hubrin"), QStringLiteral("--2dplan")};
    const auto form = ShownForm();
    // Switched back before the first assertion, since a failing ASSERT leaves the test at once and
    // the setting would stay on for later tests.
    HintMessages->KeineAnzeigen = false;
    EXPECT_EQ(projektoptionen, 1);
    ASSERT_TRUE(form->FSkizze2D);
    EXPECT_TRUE(form->SpeedButton109->isChecked());
    // The page with the mode's bar must be in front as well, otherwise the bar would be there but
    // not visible.
    EXPECT_EQ(form->PageControl2->currentWidget(), form->SymbolleistenTab);
    EXPECT_TRUE(form->gb2D->isVisible());
    EXPECT_FALSE(form->gbKonstruktion->isVisible());
    EXPECT_FALSE(form->PageControl3->isVisible());
}

} // namespace
