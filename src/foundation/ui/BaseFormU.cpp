#include "foundation/ui/BaseFormU.h"

#include "foundation/Languages.h"
#include "foundation/ui/TranslateU.h"
#include "foundation/ui/VirtualTrees.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QScreen>

#include <algorithm>
#include <QTranslator>
#include <QWindow>

#include <utility>

// --- bit buttons ----------------------------------------------------------------

TBitBtn::TBitBtn(QWidget* parent) : TBitBtn(bkCustom, parent) {}

TBitBtn::TBitBtn(TBitBtnKind kind, QWidget* parent) : QPushButton(parent), m_kind(kind)
{
    // Queued: the form's own click handlers run first, on a dialog still open.
    connect(this, &QPushButton::clicked, this, &TBitBtn::EndDialog, Qt::QueuedConnection);
}

void TBitBtn::EndDialog()
{
    // Outside a modal dialog a modal result does nothing, as it always did.
    auto* dialog = qobject_cast<QDialog*>(window());
    if (!dialog || !dialog->isModal() || !dialog->isVisible() || m_modalResult == mrNone)
        return;
    if (m_modalResult == mrOk)
        dialog->accept();
    else if (m_modalResult == mrCancel)
        dialog->reject();
    else
        dialog->done(m_modalResult);
}

namespace {

struct KindInfo {
    TModalResult result;            // set when the button has none
    QDialogButtonBox::StandardButton standard;
    QStyle::StandardPixmap icon;
};

const KindInfo* InfoOf(TBitBtnKind kind)
{
    static const KindInfo table[] = {
        {mrNone, QDialogButtonBox::NoButton, QStyle::SP_CustomBase},              // bkCustom
        {mrOk, QDialogButtonBox::Ok, QStyle::SP_DialogOkButton},                  // bkOK
        {mrCancel, QDialogButtonBox::Cancel, QStyle::SP_DialogCancelButton},      // bkCancel
        {mrNone, QDialogButtonBox::Help, QStyle::SP_DialogHelpButton},            // bkHelp
        {mrYes, QDialogButtonBox::Yes, QStyle::SP_DialogYesButton},               // bkYes
        {mrNo, QDialogButtonBox::No, QStyle::SP_DialogNoButton},                  // bkNo
        {mrNone, QDialogButtonBox::Close, QStyle::SP_DialogCloseButton},          // bkClose
        {mrAbort, QDialogButtonBox::Abort, QStyle::SP_DialogAbortButton},         // bkAbort
        {mrRetry, QDialogButtonBox::Retry, QStyle::SP_DialogRetryButton},         // bkRetry
        {mrNone, QDialogButtonBox::Ignore, QStyle::SP_DialogIgnoreButton},        // bkIgnore
        {mrNone, QDialogButtonBox::NoButton, QStyle::SP_DialogYesToAllButton},    // bkAll
        {mrNone, QDialogButtonBox::NoToAll, QStyle::SP_DialogNoToAllButton},      // bkNoToAll
        {mrNone, QDialogButtonBox::YesToAll, QStyle::SP_DialogYesToAllButton},    // bkYesToAll
    };
    const int index = int(kind);
    return index >= 0 && index < int(std::size(table)) ? &table[index] : nullptr;
}

// A style's standard icons, each loaded once: every dialog's buttons ask
// for the same few, and each load decodes the pictures anew. A child of the
// style, so it goes with it.
class GeladeneIcons : public QObject {
public:
    explicit GeladeneIcons(QStyle* style) : QObject(style) { setObjectName(Name()); }
    static QString Name() { return QStringLiteral("GeladeneIcons"); }
    QHash<int, QIcon> icons;
};

QIcon standardIcon(QWidget& button, QStyle::StandardPixmap art)
{
    QStyle* style = button.style();
    auto* geladen = style->findChild<GeladeneIcons*>(GeladeneIcons::Name(), Qt::FindDirectChildrenOnly);
    if (!geladen)
        geladen = new GeladeneIcons(style);
    auto it = geladen->icons.find(int(art));
    if (it == geladen->icons.end())
        it = geladen->icons.insert(int(art), style->standardIcon(art, nullptr, &button));
    return *it;
}

// The captions of the standard buttons, each asked of the platform theme
// once per language: the question builds and destroys a whole button box.
// Installing or removing a translator sends the application a language
// change, which empties the table.
class ButtonTexte : public QObject {
public:
    static ButtonTexte& Instanz()
    {
        auto* app = QCoreApplication::instance();
        auto* texte = app->findChild<ButtonTexte*>(Name(), Qt::FindDirectChildrenOnly);
        if (!texte) {
            texte = new ButtonTexte(app);
            app->installEventFilter(texte);
        }
        return *texte;
    }
    QHash<int, QString> texte;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange && watched == parent())
            texte.clear();
        return false;
    }

private:
    explicit ButtonTexte(QObject* app) : QObject(app) { setObjectName(Name()); }
    static QString Name() { return QStringLiteral("ButtonTexte"); }
};

} // namespace

QString BitBtnKindCaption(TBitBtnKind kind)
{
    const KindInfo* info = InfoOf(kind);
    if (!info || kind == bkCustom)
        return {};
    if (info->standard == QDialogButtonBox::NoButton) // Qt has no "All" button
        return QStringLiteral("&Alle");
    // The button box asks the platform theme, which uses Qt's translations.
    QHash<int, QString>& texte = ButtonTexte::Instanz().texte;
    auto it = texte.find(int(info->standard));
    if (it == texte.end()) {
        QDialogButtonBox box;
        it = texte.insert(int(info->standard), box.addButton(info->standard)->text());
    }
    return *it;
}

void InitBitBtns(QWidget* control)
{
    if (!control)
        return;
    for (TBitBtn* button : control->findChildren<TBitBtn*>()) {
        const KindInfo* info = InfoOf(button->Kind());
        if (!info)
            continue;
        if (button->ModalResult() == mrNone)
            button->SetModalResult(info->result);
        if (button->Kind() == bkOK)
            button->setDefault(true);
        if (button->Kind() == bkCancel)
            button->SetCancel(true);
        if (button->Kind() != bkCustom && button->text().isEmpty()) {
            button->setText(BitBtnKindCaption(button->Kind()));
            if (button->icon().isNull())
                button->setIcon(standardIcon(*button, info->icon));
        }
    }
}

bool LoadWidgetLibraryTexts()
{
    static QPointer<QTranslator> loaded;
    if (loaded)
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    loaded = translator;
    return true;
}

namespace {

QList<QPointer<QWidget>>& WidgetsOfTheRun()
{
    static QList<QPointer<QWidget>> list;
    return list;
}

void DeleteWidgetsOfTheRun()
{
    const QList<QPointer<QWidget>> list = std::exchange(WidgetsOfTheRun(), {});
    for (const QPointer<QWidget>& w : list)
        delete w.data();
}

} // namespace

void DeleteAtApplicationEnd(QWidget* widget)
{
    if (WidgetsOfTheRun().isEmpty())
        qAddPostRoutine(DeleteWidgetsOfTheRun);
    WidgetsOfTheRun() << widget;
}

void GroesseAufBildschirm(QWidget& fenster, const QSize& wunsch)
{
    // The frame is not known before the window is shown: room for a title bar.
    constexpr int RahmenBreite = 16, RahmenHoehe = 40;
    const QScreen* s = fenster.screen() ? fenster.screen() : QGuiApplication::primaryScreen();
    if (!s) {
        fenster.resize(wunsch);
        return;
    }
    const QRect frei = s->availableGeometry();
    fenster.resize(std::min(wunsch.width(), frei.width() - RahmenBreite),
                   std::min(wunsch.height(), frei.height() - RahmenHoehe));
}

// --- texts of controls -----------------------------------------------------------

namespace {

QTabWidget* TabWidgetOfPage(const QWidget* w, int& index)
{
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    index = tabs ? tabs->indexOf(const_cast<QWidget*>(w)) : -1;
    return index >= 0 ? tabs : nullptr;
}

// Which widgets have a text: windows, labels, edits, buttons, group boxes
// and tab pages. Tool buttons are the old speed buttons: hint only.
bool HasText(const QWidget* w)
{
    int page = -1;
    return w->isWindow() || qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QGroupBox*>(w)
        || (qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QToolButton*>(w))
        || TabWidgetOfPage(w, page);
}

QString ReadText(const QWidget* w)
{
    int page = -1;
    if (w->isWindow())
        return w->windowTitle();
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(w))
        return memo->toPlainText();
    if (auto* memo = qobject_cast<const QTextEdit*>(w))
        return memo->toPlainText();
    if (auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    if (QTabWidget* tabs = TabWidgetOfPage(w, page))
        return tabs->tabText(page);
    if (auto* button = qobject_cast<const QAbstractButton*>(w); button && !qobject_cast<const QToolButton*>(w))
        return button->text();
    return {};
}

void WriteText(QWidget* w, const QString& text)
{
    if (ReadText(w) == text)
        return;
    int page = -1;
    if (w->isWindow())
        w->setWindowTitle(text);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        memo->setPlainText(text);
    else if (auto* memo = qobject_cast<QTextEdit*>(w))
        memo->setPlainText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(w))
        box->setTitle(text);
    else if (QTabWidget* tabs = TabWidgetOfPage(w, page))
        tabs->setTabText(page, text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
}

void WriteHint(QWidget* w, const QString& hint)
{
    if (w->toolTip() != hint)
        w->setToolTip(hint);
}

QString ActionName(const QAction* action)
{
    if (action->objectName().isEmpty() && action->menu())
        return action->menu()->objectName();
    return action->objectName();
}

void WriteAction(QAction* action, const QString& text, const QString& hint)
{
    if (action->text() != text)
        action->setText(text);
    if (action->statusTip() != hint)
        action->setStatusTip(hint);
}

// The widgets whose actions form a menu of the control (its popup menu, a
// menu bar's menus, a tool bar's buttons).
bool HasOwnActions(const QWidget* w)
{
    return !w->actions().isEmpty() && !qobject_cast<const QMenu*>(w);
}

// Qt's helper widgets inside a form's controls were never part of a form.
bool IsInternal(const QWidget* w)
{
    return w->objectName().startsWith(QLatin1String("qt_"));
}

// Controls whose children are their own parts (editors, headers), not
// controls of the form.
bool HasOwnParts(const QWidget* w)
{
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractItemView*>(w);
}

QList<QWidget*> ChildControls(const QWidget* w)
{
    if (HasOwnParts(w))
        return {};
    QList<QWidget*> result;
    for (QObject* child : w->children())
        if (auto* cw = qobject_cast<QWidget*>(child); cw && !cw->isWindow())
            result << cw;
    return result;
}

void TranslateAction(QAction* action, QSet<const QObject*>& done)
{
    if (action->isSeparator() || done.contains(action))
        return;
    done.insert(action);
    const QString key = TNoxBaseForm::GetTranslateKey(action);
    WriteAction(action, TranslateDefault(key + QStringLiteral(".T"), action->text()),
                TranslateDefault(key + QStringLiteral(".H"), action->statusTip()));
    if (QMenu* menu = action->menu())
        for (QAction* item : menu->actions())
            TranslateAction(item, done);
}

void TranslateWidget(QWidget* w, QSet<const QObject*>& done)
{
    if (!IsInternal(w)) {
        const QString key = TNoxBaseForm::GetTranslateKey(w);
        if (HasText(w))
            WriteText(w, TranslateDefault(key + QStringLiteral(".T"), ReadText(w)));
        WriteHint(w, TranslateDefault(key + QStringLiteral(".H"), w->toolTip()));
    }

    for (QWidget* child : ChildControls(w))
        TranslateWidget(child, done);
    if (HasOwnActions(w))
        for (QAction* action : w->actions())
            TranslateAction(action, done);
    if (auto* tree = qobject_cast<TVirtualStringTree*>(w))
        for (int i = 0; i < tree->ColumnCount(); ++i)
            tree->SetColumnTitle(i, TranslateDefault(TNoxBaseForm::GetColumnTranslateKey(tree, i) + QStringLiteral(".T"),
                                                     tree->ColumnTitle(i)));
}

} // namespace

// --- TNoxBaseForm ----------------------------------------------------------------

TNoxBaseForm::TNoxBaseForm(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    // The base form's own design; derived forms set theirs.
    setObjectName(QStringLiteral("NoxBaseForm"));
    setWindowTitle(QStringLiteral("Basisformular"));
    InstallKeyStateTracker();
    if (IsTranslateEditorEnabled())
        qApp->installEventFilter(this);
}

TNoxBaseForm::~TNoxBaseForm() = default;

void TNoxBaseForm::TranslateForm()
{
    if (m_translated)
        return;
    m_translated = true;
    TranslateControls(this);
    InitBitBtns(this);
}

TModalResult TNoxBaseForm::ModalResult() const
{
    return result() == QDialog::Rejected ? mrCancel : TModalResult(result());
}

QString TNoxBaseForm::GetTranslateKey(const QObject* component)
{
    QString key = QStringLiteral("C_");
    if (auto* action = qobject_cast<const QAction*>(component))
        return key + QLatin1Char('.') + ActionName(action);
    QStringList names;
    for (auto* w = qobject_cast<const QWidget*>(component); w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w == component || !IsInternal(w))
            names.prepend(w->objectName());
    if (names.isEmpty() && component)
        names << component->objectName();
    for (const QString& name : names)
        key += QLatin1Char('.') + name;
    return key;
}

QString TNoxBaseForm::GetColumnTranslateKey(const TBaseVirtualTree* tree, int column)
{
    return GetTranslateKey(tree) + QStringLiteral("_Column_") + QString::number(column);
}

void TNoxBaseForm::TranslateControls(QWidget* control)
{
    if (!control)
        return;
    QSet<const QObject*> done;
    TranslateWidget(control, done);
}

void TNoxBaseForm::showEvent(QShowEvent* event)
{
    TranslateForm();
    QDialog::showEvent(event);
}

void TNoxBaseForm::keyPressEvent(QKeyEvent* event)
{
    // Esc clicks the Cancel button when there is one.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        for (TBitBtn* button : findChildren<TBitBtn*>())
            if (button->Cancel() && button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
    }
    QDialog::keyPressEvent(event);
}

// --- developer translation editor -------------------------------------------------

bool TNoxBaseForm::IsTranslateEditorEnabled()
{
    return qEnvironmentVariable("poEepRnvbwbj") == QLatin1String("yes");
}

namespace {

QPointer<QMenu>& TranslateMenuRef()
{
    static QPointer<QMenu> menu;
    return menu;
}

// Edits the text and hint of a component (a column when column >= 0) and
// stores both under its key.
void TranslateControlClick(QObject* component, int column)
{
    if (!component)
        return;
    auto* widget = qobject_cast<QWidget*>(component);
    auto* action = qobject_cast<QAction*>(component);
    auto* tree = qobject_cast<TBaseVirtualTree*>(component);
    QString text, hint, key;
    if (tree && column >= 0) {
        text = tree->ColumnTitle(column);
        key = TNoxBaseForm::GetColumnTranslateKey(tree, column);
    } else if (action) {
        text = action->text();
        hint = action->statusTip();
        key = TNoxBaseForm::GetTranslateKey(action);
    } else if (widget) {
        text = HasText(widget) ? ReadText(widget) : QString();
        hint = widget->toolTip();
        key = TNoxBaseForm::GetTranslateKey(widget);
    } else {
        return;
    }
    if (!TTranslateForm::EditTexts(text, hint))
        return;
    if (tree && column >= 0) {
        tree->SetColumnTitle(column, text);
    } else if (action) {
        WriteAction(action, text, hint);
    } else {
        if (HasText(widget))
            WriteText(widget, text);
        WriteHint(widget, hint);
    }
    SetTranslation(key + QStringLiteral(".T"), text);
    SetTranslation(key + QStringLiteral(".H"), hint);
}

QAction* AddEditEntry(QMenu* menu, const QString& caption, QObject* component, int column = -1)
{
    QAction* entry = menu->addAction(caption);
    QObject::connect(entry, &QAction::triggered, entry,
                     [target = QPointer<QObject>(component), column] { TranslateControlClick(target, column); });
    return entry;
}

// Mirrors a menu: one entry per item; an item with sub-items becomes a
// sub-menu that begins with the item itself.
void BuildTranslateMenu(QMenu* parentEntry, const QList<QAction*>& items)
{
    for (QAction* item : items) {
        if (item->isSeparator())
            continue;
        if (QMenu* sub = item->menu()) {
            QMenu* entry = parentEntry->addMenu(item->text());
            AddEditEntry(entry, item->text(), item);
            entry->addSeparator();
            BuildTranslateMenu(entry, sub->actions());
        } else {
            AddEditEntry(parentEntry, item->text(), item);
        }
    }
}

QMenuBar* MainMenuOf(QWidget* form)
{
    if (auto* main = qobject_cast<QMainWindow*>(form))
        return main->menuWidget() ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
    return form->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
}

// The direct child under a screen position; the top-most first, disabled
// ones included.
QWidget* ChildAtScreen(QWidget* c, const QPoint& globalPos)
{
    const QList<QWidget*> children = ChildControls(c);
    const QPoint local = c->mapFromGlobal(globalPos);
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if ((*it)->isVisible() && (*it)->geometry().contains(local))
            return *it;
    return nullptr;
}

} // namespace

QMenu* TNoxBaseForm::TranslateMenu()
{
    return TranslateMenuRef();
}

bool TNoxBaseForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    auto* me = static_cast<QMouseEvent*>(event);
    constexpr Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::ControlModifier;
    if (me->button() != Qt::LeftButton || (me->modifiers() & both) != both || !IsTranslateEditorEnabled()
        || QApplication::activeWindow() != this)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (watched != windowHandle() && !(widget && widget->window() == this))
        return false;
    // One click reaches the filter once per widget it passes through.
    const QPoint pos = me->globalPosition().toPoint();
    if (me->timestamp() == m_lastClickTime && pos == m_lastClickPos)
        return false;
    m_lastClickTime = me->timestamp();
    m_lastClickPos = pos;
    ApplicationEvents1Message(pos);
    return false; // the click goes on as usual
}

void TNoxBaseForm::ApplicationEvents1Message(const QPoint& globalPos)
{
    QPointer<QMenu>& menu = TranslateMenuRef();
    if (!menu) {
        menu = new QMenu;
        DeleteAtApplicationEnd(menu);
    }
    menu->clear();
    for (QWidget* c = this; c; c = ChildAtScreen(c, globalPos)) {
        if (c->isWindow()) {
            if (QMenuBar* bar = MainMenuOf(c)) {
                QMenu* entry = menu->addMenu(QStringLiteral("Formular Hauptmenü"));
                BuildTranslateMenu(entry, bar->actions());
            }
        }
        AddEditEntry(menu, c->objectName() + QLatin1Char('(') + QLatin1String(c->metaObject()->className())
                               + QStringLiteral(") - ") + ReadText(c),
                     c);
        if (HasOwnActions(c) && !qobject_cast<QMenuBar*>(c)) {
            QMenu* entry = menu->addMenu(QStringLiteral("PopupMenu"));
            BuildTranslateMenu(entry, c->actions());
        }
        if (auto* tree = qobject_cast<TVirtualStringTree*>(c); tree && tree->ColumnCount() > 0) {
            QMenu* entry = menu->addMenu(QStringLiteral("Tree Columns"));
            for (int i = 0; i < tree->ColumnCount(); ++i)
                AddEditEntry(entry, tree->ColumnTitle(i), tree, i);
        }
    }
    menu->popup(globalPos);
}

// --- keyboard state -----------------------------------------------------------------

namespace {

class KeyStateTracker : public QObject {
public:
    using QObject::QObject;
    QSet<int> held;
    QSet<int> pressedSinceQuery;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto* ke = static_cast<QKeyEvent*>(event);
            if (!ke->isAutoRepeat()) {
                if (event->type() == QEvent::KeyPress) {
                    held.insert(ke->key());
                    pressedSinceQuery.insert(ke->key());
                } else {
                    held.remove(ke->key());
                }
            }
        } else if (event->type() == QEvent::ApplicationDeactivate) {
            held.clear(); // releases outside the program are never seen
        }
        return false;
    }
};

QPointer<KeyStateTracker>& TrackerRef()
{
    static QPointer<KeyStateTracker> tracker;
    return tracker;
}

} // namespace

void InstallKeyStateTracker()
{
    if (TrackerRef() || !QCoreApplication::instance())
        return;
    auto* tracker = new KeyStateTracker(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(tracker);
    TrackerRef() = tracker;
}

int CharToVirtualKey(QChar ch)
{
    // Qt's key codes of printable Latin-1 characters are their upper case.
    const QChar upper = ch.toUpper();
    if (upper.unicode() < 0x20 || upper.unicode() > 0xff || upper.unicode() == 0x7f)
        return -1;
    return upper.unicode();
}

bool IsCharKeyDown(QChar ch)
{
    InstallKeyStateTracker();
    const int key = CharToVirtualKey(ch);
    return key >= 0 && TrackerRef() && TrackerRef()->held.contains(key);
}

bool IsVirtualKeyDown(int key)
{
    InstallKeyStateTracker();
    KeyStateTracker* tracker = TrackerRef();
    if (!tracker)
        return false;
    const bool pressed = tracker->pressedSinceQuery.remove(key);
    return tracker->held.contains(key) || pressed;
}

void MovePointer(const QPoint& global)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    QCursor::setPos(global);
}

void MovePointerToCentre(const QWidget* control)
{
    if (control)
        MovePointer(control->mapToGlobal(control->rect().center()));
}
