/*
 * Reads the stamps of many files on a few threads. GetFileStamps hands the count and the path
 * function to a StampReader, and its threads take batches of indexes until the shared counter
 * passes the end. Each stamp lands at its file's index whichever thread read it. An exception from
 * a thread stops the handing out of batches and reaches the caller only after the joins.
 */
#include "sumvale/model/FileStamps.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace Sumvale {

namespace {

// Files a thread takes at a time, and the most threads: beyond a few, the threads mostly wait
// for one another in the file system.
constexpr std::size_t Batch = 256;
constexpr unsigned MostThreads = 8;

class StampReader {
public:
    StampReader(std::size_t Count, const std::function<std::string(std::size_t)>& PathOf)
        : mPathOf(PathOf), mStamps(Count) {}

    std::vector<FileStamp> Read() {
        const std::size_t batches = (mStamps.size() + Batch - 1) / Batch;
        const auto threads = std::min<std::size_t>(
            {batches, std::max(1U, std::thread::hardware_concurrency()), MostThreads});
        std::vector<std::thread> helpers;
        // Counts from 1 because the calling thread is one of the workers: a limit of 4 starts 3
        // helpers.
        for (std::size_t helper = 1; helper < threads; ++helper) {
            try {
                helpers.emplace_back([this] { Work(); });
            } catch (const std::system_error&) {
                break; // fewer threads do the same work
            }
        }
        Work();
        // Joined before mFailure is read, so that no helper can still be writing it or mStamps; a
        // joinable std::thread that is destroyed would end the program.
        for (std::thread& helper : helpers)
            helper.join();
        if (mFailure)
            std::rethrow_exception(mFailure);
        // Moves the result out, so a reader serves for one Read.
        return std::move(mStamps);
    }

private:
    void Work() {
        try {
            for (std::size_t first; (first = mNext.fetch_add(Batch)) < mStamps.size();)
                ReadBatch(first, std::min(first + Batch, mStamps.size()));
        } catch (...) {
            const std::lock_guard lock(mFailureLock);
            if (!mFailure)
                mFailure = std::current_exception();
            mNext = mStamps.size();
        }
    }

    void ReadBatch(std::size_t First, std::size_t End) {
        for (std::size_t file = First; file < End; ++file) {
            const std::string path = mPathOf(file);
            // A failed read leaves the element untouched, so the file keeps the default stamp with
            // Size -1.
            if (!path.empty())
                TryGetFileStamp(path, mStamps[file]);
        }
    }

    const std::function<std::string(std::size_t)>& mPathOf;
    std::vector<FileStamp> mStamps;
    std::atomic<std::size_t> mNext{0};
    std::mutex mFailureLock;
    std::exception_ptr mFailure;
};

} // namespace

std::vector<FileStamp> GetFileStamps(std::size_t Count,
                                     const std::function<std::string(std::size_t)>& PathOf) {
    return StampReader(Count, PathOf).Read();
}

} // namespace Sumvale
