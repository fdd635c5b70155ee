// The outcome of one entry of a verification, as the results arrays hold it (malngStatus), and
// how the results list shows each: name, colour and icon.
#pragma once

#include <cstdint>
#include <string>

namespace Sumvale {

namespace FileCheckStatus {
enum : std::int32_t {
    Perfect = 1, // while the run goes on also an entry still to be hashed
    Locked = 2,
    Missing = 3,
    Corrupt = 4,
    InvalidChecksum = 5,
    Cancelled = 6,
    AlreadyChecked = 20, // found in the perfect-file cache, not hashed
    MovedCorrupt = 101,
    Deleted = 102,
    MovedPerfect = 103,
};
} // namespace FileCheckStatus

// Every value has an answer: "Unknown", black and "general" for a value outside the list.
std::string GetStatusName(std::int32_t Status);
std::int32_t GetStatusColor(std::int32_t Status);
// Perfect, AlreadyChecked and MovedPerfect show "perfectall" when every entry of the run was
// perfect (AllPerfect), else "perfect".
std::string GetStatusIconKey(std::int32_t Status, bool AllPerfect);

// Perfect or AlreadyChecked: what Move Perfect lists and the summary counts as perfect.
bool IsPerfectStatus(std::int32_t Status);

} // namespace Sumvale
