/*
 * Builds address blocks and the letter salutation from a project's customer and site fields, and
 * copies them into the texts that forms print. Small helpers trim the parts and drop empty ones,
 * so gaps in the input leave no stray blanks or lines. The two functions that change the project
 * compare first and set Modified only on a real difference.
 */
#include "project/Kundenanschrift.h"

#include "foundation/Languages.h"
#include "project/Projekt.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Empty parts bring no separator: {"", "Anna", "Muster"} gives "Anna Muster".
QString verbunden(std::initializer_list<QString> teile, QChar zwischen = QLatin1Char(' '))
{
    QStringList liste;
    for (const QString& t : teile)
        if (!t.trimmed().isEmpty())
            liste << t.trimmed();
    return liste.join(zwischen);
}

// Only the beginning is compared, so "Herrn" counts as "Herr" too.
bool beginntMit(const QString& anrede, const char* wort)
{
    return anrede.trimmed().startsWith(QLatin1String(wort), Qt::CaseInsensitive);
}

// A foreign country code goes before the postcode; the home country has none.
QString postleitzahl(const QString& landeskennzeichen, const QString& plz)
{
    const QString lkz = landeskennzeichen.trimmed();
    const bool inland = lkz.isEmpty() || lkz.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0
                        || lkz.compare(QLatin1String("DE"), Qt::CaseInsensitive) == 0;
    // "A" and "1010" give "A-1010", while "de" leaves the postcode alone.
    return inland ? plz.trimmed() : verbunden({lkz, plz}, QLatin1Char('-'));
}

// Empty lines left out, CR LF between the others.
QString zeilen(std::initializer_list<QString> liste)
{
    // Only truly empty texts are dropped, so callers pass trimmed ones.
    QStringList belegt;
    for (const QString& zeile : liste)
        if (!zeile.isEmpty())
            belegt << zeile;
    return belegt.join(QStringLiteral("\r\n"));
}

} // namespace

QString KundenAnschrift(const TProjekt& p)
{
    // The prefix is added only to a filled contact; otherwise it would make a line of its own.
    return zeilen({p.KundeAnrede.trimmed(), verbunden({p.KundeTitel, p.KundeVorname, p.KundeName1}),
                   p.KundeName2.trimmed(),
                   p.KundeName3.trimmed().isEmpty() ? QString()
                                                    : Translate(QStringLiteral("z. Hd. ")) + p.KundeName3.trimmed(),
                   p.KundeStrasse.trimmed(), verbunden({postleitzahl(p.KundeLKZ, p.KundePLZ), p.KundeOrt})});
}

QString BaustellenAnschrift(const TProjekt& p)
{
    return zeilen({verbunden({p.LieferungTitel, p.LieferungVorname, p.LieferungName1}), p.LieferungName2.trimmed(),
                   p.LieferungStrasse.trimmed(),
                   verbunden({postleitzahl(p.LieferungLKZ, p.LieferungPLZ), p.LieferungOrt})});
}

void BaustelleAusAnschrift(TProjekt& p, const QString& alt)
{
    const QString anschrift = BaustellenAnschrift(p);
    if (p.Baustellenanschrift == anschrift)
        return;
    // Emptied fields take a text of the roofer's own with them only when
    // it came from them.
    const bool geaendert = anschrift != alt && (!anschrift.isEmpty() || p.Baustellenanschrift == alt);
    // An empty text is filled even if the fields did not change.
    if (!geaendert && !p.Baustellenanschrift.trimmed().isEmpty())
        return;
    p.Baustellenanschrift = anschrift;
    p.Modified = true;
}

QString BaustellenZeile(const TProjekt& p)
{
    const QString text = p.Baustellenanschrift.trimmed().isEmpty() ? BaustellenAnschrift(p) : p.Baustellenanschrift;
    QStringList teile;
    // CR LF comes first in the pattern so that the pair counts as one break.
    for (const QString& zeile : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        if (!zeile.trimmed().isEmpty())
            teile << zeile.trimmed();
    return teile.join(QStringLiteral(", "));
}

QString KundenBriefanrede(const TProjekt& p)
{
    const QString name = verbunden({p.KundeTitel, p.KundeName1});
    const QString& anrede = p.KundeAnrede;
    // Without a surname, or with another form of address, the general salutation at the end
    // applies.
    if (!p.KundeName1.trimmed().isEmpty()) {
        if (beginntMit(anrede, "Herr"))
            return Translate(QStringLiteral("Sehr geehrter Herr")) + u' ' + name + u',';
        if (beginntMit(anrede, "Frau"))
            return Translate(QStringLiteral("Sehr geehrte Frau")) + u' ' + name + u',';
        if (beginntMit(anrede, "Familie"))
            return Translate(QStringLiteral("Sehr geehrte Familie")) + u' ' + name + u',';
    }
    return Translate(QStringLiteral("Sehr geehrte Damen und Herren")) + u',';
}

void KundeAlsBauherr(TProjekt& p)
{
    const QString anschrift = KundenAnschrift(p);
    const QString anrede = KundenBriefanrede(p);
    if (p.Bauherr == anschrift && p.Briefanrede == anrede)
        return;
    p.Bauherr = anschrift;
    p.Briefanrede = anrede;
    p.Modified = true;
}
