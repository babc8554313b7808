// The page "Einzelpositionen" of the main window: the LV tree of titles,
// take-off kinds and single positions, and the LV generation's hooks on the
// window's parts.
#include "app/massenermittlung.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/momentunit.h"
#include "lv/LVErzeugung.h"
#include "lv/LVPositionen.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

TVubBase* objektVon(TVirtualNode* node)
{
    return node ? node->DataAs<TVubBase>() : nullptr;
}

// The child of the node whose object is a container of that kind.
TVirtualNode* containerKnoten(TVirtualNode* eltern, quint8 haupt, const quint8* unter, bool hauptContainer)
{
    for (int i = 0; i < eltern->ChildCount(); ++i) {
        TVirtualNode* k = eltern->Child(i);
        auto* c = dynamic_cast<TVubContainer*>(objektVon(k));
        if (!c || (dynamic_cast<TVubHauptContainer*>(c) != nullptr) != hauptContainer)
            continue;
        if (quint8(c->MengenTyp.HauptTyp) == haupt && (!unter || c->MengenTyp.UnterTyp == *unter))
            return k;
    }
    return nullptr;
}

} // namespace

void TMassen::BuildLVSeite()
{
    EinzelpositionenPage = new QWidget;
    EinzelpositionenPage->setObjectName(QStringLiteral("EinzelpositionenPage"));
    PageControl3->addTab(EinzelpositionenPage, QStringLiteral("Einzelpositionen"));
    auto* layout = new QVBoxLayout(EinzelpositionenPage);
    layout->setContentsMargins(2, 2, 2, 2);
    LVTree = new TVirtualStringTree(EinzelpositionenPage);
    LVTree->setObjectName(QStringLiteral("LVTree"));
    LVTree->SetColumns({QStringLiteral("Position"), QStringLiteral("Menge"), QStringLiteral("Einheit"),
                        QStringLiteral("EP")});
    layout->addWidget(LVTree);
    LVTree->OnGetText = [](TVirtualNode* node, int column) -> QString {
        TVubBase* o = objektVon(node);
        if (auto* p = dynamic_cast<TVubPosition*>(o)) {
            // A text position (a pre-text, a sub-title) has no quantity and no price.
            if (p->Positionsart == 1 && column > 0)
                return QString();
            switch (column) {
            case 0:
                return p->Name;
            case 1:
                return Format(QStringLiteral("%.2f"), {p->Menge});
            case 2:
                return p->Mengeneinheit;
            case 3:
                return Format(QStringLiteral("%n €"), {p->VKPreis});
            default:
                return QString();
            }
        }
        return o && column == 0 ? o->GetText(0) : QString();
    };
    LVTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LVTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (TVirtualNode* node = LVTree->NodeAt(pos))
            LVTree->SetFocusedNode(node);
        QMenu menu(LVTree);
        QAction* neu = menu.addAction(Translate(QStringLiteral("Position neu erzeugen")));
        neu->setEnabled(dynamic_cast<TVubPosition*>(objektVon(LVTree->FocusedNode())) != nullptr);
        // Run after the menu closed, as the window's message would.
        connect(neu, &QAction::triggered, this,
                [this] { QMetaObject::invokeMethod(this, [this] { CreatePositionAmObjekt(); }, Qt::QueuedConnection); });
        menu.exec(LVTree->viewport()->mapToGlobal(pos));
    });
    // The LV shows what the model holds now: entering the page checks it.
    connect(PageControl3, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl3->widget(index) == EinzelpositionenPage)
            CheckLVAktuell();
    });
}

void TMassen::InstallLVErzeugung()
{
    LVErzeugung = [this] { CreateLV(); };
    LVErzeugungHooks.BaeumeLeeren = [this] { ClearLVAnsicht(); };
    LVErzeugungHooks.WartenOeffnen = [](const QString& text, const QString& prefix, const QString& suffix) {
        moment()->OpenWithCounter(text, prefix, suffix, false);
        QApplication::processEvents();
    };
    LVErzeugungHooks.WartenFortschritt = [](int prozent, int zaehler) { moment()->Progress(prozent, zaehler); };
    LVErzeugungHooks.WartenSchliessen = [] { moment()->hide(); };
    LVErzeugungHooks.AnsichtenleisteNeu = [this] { RebuildAnsichtenBar(); };
    LVErzeugungHooks.RinnenButtonGedrueckt = [this] { return RinnenButton && RinnenButton->isChecked(); };
}

void TMassen::CreateLV()
{
    ::CreateLV();
}

void TMassen::ClearLVAnsicht()
{
    if (LVTree)
        LVTree->Clear();
    LVContainer.clear();
}

void TMassen::AddPositionInLVContainer(TVubPosition* position, TVirtualNode* titelKnoten)
{
    const quint8 haupt = quint8(position->MengenTyp.HauptTyp);
    if (haupt == htOhne || haupt == htvortexte) {
        LVTree->AddChild(titelKnoten, position);
        return;
    }
    const quint8 unter = position->MengenTyp.UnterTyp;
    TVirtualNode* hauptKnoten = containerKnoten(titelKnoten, haupt, nullptr, true);
    if (!hauptKnoten) {
        auto c = std::make_unique<TVubHauptContainer>();
        c->SetMengenTyp({position->MengenTyp.HauptTyp, 0});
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

void TMassen::FillLVTree()
{
    if (!LVTree)
        return;
    LVTree->BeginUpdate();
    // Opened to the positions, the names shown whole.
    struct Ende {
        TVirtualStringTree* baum;
        ~Ende()
        {
            baum->EndUpdate();
            baum->expandAll();
            for (int c = 0; c < baum->ColumnCount(); ++c)
                baum->resizeColumnToContents(c);
        }
    } ende{LVTree};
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
    if (TVubPosition* neu = ::CreatePositionAmObjekt(*titel, alt)) {
        node->SetData(neu);
        LVTree->InvalidateNode(node);
    }
}
