#include "sumvale/model/HashAhead.h"

#include <sched.h>

#include <algorithm>
#include <chrono>

#include "filesystem/FileStatus.h"
#include "filesystem/FileSystemFunctions.h"
#include "sumvale/model/WorkerThreads.h"

namespace Sumvale {

namespace {

// How often a waiting run hears of the file it waits for.
constexpr std::chrono::milliseconds WaitTick{5};
// How often the run looks for a result before it sleeps.
constexpr int ShortWaitLooks = 64;

std::atomic<std::size_t>& ForcedWorkers() {
    static std::atomic<std::size_t> count{0};
    return count;
}

std::function<void(std::size_t, const std::string&)>& HashedAheadHook() {
    static std::function<void(std::size_t, const std::string&)> hook;
    return hook;
}

// PathMD5's result for the file, read on the worker's thread, and what its progress object tells
// of it (Opened: the task started). A cancel makes it fail too, but nobody takes that result.
HashedFile HashFile(const std::string& Path,
                    const std::shared_ptr<QvFileSystem::FileStatus>& Status, const bool& Opened) {
    HashedFile file;
    try {
        file.Digest = QvFileSystem::FileSystemFunctions::PathMD5(Path, Status);
    } catch (...) {
        file.Failed = true;
    }
    file.Opened = Opened;
    file.Length = Status->TotalBytes();
    file.Processed = Status->ProcessedBytes();
    file.OpenedModifiedSeconds = Status->OpenedModifiedSeconds();
    file.OpenedModifiedNanoseconds = Status->OpenedModifiedNanoseconds();
    file.ChangedWhileRead = Status->ChangedWhileRead();
    return file;
}

} // namespace

FileStamp HashedFile::OpenedStamp() const {
    if (!Opened)
        return {};
    return {Length, OpenedModifiedSeconds, OpenedModifiedNanoseconds};
}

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
    StartWorkerThreads(mWorkers, std::min(mWindow / FilesAheadPerWorker, mPaths.size()),
                       [this] { Work(); });
}

HashAhead::~HashAhead() {
    Cancel();
    for (std::thread& worker : mWorkers)
        worker.join();
}

std::optional<HashedFile> HashAhead::Next(const WaitHandler& Waiting) {
    const std::size_t index = mNextTaken.load();
    if (index == mPaths.size())
        return std::nullopt;
    Slot& slot = SlotOf(index);
    // A small file's result mostly comes within a few microseconds: looking again a few times
    // spares both threads a sleep and a wake for each file.
    for (int look = 0; look < ShortWaitLooks && !slot.Done && !mCancelled; ++look)
        std::this_thread::yield();
    while (!mCancelled) {
        if (slot.Done) {
            if (HashedAheadHook())
                HashedAheadHook()(index, mPaths[index]);
            HashedFile result = std::move(slot.Result);
            // Empty for the file that takes the slot next, before a worker may take that file.
            slot.Result = {};
            slot.Processed = 0;
            slot.Length = 0;
            slot.Decided = false;
            slot.Done = false;
            mNextTaken = index + 1;
            WakeSleepingWorkers();
            WakeForRoom(index + 1);
            return result;
        }
        bool ready = false;
        {
            std::unique_lock lock(mLock);
            mRunSleeps = true;
            ready = mResultReady.wait_for(lock, WaitTick, [&] { return slot.Done || mCancelled; });
            mRunSleeps = false;
        }
        if (!ready && Waiting)
            Waiting(slot.Processed.load(), slot.Length.load());
    }
    return std::nullopt;
}

bool HashAhead::WaitForNext(std::int64_t Bytes) {
    const std::size_t index = mNextTaken.load();
    if (index == mPaths.size())
        return !mCancelled;
    const Slot& slot = SlotOf(index);
    const auto reached = [&] { return slot.Done || slot.Processed >= Bytes; };
    while (!mCancelled) {
        if (reached())
            return true;
        std::unique_lock lock(mLock);
        mRunSleeps = true;
        mRunWaitsForBytes = true;
        mResultReady.wait_for(lock, WaitTick, [&] { return reached() || mCancelled; });
        mRunWaitsForBytes = false;
        mRunSleeps = false;
    }
    return false;
}

void HashAhead::Cancel() {
    mCancelled = true;
    std::lock_guard guard(mLock);
    mWorkerWake.notify_all();
    mRoomWake.notify_all();
    mResultReady.notify_all();
}

void HashAhead::Work() {
    const auto status = std::make_shared<QvFileSystem::FileStatus>();
    QvFileSystem::FileStatus& file = *status;
    // Each worker learns the disks for itself, so that asking takes no lock the others wait for.
    RotatingDisks disks;
    std::size_t index = 0;
    Slot* current = nullptr;
    bool opened = false;
    bool decided = false;       // whether the file's turn on its disk is settled
    std::optional<dev_t> alone; // the disk this worker reads alone, while it does
    // Once PathMD5 has opened the file, before its first byte is read: the descriptor tells
    // whether its bytes must come from a rotating disk, without opening the file twice.
    const auto takeTurn = [&] {
        if (decided)
            return;
        decided = true;
        const std::optional<dev_t> disk =
            disks.ReadAloneOn(file.OpenedDevice(), file.OpenedFile(), file.TotalBytes());
        if (TakeTurn(index, disk))
            alone = disk;
        else
            file.Cancel();
    };
    // Between PathMD5's reads: the run sees how far the file is, and a cancel stops the reading
    // before the next buffer.
    const auto report = [this, &file, &current] {
        current->Length = file.TotalBytes();
        current->Processed = file.ProcessedBytes();
        if (mCancelled)
            file.Cancel();
        // A run keeping pace with this file may wait for just that.
        if (mRunWaitsForBytes && current == &SlotOf(mNextTaken)) {
            std::lock_guard guard(mLock);
            mResultReady.notify_one();
        }
    };
    file.Started.Connect([&opened] { opened = true; });
    file.Started.Connect(takeTurn);
    file.Started.Connect(report);
    file.Progress.Connect(report);
    while (const std::optional<std::size_t> claimed = Claim()) {
        index = *claimed;
        current = &SlotOf(index);
        const std::string& path = mPaths[index];
        alone.reset();
        decided = RotatingDisks::KnownBeforeOpening();
        if (decided) {
            const std::optional<dev_t> disk = disks.ReadAloneOn(path);
            if (!TakeTurn(index, disk))
                return;
            alone = disk;
        }
        opened = false;
        HashedFile result = HashFile(path, status, opened);
        // A file that was not opened is read by nobody.
        if (!decided && !TakeTurn(index, std::nullopt))
            return;
        if (alone)
            LeaveAlone(*alone);
        if (!Finish(index, std::move(result)))
            return;
    }
}

// The next file to hash, once it lies within the window; nothing when all are taken or the work
// was cancelled.
std::optional<std::size_t> HashAhead::Claim() {
    const auto room = [this](std::size_t Index) { return Index < mNextTaken + mWindow; };
    for (;;) {
        std::size_t index = mNextStart;
        while (!mCancelled && index < mPaths.size() && room(index))
            if (mNextStart.compare_exchange_weak(index, index + 1))
                return index;
        if (mCancelled || index >= mPaths.size())
            return std::nullopt;
        std::unique_lock lock(mLock);
        ++mWaitingForRoom;
        mRoomWake.wait(
            lock, [&] { return mCancelled || mNextStart >= mPaths.size() || room(mNextStart); });
        --mWaitingForRoom;
    }
}

// A file to be read alone waits until its disk has no reader and every earlier file has been
// found to need it or not, so a rotating disk serves the files in list order, as the run takes
// them. False when the work was cancelled.
bool HashAhead::TakeTurn(std::size_t Index, std::optional<dev_t> Alone) {
    if (!Alone) {
        SlotOf(Index).Decided = true;
        WakeSleepingWorkers();
        return !mCancelled;
    }
    std::unique_lock lock(mLock);
    std::set<std::size_t>& waiting = mWaitingAlone[*Alone];
    // Known to wait for the disk in the same step as decided, for a later file that looks.
    waiting.insert(Index);
    SlotOf(Index).Decided = true;
    mWorkerWake.notify_all();
    ++mSleepingWorkers;
    mWorkerWake.wait(lock, [&] {
        return mCancelled || (mBusyDisks.count(*Alone) == 0 && *waiting.begin() == Index &&
                              EarlierFilesDecided(Index));
    });
    --mSleepingWorkers;
    waiting.erase(Index);
    if (waiting.empty())
        mWaitingAlone.erase(*Alone);
    if (mCancelled)
        return false;
    mBusyDisks.insert(*Alone);
    return true;
}

bool HashAhead::EarlierFilesDecided(std::size_t Index) {
    for (std::size_t earlier = mNextTaken; earlier < Index; ++earlier)
        if (!SlotOf(earlier).Decided && earlier >= mNextTaken)
            return false;
    return true;
}

void HashAhead::LeaveAlone(dev_t Device) {
    std::lock_guard guard(mLock);
    mBusyDisks.erase(Device);
    mWorkerWake.notify_all();
}

// Hands the result over; false when the work was cancelled, so the worker ends.
bool HashAhead::Finish(std::size_t Index, HashedFile Result) {
    if (mCancelled)
        return false;
    Slot& slot = SlotOf(Index);
    slot.Result = std::move(Result);
    slot.Done = true;
    // The run sleeps only for the file it takes next.
    if (mRunSleeps && Index == mNextTaken) {
        std::lock_guard guard(mLock);
        mResultReady.notify_one();
    }
    return true;
}

// After a change a worker waiting for a rotating disk may wait for; the lock makes sure that a
// worker that has looked and found nothing is asleep before it is woken.
void HashAhead::WakeSleepingWorkers() {
    if (mSleepingWorkers > 0) {
        std::lock_guard guard(mLock);
        mWorkerWake.notify_all();
    }
}

// Workers at a full window are woken once half of it is free again, not for every file taken:
// each then claims several files, instead of every worker waking, one claiming and the rest
// sleeping again for each file. The file the run waits for was claimed before they slept, so
// waking them later never holds the run up.
void HashAhead::WakeForRoom(std::size_t Taken) {
    if (mWaitingForRoom > 0 && Taken % std::max<std::size_t>(1, mWindow / 2) == 0) {
        std::lock_guard guard(mLock);
        mRoomWake.notify_all();
    }
}

namespace testhooks {
void ForceWorkers(std::size_t Count) {
    ForcedWorkers().store(Count);
}

void WhenHashedAhead(std::function<void(std::size_t Index, const std::string& Path)> Hashed) {
    HashedAheadHook() = std::move(Hashed);
}
} // namespace testhooks

} // namespace Sumvale
