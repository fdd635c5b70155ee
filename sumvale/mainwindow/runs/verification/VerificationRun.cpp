// The verification run: reads the checksum file, resolves every entry against the base folder,
// classifies each before any hashing, hashes what still needs it, compares, shows every entry in
// the results list, records the perfect files in the cache and ends with the summary.
#include <algorithm>
#include <memory>
#include <optional>

#include "filesystem/FileStatus.h"
#include "filesystem/FileSystemFunctions.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/core/QuotePath.h"
#include "sumvale/mainwindow/runs/RunFrame.h"
#include "sumvale/mainwindow/runs/RunHashes.h"
#include "sumvale/mainwindow/runs/verification/FileCheckStatus.h"
#include "sumvale/mainwindow/runs/verification/PerfectFileMarks.h"
#include "sumvale/mainwindow/runs/verification/ResultsMenu.h"
#include "sumvale/mainwindow/runs/verification/VerificationRows.h"
#include "sumvale/model/cache/SmartCache.h"
#include "sumvale/model/checksums/ChecksumEntries.h"
#include "sumvale/model/checksums/ChecksumListReader.h"
#include "sumvale/model/checksums/ChecksumText.h"
#include "sumvale/model/checksums/MD5LineDetector.h"
#include "sumvale/model/files/FileHelpers.h"
#include "sumvale/model/files/NameSafety.h"
#include "sumvale/model/hashing/WorkerThreads.h"
#include "sumvale/model/text/PathText.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

namespace {

using Look = VerificationRows::Look;

// Message passes before the first hash, so the listed rows are painted.
constexpr int MessagePasses = 100;

// Entries a thread classifies at a time.
constexpr std::size_t ClassifyBatch = 4096;
// Files a thread looks at at a time.
constexpr std::size_t LookBatch = 256;

class VerificationRun {
public:
    explicit VerificationRun(RunContext& Context)
        : mContext(Context), mState(Context.State), mView(Context.View),
          mFrame(Context, RunWork::Hashing) {}

    void Run() {
        Start();
        bool listed = ChooseBaseFolder();
        try {
            listed = ReadChecksumFile(listed);
        } catch (...) {
            ReadingFailed();
            return;
        }
        ListEntries();
        if (listed && HashEntries())
            CountAndSummarize();
        EndSteps();
    }

private:
    void Start() {
        mIgnore = mView.Value(Controls::chkIgnoreCache);
        mState.mblnAllPerfect = false;
        mView.SetListIndex(Controls::cboProgressFilter, 0);
        RebuildResults(mContext);
        mView.SetEnabled(Controls::cboProgressFilter, false);
        mView.SetVisible(Controls::cboProgressFilter, true);
        mView.SetEnabled(Controls::btnAction, false);
        mView.SetVisible(Controls::btnAction, true);
        mFrame.Start();
        mPath = mView.Text(Controls::txtFile);
        if (mPath.find('/') == std::string::npos && !TrimBlanks(mPath).empty())
            mPath = FileSystemFunctions::PathFullName(mPath);
    }

    // False when the user cancelled the folder browser.
    bool ChooseBaseFolder() {
        std::string candidate = GetFolderPart(mPath, true);
        bool ask = mView.Value(Controls::chkSpecifyBasePath);
        while (ask || !FileSystemFunctions::FolderExists(candidate)) {
            ask = false;
            const std::string answer =
                mView.BrowseForFolder("Select folder with source file(s):", false);
            if (answer.empty()) {
                mState.mstrBasePath.clear();
                return false;
            }
            candidate = FileSystemFunctions::ABack(FileSystemFunctions::PathFullName(answer));
        }
        mState.mstrBasePath = candidate;
        return true;
    }

    // False when the user cancelled the folder browser before, or the reading with Close: then
    // every entry read is Cancelled.
    bool ReadChecksumFile(bool FolderChosen) {
        std::vector<bool> invalid;
        ChecksumEntries lines;
        bool listed = FolderChosen;
        {
            MD5LineDetector detector;
            // Close is heard between the chunks, as between those of a hash.
            listed = ReadChecksumList(mPath, detector, {},
                                      [this] { return !mFrame.LetMessagesThrough(); }) &&
                     listed;
            invalid.reserve(static_cast<std::size_t>(detector.Count()));
            for (std::int32_t line = 1; line <= detector.Count(); ++line)
                invalid.push_back(detector.Invalid(line));
            lines = detector.TakeLines();
        }
        if (listed)
            LookAtFiles(lines, invalid);
        ClassifyAll(lines, invalid, listed);
        if (listed && !mIgnore)
            SettleCachedFiles();
        return listed;
    }

    // One look at each file, on several threads, tells whether it is there, its length and its
    // time. Each path is made once there, and kept for a file that is there.
    void LookAtFiles(const ChecksumEntries& Lines, const std::vector<bool>& Invalid) {
        mPaths.resize(Lines.Count());
        mStamps.assign(Lines.Count(), FileStamp{});
        ForEachOnWorkers(Lines.Count(), LookBatch, [&](std::size_t Line) {
            if (Invalid[Line])
                return;
            std::string path = ListedPath(Lines.Name(Line));
            if (TryGetFileStamp(path, mStamps[Line]))
                mPaths[Line] = std::move(path);
        });
    }

    // Each entry's row is filled on several threads: a long list's names and checksums are
    // copied in a fraction of the time.
    void ClassifyAll(const ChecksumEntries& Lines, const std::vector<bool>& Invalid, bool Listed) {
        const std::size_t first = static_cast<std::size_t>(mState.mlngCount);
        mState.mastrNames.resize(first + Lines.Count());
        mState.mastrChecksums.resize(first + Lines.Count());
        mState.malngSizes.resize(first + Lines.Count());
        mState.malngStatus.resize(first + Lines.Count());
        ForEachOnWorkers(Lines.Count(), ClassifyBatch, [&](std::size_t Line) {
            Classify(Lines, Line, first + Line, Invalid[Line], Listed ? mStamps[Line] : FileStamp{},
                     Listed);
        });
        mState.mlngCount += static_cast<std::int32_t>(Lines.Count());
    }

    // Fills the row at Entry. Stamp: the listed file's (Size -1 when it is missing).
    void Classify(const ChecksumEntries& Lines, std::size_t Line, std::size_t Entry, bool Invalid,
                  const FileStamp& Stamp, bool Listed) {
        std::string name(Invalid ? "Unknown Name" : Lines.Name(Line));
        std::string checksum(Invalid ? "Unknown Checksum" : Lines.Checksum(Line));
        std::int64_t size = 0;
        std::int32_t status = FileCheckStatus::InvalidChecksum;
        if (!Listed) {
            status = FileCheckStatus::Cancelled;
        } else if (!Invalid && Stamp.Size < 0) {
            status = FileCheckStatus::Missing;
        } else if (!Invalid) {
            size = Stamp.Size;
            status = FileCheckStatus::Perfect; // unless the cache holds it (SettleCachedFiles)
        }
        mState.mastrNames[Entry] = std::move(name);
        mState.mastrChecksums[Entry] = std::move(checksum);
        mState.malngSizes[Entry] = size;
        mState.malngStatus[Entry] = status;
    }

    // The files the cache holds as they are now, with the digests this list gives them, are
    // already checked; the cache is asked about all of them at once.
    void SettleCachedFiles() {
        std::vector<SmartCache::Question> questions;
        std::vector<std::int32_t> entries;
        for (std::int32_t entry = 0; entry < mState.mlngCount; ++entry) {
            const auto listed =
                WholeMD5Digest(mState.mastrChecksums[static_cast<std::size_t>(entry)]);
            if (Status(entry) != FileCheckStatus::Perfect || !listed)
                continue;
            questions.push_back({Path(entry), {mStamps[static_cast<std::size_t>(entry)], *listed}});
            entries.push_back(entry);
        }
        const std::vector<bool> cached = AreMarkedAsChecked(mState, questions);
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (cached[i])
                mState.malngStatus[static_cast<std::size_t>(entries[i])] =
                    FileCheckStatus::AlreadyChecked;
    }

    // The checksum file could not be read to its end: no entry was hashed, so none that waits
    // for its hash may pass for perfect.
    void ReadingFailed() {
        for (std::int32_t& status : mState.malngStatus)
            if (status == FileCheckStatus::Perfect)
                status = FileCheckStatus::Cancelled;
        // The list shows none of the entries; the results filter can still list them.
        mState.mobjResultRows = std::make_shared<VerificationRows>(mState);
        mView.ShowMessage(platform::QuotePath(mPath) + " could not be opened.",
                          platform::vbInformation | platform::vbOKOnly);
        EndSteps();
    }

    void ListEntries() {
        mRows = std::make_shared<VerificationRows>(mState);
        mState.mobjResultRows = mRows;
        for (std::int32_t entry = 0; entry < mState.mlngCount; ++entry) {
            switch (Status(entry)) {
            case FileCheckStatus::Perfect:
                mRows->Append(Look::NotStarted);
                mState.mdblTotalBytes += static_cast<double>(Size(entry));
                break;
            case FileCheckStatus::Locked:
                mRows->Append(Look::Locked);
                break;
            case FileCheckStatus::Missing:
                mRows->Append(Look::Missing);
                break;
            case FileCheckStatus::AlreadyChecked:
                mRows->Append(Look::AlreadyChecked);
                break;
            case FileCheckStatus::Cancelled:
                mRows->Append(Look::FolderCancelled);
                break;
            default:
                mRows->Append(Look::InvalidLine);
                break;
            }
        }
        mView.ShowResultSource(mRows);
    }

    // False when the user cancelled.
    bool HashEntries() {
        mFrame.LetMessagesThrough(MessagePasses);
        // A Close in the passes starts no file.
        if (!mState.mblnCancel)
            mHashes.emplace(mState.mobjFileStatus, PathsToHash());
        const bool hashed = HashInOrder();
        // The workers end with the hashing, before the run does.
        mHashes.reset();
        return hashed;
    }

    bool HashInOrder() {
        for (std::int32_t entry = 0; entry < mState.mlngCount; ++entry) {
            // A Close during the passes above, or between files, is kept here.
            if (mState.mblnCancel) {
                CancelFrom(entry);
                return false;
            }
            Embolden(entry, true);
            if (Status(entry) != FileCheckStatus::Missing)
                mView.ShowResult(entry);
            if (Status(entry) == FileCheckStatus::Perfect && !HashEntry(entry))
                return false;
            Embolden(entry, false);
        }
        return true;
    }

    // The entries classified to be hashed, in list order.
    std::vector<std::string> PathsToHash() const {
        std::vector<std::string> paths;
        for (std::int32_t entry = 0; entry < mState.mlngCount; ++entry)
            if (Status(entry) == FileCheckStatus::Perfect)
                paths.push_back(Path(entry));
        return paths;
    }

    // False when the user cancelled during the hash.
    bool HashEntry(std::int32_t Entry) {
        SetLook(Entry, Look::Checking);
        const std::string& path = Path(Entry);
        const RunHash hash = mHashes->Next();
        const bool failed = hash.Failed;
        std::vector<std::uint8_t> digest;
        if (!failed && !hash.Cancelled)
            digest = hash.Digest.ToByteArray().Bytes;
        if (hash.Cancelled || mState.mobjFileStatus->Cancelled() || mState.mblnCancel) {
            CancelFrom(Entry);
            return false;
        }
        mState.mdblDoneBytes += static_cast<double>(Size(Entry));
        const auto listed = WholeMD5Digest(mState.mastrChecksums[static_cast<std::size_t>(Entry)]);
        const bool same =
            listed && std::equal(listed->begin(), listed->end(), digest.begin(), digest.end());
        if (failed) {
            Finish(Entry, FileCheckStatus::Locked, Look::HashFailed);
        } else if (!listed) {
            Finish(Entry, FileCheckStatus::InvalidChecksum, Look::InvalidChecksum);
        } else if (same) {
            Finish(Entry, FileCheckStatus::Perfect, Look::Perfect);
            Record(Entry, path, *listed, *mState.mobjFileStatus);
        } else {
            Finish(Entry, FileCheckStatus::Corrupt, Look::Corrupt);
        }
        return true;
    }

    // A file found perfect goes into the cache with the stamp it had when it was classified,
    // when it was hashed with that stamp, kept it to the last byte and still has it when the
    // cache's writer records it, after its result was taken (it was hashed ahead): one changed
    // since, or while it was read, is not recorded.
    void Record(std::int32_t Entry, const std::string& Path, const MD5Digest& Digest,
                const QvFileSystem::FileStatus& Hashed) {
        const FileStamp& classified = mStamps[static_cast<std::size_t>(Entry)];
        const FileStamp read{Hashed.TotalBytes(), Hashed.OpenedModifiedSeconds(),
                             Hashed.OpenedModifiedNanoseconds()};
        if (!mIgnore && !Hashed.ChangedWhileRead() && read == classified)
            MarkAsChecked(mState, Path, {classified, Digest});
    }

    // From Entry to the last, every entry not settled before hashing becomes Cancelled.
    void CancelFrom(std::int32_t Entry) {
        mRows->SetCurrent(-1);
        for (std::int32_t entry = Entry; entry < mState.mlngCount; ++entry) {
            std::int32_t& status = mState.malngStatus[static_cast<std::size_t>(entry)];
            if (status == FileCheckStatus::Missing || status == FileCheckStatus::InvalidChecksum ||
                status == FileCheckStatus::AlreadyChecked)
                continue;
            mRows->SetLook(entry, mRows->LookOf(entry) == Look::Locked ? Look::CancelledLocked
                                                                       : Look::Cancelled);
            status = FileCheckStatus::Cancelled;
        }
        if (Entry < mState.mlngCount)
            mView.ResultSourceChanged(Entry, mState.mlngCount - 1);
    }

    void CountAndSummarize() {
        VerificationCounts counts;
        for (std::int32_t status : mState.malngStatus) {
            if (IsPerfectStatus(status))
                ++counts.PerfectCount;
            if (status == FileCheckStatus::AlreadyChecked)
                ++counts.AlreadyCheckedCount;
            else if (status == FileCheckStatus::Corrupt)
                ++counts.CorruptCount;
            else if (status == FileCheckStatus::Missing)
                ++counts.MissingCount;
            else if (status == FileCheckStatus::Locked)
                ++counts.LockedCount;
            else if (status == FileCheckStatus::InvalidChecksum)
                ++counts.BadChecksumCount;
        }
        if (counts.PerfectCount == mState.mlngCount) {
            mState.mblnAllPerfect = true;
            mRows->ShowAllPerfect();
            if (mState.mlngCount > 0)
                mView.ResultSourceChanged(0, mState.mlngCount - 1);
        }
        FlushCache();
        if (mState.Settings.Sounds)
            mView.Beep();
        mView.ShowCheckComplete(counts);
    }

    void EndSteps() {
        FlushCache();
        mView.SetEnabled(Controls::cboProgressFilter, true);
        mView.SetEnabled(Controls::btnAction, true);
        mFrame.End();
    }

    // The summary waits for no write: the cache's writer goes on meanwhile.
    void FlushCache() {
        if (!mIgnore)
            FlushMarksLater(mState);
    }

    // The row's own text is bold while its entry is worked on.
    void Embolden(std::int32_t Entry, bool Bold) {
        mRows->SetCurrent(Bold ? Entry : -1);
        mView.ResultSourceChanged(Entry, Entry);
    }

    void SetLook(std::int32_t Entry, Look RowLook) {
        mRows->SetLook(Entry, RowLook);
        mView.ResultSourceChanged(Entry, Entry);
    }

    void Finish(std::int32_t Entry, std::int32_t Status, Look RowLook) {
        mState.malngStatus[static_cast<std::size_t>(Entry)] = Status;
        SetLook(Entry, RowLook);
    }

    // The listed file's path, resolved once.
    const std::string& Path(std::int32_t Entry) const {
        return mPaths[static_cast<std::size_t>(Entry)];
    }
    std::string ListedPath(std::string_view Name) const {
        return ResolveListedPath(mState.mstrBasePath, std::string(Name));
    }

    std::int32_t Status(std::int32_t Entry) const {
        return mState.malngStatus[static_cast<std::size_t>(Entry)];
    }
    std::int64_t Size(std::int32_t Entry) const {
        return mState.malngSizes[static_cast<std::size_t>(Entry)];
    }
    const std::string& Name(std::int32_t Entry) const {
        return mState.mastrNames[static_cast<std::size_t>(Entry)];
    }

    RunContext& mContext;
    WindowState& mState;
    RunView& mView;
    RunFrame mFrame;
    std::shared_ptr<VerificationRows> mRows;
    std::optional<RunHashes> mHashes; // from the first hash on
    std::vector<FileStamp> mStamps;   // each entry's file as it was classified
    std::vector<std::string> mPaths;  // each valid entry's file, resolved
    std::string mPath;
    bool mIgnore = false;
};

} // namespace

void UpdateProgressOpen(RunContext& Context) {
    VerificationRun(Context).Run();
}

} // namespace Sumvale
