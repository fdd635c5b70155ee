// Progress and cancel of one whole-file task at a time; one object serves any number of files.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "platform/core/Event.h"

namespace QvFileSystem {

// The unit in which the whole-file tasks read, report progress and test for a cancel: a file of
// n bytes gets one Progress event for each started unit of it.
inline constexpr std::int64_t WholeFileChunkBytes = 65536;

class FileStatus {
public:
    // Only sets Cancelled; the running task stops at its next test, before reading on.
    void Cancel() { mCancelled = true; }
    bool Cancelled() const { return mCancelled; }
    std::int64_t ProcessedBytes() const { return mProcessedBytes; }
    std::int64_t TotalBytes() const { return mTotalBytes; }
    const std::string& Path() const { return mPath; }
    // The file of the last whole-file task as it was opened (its length is TotalBytes), and
    // whether its length or time had changed when its last byte was read: the result stands for
    // the contents of that moment only while it had not. A cache of checked files relies on it.
    std::int64_t OpenedModifiedSeconds() const { return mOpenedModifiedSeconds; }
    std::int32_t OpenedModifiedNanoseconds() const { return mOpenedModifiedNanoseconds; }
    bool ChangedWhileRead() const { return mChangedWhileRead; }
    // While a whole-file task has its file open (from Started on, until it ends): the open file
    // and the device it lies on, for a handler that must know where the bytes will come from
    // before they are read; -1 and 0 otherwise. The handler must neither read nor close it.
    int OpenedFile() const { return mOpenedFile; }
    dev_t OpenedDevice() const { return mOpenedDevice; }

    platform::Event<> Started;
    platform::Event<> Progress;
    platform::Event<> Finished;

    // For the whole-file members, which alone report through the object.
    void SetCancelled(bool value) { mCancelled = value; }
    void SetProcessedBytes(std::int64_t value) { mProcessedBytes = value; }
    void SetTotalBytes(std::int64_t value) { mTotalBytes = value; }
    void SetPath(std::string value) { mPath = std::move(value); }
    void SetOpenedModified(std::int64_t seconds, std::int32_t nanoseconds) {
        mOpenedModifiedSeconds = seconds;
        mOpenedModifiedNanoseconds = nanoseconds;
    }
    void SetChangedWhileRead(bool value) { mChangedWhileRead = value; }
    void SetOpenedFile(int file, dev_t device) {
        mOpenedFile = file;
        mOpenedDevice = device;
    }
    void RaiseStarted() { Started.Raise(); }
    void RaiseProgress() { Progress.Raise(); }
    void RaiseFinished() { Finished.Raise(); }

private:
    bool mCancelled = false;
    std::int64_t mProcessedBytes = 0;
    std::int64_t mTotalBytes = 0;
    std::string mPath;
    std::int64_t mOpenedModifiedSeconds = 0;
    std::int32_t mOpenedModifiedNanoseconds = 0;
    bool mChangedWhileRead = false;
    int mOpenedFile = -1;
    dev_t mOpenedDevice = 0;
};

} // namespace QvFileSystem
