#include "sumvale/mainwindow/DialogHooks.h"

#include <string>

#include "platform/core/ComError.h"
#include "sumvale/dialogs/frmAbout.h"
#include "sumvale/dialogs/frmCompatibleWithNote.h"
#include "sumvale/mainwindow/frmMain.h"
#include "sumvale/model/ModelErrors.h"
#include "systemtray/SystemTray.h"

namespace Sumvale {

namespace {

[[noreturn]] void NotBuiltYet(const std::string& Window) {
    platform::RaiseComError(sumUnexpectedError, "frmMain", Window + " is not built yet.");
}

} // namespace

void ShowAboutBox(frmMain& Owner) {
    frmAbout box;
    box.ShowModal(&Owner);
}

void ShowConfigurationDialog(frmMain&) {
    NotBuiltYet("frmConfiguration");
}

void ShowResultsMenu(frmMain&) {
    NotBuiltYet("The results menu");
}

void ShowCompatibleWithNote(frmMain& Owner) {
    frmCompatibleWithNote note;
    note.ShowModal(&Owner);
}

void HideToTray(frmMain& Owner) {
    Owner.showMinimized();
    if (Owner.tryMain().IconInTray())
        Owner.hide();
}

} // namespace Sumvale
