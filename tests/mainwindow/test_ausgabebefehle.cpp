// The output menu's further commands: the take-off sheet window and its
// files, the drawing print, the view print and the print at a scale 1:X.
#include "MassenTestSupport.h"
#include "../pdf/PdfTools.h"
#include "app/Ansichtenleiste.h"
#include "app/AufmassAusgabe.h"
#include "app/ZeichnungDruck.h"
#include "app/ui/aufmassunit.h"
#include "cad/Hilfsgeometrie.h"
#include "foundation/PageWrt.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "foundation/RecordingCanvas.h"
#include "foundation/globals.h"
#include "project/Projekt.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace massentest;
using namespace testsupport;

namespace {

// Reads the page count from the output of pdfinfo. Without a "Pages:" line the result is -1, which
// matches no expected count, so a missing or broken file fails the test.
int PdfSeiten(const QString& pdf)
{
    const ToolResult r = RunTool(QStringLiteral("pdfinfo"), {pdf});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(r.Out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A printer that writes a PDF file instead.
void PdfDrucker(QPrinter& printer, const QString& datei)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(datei);
}

// Message boxes and input queries of the test, answered from lists.
class Dialoge {
public:
    // Replaces the whole handler instead of extending it: while an object lives, a MassenFixture's
    // own questions list receives nothing. The callbacks hold this, so the object must stay where
    // it was built, and the destructor puts the previous handler back.
    Dialoge()
    {
        MessageHandler h;
        h.messageDlg = [this](const QString& text, TMsgDlgType, TMsgDlgButtons buttons, int) {
            meldungen << text;
            return DefaultAnswer(buttons);
        };
        h.showMessage = [this](const QString& text) { meldungen << text; };
        h.inputQuery = [this](const QString&, const QString& prompt, QString& wert) {
            // The prompt is noted before the list is looked at, so a query that ends in Cancel is
            // recorded too.
            fragen << prompt;
            if (eingaben.isEmpty())
                return false;
            wert = eingaben.takeFirst();
            return true;
        };
        m_alt = SetMessageHandler(h);
    }
    ~Dialoge() { SetMessageHandler(m_alt); }
    QStringList meldungen, fragen, eingaben;

private:
    MessageHandler m_alt;
};

// --- the take-off sheet window --------------------------------------------------------

class Aufmassfenster : public ::testing::Test {
protected:
    // The tests' hooks capture their locals by reference, so they must not outlive the test body.
    void TearDown() override
    {
        AufmassDateiHook = nullptr;
        DruckdialogHook = nullptr;
    }
    // Each page gets its own line start (x = 0, 100, 200) and its own text, so that a swapped or
    // repeated page shows up when pages are compared. Page 1 is shown at the end.
    void DreiSeiten()
    {
        form.pp.BeginDoc();
        for (int s = 0; s < 3; ++s) {
            if (s > 0)
                form.pp.NewPage();
            form.pp.GetCanvas().Line(100 * s, 0, 2000, 3000);
            form.pp.GetCanvas().TextOut(500, 500, QStringLiteral("Seite %1").arg(s + 1));
        }
        form.pp.EndDoc();
        form.ZeigeSeite(1);
    }
    // Declared before the window, so the message handler is in place when the window is built and
    // is removed after the window is destroyed.
    Dialoge dialoge;
    TAufmassform form;
    QTemporaryDir ordner;
};

// With no document the current page is 1 although the count is 0, hence the label "Seite 1 von 0".
// Neither button may move it.
TEST_F(Aufmassfenster, NextAndPreviousDoNothingWithoutPages)
{
    form.BitBtn1Click();
    form.BitBtn2Click();
    EXPECT_EQ(form.pp.CurrentPage, 1);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Seite 1 von 0"));
    EXPECT_FALSE(form.Button1->isVisibleTo(&form));
    EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("75 %"));
}

// Numbers outside the range are moved to the nearest page without a message: 99 becomes 3 and -4
// becomes 1. A text that is no number leaves the page alone and causes the one message counted at
// the end.
TEST_F(Aufmassfenster, AJumpIsHeldToThePagesThere)
{
    DreiSeiten();
    dialoge.eingaben = {QStringLiteral("99")};
    form.SpeedButton1Click();
    EXPECT_EQ(form.pp.CurrentPage, 3);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Seite 3 von 3"));
    form.BitBtn1Click();
    EXPECT_EQ(form.pp.CurrentPage, 3);
    form.BitBtn2Click();
    EXPECT_EQ(form.pp.CurrentPage, 2);
    dialoge.eingaben = {QStringLiteral("-4")};
    form.SpeedButton1Click();
    EXPECT_EQ(form.pp.CurrentPage, 1);
    dialoge.eingaben = {QStringLiteral("zwei")};
    form.SpeedButton1Click();
    EXPECT_EQ(form.pp.CurrentPage, 1);
    EXPECT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.fragen.value(0), QStringLiteral("Bitte gib die gewünschte Seite ein"));
}

TEST_F(Aufmassfenster, AZoomThatIsNoNumberIsRefused)
{
    DreiSeiten();
    const QSize vorher = form.ppBild->size();
    struct Fall {
        const char* Text;
        int Zoom; // 0: refused
    };
    for (const Fall f : {Fall{"150 %", 150}, Fall{"120", 120}, Fall{"abc", 0}, Fall{"0", 0}, Fall{"100000 %", 0}}) {
        // Taken anew in each round, because a refused text must leave the zoom of the round
        // before: after "120" the three refused cases all expect 120.
        const int alt = form.pp.ZoomPercent;
        const int meldungen = int(dialoge.meldungen.size());
        form.ComboBox1->setEditText(QLatin1String(f.Text));
        form.ComboBox1Change();
        EXPECT_EQ(form.pp.ZoomPercent, f.Zoom ? f.Zoom : alt) << f.Text;
        EXPECT_EQ(dialoge.meldungen.size(), meldungen + (f.Zoom ? 0 : 1)) << f.Text;
    }
    // The last accepted zoom is 120 and the window began at 75, so the page must be 1.6 times as
    // wide as at first. Two pixels are allowed for rounding.
    EXPECT_NEAR(form.ppBild->width(), vorher.width() * 120 / 75, 2) << "the page follows the zoom";
}

TEST_F(Aufmassfenster, ASavedFileLoadsBackAndADamagedOneKeepsItsPages)
{
    DreiSeiten();
    const QString datei = ordner.filePath(QStringLiteral("blatt.lam"));
    QString vorschlag;
    AufmassDateiHook = [&](bool speichern, const QString&, const QString& v) {
        if (speichern)
            vorschlag = v;
        // The same path answers both saving and loading, so the second window below reads what the
        // first one wrote.
        return datei;
    };
    // A page other than the first is chosen, otherwise a save that jumps back to page 1 would go
    // unnoticed.
    form.ZeigeSeite(2);
    form.btnSaveClick();
    EXPECT_EQ(form.pp.CurrentPage, 2) << "the page shown comes back";
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Aufmass_\\d{4}_\\d\\d_\\d\\d_\\d\\d_\\d\\d\\.lam$")).match(vorschlag).hasMatch())
        << vorschlag.toStdString();

    TAufmassform geladen;
    // A filler is set first, so that finding it empty after loading proves that the load removed
    // it.
    geladen.Fuellen = [](PagePrnt::TPagePrinter&) {};
    geladen.btnLoadClick();
    EXPECT_EQ(geladen.pp.PageCount, 3);
    EXPECT_EQ(geladen.pp.CurrentPage, 1);
    EXPECT_FALSE(geladen.Fuellen) << "loaded pages are not rebuilt before printing";
    // Both windows draw each page into a recording canvas with the same target rectangle; equal
    // logs mean equal drawing commands, which a bare page count would not show.
    for (int n = 1; n <= 3; ++n) {
        RecordingCanvas a, b;
        form.pp.DrawPage(n, a, QRect(0, 0, 210, 297));
        geladen.pp.DrawPage(n, b, QRect(0, 0, 210, 297));
        EXPECT_EQ(a.Log(), b.Log()) << n;
    }

    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    // Without its last five bytes the file breaks off within the third page. Loading then returns
    // false and gives one message, but the two pages before the break are kept.
    WriteFileBytes(datei, bytes.left(bytes.size() - 5));
    EXPECT_FALSE(geladen.Laden(datei));
    EXPECT_EQ(geladen.pp.PageCount, 2);
    EXPECT_EQ(dialoge.meldungen.size(), 1);
}

TEST_F(Aufmassfenster, PrintingPutsTheChosenCopiesIntoOneJob)
{
    DreiSeiten();
    const QString pdf = ordner.filePath(QStringLiteral("druck.pdf"));
    DruckdialogHook = [&](QPrinter& printer, int maxPage) {
        EXPECT_EQ(maxPage, 3);
        PdfDrucker(printer, pdf);
        printer.setCopyCount(2);
        return true;
    };
    form.BitBtn3Click();
    // Three pages in two copies make six pages in a single file. The drawing print further down
    // works differently and starts a job for each copy.
    EXPECT_EQ(PdfSeiten(pdf), 6);
    EXPECT_EQ(QpdfCheck(pdf).ExitCode, 0);
}

// --- the drawing prints ----------------------------------------------------------------

TEST(Massstabdruck, PagesAcrossAndDownAreRoundedUp)
{
    // Margins of 20 mm leave 170 mm of the 210 mm paper width, the cell width on which the cases
    // below are based.
    PagePrnt::TPagePrinter pp;
    pp.MarginLeft = pp.MarginTop = pp.MarginRight = pp.MarginBottom = 20;
    struct Fall {
        double Breite, Hoehe, Massstab;
        int Spalten, Zeilen;
    };
    // A cell has the proportions of the drawing, so rows and columns come out equal. For 40.8 x 5
    // m at 1:100 the drawing is 408 x 50 mm and the cell 170 x 20.8 mm: 2.4 cells each way, hence
    // 3 and 3. The case of exactly two cells catches a rounding error that would add a third. An
    // excess of 1.4 mm stays on one page, one of 22.9 mm does not, since the margin is 20.
    const Fall faelle[] = {
        {10, 5, 100, 1, 1}, // 100 x 50 mm in a cell of 170 x 85 mm
        {10, 5, 20, 3, 3},  // 500 x 250 mm: 2.94 cells each way
        {10, 5, 500, 1, 1}, // 20 x 10 mm
        {40.8, 5, 100, 3, 3}, // 2.4 page widths
        {34, 17, 100, 2, 2},  // exactly two
        {0, 5, 100, 1, 1},    // a vertical line
        {12, 9, 70, 1, 1},    // 171,4 x 128,6 mm: over the print area by less than the margin
        {12, 17.5, 70, 1, 1}, // 171,4 x 250 mm
        {13.5, 9, 70, 2, 2},  // 192,9 mm: by more than the margin
    };
    for (const Fall& f : faelle) {
        const RMassstabSeiten s = MassstabSeiten(f.Breite, f.Hoehe, f.Massstab, pp);
        EXPECT_EQ(s.Spalten, f.Spalten) << f.Breite << " x " << f.Hoehe << " 1:" << f.Massstab;
        EXPECT_EQ(s.Zeilen, f.Zeilen) << f.Breite << " x " << f.Hoehe << " 1:" << f.Massstab;
    }
    const RMassstabSeiten s = MassstabSeiten(10, 5, 100, pp);
    EXPECT_NEAR(s.Zelle.width(), pp.MMToPixelX(170), 2);
    EXPECT_NEAR(s.Zelle.height(), pp.MMToPixelY(85), 2);
    // The one page of 171,4 mm reaches 0,7 mm into each side margin.
    const RMassstabSeiten breit = MassstabSeiten(12, 9, 70, pp);
    // The excess of 1.4 mm is split evenly over both sides, so the cell starts 0.7 mm left of the
    // print area. The height of 128.6 mm fits, so the top stays at 0, and the one cell is as large
    // as the whole drawing.
    EXPECT_NEAR(breit.Zelle.left(), -pp.MMToPixelX(0.7), 2);
    EXPECT_EQ(breit.Zelle.top(), 0);
    EXPECT_EQ(breit.Zelle.width(), breit.Breite);
    EXPECT_EQ(breit.Zelle.height(), breit.Hoehe);
}

// A result of 0 means refused, which covers zero itself, negative numbers, empty text and words.
// In "1:50" the part after the colon counts, and "2,5" is read with a decimal comma.
TEST(Massstabdruck, AScaleMustBeANumberAboveZero)
{
    struct Fall {
        const char* Text;
        double Wert;
    };
    for (const Fall f : {Fall{"100", 100}, Fall{"1:50", 50}, Fall{"2,5", 2.5}, Fall{"0", 0}, Fall{"abc", 0}, Fall{"-20", 0},
                         Fall{"", 0}})
        EXPECT_EQ(MassstabAusText(QLatin1String(f.Text)), f.Wert) << f.Text;
}

TEST(Ansichtdruck, TheTitleSaysViewOnlyWhenTheNameDoesNot)
{
    // The footer format below is expected with decimal commas, so the German settings are fixed
    // here and reset at the end.
    DefaultFormatSettings() = TFormatSettings::German();
    EXPECT_EQ(AnsichtDruckTitel(QStringLiteral("Draufsicht")), QStringLiteral("Draufsicht drucken"));
    EXPECT_EQ(AnsichtDruckTitel(QStringLiteral("SEITENANSICHT")), QStringLiteral("SEITENANSICHT drucken"));
    EXPECT_EQ(AnsichtDruckTitel(QStringLiteral("Nord")), QStringLiteral("Ansicht Nord drucken"));
    TPagePrinter drucker;
    drucker.Orientation = 1;
    const RAnwender leer;
    const RAnwender alt = UserSettings;
    // UserSettings is a global; it is emptied just for this call, so that no letterhead of the
    // user reaches the header.
    UserSettings = leer;
    RichteKopfUndFussEin(drucker, QStringLiteral("Haus"), QStringLiteral("Nord"));
    UserSettings = alt;
    EXPECT_EQ(drucker.Header, QString()) << "no letterhead, no header";
    EXPECT_EQ(drucker.HeaderFormat, QStringLiteral("^257"));
    EXPECT_EQ(drucker.Footer, QStringLiteral("{$DATE}|Haus|Nord"));
    // The three footer columns are a quarter, a half and a quarter of the header's 257: 64.25 +
    // 128.5 + 64.25 = 257.
    EXPECT_EQ(drucker.FooterFormat, QStringLiteral("<64,25|^128,5|>64,25"));
    ResetDefaultFormatSettings();
}

// Catches the take-off sheet window instead of letting it show and copies what its pages hold into
// members, which the tests read after the command has returned. The hook also checks the position
// of every line on every page, so a test that needs a wider area must set rand before it runs the
// command.
class Zeichnungsdruck : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        form = ShownForm();
        AufmassformZeigenHook = [this](TAufmassform& f) {
            ++gezeigt;
            seiten = f.pp.PageCount;
            status = f.Label2->text();
            titel = f.windowTitle();
            textJeSeite.clear();
            rahmenJeSeite.clear();
            for (int n = 1; n <= f.pp.PageCount; ++n) {
                int linien = 0;
                QStringList texte;
                int rahmen = 0;
                for (const auto& op : *f.pp.GetPage(n)) {
                    if (op->Kind == pwText)
                        texte << op->Text;
                    // Rectangles without an outline are not counted, so the number stands for
                    // drawn frames.
                    if (op->Kind == pwRectangle && op->Outline)
                        ++rahmen;
                }
                textJeSeite.push_back(texte.join(QLatin1Char('|')));
                rahmenJeSeite.push_back(rahmen);
                for (const auto& op : *f.pp.GetPage(n))
                    if (op->Kind == pwLine || op->Kind == pwPolyline) {
                        ++linien;
                        for (QPoint p : op->Points) {
                            // With rand at 20 the points must lie within 20 to 190 mm across and
                            // 20 to 277 mm down on an upright A4 page; one pixel is allowed for
                            // rounding.
                            EXPECT_GE(p.x(), f.pp.MMToPixelX(rand) - 1);
                            EXPECT_LE(p.x(), f.pp.MMToPixelX(210 - rand) + 1);
                            EXPECT_GE(p.y(), f.pp.MMToPixelY(rand) - 1);
                            EXPECT_LE(p.y(), f.pp.MMToPixelY(297 - rand) + 1);
                        }
                    }
                // Unlike the texts and frames, this list is not emptied by the hook; a test that
                // prints several times clears it before each print.
                linienJeSeite.push_back(linien);
            }
        };
    }
    void TearDown() override
    {
        // The hooks go first, since they refer to this object and to locals of the test. The
        // window has to follow before the base TearDown, which deletes the project and stops the
        // units.
        AufmassformZeigenHook = nullptr;
        DruckdialogHook = nullptr;
        DruckauftragEndeHook = nullptr;
        AufmassVorschauHook = nullptr;
        form.reset();
        MassenFixture::TearDown();
    }
    // Help lines around a 10 x 5 m rectangle and both diagonals.
    void Hilfslinien()
    {
        TCADBase& l = *AktuellesProjekt->Hilfslinien;
        const RPunkt a{0, 0, 0}, b{10, 0, 0}, c{10, 5, 0}, d{0, 5, 0};
        for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, d}, std::pair{d, a}, std::pair{a, c},
                            std::pair{b, d}})
            l.Add(new THilfslinie(p, q));
    }

    std::unique_ptr<TMassen> form;
    int gezeigt = 0, seiten = 0;
    double rand = 20; // the drawing's lines keep this far from the paper's edges (mm)
    QString status, titel;
    std::vector<int> linienJeSeite, rahmenJeSeite;
    std::vector<QString> textJeSeite;
    QTemporaryDir ordner;
};

TEST_F(Zeichnungsdruck, HelpLinesAtTrueScaleCutIntoPages)
{
    Hilfslinien();
    Dialoge dialoge;
    // The view angle is a global shared with the window; printing must leave it as it was, which
    // is compared at the end.
    const double alpha = SichtAlpha;
    struct Fall {
        const char* Massstab;
        int Seiten;
    };
    AktuellesProjekt->Name = QStringLiteral("Haus Meier");
    for (const Fall f : {Fall{"100", 1}, Fall{"20", 9}, Fall{"500", 1}}) {
        linienJeSeite.clear();
        dialoge.eingaben = {QLatin1String(f.Massstab)};
        form->ZeichnungsausdruckMastab111Click();
        EXPECT_EQ(seiten, f.Seiten) << f.Massstab;
        EXPECT_EQ(status, QStringLiteral("Seite 1 von %1").arg(f.Seiten)) << f.Massstab;
        for (int n : linienJeSeite)
            EXPECT_GT(n, 0) << "every page shows a part of the drawing, 1:" << f.Massstab;
        // Each page says what it is: framed, with the project, the scale and its number.
        EXPECT_EQ(titel, QStringLiteral("Zeichnungsausdruck Maßstab 1:%1").arg(QLatin1String(f.Massstab)));
        // ASSERT, because the loop below indexes both lists up to this count.
        ASSERT_EQ(int(textJeSeite.size()), f.Seiten);
        for (int n = 0; n < f.Seiten; ++n) {
            SCOPED_TRACE(n + 1);
            EXPECT_EQ(rahmenJeSeite[size_t(n)], 1);
            const QString& text = textJeSeite[size_t(n)];
            EXPECT_TRUE(text.contains(QStringLiteral("Haus Meier"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Maßstab 1:%1").arg(QLatin1String(f.Massstab)))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %2").arg(n + 1).arg(f.Seiten))) << text.toStdString();
        }
    }
    EXPECT_EQ(gezeigt, 3);
    EXPECT_EQ(dialoge.fragen.value(0), QStringLiteral("Bitte gewünschten Maßstab angeben 1:??"));
    EXPECT_EQ(SichtAlpha, alpha);
    EXPECT_TRUE(dialoge.meldungen.isEmpty());
}

// A plan of 12 x 9 m at 1:70 is 171,4 mm wide, 1,4 mm more than the print
// area: it stays on one page and reaches into the margins, no page holds a
// sliver of it.
TEST_F(Zeichnungsdruck, APlanOverThePrintAreaByLessThanTheMarginStaysOnOnePage)
{
    TCADBase& l = *AktuellesProjekt->Hilfslinien;
    const RPunkt a{0, 0, 0}, b{12, 0, 0}, c{12, 9, 0}, d{0, 9, 0};
    for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, d}, std::pair{d, a}})
        l.Add(new THilfslinie(p, q));
    Dialoge dialoge;
    dialoge.eingaben = {QStringLiteral("70")};
    // The drawing starts 0.7 mm inside the margin, at 19.3 mm from the edge, which the default
    // limit of 20 mm would reject.
    rand = 10; // half the margin at most
    form->ZeichnungsausdruckMastab111Click();
    EXPECT_EQ(seiten, 1);
    EXPECT_EQ(status, QStringLiteral("Seite 1 von 1"));
    ASSERT_EQ(linienJeSeite.size(), 1u);
    EXPECT_GT(linienJeSeite[0], 0);
}

TEST_F(Zeichnungsdruck, AScaleOfZeroOrNoNumberIsRefused)
{
    Hilfslinien();
    Dialoge dialoge;
    // The first three are no usable scale. The fourth is a number above zero but would enlarge 10
    // m to 100 km of paper, so it is refused for its page count and has a message of its own.
    for (const char* text : {"0", "abc", "-100", "0.0001"}) {
        dialoge.eingaben = {QLatin1String(text)};
        form->ZeichnungsausdruckMastab111Click();
    }
    EXPECT_EQ(gezeigt, 0);
    ASSERT_EQ(dialoge.meldungen.size(), 4);
    EXPECT_TRUE(dialoge.meldungen[0].startsWith(QStringLiteral("\"0\" ist kein Maßstab.")));
    EXPECT_TRUE(dialoge.meldungen[3].contains(QStringLiteral("Seiten umfassen"))) << dialoge.meldungen[3].toStdString();
}

// The scale is valid here, so the one message comes from the empty drawing and no window opens.
TEST_F(Zeichnungsdruck, NoHelpLinesNoPages)
{
    Dialoge dialoge;
    dialoge.eingaben = {QStringLiteral("100")};
    form->ZeichnungsausdruckMastab111Click();
    EXPECT_EQ(gezeigt, 0);
    EXPECT_EQ(dialoge.meldungen.size(), 1);
}

TEST_F(Zeichnungsdruck, ThreeCopiesMakeThreeJobsOfOnePage)
{
    Hilfslinien();
    AktuellesProjekt->Name = QStringLiteral("Haus Meier");
    int auftraege = 0;
    DruckdialogHook = [&](QPrinter& printer, int) {
        PdfDrucker(printer, ordner.filePath(QStringLiteral("zeichnung.pdf")));
        printer.setCopyCount(3);
        return true;
    };
    DruckauftragEndeHook = [&](QPrinter& printer) {
        ++auftraege;
        EXPECT_EQ(printer.docName(), QStringLiteral("Nox Tegmora - Haus Meier"));
        // Counted inside the hook, because all three jobs write to the same file name; after the
        // command just the last one could be examined.
        EXPECT_EQ(PdfSeiten(printer.outputFileName()), 1);
    };
    form->Zeichnung1Click();
    EXPECT_EQ(auftraege, 3);
    // A dialog hook that returns false acts as Cancel, so the count of jobs must not move.
    DruckdialogHook = [](QPrinter&, int) { return false; };
    form->Zeichnung1Click();
    EXPECT_EQ(auftraege, 3) << "cancelled";
}

// The drawing print states the scale the drawing has on the paper: a house
// 12 m long fills less than the page, so its scale lies between 1:57 (the
// whole A4 width) and a few hundred, and it is the paper's millimetres per
// metre of the model, not the screen's pixels over the printer's.
TEST_F(Zeichnungsdruck, TheDrawingPrintStatesTheScaleOnThePaper)
{
    SatteldachImProjekt();
    double massstab = 0, papierJeMeter = 0;
    DruckdialogHook = [&](QPrinter& printer, int) {
        PdfDrucker(printer, ordner.filePath(QStringLiteral("zeichnung.pdf")));
        return true;
    };
    DruckauftragEndeHook = [&](QPrinter& printer) {
        // Millimetres of paper for one metre of the model, as the print drew it.
        papierJeMeter = DrawFaktor / printer.resolution() * 25.4;
        const QString text = PdfText(printer.outputFileName());
        const auto m = QRegularExpression(QStringLiteral("Maßstab 1:(\\d+,\\d\\d)")).match(text);
        // This ASSERT leaves just the lambda; massstab then stays 0 and the comparison after the
        // print fails as well.
        ASSERT_TRUE(m.hasMatch()) << text.toStdString();
        massstab = StrToFloatAny(m.captured(1));
    };
    form->Zeichnung1Click();
    // Shows that the hook ran at all and keeps the division below from dividing by zero.
    ASSERT_GT(papierJeMeter, 0);
    // The printed scale has two decimals, so it may differ from the exact one by rounding.
    EXPECT_NEAR(massstab, 1000 / papierJeMeter, 0.01);
    EXPECT_GT(massstab, 12.0 / 0.210);
    EXPECT_LT(massstab, 500);
}

TEST_F(Zeichnungsdruck, TheViewPrintTakesTheActiveViewsName)
{
    Hilfslinien();
    Dialoge dialoge;
    form->Ansichtdrucken1Click();
    // These locals hide the fixture's members titel and seiten; the hook below fills the locals.
    QString titel, datei;
    int seiten = 0, orientierung = 0;
    AufmassVorschauHook = [&](TPagePrinter& d, const QString& t, const QString& pdf) {
        titel = t;
        datei = pdf;
        seiten = d.PageCount();
        orientierung = d.Orientation;
    };
    form->Ansichtdrucken1Click();
    EXPECT_TRUE(titel.isEmpty()) << "no active view";
    // Answers the query for the new view's name. The title and the proposed file name are then
    // both expected to be built from it.
    dialoge.eingaben = {QStringLiteral("Nord")};
    QObject neu;
    neu.setProperty("Tag", 0);
    ASSERT_NE(form->AnsichtNeu(&neu), nullptr);
    form->Ansichtdrucken1Click();
    EXPECT_EQ(titel, QStringLiteral("Ansicht Nord drucken"));
    EXPECT_EQ(datei, QStringLiteral("Nord.pdf"));
    EXPECT_EQ(seiten, 1);
    EXPECT_EQ(orientierung, 1);
}

TEST_F(Zeichnungsdruck, ATakeOffSheetPickedInTheOpenDialogOpensInItsWindow)
{
    // The sheet is built without a window: one page with a line and one left empty. Both must
    // arrive, so an empty page counts as well.
    PagePrnt::TPagePrinter pp;
    pp.BeginDoc();
    pp.GetCanvas().Line(1000, 1000, 2000, 2000);
    pp.NewPage();
    const QString datei = ordner.filePath(QStringLiteral("blatt.lam"));
    WriteFileBytes(datei, pp.SaveToBytes());
    const int gebaeude = AktuellesProjekt->Count();
    form->OpenDialog1.FileName = datei;
    form->ffnen1Click(nullptr);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(seiten, 2);
    EXPECT_EQ(AktuellesProjekt->Count(), gebaeude) << "the project stays";
}

} // namespace
