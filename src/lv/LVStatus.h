#pragma once
// The stop state of the LV generation, read and set by the choice dialogs,
// the variant dialog and the position creation: anything but 0 ends them
// without a position.

#include <QtGlobal>

enum : quint8 {
    lvaLaeuft = 0,     // the LV generation runs normally
    lvaNeustart = 1,   // start the LV generation again from the beginning
    lvaAbgebrochen = 2, // the user cancelled
    lvaIntern = 3,     // set by the LV generation itself
};

extern quint8 LVAbbruchStatus;

void ResetLVAbbruchStatus();
