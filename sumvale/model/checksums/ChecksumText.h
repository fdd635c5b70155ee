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
// Whether two checksum texts spell the same digest; Invalid when either is no MD5 text (a
// character other than a hexadecimal digit or a blank, or more than 32 digits; fewer are the
// digest's leading zeros left out).
bool CompareMD5Text(const std::string& First, const std::string& Second, bool& Invalid);
using MD5Digest = std::array<std::uint8_t, 16>;
// The digest that a text spells as exactly 32 hexadecimal digits of either case, blanks allowed
// between them; none for any other text, an empty one included.
std::optional<MD5Digest> WholeMD5Digest(std::string_view Text);
std::string SpaceBytePairs(const std::string& Text);
// The digest as 32 upper-case hexadecimal digits.
std::string DigestText(const MD5Digest& Digest);

} // namespace Sumvale
