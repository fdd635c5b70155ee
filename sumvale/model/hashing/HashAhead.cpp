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
      mSlots(std::make_unique<Slot[]>(mWindow)),
      mLooks(std::make_unique<std::atomic<std::uint64_t>[]>(mWindow)) {
    StartWorkerThreads(mWorkers, std::min(mWindow / FilesAheadPerWorker, mPaths.size()),
                       [this] { Work(); });
}

HashAhead::~HashAhead() {
    Cancel();
    for (std::thread& worker : mWorkers)
        worker.join();
}

std::optional<HashedFile> HashAhead::Next(const WaitHandler& Waiting) {
    if (mCancelled || mGiven == mPaths.size())
        return std::nullopt;
    if (mGiven == mNextTaken && !TakeBatch(Waiting))
        return std::nullopt;
    const std::size_t index = mGiven++;
    Slot& slot = SlotOf(index);
    if (slot.Result.Index != index)
        throw std::logic_error("the result of file " + std::to_string(slot.Result.Index) +
                               " came in the place of file " + std::to_string(index));
    HashedFile result = std::move(slot.Result);
    result.Stands = Stands(index);
    // The slots given are emptied a few at a time, so that workers at a full window go on before
    // the batch is done.
    if (mGiven - mFreed >= std::max<std::size_t>(1, mWindow / 8)) {
        std::lock_guard guard(mLock);
        FreeGiven();
    }
    return result;
}

// Waits for the file after the last batch, then takes it in with the finished files just after
// it, up to half the window (the other half is being hashed meanwhile), and posts their looks
// once the hook has seen them. False once cancelled.
bool HashAhead::TakeBatch(const WaitHandler& Waiting) {
    std::unique_lock lock(mLock);
    FreeGiven();
    const std::size_t first = mNextTaken;
    const Slot& slot = SlotOf(first);
    const auto ready = [&] { return mCancelled || slot.Done; };
    mRunWaits = true;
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
    mRunWaits = false;
    if (mCancelled)
        return false;
    const std::size_t most = std::min(first + std::max<std::size_t>(1, mWindow / 2), mPaths.size());
    std::size_t end = first + 1;
    while (end < most && SlotOf(end).Done)
        ++end;
    mNextTaken = end;
    lock.unlock();
    if (const auto& hook = HashedAheadHook()) {
        for (std::size_t index = first; index < end; ++index)
            hook(index, mPaths[index]);
    }
    PostLooks(first, end);
    return true;
}

// Empties the slots of the files given, under mLock. Workers at a full window are woken once half
// of it is free again, not for every batch: each then claims several files, instead of every
// worker waking, one claiming and the rest sleeping again. They are woken at once when nobody has
// claimed the file the run will wait for. One is woken, and wakes the others (see Claim), so that
// waking them costs the run one call. A file waiting for its disk may wait for the list to move
// on.
void HashAhead::FreeGiven() {
    for (std::size_t index = mFreed; index < mGiven; ++index)
        SlotOf(index) = Slot{};
    mFreedSinceWake += mGiven - mFreed;
    mFreed = mGiven;
    if (mWaitingForRoom > 0 && (mFreedSinceWake >= mWindow / 2 || mNextStart <= mNextTaken)) {
        mFreedSinceWake = 0;
        mRoomWake.notify_one();
    }
    if (mWaitingForDisk > 0)
        mDiskWake.notify_all();
}

// Lets the workers look at the files of the batch again, the run looking at each one nobody has
// claimed when it gives it. Workers waiting for room are woken for a batch worth sharing out.
void HashAhead::PostLooks(std::size_t Begin, std::size_t End) {
    for (std::size_t index = Begin; index < End; ++index)
        LookOf(index).store(index << 2 | Unlooked, std::memory_order_relaxed);
    constexpr std::size_t WorthSharing = 8;
    std::unique_lock lock(mLock);
    mLookEnd.store(End, std::memory_order_release);
    const bool wake = mWaitingForRoom > 0 && End - Begin >= WorthSharing;
    lock.unlock();
    if (wake)
        mRoomWake.notify_one();
}

bool HashAhead::LooksPosted() const {
    return !mCancelled && mLookNext.load() < mLookEnd.load();
}

// A worker's share of the looks posted: the next file nobody has claimed, until none is left.
void HashAhead::LookAtPosted() {
    std::size_t index = mLookNext.load();
    while (!mCancelled && index < mLookEnd.load(std::memory_order_acquire)) {
        if (mLookNext.compare_exchange_weak(index, index + 1))
            Look(index);
    }
}

// Looks at the file unless someone else has claimed its look; whether this call did.
bool HashAhead::Look(std::size_t Index) {
    std::atomic<std::uint64_t>& look = LookOf(Index);
    std::uint64_t unlooked = Index << 2 | Unlooked;
    if (!look.compare_exchange_strong(unlooked, Index << 2 | Looking, std::memory_order_acquire))
        return false;
    struct stat now {};
    const bool stands =
        SlotOf(Index).Result.StandsAsHashed(TryGetFileStatus(mPaths[Index], now) ? &now : nullptr);
    look.store(Index << 2 | (stands ? LookedStands : LookedChanged), std::memory_order_release);
    look.notify_all();
    return true;
}

// The look at a file the run gives: made by the run when nobody claimed it, waited for while a
// worker makes it.
bool HashAhead::Stands(std::size_t Index) {
    Look(Index);
    std::atomic<std::uint64_t>& look = LookOf(Index);
    std::uint64_t state = look.load(std::memory_order_acquire);
    while ((state & 3) == Looking) {
        look.wait(state, std::memory_order_acquire);
        state = look.load(std::memory_order_acquire);
    }
    return (state & 3) == LookedStands;
}

bool HashAhead::WaitForNext(std::int64_t Bytes) {
    // A file of the batch taken in is hashed.
    if (mGiven < mNextTaken)
        return !mCancelled;
    std::unique_lock lock(mLock);
    FreeGiven();
    if (mNextTaken == mPaths.size())
        return !mCancelled;
    const Slot& slot = SlotOf(mNextTaken);
    mBytesAwaited = Bytes;
    mRunWaits = true;
    mRunWake.wait(lock, [&] { return mCancelled || slot.Done || slot.Processed >= Bytes; });
    mRunWaits = false;
    mBytesAwaited = 0;
    return !mCancelled;
}

void HashAhead::Cancel() {
    {
        std::lock_guard guard(mLock);
        mCancelled = true;
    }
    mRoomWake.notify_all();
    mDiskWake.notify_all();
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
    bool wakeRun = Hashed && mRunWaits && RunMayGoOn(!claimable());
    // Looks first: the run may be waiting for them, files to hash are ahead of it.
    while (LooksPosted() || !claimable()) {
        if (wakeRun)
            mRunWake.notify_one();
        wakeRun = false;
        if (LooksPosted()) {
            lock.unlock();
            LookAtPosted();
            lock.lock();
            continue;
        }
        ++mWaitingForRoom;
        mRoomWake.wait(lock, [&] { return claimable() || LooksPosted(); });
        --mWaitingForRoom;
        // The run wakes one worker, which wakes the rest while there is work for one more.
        if (mWaitingForRoom > 0 &&
            (LooksPosted() || (mNextStart + 1 < mPaths.size() && HasRoom(mNextStart + 1))))
            mRoomWake.notify_all();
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
        mDiskWake.notify_all();
    if (!Alone)
        return !mCancelled;
    std::set<std::size_t>& waiting = mWaitingAlone[*Alone];
    waiting.insert(Index);
    ++mWaitingForDisk;
    mDiskWake.wait(lock, [&] {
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
    mDiskWake.notify_all();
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
