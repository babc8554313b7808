/*
 * Keeps at most one owned data object per CAD object in a function-local static map, keyed by the
 * CAD object's address rather than its content.
 */
#include "cad/ModulDatenCache.h"

#include "cad/cadtypes.h"

#include <unordered_map>

namespace {

std::unordered_map<const TCADBase*, std::unique_ptr<TCADBase>>& cache()
{
    static std::unordered_map<const TCADBase*, std::unique_ptr<TCADBase>> map;
    return map;
}

} // namespace

TCADBase* GetCachedModulDaten(const TCADBase& objekt)
{
    const auto it = cache().find(&objekt);
    return it == cache().end() ? nullptr : it->second.get();
}

void SetCachedModulDaten(const TCADBase& objekt, std::unique_ptr<TCADBase> daten)
{
    // The old object dies after the map is consistent again: freeing it
    // drops its own entry.
    std::unique_ptr<TCADBase> alt = std::move(cache()[&objekt]);
    cache()[&objekt] = std::move(daten);
}

void DropCachedModulDaten(const TCADBase& objekt)
{
    auto& map = cache();
    if (map.empty())
        return;
    const auto it = map.find(&objekt);
    if (it == map.end())
        return;
    // Held until after the erase, so that a nested drop from the dying object's destructor finds
    // this entry already gone.
    std::unique_ptr<TCADBase> alt = std::move(it->second);
    map.erase(it);
}
