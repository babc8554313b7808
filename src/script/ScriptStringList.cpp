// The script class TStringList: a list of strings with sorting, name=value
// lines and delimited text, as Pascal programs know it.

#include "script/ScriptLibrary.h"

#include "script/ScriptEngineImpl.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace script {

namespace {

// The native object behind a script's list. The functions below change items directly, so each of
// them has to respect the sorted flag itself. Text and the delimited forms are built from items on
// demand and never stored here.
class StringListObj : public ObjectBase {
public:
    using ObjectBase::ObjectBase;
    QStringList items;
    // While this is set, add places strings by binary search, which gives right answers only if
    // items is in compareText order.
    bool sorted = false;
    // Applies to DelimitedText only; CommaText passes its own comma and non-strict mode.
    bool strictDelimiter = false;
    QChar delimiter = QLatin1Char(',');
    void clear() override { items.clear(); }
    void measure(MemoryMeter& meter) const override
    {
        // Counts the capacity, not the size, because a list that has shrunk may still hold its
        // larger buffer.
        meter.addBytes(qint64(sizeof(*this)) + qint64(items.capacity()) * qint64(sizeof(QString)));
        for (const QString& item : items)
            meter.addString(item);
    }
};

// Sorting and look-ups ignore case and follow German collation, so "ä" sorts
// beside "a" as users expect.
int compareText(const QString& a, const QString& b)
{
    // Built on first use and then shared by every call. The locale is fixed here, so the order
    // does not follow the system locale.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::German, QLocale::Germany));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}

// Every method and property except Free reaches its list through here, so a nil or freed list
// raises a script error before its items are touched. The cast is unchecked and relies on v being
// nil or a TStringList.
StringListObj& self(Value& v)
{
    auto* o = static_cast<StringListObj*>(v.object());
    if (!o || o->freed)
        raise(seNilObject);
    return *o;
}

// Called before a string is added, so a list that already holds kMaxArrayLength items raises
// instead of growing.
void checkCount(const StringListObj& l)
{
    if (l.items.size() >= kMaxArrayLength)
        raise(seSizeLimit, QStringLiteral("TStringList"));
}

// Valid indexes run from 0 to size - 1, so an empty list accepts none. The index stays 64 bits
// wide until it has been checked, so narrowing cannot turn a bad value into a good one.
qsizetype checkedIndex(const StringListObj& l, qint64 i)
{
    if (i < 0 || i >= l.items.size())
        raise(seIndexOutOfRange, QString::number(i));
    return qsizetype(i);
}

// Binary search in a sorted list: true with the index of an equal item, else
// false with the insert position.
bool findSorted(const StringListObj& l, const QString& s, qsizetype& index)
{
    qsizetype lo = 0, hi = l.items.size() - 1;
    bool found = false;
    while (lo <= hi) {
        qsizetype mid = (lo + hi) / 2;
        int c = compareText(l.items.at(mid), s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            // An equal item also moves hi down, so the search goes on to the left and ends at the
            // first of several equal items. With a, b, d and the text c, lo goes from 0 to 2 at b,
            // d then sets hi to 1, and the insert position is 2.
            hi = mid - 1;
            if (c == 0)
                found = true;
        }
    }
    index = lo;
    return found;
}

// Returns the index where the string now stands. In a sorted list that already has an equal text,
// this is the index of the old entry, which keeps its spelling: adding ABC to a list with abc
// changes nothing.
qsizetype add(StringListObj& l, const QString& s)
{
    // This comes before the search for an equal text, so a full list raises even when the string
    // is already in it.
    checkCount(l);
    if (!l.sorted) {
        l.items.append(s);
        return l.items.size() - 1;
    }
    qsizetype at = 0;
    // A sorted list keeps one entry of each text.
    if (findSorted(l, s, at))
        return at;
    l.items.insert(at, s);
    return at;
}

// Looks at the items one by one, so it does not depend on the sorted flag. It returns the first
// match, or -1 if there is none.
qsizetype indexOf(const StringListObj& l, const QString& s)
{
    for (qsizetype i = 0; i < l.items.size(); ++i)
        if (compareText(l.items.at(i), s) == 0)
            return i;
    return -1;
}

// The name is what stands before the first equals sign, so a=b=c has the name a. Items without the
// sign never match, while an item that starts with it has an empty name.
qsizetype indexOfName(const StringListObj& l, const QString& name)
{
    for (qsizetype i = 0; i < l.items.size(); ++i) {
        const QString& item = l.items.at(i);
        qsizetype eq = item.indexOf(QLatin1Char('='));
        if (eq >= 0 && compareText(item.left(eq), name) == 0)
            return i;
    }
    return -1;
}

void sortList(NativeCtx& ctx, StringListObj& l)
{
    // Charged before the work, so a run that is out of steps stops without sorting.
    ctx.charge(l.items.size());
    // The stable sort keeps items that compare equal, such as Abc and abc, in their previous
    // order.
    std::stable_sort(l.items.begin(), l.items.end(),
                     [](const QString& a, const QString& b) { return compareText(a, b) < 0; });
}

// Each item ends with a line break, the last one too: a and b give a CRLF b CRLF, and an empty
// list gives an empty string. setText reads this back without an extra item at the end.
QString textOf(const StringListObj& l)
{
    QString s;
    // The 2 stands for the line break added below, so the limit is checked before the string
    // grows.
    for (const QString& item : l.items) {
        // Checked while it grows: the items may all share one long text.
        checkStringLength(qint64(s.size()) + item.size() + 2);
        s += item;
        s += QLatin1String("\r\n");
    }
    return s;
}

// Replaces all items with the lines of text. Lines pass through add, so a sorted list orders them
// and drops repeats instead of keeping the order of the text.
void setText(NativeCtx& ctx, StringListObj& l, const QString& text)
{
    ctx.charge(text.size() / 256);
    ctx.chargeMemory(stringBytes(text.size()));
    l.items.clear();
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
            ++end;
        add(l, text.mid(start, end - start));
        // Takes CR, LF or CR LF as one line break. The order of the two tests matters: LF followed
        // by CR counts as two breaks with an empty line between them.
        if (end < n && text.at(end) == QLatin1Char('\r'))
            ++end;
        if (end < n && text.at(end) == QLatin1Char('\n'))
            ++end;
        start = end;
    }
}

QString delimitedText(const StringListObj& l, QChar delimiter, bool strict)
{
    const QChar quote = QLatin1Char('"');
    // A single empty item would otherwise give the same empty string as an empty list. Written as
    // two quotes, it is read back by setDelimitedText as one empty item.
    if (l.items.size() == 1 && l.items.at(0).isEmpty())
        return QString(2, quote);
    QString s;
    for (qsizetype i = 0; i < l.items.size(); ++i) {
        const QString& item = l.items.at(i);
        bool needsQuotes = false;
        // Strict mode leaves blanks unquoted because only the delimiter separates items there. An
        // item with the text a b is thus written as it is in strict mode and in quotes otherwise.
        for (QChar c : item)
            if (c == quote || c == delimiter || c.unicode() == 0 || (!strict && c.unicode() <= ' '))
                needsQuotes = true;
        if (i > 0)
            s += delimiter;
        if (needsQuotes) {
            // Quotes inside the item are doubled so that the reader can tell them from the closing
            // one: a"b becomes "a""b".
            QString quoted = item;
            quoted.replace(quote, QString(2, quote));
            s += quote + quoted + quote;
        } else {
            s += item;
        }
        // Checked while it grows: the items may all share one long text.
        checkStringLength(s.size());
    }
    return s;
}

// Splits at the delimiter; unless strict, blanks and control characters
// separate items too. Quoted items may hold delimiters and doubled quotes.
void setDelimitedText(NativeCtx& ctx, StringListObj& l, const QString& text, QChar delimiter, bool strict)
{
    ctx.charge(text.size() / 256);
    ctx.chargeMemory(stringBytes(text.size()));
    const QChar quote = QLatin1Char('"');
    l.items.clear();
    const qsizetype n = text.size();
    qsizetype p = 0;
    auto skipBlanks = [&]() {
        while (!strict && p < n && text.at(p).unicode() >= 1 && text.at(p).unicode() <= ' ')
            ++p;
    };
    skipBlanks();
    while (p < n) {
        QString item;
        if (text.at(p) == quote) {
            ++p;
            // Two quotes in a row stand for one quote in the item, and a single one ends it.
            // Without a closing quote the item runs to the end of the text and no error is raised.
            while (p < n) {
                if (text.at(p) == quote) {
                    if (p + 1 < n && text.at(p + 1) == quote) {
                        item += quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text.at(p++);
            }
        } else {
            qsizetype start = p;
            while (p < n && text.at(p) != delimiter && (strict || text.at(p).unicode() > ' '))
                ++p;
            item = text.mid(start, p - start);
        }
        add(l, item);
        skipBlanks();
        // A delimiter at the very end still has an empty item after it, which the outer loop would
        // not see because p reaches n. So a, gives the items a and an empty one.
        if (p < n && text.at(p) == delimiter) {
            if (p + 1 == n)
                add(l, QString());
            ++p;
            skipBlanks();
        }
    }
}

} // namespace

// Registers the class in pack. In the callbacks a[0] is the list; an indexed property has its
// index in a[1] and a new value in a[2], while a plain property has the new value in a[1].
void buildStringListPack(LibraryPack& pack)
{
    PackBuilder b(pack);
    TypeInfo* type = b.type("TStringList", Kind::Class);
    pack.classes.push_back(std::make_unique<ClassInfo>());
    // The ClassInfo is owned through a unique_ptr, so this pointer stays valid when pack.classes
    // grows. The constructor callback keeps it too, so the pack must outlive the callback.
    ClassInfo* cls = pack.classes.back().get();
    cls->name = QStringLiteral("TStringList");
    cls->type = type;
    type->cls = cls;
    const BuiltinTypes& T = Types();

    cls->create.name = QStringLiteral("Create");
    cls->create.sig.result = type;
    cls->create.hasResult = true;
    cls->create.impl = [cls](NativeCtx&, Value*, int, Value& r) {
        r = Value::fromHeap(Tag::Object, new StringListObj(cls));
    };

    auto method = [&](const char* declaration, NativeImpl impl) {
        NativeFn fn = parseNativeDeclaration(QString::fromLatin1(declaration), &pack, {});
        fn.impl = std::move(impl);
        // Keys are in upper case because Pascal names ignore case; the name itself keeps its
        // spelling.
        cls->methods.insert(fn.name.toUpper(), std::move(fn));
    };
    // A null index type marks a plain property, and an empty set callback one that has no setter,
    // as with Count and Names.
    auto property = [&](const char* name, const TypeInfo* t, const TypeInfo* index, NativeImpl get, NativeImpl set) {
        ClassInfo::Property p;
        p.type = t;
        p.indexType = index;
        p.get.name = QString::fromLatin1(name);
        p.get.hasResult = true;
        p.get.impl = std::move(get);
        p.set.name = p.get.name;
        p.set.impl = std::move(set);
        cls->properties.insert(p.get.name.toUpper(), std::move(p));
    };

    // Free on nil does nothing, as in Pascal.
    method("procedure Free", [](NativeCtx&, Value* a, int, Value&) {
        // Other script variables may still refer to the object, so it is emptied and marked but
        // not deleted. Later uses then fail in self.
        ObjectBase* o = a[0].object();
        if (o && !o->freed) {
            o->clear();
            o->freed = true;
        }
    });
    method("function Add(S: string): Integer",
           [](NativeCtx&, Value* a, int, Value& r) { r = Value::fromInt(qint32(add(self(a[0]), a[1].asString()))); });
    method("procedure Delete(Index: Integer)", [](NativeCtx&, Value* a, int, Value&) {
        StringListObj& l = self(a[0]);
        l.items.removeAt(checkedIndex(l, a[1].asInt()));
    });
    method("procedure Clear", [](NativeCtx&, Value* a, int, Value&) { self(a[0]).items.clear(); });
    method("function IndexOf(S: string): Integer",
           [](NativeCtx&, Value* a, int, Value& r) { r = Value::fromInt(qint32(indexOf(self(a[0]), a[1].asString()))); });
    method("procedure Sort", [](NativeCtx& ctx, Value* a, int, Value&) { sortList(ctx, self(a[0])); });

    property("Count", &T.Integer, nullptr,
             [](NativeCtx&, Value* a, int, Value& r) { r = Value::fromInt(qint32(self(a[0]).items.size())); }, {});
    property(
        "Strings", &T.String, &T.Integer,
        [](NativeCtx&, Value* a, int, Value& r) {
            StringListObj& l = self(a[0]);
            r = Value::fromString(l.items.at(checkedIndex(l, a[1].asInt())));
        },
        [](NativeCtx&, Value* a, int, Value&) {
            StringListObj& l = self(a[0]);
            qsizetype i = checkedIndex(l, a[1].asInt());
            // Writing at a chosen place could break the order that findSorted needs.
            if (l.sorted)
                raise(seException, QStringLiteral("Operation not allowed on sorted list"));
            l.items[i] = a[2].asString();
        });
    cls->defaultProperty = QStringLiteral("STRINGS");
    property(
        "Text", &T.String, nullptr,
        [](NativeCtx& ctx, Value* a, int, Value& r) {
            QString s = textOf(self(a[0]));
            checkStringLength(s.size());
            ctx.charge(s.size() / 256);
            r = Value::fromString(std::move(s));
        },
        [](NativeCtx& ctx, Value* a, int, Value&) { setText(ctx, self(a[0]), a[1].asString()); });
    property(
        "Sorted", &T.Boolean, nullptr, [](NativeCtx&, Value* a, int, Value& r) { r = Value::fromBool(self(a[0]).sorted); },
        [](NativeCtx& ctx, Value* a, int, Value&) {
            StringListObj& l = self(a[0]);
            bool on = a[1].asBool();
            // Sorts only when the flag goes from off to on. Equal entries that are already in the
            // list stay.
            if (on && !l.sorted)
                sortList(ctx, l);
            l.sorted = on;
        });
    property(
        "CommaText", &T.String, nullptr,
        [](NativeCtx&, Value* a, int, Value& r) {
            r = Value::fromString(delimitedText(self(a[0]), QLatin1Char(','), false));
        },
        [](NativeCtx& ctx, Value* a, int, Value&) {
            setDelimitedText(ctx, self(a[0]), a[1].asString(), QLatin1Char(','), false);
        });
    property(
        "Delimiter", &T.Char, nullptr,
        [](NativeCtx&, Value* a, int, Value& r) { r = Value::fromChar(self(a[0]).delimiter.unicode()); },
        [](NativeCtx&, Value* a, int, Value&) { self(a[0]).delimiter = QChar(char16_t(a[1].asInt())); });
    property(
        "StrictDelimiter", &T.Boolean, nullptr,
        [](NativeCtx&, Value* a, int, Value& r) { r = Value::fromBool(self(a[0]).strictDelimiter); },
        [](NativeCtx&, Value* a, int, Value&) { self(a[0]).strictDelimiter = a[1].asBool(); });
    property(
        "DelimitedText", &T.String, nullptr,
        [](NativeCtx&, Value* a, int, Value& r) {
            StringListObj& l = self(a[0]);
            r = Value::fromString(delimitedText(l, l.delimiter, l.strictDelimiter));
        },
        [](NativeCtx& ctx, Value* a, int, Value&) {
            StringListObj& l = self(a[0]);
            setDelimitedText(ctx, l, a[1].asString(), l.delimiter, l.strictDelimiter);
        });
    property(
        "Names", &T.String, &T.Integer,
        [](NativeCtx&, Value* a, int, Value& r) {
            StringListObj& l = self(a[0]);
            const QString& item = l.items.at(checkedIndex(l, a[1].asInt()));
            qsizetype eq = item.indexOf(QLatin1Char('='));
            r = Value::fromString(eq >= 0 ? item.left(eq) : QString());
        },
        {});
    property(
        "Values", &T.String, &T.String,
        [](NativeCtx&, Value* a, int, Value& r) {
            StringListObj& l = self(a[0]);
            qsizetype i = indexOfName(l, a[1].asString());
            // Everything after the first equals sign is the value, so a=b=c gives b=c. An unknown
            // name gives an empty string, not an error.
            r = Value::fromString(i >= 0 ? l.items.at(i).mid(l.items.at(i).indexOf(QLatin1Char('=')) + 1) : QString());
        },
        [](NativeCtx&, Value* a, int, Value&) {
            StringListObj& l = self(a[0]);
            const QString& name = a[1].asString();
            const QString& value = a[2].asString();
            qsizetype i = indexOfName(l, name);
            // An empty value removes the line.
            if (value.isEmpty()) {
                if (i >= 0)
                    l.items.removeAt(i);
            } else if (i < 0) {
                add(l, name + QLatin1Char('=') + value);
            } else {
                // The whole line is rewritten, so it takes the spelling of the name passed in,
                // which may differ in case from the old one.
                l.items[i] = name + QLatin1Char('=') + value;
            }
        });
}

} // namespace script
