/*
 * Gathers the file system helpers of the model: checks on names from a list, file status, syncing,
 * deletion, starting programs and the user's data folder. Failures of file operations come back as
 * false, while UserDataFolder raises an error when there is no base folder. Creating, syncing and
 * deleting first ask FileFaultInjected, so an injected fault takes the same way out as a real one.
 */
#include "sumvale/model/FileHelpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "filesystem/FileAccess.h"
#include "filesystem/FileSystemFunctions.h"
#include "platform/core/ModuleFiles.h"
#include "platform/core/RuntimeErrors.h"
#include "platform/core/UserFolders.h"
#include "platform/shell/Shell.h"
#include "sumvale/model/FileNumbers.h"
#include "sumvale/model/PathText.h"
#include "sumvale/model/TextHelpers.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

// A folder that already exists counts as success but keeps the permissions it has. Any other kind
// of file under that name is a failure.
bool MakeFolder(const std::string& Path, unsigned Mode) {
    if (FileFaultInjected(FileOperation::CreateFolder, Path))
        return false;
    return ::mkdir(Path.c_str(), static_cast<mode_t>(Mode)) == 0 ||
           (errno == EEXIST && FileSystemFunctions::FolderExists(Path));
}

bool IsSafeRelativePath(const std::string& Path) {
    // A backslash may become a separator when the name is resolved, so it counts as one here.
    if (!Path.empty() && (Path.front() == '/' || Path.front() == '\\'))
        return false;
    std::size_t start = 0;
    for (;;) {
        auto end = Path.find_first_of("/\\", start);
        // Compares whole path parts, so "a/../b" is refused while "a..b" passes. An empty path
        // passes too.
        if (Path.compare(start, end == std::string::npos ? Path.npos : end - start, "..") == 0)
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

// The length 2 is given because the set contains a NUL, at which a plain literal would end. System
// calls would cut a name at that character.
bool IsPlainFileName(const std::string& Name) {
    return !Name.empty() && Name != "." && Name != ".." &&
           Name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

// A backslash is a legal character in a file name here, so the name as written is tried first. For
// "sub\a.txt" in "/data" that is "/data/sub\a.txt", then "/data/sub/a.txt". If neither exists the
// written form is returned. lstat lets a link with a missing target count as existing.
std::string ResolveListedPath(const std::string& BaseFolder, const std::string& Name) {
    auto resolve = [&](const std::string& name) {
        if (!name.empty() && name.front() == '/')
            return name;
        // As ABack(BaseFolder) + name, in one allocation: a run asks this for every entry.
        std::string path;
        path.reserve(BaseFolder.size() + 1 + name.size());
        path = BaseFolder;
        if (!path.empty() && path.back() != '/')
            path += '/';
        path += name;
        return path;
    };
    std::string written = resolve(Name);
    struct stat status {};
    if (Name.find('\\') == std::string::npos || ::lstat(written.c_str(), &status) == 0)
        return written;
    std::string slashed = Name;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    // A leading backslash has become a slash by now, which makes the name absolute and leaves
    // BaseFolder out.
    std::string converted = resolve(slashed);
    return ::lstat(converted.c_str(), &status) == 0 ? converted : written;
}

bool TryGetFileLength(const std::string& Path, std::int64_t& Length) {
    FileStamp stamp;
    if (!TryGetFileStamp(Path, stamp))
        return false;
    Length = stamp.Size;
    return true;
}

FileStamp StampOfStatus(const struct stat& Status) {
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

// Follows symbolic links and accepts regular files only, so a folder or device gives false. Status
// is written on success alone; TryGetFileStamp and TryGetFileLength build on this and keep the
// same rule.
bool TryGetFileStatus(const std::string& Path, struct stat& Status) {
    struct stat status {};
    if (::stat(Path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    Status = status;
    return true;
}

// Path only names the folder for the fault check; the folder synced is the one that Folder holds
// open. Opening "." relative to it reaches that same folder even if it was renamed meanwhile.
bool SyncFolder(int Folder, const std::string& Path) {
    if (FileFaultInjected(FileOperation::SyncFolder, GetFolderPart(Path, true)))
        return false;
    // Opened again for reading: a folder held only to name things in it cannot be synced.
    const QvFileSystem::Descriptor readable(
        ::openat(Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return readable.IsOpen() && ::fsync(readable.Get()) == 0;
}

// O_PATH needs no read permission on the folder, but such a descriptor cannot be synced, which is
// why SyncFolder opens it again. A path without a folder part means the current folder.
bool SyncFolderOf(const std::string& Path) {
    const std::string folder = GetFolderPart(Path, true);
    const QvFileSystem::Descriptor opened(
        ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return opened.IsOpen() && SyncFolder(opened.Get(), Path);
}

// True means that no file is left under the path, so one that was never there counts as success.
bool DeleteFileIfPresent(const std::string& Path) {
    if (!FileSystemFunctions::FileExists(Path))
        return true;
    // A read-only file is left in place: unlink would take it, as only the folder's
    // permissions count there.
    const auto attributes = FileSystemFunctions::PathAttributes(Path, platform::Variant(0));
    if ((attributes & QvFileSystem::qvfsAttributeReadOnly) != 0)
        return false;
    return !FileFaultInjected(FileOperation::Delete, Path) && ::unlink(Path.c_str()) == 0;
}

// lstat looks at the link itself, so a link whose target is missing is still recognized.
bool IsSymbolicLink(const std::string& Path) {
    struct stat status {};
    return ::lstat(Path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

std::string ProgramFolder() {
    const std::string program = platform::ProgramPath();
    return program.empty() ? "/" : GetFolderPart(program, true);
}

std::vector<std::string> NewInstanceCommand(const std::vector<std::string>& Arguments) {
    std::string program = platform::ProgramPath();
    // The running program's file may be gone from its path, for instance after being replaced; the
    // command then names QvSumvale in the same folder.
    if (!FileSystemFunctions::FileExists(program))
        program = GetFolderPart(program, true) + "QvSumvale";
    std::vector<std::string> command{program};
    command.insert(command.end(), Arguments.begin(), Arguments.end());
    return command;
}

bool LaunchNewInstance(const std::vector<std::string>& Arguments) {
    return platform::shell::SpawnDetached(NewInstanceCommand(Arguments));
}

bool OpenWithShell(const std::string& Path) {
    return platform::shell::ShellOpen(Path);
}

// Asking for the path also creates the folder, so CacheFolderPath and CommandFilePath have that
// effect too and can raise the same error.
std::string UserDataFolder() {
    const std::string base = platform::DataHome();
    if (base.empty()) // no home of this user: never a folder below the root
        platform::runtime::Raise(platform::runtime::PathNotFound, "modMain");
    // Each missing level is made private to the user, as the base folders of user data are; a
    // folder that cannot be made fails where a file in it is opened.
    const std::string folder = FileSystemFunctions::ABack(base) + "Sumvale";
    platform::MakePrivateFolders(folder);
    return folder;
}

// Only the folder above is created here; Cache itself is left to the caller.
std::string CacheFolderPath() {
    return UserDataFolder() + "/Cache";
}

std::string CommandFilePath() {
    return UserDataFolder() + "/SumvaleCommand.tmp";
}

} // namespace Sumvale
