// Names from outside (a checksum file's entries, a split tag, a typed name) checked before a file
// is made, changed or found under them, so that none reaches outside its folder.
#pragma once

#include <string>

namespace Sumvale {

// A name from outside (a checksum file's entry, a split tag, a typed name) that a file may be
// created, overwritten, moved or deleted under: not absolute and without a ".." part between
// '/' or '\' separators.
bool IsSafeRelativePath(const std::string& Path);
// A name that a file of one folder may be created under: not empty, not "." or "..", and
// without '/' or NUL, so it can name nothing outside that folder.
bool IsPlainFileName(const std::string& Name);
// The path of a name listed in a checksum file, resolved against the checksum file's folder:
// as written first; where that names nothing, again with every '\' read as '/'.
std::string ResolveListedPath(const std::string& BaseFolder, const std::string& Name);

} // namespace Sumvale
