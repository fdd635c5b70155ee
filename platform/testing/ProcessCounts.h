// What this process holds, counted, to show that a piece of work leaves nothing behind.
#pragma once

namespace platform::testing {

// The descriptors open in this process.
int OpenDescriptors();
// The threads running in this process.
int RunningThreads();
// The threads running once those just joined are gone: the system lists a thread a moment
// longer than a join waits for it, so this waits up to five seconds for the count to fall to
// Expected.
int RunningThreadsAfterJoin(int Expected);

} // namespace platform::testing
