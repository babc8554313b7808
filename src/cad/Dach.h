#pragma once
// The building `TDach`: the owner of the roof and wall areas of one building
// (its children) and of its original areas, the areas before the last
// intersection from which the building is solved again. Every roof type,
// dormer, chimney and roof window derives from it.
//
// This holds what the object base and the areas need of a building: its
// name, its original areas and its layer lists; the building's stream, solving and painting follow with
// their own units.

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

    virtual void GetName(QString& text);
    // Empties the original areas and fills them with clones of the current ones.
    void SaveOriginalFlaechen();
    // The inherited search, then the building itself for one of its original areas.
    TCADBase* FindParent(const TCADBase* obj) override;
};
