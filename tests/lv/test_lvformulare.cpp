// The project data behind the forms, the templates folder and one output
// from a shipped template to the PDF file.
#include "LVPdfTestSupport.h"

#include "cad/cadtypes.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/UserIniU.h"
#include "foundation/globals.h"
#include "lv/LVFormulare.h"
#include "lv/Zeitensummen.h"
#include "pdf/PdfTools.h"
#include "project/Projekt.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>
#include <gtest/gtest.h>

using namespace lvtest;

namespace {

// A project with LV titles the tests fill; the user data in a private user.ini.
class FormularFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetUserSettings();
        QFile::remove(GetUserIniPath());
        QDir().mkpath(QFileInfo(GetUserIniPath()).path());
        m_basis = std::make_unique<ScopedChange<QString>>(BaseFolder, tmp.path() + u'/');
        QDir().mkpath(Ordner());
        projekt.LVTitel = NewVubContainer();
        AktuellesProjekt = &projekt;
    }
    void TearDown() override
    {
        AktuellesProjekt = nullptr;
        QFile::remove(GetUserIniPath());
        ResetUserSettings();
    }
    QString Ordner() const { return tmp.path() + QStringLiteral("/Tegmora/CAD/Formulare"); }
    // Where the PDFs go: the folder HUBRIN_FORMULAR_AUSGABE names, to look at them, else the test's own.
    QString Ausgabe() const
    {
        return qEnvironmentVariableIsSet("HUBRIN_FORMULAR_AUSGABE") ? qEnvironmentVariable("HUBRIN_FORMULAR_AUSGABE")
                                                                    : tmp.path();
    }
    // The article list of the price requests: 12 of "Traufblech".
    static void Traufblech(TVubContainer& liste)
    {
        auto* a = new TArtikelItem;
        a->Name = QStringLiteral("Traufblech");
        a->Menge = 12;
        liste.Add(a);
    }
    TVubTitel* Titel(const QString& name)
    {
        auto* t = new TVubTitel;
        t->SetName(name);
        projekt.LVTitel->Add(t);
        return t;
    }
    TVubPosition* Position(TVubTitel* t, const QString& name, int art = 0, double menge = 1, double ep = 0,
                           double minutenB = 0, double minutenW = 0)
    {
        auto* p = new TVubPosition;
        p->Name = name;
        p->Positionsart = quint8(art);
        p->Menge = menge;
        p->VKPreis = ep;
        p->Mengeneinheit = QStringLiteral("m²");
        for (auto [einheit, minuten] : {std::pair{"min (b)", minutenB}, std::pair{"min (w)", minutenW}})
            if (minuten > 0) {
                auto* z = new TVubProjektKalkulation;
                z->Name = z->Mengeneinheit = QString::fromUtf8(einheit);
                z->Menge = minuten;
                p->Add(z);
            }
        t->Add(p);
        return p;
    }
    QString Merge(TLVDaten& daten, const QByteArray& rtf)
    {
        auto v = Lies("{\\rtf1 " + rtf + "}");
        auto e = TMischer().Mischen(*v, daten);
        return Text(e->Rumpf);
    }
    QString Feldwert(TLVDaten& daten, const char* name)
    {
        QString wert;
        EXPECT_TRUE(daten.FeldWert(QString::fromUtf8(name), wert)) << name;
        return wert;
    }

    // A material of the groups, in a position of t, and the same as the
    // price request's article.
    void Material(TVubTitel* t, const char* position, const char* name, const char* einheit, double menge)
    {
        if (!projekt.Positionsgruppen)
            projekt.Positionsgruppen = NewVubContainer();
        auto* gruppe = new TVubTitel;
        auto* zeile = new TVubProjektKalkulation;
        zeile->Name = QString::fromUtf8(name);
        zeile->Mengeneinheit = QString::fromUtf8(einheit);
        zeile->Menge = menge;
        zeile->Preisbasis = 1;
        TVubPosition* p = Position(t, QString::fromUtf8(position), 0, 1, 10);
        p->Add(zeile);
        gruppe->Add(p->Clone());
        projekt.Positionsgruppen->Add(gruppe);
        auto* a = new TArtikelItem;
        a->Name = zeile->Name;
        a->Menge = menge;
        a->Mengeneinheit = zeile->Mengeneinheit;
        artikel.Add(a);
    }
    // Every shipped form written to a PDF of its own (its name + zusatz),
    // the price request from the articles; pruefen(art, pdf) with the index
    // of the form's kind: LV_, Zeiten_, Artikel_, Preisanfrage_.
    template <class Pruefen>
    void JedesFormular(const QString& zusatz, Pruefen pruefen)
    {
        static const std::pair<const char*, TLVFormTyp> arten[] = {
            {"LV_", lvtLV}, {"Zeiten_", lvtZeit}, {"Artikel_", lvtArtikel}, {"Preisanfrage_", lvtPreisanfrage}};
        const QDir ordner(QStringLiteral(HUBRIN_FORMULARE));
        const QStringList vorlagen = ordner.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
        ASSERT_FALSE(vorlagen.isEmpty());
        for (const QString& vorlage : vorlagen) {
            SCOPED_TRACE(vorlage.toStdString());
            const auto* art = std::find_if(std::begin(arten), std::end(arten),
                                           [&](const auto& a) { return vorlage.startsWith(QLatin1String(a.first)); });
            ASSERT_NE(art, std::end(arten)) << "a form of an unknown kind";
            const QString pdf = Ausgabe() + u'/' + vorlage.chopped(4) + zusatz + QStringLiteral(".pdf");
            const QString fehler = art->second == lvtPreisanfrage
                                       ? ErzeugePreisanfragePdf(&artikel, {QStringLiteral("Baustoff Bergmann"), QString()},
                                                                ordner.filePath(vorlage), pdf)
                                       : ErzeugeLVPdf(art->second, ordner.filePath(vorlage), pdf);
            ASSERT_EQ(fehler, QString());
            pruefen(int(art - std::begin(arten)), pdf);
        }
    }

    QTemporaryDir tmp;
    TProjekt projekt;
    TVubContainer artikel;

private:
    std::unique_ptr<ScopedChange<QString>> m_basis;
};

QByteArray LVBaender()
{
    return Band(0, 0, "TITEL") + "T" + Feld("#TITELNUMMER") + " " + Feld("#TITEL") + "\\par\n" +
           Band(0, 0, "POSITIONEN") + Band(0, 0, "TEXTPOS") + "U" + Feld("#UNTERTITELNUMMER") +
           Feld("#POSITIONSNUMMER") + Feld("#MENGE") + Feld("#GP") + " " + Feld("#KURZTEXT") + "\\par\n" +
           BandEnde() + Band(0, 0, "STDPOS") + "P" + Feld("#TITELNUMMER") + Feld("#UNTERTITELNUMMER") + "." +
           Feld("#POSITIONSNUMMER") + " " + Feld("#KURZTEXT") + "\\par\n" + BandEnde() + BandEnde() + BandEnde();
}

} // namespace

// A text position stands under its title without a number or figures of
// its own: the positions around it are numbered on, title by title.
TEST_F(FormularFixture, TitlesAndPositionsAreNumberedAndTextPositionsTakeNoNumber)
{
    TVubTitel* t1 = Titel(QStringLiteral("Dach"));
    Position(t1, QStringLiteral("Eindeckung"), 1, 1, 40);
    Position(t1, QStringLiteral("Lattung"));
    Position(t1, QStringLiteral("Ziegel"));
    Position(t1, QStringLiteral("Anschlüsse"), 1);
    Position(t1, QStringLiteral("Kehle"));
    TVubTitel* t2 = Titel(QStringLiteral("Klempner"));
    Position(t2, QStringLiteral("Rinne"));
    TLVProjektDaten d(lvtLV, nullptr);
    EXPECT_EQ(Merge(d, LVBaender()), QStringLiteral("T1 Dach\nU Eindeckung\nP1.1 Lattung\nP1.2 Ziegel\n"
                                                    "U Anschlüsse\nP1.3 Kehle\nT2 Klempner\nP2.1 Rinne"));
    // A second pass over the titles numbers from 1 again.
    EXPECT_EQ(Merge(d, Band(0, 0, "TITEL") + Feld("#TITELNUMMER") + "\\par\n" + BandEnde()), QStringLiteral("1\n2"));
}

TEST_F(FormularFixture, HoursMinutesNumbersAndPricesAsAGermanReaderExpectsThem)
{
    TVubTitel* t = Titel(QStringLiteral("Dach"));
    struct Fall {
        double Menge, Ep, MinutenB;
        const char* Feld;
        const char* Erwartet;
    } faelle[] = {
        {1, 0, 90, "#GBSTD", "1"},          {1, 0, 90, "#GBMIN", "30"},
        {1, 0, 119.94, "#GBSTD", "2"},      {1, 0, 119.94, "#GBMIN", "0"},
        {12.345, 0, 0, "#MENGE%.1f", "12,3"}, {12.345, 0, 0, "#MENGE", "12,345"},
        {2, 10.008, 0, "#GP", "20,02"},     {2, 10.005, 0, "#GP", "20,02"}, // 10,005 is 10,01 to the cent
        {1, 1234.5, 0, "#EP", "1.234,50"},  {2, 0, 30, "#GBZEIT", "1,00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Feld);
        TVubPosition* p = Position(t, QStringLiteral("x"), 0, f.Menge, f.Ep, f.MinutenB);
        TLVProjektDaten d(lvtLV, nullptr);
        d.Titel = t;
        d.Position = p;
        EXPECT_EQ(Feldwert(d, f.Feld), QString::fromUtf8(f.Erwartet));
    }
    qint64 h = 0, m = 0;
    StundenMinuten(2.5 + 0.5 / 60, h, m); // 30.5 minutes: halves go to even
    EXPECT_EQ(m, 30);
}

// The hours under a title are its own; after the last title the sums of all.
TEST_F(FormularFixture, EveryTitlePrintsItsOwnSiteAndWorkshopHours)
{
    struct Zeit {
        double Menge, MinutenB, MinutenW;
    };
    const std::vector<std::vector<Zeit>> titel = {
        {{10, 30, 6}, {4, 45, 0}},   // site 5 + 3 h, workshop 1 h
        {{2, 90, 15}, {1, 0, 120}},  // site 3 h, workshop 0,5 + 2 h
        {{6, 5, 5}},                 // site and workshop 0,5 h
    };
    double summeB = 0, summeW = 0;
    QStringList erwartet;
    for (size_t i = 0; i < titel.size(); ++i) {
        TVubTitel* t = Titel(QStringLiteral("Titel %1").arg(i + 1));
        double b = 0, w = 0;
        for (const Zeit& z : titel[i]) {
            Position(t, QStringLiteral("Position"), 0, z.Menge, 0, z.MinutenB, z.MinutenW);
            b += z.Menge * z.MinutenB / 60;
            w += z.Menge * z.MinutenW / 60;
        }
        summeB += b;
        summeW += w;
        erwartet << QStringLiteral("%1: B %2 W %3").arg(t->Name, FormatiereZahl(b, QStringLiteral("%.2f")),
                                                       FormatiereZahl(w, QStringLiteral("%.2f")));
    }
    erwartet << QStringLiteral("Summe: B %1 W %2 (%3 h %4 min)")
                    .arg(FormatiereZahl(summeB, QStringLiteral("%.2f")), FormatiereZahl(summeW, QStringLiteral("%.2f")))
                    .arg(qint64(summeB))
                    .arg(qint64(std::nearbyint((summeB - qint64(summeB)) * 60)));
    // The positions run first, so the title's line shows what they added up.
    const QByteArray vorlage = Band(0, 0, "TITEL") + Band(0, 0, "POSITIONEN") + BandEnde() + Feld("#TITEL") + ": B " +
                               Feld("#GBZEIT") + " W " + Feld("#GWZEIT") + "\\par\n" + BandEnde() + "Summe: B " +
                               Feld("#GBZEIT") + " W " + Feld("#GWZEIT") + " (" + Feld("#GBSTD") + " h " +
                               Feld("#GBMIN") + " min)\\par";
    TLVProjektDaten d(lvtZeit, nullptr);
    EXPECT_EQ(Merge(d, vorlage), erwartet.join(QLatin1Char('\n')));
}

// The material list's quantity, in the price request too: it asks for what
// the list shows.
TEST_F(FormularFixture, ArticleQuantitiesAreTheMaterialListsAlsoInAPriceRequest)
{
    TVubContainer liste;
    auto* a = new TArtikelItem;
    a->Name = QStringLiteral("Firstklammer");
    a->Menge = 3.2;
    a->Preis = 1.2345;
    liste.Add(a);
    struct Fall {
        TLVFormTyp Typ;
        const char* Menge;
        const char* Preis;
    } faelle[] = {{lvtArtikel, "4,000", "1,234"}, {lvtPreisanfrage, "4,000", ""}};
    for (const Fall& f : faelle) {
        TLVProjektDaten d(f.Typ, &liste);
        EXPECT_EQ(Merge(d, Band(0, 0, "TITEL") + "Liste\\par\n" + Band(0, 0, "ARTIKEL") + Feld("#ARTIKELPOS") + " " +
                               Feld("#ARTIKELMENGE") + "|" + Feld("#ARTIKELPREIS") + "|" + Feld("#ARTIKELNAME") +
                               "\\par\n" + BandEnde() + BandEnde()),
                  QStringLiteral("Liste\n1 %1|%2|Firstklammer").arg(QString::fromUtf8(f.Menge), QString::fromUtf8(f.Preis)));
    }
}

TEST_F(FormularFixture, UserFieldsAnswerInAnyCaseButNeverReplaceABuiltInOne)
{
    testsupport::WriteFileBytes(GetUserIniPath(), "[userfields]\r\nFarbe=rot\r\nUSERFIRMA=falsch\r\n");
    UserSettings.Firma = QStringLiteral("Dachdeckerei Huber");
    TLVProjektDaten d(lvtLV, nullptr);
    EXPECT_EQ(Feldwert(d, "#FARBE"), QStringLiteral("rot"));
    EXPECT_EQ(Feldwert(d, "#farbe"), QStringLiteral("rot"));
    EXPECT_EQ(Feldwert(d, "#USERFIRMA"), QStringLiteral("Dachdeckerei Huber"));
    // Placeholders of objects that are missing are empty, not unknown.
    EXPECT_EQ(Feldwert(d, "#KURZTEXT"), QString());
    EXPECT_EQ(Feldwert(d, "#ARTIKELMENGE"), QString());
    QString w;
    EXPECT_FALSE(d.FeldWert(QStringLiteral("#GIBTESNICHT"), w));
    double zahl = 1;
    EXPECT_FALSE(d.ZahlWert(QStringLiteral("Position.gp"), zahl));
}

TEST_F(FormularFixture, TemplatesAreListedAndFoundWhateverTheirCase)
{
    for (const char* n : {"LV_Standard.rtf", "LV_Kurz.RTF", "Zeiten_Standard.rtf", "LV_Notiz.txt"})
        testsupport::WriteFileBytes(Ordner() + u'/' + QLatin1String(n), "{\\rtf1 x}");
    EXPECT_EQ(FormularListe(lvtLV), (QStringList{QStringLiteral("Kurz"), QStringLiteral("Standard")}));
    EXPECT_EQ(FormularListe(lvtZeit), QStringList{QStringLiteral("Standard")});
    EXPECT_EQ(FormularDatei(lvtLV, QStringLiteral("Kurz")), Ordner() + QStringLiteral("/LV_Kurz.RTF"));
    EXPECT_EQ(FormularDatei(lvtLV, QStringLiteral("kurz")), Ordner() + QStringLiteral("/LV_Kurz.RTF"));
    EXPECT_EQ(FormularDatei(lvtArtikel, QStringLiteral("Fehlt")), Ordner() + QStringLiteral("/Artikel_Fehlt.rtf"));
}

TEST_F(FormularFixture, AnEmptyFolderGetsTheBuiltInPriceRequestOnce)
{
    ASSERT_TRUE(PreisanfrageStandardAnlegen());
    const QString datei = Ordner() + QStringLiteral("/Preisanfrage_Standard.rtf");
    ASSERT_TRUE(QFile::exists(datei));
    EXPECT_EQ(testsupport::ReadFileBytes(datei), PreisanfrageStandardVorlage());
    EXPECT_FALSE(PreisanfrageStandardAnlegen());
    EXPECT_EQ(FormularListe(lvtPreisanfrage), QStringList{QStringLiteral("Standard")});

    TVubContainer liste;
    Traufblech(liste);
    projekt.Name = QStringLiteral("Haus Berg");
    const QString pdf = Ausgabe() + QStringLiteral("/Preisanfrage_Standard.pdf");
    EXPECT_EQ(ErzeugePreisanfragePdf(&liste, {QStringLiteral("Baustoff Bergmann"), QStringLiteral("4711")}, datei, pdf),
              QString());
    const QString text = testsupport::PdfText(pdf);
    for (const char* s : {"Preisanfrage", "Haus Berg", "Baustoff Bergmann", "4711", "Traufblech", "12,000", "Seite 1 von 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
}

TEST_F(FormularFixture, WithoutLVTheTargetStaysAsItWas)
{
    const QString ziel = tmp.filePath(QStringLiteral("alt.pdf"));
    testsupport::WriteFileBytes(ziel, "alt");
    projekt.LVTitel.reset();
    EXPECT_EQ(ErzeugeLVPdf(lvtLV, Ordner() + QStringLiteral("/LV_Standard.rtf"), ziel),
              QStringLiteral("Kein Projekt bzw. kein LV vorhanden."));
    AktuellesProjekt = nullptr;
    EXPECT_EQ(ErzeugeLVPdf(lvtLV, Ordner() + QStringLiteral("/LV_Standard.rtf"), ziel),
              QStringLiteral("Kein Projekt bzw. kein LV vorhanden."));
    EXPECT_EQ(testsupport::ReadFileBytes(ziel), QByteArray("alt"));
    EXPECT_EQ(ErzeugePreisanfragePdf(nullptr, {}, QString(), ziel), QStringLiteral("Kein Projekt vorhanden."));
}

TEST_F(FormularFixture, AMissingTemplateNamesTheClassAndMessage)
{
    Titel(QStringLiteral("Dach"));
    const QString fehler = ErzeugeLVPdf(lvtLV, Ordner() + QStringLiteral("/LV_Fehlt.rtf"), tmp.filePath("x.pdf"));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("EFOpenError: "))) << fehler.toStdString();
    EXPECT_FALSE(QFile::exists(tmp.filePath("x.pdf")));
}

TEST_F(FormularFixture, TheShippedOfferShowsTitlesPositionsPricesAndPageNumbers)
{
    testsupport::WriteFileBytes(GetUserIniPath(), "[Briefkopf]\r\nAktiv=0\r\nFussZeilen=Sparkasse\r\n");
    UserSettings.Firma = QStringLiteral("Dachdeckerei Huber GmbH");
    projekt.Name = QStringLiteral("Neueindeckung Müller");
    TVubTitel* t1 = Titel(QStringLiteral("Dacheindeckung"));
    Position(t1, QStringLiteral("Steildach"), 1);
    TVubPosition* bild = Position(t1, QStringLiteral("Tondachziegel naturrot"), 0, 186.4, 38.9);
    bild->Grafik = std::make_unique<TVubGrafik>();
    bild->Grafik->Bild = QImage(40, 30, QImage::Format_RGB32);
    bild->Grafik->Bild.fill(Qt::red);
    for (int i = 0; i < 30; ++i)
        Position(t1, QStringLiteral("Firstziegel %1").arg(i + 1), 0, 14.2, 42.5);
    TVubTitel* t2 = Titel(QStringLiteral("Klempnerarbeiten"));
    Position(t2, QStringLiteral("Hängerinne Titanzink"), 0, 28.4, 39.8);
    // The picture of a position reaches the page through a temporary PNG.
    const QByteArray vorlage = testsupport::ReadFileBytes(QStringLiteral(HUBRIN_FORMULARE "/LV_Standard.rtf"));
    const QString mitBild = Ordner() + QStringLiteral("/LV_Bild.rtf");
    testsupport::WriteFileBytes(mitBild, QByteArray(vorlage).replace("MERGEFIELD #TEXT }", "MERGEFIELD #GRAFIK }"));
    // A temporary folder of this test's own: other test programs make theirs meanwhile.
    const QString eigenerTemp = tmp.filePath(QStringLiteral("temp"));
    QDir().mkpath(eigenerTemp);
    const bool hatteTemp = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray alterTemp = qgetenv("TMPDIR");
    const auto zurueck = qScopeGuard([&] { hatteTemp ? qputenv("TMPDIR", alterTemp) : qunsetenv("TMPDIR"); });
    qputenv("TMPDIR", QFile::encodeName(eigenerTemp));
    const QStringList vorher = QDir::temp().entryList({QStringLiteral("lvpdf-*")}, QDir::Dirs);

    const QString aus = Ausgabe();
    for (const QString& v : {QStringLiteral(HUBRIN_FORMULARE "/LV_Standard.rtf"), mitBild}) {
        const QString pdf = aus + u'/' + QFileInfo(v).completeBaseName() + QStringLiteral(".pdf");
        ASSERT_EQ(ErzeugeLVPdf(lvtLV, v, pdf), QString());
        EXPECT_EQ(testsupport::QpdfCheck(pdf).ExitCode, 0);
        const QString text = testsupport::PdfText(pdf);
        // The text position "Steildach" takes no number: 31 positions are 1.1 to 1.31.
        EXPECT_FALSE(text.contains(QStringLiteral("1.1.1")));
        for (const char* s : {"Dacheindeckung", "1.31", "Tondachziegel naturrot", "7.250,96", "603,50",
                              "Klempnerarbeiten", "2.1", "1.130,32", "Seite 1 von 2", "Seite 2 von 2",
                              "Dachdeckerei Huber GmbH", "Neueindeckung Müller"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
        // Switched off, the letterhead leaves out its footer.
        EXPECT_FALSE(text.contains(QStringLiteral("Sparkasse")));
    }
    EXPECT_EQ(QDir::temp().entryList({QStringLiteral("lvpdf-*")}, QDir::Dirs), vorher);
}

// What the customer reads adds up by hand: each line is its printed
// quantity times its printed unit price, the title sum and the net add the
// printed lines, the VAT is 19 % of the printed net, gross = net + VAT.
TEST_F(FormularFixture, TheShippedOffersFiguresAddUpByHand)
{
    TVubTitel* dach = Titel(QStringLiteral("Dacheindeckung"));
    Position(dach, QStringLiteral("Betondachsteindeckung"), 0, 242.78499999999997, 64.69322);
    Position(dach, QStringLiteral("Ortgang links"), 0, 12.5, 65.1256);
    Position(dach, QStringLiteral("First trocken"), 0, 3, 10.005);
    TVubTitel* klempner = Titel(QStringLiteral("Klempnerarbeiten"));
    Position(klempner, QStringLiteral("Traufblech"), 0, 10.25, 4.444);
    const QString pdf = Ausgabe() + QStringLiteral("/LV_Standard_Summen.pdf");
    ASSERT_EQ(ErzeugeLVPdf(lvtLV, QStringLiteral(HUBRIN_FORMULARE "/LV_Standard.rtf"), pdf), QString());
    const QString text = testsupport::PdfText(pdf);
    // 242,785 × 64,69; 12,5 × 65,13; 3 × 10,01; 10,25 × 4,44 (45,51).
    for (const char* s : {"242,785", "64,69", "15.705,76", "65,13", "814,13", "10,01", "30,03", "16.549,92",
                          "10,250", "4,44", "45,51", "16.595,43", "3.153,13", "19.748,56"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    for (const char* s : {"242,78 ", "242,79", "64,70", "65,12", "15.706,", "15.676,"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
}

// The slate LV opens its title with its "Vorbemerkung", a text position,
// here with the figures 1 × 40 € typed into it: every offer form prints its
// text under the title without a number and without those figures, the
// positions are 1.1 to 1.4, and the title and the net are the positions'
// 44.875,40. The short offer adds its title sum in the band itself. The
// time list leaves the text out.
TEST_F(FormularFixture, ATextPositionOpeningATitlePrintsUnderItWithoutNumberOrFigures)
{
    testsupport::WriteFileBytes(GetUserIniPath(), "[Briefkopf]\r\nAktiv=0\r\n");
    TVubTitel* t = Titel(QStringLiteral("Schieferdeckung Altdeutsch"));
    TVubPosition* vorbemerkung = Position(t, QStringLiteral("Vorbemerkung Schieferdeckung Altdeutsch"), 1, 1, 40);
    vorbemerkung->Mengeneinheit = QStringLiteral("Stck");
    vorbemerkung->Langtext = {QStringLiteral("Die Schieferarbeiten werden nach den Fachregeln ausgeführt.")};
    Position(t, QStringLiteral("Altdeutsche Schieferdeckung"), 0, 183.846, 235.20); // 43.240,58
    Position(t, QStringLiteral("Traufe"), 0, 46, 20.50);                               // 943,00
    Position(t, QStringLiteral("First"), 0, 3, 48.60);                                 // 145,80
    Position(t, QStringLiteral("Gratanfang"), 0, 2, 273.01);                           // 546,02
    const struct {
        const char* Vorlage;
        bool Langtext, Preise;
    } vorlagen[] = {{"LV_Standard", true, true}, {"LV_Kurz", false, true}, {"LV_Leistungsverzeichnis", true, false}};
    for (const auto& v : vorlagen) {
        SCOPED_TRACE(v.Vorlage);
        const QString pdf = Ausgabe() + QStringLiteral("/%1_Vorbemerkung.pdf").arg(QLatin1String(v.Vorlage));
        ASSERT_EQ(ErzeugeLVPdf(lvtLV, QStringLiteral(HUBRIN_FORMULARE "/%1.rtf").arg(QLatin1String(v.Vorlage)), pdf),
                  QString());
        QStringList zeilen;
        for (const QString& z : testsupport::PdfText(pdf, true).split(u'\n'))
            if (!z.simplified().isEmpty())
                zeilen << z.simplified();
        const QString text = zeilen.join(u'\n');
        const qsizetype titel = zeilen.indexOf(QStringLiteral("1 Schieferdeckung Altdeutsch"));
        ASSERT_GE(titel, 0) << text.toStdString();
        EXPECT_EQ(zeilen.value(titel + 1), QStringLiteral("Vorbemerkung Schieferdeckung Altdeutsch")) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Die Schieferarbeiten werden nach den Fachregeln ausgeführt.")), v.Langtext)
            << text.toStdString();
        for (const char* nummer : {"1.1 ", "1.2 ", "1.3 ", "1.4 "})
            EXPECT_TRUE(text.contains(QLatin1String(nummer))) << nummer << "\n" << text.toStdString();
        for (const char* falsch : {"1.5 ", "1.1.1", "1.1 Vorbemerkung", "40,00", "Stck"})
            EXPECT_FALSE(text.contains(QLatin1String(falsch))) << falsch << "\n" << text.toStdString();
        if (v.Preise) {
            EXPECT_EQ(text.count(QStringLiteral("44.875,40")), 2) << "title and net\n" << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("44.915,40")));
        }
    }
    // The time list lists the work: a text has no time and no line there.
    const QString pdf = Ausgabe() + QStringLiteral("/Zeiten_Standard_Vorbemerkung.pdf");
    ASSERT_EQ(ErzeugeLVPdf(lvtZeit, QStringLiteral(HUBRIN_FORMULARE "/Zeiten_Standard.rtf"), pdf), QString());
    const QString text = testsupport::PdfText(pdf, true);
    for (const char* nummer : {"1.1 ", "1.2 ", "1.3 ", "1.4 "})
        EXPECT_TRUE(text.contains(QLatin1String(nummer))) << nummer << "\n" << text.toStdString();
    for (const char* falsch : {"Vorbemerkung", "1. ", "1.5 "})
        EXPECT_FALSE(text.contains(QLatin1String(falsch))) << falsch << "\n" << text.toStdString();
}

// The site the roofer typed into the site fields of the project options is
// the site of the offer, the short offer, the tender and the time list; a
// site typed as free text is printed as it stands, on one line.
TEST_F(FormularFixture, EveryLVFormPrintsTheSiteTheRooferEntered)
{
    testsupport::WriteFileBytes(GetUserIniPath(), "[Briefkopf]\r\nAktiv=0\r\n");
    projekt.Name = QStringLiteral("Satteldach Berg");
    Position(Titel(QStringLiteral("Dacheindeckung")), QStringLiteral("Tondachziegel"), 0, 10, 40, 20);
    const struct {
        const char *Vorname, *Name, *Strasse, *PLZ, *Ort, *Freitext, *Baustelle;
    } faelle[] = {
        {"Erika", "Berg", "Am Anger 2", "36037", "Fulda", "", "Baustelle: Erika Berg, Am Anger 2, 36037 Fulda"},
        {"", "", "", "", "", "Neubau Kita\r\nSchulweg 7", "Baustelle: Neubau Kita, Schulweg 7"},
    };
    for (const auto& f : faelle) {
        projekt.LieferungVorname = QString::fromUtf8(f.Vorname);
        projekt.LieferungName1 = QString::fromUtf8(f.Name);
        projekt.LieferungStrasse = QString::fromUtf8(f.Strasse);
        projekt.LieferungPLZ = QString::fromUtf8(f.PLZ);
        projekt.LieferungOrt = QString::fromUtf8(f.Ort);
        projekt.Baustellenanschrift = QString::fromUtf8(f.Freitext);
        for (const auto& [vorlage, art] : {std::pair{"LV_Standard", lvtLV}, {"LV_Kurz", lvtLV},
                                           {"LV_Leistungsverzeichnis", lvtLV}, {"Zeiten_Standard", lvtZeit}}) {
            SCOPED_TRACE(vorlage);
            const QString pdf = Ausgabe() + QStringLiteral("/%1_Baustelle.pdf").arg(QLatin1String(vorlage));
            ASSERT_EQ(ErzeugeLVPdf(art, QStringLiteral(HUBRIN_FORMULARE "/%1.rtf").arg(QLatin1String(vorlage)), pdf),
                      QString());
            const QString text = testsupport::PdfText(pdf, true).simplified();
            EXPECT_TRUE(text.contains(QString::fromUtf8(f.Baustelle))) << f.Baustelle << "\n" << text.toStdString();
        }
    }
}

// A site of any length stands clear of the date: it wraps in its own
// column, and the date keeps its place on the right, at least a blank's
// width from the last word before it.
TEST_F(FormularFixture, ASiteOfAnyLengthKeepsClearOfTheDate)
{
    testsupport::WriteFileBytes(GetUserIniPath(), "[Briefkopf]\r\nAktiv=0\r\n");
    projekt.Name = QStringLiteral("Haus Berg");
    Position(Titel(QStringLiteral("Dacheindeckung")), QStringLiteral("Tondachziegel"), 0, 10, 40, 20);
    const QString ganz = QStringLiteral("Neubau Einfamilienhaus mit Doppelgarage und Carport\r\nAm Sonnenhang 127a\r\n"
                                        "36037 Fulda-Neuenberg");
    for (const char* vorlage : {"LV_Standard", "LV_Kurz", "LV_Leistungsverzeichnis"}) {
        SCOPED_TRACE(vorlage);
        // Every length from half a line to three lines, one letter more each time.
        for (qsizetype laenge = 30; laenge <= ganz.size(); ++laenge) {
            projekt.Baustellenanschrift = ganz.left(laenge);
            SCOPED_TRACE(projekt.Baustellenanschrift.toStdString());
            const QString pdf = tmp.filePath(QStringLiteral("%1_Baustelle_%2.pdf").arg(QLatin1String(vorlage)).arg(laenge));
            ASSERT_EQ(ErzeugeLVPdf(lvtLV, QStringLiteral(HUBRIN_FORMULARE "/%1.rtf").arg(QLatin1String(vorlage)), pdf),
                      QString());
            const std::vector<testsupport::PdfWort> woerter = testsupport::PdfWoerter(pdf);
            QFile::remove(pdf);
            const auto datum = std::find_if(woerter.begin(), woerter.end(), [](const testsupport::PdfWort& w) {
                return w.Seite == 1 && w.Text.endsWith(QStringLiteral("Datum:"));
            });
            ASSERT_NE(datum, woerter.end());
            // Set without a gap, the site's last word and the label read as one word.
            EXPECT_EQ(datum->Text, QStringLiteral("Datum:")) << "runs into the date";
            for (const testsupport::PdfWort& w : woerter) {
                const bool zeile = w.Seite == 1 && w.Oben < datum->Unten && w.Unten > datum->Oben;
                if (&w == &*datum || !zeile || w.Links > datum->Links)
                    continue;
                EXPECT_GE(datum->Links - w.Rechts, 2.5) << "\"" << w.Text.toStdString() << "\" runs into the date";
            }
        }
    }
}

// The letter's salutation ends with its comma, also the one a project
// stored before the default had it.
TEST_F(FormularFixture, TheSalutationEndsWithItsComma)
{
    const char* const faelle[][2] = {{"Sehr geehrte Damen und Herren", "Sehr geehrte Damen und Herren,"},
                                     {"Sehr geehrte Familie Berg,", "Sehr geehrte Familie Berg,"},
                                     {"Liebe Erika! ", "Liebe Erika!"},
                                     {"", ""}};
    for (const auto& f : faelle) {
        projekt.Briefanrede = QString::fromUtf8(f[0]);
        TLVProjektDaten d(lvtLV, nullptr);
        EXPECT_EQ(Feldwert(d, "#BAUHERRBRIEFANREDE"), QString::fromUtf8(f[1]));
    }
    EXPECT_EQ(TProjekt().Briefanrede, QStringLiteral("Sehr geehrte Damen und Herren,"));
}

// The introduction of an offer leads into the positions: a greeting at the end
// of the project's info text, with what follows it, closes the letter.
TEST_F(FormularFixture, TheInfoTextsGreetingClosesTheLetter)
{
    const struct {
        QString Infotext, Vortext, Gruss;
    } faelle[] = {
        {StandardInfotext(),
         QStringLiteral("wir bedanken uns für Ihre Anfrage. Nachfolgend übersenden wir Ihnen unser Angebot über die "
                        "angefragten Produkte.\n\nFür Rückfragen stehen wir während unserer Geschäftszeiten "
                        "persönlich zur Verfügung."),
         QStringLiteral("Mit freundlichen Grüßen")},
        {QStringLiteral("anbei unser Angebot.\r\n\r\nViele Grüße aus Rosenheim\r\nMax Huber\r\n"),
         QStringLiteral("anbei unser Angebot."), QStringLiteral("Viele Grüße aus Rosenheim\nMax Huber")},
        {QStringLiteral("anbei unser Angebot.\r\nBeste Grüsse,\r\nIhr Team Huber"), QStringLiteral("anbei unser Angebot."),
         QStringLiteral("Beste Grüsse,\nIhr Team Huber")},
        // No greeting: the letter closes with the usual one.
        {QStringLiteral("anbei unser Angebot.\r\n\r\n"), QStringLiteral("anbei unser Angebot."),
         QStringLiteral("Mit freundlichen Grüßen")},
        // A word that only ends like a greeting, or a greeting far above the end, stays in the introduction.
        {QStringLiteral("Wir freuen uns, Sie bald zu begrüßen."), QStringLiteral("Wir freuen uns, Sie bald zu begrüßen."),
         QStringLiteral("Mit freundlichen Grüßen")},
        {QStringLiteral("Grüße\r\neins\r\nzwei\r\ndrei\r\nvier"), QStringLiteral("Grüße\neins\nzwei\ndrei\nvier"),
         QStringLiteral("Mit freundlichen Grüßen")},
        {QString(), QString(), QStringLiteral("Mit freundlichen Grüßen")},
    };
    for (const auto& f : faelle) {
        const TBriefTeile teile = TeileInfotext(f.Infotext);
        EXPECT_EQ(teile.Vortext, f.Vortext) << f.Infotext.toStdString();
        EXPECT_EQ(teile.Gruss, f.Gruss) << f.Infotext.toStdString();
    }
    projekt.Infotext = StandardInfotext();
    TLVProjektDaten d(lvtLV, nullptr);
    EXPECT_EQ(Feldwert(d, "#VORTEXT"), faelle[0].Vortext);
    EXPECT_EQ(Feldwert(d, "#GRUSS"), faelle[0].Gruss);
    EXPECT_EQ(Feldwert(d, "#PROJEKTINFOTEXT"), StandardInfotext());
}

// An offer whose second title starts anywhere near a page foot: the title
// never stands there without its first position, the offer ends with the
// sums, the greeting and the name on one page, and the introduction leads
// straight into the positions. The tender names its client and asks the
// bidder for prices and signature, and its signature lines keep the sums.
TEST_F(FormularFixture, TheShippedFormsKeepHeadingsWithTheirLinesAndCloseWithTheirGreeting)
{
    testsupport::WriteFileBytes(GetUserIniPath(), "[Briefkopf]\r\nAktiv=0\r\n");
    UserSettings.Vorname = QStringLiteral("Max");
    UserSettings.Name = QStringLiteral("Huber");
    projekt.Name = QStringLiteral("Neueindeckung Berg");
    projekt.Bauherr = QStringLiteral("Familie Berg\r\nAm Hang 3\r\n83022 Rosenheim");
    projekt.Briefanrede = QStringLiteral("Sehr geehrte Familie Berg,");
    projekt.Infotext = StandardInfotext();
    const QString aus = Ausgabe();
    auto seiten = [](const QString& pdf) {
        QList<QStringList> out;
        for (const QString& seite : testsupport::PdfText(pdf, true).split(QLatin1Char('\f'), Qt::SkipEmptyParts)) {
            QStringList zeilen;
            for (const QString& z : seite.split(QLatin1Char('\n')))
                if (!z.simplified().isEmpty())
                    zeilen << z.simplified();
            out << zeilen;
        }
        return out;
    };
    auto erste = [](const QStringList& zeilen, const QString& text) {
        for (qsizetype i = 0; i < zeilen.size(); ++i)
            if (zeilen[i].startsWith(text))
                return i;
        return qsizetype(-1);
    };
    for (int n = 18; n <= 34; ++n) {
        projekt.LVTitel = NewVubContainer();
        TVubTitel* dach = Titel(QStringLiteral("Dacheindeckung"));
        for (int i = 0; i < n; ++i)
            Position(dach, QStringLiteral("Ziegel Reihe %1").arg(i + 1), 0, 10, 40)->Langtext =
                QStringList{QStringLiteral("Tondachziegel naturrot verlegen,"), QStringLiteral("mit Lattung")};
        TVubTitel* baustelle = Titel(QStringLiteral("Baustelleneinrichtung"));
        Position(baustelle, QStringLiteral("Gerüst stellen"), 0, 1, 850);
        Position(baustelle, QStringLiteral("Container"), 0, 1, 320);
        for (const char* vorlage : {"LV_Standard", "LV_Kurz", "LV_Leistungsverzeichnis"}) {
            const QString name = QStringLiteral("%1 %2").arg(QLatin1String(vorlage)).arg(n);
            SCOPED_TRACE(name.toStdString());
            const QString pdf = aus + u'/' + name + QStringLiteral(".pdf");
            ASSERT_EQ(ErzeugeLVPdf(lvtLV, QStringLiteral(HUBRIN_FORMULARE "/%1.rtf").arg(QLatin1String(vorlage)), pdf),
                      QString());
            const QList<QStringList> s = seiten(pdf);
            ASSERT_FALSE(s.isEmpty());
            for (const QStringList& zeilen : s) {
                const qsizetype titel = erste(zeilen, QStringLiteral("2 Baustelleneinrichtung"));
                if (titel >= 0) {
                    EXPECT_GT(erste(zeilen, QStringLiteral("2.1")), titel) << zeilen.join(u'\n').toStdString();
                }
            }
            const QStringList& letzte = s.last();
            const QString alles = testsupport::PdfText(pdf);
            if (QLatin1String(vorlage) == QLatin1String("LV_Leistungsverzeichnis")) {
                EXPECT_GE(erste(letzte, QStringLiteral("Angebotssumme netto")), 0) << letzte.join(u'\n').toStdString();
                EXPECT_GE(erste(letzte, QStringLiteral("Ort, Datum Unterschrift und Stempel des Bieters")), 0);
                const QStringList& eins = s.first();
                EXPECT_GE(erste(eins, QStringLiteral("Auftraggeber: Familie Berg")), 0) << eins.join(u'\n').toStdString();
                EXPECT_GE(erste(eins, QStringLiteral("Bieter:")), 0);
                EXPECT_FALSE(alles.contains(QStringLiteral("Mit freundlichen Grüßen")));
            } else {
                EXPECT_EQ(alles.count(QStringLiteral("Mit freundlichen Grüßen")), 1);
                const qsizetype brutto = erste(letzte, QStringLiteral("Angebotssumme brutto"));
                const qsizetype gruss = erste(letzte, QStringLiteral("Mit freundlichen Grüßen"));
                EXPECT_GE(brutto, 0) << letzte.join(u'\n').toStdString();
                EXPECT_GT(gruss, brutto);
                EXPECT_GT(erste(letzte, QStringLiteral("Max Huber")), gruss);
                const QStringList& eins = s.first();
                const qsizetype vortext = erste(eins, QStringLiteral("Für Rückfragen stehen wir"));
                EXPECT_GE(vortext, 0) << eins.join(u'\n').toStdString();
                EXPECT_EQ(erste(eins, QStringLiteral("Alle Preise verstehen sich netto")), vortext + 1);
            }
        }
    }
}

// The sender line and the signature of the shipped price request carry
// what the user data has and no separator or label of what it lacks.
TEST_F(FormularFixture, TheShippedPriceRequestSignsWithWhatTheUserDataHas)
{
    testsupport::WriteFileBytes(GetUserIniPath(), "[Briefkopf]\r\nAktiv=0\r\n");
    projekt.Name = QStringLiteral("Haus Berg");
    TVubContainer liste;
    Traufblech(liste);
    const QString aus = Ausgabe();
    struct Fall {
        const char* Name;
        RAnwender Anwender;
        std::vector<const char*> Zeilen;
    } faelle[] = {
        {"ohne", {}, {}},
        {"voll",
         {.Firma = "Dachdeckerei Huber", .Name = "Huber", .Vorname = "Max", .Strasse = "Weg 1", .PLZ = "83022",
          .Ort = "Rosenheim", .Telefon = "08031 1234"},
         {"Dachdeckerei Huber · Weg 1 · 83022 Rosenheim", "Dachdeckerei Huber", "Max Huber, Tel. 08031 1234"}},
        {"ohne Telefon", {.Name = "Huber", .Vorname = "Max", .Ort = "Rosenheim"}, {"Rosenheim", "Max Huber"}},
    };
    for (const Fall& f : faelle) {
        UserSettings = f.Anwender;
        const QString pdf = aus + QStringLiteral("/Preisanfrage_Anfrage %1.pdf").arg(QString::fromUtf8(f.Name));
        ASSERT_EQ(ErzeugePreisanfragePdf(&liste, {QStringLiteral("Baustoff Bergmann"), QStringLiteral("4711")},
                                         QStringLiteral(HUBRIN_FORMULARE "/Preisanfrage_Anfrage.rtf"), pdf),
                  QString());
        QStringList zeilen;
        for (const QString& z : testsupport::PdfText(pdf).split(QLatin1Char('\n')))
            if (!z.trimmed().isEmpty())
                zeilen << z.trimmed();
        const QString text = zeilen.join(QLatin1Char('\n'));
        for (const char* z : f.Zeilen)
            EXPECT_TRUE(zeilen.contains(QString::fromUtf8(z))) << f.Name << ": " << z << "\n" << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Tel.")), !f.Anwender.Telefon.isEmpty()) << f.Name << "\n" << text.toStdString();
        for (const QString& z : zeilen)
            EXPECT_FALSE(z.startsWith(u',') || z.startsWith(u'·') || z.endsWith(u'·'))
                << f.Name << ": " << z.toStdString();
    }
}

// A supplier without a customer number gets no "Kundennummer:" standing
// alone, in the shipped request and in the built-in one; with a number the
// line is there.
TEST_F(FormularFixture, APriceRequestLeavesOutTheCustomerNumberLabelWhenThereIsNone)
{
    testsupport::WriteFileBytes(GetUserIniPath(), "[Briefkopf]\r\nAktiv=0\r\n");
    projekt.Name = QStringLiteral("Haus Berg");
    TVubContainer liste;
    Traufblech(liste);
    const QString eingebaut = Ordner() + QStringLiteral("/Preisanfrage_Standard.rtf");
    testsupport::WriteFileBytes(eingebaut, PreisanfrageStandardVorlage());
    const QString aus = Ausgabe();
    const struct {
        QString Vorlage;
        const char* Etikett;
    } vorlagen[] = {{QStringLiteral(HUBRIN_FORMULARE "/Preisanfrage_Anfrage.rtf"), "Kundennummer:"},
                    {eingebaut, "Kunden-Nr."}};
    for (const auto& v : vorlagen)
        for (const QString& nummer : {QString(), QStringLiteral("4711")}) {
            const QString pdf = aus + QStringLiteral("/%1 %2.pdf").arg(QFileInfo(v.Vorlage).completeBaseName(),
                                                                      nummer.isEmpty() ? "ohne Kundennummer" : "mit");
            ASSERT_EQ(ErzeugePreisanfragePdf(&liste, {QStringLiteral("Baustoff Bergmann"), nummer}, v.Vorlage, pdf),
                      QString());
            const QString text = testsupport::PdfText(pdf);
            EXPECT_EQ(text.contains(QString::fromUtf8(v.Etikett)), !nummer.isEmpty()) << pdf.toStdString() << "\n"
                                                                                         << text.toStdString();
            EXPECT_EQ(text.contains(QStringLiteral("4711")), !nummer.isEmpty());
            EXPECT_TRUE(text.contains(QStringLiteral("Baustoff Bergmann")));
            EXPECT_TRUE(text.contains(QStringLiteral("Traufblech")));
        }
}

TEST_F(FormularFixture, TheShippedTimeAndMaterialListsShowRealFigures)
{
    UserSettings.Firma = QStringLiteral("Dachdeckerei Huber GmbH");
    projekt.Name = QStringLiteral("Neueindeckung Müller");
    TVubTitel* t = Titel(QStringLiteral("Dacheindeckung"));
    TVubPosition* ziegel = Position(t, QStringLiteral("Tondachziegel naturrot"), 0, 186.4, 38.9, 18);
    auto* zeile = new TVubProjektKalkulation;
    zeile->Name = QStringLiteral("Tondachziegel Größe 13");
    zeile->Artikelnummer = QStringLiteral("TZ-4711");
    zeile->Mengeneinheit = QStringLiteral("Stk");
    zeile->Menge = 13.2;
    zeile->Preis = 1.15;
    zeile->Preisbasis = 1;
    ziegel->Add(zeile);
    Position(t, QStringLiteral("Firstziegel"), 0, 14.2, 42.5, 20);
    // The material list sums the positions of the groups.
    projekt.Positionsgruppen = NewVubContainer();
    auto* gruppe = new TVubTitel;
    gruppe->Add(ziegel->Clone());
    projekt.Positionsgruppen->Add(gruppe);

    const QString aus = Ausgabe();
    const struct {
        TLVFormTyp Typ;
        const char* Vorlage;
        std::vector<const char*> Texte;
    } faelle[] = {
        // 186.4 m² at 18 min/m² are 55.92 h, the ridge 14.2 m at 20 min 4.73 h,
        // together 60 h 39 min.
        {lvtZeit, "Zeiten_Standard", {"Dacheindeckung", "Tondachziegel naturrot", "55,92", "4,73", "60 h 39 min", "Seite 1 von 1"}},
        // 13.2 tiles per m² on 186.4 m² are 2460.48, rounded up to 2461.
        {lvtArtikel, "Artikel_Standard", {"Tondachziegel Größe 13", "TZ-4711", "2.461", "Stk", "Seite 1 von 1"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Vorlage);
        const QString pdf = aus + u'/' + QLatin1String(f.Vorlage) + QStringLiteral("_Projekt.pdf");
        ASSERT_EQ(ErzeugeLVPdf(f.Typ, QStringLiteral(HUBRIN_FORMULARE "/") + QLatin1String(f.Vorlage) + ".rtf", pdf),
                  QString());
        const QString text = testsupport::PdfText(pdf);
        for (const char* s : f.Texte)
            EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("0,00 €")));
    }
}

// The time list closes every title with one sum of its own positions, after
// the last of them, and the whole list with one total, the project sum of
// the "Zeiten" page; the remark stands once, at the end. The first title
// opens with a text, which adds nothing.
TEST_F(FormularFixture, TheTimeListSumsEveryTitleOnceAndTheProjectAtTheEnd)
{
    testsupport::WriteFileBytes(GetUserIniPath(), "[Briefkopf]\r\nAktiv=0\r\n");
    projekt.Name = QStringLiteral("Haus Berg");
    TVubTitel* dach = Titel(QStringLiteral("Dacheindeckung"));
    Position(dach, QStringLiteral("Vorbemerkung Dacheindeckung"), 1);
    Position(dach, QStringLiteral("Betondachsteindeckung"), 0, 120.84, 60, 22);  // 44,308 h
    Position(dach, QStringLiteral("First trocken"), 0, 11, 45, 25, 3);          // 4,583 h, 0,55 h
    TVubTitel* klempner = Titel(QStringLiteral("Klempnerarbeiten"));
    Position(klempner, QStringLiteral("Traufblech"), 0, 22, 15, 12, 6);         // 4,4 h, 2,2 h
    TZeitenListe seite;
    seite.Aufbauen(&projekt, true);
    ASSERT_TRUE(seite.Projekt());
    const QString projektsumme = seite.Projekt()->GetStundenText();

    const QString pdf = Ausgabe() + QStringLiteral("/Zeiten_Standard_Summen.pdf");
    ASSERT_EQ(ErzeugeLVPdf(lvtZeit, QStringLiteral(HUBRIN_FORMULARE "/Zeiten_Standard.rtf"), pdf), QString());
    QStringList zeilen;
    for (const QString& z : testsupport::PdfText(pdf, true).split(u'\n'))
        if (!z.simplified().isEmpty())
            zeilen << z.simplified();
    const QString text = zeilen.join(u'\n');
    auto zeile = [&](const QString& anfang) {
        qsizetype gefunden = -1;
        for (qsizetype i = 0; i < zeilen.size(); ++i)
            if (zeilen[i].startsWith(anfang)) {
                EXPECT_EQ(gefunden, -1) << "twice: " << anfang.toStdString() << "\n" << text.toStdString();
                gefunden = i;
            }
        EXPECT_GE(gefunden, 0) << anfang.toStdString() << "\n" << text.toStdString();
        return gefunden;
    };
    // In the order of the list, each line once.
    const qsizetype reihe[] = {
        zeile(QStringLiteral("1 Dacheindeckung")),
        zeile(QStringLiteral("1.1 Betondachsteindeckung")),
        zeile(QStringLiteral("1.2 First trocken")),
        zeile(QStringLiteral("Summe Titel 1 48 h 53 min 0 h 33 min")),
        zeile(QStringLiteral("2 Klempnerarbeiten")),
        zeile(QStringLiteral("2.1 Traufblech")),
        zeile(QStringLiteral("Summe Titel 2 4 h 24 min 2 h 12 min")),
        zeile(QStringLiteral("Gesamtzeit Baustelle / Werkstatt ") + projektsumme + QStringLiteral(" 2 h 45 min")),
        zeile(QStringLiteral("Die Zeiten sind Richtwerte")),
    };
    EXPECT_TRUE(std::is_sorted(std::begin(reihe), std::end(reihe))) << text.toStdString();
    EXPECT_EQ(projektsumme, QStringLiteral("53 h 17 min"));
    EXPECT_EQ(text.count(QStringLiteral("Summe Titel")), 2) << text.toStdString();
}

// Every shipped form prints an LV quantity as the offer, the screen and GAEB
// give it, to the third decimal: a bidder multiplies what he reads. The
// price request asks for the material list's quantity as its CSV and
// workbook write it; the article list shows whole pieces as its page does.
TEST_F(FormularFixture, EveryShippedFormPrintsTheQuantitiesOfTheOffer)
{
    testsupport::WriteFileBytes(GetUserIniPath(), "[Briefkopf]\r\nAktiv=0\r\n");
    projekt.Name = QStringLiteral("Haus Berg");
    TVubTitel* t = Titel(QStringLiteral("Dacheindeckung"));
    for (const double menge : {193.349, 49.436, 10.987, 28.405, 0.977})
        Position(t, QStringLiteral("Betondachsteindeckung"), 0, menge, 64.43, 20);
    Material(t, "First", "Firstklammer", "Stk", 10.987);

    const std::vector<const char*> lv = {"193,349 m²", "49,436 m²", "10,987 m²", "28,405 m²", "0,977 m²"};
    const std::vector<const char*> zweistellig = {"193,35 m²", "49,44 m²", "10,99 m²", "28,41 m²", "0,98 m²"};
    // By kind of form: LV_, Zeiten_, Artikel_, Preisanfrage_.
    const struct {
        std::vector<const char*> mit, ohne;
    } arten[] = {
        {lv, zweistellig},
        {lv, zweistellig},
        {{"Firstklammer"}, {"10,987", "11,0"}},
        {{"11,000"}, {"11,00 ", "10,98"}},
    };
    JedesFormular(QStringLiteral("_Mengen"), [&](int i, const QString& pdf) {
        const auto* art = &arten[i];
        const QString text = testsupport::PdfText(pdf).replace(u'\n', u' ') + u' ';
        for (const char* s : art->mit)
            EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
        for (const char* s : art->ohne)
            EXPECT_FALSE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    });
}

// A hall roof's quantities run to five and six digits: every shipped form
// keeps such a quantity with its three decimals and its unit on one line
// (from 10.000 m² on the time list's column wrapped the unit below it).
TEST_F(FormularFixture, LargeQuantitiesKeepTheirUnitOnTheirLine)
{
    testsupport::WriteFileBytes(GetUserIniPath(), "[Briefkopf]\r\nAktiv=0\r\n");
    projekt.Name = QStringLiteral("Halle Nord");
    TVubTitel* t = Titel(QStringLiteral("Dachabdichtung"));
    for (const double menge : {9999.999, 12345.678, 123456.789, 999999.999})
        Position(t, QStringLiteral("Bitumenbahn zweilagig"), 0, menge, 24.5, 6, 1);
    // The longest unit of the shipped pools.
    static_cast<TVubPosition*>(t->Child(t->Count() - 1))->Mengeneinheit = QStringLiteral("PCE");
    Material(t, "Abdichtung", "Dachbahn", "Rolle", 123456.789);

    // Each quantity with its unit after it on the same line, apart but not
    // glued to it: wrapped below it or run into the unit's column is wrong.
    using Mengen = std::vector<std::pair<const char*, const char*>>;
    const Mengen lv = {{"9.999,999", "m²"}, {"12.345,678", "m²"}, {"123.456,789", "m²"}, {"999.999,999", "PCE"}};
    // By kind of form: LV_, Zeiten_, Artikel_, Preisanfrage_.
    const Mengen arten[] = {lv, lv, {{"123.457", "Rolle"}}, {{"123.457,000", "Rolle"}}};
    JedesFormular(QStringLiteral("_Halle"), [&](int i, const QString& pdf) {
        // Each line of the page as the reader sees it, the columns apart.
        const QStringList zeilen = testsupport::PdfText(pdf, true).split(u'\n');
        for (const auto& [menge, einheit] : arten[i]) {
            const QRegularExpression zeile(QStringLiteral("(^|\\s)") +
                                           QRegularExpression::escape(QString::fromUtf8(menge)) + QStringLiteral(" +") +
                                           QRegularExpression::escape(QString::fromUtf8(einheit)) +
                                           QStringLiteral("(\\s|$)"));
            EXPECT_TRUE(std::any_of(zeilen.begin(), zeilen.end(), [&](const QString& z) { return zeile.match(z).hasMatch(); }))
                << menge << " " << einheit << "\n" << zeilen.join(u'\n').toStdString();
        }
    });
}

TEST_F(FormularFixture, TheProjectViewIsATopViewPngThatGoesWithTheDataSource)
{
    const ScopedChange<qint32> alpha(SichtAlpha, 20), beta(SichtBeta, -30);
    const ScopedChange<double> zoom(ZoomFaktor, 2.5);
    QString datei;
    double breite = 0, hoehe = 0;
    {
        TLVProjektDaten d(lvtLV, nullptr);
        ASSERT_TRUE(d.BildWert(QStringLiteral("#PROJEKTANSICHT"), 300, 150, datei, breite, hoehe));
        const QImage bild(datei);
        EXPECT_EQ(bild.size(), QSize(390, 180)); // 400 - 10, 200 - 20 pixels
        EXPECT_DOUBLE_EQ(breite, 390 * 72.0 / 96);
        EXPECT_DOUBLE_EQ(hoehe, 180 * 72.0 / 96);
        EXPECT_EQ(bild.pixelColor(0, 0), QColor(Qt::white));
        // Too small a frame gives no picture, but the field is taken.
        QString keine;
        EXPECT_TRUE(d.BildWert(QStringLiteral("#PROJEKTANSICHT"), 5, 5, keine, breite, hoehe));
        EXPECT_TRUE(keine.isEmpty());
        EXPECT_FALSE(d.BildWert(QStringLiteral("#LOGOLEFT"), 100, 100, keine, breite, hoehe));
    }
    EXPECT_EQ(SichtAlpha, 20);
    EXPECT_EQ(SichtBeta, -30);
    EXPECT_EQ(ZoomFaktor, 2.5);
    EXPECT_FALSE(QFile::exists(datei));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(datei).path()));
}

TEST_F(FormularFixture, OnlyOneOutputRunsAtATime)
{
    // A data source that starts a second output while the first merges.
    struct Verschachtelt : TLVProjektDaten {
        Verschachtelt(const QString& z, QString& innen) : TLVProjektDaten(lvtLV, nullptr), Ziel(z), Innen(innen) {}
        bool FeldWert(const QString& name, QString& wert) override
        {
            if (Innen.isNull())
                Innen = ErzeugeLVPdf(lvtLV, QStringLiteral(HUBRIN_FORMULARE "/LV_Standard.rtf"), Ziel + "2");
            return TLVProjektDaten::FeldWert(name, wert);
        }
        QString Ziel;
        QString& Innen;
    };
    Titel(QStringLiteral("Dach"));
    const QString ziel = tmp.filePath(QStringLiteral("a.pdf"));
    QString innen;
    EXPECT_EQ(ErzeugeFormularPdf(std::make_unique<Verschachtelt>(ziel, innen),
                                 QStringLiteral(HUBRIN_FORMULARE "/LV_Standard.rtf"), ziel),
              QString());
    EXPECT_EQ(innen, QStringLiteral("Es läuft bereits eine PDF-Ausgabe."));
    EXPECT_TRUE(QFile::exists(ziel));
    EXPECT_FALSE(QFile::exists(ziel + "2"));
    // Once it has ended, the next output runs.
    EXPECT_EQ(ErzeugeLVPdf(lvtLV, QStringLiteral(HUBRIN_FORMULARE "/LV_Standard.rtf"), ziel + "2"), QString());
}
