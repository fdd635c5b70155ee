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
#include "platform/core/QuotePath.h"

namespace QvFileSystem {

namespace {

const std::string Source = "FileStream";

// Lines are read ahead through a buffer of this size.
constexpr std::int64_t BufferSize = 64 * 1024;
// A line that cannot be read to its end still counts as consumed what it read in whole blocks
// of this size, as reading it block by block would have left it.
constexpr std::int64_t LineBlock = 1024;

// Reads up to Count bytes at Offset without moving the file's position; fewer when the file
// ends first (it may have been cut short since it was opened) or a read fails.
std::int64_t ReadAt(int file, std::int64_t Offset, std::int64_t Count, char* Into) {
    std::int64_t got = 0;
    while (got < Count) {
        const ssize_t n = pread(file, Into + got, static_cast<std::size_t>(Count - got),
                                static_cast<off_t>(Offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    return got;
}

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
    DropBuffer();
}

std::shared_ptr<FileStreamResult> FileStream::OpenReadStream(const std::string& Path,
                                                             const platform::Variant& Options) {
    if (!Options.IsMissing())
        RaiseLibraryError(ArgumentReserved, Source);
    mResult->Clear();
    CloseStream();
    if (!CanOpenForInput(Path)) {
        Fail(platform::QuotePath(Path) + " doesn't exist.");
        return mResult;
    }
    const int fd = OpenRegularFile(Path, O_RDONLY, LOCK_SH);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0) {
        if (fd >= 0)
            close(fd);
        Fail("File " + platform::QuotePath(Path) + " could not be opened for reading.");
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
        Fail(platform::QuotePath(Path) + " doesn't exist and won't be created.");
        return mResult;
    }
    const bool append = Method == qvfsFileStreamOpenMethodAppend;
    const int fd = OpenRegularFile(Path, O_WRONLY | O_CREAT | (append ? O_APPEND : 0), LOCK_EX);
    // Emptied only once the lock is ours, so a file in use elsewhere is never cut short.
    if (fd < 0 || (!append && ftruncate(fd, 0) != 0)) {
        if (fd >= 0)
            close(fd);
        Fail("File " + platform::QuotePath(Path) + " could not be opened for writing.");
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
    if (count <= 0)
        return mResult;
    std::string text(static_cast<std::size_t>(count), '\0');
    if (ReadAt(mFile, mProcessedBytes, count, text.data()) != count) {
        Fail("Failed to read from stream.");
        return mResult;
    }
    mProcessedBytes += count;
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
    if (!WriteAll(mFile, Value, &written)) {
        if (written > 0 && end >= 0 && ftruncate(mFile, end) == 0)
            lseek(mFile, end, SEEK_SET);
        Fail("Failed to write to stream.");
        return mResult;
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
    // The bytes from start up to scanned belong to the line: they hold no break.
    std::int64_t scanned = start;
    // A CR or LF ends the buffer and may be the first half of a pair: the buffer must then
    // show the byte after it too.
    bool halfBreak = false;
    while (scanned < mTotalBytes) {
        const std::int64_t bufferEnd = mBufferAt + static_cast<std::int64_t>(mBuffer.size());
        if ((halfBreak || scanned < mBufferAt || scanned >= bufferEnd) &&
            !FillBuffer(scanned, halfBreak ? 2 : 1)) {
            mResult->SetValue({});
            mProcessedBytes = start + (scanned - start) / LineBlock * LineBlock;
            Fail("An error occured reading from the stream.");
            return mResult;
        }
        const std::string_view rest =
            std::string_view(mBuffer).substr(static_cast<std::size_t>(scanned - mBufferAt));
        const bool atEnd = mBufferAt + static_cast<std::int64_t>(mBuffer.size()) >= mTotalBytes;
        const LineBreak found = FindLineBreak(rest, 0, atEnd);
        mResult->AppendValue(rest.substr(0, found.At));
        scanned += static_cast<std::int64_t>(found.At);
        if (found.Length != 0) {
            mProcessedBytes = scanned + static_cast<std::int64_t>(found.Length);
            mTrailingBreak = mProcessedBytes >= mTotalBytes;
            return mResult;
        }
        halfBreak = found.At < rest.size();
    }
    mProcessedBytes = mTotalBytes; // no break: the rest of the file is the line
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

bool FileStream::FillBuffer(std::int64_t Offset, std::int64_t Least) {
    const std::int64_t wanted = std::min(BufferSize, mTotalBytes - Offset);
    mBuffer.resize(static_cast<std::size_t>(std::max<std::int64_t>(wanted, 0)));
    // What was read before a file cut short or a failing read still serves.
    const std::int64_t got = ReadAt(mFile, Offset, wanted, mBuffer.data());
    mBuffer.resize(static_cast<std::size_t>(got));
    mBufferAt = Offset;
    return got >= Least;
}

void FileStream::DropBuffer() {
    std::string().swap(mBuffer);
    mBufferAt = 0;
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
