/*
 * Deletes and moves files, and makes and removes folders, by paths relative to a base folder. Each
 * operation first checks the path as text, then opens the base folder and reaches the wanted
 * folder from it with OpenBeneath, and finally acts on the last name through that folder's
 * descriptor. Working from descriptors means that a folder renamed or replaced in the meantime
 * cannot redirect the final step. The joined path strings serve messages and the fault checks, and
 * moving goes through CreateFolderPath to prepare the target.
 */
#include "sumvale/model/files/BaseFolderFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "filesystem/FileAccess.h"
#include "filesystem/FileSystemFunctions.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/core/QuotePath.h"
#include "sumvale/model/files/FileMove.h"
#include "sumvale/model/files/FileNumbers.h"
#include "sumvale/model/files/NameSafety.h"
#include "sumvale/model/program/ModelMessages.h"

namespace Sumvale {

namespace {

using QvFileSystem::Descriptor;
using QvFileSystem::FileSystemFunctions;
using QvFileSystem::OpenBeneath;

// O_PATH gives a descriptor that can only serve as a starting point for names, so the folder need
// not be readable; O_DIRECTORY refuses anything but a folder.
constexpr int FolderFlags = O_PATH | O_DIRECTORY;

// The base folder as the user gave it: links on the way to it are the user's own.
Descriptor OpenBase(const std::string& Folder) {
    return Descriptor(::open(Folder.c_str(), FolderFlags | O_CLOEXEC));
}

// What a refused OpenBeneath means for the user.
BelowResult Refusal(int Error) {
    return Error == ELOOP   ? BelowResult::ThroughLink
           : Error == EXDEV ? BelowResult::Outside
                            : BelowResult::Failed;
}

// The part of a relative path before its last '/', "" when it has none.
std::string FolderPart(const std::string& Relative) {
    const auto slash = Relative.rfind('/');
    return slash == std::string::npos ? std::string() : Relative.substr(0, slash);
}

std::string LastPart(const std::string& Relative) {
    // Without a '/' rfind gives npos, and npos + 1 wraps to 0, so the whole text is returned:
    // "c.txt" stays "c.txt", and "a/b/c.txt" gives "c.txt".
    return Relative.substr(Relative.rfind('/') + 1);
}

// A file below a base folder: its folder held open, the file named in it.
struct FileBelow {
    // Entry holds this descriptor's number without owning it, so Entry is usable only as long as
    // Folder stays open.
    Descriptor Folder;
    FolderEntry Entry;
};

// Done means that the file's folder is open, not that the file exists; a missing file shows only
// when the caller deletes or moves it.
BelowResult OpenFileBelow(const std::string& BaseFolder, const std::string& Relative,
                          FileBelow& File) {
    if (!IsSafeRelativePath(Relative))
        return BelowResult::Outside;
    const std::string name = LastPart(Relative);
    const Descriptor base = OpenBase(BaseFolder);
    if (!base.IsOpen() || !IsPlainFileName(name))
        return BelowResult::Failed;
    File.Folder = Descriptor(OpenBeneath(base.Get(), FolderPart(Relative), FolderFlags));
    // errno is passed on at once, since a further call could overwrite the reason of the refusal.
    if (!File.Folder.IsOpen())
        return Refusal(errno);
    File.Entry = {File.Folder.Get(), name, FileSystemFunctions::ABack(BaseFolder) + Relative};
    return BelowResult::Done;
}

// The folder is opened just as a test and closed again. After false, MakeLevel and RemoveCreated
// read errno, so nothing may come between.
bool FolderReached(int Base, const std::string& Level) {
    return Descriptor(OpenBeneath(Base, Level, FolderFlags)).IsOpen();
}

// Removes the empty folder Level below the open base folder (BasePath its path with '/').
bool RemoveFolderBelow(int Base, const std::string& BasePath, const std::string& Level) {
    if (FileFaultInjected(FileOperation::RemoveFolder, BasePath + Level))
        return false;
    const Descriptor parent(OpenBeneath(Base, FolderPart(Level), FolderFlags));
    // With AT_REMOVEDIR unlinkat acts as rmdir: it fails on a folder that is not empty, on a file
    // and on a symbolic link.
    return parent.IsOpen() && ::unlinkat(parent.Get(), LastPart(Level).c_str(), AT_REMOVEDIR) == 0;
}

// Makes sure the folder Level exists below the open base folder, reached without a link, and
// remembers it in Created when this call made it.
bool MakeLevel(int Base, const std::string& BasePath, const std::string& Level,
               std::vector<std::string>& Created) {
    if (FolderReached(Base, Level))
        return true;
    // Only a missing level may be created; any other error, such as a link or a file in its place,
    // ends the attempt. errno is compared before the fault check has a chance to change it.
    if (errno != ENOENT || FileFaultInjected(FileOperation::CreateFolder, BasePath + Level))
        return false;
    const Descriptor parent(OpenBeneath(Base, FolderPart(Level), FolderFlags));
    if (!parent.IsOpen())
        return false;
    // Only a folder that this mkdirat made is remembered, so taking back never targets one that
    // was there before. The mode is reduced by the process's umask.
    if (::mkdirat(parent.Get(), LastPart(Level).c_str(), 0777) == 0)
        Created.push_back(Level);
    else if (errno != EEXIST) // else made meanwhile, by another copy of the program
        return false;
    // Reached once more because EEXIST also comes back for a file or a link of that name.
    return FolderReached(Base, Level);
}

// Takes back what a failed CreateFolderPath made, newest first; rmdir never removes what
// others put there since.
void RemoveCreated(int Base, const std::string& BasePath, const std::vector<std::string>& Created) {
    // Levels were recorded from the top down, so the reverse order empties "a" of "a/b" before "a"
    // itself is removed.
    for (auto level = Created.rbegin(); level != Created.rend(); ++level) {
        // A level that is already gone needs no removal and no message.
        if (!FolderReached(Base, *level) && errno == ENOENT)
            continue;
        if (!RemoveFolderBelow(Base, BasePath, *level))
            ShowModelMessage(platform::QuotePath(BasePath + *level) + "\r\n\r\n" +
                                 "This folder could not be removed.",
                             platform::vbCritical);
    }
}

} // namespace

BelowResult DeleteFileBelow(const std::string& BaseFolder, const std::string& RelativePath) {
    FileBelow file;
    const BelowResult opened = OpenFileBelow(BaseFolder, RelativePath, file);
    if (opened != BelowResult::Done)
        return opened;
    if (FileFaultInjected(FileOperation::Delete, file.Entry.Path) ||
        ::unlinkat(file.Folder.Get(), file.Entry.Name.c_str(), 0) != 0)
        return BelowResult::Failed;
    return BelowResult::Done;
}

BelowResult MoveFileBelow(const std::string& SourceFolder, const std::string& TargetFolder,
                          const std::string& RelativePath) {
    // The source folder is opened first, so a refused source path returns its own reason before
    // anything is created. On the target side each failure becomes NoFolder.
    FileBelow source;
    const BelowResult opened = OpenFileBelow(SourceFolder, RelativePath, source);
    if (opened != BelowResult::Done)
        return opened;
    FileBelow target;
    if (!CreateFolderPath(TargetFolder, RelativePath) ||
        OpenFileBelow(TargetFolder, RelativePath, target) != BelowResult::Done)
        return BelowResult::NoFolder;
    return MoveFileNoReplace(source.Entry, target.Entry) ? BelowResult::Done : BelowResult::Failed;
}

bool CreateFolderPath(const std::string& BaseFolder, const std::string& RelativePath) {
    if (!IsSafeRelativePath(RelativePath))
        return false;
    // A bare file name needs no folders, so this succeeds without looking at the base folder.
    if (RelativePath.find('/') == std::string::npos)
        return true;
    const std::string folder = FolderPart(RelativePath);
    const Descriptor base = OpenBase(BaseFolder);
    if (!base.IsOpen())
        return false;
    const std::string basePath = FileSystemFunctions::ABack(BaseFolder);
    std::vector<std::string> created;
    // Each round takes a longer prefix, not a single name: for "a/b/c.txt" the folder is "a/b",
    // the first round makes "a", and the second finds no further '/' and makes "a/b". Leaving by
    // break means that a level failed.
    for (std::size_t start = 0;;) {
        const auto end = folder.find('/', start);
        if (!MakeLevel(base.Get(), basePath, folder.substr(0, end), created))
            break;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
    RemoveCreated(base.Get(), basePath, created);
    return false;
}

bool RemoveEmptyFolderPath(const std::string& BaseFolder, const std::string& RelativePath) {
    if (!IsSafeRelativePath(RelativePath) || RelativePath.find('/') == std::string::npos)
        return false;
    const Descriptor base = OpenBase(BaseFolder);
    if (!base.IsOpen())
        return false;
    const std::string basePath = FileSystemFunctions::ABack(BaseFolder);
    bool removed = false;
    // For "a/b/c.txt" this removes "a/b" and then "a", and stops there because "a" has no '/'.
    // When one level cannot be removed its parents are not empty either, so going on would be
    // pointless.
    for (std::string folder = FolderPart(RelativePath);; folder = FolderPart(folder)) {
        // An empty part would name the base folder itself, which must stay.
        if (!folder.empty()) {
            if (!RemoveFolderBelow(base.Get(), basePath, folder))
                break;
            removed = true;
        }
        if (folder.find('/') == std::string::npos)
            break;
    }
    return removed;
}

} // namespace Sumvale
