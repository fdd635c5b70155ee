/*
 * Measures many files on a few threads at once. GetFileLengths builds a LengthReader whose
 * threads, the caller's among them, claim batches of indexes from a shared counter and store each
 * length under the file's own index, so the result keeps the caller's order. An empty path or an
 * unreadable file leaves -1 there. The first exception a thread meets is rethrown to the caller
 * once the helpers have ended.
 */
#include "sumvale/model/FileLengths.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "sumvale/model/FileHelpers.h"

namespace Sumvale {

namespace {

// Files a thread takes at a time, and the most threads: beyond a few, the threads mostly wait
// for one another in the file system.
constexpr std::size_t Batch = 256;
constexpr unsigned MostThreads = 8;

class LengthReader {
public:
    LengthReader(std::size_t Count, const std::function<std::string(std::size_t)>& PathOf)
        : mPathOf(PathOf), mLengths(Count, -1) {}

    std::vector<std::int64_t> Read() {
        // Rounds up: 257 files make 2 batches, so at most two threads run. No files make 0, and
        // the caller's own Work finds nothing to claim.
        const std::size_t batches = (mLengths.size() + Batch - 1) / Batch;
        const auto threads = std::min<std::size_t>(
            {batches, std::max(1U, std::thread::hardware_concurrency()), MostThreads});
        std::vector<std::thread> helpers;
        for (std::size_t helper = 1; helper < threads; ++helper) {
            try {
                helpers.emplace_back([this] { Work(); });
            } catch (const std::system_error&) {
                break; // fewer threads do the same work
            }
        }
        Work();
        for (std::thread& helper : helpers)
            helper.join();
        if (mFailure)
            std::rethrow_exception(mFailure);
        return std::move(mLengths);
    }

private:
    void Work() {
        try {
            // Each fetch_add hands a batch to one thread alone, so no two threads write the same
            // element and mLengths needs no lock.
            for (std::size_t first; (first = mNext.fetch_add(Batch)) < mLengths.size();)
                ReadBatch(first, std::min(first + Batch, mLengths.size()));
        } catch (...) {
            const std::lock_guard lock(mFailureLock);
            if (!mFailure)
                mFailure = std::current_exception();
            // Other threads finish the batch they hold and then find none left.
            mNext = mLengths.size();
        }
    }

    void ReadBatch(std::size_t First, std::size_t End) {
        for (std::size_t file = First; file < End; ++file) {
            const std::string path = mPathOf(file);
            std::int64_t length = 0;
            if (!path.empty() && TryGetFileLength(path, length))
                mLengths[file] = length;
        }
    }

    // A reference to the caller's function, which several threads call at once.
    const std::function<std::string(std::size_t)>& mPathOf;
    std::vector<std::int64_t> mLengths;
    std::atomic<std::size_t> mNext{0};
    std::mutex mFailureLock;
    std::exception_ptr mFailure;
};

} // namespace

std::vector<std::int64_t> GetFileLengths(std::size_t Count,
                                         const std::function<std::string(std::size_t)>& PathOf) {
    return LengthReader(Count, PathOf).Read();
}

} // namespace Sumvale
