#include "foundation/MenuModel.h"

#include "foundation/qivStreams.h"

#include <algorithm>

TMenuItem::TMenuItem(const QString& caption, ClickEvent onClick) : Caption(caption), OnClick(std::move(onClick)) {}

TMenuItem::~TMenuItem() = default;

TMenuItem* TMenuItem::Items(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return m_items[size_t(index)].get();
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    auto it = std::find_if(m_items.begin(), m_items.end(), [item](const auto& p) { return p.get() == item; });
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

TMenuItem* TMenuItem::Add(std::unique_ptr<TMenuItem> item)
{
    return Insert(Count(), std::move(item));
}

TMenuItem* TMenuItem::Add(const QString& caption, ClickEvent onClick)
{
    return Add(std::make_unique<TMenuItem>(caption, std::move(onClick)));
}

TMenuItem* TMenuItem::AddSeparator()
{
    return Add(QStringLiteral("-"));
}

TMenuItem* TMenuItem::Insert(int index, std::unique_ptr<TMenuItem> item)
{
    if (index < 0 || index > Count())
        RaiseListIndexError(index);
    item->m_parent = this;
    TMenuItem* raw = item.get();
    m_items.insert(m_items.begin() + index, std::move(item));
    return raw;
}

std::unique_ptr<TMenuItem> TMenuItem::Extract(TMenuItem* item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return nullptr;
    std::unique_ptr<TMenuItem> taken = std::move(m_items[size_t(index)]);
    m_items.erase(m_items.begin() + index);
    taken->m_parent = nullptr;
    return taken;
}

void TMenuItem::Delete(int index)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    m_items.erase(m_items.begin() + index);
}

void TMenuItem::Clear()
{
    m_items.clear();
}

bool TMenuItem::Click()
{
    if (!Enabled || !OnClick)
        return false;
    // A copy: the handler may destroy this item together with its menu.
    const ClickEvent action = OnClick;
    action(this);
    return true;
}

void TMenuItem::ReleaseActions()
{
    OnClick = nullptr;
    for (auto& item : m_items)
        item->ReleaseActions();
}

void TPopupMenu::Popup()
{
    if (OnPopup) {
        const PopupEvent action = OnPopup;
        action(this);
    }
}

void TPopupMenu::Release()
{
    m_released = true;
    OnPopup = nullptr;
    Items.ReleaseActions();
}
