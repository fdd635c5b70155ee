// What this process holds, counted, to show that a piece of work leaves nothing behind.
#pragma once

namespace platform::testing {

// The descriptors open in this process.
int OpenDescriptors();
// The threads running in this process.
int RunningThreads();

} // namespace platform::testing
