#pragma once
// The PDF forms: RTF templates read into bands, table rows, paragraphs and
// runs; the merge of a template with a data source; the typesetter that sets
// the merged nodes on A4 pages through the page writer into the PDF writer.
// Lengths of the template are twips, those of the layout points from the
// top-left page corner.

#include "foundation/SysUtils.h"
#include "foundation/pdf/PdfFonts.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TPagePrinter;
class TPWCanvas;
class TBriefkopf;

// A template that is damaged or exceeds the reader's bounds.
HUBRIN_DECLARE_EXCEPTION(ELVVorlage, Exception);
// A merge that grows beyond its budget, or a form that cannot be set.
HUBRIN_DECLARE_EXCEPTION(ELVFormular, Exception);

// The reader's bounds. Templates are files of the user's word processor:
// they stay far below every one of these.
namespace lvgrenzen {
constexpr qsizetype kMaxVorlageBytes = 8 * 1024 * 1024;
constexpr int kMaxGruppenTiefe = 512;   // nested "{"
constexpr int kMaxBandTiefe = 32;       // bands inside data bands
constexpr int kMaxKnoten = 500000;      // paragraphs, runs and cells of one template
constexpr int kMaxZellen = 64;          // cells of a row (more are clamped)
constexpr int kMaxTabulatoren = 64;     // tab stops of a paragraph (more are clamped)
constexpr int kMaxParameter = 1000000;  // control-word parameters are clamped to +-this
// What a merge may emit grows with the data records it reads, so that a
// long LV prints; a template that expands without end (bands nested over a
// source that never ends, a body repeated many times in each record) stops
// at the records or at what each record may add.
constexpr int kMaxDatensaetze = 300000;       // data records of one merge, at every depth
// Data bands inside data bands: the shipped forms nest three (titles,
// positions, text positions). Each level repeats everything inside it for
// every record of its own, so the work grows with the product of the
// levels' records; a deeper template is refused before it merges.
constexpr int kMaxDatenbandTiefe = 6;
constexpr qint64 kMaxMischKnoten = 100000;    // emitted paragraphs, and
constexpr qint64 kMischKnotenJeDatensatz = 20; // as many more for each record
constexpr qint64 kMaxMischZeichen = 4000000;  // characters of the emitted runs, and
constexpr qint64 kMischZeichenJeDatensatz = 2000; // as many more for each record
// Pieces on all pages, and as many more for each node of the body and one
// for each of its characters (a word is one piece): a footer taller than
// the page would else be set again on a new page for every body node. At
// most this many pages.
constexpr qint64 kMaxSchnipsel = 1000000;
constexpr qint64 kSchnipselJeKnoten = 16;
constexpr qint64 kMaxSeiten = 50000;
} // namespace lvgrenzen

class TLVKnoten {
public:
    virtual ~TLVKnoten() = default;
    virtual std::unique_ptr<TLVKnoten> Kopie() const = 0;
};

using TLVKnotenListe = std::vector<std::unique_ptr<TLVKnoten>>;

struct TLVLauf {
    QString Text; // the text, or the field name while IstFeld is set
    bool IstFeld = false;
    int Groesse = 12; // points
    bool Fett = false, Kursiv = false, Unterstrichen = false;
    QString Bilddatei;
    double Bildbreite = 0, Bildhoehe = 0; // points
};

class TLVAbsatz : public TLVKnoten {
public:
    std::vector<TLVLauf> Laeufe;
    int Ausrichtung = 0; // 0 left, 1 right, 2 centred, 3 justified
    int EinzugLinks = 0, EinzugErsteZeile = 0, EinzugRechts = 0, AbstandVor = 0, AbstandNach = 0;
    std::vector<int> Tabulatoren;
    int Schriftgroesse = 10;    // points of the paragraph mark
    qint32 Hintergrundfarbe = -1; // 0xRRGGBB or -1
    bool MitNaechstem = false;    // "\keepn": set on the page of the node after it
    std::unique_ptr<TLVKnoten> Kopie() const override;
};

class TLVZelle {
public:
    bool RahmenOben = false, RahmenUnten = false, RahmenLinks = false, RahmenRechts = false;
    int RechterRand = 0; // twips from the left margin
    std::vector<std::unique_ptr<TLVAbsatz>> Absaetze;
    std::unique_ptr<TLVZelle> Kopie() const;
};

class TLVZeile : public TLVKnoten {
public:
    int LinkerRand = 0;
    std::vector<std::unique_ptr<TLVZelle>> Zellen;
    std::unique_ptr<TLVKnoten> Kopie() const override;
};

class TLVBand : public TLVKnoten {
public:
    int Art = 2;      // 0 data, 3 header, 4 footer, else a plain group
    int Unterart = 0; // for headers: 3 first page, 4 following pages, else every page
    QString Liste;
    QString RechnungVorher, RechnungNachher;
    TLVKnotenListe Kinder;
    // Bands are walked, never copied.
    std::unique_ptr<TLVKnoten> Kopie() const override;
};

// The paragraph itself, or every paragraph of every cell of a row.
void FuerJedenAbsatz(TLVKnoten& knoten, const std::function<void(TLVAbsatz&)>& tue);
// A paragraph marked to keep with the next node, or a row one of whose
// paragraphs is: a heading, or a line of a block that stays together.
bool BleibtBeiNaechstem(const TLVKnoten& knoten);

class TLVVorlage {
public:
    TLVVorlage();
    std::unique_ptr<TLVBand> Wurzel;
    qint32 Papierbreite = 11906, Papierhoehe = 16838;
    qint32 RandLinks = 1417, RandRechts = 1417, RandOben = 1417, RandUnten = 1417;
    qint32 Kopfabstand = 720, Fussabstand = 720;
    qint32 Tabweite = 720;

    // EFOpenError when the file cannot be read; ELVVorlage as LeseRtf.
    void LadeAusDatei(const QString& dateiname);
    // Appends the template's contents to the tree. ELVVorlage, and the tree
    // left empty, when the text is damaged beyond the reader's bounds.
    void LeseRtf(const QByteArray& text);
};

// --- merge ---------------------------------------------------------------------

class TLVDaten {
public:
    virtual ~TLVDaten() = default;
    virtual bool GeheZuDatensatz(const QString& liste, int index, bool& letzter) = 0;
    virtual void DatensatzFertig(const QString& liste) = 0;
    virtual bool FeldWert(const QString& name, QString& wert) = 0;
    virtual bool ZahlWert(const QString& name, double& wert) = 0;
    virtual bool BildWert(const QString& name, double maxBreite, double maxHoehe, QString& datei, double& breite,
                          double& hoehe);
};

class TLVErgebnis {
public:
    TLVKnotenListe Rumpf, Fuss, Kopf, KopfErsteSeite;
    bool ErsteSeiteGesetzt = false, FolgeseitenGesetzt = false;
};

class TLVRechner {
public:
    explicit TLVRechner(TLVDaten* daten) : m_daten(daten) {}
    // Runs "name := expression;" statements; "//" comments to the line end.
    void Berechne(const QString& text);
    double Auswerten(const QString& ausdruck);
    void SetzeVariable(const QString& name, double wert);
    double HoleWert(const QString& name) const;

private:
    TLVDaten* m_daten;
    QHash<QString, QString> m_variablen; // by lower-case name; values in "%.15g" with '.'
};

class TMischer {
public:
    std::unique_ptr<TLVErgebnis> Mischen(const TLVVorlage& vorlage, TLVDaten& daten);

private:
    void MischeKnoten(const TLVKnoten& knoten, TLVKnotenListe& ziel);
    void MischeKinder(const TLVBand& band, TLVKnotenListe& ziel);
    // Fills the paragraph's fields; true when it then shows only a label: it
    // has fields, all came out blank, and its own text ends with a colon.
    bool FuelleFelder(TLVAbsatz& absatz);
    QString FeldText(const QString& name);
    void Zaehle(int anzahl);
    void ZaehleDatensatz();

    TLVDaten* m_daten = nullptr;
    std::unique_ptr<TLVRechner> m_rechner;
    std::unique_ptr<TLVErgebnis> m_ergebnis;
    double m_textbreite = 0, m_texthoehe = 0;
    qint64 m_knoten = 0, m_datensaetze = 0;
    qint64 m_zeichen = 0;
};

// "1.234,57 €": rounded to `stellen` significant digits (none when 0), with
// `dezimalen` decimals, German separators whatever the locale.
QString FormatiereWaehrung(double wert, int stellen, int dezimalen);
// A number with the format of a field ("%.2f", "%.0f", ...), decimal comma
// and thousands point.
QString FormatiereZahl(double wert, const QString& format);
bool FeldnamePasst(const QString& name, const QString& schluessel);
QString FeldFormat(const QString& name, const QString& schluessel, const QString& standard);

// --- typesetter ------------------------------------------------------------------

struct TSchnipsel {
    int Art = 0; // 0 text, 1 line, 2 filled rectangle, 3 picture
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    QString Text; // the text, or the picture file
    int Stil = 0; // italic * 2 + bold
    int Groesse = 10;
    bool Unterstrichen = false;
    qint32 Farbe = 0; // 0xRRGGBB
};

struct TSeite {
    std::vector<TSchnipsel> Schnipsel;
};

struct TSatzBaustein {
    QString Text;
    int Stil = 0, Groesse = 1;
    bool Unterstrichen = false;
    double Breite = 0, Hoehe = 0;
    int Art = 0; // 0 word, 1 space, 2 tab, 3 line break, 4 picture
};

// The four Arial styles of the forms: regular, bold, italic, bold italic.
struct TFormSchriften {
    TFontLocation Datei[4];
    std::shared_ptr<const TTrueTypeFont> Schrift[4];
};

// The fonts folder below "WINDIR" first, when that is set, else the PDF
// writer's lookup of "Arial". ELVFormular "Schrift %s nicht gefunden (%s)"
// for a missing style.
TFormSchriften FormSchriftenLaden();
// "<WINDIR>/Fonts", or empty when the variable is not set.
QString WindowsSchriftOrdner();

class TSetzer {
public:
    TSetzer(const TLVVorlage& vorlage, const TFormSchriften& schriften);

    const TLVVorlage& Vorlage;
    std::vector<TSeite> Seiten;
    double Y = 0;
    double Oben = 0, Links = 0, Rechts = 0, Unten = 0;
    double Fusshoehe = 0;
    double ZusatzErsteSeite = 0, ZusatzFolgeseiten = 0;
    const TLVKnotenListe* KopfFolgeseiten = nullptr;
    double MaxBildhoehe = 1e9;
    TFormSchriften Schriften;

    double SetzeAbsatz(const TLVAbsatz& absatz, double links, double rechts, double y, TSeite* seite);
    double SetzeTabellenzeile(const TLVZeile& zeile, double y, TSeite* seite);
    double SetzeKnoten(const TLVKnoten& knoten, double y, TSeite* seite);
    void SetzeRumpf(const TLVKnotenListe& knoten);
    void NeueSeite();
    TSeite& AktuelleSeite();
    void SetzeFuss(const TLVKnotenListe& knoten, TSeite& seite, int seitennummer, int seitenzahl);
    double NaechsterTab(double x, const TLVAbsatz& absatz, double xLinks, double spalteLinks) const;
    double TextBreite(const QString& text, int stil, int groesse) const;
    // After the pages were cleared for a second layout.
    void SeitenVerworfen() { m_schnipsel = 0; }
    // The pieces the pages may hold: set from the body's nodes.
    qint64 MaxSchnipsel = lvgrenzen::kMaxSchnipsel;

private:
    qint64 m_schnipsel = 0;
    double SetzeZeile(const std::vector<TSatzBaustein>& bausteine, size_t von, size_t bis, const TLVAbsatz& absatz,
                      double xStart, double xLinks, double xRechts, double spalteLinks, double y, TSeite* seite);
};

// Lays the merge result out into the page writer's pages (A4, one recorded
// page per form page), letterhead included when one is given.
void SetzeFormular(const TLVVorlage& vorlage, const TLVErgebnis& ergebnis, const TBriefkopf* briefkopf,
                   TPagePrinter& drucker);
// Lays out and writes the PDF; raises when a font is missing or the file
// cannot be written (the previous file then stays).
void SchreibeFormularPdf(const TLVVorlage& vorlage, const TLVErgebnis& ergebnis, const QString& dateiname,
                         const TBriefkopf* briefkopf = nullptr);
// The recorded pages of a form: the page writer at 720 dpi, a tenth of a point.
std::unique_ptr<TPagePrinter> NeuerFormularDrucker();

// --- letterhead on the page ----------------------------------------------------------

// Left, top, right, bottom in points; empty when right <= left or bottom <= top.
struct TRechteck {
    double Links = 0, Oben = 0, Rechts = 0, Unten = 0;
    bool Leer() const { return Rechts <= Links || Unten <= Oben; }
};

QStringList TextZeilen(const QString& text);
double BriefkopfAbsenderHoehe(const TBriefkopf& b);
double BriefkopfTextBreite(const TBriefkopf& b, const TSetzer& setzer);
double BriefkopfKopfHoehe(const TBriefkopf& b);
double BriefkopfFussHoehe(const TBriefkopf& b);
void BriefkopfRechtecke(const TBriefkopf& b, const TSetzer& setzer, TRechteck& logo, TRechteck& text);
bool RechteckeUeberlappen(const TRechteck& a, const TRechteck& b, double toleranz);
// 0 other, 1 Facebook, 2 Instagram, 3 WhatsApp, 4 YouTube, 5 LinkedIn, 6 Google.
int LinkArt(const QString& url);
constexpr int kLinkArten = 7;
// Our own 96 x 96 RGB symbol of a link kind.
QImage LinkSymbol(int art);
// The symbols of the kinds the links use; null for the others.
struct TLinkSymbole {
    QImage Bild[kLinkArten];
};
void LinkSymboleLaden(const TBriefkopf& b, TLinkSymbole& symbole);
// Draws the letterhead on the current page of the canvas; `logo` null for none.
void ZeichneBriefkopf(TPWCanvas& seite, const TBriefkopf& b, const QImage& logo, const TSetzer& setzer, bool mitKopf,
                      double fussOben, const TLinkSymbole& symbole);
// The one-page preview of the letterhead editor.
void BriefkopfVorschauPdf(const TBriefkopf& b, const QString& dateiname);
