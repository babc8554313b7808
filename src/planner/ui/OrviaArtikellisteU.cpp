// The article list and the accessory page of the roof-window assistant:
// the handlers of TOrviaFrame over the models of OrviaArtikelliste and
// OrviaZubehoer.

#include "planner/ui/OrviaFrameU.h"

#include "building/Dachfenster.h"
#include "building/Raumliste.h"
#include "cad/Flaeche.h"
#include "foundation/ui/HintDlgs.h"
#include "foundation/ui/PaintPanelU.h"
#include "planner/Fensteranordnung.h"
#include "planner/OrviaArtikelliste.h"
#include "planner/OrviaPlanung.h"
#include "planner/Zusatzelemente.h"
#include "planner/orvia.h"
#include "planner/ui/OrviaAnordnungU.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

using namespace orviaassistent;
using namespace orviaartikelliste;

namespace {

// Role under which a tree node carries the address of its entry as a void*. The reader must cast
// back to the type that was stored: SelTree writes and reads TQivPersistent*, the accessory tree
// is read as TBase*. Mixing the two would give a wrong address where a class has several bases.
constexpr int EintragRolle = Qt::UserRole + 1;

// Makes a tree view together with its model and hands the model out through the reference.
// setModel takes no ownership, so the model is made a child of the view and goes away with it.
// Editing is off, which leaves the double click free for taking over an accessory.
QTreeView* Baum(QWidget* eltern, const QString& name, QStandardItemModel*& modell)
{
    auto* baum = new QTreeView(eltern);
    baum->setObjectName(name);
    modell = new QStandardItemModel(baum);
    baum->setModel(modell);
    baum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return baum;
}

// The long text is gathered line by line and joined for a plain text box. A null entry gives an
// empty string, so callers may pass a window that was not found.
QString Langtext(TBase* e)
{
    QStringList zeilen;
    if (e)
        e->GetLangtext(zeilen);
    return zeilen.join(u'\n');
}

// Every node of the tree, parents before their children.
void FuerKnoten(QTreeWidget& baum, const std::function<void(QTreeWidgetItem&)>& aktion)
{
    // The lambda calls itself, which needs a named std::function. The action runs on a node before
    // its child count is read, and the walk cannot be stopped early.
    std::function<void(QTreeWidgetItem&)> gehe = [&](QTreeWidgetItem& i) {
        aktion(i);
        for (int r = 0; r < i.childCount(); ++r)
            gehe(*i.child(r));
    };
    for (int r = 0; r < baum.topLevelItemCount(); ++r)
        gehe(*baum.topLevelItem(r));
}

} // namespace

// Builds the tab with the article tree, the two options and the long text. The page starts without
// a parent and gets one from addTab. Tabs are addressed by constants such as Artikelliste and
// Zubehoer, so the order in which the build methods add their pages has to agree with those
// constants.
void TOrviaFrame::BaueArtikelliste()
{
    auto* basis = new QWidget;
    basis->setObjectName(QStringLiteral("Basisdaten"));
    SelTree = new QTreeWidget(basis);
    SelTree->setObjectName(QStringLiteral("SelTree"));
    SelTree->setHeaderLabels({QStringLiteral("Menge"), QStringLiteral("Größe"), QStringLiteral("Artikel")});
    // Several articles can be marked at once; Markierte collects them for attaching accessories
    // and for deleting.
    SelTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SelTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    SelTree->setContextMenuPolicy(Qt::CustomContextMenu);
    CheckBox6 = new QCheckBox(QStringLiteral("Zubehör für Artikel mit gleicher Artikelnummer"), basis);
    CheckBox6->setObjectName(QStringLiteral("CheckBox6"));
    CheckBox6->setChecked(true);
    OnlySameKombi =
        new QCheckBox(QStringLiteral("Nur Artikel aus der gleichen Fensterkombination zusammenfassen"), basis);
    OnlySameKombi->setObjectName(QStringLiteral("OnlySameKombi"));
    Memo1 = new QPlainTextEdit(basis);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Panel1 = new QWidget(basis);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedSize(417, 193);
    // The layout is needed although it is empty here: SetzeSkizzen inserts PaintBox2 into it when
    // this tab opens, in the same 417 by 193 size as the panel.
    new QHBoxLayout(Panel1);
    Panel1->layout()->setContentsMargins(0, 0, 0, 0);
    BitBtn7 = new QPushButton(QStringLiteral("Zubehör"), basis);
    BitBtn7->setObjectName(QStringLiteral("BitBtn7"));
    BitBtn7->setEnabled(false);
    BitBtn4 = new QPushButton(QStringLiteral("Artikel ins Projekt übernehmen"), basis);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));

    auto* links = new QVBoxLayout;
    links->addWidget(SelTree, 1);
    links->addWidget(CheckBox6);
    links->addWidget(OnlySameKombi);
    links->addWidget(Panel1);
    auto* rechts = new QVBoxLayout;
    // SetzeSkizzen finds this layout by its object name and puts the technical data box at its
    // top, so the name must stay the same in both places.
    rechts->setObjectName(QStringLiteral("TechnikPlatz"));
    rechts->addWidget(new QLabel(QStringLiteral("Langtext :"), basis));
    rechts->addWidget(Memo1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtn7);
    knoepfe->addWidget(BitBtn4);
    rechts->addLayout(knoepfe);
    auto* h = new QHBoxLayout(basis);
    h->addLayout(links, 3);
    h->addLayout(rechts, 2);
    PageControl1->addTab(basis, QStringLiteral("Artikelliste"));

    // The signal also comes when code changes the current node. SelTreeChange therefore returns at
    // once while Aktualisierung is set.
    connect(SelTree, &QTreeWidget::currentItemChanged, this, [this] { SelTreeChange(); });
    connect(CheckBox6, &QCheckBox::clicked, this, [this] { CheckBox6Click(); });
    connect(OnlySameKombi, &QCheckBox::clicked, this, [this] { OnlySameKombiClick(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] {
        PageControl1->setTabVisible(Zubehoer, true);
        PageControl1->setCurrentIndex(Zubehoer);
    });
    // Closing the assistant's window hands the planning over.
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        // window() is the frame itself when it is not embedded in another window; in that case
        // nothing is closed.
        if (window() != this)
            window()->close();
    });
    // The menu lives on the stack, and exec returns only after it has closed, so the deletion runs
    // while the menu still exists. The position is given in viewport coordinates, hence the
    // mapping through the viewport and not through the tree.
    connect(SelTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menue(this);
        connect(menue.addAction(QStringLiteral("Löschen")), &QAction::triggered, this, [this] { Lschen1Click(); });
        menue.exec(SelTree->viewport()->mapToGlobal(pos));
    });
}

// Builds the accessory tab and leaves it hidden; SelTreeChange and PageControl1Change show it once
// there is something to choose from.
void TOrviaFrame::BaueZubehoer()
{
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("Zubehoer"));
    zub = Baum(seite, QStringLiteral("zub"), ZubModell);
    zub->setHeaderHidden(true);
    Memo3 = new QPlainTextEdit(seite);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->setReadOnly(true);
    Label38 = new QLabel(seite);
    Label38->setObjectName(QStringLiteral("Label38"));
    ZubOk = new QPushButton(QStringLiteral("Zubehör übernehmen"), seite);
    ZubOk->setObjectName(QStringLiteral("ZubOk"));
    BitBtn8 = new QPushButton(QStringLiteral("Zur Artikelliste"), seite);
    BitBtn8->setObjectName(QStringLiteral("BitBtn8"));
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Memo3, 1);
    auto* preis = new QHBoxLayout;
    preis->addWidget(new QLabel(QStringLiteral("unverbindliche Preisempfehlung :"), seite));
    preis->addWidget(Label38, 1);
    rechts->addLayout(preis);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ZubOk);
    knoepfe->addWidget(BitBtn8);
    rechts->addLayout(knoepfe);
    auto* h = new QHBoxLayout(seite);
    h->addWidget(zub, 1);
    h->addLayout(rechts, 1);
    PageControl1->addTab(seite, QStringLiteral("Zubehör"));
    PageControl1->setTabVisible(Zubehoer, false);

    // A selection model exists only after Baum has set the model. FuelleZubehoerbaum empties and
    // refills ZubModell without replacing it, so this connection stays valid.
    connect(zub->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { zubChange(); });
    connect(zub, &QTreeView::doubleClicked, this, [this] { ZubOkClick(); });
    connect(ZubOk, &QPushButton::clicked, this, [this] { ZubOkClick(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
}

// Gathers the top entries from two owners: SelListe and the arrangement model, from which only
// placed windows count. BitBtn4Click moves entries from the second to the first, so an entry is
// not met twice. The pointers are borrowed and become invalid when an entry is deleted.
std::vector<TQivPersistent*> TOrviaFrame::ObersteArtikel()
{
    std::vector<TQivPersistent*> oben;
    for (int i = 0; i < SelListe->Count(); ++i)
        if (TQivPersistent* e = SelListe->Items(i); dynamic_cast<TSelItem*>(e) || dynamic_cast<TSel2Item*>(e))
            oben.push_back(e);
    // The windows placed on the arrangement page, with their elements.
    for (const auto& a : Anordnung->Modell.Artikel)
        if (IstPlatziert(*a))
            oben.push_back(a.get());
    SortiereArtikel(oben);
    return oben;
}

// Rebuilds the tree from ObersteArtikel, descending into the accessories of each entry. The nodes
// keep bare addresses, so the tree has to be refilled after entries were deleted and before a node
// is read again.
void TOrviaFrame::FuelleSelTree()
{
    // The old value is restored instead of writing false, because Start calls this while its own
    // update is still running. Clearing the tree can change the current node and would otherwise
    // run SelTreeChange on a half built tree.
    const bool vorher = Aktualisierung;
    Aktualisierung = true;
    SelTree->clear();
    std::function<void(TQivPersistent&, QTreeWidgetItem*)> fuelle = [&](TQivPersistent& e, QTreeWidgetItem* oben) {
        QStringList spalten;
        for (int spalte = 0; spalte < 3; ++spalte)
            spalten << SelTreeGetText(e, spalte);
        auto* knoten = oben ? new QTreeWidgetItem(oben, spalten) : new QTreeWidgetItem(SelTree, spalten);
        knoten->setData(0, EintragRolle, QVariant::fromValue(static_cast<void*>(&e)));
        TQivPersistent& kinder = orviazubehoer::Zubehoerliste(e);
        for (int i = 0; i < kinder.Count(); ++i)
            if (TQivPersistent* k = kinder.Items(i); dynamic_cast<TSelItem*>(k) || dynamic_cast<TSel2Item*>(k))
                fuelle(*k, knoten);
    };
    for (TQivPersistent* e : ObersteArtikel())
        fuelle(*e, nullptr);
    // Expanding comes first, so that the column widths take the indented child rows into account.
    SelTree->expandAll();
    SelTree->resizeColumnToContents(0);
    SelTree->resizeColumnToContents(1);
    Aktualisierung = vorher;
}

TQivPersistent* TOrviaFrame::EintragVon(const QTreeWidgetItem* knoten)
{
    return knoten ? static_cast<TQivPersistent*>(knoten->data(0, EintragRolle).value<void*>()) : nullptr;
}

// Returns the first node in tree order that carries the entry, or null. Each call walks the whole
// tree, so Markiere costs entries times nodes.
QTreeWidgetItem* TOrviaFrame::KnotenVon(TQivPersistent* eintrag) const
{
    QTreeWidgetItem* gefunden = nullptr;
    FuerKnoten(*SelTree, [&](QTreeWidgetItem& i) {
        if (!gefunden && EintragVon(&i) == eintrag)
            gefunden = &i;
    });
    return gefunden;
}

std::set<TQivPersistent*> TOrviaFrame::Markierte() const
{
    std::set<TQivPersistent*> m;
    for (const QTreeWidgetItem* i : SelTree->selectedItems())
        if (TQivPersistent* e = EintragVon(i))
            m.insert(e);
    return m;
}

// Adds to the selection without clearing it; entries that have no node are skipped. The parents
// are expanded because ZubOkClick collapses the tree beforehand and the marked rows would stay out
// of sight.
void TOrviaFrame::Markiere(const std::vector<TQivPersistent*>& eintraege)
{
    for (TQivPersistent* e : eintraege)
        if (QTreeWidgetItem* k = KnotenVon(e)) {
            k->setSelected(true);
            for (QTreeWidgetItem* p = k->parent(); p; p = p->parent())
                p->setExpanded(true);
        }
}

// Follows the current node: sets ZubehoerFenster, shows its data, price and long text, refills the
// accessory tree, then brings the marks in the tree and the selected windows in the sketch into
// line. It changes the selection itself, so Aktualisierung is held from here to the end.
void TOrviaFrame::SelTreeChange()
{
    TQivPersistent* fokus = EintragVon(SelTree->currentItem());
    if (Aktualisierung || !fokus)
        return;
    Aktualisierung = true;
    QLabel* const werte[6] = {LWaermedurchgangskoeffizient, LGesamtenergiedurchlaessigkeit, LSchalldaemmwert,
                              LLichtdurchlaessigkeit,        LWaermedurchgangswert,          LSchallschutzklasse};
    // An accessory has no glazing values, so the labels are emptied and the article itself becomes
    // the one that further accessories are sought for.
    if (auto* s2 = dynamic_cast<TSel2Item*>(fokus)) {
        ZubehoerFenster = s2->GetArtikel();
        for (QLabel* l : werte)
            l->clear();
        LUVLichtDurchlaessigkeit->clear();
        Memo1->clear();
    } else if (auto* s = dynamic_cast<TSelItem*>(fokus)) {
        TOrviaFenster* w = s->GetFenster();
        ZubehoerFenster = AnzeigeFenster(*s);
        // With their units, as the window data page shows them.
        if (w)
            TechDatenZeigen(*w);
    }
    // The technical data box shows the article chosen here, its price too,
    // not the window of the size box on the choice pages.
    const TKalk* kalk = ZubehoerFenster ? ZubehoerFenster->ErsteKalk() : nullptr;
    Preis->setText(kalk ? QString::asprintf("%.2f €", kalk->Preis).replace(u'.', u',') : QString());
    Memo1->setPlainText(Langtext(ZubehoerFenster));
    // The search runs to its end in memory, so none is running here to be stopped.
    FuelleZubehoerbaum(ZubehoerFenster);
    // Has to come after the accessory tree was filled: button and tab depend on its row count.
    BitBtn7->setEnabled(ZubModell->rowCount() > 0);
    PageControl1->setTabVisible(Zubehoer, BitBtn7->isEnabled());
    const std::vector<TQivPersistent*> oben = ObersteArtikel();
    TSelItem* fokusPosten = ObersterPosten(oben, fokus);
    // A null entry is harmless here, since dynamic_cast of null gives null. For a real entry the
    // flag goes to its windows, which PaintBox2Paint draws in red when they are selected.
    const auto markiereFenster = [](TQivPersistent* e, bool an) {
        if (auto* s = dynamic_cast<TSelItem*>(e))
            for (int i = 0; i < s->Dachfensterliste->Count(); ++i)
                if (auto* f = dynamic_cast<TDachFenster*>(s->Dachfensterliste->Child(i)))
                    f->SetSelected(an);
    };
    for (TQivPersistent* e : oben)
        if (e != fokusPosten)
            markiereFenster(e, false);
    // With the option on, a selection made by hand is replaced by the current node and the
    // articles equal to it. With the option off, the user's own selection stays as it is.
    if (CheckBox6->isChecked()) {
        SelTree->clearSelection();
        SelTree->currentItem()->setSelected(true);
        Markiere(GleicheAuswahl(oben, fokus, OnlySameKombi->isChecked()));
    }
    for (TQivPersistent* e : Markierte())
        markiereFenster(ObersterPosten(oben, e), true);
    PaintBox2->update();
    Aktualisierung = false;
}

void TOrviaFrame::CheckBox6Click()
{
    SelTreeChange();
}

// Reduces the selection to the current node first, so that with CheckBox6 off no marks from the
// earlier setting remain.
void TOrviaFrame::OnlySameKombiClick()
{
    SelTree->clearSelection();
    if (QTreeWidgetItem* aktuell = SelTree->currentItem())
        aktuell->setSelected(true);
    SelTreeChange();
}

void TOrviaFrame::BitBtn8Click()
{
    PageControl1->setCurrentIndex(Artikelliste);
}

// A null argument means the window in ZubehoerFenster. When the search function returns false, the
// tree shown so far is kept. Otherwise the model is rebuilt from Zubehoerbaum, whose entries the
// items point to.
void TOrviaFrame::FuelleZubehoerbaum(TOrviaPosition* fenster)
{
    if (!orviazubehoer::FuelleZubehoerbaum(fenster ? fenster : ZubehoerFenster, Zubehoersuche, Zubehoerbaum))
        return;
    ZubModell->clear();
    std::function<void(const orviazubehoer::TZubehoerknoten&, QStandardItem*)> fuelle =
        [&](const orviazubehoer::TZubehoerknoten& k, QStandardItem* oben) {
            auto* item = new QStandardItem(orviazubehoer::ZubehoerText(*k.Eintrag));
            item->setData(QVariant::fromValue(static_cast<void*>(k.Eintrag)), EintragRolle);
            item->setToolTip(k.Eintrag->Name);
            oben ? oben->appendRow(item) : ZubModell->appendRow(item);
            for (const auto& kind : k.Kinder)
                fuelle(*kind, item);
        };
    for (const auto& k : Zubehoerbaum.Kinder)
        fuelle(*k, nullptr);
}

// Without a current row the index is invalid and its data converts to null, so text and price stay
// as they were.
void TOrviaFrame::zubChange()
{
    auto* e = static_cast<TBase*>(zub->currentIndex().data(EintragRolle).value<void*>());
    if (!e)
        return;
    Memo3->setPlainText(Langtext(e));
    Label38->setText(orviazubehoer::ZubehoerPreis(*e));
}

// Attaches the accessory chosen in the tree to the marked articles. An entry that is no
// TOrviaPosition, or one without a price record, is ignored; this also stops a double click on a
// mere heading.
void TOrviaFrame::ZubOkClick()
{
    auto* artikel = dynamic_cast<TOrviaPosition*>(static_cast<TBase*>(zub->currentIndex().data(EintragRolle).value<void*>()));
    if (!artikel || !artikel->ErsteKalk())
        return;
    const orviazubehoer::TAnhangErgebnis e = orviazubehoer::ZubehoerAnhaengen(ObersteArtikel(), Markierte(), *artikel);
    if (e.RolladenAbgelehnt)
        ShowHintMessage(QString::fromUtf8(orviazubehoer::RolladenMeldungTitel),
                        QString::fromUtf8(orviazubehoer::RolladenMeldung));
    if (e.ElektroRolladen)
        ShowHintMessage(QString::fromUtf8(orviazubehoer::ElektroRolladenTitel),
                        QString::fromUtf8(orviazubehoer::ElektroRolladenMeldung));
    if (!e.Letzter)
        return;
    // The refill creates the node that KnotenVon looks up below. It also drops the selection,
    // which was already read for the attaching.
    FuelleSelTree();
    auto* neu = static_cast<TSel2Item*>(e.Letzter);
    FuelleZubehoerbaum(neu->GetArtikel());
    // If the new article takes accessories of its own, the list opens with it and its equals
    // marked. If not, the tree goes back to the accessories of ZubehoerFenster and the user is
    // asked for the next one.
    if (ZubModell->rowCount() > 0) {
        Aktualisierung = true;
        SelTree->clearSelection();
        SelTree->collapseAll();
        // NoUpdate makes the node current without touching the selection. The flag holds
        // SelTreeChange back until the marks are complete; it is then run once by hand.
        SelTree->setCurrentItem(KnotenVon(neu), 0, QItemSelectionModel::NoUpdate);
        Markiere(orviazubehoer::GleicheArtikel(ObersteArtikel(), neu->GetArtikel()));
        Aktualisierung = false;
        SelTreeChange();
        PageControl1->setCurrentIndex(Artikelliste);
    } else {
        FuelleZubehoerbaum(nullptr);
        Memo3->setPlainText(QStringLiteral("Bitte wähle das gewünschte Zubehör für %1")
                                .arg(ZubehoerFenster ? ZubehoerFenster->Name : QString()));
    }
}

void TOrviaFrame::Lschen1Click()
{
    Aktualisierung = true;
    std::set<TQivPersistent*> markiert = Markierte();
    TAnordnung& m = Anordnung->Modell;
    orviazubehoer::TLoeschen loeschen;
    // Looks through the roof faces for the combination list that holds the window; null is
    // returned when none does. BewegtesFenster is cleared before the window is deleted, so that it
    // does not keep pointing to freed memory.
    loeschen.LoescheFenster = [this, &m](TDachFenster* f) -> TSelItem* {
        TCADBase* liste = nullptr;
        if (Raum)
            FuerDachflaechen(*Raum, [&](TFlaeche& flaeche) {
                if (!liste && flaeche.GetFensterKombinationen()->IndexOf(f) >= 0)
                    liste = flaeche.GetFensterKombinationen();
            });
        if (!liste)
            return nullptr;
        if (m.BewegtesFenster == f)
            m.BewegtesFenster = nullptr;
        return zusatzelemente::LoescheFenster(f, *liste);
    };
    // An entry has one of two owners. Erasing it from m.Artikel destroys it through its smart
    // pointer; if the size shows that nothing was erased, it belongs to SelListe and is extracted
    // and deleted there.
    loeschen.EntferneItem = [this, &m](TSelItem* s) {
        const auto vorher = m.Artikel.size();
        std::erase_if(m.Artikel, [s](const auto& a) { return a.get() == s; });
        if (m.Artikel.size() == vorher)
            delete SelListe->Extract(s);
    };
    // The top entries are passed as a function, so that the list can be fetched anew after entries
    // have gone.
    orviazubehoer::Lschen1Click([this] { return ObersteArtikel(); }, markiert, loeschen);
    // The flag must be down before NeigungChange, which would otherwise return without recomputing
    // the table.
    Aktualisierung = false;
    NeigungChange();
    m.BildeEindeckkombinationen();
    Memo1->clear();
    FuelleSelTree();
    Anordnung->PaintBox4->update();
    AktualisiereLichtanzeigen();
}
