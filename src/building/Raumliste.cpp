#include "building/Raumliste.h"

QIV_DEFINE_CLASS(TRaumliste);
