// The programs' own words (keys, switches, units, registry names) compare folding ASCII letters
// only, and its texts are trimmed of blanks; every library uses these one definitions.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace platform {

constexpr char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string AsciiLower(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = FoldAscii(c);
    return result;
}

inline std::string AsciiUpper(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = UpperAscii(c);
    return result;
}

// The values of the hexadecimal digits of either case by character; -1 for any other.
inline constexpr std::array<signed char, 256> HexDigitValues = [] {
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (int digit = 0; digit < 16; ++digit) {
        values[static_cast<unsigned char>("0123456789abcdef"[digit])] =
            static_cast<signed char>(digit);
        values[static_cast<unsigned char>("0123456789ABCDEF"[digit])] =
            static_cast<signed char>(digit);
    }
    return values;
}();

// The value of a hexadecimal digit of either case; -1 for any other character (whatever the
// locale says). Looked up, as checksum texts are read by the million.
constexpr int HexDigitValue(char c) {
    return HexDigitValues[static_cast<unsigned char>(c)];
}

// Equal but for the case of ASCII letters.
inline bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}

// The text without the given blank characters at either end.
inline std::string_view TrimView(std::string_view text, std::string_view blanks = " ") {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace platform
