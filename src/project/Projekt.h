#pragma once
// The project document `TProjekt`: one job with its buildings (the children)
// and the lists and values around them. Exactly one project is current at a
// time (`AktuellesProjekt`); "new", "open", "undo" and a covering-module run
// replace it as a whole.
//
// This holds what the CAD object base needs of the project: the current-
// project global, the roof-location alias table, the module-object list,
// the reaction to a new detail object, the help lists, the user-typed edges
// and the coordinate system. The project's stream, XML, painting
// and take-off follow with their own units.

#include "cad/cadtypes.h"
#include "cad/dachortaliase.h"

class TKoordinatensystem;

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
    // Help points (THilfsPunkt) and help lines (THilfslinie); owned.
    std::unique_ptr<TCADBase> Hilfspunkte;
    std::unique_ptr<TCADBase> Hilfslinien;
    // Copies of the edges whose type the user chose, so that the choice
    // survives the rebuild of the edges; owned.
    std::unique_ptr<TCADBase> ManuelleKantentypen;
    // The coordinate axes and ground grid of the views; axes on, grid off.
    std::unique_ptr<TKoordinatensystem> Koordinatensystem;

    TDachortAliasZuordnung* GetDachortAliase();
    void AddModulObjekt(TCADBase* obj);
    // Takes obj out of the module-object list without freeing it.
    void RemoveModulObjekt(TCADBase* obj);
    // The detail view shows another object.
    void DetailObjektGeaendert();

    // The buildings, then the help points and help lines.
    void GetMinMax(RPunkt& min, RPunkt& max) override;

private:
    void ensureModulObjekte();
};



// The project being edited; none at start and while a covering module runs.
// Replace it for a while with ScopedChange (cadtypes.h).
extern TProjekt* AktuellesProjekt;
