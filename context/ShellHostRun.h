// What QvShellHost does for one entry of a file manager's menu:
//   QvShellHost "<item text>" <selected path>...
// It builds the menu of the handlers registered for the selection and invokes the item of that
// text. Relative paths are taken against the current folder, as file managers that pass names
// of the folder shown do. When no handler offers the item (none is registered, or its library
// cannot be found or loaded), the user is told what the handler says when it cannot make its
// command. Messages go through the shell's message handler (platform/shellext/ShellMessage.h).
#pragma once

#include <string>
#include <vector>

#include "platform/shellext/ShellHost.h"

namespace Sumvale {

// The menu choice of the host's arguments (argv[1] on): the item's text and the selection,
// empty names left out; the folder of the selection is that of its first item.
platform::shellext::MenuChoice HostMenuChoice(const std::vector<std::string>& Arguments,
                                              const std::string& CurrentFolder);

// Runs the host; its exit status: 0 when the item was invoked, 1 when no handler offered it,
// 2 when the arguments name no item and no path.
int RunShellHost(const std::vector<std::string>& Arguments, const std::string& CurrentFolder);

} // namespace Sumvale
