#pragma once
// Display levels of the symbol bars: button and glyph scaling (pixel-art
// magnifiers for 2x and 3x, alpha-weighted area averaging for reductions)
// and the flow of the group boxes into rows.

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <optional>

class QWidget;
class TSpeedButton;
class TSymbolLeistenGroupBox;

// 0 "Klein", 1 "Mittel", 2 "Groß"; any other stored value counts as 1.
int SymbolLevel(int stored);
// Button size factor: 1.0, 1.5, 2.0.
double LevelScale(int level);
// Group height factor: (2 x scale + 1) / 3.
double LevelGroupFactor(int level);
// round(group factor x 45) + 28: 73, 88, 103.
int DefaultToolBarHeight(int level);
// Pascal Round: to nearest, ties to even.
int RoundEven(double value);

// The target glyph height for an unscaled glyph height h at a level.
int GlyphTargetHeight(int h, int level);

// Pixel-art magnifiers, exact colour equality, edge pixels repeated.
QImage Scale2x(const QImage& source);
QImage Scale3x(const QImage& source);
// Area averaging weighted by alpha; none when the source has no pixels.
std::optional<QImage> ReduceByAreaAveraging(const QImage& source, int width, int height);
// The glyph for a level; `unscaled` itself when the size stays.
QImage ScaleGlyph(const QImage& unscaled, int level);

// The unscaled size of a control (taken when the keeper is created, so
// scaling never accumulates), the level applied last and, for a button, a
// copy of its unscaled glyph. A child of its control named
// "LeistenStufeMerker", created on first use.
class TLeistenMerker : public QObject {
    Q_OBJECT
public:
    static TLeistenMerker* Of(QWidget* control);

    QSize UnscaledSize;
    int Level = 0;
    QImage Glyph;

private:
    explicit TLeistenMerker(QWidget* control);
};

void ApplyLevelToButton(TSpeedButton* button, int level);
// Every group box directly on `tab` and its buttons.
void ApplyLevelToGroups(QWidget* tab, int level);

// The groups of a tab in layout order: the named ones first, then every
// other group of the tab in child order.
QList<TSymbolLeistenGroupBox*> LayoutOrder(QWidget* tab, const QStringList& firstNames);

struct LeistenLayout {
    int placed = 0;  // groups that took part
    int height = 0;  // the rows that show a group, one above the other
};
// Puts the buttons of each taking-part group side by side and flows the
// groups into rows of at most `availableWidth`. A group takes part while it
// is visible or hidden only by its hide-while-disabled mode, so a disabled
// context group keeps its place; a row that holds only such groups takes no
// height and the rows below move up. A group is the width of its buttons + 6,
// or of its caption when that is wider; a group without buttons is hidden.
LeistenLayout PlaceGroups(const QList<TSymbolLeistenGroupBox*>& groups, int availableWidth);
// The height the taking-part groups would flow into at their present sizes
// (after PlaceGroups), without moving them.
int GroupsHeightAt(const QList<TSymbolLeistenGroupBox*>& groups, int availableWidth);
// The least width at which they flow no taller than at `availableWidth`.
int LeastWidthForHeight(const QList<TSymbolLeistenGroupBox*>& groups, int availableWidth);
