// Walks a folder tree depth first and raises one event per folder with that folder's listing;
// the handler steers the walk by its continuation answer. Symbolic links to folders are listed
// but not descended through.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "filesystem/FileSystemFunctions.h"
#include "filesystem/FolderListings.h"
#include "filesystem/PathListItems.h"
#include "platform/core/Event.h"
#include "platform/core/Variant.h"

namespace QvFileSystem {

enum QvPathRunnerOptionConstants : std::int32_t {
    qvfsPathRunnerOptionDefault = 0,
    qvfsPathRunnerOptionRootOnly = 1,
    qvfsPathRunnerOptionHighestFirst = 2,
};

enum QvPathRunnerResultConstants : std::int32_t {
    qvfsPathRunnerResultOkay = 0,
    qvfsPathRunnerResultCancelled = 1,
    qvfsPathRunnerResultFailed = 2,
};

enum QvPathRunnerContinuationConstants : std::int32_t {
    qvfsPathRunnerContinuationContinue = 0,
    qvfsPathRunnerContinuationRetry = 1,
    qvfsPathRunnerContinuationFail = 2,
    qvfsPathRunnerContinuationCancel = 3,
    qvfsPathRunnerContinuationSkipHigher = 4,
};

class PathRunner : public std::enable_shared_from_this<PathRunner> {
public:
    bool IsBusy() const { return mIsBusy; }
    QvPathRunnerResultConstants
    Start(const platform::Variant& Path = platform::Variant::Missing(),
          QvPathRunnerOptionConstants Options = qvfsPathRunnerOptionDefault,
          const platform::Variant& Filter = platform::Variant::Missing());
    void Cancel();

    // Path (the folder's read-only listing), BasePath, RelativePath, Attributes, Level,
    // outContinuation (Continue on entry).
    platform::Event<const std::shared_ptr<PathListItems>&, const std::string&, const std::string&,
                    QvAttributeConstants, std::int32_t, QvPathRunnerContinuationConstants&>
        ProcessFolder;
    // Path (the folder's full path), BasePath, RelativePath, Attributes, Level,
    // outContinuation (Fail on entry).
    platform::Event<const std::string&, const std::string&, const std::string&,
                    QvAttributeConstants, std::int32_t, QvPathRunnerContinuationConstants&>
        ProcessBadFolder;

    // Library-internal.
    bool Resetting() const { return mResetting; }
    void SetResetting(bool Value) { mResetting = Value; }
    // Library-internal: the walks from now on list folders ahead on Threads workers (fewer than
    // two: none, each folder is listed when the walk comes to it), below every folder whose
    // attributes Below allows: the handlers' promise that they let the walk go on below it.
    // Listed, when given, is called on the worker with each folder it listed.
    void ListAhead(std::size_t Threads, FolderListings::GoesBelow Below,
                   FolderListings::WhenListed Listed = {});

private:
    struct WalkSettings {
        std::string BasePath;
        bool HighestFirst;
        bool RootOnly;
        FolderListings& Listings;
    };

    QvPathRunnerResultConstants RunFolder(const WalkSettings& Walk, const std::string& RelativePath,
                                          QvAttributeConstants Attributes, std::int32_t Level);
    QvPathRunnerResultConstants RunListedFolder(const WalkSettings& Walk,
                                                const std::shared_ptr<PathListItems>& List,
                                                const std::string& RelativePath,
                                                QvAttributeConstants Attributes,
                                                std::int32_t Level);
    // Raises ProcessFolder and judges its answer: true when the walk is to go on into the
    // subfolders, else false with the folder's result.
    bool AskProcessFolder(const WalkSettings& Walk, const std::shared_ptr<PathListItems>& List,
                          const std::string& RelativePath, QvAttributeConstants Attributes,
                          std::int32_t Level, QvPathRunnerResultConstants& Result,
                          bool AfterSubfolders);
    // Runs a handler; false, with the failure text set, when it raised an error.
    template <typename Raise> bool CallHandler(Raise&& raise);
    // The walk is to end as cancelled: Cancel was called, or every client released the walker.
    bool Stopped() const;
    void Reset(bool Busy);

    bool mIsBusy = false;
    bool mCancelled = false;
    std::string mFailureText;
    bool mResetting = false;
    bool mWatchRelease = false;
    std::size_t mAheadThreads = 0;
    FolderListings::GoesBelow mBelow;
    FolderListings::WhenListed mWhenListed;
};

} // namespace QvFileSystem
