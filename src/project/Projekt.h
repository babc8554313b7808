#pragma once
// The project document `TProjekt`: one job with its buildings (the children)
// and the lists and values around them. Exactly one project is current at a
// time (`AktuellesProjekt`); "new", "open", "undo" and a covering-module run
// replace it as a whole.
//
// This holds what the CAD object base needs of the project: the current-
// project global, the roof-location alias table, the module-object list and
// the reaction to a new detail object. The project's stream, XML, painting
// and take-off follow with their own units.

#include "cad/cadtypes.h"
#include "cad/dachortaliase.h"

class TProjekt : public TCADBase {
    QIV_CLASS(TProjekt, TCADBase)
public:
    TProjekt();
    // Also clears the current-project global when this is the current project.
    ~TProjekt() override;

    // The project's roof-location aliases; owned, created on first use.
    std::unique_ptr<TDachortAliasZuordnung> DachortAliase;
    // Objects added by the covering modules; not owned, created on first use.
    std::unique_ptr<TCADBase> ModulObjekte;
    // Called with the new detail object after the module-object list was emptied.
    std::function<void(TCADBase* detailObjekt)> OnDetailObjektGeaendert;

    TDachortAliasZuordnung* GetDachortAliase();
    void AddModulObjekt(TCADBase* obj);
    // Takes obj out of the module-object list without freeing it.
    void RemoveModulObjekt(TCADBase* obj);
    // The detail view shows another object.
    void DetailObjektGeaendert();

private:
    void ensureModulObjekte();
};



// The project being edited; none at start and while a covering module runs.
// Replace it for a while with ScopedChange (cadtypes.h).
extern TProjekt* AktuellesProjekt;
