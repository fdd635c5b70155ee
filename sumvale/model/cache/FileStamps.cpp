/*
 * Looks up many files on worker threads. Each result vector gets its full size before the threads
 * start, and a file's result goes only into the slot of its own index, so the order is the
 * caller's and no lock guards the vector.
 */
#include "sumvale/model/cache/FileStamps.h"

#include "sumvale/model/hashing/WorkerThreads.h"

namespace Sumvale {

namespace {

// Files a thread takes at a time.
constexpr std::size_t Batch = 256;

} // namespace

std::vector<FileStamp> GetFileStamps(std::size_t Count,
                                     const std::function<std::string(std::size_t)>& PathOf) {
    std::vector<FileStamp> stamps(Count);
    ForEachOnWorkers(Count, Batch, [&](std::size_t File) {
        const std::string path = PathOf(File);
        // SmartCache::WriteBatch passes an empty path for records that need no check.
        if (!path.empty())
            TryGetFileStamp(path, stamps[File]);
    });
    return stamps;
}

std::vector<std::optional<struct stat>>
GetFileStatuses(std::size_t Count, const std::function<std::string(std::size_t)>& PathOf) {
    std::vector<std::optional<struct stat>> statuses(Count);
    ForEachOnWorkers(Count, Batch, [&](std::size_t File) {
        const std::string path = PathOf(File);
        struct stat status {};
        if (!path.empty() && TryGetFileStatus(path, status))
            statuses[File] = status;
    });
    return statuses;
}

} // namespace Sumvale
