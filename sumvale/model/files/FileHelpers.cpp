/*
 * Small file system helpers that report failure as false. Length, stamp and status all come from
 * one stat call in TryGetFileStatus, so they share its rule that only regular files count. The two
 * sync functions flush a folder, which makes names created, moved or deleted in it durable.
 */
#include "sumvale/model/files/FileHelpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "filesystem/FileAccess.h"
#include "filesystem/FileSystemFunctions.h"
#include "sumvale/model/files/FileNumbers.h"
#include "sumvale/model/text/PathText.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

bool MakeFolder(const std::string& Path, unsigned Mode) {
    if (FileFaultInjected(FileOperation::CreateFolder, Path))
        return false;
    // A folder that already exists counts as success, while a file of the same name does not.
    return ::mkdir(Path.c_str(), static_cast<mode_t>(Mode)) == 0 ||
           (errno == EEXIST && FileSystemFunctions::FolderExists(Path));
}

bool TryGetFileLength(const std::string& Path, std::int64_t& Length) {
    FileStamp stamp;
    if (!TryGetFileStamp(Path, stamp))
        return false;
    Length = stamp.Size;
    return true;
}

FileStamp StampOfStatus(const struct stat& Status) {
    // Nanoseconds stay below 1,000,000,000 and so fit 32 bits.
    return {Status.st_size, Status.st_mtim.tv_sec,
            static_cast<std::int32_t>(Status.st_mtim.tv_nsec)};
}

bool TryGetFileStamp(const std::string& Path, FileStamp& Stamp) {
    struct stat status {};
    if (!TryGetFileStatus(Path, status))
        return false;
    Stamp = StampOfStatus(status);
    return true;
}

bool TryGetFileStatus(const std::string& Path, struct stat& Status) {
    struct stat status {};
    // c_str() would end at an embedded zero character and stat would look at a shorter path. stat
    // follows links, so a link to a regular file passes.
    if (Path.find('\0') != std::string::npos || ::stat(Path.c_str(), &status) != 0 ||
        !S_ISREG(status.st_mode))
        return false;
    // Copied only on success, so the caller's structure is unchanged after false.
    Status = status;
    return true;
}

bool SyncFolder(int Folder, const std::string& Path) {
    if (FileFaultInjected(FileOperation::SyncFolder, GetFolderPart(Path, true)))
        return false;
    // Opened again for reading: a folder held only to name things in it cannot be synced.
    const QvFileSystem::Descriptor readable(
        ::openat(Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return readable.IsOpen() && ::fsync(readable.Get()) == 0;
}

bool SyncFolderOf(const std::string& Path) {
    const std::string folder = GetFolderPart(Path, true);
    const QvFileSystem::Descriptor opened(
        ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return opened.IsOpen() && SyncFolder(opened.Get(), Path);
}

bool DeleteFileIfPresent(const std::string& Path) {
    // A file that is already absent counts as deleted.
    if (!FileSystemFunctions::FileExists(Path))
        return true;
    // A read-only file is left in place: unlink would take it, as only the folder's
    // permissions count there.
    const auto attributes = FileSystemFunctions::PathAttributes(Path, platform::Variant(0));
    if ((attributes & QvFileSystem::qvfsAttributeReadOnly) != 0)
        return false;
    return !FileFaultInjected(FileOperation::Delete, Path) && ::unlink(Path.c_str()) == 0;
}

bool IsSymbolicLink(const std::string& Path) {
    struct stat status {};
    // lstat looks at the link itself, so one whose target is missing is still recognised.
    return ::lstat(Path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

} // namespace Sumvale
