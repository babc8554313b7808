// The typesetter: lines, tabs, rows, pages and the written PDF.
#include "LVPdfTestSupport.h"

#include "foundation/PageWrt.h"
#include "foundation/RecordingCanvas.h"
#include "pdf/PdfTools.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lvtest;
using testsupport::RunTool;

namespace {

// Keeps the template and the typesetter of the last Setze call, so that a case can measure against
// the same edges and fonts its page was set with.
class LVSatz : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_schriften = FormSchriftenLaden();
    }
    // The template's nodes set as the body of a fresh page.
    TSeite Setze(const QByteArray& rtf)
    {
        // The old typesetter goes first, because it was built on the template that the next line
        // replaces.
        m_setzer.reset();
        m_vorlage = Lies("{\\rtf1 " + rtf + "}");
        TSetzer s(*m_vorlage, m_schriften);
        s.SetzeRumpf(m_vorlage->Wurzel->Kinder);
        // Kept beyond the call because Ende and the comparisons with Links and Rechts need it.
        // What is returned is a copy of the first page, so it outlives the next call.
        m_setzer = std::make_unique<TSetzer>(std::move(s));
        return m_setzer->Seiten.at(0);
    }
    // Picks the pieces with Art 0, in the order they were set. The pointers lead into the page
    // passed in, so the caller must hold that page in a variable for as long as it uses them.
    static std::vector<const TSchnipsel*> Texte(const TSeite& s)
    {
        std::vector<const TSchnipsel*> out;
        for (const TSchnipsel& p : s.Schnipsel)
            if (p.Art == 0)
                out.push_back(&p);
        return out;
    }
    double Ende(const TSchnipsel& p) const { return p.X1 + m_setzer->TextBreite(p.Text, p.Stil, p.Groesse); }
    QString Datei(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
    TFormSchriften m_schriften;
    // Declared before m_setzer and so destroyed after it, which keeps the template alive as long
    // as the typesetter built on it.
    std::unique_ptr<TLVVorlage> m_vorlage;
    std::unique_ptr<TSetzer> m_setzer;
};

TEST_F(LVSatz, WidthsComeFromTheEmbeddedFont)
{
    TLVVorlage v;
    TSetzer s(v, m_schriften);
    EXPECT_EQ(s.TextBreite(QString(), 0, 10), 0);
    const double normal = s.TextBreite(QStringLiteral("Dachfläche"), 0, 10);
    // A wide range, meant for the order of magnitude: ten letters at size 10 take three to seven
    // points each. The exact widths depend on the font that was found.
    EXPECT_GT(normal, 30);
    EXPECT_LT(normal, 70);
    EXPECT_GT(s.TextBreite(QStringLiteral("Dachfläche"), 1, 10), normal);
    // Widths grow in exact proportion to the size, with no rounding to whole units in between.
    EXPECT_DOUBLE_EQ(s.TextBreite(QStringLiteral("Dachfläche"), 0, 20), 2 * normal);
}

TEST_F(LVSatz, AlignmentOfLines)
{
    struct Fall {
        QByteArray Wort;
        int Ausrichtung; // where the line must stand: 0 left edge, 1 ends at the right edge
    } faelle[] = {{"\\qr ", 1}, {"\\qj ", 0}, {"\\ql ", 0}};
    for (const Fall& f : faelle) {
        const TSeite seite = Setze(f.Wort + "Traufe mit Blechen   \\par");
        const auto t = Texte(seite);
        // One piece per word. The three blanks at the end make no piece, and they must not push
        // the right-aligned line away from its edge either.
        ASSERT_EQ(t.size(), 3u);
        // The justified paragraph has a single line, which is also its last, and so it starts at
        // the left edge like a left-aligned one.
        if (f.Ausrichtung == 1)
            EXPECT_NEAR(Ende(*t.back()), m_setzer->Rechts, 0.001) << f.Wort.constData();
        else
            EXPECT_DOUBLE_EQ(t.front()->X1, m_setzer->Links) << f.Wort.constData();
    }
    const TSeite mitte = Setze("\\qc mitte\\par");
    const auto t = Texte(mitte);
    // Centred means equal gaps: from the left edge to the word and from its end to the right edge.
    EXPECT_NEAR(t[0]->X1 - m_setzer->Links, m_setzer->Rechts - Ende(*t[0]), 0.001);
}

TEST_F(LVSatz, LinesBreakAndOverlongWordsOverflow)
{
    const QByteArray lang(300, 'W');
    const TSeite seite = Setze("Ortgang " + lang + " Kehle\\par");
    const auto t = Texte(seite);
    // Three pieces on three lines: the long word is neither split nor set beside its neighbours,
    // and the word after it starts a line of its own.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_LT(t[0]->Y1, t[1]->Y1);
    EXPECT_LT(t[1]->Y1, t[2]->Y1);
    EXPECT_DOUBLE_EQ(t[1]->X1, m_setzer->Links);
    EXPECT_GT(Ende(*t[1]), m_setzer->Rechts); // stays whole, overflows
    // Baseline: line height 12 * 1.15 less 12 * 0.245 below the line's top.
    EXPECT_NEAR(t[0]->Y1, m_setzer->Oben + 12 * 1.15 - 12 * 0.245, 1e-9);
}

TEST_F(LVSatz, TabStopsAndTheDefaultGrid)
{
    // Tabweite 0: a grid of 36 points from the column edge, after the last stop.
    const TSeite seite = Setze("\\deftab0\\tx1000 a\\tab b\\tab c\\par");
    const auto t = Texte(seite);
    ASSERT_EQ(t.size(), 3u);
    // The stop at 1000 twips lies 50 points from the edge, at 20 twips to the point. After it the
    // grid takes over, and its next multiple of 36 beyond b is 72.
    EXPECT_NEAR(t[1]->X1, m_setzer->Links + 50, 1e-9);
    EXPECT_NEAR(t[2]->X1, m_setzer->Links + 72, 1e-9);
    // The paragraph is indented by 10 points, yet the tab still goes to 36: the grid counts from
    // the column's edge, not from the indent.
    const TSeite standard = Setze("\\li200 a\\tab b\\par");
    EXPECT_NEAR(Texte(standard)[1]->X1, m_setzer->Links + 36, 1e-9); // the template's 720 twips
}

TEST_F(LVSatz, EmptyParagraphKeepsItsHeight)
{
    TLVVorlage v;
    TSetzer s(v, m_schriften);
    TLVAbsatz leer;
    leer.Schriftgroesse = 20;
    leer.AbstandVor = 100;
    leer.AbstandNach = 60;
    // The spacing is in twips, so 100 and 60 make 5 and 3 points, and the empty line itself takes
    // 20 * 1.15 = 23. No page is passed, as the height is all that is wanted.
    EXPECT_NEAR(s.SetzeAbsatz(leer, s.Links, s.Rechts, 0, nullptr), 5 + 23 + 3, 1e-9);
}

TEST_F(LVSatz, TooTallRowStartsAFreshPageAndRunsPast)
{
    QByteArray zeile = "\\trowd\\cellx4000\\pard\\intbl ";
    // 80 lines of 13.8 points make about 1,104, more than fits above the foot set below, so the
    // row can't be placed whole on any page.
    for (int i = 0; i < 80; ++i)
        zeile += "Zeile\\line ";
    zeile += "\\cell\\row";
    m_vorlage = Lies("{\\rtf1 Vorbemerkung\\par " + zeile + "\\pard Schluss\\par}");
    TSetzer s(*m_vorlage, m_schriften);
    // Must be set before SetzeRumpf, which breaks the pages by it.
    s.Unten = 700;
    s.SetzeRumpf(m_vorlage->Wurzel->Kinder);
    // The row isn't split: one page for the text before it, one for the row, which runs over the
    // foot, and one for the text after it.
    ASSERT_EQ(s.Seiten.size(), 3u);
    double tiefste = 0;
    for (const TSchnipsel& p : s.Seiten[1].Schnipsel)
        tiefste = std::max(tiefste, p.Y1);
    EXPECT_GT(tiefste, s.Unten);
    EXPECT_EQ(Texte(s.Seiten[0]).size(), 1u);
    EXPECT_EQ(Texte(s.Seiten[2]).at(0)->Text, QStringLiteral("Schluss"));
}

// Ten lines fill a page to 20 points above its foot, room for one line
// more: what follows is set there or, kept with the nodes after it, moves
// to the next page with them. A block taller than a page keeps at least
// its first two nodes together and never loops.
TEST_F(LVSatz, HeadingsAndClosingBlocksMoveWithTheLinesTheyBelongTo)
{
    QByteArray fueller;
    for (int i = 0; i < 10; ++i)
        fueller += "\\pard Zeile\\par\n";
    // A page here takes eleven lines, so this chain can't be kept together anywhere and has to be
    // broken at some point.
    QByteArray langeKette;
    for (int i = 0; i < 80; ++i)
        langeKette += "\\pard\\keepn Kette\\par\n";
    struct Fall {
        const char* Name;
        QByteArray Rest;
        QStringList Seite1Ende; // the last words of page 1
        QString Seite2Anfang;   // the first word of page 2
    } faelle[] = {
        {"Überschrift mit Zeile", "\\pard\\keepn\\b Baustelleneinrichtung\\par\\pard\\b0 Lattung\\par", {"Zeile"},
         "Baustelleneinrichtung"},
        {"Überschrift ohne Halten", "\\pard\\b Baustelleneinrichtung\\par\\pard\\b0 Lattung\\par",
         {"Zeile", "Baustelleneinrichtung"}, "Lattung"},
        {"Summenzeile mit Gruß",
         "\\trowd\\cellx4000\\cellx8000\\pard\\keepn\\intbl Nettosumme\\cell\\pard\\keepn\\intbl 100\\cell\\row"
         "\\pard\\keepn Gruss\\par\\pard Huber\\par",
         {"Zeile"}, "Nettosumme"},
        {"Ausgeschaltet", "\\pard\\keepn\\keepn0 Baustelleneinrichtung\\par\\pard Lattung\\par",
         {"Zeile", "Baustelleneinrichtung"}, "Lattung"},
        {"Kette länger als eine Seite", langeKette + "\\pard Ende\\par", {"Zeile"}, "Kette"},
    };
    for (const Fall& f : faelle) {
        m_vorlage = Lies("{\\rtf1 " + fueller + f.Rest + "}");
        TSetzer s(*m_vorlage, m_schriften);
        // Measures one filler line without setting it, so the page's height below follows the
        // font's line height instead of a fixed number.
        const double zeile = s.SetzeKnoten(*m_vorlage->Wurzel->Kinder.front(), 0, nullptr);
        // The 20 points left over hold one more line of about 13.8 but not two. A heading alone
        // would fit, a heading with its next line doesn't, and that decides whether it moves.
        s.Unten = s.Oben + 10 * zeile + 20;
        s.SetzeRumpf(m_vorlage->Wurzel->Kinder);
        ASSERT_GE(s.Seiten.size(), 2u) << f.Name;
        QStringList erste, zweite;
        for (const TSchnipsel* t : Texte(s.Seiten[0]))
            erste << t->Text;
        for (const TSchnipsel* t : Texte(s.Seiten[1]))
            zweite << t->Text;
        // Compares as many words from the end of page 1 as the case names, so a heading left
        // behind there is noticed.
        EXPECT_EQ(erste.mid(erste.size() - f.Seite1Ende.size()), f.Seite1Ende) << f.Name;
        EXPECT_EQ(erste.count(QStringLiteral("Zeile")), 10) << f.Name;
        // value gives an empty string for a page without text, so such a page fails the comparison
        // instead of reading past the list.
        EXPECT_EQ(zweite.value(0), f.Seite2Anfang) << f.Name;
        // Nothing runs past the foot of a page.
        for (const TSeite& seite : s.Seiten)
            for (const TSchnipsel* t : Texte(seite))
                EXPECT_LE(t->Y1, s.Unten) << f.Name;
    }
}

TEST_F(LVSatz, PicturesAreScaledIntoTheTextArea)
{
    TLVVorlage v;
    TSetzer s(v, m_schriften);
    // The picture is 1000 by 500, so a height of 100 scales it by a fifth, and the width follows
    // to 200. The paragraph comes out 2 points taller than its picture.
    s.MaxBildhoehe = 100;
    TLVAbsatz a;
    TLVLauf bild;
    bild.Bilddatei = QStringLiteral("x.png");
    bild.Bildbreite = 1000;
    bild.Bildhoehe = 500;
    a.Laeufe.push_back(bild);
    TSeite seite;
    const double h = s.SetzeAbsatz(a, s.Links, s.Rechts, 100, &seite);
    ASSERT_EQ(seite.Schnipsel.size(), 1u);
    EXPECT_NEAR(seite.Schnipsel[0].Y2, 100, 1e-9);
    EXPECT_NEAR(seite.Schnipsel[0].X2, 200, 1e-9);
    EXPECT_NEAR(h, 102, 1e-9);
}

TEST_F(LVSatz, ThreePageFormWithPageNumbersAsPdf)
{
    QImage bild(40, 20, QImage::Format_RGB32);
    bild.fill(QColor(200, 40, 30));
    const QString png = Datei("bild.png");
    ASSERT_TRUE(bild.save(png));

    TestDaten d;
    d.Bild = png;
    d.BildB = 60;
    d.BildH = 30;
    // The header band belongs to the pages after the first, the footer to all of them. Its
    // NUMPAGES can't be filled in until the whole body is set.
    QByteArray rtf = "{\\colortbl;\\red230\\green230\\blue230;}" + Band(3, 4) + "Leistungsverzeichnis (Fortsetzung)\\par\n" +
                     BandEnde() + Band(4) + "\\qc Seite " + Feld("PAGE") + " von " + Feld("NUMPAGES") + "\\par\n" +
                     BandEnde() + "\\cbpat1\\shading10000{\\b\\fs28 Dachsanierung M\\'fcller}\\par\\pard\n" +
                     "\\trowd\\clbrdrb\\brdrs\\cellx3000\\clbrdrb\\brdrs\\cellx6000\\pard\\intbl " + Feld("#BILD") +
                     "\\cell " + Feld("#BILD") + "\\cell\\row\\pard\n";
    // Enough lines to reach a third page, with umlauts and sharp s in each, so that the text read
    // back also checks the mapping from glyphs to characters.
    for (int i = 1; i <= 110; ++i)
        rtf += "Pos. " + QByteArray::number(i) + "\\tab Ziegeleindeckung, Gr\\'f6\\'dfe \\'e4\\'f6\\'fc\\par\n";
    auto v = Lies("{\\rtf1 " + rtf + "}");
    auto e = TMischer().Mischen(*v, d);
    const QString pdf = Datei("formular.pdf");
    SchreibeFormularPdf(*v, *e, pdf);

    const auto check = testsupport::QpdfCheck(pdf);
    EXPECT_EQ(check.ExitCode, 0) << check.Out.toStdString() << check.Err.toStdString();
    const auto info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.Out.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.Out.toStdString();
    // Reads page 2 alone; otherwise the header or number of another page could satisfy the checks
    // that follow.
    const QString seite2 = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"),
                                                                 QStringLiteral("-l"), QStringLiteral("2"),
                                                                 QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                                 QStringLiteral("-")})
                               .Out;
    EXPECT_TRUE(seite2.contains(QStringLiteral("Seite 2 von 3"))) << seite2.toStdString();
    EXPECT_TRUE(seite2.contains(QStringLiteral("Leistungsverzeichnis (Fortsetzung)")));
    EXPECT_TRUE(seite2.contains(QStringLiteral("Größe äöü")));
    const QString alles = testsupport::PdfText(pdf);
    EXPECT_TRUE(alles.contains(QStringLiteral("Dachsanierung Müller")));
    EXPECT_EQ(alles.count(QStringLiteral("Leistungsverzeichnis (Fortsetzung)")), 2); // not on the first page

    const QString fonts = RunTool(QStringLiteral("pdffonts"), {pdf}).Out;
    // The tool prints a heading and a rule before its list; both are dropped so that one line per
    // font remains.
    const QStringList zeilen = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(zeilen.size(), 2) << fonts.toStdString(); // regular and bold
    for (const QString& z : zeilen) {
        // Six capitals and a plus sign before the name mark a font of which just the used glyphs
        // are embedded.
        EXPECT_TRUE(z.contains(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")))) << z.toStdString();
        // The three columns say embedded, subset and with a Unicode map. Without the last the text
        // could be printed but not searched or copied.
        EXPECT_TRUE(z.contains(QRegularExpression(QStringLiteral("TrueType.*\\byes\\s+yes\\s+yes")))) << z.toStdString();
    }
    // One picture in two cells is embedded once.
    const QString bilder = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).Out;
    const QStringList bildZeilen = bilder.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    // The tool lists each use of a picture, so two lines are right even though the data is stored
    // once. The object number, the eleventh column, shows whether both uses share it.
    ASSERT_EQ(bildZeilen.size(), 2);
    EXPECT_EQ(bildZeilen[0].simplified().section(QLatin1Char(' '), 10, 10),
              bildZeilen[1].simplified().section(QLatin1Char(' '), 10, 10)); // the same object number
}

TEST_F(LVSatz, FormsAreRecordedAsPageWriterPages)
{
    auto v = Lies("{\\rtf1 Angebot\\par\\trowd\\clbrdrb\\brdrs\\cellx2000\\pard\\intbl x\\cell\\row}");
    TestDaten d;
    auto e = TMischer().Mischen(*v, d);
    auto drucker = NeuerFormularDrucker();
    SetzeFormular(*v, *e, nullptr, *drucker);
    ASSERT_EQ(drucker->PageCount(), 1);
    // Two texts and the rule below the cell. The assertion also guards the access to the first
    // entry further down.
    ASSERT_EQ(drucker->Canvas->Pages[0].size(), 3u);
    // The print preview replays the same page.
    RecordingCanvas vorschau;
    // 595 by 842 is A4 in points.
    drucker->DrawPage(0, vorschau, QRect(0, 0, 595, 842));
    const QString log = vorschau.Log().join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(QStringLiteral("\"Angebot\""))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Line("))) << log.toStdString();
    const TPWOp& op = *drucker->Canvas->Pages[0][0];
    EXPECT_EQ(op.Kind, pwText);
    EXPECT_EQ(op.Text, QStringLiteral("Angebot"));
    EXPECT_EQ(op.FontHeight, 120); // 12 points at a tenth of a point
    EXPECT_TRUE(op.FontFile.IsValid());
}

TEST_F(LVSatz, UnreadablePictureFailsAndLeavesTheOldFile)
{
    TestDaten d;
    d.Bild = Datei("fehlt.png");
    d.BildB = d.BildH = 10;
    auto v = Lies("{\\rtf1 " + Feld("#BILD") + "\\par}");
    // Merging just takes over the path and doesn't open the picture; the missing file shows when
    // the PDF is written, which is why that call alone is expected to throw.
    auto e = TMischer().Mischen(*v, d);
    const QString pdf = Datei("alt.pdf");
    // Puts an empty file where the PDF would go, so any bytes of a half-written document would
    // show as a size above 0.
    testsupport::RunTool(QStringLiteral("cp"), {QStringLiteral("/dev/null"), pdf});
    EXPECT_THROW(SchreibeFormularPdf(*v, *e, pdf), Exception);
    EXPECT_EQ(QFileInfo(pdf).size(), 0);
}

TEST_F(LVSatz, FontsFromTheWindowsFolderComeFirst)
{
    const QString ordner = Datei("win/Fonts");
    ASSERT_TRUE(QDir().mkpath(ordner));
    // The font of entry 1 is stored under the name looked up for entry 0, so the path found there
    // can't come from the usual place.
    ASSERT_TRUE(QFile::copy(m_schriften.Datei[1].File, ordner + QStringLiteral("/ARIAL.TTF")));
    // Must be set before the fonts are loaded. It holds for the whole process and is removed again
    // before the checks, so a failing one doesn't pass it on to later tests.
    qputenv("WINDIR", Datei("win").toUtf8());
    const TFormSchriften s = FormSchriftenLaden();
    qunsetenv("WINDIR");
    EXPECT_EQ(s.Datei[0].File, ordner + QStringLiteral("/ARIAL.TTF"));
    // The folder has no file for this entry, so it falls back to the one found without the folder;
    // fonts are chosen one by one.
    EXPECT_EQ(s.Datei[2].File, m_schriften.Datei[2].File);
}

} // namespace

namespace {

TEST_F(LVSatz, FooterTallerThanThePageStopsAtTheBound)
{
    QByteArray rtf = Band(4);
    // 1,000 lines of about 13.8 points fill many times the height of a page and leave no room for
    // the body, so new pages alone would never get it placed.
    for (int i = 0; i < 1000; ++i)
        rtf += "Fu\\'df\\par\n";
    rtf += BandEnde();
    for (int i = 0; i < 1100; ++i)
        rtf += "Rumpf\\par\n";
    auto v = Lies("{\\rtf1 " + rtf + "}");
    TestDaten d;
    // With 2,100 paragraphs the merge stays far below its own bound and must succeed. The error
    // has to come from the typesetter, whose call alone stands in the try block.
    auto e = TMischer().Mischen(*v, d);
    auto drucker = NeuerFormularDrucker();
    try {
        SetzeFormular(*v, *e, nullptr, *drucker);
        FAIL() << "no error";
    } catch (const ELVFormular& f) {
        EXPECT_TRUE(ExceptionMessage(f).startsWith(QStringLiteral("Das Formular wird zu groß")));
    }
}

} // namespace
