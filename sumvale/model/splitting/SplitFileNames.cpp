/*
 * Builds the names from text alone, without looking at the disk; the base name follows the result
 * of ABack directly, so that must already end the folder part.
 */
#include "sumvale/model/splitting/SplitFileNames.h"

#include <cstdio>

#include "filesystem/FileSystemFunctions.h"
#include "sumvale/model/text/PathText.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

std::string SplitPieceName(const std::string& BaseName, std::int64_t Index) {
    char digits[32];
    // The longest 64-bit value takes 20 characters with its sign, so 32 bytes hold it and the
    // closing null.
    std::snprintf(digits, sizeof digits, "%03lld", static_cast<long long>(Index));
    return BaseName + "." + digits;
}

std::string SplitChecksumFilePath(const std::string& Destination, const std::string& BaseName) {
    return MatchExtensionCase(QvFileSystem::FileSystemFunctions::ABack(Destination) + BaseName +
                              ".MD5");
}

std::string SplitBatchFilePath(const std::string& Destination, const std::string& BaseName) {
    return MatchExtensionCase(QvFileSystem::FileSystemFunctions::ABack(Destination) + BaseName +
                              ".bat");
}

} // namespace Sumvale
