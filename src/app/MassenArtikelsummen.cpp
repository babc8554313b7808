// The page "Artikelsummen": the LV's material as one row per article, its
// edits, the price-source lamps and "Änderungen übernehmen".
#include "app/massenermittlung.h"
#include "app/BaumMaus.h"

#include "datapool/vubKalkTypes.h"
#include "datapool/vubTitel.h"
#include "foundation/ui/BaseFormU.h"
#include "foundation/ui/VirtualTrees.h"
#include "lv/Artikelsummen.h"
#include "project/Projekt.h"
#include "trade/ui/VerwendungVerlaufU.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Builds the page with its tree and buttons and ties them to the functions that work on article
// rows. The tree fetches texts and pictures through callbacks, and an edit or a lamp click goes
// straight to the article behind the node. BitBtn6Click then hands the collected rows to the
// project, while BitBtn7Click fills the tree anew. Both clear ArtikelGeaendert, which an edit or a
// successful price request sets. BuildArtikelSeite has to run before the click handlers, because
// they use the tree without testing it.
constexpr int kLampe = kLampenGroesse;

// Gives null both for a missing node and for a row whose data is no article, so callers need just
// one test.
TArtikelItem* artikelVon(TVirtualNode* node)
{
    return node ? dynamic_cast<TArtikelItem*>(node->DataAs<TVubBase>()) : nullptr;
}

// The seven lamps: per source an unlit and a lit one, and a grey ring for
// a source that is not available.
std::vector<QPixmap> Lampenbilder()
{
    const QColor farben[3] = {QColor(0x2e, 0xa0, 0x43), QColor(0x1f, 0x6f, 0xd0), QColor(0xe0, 0x8a, 0x00)};
    std::vector<QPixmap> bilder;
    // The position encodes the picture: i / 2 picks the colour and an odd i is lit, so 2 and 3 are
    // the second source unlit and lit, and 6 is the grey ring. Keep this order, since LEDList is a
    // plain vector and nothing but the position tells the pictures apart.
    for (int i = 0; i < 7; ++i) {
        QPixmap bild(kLampe, kLampe);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF kreis(2.5, 2.5, kLampe - 5, kLampe - 5);
        if (i == 6) {
            p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 1));
            p.setBrush(Qt::NoBrush);
        } else {
            const QColor farbe = farben[i / 2];
            const bool an = i % 2 == 1;
            p.setPen(QPen(farbe.darker(an ? 150 : 110), 1));
            p.setBrush(an ? farbe : farbe.lighter(185));
        }
        p.drawEllipse(kreis);
        bilder.push_back(bild);
    }
    return bilder;
}

// The link symbol before a designation with a web link.
QPixmap Linksymbol()
{
    // Draws a globe: a circle, one upright and one level line through the centre, and a narrow
    // ellipse as a meridian.
    QPixmap bild(kLampe, kLampe);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1f, 0x6f, 0xd0), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2, 2, kLampe - 4, kLampe - 4));
    p.drawLine(QPointF(kLampe / 2.0, 2), QPointF(kLampe / 2.0, kLampe - 2));
    p.drawLine(QPointF(2, kLampe / 2.0), QPointF(kLampe - 2, kLampe / 2.0));
    p.drawEllipse(QRectF(kLampe / 2.0 - 3, 2, 6, kLampe - 4));
    return bild;
}

} // namespace

void TMassen::BuildArtikelSeite()
{
    LEDList = Lampenbilder();
    Artikelansicht = new QWidget;
    Artikelansicht->setObjectName(QStringLiteral("Artikelansicht"));
    PageControl3->addTab(Artikelansicht, QStringLiteral("Artikelsummen"));
    auto* layout = new QVBoxLayout(Artikelansicht);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);

    ArtikelTree = new TVirtualStringTree(Artikelansicht);
    ArtikelTree->setObjectName(QStringLiteral("ArtikelTree"));
    ArtikelTree->SetColumns({QStringLiteral("Menge"), QStringLiteral("Einheit"), QStringLiteral("Artikel-Nr"),
                             QStringLiteral("Bezeichnung"), QStringLiteral("EP"), QStringLiteral("Preis"),
                             QStringLiteral("Verschnitt"), QStringLiteral("ID")});
    // The ID column holds the three lamps and then the key.
    // "Preis" holds "auf Anfrage" whole.
    const int preis = std::max(70, ArtikelTree->fontMetrics().horizontalAdvance(QStringLiteral("auf Anfrage")) + 14);
    // One width per column, in the order of the captions above. A column added without a width
    // here would get 0.
    const int breiten[asAnzahl] = {70, 55, 90, 200, 60, preis, 65, 3 * kLampe + 70};
    for (int i = 0; i < asAnzahl; ++i)
        ArtikelTree->header()->resizeSection(i, breiten[i]);
    ArtikelTree->header()->setSectionsClickable(true);
    ArtikelTree->setRootIsDecorated(false);
    ArtikelTree->setIconSize(QSize(3 * kLampe, kLampe));
    ArtikelTree->SetEditable(true);
    // A double click on a figure opens its editor, as on the LV view.
    ArtikelTree->setEditTriggers(ArtikelTree->editTriggers() | QAbstractItemView::DoubleClicked);
    layout->addWidget(ArtikelTree, 1);

    auto* knoepfe = new QHBoxLayout;
    BitBtn6 = new TBitBtn(Artikelansicht);
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    BitBtn6->setText(QStringLiteral("Änderungen übernehmen"));
    BitBtn6->setDefault(true);
    BitBtn7 = new TBitBtn(Artikelansicht);
    BitBtn7->setObjectName(QStringLiteral("BitBtn7"));
    BitBtn7->setText(QStringLiteral("Änderungen verwerfen"));
    BitBtn8 = new TBitBtn(Artikelansicht);
    BitBtn8->setObjectName(QStringLiteral("BitBtn8"));
    BitBtn8->setText(QStringLiteral("Preisanfrage ..."));
    for (TBitBtn* b : {BitBtn6, BitBtn7, BitBtn8}) {
        b->setMinimumWidth(b->sizeHint().width()); // captions never cut
        knoepfe->addWidget(b);
    }
    knoepfe->addStretch(1);
    layout->addLayout(knoepfe);
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });

    // Texts are read from the article when the tree asks for them, which is why handlers that
    // change articles only need to repaint the viewport.
    ArtikelTree->OnGetText = [](TVirtualNode* node, int spalte) {
        const TArtikelItem* a = artikelVon(node);
        return a ? ArtikelSpaltenText(*a, spalte) : QString();
    };
    ArtikelTree->OnGetImage = [this](TVirtualNode* node, int spalte) -> QVariant {
        const TArtikelItem* a = artikelVon(node);
        if (!a)
            return {};
        if (spalte == asBezeichnung && !a->URL.trimmed().isEmpty()) {
            // Made on first use and then shared by all rows. It must not become a global, because
            // a QPixmap needs the running GUI application.
            static const QPixmap link = Linksymbol();
            return link;
        }
        if (spalte != asID)
            return {};
        return LampenStreifen(LEDList, ArtikelLampenBilder(*a));
    };
    ArtikelTree->OnEditing = [](TVirtualNode* node, int spalte) {
        return artikelVon(node) && ArtikelSpalteEditierbar(spalte);
    };
    ArtikelTree->OnNewText = [](TVirtualNode* node, int spalte, const QString& text) {
        if (TArtikelItem* a = artikelVon(node))
            ArtikelNeuerText(*a, spalte, text);
    };
    new TCADStringEditLink(ArtikelTree, [this] { ArtikelGeaendert = true; });
    connect(ArtikelTree->header(), &QHeaderView::sectionClicked, this,
            [this](int spalte) { ArtikelTreeHeaderClick(spalte); });

    // A click on a lamp chooses the price source; a click on a row with a
    // web link opens it.
    new TBaumMausFilter(
        ArtikelTree->viewport(),
        [this](QMouseEvent& e) {
            const QPoint pos = e.position().toPoint();
            const QModelIndex index = ArtikelTree->indexAt(pos);
            TArtikelItem* a = artikelVon(ArtikelTree->NodeAt(pos));
            if (!a || index.column() != asID || e.button() != Qt::LeftButton)
                return false;
            const QRect zelle = ArtikelTree->visualRect(index);
            // Measures from where the lamps begin, which is the cell's left edge plus the style's
            // margin. With a cell at 400 and a margin of 3, a click at 425 gives 22.
            const int abstand = pos.x() - zelle.left() - ArtikelTree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
            // The lamps take up 0 to 3 * kLampe - 1; anything further right belongs to the key and
            // is not treated as a lamp click.
            if (abstand < 0 || abstand >= 3 * kLampe)
                return false;
            ArtikelLampeKlick(*a, abstand, 3 * kLampe);
            ArtikelTree->viewport()->update();
            return true;
        },
        [this](QMouseEvent& e) {
            if (e.button() != Qt::LeftButton)
                return;
            // The column is not tested here, so the link belongs to the whole row.
            if (const TArtikelItem* a = artikelVon(ArtikelTree->NodeAt(e.position().toPoint())))
                ArtikelWebLinkOeffnen(*a);
        });

    ArtikelTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ArtikelTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // Focus moves to the clicked row first, because the price history entry reads the focused
        // node. A click on empty space leaves the earlier focus in place.
        if (TVirtualNode* node = ArtikelTree->NodeAt(pos))
            ArtikelTree->SetFocusedNode(node);
        // The menu can live on the stack because exec returns only after it has closed.
        QMenu menu(ArtikelTree);
        QAction* einer = menu.addAction(QStringLiteral("Preisverlauf dieses Artikels ..."));
        einer->setObjectName(QStringLiteral("ArtikelVerlauf1"));
        QAction* alle = menu.addAction(QStringLiteral("Verlauf aller Preise und Zeiten ..."));
        alle->setObjectName(QStringLiteral("AlleVerlauf1"));
        connect(einer, &QAction::triggered, this, [this] {
            // The key is written as an unsigned number, so a SourceID of -1 would become
            // 4294967295. Without a focused article the entry opens the same history as the one
            // for all prices.
            if (const TArtikelItem* a = artikelVon(ArtikelTree->FocusedNode()))
                ShowVerwendungVerlauf(QStringLiteral("artikel"), QString::number(quint32(a->SourceID)), a->Name);
            else
                ShowVerwendungVerlauf();
        });
        connect(alle, &QAction::triggered, this, [] { ShowVerwendungVerlauf(); });
        menu.exec(ArtikelTree->viewport()->mapToGlobal(pos));
    });

    // The hook is tested once, while the page is being built; setting it later does not enable the
    // button by itself.
    BitBtn8->setEnabled(static_cast<bool>(PreisanfrageHook));
}

// Returns the articles of the top-level rows in their present order, so sorting the tree changes
// the order of the result. Before the page is built the list is empty.
std::vector<TArtikelItem*> TMassen::ArtikelZeilen() const
{
    std::vector<TArtikelItem*> zeilen;
    TVirtualNode* wurzel = ArtikelTree ? ArtikelTree->RootNode() : nullptr;
    for (int i = 0; wurzel && i < wurzel->ChildCount(); ++i)
        if (TArtikelItem* a = artikelVon(wurzel->Child(i)))
            zeilen.push_back(a);
    return zeilen;
}

void TMassen::ArtikelTreeHeaderClick(int spalte)
{
    TVirtualNode* wurzel = ArtikelTree->RootNode();
    // The nodes are gathered before any is moved, since moving changes the index under which Child
    // finds them.
    std::vector<TVirtualNode*> knoten;
    for (int i = 0; i < wurzel->ChildCount(); ++i)
        knoten.push_back(wurzel->Child(i));
    // A stable sort keeps the earlier order among equal rows: sorting by article number and then
    // by unit leaves each unit's articles in number order.
    std::stable_sort(knoten.begin(), knoten.end(), [spalte](TVirtualNode* a, TVirtualNode* b) {
        const TArtikelItem* x = artikelVon(a);
        const TArtikelItem* y = artikelVon(b);
        return x && y && ArtikelVergleich(*x, *y, spalte) < 0;
    });
    TVirtualNode* fokus = ArtikelTree->FocusedNode();
    // Going upwards, every position below i is already final. To turn C, A, B into A, B, C, A
    // moves to 0, giving A, C, B, then B moves to 1, and C is already in place.
    for (int i = 0; i < int(knoten.size()); ++i)
        ArtikelTree->MoveNode(knoten[size_t(i)], i);
    // Sorting may have carried the focused row out of sight.
    if (fokus)
        ArtikelTree->ScrollIntoView(fokus);
}

void TMassen::BitBtn6Click()
{
    // Ends an open edit first, so that its text can still reach the article before the rows are
    // collected.
    ArtikelTree->EndEditNode();
    if (AktuellesProjekt)
        ArtikelsummenUebernehmen(*AktuellesProjekt, ArtikelZeilen());
    ArtikelGeaendert = false;
    ArtikelTree->viewport()->update();
}

// The editor is closed before its row is replaced. The refilled tree is sorted by article number,
// and the flag is cleared last so that a mark set while the editor closes does not remain.
void TMassen::BitBtn7Click()
{
    ArtikelTree->EndEditNode();
    FillArtikelTree();
    ArtikelTreeHeaderClick(asArtikelnummer);
    ArtikelGeaendert = false;
}

// Never clears the flag: a request that took nothing leaves earlier edits marked as changed.
void TMassen::BitBtn8Click()
{
    // Only a request that took something leaves a change to take over.
    if (ArtikelpreiseAnfragen(ArtikelZeilen()))
        ArtikelGeaendert = true;
    ArtikelTree->viewport()->update();
}
