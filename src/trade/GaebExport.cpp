/*
 * Builds a tender document from a project's titles and positions, either as fixed-width GAEB 90
 * records or as GAEB DA XML. Titelliste and Positionen first reduce the project's lists to the
 * entries of the expected type, and both builders walk those lists in order. On the GAEB 90 side
 * each text passes Gaeb90Text before it is cut to a width, and each amount passes Gaeb90Ziffern; a
 * figure that does not fit raises and ends the export. On the XML side the lines collect in a
 * TGaebXmlZeilen, and one counter, handed from call to call, supplies the IDs. The export
 * functions add the current project and the clock, and save the finished bytes.
 */
#include "trade/GaebExport.h"

#include "datapool/vubBetraege.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "foundation/SysUtils.h"
#include "foundation/Win1252.h"
#include "foundation/cadfunctions.h"
#include "lv/LVProjektDaten.h"
#include "project/Projekt.h"
#include "trade/Anfragehilfen.h"
#include "trade/GaebXmlZeilen.h"

#include <QRegularExpression>
#include <QStringList>

#include <charconv>
#include <map>
#include <cmath>
#include <vector>

// A const at namespace scope has internal linkage by default. The extern declaration in the
// included header is what makes these two visible to other units, so they must stay outside the
// unnamed namespace below.
const char* const kGaebNamespace30 = "http://www.gaeb.de/GAEB_DA_XML/200407";
const char* const kGaebNamespace93 = "http://www.gaeb.de/GAEB_DA_XML/DA93/3.3";

namespace {

// --- GAEB 90 -----------------------------------------------------------------

constexpr int kDatenBreite = 74;
// With the five characters of "26   " in front, a piece takes 60 of the 74 data columns, so Breite
// has nothing to cut from it.
constexpr int kLangtextBreite = 55;
// The 74 data columns less the two digits of the record type.
constexpr int kNameBreite = 72;

// The titles in project order, entries of another type skipped. Title numbers come from the index
// in this result, so a skipped entry leaves no gap. A missing title list gives an empty result.
// The pointers are borrowed from the project and hold as long as its list is unchanged.
std::vector<const TVubTitel*> Titelliste(const TProjekt& projekt)
{
    std::vector<const TVubTitel*> titel;
    for (int i = 0; projekt.LVTitel && i < projekt.LVTitel->Count(); ++i)
        if (const auto* t = dynamic_cast<const TVubTitel*>(projekt.LVTitel->Items(i)))
            titel.push_back(t);
    return titel;
}

// The same filter for one title. Text positions are still included; the builders tell them apart
// with IstTextposition.
std::vector<const TVubPosition*> Positionen(const TVubTitel& titel)
{
    std::vector<const TVubPosition*> positionen;
    for (int k = 0; k < titel.Count(); ++k)
        if (const auto* p = dynamic_cast<const TVubPosition*>(titel.Items(k)))
            positionen.push_back(p);
    return positionen;
}

// Ends the whole export, since nothing in this file catches it. The noreturn mark lets Ziffern and
// Zweistellig carry on after the call as if the value fitted.
[[noreturn]] void PasstNicht(const QString& was, const QString& feld)
{
    throw Exception(Format(TranslateFormat(QStringLiteral("GAEB 90: %s passt nicht in das Feld %s - Export abgebrochen.")),
                           {was, feld}));
}

// Gaeb90Ziffern with an exception in place of false; `was` and `feld` only serve the message.
QString Ziffern(double betrag, int stellen, int dezimalen, const QString& was, const QString& feld)
{
    QString z;
    if (!Gaeb90Ziffern(betrag, stellen, dezimalen, z))
        PasstNicht(was, feld);
    return z;
}

// 7 gives "07", 99 is the last number that fits, and 100 raises, because a third digit would shift
// everything after it in the record.
QString Zweistellig(int nummer, const QString& was, const QString& feld)
{
    if (nummer > 99)
        PasstNicht(was, feld);
    return PadLeftZeros(nummer, 2);
}

// Exactly `breite` characters: a longer text is cut without notice, a shorter one filled with
// blanks. A value that must not be cut has to be checked before it gets here.
QString Breite(const QString& text, int breite)
{
    return text.left(breite).leftJustified(breite, QLatin1Char(' '));
}

// A long-text line in pieces of at most 55 characters, broken after the
// last blank, comma or point where there is one.
QStringList LangtextStuecke(const QString& zeile)
{
    // An empty line comes back as one empty piece, so a blank line of the long text keeps its own
    // record.
    if (zeile.size() <= kLangtextBreite)
        return {zeile};
    QStringList stuecke;
    QString rest = zeile;
    while (!rest.isEmpty()) {
        if (rest.size() <= kLangtextBreite) {
            stuecke << rest;
            break;
        }
        // Without a break character the piece is cut hard at 55. With 60 characters and the last
        // blank at index 50, `ende` becomes 51: the first piece keeps the blank and 9 characters
        // remain. `ende` is at least 1, so the loop always advances.
        qsizetype ende = kLangtextBreite;
        for (qsizetype i = kLangtextBreite - 1; i >= 0; --i) {
            const QChar c = rest[i];
            if (c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('.')) {
                ende = i + 1;
                break;
            }
        }
        stuecke << rest.left(ende);
        // The trim keeps the next record from starting with blanks. If only blanks remain, the
        // rest is empty and no further record is opened.
        rest = PascalTrim(rest.mid(ende));
    }
    return stuecke;
}

// Lines as a text list holds them: a line break at the very end opens no
// further line.
QStringList Zeilen(const QString& text)
{
    // CR LF stands first in the pattern, so it counts as one break and not as two with an empty
    // line between.
    QStringList zeilen = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Only one empty entry goes: "a\r\n\r\n" splits into "a", "", "" and leaves "a" and a blank
    // line. An empty text gives no lines at all.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

// Must run before Gaeb90Text, which treats a tab as a control character and would leave a single
// blank.
QString OhneTabs(QString zeile)
{
    return zeile.replace(QLatin1Char('\t'), QString(8, QLatin1Char(' ')));
}

// A remark (the introduction of the LV, a text position under its title):
// record 20, then its lines as records 26, a long line going on in further
// records, broken where a word ends. No number, quantity or price.
void Hinweistext(QStringList& saetze, const QStringList& zeilen)
{
    saetze << QStringLiteral("20");
    for (const QString& zeile : zeilen)
        for (const QString& stueck : LangtextStuecke(Gaeb90Text(zeile)))
            saetze << QStringLiteral("26") + stueck;
}

// What a text position says: its short text as the heading, then its long
// text, as the offer prints it.
QStringList Textzeilen(const TVubPosition& position)
{
    QStringList zeilen;
    if (!PascalTrim(position.Name).isEmpty())
        zeilen << position.Name;
    for (const QString& zeile : position.Langtext)
        zeilen << OhneTabs(zeile);
    return zeilen;
}

// The project's info text as far as it leads into the positions: the
// greeting that closes the letter belongs to the offer's end, not to the LV.
QString Vortext(const TProjekt& projekt)
{
    // Expects bare LF line ends. A CR LF would turn into CR CR LF, which Textelement, cutting at
    // CR, would show as an extra blank paragraph.
    return TeileInfotext(projekt.Infotext).Vortext.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// --- GAEB XML 3.0 --------------------------------------------------------------

// The first n characters (a surrogate pair counts as one).
QString ErsteZeichen(const QString& text, int n)
{
    // Counts code points but cuts by code units, so a pair is kept whole or left out; half a pair
    // has no valid UTF-8 form.
    qsizetype schnitt = 0;
    for (int i = 0; i < n && schnitt < text.size(); ++i)
        schnitt += (text[schnitt].isHighSurrogate() && schnitt + 1 < text.size()) ? 2 : 1;
    return text.left(schnitt);
}

// The paragraphs of a text: one per line cut at CR, "<p />" for a blank one.
void Textelement(TGaebXmlZeilen& x, const QString& name, const QString& text)
{
    x.Zeile(0, u'<' + name + u'>');
    // Example: "A\r\n\r\nB\r\n" splits into "A", "\nB"-style pieces whose leading LF is removed
    // below, giving A, a blank paragraph and B. A LF without a CR is no break and stays inside its
    // paragraph.
    QStringList zeilen = text.split(QLatin1Char('\r'));
    for (qsizetype i = 1; i < zeilen.size(); ++i)
        if (zeilen[i].startsWith(QLatin1Char('\n')))
            zeilen[i].remove(0, 1);
    if (zeilen.last().isEmpty())
        zeilen.removeLast();
    for (const QString& zeile : zeilen) {
        if (PascalTrim(zeile).isEmpty()) {
            x.Zeile(0, QStringLiteral("<p />"));
        } else {
            x.Zeile(0, QStringLiteral("<p>"));
            x.Zeile(0, QStringLiteral("<span>") + XmlEscape(zeile) + QStringLiteral("</span>"));
            x.Zeile(0, QStringLiteral("</p>"));
        }
    }
    x.Zeile(0, QStringLiteral("</") + name + u'>');
    x.Zeile(0, QString());
}

// Counts up first, so the first ID is "ID000001". All elements of one document must share the same
// counter, since XML IDs have to be unique within it.
QString Kennung(int& zaehler)
{
    return QStringLiteral("ID") + PadLeftZeros(++zaehler, 6);
}

// A remark: text only, without number, quantity or price.
void Hinweis(TGaebXmlZeilen& x, int& zaehler, const QString& text)
{
    // Takes the next ID from the shared counter. The closing tags below mirror the opening ones in
    // reverse; the line writer does not check nesting.
    x.Zeile(0, QStringLiteral("<Remark ID=\"%1\">").arg(Kennung(zaehler)));
    for (const char* zeile : {"<Description>", "<CompleteText>", "<DetailTxt>"})
        x.Zeile(0, QLatin1String(zeile));
    Textelement(x, QStringLiteral("Text"), text);
    for (const char* zeile : {"</DetailTxt>", "</CompleteText>", "</Description>", "</Remark>"})
        x.Zeile(0, QLatin1String(zeile));
}

// BuildGaebXml30 takes a reference and cannot test for a missing project itself, so the test
// happens here, before the pointer is dereferenced.
const TProjekt& ProjektFuerExport()
{
    if (!AktuellesProjekt)
        throw Exception(Translate(QStringLiteral("Keine Gaeb Ausgabe ohne Projekt")));
    return *AktuellesProjekt;
}

// One character as GAEB 90 carries it: ASCII as it is, a control character
// as a blank; what the record cannot carry spelled as a German reader
// writes it on a typewriter, a letter with a mark without it (é, č), a
// ligature or a superscript as its plain letters (ﬁ, ²); "?" for the rest.
QString Gaeb90Zeichen(char32_t c)
{
    // Looked up before the decomposition below, which would reduce "ä" to "a" instead of "ae" and
    // could not resolve "½", whose fraction slash is not ASCII. The table is built once, on the
    // first call.
    static const std::map<char32_t, const char*> kSchreibungen = {
        {U'Ä', "Ae"},  {U'Ö', "Oe"},  {U'Ü', "Ue"},   {U'ä', "ae"},     {U'ö', "oe"},  {U'ü', "ue"},  {U'ß', "ss"},
        {U'ẞ', "SS"},  {U'Æ', "AE"},  {U'æ', "ae"},   {U'Œ', "OE"},     {U'œ', "oe"},  {U'Ø', "D"},   {U'ø', "D"},
        {U'⌀', "D"},   {U'Ł', "L"},   {U'ł', "l"},    {U'Đ', "D"},      {U'đ', "d"},   {U'Þ', "Th"},  {U'þ', "th"},
        {U'ð', "d"},   {U'ı', "i"},   {U'€', "EUR"},  {U'£', "GBP"},    {U'×', "x"},   {U'÷', ":"},   {U'±', "+/-"},
        {U'µ', "u"},   {U'μ', "u"},   {U'‰', "Promille"}, {U'–', "-"},  {U'—', "-"},   {U'‑', "-"},   {U'−', "-"},
        {U'‘', "'"},   {U'’', "'"},   {U'‚', "'"},    {U'‹', "'"},      {U'›', "'"},   {U'“', "\""}, {U'”', "\""},
        {U'„', "\""}, {U'«', "\""}, {U'»', "\""},  {U'•', "*"},      {U'·', "."},   {U'§', "Par."}, {U'©', "(c)"},
        {U'®', "(R)"}, {U'¼', "1/4"}, {U'½', "1/2"},  {U'¾', "3/4"},    {U'≤', "<="},  {U'≥', ">="},  {U'≈', "ca."},
        {U'→', "->"},  {U'⁄', "/"},   {U'¬', "-"},    {U'¦', "|"},      {U'¢', "ct"},  {U'¿', "?"},   {U'¡', "!"},
    };
    // Covers tab, CR and LF as well as DEL and the range up to 0x9f, so a line break inside a name
    // cannot split a record.
    if (c < 0x20 || (c >= 0x7f && c < 0xa0))
        return QStringLiteral(" ");
    if (c < 0x7f)
        return QString(QChar(char16_t(c)));
    if (const auto s = kSchreibungen.find(c); s != kSchreibungen.end())
        return QLatin1String(s->second);
    QString einfach;
    // Compatibility decomposition splits a character into its parts: "é" becomes "e" and a
    // combining accent, which is skipped, and "²" becomes "2".
    for (const QChar z : QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD)) {
        if (z.category() == QChar::Mark_NonSpacing)
            continue;
        // One part outside ASCII makes the whole character "?", rather than leaving a partial
        // spelling.
        if (z.unicode() < 0x20 || z.unicode() >= 0x7f)
            return QStringLiteral("?");
        einfach += z;
    }
    return einfach.isEmpty() ? QStringLiteral("?") : einfach;
}

} // namespace

// Example with 8 and 3: 2.3 prints as "2.3", is split into "2" and "3", and gives "00000002" +
// "300". When it answers false, `ziffern` is left as it was.
bool Gaeb90Ziffern(double betrag, int stellen, int dezimalen, QString& ziffern)
{
    if (!std::isfinite(betrag) || betrag < 0)
        return false;
    // Rounded, never cut: 2.3456 with three decimals is 2.346.
    betrag = RundeKaufmaennisch(betrag, dezimalen);
    if (betrag == 0)
        betrag = 0; // no "-0"
    // The shortest text that reads back as the amount: 2.3 is "2.3", never "2.2999...".
    char puffer[400];
    // Fixed notation avoids an exponent, and 400 characters hold even the largest double, which
    // has 309 integer digits.
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, betrag, std::chars_format::fixed);
    if (fehler != std::errc())
        return false;
    const QString text = QString::fromLatin1(puffer, ende - puffer);
    const qsizetype punkt = text.indexOf(QLatin1Char('.'));
    const QString ganz = punkt < 0 ? text : text.left(punkt);
    const QString nachkomma = punkt < 0 ? QString() : text.mid(punkt + 1);
    // Tested after rounding, because rounding can add a digit: 99999999.999 with two decimals
    // becomes 100000000 and no longer fits 8 digits.
    if (ganz.size() > stellen)
        return false;
    ziffern = ganz.rightJustified(stellen, QLatin1Char('0')) +
              nachkomma.left(dezimalen).leftJustified(dezimalen, QLatin1Char('0'));
    return true;
}

// The result can be longer than the input ("ß" gives two characters, "€" three), so callers
// convert first and measure or cut afterwards.
QString Gaeb90Text(const QString& text)
{
    QString result;
    result.reserve(text.size() + 8);
    for (const char32_t c : text.toUcs4()) {
        if (c == U'°') {
            // "45°" reads "45 Grad".
            if (!result.isEmpty() && !result.endsWith(QLatin1Char(' ')))
                result += QLatin1Char(' ');
            result += QLatin1String("Grad");
        } else {
            result += Gaeb90Zeichen(c);
        }
    }
    return result;
}

// Collects the records without padding or numbers; both are added in the last loop. Everything
// that can be refused is checked before the bytes exist.
QByteArray BuildGaeb90(const TProjekt* projekt, const QDate& heute)
{
    if (!projekt)
        throw Exception(Translate(QStringLiteral("Keine Gaeb Ausgabe ohne Projekt")));
    if (!projekt->LVTitel)
        throw Exception(Translate(QStringLiteral("Keine Gaeb Ausgabe ohne Titel und Positionen")));

    QStringList saetze;
    saetze << QStringLiteral("00        83L") + QString(49, QLatin1Char(' ')) + QStringLiteral("11PP0000090");
    saetze << QStringLiteral("01") + Breite(QStringLiteral("Projekt aus dem Nox Tegmora"), 36) +
                  heute.toString(QStringLiteral("dd.MM.yy")) + QString(25, QLatin1Char(' ')) + u'X';
    saetze << QStringLiteral("02") << QStringLiteral("03") << QStringLiteral("08EUR   Euro");

    const QString vortext = Vortext(*projekt);
    // Without an introduction no record 20 is written, whereas the XML builder writes its remark
    // even when the text is empty.
    if (!vortext.isEmpty())
        Hinweistext(saetze, Zeilen(vortext));

    int anzahlPositionen = 0;
    const std::vector<const TVubTitel*> titelliste = Titelliste(*projekt);
    for (size_t t = 0; t < titelliste.size(); ++t) {
        const int titelnummer = int(t) + 1;
        const QString tt = Zweistellig(titelnummer, QStringLiteral("Titel %1").arg(titelnummer), QStringLiteral("OZ"));
        saetze << QStringLiteral("11") + tt;
        saetze << QStringLiteral("12") + Gaeb90Text(titelliste[t]->Name).left(kNameBreite);
        int positionsnummer = 0;
        for (const TVubPosition* p : Positionen(*titelliste[t])) {
            const TVubPosition& position = *p;
            // Handled before the number goes up, so a text between two positions leaves them
            // numbered 01 and 02, and it is not counted in record 99.
            if (IstTextposition(position)) {
                Hinweistext(saetze, Textzeilen(position));
                continue;
            }
            ++positionsnummer;
            const QString oz =
                tt + Zweistellig(positionsnummer, QStringLiteral("Position %1 in Titel %2").arg(positionsnummer).arg(tt),
                                 QStringLiteral("OZ"));
            const QString was = QStringLiteral("Position ") + oz;
            // The figures of the printed LV, checked in the order of the fields.
            const QString menge = Ziffern(LVMenge(position), 8, 3, was, QStringLiteral("Menge"));
            const QString ep = Ziffern(LVEinheitspreis(position), 8, 2, was, QStringLiteral("Einheitspreis"));
            const QString gp = Ziffern(LVGesamtpreis(position), 10, 2, was, QStringLiteral("Gesamtbetrag"));
            // The unit is cut to four characters after conversion, so "m²" counts as "m2" and the
            // field holds four bytes at most.
            saetze << QStringLiteral("21") + oz + QString(5, QLatin1Char(' ')) + QStringLiteral("NNN") +
                          QString(9, QLatin1Char(' ')) + menge + Gaeb90Text(position.Mengeneinheit).left(4);
            saetze << QStringLiteral("23") + oz + QString(6, QLatin1Char(' ')) + ep + QStringLiteral("  ") + gp;
            saetze << QStringLiteral("25") + Gaeb90Text(position.Name).left(kNameBreite);
            for (const QString& zeile : position.Langtext)
                for (const QString& stueck : LangtextStuecke(Gaeb90Text(OhneTabs(zeile))))
                    saetze << QStringLiteral("26   ") + stueck;
            ++anzahlPositionen;
        }
        saetze << QStringLiteral("31") + tt;
    }
    // Two digits and 67 blanks put the count in columns 70 to 74, directly before the record
    // number.
    saetze << QStringLiteral("99") + QString(67, QLatin1Char(' ')) + PadLeftZeros(anzahlPositionen, 5);

    QByteArray bytes;
    bytes.reserve(saetze.size() * 82);
    for (qsizetype i = 0; i < saetze.size(); ++i) {
        // The index supplies the running number, starting at 000001. Since the texts are ASCII by
        // now, 74 characters and six digits become 80 bytes.
        bytes += ToWin1252(Breite(saetze[i], kDatenBreite) + PadLeftZeros(int(i) + 1, 6));
        bytes += "\r\n";
    }
    return bytes;
}

void ExportGaeb90(const QString& fileName)
{
    // The bytes are built before the save function is entered, so an exception from the builder
    // leaves the target file untouched. BuildGaeb90 itself checks for a null project.
    SaveFileAtomically(fileName, BuildGaeb90(AktuellesProjekt, QDate::currentDate()));
}

// Unlike GAEB 90, a project without a title list is accepted and gives a document without titles.
// No digit field limits the amounts, so a negative one is written as it is.
QByteArray BuildGaebXml30(const TProjekt& projekt, const QDateTime& jetzt)
{
    TGaebXmlZeilen x;
    int zaehler = 0;
    // Escaped once here and used in three elements, because Element writes its value unchanged.
    const QString name = XmlEscape(projekt.Name);
    x.Zeile(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    x.Zeile(0, QStringLiteral("<!--  created by Tembric Orvex Tegmora -->"));
    x.Zeile(0, QStringLiteral("<GAEB xmlns=\"%1\">").arg(QLatin1String(kGaebNamespace30)));
    x.Zeile(2, QStringLiteral("<GAEBInfo>"));
    x.Element(3, QStringLiteral("Version"), QStringLiteral("3.0"));
    x.Element(3, QStringLiteral("VersDate"), QStringLiteral("2009-12"));
    x.Element(3, QStringLiteral("Date"), jetzt.date().toString(QStringLiteral("yyyy-MM-dd")));
    x.Element(3, QStringLiteral("Time"), jetzt.time().toString(QStringLiteral("HH:mm:ss")));
    x.Element(3, QStringLiteral("ProgSystem"), QStringLiteral("Nox Systems"));
    x.Element(3, QStringLiteral("ProgName"), QStringLiteral("Tembric Orvex Tegmora"));
    x.Zeile(1, QStringLiteral("</GAEBInfo>"));
    x.Zeile(1, QStringLiteral("<PrjInfo>"));
    x.Element(3, QStringLiteral("NamePrj"), name);
    const QString vortext = Vortext(projekt);
    Textelement(x, QStringLiteral("Descrip"), vortext);
    for (const char* zeile : {"</PrjInfo>", "<Award>", "<DP>83</DP>", "<AwardInfo>", "<Cur>EUR</Cur>",
                              "<CurLbl>Euro</CurLbl>", "</AwardInfo>"})
        x.Zeile(0, QLatin1String(zeile));
    x.Zeile(0, QStringLiteral("<BoQ ID=\"%1\">").arg(Kennung(zaehler)));
    x.Zeile(0, QStringLiteral("<BoQInfo>"));
    x.Element(0, QStringLiteral("Name"), name);
    x.Element(0, QStringLiteral("LblBoQ"), name);
    for (const char* zeile : {"<OutlCompl>DetailTxt</OutlCompl>", "<BoQBkdn>", "<Type>BoQLevel</Type>",
                              "<LblBoQBkdn>Titel</LblBoQBkdn>", "<Length>3</Length>", "<Num>No</Num>", "</BoQBkdn>",
                              "</BoQInfo>", "<BoQBody>"})
        x.Zeile(0, QLatin1String(zeile));
    Hinweis(x, zaehler, vortext);

    const std::vector<const TVubTitel*> titelliste = Titelliste(projekt);
    for (size_t t = 0; t < titelliste.size(); ++t) {
        // Three digits, and a longer number in full.
        x.Zeile(0, QStringLiteral("<BoQCtgy ID=\"%1\" RNoPart=\"%2\">")
                       .arg(Kennung(zaehler), PadLeftZeros(int(t), 3)));
        x.Zeile(0, QStringLiteral("<LblTx><p><span>") + XmlEscape(titelliste[t]->Name) + QStringLiteral("</span></p></LblTx>"));
        x.Zeile(0, QStringLiteral("<BoQBody>"));
        x.Zeile(0, QStringLiteral("<Itemlist>"));
        int i = 0;
        for (const TVubPosition* position : Positionen(*titelliste[t])) {
            const TVubPosition& p = *position;
            if (IstTextposition(p)) {
                // Joined with CR LF because Textelement separates paragraphs at CR; with LF alone
                // the lines would run together in one paragraph.
                Hinweis(x, zaehler, Textzeilen(p).join(QStringLiteral("\r\n")));
                continue;
            }
            x.Zeile(0, QStringLiteral("<Item ID=\"%1\" RNoPart=\"%2\">").arg(Kennung(zaehler), PadLeftZeros(i++, 2)));
            // The figures of the printed LV: Qty × UP gives IT to the cent.
            x.Element(0, QStringLiteral("Qty"), QString::number(LVMenge(p), 'f', kLVMengeDezimalen));
            // Cut first, escaped second: the other way round, the cut could fall inside an entity
            // such as "&amp;" and damage the XML.
            x.Element(0, QStringLiteral("QU"), XmlEscape(ErsteZeichen(p.Mengeneinheit, 4)));
            x.Element(0, QStringLiteral("UP"), QString::number(LVEinheitspreis(p), 'f', 3));
            x.Element(0, QStringLiteral("IT"), QString::number(LVGesamtpreis(p), 'f', 2));
            for (const char* zeile : {"<Description>", "<CompleteText>", "<DetailTxt>"})
                x.Zeile(0, QLatin1String(zeile));
            Textelement(x, QStringLiteral("Text"), p.Langtext.join(QStringLiteral("\r\n")));
            for (const char* zeile : {"</DetailTxt>", "</CompleteText>", "</Description>", "</Item>"})
                x.Zeile(0, QLatin1String(zeile));
        }
        for (const char* zeile : {"</Itemlist>", "</BoQBody>", "</BoQCtgy>"})
            x.Zeile(0, QLatin1String(zeile));
    }
    for (const char* zeile : {"</BoQBody>", "</BoQ>", "</Award>", "</GAEB>"})
        x.Zeile(0, QLatin1String(zeile));
    // The conversion to UTF-8 matches the encoding named in the XML declaration.
    return x.Bytes();
}

void ExportGaebXml30(const QString& fileName)
{
    SaveFileAtomically(fileName, BuildGaebXml30(ProjektFuerExport(), QDateTime::currentDateTime()));
}
