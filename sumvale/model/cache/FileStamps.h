// The stamps or statuses of many files at once, for a run that must know them all before its
// work starts.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sumvale/model/files/FileHelpers.h"

namespace Sumvale {

// The length and modification time of each of Count files, as TryGetFileStamp finds them; a
// Size of -1 where it finds none (an empty path names none). A long list spends its time waiting on
// the file system one file after the other, so the files are looked at on several threads: PathOf
// is called on them at once. What PathOf throws is thrown here, once every thread has stopped.
std::vector<FileStamp> GetFileStamps(std::size_t Count,
                                     const std::function<std::string(std::size_t)>& PathOf);

// The status of each of Count regular files, as TryGetFileStatus finds it; none where it finds
// none (an empty path names none). Looked at on several threads as GetFileStamps does.
std::vector<std::optional<struct stat>>
GetFileStatuses(std::size_t Count, const std::function<std::string(std::size_t)>& PathOf);

} // namespace Sumvale
