#include "sumvale/model/FileHelpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "filesystem/FileSystemFunctions.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/core/ModuleFiles.h"
#include "platform/core/QuotePath.h"
#include "platform/core/RuntimeErrors.h"
#include "platform/core/UserFolders.h"
#include "platform/shell/Shell.h"
#include "sumvale/model/FileNumbers.h"
#include "sumvale/model/ModelMessages.h"
#include "sumvale/model/PathText.h"
#include "sumvale/model/TextHelpers.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

namespace {

// The folder part of a relative file path without its closing '/'.
std::string RelativeFolder(const std::string& relativePath) {
    std::string folder = GetFolderPart(relativePath, true);
    folder.pop_back();
    return folder;
}

bool RemoveFolder(const std::string& path) {
    return !FileFaultInjected(FileOperation::RemoveFolder, path) && ::rmdir(path.c_str()) == 0;
}

} // namespace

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
        if (Path.compare(start, end == std::string::npos ? Path.npos : end - start, "..") == 0)
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

bool IsPlainFileName(const std::string& Name) {
    return !Name.empty() && Name != "." && Name != ".." &&
           Name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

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

bool TryGetFileStamp(const std::string& Path, FileStamp& Stamp) {
    struct stat status {};
    if (::stat(Path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    Stamp = {status.st_size, status.st_mtim.tv_sec,
             static_cast<std::int32_t>(status.st_mtim.tv_nsec)};
    return true;
}

bool SyncFolderOf(const std::string& Path) {
    const std::size_t slash = Path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : Path.substr(0, slash + 1);
    if (FileFaultInjected(FileOperation::SyncFolder, folder))
        return false;
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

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

bool CreateFolderPath(const std::string& BaseFolder, const std::string& RelativePath) {
    if (!IsSafeRelativePath(RelativePath))
        return false;
    if (RelativePath.find('/') == std::string::npos)
        return true;
    std::string base = FileSystemFunctions::ABack(BaseFolder);
    std::string folder = RelativeFolder(RelativePath);
    if (FileSystemFunctions::FolderExists(base + folder))
        return true;
    std::vector<std::string> created;
    std::string level;
    std::size_t start = 0;
    for (;;) {
        auto end = folder.find('/', start);
        level = folder.substr(0, end);
        std::string full = base + level;
        if (!FileSystemFunctions::FolderExists(full)) {
            if (!MakeFolder(full))
                break;
            created.push_back(full);
        }
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
    // Undo only what this call made, newest first; rmdir never removes what others put there.
    for (auto it = created.rbegin(); it != created.rend(); ++it) {
        if (FileSystemFunctions::FolderExists(*it) && !RemoveFolder(*it))
            ShowModelMessage(platform::QuotePath(*it) + "\r\n\r\nThis folder could not be removed.",
                             platform::vbCritical);
    }
    return false;
}

bool RemoveEmptyFolderPath(const std::string& BaseFolder, const std::string& RelativePath) {
    if (!IsSafeRelativePath(RelativePath) || RelativePath.find('/') == std::string::npos)
        return false;
    std::string base = FileSystemFunctions::ABack(BaseFolder);
    std::string folder = RelativeFolder(RelativePath);
    bool removed = false;
    for (;;) {
        if (!folder.empty()) {
            if (!RemoveFolder(base + folder))
                break;
            removed = true;
        }
        auto slash = folder.rfind('/');
        if (slash == std::string::npos)
            break;
        folder.erase(slash);
    }
    return removed;
}

std::string ProgramFolder() {
    const std::string program = platform::ProgramPath();
    return program.empty() ? "/" : GetFolderPart(program, true);
}

std::vector<std::string> NewInstanceCommand(const std::vector<std::string>& Arguments) {
    std::string program = platform::ProgramPath();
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

std::string CacheFolderPath() {
    return UserDataFolder() + "/Cache";
}

std::string CommandFilePath() {
    return UserDataFolder() + "/SumvaleCommand.tmp";
}

} // namespace Sumvale
