// What the program does after it has set up its window, decided from its command line and the
// files it names: open or combine a checksum file, create a tree checksum file, split a
// folder's files, act on the command file of the file manager's menu, or nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sumvale/model/program/ContextCommandFile.h"

namespace Sumvale {

enum class StartupRouteKind {
    None,        // the action page, nothing chosen
    CreateTree,  // "/TREECREATE" folder
    Split,       // "/TREESPLIT" folder
    Open,        // a checksum file to verify
    Combine,     // a checksum file that records the file it was split from
    CommandFile, // "/COMMAND" and a command file that could be read
};

struct StartupRoute {
    StartupRouteKind Kind = StartupRouteKind::None;
    // The folder of a tree switch, or the checksum file's path.
    std::string Path;
    // A message the decision itself gives ("No command file specified.", "Command file could
    // not be opened."), shown with the critical icon before the window is set up; empty for none.
    std::string Message;
    // The command file as read, for the command-file route.
    std::shared_ptr<ContextCommandFile> CommandFile;
};

// Decides the route from the program's arguments (argv[1] on). The switches "/TREECREATE",
// "/TREESPLIT" and "/COMMAND" count only as whole arguments, in any case, looked for in this
// order; the first found decides. Its value is the other arguments joined by single blanks
// (every copy of the switch left out); a value of blanks only is empty. Arguments arrive
// unquoted, so a name holding a double quote or blanks arrives whole. Without a switch the
// first argument is a checksum file, resolved against the current folder when relative.
StartupRoute DecideStartupRoute(const std::vector<std::string>& Arguments);

} // namespace Sumvale
