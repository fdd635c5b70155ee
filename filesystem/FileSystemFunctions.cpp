// The path and file members of the global functions object.
#include "filesystem/FileSystemFunctions.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "filesystem/FileAccess.h"
#include "filesystem/LibraryErrors.h"
#include "filesystem/modConversions.h"
#include "platform/core/AsciiText.h"

namespace QvFileSystem {

namespace {

const std::string Source = "FileSystemFunctions";

// Marked noreturn, so a failed check in the members below needs no return after it.
[[noreturn]] void Raise(LibraryError error) {
    RaiseLibraryError(error, Source);
}

// A blank path counts as not found without asking stat; any other is passed on untrimmed, spaces
// included. stat follows symbolic links, so a link whose target is gone is not found either.
bool StatPath(const std::string& path, struct stat& status) {
    return !platform::TrimView(path).empty() && stat(path.c_str(), &status) == 0;
}

// File systems that keep times coarser than the second (FAT keeps write times to two seconds,
// access times to the day) store a time set there within this much of what was asked.
constexpr std::time_t WriteTimeResolution = 2;
constexpr std::time_t AccessTimeResolution = 24 * 60 * 60;

// Compares whole seconds in either direction, with the bound itself excluded: at a resolution of
// 2, a time asked as 101 and stored as 100 passes, while one stored as 99 does not.
bool StoredAsAsked(const timespec& stored, std::time_t asked, std::time_t resolution) {
    const std::time_t difference =
        stored.tv_sec > asked ? stored.tv_sec - asked : asked - stored.tv_sec;
    return difference < resolution;
}

// The path argument of the date members: it must be given, and as text.
std::string DatePath(const platform::Variant& Path) {
    // Asked before the type, so that a path left out raises ArgumentRequired and not
    // InvalidDataType.
    if (Path.IsMissing())
        Raise(ArgumentRequired);
    if (!Path.IsText())
        Raise(InvalidDataType);
    return Path.ToString();
}

// The figures of the last successful disk-space query, shared by every caller.
struct DiskFigures {
    // Becomes true with the first successful query and stays so; until then a call without a path
    // has nothing to answer from.
    bool Known = false;
    std::uint64_t FreeBytesAvailableToCaller = 0;
    std::uint64_t TotalFreeBytes = 0;
    std::uint64_t TotalBytes = 0;
};

DiskFigures& LastDiskFigures() {
    static DiskFigures figures;
    return figures;
}

} // namespace

// An empty path stays empty, since adding the separator would turn it into the root folder.
std::string FileSystemFunctions::ABack(const std::string& Path) {
    if (Path.empty() || Path.back() == '/')
        return Path;
    return Path + '/';
}

bool FileSystemFunctions::FileExists(const std::string& Path) {
    struct stat status {};
    return StatPath(Path, status) && S_ISREG(status.st_mode);
}

bool FileSystemFunctions::FolderExists(const std::string& Path) {
    struct stat status {};
    return StatPath(Path, status) && S_ISDIR(status.st_mode);
}

bool FileSystemFunctions::IsWildCard(const std::string& Path) {
    return Path.find_first_of("?*") != std::string::npos;
}

// With the current folder /home/a, "../b//./c/" is joined to "/home/a/../b//./c/", keeps the names
// home, b and c, and gives "/home/b/c/". Symbolic links are not looked up: ".." simply drops the
// name before it.
std::string FileSystemFunctions::PathFullName(const std::string& Path) {
    if (platform::TrimView(Path).empty())
        Raise(ValueNotRetrieved);
    std::string joined = Path;
    if (Path.front() != '/') {
        std::vector<char> folder(4096);
        // ERANGE means only that the buffer is too short for the folder's name, so it is doubled
        // and asked again; any other error ends the call.
        while (getcwd(folder.data(), folder.size()) == nullptr) {
            if (errno != ERANGE)
                Raise(ValueNotRetrieved);
            folder.resize(folder.size() * 2);
        }
        joined = std::string(folder.data()) + '/' + Path;
    }
    // Completed by text, as the path need not exist: "." and empty names go, ".." climbs.
    std::vector<std::string> names;
    std::size_t start = 0;
    // The bound includes the size itself: a path ending in "/" gives one last empty name, which is
    // dropped below, and then start passes the end.
    while (start <= joined.size()) {
        auto end = joined.find('/', start);
        if (end == std::string::npos)
            end = joined.size();
        const std::string name = joined.substr(start, end - start);
        // At the root there is nothing left to drop, so "/../x" becomes "/x".
        if (name == "..") {
            if (!names.empty())
                names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    std::string full;
    for (const auto& name : names)
        full += '/' + name;
    // No names left means the root, which must still be "/". One test covers both cases, so the
    // path "/" does not become "//".
    if (full.empty() || Path.back() == '/')
        full += '/';
    return full;
}

double FileSystemFunctions::PathDateTime(QvPathDateTimeInformationConstants Information,
                                         const platform::Variant& Path) {
    const std::string path = DatePath(Path);
    if (Information < qvfsPathDateTimeAll || Information > qvfsPathDateTimeModified)
        Raise(InvalidEnumeration);
    // One date is returned, so All, though a valid value, cannot be answered.
    if (Information == qvfsPathDateTimeAll)
        Raise(ArgumentWhenReturning);
    const int fd = OpenRegularFile(path, O_RDONLY, LOCK_SH);
    if (fd < 0)
        Raise(ValueNotRetrieved);
    // statx is used because struct stat has no creation time. The empty name with AT_EMPTY_PATH
    // makes it read the open file itself.
    struct statx status {};
    const bool read =
        statx(fd, "", AT_EMPTY_PATH, STATX_ATIME | STATX_MTIME | STATX_BTIME, &status) == 0;
    // Closed before the result is judged, as Raise would leave without closing.
    close(fd);
    if (!read)
        Raise(ValueNotRetrieved);
    // The modification time is also the answer for Created where the file system reports no
    // creation time, which the missing STATX_BTIME bit in the mask shows.
    std::time_t seconds = status.stx_mtime.tv_sec;
    if (Information == qvfsPathDateTimeAccessed)
        seconds = status.stx_atime.tv_sec;
    else if (Information == qvfsPathDateTimeCreated && (status.stx_mask & STATX_BTIME) != 0)
        seconds = status.stx_btime.tv_sec;
    SystemTime local;
    if (!FileTimeToLocalSystemTime(seconds, local))
        Raise(ValueNotRetrieved);
    return SystemTimeToDate(local);
}

void FileSystemFunctions::SetPathDateTime(QvPathDateTimeInformationConstants Information,
                                          const platform::Variant& Path, double NewValue) {
    const std::string path = DatePath(Path);
    SystemTime local;
    std::time_t seconds = 0;
    // The date is converted before Information is checked, so when both are bad the error is
    // ValueNotSet.
    if (!DateToSystemTime(local, NewValue) || !LocalSystemTimeToFileTime(local, seconds))
        Raise(ValueNotSet);
    if (Information < qvfsPathDateTimeAll || Information > qvfsPathDateTimeModified)
        Raise(InvalidEnumeration);
    const int fd = OpenRegularFile(path, O_RDWR, LOCK_EX);
    if (fd < 0)
        Raise(PathNotUpdated);
    // The creation time cannot be set here: alone it fails, with the others it is passed over.
    const timespec time{TimeToStore(seconds), 0};
    // UTIME_OMIT tells futimens to leave that time as it is.
    const timespec omit{0, UTIME_OMIT};
    const bool access =
        Information == qvfsPathDateTimeAll || Information == qvfsPathDateTimeAccessed;
    const bool modified =
        Information == qvfsPathDateTimeAll || Information == qvfsPathDateTimeModified;
    // futimens expects the access time first and the modification time second.
    const timespec times[2] = {access ? time : omit, modified ? time : omit};
    struct stat stored {};
    // For Created alone neither flag is set, so futimens is not called and the result is false.
    // Otherwise fstat reads back what was really stored, for the comparison below.
    const bool set = (access || modified) && futimens(fd, times) == 0 && fstat(fd, &stored) == 0;
    close(fd);
    // A file system stores a time outside its range as another one without a word (ext4 keeps
    // 1800 as 1901): such a time counts as not set.
    if (!set || (access && !StoredAsAsked(stored.st_atim, seconds, AccessTimeResolution)) ||
        (modified && !StoredAsAsked(stored.st_mtim, seconds, WriteTimeResolution)))
        Raise(PathNotUpdated);
}

// A call with a path refreshes all three figures, whichever one is asked for, so later calls
// without a path can fetch the others from the same query.
platform::Variant FileSystemFunctions::PathDiskSpace(QvDiskSpaceInformationConstants Information,
                                                     const platform::Variant& Path) {
    if (!Path.IsMissing() && !Path.IsText())
        Raise(InvalidDataType);
    if (Information < qvfsDiskSpaceFreeBytesAvailableToCaller ||
        Information > qvfsDiskSpaceTotalBytes)
        Raise(InvalidEnumeration);
    DiskFigures& figures = LastDiskFigures();
    if (Path.IsMissing() && !figures.Known)
        Raise(ArgumentNotOptional);
    if (!Path.IsMissing()) {
        std::string path = Path.ToString();
        if (PathDetectProtocol(path) == qvfsProtocolTypeUNC)
            path = ABack(path);
        struct statvfs volume {};
        // The figures are written only after this succeeds, so a failed query leaves the earlier
        // ones in place.
        if (statvfs(path.c_str(), &volume) != 0)
            Raise(ValueNotRetrieved);
        figures.Known = true;
        // The counts are in units of f_frsize, widened to 64 bits before multiplying: 1000 blocks
        // of 4096 give 4096000 bytes. f_bavail leaves out blocks reserved for privileged users,
        // which f_bfree includes.
        figures.FreeBytesAvailableToCaller = std::uint64_t{volume.f_bavail} * volume.f_frsize;
        figures.TotalFreeBytes = std::uint64_t{volume.f_bfree} * volume.f_frsize;
        figures.TotalBytes = std::uint64_t{volume.f_blocks} * volume.f_frsize;
    }
    switch (Information) {
    case qvfsDiskSpaceFreeBytesAvailableToCaller:
        return static_cast<double>(figures.FreeBytesAvailableToCaller);
    case qvfsDiskSpaceTotalFreeBytes:
        return static_cast<double>(figures.TotalFreeBytes);
    // The range check above leaves only the total size for this case.
    default:
        return static_cast<double>(figures.TotalBytes);
    }
}

// Judges by the text alone, ignoring case, outer spaces and the direction of slashes:
// "\\Server\share" is read as "//server/share" and gives UNC, while "/home/a" gives Unknown.
QvProtocolTypeConstants FileSystemFunctions::PathDetectProtocol(const std::string& Path) {
    std::string text = platform::AsciiLower(platform::TrimView(Path));
    std::replace(text.begin(), text.end(), '\\', '/');
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    const auto begins = [&text](const char* prefix) { return text.rfind(prefix, 0) == 0; };
    if (begins("http://"))
        return qvfsProtocolTypeHTTP;
    if (begins("https://"))
        return qvfsProtocolTypeHTTPS;
    if (begins("ftp://"))
        return qvfsProtocolTypeFTP;
    if (begins("//"))
        return qvfsProtocolTypeUNC;
    return qvfsProtocolTypeUnknown;
}

QvAttributeConstants FileSystemFunctions::PathAttributes(const std::string& Path,
                                                         const platform::Variant& Default) {
    std::int32_t fallback = 0;
    // Checked before the path is looked at, so an unusable Default raises an error even when the
    // path exists.
    if (!Default.IsMissing() && !TryGetLong(Default, fallback))
        Raise(InvalidArgumentValue);
    struct stat status {};
    if (stat(Path.c_str(), &status) == 0)
        return static_cast<QvAttributeConstants>(AttributesFromStat(status, LastName(Path)));
    // Default answers for every failure of stat, not just for a path that does not exist.
    if (Default.IsMissing())
        Raise(TaskFailed);
    return static_cast<QvAttributeConstants>(fallback);
}

// Only the read-only bit changes anything on disk. A change of the hidden bit is refused, and
// differences in the other bits are passed over without an error.
void FileSystemFunctions::SetPathAttributes(const std::string& Path,
                                            const platform::Variant& Default,
                                            QvAttributeConstants NewValue) {
    if (!Default.IsMissing())
        Raise(ArgumentNotAllowed);
    struct stat status {};
    if (stat(Path.c_str(), &status) != 0)
        Raise(TaskFailed);
    // Hidden is the name's leading "."; it cannot be changed without renaming the path.
    const std::int32_t current = AttributesFromStat(status, LastName(Path));
    if ((NewValue & qvfsAttributeHidden) != (current & qvfsAttributeHidden))
        Raise(TaskFailed);
    // The mask drops the file type and keeps the permission bits. Setting read-only takes write
    // from everyone, 0664 becoming 0444; clearing it gives write back to the owner alone, 0444
    // becoming 0644.
    mode_t mode = status.st_mode & 07777;
    if ((NewValue & qvfsAttributeReadOnly) != 0)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else if ((current & qvfsAttributeReadOnly) != 0)
        mode |= S_IWUSR;
    // With nothing to change chmod is not called, so asking for the present state succeeds even
    // where the caller may not change the mode.
    if (mode != (status.st_mode & 07777) && chmod(Path.c_str(), mode) != 0)
        Raise(TaskFailed);
}

} // namespace QvFileSystem
