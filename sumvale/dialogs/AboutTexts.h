// The texts of the program's About box and its information window.
#pragma once

#include <string>

#include "platform/core/VersionInfo.h"

namespace Sumvale {

// "Version " with the major, minor and revision numbers, plain and joined by points.
std::string VersionLine(const platform::VersionInfo& version);

// The maker's name followed by " Software".
std::string MakerLine(const platform::VersionInfo& version);

// What the information window tells about the program; lines end in '\n'.
std::string InformationText();

} // namespace Sumvale
