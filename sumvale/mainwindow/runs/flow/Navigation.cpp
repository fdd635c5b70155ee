/*
 * Turns the wizard's chosen action and current step into plain values (flags, captions, yes or no)
 * without touching a window. RoadFor maps the action to a road whose ActionKey is the kind of key
 * that the caption, file-page and check functions compare against. Create and Create Tree share
 * one key, so FilePageFor needs a separate flag to tell them apart. No state is kept between
 * calls; CheckFilePage alone has outside effects, through its asker's messages and the folder it
 * may make. Where a key is needed and has no case, control drops to RaiseUnexpected, while
 * ButtonsOnEntering and CommentUseNoteShown accept any key.
 */
#include "sumvale/mainwindow/runs/flow/Navigation.h"

#include <sys/stat.h>

#include "filesystem/FileSystemFunctions.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/core/QuotePath.h"
#include "sumvale/mainwindow/runs/WindowErrors.h"
#include "sumvale/mainwindow/runs/WizardKeys.h"
#include "sumvale/model/text/PathText.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

namespace {

// Derives three layout fields from the one Layouts argument: Six means shown and enabled, Seven
// shown but disabled, Unchanged neither. The four leading bools are positional, so two swapped
// values would still compile. ShowsAbout keeps its default of false.
ActionRoad Road(bool Source, bool Tree, bool SplitSettings, bool IgnoreCache, LayoutList Layouts,
                std::string Picture, std::string Suffix, std::string_view Key) {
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
    road.ActionKey = Key;
    return road;
}

const char* const FolderMessage = "This is the location of a folder. Please specify a file name.";

} // namespace

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// out a newly added action here.
ActionRoad RoadFor(ActionChoice Action) {
    switch (Action) {
    case ActionChoice::Create:
        return Road(true, false, false, false, LayoutList::Six, "imgActionCreate", " - Create",
                    ActionKey::Create);
    // Same key as Create, so later steps treat it as a creation; it differs in the page shown, the
    // picture and the suffix.
    case ActionChoice::CreateTree:
        return Road(false, true, false, false, LayoutList::Six, "imgActionCreateTree16x16",
                    " - Create Tree", ActionKey::Create);
    // Needs neither the source nor the tree page. The list of seven also makes the layout visible
    // but locked.
    case ActionChoice::Open:
        return Road(false, false, false, true, LayoutList::Seven, "imgActionOpen", " - Open",
                    ActionKey::Open);
    case ActionChoice::Split:
        return Road(true, false, true, false, LayoutList::Six, "imgActionSplit", " - Split",
                    ActionKey::Split);
    // Unchanged leaves the entries of the layout list alone, and through Road it also keeps the
    // layout controls hidden.
    case ActionChoice::Combine:
        return Road(true, false, false, false, LayoutList::Unchanged, "imgActionCombine",
                    " - Combine", ActionKey::Combine);
    // ActionKey stays empty here, and FilePageFor raises for an empty key, so ShowsAbout has to be
    // looked at before the key is used.
    case ActionChoice::About: {
        ActionRoad road;
        road.ShowsAbout = true;
        return road;
    }
    case ActionChoice::None:
        break;
    }
    // Reached for None and for values outside the enum. There is no return after it: the
    // value-returning functions here rely on this call throwing.
    RaiseUnexpected();
}

// Only Seven is tested, so Unchanged also yields the six names; a caller that wants the list left
// as it is must not fill it from here.
std::vector<std::string> LayoutNames(LayoutList List) {
    std::vector<std::string> names{"Sumvale", "UNIX Compatible", "MD5summer",
                                   "MD5-it",  "MD5Checker",      "GPG"};
    if (List == LayoutList::Seven)
        names.insert(names.begin(), "Auto-detect");
    return names;
}

// Steps whose caption is the same for every action are answered first, without looking at Action.
// For the source and file steps an unmatched action leaves its block, matches no later step and
// reaches the raise, as "file" with "about" does.
StepCaptionText StepCaption(std::string_view Step, std::string_view Action) {
    // Sets is true with an empty text, so this clears the caption, unlike the split-settings step,
    // which leaves the old one standing.
    if (Step == StepKey::Action)
        return {true, "", false};
    if (Step == StepKey::SourceTree)
        return {true, "Select base source folder.", false};
    if (Step == StepKey::SplitSettings)
        return {false, "", false};
    if (Step == StepKey::Progress)
        return {true, "Processing...", false};
    if (Step == StepKey::Source) {
        if (Action == ActionKey::Create)
            return {true,
                    "Select the file(s) that you wish to generate checks for. You may select any "
                    "type of file.",
                    false};
        if (Action == ActionKey::Split)
            return {true,
                    "If you select a single file to split you may change the output split file "
                    "names.",
                    true};
        if (Action == ActionKey::Combine)
            return {true, "Select the file set(s) to combine.", false};
    }
    if (Step == StepKey::File) {
        if (Action == ActionKey::Create)
            return {true, "Select the location of the MD5 file, plus any additional options.",
                    false};
        if (Action == ActionKey::Open)
            return {true, "Select the MD5 file you want to use, plus any additional options.",
                    false};
        if (Action == ActionKey::Split)
            return {true, "Select the destination for the split file(s).", false};
        if (Action == ActionKey::Combine)
            return {true, "Select the destination for the combined file(s).", false};
    }
    RaiseUnexpected();
}

// The action step has nothing before it and the progress step locks both directions. An unknown
// step does not raise: it gets Back and Next enabled and the configuration button hidden.
StepButtons ButtonsOnEntering(std::string_view Step, bool CleanupProgramPresent) {
    StepButtons buttons;
    buttons.ConfigurationVisible = Step == StepKey::Action && CleanupProgramPresent;
    buttons.BackEnabled = Step != StepKey::Action && Step != StepKey::Progress;
    buttons.NextEnabled = Step != StepKey::Progress;
    return buttons;
}

std::string SourceCaption(std::string_view Action) {
    if (Action == ActionKey::Create)
        return "&Select the file(s) that you wish to generate checks for:";
    if (Action == ActionKey::Split)
        return "&Select the file(s) that you want to split.";
    if (Action == ActionKey::Combine)
        return "&Select the file set(s) that you want to combine.";
    RaiseUnexpected();
}

// Starts from the struct's defaults, and each branch sets only what differs. CreateTree and the
// two folders matter for the create key alone.
FilePageLayout FilePageFor(std::string_view Action, bool CreateTree,
                           const std::string& SourceFolder, const std::string& TreeFolder) {
    FilePageLayout page;
    page.CommentCaption = "&File comment:";
    if (Action == ActionKey::Create) {
        page.FileCaption = "&Where do you want to save the MD5 file?";
        // The flag alone picks the folder: with "/my files" and "/tree" the note names /tree for
        // Create Tree, even though a source folder was passed too.
        page.FileNote = "Note: If you don't specify a folder to save the MD5 file in: \n" +
                        platform::QuotePath(CreateTree ? TreeFolder : SourceFolder) +
                        " will be used.";
        page.FileInformationShown = true;
    } else if (Action == ActionKey::Open) {
        page.FileCaption = "&Which MD5 file do you want to open?";
        page.CommentLocked = true;
        page.SpecifyBasePathShown = true;
    } else if (Action == ActionKey::Split) {
        page.FileCaption = "&Which folder do you want put the split file(s) in?";
        page.CommentCaption = "&File comment(s): (placed in all MD5 files)";
        page.FileInformationShown = true;
        page.GenerateBatchFilesShown = true;
    } else if (Action == ActionKey::Combine) {
        page.FileCaption = "&Which folder do you want put the combined file(s) in?";
        page.CommentShown = false;
    } else {
        RaiseUnexpected();
    }
    return page;
}

// This only enables Next, so for the folder actions a text such as "nowhere" is enough; whether it
// exists is settled by CheckFilePage.
bool FilePageComplete(std::string_view Action, const std::string& FileText) {
    if (Action == ActionKey::Open)
        return !FileText.empty() && FileSystemFunctions::FileExists(FileText);
    if (Action == ActionKey::Create || Action == ActionKey::Split || Action == ActionKey::Combine)
        return !FileText.empty();
    RaiseUnexpected();
}

bool CommentUseNoteShown(std::string_view Action, const std::string& Comment) {
    return (Action == ActionKey::Split || Action == ActionKey::Create) && !Comment.empty();
}

// Open and Create expect a file, Split and Combine a folder, so each half first refuses the
// opposite kind. False keeps the user on the page.
bool CheckFilePage(std::string_view Action, const std::string& FileText, FilePageAsker& Asker) {
    const std::string path = platform::QuotePath(FileText);
    if (Action == ActionKey::Open || Action == ActionKey::Create) {
        // Has to come before the existence test: FileExists is false for a folder, so Open would
        // otherwise report an existing path as missing.
        if (FileSystemFunctions::FolderExists(FileText)) {
            Asker.ShowMessage(path + TwoLineBreaks + FolderMessage,
                              platform::vbInformation | platform::vbOKOnly);
            return false;
        }
        // Asked again although FilePageComplete required it, because the file can vanish after
        // Next was enabled.
        if (Action == ActionKey::Open && !FileSystemFunctions::FileExists(FileText)) {
            Asker.ShowMessage(path + " does not exist. Please specify a valid file name.",
                              platform::vbExclamation | platform::vbOKOnly);
            return false;
        }
        // A name ending in a bare dot, such as "dot.", counts as having no extension. No is the
        // default button, and any answer but Yes stays on the page.
        if (Action == ActionKey::Create && TrimBlanks(GetExtension(FileText, false)).empty())
            return Asker.ShowMessage(std::string("No extension was specified.") + TwoLineBreaks +
                                         "Do you want to still continue without specifying a "
                                         "file extension?",
                                     platform::vbQuestion | platform::vbYesNo |
                                         platform::vbDefaultButton2) == platform::vbYes;
        return true;
    }
    // Unknown keys must stop here, before the code below can offer to create a folder for them.
    if (Action != ActionKey::Split && Action != ActionKey::Combine)
        RaiseUnexpected();
    if (FileSystemFunctions::FileExists(FileText)) {
        Asker.ShowMessage(path + TwoLineBreaks +
                              "This is the name of a file. Please specify a folder location.",
                          platform::vbInformation | platform::vbOKOnly);
        return false;
    }
    if (FileSystemFunctions::FolderExists(FileText))
        return true;
    if (Asker.ShowMessage(path + TwoLineBreaks +
                              "This folder does not exist. Would you like to create it?",
                          platform::vbQuestion | platform::vbYesNo) != platform::vbYes)
        return false;
    // Makes the last level only, so "x/y" fails while x is missing. The process's umask narrows
    // the 0777 mode.
    if (::mkdir(FileText.c_str(), 0777) != 0) {
        Asker.ShowMessage(path + TwoLineBreaks + "This folder could not be created.",
                          platform::vbCritical | platform::vbOKOnly);
        return false;
    }
    return true;
}

// With nothing chosen yet, None also gets the plain caption.
std::string NextCaptionFor(ActionChoice Chosen) {
    return Chosen == ActionChoice::About ? "&Display..." : NextCaptionPlain;
}

} // namespace Sumvale
