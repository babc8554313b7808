/*
 * Gives script values their run-time meaning: how a tagged value is copied and released, what each
 * static type starts as, how values convert, and what every operator yields. Operators exist
 * twice: binaryType and unaryType give the result type from static types, or null where the
 * operator does not apply, while binaryOp and unaryOp compute on tagged values, so a change to one
 * side has to be matched in the other. Script errors raised here leave by raise as a thrown
 * RunError. Sets, aggregates and objects are counted heap blocks held through a handle that may be
 * null, and null stands for the empty set, the empty dynamic array or nil. MemoryMeter walks such
 * values to add up the bytes they hold.
 */
#include "script/ScriptValue.h"

#include "foundation/PascalFormat.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace script {

// Does not return. Callers rely on that and put no return or break after it.
void raise(quint16 code, const QString& param)
{
    throw RunError{code, param, false};
}

void checkStringLength(qint64 n)
{
    if (n > kMaxStringLength)
        raise(seSizeLimit, QStringLiteral("string"));
}

// An overflow to infinity is as wrong a quantity as NaN: both stop the run.
double checkedFloat(double v)
{
    if (!std::isfinite(v))
        raise(seInvalidFloatOp);
    return v;
}

// ---- Value ------------------------------------------------------------------

void Value::reset() noexcept
{
    // The string lives in raw storage inside the union, so its destructor must be called by hand.
    // Heap kinds only give up one count, and a Ref gives up its holder, which is what keeps the
    // referenced storage alive.
    switch (m_tag) {
    case Tag::String: stringRef().~QString(); break;
    case Tag::Set:
    case Tag::Agg:
    case Tag::Object: release(m_u.h); break;
    case Tag::Ref: release(m_u.r.holder); break;
    default: break;
    }
    // Leaving the value Empty makes a second reset harmless, since Empty has nothing to release.
    m_tag = Tag::Empty;
    m_u.i = 0;
}

// Overwrites the tag and storage without releasing what was there, so the target must hold nothing
// on entry. Heap kinds share the block and add a count, so copying a static array or record this
// way does not duplicate its elements; copyAggregate does that.
void Value::copyFrom(const Value& o)
{
    m_tag = o.m_tag;
    switch (o.m_tag) {
    // Placement new is needed because the union storage holds no live QString yet; plain
    // assignment would act on garbage.
    case Tag::String: new (m_u.s) QString(o.asString()); break;
    case Tag::Set:
    case Tag::Agg:
    case Tag::Object:
        m_u.h = o.m_u.h;
        retain(m_u.h);
        break;
    case Tag::Ref:
        m_u.r = o.m_u.r;
        retain(m_u.r.holder);
        break;
    default: m_u = o.m_u; break;
    }
}

// Like copyFrom, expects a target that holds nothing. No count changes, because ownership passes
// from one value to the other.
void Value::moveFrom(Value& o) noexcept
{
    // QString is relocatable, so every member moves bitwise.
    m_tag = o.m_tag;
    std::memcpy(static_cast<void*>(&m_u), static_cast<const void*>(&o.m_u), sizeof m_u);
    // The source must forget its contents. Otherwise both values would destroy the same string or
    // release the same block.
    o.m_tag = Tag::Empty;
    o.m_u.i = 0;
}

// ---- types ------------------------------------------------------------------

namespace {

TypeInfo makeType(Kind k, const char* name)
{
    TypeInfo t;
    t.kind = k;
    t.name = QString::fromLatin1(name);
    return t;
}

TypeInfo makeIntType(IntKind ik, const char* name)
{
    TypeInfo t = makeType(Kind::Integer, name);
    t.ik = ik;
    return t;
}

TypeInfo makeFloatType(FloatKind fk, const char* name)
{
    TypeInfo t = makeType(Kind::Float, name);
    t.fk = fk;
    return t;
}

} // namespace

// Built once, on first use, and never copied afterwards. Callers get a reference and binaryType
// hands out pointers into it, so the addresses stay valid and can be compared by identity.
const BuiltinTypes& Types()
{
    static const BuiltinTypes types = [] {
        BuiltinTypes b;
        b.Unknown = makeType(Kind::Unknown, "Variant");
        b.Void = makeType(Kind::Void, "Void");
        b.Nil = makeType(Kind::Nil, "Pointer");
        b.ArrayOfConst = makeType(Kind::ArrayOfConst, "array of const");
        b.Boolean = makeType(Kind::Boolean, "Boolean");
        b.Integer = makeIntType(IntKind::S32, "Integer");
        b.Cardinal = makeIntType(IntKind::U32, "Cardinal");
        b.Int64 = makeIntType(IntKind::S64, "Int64");
        b.Byte = makeIntType(IntKind::U8, "Byte");
        b.Word = makeIntType(IntKind::U16, "Word");
        b.ShortInt = makeIntType(IntKind::S8, "ShortInt");
        b.SmallInt = makeIntType(IntKind::S16, "SmallInt");
        b.Double = makeFloatType(FloatKind::Double, "Double");
        b.Single = makeFloatType(FloatKind::Single, "Single");
        b.Currency = makeFloatType(FloatKind::Currency, "Currency");
        // Extended and TDateTime share the Double float kind, so sameType treats all three as one
        // type; only the name differs.
        b.Extended = makeFloatType(FloatKind::Double, "Extended");
        b.DateTime = makeFloatType(FloatKind::Double, "TDateTime");
        b.Char = makeType(Kind::Char, "Char");
        b.String = makeType(Kind::String, "String");
        // The type of a set with no element type of its own. setsCompatible accepts it beside any
        // other set, and binaryType then prefers the operand that has an element type.
        b.EmptySet = makeType(Kind::Set, "set");
        b.EmptySet.lo = 0;
        b.EmptySet.hi = 255;
        return b;
    }();
    return types;
}

bool isIntegerType(const TypeInfo* t) { return t->kind == Kind::Integer; }
bool isFloatType(const TypeInfo* t) { return t->kind == Kind::Float; }
bool isNumericType(const TypeInfo* t) { return t->kind == Kind::Integer || t->kind == Kind::Float; }
bool isStringType(const TypeInfo* t) { return t->kind == Kind::String || t->kind == Kind::Char; }
bool isOrdinal(const TypeInfo* t)
{
    return t->kind == Kind::Integer || t->kind == Kind::Char || t->kind == Kind::Boolean || t->kind == Kind::Enum;
}
// Tells value aggregates from shared ones: records and static arrays hold their elements by value,
// while a dynamic array is a handle and is not counted here.
bool isAggregate(const TypeInfo* t)
{
    return t->kind == Kind::Record || (t->kind == Kind::Array && !t->dynamic);
}

// Anonymous types get a name built from their parts by recursion, so a nameless dynamic array of a
// nameless set over Byte reads "array of set of Byte".
QString typeName(const TypeInfo* t)
{
    if (!t->name.isEmpty())
        return t->name;
    switch (t->kind) {
    case Kind::Array: return QStringLiteral("array of ") + typeName(t->elem);
    case Kind::Set: return t->elem ? QStringLiteral("set of ") + typeName(t->elem) : QStringLiteral("set");
    case Kind::Record: return QStringLiteral("record");
    case Kind::Enum: return QStringLiteral("enumeration");
    default: return QStringLiteral("?");
    }
}

qint64 ordLow(const TypeInfo* t)
{
    // Declared bounds win over the kind's natural range: for a subrange 1..10 the result is 1,
    // whatever integer kind lies beneath.
    if (t->subrange)
        return t->lo;
    switch (t->kind) {
    case Kind::Integer:
        switch (t->ik) {
        case IntKind::S8: return -128;
        case IntKind::S16: return -32768;
        case IntKind::S32: return std::numeric_limits<qint32>::min();
        case IntKind::S64: return std::numeric_limits<qint64>::min();
        // The unsigned kinds end up here, as their lowest value is 0.
        default: return 0;
        }
    default: return 0;
    }
}

qint64 ordHigh(const TypeInfo* t)
{
    if (t->subrange)
        return t->hi;
    switch (t->kind) {
    case Kind::Integer:
        switch (t->ik) {
        case IntKind::S8: return 127;
        case IntKind::U8: return 255;
        case IntKind::S16: return 32767;
        case IntKind::U16: return 65535;
        case IntKind::S32: return std::numeric_limits<qint32>::max();
        case IntKind::U32: return std::numeric_limits<quint32>::max();
        case IntKind::S64: return std::numeric_limits<qint64>::max();
        }
        return 0;
    case Kind::Char: return 0xFFFF;
    case Kind::Boolean: return 1;
    // Ordinals count from 0, so three members give 2. An enumeration with no members gives -1,
    // which is below ordLow and so forms an empty range.
    case Kind::Enum: return t->members.size() - 1;
    default: return 0;
    }
}

// Symmetric test for equivalent types. A subrange is first replaced by its base, so 1..10 over
// Integer equals Integer. Names play no part.
bool sameType(const TypeInfo* a, const TypeInfo* b)
{
    if (a->base)
        a = a->base;
    if (b->base)
        b = b->base;
    if (a == b)
        return true;
    if (a->kind != b->kind)
        return false;
    switch (a->kind) {
    case Kind::Integer: return a->ik == b->ik;
    case Kind::Float: return a->fk == b->fk;
    case Kind::Boolean:
    case Kind::Char:
    case Kind::String:
    case Kind::Nil: return true;
    // Static arrays match only by identity, which was tested above; two separate declarations with
    // equal bounds and elements are different types.
    case Kind::Array: return a->dynamic && b->dynamic && sameType(a->elem, b->elem);
    case Kind::Set:
        // Sets over different kinds of integer still match, since the bits have the same layout.
        // Enumerations are held to the exact element type, because equal ordinals would mean
        // different members.
        return !a->elem || !b->elem || sameType(a->elem, b->elem)
               || (a->elem->kind == b->elem->kind && a->elem->kind != Kind::Enum);
    case Kind::Class: return a->cls == b->cls;
    default: return false; // enumerations and records by identity
    }
}

// Keeps the low bits of the value and reads them in the target kind, with no range error: 300 as
// U8 gives 44, 200 as S8 gives -56, and 4294967295 as S32 gives -1.
qint64 wrapInt(qint64 v, IntKind k)
{
    switch (k) {
    case IntKind::S8: return qint8(v);
    case IntKind::U8: return quint8(v);
    case IntKind::S16: return qint16(v);
    case IntKind::U16: return quint16(v);
    case IntKind::S32: return qint32(quint32(quint64(v)));
    case IntKind::U32: return quint32(quint64(v));
    case IntKind::S64: return v;
    }
    return v;
}

Value makeInt(qint64 v, IntKind k)
{
    v = wrapInt(v, k);
    // U32 needs the 64-bit form because 4294967295 does not fit a signed 32-bit value. The smaller
    // kinds all fit and share the Int tag. intResultType follows the same split, so static types
    // and run-time tags agree.
    if (k == IntKind::U32 || k == IntKind::S64)
        return Value::fromInt64(v);
    return Value::fromInt(qint32(v));
}

// Builds the starting value of a variable, field or element. The tag must be one that coerce
// accepts for the type, which is why a class starts as a null Object and not as Empty.
Value defaultValue(const TypeInfo* t)
{
    switch (t->kind) {
    case Kind::Boolean: return Value::fromBool(false);
    case Kind::Integer: return makeInt(0, t->ik);
    case Kind::Float: return Value::fromDouble(0);
    case Kind::Char: return Value::fromChar(0);
    case Kind::String: return Value::fromString(QString());
    case Kind::Enum: return Value::fromInt(0);
    case Kind::Set: return Value::fromHeap(Tag::Set, nullptr);
    case Kind::Array:
        if (!t->dynamic) {
            auto* a = new AggObj;
            a->valueType = true;
            // Bounds are inclusive: 1..3 reserves and fills 3 elements, and the element for index
            // i sits at position i - lo.
            a->elems.reserve(size_t(t->hi - t->lo + 1));
            for (qint64 i = t->lo; i <= t->hi; ++i)
                a->elems.push_back(defaultValue(t->elem));
            return Value::fromHeap(Tag::Agg, a);
        }
        // An empty dynamic array is a null handle, so code that takes an Agg value must test agg()
        // before using it.
        return Value::fromHeap(Tag::Agg, nullptr);
    case Kind::Record: {
        auto* a = new AggObj;
        a->valueType = true;
        a->elems.reserve(t->fields.size());
        // Elements follow the order of the fields, so a field's position in the type is also its
        // position in the value.
        for (const Field& f : t->fields)
            a->elems.push_back(defaultValue(f.type));
        return Value::fromHeap(Tag::Agg, a);
    }
    case Kind::Class: return Value::fromHeap(Tag::Object, nullptr);
    default: return Value();
    }
}

// Deep copy for records and static arrays, which gives assignment its by-value meaning. Elements
// that are not value aggregates, such as dynamic arrays and objects, stay shared. The cells
// counter is added to, not reset: a record of 2 fields, one of them a static array of 3, adds 2 +
// 3 = 5.
Value copyAggregate(const Value& v, qint64& cells)
{
    AggObj* src = v.agg();
    if (!src || !src->valueType)
        return v;
    auto* a = new AggObj;
    a->valueType = true;
    a->elems.reserve(src->elems.size());
    cells += qint64(src->elems.size());
    for (const Value& e : src->elems)
        a->elems.push_back(copyAggregate(e, cells));
    return Value::fromHeap(Tag::Agg, a);
}

Value copyAggregate(const Value& v)
{
    qint64 cells = 0;
    return copyAggregate(v, cells);
}

// ---- memory -------------------------------------------------------------------

void ObjectBase::measure(MemoryMeter& meter) const
{
    meter.addBytes(sizeof(ObjectBase));
}

void MemoryMeter::addString(const QString& s)
{
    // Capacity 0 means the string owns no buffer, as with literals and empty strings. The key is
    // the address of the characters, so strings sharing one buffer present the same key.
    if (s.capacity() > 0 && first(s.constData()))
        m_bytes += stringBytes(s.capacity());
}

void MemoryMeter::add(const Value& v)
{
    switch (v.tag()) {
    case Tag::String: addString(v.asString()); break;
    case Tag::Set:
        if (v.heap() && first(v.heap()))
            m_bytes += sizeof(SetObj);
        break;
    case Tag::Agg:
        // Aggregates are only queued here; their size and elements are counted later in total(),
        // so the sum is incomplete until that has run.
        if (v.agg() && first(v.agg()))
            m_todo.push_back(v.agg());
        break;
    case Tag::Object:
        if (v.object() && first(v.object()))
            v.object()->measure(*this);
        break;
    default: break;
    }
}

qint64 MemoryMeter::total()
{
    // A worklist, not recursion: nesting has no bound here.
    while (!m_todo.empty()) {
        // The entry is taken off before its elements are visited, since add() may push to the same
        // vector and move its storage.
        const AggObj* a = m_todo.back();
        m_todo.pop_back();
        // Capacity is counted, not size, because reserved but unused slots take up memory too.
        m_bytes += qint64(sizeof(AggObj)) + qint64(a->elems.capacity()) * qint64(sizeof(Value));
        for (const Value& e : a->elems)
            add(e);
    }
    return m_bytes;
}

namespace {

double roundCurrency(double d)
{
    // Rounds to four decimals. In the default rounding mode a tie goes to the even neighbour:
    // 0.03125 becomes 312.5, then 312, and so 0.0312.
    return std::nearbyint(d * 10000.0) / 10000.0;
}

} // namespace

// Implicit conversion in place, as for an assignment. On false the value is unchanged and the
// caller decides what to report. Integers may become floats but not the reverse, and an Unknown
// target takes anything as it is.
bool coerce(Value& v, const TypeInfo* t)
{
    switch (t->kind) {
    case Kind::Unknown: return true;
    case Kind::Boolean: return v.tag() == Tag::Bool;
    case Kind::Integer:
        if (!v.isInteger())
            return false;
        // Narrowing wraps silently: storing 300 in a Byte leaves 44. Subrange bounds are not
        // looked at here.
        v = makeInt(v.asInt(), t->ik);
        return true;
    case Kind::Float:
        if (!v.isNumeric())
            return false;
        switch (t->fk) {
        case FloatKind::Double: v = Value::fromDouble(v.asDouble()); break;
        // Going through float drops the extra precision. A finite double such as 1e39 is too large
        // for it and becomes infinity, hence the check.
        case FloatKind::Single: v = Value::fromDouble(checkedFloat(double(float(v.asDouble())))); break;
        case FloatKind::Currency: v = Value::fromDouble(roundCurrency(v.asDouble())); break;
        }
        return true;
    case Kind::Char:
        if (v.tag() == Tag::Char)
            return true;
        // A string converts to a character only when it is exactly one UTF-16 unit long; an empty
        // string is refused.
        if (v.tag() == Tag::String && v.asString().size() == 1) {
            v = Value::fromChar(v.asString().at(0).unicode());
            return true;
        }
        return false;
    case Kind::String:
        if (v.tag() == Tag::String)
            return true;
        if (v.tag() == Tag::Char) {
            v = Value::fromString(v.text());
            return true;
        }
        return false;
    // Enumeration values carry the plain Int tag, so nothing here can tell one enumeration from
    // another or check the ordinal. That is left to the static types.
    case Kind::Enum: return v.tag() == Tag::Int;
    case Kind::Set: return v.tag() == Tag::Set;
    case Kind::Array:
    case Kind::Record: return v.tag() == Tag::Agg;
    case Kind::Class:
        // Empty stands for nil and is turned into a null Object, so that a class variable holds
        // one tag whether or not it is set.
        if (v.tag() == Tag::Empty)
            v = Value::fromHeap(Tag::Object, nullptr);
        return v.tag() == Tag::Object;
    default: return false;
    }
}

// Explicit conversion. It goes further than coerce by moving between ordinal kinds through the
// ordinal number: 'A' cast to an integer gives 65, and 5 cast to Boolean gives True. Targets
// without such a rule fall back to coerce.
bool castValue(Value& v, const TypeInfo* t)
{
    bool ordinal = v.isInteger() || v.tag() == Tag::Char || v.tag() == Tag::Bool;
    qint64 ord = v.tag() == Tag::Bool ? (v.asBool() ? 1 : 0) : v.asInt();
    switch (t->kind) {
    case Kind::Integer:
        if (!ordinal)
            return false;
        v = makeInt(ord, t->ik);
        return true;
    case Kind::Char:
        if (!ordinal)
            return coerce(v, t);
        // Only the low 16 bits are kept, so 65601 gives the character with code 65, 'A'.
        v = Value::fromChar(char16_t(ord));
        return true;
    case Kind::Boolean:
        if (!ordinal)
            return false;
        v = Value::fromBool(ord != 0);
        return true;
    case Kind::Enum:
        if (!ordinal)
            return false;
        v = Value::fromInt(qint32(ord));
        return true;
    case Kind::Float:
        if (v.tag() == Tag::Char || v.tag() == Tag::Bool)
            return false;
        return coerce(v, t);
    default: return coerce(v, t);
    }
}

// ---- operations -------------------------------------------------------------

namespace {

bool bothInt32(const Value& a, const Value& b) { return a.tag() == Tag::Int && b.tag() == Tag::Int; }

Value intResult(qint64 r, const Value& a, const Value& b)
{
    // Two Int operands give an Int that wraps: 2147483647 + 1 becomes -2147483648. If either side
    // is Int64 the sum is kept whole as 2147483648.
    return bothInt32(a, b) ? Value::fromInt(qint32(quint32(quint64(r)))) : Value::fromInt64(r);
}

// Wrapping 64-bit arithmetic without undefined behaviour.
qint64 add64(qint64 a, qint64 b) { return qint64(quint64(a) + quint64(b)); }
qint64 sub64(qint64 a, qint64 b) { return qint64(quint64(a) - quint64(b)); }
qint64 mul64(qint64 a, qint64 b) { return qint64(quint64(a) * quint64(b)); }

int compareNumbers(const Value& a, const Value& b)
{
    // Integers are compared as integers because a double cannot tell apart neighbours above 2^53,
    // such as 9007199254740992 and 9007199254740993. A mixed pair does go through double.
    if (a.isInteger() && b.isInteger())
        return a.asInt() < b.asInt() ? -1 : (a.asInt() > b.asInt() ? 1 : 0);
    double x = a.asDouble(), y = b.asDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool isOrdinalValue(const Value& v)
{
    return v.isInteger() || v.tag() == Tag::Char || v.tag() == Tag::Bool;
}

qint64 ordinalOf(const Value& v)
{
    return v.tag() == Tag::Bool ? (v.asBool() ? 1 : 0) : v.asInt();
}

// The empty set is stored as a null handle, without an allocation. Read sets through bitsOf, which
// turns null back into no bits.
Value setResult(const std::bitset<256>& bits)
{
    if (bits.none())
        return Value::fromHeap(Tag::Set, nullptr);
    auto* s = new SetObj;
    s->bits = bits;
    return Value::fromHeap(Tag::Set, s);
}

std::bitset<256> bitsOf(const Value& v)
{
    return v.set() ? v.set()->bits : std::bitset<256>();
}

[[noreturn]] void mismatch()
{
    raise(seTypeMismatch);
}

// Maps a three-way result, negative, zero or positive, to the operator's answer. The default
// branch is Ge, so it must be called with comparison operators only.
Value compareResult(BinOp op, int c)
{
    switch (op) {
    case BinOp::Eq: return Value::fromBool(c == 0);
    case BinOp::Ne: return Value::fromBool(c != 0);
    case BinOp::Lt: return Value::fromBool(c < 0);
    case BinOp::Le: return Value::fromBool(c <= 0);
    case BinOp::Gt: return Value::fromBool(c > 0);
    default: return Value::fromBool(c >= 0);
    }
}

// Values compared by handle: objects, nil and dynamic arrays, including a null one. Records and
// static arrays are left out, so comparing them ends in a type mismatch.
bool isReferenceLike(const Value& v)
{
    return v.tag() == Tag::Object || v.tag() == Tag::Empty || (v.tag() == Tag::Agg && !(v.agg() && v.agg()->valueType));
}

} // namespace

// Picks the operation from the operand tags, going from narrow to wide: integers are tried before
// the numeric case, otherwise integer sums would turn into doubles. Operand pairs that match
// nothing raise seTypeMismatch.
Value binaryOp(BinOp op, const Value& a, const Value& b)
{
    switch (op) {
    case BinOp::Add:
        if (a.isInteger() && b.isInteger())
            return intResult(add64(a.asInt(), b.asInt()), a, b);
        if (a.isNumeric() && b.isNumeric())
            return Value::fromDouble(checkedFloat(a.asDouble() + b.asDouble()));
        if (a.isStringLike() && b.isStringLike()) {
            if (a.tag() == Tag::String && b.tag() == Tag::String) {
                // Checked before joining, in 64 bits, so an oversized string is never built.
                checkStringLength(qint64(a.asString().size()) + b.asString().size());
                return Value::fromString(a.asString() + b.asString());
            }
            QString s = a.text();
            s += b.text();
            // At least one side is a single character here, so the text can pass the limit by
            // little before this check stops it.
            checkStringLength(s.size());
            return Value::fromString(std::move(s));
        }
        if (a.tag() == Tag::Set && b.tag() == Tag::Set)
            return setResult(bitsOf(a) | bitsOf(b));
        // Nothing falls into the next case, because mismatch() does not return.
        mismatch();
    case BinOp::Sub:
        if (a.isInteger() && b.isInteger())
            return intResult(sub64(a.asInt(), b.asInt()), a, b);
        if (a.isNumeric() && b.isNumeric())
            return Value::fromDouble(checkedFloat(a.asDouble() - b.asDouble()));
        if (a.tag() == Tag::Set && b.tag() == Tag::Set)
            return setResult(bitsOf(a) & ~bitsOf(b));
        mismatch();
    case BinOp::Mul:
        if (a.isInteger() && b.isInteger())
            return intResult(mul64(a.asInt(), b.asInt()), a, b);
        if (a.isNumeric() && b.isNumeric())
            return Value::fromDouble(checkedFloat(a.asDouble() * b.asDouble()));
        if (a.tag() == Tag::Set && b.tag() == Tag::Set)
            return setResult(bitsOf(a) & bitsOf(b));
        mismatch();
    case BinOp::FDiv:
        if (!a.isNumeric() || !b.isNumeric())
            mismatch();
        // Tested ahead of the division so that the script sees a division by zero and not the
        // invalid float operation checkedFloat would raise.
        if (b.asDouble() == 0.0)
            raise(seDivisionByZero);
        return Value::fromDouble(checkedFloat(a.asDouble() / b.asDouble()));
    case BinOp::IDiv:
    case BinOp::Mod: {
        if (!a.isInteger() || !b.isInteger())
            mismatch();
        qint64 x = a.asInt(), y = b.asInt();
        if (y == 0)
            raise(seDivisionByZero);
        // The one overflowing quotient (lowest value div -1) wraps around.
        if (y == -1)
            return intResult(op == BinOp::IDiv ? sub64(0, x) : 0, a, b);
        // C++ division truncates toward zero and the remainder takes the sign of the left operand:
        // -7 div 2 is -3 and -7 mod 2 is -1.
        return intResult(op == BinOp::IDiv ? x / y : x % y, a, b);
    }
    case BinOp::And:
    case BinOp::Or:
    case BinOp::Xor:
        if (a.tag() == Tag::Bool && b.tag() == Tag::Bool) {
            bool x = a.asBool(), y = b.asBool();
            return Value::fromBool(op == BinOp::And ? (x && y) : op == BinOp::Or ? (x || y) : (x != y));
        }
        if (a.isInteger() && b.isInteger()) {
            qint64 x = a.asInt(), y = b.asInt();
            return intResult(op == BinOp::And ? (x & y) : op == BinOp::Or ? (x | y) : (x ^ y), a, b);
        }
        mismatch();
    case BinOp::Shl:
    case BinOp::Shr: {
        if (!a.isInteger() || !b.isInteger())
            mismatch();
        // The left operand alone sets the width. The count is masked to stay below it, as a larger
        // shift is undefined in C++: shifting an Int by 33 shifts by 1. Working unsigned makes Shr
        // fill with zeros, so -1 shr 28 gives 15.
        if (a.tag() == Tag::Int) {
            quint32 x = quint32(a.asInt());
            int n = int(b.asInt() & 31);
            return Value::fromInt(qint32(op == BinOp::Shl ? x << n : x >> n));
        }
        quint64 x = quint64(a.asInt());
        int n = int(b.asInt() & 63);
        return Value::fromInt64(qint64(op == BinOp::Shl ? x << n : x >> n));
    }
    case BinOp::In: {
        if (!isOrdinalValue(a) || (b.tag() != Tag::Set))
            mismatch();
        qint64 o = ordinalOf(a);
        // The range test must come first, since test() throws on a position past the end. An
        // ordinal such as 300 or -1 is simply not a member.
        return Value::fromBool(o >= 0 && o < 256 && bitsOf(b).test(size_t(o)));
    }
    default: break;
    }
    // Comparisons.
    if (a.isNumeric() && b.isNumeric())
        return compareResult(op, compareNumbers(a, b));
    if (a.isStringLike() && b.isStringLike()) {
        if (a.tag() == Tag::Char && b.tag() == Tag::Char)
            return compareResult(op, a.asInt() < b.asInt() ? -1 : (a.asInt() > b.asInt() ? 1 : 0));
        return compareResult(op, a.text().compare(b.text()));
    }
    if (a.tag() == Tag::Bool && b.tag() == Tag::Bool)
        return compareResult(op, int(a.asBool()) - int(b.asBool()));
    if (a.tag() == Tag::Set && b.tag() == Tag::Set) {
        std::bitset<256> x = bitsOf(a), y = bitsOf(b);
        switch (op) {
        case BinOp::Eq: return Value::fromBool(x == y);
        case BinOp::Ne: return Value::fromBool(x != y);
        // Le asks whether the left set is contained in the right: [1, 2] <= [1, 2, 3] is True. Lt
        // and Gt have no meaning for sets, and binaryType refuses them as well.
        case BinOp::Le: return Value::fromBool((x & ~y).none());
        case BinOp::Ge: return Value::fromBool((y & ~x).none());
        default: mismatch();
        }
    }
    if ((op == BinOp::Eq || op == BinOp::Ne) && isReferenceLike(a) && isReferenceLike(b)) {
        HeapObj* x = a.tag() == Tag::Empty ? nullptr : a.heap();
        HeapObj* y = b.tag() == Tag::Empty ? nullptr : b.heap();
        // Compares identity, not contents: two dynamic arrays with equal elements in separate
        // blocks are unequal. Nil equals any null handle.
        return Value::fromBool((x == y) == (op == BinOp::Eq));
    }
    mismatch();
}

Value unaryOp(UnOp op, const Value& a)
{
    if (op == UnOp::Neg) {
        // Negating in unsigned arithmetic lets the lowest value, -2147483648, wrap to itself
        // instead of overflowing.
        if (a.tag() == Tag::Int)
            return Value::fromInt(qint32(0u - quint32(a.asInt())));
        if (a.tag() == Tag::Int64)
            return Value::fromInt64(sub64(0, a.asInt()));
        if (a.tag() == Tag::Double)
            return Value::fromDouble(-a.asDouble());
        mismatch();
    }
    if (a.tag() == Tag::Bool)
        return Value::fromBool(!a.asBool());
    // On integers the operator flips every bit, so 5 gives -6.
    if (a.tag() == Tag::Int)
        return Value::fromInt(~qint32(a.asInt()));
    if (a.tag() == Tag::Int64)
        return Value::fromInt64(~a.asInt());
    mismatch();
}

namespace {

const TypeInfo* intResultType(const TypeInfo* a, const TypeInfo* b)
{
    auto wide = [](const TypeInfo* t) { return t->ik == IntKind::S64 || t->ik == IntKind::U32; };
    return wide(a) || wide(b) ? &Types().Int64 : &Types().Integer;
}

bool setsCompatible(const TypeInfo* a, const TypeInfo* b)
{
    return a->kind == Kind::Set && b->kind == Kind::Set && sameType(a, b);
}

bool elementFitsSet(const TypeInfo* e, const TypeInfo* s)
{
    if (!s->elem)
        return isOrdinal(e);
    // Enumerations must match exactly. For other kinds an equal kind is enough, so any integer may
    // be tested against a set of Byte, and binaryOp answers False for values outside 0..255.
    if (e->kind == Kind::Enum || s->elem->kind == Kind::Enum)
        return sameType(e, s->elem);
    return e->kind == s->elem->kind;
}

} // namespace

// Static counterpart of binaryOp. It is stricter in places: an enumeration and an integer both
// carry Int at run time and would compare there, but are refused here.
const TypeInfo* binaryType(BinOp op, const TypeInfo* a, const TypeInfo* b)
{
    const BuiltinTypes& T = Types();
    bool compare = op == BinOp::Eq || op == BinOp::Ne || op == BinOp::Lt || op == BinOp::Le || op == BinOp::Gt
                   || op == BinOp::Ge;
    // With an Unknown operand the check is put off until run time. Only operators whose result
    // type does not depend on the operands get a definite type.
    if (a->kind == Kind::Unknown || b->kind == Kind::Unknown) {
        if (compare || op == BinOp::In)
            return &T.Boolean;
        if (op == BinOp::FDiv)
            return &T.Double;
        return &T.Unknown;
    }
    bool ints = isIntegerType(a) && isIntegerType(b);
    bool nums = isNumericType(a) && isNumericType(b);
    switch (op) {
    case BinOp::Add:
        if (ints)
            return intResultType(a, b);
        if (nums)
            return &T.Double;
        if (isStringType(a) && isStringType(b))
            return &T.String;
        if (setsCompatible(a, b))
            return a->elem ? a : b;
        return nullptr;
    case BinOp::Sub:
    case BinOp::Mul:
        if (ints)
            return intResultType(a, b);
        if (nums)
            return &T.Double;
        if (setsCompatible(a, b))
            return a->elem ? a : b;
        return nullptr;
    case BinOp::FDiv: return nums ? &T.Double : nullptr;
    case BinOp::IDiv:
    case BinOp::Mod:
    case BinOp::Shl:
    case BinOp::Shr: return ints ? intResultType(a, b) : nullptr;
    case BinOp::And:
    case BinOp::Or:
    case BinOp::Xor:
        if (a->kind == Kind::Boolean && b->kind == Kind::Boolean)
            return &T.Boolean;
        return ints ? intResultType(a, b) : nullptr;
    case BinOp::In: return isOrdinal(a) && b->kind == Kind::Set && elementFitsSet(a, b) ? &T.Boolean : nullptr;
    default: break;
    }
    if (nums || (isStringType(a) && isStringType(b)) || (a->kind == Kind::Boolean && b->kind == Kind::Boolean)
        || (a->kind == Kind::Enum && sameType(a, b)))
        return &T.Boolean;
    if (setsCompatible(a, b))
        return op == BinOp::Lt || op == BinOp::Gt ? nullptr : &T.Boolean;
    if (op == BinOp::Eq || op == BinOp::Ne) {
        auto ref = [](const TypeInfo* t) {
            return t->kind == Kind::Class || t->kind == Kind::Nil || (t->kind == Kind::Array && t->dynamic);
        };
        // Nil may be compared with any class or dynamic array; otherwise both sides must be of the
        // same type.
        if (ref(a) && ref(b) && (a->kind == Kind::Nil || b->kind == Kind::Nil || sameType(a, b)))
            return &T.Boolean;
    }
    return nullptr;
}

const TypeInfo* unaryType(UnOp op, const TypeInfo* a)
{
    const BuiltinTypes& T = Types();
    if (a->kind == Kind::Unknown)
        return &T.Unknown;
    if (op == UnOp::Neg) {
        if (isIntegerType(a))
            return intResultType(a, a);
        return isFloatType(a) ? &T.Double : nullptr;
    }
    if (a->kind == Kind::Boolean)
        return &T.Boolean;
    return isIntegerType(a) ? intResultType(a, a) : nullptr;
}

// The format settings affect doubles only. Sets, aggregates, objects and nil have no text and give
// an empty string, not an error.
QString valueText(const Value& v, const TFormatSettings& fs)
{
    switch (v.tag()) {
    case Tag::Bool: return v.asBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Tag::Int:
    case Tag::Int64: return QString::number(v.asInt());
    case Tag::Double: return FloatToStr(v.asDouble(), fs);
    case Tag::Char:
    case Tag::String: return v.text();
    default: return QString();
    }
}

} // namespace script
