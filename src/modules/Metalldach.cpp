/*
 * Defines the global project pointer, null until a project is set.
 */
#include "modules/Metalldach.h"

TProjekt* MetalldachProjekt = nullptr;
