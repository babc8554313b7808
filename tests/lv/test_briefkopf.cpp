// The letterhead: its settings in "user.ini" and its place on the form pages.
#include "LVPdfTestSupport.h"

#include "foundation/IniFiles.h"
#include "foundation/PageWrt.h"
#include "foundation/pdf/PdfDocument.h"
#include "lv/BriefkopfU.h"
#include "pdf/PdfTools.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lvtest;
using testsupport::RunTool;

namespace {

// Points per millimetre: a point is 25.4 / 72 = 0.3528 mm, so the default logo height of 25 mm
// comes to about 70.87 points.
constexpr double kPunktProMm = 1.0 / 0.35277777777777775;

// Gives each test a temporary folder of its own, so ini files and logos from one test never reach
// another.
class Briefkopf : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test writes to a path
    // without a folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // Each call replaces the whole file under the same path. The QFile closes as the function
    // returns, so the text is on disk before a test loads it.
    QString Ini(const QByteArray& inhalt)
    {
        const QString pfad = m_dir.filePath(QStringLiteral("user.ini"));
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
        return pfad;
    }
    // Only forms the path. A test that puts a logo there has to create the folder first.
    QString Ordner() const { return m_dir.filePath(QStringLiteral("Formulare")); }
    // An image of one colour in the given pixel size, encoded in memory so that the loaded logo
    // can be compared byte for byte.
    static QByteArray Png(int w, int h)
    {
        QImage bild(w, h, QImage::Format_RGB32);
        bild.fill(QColor(30, 90, 160));
        QByteArray bytes;
        QBuffer puffer(&bytes);
        puffer.open(QIODevice::WriteOnly);
        bild.save(&puffer, "PNG");
        return bytes;
    }
    QTemporaryDir m_dir;
};

TEST_F(Briefkopf, DefaultsAndEmptyLetterhead)
{
    TBriefkopf b;
    EXPECT_TRUE(b.Aktiv);
    EXPECT_EQ(b.LogoPos, 2);
    EXPECT_EQ(b.LogoBreiteMm, 60);
    EXPECT_EQ(b.LogoHoeheMm, 25);
    EXPECT_FALSE(b.AufFolgeseiten);
    EXPECT_TRUE(b.IsEmpty());
    // Without a [Briefkopf] section the defaults stay, and an empty company name supplies no
    // sender text, so the letterhead is still empty after loading.
    const QString ini = Ini("[Anwender]\r\nFirma=\r\n");
    TBriefkopf geladen;
    geladen.LoadFromIni(ini, Ordner());
    EXPECT_TRUE(geladen.Aktiv);
    EXPECT_EQ(geladen.LogoPos, 2);
    EXPECT_TRUE(geladen.IsEmpty());
    // An empty letterhead and a missing ini both give a null pointer, so a caller has one test for
    // "print without letterhead".
    EXPECT_EQ(LoadActiveBriefkopf(ini, Ordner()), nullptr);
    EXPECT_EQ(LoadActiveBriefkopf(m_dir.filePath(QStringLiteral("fehlt.ini")), Ordner()), nullptr);
}

TEST_F(Briefkopf, SenderAndContactBlocks)
{
    // The country code appears only when it is not D, in either case of the letter: CH gives
    // "CH-8000 Zürich", d gives "83022 Rosenheim". With neither postcode nor town it is dropped
    // too, as in the fourth row. Parts are trimmed, and blank ones leave no empty line behind.
    struct Fall {
        const char *Firma, *Vorname, *Name, *Strasse, *Lkz, *Plz, *Ort, *Erwartet;
    } faelle[] = {
        {"Dach Meier AG", "", "", "", "CH", "8000", "Zürich", "Dach Meier AG\r\nCH-8000 Zürich"},
        {"", "Anna", "Huber", "Hauptstr. 1", "D", "83022", "Rosenheim", "Anna Huber\r\nHauptstr. 1\r\n83022 Rosenheim"},
        {"", "", "", "", "d", "83022", "Rosenheim", "83022 Rosenheim"},
        {"Bedachungen", "", "Huber", "", "CH", "", "", "Bedachungen\r\nHuber"},
        {"  Firma  ", " ", "\tName", "", "", " 1 ", "", "Firma\r\nName\r\n1"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(BuildSenderBlock(QString::fromUtf8(f.Firma), QString::fromUtf8(f.Vorname), QString::fromUtf8(f.Name),
                                   QString::fromUtf8(f.Strasse), QString::fromUtf8(f.Lkz), QString::fromUtf8(f.Plz),
                                   QString::fromUtf8(f.Ort)),
                  QString::fromUtf8(f.Erwartet));
    // An empty number takes its label with it, and the mail address has no label.
    EXPECT_EQ(BuildContactBlock(QString(), QStringLiteral("08031 12345"), QString(), QStringLiteral("info@dach.de")),
              QStringLiteral("Fax 08031 12345\r\ninfo@dach.de"));
    EXPECT_EQ(BuildContactBlock(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QString()),
              QStringLiteral("Tel. 1\r\nFax 2\r\nMobil 3"));
}

TEST_F(Briefkopf, LoadsAndSavesItsSection)
{
    const QByteArray png = Png(12, 5);
    ASSERT_TRUE(QDir().mkpath(Ordner()));
    // The logo must lie in the forms folder under the name the ini gives before the letterhead is
    // loaded.
    QFile logo(Ordner() + QStringLiteral("/briefkopf_logo.png"));
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.write(png);
    logo.close();
    // Several values are odd on purpose: LogoPos=7 is out of range and falls back to 2, "40,5" has
    // a decimal comma, the first URL has spaces around it, the second link has no URL and the
    // third no title.
    const QString ini = Ini("[Anwender]\r\nFirma=Dachdeckerei Huber\r\nVorname=\r\nName=Huber\r\nLKZ=D\r\nPLZ=83022\r\n"
                            "Ort=Rosenheim\r\nTelefax=08031 12345\r\n"
                            "[Briefkopf]\r\nAktiv=1\r\nLogo=briefkopf_logo.png\r\nLogoPos=7\r\nLogoBreiteMm=40,5\r\n"
                            "AufFolgeseiten=1\r\nFussZeilen=3\r\nFuss1=Sparkasse Rosenheim\r\nFuss2=\r\nFuss3=USt-IdNr. DE1\r\n"
                            "Links=3\r\nLink1Titel=Webseite\r\nLink1URL= https://dach-huber.de \r\nLink2URL=\r\n"
                            "Link3URL=https://facebook.com/dachhuber\r\n");
    auto b = LoadActiveBriefkopf(ini, Ordner());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Absender, QStringLiteral("Dachdeckerei Huber\r\nHuber\r\n83022 Rosenheim"));
    EXPECT_EQ(b->Kontakt, QStringLiteral("Fax 08031 12345"));
    EXPECT_EQ(b->LogoPos, 2);
    EXPECT_EQ(b->LogoBreiteMm, 40.5);
    EXPECT_EQ(b->Logo, png);
    EXPECT_TRUE(b->AufFolgeseiten);
    // The empty middle line survives, unlike blank parts in the sender block, so the third line
    // keeps its place.
    EXPECT_EQ(b->FussZeilen, QStringLiteral("Sparkasse Rosenheim\r\n\r\nUSt-IdNr. DE1"));
    // Link 2 is dropped for lack of a URL, leaving two of three. ASSERT, because the next lines
    // index into the vector.
    ASSERT_EQ(b->Links.size(), 2u);
    EXPECT_EQ(b->Links[0].URL, QStringLiteral("https://dach-huber.de"));
    // A link without a title takes its address as the title.
    EXPECT_EQ(b->Links[1].Titel, QStringLiteral("https://facebook.com/dachhuber"));

    // Saving numbers the links afresh: what was Link3 becomes Link2 and the count falls to 2. The
    // [Anwender] section has to come through unchanged.
    b->SaveToIni(ini, Ordner());
    TIniFile gespeichert(ini);
    EXPECT_EQ(gespeichert.ReadInteger(QStringLiteral("Briefkopf"), QStringLiteral("Links"), -1), 2);
    EXPECT_EQ(gespeichert.ReadString(QStringLiteral("Briefkopf"), QStringLiteral("Link2URL"), QString()),
              QStringLiteral("https://facebook.com/dachhuber"));
    EXPECT_EQ(gespeichert.ReadString(QStringLiteral("Anwender"), QStringLiteral("Firma"), QString()),
              QStringLiteral("Dachdeckerei Huber"));
    // No temporary file may stay beside the logo after saving.
    EXPECT_FALSE(QFile::exists(Ordner() + QStringLiteral("/briefkopf_logo.png.tmp")));

    // Saving without a logo removes both the image file and its key; a key left behind would point
    // to a missing file.
    b->Logo.clear();
    b->SaveToIni(ini, Ordner());
    EXPECT_FALSE(QFile::exists(Ordner() + QStringLiteral("/briefkopf_logo.png")));
    TIniFile ohneLogo(ini);
    EXPECT_FALSE(ohneLogo.ValueExists(QStringLiteral("Briefkopf"), QStringLiteral("Logo")));

    // A count far beyond the keys is read as far as the keys go.
    const QString gross = Ini("[Anwender]\r\nFirma=X\r\n[Briefkopf]\r\nFussZeilen=2000000000\r\nLinks=2000000000\r\n");
    TBriefkopf g;
    g.LoadFromIni(gross, Ordner());
    EXPECT_TRUE(g.FussZeilen.isEmpty());
    EXPECT_TRUE(g.Links.empty());
}

TEST_F(Briefkopf, FooterRowCount)
{
    TBriefkopf b;
    // Text lines and links share the footer rows, so the larger number counts: 3 lines and 5 links
    // make 5 rows.
    b.FussZeilen = QStringLiteral("a\r\nb\r\nc");
    b.Links.assign(5, {QStringLiteral("t"), QStringLiteral("https://x.de")});
    EXPECT_EQ(b.FooterRowCount(), 5);
    // The line break at the end opens no further row, so this is 2 and not 3.
    b.FussZeilen = QStringLiteral("a\r\nb\r\n");
    b.Links.clear();
    EXPECT_EQ(b.FooterRowCount(), 2);
    // A footer of nothing but blanks has no rows, and then the fixed 8 points of the height fall
    // away as well.
    b.FussZeilen = QStringLiteral(" \r\n");
    EXPECT_EQ(b.FooterRowCount(), 0);
    EXPECT_EQ(BriefkopfFussHoehe(b), 0);
    b.FussZeilen = QStringLiteral("1\r\n2\r\n3\r\n4");
    b.Links.assign(6, {QString(), QStringLiteral("https://x.de")});
    // Six links outnumber four lines: 6 * 8.75 + 8 = 60.5 points.
    EXPECT_DOUBLE_EQ(BriefkopfFussHoehe(b), 6 * 8.75 + 8);
}

// Heights and rectangles come from separate functions that must agree, since the page layout
// relies on both. All values are in points.
TEST_F(Briefkopf, HeightsAndRectangles)
{
    const TFormSchriften schriften = FormSchriftenLaden();
    TLVVorlage v;
    TSetzer s(v, schriften);
    TBriefkopf b;
    b.Logo = Png(10, 4);
    b.Absender = QStringLiteral("Dachdeckerei Huber\r\nAm Kirchberg 4\r\n83022 Rosenheim");
    b.Kontakt = QStringLiteral("Tel. 08031 1\r\ninfo@dach-huber.de");
    TRechteck logo, text;

    b.LogoPos = 2; // right: logo above the blocks
    const double logoH = 25 * kPunktProMm;
    // Stacked: 70.87 for the logo, 8.50 (3 mm) of gap, five text lines of 11.25 (three sender, two
    // contact) and 4.5 between the blocks, about 140.1 in all.
    EXPECT_NEAR(BriefkopfKopfHoehe(b), logoH + 8.503937007874017 + 5 * 11.25 + 4.5, 1e-9);
    BriefkopfRechtecke(b, s, logo, text);
    EXPECT_NEAR(logo.Rechts, s.Rechts, 1e-9);
    // 28.35 points are 10 mm, the distance of the letterhead from the top of the page.
    EXPECT_NEAR(logo.Oben, 28.34645669291339, 1e-9);
    EXPECT_NEAR(text.Oben, logo.Unten + 8.503937007874017, 1e-9);
    EXPECT_NEAR(text.Rechts - text.Links, BriefkopfTextBreite(b, s), 1e-9);
    // The text block is as wide as its widest line, here the company name.
    EXPECT_NEAR(BriefkopfTextBreite(b, s), s.TextBreite(QStringLiteral("Dachdeckerei Huber"), 0, 9), 1e-9);

    b.LogoPos = 0; // left: the blocks beside it in a 65 mm column
    // Side by side, the taller part decides: the logo with 70.87 against 60.75 for the text.
    EXPECT_NEAR(BriefkopfKopfHoehe(b), std::max(logoH, 5 * 11.25 + 4.5), 1e-9);
    BriefkopfRechtecke(b, s, logo, text);
    EXPECT_NEAR(logo.Links, s.Links, 1e-9);
    EXPECT_NEAR(text.Links, s.Rechts - 65 * kPunktProMm, 1e-6);
    EXPECT_NEAR(text.Oben, 28.34645669291339, 1e-9);

    b.LogoPos = 1;
    BriefkopfRechtecke(b, s, logo, text);
    // In the middle position the centres are compared, which holds whatever width the logo is
    // scaled to.
    EXPECT_NEAR((logo.Links + logo.Rechts) / 2, (s.Links + s.Rechts) / 2, 1e-9);

    // An empty letterhead takes no height, and its empty rectangles overlap nothing, not even an
    // area that covers the whole page. Otherwise a form without letterhead could have its body
    // moved.
    TBriefkopf leer;
    EXPECT_EQ(BriefkopfKopfHoehe(leer), 0);
    BriefkopfRechtecke(leer, s, logo, text);
    EXPECT_TRUE(logo.Leer());
    EXPECT_TRUE(text.Leer());
    EXPECT_FALSE(RechteckeUeberlappen({0, 0, 1000, 1000}, logo, 2));
    EXPECT_FALSE(RechteckeUeberlappen({0, 0, 1000, 1000}, text, 2));
    // The last argument is a clearance. A gap of 1 is under 2 and counts as an overlap; a gap of
    // exactly 2 does not.
    EXPECT_TRUE(RechteckeUeberlappen({0, 0, 10, 10}, {11, 11, 20, 20}, 2));
    EXPECT_FALSE(RechteckeUeberlappen({0, 0, 10, 10}, {12, 0, 20, 20}, 2));
}

// The host decides the kind, without regard to case or subdomain. "google.de" in a query leaves
// the YouTube link at 4, and a mail address that mentions facebook stays at 0, the kind for
// everything else.
TEST_F(Briefkopf, LinkKinds)
{
    struct Fall {
        const char* Url;
        int Art;
    } faelle[] = {
        {"https://www.Facebook.com/dach", 1}, {"https://instagram.com/dach", 2}, {"https://wa.me/4917", 3},
        {"https://www.whatsapp.com/x", 3},    {"https://youtu.be/abc", 4},       {"https://youtube.com/?q=google.de", 4},
        {"https://de.linkedin.com/in/x", 5},  {"https://g.page/dach", 6},        {"https://www.google.de/maps", 6},
        {"https://dach-huber.de", 0},         {"mailto:info@facebook", 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(LinkArt(QString::fromUtf8(f.Url)), f.Art) << f.Url;
    // Every kind needs an icon, and all share one size and pixel format. A new kind without an
    // icon would show up here.
    for (int i = 0; i < kLinkArten; ++i) {
        const QImage bild = LinkSymbol(i);
        EXPECT_EQ(bild.size(), QSize(96, 96));
        EXPECT_EQ(bild.format(), QImage::Format_RGB888);
    }
    EXPECT_NE(LinkSymbol(0), LinkSymbol(1));
}

TEST_F(Briefkopf, FormWithLetterheadLinksAndCollision)
{
    TBriefkopf b;
    b.Logo = Png(60, 25);
    b.LogoPos = 2;
    b.Absender = QStringLiteral("Dachdeckerei Huber\r\nAm Kirchberg 4\r\n83022 Rosenheim");
    b.Kontakt = QStringLiteral("Tel. 08031 12345");
    b.FussZeilen = QStringLiteral("Sparkasse Rosenheim · IBAN DE00 0000\r\nGeschäftsführer: Anna Huber");
    b.Links = {{QStringLiteral("Facebook"), QStringLiteral("https://facebook.com/dachhuber")},
               {QString(), QStringLiteral("https://de-de.facebook.com/huber2")},
               {QStringLiteral("Webseite"), QStringLiteral("https://dach-huber.de")}};
    // Right-aligned text at the top collides with the sender block.
    auto v = Lies("{\\rtf1\\qr Angebot Nr. 2024-17\\par\\ql Kunde\\par}");
    // The template has no fields or bands, so an empty data source is enough for the merge.
    TestDaten d;
    auto e = TMischer().Mischen(*v, d);

    auto drucker = NeuerFormularDrucker();
    SetzeFormular(*v, *e, &b, *drucker);
    // ASSERT, because the loop below reads the first page.
    ASSERT_EQ(drucker->PageCount(), 1);
    // Stays -1 if the text is never drawn, and the comparison after the loop then fails instead of
    // passing unnoticed.
    double angebotY = -1;
    int bilder = 0, links = 0;
    for (const auto& op : drucker->Canvas->Pages[0]) {
        if (op->Kind == pwText && op->Text.startsWith(QStringLiteral("Angebot")))
            angebotY = op->Points[0].y() / 10.0;
        bilder += op->Kind == pwImage;
        links += op->Kind == pwLink;
    }
    // Here the head is 70.87 + 8.50 + 4 * 11.25 + 4.5 = 128.87 high, so the text must start lower
    // than about 157 points.
    EXPECT_GT(angebotY, BriefkopfKopfHoehe(b) + 28.34645669291339); // moved below the letterhead
    EXPECT_EQ(bilder, 4); // the logo and three icons
    EXPECT_EQ(links, 3);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("angebot.pdf"));
    TPdfDocument dokument;
    drucker->WritePdf(dokument);
    // The page counts drawings, the document counts stored images: the two Facebook links draw the
    // same icon twice, but it is stored once.
    EXPECT_EQ(dokument.ImageCount(), 3); // the logo, one Facebook icon, one house
    dokument.Save(pdf);
    EXPECT_EQ(testsupport::QpdfCheck(pdf).ExitCode, 0);
    // pdfinfo lists the link targets themselves, so this proves clickable links and not just
    // printed addresses.
    const QString urls = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-url"), pdf}).Out;
    EXPECT_TRUE(urls.contains(QStringLiteral("https://facebook.com/dachhuber")));
    EXPECT_TRUE(urls.contains(QStringLiteral("https://de-de.facebook.com/huber2")));
    EXPECT_TRUE(urls.contains(QStringLiteral("https://dach-huber.de")));
    const QString text = testsupport::PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Geschäftsführer: Anna Huber")));
    EXPECT_TRUE(text.contains(QStringLiteral("https://de-de.facebook.com/huber2"))); // no title: the address
}

// The counterpart to the collision: the contact line stands at the right and "Kunde" at the left,
// so the body has no reason to move.
TEST_F(Briefkopf, NoCollisionKeepsTheBodyInPlace)
{
    TBriefkopf b;
    b.LogoPos = 2;
    b.Kontakt = QStringLiteral("Tel. 08031 12345");
    auto v = Lies("{\\rtf1 Kunde\\par}");
    TestDaten d;
    auto e = TMischer().Mischen(*v, d);
    auto drucker = NeuerFormularDrucker();
    SetzeFormular(*v, *e, &b, *drucker);
    // The body is drawn before the letterhead, which makes the first operation on the page the
    // text of the form.
    const TPWOp& kunde = *drucker->Canvas->Pages[0][0];
    EXPECT_EQ(kunde.Text, QStringLiteral("Kunde"));
    EXPECT_LT(kunde.Points[0].y() / 10.0, 90);
}

TEST_F(Briefkopf, PreviewPassesQpdf)
{
    TBriefkopf b;
    b.Logo = Png(120, 50);
    b.Absender = QStringLiteral("Dachdeckerei Huber\r\nAm Kirchberg 4\r\n83022 Rosenheim");
    b.FussZeilen = QStringLiteral("Meisterbetrieb der Dachdecker-Innung");
    b.Links = {{QStringLiteral("Instagram"), QStringLiteral("https://instagram.com/dachhuber")}};
    // With the variable set, the preview is written to that folder and can be looked at after the
    // run; otherwise it goes with the test's temporary folder.
    const QString ordner = qEnvironmentVariableIsSet("HUBRIN_FORMULAR_AUSGABE") ? qEnvironmentVariable("HUBRIN_FORMULAR_AUSGABE")
                                                                                 : m_dir.path();
    const QString pdf = ordner + QStringLiteral("/Briefkopf_Vorschau.pdf");
    BriefkopfVorschauPdf(b, pdf);
    const auto check = testsupport::QpdfCheck(pdf);
    EXPECT_EQ(check.ExitCode, 0) << check.Out.toStdString();
    const QString text = testsupport::PdfText(pdf);
    // The client and the word "Angebot" are not set in this test: they come from the sample form
    // that the preview brings along. The footer line and the link below come from b.
    EXPECT_TRUE(text.contains(QStringLiteral("Bauherr Mustermann")));
    EXPECT_TRUE(text.contains(QStringLiteral("Angebot")));
    EXPECT_TRUE(text.contains(QStringLiteral("Meisterbetrieb der Dachdecker-Innung")));
    EXPECT_TRUE(RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-url"), pdf}).Out.contains(QStringLiteral("instagram")));
}

} // namespace
