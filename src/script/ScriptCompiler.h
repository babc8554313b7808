#pragma once
// Single-pass compiler from Pascal text to stack-machine code (internal).
// Names are resolved while compiling: locals and globals to slots, routines
// to their index, library routines to native entries; names nobody declares
// become host-variable slots bound when a run starts.

#include "script/ScriptParser.h"

#include <bitset>

namespace script {

class EngineImpl;

class Compiler : public Parser {
public:
    Compiler(EngineImpl& engine, const QString& text);
    std::unique_ptr<Program> compile();
    // The unit's name once its header is read (for the error record).
    const QString& moduleName() const { return m_moduleName; }

    static constexpr int kMaxNesting = 128;

private:
    // An expression's result: a constant not yet emitted, or a value that the
    // emitted code leaves on the stack.
    struct Expr {
        const TypeInfo* type = nullptr;
        bool isConst = false;
        Value value;
        int pos = 0;
    };
    // A designator on its way to a value or an assignment target.
    struct Desig {
        enum State { Direct, Ref, Val, StrChar, Prop, Proc } state = Val;
        const TypeInfo* type = nullptr;
        Symbol sym;                                // Direct
        Expr val;                                  // Val
        const ClassInfo::Property* prop = nullptr; // Prop: object (and index) on the stack
        bool propIndexed = false;
        bool isCall = false;
        QString name;
        int pos = 0;
    };
    struct TryCtx {
        enum Kind { BodyExcept, ExceptBlock, BodyFinally, FinallyBlock } kind;
        std::vector<int> finallyJumps;
    };
    struct LoopCtx {
        std::vector<int> breaks;
        std::vector<int> continues;
        size_t tryDepth = 0;
    };
    struct FunctionCtx {
        FunctionInfo* fn = nullptr;
        QString key;
        Scope scope;
        std::vector<Value> slotDefaults;
        std::vector<std::pair<int, const TypeInfo*>> freshSlots;
        std::vector<TryCtx> tries;
        std::vector<LoopCtx> loops;
        std::vector<int> exits;
        qint64 cells = 0;
    };
    class DepthGuard {
    public:
        DepthGuard(Compiler& c, int pos);
        ~DepthGuard() { --m_c.m_depth; }
    private:
        Compiler& m_c;
    };

    // ---- types and symbols
    const TypeInfo* lookupType(const QString& key, int pos) override;
    const TypeInfo* openArrayOf(const TypeInfo* elem) override;
    TypeInfo* newType(Kind kind);
    const TypeInfo* parseType(const QString& name = QString());
    const TypeInfo* arrayType(const QString& name);
    const TypeInfo* recordType(const QString& name);
    const TypeInfo* enumType(const QString& name);
    const TypeInfo* setOf(const TypeInfo* elem, int pos);
    bool find(const QString& key, Symbol& out, bool callFollows);
    Symbol hostSymbol(const QString& key, const QString& name);
    Scope& moduleScope() { return m_implScope ? *m_implScope : m_prog->interfaceScope; }
    Scope& currentScope() { return m_fn ? m_fn->scope : moduleScope(); }
    void declare(const QString& key, const Symbol& sym, const QString& name, int pos);

    // ---- sections
    void programBody();
    void unitBody();
    void usesClause();
    void declarations(bool interfacePart);
    void constSection();
    void typeSection();
    void varSection();
    void routine(bool isFunction, bool interfacePart);
    void routineBody(FunctionInfo* fn, const QString& key);
    void mainBlock(const QString& name);
    int newSlot(const TypeInfo* t);

    // ---- statements
    void statement();
    void statements();
    void assignmentOrCall();
    void ifStatement();
    void caseStatement();
    void forStatement();
    void whileStatement();
    void repeatStatement();
    void tryStatement();
    void jumpOut(int intrinsic, int pos);
    void condition();

    // ---- expressions
    Expr expression();
    Expr binaryLevel(int level);
    Expr operand(int level);
    Expr factor();
    Expr constExpression();
    Expr setConstructor();
    void binary(BinOp op, Expr& left, bool leftWasConst, int mark, Expr right, int opPos);
    void shortCircuit(BinOp op, Expr& left, int opPos, int level);
    [[noreturn]] void operatorMismatch(BinOp op, const Expr& left, const Expr& right, int pos);
    void materialize(Expr& e);
    void convertTo(Expr& e, const TypeInfo* t, int pos);
    bool assignable(const TypeInfo* from, const TypeInfo* to, const Expr* e) const;

    Desig designator(bool wantRef);
    Desig designatorFrom(const Token& ident, bool wantRef);
    void selectors(Desig& d, bool wantRef);
    void indexStep(Desig& d, bool wantRef, int pos);
    void memberStep(Desig& d, bool wantRef);
    void toValue(Desig& d);
    Expr desigValue(Desig& d);
    void toRef(Desig& d, const TypeInfo* expected);
    void varArgument(const TypeInfo* expected, bool exact, const TypeInfo** actual = nullptr);
    void typeDesignator(const TypeInfo* t, int pos, Desig& d);
    void callRoutine(const Symbol& sym, const QString& name, int pos, Desig& d);
    void genericCall(const NativeFn& fn, const QString& name, int pos, Desig& d);
    void intrinsicCall(const NativeFn& fn, const QString& name, int pos, Desig& d);
    void lowHigh(bool high, int pos, Desig& d);
    // `[a, b, ...]` for an `array of const` parameter, or for an open array
    // of `elem` (each element converted to it).
    void arrayOfConstArgument(const TypeInfo* elem = nullptr);
    void objectCall(const NativeFn& fn, const QString& name, int pos, Desig& d, int extraArgs);

    // ---- code
    int put(Op op, int a = 0, int b = 0, int pos = -1);
    int here() const { return int(m_prog->code.size()); }
    void patch(int at) { m_prog->code[size_t(at)].a = here(); }
    void truncate(int mark);
    void emitLoad(const Symbol& s, int pos);
    void emitStore(const Symbol& s, int pos);
    void emitRef(const Symbol& s, const TypeInfo* expected, int pos);
    int constIndex(const Value& v);
    int typeIndex(const TypeInfo* t);
    int nativeIndex(const NativeFn* fn);
    int moduleIndex(Program* p);
    int hostSlot(const QString& key, const QString& name, const TypeInfo* type);
    bool scanTryKind(Tok& kind);

    EngineImpl& m_engine;
    std::unique_ptr<Program> m_prog;
    std::unique_ptr<Scope> m_implScope;
    std::vector<const Scope*> m_imports;
    FunctionCtx* m_fn = nullptr;
    QString m_moduleName;
    QHash<QString, int> m_hostSlots;
    QHash<const NativeFn*, int> m_nativeIndex;
    QHash<const TypeInfo*, int> m_typeIndex;
    QHash<const TypeInfo*, const TypeInfo*> m_setTypes;
    QHash<const TypeInfo*, const TypeInfo*> m_openArrays;
    int m_depth = 0;
    int m_curPos = 0;
};

} // namespace script
