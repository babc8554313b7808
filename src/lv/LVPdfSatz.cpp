// The typesetter of the PDF forms and the letterhead on its pages.
#include "lv/LVPdf.h"

#include "foundation/PageWrt.h"
#include "foundation/PascalFormat.h"
#include "foundation/pdf/PdfDocument.h"
#include "lv/BriefkopfU.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// Lengths here are points, 72 to the inch, measured from the top left corner of the page with Y
// growing downwards. One centimetre is 72 / 2.54 = 28.346 points, and the millimetre values follow
// the same ratio.
constexpr double kZentimeter = 28.34645669291339;
constexpr double kDreiMm = 8.503937007874017;
constexpr double kSpalte65Mm = 184.25196850393704;
constexpr double kPunktProMm = 1.0 / 0.35277777777777775;
constexpr int kFormDpi = 720; // a tenth of a point per recorded pixel

// The index is the style number built in SetzeAbsatz: 1 for bold plus 2 for italic. Reordering the
// names would swap faces, since the font cache lookup below derives bold and italic from the same
// index.
const char* const kArialDateien[4] = {"arial.ttf", "arialbd.ttf", "ariali.ttf", "arialbi.ttf"};

// Points become recorded pixels at ten to the point, so 28.346 gives 283. In the default rounding
// mode halves go to the even neighbour: 0.25 points are 2.5 pixels and become 2.
int Px(double punkte)
{
    return int(std::nearbyint(punkte * kFormDpi / 72.0));
}

// Red and blue change places, because TColor keeps red in the lowest byte: 0x0000FF becomes
// 0xFF0000, which is still blue. The mask first drops the top byte.
TColor AusRgb(qint32 rgb)
{
    const quint32 c = quint32(rgb) & 0xFFFFFFu;
    return TColor(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
}

bool IstSeitenfeld(const QString& name)
{
    return name.compare(QLatin1String("PAGE"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("NUMPAGES"), Qt::CaseInsensitive) == 0;
}

// A file of the folder whose name matches without regard to case.
QString DateiImOrdner(const QString& ordner, const QString& name)
{
    const QDir dir(ordner);
    // The folder is listed instead of testing the path directly, since on a case-sensitive file
    // system a file stored as ARIAL.TTF would not be found under arial.ttf. Without a match the
    // result is an empty path.
    for (const QString& f : dir.entryList(QDir::Files))
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return {};
}

} // namespace

// Built from WINDIR with forward slashes, so C:\Windows gives C:/Windows/Fonts. An unset variable
// gives an empty string, which the callers read as having no such folder.
QString WindowsSchriftOrdner()
{
    const QString windir = qEnvironmentVariable("WINDIR");
    if (windir.isEmpty())
        return {};
    QString ordner = windir;
    ordner.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    return ordner + QStringLiteral("Fonts");
}

// Fills the four style slots, trying the Windows folder first and the font cache second. It
// returns with every slot loaded or throws; an EPdfError from loading the cache's file is not
// caught here and reaches the caller.
TFormSchriften FormSchriftenLaden()
{
    TFormSchriften s;
    const QString windows = WindowsSchriftOrdner();
    for (int i = 0; i < 4; ++i) {
        const QString datei = QLatin1String(kArialDateien[i]);
        TFontLocation ort;
        if (!windows.isEmpty())
            ort.File = DateiImOrdner(windows, datei);
        if (ort.IsValid()) {
            try {
                s.Schrift[i] = TTrueTypeFont::Load(ort);
            } catch (const EPdfError&) {
                // A file that exists but cannot be loaded is treated like a missing one: clearing
                // the location lets the next test fall through to the font cache.
                ort = {};
            }
        }
        if (!ort.IsValid()) {
            ort = TFontCache::Instance().Find(QStringLiteral("Arial"), i % 2 == 1, i >= 2);
            if (ort.IsValid())
                s.Schrift[i] = TTrueTypeFont::Load(ort);
        }
        if (!ort.IsValid()) {
            // The message names the folders in the order they were searched, so the user can see
            // where the font file has to be put.
            QStringList ordner;
            if (!windows.isEmpty())
                ordner << QDir::toNativeSeparators(windows);
            ordner << TFontCache::Instance().SearchFolders();
            throw ELVFormular(Format(QStringLiteral("Schrift %s nicht gefunden (%s)"),
                                     {datei, ordner.join(QStringLiteral("; "))}));
        }
        s.Datei[i] = ort;
    }
    return s;
}

// --- typesetter ----------------------------------------------------------------------

TSetzer::TSetzer(const TLVVorlage& vorlage, const TFormSchriften& schriften) : Vorlage(vorlage), Schriften(schriften)
{
    // The template's lengths are twentieths of a point: a margin of 1134 is 56.7 points. Rechts
    // and Unten are positions on the page, not margin widths; SetzeFormular later raises Unten to
    // make room for the footers.
    Oben = vorlage.RandOben / 20.0;
    Links = vorlage.RandLinks / 20.0;
    Rechts = (vorlage.Papierbreite - vorlage.RandRechts) / 20.0;
    Unten = (vorlage.Papierhoehe - vorlage.RandUnten) / 20.0;
}

double TSetzer::TextBreite(const QString& text, int stil, int groesse) const
{
    if (text.isEmpty())
        return 0;
    const auto& f = Schriften.Schrift[std::clamp(stil, 0, 3)];
    return f ? f->TextWidth(text, groesse) : 0;
}

// Own tab stops count from the paragraph's left indent, and the first one in list order beyond x
// wins, so the list has to ascend. After the last one, default stops count from the column edge.
// With the edge at 50 and a width of 36, x = 60 goes to 86; x = 86 goes on to 122, because the
// small addend keeps a rounding error from returning the stop already reached.
double TSetzer::NaechsterTab(double x, const TLVAbsatz& absatz, double xLinks, double spalteLinks) const
{
    for (int stop : absatz.Tabulatoren) {
        const double p = xLinks + stop / 20.0;
        if (p > x + 0.01)
            return p;
    }
    double d = Vorlage.Tabweite / 20.0;
    if (d <= 0)
        d = 36;
    return spalteLinks + (std::floor((x - spalteLinks) / d + 0.0001) + 1) * d;
}

// Sets the pieces from von up to but excluding bis as one line and returns its height. With a null
// page it stops after the height, so measuring and drawing share the same rule and cannot drift
// apart.
double TSetzer::SetzeZeile(const std::vector<TSatzBaustein>& b, size_t von, size_t bis, const TLVAbsatz& absatz,
                           double xStart, double xLinks, double xRechts, double spalteLinks, double y, TSeite* seite)
{
    int groesse = 0;
    double bildHoehe = 0;
    for (size_t i = von; i < bis; ++i) {
        groesse = std::max(groesse, b[i].Groesse);
        if (b[i].Art == 4)
            bildHoehe = std::max(bildHoehe, b[i].Hoehe);
    }
    // An empty range occurs after a break that ends the paragraph. The blank line then takes the
    // paragraph's own font size, as there is no piece to read one from.
    if (von >= bis)
        groesse = absatz.Schriftgroesse;
    // The largest font size sets the line: 12 points give 13.8. A picture 40 points high raises
    // the line to 42, one point above it and one below, which matches the y + 1 at which it is
    // drawn.
    double hoehe = groesse * 1.15;
    if (hoehe <= bildHoehe + 2)
        hoehe = bildHoehe + 2;
    if (!seite)
        return hoehe;

    // Trailing blanks and breaks take no room: a right-aligned line ends on its last letter.
    size_t ende = bis;
    while (ende > von && (b[ende - 1].Art == 1 || b[ende - 1].Art == 3))
        --ende;
    double x = xStart;
    for (size_t i = von; i < ende; ++i)
        x = b[i].Art == 2 ? NaechsterTab(x, absatz, xLinks, spalteLinks) : x + b[i].Breite;
    const double breite = x - xStart;
    double versatz = 0;
    // Alignment 1 is right and 2 is centred: a line of 150 in a width of 200 moves by 50 or by 25.
    // The lower bound of zero keeps an overlong line from sliding out to the left of its start.
    if (absatz.Ausrichtung == 1)
        versatz = std::max(0.0, xRechts - xStart - breite);
    else if (absatz.Ausrichtung == 2)
        versatz = std::max(0.0, xRechts - xStart - breite) / 2;

    x = xStart + versatz;
    // Mixed sizes share one baseline, because the largest size decides it. For 10 points the line
    // is 11.5 high and the baseline lies 11.5 - 2.45 = 9.05 below its top. Beside a tall picture
    // the text stands at the picture's foot.
    const double grundlinie = y + hoehe - groesse * 0.245;
    for (size_t i = von; i < ende; ++i) {
        const TSatzBaustein& t = b[i];
        // An underlined blank inside the line is set too, so the underline
        // runs on between the words as in the word processor.
        if (t.Art == 0 || (t.Art == 1 && t.Unterstrichen)) {
            TSchnipsel s;
            s.Art = 0;
            s.X1 = x;
            s.Y1 = grundlinie;
            s.Text = t.Text;
            s.Stil = t.Stil;
            s.Groesse = t.Groesse;
            s.Unterstrichen = t.Unterstrichen;
            seite->Schnipsel.push_back(std::move(s));
        } else if (t.Art == 4) {
            // In a picture piece X2 and Y2 hold width and height, not a second corner as for lines
            // and fills. Kasten and ZeichneSeite depend on that difference. The text is the path
            // of the picture file.
            TSchnipsel s;
            s.Art = 3;
            s.X1 = x;
            s.Y1 = y + 1;
            s.X2 = t.Breite;
            s.Y2 = t.Hoehe;
            s.Text = t.Text;
            seite->Schnipsel.push_back(std::move(s));
        }
        x = t.Art == 2 ? NaechsterTab(x, absatz, xLinks, spalteLinks) : x + t.Breite;
    }
    return hoehe;
}

// Cuts the runs into words, blanks, tabs, breaks and pictures, then fills lines until the next
// word no longer fits. The returned height includes the space before and after. A null page
// measures along the same path without recording anything.
double TSetzer::SetzeAbsatz(const TLVAbsatz& absatz, double links, double rechts, double y, TSeite* seite)
{
    const double xLinks = links + absatz.EinzugLinks / 20.0;
    const double xRechts = rechts - absatz.EinzugRechts / 20.0;

    std::vector<TSatzBaustein> b;
    for (const TLVLauf& lauf : absatz.Laeufe) {
        const int stil = (lauf.Kursiv ? 2 : 0) + (lauf.Fett ? 1 : 0);
        const int groesse = lauf.Groesse < 2 ? 1 : lauf.Groesse;
        if (!lauf.Bilddatei.isEmpty()) {
            TSatzBaustein t;
            t.Art = 4;
            t.Text = lauf.Bilddatei;
            t.Groesse = groesse;
            double s = 1;
            // The picture is fitted to the column first and to the height limit second, keeping
            // its proportions. 800 by 1200 in a column of 400 gets 0.5 and is 600 high; with a
            // limit of 300 the factor becomes 0.25, giving 200 by 300. A limit of zero or less is
            // not applied.
            if (lauf.Bildbreite > 0 && lauf.Bildbreite > xRechts - xLinks && xRechts > xLinks)
                s = (xRechts - xLinks) / lauf.Bildbreite;
            if (lauf.Bildhoehe > 0 && MaxBildhoehe > 0 && lauf.Bildhoehe * s > MaxBildhoehe)
                s = MaxBildhoehe / lauf.Bildhoehe;
            t.Breite = lauf.Bildbreite * s;
            t.Hoehe = lauf.Bildhoehe * s;
            b.push_back(std::move(t));
            continue;
        }
        const QString& text = lauf.Text;
        qsizetype i = 0;
        while (i < text.size()) {
            TSatzBaustein t;
            t.Stil = stil;
            t.Groesse = groesse;
            t.Unterstrichen = lauf.Unterstrichen;
            const QChar c = text[i];
            if (c == QLatin1Char('\t')) {
                t.Art = 2;
                ++i;
            } else if (c == QLatin1Char('\n')) {
                t.Art = 3;
                ++i;
            } else if (c == QLatin1Char(' ')) {
                // Blanks are single pieces, so several in a row keep their full width. They do not
                // start a new line themselves: they may run past the right edge and are then
                // trimmed when the line is set.
                t.Art = 1;
                t.Text = QStringLiteral(" ");
                ++i;
            } else {
                const qsizetype von = i;
                while (i < text.size() && text[i] != QLatin1Char('\t') && text[i] != QLatin1Char('\n') &&
                       text[i] != QLatin1Char(' '))
                    ++i;
                t.Text = text.mid(von, i - von);
            }
            if (t.Art <= 1)
                t.Breite = TextBreite(t.Text, stil, groesse);
            b.push_back(std::move(t));
        }
    }

    // The fill must be recorded before the text, since ZeichneSeite paints in list order. Its
    // height is found by measuring this paragraph with a null page, a call that skips this block
    // and so does not recurse further. Space before and after stays unfilled; a negative colour
    // means no fill.
    if (seite && absatz.Hintergrundfarbe >= 0) {
        const double h = SetzeAbsatz(absatz, links, rechts, y, nullptr);
        TSchnipsel s;
        s.Art = 2;
        s.X1 = links;
        s.Y1 = y + absatz.AbstandVor / 20.0;
        s.X2 = rechts;
        s.Y2 = y + h - absatz.AbstandNach / 20.0;
        s.Farbe = absatz.Hintergrundfarbe;
        seite->Schnipsel.push_back(std::move(s));
    }
    // A paragraph without pieces still takes up one line of its own font size, so blank paragraphs
    // keep their distance: 11.5 points plus spacing at size 10.
    if (b.empty())
        return absatz.AbstandVor / 20.0 + absatz.Schriftgroesse * 1.15 + absatz.AbstandNach / 20.0;

    double hoehe = absatz.AbstandVor / 20.0;
    double zeileY = y + hoehe;
    double xStart = xLinks + absatz.EinzugErsteZeile / 20.0;
    double x = xStart;
    size_t erster = 0;
    // Closes the line that began at erster and opens the next one at bis. The first-line indent
    // holds for the first line alone, hence the reset of xStart. Height, position and start index
    // have to move together here, as the loop below relies on all of them.
    auto zeile = [&](size_t bis) {
        const double h = SetzeZeile(b, erster, bis, absatz, xStart, xLinks, xRechts, links, zeileY, seite);
        hoehe += h;
        zeileY += h;
        erster = bis;
        xStart = xLinks;
        x = xLinks;
    };
    for (size_t i = 0; i < b.size(); ++i) {
        const TSatzBaustein& t = b[i];
        if (t.Art == 2) {
            x = NaechsterTab(x, absatz, xLinks, links);
        } else if (t.Art == 3) {
            // The break belongs to the line it ends, so the next line starts behind it. Two breaks
            // in a row therefore produce a blank line with the height of the second break's font.
            zeile(i + 1);
        } else if (t.Art == 1) {
            x += t.Breite;
        } else {
            // A word or picture wider than the column stays on a line of its own: without the test
            // against erster, an empty line would be set before it. The tolerance stops rounding
            // errors from wrapping text that fits exactly.
            if (x + t.Breite > xRechts + 0.01 && i > erster)
                zeile(i);
            x += t.Breite;
        }
    }
    zeile(b.size());
    return hoehe + absatz.AbstandNach / 20.0;
}

double TSetzer::SetzeTabellenzeile(const TLVZeile& zeile, double y, TSeite* seite)
{
    // The text keeps a little room below the row's top border, so that it
    // never touches the row above (a repeated header, say).
    constexpr double obenRaum = 1.5;
    // Runs twice, because the borders need the height of the tallest cell. Cells are given by
    // their right edges measured from the page margin, each starting where its neighbour ended,
    // with 2 points of padding at the sides. One 11.5-point line gives a row of 1.5 + 11.5 + 1 =
    // 14.
    auto messen = [&](TSeite* ziel) {
        double start = Links + zeile.LinkerRand / 20.0;
        double hoechste = 0;
        for (const auto& zelle : zeile.Zellen) {
            const double ende = Links + zelle->RechterRand / 20.0;
            double h = obenRaum;
            for (const auto& a : zelle->Absaetze)
                h += SetzeAbsatz(*a, start + 2, ende - 2, y + h, ziel);
            hoechste = std::max(hoechste, h);
            start = ende;
        }
        return hoechste + 1;
    };
    const double hoehe = messen(nullptr);
    if (!seite)
        return hoehe;
    messen(seite);
    double start = Links + zeile.LinkerRand / 20.0;
    auto linie = [&](double x1, double y1, double x2, double y2) {
        TSchnipsel s;
        s.Art = 1;
        s.X1 = x1;
        s.Y1 = y1;
        s.X2 = x2;
        s.Y2 = y2;
        seite->Schnipsel.push_back(std::move(s));
    };
    for (const auto& zelle : zeile.Zellen) {
        const double ende = Links + zelle->RechterRand / 20.0;
        if (zelle->RahmenOben)
            linie(start, y, ende, y);
        if (zelle->RahmenUnten)
            linie(start, y + hoehe, ende, y + hoehe);
        if (zelle->RahmenLinks)
            linie(start, y, start, y + hoehe);
        if (zelle->RahmenRechts)
            linie(ende, y, ende, y + hoehe);
        start = ende;
    }
    return hoehe;
}

// Chooses by the node's type; an unknown type takes no room and draws nothing. Recorded pieces are
// counted over the pages and checked against the limit after each node, while measuring with a
// null page leaves the count alone.
double TSetzer::SetzeKnoten(const TLVKnoten& knoten, double y, TSeite* seite)
{
    const size_t vorher = seite ? seite->Schnipsel.size() : 0;
    double h = 0;
    if (const auto* a = dynamic_cast<const TLVAbsatz*>(&knoten))
        h = SetzeAbsatz(*a, Links, Rechts, y, seite);
    else if (const auto* z = dynamic_cast<const TLVZeile*>(&knoten))
        h = SetzeTabellenzeile(*z, y, seite);
    if (seite) {
        m_schnipsel += qint64(seite->Schnipsel.size() - vorher);
        if (m_schnipsel > MaxSchnipsel)
            throw ELVFormular(QStringLiteral("Das Formular wird zu groß: mehr als %1 Texte und Linien auf den Seiten, "
                                             "%2 je Absatz und einer je Zeichen")
                                  .arg(lvgrenzen::kMaxSchnipsel)
                                  .arg(lvgrenzen::kSchnipselJeKnoten));
    }
    return h;
}

// Opens a page and places Y below the extra room kept for the letterhead. The repeated header is
// set on following pages alone. The limit is tested before adding, so kMaxSeiten pages are allowed
// and the next one throws.
void TSetzer::NeueSeite()
{
    if (qint64(Seiten.size()) >= lvgrenzen::kMaxSeiten)
        throw ELVFormular(QStringLiteral("Das Formular wird zu groß: mehr als %1 Seiten").arg(lvgrenzen::kMaxSeiten));
    Seiten.emplace_back();
    const bool erste = Seiten.size() == 1;
    Y = Oben + (erste ? ZusatzErsteSeite : ZusatzFolgeseiten);
    if (!erste && KopfFolgeseiten)
        for (const auto& k : *KopfFolgeseiten)
            Y += SetzeKnoten(*k, Y, &Seiten.back());
}

TSeite& TSetzer::AktuelleSeite()
{
    if (Seiten.empty())
        NeueSeite();
    return Seiten.back();
}

// Places the nodes one after another and opens a new page when the next one, with whatever must
// stay with it, does not fit above Unten. Fusshoehe, the extra room and MaxBildhoehe have to be
// set before, because the heights measured here depend on them.
void TSetzer::SetzeRumpf(const TLVKnotenListe& knoten)
{
    // What a following page holds below its header: a block that needs more
    // than that cannot be kept together anywhere.
    double kopf = 0;
    if (KopfFolgeseiten)
        for (const auto& k : *KopfFolgeseiten)
            kopf += SetzeKnoten(*k, 0, nullptr);
    const double folgeRaum = Unten - (Oben + ZusatzFolgeseiten + kopf);
    // Heights do not depend on where a node stands: each is measured once.
    std::vector<double> hoehen(knoten.size(), -1);
    auto hoehe = [&](size_t i) {
        if (hoehen[i] < 0)
            hoehen[i] = SetzeKnoten(*knoten[i], 0, nullptr);
        return hoehen[i];
    };
    NeueSeite();
    double seitenAnfang = Y;
    for (size_t i = 0; i < knoten.size(); ++i) {
        // A heading takes the lines it leads into along, and a block kept
        // together moves as a whole, so that neither stands alone at a page
        // foot; a block taller than a page keeps at least its first two nodes.
        double bedarf = hoehe(i);
        // The chain grows while a node is bound to its successor and the sum still fits on a
        // following page. With room for 700, nodes of 300, 300 and 200 add up to 800, so the next
        // step falls back to the first two, 600.
        for (size_t j = i; j + 1 < knoten.size() && BleibtBeiNaechstem(*knoten[j]) && bedarf <= folgeRaum; ++j)
            bedarf += hoehe(j + 1);
        if (bedarf > folgeRaum)
            bedarf = hoehe(i) + (i + 1 < knoten.size() && BleibtBeiNaechstem(*knoten[i]) ? hoehe(i + 1) : 0);
        // The second condition prevents a blank page: at the top of a page a move would gain
        // nothing, so a node that is too tall is set there anyway.
        if (Y + bedarf > Unten && Y > seitenAnfang + 0.01) {
            NeueSeite();
            seitenAnfang = Y;
        }
        Y += SetzeKnoten(*knoten[i], Y, &AktuelleSeite());
    }
}

// Runs after the page breaks are final, since the total is needed. The form's footer starts at
// Unten, which was raised by its measured height beforehand.
void TSetzer::SetzeFuss(const TLVKnotenListe& knoten, TSeite& seite, int seitennummer, int seitenzahl)
{
    // The page fields are filled in footer paragraphs and in the paragraphs
    // of footer rows alike: a roofer's footer often is a table.
    auto fuelle = [&](TLVAbsatz& a) {
        for (TLVLauf& l : a.Laeufe)
            if (l.IstFeld && IstSeitenfeld(l.Text)) {
                l.Text = QString::number(l.Text.compare(QLatin1String("PAGE"), Qt::CaseInsensitive) == 0 ? seitennummer
                                                                                                          : seitenzahl);
                l.IstFeld = false;
            }
    };
    double y = Unten;
    for (const auto& k : knoten) {
        // A copy is filled, because replacing a field turns it into plain text; on the original
        // the first page's number would then appear on the following pages too.
        std::unique_ptr<TLVKnoten> kopie = k->Kopie();
        FuerJedenAbsatz(*kopie, fuelle);
        y += SetzeKnoten(*kopie, y, &seite);
    }
}

// --- letterhead --------------------------------------------------------------------------

QStringList TextZeilen(const QString& text)
{
    QString t = PascalTrimRight(text);
    if (t.isEmpty())
        return {};
    // The pair must be replaced before the lone carriage return, or one line end would count as
    // two. Trimming first removes blank lines at the end, while inner ones stay: a text of A, a
    // blank line and B gives three entries.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList zeilen = t.split(QLatin1Char('\n'));
    for (QString& z : zeilen)
        z = PascalTrimRight(z);
    return zeilen;
}

// Lines of 9 points at 1.25 take 11.25 each, with 4.5 between sender and contact: three and two
// lines need 60.75. ZeichneBriefkopf steps by the same numbers, so a change here has to be made
// there as well.
double BriefkopfAbsenderHoehe(const TBriefkopf& b)
{
    const qsizetype a = TextZeilen(b.Absender).size(), k = TextZeilen(b.Kontakt).size();
    return (a + k) * 9 * 1.25 + (a > 0 && k > 0 ? 4.5 : 0);
}

double BriefkopfTextBreite(const TBriefkopf& b, const TSetzer& setzer)
{
    double breite = 0;
    for (const QString& z : TextZeilen(b.Absender + QStringLiteral("\r\n") + b.Kontakt))
        breite = std::max(breite, setzer.TextBreite(z, 0, 9));
    return breite;
}

// Logo position 2 stacks the logo above the text, the others set them side by side. A logo of 20
// mm, 56.7 points, and a text of 60.75 need about 125.9 stacked and 60.75 otherwise.
double BriefkopfKopfHoehe(const TBriefkopf& b)
{
    const double a = BriefkopfAbsenderHoehe(b);
    const double l = b.Logo.isEmpty() ? 0 : b.LogoHoeheMm * kPunktProMm;
    if (b.LogoPos == 2 && a > 0 && l > 0)
        return l + kDreiMm + a;
    return std::max(a, l);
}

// Rows are 7 points at 1.25, so 8.75 each, plus 4 points above and 4 below: three rows need 34.25.
// No rows need no room, and then no rule is drawn either.
double BriefkopfFussHoehe(const TBriefkopf& b)
{
    const int n = b.FooterRowCount();
    return n > 0 ? n * 7 * 1.25 + 8 : 0;
}

// Gives the areas that the collision test and the drawing both use, starting one centimetre below
// the page edge. Position 1 centres the logo: between 50 and 550 a width of 100 begins at 250. In
// position 2 the text column is as wide as its longest line; otherwise it is fixed at 65 mm.
void BriefkopfRechtecke(const TBriefkopf& b, const TSetzer& setzer, TRechteck& logo, TRechteck& text)
{
    logo = TRechteck();
    logo.Oben = kZentimeter;
    logo.Unten = logo.Oben;
    if (!b.Logo.isEmpty()) {
        const double w = b.LogoBreiteMm * kPunktProMm;
        logo.Links = b.LogoPos == 1 ? (setzer.Links + setzer.Rechts - w) * 0.5 : b.LogoPos == 2 ? setzer.Rechts - w
                                                                                               : setzer.Links;
        logo.Rechts = logo.Links + w;
        logo.Unten = logo.Oben + b.LogoHoeheMm * kPunktProMm;
    }
    text = TRechteck();
    text.Rechts = setzer.Rechts;
    if (b.LogoPos == 2) {
        text.Links = setzer.Rechts - BriefkopfTextBreite(b, setzer);
        text.Oben = logo.Leer() ? logo.Oben : logo.Unten + kDreiMm;
    } else {
        text.Links = setzer.Rechts - kSpalte65Mm;
        text.Oben = logo.Oben;
    }
    const double h = BriefkopfAbsenderHoehe(b);
    text.Unten = text.Oben + h;
    if (h <= 0)
        text.Rechts = text.Links;
}

// The margin t widens b on its four sides. With t = 2 and b starting at 100, a box that ends at 98
// is still clear and one that ends at 99 collides. An empty b, such as a missing logo, collides
// with nothing.
bool RechteckeUeberlappen(const TRechteck& a, const TRechteck& b, double t)
{
    if (b.Leer())
        return false;
    return a.Links < b.Rechts + t && a.Rechts > b.Links - t && a.Oben < b.Unten + t && a.Unten > b.Oben - t;
}

// The first fragment found anywhere in the lower-cased address decides. The result indexes the
// pictures in TLinkSymbole and the cases of LinkSymbol, so a new kind needs a case there and a
// larger kLinkArten.
int LinkArt(const QString& url)
{
    const QString u = url.toLower();
    auto hat = [&](const char* s) { return u.contains(QLatin1String(s)); };
    if (hat("facebook."))
        return 1;
    if (hat("instagram."))
        return 2;
    if (hat("wa.me") || hat("whatsapp."))
        return 3;
    if (hat("youtube.") || hat("youtu.be"))
        return 4;
    if (hat("linkedin."))
        return 5;
    if (hat("g.page") || hat("google."))
        return 6;
    return 0;
}

QImage LinkSymbol(int art)
{
    // Plain symbols of our own: a house for any address, and for the
    // services a person, a camera, a speech bubble, a play button, three
    // joined dots and a magnifier.
    QImage bild(96, 96, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor grau(0x45, 0x4F, 0x5A);
    switch (std::clamp(art, 0, kLinkArten - 1)) {
    case 0: {
        p.setBrush(QColor(0xF2, 0xE6, 0xD0));
        p.drawRect(22, 46, 52, 38);
        p.setBrush(QColor(0x8A, 0x5A, 0x36));
        p.drawRect(42, 60, 14, 24);
        p.setBrush(QColor(0xC8, 0x28, 0x1E));
        const QPointF dach[] = {{12, 50}, {48, 14}, {84, 50}};
        p.drawPolygon(dach, 3);
        break;
    }
    case 1:
        p.setBrush(QColor(0x2F, 0x5D, 0xA8));
        p.drawEllipse(8, 8, 80, 80);
        p.setBrush(Qt::white);
        p.drawEllipse(36, 22, 24, 24);
        // Qt counts these angles in sixteenths of a degree, anticlockwise from three o'clock, so 0
        // to 180 * 16 is the upper half of the ellipse: the shoulders.
        p.drawChord(24, 50, 48, 44, 0, 180 * 16);
        break;
    case 2:
        p.setBrush(grau);
        p.drawRoundedRect(10, 26, 76, 54, 8, 8);
        p.drawRect(30, 18, 22, 12);
        p.setBrush(Qt::white);
        p.drawEllipse(30, 35, 36, 36);
        p.setBrush(grau);
        p.drawEllipse(39, 44, 18, 18);
        break;
    case 3: {
        p.setBrush(QColor(0x3A, 0x9A, 0x4B));
        p.drawEllipse(10, 12, 76, 60);
        const QPointF spitze[] = {{24, 58}, {16, 88}, {44, 68}};
        p.drawPolygon(spitze, 3);
        p.setBrush(Qt::white);
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(28 + i * 16, 38, 10, 10);
        break;
    }
    case 4: {
        p.setBrush(grau);
        p.drawEllipse(8, 8, 80, 80);
        p.setBrush(Qt::white);
        const QPointF dreieck[] = {{38, 28}, {68, 48}, {38, 68}};
        p.drawPolygon(dreieck, 3);
        break;
    }
    case 5:
        p.setPen(QPen(QColor(0x2B, 0x6C, 0x8F), 8));
        p.drawLine(24, 70, 48, 26);
        p.drawLine(48, 26, 72, 70);
        p.drawLine(24, 70, 72, 70);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2B, 0x6C, 0x8F));
        p.drawEllipse(12, 58, 24, 24);
        p.drawEllipse(36, 14, 24, 24);
        p.drawEllipse(60, 58, 24, 24);
        break;
    case 6:
        p.setPen(QPen(grau, 10, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(16, 14, 44, 44);
        p.drawLine(54, 54, 80, 80);
        break;
    }
    // The painter has to let go of the picture before it is converted. The result has no alpha
    // channel, which is why the ground was filled with white at the start.
    p.end();
    return bild.convertToFormat(QImage::Format_RGB888);
}

void LinkSymboleLaden(const TBriefkopf& b, TLinkSymbole& symbole)
{
    // One picture object per kind: the page writer embeds a picture once.
    static const std::vector<QImage> alle = [] {
        // Drawn once on the first call and kept. Copies of a QImage share their pixels, so links
        // of the same kind refer to the same picture data.
        std::vector<QImage> v;
        for (int i = 0; i < kLinkArten; ++i)
            v.push_back(LinkSymbol(i));
        return v;
    }();
    symbole = TLinkSymbole();
    for (const TBriefkopfLink& l : b.Links) {
        const int art = LinkArt(l.URL);
        // Kinds that the letterhead does not link to stay null, and ZeichneBriefkopf draws a
        // symbol only when there is one.
        if (symbole.Bild[art].isNull())
            symbole.Bild[art] = alle[size_t(art)];
    }
}

void ZeichneBriefkopf(TPWCanvas& seite, const TBriefkopf& b, const QImage& logo, const TSetzer& setzer, bool mitKopf,
                      double fussOben, const TLinkSymbole& symbole)
{
    const TFontLocation& schrift = setzer.Schriften.Datei[0];
    // QRect takes its second corner as inclusive, hence the subtraction of one: 10 to 20 points
    // become pixels 100 to 199, a width of 100.
    auto rechteck = [](double l, double o, double r, double u) { return QRect(QPoint(Px(l), Px(o)), QPoint(Px(r) - 1, Px(u) - 1)); };
    if (mitKopf) {
        TRechteck rl, rt;
        BriefkopfRechtecke(b, setzer, rl, rt);
        if (!logo.isNull() && !rl.Leer())
            seite.AddImage(rechteck(rl.Links, rl.Oben, rl.Rechts, rl.Unten), logo);
        double y = rt.Oben;
        const QStringList absender = TextZeilen(b.Absender);
        for (const QString& z : absender) {
            // The step comes before the output because the text is placed by its baseline, one
            // line height below the top of the block.
            y += 11.25;
            seite.TextAtBaseline(Px(rt.Links), Px(y), z, schrift, 9, clBlack);
        }
        if (!absender.isEmpty())
            y += 4.5;
        for (const QString& z : TextZeilen(b.Kontakt)) {
            y += 11.25;
            seite.TextAtBaseline(Px(rt.Links), Px(y), z, schrift, 9, clBlack);
        }
    }
    if (b.FooterRowCount() <= 0)
        return;
    seite.Pen.Style = psSolid;
    seite.Pen.Color = AusRgb(0x808080);
    seite.Pen.Width = Px(0.3);
    seite.Line(Px(setzer.Links), Px(fussOben + 2), Px(setzer.Rechts), Px(fussOben + 2));
    double y = fussOben + 4;
    for (const QString& z : TextZeilen(b.FussZeilen)) {
        y += 8.75;
        seite.TextAtBaseline(Px(setzer.Links), Px(y), z, schrift, 7, AusRgb(0x404040));
    }
    // The links start at 65 percent of the width, at 375 between 50 and 550. They stand beside the
    // footer lines, not below them, so y goes back to the top.
    const double x0 = setzer.Links + (setzer.Rechts - setzer.Links) * 0.65;
    y = fussOben + 4;
    for (const TBriefkopfLink& l : b.Links) {
        y += 8.75;
        const QString titel = l.Titel.isEmpty() ? l.URL : l.Titel;
        const QImage& symbol = symbole.Bild[LinkArt(l.URL)];
        double x = x0;
        if (!symbol.isNull()) {
            seite.AddImage(rechteck(x0, y + 1 - 7, x0 + 7, y + 1), symbol);
            x = x0 + 7 + 2;
        }
        seite.TextAtBaseline(Px(x), Px(y), titel, schrift, 7, AusRgb(0x0000FF));
        const double ende = x + setzer.TextBreite(titel, 0, 7);
        // The clickable area reaches from the symbol to the end of the title, 7 points above the
        // baseline and 2 below. Without a title the address itself is shown, and its width counts.
        seite.AddLink(rechteck(x0, y + 2 - 9, ende, y + 2), l.URL);
    }
}

// --- the form -------------------------------------------------------------------------------

std::unique_ptr<TPagePrinter> NeuerFormularDrucker()
{
    // Margins are zero because the coordinates already count from the page edge. Printer and
    // canvas need the same resolution that Px converts to, or positions and sizes would be scaled
    // wrongly.
    auto drucker = std::make_unique<TPagePrinter>();
    drucker->Dpi = kFormDpi;
    drucker->Canvas = std::make_unique<TPWCanvas>(kFormDpi);
    drucker->MarginLeft = drucker->MarginTop = drucker->MarginRight = drucker->MarginBottom = 0;
    return drucker;
}

namespace {

// The box a piece covers, for the collision with the letterhead.
TRechteck Kasten(const TSchnipsel& s, const TSetzer& setzer)
{
    TRechteck r;
    if (s.Art == 0) {
        // Text covers its font size above the baseline; descenders are left out. Lines and fills
        // get half a point more, so that a horizontal or vertical line has an area that can
        // overlap.
        r = {s.X1, s.Y1 - s.Groesse, s.X1 + setzer.TextBreite(s.Text, s.Stil, s.Groesse), s.Y1};
    } else if (s.Art == 3) {
        r = {s.X1, s.Y1, s.X1 + s.X2, s.Y1 + s.Y2};
    } else {
        r = {std::min(s.X1, s.X2), std::min(s.Y1, s.Y2), std::max(s.X1, s.X2) + 0.5, std::max(s.Y1, s.Y2) + 0.5};
    }
    return r;
}

void ZeichneSeite(TPWCanvas& c, const TSeite& seite, const TSetzer& setzer)
{
    for (const TSchnipsel& s : seite.Schnipsel) {
        switch (s.Art) {
        case 0:
            c.TextAtBaseline(Px(s.X1), Px(s.Y1), s.Text, setzer.Schriften.Datei[std::clamp(s.Stil, 0, 3)], s.Groesse,
                             clBlack, s.Unterstrichen);
            break;
        case 1:
            c.Pen.Style = psSolid;
            c.Pen.Color = clBlack;
            c.Pen.Width = Px(0.5);
            c.Line(Px(s.X1), Px(s.Y1), Px(s.X2), Px(s.Y2));
            break;
        case 2:
            c.Brush.Style = bsSolid;
            c.Brush.Color = AusRgb(s.Farbe);
            c.FillRect(QRect(QPoint(Px(std::min(s.X1, s.X2)), Px(std::min(s.Y1, s.Y2))),
                             QPoint(Px(std::max(s.X1, s.X2)) - 1, Px(std::max(s.Y1, s.Y2)) - 1)));
            break;
        case 3:
            // This QRect form takes width and height, as picture pieces store them. At least one
            // pixel is kept, so that a tiny picture does not yield an empty rectangle.
            c.AddImageFile(QRect(Px(s.X1), Px(s.Y1), std::max(1, Px(s.X2)), std::max(1, Px(s.Y2))), s.Text);
            break;
        default:
            break;
        }
    }
}

} // namespace

// Lays out the whole form, then draws it. The footers are measured first because they raise Unten,
// next the letterhead's room and the picture limit, and then the body is set. Only when the breaks
// are final are the page fields filled, and the drawing comes last.
void SetzeFormular(const TLVVorlage& vorlage, const TLVErgebnis& ergebnis, const TBriefkopf* briefkopf,
                   TPagePrinter& drucker)
{
    const TFormSchriften schriften = FormSchriftenLaden();
    TSetzer setzer(vorlage, schriften);
    for (const auto& k : ergebnis.Fuss)
        setzer.Fusshoehe += setzer.SetzeKnoten(*k, 0, nullptr);
    setzer.Unten -= setzer.Fusshoehe;
    const TBriefkopf* b = briefkopf && briefkopf->Aktiv && !briefkopf->IsEmpty() ? briefkopf : nullptr;
    if (b) {
        setzer.Unten -= BriefkopfFussHoehe(*b);
        // Following pages start 8 points below the letterhead's head. For a head of 60.75 and a
        // top margin of 56.7 that is 60.75 + 28.35 + 8 - 56.7 = 40.4 more; a margin that is
        // already large enough adds nothing.
        if (b->AufFolgeseiten)
            setzer.ZusatzFolgeseiten = std::max(0.0, BriefkopfKopfHoehe(*b) + kZentimeter + 8 - setzer.Oben);
    }
    setzer.KopfFolgeseiten = &ergebnis.Kopf;
    qint64 zeichen = 0;
    for (const auto& k : ergebnis.Rumpf)
        FuerJedenAbsatz(*k, [&](TLVAbsatz& a) {
            for (const TLVLauf& l : a.Laeufe)
                zeichen += l.Text.size();
        });
    // The limit grows with the form: words and underlined blanks cannot outnumber the characters,
    // and the share per node covers borders, fills and pictures.
    setzer.MaxSchnipsel =
        lvgrenzen::kMaxSchnipsel + lvgrenzen::kSchnipselJeKnoten * qint64(ergebnis.Rumpf.size()) + zeichen;
    double kopfHoehe = 0;
    for (const auto& k : ergebnis.Kopf)
        kopfHoehe += setzer.SetzeKnoten(*k, 0, nullptr);
    // A picture may be as high as a following page leaves below its header, less 4 points for the
    // line around it. This has to stand before SetzeRumpf, which scales while measuring.
    setzer.MaxBildhoehe = setzer.Unten - setzer.Oben - setzer.ZusatzFolgeseiten - kopfHoehe - 4;
    setzer.SetzeRumpf(ergebnis.Rumpf);

    if (b && !setzer.Seiten.empty()) {
        TRechteck rl, rt;
        BriefkopfRechtecke(*b, setzer, rl, rt);
        bool kollision = false;
        for (const TSchnipsel& s : setzer.Seiten.front().Schnipsel) {
            const TRechteck k = Kasten(s, setzer);
            if (RechteckeUeberlappen(k, rl, 2) || RechteckeUeberlappen(k, rt, 2)) {
                kollision = true;
                break;
            }
        }
        if (kollision) {
            // The body moves down only if something on page one touches the logo or the sender. It
            // then starts 6 points below the head whatever the top margin, and the pages are set
            // anew, since the shift can move later breaks.
            setzer.ZusatzErsteSeite = BriefkopfKopfHoehe(*b) + kZentimeter + 6 - setzer.Oben;
            setzer.Seiten.clear();
            setzer.SeitenVerworfen();
            setzer.SetzeRumpf(ergebnis.Rumpf);
        }
    }
    const int seitenzahl = int(setzer.Seiten.size());
    for (int i = 0; i < seitenzahl; ++i)
        setzer.SetzeFuss(ergebnis.Fuss, setzer.Seiten[size_t(i)], i + 1, seitenzahl);

    QImage logo;
    TLinkSymbole symbole;
    if (b) {
        // The logo is drawn from memory: no temporary file is needed.
        if (!b->Logo.isEmpty())
            logo = QImage::fromData(b->Logo);
        LinkSymboleLaden(*b, symbole);
    }
    // The letterhead's footer ends at the bottom margin, and the form's own footer ends where this
    // one begins, because both heights were taken off Unten.
    const double fussOben = (vorlage.Papierhoehe - vorlage.RandUnten) / 20.0 - (b ? BriefkopfFussHoehe(*b) : 0);
    TPWCanvas& c = *drucker.Canvas;
    for (int i = 0; i < seitenzahl; ++i) {
        // An empty page already waiting on the canvas is used for the first page. If the canvas
        // holds earlier output, the form begins on a new page behind it.
        if (i > 0 || c.Pages.empty() || !c.Pages.back().empty())
            c.NewPage();
        ZeichneSeite(c, setzer.Seiten[size_t(i)], setzer);
        if (b)
            ZeichneBriefkopf(c, *b, logo, setzer, i == 0 || b->AufFolgeseiten, fussOben, symbole);
    }
}

// The target file is not touched before Save, so a form that throws while being set leaves an
// existing file as it was.
void SchreibeFormularPdf(const TLVVorlage& vorlage, const TLVErgebnis& ergebnis, const QString& dateiname,
                         const TBriefkopf* briefkopf)
{
    std::unique_ptr<TPagePrinter> drucker = NeuerFormularDrucker();
    SetzeFormular(vorlage, ergebnis, briefkopf, *drucker);
    TPdfDocument dokument;
    drucker->WritePdf(dokument);
    dokument.Save(dateiname);
}

// Shows the letterhead over six sample lines, without page breaking. The typesetter serves only
// for measuring and for the side edges, 20 mm and 195 mm from the left. A missing font is reported
// with a shorter message naming the folder.
void BriefkopfVorschauPdf(const TBriefkopf& b, const QString& dateiname)
{
    TFormSchriften schriften;
    try {
        schriften = FormSchriftenLaden();
    } catch (const ELVFormular&) {
        const QString ordner = WindowsSchriftOrdner();
        throw ELVFormular(QStringLiteral("Schrift Arial nicht gefunden (") +
                          (ordner.isEmpty() ? TFontCache::Instance().SearchFolders().join(QStringLiteral("; ")) : ordner) +
                          QLatin1Char(')'));
    }
    TLVVorlage vorlage;
    TSetzer setzer(vorlage, schriften);
    setzer.Links = 56.69291338582678;
    setzer.Rechts = 552.7559055118111;
    std::unique_ptr<TPagePrinter> drucker = NeuerFormularDrucker();
    TPWCanvas& c = *drucker->Canvas;
    const struct {
        const char* Text;
        bool Fett;
        int Groesse;
    } zeilen[] = {{"Bauherr Mustermann", false, 10},
                  {"Beispielweg 3", false, 10},
                  {"12345 Musterstadt", false, 10},
                  {"", false, 10},
                  {"Angebot", true, 16},
                  {"(Hier folgt der Inhalt des Leistungsverzeichnisses - Vorschau des Briefkopfs)", false, 10}};
    double y = 113.55905511811025;
    for (int i = 0; i < 6; ++i) {
        y += 14;
        // The heading stands at least 100 mm below the top. Its fifth step alone would reach
        // 113.56 + 5 * 14 = 183.56, so it is raised to 283.46. The empty sample line moves y
        // without drawing.
        if (i == 4)
            y = std::max(y, 283.46456692913387);
        if (*zeilen[i].Text)
            c.TextAtBaseline(Px(setzer.Links), Px(y), QString::fromUtf8(zeilen[i].Text),
                             schriften.Datei[zeilen[i].Fett ? 1 : 0], zeilen[i].Groesse, clBlack);
    }
    TLinkSymbole symbole;
    LinkSymboleLaden(b, symbole);
    const QImage logo = b.Logo.isEmpty() ? QImage() : QImage::fromData(b.Logo);
    ZeichneBriefkopf(c, b, logo, setzer, true, 813.5433070866143 - BriefkopfFussHoehe(b), symbole);
    TPdfDocument dokument;
    drucker->WritePdf(dokument);
    dokument.Save(dateiname);
}
