#include "sumvale/mainwindow/runs/flow/Navigation.h"

#include <sys/stat.h>

#include "sumvale/mainwindow/runs/ModelAccess.h"

namespace Sumvale {

namespace {

ActionRoad Road(bool Source, bool Tree, bool SplitSettings, bool IgnoreCache, LayoutList Layouts,
                std::string Picture, std::string Suffix, std::string Key) {
    ActionRoad road;
    road.SourceVisible = Source;
    road.SourceTreeVisible = Tree;
    road.SplitSettingsVisible = SplitSettings;
    road.IgnoreCacheVisible = IgnoreCache;
    road.LayoutShown = Layouts != LayoutList::Unchanged;
    road.Layouts = Layouts;
    road.LayoutEnabled = Layouts == LayoutList::Six;
    road.Picture = std::move(Picture);
    road.CaptionSuffix = std::move(Suffix);
    road.ActionKey = std::move(Key);
    return road;
}

const char* const FolderMessage = "This is the location of a folder. Please specify a file name.";

} // namespace

ActionRoad RoadFor(ActionChoice Action) {
    switch (Action) {
    case ActionChoice::Create:
        return Road(true, false, false, false, LayoutList::Six, "imgActionCreate", " - Create",
                    "create");
    case ActionChoice::CreateTree:
        return Road(false, true, false, false, LayoutList::Six, "imgActionCreateTree16x16",
                    " - Create Tree", "create");
    case ActionChoice::Open:
        return Road(false, false, false, true, LayoutList::Seven, "imgActionOpen", " - Open",
                    "open");
    case ActionChoice::Split:
        return Road(true, false, true, false, LayoutList::Six, "imgActionSplit", " - Split",
                    "split");
    case ActionChoice::Combine:
        return Road(true, false, false, false, LayoutList::Unchanged, "imgActionCombine",
                    " - Combine", "combine");
    case ActionChoice::About: {
        ActionRoad road;
        road.ShowsAbout = true;
        return road;
    }
    case ActionChoice::None:
        break;
    }
    RaiseUnexpected();
}

std::vector<std::string> LayoutNames(LayoutList List) {
    std::vector<std::string> names{"Sumvale", "UNIX Compatible", "MD5summer",
                                   "MD5-it",  "MD5Checker",      "GPG"};
    if (List == LayoutList::Seven)
        names.insert(names.begin(), "Auto-detect");
    return names;
}

StepCaptionText StepCaption(const std::string& Step, const std::string& Action) {
    if (Step == "action")
        return {true, "", false};
    if (Step == "sourcetree")
        return {true, "Select base source folder.", false};
    if (Step == "splitsettings")
        return {false, "", false};
    if (Step == "progress")
        return {true, "Processing...", false};
    if (Step == "source") {
        if (Action == "create")
            return {true,
                    "Select the file(s) that you wish to generate checks for. You may select any "
                    "type of file.",
                    false};
        if (Action == "split")
            return {true,
                    "If you select a single file to split you may change the output split file "
                    "names.",
                    true};
        if (Action == "combine")
            return {true, "Select the file set(s) to combine.", false};
    }
    if (Step == "file") {
        if (Action == "create")
            return {true, "Select the location of the MD5 file, plus any additional options.",
                    false};
        if (Action == "open")
            return {true, "Select the MD5 file you want to use, plus any additional options.",
                    false};
        if (Action == "split")
            return {true, "Select the destination for the split file(s).", false};
        if (Action == "combine")
            return {true, "Select the destination for the combined file(s).", false};
    }
    RaiseUnexpected();
}

StepButtons ButtonsOnEntering(const std::string& Step, bool CleanupProgramPresent) {
    StepButtons buttons;
    buttons.ConfigurationVisible = Step == "action" && CleanupProgramPresent;
    buttons.BackEnabled = Step != "action" && Step != "progress";
    buttons.NextEnabled = Step != "progress";
    return buttons;
}

std::string SourceCaption(const std::string& Action) {
    if (Action == "create")
        return "&Select the file(s) that you wish to generate checks for:";
    if (Action == "split")
        return "&Select the file(s) that you want to split.";
    if (Action == "combine")
        return "&Select the file set(s) that you want to combine.";
    RaiseUnexpected();
}

FilePageLayout FilePageFor(const std::string& Action, bool CreateTree,
                           const std::string& SourceFolder, const std::string& TreeFolder) {
    FilePageLayout page;
    page.CommentCaption = "&File comment:";
    if (Action == "create") {
        page.FileCaption = "&Where do you want to save the MD5 file?";
        page.FileNote = "Note: If you don't specify a folder to save the MD5 file in: \n" +
                        QuotePath(CreateTree ? TreeFolder : SourceFolder) + " will be used.";
        page.FileInformationShown = true;
    } else if (Action == "open") {
        page.FileCaption = "&Which MD5 file do you want to open?";
        page.CommentLocked = true;
        page.SpecifyBasePathShown = true;
    } else if (Action == "split") {
        page.FileCaption = "&Which folder do you want put the split file(s) in?";
        page.CommentCaption = "&File comment(s): (placed in all MD5 files)";
        page.FileInformationShown = true;
        page.GenerateBatchFilesShown = true;
    } else if (Action == "combine") {
        page.FileCaption = "&Which folder do you want put the combined file(s) in?";
        page.CommentShown = false;
    } else {
        RaiseUnexpected();
    }
    return page;
}

bool FilePageComplete(const std::string& Action, const std::string& FileText) {
    if (Action == "open")
        return !FileText.empty() && FileSystemFunctions::FileExists(FileText);
    if (Action == "create" || Action == "split" || Action == "combine")
        return !FileText.empty();
    RaiseUnexpected();
}

bool CommentUseNoteShown(const std::string& Action, const std::string& Comment) {
    return (Action == "split" || Action == "create") && !Comment.empty();
}

bool CheckFilePage(const std::string& Action, const std::string& FileText, FilePageAsker& Asker) {
    const std::string path = QuotePath(FileText);
    if (Action == "open" || Action == "create") {
        if (FileSystemFunctions::FolderExists(FileText)) {
            Asker.ShowMessage(path + TwoLineBreaks + FolderMessage, vbInformation | vbOKOnly);
            return false;
        }
        if (Action == "open" && !FileSystemFunctions::FileExists(FileText)) {
            Asker.ShowMessage(path + " does not exist. Please specify a valid file name.",
                              vbExclamation | vbOKOnly);
            return false;
        }
        if (Action == "create" && TrimBlanks(GetExtension(FileText, false)).empty())
            return Asker.ShowMessage(std::string("No extension was specified.") + TwoLineBreaks +
                                         "Do you want to still continue without specifying a "
                                         "file extension?",
                                     vbQuestion | vbYesNo | vbDefaultButton2) == vbYes;
        return true;
    }
    if (Action != "split" && Action != "combine")
        RaiseUnexpected();
    if (FileSystemFunctions::FileExists(FileText)) {
        Asker.ShowMessage(path + TwoLineBreaks +
                              "This is the name of a file. Please specify a folder location.",
                          vbInformation | vbOKOnly);
        return false;
    }
    if (FileSystemFunctions::FolderExists(FileText))
        return true;
    if (Asker.ShowMessage(path + TwoLineBreaks +
                              "This folder does not exist. Would you like to create it?",
                          vbQuestion | vbYesNo) != vbYes)
        return false;
    if (::mkdir(FileText.c_str(), 0777) != 0) {
        Asker.ShowMessage(path + TwoLineBreaks + "This folder could not be created.",
                          vbCritical | vbOKOnly);
        return false;
    }
    return true;
}

std::string NextCaptionFor(ActionChoice Chosen) {
    return Chosen == ActionChoice::About ? "&Display..." : NextCaptionPlain;
}

} // namespace Sumvale
