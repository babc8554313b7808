#pragma once
// The program's tree controls: a QTreeView over a light node model. A node
// holds its children and one pointer-sized user-data slot; texts are asked
// for when a row is painted (OnGetText), so a tree holds no widget and no
// stored text per node, and very large trees stay cheap.

#include <QAbstractItemModel>
#include <QFont>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class TBaseVirtualTree;

// One node. The root node belongs to the tree and is never shown.
class TVirtualNode {
public:
    TVirtualNode* Parent() const { return m_parent; }
    int Index() const { return m_index; }                      // position among its siblings
    int ChildCount() const { return int(m_children.size()); }
    TVirtualNode* Child(int index) const { return m_children[size_t(index)].get(); }
    TVirtualNode* FirstChild() const { return m_children.empty() ? nullptr : m_children.front().get(); }
    TVirtualNode* LastChild() const { return m_children.empty() ? nullptr : m_children.back().get(); }
    // Room for that many children (a rebuild that knows its counts).
    void ReserveChildren(int count) { m_children.reserve(size_t(count > 0 ? count : 0)); }
    TVirtualNode* NextSibling() const;
    TVirtualNode* PrevSibling() const;
    int Level() const;                                          // 0 for a top-level node

    // The user-data slot: one pointer, untyped as in the trees it serves.
    void* Data() const { return m_data; }
    void SetData(void* data) { m_data = data; }
    template <class T> T* DataAs() const { return static_cast<T*>(m_data); }

    // Check box state (shown when the tree has check boxes) and whether the
    // node takes clicks; both repaint the row.
    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked);
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    // Nodes come and go by the thousand with each rebuild of a big tree; they
    // take their memory from a TBlockliste.
    static void* operator new(std::size_t size);
    static void operator delete(void* node, std::size_t size);

private:
    friend class TVirtualTreeModel;
    TVirtualNode* m_parent = nullptr;
    TBaseVirtualTree* m_tree = nullptr; // set on the root only
    int m_index = 0;
    void* m_data = nullptr;
    bool m_checked = false;
    bool m_enabled = true;
    std::vector<std::unique_ptr<TVirtualNode>> m_children;

    friend TBaseVirtualTree* TreeOfNode(const TVirtualNode* node);
};

// The tree control that owns a node (through the parent links to the root).
TBaseVirtualTree* TreeOfNode(const TVirtualNode* node);

// The item model behind a tree: rows are nodes, columns the header columns.
class TVirtualTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TVirtualTreeModel(TBaseVirtualTree* tree);
    ~TVirtualTreeModel() override;

    TVirtualNode* RootNode() const { return m_root.get(); }
    TVirtualNode* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(const TVirtualNode* node, int column = 0) const;

    TVirtualNode* AddChild(TVirtualNode* parent, void* data);
    TVirtualNode* InsertChild(TVirtualNode* parent, int position, void* data);
    // Removes the node with its subtree; the user data is left to the caller.
    void DeleteNode(TVirtualNode* node);
    void DeleteChildren(TVirtualNode* node);
    // Puts the node at another index among its siblings.
    void MoveNode(TVirtualNode* node, int index);
    void Clear();

    // Bulk changes: the view is told once, at the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return m_updateCount > 0; }

    QStringList ColumnTitles() const { return m_titles; }
    void SetColumnTitles(const QStringList& titles);
    void SetColumnTitle(int column, const QString& title);

    // Asks the view to repaint a node's row.
    void InvalidateNode(const TVirtualNode* node);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;

private:
    void Reindex(TVirtualNode* parent, int from);
    void TellFree(TVirtualNode* node, bool self);

    TBaseVirtualTree* m_tree;
    std::unique_ptr<TVirtualNode> m_root;
    QStringList m_titles;
    int m_updateCount = 0;
};

// Common base of both tree classes.
class TBaseVirtualTree : public QTreeView {
    Q_OBJECT
public:
    explicit TBaseVirtualTree(QWidget* parent = nullptr);
    ~TBaseVirtualTree() override;

    // Bytes of user data per node: one pointer.
    static constexpr int NodeDataSize() { return int(sizeof(void*)); }

    TVirtualTreeModel* Model() const { return m_model; }
    TVirtualNode* RootNode() const { return m_model->RootNode(); }

    // A child below parent (none = the root) carrying data.
    TVirtualNode* AddChild(TVirtualNode* parent, void* data = nullptr);
    TVirtualNode* InsertChild(TVirtualNode* parent, int position, void* data = nullptr);
    void DeleteNode(TVirtualNode* node) { m_model->DeleteNode(node); }
    void DeleteChildren(TVirtualNode* node) { m_model->DeleteChildren(node); }
    void MoveNode(TVirtualNode* node, int index) { m_model->MoveNode(node, index); }
    void Clear() { m_model->Clear(); }
    void BeginUpdate() { m_model->BeginUpdate(); }
    void EndUpdate() { m_model->EndUpdate(); }
    int TotalCount() const;                          // every node below the root

    // Header columns (the titles are translated by the dialog base form).
    int ColumnCount() const { return int(m_model->ColumnTitles().size()); }
    void SetColumns(const QStringList& titles) { m_model->SetColumnTitles(titles); }
    QString ColumnTitle(int column) const;
    void SetColumnTitle(int column, const QString& title) { m_model->SetColumnTitle(column, title); }

    TVirtualNode* FocusedNode() const;
    void SetFocusedNode(TVirtualNode* node);
    std::vector<TVirtualNode*> SelectedNodes() const;
    bool IsExpanded(const TVirtualNode* node) const;
    void SetExpanded(const TVirtualNode* node, bool expanded);
    void ScrollIntoView(const TVirtualNode* node);
    void InvalidateNode(const TVirtualNode* node) { m_model->InvalidateNode(node); }
    TVirtualNode* NodeAt(const QPoint& viewportPos) const;
    // The node to focus once this one is deleted: its next sibling, else its
    // previous one, else its parent (none for the only top-level node).
    TVirtualNode* NodeAfterDelete(const TVirtualNode* node) const;

    // Starts editing a cell; false without a node, for a column outside the
    // header, or when the tree is not editable.
    bool EditNodeColumn(TVirtualNode* node, int column);
    using QTreeView::edit;
    void SetEditable(bool editable) { m_editable = editable; }
    bool IsEditable() const { return m_editable; }
    // Every node gets a check box.
    void SetCheckBoxes(bool on) { m_checkBoxes = on; }
    bool HasCheckBoxes() const { return m_checkBoxes; }
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
    // Confirms and closes a running cell edit; false when none ran.
    bool EndEditNode();

    // Events of the tree, asked per painted cell or per change.
    std::function<QString(TVirtualNode* node, int column)> OnGetText;
    std::function<QVariant(TVirtualNode* node, int column)> OnGetImage;  // QIcon or QPixmap
    std::function<void(TVirtualNode* node, int column, const QString& text)> OnNewText;
    // The text an editor starts with; unset: the cell's text.
    std::function<QString(TVirtualNode* node, int column)> OnGetEditText;
    // The cell's fill (a QColor or QBrush); unset or invalid: the style's.
    std::function<QVariant(TVirtualNode* node, int column)> OnGetBackground;
    // The cell's font, starting from the tree's (bold titles and the like).
    std::function<void(TVirtualNode* node, int column, QFont& font)> OnPaintText;
    std::function<void(TVirtualNode* node)> OnChecked;
    // May the cell be edited; unset: every cell of an editable tree.
    std::function<bool(TVirtualNode* node, int column)> OnEditing;
    // Each node of a subtree about to be removed, children first; the node
    // is still in the tree.
    std::function<void(TVirtualNode* node)> OnFreeNode;

signals:
    void FocusChanged(TVirtualNode* node, int column);

protected:
    // F2 on a cell that can be edited is the tree's, before any window
    // shortcut of F2: it edits the current cell, or the selected one when
    // the tree has no current cell. On any other cell F2 is the window's
    // (the project's save); in an open cell editor it is the editor's and
    // does nothing.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The cell F2 is for: the current one, else the first selected one.
    QModelIndex f2Zelle() const;
    // Whether F2 starts editing that cell now.
    bool f2Bearbeitet() const;

    TVirtualTreeModel* m_model;
    bool m_editable = false;
    bool m_checkBoxes = false;
};

// One bulk change of a tree for the lifetime of the guard.
class TBaumAktualisierung {
public:
    explicit TBaumAktualisierung(TBaseVirtualTree& baum) : m_baum(baum) { m_baum.BeginUpdate(); }
    ~TBaumAktualisierung() { m_baum.EndUpdate(); }
    TBaumAktualisierung(const TBaumAktualisierung&) = delete;
    TBaumAktualisierung& operator=(const TBaumAktualisierung&) = delete;

private:
    TBaseVirtualTree& m_baum;
};

// The one-line cell editor of the program's trees: the plain string editor,
// which hands a confirmed text to the tree's OnNewText and then runs the
// change notification when one was given; a cancelled edit runs nothing.
// Installing it makes it the tree's editor for every cell.
class TCADStringEditLink : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TCADStringEditLink(TBaseVirtualTree* tree, std::function<void()> aenderung = {});

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    std::function<void()> m_aenderung;
};

// A tree of text cells.
class TVirtualStringTree : public TBaseVirtualTree {
    Q_OBJECT
public:
    explicit TVirtualStringTree(QWidget* parent = nullptr);
};

// A tree whose cells the owner draws (OnDrawNode); without that event the
// cells are drawn as text like the string tree.
class TVirtualDrawTree : public TBaseVirtualTree {
    Q_OBJECT
public:
    explicit TVirtualDrawTree(QWidget* parent = nullptr);

    std::function<void(QPainter& painter, const QStyleOptionViewItem& option, TVirtualNode* node, int column)>
        OnDrawNode;
};
