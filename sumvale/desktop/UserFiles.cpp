/*
 * Reads, writes and clears up files in the user's folders. Writing first makes the folders that
 * are missing and notes each one in MadePaths; RemoveEmptyMadeFolders later works through those
 * notes, so folders that were there before are left alone.
 */
#include "sumvale/desktop/UserFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "filesystem/FileAccess.h"
#include "sumvale/desktop/MadePaths.h"
#include "sumvale/model/files/WholeFileWriter.h"

namespace Sumvale {

namespace {

// The rest of an open plain file, read to its end.
FileRead ReadOpenFile(int descriptor, std::string& content) {
    // The type is checked on the open descriptor, so the file tested is the very one that is read.
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return FileRead::Failed;
    if (!S_ISREG(status.st_mode))
        return FileRead::NotPlain;
    content.clear();
    std::array<char, 1 << 14> buffer;
    for (;;) {
        const ssize_t got = QvFileSystem::ReadSome(descriptor, buffer.data(), buffer.size());
        if (got <= 0)
            return got == 0 ? FileRead::Read : FileRead::Failed;
        content.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

} // namespace

FileRead ReadPlainFile(const std::string& Path, bool FollowLinks, std::string& Content) {
    // O_NONBLOCK keeps the opening of a pipe without a writer from waiting forever, and O_NOCTTY
    // keeps a terminal from becoming the process's own.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | (FollowLinks ? 0 : O_NOFOLLOW);
    const int descriptor = QvFileSystem::OpenPath(Path, flags);
    if (descriptor < 0) {
        if (errno == ENOENT)
            return FileRead::Absent;
        // ELOOP is what O_NOFOLLOW reports for a link, ENXIO what a socket gives.
        return errno == ELOOP || errno == ENXIO ? FileRead::NotPlain : FileRead::Failed;
    }
    const FileRead read = ReadOpenFile(descriptor, Content);
    ::close(descriptor);
    return read;
}

std::string FolderOf(const std::string& Path) {
    return Path.substr(0, Path.rfind('/'));
}

bool MakeFolders(const std::string& Folder, MadePaths& Made) {
    // Starts behind the leading slash: "/a/b" tries "/a", then "/a/b". Levels made before a
    // failure stay noted.
    for (std::size_t slash = Folder.find('/', 1);; slash = Folder.find('/', slash + 1)) {
        const std::string level = Folder.substr(0, slash);
        if (::mkdir(level.c_str(), 0755) == 0)
            Made.Note(level, MadeKind::Folder);
        else if (errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

bool WriteUserFile(const std::string& Path, std::string_view Content, mode_t Permissions,
                   MadePaths& Made) {
    if (!MakeFolders(FolderOf(Path), Made))
        return false;
    WholeFileWriter writer;
    return writer.Open(Path, Permissions) && writer.Write(Content) && writer.Commit();
}

bool FolderHoldsOnly(const std::string& Folder, std::initializer_list<std::string_view> Names) {
    DIR* listing = QvFileSystem::OpenFolder(Folder);
    // A folder that is not there holds nothing else, so it counts as true; one that cannot be
    // listed does not.
    if (listing == nullptr)
        return errno == ENOENT;
    bool only = true;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != ".." &&
            std::find(Names.begin(), Names.end(), name) == Names.end())
            only = false;
    }
    ::closedir(listing);
    return only;
}

void RemoveEmptyMadeFolders(MadePaths& Made) {
    // Folders returns a copy, so Forget may change the record during the loop.
    for (const std::string& folder : Made.Folders()) {
        // rmdir refuses a folder that still holds something, which then stays along with its note.
        // A folder already gone is forgotten too.
        if (::rmdir(folder.c_str()) == 0 || errno == ENOENT)
            Made.Forget(folder);
    }
}

} // namespace Sumvale
