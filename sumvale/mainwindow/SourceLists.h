// The source page's drive and folder lists as this system has them: the drive list holds the
// mounted file systems ("/" first), the folder list the way from "/" down to the current
// folder and the folders in it.
#pragma once

#include <string>
#include <vector>

#include <QComboBox>
#include <QListWidget>

#include "platform/core/Event.h"

namespace Sumvale {

class DriveList : public QComboBox {
public:
    explicit DriveList(QWidget* Parent = nullptr);

    // The chosen drive: the folder its file system is mounted on.
    std::string Drive() const;
    // Chooses the drive that holds the path (the longest mount folder above it) without raising
    // Change; false when no drive holds it.
    bool SetDriveOf(const std::string& Path);
    // Reads the mounted file systems again.
    void Refresh();

    // The user chose another drive.
    platform::Event<> Change;
};

class FolderList : public QListWidget {
public:
    explicit FolderList(QWidget* Parent = nullptr);

    const std::string& Path() const { return mPath; }
    // Makes the folder current (a closing "/.." goes to the parent; "/" has none) and raises
    // Change when it differs from the current one; false, nothing changed, when the path names
    // no folder that can be read.
    bool SetPath(const std::string& Path);
    // The folder an entry stands for (rows from 0), or empty text.
    std::string EntryPath(int Row) const;

    platform::Event<> Change;

protected:
    // Enter opens the highlighted entry, Backspace goes to the parent folder; both are consumed
    // and their failures ignored.
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void Rebuild();

    std::string mPath;
};

} // namespace Sumvale
