/*
 * Converts between the article list and text records whose fields are found by column alone.
 * Outward, UglAnfrage() strings padded fields together and SchreibeUglAnfrage() saves them under a
 * free name for the day. Inward, SetzeUglAngebot() has LeseSaetze() parse the complete offer
 * before it looks up articles and passes prices to NimmAngebotszeile(). References of the form
 * "P<n>" point to a place in the article list, so the list must keep its order between request and
 * offer. LeseUglAngebot() adds reading the file and storing the feedback.
 */
#include "trade/UglAustausch.h"

#include "datapool/vubTitel.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "foundation/SysUtils.h"
#include "trade/Anfragehilfen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

// Characters of a record without its CR LF.
constexpr int kSatzlaenge = 200;
const QString kSachbearbeiter = QStringLiteral("Lirbo");

// A(n): cut and filled with blanks.
QString Alpha(const QString& text, int n)
{
    // Cutting matters as much as filling: one character too many would shift every later column of
    // the record.
    return text.left(n).leftJustified(n, QLatin1Char(' '));
}

// Fills the record up to its full length; a position line, for example, has content only up to
// column 186.
QString Satz(const QString& inhalt)
{
    return Alpha(inhalt, kSatzlaenge) + QStringLiteral("\r\n");
}

// Codes "0" to "3" stand for 1, 10, 100 and 1000 units. Testing from the top picks the largest
// step not above the value: 100 gives "2", 1 gives "0".
QString PreiseinheitCode(double preisbasis)
{
    if (preisbasis >= 1000)
        return QStringLiteral("3");
    if (preisbasis >= 100)
        return QStringLiteral("2");
    if (preisbasis >= 10)
        return QStringLiteral("1");
    return QStringLiteral("0");
}

// Counterpart of PreiseinheitCode(). A blank or unknown code counts as a price for a single unit.
double PreiseinheitFaktor(const QString& code)
{
    if (code == QLatin1String("1"))
        return 10;
    if (code == QLatin1String("2"))
        return 100;
    if (code == QLatin1String("3"))
        return 1000;
    return 1;
}

// Columns von to bis (1-based) of a record, trimmed.
QString Spalten(const QByteArray& zeile, int von, int bis)
{
    // Both ends count, so columns 24 to 38 become mid(23, 15). The cut is made on the bytes before
    // decoding, and a line that ends early gives a shorter or empty field.
    return AngebotsText(zeile.mid(von - 1, bis - von + 1)).trimmed();
}

// The two text fields of an offered line as one name: a name the sender
// cut at the 40th character (both fields full at the cut) runs on
// without a blank, two texts of their own are joined by one.
QString UglBezeichnung(const QByteArray& zeile)
{
    const QString erster = Spalten(zeile, 50, 89);
    const QString zweiter = Spalten(zeile, 90, 129);
    // Looks at the raw bytes, because the trimmed texts no longer show whether the fields touched.
    // The length is tested first, as a line may end before the column.
    const auto belegt = [&](int spalte) { return zeile.size() >= spalte && zeile[spalte - 1] != ' '; };
    if (belegt(89) && belegt(90))
        return erster + zweiter;
    return (erster + QLatin1Char(' ') + zweiter).trimmed();
}

// A numeric field with d implied decimals; 0 when it is no whole number.
double Numerisch(const QByteArray& zeile, int von, int bis, int d)
{
    const QString feld = Spalten(zeile, von, bis);
    bool ok = false;
    // The digits are read as one whole number and scaled afterwards: "00000012500" with d = 3
    // gives 12.5. A blank field or one with a decimal sign ends in 0.
    const qlonglong wert = feld.toLongLong(&ok);
    if (!ok)
        return 0;
    return double(wert) / std::pow(10.0, d);
}

// One offered line, as read.
struct TUglPosition {
    QString Artikelnummer;
    double Menge = 0;
    QString Text1;
    QString Text2;
    // Text1 and Text2 as one name.
    QString Bezeichnung;
    // Like Netto an amount with two implied decimals, 0 when missing or unreadable; it only
    // reaches the feedback entry.
    double Brutto = 0;
    QString Code;
    // Net amount for the whole Menge, not for one price unit; SetzeUglAngebot() converts it.
    double Netto = 0;
    QString Referenz;
    QString Einheit;
};
// The header of an offer, as read.
struct TUglKopf {
    QString Lieferant;
    QString Art;
    QString Anfragenummer;
    QString Angebotsnummer;
    QString Waehrung;
    QString Version;
};
// The records of an offer in file order: a header or a position.
struct TUglSatz {
    // Tells which of the two members is filled; the other keeps its defaults.
    bool IstKopf = false;
    TUglKopf Kopf;
    TUglPosition Position;
};

// Only reads and checks, without touching an article. Any exception therefore comes before the
// first price is taken. Record kinds other than KOP and POA are passed over.
std::vector<TUglSatz> LeseSaetze(const QByteArray& bytes)
{
    std::vector<TUglSatz> saetze;
    bool kopf = false;
    int positionen = 0;
    for (const QByteArray& zeile : AngebotsZeilen(bytes)) {
        // Too short to hold a three-letter record kind.
        if (zeile.size() <= 2)
            continue;
        const QByteArray art = zeile.left(3);
        TUglSatz satz;
        if (art == "KOP") {
            satz.IstKopf = true;
            TUglKopf& k = satz.Kopf;
            k.Lieferant = Spalten(zeile, 14, 23);
            k.Art = Spalten(zeile, 24, 25);
            k.Anfragenummer = Spalten(zeile, 26, 40);
            k.Angebotsnummer = Spalten(zeile, 91, 105);
            k.Waehrung = Spalten(zeile, 114, 116);
            k.Version = Spalten(zeile, 117, 121);
            if (k.Art != QLatin1String("PA"))
                throw Exception(Format(TranslateFormat(QStringLiteral(
                                           "Die UGL-Datei ist kein Preisangebot (Anfrageart %s statt PA).")),
                                       {k.Art}));
            kopf = true;
        } else if (art == "POA") {
            // A position needs the supplier and offer numbers of a header before it.
            if (!kopf)
                throw Exception(Translate(QStringLiteral("UGL-Datei ohne Kopfsatz KOP vor der ersten Position.")));
            // Counts across all headers of the file; the limit itself is still accepted, one more
            // refuses the whole offer.
            if (++positionen > kMaxAngebotPositionen)
                throw Exception(Format(TranslateFormat(QStringLiteral(
                                           "Das UGL-Angebot hat mehr als %d Positionen und wird nicht gelesen.")),
                                       {kMaxAngebotPositionen}));
            TUglPosition& p = satz.Position;
            p.Artikelnummer = Spalten(zeile, 24, 38);
            p.Menge = Numerisch(zeile, 39, 49, 3);
            p.Text1 = Spalten(zeile, 50, 89);
            p.Text2 = Spalten(zeile, 90, 129);
            p.Bezeichnung = UglBezeichnung(zeile);
            p.Brutto = Numerisch(zeile, 130, 140, 2);
            p.Code = Spalten(zeile, 141, 141);
            p.Netto = Numerisch(zeile, 142, 152, 2);
            p.Referenz = Spalten(zeile, 163, 180);
            p.Einheit = Spalten(zeile, 184, 186);
        } else {
            continue;
        }
        saetze.push_back(std::move(satz));
    }
    if (!kopf)
        throw Exception(Translate(QStringLiteral("Keine UGL-Datei (kein Kopfsatz KOP).")));
    return saetze;
}

// The article of a reference "P<n>" for 1 <= n <= the number of articles.
TArtikelItem* ArtikelDerReferenz(const TArtikelListe& artikel, const QString& referenz)
{
    if (!referenz.startsWith(QLatin1Char('P')))
        return nullptr;
    bool ok = false;
    const qlonglong n = referenz.mid(1).toLongLong(&ok);
    // The range is checked on the 64-bit number before the cast, so neither 0 nor a huge value can
    // become an index. "P1" is artikel[0].
    if (!ok || n < 1 || n > qlonglong(artikel.size()))
        return nullptr;
    return artikel[size_t(n - 1)];
}

} // namespace

QString UglZahl(double wert, int stellen, int dezimalen)
{
    // Written as a negation so that NaN also becomes 0.
    if (!(wert > 0))
        wert = 0;
    const double skaliert = std::nearbyint(wert * std::pow(10.0, dezimalen));
    // Guards the cast below. 12.5 with 11 digits and 3 decimals gives 12500 and so "00000012500";
    // 1000 with 3 digits and no decimals does not fit and gives "999".
    if (!(skaliert < std::pow(10.0, stellen)))
        return QString(stellen, QLatin1Char('9'));
    return QString::number(qlonglong(skaliert)).rightJustified(stellen, QLatin1Char('0'));
}

QString UglAscii(const QString& text)
{
    static const std::pair<const char*, const char*> kErsatz[] = {
        {"Ä", "Ae"}, {"Ö", "Oe"}, {"Ü", "Ue"}, {"ä", "ae"}, {"ö", "oe"},
        {"ü", "ue"}, {"ß", "ss"}, {"²", "2"},  {"³", "3"},  {"\r", " "}, {"\n", " "},
    };
    QString s = text;
    for (const auto& [von, nach] : kErsatz)
        s.replace(QString::fromUtf8(von), QString::fromUtf8(nach));
    QString aus;
    for (const char c : s.toUtf8())
        aus += (uchar(c) < 32 || uchar(c) > 126) ? QLatin1Char('?') : QLatin1Char(c);
    return aus;
}

QByteArray UglAnfrage(const TArtikelListe& artikel, const QString& anfragenummer, const QString& kundennummer,
                      const QString& lieferantennummer, const QString& kommission, const QString& anfrager,
                      QStringList& log, const QDate& heute)
{
    QString sachbearbeiter = anfrager.trimmed();
    if (sachbearbeiter.isEmpty()) {
        sachbearbeiter = kSachbearbeiter;
        log << Translate(QStringLiteral("  UGL: keine Firmendaten - als Sachbearbeiter steht \"Lirbo\" "
                                        "(Einstellungen > Firmendaten)"));
    }
    // Order and widths must add up to the columns of the format: after 3 + 10 + 10 characters the
    // kind stands in 24 to 25, then the request number in 26 to 40, the currency in 114 to 116 and
    // the version in 117 to 121.
    QString text = Satz(QStringLiteral("KOP") + Alpha(UglAscii(kundennummer), 10)
                        + Alpha(UglAscii(lieferantennummer), 10) + QStringLiteral("AN")
                        + Alpha(UglAscii(anfragenummer), 15) + Alpha(UglAscii(kommission), 50) + Alpha(QString(), 15)
                        + UglZahl(0, 8, 0) + QStringLiteral("EUR") + QStringLiteral("04.00")
                        + Alpha(UglAscii(sachbearbeiter), 40) + heute.toString(QStringLiteral("yyyyMMdd")));
    int n = 0;
    for (const TArtikelItem* a : artikel) {
        if (!a)
            continue;
        ++n;
        const QString nummer = UglAscii(a->Artikelnummer.trimmed());
        // Measured after the conversion, since a spelled-out umlaut takes two places. The message
        // is only a notice; Alpha() does the cutting.
        if (nummer.size() > 15)
            log << Format(TranslateFormat(QStringLiteral("  UGL: Artikelnummer %s länger als 15 Stellen - gekürzt")),
                          {a->Artikelnummer});
        const QString name = UglAscii(a->Name.trimmed());
        // The name fills two fields of 40 characters and anything beyond 80 is dropped. Price
        // fields go out as zeros, and the reference "P<n>" lands in columns 163 to 180, where the
        // offer is read for it too.
        text += Satz(QStringLiteral("POA") + UglZahl(n, 10, 0) + UglZahl(0, 10, 0) + Alpha(nummer, 15)
                     + UglZahl(Materialmenge(*a), 11, 3) + Alpha(name.left(40), 40) + Alpha(name.mid(40, 40), 40)
                     + UglZahl(0, 11, 2) + PreiseinheitCode(a->Preisbasis) + UglZahl(0, 11, 2) + UglZahl(0, 5, 2)
                     + UglZahl(0, 5, 2) + Alpha(QStringLiteral("P") + QString::number(n), 18) + QStringLiteral("   ")
                     + Alpha(UglAscii(a->Mengeneinheit.trimmed()).toUpper(), 3));
    }
    text += Satz(QStringLiteral("END"));
    // All free texts have passed UglAscii(), so each character is one byte and columns equal byte
    // positions.
    return text.toLatin1();
}

QString UglDateiname(const QString& ordner, const QDate& heute)
{
    const QDir dir(ordner);
    // 5 March 2025 gives "A0250305.", followed by 001 for the first file of that day.
    const QString stamm = Format(QStringLiteral("A%.3d%.2d%.2d."), {heute.year() - 2000, heute.month(), heute.day()});
    for (int i = 1; i <= 999; ++i) {
        const QString name = dir.filePath(stamm + Format(QStringLiteral("%.3d"), {i}));
        if (!QFileInfo::exists(name))
            return name;
    }
    throw Exception(Translate(QStringLiteral("Mehr als 999 UGL-Dateien an einem Tag in ")) + ordner);
}

QString SchreibeUglAnfrage(const TArtikelListe& artikel, const QString& ordner, const QString& anfragenummer,
                           const QString& kundennummer, const QString& lieferantennummer, const QString& kommission,
                           const QString& anfrager, QStringList& log, const QDate& heute)
{
    const QByteArray bytes =
        UglAnfrage(artikel, anfragenummer, kundennummer, lieferantennummer, kommission, anfrager, log, heute);
    const QString name = UglDateiname(ordner, heute);
    SaveFileAtomically(name, bytes);
    return name;
}

bool IstUglDatei(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Looks at the first bytes only; whether the content is a usable offer is decided by
    // LeseSaetze(). A file that cannot be opened counts as no UGL file.
    const QByteArray anfang = f.read(3);
    return f.size() > 2 && (anfang == "KOP" || anfang == "RGD");
}

int SetzeUglAngebot(const TArtikelListe& artikel, const QByteArray& bytes, QStringList& log,
                    TRueckmeldungJson& rueckmeldungen)
{
    const std::vector<TUglSatz> saetze = LeseSaetze(bytes);
    rueckmeldungen = TRueckmeldungJson::array();
    QString quelle = QStringLiteral("UGL");
    TUglKopf kopf;
    int anzahl = 0;
    for (const TUglSatz& satz : saetze) {
        if (satz.IstKopf) {
            // Holds for the positions that follow, until another header replaces it.
            kopf = satz.Kopf;
            if (!kopf.Lieferant.isEmpty())
                quelle = QStringLiteral("UGL ") + kopf.Lieferant;
            log << Format(TranslateFormat(QStringLiteral("UGL-Preisangebot %s zu Anfrage %s (Version %s)")),
                          {kopf.Angebotsnummer, kopf.Anfragenummer, kopf.Version});
            // Another currency is only reported, the amounts are not converted.
            if (!kopf.Waehrung.isEmpty() && kopf.Waehrung != QLatin1String("EUR"))
                log << Translate(QStringLiteral("Achtung: Währung ")) + kopf.Waehrung
                           + Translate(QStringLiteral(" - Preise werden unverändert übernommen."));
            continue;
        }
        const TUglPosition& p = satz.Position;
        const double faktor = PreiseinheitFaktor(p.Code);
        std::optional<double> preis;
        // The net amount covers the whole quantity: 120.00 for 50 pieces at code "2" gives 120 /
        // 50 * 100 = 240 per hundred. Without a quantity or an amount preis stays empty, which
        // also avoids dividing by zero.
        if (p.Menge > 0 && p.Netto > 0)
            preis = p.Netto / p.Menge * faktor;
        TArtikelItem* treffer = ArtikelDerReferenz(artikel, p.Referenz);
        // The reference decides even when the offered number differs; the difference is only
        // logged. The search by article number is used when the reference leads nowhere.
        if (treffer && !p.Artikelnummer.isEmpty() && !GleicheArtikelnummer(p.Artikelnummer, treffer->Artikelnummer))
            log << Format(TranslateFormat(QStringLiteral("  Hinweis: Position %s - Handel bietet %s statt %s an")),
                          {p.Referenz, p.Artikelnummer, treffer->Artikelnummer.trimmed()});
        if (!treffer && !p.Artikelnummer.isEmpty())
            treffer = FindeArtikel(artikel, p.Artikelnummer);
        // Feedback is also recorded for lines that matched no article or bring no price; only the
        // article number is required.
        if (!p.Artikelnummer.isEmpty()) {
            TRueckmeldungJson eigene = TRueckmeldungJson::object();
            eigene["ugl"] = kopf.Version.toStdString();
            TRueckmeldungJson e = RueckmeldungsEintrag(quelle, p.Artikelnummer, p.Bezeichnung,
                                                       kopf.Angebotsnummer, kopf.Anfragenummer, eigene, treffer, p.Menge,
                                                       p.Einheit, faktor, preis);
            if (p.Brutto > 0)
                e["preis_brutto"] = p.Brutto;
            rueckmeldungen.push_back(std::move(e));
        }
        // Only lines for which this answers true are counted, so the result can be smaller than
        // the number of positions.
        if (NimmAngebotszeile(treffer, preis, faktor, p.Artikelnummer, p.Text1, log))
            ++anzahl;
    }
    return anzahl;
}

int LeseUglAngebot(const TArtikelListe& artikel, const QString& fileName, QStringList& log)
{
    TRueckmeldungJson rueckmeldungen;
    const int anzahl = SetzeUglAngebot(artikel, LeseAngebotsdatei(fileName), log, rueckmeldungen);
    // Reached only when the whole offer went through; an exception from reading or parsing stores
    // no feedback.
    MerkeRuecklauf(rueckmeldungen, log);
    return anzahl;
}
