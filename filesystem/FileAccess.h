// How the library opens files and folders and reads their attributes. Opening goes through one
// place so that tests can make chosen paths fail to open: they run as root, where permissions
// cannot make a folder or a file unreadable.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace QvFileSystem {

// An open file descriptor that is closed on every way out of its scope.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int Number) : mNumber(Number) {}
    Descriptor(Descriptor&& Other) noexcept : mNumber(Other.mNumber) { Other.mNumber = -1; }
    Descriptor& operator=(Descriptor&& Other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }

    int Get() const { return mNumber; }
    bool IsOpen() const { return mNumber >= 0; }
    // True when the descriptor was closed without an error (or was not open).
    bool Close();

private:
    int mNumber = -1;
};

// Opens Relative ('/' between names) below the open folder Base without following a symbolic
// link in any of its names, the last one included, and without ever leaving Base: an absolute
// name or a ".." is refused. Uses openat2 with RESOLVE_BENEATH and RESOLVE_NO_SYMLINKS where the
// kernel has it, else walks one name at a time with O_NOFOLLOW. O_CLOEXEC is added to Flags.
// -1 with errno when refused: ELOOP for a symbolic link, EXDEV for a name that leaves Base.
int OpenBeneath(int Base, std::string_view Relative, int Flags);

// open(2) with O_CLOEXEC added; -1 with errno EACCES for a path a test made fail.
int OpenPath(const std::string& path, int flags, mode_t mode = 0);

// Opens a regular file (after following symbolic links) and takes the advisory lock (LOCK_SH or
// LOCK_EX; 0 for none) without waiting; -1 when the path is no regular file, cannot be opened or
// is locked elsewhere. Nothing ever blocks on a FIFO or a device. The main program's text files
// open through it too. The file's status, as read when it was opened, goes to status when one is
// given.
int OpenRegularFile(const std::string& path, int flags, int lock, mode_t mode = 0666,
                    struct stat* status = nullptr);

// Writes every byte, going on after short and interrupted writes. False when a write fails
// (errno says why; EIO when the system wrote nothing and gave no error); Written, when given,
// then holds how many bytes went through, so that a caller can take a partial write back.
bool WriteAll(int descriptor, std::string_view bytes, std::size_t* written = nullptr);

// Reads up to Count bytes, going on after interrupted reads: the bytes read, 0 at the end of the
// file, -1 when the read fails.
ssize_t ReadSome(int descriptor, char* bytes, std::size_t count);

// Reads exactly Count bytes, going on after short and interrupted reads; false when a read fails
// or the file ends first.
bool ReadExactly(int descriptor, char* bytes, std::size_t count);

// A folder opened for listing; nullptr when it cannot be opened.
DIR* OpenFolder(const std::string& path);

// fstatat(2) of a name in the open folder fd of path folder; -1 with errno EACCES in a folder a
// test made unsearchable.
int StatEntry(const std::string& folder, int fd, const char* name, struct stat& status, int flags);

// The last name of a path, trailing "/" ignored ("" for "/").
std::string_view LastName(std::string_view path);

// The attribute bits of an entry: folder for a directory, hidden for a name starting with ".",
// read-only when its owner cannot write it; no other bit is ever set here.
std::int32_t AttributesFromStat(const struct stat& status, std::string_view name);

// Test hooks: from now on, opening exactly this path fails as if access were denied.
namespace testhooks {
// While set, OpenBeneath walks one name at a time as on a kernel without openat2.
void ResolveByWalking(bool Walk);
void FailOpenOf(const std::string& path);
// From now on, the entries of exactly this folder can be named but not looked at, as in a folder
// that may be read but not searched.
void FailSearchOf(const std::string& folder);
// Forgets both kinds of fault.
void ClearOpenFaults();
// From now on, file times set by the library reach the file system clamped to this range, as a
// file system that cannot hold others stores them; ClearStoredTimeLimits ends it.
void LimitStoredTimes(std::time_t Earliest, std::time_t Latest);
void ClearStoredTimeLimits();
} // namespace testhooks

// A file time as the file system is asked to store it (a test may clamp it, see
// testhooks::LimitStoredTimes).
std::time_t TimeToStore(std::time_t Seconds);

} // namespace QvFileSystem
