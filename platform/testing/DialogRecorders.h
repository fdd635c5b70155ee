// Recorders that answer message boxes and the folder browser while they live, writing down
// every request, so tests run without a display and see what the user would have been asked.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ui/FolderBrowser.h"
#include "platform/ui/MessageBox.h"

namespace platform::testing {

class MessageBoxRecorder {
public:
    // Answers every box with `answer` (a message-box answer code).
    explicit MessageBoxRecorder(int answer = platform::vbOK);
    ~MessageBoxRecorder(); // Qt's message boxes again
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void SetAnswer(int answer) { mAnswer = answer; }
    // Answers the next boxes with these, in order; then the standing answer again.
    void QueueAnswers(std::initializer_list<int> answers) {
        mQueued.insert(mQueued.end(), answers);
    }
    // Called with each request before it is answered, to look at the program meanwhile.
    void SetWatcher(std::function<void(const platform::ui::MessageRequest&)> watcher) {
        mWatcher = std::move(watcher);
    }
    const std::vector<platform::ui::MessageRequest>& Requests() const { return mRequests; }

private:
    int mAnswer;
    std::deque<int> mQueued;
    std::function<void(const platform::ui::MessageRequest&)> mWatcher;
    std::vector<platform::ui::MessageRequest> mRequests;
};

class FolderBrowserRecorder {
public:
    // Answers every browser with `folder`; empty text is a cancel.
    explicit FolderBrowserRecorder(std::string folder = {});
    ~FolderBrowserRecorder(); // the Qt folder dialog again
    FolderBrowserRecorder(const FolderBrowserRecorder&) = delete;
    FolderBrowserRecorder& operator=(const FolderBrowserRecorder&) = delete;

    void SetFolder(std::string folder) { mFolder = std::move(folder); }
    const std::vector<platform::ui::FolderBrowseRequest>& Requests() const { return mRequests; }

private:
    std::string mFolder;
    std::vector<platform::ui::FolderBrowseRequest> mRequests;
};

} // namespace platform::testing
