#include "sumvale/model/files/FileNumbers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "filesystem/FileAccess.h"
#include "filesystem/LineBreaks.h"

namespace Sumvale {

namespace {

struct OpenTextFile {
    int Descriptor = -1;
    std::string Path;
    std::string Buffer; // read ahead, from Position on not yet handed out
    std::size_t Position = 0;
    bool AtEnd = false;

    ~OpenTextFile() { ::close(Descriptor); }
};

std::mutex gTableLock;
std::vector<std::unique_ptr<OpenTextFile>> gTable; // number n is gTable[n - 1]
std::set<std::pair<FileOperation, std::string>> gFaults;

std::int32_t Register(int descriptor, const std::string& path) {
    auto file = std::make_unique<OpenTextFile>();
    file->Descriptor = descriptor;
    file->Path = path;
    std::lock_guard lock(gTableLock);
    for (std::size_t i = 0; i < gTable.size(); ++i) {
        if (!gTable[i]) {
            gTable[i] = std::move(file);
            return static_cast<std::int32_t>(i + 1);
        }
    }
    gTable.push_back(std::move(file));
    return static_cast<std::int32_t>(gTable.size());
}

OpenTextFile* Find(std::int32_t number) {
    std::lock_guard lock(gTableLock);
    if (number < 1 || static_cast<std::size_t>(number) > gTable.size())
        return nullptr;
    return gTable[static_cast<std::size_t>(number - 1)].get();
}

// Reads more of the file into the buffer; false on a read error.
bool Fill(OpenTextFile& file) {
    if (FileFaultInjected(FileOperation::Read, file.Path))
        return false;
    file.Buffer.erase(0, file.Position);
    file.Position = 0;
    char block[65536];
    const ssize_t got = QvFileSystem::ReadSome(file.Descriptor, block, sizeof block);
    if (got < 0)
        return false;
    if (got == 0)
        file.AtEnd = true;
    file.Buffer.append(block, static_cast<std::size_t>(got));
    return true;
}

// Cuts the file back to where a failed write began, so that the file holds whole lines only.
void TakeBackPartialWrite(int descriptor, off_t end, std::size_t written) {
    if (written > 0 && ::ftruncate(descriptor, end) != 0)
        return; // then the next line at least starts on a line of its own
}

} // namespace

bool FileFaultInjected(FileOperation operation, const std::string& path) {
    std::lock_guard lock(gTableLock);
    return !gFaults.empty() && gFaults.count({operation, path}) > 0;
}

namespace testhooks {

void FailFileOperation(FileOperation operation, const std::string& path) {
    std::lock_guard lock(gTableLock);
    gFaults.insert({operation, path});
}

void ClearFileFaults() {
    std::lock_guard lock(gTableLock);
    gFaults.clear();
}

} // namespace testhooks

int OpenOwnFile(int Folder, const std::string& Name, int Flags, struct stat* Status) {
    const int descriptor =
        ::openat(Folder, Name.c_str(), Flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return -1;
    struct stat own {};
    struct stat& status = Status != nullptr ? *Status : own;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        errno = EINVAL;
        return -1;
    }
    return descriptor;
}

std::int32_t OpenForInput(const std::string& Path) {
    if (FileFaultInjected(FileOperation::OpenInput, Path))
        return 0;
    // The lock comes later, when the caller asks for it (LockFileNumber).
    return AdoptFileNumber(OpenOwnFile(AT_FDCWD, Path, O_RDONLY), Path);
}

std::int32_t AdoptFileNumber(int Descriptor, const std::string& Path) {
    return Descriptor < 0 ? 0 : Register(Descriptor, Path);
}

std::int32_t OpenForAppend(const std::string& Path, bool Create) {
    if (!Create && ::access(Path.c_str(), F_OK) != 0)
        return 0;
    if (FileFaultInjected(FileOperation::OpenAppend, Path))
        return 0;
    // Opened for reading too where that is allowed, so that PrintLine sees how the file ends.
    const int flags = O_APPEND | (Create ? O_CREAT : 0);
    int descriptor = OpenOwnFile(AT_FDCWD, Path, O_RDWR | flags);
    if (descriptor < 0 && errno == EACCES)
        descriptor = OpenOwnFile(AT_FDCWD, Path, O_WRONLY | flags);
    return AdoptFileNumber(descriptor, Path);
}

int FileNumberDescriptor(std::int32_t FileNumber) {
    const OpenTextFile* file = Find(FileNumber);
    return file ? file->Descriptor : -1;
}

void CloseFileNumber(std::int32_t& FileNumber) {
    if (FileNumber == 0)
        return;
    std::unique_ptr<OpenTextFile> file;
    {
        std::lock_guard lock(gTableLock);
        if (FileNumber > 0 && static_cast<std::size_t>(FileNumber) <= gTable.size())
            file = std::move(gTable[static_cast<std::size_t>(FileNumber - 1)]);
    }
    FileNumber = 0;
}

bool CanWriteFile(const std::string& Path) {
    std::int32_t number = OpenForAppend(Path, true);
    bool opened = number != 0;
    CloseFileNumber(number);
    return opened;
}

LineInputResult LineInput(std::int32_t FileNumber, std::string& Line) {
    OpenTextFile* file = Find(FileNumber);
    if (!file)
        return LineInputResult::Failed;
    // What was searched already holds no break: a long line is not searched again per read.
    std::size_t searched = 0;
    for (;;) {
        const QvFileSystem::LineBreak found =
            QvFileSystem::FindLineBreak(file->Buffer, file->Position + searched, file->AtEnd);
        if (found.Length != 0) {
            Line.assign(file->Buffer, file->Position, found.At - file->Position);
            file->Position = found.At + found.Length;
            return LineInputResult::Line;
        }
        if (file->AtEnd) {
            if (file->Position >= file->Buffer.size())
                return LineInputResult::EndOfFile;
            Line.assign(file->Buffer, file->Position);
            file->Position = file->Buffer.size();
            return LineInputResult::Line;
        }
        searched = found.At - file->Position;
        if (!Fill(*file))
            return LineInputResult::Failed;
    }
}

bool PrintLine(std::int32_t FileNumber, const std::string& Text) {
    OpenTextFile* file = Find(FileNumber);
    if (!file || FileFaultInjected(FileOperation::Write, file->Path))
        return false;
    // The line starts on a line of its own, also after a file edited by hand or cut short
    // without its last line break: glued to that line, both would be lost to a reader.
    const off_t end = ::lseek(file->Descriptor, 0, SEEK_END);
    if (end < 0)
        return false;
    char last = '\n';
    if (end > 0 && ::pread(file->Descriptor, &last, 1, end - 1) != 1)
        last = '\n'; // a file that cannot be read back is written to as it stands
    std::string line = last == '\r' || last == '\n' ? Text : "\r\n" + Text;
    line += "\r\n";
    std::size_t done = 0;
    if (QvFileSystem::WriteAll(file->Descriptor, line, &done))
        return true;
    TakeBackPartialWrite(file->Descriptor, end, done);
    return false;
}

bool LockFileNumber(std::int32_t FileNumber, bool Exclusive) {
    OpenTextFile* file = Find(FileNumber);
    if (!file)
        return false;
    int result;
    do {
        result = ::flock(file->Descriptor, Exclusive ? LOCK_EX : LOCK_SH);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

} // namespace Sumvale
