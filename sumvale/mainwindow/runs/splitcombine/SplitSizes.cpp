/*
 * Builds the list of offered piece sizes and turns a size text back into bytes. Reading rebuilds
 * the same list with the same separator and looks there first, then leaves other texts to
 * ParseSizeText.
 */
#include "sumvale/mainwindow/runs/splitcombine/SplitSizes.h"

#include <clocale>

#include "sumvale/model/text/SizeText.h"

namespace Sumvale {

std::vector<SplitSizeEntry> SplitSizeEntries(char DecimalSeparator) {
    std::vector<SplitSizeEntry> entries{{"1,457,664 Bytes", 1457664}};
    for (int megabytes = 5; megabytes <= 300; megabytes += 5)
        entries.push_back({std::to_string(megabytes) + " MB", megabytes * 1000000LL});
    const char* quarters[] = {"", "25", "5", "75"};
    for (int k = 1; k <= 8; ++k) {
        std::string text = std::to_string(k / 4);
        // Whole numbers get no separator: k = 5 gives "1.25 GB" with 1250000000 bytes, k = 8 gives
        // "2 GB".
        if (k % 4)
            text += DecimalSeparator + std::string(quarters[k % 4]);
        entries.push_back({text + " GB", k * 250000000LL});
    }
    return entries;
}

std::int64_t ReadSplitSize(const std::string& Text, char DecimalSeparator, std::int64_t Default) {
    // The match is exact, so another case or an extra blank sends the text to ParseSizeText.
    for (const SplitSizeEntry& entry : SplitSizeEntries(DecimalSeparator))
        if (entry.Text == Text)
            return entry.Bytes;
    return ParseSizeText(Text, Default);
}

std::int64_t ReadSplitSize(const std::string& Text, std::int64_t Default) {
    const std::lconv* conventions = std::localeconv();
    // A locale whose separator is not a comma, or is missing, counts as using a point.
    const char decimal =
        conventions && conventions->decimal_point && *conventions->decimal_point == ',' ? ',' : '.';
    return ReadSplitSize(Text, decimal, Default);
}

} // namespace Sumvale
