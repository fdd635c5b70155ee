// The current local date and time, from a replaceable clock: tests pin a fixed moment so that
// the dates written into files can be compared byte for byte.
#pragma once

#include <functional>

namespace Sumvale {

// A calendar time of this machine's time zone, to the whole second.
struct LocalDateTime {
    int Year = 0;
    int Month = 0; // 1 to 12
    int Day = 0;   // 1 to 31
    int Hour = 0;  // 0 to 23
    int Minute = 0;
    int Second = 0;
};

using LocalClock = std::function<LocalDateTime()>;

LocalDateTime CurrentLocalTime();
// An empty clock puts the system clock back.
void SetLocalClock(LocalClock Clock);

} // namespace Sumvale
