// The shell's side of one context menu: finds the handlers registered for the selection in the
// registry store, loads each one's library, lets it fill a menu and invokes the item chosen.
//
// Registrations read (HKEY_CLASSES_ROOT):
//   *\ShellEx\ContextMenuHandlers\<name>       default value: the class id (files)
//   Folder\ShellEx\ContextMenuHandlers\<name>  default value: the class id (folders)
//   CLSID\<class id>\InprocServer32            default value: the library's path
// A handler whose key's default value is empty takes the key's name as its class id.
#pragma once

#include <string>
#include <vector>

namespace platform::shellext {

struct MenuChoice {
    // The text of the menu item chosen, as the handler inserts it.
    std::string ItemText;
    // Full paths in selection order; the first one decides between files and folders.
    std::vector<std::string> Paths;
    // The folder the selection was made in.
    std::string Folder;
};

enum class MenuOutcome {
    Invoked,    // a handler offered the item and was invoked
    NotOffered, // no registered handler offered an item of that text
    NoSelection
};

// The class ids of the handlers registered for files or for folders, in the order of their
// keys; a class id named twice is taken once.
std::vector<std::string> RegisteredHandlers(bool folders);

// The library that serves a class, or an empty text when it is not registered.
std::string InprocServer(const std::string& classId);

// Builds the menu of the selection handler by handler (each gets the ids after the previous
// one's) and invokes the first item whose text is the chosen one.
MenuOutcome RunContextMenu(const MenuChoice& choice);

} // namespace platform::shellext
