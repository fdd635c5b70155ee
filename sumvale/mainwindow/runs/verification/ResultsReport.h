// The verification report: every entry of the checked checksum file under the heading of its
// outcome (perfect, corrupt, missing, locked, cancelled) with the marks of the cache, moves,
// deletes and unreadable lines, then a summary and "End of report.".
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/VersionInfo.h"

namespace Sumvale {

struct WindowState;

// Hands the report's lines, without line ends, to Line in order. ChecksumFile is the path of the
// verified checksum file (only its name is written).
void ComposeReport(const WindowState& State, const std::string& ChecksumFile,
                   const platform::VersionInfo& Program,
                   const std::function<void(std::string_view)>& Line);

} // namespace Sumvale
