#include "platform/testing/ProcessCounts.h"

#include <filesystem>
#include <string>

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

} // namespace platform::testing
