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

void HashAhead::Slot::Empty() {
    Decided.store(false, std::memory_order_relaxed);
    Done.store(false, std::memory_order_relaxed);
    Result = HashedFile{};
    Processed.store(0, std::memory_order_relaxed);
    Length.store(0, std::memory_order_relaxed);
}

std::optional<HashedFile> HashAhead::Next(const WaitHandler& Waiting) {
    if (mCancelled || mGiven == mPaths.size())
        return std::nullopt;
    if (mGiven == mNextTaken.load(std::memory_order_relaxed) && !TakeBatch(Waiting))
        return std::nullopt;
    const std::size_t index = mGiven++;
    Slot& slot = SlotOf(index);
    if (slot.Result.Index != index)
        throw std::logic_error("the result of file " + std::to_string(slot.Result.Index) +
                               " came in the place of file " + std::to_string(index));
    // Looked at while the result still stands in its slot, where a worker looking at it reads it.
    const bool stands = Stands(index);
    HashedFile result = std::move(slot.Result);
    result.Stands = stands;
    // The slots given are emptied a few at a time, so that workers at a full window go on before
    // the batch is done.
    if (mGiven - mFreed.load(std::memory_order_relaxed) >= std::max<std::size_t>(1, mWindow / 8))
        FreeGiven();
    return result;
}

// Waits for the file after the last batch, then takes it in with the finished files just after
// it, up to half the window (the other half is being hashed meanwhile), and posts their looks
// once the hook has seen them. False once cancelled.
bool HashAhead::TakeBatch(const WaitHandler& Waiting) {
    FreeGiven();
    const std::size_t first = mNextTaken.load(std::memory_order_relaxed);
    if (!SlotOf(first).Done.load() && !WaitForFirst(Waiting))
        return false;
    const std::size_t most = std::min(first + std::max<std::size_t>(1, mWindow / 2), mPaths.size());
    std::size_t end = first + 1;
    while (end < most && SlotOf(end).Done.load(std::memory_order_acquire))
        ++end;
    mNextTaken.store(end);
    if (const auto& hook = HashedAheadHook()) {
        for (std::size_t index = first; index < end; ++index)
            hook(index, mPaths[index]);
    }
    PostLooks(first, end);
    return true;
}

// Sleeps until the first file of the next batch is hashed, calling Waiting every WaitTick; false
// once cancelled.
bool HashAhead::WaitForFirst(const WaitHandler& Waiting) {
    std::unique_lock lock(mLock);
    const std::size_t first = mNextTaken.load(std::memory_order_relaxed);
    const Slot& slot = SlotOf(first);
    const auto ready = [&] { return mCancelled || slot.Done.load(); };
    mAwaited.store(first);
    while (!mRunWake.wait_for(lock, WaitTick, ready)) {
        if (!Waiting)
            continue;
        const std::int64_t processed = slot.Processed.load();
        const std::int64_t length = slot.Length.load();
        // The handler may cancel, which takes the lock.
        lock.unlock();
        Waiting(processed, length);
        lock.lock();
    }
    mAwaited.store(NoneAwaited);
    return !mCancelled;
}

// Empties the slots of the files given. Workers at a full window are woken once half of it is
// free again, not for every batch: each then claims several files, instead of every worker
// waking, one claiming and the rest sleeping again. They are woken at once when nobody has
// claimed the file the run will wait for. One is woken, and wakes the others (see WaitForRoom),
// so that waking them costs the run one call. A file waiting for its disk may wait for the list
// to move on.
void HashAhead::FreeGiven() {
    const std::size_t freed = mFreed.load(std::memory_order_relaxed);
    for (std::size_t index = freed; index < mGiven; ++index)
        SlotOf(index).Empty();
    mFreedSinceWake += mGiven - freed;
    mFreed.store(mGiven);
    const bool wakeForRoom = mWaitingForRoom.load() > 0 && (mFreedSinceWake >= mWindow / 2 ||
                                                            mNextStart.load() <= mNextTaken.load());
    const bool wakeForDisk = mWaitingForDisk.load() > 0;
    if (!wakeForRoom && !wakeForDisk)
        return;
    std::lock_guard guard(mLock);
    if (wakeForRoom) {
        mFreedSinceWake = 0;
        mRoomWake.notify_one();
    }
    if (wakeForDisk)
        mDiskWake.notify_all();
}

// Lets the workers look at the files of the batch again, the run looking at each one nobody has
// claimed when it gives it. Workers waiting for room are woken for a batch worth sharing out.
void HashAhead::PostLooks(std::size_t Begin, std::size_t End) {
    for (std::size_t index = Begin; index < End; ++index)
        LookOf(index).store(index << 2 | Unlooked, std::memory_order_relaxed);
    mLookEnd.store(End);
    constexpr std::size_t WorthSharing = 8;
    if (End - Begin >= WorthSharing && mWaitingForRoom.load() > 0)
        Wake(mRoomWake, false);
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
    if (mGiven < mNextTaken.load(std::memory_order_relaxed))
        return !mCancelled;
    FreeGiven();
    const std::size_t next = mNextTaken.load(std::memory_order_relaxed);
    if (next == mPaths.size())
        return !mCancelled;
    const Slot& slot = SlotOf(next);
    std::unique_lock lock(mLock);
    mBytesAwaited.store(Bytes);
    mAwaited.store(next);
    mRunWake.wait(lock,
                  [&] { return mCancelled || slot.Done.load() || slot.Processed.load() >= Bytes; });
    mAwaited.store(NoneAwaited);
    mBytesAwaited.store(0);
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
    while (const std::optional<std::size_t> claimed = Claim()) {
        index = *claimed;
        alone.reset();
        decided = false;
        opened = false;
        identity = {};
        HashedFile hashed = HashFile(mPaths[index], status, opened);
        hashed.Index = index;
        hashed.OpenedDevice = identity.st_dev;
        hashed.OpenedInode = identity.st_ino;
        // A file that was not opened is read by nobody.
        if (!decided && !TakeTurn(index, std::nullopt, 0))
            return;
        if (alone)
            LeaveAlone(*alone);
        Deliver(std::move(hashed));
    }
}

// The next file to hash, once it lies within the window, after the looks posted meanwhile (the
// run may be waiting for them, files to hash are ahead of it); nothing when all are taken or the
// work was cancelled.
std::optional<std::size_t> HashAhead::Claim() {
    for (;;) {
        if (LooksPosted())
            LookAtPosted();
        if (mCancelled)
            return std::nullopt;
        if (const std::optional<std::size_t> claimed = TryClaim())
            return claimed;
        if (mNextStart.load() >= mPaths.size())
            return std::nullopt;
        WaitForRoom();
    }
}

// Claims the next file when it lies within the window, without a lock: the slots below mFreed
// were emptied before it moved on.
std::optional<std::size_t> HashAhead::TryClaim() {
    std::size_t next = mNextStart.load();
    while (next < mPaths.size() && HasRoom(next)) {
        if (mNextStart.compare_exchange_weak(next, next + 1))
            return next;
    }
    return std::nullopt;
}

bool HashAhead::Claimable() const {
    const std::size_t next = mNextStart.load();
    return mCancelled || next >= mPaths.size() || HasRoom(next) || LooksPosted();
}

// Sleeps until the window has room or looks are posted. A run waiting for a result it may go on
// with is woken first, since the workers will not hand over more before it frees slots.
void HashAhead::WaitForRoom() {
    std::unique_lock lock(mLock);
    ++mWaitingForRoom;
    if (RunMayGoOn(true))
        mRunWake.notify_one();
    mRoomWake.wait(lock, [this] { return Claimable(); });
    --mWaitingForRoom;
    // The run wakes one worker, which wakes the rest while there is work for one more.
    const std::size_t next = mNextStart.load();
    if (mWaitingForRoom.load() > 0 &&
        (LooksPosted() || (next + 1 < mPaths.size() && HasRoom(next + 1))))
        mRoomWake.notify_all();
}

// Hands the result of the file just hashed over to the run, waking it when it sleeps for it.
void HashAhead::Deliver(HashedFile Hashed) {
    if (mCancelled)
        return;
    Slot& slot = SlotOf(Hashed.Index);
    slot.Result = std::move(Hashed);
    slot.Done.store(true);
    if (RunMayGoOn(false))
        Wake(mRunWake, false);
}

// Wakes a sleeper on Sleepers (All: every one) after a change made without mLock: taking it
// first, the change cannot fall between a sleeper's look at it and its sleep.
void HashAhead::Wake(std::condition_variable& Sleepers, bool All) {
    { const std::lock_guard guard(mLock); }
    if (All)
        Sleepers.notify_all();
    else
        Sleepers.notify_one();
}

// Whether the run, sleeping for a result, is to be woken now that a worker handed one over: once
// the result it waits for is there and the worker must wait for room (or nothing is left to
// claim), the run waits for bytes of it, or the results of half the window after it are there
// too. Waking it for every result would cost a sleep and a wake for each small file; a run not
// woken takes the result at its next look, within one WaitTick. Also asked without mLock: a wake
// too many does no harm, and the last result the run waits for sees all the others.
bool HashAhead::RunMayGoOn(bool WorkerWaits) const {
    const std::size_t awaited = mAwaited.load();
    if (awaited == NoneAwaited || !SlotOf(awaited).Done.load())
        return false;
    if (WorkerWaits || mBytesAwaited.load() > 0 || mNextStart.load() >= mPaths.size())
        return true;
    const std::size_t end = std::min(awaited + mWindow / 2, mPaths.size());
    for (std::size_t later = awaited + 1; later < end; ++later)
        if (!SlotOf(later).Done.load())
            return false;
    return true;
}

// A file to be read alone waits until its disk has no reader and every earlier file has been
// found to need it or not, so a rotating disk serves the files in list order, as the run takes
// them. Length is the file's, for the run to see. False when the work was cancelled. A file read
// beside others takes no lock unless a file waits for its disk.
bool HashAhead::TakeTurn(std::size_t Index, std::optional<dev_t> Alone, std::int64_t Length) {
    Slot& slot = SlotOf(Index);
    slot.Length.store(Length);
    if (!Alone) {
        slot.Decided.store(true);
        // A later file waiting for its disk may wait for this one to be decided.
        if (mWaitingForDisk.load() > 0)
            Wake(mDiskWake, true);
        return !mCancelled;
    }
    std::unique_lock lock(mLock);
    // Decided together with its place among the waiting: a later file must not find it decided
    // and take the disk before it waits there.
    slot.Decided.store(true);
    if (mWaitingForDisk.load() > 0)
        mDiskWake.notify_all();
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

bool HashAhead::EarlierFilesDecided(std::size_t Index) const {
    for (std::size_t earlier = mNextTaken.load(); earlier < Index; ++earlier)
        if (!SlotOf(earlier).Decided.load())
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

// How far the worker is with the file; false when the work was cancelled. A run keeping pace
// with this file may wait for just that.
bool HashAhead::Report(std::size_t Index, std::int64_t Processed, std::int64_t Length) {
    Slot& slot = SlotOf(Index);
    slot.Length.store(Length);
    slot.Processed.store(Processed);
    const std::int64_t awaited = mBytesAwaited.load();
    if (awaited > 0 && Processed >= awaited && mAwaited.load() == Index)
        Wake(mRunWake, false);
    return !mCancelled;
}

namespace testhooks {
void WhenHashedAhead(std::function<void(std::size_t Index, const std::string& Path)> Hashed) {
    HashedAheadHook() = std::move(Hashed);
}
} // namespace testhooks

} // namespace Sumvale
