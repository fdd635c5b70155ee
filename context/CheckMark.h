// The check-mark picture both menu items show: a light blue disc with a black tick on a dark
// teal ground, 16 by 16 pixels, scaled to the display's text size for the menu.
#pragma once

#include "platform/shellext/Bitmap.h"

namespace Sumvale {

inline constexpr int CheckMarkSize = 16;
inline constexpr std::uint32_t CheckMarkGround = 0x006D80; // red 0, green 109, blue 128
inline constexpr std::uint32_t CheckMarkDisc = 0x01D8FF;   // red 1, green 216, blue 255
inline constexpr std::uint32_t CheckMarkTick = 0x000000;

// The library's picture resource 101.
platform::shellext::HBITMAP LoadCheckMarkBitmap();

// A new picture of the source's kind, as wide as the display font's widest character and as
// high as its lines, holding the whole source stretched; null when it cannot be made.
platform::shellext::HBITMAP ScaleMenuBitmap(const platform::shellext::Bitmap& Source);

} // namespace Sumvale
