#include "sumvale/desktop/CacheFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "filesystem/FileAccess.h"
#include "filesystem/FileSystemFunctions.h"
#include "sumvale/model/CacheIndex.h"
#include "sumvale/model/FileNumbers.h"

namespace Sumvale {

namespace {

void DeleteListFile(int folder, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
        return;
    ::unlinkat(folder, name.c_str(), 0);
}

} // namespace

CacheListsResult DeleteCacheLists(const std::string& CacheFolder) {
    const QvFileSystem::Descriptor folder(
        ::open(CacheFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.IsOpen())
        return CacheListsResult::NoIndex;
    const int index = ::openat(folder.Get(), CacheIndexFileName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // The file number owns the index from here on and closes it on every way out.
    const FileNumberGuard lines{
        index < 0 ? 0
                  : AdoptForInput(index, QvFileSystem::FileSystemFunctions::ABack(CacheFolder) +
                                             CacheIndexFileName)};
    struct stat info {};
    if (lines.Number == 0 || ::fstat(index, &info) != 0 || !S_ISREG(info.st_mode))
        return CacheListsResult::NoIndex;
    if (!ReadCacheIndex(lines.Number, [&folder](const CacheIndexLine& line) {
            DeleteListFile(folder.Get(), line.ListFile);
            return true;
        }))
        return CacheListsResult::ReadFailed;
    ::unlinkat(folder.Get(), CacheIndexFileName, 0);
    return CacheListsResult::Deleted;
}

} // namespace Sumvale
