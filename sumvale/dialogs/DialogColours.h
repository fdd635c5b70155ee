// Colours the dialogs' logic hands to their windows, as 0x00BBGGRR values; a value with the
// high bit set names a system colour, resolved only when drawn.
#pragma once

#include <cstdint>

namespace Sumvale {

using DialogColour = std::uint32_t;

inline constexpr DialogColour ButtonTextColour = 0x80000012; // the system's button text
inline constexpr DialogColour Red = 0x0000FF;
inline constexpr DialogColour Teal = 0x808000;
inline constexpr DialogColour Green = 0x008000;
inline constexpr DialogColour PerfectBlue = 0xCD4E00;

} // namespace Sumvale
