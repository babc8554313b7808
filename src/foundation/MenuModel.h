#pragma once
// Context menus of model objects as plain data: captions, enabled, checked
// and visible states, click actions and sub-items. The model builds and
// updates them; the user interface turns a `TPopupMenu` into its own menu
// when it shows one and calls `Click` on the chosen item. No widget here.
//
// A menu belongs to the object that built it. When the object goes it calls
// `Release`, which drops every action: a menu that the user interface still
// holds (a shared reference taken while it is shown) can then no longer
// reach the freed object.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TMenuItem {
public:
    using ClickEvent = std::function<void(TMenuItem* sender)>;

    TMenuItem() = default;
    explicit TMenuItem(const QString& caption, ClickEvent onClick = {});
    virtual ~TMenuItem();
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    // "&" marks the access key, "-" alone makes a separator.
    QString Caption;
    QString Name; // for help look-ups, may stay empty
    bool Enabled = true;
    bool Checked = false;
    bool Visible = true;
    bool Default = false; // shown as the menu's default entry
    int Tag = 0;
    ClickEvent OnClick;

    bool IsLine() const { return Caption == QLatin1String("-"); }

    // --- sub-items (owned) ---
    TMenuItem* Parent() const { return m_parent; }
    int Count() const { return int(m_items.size()); }
    // EListError for an index outside the list.
    TMenuItem* Items(int index) const;
    int IndexOf(const TMenuItem* item) const;
    TMenuItem* Add(std::unique_ptr<TMenuItem> item);
    TMenuItem* Add(const QString& caption, ClickEvent onClick = {});
    TMenuItem* AddSeparator();
    TMenuItem* Insert(int index, std::unique_ptr<TMenuItem> item);
    // Takes the item out without destroying it; none when it is no sub-item.
    std::unique_ptr<TMenuItem> Extract(TMenuItem* item);
    void Delete(int index);
    void Clear();

    // Runs the action when the item is enabled and has one; true when it ran.
    // The action may free the menu: nothing of the item is touched afterwards.
    bool Click();
    // Drops the actions of this item and of every sub-item.
    void ReleaseActions();

private:
    TMenuItem* m_parent = nullptr;
    std::vector<std::unique_ptr<TMenuItem>> m_items;
};

// Breaks the sub-items of an item that do not fit the screen's work area
// (22 pixels a row, 40 pixels kept free, at least 10 rows) into blocks of
// nearly equal size, each captioned "first ... last" and checked when one of
// its entries is; nothing for none or when they fit.
void TeileLangesMenue(TMenuItem* item, int arbeitsbereichHoehe);
// The height in pixels of the primary screen's work area; 0 without a screen.
int ArbeitsbereichHoehe();

class TPopupMenu {
public:
    using PopupEvent = std::function<void(TPopupMenu* sender)>;

    TPopupMenu() = default;
    TPopupMenu(const TPopupMenu&) = delete;
    TPopupMenu& operator=(const TPopupMenu&) = delete;

    // The top-level entries.
    TMenuItem Items;
    // Runs before the menu is shown, to set check marks and enabled states.
    PopupEvent OnPopup;

    // What the user interface calls right before it shows the menu.
    void Popup();
    // Drops every action; the owner calls it when it goes.
    void Release();
    bool IsReleased() const { return m_released; }

private:
    bool m_released = false;
};
