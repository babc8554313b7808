/*
 * Restyles form windows when they are first shown. A filter on the application catches the Show
 * event and calls StyleForm, which adds a title bar, then enlarges group box captions, then treats
 * the buttons: bold text, symbols and red covers over cancel buttons. The order counts, as the
 * first two steps move and resize controls that the button step measures against. A property marks
 * what has been styled, so nothing grows twice; StyleEmbedded does the same for a panel inside a
 * window already styled. The filter object and the list of red covers are shared by the whole
 * program.
 */
#include "foundation/ui/MaskenStilU.h"

#include "foundation/ui/BaseFormU.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <array>
#include <cctype>

namespace {

constexpr int kTitleBarHeight = 42;
// Room left and right of a group box caption.
constexpr int kGroupBoxTitelRand = 10;
// Dynamic property set on a form or panel by StyleForm and StyleEmbedded and read by IsStyled.
const char kStyledProperty[] = "maskenStilGestylt";

QList<TRoterKnopf*>& redButtonsRef()
{
    static QList<TRoterKnopf*> list;
    return list;
}

// Comparisons of captions ignore the case of ASCII letters only.
bool SameTextAscii(const QString& a, const QString& b)
{
    // Equal lengths also make the index valid for both strings in the loop.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        QChar x = a[i], y = b[i];
        // Other letters must match exactly: "SCHLIEßEN" equals "Schließen", but "ZURÜCK" does not
        // equal "zurück".
        if (x.unicode() < 128)
            x = QChar(QLatin1Char(char(std::tolower(x.unicode()))));
        if (y.unicode() < 128)
            y = QChar(QLatin1Char(char(std::tolower(y.unicode()))));
        if (x != y)
            return false;
    }
    return true;
}

bool LayoutContains(const QLayout* layout, const QWidget* w)
{
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w)
            return true;
        // Follows nested layouts but not the layouts of child widgets, so the question is whether
        // this one widget's layout tree places w.
        if (item->layout() && LayoutContains(item->layout(), w))
            return true;
    }
    return false;
}

// Placed by its parent's layout (the old automatic child layout).
bool IsLaidOut(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    return parent && LayoutContains(parent->layout(), w);
}

// Returns the direct children as a list of its own, so callers may add, raise or move children
// while they loop over it; StyleButtons creates red covers that way. Child windows such as dialogs
// are left out, as they are styled on their own.
QList<QWidget*> ChildWidgets(const QWidget* w)
{
    QList<QWidget*> result;
    for (QObject* child : w->children())
        if (auto* cw = qobject_cast<QWidget*>(child); cw && !cw->isWindow())
            result << cw;
    return result;
}

// Check boxes and radio buttons are abstract buttons too, but they are not styled.
bool IsStyleButton(const QObject* o)
{
    return qobject_cast<const QPushButton*>(o) || qobject_cast<const QToolButton*>(o);
}

// Windows the library shows in place of the platform's own dialogs are no
// forms of the program.
bool IsPlatformDialog(const QWidget* w)
{
    // The test goes by class name, which covers derived classes and needs none of their headers.
    for (const char* name : {"QFileDialog", "QColorDialog", "QFontDialog", "QAbstractPrintDialog", "QPageSetupDialog"})
        if (w->inherits(name))
            return true;
    return false;
}

bool IsFormWindow(const QWidget* w)
{
    // Popups, tooltips and splash screens are windows as well, but of other types, and so stay
    // unstyled.
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool) && !IsPlatformDialog(w);
}

bool NeedsTitleBar(const QWidget* form)
{
    if (IsMainForm(form) || form->windowTitle().trimmed().isEmpty())
        return false;
    if (form->windowType() == Qt::Tool || (form->windowFlags() & Qt::FramelessWindowHint))
        return false;
    if (form->inherits("QMessageBox") || form->inherits("QInputDialog"))
        return false;
    const QLatin1String className(form->metaObject()->className());
    // Compares the exact class, unlike inherits() above: a class derived from one of these would
    // get a title bar.
    for (const char* name : {"TPromptDialog", "TQuestionDlg", "TRueckmeldungForm", "TInfoForm"})
        if (className == QLatin1String(name))
            return false;
    return true;
}

// Keeps the title bar as wide as its form.
class TitleBarFollower : public QObject {
public:
    // Owned by the bar, so the filter ends with the bar it moves.
    TitleBarFollower(QWidget* form, QWidget* bar) : QObject(bar), m_bar(bar) { form->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_bar->setGeometry(0, -1, static_cast<QWidget*>(watched)->width(), kTitleBarHeight);
        return false;
    }

private:
    QWidget* m_bar;
};

void AddTitleBar(QWidget* form)
{
    QLayout* layout = form->layout();
    struct Placed {
        QWidget* w;
        QRect bounds;
    };
    // Noted before the form grows and before the bar exists. Children placed by hand later go to
    // these bounds plus the bar's height, wherever a resize may have put them, and the bar itself
    // is not among them.
    QList<Placed> placed;
    for (QWidget* child : ChildWidgets(form))
        if (!LayoutContains(layout, child))
            placed.append({child, child->geometry()});

    // A form whose layout sets its size grows by the layout's margin alone.
    const bool autoSize = layout && layout->sizeConstraint() == QLayout::SetFixedSize;
    if (!autoSize) {
        // A fixed height ignores resize: its lowest controls would be cut off.
        const int hoehe = form->height() + kTitleBarHeight;
        // Equal limits mean a fixed height, so the limits themselves must move: 300 becomes 342.
        if (form->minimumHeight() == form->maximumHeight())
            form->setFixedHeight(hoehe);
        else if (layout)
            // A layout gives the bar's room from the contents once the screen has none.
            GroesseAufBildschirm(*form, {form->width(), hoehe});
        else
            form->resize(form->width(), hoehe);
    }

    auto* bar = new QFrame(form);
    bar->setObjectName(QStringLiteral("MaskenTitelzeile"));
    bar->setFrameShape(QFrame::NoFrame);
    bar->setAutoFillBackground(true);
    bar->setGeometry(0, -1, form->width(), kTitleBarHeight);
    new TitleBarFollower(form, bar);

    auto* label = new QLabel(form->windowTitle().trimmed(), bar);
    // Otherwise the label could take a title that looks like markup for rich text.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(20);
    font.setBold(true);
    // Shrinks the font from 20 pixels until the title fits, at 400 wide within 372, but not below
    // 13. A title still too long then is cut off at the edge of the bar.
    while (QFontMetrics(font).horizontalAdvance(label->text()) > form->width() - 28 && font.pixelSize() > 13)
        font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
    label->move(12, 8);
    label->adjustSize();

    // A child at y = 10 ends at 52.
    for (const Placed& p : placed)
        p.w->setGeometry(p.bounds.translated(0, kTitleBarHeight));
    if (layout) {
        // Laid-out children are moved through the margin, since the layout would undo any geometry
        // set on them directly.
        QMargins m = layout->contentsMargins();
        m.setTop(m.top() + kTitleBarHeight);
        layout->setContentsMargins(m);
    }
    bar->show();
    bar->raise();
}

void StyleGroupBoxes(QWidget* control)
{
    // Inner boxes come first, so the outer box is measured against the sizes they have grown to.
    for (QWidget* child : ChildWidgets(control))
        StyleGroupBoxes(child);
    auto* box = qobject_cast<QGroupBox*>(control);
    if (!box || box->inherits("TSymbolLeistenGroupBox") || box->title().isEmpty())
        return;
    // Taken with the old font; compared below with the area left under the larger caption.
    const QRect before = box->contentsRect();
    // The children keep their own look.
    for (QWidget* child : ChildWidgets(box))
        if (!child->testAttribute(Qt::WA_SetFont)) {
            QFont own = child->font();
            // Marks every font property as the child's own, so the larger bold font set on the box
            // is not inherited. For StyleButtons these children then count as having their own
            // font.
            own.setResolveMask(QFont::AllPropertiesResolved);
            child->setFont(own);
        }
    QFont font = box->font();
    // A font set in pixels reports a point size of -1; it is treated as 9 points and becomes 11.
    font.setPointSize((font.pointSize() > 0 ? font.pointSize() : 9) + 2);
    font.setBold(true);
    box->setFont(font);

    // Placed children stay where they were within the client area below the
    // caption; the box grows when they fitted before and no longer do.
    const QRect after = box->contentsRect();
    // The distance by which the taller caption pushes the contents down. If their top goes from 18
    // to 22, a placed child at y = 30 moves to 34.
    const int dy = after.top() - before.top();
    int b = 0;
    for (QWidget* child : ChildWidgets(box)) {
        if (IsLaidOut(child))
            continue;
        if (dy != 0)
            child->move(child->x(), child->y() + dy);
        // b is the height the visible placed children need below the caption. With a lowest pixel
        // row of 199 and a contents top of 22 it is 178.
        if (!child->isHidden())
            b = std::max(b, child->geometry().bottom() + 1 - after.top());
    }
    // If the contents height fell from 180 to 176 and 178 are needed, the box grows by 2. A box
    // whose children did not fit before keeps its height.
    if (after.height() < b && before.height() >= b)
        box->resize(box->width(), box->height() + (b - after.height()));
    // A caption the larger bold font no longer fits widens a placed box, and
    // a page with a minimum width with it, so no letters are cut off.
    const int noetig = box->fontMetrics().horizontalAdvance(box->title()) + 2 * kGroupBoxTitelRand;
    // A caption 130 wide needs 150. If the box then ends at 170, a page whose minimum width is set
    // and below 180 is raised to 180; a page without a minimum is left alone.
    if (!IsLaidOut(box) && box->width() < noetig) {
        box->resize(noetig, box->height());
        if (QWidget* seite = box->parentWidget();
            seite && seite->minimumWidth() > 0 && seite->minimumWidth() < box->geometry().right() + 1 + kGroupBoxTitelRand)
            seite->setMinimumWidth(box->geometry().right() + 1 + kGroupBoxTitelRand);
    }
}

bool IsOverlay(const QWidget* w)
{
    return qobject_cast<const TRoterKnopf*>(w) != nullptr;
}

bool FitsBesideSiblings(const QWidget* button, const QRect& r)
{
    const QWidget* parent = button->parentWidget();
    // Checks the horizontal bounds alone, as the button's top and height do not change.
    if (r.left() < 0 || r.right() > parent->contentsRect().right())
        return false;
    // Covers are passed over because the buttons beneath them are checked themselves. Rectangles
    // that merely touch do not intersect, so a button may grow right up to its neighbour.
    for (QWidget* sibling : ChildWidgets(parent))
        if (sibling != button && !sibling->isHidden() && !IsOverlay(sibling) && sibling->geometry().intersects(r))
            return false;
    return true;
}

// A laid-out button gets its width from the layout, which asks its size
// hint anew.
bool TryWidenButton(QWidget* button, int w)
{
    // FitsBesideSiblings uses the parent without a check of its own.
    if (!button->parentWidget())
        return false;
    if (IsLaidOut(button))
        return true;
    const int d = w - button->width();
    const QRect base = button->geometry();
    // Tries growth to the right, then to the left. A button at x = 100, 80 wide and needing 96,
    // may take 100 to 195 or else 84 to 179. If neither is free, nothing changes and the caller
    // takes its change back.
    for (const QRect& r : {base.adjusted(0, 0, d, 0), base.adjusted(-d, 0, 0, 0)})
        if (FitsBesideSiblings(button, r)) {
            button->setGeometry(r);
            return true;
        }
    return false;
}

int MeasureButtonWidth(const QAbstractButton* button)
{
    QString text = button->text();
    // The accelerator mark is not drawn as a character, so it must not add to the width.
    text.remove(QLatin1Char('&'));
    int margin = 10;
    if (auto* bit = qobject_cast<const TBitBtn*>(button)) {
        // A caption 60 wide with an 18-pixel icon gives 60 + 36 = 96; the same caption without an
        // icon on a bkCustom button gives 70.
        if (!bit->icon().isNull())
            margin = bit->iconSize().width() + 18;
        else if (bit->Kind() != bkCustom)
            margin = 34;
    }
    return QFontMetrics(button->font()).horizontalAdvance(text) + margin;
}

bool OutsideButtonPanel(const QWidget* button)
{
    const QWidget* child = button;
    // child stays one level below p, so each round asks whether the layout of p places the branch
    // the button is in. A layout at any level up to the window rules the button out, and with it
    // the red cover.
    for (const QWidget* p = button->parentWidget(); p; child = p, p = p->parentWidget()) {
        if (qobject_cast<const QDialogButtonBox*>(p) || p->inherits("TCustomButtonPanel"))
            return false;
        if (LayoutContains(p->layout(), child))
            return false;
        if (p->isWindow())
            break;
    }
    return true;
}

QPixmap SymbolPixmap(const QString& symbol, const QColor& colour)
{
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font;
    // Where the first is missing the platform's symbol font stands in.
    font.setFamilies({QStringLiteral("Segoe UI Symbol"), QStringLiteral("Symbola")});
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(colour);
    const QFontMetrics fm(font);
    const int x = (18 - fm.horizontalAdvance(symbol)) / 2;
    const int y = (18 - fm.height()) / 2;
    // drawText takes the baseline, not the top, hence the added ascent.
    painter.drawText(x, y + fm.ascent(), symbol);
    return pixmap;
}

void AddSymbolGlyph(TBitBtn* button)
{
    // Leaves alone buttons that have a kind or an icon of their own, and cancel buttons.
    if (button->Kind() != bkCustom || !button->icon().isNull() || IsCancelButton(button))
        return;
    const QString symbol = SymbolForCaption(button->text());
    if (symbol.isEmpty())
        return;
    // The icon must be set before measuring, since MeasureButtonWidth adds its width. If the
    // button has no room to grow, the icon is removed again.
    button->setIcon(QIcon(SymbolPixmap(symbol, button->palette().color(QPalette::ButtonText))));
    button->setIconSize(QSize(18, 18));
    const int w = MeasureButtonWidth(button);
    if (w > button->width() && !TryWidenButton(button, w))
        button->setIcon(QIcon());
}

void StyleButtons(QWidget* control)
{
    for (QWidget* child : ChildWidgets(control)) {
        if (IsOverlay(child))
            continue;
        if (IsStyleButton(child)) {
            auto* button = static_cast<QAbstractButton*>(child);
            if (!button->text().isEmpty() && !button->font().bold()) {
                // Decides how the bold font is taken back below: a font of the button's own is
                // restored, while an empty QFont lets it inherit from its parent again.
                const bool ownFont = button->testAttribute(Qt::WA_SetFont);
                const QFont old = button->font();
                QFont bold = old;
                bold.setBold(true);
                button->setFont(bold);
                const int w = MeasureButtonWidth(button);
                if (w > button->width() && !TryWidenButton(button, w))
                    button->setFont(ownFont ? old : QFont());
            }
            // Comes after the bold font, so the cover starts from the button's settled font and
            // place.
            if (IsCancelButton(button) && OutsideButtonPanel(button))
                new TRoterKnopf(button);
            if (auto* bit = qobject_cast<TBitBtn*>(button)) {
                // An exception from the symbol ends here, so the remaining buttons are still
                // styled.
                try {
                    AddSymbolGlyph(bit);
                } catch (...) {
                }
            }
        }
        StyleButtons(child);
    }
}

class TStilHelfer : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sits on the application and sees events of all kinds of objects, so the type
        // is checked before the cast.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // The mark also keeps TranslateForm from running again here on later shows.
            if (w->isWindow() && IsFormWindow(w) && !IsStyled(w)) {
                // The form's texts are final before it is styled.
                if (auto* form = qobject_cast<TNoxBaseForm*>(w))
                    form->TranslateForm();
                StyleForm(w);
            }
        }
        // The event goes on to the window, which has not handled it yet and so appears already
        // styled.
        return false;
    }
};

QPointer<TStilHelfer>& helferRef()
{
    // Becomes null when the application deletes the helper as its child, so MaskenStilFinalization
    // may also run after that.
    static QPointer<TStilHelfer> helfer;
    return helfer;
}

} // namespace

// --- TRoterKnopf --------------------------------------------------------------------

TRoterKnopf::TRoterKnopf(QAbstractButton* button) : QWidget(button->parentWidget()), m_button(button)
{
    setObjectName(button->objectName() + QStringLiteral("_Rot"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setToolTip(button->toolTip());
    QFont f = button->font();
    f.setBold(true);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    setFont(f);
    // Lives as long as its button.
    connect(button, &QObject::destroyed, this, [this] {
        // The button is in the middle of its own destruction here, so the cover disappears at once
        // but is deleted later from the event loop.
        hide();
        deleteLater();
    });
    // FollowButton runs from this filter whenever the button moves, resizes, shows, hides, is
    // enabled or changes its parent.
    button->installEventFilter(this);
    redButtonsRef().append(this);
    FollowButton();
}

TRoterKnopf::~TRoterKnopf()
{
    // Keeps deleted covers out of the list that RedButtons hands out.
    redButtonsRef().removeAll(this);
}

QColor TRoterKnopf::FillColor() const
{
    if (!m_button || !m_button->isEnabled())
        return QColor(192, 128, 128);
    return m_pressed ? QColor(160, 0, 0) : QColor(208, 0, 0);
}

QString TRoterKnopf::DisplayText() const
{
    const QString text = m_button ? StripAccelerator(m_button->text()) : QString();
    // An empty caption and "Cancel" both become "Abbrechen"; "&Schließen" is shown as "Schließen".
    return text.isEmpty() || text == QLatin1String("Cancel") ? QStringLiteral("Abbrechen") : text;
}

void TRoterKnopf::FollowButton()
{
    if (!m_button)
        return;
    // setParent hides a widget, so the visibility has to be set after it.
    if (parentWidget() != m_button->parentWidget())
        setParent(m_button->parentWidget());
    setGeometry(m_button->geometry());
    // isHidden tells whether the button itself was hidden, so this also works before the window is
    // on screen, when isVisible would still be false.
    setVisible(!m_button->isHidden());
    raise();
    update();
}

bool TRoterKnopf::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_button) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
        case QEvent::EnabledChange:
            FollowButton();
            break;
        case QEvent::ToolTipChange:
            setToolTip(m_button->toolTip());
            break;
        default:
            break;
        }
    }
    return false;
}

void TRoterKnopf::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(FillColor());
    painter.setPen(QColor(112, 0, 0));
    // The half pixel puts the one-pixel outline on pixel centres, which keeps it sharp under
    // antialiasing.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, DisplayText());
}

void TRoterKnopf::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && m_button && m_button->isEnabled()) {
        m_pressed = true;
        update();
    }
    // Must follow the base class call, which ignores the event; otherwise the press would go on to
    // the parent.
    event->accept();
}

void TRoterKnopf::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // The state is cleared before the click. A release outside the cover, or with the button
    // disabled meanwhile, clicks nothing. The click comes last because its slots may close the
    // form and destroy this cover.
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    event->accept();
    if (wasPressed && event->button() == Qt::LeftButton && m_button && m_button->isEnabled()
        && rect().contains(event->position().toPoint()))
        m_button->click();
}

const QList<TRoterKnopf*>& RedButtons()
{
    // This is the live list: it changes as covers are created and destroyed, so take a copy before
    // a loop that may do either.
    return redButtonsRef();
}

// --- styling ------------------------------------------------------------------------

QString StripAccelerator(const QString& text)
{
    QString t = text;
    // Every ampersand goes, doubled ones included.
    t.remove(QLatin1Char('&'));
    return t.trimmed();
}

QString SymbolForCaption(const QString& caption)
{
    struct Entry {
        const char* keyword;
        char32_t symbol;
    };
    // The first entry that matches wins, whatever the word order in the caption: "Neu laden" gets
    // the symbol of "neu", which stands before "lad". Place a new keyword with that in mind.
    static const std::array<Entry, 26> table = {{
        {"weiter", 0x25B6},   {"<<", 0x25C0},       {"zurück", 0x25C0},  {"import", 0x21E9},   {"einfüg", 0x271A},
        {"umbenenn", 0x270E}, {"verwerf", 0x2716},  {"bestell", 0x1F6D2}, {"übernehm", 0x2714}, {"anwenden", 0x2714},
        {"lösch", 0x2716},    {"entfern", 0x2716},  {"speicher", 0x1F4BE}, {"druck", 0x1F5B6},   {"neu", 0x271A},
        {"hinzufüg", 0x271A}, {"öffn", 0x1F4C2},    {"lad", 0x1F4C2},    {"hilfe", 0x2753},    {"berechn", 0x2211},
        {"bearbeit", 0x270E}, {"pdf", 0x1F4C4},     {"export", 0x1F4C4}, {"such", 0x1F50D},    {"kopier", 0x2398},
        {"senden", 0x2709},
    }};
    // Some symbols lie above 0xFFFF and take two QChars, so the string is built from the full code
    // point.
    auto symbolText = [](char32_t c) { return QString::fromUcs4(&c, 1); };
    QString t = StripAccelerator(caption).toLower();
    if (t.isEmpty())
        return {};
    // Compared as whole captions; as word beginnings "ja" would also match "Jahr".
    if (t == QLatin1String("ok") || t == QLatin1String("ja"))
        return symbolText(0x2714);
    // Turns these separators into word breaks: "Ex-/Import" becomes "ex  import" and finds
    // "import".
    t.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('/'), QLatin1Char(' '));
    // Gives the first word a leading space too, so a keyword matches at the start of any word:
    // "Laden" finds "lad", "Hochladen" does not.
    t.prepend(QLatin1Char(' '));
    for (const Entry& e : table)
        if (t.contains(QLatin1Char(' ') + QString::fromUtf8(e.keyword)))
            return symbolText(e.symbol);
    return {};
}

bool IsCancelButton(const QAbstractButton* button)
{
    const QString t = StripAccelerator(button->text());
    if (SameTextAscii(t, QStringLiteral("Abbrechen")) || SameTextAscii(t, QStringLiteral("Schließen")))
        return true;
    auto* bit = qobject_cast<const TBitBtn*>(button);
    // A bkCancel button with a different caption, such as "Zurück", is not taken for a cancel
    // button.
    return bit && bit->Kind() == bkCancel && (t.isEmpty() || SameTextAscii(t, QStringLiteral("Cancel")));
}

bool IsMainForm(const QWidget* form)
{
    return qobject_cast<const QMainWindow*>(form) && !form->parentWidget();
}

bool IsStyled(const QWidget* form)
{
    return form && form->property(kStyledProperty).toBool();
}

void StyleForm(QWidget* form)
{
    if (!form || IsStyled(form))
        return;
    // Set before the changes, so a nested call returns at once.
    form->setProperty(kStyledProperty, true);
    if (NeedsTitleBar(form))
        AddTitleBar(form);
    if (!IsMainForm(form))
        StyleGroupBoxes(form);
    StyleButtons(form);
}

void StyleEmbedded(QWidget* panel)
{
    // A panel in a window not yet styled is left alone: StyleForm reaches it with the rest of the
    // window.
    if (!panel || panel->isWindow() || IsStyled(panel) || !IsStyled(panel->window()))
        return;
    // Twice would grow its group box captions again.
    panel->setProperty(kStyledProperty, true);
    if (!IsMainForm(panel->window()))
        StyleGroupBoxes(panel);
    StyleButtons(panel);
}

void MaskenStilInitialization()
{
    // A second call changes nothing, and without an application object there is nothing to install
    // the filter on.
    if (helferRef() || !qApp)
        return;
    auto* helfer = new TStilHelfer;
    helfer->setParent(qApp);
    qApp->installEventFilter(helfer);
    helferRef() = helfer;
}

void MaskenStilFinalization()
{
    // Deleting the helper also removes it as event filter and clears the shared pointer, so the
    // initialization can run again.
    delete helferRef().data();
}
