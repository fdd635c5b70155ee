// The perfect-file cache: per folder, the names of the files a verification found perfect, so
// that a later run answers them without hashing again. On disk: the index "Cache.txt" (one line
// per folder: its list file's name, ":" and the folder with a closing '/') and one numbered list
// file per folder (one name per line). Several copies of the program may share one cache: the
// index is locked while it is read and appended, and a new list file is created exclusively.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Sumvale {

// Only the names the cache itself gives its list files ("1.txt", "2.txt" ...): an edited index
// can point neither the cache nor its clean-up outside the cache folder.
bool IsCacheListFileName(const std::string& Name);

class SmartCache {
public:
    SmartCache() = default;
    SmartCache(const SmartCache&) = delete;
    SmartCache& operator=(const SmartCache&) = delete;
    // Releasing the cache closes it, writing what is still unwritten.
    ~SmartCache();

    const std::string& Database() const { return mDatabase; }
    bool IsDatabaseOpen() const { return !mDatabase.empty(); }
    bool OpenDatabase(const std::string& Path);
    bool CloseDatabase();
    bool SelectPath(const std::string& Path);
    void Display() const;
    void AddFile(const std::string& Name);
    bool FlushList();
    // File names are compared exactly, as this file system names files.
    bool IsCached(const std::string& Path);
    // Value must be true; false raises the unexpected error with the source "SmartCache".
    void SetIsCached(const std::string& Path, bool Value);

private:
    struct CacheEntry {
        std::string Name;
        bool Written = false;
    };

    std::string IndexFilePath() const;
    bool HasListFile() const;
    // Creates the next free numbered list file exclusively; its name, or empty on failure. A
    // number the index still gives to another folder (its file deleted) is not free: two
    // folders sharing a list would answer for each other's files.
    std::string NewListFileName(const std::unordered_set<std::string>& Named) const;
    bool LoadList(const std::string& ListFile);
    void AddEntry(const std::string& Name, bool Written);
    // SelectPath, quick when Folder is the folder selected already.
    bool SelectFolder(std::string_view Folder);
    void ForgetSelection();

    std::string mListFile;
    std::string mSelectedFolder;
    std::vector<CacheEntry> mEntries;
    // Looks a name up as it stands in the caller's path, without a copy.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view Name) const {
            return std::hash<std::string_view>{}(Name);
        }
    };

    // The entries' names, so that asking stays quick in a folder of many files.
    std::unordered_set<std::string, NameHash, std::equal_to<>> mNames;
    std::string mDatabase;
};

} // namespace Sumvale
