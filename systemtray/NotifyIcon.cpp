#include "systemtray/NotifyIcon.h"

#include <algorithm>

namespace QvSystemTray {

std::string NotifyIconData::Tip() const {
    const auto end = std::find(szTip.begin(), szTip.end(), '\0');
    return std::string(szTip.begin(), end);
}

std::array<char, TipFieldSize> TipField(const std::string& text) {
    std::array<char, TipFieldSize> field;
    field.fill(' ');
    std::size_t length = std::min(text.size(), TipFieldSize - 1);
    // Back off to the start of a UTF-8 character so the tip never ends in half of one.
    while (length > 0 && length < text.size() &&
           (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    std::copy_n(text.begin(), length, field.begin());
    field[length] = '\0';
    return field;
}

} // namespace QvSystemTray
