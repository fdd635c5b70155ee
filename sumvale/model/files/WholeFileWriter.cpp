/*
 * Builds a file under a temporary name in the target's own folder and renames it into place once
 * it is complete, so a reader of the target never sees half of it. Written bytes gather in a
 * buffer, Flush passes them to the temporary file, and Commit flushes the rest, syncs, closes and
 * renames. A failed write, sync or close deletes the temporary file; a failed rename keeps it,
 * closed and complete, until another Commit or Abandon. OpenToReplace adds a check of the existing
 * target, which Commit repeats just before replacing it.
 */
#include "sumvale/model/files/WholeFileWriter.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <random>
#include <vector>

#include "filesystem/FileAccess.h"
#include "sumvale/model/files/FileHelpers.h"

namespace Sumvale {

namespace {

constexpr std::size_t FlushSize = 1 << 16;
constexpr std::int64_t WriteBackSize = std::int64_t{8} << 20;
// Leaves room in a 255-byte file name for the dot, the random part and ".tmp".
constexpr std::size_t TemporaryNameBytes = 200;

struct Fault {
    testhooks::WholeFileFault Kind;
    std::string Target;
    std::int64_t AfterBytes;
};

std::vector<Fault>& Faults() {
    static std::vector<Fault> faults;
    return faults;
}

// The earliest matching entry wins, and one with an empty Target matches whatever file is being
// written.
std::optional<Fault> FindFault(testhooks::WholeFileFault kind, const std::string& target) {
    for (const Fault& fault : Faults())
        if (fault.Kind == kind && (fault.Target.empty() || fault.Target == target))
            return fault;
    return std::nullopt;
}

std::string RandomPart() {
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 generator{std::random_device{}()};
    // sizeof counts the closing NUL too: 62 letters and digits make 63 bytes, so the last valid
    // index is 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    std::string part;
    for (int i = 0; i < 6; ++i)
        part += Letters[pick(generator)];
    return part;
}

// A rename that never replaces; file systems without the flag get a hard link and an unlink.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // These two errors mean that the flag or the call is not supported; others, such as EEXIST for
    // a taken name, are final and stay in errno for Commit.
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    if (::link(from.c_str(), to.c_str()) != 0)
        return -1;
    ::unlink(from.c_str());
    return 0;
}

// Whether the file's permission bits let this user write it: the owner's bits for its owner,
// the group's for a member of its group, the others' for anyone else. Root is no exception, so
// a file made read-only stays so for every user.
bool UserMayWrite(const struct stat& status) {
    // The first class that fits decides alone, as in the kernel's own check: with mode 0464 the
    // owner is refused although the group may write.
    if (status.st_uid == ::geteuid())
        return (status.st_mode & S_IWUSR) != 0;
    // The effective group is compared separately because getgroups need not include it in its
    // list.
    bool member = status.st_gid == ::getegid();
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0 && ::getgroups(count, groups.data()) == count)
        member = member || std::find(groups.begin(), groups.end(), status.st_gid) != groups.end();
    return (status.st_mode & (member ? S_IWGRP : S_IWOTH)) != 0;
}

} // namespace

bool OutputMayReplace(const std::string& Target) {
    if (FindFault(testhooks::WholeFileFault::Refuse, Target))
        return false;
    struct stat status {};
    if (::lstat(Target.c_str(), &status) != 0)
        return errno == ENOENT;
    // A rename replaces the link itself and leaves the file it points to alone, so that file's
    // permissions and locks do not matter.
    if (S_ISLNK(status.st_mode))
        return true;
    if (!S_ISREG(status.st_mode) || !UserMayWrite(status))
        return false;
    // Opened only to see that no one holds it: a lock held elsewhere fails the open.
    const int held = QvFileSystem::OpenRegularFile(Target, O_RDONLY | O_NOFOLLOW, LOCK_EX);
    if (held < 0)
        return false;
    ::close(held);
    return true;
}

WholeFileWriter::~WholeFileWriter() {
    Abandon();
}

bool WholeFileWriter::Open(const std::string& Target, mode_t Permissions) {
    // A writer can be used again: an unfinished earlier file is deleted before the state is reset
    // for the new target.
    Abandon();
    mTarget = Target;
    mError = WholeFileError::None;
    mErrorNumber = 0;
    mWritten = 0;
    mWriteBackStart = 0;
    mGuarded = false;
    const std::size_t slash = Target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : Target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? Target : Target.substr(slash + 1);
    // A target that is empty or ends in '/' has no file name to create.
    if (name.empty())
        return Fail(WholeFileError::Create, EISDIR);
    if (FindFault(testhooks::WholeFileFault::Create, Target))
        return Fail(WholeFileError::Create, EACCES);
    // O_EXCL refuses a name already in use, and just that error is worth another random part; a
    // missing folder or a full disk would fail again in the same way.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For "out/list.txt" this gives "out/.list.txt.", six random characters and ".tmp". The
        // longest name is 1 + 200 + 1 + 6 + 4 = 212 bytes. Staying in the same folder keeps the
        // final rename within one file system.
        std::string temporary =
            folder + "." + name.substr(0, TemporaryNameBytes) + "." + RandomPart() + ".tmp";
        mDescriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                             Permissions);
        if (mDescriptor >= 0) {
            mTemporary = std::move(temporary);
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    return Fail(WholeFileError::Create, errno);
}

bool WholeFileWriter::OpenToReplace(const std::string& Target) {
    if (!OutputMayReplace(Target)) {
        Abandon();
        mTarget = Target;
        return Fail(WholeFileError::Refused, EACCES);
    }
    // A replaced file's permission bits go on; a link's are not the file's and do not.
    struct stat status {};
    const bool replacesFile = ::lstat(Target.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    if (!Open(Target))
        return false;
    // Set after Open, which clears it.
    mGuarded = true;
    // fchmod is needed because the mode given to open is narrowed by the umask.
    if (replacesFile && ::fchmod(mDescriptor, status.st_mode & 07777) != 0) {
        // Saved first, since the close and unlink in Abandon may overwrite errno.
        const int number = errno;
        Abandon();
        return Fail(WholeFileError::Create, number);
    }
    return true;
}

bool WholeFileWriter::Write(std::string_view Bytes) {
    if (!IsOpen() || mDescriptor < 0)
        return false;
    mBuffer.append(Bytes);
    // Less than 65536 bytes just wait in the buffer, so true does not yet mean written; a disk
    // error may first show in a later Write or in Commit.
    return mBuffer.size() < FlushSize || Flush();
}

bool WholeFileWriter::WriteLine(std::string_view Text) {
    return Write(Text) && Write("\r\n");
}

bool WholeFileWriter::Commit(bool ReplaceExisting) {
    if (!IsOpen())
        return false;
    // Skipped when an earlier Commit got as far as the rename: the file is already synced and
    // closed, and just the rename is tried again, perhaps with another ReplaceExisting.
    if (mDescriptor >= 0) {
        if (!Flush())
            return false;
        const bool syncFault = FindFault(testhooks::WholeFileFault::Sync, mTarget).has_value();
        if (syncFault || ::fsync(mDescriptor) != 0) {
            const int number = syncFault ? EIO : errno;
            Abandon();
            return Fail(WholeFileError::Write, number);
        }
        const int closed = ::close(mDescriptor);
        // Cleared even when close failed, so that Abandon does not close a number that may by then
        // belong to another file.
        mDescriptor = -1;
        if (closed != 0) {
            const int number = errno;
            Abandon();
            return Fail(WholeFileError::Write, number);
        }
    }
    if (FindFault(testhooks::WholeFileFault::Rename, mTarget))
        return Fail(WholeFileError::Rename, EACCES);
    // The entry may have changed since the writer was opened.
    if (mGuarded && ReplaceExisting && !OutputMayReplace(mTarget))
        return Fail(WholeFileError::Refused, EACCES);
    const int renamed = ReplaceExisting ? ::rename(mTemporary.c_str(), mTarget.c_str())
                                        : RenameNoReplace(mTemporary, mTarget);
    if (renamed != 0)
        return Fail(errno == EEXIST ? WholeFileError::Exists : WholeFileError::Rename, errno);
    // The folder's new entry lasts as far as the folder can be synced; a failure changes nothing,
    // as the file itself is already complete under its name.
    SyncFolderOf(mTarget);
    // The temporary name is given up, so a later Abandon has nothing to unlink.
    mTemporary.clear();
    mError = WholeFileError::None;
    mErrorNumber = 0;
    return true;
}

// Leaves the error fields alone and does nothing the second time, so it may precede Fail and run
// again in the destructor.
void WholeFileWriter::Abandon() {
    if (mDescriptor >= 0)
        ::close(mDescriptor);
    mDescriptor = -1;
    if (!mTemporary.empty())
        ::unlink(mTemporary.c_str());
    mTemporary.clear();
    mBuffer.clear();
}

bool WholeFileWriter::ReadBack(std::int64_t Offset, std::int64_t Length,
                               const std::function<void(std::string_view)>& Sink) {
    // Buffered bytes are flushed first, because the range is checked against mWritten, which
    // counts flushed bytes.
    if (!IsOpen() || mDescriptor < 0 || (!mBuffer.empty() && !Flush()) || Offset < 0 ||
        Length < 0 || Offset + Length > mWritten)
        return false;
    // The writer's own descriptor is open for writing only, so reading needs a second one.
    const QvFileSystem::Descriptor file(::open(mTemporary.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen())
        return false;
    std::vector<char> chunk(static_cast<std::size_t>(
        std::min<std::int64_t>(Length, static_cast<std::int64_t>(FlushSize))));
    for (std::int64_t done = 0; done < Length;) {
        // A Length of 150000 is asked for as 65536, 65536 and 18928 bytes when no read falls
        // short.
        const auto count = static_cast<std::size_t>(
            std::min<std::int64_t>(Length - done, static_cast<std::int64_t>(chunk.size())));
        const ssize_t got = ::pread(file.Get(), chunk.data(), count, Offset + done);
        // An early end counts as failure too; Sink may already have received the bytes before it.
        if (got <= 0)
            return false;
        Sink(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
        done += got;
    }
    return true;
}

bool WholeFileWriter::Flush() {
    std::size_t allowed = mBuffer.size();
    const auto fault = FindFault(testhooks::WholeFileFault::Write, mTarget);
    // With 65536 bytes written, as many buffered and a fault after 100000, allowed becomes 34464:
    // that part really reaches the file before the failure.
    if (fault && mWritten + static_cast<std::int64_t>(allowed) > fault->AfterBytes)
        allowed = static_cast<std::size_t>(std::max<std::int64_t>(0, fault->AfterBytes - mWritten));
    const bool written =
        QvFileSystem::WriteAll(mDescriptor, std::string_view(mBuffer).substr(0, allowed));
    // When the write itself succeeded but was cut short by a fault, errno says nothing, so a full
    // disk is reported.
    const int number = written ? ENOSPC : errno;
    mWritten += static_cast<std::int64_t>(allowed);
    if (written && allowed == mBuffer.size()) {
        mBuffer.clear();
        StartWriteBack();
        return true;
    }
    Abandon();
    return Fail(WholeFileError::Write, number);
}

// A large file's bytes start on their way to the disk while later ones are still coming, so
// the sync before the rename waits only for the last of them.
void WholeFileWriter::StartWriteBack() {
    // With flushes of exactly 65536 bytes, this lets every 128th one through. The call starts the
    // transfer without making the data durable; the fsync in Commit does that.
    if (mWritten - mWriteBackStart < WriteBackSize)
        return;
    ::sync_file_range(mDescriptor, mWriteBackStart, mWritten - mWriteBackStart,
                      SYNC_FILE_RANGE_WRITE);
    mWriteBackStart = mWritten;
}

bool WholeFileWriter::Fail(WholeFileError Error, int Number) {
    mError = Error;
    mErrorNumber = Number;
    return false;
}

bool WriteWholeFile(const std::string& Target, std::string_view Bytes, bool ReplaceExisting) {
    // On any failure the destructor removes what is left, also after a refused rename, so no
    // temporary file waits for a retry here.
    WholeFileWriter writer;
    return writer.OpenToReplace(Target) && writer.Write(Bytes) && writer.Commit(ReplaceExisting);
}

namespace testhooks {

void FailWholeFile(WholeFileFault Fault, const std::string& Target, std::int64_t AfterBytes) {
    Faults().push_back({Fault, Target, AfterBytes});
}

void ClearWholeFileFaults() {
    Faults().clear();
}

} // namespace testhooks

} // namespace Sumvale
