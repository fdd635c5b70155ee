/*
 * Turns a size text into a number of bytes. ParseSizeText removes the blanks, splits the rest at
 * the first character that is no digit, comma or point, gets the factor from GetUnitMultiplier and
 * the number from ReadLocaleNumber, and multiplies the two. If either part cannot be read, or the
 * product is too large, the caller's Default comes back. Units are decimal: 1 kb is 1000 bytes.
 */
#include "sumvale/model/text/SizeText.h"

#include <charconv>
#include <clocale>
#include <cmath>

#include "platform/core/AsciiText.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

namespace {

// A number of the user's locale: its decimal separator, and the other of "," and "." as digit
// grouping (so "1,500" is 1500 in an English locale).
bool ReadLocaleNumber(std::string number, double& value) {
    const lconv* conventions = std::localeconv();
    // Only a comma is recognised as another decimal mark; anything else the locale names is
    // treated as '.'.
    char decimal =
        conventions && conventions->decimal_point && *conventions->decimal_point == ',' ? ',' : '.';
    char grouping = decimal == ',' ? '.' : ',';
    std::string plain;
    bool hasDigit = false;
    bool hasDecimal = false;
    for (char c : number) {
        // Grouping marks are dropped wherever they stand, so "1,5" reads as 15 when the decimal
        // mark is '.'.
        if (c == grouping)
            continue;
        if (c == decimal) {
            if (hasDecimal)
                return false;
            hasDecimal = true;
            // from_chars expects '.' in any locale, so with a decimal comma "1,5" is rewritten as
            // "1.5".
            plain += '.';
            continue;
        }
        hasDigit = true;
        plain += c;
    }
    // A text of marks alone, or an empty one as in "MB", is no number.
    if (!hasDigit)
        return false;
    auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    return error == std::errc() && end == plain.data() + plain.size();
}

} // namespace

std::int64_t ParseSizeText(const std::string& SizeText, std::int64_t Default) {
    std::string text = RemoveAll(SizeText, ' ');
    auto unitStart = text.find_first_not_of("0123456789,.");
    if (unitStart == std::string::npos)
        unitStart = text.size();
    // No unit has the factor -1, so it can signal an unknown word. A bare "700" leaves an empty
    // unit, which means bytes.
    std::int64_t multiplier = GetUnitMultiplier(text.substr(unitStart), -1);
    double number = 0;
    if (multiplier == -1 || !ReadLocaleNumber(text.substr(0, unitStart), number))
        return Default;
    // Halves go to the even neighbour (the default rounding mode).
    double product = std::nearbyint(number * static_cast<double>(multiplier));
    // The largest 64-bit value is about 9.22e18, and casting a double beyond it is undefined.
    // Written as a negation, the test would turn away a NaN too.
    if (!(product < 9.2e18))
        return Default;
    return static_cast<std::int64_t>(product);
}

std::int64_t GetUnitMultiplier(const std::string& Unit, std::int64_t Default) {
    struct UnitWords {
        std::int64_t Multiplier;
        const char* Words[5];
    };
    // The empty word stands for a missing unit; the null only fills up the shorter row, and the
    // loop skips it.
    static const UnitWords table[] = {
        {1, {"", "b", "byte", "bytes", nullptr}},
        {1000, {"k", "kb", "kbytes", "kilobyte", "kilobytes"}},
        {1000000, {"m", "mb", "mbytes", "megabyte", "megabytes"}},
        {1000000000, {"g", "gb", "gbytes", "gigabyte", "gigabytes"}},
    };
    std::string unit = platform::AsciiLower(platform::TrimView(Unit));
    for (const auto& entry : table)
        for (const char* word : entry.Words)
            if (word && unit == word)
                return entry.Multiplier;
    return Default;
}

} // namespace Sumvale
