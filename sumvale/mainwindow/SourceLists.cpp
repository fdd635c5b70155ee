/*
 * Implements a box of mounted volumes and a list for walking through folders. Both show a readable
 * form of a path but keep its bytes in the item data, and the code works from those bytes. SetPath
 * is the one way into another folder: activation, Enter and Backspace go through it, and it
 * resolves and checks the path before it stores it, rebuilds the entries and calls Change. The
 * volume box calls Change when the user activates an entry, while Refresh and SetDriveOf alter it
 * silently.
 */
#include "sumvale/mainwindow/SourceLists.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

#include <QKeyEvent>
#include <QStorageInfo>

#include "filesystem/FileSystemFunctions.h"
#include "sumvale/formhelpers/ShownText.h"
#include "sumvale/model/text/PathText.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

namespace {

// Holds an entry's real path. Its text cannot serve, being indented and reduced to the folder's
// name.
constexpr int PathRole = Qt::UserRole + 1;

// The folder names inside a folder, in byte order, hidden ones left out; false when it cannot
// be read.
bool ReadSubfolders(const std::string& Folder, std::vector<std::string>& Names) {
    // The pointer closes the directory on every way out, including an exception while the names
    // are collected.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(Folder.c_str()), ::closedir);
    if (!dir)
        return false;
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string name = entry->d_name;
        if (name.empty() || name[0] == '.')
            continue;
        if (FileSystemFunctions::FolderExists(FileSystemFunctions::ABack(Folder) + name))
            Names.push_back(name);
    }
    std::sort(Names.begin(), Names.end());
    return true;
}

// Drops a trailing slash except from "/" itself, so that one folder has one spelling and SetPath
// can compare paths as text. A failure gives an empty string, which SetPath refuses.
std::string Resolved(const std::string& Path) {
    try {
        std::string full = FileSystemFunctions::PathFullName(Path);
        if (full.size() > 1 && full.back() == '/')
            full.pop_back();
        return full;
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

DriveList::DriveList(QWidget* Parent) : QComboBox(Parent) {
    Refresh();
    connect(this, &QComboBox::activated, this, [this] { Change(); });
}

void DriveList::Refresh() {
    std::vector<std::string> roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            roots.push_back(NameFromShown(volume.rootPath()));
    // Added in case the system did not list it, so the box is never empty and SetDriveOf finds a
    // match for any path. A second "/" is removed by unique, which needs the sorted order.
    roots.push_back("/");
    std::sort(roots.begin(), roots.end()); // "/" sorts first
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    // Clearing and refilling would otherwise signal index changes that no user made.
    const QSignalBlocker quiet(this);
    clear();
    for (const std::string& root : roots)
        addItem(ShownName(root), QByteArray::fromStdString(root));
}

std::string DriveList::Drive() const {
    return currentData().toByteArray().toStdString();
}

// Selects the mount point that lies deepest above the path: with "/", "/media" and "/media/disk"
// listed, "/media/disk/a" selects the last. The slash added to the root in the comparison keeps
// "/media/disk2" from matching "/media/disk".
bool DriveList::SetDriveOf(const std::string& Path) {
    int best = -1;
    std::size_t bestLength = 0;
    for (int i = 0; i < count(); ++i) {
        std::string root = itemData(i).toByteArray().toStdString();
        bool holds = root == "/" || Path == root || Path.rfind(root + "/", 0) == 0;
        if (holds && (best < 0 || root.size() > bestLength)) {
            best = i;
            bestLength = root.size();
        }
    }
    if (best < 0)
        return false;
    const QSignalBlocker quiet(this);
    setCurrentIndex(best);
    return true;
}

FolderList::FolderList(QWidget* Parent) : QListWidget(Parent) {
    // A long name gives way in its middle rather than running out of sight to the right; its
    // whole path is the entry's tooltip.
    setTextElideMode(Qt::ElideMiddle);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The path is copied out of the item before SetPath runs, because Rebuild deletes the items.
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        SetPath(item->data(PathRole).toByteArray().toStdString());
    });
}

bool FolderList::SetPath(const std::string& Path) {
    std::string folder = Resolved(Path);
    std::vector<std::string> names;
    // Everything is checked before mPath changes, so a refused folder leaves the list as it was.
    // The names read here just prove that the folder can be read; Rebuild reads them again.
    if (folder.empty() || !FileSystemFunctions::FolderExists(folder) ||
        !ReadSubfolders(folder, names))
        return false;
    // Staying in the same folder counts as success but neither rebuilds the list nor calls Change,
    // so a Change handler that sets the same path again does not loop.
    if (folder == mPath)
        return true;
    mPath = folder;
    Rebuild();
    Change();
    return true;
}

std::string FolderList::EntryPath(int Row) const {
    const QListWidgetItem* entry = item(Row);
    return entry ? entry->data(PathRole).toByteArray().toStdString() : std::string();
}

void FolderList::Rebuild() {
    clear();
    // The way down: "/" and each folder to the current one, indented a step each.
    std::vector<std::string> way{"/"};
    // Cuts the path at each slash after the first: "/srv/data/in" gives "/srv" and "/srv/data",
    // and the whole path is added below. For "/" there is nothing to cut or add, as it already
    // starts the list.
    for (std::size_t slash = mPath.find('/', 1); slash != std::string::npos;
         slash = mPath.find('/', slash + 1))
        way.push_back(mPath.substr(0, slash));
    if (mPath != "/")
        way.push_back(mPath);
    int depth = 0;
    auto add = [this](const std::string& path, const std::string& name, int indent) {
        auto* entry =
            new QListWidgetItem(QString(indent * 2, QLatin1Char(' ')) + ShownName(name), this);
        entry->setData(PathRole, QByteArray::fromStdString(path));
        entry->setToolTip(ShownName(path));
        return entry;
    };
    for (const std::string& step : way) {
        QListWidgetItem* entry =
            add(step, step == "/" ? "/" : GetFileNamePart(step, true), depth++);
        // The current folder is bold and selected, so keyboard movement starts from it after each
        // rebuild.
        if (step == mPath) {
            QFont bold = entry->font();
            bold.setBold(true);
            entry->setFont(bold);
            setCurrentItem(entry);
        }
    }
    std::vector<std::string> names;
    // If the folder has become unreadable since SetPath checked it, names stays empty and the list
    // shows just the way down. Otherwise depth is now one step past the current folder: under
    // "/srv/data/in" it is 4, or 8 blanks.
    ReadSubfolders(mPath, names);
    for (const std::string& name : names)
        add(FileSystemFunctions::ABack(mPath) + name, name, depth);
}

// Enter and Backspace end here. Passing Enter on to QListWidget could activate the item as well
// and set the path a second time.
void FolderList::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        SetPath(EntryPath(currentRow()));
        return;
    }
    if (Event->key() == Qt::Key_Backspace) {
        // The ".." is left for SetPath to resolve through PathFullName before it compares or
        // stores the path.
        SetPath(mPath + "/..");
        return;
    }
    QListWidget::keyPressEvent(Event);
}

} // namespace Sumvale
