// Form styling: title bars, group boxes, bold buttons, symbol glyphs and
// the red buttons over cancel and close buttons.
#include "WidgetTestSupport.h"
#include "foundation/ui/BaseFormU.h"
#include "foundation/ui/MaskenStilU.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Brackets each test body with its own initialization and finalization. The forms are locals of
// the test body, so they are already destroyed when TearDown runs; a form kept as a fixture member
// would outlive the finalization.
class MaskenStil : public ::testing::Test {
protected:
    void SetUp() override { MaskenStilInitialization(); }
    void TearDown() override { MaskenStilFinalization(); }
};

// Finds the bar by its object name, then the first label inside it. Null means no bar or a bar
// without a label: the test for windows without a title bar expects null, the others assert a
// label before reading it.
QLabel* TitleLabel(QWidget* form)
{
    auto* bar = form->findChild<QWidget*>(QStringLiteral("MaskenTitelzeile"));
    return bar ? bar->findChild<QLabel*>() : nullptr;
}

// Looks a red button up by the address of the button it covers, because the overlay is a sibling
// of that button and not its child. Null is an ordinary result here and means that the button has
// no overlay.
TRoterKnopf* OverlayOf(const QAbstractButton* button)
{
    for (TRoterKnopf* k : RedButtons())
        if (k->CoveredButton() == button)
            return k;
    return nullptr;
}

// The bar is added during show(), so the form is built first and measured afterwards. Its 42
// pixels go onto the height (200 + 42 = 242) and onto each child's y: the label moves from 10 to
// 52 and the button from 40 to 82, which leaves their distance at 30.
TEST_F(MaskenStil, DialogGetsATitleBarWithTheTrimmedCaptionAndGrows)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("  Dachdaten & Maße  "));
    dialog.resize(400, 200);
    auto* first = new QLabel(QStringLiteral("Länge"), &dialog);
    first->setGeometry(10, 10, 80, 20);
    auto* second = new QPushButton(QStringLiteral("Weiter"), &dialog);
    second->setGeometry(10, 40, 120, 25);
    dialog.show();

    auto* bar = dialog.findChild<QWidget*>(QStringLiteral("MaskenTitelzeile"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->height(), 42);
    EXPECT_EQ(bar->width(), dialog.width());
    QLabel* label = TitleLabel(&dialog);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Dachdaten & Maße"));
    EXPECT_EQ(label->font().pixelSize(), 20);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->pos(), QPoint(12, 8));
    EXPECT_EQ(dialog.height(), 242);
    EXPECT_EQ(first->y(), 52);
    EXPECT_EQ(second->y() - first->y(), 30);

    // Styled once per window.
    dialog.hide();
    // A second show must find the window already styled. Adding the bar again would give two bars
    // and a height of 284.
    dialog.show();
    EXPECT_EQ(dialog.findChildren<QWidget*>(QStringLiteral("MaskenTitelzeile")).size(), 1);
    EXPECT_EQ(dialog.height(), 242);
}

TEST_F(MaskenStil, AFixedSizeDialogGrowsByItsTitleBarSoItsButtonsStayInside)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Dachdurchdringungen"));
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setGeometry(180, 140, 81, 27);
    // This pins minimum and maximum height to 180, so the styling has to raise both limits to make
    // room for the bar. The check on equal limits makes sure that the dialog is still of fixed
    // size afterwards.
    dialog.setFixedSize(367, 180);
    dialog.show();
    EXPECT_EQ(dialog.height(), 222);
    EXPECT_EQ(dialog.minimumHeight(), dialog.maximumHeight());
    // 140 + 42 = 182, and with a height of 27 the button ends on row 208. The grown dialog ends on
    // row 221; at its former height it would end on row 179 and cut the button off.
    EXPECT_EQ(ok->y(), 182);
    EXPECT_LE(ok->geometry().bottom(), dialog.rect().bottom());
}

TEST_F(MaskenStil, LaidOutDialogMakesRoomThroughItsLayout)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Mit Layout"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QStringLiteral("Inhalt"));
    // Adding the label makes it a child of the dialog, which then owns it.
    layout->addWidget(label);
    dialog.show();
    QApplication::processEvents();
    // Only a lower bound, because the layout may put its own margin between the bar and the label.
    EXPECT_GE(label->y(), 42);
}

// The bar's room comes from the screen while there is some; a laid-out
// form that already fills the screen's height gives it from its contents.
TEST_F(MaskenStil, ALaidOutDialogGrowsByItsTitleBarOnlyWithinTheScreen)
{
    const int frei = QGuiApplication::primaryScreen()->availableGeometry().height() - 40;
    // Height before and after the show. With 20 pixels left below the limit the dialog grows by
    // just those 20, and the other 22 of the bar's 42 come out of the contents; at the limit it
    // does not grow at all.
    const struct {
        int vorher, nachher;
    } faelle[] = {{200, 242}, {frei - 42, frei}, {frei - 20, frei}, {frei, frei}};
    // Each case needs a new dialog, as a window is styled only once and would keep the height of
    // the case before.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.vorher);
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Mit Layout"));
        auto* layout = new QVBoxLayout(&dialog);
        auto* ok = new QPushButton(QStringLiteral("OK"));
        // The stretch pushes the button to the bottom edge, where it would be the first thing to
        // drop out of the dialog if the contents did not give up the missing height.
        layout->addStretch(1);
        layout->addWidget(ok);
        dialog.resize(400, f.vorher);
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(dialog.height(), f.nachher);
        EXPECT_LE(ok->geometry().bottom(), dialog.rect().bottom());
    }
}

// Being styled and having a title bar are separate results: each of these windows counts as styled
// after its show, yet none has a bar. The blank caption belongs here because captions are trimmed,
// which leaves nothing to display.
TEST_F(MaskenStil, SomeWindowsGetNoTitleBar)
{
    auto blank = std::make_unique<QDialog>();
    blank->setWindowTitle(QStringLiteral("   "));
    auto tool = std::make_unique<QDialog>(nullptr, Qt::Tool);
    tool->setWindowTitle(QStringLiteral("Werkzeug"));
    auto frameless = std::make_unique<QDialog>(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    frameless->setWindowTitle(QStringLiteral("Ohne Rand"));
    auto main = std::make_unique<QMainWindow>();
    main->setWindowTitle(QStringLiteral("Hubrin"));
    auto message = std::make_unique<QMessageBox>(QMessageBox::Information, QStringLiteral("Hinweis"),
                                                 QStringLiteral("Text"), QMessageBox::Ok | QMessageBox::Cancel);
    auto input = std::make_unique<QInputDialog>();
    input->setWindowTitle(QStringLiteral("Eingabe"));
    for (QWidget* w : std::initializer_list<QWidget*>{blank.get(), tool.get(), frameless.get(), main.get(),
                                                       message.get(), input.get()}) {
        w->show();
        EXPECT_TRUE(IsStyled(w)) << w->metaObject()->className();
        EXPECT_EQ(TitleLabel(w), nullptr) << w->metaObject()->className();
        w->hide();
    }
    // Buttons in the message box's button box get no red button.
    for (QAbstractButton* b : message->buttons())
        EXPECT_EQ(OverlayOf(b), nullptr);
}

TEST_F(MaskenStil, LongCaptionShrinksTheLabelDownTo13AtMost)
{
    // A caption that fits at 17 pixels but not at 20.
    const QString medium = QStringLiteral("Überschrift etwas breit");
    QFont at17;
    at17.setPixelSize(17);
    at17.setBold(true);
    // The label has the window's width less 28 pixels for its text. Adding 28 to the text's width
    // at 17 pixels makes that size fit exactly, whatever font the platform supplies, so the label
    // must end below 20 but above the minimum of 13.
    const int mediumWidth = QFontMetrics(at17).horizontalAdvance(medium) + 28;
    const struct {
        int width;
        QString caption;
        bool shrunk;
        bool atMinimum;
    } cases[] = {
        {600, QStringLiteral("Kurz"), false, false},
        {mediumWidth, medium, true, false},
        {120, QStringLiteral("Eine sehr lange Überschrift, die nie in dieses schmale Fenster passt"), true, true},
    };
    for (const auto& c : cases) {
        QDialog dialog;
        dialog.setWindowTitle(c.caption);
        dialog.resize(c.width, 100);
        dialog.show();
        QLabel* label = TitleLabel(&dialog);
        ASSERT_NE(label, nullptr);
        const int px = label->font().pixelSize();
        EXPECT_GE(px, 13) << c.caption.toStdString();
        EXPECT_LE(px, 20) << c.caption.toStdString();
        EXPECT_EQ(px < 20, c.shrunk) << c.caption.toStdString();
        EXPECT_EQ(px == 13, c.atMinimum) << c.caption.toStdString();
        // At the minimum size the text may still be wider than its room: the last case offers 120
        // - 28 = 92 pixels for a whole sentence. Fitting is therefore demanded only of the larger
        // sizes.
        if (!c.atMinimum) {
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), c.width - 28) << c.caption.toStdString();
        }
    }
}

// The larger bold caption takes room from a box's contents. A box whose children fitted before
// grows to make up for it, while one whose child already stuck out keeps its height.
TEST_F(MaskenStil, GroupBoxGrowsOnlyWhenItsChildrenFittedBefore)
{
    QWidget form;
    form.resize(400, 400);
    auto* full = new QGroupBox(QStringLiteral("Voll"), &form);
    full->setGeometry(10, 10, 200, 100);
    auto* fullChild = new QLabel(QStringLiteral("unten"), full);
    const QRect client = full->contentsRect();
    fullChild->setGeometry(10, client.bottom() - 19, 100, 20); // ends on the client's last line

    auto* small = new QGroupBox(QStringLiteral("Zu klein"), &form);
    small->setGeometry(10, 200, 200, 60);
    auto* smallChild = new QLabel(QStringLiteral("ragt heraus"), small);
    // Covers rows 50 to 89 in a box only 60 high, so this child does not fit even before the
    // styling.
    smallChild->setGeometry(10, 50, 100, 40);

    auto* untitled = new QGroupBox(&form);
    untitled->setGeometry(250, 10, 100, 100);
    // Taken before the show, as the unstyled font against which the two extra points of the titled
    // box are measured.
    const QFont plain = untitled->font();

    // Both distances are measured before the show and compared after it. Together they prove that
    // the child moved down with the contents and that the box grew by the same amount, not merely
    // that it got taller.
    const int fullGap = full->contentsRect().bottom() - fullChild->geometry().bottom();
    const int fullTop = fullChild->y() - full->contentsRect().top();
    form.show();

    EXPECT_TRUE(full->font().bold());
    EXPECT_EQ(full->font().pointSize(), plain.pointSize() + 2);
    EXPECT_FALSE(fullChild->font().bold()); // children keep their look
    EXPECT_GT(full->height(), 100);
    EXPECT_EQ(full->contentsRect().bottom() - fullChild->geometry().bottom(), fullGap);
    EXPECT_EQ(fullChild->y() - full->contentsRect().top(), fullTop);
    EXPECT_EQ(small->height(), 60);
    EXPECT_FALSE(untitled->font().bold());
}

// A panel put into a window after its first show looks like one that was
// there at the show; once, however often it is asked.
TEST_F(MaskenStil, APanelPlacedLaterLooksLikeOneThatWasThere)
{
    QWidget form;
    auto* spalte = new QVBoxLayout(&form);
    auto panel = [] {
        auto* p = new QWidget;
        auto* zeilen = new QVBoxLayout(p);
        zeilen->addWidget(new QGroupBox(QStringLiteral("Adressen")));
        zeilen->addWidget(new QPushButton(QStringLiteral("Neue Anschrift")));
        return p;
    };
    // Two identical panels take the two routes: this one is in the window when it is shown, the
    // other is added to the visible window and has to be styled by StyleEmbedded itself.
    QWidget* frueh = panel();
    spalte->addWidget(frueh);
    StyleEmbedded(frueh); // before the show: the window's styling reaches it
    form.show();
    QWidget* spaet = panel();
    spalte->addWidget(spaet);
    StyleEmbedded(spaet);
    // The repeated call must change nothing. If it enlarged the group box's font once more, the
    // fonts of the two panels would differ below.
    StyleEmbedded(spaet);
    for (const char* art : {"QGroupBox", "QPushButton"}) {
        // Returns the font of the first descendant of the given class or of a class derived from
        // it. If there is none, the default font comes back.
        const auto finde = [art](QWidget* p) {
            for (QWidget* w : p->findChildren<QWidget*>())
                if (w->inherits(art))
                    return w->font();
            return QFont();
        };
        EXPECT_TRUE(finde(frueh).bold()) << art;
        EXPECT_EQ(finde(spaet), finde(frueh)) << art;
    }
}

TEST_F(MaskenStil, AGroupBoxWidensToItsBoldCaptionAndItsPageFollows)
{
    QWidget form;
    form.resize(600, 400);
    auto* seite = new QWidget(&form);
    seite->setMinimumSize(300, 200);
    // The blanks at both ends are part of the caption and are measured with it below.
    const QString titel = QString::fromUtf8(" Ausführung des Traufabschnittes ");
    auto* eng = new QGroupBox(titel, seite);
    eng->setGeometry(100, 8, 120, 100);
    auto* weit = new QGroupBox(QStringLiteral("Kurz"), seite);
    weit->setGeometry(10, 120, 200, 60);
    form.show();
    ASSERT_TRUE(eng->font().bold());
    const int noetig = eng->fontMetrics().horizontalAdvance(titel);
    EXPECT_GT(eng->width(), noetig);
    EXPECT_EQ(eng->x(), 100);
    // The box keeps its x of 100 and grows to the right only, so its right edge may pass the
    // page's minimum width of 300. The page's minimum has to follow, or the end of the box could
    // be cut off.
    EXPECT_GT(seite->minimumWidth(), eng->geometry().right());
    EXPECT_EQ(weit->width(), 200); // a caption that fits changes nothing
}

// A dialog of 500 by 300 without a layout, to which buttons are added at fixed places. The form
// owns the buttons, so the returned pointers are valid only as long as the ButtonForm lives.
struct ButtonForm {
    QDialog form;
    QPushButton* Add(const QString& caption, int x, int y, int w = 100)
    {
        auto* b = new QPushButton(caption, &form);
        b->setGeometry(x, y, w, 25);
        return b;
    }
    ButtonForm() { form.resize(500, 300); }
};

// Two things lead to a red button: a caption that matches regardless of case and ampersand, or the
// kind bkCancel. Buttons placed by a button box or a layout get none, even with a matching
// caption.
TEST_F(MaskenStil, CancelAndCloseButtonsGetARedButton)
{
    ButtonForm f;
    const struct {
        const char* caption;
        bool overlay;
    } cases[] = {
        {"Abbrechen", true}, {"&Schließen", true}, {"abbrechen", true}, {"Abbruch", false}, {"OK", false},
    };
    QList<QPushButton*> buttons;
    int y = 10;
    // y grows before it is used, so the buttons lie at 40, 70, 100, 130 and 160. The list keeps
    // the order of the cases, which lets the check below use one index for both.
    for (const auto& c : cases)
        buttons << f.Add(QString::fromUtf8(c.caption), 10, y += 30);
    auto* bitCancel = new TBitBtn(bkCancel, &f.form);
    // The caption differs from the expected display text on purpose: the red button of a bkCancel
    // button shows "Abbrechen" and not the button's own text.
    bitCancel->setText(QStringLiteral("Cancel"));
    bitCancel->setGeometry(200, 10, 100, 25);
    auto* boxed = new QDialogButtonBox(QDialogButtonBox::Cancel, &f.form);
    boxed->setGeometry(200, 60, 200, 40);
    boxed->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    auto* panel = new QWidget(&f.form);
    panel->setGeometry(200, 120, 200, 50);
    auto* laidOut = new QPushButton(QStringLiteral("Abbrechen"));
    (new QHBoxLayout(panel))->addWidget(laidOut);
    f.form.show();

    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(OverlayOf(buttons[i]) != nullptr, cases[i].overlay) << cases[i].caption;
    ASSERT_NE(OverlayOf(bitCancel), nullptr);
    EXPECT_EQ(OverlayOf(bitCancel)->DisplayText(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(OverlayOf(buttons[1])->DisplayText(), QStringLiteral("Schließen"));
    EXPECT_EQ(OverlayOf(boxed->button(QDialogButtonBox::Cancel)), nullptr);
    EXPECT_EQ(OverlayOf(laidOut), nullptr);

    TRoterKnopf* overlay = OverlayOf(buttons[0]);
    EXPECT_EQ(overlay->geometry(), buttons[0]->geometry());
    EXPECT_EQ(overlay->parentWidget(), buttons[0]->parentWidget());
    EXPECT_TRUE(overlay->isVisible());

    // It follows its button and goes with it.
    buttons[0]->setGeometry(20, 200, 140, 30);
    EXPECT_EQ(overlay->geometry(), QRect(20, 200, 140, 30));
    buttons[0]->hide();
    EXPECT_FALSE(overlay->isVisible());
    buttons[0]->show();
    EXPECT_TRUE(overlay->isVisible());
    const int before = int(RedButtons().size());
    delete buttons[0];
    // Delivers pending deferred deletions at once. Without an event loop running, an overlay
    // removed through deleteLater would otherwise still be counted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(int(RedButtons().size()), before - 1);
}

// The overlay takes the mouse in place of the button it covers and passes a click on. One spy
// counts across all three attempts, so the count must stay at 1 after the first.
TEST_F(MaskenStil, RedButtonClicksItsButtonOnlyWhenEnabledAndReleasedInside)
{
    ButtonForm f;
    QPushButton* cancel = f.Add(QStringLiteral("Abbrechen"), 10, 10);
    f.form.show();
    TRoterKnopf* overlay = OverlayOf(cancel);
    ASSERT_NE(overlay, nullptr);
    QSignalSpy clicked(cancel, &QPushButton::clicked);
    const QPoint inside = overlay->rect().center();

    EXPECT_EQ(overlay->FillColor(), QColor(208, 0, 0));
    QTest::mousePress(overlay, Qt::LeftButton, {}, inside);
    EXPECT_EQ(overlay->FillColor(), QColor(160, 0, 0));
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicked.count(), 1);

    QTest::mousePress(overlay, Qt::LeftButton, {}, inside);
    // 20 pixels beyond the right edge: the press is given up without a click, and the pressed
    // state must still be cleared.
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, QPoint(overlay->width() + 20, inside.y()));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(overlay->Pressed());

    cancel->setEnabled(false);
    EXPECT_EQ(overlay->FillColor(), QColor(0xC0, 0x80, 0x80)); // 0x8080C0 as BGR
    // Checks the painted result as well as the reported colour. The sample lies 8 pixels below the
    // centre, on row 20 of 25, clear of the middle where a centred caption would be.
    EXPECT_EQ(overlay->grab().toImage().pixelColor(inside + QPoint(0, 8)), QColor(0xC0, 0x80, 0x80));
    QTest::mousePress(overlay, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(MaskenStil, RedButtonOfABitButtonEndsTheModalDialog)
{
    QDialog dialog;
    dialog.resize(300, 100);
    auto* cancel = new TBitBtn(bkCancel, &dialog);
    cancel->setGeometry(10, 10, 100, 25);
    // Must exist before exec(), which does not return until the dialog has ended. The click goes
    // from the overlay to the covered button, and that button's kind ends the dialog with
    // Rejected.
    ModalAnswer answer([&](QWidget*) {
        TRoterKnopf* overlay = OverlayOf(cancel);
        ASSERT_NE(overlay, nullptr);
        QTest::mouseClick(overlay, Qt::LeftButton, {}, overlay->rect().center());
    });
    InitBitBtns(&dialog);
    EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));
    EXPECT_TRUE(answer.Shown());
}

// Needs no fixture, since SymbolForCaption works from the caption alone. "Neu laden" has a symbol
// and "Erneuern" has none, so a key word inside a longer word does not count; "Import/Export"
// names two actions and still gives one symbol.
TEST(MaskenSymbole, CaptionsNamingAnActionGiveTheirSymbol)
{
    const struct {
        const char* caption;
        char32_t symbol;
    } cases[] = {
        {"Speichern unter ...", 0x1F4BE}, {"Ja", 0x2714},      {"&OK", 0x2714},      {"Neu laden", 0x271A},
        {"Erneuern", 0},                  {"&Löschen", 0x2716}, {"PDF-Export", 0x1F4C4}, {"Import/Export", 0x21E9},
        {"<< Zurück", 0x25C0},            {"Übernehmen", 0x2714}, {"", 0},            {"Abbruch", 0},
    };
    for (const auto& c : cases) {
        // Goes through UCS-4 because symbols such as 0x1F4BE exceed 16 bits and take two QChars. A
        // 0 in the table stands for an empty result.
        const QString expected = c.symbol ? QString::fromUcs4(&c.symbol, 1) : QString();
        EXPECT_EQ(SymbolForCaption(QString::fromUtf8(c.caption)), expected) << c.caption;
    }
}

TEST_F(MaskenStil, PlainBitButtonsGetASymbolGlyph)
{
    QDialog form;
    form.resize(500, 200);
    auto make = [&](TBitBtnKind kind, const QString& caption, int y) {
        auto* b = new TBitBtn(kind, &form);
        b->setText(caption);
        b->setGeometry(10, y, 200, 28);
        return b;
    };
    TBitBtn* save = make(bkCustom, QStringLiteral("Speichern unter ..."), 10);
    TBitBtn* yes = make(bkCustom, QStringLiteral("Ja"), 45);
    // This caption has a symbol of its own in the table above, yet the button stays without an
    // icon: the glyph is given to bkCustom buttons, and this one is bkOK.
    TBitBtn* ok = make(bkOK, QStringLiteral("Übernehmen"), 80);
    TBitBtn* withIcon = make(bkCustom, QStringLiteral("Löschen"), 115);
    QPixmap own(8, 8);
    own.fill(Qt::green);
    // "Löschen" would get a symbol too, but an icon that is already set must survive the show. The
    // green pixel read back proves that it was not replaced.
    withIcon->setIcon(QIcon(own));
    TBitBtn* plain = make(bkCustom, QStringLiteral("Eigenschaften"), 150);
    form.show();

    EXPECT_FALSE(save->icon().isNull());
    EXPECT_EQ(save->iconSize(), QSize(18, 18));
    EXPECT_FALSE(yes->icon().isNull());
    EXPECT_TRUE(ok->icon().isNull());
    EXPECT_EQ(withIcon->icon().pixmap(8, 8).toImage().pixelColor(4, 4), QColor(Qt::green));
    EXPECT_TRUE(plain->icon().isNull());
}

// Bold text is wider, so a button turns bold if it has the room or can widen to the right.
// Otherwise both its font and its width stay as they were.
TEST_F(MaskenStil, ButtonCaptionsTurnBoldOnlyWhereTheyFit)
{
    ButtonForm f;
    QPushButton* roomy = f.Add(QStringLiteral("Weiter"), 10, 10, 150);
    // Covers x 10 to 69, and the neighbour starts at 72, which leaves two pixels to widen into.
    // The same caption at y 90 has nothing beside it and can grow.
    QPushButton* tight = f.Add(QStringLiteral("Eine sehr lange Beschriftung"), 10, 50, 60);
    f.Add(QStringLiteral("Nachbar"), 72, 50, 100); // blocks widening to the right
    QPushButton* widened = f.Add(QStringLiteral("Eine sehr lange Beschriftung"), 10, 90, 60);
    f.form.show();

    EXPECT_TRUE(roomy->font().bold());
    EXPECT_FALSE(tight->font().bold());
    EXPECT_EQ(tight->width(), 60);
    EXPECT_TRUE(widened->font().bold());
    EXPECT_GT(widened->width(), 60);
    EXPECT_EQ(widened->x(), 10);
}

} // namespace
