#include "sumvale/model/HashAhead.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <system_error>

#include "filesystem/FileStatus.h"
#include "filesystem/FileSystemFunctions.h"

namespace Sumvale {

namespace {

// How often a waiting run hears of the file it waits for.
constexpr std::chrono::milliseconds WaitTick{5};

std::atomic<std::size_t>& ForcedWorkers() {
    static std::atomic<std::size_t> count{0};
    return count;
}

// PathMD5's result for the file, read on the worker's thread. A cancel makes it fail too, but
// nobody takes that result.
HashedFile HashFile(const std::string& Path,
                    const std::shared_ptr<QvFileSystem::FileStatus>& Status) {
    HashedFile file;
    try {
        file.Digest = QvFileSystem::FileSystemFunctions::PathMD5(Path, Status);
    } catch (...) {
        file.Failed = true;
    }
    file.Length = Status->TotalBytes();
    return file;
}

} // namespace

std::size_t HashAhead::MachineWorkers() {
    std::size_t count = ForcedWorkers().load();
    if (count == 0) {
        cpu_set_t cores;
        CPU_ZERO(&cores);
        count = ::sched_getaffinity(0, sizeof cores, &cores) == 0
                    ? static_cast<std::size_t>(CPU_COUNT(&cores))
                    : std::thread::hardware_concurrency();
    }
    return std::clamp<std::size_t>(count, 1, MostWorkers);
}

HashAhead::HashAhead(std::vector<std::string> Paths, std::size_t Workers)
    : mPaths(std::move(Paths)),
      mWindow(std::clamp<std::size_t>(Workers, 1, MostWorkers) * FilesAheadPerWorker),
      mSlots(std::make_unique<Slot[]>(mWindow)) {
    StartWorkers(std::min(mWindow / FilesAheadPerWorker, mPaths.size()));
}

HashAhead::~HashAhead() {
    Cancel();
    for (std::thread& worker : mWorkers)
        worker.join();
}

void HashAhead::StartWorkers(std::size_t Count) {
    try {
        while (mWorkers.size() < Count)
            mWorkers.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // The system starts no more threads now: the workers it started do the work.
        if (mWorkers.empty())
            throw;
    }
}

std::optional<HashedFile> HashAhead::Next(const WaitHandler& Waiting) {
    std::unique_lock lock(mLock);
    if (mNextTaken == mPaths.size())
        return std::nullopt;
    Slot& slot = SlotOf(mNextTaken);
    while (!mCancelled) {
        if (mResultReady.wait_for(lock, WaitTick, [&] { return slot.Done || mCancelled; })) {
            if (mCancelled)
                break;
            HashedFile result = std::move(slot.Result);
            // Empty for the file that takes the slot next.
            slot.Done = false;
            slot.Result = {};
            slot.Processed = 0;
            slot.Length = 0;
            ++mNextTaken;
            lock.unlock();
            mWorkerWake.notify_all();
            return result;
        }
        if (Waiting) {
            lock.unlock();
            Waiting(slot.Processed.load(), slot.Length.load());
            lock.lock();
        }
    }
    return std::nullopt;
}

void HashAhead::Cancel() {
    {
        std::lock_guard guard(mLock);
        mCancelled = true;
    }
    mWorkerWake.notify_all();
    mResultReady.notify_all();
}

void HashAhead::Work() {
    const auto status = std::make_shared<QvFileSystem::FileStatus>();
    QvFileSystem::FileStatus& file = *status;
    Slot* current = nullptr;
    // Between PathMD5's reads: the run sees how far the file is, and a cancel stops the reading
    // before the next buffer.
    const auto report = [this, &file, &current] {
        current->Length = file.TotalBytes();
        current->Processed = file.ProcessedBytes();
        if (mCancelled)
            file.Cancel();
    };
    file.Started.Connect(report);
    file.Progress.Connect(report);
    while (const std::optional<std::size_t> index = Claim()) {
        current = &SlotOf(*index);
        const std::string& path = mPaths[*index];
        const std::optional<dev_t> alone = mDisks.ReadAloneOn(path);
        if (!TakeTurn(*index, alone))
            return;
        HashedFile result = HashFile(path, status);
        if (alone)
            LeaveAlone(*alone);
        if (!Finish(*index, std::move(result)))
            return;
    }
}

std::optional<std::size_t> HashAhead::Claim() {
    std::unique_lock lock(mLock);
    mWorkerWake.wait(lock, [this] {
        return mCancelled || mNextStart == mPaths.size() || mNextStart < mNextTaken + mWindow;
    });
    if (mCancelled || mNextStart == mPaths.size())
        return std::nullopt;
    mUndecided.insert(mNextStart);
    return mNextStart++;
}

// A file to be read alone waits until its disk has no reader and no earlier file may still want
// the disk, so a rotating disk serves the files in list order, as the run takes them. False when
// the work was cancelled.
bool HashAhead::TakeTurn(std::size_t Index, std::optional<dev_t> Alone) {
    std::unique_lock lock(mLock);
    mUndecided.erase(Index);
    if (!mWaitingAlone.empty())
        mWorkerWake.notify_all();
    if (!Alone)
        return !mCancelled;
    std::set<std::size_t>& waiting = mWaitingAlone[*Alone];
    waiting.insert(Index);
    mWorkerWake.wait(lock, [&] {
        return mCancelled || (mBusyDisks.count(*Alone) == 0 && *waiting.begin() == Index &&
                              (mUndecided.empty() || *mUndecided.begin() > Index));
    });
    waiting.erase(Index);
    if (waiting.empty())
        mWaitingAlone.erase(*Alone);
    if (mCancelled)
        return false;
    mBusyDisks.insert(*Alone);
    return true;
}

void HashAhead::LeaveAlone(dev_t Device) {
    {
        std::lock_guard guard(mLock);
        mBusyDisks.erase(Device);
    }
    mWorkerWake.notify_all();
}

// Hands the result over; false when the work was cancelled, so the worker ends.
bool HashAhead::Finish(std::size_t Index, HashedFile Result) {
    std::lock_guard guard(mLock);
    if (mCancelled)
        return false;
    Slot& slot = SlotOf(Index);
    slot.Result = std::move(Result);
    slot.Done = true;
    if (Index == mNextTaken)
        mResultReady.notify_one();
    return true;
}

namespace testhooks {
void ForceWorkers(std::size_t Count) {
    ForcedWorkers().store(Count);
}
} // namespace testhooks

} // namespace Sumvale
