// Lowers the largest file this process may write, for as long as it lives: a write that
// crosses the limit gets only its first part onto the disk and then fails, as on a full disk.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace platform::testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit mSaved{};
    sighandler_t mHandler;
};

} // namespace platform::testing
