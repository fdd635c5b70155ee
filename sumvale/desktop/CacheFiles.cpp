#include "sumvale/desktop/CacheFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "filesystem/FileAccess.h"
#include "filesystem/FileSystemFunctions.h"
#include "sumvale/model/cache/CacheIndex.h"
#include "sumvale/model/files/FileNumbers.h"

namespace Sumvale {

namespace {

void DeleteListFile(int folder, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
        return;
    ::unlinkat(folder, name.c_str(), 0);
}

// Deletes every numbered list file left in the folder: one made by a copy of the program that
// was stopped before it wrote the index line naming it is named by no line.
void DeleteUnnamedListFiles(int folder) {
    DIR* listing = ::fdopendir(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (listing == nullptr)
        return;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing))
        if (IsCacheListFileName(entry->d_name))
            names.emplace_back(entry->d_name);
    ::closedir(listing);
    for (const std::string& name : names)
        DeleteListFile(folder, name);
}

} // namespace

CacheListsResult DeleteCacheLists(const std::string& CacheFolder) {
    const QvFileSystem::Descriptor folder(
        ::open(CacheFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.IsOpen())
        return CacheListsResult::NoIndex;
    // The file number owns the index from here on and closes it on every way out.
    const FileNumberGuard lines{AdoptFileNumber(
        OpenOwnFile(folder.Get(), CacheIndexFileName, O_RDONLY),
        QvFileSystem::FileSystemFunctions::ABack(CacheFolder) + CacheIndexFileName)};
    if (lines.Number == 0) {
        // Without an index, every list file there is one that no line names.
        if (errno == ENOENT)
            DeleteUnnamedListFiles(folder.Get());
        return CacheListsResult::NoIndex;
    }
    // Held until the index is gone: no copy of the program adds a folder or appends to a list
    // meanwhile (they take it before either).
    if (!LockFileNumber(lines.Number, true) ||
        !ReadCacheIndex(lines.Number, [&folder](const CacheIndexLine& line) {
            DeleteListFile(folder.Get(), line.ListFile);
            return true;
        }))
        return CacheListsResult::ReadFailed;
    DeleteUnnamedListFiles(folder.Get());
    ::unlinkat(folder.Get(), CacheIndexFileName, 0);
    return CacheListsResult::Deleted;
}

} // namespace Sumvale
