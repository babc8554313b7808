/*
 * Turns catalogue texts and nodes into cell text, hint text and sort results, and picks a link
 * from a position's lines. The functions share no state and change nothing they are given, so they
 * can be called in any order. Braces in a text are structure: the cell text cuts them out, while
 * the hint reads them as keys.
 */
#include "lv/Katalogliste.h"

#include "datapool/NavigationObjectsU.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/Languages.h"

#include <QUrl>

namespace {

constexpr int kHinweisTeile = 30;

// Blanks and control characters off both ends.
QString getrimmt(const QString& text)
{
    // Works on character codes up to 32, so unlike trimmed() it keeps a no-break space. A text of
    // blanks only ends with a equal to e and gives an empty string.
    qsizetype a = 0, e = text.size();
    while (a < e && text[a].unicode() <= 32)
        ++a;
    while (e > a && text[e - 1].unicode() <= 32)
        --e;
    return text.mid(a, e - a);
}

bool istPdf(const QString& link)
{
    // The path leaves out query and fragment, so "katalog.pdf?seite=3" counts as a PDF. The second
    // test catches a text that ends in ".pdf" outside its path, such as
    // "anzeige?datei=katalog.pdf".
    return QUrl(link.trimmed()).path().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ||
           link.trimmed().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

} // namespace

QString KatalogSpaltenText(const QString& text, int spalte)
{
    if (spalte != 2)
        return text;
    QString ergebnis;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype auf = text.indexOf(QLatin1Char('{'), i);
        if (auf < 0) {
            ergebnis += text.mid(i);
            break;
        }
        ergebnis += text.mid(i, auf - i);
        const qsizetype zu = text.indexOf(QLatin1Char('}'), auf);
        // A brace that is never closed hides the rest of the text: "Ziegel {rot" shows "Ziegel "
        // with its blank.
        if (zu < 0)
            break;
        i = zu + 1;
    }
    return ergebnis;
}

int KatalogVergleich(const QString& a, const QString& b, int spalte)
{
    if (spalte == 4) {
        bool okA = false, okB = false;
        const qlonglong x = a.trimmed().toLongLong(&okA);
        const qlonglong y = b.trimmed().toLongLong(&okB);
        // By number 9 sorts before 10, by text after it. One cell that is no whole number sends
        // the pair to the text comparison.
        if (okA && okB)
            return x < y ? -1 : x > y ? 1 : 0;
    }
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

QString KatalogHinweis(const QString& spalte1, const QString& spalte3)
{
    QString hinweis = Translate(QStringLiteral("Artikel: ")) + spalte1 + QStringLiteral("\r\n\r\n");
    qsizetype pos = 0;
    for (int teil = 0; teil < kHinweisTeile; ++teil) {
        const qsizetype auf = spalte3.indexOf(QLatin1Char('{'), pos);
        const qsizetype zu = spalte3.indexOf(QLatin1Char('}'), pos);
        // Text before the first brace is passed over, but a closing brace ahead of the first
        // opening one ends the search with no line at all.
        if (auf < 0 || zu < 0 || auf > zu)
            break;
        const qsizetype naechste = spalte3.indexOf(QLatin1Char('{'), zu);
        const QString schluessel = spalte3.mid(auf + 1, zu - auf - 1);
        // A length of -1 takes everything to the end. In "{A}x{B}y" zu is 2 and naechste is 4, so
        // the first value has length 1 and is "x".
        const QString wert = spalte3.mid(zu + 1, naechste < 0 ? -1 : naechste - zu - 1);
        hinweis += getrimmt(schluessel) + QStringLiteral(": ") + getrimmt(wert) + QStringLiteral("\r\n");
        if (naechste < 0)
            break;
        pos = naechste;
    }
    return hinweis;
}

int KatalogKnotenVergleich(const TBaseNavigationObject* a, int indexA, const TBaseNavigationObject* b, int indexB,
                           bool elternIstGruppe)
{
    const auto istGruppe = [](const TBaseNavigationObject* o) {
        return dynamic_cast<const TGroupNavigationObject*>(o) != nullptr;
    };
    const auto istLeistung = [](const TBaseNavigationObject* o) {
        return dynamic_cast<const TLeistungNavigationObject*>(o) != nullptr;
    };
    const auto nachIndex = [&] { return indexA < indexB ? -1 : indexA > indexB ? 1 : 0; };
    if (istGruppe(a) && istLeistung(b))
        return -1;
    if (istLeistung(a) && istGruppe(b))
        return 1;
    if (istGruppe(a) && istGruppe(b))
        return nachIndex();
    // Two Leistungen under a parent that is no group fall through to the text comparison below.
    if (istLeistung(a) && istLeistung(b) && elternIstGruppe)
        return nachIndex();
    // A null node is neither group nor Leistung and compares here as an empty text.
    const int c = (a ? a->GetText(0) : QString()).compare(b ? b->GetText(0) : QString(), Qt::CaseInsensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

QString ErsterHerstellerLink(const TVubPosition& position, bool pdf)
{
    for (int i = 0; i < position.Count(); ++i) {
        const TVubProjektKalkulation* zeile = position.Zeile(i);
        // The link is tested trimmed but returned as stored, blanks included.
        if (zeile && !zeile->URL.trimmed().isEmpty() && istPdf(zeile->URL) == pdf)
            return zeile->URL;
    }
    return QString();
}
