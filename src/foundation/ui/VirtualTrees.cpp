/*
 * A tree view whose nodes are plain objects owned by their parents, with a model that presents
 * them to Qt. A hidden root node stands for the invalid index, and each model index carries the
 * pointer of its own node. Texts, pictures, fonts and colours are not kept in the model but asked
 * from the tree's callbacks when the view needs them; edits go back through callbacks too. Changes
 * to the structure must go through the model, which keeps the stored row numbers right and tells
 * the view. Inside an update bracket the single row messages are left out and one reset covers
 * them all.
 */
#include "foundation/ui/VirtualTrees.h"

#include "foundation/Blockliste.h"

#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

// --- TVirtualNode -------------------------------------------------------------

void* TVirtualNode::operator new(std::size_t size)
{
    // Nodes come from the block list and must go back to it, so this operator and the matching
    // delete can only be changed together.
    return TBlockliste<TVirtualNode>::Hole(size);
}

void TVirtualNode::operator delete(void* node, std::size_t size)
{
    TBlockliste<TVirtualNode>::Gib(node, size);
}

TVirtualNode* TVirtualNode::NextSibling() const
{
    // The stored index gives the neighbour without a search, which holds only as long as Reindex
    // runs after every change of the child list.
    if (!m_parent || m_index + 1 >= m_parent->ChildCount())
        return nullptr;
    return m_parent->Child(m_index + 1);
}

TVirtualNode* TVirtualNode::PrevSibling() const
{
    return m_parent && m_index > 0 ? m_parent->Child(m_index - 1) : nullptr;
}

int TVirtualNode::Level() const
{
    // The hidden root counts as -1, so a top-level node is at level 0 and its children are at
    // level 1.
    int level = -1;
    for (const TVirtualNode* n = m_parent; n; n = n->m_parent)
        ++level;
    return level;
}

TBaseVirtualTree* TreeOfNode(const TVirtualNode* node)
{
    if (!node)
        return nullptr;
    // The tree pointer is set on the root alone, so the way there leads up through all parents.
    while (node->m_parent)
        node = node->m_parent;
    return node->m_tree;
}

// --- TVirtualTreeModel --------------------------------------------------------

TVirtualTreeModel::TVirtualTreeModel(TBaseVirtualTree* tree)
    : QAbstractItemModel(tree), m_tree(tree), m_root(std::make_unique<TVirtualNode>())
{
    m_root->m_tree = tree;
}

TVirtualTreeModel::~TVirtualTreeModel() = default;

TVirtualNode* TVirtualTreeModel::NodeOf(const QModelIndex& index) const
{
    // NodeOf and IndexOf mirror each other: the invalid index gives the root, and the root gives
    // the invalid index.
    return index.isValid() ? static_cast<TVirtualNode*>(index.internalPointer()) : m_root.get();
}

QModelIndex TVirtualTreeModel::IndexOf(const TVirtualNode* node, int column) const
{
    if (!node || node == m_root.get())
        return {};
    return createIndex(node->m_index, column, const_cast<TVirtualNode*>(node));
}

TVirtualNode* TVirtualTreeModel::AddChild(TVirtualNode* parent, void* data)
{
    if (!parent)
        parent = m_root.get();
    return InsertChild(parent, parent->ChildCount(), data);
}

TVirtualNode* TVirtualTreeModel::InsertChild(TVirtualNode* parent, int position, void* data)
{
    if (!parent)
        parent = m_root.get();
    // A position out of range is moved to the nearest end: with three children, 10 becomes 3 and
    // -1 becomes 0.
    position = qBound(0, position, parent->ChildCount());
    auto node = std::make_unique<TVirtualNode>();
    node->m_parent = parent;
    node->m_data = data;
    TVirtualNode* result = node.get();
    // Within an update bracket a model reset is already open, and Qt allows no row messages inside
    // it.
    const bool tell = m_updateCount == 0;
    if (tell)
        beginInsertRows(IndexOf(parent), position, position);
    parent->m_children.insert(parent->m_children.begin() + position, std::move(node));
    // The new numbers must stand before endInsertRows, because the view may then ask for indexes,
    // which are built from them.
    Reindex(parent, position);
    if (tell)
        endInsertRows();
    return result;
}

void TVirtualTreeModel::TellFree(TVirtualNode* node, bool self)
{
    if (!m_tree->OnFreeNode)
        return;
    // Children are reported before their parent, so the handler still finds a node's parent
    // intact. With self false only the descendants are reported, as DeleteChildren and Clear need
    // for a node that stays.
    for (int i = 0; i < node->ChildCount(); ++i)
        TellFree(node->Child(i), true);
    if (self)
        m_tree->OnFreeNode(node);
}

void TVirtualTreeModel::DeleteNode(TVirtualNode* node)
{
    if (!node || node == m_root.get())
        return;
    // The handler runs before the removal is announced and while the whole subtree still exists;
    // afterwards the erase destroys it.
    TellFree(node, true);
    TVirtualNode* parent = node->m_parent;
    // Parent and row are copied out first, because the erase below destroys the node together with
    // its descendants.
    const int row = node->m_index;
    const bool tell = m_updateCount == 0;
    if (tell)
        beginRemoveRows(IndexOf(parent), row, row);
    parent->m_children.erase(parent->m_children.begin() + row);
    Reindex(parent, row);
    if (tell)
        endRemoveRows();
}

void TVirtualTreeModel::DeleteChildren(TVirtualNode* node)
{
    // No node means the root, which empties the whole tree by removing rows instead of a reset.
    if (!node)
        node = m_root.get();
    if (node->m_children.empty())
        return;
    TellFree(node, false);
    const bool tell = m_updateCount == 0;
    if (tell)
        beginRemoveRows(IndexOf(node), 0, node->ChildCount() - 1);
    node->m_children.clear();
    if (tell)
        endRemoveRows();
}

// Moves a node among its siblings; index is its final row. In A B C D, moving A to 2 announces
// destination 3, since Qt counts the rows before the removal, and gives B C A D. Moving D to 1
// announces 1 and gives A D B C.
void TVirtualTreeModel::MoveNode(TVirtualNode* node, int index)
{
    if (!node || node == m_root.get())
        return;
    TVirtualNode* parent = node->m_parent;
    const int from = node->m_index;
    if (index < 0 || index >= parent->ChildCount() || index == from)
        return;
    const bool tell = m_updateCount == 0;
    const QModelIndex p = IndexOf(parent);
    // The row moves before the one at the destination row as it stands now.
    if (tell)
        beginMoveRows(p, from, from, p, index > from ? index + 1 : index);
    // Ownership is taken out before the erase, which would otherwise destroy the node. The insert
    // then uses the final row directly, as the list is already one shorter.
    auto eigen = std::move(parent->m_children[size_t(from)]);
    parent->m_children.erase(parent->m_children.begin() + from);
    parent->m_children.insert(parent->m_children.begin() + index, std::move(eigen));
    // Rows before the smaller of the two positions keep their numbers.
    Reindex(parent, qMin(from, index));
    if (tell)
        endMoveRows();
}

void TVirtualTreeModel::Clear()
{
    TellFree(m_root.get(), false);
    const bool tell = m_updateCount == 0;
    if (tell)
        beginResetModel();
    m_root->m_children.clear();
    if (tell)
        endResetModel();
}

// An update bracket resets the model once at its end: expansion and
// selection are not kept across it.
void TVirtualTreeModel::BeginUpdate()
{
    // Brackets may be nested; only the outermost pair opens and closes the reset.
    if (m_updateCount++ == 0)
        beginResetModel();
}

void TVirtualTreeModel::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored, so the count never falls below zero.
    if (m_updateCount > 0 && --m_updateCount == 0)
        endResetModel();
}

void TVirtualTreeModel::SetColumnTitles(const QStringList& titles)
{
    const int oldCount = columnCount();
    // Without titles there is still one column. Going from no title to one therefore keeps the
    // count at 1 and needs no reset, only the header message.
    const int newCount = qMax(1, int(titles.size()));
    if (newCount != oldCount && m_updateCount == 0) {
        beginResetModel();
        m_titles = titles;
        endResetModel();
    } else {
        m_titles = titles;
        emit headerDataChanged(Qt::Horizontal, 0, newCount - 1);
    }
}

void TVirtualTreeModel::SetColumnTitle(int column, const QString& title)
{
    if (column < 0 || column >= m_titles.size())
        return;
    m_titles[column] = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void TVirtualTreeModel::InvalidateNode(const TVirtualNode* node)
{
    // Nothing is sent inside a bracket, because the reset at its end makes the view read
    // everything again.
    if (!node || node == m_root.get() || m_updateCount > 0)
        return;
    emit dataChanged(IndexOf(node, 0), IndexOf(node, columnCount() - 1));
}

void TVirtualTreeModel::Reindex(TVirtualNode* parent, int from)
{
    for (int i = from; i < parent->ChildCount(); ++i)
        parent->m_children[size_t(i)]->m_index = i;
}

QModelIndex TVirtualTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const TVirtualNode* p = NodeOf(parent);
    if (row < 0 || row >= p->ChildCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column, p->Child(row));
}

QModelIndex TVirtualTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    // For a top-level node the parent is the root, which IndexOf turns into the invalid index that
    // Qt expects there.
    return IndexOf(NodeOf(child)->m_parent);
}

int TVirtualTreeModel::rowCount(const QModelIndex& parent) const
{
    // Only the first column carries children. The invalid index of the root has column -1 and so
    // passes this test.
    if (parent.column() > 0)
        return 0;
    return NodeOf(parent)->ChildCount();
}

int TVirtualTreeModel::columnCount(const QModelIndex&) const
{
    return qMax(1, int(m_titles.size()));
}

bool TVirtualTreeModel::hasChildren(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return false;
    return NodeOf(parent)->ChildCount() > 0;
}

QVariant TVirtualTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    TVirtualNode* node = NodeOf(index);
    switch (role) {
    case Qt::EditRole:
        // Without a separate edit text the editor starts with the displayed one.
        if (m_tree->OnGetEditText)
            return m_tree->OnGetEditText(node, index.column());
        [[fallthrough]];
    case Qt::DisplayRole:
        return m_tree->OnGetText ? m_tree->OnGetText(node, index.column()) : QString();
    case Qt::DecorationRole:
        return m_tree->OnGetImage ? m_tree->OnGetImage(node, index.column()) : QVariant();
    case Qt::FontRole: {
        if (!m_tree->OnPaintText)
            return {};
        // The handler gets a copy of the tree's font to change, so its changes apply to this cell
        // only.
        QFont font = m_tree->font();
        m_tree->OnPaintText(node, index.column(), font);
        return font;
    }
    case Qt::BackgroundRole:
        return m_tree->OnGetBackground ? m_tree->OnGetBackground(node, index.column()) : QVariant();
    case Qt::CheckStateRole:
        if (m_tree->HasCheckBoxes() && index.column() == 0)
            return node->IsChecked() ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

bool TVirtualTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (index.isValid() && role == Qt::CheckStateRole && m_tree->HasCheckBoxes()) {
        TVirtualNode* node = NodeOf(index);
        // Anything but fully checked, a partial state included, counts as unchecked. SetChecked
        // repaints the node if its state changed; OnChecked is called here only, so a state set by
        // code does not trigger it.
        node->SetChecked(value.toInt() == Qt::Checked);
        if (m_tree->OnChecked)
            m_tree->OnChecked(node);
        return true;
    }
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // The handler has to store the new text. The message after it makes the view ask for the text
    // again, so what shows is whatever the callback then returns.
    if (m_tree->OnNewText)
        m_tree->OnNewText(NodeOf(index), index.column(), value.toString());
    emit dataChanged(index, index);
    return true;
}

QVariant TVirtualTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
        return m_titles[section];
    return {};
}

Qt::ItemFlags TVirtualTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A disabled node gets no flags at all, so it can be neither selected, ticked nor edited.
    if (!NodeOf(index)->IsEnabled())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_tree->HasCheckBoxes() && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    // The tree's edit switch must be on first; OnEditing may then refuse single cells, and without
    // that handler all of them are allowed.
    if (m_tree->IsEditable() && (!m_tree->OnEditing || m_tree->OnEditing(NodeOf(index), index.column())))
        f |= Qt::ItemIsEditable;
    return f;
}

void TVirtualNode::SetChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    if (TBaseVirtualTree* tree = TreeOfNode(this))
        tree->InvalidateNode(this);
}

void TVirtualNode::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (TBaseVirtualTree* tree = TreeOfNode(this))
        tree->InvalidateNode(this);
}

// --- TBaseVirtualTree ---------------------------------------------------------

TBaseVirtualTree::TBaseVirtualTree(QWidget* parent)
    : QTreeView(parent), m_model(new TVirtualTreeModel(this))
{
    // The model must be set before the connections below: setModel creates the selection model
    // that currentChanged is taken from.
    setModel(m_model);
    // Fixed row height lets the view lay out any number of rows without
    // asking each one for its size.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setHeaderHidden(true);
    // The header shows only while there are titles. Both signals are needed, because a change of
    // titles sends either a header message or a reset.
    connect(m_model, &QAbstractItemModel::headerDataChanged, this,
            [this] { setHeaderHidden(m_model->ColumnTitles().isEmpty()); });
    connect(m_model, &QAbstractItemModel::modelReset, this,
            [this] { setHeaderHidden(m_model->ColumnTitles().isEmpty()); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // Without a current cell the signal carries a null node and column -1.
                emit FocusChanged(current.isValid() ? m_model->NodeOf(current) : nullptr, current.column());
            });
}

TBaseVirtualTree::~TBaseVirtualTree() = default;

namespace {

bool IstF2(QEvent* event)
{
    // The cast holds only for key events, so callers must know the event's type before they ask.
    const auto* taste = static_cast<QKeyEvent*>(event);
    return taste->key() == Qt::Key_F2 && taste->modifiers() == Qt::NoModifier;
}

} // namespace

QModelIndex TBaseVirtualTree::f2Zelle() const
{
    // The current cell comes first; without one, F2 works on the first selected cell.
    if (currentIndex().isValid())
        return currentIndex();
    const QModelIndexList gewaehlt = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    return gewaehlt.isEmpty() ? QModelIndex() : gewaehlt.first();
}

// Shared by the shortcut check and the key press, so F2 is claimed only when it will really be
// tried as an edit; otherwise it stays free for a shortcut elsewhere.
bool TBaseVirtualTree::f2Bearbeitet() const
{
    if (!m_editable || state() == EditingState)
        return false;
    const QModelIndex zelle = f2Zelle();
    return zelle.isValid() && (m_model->flags(zelle) & Qt::ItemIsEditable);
}

bool TBaseVirtualTree::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && IstF2(event) && f2Bearbeitet()) {
        // Accepting the override makes Qt deliver F2 as a normal key press to the tree instead of
        // firing a shortcut bound to the same key.
        event->accept();
        return true;
    }
    return QTreeView::event(event);
}

void TBaseVirtualTree::keyPressEvent(QKeyEvent* event)
{
    if (IstF2(event) && f2Bearbeitet()) {
        const QModelIndex zelle = f2Zelle();
        if (zelle != currentIndex())
            setCurrentIndex(zelle);
        edit(zelle);
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

bool TBaseVirtualTree::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool begonnen = QTreeView::edit(index, trigger, event);
    // The cell editors are the viewport's own children.
    if (begonnen)
        for (QWidget* editor : viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            editor->installEventFilter(this);
    return begonnen;
}

bool TBaseVirtualTree::eventFilter(QObject* watched, QEvent* event)
{
    // F2 in an open cell editor is the editor's: it saves nothing.
    if (event->type() == QEvent::ShortcutOverride && IstF2(event) && watched->parent() == viewport()) {
        event->accept();
        return true;
    }
    return QTreeView::eventFilter(watched, event);
}

TVirtualNode* TBaseVirtualTree::AddChild(TVirtualNode* parent, void* data)
{
    return m_model->AddChild(parent, data);
}

TVirtualNode* TBaseVirtualTree::InsertChild(TVirtualNode* parent, int position, void* data)
{
    return m_model->InsertChild(parent, position, data);
}

int TBaseVirtualTree::TotalCount() const
{
    int count = 0;
    // A stack of its own replaces recursion, so deep trees cost no call depth. Each node taken
    // from it adds its direct children: a root with A and B, where A has three children, adds 2
    // and then 3, which makes 5. The root itself is not counted.
    std::vector<const TVirtualNode*> stack{RootNode()};
    while (!stack.empty()) {
        const TVirtualNode* n = stack.back();
        stack.pop_back();
        count += n->ChildCount();
        for (int i = 0; i < n->ChildCount(); ++i)
            if (n->Child(i)->ChildCount() > 0)
                stack.push_back(n->Child(i));
    }
    return count;
}

QString TBaseVirtualTree::ColumnTitle(int column) const
{
    const QStringList titles = m_model->ColumnTitles();
    return column >= 0 && column < titles.size() ? titles[column] : QString();
}

TVirtualNode* TBaseVirtualTree::FocusedNode() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? m_model->NodeOf(current) : nullptr;
}

void TBaseVirtualTree::SetFocusedNode(TVirtualNode* node)
{
    // A null node gives the invalid index and so clears the focus.
    setCurrentIndex(m_model->IndexOf(node));
}

std::vector<TVirtualNode*> TBaseVirtualTree::SelectedNodes() const
{
    std::vector<TVirtualNode*> nodes;
    // selectedRows gives one index per row, so a node appears once however many columns the tree
    // has.
    for (const QModelIndex& index : selectionModel()->selectedRows())
        nodes.push_back(m_model->NodeOf(index));
    return nodes;
}

bool TBaseVirtualTree::IsExpanded(const TVirtualNode* node) const
{
    return isExpanded(m_model->IndexOf(node));
}

void TBaseVirtualTree::SetExpanded(const TVirtualNode* node, bool expanded)
{
    setExpanded(m_model->IndexOf(node), expanded);
}

void TBaseVirtualTree::ScrollIntoView(const TVirtualNode* node)
{
    scrollTo(m_model->IndexOf(node));
}

// Must be asked before the deletion, since it reads the node's neighbours. In A B C, deleting B
// leads to C and deleting C leads to B; an only child leads to its parent, and a lone top-level
// node to null, as the hidden root is never handed out.
TVirtualNode* TBaseVirtualTree::NodeAfterDelete(const TVirtualNode* node) const
{
    if (!node)
        return nullptr;
    if (TVirtualNode* n = node->NextSibling())
        return n;
    if (TVirtualNode* n = node->PrevSibling())
        return n;
    return node->Parent() != RootNode() ? node->Parent() : nullptr;
}

TVirtualNode* TBaseVirtualTree::NodeAt(const QPoint& viewportPos) const
{
    const QModelIndex index = indexAt(viewportPos);
    return index.isValid() ? m_model->NodeOf(index) : nullptr;
}

bool TBaseVirtualTree::EditNodeColumn(TVirtualNode* node, int column)
{
    if (!node || node == RootNode() || column < 0 || column >= ColumnCount())
        return false;
    const QModelIndex index = m_model->IndexOf(node, column);
    setCurrentIndex(index);
    // AllEditTriggers starts the editor whatever edit triggers are set for the user; the cell's
    // flags can still refuse it.
    return edit(index, QAbstractItemView::AllEditTriggers, nullptr);
}

bool TBaseVirtualTree::EndEditNode()
{
    if (!IsEditing())
        return false;
    // The editors are the viewport's own children; one closed already is hidden.
    for (QWidget* editor : viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!editor->isHidden()) {
            // The commit must come before the close, which by itself would drop the typed text. It
            // runs through the delegate into setData and so reaches OnNewText.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    return true;
}

// --- the cell editor -----------------------------------------------------------

TCADStringEditLink::TCADStringEditLink(TBaseVirtualTree* tree, std::function<void()> aenderung)
    : QStyledItemDelegate(tree), m_aenderung(std::move(aenderung))
{
    // The tree does not take ownership of a delegate set this way; the parent passed to the base
    // class does.
    tree->setItemDelegate(this);
}

void TCADStringEditLink::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QStyledItemDelegate::setModelData(editor, model, index);
    // The callback comes after the write, so it already finds the new value stored.
    if (m_aenderung)
        m_aenderung();
}

// --- the two tree classes -----------------------------------------------------

TVirtualStringTree::TVirtualStringTree(QWidget* parent) : TBaseVirtualTree(parent) {}

namespace {

class DrawTreeDelegate : public QStyledItemDelegate {
public:
    explicit DrawTreeDelegate(TVirtualDrawTree* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!m_tree->OnDrawNode) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Whatever pen, font or clipping the handler sets is undone afterwards, or it would carry
        // over to the next cells. The handler replaces the default painting completely.
        painter->save();
        m_tree->OnDrawNode(*painter, option, m_tree->Model()->NodeOf(index), index.column());
        painter->restore();
    }

private:
    TVirtualDrawTree* m_tree;
};

} // namespace

TVirtualDrawTree::TVirtualDrawTree(QWidget* parent) : TBaseVirtualTree(parent)
{
    setItemDelegate(new DrawTreeDelegate(this));
}
