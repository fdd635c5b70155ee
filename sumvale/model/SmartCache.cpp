#include "sumvale/model/SmartCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "filesystem/FileSystemFunctions.h"
#include "platform/core/MessageBoxCodes.h"
#include "sumvale/model/FileHelpers.h"
#include "sumvale/model/FileNumbers.h"
#include "sumvale/model/ModelErrors.h"
#include "sumvale/model/ModelMessages.h"
#include "sumvale/model/PathText.h"
#include "sumvale/model/TextHelpers.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

namespace {

const char* const IndexFileName = "Cache.txt";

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

// Closes a file number when it goes out of scope, on every path out of a routine.
struct FileNumberGuard {
    std::int32_t Number;
    ~FileNumberGuard() { CloseFileNumber(Number); }
};

} // namespace

bool IsCacheListFileName(const std::string& Name) {
    static const std::string Suffix = ".txt";
    if (Name.size() <= Suffix.size() || Name.compare(Name.size() - 4, 4, Suffix) != 0)
        return false;
    return IsDigitsOnly(Name.substr(0, Name.size() - 4), false, false) && Name.front() != '0';
}

SmartCache::~SmartCache() {
    CloseDatabase();
}

bool SmartCache::OpenDatabase(const std::string& Path) {
    if (!FileSystemFunctions::FolderExists(Path) && !MakeFolder(Path, 0700))
        return false;
    CloseDatabase();
    mDatabase = Path;
    return true;
}

bool SmartCache::CloseDatabase() {
    FlushList();
    ForgetSelection();
    mDatabase.clear();
    return true;
}

void SmartCache::ForgetSelection() {
    mListFile.clear();
    mSelectedFolder.clear();
    mEntries.clear();
    mNames.clear();
}

bool SmartCache::SelectPath(const std::string& Path) {
    if (!IsDatabaseOpen())
        return false;
    if (HasListFile() && SamePath(mSelectedFolder, Path))
        return true;
    FlushList();
    ForgetSelection();
    if (HoldsLineBreak(Path)) // the index cannot carry such a folder
        return false;
    std::string index = IndexFilePath();
    if (!FileSystemFunctions::FileExists(index) && !CanWriteFile(index))
        return false;
    FileNumberGuard indexFile{OpenForInput(index)};
    // Held until this call returns, so that no other copy adds the same folder meanwhile.
    if (indexFile.Number == 0 || !LockFileNumber(indexFile.Number, true))
        return false;
    std::string line;
    std::string listName;
    std::string folder;
    std::unordered_set<std::string> named; // list files the index gives to other folders
    LineInputResult read;
    while ((read = LineInput(indexFile.Number, line)) == LineInputResult::Line) {
        auto colon = line.find(':');
        if (colon == std::string::npos || !IsCacheListFileName(line.substr(0, colon)))
            continue;
        if (SamePath(line.substr(colon + 1), Path)) {
            listName = line.substr(0, colon);
            folder = line.substr(colon + 1);
            break;
        }
        named.insert(line.substr(0, colon));
    }
    if (read == LineInputResult::Failed)
        return false;
    std::string base = FileSystemFunctions::ABack(mDatabase);
    if (!listName.empty()) {
        if (!LoadList(base + listName))
            return false;
        mListFile = base + listName;
        mSelectedFolder = folder;
        return true;
    }
    FileNumberGuard indexAppend{OpenForAppend(index, true)};
    if (indexAppend.Number == 0)
        return false;
    listName = NewListFileName(named);
    if (listName.empty())
        return false;
    if (!PrintLine(indexAppend.Number, listName + ":" + FileSystemFunctions::ABack(Path))) {
        ::unlink((base + listName).c_str());
        return false;
    }
    mListFile = base + listName;
    mSelectedFolder = Path;
    return true;
}

bool SmartCache::LoadList(const std::string& ListFile) {
    FileNumberGuard list{OpenForInput(ListFile)};
    if (list.Number == 0) {
        // A list file that went missing starts again empty.
        return CanWriteFile(ListFile);
    }
    if (!LockFileNumber(list.Number, false))
        return false;
    std::string line;
    LineInputResult read;
    while ((read = LineInput(list.Number, line)) == LineInputResult::Line) {
        if (line.find_first_not_of(' ') != std::string::npos)
            AddEntry(line, true);
    }
    if (read == LineInputResult::Failed) {
        ForgetSelection();
        return false;
    }
    return true;
}

void SmartCache::Display() const {
    std::string text;
    for (const CacheEntry& entry : mEntries) {
        if (!text.empty())
            text += "\r\n";
        text += "\"" + entry.Name + "\"";
    }
    ShowModelMessage(text, platform::vbInformation);
}

void SmartCache::AddFile(const std::string& Name) {
    AddEntry(Name, false);
}

void SmartCache::AddEntry(const std::string& Name, bool Written) {
    mEntries.push_back({Name, Written});
    mNames.insert(Name);
}

bool SmartCache::FlushList() {
    auto first = mEntries.begin();
    while (first != mEntries.end() && first->Written)
        ++first;
    if (!HasListFile() || first == mEntries.end())
        return true;
    FileNumberGuard list{OpenForAppend(mListFile, true)};
    if (list.Number == 0 || !LockFileNumber(list.Number, true))
        return false;
    // One write for all the lines: a folder of thousands of new names costs one system call.
    std::string lines;
    for (auto entry = first; entry != mEntries.end(); ++entry) {
        if (entry->Written)
            continue;
        if (!lines.empty())
            lines += "\r\n";
        lines += entry->Name;
    }
    if (!PrintLine(list.Number, lines))
        return false;
    for (auto entry = first; entry != mEntries.end(); ++entry)
        entry->Written = true;
    return true;
}

bool SmartCache::IsCached(const std::string& Path) {
    std::string_view folder;
    std::string_view name;
    if (!SplitFilePath(Path, folder, name) || !SelectFolder(folder))
        return false;
    return mNames.find(name) != mNames.end();
}

void SmartCache::SetIsCached(const std::string& Path, bool Value) {
    if (!Value)
        RaiseModelError(sumUnexpectedError, "SmartCache");
    std::string_view folder;
    std::string_view name;
    // A name with a line break could not be read back as written: it is not recorded.
    if (!SplitFilePath(Path, folder, name) || HoldsLineBreak(name) || !SelectFolder(folder))
        return;
    AddFile(std::string(name));
}

bool SmartCache::SelectFolder(std::string_view Folder) {
    // The files of a list mostly come folder by folder: the folder selected already is the
    // usual answer, found without a copy of its path.
    if (IsDatabaseOpen() && HasListFile() && SamePath(mSelectedFolder, Folder))
        return true;
    return SelectPath(std::string(Folder));
}

std::string SmartCache::IndexFilePath() const {
    return IsDatabaseOpen() ? FileSystemFunctions::ABack(mDatabase) + IndexFileName : std::string();
}

bool SmartCache::HasListFile() const {
    return mListFile.find_first_not_of(' ') != std::string::npos;
}

std::string SmartCache::NewListFileName(const std::unordered_set<std::string>& Named) const {
    std::string base = FileSystemFunctions::ABack(mDatabase);
    for (unsigned number = 1; number != 0; ++number) {
        std::string name = std::to_string(number) + ".txt";
        std::string path = base + name;
        if (Named.count(name) > 0 || ::access(path.c_str(), F_OK) == 0)
            continue;
        if (FileFaultInjected(FileOperation::OpenAppend, path))
            return {};
        int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor >= 0) {
            ::close(descriptor);
            return name;
        }
        if (errno != EEXIST) // another copy took this number just now: take the next
            return {};
    }
    return {};
}

} // namespace Sumvale
