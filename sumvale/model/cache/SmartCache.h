// The perfect-file cache: per folder, the files a verification found perfect, so that a later
// run answers them without hashing again. It answers for contents, not for names: an entry holds
// the file's name, its size and modification time (with nanoseconds) when it was hashed, and the
// digest it matched, and a file counts as checked only while all four agree with the file and
// with the digest its checksum file lists. A file changed since, or listed with another digest,
// is hashed again. (A file changed with its size and modification time put back cannot be told
// from the file it was.)
//
// On disk: the index "Cache.txt" (CacheIndex.h) and one numbered list file per folder with one
// entry per line: the name, '/', the size, '/', the modification time as seconds, '.' and nine
// digits of nanoseconds, '/', and the 32 upper-case digits of the digest. A file name holds no
// '/', so an entry of the older form (a name alone on its line) is never read as one of these; it
// names nothing cached. Several copies of the program may share one cache: the index is locked,
// shared while it is read or a list is read or appended, exclusively while a folder is added (and
// by the clean-up while it empties the cache), and a new list file is created exclusively. What a
// copy holds of a folder stands only while the index still names the same list for it and the
// list file is the one it read (device and inode): another copy may empty the cache and give the
// list's number to another folder. Then the folder is selected again through the index, and what
// was not yet written for the list that went goes with it. The cache's files are never opened
// through a symbolic link.
//
// Asking creates nothing: a folder the index does not name holds no checked file. Recording goes
// through the cache's writer (CacheWriter), which creates list files and index lines and appends
// entries on a thread of its own, in the order the files were recorded; every other call waits
// until what was recorded before it is written, so a run's end need not, and a closed cache has
// written everything. A process killed meanwhile loses entries not yet written, never writes a
// wrong one: each append is whole lines.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "sumvale/model/cache/CacheFolderIndex.h"
#include "sumvale/model/cache/CacheWriter.h"
#include "sumvale/model/cache/PerfectFile.h"

namespace Sumvale {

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
    void Display();
    // Appends an entry (unwritten) for the selected folder, without any check.
    void AddFile(const std::string& Name, const PerfectFile& File);
    // Writes what is recorded and held; false when the held entries could not be written.
    bool FlushList();
    // Has the writer write what is recorded and held, without waiting for it.
    void FlushListLater();
    // True when the cache holds the file's name, stamp and digest for its folder. File names are
    // compared exactly, as this file system names files.
    bool IsCached(const std::string& Path, const PerfectFile& File);
    // Value must be true; false raises the unexpected error with the source "SmartCache". A name
    // that a list cannot carry (empty, or holding a line break) is not recorded. The writer
    // records it (see above).
    void SetIsCached(const std::string& Path, bool Value, const PerfectFile& File);
    // A file asked about: its path (kept by the caller while it asks), and the stamp and digest
    // it is asked with.
    struct Question {
        std::string_view Path;
        PerfectFile File;
    };
    // IsCached for each question, as one look at the cache: the index is read once, under its
    // shared lock held throughout, and the lists of the folders asked about are read on several
    // threads, a batch of folders at a time. Nothing is selected afterwards.
    std::vector<bool> AreCached(const std::vector<Question>& Questions);
    // SetIsCached for a file found perfect with File's stamp: recorded only when it still has
    // that stamp as the writer records it (its stamp is read again then, off the caller's thread).
    void SetIsCachedWhileUnchanged(const std::string& Path, const PerfectFile& File);

private:
    struct CacheEntry {
        std::string Name;
        PerfectFile File;
        bool Written = false;
    };

    // Answers the questions from First on, up to those of a batch of lists; where the next
    // batch starts.
    std::size_t AnswerBatch(const std::vector<Question>& Questions, std::size_t First,
                            std::vector<bool>& Answers);
    // On the writer's thread.
    void WriteBatch(const std::vector<CacheWriter::Record>& Records, bool Flush);
    void Record(const std::string& Path, const PerfectFile& File);
    bool WriteHeld();
    void Close();
    // Whether a folder asked about is surely not named: there is no index, or the index file is
    // as it was last read and does not name it.
    bool IsUnnamedInStep(std::string_view Folder);

    std::string IndexFilePath() const;
    bool HasListFile() const;
    // The index, created empty when missing, open and locked (shared, or exclusive to add a
    // line); 0 on failure.
    std::int32_t OpenIndex(bool Exclusive) const;
    // Whether what this copy holds of the selected folder still stands for the files on disk:
    // the index, open as IndexFile and read up to date, still names the same list file for the
    // folder, and the list file (of status List) is the one read or made. Another copy may have
    // emptied the cache and given the list's number to another folder. Checked before answering
    // from memory and before appending.
    bool SelectionHolds(std::int32_t IndexFile, const struct stat& List);
    // The index line of the folder, with the index open as IndexFile (0 for none) read up to date;
    // null when none names it or the index cannot be read.
    const CacheFolderIndex::Entry* FindFolder(std::int32_t IndexFile, std::string_view Folder);
    // SelectionHolds for the files standing in the cache folder now; quick while the index is as
    // it was read.
    bool SelectedListHolds();
    // Drops what is held of the selected folder and selects it again through the index.
    bool SelectAgain(bool Load, bool Create = true);
    // Takes the entries not yet written out of the entries, leaving none.
    std::vector<CacheEntry> TakeUnwritten();
    // Appends the entries not yet written to the list open as ListFile.
    bool AppendUnwritten(std::int32_t ListFile);
    // Selects a folder the index names, loading its list file when asked to.
    bool SelectList(const std::string& ListName, const std::string& Folder, bool Load);
    // Reads the selected folder's list, which was selected without.
    bool LoadSelected();
    // A folder the index does not name gets a new list file and its line, appended through the
    // index's number, open and locked.
    bool SelectNewFolder(std::int32_t IndexFile, const std::string& Path);
    // Opens the list file, creating it empty when missing, and reads it when Load is true; its
    // status goes to Status.
    bool LoadList(const std::string& ListFile, bool Load, struct stat& Status);
    void AddEntry(std::string_view Name, const PerfectFile& File, bool Written);
    // SelectPath, quick when Folder is the folder selected already; its list is read only when
    // Load is true (recording needs no entries) or the folder is asked about later. A folder the
    // index does not name gets a list only when Create is true.
    bool SelectFolder(std::string_view Folder, bool Load, bool Create = true);
    void ForgetSelection();

    // Everything below but the writer: the caller's thread and the writer's take turns.
    std::mutex mStateLock;
    std::string mListFile;
    struct stat mListStatus {}; // the list file's when it was read or made
    std::string mSelectedFolder;
    // A folder asked about that the index did not name: its other files are not looked up again.
    std::string mUnnamedFolder;
    std::vector<CacheEntry> mEntries;
    bool mLoaded = false; // mEntries begin with the selected list's own
    // The entries' keys (name, stamp and digest), so that asking stays quick in a folder of
    // many files; mKey is the buffer a key is made in.
    std::unordered_set<std::string> mKeys;
    std::string mKey;
    std::string mDatabase;
    // The index as read so far. A new folder's list takes a number no file has and no line
    // names (its file deleted): two folders sharing a list would answer for each other's files.
    CacheFolderIndex mIndex;
    // Last, so that its thread ends before what it writes goes.
    CacheWriter mWriter{[this](const std::vector<CacheWriter::Record>& Records, bool Flush) {
        WriteBatch(Records, Flush);
    }};
};

} // namespace Sumvale
