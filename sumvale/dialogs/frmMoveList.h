// The move list: the user confirms which files a results-menu operation (Move Perfect, Move
// Corrupt, Delete Corrupt) works on. It knows nothing of files; its owner fills it and reads it
// back.
//
// Use: create it (loads it: Cancelled true, the main window's button style, "&Remove any empty
// folders." checked); AddItem for each file; SetCaption, SetPrompt and the window icon;
// ShowModal(main window); read Cancelled and, when false, every line's ItemChecked, ItemText and
// ItemData, and RemoveEmptyFolders; destroy it. OK and Cancel only hide it, so everything stays
// readable until it is destroyed. It leaves the tray icon alone.
#pragma once

#include <cstdint>
#include <string>

#include "sumvale/dialogs/MoveListAnswer.h"
#include "sumvale/dialogs/ProgramDialog.h"

class QCheckBox;
class QLabel;
class QListWidget;

namespace QvInterface {
class Button;
}

namespace Sumvale {

class frmMoveList : public ProgramDialog {
public:
    frmMoveList();

    // True from loading until OK is accepted.
    bool Cancelled() const { return mAnswer.Cancelled(); }

    // Adds a line with its text (a file name, kept byte for byte), the owner's datum and a
    // check box; the first line becomes the current one.
    void AddItem(const std::string& text, std::int32_t itemData, bool checked = true);
    void SetCaption(const std::string& caption);
    void SetPrompt(const std::string& prompt);

    int ListCount() const;
    std::string ItemText(int index) const;
    std::int32_t ItemData(int index) const;
    bool ItemChecked(int index) const;
    bool RemoveEmptyFolders() const;

    QLabel* lblPrompt = nullptr;
    QListWidget* lstItems = nullptr;
    QCheckBox* chkRemoveEmptyFolders = nullptr;
    QvInterface::Button* btnOK = nullptr;
    QvInterface::Button* btnCancel = nullptr;

private:
    void BuildControls();
    void OK();

    MoveListAnswer mAnswer;
};

} // namespace Sumvale
