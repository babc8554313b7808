#pragma once
// Pascal-style number and text formatting: `Format`, `FloatToStr`,
// `FormatFloat`, the strict conversions `StrToInt`/`StrToFloat` and the date
// functions. The decimal separator is an explicit setting, never the locale.

#include <QDateTime>
#include <QString>
#include <initializer_list>
#include <cstdint>

struct TFormatSettings {
    QChar DecimalSeparator = QLatin1Char(',');
    QChar ThousandSeparator = QLatin1Char('.');
    QChar DateSeparator = QLatin1Char('.');
    QChar TimeSeparator = QLatin1Char(':');
    QString ShortDateFormat = QStringLiteral("dd.mm.yyyy");
    QString LongDateFormat = QStringLiteral("dddd, d. mmmm yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString CurrencyString = QStringLiteral("\u20AC");
    int CurrencyDecimals = 2;
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    QString ShortMonthNames[12] = {"Jan", "Feb", "M\u00E4r", "Apr", "Mai", "Jun",
                                   "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    QString LongMonthNames[12] = {"Januar", "Februar", "M\u00E4rz", "April", "Mai", "Juni",
                                  "Juli", "August", "September", "Oktober", "November", "Dezember"};
    // Index 0 is Sunday, as in Pascal.
    QString ShortDayNames[7] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    QString LongDayNames[7] = {"Sonntag", "Montag", "Dienstag", "Mittwoch",
                               "Donnerstag", "Freitag", "Samstag"};

    static TFormatSettings German();
    // '.' as decimal separator and no grouping: XML, STL, JSON.
    static TFormatSettings Invariant();
};

// The program's current settings (German by default). Writers of XML and
// similar files switch the separator with `DecimalSeparatorGuard`.
TFormatSettings& DefaultFormatSettings();
void ResetDefaultFormatSettings();

class DecimalSeparatorGuard {
public:
    explicit DecimalSeparatorGuard(QChar separator);
    ~DecimalSeparatorGuard();
    DecimalSeparatorGuard(const DecimalSeparatorGuard&) = delete;
    DecimalSeparatorGuard& operator=(const DecimalSeparatorGuard&) = delete;
private:
    QChar m_old;
};

// One argument of `Format` (the Pascal "array of const").
class FormatArg {
public:
    enum Kind { Int, UInt, Float, String, Pointer };
    // The argument's C++ type decides its width, as the Pascal type does:
    // %u and %x of a 32-bit value wrap at 32 bits, of a 64-bit one at 64.
    FormatArg(int v) : m_kind(Int), m_int(v), m_wide(false) {}
    FormatArg(long v) : m_kind(Int), m_int(v), m_wide(sizeof(long) > 4) {}
    FormatArg(long long v) : m_kind(Int), m_int(v), m_wide(true) {}
    FormatArg(unsigned v) : m_kind(UInt), m_int(qint64(v)), m_wide(false) {}
    FormatArg(unsigned long v) : m_kind(UInt), m_int(qint64(v)), m_wide(sizeof(unsigned long) > 4) {}
    FormatArg(unsigned long long v) : m_kind(UInt), m_int(qint64(v)), m_wide(true) {}
    FormatArg(double v) : m_kind(Float), m_float(v) {}
    FormatArg(float v) : m_kind(Float), m_float(v) {}
    FormatArg(const QString& v) : m_kind(String), m_string(v) {}
    FormatArg(const char* v) : m_kind(String), m_string(QString::fromUtf8(v)) {}
    FormatArg(QChar v) : m_kind(String), m_string(v) {}
    FormatArg(const void* v) : m_kind(Pointer), m_int(qint64(reinterpret_cast<quintptr>(v))) {}
    FormatArg(bool) = delete; // Pascal refuses booleans in Format

    Kind kind() const { return m_kind; }
    qint64 toInt() const { return m_int; }
    bool isWide() const { return m_wide; }
    double toFloat() const { return m_float; }
    const QString& toString() const { return m_string; }

private:
    Kind m_kind;
    qint64 m_int = 0;
    bool m_wide = true;
    double m_float = 0;
    QString m_string;
};

// Format("%d: %.3f m", {n, x}). Raises EConvertError on a bad specifier or
// a missing or mismatching argument.
QString Format(const QString& format, std::initializer_list<FormatArg> args);
QString Format(const QString& format, std::initializer_list<FormatArg> args, const TFormatSettings& fs);
QString Format(const QString& format, const FormatArg* args, int count, const TFormatSettings& fs);

// True when the two formats take the same placeholders in the same order
// (used to reject a translation that would not fit its arguments).
bool SameFormatPlaceholders(const QString& a, const QString& b);

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

QString FloatToStr(double value);
QString FloatToStr(double value, const TFormatSettings& fs);
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs);
QString FormatFloat(const QString& format, double value);
QString FormatFloat(const QString& format, double value, const TFormatSettings& fs);

QString IntToStr(qint64 value);
QString IntToHex(qint64 value, int digits);
// Strict conversions: EConvertError with the Pascal texts
// ("\"%s\" is an invalid integer", "\"%s\" is an invalid float").
// Pascal's Trim and TrimRight: characters up to the blank (code 32) removed.
QString PascalTrim(const QString& text);
QString PascalTrimRight(const QString& text);

int StrToInt(const QString& text);
qint64 StrToInt64(const QString& text);
bool TryStrToInt(const QString& text, int& value);
bool TryStrToInt64(const QString& text, qint64& value);
int StrToIntDef(const QString& text, int def);
double StrToFloat(const QString& text);
double StrToFloat(const QString& text, const TFormatSettings& fs);
bool TryStrToFloat(const QString& text, double& value);
bool TryStrToFloat(const QString& text, double& value, const TFormatSettings& fs);
double StrToFloatDef(const QString& text, double def);

// Pascal date patterns (d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy
// h hh n nn s ss z zzz am/pm a/p c t tt / : 'quoted' "quoted").
QString FormatDateTime(const QString& format, const QDateTime& dt);
QString FormatDateTime(const QString& format, const QDateTime& dt, const TFormatSettings& fs);
// Short date, a blank and the long time; the time is left out at midnight.
QString DateTimeToStr(const QDateTime& dt);
QString DateTimeToStr(const QDateTime& dt, const TFormatSettings& fs);
QString DateToStr(const QDate& d);
QString TimeToStr(const QTime& t);
