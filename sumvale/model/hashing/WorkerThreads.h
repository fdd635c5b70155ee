// How many worker threads a pool starts, and starting them when the system may refuse some.
#pragma once

#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace Sumvale {

// Beyond this many threads a pool gains little: they wait for one another in the file system.
constexpr std::size_t MostWorkerThreads = 8;

// The worker threads of every pool: one per core this process may run on, at most
// MostWorkerThreads.
std::size_t MachineWorkers();

// Adds threads running Body to Workers until there are Count. When the system starts no more,
// the ones it started do the work; it raises its error only when not one is running.
void StartWorkerThreads(std::vector<std::thread>& Workers, std::size_t Count,
                        const std::function<void()>& Body);

// Calls Body(i) for every i of [0, Count), in batches of Batch shared out among MachineWorkers
// threads, this one among them; returns once every call has. What a call throws is thrown here,
// once every thread has stopped (the calls not yet made are not made).
void ForEachOnWorkers(std::size_t Count, std::size_t Batch,
                      const std::function<void(std::size_t)>& Body);

namespace testhooks {
// From now on MachineWorkers gives Count (0: the machine's number again), as on a machine with
// that many cores.
void ForceWorkers(std::size_t Count);
} // namespace testhooks

} // namespace Sumvale
