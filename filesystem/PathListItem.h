// One entry of a folder listing: its name and attribute bits.
#pragma once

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
                 bool SymbolicLink)
        : mName(std::move(Name)), mAttributes(Attributes), mSymbolicLink(SymbolicLink) {}

    const std::string& Name() const { return mName; }
    QvAttributeConstants Attributes() const { return mAttributes; }

    // Library-internal: the entry is a symbolic link (its attributes are those of its target),
    // which folder walks do not descend through.
    bool SymbolicLink() const { return mSymbolicLink; }

private:
    std::string mName;
    QvAttributeConstants mAttributes;
    bool mSymbolicLink;
};

} // namespace QvFileSystem
