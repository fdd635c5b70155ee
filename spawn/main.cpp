// QvSpawn: lets an installer register ("/REGSERVER") and unregister ("/UNREGSERVER") the
// program through the QvCleanup beside it.
#include <QApplication>

#include "platform/core/ModuleFiles.h"
#include "platform/ui/DesktopMessage.h"
#include "platform/ui/MessageBox.h"
#include "spawn/Launcher.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::unique_ptr<QApplication> application;
    return Sumvale::RunLauncher(arguments, platform::ProgramPath(), [&](const std::string& text) {
        if (!application)
            application = platform::ui::StartDesktopApplication(argc, argv);
        platform::ui::ShowDesktopMessage(text, platform::ui::vbCritical | platform::ui::vbOKOnly,
                                         "Spawn");
    });
}
