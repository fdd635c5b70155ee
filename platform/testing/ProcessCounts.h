// What this process holds, counted, to show that a piece of work leaves nothing behind.
#pragma once

namespace platform::testing {

// The descriptors open in this process.
int OpenDescriptors();
// The threads running in this process; ended threads the system still lists are not counted.
int RunningThreads();
// The threads running once those just joined are gone: the system lists a thread a moment
// longer than a join waits for it, so this waits up to five seconds for the count to fall to
// Expected. A thread joined before Expected was counted may leave meanwhile, so compare with
// less-or-equal: only a thread left behind keeps the count above it.
int RunningThreadsAfterJoin(int Expected);

} // namespace platform::testing
