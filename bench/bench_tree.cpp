// The program's tree control with 100,000 nodes: filling, expanding and
// scrolling through it (offscreen).
#include "foundation/ui/VirtualTrees.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QWindow>
#include <benchmark/benchmark.h>

namespace {

// Nodes carry pointers into this array, which OnGetText later reads through, so it has static
// storage and outlives the trees.
int g_values[100];

// Adds 1,000 top nodes with 99 children each: 1,000 + 1,000 * 99 = 100,000 nodes.
void Fill(TVirtualStringTree& tree)
{
    // Must be paired with the EndUpdate after the loops.
    tree.BeginUpdate();
    for (int i = 0; i < 1000; ++i) {
        TVirtualNode* parent = tree.AddChild(nullptr, &g_values[i % 100]);
        for (int j = 0; j < 99; ++j)
            tree.AddChild(parent, &g_values[j]);
    }
    tree.EndUpdate();
}

void Setup(TVirtualStringTree& tree)
{
    tree.SetColumns({QStringLiteral("Position"), QStringLiteral("Wert")});
    tree.OnGetText = [](TVirtualNode* node, int column) {
        return column == 0 ? QString::number(node->Index()) : QString::number(*node->DataAs<int>());
    };
    tree.resize(400, 600);
}

// Painting needs an exposed window.
void ShowExposed(TVirtualStringTree& tree)
{
    tree.show();
    // windowHandle() is null until the native window exists, and exposure arrives as an event, so
    // events are pumped until both hold.
    while (!tree.windowHandle() || !tree.windowHandle()->isExposed())
        QCoreApplication::processEvents();
}

void BM_Fill100k(benchmark::State& state)
{
    for (auto _ : state) {
        // The tree is local to the pass, so its construction and destruction are timed along with
        // the filling.
        TVirtualStringTree tree;
        Setup(tree);
        Fill(tree);
        benchmark::DoNotOptimize(tree.RootNode()->ChildCount());
    }
}
BENCHMARK(BM_Fill100k)->Unit(benchmark::kMillisecond);

void BM_FillExpandShow100k(benchmark::State& state)
{
    for (auto _ : state) {
        TVirtualStringTree tree;
        Setup(tree);
        Fill(tree);
        ShowExposed(tree);
        tree.expandAll();
        // repaint() paints before it returns, whereas update() would only queue the painting and
        // leave it outside the measurement.
        tree.viewport()->repaint();
    }
}
BENCHMARK(BM_FillExpandShow100k)->Unit(benchmark::kMillisecond);

// Filled, shown and fully expanded.
struct ExpandedTree {
    TVirtualStringTree tree;
    ExpandedTree()
    {
        Setup(tree);
        Fill(tree);
        ShowExposed(tree);
        tree.expandAll();
    }
};

// One page step and repaint through the fully expanded tree.
void BM_ScrollPage100k(benchmark::State& state)
{
    ExpandedTree t;
    QScrollBar* bar = t.tree.verticalScrollBar();
    for (auto _ : state) {
        int next = bar->value() + bar->pageStep();
        // Past the end it starts again at the top: with a maximum of 1000 and a page of 300, 900
        // is followed by 0.
        bar->setValue(next > bar->maximum() ? 0 : next);
        t.tree.viewport()->repaint();
    }
}
BENCHMARK(BM_ScrollPage100k)->Unit(benchmark::kMicrosecond);

// From the top to the bottom in 100 jumps, each repainted.
void BM_ScrollTopToBottom100k(benchmark::State& state)
{
    ExpandedTree t;
    QScrollBar* bar = t.tree.verticalScrollBar();
    for (auto _ : state) {
        for (int step = 0; step <= 100; ++step) {
            // Multiplying before dividing keeps the integer steps even, and step 100 lands exactly
            // on the maximum.
            bar->setValue(bar->maximum() * step / 100);
            t.tree.viewport()->repaint();
        }
    }
}
BENCHMARK(BM_ScrollTopToBottom100k)->Unit(benchmark::kMillisecond);

} // namespace
