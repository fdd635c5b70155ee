// Files and folders named relative to a base folder, as the names of a checksum file are: the
// results menu moves and deletes them, and rebuilds their folders below a chosen one. Every
// folder of a name is reached below its base folder without following a symbolic link, so
// that neither a ".." nor a link placed in the folder (an extracted archive can carry both the
// link and the list) leads an operation outside it; the file or folder itself is acted on
// through its folder's descriptor. A name that is itself a symbolic link is moved or deleted as
// the link, never its target.
#pragma once

#include <string>

namespace Sumvale {

enum class BelowResult {
    Done,
    Outside,     // the name is absolute or holds a ".."
    ThroughLink, // a folder of the name is a symbolic link
    NoFolder,    // the target's folders could not be created or reached
    Failed,      // the file is missing or a folder, the target exists, or the system refused
};

// Deletes the file RelativePath ('/' between names) below BaseFolder.
BelowResult DeleteFileBelow(const std::string& BaseFolder, const std::string& RelativePath);
// Moves the file RelativePath below SourceFolder to the same name below TargetFolder, creating
// its folders there (CreateFolderPath) only once the source was found; an existing file is
// never replaced. Nothing is created when the source's folders are refused.
BelowResult MoveFileBelow(const std::string& SourceFolder, const std::string& TargetFolder,
                          const std::string& RelativePath);

// Makes the folders of RelativePath (a file path below BaseFolder, '/' between folders) exist.
// An absolute path, one with a ".." part, or one through a symbolic link is refused (false).
// When a level cannot be created, the folders this call created are removed again, each that
// cannot be removed told to the user, and the result is false.
bool CreateFolderPath(const std::string& BaseFolder, const std::string& RelativePath);
// Removes the folders of RelativePath below BaseFolder from the deepest up while they are
// empty, stopping at the first that cannot be removed; true when at least one was removed.
// Refuses the same paths as CreateFolderPath; the base folder itself is never removed.
bool RemoveEmptyFolderPath(const std::string& BaseFolder, const std::string& RelativePath);

} // namespace Sumvale
