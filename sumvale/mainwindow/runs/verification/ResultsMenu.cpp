/*
 * Runs the results menu's three file operations through one class, ResultsOperation, with an
 * Operation value supplying the texts, statuses and icon that differ. Run lists the entries of the
 * wanted statuses, has the user confirm them, moves or deletes the checked files one by one and
 * records each success in malngStatus. RebuildResults then shows the list again under the current
 * filter, and the window calls it directly too. A file that fails brings up a message and keeps
 * its status, and the rest still go ahead.
 */
#include "sumvale/mainwindow/runs/verification/ResultsMenu.h"

#include "filesystem/FileSystemFunctions.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/core/QuotePath.h"
#include "sumvale/mainwindow/runs/verification/FileCheckStatus.h"
#include "sumvale/mainwindow/runs/verification/VerificationRows.h"
#include "sumvale/model/files/BaseFolderFiles.h"
#include "sumvale/model/files/NameSafety.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

namespace {

// The program's status icons shown by the move list, by resource number.
constexpr std::int32_t CorruptIcon = 101;
constexpr std::int32_t PerfectIcon = 105;

// What tells the three operations apart.
struct Operation {
    // An entry is listed when its status equals either value.
    std::int32_t Listed[2]; // the statuses listed (0: none)
    std::int32_t Icon;
    const char* CaptionOne;
    const char* CaptionMany;
    const char* PromptOne;
    const char* PromptMany;
    // Also decides between moving and deleting in Run. The text is the singular without its colon:
    // Run adds "s" when several files are listed, then ":".
    const char* FolderPrompt; // null: the files are deleted
    // The status an entry gets on success. It is not among the Listed values, so a finished file
    // is not offered again.
    std::int32_t Done;
    const char* NothingListed;
};

constexpr const char* NoCorruptFiles =
    "No corrupt files were found or all corrupt files have been deleted or moved.";

const Operation MovePerfectFiles{
    {FileCheckStatus::Perfect, FileCheckStatus::AlreadyChecked},
    PerfectIcon,
    "Move Perfect File",
    "Move Perfect Files",
    "&The following perfect file will be moved:",
    "&The following perfect files will be moved:",
    "Select the folder to move the perfect file",
    FileCheckStatus::MovedPerfect,
    "No perfect files were found or all perfect files have been moved."};

const Operation MoveCorruptFiles{{FileCheckStatus::Corrupt, 0},
                                 CorruptIcon,
                                 "Move Corrupt File",
                                 "Move Corrupt Files",
                                 "&The following corrupt file will be moved:",
                                 "&The following corrupt files will be moved:",
                                 "Select the folder to move the corrupt file",
                                 FileCheckStatus::MovedCorrupt,
                                 NoCorruptFiles};

const Operation DeleteCorruptFiles{{FileCheckStatus::Corrupt, 0},
                                   CorruptIcon,
                                   "Move Corrupt File",
                                   "Move Corrupt Files",
                                   "&The following corrupt file will be deleted:",
                                   "&The following corrupt files will be deleted:",
                                   nullptr,
                                   FileCheckStatus::Deleted,
                                   NoCorruptFiles};

constexpr const char* LineBreak = "\r\n";

class ResultsOperation {
public:
    // mBase is computed from mState, so mState must stay declared before it: members are
    // initialised in the order of their declaration.
    ResultsOperation(RunContext& Context, const Operation& What)
        : mContext(Context), mState(Context.State), mView(Context.View), mWhat(What),
          mBase(FileSystemFunctions::ABack(mState.mstrBasePath)) {}

    // No file is touched before the list is confirmed and, for a move, a folder is chosen. Leaving
    // at an earlier point keeps files, statuses and the shown list as they were.
    void Run() {
        MoveListRequest request = ListedEntries();
        if (request.Lines.empty()) {
            mView.MsgBox(mWhat.NothingListed, platform::vbInformation | platform::vbOKOnly);
            return;
        }
        // Counts the files listed, not those checked later: with three listed and one checked, the
        // texts stay plural.
        const bool one = request.Lines.size() == 1;
        request.Caption = one ? mWhat.CaptionOne : mWhat.CaptionMany;
        request.Prompt = one ? mWhat.PromptOne : mWhat.PromptMany;
        request.Icon = mWhat.Icon;
        const MoveListChoice choice = mView.ShowMoveList(request);
        if (choice.Cancelled)
            return;
        if (mWhat.FolderPrompt) {
            mFolder = mView.BrowseForFolder(
                std::string(mWhat.FolderPrompt) + (one ? "" : "s") + ":", false);
            // An empty path ends the operation, with nothing moved.
            if (mFolder.empty())
                return;
            mFolder = FileSystemFunctions::ABack(mFolder);
        }
        for (std::int32_t item : choice.CheckedItemData) {
            // Item data count from 1, so item 3 is index 2 in the arrays. A number outside 1 to
            // mlngCount is skipped before it can be used as an index.
            if (item < 1 || item > mState.mlngCount)
                continue;
            const auto entry = static_cast<std::size_t>(item - 1);
            // Move and Delete have already shown their message when they return false, so the loop
            // just goes on to the next file.
            if (mWhat.FolderPrompt ? Move(mState.mastrNames[entry])
                                   : Delete(mState.mastrNames[entry])) {
                mState.malngStatus[entry] = mWhat.Done;
                if (choice.RemoveEmptyFolders)
                    RemoveEmptyFolderPath(mBase, RelativeName(mState.mastrNames[entry]));
            }
        }
        // Reached even when no file succeeded. After a success the row may leave the current view
        // or change its look, as the filter and colours go by status.
        RebuildResults(mContext);
    }

private:
    // Each line carries its entry number plus 1, which is what Run turns back into an index.
    MoveListRequest ListedEntries() const {
        MoveListRequest request;
        for (std::int32_t entry = 0; entry < mState.mlngCount; ++entry) {
            const std::int32_t status = mState.malngStatus[static_cast<std::size_t>(entry)];
            if (status == mWhat.Listed[0] || status == mWhat.Listed[1])
                request.Lines.push_back(
                    {mState.mastrNames[static_cast<std::size_t>(entry)], entry + 1});
        }
        return request;
    }

    // The name below the base folder as the verification found the file: as written, or with
    // every '\' read as '/' when only that names it. A name that leads outside stays as written,
    // to be refused.
    std::string RelativeName(const std::string& Name) const {
        // The name is checked before it is resolved. The resolved path begins with mBase, so
        // cutting off that many characters leaves the part below it.
        return IsSafeRelativePath(Name) ? ResolveListedPath(mBase, Name).substr(mBase.size())
                                        : Name;
    }

    // The messages give the name as the checksum file lists it, while the move itself uses the
    // resolved relative name.
    bool Move(const std::string& Name) {
        const std::string failure = "The following file could not be moved." +
                                    std::string(TwoLineBreaks) +
                                    "Source Folder: " + platform::QuotePath(mBase) + LineBreak +
                                    "Destination Folder: " + platform::QuotePath(mFolder) +
                                    LineBreak + "File: " + platform::QuotePath(Name);
        const std::string relative = RelativeName(Name);
        const BelowResult result = MoveFileBelow(mBase, mFolder, relative);
        if (result == BelowResult::Done)
            return true;
        // A destination folder that could not be made has its own message, which shows the full
        // source path.
        if (result == BelowResult::NoFolder)
            return Refuse(platform::QuotePath(mBase + relative) + TwoLineBreaks +
                          "This file could not be move because the destination folder wasn't "
                          "created.");
        return Refuse(failure + Reason(result, "moved"));
    }

    bool Delete(const std::string& Name) {
        const std::string failure = "The following file could not be deleted." +
                                    std::string(TwoLineBreaks) +
                                    "Source Folder: " + platform::QuotePath(mBase) + LineBreak +
                                    "File: " + platform::QuotePath(Name);
        const std::string relative = RelativeName(Name);
        const BelowResult result = DeleteFileBelow(mBase, relative);
        // Refuse is called only when the result is not Done, and its false becomes the answer.
        return result == BelowResult::Done || Refuse(failure + Reason(result, "deleted"));
    }

    // Why a name is never moved or deleted, for one that leads outside the base folder.
    static std::string Reason(BelowResult Result, const char* Done) {
        if (Result == BelowResult::Outside)
            return std::string(TwoLineBreaks) +
                   "A name that is absolute or holds \"..\" is never " + Done + ".";
        if (Result == BelowResult::ThroughLink)
            return std::string(TwoLineBreaks) +
                   "A name that leads through a symbolic link is never " + Done + ".";
        // Other failures add nothing, so the message ends with the file's name.
        return {};
    }

    // Returns false whatever the message, so a caller can show the error and report failure in one
    // expression.
    bool Refuse(const std::string& Message) {
        mView.MsgBox(Message, platform::vbCritical | platform::vbOKOnly);
        return false;
    }

    RunContext& mContext;
    WindowState& mState;
    RunView& mView;
    // Held by reference, so the Operation must outlive this object; the three in use are constants
    // at namespace scope.
    const Operation& mWhat;
    const std::string mBase;
    std::string mFolder;
};

} // namespace

// The filter text is read anew on each call, so this serves both a changed filter and changed
// statuses.
void RebuildResults(RunContext& Context) {
    const auto& rows = Context.State.mobjResultRows;
    if (!rows) {
        Context.View.ClearResults();
        return;
    }
    rows->Rebuild(Context.View.Text(Controls::cboProgressFilter));
    // Comes after Rebuild, so that the view is given rows that already match the filter.
    Context.View.ShowResultSource(rows);
}

void MovePerfect(RunContext& Context) {
    ResultsOperation(Context, MovePerfectFiles).Run();
}

void MoveCorrupt(RunContext& Context) {
    ResultsOperation(Context, MoveCorruptFiles).Run();
}

void DeleteCorrupt(RunContext& Context) {
    ResultsOperation(Context, DeleteCorruptFiles).Run();
}

} // namespace Sumvale
