/*
 * Compiles one Pascal-like program or unit in a single pass, from tokens straight to instructions
 * of a stack machine, without a syntax tree. Declarations fill scopes; statements emit code while
 * they are parsed, and forward jumps are patched once their target is reached. An Expr is either a
 * constant not yet emitted or a value already on the stack. A Desig holds a name with its
 * selectors until it is clear whether to load, store, reference or call it. Constant folding cuts
 * the code back to a remembered mark and carries on with the value.
 */
#include "script/ScriptCompiler.h"

#include "script/ScriptEngineImpl.h"

#include <limits>

namespace script {

namespace {

// Limits the summed cells of a module's globals, and separately those of the slots of one routine.
// A single array or record has its own, smaller limit where its type is parsed.
constexpr qint64 kMaxModuleCells = 4 * kMaxArrayLength;

// Identifier keys are compared in upper case, so this is the key under which a use of Result finds
// the hidden variable of a function.
const QString& resultKey()
{
    static const QString key = QStringLiteral("RESULT");
    return key;
}

QString opText(BinOp op)
{
    // Indexed by the numeric value of BinOp, so the texts have to stand in the order of that
    // enumeration, and a new operator needs its text at the same place.
    static const char* const texts[] = {"+", "-", "*", "/", "div", "mod", "and", "or", "xor", "shl", "shr",
                                        "=", "<>", "<", "<=", ">", ">=", "in"};
    return QString::fromLatin1(texts[int(op)]);
}

QString mismatchText(const TypeInfo* expected, const TypeInfo* found)
{
    return typeName(expected) + QStringLiteral(" expected, ") + typeName(found) + QStringLiteral(" found");
}

// Maps any ordinal constant to a number, so that bounds, set elements and indexes can be compared
// alike; False is 0 and True is 1.
qint64 ordinalValue(const Value& v)
{
    return v.tag() == Tag::Bool ? (v.asBool() ? 1 : 0) : v.asInt();
}

// The way back from ordinalValue: the number gets the tag that belongs to the type. Enumerations
// take the default branch, because enumType stores their members as plain integers.
Value ordinalConst(qint64 v, const TypeInfo* t)
{
    switch (t->kind) {
    case Kind::Char: return Value::fromChar(char16_t(v));
    case Kind::Boolean: return Value::fromBool(v != 0);
    case Kind::Integer: return makeInt(v, t->ik);
    default: return Value::fromInt(qint32(v));
    }
}

// Tells whether a routine may be called by its bare name. A routine checked by a rule has no fixed
// parameter list, so its minimum count decides. With find, this settles whether a name without
// parentheses can mean the routine.
bool argsOptional(const NativeFn* fn)
{
    return fn->rule ? fn->minArgs == 0 : fn->sig.params.empty();
}

// Asked by convertTo after assignable has agreed: does the value need a Coerce at run time, or can
// it be taken over as it stands? A false answer saves an instruction.
bool needsConversion(const TypeInfo* from, const TypeInfo* to)
{
    switch (to->kind) {
    case Kind::Integer:
        if (from->ik == to->ik)
            return false;
        // Other integer kinds go into S32 unchanged; U32 and S64 can hold values outside its
        // range, such as 3000000000, and have to pass through Coerce.
        if (to->ik == IntKind::S32)
            return from->ik == IntKind::U32 || from->ik == IntKind::S64;
        // U32 goes into S64 as it is; the remaining kinds, S32 among them, are converted.
        if (to->ik == IntKind::S64)
            return from->ik != IntKind::U32;
        return true;
    // A Double target takes any float unchanged, whereas a narrower float target converts whatever
    // is not already of its own kind. Integers are converted in both cases.
    case Kind::Float: return from->kind == Kind::Integer || (to->fk != FloatKind::Double && from->fk != to->fk);
    case Kind::String: return from->kind == Kind::Char;
    case Kind::Char: return from->kind != Kind::Char;
    case Kind::Class:
    case Kind::Array: return from->kind == Kind::Nil;
    default: return false;
    }
}

// The compile-time part of a typecast T(x). An Unknown source is let through and left to the Cast
// instruction. Ordinals convert among each other, which covers casts between numbers, characters
// and enumerations.
bool castable(const TypeInfo* from, const TypeInfo* to)
{
    if (from->kind == Kind::Unknown)
        return true;
    if (isOrdinal(to))
        return isOrdinal(from);
    if (to->kind == Kind::Float)
        return isNumericType(from);
    if (to->kind == Kind::String)
        return isStringType(from);
    return sameType(from, to);
}

// Compares a routine's body with its earlier heading. Parameter names may differ, while count,
// modes, types and result may not. Both results are known to be present or absent alike before
// their types are compared.
bool sameSignature(const Signature& a, const Signature& b)
{
    if (a.params.size() != b.params.size() || bool(a.result) != bool(b.result))
        return false;
    if (a.result && !sameType(a.result, b.result))
        return false;
    for (size_t i = 0; i < a.params.size(); ++i)
        if (a.params[i].mode != b.params[i].mode || !sameType(a.params[i].type, b.params[i].type))
            return false;
    return true;
}

} // namespace

Compiler::DepthGuard::DepthGuard(Compiler& c, int pos) : m_c(c)
{
    if (++m_c.m_depth > kMaxNesting) {
        // A guard whose constructor throws is not destroyed, so no destructor would take this step
        // back; the count is restored here before the throw.
        --m_c.m_depth;
        throw CompileError{seNestingTooDeep, QStringLiteral("nesting"), pos};
    }
}

Compiler::Compiler(EngineImpl& engine, const QString& text) : Parser(text), m_engine(engine) {}

std::unique_ptr<Program> Compiler::compile()
{
    m_prog = std::make_unique<Program>();
    // The program itself becomes module 0, ahead of the units that usesClause adds, so its own
    // globals and functions are addressed with module index 0.
    m_prog->modules.push_back(m_prog.get());
    start();
    if (m_tok.tok == Tok::Unit)
        unitBody();
    else
        programBody();
    // Can be checked only after the whole text is read: a heading from the interface or a forward
    // declaration may get its body anywhere later. Calls to it have been emitted by function
    // index, so a missing body must not get through.
    for (const auto& fn : m_prog->functions)
        if (!fn->defined)
            fail(seUnsatisfiedForward, fn->name, fn->declPos);
    // The sum is checked before the first default value is created, so an oversized set of
    // variables is refused without its memory being claimed.
    qint64 cells = 0;
    for (const GlobalInfo& g : m_prog->globalInfo) {
        cells += g.type->cells;
        if (cells > kMaxModuleCells)
            fail(seTypeTooLarge, g.name, 0);
    }
    // globals gets its values in the order of globalInfo, because the slot number in a global's
    // Symbol is its position in globalInfo.
    m_prog->globals.reserve(m_prog->globalInfo.size());
    for (const GlobalInfo& g : m_prog->globalInfo)
        m_prog->globals.push_back(defaultValue(g.type));
    // The finished program leaves the compiler. The index caches and the lexer stay in their used
    // state, so one Compiler serves one text.
    return std::move(m_prog);
}

// ---- code -----------------------------------------------------------------------

int Compiler::put(Op op, int a, int b, int pos)
{
    // code and positions grow together, so that entry i of positions tells where instruction i
    // came from. Without a position of its own an instruction gets that of the current statement.
    // The returned index lets the caller fill in a jump target later.
    m_prog->code.push_back(Instr{op, a, b});
    m_prog->positions.push_back(pos < 0 ? m_curPos : pos);
    return int(m_prog->code.size()) - 1;
}

// Drops everything emitted since mark. Expressions patch their inner jumps before they return, so
// cutting off whole expressions leaves no jump pointing into the removed part. Entries already
// made in the constant and type tables stay.
void Compiler::truncate(int mark)
{
    m_prog->code.resize(size_t(mark));
    m_prog->positions.resize(size_t(mark));
}

int Compiler::constIndex(const Value& v)
{
    // Equal constants are not shared; each call appends an entry of its own. setConstructor
    // depends on that when it overwrites its entry afterwards.
    m_prog->consts.push_back(v);
    return int(m_prog->consts.size()) - 1;
}

namespace {

// The slot of an item in a program table, appended on first use.
template <class T>
int internedIndex(std::vector<const T*>& table, QHash<const T*, int>& index, const T* item)
{
    // Items are told apart by address, not by content: two types of the same shape but with
    // separate TypeInfo objects get two slots.
    auto it = index.constFind(item);
    if (it != index.constEnd())
        return it.value();
    table.push_back(item);
    const int i = int(table.size()) - 1;
    index.insert(item, i);
    return i;
}

} // namespace

int Compiler::typeIndex(const TypeInfo* t)
{
    return internedIndex(m_prog->typeTable, m_typeIndex, t);
}

int Compiler::nativeIndex(const NativeFn* fn)
{
    return internedIndex(m_prog->natives, m_nativeIndex, fn);
}

int Compiler::moduleIndex(Program* p)
{
    // A search from the front is enough for the few modules of a program. A unit keeps the index
    // it got on first use, which matters because emitted instructions already contain it.
    for (size_t i = 0; i < m_prog->modules.size(); ++i)
        if (m_prog->modules[i] == p)
            return int(i);
    m_prog->modules.push_back(p);
    return int(m_prog->modules.size()) - 1;
}

int Compiler::hostSlot(const QString& key, const QString& name, const TypeInfo* type)
{
    // Looked up by key, so Width and WIDTH share one slot. The slot keeps the spelling and the
    // type of the first use.
    auto it = m_hostSlots.constFind(key);
    if (it != m_hostSlots.constEnd())
        return it.value();
    m_prog->hostSlots.push_back(HostSlot{name, key, type});
    int i = int(m_prog->hostSlots.size()) - 1;
    m_hostSlots.insert(key, i);
    return i;
}

void Compiler::emitLoad(const Symbol& s, int pos)
{
    switch (s.storage) {
    case Storage::Local: put(Op::LoadLocal, s.slot, 0, pos); break;
    case Storage::VarParam: put(Op::LoadVar, s.slot, 0, pos); break;
    // A global needs two numbers, the module that owns it and the slot there, since a variable of
    // a used unit lives in that unit's program and not in this one.
    case Storage::Global: put(Op::LoadGlobal, moduleIndex(s.owner), s.slot, pos); break;
    case Storage::Host: put(Op::LoadHost, s.slot, 0, pos); break;
    }
}

void Compiler::emitStore(const Symbol& s, int pos)
{
    switch (s.storage) {
    case Storage::Local: put(Op::StoreLocal, s.slot, 0, pos); break;
    case Storage::VarParam: put(Op::StoreVar, s.slot, 0, pos); break;
    case Storage::Global: put(Op::StoreGlobal, moduleIndex(s.owner), s.slot, pos); break;
    case Storage::Host: put(Op::StoreHost, s.slot, 0, pos); break;
    }
}

void Compiler::emitRef(const Symbol& s, const TypeInfo* expected, int pos)
{
    switch (s.storage) {
    case Storage::Local: put(Op::RefLocal, s.slot, 0, pos); break;
    // The slot of a var parameter already holds a reference, so that reference is passed on
    // instead of one to the slot itself.
    case Storage::VarParam: put(Op::PassVar, s.slot, 0, pos); break;
    case Storage::Global: put(Op::RefGlobal, moduleIndex(s.owner), s.slot, pos); break;
    // varArgument supplies an expected type when the host variable's own type is Unknown, so the
    // run learns what the callee wants; -1 stands for no expectation.
    case Storage::Host: put(Op::RefHost, s.slot, expected ? typeIndex(expected) : -1, pos); break;
    }
}

int Compiler::newSlot(const TypeInfo* t)
{
    int slot = int(m_fn->slotDefaults.size());
    m_fn->cells += t->cells;
    // Counts the slots the compiler adds for itself as well, such as the limit of a for loop,
    // against the same bound that holds for a module's globals.
    if (m_fn->cells > kMaxModuleCells)
        fail(seTypeTooLarge, m_fn->fn->name, m_tok.pos);
    // Aggregates leave an empty default and are listed in freshSlots with their type. Put into the
    // frame template, one aggregate object would be shared by all calls of the routine, recursive
    // ones included.
    if (isAggregate(t)) {
        m_fn->slotDefaults.emplace_back();
        m_fn->freshSlots.emplace_back(slot, t);
    } else {
        m_fn->slotDefaults.push_back(defaultValue(t));
    }
    return slot;
}

// Finds out whether the try at hand belongs to an except or a finally, reading ahead with a copy
// of the lexer so that the real position stays put. Words that close with end raise the depth, so
// in "try begin a end; finally" the begin gives 1, its end 0 again, and the finally at depth 0 is
// the answer. An end at depth 0 or the end of the text means there is neither.
bool Compiler::scanTryKind(Tok& kind)
{
    Lexer lx(m_lex);
    Token t = m_tok;
    int depth = 0;
    for (;;) {
        switch (t.tok) {
        case Tok::Begin:
        case Tok::Try:
        case Tok::Case:
        case Tok::Record: ++depth; break;
        case Tok::End:
            if (depth == 0)
                return false;
            --depth;
            break;
        case Tok::Except:
        case Tok::Finally:
            if (depth == 0) {
                kind = t.tok;
                return true;
            }
            break;
        case Tok::Eof: return false;
        default: break;
        }
        t = lx.next();
    }
}

// ---- types and symbols ----------------------------------------------------------

TypeInfo* Compiler::newType(Kind kind)
{
    // The program owns the type through a unique_ptr, so the plain pointer handed out stays valid
    // when the vector grows and for as long as the program lives.
    m_prog->ownedTypes.push_back(std::make_unique<TypeInfo>());
    TypeInfo* t = m_prog->ownedTypes.back().get();
    t->kind = kind;
    return t;
}

const TypeInfo* Compiler::lookupType(const QString& key, int pos)
{
    Symbol s;
    // The message quotes the source text at pos instead of the key, so the user sees the name as
    // written.
    if (!find(key, s, false) || s.kind != SymKind::Type)
        fail(seUnknownIdentifier, m_lex.text().mid(pos, key.size()), pos);
    return s.type;
}

const TypeInfo* Compiler::openArrayOf(const TypeInfo* elem)
{
    // One open array type is made per element type and then reused, so equal parameters lead to
    // the same TypeInfo.
    if (const TypeInfo* t = m_openArrays.value(elem))
        return t;
    TypeInfo* t = newType(Kind::Array);
    t->dynamic = true;
    t->open = true;
    t->elem = elem;
    m_openArrays.insert(elem, t);
    return t;
}

// Resolves a name from the innermost to the outermost place: routine, implementation, interface,
// used units, intrinsics, host functions, libraries, built-in symbols. The first hit wins, so a
// script's own declaration hides a library routine of the same name. callFollows says that an
// opening parenthesis comes next, which lets routines with required arguments match. False is not
// yet an error; the caller may treat the name as a host variable.
bool Compiler::find(const QString& key, Symbol& out, bool callFollows)
{
    auto take = [&](const Scope& scope) {
        auto it = scope.constFind(key);
        if (it == scope.constEnd())
            return false;
        out = it.value();
        return true;
    };
    if (m_fn && take(m_fn->scope))
        return true;
    if (m_implScope && take(*m_implScope))
        return true;
    if (take(m_prog->interfaceScope))
        return true;
    // Backwards, so that of two units declaring the same name the one used last is found.
    for (size_t i = m_imports.size(); i-- > 0;)
        if (take(*m_imports[i]))
            return true;
    // A library routine that needs arguments but has none here is a host
    // variable of the same name ("FORMAT", "POS").
    auto library = [&](const Scope& scope) {
        auto it = scope.constFind(key);
        if (it == scope.constEnd())
            return false;
        if (it->kind == SymKind::Native && !callFollows && !argsOptional(it->native))
            return false;
        out = it.value();
        return true;
    };
    if (library(intrinsicPack().symbols))
        return true;
    auto hf = m_engine.hostFunctions.constFind(key);
    if (hf != m_engine.hostFunctions.constEnd() && (callFollows || argsOptional(hf.value().get()))) {
        // The program keeps a share of the function, as its instructions will refer to the object
        // by plain pointer.
        m_prog->hostFunctions.push_back(hf.value());
        out = Symbol();
        out.kind = SymKind::Native;
        out.native = hf.value().get();
        return true;
    }
    // Backwards as with the units: a library added later hides an earlier one.
    for (size_t i = m_engine.libraries.size(); i-- > 0;)
        if (library(m_engine.libraries[i]->symbols))
            return true;
    if (const Symbol* b = builtinSymbol(key)) {
        out = *b;
        return true;
    }
    return false;
}

// Makes a variable out of a name that nothing declares. If the host knows it, its type and
// constness apply at compile time. If not, the type is Unknown, type checks are put off to the
// run, and the script still compiles.
Symbol Compiler::hostSymbol(const QString& key, const QString& name)
{
    Symbol s;
    s.kind = SymKind::Var;
    s.storage = Storage::Host;
    if (HostVar* hv = m_engine.findHostVar(key)) {
        s.type = hv->type;
        s.readOnly = hv->isConst;
    } else {
        s.type = &Types().Unknown;
    }
    s.slot = hostSlot(key, name, s.type);
    return s;
}

void Compiler::declare(const QString& key, const Symbol& sym, const QString& name, int pos)
{
    Scope& scope = currentScope();
    // Outside routines the implementation part may not repeat a name from the interface, although
    // the two are separate scopes. Locals of a routine may hide either, so only their own scope is
    // checked.
    if (scope.contains(key) || (!m_fn && m_implScope && m_prog->interfaceScope.contains(key)))
        fail(seDuplicateIdentifier, name, pos);
    Symbol s = sym;
    s.pos = pos;
    scope.insert(key, s);
}

const TypeInfo* Compiler::parseType(const QString& name)
{
    // Types nest through elements, fields and brackets, each a further call of this method; the
    // guard bounds that recursion.
    DepthGuard guard(*this, m_tok.pos);
    switch (m_tok.tok) {
    case Tok::LParen: return enumType(name);
    case Tok::Array: return arrayType(name);
    case Tok::Record: return recordType(name);
    case Tok::Set: {
        next();
        expect(Tok::Of);
        int pos = m_tok.pos;
        const TypeInfo* elem = parseType();
        const TypeInfo* s = setOf(elem, pos);
        if (!name.isEmpty()) {
            // setOf hands out one shared type per element type. The name therefore goes onto a
            // copy, or it would show up in all other uses of the same set type.
            TypeInfo* named = newType(Kind::Set);
            *named = *s;
            named->name = name;
            return named;
        }
        return s;
    }
    case Tok::Packed:
        next();
        // packed is accepted only before the structured types and has no further effect.
        if (m_tok.tok != Tok::Array && m_tok.tok != Tok::Record && m_tok.tok != Tok::Set)
            unexpected();
        return parseType(name);
    case Tok::Ident: {
        Symbol s;
        if (find(m_tok.key, s, false) && s.kind == SymKind::Type) {
            next();
            // The length in string[20] must be a constant, but it is not kept: the type is the
            // ordinary string.
            if (s.type->kind == Kind::String && accept(Tok::LBracket)) { // string[N]
                constExpression();
                expect(Tok::RBracket);
            }
            // The TypeInfo is returned as it is and name is not used, so "type A = Integer" makes
            // A the very same type and not a new one.
            return s.type;
        }
        // A name that is no type can still open a subrange, as in "First..10", provided it is a
        // constant.
        if (!find(m_tok.key, s, false) || s.kind != SymKind::Const)
            fail(seUnknownIdentifier, m_tok.text, m_tok.pos);
        break;
    }
    case Tok::Int:
    case Tok::Str:
    case Tok::Minus:
    case Tok::Plus: break;
    case Tok::Caret:
    case Tok::Unsupported:
    case Tok::Procedure:
    case Tok::Function: fail(seNotSupported, tokenSource(), m_tok.pos);
    default: unexpected();
    }
    // A subrange lo..hi.
    int pos = m_tok.pos;
    Expr lo = constExpression();
    expect(Tok::DotDot);
    Expr hi = constExpression();
    if (!isOrdinal(lo.type) || !isOrdinal(hi.type))
        fail(seOrdinalExpected, QString(), pos);
    // Both ends have to be of one kind, and with enumerations of one enumeration: neither 'a'..5
    // nor a range across two enumerations is accepted.
    if (lo.type->kind != hi.type->kind || (lo.type->kind == Kind::Enum && !sameType(lo.type, hi.type)))
        fail(seTypeMismatch, mismatchText(lo.type, hi.type), hi.pos);
    qint64 l = ordinalValue(lo.value), h = ordinalValue(hi.value);
    if (l > h)
        fail(seOutOfRange, QString(), hi.pos);
    // The subrange starts as a copy of its host type and then gets its own name and bounds. For
    // integers the host is chosen by the bounds and not taken from the type of the constants.
    TypeInfo* t = newType(lo.type->kind);
    *t = lo.type->kind == Kind::Integer ? Types().Integer : *lo.type;
    // The 0..5000000000 range does not fit into 32 bits and becomes an Int64 subrange, while 0..10
    // stays an Integer one.
    if (lo.type->kind == Kind::Integer && (l < std::numeric_limits<qint32>::min() || h > std::numeric_limits<qint32>::max()))
        *t = Types().Int64;
    t->name = name;
    t->subrange = true;
    t->lo = l;
    t->hi = h;
    // base points to the full enumeration even if the bounds come from another subrange, so a
    // subrange of a subrange leads straight to the root. setOf uses it as its key.
    t->base = lo.type->kind == Kind::Enum ? (lo.type->base ? lo.type->base : lo.type) : nullptr;
    return t;
}

const TypeInfo* Compiler::enumType(const QString& name)
{
    next();
    TypeInfo* t = newType(Kind::Enum);
    t->name = name;
    // The members are collected first and declared after the closing parenthesis, in the scope
    // around the type. A member is thus a plain constant that is used without the type's name.
    std::vector<std::pair<QString, int>> members;
    do {
        int pos = m_tok.pos;
        QString key;
        QString member = expectIdent(&key);
        t->members << member;
        members.emplace_back(key, pos);
    } while (accept(Tok::Comma));
    expect(Tok::RParen);
    for (size_t i = 0; i < members.size(); ++i) {
        Symbol s;
        s.kind = SymKind::Const;
        s.type = t;
        // The ordinal is the place in the list from 0: in (Red, Green, Blue) Blue is 2.
        s.value = Value::fromInt(qint32(i));
        declare(members[i].first, s, t->members.at(int(i)), members[i].second);
    }
    return t;
}

const TypeInfo* Compiler::arrayType(const QString& name)
{
    int pos = m_tok.pos;
    next();
    if (accept(Tok::Of)) {
        const TypeInfo* elem = parseType();
        TypeInfo* t = newType(Kind::Array);
        t->name = name;
        t->dynamic = true;
        t->elem = elem;
        return t;
    }
    expect(Tok::LBracket);
    std::vector<const TypeInfo*> indexes;
    do {
        int ipos = m_tok.pos;
        const TypeInfo* it = parseType();
        if (!isOrdinal(it))
            fail(seOrdinalExpected, QString(), ipos);
        indexes.push_back(it);
    } while (accept(Tok::Comma));
    expect(Tok::RBracket);
    expect(Tok::Of);
    const TypeInfo* elem = parseType();
    // From the last index to the first, so that array[1..2, 1..3] becomes an array[1..2] of
    // array[1..3]. With one-cell elements the inner array has 3 * 1 + 1 = 4 cells and the outer
    // one 2 * 4 + 1 = 9.
    for (size_t i = indexes.size(); i-- > 0;) {
        qint64 lo = ordLow(indexes[i]), hi = ordHigh(indexes[i]);
        qint64 count = hi - lo + 1;
        // The count is tested on its own before it is multiplied. The element type has passed its
        // own limit already, so the product stays well within 64 bits.
        if (count <= 0 || count > kMaxArrayLength || count * elem->cells > kMaxArrayLength)
            fail(seTypeTooLarge, name, pos);
        TypeInfo* t = newType(Kind::Array);
        t->elem = elem;
        t->indexType = indexes[i];
        t->lo = lo;
        t->hi = hi;
        t->cells = count * elem->cells + 1;
        elem = t;
    }
    // At least one index was parsed, so elem is the outermost array just created above and not the
    // declared element type. The cast therefore changes nothing that other types share.
    const_cast<TypeInfo*>(elem)->name = name;
    return elem;
}

const TypeInfo* Compiler::recordType(const QString& name)
{
    int pos = m_tok.pos;
    next();
    TypeInfo* t = newType(Kind::Record);
    t->name = name;
    while (m_tok.tok != Tok::End) {
        if (m_tok.tok == Tok::Case)
            fail(seNotSupported, QStringLiteral("variant record"), m_tok.pos);
        std::vector<std::pair<QString, QString>> names;
        do {
            int fpos = m_tok.pos;
            QString key;
            QString field = expectIdent(&key);
            // Two searches for a duplicate: one through the finished fields, one through the names
            // of the current group, which get into fields only when their type is known. Without
            // the second, "x, x: Integer" would pass.
            for (const Field& f : t->fields)
                if (f.key == key)
                    fail(seDuplicateIdentifier, field, fpos);
            for (const auto& n : names)
                if (n.second == key)
                    fail(seDuplicateIdentifier, field, fpos);
            names.emplace_back(field, key);
        } while (accept(Tok::Comma));
        expect(Tok::Colon);
        const TypeInfo* ft = parseType();
        for (const auto& n : names) {
            t->fields.push_back(Field{n.first, n.second, ft});
            t->cells += ft->cells;
        }
        // Checked after each group of fields, so a long record is refused as soon as it passes the
        // limit and the sum cannot run away.
        if (t->cells > kMaxArrayLength)
            fail(seTypeTooLarge, name, pos);
        // The semicolon after the last group may be left out; end is then expected right away.
        if (!accept(Tok::Semi))
            break;
    }
    expect(Tok::End);
    return t;
}

const TypeInfo* Compiler::setOf(const TypeInfo* elem, int pos)
{
    if (!isOrdinal(elem))
        fail(seOrdinalExpected, QString(), pos);
    // A set of Char holds the characters #0..#255.
    if (elem->kind != Kind::Char && (ordLow(elem) < 0 || ordHigh(elem) > 255))
        fail(seOutOfRange, QStringLiteral("set of ") + typeName(elem), pos);
    // A subrange of an enumeration is replaced by the whole enumeration, so sets over either are
    // the same type and can be mixed. An integer subrange has no base and is its own key.
    const TypeInfo* key = elem->base ? elem->base : elem;
    if (const TypeInfo* t = m_setTypes.value(key))
        return t;
    TypeInfo* t = newType(Kind::Set);
    t->elem = key;
    // Sets have the fixed range 0..255, whatever the element type, which matches the 256 bits of a
    // set value.
    t->lo = 0;
    t->hi = 255;
    m_setTypes.insert(key, t);
    return t;
}

// ---- sections -------------------------------------------------------------------

void Compiler::programBody()
{
    // The program line is optional. Its name and the file names in parentheses are read and
    // dropped.
    if (accept(Tok::Program)) {
        expectIdent();
        if (accept(Tok::LParen)) {
            do
                expectIdent();
            while (accept(Tok::Comma));
            expect(Tok::RParen);
        }
        expect(Tok::Semi);
    }
    if (m_tok.tok == Tok::Uses)
        usesClause();
    declarations(false);
    if (m_tok.tok != Tok::Begin) {
        if (m_tok.tok == Tok::Eof)
            fail(seUnexpectedEnd, QString(), m_tok.pos);
        fail(seExpected, tokenText(Tok::Begin), m_tok.pos);
    }
    next();
    // mainBlock expects begin to be consumed already and leaves end to the caller; unitBody relies
    // on the same split.
    mainBlock(QStringLiteral("main"));
    expect(Tok::End);
    expect(Tok::Dot);
}

void Compiler::unitBody()
{
    next();
    m_moduleName = expectIdent();
    m_prog->name = m_moduleName;
    m_prog->isUnit = true;
    expect(Tok::Semi);
    expect(Tok::Interface);
    if (m_tok.tok == Tok::Uses)
        usesClause();
    declarations(true);
    expect(Tok::Implementation);
    // Has to exist before the implementation's uses and declarations, because find, declare and
    // routine consult it from here on. Units using this one import the interface scope alone, so
    // names put here stay private.
    m_implScope = std::make_unique<Scope>();
    if (m_tok.tok == Tok::Uses)
        usesClause();
    declarations(false);
    // Both spellings start the initialization. With neither, the unit gets no main function and
    // mainFunction keeps its default.
    if (accept(Tok::Initialization) || accept(Tok::Begin))
        mainBlock(QStringLiteral("initialization"));
    if (m_tok.tok == Tok::Finalization)
        fail(seNotSupported, QStringLiteral("finalization"), m_tok.pos);
    expect(Tok::End);
    expect(Tok::Dot);
}

void Compiler::usesClause()
{
    next();
    do {
        int pos = m_tok.pos;
        QString name = expectIdent();
        if (Program* unit = m_engine.useUnit(name, pos)) {
            // Only a pointer to the unit's scope is stored, so the unit has to live as long as
            // this compile. The order of the entries is the order find searches backwards.
            m_imports.push_back(&unit->interfaceScope);
            // Registers the unit in the module table even if the script uses none of its names.
            moduleIndex(unit);
        }
    } while (accept(Tok::Comma));
    expect(Tok::Semi);
}

void Compiler::declarations(bool interfacePart)
{
    // Sections may come in any order and number. The loop stops at the first token that opens
    // none, and the caller judges whether that token is allowed there.
    for (;;) {
        switch (m_tok.tok) {
        case Tok::Const: constSection(); break;
        case Tok::Type: typeSection(); break;
        case Tok::Var: varSection(); break;
        case Tok::Procedure: routine(false, interfacePart); break;
        case Tok::Function: routine(true, interfacePart); break;
        default: return;
        }
    }
}

void Compiler::constSection()
{
    next();
    while (m_tok.tok == Tok::Ident) {
        int pos = m_tok.pos;
        QString key;
        QString name = expectIdent(&key);
        const TypeInfo* t = nullptr;
        if (accept(Tok::Colon)) {
            const int typePos = m_tok.pos;
            t = parseType();
            if (t->kind == Kind::Array || t->kind == Kind::Record)
                fail(seNotSupported, t->kind == Kind::Array ? QStringLiteral("typed array constant")
                                                             : QStringLiteral("typed record constant"), typePos);
        }
        expect(Tok::Eq);
        Expr e = constExpression();
        // The conversion happens on the value itself, so "const X: Double = 3" stores a Double and
        // a later use needs no conversion code.
        if (t)
            convertTo(e, t, e.pos);
        Symbol s;
        s.kind = SymKind::Const;
        s.type = e.type;
        s.value = e.value;
        declare(key, s, name, pos);
        expect(Tok::Semi);
    }
}

void Compiler::typeSection()
{
    next();
    while (m_tok.tok == Tok::Ident) {
        int pos = m_tok.pos;
        QString key;
        QString name = expectIdent(&key);
        expect(Tok::Eq);
        Symbol s;
        s.kind = SymKind::Type;
        // The type is parsed before its name is declared, so a type cannot refer to itself: inside
        // "T = record ... end" the name T still means an outer T, if there is one.
        s.type = parseType(name);
        declare(key, s, name, pos);
        expect(Tok::Semi);
    }
}

void Compiler::varSection()
{
    next();
    while (m_tok.tok == Tok::Ident) {
        std::vector<std::tuple<QString, QString, int>> names;
        do {
            int pos = m_tok.pos;
            QString key;
            QString name = expectIdent(&key);
            names.emplace_back(name, key, pos);
        } while (accept(Tok::Comma));
        expect(Tok::Colon);
        // The whole group shares one TypeInfo. That matters for records and static arrays, which
        // assignable accepts only from the same object: with "a, b: array[1..3] of Integer" a := b
        // is allowed, with two separate declarations it is not.
        const TypeInfo* t = parseType();
        if (m_tok.tok == Tok::Eq)
            fail(seNotSupported, QStringLiteral("initialised variable"), m_tok.pos);
        for (const auto& [name, key, pos] : names) {
            Symbol s;
            s.kind = SymKind::Var;
            s.type = t;
            if (m_fn) {
                s.storage = Storage::Local;
                s.slot = newSlot(t);
            } else {
                s.storage = Storage::Global;
                s.owner = m_prog.get();
                // The slot is the current size of globalInfo and must be taken before the append
                // below it.
                s.slot = int(m_prog->globalInfo.size());
                m_prog->globalInfo.push_back(GlobalInfo{name, key, t});
            }
            declare(key, s, name, pos);
        }
        expect(Tok::Semi);
    }
}

void Compiler::routine(bool isFunction, bool interfacePart)
{
    next();
    Heading h = parseHeading(isFunction);
    expect(Tok::Semi);
    bool forward = parseDirectives(h);
    Symbol* prior = nullptr;
    // The implementation is searched first, then the interface. prior points into the scope's
    // table, so nothing may be declared there while it is in use.
    if (m_implScope && m_implScope->contains(h.key))
        prior = &(*m_implScope)[h.key];
    else if (m_prog->interfaceScope.contains(h.key))
        prior = &m_prog->interfaceScope[h.key];
    FunctionInfo* fn = nullptr;
    if (prior) {
        // An existing name is accepted in one case only: it is a routine without a body yet, and
        // the current heading brings that body. A second forward or a second interface heading is
        // a duplicate.
        if (prior->kind != SymKind::Func || prior->fn->defined || interfacePart || forward)
            fail(seDuplicateIdentifier, h.name, h.pos);
        fn = prior->fn;
        // A procedure's body may omit the parameter list given earlier; if there is one, or if it
        // is a function, the heading has to agree in full.
        if ((h.hasParams || isFunction) && !sameSignature(fn->sig, h.sig))
            fail(seTypeMismatch, QStringLiteral("declaration of '%1' differs from the earlier one").arg(h.name), h.pos);
        // Catches the remaining case, a bare procedure heading for an earlier function, which the
        // comparison above passes over.
        if (bool(fn->sig.result) != isFunction)
            fail(seTypeMismatch, QStringLiteral("declaration of '%1' differs from the earlier one").arg(h.name), h.pos);
    } else {
        auto info = std::make_unique<FunctionInfo>();
        info->name = h.name;
        info->sig = h.sig;
        info->owner = m_prog.get();
        info->index = int(m_prog->functions.size());
        info->declPos = h.pos;
        fn = info.get();
        m_prog->functions.push_back(std::move(info));
        Symbol s;
        s.kind = SymKind::Func;
        s.fn = fn;
        s.owner = m_prog.get();
        // Declared before its body is compiled, which lets the routine call itself.
        declare(h.key, s, h.name, h.pos);
    }
    if (interfacePart || forward)
        return;
    routineBody(fn, h.key);
}

void Compiler::routineBody(FunctionInfo* fn, const QString& key)
{
    FunctionCtx ctx;
    ctx.fn = fn;
    ctx.key = key;
    m_fn = &ctx;
    // Parameters take the first slots in the order of the arguments. With two parameters these are
    // 0 and 1, and the result of a function follows in slot 2.
    for (size_t i = 0; i < fn->sig.params.size(); ++i) {
        const ParamInfo& p = fn->sig.params[i];
        Symbol s;
        s.kind = SymKind::Var;
        s.type = p.type;
        s.slot = int(i);
        // For var and out the slot holds a reference to the caller's variable, so loads and stores
        // have to go through it; other modes hold the value.
        s.storage = p.mode == ParamMode::Var || p.mode == ParamMode::Out ? Storage::VarParam : Storage::Local;
        s.readOnly = p.mode == ParamMode::Const;
        ctx.scope.insert(p.key, s);
        ctx.slotDefaults.emplace_back();
    }
    if (fn->sig.result) {
        // Result shares the scope with the parameters, so a parameter of that name would be
        // overwritten by the insert below.
        if (ctx.scope.contains(resultKey()))
            fail(seDuplicateIdentifier, QStringLiteral("Result"), fn->declPos);
        Symbol r;
        r.kind = SymKind::Var;
        r.type = fn->sig.result;
        r.slot = newSlot(fn->sig.result);
        fn->resultSlot = r.slot;
        ctx.scope.insert(resultKey(), r);
    }
    for (;;) {
        if (m_tok.tok == Tok::Var)
            varSection();
        else if (m_tok.tok == Tok::Const)
            constSection();
        else if (m_tok.tok == Tok::Type)
            typeSection();
        else if (m_tok.tok == Tok::Procedure || m_tok.tok == Tok::Function)
            fail(seNotSupported, QStringLiteral("nested routine"), m_tok.pos);
        else
            break;
    }
    // The declarations above emit no instructions, so the code of the body starts exactly here.
    fn->entry = here();
    expect(Tok::Begin);
    statements();
    expect(Tok::End);
    expect(Tok::Semi);
    // Every Exit of the body ends at the one Ret, the same place that normal flow reaches.
    for (int j : ctx.exits)
        patch(j);
    put(Op::Ret);
    // Read after the body, because for loops add hidden slots while it is compiled, and before the
    // vector is moved away in the next line.
    fn->frameSize = int(ctx.slotDefaults.size());
    fn->frameTemplate = std::move(ctx.slotDefaults);
    fn->freshSlots = std::move(ctx.freshSlots);
    fn->defined = true;
    m_fn = nullptr;
}

// Wraps the statements of a program or an initialization in a function without parameters and
// result, so they run like any routine. Variables declared before it are globals, as m_fn was
// still null then; the frame holds just the hidden slots of for loops.
void Compiler::mainBlock(const QString& name)
{
    auto info = std::make_unique<FunctionInfo>();
    FunctionInfo* fn = info.get();
    fn->name = name;
    fn->owner = m_prog.get();
    fn->index = int(m_prog->functions.size());
    fn->declPos = m_tok.pos;
    m_prog->functions.push_back(std::move(info));
    FunctionCtx ctx;
    ctx.fn = fn;
    m_fn = &ctx;
    fn->entry = here();
    statements();
    for (int j : ctx.exits)
        patch(j);
    put(Op::Ret);
    fn->frameSize = int(ctx.slotDefaults.size());
    fn->frameTemplate = std::move(ctx.slotDefaults);
    fn->freshSlots = std::move(ctx.freshSlots);
    fn->defined = true;
    m_prog->mainFunction = fn->index;
    m_fn = nullptr;
}

// ---- statements -----------------------------------------------------------------

void Compiler::statements()
{
    // Reads statements up to a closing word and leaves that word to the caller, who knows which
    // one it has to be. This serves begin blocks, repeat, both halves of try, the else of a case
    // and whole bodies.
    for (;;) {
        switch (m_tok.tok) {
        case Tok::End:
        case Tok::Until:
        case Tok::Except:
        case Tok::Finally:
        case Tok::Eof: return;
        case Tok::Finalization: fail(seNotSupported, QStringLiteral("finalization"), m_tok.pos);
        default: break;
        }
        statement();
        // The semicolon separates statements, so it may be missing before a closing word. A
        // missing one elsewhere is reported at the token found instead.
        if (!accept(Tok::Semi)) {
            switch (m_tok.tok) {
            case Tok::Finalization: fail(seNotSupported, QStringLiteral("finalization"), m_tok.pos);
            case Tok::End:
            case Tok::Until:
            case Tok::Except:
            case Tok::Finally: return;
            case Tok::Eof: fail(seUnexpectedEnd, QString(), m_tok.pos);
            default: fail(seExpected, tokenText(Tok::Semi), m_tok.pos);
            }
        }
    }
}

void Compiler::statement()
{
    DepthGuard guard(*this, m_tok.pos);
    // The default position for instructions emitted without their own, so a run error in them
    // points at the start of this statement.
    m_curPos = m_tok.pos;
    switch (m_tok.tok) {
    case Tok::Begin:
        next();
        statements();
        expect(Tok::End);
        return;
    case Tok::If: ifStatement(); return;
    case Tok::Case: caseStatement(); return;
    case Tok::For: forStatement(); return;
    case Tok::While: whileStatement(); return;
    case Tok::Repeat: repeatStatement(); return;
    case Tok::Try: tryStatement(); return;
    case Tok::Ident: {
        Symbol s;
        // A reference into the current token, valid only until next() replaces it; both uses below
        // come before that.
        const QString& k = m_tok.key;
        bool jumpWord = k == QLatin1String("EXIT") || k == QLatin1String("BREAK") || k == QLatin1String("CONTINUE");
        // The three jump words are ordinary names. If the script declares its own Exit or Break,
        // find returns that symbol and the name is treated like any other.
        if (jumpWord && find(k, s, true) && s.kind == SymKind::Native
            && (s.native->intrinsic == inExit || s.native->intrinsic == inBreak
                || s.native->intrinsic == inContinue)) {
            int pos = m_tok.pos;
            int which = s.native->intrinsic;
            next();
            // Exit(x) is the assignment to Result followed by the jump; Exit() with nothing inside
            // is the plain Exit.
            if (which == inExit && accept(Tok::LParen)) {
                if (m_tok.tok != Tok::RParen) {
                    if (!m_fn->fn->sig.result)
                        fail(seWrongArgumentCount, QStringLiteral("Exit"), pos);
                    Expr e = expression();
                    convertTo(e, m_fn->fn->sig.result, e.pos);
                    bool c = e.isConst;
                    materialize(e);
                    // An aggregate is copied before it is stored, or the result would share its
                    // object with the variable it was read from.
                    if (isAggregate(m_fn->fn->sig.result) && !c)
                        put(Op::CopyAgg);
                    put(Op::StoreLocal, m_fn->fn->resultSlot, 0, pos);
                }
                expect(Tok::RParen);
            }
            jumpOut(which, pos);
            return;
        }
        assignmentOrCall();
        return;
    }
    case Tok::Semi:
    case Tok::End:
    case Tok::Else:
    case Tok::Until:
    case Tok::Except:
    case Tok::Finally: return; // empty statement
    case Tok::Unsupported: fail(seNotSupported, m_tok.text, m_tok.pos);
    default: unexpected();
    }
}

void Compiler::assignmentOrCall()
{
    // Asks for a reference, so a plain variable has emitted no code yet and an element or field
    // has left a reference on the stack. Which of these it is decides below what the value is
    // stored with.
    Desig d = designator(true);
    if (m_tok.tok == Tok::Assign) {
        int pos = m_tok.pos;
        next();
        switch (d.state) {
        case Desig::Direct:
        case Desig::Ref: {
            // d.sym is still the variable at the root of the designator, so elements and fields of
            // a const parameter are refused as well.
            if (d.sym.readOnly)
                fail(seCannotAssign, d.name, d.pos);
            Expr e = expression();
            convertTo(e, d.type, e.pos);
            bool c = e.isConst;
            materialize(e);
            if (isAggregate(d.type) && !c)
                put(Op::CopyAgg, 0, 0, pos);
            // A plain variable is stored by its slot. Otherwise the reference was pushed before
            // the value, and StoreRef takes the two together.
            if (d.state == Desig::Direct)
                emitStore(d.sym, d.pos);
            else
                put(Op::StoreRef, 0, 0, pos);
            return;
        }
        case Desig::StrChar: {
            Expr e = expression();
            convertTo(e, &Types().Char, e.pos);
            materialize(e);
            // Three things are on the stack by now: the reference to the string, the index and the
            // new character.
            put(Op::StoreChar, 0, 0, d.pos);
            return;
        }
        case Desig::Prop: {
            if (!d.prop->set.impl)
                fail(seCannotAssign, d.name, d.pos);
            Expr e = expression();
            convertTo(e, d.prop->type, e.pos);
            materialize(e);
            // The setter's arguments were pushed in order: the object, the index if there is one,
            // the value. That makes 3 with an index and 2 without.
            put(Op::CallNative, nativeIndex(&d.prop->set), d.propIndexed ? 3 : 2, d.pos);
            return;
        }
        default: fail(seCannotAssign, d.name, d.pos);
        }
    }
    // A routine without a result is complete once designator has emitted its call.
    if (d.state == Desig::Proc)
        return;
    // A name nobody declares, standing alone, is a misspelt routine.
    if (d.state == Desig::Direct && d.sym.storage == Storage::Host && d.type->kind == Kind::Unknown)
        fail(seUnknownIdentifier, d.name, d.pos);
    // A function called as a statement leaves a result that has to be removed, or the stack would
    // grow with each call. A call folded to a constant has pushed nothing, so there is nothing to
    // pop.
    if (d.state == Desig::Val && d.isCall) {
        if (!d.val.isConst)
            put(Op::Pop);
        return;
    }
    if (m_tok.tok == Tok::Eof)
        fail(seUnexpectedEnd, QString(), m_tok.pos);
    fail(seExpected, tokenText(Tok::Assign), m_tok.pos);
}

void Compiler::condition()
{
    Expr e = expression();
    // Unknown is let through; whether the value is a Boolean shows only at run time. The value is
    // left on the stack for the jump that the caller emits next.
    if (e.type->kind != Kind::Boolean && e.type->kind != Kind::Unknown)
        fail(seTypeMismatch, mismatchText(&Types().Boolean, e.type), e.pos);
    materialize(e);
}

void Compiler::ifStatement()
{
    next();
    condition();
    int jFalse = put(Op::JmpFalse);
    expect(Tok::Then);
    statement();
    if (accept(Tok::Else)) {
        // The jump over the else part is emitted before jFalse is patched, so that a false
        // condition lands behind it, at the first instruction of the else part.
        int jEnd = put(Op::Jmp);
        patch(jFalse);
        statement();
        patch(jEnd);
    } else {
        patch(jFalse);
    }
}

void Compiler::caseStatement()
{
    next();
    Expr sel = expression();
    if (!isOrdinal(sel.type) && !isStringType(sel.type) && sel.type->kind != Kind::Unknown)
        fail(seOrdinalExpected, QString(), sel.pos);
    // The selector stays on the stack through all label tests, each of which compares a copy made
    // by Dup. It is popped at the start of the branch taken, or after the last test if no label
    // matched.
    materialize(sel);
    expect(Tok::Of);
    std::vector<int> endJumps;
    auto label = [&]() {
        Expr e = constExpression();
        if (!binaryType(BinOp::Eq, sel.type, e.type))
            fail(seTypeMismatch, mismatchText(sel.type, e.type), e.pos);
        return e;
    };
    while (m_tok.tok != Tok::End && m_tok.tok != Tok::Else) {
        std::vector<int> hits;
        for (;;) {
            Expr lo = label();
            // Labels are constants and have emitted no code so far, so the copy of the selector
            // can be pushed first and the bound after it.
            put(Op::Dup);
            if (accept(Tok::DotDot)) {
                Expr hi = label();
                materialize(lo);
                // A range takes two tests. For 3..5 a selector of 2 fails the first and jumps to
                // the next label; 7 passes the first, fails the second and falls through to the
                // next label; 4 passes both and jumps to the branch.
                put(Op::Binary, int(BinOp::Ge), 0, lo.pos);
                int jNext = put(Op::JmpFalse);
                put(Op::Dup);
                materialize(hi);
                put(Op::Binary, int(BinOp::Le), 0, hi.pos);
                hits.push_back(put(Op::JmpTrue));
                patch(jNext);
            } else {
                materialize(lo);
                put(Op::Binary, int(BinOp::Eq), 0, lo.pos);
                hits.push_back(put(Op::JmpTrue));
            }
            if (!accept(Tok::Comma))
                break;
        }
        expect(Tok::Colon);
        // Reached when none of this branch's labels matched; it leads past the statement to the
        // tests of the next branch.
        int skip = put(Op::Jmp);
        for (int h : hits)
            patch(h);
        // Popped before the statement and not after it, so that an Exit or Break inside the branch
        // leaves no selector behind.
        put(Op::Pop);
        statement();
        endJumps.push_back(put(Op::Jmp));
        patch(skip);
        if (!accept(Tok::Semi))
            break;
    }
    // Only the path on which nothing matched gets here with the selector still on the stack;
    // finished branches jump past it.
    put(Op::Pop);
    if (accept(Tok::Else))
        statements();
    expect(Tok::End);
    for (int j : endJumps)
        patch(j);
}

void Compiler::forStatement()
{
    next();
    int vpos = m_tok.pos;
    QString key;
    QString name = expectIdent(&key);
    Symbol v;
    // The control variable has to be a plain, writable local or global. A var parameter or a host
    // variable is refused.
    if (!find(key, v, false) || v.kind != SymKind::Var
        || (v.storage != Storage::Local && v.storage != Storage::Global) || v.readOnly)
        fail(seVariableRequired, name, vpos);
    if (!isOrdinal(v.type))
        fail(seOrdinalExpected, name, vpos);
    expect(Tok::Assign);
    Expr first = expression();
    convertTo(first, v.type, first.pos);
    materialize(first);
    // The start value is stored before the end value is evaluated, so an end expression that uses
    // the variable sees the new value.
    emitStore(v, vpos);
    bool down = false;
    if (accept(Tok::Downto))
        down = true;
    else
        expect(Tok::To);
    Expr last = expression();
    convertTo(last, v.type, last.pos);
    materialize(last);
    // The end value is computed once and kept in a slot of its own. Later changes to the variables
    // it came from do not move the end, and nested loops do not disturb each other.
    int limit = newSlot(v.type);
    put(Op::StoreLocal, limit);
    emitLoad(v, vpos);
    put(Op::LoadLocal, limit);
    // Tested once before the first turn: "for i := 5 to 3" compares 5 > 3 and skips the body
    // altogether. Counting down uses the opposite comparison.
    put(Op::Binary, int(down ? BinOp::Lt : BinOp::Gt));
    int jEnd = put(Op::JmpTrue);
    expect(Tok::Do);
    int body = here();
    // Remembers how many try blocks are open at this point, so that Break and Continue close just
    // those opened inside the loop.
    m_fn->loops.push_back(LoopCtx{{}, {}, m_fn->tries.size()});
    statement();
    LoopCtx loop = std::move(m_fn->loops.back());
    m_fn->loops.pop_back();
    // Continue goes to the check for the last value below, so the variable is still stepped.
    for (int j : loop.continues)
        patch(j);
    // Stop at the last value before stepping, so the loop never runs past
    // the end of the variable's range.
    emitLoad(v, vpos);
    put(Op::LoadLocal, limit);
    put(Op::Binary, int(BinOp::Eq));
    int jLast = put(Op::JmpTrue);
    emitRef(v, nullptr, vpos);
    put(Op::PushInt, down ? -1 : 1);
    put(Op::IncRef, typeIndex(v.type));
    // Jumps behind the first test, which need not be repeated since the equality check has decided
    // already. From 1 to 3 the body runs for 1, 2 and 3, and the variable ends at 3, not 4.
    put(Op::Jmp, body);
    patch(jEnd);
    patch(jLast);
    for (int j : loop.breaks)
        patch(j);
}

void Compiler::whileStatement()
{
    next();
    int top = here();
    condition();
    int jEnd = put(Op::JmpFalse);
    expect(Tok::Do);
    m_fn->loops.push_back(LoopCtx{{}, {}, m_fn->tries.size()});
    statement();
    LoopCtx loop = std::move(m_fn->loops.back());
    m_fn->loops.pop_back();
    // The target lies behind us, at the condition, so it is written directly; patch serves jumps
    // that lead to the current place.
    for (int j : loop.continues)
        m_prog->code[size_t(j)].a = top;
    put(Op::Jmp, top);
    patch(jEnd);
    for (int j : loop.breaks)
        patch(j);
}

void Compiler::repeatStatement()
{
    next();
    int top = here();
    m_fn->loops.push_back(LoopCtx{{}, {}, m_fn->tries.size()});
    statements();
    expect(Tok::Until);
    // The loop is closed before the condition is parsed, and Continue lands on the condition, so a
    // repeat loop still tests its end after a Continue.
    LoopCtx loop = std::move(m_fn->loops.back());
    m_fn->loops.pop_back();
    for (int j : loop.continues)
        patch(j);
    condition();
    // until ends the loop when true, hence the jump back on false.
    put(Op::JmpFalse, top);
    for (int j : loop.breaks)
        patch(j);
}

void Compiler::tryStatement()
{
    int pos = m_tok.pos;
    next();
    Tok kind = Tok::Except;
    // The instruction that opens the try differs for except and finally and comes before the body,
    // so the kind has to be known ahead of parsing.
    if (!scanTryKind(kind))
        fail(seExpected, tokenText(Tok::Except), pos);
    bool isExcept = kind == Tok::Except;
    int tryAt = put(isExcept ? Op::TryExcept : Op::TryFinally, 0, 0, pos);
    // While the body is parsed, this entry tells jumpOut what an Exit, Break or Continue has to
    // close on its way out.
    m_fn->tries.push_back(TryCtx{isExcept ? TryCtx::BodyExcept : TryCtx::BodyFinally, {}});
    statements();
    TryCtx body = std::move(m_fn->tries.back());
    m_fn->tries.pop_back();
    expect(kind);
    put(Op::PopTry);
    if (isExcept) {
        // Without an exception the handler is skipped. The try instruction itself is given the
        // address right behind this jump, where the handler begins.
        int jEnd = put(Op::Jmp);
        patch(tryAt);
        if (isWord("ON"))
            fail(seNotSupported, QStringLiteral("on"), m_tok.pos);
        m_fn->tries.push_back(TryCtx{TryCtx::ExceptBlock, {}});
        statements();
        m_fn->tries.pop_back();
        put(Op::EndExcept);
        expect(Tok::End);
        patch(jEnd);
    } else {
        // The block has three ways in but is emitted once. Normal flow passes through this
        // instruction with 0; an exception arrives just behind it; jumps out of the body come
        // through their own EnterFinally with 1 and a place to return to.
        put(Op::EnterFinally, 0);
        patch(tryAt);
        for (int j : body.finallyJumps)
            patch(j);
        // Marks the block itself, so that jumpOut can refuse to leave it by Exit, or by Break or
        // Continue of a loop around it.
        m_fn->tries.push_back(TryCtx{TryCtx::FinallyBlock, {}});
        statements();
        m_fn->tries.pop_back();
        put(Op::EndFinally);
        expect(Tok::End);
    }
}

void Compiler::jumpOut(int intrinsic, int pos)
{
    // Exit leaves all open try blocks of the routine. Break and Continue stop at the depth noted
    // by the innermost loop: with tryDepth 1 and three blocks open, entries 2 and 1 are closed and
    // entry 0 stays.
    size_t boundary = 0;
    QString word = intrinsic == inBreak ? QStringLiteral("Break")
                   : intrinsic == inContinue ? QStringLiteral("Continue") : QStringLiteral("Exit");
    if (intrinsic != inExit) {
        if (m_fn->loops.empty())
            fail(seNotAllowedHere, word, pos);
        boundary = m_fn->loops.back().tryDepth;
    }
    // From the innermost block outwards, the order in which they were opened reversed.
    for (size_t i = m_fn->tries.size(); i-- > boundary;) {
        TryCtx& t = m_fn->tries[i];
        switch (t.kind) {
        case TryCtx::BodyExcept: put(Op::PopTry, 0, 0, pos); break;
        case TryCtx::ExceptBlock: put(Op::EndExcept, 0, 0, pos); break;
        case TryCtx::BodyFinally: {
            put(Op::PopTry, 0, 0, pos);
            // Leaving through a finally takes a detour: this EnterFinally is given, as its second
            // number, the address behind the jump below, so that after the block the run comes
            // back here and goes on closing the outer blocks.
            int enter = put(Op::EnterFinally, 1, 0, pos);
            t.finallyJumps.push_back(put(Op::Jmp, 0, 0, pos));
            m_prog->code[size_t(enter)].b = here();
            break;
        }
        case TryCtx::FinallyBlock: fail(seNotAllowedHere, word, pos);
        }
    }
    // Emitted after all blocks are closed. The target is not known yet, so the jump is filed with
    // the loop or the routine, which patches it at its end.
    int j = put(Op::Jmp, 0, 0, pos);
    if (intrinsic == inBreak)
        m_fn->loops.back().breaks.push_back(j);
    else if (intrinsic == inContinue)
        m_fn->loops.back().continues.push_back(j);
    else
        m_fn->exits.push_back(j);
}

// ---- expressions ----------------------------------------------------------------

void Compiler::materialize(Expr& e)
{
    // A value that is no constant was pushed when it was parsed. Calling this twice does no harm
    // either, because the flag is cleared below.
    if (!e.isConst)
        return;
    // Plain integers, the empty value and everything else take separate instructions; only the
    // last needs an entry in the constant table.
    if (e.value.tag() == Tag::Int)
        put(Op::PushInt, qint32(e.value.asInt()), 0, e.pos);
    else if (e.value.tag() == Tag::Empty)
        put(Op::PushEmpty, 0, 0, e.pos);
    else
        put(Op::PushConst, constIndex(e.value), 0, e.pos);
    // Only the flag changes. value stays readable, and binary and setConstructor use it afterwards
    // to fold what has already been emitted.
    e.isConst = false;
}

bool Compiler::assignable(const TypeInfo* from, const TypeInfo* to, const Expr* e) const
{
    switch (to->kind) {
    case Kind::Integer: return from->kind == Kind::Integer;
    case Kind::Float: return isNumericType(from);
    case Kind::Boolean: return from->kind == Kind::Boolean;
    case Kind::Char:
        // The second case is for constants: a string constant of exactly one character also fits a
        // Char. It needs the expression itself, as the type alone does not tell the length.
        return from->kind == Kind::Char
               || (e && e->isConst && from->kind == Kind::String && e->value.asString().size() == 1);
    case Kind::String: return isStringType(from);
    case Kind::Enum: return from->kind == Kind::Enum && sameType(from, to);
    case Kind::Set: return from->kind == Kind::Set && sameType(from, to);
    case Kind::Array:
        // An open array parameter takes a static array of the same element type, whatever its
        // bounds.
        if (to->open && from->kind == Kind::Array && !from->dynamic && sameType(from->elem, to->elem))
            return true; // the elements of a static array, indexed from 0
        if (to->dynamic)
            return from->kind == Kind::Nil || (from->kind == Kind::Array && from->dynamic && sameType(from, to));
        // Static arrays, like records below, have to come from the same TypeInfo; equal shape is
        // not enough.
        return from == to;
    case Kind::Record: return from == to;
    case Kind::Class: return from->kind == Kind::Nil || (from->kind == Kind::Class && from->cls == to->cls);
    default: return false;
    }
}

// Brings an expression to a wanted type, or reports a mismatch. It acts on the value on top of the
// stack, so it has to be called right after the expression is parsed and before anything else is
// pushed. The caller materializes afterwards.
void Compiler::convertTo(Expr& e, const TypeInfo* t, int pos)
{
    // An Unknown target, such as an undeclared host variable, takes any value unchanged.
    if (t->kind == Kind::Unknown)
        return;
    if (e.type->kind == Kind::Void)
        fail(seExpected, QStringLiteral("expression"), pos);
    if (e.type->kind == Kind::Unknown) {
        // The source type shows only at run time, so the check goes into the code. From here on
        // the expression counts as having the wanted type.
        put(Op::Coerce, typeIndex(t), 0, pos);
        e.type = t;
        return;
    }
    if (!assignable(e.type, t, &e))
        fail(seTypeMismatch, mismatchText(t, e.type), pos);
    // Constants are converted at once and emit no code; a value that cannot be converted is thus
    // reported by the compiler and not by the run.
    if (e.isConst) {
        Value v = e.value;
        if (!coerce(v, t))
            fail(seTypeMismatch, mismatchText(t, e.type), pos);
        e.value = v;
    } else if (needsConversion(e.type, t)) {
        put(Op::Coerce, typeIndex(t), 0, pos);
    }
    e.type = t;
}

Compiler::Expr Compiler::constExpression()
{
    Expr e = expression();
    if (!e.isConst)
        fail(seConstantExpected, QString(), e.pos);
    return e;
}

Compiler::Expr Compiler::expression()
{
    // Parentheses, arguments and indexes all come back here, so this guard bounds how deep
    // expressions can nest.
    DepthGuard guard(*this, m_tok.pos);
    return binaryLevel(0);
}

namespace {

// Pascal's precedence levels: 0 relations, 1 adding, 2 multiplying operators.
bool operatorAt(int level, Tok t, BinOp& op)
{
    static const struct {
        Tok tok;
        BinOp op;
        int level;
    } table[] = {
        {Tok::Eq, BinOp::Eq, 0}, {Tok::Ne, BinOp::Ne, 0}, {Tok::Lt, BinOp::Lt, 0}, {Tok::Le, BinOp::Le, 0},
        {Tok::Gt, BinOp::Gt, 0}, {Tok::Ge, BinOp::Ge, 0}, {Tok::In, BinOp::In, 0},
        {Tok::Plus, BinOp::Add, 1}, {Tok::Minus, BinOp::Sub, 1}, {Tok::Or, BinOp::Or, 1}, {Tok::Xor, BinOp::Xor, 1},
        {Tok::Star, BinOp::Mul, 2}, {Tok::Slash, BinOp::FDiv, 2}, {Tok::Div, BinOp::IDiv, 2},
        {Tok::Mod, BinOp::Mod, 2}, {Tok::And, BinOp::And, 2}, {Tok::Shl, BinOp::Shl, 2}, {Tok::Shr, BinOp::Shr, 2},
    };
    // The token alone is not enough: the level has to match too, so binaryLevel takes only
    // operators of its own precedence and leaves the others to its caller.
    for (const auto& e : table)
        if (e.tok == t && e.level == level) {
            op = e.op;
            return true;
        }
    return false;
}

} // namespace

Compiler::Expr Compiler::operand(int level)
{
    // An operand is a whole expression of the next tighter level. In 1 + 2 * 3 the adding level
    // reads 1, then asks for an operand, and the multiplying level returns 2 * 3 as one. Operands
    // of the tightest level are factors.
    return level >= 2 ? factor() : binaryLevel(level + 1);
}

Compiler::Expr Compiler::binaryLevel(int level)
{
    Expr left = operand(level);
    for (;;) {
        BinOp op;
        if (!operatorAt(level, m_tok.tok, op))
            return left;
        int opPos = m_tok.pos;
        next();
        // With a Boolean or Unknown left side, and and or may skip the right side. With integers
        // they work on bits and need both sides, so they take the general way.
        if ((op == BinOp::And || op == BinOp::Or)
            && (left.type->kind == Kind::Boolean || left.type->kind == Kind::Unknown)) {
            shortCircuit(op, left, opPos, level);
            continue;
        }
        // Noted before the left side is pushed, so that folding can remove that push again.
        // leftConst has to be saved too, since materialize clears the flag.
        int mark = here();
        bool leftConst = left.isConst;
        // The left value must be on the stack before the right operand emits its code, even though
        // it may turn out later that both are constants.
        materialize(left);
        Expr right = operand(level);
        binary(op, left, leftConst, mark, std::move(right), opPos);
        if (level == 0) // relations do not chain
            return left;
    }
}

void Compiler::operatorMismatch(BinOp op, const Expr& left, const Expr& right, int pos)
{
    fail(seTypeMismatch, typeName(left.type) + QLatin1Char(' ') + opText(op) + QLatin1Char(' ') + typeName(right.type),
         pos);
}

void Compiler::binary(BinOp op, Expr& left, bool leftWasConst, int mark, Expr right, int opPos)
{
    const TypeInfo* rt = binaryType(op, left.type, right.type);
    if (!rt)
        operatorMismatch(op, left, right, opPos);
    // Both sides constant: the push of the left side is cut off and the result is computed now.
    // The outcome is a constant again, so 1 + 2 + 3 folds step by step.
    if (leftWasConst && right.isConst) {
        truncate(mark);
        try {
            left.value = binaryOp(op, left.value, right.value);
        } catch (const RunError& e) {
            // An operation that fails on constants becomes a compile error at the operator.
            fail(e.code, e.param, opPos);
        }
        left.isConst = true;
        left.type = rt;
        return;
    }
    materialize(right);
    put(Op::Binary, int(op), 0, opPos);
    left.isConst = false;
    left.value = Value();
    left.type = rt;
}

void Compiler::shortCircuit(BinOp op, Expr& left, int opPos, int level)
{
    const TypeInfo* boolean = &Types().Boolean;
    // A constant left side has emitted nothing. "False and x" is decided and stays False; "True
    // and x" is simply x. The right side is parsed in both cases, so mistakes in it are still
    // reported.
    if (left.isConst && left.value.tag() == Tag::Bool) {
        bool decided = op == BinOp::And ? !left.value.asBool() : left.value.asBool();
        int mark = here();
        Expr right = operand(level);
        if (!binaryType(op, left.type, right.type))
            operatorMismatch(op, left, right, opPos);
        if (decided) {
            // Removes the code of the right side, which can no longer influence the result.
            truncate(mark);
            return;
        }
        // The expression is now the right side alone, without an operator that would check it, so
        // an Unknown value has to be made a Boolean here.
        if (right.type->kind == Kind::Unknown) {
            put(Op::Coerce, typeIndex(boolean), 0, opPos);
            right.type = boolean;
        }
        left = std::move(right);
        return;
    }
    materialize(left);
    // The left value stays on the stack whether or not the jump is taken. Taken, it is the result;
    // not taken, the right value joins it and Binary makes one of the two. Both ways reach the
    // patched place with one value.
    int jump = put(op == BinOp::And ? Op::JmpFalseKeep : Op::JmpTrueKeep, 0, 0, opPos);
    Expr right = operand(level);
    const TypeInfo* rt = binaryType(op, left.type, right.type);
    if (!rt)
        operatorMismatch(op, left, right, opPos);
    materialize(right);
    put(Op::Binary, int(op), 0, opPos);
    patch(jump);
    left.isConst = false;
    left.value = Value();
    left.type = rt;
}

Compiler::Expr Compiler::factor()
{
    Expr e;
    e.pos = m_tok.pos;
    const BuiltinTypes& T = Types();
    auto literal = [&](const TypeInfo* type, Value v) {
        e.isConst = true;
        e.type = type;
        e.value = std::move(v);
        next();
        return e;
    };
    switch (m_tok.tok) {
    case Tok::Int: {
        qint64 v = m_tok.intValue;
        // A literal is an Integer as long as it fits into 32 bits: 2147483647 is one, 2147483648
        // is an Int64.
        if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max())
            return literal(&T.Integer, Value::fromInt(qint32(v)));
        return literal(&T.Int64, Value::fromInt64(v));
    }
    case Tok::Float: return literal(&T.Double, Value::fromDouble(m_tok.floatValue));
    case Tok::Str:
        // A quoted text of one character is a Char, which assignable and needsConversion let into
        // a String where one is wanted. An empty text is a String.
        if (m_tok.str.size() == 1)
            return literal(&T.Char, Value::fromChar(m_tok.str.at(0).unicode()));
        return literal(&T.String, Value::fromString(m_tok.str));
    case Tok::Nil: return literal(&T.Nil, Value());
    case Tok::LParen: {
        next();
        Expr inner = expression();
        expect(Tok::RParen);
        // Returned unchanged, so parentheses around a constant do not stop folding.
        return inner;
    }
    case Tok::Not:
    case Tok::Minus: {
        UnOp op = m_tok.tok == Tok::Not ? UnOp::Not : UnOp::Neg;
        next();
        // A chain of signs or nots calls factor directly and passes by the guard in expression, so
        // it needs one here.
        DepthGuard guard(*this, e.pos);
        // Takes a single factor, so the sign or not binds tighter than any binary operator: "not a
        // = b" means (not a) = b.
        Expr operand = factor();
        const TypeInfo* rt = unaryType(op, operand.type);
        if (!rt)
            fail(seTypeMismatch, (op == UnOp::Not ? QStringLiteral("not ") : QStringLiteral("- "))
                                     + typeName(operand.type), e.pos);
        if (operand.isConst) {
            try {
                operand.value = unaryOp(op, operand.value);
            } catch (const RunError& err) {
                fail(err.code, err.param, e.pos);
            }
        } else {
            put(Op::Unary, int(op), 0, e.pos);
        }
        operand.type = rt;
        operand.pos = e.pos;
        return operand;
    }
    case Tok::Plus: {
        next();
        DepthGuard guard(*this, e.pos);
        Expr operand = factor();
        // The sign changes nothing and emits nothing; it only has to stand before a number.
        if (!isNumericType(operand.type) && operand.type->kind != Kind::Unknown)
            fail(seTypeMismatch, QStringLiteral("+ ") + typeName(operand.type), e.pos);
        return operand;
    }
    case Tok::LBracket: return setConstructor();
    case Tok::Ident: {
        Desig d = designator(false);
        return desigValue(d);
    }
    case Tok::Caret:
    case Tok::At:
    case Tok::Unsupported: fail(seNotSupported, tokenSource(), m_tok.pos);
    default: unexpected();
    }
}

Compiler::Expr Compiler::setConstructor()
{
    int pos = m_tok.pos;
    next();
    int mark = here();
    // The set has to lie on the stack before the first element is added to it, but its constant
    // part is known only at the end. So an empty set is pushed first and its table entry is
    // replaced below.
    int pushAt = put(Op::PushConst, constIndex(Value::fromHeap(Tag::Set, nullptr)), 0, pos);
    std::bitset<256> bits;
    bool dynamicParts = false;
    const TypeInfo* elemType = nullptr;
    auto check = [&](const Expr& e) {
        if (!isOrdinal(e.type) && e.type->kind != Kind::Unknown)
            fail(seOrdinalExpected, QString(), e.pos);
        if (e.type->kind == Kind::Unknown)
            return;
        // The first element with a known type sets the element type; later ones have to be of the
        // same kind, and enumerations of the same enumeration.
        if (!elemType)
            elemType = e.type;
        else if (e.type->kind != elemType->kind || (e.type->kind == Kind::Enum && !sameType(e.type, elemType)))
            fail(seTypeMismatch, mismatchText(elemType, e.type), e.pos);
    };
    auto constBit = [&](const Expr& e) {
        qint64 o = ordinalValue(e.value);
        if (o < 0 || o > 255)
            fail(seOutOfRange, QString(), e.pos);
        return o;
    };
    if (m_tok.tok != Tok::RBracket) {
        do {
            Expr lo = expression();
            check(lo);
            if (accept(Tok::DotDot)) {
                // The lower bound must be pushed before the upper one emits code. If both turn out
                // constant, the push is cut off again and the bits are set directly.
                int rangeMark = here();
                bool loConst = lo.isConst;
                materialize(lo);
                Expr hi = expression();
                check(hi);
                if (loConst && hi.isConst) {
                    truncate(rangeMark);
                    // A range whose upper end is smaller, such as 5..3, adds nothing.
                    for (qint64 o = constBit(lo); o <= constBit(hi); ++o)
                        bits.set(size_t(o));
                } else {
                    materialize(hi);
                    put(Op::SetAddRange, 0, 0, lo.pos);
                    dynamicParts = true;
                }
            } else if (lo.isConst) {
                bits.set(size_t(constBit(lo)));
            } else {
                // The element was pushed by its expression and lies on top of the set, which
                // SetAdd extends.
                put(Op::SetAdd, 0, 0, lo.pos);
                dynamicParts = true;
            }
        } while (accept(Tok::Comma));
    }
    expect(Tok::RBracket);
    // Stays in place for [] and for a set whose elements are all of Unknown type.
    const TypeInfo* st = &Types().EmptySet;
    if (elemType)
        st = setOf(elemType->kind == Kind::Integer ? &Types().Byte : elemType, pos);
    Value constant;
    if (bits.any()) {
        auto* s = new SetObj;
        s->bits = bits;
        constant = Value::fromHeap(Tag::Set, s);
    } else {
        constant = Value::fromHeap(Tag::Set, nullptr);
    }
    Expr e;
    e.pos = pos;
    e.type = st;
    // No element depends on the run: the push goes away and the whole set becomes a constant,
    // which allows it in a const section.
    if (!dynamicParts) {
        truncate(mark);
        e.isConst = true;
        e.value = constant;
        return e;
    }
    // In [1, x, 5..7] the entry becomes 1, 5, 6, 7 and the code adds just x. The entry belongs to
    // this push alone, because constIndex does not share entries.
    m_prog->consts[size_t(m_prog->code[size_t(pushAt)].a)] = constant;
    return e;
}

// ---- designators ----------------------------------------------------------------

Compiler::Desig Compiler::designator(bool wantRef)
{
    // Copied because next() replaces the current token. lowHigh, which has to look one token
    // further itself, calls designatorFrom with its own copy.
    Token ident = m_tok;
    next();
    return designatorFrom(ident, wantRef);
}

Compiler::Desig Compiler::designatorFrom(const Token& ident, bool wantRef)
{
    Desig d;
    d.pos = ident.pos;
    d.name = ident.text;
    // F := value inside function F sets its result.
    if (wantRef && m_fn && m_fn->fn->sig.result && !m_fn->key.isEmpty() && ident.key == m_fn->key
        && m_tok.tok == Tok::Assign) {
        // This holds only with := directly behind the name. Any other use of F inside F, even with
        // an index behind it, is a call.
        d.state = Desig::Direct;
        d.sym = m_fn->scope.value(resultKey());
        d.type = d.sym.type;
        return d;
    }
    bool callFollows = m_tok.tok == Tok::LParen;
    Symbol sym;
    if (!find(ident.key, sym, callFollows)) {
        // Something called with parentheses has to exist; a bare unknown name is taken as a host
        // variable instead.
        if (callFollows)
            fail(seUnknownIdentifier, ident.text, ident.pos);
        sym = hostSymbol(ident.key, ident.text);
    }
    switch (sym.kind) {
    case SymKind::Var:
        d.state = Desig::Direct;
        d.sym = sym;
        d.type = sym.type;
        // If a reference is wanted, a variable emits nothing yet, so that an assignment can store
        // into it without loading it first.
        if (!wantRef)
            toValue(d);
        break;
    case SymKind::Const:
        d.state = Desig::Val;
        d.type = sym.type;
        d.val.type = sym.type;
        d.val.isConst = true;
        // The constant's value is carried along unemitted, so expressions made of named constants
        // can be folded.
        d.val.value = sym.value;
        d.val.pos = ident.pos;
        break;
    case SymKind::Func:
    case SymKind::Native: callRoutine(sym, ident.text, ident.pos, d); break;
    case SymKind::Type: typeDesignator(sym.type, ident.pos, d); break;
    }
    selectors(d, wantRef);
    return d;
}

void Compiler::selectors(Desig& d, bool wantRef)
{
    for (;;) {
        if (m_tok.tok == Tok::LBracket || m_tok.tok == Tok::Dot) {
            // A property followed by a further selector has to be read first; the selector then
            // works on the value it returned.
            if (d.state == Desig::Prop)
                toValue(d);
            if (d.state == Desig::StrChar || d.state == Desig::Proc)
                unexpected();
            if (accept(Tok::Dot)) {
                memberStep(d, wantRef);
                continue;
            }
            int pos = m_tok.pos;
            next();
            // a[i, j] is treated as a[i][j]: each index is applied to the result of the one
            // before.
            for (;;) {
                indexStep(d, wantRef, pos);
                pos = m_tok.pos;
                if (!accept(Tok::Comma))
                    break;
                if (d.state == Desig::Prop)
                    toValue(d);
                if (d.state == Desig::StrChar)
                    unexpected();
            }
            expect(Tok::RBracket);
        } else if (m_tok.tok == Tok::Caret || m_tok.tok == Tok::At) {
            fail(seNotSupported, tokenSource(), m_tok.pos);
        } else {
            return;
        }
    }
}

void Compiler::indexStep(Desig& d, bool wantRef, int pos)
{
    const TypeInfo* t = d.type;
    const BuiltinTypes& T = Types();
    if (t->kind == Kind::Class) {
        auto it = t->cls->properties.constFind(t->cls->defaultProperty);
        if (it == t->cls->properties.constEnd())
            fail(seTypeMismatch, QStringLiteral("array expected"), pos);
        // The object goes onto the stack before the index, the order in which getter and setter
        // expect them.
        toValue(d);
        Expr index = expression();
        convertTo(index, it->indexType, index.pos);
        materialize(index);
        // Nothing is called yet, because an assignment may follow, which needs the setter and not
        // the getter.
        d.state = Desig::Prop;
        d.prop = &it.value();
        d.propIndexed = true;
        d.type = it->type;
        if (!wantRef)
            toValue(d);
        return;
    }
    // Only a variable, or a part of one, can be indexed by reference. A function result or
    // property value is indexed as a value even when a reference was asked for.
    bool asRef = wantRef && (d.state == Desig::Direct || d.state == Desig::Ref);
    if (t->kind == Kind::Array) {
        if (asRef) {
            // The reference has to be on the stack before the index expression emits its code.
            // With d already a Ref it is there from the step before.
            if (d.state == Desig::Direct)
                emitRef(d.sym, nullptr, d.pos);
            d.state = Desig::Ref;
        } else {
            toValue(d);
            materialize(d.val);
        }
        Expr index = expression();
        if (t->dynamic) {
            if (!isIntegerType(index.type) && index.type->kind != Kind::Unknown)
                fail(seTypeMismatch, mismatchText(&T.Integer, index.type), index.pos);
        } else if (index.type->kind != Kind::Unknown) {
            const TypeInfo* it = t->indexType;
            // The index must be of the kind the array was declared with; for enumerations it must
            // be the same one. Integer types of different width are of one kind and pass.
            bool fits = isOrdinal(index.type) && index.type->kind == it->kind
                        && (it->kind != Kind::Enum || sameType(index.type, it));
            if (!fits)
                fail(seTypeMismatch, mismatchText(it, index.type), index.pos);
            // A constant index is checked against the bounds here; others are left to the run.
            if (index.isConst) {
                qint64 o = ordinalValue(index.value);
                if (o < t->lo || o > t->hi)
                    fail(seOutOfRange, QString::number(o), index.pos);
            }
        }
        materialize(index);
        // The lower bound travels with the instruction so that the index can be counted from it:
        // with array[5..9] index 7 means element 2. Dynamic arrays start at 0.
        put(asRef ? Op::RefIndex : Op::Index, t->dynamic ? 0 : qint32(t->lo), 0, pos);
        d.state = asRef ? Desig::Ref : Desig::Val;
        d.val = Expr();
        d.type = t->elem;
        d.val.type = t->elem;
        return;
    }
    if (t->kind == Kind::String) {
        if (asRef) {
            if (d.state == Desig::Direct)
                emitRef(d.sym, nullptr, d.pos);
        } else {
            toValue(d);
            // A string constant has not been pushed yet, and it has to be below the index.
            materialize(d.val);
        }
        Expr index = expression();
        convertTo(index, &T.Integer, index.pos);
        materialize(index);
        d.type = &T.Char;
        if (asRef) {
            // Reference and index both stay on the stack and no character is read.
            // assignmentOrCall completes this state with StoreChar; toValue and toRef refuse it.
            d.state = Desig::StrChar;
            return;
        }
        put(Op::IndexStr, 0, 0, pos);
        d.state = Desig::Val;
        d.val = Expr();
        d.val.type = &T.Char;
        return;
    }
    // Neither the kind of the value nor its element type is known, so the whole check falls to
    // IndexAny and the element is Unknown again.
    if (t->kind == Kind::Unknown) {
        toValue(d);
        Expr index = expression();
        materialize(index);
        put(Op::IndexAny, 0, 0, pos);
        d.state = Desig::Val;
        d.val = Expr();
        d.val.type = &T.Unknown;
        return;
    }
    fail(seTypeMismatch, QStringLiteral("array expected"), pos);
}

void Compiler::memberStep(Desig& d, bool wantRef)
{
    int pos = m_tok.pos;
    QString key;
    QString name = expectIdent(&key);
    const TypeInfo* t = d.type;
    if (t->kind == Kind::Record) {
        int field = -1;
        for (size_t i = 0; i < t->fields.size(); ++i)
            if (t->fields[i].key == key)
                field = int(i);
        if (field < 0)
            fail(seUnknownIdentifier, name, pos);
        bool asRef = wantRef && (d.state == Desig::Direct || d.state == Desig::Ref);
        if (asRef) {
            // Only the first step from a variable emits its reference. In r.a.b the second step
            // works on the reference that the first one left.
            if (d.state == Desig::Direct)
                emitRef(d.sym, nullptr, d.pos);
            put(Op::RefField, field, 0, pos);
            d.state = Desig::Ref;
        } else {
            toValue(d);
            materialize(d.val);
            put(Op::Field, field, 0, pos);
            // From here the field is an ordinary value on the stack and no longer tied to a
            // variable.
            d.state = Desig::Val;
            d.val = Expr();
        }
        d.type = t->fields[size_t(field)].type;
        d.val.type = d.type;
        d.name = name;
        return;
    }
    if (t->kind == Kind::Class) {
        toValue(d);
        const ClassInfo* cls = t->cls;
        // Methods are looked up before properties, so a method wins if both have the same key.
        auto m = cls->methods.constFind(key);
        if (m != cls->methods.constEnd()) {
            // The 1 stands for the object, pushed just above, which counts as an argument of the
            // native function.
            objectCall(m.value(), name, pos, d, 1);
            return;
        }
        auto p = cls->properties.constFind(key);
        if (p == cls->properties.constEnd())
            fail(seUnknownIdentifier, name, pos);
        d.propIndexed = false;
        // An indexed property has to be written with its index; the object and then the index lie
        // on the stack until the getter or setter is called.
        if (p->indexType) {
            expect(Tok::LBracket);
            Expr index = expression();
            convertTo(index, p->indexType, index.pos);
            materialize(index);
            expect(Tok::RBracket);
            d.propIndexed = true;
        }
        d.state = Desig::Prop;
        d.prop = &p.value();
        d.type = p->type;
        d.name = name;
        d.pos = pos;
        if (!wantRef)
            toValue(d);
        return;
    }
    fail(seTypeMismatch, QStringLiteral("record or object expected"), pos);
}

// Turns any designator into a value. A value is left alone, so repeated calls are harmless. A
// character position of a string and a routine without a result cannot become one.
void Compiler::toValue(Desig& d)
{
    switch (d.state) {
    case Desig::Direct:
        emitLoad(d.sym, d.pos);
        break;
    case Desig::Ref: put(Op::Deref, 0, 0, d.pos); break;
    // The getter gets the object, and the index as well if there is one.
    case Desig::Prop: put(Op::CallNative, nativeIndex(&d.prop->get), d.propIndexed ? 2 : 1, d.pos); break;
    case Desig::Val: return;
    case Desig::StrChar: fail(seExpected, tokenText(Tok::Assign), m_tok.pos);
    case Desig::Proc: fail(seExpected, QStringLiteral("expression"), d.pos);
    }
    d.state = Desig::Val;
    // A fresh Expr is no constant, which by convention means that its value is on the stack.
    d.val = Expr();
    d.val.type = d.type;
    d.val.pos = d.pos;
}

Compiler::Expr Compiler::desigValue(Desig& d)
{
    toValue(d);
    // A constant keeps its flag and value on this way, so it can still be folded by the caller.
    Expr e = d.val;
    e.type = d.type;
    e.pos = d.pos;
    return e;
}

void Compiler::toRef(Desig& d, const TypeInfo* expected)
{
    if (d.state == Desig::Direct) {
        if (d.sym.readOnly)
            fail(seCannotAssign, d.name, d.pos);
        emitRef(d.sym, expected, d.pos);
        d.state = Desig::Ref;
        return;
    }
    if (d.state == Desig::Ref) {
        // The reference is already on the stack, but d.sym still names the variable it started
        // from. A const parameter can therefore not be changed through one of its elements or
        // fields either.
        if (d.sym.readOnly)
            fail(seCannotAssign, d.name, d.pos);
        return;
    }
    // Values, properties and single characters of a string have no variable behind them that a
    // reference could point to.
    fail(seVariableRequired, d.name, d.pos);
}

// Parses an argument that the callee may write to and leaves a reference on the stack. With exact
// the type has to be the same, as no conversion could be undone when the callee writes back.
// Without it expected may be null, and the type found is reported through actual.
void Compiler::varArgument(const TypeInfo* expected, bool exact, const TypeInfo** actual)
{
    int pos = m_tok.pos;
    if (m_tok.tok != Tok::Ident)
        fail(seVariableRequired, tokenSource(), pos);
    Desig d = designator(true);
    bool unknown = d.type->kind == Kind::Unknown;
    if (exact && !unknown && !sameType(d.type, expected))
        fail(seTypeMismatch, mismatchText(expected, d.type), pos);
    // For a variable of Unknown type the expected type goes along with the reference; a known type
    // needs no such hint.
    toRef(d, unknown ? expected : nullptr);
    if (actual)
        *actual = d.type;
}

void Compiler::typeDesignator(const TypeInfo* t, int pos, Desig& d)
{
    if (accept(Tok::LParen)) {
        Expr e = expression();
        expect(Tok::RParen);
        if (!castable(e.type, t))
            fail(seInvalidTypecast, typeName(e.type) + QStringLiteral(" to ") + typeName(t), pos);
        d.state = Desig::Val;
        d.type = t;
        d.val = Expr();
        d.val.type = t;
        d.val.pos = pos;
        // A constant is cast at once and stays a constant, so casts can stand in const sections
        // and array bounds.
        if (e.isConst) {
            Value v = e.value;
            if (!castValue(v, t))
                fail(seInvalidTypecast, typeName(e.type) + QStringLiteral(" to ") + typeName(t), pos);
            d.val.isConst = true;
            d.val.value = v;
        } else {
            put(Op::Cast, typeIndex(t), 0, pos);
        }
        return;
    }
    if (t->kind == Kind::Class && accept(Tok::Dot)) {
        int mpos = m_tok.pos;
        QString key;
        QString method = expectIdent(&key);
        // The constructor is the one member a class name offers by itself; other members need an
        // object.
        if (key != QLatin1String("CREATE"))
            fail(seUnknownIdentifier, method, mpos);
        if (accept(Tok::LParen))
            expect(Tok::RParen);
        // Called with no arguments, since there is no object yet; the new one is left on the
        // stack.
        put(Op::CallNative, nativeIndex(&t->cls->create), 0, pos);
        d.state = Desig::Val;
        d.type = t;
        d.val = Expr();
        d.val.type = t;
        d.isCall = true;
        return;
    }
    fail(seExpected, QStringLiteral("expression"), pos);
}

void Compiler::callRoutine(const Symbol& sym, const QString& name, int pos, Desig& d)
{
    // Intrinsics have their own syntax or code, and routines with a rule compute their result type
    // from the arguments. What remains has a fixed signature and is handled here.
    if (sym.kind == SymKind::Native && sym.native->intrinsic) {
        intrinsicCall(*sym.native, name, pos, d);
        return;
    }
    if (sym.kind == SymKind::Native && sym.native->rule) {
        genericCall(*sym.native, name, pos, d);
        return;
    }
    const Signature& sig = sym.kind == SymKind::Func ? sym.fn->sig : sym.native->sig;
    // Everything emitted for the arguments lies behind this mark and can be dropped if the call is
    // folded.
    int mark = here();
    bool allConst = true;
    std::vector<Value> constArgs;
    size_t n = 0;
    if (accept(Tok::LParen)) {
        if (m_tok.tok != Tok::RParen) {
            for (;;) {
                if (n >= sig.params.size())
                    fail(seWrongArgumentCount, name, pos);
                const ParamInfo& p = sig.params[n];
                if (p.mode == ParamMode::Var || p.mode == ParamMode::Out) {
                    // A reference is no constant, so a call with var or out arguments is never
                    // folded.
                    varArgument(p.type, true);
                    allConst = false;
                } else if (p.type->kind == Kind::ArrayOfConst) {
                    arrayOfConstArgument();
                    allConst = false;
                } else if (p.type->open && m_tok.tok == Tok::LBracket) {
                    arrayOfConstArgument(p.type->elem);
                    allConst = false;
                } else {
                    Expr e = expression();
                    // Must be asked before convertTo, which replaces the static array's type by
                    // that of the open array parameter.
                    const bool staticArray = isAggregate(e.type);
                    convertTo(e, p.type, e.pos);
                    bool c = e.isConst;
                    // Kept after the conversion, so a folded call sees the values in the types of
                    // its parameters, just as at run time.
                    if (c)
                        constArgs.push_back(e.value);
                    else
                        allConst = false;
                    materialize(e);
                    // A static array is copied for a value parameter, open or not.
                    if (!c && p.mode == ParamMode::Value && (isAggregate(p.type) || staticArray))
                        put(Op::CopyAgg, 0, 0, e.pos);
                }
                ++n;
                if (!accept(Tok::Comma))
                    break;
            }
        }
        // An empty pair of parentheses is allowed; the count below then has to be 0.
        expect(Tok::RParen);
    }
    if (n != sig.params.size())
        fail(seWrongArgumentCount, name, pos);
    d.state = sig.result ? Desig::Val : Desig::Proc;
    d.type = sig.result ? sig.result : &Types().Void;
    d.val = Expr();
    d.val.type = d.type;
    d.val.pos = pos;
    d.isCall = true;
    if (sym.kind == SymKind::Func) {
        // The call names module and index, not an address, so a routine whose body comes later in
        // the text can be called already.
        put(Op::Call, moduleIndex(sym.fn->owner), sym.fn->index, pos);
        return;
    }
    // A pure routine with constant arguments is run right now, with a null first member in its
    // context.
    if (sym.native->pure && allConst && sig.result) {
        try {
            NativeCtx ctx{nullptr, *sym.native};
            Value r;
            sym.native->impl(ctx, constArgs.data(), int(constArgs.size()), r);
            // Cut only after the call has succeeded. If it throws, the argument code is still in
            // place and the ordinary call is emitted behind it.
            truncate(mark);
            d.val.isConst = true;
            d.val.value = r;
            return;
        } catch (const RunError&) {
            // Left to the run, where it fails at its place as a run error;
        } catch (const std::exception&) {
            // so is a library's own exception (EConvertError of EncodeDate).
        }
    }
    put(Op::CallNative, nativeIndex(sym.native), int(n), pos);
}

void Compiler::genericCall(const NativeFn& fn, const QString& name, int pos, Desig& d)
{
    std::vector<const TypeInfo*> types;
    std::vector<Value> constArgs;
    bool allConst = true;
    int mark = here();
    int n = 0;
    if (accept(Tok::LParen)) {
        if (m_tok.tok != Tok::RParen) {
            for (;;) {
                if (n >= fn.maxArgs)
                    fail(seWrongArgumentCount, name, pos);
                // Bit n marks argument n as a reference: varArgs 5, binary 101, stands for the
                // first and the third. The test against maxArgs above comes first and bounds the
                // shift.
                if (fn.varArgs & (1u << n)) {
                    const TypeInfo* t = nullptr;
                    varArgument(nullptr, false, &t);
                    types.push_back(t);
                    allConst = false;
                } else {
                    Expr e = expression();
                    if (e.type->kind == Kind::Void)
                        fail(seExpected, QStringLiteral("expression"), e.pos);
                    types.push_back(e.type);
                    if (e.isConst)
                        constArgs.push_back(e.value);
                    else
                        allConst = false;
                    materialize(e);
                }
                ++n;
                if (!accept(Tok::Comma))
                    break;
            }
        }
        expect(Tok::RParen);
    }
    // Too many arguments were refused in the loop; this mainly finds too few, including a call
    // without parentheses.
    if (n < fn.minArgs || n > fn.maxArgs)
        fail(seWrongArgumentCount, name, pos);
    QString error;
    // The rule sees the types of all arguments together and answers with the result type, or with
    // null and a message.
    const TypeInfo* rt = fn.rule(types, error);
    if (!rt)
        fail(seTypeMismatch, error, pos);
    d.state = rt->kind == Kind::Void ? Desig::Proc : Desig::Val;
    d.type = rt;
    d.val = Expr();
    d.val.type = rt;
    d.val.pos = pos;
    d.isCall = true;
    if (fn.pure && allConst && fn.hasResult) {
        try {
            NativeCtx ctx{nullptr, fn};
            Value r;
            fn.impl(ctx, constArgs.data(), n, r);
            // The folded result gets the static type, as the Coerce below does for integers at run
            // time. If that fails, the throw leads to the ordinary call.
            if (rt->kind != Kind::Unknown && !coerce(r, rt))
                throw RunError{seTypeMismatch, QString()};
            truncate(mark);
            d.val.isConst = true;
            d.val.value = r;
            return;
        } catch (const RunError&) {
            // Left to the run, as above.
        } catch (const std::exception&) {
        }
    }
    put(Op::CallNative, nativeIndex(&fn), n, pos);
    // Generic routines answer with the tag of their argument; make it the
    // tag of the static type.
    if (fn.hasResult && rt->kind == Kind::Integer)
        put(Op::Coerce, typeIndex(rt), 0, pos);
}

// Calls a method whose object is already on the stack. The parameters are handled as in
// callRoutine, but nothing is folded, as the outcome may depend on the object. extraArgs adds what
// the caller has pushed beforehand.
void Compiler::objectCall(const NativeFn& fn, const QString& name, int pos, Desig& d, int extraArgs)
{
    size_t n = 0;
    const Signature& sig = fn.sig;
    if (accept(Tok::LParen)) {
        if (m_tok.tok != Tok::RParen) {
            for (;;) {
                if (n >= sig.params.size())
                    fail(seWrongArgumentCount, name, pos);
                const ParamInfo& p = sig.params[n];
                if (p.mode == ParamMode::Var || p.mode == ParamMode::Out) {
                    // Leaves a reference between the other arguments, in the place the parameter
                    // has in the signature.
                    varArgument(p.type, true);
                } else {
                    Expr e = expression();
                    convertTo(e, p.type, e.pos);
                    materialize(e);
                }
                ++n;
                if (!accept(Tok::Comma))
                    break;
            }
        }
        expect(Tok::RParen);
    }
    if (n != sig.params.size())
        fail(seWrongArgumentCount, name, pos);
    put(Op::CallNative, nativeIndex(&fn), int(n) + extraArgs, pos);
    d.state = sig.result ? Desig::Val : Desig::Proc;
    d.type = sig.result ? sig.result : &Types().Void;
    d.val = Expr();
    d.val.type = d.type;
    d.val.pos = pos;
    d.isCall = true;
    // Later messages about this designator then name the method and not the variable before the
    // dot.
    d.name = name;
}

void Compiler::arrayOfConstArgument(const TypeInfo* elem)
{
    int pos = m_tok.pos;
    expect(Tok::LBracket);
    int n = 0;
    if (m_tok.tok != Tok::RBracket) {
        do {
            if (n >= kMaxArrayLength)
                fail(seTypeTooLarge, QStringLiteral("array"), m_tok.pos);
            Expr e = expression();
            if (e.type->kind == Kind::Void)
                fail(seExpected, QStringLiteral("expression"), e.pos);
            // Given for an open array parameter, whose elements share one type. With null each
            // element keeps its own type.
            if (elem)
                convertTo(e, elem, e.pos);
            materialize(e);
            ++n;
        } while (accept(Tok::Comma));
    }
    expect(Tok::RBracket);
    // Takes the n values just pushed off the stack and leaves one array; [] gives n = 0.
    put(Op::MakeArray, n, 0, pos);
}

void Compiler::intrinsicCall(const NativeFn& fn, const QString& name, int pos, Desig& d)
{
    const BuiltinTypes& T = Types();
    d.isCall = true;
    d.val = Expr();
    d.val.pos = pos;
    switch (fn.intrinsic) {
    case inLow:
    case inHigh: lowHigh(fn.intrinsic == inHigh, pos, d); return;
    case inSetLength: {
        expect(Tok::LParen);
        const TypeInfo* t = nullptr;
        // The reference goes first and the new length on top of it, so the variable has to be
        // parsed before the number.
        varArgument(nullptr, false, &t);
        expect(Tok::Comma);
        Expr n = expression();
        convertTo(n, &T.Integer, n.pos);
        materialize(n);
        expect(Tok::RParen);
        // For a dynamic array the element type goes along, which is needed to fill new elements;
        // -1 means a string, or a variable whose type shows only at run time.
        if (t->kind == Kind::Array && t->dynamic)
            put(Op::SetLengthArr, typeIndex(t->elem), 0, pos);
        else if (t->kind == Kind::String || t->kind == Kind::Unknown)
            put(Op::SetLengthArr, -1, 0, pos);
        else
            fail(seTypeMismatch, QStringLiteral("string or dynamic array expected"), pos);
        d.state = Desig::Proc;
        d.type = &T.Void;
        return;
    }
    case inInc:
    case inDec: {
        expect(Tok::LParen);
        const TypeInfo* t = nullptr;
        int vpos = m_tok.pos;
        varArgument(nullptr, false, &t);
        if (!isOrdinal(t) && t->kind != Kind::Unknown)
            fail(seOrdinalExpected, QString(), vpos);
        // The step is always added: Dec(x, 3) becomes an increment by -3. A constant is negated
        // here, any other step by an instruction, and without a second argument the step is 1 or
        // -1.
        if (accept(Tok::Comma)) {
            Expr n = expression();
            if (!isIntegerType(n.type) && n.type->kind != Kind::Unknown)
                fail(seTypeMismatch, mismatchText(&T.Integer, n.type), n.pos);
            if (n.isConst) {
                if (fn.intrinsic == inDec)
                    n.value = unaryOp(UnOp::Neg, n.value);
                materialize(n);
            } else {
                if (fn.intrinsic == inDec)
                    put(Op::Unary, int(UnOp::Neg), 0, n.pos);
            }
        } else {
            put(Op::PushInt, fn.intrinsic == inDec ? -1 : 1, 0, pos);
        }
        expect(Tok::RParen);
        put(Op::IncRef, typeIndex(t), 0, pos);
        d.state = Desig::Proc;
        d.type = &T.Void;
        return;
    }
    // Exit, Break and Continue get here when they stand inside an expression; as statements they
    // are dealt with before.
    default: fail(seNotAllowedHere, name, pos);
    }
}

void Compiler::lowHigh(bool high, int pos, Desig& d)
{
    const BuiltinTypes& T = Types();
    expect(Tok::LParen);
    int mark = here();
    const TypeInfo* t = nullptr;
    if (m_tok.tok == Tok::Ident) {
        Token ident = m_tok;
        next();
        Symbol s;
        // A type name counts as a type only with the closing parenthesis directly behind it.
        // Anything longer, such as a cast, goes through designatorFrom with the saved token.
        if (m_tok.tok == Tok::RParen && find(ident.key, s, false) && s.kind == SymKind::Type) {
            t = s.type;
            // A dynamic array type has no bounds of its own; only a variable of it has.
            if (t->kind == Kind::Array && t->dynamic)
                fail(seTypeMismatch, typeName(t), ident.pos);
        } else {
            Desig a = designatorFrom(ident, false);
            toValue(a);
            materialize(a.val);
            t = a.type;
        }
    } else {
        Expr e = expression();
        materialize(e);
        t = e.type;
    }
    expect(Tok::RParen);
    d.state = Desig::Val;
    auto constant = [&](const Value& v, const TypeInfo* type) {
        // If the type alone gives the answer, the code that loaded the argument is dropped, so the
        // argument is not evaluated.
        truncate(mark);
        d.type = type;
        d.val.type = type;
        d.val.isConst = true;
        d.val.value = v;
    };
    if (isOrdinal(t)) {
        // For an integer subrange the result is a plain Integer: High of 1..10 is the Integer 10.
        // Enumeration subranges keep their own type.
        const TypeInfo* vt = t->subrange && !t->base ? (t->kind == Kind::Integer ? &T.Integer : t) : t;
        constant(ordinalConst(high ? ordHigh(t) : ordLow(t), vt), vt);
        return;
    }
    if (t->kind == Kind::Array && !t->dynamic) {
        // The bounds come back in the index type: for an array indexed by an enumeration Low is
        // the member, not its number.
        constant(ordinalConst(high ? t->hi : t->lo, t->indexType), t->indexType);
        return;
    }
    // Low is fixed even where the length is not: 1 for strings, 0 for dynamic arrays.
    if (!high && (t->kind == Kind::Array || t->kind == Kind::String)) {
        constant(Value::fromInt(t->kind == Kind::String ? 1 : 0), &T.Integer);
        return;
    }
    if (t->kind == Kind::Array || t->kind == Kind::String || t->kind == Kind::Unknown) {
        // What is left depends on the value: High of a string or dynamic array, and either bound
        // of an Unknown. The argument is on the stack already and is passed to an internal library
        // routine.
        const LibraryPack& in = intrinsicPack();
        const NativeFn& fn = in.functions.find(high ? QStringLiteral("HIGH$") : QStringLiteral("LOW$")).value();
        put(Op::CallNative, nativeIndex(&fn), 1, pos);
        d.type = &T.Integer;
        d.val.type = d.type;
        return;
    }
    fail(seTypeMismatch, typeName(t), pos);
}

} // namespace script
