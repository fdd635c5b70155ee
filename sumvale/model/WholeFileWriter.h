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
    Refused, // OpenToReplace: the user may not write the existing target, or it is held locked
};

class WholeFileWriter {
public:
    WholeFileWriter() = default;
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;
    ~WholeFileWriter();

    // Makes the temporary file for Target (a path with or without folders), with the permissions
    // a new file gets (Permissions less the umask). Abandons whatever this writer held before.
    bool Open(const std::string& Target, mode_t Permissions = 0666);
    // Open for a file the user chose to replace, as a replacement in place would treat it: an
    // existing target is refused (Refused, nothing made) when its mode and owner do not let this
    // user write it, for root as for anyone, or when another process holds a lock on it (or it
    // cannot be opened to find out); the new file takes the existing file's permission bits.
    bool OpenToReplace(const std::string& Target);
    // Adds bytes. After one failure every later Write and Commit fails.
    bool Write(std::string_view Bytes);
    // Adds the text and CR LF, the line end of every text file the program writes.
    bool WriteLine(std::string_view Text);
    // Puts the complete file under the target's name: an existing file there is replaced, or,
    // with ReplaceExisting false, left alone and the commit fails with Exists. After an Exists
    // or Rename failure the temporary file stays for another Commit or an Abandon.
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
    WholeFileError mError = WholeFileError::None;
    int mErrorNumber = 0;
};

// The whole of Bytes as the file Target, in one go; false when any step failed (nothing of it
// then stands under the target's name, and an older file there is as it was).
bool WriteWholeFile(const std::string& Target, std::string_view Bytes, bool ReplaceExisting = true);

// Test hooks: tests run as root, where permissions cannot make these steps fail.
namespace testhooks {
enum class WholeFileFault { Create, Write, Sync, Rename };
// From now on that step fails for this target (an empty target: for every target). A write
// fault lets the first AfterBytes bytes of the file reach the disk, so it fails part way.
void FailWholeFile(WholeFileFault Fault, const std::string& Target = {},
                   std::int64_t AfterBytes = 0);
void ClearWholeFileFaults();
} // namespace testhooks

} // namespace Sumvale
