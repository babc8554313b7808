#include "project/TimeItem.h"

QIV_DEFINE_CLASS(TTimeItem);

TTimeItem::TTimeItem(TQivPersistent* owner, quint8 art, TQivPersistent* daten, const TGUID& guid)
    : Besitzer(owner), Art(art), Daten(daten)
{
    GUIDHalter->GUID = guid;
}
