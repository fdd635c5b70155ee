#include "sumvale/model/cache/CacheFolderIndex.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "sumvale/model/cache/CacheIndex.h"
#include "sumvale/model/files/FileNumbers.h"

namespace Sumvale {

namespace {

// Enough of the index's end that another file is not taken for it.
constexpr std::int64_t TailLength = 256;

// A folder as SamePath compares it: without its closing '/'. The empty folder, which SamePath
// matches with nothing else, gets a key no path of the cache can have.
std::string_view FolderKey(std::string_view Folder) {
    if (Folder.empty())
        return "\n";
    return Folder.substr(0, Folder.size() - (Folder.back() == '/' ? 1 : 0));
}

} // namespace

bool CacheFolderIndex::InStep(const struct stat& Status) const {
    return mRead > 0 && SameFile(Status, mStatus) && Status.st_size == mStatus.st_size &&
           Status.st_mtim.tv_sec == mStatus.st_mtim.tv_sec &&
           Status.st_mtim.tv_nsec == mStatus.st_mtim.tv_nsec;
}

bool CacheFolderIndex::CatchUp(std::int32_t FileNumber) {
    const int descriptor = FileNumberDescriptor(FileNumber);
    struct stat status {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0)
        return false;
    if (InStep(status))
        return true;
    // Lines are only ever appended: a file that is not the one read, is shorter, or does not end
    // as it did where the reading stopped was written anew.
    if (!SameFile(status, mStatus) || status.st_size < mRead ||
        TailBefore(descriptor, mRead) != mTail)
        Forget();
    if (::lseek(descriptor, mRead, SEEK_SET) != mRead)
        return false;
    const bool read = ReadCacheIndex(FileNumber, [this](const CacheIndexLine& Line) {
        mNamed.insert(Line.ListFile);
        // The first line of a folder is the one that counts.
        mFolders.try_emplace(std::string(FolderKey(Line.Folder)),
                             Entry{Line.ListFile, Line.Folder});
        return true;
    });
    // Read to its end: the descriptor stands after the last byte taken.
    if (!read || !Seen(descriptor, status, ::lseek(descriptor, 0, SEEK_CUR))) {
        Forget();
        return false;
    }
    return true;
}

void CacheFolderIndex::Appended(std::int32_t FileNumber, const std::string& ListFile,
                                const std::string& Folder) {
    mNamed.insert(ListFile);
    mFolders.try_emplace(std::string(FolderKey(Folder)), Entry{ListFile, Folder});
    // Nobody else wrote meanwhile, under the lock: the file ends with that line.
    const int descriptor = FileNumberDescriptor(FileNumber);
    struct stat status {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0 ||
        !Seen(descriptor, status, status.st_size))
        Forget();
}

bool CacheFolderIndex::Seen(int Descriptor, const struct stat& Status, std::int64_t End) {
    if (End < 0)
        return false;
    mStatus = Status;
    mRead = End;
    mTail = TailBefore(Descriptor, End);
    return true;
}

std::string CacheFolderIndex::TailBefore(int Descriptor, std::int64_t End) const {
    const std::int64_t start = std::max<std::int64_t>(0, End - TailLength);
    std::string tail(static_cast<std::size_t>(End - start), '\0');
    const ssize_t got = tail.empty() ? 0 : ::pread(Descriptor, tail.data(), tail.size(), start);
    tail.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return tail;
}

void CacheFolderIndex::Forget() {
    mFolders.clear();
    mNamed.clear();
    mRead = 0;
    mTail.clear();
    mStatus = {};
    mNextNumber = 1;
}

const CacheFolderIndex::Entry* CacheFolderIndex::Find(std::string_view Folder) const {
    const auto found = mFolders.find(std::string(FolderKey(Folder)));
    return found == mFolders.end() ? nullptr : &found->second;
}

std::string CacheFolderIndex::CreateFreeListFile(const std::string& CacheFolder,
                                                 struct stat& Status) {
    for (unsigned number = mNextNumber; number != 0; ++number) {
        std::string name = std::to_string(number) + ".txt";
        std::string path = CacheFolder + name;
        if (mNamed.count(name) > 0) {
            mNextNumber = number + 1;
            continue;
        }
        if (FileFaultInjected(FileOperation::OpenAppend, path))
            return {};
        // Made only where no file of that name exists, whatever made it.
        const int descriptor = OpenOwnFile(AT_FDCWD, path, O_WRONLY | O_CREAT | O_EXCL, &Status);
        if (descriptor >= 0) {
            ::close(descriptor);
            return name;
        }
        if (errno != EEXIST) // a file of that number, or another copy took it just now
            return {};
        mNextNumber = number + 1;
    }
    return {};
}

} // namespace Sumvale
