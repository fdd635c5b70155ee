// MD5 checksums as text: how much of a text is hexadecimal, comparing two checksum texts, and
// the spaced form of a digest.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Sumvale {

std::int32_t MeasureHexText(std::string_view Text, std::int32_t MaxLength, std::int32_t Default,
                            bool Trim);
bool CompareMD5Text(const std::string& First, const std::string& Second, bool& Invalid);
std::string SpaceBytePairs(const std::string& Text);

using MD5Digest = std::array<std::uint8_t, 16>;
// The digest that a listed checksum text spells: exactly 32 hexadecimal digits of either case,
// blanks allowed between them. Any other text (an empty one included) spells none, and so never
// compares equal to a digest.
std::optional<MD5Digest> WholeMD5Digest(std::string_view Text);
// The digest as 32 upper-case hexadecimal digits.
std::string DigestText(const MD5Digest& Digest);

} // namespace Sumvale
