/*
 * Maps a status to its name, colour and icon through one table, so the three getters cannot
 * disagree about which statuses are known. Each getter calls LookOf, which falls back to a fixed
 * entry for other values. IsPerfectStatus stands apart and tests its two values directly.
 */
#include "sumvale/mainwindow/runs/verification/FileCheckStatus.h"

#include "sumvale/model/program/StatusColours.h"

namespace Sumvale {

namespace {

struct StatusLook {
    std::int32_t Status;
    const char* Name;
    std::int32_t Color;
    const char* IconKey; // null: as Perfect
};

constexpr StatusLook Looks[] = {
    {FileCheckStatus::Perfect, "Perfect", StatusColours::PerfectBlue, nullptr},
    {FileCheckStatus::Locked, "Locked", StatusColours::Green, "locked"},
    {FileCheckStatus::Missing, "Missing", StatusColours::Teal, "missing"},
    {FileCheckStatus::Corrupt, "Corrupt", StatusColours::Red, "corrupt"},
    {FileCheckStatus::InvalidChecksum, "Invalid MD5 File CRC", StatusColours::Red, "corrupt"},
    {FileCheckStatus::Cancelled, "Cancelled", StatusColours::Olive, "general"},
    {FileCheckStatus::AlreadyChecked, "Perfect", StatusColours::DarkBlue, nullptr},
    {FileCheckStatus::MovedCorrupt, "Moved", StatusColours::Red, "corrupt"},
    {FileCheckStatus::Deleted, "Deleted", StatusColours::Red, "corrupt"},
    {FileCheckStatus::MovedPerfect, "Moved", StatusColours::PerfectBlue, nullptr},
};

// Kept outside Looks, so its Status is never compared.
constexpr StatusLook Unknown = {0, "Unknown", StatusColours::Black, "general"};

const StatusLook& LookOf(std::int32_t Status) {
    for (const StatusLook& look : Looks)
        if (look.Status == Status)
            return look;
    return Unknown;
}

} // namespace

std::string GetStatusName(std::int32_t Status) {
    return LookOf(Status).Name;
}

std::int32_t GetStatusColor(std::int32_t Status) {
    return LookOf(Status).Color;
}

// AllPerfect counts just where the table has no key: status 103 with true gives "perfectall",
// while status 4 gives "corrupt" either way.
std::string GetStatusIconKey(std::int32_t Status, bool AllPerfect) {
    const char* key = LookOf(Status).IconKey;
    return key ? key : AllPerfect ? "perfectall" : "perfect";
}

// MovedPerfect is not included, although it shares the colour and icon of Perfect.
bool IsPerfectStatus(std::int32_t Status) {
    return Status == FileCheckStatus::Perfect || Status == FileCheckStatus::AlreadyChecked;
}

} // namespace Sumvale
