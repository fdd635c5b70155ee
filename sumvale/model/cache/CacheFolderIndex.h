// The perfect-file cache's index (CacheIndex.h) as this copy of the program has read it, held in
// memory so that finding a folder's list, and a free number for a new one, costs the same however
// many folders the index names. It is kept in step with the file: while the file's length and
// time are those last seen nothing is read; otherwise the lines appended since (by other copies)
// are read, and an index that was replaced, emptied or edited (the cache deleted meanwhile) is
// read again from its start.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace Sumvale {

class CacheFolderIndex {
public:
    struct Entry {
        std::string ListFile;
        std::string Folder; // as the index line holds it
    };

    // Whether the index file, of this status, is as it was when last read or written here.
    bool InStep(const struct stat& Status) const;
    // Reads what changed since from the index open as FileNumber (FileNumbers.h) under its lock:
    // the lines appended, or all of them when the file is not the one read before; false when a
    // read fails.
    bool CatchUp(std::int32_t FileNumber);
    // Takes the line this copy has just appended under the index's lock, as written.
    void Appended(std::int32_t FileNumber, const std::string& ListFile, const std::string& Folder);
    void Forget();

    // The first line naming the folder (compared as SamePath compares), among those read.
    const Entry* Find(std::string_view Folder) const;

    // Creates the next free numbered list file exclusively in the cache folder (CacheFolder ends
    // with '/'): the smallest number no file has and no index line names, counting on from the
    // last one found taken. Its name, or empty on failure; the new file's status goes to Status.
    std::string CreateFreeListFile(const std::string& CacheFolder, struct stat& Status);

private:
    // The last bytes read, which must still stand where they were for the rest to be an append.
    std::string TailBefore(int Descriptor, std::int64_t End) const;
    // Remembers the open index's status and its last bytes, read to End.
    bool Seen(int Descriptor, const struct stat& Status, std::int64_t End);

    std::unordered_map<std::string, Entry> mFolders; // by the folder without its closing '/'
    std::unordered_set<std::string> mNamed;          // every list file a line names
    std::int64_t mRead = 0;                          // bytes of the index read so far
    std::string mTail;                               // the last of them
    struct stat mStatus {};                          // the index's when last seen
    unsigned mNextNumber = 1; // no smaller number was free when last looked at
};

} // namespace Sumvale
