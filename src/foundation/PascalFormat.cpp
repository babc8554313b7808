/*
 * Converts numbers, dates and text in both directions by the rules of Pascal's run-time library,
 * under a set of format settings that is either passed in or shared by the whole program. Output
 * of a floating-point number first becomes a short run of decimal digits with an exponent, is
 * rounded on those digits and is then spelled out as fixed, exponent, general, currency or pattern
 * text. The overloads without settings read the shared ones when called, so changing those affects
 * later calls. The Try functions do the parsing and report failure by their result; the StrTo
 * functions build on them and throw EConvertError or return a default.
 */
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <functional>
#include <QTime>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

// Decision: numbers are first taken to 15 significant digits (the precision
// of a double), then rounded half away from zero to the requested places, so
// 2.675 with two decimals gives 2,68 as a user expects, not 2,67.

namespace {

// Scientific notation puts one digit before the point, so both conversions ask for kMaxDigits - 1
// digits after it. The value also caps any requested precision and sizes the digit buffer of
// fixedText.
constexpr int kMaxDigits = 15;

// The one shared instance, created on first use and handed out by reference. The overloads without
// settings, the reset and the separator guard all work on this object.
TFormatSettings& currentSettings()
{
    static TFormatSettings settings;
    return settings;
}

// value = 0.d1 d2 d3 ... * 10^exponent, digits without trailing zeros.
struct Decimal {
    // 1234.5 is held as digits "12345" with exponent 4, and 0.05 as "5" with exponent -1. Zero is
    // an empty digit string without a sign; code that removes the last digit must also clear
    // `negative`, or a "-0" could appear.
    bool negative = false;
    bool special = false; // NaN or infinity
    QString digits;
    int exponent = 0;
    bool isZero() const { return digits.isEmpty(); }
};

Decimal toDecimal(double v)
{
    Decimal d;
    if (std::isnan(v) || std::isinf(v)) {
        d.special = true;
        d.negative = std::signbit(v);
        return d;
    }
    d.negative = std::signbit(v);
    v = std::fabs(v);
    // Covers -0.0 too, whose sign bit was just read as negative.
    if (v == 0) {
        d.negative = false;
        return d;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", kMaxDigits - 1, v);
    // buf: d.dddddddddddddde[+-]XX
    QString digits;
    const char* p = buf;
    // Skips whatever is not a digit, so it does not matter which decimal point the C locale makes
    // snprintf write.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits.append(QLatin1Char(*p));
    int exp = 0;
    if (*p == 'e')
        exp = std::atoi(p + 1);
    while (!digits.isEmpty() && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    d.digits = digits;
    // One more than the printed exponent, because the point stands before the first digit here and
    // after it in the printed text.
    d.exponent = exp + 1;
    return d;
}

// Keeps `count` leading digits, rounding half away from zero.
void roundToDigits(Decimal& d, int count)
{
    if (d.isZero() || d.special)
        return;
    // The first dropped place lies above the leading digit, so the value is less than a tenth of
    // the last kept unit and rounds to zero. 0.0004 to two decimals has exponent -3 and count -1.
    if (count < 0) {
        d.digits.clear();
        d.negative = false;
        return;
    }
    // With no digit beyond `count` there is nothing to round; digitAt supplies the missing zeros
    // later.
    if (d.digits.size() <= count)
        return;
    // A single digit decides, since half goes away from zero whatever follows. A count of 0 is
    // valid here: 0.005 to two decimals has digits "5" and exponent -2, looks at that 5 and rounds
    // up.
    bool up = d.digits.at(count) >= QLatin1Char('5');
    d.digits.truncate(count);
    if (up) {
        int i = count - 1;
        while (i >= 0) {
            QChar c = d.digits.at(i);
            if (c == QLatin1Char('9')) {
                d.digits[i] = QLatin1Char('0');
                --i;
            } else {
                d.digits[i] = QChar(c.unicode() + 1);
                break;
            }
        }
        // The carry ran through every kept digit, or none was kept. 9.99 to one decimal keeps
        // "99", turns it into "00" and then "100" with exponent 2, which is 10. For 0.005 the
        // empty string becomes "1" with exponent -1, which is 0.01.
        if (i < 0) {
            d.digits.prepend(QLatin1Char('1'));
            d.exponent += 1;
        }
    }
    // Restores the rule that digits have no trailing zeros; generalText derives the number of
    // decimals from their count.
    while (!d.digits.isEmpty() && d.digits.endsWith(QLatin1Char('0')))
        d.digits.chop(1);
    if (d.digits.isEmpty())
        d.negative = false;
}

// The digits before the point number d.exponent, so adding the decimals gives the significant
// digits to keep. 2.675 has exponent 1, keeps 3 digits for two decimals and becomes 268. For
// values below 0.1 the exponent is negative and the count shrinks accordingly.
void roundToDecimals(Decimal& d, int decimals)
{
    roundToDigits(d, d.exponent + decimals);
}

// Meant for NaN and infinity alone: a finite value would come out as an infinity, so callers test
// first.
QString nanInfText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("Nan");
    return v < 0 ? QStringLiteral("-Inf") : QStringLiteral("+Inf");
}

// Positions outside the stored digits read as zero on both sides. That restores the stripped
// trailing zeros and also yields the zeros between the point and the first digit of a small
// number.
QString digitAt(const Decimal& d, int i)
{
    return (i >= 0 && i < d.digits.size()) ? QString(d.digits.at(i)) : QStringLiteral("0");
}

// Integer and fraction digits of a rounded decimal.
QString integerDigits(const Decimal& d)
{
    if (d.exponent <= 0)
        return QStringLiteral("0");
    QString s;
    for (int i = 0; i < d.exponent; ++i)
        s += digitAt(d, i);
    return s;
}

// The first decimal stands at index d.exponent, which may be negative. 0.005 has digits "5" and
// exponent -2, so three decimals read indices -2, -1 and 0 and give "005".
QString fractionDigits(const Decimal& d, int decimals)
{
    QString s;
    for (int i = 0; i < decimals; ++i)
        s += digitAt(d, d.exponent + i);
    return s;
}

// minDigits pads the number without its sign: 3 with minDigits 3 gives "E+003" when the sign is
// wanted and "E003" when not. A minus is written in either case.
QString exponentText(int exp, bool alwaysSign, int minDigits)
{
    QString s = QString::number(std::abs(exp));
    while (s.size() < minDigits)
        s.prepend(QLatin1Char('0'));
    if (exp < 0)
        s.prepend(QLatin1Char('-'));
    else if (alwaysSign)
        s.prepend(QLatin1Char('+'));
    return QLatin1Char('E') + s;
}

// The fixed format is the one of every figure in protocols, lists and
// exports: the steps of toDecimal and roundToDecimals on a plain buffer of
// digits, and the text written into one buffer, the same characters.
QString fixedText(double value, int decimals, bool grouping, const TFormatSettings& fs)
{
    // Room for the 15 converted digits and the one more that a carry through all nines adds.
    char digits[kMaxDigits + 2];
    int n = 0, exponent = 0;
    bool negative = std::signbit(value);
    // Zero, NaN and infinity skip the conversion and keep n = 0, so they are written as zero.
    // FloatToStrF and Format handle NaN and infinity before they come here.
    if (std::isfinite(value) && value != 0) {
        char buf[32];
        const std::to_chars_result r =
            std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, kMaxDigits - 1);
        // buf: d.dddddddddddddde[+-]XX
        const char* p = buf;
        for (; p < r.ptr && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9')
                digits[n++] = *p;
        int exp = 0;
        if (p < r.ptr) {
            const bool minus = p + 1 < r.ptr && p[1] == '-';
            // p stands on the 'e' and p + 1 on the sign, which to_chars writes for positive
            // exponents too, so the exponent's digits begin at p + 2.
            for (const char* q = p + 2; q < r.ptr; ++q)
                exp = exp * 10 + (*q - '0');
            if (minus)
                exp = -exp;
        }
        while (n > 0 && digits[n - 1] == '0')
            --n;
        exponent = exp + 1;
        // Half away from zero to `decimals` places.
        const int count = exponent + decimals;
        // The same three cases as in roundToDigits: below any rounding, digits to drop, or nothing
        // to do. The two must stay in step, because fixedText and the pattern output of
        // FormatFloat should show one value alike.
        if (count < 0) {
            n = 0;
        } else if (n > count) {
            const bool up = digits[count] >= '5';
            n = count;
            if (up) {
                int i = n - 1;
                for (; i >= 0 && digits[i] == '9'; --i)
                    digits[i] = '0';
                if (i >= 0) {
                    ++digits[i];
                } else {
                    // Reached with n = 0 as well, when nothing is moved and the lone '1' becomes
                    // the result, as for 0.005 to two decimals.
                    std::memmove(digits + 1, digits, size_t(n));
                    digits[0] = '1';
                    ++n;
                    ++exponent;
                }
            }
            while (n > 0 && digits[n - 1] == '0')
                --n;
        }
    }
    if (n == 0)
        negative = false; // zero, NaN and infinity alike, as toDecimal leaves them
    auto digitAt = [&](int i) { return char16_t(i >= 0 && i < n ? digits[i] : '0'); };
    // 309 integer digits, their separators, the sign and 18 decimals at most.
    char16_t out[512];
    int len = 0;
    if (negative)
        out[len++] = u'-';
    if (exponent <= 0) {
        out[len++] = u'0';
    } else {
        // A null ThousandSeparator turns grouping off even when it is asked for, which is how the
        // Invariant settings write "1234567" without separators.
        const char16_t sep = grouping ? fs.ThousandSeparator.unicode() : 0;
        for (int i = 0; i < exponent; ++i) {
            out[len++] = digitAt(i);
            // Digits still to come before the point. For 1234567 the separator follows the first
            // digit (6 left) and the fourth (3 left); testing left > 0 keeps one from standing at
            // the end.
            const int left = exponent - 1 - i;
            if (sep && left > 0 && left % 3 == 0)
                out[len++] = sep;
        }
    }
    if (decimals > 0) {
        out[len++] = fs.DecimalSeparator.unicode();
        for (int i = 0; i < decimals; ++i)
            out[len++] = digitAt(exponent + i);
    }
    return QString(reinterpret_cast<const QChar*>(out), len);
}

QString exponentFormText(double value, int precision, int digits, const TFormatSettings& fs)
{
    if (precision < 1 || precision > kMaxDigits)
        precision = kMaxDigits;
    Decimal d = toDecimal(value);
    roundToDigits(d, precision);
    QString s = digitAt(d, 0);
    if (precision > 1) {
        s += fs.DecimalSeparator;
        for (int i = 1; i < precision; ++i)
            s += digitAt(d, i);
    }
    // The mantissa shows one digit before the point, hence exponent - 1. It is read after
    // rounding, so 9.99 at two digits correctly becomes 1,0E+001.
    s += exponentText(d.isZero() ? 0 : d.exponent - 1, true, digits);
    if (d.negative && !d.isZero())
        s.prepend(QLatin1Char('-'));
    return s;
}

// Writes the shortest text that holds the rounded digits. 1234.5 stays fixed; with 15 digits of
// precision, 1E15 has exponent 16 and turns scientific, while 123456789012345 has exponent 15 and
// stays fixed. The exponent carries a sign only when negative.
QString generalText(double value, int precision, int digits, const TFormatSettings& fs)
{
    if (precision < 1 || precision > kMaxDigits)
        precision = kMaxDigits;
    Decimal d = toDecimal(value);
    roundToDigits(d, precision);
    if (d.isZero())
        return QStringLiteral("0");
    QString s;
    bool scientific = d.exponent > precision || d.exponent < -4; // below 0.00001
    if (!scientific) {
        s = integerDigits(d);
        // Digits left after the integer part: 1234.5 has 5 - 4 = 1, and 0.05 has 1 + 1 = 2, read
        // as "05". For 1200 the digits are "12" with exponent 4, the count is negative and no
        // separator is written.
        int fracCount = d.digits.size() - d.exponent;
        if (fracCount > 0)
            s += fs.DecimalSeparator + fractionDigits(d, fracCount);
    } else {
        s = digitAt(d, 0);
        if (d.digits.size() > 1)
            s += fs.DecimalSeparator + d.digits.mid(1);
        s += exponentText(d.exponent - 1, false, digits);
    }
    if (d.negative)
        s.prepend(QLatin1Char('-'));
    return s;
}

// Formats the amount without its sign and puts the minus in front of the finished text. The minus
// is dropped when the rounded amount reads the same as zero, so -0.001 with two decimals does not
// appear as a negative zero.
QString currencyText(double value, int decimals, const TFormatSettings& fs)
{
    QString s = fixedText(std::fabs(value), decimals, true, fs);
    bool negative = value < 0 && s != fixedText(0, decimals, true, fs);
    s += QLatin1Char(' ') + fs.CurrencyString;
    if (negative)
        s.prepend(QLatin1Char('-'));
    return s;
}

[[noreturn]] void invalidFormat(const QString& format)
{
    throw EConvertError(QStringLiteral("Invalid format specifier : \"%1\"").arg(format));
}

[[noreturn]] void argumentMissing(const QString& format)
{
    throw EConvertError(QStringLiteral("Missing argument in format \"%1\"").arg(format));
}

// The bits of an integer argument as unsigned, in the argument's own width.
quint64 unsignedBits(const FormatArg& a)
{
    return a.isWide() ? quint64(a.toInt()) : quint64(quint32(a.toInt()));
}

QString unsignedText(const FormatArg& a)
{
    return QString::number(unsignedBits(a));
}

QString hexText(const FormatArg& a)
{
    return QString::number(unsignedBits(a), 16).toUpper();
}

// -1 means not given, which differs from 0: "%.0f" asks for no decimals, "%f" for the default of
// two.
struct Placeholder {
    int index = -1;
    bool left = false;
    int width = -1;
    int precision = -1;
    QChar type;
};

// Parses one specifier after '%' starting at i; returns the position after it.
qsizetype parsePlaceholder(const QString& f, qsizetype i, Placeholder& ph, const std::function<int()>& star)
{
    auto number = [&](int& out) -> bool {
        // A '*' takes its number from the callback. Format fetches the next argument there, so the
        // width and precision arguments come before the value they apply to;
        // SameFormatPlaceholders merely notes the star.
        if (i < f.size() && f.at(i) == QLatin1Char('*')) {
            out = star();
            ++i;
            return true;
        }
        bool any = false;
        int v = 0;
        while (i < f.size() && f.at(i).isDigit()) {
            v = v * 10 + f.at(i).digitValue();
            // Stops long digit runs before the int can overflow and keeps literal widths from
            // asking for huge padding.
            if (v > 100000)
                invalidFormat(f);
            ++i;
            any = true;
        }
        if (any)
            out = v;
        return any;
    };
    int n = -1;
    bool haveNumber = number(n);
    if (haveNumber && i < f.size() && f.at(i) == QLatin1Char(':')) {
        ph.index = n;
        ++i;
        haveNumber = false;
        n = -1;
    }
    // A minus counts only while no width has been read, so it must stand before the width and
    // after the colon of an index.
    if (!haveNumber && i < f.size() && f.at(i) == QLatin1Char('-')) {
        ph.left = true;
        ++i;
    }
    if (!haveNumber)
        haveNumber = number(n);
    if (haveNumber)
        ph.width = n;
    if (i < f.size() && f.at(i) == QLatin1Char('.')) {
        ++i;
        int p = 0;
        // A point without a number means precision 0, not the default.
        if (!number(p))
            p = 0;
        ph.precision = p;
    }
    if (i >= f.size())
        invalidFormat(f);
    ph.type = f.at(i).toLower();
    return i + 1;
}

} // namespace

TFormatSettings TFormatSettings::German()
{
    return TFormatSettings();
}

TFormatSettings TFormatSettings::Invariant()
{
    TFormatSettings fs;
    fs.DecimalSeparator = QLatin1Char('.');
    fs.ThousandSeparator = QChar();
    return fs;
}

TFormatSettings& DefaultFormatSettings()
{
    return currentSettings();
}

void ResetDefaultFormatSettings()
{
    currentSettings() = TFormatSettings();
}

// Saves the shared separator in the initialiser, before the body overwrites it, and the destructor
// puts it back even when an exception leaves the scope. Nested guards restore correctly because
// they end in reverse order. Only the separator is covered; other shared settings changed
// meanwhile stay changed.
DecimalSeparatorGuard::DecimalSeparatorGuard(QChar separator)
    : m_old(currentSettings().DecimalSeparator)
{
    currentSettings().DecimalSeparator = separator;
}

DecimalSeparatorGuard::~DecimalSeparatorGuard()
{
    currentSettings().DecimalSeparator = m_old;
}

QString Format(const QString& format, std::initializer_list<FormatArg> args)
{
    return Format(format, args.begin(), int(args.size()), currentSettings());
}

QString Format(const QString& format, std::initializer_list<FormatArg> args, const TFormatSettings& fs)
{
    return Format(format, args.begin(), int(args.size()), fs);
}

// Copies literal text, turns "%%" into one percent sign and renders each specifier from its
// argument. The argument's kind must match the letter, otherwise EConvertError is thrown; nothing
// is converted silently except integers given to the floating-point letters. Arguments left over
// are ignored.
QString Format(const QString& f, const FormatArg* args, int count, const TFormatSettings& fs)
{
    QString out;
    int next = 0;
    auto take = [&](int index) -> const FormatArg& {
        // An explicit index also moves the position for what follows: after "%1:s" a plain "%s"
        // takes argument 2. "%0:s %0:s" writes the same argument twice.
        if (index >= 0)
            next = index;
        if (next >= count)
            argumentMissing(f);
        return args[next++];
    };
    auto star = [&]() -> int {
        const FormatArg& a = take(-1);
        if (a.kind() != FormatArg::Int && a.kind() != FormatArg::UInt)
            invalidFormat(f);
        return int(a.toInt());
    };
    qsizetype i = 0;
    while (i < f.size()) {
        QChar c = f.at(i);
        if (c != QLatin1Char('%')) {
            out.append(c);
            ++i;
            continue;
        }
        ++i;
        if (i < f.size() && f.at(i) == QLatin1Char('%')) {
            out.append(QLatin1Char('%'));
            ++i;
            continue;
        }
        Placeholder ph;
        // Must run before the value is taken, since stars in the specifier consume arguments
        // first. "%*.*f" with 8, 2 and 3.14159 gives width 8, precision 2 and then the value.
        i = parsePlaceholder(f, i, ph, star);
        const FormatArg& a = take(ph.index);
        const bool isInt = a.kind() == FormatArg::Int || a.kind() == FormatArg::UInt;
        const bool isNumber = isInt || a.kind() == FormatArg::Float;
        QString text;
        switch (ph.type.unicode()) {
        case 'd':
        case 'u': {
            if (!isInt)
                invalidFormat(f);
            // Only a signed argument under 'd' can carry a minus; 'u' shows the bits as unsigned.
            bool negative = ph.type == QLatin1Char('d') && a.kind() == FormatArg::Int && a.toInt() < 0;
            QString digits;
            if (ph.type == QLatin1Char('u'))
                digits = unsignedText(a);
            else if (a.kind() == FormatArg::UInt)
                digits = QString::number(quint64(a.toInt()));
            else
                digits = negative ? QString::number(quint64(0) - quint64(a.toInt())) : QString::number(a.toInt());
            // Precision is a minimum number of digits and the sign is not counted: "%.5d" with -42
            // gives "-00042". The sign is therefore added after the padding.
            while (digits.size() < ph.precision)
                digits.prepend(QLatin1Char('0'));
            text = negative ? QLatin1Char('-') + digits : digits;
            break;
        }
        case 'x': {
            if (!isInt)
                invalidFormat(f);
            text = hexText(a);
            while (text.size() < ph.precision)
                text.prepend(QLatin1Char('0'));
            break;
        }
        case 'p': {
            if (a.kind() != FormatArg::Pointer)
                invalidFormat(f);
            text = QString::number(quint64(a.toInt()), 16).toUpper().rightJustified(16, QLatin1Char('0'));
            break;
        }
        case 's': {
            if (a.kind() != FormatArg::String)
                invalidFormat(f);
            text = a.toString();
            // For text, precision is a maximum length instead.
            if (ph.precision >= 0 && text.size() > ph.precision)
                text.truncate(ph.precision);
            break;
        }
        case 'f':
        case 'n':
        case 'm':
        case 'e':
        case 'g': {
            if (!isNumber)
                invalidFormat(f);
            // An unsigned argument goes through quint64, or values from 2^63 on would turn
            // negative.
            double v = a.kind() == FormatArg::Float ? a.toFloat()
                     : a.kind() == FormatArg::UInt ? double(quint64(a.toInt())) : double(a.toInt());
            // Handled before the inner switch, because fixedText would write these as zero. The
            // width below still applies to the text.
            if (std::isnan(v) || std::isinf(v)) {
                text = nanInfText(v);
                break;
            }
            switch (ph.type.unicode()) {
            // The limit of 18 decimals matches what the output buffer in fixedText is laid out
            // for.
            case 'f': text = fixedText(v, ph.precision < 0 ? 2 : std::min(ph.precision, 18), false, fs); break;
            case 'n': text = fixedText(v, ph.precision < 0 ? 2 : std::min(ph.precision, 18), true, fs); break;
            case 'm': text = currencyText(v, ph.precision < 0 ? fs.CurrencyDecimals : std::min(ph.precision, 18), fs); break;
            // For 'e' and 'g' the precision is the number of significant digits, 15 when not
            // given; the number after it is the minimum length of the exponent.
            case 'e': text = exponentFormText(v, ph.precision < 0 ? 15 : ph.precision, 3, fs); break;
            default: text = generalText(v, ph.precision < 0 ? 15 : ph.precision, 0, fs); break;
            }
            break;
        }
        default:
            invalidFormat(f);
        }
        // Width pads with blanks and never cuts. A negative width, possible through a star, adds
        // nothing.
        if (ph.width > text.size())
            text = ph.left ? text.leftJustified(ph.width, QLatin1Char(' '))
                             : text.rightJustified(ph.width, QLatin1Char(' '));
        out += text;
    }
    return out;
}

// Tells whether two format strings can be used with the same argument list, as a text and its
// translation must. Each string is reduced to a signature: "%-8.2f of %s" and "%g von %s" both
// give "fs". Width, precision and literal text do not count, but order, stars and written indices
// do, so "%0:s" and "%s" differ. A string that cannot be parsed matches nothing, not even itself.
bool SameFormatPlaceholders(const QString& a, const QString& b)
{
    auto signature = [](const QString& f, QString& sig) -> bool {
        qsizetype i = 0;
        while (i < f.size()) {
            if (f.at(i) != QLatin1Char('%')) {
                ++i;
                continue;
            }
            ++i;
            if (i < f.size() && f.at(i) == QLatin1Char('%')) {
                ++i;
                continue;
            }
            Placeholder ph;
            try {
                // The star is noted while parsing, so it stands before the index and letter of its
                // specifier. The returned 0 is a dummy, as width and precision are not looked at.
                i = parsePlaceholder(f, i, ph, [&]() { sig += QLatin1Char('*'); return 0; });
            } catch (const EConvertError&) {
                return false;
            }
            if (ph.index >= 0)
                sig += QString::number(ph.index) + QLatin1Char(':');
            QChar t = ph.type;
            // %f, %n, %g, %e and %m take the same argument kind, as do %d, %u, %x.
            if (QStringLiteral("fngem").contains(t))
                t = QLatin1Char('f');
            else if (QStringLiteral("dux").contains(t))
                t = QLatin1Char('d');
            sig += t;
        }
        return true;
    };
    QString sa, sb;
    if (!signature(a, sa) || !signature(b, sb))
        return false;
    return sa == sb;
}

QString FloatToStr(double value)
{
    return FloatToStr(value, currentSettings());
}

QString FloatToStr(double value, const TFormatSettings& fs)
{
    return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0, fs);
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits)
{
    return FloatToStrF(value, format, precision, digits, currentSettings());
}

// The meaning of `digits` depends on the format: the minimum length of the exponent for general
// and exponent form, the number of decimals for the other three, which ignore `precision`.
// Decimals outside 0 to 18 are pulled into that range.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs)
{
    if (std::isnan(value) || std::isinf(value))
        return nanInfText(value);
    switch (format) {
    case TFloatFormat::ffGeneral: return generalText(value, precision, digits, fs);
    case TFloatFormat::ffExponent: return exponentFormText(value, precision, digits, fs);
    case TFloatFormat::ffFixed: return fixedText(value, std::clamp(digits, 0, 18), false, fs);
    case TFloatFormat::ffNumber: return fixedText(value, std::clamp(digits, 0, 18), true, fs);
    case TFloatFormat::ffCurrency: return currencyText(value, std::clamp(digits, 0, 18), fs);
    }
    return QString();
}

namespace {

// One section of a FormatFloat pattern, analysed.
struct FloatSection {
    // The section's own text is kept because renderSection walks it a second time to place
    // literals; the counts have to be known before the first digit can be written.
    QString text;
    int intZeros = 0;      // '0' before the point
    int intPlaces = 0;     // '0' or '#' before the point
    int fracZeros = 0;     // '0' after the point
    int fracPlaces = 0;    // '0' or '#' after the point
    bool hasPoint = false;
    bool grouping = false;
    bool scientific = false;
    bool expSign = false;  // E+ rather than E-
    int expDigits = 0;
};

// Cuts at semicolons outside quotes and leaves the quotes in for the later passes. The result has
// at least one entry, and empty sections are kept: "0.00;;" gives three. A quote that is not
// closed runs to the end of the format.
QStringList splitSections(const QString& format)
{
    QStringList sections;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            cur += c;
        } else if (c == QLatin1Char(';')) {
            sections << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    sections << cur;
    return sections;
}

FloatSection analyse(const QString& text)
{
    FloatSection s;
    s.text = text;
    QChar quote;
    bool afterPoint = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        // Whatever follows the exponent mark is literal or belongs to the exponent. Without this
        // the two zeros of "0.00E+00" after the sign would count as further decimals.
        if (s.scientific)
            continue;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                ++s.fracPlaces;
                // Records the position of the last '0', not how many there are: "0.#0#" gives 2 of
                // 3 places, so two decimals are kept even when they are zero.
                if (c == QLatin1Char('0'))
                    s.fracZeros = s.fracPlaces;
            } else {
                ++s.intPlaces;
                if (c == QLatin1Char('0'))
                    ++s.intZeros;
            }
        } else if (c == QLatin1Char('.')) {
            if (!afterPoint) {
                afterPoint = true;
                s.hasPoint = true;
            }
        } else if (c == QLatin1Char(',')) {
            if (!afterPoint)
                s.grouping = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < text.size()
                   && (text.at(i + 1) == QLatin1Char('+') || text.at(i + 1) == QLatin1Char('-'))) {
            // An E counts as an exponent mark only with a sign behind it; "E+" writes a plus for
            // positive exponents, "E-" writes none. The zeros after the sign give the minimum
            // number of exponent digits.
            s.scientific = true;
            s.expSign = text.at(i + 1) == QLatin1Char('+');
            qsizetype j = i + 2;
            while (j < text.size() && text.at(j) == QLatin1Char('0')) {
                ++s.expDigits;
                ++j;
            }
        }
    }
    return s;
}

// Works in two steps: it first produces the integer, fraction and exponent digits, then walks the
// pattern and drops them into their places. The caller passes a value without its minus sign,
// since no sign of the number itself is written here.
QString renderSection(const FloatSection& s, double value, const TFormatSettings& fs)
{
    // The number itself.
    QString intText, fracText, expText;
    if (s.scientific) {
        int sig = std::max(1, s.intPlaces) + s.fracPlaces;
        Decimal d = toDecimal(value);
        roundToDigits(d, std::min(sig, kMaxDigits));
        // The number of integer places fixes the mantissa's size. 12345 in "0.00E+00" keeps 3
        // digits and gives 1,23E+04; in "00.0E+00" it has two integer digits and gives 12,3E+03.
        // The exponent is read after rounding, which may have raised it.
        int intCount = std::max(1, s.intPlaces);
        int exp = d.isZero() ? 0 : d.exponent - intCount;
        for (int i = 0; i < intCount; ++i)
            intText += digitAt(d, i);
        for (int i = 0; i < s.fracPlaces; ++i)
            fracText += digitAt(d, intCount + i);
        while (fracText.size() > s.fracZeros && fracText.endsWith(QLatin1Char('0')))
            fracText.chop(1);
        QString e = QString::number(std::abs(exp));
        while (e.size() < s.expDigits)
            e.prepend(QLatin1Char('0'));
        expText = (exp < 0 ? QStringLiteral("-") : (s.expSign ? QStringLiteral("+") : QString())) + e;
    } else {
        Decimal d = toDecimal(value);
        roundToDecimals(d, s.fracPlaces);
        // A value below 1 has no integer digits, so "#.##" shows 0.5 as ",5"; the zero in "0.##"
        // is what brings the leading zero back through the padding below.
        intText = d.exponent > 0 ? integerDigits(d) : QString();
        while (intText.startsWith(QLatin1Char('0')))
            intText.remove(0, 1);
        while (intText.size() < s.intZeros)
            intText.prepend(QLatin1Char('0'));
        fracText = fractionDigits(d, s.fracPlaces);
        // Optional places lose their zeros from the right: 1.5 in "0.0#" yields "50", trimmed to
        // "5" because one decimal is required.
        while (fracText.size() > s.fracZeros && fracText.endsWith(QLatin1Char('0')))
            fracText.chop(1);
    }

    // Literals stay where they stand. The integer digits fill their
    // placeholders from the right, the first placeholder taking any surplus;
    // the fraction digits fill theirs from the left.
    const int intDigits = int(intText.size());
    // A scientific pattern without an integer place, such as ".00E+0", still has one integer digit
    // to write.
    const int intSlots = s.scientific ? std::max(1, s.intPlaces) : s.intPlaces;
    QString out;
    QChar quote;
    int intSeen = 0, fracSeen = 0;
    bool intDone = false, pointDone = false;
    auto putIntDigits = [&](int from, int to) {
        for (int k = std::max(0, from); k < to; ++k) {
            out += intText.at(k);
            // Counts the digits still to come, so separators follow the number and not where the
            // comma stands in the pattern.
            if (s.grouping && k + 1 < intDigits && (intDigits - 1 - k) % 3 == 0)
                out += fs.ThousandSeparator;
        }
    };
    // Writes the integer part if the placeholders have not done so. A pattern like ".00" has none,
    // yet 12.5 must appear as 12,50 and not lose its 12.
    auto putAllInt = [&]() {
        if (!intDone)
            putIntDigits(0, intDigits);
        intDone = true;
    };
    for (qsizetype i = 0; i < s.text.size(); ++i) {
        QChar c = s.text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (pointDone) {
                if (fracSeen < fracText.size())
                    out += fracText.at(fracSeen);
                ++fracSeen;
            } else if (!intDone) {
                // The digit that belongs to this placeholder, negative while there are more places
                // than digits. 12345 in "00-00" has 5 digits for 4 places: the first place has
                // index 1 and takes digits 0 to 1, the rest take one each, giving "123-45". With 5
                // in "#,##0" the first three indices are -3 to -1 and write nothing.
                const int digit = intDigits - intSlots + intSeen;
                putIntDigits(intSeen == 0 ? 0 : digit, digit + 1);
                if (++intSeen >= intSlots)
                    intDone = true;
            }
        } else if (c == QLatin1Char(',')) {
            // Grouping is a flag of the section, not a position.
        } else if (c == QLatin1Char('.')) {
            if (!pointDone) {
                putAllInt();
                // With all decimals trimmed away the separator goes too: 5 in "0.##" is "5".
                if (!fracText.isEmpty())
                    out += fs.DecimalSeparator;
                pointDone = true;
            }
        } else if (s.scientific && (c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < s.text.size()
                   && (s.text.at(i + 1) == QLatin1Char('+') || s.text.at(i + 1) == QLatin1Char('-'))) {
            putAllInt();
            out += c + expText;
            // Steps over the sign and zeros of the pattern, which expText has already replaced;
            // the loop's own increment passes the last of them.
            i += 1;
            while (i + 1 < s.text.size() && s.text.at(i + 1) == QLatin1Char('0'))
                ++i;
        } else {
            out += c;
        }
    }
    if (!intDone && intSeen == 0 && (s.intPlaces > 0 || s.fracPlaces > 0))
        putAllInt();
    return out;
}

} // namespace

QString FormatFloat(const QString& format, double value)
{
    return FormatFloat(format, value, currentSettings());
}

// Picks one of up to three sections for positive, negative and zero values and renders the value
// without its sign. An empty format gives the same text as FloatToStr. With "0.00;(0.00);'none'",
// 5 gives 5,00, -5 gives (5,00) and 0.004 gives none, because it rounds to zero.
QString FormatFloat(const QString& format, double value, const TFormatSettings& fs)
{
    if (std::isnan(value) || std::isinf(value))
        return nanInfText(value);
    QStringList sections = splitSections(format);
    if (format.isEmpty())
        return FloatToStr(value, fs);
    FloatSection first = analyse(sections.at(0));
    // A lone section without places has nowhere to put digits, so its text is returned whatever
    // the value is, without a minus.
    if (first.intPlaces == 0 && first.fracPlaces == 0 && !first.scientific && sections.size() == 1)
        return renderSection(first, 0, fs); // only literals

    // Which section: positive; negative; zero (after rounding to the first section).
    auto isZeroAfterRounding = [&](const FloatSection& s) {
        Decimal d = toDecimal(value);
        // Scientific rounding keeps significant digits, so no value but zero itself can vanish.
        if (s.scientific)
            return d.isZero();
        roundToDecimals(d, s.fracPlaces);
        return d.isZero();
    };
    const FloatSection* use = &first;
    FloatSection neg, zero;
    bool showMinus = false;
    // Decided before the sign, so a small negative value that rounds to zero lands here as well.
    // An empty third section falls back to the first, and 0 is passed so that no trace of the
    // value remains.
    if (sections.size() >= 3 && isZeroAfterRounding(first)) {
        zero = analyse(sections.at(2));
        if (!sections.at(2).isEmpty())
            use = &zero;
        return renderSection(*use, 0, fs);
    }
    // A negative section supplies its own sign or brackets, so no minus is added. Without one the
    // first section is used with a minus in front, unless rounding left nothing: -0.004 in "0.00"
    // gives 0,00.
    if (value < 0) {
        if (sections.size() >= 2 && !sections.at(1).isEmpty()) {
            neg = analyse(sections.at(1));
            use = &neg;
        } else {
            showMinus = !isZeroAfterRounding(first);
        }
    }
    // From 18 digits before the point on, fixed notation gives way to the
    // general form, as in Free Pascal ("1E17").
    if (!use->scientific && std::fabs(value) >= 1e17)
        return FloatToStr(value, fs);
    QString text = renderSection(*use, std::fabs(value), fs);
    return showMinus ? QLatin1Char('-') + text : text;
}

QString IntToStr(qint64 value)
{
    return QString::number(value);
}

// Negative values appear as their 64-bit pattern, so -1 gives sixteen F whatever `digits` says; it
// is a minimum length and never shortens.
QString IntToHex(qint64 value, int digits)
{
    QString s = QString::number(quint64(value), 16).toUpper();
    while (s.size() < digits)
        s.prepend(QLatin1Char('0'));
    return s;
}

// Accepts the whole text or nothing: a trailing blank or any other stray character fails, and
// `value` is then left untouched.
bool TryStrToInt64(const QString& text, qint64& value)
{
    // Pascal's Val: leading blanks, a sign, then decimal digits or a
    // hexadecimal number after '$' or "0x".
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < text.size() && text.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text.at(i) == QLatin1Char('0')
               && (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // A sign, a '$' or "0x" without a digit after it ends here, as does empty or blank text.
    if (i >= text.size())
        return false;
    quint64 acc = 0;
    // The largest magnitude allowed: 2^63 after a minus, all 64 bits for unsigned hexadecimal, so
    // "$FFFFFFFFFFFFFFFF" gives -1, and 2^63 - 1 for other decimals.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : (base == 16 ? std::numeric_limits<quint64>::max()
                                                 : quint64(std::numeric_limits<qint64>::max()));
    for (; i < text.size(); ++i) {
        // QChar::isDigit also accepts digits of other scripts, hence the test for ASCII.
        int d = text.at(i).isDigit() && text.at(i).unicode() < 128 ? text.at(i).unicode() - '0' : -1;
        if (base == 16 && d < 0) {
            char16_t c = text.at(i).toLower().unicode();
            if (c >= 'a' && c <= 'f')
                d = 10 + (c - 'a');
        }
        if (d < 0 || d >= base)
            return false;
        // Checks before multiplying, so the accumulator cannot wrap round. With acc
        // 922337203685477580 a final 7 still fits the decimal limit, while an 8 lowers the
        // quotient by one and fails.
        if (acc > (limit - quint64(d)) / quint64(base))
            return false;
        acc = acc * quint64(base) + quint64(d);
    }
    // Negating as unsigned lets the smallest value, whose magnitude has no positive qint64, come
    // out right.
    value = negative ? qint64(quint64(0) - acc) : qint64(acc);
    return true;
}

bool TryStrToInt(const QString& text, int& value)
{
    qint64 v = 0;
    if (!TryStrToInt64(text, v))
        return false;
    // A hexadecimal text may spell the bit pattern of a negative integer.
    QString t = text.trimmed();
    bool hex = t.startsWith(QLatin1Char('$')) || t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    // "$FFFFFFFF" parses as 4294967295, too large for an int, and is reinterpreted as -1. The same
    // number in decimal is refused by the range check below.
    if (hex && v >= 0 && v <= qint64(std::numeric_limits<quint32>::max())) {
        value = qint32(quint32(v));
        return true;
    }
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return false;
    value = int(v);
    return true;
}

int StrToInt(const QString& text)
{
    int v = 0;
    if (!TryStrToInt(text, v))
        throw EConvertError(QStringLiteral("\"%1\" is an invalid integer").arg(text));
    return v;
}

qint64 StrToInt64(const QString& text)
{
    qint64 v = 0;
    if (!TryStrToInt64(text, v))
        throw EConvertError(QStringLiteral("\"%1\" is an invalid integer").arg(text));
    return v;
}

// The default also covers numbers that are well formed but out of range.
int StrToIntDef(const QString& text, int def)
{
    int v = 0;
    return TryStrToInt(text, v) ? v : def;
}

bool TryStrToFloat(const QString& text, double& value)
{
    return TryStrToFloat(text, value, currentSettings());
}

// Rewrites the text into plain ASCII with a point and lets from_chars convert it. Only digits, a
// sign, the separator and one exponent get through, so words such as "inf" and "nan" fail, and so
// does "1.234,5" under a decimal comma. On failure `value` keeps its old content.
bool TryStrToFloat(const QString& text, double& value, const TFormatSettings& fs)
{
    // Blanks around the number are allowed; the decimal separator is the
    // settings' one only; an exponent may follow; no grouping.
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    QByteArray ascii;
    ascii.reserve(t.size());
    bool seenPoint = false, seenExp = false, seenDigit = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        QChar c = t.at(i);
        if (c == fs.DecimalSeparator && !seenPoint && !seenExp) {
            ascii.append('.');
            seenPoint = true;
        } else if (c.unicode() < 128 && c.isDigit()) {
            ascii.append(char(c.unicode()));
            seenDigit = true;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && seenDigit && !seenExp) {
            ascii.append('e');
            seenExp = true;
            if (i + 1 < t.size() && (t.at(i + 1) == QLatin1Char('+') || t.at(i + 1) == QLatin1Char('-'))) {
                ascii.append(char(t.at(i + 1).unicode()));
                ++i;
            }
            // "1e" and "1e+" have an exponent mark but no exponent.
            if (i + 1 >= t.size())
                return false;
        } else if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && i == 0) {
            ascii.append(char(c.unicode()));
        } else {
            return false;
        }
    }
    // Rejects a lone sign or separator.
    if (!seenDigit)
        return false;
    // from_chars ignores the process locale, which Qt sets from the
    // environment (strtod would then expect a German comma).
    const char* first = ascii.constData();
    const char* last = first + ascii.size();
    // from_chars takes a leading minus but not a plus.
    if (*first == '+')
        ++first;
    double v = 0;
    const auto [end, ec] = std::from_chars(first, last, v);
    // Text with a number too large for a double is refused rather than read as infinity, and a
    // remainder that from_chars did not consume counts as an error.
    if (ec != std::errc() || end != last || std::isinf(v))
        return false;
    value = v;
    return true;
}

double StrToFloat(const QString& text)
{
    return StrToFloat(text, currentSettings());
}

double StrToFloat(const QString& text, const TFormatSettings& fs)
{
    double v = 0;
    if (!TryStrToFloat(text, v, fs))
        throw EConvertError(QStringLiteral("\"%1\" is an invalid float").arg(text));
    return v;
}

double StrToFloatDef(const QString& text, double def)
{
    double v = 0;
    return TryStrToFloat(text, v) ? v : def;
}

QString FormatDateTime(const QString& format, const QDateTime& dt)
{
    return FormatDateTime(format, dt, currentSettings());
}

// Walks the pattern and replaces each run of a specifier letter, in either case, by a part of the
// date or time; other characters are copied. The run's length selects the form: for 5 March "d"
// gives 5 and "dd" 05. The settings' own patterns are expanded by calling back into this function,
// so they must not contain the specifier that stands for them.
QString FormatDateTime(const QString& format, const QDateTime& dt, const TFormatSettings& fs)
{
    const QDate date = dt.date();
    const QTime time = dt.time();
    QString out;
    // Length of the run of one letter from position i, ignoring case; `c` has to be passed in
    // lower case.
    auto count = [&](qsizetype i, QChar c) {
        qsizetype n = 0;
        while (i + n < format.size() && format.at(i + n).toLower() == c)
            ++n;
        return n;
    };
    // Whether an "m" after an "h" means minutes, as in Pascal.
    bool lastWasHour = false;
    qsizetype i = 0;
    while (i < format.size()) {
        QChar c = format.at(i);
        QChar lc = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Quoted text is copied without its quotes; if the closing one is missing, the rest of
            // the format is literal.
            qsizetype j = format.indexOf(c, i + 1);
            if (j < 0)
                j = format.size();
            out += format.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        if (lc == QLatin1Char('d')) {
            qsizetype n = count(i, lc);
            if (n == 1) out += QString::number(date.day());
            else if (n == 2) out += QString::number(date.day()).rightJustified(2, QLatin1Char('0'));
            else if (n == 3) out += fs.ShortDayNames[date.dayOfWeek() % 7];
            else if (n == 4) out += fs.LongDayNames[date.dayOfWeek() % 7];
            else if (n == 5) out += FormatDateTime(fs.ShortDateFormat, dt, fs);
            else out += FormatDateTime(fs.LongDateFormat, dt, fs);
            // At most six letters belong to one specifier; longer runs continue as a new one in
            // the next round.
            i += std::min<qsizetype>(n, 6);
            lastWasHour = false;
        } else if (lc == QLatin1Char('m')) {
            qsizetype n = count(i, lc);
            // In "hh:mm" the colon does not clear the flag, so "mm" gives minutes; in "dd.mm" it
            // gives the month. After an hour "mmm" is still the month's name. Writing "nn" means
            // minutes in any position.
            if (lastWasHour && n <= 2) {
                out += n == 1 ? QString::number(time.minute())
                              : QString::number(time.minute()).rightJustified(2, QLatin1Char('0'));
            } else if (n == 1) out += QString::number(date.month());
            else if (n == 2) out += QString::number(date.month()).rightJustified(2, QLatin1Char('0'));
            else if (n == 3) out += fs.ShortMonthNames[date.month() - 1];
            else out += fs.LongMonthNames[date.month() - 1];
            i += std::min<qsizetype>(n, 4);
            lastWasHour = false;
        } else if (lc == QLatin1Char('y')) {
            qsizetype n = count(i, lc);
            // One or two letters give the year within the century, 2024 as "24"; three or more
            // give at least four digits.
            out += n <= 2 ? QString::number(date.year() % 100).rightJustified(2, QLatin1Char('0'))
                          : QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
            i += n;
            lastWasHour = false;
        } else if (lc == QLatin1Char('h')) {
            qsizetype n = count(i, lc);
            int h = time.hour();
            // The search starts at the hour, so only a marker further on switches to the 12-hour
            // clock. There 0 and 12 are both shown as 12, and 15 as 3.
            bool ampm = format.indexOf(QLatin1String("am/pm"), i, Qt::CaseInsensitive) >= 0
                     || format.indexOf(QLatin1String("a/p"), i, Qt::CaseInsensitive) >= 0;
            if (ampm) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += n == 1 ? QString::number(h) : QString::number(h).rightJustified(2, QLatin1Char('0'));
            i += std::min<qsizetype>(n, 2);
            lastWasHour = true;
        } else if (lc == QLatin1Char('n')) {
            qsizetype n = count(i, lc);
            out += n == 1 ? QString::number(time.minute()) : QString::number(time.minute()).rightJustified(2, QLatin1Char('0'));
            i += std::min<qsizetype>(n, 2);
            lastWasHour = false;
        } else if (lc == QLatin1Char('s')) {
            qsizetype n = count(i, lc);
            out += n == 1 ? QString::number(time.second()) : QString::number(time.second()).rightJustified(2, QLatin1Char('0'));
            i += std::min<qsizetype>(n, 2);
            lastWasHour = false;
        } else if (lc == QLatin1Char('z')) {
            qsizetype n = count(i, lc);
            // Two letters already give three digits: 7 ms is "7" for "z" and "007" for "zz" or
            // "zzz".
            out += n == 1 ? QString::number(time.msec()) : QString::number(time.msec()).rightJustified(3, QLatin1Char('0'));
            i += std::min<qsizetype>(n, 3);
        } else if (lc == QLatin1Char('t')) {
            qsizetype n = count(i, lc);
            out += FormatDateTime(n >= 2 ? fs.LongTimeFormat : fs.ShortTimeFormat, dt, fs);
            i += std::min<qsizetype>(n, 2);
        } else if (lc == QLatin1Char('c')) {
            // At midnight this writes the date alone, as DateTimeToStr does.
            out += DateTimeToStr(dt, fs);
            ++i;
        } else if (lc == QLatin1Char('a') && format.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            // An 'a' that starts neither marker falls through to the last branch and is copied as
            // text.
            out += time.hour() < 12 ? fs.TimeAMString : fs.TimePMString;
            i += 5;
        } else if (lc == QLatin1Char('a') && format.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
            i += 3;
        } else if (c == QLatin1Char('/')) {
            out += fs.DateSeparator;
            ++i;
        } else if (c == QLatin1Char(':')) {
            out += fs.TimeSeparator;
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString DateTimeToStr(const QDateTime& dt)
{
    return DateTimeToStr(dt, currentSettings());
}

QString DateTimeToStr(const QDateTime& dt, const TFormatSettings& fs)
{
    QString s = FormatDateTime(fs.ShortDateFormat, dt, fs);
    // A time of exactly midnight is taken to mean a date without a time and is left out.
    if (dt.time() != QTime(0, 0))
        s += QLatin1Char(' ') + FormatDateTime(fs.LongTimeFormat, dt, fs);
    return s;
}

QString DateToStr(const QDate& d)
{
    return FormatDateTime(currentSettings().ShortDateFormat, QDateTime(d, QTime(0, 0)));
}

QString TimeToStr(const QTime& t)
{
    // A QDateTime needs some date; 30 December 1899 is day zero of Pascal's TDateTime. It shows
    // only if the time format asks for date parts.
    return FormatDateTime(currentSettings().LongTimeFormat, QDateTime(QDate(1899, 12, 30), t));
}

// Removes blanks and control characters, that is, codes below 33, from both ends. Unlike
// QString::trimmed it keeps other Unicode spaces such as the no-break space. Text made up of such
// characters alone gives an empty string, since `end` stops at `start`.
QString PascalTrim(const QString& text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && text[start].unicode() < 33)
        ++start;
    while (end > start && text[end - 1].unicode() < 33)
        --end;
    return text.mid(start, end - start);
}

// The same rule for the right end alone, so indentation survives.
QString PascalTrimRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].unicode() < 33)
        --end;
    return text.left(end);
}
