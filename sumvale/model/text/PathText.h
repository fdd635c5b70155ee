// Parts of paths as the main program takes them apart: extension, file name, folder. Paths of
// this machine use '/' between folders.
#pragma once

#include <string>
#include <string_view>

namespace Sumvale {

std::string GetExtension(const std::string& Path, bool WithDot);
std::string GetFileNamePart(const std::string& Path, bool WithExtension);
// WithSeparator must be true; false raises the module's unexpected error.
std::string GetFolderPart(const std::string& Path, bool WithSeparator);
std::string MatchExtensionCase(const std::string& Path);
// Paths are compared exactly, as this file system names files; only a closing '/' is ignored.
bool SamePath(std::string_view First, std::string_view Second);

} // namespace Sumvale
