/*
 * Supplies separators and month names from one service for the whole process: the installed
 * object, or else the process locale read through nl_langinfo. The locale offers whole date and
 * time formats, not separators, so FormatFieldSeparator cuts out the text between the first two
 * fields after SpelledOut has expanded the composite ones.
 */
#include "sumvale/model/text/RegionalFormats.h"

#include <langinfo.h>

#include <string_view>
#include <utility>

namespace Sumvale {

namespace {

// Composite fields are spelled out first, so "%T" counts as three fields.
std::string SpelledOut(std::string_view format) {
    std::string spelled;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A '%' at the very end has no field letter and is copied like plain text.
        if (format[i] != '%' || i + 1 >= format.size()) {
            spelled += format[i];
            continue;
        }
        switch (format[++i]) {
        case 'D':
            spelled += "%m/%d/%y";
            break;
        case 'F':
            spelled += "%Y-%m-%d";
            break;
        case 'T':
            spelled += "%H:%M:%S";
            break;
        case 'R':
            spelled += "%H:%M";
            break;
        case 'r':
            spelled += "%I:%M:%S %p";
            break;
        // The character after '%' may be a flag: of "%-d" this copies "%-", and the next round
        // adds the "d".
        default:
            spelled.append({'%', format[i]});
        }
    }
    return spelled;
}

class ProcessLocaleFormats : public RegionalFormats {
public:
    // nl_langinfo may overwrite its result on a later call, so no method here keeps the pointer;
    // each returns a string of its own.
    std::string ThousandsSeparator() const override { return nl_langinfo(THOUSEP); }
    std::string MonthName(int Month) const override {
        // Adding to MON_1 relies on the twelve month items having consecutive values.
        return Month >= 1 && Month <= 12 ? nl_langinfo(static_cast<nl_item>(MON_1 + Month - 1))
                                         : "";
    }
    std::string DateSeparator() const override {
        return FormatFieldSeparator(nl_langinfo(D_FMT), "/");
    }
    std::string TimeSeparator() const override {
        return FormatFieldSeparator(nl_langinfo(T_FMT), ":");
    }
};

std::shared_ptr<const RegionalFormats>& Installed() {
    static std::shared_ptr<const RegionalFormats> formats;
    return formats;
}

} // namespace

FixedRegionalFormats::FixedRegionalFormats(std::string ThousandsSeparator,
                                           std::array<std::string, 12> MonthNames,
                                           std::string DateSeparator, std::string TimeSeparator)
    : mThousandsSeparator(std::move(ThousandsSeparator)), mMonthNames(std::move(MonthNames)),
      mDateSeparator(std::move(DateSeparator)), mTimeSeparator(std::move(TimeSeparator)) {}

std::string FixedRegionalFormats::MonthName(int Month) const {
    return Month >= 1 && Month <= 12 ? mMonthNames[static_cast<std::size_t>(Month - 1)] : "";
}

// For "%d/%m/%Y" the first '%' starts field 1, the "/" is collected, and the second '%' brings
// fields to 2 and ends the loop, so later separators are not looked at.
std::string FormatFieldSeparator(std::string_view Format, const char* Fallback) {
    const std::string spelled = SpelledOut(Format);
    std::string separator;
    int fields = 0;
    for (std::size_t i = 0; i < spelled.size() && fields < 2; ++i) {
        if (spelled[i] == '%') {
            ++fields;
            // Flags, width and the E and O modifiers stand between '%' and the field's letter.
            while (i + 1 < spelled.size() &&
                   std::string_view("_-0^#EO123456789").find(spelled[i + 1]) !=
                       std::string_view::npos)
                ++i;
            // Moves onto the field's letter, which the loop then passes over; otherwise it would
            // be collected as separator text.
            ++i;
        } else if (fields == 1) {
            separator += spelled[i];
        }
    }
    // "%d." collects a point but has no second field, and "%d%m" has nothing between its fields;
    // both give Fallback.
    return fields == 2 && !separator.empty() ? separator : Fallback;
}

const RegionalFormats& CurrentRegionalFormats() {
    static const ProcessLocaleFormats process;
    // The reference returned does not keep an installed object alive, so callers should not hold
    // it across a call of SetRegionalFormats.
    const auto& installed = Installed();
    return installed ? *installed : process;
}

void SetRegionalFormats(std::shared_ptr<const RegionalFormats> Formats) {
    Installed() = std::move(Formats);
}

} // namespace Sumvale
