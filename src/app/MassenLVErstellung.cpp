// The page "LV Erstellung" of the article information: the data-pool
// catalogue as a tree loaded on demand and as a list, and the titles and
// positions the user arranges by hand, with the makers' links.
#include "app/massenermittlung.h"
#include "app/BaumMaus.h"

#include "datapool/NavigationObjectsU.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/globals.h"
#include "foundation/platformShell.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/VirtualTrees.h"
#include "lv/Artikelsummen.h"
#include "lv/Katalogliste.h"
#include "lv/LVBearbeiten.h"
#include "project/DatenpoolAnbindung.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <set>

namespace {

// A node without an object, such as the empty child that marks unloaded children, gives null just
// as a missing node does, so callers need a single test.
TVubBase* objektVon(TVirtualNode* node)
{
    return node ? node->DataAs<TVubBase>() : nullptr;
}

// A cast of null stays null, so a missing node, an empty placeholder and an object of another type
// all come back as null.
TBaseNavigationObject* navVon(TVirtualNode* node)
{
    return dynamic_cast<TBaseNavigationObject*>(objektVon(node));
}

// A node whose children are not loaded yet carries one empty child, so
// that it shows as expandable.
bool ungeladen(TVirtualNode* node)
{
    // The count alone would not do: a loaded node may have one real child, but that child carries
    // an object. A node that turned out empty after loading has a count of 0, so it is not loaded
    // again either.
    return node && node->ChildCount() == 1 && !node->Child(0)->Data();
}

// Every node below the root, each before its children.
std::vector<TVirtualNode*> alleKnoten(TVirtualNode* wurzel)
{
    // Nodes are gathered before the caller acts, so it walks a fixed list. For a root with A
    // (children a1, a2) and B the result is A, a1, a2, B; StoreErstellungTree depends on that
    // order. The pointers go stale once a node is deleted.
    std::vector<TVirtualNode*> knoten;
    const std::function<void(TVirtualNode*)> gehen = [&](TVirtualNode* n) {
        for (int i = 0; i < n->ChildCount(); ++i) {
            knoten.push_back(n->Child(i));
            gehen(n->Child(i));
        }
    };
    gehen(wurzel);
    return knoten;
}

} // namespace

void TMassen::BuildErstellungSeite()
{
    // Holds the titles made by BitBtn16Click until StoreErstellungTree hands them to the project.
    ErstellungNeu = NewVubContainer();
    asgLVErstellung = new QWidget;
    asgLVErstellung->setObjectName(QStringLiteral("asgLVErstellung"));
    PageControl3->addTab(asgLVErstellung, QStringLiteral("LV Erstellung"));
    auto* seite = new QHBoxLayout(asgLVErstellung);
    seite->setContentsMargins(2, 2, 2, 2);
    Splitter5 = new QSplitter(Qt::Horizontal, asgLVErstellung);
    Splitter5->setObjectName(QStringLiteral("Splitter5"));
    seite->addWidget(Splitter5);

    PageControl4 = new QTabWidget(Splitter5);
    PageControl4->setObjectName(QStringLiteral("PageControl4"));
    auto* liste = new QWidget;
    liste->setObjectName(QStringLiteral("TabSheet1"));
    auto* listeLayout = new QVBoxLayout(liste);
    listeLayout->setContentsMargins(0, 0, 0, 0);
    Filterpanel = new QWidget(liste);
    Filterpanel->setObjectName(QStringLiteral("Filterpanel"));
    Filterpanel->setFixedHeight(24);
    listeLayout->addWidget(Filterpanel);
    btnWildCard = new TSpeedButton(Filterpanel);
    btnWildCard->setObjectName(QStringLiteral("btnWildCard"));
    btnWildCard->setText(QStringLiteral("*"));
    btnWildCard->setCheckable(true);
    btnWildCard->setChecked(true);
    connect(btnWildCard, &QToolButton::clicked, this, [this] { btnWildCardClick(); });
    ListTree = new TVirtualStringTree(liste);
    ListTree->setObjectName(QStringLiteral("ListTree"));
    ListTree->SetColumns({QStringLiteral("Nr."), QStringLiteral("Artikel"), QStringLiteral("Bezeichnung"),
                          QStringLiteral("Merkmale"), QStringLiteral("Menge")});
    ListTree->setRootIsDecorated(false);
    ListTree->setMouseTracking(true);
    listeLayout->addWidget(ListTree, 1);
    // One filter field per column, as wide as its column.
    connect(ListTree->header(), &QHeaderView::sectionResized, this, [this](int spalte, int, int) {
        // The n-th direct child of the panel is laid over the n-th column, so the order in which
        // the children are made matters; btnWildCard, made here, counts as one of them. Column
        // widths of 50, 120 and 200 put the fields at 0, 50 and 170.
        const QList<QWidget*> felder = Filterpanel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        int links = 0;
        for (int c = 0; c < ListTree->header()->count(); ++c) {
            if (c < felder.size())
                felder[c]->setGeometry(links, 0, ListTree->header()->sectionSize(c), Filterpanel->height());
            links += ListTree->header()->sectionSize(c);
        }
        (void)spalte;
    });
    PageControl4->addTab(liste, QStringLiteral("Listenansicht"));
    auto* baum = new QWidget;
    baum->setObjectName(QStringLiteral("TreeSheet"));
    auto* baumLayout = new QVBoxLayout(baum);
    baumLayout->setContentsMargins(0, 0, 0, 0);
    asgTree = new TVirtualStringTree(baum);
    asgTree->setObjectName(QStringLiteral("asgTree"));
    asgTree->SetColumns({QStringLiteral("Katalog")});
    asgTree->header()->hide();
    asgTree->setMouseTracking(true);
    baumLayout->addWidget(asgTree, 1);
    PageControl4->addTab(baum, QStringLiteral("Baumansicht"));
    connect(PageControl4, &QTabWidget::currentChanged, this, [this] { PageControl4Change(); });

    auto* rechts = new QWidget(Splitter5);
    rechts->setObjectName(QStringLiteral("Panel10"));
    auto* rechtsLayout = new QHBoxLayout(rechts);
    rechtsLayout->setContentsMargins(0, 0, 0, 0);
    rechtsLayout->setSpacing(2);
    auto* knoepfe = new QWidget(rechts);
    knoepfe->setObjectName(QStringLiteral("Panel11"));
    knoepfe->setFixedWidth(40);
    rechtsLayout->addWidget(knoepfe);
    asgPosTree = new TVirtualStringTree(rechts);
    asgPosTree->setObjectName(QStringLiteral("asgPosTree"));
    asgPosTree->SetColumns({QStringLiteral("Titel / Position")});
    rechtsLayout->addWidget(asgPosTree, 1);
    int oben = 4;
    // The buttons have no layout; each call places one and moves the mark down by 30, so the order
    // of the calls is the order on screen. Six buttons from 4 on end at 184, and the gap of 10
    // puts Weltkuller at 194.
    const auto knopf = [&](TSpeedButton*& b, const char* name, const QString& text, const QString& hinweis) {
        b = new TSpeedButton(knoepfe);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->SetHint(hinweis);
        b->setGeometry(3, oben, 34, 28);
        oben += 30;
    };
    knopf(SpeedButton102, "SpeedButton102", QStringLiteral("→"),
          QStringLiteral("Markierte Leistung in das Projekt übernehmen"));
    knopf(SpeedButton103, "SpeedButton103", QStringLiteral("✕"),
          QStringLiteral("Markierte Position (rechts) wieder entfernen"));
    knopf(SpeedButton104, "SpeedButton104", QStringLiteral("+"), QStringLiteral("Eine manuelle Position erzeugen"));
    knopf(SpeedButton105, "SpeedButton105", QStringLiteral("▲"), QStringLiteral("Position nach oben verschieben"));
    knopf(SpeedButton106, "SpeedButton106", QStringLiteral("▼"),
          QStringLiteral("markierte Position nach unten verschieben"));
    knopf(BitBtn16, "BitBtn16", QStringLiteral("T+"), QStringLiteral("Neuen manuellen Titel erzeugen"));
    oben += 10;
    knopf(Weltkuller, "Weltkuller", QStringLiteral("🌐"),
          QStringLiteral("Herstellerinformationen zu diesem Artikel aus dem Web abrufen"));
    knopf(PdfKnopf, "PdfKnopf", QStringLiteral("PDF"),
          QStringLiteral("Herstellerinformationen als PDF aus dem Web abrufen"));
    // Nothing has the focus yet. asgPosTreeFocusChanged enables these two with the first focused
    // node, and shows the two link buttons only for a position that has a link.
    SpeedButton104->setEnabled(false);
    SpeedButton103->setEnabled(false);
    Weltkuller->hide();
    PdfKnopf->hide();
    connect(SpeedButton102, &QToolButton::clicked, this, [this] { SpeedButton102Click(); });
    connect(SpeedButton103, &QToolButton::clicked, this, [this] { SpeedButton103Click(); });
    connect(SpeedButton104, &QToolButton::clicked, this, [this] { SpeedButton104Click(); });
    connect(SpeedButton105, &QToolButton::clicked, this, [this] { SpeedButton105Click(SpeedButton105); });
    connect(SpeedButton106, &QToolButton::clicked, this, [this] { SpeedButton105Click(SpeedButton106); });
    connect(BitBtn16, &QToolButton::clicked, this, [this] { BitBtn16Click(); });
    connect(Weltkuller, &QToolButton::clicked, this, [this] { WeltkullerClick(); });
    connect(PdfKnopf, &QToolButton::clicked, this, [this] { PdfKnopfClick(); });
    connect(Splitter5, &QSplitter::splitterMoved, this, [this] { Splitter5Moved(); });
    Splitter5->setStretchFactor(0, 1);
    Splitter5->setStretchFactor(1, 1);

    asgTree->OnGetText = [](TVirtualNode* node, int spalte) {
        TBaseNavigationObject* o = navVon(node);
        return o ? o->GetText(spalte) : QString();
    };
    // The catalogue objects live in KatalogObjekte under their node, so a freed node takes its
    // object along. The hint node is forgotten too; otherwise a later node at the same address
    // would pass for the one already shown.
    asgTree->OnFreeNode = [this](TVirtualNode* node) {
        if (node == FKatalogHinweisKnoten)
            FKatalogHinweisKnoten = nullptr;
        KatalogObjekte.erase(node);
    };
    connect(asgTree, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        asgTreeExpanding(asgTree->Model()->NodeOf(index));
    });
    connect(asgTree, &QAbstractItemView::doubleClicked, this, [this] { SpeedButton102Click(); });
    // Qt delivers the mouse events of a scroll area to its viewport, so the filter has to sit
    // there and not on the tree itself.
    asgTree->viewport()->installEventFilter(this);
    ListTree->viewport()->installEventFilter(this);
    // Forgetting the node on leaving lets the hint and picture appear again when the mouse returns
    // to the same entry.
    new TEreignisFilter(asgTree->viewport(), QEvent::Leave, [this] {
        FKatalogHinweisKnoten = nullptr;
        asgTree->setToolTip(QString());
        if (KatalogBild)
            KatalogBild->hide();
    });
    connect(ListTree, &QAbstractItemView::doubleClicked, this, [this] {
        if (ListTree->FocusedNode())
            SpeedButton102Click();
    });

    // Unlike asgTree, this tree gets no OnFreeNode here: its nodes only point at titles and
    // positions kept in containers. Dropping a node leaves the object alive, so
    // SpeedButton103Click deletes the objects itself.
    asgPosTree->OnGetText = [](TVirtualNode* node, int) {
        TVubBase* o = objektVon(node);
        if (auto* t = dynamic_cast<TVubTitel*>(o))
            return t->Name;
        if (auto* p = dynamic_cast<TVubPosition*>(o))
            return p->Name;
        return o ? QString(o->ClassName()) : QString();
    };
    asgPosTree->OnPaintText = [](TVirtualNode* node, int, QFont& font) {
        font.setBold(dynamic_cast<TVubTitel*>(objektVon(node)) != nullptr);
    };
    connect(asgPosTree, &TBaseVirtualTree::FocusChanged, this,
            [this](TVirtualNode* node, int) { asgPosTreeFocusChanged(node); });
}

// Starts the catalogue afresh: the old nodes go before their objects, then the new root is added
// with a placeholder if it has children. Without a root the tree stays empty.
void TMassen::KatalogWurzelSetzen()
{
    asgTree->Clear();
    KatalogObjekte.clear();
    auto wurzel = CreateKatalogWurzel(BaseFolder);
    if (!wurzel)
        return;
    TVirtualNode* node = asgTree->AddChild(nullptr, wurzel.get());
    if (wurzel->HasChildren())
        asgTree->AddChild(node, nullptr);
    KatalogObjekte[node] = std::move(wurzel);
    // Expanding emits the signal that leads to asgTreeExpanding, which replaces the placeholder by
    // the first level. The root's object must therefore be in place before this.
    asgTree->SetExpanded(node, true);
}

// Keeps a single branch open and loads a node's children the first time it is opened. Nodes
// already loaded only take part in the collapsing.
void TMassen::asgTreeExpanding(TVirtualNode* node)
{
    if (!node)
        return;
    // The opened node and its ancestors up to the root must stay open; whatever else is expanded,
    // including nodes below the opened one, is closed.
    std::set<TVirtualNode*> weg;
    for (TVirtualNode* n = node; n && n != asgTree->RootNode(); n = n->Parent())
        weg.insert(n);
    for (TVirtualNode* n : alleKnoten(asgTree->RootNode()))
        if (!weg.count(n) && asgTree->IsExpanded(n))
            asgTree->SetExpanded(n, false);
    TBaseNavigationObject* objekt = navVon(node);
    if (!objekt || !ungeladen(node))
        return;
    // The placeholder has to go first, or it would stay as an empty row above the real children.
    asgTree->DeleteChildren(node);
    // The progress in the status bar while the children load; no cancel.
    auto* fortschritt = new QProgressBar(StatusBar1);
    fortschritt->setRange(0, 100);
    fortschritt->setGeometry(3, 3, StatusBar1->width(), StatusBar1->height());
    fortschritt->setTextVisible(false);
    fortschritt->show();
    // The destructor removes the bar on every way out of the method, also when loading throws.
    struct Weg {
        QProgressBar* b;
        ~Weg() { delete b; }
    } weg2{fortschritt};
    // Children are collected first and added later, because the sorting needs all of them and the
    // tree should receive them in their final order.
    std::vector<std::unique_ptr<TBaseNavigationObject>> kinder;
    objekt->EnumChildren(
        [&](std::unique_ptr<TBaseNavigationObject>& kind, qintptr) {
            kinder.push_back(std::move(kind));
            return true;
        },
        0,
        [&](int wert, int gesamt) {
            // With a total the value is scaled, so 3 of 12 shows 25; with a total of 0 it is taken
            // as a percentage already. Both are held within 0 to 100.
            fortschritt->setValue(gesamt > 0 ? std::clamp(wert * 100 / gesamt, 0, 100) : std::clamp(wert, 0, 100));
            // Lets the bar repaint while clicks and keys wait in the queue, so the user cannot
            // open another node in the middle of this load.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    // Sorted by the catalogue's rules, ascending unless the header says otherwise.
    const bool gruppe = dynamic_cast<TGroupNavigationObject*>(objekt) != nullptr;
    // Indices are sorted instead of the objects, since the comparison also takes each child's
    // original position. If the third child sorts first, the list starts with 2.
    std::vector<int> reihe(kinder.size());
    for (size_t i = 0; i < reihe.size(); ++i)
        reihe[i] = int(i);
    // The order counts only while the indicator is shown, because the header holds an order even
    // when it shows none.
    const bool absteigend = asgTree->header()->sortIndicatorOrder() == Qt::DescendingOrder &&
                            asgTree->header()->isSortIndicatorShown();
    // Descending turns the sign of the comparison rather than reversing the result, so children
    // that compare equal keep the order in which they were loaded.
    std::stable_sort(reihe.begin(), reihe.end(), [&](int a, int b) {
        const int c = KatalogKnotenVergleich(kinder[size_t(a)].get(), a, kinder[size_t(b)].get(), b, gruppe);
        return absteigend ? c > 0 : c < 0;
    });
    for (int i : reihe) {
        auto& kind = kinder[size_t(i)];
        TVirtualNode* k = asgTree->AddChild(node, kind.get());
        if (kind->HasChildren())
            asgTree->AddChild(k, nullptr);
        // The node already holds the bare pointer; moving the owner into the map does not change
        // the object's address. HasChildren has to be asked before this, as the local pointer is
        // empty afterwards.
        KatalogObjekte[k] = std::move(kind);
    }
}

// Shows the description and picture of the entry under the mouse, and hides both over empty space.
void TMassen::asgTreeMouseMove(const QPoint& pos)
{
    TVirtualNode* node = asgTree->NodeAt(pos);
    TBaseNavigationObject* objekt = navVon(node);
    if (!objekt) {
        FKatalogHinweisKnoten = nullptr;
        asgTree->setToolTip(QString());
        QToolTip::hideText();
        if (KatalogBild)
            KatalogBild->hide();
        return;
    }
    // Moves within the same entry end here, so the hint and picture do not flicker and the image
    // is not scaled again for each pixel.
    if (node == FKatalogHinweisKnoten)
        return;
    FKatalogHinweisKnoten = node;
    asgTree->setToolTip(objekt->Beschreibung);
    QToolTip::hideText();
    const QPoint global = asgTree->viewport()->mapToGlobal(pos);
    if (!objekt->Beschreibung.isEmpty())
        QToolTip::showText(global, objekt->Beschreibung, asgTree);
    if (objekt->Bild.isNull()) {
        if (KatalogBild)
            KatalogBild->hide();
        return;
    }
    if (!KatalogBild) {
        KatalogBild = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
        KatalogBild->setObjectName(QStringLiteral("KatalogBild"));
        KatalogBild->setAttribute(Qt::WA_ShowWithoutActivating);
        KatalogBild->setAlignment(Qt::AlignCenter);
    }
    // The picture fits a square of 270 and keeps its proportions: 540 by 270 becomes 270 by 135.
    const QPixmap bild = QPixmap::fromImage(objekt->Bild.scaled(270, 270, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    KatalogBild->setPixmap(bild);
    KatalogBild->resize(bild.size());
    // The picture stands at the tree's right edge, level with the mouse, and is pushed up if it
    // would leave the screen. On a screen 1080 high bottom() is 1079, so with a height of 270 the
    // top is at most 810, even with the mouse at 900. The outer max wins for a picture taller than
    // the screen, which then starts at the top.
    QPoint oben(asgTree->mapToGlobal(QPoint(asgTree->width(), 0)).x(), global.y());
    if (const QScreen* schirm = asgTree->screen())
        oben.setY(std::max(schirm->geometry().top(),
                           std::min(oben.y(), schirm->geometry().bottom() + 1 - KatalogBild->height())));
    KatalogBild->move(oben);
    KatalogBild->show();
}

void TMassen::asgPosTreeFocusChanged(TVirtualNode* node)
{
    SpeedButton104->setEnabled(node != nullptr);
    SpeedButton103->setEnabled(node != nullptr);
    auto* p = dynamic_cast<TVubPosition*>(objektVon(node));
    if (!p)
        return;
    // Both buttons go through the same steps: hidden first, shown again only if the position
    // yields a link of that kind.
    for (auto [knopf, pdf] : {std::pair{Weltkuller, false}, std::pair{PdfKnopf, true}}) {
        knopf->hide();
        const QString link = ErsterHerstellerLink(*p, pdf);
        if (link.isEmpty())
            continue;
        // The link as it stands is the hint the click opens.
        knopf->setToolTip(link);
        knopf->setStatusTip(link);
        knopf->show();
    }
    Splitter5Moved();
}

void TMassen::SpeedButton102Click()
{
    JournalShowMessage(Translate(QStringLiteral("Die Übernahme einer Leistung aus dem Katalog ist nicht verfügbar.")));
}

// Removes the focused node with all below it, in a strict order: note the next focus, collect the
// objects, drop the nodes, unlink the objects everywhere, and only then delete them.
void TMassen::SpeedButton103Click()
{
    TVirtualNode* node = asgPosTree->FocusedNode();
    if (!node)
        return;
    // Has to be asked while the node still exists, since its neighbours decide where the focus
    // goes.
    TVirtualNode* danach = asgPosTree->NodeAfterDelete(node);
    // Its objects go with it; a title only links the positions shown below it.
    std::vector<TVubBase*> objekte;
    if (TVubBase* o = objektVon(node))
        objekte.push_back(o);
    for (TVirtualNode* n : alleKnoten(node))
        if (TVubBase* o = objektVon(n))
            objekte.push_back(o);
    // The node's own object comes first in the list, so this takes it out of the title it is shown
    // under. It must happen before DeleteNode, which ends the access to the parent.
    if (TVubBase* halter = objektVon(node->Parent()); halter && !objekte.empty())
        halter->DeleteThat([&](TQivPersistent* e) { return e == objekte.front(); });
    asgPosTree->DeleteNode(node);
    TProjekt* projekt = AktuellesProjekt;
    // An object can be linked in several places at once: among the groups, inside a group, among
    // the general positions or in ErstellungNeu. Each link is removed, as one left behind would
    // point at freed memory.
    for (TVubBase* o : objekte) {
        if (projekt && projekt->Positionsgruppen) {
            projekt->Positionsgruppen->DeleteThat([&](TQivPersistent* e) { return e == o; });
            for (int i = 0; i < projekt->Positionsgruppen->Count(); ++i)
                if (TQivPersistent* g = projekt->Positionsgruppen->Items(i))
                    g->DeleteThat([&](TQivPersistent* e) { return e == o; });
        }
        if (projekt && projekt->AllgemeinePositionen)
            projekt->AllgemeinePositionen->DeleteThat([&](TQivPersistent* e) { return e == o; });
        ErstellungNeu->DeleteThat([&](TQivPersistent* e) { return e == o; });
        // A title is emptied before it is deleted, so its positions are left to the loop below,
        // where each is deleted once.
        if (dynamic_cast<TVubTitel*>(o))
            o->DeleteThat([](TQivPersistent*) { return true; });
    }
    // A separate loop, so that no container is searched while some of the objects are already
    // gone.
    for (TVubBase* o : objekte)
        delete o;
    if (projekt) {
        LVGliederungGeaendert(*projekt);
        projekt->BuildLVTitel();
    }
    if (danach)
        asgPosTree->SetFocusedNode(danach);
    asgPosTreeFocusChanged(asgPosTree->FocusedNode());
}

// Adds a position beside the focused one or, with a title focused, below that title. An open edit
// is ended first, and without a focus nothing is made.
void TMassen::SpeedButton104Click()
{
    asgPosTree->EndEditNode();
    TVirtualNode* fokus = asgPosTree->FocusedNode();
    if (!fokus)
        return;
    auto* position = new TVubPosition;
    position->SetName(Translate(QStringLiteral("Manuelle Position")));
    TVirtualNode* eltern = dynamic_cast<TVubPosition*>(objektVon(fokus)) ? fokus->Parent() : fokus;
    if (TVubBase* halter = objektVon(eltern))
        halter->Add(position);
    // AddChild takes null for the top level, so the root node is turned into null here.
    TVirtualNode* neu = asgPosTree->AddChild(eltern == asgPosTree->RootNode() ? nullptr : eltern, position);
    asgPosTree->SetExpanded(eltern, true);
    asgPosTree->SetFocusedNode(neu);
    if (AktuellesProjekt)
        LVGliederungGeaendert(*AktuellesProjekt);
}

// One handler serves both arrows, and the sender gives the direction. A node moves among its
// siblings first; at the edge it passes into the neighbouring title, and where there is none
// nothing changes.
void TMassen::SpeedButton105Click(QObject* sender)
{
    TVirtualNode* node = asgPosTree->FocusedNode();
    if (!node)
        return;
    const bool hoch = sender == SpeedButton105;
    TVirtualNode* eltern = node->Parent();
    // A negative index appends, any other puts the object at the front. The caller passes -1 going
    // up and 0 going down.
    const auto umhaengen = [&](TVirtualNode* ziel, int index) {
        // The objects follow their nodes: out of the old holder, into the new.
        TVubBase* o = objektVon(node);
        // DeleteThat only unlinks here: the same object is added to the new holder right after.
        if (TVubBase* alt = objektVon(eltern))
            alt->DeleteThat([&](TQivPersistent* e) { return e == o; });
        if (TVubBase* neu = objektVon(ziel)) {
            if (index < 0)
                neu->Add(o);
            else
                neu->Insert(0, o);
        }
        TVirtualNode* kopie = asgPosTree->InsertChild(ziel, index < 0 ? ziel->ChildCount() : index, o);
        // Copies the whole subtree with a stack of source and copy pairs. Children are added in
        // their order and only the deeper levels wait, so the order within each parent is kept.
        // Both nodes point at the same object.
        std::vector<std::pair<TVirtualNode*, TVirtualNode*>> offen{{node, kopie}};
        while (!offen.empty()) {
            auto [von, nach] = offen.back();
            offen.pop_back();
            for (int i = 0; i < von->ChildCount(); ++i)
                offen.emplace_back(von->Child(i), asgPosTree->AddChild(nach, von->Child(i)->Data()));
        }
        // The old node may go only after its subtree is copied. From here on node means the copy,
        // which the focus is set to at the end.
        asgPosTree->DeleteNode(node);
        asgPosTree->SetExpanded(ziel, true);
        node = kopie;
    };
    // Among siblings only the nodes change places; the order reaches the objects when
    // StoreErstellungTree reads the tree.
    if (hoch && node->PrevSibling()) {
        asgPosTree->MoveNode(node, node->Index() - 1);
    } else if (!hoch && node->NextSibling()) {
        asgPosTree->MoveNode(node, node->Index() + 1);
    } else if (eltern != asgPosTree->RootNode()) {
        TVirtualNode* nachbar = hoch ? eltern->PrevSibling() : eltern->NextSibling();
        if (!nachbar)
            return;
        // Going up, the last place of the title above is the nearest one, going down the first
        // place of the title below, so the position moves one visible step.
        umhaengen(nachbar, hoch ? -1 : 0);
    } else {
        return;
    }
    asgPosTree->SetFocusedNode(node);
    if (AktuellesProjekt)
        LVGliederungGeaendert(*AktuellesProjekt);
}

// The title goes into ErstellungNeu, not yet into the project's groups; StoreErstellungTree moves
// it there on leaving the page.
void TMassen::BitBtn16Click()
{
    auto* titel = new TVubTitel;
    titel->SetName(Translate(QStringLiteral("Neuer Titel")));
    ErstellungNeu->Add(titel);
    TVirtualNode* node = asgPosTree->AddChild(nullptr, titel);
    asgPosTree->SetFocusedNode(node);
    if (AktuellesProjekt)
        LVGliederungGeaendert(*AktuellesProjekt);
}

void TMassen::PageControl4Change()
{
    // The root can be missing, as KatalogWurzelSetzen leaves the tree empty without one, so the
    // count is checked before Child(0).
    if (PageControl4->currentIndex() == 0 && asgTree->RootNode()->ChildCount() > 0)
        asgTree->SetExpanded(asgTree->RootNode()->Child(0), true);
}

// The tooltip is the only place the link is kept, so any other text set there would change what
// the click opens.
void TMassen::WeltkullerClick()
{
    const QUrl adresse = ArtikelWebAdresse(Weltkuller->toolTip());
    if (!adresse.isEmpty())
        OpenUrlChecked(adresse);
}

void TMassen::PdfKnopfClick()
{
    const QUrl adresse = ArtikelWebAdresse(PdfKnopf->toolTip());
    if (!adresse.isEmpty())
        OpenUrlChecked(adresse);
}

// Puts the PDF button directly under Weltkuller without the usual gap: with Weltkuller at 194 and
// 28 high it stands at 222, not at the 224 of its first layout.
void TMassen::Splitter5Moved()
{
    PdfKnopf->move(Weltkuller->x(), Weltkuller->y() + Weltkuller->height());
}

// Rebuilds the project's groups from the tree. The tree must have been filled from them before,
// since an empty tree leaves no groups.
void TMassen::StoreErstellungTree()
{
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt || !asgPosTree)
        return;
    if (!projekt->Positionsgruppen)
        projekt->Positionsgruppen = NewVubContainer();
    TVubContainer& gruppen = *projekt->Positionsgruppen;
    // The titles are emptied before the container, because afterwards they could no longer be
    // reached through it. The objects stay alive, as the tree's nodes still point at them and are
    // read next.
    for (int i = 0; i < gruppen.Count(); ++i)
        if (TQivPersistent* g = gruppen.Items(i))
            g->DeleteThat([](TQivPersistent*) { return true; });
    gruppen.DeleteThat([](TQivPersistent*) { return true; });
    // A title comes before its positions in this list. It is emptied when met and then takes its
    // positions in the order shown; the other way round, emptying it would lose them.
    for (TVirtualNode* n : alleKnoten(asgPosTree->RootNode())) {
        TVubBase* o = objektVon(n);
        if (!o)
            continue;
        if (dynamic_cast<TVubTitel*>(o)) {
            // The title passes from ErstellungNeu to the project, so it is not held in both. For
            // titles that were already in the project this finds nothing.
            ErstellungNeu->DeleteThat([&](TQivPersistent* e) { return e == o; });
            gruppen.Add(o);
            o->DeleteThat([](TQivPersistent*) { return true; });
        } else if (TVubBase* halter = objektVon(n->Parent())) {
            halter->Add(o);
        }
    }
    // The project holds them now; the tree shows them until it is filled again.
}

// Shows the groups as two levels, titles and their positions; entries of other types are passed
// over. Clearing the tree first drops only the nodes, not the objects.
void TMassen::FillErstellungTree()
{
    TMassen& m = *this;
    m.asgPosTree->Clear();
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt || !projekt->Positionsgruppen)
        return;
    for (int i = 0; i < projekt->Positionsgruppen->Count(); ++i) {
        auto* titel = dynamic_cast<TVubTitel*>(projekt->Positionsgruppen->Items(i));
        if (!titel)
            continue;
        TVirtualNode* k = m.asgPosTree->AddChild(nullptr, titel);
        for (int j = 0; j < titel->Count(); ++j)
            if (auto* p = dynamic_cast<TVubPosition*>(titel->Items(j)))
                m.asgPosTree->AddChild(k, p);
    }
}
