// The folder browser of the main program, a replaceable service so tests can answer it.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace Sumvale {

struct FolderBrowseRequest {
    QWidget* Owner = nullptr;
    std::string Title;
    bool FileSystemOnly = false;
};

// Returns the picked folder, or empty text when the user cancels.
using FolderBrowserService = std::function<std::string(const FolderBrowseRequest&)>;

// Replaces the service; an empty function restores the Qt folder dialog.
void SetFolderBrowserService(FolderBrowserService service);

// The folder the user picks in a browser owned by the main window; empty text on cancel.
std::string BrowseForFolder(const std::string& title, bool fileSystemOnly);

} // namespace Sumvale
