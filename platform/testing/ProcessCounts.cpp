#include "platform/testing/ProcessCounts.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace platform::testing {

namespace {

int EntriesIn(const std::string& Folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Folder))
        ++count;
    return count;
}

} // namespace

int OpenDescriptors() {
    return EntriesIn("/proc/self/fd");
}

int RunningThreads() {
    return EntriesIn("/proc/self/task");
}

int RunningThreadsAfterJoin(int Expected) {
    for (int wait = 0; wait < 5000 && RunningThreads() > Expected; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return RunningThreads();
}

} // namespace platform::testing
