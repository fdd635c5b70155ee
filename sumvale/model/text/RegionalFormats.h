// The user's regional formats that the program's texts follow: the thousands separator of counts
// and sizes, the month names of long dates and the date and time separators. One replaceable
// service: by default it reads the process locale (set from the environment at start-up) on
// every call; tests put a fixed form in its place.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace Sumvale {

class RegionalFormats {
public:
    virtual ~RegionalFormats() = default;
    // Between groups of three digits; may be empty (no grouping).
    virtual std::string ThousandsSeparator() const = 0;
    // The full name of a month (1 to 12) as a date such as "4 July 2024" writes it.
    virtual std::string MonthName(int Month) const = 0;
    virtual std::string DateSeparator() const = 0;
    virtual std::string TimeSeparator() const = 0;
};

// Formats given once, as tests and callers with fixed needs want them.
class FixedRegionalFormats : public RegionalFormats {
public:
    FixedRegionalFormats(std::string ThousandsSeparator, std::array<std::string, 12> MonthNames,
                         std::string DateSeparator, std::string TimeSeparator);
    std::string ThousandsSeparator() const override { return mThousandsSeparator; }
    std::string MonthName(int Month) const override;
    std::string DateSeparator() const override { return mDateSeparator; }
    std::string TimeSeparator() const override { return mTimeSeparator; }

private:
    std::string mThousandsSeparator;
    std::array<std::string, 12> mMonthNames;
    std::string mDateSeparator;
    std::string mTimeSeparator;
};

// The separator that a C library date or time format (D_FMT, T_FMT) puts between its first two
// fields: "%d.%m.%Y" gives ".", "%Y. %m. %d." gives ". ", "%r" gives ":"; Fallback when there
// is none.
std::string FormatFieldSeparator(std::string_view Format, const char* Fallback);

// The service in use: the one set last, else the process locale's.
const RegionalFormats& CurrentRegionalFormats();
// Null puts the process locale's formats back.
void SetRegionalFormats(std::shared_ptr<const RegionalFormats> Formats);

} // namespace Sumvale
