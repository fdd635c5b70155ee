// QvShellHost: plays the shell's part for one context menu (context/ShellHostRun.h).
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "context/ShellHostRun.h"
#include "platform/shellext/ShellMessage.h"
#include "platform/ui/ApplicationStart.h"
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

} // namespace

int main(int argc, char** argv) {
    // The selected names are passed as they are, whatever they look like to Qt.
    const std::vector<std::string> arguments = platform::ui::ProgramArguments(argc, argv);
    const auto application = platform::ui::StartDesktopApplication(argv[0]);
    platform::shellext::SetShellMessageHandler(platform::ui::ShowDesktopMessage);
    const int status = Sumvale::RunShellHost(arguments, CurrentFolder());
    platform::shellext::SetShellMessageHandler({});
    return status;
}
