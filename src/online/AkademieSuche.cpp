#include "online/AkademieSuche.h"

std::function<void(const QString&)> ShowAkademieSucheHook;

bool AkademieSucheVerfuegbar()
{
    return bool(ShowAkademieSucheHook);
}

void ShowAkademieSuche(const QString& suchtext)
{
    if (ShowAkademieSucheHook)
        ShowAkademieSucheHook(suchtext);
}
