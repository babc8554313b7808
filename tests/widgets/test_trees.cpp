// The tree controls: node data, ownership, editing and very large trees.
#include "WidgetTestSupport.h"
#include "foundation/ui/VirtualTrees.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A node carries a single data pointer, 8 bytes on a 64-bit platform. Levels count from 0 at the
// top nodes, so the grandchild is on level 2.
TEST(VirtualTree, NodesCarryOnePointerSlotAndKnowTheirTree)
{
    TVirtualStringTree tree;
    EXPECT_EQ(tree.NodeDataSize(), 8);
    EXPECT_EQ(tree.TotalCount(), 0);

    int a = 1, b = 2;
    TVirtualNode* top = tree.AddChild(nullptr, &a);
    TVirtualNode* child = tree.AddChild(top, &b);
    TVirtualNode* grandchild = tree.AddChild(child);
    EXPECT_EQ(top->DataAs<int>(), &a);
    EXPECT_EQ(child->DataAs<int>(), &b);
    EXPECT_EQ(grandchild->Data(), nullptr);
    EXPECT_EQ(grandchild->Level(), 2);
    EXPECT_EQ(TreeOfNode(grandchild), &tree);
    EXPECT_EQ(TreeOfNode(tree.RootNode()), &tree);
    // No node means no tree: null is answered with null.
    EXPECT_EQ(TreeOfNode(nullptr), nullptr);

    TVirtualDrawTree other;
    EXPECT_EQ(TreeOfNode(other.AddChild(nullptr)), &other);
    EXPECT_EQ(tree.TotalCount(), 3);
}

// Inserting at 1 turns a, c into a, b, c and moves c from index 1 to 2; deleting a moves b and c
// back to 0 and 1. The model must show the same order as the nodes.
TEST(VirtualTree, InsertAndDeleteKeepSiblingOrder)
{
    TVirtualStringTree tree;
    tree.SetColumns({QStringLiteral("Name")});
    // Reads the string through the node's data pointer, so every node of this tree must have been
    // given one.
    tree.OnGetText = [](TVirtualNode* node, int) { return *node->DataAs<QString>(); };
    QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c");
    TVirtualNode* na = tree.AddChild(nullptr, &a);
    TVirtualNode* nc = tree.AddChild(nullptr, &c);
    TVirtualNode* nb = tree.InsertChild(nullptr, 1, &b);
    EXPECT_EQ(nb->Index(), 1);
    EXPECT_EQ(nc->Index(), 2);
    EXPECT_EQ(na->NextSibling(), nb);
    const QModelIndex second = tree.model()->index(1, 0);
    EXPECT_EQ(tree.model()->data(second, Qt::DisplayRole).toString(), QStringLiteral("b"));

    tree.DeleteNode(na);
    EXPECT_EQ(nb->Index(), 0);
    EXPECT_EQ(nc->Index(), 1);
    EXPECT_EQ(tree.model()->rowCount(), 2);
    tree.Clear();
    EXPECT_EQ(tree.TotalCount(), 0);
}

TEST(VirtualTree, EditNodeColumnOnlyInsideTheHeader)
{
    TVirtualStringTree tree;
    tree.SetColumns({QStringLiteral("Name"), QStringLiteral("Text")});
    tree.SetEditable(true);
    QString stored;
    tree.OnGetText = [&](TVirtualNode*, int) { return stored; };
    tree.OnNewText = [&](TVirtualNode*, int column, const QString& text) { stored = QString::number(column) + text; };
    TVirtualNode* node = tree.AddChild(nullptr);
    tree.resize(300, 200);
    tree.show();

    struct Case { TVirtualNode* node; int column; bool starts; };
    // The one case that starts editing comes last. An editor left open by an earlier case would
    // make IsEditing() true for the refused ones after it.
    const Case cases[] = {{node, -1, false}, {node, 2, false}, {nullptr, 0, false}, {node, 1, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(tree.EditNodeColumn(c.node, c.column), c.starts) << c.column;
        EXPECT_EQ(tree.IsEditing(), c.starts) << c.column;
    }
    // The editor is found at the current index, so starting the edit must also have made the
    // node's cell current.
    QWidget* editor = tree.indexWidget(tree.currentIndex());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("neu"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits queued
    // OnNewText puts the column number before the typed text, so the leading 1 shows that the edit
    // reached column 1.
    EXPECT_EQ(stored, QStringLiteral("1neu"));

    tree.SetEditable(false);
    // Node and column are valid here, which leaves the editable flag as the only reason to refuse.
    EXPECT_FALSE(tree.EditNodeColumn(node, 0));
}

TEST(VirtualTree, ColumnTitlesAreTheHeader)
{
    TVirtualStringTree tree;
    EXPECT_TRUE(tree.isHeaderHidden());
    tree.SetColumns({QStringLiteral("Bezeichnung"), QStringLiteral("Menge")});
    EXPECT_FALSE(tree.isHeaderHidden());
    EXPECT_EQ(tree.ColumnCount(), 2);
    tree.SetColumnTitle(1, QStringLiteral("Anzahl"));
    EXPECT_EQ(tree.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Anzahl"));
    // There is no column 5: the title is dropped, and no columns are added to reach it.
    tree.SetColumnTitle(5, QStringLiteral("ignored"));
    EXPECT_EQ(tree.ColumnCount(), 2);
}

// 100,000 nodes: filled in one update bracket, scrolled to the end; texts
// are asked only for painted rows and no node gets a widget of its own.
TEST(VirtualTree, HundredThousandNodesWithoutWidgetsPerNode)
{
    TVirtualStringTree tree;
    tree.SetColumns({QStringLiteral("Position"), QStringLiteral("Wert")});
    // Static, so the values outlive the tree whose nodes point to them.
    static int values[1000];
    int asked = 0;
    tree.OnGetText = [&](TVirtualNode* node, int column) {
        ++asked;
        return column == 0 ? QString::number(node->Level()) + QLatin1Char('/') + QString::number(node->Index())
                           : QString::number(*node->DataAs<int>());
    };
    tree.BeginUpdate();
    TVirtualNode* last = nullptr;
    for (int i = 0; i < 1000; ++i) {
        values[i] = i;
        TVirtualNode* parent = tree.AddChild(nullptr, &values[i]);
        // 1000 parents with 99 children each make 1000 + 99,000 = 100,000 nodes. Early children
        // point to values that are filled in later passes, which works because just the address is
        // stored here.
        for (int j = 0; j < 99; ++j)
            last = tree.AddChild(parent, &values[j]);
    }
    tree.EndUpdate();
    EXPECT_EQ(tree.TotalCount(), 100000);

    tree.resize(400, 600);
    tree.show();
    // The counts below depend on real painting, so the window has to be on the screen before the
    // scrolling starts.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    tree.expandAll();
    // Counted after expanding and before scrolling, so that any widget created for a painted row
    // would show up as a difference.
    const int widgetsBefore = int(tree.findChildren<QWidget*>().size());
    for (int step = 0; step <= 10; ++step) {
        // Eleven positions from 0 to the maximum. The repaint is immediate; a mere update() could
        // merge several steps into one paint.
        tree.verticalScrollBar()->setValue(tree.verticalScrollBar()->maximum() * step / 10);
        tree.viewport()->repaint();
    }
    EXPECT_TRUE(tree.viewport()->rect().contains(tree.visualRect(tree.Model()->IndexOf(last))));
    EXPECT_EQ(int(tree.findChildren<QWidget*>().size()), widgetsBefore);
    EXPECT_LT(widgetsBefore, 30);
    EXPECT_GT(asked, 0);
    // Asking for all of them would take 100,000 nodes times 2 columns, or 200,000 calls, so the
    // limit is a tenth of that.
    EXPECT_LT(asked, 20000); // only painted rows, never all of them
}

} // namespace
