// Writes a file whole: the bytes go into a new temporary file in the target's folder, which
// takes the target's name only once everything is written and on the disk. A failure or a
// cancel removes the temporary file, so an older file of that name stays exactly as it was and
// no half-written file ever stands under the target's name.
//
//     WholeFileWriter out;
//     if (!out.Open(path)) ...                 // the temporary file could not be made
//     if (!out.Write(text)) ...                // nothing changed; Commit now refuses
//     if (!out.Commit()) ...                   // a failed rename may be retried with Commit
//
// Dropping the writer, or Abandon, before a successful Commit removes the temporary file.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Sumvale {

enum class WholeFileError {
    None,
    Create,  // the temporary file could not be made in the target's folder
    Write,   // writing, flushing or syncing the bytes failed: the content is lost
    Exists,  // Commit without replacing found a file of the target's name
    Rename,  // the complete file could not take the target's name (Commit may be retried)
    Refused, // OpenToReplace: the entry there may not be replaced (see OutputMayReplace)
};

// The one rule for every file the program writes for the user: whether a new file may take the
// place of the entry Target names. Nothing there, or a symbolic link (the link itself is
// replaced, never followed, so what it points to stays as it was): yes. A regular file: only
// when its mode and owner let this user write it, for root as for anyone, and no other process
// holds a lock on it (or it cannot be opened to find out). A folder or any other entry: no.
bool OutputMayReplace(const std::string& Target);

class WholeFileWriter {
public:
    WholeFileWriter() = default;
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;
    ~WholeFileWriter();

    // Makes the temporary file for Target (a path with or without folders), with the permissions
    // a new file gets (Permissions less the umask). Abandons whatever this writer held before.
    bool Open(const std::string& Target, mode_t Permissions = 0666);
    // Open for an output of the user's: a target that OutputMayReplace refuses is refused
    // (Refused, nothing made); a replaced regular file's permission bits pass to the new file.
    // Commit asks the rule again just before the rename.
    bool OpenToReplace(const std::string& Target);
    // Adds bytes. After one failure every later Write and Commit fails.
    bool Write(std::string_view Bytes);
    // Adds the text and CR LF, the line end of every text file the program writes.
    bool WriteLine(std::string_view Text);
    // Puts the complete file under the target's name: an existing file there is replaced, or,
    // with ReplaceExisting false, left alone and the commit fails with Exists. After an Exists,
    // Rename or Refused failure the temporary file stays for another Commit or an Abandon.
    bool Commit(bool ReplaceExisting = true);
    // Removes the temporary file; the target is not touched.
    void Abandon();
    // Hands the Length bytes written from Offset on to Sink again, read back from the temporary
    // file before Commit; false when they cannot be read (nothing or not all handed on).
    bool ReadBack(std::int64_t Offset, std::int64_t Length,
                  const std::function<void(std::string_view)>& Sink);

    bool IsOpen() const { return !mTemporary.empty(); }
    const std::string& Target() const { return mTarget; }
    WholeFileError Error() const { return mError; }
    // The system's error number of the last failure, 0 when none.
    int ErrorNumber() const { return mErrorNumber; }

private:
    bool Flush();
    void StartWriteBack();
    bool Fail(WholeFileError Error, int Number);

    std::string mTarget;
    std::string mTemporary; // empty while nothing is held
    int mDescriptor = -1;   // open until the bytes are synced
    std::string mBuffer;
    std::int64_t mWritten = 0;        // bytes that reached the temporary file
    std::int64_t mWriteBackStart = 0; // bytes from here on are not yet on their way to the disk
    bool mGuarded = false;            // opened by OpenToReplace: Commit asks the rule again
    WholeFileError mError = WholeFileError::None;
    int mErrorNumber = 0;
};

// The whole of Bytes as the file Target, in one go, through OpenToReplace; false when any step
// failed or the rule refused the target (nothing of it then stands under the target's name, and
// an older file there is as it was).
bool WriteWholeFile(const std::string& Target, std::string_view Bytes, bool ReplaceExisting = true);

// Test hooks: tests run as root, where permissions cannot make these steps fail.
namespace testhooks {
// Refuse: OutputMayReplace says no for the target, as for a read-only file; a test running as
// root reaches the refusal also where the entry's mode would let it through.
enum class WholeFileFault { Create, Write, Sync, Rename, Refuse };
// From now on that step fails for this target (an empty target: for every target). A write
// fault lets the first AfterBytes bytes of the file reach the disk, so it fails part way.
void FailWholeFile(WholeFileFault Fault, const std::string& Target = {},
                   std::int64_t AfterBytes = 0);
void ClearWholeFileFaults();
} // namespace testhooks

} // namespace Sumvale
