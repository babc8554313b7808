// Placeholders of the area sections of the take-off report until they are built.
#include "project/AufmassBericht.h"

void TAufmassBericht::SammleAufmassFlaechen(TCADBase&) {}
void TAufmassBericht::DruckeFlaechenblock() {}
void TAufmassBericht::DruckeWandblock() {}
