// The program's own title and maker, as its checksum files and settings name them.
#pragma once

namespace Sumvale {

inline constexpr const char* ProgramTitle = "Sumvale";
inline constexpr const char* CompanyName = "Quorvane";

} // namespace Sumvale
