// The dialogs of tracing and of wall windows: the area designer on a
// rectangle, the plan scan's background test and its limits, and the
// window dialog's reading, checks and remembered defaults.
#include "MassenTestSupport.h"

#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "foundation/Journal.h"
#include "foundation/PascalFormat.h"
#include "foundation/Masseingabe.h"
#include "foundation/globals.h"
#include "tools/BitmapScan.h"
#include "tools/ui/FensterDialogU.h"
#include "tools/ui/FlaechendesignerU.h"
#include "tools/ui/bmpImportUnit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <vector>

using namespace massentest;

namespace {

// Fixture shared by the dialog tests. It sets German number format and catches messages in a list,
// so a test can count refusals without a box waiting for an answer.
class Planwerkzeuge : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        // Set after the base fixture's set-up. The expected texts below, such as "3,688" and
        // "7,5", depend on the decimal comma.
        DefaultFormatSettings() = TFormatSettings::German();
        MessageHandler h;
        // Answers with mrOk at once and keeps only the text. The handler writes through this, so
        // it must not be called once the fixture is gone.
        h.messageDlg = [this](const QString& text, TMsgDlgType, TMsgDlgButtons, int) {
            meldungen << text;
            return mrOk;
        };
        h.showMessage = [this](const QString& text) { meldungen << text; };
        SetMessageHandler(h);
    }
    void TearDown() override
    {
        // The hooks are global and their lambdas refer to locals of the test that set them, so
        // they are cleared before the next test can run into them.
        FlaechenDesignerExecHook = nullptr;
        FensterDialogExecHook = nullptr;
        MassenFixture::TearDown();
    }
    // Texts of both message kinds in the order they came. A test that counts twice clears the list
    // in between.
    QStringList meldungen;
};

// --- the area designer ---

std::unique_ptr<TFlaeche> Rechteck43()
{
    // The sides 4 and 3 give a diagonal of exactly 5, so the check measure starts as a round
    // number.
    auto f = std::make_unique<TFlaeche>(0.0);
    for (RPunkt p : {RPunkt{0, 0, 0}, RPunkt{4, 0, 0}, RPunkt{4, 3, 0}, RPunkt{0, 3, 0}})
        f->Add(new TPunkt(p, false));
    f->CalcLage(false);
    return f;
}

// Runs the designer on the rectangle with P at the corner whose edges are
// 4 (from V) and 3 (to N) in the flat work copy.
class Designer : public Planwerkzeuge {
protected:
    // Runs schritte inside Execute through the exec hook and ends the dialog with ergebnis; the
    // return value is that of Execute. The hook refers to the parameters of this call, so a test
    // that calls Execute itself has to set its own hook.
    bool Lauf(const std::function<void(TFlaechenDesignerForm&)>& schritte, int ergebnis = QDialog::Accepted)
    {
        // The corner is looked for by its edge lengths, not by index, so the tests do not depend
        // on how the work copy numbers or places its points. Two opposite corners fit, and the
        // first one found is taken.
        FlaechenDesignerExecHook = [&](TFlaechenDesignerForm& d) {
            TFlaeche& f = *d.Arbeitskopie();
            TPunkt* ecke = nullptr;
            for (int i = 0; i < f.Count() && !ecke; ++i) {
                TPunkt* p = f.Punkt(i);
                auto* v = static_cast<TPunkt*>(f.GetPrevious(p));
                auto* n = static_cast<TPunkt*>(f.GetNext(p));
                if (std::abs(CalcAbstand(v->GetPosition(), p->GetPosition()) - 4) < 1e-9
                    && std::abs(CalcAbstand(p->GetPosition(), n->GetPosition()) - 3) < 1e-9)
                    ecke = p;
            }
            // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda
            // returns an int. The if below therefore has to guard the null pointer.
            EXPECT_TRUE(ecke);
            if (ecke) {
                // Choosing the corner comes first, since V(d) and N(d) start from the chosen
                // corner. The three positions are kept as they were before the steps move
                // anything.
                d.WaehleEcke(ecke);
                V0 = V(d).GetPosition();
                P0 = ecke->GetPosition();
                N0 = N(d).GetPosition();
                schritte(d);
            }
            return ergebnis;
        };
        return designer.Execute(*flaeche);
    }
    // The corner after p, or after the chosen corner when p is null. It refers into the work copy,
    // so a call after an input sees the moved point; compare with N0 for the old place.
    TPunkt& N(TFlaechenDesignerForm& d, TPunkt* p = nullptr)
    {
        return *static_cast<TPunkt*>(d.Arbeitskopie()->GetNext(p ? p : d.Ecke()));
    }
    // The counterpart of N: the corner before p, or before the chosen corner when p is null.
    TPunkt& V(TFlaechenDesignerForm& d, TPunkt* p = nullptr)
    {
        return *static_cast<TPunkt*>(d.Arbeitskopie()->GetPrevious(p ? p : d.Ecke()));
    }
    // Handed to Execute. Tests that need another shape replace it before they run the designer.
    std::unique_ptr<TFlaeche> flaeche = Rechteck43();
    // A member, so that Ergebnis can still be asked after Execute has returned.
    TFlaechenDesignerForm designer;
    // Positions before the steps, filled by Lauf only. They stay unset in tests that install their
    // own hook.
    RPunkt V0, P0, N0;
};

// With V at (0,0), P at (4,0) and N at (4,3), the check measure V-N is 5. Entering 6 stretches it
// by 6/5 = 1.2, so N goes to (4.8, 3.6). Edge P-N is then the root of 0.8² + 3.6² = 13.6, and the
// angle grows to about 102.5 degrees.
TEST_F(Designer, ACornerShowsItsMeasuresAndTheCheckMeasureMovesTheNextCornerOutwards)
{
    ASSERT_TRUE(Lauf([&](TFlaechenDesignerForm& d) {
        EXPECT_EQ(d.edL1->text(), QStringLiteral("4"));
        EXPECT_EQ(d.edL2->text(), QStringLiteral("3"));
        EXPECT_EQ(d.edKM->text(), QStringLiteral("5"));
        EXPECT_EQ(d.edIW->text(), QStringLiteral("90"));
        d.edKM->setText(QStringLiteral("6"));
        // Setting the text in code does not count as leaving the field, so the exit handler is
        // called by hand.
        d.edKMExit();
        // Along V-N to the distance 6 from V.
        EXPECT_NEAR(N(d).X, V0.X + (N0.X - V0.X) * 1.2, 1e-9);
        EXPECT_NEAR(N(d).Y, V0.Y + (N0.Y - V0.Y) * 1.2, 1e-9);
        EXPECT_EQ(d.edKM->text(), QStringLiteral("6"));
        EXPECT_EQ(d.edL2->text().toStdString(), "3,688"); // the square root of 13,6
        EXPECT_NE(d.edIW->text(), QStringLiteral("90"));
    }));
    // ASSERT, because the next line dereferences the result.
    ASSERT_TRUE(designer.Ergebnis());
    EXPECT_EQ(designer.Ergebnis()->Count(), 4);
}

// A length measured off a traced plan reads to the millimetre; left as it
// reads, the field moves nothing.
TEST_F(Designer, MeasuresReadToTheMillimetreAndAFieldLeftAsItReadsMovesNothing)
{
    // Reads as "7,006". Writing that text back as a length would shift the corner by about
    // 0.00033, which the limit of 1e-12 below would show.
    const double l2 = 7.00632911392405;
    flaeche = std::make_unique<TFlaeche>(0.0);
    for (RPunkt p : {RPunkt{0, 0, 0}, RPunkt{4, 0, 0}, RPunkt{4, l2, 0}, RPunkt{0, l2, 0}})
        flaeche->Add(new TPunkt(p, false));
    flaeche->CalcLage(false);
    // Its own hook, since Lauf looks for an edge of 3 and this rectangle has none.
    FlaechenDesignerExecHook = [&](TFlaechenDesignerForm& d) {
        TFlaeche& f = *d.Arbeitskopie();
        // No break: two opposite corners fit and the last one stays chosen. Both give the same
        // four measures.
        for (int i = 0; i < f.Count(); ++i)
            if (IsEqual(CalcAbstand(f.Punkt(i)->GetPosition(), N(d, f.Punkt(i)).GetPosition()), l2)
                && IsEqual(CalcAbstand(V(d, f.Punkt(i)).GetPosition(), f.Punkt(i)->GetPosition()), 4))
                d.WaehleEcke(f.Punkt(i));
        EXPECT_EQ(d.edL1->text().toStdString(), "4");
        EXPECT_EQ(d.edL2->text().toStdString(), "7,006");
        EXPECT_EQ(d.edKM->text().toStdString(), "8,068"); // 8,0677...
        EXPECT_EQ(d.edIW->text().toStdString(), "90");
        const RPunkt n = N(d).GetPosition();
        // Each field is left without new text. The position is compared with the one from before
        // the loop, so small shifts cannot add up unseen from field to field.
        for (auto [feld, exit] : {std::pair{d.edL1, &TFlaechenDesignerForm::edL1Exit},
                                  std::pair{d.edL2, &TFlaechenDesignerForm::edL2Exit},
                                  std::pair{d.edKM, &TFlaechenDesignerForm::edKMExit},
                                  std::pair{d.edIW, &TFlaechenDesignerForm::edIWExit}}) {
            (d.*exit)();
            EXPECT_NEAR(CalcAbstand(N(d).GetPosition(), n), 0, 1e-12) << feld->objectName().toStdString();
        }
        // The edge still has its full length, not the rounded one on display.
        EXPECT_NEAR(CalcAbstand(d.Ecke()->GetPosition(), N(d).GetPosition()), l2, 1e-12);
        // The counter-check: a text that differs from the shown one does move the corner.
        d.edL2->setText(QStringLiteral("7,5"));
        d.edL2Exit();
        EXPECT_NEAR(CalcAbstand(d.Ecke()->GetPosition(), N(d).GetPosition()), 7.5, 1e-12);
        EXPECT_EQ(d.edL2->text().toStdString(), "7,5");
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(designer.Execute(*flaeche));
}

// The labels of the two edges and the check measure lie inside the paint
// box at every corner, also on an edge along the box's top.
TEST_F(Designer, TheMeasureLabelsStayInsideThePaintBox)
{
    FlaechenDesignerExecHook = [&](TFlaechenDesignerForm& d) {
        // The order matters. Qt puts layout work off until events are handled, so activate gives
        // the paint box its size now, and only then can the drawing be fitted to it.
        d.resize(900, 600);
        d.layout()->activate();
        d.Einpassen();
        TFlaeche& f = *d.Arbeitskopie();
        for (int i = 0; i < f.Count(); ++i) {
            SCOPED_TRACE(i);
            d.WaehleEcke(f.Punkt(i));
            TPunkt& v = V(d);
            TPunkt& n = N(d);
            // The three measured lines at the chosen corner: V to P, P to N, and V to N for the
            // check measure.
            for (auto [a, b, text] : {std::tuple{&v, d.Ecke(), "L1"}, std::tuple{d.Ecke(), &n, "L2"},
                                      std::tuple{&v, &n, "KM"}}) {
                const QRectF r = d.MassTextRahmen(*a, *b, QString::fromLatin1(text));
                // A frame that touches the border still counts as inside.
                EXPECT_TRUE(QRectF(d.pb->rect()).contains(r))
                    << text << ": " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " in "
                    << d.pb->width() << "x" << d.pb->height();
            }
        }
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(designer.Execute(*flaeche));
}

// Only the angle changes, so P-N stays 3 and V-N grows. By the law of cosines its square is 16 + 9
// - 24 cos 100° = 29.17, which makes the distance about 5.40.
TEST_F(Designer, AnInnerAngleTurnsTheNextCornerAboutTheCorner)
{
    ASSERT_TRUE(Lauf([&](TFlaechenDesignerForm& d) {
        d.edIW->setText(QStringLiteral("100"));
        d.edIWExit();
        // N turned about P by 10 degrees, away from V: the corner now has 100.
        const RPunkt n = N(d).GetPosition();
        // Directions of the edge P-N before and after the input, both seen from P.
        const double vorher = std::atan2(N0.Y - P0.Y, N0.X - P0.X), nachher = std::atan2(n.Y - P0.Y, n.X - P0.X);
        // remainder brings the difference into -180 to 180 degrees, so a jump of atan2 at 180 is
        // not read as 350. The sign is dropped because the sense of the turn depends on how the
        // work copy lies.
        EXPECT_NEAR(std::abs(std::remainder(nachher - vorher, 2 * M_PI)) * 180 / M_PI, 10, 1e-6);
        EXPECT_NEAR(StrToFloat(d.edIW->text()), 100, 1e-4);
        // This tells the two ways of turning apart: 10 degrees towards V would give an angle of 80
        // and a distance of about 4.56.
        EXPECT_NEAR(CalcAbstand(V0, n), std::hypot(4 + 3 * std::sin(10 * M_PI / 180), 3 * std::cos(10 * M_PI / 180)),
                    1e-6);
        EXPECT_NEAR(StrToFloat(d.edL2->text()), 3, 1e-9);
    }));
}

// A refusal means three things together: one message, the old value back in the field, and the
// next corner where it was.
TEST_F(Designer, TextThatIsNoNumberIsRefusedAndTheFieldShowsTheValueAgain)
{
    ASSERT_TRUE(Lauf([&](TFlaechenDesignerForm& d) {
        d.edKM->setText(QStringLiteral("fünf"));
        d.edKMExit();
        EXPECT_EQ(meldungen.size(), 1);
        EXPECT_EQ(d.edKM->text(), QStringLiteral("5"));
        EXPECT_NEAR(CalcAbstand(N(d).GetPosition(), N0), 0, 1e-12);
    }));
}

// The second and third point coincide, so the edge between them has length 0 and no direction.
// Neither a length nor an angle can then say where the next corner should go, and dividing by that
// length would give NaN.
TEST_F(Designer, ACornerOnItsNeighbourRefusesEveryInputWithoutNaN)
{
    flaeche = std::make_unique<TFlaeche>(0.0);
    for (RPunkt p : {RPunkt{0, 0, 0}, RPunkt{4, 0, 0}, RPunkt{4, 0, 0}, RPunkt{0, 3, 0}})
        flaeche->Add(new TPunkt(p, false));
    FlaechenDesignerExecHook = [&](TFlaechenDesignerForm& d) {
        TFlaeche& f = *d.Arbeitskopie();
        // The corner whose next corner lies on it.
        for (int i = 0; i < f.Count(); ++i)
            if (CalcAbstand(f.Punkt(i)->GetPosition(), static_cast<TPunkt*>(f.GetNext(f.Punkt(i)))->GetPosition()) < 1e-9)
                d.WaehleEcke(f.Punkt(i));
        // With an edge of length 0 there is no angle to show, so the field stays empty instead of
        // showing a number.
        EXPECT_TRUE(d.edIW->text().isEmpty());
        for (QLineEdit* feld : {d.edL2, d.edIW}) {
            // Cleared for each field, so each one has to give exactly one message of its own.
            meldungen.clear();
            feld->setText(QStringLiteral("2"));
            feld == d.edL2 ? d.edL2Exit() : d.edIWExit();
            EXPECT_EQ(meldungen.size(), 1);
        }
        // All corners are looked at, not just the chosen one, as a NaN could have spread to a
        // neighbour.
        for (int i = 0; i < f.Count(); ++i) {
            EXPECT_TRUE(std::isfinite(f.Punkt(i)->X));
            EXPECT_TRUE(std::isfinite(f.Punkt(i)->Y));
        }
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(designer.Execute(*flaeche));
}

// The view lives in global variables that the designer uses while it is open and has to put back
// afterwards.
TEST_F(Designer, WheelDownAtZoomOneStaysOneAndTheViewComesBack)
{
    // Unusual values, so that a view reset to some default would not pass for a restored one.
    SichtAlpha = -30;
    SichtBeta = -60;
    SichtGamma = 20;
    DrawFaktor = 17;
    ZoomFaktor = 1;
    ASSERT_TRUE(Lauf([&](TFlaechenDesignerForm& d) {
        EXPECT_EQ(SichtBeta, -90);
        // 1 is the lower limit of the zoom, and a step down at the limit leaves it there. The step
        // up that follows starts from exactly 1 and gives 1.1.
        d.FormMouseWheelDown(QPoint(10, 10));
        EXPECT_EQ(ZoomFaktor, 1);
        d.FormMouseWheelUp(QPoint(10, 10));
        EXPECT_NEAR(ZoomFaktor, 1.1, 1e-12);
    }));
    EXPECT_EQ(SichtAlpha, -30);
    EXPECT_EQ(SichtBeta, -60);
    EXPECT_EQ(SichtGamma, 20);
    EXPECT_EQ(DrawFaktor, 17);
    // The dialog was left at 1.1, so 1 here shows that the zoom was restored.
    EXPECT_EQ(ZoomFaktor, 1);
}

// Button1Click brings the reference copy to the state of the work copy inside the dialog. It does
// not produce a result: after Rejected, Ergebnis is still null.
TEST_F(Designer, CancelLeavesTheResultNilAndTakingOverMatchesTheGreyOutline)
{
    EXPECT_FALSE(Lauf(
        [&](TFlaechenDesignerForm& d) {
            d.edKM->setText(QStringLiteral("6"));
            d.edKMExit();
            d.Button1Click();
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(CalcAbstand(d.Referenzkopie()->Punkt(i)->GetPosition(),
                                        d.Arbeitskopie()->Punkt(i)->GetPosition()),
                            0, 1e-12);
        },
        QDialog::Rejected));
    EXPECT_FALSE(designer.Ergebnis());
    // The area handed in is never changed.
    EXPECT_NEAR(flaeche->Punkt(2)->X, 4, 1e-12);
}

// --- the plan scan ---

TEST(BitmapScan, TheBackgroundTestIsStrictPerLabelledChannel)
{
    // One row per case; the tolerances stand in the order red, green, blue. In these rows a pixel
    // is background when every channel lies above the background's value minus its tolerance.
    struct Fall {
        QRgb pixel, hintergrund;
        TScanToleranz t;
        bool hg;
    };
    const QRgb weiss = qRgb(255, 255, 255);
    // With 255 and tolerance 5 the limit is 250: 251 lies above it and is background, 250 is not.
    // With tolerance 0 even 255 is not above 255. For black and tolerance 1 the limit is -1, and 0
    // passes.
    const Fall faelle[] = {
        {weiss, weiss, {0, 0, 0}, false},                      // tolerance 0: never background
        {qRgb(251, 251, 251), weiss, {5, 5, 5}, true},
        {qRgb(250, 250, 250), weiss, {5, 5, 5}, false},
        {qRgb(250, 255, 255), weiss, {5, 5, 5}, false},        // red only
        {qRgb(250, 255, 255), weiss, {6, 0, 1}, false},        // green at tolerance 0: strict
        {qRgb(250, 255, 255), weiss, {6, 2, 2}, true},         // red follows "Rot"
        {qRgb(250, 255, 255), weiss, {5, 0x40, 0x40}, false},  // blue's tolerance does not help red
        {qRgb(255, 255, 250), weiss, {0x40, 5, 5}, false},     // nor red's blue
        {qRgb(0, 0, 0), qRgb(0, 0, 0), {1, 1, 1}, true},       // limits below 0
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(IstScanHintergrund(f.pixel, f.hintergrund, f.t), f.hg)
            << std::hex << f.pixel << " " << f.t.Rot << "/" << f.t.Gruen << "/" << f.t.Blau;
}

TEST(BitmapScan, TolerancesAreHexadecimal)
{
    struct Fall {
        const char* text;
        bool ok;
        int wert;
    };
    // "10" is 16, and "1FF", which is 511, is held at 255 and not refused. Text that is no
    // hexadecimal number, empty text and a minus sign are refused.
    const Fall faelle[] = {{"5", true, 5}, {"10", true, 16}, {"FF", true, 255}, {"ff", true, 255},
                           {"1FF", true, 255}, {"ZZ", false, 0}, {"", false, 0}, {"-1", false, 0}};
    for (const Fall& f : faelle) {
        // -1 is no valid tolerance, so a success that leaves w unwritten is noticed. After a
        // refusal w is not looked at.
        int w = -1;
        EXPECT_EQ(ScanToleranzLesen(QString::fromLatin1(f.text), w), f.ok) << f.text;
        if (f.ok) {
            EXPECT_EQ(w, f.wert) << f.text;
        }
    }
}

TEST(BitmapScan, EveryForegroundPixelIsAPointAndTheLimitStopsTheScan)
{
    QImage bild(4, 3, QImage::Format_RGB32);
    bild.fill(Qt::white);
    bild.setPixel(1, 2, qRgb(0, 0, 0));
    TCADBase punkte;
    // Columns 0 up to but not including 4, with 10 as the height from which the rows are
    // subtracted.
    ASSERT_TRUE(ScanSpalten(ScanBild(bild), qRgb(255, 255, 255), {5, 5, 5}, 0, 4, 10, punkte));
    ASSERT_EQ(punkte.Count(), 1);
    auto* p = static_cast<TPunkt*>(punkte.Child(0));
    EXPECT_EQ(p->X, 1);
    // Image rows count downwards and the drawing's Y upwards, so row 2 becomes 10 - 2 = 8.
    EXPECT_EQ(p->Y, 10 - 2);
    punkte.Clear();
    // Tolerance 0: all twelve pixels; a limit of 11 refuses the scan.
    EXPECT_TRUE(ScanSpalten(ScanBild(bild), qRgb(255, 255, 255), {0, 0, 0}, 0, 4, 10, punkte));
    EXPECT_EQ(punkte.Count(), 12);
    punkte.Clear();
    // Twelve points are one more than the limit of 11, and the scan reports this by returning
    // false.
    EXPECT_FALSE(ScanSpalten(ScanBild(bild), qRgb(255, 255, 255), {0, 0, 0}, 0, 4, 10, punkte, 11));
    // An empty text means the image is accepted. 4096 is still allowed on both sides; 4097 on
    // either side alone is refused.
    EXPECT_TRUE(ScanBildPruefen(QImage(4096, 4096, QImage::Format_RGB32)).isEmpty());
    EXPECT_FALSE(ScanBildPruefen(QImage(4097, 10, QImage::Format_RGB32)).isEmpty());
    EXPECT_FALSE(ScanBildPruefen(QImage(10, 4097, QImage::Format_RGB32)).isEmpty());
}

TEST_F(Planwerkzeuge, TheScanRunsInStepsAndRefusesBadInput)
{
    TBMPImportForm form;
    QImage bild(300, 50, QImage::Format_RGB32);
    bild.fill(Qt::white);
    // Every tenth column from 0 to 290 gets one black pixel, which makes 30 points.
    for (int x = 0; x < 300; x += 10)
        bild.setPixel(x, 5, qRgb(0, 0, 0));
    form.SetBild(bild);

    // A tolerance that cannot be read stops the start with one message, before a scan is under
    // way.
    form.Edit1->setText(QStringLiteral("ZZ"));
    form.BitBtn1Click();
    EXPECT_FALSE(form.ScanLaeuft());
    EXPECT_EQ(meldungen.size(), 1);
    form.Edit1->setText(QStringLiteral("5"));

    form.BitBtn1Click();
    // The click only starts the scan; the work goes on while events are handled. The button is
    // locked for that time.
    ASSERT_TRUE(form.ScanLaeuft());
    EXPECT_FALSE(form.BitBtn1->isEnabled());
    // Not started twice.
    form.BitBtn1Click();
    // The bound keeps a scan that does not end from hanging the test; the ASSERT below then fails.
    // The count of 30 also shows that the second click added no points.
    for (int i = 0; i < 1000 && form.ScanLaeuft(); ++i)
        QApplication::processEvents();
    ASSERT_FALSE(form.ScanLaeuft());
    EXPECT_EQ(form.Punkte().Count(), 30);
    EXPECT_EQ(form.ScannedPoints->text(), QStringLiteral("30"));
    EXPECT_TRUE(form.BitBtn1->isEnabled());

    // Cleared before SetBild, so the one message covers setting the image and clicking together.
    meldungen.clear();
    form.SetBild(QImage(4097, 2, QImage::Format_RGB32));
    form.BitBtn1Click();
    EXPECT_FALSE(form.ScanLaeuft());
    EXPECT_EQ(meldungen.size(), 1);
}

// --- the window dialog ---

TEST(FensterDialog, NumbersReadWithCommaOrPointAndNoThousands)
{
    struct Fall {
        const char* text;
        bool ok;
        double wert;
    };
    // Comma and point both serve as decimal sign, but a text with both is refused, since one would
    // have to be a thousands sign. Blanks around the number do no harm, and "inf" is refused as it
    // is no measure.
    const Fall faelle[] = {{"1,5", true, 1.5},   {"1.5", true, 1.5},   {" 1,5 ", true, 1.5},
                           {"0", true, 0},       {"1.000,5", false, 0}, {"1,000.5", false, 0},
                           {"abc", false, 0},    {"", false, 0},        {"inf", false, 0}};
    for (const Fall& f : faelle) {
        double w = -1;
        EXPECT_EQ(MassLesen(QString::fromUtf8(f.text), w), f.ok) << f.text;
        if (f.ok) {
            EXPECT_EQ(w, f.wert) << f.text;
        }
    }
}

// Adds a helper that fills a window dialog and runs its checks without showing it.
class Fensterdialog : public Planwerkzeuge {
protected:
    // Returns the message of the checks, empty when they pass, and the data read in daten. Fields
    // not listed keep their defaults. Member pointers are used because the dialog is only built in
    // here. With gaube set, the list must not name edGeschosshoehe, which is null in that kind of
    // dialog.
    QString Pruefe(bool gaube, double wand, const std::vector<std::pair<QLineEdit* TFensterDialog::*, const char*>>& felder,
                   bool mittig, TWandfensterDaten& daten)
    {
        TWandfensterDaten start;
        gaube ? InitGaubenfenster(start) : InitWandfenster(start);
        TFensterDialog d(QStringLiteral("Wand"), wand, start);
        for (const auto& [feld, text] : felder)
            (d.*feld)->setText(QString::fromUtf8(text));
        (mittig ? d.rbMittig : d.rbAbstand)->setChecked(true);
        // Whatever the caller had in daten is replaced, so the checks start from the defaults.
        daten = start;
        return d.Pruefen(daten);
    }
};

TEST_F(Fensterdialog, TheChecksRunInOrderWithTheirMessages)
{
    using D = TFensterDialog;
    struct Fall {
        std::vector<std::pair<QLineEdit* D::*, const char*>> felder;
        bool mittig;
        const char* meldung;
    };
    // The wall is 4 m long and reaching its end exactly is allowed: 1 + 3 = 4 passes, 1.01 + 3 =
    // 4.01 does not. For a centred window only the width is held against the wall. A sill of 0 is
    // valid, a width of 0 is not.
    const Fall faelle[] = {
        {{{&D::edBruestung, "0"}}, true, ""},
        {{{&D::edBreite, "0"}}, true, "Bitte eine Breite größer als 0 eingeben."},
        {{{&D::edHoehe, "x"}}, true, "Bitte eine Höhe größer als 0 eingeben."},
        {{{&D::edBruestung, "-0,1"}}, true, "Bitte eine Brüstungshöhe ab 0 eingeben."},
        {{{&D::edGeschosshoehe, "0"}}, true, "Bitte eine Geschosshöhe größer als 0 eingeben."},
        {{{&D::edAbstand, "-1"}}, false, "Bitte einen Abstand von links ab 0 eingeben."},
        {{{&D::edBreite, "1,01"}, {&D::edAbstand, "3"}}, false,
         "Abstand und Breite (4,01 m) sind größer als die Wand (4,00 m)."},
        {{{&D::edBreite, "4,5"}}, true, "Das Fenster ist breiter als die Wand (4,00 m)."},
        {{{&D::edBreite, "4"}}, true, ""},
        {{{&D::edBreite, "1"}, {&D::edAbstand, "3"}}, false, ""},
    };
    for (const Fall& f : faelle) {
        TWandfensterDaten daten;
        EXPECT_EQ(Pruefe(false, 4, f.felder, f.mittig, daten), QString::fromUtf8(f.meldung)) << f.meldung;
    }
}

TEST_F(Fensterdialog, TheMainWindowAsksThroughTheDialog)
{
    // Emptied first, so that the ASSERT shows that creating the main window sets the hook.
    FensterDialogHook = nullptr;
    const auto form = NewForm();
    ASSERT_TRUE(FensterDialogHook);
    // The count is needed because a hook that returned false without opening a dialog would also
    // meet the EXPECT_FALSE below.
    int gezeigt = 0;
    FensterDialogExecHook = [&](TFensterDialog& d) {
        ++gezeigt;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Fenster einsetzen"));
        return int(QDialog::Rejected);
    };
    TWandfensterDaten daten;
    InitWandfenster(daten);
    EXPECT_FALSE(FensterDialogHook(QStringLiteral("Hauswand"), 5, daten));
    EXPECT_EQ(gezeigt, 1);
}

// The sill is the storey times its height plus the entered sill height: 2 * 2.8 + 0.9 = 6.5.
TEST_F(Fensterdialog, TheStoreyGivesTheSillAboveTheWallsLowerEdge)
{
    TWandfensterDaten start;
    InitWandfenster(start);
    TFensterDialog d(QStringLiteral("Wand"), 6, start);
    d.edGeschosshoehe->setText(QStringLiteral("2,8"));
    d.edBruestung->setText(QStringLiteral("0,9"));
    d.cbGeschoss->setCurrentIndex(2);
    TWandfensterDaten daten = start;
    ASSERT_EQ(d.Pruefen(daten), QString());
    EXPECT_EQ(daten.Geschoss, 2);
    EXPECT_NEAR(GetBruestungshoehe(daten), 6.5, 1e-12);
}

TEST_F(Fensterdialog, ADormerFrontHasNoStoreyAndEachKindKeepsItsOwnDefaults)
{
    TWandfensterDaten gaube;
    InitGaubenfenster(gaube);
    FensterDialogExecHook = [](TFensterDialog& d) {
        // A dormer front has neither of the two storey fields; the pointers are null, so code for
        // both kinds has to test them before use.
        EXPECT_FALSE(d.cbGeschoss);
        EXPECT_FALSE(d.edGeschosshoehe);
        d.edBreite->setText(QStringLiteral("0,7"));
        d.edBruestung->setText(QStringLiteral("0,25"));
        // accept runs the checks and closes the dialog only if they pass, so the result is read
        // after it.
        d.accept();
        return d.result();
    };
    ASSERT_TRUE(ExecuteFensterDialog(QStringLiteral("Gaubenfront"), 2, gaube));
    // With storey and storey height 0, the sill is just the entered 0.25.
    EXPECT_EQ(gaube.Geschoss, 0);
    EXPECT_EQ(gaube.Geschosshoehe, 0);
    EXPECT_NEAR(GetBruestungshoehe(gaube), 0.25, 1e-12);
    EXPECT_EQ(UserSettings.Gaubenfenster.Breite, 0.7);
    // The wall window's default is untouched by the dormer's input.
    EXPECT_EQ(UserSettings.Wandfenster.Breite, 1.01);
    // Stored at once: read back from the settings.
    UserSettings.Gaubenfenster.Breite = 0;
    // The value in memory was set to 0 just before, so the 0.7 has to come from the store.
    ReadGaubenfensterValues();
    EXPECT_EQ(UserSettings.Gaubenfenster.Breite, 0.7);

    // A failed check keeps the dialog open; cancel then stores nothing.
    TWandfensterDaten wand;
    InitWandfenster(wand);
    FensterDialogExecHook = [this](TFensterDialog& d) {
        d.edBreite->setText(QStringLiteral("0"));
        // Width 0 fails the check: one message comes and the entered text stays for correction.
        // Only reject then ends the dialog.
        d.accept();
        EXPECT_EQ(meldungen.size(), 1);
        EXPECT_EQ(d.edBreite->text(), QStringLiteral("0"));
        d.reject();
        return d.result();
    };
    EXPECT_FALSE(ExecuteFensterDialog(QStringLiteral("Wand"), 4, wand));
    // The 0 typed in reaches neither the caller's data nor the remembered defaults.
    EXPECT_EQ(wand.Breite, 1.01);
    EXPECT_EQ(UserSettings.Wandfenster.Breite, 1.01);
}

} // namespace
