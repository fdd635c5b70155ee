// The perfect-file cache's index "Cache.txt" in the cache folder: one line per folder, the name of
// the folder's list file ("1.txt", "2.txt" ...), ':' and the folder with a closing '/'. The cache
// reads it to find a folder's list, and the clean-up of the cache to find the files it deletes.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Sumvale {

inline constexpr const char* CacheIndexFileName = "Cache.txt";

// Only the names the cache itself gives its list files: an edited index can point neither the
// cache nor its clean-up outside the cache folder.
bool IsCacheListFileName(std::string_view Name);

// Whether the two statuses are of one file: the same device and inode.
bool SameFile(const struct stat& First, const struct stat& Second);

struct CacheIndexLine {
    std::string ListFile;
    std::string Folder; // as the line holds it
};

// The index line of a folder's list file.
std::string CacheIndexText(const std::string& ListFile, const std::string& Folder);

// Reads the index opened as FileNumber (FileNumbers.h) from where it stands, and hands every line
// that names a list file (split at its first ':'; any other line names nothing) to Line, until
// Line answers false or the file ends. A byte-order mark at the start of the file is passed over.
// False when a read fails.
bool ReadCacheIndex(std::int32_t FileNumber,
                    const std::function<bool(const CacheIndexLine&)>& Line);

} // namespace Sumvale
