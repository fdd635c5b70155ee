// The counts of a verification that ran through, as the check-complete summary shows them.
#pragma once

#include <cstdint>

namespace Sumvale {

struct VerificationCounts {
    // Files found perfect, those found in the perfect-file cache included.
    std::int32_t PerfectCount = 0;
    // The part of PerfectCount found in the cache and not hashed.
    std::int32_t AlreadyCheckedCount = 0;
    std::int32_t CorruptCount = 0;
    std::int32_t LockedCount = 0;
    std::int32_t MissingCount = 0;
    // Lines of the checksum file that could not be read as checksum lines.
    std::int32_t BadChecksumCount = 0;
    bool operator==(const VerificationCounts&) const = default;
};

} // namespace Sumvale
