#include "cad/Verlegeraster.h"

QIV_DEFINE_CLASS(TVerlegeraster);

TVerlegeraster::TVerlegeraster() = default;

TVerlegeraster::~TVerlegeraster() = default;
