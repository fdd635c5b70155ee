/*
 * Writes a count with the thousands separator of the current C locale, so the result depends on
 * the locale the process has set by then.
 */
#include "CountText.h"

#include <clocale>

namespace Sumvale {

namespace {

std::string ThousandsSeparator() {
    const std::lconv* conventions = std::localeconv();
    if (conventions == nullptr || conventions->thousands_sep == nullptr ||
        *conventions->thousands_sep == '\0')
        return ",";
    // Returned as a copy, because a later localeconv or setlocale call may overwrite the
    // structure.
    return conventions->thousands_sep;
}

} // namespace

std::string FormatCount(std::int64_t Count) {
    // Work on the magnitude as unsigned, so the smallest 64-bit number has one too.
    const bool negative = Count < 0;
    const std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(Count) + 1 : static_cast<std::uint64_t>(Count);
    const std::string digits = std::to_string(magnitude);
    const std::string separator = ThousandsSeparator();
    std::string text = negative ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: 1234567 gets one
        // before "2" with six left and before "5" with three left.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += separator;
        text += digits[i];
    }
    return text;
}

} // namespace Sumvale
