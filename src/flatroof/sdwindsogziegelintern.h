#pragma once
// What the two halves of the tile data share: an article's choice reset.

#include "datapool/vubLeistung.h"

inline void SWArtikelZuruecksetzen(TVubLeistung* l)
{
    l->ResetVarianten();
    l->ResetVariantenlisten();
}
