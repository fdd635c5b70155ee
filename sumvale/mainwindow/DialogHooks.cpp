/*
 * Answers the main window's calls for other windows. The about box, configuration and layout note
 * raise sumUnexpectedError with the window's name, and the results menu is passed on to
 * btnAction_Click. HideToTray minimises first, so without a tray icon the window stays minimised.
 */
#include "sumvale/mainwindow/DialogHooks.h"

#include <string>

#include "platform/core/ComError.h"
#include "sumvale/mainwindow/frmMain.h"
#include "sumvale/model/ModelErrors.h"
#include "systemtray/SystemTray.h"

namespace Sumvale {

namespace {

[[noreturn]] void NotBuiltYet(const std::string& Window) {
    platform::RaiseComError(sumUnexpectedError, "frmMain", Window + " is not built yet.");
}

} // namespace

void ShowAboutBox(frmMain&) {
    NotBuiltYet("frmAbout");
}

void ShowConfigurationDialog(frmMain&) {
    NotBuiltYet("frmConfiguration");
}

void ShowResultsMenu(frmMain& Owner) {
    Owner.btnAction_Click();
}

void ShowCompatibleWithNote(frmMain&) {
    NotBuiltYet("frmCompatibleWithNote");
}

void HideToTray(frmMain& Owner) {
    Owner.showMinimized();
    if (Owner.tryMain().IconInTray())
        Owner.hide();
}

} // namespace Sumvale
