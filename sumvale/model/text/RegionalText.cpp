/*
 * Writes counts, dates and times as text from the values passed in. Separators and month names are
 * fetched from CurrentRegionalFormats on each call, so newly set formats show in the next text.
 * The order of the fields is fixed here and does not follow the locale.
 */
#include "sumvale/model/text/RegionalText.h"

#include <cstdio>

#include "sumvale/model/text/RegionalFormats.h"

namespace Sumvale {

namespace {

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// Pads to four digits but never cuts: 987 gives "0987".
std::string Year(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", value);
    return text;
}

} // namespace

std::string FormatCount(std::int64_t Value) {
    // Digits from the magnitude as unsigned, so the smallest 64-bit value has one too.
    std::uint64_t magnitude =
        Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
    const std::string digits = std::to_string(magnitude);
    const std::string separator = CurrentRegionalFormats().ThousandsSeparator();
    // The sign is kept out of digits, so it does not count towards a group: -123 gets no
    // separator.
    std::string result = Value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever a multiple of three digits is left. 1234567 has seven
        // digits, so that happens at i = 1 and i = 4, giving "1,234,567" with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result += separator;
        result += digits[i];
    }
    return result;
}

std::string FormatLongDate(const LocalDateTime& Time) {
    return std::to_string(Time.Day) + ' ' + CurrentRegionalFormats().MonthName(Time.Month) + ' ' +
           Year(Time.Year);
}

std::string FormatLongTime(const LocalDateTime& Time) {
    const std::string separator = CurrentRegionalFormats().TimeSeparator();
    // Hours 0 and 12 both show as 12, and 15 shows as 3.
    const int hour = Time.Hour % 12 == 0 ? 12 : Time.Hour % 12;
    return std::to_string(hour) + separator + TwoDigits(Time.Minute) + separator +
           TwoDigits(Time.Second) + (Time.Hour < 12 ? " AM" : " PM");
}

// Uses the 24-hour clock and pads the hour, unlike FormatLongTime: 15:07:09 04/07/2024, with the
// day always before the month.
std::string FormatTimeDate(const LocalDateTime& Time) {
    const RegionalFormats& formats = CurrentRegionalFormats();
    const std::string time = formats.TimeSeparator();
    const std::string date = formats.DateSeparator();
    return TwoDigits(Time.Hour) + time + TwoDigits(Time.Minute) + time + TwoDigits(Time.Second) +
           ' ' + TwoDigits(Time.Day) + date + TwoDigits(Time.Month) + date + Year(Time.Year);
}

} // namespace Sumvale
