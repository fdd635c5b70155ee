// Colours the dialogs' logic hands to their windows, as 0x00BBGGRR values; a value with the
// high bit set names a system colour, resolved only when drawn. The colours of the statuses are
// the model's (sumvale/model/program/StatusColours.h).
#pragma once

#include <cstdint>

namespace Sumvale {

using DialogColour = std::uint32_t;

inline constexpr DialogColour ButtonTextColour = 0x80000012; // the system's button text

} // namespace Sumvale
