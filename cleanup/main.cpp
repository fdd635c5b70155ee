// QvCleanup: "/install" ["/overwrite"] writes the registrations, "/uninstall" removes them with
// the settings and the perfect-file cache; anything else only says how to remove the program.
#include <cstdio>

#include <QApplication>

#include "cleanup/Cleanup.h"
#include "platform/core/UserFolders.h"
#include "platform/ui/ApplicationStart.h"
#include "platform/ui/DesktopMessage.h"
#include "platform/ui/MessageBox.h"
#include "sumvale/model/program/ProgramFiles.h"

int main(int argc, char** argv) {
    const Sumvale::CleanupAction action =
        Sumvale::ParseCleanupArguments(platform::ui::ProgramArguments(argc, argv));
    if (action == Sumvale::CleanupAction::ShowMessage) {
        auto application = platform::ui::StartDesktopApplication(argv[0]);
        platform::ui::ShowDesktopMessage("Please use the control panel to remove Sumvale.",
                                         platform::ui::vbInformation | platform::ui::vbOKOnly,
                                         "Cleanup");
        return 0;
    }
    // Without a data folder of this user there is no cache to clear: never one below the root.
    const std::string data = platform::DataHome();
    Sumvale::Cleanup cleanup(Sumvale::ProgramFolder(),
                             data.empty() ? std::string() : data + "/Sumvale/Cache");
    if (action == Sumvale::CleanupAction::Uninstall) {
        cleanup.Uninstall();
        return 0;
    }
    // No message box, but whoever waits for the installation learns whether it worked.
    const Sumvale::DesktopOutcome outcome =
        cleanup.Install(action == Sumvale::CleanupAction::InstallOverwrite);
    if (!outcome.Problem.empty())
        std::fprintf(stderr, "QvCleanup: %s\n", outcome.Problem.c_str());
    return outcome.Done ? 0 : 1;
}
