/*
 * Each constructor registers a callback that stores the request and returns a prepared answer, and
 * each destructor registers an empty one. The callbacks hold a pointer to their recorder, so they
 * must be gone before it is.
 */
#include "platform/testing/DialogRecorders.h"

namespace platform::testing {

MessageBoxRecorder::MessageBoxRecorder(int answer) : mAnswer(answer) {
    platform::ui::SetMessageBoxService([this](const platform::ui::MessageRequest& request) {
        mRequests.push_back(request);
        // The watcher runs before the answer is chosen, so an answer it sets or queues can already
        // apply to this box.
        if (mWatcher)
            mWatcher(request);
        if (mQueued.empty())
            return mAnswer;
        const int queued = mQueued.front();
        mQueued.pop_front();
        return queued;
    });
}

MessageBoxRecorder::~MessageBoxRecorder() {
    platform::ui::SetMessageBoxService({});
}

FolderBrowserRecorder::FolderBrowserRecorder(std::string folder) : mFolder(std::move(folder)) {
    platform::ui::SetFolderBrowserService([this](const platform::ui::FolderBrowseRequest& request) {
        mRequests.push_back(request);
        return mFolder;
    });
}

FolderBrowserRecorder::~FolderBrowserRecorder() {
    platform::ui::SetFolderBrowserService({});
}

} // namespace platform::testing
