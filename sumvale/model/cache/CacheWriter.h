// The perfect-file cache's writer: one thread that records the files a run found perfect, in the
// order they were found, so that the run's own thread never waits on the cache's files. Records
// are handed over in batches; the thread starts with the first and ends with the writer.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sumvale/model/cache/PerfectFile.h"

namespace Sumvale {

class CacheWriter {
public:
    struct Record {
        std::string Path;
        PerfectFile File;
        // Recorded only when the file still has File's stamp as it is written.
        bool WhileUnchanged = false;
    };
    // Writes the records, in order, on the writer's thread; then what is held, when Flush.
    using WriteBatch = std::function<void(const std::vector<Record>& Records, bool Flush)>;

    explicit CacheWriter(WriteBatch Write) : mWrite(std::move(Write)) {}
    // Writes what is still queued before the thread ends.
    ~CacheWriter();
    CacheWriter(const CacheWriter&) = delete;
    CacheWriter& operator=(const CacheWriter&) = delete;

    void Add(Record Item);
    // What is held is written out once the records queued so far are.
    void FlushLater();
    // Returns once everything queued so far is written.
    void Wait();

private:
    void Work();
    void Start();

    const WriteBatch mWrite;
    std::mutex mLock;
    std::condition_variable mWake; // work queued, or the end
    std::condition_variable mIdle; // the queue written
    std::vector<Record> mQueue;
    bool mFlush = false;
    bool mWriting = false;
    bool mEnding = false;
    std::thread mThread;
};

} // namespace Sumvale
