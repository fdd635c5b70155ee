/*
 * Each path is reduced by stat to its device and inode numbers, so hard links and symbolic links
 * to one file count as the same set entry.
 */
#include "sumvale/model/files/FileIdentities.h"

namespace Sumvale {

void FileIdentities::Add(const std::string& Path) {
    struct stat status {};
    if (::stat(Path.c_str(), &status) == 0)
        mFiles.emplace(status.st_dev, status.st_ino);
}

bool FileIdentities::Contains(const std::string& Path) const {
    struct stat status {};
    return ::stat(Path.c_str(), &status) == 0 && Contains(status);
}

bool FileIdentities::Contains(const struct stat& Status) const {
    return mFiles.count({Status.st_dev, Status.st_ino}) != 0;
}

} // namespace Sumvale
