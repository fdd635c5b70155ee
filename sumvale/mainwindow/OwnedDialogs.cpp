/*
 * Opens each dialog as a local object, modal over the main window, so it is gone when its routine
 * returns. The configuration dialog also switches the tray icon off while it is open.
 */
#include "sumvale/mainwindow/OwnedDialogs.h"

#include "sumvale/dialogs/frmAbout.h"
#include "sumvale/dialogs/frmCompatibleWithNote.h"
#include "sumvale/dialogs/frmConfiguration.h"
#include "sumvale/dialogs/frmSaveAs.h"
#include "sumvale/mainwindow/frmMain.h"
#include "sumvale/model/program/ProgramFiles.h"
#include "systemtray/SystemTray.h"

namespace Sumvale {

void ShowAboutBox(frmMain& Owner) {
    frmAbout box;
    box.ShowModal(&Owner);
}

void ShowConfigurationDialog(frmMain& Owner) {
    // The tray icon answers clicks again afterwards, whatever it did before.
    Owner.tryMain().SetEnabled(false);
    // The icon must be switched on again on both ways out; without the catch, an error from the
    // dialog would leave it dead.
    try {
        frmConfiguration dialog(ProgramFolder());
        dialog.ShowModal(&Owner);
    } catch (...) {
        Owner.tryMain().SetEnabled(true);
        throw;
    }
    Owner.tryMain().SetEnabled(true);
}

void ShowCompatibleWithNote(frmMain& Owner) {
    frmCompatibleWithNote note;
    note.ShowModal(&Owner);
}

void HideToTray(frmMain& Owner) {
    // Minimising comes first, so a window without a tray icon is still left minimised.
    Owner.showMinimized();
    if (Owner.tryMain().IconInTray())
        Owner.hide();
}

SaveNameReply ShowSaveNamePrompt(frmMain& Owner, const SaveNameRequest& Request) {
    frmSaveAs prompt;
    prompt.SetPrompt(Request.Prompt);
    prompt.SetNote(Request.Note);
    prompt.SetDestinationFolder(Request.DestinationFolder);
    prompt.SetSaveName(Request.SaveName);
    prompt.ShowModal(&Owner);
    // The answers are read after the modal call has returned and before the prompt is destroyed.
    return {prompt.Cancelled(), prompt.SkipCurrent(), prompt.SkipAll(), prompt.SaveName()};
}

} // namespace Sumvale
