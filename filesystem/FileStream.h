// A file held open for reading, as chunks or as text lines ending in any of four line breaks,
// or for writing, as chunks or as lines ending in one of three styles. Every operation reports
// through the stream's one result object; failures are recorded there and raised as error 27
// unless the caller has switched raising off on its record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "filesystem/FileStreamResult.h"
#include "platform/core/Variant.h"

namespace QvFileSystem {

enum QvFileStreamModeConstants : std::int32_t {
    qvfsFileStreamModeNone = 0,
    qvfsFileStreamModeRead = 1,
    qvfsFileStreamModeWrite = 2,
};

enum QvFileStreamOpenMethodConstants : std::int32_t {
    qvfsFileStreamOpenMethodNone = 0,
    qvfsFileStreamOpenMethodAppend = 1,
    qvfsFileStreamOpenMethodOverwrite = 2,
};

enum QvFileStreamEndOfLineStyleConstants : std::int32_t {
    qvfsFileStreamEndOfLineStyleDefault = 0,
    qvfsFileStreamEndOfLineStyleWindows = 1,
    qvfsFileStreamEndOfLineStyleUNIX = 2,
    qvfsFileStreamEndOfLineStyleMacintosh = 3,
};

class FileStream {
public:
    FileStream() = default;
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    void CloseStream();
    // Reading takes a shared lock, writing an exclusive one; a lock held elsewhere fails the open.
    std::shared_ptr<FileStreamResult>
    OpenReadStream(const std::string& Path,
                   const platform::Variant& Options = platform::Variant::Missing());
    std::shared_ptr<FileStreamResult>
    OpenWriteStream(const std::string& Path,
                    QvFileStreamOpenMethodConstants Method = qvfsFileStreamOpenMethodOverwrite,
                    bool Create = true,
                    const platform::Variant& Options = platform::Variant::Missing());
    bool EndOfStream();
    std::int64_t ProcessedBytes() const { return mProcessedBytes; }
    std::int64_t TotalBytes() const { return mTotalBytes; }
    QvFileStreamModeConstants Mode() const { return mMode; }
    bool IsStreamOpen() const { return mFile >= 0; }
    std::shared_ptr<FileStreamResult> ReadChunk(std::int64_t Bytes = 32768);
    std::shared_ptr<FileStreamResult> WriteChunk(const std::string& Value);
    const std::shared_ptr<FileStreamResult>& Result() const { return mResult; }
    std::shared_ptr<FileStreamResult> WriteText(
        const std::string& Value,
        QvFileStreamEndOfLineStyleConstants EndOfLineStyle = qvfsFileStreamEndOfLineStyleDefault);
    std::shared_ptr<FileStreamResult> ReadLine(std::int32_t Lines = 1);
    // 1-based: the next byte to read.
    std::int64_t Position() const { return mProcessedBytes + 1; }
    void SetPosition(std::int64_t NewPosition);
    std::shared_ptr<FileStreamResult> WriteLine(
        const std::string& Value,
        QvFileStreamEndOfLineStyleConstants EndOfLineStyle = qvfsFileStreamEndOfLineStyleDefault);
    QvFileStreamEndOfLineStyleConstants EndOfLineStyle() const { return mEndOfLineStyle; }
    void SetEndOfLineStyle(QvFileStreamEndOfLineStyleConstants Value);

private:
    static bool CanOpenForInput(const std::string& Path);
    // Makes the read-ahead buffer start at Offset and hold what the file has there, up to a
    // buffer's worth; false when fewer than Least bytes could be read.
    bool FillBuffer(std::int64_t Offset, std::int64_t Least);
    void DropBuffer();
    // Records the failure on the result and raises it unless the record's RaiseRuntime is off.
    void Fail(const std::string& Description);
    // Records the failure of an operation that needs a stream open in Mode; false when it did.
    bool FailUnlessOpenFor(QvFileStreamModeConstants Mode);

    QvFileStreamModeConstants mMode = qvfsFileStreamModeNone;
    std::int64_t mProcessedBytes = 0;
    std::int64_t mTotalBytes = 0;
    std::shared_ptr<FileStreamResult> mResult = std::make_shared<FileStreamResult>();
    QvFileStreamEndOfLineStyleConstants mEndOfLineStyle = qvfsFileStreamEndOfLineStyleWindows;
    int mFile = -1;
    bool mTrailingBreak = false;
    // Lines are read through this buffer: one read serves many lines. It holds the bytes of the
    // file from mBufferAt on; reads never move the file's own position (pread).
    std::string mBuffer;
    std::int64_t mBufferAt = 0;
};

} // namespace QvFileSystem
