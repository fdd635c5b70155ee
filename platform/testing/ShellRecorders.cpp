/*
 * Each recorder registers a handler that notes what it was given and returns the current mSucceed,
 * read at call time so that a later SetSucceed takes effect. The destructors clear the handlers,
 * which point into the recorder.
 */
#include "platform/testing/ShellRecorders.h"

#include "platform/shell/Shell.h"

namespace platform::testing {

ShellOpenRecorder::ShellOpenRecorder(bool succeed) : mSucceed(succeed) {
    shell::SetShellOpenHandler([this](const std::string& target) {
        mOpened.push_back(target);
        return mSucceed;
    });
}

ShellOpenRecorder::~ShellOpenRecorder() {
    shell::SetShellOpenHandler({});
}

SpawnRecorder::SpawnRecorder(bool succeed) : mSucceed(succeed) {
    shell::SetSpawnDetachedHandler([this](const std::vector<std::string>& argv) {
        mStarted.push_back(argv);
        return mSucceed;
    });
}

SpawnRecorder::~SpawnRecorder() {
    shell::SetSpawnDetachedHandler({});
}

} // namespace platform::testing
