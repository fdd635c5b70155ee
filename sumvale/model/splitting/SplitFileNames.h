// Names of the files a split writes into its destination folder: the numbered pieces, each
// split file's checksum file and batch file, and the two files of a run of several files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Sumvale {

inline constexpr const char* CheckAllFileName = "Tovik Check All.md5";
inline constexpr const char* CombineAllFileName = "Tovik Combine All.bat";

// The base name, a point and the index with at least three digits: "x.000", "x.999", "x.1000".
std::string SplitPieceName(const std::string& BaseName, std::int64_t Index);

// The checksum file and batch file of one split file in the destination folder, named after the
// base name (the prefix, else the file's own name), their extension matching its case:
// Movie.avi.md5, DATA.BIN.MD5, Movie.avi.bat.
std::string SplitChecksumFilePath(const std::string& Destination, const std::string& BaseName);
std::string SplitBatchFilePath(const std::string& Destination, const std::string& BaseName);

} // namespace Sumvale
