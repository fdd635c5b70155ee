// Recorders that stand in for the shell layer while they live: what would have been opened or
// started is written down instead, and the chosen answer is given.
#pragma once

#include <string>
#include <vector>

namespace platform::testing {

// Takes the place of ShellOpen.
class ShellOpenRecorder {
public:
    explicit ShellOpenRecorder(bool succeed = true);
    ~ShellOpenRecorder(); // xdg-open again
    ShellOpenRecorder(const ShellOpenRecorder&) = delete;
    ShellOpenRecorder& operator=(const ShellOpenRecorder&) = delete;

    void SetSucceed(bool succeed) { mSucceed = succeed; }
    const std::vector<std::string>& Opened() const { return mOpened; }

private:
    bool mSucceed;
    std::vector<std::string> mOpened;
};

// Takes the place of SpawnDetached.
class SpawnRecorder {
public:
    explicit SpawnRecorder(bool succeed = true);
    ~SpawnRecorder(); // programs start again
    SpawnRecorder(const SpawnRecorder&) = delete;
    SpawnRecorder& operator=(const SpawnRecorder&) = delete;

    void SetSucceed(bool succeed) { mSucceed = succeed; }
    // The argument vector of each start, in order.
    const std::vector<std::vector<std::string>>& Started() const { return mStarted; }

private:
    bool mSucceed;
    std::vector<std::vector<std::string>> mStarted;
};

} // namespace platform::testing
