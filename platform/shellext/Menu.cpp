/*
 * Inserts items into a menu and attaches check-mark pictures to them. Both calls first turn a
 * position or a command id into an index through ItemIndex, and change nothing when that gives -1.
 * They differ in whether the end of the menu counts as a valid place.
 */
#include "platform/shellext/Menu.h"

#include "platform/shellext/ShellTypes.h"

namespace platform::shellext {

namespace {
// The index an item is addressed by, or -1 when the menu has no such item.
std::ptrdiff_t ItemIndex(const Menu& menu, std::uint32_t position, std::uint32_t flags,
                         bool allowEnd) {
    const auto& items = menu.Items();
    // MF_BYCOMMAND is 0 and cannot be tested for; a missing MF_BYPOSITION means a command id.
    if (flags & MF_BYPOSITION) {
        if (position < items.size())
            return static_cast<std::ptrdiff_t>(position);
        // In a menu of 3 items, positions 3 and 9 both become 3 when inserting, and -1 when an
        // existing item is needed.
        return allowEnd ? static_cast<std::ptrdiff_t>(items.size()) : -1;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].Id == position)
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}
} // namespace

bool InsertMenu(HMENU menu, std::uint32_t position, std::uint32_t flags, std::uintptr_t id,
                const char* text) {
    if (!menu)
        return false;
    const std::ptrdiff_t at = ItemIndex(*menu, position, flags, true);
    if (at < 0)
        return false;
    MenuItem item;
    // MF_BYPOSITION says how this call addresses the menu and is no property of the item, so it is
    // not stored.
    item.Flags = flags & ~MF_BYPOSITION;
    item.Id = static_cast<std::uint32_t>(id);
    if (!(flags & MF_SEPARATOR) && text)
        item.Text = text;
    menu->Items().insert(menu->Items().begin() + at, std::move(item));
    return true;
}

bool SetMenuItemBitmaps(HMENU menu, std::uint32_t position, std::uint32_t flags, HBITMAP unchecked,
                        HBITMAP checked) {
    if (!menu)
        return false;
    const std::ptrdiff_t at = ItemIndex(*menu, position, flags, false);
    if (at < 0)
        return false;
    MenuItem& item = menu->Items()[static_cast<std::size_t>(at)];
    // Both pictures are replaced together; a null one clears what was there.
    item.Unchecked = std::move(unchecked);
    item.Checked = std::move(checked);
    return true;
}

} // namespace platform::shellext
