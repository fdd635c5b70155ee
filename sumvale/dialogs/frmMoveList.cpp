/*
 * Shows a list of names with check boxes and keeps the user's choice for the caller to read.
 * AddItem stores the original bytes and the caller's number beside the shown text, and ItemText
 * and ItemData return those stored values, so a name survives even where its shown form differs.
 * The check marks live only in the list lines. OK asks mAnswer whether the choice will do and
 * closes only if it agrees; Cancel closes without touching mAnswer.
 */
#include "sumvale/dialogs/frmMoveList.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

#include "interface/Button.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageBox.h"
#include "sumvale/dialogs/DialogControls.h"
#include "sumvale/formhelpers/ShownText.h"
#include "sumvale/model/program/ProgramInfo.h"

namespace Sumvale {

namespace {

// The line's text as given, bytes that are no UTF-8 included.
constexpr int NameRole = Qt::UserRole;
// The caller's number, kept in a role of its own so that neither value overwrites the other.
constexpr int DataRole = Qt::UserRole + 1;

} // namespace

frmMoveList::frmMoveList() : ProgramDialog("List", 7755, 5355) {
    BuildControls();
}

void frmMoveList::BuildControls() {
    lblPrompt = AddLabel(this, "lblPrompt", 240, 240, "(Prompt)");
    lstItems = new QListWidget(this);
    lstItems->setObjectName("lstItems");
    lstItems->setAccessibleName("Files");
    lstItems->setAccessibleDescription("lstItems");
    lstItems->setGeometry(platform::ui::TwipsRect(240, 600, 5895, 4110));
    // The prompt's access key moves to the list.
    lblPrompt->setBuddy(lstItems);
    chkRemoveEmptyFolders = new QCheckBox("&Remove any empty folders.", this);
    chkRemoveEmptyFolders->setObjectName("chkRemoveEmptyFolders");
    chkRemoveEmptyFolders->setAccessibleDescription("chkRemoveEmptyFolders");
    chkRemoveEmptyFolders->setGeometry(platform::ui::TwipsRect(240, 4920, 2415, 255));
    chkRemoveEmptyFolders->setChecked(true);
    btnOK = AddInterfaceButton(Host(), this, "btnOK", "OK", 6360, 120);
    btnOK->Click.Connect([this] { OK(); });
    btnCancel = AddInterfaceButton(Host(), this, "btnCancel", "Cancel", 6360, 600);
    btnCancel->Click.Connect([this] { close(); });
    SetCancelButton(*btnCancel);
}

// Creating the item with the list as its parent appends it and makes the list its owner.
void frmMoveList::AddItem(const std::string& text, std::int32_t itemData, bool checked) {
    auto* line = new QListWidgetItem(ShownName(text), lstItems);
    // The length is passed explicitly, so a zero byte would not cut the name short. QByteArray
    // copies the bytes, so the text need not outlive the call.
    line->setData(NameRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    line->setData(DataRole, itemData);
    line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
    line->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    // Only the line that brings the count to 1 becomes current; later additions leave the
    // selection where it is.
    if (lstItems->count() == 1)
        lstItems->setCurrentRow(0);
}

// The accessible name is read back from the window title, so both carry the same converted text.
void frmMoveList::SetCaption(const std::string& caption) {
    setWindowTitle(ShownText(caption));
    setAccessibleName(windowTitle());
}

void frmMoveList::SetPrompt(const std::string& prompt) {
    SetLabelText(lblPrompt, prompt);
}

int frmMoveList::ListCount() const {
    return lstItems->count();
}

// The index must lie between 0 and ListCount() - 1: QListWidget returns null for any other row,
// and the result is used without a test. The same holds for ItemData and ItemChecked.
std::string frmMoveList::ItemText(int index) const {
    return lstItems->item(index)->data(NameRole).toByteArray().toStdString();
}

std::int32_t frmMoveList::ItemData(int index) const {
    return lstItems->item(index)->data(DataRole).toInt();
}

bool frmMoveList::ItemChecked(int index) const {
    return lstItems->item(index)->checkState() == Qt::Checked;
}

bool frmMoveList::RemoveEmptyFolders() const {
    return chkRemoveEmptyFolders->isChecked();
}

// The search stops at the first checked line, since one is enough. The box for empty folders plays
// no part in it.
void frmMoveList::OK() {
    bool anyChecked = false;
    for (int i = 0; i < ListCount() && !anyChecked; ++i)
        anyChecked = ItemChecked(i);
    // A refused answer shows a message and leaves the window open with its check marks as they
    // were, so the user can correct the choice or cancel.
    if (!mAnswer.Accept(anyChecked)) {
        platform::ui::MsgBox(MoveListAnswer::NothingChecked,
                             platform::ui::vbInformation | platform::ui::vbOKOnly, ProgramTitle,
                             this);
        return;
    }
    close();
}

} // namespace Sumvale
