/*
 * Turns a command line into a menu choice and has the matching context-menu item invoked.
 * RunShellHost checks the number of arguments, HostMenuChoice builds the item text, the full paths
 * and the folder from them, and RunContextMenu does the rest. The exit status tells the outcome: 0
 * when the item was invoked, 1 when it was not, 2 for too few arguments.
 */
#include "context/ShellHostRun.h"

#include <cstdio>

#include "context/ContextMessages.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/shellext/ShellMessage.h"

namespace Sumvale {

namespace {

// The path must not be empty, since front() is read; HostMenuChoice drops empty arguments first.
// "a" becomes "/home/a" in "/home" and "/a" in "/".
std::string FullPath(const std::string& path, const std::string& folder) {
    if (path.front() == '/')
        return path;
    return folder == "/" ? "/" + path : folder + "/" + path;
}

// The folder the selection was made in: that of the first item.
std::string SelectionFolder(const std::string& path) {
    // The search starts before the last character, so a closing slash is not taken for the
    // separator: "/a/b/" gives "/a", as "/a/b" does. "/a" gives "/".
    const auto slash = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

} // namespace

platform::shellext::MenuChoice HostMenuChoice(const std::vector<std::string>& Arguments,
                                              const std::string& CurrentFolder) {
    platform::shellext::MenuChoice choice;
    if (Arguments.empty())
        return choice;
    choice.ItemText = Arguments.front();
    for (std::size_t i = 1; i < Arguments.size(); ++i) {
        if (!Arguments[i].empty())
            choice.Paths.push_back(FullPath(Arguments[i], CurrentFolder));
    }
    // Taken from the first path after it was made full, so a relative name gives a full folder
    // too.
    if (!choice.Paths.empty())
        choice.Folder = SelectionFolder(choice.Paths.front());
    return choice;
}

int RunShellHost(const std::vector<std::string>& Arguments, const std::string& CurrentFolder) {
    if (Arguments.size() < 2) {
        std::fprintf(stderr, "usage: QvShellHost ITEM-TEXT PATH...\n");
        return 2;
    }
    const platform::shellext::MenuChoice choice = HostMenuChoice(Arguments, CurrentFolder);
    if (platform::shellext::RunContextMenu(choice) == platform::shellext::MenuOutcome::Invoked)
        return 0;
    std::fprintf(stderr, "QvShellHost: no context-menu handler offers \"%s\" for this selection\n",
                 choice.ItemText.c_str());
    // A host started from a menu may have no terminal to show stderr, so the failure appears in a
    // message box as well.
    platform::shellext::ShellMessageBox(CommandFailedMessage,
                                        platform::vbCritical | platform::vbOKOnly, ContextTitle);
    return 1;
}

} // namespace Sumvale
