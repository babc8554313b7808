/*
 * Runs the host side of the script engine: it compiles source text into a program, finds the units
 * that program uses, executes it, and lets the host exchange variables and function calls with it.
 * A compile may call the host's uses handler, which compiles a unit in another engine and attaches
 * it, so compiles nest on one thread and share thread-local session state for limits, reuse and
 * cycle checks. Failures become an error record, of which the first one is kept while a compile
 * unwinds. Values passing between host and script are converted to the declared scalar type before
 * they are stored.
 */
#include "script/ScriptEngine.h"

#include "script/ScriptCompiler.h"
#include "script/ScriptEngineImpl.h"
#include "script/ScriptVM.h"

#include "foundation/SysUtils.h"

#include <cmath>

// Builds the message from a code and its parameter in one of two ways: the parameter is put inside
// the sentence, or added after a colon when there is one. With "Count", seUnknownIdentifier gives
// "Unknown identifier 'Count'" and seTypeMismatch gives "Type mismatch: Count".
QString ScriptErrorText(quint16 code, const QString& param)
{
    auto detail = [&](const char* text) {
        QString s = QString::fromLatin1(text);
        return param.isEmpty() ? s : s + QStringLiteral(": ") + param;
    };
    // Substitutes even an empty parameter, which would leave bare quotes, so codes that can do
    // without one test for it first, as seUnitNotFound does.
    auto quoted = [&](const char* text) { return QString::fromLatin1(text).arg(param); };
    switch (code) {
    case seNone: return QString();
    case seUnitNotFound: return param.isEmpty() ? QStringLiteral("Unit not found") : quoted("Unit '%1' not found");
    case seSyntaxError: return quoted("Syntax error at '%1'");
    case seExpected: return quoted("'%1' expected");
    case seUnknownIdentifier: return quoted("Unknown identifier '%1'");
    case seDuplicateIdentifier: return quoted("Duplicate identifier '%1'");
    case seTypeMismatch: return detail("Type mismatch");
    case seConstantExpected: return QStringLiteral("Constant expression expected");
    case seCannotAssign: return quoted("Cannot assign to '%1'");
    case seExternalNotAllowed: return quoted("External routines are not allowed: '%1'");
    // The parameter is the complete message here, with no wording added.
    case seCustomError: return param;
    case seCircularUnit: return quoted("Circular unit reference: '%1'");
    case seNestingTooDeep: return detail("Nested too deeply");
    case seUnsatisfiedForward: return quoted("Unsatisfied forward or interface declaration: '%1'");
    case seInvalidNumber: return quoted("Invalid number '%1'");
    case seUnterminatedString: return QStringLiteral("Unterminated string");
    case seUnterminatedComment: return QStringLiteral("Unterminated comment");
    case seWrongArgumentCount: return quoted("Wrong number of arguments for '%1'");
    case seVariableRequired: return detail("Variable required");
    case seNotAllowedHere: return quoted("'%1' not allowed here");
    case seOrdinalExpected: return QStringLiteral("Ordinal type required");
    case seOutOfRange: return detail("Value out of range");
    case seInvalidTypecast: return detail("Invalid typecast");
    case seNotSupported: return detail("Not supported");
    case seTypeTooLarge: return detail("Data type too large");
    case seUnexpectedEnd: return QStringLiteral("Unexpected end of text");
    case seDivisionByZero: return QStringLiteral("Division by zero");
    case seInvalidFloatOp: return QStringLiteral("Invalid floating point operation");
    case seIndexOutOfRange: return param.isEmpty() ? QStringLiteral("Index out of range") : quoted("Index out of range (%1)");
    case seNilObject: return QStringLiteral("Object is nil or freed");
    case seException: return param.isEmpty() ? QStringLiteral("Exception") : param;
    case seStepLimit: return quoted("Step limit of %1 exceeded");
    case seCallDepth: return quoted("Call depth limit of %1 exceeded");
    case seMemoryLimit: return quoted("Memory limit of %1 bytes exceeded");
    case seSizeLimit: return detail("Size limit exceeded");
    case seNotCompiled: return QStringLiteral("Script is not compiled");
    case seBusy: return QStringLiteral("The script engine is busy");
    default: return QStringLiteral("Unknown error %1").arg(code);
    }
}

namespace script {

namespace {

// Units being compiled on this thread, outermost first (cycle and depth check).
thread_local std::vector<QString> t_unitChain;

// The outermost compile on this thread and the units compiled for it, by
// name, so a unit that many modules use is compiled once, not once per path.
struct CompileSession {
    // Depth of compiles running inside each other; the session is reset when this leaves or
    // returns to zero.
    int nesting = 0;
    // Units and characters are totals for the whole tree of nested compiles, so many small units
    // count against the same limits as one large text.
    int units = 0;
    qint64 characters = 0;
    // A failed compile in the tree fails the outermost one too; until then
    // nothing more is taken from the cache, whose units may be gone.
    bool failed = false;
    // Borrowed pointers: the engines belong to whichever parent they were attached to, not to the
    // session.
    QHash<QString, EngineImpl*> compiled{};
};
// Thread-local like the chain above, so compiles on different threads neither share units nor use
// up each other's limits.
thread_local CompileSession t_session;

// The kinds the host can exchange with a script. Variables and host function signatures of other
// kinds are turned away with this test.
bool isScalar(const TypeInfo* t)
{
    switch (t->kind) {
    case Kind::Boolean:
    case Kind::Integer:
    case Kind::Float:
    case Kind::Char:
    case Kind::String: return true;
    default: return false;
    }
}

// Lenient read for the host: Booleans count as 1 or 0, and a value that is neither numeric nor
// Boolean gives 0 instead of an error.
double numberOf(const Value& v)
{
    if (v.isNumeric())
        return v.asDouble();
    if (v.tag() == Tag::Bool)
        return v.asBool() ? 1 : 0;
    return 0;
}

// Like numberOf, but doubles are rounded, not truncated. In the default rounding mode halves go to
// the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
qint64 integerOf(const Value& v)
{
    if (v.isInteger() || v.tag() == Tag::Char)
        return v.asInt();
    if (v.tag() == Tag::Bool)
        return v.asBool() ? 1 : 0;
    if (v.tag() == Tag::Double) {
        double d = std::nearbyint(v.asDouble());
        // The bounds lie just inside the qint64 range (about 9.223e18), because casting a double
        // outside that range is undefined. NaN, infinities and larger values fall through to 0.
        if (std::isfinite(d) && d < 9.2e18 && d > -9.2e18)
            return qint64(d);
    }
    return 0;
}

bool booleanOf(const Value& v)
{
    if (v.tag() == Tag::Bool)
        return v.asBool();
    if (v.isNumeric())
        return v.asDouble() != 0;
    return false;
}

// A host's text as a value of type t.
bool valueFromText(const QString& text, const TypeInfo* t, const TFormatSettings& fs, Value& out)
{
    // The target type decides how the text is read: "12" becomes a number for Integer but stays
    // text for String. Text that does not parse returns false, and so does a type that is not
    // handled here.
    switch (t->kind) {
    case Kind::String:
    case Kind::Char:
    case Kind::Unknown: out = Value::fromString(text); break;
    case Kind::Integer: {
        qint64 n = 0;
        if (!TryStrToInt64(text, n))
            return false;
        out = Value::fromInt64(n);
        break;
    }
    case Kind::Float: {
        double d = 0;
        if (!TryStrToFloat(text, d, fs))
            return false;
        out = Value::fromDouble(d);
        break;
    }
    // Accepts the two words in any letter case and nothing else, so "1" or "yes" is refused.
    case Kind::Boolean:
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            out = Value::fromBool(true);
        else if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            out = Value::fromBool(false);
        else
            return false;
        break;
    default: return false;
    }
    // The parsed value still has to fit the exact type, not just its kind, so coerce has the last
    // word.
    return coerce(out, t);
}

// Common write path for variables, var arguments and results. The value is taken by copy because
// coerce changes it in place; if coercion fails, the cell keeps its old content. A null cell, as
// in an unbound handle, returns false.
bool store(Value* cell, const TypeInfo* t, Value v)
{
    if (!cell || !coerce(v, t))
        return false;
    *cell = std::move(v);
    return true;
}

} // namespace

// Looks the name up through hostIndex, which holds positions in hostVars. Returns null for a name
// the host has not defined.
HostVar* EngineImpl::findHostVar(const QString& key)
{
    auto it = hostIndex.constFind(key);
    return it == hostIndex.constEnd() ? nullptr : &hostVars[size_t(it.value())];
}

const TypeInfo* EngineImpl::typeByName(const QString& key) const
{
    // Searches backwards so that the library registered last wins when two define the same type
    // name; built-in types are tried after all libraries.
    for (size_t i = libraries.size(); i-- > 0;) {
        auto it = libraries[i]->types.constFind(key);
        if (it != libraries[i]->types.constEnd())
            return it.value();
    }
    const Symbol* s = builtinSymbol(key);
    return s && s->kind == SymKind::Type ? s->type : nullptr;
}

EngineImpl* EngineImpl::attachedUnit(const QString& key)
{
    // Dereferences each unit's program without a test, relying on Attach to accept only engines
    // that hold a compiled unit.
    for (auto& u : units)
        if (identifierKey(u->impl().program->name) == key)
            return &u->impl();
    return nullptr;
}

void EngineImpl::registerLibrary(const LibraryPack* pack)
{
    // Registering a pack again changes nothing: the list does not grow when every compile
    // registers the standard set, and the pack keeps its place in the search order.
    if (std::find(libraries.begin(), libraries.end(), pack) == libraries.end())
        libraries.push_back(pack);
}

// Resolves one name from a uses clause to a compiled program. It tries the units attached here,
// then those compiled elsewhere in the same session, and last asks the host. The returned pointer
// is borrowed from the engine that owns the unit, and null means SYSTEM, which has no program of
// its own.
Program* EngineImpl::useUnit(const QString& name, int pos)
{
    QString key = identifierKey(name);
    if (key == QLatin1String("SYSTEM"))
        return nullptr;
    if (EngineImpl* u = attachedUnit(key))
        return u->program.get();
    // Reuses a unit attached to another engine of this session. If B and C both use D, the handler
    // is asked for D while B compiles, and C finds it here.
    if (!t_session.failed)
        if (EngineImpl* u = t_session.compiled.value(key))
            return u->program.get();
    // A name still on the chain is being compiled further out. If a program uses A, A uses B and B
    // uses A, the chain is A, B when A comes up again, and the lookup stops with seCircularUnit
    // instead of recursing.
    if (std::find(t_unitChain.begin(), t_unitChain.end(), key) != t_unitChain.end())
        throw CompileError{seCircularUnit, name, pos};
    if (t_unitChain.size() >= size_t(TScriptEngine::kMaxUnitDepth))
        throw CompileError{seNestingTooDeep, QStringLiteral("uses ") + name, pos};
    quint16 result = seUnitNotFound;
    {
        // Keeps the name on the chain exactly as long as the handler runs. The destructor removes
        // it even when the handler throws; a leftover entry would make later compiles on this
        // thread report false cycles.
        struct ChainEntry {
            explicit ChainEntry(const QString& k) { t_unitChain.push_back(k); }
            ~ChainEntry() { t_unitChain.pop_back(); }
        } entry(key);
        // Without a handler the result stays seUnitNotFound.
        if (hasUsesHandler)
            result = callUsesHandler(name);
    }
    if (result != seNone)
        throw CompileError{result, result == seUnitNotFound ? name : QString(), pos};
    // A handler that reports success must also have attached a unit whose own name matches the one
    // asked for; otherwise the unit counts as not found.
    EngineImpl* u = attachedUnit(key);
    if (!u)
        throw CompileError{seUnitNotFound, name, pos};
    return u->program.get();
}

void EngineImpl::setError(quint16 code, const QString& param, int pos, const QString& module)
{
    error.code = code;
    error.param = param;
    error.pos = pos;
    error.module = module;
}

// Replaces the engine's program with one compiled from the text. Script errors end up in the error
// record with a false result, while an exception from the host's uses handler is passed on to the
// caller. After any failure the engine holds neither a program nor units, except that a busy
// engine refuses at once and keeps what it has.
bool EngineImpl::compile(const QString& text)
{
    // A uses handler or a host function can call back into the engine that is running it.
    // Compiling then would destroy the program in use.
    if (compiling || running) {
        setError(seBusy, QString(), 0, QString());
        return false;
    }
    struct Busy {
        explicit Busy(bool& f) : flag(f) { flag = true; }
        ~Busy() { flag = false; }
        bool& flag;
    } busy(compiling);
    error = ErrorRecord();
    // The program and its units go together, since useUnit gave the compiler raw pointers to
    // programs that the units own.
    program.reset();
    units.clear();
    struct Session {
        Session()
        {
            // Only the outermost compile starts a fresh session, setting nesting to 1. A unit
            // compiled inside a handler raises it to 2 and adds to the existing totals.
            if (t_session.nesting++ == 0)
                t_session = CompileSession{1};
        }
        ~Session()
        {
            // Clears the session when the outermost compile ends, so no pointer to a unit is
            // carried into a later compile.
            if (--t_session.nesting == 0)
                t_session = CompileSession{};
        }
    } session;
    // Created outside the try block because the catch blocks ask it for the module name and
    // position reached.
    Compiler compiler(*this, text);
    try {
        t_session.characters += text.size();
        // Checked inside the try block, so exceeding a limit is reported like any other compile
        // error and marks the whole session as failed.
        if (++t_session.units > TScriptEngine::kMaxUnitsPerCompile
            || t_session.characters > TScriptEngine::kMaxTextPerCompile)
            throw CompileError{seSizeLimit, QStringLiteral("units"), 0};
        // The SYSTEM libraries must be registered before the text is compiled. With a handler the
        // host chooses them when asked for "SYSTEM"; without one the full standard set is
        // registered.
        quint16 system = seNone;
        if (hasUsesHandler)
            system = callUsesHandler(QStringLiteral("SYSTEM"));
        else
            self.RegisterStandardLibraries();
        if (system != seNone)
            throw CompileError{system, system == seUnitNotFound ? QStringLiteral("SYSTEM") : QString(), 0};
        program = compiler.compile();
        return true;
    } catch (const CompileError& e) {
        t_session.failed = true;
        // The handler may already have copied a unit's error here with TakeErrorFrom. That record
        // says where the real fault lies, so it is not overwritten by the outer failure at the
        // uses clause.
        if (error.code == seNone)
            setError(e.code, e.param, e.pos, compiler.moduleName());
    } catch (const UsesHandlerRaised& raised) {
        // The host's own failure is the host's to handle.
        t_session.failed = true;
        // The rethrow skips the common cleanup at the end, so the state is cleared here first. The
        // guards still reset the busy flag and the session as the stack unwinds.
        program.reset();
        units.clear();
        std::rethrow_exception(raised.error);
    } catch (const RunError& e) {
        if (error.code == seNone)
            setError(e.code, e.param, compiler.position(), compiler.moduleName());
    } catch (const std::bad_alloc&) {
        if (error.code == seNone)
            setError(seSizeLimit, QString(), compiler.position(), compiler.moduleName());
    } catch (const std::exception& e) {
        if (error.code == seNone)
            setError(seException, ExceptionMessage(e), compiler.position(), compiler.moduleName());
    }
    t_session.failed = true;
    program.reset();
    units.clear();
    return false;
}

// Wraps whatever the handler throws, so that compile can tell a host failure from an error of its
// own and rethrow the original exception unchanged. With nested units each level wraps and unwraps
// it again.
quint16 EngineImpl::callUsesHandler(const QString& name)
{
    try {
        return onUses(self, name);
    } catch (...) {
        throw UsesHandlerRaised{std::current_exception()};
    }
}

bool EngineImpl::execute()
{
    if (compiling || running) {
        setError(seBusy, QString(), 0, QString());
        return false;
    }
    if (!program) {
        // Keeps the error of a failed compile, which tells the host more than "not compiled"
        // would.
        if (error.code == seNone)
            setError(seNotCompiled, QString(), 0, QString());
        return false;
    }
    error = ErrorRecord();
    // Blocks Compile and Execute on this engine until the run ends, and is released on every way
    // out, exceptions included.
    struct Busy {
        explicit Busy(bool& f) : flag(f) { flag = true; }
        ~Busy() { flag = false; }
        bool& flag;
    } busy(running);
    VM vm(*this);
    try {
        return vm.runAll();
    } catch (const RunError& e) {
        setError(e.code, e.param, 0, QString());
    } catch (const std::bad_alloc&) {
        setError(seSizeLimit, QString(), 0, QString());
    } catch (const std::exception& e) {
        setError(seException, ExceptionMessage(e), 0, QString());
    }
    return false;
}

// Ties a host-side handle to a value cell that the handle does not own. A cell among a program's
// globals lives only as long as that program, so such a handle has to be fetched again after the
// next compile.
TScriptVariable EngineImpl::makeHandle(const QString& name, Value* cell, const TypeInfo* type, bool isConst)
{
    TScriptVariable v;
    v.m_engine = this;
    v.m_cell = cell;
    v.m_type = type;
    v.m_name = name;
    v.m_constant = isConst;
    return v;
}

void EngineImpl::callHost(const TScriptEngine::HostFunction& fn, NativeCtx& ctx, Value* args, int argc, Value& result)
{
    // Presets the result, so a host function that never calls SetResult returns the default of its
    // declared type.
    if (ctx.fn.sig.result)
        result = defaultValue(ctx.fn.sig.result);
    // The call object points at the caller's arguments and result, so it is meant for use during
    // this call and not for keeping.
    TScriptCall call;
    // Without a VM there is no engine to ask, and FormatSettings then falls back to the defaults.
    call.m_engine = ctx.vm ? &ctx.vm->engine() : nullptr;
    call.m_native = const_cast<NativeFn*>(&ctx.fn);
    call.m_args = args;
    call.m_result = &result;
    call.m_count = argc;
    fn(call);
}

} // namespace script

using namespace script;

// ---- TScriptVariable ---------------------------------------------------------------

QString TScriptVariable::TypeName() const
{
    return m_type ? typeName(m_type) : QString();
}

QString TScriptVariable::GetString() const
{
    // The engine pointer is set together with the cell, so testing the cell covers both. An
    // unbound handle reads as empty text, 0 or false.
    return m_cell ? valueText(*m_cell, m_engine->settings()) : QString();
}

double TScriptVariable::GetDouble() const
{
    return m_cell ? numberOf(*m_cell) : 0;
}

qint64 TScriptVariable::GetInteger() const
{
    return m_cell ? integerOf(*m_cell) : 0;
}

bool TScriptVariable::GetBoolean() const
{
    return m_cell && booleanOf(*m_cell);
}

bool TScriptVariable::SetString(const QString& value)
{
    Value v;
    return m_cell && valueFromText(value, m_type, m_engine->settings(), v) && store(m_cell, m_type, std::move(v));
}

bool TScriptVariable::SetDouble(double value)
{
    return store(m_cell, m_type, Value::fromDouble(value));
}

bool TScriptVariable::SetInteger(qint64 value)
{
    return store(m_cell, m_type, Value::fromInt64(value));
}

bool TScriptVariable::SetBoolean(bool value)
{
    return store(m_cell, m_type, Value::fromBool(value));
}

// ---- TScriptCall ------------------------------------------------------------------

const Value& TScriptCall::arg(int index) const
{
    static const Value none;
    // An index out of range reads a shared default value instead of failing.
    if (index < 0 || index >= m_count)
        return none;
    Value& v = m_args[index];
    // Arguments passed by reference are followed to their target, so getters work the same for var
    // and value parameters.
    return v.tag() == Tag::Ref ? *v.target() : v;
}

const TFormatSettings& TScriptCall::FormatSettings() const
{
    return m_engine ? m_engine->settings() : DefaultFormatSettings();
}

QString TScriptCall::GetString(int index) const { return valueText(arg(index), FormatSettings()); }
double TScriptCall::GetDouble(int index) const { return numberOf(arg(index)); }
qint64 TScriptCall::GetInteger(int index) const { return integerOf(arg(index)); }
bool TScriptCall::GetBoolean(int index) const { return booleanOf(arg(index)); }

// Writes through to the script's variable behind a var parameter. A bad index or an argument
// passed by value is ignored, but a value that does not convert to the declared type raises
// seTypeMismatch with the parameter's name.
void TScriptCall::setArg(int index, Value v)
{
    auto* fn = static_cast<NativeFn*>(m_native);
    if (index < 0 || index >= m_count || m_args[index].tag() != Tag::Ref)
        return;
    if (!store(m_args[index].target(), fn->sig.params[size_t(index)].type, std::move(v)))
        raise(seTypeMismatch, fn->sig.params[size_t(index)].name);
}

void TScriptCall::setResult(Value v)
{
    auto* fn = static_cast<NativeFn*>(m_native);
    // A procedure has no result type, so setting a result on it does nothing.
    if (!fn->sig.result)
        return;
    if (!store(m_result, fn->sig.result, std::move(v)))
        raise(seTypeMismatch, fn->name);
}

void TScriptCall::SetString(int index, const QString& value)
{
    auto* fn = static_cast<NativeFn*>(m_native);
    if (index < 0 || index >= m_count)
        return;
    Value v;
    // Parses by the parameter's declared type: "12" reaches an Integer parameter as a number,
    // while "abc" raises a type mismatch.
    if (!valueFromText(value, fn->sig.params[size_t(index)].type, FormatSettings(), v))
        raise(seTypeMismatch, fn->sig.params[size_t(index)].name);
    setArg(index, std::move(v));
}

void TScriptCall::SetDouble(int index, double value) { setArg(index, Value::fromDouble(value)); }
void TScriptCall::SetInteger(int index, qint64 value) { setArg(index, Value::fromInt64(value)); }
void TScriptCall::SetBoolean(int index, bool value) { setArg(index, Value::fromBool(value)); }

void TScriptCall::SetResult(const QString& value)
{
    auto* fn = static_cast<NativeFn*>(m_native);
    // Tested before parsing, so a procedure ignores any text instead of raising a mismatch.
    if (!fn->sig.result)
        return;
    Value v;
    if (!valueFromText(value, fn->sig.result, FormatSettings(), v))
        raise(seTypeMismatch, fn->name);
    setResult(std::move(v));
}

void TScriptCall::SetResult(double value) { setResult(Value::fromDouble(value)); }
void TScriptCall::SetResult(qint64 value) { setResult(Value::fromInt64(value)); }
void TScriptCall::SetResult(bool value) { setResult(Value::fromBool(value)); }

// ---- TScriptEngine ----------------------------------------------------------------

TScriptEngine::TScriptEngine() : d(std::make_unique<EngineImpl>(*this)) {}

TScriptEngine::~TScriptEngine() = default;

void TScriptEngine::SetOnUses(UsesHandler handler)
{
    // The flag is taken before the handler is moved from. An empty handler switches back to the
    // standard libraries and to units attached beforehand.
    d->hasUsesHandler = bool(handler);
    d->onUses = std::move(handler);
}

bool TScriptEngine::Compile(const QString& text) { return d->compile(text); }
bool TScriptEngine::IsCompiled() const { return d->program != nullptr; }
bool TScriptEngine::Execute() { return d->execute(); }

quint16 TScriptEngine::ErrorCode() const { return d->error.code; }
int TScriptEngine::ErrorPos() const { return d->error.pos; }
QString TScriptEngine::ErrorModule() const { return d->error.module; }
QString TScriptEngine::ErrorParam() const { return d->error.param; }

// Lets a uses handler pass a unit's compile error up to the engine that asked for it. An error
// already recorded here stays, so the first one wins.
void TScriptEngine::TakeErrorFrom(const TScriptEngine& unit)
{
    if (d->error.code == seNone)
        d->error = unit.d->error;
}

// Gives the host a variable that scripts can refer to by name. An unknown or non-scalar type, or
// an empty name, returns an unbound handle.
TScriptVariable TScriptEngine::DefineVariable(const QString& name, const QString& typeName, bool isConstant)
{
    const TypeInfo* t = d->typeByName(identifierKey(typeName.trimmed()));
    if (!t || !isScalar(t) || name.isEmpty())
        return TScriptVariable();
    QString key = identifierKey(name);
    if (d->program) {
        Program& p = *d->program;
        // A global of the compiled program takes precedence over a host variable. The handle then
        // carries the script's own type and current value; the requested type and constant flag
        // are not used.
        for (size_t i = 0; i < p.globalInfo.size(); ++i)
            if (p.globalInfo[i].key == key)
                return d->makeHandle(p.globalInfo[i].name, &p.globals[i], p.globalInfo[i].type, false);
    }
    // Defining a name again replaces the earlier definition.
    if (HostVar* hv = d->findHostVar(key)) {
        // Overwrites the entry in place, so its position in hostIndex stays right; the value
        // starts again from the type's default.
        hv->name = name;
        hv->type = t;
        hv->isConst = isConstant;
        hv->value = defaultValue(t);
        return d->makeHandle(name, &hv->value, t, isConstant);
    }
    d->hostVars.push_back(HostVar{name, key, t, isConstant, defaultValue(t)});
    // The position is that of the element just added: 0 for the first variable.
    d->hostIndex.insert(key, int(d->hostVars.size()) - 1);
    HostVar& hv = d->hostVars.back();
    return d->makeHandle(name, &hv.value, t, isConstant);
}

TScriptVariable TScriptEngine::FindVariable(const QString& name)
{
    QString key = identifierKey(name);
    if (d->program) {
        Program& p = *d->program;
        // Globals that are not scalar are passed over, and the search goes on to the host
        // variables.
        for (size_t i = 0; i < p.globalInfo.size(); ++i)
            if (p.globalInfo[i].key == key && isScalar(p.globalInfo[i].type))
                return d->makeHandle(p.globalInfo[i].name, &p.globals[i], p.globalInfo[i].type, false);
    }
    if (HostVar* hv = d->findHostVar(key))
        return d->makeHandle(hv->name, &hv->value, hv->type, hv->isConst);
    return TScriptVariable();
}

// Makes a host function callable from scripts, described by a Pascal declaration. Returns false if
// the declaration does not parse or uses a non-scalar type; registering the same name again
// replaces the earlier function.
bool TScriptEngine::RegisterFunction(const QString& declaration, HostFunction function)
{
    NativeFn fn;
    try {
        fn = parseNativeDeclaration(declaration, nullptr, d->libraries);
    } catch (const CompileError&) {
        return false;
    }
    for (const ParamInfo& p : fn.sig.params)
        if (!isScalar(p.type))
            return false;
    if (fn.sig.result && !isScalar(fn.sig.result))
        return false;
    // Adapts the host's function to the native calling form, with callHost building the
    // TScriptCall around the raw arguments.
    fn.impl = [function = std::move(function)](NativeCtx& ctx, Value* args, int argc, Value& result) {
        EngineImpl::callHost(function, ctx, args, argc, result);
    };
    // The key has to be computed before fn is moved into the table.
    QString key = identifierKey(fn.name);
    d->hostFunctions.insert(key, std::make_shared<NativeFn>(std::move(fn)));
    return true;
}

void TScriptEngine::RegisterLibrary(TScriptLibrary library)
{
    switch (library) {
    case TScriptLibrary::Standard: d->registerLibrary(&standardPack()); break;
    case TScriptLibrary::StringList: d->registerLibrary(&stringListPack()); break;
    case TScriptLibrary::Conversion: d->registerLibrary(&conversionPack()); break;
    case TScriptLibrary::ErrorFunctions: d->registerLibrary(&errorPack()); break;
    case TScriptLibrary::ExtraTypes: d->registerLibrary(&extraTypesPack()); break;
    case TScriptLibrary::DateTime: d->registerLibrary(&dateTimePack()); break;
    }
}

void TScriptEngine::RegisterStandardLibraries()
{
    // The order matters where packs share a type name, because typeByName prefers the one
    // registered later.
    for (TScriptLibrary l : {TScriptLibrary::Standard, TScriptLibrary::StringList, TScriptLibrary::Conversion,
                             TScriptLibrary::ErrorFunctions, TScriptLibrary::ExtraTypes, TScriptLibrary::DateTime})
        RegisterLibrary(l);
}

// Takes ownership of a compiled unit. On success the caller's pointer is left empty; on false it
// is untouched and the caller still owns the engine.
bool TScriptEngine::Attach(std::unique_ptr<TScriptEngine>& unit)
{
    if (!unit || unit.get() == this)
        return false;
    EngineImpl& u = unit->impl();
    // The unit must have finished compiling and be idle, be a unit and not a program, and have no
    // parent yet.
    if (!u.program || !u.program->isUnit || u.compiling || u.running || u.parent)
        return false;
    // Walks up the owners so that an engine cannot be attached below itself, which would make the
    // two own each other.
    for (EngineImpl* e = d.get(); e; e = e->parent)
        if (e == &u)
            return false;
    // Two units of one name would make the lookup by name ambiguous, so the second is refused.
    if (d->attachedUnit(identifierKey(u.program->name)))
        return false;
    // The reference u stays valid after the move, since moving the pointer does not move the
    // engine.
    u.parent = d.get();
    d->units.push_back(std::move(unit));
    // Attached while a compile runs: the other modules of it use this one too.
    if (t_session.nesting > 0)
        t_session.compiled.insert(identifierKey(u.program->name), &u);
    return true;
}

QString TScriptEngine::ModuleName() const
{
    return d->program ? d->program->name : QString();
}

// Limits below 1 are raised to 1, so 0 does not mean unlimited; the call depth is handled the same
// way.
void TScriptEngine::SetMaxSteps(qint64 steps) { d->maxSteps = std::max<qint64>(1, steps); }
qint64 TScriptEngine::MaxSteps() const { return d->maxSteps; }
void TScriptEngine::SetMaxCallDepth(int depth) { d->maxCallDepth = std::max(1, depth); }
int TScriptEngine::MaxCallDepth() const { return d->maxCallDepth; }
void TScriptEngine::SetFormatSettings(const TFormatSettings& settings) { d->formatSettings = settings; }
