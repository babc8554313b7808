#pragma once
// The take-off tree of the main window ("Dachinspektor"): the row class of
// a roof face's detail values and the helpers the tree's handlers share.

#include "cad/cadtypes.h"
#include "foundation/ui/VirtualTrees.h"

class TFlaeche;

// One property row of a roof face in the tree; owned by the tree's root
// group, never stored.
class TFlaecheDetailEditor : public TCADBase {
    QIV_CLASS(TFlaecheDetailEditor, TCADBase)
public:
    TFlaecheDetailEditor() = default;

    TFlaeche* Flaeche = nullptr; // not owned
    qint32 Art = -1;
    bool Gesperrt = false;

    // The face takes the selection.
    void SetSelected(bool value) override;
    // Column 0: the face's own text; from column 1: the value "%.3f" of the
    // row that carries one (kind 0), nothing for the others.
    void GetHint(QString& text, int level, bool kurz) override;
    void DescribeXML(pugi::xml_node) override {}

    // The face's area for kind 0, else 0.
    double GetWert();
    // Kept for the row's kinds; changes nothing.
    void SetWert(double) {}

    // Fifteen rows per roof face are made on every rebuild of the tree.
    static void* operator new(std::size_t size);
    static void operator delete(void* zeile, std::size_t size);
};

// The object a node carries; none for a node without one.
inline TCADBase* KnotenObjekt(const TVirtualNode* node)
{
    return node ? node->DataAs<TCADBase>() : nullptr;
}

