/*
 * Tops Workers up to Count, counting threads already in it; a refusal with at least one present
 * just leaves a smaller pool.
 */
#include "sumvale/model/WorkerThreads.h"

#include <system_error>

namespace Sumvale {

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

} // namespace Sumvale
