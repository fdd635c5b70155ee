/*
 * Two checks judge a name by its text alone, without touching the disk; the third function tries
 * up to two readings of a listed name and takes the one that exists.
 */
#include "sumvale/model/files/NameSafety.h"

#include <sys/stat.h>

#include <algorithm>
#include <string_view>

namespace Sumvale {

bool IsSafeRelativePath(const std::string& Path) {
    // A backslash may become a separator when the name is resolved, so it counts as one here.
    if (!Path.empty() && (Path.front() == '/' || Path.front() == '\\'))
        return false;
    std::size_t start = 0;
    for (;;) {
        auto end = Path.find_first_of("/\\", start);
        // Whole parts are compared, so "a..b" passes, while "a\..\b" gives "a", then "..", and is
        // refused.
        if (Path.compare(start, end == std::string::npos ? Path.npos : end - start, "..") == 0)
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

bool IsPlainFileName(const std::string& Name) {
    return !Name.empty() && Name != "." && Name != ".." &&
           Name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

std::string ResolveListedPath(const std::string& BaseFolder, const std::string& Name) {
    auto resolve = [&](const std::string& name) {
        if (!name.empty() && name.front() == '/')
            return name;
        // As ABack(BaseFolder) + name, in one allocation: a run asks this for every entry.
        std::string path;
        path.reserve(BaseFolder.size() + 1 + name.size());
        path = BaseFolder;
        if (!path.empty() && path.back() != '/')
            path += '/';
        path += name;
        return path;
    };
    std::string written = resolve(Name);
    // lstat accepts a symbolic link whose target is missing, so such an entry still counts as
    // found.
    struct stat status {};
    if (Name.find('\\') == std::string::npos || ::lstat(written.c_str(), &status) == 0)
        return written;
    std::string slashed = Name;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    std::string converted = resolve(slashed);
    // When neither reading exists, the name comes back as it was written, so a missing file keeps
    // its listed spelling.
    return ::lstat(converted.c_str(), &status) == 0 ? converted : written;
}

} // namespace Sumvale
