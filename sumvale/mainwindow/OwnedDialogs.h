// The dialogs of sumvale/dialogs/ that the main window opens over itself, each modal and owned by
// it: the about box, the configuration dialog, the layout note and the save-name prompt; and its
// hiding to the tray.
#pragma once

#include "sumvale/mainwindow/runs/RunView.h"

namespace Sumvale {

class frmMain;

// The About action of the first page: frmAbout, modal, owned by the main window.
void ShowAboutBox(frmMain& Owner);
// cmdConfiguration: frmConfiguration, with the tray icon ignoring clicks meanwhile.
void ShowConfigurationDialog(frmMain& Owner);
// cmdCompatibleWithNote: frmCompatibleWithNote.
void ShowCompatibleWithNote(frmMain& Owner);
// "&Minimize To Tray", "To The &Tray", and a close on the progress page with "M&inimize On
// Close" checked: the window is minimised, and hidden where the desktop has a tray.
void HideToTray(frmMain& Owner);
// The Combine run's save-name prompt: frmSaveAs, modal, owned by the main window.
SaveNameReply ShowSaveNamePrompt(frmMain& Owner, const SaveNameRequest& Request);

} // namespace Sumvale
