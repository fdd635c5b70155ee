// Starting a pool's worker threads when the system may refuse some of them.
#pragma once

#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace Sumvale {

// Adds threads running Body to Workers until there are Count. When the system starts no more,
// the ones it started do the work; it raises its error only when not one is running.
void StartWorkerThreads(std::vector<std::thread>& Workers, std::size_t Count,
                        const std::function<void()>& Body);

} // namespace Sumvale
