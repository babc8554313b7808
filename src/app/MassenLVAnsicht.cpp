// The page "LV Ansicht": the LV's titles and positions in PosTree, and
// beside them a data pool (of a demolition or new-covering layer, or the
// general one) from which further Leistungen are taken into the LV.
#include "app/massenermittlung.h"
#include "app/BaumMaus.h"

#include "datapool/vubBetraege.h"
#include "datapool/vubContainer.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLeistungswahl.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubTitel.h"
#include "datapool/vubVariants.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/Languages.h"
#include "lv/LVBearbeiten.h"
#include "lv/LVHandarbeit.h"
#include "project/DatenpoolAnbindung.h"
#include "project/Projekt.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <functional>

namespace {

// A null node gives null, and dynamic_cast of null is null again, so callers chain objektVon,
// leistungVon and their own casts without a check in between.
TVubBase* objektVon(TVirtualNode* node)
{
    return node ? node->DataAs<TVubBase>() : nullptr;
}

// The Leistung a node stands for: itself, or a variant's.
TVubLeistung* leistungVon(TVubBase* o)
{
    if (auto* l = dynamic_cast<TVubLeistung*>(o))
        return l;
    // Artikel is handed on as it is, null included, so a caller tests the result even where the
    // node is known to hold a variant.
    if (auto* v = dynamic_cast<TVubLeistungsVariant*>(o))
        return v->Artikel;
    return nullptr;
}

// False for null, for an object that is neither Leistung nor variant, and for one PasstZurBauart
// turns down. A variant is judged by the Leistung it points to.
bool gelistet(TVubBase* o)
{
    TVubLeistung* l = leistungVon(o);
    return l && PasstZurBauart(*l);
}

// Whether a listed Leistung or variant lies anywhere below.
bool haeltGelistete(const TQivPersistent* liste)
{
    // The null test sits in the loop condition, so a missing list simply holds nothing. The walk
    // stops at the first hit and goes down only into containers.
    for (int i = 0; liste && i < liste->Count(); ++i) {
        auto* o = dynamic_cast<TVubBase*>(liste->Items(i));
        if (gelistet(o) || (dynamic_cast<TVubContainer*>(o) && haeltGelistete(o)))
            return true;
    }
    return false;
}

// The general pool's file: "Allgemein.Pl2" in the layer folder, whatever
// the case of its name.
QString allgemeinDatei()
{
    // The folder constant may carry backslashes, which are no separators outside Windows.
    // cleanPath also drops a trailing slash, so the "/Allgemein.Pl2" appended below does not
    // double it.
    const QString ordner = QDir::cleanPath(BaseFolder + QString(SchichtenVerzeichnis).replace(QLatin1Char('\\'), QLatin1Char('/')));
    const QString gefunden = FindFileNoCase(ordner, QStringLiteral("Allgemein.Pl2"));
    // Where no file is found the plain path is still returned. LoadPl2 then gets a real name to
    // fail on, and NeuItemClick leaves the box empty.
    return gefunden.isEmpty() ? ordner + QStringLiteral("/Allgemein.Pl2") : gefunden;
}

// A Leistung's group: the name of the container or group it lies in below
// the main container; none for one that lies directly in it.
QString gruppeVon(const TQivPersistent* eltern)
{
    // A null parent or one that is no group gives the empty string, which SchichtwahlChange reads
    // as "belongs to every title".
    if (auto* g = dynamic_cast<const TVubGroup*>(eltern))
        return g->Name;
    return QString();
}

// A text cut by its column shows whole as the cell's hint.
class TLangerTextHinweis : public QObject {
public:
    // The tree is the parent object: it deletes the filter with itself, so nobody keeps a pointer
    // to it and m_baum stays valid as long as the filter lives.
    explicit TLangerTextHinweis(TVirtualStringTree& baum) : QObject(&baum), m_baum(baum)
    {
        // Tooltip events of a scroll area's contents arrive at its viewport, not at the tree
        // itself. The event's position is thereby already in the coordinates indexAt expects.
        baum.viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        const auto* hilfe = static_cast<QHelpEvent*>(event);
        const QModelIndex zelle = m_baum.indexAt(hilfe->pos());
        const QString text = zelle.isValid() ? zelle.data().toString() : QString();
        const QRect rahmen = m_baum.visualRect(zelle);
        // Eight pixels are taken off for the cell's margins: in a column 260 wide a text of 255
        // gets the hint (255 > 252), one of 250 does not.
        if (!text.isEmpty() && m_baum.fontMetrics().horizontalAdvance(text) > rahmen.width() - 8)
            QToolTip::showText(hilfe->globalPos(), text, m_baum.viewport(), rahmen);
        else
            QToolTip::hideText();
        // Handled in both cases, so the view's own tooltip code does not run after this one and
        // replace or hide the text.
        return true;
    }

private:
    TVirtualStringTree& m_baum;
};

} // namespace

// Builds the page once: the pool on the left, the buttons in the middle, PosTree on the right.
// PosTree is not created here but moved in from elsewhere in the form, so it has to exist before
// the call.
void TMassen::BuildTitelSeite()
{
    TitelTab = new QWidget;
    TitelTab->setObjectName(QStringLiteral("TitelTab"));
    PageControl3->addTab(TitelTab, QStringLiteral("LV Ansicht"));
    auto* seite = new QHBoxLayout(TitelTab);
    seite->setContentsMargins(2, 2, 2, 2);
    seite->setSpacing(4);

    auto* links = new QVBoxLayout;
    auto* quellen = new QHBoxLayout;
    AbrissItem = new QRadioButton(QStringLiteral("Abriß"), TitelTab);
    AbrissItem->setObjectName(QStringLiteral("AbrissItem"));
    NeuItem = new QRadioButton(QStringLiteral("Neudeckung"), TitelTab);
    NeuItem->setObjectName(QStringLiteral("NeuItem"));
    AllgItem = new QRadioButton(QStringLiteral("Allgemein"), TitelTab);
    AllgItem->setObjectName(QStringLiteral("AllgItem"));
    // clicked comes only from the user (or click()), not from setChecked. Code that checks one of
    // these buttons itself has to call NeuItemClick as well, or the box keeps the old source's
    // entries.
    for (QRadioButton* r : {AbrissItem, NeuItem, AllgItem}) {
        quellen->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this, r] { NeuItemClick(r); });
    }
    quellen->addStretch(1);
    links->addWidget(new QLabel(QStringLiteral("Schicht- / Positionsart"), TitelTab));
    links->addLayout(quellen);
    links->addWidget(new QLabel(QStringLiteral("Schicht- / Titelauswahl"), TitelTab));
    Schichtwahl = new QComboBox(TitelTab);
    Schichtwahl->setObjectName(QStringLiteral("Schichtwahl"));
    Schichtwahl->setMinimumContentsLength(20);
    Schichtwahl->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    links->addWidget(Schichtwahl);
    // activated is likewise sent for a user's choice only. Filling the box and setting its index
    // in NeuItemClick therefore stays silent, which is why that method calls SchichtwahlChange
    // itself.
    connect(Schichtwahl, &QComboBox::activated, this, [this] { SchichtwahlChange(); });
    Tree = new TVirtualStringTree(TitelTab);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->SetColumns({QStringLiteral("Leistung")});
    Tree->header()->hide();
    // Long Leistung names scroll instead of being cut.
    Tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // A stretched last section would override ResizeToContents, for the only column is also the
    // last one.
    Tree->header()->setStretchLastSection(false);
    links->addWidget(Tree, 1);
    auto* rahmen = new QScrollArea(TitelTab);
    rahmen->setObjectName(QStringLiteral("ScrollBox1"));
    rahmen->setFixedHeight(130);
    PreViewPic = new QLabel;
    PreViewPic->setObjectName(QStringLiteral("PreViewPic"));
    PreViewPic->setAlignment(Qt::AlignCenter);
    rahmen->setWidget(PreViewPic);
    // The label grows with the frame, so a small picture sits in its middle, while a picture
    // larger than the frame scrolls.
    rahmen->setWidgetResizable(true);
    links->addWidget(rahmen);
    seite->addLayout(links, 1);

    auto* knoepfe = new QVBoxLayout;
    knoepfe->setSpacing(2);
    // Takes the button pointer by reference: a button the form already has is moved to this page,
    // a missing one is created and stored in the member. show() is needed because setParent hides
    // a widget.
    const auto knopf = [&](TSpeedButton*& b, const char* name, const QString& text, const QString& hinweis) {
        if (!b)
            b = new TSpeedButton(TitelTab);
        b->setParent(TitelTab);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->SetHint(hinweis);
        b->setMinimumWidth(34);
        b->show();
        knoepfe->addWidget(b);
    };
    knoepfe->addStretch(1);
    knopf(BtnMakePos, "BtnMakePos", QStringLiteral("→"),
          QStringLiteral("Leistung auf der linken Seite in das LV übernehmen"));
    knopf(BtnUp, "BtnUp", QStringLiteral("▲"), QStringLiteral("Aktuelle Position / Titel nach oben verschieben"));
    knopf(BtnDown, "BtnDown", QStringLiteral("▼"), QStringLiteral("Aktuelle Position / Titel nach unten verschieben"));
    knopf(BtnKill, "BtnKill", QStringLiteral("✕"), QStringLiteral("Aktuelle Position / Titel löschen"));
    knopf(SpeedButton91, "SpeedButton91", QStringLiteral("⎙"), QStringLiteral("Ausgabe / Export"));
    knopf(SpeedButton90, "SpeedButton90", QStringLiteral("€"), QStringLiteral("Abfrage Fördermitteldatenbank"));
    knoepfe->addStretch(1);
    seite->addLayout(knoepfe);
    // Off until TreeFocusChanged meets a node that stands for a Leistung.
    BtnMakePos->setEnabled(false);
    connect(BtnMakePos, &QToolButton::clicked, this, [this] { BtnMakePosClick(); });
    connect(BtnUp, &QToolButton::clicked, this, [this] { BtnUpClick(); });
    connect(BtnDown, &QToolButton::clicked, this, [this] { BtnDownClick(); });
    connect(BtnKill, &QToolButton::clicked, this, [this] { BtnKillClick(); });
    // SpeedButton91 gets no click here: LVAusgabeBefehleEinrichten connects it, and passes over a
    // button that does not exist yet. Where this page creates that button, it must be built first.
    connect(SpeedButton90, &QToolButton::clicked, this, [this] { SpeedButton78Click(); });

    PosTree->setParent(TitelTab);
    // The order is a contract: OnGetText, OnEditing and PosTreeNewText all go by these indexes, 0
    // text, 1 quantity, 2 unit, 3 unit price, 4 total, 5 discount. A column moved here must be
    // moved in all three.
    PosTree->SetColumns({QStringLiteral("Position / Text"), QStringLiteral("Menge"), QStringLiteral("Einheit"),
                         QStringLiteral("EP"), QStringLiteral("GP"), QStringLiteral("Rabatt %")});
    // The 260 of the text column gives way to the stretch mode set below; the other five widths
    // hold.
    const int breiten[] = {260, 70, 55, 70, 80, 60};
    for (int i = 0; i < 6; ++i)
        PosTree->header()->resizeSection(i, breiten[i]);
    // The text takes what the figures leave: the figures stay whole and in
    // view, and their widths stay as the roofer set them.
    PosTree->header()->setStretchLastSection(false);
    PosTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    new TLangerTextHinweis(*PosTree);
    PosTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    PosTree->show();
    seite->addWidget(PosTree, 3);
    Tree->setMinimumWidth(220);
    // Numbers as the user reads them, with the decimal comma.
    PosTree->OnGetText = [](TVirtualNode* node, int spalte) {
        TVubBase* o = objektVon(node);
        auto* p = dynamic_cast<TVubPosition*>(o);
        if (!p)
            return o && spalte == 0 ? o->GetText(0) : QString();
        // As in the printed offer: a text position is its text alone.
        if (IstTextposition(*p))
            return spalte == 0 ? p->GetText(0) : QString();
        // The figures are worked out from the position each time a cell is drawn and kept nowhere
        // in the tree, so a redraw is enough after a change. Name and unit come through the
        // default branch.
        switch (spalte) {
        case 1:
            return Format(QStringLiteral("%.3f"), {LVMenge(*p)});
        case 3:
            return Format(QStringLiteral("%.2f"), {LVEinheitspreis(*p)});
        case 4:
            return Format(QStringLiteral("%.2f"), {LVGesamtpreis(*p)});
        case 5:
            return Format(QStringLiteral("%.2f"), {p->Rabatt});
        default:
            return p->GetText(spalte);
        }
    };
    PosTree->OnPaintText = [](TVirtualNode* node, int, QFont& font) {
        font.setBold(dynamic_cast<TVubTitel*>(objektVon(node)) != nullptr);
    };
    // A title's name; a position's name, quantity, unit and unit price; a
    // text position's text.
    PosTree->SetEditable(true);
    PosTree->setEditTriggers(PosTree->editTriggers() | QAbstractItemView::DoubleClicked);
    PosTree->OnEditing = [](TVirtualNode* node, int spalte) {
        TVubBase* o = objektVon(node);
        if (dynamic_cast<TVubTitel*>(o))
            return spalte == 0;
        auto* p = dynamic_cast<TVubPosition*>(o);
        // The upper bound depends on the kind: a text position opens column 0 only, any other 0 to
        // 3. Column 4 of a normal position is refused (4 <= 3 is false), since the total is
        // calculated; so is the discount in column 5.
        return p && spalte >= 0 && spalte <= (IstTextposition(*p) ? 0 : 3);
    };
    PosTree->OnNewText = [this](TVirtualNode* node, int spalte, const QString& text) {
        PosTreeNewText(node, spalte, text);
    };
    new TCADStringEditLink(PosTree);
    PosTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PosTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The right click first moves the focus to the line under the pointer, so the menu acts on
        // what was clicked. A click on empty space leaves the focus, and the menu then means the
        // line focused before.
        if (TVirtualNode* node = PosTree->NodeAt(pos))
            PosTree->SetFocusedNode(node);
        QMenu menu(PosTree);
        QAction* bearbeiten = menu.addAction(Translate(QStringLiteral("Position bearbeiten ...")));
        bearbeiten->setEnabled(dynamic_cast<TVubPosition*>(objektVon(PosTree->FocusedNode())) != nullptr);
        connect(bearbeiten, &QAction::triggered, this, [this] {
            // Queued, so that the editor opens from the event loop and not from within the menu's
            // own handling of the click; the menu lives on this function's stack.
            QMetaObject::invokeMethod(this, [this] { PositionBearbeitenClick(PosTree); }, Qt::QueuedConnection);
        });
        menu.exec(PosTree->viewport()->mapToGlobal(pos));
    });
    Tree->OnGetText = [](TVirtualNode* node, int) {
        TVubBase* o = objektVon(node);
        return o ? o->GetText(0) : QString();
    };
    connect(Tree, &TBaseVirtualTree::FocusChanged, this, [this](TVirtualNode* node, int) { TreeFocusChanged(node); });
    // A double click does not pass through the button, so its disabled state is no guard here.
    // BtnMakePosClick checks for itself that the node stands for a Leistung.
    connect(Tree, &QAbstractItemView::doubleClicked, this, [this] { BtnMakePosClick(); });
}

// Fills the box for the chosen source, selects the entry of the same name as before if there is
// one, and has SchichtwahlChange fill the tree. The sender decides, so it must be one of the three
// radio buttons; any other leaves the box empty.
void TMassen::NeuItemClick(QObject* sender)
{
    // Read before clear(), which would empty it.
    const QString gemerkt = Schichtwahl->currentText();
    Schichtwahl->clear();
    TProjekt* projekt = AktuellesProjekt;
    if ((sender == AbrissItem || sender == NeuItem) && projekt) {
        // The entries carry bare pointers to the project's layers and do not own them. When the
        // layers are replaced the box has to be filled anew. A project without this covering gives
        // null, which the loop condition takes as no layers.
        TCADBase* aufbau = sender == AbrissItem ? projekt->AbrissSchichten.get() : projekt->NeueindeckungSchichten.get();
        for (int i = 0; aufbau && i < aufbau->Count(); ++i)
            if (auto* s = dynamic_cast<TVubSchicht*>(aufbau->Items(i)))
                Schichtwahl->addItem(s->Bezeichnung.isEmpty() ? s->Name : s->Bezeichnung,
                                     QVariant::fromValue(static_cast<void*>(s)));
    } else if (sender == AllgItem) {
        // The nodes point at objects of the loaded pool, so they go before LoadPl2 can put another
        // one in its place. SchichtwahlChange clears first for the same reason.
        Tree->Clear();
        if (LoadPl2(allgemeinDatei()) && Datenpool.Titel)
            for (int i = 0; i < Datenpool.Titel->Count(); ++i)
                if (auto* g = dynamic_cast<TVubGroup*>(Datenpool.Titel->Items(i)))
                    Schichtwahl->addItem(g->Name, QVariant::fromValue(static_cast<void*>(g)));
    }
    if (Schichtwahl->count() == 0)
        return;
    // findText gives -1 for a name the new source does not have, and the first entry is taken
    // instead.
    const int gefunden = Schichtwahl->findText(gemerkt);
    Schichtwahl->setCurrentIndex(gefunden >= 0 ? gefunden : 0);
    SchichtwahlChange();
}

// Fills Tree for the entry in the box. The general pool gives a flat list filtered by group; a
// layer's pool gives main container, sub-container and Leistungen as three levels.
void TMassen::SchichtwahlChange()
{
    Tree->Clear();
    const int wahl = Schichtwahl->currentIndex();
    if (AllgItem->isChecked()) {
        // Only the first main container is walked for the general source; an empty or missing
        // Hauptcontainer gives null and is skipped below.
        TQivPersistent* haupt = Datenpool.Hauptcontainer && Datenpool.Hauptcontainer->Count() > 0
                                    ? Datenpool.Hauptcontainer->Items(0)
                                    : nullptr;
        if (wahl >= 0) {
            const QString gruppe = Schichtwahl->currentText();
            // A std::function and not auto, because the lambda calls itself for nested containers
            // and groups.
            const std::function<void(TQivPersistent*)> gehen = [&](TQivPersistent* liste) {
                for (int i = 0; i < liste->Count(); ++i) {
                    auto* o = dynamic_cast<TVubBase*>(liste->Items(i));
                    auto* l = dynamic_cast<TVubLeistung*>(o);
                    // Leistungen of no group of their own belong to every title.
                    const QString g = gruppeVon(liste == haupt || liste == Datenpool.LeistungsPool.get() ? nullptr : liste);
                    // Case does not count: with "Zubehör" in the box, a Leistung of the group
                    // "ZUBEHÖR" is listed and one of the group "Rinne" is not. The two starting
                    // lists count as no group, so what lies directly in them shows under every
                    // title.
                    if (l && PasstZurBauart(*l) && (g.isEmpty() || g.compare(gruppe, Qt::CaseInsensitive) == 0))
                        Tree->AddChild(nullptr, o);
                    else if (o && (dynamic_cast<TVubContainer*>(o) || dynamic_cast<TVubGroup*>(o)))
                        gehen(o);
                }
            };
            if (haupt)
                gehen(haupt);
            // The general pool keeps its Leistungen outside the take-off kinds.
            if (TVubBase* pool = Datenpool.LeistungsPool.get(); pool && pool != haupt)
                gehen(pool);
        }
    } else if (wahl >= 0) {
        // NeuItemClick stored a TVubSchicht* as void*, and the cast back must name that same type.
        // Entries of the general source hold a TVubGroup* instead, so the box must be refilled
        // whenever the radio choice changes, before this branch reads it.
        auto* schicht = static_cast<TVubSchicht*>(Schichtwahl->itemData(wahl).value<void*>());
        if (schicht && LoadPl2(schicht->GetSchichtDatei()) && Datenpool.Hauptcontainer) {
            // The first four main containers at most; a pool with two shows two, one with six
            // still shows four.
            for (int h = 0; h < 4 && h < Datenpool.Hauptcontainer->Count(); ++h) {
                auto* haupt = dynamic_cast<TVubBase*>(Datenpool.Hauptcontainer->Items(h));
                if (!haupt || !haeltGelistete(haupt))
                    continue;
                TVirtualNode* hauptKnoten = Tree->AddChild(nullptr, haupt);
                for (int u = 0; u < haupt->Count(); ++u) {
                    auto* unter = dynamic_cast<TVubBase*>(haupt->Items(u));
                    if (!unter || unter->Count() == 0 || !dynamic_cast<TVubContainer*>(unter))
                        continue;
                    // The node is needed as parent before it is known whether anything below is
                    // listed. If nothing was added, it is taken out again after the loop.
                    TVirtualNode* unterKnoten = Tree->AddChild(hauptKnoten, unter);
                    for (int i = 0; i < unter->Count(); ++i) {
                        auto* o = dynamic_cast<TVubBase*>(unter->Items(i));
                        if (!gelistet(o))
                            continue;
                        // The variants go under the same unterKnoten, as neighbours of their
                        // Leistung and not as its children. PasstZurBauart is asked for the
                        // Leistung alone, not again for each variant.
                        Tree->AddChild(unterKnoten, o);
                        // The variants of a listed Leistung follow it.
                        if (auto* l = dynamic_cast<TVubLeistung*>(o))
                            for (int v = 0; v < l->Count(); ++v)
                                if (auto* var = dynamic_cast<TVubLeistungsVariant*>(l->Items(v)))
                                    Tree->AddChild(unterKnoten, var);
                    }
                    if (unterKnoten->ChildCount() == 0)
                        Tree->DeleteNode(unterKnoten);
                }
            }
        }
    }
    // A name too long for the box is its hint.
    const QString text = Schichtwahl->currentText();
    // Ten pixels are allowed for the box's edge. The other branch empties the hint, or a short
    // name would keep the long one of the entry before.
    if (Schichtwahl->fontMetrics().horizontalAdvance(text) > Schichtwahl->width() - 10)
        Schichtwahl->setToolTip(text);
    else
        Schichtwahl->setToolTip(QString());
}

// Decides whether the focused pool line can be taken into the LV and shows its picture. The old
// picture is cleared before any return, so it never stands beside another Leistung.
void TMassen::TreeFocusChanged(TVirtualNode* node)
{
    TVubLeistung* l = leistungVon(objektVon(node));
    BtnMakePos->setEnabled(l != nullptr);
    PreViewPic->clear();
    // The preview also asks for a position focused in PosTree. With a title or nothing focused
    // there the frame stays empty, while the button is enabled all the same.
    if (!l || !dynamic_cast<TVubPosition*>(objektVon(PosTree->FocusedNode())))
        return;
    if (TVubPicture* bild = l->GetVorschaubild()) {
        const QImage image = QImage::fromData(bild->GetPicture().Daten);
        if (!image.isNull())
            PreViewPic->setPixmap(QPixmap::fromImage(image));
    }
}

// Makes a position of the focused Leistung and places it under the title of its source, creating
// that title when PosTree has none of the name.
void TMassen::BtnMakePosClick()
{
    TVubLeistung* l = leistungVon(objektVon(Tree->FocusedNode()));
    TProjekt* projekt = AktuellesProjekt;
    if (!l || !projekt) {
        UpdatePosTreeButtons();
        return;
    }
    // CreatePos works on a copy of the project's variant choices. They are written back only once
    // a position exists, so a creation that yields none leaves the project as it was.
    TVariantChoices wahl = ChoicesOf(projekt->GewaehlteVarianten);
    TVubPosition* position = l->CreatePos(&wahl, nullptr, nullptr, false, false, false, false);
    if (!position) {
        UpdatePosTreeButtons();
        return;
    }
    StoreChoices(wahl, projekt->GewaehlteVarianten);
    HandwertVermerken(*position, hwHinzugefuegt);
    // In the general source the title is the entry in the box, otherwise the name of the pool
    // loaded last, which is the one SchichtwahlChange loaded for the chosen layer.
    const QString titelName = AllgItem->isChecked() ? Schichtwahl->currentText() : Datenpool.DatenpoolName;
    TVirtualNode* titelKnoten = nullptr;
    // Only the top level is searched, without regard to case, and the first match ends the loop. A
    // second Leistung of the same source thus joins the title the first one made.
    for (int i = 0; i < PosTree->RootNode()->ChildCount() && !titelKnoten; ++i) {
        TVirtualNode* k = PosTree->RootNode()->Child(i);
        if (auto* t = dynamic_cast<TVubTitel*>(objektVon(k)); t && t->Name.compare(titelName, Qt::CaseInsensitive) == 0)
            titelKnoten = k;
    }
    if (!projekt->LVAnsichtAblage)
        projekt->LVAnsichtAblage = NewVubContainer();
    // The page's tree lends what it shows; the project keeps it until it is stored.
    if (!titelKnoten) {
        // The new title stands in two lists, LVAnsichtAblage and AllgemeinePositionen, and in a
        // node. BtnKillClick has to take it out of all of them before it is freed.
        auto* titel = new TVubTitel;
        titel->SetName(titelName);
        projekt->LVAnsichtAblage->Add(titel);
        // A title the roofer chose is his, as one he made: a rebuilt LV keeps it.
        if (!projekt->AllgemeinePositionen)
            projekt->AllgemeinePositionen = NewVubContainer();
        projekt->AllgemeinePositionen->Add(titel);
        titelKnoten = PosTree->AddChild(nullptr, titel);
    }
    // Here only the node's place ties the position to its title; the title object itself does not
    // get it.
    projekt->LVAnsichtAblage->Add(position);
    TVirtualNode* neu = PosTree->AddChild(titelKnoten, position);
    PosTree->SetExpanded(titelKnoten, true);
    ZahlenspaltenAnpassen(*PosTree);
    PosTree->SetFocusedNode(neu);
    UpdatePosTreeButtons();
}

// Receives what was typed into a cell OnEditing has opened. Titles take a name only; positions
// take name, quantity, unit or unit price by column.
void TMassen::PosTreeNewText(TVirtualNode* node, int spalte, const QString& text)
{
    TVubBase* o = objektVon(node);
    if (auto* t = dynamic_cast<TVubTitel*>(o)) {
        // An edit that ends with the same name changes nothing, so LVGliederungGeaendert is not
        // called for it.
        if (spalte == 0 && t->Name != text) {
            t->SetName(text);
            if (AktuellesProjekt)
                LVGliederungGeaendert(*AktuellesProjekt);
        }
    } else if (auto* p = dynamic_cast<TVubPosition*>(o)) {
        // A number that is none leaves the cell as it was.
        switch (spalte) {
        case 0:
            PositionsnameSetzen(*p, text);
            break;
        case 1:
            if (const std::optional<double> menge = LVZahl(text))
                PositionsmengeSetzen(*p, *menge);
            break;
        case 2:
            // Blanks around the unit are cut, so " Stk " is kept as "Stk"; the name above is
            // passed on as typed.
            PositionseinheitSetzen(*p, text.trimmed());
            break;
        case 3:
            if (const std::optional<double> preis = LVZahl(text))
                PositionspreisSetzen(*p, *preis);
            break;
        default:
            return;
        }
    } else {
        return;
    }
    // The total is calculated while drawing, so the redraw also brings the new GP after a change
    // of quantity or price.
    PosTree->InvalidateNode(node);
    PosTree->viewport()->update();
}

// Moves only among siblings: the first position of a title has no PrevSibling and stays, so it
// never slips into the title above. That test also keeps Index() - 1 from going below 0. The LV is
// told only of a real move, the buttons are refreshed either way.
void TMassen::BtnUpClick()
{
    if (TVirtualNode* node = PosTree->FocusedNode(); node && node->PrevSibling()) {
        PosTree->MoveNode(node, node->Index() - 1);
        PosTree->SetFocusedNode(node);
        if (AktuellesProjekt)
            LVGliederungGeaendert(*AktuellesProjekt);
    }
    UpdatePosTreeButtons();
}

// The counterpart of BtnUpClick: the last sibling stays where it is.
void TMassen::BtnDownClick()
{
    if (TVirtualNode* node = PosTree->FocusedNode(); node && node->NextSibling()) {
        PosTree->MoveNode(node, node->Index() + 1);
        PosTree->SetFocusedNode(node);
        if (AktuellesProjekt)
            LVGliederungGeaendert(*AktuellesProjekt);
    }
    UpdatePosTreeButtons();
}

// Deletes the focused line with all below it. The order matters: find the successor, collect the
// objects, drop the nodes, unhook the objects, free them, and only then report the change.
void TMassen::BtnKillClick()
{
    // The focus counts, not the selection: with several lines selected, only the focused one and
    // its children go.
    TVirtualNode* node = PosTree->FocusedNode();
    if (!node)
        return;
    // Asked while the node still exists; after DeleteNode there is nothing left to start from.
    TVirtualNode* danach = PosTree->NodeAfterDelete(node);
    // The objects go with their nodes: out of every list that lends them, then freed.
    std::vector<TVubBase*> objekte;
    // Collects a node's object before those of its children: a title with three positions gives
    // four entries, the title first.
    const std::function<void(TVirtualNode*)> sammeln = [&](TVirtualNode* n) {
        if (TVubBase* o = objektVon(n))
            objekte.push_back(o);
        for (int i = 0; i < n->ChildCount(); ++i)
            sammeln(n->Child(i));
    };
    sammeln(node);
    PosTree->DeleteNode(node);
    TProjekt* projekt = AktuellesProjekt;
    for (TVubBase* o : objekte) {
        // A pre-text of the pool stays out of the next LV.
        if (auto* p = dynamic_cast<TVubPosition*>(o); p && projekt) {
            // Done while the objects are alive, since the position is read here. The single
            // positions held inside it are reported too, as they have no entry of their own in
            // objekte.
            VortextGeloescht(*projekt, *p);
            if (p->Einzelpositionen)
                for (TVubPosition* einzel : *p->Einzelpositionen)
                    if (einzel)
                        VortextGeloescht(*projekt, *einzel);
        }
        PosTreeGruppen.erase(static_cast<TVubTitel*>(o));
        // The object may also be the value of an entry, not only its key, so the whole map is
        // searched. erase returns the next iterator, which is why the loop head does not advance.
        for (auto paar = PosTreeGruppen.begin(); paar != PosTreeGruppen.end();)
            paar = paar->second == o ? PosTreeGruppen.erase(paar) : std::next(paar);
        if (projekt && projekt->LVAnsichtAblage)
            projekt->LVAnsichtAblage->DeleteThat([&](TQivPersistent* e) { return e == o; });
        if (projekt && projekt->AllgemeinePositionen)
            projekt->AllgemeinePositionen->DeleteThat([&](TQivPersistent* e) { return e == o; });
        // A title shown here lends its positions to nodes of their own.
        if (dynamic_cast<TVubTitel*>(o))
            o->DeleteThat([](TQivPersistent*) { return true; });
    }
    // A second pass, so that nothing is freed until every collected object is out of the lists and
    // titles that pointed to it.
    for (TVubBase* o : objekte)
        delete o;
    if (projekt)
        LVGliederungGeaendert(*projekt);
    if (danach) {
        PosTree->SetFocusedNode(danach);
        // The focus alone does not set the selection, so the row that moved up is selected
        // explicitly, whole and as the only one.
        PosTree->selectionModel()->select(PosTree->Model()->IndexOf(danach),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    UpdatePosTreeButtons();
}
