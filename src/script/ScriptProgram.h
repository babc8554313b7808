#pragma once
// Compiled form of a script (internal): stack-machine code with resolved
// slots, the routines, globals and host-variable slots of one module, and the
// native routines and classes the libraries offer.

#include "script/ScriptValue.h"

#include <QHash>
#include <functional>
#include <memory>
#include <vector>

namespace script {

enum class Op : uint8_t {
    PushConst,   // a = constant
    PushInt,     // a = value
    PushEmpty,   // nil
    Pop,
    Dup,
    LoadLocal,   // a = slot
    StoreLocal,
    LoadGlobal,  // a = module, b = slot
    StoreGlobal,
    LoadVar,     // a = slot holding a reference (var parameter)
    StoreVar,
    LoadHost,    // a = host slot
    StoreHost,
    RefLocal,    // a = slot
    RefGlobal,   // a = module, b = slot
    RefHost,     // a = host slot, b = type expected or -1
    PassVar,     // a = slot: hands a var parameter's reference on
    RefIndex,    // a = low bound; [ref, index] -> [ref]
    RefField,    // a = field; [ref] -> [ref]
    Deref,       // [ref] -> [value]
    StoreRef,    // [ref, value] -> []
    StoreChar,   // [ref to string, index, char] -> []
    Index,       // a = low bound; [array, index] -> [element]
    IndexStr,    // [string, index] -> [char]
    IndexAny,    // string or array, decided at run time
    Field,       // a = field
    CopyAgg,     // copy of a static array or record
    Binary,      // a = BinOp
    Unary,       // a = UnOp
    Coerce,      // a = type
    Cast,        // a = type
    Jmp,         // a = target
    JmpFalse,
    JmpTrue,
    JmpFalseKeep, // short-circuit: jumps with a false Boolean left on the stack
    JmpTrueKeep,
    Call,        // a = module, b = routine
    CallNative,  // a = native, b = argument count
    Ret,
    MakeArray,   // a = count (array of const)
    SetAdd,      // [set, element] -> [set]
    SetAddRange, // [set, low, high] -> [set]
    TryExcept,   // a = handler
    TryFinally,  // a = handler
    PopTry,
    EndExcept,
    EnterFinally, // a = 0 (go on after the block) or 1 (then jump to b)
    EndFinally,
    IncRef,      // a = type; [ref, amount] -> []
    SetLengthArr, // a = element type; [ref, length] -> []
};

struct Instr {
    Op op;
    qint32 a = 0;
    qint32 b = 0;
};

enum class ParamMode : uint8_t { Value, Const, Var, Out };

struct ParamInfo {
    QString name;
    QString key;
    const TypeInfo* type;
    ParamMode mode = ParamMode::Value;
};

struct Signature {
    std::vector<ParamInfo> params;
    const TypeInfo* result = nullptr; // nullptr: a procedure
};

class VM;
class EngineImpl;
struct NativeFn;

// What a native routine sees of the running engine.
struct NativeCtx {
    VM* vm; // null while the compiler folds constants
    const NativeFn& fn;
    const TFormatSettings& settings() const;
    // Charges work that does not show as instructions (big strings, sorting).
    void charge(qint64 steps);
    // Counts memory made that does not show as the routine's result.
    void chargeMemory(qint64 bytes);
    // The exception handled by the innermost except block (code 0 outside).
    quint16 exceptionCode() const;
    QString exceptionParam() const;
};

using NativeImpl = std::function<void(NativeCtx& ctx, Value* args, int argc, Value& result)>;
// Checks the argument types of a generic routine (Abs, Min, Length ...) and
// gives the result type (Void for procedures); nullptr with `error` set when
// the arguments do not fit.
using TypeRule = const TypeInfo* (*)(const std::vector<const TypeInfo*>& args, QString& error);

struct NativeFn {
    QString name;
    Signature sig;
    NativeImpl impl;
    TypeRule rule = nullptr; // generic routine: argument count range below, var arguments by `varArgs`
    int minArgs = 0;
    int maxArgs = 0;
    quint32 varArgs = 0;     // bit i: argument i is a var argument (generic routines)
    bool pure = false;       // may be folded when all arguments are constants
    int intrinsic = 0;       // compiled specially (Intrinsic)
    bool hasResult = false;  // leaves a value on the stack
};

struct ClassInfo {
    QString name;
    const TypeInfo* type = nullptr;
    NativeFn create;
    QHash<QString, NativeFn> methods;   // args[0] is the object
    struct Property {
        const TypeInfo* type;
        const TypeInfo* indexType; // nullptr: not indexed
        NativeFn get;
        NativeFn set;              // impl empty: read-only
    };
    QHash<QString, Property> properties;
    QString defaultProperty;           // key
};

// ---- symbols ------------------------------------------------------------------

struct Program;
struct FunctionInfo;

enum class SymKind : uint8_t { Const, Type, Var, Func, Native };
enum class Storage : uint8_t { Local, Global, VarParam, Host };

struct Symbol {
    SymKind kind = SymKind::Const;
    const TypeInfo* type = nullptr;
    Value value;                        // constant
    Storage storage = Storage::Local;   // variable
    int slot = 0;
    bool readOnly = false;              // const parameter
    Program* owner = nullptr;           // global variable or routine
    FunctionInfo* fn = nullptr;
    const NativeFn* native = nullptr;
    int pos = 0;
};
using Scope = QHash<QString, Symbol>;

struct LibraryPack {
    QHash<QString, NativeFn> functions;
    QHash<QString, const TypeInfo*> types;
    QHash<QString, Symbol> constants;
    Scope symbols; // all of the above, for one look-up (filled last)
    std::vector<std::unique_ptr<TypeInfo>> ownedTypes;
    std::vector<std::unique_ptr<ClassInfo>> classes;
};

// ---- compiled module ----------------------------------------------------------

struct FunctionInfo {
    QString name;
    int index = 0;
    Signature sig;
    Program* owner = nullptr;
    int entry = -1;
    int frameSize = 0;
    int resultSlot = -1;
    std::vector<Value> frameTemplate;                          // defaults of the slots after the parameters
    std::vector<std::pair<int, const TypeInfo*>> freshSlots;   // static arrays and records made per call
    int declPos = 0;
    bool defined = false;
};

struct HostSlot {
    QString name;
    QString key;
    const TypeInfo* type; // Unknown when the variable was not defined at compile time
};

struct HostBinding {
    Value* cell = nullptr;
    const TypeInfo* type = nullptr;
    bool isConst = false;
};

struct GlobalInfo {
    QString name;
    QString key;
    const TypeInfo* type;
};

struct Program {
    QString name;
    bool isUnit = false;
    std::vector<Instr> code;
    std::vector<qint32> positions; // source offset of each instruction
    std::vector<Value> consts;
    std::vector<const TypeInfo*> typeTable;
    std::vector<std::unique_ptr<FunctionInfo>> functions;
    int mainFunction = -1;         // main block or unit initialisation
    std::vector<GlobalInfo> globalInfo;
    std::vector<Value> globals;
    std::vector<HostSlot> hostSlots;
    std::vector<HostBinding> bindings; // set when a run starts
    std::vector<const NativeFn*> natives;
    std::vector<Program*> modules;       // [0] is this module
    std::vector<std::shared_ptr<NativeFn>> hostFunctions; // kept alive for `natives`
    std::vector<std::unique_ptr<TypeInfo>> ownedTypes;
    Scope interfaceScope;          // what a unit exports
};

} // namespace script
