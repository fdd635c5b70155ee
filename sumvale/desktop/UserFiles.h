// Reading and writing the desktop's files in the user's folders. Files are written whole (a
// temporary file beside them, synced, then renamed), and every folder made on the way is noted,
// so that the folders go again with the files.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace Sumvale {

class MadePaths;

enum class FileRead {
    Read,     // the whole content was read
    Absent,   // nothing of that name
    NotPlain, // something that is no plain file (a folder, a link where none is followed, ...)
    Failed,   // a plain file, or a link to something, that could not be read
};

// Reads the file whole. A symbolic link is followed only when FollowLinks is true.
FileRead ReadPlainFile(const std::string& Path, bool FollowLinks, std::string& Content);

// The folder of a path: everything before its last '/'.
std::string FolderOf(const std::string& Path);

// Makes the folder with its missing parents, noting each one made; false when one cannot be made.
bool MakeFolders(const std::string& Folder, MadePaths& Made);

// Writes Content as the file Path (Permissions less the umask) after making its folders.
bool WriteUserFile(const std::string& Path, std::string_view Content, mode_t Permissions,
                   MadePaths& Made);

// Whether the folder holds no entry but those named (a missing folder holds none).
bool FolderHoldsOnly(const std::string& Folder, std::initializer_list<std::string_view> Names);

// Removes the noted folders that are empty by now, the deepest first, and forgets them; a noted
// folder that is gone is forgotten too.
void RemoveEmptyMadeFolders(MadePaths& Made);

} // namespace Sumvale
