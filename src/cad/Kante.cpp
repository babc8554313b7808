#include "cad/Kante.h"

QIV_DEFINE_CLASS(TKante);

namespace {

std::unique_ptr<TPunkt> clonePunkt(TPunkt* p)
{
    return std::unique_ptr<TPunkt>(p ? dynamic_cast<TPunkt*>(p->Clone()) : nullptr);
}

} // namespace

TKante::TKante() = default;

TKante::TKante(TPunkt* start, TPunkt* ende, TFlaeche* flaeche1, TFlaeche* flaeche2)
    : StartPunkt(clonePunkt(start)), EndPunkt(clonePunkt(ende)), Flaeche1(flaeche1), Flaeche2(flaeche2)
{
}

TKante::~TKante()
{
    // The areas belong to their buildings.
    Flaeche1 = nullptr;
    Flaeche2 = nullptr;
}

TKantentyp TKante::GetKantentyp() const
{
    return StartPunkt ? StartPunkt->GetKantentyp() : ktUnbekannt;
}

void TKante::SetKantentyp(TKantentyp typ)
{
    if (StartPunkt)
        StartPunkt->SetAutoKantentyp(typ);
}
