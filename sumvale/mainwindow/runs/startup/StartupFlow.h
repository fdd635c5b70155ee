// Follows the start-up route once the window is set up: chooses the action, moves on to the
// page the route names and fills it in, starts further copies for the folders a command file
// names, and deletes the command file. Start-up never starts a run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sumvale/mainwindow/runs/flow/Navigation.h"
#include "sumvale/mainwindow/runs/startup/StartupRoute.h"

namespace Sumvale {

// What following a route does to the window.
class StartupView {
public:
    virtual ~StartupView() = default;
    // Chooses the action's option, which prepares the action page as a click does.
    virtual void ChooseAction(ActionChoice Action) = 0;
    // The Next button's handling, as a click on it.
    virtual void PressNext() = 0;
    // Activates a step again ("action": the page is prepared afresh).
    virtual void ActivateStep(std::string_view Step) = 0;
    virtual void SetTreeFolderText(const std::string& Folder) = 0;
    virtual void SetFileText(const std::string& Path) = 0;
    // Sets the source folder list's path (which re-reads the file list); false when the folder
    // cannot be selected.
    virtual bool SetSourceFolder(const std::string& Folder) = 0;
    // Chooses an entry of the selection filter's list, as a click on it (1: "Select All").
    virtual void ChooseSourceFilterEntry(int Index) = 0;
    // The shown names of the file list's items, and selecting one of them.
    virtual std::vector<std::string> SourceItemTexts() const = 0;
    virtual void SetSourceItemSelected(int Index, bool Selected) = 0;
    virtual void UpdateSourceSelection() = 0;
    // A message box with the program's title; the tray icon is left as it is.
    virtual int StartupMessage(const std::string& Prompt, int Style) = 0;
    // Starts a further copy of the program with these arguments; false when it cannot start.
    virtual bool LaunchNewInstance(const std::vector<std::string>& Arguments) = 0;
};

// Follows the route; false when the window is to close without being shown (a command file
// that names no plain file).
bool FollowStartupRoute(const StartupRoute& Route, StartupView& View);

} // namespace Sumvale
