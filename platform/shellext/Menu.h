// A context menu as the shell builds it: items with their command ids, texts and check-mark
// pictures, and the calls through which a handler inserts its items.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/shellext/Bitmap.h"

namespace platform::shellext {

struct MenuItem {
    std::uint32_t Flags = 0;
    std::uint32_t Id = 0;
    std::string Text;
    HBITMAP Unchecked;
    HBITMAP Checked;
};

class Menu {
public:
    std::vector<MenuItem>& Items() { return mItems; }
    const std::vector<MenuItem>& Items() const { return mItems; }

private:
    std::vector<MenuItem> mItems;
};

using HMENU = Menu*;

// Inserts an item before the one at `position` (MF_BYPOSITION; a position past the end
// appends) or before the item with the command id `position` (MF_BYCOMMAND). A separator has no
// text. False when the menu is missing or no item has that command id.
bool InsertMenu(HMENU menu, std::uint32_t position, std::uint32_t flags, std::uintptr_t id,
                const char* text);

// Sets the pictures drawn for an item's unchecked and checked state; the menu keeps them alive.
bool SetMenuItemBitmaps(HMENU menu, std::uint32_t position, std::uint32_t flags, HBITMAP unchecked,
                        HBITMAP checked);

} // namespace platform::shellext
