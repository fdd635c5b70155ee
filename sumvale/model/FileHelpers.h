// Shared routines of the main program that touch the file system and the desktop: file sizes,
// deletion, names from outside, the per-user data folder, further copies of the
// program, and opening through the desktop. They report failure by their result.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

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
// untouched, when it cannot be read.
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
// A name from outside (a checksum file's entry, a split tag, a typed name) that a file may be
// created, overwritten, moved or deleted under: not absolute and without a ".." part between
// '/' or '\' separators.
bool IsSafeRelativePath(const std::string& Path);
// A name that a file of one folder may be created under: not empty, not "." or "..", and
// without '/' or NUL, so it can name nothing outside that folder.
bool IsPlainFileName(const std::string& Name);
// The path of a name listed in a checksum file, resolved against the checksum file's folder:
// as written first; where that names nothing, again with every '\' read as '/'.
std::string ResolveListedPath(const std::string& BaseFolder, const std::string& Name);
// The folder of the program's own file with a closing '/' ("/" when it cannot be read): the
// programs that come with it (QvCleanup, QvShellHost) lie there.
std::string ProgramFolder();
// Starts a further copy of the program with these arguments and does not wait for it.
bool LaunchNewInstance(const std::vector<std::string>& Arguments);
// The argument vector LaunchNewInstance starts: the program's own file (or "QvSumvale" beside
// it when that is gone), then the arguments.
std::vector<std::string> NewInstanceCommand(const std::vector<std::string>& Arguments);
// Opens a document, folder or link with the desktop's default action; true on success.
bool OpenWithShell(const std::string& Path);
// The per-user folder of the program's writable files (the cache, the command file):
// ${XDG_DATA_HOME:-$HOME/.local/share}/Sumvale, created with mode 0700 when missing. Without an
// absolute XDG_DATA_HOME or HOME there is none: the runtime's "Path not found" (76).
std::string UserDataFolder();
// The perfect-file cache's folder "Cache" and the command file "SumvaleCommand.tmp" in it.
std::string CacheFolderPath();
std::string CommandFilePath();

} // namespace Sumvale
