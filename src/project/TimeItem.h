#pragma once
// An entry of the project's time tree: its kind, the object it stands for
// and its owner, with a GUID holder of its own.

#include "cad/cadtypes.h"
#include "datapool/vubGUID.h"

#include <memory>

class TTimeItem : public TCADBase {
    QIV_CLASS(TTimeItem, TCADBase)
public:
    TTimeItem() = default;
    // Kind 0, 1 or 2; data and owner are references, not owned.
    TTimeItem(TQivPersistent* owner, quint8 art, TQivPersistent* daten, const TGUID& guid);

    std::unique_ptr<TVubGUID> GUIDHalter = std::make_unique<TVubGUID>();
    TQivPersistent* Besitzer = nullptr;
    quint8 Art = 0;
    TQivPersistent* Daten = nullptr;
    double Wert1 = 0;
    double Wert2 = 0;
};
