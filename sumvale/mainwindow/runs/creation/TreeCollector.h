// Which files of a folder tree a Create Tree run collects: the handlers of the walker's
// ProcessFolder and ProcessBadFolder events. Hidden folders are passed over with all below them
// and hidden files left out unless hidden items are included; a file is collected when its name
// matches the file pattern and, while exclusion is on, none of the exclude
// patterns. An older checksum file that the run is about to replace is never collected: listed
// with its old checksum it would read as corrupt in every later check. Any other file of that
// name is collected like the rest, and the run then refuses to replace it.
#pragma once

#include <sys/types.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "filesystem/PathRunner.h"
#include "sumvale/mainwindow/runs/RunView.h"
#include "sumvale/mainwindow/runs/creation/CreateRun.h"

namespace Sumvale {

// What the tree page asks for.
struct TreePatterns {
    std::string Filter;         // cboSourceTreeFilter
    bool IncludeHidden = false; // chkHiddenSubfolders
    bool Exclude = false;       // chkSourceTreeExclude
    std::vector<std::string> ExcludePatterns;
    // The checksum file the run writes, left out when it is an existing checksum file; empty:
    // none. Its contents are read only when the walk meets it.
    std::string LeaveOut;
};

// The exclude text split at every comma, each part trimmed of blanks. An empty part stays and
// matches only an empty name, so it excludes nothing.
std::vector<std::string> SplitExcludePatterns(const std::string& Text);

class TreeCollector {
public:
    // Collected names go to Names: relative to the walk's base folder, '/' between folders.
    TreeCollector(TreePatterns Patterns, RunView& View, std::vector<std::string>& Names);

    // From now on each collected file is also looked at, its look going to Looks beside its
    // name: whether this layout can carry the name (CanCarryName), and the status its folder's
    // listing found. A walk does it for the folders it lists ahead on its workers.
    void LookAtFiles(ChecksumFileStyle Style, std::vector<FileLook>& Looks);

    // Walks Folder with a new walker whose events come here.
    QvFileSystem::QvPathRunnerResultConstants Walk(const std::string& Folder);
    // Handles the walker's events from now on; the collector must outlive the walk.
    void Attach(QvFileSystem::PathRunner& Runner);

    void ProcessFolder(const QvFileSystem::PathListItems& Items, const std::string& BasePath,
                       const std::string& RelativePath,
                       QvFileSystem::QvAttributeConstants Attributes,
                       QvFileSystem::QvPathRunnerContinuationConstants& Continuation);
    void ProcessBadFolder(const std::string& Path, QvFileSystem::QvAttributeConstants Attributes,
                          QvFileSystem::QvPathRunnerContinuationConstants& Continuation);

private:
    // The files a folder's listing gives, in list order: names relative to the base folder,
    // whether each is named like the file left out, and their looks when files are looked at.
    struct FolderFiles {
        std::vector<std::string> Names;
        std::vector<char> NamedAsLeftOut;
        std::vector<FileLook> Looks;
    };

    // A hidden folder, while hidden items are left out: nothing in it or below it is collected.
    bool PassesOver(QvFileSystem::QvAttributeConstants Attributes) const;
    FolderFiles Collect(const std::string& RelativePath,
                        const QvFileSystem::PathListItems& Items) const;
    // A folder's files as a worker collected them, else collected now.
    FolderFiles Collected(const std::string& RelativePath,
                          const QvFileSystem::PathListItems& Items);
    bool Collects(const QvFileSystem::PathListItem& Item) const;
    bool IsLeftOut(const std::string& Path);

    TreePatterns mPatterns;
    RunView& mView;
    std::vector<std::string>& mNames;
    std::string mLeaveOutName; // the file-name part of LeaveOut, empty when there is none
    dev_t mLeaveOutDevice = 0;
    ino_t mLeaveOutNode = 0;
    std::optional<bool> mLeaveOutIsList; // IsChecksumListFile's answer, once asked
    // Set by LookAtFiles.
    std::vector<FileLook>* mLooks = nullptr;
    ChecksumFileStyle mLookStyle{};
    // Folders listed ahead whose files a worker collected, by relative path, until the walk
    // comes to them.
    std::mutex mCollectedLock;
    std::unordered_map<std::string, FolderFiles> mCollected;
};

} // namespace Sumvale
