// Text files opened by number, as the helper module and the perfect-file cache use them: a
// number from 1 names an open file until it is closed, 0 names none, and the lowest free number
// is taken. Lines are written with CR LF; a line read ends at CR LF, LF CR, CR or LF.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace Sumvale {

// Opens a file that the program keeps for itself (the perfect-file cache's index and lists) as
// every routine here opens one: a symbolic link is never followed (a link named like the file
// would have its lines written to a file elsewhere) and only a regular file is kept; a FIFO never
// blocks the open. Folder is the descriptor of the folder Name stands in, or AT_FDCWD with Name a
// whole path; the file's status goes to Status when one is given. -1 on failure, with errno
// saying why (ELOOP for a link, ENOENT for a missing file, EEXIST for one that O_EXCL refuses).
int OpenOwnFile(int Folder, const std::string& Name, int Flags, struct stat* Status = nullptr);

// 0 when the file cannot be opened for reading (missing, not a regular file, a link, refused).
// Every byte is read as it stands, a byte-order mark at the start included.
std::int32_t OpenForInput(const std::string& Path);
// A number for a descriptor opened elsewhere, for reading or appending (Path names it in faults);
// the number owns the descriptor from now on. 0 for a descriptor below 0, so that an open that
// failed can be passed on as it is.
std::int32_t AdoptFileNumber(int Descriptor, const std::string& Path);
// 0 without trying when the file is missing and Create is false; a missing file is created
// empty when Create is true. 0 for a link or anything but a regular file.
std::int32_t OpenForAppend(const std::string& Path, bool Create);
// The descriptor an open number reads or writes through, -1 for none: for a caller that must
// look at the open file or move where it is read.
int FileNumberDescriptor(std::int32_t FileNumber);
// Closes a non-zero number, ignoring errors, and sets it to 0.
void CloseFileNumber(std::int32_t& FileNumber);
// Closes a file number when it goes out of scope, on every path out of a routine.
struct FileNumberGuard {
    std::int32_t Number;
    ~FileNumberGuard() { CloseFileNumber(Number); }
};
// Opens the file for appending (creating it empty when missing) and closes it at once.
bool CanWriteFile(const std::string& Path);

enum class LineInputResult { Line, EndOfFile, Failed };

// Reads the next line of a file opened for input.
LineInputResult LineInput(std::int32_t FileNumber, std::string& Line);
// Appends Text and CR LF to a file opened for appending, in one write.
bool PrintLine(std::int32_t FileNumber, const std::string& Text);
// Waits for an advisory lock on the open file, shared or exclusive; it is released when the
// number is closed. Copies of the program running at once use it to share the cache's files.
bool LockFileNumber(std::int32_t FileNumber, bool Exclusive);

enum class FileOperation {
    OpenInput,
    Read, // reading more of the file fails
    OpenAppend,
    Write,
    CreateFolder,
    RemoveFolder,
    Delete,
    Move,       // MoveFileNoReplace of that source fails
    SyncFolder, // syncing that folder (with its closing '/') fails
};

// Reports a fault that a test asked for; the model's file operations consult it first.
bool FileFaultInjected(FileOperation Operation, const std::string& Path);

// Test hooks: tests run as root, where permissions cannot make an operation fail.
namespace testhooks {
// From now on, that operation on exactly that path fails.
void FailFileOperation(FileOperation Operation, const std::string& Path);
void ClearFileFaults();
} // namespace testhooks

} // namespace Sumvale
