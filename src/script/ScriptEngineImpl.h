#pragma once
// The state behind a TScriptEngine (internal): host variables and functions,
// registered libraries, attached units, the compiled program and the error
// record.

#include "script/ScriptEngine.h"
#include "script/ScriptProgram.h"

#include "foundation/PascalFormat.h"

#include <deque>
#include <optional>

namespace script {

struct HostVar {
    QString name;
    QString key;
    const TypeInfo* type;
    bool isConst = false;
    Value value;
};

// An exception of the host's uses handler on its way out of Compile.
struct UsesHandlerRaised {
    std::exception_ptr error;
};

struct ErrorRecord {
    quint16 code = seNone;
    int pos = 0;
    QString module;
    QString param;
};

class EngineImpl {
public:
    explicit EngineImpl(TScriptEngine& facade) : self(facade) {}

    TScriptEngine& self;
    EngineImpl* parent = nullptr; // the instance this unit is attached to
    TScriptEngine::UsesHandler onUses;
    bool hasUsesHandler = false;

    std::unique_ptr<Program> program;
    bool compiling = false;
    bool running = false;
    std::vector<std::unique_ptr<TScriptEngine>> units;
    std::vector<const LibraryPack*> libraries;
    QHash<QString, std::shared_ptr<NativeFn>> hostFunctions;
    std::deque<HostVar> hostVars;
    QHash<QString, int> hostIndex;
    ErrorRecord error;

    qint64 maxSteps = TScriptEngine::kDefaultMaxSteps;
    int maxCallDepth = TScriptEngine::kDefaultMaxCallDepth;
    std::optional<TFormatSettings> formatSettings;

    const TFormatSettings& settings() const
    {
        return formatSettings ? *formatSettings : DefaultFormatSettings();
    }
    HostVar* findHostVar(const QString& key);
    // A type name a host may use: built-in types and the registered libraries'.
    const TypeInfo* typeByName(const QString& key) const;
    // Resolves `uses Name` for the compiler: the handler, then the attached
    // unit of that name. Throws CompileError.
    Program* useUnit(const QString& name, int pos);
    // The handler; what it raises leaves as UsesHandlerRaised.
    quint16 callUsesHandler(const QString& name);
    EngineImpl* attachedUnit(const QString& key);
    void registerLibrary(const LibraryPack* pack);

    bool compile(const QString& text);
    bool execute();
    void setError(quint16 code, const QString& param, int pos, const QString& module);

    TScriptVariable makeHandle(const QString& name, Value* cell, const TypeInfo* type, bool isConst);
    static void callHost(const TScriptEngine::HostFunction& fn, NativeCtx& ctx, Value* args, int argc,
                         Value& result);
};

// Libraries.
const LibraryPack& standardPack();
const LibraryPack& stringListPack();
const LibraryPack& conversionPack();
const LibraryPack& errorPack();
const LibraryPack& extraTypesPack();
const LibraryPack& dateTimePack();
// Routines of the language itself (Ord, Length, Inc, Exit ...).
const LibraryPack& intrinsicPack();
// Built-in type names and constants (Integer, String, True, MaxInt ...).
const Symbol* builtinSymbol(const QString& key);

// Parses a routine declaration for a library or host; throws CompileError.
NativeFn parseNativeDeclaration(const QString& declaration, const LibraryPack* pack,
                                const std::vector<const LibraryPack*>& libraries);

enum Intrinsic : int {
    inNone, inExit, inBreak, inContinue, inOrd, inChr, inSucc, inPred, inLow, inHigh, inLength, inSetLength,
    inInc, inDec, inAssigned,
};

} // namespace script
