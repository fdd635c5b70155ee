/*
 * Writes and parses the lines that tie a folder to its list file. CacheIndexText joins the two
 * with a colon and ReadCacheIndex parts them again, handing on a line only when
 * IsCacheListFileName accepts what stands before the colon.
 */
#include "sumvale/model/cache/CacheIndex.h"

#include <unistd.h>

#include "sumvale/model/files/FileNumbers.h"
#include "sumvale/model/text/ByteOrderMark.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

bool IsCacheListFileName(std::string_view Name) {
    static constexpr std::string_view Suffix = ".txt";
    if (Name.size() <= Suffix.size() || !Name.ends_with(Suffix))
        return false;
    const std::string_view number = Name.substr(0, Name.size() - Suffix.size());
    // A leading zero is refused, so "1.txt" passes and "01.txt" does not: CreateFreeListFile makes
    // its names with std::to_string, which writes no such zero.
    return IsDigitsOnly(number, false, false) && number.front() != '0';
}

bool SameFile(const struct stat& First, const struct stat& Second) {
    return First.st_dev == Second.st_dev && First.st_ino == Second.st_ino;
}

std::string CacheIndexText(const std::string& ListFile, const std::string& Folder) {
    return ListFile + ":" + Folder;
}

bool ReadCacheIndex(std::int32_t FileNumber,
                    const std::function<bool(const CacheIndexLine&)>& Line) {
    std::string text;
    LineInputResult read;
    // A mark is one only at the very start of the file.
    bool first = ::lseek(FileNumberDescriptor(FileNumber), 0, SEEK_CUR) == 0;
    while ((read = LineInput(FileNumber, text)) == LineInputResult::Line) {
        std::string_view line = text;
        if (first)
            line.remove_prefix(ByteOrderMarkLength(line));
        first = false;
        // The first colon, since the folder may hold more: "3.txt:/a:b/" gives "3.txt" and
        // "/a:b/".
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || !IsCacheListFileName(line.substr(0, colon)))
            continue;
        if (!Line({std::string(line.substr(0, colon)), std::string(line.substr(colon + 1))}))
            return true;
    }
    return read != LineInputResult::Failed;
}

} // namespace Sumvale
