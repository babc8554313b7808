#include "online/OnlineFensterSlots.h"

TOnlineFensterSlots& OnlineFensterSlots()
{
    static TOnlineFensterSlots eintraege;
    return eintraege;
}

void OnlineCaptionAktualisieren()
{
    if (OnlineFensterSlots().UpdateCaption)
        OnlineFensterSlots().UpdateCaption();
}
