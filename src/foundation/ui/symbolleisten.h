#pragma once
// A group box of the main window's tool bar. It shows its enabled state as a
// blue caption bar instead of greying out, passes the state to its buttons,
// and can hide itself while disabled. Qt's setEnabled is not virtual, so the
// tool-bar state goes through SetEnabled; the box itself stays enabled.

#include <QGroupBox>

class TSymbolLeistenGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TSymbolLeistenGroupBox(QWidget* parent = nullptr);
    explicit TSymbolLeistenGroupBox(const QString& title, QWidget* parent = nullptr);

    // The state is the look: enabled exactly while the caption bar is blue.
    bool IsHighlighted() const { return m_highlighted; }
    // Visible, or hidden only by AutoHide.
    bool IsWanted() const { return m_visible || (m_autoHide && !m_hiddenByUser); }
    // The visibility asked of the widget (a child counts as visible before
    // its window is shown).
    bool IsVisibleSet() const { return m_visible; }

    bool AutoHide() const { return m_autoHide; }
    void SetAutoHide(bool value);
    bool HiddenByUser() const { return m_hiddenByUser; }
    void SetVisible(bool value);
    void SetEnabled(bool value);

    // show() and hide() count as the user's choice of visibility.
    void setVisible(bool visible) override;

signals:
    void OnEnabledChanged();
    void OnAutoVisibilityChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SetBaseVisible(bool visible);

    bool m_highlighted = false;
    bool m_autoHide = false;
    bool m_hiddenByUser = false;
    bool m_visible = true;
};
