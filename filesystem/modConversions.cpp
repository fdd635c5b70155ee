/*
 * Converts between three forms of time: the field record, the automation date (a count of days)
 * and the C library's count of seconds. The automation path is pure calendar arithmetic over a day
 * number, so no time zone enters it, while the file-time path uses the local zone. Functions that
 * can fail write their output only on success.
 */
#include "filesystem/modConversions.h"

#include <cerrno>
#include <cmath>

#include "platform/core/ComError.h"

namespace QvFileSystem {

namespace {

// Days from 1 January 1970 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March, so the leap day comes last; January and February belong to the year
    // before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first: -1 must fall in era -1,
    // not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The -3 wraps as an unsigned value and the sum wraps back, so March is 0. The division yields
    // the month starts 0, 31, 61, 92 and so on.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing. Without the last term day 146096, the end of an
    // era, would give year 400 instead of 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

// Works out to -25569, the offset between the two day counts.
const std::int64_t DateEpoch = DaysFromCivil(1899, 12, 30);

// The automation date type holds 1 January 100 to 31 December 9999.
constexpr double FirstDate = -657434.0;
// Exclusive: the first day after the range.
constexpr double EndOfDates = 2958466.0;

bool IsLeapYear(unsigned year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned DaysInMonth(unsigned year, unsigned month) {
    static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

} // namespace

double SystemTimeToDate(const SystemTime& Time) {
    const double days =
        static_cast<double>(DaysFromCivil(Time.wYear, Time.wMonth, Time.wDay) - DateEpoch);
    const double time = (Time.wHour * 3600.0 + Time.wMinute * 60.0 + Time.wSecond) / 86400.0;
    // Before the epoch the time of day still counts forward from the day's start: -1.25 is
    // 29 December 1899, 06:00.
    return days >= 0 ? days + time : days - time;
}

bool DateToSystemTime(SystemTime& Time, double Date) {
    // The lower bound leaves room for a time on the first day: -657434.75 is 1 January 100, 18:00.
    if (!std::isfinite(Date) || Date <= FirstDate - 1.0 || Date >= EndOfDates)
        return false;
    std::int64_t days = static_cast<std::int64_t>(std::trunc(Date));
    std::int64_t seconds = std::llround(std::fabs(Date - std::trunc(Date)) * 86400.0);
    // A fraction within half a second of midnight rounds to a full day. Counting up also holds
    // before the epoch: -1.999999 becomes day 0 at 00:00.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++days;
    }
    std::int64_t year = 0;
    unsigned month = 0, day = 0;
    CivilFromDays(days + DateEpoch, year, month, day);
    Time.wYear = static_cast<std::uint16_t>(year);
    Time.wMonth = static_cast<std::uint16_t>(month);
    Time.wDay = static_cast<std::uint16_t>(day);
    Time.wHour = static_cast<std::uint16_t>(seconds / 3600);
    Time.wMinute = static_cast<std::uint16_t>(seconds / 60 % 60);
    Time.wSecond = static_cast<std::uint16_t>(seconds % 60);
    Time.wMilliseconds = 0;
    return true;
}

bool TryGetLong(const platform::Variant& Value, std::int32_t& Result) {
    if (Value.IsText() || !Value.IsNumeric())
        return false;
    try {
        Result = Value.ToLong();
        return true;
    } catch (const platform::ComError&) {
        return false;
    }
}

bool FileTimeToLocalSystemTime(std::time_t Seconds, SystemTime& Time) {
    std::tm local{};
    if (localtime_r(&Seconds, &local) == nullptr)
        return false;
    Time.wYear = static_cast<std::uint16_t>(local.tm_year + 1900);
    Time.wMonth = static_cast<std::uint16_t>(local.tm_mon + 1);
    Time.wDayOfWeek = static_cast<std::uint16_t>(local.tm_wday);
    Time.wDay = static_cast<std::uint16_t>(local.tm_mday);
    Time.wHour = static_cast<std::uint16_t>(local.tm_hour);
    Time.wMinute = static_cast<std::uint16_t>(local.tm_min);
    Time.wSecond = static_cast<std::uint16_t>(local.tm_sec);
    Time.wMilliseconds = 0;
    return true;
}

bool LocalSystemTimeToFileTime(const SystemTime& Time, std::time_t& Seconds) {
    // mktime would turn 31 February into a day in March, so such fields are refused first. The
    // month is tested before DaysInMonth uses it.
    if (Time.wYear < 1601 || Time.wYear > 30827 || Time.wMonth < 1 || Time.wMonth > 12 ||
        Time.wDay < 1 || Time.wDay > DaysInMonth(Time.wYear, Time.wMonth) || Time.wHour > 23 ||
        Time.wMinute > 59 || Time.wSecond > 59)
        return false;
    std::tm local{};
    local.tm_year = Time.wYear - 1900;
    local.tm_mon = Time.wMonth - 1;
    local.tm_mday = Time.wDay;
    local.tm_hour = Time.wHour;
    local.tm_min = Time.wMinute;
    local.tm_sec = Time.wSecond;
    // Lets the library decide whether daylight saving applies.
    local.tm_isdst = -1;
    // -1 is also the valid second before 1970, so only errno tells a failure, and an old value
    // must be cleared first.
    errno = 0;
    const std::time_t result = std::mktime(&local);
    if (result == static_cast<std::time_t>(-1) && errno != 0)
        return false;
    Seconds = result;
    return true;
}

} // namespace QvFileSystem
