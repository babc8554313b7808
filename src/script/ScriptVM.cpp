/*
 * Executes compiled script programs on a stack machine. A run first binds host variables to their
 * storage, then runs the main functions of the units, inner ones first, and last that of the
 * engine itself. The instruction loop works on a value stack and on frames whose local slots come
 * from chunks that stay in place. Errors travel as C++ exceptions to run, which either unwinds to
 * the innermost script handler and enters the loop again, or clears all state and reports the
 * error to the engine. Steps and memory are budgeted across the whole run, and exceeding either
 * ends it past all script handlers.
 */
#include "script/ScriptVM.h"

#include "script/ScriptEngineImpl.h"

#include "foundation/SysUtils.h"

#include <new>

namespace script {

namespace {

// Counted in Value slots, not bytes. A frame that needs more gets a chunk of its own size.
constexpr int kChunkSize = 1024;

QString valueTypeName(const Value& v)
{
    switch (v.tag()) {
    case Tag::Empty: return QStringLiteral("nil");
    case Tag::Bool: return QStringLiteral("Boolean");
    case Tag::Int: return QStringLiteral("Integer");
    case Tag::Int64: return QStringLiteral("Int64");
    case Tag::Double: return QStringLiteral("Double");
    case Tag::Char: return QStringLiteral("Char");
    case Tag::String: return QStringLiteral("String");
    case Tag::Set: return QStringLiteral("set");
    case Tag::Agg: return QStringLiteral("array");
    case Tag::Object: return QStringLiteral("object");
    case Tag::Ref: return QStringLiteral("reference");
    }
    return QString();
}

// Turns a value into the number used for indexes and set elements: False is 0, True is 1, and a
// character is its code. Other tags raise a type error.
qint64 ordinalIndex(const Value& v)
{
    switch (v.tag()) {
    case Tag::Int:
    case Tag::Int64:
    case Tag::Char: return v.asInt();
    case Tag::Bool: return v.asBool() ? 1 : 0;
    default: raise(seTypeMismatch, QStringLiteral("ordinal expected, ") + valueTypeName(v) + QStringLiteral(" found"));
    }
}

// Adds as unsigned numbers, since signed overflow is undefined in C++. The sum wraps: the largest
// qint64 plus 1 gives the smallest.
qint64 add64(qint64 a, qint64 b) { return qint64(quint64(a) + quint64(b)); }

// Returns a new set with lo to hi added and leaves the old SetObj alone, because other values may
// share it. Elements must lie between 0 and 255.
Value setWith(const Value& set, qint64 lo, qint64 hi)
{
    // An empty range is accepted before the bounds are checked, so 300..299 adds nothing and
    // raises no error.
    if (lo > hi)
        return set;
    if (lo < 0 || hi > 255)
        raise(seOutOfRange, QString::number(lo < 0 ? lo : hi));
    auto* s = new SetObj;
    if (const SetObj* old = set.set())
        s->bits = old->bits;
    for (qint64 o = lo; o <= hi; ++o)
        s->bits.set(size_t(o));
    return Value::fromHeap(Tag::Set, s);
}

} // namespace

// ---- NativeCtx ------------------------------------------------------------------

const TFormatSettings& NativeCtx::settings() const
{
    return vm ? vm->settings() : DefaultFormatSettings();
}

void NativeCtx::charge(qint64 steps)
{
    if (vm)
        vm->charge(steps);
}

void NativeCtx::chargeMemory(qint64 bytes)
{
    if (vm)
        vm->chargeMemory(bytes);
}

quint16 NativeCtx::exceptionCode() const
{
    return vm ? vm->exceptionCode() : quint16(seNone);
}

QString NativeCtx::exceptionParam() const
{
    return vm ? vm->exceptionParam() : QString();
}

// ---- VM -------------------------------------------------------------------------

VM::VM(EngineImpl& engine) : m_engine(engine)
{
    m_stack.reserve(256);
    m_frames.reserve(32);
    m_maxSteps = engine.maxSteps;
    // Counts down from the limit, while m_maxSteps keeps the limit for the error message. It is
    // set only here, so unit initialisation and the main program share one budget.
    m_steps = engine.maxSteps;
    m_maxDepth = engine.maxCallDepth;
}

const TFormatSettings& VM::settings() const
{
    return m_engine.settings();
}

// Takes extra steps for work that one instruction does in bulk. The last field of the error marks
// it as fatal, so run does not offer it to script handlers.
void VM::charge(qint64 steps)
{
    m_steps -= steps;
    if (m_steps < 0)
        throw RunError{seStepLimit, QString::number(m_maxSteps), true};
}

// Adds up what has been made, whether or not it is still alive; the total only decides when to
// measure. Small allocations therefore stay cheap, and values already released do not count
// against the limit.
void VM::chargeMemory(qint64 bytes)
{
    // Measuring walks every value alive, so it waits for a sixteenth of the
    // limit made; a run thus holds at most the limit and that slice.
    constexpr qint64 kSlice = TScriptEngine::kMaxMemory / 16;
    m_madeSinceMeasure += bytes;
    if (m_madeSinceMeasure < kSlice)
        return;
    m_madeSinceMeasure = 0;
    // What was just made may not be stored yet: counted on top.
    if (measureMemory() + bytes > TScriptEngine::kMaxMemory)
        throw RunError{seMemoryLimit, QString::number(TScriptEngine::kMaxMemory), true};
}

// Walks the values that a run can reach: the stack, the frame slots, and the globals and host
// variables of the engine and its units.
qint64 VM::measureMemory() const
{
    MemoryMeter meter;
    for (const Value& v : m_stack)
        meter.add(v);
    // Whole chunks are walked, not just the used part. Slots outside live frames hold empty values
    // because leaveFrame resets them.
    for (size_t c = 0; c < m_chunks.size(); ++c) {
        meter.addBytes(qint64(m_chunkSizes[c]) * qint64(sizeof(Value)));
        for (int i = 0; i < m_chunkSizes[c]; ++i)
            meter.add(m_chunks[c][size_t(i)]);
    }
    // A work list takes the place of recursion through the nested units.
    std::vector<const EngineImpl*> engines{&m_engine};
    while (!engines.empty()) {
        const EngineImpl* e = engines.back();
        engines.pop_back();
        if (e->program)
            for (const Value& v : e->program->globals)
                meter.add(v);
        for (const HostVar& h : e->hostVars)
            meter.add(h.value);
        for (const auto& unit : e->units)
            engines.push_back(&unit->impl());
    }
    return meter.total();
}

// The innermost exception now being handled is at the back; outside any except block the list is
// empty.
quint16 VM::exceptionCode() const
{
    return m_caught.empty() ? quint16(seNone) : m_caught.back().exc.code;
}

QString VM::exceptionParam() const
{
    return m_caught.empty() ? QString() : m_caught.back().exc.param;
}

// Links each host slot of the program to the variable's own storage, so scripts read and write the
// host's value directly. The variables must therefore not move until the run is over. A slot that
// finds no match is no error here; it fails only when an instruction uses it.
void VM::bind(EngineImpl& engine)
{
    Program* prog = engine.program.get();
    prog->bindings.assign(prog->hostSlots.size(), HostBinding());
    for (size_t i = 0; i < prog->hostSlots.size(); ++i) {
        const HostSlot& slot = prog->hostSlots[i];
        // A unit sees its own host variables first, then those of its user.
        for (EngineImpl* e = &engine; e; e = e->parent) {
            HostVar* hv = e->findHostVar(slot.key);
            if (!hv)
                continue;
            HostBinding& b = prog->bindings[i];
            // The type is recorded even if the cell stays null, which lets the loop tell a changed
            // type from an unknown name.
            b.type = hv->type;
            b.isConst = hv->isConst;
            // A variable redefined with another type than it had when compiling.
            if (slot.type->kind == Kind::Unknown || sameType(slot.type, hv->type))
                b.cell = &hv->value;
            // The first variable found decides, even when its type does not fit; one with the same
            // name further out is not tried.
            break;
        }
    }
    for (auto& unit : engine.units)
        bind(unit->impl());
}

// Goes depth first, so a unit's main function finds the units it uses already initialised. The
// first failure stops everything that would follow.
bool VM::runInits(EngineImpl& engine)
{
    for (auto& unit : engine.units) {
        EngineImpl& u = unit->impl();
        if (!runInits(u))
            return false;
        if (!run(u.program.get(), u.program->mainFunction))
            return false;
    }
    return true;
}

bool VM::runAll()
{
    // Covers the units as well, and has to come first because their main functions may already use
    // host variables.
    bind(m_engine);
    if (!runInits(m_engine))
        return false;
    return run(m_engine.program.get(), m_engine.program->mainFunction);
}

// Takes the position from m_curPc, the instruction being executed, since the loop's pc has already
// moved on. It must run before unwind, which switches m_prog to the handler's program.
VM::ExcInfo VM::excFrom(quint16 code, const QString& param) const
{
    ExcInfo x;
    x.code = code;
    x.param = param;
    x.prog = m_prog;
    if (m_prog && m_curPc >= 0 && size_t(m_curPc) < m_prog->positions.size())
        x.pos = m_prog->positions[size_t(m_curPc)];
    return x;
}

void VM::fail(const ExcInfo& exc)
{
    // Frames are left one by one so that their slots give up their values and the chunk position
    // returns to where the run began.
    while (!m_frames.empty())
        leaveFrame();
    m_stack.clear();
    m_handlers.clear();
    m_pending.clear();
    m_caught.clear();
    m_engine.setError(exc.code, exc.param, exc.pos, exc.prog ? exc.prog->name : QString());
}

// Runs one function as the outermost frame and returns false once an error has been reported
// through fail. A negative index means there is nothing to run, which counts as success.
bool VM::run(Program* prog, int function)
{
    if (function < 0)
        return true;
    m_stack.clear();
    m_handlers.clear();
    m_pending.clear();
    m_caught.clear();
    m_prog = prog;
    m_curPc = 0;
    const FunctionInfo* fn = prog->functions[size_t(function)].get();
    try {
        enterFrame(prog, fn, 0, -1);
    } catch (const RunError& e) {
        fail(excFrom(e.code, e.param));
        return false;
    }
    m_pc = fn->entry;
    // Each pass runs until the outermost frame returns or something is thrown. After a successful
    // unwind, the next pass goes on at the handler's address in m_pc.
    for (;;) {
        ExcInfo exc;
        bool fatal = false;
        try {
            loop(0);
            return true;
        } catch (const RunError& e) {
            exc = excFrom(e.code, e.param);
            fatal = e.fatal;
        } catch (const Rethrow& r) {
            // Keeps the code and position of the first raise; excFrom would report the end of the
            // finally block instead.
            exc = r.exc;
        } catch (const Exception& e) {
            exc = excFrom(seException, e.Message());
        } catch (const std::bad_alloc&) {
            exc = excFrom(seSizeLimit, QString());
            fatal = true;
        } catch (const std::exception& e) {
            exc = excFrom(seException, QString::fromLocal8Bit(e.what()));
        }
        // A fatal error skips unwind altogether, so neither except nor finally blocks of the
        // script run.
        if (fatal || !unwind(exc)) {
            fail(exc);
            return false;
        }
    }
}

// Moves control to the innermost handler, or returns false if there is none. Frames and stack
// entries made since its try statement are dropped.
bool VM::unwind(const ExcInfo& exc)
{
    if (m_handlers.empty())
        return false;
    Handler h = m_handlers.back();
    // Removed before its code runs, so an error raised inside the handler goes to the next one
    // out.
    m_handlers.pop_back();
    while (m_frames.size() > h.frameDepth)
        leaveFrame();
    m_stack.resize(h.stackHeight);
    size_t depth = m_handlers.size();
    // Entries above this depth belong to blocks nested in the try that is being left. If an inner
    // except block recorded depth 1 and raises again, the outer handler is popped, depth becomes 0
    // and the inner entry goes. An entry at depth 0 stays, since its except block encloses this
    // try.
    while (!m_pending.empty() && m_pending.back().handlerDepth > depth)
        m_pending.pop_back();
    while (!m_caught.empty() && m_caught.back().handlerDepth > depth)
        m_caught.pop_back();
    // Kind 2 makes EndFinally raise the exception again once the block is done; an except block
    // instead makes it the current exception.
    if (h.finally)
        m_pending.push_back(Pending{2, 0, exc, depth});
    else
        m_caught.push_back(Caught{exc, depth});
    m_prog = m_frames.back().prog;
    m_pc = h.pc;
    return true;
}

// Hands out n slots in a row for a frame. The chunk and used outputs hold the position before the
// call, to which leaveFrame returns. Slots never move while their frame lives, which RefLocal
// needs because it stores their address.
Value* VM::allocSlots(int n, int& chunk, int& used)
{
    chunk = m_chunk;
    used = m_used;
    if (m_chunks.empty()) {
        int size = std::max(kChunkSize, n);
        m_chunks.emplace_back(new Value[size_t(size)]);
        m_chunkSizes.push_back(size);
        m_chunk = 0;
        m_used = 0;
    }
    // A frame is never split. With 1000 of 1024 slots used, a request for 50 goes to the next
    // chunk, and the last 24 stay unused until the frame is left.
    if (m_used + n > m_chunkSizes[size_t(m_chunk)]) {
        ++m_chunk;
        m_used = 0;
        int size = std::max(kChunkSize, n);
        if (size_t(m_chunk) == m_chunks.size()) {
            m_chunks.emplace_back(new Value[size_t(size)]);
            m_chunkSizes.push_back(size);
        } else if (m_chunkSizes[size_t(m_chunk)] < n) {
            // Chunks beyond the current one hold no live frame, so a kept chunk that is too small
            // can be replaced.
            m_chunks[size_t(m_chunk)].reset(new Value[size_t(size)]);
            m_chunkSizes[size_t(m_chunk)] = size;
        }
    }
    Value* p = m_chunks[size_t(m_chunk)].get() + m_used;
    m_used += n;
    return p;
}

// Moves the top argc stack values into the first slots and fills the rest from the template. retPc
// is where the caller goes on; run passes -1 because the outermost frame has no caller.
void VM::enterFrame(Program* prog, const FunctionInfo* fn, int argc, int retPc)
{
    if (int(m_frames.size()) >= m_maxDepth)
        throw RunError{seCallDepth, QString::number(m_maxDepth), true};
    int chunk = 0, used = 0;
    Value* locals = allocSlots(fn->frameSize, chunk, used);
    size_t base = m_stack.size() - size_t(argc);
    for (int i = 0; i < argc; ++i)
        locals[i] = std::move(m_stack[base + size_t(i)]);
    m_stack.resize(base);
    for (int i = argc; i < fn->frameSize; ++i)
        locals[i] = fn->frameTemplate[size_t(i)];
    // Pushed before the charges below, which may throw, so that unwind or fail can release the
    // slots through leaveFrame.
    m_frames.push_back(Frame{prog, fn, locals, chunk, used, retPc});
    qint64 cells = fn->frameSize;
    // These slots get a newly built default value on each call. The steps are charged first, so a
    // large array is not built once the budget is spent.
    for (const auto& [slot, type] : fn->freshSlots) {
        charge(type->cells);
        locals[slot] = defaultValue(type);
        cells += type->cells;
    }
    chargeMemory(cells * qint64(sizeof(Value)));
}

// Emptying the slots releases what they hold and keeps unused chunk space empty, as measureMemory
// expects. Frames must be left in reverse order of entry, because each restores the chunk position
// that it found.
void VM::leaveFrame()
{
    Frame f = m_frames.back();
    for (int i = 0; i < f.fn->frameSize; ++i)
        f.locals[i] = Value();
    m_chunk = f.chunk;
    m_used = f.used;
    m_frames.pop_back();
}

// Executes instructions from m_pc on until a return brings the number of frames down to baseDepth.
// Code, locals and program of the top frame are cached in local variables.
void VM::loop(size_t baseDepth)
{
    Frame* fr = &m_frames.back();
    Program* prog = fr->prog;
    const Instr* code = prog->code.data();
    Value* locals = fr->locals;
    int pc = m_pc;
    m_prog = prog;
    // Needed after each change of frame: the cached pointers belong to the old frame, and pushing
    // may have moved m_frames.
    auto reload = [&] {
        fr = &m_frames.back();
        prog = fr->prog;
        m_prog = prog;
        code = prog->code.data();
        locals = fr->locals;
    };
    auto pop = [&]() {
        Value v = std::move(m_stack.back());
        m_stack.pop_back();
        return v;
    };
    // Finds the storage of a host slot or raises. A known type without a cell means that bind
    // found the name with another type.
    auto binding = [&](int slot) -> HostBinding& {
        HostBinding& b = prog->bindings[size_t(slot)];
        if (!b.cell) {
            if (b.type)
                raise(seTypeMismatch, prog->hostSlots[size_t(slot)].name);
            raise(seUnknownIdentifier, prog->hostSlots[size_t(slot)].name);
        }
        return b;
    };
    // Accepts an array value without an object, which is an empty array, and returns null for it.
    // Callers must allow for that.
    auto aggOf = [](const Value& v) {
        AggObj* a = v.agg();
        if (!a && v.tag() != Tag::Agg)
            raise(seTypeMismatch, QStringLiteral("array expected, ") + valueTypeName(v) + QStringLiteral(" found"));
        return a;
    };
    // Subtracts the lower bound: in an array that starts at 1, index 3 is element 2. A null array
    // raises for every index, and the message shows the index as the script wrote it.
    auto elementIndex = [](AggObj* a, const Value& index, qint64 low) {
        qint64 o = ordinalIndex(index);
        qint64 i = o - low;
        if (!a || i < 0 || i >= qint64(a->elems.size()))
            raise(seIndexOutOfRange, QString::number(o));
        return qint32(i);
    };
    // Script strings count from 1, so in abc the index 1 gives offset 0, while 0 and 4 raise.
    auto charIndex = [](const QString& s, const Value& index) {
        qint64 o = ordinalIndex(index);
        if (o < 1 || o > s.size())
            raise(seIndexOutOfRange, QString::number(o));
        return qsizetype(o - 1);
    };

    for (;;) {
        if (--m_steps < 0) {
            m_curPc = pc;
            throw RunError{seStepLimit, QString::number(m_maxSteps), true};
        }
        // Stored before the instruction runs, so whatever it throws is reported at its position.
        m_curPc = pc;
        const Instr in = code[pc++];
        switch (in.op) {
        case Op::PushConst: m_stack.push_back(prog->consts[size_t(in.a)]); break;
        case Op::PushInt: m_stack.push_back(Value::fromInt(in.a)); break;
        case Op::PushEmpty: m_stack.emplace_back(); break;
        case Op::Pop: m_stack.pop_back(); break;
        case Op::Dup: {
            Value v = m_stack.back();
            m_stack.push_back(std::move(v));
            break;
        }
        case Op::LoadLocal: m_stack.push_back(locals[in.a]); break;
        case Op::StoreLocal: locals[in.a] = pop(); break;
        case Op::LoadGlobal: m_stack.push_back(prog->modules[size_t(in.a)]->globals[size_t(in.b)]); break;
        case Op::StoreGlobal: prog->modules[size_t(in.a)]->globals[size_t(in.b)] = pop(); break;
        // The slot of a var parameter holds a reference, so this reads the variable behind it,
        // where LoadLocal would push the reference itself.
        case Op::LoadVar: m_stack.push_back(*locals[in.a].target()); break;
        case Op::StoreVar: *locals[in.a].target() = pop(); break;
        case Op::LoadHost: m_stack.push_back(*binding(in.a).cell); break;
        case Op::StoreHost: {
            HostBinding& b = binding(in.a);
            if (b.isConst)
                raise(seCannotAssign, prog->hostSlots[size_t(in.a)].name);
            // Converted before it is stored, so a value that does not fit leaves the host variable
            // as it was.
            Value v = pop();
            if (!coerce(v, b.type))
                raise(seTypeMismatch, typeName(b.type) + QStringLiteral(" expected, ") + valueTypeName(v)
                                          + QStringLiteral(" found"));
            *b.cell = std::move(v);
            break;
        }
        case Op::RefLocal: m_stack.push_back(Value::fromRef(&locals[in.a])); break;
        case Op::RefGlobal:
            m_stack.push_back(Value::fromRef(&prog->modules[size_t(in.a)]->globals[size_t(in.b)]));
            break;
        case Op::RefHost: {
            HostBinding& b = binding(in.a);
            if (b.isConst)
                raise(seCannotAssign, prog->hostSlots[size_t(in.a)].name);
            // Later writes through the reference are not converted to the host variable's type, so
            // the types must agree now. A negative in.b skips the test.
            if (in.b >= 0 && !sameType(b.type, prog->typeTable[size_t(in.b)]))
                raise(seTypeMismatch, typeName(prog->typeTable[size_t(in.b)]) + QStringLiteral(" expected, ")
                                          + typeName(b.type) + QStringLiteral(" found"));
            m_stack.push_back(Value::fromRef(b.cell));
            break;
        }
        // Passes the reference on as it is, so the callee works on the original variable and not
        // on a reference to this slot.
        case Op::PassVar: m_stack.push_back(locals[in.a]); break;
        // The reference to the array lies below the index and is replaced by one to the element;
        // in.a is the lower bound.
        case Op::RefIndex: {
            Value index = pop();
            Value* cell = m_stack.back().target();
            AggObj* a = aggOf(*cell);
            qint32 i = elementIndex(a, index, in.a);
            m_stack.back() = Value::fromElemRef(a, i);
            break;
        }
        case Op::RefField: {
            Value* cell = m_stack.back().target();
            m_stack.back() = Value::fromElemRef(cell->agg(), in.a);
            break;
        }
        case Op::Deref: m_stack.back() = *m_stack.back().target(); break;
        case Op::StoreRef: {
            Value v = pop();
            Value ref = pop();
            *ref.target() = std::move(v);
            break;
        }
        // Operands come off in reverse order: the character, the index, then the reference to the
        // string. The length stays the same, as the index must name an existing character.
        case Op::StoreChar: {
            Value c = pop();
            Value index = pop();
            Value ref = pop();
            Value* cell = ref.target();
            if (cell->tag() != Tag::String)
                raise(seTypeMismatch, QStringLiteral("String expected"));
            qsizetype i = charIndex(cell->asString(), index);
            cell->stringRef()[i] = QChar(char16_t(c.asInt()));
            break;
        }
        case Op::Index: {
            Value index = pop();
            AggObj* a = aggOf(m_stack.back());
            qint32 i = elementIndex(a, index, in.a);
            m_stack.back() = a->elems[size_t(i)];
            break;
        }
        case Op::IndexStr: {
            Value index = pop();
            const Value& s = m_stack.back();
            QString text = s.text();
            qsizetype i = charIndex(text, index);
            m_stack.back() = Value::fromChar(text.at(i).unicode());
            break;
        }
        // Chooses by the value found at run time: text counts from 1, an array from 0.
        case Op::IndexAny: {
            Value index = pop();
            Value& base = m_stack.back();
            if (base.isStringLike()) {
                QString text = base.text();
                qsizetype i = charIndex(text, index);
                base = Value::fromChar(text.at(i).unicode());
            } else {
                AggObj* a = aggOf(base);
                qint32 i = elementIndex(a, index, 0);
                base = a->elems[size_t(i)];
            }
            break;
        }
        case Op::Field: m_stack.back() = m_stack.back().agg()->elems[size_t(in.a)]; break;
        case Op::CopyAgg: {
            qint64 cells = 0;
            m_stack.back() = copyAggregate(m_stack.back(), cells);
            // A big static array copied costs as much as the work and memory it takes.
            charge(cells / 16);
            chargeMemory(cells * qint64(sizeof(Value)));
            break;
        }
        // The right operand is on top; the left one is replaced by the result. A string result
        // costs one step per full 256 characters, so 1000 characters cost 3, and its memory is
        // charged as well.
        case Op::Binary: {
            Value b = pop();
            Value& a = m_stack.back();
            a = binaryOp(BinOp(in.a), a, b);
            if (a.tag() == Tag::String) {
                if (a.asString().size() > 256)
                    charge(a.asString().size() / 256);
                chargeMemory(stringBytes(a.asString().size()));
            }
            break;
        }
        case Op::Unary: m_stack.back() = unaryOp(UnOp(in.a), m_stack.back()); break;
        case Op::Coerce: {
            Value& v = m_stack.back();
            const TypeInfo* t = prog->typeTable[size_t(in.a)];
            if (!coerce(v, t))
                raise(seTypeMismatch, typeName(t) + QStringLiteral(" expected, ") + valueTypeName(v)
                                          + QStringLiteral(" found"));
            break;
        }
        case Op::Cast: {
            Value& v = m_stack.back();
            const TypeInfo* t = prog->typeTable[size_t(in.a)];
            if (!castValue(v, t))
                raise(seInvalidTypecast, valueTypeName(v) + QStringLiteral(" to ") + typeName(t));
            break;
        }
        case Op::Jmp: pc = in.a; break;
        case Op::JmpFalse:
        case Op::JmpTrue: {
            Value v = pop();
            if (v.tag() != Tag::Bool)
                raise(seTypeMismatch, QStringLiteral("Boolean expected, ") + valueTypeName(v) + QStringLiteral(" found"));
            // One comparison serves both instructions: JmpTrue jumps on True, JmpFalse on False.
            if (v.asBool() == (in.op == Op::JmpTrue))
                pc = in.a;
            break;
        }
        // The operand stays on the stack, so after a jump it is the result: False on the left of
        // an and needs no right side. A value that is not Boolean goes on without error or jump.
        case Op::JmpFalseKeep:
        case Op::JmpTrueKeep: {
            const Value& v = m_stack.back();
            if (v.tag() == Tag::Bool && v.asBool() == (in.op == Op::JmpTrueKeep))
                pc = in.a;
            break;
        }
        case Op::Call: {
            Program* target = prog->modules[size_t(in.a)];
            const FunctionInfo* fn = target->functions[size_t(in.b)].get();
            // The pc has already moved past this instruction, so it is the return address. If the
            // frame cannot be entered, m_prog still names the caller and the error is reported at
            // the call.
            enterFrame(target, fn, int(fn->sig.params.size()), pc);
            reload();
            pc = fn->entry;
            break;
        }
        case Op::CallNative: {
            const NativeFn* fn = prog->natives[size_t(in.a)];
            int argc = in.b;
            Value result;
            NativeCtx ctx{this, *fn};
            // The native function works directly on the arguments on the stack. They are removed
            // only after it returns; if it throws, unwind cuts the stack back.
            fn->impl(ctx, m_stack.data() + (m_stack.size() - size_t(argc)), argc, result);
            m_stack.resize(m_stack.size() - size_t(argc));
            if (fn->hasResult) {
                m_stack.push_back(std::move(result));
                const Value& made = m_stack.back();
                if (made.tag() == Tag::String)
                    chargeMemory(stringBytes(made.asString().size()));
                else if (const AggObj* a = made.agg())
                    chargeMemory(qint64(a->elems.size()) * qint64(sizeof(Value)));
            }
            break;
        }
        case Op::Ret: {
            // Return address and result are taken out first, because leaveFrame empties the slots
            // and removes the frame that fr points to.
            const FunctionInfo* fn = fr->fn;
            int ret = fr->retPc;
            Value result;
            if (fn->resultSlot >= 0)
                result = std::move(locals[fn->resultSlot]);
            leaveFrame();
            if (fn->resultSlot >= 0)
                m_stack.push_back(std::move(result));
            if (m_frames.size() <= baseDepth)
                return;
            reload();
            pc = ret;
            break;
        }
        case Op::MakeArray: {
            auto* a = new AggObj;
            size_t base = m_stack.size() - size_t(in.a);
            a->elems.reserve(size_t(in.a));
            for (size_t i = base; i < m_stack.size(); ++i)
                a->elems.push_back(std::move(m_stack[i]));
            m_stack.resize(base);
            m_stack.push_back(Value::fromHeap(Tag::Agg, a));
            chargeMemory(qint64(in.a) * qint64(sizeof(Value)));
            break;
        }
        case Op::SetAdd: {
            Value e = pop();
            qint64 o = ordinalIndex(e);
            m_stack.back() = setWith(m_stack.back(), o, o);
            break;
        }
        case Op::SetAddRange: {
            Value hi = pop();
            Value lo = pop();
            m_stack.back() = setWith(m_stack.back(), ordinalIndex(lo), ordinalIndex(hi));
            break;
        }
        case Op::TryExcept:
        case Op::TryFinally:
            // Records the number of frames and the stack height at this point, which unwind
            // restores before it goes on at in.a.
            m_handlers.push_back(Handler{in.op == Op::TryFinally, m_frames.size(), in.a, m_stack.size()});
            break;
        case Op::PopTry: m_handlers.pop_back(); break;
        case Op::EndExcept:
            if (!m_caught.empty())
                m_caught.pop_back();
            break;
        // Entered without an exception. The operands say what EndFinally does afterwards: kind 1
        // jumps to the target, and other kinds except 2 go on behind the block.
        case Op::EnterFinally: m_pending.push_back(Pending{in.a, in.b, ExcInfo(), m_handlers.size()}); break;
        case Op::EndFinally: {
            Pending p = std::move(m_pending.back());
            m_pending.pop_back();
            if (p.kind == 1) {
                pc = p.target;
            } else if (p.kind == 2) {
                m_pc = pc;
                // Carries the saved exception on to the next handler out, with its first position.
                throw Rethrow{p.exc};
            }
            break;
        }
        // Adds a signed amount to the variable in place, so a negative one counts down.
        case Op::IncRef: {
            Value amount = pop();
            Value ref = pop();
            Value* cell = ref.target();
            if (!amount.isInteger())
                raise(seTypeMismatch, QStringLiteral("Integer expected"));
            qint64 n = amount.asInt();
            const TypeInfo* t = prog->typeTable[size_t(in.a)];
            switch (cell->tag()) {
            case Tag::Int:
            case Tag::Int64: {
                qint64 v = add64(cell->asInt(), n);
                // A declared integer type sets the width of the result. Otherwise the value
                // decides: a 32-bit one stays 32 bits wide and an Int64 stays 64.
                if (t->kind == Kind::Integer)
                    *cell = makeInt(v, t->ik);
                else
                    *cell = cell->tag() == Tag::Int ? makeInt(v, IntKind::S32) : Value::fromInt64(v);
                break;
            }
            case Tag::Char: *cell = Value::fromChar(char16_t(add64(cell->asInt(), n))); break;
            // Keeps only the lowest bit: True plus 1 is 2 and gives False, while adding 2 changes
            // nothing.
            case Tag::Bool: *cell = Value::fromBool(((cell->asBool() ? 1 : 0) + n) & 1); break;
            default: raise(seTypeMismatch, QStringLiteral("ordinal expected, ") + valueTypeName(*cell) + QStringLiteral(" found"));
            }
            break;
        }
        case Op::SetLengthArr: {
            Value length = pop();
            Value ref = pop();
            Value* cell = ref.target();
            if (!length.isInteger())
                raise(seTypeMismatch, QStringLiteral("Integer expected"));
            // A negative length counts as 0. A negative in.a below marks a string; otherwise it
            // names the element type.
            qint64 n = std::max<qint64>(0, length.asInt());
            if (in.a < 0) {
                if (cell->tag() != Tag::String)
                    raise(seTypeMismatch, QStringLiteral("String expected, ") + valueTypeName(*cell) + QStringLiteral(" found"));
                checkStringLength(n);
                charge(n / 256);
                cell->stringRef().resize(qsizetype(n), QChar(0));
                chargeMemory(stringBytes(n));
                break;
            }
            if (n > kMaxArrayLength)
                raise(seSizeLimit, QString::number(n));
            const TypeInfo* elem = prog->typeTable[size_t(in.a)];
            AggObj* old = aggOf(*cell);
            size_t oldSize = old ? old->elems.size() : 0;
            // Only growth costs steps, and it is charged before the elements are made: from 10 to
            // 15 elements of 4 cells costs 20.
            if (size_t(n) > oldSize)
                charge((qint64(n) - qint64(oldSize)) * elem->cells);
            const qint64 cellBytes = elem->cells * qint64(sizeof(Value));
            // With no other holder the array can be resized in place, and only the new elements
            // count as memory made.
            if (old && old->refs == 1) {
                if (size_t(n) < oldSize) {
                    old->elems.resize(size_t(n));
                } else {
                    old->elems.reserve(size_t(n));
                    while (old->elems.size() < size_t(n))
                        old->elems.push_back(defaultValue(elem));
                    chargeMemory((qint64(n) - qint64(oldSize)) * cellBytes);
                }
                break;
            }
            // Here the array is shared or has no object yet. The variable gets its own array with
            // the old elements up to the new length, and other holders keep theirs at the old
            // length.
            auto* a = new AggObj;
            a->elems.reserve(size_t(n));
            for (size_t i = 0; i < size_t(n); ++i)
                a->elems.push_back(i < oldSize ? old->elems[i] : defaultValue(elem));
            *cell = Value::fromHeap(Tag::Agg, a);
            chargeMemory(qint64(n) * cellBytes);
            break;
        }
        }
    }
}

} // namespace script
