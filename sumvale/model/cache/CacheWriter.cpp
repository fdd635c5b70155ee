#include "sumvale/model/cache/CacheWriter.h"

#include <utility>

namespace Sumvale {

CacheWriter::~CacheWriter() {
    {
        const std::lock_guard lock(mLock);
        mEnding = true;
    }
    mWake.notify_one();
    if (mThread.joinable())
        mThread.join();
}

void CacheWriter::Start() {
    if (!mThread.joinable())
        mThread = std::thread([this] { Work(); });
}

void CacheWriter::Add(Record Item) {
    const std::lock_guard lock(mLock);
    mQueue.push_back(std::move(Item));
    Start();
    // The thread is woken only when it may be asleep: a run adds thousands of records a second.
    if (!mWriting && mQueue.size() == 1)
        mWake.notify_one();
}

void CacheWriter::FlushLater() {
    const std::lock_guard lock(mLock);
    mFlush = true;
    Start();
    mWake.notify_one();
}

void CacheWriter::Wait() {
    std::unique_lock lock(mLock);
    mIdle.wait(lock, [this] { return mQueue.empty() && !mFlush && !mWriting; });
}

void CacheWriter::Work() {
    std::unique_lock lock(mLock);
    for (;;) {
        mWake.wait(lock, [this] { return !mQueue.empty() || mFlush || mEnding; });
        if (mQueue.empty() && !mFlush)
            return;
        std::vector<Record> batch = std::exchange(mQueue, {});
        // What is queued during the batch is flushed with the next one.
        const bool flush = std::exchange(mFlush, false) || mEnding;
        mWriting = true;
        lock.unlock();
        mWrite(batch, flush);
        lock.lock();
        mWriting = false;
        if (mQueue.empty() && !mFlush)
            mIdle.notify_all();
    }
}

} // namespace Sumvale
