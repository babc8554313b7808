/*
 * Stateless helpers that number price requests, clean or escape text for export and round numbers
 * upward. IstAnzufragen tests the rounded result of Materialmenge, not the raw quantity, so the
 * decision to ask agrees with the quantity asked for.
 */
#include "trade/Anfragehilfen.h"

#include "datapool/vubTitel.h"

#include <cmath>

namespace {
constexpr double kToleranz = 0.000001;

bool IstSteuerzeichen(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}
} // namespace

QString NewAnfragenummer(const QDateTime& jetzt)
{
    return QStringLiteral("PA") + jetzt.toString(QStringLiteral("yyMMddHHmm"));
}

QString XmlEscape(const QString& text)
{
    QString result;
    result.reserve(text.size() + 8);
    // One pass over the source, so the ampersand of an inserted entity is not escaped a second
    // time.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': result += QLatin1String("&amp;"); break;
        case '<': result += QLatin1String("&lt;"); break;
        case '>': result += QLatin1String("&gt;"); break;
        case '"': result += QLatin1String("&quot;"); break;
        case '\t':
        case '\n':
        case '\r': result += c; break;
        default:
            if (c.unicode() >= 0x20)
                result += c;
        }
    }
    return result;
}

QString CleanGaebText(const QString& text, int maxLen)
{
    QString s = text;
    // CR LF goes first; otherwise the single replacements would turn one line break into two
    // blanks.
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    qsizetype anfang = 0;
    qsizetype ende = s.size();
    while (anfang < ende && (s[anfang] == QLatin1Char(' ') || IstSteuerzeichen(s[anfang])))
        ++anfang;
    while (ende > anfang && (s[ende - 1] == QLatin1Char(' ') || IstSteuerzeichen(s[ende - 1])))
        --ende;
    s = s.mid(anfang, ende - anfang);
    if (maxLen > 0 && s.size() > maxLen) {
        // Characters, not UTF-16 units: a surrogate pair is never split.
        qsizetype schnitt = 0;
        // size() counts UTF-16 units, so three surrogate pairs (size 6) get here with maxLen 4;
        // the loop then stops after three characters and nothing is cut.
        for (int n = 0; n < maxLen && schnitt < s.size(); ++n)
            schnitt += (s[schnitt].isHighSurrogate() && schnitt + 1 < s.size()) ? 2 : 1;
        s.truncate(schnitt);
    }
    return s;
}

double RoundUpTolerant(double value)
{
    if (!(value > 0))
        return value;
    const double unten = std::floor(value);
    // 3.2 gives 4 and 3.0000005 gives 3; 0.0000005 gives 0, so IstAnzufragen turns it down.
    return value - unten <= kToleranz ? unten : unten + 1;
}

double Materialmenge(const TVubProjektKalkulation& artikel)
{
    return RoundUpTolerant(artikel.Menge);
}

bool IstAnzufragen(const TVubProjektKalkulation& artikel)
{
    return Materialmenge(artikel) > 0;
}

double RoundUpHundredths(double value)
{
    const double tausendstel = std::nearbyint(value * 1000.0) / 1000.0; // default mode: ties to even
    // In binary 0.29 * 100 falls just below 29; the 1e-9 keeps floor from returning 28. A value of
    // 1.2344 becomes 1.234, then 1.23, and the remaining 0.004 lifts it to 1.24.
    const double hundertstel = std::floor(tausendstel * 100.0 + 1e-9) / 100.0;
    return tausendstel - hundertstel <= kToleranz ? hundertstel : hundertstel + 0.01;
}
