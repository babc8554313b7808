// The page "Zeiten": the LV's working times per position, title and
// project, their sources as three lamps, and "Zeiten übernehmen".
#include "app/massenermittlung.h"
#include "app/BaumMaus.h"

#include "datapool/vubPosition.h"
#include "foundation/GuidCompat.h"
#include "foundation/ui/BaseFormU.h"
#include "foundation/ui/VirtualTrees.h"
#include "lv/Zeitensummen.h"
#include "project/Projekt.h"
#include "trade/ui/VerwendungVerlaufU.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Rows carry their item as a TCADBase pointer, so the way back needs a dynamic_cast. Null comes
// out for no node, for empty data or for an object that is no TTimeItem, and each caller checks
// for it.
TTimeItem* zeitVon(TVirtualNode* node)
{
    return node ? dynamic_cast<TTimeItem*>(node->DataAs<TCADBase>()) : nullptr;
}

} // namespace

void TMassen::BuildZeitenSeite()
{
    // Created before the callbacks below, which read it when they run. FillTimeTree uses it
    // without a check, so this page must be built before the first fill.
    Zeitenliste = std::make_unique<TZeitenListe>();
    Zeitenansicht = new QWidget;
    Zeitenansicht->setObjectName(QStringLiteral("Zeitenansicht"));
    PageControl3->addTab(Zeitenansicht, QStringLiteral("Zeiten"));
    auto* layout = new QVBoxLayout(Zeitenansicht);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    auto* wahl = new QHBoxLayout;
    RadioButton1 = new QRadioButton(QStringLiteral("Baustellenzeiten"), Zeitenansicht);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Werkstattzeiten"), Zeitenansicht);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    wahl->addWidget(RadioButton1);
    wahl->addWidget(RadioButton2);
    wahl->addStretch(1);
    layout->addLayout(wahl);
    // clicked follows the user's click, not setChecked, so the preset above fills nothing here;
    // the tree stays empty until FillTimeTree runs.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(RadioButton1); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton1Click(RadioButton2); });

    TimeTree = new TVirtualStringTree(Zeitenansicht);
    TimeTree->setObjectName(QStringLiteral("TimeTree"));
    TimeTree->SetColumns({QStringLiteral("Menge"), QStringLiteral("Bezeichnung"), QStringLiteral("Zeit/Einh."),
                          QStringLiteral("Gesamtzeit"), QString()});
    // The widths follow the order of the captions in SetColumns, which must run first because
    // resizeSection needs existing sections.
    const int breiten[zsAnzahl] = {70, 240, 70, 80, 60};
    for (int i = 0; i < zsAnzahl; ++i)
        TimeTree->header()->resizeSection(i, breiten[i]);
    TimeTree->setRootIsDecorated(false);
    // One icon holds three lamps side by side, hence three times the lamp size in width.
    TimeTree->setIconSize(QSize(3 * kLampenGroesse, kLampenGroesse));
    TimeTree->SetEditable(true);
    // A double click on a figure opens its editor, as on the LV view.
    TimeTree->setEditTriggers(TimeTree->editTriggers() | QAbstractItemView::DoubleClicked);
    layout->addWidget(TimeTree, 1);

    Panel3 = new QWidget(Zeitenansicht);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    BitBtn4 = new TBitBtn(Panel3);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn4->setText(QStringLiteral("Zeiten übernehmen"));
    BitBtn4->setDefault(true);
    BitBtn5 = new TBitBtn(Panel3);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn5->setText(QStringLiteral("Änderungen verwerfen"));
    // Panel3 has no layout, so the buttons get their size here and the panel's minimum is worked
    // out by hand: 4 pixels above and 4 below make the 8 in height.
    for (TBitBtn* b : {BitBtn4, BitBtn5})
        b->resize(b->sizeHint());
    Panel3->setMinimumHeight(BitBtn4->height() + 8);
    Panel3->setMinimumWidth(BitBtn4->width() + BitBtn5->width() + 16);
    layout->addWidget(Panel3);
    new TEreignisFilter(Panel3, QEvent::Resize, [this] { Panel3Resize(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });

    // Text, font and lamps are asked from the item on demand, so after a change to an item a
    // repaint of the viewport is enough.
    TimeTree->OnGetText = [](TVirtualNode* node, int spalte) {
        const TTimeItem* item = zeitVon(node);
        return item ? ZeitSpaltenText(*item, spalte) : QString();
    };
    TimeTree->OnPaintText = [](TVirtualNode* node, int, QFont& font) {
        const TTimeItem* item = zeitVon(node);
        font.setBold(item && ZeitZeileFett(*item));
    };
    TimeTree->OnGetImage = [this](TVirtualNode* node, int spalte) -> QVariant {
        const TTimeItem* item = zeitVon(node);
        // Title and project rows have no position of their own and so show no lamps.
        if (!item || spalte != zsLampen || !ZeitPosition(*item))
            return {};
        return LampenStreifen(LEDList, ZeitLampenBilder(*item, Zeitenliste->Baustelle()));
    };
    TimeTree->OnEditing = [](TVirtualNode* node, int spalte) {
        const TTimeItem* item = zeitVon(node);
        return item && ZeitSpalteEditierbar(*item, spalte);
    };
    // A typed value changes the item, its title's and the project's sums.
    TimeTree->OnNewText = [this](TVirtualNode* node, int spalte, const QString& text) {
        if (TTimeItem* item = zeitVon(node))
            ZeitNeuerText(*item, spalte, text);
        TimeTree->viewport()->update();
    };
    // OnNewText does not mark the page as changed; this callback of the edit link does.
    new TCADStringEditLink(TimeTree, [this] { ZeitenGeaendert = true; });

    // A lamp chooses where the position's minutes come from.
    new TBaumMausFilter(TimeTree->viewport(), [this](QMouseEvent& e) {
        const QPoint pos = e.position().toPoint();
        const QModelIndex index = TimeTree->indexAt(pos);
        TTimeItem* item = zeitVon(TimeTree->NodeAt(pos));
        if (!item || !ZeitPosition(*item) || index.column() != zsLampen || e.button() != Qt::LeftButton)
            return false;
        const QRect zelle = TimeTree->visualRect(index);
        // The click is passed relative to its cell, together with the cell's width. With the
        // initial widths and no scrolling the lamp column starts at 70 + 240 + 70 + 80 = 460, so a
        // click at x = 490 arrives as 30 of 60.
        ZeitLampeKlick(*item, Zeitenliste->Baustelle(), pos.x() - zelle.left(), zelle.width());
        // A lamp click opens no editor, so the change has to be marked here.
        ZeitenGeaendert = true;
        TimeTree->viewport()->update();
        return true;
    }, {});
    connect(TimeTree, &TBaseVirtualTree::FocusChanged, this, [this](TVirtualNode* node, int) {
        // A right click moves the focus for the context menu and must not change the selection in
        // the drawing.
        if (QApplication::mouseButtons() & Qt::RightButton)
            return;
        const TTimeItem* item = zeitVon(node);
        TVubPosition* p = item ? ZeitPosition(*item) : nullptr;
        TCADBase* objekt = p ? p->GetCADObjekt() : nullptr;
        if (!objekt || !AktuellesProjekt)
            return;
        // The project is deselected first, so that the object's own selection is set last and
        // stands.
        AktuellesProjekt->SetSelected(false);
        objekt->SetSelected(true);
        Redraw(this, false);
    });

    TimeTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TimeTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The first menu action reads the focused node, so the row under the mouse gets the focus
        // first. A click on empty space keeps the earlier focus.
        if (TVirtualNode* node = TimeTree->NodeAt(pos))
            TimeTree->SetFocusedNode(node);
        QMenu menu(TimeTree);
        QAction* eine = menu.addAction(QStringLiteral("Zeitverlauf dieser Leistung ..."));
        eine->setObjectName(QStringLiteral("ZeitVerlauf1"));
        QAction* alle = menu.addAction(QStringLiteral("Verlauf aller Preise und Zeiten ..."));
        alle->setObjectName(QStringLiteral("AlleVerlauf2"));
        connect(eine, &QAction::triggered, this, [this] {
            const TTimeItem* item = zeitVon(TimeTree->FocusedNode());
            // A row without a position falls back to the history of all entries.
            if (TVubPosition* p = item ? ZeitPosition(*item) : nullptr)
                ShowVerwendungVerlauf(QStringLiteral("zeit"), GUIDToText(p->LeistungGUID), p->Name);
            else
                ShowVerwendungVerlauf();
        });
        connect(alle, &QAction::triggered, this, [] { ShowVerwendungVerlauf(); });
        menu.exec(TimeTree->viewport()->mapToGlobal(pos));
    });
}

void TMassen::FillTimeTree(bool baustelle)
{
    TimeTree->BeginUpdate();
    // The nodes point at items of Zeitenliste, so they go before Aufbauen renews the list.
    TimeTree->Clear();
    Zeitenliste->Aufbauen(AktuellesProjekt, baustelle);
    // Every row hangs directly under the root; the tree is a flat list.
    for (TTimeItem* item : Zeitenliste->Zeilen())
        TimeTree->AddChild(nullptr, static_cast<TCADBase*>(item));
    TimeTree->EndUpdate();
    // Names shown whole, the panel as wide as the columns.
    const int breite = SpaltenAnpassen(*TimeTree, zsLampen) + PageControl3->width() - TimeTree->viewport()->width() + 8;
    // Keeps the largest width needed so far, while the panel itself is widened at once only if
    // this page is showing.
    m_baumBreite[1] = std::max(m_baumBreite[1], breite);
    if (PageControl3->currentWidget() == Zeitenansicht)
        LVPanelVerbreitern(breite);
    ZeitenGeaendert = false;
    ArtikelGeaendert = false;
}

void TMassen::BitBtn4Click()
{
    // Ends an open edit before the transfer, and before the flag is cleared below, since ending it
    // may still change the item and set the flag.
    TimeTree->EndEditNode();
    if (AktuellesProjekt)
        ZeitenUebernehmen(*AktuellesProjekt, *Zeitenliste);
    ZeitenGeaendert = false;
    TimeTree->viewport()->update();
}

void TMassen::BitBtn5Click()
{
    // The editor belongs to a node that the refill removes, so it is closed first. The refill then
    // rebuilds the list for the kind of time still checked and clears the change flag.
    TimeTree->EndEditNode();
    FillTimeTree(RadioButton1->isChecked());
}

void TMassen::RadioButton1Click(QObject* sender)
{
    TimeTree->EndEditNode();
    // The button clicked decides, not the checked state: RadioButton1 gives site times, any other
    // sender workshop times.
    FillTimeTree(sender == RadioButton1);
}

void TMassen::Panel3Resize()
{
    // The buttons stand either side of the middle with a gap of 8. At a width of 400 and a left
    // button of 120, it runs from 76 to 196 and the right one starts at 204.
    const int mitte = Panel3->width() / 2;
    BitBtn4->move(mitte - 4 - BitBtn4->width(), 4);
    BitBtn5->move(mitte + 4, 4);
}
