#include "platform/ui/FolderBrowser.h"

#include <QFile>
#include <QFileDialog>

namespace platform::ui {

namespace {

std::string QtFolderBrowser(const FolderBrowseRequest& request) {
    // Only file-system folders exist here, so the flag changes nothing.
    const QString folder = QFileDialog::getExistingDirectory(
        request.Owner, QString::fromStdString(request.Title), QString(), QFileDialog::ShowDirsOnly);
    return QFile::encodeName(folder).toStdString();
}

FolderBrowserService& Service() {
    static FolderBrowserService service = QtFolderBrowser;
    return service;
}

} // namespace

void SetFolderBrowserService(FolderBrowserService service) {
    Service() = service ? std::move(service) : FolderBrowserService(QtFolderBrowser);
}

std::string BrowseForFolder(QWidget* owner, const std::string& title, bool fileSystemOnly) {
    return Service()({owner, title, fileSystemOnly});
}

} // namespace platform::ui
