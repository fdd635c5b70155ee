// The module's date conversions and its whole-number test.
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/core/Variant.h"

namespace QvFileSystem {

// A calendar time split into its fields, as the file-time calls exchange it.
struct SystemTime {
    std::uint16_t wYear = 0;
    std::uint16_t wMonth = 0;
    std::uint16_t wDayOfWeek = 0;
    std::uint16_t wDay = 0;
    std::uint16_t wHour = 0;
    std::uint16_t wMinute = 0;
    std::uint16_t wSecond = 0;
    std::uint16_t wMilliseconds = 0;
};

// The automation date (days since 30 December 1899) of the record; weekday and milliseconds
// are ignored.
double SystemTimeToDate(const SystemTime& Time);

// Fills year to second from the date and sets milliseconds to 0; the weekday is left as it was.
// False, with the record untouched, for a value outside the automation date range.
bool DateToSystemTime(SystemTime& Time, double Date);

// True with the value as a 32-bit integer (halves to even) when the VARIANT holds a number and
// not text; false, with Result untouched, otherwise.
bool TryGetLong(const platform::Variant& Value, std::int32_t& Result);

// A file time (seconds since 1970, UTC) as local calendar time.
bool FileTimeToLocalSystemTime(std::time_t Seconds, SystemTime& Time);

// Local calendar time as a file time; false for a record no file time can hold (before 1601,
// fields out of range) or that the local time zone cannot convert.
bool LocalSystemTimeToFileTime(const SystemTime& Time, std::time_t& Seconds);

} // namespace QvFileSystem
