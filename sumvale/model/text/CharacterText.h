// Lengths of texts in characters, for columns that line up when shown: names are UTF-8 here, so
// a character may take several bytes (a byte that is no UTF-8 continuation starts one).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Sumvale {

inline std::size_t CharacterCount(std::string_view Text) {
    std::size_t count = 0;
    for (unsigned char c : Text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

// The text followed by blanks up to Width characters; a longer text stays whole.
inline std::string PadToCharacters(std::string_view Text, std::size_t Width) {
    std::string result(Text);
    const std::size_t count = CharacterCount(Text);
    if (count < Width)
        result.append(Width - count, ' ');
    return result;
}

} // namespace Sumvale
