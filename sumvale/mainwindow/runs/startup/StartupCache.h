// The perfect-file cache of this run of the program: the folder "Cache" in the user's data
// folder, opened at start-up.
#pragma once

namespace Sumvale {

class SmartCache;

inline constexpr const char* CacheFailedMessage =
    "An error occured creating or opening the cache. File catching will not be used.";

// Opens the cache on its folder, making the folder when missing. False when it cannot be made or
// opened, or when the user has no data folder at all (HOME unset or not absolute): the program
// then goes on without the cache, which stays unopened, so nothing is found in it or recorded.
bool OpenStartupCache(SmartCache& Cache);

} // namespace Sumvale
