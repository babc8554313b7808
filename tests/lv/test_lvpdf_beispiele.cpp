// The shipped sample templates, merged with a roofer's project and set as PDF.
#include "LVPdfTestSupport.h"

#include "datapool/vubBetraege.h"
#include "foundation/globals.h"
#include "lv/BriefkopfU.h"
#include "pdf/PdfTools.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::RunTool;

namespace {

// Filled by position in the tables of DachDaten, so the order of the members matters: a new member
// in the middle would shift the values after it. The texts point to string literals in UTF-8 and
// are turned into QString with fromUtf8 when a field is read.
struct Pos {
    const char* Kurz;
    const char* Text;
    double Menge;
    const char* Einheit;
    double Ep;
    double BZeit, WZeit; // minutes per unit
};

// Owns its positions by value. DachDaten refers to a title and its positions by index and takes
// pointers to them just for the length of a call.
struct Titel {
    const char* Name;
    std::vector<Pos> Positionen;
};

// A pitched roof re-covered: the project behind every sample form.
class DachDaten : public TLVDaten {
public:
    // Fills the lists once; no method adds or removes entries later, so the indexes kept between
    // calls stay valid.
    DachDaten()
    {
        m_titel = {
            {"Baustelleneinrichtung und Gerüst",
             {{"Baustelle einrichten", "Einrichten und Räumen der Baustelle einschließlich Container und Toilette.", 1,
               "psch", 480, 240, 0},
              {"Dachfanggerüst", "Fanggerüst an der Traufe, Vorhaltung vier Wochen.", 38.5, "m", 14.2, 6, 0}}},
            {"Dacheindeckung",
             {{"Altdeckung abbrechen", "Vorhandene Betondachsteine samt Lattung abbrechen und entsorgen.", 186.4, "m²",
               11.8, 9, 0},
              {"Unterdeckbahn", "Diffusionsoffene Unterdeckbahn, überlappend verlegt, mit Konterlattung 30/50.", 186.4,
               "m²", 9.65, 6, 0},
              {"Dachlattung 30/50", "Traglattung nach Deckrichtmaß der Ziegel, sägerau, imprägniert.", 186.4, "m²", 7.4,
               5, 0},
              {"Ziegeleindeckung", "Tondachziegel naturrot, Verfalzung, jeder dritte Ziegel geklammert.", 186.4, "m²",
               38.9, 18, 0},
              {"Firstziegel mit Firstrolle", "First trocken mit belüfteter Firstrolle und Firstklammern.", 14.2, "m",
               42.5, 20, 0},
              {"Ortgangziegel", "Ortgang links und rechts mit Ortgangziegeln.", 22.8, "m", 36.1, 15, 0},
              {"Grat eindecken", "Gratziegel mit Gratrolle, Gratanfänger an der Traufe.", 18.6, "m", 44.0, 22, 0},
              {"Kehle", "Metallkehle aus Titanzink 0,7 mm, Zuschnitt 500 mm.", 7.3, "m", 68.0, 35, 25},
              {"Dachfenster einbauen", "Wohndachfenster 78/118 mit Eindeckrahmen und Dämmrahmen.", 2, "Stk", 940.0, 180,
               0},
              {"Schneefangitter", "Schneefanggitter 20 cm, verzinkt, auf Stützen.", 28.4, "m", 31.5, 12, 0}}},
            {"Klempnerarbeiten",
             {{"Hängerinne", "Halbrunde Hängerinne Titanzink, Größe 333, mit Rinnenhaltern.", 28.4, "m", 39.8, 14, 8},
              {"Fallrohr", "Fallrohr DN 100 Titanzink mit Rohrschellen und Standrohranschluss.", 11.0, "m", 35.2, 12, 4},
              {"Traufblech", "Traufblech Titanzink, Zuschnitt 250 mm, zweimal gekantet.", 28.4, "m", 18.9, 6, 6},
              {"Kaminverwahrung", "Verwahrung des Kamins 60 × 60 cm mit Walzblei und Kappleiste.", 1, "Stk", 385.0, 150,
               60}}},
        };
        // Article i = 0 is TZ-4711 with quantity 12.00 at 0.92; the last, i = 33, is TZ-4744 with
        // quantity 251.25 at 4.55.
        for (int i = 0; i < 34; ++i)
            m_artikel.push_back({QStringLiteral("Tondachziegel Größe %1").arg(i + 1),
                                 QStringLiteral("TZ-%1").arg(4711 + i), 12.0 + i * 7.25, QStringLiteral("Stk"),
                                 0.92 + i * 0.11});
    }

    // Moves the cursor of a list to a record. The index counts from 1 while the cursors count from
    // 0, and an index past the end returns false and leaves the cursor where it was. FeldWert and
    // ZahlWert then read from the record the cursors point to.
    bool GeheZuDatensatz(const QString& liste, int index, bool& letzter) override
    {
        // Preset for the branches that return early; the lists with several records overwrite it
        // once the index is known to be valid.
        letzter = true;
        if (liste == QLatin1String("TITEL")) {
            if (index > int(m_titel.size()))
                return false;
            m_t = index - 1;
            letzter = index == int(m_titel.size());
            return true;
        }
        // Positions belong to the current title, so without one there are none to visit.
        if (liste == QLatin1String("POSITIONEN")) {
            if (m_t < 0 || index > int(m_titel[m_t].Positionen.size()))
                return false;
            m_p = index - 1;
            const Pos& p = m_titel[m_t].Positionen[m_p];
            // Minutes per unit times quantity, over 60, gives hours. They are added as a side
            // effect of the visit, so each position must be visited exactly once or the sums come
            // out too high. In the first title, 480 * 1 / 60 = 8 h and 6 * 38.5 / 60 = 3.85 h make
            // 11.85 h.
            m_titelB += p.BZeit * p.Menge / 60;
            m_titelW += p.WZeit * p.Menge / 60;
            m_summeB += p.BZeit * p.Menge / 60;
            m_summeW += p.WZeit * p.Menge / 60;
            letzter = index == int(m_titel[m_t].Positionen.size());
            return true;
        }
        if (liste == QLatin1String("ARTIKEL")) {
            if (index > int(m_artikel.size()))
                return false;
            m_a = index - 1;
            letzter = index == int(m_artikel.size());
            return true;
        }
        if (liste == QLatin1String("TEXTPOS"))
            return false;
        // A list not handled above counts as having a single record, so its block is merged once.
        return index == 1;
    }

    // Moves the cursor past the finished record, or to -1 after the last one. That -1 is what
    // makes FeldWert go up a level: with no position the hours of the title are given, with no
    // title those of the whole project.
    void DatensatzFertig(const QString& liste) override
    {
        if (liste == QLatin1String("TITEL")) {
            // With three titles the cursor goes 0, 1, 2, -1. The hours of the title start again
            // from zero here, while the project's hours keep growing.
            m_t = m_t + 1 < int(m_titel.size()) ? m_t + 1 : -1;
            m_titelB = m_titelW = 0;
        } else if (liste == QLatin1String("POSITIONEN")) {
            m_p = m_t >= 0 && m_p + 1 < int(m_titel[m_t].Positionen.size()) ? m_p + 1 : -1;
        }
    }

    // Gives the text for a field at the current cursors. Returns true once a field is matched and
    // wert is set; a field that nothing matches returns false and leaves wert untouched.
    bool FeldWert(const QString& name, QString& wert) override
    {
        static const RAnwender anna{.Firma = "Dachdeckerei Huber GmbH", .Name = "Huber", .Vorname = "Anna",
                                    .Strasse = "Am Kirchberg 4", .PLZ = "83022", .Ort = "Rosenheim",
                                    .Telefon = "08031 12345"};
        // The same for every instance and cursor position, so built just once, on the first call.
        // A line break inside a value is written as \r\n.
        static const QMap<QString, QString> feste = {
            {"#USERFIRMA", anna.Firma},
            {"#USERSTRASSE", anna.Strasse},
            {"#USERPLZ", anna.PLZ},
            {"#USERORT", anna.Ort},
            {"#USERVORNAME", anna.Vorname},
            {"#USERNAME", anna.Name},
            {"#USERTELEFON", anna.Telefon},
            {"#USERABSENDER", AnwenderFirmenzeile(anna, QStringLiteral(" · "))},
            {"#USERUNTERSCHRIFT", AnwenderUnterschrift(anna)},
            {"#BAUHERRANSCHRIFT", "Familie Müller\r\nLärchenweg 12\r\n83026 Rosenheim"},
            {"#BAUHERRBRIEFANREDE", "Sehr geehrte Frau Müller, sehr geehrter Herr Müller,"},
            {"#PROJEKTNAME", "Neueindeckung Wohnhaus Müller"},
            {"#PROJEKTNUMMER", "2024-117"},
            {"#BAUSTELLE", "Lärchenweg 12, 83026 Rosenheim"},
            {"#DATUM", "14.05.2024"},
            {"#GUELTIGBIS", "14.07.2024"},
            {"#LIEFERANT", "Baustoffhandel Bergmann KG\r\nIndustriestraße 7\r\n83101 Rohrdorf"},
            {"#KUNDENNUMMER", "40711"},
            {"#VORTEXT", "wir bedanken uns für Ihre Anfrage. Nachfolgend übersenden wir Ihnen unser Angebot."},
            {"#GRUSS", "Mit freundlichen Grüßen"},
        };
        for (auto it = feste.begin(); it != feste.end(); ++it)
            if (FeldnamePasst(name, it.key())) {
                wert = it.value();
                return true;
            }
        // Both helpers leave wert alone and return false when the name doesn't fit, so they can be
        // chained with || and the chain stops at the first match.
        auto zahl = [&](const char* key, double v, const char* standard) {
            if (!FeldnamePasst(name, QLatin1String(key)))
                return false;
            wert = FormatiereZahl(v, FeldFormat(name, QLatin1String(key), QLatin1String(standard)));
            return true;
        };
        auto text = [&](const char* key, const QString& v) {
            if (!FeldnamePasst(name, QLatin1String(key)))
                return false;
            wert = v;
            return true;
        };
        const Titel* t = m_t >= 0 ? &m_titel[m_t] : nullptr;
        // Needs a title as well, since m_p is an index into the positions of that title.
        const Pos* p = t && m_p >= 0 ? &t->Positionen[m_p] : nullptr;
        // Hours at the level of the cursors: the position, else the running sum of the title, else
        // that of the project. The two sums hold just what was visited so far, so they are
        // complete only after the last position.
        const double b = p ? p->BZeit * p->Menge / 60 : t ? m_titelB : m_summeB;
        const double w = p ? p->WZeit * p->Menge / 60 : t ? m_titelW : m_summeW;
        // Outside a title or position these texts are empty but still count as handled. Hours are
        // split into whole hours and rounded minutes: 14 min * 28.4 / 60 = 6.627 h gives 6 and,
        // from 0.627 * 60 = 37.6, 38.
        if (text("#TITELNUMMER", t ? QString::number(m_t + 1) : QString()) ||
            text("#TITEL", t ? QString::fromUtf8(t->Name) : QString()) || text("#UNTERTITELNUMMER", QString()) ||
            text("#POSITIONSNUMMER", p ? QString::number(m_p + 1) : QString()) ||
            text("#KURZTEXT", p ? QString::fromUtf8(p->Kurz) : QString()) ||
            text("#TEXT", p ? QString::fromUtf8(p->Text) : QString()) ||
            text("#EINHEIT", p ? QString::fromUtf8(p->Einheit) : QString()) ||
            text("#GBSTD", QString::number(int(b))) || text("#GBMIN", QString::number(int(std::nearbyint((b - int(b)) * 60)))) ||
            text("#GWSTD", QString::number(int(w))) || text("#GWMIN", QString::number(int(std::nearbyint((w - int(w)) * 60)))))
            return true;
        // Unlike the texts above, these numbers are left unhandled when there is no current
        // position.
        if (p && (zahl("#MENGE", p->Menge, "%.3f") || zahl("#EP", p->Ep, "%.2f") || zahl("#GP", p->Menge * p->Ep, "%.2f") ||
                  zahl("#BZEIT", p->BZeit, "%.2f")))
            return true;
        if (zahl("#GBZEIT", b, "%.2f") || zahl("#GWZEIT", w, "%.2f"))
            return true;
        // DatensatzFertig doesn't touch m_a, so after the article list its last record stays
        // current.
        if (m_a >= 0) {
            const auto& a = m_artikel[size_t(m_a)];
            if (text("#ARTIKELPOS", QString::number(m_a + 1)) || text("#ARTIKELNAME", a.Name) ||
                text("#ARTIKELNUMMER", a.Nummer) || text("#ARTIKELEINHEIT", a.Einheit) ||
                zahl("#ARTIKELMENGE", a.Menge, "%.3f") || zahl("#ARTIKELPREIS", a.Preis, "%.3f"))
                return true;
        }
        return false;
    }

    // Gives amounts as numbers instead of text. Unlike the hours in FeldWert, the sums are worked
    // out afresh from the whole lists, so they don't depend on which positions were visited.
    bool ZahlWert(const QString& name, double& wert) override
    {
        // The sums the shipped offer prints, as the project's data source gives them.
        const auto summe = [](const Titel& t) {
            // Adds the unrounded products. The three titles come to 1026.70, 18144.58 and 2439.28,
            // so LV.Netto is 21610.56.
            double s = 0;
            for (const Pos& p : t.Positionen)
                s += p.Menge * p.Ep;
            return s;
        };
        const auto ist = [&](const char* s) { return name.compare(QLatin1String(s), Qt::CaseInsensitive) == 0; };
        if (ist("Titel.Summe")) {
            // Without a current title the sum is 0 and the name still counts as known.
            wert = m_t >= 0 ? summe(m_titel[m_t]) : 0;
            return true;
        }
        if (ist("LV.Netto") || ist("LV.MwSt") || ist("LV.Brutto")) {
            double netto = 0;
            for (const Titel& t : m_titel)
                netto += summe(t);
            wert = ist("LV.Netto") ? netto : ist("LV.MwSt") ? LVMehrwertsteuer(netto) : netto + LVMehrwertsteuer(netto);
            return true;
        }
        // What is left refers to a position, so both cursors must point to a record.
        if (m_t < 0 || m_p < 0)
            return false;
        const Pos& p = m_titel[m_t].Positionen[m_p];
        if (name.compare(QLatin1String("Position.gp"), Qt::CaseInsensitive) == 0) {
            wert = p.Menge * p.Ep;
            return true;
        }
        return false;
    }

private:
    struct Artikel {
        QString Name, Nummer;
        double Menge;
        QString Einheit;
        double Preis;
    };
    std::vector<Titel> m_titel;
    std::vector<Artikel> m_artikel;
    // Indexes from 0 of the current title, position and article; -1 means there is none.
    int m_t = -1, m_p = -1, m_a = -1;
    // Hours gathered by GeheZuDatensatz for the current title and for the project. The project's
    // sums are not reset, so each merge needs a fresh DachDaten.
    double m_titelB = 0, m_titelW = 0, m_summeB = 0, m_summeW = 0;
};

QString FormularOrdnerDerQuellen()
{
    // The macro must expand to a string literal, as QStringLiteral builds its string at compile
    // time.
    return QStringLiteral(HUBRIN_FORMULARE);
}

// A letterhead as a roofer sets it up: logo right, sender, contact, bank
// line and links to the web site and two services.
TBriefkopf BeispielBriefkopf()
{
    // 480 x 200 pixels for the 48 x 20 mm set below: 10 pixels per mm, so the logo isn't
    // distorted.
    QImage logo(480, 200, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background must be painted before the drawing.
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9A, 0x2A, 0x1C));
    const QPointF dach[] = {{20, 150}, {240, 20}, {460, 150}};
    p.drawPolygon(dach, 3);
    p.setBrush(QColor(0x44, 0x44, 0x44));
    p.drawRect(60, 160, 360, 24);
    // The painter must let go of the image before it is saved.
    p.end();
    QByteArray png;
    // Writes straight into png, so the logo is encoded in memory without a file.
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    logo.save(&puffer, "PNG");
    TBriefkopf b;
    b.Logo = png;
    b.LogoBreiteMm = 48;
    b.LogoHoeheMm = 20;
    b.Absender = BuildSenderBlock(QStringLiteral("Dachdeckerei Huber GmbH"), QStringLiteral("Anna"),
                                  QStringLiteral("Huber"), QStringLiteral("Am Kirchberg 4"), QStringLiteral("D"),
                                  QStringLiteral("83022"), QStringLiteral("Rosenheim"));
    b.Kontakt = BuildContactBlock(QStringLiteral("08031 12345"), QStringLiteral("08031 12346"), QString(),
                                  QStringLiteral("info@dach-huber.de"));
    b.FussZeilen = QStringLiteral("Sparkasse Rosenheim · IBAN DE12 7115 0000 0000 1234 56\r\n"
                                  "Geschäftsführerin: Anna Huber · Amtsgericht Traunstein HRB 12345\r\n"
                                  "Meisterbetrieb der Dachdecker-Innung Rosenheim");
    b.Links = {{QStringLiteral("www.dach-huber.de"), QStringLiteral("https://www.dach-huber.de")},
               {QStringLiteral("Dachdeckerei Huber"), QStringLiteral("https://www.facebook.com/dachhuber")},
               {QStringLiteral("Referenzen im Video"), QStringLiteral("https://www.youtube.com/@dachhuber")}};
    b.AufFolgeseiten = true;
    return b;
}

TEST(LVBeispielvorlagen, EverySampleMergesAndSetsCleanly)
{
    QTemporaryDir tmp;
    // With the variable set, the PDFs stay in that folder to be looked at; otherwise they go when
    // tmp is destroyed.
    const QString aus = qEnvironmentVariableIsSet("HUBRIN_FORMULAR_AUSGABE") ? qEnvironmentVariable("HUBRIN_FORMULAR_AUSGABE")
                                                                              : tmp.path();
    const QDir ordner(FormularOrdnerDerQuellen());
    const QStringList vorlagen = ordner.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    // Stops the test here, since with an empty folder the loop below would pass without checking
    // anything. Adding or removing a template means changing this number.
    ASSERT_EQ(vorlagen.size(), 6) << ordner.path().toStdString();
    const TBriefkopf briefkopf = BeispielBriefkopf();
    for (const QString& name : vorlagen) {
        for (const bool mitBriefkopf : {false, true}) {
            SCOPED_TRACE(name.toStdString() + (mitBriefkopf ? " mit Briefkopf" : ""));
            TLVVorlage v;
            v.LadeAusDatei(ordner.filePath(name));
            // Fresh for each merge, because the project's hours and the article cursor would carry
            // over from the last one.
            DachDaten d;
            auto e = TMischer().Mischen(v, d);
            // Cuts off ".rtf" and keeps the two variants apart: LV_Kurz.rtf gives LV_Kurz.pdf and
            // LV_Kurz_Briefkopf.pdf.
            const QString pdf = aus + QLatin1Char('/') + name.chopped(4) + (mitBriefkopf ? "_Briefkopf" : "") + ".pdf";
            SchreibeFormularPdf(v, *e, pdf, mitBriefkopf ? &briefkopf : nullptr);
            EXPECT_EQ(testsupport::QpdfCheck(pdf).ExitCode, 0);
            const QString text = testsupport::PdfText(pdf);
            EXPECT_FALSE(text.contains(QStringLiteral("unknown Fieldname"))) << text.toStdString();
            // PAGE is the name of the page number field in RTF; seen in the text, it means the
            // field was printed instead of a number.
            EXPECT_FALSE(text.contains(QStringLiteral("PAGE")));
            EXPECT_FALSE(text.contains(QChar(0xAB))); // no placeholder of the word processor
            // Shows that the client's data arrived and that the umlaut survived the way through
            // RTF and PDF.
            EXPECT_TRUE(text.contains(QStringLiteral("Müller")));
            EXPECT_TRUE(text.contains(QStringLiteral("Seite 1 von ")));
        }
    }
}

TEST(LVBeispielvorlagen, OfferSumsUpItsTitles)
{
    TLVVorlage v;
    v.LadeAusDatei(FormularOrdnerDerQuellen() + QStringLiteral("/LV_Standard.rtf"));
    DachDaten d;
    auto e = TMischer().Mischen(v, d);
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("angebot.pdf"));
    SchreibeFormularPdf(v, *e, pdf);
    const QString text = testsupport::PdfText(pdf);
    // 480 + 38.5 * 14.2 = 1026.70 for the first title.
    EXPECT_TRUE(text.contains(QStringLiteral("1.026,70 €"))) << text.toStdString();
    // Two or three pages are both accepted, so small changes to the layout don't break the test.
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 2 von 2")) || text.contains(QStringLiteral("Seite 3 von 3")));
    EXPECT_TRUE(text.contains(QStringLiteral("Angebotssumme brutto")));
}

// The LV layouts: the offer with its cover text, a short offer without long
// texts, and a bill of quantities for a tender without prices and totals.
TEST(LVBeispielvorlagen, TheOfferTheShortOfferAndTheTenderWithoutPrices)
{
    // Each case lists texts the PDF must contain (mit) and must not contain (ohne). They are
    // compared as parts of the text, so "38,50" also matches "38,500". The short offer is told
    // apart by the scaffold's long text, which must be missing while its short text stays; 546,70
    // is 38.5 * 14.2, a position total the tender must not show.
    const struct {
        const char* vorlage;
        std::vector<const char*> mit, ohne;
    } faelle[] = {
        {"LV_Standard.rtf",
         {"Angebot", "wir bedanken uns für Ihre Anfrage", "Fanggerüst an der Traufe", "14,20", "1.026,70 €"},
         {"Leistungsverzeichnis"}},
        {"LV_Kurz.rtf", {"Angebot", "Dachfanggerüst", "14,20", "1.026,70 €", "Angebotssumme brutto"},
         {"Fanggerüst an der Traufe"}},
        {"LV_Leistungsverzeichnis.rtf",
         {"Leistungsverzeichnis", "Dachfanggerüst", "Fanggerüst an der Traufe", "38,50", "Unterschrift und Stempel"},
         {"940,00", "42,50", "546,70", "1.026,70", "480,00", "€", "wir bedanken uns", "Sehr geehrte"}},
    };
    QTemporaryDir tmp;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.vorlage);
        TLVVorlage v;
        v.LadeAusDatei(FormularOrdnerDerQuellen() + u'/' + QLatin1String(fall.vorlage));
        DachDaten d;
        auto e = TMischer().Mischen(v, d);
        const QString pdf = tmp.filePath(QLatin1String(fall.vorlage) + QStringLiteral(".pdf"));
        SchreibeFormularPdf(v, *e, pdf);
        // Turns line breaks and runs of spaces into single spaces, so a phrase is found even where
        // the PDF wraps it.
        const QString text = testsupport::PdfText(pdf).simplified();
        for (const char* t : fall.mit)
            EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
        for (const char* t : fall.ohne)
            EXPECT_FALSE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    }
}

} // namespace
