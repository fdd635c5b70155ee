#include "sumvale/model/hashing/WorkerThreads.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <system_error>

namespace Sumvale {

namespace {

std::atomic<std::size_t>& ForcedWorkers() {
    static std::atomic<std::size_t> count{0};
    return count;
}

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

namespace testhooks {
void ForceWorkers(std::size_t Count) {
    ForcedWorkers().store(Count);
}
} // namespace testhooks

} // namespace Sumvale
