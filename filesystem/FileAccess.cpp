#include "filesystem/FileAccess.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <set>
#include <utility>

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
using TimeRange = std::pair<std::time_t, std::time_t>;
TimeRange& StoredTimeLimits() {
    static TimeRange limits{std::numeric_limits<std::time_t>::min(),
                            std::numeric_limits<std::time_t>::max()};
    return limits;
}
} // namespace

std::time_t TimeToStore(std::time_t Seconds) {
    return std::clamp(Seconds, StoredTimeLimits().first, StoredTimeLimits().second);
}

int OpenPath(const std::string& path, int flags, mode_t mode) {
    if (!OpenFaults().empty() && OpenFaults().count(path) != 0) {
        errno = EACCES;
        return -1;
    }
    return open(path.c_str(), flags | O_CLOEXEC, mode);
}

int OpenRegularFile(const std::string& path, int flags, int lock, mode_t mode,
                    struct stat* status) {
    // O_NONBLOCK keeps a FIFO from blocking the open. Only a regular file is kept, and reads and
    // writes of a regular file never block, so the flag may stay.
    const int fd = OpenPath(path, flags | O_NONBLOCK, mode);
    if (fd < 0)
        return -1;
    struct stat own {};
    struct stat& read = status != nullptr ? *status : own;
    if (fstat(fd, &read) != 0 || !S_ISREG(read.st_mode) ||
        (lock != 0 && flock(fd, lock | LOCK_NB) != 0)) {
        close(fd);
        return -1;
    }
    return fd;
}

ssize_t ReadSome(int descriptor, char* bytes, std::size_t count) {
    ssize_t got;
    do {
        got = ::read(descriptor, bytes, count);
    } while (got < 0 && errno == EINTR);
    return got;
}

bool ReadExactly(int descriptor, char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t got = ReadSome(descriptor, bytes, count);
        if (got <= 0)
            return false;
        bytes += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteAll(int descriptor, std::string_view bytes, std::size_t* written) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            if (count == 0)
                errno = EIO;
            break;
        }
        done += static_cast<std::size_t>(count);
    }
    if (written)
        *written = done;
    return done == bytes.size();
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

namespace testhooks {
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
void LimitStoredTimes(std::time_t Earliest, std::time_t Latest) {
    StoredTimeLimits() = {Earliest, Latest};
}
void ClearStoredTimeLimits() {
    StoredTimeLimits() = {std::numeric_limits<std::time_t>::min(),
                          std::numeric_limits<std::time_t>::max()};
}
} // namespace testhooks

} // namespace QvFileSystem
