/*
 * Collects the numbered steps and the messages of one calculation in two separate lists and turns
 * them into text, either as one string or as line lists for reports. Calculations write through
 * the free FDAdd functions, which drop the entry when they get no protocol. The readers walk the
 * lists by index, so the order of adding is the order of printing. The number helpers behind them
 * format with one shared settings object and parse with the C locale.
 */
#include "flatroof/fdprotokollu.h"

#include <QLocale>
#include <cmath>
#include <limits>

// AsText indexes this array with the enum value, so the order must follow TFDMeldungsart:
// fmHinweis 0, fmWarnung 1, fmFehler 2.
const QString FDMeldungsartText[3] = {QStringLiteral("Hinweis"), QStringLiteral("Warnung"),
                                      QStringLiteral("Fehler")};

const QString FDNormDin1986100 = QStringLiteral("DIN 1986-100:2026-11");
const QString FDNormFachregelAbdichtungen = QStringLiteral("Fachregel für Abdichtungen 01.2026");
const QString FDNormMerkblattEntwaesserung = QStringLiteral("Merkblatt Entwässerung 04.2023");
const QString FDNormFlachdachrichtlinie = QStringLiteral("Flachdachrichtlinie 01/2026");

const QString FDTextKeineZahl = QStringLiteral("(keine Zahl)");
const QString FDTextUnendlich = QStringLiteral("(unendlich)");

void TFDProtokoll::AddSchritt(const QString& titel, const QString& eingaben, const QString& formel,
                              const QString& normstelle, const QString& ergebnis)
{
    // The number is taken before the push, so the first step gets 1; as nothing removes steps, the
    // numbers have no gaps.
    FSchritte.push_back({qint32(FSchritte.size() + 1), titel, eingaben, formel, normstelle, ergebnis});
}

void TFDProtokoll::AddMeldung(TFDMeldungsart art, const QString& text, const QString& normstelle)
{
    FMeldungen.push_back({art, text, normstelle});
}

bool TFDProtokoll::HasMeldung(TFDMeldungsart art, const QString& text) const
{
    for (const TFDMeldung& m : FMeldungen)
        if (m.Art == art && (text.isEmpty() || m.Text.contains(text, Qt::CaseSensitive)))
            return true;
    return false;
}

void TFDProtokoll::AsText(QString& out) const
{
    static const QString crlf = QStringLiteral("\r\n");
    out.clear();
    for (const TFDRechenschritt& s : FSchritte) {
        out += QString::number(s.Nr) + QStringLiteral(". ") + s.Titel + crlf;
        out += QStringLiteral("   Eingaben:   ") + s.Eingaben + crlf;
        out += QStringLiteral("   Formel:     ") + s.Formel + crlf;
        out += QStringLiteral("   Normstelle: ") + s.Normstelle + crlf;
        out += QStringLiteral("   Ergebnis:   ") + s.Ergebnis + crlf;
    }
    for (const TFDMeldung& m : FMeldungen) {
        out += FDMeldungsartText[m.Art] + QStringLiteral(": ") + m.Text;
        if (!m.Normstelle.isEmpty())
            out += QStringLiteral(" (") + m.Normstelle + QLatin1Char(')');
        out += crlf;
    }
}

void FDMeldungsZeilen(const TFDProtokoll& protokoll, TFDMeldungsart art, QStringList& zeilen)
{
    for (int i = 0; i < protokoll.MeldungCount(); ++i) {
        const TFDMeldung m = protokoll.GetMeldung(i);
        if (m.Art != art)
            continue;
        QString z = QStringLiteral("- ") + m.Text;
        if (!m.Normstelle.isEmpty())
            z += QStringLiteral("\r\n    Quelle: ") + m.Normstelle;
        zeilen << z;
    }
}

// Same five lines as AsText, but as separate entries without line ends and with "Fundstelle" where
// AsText prints "Normstelle". A layout change has to be made in both.
void FDSchrittZeilen(const TFDProtokoll& protokoll, QStringList& zeilen)
{
    for (int i = 0; i < protokoll.SchrittCount(); ++i) {
        const TFDRechenschritt s = protokoll.GetSchritt(i);
        zeilen << QString::number(s.Nr) + QStringLiteral(". ") + s.Titel;
        zeilen << QStringLiteral("   Eingaben:   ") + s.Eingaben;
        zeilen << QStringLiteral("   Formel:     ") + s.Formel;
        zeilen << QStringLiteral("   Fundstelle: ") + s.Normstelle;
        zeilen << QStringLiteral("   Ergebnis:   ") + s.Ergebnis;
    }
}

void FDAddSchritt(TFDProtokoll* protokoll, const QString& titel, const QString& eingaben, const QString& formel,
                  const QString& normstelle, const QString& ergebnis)
{
    if (protokoll)
        protokoll->AddSchritt(titel, eingaben, formel, normstelle, ergebnis);
}

void FDAddMeldung(TFDProtokoll* protokoll, TFDMeldungsart art, const QString& text, const QString& normstelle)
{
    if (protokoll)
        protokoll->AddMeldung(art, text, normstelle);
}

const TFormatSettings& FDFormatSettings()
{
    static const TFormatSettings settings = [] {
        TFormatSettings fs = TFormatSettings::German();
        fs.DecimalSeparator = QLatin1Char(',');
        fs.ThousandSeparator = QChar();
        return fs;
    }();
    return settings;
}

QString FDFloatToStr(double value, int n)
{
    if (std::isnan(value))
        return FDTextKeineZahl;
    if (std::isinf(value))
        return value < 0 ? QLatin1Char('-') + FDTextUnendlich : FDTextUnendlich;
    // The fixed format of the foundation: 15 significant digits, then half
    // away from zero; a value rounding to zero carries no sign.
    return FloatToStrF(value, TFloatFormat::ffFixed, 18, std::max(n, 0), FDFormatSettings());
}

bool FDZahlLesen(const QString& text, double& wert)
{
    // Set first, so that each early return of false leaves 0 and not the caller's old value.
    wert = 0;
    // With both separators turned into a point, "1.234,5" becomes "1.234.5" and fails at the
    // second point, while "1.234" is read as 1.234 and not as 1234.
    const QString t = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return true;
    bool punkt = false, ziffer = false;
    for (const QChar c : t) {
        if (c == QLatin1Char('.') && !punkt)
            punkt = true;
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ziffer = true;
        else
            return false;
    }
    // Refuses a lone "." or ",", which passes the loop without a digit.
    if (!ziffer)
        return false;
    bool ok = false;
    const double x = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(x))
        return false;
    wert = x;
    return true;
}

qint32 FDAufrundenAufGanzzahl(double x)
{
    // 3.0000005 becomes 2.9999995 and gives 3; 3.00001 becomes 3.000009 and gives 4.
    const double k = std::ceil(x - 0.000001);
    // NaN fails both range tests below and would reach the cast, so it leaves here.
    if (std::isnan(k))
        return 0;
    // Casting a double outside the qint32 range is undefined, so both ends are held first;
    // infinities end here too.
    if (k >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (k <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(k);
}

double RoundUpToMultiple(double a, double b)
{
    // The negated test also catches a NaN b, which b <= 0 would let through.
    if (!(b > 0) || std::isnan(a))
        return a;
    // For a = 2.3 and b = 0.5 the quotient 4.6 rises to 5 and gives 2.5; a = 2.5 stays 2.5.
    return FDAufrundenAufGanzzahl(a / b) * b;
}
