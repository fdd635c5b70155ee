// The decisions of the wizard's flow that need no window: the road each action takes through
// the steps, the captions and button states of each step, what the file page shows per action,
// the rules that enable Next, and the checks of the file page before it is left.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Sumvale {

// The six choices of the action page.
enum class ActionChoice { None, Create, CreateTree, Open, Split, Combine, About };

// Which entries the layout list holds after Next on the action page.
enum class LayoutList { Unchanged, Six, Seven };

// What Next on the action page sets for the chosen action.
struct ActionRoad {
    bool SourceVisible = false;
    bool SourceTreeVisible = false;
    bool SplitSettingsVisible = false;
    bool IgnoreCacheVisible = false;
    bool LayoutShown = false; // the label, the list and the "&?" button
    LayoutList Layouts = LayoutList::Unchanged;
    bool LayoutEnabled = false;
    std::string Picture;       // the action page's picture that becomes the window's icon
    std::string CaptionSuffix; // after the product title, " - Create" and so on
    std::string ActionKey;     // one of the ActionKey constants (WizardKeys.h)
    bool ShowsAbout = false;   // About: shows the about box, nothing else changes
};

ActionRoad RoadFor(ActionChoice Action);

// The layout names of the list of six; the list of seven puts "Auto-detect" first.
std::vector<std::string> LayoutNames(LayoutList List);

// The step caption (lblStep) on entering a step, and whether it is bold. The split-settings
// step sets none (Sets false): the caption of the page before stays.
struct StepCaptionText {
    bool Sets = true;
    std::string Text;
    bool Bold = false;
};
// Create and Create Tree share their captions. An unknown step or action raises the unexpected
// error.
StepCaptionText StepCaption(std::string_view Step, std::string_view Action);

// Back, Next and the configuration button on entering a step, before the page's own rule.
struct StepButtons {
    bool BackEnabled = false;
    bool NextEnabled = false;
    bool ConfigurationVisible = false;
};
StepButtons ButtonsOnEntering(std::string_view Step, bool CleanupProgramPresent);

// The source page's prompt (lblSourceCaption) per action; the unexpected error for a key that
// does not use the page.
std::string SourceCaption(std::string_view Action);

// What the file page shows for an action.
struct FilePageLayout {
    std::string FileCaption;    // lblFileCaption
    std::string FileNote;       // lblFileNote
    bool CommentShown = true;   // lblFileCommentCaption and txtFileComment
    std::string CommentCaption; // lblFileCommentCaption
    bool CommentLocked = false; // txtFileComment read-only
    bool FileInformationShown = false;
    bool SpecifyBasePathShown = false;
    bool GenerateBatchFilesShown = false;
};
// SourceFolder is the source page's folder (Create), TreeFolder the tree page's box (Create
// Tree); the unexpected error for an unknown action.
FilePageLayout FilePageFor(std::string_view Action, bool CreateTree,
                           const std::string& SourceFolder, const std::string& TreeFolder);

// Next on the file page: "open" needs an existing file, the others any text.
bool FilePageComplete(std::string_view Action, const std::string& FileText);
// The note "(Will be used if the mimicked program supports comments.)" is shown.
bool CommentUseNoteShown(std::string_view Action, const std::string& Comment);

// What the file page's checks may ask of the window.
class FilePageAsker {
public:
    virtual ~FilePageAsker() = default;
    // A message box with the program's title, the tray icon ignoring clicks meanwhile.
    virtual int ShowMessage(const std::string& Prompt, int Style) = 0;
};

// The checks of the file page before Next moves on: true to move on. Each failed check is one
// message; a destination folder the user agrees to is created (one level).
bool CheckFilePage(std::string_view Action, const std::string& FileText, FilePageAsker& Asker);

// The caption of Next on the action page: "&Display..." for About, else "Next >".
std::string NextCaptionFor(ActionChoice Chosen);
// Next's caption while a control that takes Enter for itself has the focus, and otherwise.
inline constexpr const char* NextCaptionAccessKey = "&Next >";
inline constexpr const char* NextCaptionPlain = "Next >";

} // namespace Sumvale
