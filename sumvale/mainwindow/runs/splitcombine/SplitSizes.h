// The piece sizes the split-settings page offers, and reading the size box's text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Sumvale {

struct SplitSizeEntry {
    std::string Text;
    std::int64_t Bytes;
};

// "1,457,664 Bytes", then 5 MB to 300 MB in steps of 5, then 0.25 GB to 2 GB in quarters, the
// fractions written with the given decimal separator.
std::vector<SplitSizeEntry> SplitSizeEntries(char DecimalSeparator);

// The size the text names: a listed entry by its table value, so that no locale reads "1,457,664
// Bytes" as 1.457 bytes; any other text as ParseSizeText reads it; Default when it cannot be read.
std::int64_t ReadSplitSize(const std::string& Text, char DecimalSeparator, std::int64_t Default);
// The same with the decimal separator of the process's locale, as the window lists the entries.
std::int64_t ReadSplitSize(const std::string& Text, std::int64_t Default);

} // namespace Sumvale
