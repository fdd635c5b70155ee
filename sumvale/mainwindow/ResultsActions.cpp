// What the progress page offers after a verification: the results filter, the results menu
// under btnAction with its operations, and the two dialogs that the run and the menu show (the
// check-complete summary and the move list). The decisions live in runs/ResultsMenu.h.
#include <QComboBox>
#include <QMenu>

#include "interface/Button.h"
#include "sumvale/dialogs/SystemSounds.h"
#include "sumvale/dialogs/frmCheckComplete.h"
#include "sumvale/dialogs/frmMoveList.h"
#include "sumvale/formhelpers/Pictures.h"
#include "sumvale/mainwindow/OwnedDialogs.h"
#include "sumvale/mainwindow/frmMain.h"
#include "sumvale/mainwindow/runs/verification/OpenFileNote.h"
#include "sumvale/mainwindow/runs/verification/ResultsMenu.h"

namespace Sumvale {

// The context is built on the spot from the window's run state and the window itself as the view,
// so the list is rebuilt from whatever mState holds at this moment.
void frmMain::cboProgressFilter_Click() {
    RunContext context{mState, *this};
    RebuildResults(context);
}

// Builds the menu on the first call and returns the same one afterwards, so its entries are
// connected once. The window is its parent and destroys it.
QMenu* frmMain::mnuContextOpenAction() {
    if (mResultsMenu)
        return mResultsMenu;
    mResultsMenu = new QMenu(this);
    mResultsMenu->setObjectName(QStringLiteral("mnuContextOpenAction"));
    mResultsMenu->setTitle(QStringLiteral("Context: Open Action"));
    // Click is captured by value because the connection outlives this call. Guarded runs it, as it
    // does the window's other handlers.
    auto entry = [this](const char* Name, const char* Caption, std::function<void()> Click) {
        QAction* action = mResultsMenu->addAction(QString::fromUtf8(Caption));
        action->setObjectName(QString::fromUtf8(Name));
        connect(action, &QAction::triggered, this, [this, Click] { Guarded(Click); });
        return action;
    };
    // Turns a plain run function into a click handler. The RunContext is made at click time, not
    // while the menu is built, so no context is kept between clicks.
    auto operation = [this](void (*Run)(RunContext&)) {
        return [this, Run] {
            RunContext context{mState, *this};
            Run(context);
        };
    };
    entry("mnuContextOpenActionToTheTray", "To The &Tray", [this] { HideToTray(*this); });
    QAction* minimize = entry("mnuContextOpenActionMinimizeOnClose", "M&inimize On Close", {});
    minimize->setCheckable(true);
    // The toggled signal also comes when btnAction_Click sets the check mark; SetMinimizeOnClose
    // then gets the value that mMinimizeOnClose already has.
    connect(minimize, &QAction::toggled, this, [this](bool On) { SetMinimizeOnClose(On); });
    mResultsMenu->addSeparator()->setObjectName(QStringLiteral("mnuContextOpenActionSeperator1"));
    entry("mnuContextOpenActionMovePerfect", "Move &Perfect...", operation(MovePerfect));
    mResultsMenu->addSeparator()->setObjectName(QStringLiteral("mnuContextOpenActionSeperator2"));
    entry("mnuContextOpenActionMoveCorrupt", "Move &Corrupt...", operation(MoveCorrupt));
    entry("mnuContextOpenActionDeleteCorrupt", "Delete C&orrupt...", operation(DeleteCorrupt));
    mResultsMenu->addSeparator()->setObjectName(QStringLiteral("mnuContextOpenActionSeperator3"));
    entry("mnuContextOpenActionSaveReport", "Save &Report...", operation(SaveReport));
    return mResultsMenu;
}

void frmMain::btnAction_Click() {
    QMenu* menu = mnuContextOpenAction();
    // The entry is looked up by its object name, since the menu's builder keeps no pointer to it.
    // Renaming it there without changing it here would leave the check mark stale.
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String("mnuContextOpenActionMinimizeOnClose"))
            action->setChecked(mMinimizeOnClose);
    // Opens at the button's lower left corner. popup returns at once, and the chosen entry's
    // handler runs later from the event loop.
    menu->popup(btnAction->mapToGlobal(QPoint(0, btnAction->height())));
}

void frmMain::ShowCheckComplete(const VerificationCounts& Counts) {
    ApplyProgress();
    // The run has played the summary's sound through Beep already.
    SetAsteriskPlayer([] {});
    frmCheckComplete summary;
    // The silent player covers just the dialog's construction and is taken off before the dialog
    // is shown, so that it does not stay in place for later dialogs.
    SetAsteriskPlayer({});
    summary.SetCounts(Counts);
    summary.ShowModal(this);
}

MoveListChoice frmMain::ShowMoveList(const MoveListRequest& Request) {
    ApplyProgress();
    frmMoveList list;
    for (const MoveListLine& line : Request.Lines)
        list.AddItem(line.Text, line.ItemData);
    list.setWindowIcon(QIcon(LoadResourceIcon(Request.Icon)->Pixmap()));
    list.SetCaption(Request.Caption);
    list.SetPrompt(Request.Prompt);
    list.ShowModal(this);
    MoveListChoice choice;
    choice.Cancelled = list.Cancelled();
    // A cancelled choice goes back without any checked lines, even if some were checked before
    // cancelling.
    if (choice.Cancelled)
        return choice;
    for (int line = 0; line < list.ListCount(); ++line)
        if (list.ItemChecked(line))
            choice.CheckedItemData.push_back(list.ItemData(line));
    choice.RemoveEmptyFolders = list.RemoveEmptyFolders();
    return choice;
}

void frmMain::UpdateOpenFileNote() {
    RunContext context{mState, *this};
    ShowOpenFileNote(context);
}

} // namespace Sumvale
