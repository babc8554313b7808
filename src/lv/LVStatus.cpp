#include "lv/LVStatus.h"

quint8 LVAbbruchStatus = lvaLaeuft;

void ResetLVAbbruchStatus()
{
    LVAbbruchStatus = lvaLaeuft;
}
