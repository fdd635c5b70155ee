// One entry of a folder listing: its name and attribute bits.
#pragma once

#include <sys/stat.h>

#include <string>

#include "filesystem/FileSystemFunctions.h"

namespace QvFileSystem {

class PathListItems;

// Only a folder listing makes entries.
class PathListItemKey {
    friend class PathListItems;
    PathListItemKey() = default;
};

class PathListItem {
public:
    PathListItem(PathListItemKey, std::string Name, QvAttributeConstants Attributes,
                 bool SymbolicLink, const struct stat& Status)
        : mName(std::move(Name)), mAttributes(Attributes), mSymbolicLink(SymbolicLink),
          mStatus(Status) {}

    const std::string& Name() const { return mName; }
    QvAttributeConstants Attributes() const { return mAttributes; }

    // Library-internal: the entry is a symbolic link (its attributes are those of its target),
    // which folder walks do not descend through.
    bool SymbolicLink() const { return mSymbolicLink; }
    // Library-internal: the entry's status as listed, its target's for a symbolic link, so that
    // a walk need not look at each file once more.
    const struct stat& Status() const { return mStatus; }

private:
    std::string mName;
    QvAttributeConstants mAttributes;
    bool mSymbolicLink;
    struct stat mStatus;
};

} // namespace QvFileSystem
