/*
 * Provides the routines, constants and types that scripts can name, grouped in packs that are each
 * built once, at the first call, and shared from then on. PackBuilder fills a pack either from a
 * Pascal heading, which DeclParser turns into a signature, or from a type rule that works out the
 * result type from the argument types. An implementation gets its arguments as an array and writes
 * its result into the last parameter; it reports failure by raise() or by throwing. finish() must
 * come last, because it makes the pack's symbol table out of everything registered before.
 * Built-in type names and a few constants live apart in builtinSymbol().
 */
#include "script/ScriptLibrary.h"

#include "script/ScriptEngineImpl.h"
#include "script/ScriptParser.h"

#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <limits>
#include <numbers>

namespace script {

// ---- declarations -----------------------------------------------------------------

namespace {

// Reads one routine heading with the script parser's own grammar and replaces only the two steps
// that supply types. It is meant for a single declaration and lives no longer than one
// parseNativeDeclaration() call.
class DeclParser : public Parser {
public:
    DeclParser(const QString& text, const LibraryPack* pack, const std::vector<const LibraryPack*>& libraries)
        : Parser(text), m_pack(pack), m_libraries(libraries)
    {
    }

    // Accepts a heading, an optional semicolon and, only after that semicolon, directives; any
    // text left over is an error. The result carries name, signature and kind, while the
    // implementation is left for the caller to set.
    NativeFn parse()
    {
        start();
        // Must be read before next() moves on from the opening keyword.
        bool isFunction = m_tok.tok == Tok::Function;
        if (!isFunction && m_tok.tok != Tok::Procedure)
            fail(seExpected, tokenText(Tok::Procedure), m_tok.pos);
        next();
        Heading h = parseHeading(isFunction);
        if (accept(Tok::Semi))
            parseDirectives(h);
        if (m_tok.tok != Tok::Eof)
            unexpected();
        NativeFn fn;
        fn.name = h.name;
        fn.sig = std::move(h.sig);
        fn.hasResult = isFunction;
        return fn;
    }

private:
    // Searches the pack under construction, then the other libraries in their order, then the
    // built-in names. The first hit wins, so a pack's type hides a built-in one of the same name.
    // The pack pointer may be null.
    const TypeInfo* lookupType(const QString& key, int pos) override
    {
        if (m_pack) {
            auto it = m_pack->types.constFind(key);
            if (it != m_pack->types.constEnd())
                return it.value();
        }
        for (const LibraryPack* p : m_libraries) {
            auto it = p->types.constFind(key);
            if (it != p->types.constEnd())
                return it.value();
        }
        const Symbol* s = builtinSymbol(key);
        // Built-in names include constants, so TRUE is found here but still refused as a type.
        if (!s || s->kind != SymKind::Type)
            fail(seUnknownIdentifier, m_lex.text().mid(pos, key.size()), pos);
        return s->type;
    }
    // Creates a new unnamed array type at each call. The parser owns it; unique_ptr keeps its
    // address fixed while the vector grows.
    const TypeInfo* openArrayOf(const TypeInfo* elem) override
    {
        m_owned.push_back(std::make_unique<TypeInfo>());
        TypeInfo* t = m_owned.back().get();
        t->kind = Kind::Array;
        t->dynamic = true;
        t->open = true;
        t->elem = elem;
        return t;
    }

    const LibraryPack* m_pack;
    // Held by reference: PackBuilder::routine passes a temporary empty list, which lives until the
    // parse call has returned.
    const std::vector<const LibraryPack*>& m_libraries;
    std::vector<std::unique_ptr<TypeInfo>> m_owned;
};

} // namespace

NativeFn parseNativeDeclaration(const QString& declaration, const LibraryPack* pack,
                                const std::vector<const LibraryPack*>& libraries)
{
    DeclParser p(declaration, pack, libraries);
    NativeFn fn = p.parse();
    // Unnamed array types belong to the parser and are destroyed with it, so a signature that left
    // this function with one would hold a dangling pointer. The test runs while the parser still
    // exists.
    for (const ParamInfo& param : fn.sig.params)
        if (param.type->kind == Kind::Array && param.type->name.isEmpty())
            throw CompileError{seNotSupported, QStringLiteral("open array"), 0};
    return fn;
}

// The heading can name only built-in types and types already registered in this pack, so type()
// and alias() calls must come before the routines that use them. In this file no routine marked
// pure uses its NativeCtx; keep the flag off one that reads run state.
void PackBuilder::routine(const char* declaration, NativeImpl impl, bool pure)
{
    NativeFn fn = parseNativeDeclaration(QString::fromLatin1(declaration), &m_pack, {});
    fn.impl = std::move(impl);
    fn.pure = pure;
    // Stored under the upper-case key, so registering the same name again in any case replaces the
    // earlier entry.
    m_pack.functions.insert(identifierKey(fn.name), std::move(fn));
}

// For routines whose types one heading cannot express. The rule gets the argument types and
// returns the result type, or nullptr with a text in its error parameter. It may return Unknown
// when a type is settled only at run time, so the implementation has to check its values again.
void PackBuilder::generic(const char* name, int minArgs, int maxArgs, TypeRule rule, NativeImpl impl, bool pure,
                          bool hasResult, quint32 varArgs, int intrinsic)
{
    NativeFn fn;
    fn.name = QString::fromLatin1(name);
    fn.rule = rule;
    fn.minArgs = minArgs;
    fn.maxArgs = maxArgs;
    fn.impl = std::move(impl);
    fn.pure = pure;
    fn.hasResult = hasResult;
    fn.varArgs = varArgs;
    fn.intrinsic = intrinsic;
    m_pack.functions.insert(identifierKey(fn.name), std::move(fn));
}

void PackBuilder::constant(const char* name, const Value& value, const TypeInfo* type)
{
    Symbol s;
    s.kind = SymKind::Const;
    s.value = value;
    s.type = type;
    m_pack.constants.insert(identifierKey(QString::fromLatin1(name)), s);
}

// Returns the new type so that the caller can fill in members, element type and bounds. The pack
// owns it through unique_ptr, so the pointer stays good while more types are added.
TypeInfo* PackBuilder::type(const char* name, Kind kind)
{
    m_pack.ownedTypes.push_back(std::make_unique<TypeInfo>());
    TypeInfo* t = m_pack.ownedTypes.back().get();
    t->kind = kind;
    t->name = QString::fromLatin1(name);
    m_pack.types.insert(identifierKey(t->name), t);
    return t;
}

// Merges the three tables into one symbol table. Later inserts win: for equal keys a type replaces
// a constant, and a constant replaces a routine.
void PackBuilder::finish()
{
    for (auto it = m_pack.functions.cbegin(); it != m_pack.functions.cend(); ++it) {
        Symbol s;
        s.kind = SymKind::Native;
        // Points straight at the entry inside the functions table. An insert there after finish()
        // could move the entries and leave these pointers dangling.
        s.native = &it.value();
        m_pack.symbols.insert(it.key(), s);
    }
    for (auto it = m_pack.constants.cbegin(); it != m_pack.constants.cend(); ++it)
        m_pack.symbols.insert(it.key(), it.value());
    for (auto it = m_pack.types.cbegin(); it != m_pack.types.cend(); ++it) {
        Symbol s;
        s.kind = SymKind::Type;
        s.type = it.value();
        m_pack.symbols.insert(it.key(), s);
    }
}

// Adds a further name for a type the pack does not own, so that type must live at least as long as
// the pack, as the objects behind Types() do.
void PackBuilder::alias(const char* name, const TypeInfo* type)
{
    m_pack.types.insert(identifierKey(QString::fromLatin1(name)), type);
}

// ---- built-in names -----------------------------------------------------------------

const Symbol* builtinSymbol(const QString& key)
{
    // Filled once and never changed, so the returned pointers stay valid. Names are entered in
    // upper case and the key must come in that form; an unknown key gives nullptr.
    static const QHash<QString, Symbol> table = [] {
        QHash<QString, Symbol> h;
        const BuiltinTypes& T = Types();
        auto type = [&](const char* name, const TypeInfo* t) {
            Symbol s;
            s.kind = SymKind::Type;
            s.type = t;
            h.insert(QString::fromLatin1(name), s);
        };
        // Names with the same TypeInfo are one and the same type to the engine: LONGINT is
        // INTEGER, and REAL is DOUBLE, whereas EXTENDED has its own.
        type("INTEGER", &T.Integer);
        type("LONGINT", &T.Integer);
        type("CARDINAL", &T.Cardinal);
        type("LONGWORD", &T.Cardinal);
        type("INT64", &T.Int64);
        type("BYTE", &T.Byte);
        type("WORD", &T.Word);
        type("SHORTINT", &T.ShortInt);
        type("SMALLINT", &T.SmallInt);
        type("DOUBLE", &T.Double);
        type("REAL", &T.Double);
        type("EXTENDED", &T.Extended);
        type("SINGLE", &T.Single);
        type("CURRENCY", &T.Currency);
        type("TDATETIME", &T.DateTime);
        type("BOOLEAN", &T.Boolean);
        type("CHAR", &T.Char);
        type("WIDECHAR", &T.Char);
        type("ANSICHAR", &T.Char);
        type("STRING", &T.String);
        type("ANSISTRING", &T.String);
        type("WIDESTRING", &T.String);
        type("UNICODESTRING", &T.String);
        auto constant = [&](const char* name, const Value& v, const TypeInfo* t) {
            Symbol s;
            s.kind = SymKind::Const;
            s.value = v;
            s.type = t;
            h.insert(QString::fromLatin1(name), s);
        };
        constant("TRUE", Value::fromBool(true), &T.Boolean);
        constant("FALSE", Value::fromBool(false), &T.Boolean);
        constant("MAXINT", Value::fromInt(std::numeric_limits<qint32>::max()), &T.Integer);
        return h;
    }();
    auto it = table.constFind(key);
    return it == table.constEnd() ? nullptr : &it.value();
}

// ---- shared helpers -----------------------------------------------------------------

namespace {

// Picks the type for integer results. Cardinal goes to Int64 because its values up to 4294967295
// do not fit into 32 signed bits; narrower types go to Integer. It reads the integer kind, so
// callers first make sure that the type is an integer.
const TypeInfo* wideOrInteger(const TypeInfo* t)
{
    return t->ik == IntKind::S64 || t->ik == IntKind::U32 ? &Types().Int64 : &Types().Integer;
}

// Shared by Abs and Sqr. An Unknown type is passed on and left to the run-time check; a float type
// gives Double whatever its own precision.
const TypeInfo* ruleAbs(const std::vector<const TypeInfo*>& a, QString& error)
{
    if (a[0]->kind == Kind::Unknown)
        return &Types().Unknown;
    if (isIntegerType(a[0]))
        return wideOrInteger(a[0]);
    if (isFloatType(a[0]))
        return &Types().Double;
    error = QStringLiteral("number expected, ") + typeName(a[0]) + QStringLiteral(" found");
    return nullptr;
}

// Needs exactly two types, which the registration of Min and Max guarantees. Two Words give
// Integer, Byte with Cardinal gives Int64, Integer with Double gives Double. One Unknown argument
// makes the result Unknown, even if the other one is no number.
const TypeInfo* ruleMinMax(const std::vector<const TypeInfo*>& a, QString& error)
{
    for (const TypeInfo* t : a)
        if (t->kind == Kind::Unknown)
            return &Types().Unknown;
    for (const TypeInfo* t : a)
        if (!isNumericType(t)) {
            error = QStringLiteral("number expected, ") + typeName(t) + QStringLiteral(" found");
            return nullptr;
        }
    // Comparing addresses works because wideOrInteger() returns the shared type objects and no
    // copies.
    if (isIntegerType(a[0]) && isIntegerType(a[1]))
        return wideOrInteger(a[0]) == &Types().Int64 ? &Types().Int64 : wideOrInteger(a[1]);
    return &Types().Double;
}

Value absValue(const Value& v)
{
    if (v.tag() == Tag::Double)
        return Value::fromDouble(std::fabs(v.asDouble()));
    if (!v.isInteger())
        raise(seTypeMismatch);
    // Negates through unaryOp, so the lowest value of a type is treated as that operator treats
    // it.
    return v.asInt() < 0 ? unaryOp(UnOp::Neg, v) : v;
}

// Refuses anything that is not a number before converting it. Min and Max call it for this check
// alone and drop the result.
double realArg(const Value& v)
{
    if (!v.isNumeric())
        raise(seTypeMismatch);
    return v.asDouble();
}

qint64 toInt64(double v)
{
    // The upper literal rounds to 2^63 as a double, one more than qint64 can hold, hence ">=";
    // -2^63 is exact and allowed, hence "<". The test has to precede the cast, which is undefined
    // in C++ for values out of range. isfinite catches NaN and infinity.
    if (!std::isfinite(v) || v >= 9223372036854775807.0 || v < -9223372036854775808.0)
        raise(seInvalidFloatOp);
    return qint64(v);
}

// Changes only a to z, so UpperCase leaves "ä" alone while AnsiUpperCase, which uses Qt's Unicode
// mapping, does not. The parameter is a copy that may be edited in place.
QString asciiUpper(QString s)
{
    for (QChar& c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return s;
}

QString asciiLower(QString s)
{
    for (QChar& c : s)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return s;
}

// Counts the leading characters up to and including the blank, control characters too. For a text
// of nothing else it returns the full length, while trimEnd() returns 0.
qsizetype trimStart(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i).unicode() <= ' ')
        ++i;
    return i;
}

qsizetype trimEnd(const QString& s)
{
    qsizetype i = s.size();
    while (i > 0 && s.at(i - 1).unicode() <= ' ')
        --i;
    return i;
}

// TDateTime: days since 30.12.1899; for days before it the fraction still
// counts forward from midnight.
QDate dateBase()
{
    return QDate(1899, 12, 30);
}

// The time moves the value away from zero on either side of day 0: 06:00 on 31.12.1899 is 1.25,
// and 06:00 on 29.12.1899 is -1.25. An invalid time, such as a default QTime, counts as midnight.
double encodeDateTime(const QDate& d, const QTime& t)
{
    double days = double(dateBase().daysTo(d));
    double frac = t.isValid() ? t.msecsSinceStartOfDay() / 86400000.0 : 0.0;
    return days >= 0 ? days + frac : days - frac;
}

// Reverses encodeDateTime(): -1.25 splits into day -1 and the fraction 0.25 without its sign,
// which gives 29.12.1899 at 06:00. Infinite, NaN and very large values are refused before anything
// is cast to an integer.
QDateTime decodeDateTime(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > 2958466.0)
        raise(seInvalidFloatOp);
    double whole = std::trunc(v);
    qint64 ms = qint64(std::llround(std::fabs(v - whole) * 86400000.0));
    QDate d = dateBase().addDays(qint64(whole));
    // Rounding to milliseconds can fill a whole day, which QTime cannot hold: 0.9999999999 gives
    // 86400000 ms and becomes midnight of 31.12.1899.
    if (ms >= 86400000) {
        ms -= 86400000;
        d = d.addDays(v >= 0 ? 1 : -1);
    }
    // With UTC no daylight-saving gap can shift or invalidate the time of day.
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC);
}

} // namespace

// ---- intrinsics ---------------------------------------------------------------------

const LibraryPack& intrinsicPack()
{
    static const LibraryPack pack = [] {
        LibraryPack p;
        PackBuilder b(p);
        // These routines have no effect through their implementation, and the rule reports Void
        // even for Low and High. Their effect and result type must come from the code that acts on
        // the intrinsic number given at the end.
        auto none = [](const std::vector<const TypeInfo*>&, QString&) -> const TypeInfo* { return &Types().Void; };
        NativeImpl noImpl = [](NativeCtx&, Value*, int, Value&) {};
        b.generic("Exit", 0, 1, none, noImpl, false, false, 0, inExit);
        b.generic("Break", 0, 0, none, noImpl, false, false, 0, inBreak);
        b.generic("Continue", 0, 0, none, noImpl, false, false, 0, inContinue);
        b.generic("Low", 1, 1, none, noImpl, false, true, 0, inLow);
        b.generic("High", 1, 1, none, noImpl, false, true, 0, inHigh);
        b.generic("SetLength", 2, 2, none, noImpl, false, false, 1, inSetLength);
        b.generic("Inc", 1, 2, none, noImpl, false, false, 1, inInc);
        b.generic("Dec", 1, 2, none, noImpl, false, false, 1, inDec);
        b.generic(
            "Ord", 1, 1,
            [](const std::vector<const TypeInfo*>& a, QString& error) -> const TypeInfo* {
                if (a[0]->kind == Kind::Unknown)
                    return &Types().Unknown;
                if (!isOrdinal(a[0])) {
                    error = QStringLiteral("ordinal expected, ") + typeName(a[0]) + QStringLiteral(" found");
                    return nullptr;
                }
                // Int64 and Cardinal stay 64 bits wide here; Char, Boolean and enumerations give
                // Integer.
                return a[0]->kind == Kind::Integer ? wideOrInteger(a[0]) : &Types().Integer;
            },
            [](NativeCtx&, Value* a, int, Value& r) {
                switch (a[0].tag()) {
                case Tag::Int64: r = a[0]; break;
                case Tag::Bool: r = Value::fromInt(a[0].asBool() ? 1 : 0); break;
                case Tag::Int:
                case Tag::Char: r = Value::fromInt(qint32(a[0].asInt())); break;
                default: raise(seTypeMismatch, QStringLiteral("ordinal expected"));
                }
            },
            true);
        b.generic(
            "Chr", 1, 1,
            [](const std::vector<const TypeInfo*>& a, QString& error) -> const TypeInfo* {
                if (a[0]->kind != Kind::Unknown && !isIntegerType(a[0])) {
                    error = QStringLiteral("Integer expected, ") + typeName(a[0]) + QStringLiteral(" found");
                    return nullptr;
                }
                return &Types().Char;
            },
            [](NativeCtx&, Value* a, int, Value& r) {
                if (!a[0].isInteger())
                    raise(seTypeMismatch, QStringLiteral("Integer expected"));
                // Keeps the low 16 bits, so Chr(65601) is the same as Chr(65), "A".
                r = Value::fromChar(char16_t(a[0].asInt()));
            },
            true);
        auto succPredRule = [](const std::vector<const TypeInfo*>& a, QString& error) -> const TypeInfo* {
            if (a[0]->kind == Kind::Unknown)
                return &Types().Unknown;
            if (!isOrdinal(a[0])) {
                error = QStringLiteral("ordinal expected, ") + typeName(a[0]) + QStringLiteral(" found");
                return nullptr;
            }
            if (a[0]->kind == Kind::Integer)
                return wideOrInteger(a[0]);
            // The neighbour of a value may lie outside its subrange, so the result has the base
            // type: for a variable of type 'a'..'c' holding 'c', Succ gives 'd' as a plain Char.
            return a[0]->subrange && a[0]->base ? a[0]->base : a[0];
        };
        // One implementation for Succ and Pred, told apart by delta. Integers go through binaryOp
        // and share its treatment of overflow, while Char wraps within 16 bits, so Pred(#0) is
        // #65535.
        auto step = [](Value* a, int delta, Value& r) {
            switch (a[0].tag()) {
            case Tag::Int:
            case Tag::Int64: r = binaryOp(BinOp::Add, a[0], Value::fromInt(delta)); break;
            case Tag::Char: r = Value::fromChar(char16_t(a[0].asInt() + delta)); break;
            // The lowest bit alone decides, so both directions toggle: Succ(True) is (1 + 1) & 1 =
            // 0, False, and Pred(False) is -1 & 1 = 1, True.
            case Tag::Bool: r = Value::fromBool(((a[0].asBool() ? 1 : 0) + delta) & 1); break;
            default: raise(seTypeMismatch, QStringLiteral("ordinal expected"));
            }
        };
        b.generic("Succ", 1, 1, succPredRule, [step](NativeCtx&, Value* a, int, Value& r) { step(a, 1, r); }, true);
        b.generic("Pred", 1, 1, succPredRule, [step](NativeCtx&, Value* a, int, Value& r) { step(a, -1, r); }, true);
        b.generic(
            "Length", 1, 1,
            [](const std::vector<const TypeInfo*>& a, QString& error) -> const TypeInfo* {
                Kind k = a[0]->kind;
                if (k == Kind::String || k == Kind::Char || k == Kind::Array || k == Kind::Unknown)
                    return &Types().Integer;
                error = QStringLiteral("string or array expected, ") + typeName(a[0]) + QStringLiteral(" found");
                return nullptr;
            },
            [](NativeCtx&, Value* a, int, Value& r) {
                switch (a[0].tag()) {
                case Tag::String: r = Value::fromInt(qint32(a[0].asString().size())); break;
                case Tag::Char: r = Value::fromInt(1); break;
                // An array value without an object behind it is an empty array and has length 0.
                case Tag::Agg: r = Value::fromInt(a[0].agg() ? qint32(a[0].agg()->elems.size()) : 0); break;
                default: raise(seTypeMismatch, QStringLiteral("string or array expected"));
                }
            },
            true);
        b.generic(
            "Assigned", 1, 1,
            [](const std::vector<const TypeInfo*>& a, QString& error) -> const TypeInfo* {
                Kind k = a[0]->kind;
                if (k == Kind::Class || k == Kind::Nil || k == Kind::Unknown || (k == Kind::Array && a[0]->dynamic))
                    return &Types().Boolean;
                error = QStringLiteral("object expected, ") + typeName(a[0]) + QStringLiteral(" found");
                return nullptr;
            },
            [](NativeCtx&, Value* a, int, Value& r) {
                // True only for a value that refers to a heap object. The tag is tested first, so
                // heap() is not called on an Empty value.
                r = Value::fromBool(a[0].tag() != Tag::Empty && a[0].heap() != nullptr);
            });
        auto anyToInteger = [](const std::vector<const TypeInfo*>&, QString&) -> const TypeInfo* {
            return &Types().Integer;
        };
        // High and Low of values known only at run time ("$": no script can name them).
        b.generic("HIGH$", 1, 1, anyToInteger, [](NativeCtx&, Value* a, int, Value& r) {
            // Strings count from 1, so their High is the length; arrays count from 0, so theirs is
            // the size less one. Empty values therefore end below their Low (0 against 1, and -1
            // against 0), and a loop from Low to High does not run.
            if (a[0].isStringLike())
                r = Value::fromInt(qint32(a[0].text().size()));
            else if (a[0].tag() == Tag::Agg)
                r = Value::fromInt(a[0].agg() ? qint32(a[0].agg()->elems.size()) - 1 : -1);
            else
                raise(seTypeMismatch, QStringLiteral("string or array expected"));
        });
        b.generic("LOW$", 1, 1, anyToInteger, [](NativeCtx&, Value* a, int, Value& r) {
            if (a[0].isStringLike())
                r = Value::fromInt(1);
            else if (a[0].tag() == Tag::Agg)
                r = Value::fromInt(0);
            else
                raise(seTypeMismatch, QStringLiteral("string or array expected"));
        });
        b.finish();
        return p;
    }();
    return pack;
}

// ---- mathematics and strings ---------------------------------------------------------

const LibraryPack& standardPack()
{
    static const LibraryPack pack = [] {
        LibraryPack p;
        PackBuilder b(p);
        b.generic("Abs", 1, 1, ruleAbs, [](NativeCtx&, Value* a, int, Value& r) { r = absValue(a[0]); }, true);
        // Multiplies with the engine's own operator, so integers stay integers and overflow is
        // handled as binaryOp handles it.
        b.generic("Sqr", 1, 1, ruleAbs,
                  [](NativeCtx&, Value* a, int, Value& r) { r = binaryOp(BinOp::Mul, a[0], a[0]); }, true);
        b.generic(
            "Min", 2, 2, ruleMinMax,
            [](NativeCtx&, Value* a, int, Value& r) {
                realArg(a[0]);
                realArg(a[1]);
                // The first argument is kept on a tie. Two integers return the chosen value
                // unchanged with its own tag; one float turns the result into Double, so Min(2,
                // 3.5) gives 2.0, in line with ruleMinMax.
                bool second = binaryOp(BinOp::Lt, a[1], a[0]).asBool();
                r = (a[0].isInteger() && a[1].isInteger()) ? (second ? a[1] : a[0])
                                                           : Value::fromDouble(second ? a[1].asDouble() : a[0].asDouble());
            },
            true);
        b.generic(
            "Max", 2, 2, ruleMinMax,
            [](NativeCtx&, Value* a, int, Value& r) {
                realArg(a[0]);
                realArg(a[1]);
                bool second = binaryOp(BinOp::Gt, a[1], a[0]).asBool();
                r = (a[0].isInteger() && a[1].isInteger()) ? (second ? a[1] : a[0])
                                                           : Value::fromDouble(second ? a[1].asDouble() : a[0].asDouble());
            },
            true);
        // Wraps a plain double function as a routine. The result passes through checkedFloat,
        // since Exp(1000), for example, overflows to infinity. The function pointer is captured by
        // value because this helper is gone when the script runs.
        auto unary = [&](const char* decl, double (*f)(double)) {
            b.routine(decl, [f](NativeCtx&, Value* a, int, Value& r) { r = Value::fromDouble(checkedFloat(f(a[0].asDouble()))); },
                      true);
        };
        b.routine("function Sqrt(X: Double): Double", [](NativeCtx&, Value* a, int, Value& r) {
            // Tests the argument and not the result, as std::sqrt would answer a negative number
            // with NaN. Ln does the same and refuses 0 as well, where the logarithm is minus
            // infinity.
            if (a[0].asDouble() < 0)
                raise(seInvalidFloatOp);
            r = Value::fromDouble(std::sqrt(a[0].asDouble()));
        }, true);
        unary("function Sin(X: Double): Double", [](double x) { return std::sin(x); });
        unary("function Cos(X: Double): Double", [](double x) { return std::cos(x); });
        unary("function Tan(X: Double): Double", [](double x) { return std::tan(x); });
        unary("function ArcTan(X: Double): Double", [](double x) { return std::atan(x); });
        unary("function Exp(X: Double): Double", [](double x) { return std::exp(x); });
        unary("function Int(X: Double): Double", [](double x) { return std::trunc(x); });
        // Int and Frac cut towards zero and keep the sign: -2.5 splits into -2 and -0.5, which add
        // up to the argument again.
        unary("function Frac(X: Double): Double", [](double x) { return x - std::trunc(x); });
        b.routine("function Ln(X: Double): Double", [](NativeCtx&, Value* a, int, Value& r) {
            if (a[0].asDouble() <= 0)
                raise(seInvalidFloatOp);
            r = Value::fromDouble(std::log(a[0].asDouble()));
        }, true);
        b.routine("function Pi: Double", [](NativeCtx&, Value*, int, Value& r) { r = Value::fromDouble(std::numbers::pi); }, true);
        b.routine("function Power(Base, Exponent: Double): Double", [](NativeCtx&, Value* a, int, Value& r) {
            r = Value::fromDouble(checkedFloat(std::pow(a[0].asDouble(), a[1].asDouble())));
        }, true);
        // Round halves to the even neighbour (the processor's default rounding).
        b.routine("function Round(X: Double): Int64", [](NativeCtx&, Value* a, int, Value& r) {
            // 2.5 gives 2 and 3.5 gives 4. toInt64() then refuses results that do not fit.
            r = Value::fromInt64(toInt64(std::nearbyint(a[0].asDouble())));
        }, true);
        b.routine("function Trunc(X: Double): Int64", [](NativeCtx&, Value* a, int, Value& r) {
            r = Value::fromInt64(toInt64(std::trunc(a[0].asDouble())));
        }, true);

        b.routine("function Copy(S: string; Index, Count: Integer): string", [](NativeCtx&, Value* a, int, Value& r) {
            const QString& s = a[0].asString();
            // An index below 1 is moved to 1 and the count is not shortened: Copy('Hello', -1, 2)
            // gives 'He'. A count beyond the end is cut, so Copy('Hello', 4, 10) gives 'lo'.
            qint64 index = std::max<qint64>(1, a[1].asInt());
            qint64 count = a[2].asInt();
            if (index > s.size() || count <= 0)
                r = Value::fromString(QString());
            else
                r = Value::fromString(s.mid(qsizetype(index - 1), qsizetype(std::min<qint64>(count, s.size()))));
        }, true);
        b.routine("function Pos(Substr, S: string): Integer", [](NativeCtx&, Value* a, int, Value& r) {
            const QString& sub = a[0].asString();
            // indexOf counts from 0 and returns -1 for no match, so adding 1 gives the Pascal
            // position, or 0 if nothing is found. An empty substring needs its own case, as Qt
            // finds it at offset 0, which would become 1.
            r = Value::fromInt(sub.isEmpty() ? 0 : qint32(a[1].asString().indexOf(sub) + 1));
        }, true);
        b.routine("procedure Delete(var S: string; Index, Count: Integer)", [](NativeCtx&, Value* a, int, Value&) {
            // deref() leads to the caller's variable, so the text is changed in place.
            QString& s = deref(a[0]).stringRef();
            qint64 index = a[1].asInt(), count = a[2].asInt();
            // Unlike Copy, an index below 1 is not moved: the call then does nothing. Below, the
            // count is cut to what is left, so for five characters and index 4 at most 5 - 4 + 1 =
            // 2 are removed.
            if (index < 1 || index > s.size() || count <= 0)
                return;
            s.remove(qsizetype(index - 1), qsizetype(std::min<qint64>(count, s.size() - index + 1)));
        });
        b.routine("procedure Insert(Source: string; var S: string; Index: Integer)",
                  [](NativeCtx& ctx, Value* a, int, Value&) {
                      QString& s = deref(a[1]).stringRef();
                      // The combined length is checked before the variable is touched, so a
                      // refused insert leaves it as it was.
                      checkStringLength(qint64(s.size()) + a[0].asString().size());
                      // The charge grows by one for every 256 characters, so work on long texts is
                      // accounted for while short ones cost nothing extra here.
                      ctx.charge((s.size() + a[0].asString().size()) / 256);
                      // Any index is accepted: 0 or less inserts in front, and one past the end
                      // appends.
                      qint64 index = std::clamp<qint64>(a[2].asInt(), 1, s.size() + 1);
                      s.insert(qsizetype(index - 1), a[0].asString());
                      ctx.chargeMemory(stringBytes(s.size()));
                  });
        b.routine("function UpperCase(S: string): string",
                  [](NativeCtx&, Value* a, int, Value& r) { r = Value::fromString(asciiUpper(a[0].asString())); }, true);
        b.routine("function LowerCase(S: string): string",
                  [](NativeCtx&, Value* a, int, Value& r) { r = Value::fromString(asciiLower(a[0].asString())); }, true);
        b.routine("function AnsiUpperCase(S: string): string",
                  [](NativeCtx&, Value* a, int, Value& r) { r = Value::fromString(a[0].asString().toUpper()); }, true);
        b.routine("function AnsiLowerCase(S: string): string",
                  [](NativeCtx&, Value* a, int, Value& r) { r = Value::fromString(a[0].asString().toLower()); }, true);
        b.routine("function Trim(S: string): string", [](NativeCtx&, Value* a, int, Value& r) {
            const QString& s = a[0].asString();
            qsizetype from = trimStart(s), to = trimEnd(s);
            // For a text of blanks only, from is the length and to is 0, so the comparison is
            // needed to avoid a negative length.
            r = Value::fromString(from < to ? s.mid(from, to - from) : QString());
        }, true);
        b.routine("function TrimLeft(S: string): string", [](NativeCtx&, Value* a, int, Value& r) {
            r = Value::fromString(a[0].asString().mid(trimStart(a[0].asString())));
        }, true);
        b.routine("function TrimRight(S: string): string", [](NativeCtx&, Value* a, int, Value& r) {
            r = Value::fromString(a[0].asString().left(trimEnd(a[0].asString())));
        }, true);
        b.routine("function StringOfChar(Ch: Char; Count: Integer): string", [](NativeCtx& ctx, Value* a, int, Value& r) {
            // A negative count gives an empty string. The length is checked before the string is
            // created, so a huge count fails before memory is taken.
            qint64 n = std::max<qint64>(0, a[1].asInt());
            checkStringLength(n);
            ctx.charge(n / 256);
            r = Value::fromString(QString(qsizetype(n), QChar(char16_t(a[0].asInt()))));
        });
        // Both types must exist before StringReplace is declared, because its heading names
        // TReplaceFlags. The order of the members, the two constants and the bits tested in
        // StringReplace belong together: 0 is rfReplaceAll and 1 is rfIgnoreCase.
        TypeInfo* flag = b.type("TReplaceFlag", Kind::Enum);
        flag->members = QStringList{QStringLiteral("rfReplaceAll"), QStringLiteral("rfIgnoreCase")};
        TypeInfo* flags = b.type("TReplaceFlags", Kind::Set);
        flags->elem = flag;
        flags->lo = 0;
        flags->hi = 255;
        b.constant("rfReplaceAll", Value::fromInt(0), flag);
        b.constant("rfIgnoreCase", Value::fromInt(1), flag);
        b.routine("function StringReplace(S, OldPattern, NewPattern: string; Flags: TReplaceFlags): string",
                  [](NativeCtx& ctx, Value* a, int, Value& r) {
                      QString s = a[0].asString();
                      const QString& from = a[1].asString();
                      const QString& to = a[2].asString();
                      const SetObj* set = a[3].set();
                      // A set value may have no object behind it, which counts as no flags:
                      // replace the first match only, respecting case.
                      bool all = set && set->bits.test(0);
                      Qt::CaseSensitivity cs = set && set->bits.test(1) ? Qt::CaseInsensitive : Qt::CaseSensitive;
                      // An empty pattern leaves the text as it is. In the loop below it would
                      // match without moving forward, and with rfReplaceAll the loop would not
                      // advance.
                      if (from.isEmpty()) {
                          r = Value::fromString(s);
                          return;
                      }
                      QString out;
                      qsizetype at = 0;
                      // Searches only the source and builds the result separately, so inserted
                      // text is never searched again: replacing all 'a' by 'aa' in 'aba' gives
                      // 'aabaa' and ends. The length is checked after each replacement, which
                      // stops a growing result early.
                      for (;;) {
                          qsizetype hit = s.indexOf(from, at, cs);
                          if (hit < 0)
                              break;
                          out += QStringView(s).mid(at, hit - at);
                          out += to;
                          checkStringLength(out.size());
                          at = hit + from.size();
                          if (!all)
                              break;
                      }
                      out += QStringView(s).mid(at);
                      checkStringLength(out.size());
                      ctx.charge(out.size() / 256);
                      r = Value::fromString(std::move(out));
                  });
        b.finish();
        return p;
    }();
    return pack;
}

// ---- conversions ------------------------------------------------------------------

const LibraryPack& conversionPack()
{
    static const LibraryPack pack = [] {
        LibraryPack p;
        PackBuilder b(p);
        b.routine("function IntToStr(Value: Int64): string",
                  [](NativeCtx&, Value* a, int, Value& r) { r = Value::fromString(IntToStr(a[0].asInt())); }, true);
        b.routine("function StrToInt(S: string): Integer",
                  [](NativeCtx&, Value* a, int, Value& r) { r = Value::fromInt(StrToInt(a[0].asString())); });
        b.routine("function StrToIntDef(S: string; Default: Integer): Integer", [](NativeCtx&, Value* a, int, Value& r) {
            r = Value::fromInt(StrToIntDef(a[0].asString(), qint32(a[1].asInt())));
        });
        b.routine("function FloatToStr(Value: Extended): string", [](NativeCtx& ctx, Value* a, int, Value& r) {
            // Conversions of floats take their settings from the running context, so the same call
            // can give different text under other settings; none of them is marked pure.
            r = Value::fromString(FloatToStr(a[0].asDouble(), ctx.settings()));
        });
        b.routine("function StrToFloat(S: string): Extended", [](NativeCtx& ctx, Value* a, int, Value& r) {
            r = Value::fromDouble(StrToFloat(a[0].asString(), ctx.settings()));
        });
        b.routine("function StrToFloatDef(S: string; Default: Extended): Extended",
                  [](NativeCtx& ctx, Value* a, int, Value& r) {
                      double v = 0;
                      // The default is used only if the text cannot be read as a number.
                      r = Value::fromDouble(TryStrToFloat(a[0].asString(), v, ctx.settings()) ? v : a[1].asDouble());
                  });
        b.routine("function FormatFloat(Format: string; Value: Extended): string",
                  [](NativeCtx& ctx, Value* a, int, Value& r) {
                      r = Value::fromString(FormatFloat(a[0].asString(), a[1].asDouble(), ctx.settings()));
                  });
        b.routine("function Format(Format: string; Args: array of const): string",
                  [](NativeCtx& ctx, Value* a, int, Value& r) {
                      const QString& format = a[0].asString();
                      std::vector<FormatArg> args;
                      const AggObj* list = a[1].agg();
                      // The whole format is searched, not each specifier. Once it holds a star,
                      // every integer argument must lie within -100000 to 100000, whether it
                      // serves as a width or as a value.
                      bool star = format.contains(QLatin1Char('*'));
                      auto invalid = [&]() {
                          throw EConvertError(QStringLiteral("Invalid format specifier : \"%1\"").arg(format));
                      };
                      if (list)
                          for (const Value& v : list->elems) {
                              switch (v.tag()) {
                              case Tag::Int:
                              case Tag::Int64:
                                  // A width taken from the arguments stays as small as a written one.
                                  if (star && (v.asInt() > 100000 || v.asInt() < -100000))
                                      invalid();
                                  // An Integer stays 32 bits wide for %u and %x, an Int64 64.
                                  if (v.tag() == Tag::Int)
                                      args.emplace_back(int(v.asInt()));
                                  else
                                      args.emplace_back(qint64(v.asInt()));
                                  break;
                              case Tag::Double: args.emplace_back(v.asDouble()); break;
                              case Tag::Char:
                              case Tag::String: args.emplace_back(v.text()); break;
                              default: invalid();
                              }
                          }
                      QString s = Format(format, args.data(), int(args.size()), ctx.settings());
                      checkStringLength(s.size());
                      ctx.charge(s.size() / 256);
                      r = Value::fromString(std::move(s));
                  });
        b.finish();
        return p;
    }();
    return pack;
}

// ---- errors -------------------------------------------------------------------------

const LibraryPack& errorPack()
{
    static const LibraryPack pack = [] {
        LibraryPack p;
        PackBuilder b(p);
        b.constant("erCustomError", Value::fromInt(seCustomError), &Types().Integer);
        b.generic(
            "RaiseException", 1, 2,
            [](const std::vector<const TypeInfo*>& a, QString& error) -> const TypeInfo* {
                // The text is the last argument in both forms, RaiseException(Text) and
                // RaiseException(Code, Text). The minimum of one argument ensures that there is
                // one.
                const TypeInfo* text = a.back();
                if (a.size() == 2 && !isIntegerType(a[0]) && a[0]->kind != Kind::Unknown) {
                    error = QStringLiteral("Integer expected, ") + typeName(a[0]) + QStringLiteral(" found");
                    return nullptr;
                }
                if (!isStringType(text) && text->kind != Kind::Unknown) {
                    error = QStringLiteral("String expected, ") + typeName(text) + QStringLiteral(" found");
                    return nullptr;
                }
                return &Types().Void;
            },
            [](NativeCtx&, Value* a, int argc, Value&) {
                qint64 code = argc == 2 && a[0].isInteger() ? a[0].asInt() : qint64(seCustomError);
                // Error records hold 16-bit codes and 0 means no error, so anything outside 1 to
                // 65535 is replaced: RaiseException(70000, 'x') raises seCustomError with the text
                // 'x'.
                if (code <= 0 || code > 0xFFFF)
                    code = seCustomError;
                raise(quint16(code), a[argc - 1].text());
            },
            false, false);
        // This and ExceptionParam read the error from the running context, so their results change
        // during a run and they are not marked pure.
        b.routine("function ExceptionType: Integer",
                  [](NativeCtx& ctx, Value*, int, Value& r) { r = Value::fromInt(ctx.exceptionCode()); });
        b.routine("function ExceptionParam: string",
                  [](NativeCtx& ctx, Value*, int, Value& r) { r = Value::fromString(ctx.exceptionParam()); });
        b.routine("function ExceptionToString(Code: Integer; Param: string): string",
                  [](NativeCtx&, Value* a, int, Value& r) {
                      r = Value::fromString(ScriptErrorText(quint16(a[0].asInt()), a[1].asString()));
                  }, true);
        b.finish();
        return p;
    }();
    return pack;
}

const LibraryPack& extraTypesPack()
{
    static const LibraryPack pack = [] {
        LibraryPack p;
        PackBuilder b(p);
        // Aliases make these names identical to the type they point to, so a heading with PChar
        // takes an ordinary script string and LONGBOOL is a plain Boolean.
        b.alias("PChar", &Types().String);
        b.alias("BOOLEAN", &Types().Boolean);
        b.alias("LONGBOOL", &Types().Boolean);
        b.alias("WORDBOOL", &Types().Boolean);
        b.finish();
        return p;
    }();
    return pack;
}

// ---- date and time ----------------------------------------------------------------

const LibraryPack& dateTimePack()
{
    static const LibraryPack pack = [] {
        LibraryPack p;
        PackBuilder b(p);
        b.routine("function Now: TDateTime", [](NativeCtx&, Value*, int, Value& r) {
            // The clock is read once, so date and time belong to the same moment; two readings
            // around midnight could be a day apart.
            QDateTime now = QDateTime::currentDateTime();
            r = Value::fromDouble(encodeDateTime(now.date(), now.time()));
        });
        b.routine("function Date: TDateTime", [](NativeCtx&, Value*, int, Value& r) {
            r = Value::fromDouble(encodeDateTime(QDate::currentDate(), QTime()));
        });
        b.routine("function Time: TDateTime", [](NativeCtx&, Value*, int, Value& r) {
            // Encoding on the base day makes the day part 0 and leaves only the fraction: 18:00
            // gives 0.75.
            r = Value::fromDouble(encodeDateTime(dateBase(), QTime::currentTime()));
        });
        b.routine("function FormatDateTime(Format: string; DateTime: TDateTime): string",
                  [](NativeCtx& ctx, Value* a, int, Value& r) {
                      r = Value::fromString(FormatDateTime(a[0].asString(), decodeDateTime(a[1].asDouble()), ctx.settings()));
                  });
        b.routine("function EncodeDate(Year, Month, Day: Word): TDateTime", [](NativeCtx&, Value* a, int, Value& r) {
            QDate d(int(a[0].asInt()), int(a[1].asInt()), int(a[2].asInt()));
            // QDate finds impossible dates such as 30 February, and these end in an error and are
            // not moved into the next month.
            if (!d.isValid() || d.year() < 1)
                throw EConvertError(QStringLiteral("Invalid argument to date encode"));
            r = Value::fromDouble(encodeDateTime(d, QTime()));
        }, true);
        b.routine("procedure DecodeDate(DateTime: TDateTime; var Year, Month, Day: Word)",
                  [](NativeCtx&, Value* a, int, Value&) {
                      // The date is decoded before any variable is written, so a value that cannot
                      // be decoded leaves all three unchanged. The results are stored as 16-bit
                      // unsigned integers to match the declared Word parameters.
                      QDate d = decodeDateTime(a[0].asDouble()).date();
                      deref(a[1]) = makeInt(d.year(), IntKind::U16);
                      deref(a[2]) = makeInt(d.month(), IntKind::U16);
                      deref(a[3]) = makeInt(d.day(), IntKind::U16);
                  });
        b.finish();
        return p;
    }();
    return pack;
}

const LibraryPack& stringListPack()
{
    static const LibraryPack pack = [] {
        LibraryPack p;
        buildStringListPack(p);
        // The contents come from buildStringListPack(), so a second builder on the same pack only
        // runs finish(), which enters them in the symbol table. It has to follow the build call.
        PackBuilder(p).finish();
        return p;
    }();
    return pack;
}

} // namespace script
