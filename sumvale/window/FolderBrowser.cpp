/*
 * Asks the user for a folder through one replaceable function. BrowseForFolder packs the main
 * window, title and flag into a request and passes it to the function held by Service(), which is
 * the Qt dialog until another is set.
 */
#include "sumvale/window/FolderBrowser.h"

#include "sumvale/window/MainWindowServices.h"

#include <QFile>
#include <QFileDialog>

namespace Sumvale {

namespace {

std::string QtFolderBrowser(const FolderBrowseRequest& request) {
    // Only file-system folders exist here, so the flag changes nothing.
    const QString folder = QFileDialog::getExistingDirectory(
        request.Owner, QString::fromStdString(request.Title), QString(), QFileDialog::ShowDirsOnly);
    // Cancelling gives a null QString, which encodes to empty text.
    return QFile::encodeName(folder).toStdString();
}

FolderBrowserService& Service() {
    static FolderBrowserService service = QtFolderBrowser;
    return service;
}

} // namespace

void SetFolderBrowserService(FolderBrowserService service) {
    // Calling an empty std::function throws, so the dialog takes its place.
    Service() = service ? std::move(service) : FolderBrowserService(QtFolderBrowser);
}

std::string BrowseForFolder(const std::string& title, bool fileSystemOnly) {
    return Service()({MainWindow().hWnd(), title, fileSystemOnly});
}

} // namespace Sumvale
