#include "filesystem/FileAccess.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "filesystem/FileSystemFunctions.h"

namespace QvFileSystem {

namespace {
std::set<std::string>& OpenFaults() {
    static std::set<std::string> faults;
    return faults;
}
std::set<std::string>& SearchFaults() {
    static std::set<std::string> faults;
    return faults;
}
} // namespace

int OpenPath(const std::string& path, int flags, mode_t mode) {
    if (!OpenFaults().empty() && OpenFaults().count(path) != 0) {
        errno = EACCES;
        return -1;
    }
    return open(path.c_str(), flags | O_CLOEXEC, mode);
}

int OpenRegularFile(const std::string& path, int flags, int lock, mode_t mode,
                    struct stat* status) {
    const int fd = OpenPath(path, flags | O_NONBLOCK, mode);
    if (fd < 0)
        return -1;
    struct stat own {};
    struct stat& found = status ? *status : own;
    if (fstat(fd, &found) != 0 || !S_ISREG(found.st_mode) || flock(fd, lock | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

DIR* OpenFolder(const std::string& path) {
    const int fd = OpenPath(path, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return nullptr;
    DIR* folder = fdopendir(fd);
    if (folder == nullptr)
        close(fd);
    return folder;
}

int StatEntry(const std::string& folder, int fd, const char* name, struct stat& status, int flags) {
    if (!SearchFaults().empty() && SearchFaults().count(folder) != 0) {
        errno = EACCES;
        return -1;
    }
    return fstatat(fd, name, &status, flags);
}

std::string_view LastName(std::string_view path) {
    while (!path.empty() && path.back() == '/')
        path.remove_suffix(1);
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::int32_t AttributesFromStat(const struct stat& status, std::string_view name) {
    std::int32_t attributes = qvfsAttributeNormal;
    if (S_ISDIR(status.st_mode))
        attributes |= qvfsAttributeFolder;
    if (!name.empty() && name.front() == '.' && name != "." && name != "..")
        attributes |= qvfsAttributeHidden;
    if ((status.st_mode & S_IWUSR) == 0)
        attributes |= qvfsAttributeReadOnly;
    return attributes;
}

namespace testing {
void FailOpenOf(const std::string& path) {
    OpenFaults().insert(path);
}
void FailSearchOf(const std::string& folder) {
    SearchFaults().insert(folder);
}
void ClearOpenFaults() {
    OpenFaults().clear();
    SearchFaults().clear();
}
} // namespace testing

} // namespace QvFileSystem
