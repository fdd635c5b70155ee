// The bytes that the hexadecimal text of a digest spells, as checksum files and lists write it:
// digits of either case, blanks between them skipped. Each reader of such a text decides how
// many digits it takes (exactly the digest's, or fewer as a number's leading zeros left out).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/AsciiText.h"

namespace platform {

template <std::size_t Size> struct DigestDigits {
    // The first 2 × Size digits; fewer fill the bytes from the right, as the digits of a number.
    std::array<std::uint8_t, Size> Bytes{};
    // How many digits the text holds, those past 2 × Size included.
    std::size_t Count = 0;
};

// None when the text holds anything but hexadecimal digits and blanks.
template <std::size_t Size>
std::optional<DigestDigits<Size>> ReadDigestDigits(std::string_view Text) {
    constexpr std::size_t Width = 2 * Size;
    std::array<std::uint8_t, Width> digits{};
    DigestDigits<Size> digest;
    for (char c : Text) {
        if (c == ' ')
            continue;
        const int value = HexDigitValue(c);
        if (value < 0)
            return std::nullopt;
        if (digest.Count < Width)
            digits[digest.Count] = static_cast<std::uint8_t>(value);
        ++digest.Count;
    }
    const std::size_t kept = std::min(digest.Count, Width);
    for (std::size_t i = 0; i < kept; ++i) {
        const std::size_t place = Width - kept + i;
        const int shift = place % 2 == 0 ? 4 : 0;
        std::uint8_t& byte = digest.Bytes[place / 2];
        byte = static_cast<std::uint8_t>(byte | digits[i] << shift);
    }
    return digest;
}

} // namespace platform
