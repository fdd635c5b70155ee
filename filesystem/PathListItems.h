// The entries of one folder, files and folders alike, in byte order of their names so that
// whatever is written from a listing is the same from run to run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "filesystem/PathListItem.h"
#include "platform/core/Variant.h"

namespace QvFileSystem {

class PathListItems {
public:
    // Index is a 1-based position; out of range, or a key (entries have none), raises the
    // runtime's collection errors.
    const std::shared_ptr<PathListItem>& Item(const platform::Variant& Index) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(mItems.size()); }
    // The entries in list order, for "for each" loops.
    const std::vector<std::shared_ptr<PathListItem>>& NewEnum() const { return mItems; }
    auto begin() const { return mItems.begin(); }
    auto end() const { return mItems.end(); }
    const std::string& Path() const { return mPath; }
    // Lists the folder; raises error 2 when it is no folder, error 26 on a read-only list.
    void SetPath(const std::string& Path);
    void Refresh();

    // Library-internal.
    const std::shared_ptr<PathListItem>& AddItem(std::string Name, QvAttributeConstants Attributes,
                                                 bool SymbolicLink, const struct stat& Status);
    void RemoveAll() { mItems.clear(); }
    bool ReadOnly() const { return mReadOnly; }
    void SetReadOnly(bool Value) { mReadOnly = Value; }
    // The folder exists but could not be read; the list then holds what was read, if anything.
    bool ListingFailed() const { return mListingFailed; }

private:
    void List(const std::string& Folder);

    std::vector<std::shared_ptr<PathListItem>> mItems;
    std::string mPath;
    bool mReadOnly = false;
    bool mListingFailed = false;
};

} // namespace QvFileSystem
