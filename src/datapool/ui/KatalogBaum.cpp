/*
 * Wraps each navigation node in a tree item and drives the listing and dropping of children from
 * the tree's own expand and collapse signals. Expanding first collapses the branches off the path;
 * those signals run collapsed() at once, which deletes the items below a file node. A pointer from
 * NodeOf or NodeSelected is therefore valid only while its item exists.
 */
#include "datapool/ui/KatalogBaum.h"

#include "datapool/NavigationObjectsU.h"
#include "datapool/vubText.h"

#include <QHeaderView>
#include <QIcon>
#include <QPixmap>

namespace {

// An item owns its node.
class KatalogItem : public QTreeWidgetItem {
public:
    explicit KatalogItem(std::unique_ptr<TBaseNavigationObject> node) : m_node(std::move(node))
    {
        setText(0, m_node->GetText(0));
        if (!m_node->Beschreibung.isEmpty())
            setToolTip(0, m_node->Beschreibung);
        if (!m_node->Bild.isNull())
            setIcon(0, QIcon(QPixmap::fromImage(m_node->Bild.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
        unfilled();
    }
    TBaseNavigationObject* node() const { return m_node.get(); }
    bool filled = false;

    // Sorted as a user reads them: without regard to case.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        return CompareTextNoCase(text(0), other.text(0)) < 0;
    }

    // Shows an expand button while the node says it has children.
    void unfilled()
    {
        filled = false;
        // The indicator lets an item without child items be expanded, and that expansion is what
        // triggers fill().
        setChildIndicatorPolicy(m_node->HasChildren() ? QTreeWidgetItem::ShowIndicator
                                                      : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }

private:
    std::unique_ptr<TBaseNavigationObject> m_node;
};

KatalogItem* katalogItem(QTreeWidgetItem* item)
{
    // The cast relies on SetWurzel and fill being the places that put items into the tree.
    return static_cast<KatalogItem*>(item);
}

bool isAncestorOrSelf(const QTreeWidgetItem* candidate, const QTreeWidgetItem* item)
{
    for (const QTreeWidgetItem* i = item; i; i = i->parent())
        if (i == candidate)
            return true;
    return false;
}

} // namespace

TKatalogBaum::TKatalogBaum(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemExpanded, this, &TKatalogBaum::expanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &TKatalogBaum::collapsed);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { emit NodeSelected(current ? NodeOf(current) : nullptr); });
}

TKatalogBaum::~TKatalogBaum() = default;

void TKatalogBaum::SetWurzel(std::unique_ptr<TBaseNavigationObject> root)
{
    // Deletes the old items and their nodes; a null root thus leaves an empty tree.
    clear();
    if (!root)
        return;
    auto* item = new KatalogItem(std::move(root));
    addTopLevelItem(item);
    // Needs the item to be in the tree already, else it has no effect. The signal it emits runs
    // expanded(), which lists the first level.
    item->setExpanded(true);
}

void TKatalogBaum::SetBasisverzeichnis(const QString& basisverzeichnis)
{
    SetWurzel(CreateKatalogWurzel(basisverzeichnis));
}

TBaseNavigationObject* TKatalogBaum::NodeOf(const QTreeWidgetItem* item) const
{
    return item ? static_cast<const KatalogItem*>(item)->node() : nullptr;
}

TBaseNavigationObject* TKatalogBaum::CurrentNode() const
{
    return NodeOf(currentItem());
}

void TKatalogBaum::expanded(QTreeWidgetItem* item)
{
    // Comes first, so that the items of another file are gone before this node enumerates its
    // children.
    collapseOthers(item);
    if (!katalogItem(item)->filled)
        fill(item);
}

void TKatalogBaum::collapsed(QTreeWidgetItem* item)
{
    // The objects below a file node belong to the pool it loaded.
    if (!dynamic_cast<TFileNavigationObject*>(NodeOf(item)))
        return;
    qDeleteAll(item->takeChildren());
    // Clears the filled mark, so the next expansion calls fill() again.
    katalogItem(item)->unfilled();
}

void TKatalogBaum::collapseOthers(QTreeWidgetItem* keep)
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        collapseBranch(topLevelItem(i), keep);
}

void TKatalogBaum::collapseBranch(QTreeWidgetItem* item, QTreeWidgetItem* keep)
{
    if (item == keep)
        return;
    // With B and C below A, expanding C keeps A open as it is on the path and collapses B; C
    // itself returned above, so its subtree is left as it is.
    const bool onPath = isAncestorOrSelf(item, keep);
    // Children first, so that a file node drops only collapsed children.
    for (int i = 0; i < item->childCount(); ++i)
        collapseBranch(item->child(i), keep);
    if (!onPath && item->isExpanded())
        item->setExpanded(false);
}

void TKatalogBaum::fill(QTreeWidgetItem* item)
{
    TBaseNavigationObject* node = NodeOf(item);
    QList<QTreeWidgetItem*> children;
    if (node->HasChildren())
        node->EnumChildren(
            [&children](std::unique_ptr<TBaseNavigationObject>& child, qintptr) {
                // Moving the node out leaves the enumerator with an empty pointer; the item owns
                // it from here.
                children.append(new KatalogItem(std::move(child)));
                return true;
            },
            0, {});
    item->addChildren(children);
    // Uses KatalogItem::operator<, hence the order without regard to case.
    item->sortChildren(0, Qt::AscendingOrder);
    // Set for an empty result too, so that an expansion does not enumerate in vain each time.
    // HasChildren may have said yes although nothing came, so the indicator is taken back below.
    katalogItem(item)->filled = true;
    if (children.isEmpty())
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}
