// MD5 checksums as text: how much of a text is hexadecimal, comparing two checksum texts, and
// the spaced form of a digest.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Sumvale {

std::int32_t MeasureHexText(std::string_view Text, std::int32_t MaxLength, std::int32_t Default,
                            bool Trim);
bool CompareMD5Text(const std::string& First, const std::string& Second, bool& Invalid);
std::string SpaceBytePairs(const std::string& Text);

} // namespace Sumvale
