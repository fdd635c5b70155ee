// The Combine run: reads the checksum file of every selected split set, asks what to do about
// names and existing files, then joins each set's pieces into one file in the destination
// folder, checking every piece against its listed MD5. The pieces are hashed ahead on every core
// (HashAhead) while the run copies them, the copy never ahead of its piece's hash; a piece's hash
// stands for the bytes copied only when the copy read the very file hashed and it kept its length
// and time from the hash's start to the copy's end, and otherwise the copied bytes are read back
// from the joined file and hashed. A joined file takes its name only once every piece was copied
// and matched, or the user chose to keep a file that did not match: until then it is a temporary
// file, so a failed or cancelled set, or one whose file the user let go, leaves nothing behind and
// an older file of that name as it was. A joined file never takes the place of a read-only file, or
// of one another program holds (the set fails), and takes a link's place without writing through
// it.
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "filesystem/FileSystemFunctions.h"
#include "filesystem/MD5Generator.h"
#include "platform/core/ComError.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/core/QuotePath.h"
#include "sumvale/mainwindow/runs/RunFrame.h"
#include "sumvale/mainwindow/runs/Runs.h"
#include "sumvale/mainwindow/runs/splitcombine/ChunkCopy.h"
#include "sumvale/model/checksums/ChecksumText.h"
#include "sumvale/model/checksums/MD5ListItems.h"
#include "sumvale/model/files/FileHelpers.h"
#include "sumvale/model/files/FileIdentities.h"
#include "sumvale/model/files/NameSafety.h"
#include "sumvale/model/files/WholeFileWriter.h"
#include "sumvale/model/hashing/HashAhead.h"
#include "sumvale/model/program/ProgramInfo.h"
#include "sumvale/model/program/StatusColours.h"
#include "sumvale/model/splitting/SplitFileNames.h"
#include "sumvale/model/text/PathText.h"
#include "sumvale/model/text/RegionalText.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

namespace {

constexpr std::size_t CombineChunkSize = 32768;

struct CombineSet {
    MD5ListItems List;
    std::string ChecksumFileName; // in the source folder
    std::string OutputName;       // in the destination folder
    bool NameKnown = false;
    bool ReplaceExisting = false; // the user agreed to replace a file of the output's name
    bool Refused = false;         // skipped by the run itself, not at the user's word
    bool Cancelled = false;       // its row reads "Cancelled": left at the user's word
    std::int64_t Bytes = 0;
};

// Why a set's join stopped early.
enum class JoinEnd { Done, Cancelled };

// A piece as the join copied it: where its bytes stand in the joined file, its status when the
// copy opened it, and whether it kept that stamp to the copy's end.
struct CopiedPiece {
    std::int64_t Offset = 0;
    std::int64_t Length = 0;
    struct stat Opened {};
    bool Held = false;
};

class CombineRun {
public:
    explicit CombineRun(RunContext& Context)
        : mFrame(Context, RunWork::Copying), mView(Context.View) {}

    void Run();

private:
    void Gather();
    void ReadSet(std::int32_t Index);
    void ReadPieces(CombineSet& Set);
    // False when the user cancelled the run.
    bool NameSets();
    bool NameSet(std::int32_t Index);
    bool AskName(CombineSet& Set);
    // A set must not be joined into a file another set takes or a file the run reads.
    void RefuseTakenName(CombineSet& Set);
    void MarkUnstartedCancelled();
    JoinEnd JoinSet(std::int32_t Index);
    bool JoinPieces(CombineSet& Set, WholeFileWriter& Output, bool& AllMatch, bool& Invalid);
    // The MD5 of the copied bytes as text: the hash made ahead where it stands for them, else
    // made from the joined file; nothing when those cannot be read back.
    std::optional<std::string> CopiedMD5(const HashedFile& Hashed, const CopiedPiece& Piece,
                                         WholeFileWriter& Output);
    void EndSet(std::int32_t Index, WholeFileWriter& Output, bool AllMatch, bool Invalid);
    // Asks whether the joined file of a set that did not match goes; it keeps its temporary name
    // until then. True when it was kept under its name.
    bool KeepDamaged(std::int32_t Index, WholeFileWriter& Output);
    void ShowState(std::int32_t Index);
    void EndOfRun(bool Cancelled);
    // Every set was joined and matched, or skipped or cancelled at the user's word.
    bool AllJoinedOrLetGo() const;
    std::string SourcePath(const std::string& Name) const {
        return FileSystemFunctions::ABack(mSourceFolder) + Name;
    }
    std::string OutputPath(const CombineSet& Set) const {
        return FileSystemFunctions::ABack(mDestination) + Set.OutputName;
    }

    RunFrame mFrame;
    RunView& mView;
    std::unique_ptr<QvFileSystem::MD5Generator> mMD5;
    std::string mSourceFolder;
    std::string mDestination;
    std::vector<CombineSet> mSets;
    FileIdentities mReadFiles;
    std::set<std::string> mTakenNames;
    bool mSkipAll = false;
    std::int64_t mSetDone = 0;
};

void CombineRun::Run() {
    mFrame.Start();
    mMD5 = std::make_unique<QvFileSystem::MD5Generator>();
    mSourceFolder = mView.SourceFolder();
    mDestination = mView.Text(Controls::txtFile);
    Gather();
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(mSets.size()); ++i)
        ReadSet(i);
    if (!NameSets()) {
        EndOfRun(true);
        return;
    }
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(mSets.size()); ++i) {
        if (mSets[static_cast<std::size_t>(i)].List.State() != md5lsNotStarted)
            continue;
        if (JoinSet(i) == JoinEnd::Cancelled) {
            EndOfRun(true);
            return;
        }
    }
    EndOfRun(false);
}

void CombineRun::Gather() {
    for (const SourceItem& item : mView.SourceItems()) {
        if (!item.Selected)
            continue;
        CombineSet set;
        set.NameKnown = !item.Tag.empty();
        set.ChecksumFileName = set.NameKnown ? item.Tag : item.Text;
        set.OutputName = item.Text;
        mSets.push_back(std::move(set));
    }
}

void CombineRun::ReadSet(std::int32_t Index) {
    CombineSet& set = mSets[static_cast<std::size_t>(Index)];
    ResultRow row{set.OutputName, "", "", "general", StatusColours::Black, false};
    const std::string path = SourcePath(set.ChecksumFileName);
    if (!FileSystemFunctions::FileExists(path)) {
        set.List.SetState(md5lsMD5Missing);
        row.IconKey = "missing";
    } else if (!set.List.OpenFile(path)) {
        set.List.SetState(md5lsMD5Locked);
        row.IconKey = "locked";
    } else {
        mReadFiles.Add(path);
        ReadPieces(set);
        if (set.List.State() == md5lsFileMissingOrDamaged)
            row.IconKey = "missing";
        else if (set.List.State() == md5lsFileLocked)
            row.IconKey = "locked";
    }
    const bool ready = set.List.State() == md5lsNotStarted;
    row.Status = set.List.StateText();
    row.Color = set.List.StateColor();
    row.Bold = !ready;
    row.Size = ready ? FormatCount(set.List.Size()) : "";
    mView.SetResultRow(Index, row);
}

void CombineRun::ReadPieces(CombineSet& Set) {
    MD5ListItems& list = Set.List;
    list.SetState(md5lsNotStarted);
    // A set without pieces, or whose recorded name is no plain file name, cannot be joined:
    // its checksum file is damaged.
    if (list.Count() == 0 || (Set.NameKnown && !IsPlainFileName(Set.OutputName))) {
        list.SetState(md5lsFileMissingOrDamaged);
        return;
    }
    for (const auto& item : list.NewEnum()) {
        const std::string path = SourcePath(item->Name());
        std::int64_t length = 0;
        // Pieces lie beside their checksum file: a name that leads elsewhere is damage.
        if (!IsPlainFileName(item->Name()) || !FileSystemFunctions::FileExists(path)) {
            list.SetState(md5lsFileMissingOrDamaged);
            return;
        }
        if (!TryGetFileLength(path, length)) {
            list.SetState(md5lsFileLocked);
            return;
        }
        item->SetSize(length);
        mReadFiles.Add(path);
    }
}

bool CombineRun::NameSets() {
    try {
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(mSets.size()); ++i) {
            if (!NameSet(i)) {
                MarkUnstartedCancelled();
                return false;
            }
        }
    } catch (const std::exception& error) {
        // Nothing is joined yet: the run reports the failure and ends as after a Cancel.
        const auto* com = dynamic_cast<const platform::ComError*>(&error);
        mView.ShowMessage(com ? com->Description() : error.what(),
                          platform::vbOKOnly | platform::vbCritical);
        MarkUnstartedCancelled();
        return false;
    }
    return true;
}

bool CombineRun::NameSet(std::int32_t Index) {
    CombineSet& set = mSets[static_cast<std::size_t>(Index)];
    if (set.List.State() == md5lsNotStarted) {
        if (set.NameKnown) {
            RefuseTakenName(set);
            const std::string path = OutputPath(set);
            // A link there is replaced as well, never written through: the user says so first.
            if (set.List.State() == md5lsNotStarted &&
                (FileSystemFunctions::FileExists(path) || IsSymbolicLink(path))) {
                const int answer = mView.ShowMessage(
                    platform::QuotePath(path) + " already exists. Do you want to overwrite it?",
                    platform::vbYesNoCancel | platform::vbQuestion);
                if (answer == platform::vbCancel)
                    return false;
                if (answer == platform::vbNo)
                    set.List.SetState(md5lsSkipped);
                else
                    set.ReplaceExisting = true;
            }
        } else if (mSkipAll) {
            set.List.SetState(md5lsSkipped);
        } else if (!AskName(set)) {
            return false;
        } else {
            ResultRow row = mView.Result(Index);
            row.File = set.OutputName;
            mView.SetResultRow(Index, row);
        }
        if (set.List.State() == md5lsNotStarted)
            mTakenNames.insert(set.OutputName);
    }
    set.Bytes = set.List.State() == md5lsNotStarted ? set.List.Size() : 0;
    mFrame.State().mdblTotalBytes += static_cast<double>(set.Bytes);
    ShowState(Index);
    return true;
}

bool CombineRun::AskName(CombineSet& Set) {
    const std::string quoted = platform::QuotePath(Set.ChecksumFileName);
    SaveNameRequest request;
    request.Prompt = "Save referenced file(s) in " + quoted + " as:";
    request.Note = quoted + " doesn't contain the name of the file that was originally split." +
                   TwoLineBreaks + ProgramTitle +
                   " places a special tag in split related MD5 files. This tag is used to recall "
                   "the name of the file that was split. This tag cannot be found in the MD5 file "
                   "mentioned. Please provide a name to save the split files as.";
    request.DestinationFolder = mDestination;
    request.SaveName = MatchExtensionCase(GetFileNamePart(Set.ChecksumFileName, false));
    const SaveNameReply reply = mView.AskSaveName(request);
    if (reply.SkipCurrent) {
        Set.List.SetState(md5lsSkipped);
    } else if (reply.SkipAll) {
        Set.List.SetState(md5lsSkipped);
        mSkipAll = true;
    } else if (reply.Cancelled) {
        return false;
    } else {
        Set.OutputName = TrimBlanks(reply.SaveName);
        // The prompt takes only plain names; a name that is none is not joined into.
        if (!IsPlainFileName(Set.OutputName)) {
            Set.List.SetState(md5lsSkipped);
            Set.Refused = true;
        }
        RefuseTakenName(Set);
        // The prompt asked before a file of that name is replaced.
        Set.ReplaceExisting = true;
    }
    return true;
}

void CombineRun::RefuseTakenName(CombineSet& Set) {
    if (Set.List.State() != md5lsNotStarted)
        return;
    const std::string path = OutputPath(Set);
    const char* reason = nullptr;
    if (mTakenNames.count(Set.OutputName) != 0)
        reason = "Another selected file set is combined into this file.";
    else if (mReadFiles.Contains(path))
        reason = "This file is one of the files being combined and cannot be replaced.";
    if (!reason)
        return;
    mView.ShowMessage(platform::QuotePath(path) + TwoLineBreaks + reason,
                      platform::vbOKOnly | platform::vbExclamation);
    Set.List.SetState(md5lsSkipped);
    Set.Refused = true;
}

void CombineRun::MarkUnstartedCancelled() {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(mSets.size()); ++i) {
        CombineSet& set = mSets[static_cast<std::size_t>(i)];
        if (set.List.State() != md5lsNotStarted)
            continue;
        set.Cancelled = true;
        mFrame.SetRowStatus(i, "Cancelled", StatusColours::Olive, true);
    }
}

JoinEnd CombineRun::JoinSet(std::int32_t Index) {
    CombineSet& set = mSets[static_cast<std::size_t>(Index)];
    // A Close pressed while the window let messages through before this set is honoured here.
    if (mFrame.CancelRequested()) {
        MarkUnstartedCancelled();
        return JoinEnd::Cancelled;
    }
    mFrame.SetRowWorkedOn(Index, true);
    mFrame.SetRowStatus(Index, "Combining...", StatusColours::Black, true);
    mView.ShowResult(Index);
    set.List.SetState(md5lsComplete);
    const double setStart = mFrame.State().mdblDoneBytes;
    mSetDone = 0;
    bool allMatch = true;
    bool invalid = false;
    WholeFileWriter output;
    if (!output.OpenToReplace(OutputPath(set))) {
        set.List.SetState(md5lsFailed);
    } else if (!JoinPieces(set, output, allMatch, invalid)) {
        output.Abandon();
        mFrame.SetRowWorkedOn(Index, false);
        set.Cancelled = true;
        mFrame.SetRowStatus(Index, "Cancelled", StatusColours::Olive, true);
        MarkUnstartedCancelled();
        return JoinEnd::Cancelled;
    }
    mFrame.State().mdblDoneBytes = setStart + static_cast<double>(set.Bytes);
    EndSet(Index, output, allMatch, invalid);
    return JoinEnd::Done;
}

bool CombineRun::JoinPieces(CombineSet& Set, WholeFileWriter& Output, bool& AllMatch,
                            bool& Invalid) {
    std::vector<std::string> paths;
    for (const auto& item : Set.List.NewEnum())
        paths.push_back(SourcePath(item->Name()));
    // The checks of the pieces, made on every core while the run copies; dropping the pool
    // stops its workers.
    HashAhead hashes(std::move(paths));
    CopiedPiece copy;
    const auto sink = [&](const char* bytes, std::size_t count) {
        return Output.Write(std::string_view(bytes, count));
    };
    const auto step = [&](std::size_t count) {
        mSetDone += static_cast<std::int64_t>(count);
        mFrame.State().mdblDoneBytes += static_cast<double>(count);
        mFrame.ShowProgress(ProgressBar::Current, static_cast<double>(mSetDone),
                            static_cast<double>(Set.Bytes));
        mFrame.ShowRunProgress();
        // The copy keeps pace with the piece's hash: the wait for its result at its end, without
        // message passes, is never longer than one buffer's.
        hashes.WaitForNext(mSetDone - copy.Offset);
        return !mFrame.LetMessagesThrough();
    };
    try {
        for (const auto& item : Set.List.NewEnum()) {
            // The library is there for a hash that must be made from the copied bytes.
            mMD5->Reset();
            const std::string path = SourcePath(item->Name());
            if (!FileSystemFunctions::FileExists(path)) {
                Set.List.SetState(md5lsFileMissingOrDamaged);
                return true;
            }
            RunFile piece;
            copy = {mSetDone, 0, {}, false};
            const CopyEnd end =
                piece.OpenForReading(path, copy.Length) && piece.ReadStatus(copy.Opened)
                    ? CopyChunks(piece, copy.Length, CombineChunkSize, sink, step)
                    : CopyEnd::Failed;
            if (end == CopyEnd::Cancelled)
                return false;
            if (end == CopyEnd::Failed) {
                Set.List.SetState(md5lsFailed);
                return true;
            }
            struct stat after {};
            copy.Held =
                piece.ReadStatus(after) && StampOfStatus(after) == StampOfStatus(copy.Opened);
            mFrame.ShowRunProgress();
            const std::optional<HashedFile> hashed = hashes.Next();
            if (!AllMatch || !hashed)
                continue;
            const std::optional<std::string> digest = CopiedMD5(*hashed, copy, Output);
            if (!digest) {
                Set.List.SetState(md5lsFailed);
                return true;
            }
            // Once one piece differs the later ones are still joined, no longer compared.
            AllMatch = CompareMD5Text(item->MD5(), *digest, Invalid);
        }
    } catch (const platform::ComError&) {
        // The MD5 library could not be used.
        Set.List.SetState(md5lsFailed);
    }
    return true;
}

std::optional<std::string> CombineRun::CopiedMD5(const HashedFile& Hashed, const CopiedPiece& Piece,
                                                 WholeFileWriter& Output) {
    // The hash made ahead answers only for the very file the copy read, with the stamp it had.
    if (!Hashed.Failed && !Hashed.ChangedWhileRead && Piece.Held &&
        Hashed.StandsAsHashed(&Piece.Opened))
        return FileSystemFunctions::MD5BytesToString(Hashed.Digest.ToByteArray());
    mMD5->Reset();
    if (!Output.ReadBack(Piece.Offset, Piece.Length, [this](std::string_view Bytes) {
            mMD5->ProcessBytes(reinterpret_cast<const unsigned char*>(Bytes.data()), Bytes.size());
        }))
        return std::nullopt;
    return FileSystemFunctions::MD5BytesToString(mMD5->Value().ToByteArray());
}

void CombineRun::EndSet(std::int32_t Index, WholeFileWriter& Output, bool AllMatch, bool Invalid) {
    CombineSet& set = mSets[static_cast<std::size_t>(Index)];
    if (set.List.State() == md5lsComplete) {
        if (Invalid) {
            set.List.SetState(md5lsCompleteInvalidChecksum);
        } else if (!AllMatch) {
            set.List.SetState(md5lsCompleteMismatch);
        } else if (!Output.Commit(set.ReplaceExisting)) {
            // Never over a file that appeared meanwhile unless the user agreed to replace it.
            set.List.SetState(md5lsFailed);
        }
    }
    const std::int32_t state = set.List.State();
    const bool damaged = state == md5lsCompleteInvalidChecksum || state == md5lsCompleteMismatch;
    if (state == md5lsComplete)
        mFrame.SetRowIcon(Index, "perfect");
    else if (damaged)
        mFrame.SetRowIcon(Index, "corrupt");
    ShowState(Index);
    mFrame.SetRowWorkedOn(Index, false);
    if (damaged && !KeepDamaged(Index, Output) && set.List.State() == state)
        mFrame.SetRowStatus(Index,
                            state == md5lsCompleteMismatch
                                ? "Deleted (MD5 mismatch)"
                                : "Deleted (MD5 files contains an invalid checksum)",
                            set.List.StateColor(), true);
    // A set that did not end perfect, and was not kept, leaves no file: its joined bytes go
    // with the temporary file.
    Output.Abandon();
}

bool CombineRun::KeepDamaged(std::int32_t Index, WholeFileWriter& Output) {
    CombineSet& set = mSets[static_cast<std::size_t>(Index)];
    const std::string path = platform::QuotePath(OutputPath(set));
    const char* question =
        set.List.State() == md5lsCompleteMismatch
            ? "Checksum didn't match for this file. Delete this file?"
            : "The MD5 file contains at least one invalid checksum format. That means that the "
              "MD5 file is invalid. Delete this file?";
    if (mView.ShowMessage(path + TwoLineBreaks + question,
                          platform::vbYesNo | platform::vbCritical) == platform::vbYes)
        return false;
    if (Output.Commit(set.ReplaceExisting))
        return true;
    // A file of that name appeared since the names were settled: replaced only when the user
    // says so.
    if (Output.Error() == WholeFileError::Exists)
        return mView.ShowMessage(path + " already exists. Do you want to overwrite it?",
                                 platform::vbYesNo | platform::vbQuestion) == platform::vbYes &&
               Output.Commit(true);
    mView.ShowMessage(path + " was not created.", platform::vbOKOnly | platform::vbCritical);
    set.List.SetState(md5lsFailed);
    ShowState(Index);
    return false;
}

void CombineRun::ShowState(std::int32_t Index) {
    const MD5ListItems& list = mSets[static_cast<std::size_t>(Index)].List;
    mFrame.SetRowStatus(Index, list.StateText(), list.StateColor(),
                        list.State() != md5lsNotStarted);
}

bool CombineRun::AllJoinedOrLetGo() const {
    for (const CombineSet& set : mSets) {
        const std::int32_t state = set.List.State();
        if (!set.Cancelled && state != md5lsComplete && (state != md5lsSkipped || set.Refused))
            return false;
    }
    return true;
}

// Every ending, a cancelled one too, closes with the message.
void CombineRun::EndOfRun(bool Cancelled) {
    if (!Cancelled) {
        bool allComplete = true;
        for (const CombineSet& set : mSets)
            allComplete = allComplete && set.List.State() == md5lsComplete;
        if (allComplete)
            for (std::int32_t row = 0; row < mView.ResultCount(); ++row)
                mFrame.SetRowIcon(row, "perfectall");
    }
    if (AllJoinedOrLetGo())
        mView.ShowMessage("Combine complete.", platform::vbOKOnly | platform::vbInformation);
    else
        mView.ShowMessage(std::string("Combine complete.") + TwoLineBreaks +
                              "At least one file could not be combined correctly.",
                          platform::vbOKOnly | platform::vbExclamation);
    mMD5.reset();
    mFrame.End();
}

} // namespace

void UpdateProgressCombine(RunContext& Context) {
    CombineRun(Context).Run();
}

} // namespace Sumvale
