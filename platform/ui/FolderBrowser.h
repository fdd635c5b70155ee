// The folder browser, a replaceable service so tests can answer it.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace platform::ui {

struct FolderBrowseRequest {
    QWidget* Owner = nullptr;
    std::string Title;
    bool FileSystemOnly = false;
};

// Returns the picked folder, or empty text when the user cancels.
using FolderBrowserService = std::function<std::string(const FolderBrowseRequest&)>;

// Replaces the service; an empty function restores the Qt folder dialog.
void SetFolderBrowserService(FolderBrowserService service);

// The folder the user picks in a browser owned by the window; empty text on cancel.
std::string BrowseForFolder(QWidget* owner, const std::string& title, bool fileSystemOnly);

} // namespace platform::ui
