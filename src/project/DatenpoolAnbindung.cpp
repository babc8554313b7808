/*
 * Manages one global container held by a raw owning pointer.
 */
#include "project/DatenpoolAnbindung.h"

TVubContainer* RegistrierteScriptWerte = nullptr;

std::unique_ptr<TVubContainer> NewVubContainer()
{
    return std::make_unique<TVubContainer>();
}

double RegeldachneigungAusVorgabe()
{
    return -1.0;
}

void LeereRegistrierteScriptWerte()
{
    if (RegistrierteScriptWerte)
        RegistrierteScriptWerte->Clear();
    else
        RegistrierteScriptWerte = NewVubContainer().release();
}

void FreeRegistrierteScriptWerte()
{
    delete RegistrierteScriptWerte;
    // Without the reset, a later LeereRegistrierteScriptWerte would call Clear on the deleted
    // container.
    RegistrierteScriptWerte = nullptr;
}
