// Shared routines of the main program that touch the file system: file stamps and sizes, making
// and syncing folders, deletion. They report failure by their result.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace Sumvale {

// A file's length and modification time as the file system holds them. A file whose stamp is
// the same before and after its contents were read held those contents at that stamp.
struct FileStamp {
    std::int64_t Size = -1; // -1: no regular file
    std::int64_t ModifiedSeconds = 0;
    std::int32_t ModifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp a file's status gives.
FileStamp StampOfStatus(const struct stat& Status);
// True and the length of the regular file; false, Length untouched, when it cannot be read.
bool TryGetFileLength(const std::string& Path, std::int64_t& Length);
// True and the stamp of the regular file; false, Stamp untouched, when it cannot be read.
bool TryGetFileStamp(const std::string& Path, FileStamp& Stamp);
// True and the status of the regular file the path names (links followed); false, Status
// untouched, when it cannot be read. A path holding a NUL byte names no file (the system would
// read it only up to that byte, and so name another file).
bool TryGetFileStatus(const std::string& Path, struct stat& Status);
// Creates one folder (its parent must exist) with the given permission bits; true also when a
// folder of that name exists, made meanwhile by another copy of the program.
bool MakeFolder(const std::string& Path, unsigned Mode = 0777);
// Makes the entry of the file Path (just created or renamed) last on the disk by syncing the
// open folder that holds it (opened for reading or only to name things in it); false when the
// sync fails.
bool SyncFolder(int Folder, const std::string& Path);
// The same, the folder opened by the path ("." for a bare name); false also when it cannot be.
bool SyncFolderOf(const std::string& Path);
// True when the file did not exist or was deleted; a read-only file is not deleted (false).
bool DeleteFileIfPresent(const std::string& Path);
// A symbolic link stands under the name, whatever it points to (a folder, nothing).
bool IsSymbolicLink(const std::string& Path);

} // namespace Sumvale
