#include "filesystem/FileStream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "filesystem/FileAccess.h"
#include "filesystem/LibraryErrors.h"
#include "filesystem/LineBreaks.h"
#include "filesystem/QuotePath.h"

namespace QvFileSystem {

namespace {

const std::string Source = "FileStream";

// ReadLine reads ahead this much at a time and seeks back after the line.
constexpr std::int64_t LineBlock = 1024;

} // namespace

FileStream::~FileStream() {
    if (mFile >= 0)
        close(mFile);
}

void FileStream::CloseStream() {
    mResult->Clear();
    if (mFile >= 0)
        close(mFile); // nothing is written on close, so its failure loses nothing
    mFile = -1;
    mMode = qvfsFileStreamModeNone;
    mProcessedBytes = 0;
    mTotalBytes = 0;
    mTrailingBreak = false;
}

std::shared_ptr<FileStreamResult> FileStream::OpenReadStream(const std::string& Path,
                                                             const platform::Variant& Options) {
    if (!Options.IsMissing())
        RaiseLibraryError(ArgumentReserved, Source);
    mResult->Clear();
    CloseStream();
    if (!CanOpenForInput(Path)) {
        Fail(QuotePath(Path) + " doesn't exist.");
        return mResult;
    }
    const int fd = OpenRegularFile(Path, O_RDONLY, LOCK_SH);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0) {
        if (fd >= 0)
            close(fd);
        Fail("File " + QuotePath(Path) + " could not be opened for reading.");
        return mResult;
    }
    mFile = fd;
    mTotalBytes = status.st_size;
    mMode = qvfsFileStreamModeRead;
    return mResult;
}

std::shared_ptr<FileStreamResult>
FileStream::OpenWriteStream(const std::string& Path, QvFileStreamOpenMethodConstants Method,
                            bool Create, const platform::Variant& Options) {
    if (!Options.IsMissing())
        RaiseLibraryError(ArgumentReserved, Source);
    if (Method != qvfsFileStreamOpenMethodAppend && Method != qvfsFileStreamOpenMethodOverwrite)
        RaiseLibraryError(InvalidEnumeration, Source);
    mResult->Clear();
    CloseStream();
    if (!Create && !CanOpenForInput(Path)) {
        Fail(QuotePath(Path) + " doesn't exist and won't be created.");
        return mResult;
    }
    const bool append = Method == qvfsFileStreamOpenMethodAppend;
    const int fd = OpenRegularFile(Path, O_WRONLY | O_CREAT | (append ? O_APPEND : 0), LOCK_EX);
    // Emptied only once the lock is ours, so a file in use elsewhere is never cut short.
    if (fd < 0 || (!append && ftruncate(fd, 0) != 0)) {
        if (fd >= 0)
            close(fd);
        Fail("File " + QuotePath(Path) + " could not be opened for writing.");
        return mResult;
    }
    mFile = fd;
    mMode = qvfsFileStreamModeWrite;
    return mResult;
}

bool FileStream::EndOfStream() {
    if (mMode != qvfsFileStreamModeRead) {
        Fail(IsStreamOpen()
                 ? "You can only check for the end of a stream with a binary read stream."
                 : "The stream must be opened before attempting to check for the end of the "
                   "stream.");
        return true;
    }
    const bool atEnd = mProcessedBytes >= mTotalBytes && !mTrailingBreak;
    mTrailingBreak = false;
    return atEnd;
}

std::shared_ptr<FileStreamResult> FileStream::ReadChunk(std::int64_t Bytes) {
    mResult->Clear();
    if (!FailUnlessOpenFor(qvfsFileStreamModeRead))
        return mResult;
    mTrailingBreak = false;
    const std::int64_t count = std::min(Bytes, mTotalBytes - mProcessedBytes);
    std::string text;
    if (count > 0 && !ReadRaw(count, text)) {
        Fail("Failed to read from stream.");
        return mResult;
    }
    mResult->SetValue(std::move(text));
    return mResult;
}

std::shared_ptr<FileStreamResult> FileStream::WriteChunk(const std::string& Value) {
    mResult->Clear();
    if (!FailUnlessOpenFor(qvfsFileStreamModeWrite))
        return mResult;
    // The stream only ever adds at the end of a file it holds alone. A write that fails part way
    // is taken back, so that the file holds what the counts say and a later line is not glued
    // to the remains of a failed one.
    const off_t end = lseek(mFile, 0, SEEK_END);
    std::size_t written = 0;
    while (written < Value.size()) {
        const ssize_t n = write(mFile, Value.data() + written, Value.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (written > 0 && end >= 0 && ftruncate(mFile, end) == 0)
                lseek(mFile, end, SEEK_SET);
            Fail("Failed to write to stream.");
            return mResult;
        }
        written += static_cast<std::size_t>(n);
    }
    mProcessedBytes += static_cast<std::int64_t>(Value.size());
    mTotalBytes = mProcessedBytes;
    return mResult;
}

std::shared_ptr<FileStreamResult>
FileStream::WriteText(const std::string& Value,
                      QvFileStreamEndOfLineStyleConstants EndOfLineStyle) {
    return WriteLine(Value, EndOfLineStyle);
}

std::shared_ptr<FileStreamResult> FileStream::ReadLine(std::int32_t Lines) {
    if (Lines != 1)
        RaiseLibraryError(ArgumentReserved, Source);
    mResult->Clear();
    if (!FailUnlessOpenFor(qvfsFileStreamModeRead))
        return mResult;
    mTrailingBreak = false;
    const std::int64_t start = mProcessedBytes;
    std::string buffer;
    // The search goes on where the last one stopped: searching the whole buffer again after
    // every block would take hours on a long file without a break.
    LineBreak found;
    while (found.Length == 0 && start + static_cast<std::int64_t>(buffer.size()) < mTotalBytes) {
        std::string block;
        if (!ReadRaw(LineBlock, block)) {
            Fail("An error occured reading from the stream.");
            return mResult;
        }
        buffer += block;
        found = FindLineBreak(buffer, found.At,
                              start + static_cast<std::int64_t>(buffer.size()) >= mTotalBytes);
    }
    std::string line;
    if (found.Length == 0) {
        line = std::move(buffer);
        mProcessedBytes = mTotalBytes;
    } else {
        line = buffer.substr(0, found.At);
        mProcessedBytes = start + static_cast<std::int64_t>(found.At + found.Length);
        mTrailingBreak = mProcessedBytes >= mTotalBytes;
    }
    if (!SeekOrRestore(mProcessedBytes + 1)) {
        mProcessedBytes = start;
        SeekOrRestore(start + 1);
        Fail("An error occured seeking to a position in the stream.");
        return mResult;
    }
    mResult->SetValue(std::move(line));
    return mResult;
}

void FileStream::SetPosition(std::int64_t NewPosition) {
    mResult->Clear();
    if (!FailUnlessOpenFor(qvfsFileStreamModeRead))
        return;
    if (NewPosition < 1 || NewPosition - 1 > mTotalBytes) {
        Fail("Invalid seek position specfied.");
        return;
    }
    if (!SeekOrRestore(NewPosition)) {
        SeekOrRestore(mProcessedBytes + 1);
        Fail("An error occured seeking to a position in the stream.");
        return;
    }
    mProcessedBytes = NewPosition - 1;
}

std::shared_ptr<FileStreamResult>
FileStream::WriteLine(const std::string& Value,
                      QvFileStreamEndOfLineStyleConstants EndOfLineStyle) {
    if (EndOfLineStyle == qvfsFileStreamEndOfLineStyleDefault)
        EndOfLineStyle = mEndOfLineStyle;
    switch (EndOfLineStyle) {
    case qvfsFileStreamEndOfLineStyleWindows:
        return WriteChunk(Value + "\r\n");
    case qvfsFileStreamEndOfLineStyleUNIX:
        return WriteChunk(Value + "\n");
    case qvfsFileStreamEndOfLineStyleMacintosh:
        return WriteChunk(Value + "\r");
    default:
        RaiseLibraryError(InvalidEnumeration, Source);
    }
}

void FileStream::SetEndOfLineStyle(QvFileStreamEndOfLineStyleConstants Value) {
    if (Value < qvfsFileStreamEndOfLineStyleWindows ||
        Value > qvfsFileStreamEndOfLineStyleMacintosh)
        RaiseLibraryError(InvalidEnumeration, Source);
    mEndOfLineStyle = Value;
}

bool FileStream::CanOpenForInput(const std::string& Path) {
    const int fd = OpenRegularFile(Path, O_RDONLY, LOCK_SH);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

bool FileStream::ReadRaw(std::int64_t Count, std::string& Text) {
    if (mFile < 0 || mMode != qvfsFileStreamModeRead)
        return false;
    Count = std::min(Count, mTotalBytes - mProcessedBytes);
    Text.clear();
    if (Count <= 0)
        return true;
    Text.resize(static_cast<std::size_t>(Count));
    std::size_t got = 0;
    while (got < Text.size()) {
        const ssize_t n = read(mFile, Text.data() + got, Text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) { // a file cut short since it was opened fails like a read error
            Text.clear();
            SeekOrRestore(mProcessedBytes + 1);
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    mProcessedBytes += Count;
    return true;
}

bool FileStream::SeekOrRestore(std::int64_t Position) {
    return lseek(mFile, static_cast<off_t>(Position - 1), SEEK_SET) >= 0;
}

void FileStream::Fail(const std::string& Description) {
    const auto& record = mResult->Error();
    record->SetOccured(true);
    record->SetDescription(Description);
    record->Raise(true);
}

bool FileStream::FailUnlessOpenFor(QvFileStreamModeConstants Mode) {
    if (mMode == Mode)
        return true;
    const bool reading = Mode == qvfsFileStreamModeRead;
    if (!IsStreamOpen())
        Fail(reading ? "The stream must be opened before attempting to read from it."
                     : "Stream must be opened.");
    else
        Fail(reading ? "You can only read from a read stream."
                     : "You can only write to a write stream.");
    return false;
}

} // namespace QvFileSystem
