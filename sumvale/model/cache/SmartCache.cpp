#include "sumvale/model/cache/SmartCache.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>

#include "filesystem/FileAccess.h"
#include "filesystem/FileSystemFunctions.h"
#include "filesystem/LineBreaks.h"
#include "platform/core/MessageBoxCodes.h"
#include "sumvale/model/cache/CacheIndex.h"
#include "sumvale/model/cache/FileStamps.h"
#include "sumvale/model/files/FileHelpers.h"
#include "sumvale/model/files/FileNumbers.h"
#include "sumvale/model/hashing/WorkerThreads.h"
#include "sumvale/model/program/ModelErrors.h"
#include "sumvale/model/program/ModelMessages.h"
#include "sumvale/model/text/PathText.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

namespace {

bool HoldsLineBreak(std::string_view text) {
    // Compared one by one: a search for either break costs a library call per character.
    return std::any_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
}

// Splits a file's path at its last '/' into its folder and its name; false without a '/'.
bool SplitFilePath(std::string_view path, std::string_view& folder, std::string_view& name) {
    auto slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return false;
    folder = path.substr(0, slash == 0 ? 1 : slash);
    name = path.substr(slash + 1);
    return true;
}

// What an entry is looked up by: the name, '/' (which no name holds) and the bytes of the stamp
// and the digest. Made in a buffer of the caller's, without formatting a number.
void MakeEntryKey(std::string& key, std::string_view name, const PerfectFile& file) {
    const auto append = [&key](const auto& value) {
        key.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    key.assign(name);
    key += '/';
    append(file.Stamp.Size);
    append(file.Stamp.ModifiedSeconds);
    append(file.Stamp.ModifiedNanoseconds);
    append(file.Digest);
}

// An entry as its list file holds it: "name/size/seconds.nanoseconds/DIGEST".
std::string EntryLine(std::string_view name, const PerfectFile& file) {
    char nanoseconds[16];
    std::snprintf(nanoseconds, sizeof nanoseconds, ".%09d", file.Stamp.ModifiedNanoseconds);
    return std::string(name) + "/" + std::to_string(file.Stamp.Size) + "/" +
           std::to_string(file.Stamp.ModifiedSeconds) + nanoseconds + "/" + DigestText(file.Digest);
}

// Reads a whole number at the start of text and moves past it; false when there is none.
bool TakeNumber(std::string_view& text, std::int64_t& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc())
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

bool TakeCharacter(std::string_view& text, char c) {
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

// The name and the file that a list line holds, written as EntryLine writes it; false for a
// line of the older form (a name alone) or one edited out of shape.
bool ReadEntryLine(std::string_view line, std::string_view& name, PerfectFile& file) {
    const auto slash = line.find('/');
    if (slash == std::string_view::npos || slash == 0)
        return false;
    std::string_view rest = line.substr(slash + 1);
    std::int64_t nanoseconds = 0;
    if (!TakeNumber(rest, file.Stamp.Size) || file.Stamp.Size < 0 || !TakeCharacter(rest, '/') ||
        !TakeNumber(rest, file.Stamp.ModifiedSeconds) || !TakeCharacter(rest, '.'))
        return false;
    const std::size_t before = rest.size();
    if (!TakeNumber(rest, nanoseconds) || before - rest.size() != 9 || nanoseconds < 0 ||
        !TakeCharacter(rest, '/'))
        return false;
    const auto digest = rest.size() == 32 ? WholeMD5Digest(rest) : std::nullopt;
    if (!digest)
        return false;
    name = line.substr(0, slash);
    file.Stamp.ModifiedNanoseconds = static_cast<std::int32_t>(nanoseconds);
    file.Digest = *digest;
    return true;
}

// A name that a list line carries back as itself.
bool IsRecordable(std::string_view name) {
    return !name.empty() && !HoldsLineBreak(name);
}

// Calls Entry for every entry of the list file open as Descriptor (Path names it), read whole
// under its shared lock (appends wait for it, so the length stays what fstat says); false when
// it could not be read. Read through the descriptor alone: the lists asked about at once are
// read on several threads, which the file numbers' shared table would hold up.
bool ReadListEntries(int Descriptor, const std::string& Path,
                     const std::function<void(std::string_view, const PerfectFile&)>& Entry) {
    struct stat status {};
    if (FileFaultInjected(FileOperation::Read, Path) || ::flock(Descriptor, LOCK_SH) != 0 ||
        ::fstat(Descriptor, &status) != 0)
        return false;
    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    if (!QvFileSystem::ReadExactly(Descriptor, text.data(), text.size()))
        return false;
    std::string_view name;
    PerfectFile file;
    for (std::size_t at = 0; at < text.size();) {
        const QvFileSystem::LineBreak found = QvFileSystem::FindLineBreak(text, at, true);
        const std::size_t end = found.Length != 0 ? found.At : text.size();
        if (ReadEntryLine(std::string_view(text).substr(at, end - at), name, file))
            Entry(name, file);
        at = end + found.Length;
    }
    return true;
}

// The keys of the entries of a list file; none when it cannot be read whole.
std::unordered_set<std::string> ReadListKeys(const std::string& Path) {
    std::unordered_set<std::string> keys;
    const int descriptor = OpenOwnFile(AT_FDCWD, Path, O_RDONLY);
    if (descriptor < 0)
        return keys;
    std::string key;
    const bool read =
        ReadListEntries(descriptor, Path, [&](std::string_view Name, const PerfectFile& File) {
            MakeEntryKey(key, Name, File);
            keys.insert(key);
        });
    ::close(descriptor);
    if (!read)
        keys.clear();
    return keys;
}

// Lists a batch of questions reads at once: the keys they hold stay in memory only meanwhile.
constexpr std::size_t ListsAtOnce = 4096;

} // namespace

SmartCache::~SmartCache() {
    CloseDatabase();
}

bool SmartCache::OpenDatabase(const std::string& Path) {
    if (!FileSystemFunctions::FolderExists(Path) && !MakeFolder(Path, 0700))
        return false;
    mWriter.Wait();
    const std::lock_guard lock(mStateLock);
    Close();
    mDatabase = Path;
    return true;
}

bool SmartCache::CloseDatabase() {
    mWriter.Wait();
    const std::lock_guard lock(mStateLock);
    Close();
    return true;
}

void SmartCache::Close() {
    WriteHeld();
    ForgetSelection();
    mDatabase.clear();
    mIndex.Forget();
}

void SmartCache::ForgetSelection() {
    mListFile.clear();
    mSelectedFolder.clear();
    mUnnamedFolder.clear();
    mEntries.clear();
    mKeys.clear();
    mLoaded = false;
}

bool SmartCache::SelectPath(const std::string& Path) {
    mWriter.Wait();
    const std::lock_guard lock(mStateLock);
    return SelectFolder(Path, true);
}

bool SmartCache::SelectFolder(std::string_view Path, bool Load, bool Create) {
    if (!IsDatabaseOpen())
        return false;
    // The files of a list mostly come folder by folder: the folder selected already is the
    // usual answer, while its files on disk are the ones this copy holds.
    if (HasListFile() && SamePath(mSelectedFolder, Path)) {
        if (!SelectedListHolds())
            return SelectAgain(Load, Create);
        return !Load || mLoaded || LoadSelected();
    }
    if (!Create && !HasListFile() && !mUnnamedFolder.empty() && SamePath(mUnnamedFolder, Path))
        return false;
    WriteHeld();
    ForgetSelection();
    if (HoldsLineBreak(Path)) // the index cannot carry such a folder
        return false;
    if (!Create && IsUnnamedInStep(Path)) {
        mUnnamedFolder = Path;
        return false;
    }
    {
        // Read under the shared lock, so that no flush of the cache deletes the lists meanwhile.
        const FileNumberGuard indexFile{OpenIndex(false)};
        if (const CacheFolderIndex::Entry* known = FindFolder(indexFile.Number, Path))
            return SelectList(known->ListFile, known->Folder, Load);
    }
    if (!Create) {
        mUnnamedFolder = Path;
        return false;
    }
    // Held exclusively until this call returns, so that no other copy adds the same folder
    // meanwhile.
    const FileNumberGuard indexFile{OpenIndex(true)};
    if (indexFile.Number == 0 || !mIndex.CatchUp(indexFile.Number))
        return false;
    if (const CacheFolderIndex::Entry* known = mIndex.Find(Path))
        return SelectList(known->ListFile, known->Folder, Load);
    return SelectNewFolder(indexFile.Number, std::string(Path));
}

bool SmartCache::IsUnnamedInStep(std::string_view Folder) {
    // Without an index nothing is cached, and an index as it was read answers without its lock.
    struct stat index {};
    if (::fstatat(AT_FDCWD, IndexFilePath().c_str(), &index, AT_SYMLINK_NOFOLLOW) != 0)
        return true;
    return index.st_nlink > 0 && mIndex.InStep(index) && mIndex.Find(Folder) == nullptr;
}

const CacheFolderIndex::Entry* SmartCache::FindFolder(std::int32_t IndexFile,
                                                      std::string_view Folder) {
    return IndexFile != 0 && mIndex.CatchUp(IndexFile) ? mIndex.Find(Folder) : nullptr;
}

std::int32_t SmartCache::OpenIndex(bool Exclusive) const {
    const std::string path = IndexFilePath();
    // The clean-up deletes the index under its lock: one deleted while this copy waited for the
    // lock is opened again, as the file that now stands there.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Read and appended through one descriptor; an index that may not be written still
        // answers.
        FileNumberGuard index{OpenForAppend(path, true)};
        if (index.Number == 0)
            index.Number = OpenForInput(path);
        struct stat status {};
        if (index.Number == 0 || !LockFileNumber(index.Number, Exclusive) ||
            ::fstat(FileNumberDescriptor(index.Number), &status) != 0)
            return 0;
        if (status.st_nlink > 0)
            return std::exchange(index.Number, 0);
    }
    return 0;
}

bool SmartCache::SelectedListHolds() {
    struct stat index {};
    struct stat list {};
    if (::fstatat(AT_FDCWD, mListFile.c_str(), &list, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    // Mostly the index is as it was when read: a look at it is enough then.
    if (::fstatat(AT_FDCWD, IndexFilePath().c_str(), &index, AT_SYMLINK_NOFOLLOW) == 0 &&
        index.st_nlink > 0 && mIndex.InStep(index))
        return S_ISREG(list.st_mode) && SameFile(list, mListStatus);
    FileNumberGuard indexFile{OpenIndex(false)};
    return indexFile.Number != 0 && SelectionHolds(indexFile.Number, list);
}

bool SmartCache::SelectionHolds(std::int32_t IndexFile, const struct stat& List) {
    if (!S_ISREG(List.st_mode) || !SameFile(List, mListStatus))
        return false;
    const CacheFolderIndex::Entry* known = FindFolder(IndexFile, mSelectedFolder);
    return known != nullptr && FileSystemFunctions::ABack(mDatabase) + known->ListFile == mListFile;
}

bool SmartCache::SelectAgain(bool Load, bool Create) {
    const std::string folder = mSelectedFolder;
    const std::string listFile = mListFile;
    const struct stat listStatus = mListStatus;
    std::vector<CacheEntry> unwritten = TakeUnwritten();
    ForgetSelection();
    if (!SelectFolder(folder, Load, Create))
        return false;
    // What is not written yet was meant for that list: when the cache was emptied meanwhile it
    // goes too, as it does in the copy that empties the cache.
    if (mListFile == listFile && SameFile(mListStatus, listStatus))
        for (const CacheEntry& entry : unwritten)
            AddEntry(entry.Name, entry.File, false);
    return true;
}

std::vector<SmartCache::CacheEntry> SmartCache::TakeUnwritten() {
    std::vector<CacheEntry> unwritten;
    for (CacheEntry& entry : mEntries)
        if (!entry.Written)
            unwritten.push_back(std::move(entry));
    mEntries.clear();
    mKeys.clear();
    return unwritten;
}

bool SmartCache::SelectList(const std::string& ListName, const std::string& Folder, bool Load) {
    const std::string listFile = FileSystemFunctions::ABack(mDatabase) + ListName;
    struct stat status {};
    if (!LoadList(listFile, Load, status))
        return false;
    mListFile = listFile;
    mSelectedFolder = Folder;
    mListStatus = status;
    mLoaded = Load;
    return true;
}

bool SmartCache::LoadSelected() {
    // What was recorded goes first, so that the list's lines come before what is unwritten.
    WriteHeld();
    const std::vector<CacheEntry> unwritten = TakeUnwritten();
    const std::string listFile = mListFile;
    // Read under the index's shared lock, and only while the index names the same list for the
    // folder: a flush of the cache may have given its number to another folder a moment ago.
    const FileNumberGuard indexFile{OpenIndex(false)};
    struct stat status {};
    if (indexFile.Number == 0 || !LoadList(listFile, true, status) ||
        !SelectionHolds(indexFile.Number, status)) {
        ForgetSelection();
        return false;
    }
    for (const CacheEntry& entry : unwritten)
        AddEntry(entry.Name, entry.File, false);
    mLoaded = true;
    return true;
}

bool SmartCache::SelectNewFolder(std::int32_t IndexFile, const std::string& Path) {
    const std::string base = FileSystemFunctions::ABack(mDatabase);
    struct stat status {};
    const std::string listName = mIndex.CreateFreeListFile(base, status);
    if (listName.empty())
        return false;
    const std::string folder = FileSystemFunctions::ABack(Path);
    if (!PrintLine(IndexFile, CacheIndexText(listName, folder))) {
        ::unlink((base + listName).c_str());
        return false;
    }
    mIndex.Appended(IndexFile, listName, folder);
    mListFile = base + listName;
    mSelectedFolder = Path;
    mListStatus = status;
    mLoaded = true; // a new list holds nothing
    return true;
}

bool SmartCache::LoadList(const std::string& ListFile, bool Load, struct stat& Status) {
    FileNumberGuard list{OpenForInput(ListFile)};
    // A list file that went missing starts again empty.
    if (list.Number == 0 && CanWriteFile(ListFile))
        list.Number = OpenForInput(ListFile);
    if (list.Number == 0 || ::fstat(FileNumberDescriptor(list.Number), &Status) != 0)
        return false;
    if (!Load)
        return true;
    if (ReadListEntries(
            FileNumberDescriptor(list.Number), ListFile,
            [this](std::string_view Name, const PerfectFile& File) { AddEntry(Name, File, true); }))
        return true;
    ForgetSelection();
    return false;
}

void SmartCache::Display() {
    mWriter.Wait();
    const std::lock_guard lock(mStateLock);
    if (HasListFile() && !mLoaded)
        LoadSelected();
    std::string text;
    for (const CacheEntry& entry : mEntries) {
        if (!text.empty())
            text += "\r\n";
        text += "\"" + entry.Name + "\"";
    }
    ShowModelMessage(text, platform::vbInformation);
}

void SmartCache::AddFile(const std::string& Name, const PerfectFile& File) {
    mWriter.Wait();
    const std::lock_guard lock(mStateLock);
    AddEntry(Name, File, false);
}

void SmartCache::AddEntry(std::string_view Name, const PerfectFile& File, bool Written) {
    MakeEntryKey(mKey, Name, File);
    mKeys.insert(mKey);
    mEntries.push_back({std::string(Name), File, Written});
}

bool SmartCache::FlushList() {
    mWriter.Wait();
    const std::lock_guard lock(mStateLock);
    return WriteHeld();
}

void SmartCache::FlushListLater() {
    mWriter.FlushLater();
}

bool SmartCache::WriteHeld() {
    if (!HasListFile() || std::all_of(mEntries.begin(), mEntries.end(),
                                      [](const CacheEntry& entry) { return entry.Written; }))
        return true;
    // Another copy may have emptied the cache and given this list's number to another folder
    // meanwhile: nothing is appended to a list that is not the one held.
    for (int attempt = 0; attempt < 3; ++attempt) {
        {
            // Shared: the clean-up, which takes it exclusively, waits until the lines are in.
            FileNumberGuard index{OpenIndex(false)};
            if (index.Number == 0)
                return false;
            struct stat listStatus {};
            FileNumberGuard list{OpenForAppend(mListFile, false)};
            if (list.Number != 0 && ::fstat(FileNumberDescriptor(list.Number), &listStatus) != 0)
                CloseFileNumber(list.Number);
            if (list.Number != 0 && SelectionHolds(index.Number, listStatus))
                return AppendUnwritten(list.Number);
        }
        if (!SelectAgain(mLoaded))
            return false;
    }
    return false;
}

bool SmartCache::AppendUnwritten(std::int32_t ListFile) {
    if (!LockFileNumber(ListFile, true))
        return false;
    // One write for all the lines: a folder of thousands of new names costs one system call.
    std::string lines;
    for (const CacheEntry& entry : mEntries) {
        if (entry.Written)
            continue;
        if (!lines.empty())
            lines += "\r\n";
        lines += EntryLine(entry.Name, entry.File);
    }
    if (lines.empty())
        return true;
    if (!PrintLine(ListFile, lines))
        return false;
    for (CacheEntry& entry : mEntries)
        entry.Written = true;
    return true;
}

bool SmartCache::IsCached(const std::string& Path, const PerfectFile& File) {
    mWriter.Wait();
    const std::lock_guard lock(mStateLock);
    std::string_view folder;
    std::string_view name;
    if (!SplitFilePath(Path, folder, name) || !IsRecordable(name) ||
        !SelectFolder(folder, true, false))
        return false;
    if (mKeys.empty())
        return false;
    MakeEntryKey(mKey, name, File);
    return mKeys.count(mKey) > 0;
}

std::vector<bool> SmartCache::AreCached(const std::vector<Question>& Questions) {
    mWriter.Wait();
    const std::lock_guard lock(mStateLock);
    std::vector<bool> answers(Questions.size(), false);
    if (!IsDatabaseOpen())
        return answers;
    WriteHeld();
    ForgetSelection();
    // Without an index nothing is cached, and none is made.
    struct stat index {};
    if (::fstatat(AT_FDCWD, IndexFilePath().c_str(), &index, AT_SYMLINK_NOFOLLOW) != 0)
        return answers;
    // Held shared throughout, so that no copy empties the cache while its lists are read.
    const FileNumberGuard indexFile{OpenIndex(false)};
    if (indexFile.Number == 0 || !mIndex.CatchUp(indexFile.Number))
        return answers;
    for (std::size_t first = 0; first < Questions.size();)
        first = AnswerBatch(Questions, first, answers);
    return answers;
}

std::size_t SmartCache::AnswerBatch(const std::vector<Question>& Questions, std::size_t First,
                                    std::vector<bool>& Answers) {
    // The list of each question (its place in lists), up to ListsAtOnce lists.
    std::unordered_map<std::string, std::size_t> listPlaces;
    std::vector<std::string> lists;
    std::vector<std::pair<std::size_t, std::size_t>> asked; // question, list place
    std::size_t next = First;
    for (; next < Questions.size(); ++next) {
        std::string_view folder;
        std::string_view name;
        const CacheFolderIndex::Entry* known = nullptr;
        if (SplitFilePath(Questions[next].Path, folder, name) && IsRecordable(name))
            known = mIndex.Find(folder);
        if (known == nullptr)
            continue;
        const auto [place, added] = listPlaces.try_emplace(known->ListFile, lists.size());
        if (added && lists.size() == ListsAtOnce)
            break;
        if (added)
            lists.push_back(known->ListFile);
        asked.emplace_back(next, place->second);
    }
    const std::string base = FileSystemFunctions::ABack(mDatabase);
    std::vector<std::unordered_set<std::string>> keys(lists.size());
    ForEachOnWorkers(lists.size(), 1,
                     [&](std::size_t List) { keys[List] = ReadListKeys(base + lists[List]); });
    for (const auto& [question, list] : asked) {
        std::string_view folder;
        std::string_view name;
        SplitFilePath(Questions[question].Path, folder, name);
        MakeEntryKey(mKey, name, Questions[question].File);
        Answers[question] = keys[list].count(mKey) > 0;
    }
    return next;
}

void SmartCache::SetIsCached(const std::string& Path, bool Value, const PerfectFile& File) {
    if (!Value)
        RaiseModelError(sumUnexpectedError, "SmartCache");
    mWriter.Add({Path, File, false});
}

void SmartCache::SetIsCachedWhileUnchanged(const std::string& Path, const PerfectFile& File) {
    mWriter.Add({Path, File, true});
}

void SmartCache::WriteBatch(const std::vector<CacheWriter::Record>& Records, bool Flush) {
    try {
        // The stamps are read again together, on several threads, before the lock is taken.
        const std::vector<FileStamp> now = GetFileStamps(Records.size(), [&](std::size_t Index) {
            return Records[Index].WhileUnchanged ? Records[Index].Path : std::string();
        });
        const std::lock_guard lock(mStateLock);
        for (std::size_t i = 0; i < Records.size(); ++i)
            if (!Records[i].WhileUnchanged || now[i] == Records[i].File.Stamp)
                Record(Records[i].Path, Records[i].File);
        if (Flush)
            WriteHeld();
    } catch (...) {
        // The files of the batch stay unrecorded: they are hashed again next time.
    }
}

void SmartCache::Record(const std::string& Path, const PerfectFile& File) {
    std::string_view folder;
    std::string_view name;
    // Recording needs the folder's list file, not what it holds.
    if (SplitFilePath(Path, folder, name) && IsRecordable(name) && SelectFolder(folder, false))
        AddEntry(name, File, false);
}

std::string SmartCache::IndexFilePath() const {
    return IsDatabaseOpen() ? FileSystemFunctions::ABack(mDatabase) + CacheIndexFileName
                            : std::string();
}

bool SmartCache::HasListFile() const {
    return mListFile.find_first_not_of(' ') != std::string::npos;
}

} // namespace Sumvale
