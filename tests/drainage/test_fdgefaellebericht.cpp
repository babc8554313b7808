// The printed "Gefälledämmplan": the pages of a fixture run read back from
// the PDF, the dimension points, the raster of the drainage areas, the
// paragraph breaks and the page of a run that did not calculate.
#include "E3TestSupport.h"

#include "building/Flachdach.h"
#include "flatroof/fdgefaelleberichtu.h"
#include "flatroof/fdplattenplanu.h"
#include "foundation/PageWrt.h"
#include "pdf/PdfTools.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

using namespace cadtest;
using namespace testsupport;

namespace {

// Every test of this fixture starts with a finished run: e holds the inputs and r the result that
// the pages are printed from.
class Gefaelleplan : public Entwaesserung {
protected:
    void SetUp() override
    {
        Entwaesserung::SetUp();
        Freigegeben();
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no page is
        // printed from a roof that was not released.
        ASSERT_TRUE(Pruefen().Freigegeben);
        Plattensystem();
        dach->Gefaelledaemmung.RUebrigeGesetzt = true;
        dach->Gefaelledaemmung.RUebrige = 0.2;
        // The load comes after the roof's fields are set, because e takes its values from them at
        // this moment; a later change to dach would not reach e. No protocol is passed to the run,
        // since the plan is printed from e and r alone.
        LadeE4Eingabe(e, flaeche);
        CalcGefaelledaemmung(r, flaeche, e, nullptr);
    }
    // Saves the pages into the test's temporary directory, has the file checked by qpdf and
    // returns its path for PdfText. The checks are EXPECT because the ASSERT macros need a
    // function that returns void.
    QString Pdf(TPagePrinter& d, const char* name)
    {
        const QString pdf = tmp.file(QString::fromLatin1(name));
        QString fehler;
        d.SaveToPDF(fehler, pdf);
        EXPECT_EQ(fehler, "");
        EXPECT_EQ(QpdfCheck(pdf).ExitCode, 0);
        // Kept for a look at the pages when asked for.
        const QString dir = qEnvironmentVariable("HUBRIN_GRAB_DIR");
        if (!dir.isEmpty())
            QFile::copy(pdf, QDir(dir).filePath(QString::fromLatin1(name)));
        return pdf;
    }
    TE4Eingabe e;
    TE4Ergebnis r;
};

TEST_F(Gefaelleplan, TheFixtureRunPrintsDataSheetCutListSummaryPlanAndAreas)
{
    ASSERT_TRUE(r.Ok) << r.Meldung.toStdString();
    TPagePrinter d;
    DruckeGefaelledaemmplan(d, e, r, "Halle Nord");
    EXPECT_EQ(d.PageCount(), 5);
    EXPECT_FALSE(d.FrameLines);
    EXPECT_EQ(d.Title, "Gefälledämmung");
    EXPECT_EQ(d.Header, "Gefälledämmplan - Halle Nord");
    EXPECT_EQ(d.HeaderFormat, "^170");
    EXPECT_EQ(d.Footer, "{$DATE}|Halle Nord|Seite {$PAGE}");
    // The three footer widths, 42.5 + 85 + 42.5, add up to the 170 of the header.
    EXPECT_EQ(d.FooterFormat, "<42.5|^85|>42.5");
    // Blanks as pdftotext gives them do not count.
    const QString text = PdfText(Pdf(d, "Gefaelledaemmung.pdf")).simplified();
    // The expected texts are simplified like the page text, so the run of blanks after "Gefälle:"
    // shrinks to one on both sides before the comparison.
    for (const char* s : {"Gefälledämmplan", "Schnittliste", "Zusammenfassung und Bauphysik", "Entwässerungsgebiete",
                          "Gefälleplatten:     1000*1000 mm, Kante nicht angegeben",
                          "Gefälle:            2,00 %, Gefälle über nicht angegeben", "min. Höhe:          30 mm",
                          "R übrige Schichten:  0,200 m²K/W", "Verlegestart am Gully: an", "Legende:",
                          "Plattenfarbe nach Dicke: dünn", "Gully G1, G2 ...", "Gebiet 1 (G1): ", "Seite 5",
                          "ersetzen nicht die Verlegeanleitung des Herstellers."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s).simplified())) << s << "\n" << text.toStdString();
}

TEST_F(Gefaelleplan, ARunThatDidNotCalculateGetsOnePage)
{
    // The result is built by hand with just its message set, so no calculation is needed to reach
    // this page. The empty project name leaves the header ending after the dash.
    TE4Ergebnis nicht;
    nicht.Meldung = "Entwässerungsprüfung nicht bestanden oder seitdem geändert";
    TPagePrinter d;
    DruckeGefaelledaemmplan(d, e, nicht, "");
    EXPECT_EQ(d.PageCount(), 1);
    EXPECT_EQ(d.Header, "Gefälledämmplan - ");
    const QString text = PdfText(Pdf(d, "nicht.pdf"));
    EXPECT_TRUE(text.contains("Nicht gerechnet: Entwässerungsprüfung nicht bestanden oder seitdem geändert"))
        << text.toStdString();
}

TEST(GefaelleplanTeile, DimensionPointsRasterAndScale)
{
    EXPECT_EQ(MassPunkte({0, 10, 10, 0}).size(), 2u) << "a rectangle: only the overall chain";
    EXPECT_EQ(MassPunkte({0, 4, 10, 10, 0}).size(), 3u) << "three x values: both chains";
    // 5.00005 counts as the same point as 5 and the first of the two stays; the next case shows
    // that the points come back sorted.
    EXPECT_EQ(MassPunkte({0, 5, 5.00005, 10}), (std::vector<double>{0, 5, 10}));
    EXPECT_EQ(MassPunkte({3, 1, 2}), (std::vector<double>{1, 2, 3}));

    struct Fall {
        double ex, ey, zelle;
        int nx, ny;
    };
    // The cell size times the count gives the extent: 250 cells of 0.2 cover 50 and 50 cover 10,
    // while 5 × 5 takes 100 cells of 0.05 each way. A zero extent still gets one cell.
    for (const Fall& f : {Fall{50, 10, 0.2, 250, 50}, Fall{5, 5, 0.05, 100, 100}, Fall{0, 0, 0.05, 1, 1}}) {
        int nx = 0, ny = 0;
        EXPECT_NEAR(GebietRaster(f.ex, f.ey, nx, ny), f.zelle, 1e-12);
        EXPECT_EQ(nx, f.nx) << f.ex << " × " << f.ey;
        EXPECT_EQ(ny, f.ny) << f.ex << " × " << f.ey;
    }

    TE4Ergebnis r;
    r.GAEingabe.Kontur = {{2, 1}, {12, 1}, {12, 6}, {2, 6}};
    TPlanMassstab m;
    // The outline is 10 wide and 5 high and the box 1000 px each way, so the width decides: 1000 /
    // 10 = 100 against 1000 / 5 = 200. The height then takes 500 px, from the top at 200 down to
    // 700.
    PlanEinpassen(m, r, 100, 200, 1100, 1200);
    EXPECT_DOUBLE_EQ(m.Faktor, 100.0);
    EXPECT_EQ(m.LinksPx, 100);
    EXPECT_EQ(m.UntenPx, 700) << "the drawing hangs from the box's top";
    r.GAEingabe.Kontur = {{0, 0}, {0, 5}, {0, 0}};
    PlanEinpassen(m, r, 100, 200, 1100, 1200);
    EXPECT_TRUE(std::isfinite(m.Faktor)) << "a zero extent stays finite";
}

TEST(GefaelleplanTeile, AParagraphBreaksOnlyAfterText)
{
    TPagePrinter d;
    d.BeginDoc();
    Canvas& c = d.GetCanvas();
    c.Font.Name = "Courier New";
    c.Font.SetSize(9);
    const int breite = d.MMToPixelX(170);
    // At 9 pt a Courier character is about 1.9 mm wide, so 300 of them need some 570 mm and cannot
    // fit the 170 mm line. The word is expected whole on its own line, not cut.
    const QString wort(300, QLatin1Char('x'));
    const QStringList zeilen = BrichAbsatz(c, "ab " + wort, breite);
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0], "ab");
    EXPECT_EQ(zeilen[1], "      " + wort) << "the indent is no place to break";

    QStringList lang;
    for (int i = 0; i < 60; ++i)
        lang << QStringLiteral("Wort%1").arg(i);
    const QStringList umbrochen = BrichAbsatz(c, lang.join(' '), breite);
    ASSERT_GE(umbrochen.size(), 2);
    // The loop starts at 1 because the first line carries no indent.
    for (int i = 1; i < umbrochen.size(); ++i)
        EXPECT_TRUE(umbrochen[i].startsWith("      Wort")) << umbrochen[i].toStdString();
    // Joining the lines and collapsing the indents must give back the input, which shows that no
    // word is lost, doubled or moved.
    EXPECT_EQ(QString(umbrochen.join(' ')).simplified(), lang.join(' '));
    EXPECT_EQ(BrichAbsatz(c, "", breite), QStringList{""}) << "an empty paragraph is one empty line";
}

} // namespace
