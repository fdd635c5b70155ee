// Size texts with units ("1,5 GB", "700 MB", "100 kilobytes") as the split settings take them.
#pragma once

#include <cstdint>
#include <string>

namespace Sumvale {

// Sizes are 64-bit here: a size of several gigabytes is a size like any other.
std::int64_t ParseSizeText(const std::string& SizeText, std::int64_t Default);
std::int64_t GetUnitMultiplier(const std::string& Unit, std::int64_t Default);

} // namespace Sumvale
