// The context-menu handler's class identity and its two menu items. The handler shows the items
// and hands the chosen one's command to the main program; the installer registers the class and
// writes the file managers' menu entries, which start the handler's host with an item's text.
// One list for both, so that an entry always names an item the handler has.
#pragma once

#include <array>

namespace Sumvale {

inline constexpr const char* ContextMenuClassId = "{1A9E286E-EE36-48CE-A1B0-1C4A5C4308B0}";

struct ContextMenuItem {
    const char* Text;    // the item as the menu shows it and the host is asked for it
    const char* Help;    // its help text
    const char* Command; // the command word of the command file
};

inline constexpr std::array<ContextMenuItem, 2> ContextMenuItems{{
    {"Create .MD5 File...", "Create a .MD5 file with Sumvale.", "Create"},
    {"Split File(s)...", "Split one or more files with Sumvale.", "Split"},
}};

} // namespace Sumvale
