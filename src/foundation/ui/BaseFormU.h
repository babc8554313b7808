#pragma once
// The common base of the program's dialogs. On the first show (or an
// explicit TranslateForm) it replaces the texts of its controls, menu items
// and tree columns by their translations and completes its bit buttons; on a
// developer's machine Shift+Ctrl+left click opens an in-place translation
// editor.
//
// Translation keys: "C_", then "." and the name of every widget from the
// outermost (the window) down to the component; ".T" for the text, ".H" for
// the hint (tool tip; the status tip of menu items). A menu item's key is
// "C_." + its own name; a tree column's is the tree's key + "_Column_" +
// its index. Qt's own helper widgets (names beginning "qt_") are not part of
// the key, as they were never part of a form.

#include "foundation/Journal.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>

class QAction;
class QMenu;
class TBaseVirtualTree;

enum TBitBtnKind {
    bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll, bkNoToAll,
    bkYesToAll,
};

// A button of a given kind. Clicked in a modal dialog, a button with a modal
// result ends the dialog with it after the click handlers have run (mrOk
// through accept(), mrCancel through reject(), so a form that checks its
// input overrides accept()); a Cancel button is the one Esc clicks.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget* parent = nullptr);
    TBitBtn(TBitBtnKind kind, QWidget* parent = nullptr);

    TBitBtnKind Kind() const { return m_kind; }
    void SetKind(TBitBtnKind kind) { m_kind = kind; }
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult result) { m_modalResult = result; }
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool cancel) { m_cancel = cancel; }
    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int context) { m_helpContext = context; }

private:
    void EndDialog();

    TBitBtnKind m_kind = bkCustom;
    TModalResult m_modalResult = mrNone;
    bool m_cancel = false;
    int m_helpContext = 0;
};

// The widget library's caption of a button kind (German with Qt's German
// texts loaded); empty for bkCustom.
QString BitBtnKindCaption(TBitBtnKind kind);

// Completes the bit buttons below control (recursively): modal result,
// default and cancel role by kind, the kind's caption where it is empty.
// Also for windows that do not derive from TNoxBaseForm.
void InitBitBtns(QWidget* control);

// Loads Qt's German texts (qtbase_de from Qt's translations folder) into the
// application; false when they are not installed. The program's main calls
// it once after creating the application.
bool LoadWidgetLibraryTexts();

// Deletes a window of the whole run when the application ends, before the
// window system goes away.
void DeleteAtApplicationEnd(QWidget* widget);

// Resizes a window to the size wanted, but no larger than its screen's work
// area less room for the title bar and frame, so that its buttons stay on
// a small screen (1366 x 768).
void GroesseAufBildschirm(QWidget& fenster, const QSize& wunsch);

// The one window of its class for the program's run, created on first use.
template <class F>
F& EinmaligesFenster()
{
    static QPointer<F> form;
    if (!form) {
        form = new F;
        DeleteAtApplicationEnd(form);
    }
    return *form;
}

class TNoxBaseForm : public QDialog {
    Q_OBJECT
public:
    explicit TNoxBaseForm(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~TNoxBaseForm() override;

    // Translates the form and completes its buttons now, once; the first
    // show does it otherwise.
    void TranslateForm();
    bool IsTranslated() const { return m_translated; }

    // The result as a modal result: a rejected dialog (Esc, window close,
    // Cancel button) is mrCancel.
    TModalResult ModalResult() const;

    static QString GetTranslateKey(const QObject* component);
    static QString GetColumnTranslateKey(const TBaseVirtualTree* tree, int column);
    // Translates a widget, its children, its menus and tree columns; also
    // for windows that do not derive from TNoxBaseForm (the main window).
    static void TranslateControls(QWidget* control);

    // The developer editor's menu, built by the last Shift+Ctrl+click.
    static QMenu* TranslateMenu();
    // True when the environment switches the developer editor on.
    static bool IsTranslateEditorEnabled();

protected:
    // For forms built at run time whose texts are translated as they are set.
    void SetTranslated() { m_translated = true; }

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplicationEvents1Message(const QPoint& globalPos);

    bool m_translated = false;
    ulong m_lastClickTime = 0;
    QPoint m_lastClickPos;
};

// Moves the mouse pointer for the user; nothing where there is no real
// pointer (offscreen test runs).
void MovePointer(const QPoint& global);
// The pointer onto the centre of the control.
void MovePointerToCentre(const QWidget* control);

// Keyboard state for mouse work (letter keys held while dragging). Key
// codes are Qt's; for letters and digits they equal the old virtual keys.
bool IsCharKeyDown(QChar ch);
// Held down now, or pressed since the last query of that key.
bool IsVirtualKeyDown(int key);
// The key that types the character, or -1.
int CharToVirtualKey(QChar ch);
// Starts following the keyboard; the first form does it, so do the queries.
void InstallKeyStateTracker();
