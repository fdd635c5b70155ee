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
    if (!mPatterns.LeaveOut.empty() && ::stat(mPatterns.LeaveOut.c_str(), &status) == 0 &&
        S_ISREG(status.st_mode)) {
        mLeaveOutName = GetFileNamePart(mPatterns.LeaveOut, true);
        mLeaveOutDevice = status.st_dev;
        mLeaveOutNode = status.st_ino;
    }
}

QvPathRunnerResultConstants TreeCollector::Walk(const std::string& Folder) {
    auto runner = std::make_shared<PathRunner>();
    Attach(*runner);
    // Over many small folders the walk waits on the file system: folders are listed ahead on
    // the machine's cores, all but hidden ones left out here, below which nothing is collected.
    runner->ListAhead(MachineWorkers(),
                      [includeHidden = mPatterns.IncludeHidden](QvAttributeConstants Attributes) {
                          return includeHidden || (Attributes & qvfsAttributeHidden) == 0;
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
    if ((Attributes & qvfsAttributeHidden) != 0 && !mPatterns.IncludeHidden) {
        Continuation = qvfsPathRunnerContinuationSkipHigher;
        return;
    }
    const std::string relative = FileSystemFunctions::ABack(RelativePath);
    for (const auto& item : Items) {
        if (!Collects(*item))
            continue;
        if (!mLeaveOutName.empty() && item->Name() == mLeaveOutName &&
            IsLeftOut(FileSystemFunctions::ABack(BasePath) + relative + item->Name()))
            continue;
        mNames.push_back(relative + item->Name());
    }
}

void TreeCollector::ProcessBadFolder(const std::string& Path, QvAttributeConstants Attributes,
                                     QvPathRunnerContinuationConstants& Continuation) {
    if ((Attributes & qvfsAttributeHidden) != 0 && !mPatterns.IncludeHidden) {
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
    default:
        Continuation = qvfsPathRunnerContinuationCancel;
        break;
    }
}

bool TreeCollector::Collects(const PathListItem& Item) const {
    const QvAttributeConstants attributes = Item.Attributes();
    if ((attributes & qvfsAttributeFolder) != 0)
        return false;
    if ((attributes & qvfsAttributeHidden) != 0 && !mPatterns.IncludeHidden)
        return false;
    const std::string& name = Item.Name();
    if (mPatterns.Exclude &&
        std::any_of(mPatterns.ExcludePatterns.begin(), mPatterns.ExcludePatterns.end(),
                    [&name](const std::string& pattern) { return WildcardMatch(name, pattern); }))
        return false;
    return WildcardMatch(name, mPatterns.Filter);
}

bool TreeCollector::IsLeftOut(const std::string& Path) {
    struct stat status {};
    if (::stat(Path.c_str(), &status) != 0 || status.st_dev != mLeaveOutDevice ||
        status.st_ino != mLeaveOutNode)
        return false;
    // Read once, and only when the file lies in the tree: a long list elsewhere costs nothing.
    if (!mLeaveOutIsList)
        mLeaveOutIsList = IsChecksumListFile(mPatterns.LeaveOut);
    return *mLeaveOutIsList;
}

} // namespace Sumvale
