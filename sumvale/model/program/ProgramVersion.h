// The program's own version information, fixed when it is built: its title, maker, version
// numbers and the maker's addresses (the download address is written into split files).
#pragma once

#include "platform/core/VersionInfo.h"

namespace Sumvale {

const platform::VersionInfo& ProgramVersion();

} // namespace Sumvale
