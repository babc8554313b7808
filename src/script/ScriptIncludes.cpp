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

// Expands in one pass into one output buffer: an included text is expanded
// where it is inserted, so nothing is copied or scanned twice. A text at
// depth kMaxIncludePasses may not include further.
class Expander {
public:
    Expander(const std::function<bool(const QString&, QString&)>& find, const std::function<void(const QString&)>& missing)
        : m_find(find), m_missing(missing)
    {
    }

    void expand(QStringView text, int depth)
    {
        qsizetype from = 0;
        for (;;) {
            // Case-insensitive search instead of an upper-cased copy, whose
            // positions could shift where upper case is longer ("ß").
            const qsizetype p = text.indexOf(kDirective, from, Qt::CaseInsensitive);
            if (p < 0)
                break;
            if (depth >= kMaxIncludePasses)
                tooDeep();
            found = true;
            out += text.mid(from, p - from);
            const qsizetype start = p + kDirective.size();
            const qsizetype close = text.indexOf(QLatin1Char('}'), start);
            if (close < 0)
                throw Exception(QStringLiteral("in {$I Anweisung \"}\" nicht gefunden!"));
            const QString name = trimControls(text.mid(start, close - start).toString());
            from = close + 1;
            QString included;
            if (m_find(name, included))
                expand(included, depth + 1);
            else if (m_missing)
                m_missing(name);
            if (out.size() > kMaxExpandedLength)
                tooDeep();
        }
        out += text.mid(from);
    }

    QString out;
    bool found = false;

private:
    const std::function<bool(const QString&, QString&)>& m_find;
    const std::function<void(const QString&)>& m_missing;
};

} // namespace

QString ExpandScriptIncludes(const QString& text, const std::function<bool(const QString& name, QString& text)>& find,
                             const std::function<void(const QString& name)>& missing)
{
    Expander expander(find, missing);
    expander.expand(text, 0);
    // A text with directives loses the control characters at its end, as it
    // always has.
    if (!expander.found)
        return expander.out;
    qsizetype end = expander.out.size();
    while (end > 0 && expander.out.at(end - 1).unicode() < 33)
        --end;
    expander.out.truncate(end);
    return expander.out;
}
