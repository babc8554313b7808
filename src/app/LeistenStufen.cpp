/*
 * Scales the buttons, glyphs and group boxes of a symbol bar to a display level and flows the
 * groups into rows. Scaling starts from the unscaled state that a TLeistenMerker keeps on each
 * control, so changing levels back and forth does not add up rounding or blur. ApplyLevelToGroups
 * sets button sizes and group heights, and PlaceGroups then sets group widths and positions.
 * GroupsHeightAt and LeastWidthForHeight only measure and rely on the widths PlaceGroups left
 * behind.
 */
#include "app/LeistenStufen.h"

#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"

#include <QRgba64>
#include <QWidget>
#include <cmath>

int SymbolLevel(int stored)
{
    return stored >= 0 && stored <= 2 ? stored : 1;
}

double LevelScale(int level)
{
    static const double scale[3] = {1.0, 1.5, 2.0};
    return scale[SymbolLevel(level)];
}

double LevelGroupFactor(int level)
{
    // Two thirds of a group's height grow with the buttons and one third stays fixed: at level 1
    // this gives (2 x 1.5 + 1) / 3 = 1.333, so a 60 pixel group becomes 80 high, not 90.
    return (2.0 * LevelScale(level) + 1.0) / 3.0;
}

int RoundEven(double value)
{
    // nearbyint follows the current rounding mode, by default to nearest with ties to even: 2.5
    // gives 2 and 3.5 gives 4.
    return int(std::nearbyint(value));
}

int DefaultToolBarHeight(int level)
{
    return RoundEven(LevelGroupFactor(level) * 45.0) + 28;
}

int GlyphTargetHeight(int h, int level)
{
    level = SymbolLevel(level);
    static const int large[3] = {16, 32, 48};
    // Small glyphs grow by whole factors, which lets ScaleGlyph use the pixel-art magnifiers: 16
    // becomes 32 or 48. Heights 17 to 23 jump to 32 or 48 directly, and glyphs from 24 up keep
    // their size except at level 0, where they shrink to 16.
    if (h <= 16)
        return (level + 1) * h;
    if (h <= 23)
        return level == 0 ? h : large[level];
    return level == 0 ? 16 : h;
}

namespace {

// The pixel at (x, y) with coordinates outside taken from the nearest edge.
inline QRgb At(const QImage& img, int x, int y)
{
    x = std::clamp(x, 0, img.width() - 1);
    y = std::clamp(y, 0, img.height() - 1);
    // The cast needs 32 bits per pixel, so callers convert with Argb first. The clamping above
    // lets the magnifiers ask for neighbours beyond the border without special cases.
    return reinterpret_cast<const QRgb*>(img.constScanLine(y))[x];
}

QImage Argb(const QImage& source)
{
    return source.format() == QImage::Format_ARGB32 ? source : source.convertToFormat(QImage::Format_ARGB32);
}

// The bottom-left pixel's colour stands for "transparent", as on the old
// glyph bitmaps.
void MakeBottomLeftTransparent(QImage& img)
{
    if (img.isNull())
        return;
    // A copy of the colour, not a reference, since the loop clears this very pixel too. A key that
    // is not fully opaque means the image already has its own transparency, and it is left alone.
    const QRgb key = At(img, 0, img.height() - 1);
    if (qAlpha(key) != 255)
        return;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (line[x] == key)
                line[x] = 0;
    }
}

} // namespace

QImage Scale2x(const QImage& source)
{
    if (source.isNull())
        return {};
    const QImage src = Argb(source);
    QImage out(src.width() * 2, src.height() * 2, QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y) {
        auto* o0 = reinterpret_cast<QRgb*>(out.scanLine(2 * y));
        auto* o1 = reinterpret_cast<QRgb*>(out.scanLine(2 * y + 1));
        for (int x = 0; x < src.width(); ++x) {
            // B, D, F and H are the neighbours above, left, right and below; e0 to e3 are the four
            // output pixels, row by row.
            const QRgb B = At(src, x, y - 1), D = At(src, x - 1, y), E = At(src, x, y), F = At(src, x + 1, y),
                       H = At(src, x, y + 1);
            QRgb e0 = E, e1 = E, e2 = E, e3 = E;
            // A corner takes a neighbour's colour only where two adjacent neighbours agree and the
            // opposite ones differ, which smooths diagonals but keeps straight lines and flat
            // areas. With B and D black and E, F and H white, only e0 turns black.
            if (B != H && D != F) {
                e0 = D == B ? D : E;
                e1 = B == F ? F : E;
                e2 = D == H ? D : E;
                e3 = H == F ? F : E;
            }
            o0[2 * x] = e0;
            o0[2 * x + 1] = e1;
            o1[2 * x] = e2;
            o1[2 * x + 1] = e3;
        }
    }
    return out;
}

QImage Scale3x(const QImage& source)
{
    if (source.isNull())
        return {};
    const QImage src = Argb(source);
    QImage out(src.width() * 3, src.height() * 3, QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y) {
        QRgb* o[3];
        for (int r = 0; r < 3; ++r)
            o[r] = reinterpret_cast<QRgb*>(out.scanLine(3 * y + r));
        for (int x = 0; x < src.width(); ++x) {
            const QRgb A = At(src, x - 1, y - 1), B = At(src, x, y - 1), C = At(src, x + 1, y - 1);
            const QRgb D = At(src, x - 1, y), E = At(src, x, y), F = At(src, x + 1, y);
            const QRgb G = At(src, x - 1, y + 1), H = At(src, x, y + 1), I = At(src, x + 1, y + 1);
            QRgb e[9] = {E, E, E, E, E, E, E, E, E};
            if (B != H && D != F) {
                e[0] = D == B ? D : E;
                // The middle pixel of a side is filled only if the far corner on that side differs
                // from E. With B and D black and the rest white, e[1] stays white; if C is black
                // as well, it turns black. The centre e[4] is always E.
                e[1] = (D == B && E != C) || (B == F && E != A) ? B : E;
                e[2] = B == F ? F : E;
                e[3] = (D == B && E != G) || (D == H && E != A) ? D : E;
                e[5] = (B == F && E != I) || (H == F && E != C) ? F : E;
                e[6] = D == H ? D : E;
                e[7] = (D == H && E != I) || (H == F && E != G) ? H : E;
                e[8] = H == F ? F : E;
            }
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    o[r][3 * x + c] = e[3 * r + c];
        }
    }
    return out;
}

std::optional<QImage> ReduceByAreaAveraging(const QImage& source, int width, int height)
{
    if (source.isNull() || width < 1 || height < 1)
        return std::nullopt;
    const QImage src = source.convertToFormat(QImage::Format_RGBA64);
    const int W = src.width(), H = src.height();
    QImage out(width, height, QImage::Format_RGBA64);
    for (int i = 0; i < height; ++i) {
        // Integer bounds tile the source without gaps or overlap when shrinking: from 24 to 16
        // rows, the first blocks are row 0, rows 1 to 2, then row 3. The max below keeps at least
        // one source row in a block.
        const int y0 = H * i / height;
        const int y1 = std::max(y0 + 1, H * (i + 1) / height);
        auto* line = reinterpret_cast<QRgba64*>(out.scanLine(i));
        for (int j = 0; j < width; ++j) {
            const int x0 = W * j / width;
            const int x1 = std::max(x0 + 1, W * (j + 1) / width);
            // A 16-bit colour times a 16-bit alpha fills 32 bits by itself, so the sums need 64.
            quint64 r = 0, g = 0, b = 0, a = 0;
            for (int y = y0; y < y1; ++y) {
                const auto* s = reinterpret_cast<const QRgba64*>(src.constScanLine(y));
                for (int x = x0; x < x1; ++x) {
                    const quint64 pa = s[x].alpha();
                    r += quint64(s[x].red()) * pa;
                    g += quint64(s[x].green()) * pa;
                    b += quint64(s[x].blue()) * pa;
                    a += pa;
                }
            }
            const quint64 count = quint64(y1 - y0) * quint64(x1 - x0);
            // Colours are divided by the alpha sum, so clear pixels do not tint the result, while
            // alpha is divided by the pixel count. One opaque red and one clear pixel give full
            // red at half alpha. An alpha sum of 0 is caught first, as it would divide by zero.
            line[j] = a == 0 ? QRgba64::fromRgba64(0, 0, 0, 0)
                             : QRgba64::fromRgba64(quint16(r / a), quint16(g / a), quint16(b / a), quint16(a / count));
        }
    }
    return out;
}

QImage ScaleGlyph(const QImage& unscaled, int level)
{
    if (unscaled.isNull())
        return unscaled;
    const int h = unscaled.height(), w = unscaled.width();
    const int a = GlyphTargetHeight(h, level);
    if (a == h)
        return unscaled;
    const int nw = RoundEven(double(w) * a / h);
    QImage result;
    if (a < h) {
        // The rounded width can be 0 for a very narrow glyph: 1 x 48 shrunk to height 16 gives
        // 0.33, hence 0. The reduction then returns nothing and the glyph stays as it was.
        if (std::optional<QImage> reduced = ReduceByAreaAveraging(unscaled, nw, a))
            result = reduced->convertToFormat(QImage::Format_ARGB32);
        else
            return unscaled;
    } else if (a == 2 * h) {
        result = Scale2x(unscaled);
    } else if (a == 3 * h) {
        result = Scale3x(unscaled);
    } else {
        // Reached for target heights that are no double or triple, such as 20 to 32. The fast
        // transformation mixes no colours, so the key colour stays exact for the comparison below.
        result = Argb(unscaled).scaled(nw, a, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    MakeBottomLeftTransparent(result);
    return result;
}

// --- keepers of the unscaled state ----------------------------------------------

TLeistenMerker::TLeistenMerker(QWidget* control) : QObject(control), UnscaledSize(control->size())
{
    // Of() finds the keeper again by this name, so the two strings must stay equal.
    setObjectName(QStringLiteral("LeistenStufeMerker"));
    if (auto* button = qobject_cast<TSpeedButton*>(control))
        Glyph = button->Glyph();
}

TLeistenMerker* TLeistenMerker::Of(QWidget* control)
{
    auto* m = control->findChild<TLeistenMerker*>(QStringLiteral("LeistenStufeMerker"), Qt::FindDirectChildrenOnly);
    // The new keeper is a child of the control, which owns and deletes it. The size is read at
    // this moment, so Of() must run before the control is first resized.
    return m ? m : new TLeistenMerker(control);
}

void ApplyLevelToButton(TSpeedButton* button, int level)
{
    level = SymbolLevel(level);
    TLeistenMerker* m = TLeistenMerker::Of(button);
    // A new keeper has level 0, so a first call with level 0 changes nothing.
    if (m->Level == level)
        return;
    m->Level = level;
    const double scale = LevelScale(level);
    button->resize(RoundEven(m->UnscaledSize.width() * scale), RoundEven(m->UnscaledSize.height() * scale));
    if (m->Glyph.isNull())
        return;
    button->SetGlyph(ScaleGlyph(m->Glyph, level));
}

void ApplyLevelToGroups(QWidget* tab, int level)
{
    level = SymbolLevel(level);
    for (auto* group : tab->findChildren<TSymbolLeistenGroupBox*>(Qt::FindDirectChildrenOnly)) {
        TLeistenMerker* m = TLeistenMerker::Of(group);
        if (m->Level != level) {
            m->Level = level;
            // Only the height is scaled; PlaceGroups works out the width from the scaled buttons.
            group->resize(group->width(), RoundEven(m->UnscaledSize.height() * LevelGroupFactor(level)));
        }
        // Runs even when the group already has the level, because a button added since then has a
        // keeper of its own that is still at 0.
        for (auto* button : group->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly))
            ApplyLevelToButton(button, level);
    }
}

// --- rows -------------------------------------------------------------------------

QList<TSymbolLeistenGroupBox*> LayoutOrder(QWidget* tab, const QStringList& firstNames)
{
    const QList<TSymbolLeistenGroupBox*> all = tab->findChildren<TSymbolLeistenGroupBox*>(Qt::FindDirectChildrenOnly);
    QList<TSymbolLeistenGroupBox*> order;
    // A name without a group is skipped, and the contains test keeps a repeated name from listing
    // a group twice.
    for (const QString& name : firstNames)
        for (auto* g : all)
            if (g->objectName() == name && !order.contains(g))
                order << g;
    for (auto* g : all)
        if (!order.contains(g))
            order << g;
    return order;
}

namespace {

QList<TSpeedButton*> VisibleButtons(TSymbolLeistenGroupBox* group)
{
    QList<TSpeedButton*> result;
    // isHidden tells whether the button itself was hidden. isVisible would also be false while the
    // tab or a parent is not shown, and the layout would then lose its buttons.
    for (auto* b : group->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly))
        if (!b->isHidden())
            result << b;
    return result;
}

// The buttons' width; never so narrow that the caption is cut off.
int GroupWidth(TSymbolLeistenGroupBox* group, int buttons)
{
    const QString title = group->title();
    if (title.trimmed().isEmpty())
        return buttons;
    return std::max(buttons, group->fontMetrics().horizontalAdvance(title) + 10);
}

bool HasButtons(TSymbolLeistenGroupBox* group)
{
    // Hidden buttons count here too, unlike in VisibleButtons.
    return !group->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly).isEmpty();
}

} // namespace

namespace {

// The rows as the groups flow at their present sizes, each with the
// tallest of its groups and whether one of them is shown.
struct Row {
    int height = 0;
    bool shown = false;
    QList<TSymbolLeistenGroupBox*> groups;
};

QList<Row> FlowRows(const QList<TSymbolLeistenGroupBox*>& groups, int availableWidth)
{
    QList<Row> rows;
    int x = 0;
    for (auto* group : groups) {
        if (!HasButtons(group) || !group->IsWanted())
            continue;
        const int width = group->width();
        // A group that ends exactly at the edge still fits. With 200 available, widths 100 and 80
        // share a row and a following 50 opens the next one. A group wider than the whole strip is
        // still placed, at the start of a row.
        if (rows.isEmpty() || (!rows.last().groups.isEmpty() && x + width > availableWidth)) {
            rows.append(Row{});
            x = 0;
        }
        x += width;
        Row& row = rows.last();
        row.height = std::max(row.height, group->height());
        row.shown |= group->IsVisibleSet();
        row.groups << group;
    }
    return rows;
}

// A disabled context group keeps its place in a row beside shown groups;
// a row of nothing but disabled ones takes no height, so the strip has no
// empty rows (it opens when one of them comes on).
int RowsHeight(const QList<Row>& rows)
{
    int y = 0;
    for (const Row& row : rows)
        if (row.shown)
            y += row.height;
    return y;
}

} // namespace

LeistenLayout PlaceGroups(const QList<TSymbolLeistenGroupBox*>& groups, int availableWidth)
{
    for (auto* group : groups) {
        // A group whose commands have not arrived yet has no button: it
        // takes no place rather than showing as an empty sliver.
        if (!HasButtons(group)) {
            group->hide();
            continue;
        }
        if (!group->IsWanted())
            continue;
        const int top = group->contentsRect().top() + 2;
        int bx = 3;
        for (TSpeedButton* b : VisibleButtons(group)) {
            b->move(bx, top);
            bx += b->width();
        }
        // The widths must be set before FlowRows, which reads them to break the rows. Two 24 pixel
        // buttons run from 3 to 51, and 3 more on the right make 54.
        group->resize(GroupWidth(group, bx + 3), group->height());
    }
    const QList<Row> rows = FlowRows(groups, availableWidth);
    LeistenLayout result;
    int y = 0;
    for (const Row& row : rows) {
        int x = 0;
        for (auto* group : row.groups) {
            group->move(x, y);
            x += group->width();
            ++result.placed;
        }
        // A row with nothing shown is still positioned but does not advance y, so the next row
        // lands at the same height.
        if (row.shown)
            y += row.height;
    }
    result.height = RowsHeight(rows);
    return result;
}

int GroupsHeightAt(const QList<TSymbolLeistenGroupBox*>& groups, int availableWidth)
{
    return RowsHeight(FlowRows(groups, availableWidth));
}

int LeastWidthForHeight(const QList<TSymbolLeistenGroupBox*>& groups, int availableWidth)
{
    // The flow never takes more rows for more width: the least width that
    // keeps the height of the widest is found by halving.
    const int height = GroupsHeightAt(groups, availableWidth);
    // The search keeps high at a width that meets the height, while low starts at the widest group
    // so that none is cut off. For three groups of 100 x 40 and 250 available, the height is 80;
    // 175 gives 120 and is too narrow, 213 gives 80, and the halving ends at 200.
    int low = 0, high = std::max(availableWidth, 0);
    for (auto* group : groups)
        if (HasButtons(group) && group->IsWanted())
            low = std::max(low, group->width());
    if (low >= high)
        return high;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (GroupsHeightAt(groups, mid) <= height)
            high = mid;
        else
            low = mid + 1;
    }
    return high;
}
