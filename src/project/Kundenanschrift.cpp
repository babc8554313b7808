#include "project/Kundenanschrift.h"

#include "foundation/Languages.h"
#include "project/Projekt.h"

#include <QStringList>

namespace {

QString verbunden(std::initializer_list<QString> teile, QChar zwischen = QLatin1Char(' '))
{
    QStringList liste;
    for (const QString& t : teile)
        if (!t.trimmed().isEmpty())
            liste << t.trimmed();
    return liste.join(zwischen);
}

bool beginntMit(const QString& anrede, const char* wort)
{
    return anrede.trimmed().startsWith(QLatin1String(wort), Qt::CaseInsensitive);
}

} // namespace

QString KundenAnschrift(const TProjekt& p)
{
    // A foreign country code goes before the postcode; the home country has none.
    const QString lkz = p.KundeLKZ.trimmed();
    const bool inland = lkz.isEmpty() || lkz.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0
                        || lkz.compare(QLatin1String("DE"), Qt::CaseInsensitive) == 0;
    const QString plz = inland ? p.KundePLZ.trimmed() : verbunden({lkz, p.KundePLZ}, QLatin1Char('-'));
    QStringList zeilen;
    for (const QString& zeile :
         {p.KundeAnrede.trimmed(), verbunden({p.KundeTitel, p.KundeVorname, p.KundeName1}), p.KundeName2.trimmed(),
          p.KundeName3.trimmed().isEmpty() ? QString() : Translate(QStringLiteral("z. Hd. ")) + p.KundeName3.trimmed(),
          p.KundeStrasse.trimmed(), verbunden({plz, p.KundeOrt})})
        if (!zeile.isEmpty())
            zeilen << zeile;
    return zeilen.join(QStringLiteral("\r\n"));
}

QString KundenBriefanrede(const TProjekt& p)
{
    const QString name = verbunden({p.KundeTitel, p.KundeName1});
    const QString& anrede = p.KundeAnrede;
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
