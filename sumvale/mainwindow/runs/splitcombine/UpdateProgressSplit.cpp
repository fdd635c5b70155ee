// The Split run: cuts every selected file of the source folder into numbered pieces in the
// destination folder, hashing each piece from the same chunks it writes (on worker threads, while
// the next pieces are written), and writes beside them each file's checksum file and batch file
// (and the all-files ones for several files). Every piece is written whole beside its name and
// then takes it, so a piece never writes through a link; a read-only file of a piece's name
// fails that file's split before any of its pieces replaces anything.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "filesystem/FileSystemFunctions.h"
#include "platform/core/ComError.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/core/QuotePath.h"
#include "sumvale/mainwindow/runs/RunFrame.h"
#include "sumvale/mainwindow/runs/Runs.h"
#include "sumvale/mainwindow/runs/WindowErrors.h"
#include "sumvale/mainwindow/runs/splitcombine/ChunkCopy.h"
#include "sumvale/mainwindow/runs/splitcombine/PieceDigests.h"
#include "sumvale/mainwindow/runs/splitcombine/SplitPlan.h"
#include "sumvale/mainwindow/runs/splitcombine/SplitSizes.h"
#include "sumvale/model/files/FileHelpers.h"
#include "sumvale/model/files/FileIdentities.h"
#include "sumvale/model/files/NameSafety.h"
#include "sumvale/model/files/WholeFileWriter.h"
#include "sumvale/model/program/ProgramVersion.h"
#include "sumvale/model/program/StatusColours.h"
#include "sumvale/model/splitting/SplitFileNames.h"
#include "sumvale/model/splitting/SplitOutputFiles.h"
#include "sumvale/model/text/RegionalText.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

namespace {

// Chunks of 32,767 bytes: every byte is read once, written once and hashed from memory.
constexpr std::size_t SplitChunkSize = 32767;
constexpr std::int64_t DefaultPieceSize = 15000000;

enum SplitFileStatus : std::int32_t {
    sfsReady = 0, // stays so when the file was split and both its files were written
    sfsFailed = 2,
    sfsChecksumFileFailed = 3,
    sfsBatchFileFailed = 4,
    sfsLocked = 5,
    sfsMissing = 6,
};

struct SplitSource {
    std::string Name;
    std::int64_t Length = 0;
    std::int32_t Status = sfsReady;
};

class SplitRun {
public:
    explicit SplitRun(RunContext& Context)
        : mFrame(Context, RunWork::Copying), mView(Context.View) {}

    void Run();

private:
    void ReadSettings();
    void Scan();
    void AddRows();
    // False when the run was cancelled during this file.
    bool SplitOne(std::int32_t Index);
    // The pieces of the open source file; false when cancelled.
    bool CopyPieces(std::int32_t Index, const std::string& BaseName,
                    const std::vector<PlannedPiece>& Plan);
    // A piece, the checksum file, the batch file or an all-files file would take the place of a
    // file being split.
    bool ReplacesSource(const std::string& BaseName, const std::vector<PlannedPiece>& Plan);
    // Every piece may take the place of what stands under its name.
    bool PiecesMayReplace(const std::string& BaseName, const std::vector<PlannedPiece>& Plan) const;
    void FailFile(std::int32_t Index);
    void DeleteCreatedPieces();
    void CancelAt(std::int32_t Index);
    void WriteOutputs(std::int32_t Index, const std::string& BaseName);
    void ShowFileRow(std::int32_t Index);
    void EndMessage();
    void Finish(bool Cancelled);
    std::string Destination(const std::string& Name) const {
        return FileSystemFunctions::ABack(mDestination) + Name;
    }

    RunFrame mFrame;
    RunView& mView;
    std::unique_ptr<SplitOutputFiles> mOutputs;
    SplitOutputSettings mOutputSettings;
    bool mByPieces = false;
    std::int64_t mPieceCount = 1;
    std::int64_t mPieceSize = DefaultPieceSize;
    std::string mPrefix;
    std::string mSourceFolder;
    std::string mDestination;
    std::vector<SplitSource> mFiles;
    FileIdentities mSourceFiles;
    // The file being split: its source, its pieces so far, how many of them took their names, and
    // the piece being written.
    RunFile mSource;
    WholeFileWriter mPiece;
    std::vector<SplitPiece> mPieces;
    std::size_t mCreated = 0;
    std::int64_t mLength = 0;
    std::int64_t mFileDone = 0;
};

void SplitRun::Run() {
    ReadSettings();
    mFrame.Start();
    mPieceCount = std::max(1, std::atoi(mView.Text(Controls::cboSplitSettingsPieces).c_str()));
    mPieceSize = ReadSplitSize(mView.Text(Controls::cboSplitSettingsSize), DefaultPieceSize);
    if (mPieceSize <= 0)
        mPieceSize = DefaultPieceSize;
    mSourceFolder = mView.SourceFolder();
    mDestination = mView.Text(Controls::txtFile);
    Scan();
    AddRows();
    mOutputSettings.Destination = mDestination;
    mOutputSettings.FileCount = static_cast<std::int32_t>(mFiles.size());
    mOutputs = std::make_unique<SplitOutputFiles>(
        mOutputSettings,
        [this](const std::string& prompt, int style) { return mView.ShowMessage(prompt, style); });
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(mFiles.size()); ++i) {
        if (!SplitOne(i)) {
            Finish(true);
            return;
        }
    }
    std::vector<std::string> names;
    for (const SplitSource& file : mFiles)
        names.push_back(file.Name);
    // Never over a file being split: each file's split was refused for it.
    if (!mSourceFiles.Contains(Destination(CombineAllFileName)))
        mOutputs->WriteCombineAllBatchFile(names);
    EndMessage();
    Finish(false);
}

void SplitRun::ReadSettings() {
    mOutputSettings.Style = ChecksumFileStyleFromText(mView.Text(Controls::cboCompatibleWith));
    mOutputSettings.Comment = mView.Text(Controls::txtFileComment);
    mOutputSettings.FileInformation = mView.Value(Controls::chkFileInformation);
    mOutputSettings.GenerateBatchFiles = mView.Value(Controls::chkGenerateBatchFiles);
    mOutputSettings.Program = ProgramVersion();
    mByPieces = mView.Value(Controls::optSplitSettingsPieces);
    if (!mByPieces && !mView.Value(Controls::optSplitSettingsSize))
        RaiseUnexpected();
    std::int32_t selected = 0;
    for (const SourceItem& item : mView.SourceItems())
        selected += item.Selected ? 1 : 0;
    // The prefix box is locked, and its text not used, unless exactly one file is selected.
    if (selected == 1)
        mPrefix = mView.Text(Controls::txtSplitSettingsPrefix);
}

void SplitRun::Scan() {
    for (const SourceItem& item : mView.SourceItems()) {
        if (!item.Selected)
            continue;
        SplitSource file{item.Text};
        const std::string path = FileSystemFunctions::ABack(mSourceFolder) + item.Text;
        if (!FileSystemFunctions::FileExists(path)) {
            file.Status = sfsMissing;
        } else if (TryGetFileLength(path, file.Length)) {
            mFrame.State().mdblTotalBytes += static_cast<double>(file.Length);
            mSourceFiles.Add(path);
        } else {
            file.Status = sfsLocked;
        }
        mFiles.push_back(file);
    }
}

void SplitRun::AddRows() {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(mFiles.size()); ++i) {
        const SplitSource& file = mFiles[static_cast<std::size_t>(i)];
        ResultRow row{file.Name, "Not Started",        FormatCount(file.Length),
                      "general", StatusColours::Black, false};
        if (file.Status == sfsLocked)
            row = {file.Name, "Locked", "", "locked", StatusColours::Green, true};
        else if (file.Status == sfsMissing)
            row = {file.Name, "Missing", "", "missing", StatusColours::Teal, true};
        mView.SetResultRow(i, row);
    }
}

bool SplitRun::SplitOne(std::int32_t Index) {
    SplitSource& file = mFiles[static_cast<std::size_t>(Index)];
    // A Close pressed while the window let messages through before this file is honoured here.
    if (mFrame.CancelRequested()) {
        CancelAt(Index);
        return false;
    }
    // A file the scan could not measure is not split; one gone since the scan is missing now.
    if (file.Status != sfsReady)
        return true;
    const std::string path = FileSystemFunctions::ABack(mSourceFolder) + file.Name;
    if (!FileSystemFunctions::FileExists(path)) {
        file.Status = sfsMissing;
        mView.SetResultRow(Index, {file.Name, "Missing", "", "missing", StatusColours::Teal, true});
        return true;
    }
    mFrame.SetRowWorkedOn(Index, true);
    mFrame.SetRowStatus(Index, "Splitting...", StatusColours::Black, true);
    mView.ShowResult(Index);
    mPieces.clear();
    mCreated = 0;
    mFileDone = 0;
    const std::string baseName = mPrefix.empty() ? file.Name : mPrefix;
    if (!IsPlainFileName(baseName) || !mSource.OpenForReading(path, mLength)) {
        FailFile(Index);
    } else {
        const std::vector<PlannedPiece> plan = mByPieces ? PlanPiecesByCount(mLength, mPieceCount)
                                                         : PlanPiecesBySize(mLength, mPieceSize);
        if (ReplacesSource(baseName, plan) || !PiecesMayReplace(baseName, plan))
            FailFile(Index);
        else if (!CopyPieces(Index, baseName, plan))
            return false;
    }
    mSource.Close();
    WriteOutputs(Index, baseName);
    ShowFileRow(Index);
    return true;
}

bool SplitRun::ReplacesSource(const std::string& BaseName, const std::vector<PlannedPiece>& Plan) {
    std::vector<std::string> paths = mOutputs->AllFilesPaths();
    paths.push_back(SplitChecksumFilePath(mDestination, BaseName));
    if (mOutputs->WritesBatchFiles())
        paths.push_back(SplitBatchFilePath(mDestination, BaseName));
    for (const PlannedPiece& piece : Plan)
        paths.push_back(Destination(SplitPieceName(BaseName, piece.Index)));
    for (const std::string& path : paths) {
        if (mSourceFiles.Contains(path)) {
            mView.ShowMessage(platform::QuotePath(path) + TwoLineBreaks +
                                  "This file is one of the files being split and cannot be "
                                  "replaced.",
                              platform::vbOKOnly | platform::vbExclamation);
            return true;
        }
    }
    return false;
}

bool SplitRun::PiecesMayReplace(const std::string& BaseName,
                                const std::vector<PlannedPiece>& Plan) const {
    for (const PlannedPiece& piece : Plan)
        if (!OutputMayReplace(Destination(SplitPieceName(BaseName, piece.Index))))
            return false;
    return true;
}

bool SplitRun::CopyPieces(std::int32_t Index, const std::string& BaseName,
                          const std::vector<PlannedPiece>& Plan) {
    WindowState& state = mFrame.State();
    PieceDigests digests(Plan.size());
    const auto sink = [&](const char* bytes, std::size_t count) {
        if (!mPiece.Write(std::string_view(bytes, count)))
            return false;
        digests.Feed(bytes, count);
        return true;
    };
    const auto step = [&](std::size_t count) {
        mFileDone += static_cast<std::int64_t>(count);
        state.mdblDoneBytes += static_cast<double>(count);
        mFrame.ShowProgress(ProgressBar::Current, static_cast<double>(mFileDone),
                            static_cast<double>(mLength));
        mFrame.ShowRunProgress();
        return !mFrame.LetMessagesThrough();
    };
    try {
        for (const PlannedPiece& planned : Plan) {
            mPieces.push_back({SplitPieceName(BaseName, planned.Index), planned.Length, ""});
            SplitPiece& piece = mPieces.back();
            digests.Begin();
            if (!mPiece.OpenToReplace(Destination(piece.Name))) {
                FailFile(Index);
                return true;
            }
            const CopyEnd end = CopyChunks(mSource, planned.Length, SplitChunkSize, sink, step);
            if (end == CopyEnd::Cancelled) {
                CancelAt(Index);
                return false;
            }
            if (end == CopyEnd::Failed) {
                FailFile(Index);
                return true;
            }
            if (!mPiece.Commit()) {
                FailFile(Index);
                return true;
            }
            ++mCreated;
        }
        // A file that grew while it was split would be cut at its first length: its pieces
        // would not make it whole.
        if (!mSource.AtEnd()) {
            FailFile(Index);
            return true;
        }
        const std::vector<std::string> md5s = digests.Digests();
        for (std::size_t i = 0; i < mPieces.size(); ++i)
            mPieces[i].MD5 = md5s[i];
    } catch (const platform::ComError&) {
        // The MD5 library could not be used.
        FailFile(Index);
    }
    return true;
}

void SplitRun::FailFile(std::int32_t Index) {
    mPiece.Abandon();
    DeleteCreatedPieces();
    mFiles[static_cast<std::size_t>(Index)].Status = sfsFailed;
}

void SplitRun::DeleteCreatedPieces() {
    for (std::size_t i = 0; i < mCreated; ++i) {
        const std::string path = Destination(mPieces[i].Name);
        if (!DeleteFileIfPresent(path))
            mView.ShowMessage(platform::QuotePath(path) + TwoLineBreaks +
                                  "This file could not be deleted.",
                              platform::vbOKOnly | platform::vbCritical);
    }
    mCreated = 0;
}

void SplitRun::CancelAt(std::int32_t Index) {
    mSource.Close();
    mPiece.Abandon();
    mFrame.SetRowWorkedOn(Index, false);
    mFrame.MarkCancelledFrom(Index);
    DeleteCreatedPieces();
}

void SplitRun::WriteOutputs(std::int32_t Index, const std::string& BaseName) {
    SplitSource& file = mFiles[static_cast<std::size_t>(Index)];
    if (file.Status != sfsFailed && !mOutputs->WriteChecksumFile(file.Name, BaseName, mPieces))
        file.Status = sfsChecksumFileFailed;
    // A failed split stays "Failed" when its batch file fails too: its pieces are gone.
    if (!mOutputs->WriteBatchFile(file.Name, BaseName, mPieces) && file.Status != sfsFailed)
        file.Status = sfsBatchFileFailed;
}

void SplitRun::ShowFileRow(std::int32_t Index) {
    const std::int32_t status = mFiles[static_cast<std::size_t>(Index)].Status;
    const char* text = status == sfsFailed               ? "Failed"
                       : status == sfsChecksumFileFailed ? "MD5 Failed"
                       : status == sfsBatchFileFailed    ? "BAT Failed"
                                                         : nullptr;
    if (text) {
        mFrame.SetRowIcon(Index, "corrupt");
        mFrame.SetRowStatus(Index, text, StatusColours::Red, true);
    } else {
        mFrame.SetRowIcon(Index, "perfect");
        mFrame.SetRowStatus(Index, "Complete", StatusColours::PerfectBlue, true);
    }
    mFrame.SetRowWorkedOn(Index, false);
    mView.ShowResult(Index);
}

void SplitRun::EndMessage() {
    bool allSplit = true;
    for (const SplitSource& file : mFiles)
        allSplit = allSplit && file.Status == sfsReady;
    if (allSplit) {
        for (std::int32_t row = 0; row < mView.ResultCount(); ++row)
            mFrame.SetRowIcon(row, "perfectall");
        mView.ShowMessage("Split complete.", platform::vbOKOnly | platform::vbInformation);
    } else {
        mView.ShowMessage(std::string("Split complete.") + TwoLineBreaks +
                              "At least one file could not be split correctly and will be "
                              "ignored.",
                          platform::vbOKOnly | platform::vbExclamation);
    }
}

void SplitRun::Finish(bool Cancelled) {
    mSource.Close();
    mPiece.Abandon();
    mOutputs->Finish(Cancelled);
    mFrame.End();
}

} // namespace

void UpdateProgressSplit(RunContext& Context) {
    SplitRun(Context).Run();
}

} // namespace Sumvale
