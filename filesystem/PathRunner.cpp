/*
 * Walks a folder tree by recursion, asking a handler about each folder and turning its answer into
 * a result that either lets the walk go on or unwinds it. Start checks its arguments, marks the
 * runner busy and enters the root at level 0. Each folder's listing is taken from a shared
 * FolderListings object; an unreadable one goes to the bad-folder event, a readable one to the
 * folder event before or after its subfolders. Cancelling sets a flag that is looked at after each
 * handler returns.
 */
#include "filesystem/PathRunner.h"

#include "filesystem/LibraryErrors.h"
#include "filesystem/modShortcuts.h"
#include "platform/core/ComError.h"

namespace QvFileSystem {

namespace {
const std::string Source = "PathRunner";
}

QvPathRunnerResultConstants PathRunner::Start(const platform::Variant& Path,
                                              QvPathRunnerOptionConstants Options,
                                              const platform::Variant& Filter) {
    if (Path.IsMissing())
        RaiseLibraryError(ArgumentRequired, Source);
    if (!Path.IsText())
        RaiseLibraryError(InvalidDataType, Source);
    if (!Filter.IsMissing())
        RaiseLibraryError(ArgumentReserved, Source);
    // A handler calling Start on the same runner ends here, so the state of the running walk is
    // not overwritten.
    if (mIsBusy)
        RaiseLibraryError(TaskInProgress, Source);

    // Kept alive while handlers run, so that one releasing the walker only cancels the walk.
    const auto self = weak_from_this().lock();
    // For a runner not owned by a shared_ptr the use count is 0, which Stopped would take for a
    // release; the watch is therefore off.
    mWatchRelease = self != nullptr;
    Reset(true);
    // Makes the runner idle again on every way out of the block, exceptions included.
    struct Idle {
        PathRunner& Runner;
        ~Idle() { Runner.Reset(false); }
    };
    std::string failure;
    QvPathRunnerResultConstants result = qvfsPathRunnerResultOkay;
    {
        // Declared before listings and so destroyed after it: the runner stays busy until the
        // listings object is gone.
        const Idle idle{*this};
        const std::string base = Path.ToString();
        const bool rootOnly = (Options & qvfsPathRunnerOptionRootOnly) != 0;
        const auto attributes = PathAttributes(base, qvfsAttributeFolder);
        // A root-only walk takes no subfolder listings, so it asks for no workers.
        FolderListings listings(base, attributes, rootOnly ? 0 : mAheadThreads, mBelow,
                                mWhenListed);
        const WalkSettings walk{base, (Options & qvfsPathRunnerOptionHighestFirst) != 0, rootOnly,
                                listings};
        result = RunFolder(walk, {}, attributes, 0);
        // Copied out before the block ends, since Idle's Reset clears mFailureText.
        failure = mFailureText;
    }
    // Raised once the runner is idle. A handler that answers Fail leaves the text empty, so that
    // walk returns Failed without an error; a throwing handler or an invalid answer raises
    // TaskFailed.
    if (!failure.empty())
        platform::RaiseComError(TaskFailed, Source, failure);
    return result;
}

void PathRunner::ListAhead(std::size_t Threads, FolderListings::GoesBelow Below,
                           FolderListings::WhenListed Listed) {
    mAheadThreads = Threads;
    mBelow = std::move(Below);
    mWhenListed = std::move(Listed);
}

// Does not interrupt a running handler; the walk ends when that handler returns.
void PathRunner::Cancel() {
    if (!mIsBusy && !mResetting)
        RaiseLibraryError(NotBusy, Source);
    mCancelled = true;
}

QvPathRunnerResultConstants PathRunner::RunFolder(const WalkSettings& Walk,
                                                  const std::string& RelativePath,
                                                  QvAttributeConstants Attributes,
                                                  std::int32_t Level) {
    const std::string fullPath = Walk.Listings.FullPath(RelativePath);
    // Loops just for Retry, which takes the listing again and, if that fails too, raises the event
    // again with a fresh Fail answer.
    for (;;) {
        if (const auto list = Walk.Listings.Take(RelativePath, Attributes))
            return RunListedFolder(Walk, list, RelativePath, Attributes, Level);

        auto answer = qvfsPathRunnerContinuationFail;
        if (!CallHandler([&] {
                ProcessBadFolder(fullPath, Walk.BasePath, RelativePath, Attributes, Level, answer);
            }))
            return qvfsPathRunnerResultFailed;
        // Looked at before the answer, so a cancel during the handler wins even over Continue or
        // Retry.
        if (Stopped())
            return qvfsPathRunnerResultCancelled;
        switch (answer) {
        case qvfsPathRunnerContinuationContinue:
            // Okay skips this folder alone; the parent goes on with its next subfolder.
            return qvfsPathRunnerResultOkay;
        case qvfsPathRunnerContinuationRetry:
            continue;
        case qvfsPathRunnerContinuationFail:
            return qvfsPathRunnerResultFailed;
        case qvfsPathRunnerContinuationCancel:
            return qvfsPathRunnerResultCancelled;
        // SkipHigher lands here as well: it is an answer to ProcessFolder, not to this event.
        default:
            mFailureText = "Invalid enumeration value returned from ProcessBadFolder event.";
            return qvfsPathRunnerResultFailed;
        }
    }
}

// For a root holding a and b, the order is root, a, b by default and a, b, root with HighestFirst.
QvPathRunnerResultConstants PathRunner::RunListedFolder(const WalkSettings& Walk,
                                                        const std::shared_ptr<PathListItems>& List,
                                                        const std::string& RelativePath,
                                                        QvAttributeConstants Attributes,
                                                        std::int32_t Level) {
    auto result = qvfsPathRunnerResultOkay;
    // False ends this folder but not always the walk: after SkipHigher the result is Okay, so
    // siblings are still visited.
    if (!Walk.HighestFirst &&
        !AskProcessFolder(Walk, List, RelativePath, Attributes, Level, result, false))
        return result;
    if (!Walk.RootOnly) {
        for (const auto& entry : *List) {
            // Not following links also keeps a link to a parent folder from making the walk
            // endless.
            if ((entry->Attributes() & qvfsAttributeFolder) == 0 || entry->SymbolicLink())
                continue;
            result = RunFolder(Walk, ABack(RelativePath) + entry->Name(), entry->Attributes(),
                               Level + 1);
            // Failed or Cancelled passes up through every level; with HighestFirst the folders
            // above are then not asked about.
            if (result != qvfsPathRunnerResultOkay)
                return result;
        }
    }
    // The return value is not needed, as no subfolders remain; the outcome arrives through result.
    if (Walk.HighestFirst)
        AskProcessFolder(Walk, List, RelativePath, Attributes, Level, result, true);
    return result;
}

bool PathRunner::AskProcessFolder(const WalkSettings& Walk,
                                  const std::shared_ptr<PathListItems>& List,
                                  const std::string& RelativePath, QvAttributeConstants Attributes,
                                  std::int32_t Level, QvPathRunnerResultConstants& Result,
                                  bool AfterSubfolders) {
    auto answer = qvfsPathRunnerContinuationContinue;
    if (!CallHandler(
            [&] { ProcessFolder(List, Walk.BasePath, RelativePath, Attributes, Level, answer); })) {
        Result = qvfsPathRunnerResultFailed;
        return false;
    }
    if (Stopped()) {
        Result = qvfsPathRunnerResultCancelled;
        return false;
    }
    switch (answer) {
    case qvfsPathRunnerContinuationContinue:
        Result = qvfsPathRunnerResultOkay;
        // Before the subfolders this is true and the walk descends; afterwards Continue and
        // SkipHigher have the same effect.
        return !AfterSubfolders;
    case qvfsPathRunnerContinuationSkipHigher:
        Result = qvfsPathRunnerResultOkay;
        return false;
    case qvfsPathRunnerContinuationFail:
        Result = qvfsPathRunnerResultFailed;
        return false;
    case qvfsPathRunnerContinuationCancel:
        Result = qvfsPathRunnerResultCancelled;
        return false;
    // Retry ends here too, since a folder already listed has nothing to retry.
    default:
        mFailureText =
            "Invalid continuation enumeration value returned from the ProcessFolder event.";
        Result = qvfsPathRunnerResultFailed;
        return false;
    }
}

template <typename Raise> bool PathRunner::CallHandler(Raise&& raise) {
    try {
        raise();
        return true;
    } catch (...) {
        // Whatever was thrown is replaced by this fixed text, which Start raises after the
        // recursion has unwound.
        mFailureText = "Runtime error occured in event.";
        return false;
    }
}

bool PathRunner::Stopped() const {
    // Start's own reference counts as one, so a count of 1 means that no client holds the runner
    // any more.
    return mCancelled || (mWatchRelease && weak_from_this().use_count() <= 1);
}

// Runs at both ends of a walk, so neither a cancel nor a failure text carries over into the next
// one.
void PathRunner::Reset(bool Busy) {
    mResetting = true;
    mCancelled = false;
    mIsBusy = Busy;
    mFailureText.clear();
    mResetting = false;
}

} // namespace QvFileSystem
