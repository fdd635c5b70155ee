// QvSpawn: lets an installer register ("/REGSERVER") and unregister ("/UNREGSERVER") the
// program through the QvCleanup beside it.
#include <QApplication>

#include <climits>
#include <unistd.h>

#include "platform/ui/DesktopMessage.h"
#include "platform/ui/MessageBox.h"
#include "spawn/Launcher.h"

namespace {
std::string OwnPath() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}
} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::unique_ptr<QApplication> application;
    return Sumvale::RunLauncher(arguments, OwnPath(), [&](const std::string& text) {
        if (!application)
            application = platform::ui::StartDesktopApplication(argc, argv);
        platform::ui::ShowDesktopMessage(text, platform::ui::vbCritical | platform::ui::vbOKOnly,
                                         "Spawn");
    });
}
