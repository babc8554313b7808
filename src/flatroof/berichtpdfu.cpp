/*
 * Reports are built here as a list of marked text lines, which is then typeset page by page. The
 * AddBericht functions append lines to the caller's list, and RenderBericht reads each marker back
 * and passes the rest of the line to TSatz. The methods of TSatz share the cursor Y, the column
 * layout and the remembered header row. Measuring depends on the canvas's current font, so a font
 * must be set before text is wrapped or a line height is taken. Helpers for file names, value
 * formatting and polygon areas stand at the end.
 */
#include "flatroof/berichtpdfu.h"

#include "foundation/PageWrt.h"
#include "foundation/platformPaths.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

const QString BerichtHaftungsText = QStringLiteral(
    "Trotz größter Sorgfalt ist die Richtigkeit und Vollständigkeit der Berechnungsergebnisse nicht zu 100% "
    "sicherzustellen und entbindet daher den Fachplaner, Handwerker oder Architekten nicht von dessen Prüfpflicht! "
    "Aufgrund besonderer örtlicher und baulicher Gegebenheiten mit ungünstigeren Objektdaten kann ein "
    "Sondernachweis erforderlich sein.");

namespace {

// Besides being the character to trim, the blank is the kind that GetBerichtZeilenArt returns for
// plain text.
const QChar kBlank = QLatin1Char(' ');
const QChar kTab = QLatin1Char('\t');

// The lines of a text as a string list reads them: CR LF, CR or LF end a
// line, and a break at the very end opens no further line.
QStringList TextZeilen(const QString& text)
{
    // CR LF comes first in the pattern so that the pair counts as one break: "a\r\nb" gives two
    // lines, not three.
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    QStringList zeilen = text.split(umbruch);
    // "a\n" splits into "a" and an empty string, which is dropped. The size check keeps the single
    // empty string that an empty text yields.
    if (zeilen.size() > 1 && zeilen.back().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

void AddMitMarke(QStringList& zeilen, const QString& marke, const QString& text)
{
    // An empty text still yields one line holding just the marker, which is later set as an empty
    // line of full height. AddBerichtText, by contrast, adds nothing for an empty text.
    if (text.isEmpty()) {
        zeilen.append(marke);
        return;
    }
    for (const QString& z : TextZeilen(text))
        zeilen.append(marke + z);
}

bool NurBlanks(const QString& s)
{
    // True for an empty string as well; WrapBerichtText relies on this to stop when no text
    // remains.
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c == kBlank; });
}

int FuehrendeBlanks(const QString& s)
{
    int n = 0;
    while (n < s.size() && s.at(n) == kBlank)
        ++n;
    return n;
}

QString OhneFuehrendeBlanks(const QString& s)
{
    return s.mid(FuehrendeBlanks(s));
}

QString OhneEndBlanks(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == kBlank)
        --n;
    return s.left(n);
}

// Trims U+0020 at both ends but leaves TABs and line breaks, unlike QString::trimmed. A string of
// blanks ends with a == b and gives an empty result.
QString Blanks(const QString& s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == kBlank)
        ++a;
    while (b > a && s.at(b - 1) == kBlank)
        --b;
    return s.mid(a, b - a);
}

// The "Projekt" row and the running header both take the name from here, so they agree on the
// replacement for an empty name.
QString ProjektOderOhne(const QString& projektname)
{
    const QString p = Blanks(projektname);
    return p.isEmpty() ? QStringLiteral("ohne Projektname") : p;
}

} // namespace

// Leading whitespace stays, since it carries the indent. A text of whitespace alone becomes empty,
// for which AddBerichtText adds no line.
QString BerichtOhneEnde(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && (text.at(n - 1) == kBlank || text.at(n - 1) == kTab || text.at(n - 1) == QLatin1Char('\r') ||
                     text.at(n - 1) == QLatin1Char('\n')))
        --n;
    return text.left(n);
}

void AddBerichtProjektWerte(QStringList& zeilen, const QString& projektname)
{
    AddBerichtWert(zeilen, QStringLiteral("Projekt"), ProjektOderOhne(projektname));
    AddBerichtWert(zeilen, QStringLiteral("Datum"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

// Titles and headings go in as one entry and are not split at line breaks, unlike bold,
// fixed-pitch and plain text.
void AddBerichtTitel(QStringList& zeilen, const QString& text)
{
    zeilen.append(QStringLiteral("#T ") + text);
}

void AddBerichtUeberschrift(QStringList& zeilen, const QString& text)
{
    zeilen.append(QStringLiteral("#U ") + text);
}

void AddBerichtText(QStringList& zeilen, const QString& text)
{
    if (text.isEmpty())
        return;
    // Without the blank, a text line "#S" would be taken for a page break. WrapBerichtText repeats
    // the added blank as the indent of continuation lines.
    for (const QString& z : TextZeilen(text))
        zeilen.append(z.startsWith(QLatin1Char('#')) ? kBlank + z : z);
}

void AddBerichtFett(QStringList& zeilen, const QString& text)
{
    AddMitMarke(zeilen, QStringLiteral("#F "), text);
}

void AddBerichtFest(QStringList& zeilen, const QString& text)
{
    AddMitMarke(zeilen, QStringLiteral("#P "), text);
}

void AddBerichtLeerzeile(QStringList& zeilen)
{
    // An empty entry reads as plain text without content, for which RenderBericht moves down by
    // half a line height.
    zeilen.append(QString());
}

void AddBerichtSeitenumbruch(QStringList& zeilen)
{
    zeilen.append(QStringLiteral("#S"));
}

// Each width is a text in millimetres with an optional "<" or ">" for the alignment; SetSpalten
// parses it. The layout must precede the rows it is meant for.
void AddBerichtSpalten(QStringList& zeilen, const QStringList& breiten)
{
    zeilen.append(QStringLiteral("#B ") + JoinBerichtZellen(breiten));
}

void AddBerichtKopfzeile(QStringList& zeilen, const QStringList& zellen)
{
    zeilen.append(QStringLiteral("#K ") + JoinBerichtZellen(zellen));
}

void AddBerichtZeile(QStringList& zeilen, const QStringList& zellen)
{
    zeilen.append(QStringLiteral("#Z ") + JoinBerichtZellen(zellen));
}

void AddBerichtSummenzeile(QStringList& zeilen, const QStringList& zellen)
{
    zeilen.append(QStringLiteral("#Y ") + JoinBerichtZellen(zellen));
}

void AddBerichtWert(QStringList& zeilen, const QString& bezeichnung, const QString& wert)
{
    // The two cells are joined directly, without the replacement of line breaks that
    // JoinBerichtZellen does, so both arguments are expected to be single-line.
    zeilen.append(QStringLiteral("#Z ") + bezeichnung + kTab + wert);
}

void AddBerichtHinweis(QStringList& zeilen)
{
    AddBerichtLeerzeile(zeilen);
    AddBerichtUeberschrift(zeilen, QStringLiteral("Hinweis"));
    AddBerichtText(zeilen, BerichtHaftungsText);
}

QString JoinBerichtZellen(const QStringList& zellen)
{
    QString s;
    for (qsizetype i = 0; i < zellen.size(); ++i) {
        // Separators stand between cells and empty cells are kept, so positions hold: "a", "" and
        // "c" become a, TAB, TAB, c.
        if (i > 0)
            s += kTab;
        QString z = zellen[i];
        // The replacement works on a copy, so the caller's cells stay as they are. CR LF becomes
        // two blanks.
        z.replace(QLatin1Char('\r'), kBlank);
        z.replace(QLatin1Char('\n'), kBlank);
        s += z;
    }
    return s;
}

QChar GetBerichtZeilenArt(const QString& zeile)
{
    if (zeile.size() < 2 || zeile.at(0) != QLatin1Char('#'))
        return kBlank;
    const QChar m = zeile.at(1);
    if (!QStringLiteral("BFKPSTUYZ").contains(m))
        return kBlank;
    // The third character must be a blank if there is one: "#T" and "#T Dach" are titles, while
    // "#Titel" is plain text.
    if (zeile.size() > 2 && zeile.at(2) != kBlank)
        return kBlank;
    return m;
}

QString StripBerichtZeilenArt(const QString& zeile)
{
    // Just one blank after the marker is cut off, so further leading blanks survive as indent. For
    // the two-character "#S", mid(3) lies past the end and gives an empty string.
    return GetBerichtZeilenArt(zeile) == kBlank ? zeile : zeile.mid(3);
}

// --- typesetting -------------------------------------------------------------------

void WrapBerichtText(Canvas& canvas, const QString& text, int breite, const QString& praefix, QStringList& ausgabe)
{
    ausgabe.clear();
    // Two leading blanks in the text and a prefix of two blanks make continuation lines start with
    // four.
    const QString einzug = text.left(FuehrendeBlanks(text)) + praefix;
    auto passt = [&](const QString& s) { return canvas.TextWidth(s) <= breite; };
    QString rest = text;
    qsizetype restEinzug = 0; // the indent's share at the front of rest
    bool mitEinzug = true;
    for (;;) {
        // The test comes before any break, so an empty text gives one empty line, and the last
        // piece is added whole.
        if (passt(rest)) {
            ausgabe.append(rest);
            return;
        }
        QString folge;
        qsizetype blank = -1;
        // Searches backwards for the last blank whose left part fits. With room for 10 equally
        // wide characters, "  Dach und Gully" breaks at index 10 into "  Dach und" and "  Gully".
        // Blanks in the indent are no break points, or a line could come out without text.
        for (qsizetype i = rest.size() - 1; i > restEinzug && i >= 1; --i) {
            if (rest.at(i) != kBlank)
                continue;
            const QString teil = rest.left(i);
            if (!NurBlanks(teil) && passt(teil)) {
                blank = i;
                break;
            }
        }
        if (blank >= 0) {
            // At a run of several blanks, the ones left on either side of the break are dropped
            // too.
            ausgabe.append(OhneEndBlanks(rest.left(blank)));
            folge = OhneFuehrendeBlanks(rest.mid(blank + 1));
        } else {
            // Hard break; at least one character of the text itself.
            const qsizetype mindestens = restEinzug + 1;
            // The whole rest is known not to fit, so the search starts one character shorter. A
            // single character wider than the column is still output, which keeps the loop moving
            // forward.
            qsizetype len = std::max(rest.size() - 1, mindestens);
            while (len > mindestens && !passt(rest.left(len)))
                --len;
            // A cut in front of a low surrogate would tear a character pair apart. It moves back
            // by one, or forward by one where going back would leave no text on the line.
            if (len < rest.size() && rest.at(len).isLowSurrogate())
                len = len > mindestens ? len - 1 : len + 1;
            ausgabe.append(rest.left(len));
            folge = rest.mid(len);
        }
        if (NurBlanks(folge))
            return;
        // An indent that leaves no room for one character is dropped.
        if (mitEinzug && !passt(einzug + folge.left(1)))
            mitEinzug = false;
        // Once dropped, the indent stays off for the rest of the paragraph. restEinzug must match
        // what was put in front, as the break search and the minimum length count from it.
        rest = mitEinzug ? einzug + folge : folge;
        restEinzug = mitEinzug ? einzug.size() : 0;
    }
}

// Vertical gaps go through the horizontal resolution as well; the page edges at top and bottom are
// converted with MMToPixelY in RenderBericht.
int TSatz::MmToDevice(double mm) const
{
    return Drucker->MMToPixelX(mm);
}

void TSatz::SetFont(const QString& name, int groesse, bool fett)
{
    TFont& f = Drucker->GetCanvas().Font;
    f.Name = name;
    f.SetSize(groesse);
    f.Color = clBlack;
    f.Style = fett ? fsBold : 0u;
}

int TSatz::LineHeight() const
{
    // The height of "Wg" plus a fifth as line spacing, in integers: 33 units give 198 / 5 = 39.
    return Drucker->GetCanvas().TextHeight(QStringLiteral("Wg")) * 6 / 5;
}

// May be called in the middle of a paragraph or a row: the body font is copied and put back, so
// the caller goes on measuring and writing as before.
void TSatz::NewPage()
{
    // The header is written in the header font, whatever the body uses.
    const TFont font = Drucker->GetCanvas().Font;
    SetFont(QStringLiteral("Arial"), 8, false);
    Drucker->NewPage();
    Drucker->GetCanvas().Font = font;
    Y = Oben;
}

void TSatz::WriteAbsatz(const QString& text, const QString& praefix)
{
    TPWCanvas& c = Drucker->GetCanvas();
    QStringList zeilen;
    // The paragraph is wrapped in full before its first line is written, in the font the caller
    // has set. The page check below runs per line, so a paragraph may continue on the next page.
    WrapBerichtText(c, text, Rechts - Links, praefix, zeilen);
    for (const QString& z : zeilen) {
        const int lh = LineHeight();
        if (Y + lh > Unten)
            NewPage();
        if (!z.isEmpty()) {
            c.Brush.Style = bsClear;
            c.TextOut(Links, Y, z);
        }
        Y += lh;
    }
}

void TSatz::SetSpalten(const QString& layout)
{
    static const TFormatSettings punkt = TFormatSettings::Invariant();
    const QStringList specs = layout.split(kTab);
    // Replaces the former layout entirely, with one column per TAB-separated entry.
    Spalten.assign(size_t(specs.size()), TSatzSpalte{});
    qint64 summe = 0;
    int flexibel = 0;
    for (qsizetype i = 0; i < specs.size(); ++i) {
        QString s = Blanks(specs[i]);
        TSatzSpalte& sp = Spalten[size_t(i)];
        sp.Rechtsbuendig = s.startsWith(QLatin1Char('>'));
        if (s.startsWith(QLatin1Char('<')) || s.startsWith(QLatin1Char('>')))
            s.remove(0, 1);
        double mm = 0;
        // An entry that is empty, unreadable, zero or negative makes a flexible column, as does a
        // width that comes to 0 device units.
        if (!TryStrToFloat(s, mm, punkt))
            mm = 0;
        sp.Breite = mm > 0 ? MmToDevice(mm) : 0;
        if (sp.Breite > 0)
            summe += sp.Breite;
        else
            ++flexibel;
    }
    const int platz = Rechts - Links;
    qint64 rest = platz - summe;
    // Fixed widths of 100 and 200 on 240 units shrink to 80 and 160. The product is taken in 64
    // bits so that it cannot overflow an int.
    if (rest < 0) {
        // Too wide: scaled down to the writing area.
        for (TSatzSpalte& sp : Spalten)
            if (sp.Breite > 0)
                sp.Breite = int(qint64(sp.Breite) * platz / summe);
        rest = 0;
    }
    // Flexible columns share what is left: with 170 mm of writing width, one column of 20 mm and
    // two flexible ones, each gets 75 mm. The minimum of 10 mm also applies when nothing is left,
    // so the columns can then be wider than the writing area.
    const int flex = std::max(int(rest / std::max(flexibel, 1)), MmToDevice(10));
    for (TSatzSpalte& sp : Spalten)
        if (sp.Breite <= 0)
            sp.Breite = flex;
    // The remembered header belongs to the old columns and must not be repeated above rows of the
    // new layout.
    Kopfzeile.clear();
}

int TSatz::SpaltenBreite() const
{
    int s = 0;
    for (const TSatzSpalte& sp : Spalten)
        s += sp.Breite;
    return s;
}

void TSatz::WriteTabellenZeile(QChar art, const QString& text, bool wiederholung)
{
    // Rows without a layout get one flexible column across the writing width.
    if (Spalten.empty())
        SetSpalten(QStringLiteral("<0"));
    const bool fett = art == QLatin1Char('K') || art == QLatin1Char('Y');
    SetFont(QStringLiteral("Arial"), 8, fett);
    TPWCanvas& c = Drucker->GetCanvas();
    int lh = LineHeight();
    const int pad = MmToDevice(1);

    // Surplus cells join the last column in their order.
    QStringList zellen = text.split(kTab);
    // With two columns, the cells a, b, c, d first become a, b, "c d" and then a, "b c d".
    while (zellen.size() > qsizetype(Spalten.size())) {
        const QString letzte = zellen.takeLast();
        zellen.back() += kBlank + letzte;
    }
    std::vector<QStringList> umbrochen(Spalten.size());
    qsizetype zeilen = 1;
    for (size_t i = 0; i < Spalten.size(); ++i) {
        // The wrap width leaves the padding free on both sides. Missing and empty cells keep an
        // empty list and draw nothing, but the row is still one line high.
        if (qsizetype(i) < zellen.size() && !zellen[qsizetype(i)].isEmpty())
            WrapBerichtText(c, zellen[qsizetype(i)], Spalten[i].Breite - 2 * pad, QString(), umbrochen[i]);
        zeilen = std::max(zeilen, umbrochen[i].size());
    }
    const int h = int(zeilen) * lh + pad;

    // A row is never split; one taller than the writing area stands alone
    // on a page, without a blank page before it.
    if (Y + h > Unten && Y > Oben) {
        NewPage();
        // The repeated header starts at the top of the page, where the break condition is false,
        // so this recursion goes one level deep. A header row that moves to a new page itself gets
        // no second header.
        if (art != QLatin1Char('K') && !Kopfzeile.isEmpty()) {
            WriteTabellenZeile(QLatin1Char('K'), Kopfzeile, true);
            // The repeated header has left the bold font set; the row was wrapped in its own font
            // and must be drawn in it.
            SetFont(QStringLiteral("Arial"), 8, fett);
            lh = LineHeight();
        }
    }
    if (art == QLatin1Char('K') && !wiederholung)
        Kopfzeile = text;

    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    c.Pen.Width = MmToDevice(0.2);
    c.Brush.Style = bsClear;
    // The rule stops at the right margin even where the columns reach beyond it.
    const int regelBreite = std::min(Rechts - Links, SpaltenBreite());
    auto regel = [&] {
        c.MoveTo(Links, Y);
        c.LineTo(Links + regelBreite, Y);
    };
    if (art == QLatin1Char('Y'))
        regel();
    int x = Links;
    for (size_t i = 0; i < Spalten.size(); ++i) {
        for (qsizetype j = 0; j < umbrochen[i].size(); ++j) {
            const QString& z = umbrochen[i][j];
            const int y = Y + pad / 2 + int(j) * lh;
            // In a column at 100 with width 200 and padding 10, a text 50 wide starts at 240 and
            // ends at 290.
            if (Spalten[i].Rechtsbuendig)
                c.TextOut(x + Spalten[i].Breite - pad - c.TextWidth(z), y, z);
            else
                c.TextOut(x + pad, y, z);
        }
        x += Spalten[i].Breite;
    }
    Y += h;
    // The header's rule lies below it, hence after Y has moved on; the total row's rule is drawn
    // above its text, before Y moves.
    if (art == QLatin1Char('K')) {
        regel();
        Y += pad;
    }
    c.Pen.Width = 1;
}

void RenderBericht(TPagePrinter& drucker, const QStringList& zeilen, const QString& titel,
                   const QString& projektname, int seitenzahl)
{
    static const TFormatSettings punkt = TFormatSettings::Invariant();
    drucker.FrameLines = false;
    drucker.Title = titel;
    const double w = drucker.GetPageWidth() - drucker.MarginLeft - drucker.MarginRight;
    const QString p = ProjektOderOhne(projektname);
    // The first pass gets 0 and leaves the total out; the second one adds it.
    const QString seite = seitenzahl >= 1 ? QStringLiteral("Seite {$PAGE} von ") + QString::number(seitenzahl)
                                          : QStringLiteral("Seite {$PAGE}");
    drucker.Header = titel + QStringLiteral(" - ") + p + QStringLiteral("|{$DATE}   ") + seite;
    // Widths with a point, which the page writer reads whatever its own separator.
    drucker.HeaderFormat = QLatin1Char('<') + FloatToStr(0.65 * w, punkt) + QStringLiteral("|>") +
                           FloatToStr(0.35 * w, punkt);
    drucker.Footer.clear();
    drucker.FooterFormat.clear();

    TSatz s;
    s.Drucker = &drucker;
    // The same font that NewPage sets before each later page, so the header looks alike from the
    // first page on.
    s.SetFont(QStringLiteral("Arial"), 8, false);
    drucker.BeginDoc();
    s.Links = drucker.MMToPixelX(drucker.MarginLeft);
    s.Rechts = drucker.MMToPixelX(drucker.GetPageWidth() - drucker.MarginRight);
    s.Oben = drucker.MMToPixelY(drucker.MarginTop);
    s.Unten = drucker.MMToPixelY(drucker.GetPageHeight() - drucker.MarginBottom);
    s.Y = s.Oben;

    auto tabelle = [](QChar m) {
        return m == QLatin1Char('K') || m == QLatin1Char('Y') || m == QLatin1Char('Z');
    };
    QChar vorher = kBlank;
    // A page break takes effect when the next line comes, so that a break
    // at the very end leaves no blank page.
    bool umbruch = false;
    for (const QString& zeile : zeilen) {
        const QChar a = GetBerichtZeilenArt(zeile);
        const QString t = StripBerichtZeilenArt(zeile);
        // A pending break waits through further "#S" lines, so several in a row make one new page.
        if (umbruch && a != QLatin1Char('S')) {
            s.NewPage();
            umbruch = false;
        }
        // Leaving a table adds a gap. A "#B" line is not a table row, so two tables with a new
        // layout between them are set apart as well.
        if (tabelle(vorher) && !tabelle(a))
            s.Y += s.MmToDevice(1.5);
        switch (a.unicode()) {
        case 'T':
            s.SetFont(QStringLiteral("Arial"), 14, true);
            s.WriteAbsatz(t, QString());
            s.Y += s.MmToDevice(2);
            break;
        case 'U':
            s.SetFont(QStringLiteral("Arial"), 10, true);
            // A heading moves to the next page when fewer than four heading lines fit, so that it
            // does not stand alone at the bottom. At the top of a page it neither breaks nor adds
            // space above.
            if (s.Y + 4 * s.LineHeight() > s.Unten && s.Y > s.Oben)
                s.NewPage();
            if (s.Y > s.Oben)
                s.Y += s.MmToDevice(2);
            s.WriteAbsatz(t, QString());
            s.Y += s.MmToDevice(0.5);
            break;
        case 'F':
            s.SetFont(QStringLiteral("Arial"), 9, true);
            s.WriteAbsatz(t, QString());
            break;
        case 'P':
            s.SetFont(QStringLiteral("Courier New"), 8, false);
            s.WriteAbsatz(t, QStringLiteral("  "));
            break;
        case 'S':
            // A break is noted when something has been written on the page; "#S" at the very start
            // has no effect.
            umbruch = umbruch || s.Y > s.Oben;
            break;
        case 'B':
            s.SetSpalten(t);
            break;
        case 'K':
        case 'Y':
        case 'Z':
            s.WriteTabellenZeile(a, t, false);
            break;
        default:
            s.SetFont(QStringLiteral("Arial"), 9, false);
            if (t.isEmpty())
                s.Y += s.LineHeight() / 2;
            else
                s.WriteAbsatz(t, QString());
            break;
        }
        vorher = a;
    }
    drucker.EndDoc();
}

void PrintBericht(TPagePrinter& drucker, const QStringList& zeilen, const QString& titel,
                  const QString& projektname)
{
    // The first pass serves to count the pages. PageCount() is evaluated as an argument, hence
    // before the second pass begins its document.
    RenderBericht(drucker, zeilen, titel, projektname, 0);
    // The header lies in the margin, so the second pass lays out the same pages.
    RenderBericht(drucker, zeilen, titel, projektname, drucker.PageCount());
}

QString BereinigterDateiname(const QString& text)
{
    auto rand = [](QChar c) { return c == kBlank || c.unicode() < 32; };
    qsizetype a = 0, b = text.size();
    while (a < b && rand(text.at(a)))
        ++a;
    while (b > a && rand(text.at(b - 1)))
        --b;
    QString s = text.mid(a, b - a);
    // Each character is replaced by one "_", so the length stays: " Haus 3/4: Dach " becomes "Haus
    // 3_4_ Dach".
    for (QChar& c : s)
        if (c.unicode() < 32 || QStringLiteral("\"\\/:*?<>|").contains(c))
            c = QLatin1Char('_');
    return s;
}

QString GetBerichtPdfName(const QString& text, const QString& zusatz)
{
    return GetBerichtDateiname(text, zusatz, QStringLiteral(".pdf"));
}

QString GetBerichtDateiname(const QString& text, const QString& zusatz, const QString& endung)
{
    const QString s = NurDateiname(BereinigterDateiname(text));
    // If nothing is left of the text, the "_" is omitted as well, and the name is just zusatz and
    // ending.
    return s.isEmpty() ? zusatz + endung : s + QLatin1Char('_') + zusatz + endung;
}

QString FmtWertOderNichtAngegeben(double wert, int stellen, const QString& einheit)
{
    // Zero and negative values count as not given. NaN fails the comparison with 0, so it is let
    // through explicitly and stays visible instead of passing for a missing entry. The unit is
    // appended as it is, so it must bring its own blank.
    if (wert > 0 || std::isnan(wert))
        return FDFloatToStr(wert, stellen) + einheit;
    return QStringLiteral("nicht angegeben");
}

QString FmtWertOderStrich(double wert, int stellen)
{
    if (wert > 0 || std::isnan(wert))
        return FDFloatToStr(wert, stellen);
    return QStringLiteral("–");
}

QString FmtJaNein(bool b)
{
    return b ? QStringLiteral("ja") : QStringLiteral("nein");
}

QString FmtGullyForm(int form)
{
    // Any value other than 0 and 1 reads as rectangular.
    return form == 0 ? QStringLiteral("rund") : form == 1 ? QStringLiteral("quadratisch") : QStringLiteral("rechteckig");
}

double PolygonFlaeche(const TPRPolygon& punkte)
{
    if (punkte.size() < 3)
        return 0;
    double summe = 0;
    // j trails i and starts at the last point, which closes the outline without repeating the
    // first. The rectangle (0,0), (4,0), (4,3), (0,3) sums to -24, and half the absolute value is
    // 12, whichever way round the points run.
    for (size_t i = 0, j = punkte.size() - 1; i < punkte.size(); j = i++)
        summe += (punkte[j].X + punkte[i].X) * (punkte[j].Y - punkte[i].Y);
    return std::fabs(summe) / 2;
}
