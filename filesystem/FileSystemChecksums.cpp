// The checksum members of the global functions: whole-file MD5 and CRC-32 with progress and
// cancel, and the conversions between digests and their hexadecimal texts.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <memory>
#include <optional>

#include "filesystem/CRCGenerator.h"
#include "filesystem/FileAccess.h"
#include "filesystem/FileStatus.h"
#include "filesystem/FileSystemFunctions.h"
#include "filesystem/LibraryErrors.h"
#include "filesystem/MD5Generator.h"
#include "filesystem/modMain.h"
#include "platform/core/AsciiText.h"
#include "platform/core/DigestText.h"

namespace QvFileSystem {

namespace {

constexpr auto ChunkSize = static_cast<std::size_t>(WholeFileChunkBytes);
constexpr std::size_t MD5Digits = 32;
constexpr std::size_t CRCDigits = 8;

[[noreturn]] void Raise(LibraryError error) {
    RaiseLibraryError(error, "FileSystemFunctions");
}

// A file that cannot be opened or read, or that ends before its length has been read.
struct ReadFailure {};

// Opens a regular file for reading, under a shared lock, and gives its status; anything else
// (a folder, a FIFO, a device) is no file and is never read, so nothing blocks, and a file that
// a writer holds for its exclusive use is locked.
int OpenForHashing(const std::string& path, struct stat& status) {
    const int file = OpenRegularFile(path, O_RDONLY, LOCK_SH, 0666, &status);
    if (file < 0)
        throw ReadFailure{};
    return file;
}

// Whether the open file's length or modification time differ from what they were.
bool ChangedSince(int file, const struct stat& opened) {
    struct stat now {};
    return ::fstat(file, &now) != 0 || now.st_size != opened.st_size ||
           now.st_mtim.tv_sec != opened.st_mtim.tv_sec ||
           now.st_mtim.tv_nsec != opened.st_mtim.tv_nsec;
}

// Closes the file on every way out.
struct FileNumberGuard {
    int number;
    ~FileNumberGuard() { CloseFileNumber(number); }
};

// The progress object tells of the open file until it is closed, on every way out.
struct OpenedFileShown {
    FileStatus* status;
    ~OpenedFileShown() {
        if (status != nullptr)
            status->SetOpenedFile(-1, 0);
    }
};

// Hashes an open file whole, in chunks; no result when the status was cancelled.
template <typename Generator>
std::optional<platform::Variant> HashOpenFile(int file, std::int64_t length, FileStatus* status) {
    // Read-ahead matters only for a file of several chunks; a small one costs the call alone.
    if (length > static_cast<std::int64_t>(ChunkSize))
        posix_fadvise(file, 0, 0, POSIX_FADV_SEQUENTIAL);
    Generator generator;
    if (status != nullptr) {
        status->SetTotalBytes(length);
        status->RaiseStarted();
        if (status->Cancelled())
            return std::nullopt;
    }
    generator.Reset();
    const auto buffer = std::make_unique_for_overwrite<unsigned char[]>(ChunkSize);
    for (std::int64_t processed = 0; processed < length;) {
        const auto count =
            static_cast<std::size_t>(std::min<std::int64_t>(ChunkSize, length - processed));
        if (!ReadExactly(file, reinterpret_cast<char*>(buffer.get()), count))
            throw ReadFailure{};
        generator.ProcessBytes(buffer.get(), count);
        processed += static_cast<std::int64_t>(count);
        if (status != nullptr) {
            status->SetProcessedBytes(processed);
            status->RaiseProgress();
            if (status->Cancelled())
                return std::nullopt;
        }
    }
    if (status != nullptr)
        status->RaiseFinished();
    return generator.Value();
}

template <typename Generator>
platform::Variant HashFile(const std::string& Path, const std::shared_ptr<FileStatus>& Status,
                           const platform::Variant& Options) {
    if (!Options.IsMissing())
        Raise(ArgumentReserved);
    // Held here so that a handler dropping the caller's reference cannot end it mid-task.
    const std::shared_ptr<FileStatus> status = Status; // NOLINT(performance-unnecessary-copy-*)
    if (status) {
        status->SetCancelled(false);
        status->SetPath(Path);
        status->SetProcessedBytes(0);
        status->SetTotalBytes(0);
        status->SetOpenedModified(0, 0);
        status->SetChangedWhileRead(true);
    }
    std::optional<platform::Variant> result;
    try {
        struct stat opened {};
        FileNumberGuard file{OpenForHashing(Path, opened)};
        const OpenedFileShown shown{status.get()};
        if (status) {
            status->SetOpenedModified(opened.st_mtim.tv_sec,
                                      static_cast<std::int32_t>(opened.st_mtim.tv_nsec));
            status->SetOpenedFile(file.number, opened.st_dev);
        }
        result = HashOpenFile<Generator>(file.number, opened.st_size, status.get());
        if (status)
            status->SetChangedWhileRead(ChangedSince(file.number, opened));
    } catch (...) {
        // Whatever went wrong (the file, the hash library, a handler), the task failed.
        Raise(TaskFailed);
    }
    if (!result)
        Raise(TaskCancelled);
    return *result;
}

// The bytes of a checksum text: fewer digits than the checksum has are its leading zeros left
// out; more are refused, or without IgnoreExtra cut after the checksum's own.
template <std::size_t Size>
std::array<std::uint8_t, Size> ChecksumBytes(const std::string& Value, bool IgnoreExtra) {
    const auto digits = platform::ReadDigestDigits<Size>(Value);
    if (!digits || (digits->Count > 2 * Size && !IgnoreExtra))
        Raise(InvalidChecksumFormat);
    return digits->Bytes;
}

void CheckDigestBounds(const platform::ByteArray& Value) {
    if (Value.LowerBound != 0 || Value.UpperBound() != 15)
        Raise(InvalidChecksumFormat);
}

void RefuseIgnoreExtra(bool IgnoreExtra) {
    if (IgnoreExtra)
        Raise(ArgumentReserved);
}

} // namespace

platform::Variant FileSystemFunctions::PathCRC(const std::string& Path,
                                               const std::shared_ptr<FileStatus>& Status,
                                               const platform::Variant& Options) {
    return HashFile<CRCGenerator>(Path, Status, Options);
}

platform::Variant FileSystemFunctions::PathMD5(const std::string& Path,
                                               const std::shared_ptr<FileStatus>& Status,
                                               const platform::Variant& Options) {
    return HashFile<MD5Generator>(Path, Status, Options);
}

platform::ByteArray FileSystemFunctions::MD5StringToBytes(const std::string& Value,
                                                          bool IgnoreExtra) {
    const auto digest = ChecksumBytes<MD5Digits / 2>(Value, IgnoreExtra);
    platform::ByteArray bytes;
    bytes.Bytes.assign(digest.begin(), digest.end());
    return bytes;
}

bool FileSystemFunctions::MD5Compare(const platform::ByteArray& First,
                                     const platform::ByteArray& Second, bool IgnoreExtra) {
    RefuseIgnoreExtra(IgnoreExtra);
    CheckDigestBounds(First);
    CheckDigestBounds(Second);
    return First.Bytes == Second.Bytes;
}

std::string FileSystemFunctions::MD5BytesToString(const platform::ByteArray& Value,
                                                  bool IgnoreExtra) {
    RefuseIgnoreExtra(IgnoreExtra);
    CheckDigestBounds(Value);
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * Value.Bytes.size());
    for (std::uint8_t byte : Value.Bytes) {
        text += Digits[byte >> 4];
        text += Digits[byte & 15];
    }
    return text;
}

std::string FileSystemFunctions::CRCLongToString(std::int32_t Value) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%X", std::bit_cast<std::uint32_t>(Value));
    return PadLeft(digits, "0", CRCDigits);
}

std::int32_t FileSystemFunctions::CRCStringToLong(const std::string& Value, bool IgnoreExtra) {
    const auto bytes = ChecksumBytes<CRCDigits / 2>(Value, IgnoreExtra);
    std::uint32_t value = 0;
    for (std::uint8_t byte : bytes)
        value = value << 8 | byte;
    return std::bit_cast<std::int32_t>(value);
}

} // namespace QvFileSystem
