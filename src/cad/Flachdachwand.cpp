#include "cad/Flachdachwand.h"

QIV_DEFINE_CLASS(TFlachdachwand);

TCADBase* TFlachdachwand::Clone()
{
    auto kopie = std::make_unique<TFlachdachwand>(0.0);
    kopie->Assign(*this);
    return kopie.release();
}

void TFlachdachwand::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* wand = dynamic_cast<TFlachdachwand*>(&source))
        Wandtyp = wand->Wandtyp;
}
