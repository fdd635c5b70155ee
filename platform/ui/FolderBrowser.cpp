/*
 * Sends folder requests to one replaceable service, which starts out as a modal Qt dialog. Folder
 * names pass through ShownName on the way into that dialog and NameFromShown on the way out.
 * SizeForReading can also be applied to other Qt file dialogs.
 */
#include "platform/ui/FolderBrowser.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

#include "platform/ui/ShownNames.h"

namespace platform::ui {

namespace {

std::string QtFolderBrowser(const FolderBrowseRequest& request) {
    // Only file-system folders exist here, so the flag changes nothing.
    QFileDialog dialog(request.Owner, QString::fromStdString(request.Title));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!request.StartFolder.empty())
        dialog.setDirectory(ShownName(request.StartFolder));
    SizeForReading(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return NameFromShown(dialog.selectedFiles().first());
}

FolderBrowserService& Service() {
    static FolderBrowserService service = QtFolderBrowser;
    return service;
}

} // namespace

void SetFolderBrowserService(FolderBrowserService service) {
    // An empty std::function would throw when called, so the slot is never left empty.
    Service() = service ? std::move(service) : FolderBrowserService(QtFolderBrowser);
}

std::string BrowseForFolder(QWidget* owner, const std::string& title, bool fileSystemOnly,
                            const std::string& startFolder) {
    return Service()({owner, title, fileSystemOnly, startFolder});
}

void SizeForReading(QFileDialog& dialog) {
    // Prefers the owner's screen, so the limit fits the monitor the user is working on.
    const QScreen* screen = dialog.parentWidget() ? dialog.parentWidget()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QSize hint = dialog.sizeHint();
    QSize wanted(860, 540);
    // At most nine tenths of the available screen: 800 by 600 gives 720 by 540, while 1920 by 1080
    // leaves 860 by 540.
    if (screen)
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
    // Applied last, so the dialog's own minimum wish wins even over the screen limit.
    dialog.resize(wanted.expandedTo(hint));
    // Its detailed listing: the names take what the size, type and date leave them, and those
    // are as wide as their headings and entries.
    if (auto* listing = dialog.findChild<QTreeView*>()) {
        QHeaderView* columns = listing->header();
        // Otherwise the last column would also stretch and take width from the names in column 0.
        columns->setStretchLastSection(false);
        columns->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < columns->count(); ++column)
            columns->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

} // namespace platform::ui
