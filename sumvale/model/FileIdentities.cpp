/*
 * Recognises a file under whichever name it is given by the device and inode number that stat
 * reports, links followed; a path that stat fails on is neither added nor contained.
 */
#include "sumvale/model/FileIdentities.h"

#include <sys/stat.h>

namespace Sumvale {

void FileIdentities::Add(const std::string& Path) {
    struct stat status {};
    if (::stat(Path.c_str(), &status) == 0)
        mFiles.emplace(status.st_dev, status.st_ino);
}

bool FileIdentities::Contains(const std::string& Path) const {
    struct stat status {};
    return ::stat(Path.c_str(), &status) == 0 && mFiles.count({status.st_dev, status.st_ino}) != 0;
}

} // namespace Sumvale
