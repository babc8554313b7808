/*
 * Implements a tree of menu entries in which each item owns its sub-items, along with the
 * splitting of long menus into submenus. Insert and Extract keep the parent pointer in step with
 * ownership, and the Add variants go through Insert. Actions are run from local copies, because a
 * handler may destroy the menu it was called from.
 */
#include "foundation/MenuModel.h"

#include "foundation/qivStreams.h"

#include <QGuiApplication>
#include <QScreen>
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

// The item must not be null; index Count() appends. The returned pointer stays valid when the list
// grows, since only the owning pointers move, and it ends with Delete, Clear or the parent's
// destruction.
TMenuItem* TMenuItem::Insert(int index, std::unique_ptr<TMenuItem> item)
{
    if (index < 0 || index > Count())
        RaiseListIndexError(index);
    item->m_parent = this;
    TMenuItem* raw = item.get();
    m_items.insert(m_items.begin() + index, std::move(item));
    return raw;
}

// Looks among the direct sub-items only, by identity. The caller becomes the owner, so the parent
// pointer is cleared.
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

void TeileLangesMenue(TMenuItem* item, int arbeitsbereichHoehe)
{
    if (!item)
        return;
    const int n = item->Count();
    // A height of 600 gives (600 - 40) / 22 = 25 rows. A height of 0, as ArbeitsbereichHoehe
    // returns without a screen, falls to the minimum of 10.
    int proBlock = std::max((arbeitsbereichHoehe - 40) / 22, 10);
    if (n <= proBlock)
        return;
    // Both divisions round up: 61 entries at 25 rows need 3 blocks, and 61 over 3 blocks makes 21,
    // 21 and 19 instead of 25, 25 and 11. The second result never exceeds the first row limit, so
    // the last block always has an entry.
    const int bloecke = (n + proBlock - 1) / proBlock;
    proBlock = (n + bloecke - 1) / bloecke;
    std::vector<std::unique_ptr<TMenuItem>> eintraege(static_cast<size_t>(n));
    // Taking entries from the back leaves the indexes of the remaining ones unchanged.
    for (int i = n - 1; i >= 0; --i)
        eintraege[size_t(i)] = item->Extract(item->Items(i));
    for (int k = 0; k < bloecke; ++k) {
        const int erster = k * proBlock;
        const int letzter = std::min(erster + proBlock - 1, n - 1);
        // The captions are read here because the loop below moves the entries away.
        auto block = std::make_unique<TMenuItem>(eintraege[size_t(erster)]->Caption + QStringLiteral(" ... ")
                                                 + eintraege[size_t(letzter)]->Caption);
        for (int i = erster; i <= letzter; ++i) {
            block->Checked = block->Checked || eintraege[size_t(i)]->Checked;
            block->Add(std::move(eintraege[size_t(i)]));
        }
        item->Add(std::move(block));
    }
}

int ArbeitsbereichHoehe()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() : 0;
}
