// The files a run reads, known by device and inode, so that nothing the run writes replaces one
// of them under another name (a piece named like a source file, a joined file named like a
// piece, a hard or symbolic link).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <set>
#include <string>
#include <utility>

namespace Sumvale {

class FileIdentities {
public:
    // Remembers the file the path names (links followed); a path that names nothing is passed
    // over.
    void Add(const std::string& Path);
    // True when the path names one of the remembered files.
    bool Contains(const std::string& Path) const;
    // True when the file of this status is one of them.
    bool Contains(const struct stat& Status) const;
    bool Empty() const { return mFiles.empty(); }

private:
    std::set<std::pair<dev_t, ino_t>> mFiles;
};

} // namespace Sumvale
