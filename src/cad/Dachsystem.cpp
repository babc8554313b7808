#include "cad/Dachsystem.h"

QIV_DEFINE_CLASS(TDachsystem);

TDachsystem::TDachsystem()
{
    Color = 0x000080;
    SelColor = 0x808000;
}

TCADBase* TDachsystem::Clone()
{
    // By the class descriptor, so that every part class keeps its own.
    return TCADBase::Clone();
}
