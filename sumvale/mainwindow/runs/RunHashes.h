// The whole-file hashes of a hashing run (verification, Create, Create Tree), made ahead of it on
// the machine's cores (HashAhead) and handed over in list order as though the run hashed each
// file itself with PathMD5 through its progress object: the object's path, lengths and times are
// set and its events raised as PathMD5 raises them (Started, one Progress for each chunk read,
// Finished), so the bars move, window messages pass once per chunk and a Close (the object's
// Cancel) is heard between two chunks, as in a run that hashes one file at a time. A file hashed
// before the run reached it has its events raised at once: its bar jumps. One whose length or time
// differs, looked at once the run came to the batch of results that holds it (HashAhead), from
// what it had when its hash opened it (it changed since), or that is another file by now (one put
// in its place under its name), is hashed again on the run's thread, as the run hashing one file
// at a time reads it only now.
//
//     RunHashes hashes(State.mobjFileStatus, paths);   // the files the run will hash, in order
//     for (...) { const RunHash hash = hashes.Next(); ... }
//     // dropping it stops the workers: no file is read after the run
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "filesystem/FileStatus.h"
#include "platform/core/Variant.h"
#include "sumvale/model/hashing/HashAhead.h"

namespace Sumvale {

// What PathMD5 gave for one file.
struct RunHash {
    platform::Variant Digest; // its value; empty when it failed or was cancelled
    bool Failed = false;      // the task failed: the file could not be opened or read whole
    bool Cancelled = false;   // the progress object was cancelled while the file was at hand
};

class RunHashes {
public:
    RunHashes(std::shared_ptr<QvFileSystem::FileStatus> Status, std::vector<std::string> Paths);

    // The next file's hash, once its progress was raised through the progress object. After a
    // cancel nothing more is hashed.
    RunHash Next();

private:
    // Raises the progress object's events for the chunks read so far that were not raised yet.
    class Replay {
    public:
        explicit Replay(QvFileSystem::FileStatus& Status) : mStatus(Status) {}
        // Started, once; false when the object was cancelled.
        bool Start(std::int64_t Length);
        // Started and a Progress for each chunk up to Processed bytes of Length; false when the
        // object was cancelled.
        bool To(std::int64_t Processed, std::int64_t Length);

    private:
        QvFileSystem::FileStatus& mStatus;
        bool mStarted = false;
        std::int64_t mChunks = 0;
    };

    RunHash Finish(QvFileSystem::FileStatus& Status, Replay& Progress, HashedFile File);
    RunHash HashAgain(const std::string& Path,
                      const std::shared_ptr<QvFileSystem::FileStatus>& Status);

    std::shared_ptr<QvFileSystem::FileStatus> mStatus;
    HashAhead mPool;
    std::size_t mNext = 0;
};

} // namespace Sumvale
