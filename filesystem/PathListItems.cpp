/*
 * Fills a list with the files and folders of one directory and hands them out by 1-based position.
 * Setting a path checks it, empties the list, reads the directory and sorts the result; refreshing
 * repeats this for the stored path. A directory that cannot be read fully raises no error here but
 * sets a flag that callers must ask for.
 */
#include "filesystem/PathListItems.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "filesystem/FileAccess.h"
#include "filesystem/LibraryErrors.h"
#include "filesystem/modShortcuts.h"
#include "platform/core/RuntimeErrors.h"

namespace QvFileSystem {

namespace {
const std::string Source = "PathListItems";
}

const std::shared_ptr<PathListItem>& PathListItems::Item(const platform::Variant& Index) const {
    if (Index.IsText())
        platform::runtime::Raise(platform::runtime::InvalidProcedureCall, Source);
    const auto position = Index.ToLong();
    // With three entries, 1 to 3 are valid; 0 and 4 raise. An empty list refuses every position.
    if (position < 1 || position > Count())
        platform::runtime::Raise(platform::runtime::SubscriptOutOfRange, Source);
    return mItems[static_cast<std::size_t>(position - 1)];
}

void PathListItems::SetPath(const std::string& Path) {
    if (mReadOnly)
        RaiseLibraryError(ObjectReadOnly, Source);
    // Checked before anything is cleared, so a wrong path leaves the old entries and mPath as they
    // were.
    if (!FolderExists(Path))
        RaiseLibraryError(FolderNotFound, Source);
    RemoveAll();
    List(Path);
    mPath = Path;
}

void PathListItems::Refresh() {
    if (mReadOnly)
        RaiseLibraryError(ObjectReadOnly, Source);
    if (mPath.empty())
        RaiseLibraryError(InvalidState, Source);
    // A copy, because SetPath assigns mPath while still holding its argument by reference.
    SetPath(std::string(mPath));
}

// Appends without sorting. The returned reference points into the vector, so the next AddItem may
// invalidate it.
const std::shared_ptr<PathListItem>& PathListItems::AddItem(std::string Name,
                                                            QvAttributeConstants Attributes,
                                                            bool SymbolicLink,
                                                            const struct stat& Status) {
    return mItems.emplace_back(std::make_shared<PathListItem>(PathListItemKey{}, std::move(Name),
                                                              Attributes, SymbolicLink, Status));
}

// Lists regular files and folders (after following symbolic links); FIFOs, sockets, devices
// and dangling links are neither, so they are left out.
void PathListItems::List(const std::string& Folder) {
    mListingFailed = false;
    DIR* folder = OpenFolder(Folder);
    if (folder == nullptr) {
        mListingFailed = true;
        return;
    }
    const int fd = dirfd(folder);
    for (;;) {
        // readdir returns null both at the end and on failure; just errno tells them apart, so it
        // must be zero before each call.
        errno = 0;
        const dirent* entry = readdir(folder);
        if (entry == nullptr) {
            mListingFailed = mListingFailed || errno != 0;
            break;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat status {};
        bool link = entry->d_type == DT_LNK;
        // Some file systems give no entry type, so the entry itself is examined without following
        // a link.
        if (entry->d_type == DT_UNKNOWN)
            link = StatEntry(Folder, fd, entry->d_name, status, AT_SYMLINK_NOFOLLOW) == 0 &&
                   S_ISLNK(status.st_mode);
        // Follows links and overwrites status, so the attributes stored below are the target's. An
        // entry deleted since readdir gives ENOENT and is dropped without marking the listing as
        // failed.
        if (StatEntry(Folder, fd, entry->d_name, status, 0) != 0) {
            // A link whose target cannot be reached, for whatever reason, is left out like a
            // dangling one; an entry that cannot itself be looked at (the folder can be read
            // but not searched) leaves the listing short.
            if (errno != ENOENT &&
                StatEntry(Folder, fd, entry->d_name, status, AT_SYMLINK_NOFOLLOW) != 0 &&
                errno != ENOENT)
                mListingFailed = true;
            continue;
        }
        if (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))
            AddItem(std::string(name),
                    static_cast<QvAttributeConstants>(AttributesFromStat(status, name)), link,
                    status);
    }
    // Also closes fd, which belongs to the directory stream.
    closedir(folder);
    std::sort(mItems.begin(), mItems.end(),
              [](const auto& a, const auto& b) { return a->Name() < b->Name(); });
}

} // namespace QvFileSystem
