/*
 * Spreads a numbered list of calls over a few threads that draw batches from one atomic counter,
 * so a slow call holds up only its own batch. ForEachOnWorkers runs a SharedCalls on its own
 * stack: helpers are started, the calling thread works beside them, and the helpers are joined
 * before the first stored exception is rethrown. MachineWorkers sets the upper limit of threads,
 * from the forced count or the process's cores.
 */
#include "sumvale/model/hashing/WorkerThreads.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>

namespace Sumvale {

namespace {

std::atomic<std::size_t>& ForcedWorkers() {
    static std::atomic<std::size_t> count{0};
    return count;
}

// The calls of ForEachOnWorkers, taken a batch at a time by each thread.
class SharedCalls {
public:
    SharedCalls(std::size_t Count, std::size_t Batch, const std::function<void(std::size_t)>& Body)
        : mCount(Count), mBatch(std::max<std::size_t>(Batch, 1)), mBody(Body) {}

    void Run() {
        // Rounded up so that a short last batch counts: 10 calls in batches of 4 make 3 batches,
        // and more than 3 threads would find nothing to do.
        const std::size_t batches = (mCount + mBatch - 1) / mBatch;
        const std::size_t threads = std::min(batches, MachineWorkers());
        std::vector<std::thread> helpers;
        try {
            // This thread works too: one less to start, and none for an empty list.
            StartWorkerThreads(helpers, std::max<std::size_t>(threads, 1) - 1, [this] { Work(); });
        } catch (const std::system_error&) {
            // No helper could start: this thread does the work alone.
        }
        Work();
        // The helpers use this object and write mFailure, so they must have ended before it is
        // read without the lock and before the caller's stack frame goes.
        for (std::thread& helper : helpers)
            helper.join();
        if (mFailure)
            std::rethrow_exception(mFailure);
    }

private:
    void Work() {
        try {
            // Each fetch_add hands out a distinct start: for 10 calls in batches of 4 these are 0,
            // 4 and 8 (cut short at 10); 12 ends the loop.
            for (std::size_t first; (first = mNext.fetch_add(mBatch)) < mCount;)
                for (std::size_t i = first; i < std::min(first + mBatch, mCount); ++i)
                    mBody(i);
        } catch (...) {
            const std::lock_guard lock(mFailureLock);
            if (!mFailure)
                mFailure = std::current_exception();
            // Ends the drawing of new batches; a batch another thread has already drawn still runs
            // on.
            mNext = mCount;
        }
    }

    const std::size_t mCount;
    const std::size_t mBatch;
    const std::function<void(std::size_t)>& mBody;
    std::atomic<std::size_t> mNext{0};
    std::mutex mFailureLock;
    std::exception_ptr mFailure;
};

} // namespace

std::size_t MachineWorkers() {
    std::size_t count = ForcedWorkers().load();
    if (count == 0) {
        cpu_set_t cores;
        CPU_ZERO(&cores);
        count = ::sched_getaffinity(0, sizeof cores, &cores) == 0
                    ? static_cast<std::size_t>(CPU_COUNT(&cores))
                    : std::thread::hardware_concurrency();
    }
    // hardware_concurrency may answer 0 when it does not know; the lower bound turns that into 1.
    return std::clamp<std::size_t>(count, 1, MostWorkerThreads);
}

void StartWorkerThreads(std::vector<std::thread>& Workers, std::size_t Count,
                        const std::function<void()>& Body) {
    try {
        while (Workers.size() < Count)
            Workers.emplace_back(Body);
    } catch (const std::system_error&) {
        if (Workers.empty())
            throw;
    }
}

void ForEachOnWorkers(std::size_t Count, std::size_t Batch,
                      const std::function<void(std::size_t)>& Body) {
    SharedCalls(Count, Batch, Body).Run();
}

namespace testhooks {
void ForceWorkers(std::size_t Count) {
    ForcedWorkers().store(Count);
}
} // namespace testhooks

} // namespace Sumvale
