#include "sumvale/mainwindow/runs/verification/ResultsMenu.h"

#include "sumvale/mainwindow/runs/ModelAccess.h"
#include "sumvale/mainwindow/runs/verification/FileCheckStatus.h"
#include "sumvale/mainwindow/runs/verification/VerificationRows.h"
#include "sumvale/model/BaseFolderFiles.h"
#include "sumvale/model/FileHelpers.h"

namespace Sumvale {

namespace {

// The program's status icons shown by the move list, by resource number.
constexpr std::int32_t CorruptIcon = 101;
constexpr std::int32_t PerfectIcon = 105;

// What tells the three operations apart.
struct Operation {
    std::int32_t Listed[2]; // the statuses listed (0: none)
    std::int32_t Icon;
    const char* CaptionOne;
    const char* CaptionMany;
    const char* PromptOne;
    const char* PromptMany;
    const char* FolderPrompt; // null: the files are deleted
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
    ResultsOperation(RunContext& Context, const Operation& What)
        : mContext(Context), S(Context.State), V(Context.View), mWhat(What),
          mBase(FileSystemFunctions::ABack(S.mstrBasePath)) {}

    void Run() {
        MoveListRequest request = ListedEntries();
        if (request.Lines.empty()) {
            V.MsgBox(mWhat.NothingListed, vbInformation | vbOKOnly);
            return;
        }
        const bool one = request.Lines.size() == 1;
        request.Caption = one ? mWhat.CaptionOne : mWhat.CaptionMany;
        request.Prompt = one ? mWhat.PromptOne : mWhat.PromptMany;
        request.Icon = mWhat.Icon;
        const MoveListChoice choice = V.ShowMoveList(request);
        if (choice.Cancelled)
            return;
        if (mWhat.FolderPrompt) {
            mFolder =
                V.BrowseForFolder(std::string(mWhat.FolderPrompt) + (one ? "" : "s") + ":", false);
            if (mFolder.empty())
                return;
            mFolder = FileSystemFunctions::ABack(mFolder);
        }
        for (std::int32_t item : choice.CheckedItemData) {
            if (item < 1 || item > S.mlngCount)
                continue;
            const auto entry = static_cast<std::size_t>(item - 1);
            if (mWhat.FolderPrompt ? Move(S.mastrNames[entry]) : Delete(S.mastrNames[entry])) {
                S.malngStatus[entry] = mWhat.Done;
                if (choice.RemoveEmptyFolders)
                    RemoveEmptyFolderPath(mBase, RelativeName(S.mastrNames[entry]));
            }
        }
        RebuildResults(mContext);
    }

private:
    MoveListRequest ListedEntries() const {
        MoveListRequest request;
        for (std::int32_t entry = 0; entry < S.mlngCount; ++entry) {
            const std::int32_t status = S.malngStatus[static_cast<std::size_t>(entry)];
            if (status == mWhat.Listed[0] || status == mWhat.Listed[1])
                request.Lines.push_back({S.mastrNames[static_cast<std::size_t>(entry)], entry + 1});
        }
        return request;
    }

    // The name below the base folder as the verification found the file: as written, or with
    // every '\' read as '/' when only that names it. A name that leads outside stays as written,
    // to be refused.
    std::string RelativeName(const std::string& Name) const {
        return IsSafeRelativePath(Name) ? ResolveListedPath(mBase, Name).substr(mBase.size())
                                        : Name;
    }

    bool Move(const std::string& Name) {
        const std::string failure =
            "The following file could not be moved." + std::string(TwoLineBreaks) +
            "Source Folder: " + QuotePath(mBase) + LineBreak +
            "Destination Folder: " + QuotePath(mFolder) + LineBreak + "File: " + QuotePath(Name);
        const std::string relative = RelativeName(Name);
        const BelowResult result = MoveFileBelow(mBase, mFolder, relative);
        if (result == BelowResult::Done)
            return true;
        if (result == BelowResult::NoFolder)
            return Refuse(QuotePath(mBase + relative) + TwoLineBreaks +
                          "This file could not be move because the destination folder wasn't "
                          "created.");
        return Refuse(failure + Reason(result, "moved"));
    }

    bool Delete(const std::string& Name) {
        const std::string failure =
            "The following file could not be deleted." + std::string(TwoLineBreaks) +
            "Source Folder: " + QuotePath(mBase) + LineBreak + "File: " + QuotePath(Name);
        const std::string relative = RelativeName(Name);
        const BelowResult result = DeleteFileBelow(mBase, relative);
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
        return {};
    }

    bool Refuse(const std::string& Message) {
        V.MsgBox(Message, vbCritical | vbOKOnly);
        return false;
    }

    RunContext& mContext;
    WindowState& S;
    RunView& V;
    const Operation& mWhat;
    const std::string mBase;
    std::string mFolder;
};

} // namespace

void RebuildResults(RunContext& Context) {
    const auto& rows = Context.State.mobjResultRows;
    if (!rows) {
        Context.View.ClearResults();
        return;
    }
    rows->Rebuild(Context.View.Text("cboProgressFilter"));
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
