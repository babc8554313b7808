// The calculation protocol: numbering, its plain text, the message search,
// and the number format and rounding every calculation writes with.
#include "flatroof/fdprotokollu.h"
#include "support/TestSupport.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <clocale>
#include <cmath>
#include <limits>

namespace {

TEST(FDProtokoll, EmptyProtocolHasNoTextAndNoMessages)
{
    TFDProtokoll p;
    // The old content must be gone after the call: an empty protocol clears the text instead of
    // leaving it alone.
    QString text = QStringLiteral("alt");
    p.AsText(text);
    EXPECT_EQ(text, QString());
    for (TFDMeldungsart art : {fmHinweis, fmWarnung, fmFehler})
        EXPECT_FALSE(p.HasMeldung(art));
}

TEST(FDProtokoll, StepsAreNumberedAndPrintFiveLinesEach)
{
    TFDProtokoll p;
    // Numbers start at 1, so the step at index 2 has the number 3. Empty fields keep their
    // labelled line, which is why the second step still prints five lines.
    p.AddSchritt("Eins", "a", "f", "n", "e");
    p.AddSchritt("Zwei", "", "", "", "");
    p.AddSchritt("Drei", "x = 1", "", "DIN", "y");
    ASSERT_EQ(p.SchrittCount(), 3);
    EXPECT_EQ(p.GetSchritt(2).Nr, 3);
    // Messages follow after the steps, and the source appears in brackets just when one is given.
    p.AddMeldung(fmWarnung, "ohne Stelle", "");
    p.AddMeldung(fmFehler, "mit Stelle", "Regel 1");
    QString text;
    p.AsText(text);
    const QString erwartet = QStringLiteral(
        "1. Eins\r\n   Eingaben:   a\r\n   Formel:     f\r\n   Normstelle: n\r\n   Ergebnis:   e\r\n"
        "2. Zwei\r\n   Eingaben:   \r\n   Formel:     \r\n   Normstelle: \r\n   Ergebnis:   \r\n"
        "3. Drei\r\n   Eingaben:   x = 1\r\n   Formel:     \r\n   Normstelle: DIN\r\n   Ergebnis:   y\r\n"
        "Warnung: ohne Stelle\r\n"
        "Fehler: mit Stelle (Regel 1)\r\n");
    EXPECT_EQ(text, erwartet);
    p.AsText(text); // replaced, not appended
    EXPECT_EQ(text, erwartet);
}

TEST(FDProtokoll, HasMeldungMatchesKindAndFragment)
{
    TFDProtokoll p;
    p.AddMeldung(fmWarnung, "Gully fehlt", "");
    // Without a fragment the kind alone decides, and a warning does not count as an error.
    EXPECT_FALSE(p.HasMeldung(fmFehler));
    EXPECT_FALSE(p.HasMeldung(fmFehler, "Gully"));
    EXPECT_TRUE(p.HasMeldung(fmWarnung, "Gully"));
    EXPECT_FALSE(p.HasMeldung(fmWarnung, "gully")); // case-sensitive
    p.AddMeldung(fmFehler, "", "");
    EXPECT_TRUE(p.HasMeldung(fmFehler)); // an empty text matches an empty error too
    EXPECT_FALSE(p.HasMeldung(fmFehler, "fehlt"));
}

TEST(FDProtokoll, NullProtocolIsIgnored)
{
    // A calculation can be run without a protocol, so the helpers must accept null and do nothing;
    // with a protocol they add to it as usual.
    FDAddSchritt(nullptr, "t", "e", "f", "n", "r");
    FDAddMeldung(nullptr, fmFehler, "x", "");
    TFDProtokoll p;
    FDAddSchritt(&p, "t", "e", "f", "n", "r");
    FDAddMeldung(&p, fmHinweis, "x", "");
    EXPECT_EQ(p.SchrittCount(), 1);
    EXPECT_EQ(p.MeldungCount(), 1);
}

struct ZahlFall {
    double Wert;
    int Stellen;
    const char* Text;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(FDFloatToStr, CommaNoGroupingWhateverTheLocale)
{
    // The process and Qt locale German, the program's own separator a point:
    // none of them may change the protocol's numbers.
    testsupport::GermanNumericLocale locale;
    // The earlier default locale is put back at the end, so that later tests do not run with the
    // German one. The checks in between are EXPECT, which do not leave the test early.
    const QLocale alt;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    DecimalSeparatorGuard punkt(QLatin1Char('.'));
    // A value that rounds to zero loses its minus sign, as -0.001 with two places gives "0,00",
    // and a negative number of places counts as none. In binary 2.675 lies slightly below the
    // half, so plain rounding would give 2,67.
    const ZahlFall faelle[] = {
        {1234.5, 2, "1234,50"}, {-2.5, 1, "-2,5"}, {7, 0, "7"}, {-0.001, 2, "0,00"}, {-0.0, 1, "0,0"},
        {1234567.891, 1, "1234567,9"}, {86.17738760127, 1, "86,2"},
        {2.675, 2, "2,68"}, // half away from zero after 15 significant digits
        {0.5, 0, "1"}, {-0.5, 0, "-1"}, {0.4, 0, "0"}, {-0.4, 0, "0"}, {3.0, -2, "3"},
        {kNaN, 2, "(keine Zahl)"}, {kInf, 2, "(unendlich)"}, {-kInf, 1, "-(unendlich)"},
    };
    for (const ZahlFall& f : faelle)
        EXPECT_EQ(FDFloatToStr(f.Wert, f.Stellen), QString::fromUtf8(f.Text)) << f.Wert << " " << f.Stellen;
    // Formatting must leave the process locale as it was. Where the German locale could not be
    // set, the separator is still a point.
    EXPECT_EQ(std::localeconv()->decimal_point[0], locale.Active() ? ',' : '.');
    QLocale::setDefault(alt);
}

TEST(FDFloatToStr, HugeValuesPrintWholeDigits)
{
    // Just the first 16 digits are compared, not the whole number.
    const QString s = FDFloatToStr(1e20, 2);
    EXPECT_TRUE(s.startsWith(QStringLiteral("1000000000000000"))) << s.toStdString();
    EXPECT_TRUE(s.endsWith(QStringLiteral(",00"))) << s.toStdString();
    EXPECT_FALSE(s.contains(QLatin1Char('.')));
}

struct RundFall {
    double A, B, Ergebnis;
};

TEST(RoundUpToMultiple, TableOfCases)
{
    // The quotient may exceed a whole number by about 0.000001 before it is rounded up: 2.0000001
    // / 0.5 = 4.0000002 stays at 4, while 2.0000006 / 0.5 = 4.0000012 becomes 5 and gives 2.5. A
    // multiple of zero or less returns the value unchanged, and -1.2 goes up to -1.0.
    const RundFall faelle[] = {
        {2.0, 0.5, 2.0},       {2.1, 0.5, 2.5},  {2.0000001, 0.5, 2.0}, {2.0000006, 0.5, 2.5},
        {2.0, 0, 2.0},         {2.3, -1, 2.3},   {0, 0.5, 0},           {-1.2, 0.5, -1.0},
        {30.0, 10.0, 30.0},    {30.1, 10.0, 40.0},
    };
    for (const RundFall& f : faelle)
        EXPECT_DOUBLE_EQ(RoundUpToMultiple(f.A, f.B), f.Ergebnis) << f.A << " / " << f.B;
}

TEST(RoundUpToMultiple, CountStaysInThe32BitRange)
{
    // Values beyond the range stop at its ends instead of overflowing, and a number that is none
    // counts as 0.
    EXPECT_EQ(FDAufrundenAufGanzzahl(1e300), std::numeric_limits<qint32>::max());
    EXPECT_EQ(FDAufrundenAufGanzzahl(-1e300), std::numeric_limits<qint32>::min());
    EXPECT_EQ(FDAufrundenAufGanzzahl(kInf), std::numeric_limits<qint32>::max());
    EXPECT_EQ(FDAufrundenAufGanzzahl(kNaN), 0);
    EXPECT_EQ(FDAufrundenAufGanzzahl(3.0000009), 3);
    EXPECT_EQ(FDAufrundenAufGanzzahl(3.0000011), 4);
    EXPECT_DOUBLE_EQ(RoundUpToMultiple(1e300, 1.0), double(std::numeric_limits<qint32>::max()));
    // The count for this value would be 0, but the result must stay a number that is none and not
    // turn into a plausible 0.
    EXPECT_TRUE(std::isnan(RoundUpToMultiple(kNaN, 1.0)));
}

} // namespace
