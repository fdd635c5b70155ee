/*
 * Swaps the process's file size limit and its SIGXFSZ handling in the constructor and restores
 * both in the destructor.
 */
#include "platform/testing/FileSizeLimit.h"

#include <gtest/gtest.h>

namespace platform::testing {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &mSaved);
    mHandler = signal(SIGXFSZ, SIG_IGN); // a write beyond the limit fails instead
    rlimit limit = mSaved;
    // Only the soft limit changes; an unprivileged process could not raise a lowered hard limit
    // again.
    limit.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &mSaved);
    signal(SIGXFSZ, mHandler);
}

} // namespace platform::testing
