#include "sumvale/model/cache/FileStamps.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "sumvale/model/hashing/WorkerThreads.h"

namespace Sumvale {

namespace {

// Files a thread takes at a time.
constexpr std::size_t Batch = 256;

// Calls Look(file) for every file of [0, Count), in batches shared out among several threads.
class FileLooks {
public:
    FileLooks(std::size_t Count, const std::function<void(std::size_t)>& Look)
        : mCount(Count), mLook(Look) {}

    void Run() {
        const std::size_t batches = (mCount + Batch - 1) / Batch;
        const std::size_t threads = std::min(batches, MachineWorkers());
        std::vector<std::thread> helpers;
        try {
            // This thread works too: one less to start, and none for an empty list.
            StartWorkerThreads(helpers, std::max<std::size_t>(threads, 1) - 1, [this] { Work(); });
        } catch (const std::system_error&) {
            // No helper could start: this thread does the work alone.
        }
        Work();
        for (std::thread& helper : helpers)
            helper.join();
        if (mFailure)
            std::rethrow_exception(mFailure);
    }

private:
    void Work() {
        try {
            for (std::size_t first; (first = mNext.fetch_add(Batch)) < mCount;)
                for (std::size_t file = first; file < std::min(first + Batch, mCount); ++file)
                    mLook(file);
        } catch (...) {
            const std::lock_guard lock(mFailureLock);
            if (!mFailure)
                mFailure = std::current_exception();
            mNext = mCount;
        }
    }

    const std::size_t mCount;
    const std::function<void(std::size_t)>& mLook;
    std::atomic<std::size_t> mNext{0};
    std::mutex mFailureLock;
    std::exception_ptr mFailure;
};

} // namespace

std::vector<FileStamp> GetFileStamps(std::size_t Count,
                                     const std::function<std::string(std::size_t)>& PathOf) {
    std::vector<FileStamp> stamps(Count);
    FileLooks(Count, [&](std::size_t File) {
        const std::string path = PathOf(File);
        if (!path.empty())
            TryGetFileStamp(path, stamps[File]);
    }).Run();
    return stamps;
}

std::vector<std::optional<struct stat>>
GetFileStatuses(std::size_t Count, const std::function<std::string(std::size_t)>& PathOf) {
    std::vector<std::optional<struct stat>> statuses(Count);
    FileLooks(Count, [&](std::size_t File) {
        const std::string path = PathOf(File);
        struct stat status {};
        if (!path.empty() && TryGetFileStatus(path, status))
            statuses[File] = status;
    }).Run();
    return statuses;
}

} // namespace Sumvale
