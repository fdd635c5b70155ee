// The library's enumerations: root handles, value kinds and the numbers of recorded failures.
#pragma once

#include <cstdint>

namespace QvRegistry {

// The predefined root keys, as the store numbers them.
enum QvRegistryHandleConstants : std::uint32_t {
    qvregLocalMachine = 0x80000002u,
    qvregClassesRoot = 0x80000000u,
    qvregUsers = 0x80000003u,
    qvregCurrentUser = 0x80000001u,
    qvregCurrentConfig = 0x80000005u,
    qvregDynData = 0x80000006u,
    qvregPerformanceData = 0x80000004u,
};

// What Registry::ValueType reports.
enum QvRegistryValueTypeConstants : std::int32_t {
    qvregValueUnknown = -1,
    qvregValueEmpty = 0,
    qvregValueString = 1,
    qvregValueLong = 2,
    qvregValueBinary = 3,
};

// Failures a Registry records in its error record (the name keeps its historic spelling).
enum QvRegistyErrorConstants : std::int32_t {
    qvregErrorNone = 0,
    qvregErrorKeyNotOpen = static_cast<std::int32_t>(0x800403E9u),
    qvregErrorCreateKeyFailed = static_cast<std::int32_t>(0x800403EAu),
    qvregErrorKeyCouldNotBeFlushed = static_cast<std::int32_t>(0x800403EBu),
    qvregErrorValueCouldNotBeDeleted = static_cast<std::int32_t>(0x800403ECu),
    qvregErrorKeyCouldNotBeDeleted = static_cast<std::int32_t>(0x800403EDu),
    qvregErrorValueCouldNotBeRetrieved = static_cast<std::int32_t>(0x800403EEu),
    qvregErrorValueCouldNotBeSaved = static_cast<std::int32_t>(0x800403EFu),
    qvregErrorKeyCouldNotBeOpened = static_cast<std::int32_t>(0x800403F0u),
    qvregErrorListingFailed = static_cast<std::int32_t>(0x800403F1u),
    qvregErrorNamedKeyNotFound = static_cast<std::int32_t>(0x800403F2u),
};

} // namespace QvRegistry
