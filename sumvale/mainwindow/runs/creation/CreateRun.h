// What the Create and Create Tree runs share once they know their files: the busy marks, the
// checksum file's path, each file's length, the rows of the results list, the question about
// ignored files, the hashing with its cancel and failure, the checksum file written whole, the
// closing message and the end of the run. The two runs differ only in how they find their files
// and in a few details (CreateRunStyle).
//
//     CreateRun run(Context, CreateStyle);    // busy from here on
//     if (run.SetFolder(folder)) {            // ends with a slash
//         run.AddFiles(names);                // relative to the folder, '/' between folders
//         run.Run();
//     }
//     run.Finish();                           // the end of the run, on every path
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sumvale/mainwindow/runs/RunFrame.h"
#include "sumvale/mainwindow/runs/RunHashes.h"
#include "sumvale/mainwindow/runs/Runs.h"
#include "sumvale/model/checksums/ChecksumFile.h"

namespace Sumvale {

// A file is hashed, or ignored: its length cannot be read, or the chosen layout cannot carry its
// name (CanCarryName: it would read back as another name, or as none).
enum class CreateFileStatus : std::int32_t { Hash = 1, Ignored = 2 };

struct CreateFile {
    std::string Name;
    CreateFileStatus Status = CreateFileStatus::Hash;
    std::int64_t Size = 0; // 0 for an ignored file
    std::string Checksum;
    struct stat Found {}; // its status when it was added, for a file to hash
};

// What AddFiles learns of a file before it is listed: whether the chosen layout can carry its
// name (CanCarryName) and, for one it can, the file's status, none when it cannot be read.
struct FileLook {
    bool Carried = false;
    std::optional<struct stat> Found;
};

struct CreateRunStyle {
    // The colour of "Skipped" on the rows of files to hash when the user declines to go on.
    std::int32_t DeclinedColor;
    // The end of the sentence after a file that could not be hashed.
    const char* FailureEnd;
    // The all-perfect icons come after the checksum file is written, not before it is opened.
    bool MarkPerfectAfterWriting;
};

extern const CreateRunStyle CreateStyle;
extern const CreateRunStyle CreateTreeStyle;

class CreateRun {
public:
    // Takes the output style (an unknown text raises the unexpected error before anything
    // visible changes), the comment and the file-information box, then starts the run's frame.
    CreateRun(RunContext& Context, const CreateRunStyle& Style);

    // The folder the names are relative to, and the checksum file's path: txtFile's text made
    // absolute when it holds a '/', else that name in the folder. False, after telling the user,
    // when the text cannot be made a full path.
    bool SetFolder(const std::string& Folder);
    const std::string& Folder() const { return mFolder; }
    const std::string& OutputPath() const { return mOutputPath; }

    // Reads the files' lengths, on several threads: a file to hash counts into the run's total,
    // any other is ignored, as is one whose name the chosen layout cannot carry. Added in order.
    void AddFiles(const std::vector<std::string>& Names);
    // The same with the files looked at already, one look for each name; the looks go with it.
    void AddFiles(const std::vector<std::string>& Names, std::vector<FileLook> Looks);
    ChecksumFileStyle Style() const { return mOptions.Style; }
    const std::vector<CreateFile>& Files() const { return mFiles; }

    // From the message passes to the closing message: rows, the refusal of a checksum file that
    // would replace a file to hash, the question about ignored files, hashing, the checksum file.
    // Returns early, after its own message if any, when the output is refused, the user
    // declines, cancels or a file or the checksum file fails.
    void Run();

    // The frame's end steps.
    void Finish();

private:
    void AddFile(const std::string& Name, const FileLook& Look);
    void AddRows();
    // The checksum file would take the place of one of the files to hash: refused before any
    // is hashed, as the data it lists would be lost.
    bool ReplacesHashedFile() const;
    bool AskToProceed();
    void MarkDeclined();
    bool HashAll();
    bool HashInOrder();
    bool HashFile(std::size_t Index);
    void MarkCancelled(std::size_t From);
    void ReportFailure(std::size_t Index);
    void MarkAllPerfect();
    bool WriteChecksumFile();
    bool AskRetry();
    bool ReportNotCreated(const char* Sentence);
    std::vector<ChecksumEntry> Entries() const;
    void SetRow(std::size_t Index, const std::string& Status, std::int32_t Color, bool Bold);
    // The icon shows with the row's next change.
    void SetIcon(std::size_t Index, const char* Icon);
    void ShowRow(std::size_t Index);

    RunContext& mContext;
    RunFrame mFrame;
    const CreateRunStyle& mStyle;
    ChecksumFileOptions mOptions;
    std::string mFolder;
    std::string mOutputPath;
    std::vector<CreateFile> mFiles;
    std::vector<ResultRow> mRows;
    std::optional<RunHashes> mHashes; // while the files are hashed
    bool Ignored() const { return mIgnoredLocked || mIgnoredName; }

    bool mIgnoredLocked = false; // a file whose length could not be read
    bool mIgnoredName = false;   // a file whose name the layout cannot carry
};

} // namespace Sumvale
