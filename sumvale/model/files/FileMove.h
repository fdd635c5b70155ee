// Moving a file to a new name without ever replacing a file: within one file system a rename
// that refuses an existing target; across file systems a copy that reaches the disk before the
// source is removed. Both names are given in open folders, so that no folder is looked up again
// between checking a name and acting on it.
#pragma once

#include <string>

namespace Sumvale {

// A name in an open folder; Path names the same file for the test hooks.
struct FolderEntry {
    int Folder = -1;
    std::string Name; // one name, no '/'
    std::string Path;
};

// Moves the file Source to Target. False when Target exists (also when it is Source itself),
// Source is gone, is a folder or cannot be read, or any step fails; a failed move leaves Source
// where it was and creates nothing at Target. A symbolic link is moved as the link: within one
// file system by the rename, across file systems not at all.
bool MoveFileNoReplace(const FolderEntry& Source, const FolderEntry& Target);

// Test hooks: tests have one file system at hand.
namespace testhooks {
// While set, every move takes the way across file systems (copy, sync, remove the source).
void MoveFilesByCopy(bool ByCopy);
} // namespace testhooks

} // namespace Sumvale
