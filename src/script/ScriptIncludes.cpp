#include "script/ScriptIncludes.h"

#include "foundation/SysUtils.h"

namespace {

constexpr QLatin1String kDirective("{$I ");
constexpr qsizetype kMaxExpandedLength = 16 * 1024 * 1024;

// Pascal's Trim: characters below 33 at both ends.
QString trimControls(const QString& s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && s.at(from).unicode() < 33)
        ++from;
    while (to > from && s.at(to - 1).unicode() < 33)
        --to;
    return s.mid(from, to - from);
}

[[noreturn]] void tooDeep()
{
    throw Exception(QStringLiteral("Includes zu tief verschachtelt"));
}

QString expandOnce(const QString& text, const std::function<bool(const QString&, QString&)>& find,
                   const std::function<void(const QString&)>& missing)
{
    QString result;
    QString work = text;
    for (;;) {
        // Case-insensitive search instead of an upper-cased copy, whose
        // positions could shift where upper case is longer ("ß").
        qsizetype p = work.indexOf(kDirective, 0, Qt::CaseInsensitive);
        if (p < 0)
            break;
        result += QStringView(work).left(p);
        work = trimControls(work.mid(p + kDirective.size()));
        qsizetype close = work.indexOf(QLatin1Char('}'));
        if (close < 0)
            throw Exception(QStringLiteral("in {$I Anweisung \"}\" nicht gefunden!"));
        QString name = trimControls(work.left(close));
        work.remove(0, close + 1);
        QString included;
        if (find(name, included))
            result += included;
        else if (missing)
            missing(name);
        if (result.size() > kMaxExpandedLength)
            tooDeep();
    }
    result += work;
    return result;
}

} // namespace

QString ExpandScriptIncludes(const QString& text, const std::function<bool(const QString& name, QString& text)>& find,
                             const std::function<void(const QString& name)>& missing)
{
    QString result = expandOnce(text, find, missing);
    for (int pass = 1; result.contains(kDirective, Qt::CaseInsensitive); ++pass) {
        if (pass >= kMaxIncludePasses)
            tooDeep();
        result = expandOnce(result, find, missing);
    }
    return result;
}
