#pragma once
// Helpers for writing the native routines of the libraries (internal).

#include "script/ScriptProgram.h"

namespace script {

// The value behind a var argument.
inline Value& deref(Value& v)
{
    return v.tag() == Tag::Ref ? *v.target() : v;
}

// Collects the routines, types and constants of one library pack.
class PackBuilder {
public:
    explicit PackBuilder(LibraryPack& pack) : m_pack(pack) {}
    // A routine from its declaration, e.g. "function Copy(S: string; Index, Count: Integer): string".
    void routine(const char* declaration, NativeImpl impl, bool pure = false);
    // A routine whose argument types `rule` checks.
    void generic(const char* name, int minArgs, int maxArgs, TypeRule rule, NativeImpl impl, bool pure = false,
                 bool hasResult = true, quint32 varArgs = 0, int intrinsic = 0);
    void constant(const char* name, const Value& value, const TypeInfo* type);
    TypeInfo* type(const char* name, Kind kind);
    void alias(const char* name, const TypeInfo* type);
    LibraryPack& pack() { return m_pack; }
    // Fills the pack's symbol table once everything is in it.
    void finish();

private:
    LibraryPack& m_pack;
};

void buildStringListPack(LibraryPack& pack);

} // namespace script
