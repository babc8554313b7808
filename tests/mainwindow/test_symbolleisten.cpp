// Display levels of the symbol bars: glyph scaling, button and group sizes,
// the flow into rows, the tool-tab height and the redraw lock.
#include "MassenTestSupport.h"

#include "app/LeistenStufen.h"
#include "cad/cadtypes.h"
#include "foundation/Logfile.h"
#include "foundation/globals.h"
#include "foundation/ui/RedrawLock.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"

#include <QRgba64>
#include <QLineEdit>
#include <QTabWidget>

using namespace massentest;

namespace {

// A glyph of distinct colours in a diagonal pattern, opaque, so that every
// magnifier rule shows.
QImage Pattern(int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            img.setPixel(x, y, (x + y) % 3 == 0 ? 0xFF102030u : (x > y ? 0xFFC04000u : 0xFF00A0FFu));
    // The bottom-left pixel is the transparent colour; keep it out of the way.
    img.setPixel(0, size - 1, 0xFF777777u);
    return img;
}

QImage Opaque(const QImage& img)
{
    return img.convertToFormat(QImage::Format_ARGB32);
}

// The image as a magnifier gives it, with the bottom-left colour keyed out.
QImage Keyed(QImage img)
{
    const QRgb key = img.pixel(0, img.height() - 1);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == key)
                img.setPixel(x, y, 0);
    return img;
}

constexpr QRgb a = 0xFFFF0000u;
constexpr QRgb b = 0xFF0000FFu;

QImage Checker()
{
    QImage img(2, 2, QImage::Format_ARGB32);
    img.setPixel(0, 0, a);
    img.setPixel(1, 0, b);
    img.setPixel(0, 1, b);
    img.setPixel(1, 1, a);
    return img;
}

} // namespace

TEST(SymbolLevels, FactorsHeightsAndStoredValues)
{
    EXPECT_EQ(DefaultToolBarHeight(0), 73);
    EXPECT_EQ(DefaultToolBarHeight(1), 88);
    EXPECT_EQ(DefaultToolBarHeight(2), 103);
    for (int stored : {-1, 3, 7})
        EXPECT_EQ(SymbolLevel(stored), 1) << stored;
    EXPECT_EQ(SymbolLevel(2), 2);
    EXPECT_EQ(RoundEven(37.5), 38);
    EXPECT_EQ(RoundEven(36.5), 36);
}

TEST(SymbolLevels, GlyphTargetHeights)
{
    struct Case {
        int h, level, target;
    };
    for (const Case& c : {Case{16, 0, 16}, Case{16, 1, 32}, Case{16, 2, 48}, Case{12, 2, 36}, Case{20, 0, 20},
                          Case{20, 1, 32}, Case{20, 2, 48}, Case{24, 0, 16}, Case{24, 1, 24}, Case{32, 2, 32}})
        EXPECT_EQ(GlyphTargetHeight(c.h, c.level), c.target) << c.h << " " << c.level;
}

TEST(SymbolLevels, Scale2xFollowsTheRuleWithEdgePixelsRepeated)
{
    const QImage out = Scale2x(Checker());
    ASSERT_EQ(out.size(), QSize(4, 4));
    // Outside pixels repeat the edge, so the corner stays its own colour.
    EXPECT_EQ(out.pixel(0, 0), a);
    EXPECT_EQ(out.pixel(1, 1), b); // E3: right and below agree
    EXPECT_EQ(out.pixel(2, 1), a); // E2 of the top-right pixel: left and below agree
    EXPECT_EQ(out.pixel(3, 0), b);
    // One colour stays one colour.
    QImage flat(3, 3, QImage::Format_ARGB32);
    flat.fill(a);
    const QImage big = Scale2x(flat);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(big.pixel(x, y), a);
}

TEST(SymbolLevels, Scale3xFollowsTheRule)
{
    const QImage out = Scale3x(Checker());
    ASSERT_EQ(out.size(), QSize(6, 6));
    const QRgb expected[3][3] = {{a, a, a}, {a, a, b}, {a, b, b}}; // the block of the top-left pixel
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(out.pixel(x, y), expected[y][x]) << x << "," << y;
}

TEST(SymbolLevels, AreaAveragingWeighsColourByAlpha)
{
    QImage src(24, 24, QImage::Format_RGBA64);
    src.fill(Qt::transparent);
    auto set = [&](int x, int y, quint16 r, quint16 g, quint16 bl, quint16 al) {
        reinterpret_cast<QRgba64*>(src.scanLine(y))[x] = QRgba64::fromRgba64(r, g, bl, al);
    };
    // Target pixel (1, 1) covers source rows and columns 1 and 2.
    set(1, 1, 65535, 0, 0, 65535);     // opaque red
    set(2, 1, 0, 0, 65535, 0);         // blue, fully transparent: no weight
    set(1, 2, 0, 0, 65535, 0);
    set(2, 2, 0, 65535, 0, 32768);     // half-transparent green
    const std::optional<QImage> out = ReduceByAreaAveraging(src, 16, 16);
    ASSERT_TRUE(out.has_value());
    ASSERT_EQ(out->size(), QSize(16, 16));
    const QRgba64 p = reinterpret_cast<const QRgba64*>(out->constScanLine(1))[1];
    EXPECT_EQ(p.red(), quint16(65535ull * 65535 / (65535 + 32768)));
    EXPECT_EQ(p.green(), quint16(65535ull * 32768 / (65535 + 32768)));
    EXPECT_EQ(p.blue(), 0);
    EXPECT_EQ(p.alpha(), quint16((65535 + 32768) / 4));
    // Pixel (0, 0) covers one transparent source pixel.
    EXPECT_EQ(reinterpret_cast<const QRgba64*>(out->constScanLine(0))[0].alpha(), 0);
    EXPECT_FALSE(ReduceByAreaAveraging(QImage(), 16, 16).has_value());
}

TEST(SymbolLevels, ButtonsScaleFromTheirUnscaledSizeOnly)
{
    TSpeedButton button;
    button.resize(25, 25);
    const QImage glyph = Pattern(16);
    button.SetGlyph(glyph);

    ApplyLevelToButton(&button, 1);
    EXPECT_EQ(button.size(), QSize(38, 38)); // 37.5 to the even neighbour
    EXPECT_EQ(Opaque(button.Glyph()), Keyed(Scale2x(glyph)));
    ApplyLevelToButton(&button, 2);
    EXPECT_EQ(button.size(), QSize(50, 50));
    EXPECT_EQ(Opaque(button.Glyph()), Keyed(Scale3x(glyph)));
    ApplyLevelToButton(&button, 0);
    EXPECT_EQ(button.size(), QSize(25, 25));
    EXPECT_EQ(button.Glyph(), glyph); // the unscaled copy, not a shrunk scaled one
    ApplyLevelToButton(&button, 1);
    ApplyLevelToButton(&button, 1);
    EXPECT_EQ(button.size(), QSize(38, 38));
}

TEST(SymbolLevels, LargeGlyphIsAveragedDownAtLevelZero)
{
    TSpeedButton button;
    const QImage glyph = Pattern(24);
    button.SetGlyph(glyph);
    ApplyLevelToButton(&button, 1); // the keeper is made at level 0, so come from another level
    EXPECT_EQ(button.Glyph().size(), QSize(24, 24));
    ApplyLevelToButton(&button, 0);
    ASSERT_EQ(button.Glyph().size(), QSize(16, 16));
    const QImage expected = Keyed(ReduceByAreaAveraging(glyph, 16, 16)->convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(Opaque(button.Glyph()), expected);
}

namespace {

struct Bar {
    QWidget tab;
    QList<TSymbolLeistenGroupBox*> groups;

    // Groups of n buttons each, 25 wide, without captions.
    explicit Bar(std::initializer_list<int> buttons)
    {
        int i = 0;
        for (int n : buttons) {
            auto* g = new TSymbolLeistenGroupBox(QString(), &tab);
            g->setObjectName(QStringLiteral("g%1").arg(i++));
            g->resize(10, 45);
            for (int k = 0; k < n; ++k)
                new TSpeedButton(g);
            groups << g;
        }
    }
    QList<QPoint> Positions() const
    {
        QList<QPoint> p;
        for (auto* g : groups)
            p << g->pos();
        return p;
    }
};

} // namespace

TEST(SymbolBarRows, GroupsFlowIntoRowsOfTheAvailableWidth)
{
    Bar bar({2, 1, 3});
    const LeistenLayout wide = PlaceGroups(bar.groups, 1000);
    EXPECT_EQ(wide.placed, 3);
    EXPECT_EQ(bar.groups[0]->width(), 56); // 2 x 25 + 6
    EXPECT_EQ(bar.Positions(), (QList<QPoint>{{0, 0}, {56, 0}, {87, 0}}));
    EXPECT_EQ(wide.height, 45);

    const LeistenLayout two = PlaceGroups(bar.groups, 100);
    EXPECT_EQ(bar.Positions(), (QList<QPoint>{{0, 0}, {56, 0}, {0, 45}}));
    EXPECT_EQ(two.height, 90);

    // Narrower than any group: one group per row.
    const LeistenLayout narrow = PlaceGroups(bar.groups, 10);
    EXPECT_EQ(bar.Positions(), (QList<QPoint>{{0, 0}, {0, 45}, {0, 90}}));
    EXPECT_EQ(narrow.height, 135);
}

TEST(SymbolBarRows, DisabledContextGroupKeepsItsPlace)
{
    Bar bar({1, 2, 1});
    bar.tab.show();
    TSymbolLeistenGroupBox* kontext = bar.groups[1];
    kontext->SetAutoHide(true);
    kontext->SetEnabled(true);
    PlaceGroups(bar.groups, 1000);
    const QList<QPoint> before = bar.Positions();
    kontext->SetEnabled(false);
    EXPECT_FALSE(kontext->isVisible());
    PlaceGroups(bar.groups, 1000);
    EXPECT_EQ(bar.Positions(), before);
    // Hidden by the user it gives its place up.
    kontext->SetVisible(false);
    PlaceGroups(bar.groups, 1000);
    EXPECT_EQ(bar.groups[2]->pos(), before[1]);
}

// Rows of nothing but disabled context groups would leave the strip tall
// and empty: they take no height until one of their groups comes on.
TEST(SymbolBarRows, ARowOfDisabledContextGroupsTakesNoHeight)
{
    // 81 px each at 100 px: one group per row.
    Bar bar({3, 3, 3, 3});
    bar.tab.show();
    for (auto* kontext : {bar.groups[1], bar.groups[2]})
        kontext->SetAutoHide(true);
    const LeistenLayout aus = PlaceGroups(bar.groups, 100);
    EXPECT_EQ(aus.placed, 4);
    EXPECT_EQ(aus.height, 90);
    EXPECT_EQ(bar.groups[3]->pos(), QPoint(0, 45));

    bar.groups[2]->SetEnabled(true);
    const LeistenLayout an = PlaceGroups(bar.groups, 100);
    EXPECT_EQ(an.height, 135);
    EXPECT_EQ(bar.groups[2]->pos(), QPoint(0, 45));
    EXPECT_EQ(bar.groups[3]->pos(), QPoint(0, 90));

    // Beside a shown group a disabled one keeps its place and its row.
    bar.groups[2]->SetEnabled(false);
    const LeistenLayout breit = PlaceGroups(bar.groups, 170);
    EXPECT_EQ(breit.height, 90);
    EXPECT_EQ(bar.groups[3]->pos(), QPoint(81, 45));
}

TEST(SymbolBarRows, ButtonsHiddenOrGroupsWithoutButtons)
{
    Bar bar({3, 0, 1});
    bar.groups[0]->findChildren<TSpeedButton*>()[1]->hide();
    const LeistenLayout r = PlaceGroups(bar.groups, 1000);
    EXPECT_EQ(r.placed, 2);
    EXPECT_EQ(bar.groups[0]->width(), 56);
    EXPECT_TRUE(bar.groups[1]->isHidden());
    EXPECT_EQ(bar.groups[2]->pos(), QPoint(56, 0));
    // A caption wider than the buttons widens the group.
    bar.groups[2]->setTitle(QStringLiteral(" Bemaßung und Texte "));
    PlaceGroups(bar.groups, 1000);
    EXPECT_GT(bar.groups[2]->width(), 31);
}

TEST(SymbolBarRows, GroupHeightsFollowTheLevelWithoutAccumulating)
{
    Bar bar({1});
    ApplyLevelToGroups(&bar.tab, 2);
    EXPECT_EQ(bar.groups[0]->height(), 75);
    ApplyLevelToGroups(&bar.tab, 1);
    EXPECT_EQ(bar.groups[0]->height(), 60);
    ApplyLevelToGroups(&bar.tab, 0);
    EXPECT_EQ(bar.groups[0]->height(), 45);
}

TEST(RedrawLock, NestsAndNeverGoesBelowZero)
{
    QWidget w;
    w.show();
    LockWindowRedraw(&w);
    LockWindowRedraw(&w);
    EXPECT_FALSE(w.updatesEnabled());
    UnlockWindowRedraw(&w);
    EXPECT_FALSE(w.updatesEnabled());
    UnlockWindowRedraw(&w);
    EXPECT_TRUE(w.updatesEnabled());
    UnlockWindowRedraw(&w);
    EXPECT_EQ(WindowRedrawLockDepth(&w), 0);
    LockWindowRedraw(&w);
    EXPECT_FALSE(w.updatesEnabled()); // one lock after the extra unlock still locks
    UnlockWindowRedraw(&w);
    // A window not shown is not touched.
    QWidget hidden;
    LockWindowRedraw(&hidden);
    EXPECT_TRUE(hidden.updatesEnabled());
    UnlockWindowRedraw(&hidden);
}

// Only the shown page of a tab control paints; a page switch, a window lock,
// a page added later or a page taken out never leave a shown widget frozen.
TEST(RedrawLock, OnlyTheShownPageOfATabControlPaints)
{
    QWidget fenster;
    auto* seiten = new QTabWidget(&fenster);
    NurGezeigteSeiteMalen(seiten);
    auto seite = [&](const char* name) {
        auto* s = new QWidget;
        new QLineEdit(s);
        seiten->addTab(s, QString::fromLatin1(name));
        return s;
    };
    QWidget* a = seite("A");
    QWidget* b = seite("B");
    auto malt = [](QWidget* s) { return s->updatesEnabled() && s->findChild<QLineEdit*>()->updatesEnabled(); };
    // Before the window is shown, as while it is.
    EXPECT_TRUE(malt(a));
    EXPECT_FALSE(b->updatesEnabled());
    seiten->setCurrentWidget(b);
    EXPECT_TRUE(malt(b));
    EXPECT_FALSE(a->updatesEnabled());

    fenster.show();
    QWidget* c = seite("C");
    EXPECT_FALSE(c->updatesEnabled());
    {
        WindowRedrawLock sperre(&fenster);
        seiten->setCurrentWidget(c);
        EXPECT_FALSE(c->updatesEnabled());
    }
    EXPECT_TRUE(malt(c));
    EXPECT_FALSE(b->updatesEnabled());
    EXPECT_TRUE(fenster.updatesEnabled());

    // Taken out while hidden, shown on its own.
    seiten->removeTab(seiten->indexOf(a));
    a->setParent(nullptr);
    a->show();
    EXPECT_TRUE(malt(a));
    delete a;
}

// --- in the main window ------------------------------------------------------------

class ToolTabs : public MassenFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ToolTabs, DefaultHeightPerLevel)
{
    UserSettings.poSymbolGroesse = GetParam().first;
    auto form = NewForm();
    EXPECT_EQ(form->LeistenHoehe(), GetParam().second);
    EXPECT_EQ(form->PageControl2->height(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Levels, ToolTabs,
                         ::testing::Values(std::pair{0, 73}, std::pair{1, 88}, std::pair{2, 103}, std::pair{7, 88}));

using ToolTabSwitch = MassenFixture;

TEST_F(ToolTabSwitch, FunktionenShowsTheBarsAndRestoresItsViewAngles)
{
    auto form = NewForm();
    form->resize(1161, 738);
    form->show();
    form->PageControl2->setCurrentWidget(form->SymbolleistenTab);
    EXPECT_TRUE(form->gbAllgemein->isVisible());
    EXPECT_TRUE(form->ExitButton->isVisible());
    // The tab is as high as its rows of shown bars, plus the tabs: those shown
    // only while enabled keep their place beside them, but open no row of
    // their own.
    int unten = 0;
    for (auto* g : form->SymbolleistenTab->findChildren<TSymbolLeistenGroupBox*>(Qt::FindDirectChildrenOnly))
        if (g->IsVisibleSet())
            unten = std::max(unten, g->geometry().bottom() + 1);
    EXPECT_GT(unten, 0);
    EXPECT_EQ(form->LeistenHoehe(), std::max(unten, form->gbAllgemein->height()) + 28);
    EXPECT_TRUE(LogText().contains(QStringLiteral("DEBUG - DIAG Leiste ")));
    SichtAlpha = 10;
    SichtBeta = -30;
    SichtGamma = 20;
    form->PageControl2->setCurrentWidget(form->TabSheet4);
    EXPECT_EQ(SichtAlpha, -90);
    EXPECT_EQ(SichtBeta, -90);
    EXPECT_EQ(SichtGamma, 45);
    EXPECT_FALSE(form->gbAllgemein->isVisible());
    form->PageControl2->setCurrentWidget(form->TabSheet3);
    EXPECT_EQ(SichtBeta, -90); // top view
    form->PageControl2->setCurrentWidget(form->SymbolleistenTab);
    EXPECT_EQ(SichtAlpha, 10);
    EXPECT_EQ(SichtBeta, -30);
    EXPECT_EQ(SichtGamma, 20);
    EXPECT_EQ(form->PageControl1->currentWidget(), form->Testvyk);
}

TEST_F(ToolTabSwitch, InputTabsReturnToTheirRememberedPage)
{
    auto form = NewForm();
    // The input pages sit before and after the 3D page.
    ASSERT_EQ(form->PageControl1->indexOf(form->Testvyk), 12);
    form->PageControl2->setCurrentWidget(form->TabSheet4);
    EXPECT_EQ(form->PageControl1->currentIndex(), 14);
    form->PageControl1->setCurrentIndex(17); // another dormer page
    form->PageControl2->setCurrentWidget(form->TabSheet3);
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
    form->PageControl2->setCurrentWidget(form->TabSheet4);
    EXPECT_EQ(form->PageControl1->currentIndex(), 17);
    form->PageControl2->setCurrentWidget(form->TabSheet14);
    EXPECT_EQ(form->PageControl1->currentIndex(), 26);
    form->PageControl1->setCurrentIndex(25); // counts for the roof types
    form->PageControl2->setCurrentWidget(form->TabSheet4);
    form->PageControl2->setCurrentWidget(form->TabSheet3);
    EXPECT_EQ(form->PageControl1->currentIndex(), 25);
}

TEST_F(ToolTabSwitch, ContextGroupChangeRelaysOnlyOnFunktionen)
{
    auto form = NewForm();
    form->resize(1161, 738);
    form->show();
    form->PageControl2->setCurrentWidget(form->SymbolleistenTab);
    // A context group that gets a button takes part; disabling keeps its place.
    auto* b = new TSpeedButton(form->gbBemassung);
    b->resize(25, 25);
    form->SymbolLeistenAnsichtClick(nullptr);
    EXPECT_TRUE(form->gbBemassung->AutoHide());
    form->gbBemassung->SetEnabled(true);
    const QPoint at = form->gbBemassung->pos();
    EXPECT_TRUE(form->gbBemassung->isVisible());
    form->gbBemassung->SetEnabled(false);
    EXPECT_FALSE(form->gbBemassung->isVisible());
    EXPECT_EQ(form->gbBemassung->pos(), at);
    // On another tab a change of state lays nothing out.
    form->PageControl2->setCurrentWidget(form->TabSheet3);
    form->gbBemassung->SetEnabled(true);
    EXPECT_FALSE(form->gbBemassung->isVisible());
}
