#pragma once
// The stack machine that runs compiled modules (internal). Frames live in
// chunks that never move, so references to locals stay valid; calls never
// recurse on the C++ stack. Every instruction costs one step of the budget.

#include "script/ScriptProgram.h"

#include <memory>
#include <vector>

namespace script {

class EngineImpl;

class VM {
public:
    explicit VM(EngineImpl& engine);
    // Binds host variables, runs the units' initialisation blocks and the
    // main block; on failure the engine's error record is set.
    bool runAll();

    const TFormatSettings& settings() const;
    void charge(qint64 steps);
    // Counts memory as it is made; now and then the values alive are
    // measured, and a run holding more than the engine's limit stops.
    void chargeMemory(qint64 bytes);
    quint16 exceptionCode() const;
    QString exceptionParam() const;
    EngineImpl& engine() { return m_engine; }

private:
    struct ExcInfo {
        quint16 code = seNone;
        QString param;
        int pos = 0;
        const Program* prog = nullptr;
    };
    struct Rethrow {
        ExcInfo exc;
    };
    struct Frame {
        Program* prog;
        const FunctionInfo* fn;
        Value* locals;
        int chunk;
        int used;
        int retPc;
    };
    struct Handler {
        bool finally;
        size_t frameDepth;
        int pc;
        size_t stackHeight;
    };
    struct Pending {
        int kind; // 0 go on, 1 jump, 2 raise again
        int target;
        ExcInfo exc;
        size_t handlerDepth;
    };
    struct Caught {
        ExcInfo exc;
        size_t handlerDepth;
    };

    void bind(EngineImpl& engine);
    bool runInits(EngineImpl& engine);
    bool run(Program* prog, int function);
    void loop(size_t baseDepth);
    bool unwind(const ExcInfo& exc);
    void enterFrame(Program* prog, const FunctionInfo* fn, int argc, int retPc);
    void leaveFrame();
    Value* allocSlots(int n, int& chunk, int& used);
    ExcInfo excFrom(quint16 code, const QString& param) const;
    qint64 measureMemory() const;
    void fail(const ExcInfo& exc);

    EngineImpl& m_engine;
    std::vector<Value> m_stack;
    std::vector<Frame> m_frames;
    std::vector<Handler> m_handlers;
    std::vector<Pending> m_pending;
    std::vector<Caught> m_caught;
    std::vector<std::unique_ptr<Value[]>> m_chunks;
    std::vector<int> m_chunkSizes;
    int m_chunk = 0;
    int m_used = 0;
    qint64 m_steps = 0;
    qint64 m_madeSinceMeasure = 0;
    qint64 m_maxSteps = 0;
    int m_maxDepth = 0;
    Program* m_prog = nullptr;
    int m_pc = 0;
    int m_curPc = 0;
};

} // namespace script
