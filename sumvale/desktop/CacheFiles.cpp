#include "sumvale/desktop/CacheFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "filesystem/FileAccess.h"
#include "sumvale/model/ByteOrderMark.h"
#include "sumvale/model/SmartCache.h"

namespace Sumvale {

namespace {

constexpr const char* IndexName = "Cache.txt";

bool gFailIndexReads = false;

// The whole index; false when a read fails.
bool ReadAll(int descriptor, std::string& text) {
    if (gFailIndexReads)
        return false;
    char buffer[65536];
    for (;;) {
        const ssize_t got = QvFileSystem::ReadSome(descriptor, buffer, sizeof buffer);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

void DeleteListFile(int folder, const std::string& name) {
    struct stat info {};
    if (!IsCacheListFileName(name) ||
        ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
        return;
    ::unlinkat(folder, name.c_str(), 0);
}

// Each line's list-file name, lines ending in CR LF, LF, CR or LF CR.
void DeleteNamedLists(int folder, const std::string& index) {
    std::size_t start = 0;
    while (start < index.size()) {
        std::size_t end = index.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = index.size();
        const std::string line = index.substr(start, end - start);
        const auto colon = line.find(':');
        if (colon != std::string::npos)
            DeleteListFile(folder, line.substr(0, colon));
        start = end + 1;
        if (start < index.size() && index[start] != index[end] &&
            (index[start] == '\r' || index[start] == '\n'))
            ++start;
    }
}

} // namespace

void testing::FailIndexReads(bool Fail) {
    gFailIndexReads = Fail;
}

CacheListsResult DeleteCacheLists(const std::string& CacheFolder) {
    const QvFileSystem::Descriptor folder(
        ::open(CacheFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.IsOpen())
        return CacheListsResult::NoIndex;
    const QvFileSystem::Descriptor index(
        ::openat(folder.Get(), IndexName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!index.IsOpen() || ::fstat(index.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return CacheListsResult::NoIndex;
    std::string text;
    if (!ReadAll(index.Get(), text))
        return CacheListsResult::ReadFailed;
    text.erase(0, ByteOrderMarkLength(text));
    DeleteNamedLists(folder.Get(), text);
    ::unlinkat(folder.Get(), IndexName, 0);
    return CacheListsResult::Deleted;
}

} // namespace Sumvale
