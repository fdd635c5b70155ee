// What a run (verification, Create, Create Tree, Split, Combine) asks of the main window while
// it works: the results list, the two progress bars, the captions and controls of the pages,
// letting window messages through, message boxes and dialogs, and the tray icon's clicks. The
// window implements it over its widgets; a test implements it with a recorder and drives a
// whole run without a display.
//
// Controls are addressed by their names, the constants of RunControls.h
// (Controls::txtFile, Controls::cmdClose ...), so a run needs no new member here for a control of
// its page. Each constant carries its control's kind, and each call below takes only the kinds
// that allow it: asking for what a control cannot give (the text of a button) does not compile.
//
// Re-entry: DoEvents lets the window handle pending messages, among them a click on Close and
// a close request. Those only set requests (FileStatus.Cancel, mblnCancel) or are refused while
// WindowState::Busy is true, and Back and Next stay disabled while the progress step runs, so
// nothing a message does pulls the window or the state from under a run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sumvale/mainwindow/runs/RunControls.h"
#include "sumvale/model/checksums/VerificationCounts.h"

namespace Sumvale {

// A row of the results list lvwProgress: the texts of its columns "file", "status" and "size",
// its image key ("general", "corrupt", "missing", "locked", "perfect" or "perfectall", or empty
// for none), the colour (0xBBGGRR) and weight of its Status cell, and the weight of the row's own
// text, bold while its file is worked on. A negative colour is the list's own text colour.
struct ResultRow {
    std::string File;
    std::string Status;
    std::string Size;
    std::string IconKey;
    std::int32_t Color = 0;
    bool Bold = false;
    bool FileBold = false;
    bool operator==(const ResultRow&) const = default;
};

// Rows that the results list reads from the run that owns them instead of holding copies: a
// verification of a million entries keeps its names once, in its results arrays, and the list
// asks only for the rows it paints.
class ResultSource {
public:
    virtual ~ResultSource() = default;
    virtual std::int32_t RowCount() const = 0;
    // Row Index (from 0); an empty row for an index the source no longer has.
    virtual ResultRow Row(std::int32_t Index) const = 0;
};

// The move list frmList of the results menu: its caption, prompt, icon (a resource number of
// the program's status icons) and lines, each a listed name with the number of its entry.
struct MoveListLine {
    std::string Text;
    std::int32_t ItemData = 0;
};
struct MoveListRequest {
    std::string Caption;
    std::string Prompt;
    std::int32_t Icon = 0;
    std::vector<MoveListLine> Lines;
};
// What the user chose: Cancelled, or the item data of the checked lines in list order and the
// state of "&Remove any empty folders.".
struct MoveListChoice {
    bool Cancelled = true;
    std::vector<std::int32_t> CheckedItemData;
    bool RemoveEmptyFolders = false;
};

// pbrProgressCurrent (the current file) and pbrProgressAll (the whole run).
enum class ProgressBar { Current, All };

// An item of the source page's file list lvwSource: its shown name, its tag (for Combine the
// checksum file's own name) and whether it is selected.
struct SourceItem {
    std::string Text;
    std::string Tag;
    bool Selected = false;
};

// The window's open and save dialog (dlgDestination): filter "Name|*.ext|Name|*.*", flags as
// the common dialog's (overwrite prompt 2, hide read-only 4, path must exist 2048, file must
// exist 4096).
struct FileDialogRequest {
    bool Save = false;
    std::string Title;
    std::string Filter;
    std::int32_t FilterIndex = 1;
    std::int32_t Flags = 0;
    std::string DefaultExtension;
    std::string FileName;
};

// The save-name prompt (frmSaveAs) that the Combine run shows for a split set whose checksum
// file records no name: its texts before it is shown, and its answer after.
struct SaveNameRequest {
    std::string Prompt;
    std::string Note;
    std::string DestinationFolder;
    std::string SaveName;
};
struct SaveNameReply {
    bool Cancelled = true; // Cancel or the close box
    bool SkipCurrent = false;
    bool SkipAll = false;
    std::string SaveName;
};

class RunView {
public:
    virtual ~RunView() = default;

    // --- The results list lvwProgress: row i is the run's i-th entry; it is never sorted ---
    virtual void ClearResults() = 0;
    virtual std::int32_t ResultCount() const = 0;
    // Sets row Index (from 0); Index == ResultCount() appends a row.
    virtual void SetResultRow(std::int32_t Index, const ResultRow& Row) = 0;
    virtual ResultRow Result(std::int32_t Index) const = 0;
    // Scrolls the row into view.
    virtual void ShowResult(std::int32_t Index) = 0;

    // --- The progress bars ---
    virtual void SetProgressRange(ProgressBar Bar, std::int32_t Min, std::int32_t Max) = 0;
    virtual void SetProgressValue(ProgressBar Bar, std::int32_t Value) = 0;

    // --- Controls by their names ---
    // Caption of a label, button, check box or option.
    virtual std::string Caption(CaptionControl Control) const = 0;
    virtual void SetCaption(CaptionControl Control, const std::string& Text) = 0;
    // Text of a text box or combo box; a drop-down list's text is only read.
    virtual std::string Text(TextControl Control) const = 0;
    virtual void SetText(TypingControl Control, const std::string& Text) = 0;
    // Whether a check box or option is checked.
    virtual bool Value(ValueControl Control) const = 0;
    virtual void SetValue(ValueControl Control, bool Checked) = 0;
    // The chosen entry of a combo box or drop-down list (-1 for none).
    virtual std::int32_t ListIndex(ListControl Control) const = 0;
    virtual void SetListIndex(ListControl Control, std::int32_t Index) = 0;
    // Every control has these.
    virtual bool Enabled(ControlName Control) const = 0;
    virtual void SetEnabled(ControlName Control, bool Enabled) = 0;
    virtual bool Visible(ControlName Control) const = 0;
    virtual void SetVisible(ControlName Control, bool Visible) = 0;
    virtual void SetFontBold(ControlName Control, bool Bold) = 0;
    // Gives the control the focus; a failure is ignored.
    virtual void SetFocus(ControlName Control) = 0;

    // --- The source page ---
    // The source folder (dirSource's Path) and the items of lvwSource in list order.
    virtual std::string SourceFolder() const = 0;
    virtual std::vector<SourceItem> SourceItems() const = 0;

    // --- The window ---
    // Lets pending window messages through (see Re-entry above).
    virtual void DoEvents() = 0;
    // A message box with the program's title during which the tray icon ignores clicks.
    virtual int ShowMessage(const std::string& Prompt, int Style) = 0;
    // A plain message box with the program's title; the tray icon is left as it is.
    virtual int MsgBox(const std::string& Prompt, int Style) = 0;
    // The folder browser owned by the window; empty text when cancelled.
    virtual std::string BrowseForFolder(const std::string& Title, bool FileSystemOnly) = 0;
    // The open or save dialog; the chosen full path, or empty text when cancelled.
    virtual std::string ShowFileDialog(const FileDialogRequest& Request) = 0;
    // Whether the tray icon answers clicks.
    virtual bool TrayEnabled() const = 0;
    virtual void SetTrayEnabled(bool Enabled) = 0;
    // The sound "SystemAsterisk".
    virtual void Beep() = 0;
    // Shows the save-name prompt modally, owned by the window (the Combine run). A view without
    // one answers Cancel.
    virtual SaveNameReply AskSaveName(const SaveNameRequest&) { return {}; }

    // --- Added for verification and its results menu. A view that never shows them need not
    // implement them: the defaults raise the unexpected error. ---
    // Shows the rows of Source in place of rows set one by one, until ClearResults; the list
    // keeps Source alive meanwhile. Showing it again takes its rows anew (after a rebuild).
    virtual void ShowResultSource(std::shared_ptr<const ResultSource> Source);
    // Rows First to Last (from 0) of the shown source changed.
    virtual void ResultSourceChanged(std::int32_t First, std::int32_t Last);
    // The check-complete summary frmComplete, modal, owned by the window.
    virtual void ShowCheckComplete(const VerificationCounts& Counts);
    // The move list frmList, modal, owned by the window; the tray icon is left as it is.
    virtual MoveListChoice ShowMoveList(const MoveListRequest& Request);
};

} // namespace Sumvale
