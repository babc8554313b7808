#pragma once
// The building `TDach`: the owner of the roof and wall areas of one building
// (its children) and of its original areas, the areas before the last
// intersection from which the building is solved again. Every roof type,
// dormer, chimney and roof window derives from it.
//
// This holds what the object base and the areas need of a building: its
// name, its original areas, its part lists and its layer lists; the
// building's stream, solving and painting follow with their own units.

#include "cad/cadtypes.h"

class TDach : public TCADBase {
    QIV_CLASS(TDach, TCADBase)
public:
    TDach();
    ~TDach() override;

    QString Name;
    // Clones of the areas as they were before the last intersection; owned.
    std::unique_ptr<TCADBase> OriginalFlaechen;
    // The building's own layer build-ups (data-pool objects); none = the project's.
    std::unique_ptr<TCADBase> AbrissSchichten;
    std::unique_ptr<TCADBase> NeueindeckungSchichten;
    // The six part lists (boarding pieces seen and hidden, roof-system
    // parts, standard areas, drawn objects, dimension sheets); owned.
    std::unique_ptr<TCADBase> Teillisten;

    virtual void GetName(QString& text);
    // The building's view of the edge between two positions, from the own
    // views of the areas that share it; ktUnbekannt when it has no such edge.
    virtual TKantentyp GetKantentyp(const RPunkt& a, const RPunkt& b);
    // The roof-system parts placed on the building (TDachsystem); never none.
    TCADBase* GetDachsystemteile() const;
    // Empties the original areas and fills them with clones of the current ones.
    void SaveOriginalFlaechen();
    // The inherited search, then the building itself for one of its original areas.
    TCADBase* FindParent(const TCADBase* obj) override;
};

// The edge type between two positions of the first building of the list
// (its TDach children, in order) that knows the edge; ktUnbekannt when none does.
TKantentyp GetKantentypAusGebaeuden(const TCADBase& liste, const RPunkt& a, const RPunkt& b);
