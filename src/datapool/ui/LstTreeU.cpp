/*
 * Shows a modal tree of candidate Leistungen that the user narrows down one level per click, then
 * hands back the surviving entries as clones. GetLstTree fills the tree through AddEntry, runs the
 * dialog and builds the result with CollectEntries. In between, each BitBtn1Click prunes the level
 * in AktuelleEbene, settles variants through the shared choices in Werte and moves AktuelleEbene
 * on, until no level is left. The nodes point at the caller's objects, so the candidates must stay
 * alive until the result has been collected.
 */
#include "datapool/ui/LstTreeU.h"

#include "datapool/vubKalk.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLeistungswahl.h"
#include "datapool/vubLookups.h"
#include "datapool/vubVariants.h"
#include "foundation/ui/HintDlgs.h"
#include "foundation/ui/VirtualTrees.h"
#include "lv/LVStatus.h"
#include "project/Projekt.h"

#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QPalette>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// Colour values 65280 and 65535 of the old form, as Windows colours.
const QColor kAktuelleEbene(0, 255, 0);
const QColor kAndere(255, 255, 0);

// The Leistung whose building kind and variants count for the entry.
TVubLeistung* leistungOf(TVubBase* object)
{
    // A variant entry answers with its Artikel, which may be null; any other type gives null as
    // well, so callers test the result.
    if (auto* lv = dynamic_cast<TVubLeistungsVariant*>(object))
        return lv->Artikel;
    return dynamic_cast<TVubLeistung*>(object);
}

} // namespace

TGetLstTreeForm::TGetLstTreeForm(QWidget* parent) : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("GetLstTreeForm"));
    setWindowTitle(QStringLiteral("Leistungsbaum Auswahl"));
    resize(520, 460);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* p2 = new QVBoxLayout(Panel2);
    Tree = new TVirtualStringTree(Panel2);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->SetCheckBoxes(true);
    p2->addWidget(Tree);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* p1 = new QHBoxLayout(Panel1);
    BitBtn1 = new TBitBtn(Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("Weiter"));
    p1->addStretch();
    p1->addWidget(BitBtn1);
    layout->addWidget(Panel2, 1);
    layout->addWidget(Panel1);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    // Fires once inside the event loop of exec(), which is why GetLstTree starts the timer before
    // that blocking call.
    connect(Timer1, &QTimer::timeout, this, [this] { MovePointerToCentre(BitBtn1); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Tree->OnGetText = [this](TVirtualNode* node, int column) {
        TVubBase* o = ObjectOf(node);
        return o ? o->GetText(column) : QString();
    };
    Tree->OnGetBackground = [this](TVirtualNode* node, int) { return QVariant(NodeColour(node)); };
}

TGetLstTreeForm::~TGetLstTreeForm() = default;

TVubBase* TGetLstTreeForm::ObjectOf(const TVirtualNode* node) const
{
    return node ? node->DataAs<TVubBase>() : nullptr;
}

QColor TGetLstTreeForm::NodeColour(TVirtualNode* node) const
{
    // Must come before the enabled test: BitBtn1Click disables the parent of the open level too,
    // and it would otherwise get the plain base colour.
    if (node == AktuelleEbene)
        return kAktuelleEbene;
    if (!node->IsEnabled())
        return palette().color(QPalette::Base);
    return kAndere;
}

void TGetLstTreeForm::AddEntry(TVirtualNode* parent, TVubBase* object)
{
    if (!dynamic_cast<TVubLeistung*>(object) && !dynamic_cast<TVubLeistungsVariant*>(object))
        return;
    // Returning before the recursion drops the whole subtree of an entry that does not fit. An
    // entry without a Leistung skips this test and is added.
    if (TVubLeistung* l = leistungOf(object); l && !PasstZurBauart(*l))
        return;
    TVirtualNode* node = Tree->AddChild(parent, object);
    node->SetChecked(object->GetFlag(0));
    for (int i = 0; i < object->Count(); ++i)
        AddEntry(node, object->Child(i));
    // Counts the nodes really added, not the object's children: with three children of which two
    // were filtered out, the remaining one is checked whatever its own flag says.
    if (node->ChildCount() == 1)
        node->FirstChild()->SetChecked(true);
}

bool TGetLstTreeForm::GetLstTree(const QString& caption, TVubBase& ergebnis, const QList<TVubBase*>& kandidaten,
                                 TCADBase* takeOffObject)
{
    TakeOffObject = takeOffObject;
    // Without a project the choices start empty and are not stored afterwards.
    Werte = AktuellesProjekt ? ChoicesOf(AktuellesProjekt->GewaehlteVarianten) : TVariantChoices();
    setWindowTitle(caption);
    Tree->BeginUpdate();
    for (TVubBase* k : kandidaten)
        AddEntry(nullptr, k);
    if (Tree->RootNode()->ChildCount() == 1)
        Tree->RootNode()->FirstChild()->SetChecked(true);
    Tree->EndUpdate();
    AktuelleEbene = Tree->RootNode();
    Timer1->start();
    const bool ok = exec() == QDialog::Accepted;
    // Runs after a cancel too, so choices made before the abort are kept.
    if (AktuellesProjekt)
        StoreChoices(Werte, AktuellesProjekt->GewaehlteVarianten);
    // The result is filled whatever the dialog returned; only the return value tells a cancel
    // apart. Collecting has to precede Tree->Clear(), since it walks the nodes.
    ergebnis.Clear();
    CollectEntries(ergebnis, Tree->RootNode()->FirstChild());
    Tree->Clear();
    AktuelleEbene = nullptr;
    return ok;
}

void TGetLstTreeForm::BitBtn1Click()
{
    // Taken before any variant dialog opens, so that the pointer can return to the place of the
    // click once the next level is shown.
    const QPoint maus = QCursor::pos();
    Tree->BeginUpdate();
    // Runs backwards because deleting shifts the later indexes: going upwards, removing child 1
    // would move child 2 to index 1 and skip it.
    for (int i = AktuelleEbene->ChildCount() - 1; i >= 0; --i)
        if (!AktuelleEbene->Child(i)->IsChecked())
            Tree->DeleteNode(AktuelleEbene->Child(i));
    for (int i = 0; i < AktuelleEbene->ChildCount() && LVAbbruchStatus == lvaLaeuft; ++i) {
        TVubLeistung* l = leistungOf(ObjectOf(AktuelleEbene->Child(i)));
        // The dialog comes up only if the choices gathered so far do not settle the Leistung. It
        // receives Werte by pointer, so an answer can serve later entries and levels.
        if (l && !ApplyVariantChoice(*l, Werte) && VariantDialogHook)
            VariantDialogHook(*l, &Werte, false, TakeOffObject, false);
    }
    if (LVAbbruchStatus != lvaLaeuft) {
        // Each way out of this method has to pair the BeginUpdate above.
        Tree->EndUpdate();
        done(mrCancel);
        return;
    }
    std::function<void(TVirtualNode*)> alle = [&](TVirtualNode* n) {
        for (int i = 0; i < n->ChildCount(); ++i) {
            n->Child(i)->SetEnabled(false);
            alle(n->Child(i));
        }
    };
    // Locks every level, including those already decided; only the children of the next level are
    // enabled again below.
    alle(Tree->RootNode());
    std::function<TVirtualNode*(TVirtualNode*)> naechste = [&](TVirtualNode* n) -> TVirtualNode* {
        for (int i = 0; i < n->ChildCount(); ++i) {
            TVirtualNode* c = n->Child(i);
            // The expanded state doubles as the mark for a level already handled. If A with
            // children a1 and a2 and B with child b1 remain, A is opened first; the next click
            // passes the expanded A, looks below a1 and a2, and then reaches B.
            if (c->ChildCount() > 0 && !Tree->IsExpanded(c))
                return c;
            if (TVirtualNode* t = naechste(c))
                return t;
        }
        return nullptr;
    };
    TVirtualNode* ebene = naechste(Tree->RootNode());
    Tree->EndUpdate();
    if (!ebene) {
        accept();
        return;
    }
    AktuelleEbene = ebene;
    for (int i = 0; i < ebene->ChildCount(); ++i)
        ebene->Child(i)->SetEnabled(true);
    Tree->SetFocusedNode(ebene);
    Tree->SetExpanded(ebene, true);
    Tree->ScrollIntoView(ebene->LastChild());
    Tree->viewport()->update();
    MovePointer(maus);
}

void TGetLstTreeForm::CollectEntries(TVubBase& target, TVirtualNode* first)
{
    for (TVirtualNode* n = first; n; n = n->NextSibling()) {
        TVubBase* object = ObjectOf(n);
        TVubBase* copy = object->Clone();
        // The clone must hold only what survived in the tree, so its own children go and the
        // recursion below adds the remaining ones.
        copy->FreeChildren();
        target.Add(copy);
        // AddEntry makes no nodes for these links, so they have to be copied from the object
        // itself.
        for (int i = 0; i < object->Count(); ++i)
            if (auto* k = dynamic_cast<TVubKalkLink*>(object->Child(i)))
                copy->Add(k->Clone());
        CollectEntries(*copy, n->FirstChild());
    }
}

TGetLstTreeForm* AktuellerLstTreeDialog = nullptr;

void LstTreeInitialization()
{
    LstTreeHook = [](const QString& caption, TVubBase& ergebnis, const QList<TVubBase*>& kandidaten,
                     TCADBase* takeOff) {
        TGetLstTreeForm form;
        // Restores the previous pointer even when GetLstTree throws, which also keeps nested
        // dialogs right. Being declared after form, it is destroyed first, so the global never
        // points at a destroyed dialog.
        struct Current {
            TGetLstTreeForm* previous = AktuellerLstTreeDialog;
            explicit Current(TGetLstTreeForm* f) { AktuellerLstTreeDialog = f; }
            ~Current() { AktuellerLstTreeDialog = previous; }
        } current(&form);
        return form.GetLstTree(caption, ergebnis, kandidaten, takeOff);
    };
    LeistungswahlHinweisHook = [](const QString& caption, const QString& text, int helpContext) {
        ShowHintMessage(caption, text, helpContext);
    };
}

void LstTreeFinalization()
{
    LstTreeHook = nullptr;
    LeistungswahlHinweisHook = nullptr;
}
