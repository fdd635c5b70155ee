// Numbers, dates and times as the program writes them for the user, in the user's regional
// formats (RegionalFormats) and at the time of the replaceable clock (LocalClock).
#pragma once

#include <cstdint>
#include <string>

#include "sumvale/model/text/LocalClock.h"

namespace Sumvale {

// The one form of counts and sizes shown to the user or written to a file ("#,#0"): the whole
// number with its digits grouped in threes by the thousands separator, at least one digit.
std::string FormatCount(std::int64_t Value);

// "d mmmm yyyy": 4 July 2024.
std::string FormatLongDate(const LocalDateTime& Time);
// "h:mm:ss AM/PM" with the time separator: 12:05:09 AM just after midnight.
std::string FormatLongTime(const LocalDateTime& Time);
// "hh:mm:ss dd/mm/yyyy" with the time and date separators: 09:05:00 04/07/2024.
std::string FormatTimeDate(const LocalDateTime& Time);

} // namespace Sumvale
