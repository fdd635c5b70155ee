// The MD5s of the pieces a split writes, each made from the very bytes written into it, on worker
// threads while the run goes on writing the next pieces: the run's thread only hands each chunk
// over (a copy). At most MostWorkerThreads pieces are hashed at once, and at most QueuedBytes of
// chunks wait for their hasher: beyond that Feed waits until a hasher took one.
//
//     PieceDigests digests(pieces);
//     for (...) { digests.Begin(); for (...) digests.Feed(bytes, count); }
//     std::vector<std::string> md5s = digests.Digests();   // in the order begun
//     // dropping it stops the workers
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Sumvale {

class PieceDigests {
public:
    static constexpr std::size_t QueuedBytes = std::size_t{64} << 20;

    // Workers for Pieces pieces: the machine's worker threads, no more than pieces.
    explicit PieceDigests(std::size_t Pieces);
    ~PieceDigests();
    PieceDigests(const PieceDigests&) = delete;
    PieceDigests& operator=(const PieceDigests&) = delete;

    // Ends the piece being fed and starts the next. These three raise the MD5 library's error
    // once hashing any piece failed.
    void Begin();
    void Feed(const char* Bytes, std::size_t Count);
    // The MD5 of every piece begun, as upper-case text, in order, once each is hashed.
    std::vector<std::string> Digests();

private:
    struct Piece {
        std::deque<std::vector<char>> Chunks;
        bool Ended = false;
        bool Done = false;
        std::string Digest;
        // Its hasher, asleep until a chunk or the piece's end comes.
        std::condition_variable Wake;
        bool Sleeping = false;
    };

    void Work();
    void HashPiece(std::unique_lock<std::mutex>& Lock, Piece& Current);
    void RaiseFailure();

    void WakeHasher(Piece& Fed);
    void WakeRun();

    // Whoever changes what a sleeper waits for wakes it, and only when it sleeps: a chunk goes
    // over without a system call while the hasher is busy with the ones before.
    std::mutex mLock;
    std::condition_variable mIdleWake; // a piece to take, or the end
    std::condition_variable mRunWake;  // room for a chunk, a piece done, or a failure
    bool mRunSleeping = false;
    std::deque<Piece> mPieces;  // every piece begun; a deque keeps them in place
    std::size_t mNextTaken = 0; // the first piece no worker took
    std::size_t mQueued = 0;    // bytes of chunks waiting
    bool mStopping = false;
    std::exception_ptr mFailure; // the first error of the MD5 library
    std::vector<std::thread> mWorkers;
};

} // namespace Sumvale
