// The folder browser, a replaceable service so tests can answer it.
#pragma once

#include <functional>
#include <string>

class QFileDialog;
class QWidget;

namespace platform::ui {

struct FolderBrowseRequest {
    QWidget* Owner = nullptr;
    std::string Title;
    bool FileSystemOnly = false;
    std::string StartFolder; // where the browser opens; empty: where the dialog chooses
};

// Returns the picked folder, or empty text when the user cancels.
using FolderBrowserService = std::function<std::string(const FolderBrowseRequest&)>;

// Replaces the service; an empty function restores the Qt folder dialog.
void SetFolderBrowserService(FolderBrowserService service);

// The folder the user picks in a browser owned by the window, opened in the start folder when
// one is given; empty text on cancel.
std::string BrowseForFolder(QWidget* owner, const std::string& title, bool fileSystemOnly,
                            const std::string& startFolder = {});

// Gives a Qt file dialog a size in which the columns of its folder listing can be read (its own
// is too small for them): most of the screen up to a comfortable size, never less than the
// dialog asks for; the listing's size, type and date columns fit their texts.
void SizeForReading(QFileDialog& dialog);

} // namespace platform::ui
