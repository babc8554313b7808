#include "project/Projekt.h"

#include "cad/Schnittobjekte.h"

QIV_DEFINE_CLASS(TProjekt);

TProjekt* AktuellesProjekt = nullptr;

TProjekt::TProjekt()
    : Hilfspunkte(std::make_unique<TCADBase>()), Hilfslinien(std::make_unique<TCADBase>()),
      ManuelleKantentypen(std::make_unique<TCADBase>()), Koordinatensystem(std::make_unique<TKoordinatensystem>())
{
}

TProjekt::~TProjekt()
{
    // First, so that the buildings freed after this see no current project.
    if (AktuellesProjekt == this)
        AktuellesProjekt = nullptr;
}

TDachortAliasZuordnung* TProjekt::GetDachortAliase()
{
    if (!DachortAliase)
        DachortAliase = std::make_unique<TDachortAliasZuordnung>();
    return DachortAliase.get();
}

void TProjekt::GetMinMax(RPunkt& min, RPunkt& max)
{
    inherited::GetMinMax(min, max);
    Hilfspunkte->GetMinMax(min, max);
    Hilfslinien->GetMinMax(min, max);
}

void TProjekt::ensureModulObjekte()
{
    if (!ModulObjekte) {
        ModulObjekte = std::make_unique<TCADBase>();
        ModulObjekte->SetOwnsObjects(false);
    }
}

void TProjekt::AddModulObjekt(TCADBase* obj)
{
    ensureModulObjekte();
    ModulObjekte->Add(obj);
}

void TProjekt::RemoveModulObjekt(TCADBase* obj)
{
    if (ModulObjekte)
        ModulObjekte->Extract(obj);
}

void TProjekt::DetailObjektGeaendert()
{
    ensureModulObjekte();
    ModulObjekte->Clear();
    if (OnDetailObjektGeaendert)
        OnDetailObjektGeaendert(GetDetailObjekt());
}
