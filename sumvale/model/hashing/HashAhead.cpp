#include "sumvale/model/hashing/HashAhead.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "filesystem/FileStatus.h"
#include "filesystem/FileSystemFunctions.h"
#include "sumvale/model/hashing/WorkerThreads.h"

namespace Sumvale {

namespace {

// How often a waiting run hears of the file it waits for.
constexpr std::chrono::milliseconds WaitTick{5};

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

bool HashedFile::StandsAsHashed(const struct stat* Status) const {
    if (Status == nullptr)
        return !Opened;
    return Opened && StampOfStatus(*Status) == OpenedStamp() && Status->st_dev == OpenedDevice &&
           Status->st_ino == OpenedInode;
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
    std::unique_lock lock(mLock);
    const std::size_t index = mNextTaken;
    if (index == mPaths.size())
        return std::nullopt;
    const Slot& slot = SlotOf(index);
    const auto ready = [&] { return mCancelled || slot.Done; };
    while (!mRunWake.wait_for(lock, WaitTick, ready)) {
        if (!Waiting)
            continue;
        const std::int64_t processed = slot.Processed;
        const std::int64_t length = slot.Length;
        // The handler may cancel, which takes the lock.
        lock.unlock();
        Waiting(processed, length);
        lock.lock();
    }
    if (mCancelled)
        return std::nullopt;
    if (const auto& hook = HashedAheadHook()) {
        lock.unlock();
        hook(index, mPaths[index]);
        lock.lock();
    }
    return Take(std::move(lock));
}

// The result of the file the run waits for, once there; the slot is emptied for the file that
// takes it next.
HashedFile HashAhead::Take(std::unique_lock<std::mutex> Lock) {
    const std::size_t index = mNextTaken;
    Slot& slot = SlotOf(index);
    if (slot.Result.Index != index)
        throw std::logic_error("the result of file " + std::to_string(slot.Result.Index) +
                               " came in the place of file " + std::to_string(index));
    HashedFile result = std::move(slot.Result);
    slot = Slot{};
    mNextTaken = index + 1;
    // Workers at a full window are woken once half of it is free again, not for every file
    // taken: each then claims several files, instead of every worker waking, one claiming and
    // the rest sleeping again for each file. The file the run waits for was claimed before they
    // slept, so waking them later never holds the run up. A file waiting for its disk may wait
    // for this one to be taken.
    const bool wake =
        mWaitingForDisk > 0 ||
        (mWaitingForRoom > 0 && mNextTaken % std::max<std::size_t>(1, mWindow / 2) == 0);
    Lock.unlock();
    if (wake)
        mWorkerWake.notify_all();
    return result;
}

bool HashAhead::WaitForNext(std::int64_t Bytes) {
    std::unique_lock lock(mLock);
    if (mNextTaken == mPaths.size())
        return !mCancelled;
    const Slot& slot = SlotOf(mNextTaken);
    mBytesAwaited = Bytes;
    mRunWake.wait(lock, [&] { return mCancelled || slot.Done || slot.Processed >= Bytes; });
    mBytesAwaited = 0;
    return !mCancelled;
}

void HashAhead::Cancel() {
    {
        std::lock_guard guard(mLock);
        mCancelled = true;
    }
    mWorkerWake.notify_all();
    mRunWake.notify_all();
}

void HashAhead::Work() {
    const auto status = std::make_shared<QvFileSystem::FileStatus>();
    QvFileSystem::FileStatus& file = *status;
    // Each worker learns the disks for itself, so that asking takes no lock the others wait for.
    RotatingDisks disks;
    std::size_t index = 0;
    bool opened = false;
    bool decided = false;       // whether the file's turn on its disk is settled
    std::optional<dev_t> alone; // the disk this worker reads alone, while it does
    struct stat identity {};    // of the file opened, while it is open
    // Once PathMD5 has opened the file, before its first byte is read: the descriptor tells
    // whether its bytes must come from a rotating disk, without opening the file twice.
    const auto takeTurn = [&] {
        opened = true;
        decided = true;
        if (::fstat(file.OpenedFile(), &identity) != 0)
            identity = {};
        const std::optional<dev_t> disk =
            disks.ReadAloneOn(file.OpenedDevice(), file.OpenedFile(), file.TotalBytes());
        if (TakeTurn(index, disk, file.TotalBytes()))
            alone = disk;
        else
            file.Cancel();
    };
    // Between PathMD5's reads: the run sees how far the file is, and a cancel stops the reading
    // before the next buffer. After the last one the result follows at once.
    const auto report = [this, &file, &index] {
        if (file.ProcessedBytes() < file.TotalBytes() &&
            !Report(index, file.ProcessedBytes(), file.TotalBytes()))
            file.Cancel();
    };
    file.Started.Connect(takeTurn);
    file.Progress.Connect(report);
    std::optional<HashedFile> hashed;
    while (const std::optional<std::size_t> claimed = Claim(std::move(hashed))) {
        index = *claimed;
        alone.reset();
        decided = false;
        opened = false;
        identity = {};
        hashed = HashFile(mPaths[index], status, opened);
        hashed->Index = index;
        hashed->OpenedDevice = identity.st_dev;
        hashed->OpenedInode = identity.st_ino;
        // A file that was not opened is read by nobody.
        if (!decided && !TakeTurn(index, std::nullopt, 0))
            return;
        if (alone)
            LeaveAlone(*alone);
    }
}

// Hands the result of the file just hashed, if any, over to the run, and claims the next file
// to hash, once it lies within the window; nothing when all are taken or the work was cancelled.
std::optional<std::size_t> HashAhead::Claim(std::optional<HashedFile> Hashed) {
    std::unique_lock lock(mLock);
    if (Hashed && !mCancelled) {
        Slot& slot = SlotOf(Hashed->Index);
        slot.Result = std::move(*Hashed);
        slot.Done = true;
    }
    const auto claimable = [this] {
        return mCancelled || mNextStart >= mPaths.size() || HasRoom(mNextStart);
    };
    bool wakeRun = Hashed && RunMayGoOn(!claimable());
    if (!claimable()) {
        if (wakeRun)
            mRunWake.notify_one();
        wakeRun = false;
        ++mWaitingForRoom;
        mWorkerWake.wait(lock, claimable);
        --mWaitingForRoom;
    }
    std::optional<std::size_t> claimed;
    if (!mCancelled && mNextStart < mPaths.size())
        claimed = mNextStart++;
    lock.unlock();
    if (wakeRun)
        mRunWake.notify_one();
    return claimed;
}

// Whether the run, waiting for a result, is to be woken now that a worker handed one over: once
// the result it waits for is there and the worker must wait for room (or has nothing left), the
// run waits for bytes of it, or the results of half the window after it are there too. Waking it
// for every result would cost a sleep and a wake for each small file; a run not woken takes the
// result at its next look, within one WaitTick.
bool HashAhead::RunMayGoOn(bool WorkerWaits) const {
    if (mNextTaken == mPaths.size() || !SlotOf(mNextTaken).Done)
        return false;
    if (WorkerWaits || mBytesAwaited > 0 || mNextStart == mPaths.size())
        return true;
    const std::size_t end = std::min(mNextTaken + mWindow / 2, mPaths.size());
    for (std::size_t later = mNextTaken + 1; later < end; ++later)
        if (!SlotOf(later).Done)
            return false;
    return true;
}

// A file to be read alone waits until its disk has no reader and every earlier file has been
// found to need it or not, so a rotating disk serves the files in list order, as the run takes
// them. Length is the file's, for the run to see. False when the work was cancelled.
bool HashAhead::TakeTurn(std::size_t Index, std::optional<dev_t> Alone, std::int64_t Length) {
    std::unique_lock lock(mLock);
    Slot& slot = SlotOf(Index);
    slot.Decided = true;
    slot.Length = Length;
    // A later file waiting for its disk may wait for this one to be decided.
    if (mWaitingForDisk > 0)
        mWorkerWake.notify_all();
    if (!Alone)
        return !mCancelled;
    std::set<std::size_t>& waiting = mWaitingAlone[*Alone];
    waiting.insert(Index);
    ++mWaitingForDisk;
    mWorkerWake.wait(lock, [&] {
        return mCancelled || (mBusyDisks.count(*Alone) == 0 && *waiting.begin() == Index &&
                              EarlierFilesDecided(Index));
    });
    --mWaitingForDisk;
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
        if (!SlotOf(earlier).Decided)
            return false;
    return true;
}

void HashAhead::LeaveAlone(dev_t Device) {
    {
        std::lock_guard guard(mLock);
        mBusyDisks.erase(Device);
    }
    mWorkerWake.notify_all();
}

// How far the worker is with the file; false when the work was cancelled.
bool HashAhead::Report(std::size_t Index, std::int64_t Processed, std::int64_t Length) {
    std::unique_lock lock(mLock);
    Slot& slot = SlotOf(Index);
    slot.Processed = Processed;
    slot.Length = Length;
    // A run keeping pace with this file may wait for just that.
    const bool wake = Index == mNextTaken && mBytesAwaited > 0 && Processed >= mBytesAwaited;
    const bool cancelled = mCancelled;
    lock.unlock();
    if (wake)
        mRunWake.notify_one();
    return !cancelled;
}

namespace testhooks {
void WhenHashedAhead(std::function<void(std::size_t Index, const std::string& Path)> Hashed) {
    HashedAheadHook() = std::move(Hashed);
}
} // namespace testhooks

} // namespace Sumvale
