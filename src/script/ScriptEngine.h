#pragma once
// The Pascal-dialect script engine that the data-pool, LV and covering-module
// script hosts stand on.
//
// One instance compiles one text: a program (optional `program` line, `uses`,
// declarations, routines, main block) or a unit (`unit N; interface ...
// implementation ... end.`). Compiling calls the uses handler once for
// "SYSTEM" and once for every unit named in a `uses` clause; the handler
// registers libraries and functions for "SYSTEM" and compiles a unit into a
// new instance that it attaches to the requester. The host then defines its
// variables and runs the main block.
//
// Names that the script does not declare and that are not known when it is
// compiled are taken as host variables: they are looked up when a run starts
// (first in this instance, then in the instance a unit is attached to), and a
// name still unknown then fails with "Unknown identifier" where it is used.
//
// The engine has no file, process, network, environment or library access of
// its own; `external` routines are refused when compiling. A run has a step
// budget and a bounded call depth; units nest at most kMaxUnitDepth deep.

#include "script/ScriptErrors.h"

#include <QString>
#include <functional>
#include <memory>

struct TFormatSettings;

namespace script {
class EngineImpl;
class Value;
struct TypeInfo;
}

// A host's view of one variable: a host variable or a global of the script.
// Stays valid until the instance compiles again or is freed.
class TScriptVariable {
public:
    TScriptVariable() = default;
    explicit operator bool() const { return m_cell != nullptr; }
    QString Name() const { return m_name; }
    QString TypeName() const;
    bool IsConstant() const { return m_constant; }

    // The value as text (numbers with the instance's decimal separator,
    // Booleans as "True"/"False"); numbers read from texts give 0.
    QString GetString() const;
    double GetDouble() const;
    qint64 GetInteger() const;
    bool GetBoolean() const;
    // Set the value, converted to the variable's type (Integer to Double,
    // number texts to numbers); false when it does not convert.
    bool SetString(const QString& value);
    bool SetDouble(double value);
    bool SetInteger(qint64 value);
    bool SetBoolean(bool value);

private:
    friend class script::EngineImpl;
    script::EngineImpl* m_engine = nullptr;
    script::Value* m_cell = nullptr;
    const script::TypeInfo* m_type = nullptr;
    QString m_name;
    bool m_constant = false;
};

// The arguments and result of a host function call.
class TScriptCall {
public:
    int Count() const { return m_count; }
    QString GetString(int index) const;
    double GetDouble(int index) const;
    qint64 GetInteger(int index) const;
    bool GetBoolean(int index) const;
    // Writes a var parameter.
    void SetString(int index, const QString& value);
    void SetDouble(int index, double value);
    void SetInteger(int index, qint64 value);
    void SetBoolean(int index, bool value);
    void SetResult(const QString& value);
    void SetResult(double value);
    void SetResult(qint64 value);
    void SetResult(int value) { SetResult(qint64(value)); }
    void SetResult(bool value);
    const TFormatSettings& FormatSettings() const;

private:
    friend class script::EngineImpl;
    TScriptCall() = default;
    const script::Value& arg(int index) const;
    void setArg(int index, script::Value v);
    void setResult(script::Value v);
    script::EngineImpl* m_engine = nullptr;
    void* m_native = nullptr;
    script::Value* m_args = nullptr;
    script::Value* m_result = nullptr;
    int m_count = 0;
};

// The engine's standard libraries, registered for "SYSTEM" by the hosts.
// There is no library-call (DLL) part: such scripts fail to compile.
enum class TScriptLibrary {
    Standard,       // mathematics and strings: Abs .. Frac, Min, Max, Length, Copy, Pos, Trim, StringReplace ...
    StringList,     // the class TStringList
    Conversion,     // IntToStr, StrToInt(Def), FloatToStr, StrToFloat(Def), FormatFloat, Format
    ErrorFunctions, // RaiseException, ExceptionType, ExceptionParam, ExceptionToString, erCustomError
    ExtraTypes,     // PChar, BOOLEAN, LONGBOOL, WORDBOOL
    DateTime,       // Now, Date, Time, FormatDateTime, EncodeDate, DecodeDate
};

class TScriptEngine {
public:
    // Returns 0 when the unit was supplied, else seUnitNotFound or seCustomError.
    using UsesHandler = std::function<quint16(TScriptEngine& requester, const QString& unitName)>;
    using HostFunction = std::function<void(TScriptCall& call)>;

    static constexpr qint64 kDefaultMaxSteps = 10'000'000;
    static constexpr int kDefaultMaxCallDepth = 1000;
    // What the values of one run may hold (strings, arrays, lists, frames):
    // generous for a quantity script, far below what a machine has.
    static constexpr qint64 kMaxMemory = 256 * 1024 * 1024;
    static constexpr int kMaxUnitDepth = 16;
    // One compile with all the units it pulls in: each unit is compiled once
    // and shared by every module that uses it; no more units and characters
    // than these.
    static constexpr int kMaxUnitsPerCompile = 500;
    static constexpr qint64 kMaxTextPerCompile = 16 * 1024 * 1024;

    TScriptEngine();
    ~TScriptEngine();
    TScriptEngine(const TScriptEngine&) = delete;
    TScriptEngine& operator=(const TScriptEngine&) = delete;

    // Without a handler, "SYSTEM" gets every standard library and other units
    // are not found.
    void SetOnUses(UsesHandler handler);

    // Compiles `text`, replacing what an earlier compile left (code, units,
    // error). Exceptions thrown by the uses handler leave Compile; nothing
    // else does: every other failure is the error record.
    bool Compile(const QString& text);
    bool IsCompiled() const;
    // Runs the units' initialisation blocks and the main block. Never raises.
    bool Execute();

    quint16 ErrorCode() const;
    int ErrorPos() const;
    QString ErrorModule() const;
    QString ErrorParam() const;
    QString ErrorText() const { return ErrorToString(ErrorCode(), ErrorParam()); }
    static QString ErrorToString(quint16 code, const QString& param) { return ScriptErrorText(code, param); }
    // Takes over the unit's error record unless this instance holds one already.
    void TakeErrorFrom(const TScriptEngine& unit);

    // Defines (or redefines) a host variable; the type name is one the engine
    // knows ("Integer", "Double", "string", "Boolean" ...). Invalid handle for
    // an unknown type. A global of the script with that name takes the value
    // instead.
    TScriptVariable DefineVariable(const QString& name, const QString& typeName, bool isConstant);
    // A global of the script or a host variable, in that order.
    TScriptVariable FindVariable(const QString& name);

    // Registers a host routine from its declaration, e.g.
    // "Procedure ShowMessage(s : string);". False when the text does not parse
    // or declares `external`.
    bool RegisterFunction(const QString& declaration, HostFunction function);
    void RegisterLibrary(TScriptLibrary library);
    // Every library, in the order the hosts register them.
    void RegisterStandardLibraries();

    // Takes a compiled unit as a unit of this instance. On success this
    // instance owns it and `unit` is empty; refused (and left to the caller)
    // when it is no compiled unit, is this instance, or a unit of that name is
    // attached already.
    bool Attach(std::unique_ptr<TScriptEngine>& unit);
    // The unit's name from its header; empty for a program.
    QString ModuleName() const;

    void SetMaxSteps(qint64 steps);
    qint64 MaxSteps() const;
    void SetMaxCallDepth(int depth);
    int MaxCallDepth() const;
    // Number texts of the library (IntToStr, FloatToStr, Format ...) and of
    // variables read as text; without this the program's current settings.
    void SetFormatSettings(const TFormatSettings& settings);

    script::EngineImpl& impl() { return *d; }

private:
    std::unique_ptr<script::EngineImpl> d;
};
