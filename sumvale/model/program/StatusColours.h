// The colours of the status texts that the runs write into the results list and that the
// check-complete summary shows, as 0x00BBGGRR values. The texts beside them differ by run and
// moment, so each run keeps its own table of texts; the colours are these.
#pragma once

#include <cstdint>

namespace Sumvale::StatusColours {

inline constexpr std::int32_t Black = 0x000000;       // the work going on, "Not Started"
inline constexpr std::int32_t PerfectBlue = 0xCD4E00; // perfect and complete
inline constexpr std::int32_t DarkBlue = 0xC00000;    // perfect in the cache; a skipped set
inline constexpr std::int32_t Blue = 0xFF0000;        // skipped when the user declined
inline constexpr std::int32_t Red = 0x0000FF;         // corrupt, failed, invalid checksums
inline constexpr std::int32_t Green = 0x008000;       // locked
inline constexpr std::int32_t BrightGreen = 0x00FF00; // ignored
inline constexpr std::int32_t Teal = 0x808000;        // missing; skipped after a failure
inline constexpr std::int32_t Olive = 0x008080;       // cancelled

} // namespace Sumvale::StatusColours
