#pragma once
// The Leistung tree dialog: the candidate Leistungen and Leistung variants as
// a tree with check boxes, worked through level by level. "Weiter" drops the
// unticked entries of the level, asks for the open variants of the kept ones
// and opens the next level; the result is a tree of copies of what was kept.

#include "datapool/vubAustausch.h"
#include "foundation/ui/BaseFormU.h"

#include <QList>

class QFrame;
class QTimer;
class TCADBase;
class TVirtualNode;
class TVirtualStringTree;
class TVubBase;

class TGetLstTreeForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TGetLstTreeForm(QWidget* parent = nullptr);
    ~TGetLstTreeForm() override;

    // Fills the tree, runs the dialog; ergebnis is emptied and receives the
    // copies of the kept top entries. True when it ended with OK.
    bool GetLstTree(const QString& caption, TVubBase& ergebnis, const QList<TVubBase*>& kandidaten,
                    TCADBase* takeOffObject);

    QFrame* Panel1;
    TBitBtn* BitBtn1;
    QFrame* Panel2;
    TVirtualStringTree* Tree;
    QTimer* Timer1;

    TVirtualNode* AktuelleEbene = nullptr;
    TCADBase* TakeOffObject = nullptr;
    // The project's remembered variant choices while the dialog runs.
    TVariantChoices Werte;

    void BitBtn1Click();
    void AddEntry(TVirtualNode* parent, TVubBase* object);
    void CollectEntries(TVubBase& target, TVirtualNode* first);
    // The cell fill: lime for the level being worked on, the window colour
    // for a disabled node, yellow for the others.
    QColor NodeColour(TVirtualNode* node) const;
    TVubBase* ObjectOf(const TVirtualNode* node) const;
};

// The tree dialog while it runs through the model's hook; none otherwise.
extern TGetLstTreeForm* AktuellerLstTreeDialog;

// Installs the dialog and the drainage hint as the model's hooks, and removes them.
void LstTreeInitialization();
void LstTreeFinalization();
