/*
 * Turns a decided route into calls on the view: the route's kind picks a path, and each path
 * except the empty one chooses an action or activates the action page, then fills in what the
 * route names. The result tells whether the window is to be shown, and only a command file for
 * create or split can make it false. A source folder that cannot be selected is reported in a
 * message, and the window still opens.
 */
#include "sumvale/mainwindow/runs/startup/StartupFlow.h"

#include "filesystem/FileSystemFunctions.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/core/QuotePath.h"
#include "sumvale/mainwindow/runs/WizardKeys.h"
#include "sumvale/mainwindow/runs/flow/SourceSelection.h"
#include "sumvale/model/text/PathText.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

namespace {

constexpr int SelectAllEntry = 1;

void FollowSplit(const std::string& Folder, StartupView& View) {
    View.ChooseAction(ActionChoice::Split);
    View.PressNext();
    // A folder that cannot be selected leaves the list on another folder: nothing of it is
    // selected, since the user named none of its files.
    if (View.SetSourceFolder(Folder))
        View.ChooseSourceFilterEntry(SelectAllEntry);
    else
        View.StartupMessage(platform::QuotePath(Folder) + TwoLineBreaks +
                                "This folder doesn't exist and cannot be selected.",
                            platform::vbOKOnly);
}

void FollowChecksumFile(const StartupRoute& Route, StartupView& View) {
    if (Route.Kind == StartupRouteKind::Combine) {
        View.ChooseAction(ActionChoice::Combine);
        // Here the folder is set before Next, unlike the split path. Next is pressed even when
        // this fails, so the page then opens on whatever folder the list had before.
        if (!View.SetSourceFolder(GetFolderPart(Route.Path, true)))
            View.StartupMessage("Folder could not be selected.",
                                platform::vbCritical | platform::vbOKOnly);
        View.PressNext();
        return;
    }
    View.ChooseAction(ActionChoice::Open);
    View.PressNext();
    View.SetFileText(Route.Path);
}

// Selects the File entries of the command file; true when any entry was taken as a file.
bool SelectCommandFileEntries(ContextCommandFile& File, const char* TreeSwitch, StartupView& View) {
    // Stays false when the command file names only folders or nothing at all, which makes the
    // caller close this window.
    bool namedFile = false;
    std::vector<std::string> names = View.SourceItemTexts();
    // The whole list is cleared first, so that only the named files end up selected, whatever the
    // view had selected on reading the folder. The positions in names serve as item indexes below.
    for (std::size_t i = 0; i < names.size(); ++i)
        View.SetSourceItemSelected(static_cast<int>(i), false);
    for (const std::string& entry : File.Files()) {
        if (FileSystemFunctions::FolderExists(entry)) {
            // A folder is handed to a further copy as a switch and a path, such as /TREESPLIT and
            // the folder. A failed start is reported but does not count as a named file.
            if (!View.LaunchNewInstance({TreeSwitch, entry}))
                View.StartupMessage(platform::QuotePath(entry) + TwoLineBreaks +
                                        "This folder could not be selected.",
                                    platform::vbInformation | platform::vbOKOnly);
            continue;
        }
        // Set before the lookup: a file that is not in the list is reported, yet it still keeps
        // this window open.
        namedFile = true;
        int index = FindCommandFileItem(entry, names);
        if (index >= 0)
            View.SetSourceItemSelected(index, true);
        else
            View.StartupMessage(platform::QuotePath(entry) + " could not be selected.",
                                platform::vbInformation | platform::vbOKOnly);
    }
    return namedFile;
}

bool FollowCommandFile(ContextCommandFile& File, StartupView& View) {
    View.ActivateStep(StepKey::Action);
    const std::string command = AsciiUpper(TrimBlanks(File.Command()));
    if (command != "CREATE" && command != "SPLIT")
        return true; // the file stays
    const bool create = command == "CREATE";
    View.ChooseAction(create ? ActionChoice::Create : ActionChoice::Split);
    View.PressNext();
    if (!View.SetSourceFolder(File.Folder())) {
        // The entries are not looked at after this failure, so no copies are started for folders
        // among them.
        View.StartupMessage("An error occured selecting the files.",
                            platform::vbInformation | platform::vbOKOnly);
    } else if (!SelectCommandFileEntries(File, create ? "/TREECREATE" : "/TREESPLIT", View)) {
        File.DeletePath();
        return false;
    } else {
        View.UpdateSourceSelection();
    }
    File.DeletePath();
    return true;
}

} // namespace

bool FollowStartupRoute(const StartupRoute& Route, StartupView& View) {
    switch (Route.Kind) {
    case StartupRouteKind::CreateTree:
        View.ChooseAction(ActionChoice::CreateTree);
        View.PressNext();
        View.SetTreeFolderText(Route.Path);
        return true;
    case StartupRouteKind::Split:
        FollowSplit(Route.Path, View);
        return true;
    case StartupRouteKind::Open:
    case StartupRouteKind::Combine:
        FollowChecksumFile(Route, View);
        return true;
    case StartupRouteKind::CommandFile:
        return FollowCommandFile(*Route.CommandFile, View);
    case StartupRouteKind::None:
        break;
    }
    return true;
}

} // namespace Sumvale
