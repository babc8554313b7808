#pragma once
// The decoded module data object of a CAD object's module-data block: a
// transient cache, never streamed, owned on behalf of the CAD object and
// dropped when that object is freed, loaded again or its block is freed.

#include <memory>

class TCADBase;

// None when nothing is cached.
TCADBase* GetCachedModulDaten(const TCADBase& objekt);
// Replaces (and frees) what was cached.
void SetCachedModulDaten(const TCADBase& objekt, std::unique_ptr<TCADBase> daten);
void DropCachedModulDaten(const TCADBase& objekt);
