/*
 * Takes a list of files from their names to a finished checksum file while keeping the results
 * list in step. The constructor reads the options and starts the frame. SetFolder must come before
 * AddFiles, because every path is the folder plus a name. Run then goes through its stages, each
 * of which can end it early. Position i in the file list is also row i of the results list, so
 * ignored files keep their place in both. The run shares the cancel mark, the progress object and
 * the byte counters with the window through the context's state.
 */
#include "sumvale/mainwindow/runs/creation/CreateRun.h"

#include "filesystem/FileStatus.h"
#include "filesystem/FileSystemFunctions.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/core/QuotePath.h"
#include "sumvale/model/cache/FileStamps.h"
#include "sumvale/model/files/FileHelpers.h"
#include "sumvale/model/files/FileIdentities.h"
#include "sumvale/model/files/WholeFileWriter.h"
#include "sumvale/model/program/ProgramInfo.h"
#include "sumvale/model/program/ProgramVersion.h"
#include "sumvale/model/program/StatusColours.h"
#include "sumvale/model/text/RegionalText.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

const CreateRunStyle CreateStyle{StatusColours::Blue, " the file or some other error occurred.",
                                 false};
// Because this style marks after writing, a checksum file that cannot be written leaves the rows
// with their single "perfect" icons. With the other style they already show "perfectall" by then.
const CreateRunStyle CreateTreeStyle{StatusColours::Teal,
                                     " the file or some other error occurred .", true};

namespace {

constexpr int MessagePasses = 100;

// The name rule and the look at each file are a list's slowest steps before hashing.
std::vector<FileLook> LookAtFiles(ChecksumFileStyle Style, const std::string& Folder,
                                  const std::vector<std::string>& Names) {
    // Sized in full before the lookups, so that each call of the function below writes only to its
    // own element and nothing is moved meanwhile.
    std::vector<FileLook> looks(Names.size());
    const std::vector<std::optional<struct stat>> found =
        GetFileStatuses(Names.size(), [&](std::size_t File) {
            // A name that the layout cannot carry yields an empty path, and the false Carried mark
            // makes AddFile ignore the file before it considers Found.
            looks[File].Carried = CanCarryName(Style, Names[File]);
            return looks[File].Carried ? Folder + Names[File] : std::string();
        });
    for (std::size_t file = 0; file < Names.size(); ++file)
        looks[file].Found = found[file];
    return looks;
}

} // namespace

// The context and the style are kept by reference, so both must outlive the run.
CreateRun::CreateRun(RunContext& Context, const CreateRunStyle& Style)
    : mContext(Context), mFrame(Context, RunWork::Hashing), mStyle(Style) {
    RunView& view = mContext.View;
    mOptions.Style = ChecksumFileStyleFromText(view.Text(Controls::cboCompatibleWith));
    mOptions.Comment = view.Text(Controls::txtFileComment);
    mOptions.FileInformation = view.Value(Controls::chkFileInformation);
    mFrame.Start();
}

// The folder and the name are joined without a separator. With the folder "/data/", the text
// "list.md5" gives "/data/list.md5", while "sub/list.md5" holds a slash and is resolved by
// PathFullName without regard to the folder.
bool CreateRun::SetFolder(const std::string& Folder) {
    mFolder = Folder;
    const std::string text = mContext.View.Text(Controls::txtFile);
    if (text.find('/') == std::string::npos) {
        mOutputPath = mFolder + text;
        return true;
    }
    try {
        mOutputPath = FileSystemFunctions::PathFullName(text);
        return true;
    } catch (const std::exception&) {
        // The current folder cannot be told, so a relative path names no place.
        mOutputPath = text;
        // The path was set to the raw text just before, since the message quotes mOutputPath.
        return ReportNotCreated(" was not created.");
    }
}

void CreateRun::AddFiles(const std::vector<std::string>& Names) {
    AddFiles(Names, LookAtFiles(mOptions.Style, mFolder, Names));
}

// Looks is read by the same index as Names, so it must hold at least as many elements.
void CreateRun::AddFiles(const std::vector<std::string>& Names, std::vector<FileLook> Looks) {
    mFiles.reserve(mFiles.size() + Names.size());
    for (std::size_t file = 0; file < Names.size(); ++file)
        AddFile(Names[file], Looks[file]);
}

void CreateRun::AddFile(const std::string& Name, const FileLook& Look) {
    // Starts as ignored with size 0; only a file that was found becomes one to hash. It is added
    // to the list in either case, which keeps the rows aligned.
    CreateFile file{Name, CreateFileStatus::Ignored, 0, {}, {}};
    if (!Look.Carried) {
        // The name is judged first, so a file sets one of the two marks at most, and AskToProceed
        // words its question by them.
        mIgnoredName = true;
    } else if (Look.Found) {
        file.Status = CreateFileStatus::Hash;
        file.Found = *Look.Found;
        file.Size = Look.Found->st_size;
        // HashFile later adds this same stored size to the done bytes, so the two sums agree even
        // if a file changes meanwhile. Files of 100 and 300 bytes give a total of 400, with 100
        // done after the first.
        mContext.State.mdblTotalBytes += static_cast<double>(file.Size);
    } else {
        mIgnoredLocked = true;
    }
    mFiles.push_back(std::move(file));
}

void CreateRun::Run() {
    // A Close heard in these passes does not end the run here: the rows are still added, and
    // HashAll then marks them all cancelled.
    mFrame.LetMessagesThrough(MessagePasses);
    AddRows();
    if (ReplacesHashedFile()) {
        mContext.View.ShowMessage(platform::QuotePath(mOutputPath) + TwoLineBreaks +
                                      "This file is one of the files being hashed and cannot be "
                                      "replaced.",
                                  platform::vbOKOnly | platform::vbExclamation);
        MarkDeclined();
        return;
    }
    if (Ignored() && !AskToProceed()) {
        MarkDeclined();
        return;
    }
    if (!HashAll())
        return;
    if (!mStyle.MarkPerfectAfterWriting)
        MarkAllPerfect();
    if (!WriteChecksumFile())
        return;
    if (mStyle.MarkPerfectAfterWriting)
        MarkAllPerfect();
    mContext.View.ShowMessage(platform::QuotePath(mOutputPath) + " was created successfully.",
                              platform::vbInformation | platform::vbOKOnly);
}

void CreateRun::Finish() {
    mFrame.End();
}

void CreateRun::AddRows() {
    mRows.reserve(mFiles.size());
    for (std::size_t i = 0; i < mFiles.size(); ++i) {
        const CreateFile& file = mFiles[i];
        // An ignored file gets no size text, as its stored 0 is not a length that was read. The
        // "locked" icon also stands for a name that cannot be carried.
        mRows.push_back(
            file.Status == CreateFileStatus::Hash
                ? ResultRow{file.Name, "Not Started", FormatCount(file.Size), "general", 0, false}
                : ResultRow{file.Name, "Ignored", {}, "locked", StatusColours::BrightGreen, true});
        ShowRow(i);
    }
}

// Known by device and inode, so that another spelling of the path or a link is caught too; the
// files' as they were found when added.
bool CreateRun::ReplacesHashedFile() const {
    FileIdentities output;
    output.Add(mOutputPath);
    // With no identity for the output path there is nothing to compare with the files.
    if (output.Empty())
        return false;
    // Ignored files are passed over because their Found was never filled.
    for (const CreateFile& file : mFiles)
        if (file.Status == CreateFileStatus::Hash && output.Contains(file.Found))
            return true;
    return false;
}

// The question says why files are left out: locked or too large, or a name that the layout would
// not read back as written.
bool CreateRun::AskToProceed() {
    // Run asks only when at least one of the two marks is set; the first branch below relies on
    // that, as it tests only that no name was ignored.
    const char* const unreadable = "At least one file encountered was locked or too large";
    const char* const uncarried = "has a name that the chosen layout cannot write so that it "
                                  "reads back as itself";
    std::string why;
    if (!mIgnoredName)
        why = std::string(unreadable) + ". " + ProgramTitle +
              " can proceed but locked/too large files will not be";
    else if (!mIgnoredLocked)
        why = std::string("At least one file ") + uncarried + ". " + ProgramTitle +
              " can proceed but such files will not be";
    else
        why = std::string(unreadable) + ", and at least one " + uncarried + ". " + ProgramTitle +
              " can proceed but these files will not be";
    const std::string prompt = why + " included in " + platform::QuotePath(mOutputPath) + "." +
                               TwoLineBreaks + " Do you want to proceed?";
    // Any answer other than Yes counts as declining.
    return mContext.View.ShowMessage(prompt, platform::vbYesNo | platform::vbExclamation) ==
           platform::vbYes;
}

// Rows of ignored files keep their "Ignored" text here, unlike after a cancel or a failure.
void CreateRun::MarkDeclined() {
    for (std::size_t i = 0; i < mFiles.size(); ++i)
        if (mFiles[i].Status == CreateFileStatus::Hash)
            SetRow(i, "Skipped", mStyle.DeclinedColor, true);
}

bool CreateRun::HashAll() {
    // Holds only the files to hash, in list order, and HashFile takes one result for each of them.
    // With A and C to hash and B ignored, the paths are A and C, and the results are taken at rows
    // 0 and 2.
    std::vector<std::string> paths;
    for (const CreateFile& file : mFiles)
        if (file.Status == CreateFileStatus::Hash)
            paths.push_back(mFolder + file.Name);
    // A Close in the passes starts no file.
    if (!mContext.State.mblnCancel)
        mHashes.emplace(mContext.State.mobjFileStatus, std::move(paths));
    // If the cancel mark kept mHashes empty, the loop stops at its first test and never reaches
    // Next. An empty file list counts as hashed.
    const bool hashed = HashInOrder();
    // The workers end with the hashing, before the run does.
    mHashes.reset();
    return hashed;
}

bool CreateRun::HashInOrder() {
    for (std::size_t i = 0; i < mFiles.size(); ++i) {
        // A Close click heard before this file, also one during the passes before the first.
        if (mContext.State.mblnCancel) {
            MarkCancelled(i);
            return false;
        }
        // The row of the file at hand is bold; an ignored file's row only for a moment.
        mRows[i].FileBold = true;
        ShowRow(i);
        mContext.View.ShowResult(static_cast<std::int32_t>(i));
        if (mFiles[i].Status != CreateFileStatus::Hash) {
            mRows[i].FileBold = false;
            ShowRow(i);
        } else if (!HashFile(i)) {
            return false;
        }
    }
    return true;
}

bool CreateRun::HashFile(std::size_t Index) {
    CreateFile& file = mFiles[Index];
    WindowState& state = mContext.State;
    SetRow(Index, "Processing...", mRows[Index].Color, true);
    const RunHash hash = mHashes->Next();
    // Counted before the outcome is looked at, so a cancelled or failed file advances the bar by
    // its full size too.
    state.mdblDoneBytes += static_cast<double>(file.Size);
    // Done with, whatever came of it: the row's next change shows it plain.
    mRows[Index].FileBold = false;
    // Cancelling is tested before failure, so a hash that a Close broke off is not reported as a
    // file that could not be processed. A digest that was completed is dropped as well if the
    // cancel came in meanwhile.
    if (hash.Cancelled || state.mobjFileStatus->Cancelled() || state.mblnCancel) {
        MarkCancelled(Index);
        return false;
    }
    if (hash.Failed) {
        ReportFailure(Index);
        return false;
    }
    file.Checksum = FileSystemFunctions::MD5BytesToString(hash.Digest.ToByteArray());
    SetIcon(Index, "perfect");
    SetRow(Index, "Complete", StatusColours::PerfectBlue, true);
    return true;
}

// Covers every row from the given one on, ignored ones included; earlier rows keep "Complete".
void CreateRun::MarkCancelled(std::size_t From) {
    for (std::size_t i = From; i < mFiles.size(); ++i)
        SetRow(i, "Cancelled", StatusColours::Olive, true);
}

void CreateRun::ReportFailure(std::size_t Index) {
    SetIcon(Index, "corrupt");
    SetRow(Index, "Failed", StatusColours::Red, true);
    // The run stops at the first failure, so all later rows become "Skipped", ignored ones too.
    for (std::size_t i = Index + 1; i < mFiles.size(); ++i)
        SetRow(i, "Skipped", StatusColours::Teal, true);
    mContext.View.ShowMessage(platform::QuotePath(mFolder + mFiles[Index].Name) + " could not" +
                                  " be processed. An application may have locked" +
                                  mStyle.FailureEnd + TwoLineBreaks +
                                  "You may try fix the problem, then" +
                                  " click Back and Next to restart the MD5 file" + " generation.",
                              platform::vbCritical | platform::vbOKOnly);
}

void CreateRun::MarkAllPerfect() {
    // One ignored file is enough to keep the single "perfect" icons, since not every listed file
    // was hashed.
    if (Ignored())
        return;
    for (std::size_t i = 0; i < mFiles.size(); ++i) {
        SetIcon(i, "perfectall");
        ShowRow(i);
    }
}

// The file goes into a temporary file beside the target, which takes the target's name only
// when complete: a failure leaves an older file of that name as it was. A read-only file there,
// or one another program holds, cannot be overwritten: the user may retry or give up.
bool CreateRun::WriteChecksumFile() {
    WholeFileWriter out;
    while (!out.OpenToReplace(mOutputPath))
        if (!AskRetry())
            return ReportNotCreated(" was not created.");
    // Every name listed was accepted when its file was added.
    if (!out.Write(CarriedChecksumFileText(mOptions, Entries(), ProgramVersion())))
        return ReportNotCreated(" could not be written and was not created.");
    while (!out.Commit()) {
        // Only these two errors are put to the user. A retry repeats the Commit alone, without
        // writing the text again; any other error ends the attempt at once.
        if (out.Error() != WholeFileError::Rename && out.Error() != WholeFileError::Refused)
            return ReportNotCreated(" could not be written and was not created.");
        if (!AskRetry())
            return ReportNotCreated(" was not created.");
    }
    return true;
}

bool CreateRun::AskRetry() {
    return mContext.View.ShowMessage(
               platform::QuotePath(mOutputPath) + " could not be created or overwritten." +
                   TwoLineBreaks + "Do you want to retry?",
               platform::vbRetryCancel | platform::vbExclamation) == platform::vbRetry;
}

// Always returns false, so that a caller can report and give up in one statement.
bool CreateRun::ReportNotCreated(const char* Sentence) {
    mContext.View.ShowMessage(platform::QuotePath(mOutputPath) + Sentence,
                              platform::vbCritical | platform::vbOKOnly);
    return false;
}

// Needs HashAll to have succeeded, as the checksums are filled in file by file there. Ignored
// files are left out, so positions here can differ from the row numbers.
std::vector<ChecksumEntry> CreateRun::Entries() const {
    std::vector<ChecksumEntry> entries;
    for (const CreateFile& file : mFiles)
        if (file.Status == CreateFileStatus::Hash)
            entries.push_back({file.Name, file.Size, file.Checksum, mFolder + file.Name});
    return entries;
}

void CreateRun::SetRow(std::size_t Index, const std::string& Status, std::int32_t Color,
                       bool Bold) {
    ResultRow& row = mRows[Index];
    row.Status = Status;
    row.Color = Color;
    row.Bold = Bold;
    ShowRow(Index);
}

// Sends the whole stored row, so icon or bold changes made since the last call show along with it.
void CreateRun::ShowRow(std::size_t Index) {
    mContext.View.SetResultRow(static_cast<std::int32_t>(Index), mRows[Index]);
}

void CreateRun::SetIcon(std::size_t Index, const char* Icon) {
    mRows[Index].IconKey = Icon;
}

} // namespace Sumvale
