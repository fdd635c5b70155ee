#include "sumvale/model/FileMove.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "filesystem/FileAccess.h"
#include "sumvale/model/FileHelpers.h"
#include "sumvale/model/FileNumbers.h"

namespace Sumvale {

namespace {

std::atomic<bool> gMoveByCopy{false};

// Closes a descriptor on every way out.
struct Descriptor {
    int Number = -1;
    ~Descriptor() {
        if (Number >= 0)
            ::close(Number);
    }
};

// 0 when renamed; else the system's error number. Never replaces the target.
int RenameNoReplace(const std::string& Source, const std::string& Target) {
    if (gMoveByCopy)
        return EXDEV;
    if (::renameat2(AT_FDCWD, Source.c_str(), AT_FDCWD, Target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the no-replace rename: a new link fails when the name is taken.
    if (::link(Source.c_str(), Target.c_str()) != 0)
        return errno == EXDEV || errno == EPERM || errno == ENOTSUP ? EXDEV : errno;
    if (::unlink(Source.c_str()) != 0) {
        const int error = errno;
        ::unlink(Target.c_str());
        return error;
    }
    return 0;
}

bool CopyBytes(int From, int To, const std::string& Target) {
    const auto buffer = std::make_unique_for_overwrite<char[]>(1 << 16);
    for (;;) {
        const ssize_t got = QvFileSystem::ReadSome(From, buffer.get(), 1 << 16);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (FileFaultInjected(FileOperation::Write, Target) ||
            !QvFileSystem::WriteAll(To,
                                    std::string_view(buffer.get(), static_cast<std::size_t>(got))))
            return false;
    }
}

// The way across file systems: a new file that no one else holds, the bytes, the source's
// permissions and times, all on the disk, and its entry in the target's folder too; only then
// the source goes.
bool MoveByCopy(const std::string& Source, const std::string& Target) {
    Descriptor from{::open(Source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)};
    struct stat status {};
    if (from.Number < 0 || ::fstat(from.Number, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    Descriptor to{::open(Target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)};
    if (to.Number < 0)
        return false;
    const timespec times[2] = {status.st_atim, status.st_mtim};
    const bool copied = CopyBytes(from.Number, to.Number, Target) &&
                        ::fchmod(to.Number, status.st_mode & 07777) == 0 &&
                        ::futimens(to.Number, times) == 0 && ::fsync(to.Number) == 0;
    const bool closed = ::close(to.Number) == 0;
    to.Number = -1;
    if (copied && closed && SyncFolderOf(Target) &&
        !FileFaultInjected(FileOperation::Delete, Source) && ::unlink(Source.c_str()) == 0)
        return true;
    // The source stays, so the copy goes: there is never a second file.
    ::unlink(Target.c_str());
    return false;
}

} // namespace

bool MoveFileNoReplace(const std::string& Source, const std::string& Target) {
    if (FileFaultInjected(FileOperation::Move, Source))
        return false;
    struct stat status {};
    // A name that is taken (even by the source itself) is never moved onto.
    if (::lstat(Target.c_str(), &status) == 0)
        return false;
    const int error = RenameNoReplace(Source, Target);
    if (error == 0)
        return true;
    return error == EXDEV && MoveByCopy(Source, Target);
}

namespace testhooks {

void MoveFilesByCopy(bool ByCopy) {
    gMoveByCopy = ByCopy;
}

} // namespace testhooks

} // namespace Sumvale
