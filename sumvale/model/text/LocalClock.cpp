/*
 * Gives the local time from one clock function shared by the whole process, or from the system
 * while that function is empty.
 */
#include "sumvale/model/text/LocalClock.h"

#include <ctime>
#include <utility>

namespace Sumvale {

namespace {

LocalDateTime SystemLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0: 124 and 6 become 2024 and 7.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

LocalClock& Installed() {
    static LocalClock clock;
    return clock;
}

} // namespace

LocalDateTime CurrentLocalTime() {
    return Installed() ? Installed()() : SystemLocalTime();
}

void SetLocalClock(LocalClock Clock) {
    Installed() = std::move(Clock);
}

} // namespace Sumvale
