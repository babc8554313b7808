#pragma once
// The lists of typed totals (edges by edge type, roof points by point type)
// hold one info per type; these are the steps both lists take over all of
// their infos.

#include "cad/cadtypes.h"

#include <array>
#include <memory>

namespace typinfoliste {

// One info per type, in type order.
template <class Info, class Typ, size_t N>
void LegeAn(std::array<std::unique_ptr<Info>, N>& infos)
{
    for (size_t t = 0; t < N; ++t)
        infos[t] = std::make_unique<Info>(Typ(t));
}

// The target's infos become clones of the source's.
template <class Info, size_t N>
void Kopiere(std::array<std::unique_ptr<Info>, N>& ziel, const std::array<std::unique_ptr<Info>, N>& quelle)
{
    for (size_t t = 0; t < N; ++t)
        ziel[t].reset(static_cast<Info*>(quelle[t]->Clone()));
}

// Whether an info owns obj somewhere below it.
template <class Info, size_t N>
bool Enthaelt(const std::array<std::unique_ptr<Info>, N>& infos, const TCADBase* obj)
{
    for (const auto& info : infos)
        if (info->FindParent(obj))
            return true;
    return false;
}

} // namespace typinfoliste
