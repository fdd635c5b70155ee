// Where the main window calls on windows that other parts of the program build: the about box,
// the configuration dialog, the results menu, the layout note, the save-name prompt, and hiding
// to the tray. Each routine's body in DialogHooks.cpp calls into its part's own code.
// HideToTray minimises the window and hides it where the desktop has a tray.
#pragma once

#include "sumvale/mainwindow/runs/RunView.h"

namespace Sumvale {

class frmMain;

// The About action of the first page: frmAbout, modal, owned by the main window.
void ShowAboutBox(frmMain& Owner);
// cmdConfiguration: frmConfiguration, with the tray icon ignoring clicks meanwhile.
void ShowConfigurationDialog(frmMain& Owner);
// btnAction: the results menu of the progress page.
void ShowResultsMenu(frmMain& Owner);
// cmdCompatibleWithNote: frmCompatibleWithNote.
void ShowCompatibleWithNote(frmMain& Owner);
// "&Minimize To Tray", "To The &Tray", and a close on the progress page with "M&inimize On
// Close" checked.
void HideToTray(frmMain& Owner);
// The Combine run's save-name prompt: frmSaveAs, modal, owned by the main window.
SaveNameReply ShowSaveNamePrompt(frmMain& Owner, const SaveNameRequest& Request);

} // namespace Sumvale
