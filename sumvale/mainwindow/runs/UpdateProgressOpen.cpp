// The verification run: reads the checksum file, resolves every entry against the base folder,
// classifies each before any hashing, hashes what still needs it, compares, shows every entry in
// the results list, records the perfect files in the cache and ends with the summary.
#include <cctype>
#include <memory>

#include "filesystem/FileStatus.h"
#include "filesystem/FileStream.h"
#include "sumvale/mainwindow/runs/FileCheckStatus.h"
#include "sumvale/mainwindow/runs/ModelAccess.h"
#include "sumvale/mainwindow/runs/ResultsMenu.h"
#include "sumvale/mainwindow/runs/Verification.h"
#include "sumvale/mainwindow/runs/VerificationRows.h"
#include "sumvale/model/ByteOrderMark.h"
#include "sumvale/model/ChecksumEntries.h"
#include "sumvale/model/ChecksumLines.h"
#include "sumvale/model/FileHelpers.h"
#include "sumvale/model/MD5LineDetector.h"
#include "sumvale/model/SmartCache.h"

namespace Sumvale {

namespace {

using Look = VerificationRows::Look;

// Message passes before the first hash, so the listed rows are painted.
constexpr int MessagePasses = 100;
// 1,048,576 bytes for each read of the checksum file.
constexpr std::int64_t ReadingChunk = std::int64_t{1} << 20;

// Exactly 32 hexadecimal digits, blanks allowed between them: anything else (an empty text
// included) is no digest, and never compares equal to one.
bool IsWholeMD5Text(const std::string& Text) {
    int digits = 0;
    for (char c : Text) {
        if (c == ' ')
            continue;
        // The cast matters: a byte above 127, as in UTF-8 text, may be a negative char, for which
        // isxdigit is undefined.
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
        ++digits;
    }
    return digits == 32;
}

// The computed digest against a listed text that IsWholeMD5Text accepts: the bytes that its
// digits spell, in either case and with blanks skipped, one by one.
bool SameDigest(const std::vector<std::uint8_t>& Digest, const std::string& Listed) {
    std::size_t digit = 0;
    for (char c : Listed) {
        if (c == ' ')
            continue;
        // 'B' becomes 'b' - 'a' + 10 = 11. This holds for hexadecimal digits alone, which is why
        // IsWholeMD5Text has to accept the text first.
        const int value = std::isdigit(static_cast<unsigned char>(c))
                              ? c - '0'
                              : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        const std::size_t byte = digit / 2;
        // Even digits are the high half of a byte, odd ones the low half: for the byte 0xD4, digit
        // 0 must be 13 and digit 1 must be 4. A digest with fewer bytes than the text spells makes
        // at() throw.
        const int expected = digit % 2 == 0 ? Digest.at(byte) >> 4 : Digest.at(byte) & 15;
        if (value != expected)
            return false;
        ++digit;
    }
    // A digest longer than the listed digits is no match either.
    return digit == 2 * Digest.size();
}

// Cut down, not rounded: 199 of 200 bytes give 99. Whole must not be 0; the callers test that
// first.
std::int32_t Percent(double Part, double Whole) {
    return static_cast<std::int32_t>(Part / Whole * 100);
}

// One verification from start to end. The arrays in S (names, checksums, sizes, statuses) and the
// rows in mRows share one index, and S.mlngCount is their length, so an entry is added to all of
// them or none. Before its hash, an entry with the status Perfect is one that still waits to be
// hashed; the hash then confirms or replaces that status.
class VerificationRun {
public:
    explicit VerificationRun(RunContext& Context)
        : mContext(Context), S(Context.State), V(Context.View) {}

    // Without a base folder the file is still read and its entries listed as Cancelled, but
    // nothing is hashed and no summary appears. A cancel during hashing skips the summary too. All
    // of these paths meet in EndSteps, which gives the window its controls back.
    void Run() {
        Start();
        const bool folderChosen = ChooseBaseFolder();
        try {
            ReadChecksumFile(folderChosen);
        } catch (...) {
            ReadingFailed();
            return;
        }
        ListEntries();
        if (folderChosen && HashEntries())
            CountAndSummarize();
        EndSteps();
    }

private:
    void Start() {
        // Read once, so the cache is used or left alone in the same way for the whole run.
        mIgnore = V.Value("chkIgnoreCache");
        S.mblnAllPerfect = false;
        V.SetListIndex("cboProgressFilter", 0);
        RebuildResults(mContext);
        V.SetEnabled("cboProgressFilter", false);
        V.SetVisible("cboProgressFilter", true);
        V.SetEnabled("btnAction", false);
        V.SetVisible("btnAction", true);
        S.Busy = true;
        S.mblnCancel = false;
        // Kept before the caption is overwritten; EndSteps puts it back.
        mCloseCaption = V.Caption("cmdClose");
        V.SetCaption("cmdClose", "Cancel");
        S.mobjFileStatus = std::make_shared<QvFileSystem::FileStatus>();
        ConnectProgress(*S.mobjFileStatus);
        mPath = V.Text("txtFile");
        // A bare name such as "list.md5" has no folder part for ChooseBaseFolder to start from, so
        // it is made a full path. A blank text is left as it is and fails later, when it is
        // opened.
        if (mPath.find('/') == std::string::npos && !TrimBlanks(mPath).empty())
            mPath = FileSystemFunctions::PathFullName(mPath);
    }

    // False when the user cancelled the folder browser.
    bool ChooseBaseFolder() {
        // The checksum file's own folder is the first candidate and is taken without a question if
        // it exists and the user did not ask to choose.
        std::string candidate = GetFolderPart(mPath, true);
        bool ask = V.Value("chkSpecifyBasePath");
        while (ask || !FileSystemFunctions::FolderExists(candidate)) {
            // The option forces the browser once. After that the loop goes on just while the
            // chosen folder does not exist.
            ask = false;
            const std::string answer =
                V.BrowseForFolder("Select folder with source file(s):", false);
            if (answer.empty()) {
                // Emptied so that the base folder of an earlier run does not stay behind.
                S.mstrBasePath.clear();
                return false;
            }
            candidate = FileSystemFunctions::ABack(FileSystemFunctions::PathFullName(answer));
        }
        S.mstrBasePath = candidate;
        return true;
    }

    // Works in two passes: the whole file goes through the detector first, and the entries are
    // classified after that, because whether a line is valid is asked once all lines are known.
    // Classify appends, so the arrays must be empty on entry for entry 0 to be row 0.
    void ReadChecksumFile(bool FolderChosen) {
        std::vector<bool> invalid;
        ChecksumEntries lines;
        {
            MD5LineDetector detector;
            detector.SetAutoAssume(false);
            // Read in large chunks: a list of a million lines costs a few system calls.
            QvFileSystem::FileStream stream;
            stream.OpenReadStream(mPath);
            SkipByteOrderMark(stream);
            const auto add = [&detector](std::string_view raw) {
                const std::string line = CleanChecksumLine(raw);
                if (!IsBlankLine(line) && !IsCommentLine(line))
                    detector.Add(line);
            };
            std::string pending;
            while (!stream.EndOfStream()) {
                pending += stream.ReadChunk(ReadingChunk)->Value();
                // SplitLines hands over the complete lines and returns how much of the text they
                // took. With "aaa\nbb" pending, "aaa" is added and "bb" waits for the next chunk;
                // without this a line cut by a chunk's end would become two.
                pending.erase(0, SplitLines(pending, false, add));
            }
            // The last line may have no line end; true makes it count as complete.
            SplitLines(pending, true, add);
            detector.Redetermine();
            // The flags are copied out before TakeLines takes the lines from the detector. The
            // detector counts from 1 and this vector from 0, so Invalid(1) lands in invalid[0].
            invalid.reserve(static_cast<std::size_t>(detector.Count()));
            for (std::int32_t line = 1; line <= detector.Count(); ++line)
                invalid.push_back(detector.Invalid(line));
            lines = detector.TakeLines();
        }
        S.mastrNames.reserve(lines.Count());
        S.mastrChecksums.reserve(lines.Count());
        S.malngSizes.reserve(lines.Count());
        S.malngStatus.reserve(lines.Count());
        for (std::size_t line = 0; line < lines.Count(); ++line)
            Classify(lines, line, invalid[line], FolderChosen);
    }

    // Settles what can be known without reading the file's content. A missing folder choice
    // outranks all else, so even an invalid line becomes Cancelled then. An invalid line otherwise
    // keeps the placeholder texts, size 0 and InvalidChecksum, and its path is not looked up.
    void Classify(const ChecksumEntries& Lines, std::size_t Line, bool Invalid, bool FolderChosen) {
        std::string name = "Unknown Name";
        std::string checksum = "Unknown Checksum";
        std::int64_t size = 0;
        std::int32_t status = FileCheckStatus::InvalidChecksum;
        if (!Invalid) {
            name = Lines.Name(Line);
            checksum = Lines.Checksum(Line);
        }
        if (!FolderChosen) {
            status = FileCheckStatus::Cancelled;
        } else if (!Invalid) {
            // One look at the file tells both whether it is there and its length.
            const std::string path = ResolveListedPath(S.mstrBasePath, name);
            // The cache is asked after the file was found, so a file checked earlier but gone by
            // now is Missing, not AlreadyChecked.
            if (!TryGetFileLength(path, size))
                status = FileCheckStatus::Missing, size = 0;
            else if (!mIgnore && IsMarkedAsChecked(S, path))
                status = FileCheckStatus::AlreadyChecked;
            else
                status = FileCheckStatus::Perfect;
        }
        S.mastrNames.push_back(std::move(name));
        S.mastrChecksums.push_back(std::move(checksum));
        S.malngSizes.push_back(size);
        S.malngStatus.push_back(status);
        ++S.mlngCount;
    }

    // The checksum file could not be read to its end: no entry was hashed, so none that waits
    // for its hash may pass for perfect.
    void ReadingFailed() {
        for (std::int32_t& status : S.malngStatus)
            if (status == FileCheckStatus::Perfect)
                status = FileCheckStatus::Cancelled;
        // The list shows none of the entries; the results filter can still list them.
        S.mobjResultRows = std::make_shared<VerificationRows>(S);
        // The box is shown while Busy is still true, so a close request is refused until EndSteps
        // has run.
        V.ShowMessage(QuotePath(mPath) + " could not be opened.", vbInformation | vbOKOnly);
        EndSteps();
    }

    // Appends one row for each entry in order, which is what lets SetLook address a row by its
    // entry number later.
    void ListEntries() {
        mRows = std::make_shared<VerificationRows>(S);
        S.mobjResultRows = mRows;
        for (std::int32_t entry = 0; entry < S.mlngCount; ++entry) {
            switch (Status(entry)) {
            case FileCheckStatus::Perfect:
                mRows->Append(Look::NotStarted);
                // Just the files that will be hashed count: with 300 bytes waiting and 500 already
                // checked, the whole-run bar measures against 300. The sum has to be complete
                // before the first hash moves that bar.
                S.mdblTotalBytes += static_cast<double>(Size(entry));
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
                // No hash has run yet, so Cancelled can mean nothing here but a cancelled folder
                // browser.
                mRows->Append(Look::FolderCancelled);
                break;
            default:
                mRows->Append(Look::InvalidLine);
                break;
            }
        }
        // Shown once all rows exist, so the list takes the full count in one go.
        V.ShowResultSource(mRows);
    }

    // False when the user cancelled.
    bool HashEntries() {
        for (int pass = 0; pass < MessagePasses; ++pass)
            V.DoEvents();
        for (std::int32_t entry = 0; entry < S.mlngCount; ++entry) {
            // A Close during the passes above, or between files, is kept here.
            if (S.mblnCancel) {
                // Entries before this one keep the outcome they already have.
                CancelFrom(entry);
                return false;
            }
            Embolden(entry, true);
            if (Status(entry) != FileCheckStatus::Missing)
                V.ShowResult(entry);
            // An entry settled by Classify is passed over without a hash. When HashEntry reports a
            // cancel, CancelFrom has already taken the bold off the row.
            if (Status(entry) == FileCheckStatus::Perfect && !HashEntry(entry))
                return false;
            Embolden(entry, false);
        }
        return true;
    }

    // False when the user cancelled during the hash.
    bool HashEntry(std::int32_t Entry) {
        SetLook(Entry, Look::Checking);
        const std::string path = ResolveListedPath(S.mstrBasePath, Name(Entry));
        std::vector<std::uint8_t> digest;
        bool failed = false;
        try {
            // The handlers from ConnectProgress run inside this call, so a click on Close can
            // arrive before it returns.
            digest = FileSystemFunctions::PathMD5(path, S.mobjFileStatus).ToByteArray().Bytes;
        } catch (...) {
            failed = true;
        }
        // Tested before the failure, because a cancelled hash can also end by an exception and
        // would otherwise be shown as Locked.
        if (S.mobjFileStatus->Cancelled() || S.mblnCancel) {
            CancelFrom(Entry);
            return false;
        }
        // Added after the hash: during it the progress handler adds the bytes processed so far
        // itself, and adding the size earlier would count the file twice. A file that failed is
        // added too, so the bar moves past it.
        S.mdblDoneBytes += static_cast<double>(Size(Entry));
        const std::string& listed = S.mastrChecksums[static_cast<std::size_t>(Entry)];
        const bool invalid = !IsWholeMD5Text(listed);
        // The order protects SameDigest, which needs a filled digest and a text of 32 digits.
        const bool same = !failed && !invalid && SameDigest(digest, listed);
        if (failed) {
            Finish(Entry, FileCheckStatus::Locked, Look::HashFailed);
        } else if (invalid) {
            Finish(Entry, FileCheckStatus::InvalidChecksum, Look::InvalidChecksum);
        } else if (same) {
            // The cache learns of a file after its digest matched; failed, invalid and corrupt
            // ones are not recorded.
            Finish(Entry, FileCheckStatus::Perfect, Look::Perfect);
            if (!mIgnore)
                MarkAsChecked(S, path);
        } else {
            Finish(Entry, FileCheckStatus::Corrupt, Look::Corrupt);
        }
        return true;
    }

    // From Entry to the last, every entry not settled before hashing becomes Cancelled.
    void CancelFrom(std::int32_t Entry) {
        // Takes the bold off the row at hand, since HashEntries returns without doing so.
        mRows->SetCurrent(-1);
        for (std::int32_t entry = Entry; entry < S.mlngCount; ++entry) {
            std::int32_t& status = S.malngStatus[static_cast<std::size_t>(entry)];
            if (status == FileCheckStatus::Missing || status == FileCheckStatus::InvalidChecksum ||
                status == FileCheckStatus::AlreadyChecked)
                continue;
            // The look is read before it is replaced, so a row shown as locked keeps that trace
            // although its status becomes Cancelled.
            mRows->SetLook(entry, mRows->LookOf(entry) == Look::Locked ? Look::CancelledLocked
                                                                       : Look::Cancelled);
            status = FileCheckStatus::Cancelled;
        }
        // One notice covers the whole range instead of one for each row; with no entry left there
        // is no valid range to give.
        if (Entry < S.mlngCount)
            V.ResultSourceChanged(Entry, S.mlngCount - 1);
    }

    void CountAndSummarize() {
        VerificationCounts counts;
        for (std::int32_t status : S.malngStatus) {
            // Tested apart from the chain below, so an entry can count as perfect and also in one
            // of the other counters.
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
        // An empty list passes as all perfect, since 0 equals 0. It has no rows to announce, as
        // the last index would be -1.
        if (counts.PerfectCount == S.mlngCount) {
            S.mblnAllPerfect = true;
            mRows->ShowAllPerfect();
            if (S.mlngCount > 0)
                V.ResultSourceChanged(0, S.mlngCount - 1);
        }
        // Flushed ahead of the summary, which is modal and holds the run until the user closes it.
        FlushCache();
        if (S.Settings.Sounds)
            V.Beep();
        V.ShowCheckComplete(counts);
    }

    // Flushes again for the endings that skip the summary, then undoes what Start did to the
    // window.
    void EndSteps() {
        FlushCache();
        V.SetEnabled("cboProgressFilter", true);
        V.SetEnabled("btnAction", true);
        V.SetProgressValue(ProgressBar::Current, 100);
        V.SetProgressValue(ProgressBar::All, 100);
        // The handlers hold a pointer to this run, which is a local object, so the state must let
        // go of the progress object before the run is gone.
        S.mobjFileStatus.reset();
        S.Busy = false;
        V.SetCaption("cmdClose", mCloseCaption);
        V.SetCaption("lblStep", "Complete.");
        V.SetEnabled("cmdBack", true);
    }

    void FlushCache() {
        if (!mIgnore && S.mobjSmartCache)
            S.mobjSmartCache->FlushList();
    }

    // The progress bars follow the hash; the window's messages pass after every chunk.
    void ConnectProgress(QvFileSystem::FileStatus& Status) {
        // A plain pointer: a shared one held by the object's own handlers would keep the object
        // alive for good.
        QvFileSystem::FileStatus* status = &Status;
        Status.Started.Connect([this] { V.SetProgressValue(ProgressBar::Current, 0); });
        Status.Progress.Connect([this, status] {
            const auto processed = static_cast<double>(status->ProcessedBytes());
            // An empty file has a total of 0 and would divide by zero. For 25 of 100 bytes, with
            // 300 of 800 done before, the bars read 25 and 40 (325 / 800 is 40.6, cut down).
            if (status->TotalBytes() != 0)
                V.SetProgressValue(ProgressBar::Current,
                                   Percent(processed, static_cast<double>(status->TotalBytes())));
            if (S.mdblTotalBytes != 0)
                V.SetProgressValue(ProgressBar::All,
                                   Percent(processed + S.mdblDoneBytes, S.mdblTotalBytes));
            // Last, so the bars are up to date when the window handles its messages.
            V.DoEvents();
        });
        Status.Finished.Connect([this] { V.SetProgressValue(ProgressBar::Current, 100); });
    }

    // The row's own text is bold while its entry is worked on.
    void Embolden(std::int32_t Entry, bool Bold) {
        // There is one current row at a time and -1 means none, so setting it also ends the bold
        // of the row before.
        mRows->SetCurrent(Bold ? Entry : -1);
        V.ResultSourceChanged(Entry, Entry);
    }

    void SetLook(std::int32_t Entry, Look RowLook) {
        // The rows change before the notice, because the list reads them from the source when it
        // is told.
        mRows->SetLook(Entry, RowLook);
        V.ResultSourceChanged(Entry, Entry);
    }

    void Finish(std::int32_t Entry, std::int32_t Status, Look RowLook) {
        // The status is stored before the look is announced, so both are new by the time the list
        // hears of the row.
        S.malngStatus[static_cast<std::size_t>(Entry)] = Status;
        SetLook(Entry, RowLook);
    }

    // Like Size and Name below, takes an entry from 0 to S.mlngCount - 1 and does not check it.
    std::int32_t Status(std::int32_t Entry) const {
        return S.malngStatus[static_cast<std::size_t>(Entry)];
    }
    std::int64_t Size(std::int32_t Entry) const {
        return S.malngSizes[static_cast<std::size_t>(Entry)];
    }
    const std::string& Name(std::int32_t Entry) const {
        return S.mastrNames[static_cast<std::size_t>(Entry)];
    }

    RunContext& mContext;
    WindowState& S;
    RunView& V;
    // Null until ListEntries; the methods that set looks or the current row need it. ReadingFailed
    // makes its own rows and does not use it.
    std::shared_ptr<VerificationRows> mRows;
    std::string mPath;
    std::string mCloseCaption;
    bool mIgnore = false;
};

} // namespace

// False when the cache is off, absent or has no open database; the file is then hashed as usual.
// The pointer is tested before it is used.
bool IsMarkedAsChecked(WindowState& State, const std::string& Path) {
    return State.Settings.UseCache && State.mobjSmartCache &&
           State.mobjSmartCache->IsDatabaseOpen() && State.mobjSmartCache->IsCached(Path);
}

void MarkAsChecked(WindowState& State, const std::string& Path) {
    // Needs the same conditions as the lookup above; without them the call does nothing and the
    // run goes on.
    if (State.Settings.UseCache && State.mobjSmartCache && State.mobjSmartCache->IsDatabaseOpen())
        State.mobjSmartCache->SetIsCached(Path, true);
}

void UpdateProgressOpen(RunContext& Context) {
    // The run lives for this one statement, so no state but that in Context outlasts it.
    VerificationRun(Context).Run();
}

} // namespace Sumvale
