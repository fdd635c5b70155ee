#include "sumvale/desktop/CacheFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "filesystem/FileSystemFunctions.h"
#include "sumvale/model/CacheIndex.h"
#include "sumvale/model/FileNumbers.h"

namespace Sumvale {

namespace {

// Closes a descriptor on every path out of a routine.
struct Descriptor {
    int Value = -1;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    explicit Descriptor(int value) : Value(value) {}
    ~Descriptor() {
        if (Value >= 0)
            ::close(Value);
    }
};

void DeleteListFile(int folder, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
        return;
    ::unlinkat(folder, name.c_str(), 0);
}

} // namespace

CacheListsResult DeleteCacheLists(const std::string& CacheFolder) {
    Descriptor folder(::open(CacheFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.Value < 0)
        return CacheListsResult::NoIndex;
    Descriptor index(::openat(folder.Value, CacheIndexFileName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (index.Value < 0 || ::fstat(index.Value, &info) != 0 || !S_ISREG(info.st_mode))
        return CacheListsResult::NoIndex;
    FileNumberGuard lines{AdoptForInput(
        index.Value, QvFileSystem::FileSystemFunctions::ABack(CacheFolder) + CacheIndexFileName)};
    index.Value = -1; // the file number holds it now
    if (!ReadCacheIndex(lines.Number, [&folder](const CacheIndexLine& line) {
            DeleteListFile(folder.Value, line.ListFile);
            return true;
        }))
        return CacheListsResult::ReadFailed;
    ::unlinkat(folder.Value, CacheIndexFileName, 0);
    return CacheListsResult::Deleted;
}

} // namespace Sumvale
