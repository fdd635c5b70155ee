#include "filesystem/FileAccess.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "filesystem/FileSystemFunctions.h"

namespace QvFileSystem {

namespace {
// The paths a test made fail. Looked at from every thread that opens files, and changed by a
// test while a walk lists folders on several threads: under a lock, looked up only while some
// are set.
struct Faults {
    std::mutex Lock;
    std::atomic<bool> Any{false};
    std::set<std::string> Opens;
    std::set<std::string> Searches;
};
Faults& TestFaults() {
    static Faults faults;
    return faults;
}
bool IsFault(std::set<std::string> Faults::*Kind, const std::string& Path) {
    Faults& faults = TestFaults();
    if (!faults.Any.load(std::memory_order_acquire))
        return false;
    const std::lock_guard lock(faults.Lock);
    return (faults.*Kind).count(Path) != 0;
}
void AddFault(std::set<std::string> Faults::*Kind, const std::string& Path) {
    Faults& faults = TestFaults();
    const std::lock_guard lock(faults.Lock);
    (faults.*Kind).insert(Path);
    faults.Any.store(true, std::memory_order_release);
}
using TimeRange = std::pair<std::time_t, std::time_t>;
TimeRange& StoredTimeLimits() {
    static TimeRange limits{std::numeric_limits<std::time_t>::min(),
                            std::numeric_limits<std::time_t>::max()};
    return limits;
}
std::atomic<bool> gResolveByWalking{false};
// Set once the kernel turned openat2 down: the walk serves from then on.
std::atomic<bool> gNoOpenat2{false};

// The names of a relative path; false for an absolute path or a "..".
bool SplitNames(std::string_view relative, std::vector<std::string>& names) {
    if (!relative.empty() && relative.front() == '/')
        return false;
    while (!relative.empty()) {
        const auto slash = relative.find('/');
        const std::string_view name = relative.substr(0, slash);
        if (name == "..")
            return false;
        if (!name.empty() && name != ".")
            names.emplace_back(name);
        relative.remove_prefix(slash == std::string_view::npos ? relative.size() : slash + 1);
    }
    return true;
}

// After a refused open of Name in Folder: ELOOP when Name is a symbolic link, whatever the
// system said (a folder opened with O_DIRECTORY and O_NOFOLLOW may answer ENOTDIR).
int RefusalOf(int folder, const std::string& name) {
    const int error = errno;
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(status.st_mode))
        return ELOOP;
    return error;
}

// One name at a time, each opened with O_NOFOLLOW, so that no link is ever followed.
int WalkBeneath(int base, const std::vector<std::string>& names, int flags) {
    Descriptor folder;
    int current = base;
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        Descriptor next(
            ::openat(current, names[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.IsOpen()) {
            errno = RefusalOf(current, names[i]);
            return -1;
        }
        folder = std::move(next);
        current = folder.Get();
    }
    const int fd = ::openat(current, names.back().c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        errno = RefusalOf(current, names.back());
    return fd;
}

} // namespace

Descriptor& Descriptor::operator=(Descriptor&& Other) noexcept {
    if (this != &Other) {
        Close();
        mNumber = Other.mNumber;
        Other.mNumber = -1;
    }
    return *this;
}

bool Descriptor::Close() {
    if (mNumber < 0)
        return true;
    const int number = mNumber;
    mNumber = -1;
    return ::close(number) == 0;
}

int OpenBeneath(int Base, std::string_view Relative, int Flags) {
    std::vector<std::string> names;
    if (!SplitNames(Relative, names)) {
        errno = EXDEV;
        return -1;
    }
    if (names.empty())
        return ::openat(Base, ".", Flags | O_CLOEXEC);
    if (!gResolveByWalking && !gNoOpenat2) {
        std::string path = names.front();
        for (std::size_t i = 1; i < names.size(); ++i)
            path += "/" + names[i];
        open_how how{};
        how.flags = static_cast<std::uint64_t>(Flags | O_CLOEXEC);
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
        const long fd = ::syscall(SYS_openat2, Base, path.c_str(), &how, sizeof how);
        // A kernel without it, or a sandbox that forbids it: the walk is as strict.
        if (fd >= 0 || (errno != ENOSYS && errno != EPERM))
            return static_cast<int>(fd);
        gNoOpenat2 = true;
    }
    return WalkBeneath(Base, names, Flags);
}

std::time_t TimeToStore(std::time_t Seconds) {
    return std::clamp(Seconds, StoredTimeLimits().first, StoredTimeLimits().second);
}

int OpenPath(const std::string& path, int flags, mode_t mode) {
    if (IsFault(&Faults::Opens, path)) {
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
    if (IsFault(&Faults::Searches, folder)) {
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
void ResolveByWalking(bool Walk) {
    gResolveByWalking = Walk;
}
void FailOpenOf(const std::string& path) {
    AddFault(&Faults::Opens, path);
}
void FailSearchOf(const std::string& folder) {
    AddFault(&Faults::Searches, folder);
}
void ClearOpenFaults() {
    Faults& faults = TestFaults();
    const std::lock_guard lock(faults.Lock);
    faults.Opens.clear();
    faults.Searches.clear();
    faults.Any.store(false, std::memory_order_release);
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
