#include "sumvale/model/files/FileMove.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "filesystem/FileAccess.h"
#include "sumvale/model/files/FileHelpers.h"
#include "sumvale/model/files/FileNumbers.h"

namespace Sumvale {

namespace {

using QvFileSystem::Descriptor;

std::atomic<bool> gMoveByCopy{false};

// 0 when renamed; else the system's error number. Never replaces the target.
int RenameNoReplace(const FolderEntry& Source, const FolderEntry& Target) {
    if (gMoveByCopy)
        return EXDEV;
    const char* from = Source.Name.c_str();
    const char* to = Target.Name.c_str();
    if (::renameat2(Source.Folder, from, Target.Folder, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the no-replace rename: a new link fails when the name is taken.
    if (::linkat(Source.Folder, from, Target.Folder, to, 0) != 0)
        return errno == EXDEV || errno == EPERM || errno == ENOTSUP ? EXDEV : errno;
    if (::unlinkat(Source.Folder, from, 0) != 0) {
        const int error = errno;
        ::unlinkat(Target.Folder, to, 0);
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
bool MoveByCopy(const FolderEntry& Source, const FolderEntry& Target) {
    // O_NONBLOCK: a FIFO put under the source's name must not hold the window.
    const Descriptor from(::openat(Source.Folder, Source.Name.c_str(),
                                   O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat status {};
    if (!from.IsOpen() || ::fstat(from.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    Descriptor to(::openat(Target.Folder, Target.Name.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!to.IsOpen())
        return false;
    const timespec times[2] = {status.st_atim, status.st_mtim};
    const bool copied = CopyBytes(from.Get(), to.Get(), Target.Path) &&
                        ::fchmod(to.Get(), status.st_mode & 07777) == 0 &&
                        ::futimens(to.Get(), times) == 0 && ::fsync(to.Get()) == 0;
    const bool closed = to.Close();
    if (copied && closed && SyncFolder(Target.Folder, Target.Path) &&
        !FileFaultInjected(FileOperation::Delete, Source.Path) &&
        ::unlinkat(Source.Folder, Source.Name.c_str(), 0) == 0)
        return true;
    // The source stays, so the copy goes: there is never a second file.
    ::unlinkat(Target.Folder, Target.Name.c_str(), 0);
    return false;
}

} // namespace

bool MoveFileNoReplace(const FolderEntry& Source, const FolderEntry& Target) {
    if (FileFaultInjected(FileOperation::Move, Source.Path))
        return false;
    struct stat status {};
    // Files only: a folder put under a listed name is not carried along.
    if (::fstatat(Source.Folder, Source.Name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        S_ISDIR(status.st_mode))
        return false;
    // A name that is taken (even by the source itself) is never moved onto.
    if (::fstatat(Target.Folder, Target.Name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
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
