/*
 * Hashes the pieces of a split on worker threads while one run thread feeds them. Begin queues a
 * piece, a worker takes it and stays with it until it ends, and Feed appends chunks to the newest
 * piece. Digests ends the last piece and waits for the results. The state shared between the
 * threads is guarded by mLock, which is released while MD5 work is done. The first hashing error
 * is kept in mFailure and raised on the run's thread.
 */
#include "sumvale/mainwindow/runs/splitcombine/PieceDigests.h"

#include <algorithm>

#include "filesystem/FileSystemFunctions.h"
#include "filesystem/MD5Generator.h"
#include "sumvale/model/hashing/WorkerThreads.h"

namespace Sumvale {

PieceDigests::PieceDigests(std::size_t Pieces) {
    // With 0 pieces there is still one worker, which sleeps until the destructor wakes it.
    const std::size_t workers = std::min(MachineWorkers(), std::max<std::size_t>(1, Pieces));
    StartWorkerThreads(mWorkers, workers, [this] { Work(); });
}

PieceDigests::~PieceDigests() {
    {
        std::lock_guard guard(mLock);
        // Set under the lock, so a worker cannot test the flag, miss the wake and then sleep for
        // good. Pieces still unhashed are given up, not finished.
        mStopping = true;
        for (Piece& piece : mPieces)
            piece.Wake.notify_all();
    }
    mIdleWake.notify_all();
    for (std::thread& worker : mWorkers)
        worker.join();
}

void PieceDigests::Begin() {
    std::lock_guard guard(mLock);
    RaiseFailure();
    if (!mPieces.empty()) {
        mPieces.back().Ended = true;
        WakeHasher(mPieces.back());
    }
    mPieces.emplace_back();
    mIdleWake.notify_one();
}

void PieceDigests::Feed(const char* Bytes, std::size_t Count) {
    // Copied before the lock is taken, so hashers are not held up by the copying and the caller
    // may reuse its buffer at once.
    std::vector<char> chunk(Bytes, Bytes + Count);
    std::unique_lock lock(mLock);
    // One chunk always fits, so a chunk larger than the room cannot wait for ever.
    mRunSleeping = true;
    // The room is 67108864 bytes, so a chunk of 32768 waits while more than 67076096 are queued. A
    // failure ends the wait too.
    mRunWake.wait(lock, [&] { return mFailure || mQueued == 0 || mQueued + Count <= QueuedBytes; });
    mRunSleeping = false;
    RaiseFailure();
    // Feed needs a Begin before it, since back() of an empty deque is undefined.
    Piece& piece = mPieces.back();
    piece.Chunks.push_back(std::move(chunk));
    mQueued += Count;
    WakeHasher(piece);
}

std::vector<std::string> PieceDigests::Digests() {
    std::unique_lock lock(mLock);
    if (!mPieces.empty()) {
        mPieces.back().Ended = true;
        WakeHasher(mPieces.back());
    }
    mRunSleeping = true;
    mRunWake.wait(lock, [this] {
        return mFailure || std::all_of(mPieces.begin(), mPieces.end(),
                                       [](const Piece& Each) { return Each.Done; });
    });
    mRunSleeping = false;
    RaiseFailure();
    std::vector<std::string> digests;
    for (const Piece& piece : mPieces)
        digests.push_back(piece.Digest);
    return digests;
}

// Called with the lock held. The error stays stored, so later calls raise it again.
void PieceDigests::RaiseFailure() {
    if (mFailure)
        std::rethrow_exception(mFailure);
}

void PieceDigests::WakeHasher(Piece& Fed) {
    // The flag is read and written under the lock, which wait releases only once the thread is
    // waiting, so no wake is lost. A piece has one hasher, so one notify is enough.
    if (Fed.Sleeping)
        Fed.Wake.notify_one();
}

void PieceDigests::WakeRun() {
    if (mRunSleeping)
        mRunWake.notify_one();
}

void PieceDigests::Work() {
    std::unique_lock lock(mLock);
    for (;;) {
        mIdleWake.wait(lock, [this] { return mStopping || mNextTaken < mPieces.size(); });
        if (mStopping)
            return;
        // The index moves on under the lock, so no two workers get the same piece. The reference
        // stays valid while Begin appends, because a deque does not move its elements then.
        HashPiece(lock, mPieces[mNextTaken++]);
    }
}

// Hashes the piece's chunks as they come, the lock released while it hashes one.
void PieceDigests::HashPiece(std::unique_lock<std::mutex>& Lock, Piece& Current) {
    QvFileSystem::MD5Generator md5;
    bool failed = false;
    // To be called with the lock released: the handler takes it itself, and locking twice would
    // throw. An exception leaving a thread would end the program, so it is stored for the run
    // instead.
    const auto guarded = [&](const auto& Step) {
        try {
            Step();
        } catch (...) {
            failed = true;
            Lock.lock();
            if (!mFailure)
                mFailure = std::current_exception();
            WakeRun();
            Lock.unlock();
        }
    };
    Lock.unlock();
    guarded([&] { md5.Reset(); });
    Lock.lock();
    for (;;) {
        Current.Sleeping = true;
        Current.Wake.wait(Lock,
                          [&] { return mStopping || !Current.Chunks.empty() || Current.Ended; });
        Current.Sleeping = false;
        // An empty queue here means the piece has ended, since the wait lets nothing else through.
        // Chunks queued before the end are still hashed.
        if (mStopping || Current.Chunks.empty())
            break;
        std::vector<char> chunk = std::move(Current.Chunks.front());
        Current.Chunks.pop_front();
        // A chunk stops counting once it is taken, so the run can fill its room while it is being
        // hashed.
        mQueued -= chunk.size();
        WakeRun();
        Lock.unlock();
        // After a failure the chunks are only taken, so that the run never waits for room.
        if (!failed)
            guarded([&] {
                md5.ProcessBytes(reinterpret_cast<const unsigned char*>(chunk.data()),
                                 chunk.size());
            });
        Lock.lock();
    }
    if (mStopping)
        return;
    Lock.unlock();
    std::string digest;
    if (!failed)
        guarded([&] {
            digest = QvFileSystem::FileSystemFunctions::MD5BytesToString(md5.Value().ToByteArray());
        });
    Lock.lock();
    // The digest is stored before Done is set, both under the lock. After a failure it is empty,
    // but Digests raises the error before reading it.
    Current.Digest = std::move(digest);
    Current.Done = true;
    WakeRun();
}

} // namespace Sumvale
