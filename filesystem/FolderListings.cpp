#include "filesystem/FolderListings.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "filesystem/modShortcuts.h"
#include "platform/core/ComError.h"

namespace QvFileSystem {

namespace {
// Listings the workers hold ready at most: a walk far behind them does not hold a whole large
// tree's listings at once.
constexpr std::size_t MostReadyAhead = 4096;
// Folders a worker lists at a time at most.
constexpr std::size_t MostInBatch = 16;
} // namespace

FolderListings::FolderListings(std::string BasePath, QvAttributeConstants Attributes,
                               std::size_t Threads, GoesBelow Below, WhenListed OnListed)
    : mBasePath(std::move(BasePath)), mBelow(std::move(Below)), mWhenListed(std::move(OnListed)),
      mThreads(Threads > 1 ? Threads : 0) {
    if (mThreads == 0)
        return;
    mQueued.emplace(std::string(), Attributes);
    try {
        while (mWorkers.size() < mThreads)
            mWorkers.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // The workers that started list ahead; with none, the walk lists every folder itself.
    }
}

FolderListings::~FolderListings() {
    {
        const std::lock_guard lock(mLock);
        mStopping = true;
    }
    mQueueChanged.notify_all();
    for (std::thread& worker : mWorkers)
        worker.join();
}

std::shared_ptr<PathListItems> FolderListings::Take(const std::string& RelativePath,
                                                    QvAttributeConstants Attributes) {
    std::unique_lock lock(mLock);
    for (;;) {
        const auto taken = mTaken.find(RelativePath);
        if (taken == mTaken.end())
            break;
        if (!taken->second.Ready) {
            mListed.wait(lock);
            continue;
        }
        Listed listed = std::move(taken->second);
        mTaken.erase(taken);
        if (mReady-- == MostReadyAhead)
            mQueueChanged.notify_all();
        if (listed.Error)
            std::rethrow_exception(listed.Error);
        if (listed.List)
            return std::move(listed.List);
        break;
    }
    // No worker took it, or one could not list it: whether a folder can be read is judged when
    // the walk comes to it, as one that lists each folder then. Listed here, and what lies below
    // it is queued for the workers.
    mQueued.erase(RelativePath);
    lock.unlock();
    std::shared_ptr<PathListItems> list = List(RelativePath);
    if (list && mThreads > 0) {
        lock.lock();
        QueueBelow(RelativePath, Attributes, *list);
    }
    return list;
}

std::string FolderListings::FullPath(const std::string& RelativePath) const {
    return RelativePath.empty() ? mBasePath : ABack(mBasePath) + RelativePath;
}

bool FolderListings::WalkOrder::operator()(const std::string& Left,
                                           const std::string& Right) const {
    // The separator sorts before every byte of a name, so a name comes before its longer names.
    const auto key = [](char Byte) {
        return Byte == '/' ? 0 : static_cast<unsigned char>(Byte) + 1;
    };
    return std::lexicographical_compare(
        Left.begin(), Left.end(), Right.begin(), Right.end(),
        [&key](char Lower, char Higher) { return key(Lower) < key(Higher); });
}

std::shared_ptr<PathListItems> FolderListings::List(const std::string& RelativePath) const {
    auto list = std::make_shared<PathListItems>();
    try {
        list->SetPath(FullPath(RelativePath));
        list->SetReadOnly(true);
    } catch (const platform::ComError&) {
        return nullptr;
    }
    // A folder that exists but cannot be read would otherwise look empty, and every file below
    // it would silently be left out.
    return list->ListingFailed() ? nullptr : list;
}

FolderListings::Listed FolderListings::ListAhead(const std::string& RelativePath,
                                                 QvAttributeConstants Attributes) const {
    Listed listed{true, nullptr, nullptr};
    try {
        listed.List = List(RelativePath);
    } catch (...) {
        listed.Error = std::current_exception();
        return listed;
    }
    if (listed.List && mWhenListed) {
        try {
            mWhenListed(RelativePath, Attributes, *listed.List);
        } catch (...) {
            // The walk's handlers do the work themselves.
        }
    }
    return listed;
}

void FolderListings::QueueBelow(const std::string& RelativePath, QvAttributeConstants Attributes,
                                const PathListItems& List) {
    if (!mBelow(Attributes))
        return;
    const std::string prefix = ABack(RelativePath);
    bool queued = false;
    for (const auto& item : List) {
        if ((item->Attributes() & qvfsAttributeFolder) == 0 || item->SymbolicLink())
            continue;
        mQueued.emplace(prefix + item->Name(), item->Attributes());
        queued = true;
    }
    if (queued)
        mQueueChanged.notify_all();
}

void FolderListings::Work() {
    std::unique_lock lock(mLock);
    for (;;) {
        mQueueChanged.wait(
            lock, [this] { return mStopping || (!mQueued.empty() && mReady < MostReadyAhead); });
        if (mStopping)
            return;
        std::vector<std::pair<std::string, QvAttributeConstants>> batch = ClaimBatch();
        lock.unlock();
        std::vector<Listed> listed;
        for (const auto& [relative, attributes] : batch)
            listed.push_back(ListAhead(relative, attributes));
        lock.lock();
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (listed[i].List)
                QueueBelow(batch[i].first, batch[i].second, *listed[i].List);
            mTaken[batch[i].first] = std::move(listed[i]);
        }
        mReady += batch.size();
        mListed.notify_all();
    }
}

// The folders the walk comes to first, a share of the queue: a worker takes the lock once for
// several small folders, and the first folders of a walk spread over the workers.
std::vector<std::pair<std::string, QvAttributeConstants>> FolderListings::ClaimBatch() {
    const std::size_t count = std::clamp<std::size_t>(mQueued.size() / mThreads, 1, MostInBatch);
    std::vector<std::pair<std::string, QvAttributeConstants>> batch;
    while (batch.size() < count && !mQueued.empty()) {
        auto next = mQueued.extract(mQueued.begin());
        mTaken[next.key()];
        batch.emplace_back(std::move(next.key()), next.mapped());
    }
    return batch;
}

} // namespace QvFileSystem
