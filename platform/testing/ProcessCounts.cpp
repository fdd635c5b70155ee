#include "platform/testing/ProcessCounts.h"

#include <chrono>
#include <filesystem>
#include <fstream>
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

// A thread that has ended but is still listed shows as a zombie or as dead in its stat line,
// whose state follows the name in parentheses.
bool StillRuns(const std::filesystem::path& Task) {
    std::ifstream stat(Task / "stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos || nameEnd + 2 >= line.size())
        return false;
    const char state = line[nameEnd + 2];
    return state != 'Z' && state != 'X' && state != 'x';
}

} // namespace

int OpenDescriptors() {
    return EntriesIn("/proc/self/fd");
}

int RunningThreads() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        count += StillRuns(task.path()) ? 1 : 0;
    return count;
}

int RunningThreadsAfterJoin(int Expected) {
    for (int wait = 0; wait < 5000 && RunningThreads() > Expected; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return RunningThreads();
}

} // namespace platform::testing
