#include "sumvale/mainwindow/runs/verification/FileCheckStatus.h"

namespace Sumvale {

namespace {

struct StatusLook {
    std::int32_t Status;
    const char* Name;
    std::int32_t Color;
    const char* IconKey; // null: as Perfect
};

constexpr StatusLook Looks[] = {
    {FileCheckStatus::Perfect, "Perfect", 0xCD4E00, nullptr},
    {FileCheckStatus::Locked, "Locked", 0x8000, "locked"},
    {FileCheckStatus::Missing, "Missing", 0x808000, "missing"},
    {FileCheckStatus::Corrupt, "Corrupt", 0xFF, "corrupt"},
    {FileCheckStatus::InvalidChecksum, "Invalid MD5 File CRC", 0xFF, "corrupt"},
    {FileCheckStatus::Cancelled, "Cancelled", 0x8080, "general"},
    {FileCheckStatus::AlreadyChecked, "Perfect", 0xC00000, nullptr},
    {FileCheckStatus::MovedCorrupt, "Moved", 0xFF, "corrupt"},
    {FileCheckStatus::Deleted, "Deleted", 0xFF, "corrupt"},
    {FileCheckStatus::MovedPerfect, "Moved", 0xCD4E00, nullptr},
};

constexpr StatusLook Unknown = {0, "Unknown", 0x0, "general"};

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

std::string GetStatusIconKey(std::int32_t Status, bool AllPerfect) {
    const char* key = LookOf(Status).IconKey;
    return key ? key : AllPerfect ? "perfectall" : "perfect";
}

bool IsPerfectStatus(std::int32_t Status) {
    return Status == FileCheckStatus::Perfect || Status == FileCheckStatus::AlreadyChecked;
}

} // namespace Sumvale
