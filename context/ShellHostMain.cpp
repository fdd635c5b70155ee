// QvShellHost: plays the shell's part for one context menu. A file manager's menu entry runs
//   QvShellHost "<item text>" <selected path>...
// and the host builds the menu of the handlers registered for the selection and invokes the
// item of that text. Relative paths are taken against the current folder, as file managers
// that pass names of the folder shown do.
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/shellext/ShellHost.h"
#include "platform/shellext/ShellMessage.h"
#include "platform/ui/DesktopMessage.h"

namespace {

std::string CurrentFolder() {
    std::vector<char> buffer(4096);
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::string FullPath(const std::string& path, const std::string& folder) {
    if (path.front() == '/')
        return path;
    return folder == "/" ? "/" + path : folder + "/" + path;
}

// The folder the selection was made in: that of the first item.
std::string SelectionFolder(const std::string& path) {
    const auto slash = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: QvShellHost ITEM-TEXT PATH...\n");
        return 2;
    }
    auto application = platform::ui::StartDesktopApplication(argc, argv);
    platform::shellext::SetShellMessageHandler(platform::ui::ShowDesktopMessage);
    platform::shellext::MenuChoice choice;
    choice.ItemText = argv[1];
    const std::string current = CurrentFolder();
    for (int i = 2; i < argc; ++i) {
        if (*argv[i])
            choice.Paths.push_back(FullPath(argv[i], current));
    }
    if (!choice.Paths.empty())
        choice.Folder = SelectionFolder(choice.Paths.front());
    const auto outcome = platform::shellext::RunContextMenu(choice);
    platform::shellext::SetShellMessageHandler({});
    if (outcome == platform::shellext::MenuOutcome::Invoked)
        return 0;
    std::fprintf(stderr, "QvShellHost: no context-menu handler offers \"%s\" for this selection\n",
                 choice.ItemText.c_str());
    return 1;
}
