// Hashes a run's files ahead of it on worker threads (MachineWorkers), while the run
// takes the results strictly in list order on its own thread. Each file is read and hashed whole
// by one worker, through FileSystemFunctions::PathMD5, so its result is exactly the one the run
// would get by hashing the file itself.
//
// The work in flight is bounded: workers start a file only within FilesAheadPerWorker files per
// worker of the one the run waits for, each worker has one file open at a time with one read
// buffer of PathMD5's (64 KiB), so a list of a million entries never opens more files or holds
// more memory than that. Files that must come from a rotating disk are read one at a time (see
// RotatingDisks).
//
// The run takes the results in batches: once it comes to a file, that one and the finished files
// just after it (up to half the window) are taken in under one lock, and each of them is looked
// at again (is the file at its path still the one hashed?) by the workers, and by the run for a
// file nobody has looked at yet when it gets there. The slots stay held until the whole batch is
// given, so the window counts from the first file of the batch.
#pragma once

#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Variant.h"
#include "sumvale/model/files/FileHelpers.h"
#include "sumvale/model/hashing/RotatingDisks.h"
#include "sumvale/model/hashing/WorkerThreads.h"

namespace Sumvale {

// What became of one file: what PathMD5 gave and what its progress object told of the file.
struct HashedFile {
    // PathMD5 failed the task: the file is no regular file, cannot be opened (missing, locked,
    // denied) or could not be read whole. The run shows such a file as locked.
    bool Failed = false;
    // The file's place in the list the pool was given.
    std::size_t Index = 0;
    // PathMD5's value, the 16 bytes of the digest; empty when Failed.
    platform::Variant Digest;
    // The length of the file when it was opened, the number of bytes hashed; 0 when it was not
    // opened.
    std::int64_t Length = 0;
    // Whether the file was opened (the task started), and the bytes read and hashed before the
    // task ended: Length unless a read failed.
    bool Opened = false;
    std::int64_t Processed = 0;
    // The file's modification time as opened, and whether its length or time had changed when
    // its last byte was read (FileStatus).
    std::int64_t OpenedModifiedSeconds = 0;
    std::int32_t OpenedModifiedNanoseconds = 0;
    bool ChangedWhileRead = true;
    // The file that was opened (its device and inode), so that one put in its place under the
    // same name later, with the same length and time, is not taken for it; 0 when not opened.
    dev_t OpenedDevice = 0;
    ino_t OpenedInode = 0;

    // The length and time the file had when it was opened; none (a Size of -1) when it was not.
    FileStamp OpenedStamp() const;
    // Whether Status (none: no regular file there) is of the file that was hashed, as it was
    // when opened; true for none when the file was not opened either.
    bool StandsAsHashed(const struct stat* Status) const;
    // StandsAsHashed of the file at its path, looked at after its hash, once the run came to the
    // batch that holds it: false when it changed or was replaced since it was opened.
    bool Stands = false;
};

class HashAhead {
public:
    // Called on the run's thread while it waits for a file, every few milliseconds, with the
    // bytes of the file processed so far and its length (both 0 until a worker opened it). It may
    // let window messages through and may call Cancel, but must not release the object.
    using WaitHandler = std::function<void(std::int64_t Processed, std::int64_t Length)>;

    static constexpr std::size_t MostWorkers = MostWorkerThreads;
    static constexpr std::size_t FilesAheadPerWorker = 64;

    // Starts hashing the files, in the order given; with no more workers than files.
    explicit HashAhead(std::vector<std::string> Paths, std::size_t Workers = MachineWorkers());
    const std::string& Path(std::size_t Index) const { return mPaths[Index]; }
    std::size_t Count() const { return mPaths.size(); }
    // Cancels what is still going on and waits for every worker to end.
    ~HashAhead();
    HashAhead(const HashAhead&) = delete;
    HashAhead& operator=(const HashAhead&) = delete;

    // The result of the next file in list order, waiting for it while Waiting is called; nothing
    // once cancelled or past the last file. Called from one thread, the run's. A result already
    // taken in with an earlier one's batch comes without a lock or a wait but for its look.
    std::optional<HashedFile> Next(const WaitHandler& Waiting = {});
    // Waits until the file Next gives next is hashed or has Bytes of it processed; false once
    // cancelled. For a run that reads that file itself and keeps pace with its hash, so that
    // taking its result then costs at most one buffer's wait.
    bool WaitForNext(std::int64_t Bytes);
    // No file is started any more, the files being read are given up within one buffer and
    // closed, and Next gives nothing. Safe from any thread, also from the WaitHandler.
    void Cancel();

private:
    // One file within the window: the slot of list index i is Slots[i % window]. A worker fills
    // it, the run empties it for the file that takes it next. The worker that claimed the file
    // writes the result, then sets Done; the run reads the result once it saw Done.
    struct Slot {
        std::atomic<bool> Decided{false}; // whether the file is read alone is known
        std::atomic<bool> Done{false};
        HashedFile Result;
        std::atomic<std::int64_t> Processed{0};
        std::atomic<std::int64_t> Length{0};

        void Empty();
    };

    // Where the look at a file stands: the file's index shifted left by two, or'ed with one of
    // these, so that a worker late with an index of a batch long given claims nothing.
    enum LookState : std::uint64_t { Unlooked, Looking, LookedStands, LookedChanged };

    static constexpr std::size_t NoneAwaited = SIZE_MAX;

    void Work();
    Slot& SlotOf(std::size_t Index) { return mSlots[Index % mWindow]; }
    const Slot& SlotOf(std::size_t Index) const { return mSlots[Index % mWindow]; }
    std::atomic<std::uint64_t>& LookOf(std::size_t Index) { return mLooks[Index % mWindow]; }
    std::optional<std::size_t> Claim();
    std::optional<std::size_t> TryClaim();
    bool Claimable() const;
    void WaitForRoom();
    void Deliver(HashedFile Hashed);
    bool RunMayGoOn(bool WorkerWaits) const;
    void Wake(std::condition_variable& Sleepers, bool All);
    bool TakeTurn(std::size_t Index, std::optional<dev_t> Alone, std::int64_t Length);
    bool EarlierFilesDecided(std::size_t Index) const;
    void LeaveAlone(dev_t Device);
    bool Report(std::size_t Index, std::int64_t Processed, std::int64_t Length);
    bool TakeBatch(const WaitHandler& Waiting);
    bool WaitForFirst(const WaitHandler& Waiting);
    void FreeGiven();
    void PostLooks(std::size_t Begin, std::size_t End);
    bool LooksPosted() const;
    void LookAtPosted();
    bool Look(std::size_t Index);
    bool Stands(std::size_t Index);
    bool HasRoom(std::size_t Index) const { return Index < mFreed.load() + mWindow; }

    const std::vector<std::string> mPaths;
    const std::size_t mWindow;
    const std::unique_ptr<Slot[]> mSlots;
    const std::unique_ptr<std::atomic<std::uint64_t>[]> mLooks; // one per slot
    std::size_t mGiven = 0;          // the file Next gives next; the run's alone
    std::size_t mFreedSinceWake = 0; // slots freed since workers waiting for room were woken

    // The files of the batches taken in whose looks no worker has claimed yet, from mLookNext
    // up to mLookEnd; the run moves the end on, a worker claims the next one by moving the start.
    std::atomic<std::size_t> mLookNext{0};
    std::atomic<std::size_t> mLookEnd{0};

    // The counts below are atomics, so that a file claimed, decided, hashed or given costs no
    // lock while nobody sleeps: mLock is taken only to sleep, and by whoever wakes a sleeper. A
    // sleeper counts itself (or says what it waits for) under mLock before it looks at what it
    // waits for; whoever changes that looks at the count after it, and takes mLock to wake it.
    // Whoever changes what a sleeper waits for wakes it: a worker the run when the file it waits
    // for is hashed (or has the bytes it waits for), the run the workers when it frees slots that
    // make room (once half the window is free, see FreeGiven) or posts a batch's looks, a worker
    // the others when a disk gets free or a file is decided.
    std::mutex mLock;
    std::condition_variable mRoomWake;      // room or looks for a worker, or a cancel
    std::condition_variable mDiskWake;      // a disk free, a file decided, the list on, or a cancel
    std::condition_variable mRunWake;       // the result or the bytes waited for, or a cancel
    std::atomic<bool> mCancelled{false};    // only changed under mLock
    std::atomic<std::size_t> mNextStart{0}; // the first file no worker has taken
    std::atomic<std::size_t> mFreed{0};     // the first file whose slot is still held
    std::atomic<std::size_t> mNextTaken{0}; // the first file past the batch taken in
    // The file the run sleeps for (mNextTaken), and the bytes of it by WaitForNext (0: its hash).
    std::atomic<std::size_t> mAwaited{NoneAwaited};
    std::atomic<std::int64_t> mBytesAwaited{0};
    std::atomic<std::size_t> mWaitingForRoom{0};
    std::atomic<std::size_t> mWaitingForDisk{0};
    // Under mLock:
    std::set<dev_t> mBusyDisks;                           // rotating disks being read
    std::map<dev_t, std::set<std::size_t>> mWaitingAlone; // files waiting for each such disk

    std::vector<std::thread> mWorkers;
};

namespace testhooks {
// From now on Next calls Hashed(Index, Path) on the run's thread once the file's result is there,
// before the file is looked at again and its result given, for each file of a batch before any of
// them is looked at: a test changes files after they were hashed ahead. An empty function ends
// it.
void WhenHashedAhead(std::function<void(std::size_t Index, const std::string& Path)> Hashed);
} // namespace testhooks

} // namespace Sumvale
