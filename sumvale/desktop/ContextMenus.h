// The context-menu handler's registrations in the store: the handler's class identity as the
// default value of one key for all files ("*") and one for folders, each named after the
// document type. The installer writes and removes them; the main program's configuration dialog
// switches them on and off. After a change, SyncDesktopFiles brings the file managers' menu
// entries in line.
#pragma once

#include <array>
#include <string>

#include "sumvale/desktop/DesktopFiles.h"

namespace Sumvale {

// The handler keys: the one for all files first, then the one for folders.
std::array<std::string, 2> ContextMenuHandlerKeys();

// Whether the key for all files is there (opened, never created). When it is, the class identity
// is written into it again, which repairs a value that was changed.
bool ContextMenusRegistered();

// Writes the class identity into both keys, creating them where missing; each key is done
// whatever became of the other. True when both were written.
bool RegisterContextMenus();

// Deletes both keys with their default values where they exist. True when neither is left.
bool RemoveContextMenus();

// Switches the menus on (On: RegisterContextMenus) or off (RemoveContextMenus), then brings the
// desktop files of the programs in ProgramFolder in line. When either cannot be done wholly, both
// keys are put back as they were and the files follow them again, so the store and the desktop
// agree with each other and with the state before; Done is then false.
DesktopOutcome SwitchContextMenus(bool On, const std::string& ProgramFolder);

} // namespace Sumvale
