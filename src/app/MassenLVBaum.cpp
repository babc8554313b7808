// The page "Einzelpositionen" of the main window: the LV tree of titles,
// take-off kinds and single positions, and the LV generation's hooks on the
// window's parts.
#include "app/massenermittlung.h"
#include "app/Zeichenflaeche.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/dachortaliase.h"
#include "foundation/Journal.h"
#include "foundation/platformShell.h"
#include "project/DatenpoolAnbindung.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/momentunit.h"
#include "lv/LVBearbeiten.h"
#include "lv/LVErzeugung.h"
#include "lv/LVHandarbeit.h"
#include "lv/LVPositionen.h"
#include "lv/ui/PositionBearbeitenU.h"
#include "lv/Zeitensummen.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QToolTip>
#include <QUrl>
#include <set>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Gives null for a null node, so callers can pass FocusedNode() straight in and feed the result to
// dynamic_cast, which in turn yields null for null. The many type checks on this page rely on that
// instead of testing the node first.
TVubBase* objektVon(TVirtualNode* node)
{
    return node ? node->DataAs<TVubBase>() : nullptr;
}

// The child of the node whose object is a container of that kind.
TVirtualNode* containerKnoten(TVirtualNode* eltern, quint8 haupt, const quint8* unter, bool hauptContainer)
{
    // Looks at direct children only. With haupt 3 and unter null it finds the main container of
    // kind 3; with unter pointing to 2 it finds the container for 3/2 and passes over one for 3/1.
    for (int i = 0; i < eltern->ChildCount(); ++i) {
        TVirtualNode* k = eltern->Child(i);
        auto* c = dynamic_cast<TVubContainer*>(objektVon(k));
        // A main container is a TVubContainer as well, so the cast to TVubContainer matches both
        // levels. Comparing with hauptContainer keeps them apart; without it a main container
        // could be taken for the container of a single sub-kind.
        if (!c || (dynamic_cast<TVubHauptContainer*>(c) != nullptr) != hauptContainer)
            continue;
        if (quint8(c->MengenTyp.HauptTyp) == haupt && (!unter || c->MengenTyp.UnterTyp == *unter))
            return k;
    }
    return nullptr;
}

bool istHauptContainer(TVirtualNode* node)
{
    return dynamic_cast<TVubHauptContainer*>(objektVon(node)) != nullptr;
}

// The position's object when it is one of the current project's; a link
// that was not looked up is compared by address only, never followed.
TCADBase* lvObjekt(TVubPosition& p)
{
    TProjekt* projekt = AktuellesProjekt;
    TCADBase* o = projekt ? p.GetCADObjekt() : nullptr;
    // Any link kind other than claKeine means the object was looked up and may be returned as it
    // is. With claKeine the pointer is unproven, and the searches below must find its address in
    // the project before a caller may use it.
    if (!o || p.CADLink.Art != claKeine)
        return o;
    if (projekt->FindParent(o))
        return o;
    // The numbering lists 0 to 3 are searched as well, because an object can hang there without
    // FindParent of the project itself reporting it. A list may be null and is then skipped.
    for (int i = 0; i < 4; ++i)
        if (TCADBase* liste = projekt->GetNummerierungsliste(i); liste && liste->FindParent(o))
            return o;
    return nullptr;
}

// The LV titles list the groups' positions: made again after the groups changed.
// After an edit on the page of single positions: the project is to be
// saved, and the LV titles show what changed.
void lvBearbeitet()
{
    if (!AktuellesProjekt)
        return;
    LVGliederungGeaendert(*AktuellesProjekt);
    // The titles are rebuilt only when they exist already; a project without them is left so, and
    // only the call above records the change.
    if (AktuellesProjekt->LVTitel)
        AktuellesProjekt->BuildLVTitel();
}

// DeleteThat takes the entry out of the list without freeing it, so the caller still owns the
// object and must delete it afterwards. A null list counts as one without the entry.
void ausListe(TVubBase* liste, TQivPersistent* eintrag)
{
    if (liste)
        liste->DeleteThat([&](TQivPersistent* e) { return e == eintrag; });
}

// Moves the children's ownership into the set: they are noted there first, then the list is
// emptied without freeing them. Whoever passes the set must place or delete each entry. As it is a
// set, an object held by two lists appears once and cannot be deleted twice.
void kinderAbgeben(TQivPersistent* liste, std::set<TQivPersistent*>& abgegeben)
{
    if (!liste)
        return;
    for (int i = 0; i < liste->Count(); ++i)
        if (TQivPersistent* e = liste->Items(i))
            abgegeben.insert(e);
    liste->DeleteThat([](TQivPersistent*) { return true; });
}

} // namespace

// Builds the tree and its buttons first, then hooks up the callbacks, then the hidden trees and
// the further LV pages. UpdateLVTreeButtons comes after the buttons and LVTree exist, since it
// uses both.
void TMassen::BuildLVSeite()
{
    EinzelpositionenPage = new QWidget;
    EinzelpositionenPage->setObjectName(QStringLiteral("EinzelpositionenPage"));
    PageControl3->addTab(EinzelpositionenPage, QStringLiteral("Einzelpositionen"));
    auto* layout = new QHBoxLayout(EinzelpositionenPage);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    LVTree = new TVirtualStringTree(EinzelpositionenPage);
    LVTree->setObjectName(QStringLiteral("LVTree"));
    LVTree->SetColumns({QStringLiteral("Position / Beschreibung")});
    LVTree->header()->resizeSection(0, 420);
    // Without mouse tracking Qt reports moves only while a button is held, and a tip for a row
    // under the resting pointer would never come up.
    LVTree->setMouseTracking(true);
    LVTree->SetEditable(true);
    layout->addWidget(LVTree, 1);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->setSpacing(2);
    layout->addLayout(knoepfe);
    // Takes the member pointer by reference, so that each call both creates the button and fills
    // the member the click handlers and the state updates use later.
    const auto knopf = [&](TSpeedButton*& b, const char* name, const QString& text, const QString& hinweis) {
        b = new TSpeedButton(EinzelpositionenPage);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->SetHint(hinweis);
        b->setMinimumWidth(34);
        knoepfe->addWidget(b);
    };
    knopf(NewBtn, "NewBtn", QStringLiteral("+"), QStringLiteral("Neue manuelle Position erzeugen"));
    knopf(MoveUpBtn, "MoveUpBtn", QStringLiteral("▲"), QStringLiteral("Titel / Position im LV nach oben verschieben"));
    knopf(MoveDownBtn, "MoveDownBtn", QStringLiteral("▼"),
          QStringLiteral("Titel / Position im LV nach unten verschieben"));
    knopf(KillBtn, "KillBtn", QStringLiteral("✕"), QStringLiteral("Titel / Position im LV löschen"));
    knopf(NewTitelBtn, "NewTitelBtn", QStringLiteral("T+"), QStringLiteral("Neuen manuellen Titel erzeugen"));
    knopf(NewLeistung, "NewLeistung", QStringLiteral("L+"),
          QStringLiteral("Position aus dem Datenstamm zum LV hinzufügen"));
    knopf(SpeedButton2, "SpeedButton2", QStringLiteral("K"), QStringLiteral("LV an Kalkulationsprogramm übergeben"));
    knopf(SpeedButton73, "SpeedButton73", QStringLiteral("↻"),
          QStringLiteral("LV neu erstellen :\n\n!!! ACHTUNG !!!\nAlle manuellen Änderungen können verloren gehen."));
    knopf(SpeedButton76, "SpeedButton76", QStringLiteral("⎙"), QStringLiteral("Angebot / LV drucken"));
    knopf(SpeedButton78, "SpeedButton78", QStringLiteral("€"), QStringLiteral("Abfrage Fördermitteldatenbank"));
    SpeedButton78->hide();
    knoepfe->addStretch(1);
    // The three buttons share one handler, which tells them apart by comparing the sender's
    // address; each lambda therefore passes its own button.
    connect(NewBtn, &QToolButton::clicked, this, [this] { NewBtnClick(NewBtn); });
    connect(NewTitelBtn, &QToolButton::clicked, this, [this] { NewBtnClick(NewTitelBtn); });
    connect(NewLeistung, &QToolButton::clicked, this, [this] { NewBtnClick(NewLeistung); });
    connect(MoveUpBtn, &QToolButton::clicked, this, [this] { MoveBtnClick(MoveUpBtn); });
    connect(MoveDownBtn, &QToolButton::clicked, this, [this] { MoveBtnClick(MoveDownBtn); });
    connect(KillBtn, &QToolButton::clicked, this, [this] { KillBtnClick(); });
    connect(SpeedButton73, &QToolButton::clicked, this, [this] { SpeedButton73Click(); });
    connect(SpeedButton78, &QToolButton::clicked, this, [this] { SpeedButton78Click(); });
    // Nothing is focused yet. LVTreeChange switches this button on once a title or a position gets
    // the focus.
    KillBtn->setEnabled(false);

    LVTree->OnGetText = [this](TVirtualNode* node, int) { return LVTreeText(node); };
    LVTree->OnPaintText = [](TVirtualNode* node, int, QFont& font) {
        font.setBold(dynamic_cast<TVubTitel*>(objektVon(node)) != nullptr);
    };
    // Main containers cannot be edited, matching LVTreeNewText, which ignores them. Containers
    // below them can: their text is the shared name of the positions they hold.
    LVTree->OnEditing = [](TVirtualNode* node, int) { return objektVon(node) && !istHauptContainer(node); };
    LVTree->OnNewText = [this](TVirtualNode* node, int, const QString& text) { LVTreeNewText(node, text); };
    // An edit starts from the name, not from the object's text shown after it.
    LVTree->OnGetEditText = [](TVirtualNode* node, int) -> QString {
        TVubBase* o = objektVon(node);
        if (auto* t = dynamic_cast<TVubTitel*>(o))
            return t->Name;
        if (auto* p = dynamic_cast<TVubPosition*>(o))
            return p->Name;
        // For a container the first position's name stands for all of them. Confirming the edit
        // writes that name to every position below, also where they differed before.
        auto* erste = node && node->ChildCount() > 0 ? dynamic_cast<TVubPosition*>(objektVon(node->Child(0))) : nullptr;
        return erste ? erste->Name : QString();
    };
    new TCADStringEditLink(LVTree);
    // LVTreeChange runs first and marks the linked object in the drawing; LVTreeFocusChanged then
    // sets hints, expansion and button states. Handlers that call SetFocusedNode themselves come
    // through here as well.
    connect(LVTree, &TBaseVirtualTree::FocusChanged, this, [this](TVirtualNode* node, int) {
        LVTreeChange(node);
        LVTreeFocusChanged(node);
    });
    // In a Qt scroll area the mouse events go to the viewport, so the filter has to sit there and
    // not on the tree.
    LVTree->viewport()->installEventFilter(this);
    // The name is edited in place; quantity, unit, price and long text in the dialog.
    connect(LVTree, &QAbstractItemView::doubleClicked, this, [this] { PositionBearbeitenClick(LVTree); });
    LVTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LVTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The menu's actions work on the focused node, so the node under the pointer takes the
        // focus before the menu is built. A click on empty space keeps the former focus, and the
        // entries then refer to that node.
        if (TVirtualNode* node = LVTree->NodeAt(pos))
            LVTree->SetFocusedNode(node);
        QMenu menu(LVTree);
        QAction* bearbeiten = menu.addAction(Translate(QStringLiteral("Position bearbeiten ...")));
        bearbeiten->setEnabled(dynamic_cast<TVubPosition*>(objektVon(LVTree->FocusedNode())) != nullptr);
        // Queued, so that the dialog opens from the event loop and not from inside the menu's own
        // signal.
        connect(bearbeiten, &QAction::triggered, this, [this] {
            QMetaObject::invokeMethod(this, [this] { PositionBearbeitenClick(LVTree); }, Qt::QueuedConnection);
        });
        QAction* neu = menu.addAction(Translate(QStringLiteral("Position neu erzeugen")));
        neu->setEnabled(dynamic_cast<TVubPosition*>(objektVon(LVTree->FocusedNode())) != nullptr);
        // Run after the menu closed, as the window's message would.
        connect(neu, &QAction::triggered, this,
                [this] { QMetaObject::invokeMethod(this, [this] { CreatePositionAmObjekt(); }, Qt::QueuedConnection); });
        menu.exec(LVTree->viewport()->mapToGlobal(pos));
    });
    // The trees of the later LV pages, kept hidden until a page holds them.
    const auto verborgen = [this](TVirtualStringTree*& baum, const char* name) {
        // The parameter is a reference to the member pointer, so the new tree is stored in the
        // member itself. The window is the parent, which keeps the tree alive while no page holds
        // it.
        baum = new TVirtualStringTree(this);
        baum->setObjectName(QLatin1String(name));
        baum->hide();
        baum->OnGetText = [](TVirtualNode* node, int column) {
            TVubBase* o = objektVon(node);
            return o ? o->GetText(column) : QString();
        };
    };
    verborgen(PosTree, "PosTree");
    verborgen(manuelleMassenTree, "manuelleMassenTree");
    for (auto [b, name] : {std::pair{&BtnUp, "BtnUp"}, {&BtnDown, "BtnDown"}, {&BtnKill, "BtnKill"}}) {
        *b = new TSpeedButton(this);
        (*b)->setObjectName(QLatin1String(name));
        (*b)->hide();
    }
    connect(PosTree, &TBaseVirtualTree::FocusChanged, this, [this] { UpdatePosTreeButtons(); });
    new TCADStringEditLink(manuelleMassenTree);
    UpdateLVTreeButtons();
    BuildZeitenSeite();
    BuildArtikelSeite();
    BuildTitelSeite();
    BuildErstellungSeite();
    LVSeitenEinrichten();
}

// Only ever widens the left part, and takes the difference from the right one so that the sum
// stays the same. With sizes 200 and 800 and 300 needed, the result is 300 and 700; with 350 and
// 650 nothing changes.
void TMassen::LVPanelVerbreitern(int noetig)
{
    // A narrower width the user chose for the take-off tree stays with it.
    QList<int> breiten = Splitter1->sizes();
    if (breiten.size() == 2 && breiten[0] < noetig) {
        const int summe = breiten[0] + breiten[1];
        breiten[0] = noetig;
        breiten[1] = summe - noetig;
        Splitter1->setSizes(breiten);
    }
}

// Titles show their name, containers their kind with the positions' common name in brackets, and
// positions their name followed by the linked surface, edge or roof point. The main container is
// tested before the container, since it would pass that test too.
QString TMassen::LVTreeText(TVirtualNode* node) const
{
    TVubBase* o = objektVon(node);
    if (auto* t = dynamic_cast<TVubTitel*>(o))
        return t->Name;
    if (dynamic_cast<TVubHauptContainer*>(o))
        return o->GetText(0);
    if (auto* c = dynamic_cast<TVubContainer*>(o)) {
        const QString text = c->GetText(0);
        if (node->ChildCount() == 0)
            return text;
        QString name;
        for (int i = 0; i < node->ChildCount(); ++i) {
            auto* p = dynamic_cast<TVubPosition*>(objektVon(node->Child(i)));
            const QString n = p ? p->Name : QString();
            // The first child only sets the name to compare with; without the test for i > 0 it
            // would be held against the empty start value. Names A, A, A give "(A)"; A, A, B stop
            // at the third child with "(Unterschiedlich)". A child that is no position counts as
            // an empty name.
            if (i > 0 && n != name)
                return text + QStringLiteral(" (Unterschiedlich)");
            name = n;
        }
        return text + QStringLiteral(" (") + name + QLatin1Char(')');
    }
    auto* p = dynamic_cast<TVubPosition*>(o);
    if (!p)
        return QString();
    // The link goes through lvObjekt, since the dynamic casts below read the object and must not
    // get an address that no longer belongs to the project. Null simply leads to the bare name at
    // the end.
    TCADBase* objekt = lvObjekt(*p);
    if (auto* f = dynamic_cast<TFlaeche*>(objekt)) {
        QString typ;
        f->GetFlaechenTypName(typ);
        return p->Name + QStringLiteral(" -> ") + typ;
    }
    if (auto* k = dynamic_cast<TKante*>(objekt))
        return p->Name + QStringLiteral(" -> ") + GetKantentypAnzeigename(k->GetKantentyp()) + QLatin1Char(' ') +
               QString::number(k->Nummer);
    if (auto* d = dynamic_cast<TDachpunkt*>(objekt))
        return p->Name + QStringLiteral(" -> ") + GetDachpunktTypAnzeigename(d->Dachpunkttyp) + QLatin1Char(' ') +
               QString::number(d->Nummer);
    return p->Name;
}

void TMassen::LVTreeChange(TVirtualNode* node)
{
    TVubBase* o = objektVon(node);
    // Set before the test for a null node, so that losing the focus also switches the button off.
    KillBtn->setEnabled(dynamic_cast<TVubTitel*>(o) || dynamic_cast<TVubPosition*>(o));
    if (!node)
        return;
    if (!AktuellesProjekt)
        return;
    // The whole selection of the project is dropped first, so that after a change of focus just
    // the object of the new position is marked. A title, a container or a position without an
    // object leaves nothing selected.
    AktuellesProjekt->SetSelected(false);
    if (auto* p = dynamic_cast<TVubPosition*>(o))
        if (TCADBase* objekt = lvObjekt(*p))
            objekt->SetSelected(true);
    Redraw(this, false);
}

void TMassen::LVTreeFocusChanged(TVirtualNode* node)
{
    TVubBase* o = objektVon(node);
    if (dynamic_cast<TVubTitel*>(o)) {
        KillBtn->SetHint(QStringLiteral("Titel löschen"));
        MoveUpBtn->SetHint(QStringLiteral("Titel nach oben verschieben"));
        MoveDownBtn->SetHint(QStringLiteral("Titel nach unten verschieben"));
        LVTree->SetExpanded(node, true);
    } else if (dynamic_cast<TVubPosition*>(o)) {
        KillBtn->SetHint(QStringLiteral("Position löschen"));
        MoveUpBtn->SetHint(QStringLiteral("Position nach oben verschieben"));
        MoveDownBtn->SetHint(QStringLiteral("Position nach unten verschieben"));
    } else if (dynamic_cast<TVubContainer*>(o)) {
        // Itself and every node above it, up to the title.
        for (TVirtualNode* n = node; n && n != LVTree->RootNode(); n = n->Parent())
            LVTree->SetExpanded(n, true);
    }
    // This call raises FocusChanged, which leads back into this method. The comparison ends that
    // circle, because on the second pass the node already has the focus.
    if (node && LVTree->FocusedNode() != node)
        LVTree->SetFocusedNode(node);
    UpdateLVTreeButtons();
}

// Shows the full text of a row as a tip when it is wider than the visible part of the tree: a text
// of 600 pixels in a viewport of 420 gets one, a text of 300 does not.
void TMassen::LVTreeMouseMove(const QPoint& pos)
{
    TVirtualNode* node = LVTree->NodeAt(pos);
    if (!node) {
        LVTree->setToolTip(QString());
        return;
    }
    // The position is relative to the viewport while the sections are added up from the start of
    // the header, so the scroll offset is added. Scrolled by 100, a pointer at 50 stands at 150 of
    // the header.
    const int x = pos.x() + LVTree->header()->offset();
    int rechts = 0, spalte = -1;
    for (int c = 0; c < LVTree->header()->count(); ++c) {
        // The first section whose right edge reaches x is the one hit. With widths 420 and 100 and
        // x at 450, the first sum 420 is too small and the second, 520, gives column 1. To the
        // right of the last section the column stays -1 and the tip is left alone.
        rechts += LVTree->header()->sectionSize(c);
        if (rechts >= x) {
            spalte = c;
            break;
        }
    }
    if (spalte < 0)
        return;
    const QString text = LVTree->OnGetText(node, spalte);
    const QString hinweis =
        QFontMetrics(LVTree->font()).horizontalAdvance(text) > LVTree->viewport()->width() ? text : QString();
    // As long as the tip does not change, the visible one stays; otherwise each small move within
    // a row would hide it and show it again.
    if (hinweis == LVTree->toolTip())
        return;
    LVTree->setToolTip(hinweis);
    QToolTip::hideText();
    if (!hinweis.isEmpty())
        QToolTip::showText(LVTree->viewport()->mapToGlobal(pos), hinweis, LVTree);
}

// Takes the text of an edit in place. A title or a position gets the name itself, a container
// hands it to all positions directly below it, and anything else returns before the project is
// marked as changed.
void TMassen::LVTreeNewText(TVirtualNode* node, const QString& text)
{
    TVubBase* o = objektVon(node);
    if (auto* t = dynamic_cast<TVubTitel*>(o))
        t->SetName(text);
    else if (auto* p = dynamic_cast<TVubPosition*>(o))
        PositionsnameSetzen(*p, text);
    else if (dynamic_cast<TVubContainer*>(o) && !istHauptContainer(node)) {
        for (int i = 0; i < node->ChildCount(); ++i)
            if (auto* kind = dynamic_cast<TVubPosition*>(objektVon(node->Child(i))))
                PositionsnameSetzen(*kind, text);
    } else {
        return;
    }
    // Called once after the loop, so that the LV titles are rebuilt a single time even when a
    // container renamed many positions.
    lvBearbeitet();
    LVTree->InvalidateNode(node);
    // The parent may be a container whose text includes the names of its children, so its row has
    // to be drawn again as well. The root node has no row.
    if (node->Parent() && node->Parent() != LVTree->RootNode())
        LVTree->InvalidateNode(node->Parent());
    LVTree->viewport()->update();
}

// Works on the focused node of whichever tree is passed in, and does nothing unless that node
// holds a position.
void TMassen::PositionBearbeitenClick(TVirtualStringTree* baum)
{
    TVirtualNode* node = baum ? baum->FocusedNode() : nullptr;
    auto* p = dynamic_cast<TVubPosition*>(objektVon(node));
    if (!p)
        return;
    // An open edit in place is closed before the dialog reads the position; left open, it could
    // write its older name over what was entered in the dialog.
    baum->EndEditNode();
    if (!PositionBearbeiten(*p, this))
        return;
    // The single positions are the groups' own: their summaries follow.
    if (baum == LVTree)
        lvBearbeitet();
    baum->InvalidateNode(node);
    if (node->Parent() && node->Parent() != baum->RootNode())
        baum->InvalidateNode(node->Parent());
    baum->viewport()->update();
}

void TMassen::UpdateLVTreeButtons()
{
    if (!NewBtn)
        return;
    // All three are switched off first, so the early return for an empty focus leaves none of them
    // usable by mistake.
    NewBtn->setEnabled(false);
    MoveUpBtn->setEnabled(false);
    MoveDownBtn->setEnabled(false);
    TVirtualNode* node = LVTree->FocusedNode();
    TVubBase* o = objektVon(node);
    if (!o)
        return;
    NewBtn->setEnabled(true);
    const bool titel = dynamic_cast<TVubTitel*>(o) != nullptr;
    // Only titles can be moved, and only where a neighbour exists on that side. MoveBtnClick has
    // the same limit and does nothing to other nodes.
    MoveUpBtn->setEnabled(titel && node->PrevSibling());
    MoveDownBtn->setEnabled(titel && node->NextSibling());
}

// With NewTitelBtn a new title becomes the target; otherwise the target is the focused node.
// NewBtn then adds a position to that target. At the end the target, or the new position, gets the
// focus.
void TMassen::NewBtnClick(QObject* sender)
{
    LVTree->EndEditNode();
    TProjekt* projekt = AktuellesProjekt;
    TVirtualNode* ziel = nullptr;
    if (sender == NewTitelBtn && projekt) {
        auto* titel = new TVubTitel;
        titel->SetName(QStringLiteral("Manueller Titel"));
        // The list of manual titles is created with its first entry. The list then owns the title,
        // and the tree node only points to it.
        if (!projekt->AllgemeinePositionen)
            projekt->AllgemeinePositionen = NewVubContainer();
        projekt->AllgemeinePositionen->Add(titel);
        ziel = LVTree->AddChild(nullptr, titel);
        LVGliederungGeaendert(*projekt);
    } else {
        ziel = LVTree->FocusedNode();
    }
    if (!ziel || !objektVon(ziel)) {
        UpdateLVTreeButtons();
        return;
    }
    if (sender == NewBtn) {
        auto* neu = new TVubPosition;
        neu->SetName(QStringLiteral("Manuelle Position"));
        // Marks the position as added by hand, which is what lets the generation tell it from the
        // ones it made itself.
        HandwertVermerken(*neu, hwHinzugefuegt);
        // With a position focused, the new one becomes its sibling, not its child. For title, main
        // container, container, position the target moves up to the container: the node hangs
        // there, while the climb below reaches the title, which becomes the owner.
        if (dynamic_cast<TVubPosition*>(objektVon(ziel)) && ziel->Parent() != LVTree->RootNode())
            ziel = ziel->Parent();
        // The position belongs to its title, also when its node hangs below
        // a container: the containers go with the next clearing.
        TVirtualNode* titelKnoten = ziel;
        while (titelKnoten->Parent() && titelKnoten->Parent() != LVTree->RootNode())
            titelKnoten = titelKnoten->Parent();
        if (auto* titel = dynamic_cast<TVubTitel*>(objektVon(titelKnoten)))
            titel->Add(neu);
        else
            objektVon(ziel)->Add(neu);
        ziel = LVTree->AddChild(ziel, neu);
        lvBearbeitet();
    }
    LVTree->SetFocusedNode(ziel);
    LVTreeFocusChanged(ziel);
}

// Swaps a title with its neighbour, in the tree and in the project's groups. For groups A, B, C
// with B focused, moving up puts the node at index 0 and exchanges the entries 1 and 0, giving B,
// A, C.
void TMassen::MoveBtnClick(QObject* sender)
{
    TVirtualNode* node = LVTree->FocusedNode();
    if (!node)
        return;
    LVTree->EndEditNode();
    if (auto* titel = dynamic_cast<TVubTitel*>(objektVon(node))) {
        TVirtualNode* nachbar = sender == MoveUpBtn ? node->PrevSibling() : node->NextSibling();
        if (nachbar) {
            LVTree->MoveNode(node, nachbar->Index());
            // The groups keep the order shown, or the next filling undoes it.
            TVubContainer* gruppen = AktuellesProjekt ? AktuellesProjekt->Positionsgruppen.get() : nullptr;
            const int a = gruppen ? gruppen->IndexOf(titel) : -1;
            const int b = gruppen ? gruppen->IndexOf(nachbar->DataAs<TQivPersistent>()) : -1;
            // Exchange needs two valid places, and IndexOf gives -1 for a title that is not among
            // the groups or when there are no groups at all.
            if (a >= 0 && b >= 0) {
                gruppen->Exchange(a, b);
                lvBearbeitet();
            }
        }
    }
    LVTree->SetFocusedNode(node);
    LVTreeFocusChanged(node);
    UpdateLVTreeButtons();
}

// Order matters here: the following node is determined while the focused one still exists, the
// node goes before its object, and the object leaves the project's lists before it is deleted.
void TMassen::KillBtnClick()
{
    TVirtualNode* node = LVTree->FocusedNode();
    if (!node)
        return;
    TVirtualNode* danach = LVTree->NodeAfterDelete(node);
    TVubBase* o = objektVon(node);
    auto* titel = dynamic_cast<TVubTitel*>(o);
    auto* position = dynamic_cast<TVubPosition*>(o);
    TProjekt* projekt = AktuellesProjekt;
    if ((titel || position) && projekt) {
        LVTree->EndEditNode();
        const QString frage = titel ? Format(TranslateFormat(QStringLiteral("Den Titel %s wirklich löschen?")),
                                             {titel->Name})
                                    : Format(TranslateFormat(QStringLiteral("Die Position %s wirklich löschen?")),
                                             {position->Name});
        if (JournalMessageDlg(frage, TMsgDlgType::mtConfirmation, mbYesNo) == mrYes) {
            // The tree's callbacks read the object through the node's data, so no node may be left
            // pointing to it when it is freed.
            LVTree->DeleteNode(node);
            if (titel) {
                // A manual title can stand in the groups and in the list of manual titles at once.
                // It has to leave both, or one list would keep a freed pointer.
                ausListe(projekt->Positionsgruppen.get(), titel);
                ausListe(projekt->AllgemeinePositionen.get(), titel);
                delete titel;
            } else {
                // A pre-text of the pool stays out of the next LV.
                VortextGeloescht(*projekt, *position);
                // The position hangs below some title of either list, so each title in both is
                // asked to let go of it. Titles that do not hold it are unaffected, and a null
                // list ends the inner loop at once.
                for (TVubBase* liste : {static_cast<TVubBase*>(projekt->Positionsgruppen.get()),
                                        static_cast<TVubBase*>(projekt->AllgemeinePositionen.get())})
                    for (int i = 0; liste && i < liste->Count(); ++i)
                        ausListe(liste->Child(i), position);
                delete position;
            }
            // Their summaries listed what was just freed.
            lvBearbeitet();
        }
    }
    if (danach) {
        LVTree->SetFocusedNode(danach);
        LVTreeFocusChanged(danach);
    }
    UpdateLVTreeButtons();
}

void TMassen::SpeedButton73Click()
{
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt)
        return;
    const bool gruppen = projekt->Positionsgruppen && projekt->Positionsgruppen->Count() > 0;
    // The question is asked only when there is something to lose: existing groups or chosen
    // variants. Yes goes on with the variants, No clears them first, and Cancel leaves the project
    // as it was.
    if (gruppen || projekt->GewaehlteVarianten.Count() > 0) {
        const int antwort =
            JournalMessageDlg(Translate(QStringLiteral("Sollen die bisher ausgewählten Varianten beibehalten werden?")),
                              TMsgDlgType::mtConfirmation, mbYesNoCancel);
        if (antwort == mrCancel)
            return;
        if (antwort == mrNo)
            ClearProjektVarianten();
    }
    // The generation takes what the roofer added or typed into the new LV.
    LVNeuErzwingen = true;
    CheckLVAktuell();
    UpdateLVTreeButtons();
}

void TMassen::SpeedButton78Click()
{
    // The address of the funding database; nothing opens while none is set.
    const QString adresse = GetIniValue(QStringLiteral("global"), QStringLiteral("Foerdermitteldatenbank"), QString());
    if (!adresse.isEmpty())
        OpenUrlChecked(QUrl(adresse), true);
}

// Lends the LV to PosTree: titles and positions get nodes, and their ownership moves from LVTitel
// and the groups into LVAnsichtAblage. Until StoreLVTree runs, those two lists are empty, and a
// filled LVAnsichtAblage is the sign that something is still lent.
void TMassen::FillPosTree()
{
    // A filling not yet stored back goes back first: its titles are out of
    // the project's lists until then.
    if (AktuellesProjekt && AktuellesProjekt->LVAnsichtAblage && AktuellesProjekt->LVAnsichtAblage->Count() > 0) {
        StoreLVTree();
        AktuellesProjekt->BuildLVTitel();
    }
    UpdatePosTreeButtons();
    PosTree->Clear();
    PosTreeGruppen.clear();
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt || !projekt->LVTitel)
        return;
    if (!projekt->LVAnsichtAblage)
        projekt->LVAnsichtAblage = NewVubContainer();
    TVubContainer& ablage = *projekt->LVAnsichtAblage;
    TVubContainer* gruppen = projekt->Positionsgruppen.get();
    TVubContainer* manuell = projekt->AllgemeinePositionen.get();
    TVubContainer& titelListe = *projekt->LVTitel;
    // Each LV title was made from the group at its index, of the same name;
    // storing back puts that group (a manual title among them) in its place.
    const bool gepaart = gruppen && gruppen->Count() == titelListe.Count();
    const TBaumAktualisierung klammer(*PosTree);
    for (int i = 0; i < titelListe.Count(); ++i) {
        auto* titel = dynamic_cast<TVubTitel*>(titelListe.Items(i));
        if (!titel)
            continue;
        TVirtualNode* knoten = PosTree->AddChild(nullptr, titel);
        for (int k = 0; k < titel->Count(); ++k)
            if (TQivPersistent* p = titel->Items(k)) {
                PosTree->AddChild(knoten, p);
                ablage.Add(p);
            }
        // The positions were just handed to the store one by one, so the title lets go of them;
        // each object is to have a single owner from here on.
        titel->DeleteThat([](TQivPersistent*) { return true; });
        ablage.Add(titel);
        if (gepaart)
            if (auto* gruppe = dynamic_cast<TVubTitel*>(gruppen->Items(i)); gruppe && gruppe->Name == titel->Name)
                PosTreeGruppen[titel] = gruppe;
    }
    titelListe.DeleteThat([](TQivPersistent*) { return true; });
    if (gruppen) {
        // The project keeps the groups' titles; the manual ones stay in their list.
        for (int i = 0; i < gruppen->Count(); ++i)
            if (TQivPersistent* g = gruppen->Items(i); g && (!manuell || manuell->IndexOf(g) < 0))
                ablage.Add(g);
        gruppen->DeleteThat([](TQivPersistent*) { return true; });
    }
}

// Rebuilds the groups from the order and texts in PosTree. Example: LV title T, paired with group
// G, holds summary P of the singles S1 and S2. The singles are collected, G is stored in place of
// T, P passes its texts to S1 and S2, and both go to G. T and P remain in the store and are freed.
void TMassen::StoreLVTree()
{
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt || !projekt->Positionsgruppen)
        return;
    // Only what the page was lent goes back: a tree stored before, or never
    // filled, holds nothing of the LV, and storing it would free the LV.
    if (!projekt->LVAnsichtAblage || projekt->LVAnsichtAblage->Count() == 0)
        return;
    if (!projekt->LVAnsichtAblage)
        projekt->LVAnsichtAblage = NewVubContainer();
    TVubContainer& ablage = *projekt->LVAnsichtAblage;
    TVubContainer& gruppen = *projekt->Positionsgruppen;
    TVubContainer* manuell = projekt->AllgemeinePositionen.get();
    const auto istManuell = [&](TQivPersistent* e) { return manuell && manuell->IndexOf(e) >= 0; };
    // The single positions leave their old titles; what is not stored again
    // is freed at the end.
    std::set<TQivPersistent*> einzelne;
    // Every old group gives up its positions first. Its title then goes to the store unless it is
    // a manual one, which AllgemeinePositionen keeps owning.
    for (int i = 0; i < gruppen.Count(); ++i) {
        kinderAbgeben(gruppen.Items(i), einzelne);
        if (TQivPersistent* g = gruppen.Items(i); g && !istManuell(g))
            ablage.Add(g);
    }
    gruppen.DeleteThat([](TQivPersistent*) { return true; });
    for (int i = 0; i < ablage.Count(); ++i)
        if (auto* titel = dynamic_cast<TVubTitel*>(ablage.Items(i)))
            kinderAbgeben(titel, einzelne);
    for (int i = 0; manuell && i < manuell->Count(); ++i)
        kinderAbgeben(manuell->Items(i), einzelne);

    // A sub-position shown beside the position holding it is not a member of its own.
    std::vector<TVirtualNode*> knoten;
    // Collects the nodes with each parent before its children, in the order shown. The storing
    // loop depends on it: a title has to come before its positions.
    const std::function<void(TVirtualNode*)> sammeln = [&](TVirtualNode* n) {
        for (int i = 0; i < n->ChildCount(); ++i) {
            knoten.push_back(n->Child(i));
            sammeln(n->Child(i));
        }
    };
    sammeln(PosTree->RootNode());
    std::set<TQivPersistent*> unterpositionen;
    for (TVirtualNode* n : knoten)
        if (auto* p = dynamic_cast<TVubPosition*>(objektVon(n)); p && p->HasUnterpositionen())
            for (int i = 0; i < p->GetUnterpositionen()->Count(); ++i)
                unterpositionen.insert(p->GetUnterpositionen()->Items(i));
    // Run backwards, so that children are deleted before their parents. Forwards, deleting a
    // parent could take along child nodes that are still in the list, and the loop would then use
    // dead pointers. The list is collected anew afterwards for the same reason.
    for (auto it = knoten.rbegin(); it != knoten.rend(); ++it)
        if (unterpositionen.count(objektVon(*it)))
            PosTree->DeleteNode(*it);
    knoten.clear();
    sammeln(PosTree->RootNode());

    std::set<TQivPersistent*> gespeichert;
    TVubTitel* aktuell = nullptr;
    // Only what the tree was lent or the old titles gave up: a node of an
    // object held elsewhere (a sub-position) would give it two owners.
    const auto anhaengen = [&](TVubPosition* p) {
        // Positions ahead of the first title have no place to go and are skipped. A position met a
        // second time is skipped too: its first place in the tree counts.
        if (!aktuell || !gespeichert.insert(p).second)
            return;
        // Extract has its own line so that it runs in every case. Inside the condition below, a
        // hit in einzelne would cut it short, and the position would stay in the store and be
        // freed there although a title now holds it.
        const bool frei = ablage.Extract(p) != nullptr;
        if (einzelne.erase(p) > 0 || frei)
            aktuell->Add(p);
    };
    for (TVirtualNode* n : knoten) {
        TVubBase* o = objektVon(n);
        if (auto* lvTitel = dynamic_cast<TVubTitel*>(o)) {
            auto paar = PosTreeGruppen.find(lvTitel);
            // The group's title is preferred to the LV title made from it, so the original object
            // survives; a name changed in the tree is carried over to it. Without a pair the LV
            // title itself becomes the group.
            TVubTitel* ziel = paar != PosTreeGruppen.end() ? paar->second : lvTitel;
            if (ziel != lvTitel && ziel->Name != lvTitel->Name)
                ziel->SetName(lvTitel->Name);
            if (!gespeichert.insert(ziel).second)
                continue;
            // Taken out of the store before it joins the groups, as everything left in the store
            // is freed at the end. A manual title is not in there, and is then listed both among
            // the groups and in AllgemeinePositionen.
            ablage.Extract(ziel);
            gruppen.Add(ziel);
            aktuell = ziel;
        } else if (auto* p = dynamic_cast<TVubPosition*>(o)) {
            // A summary stands for several singles. They take over its long text, flags, name and
            // unit and are stored in its place, so edits made on the summary reach the real
            // positions.
            if (p->Einzelpositionen && !p->Einzelpositionen->isEmpty()) {
                for (TVubPosition* e : std::as_const(*p->Einzelpositionen)) {
                    if (!e)
                        continue;
                    e->SetLangtext(p->Langtext);
                    // The summary's flags, but whether the single was changed stays its own.
                    const quint8 geaendert = e->Flags & quint8(1u << vbfModified);
                    // If the bit number were 3, the mask would be 8: summary flags 0x0B and single
                    // flags 0x00 give 0x03, while a single with 0x08 gets 0x0B. The bit thus comes
                    // from the single alone and the rest from the summary.
                    e->Flags = quint8((p->Flags & ~(1u << vbfModified)) | geaendert);
                    e->SetName(p->Name);
                    e->SetMengeneinheit(p->Mengeneinheit);
                    anhaengen(e);
                }
            } else {
                anhaengen(p);
            }
        }
    }
    // The tree's nodes refer to what is freed now.
    PosTree->Clear();
    PosTreeGruppen.clear();
    UpdatePosTreeButtons();
    ablage.FreeChildren();
    // What is left here was not placed under any title by the loop, for instance because its node
    // was removed from the tree. No list holds these positions any more, so this is where they are
    // freed.
    for (TQivPersistent* e : einzelne)
        delete e;
}

// Up and down need a neighbour on the same level, so a node moves among its siblings only. The
// first test covers calls made before the buttons exist.
void TMassen::UpdatePosTreeButtons()
{
    if (!BtnUp)
        return;
    TVirtualNode* node = PosTree->FocusedNode();
    const bool mitObjekt = node && objektVon(node);
    BtnUp->setEnabled(mitObjekt && node->PrevSibling());
    BtnDown->setEnabled(mitObjekt && node->NextSibling());
    BtnKill->setEnabled(mitObjekt);
}

void TMassen::TArtikelItemFreigabe::operator()(TVubBase* item) const
{
    // Its children are the positions' own parts-list lines.
    item->DeleteThat([](TQivPersistent*) { return true; });
    delete item;
}

// Shows the parts list and keeps its entries alive: the nodes only point to them, ArtikelItems
// owns them. That is why the tree is emptied before ArtikelItems on every refill.
void TMassen::FillArtikelTree()
{
    const TBaumAktualisierung klammer(*ArtikelTree);
    ArtikelTree->Clear();
    ArtikelItems.clear();
    if (!AktuellesProjekt)
        return;
    std::unique_ptr<TVubContainer> liste = AktuellesProjekt->GetArtikelliste();
    // Extract hands over the first entry and shortens the list until it is empty. The entries are
    // therefore no longer in the list when it is destroyed on return.
    while (liste->Count() > 0)
        if (auto* item = dynamic_cast<TVubBase*>(liste->Extract(0))) {
            ArtikelItems.emplace_back(item);
            ArtikelTree->AddChild(nullptr, item);
        }
}


// Connects the LV generation to this window. Most of the hooks capture this, so they may be called
// only while the window lives.
void TMassen::InstallLVErzeugung()
{
    LVErzeugung = [this] { CreateLV(); };
    LVErzeugungHooks.BaeumeLeeren = [this] { LVBaeumeLeeren(); };
    DatenpoolFreigabeHook = [this] { DatenpoolBaeumeLeeren(); };
    LVErzeugungHooks.WartenOeffnen = [](const QString& text, const QString& prefix, const QString& suffix) {
        // The generation keeps the event loop busy afterwards; processing the events here lets the
        // waiting window appear before that.
        moment()->OpenWithCounter(text, prefix, suffix, false);
        QApplication::processEvents();
    };
    LVErzeugungHooks.WartenFortschritt = [](int prozent, int zaehler) { moment()->Progress(prozent, zaehler); };
    LVErzeugungHooks.WartenSchliessen = [] { moment()->hide(); };
    LVErzeugungHooks.AnsichtenleisteNeu = [this] { RebuildAnsichtenBar(); };
    // The eaves belong to the gutters while the project has runs.
    LVErzeugungHooks.RinnenButtonGedrueckt = [this] {
        return (RinnenButton && RinnenButton->isChecked())
               || (AktuellesProjekt && AktuellesProjekt->Rinnen && AktuellesProjekt->Rinnen->Count() > 0);
    };
}

// The leading colons are needed: without them the method would call itself without end instead of
// the free function of the same name.
void TMassen::CreateLV()
{
    ::CreateLV();
}

// Empties the trees that point to objects the generation or a change of project is about to free.
// Each tree is cleared before the list that owns its entries, and trees not yet built are skipped.
void TMassen::LVBaeumeLeeren()
{
    // While "LV Ansicht" is shown its tree holds the LV: it goes back first,
    // or the generation would free what the tree still shows.
    LVAnsichtSichern();
    ClearLVAnsicht();
    if (PosTree) {
        PosTree->Clear();
        PosTreeGruppen.clear();
        UpdatePosTreeButtons();
    }
    if (TimeTree) {
        TimeTree->Clear();
        if (Zeitenliste)
            Zeitenliste->Leeren();
    }
    if (ArtikelTree) {
        ArtikelTree->Clear();
        ArtikelItems.clear();
    }
    DatenpoolBaeumeLeeren();
}

void TMassen::DatenpoolBaeumeLeeren()
{
    if (!Tree)
        return;
    // The preview and the button depend on an entry chosen in this tree, so they are reset
    // together with it.
    Tree->Clear();
    PreViewPic->clear();
    BtnMakePos->setEnabled(false);
}

void TMassen::ClearLVAnsicht()
{
    if (LVTree) {
        // Inside an update the emptied tree would keep its focus on a freed
        // node; let go of it first, which tells the page.
        LVTree->selectionModel()->clearCurrentIndex();
        // The nodes point to the containers in LVContainer, so the tree has to be empty before
        // these are freed in the last step.
        LVTree->Clear();
    }
    LVContainer.clear();
}

// Hangs a position below title, main container and container, creating the two levels when they
// are missing. The first position of kind 3/2 makes both; a following 3/1 finds the main container
// and adds just its own container.
void TMassen::AddPositionInLVContainer(TVubPosition* position, TVirtualNode* titelKnoten)
{
    const quint8 haupt = quint8(position->MengenTyp.HauptTyp);
    // These two kinds get no containers; their positions stand directly below the title.
    if (haupt == htOhne || haupt == htvortexte) {
        LVTree->AddChild(titelKnoten, position);
        return;
    }
    const quint8 unter = position->MengenTyp.UnterTyp;
    TVirtualNode* hauptKnoten = containerKnoten(titelKnoten, haupt, nullptr, true);
    if (!hauptKnoten) {
        auto c = std::make_unique<TVubHauptContainer>();
        c->SetMengenTyp({position->MengenTyp.HauptTyp, 0});
        // The node gets the raw pointer before the unique_ptr is moved into LVContainer; after the
        // move c would be null. Moving the owner does not change the object's address, so the
        // node's pointer stays good.
        hauptKnoten = LVTree->AddChild(titelKnoten, c.get());
        LVContainer.push_back(std::move(c));
    }
    TVirtualNode* unterKnoten = containerKnoten(hauptKnoten, haupt, &unter, false);
    if (!unterKnoten) {
        auto c = std::make_unique<TVubContainer>();
        c->SetMengenTyp(position->MengenTyp);
        unterKnoten = LVTree->AddChild(hauptKnoten, c.get());
        LVContainer.push_back(std::move(c));
    }
    LVTree->AddChild(unterKnoten, position);
}

// Clears and refills the tree from the groups. Titles and positions remain the project's; only the
// containers in between are made for the display and owned by LVContainer.
void TMassen::FillLVTree()
{
    if (!LVTree)
        return;
    // The focused position keeps its focus when it is shown again.
    TVubBase* fokus = objektVon(LVTree->FocusedNode());
    // The matching EndUpdate is in the destructor of Ende below, so it runs on every way out, also
    // on the early return without a project.
    LVTree->BeginUpdate();
    // Opened to the positions, the names shown whole.
    struct Ende {
        TMassen& m;
        TVubBase* fokus;
        ~Ende()
        {
            TVirtualStringTree* baum = m.LVTree;
            baum->EndUpdate();
            baum->expandAll();
            for (int c = 0; c < baum->ColumnCount(); ++c)
                baum->resizeColumnToContents(c);
            std::vector<TVirtualNode*> offen{baum->RootNode()};
            // Searches the new nodes with a stack of its own. The former object is compared by
            // address only and not read, since it may have been freed since then. When it is not
            // found, no node gets the focus.
            while (fokus && !offen.empty()) {
                TVirtualNode* n = offen.back();
                offen.pop_back();
                if (n != baum->RootNode() && objektVon(n) == fokus) {
                    baum->SetFocusedNode(n);
                    return;
                }
                for (int i = 0; i < n->ChildCount(); ++i)
                    offen.push_back(n->Child(i));
            }
        }
    } ende{*this, fokus};
    // Comes after the focused object was remembered, because clearing drops the focus and all
    // nodes.
    ClearLVAnsicht();
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt || !projekt->Positionsgruppen)
        return;
    for (int i = 0; i < projekt->Positionsgruppen->Count(); ++i) {
        auto* titel = dynamic_cast<TVubTitel*>(projekt->Positionsgruppen->Items(i));
        if (!titel)
            continue;
        TVirtualNode* knoten = LVTree->AddChild(nullptr, titel);
        for (int j = 0; j < titel->Count(); ++j)
            if (auto* p = dynamic_cast<TVubPosition*>(titel->Items(j)))
                AddPositionInLVContainer(p, knoten);
    }
}

// Has the focused position made anew and swaps the result into the same node, so its place in the
// tree and the expansion stay. Without a position focused, or without a title above it, nothing
// happens.
void TMassen::CreatePositionAmObjekt()
{
    TVirtualNode* node = LVTree ? LVTree->FocusedNode() : nullptr;
    auto* alt = dynamic_cast<TVubPosition*>(objektVon(node));
    if (!alt)
        return;
    // The title is the top-level node above the containers.
    TVirtualNode* titelKnoten = node;
    while (titelKnoten->Parent() && titelKnoten->Parent() != LVTree->RootNode())
        titelKnoten = titelKnoten->Parent();
    auto* titel = dynamic_cast<TVubTitel*>(objektVon(titelKnoten));
    if (!titel)
        return;
    // A null result leaves the node as it was. Otherwise the node is pointed to the new position
    // before anything redraws, since the tree's callbacks read the object from the node; the
    // former one is not touched here again.
    if (TVubPosition* neu = ::CreatePositionAmObjekt(*titel, alt)) {
        node->SetData(neu);
        LVTree->InvalidateNode(node);
        LVTreeFocusChanged(node);
    }
}
