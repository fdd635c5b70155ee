/*
 * Collects the files of a folder tree in two stages. While a walk goes on, workers run Collect on
 * folders listed ahead and park each result in mCollected under a lock; the walk's own events then
 * reach ProcessFolder, which takes the parked result, or collects on the spot, and appends to the
 * caller's lists. So the order of the names is the walk's, however the workers finish. The
 * patterns, the identity of the file left out and the look settings are read by workers without a
 * lock, so LookAtFiles has to come before Walk.
 */
#include "sumvale/mainwindow/runs/creation/TreeCollector.h"

#include <sys/stat.h>

#include <algorithm>

#include "filesystem/FileSystemFunctions.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/core/QuotePath.h"
#include "sumvale/mainwindow/runs/creation/Wildcard.h"
#include "sumvale/model/checksums/MD5ListItems.h"
#include "sumvale/model/hashing/WorkerThreads.h"
#include "sumvale/model/text/PathText.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

using namespace QvFileSystem;

std::vector<std::string> SplitExcludePatterns(const std::string& Text) {
    std::vector<std::string> specs;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = Text.find(',', start);
        // Without a further comma the length reaches past the end and substr cuts it there.
        // "*.tmp, *.bak" gives "*.tmp" and "*.bak"; "a,,b" gives three parts, the middle one
        // empty; an empty text gives one empty part.
        specs.push_back(TrimBlanks(std::string_view(Text).substr(start, comma - start)));
        if (comma == std::string::npos)
            return specs;
        start = comma + 1;
    }
}

TreeCollector::TreeCollector(TreePatterns Patterns, RunView& View, std::vector<std::string>& Names)
    : mPatterns(std::move(Patterns)), mView(View), mNames(Names) {
    // Known by its identity, so any spelling of the path inside the tree is caught.
    struct stat status {};
    // stat follows links. When there is no such regular file the name stays empty, Collect then
    // marks nothing, and the zero device and node are never compared.
    if (!mPatterns.LeaveOut.empty() && ::stat(mPatterns.LeaveOut.c_str(), &status) == 0 &&
        S_ISREG(status.st_mode)) {
        mLeaveOutName = GetFileNamePart(mPatterns.LeaveOut, true);
        mLeaveOutDevice = status.st_dev;
        mLeaveOutNode = status.st_ino;
    }
}

// Looks is kept by address and must outlive the walk. It is only appended to, so it lines up with
// the names only if both lists start out equally long.
void TreeCollector::LookAtFiles(ChecksumFileStyle Style, std::vector<FileLook>& Looks) {
    mLooks = &Looks;
    mLookStyle = Style;
}

QvPathRunnerResultConstants TreeCollector::Walk(const std::string& Folder) {
    auto runner = std::make_shared<PathRunner>();
    Attach(*runner);
    // Over many small folders the walk waits on the file system: folders are listed ahead on
    // the machine's cores, and their files collected and looked at there, all but those below
    // a hidden folder that is passed over.
    runner->ListAhead(
        MachineWorkers(),
        [this](QvAttributeConstants Attributes) { return !PassesOver(Attributes); },
        [this](const std::string& RelativePath, QvAttributeConstants Attributes,
               const PathListItems& Items) {
            // No entry is left for such a folder; ProcessFolder turns it away before it would ask
            // for one.
            if (PassesOver(Attributes))
                return;
            // The matching is done before the lock is taken, so workers wait for each other only
            // while storing a result.
            FolderFiles files = Collect(RelativePath, Items);
            const std::lock_guard lock(mCollectedLock);
            mCollected.emplace(RelativePath, std::move(files));
        });
    return runner->Start(platform::Variant(Folder));
}

void TreeCollector::Attach(PathRunner& Runner) {
    Runner.ProcessFolder.Connect(
        [this](const std::shared_ptr<PathListItems>& Items, const std::string& BasePath,
               const std::string& RelativePath, QvAttributeConstants Attributes, std::int32_t,
               QvPathRunnerContinuationConstants& Continuation) {
            ProcessFolder(*Items, BasePath, RelativePath, Attributes, Continuation);
        });
    Runner.ProcessBadFolder.Connect([this](const std::string& Path, const std::string&,
                                           const std::string&, QvAttributeConstants Attributes,
                                           std::int32_t,
                                           QvPathRunnerContinuationConstants& Continuation) {
        ProcessBadFolder(Path, Attributes, Continuation);
    });
}

void TreeCollector::ProcessFolder(const PathListItems& Items, const std::string& BasePath,
                                  const std::string& RelativePath, QvAttributeConstants Attributes,
                                  QvPathRunnerContinuationConstants& Continuation) {
    // Skipping from here also keeps the walk out of everything below the hidden folder.
    if (PassesOver(Attributes)) {
        Continuation = qvfsPathRunnerContinuationSkipHigher;
        return;
    }
    FolderFiles files = Collected(RelativePath, Items);
    for (std::size_t file = 0; file < files.Names.size(); ++file) {
        // The mark made by name comes first, so stat runs only for files named like the one left
        // out. With out.md5 as the output, sub/out.md5 is marked too, but its device and node tell
        // it apart. Leaving a file out skips its name and its look together, which keeps both
        // lists in step.
        if (files.NamedAsLeftOut[file] != 0 &&
            IsLeftOut(FileSystemFunctions::ABack(BasePath) + files.Names[file]))
            continue;
        mNames.push_back(std::move(files.Names[file]));
        if (mLooks != nullptr)
            mLooks->push_back(files.Looks[file]);
    }
}

void TreeCollector::ProcessBadFolder(const std::string& Path, QvAttributeConstants Attributes,
                                     QvPathRunnerContinuationConstants& Continuation) {
    // A hidden folder that would be passed over anyway raises no question when it cannot be read.
    if (PassesOver(Attributes)) {
        Continuation = qvfsPathRunnerContinuationContinue;
        return;
    }
    switch (mView.MsgBox(platform::QuotePath(Path) + TwoLineBreaks +
                             "This folder could not be processed. Do you want to retry?",
                         platform::vbYesNoCancel | platform::vbExclamation)) {
    case platform::vbYes:
        Continuation = qvfsPathRunnerContinuationRetry;
        break;
    case platform::vbNo:
        Continuation = qvfsPathRunnerContinuationContinue;
        break;
    // Cancel, and any answer other than Yes or No, ends the walk.
    default:
        Continuation = qvfsPathRunnerContinuationCancel;
        break;
    }
}

// The look-ahead filter, the worker callback and both event handlers ask this one question, so
// they agree on which folders count.
bool TreeCollector::PassesOver(QvAttributeConstants Attributes) const {
    return (Attributes & qvfsAttributeHidden) != 0 && !mPatterns.IncludeHidden;
}

// On the walk's thread or a worker: reads only what is set before the walk.
TreeCollector::FolderFiles TreeCollector::Collect(const std::string& RelativePath,
                                                  const PathListItems& Items) const {
    FolderFiles files;
    const std::string relative = FileSystemFunctions::ABack(RelativePath);
    for (const auto& item : Items) {
        if (!Collects(*item))
            continue;
        const std::string& name = files.Names.emplace_back(relative + item->Name());
        // Only a mark: the check of identity waits for ProcessFolder, because IsLeftOut stores its
        // answer in a member that no lock guards.
        files.NamedAsLeftOut.push_back(
            static_cast<char>(!mLeaveOutName.empty() && item->Name() == mLeaveOutName));
        if (mLooks == nullptr)
            continue;
        // A look is added even for a name that cannot be carried, so that Names, NamedAsLeftOut
        // and Looks share one index. The status is asked for only when the name can be carried.
        FileLook& look = files.Looks.emplace_back();
        look.Carried = CanCarryName(mLookStyle, name);
        if (look.Carried)
            look.Found = item->Status();
    }
    return files;
}

TreeCollector::FolderFiles TreeCollector::Collected(const std::string& RelativePath,
                                                    const PathListItems& Items) {
    {
        // The entry is taken out, not copied, so the map shrinks as the walk catches up. The lock
        // ends with this block and is not held while a folder that no worker handled is collected
        // below.
        const std::lock_guard lock(mCollectedLock);
        if (auto collected = mCollected.extract(RelativePath))
            return std::move(collected.mapped());
    }
    return Collect(RelativePath, Items);
}

bool TreeCollector::Collects(const PathListItem& Item) const {
    const QvAttributeConstants attributes = Item.Attributes();
    if ((attributes & qvfsAttributeFolder) != 0)
        return false;
    if ((attributes & qvfsAttributeHidden) != 0 && !mPatterns.IncludeHidden)
        return false;
    const std::string& name = Item.Name();
    // Exclusion wins over the filter, and both see the bare file name without its folders. With
    // filter "*.txt" and exclude pattern "old*", new.txt is collected and old1.txt is not.
    if (mPatterns.Exclude &&
        std::any_of(mPatterns.ExcludePatterns.begin(), mPatterns.ExcludePatterns.end(),
                    [&name](const std::string& pattern) { return WildcardMatch(name, pattern); }))
        return false;
    return WildcardMatch(name, mPatterns.Filter);
}

bool TreeCollector::IsLeftOut(const std::string& Path) {
    struct stat status {};
    // Node numbers are unique only within one device, so both must agree. A file whose status
    // cannot be read counts as not left out and stays collected.
    if (::stat(Path.c_str(), &status) != 0 || status.st_dev != mLeaveOutDevice ||
        status.st_ino != mLeaveOutNode)
        return false;
    // Read once, and only when the file lies in the tree: a long list elsewhere costs nothing.
    if (!mLeaveOutIsList)
        mLeaveOutIsList = IsChecksumListFile(mPatterns.LeaveOut);
    return *mLeaveOutIsList;
}

} // namespace Sumvale
