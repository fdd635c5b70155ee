// The folder listings of one walk, read ahead of it on worker threads: a walk over many small
// folders spends its time waiting on the file system one folder after the other, so the workers
// list the folders it will come to, nearest first, while it handles the ones it has. The walk
// takes each listing in its own order; one that no worker has reached yet it lists itself, so it
// never waits on a folder nobody is listing. A folder a worker could not list, or one taken a
// second time (a retry), the walk lists afresh, so that whether a folder can be read is judged
// when the walk comes to it. Without workers every folder is listed when taken.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "filesystem/PathListItems.h"

namespace QvFileSystem {

class FolderListings {
public:
    // Whether the walk goes on below a folder of these attributes once it has its listing.
    using GoesBelow = std::function<bool(QvAttributeConstants)>;
    // Called on a worker with each folder it listed (RelativePath, Attributes, listing) before
    // the walk can take it, so that the walk's handlers find their work on it done; a folder it
    // fails on, or one the walk lists itself, the handlers work on as usual.
    using WhenListed =
        std::function<void(const std::string&, QvAttributeConstants, const PathListItems&)>;

    // BasePath, with its Attributes, is the walk's first folder. Threads workers list ahead
    // (fewer than two: none, the walk's own thread lists every folder); every subfolder that is no
    // symbolic link of a folder that Below allows is listed ahead. Below is called on the workers.
    FolderListings(std::string BasePath, QvAttributeConstants Attributes, std::size_t Threads,
                   GoesBelow Below, WhenListed OnListed = {});
    // Stops the workers; listings not taken are dropped.
    ~FolderListings();
    FolderListings(const FolderListings&) = delete;
    FolderListings& operator=(const FolderListings&) = delete;

    // The read-only listing of the folder at RelativePath below the base folder ("" for the base
    // folder itself), whose attributes are Attributes, or nullptr when it cannot be listed (it is
    // missing, no folder, or cannot be read whole).
    std::shared_ptr<PathListItems> Take(const std::string& RelativePath,
                                        QvAttributeConstants Attributes);

    // The folder's full path: the base folder joined with RelativePath.
    std::string FullPath(const std::string& RelativePath) const;

private:
    // Relative paths in the order a depth-first walk of byte-ordered listings meets them: name
    // by name, a folder before everything below it.
    struct WalkOrder {
        bool operator()(const std::string& Left, const std::string& Right) const;
    };
    struct Listed {
        bool Ready = false;
        std::shared_ptr<PathListItems> List;
        std::exception_ptr Error;
    };

    std::shared_ptr<PathListItems> List(const std::string& RelativePath) const;
    // List, then the WhenListed call: on a worker.
    Listed ListAhead(const std::string& RelativePath, QvAttributeConstants Attributes) const;
    // Queues the subfolders of a listed folder for the workers; the lock is held.
    void QueueBelow(const std::string& RelativePath, QvAttributeConstants Attributes,
                    const PathListItems& List);
    void Work();
    // Takes folders from the queue for a worker; the lock is held.
    std::vector<std::pair<std::string, QvAttributeConstants>> ClaimBatch();

    const std::string mBasePath;
    const GoesBelow mBelow;
    const WhenListed mWhenListed;
    const std::size_t mThreads; // 0: nothing is listed ahead
    std::mutex mLock;
    std::condition_variable mQueueChanged; // workers wait for a folder to list, or room
    std::condition_variable mListed;       // the walk waits for a folder a worker is listing
    std::map<std::string, QvAttributeConstants, WalkOrder> mQueued;
    std::unordered_map<std::string, Listed> mTaken; // by workers: being listed, or ready
    std::size_t mReady = 0;
    bool mStopping = false;
    std::vector<std::thread> mWorkers;
};

} // namespace QvFileSystem
