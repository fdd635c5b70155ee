/*
 * Turns the results of a pool that hashes ahead into the events of one PathMD5 call per file. Next
 * resets the progress object, lets a Replay catch up with the chunks the pool reports, then passes
 * the result to Finish, or calls HashAgain when that result no longer stands. A cancel heard on
 * the progress object is handed on to the pool.
 */
#include "sumvale/mainwindow/runs/RunHashes.h"

#include <algorithm>
#include <utility>

#include "filesystem/FileSystemFunctions.h"
#include "platform/core/ComError.h"

namespace Sumvale {

using QvFileSystem::FileStatus;
using QvFileSystem::FileSystemFunctions;
using QvFileSystem::WholeFileChunkBytes;

RunHashes::RunHashes(std::shared_ptr<FileStatus> Status, std::vector<std::string> Paths)
    : mStatus(std::move(Status)), mPool(std::move(Paths)) {}

RunHash RunHashes::Next() {
    if (mNext == mPool.Count())
        return {{}, false, true};
    // Held here so that a handler dropping the run's reference cannot end it mid-file.
    const std::shared_ptr<FileStatus> status = mStatus;
    // mNext moves in step with the pool's own Next below, so this path belongs to the result that
    // call returns.
    const std::string& path = mPool.Path(mNext++);
    // As PathMD5 starts a task.
    status->SetCancelled(false);
    status->SetPath(path);
    status->SetProcessedBytes(0);
    status->SetTotalBytes(0);
    status->SetOpenedModified(0, 0);
    // True stands until Finish has the real answer, so a file that fails or is cancelled in the
    // pool keeps it.
    status->SetChangedWhileRead(true);
    Replay progress(*status);
    bool cancelled = false;
    std::optional<HashedFile> file = mPool.Next([&](std::int64_t Processed, std::int64_t Length) {
        if (!cancelled && !progress.To(Processed, Length)) {
            cancelled = true;
            mPool.Cancel();
        }
    });
    if (!file || cancelled)
        return {{}, false, true};
    if (!file->Stands)
        return HashAgain(path, status);
    return Finish(*status, progress, std::move(*file));
}

RunHash RunHashes::HashAgain(const std::string& Path, const std::shared_ptr<FileStatus>& Status) {
    try {
        return {FileSystemFunctions::PathMD5(Path, Status), false, false};
    } catch (const platform::ComError&) {
        // The error alone does not tell a cancel from a failed read; the object's flag does.
        if (!Status->Cancelled())
            return {{}, true, false};
        mPool.Cancel();
        return {{}, false, true};
    }
}

RunHash RunHashes::Finish(FileStatus& Status, Replay& Progress, HashedFile File) {
    if (!File.Opened)
        return {{}, true, false};
    Status.SetOpenedModified(File.OpenedModifiedSeconds, File.OpenedModifiedNanoseconds);
    // Start is called by itself because an empty file has no chunk for To to raise; it still gets
    // Started and Finished.
    if (!Progress.Start(File.Length) || !Progress.To(File.Processed, File.Length)) {
        mPool.Cancel();
        return {{}, false, true};
    }
    if (File.Failed)
        return {{}, true, false};
    Status.RaiseFinished();
    Status.SetChangedWhileRead(File.ChangedWhileRead);
    return {std::move(File.Digest), false, false};
}

bool RunHashes::Replay::Start(std::int64_t Length) {
    if (mStarted)
        return true;
    mStarted = true;
    mStatus.SetTotalBytes(Length);
    mStatus.RaiseStarted();
    return !mStatus.Cancelled();
}

bool RunHashes::Replay::To(std::int64_t Processed, std::int64_t Length) {
    // Rounded up: with two and a half chunks read this is 3, and if one was raised before, two
    // more follow, the last with its bytes capped at Length.
    const std::int64_t chunks = (Processed + WholeFileChunkBytes - 1) / WholeFileChunkBytes;
    if (chunks > mChunks && !Start(Length))
        return false;
    while (mChunks < chunks) {
        ++mChunks;
        mStatus.SetProcessedBytes(std::min(mChunks * WholeFileChunkBytes, Length));
        mStatus.RaiseProgress();
        if (mStatus.Cancelled())
            return false;
    }
    return true;
}

} // namespace Sumvale
