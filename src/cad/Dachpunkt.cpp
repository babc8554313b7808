#include "cad/Dachpunkt.h"

QIV_DEFINE_CLASS(TDachpunkt);
