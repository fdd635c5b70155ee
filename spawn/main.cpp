// QvSpawn: lets an installer register ("/REGSERVER") and unregister ("/UNREGSERVER") the
// program through the QvCleanup beside it.
#include <QApplication>

#include "platform/core/ModuleFiles.h"
#include "platform/ui/ApplicationStart.h"
#include "platform/ui/DesktopMessage.h"
#include "platform/ui/MessageBox.h"
#include "spawn/Launcher.h"

int main(int argc, char** argv) {
    std::unique_ptr<QApplication> application;
    return Sumvale::RunLauncher(
        platform::ui::ProgramArguments(argc, argv), platform::ProgramPath(),
        [&](const std::string& text) {
            if (!application)
                application = platform::ui::StartDesktopApplication(argv[0]);
            platform::ui::ShowDesktopMessage(
                text, platform::ui::vbCritical | platform::ui::vbOKOnly, "Spawn");
        });
}
