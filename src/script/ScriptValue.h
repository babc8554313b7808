#pragma once
// Values and static types of the script engine (internal). A value is a small
// tagged union: booleans, integers, doubles and characters live inline,
// strings as a QString, sets, aggregates (arrays, records) and objects as
// reference-counted heap objects. Numbers never allocate.

#include "script/ScriptErrors.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <bitset>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

struct TFormatSettings;

namespace script {

// A run-time error raised by an operation or a library function. Fatal errors
// (step limit, call depth) cannot be caught by the script's try/except.
struct RunError {
    quint16 code;
    QString param;
    bool fatal = false;
};
[[noreturn]] void raise(quint16 code, const QString& param = QString());

class HeapObj {
public:
    virtual ~HeapObj() = default;
    int refs = 0;
};

inline void retain(HeapObj* h)
{
    if (h)
        ++h->refs;
}
inline void release(HeapObj* h)
{
    if (h && --h->refs == 0)
        delete h;
}

enum class Tag : uint8_t { Empty, Bool, Int, Int64, Double, Char, String, Set, Agg, Object, Ref };

class Value;
class AggObj;
class SetObj;
class ObjectBase;

class Value {
public:
    Value() noexcept { m_u.i = 0; }
    ~Value() { reset(); }
    Value(const Value& o) { copyFrom(o); }
    Value(Value&& o) noexcept { moveFrom(o); }
    // Through a temporary, so that assigning a part of the old value is safe.
    Value& operator=(const Value& o)
    {
        Value tmp(o);
        reset();
        moveFrom(tmp);
        return *this;
    }
    Value& operator=(Value&& o) noexcept
    {
        if (this != &o) {
            Value tmp(std::move(o));
            reset();
            moveFrom(tmp);
        }
        return *this;
    }

    static Value fromBool(bool v) { Value r; r.m_tag = Tag::Bool; r.m_u.b = v; return r; }
    static Value fromInt(qint32 v) { Value r; r.m_tag = Tag::Int; r.m_u.i = v; return r; }
    static Value fromInt64(qint64 v) { Value r; r.m_tag = Tag::Int64; r.m_u.i = v; return r; }
    static Value fromDouble(double v) { Value r; r.m_tag = Tag::Double; r.m_u.d = v; return r; }
    static Value fromChar(char16_t v) { Value r; r.m_tag = Tag::Char; r.m_u.i = v; return r; }
    static Value fromString(const QString& v)
    {
        Value r;
        r.m_tag = Tag::String;
        new (r.m_u.s) QString(v);
        return r;
    }
    static Value fromString(QString&& v)
    {
        Value r;
        r.m_tag = Tag::String;
        new (r.m_u.s) QString(std::move(v));
        return r;
    }
    // Takes a reference to h (which may be null: the empty set, the empty
    // dynamic array, nil).
    static Value fromHeap(Tag tag, HeapObj* h)
    {
        Value r;
        r.m_tag = tag;
        r.m_u.h = h;
        retain(h);
        return r;
    }
    static Value fromRef(Value* cell)
    {
        Value r;
        r.m_tag = Tag::Ref;
        r.m_u.r = {cell, nullptr, 0};
        return r;
    }
    static Value fromElemRef(AggObj* holder, qint32 index);

    Tag tag() const { return m_tag; }
    bool isEmpty() const { return m_tag == Tag::Empty; }
    bool isInteger() const { return m_tag == Tag::Int || m_tag == Tag::Int64; }
    bool isNumeric() const { return m_tag == Tag::Int || m_tag == Tag::Int64 || m_tag == Tag::Double; }
    bool isStringLike() const { return m_tag == Tag::String || m_tag == Tag::Char; }

    bool asBool() const { return m_u.b; }
    qint64 asInt() const { return m_u.i; } // Int, Int64 and Char
    double asDouble() const { return m_tag == Tag::Double ? m_u.d : double(m_u.i); }
    const QString& asString() const { return *reinterpret_cast<const QString*>(m_u.s); }
    QString& stringRef() { return *reinterpret_cast<QString*>(m_u.s); }
    // String or Char as a string.
    QString text() const { return m_tag == Tag::Char ? QString(QChar(char16_t(m_u.i))) : asString(); }
    HeapObj* heap() const { return m_u.h; }
    AggObj* agg() const;
    SetObj* set() const;
    ObjectBase* object() const;
    // The cell a Ref points to.
    Value* target() const;

    void setInt(qint64 v) { m_u.i = v; } // keeps the tag

private:
    void reset() noexcept;
    void copyFrom(const Value& o);
    void moveFrom(Value& o) noexcept;

    Tag m_tag = Tag::Empty;
    struct RefData {
        Value* cell;
        AggObj* holder;
        qint32 index;
    };
    union U {
        bool b;
        qint64 i;
        double d;
        HeapObj* h;
        RefData r;
        alignas(QString) unsigned char s[sizeof(QString)];
    } m_u;
};

// Arrays and records: their elements in order. Static arrays and records are
// values (copied on assignment, `valueType`); dynamic arrays are shared.
class AggObj : public HeapObj {
public:
    std::vector<Value> elems;
    bool valueType = false;
};

// Sets of ordinals 0..255; immutable once built (operations make new ones).
class SetObj : public HeapObj {
public:
    std::bitset<256> bits;
};

class MemoryMeter;

struct ClassInfo;
class ObjectBase : public HeapObj {
public:
    explicit ObjectBase(const ClassInfo* c) : cls(c) {}
    const ClassInfo* cls;
    bool freed = false;
    // Releases what the object holds when the script frees it.
    virtual void clear() {}
    // Adds what the object holds to the meter.
    virtual void measure(MemoryMeter& meter) const;
};

// The bytes that values hold alive: each string buffer and heap object once,
// however many values share it.
class MemoryMeter {
public:
    void add(const Value& v);
    void addString(const QString& s);
    void addBytes(qint64 n) { m_bytes += n; }
    // The total, after going through every aggregate reached.
    qint64 total();

private:
    bool first(const void* p) { return !m_seen.contains(p) && (m_seen.insert(p), true); }
    QSet<const void*> m_seen;
    std::vector<const AggObj*> m_todo;
    qint64 m_bytes = 0;
};

// What a new string of n characters costs, counted as it is made.
constexpr qint64 stringBytes(qint64 n)
{
    return 2 * n + 32;
}

inline AggObj* Value::agg() const { return m_tag == Tag::Agg ? static_cast<AggObj*>(m_u.h) : nullptr; }
inline SetObj* Value::set() const { return m_tag == Tag::Set ? static_cast<SetObj*>(m_u.h) : nullptr; }
inline ObjectBase* Value::object() const
{
    return m_tag == Tag::Object ? static_cast<ObjectBase*>(m_u.h) : nullptr;
}
inline Value* Value::target() const
{
    if (m_u.r.holder)
        return &m_u.r.holder->elems[size_t(m_u.r.index)];
    return m_u.r.cell;
}
inline Value Value::fromElemRef(AggObj* holder, qint32 index)
{
    Value r;
    r.m_tag = Tag::Ref;
    r.m_u.r = {nullptr, holder, index};
    retain(holder);
    return r;
}

// ---- static types ---------------------------------------------------------

enum class Kind : uint8_t { Unknown, Void, Boolean, Integer, Float, Char, String, Enum, Set, Array, Record, Class, Nil,
                            ArrayOfConst };
enum class IntKind : uint8_t { S8, U8, S16, U16, S32, U32, S64 };
enum class FloatKind : uint8_t { Double, Single, Currency };

struct TypeInfo;
struct Field {
    QString name;
    QString key;
    const TypeInfo* type;
};

struct TypeInfo {
    Kind kind = Kind::Unknown;
    QString name;
    IntKind ik = IntKind::S32;
    FloatKind fk = FloatKind::Double;
    QStringList members;             // enumeration member names
    const TypeInfo* elem = nullptr;  // set or array element
    qint64 lo = 0, hi = -1;          // static array bounds; set element range
    bool dynamic = false;            // dynamic or open array
    bool open = false;               // open array parameter: also takes a static array or [a, b]
    const TypeInfo* indexType = nullptr;
    std::vector<Field> fields;       // record
    const ClassInfo* cls = nullptr;
    qint64 cells = 1;                // values a default instance holds (size limit)
    bool subrange = false;           // an ordinal limited to lo..hi
    const TypeInfo* base = nullptr;  // the enumeration a subrange of it narrows
};

// The built-in types; `Unknown` is the type of a host variable defined after
// compiling, checked at run time.
struct BuiltinTypes {
    TypeInfo Unknown, Void, Nil, ArrayOfConst, Boolean, Integer, Cardinal, Int64, Byte, Word, ShortInt, SmallInt,
        Double, Single, Currency, Extended, DateTime, Char, String, EmptySet;
};
const BuiltinTypes& Types();

bool isOrdinal(const TypeInfo* t);
bool isIntegerType(const TypeInfo* t);
bool isFloatType(const TypeInfo* t);
bool isNumericType(const TypeInfo* t);
bool isStringType(const TypeInfo* t); // String or Char
bool isAggregate(const TypeInfo* t);  // static array or record (copied on assignment)
QString typeName(const TypeInfo* t);
// Ordinal range of an ordinal type.
qint64 ordLow(const TypeInfo* t);
qint64 ordHigh(const TypeInfo* t);
// Two types that the engine treats as the same (exact for var parameters).
bool sameType(const TypeInfo* a, const TypeInfo* b);

Value defaultValue(const TypeInfo* t);
// Deep copy of a static array or record (dynamic arrays inside stay shared);
// cells counts the values copied.
Value copyAggregate(const Value& v);
Value copyAggregate(const Value& v, qint64& cells);
// Converts v in place to type t as an assignment does (Integer to Double,
// Char to String, integer wrap-around to the target width, a one-character
// string to Char); false when the value does not fit the type.
bool coerce(Value& v, const TypeInfo* t);
// A typecast Type(v): ordinals to each other, ordinals to floats.
bool castValue(Value& v, const TypeInfo* t);
qint64 wrapInt(qint64 v, IntKind k);
Value makeInt(qint64 v, IntKind k); // wrapped, with the tag of the kind

// ---- operations -----------------------------------------------------------

enum class BinOp : uint8_t { Add, Sub, Mul, FDiv, IDiv, Mod, And, Or, Xor, Shl, Shr, Eq, Ne, Lt, Le, Gt, Ge, In };
enum class UnOp : uint8_t { Neg, Not };

// Pascal semantics on tagged values: Integer arithmetic wraps at 32 bits,
// Int64 at 64; integer and float division by zero raise seDivisionByZero.
Value binaryOp(BinOp op, const Value& a, const Value& b);
Value unaryOp(UnOp op, const Value& a);
// Static result type of a binary operation; nullptr when the operand types
// do not fit the operator.
const TypeInfo* binaryType(BinOp op, const TypeInfo* a, const TypeInfo* b);
const TypeInfo* unaryType(UnOp op, const TypeInfo* a);

// Text of a value for the host (numbers with the given settings).
QString valueText(const Value& v, const TFormatSettings& fs);
double checkedFloat(double v); // raises seInvalidFloatOp for NaN and infinity

constexpr int kMaxStringLength = 16 * 1024 * 1024;
constexpr qint64 kMaxArrayLength = 1024 * 1024;
void checkStringLength(qint64 n);

} // namespace script
