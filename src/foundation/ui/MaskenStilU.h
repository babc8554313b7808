#pragma once
// One look for every window without code in the windows: a title bar with
// the caption in large bold type on ordinary dialogs, bold and larger group
// box captions, bold button captions where they fit, symbol glyphs on plain
// bit buttons whose caption names a known action, and a red rounded button
// over every cancel or close button. An application event filter styles
// each window once, on its first show (after a TNoxBaseForm is translated).
//
// Controls placed by a QLayout count as automatically arranged: they are
// never moved by hand, and a cancel button in a layout or a button box gets
// no red button.

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <QAbstractButton>

// The red button over a cancel or close button. It is a sibling of the
// button it covers, follows its bounds, visibility and enabled state and
// forwards left clicks to it; it is destroyed together with the button.
class TRoterKnopf : public QWidget {
    Q_OBJECT
public:
    explicit TRoterKnopf(QAbstractButton* button);
    ~TRoterKnopf() override;

    QAbstractButton* CoveredButton() const { return m_button; }
    bool Pressed() const { return m_pressed; }
    QColor FillColor() const;
    // The button's caption without accelerators; "Abbrechen" for an empty
    // caption or "Cancel".
    QString DisplayText() const;
    void FollowButton();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<QAbstractButton> m_button;
    bool m_pressed = false;
};

// Every red button now alive.
const QList<TRoterKnopf*>& RedButtons();

// Every "&" removed, blanks trimmed.
QString StripAccelerator(const QString& text);
// The symbol of a bit-button caption, empty when it names no known action.
QString SymbolForCaption(const QString& caption);
bool IsCancelButton(const QAbstractButton* button);
// The window that counts as the application's main form: a QMainWindow
// without parent.
bool IsMainForm(const QWidget* form);

// Styles a window once; later calls for the same window do nothing.
void StyleForm(QWidget* form);
bool IsStyled(const QWidget* form);
// Gives a panel placed into a window after the window's first show the look
// the window's own controls got then (group box captions, buttons), once.
// Before that show it does nothing: styling the window reaches the panel.
void StyleEmbedded(QWidget* panel);

void MaskenStilInitialization();
void MaskenStilFinalization();
