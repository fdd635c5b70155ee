// The source page: a drive, a folder and some of its files, picked with the list's own
// selection, the selection filter and the list's pop-up menu.
#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "filesystem/FileSystemFunctions.h"
#include "interface/Button.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/core/QuotePath.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Twips.h"
#include "sumvale/formhelpers/FileListView.h"
#include "sumvale/formhelpers/Messages.h"
#include "sumvale/formhelpers/ShownText.h"
#include "sumvale/mainwindow/SourceLists.h"
#include "sumvale/mainwindow/frmMain.h"
#include "sumvale/mainwindow/runs/WizardKeys.h"
#include "sumvale/mainwindow/runs/flow/SourceSelection.h"
#include "sumvale/model/splitting/CombineFileFilter.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

using platform::ui::TwipsToPixels;

namespace {

// Takes twips, as the Add helpers do, for the controls that are created directly.
void Place(QWidget* Control, const char* Name, int Left, int Top, int Width, int Height) {
    Control->setObjectName(QString::fromUtf8(Name));
    Control->setGeometry(TwipsToPixels(Left), TwipsToPixels(Top), TwipsToPixels(Width),
                         TwipsToPixels(Height));
}

} // namespace

// The file list gets its rows only when dirSource_Change runs, which ActivateSourceStep calls on
// each entry to the page.
void frmMain::BuildSourcePage() {
    picSource = NewPage("picSource");
    lblSourceCaption = new QLabel(picSource);
    lblSourceCaption->setObjectName(QStringLiteral("lblSourceCaption"));
    lblSourceCaption->move(TwipsToPixels(120), TwipsToPixels(120));
    drvSource = new DriveList(picSource);
    Place(drvSource, "drvSource", 120, 480, 2655, 315);
    drvSource->setAccessibleName(QStringLiteral("Drive"));
    cmdJump = AddButton(picSource, "cmdJump", "&Jump...", 2880, 480, 975, 315);
    dirSource = new FolderList(picSource);
    Place(dirSource, "dirSource", 120, 960, 3735, 3015);
    dirSource->setAccessibleName(QStringLiteral("Folder"));
    lvwSource = new platform::ui::ListView(picSource);
    Place(lvwSource, "lvwSource", 3960, 480, 4575, 3135);
    lvwSource->SetView(platform::ui::lvwReport);
    lvwSource->ItemView()->setAccessibleName(QStringLiteral("Files")); // the report's own view
    // The 24 is in pixels and is taken off after the conversion: at 15 twips per pixel the column
    // is 305 - 24 = 281 pixels wide.
    lvwSource->Items().AddColumn("file", "File", TwipsToPixels(4575) - 24);
    // With this policy the view emits customContextMenuRequested, connected below, and does not
    // handle the menu itself.
    lvwSource->ItemView()->setContextMenuPolicy(Qt::CustomContextMenu);
    lblSourceCaption->setBuddy(lvwSource->ItemView());
    imlSource = std::make_shared<platform::ui::ImageList>();
    lblSourceFilterCaption = new QLabel(QStringLiteral("&Filter:"), picSource);
    lblSourceFilterCaption->setObjectName(QStringLiteral("lblSourceFilterCaption"));
    lblSourceFilterCaption->move(TwipsToPixels(3960), TwipsToPixels(3780));
    cboSourceFilter = new QComboBox(picSource);
    // This must come before the completer and the disconnect below, since a combo box has no line
    // edit until it is editable.
    cboSourceFilter->setEditable(true);
    cboSourceFilter->setInsertPolicy(QComboBox::NoInsert);
    // The filter applies exactly what is typed, on Enter, or the entry chosen from the list, and
    // nothing else: no entry completes the typing, and leaving the box applies nothing (Qt's
    // box would choose the entry the typed text names when it finishes editing).
    cboSourceFilter->setCompleter(nullptr);
    QObject::disconnect(cboSourceFilter->lineEdit(), &QLineEdit::editingFinished, cboSourceFilter,
                        nullptr);
    Place(cboSourceFilter, "cboSourceFilter", 4560, 3720, 3975, 315);
    cboSourceFilter->setAccessibleName(QStringLiteral("Filter"));
    lblSourceFilterCaption->setBuddy(cboSourceFilter);

    drvSource->Change.Connect([this] { Guarded([this] { drvSource_Change(); }); });
    dirSource->Change.Connect([this] { Guarded([this] { dirSource_Change(); }); });
    cmdJump->Click.Connect([this] { Guarded([this] { cmdJump_Click(); }); });
    connect(lvwSource->SelectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Guarded([this] { UpdateSourceSelection(); }); });
    connect(lvwSource->ItemView(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) {
                // Item views report this position relative to their viewport, not to the outer
                // widget, so the viewport has to do the mapping.
                ShowFileSelectionMenu(lvwSource->ItemView()->viewport()->mapToGlobal(at));
            });
    connect(cboSourceFilter, &QComboBox::activated, this,
            [this] { Guarded([this] { ApplySourceFilter(); }); });
    // Keys typed into an editable combo box arrive at its line edit, which is a widget of its own,
    // so both are watched.
    for (QWidget* control :
         {static_cast<QWidget*>(dirSource), static_cast<QWidget*>(cboSourceFilter),
          static_cast<QWidget*>(cboSourceFilter->lineEdit())})
        control->installEventFilter(this);
}

// Tries the drive again for as long as the user chooses Retry. After Cancel the folder list still
// decides, and the drive list is set back to match it.
void frmMain::drvSource_Change() {
    for (;;) {
        if (dirSource->SetPath(drvSource->Drive()))
            return;
        const int answer = ShowMessage("Drive " + drvSource->currentText().toStdString() +
                                           " is not accessible. Do you want to retry?",
                                       platform::vbRetryCancel | platform::vbCritical);
        if (answer != platform::vbRetry)
            break;
    }
    // Back to the folder list's drive, without raising the change handling again.
    if (!drvSource->SetDriveOf(dirSource->Path()))
        ShowMessage("Path could not be restored.", platform::vbExclamation | platform::vbOKOnly);
}

// Besides refilling the list, this sets the destination for Split and Combine anew, so a
// destination typed earlier is replaced whenever the folder changes or the page is entered again.
void frmMain::dirSource_Change() {
    const std::string folder = dirSource->Path();
    mDialogFolder = folder;
    // Only Combine passes the filter; the other actions pass null.
    CombineFileFilter filter;
    FillFileListView(folder, *lvwSource, imlSource, false,
                     mState.mstrAction == ActionKey::Combine ? &filter : nullptr);
    if (mState.mstrAction == ActionKey::Split)
        SetFileText(FileSystemFunctions::ABack(folder) + "Split Files");
    else if (mState.mstrAction == ActionKey::Combine)
        SetFileText(FileSystemFunctions::ABack(folder) + "Combined Files");
    // This has to follow SetFileText: a changed file text runs UpdateFilePage, which sets the Next
    // button by the file page's rule. Running last, the source page's rule wins.
    UpdateSourceSelection();
}

bool frmMain::SetSourceFolder(const std::string& Folder) {
    return dirSource->SetPath(Folder);
}

void frmMain::ActivateSourceStep() {
    // The list is refilled even if the folder is the same, because its filter and the default
    // destination depend on the action, which may have changed since the last visit.
    dirSource_Change();
    lblSourceCaption->setText(QString::fromStdString(SourceCaption(mState.mstrAction)));
    lblSourceCaption->adjustSize();
    SetStepCaption(StepCaption(StepKey::Source, mState.mstrAction));
    UpdateSourceSelection();
    picSource->show();
    drvSource->setFocus();
}

void frmMain::cmdJump_Click() {
    // It opens on the folder the page shows.
    const std::string folder =
        Sumvale::BrowseForFolder("Jump to folder:", false, dirSource->Path());
    // Without a chosen folder the page stays as it is, with no message.
    if (folder.empty())
        return;
    if (!dirSource->SetPath(folder))
        MsgBox(platform::QuotePath(folder) + TwoLineBreaks +
                   "An error occurred jumping to this folder.",
               platform::vbCritical | platform::vbOKOnly);
}

void frmMain::ShowFileSelectionMenu(const QPoint& Position) {
    setFocus();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuContextFileSelection"));
    QAction* markAll = menu.addAction(QStringLiteral("Select &All"));
    QAction* unmarkAll = menu.addAction(QStringLiteral("Deselect A&ll"));
    // exec waits for the choice and returns null when the menu is dismissed. Null equals neither
    // action, so the selection is then left alone.
    QAction* chosen = menu.exec(Position);
    // One comparison serves both entries: with three files, Select All gives three times true and
    // Deselect All three times false.
    if (chosen == markAll || chosen == unmarkAll)
        SetSourceSelection(std::vector<bool>(SourceItemTexts().size(), chosen == markAll));
}

// Passes the present selection along with the names, lets the filter text change it, and then
// applies the result in one go.
void frmMain::ApplySourceFilter() {
    std::vector<std::string> names = SourceItemTexts();
    std::vector<bool> selected(names.size());
    // The list counts its items from 1 and the vectors from 0, so selected[0] belongs to item 1.
    for (std::size_t i = 0; i < names.size(); ++i)
        selected[i] = lvwSource->Selected(static_cast<int>(i) + 1);
    ApplySourceFilterText(Text(Controls::cboSourceFilter), names, selected);
    SetSourceSelection(selected);
}

void frmMain::SetSourceSelection(const std::vector<bool>& Selected) {
    {
        // One update of the page for the whole change, not one per item.
        const QSignalBlocker quiet(lvwSource->SelectionModel());
        // Selected must not hold more entries than the list has items; if it holds fewer, the
        // remaining items keep their state.
        for (std::size_t i = 0; i < Selected.size(); ++i)
            lvwSource->SetSelected(static_cast<int>(i) + 1, Selected[i]);
    }
    // The blocked signals would also have told the view to repaint, so it is asked to here; for
    // the same reason the page's own update is called next.
    lvwSource->ItemView()->viewport()->update();
    Guarded([this] { UpdateSourceSelection(); });
}

void frmMain::ChooseSourceFilterEntry(int Index) {
    // setCurrentIndex does not raise activated, which Qt keeps for choices by the user, so the
    // filter has to be applied explicitly.
    cboSourceFilter->setCurrentIndex(Index);
    ApplySourceFilter();
}

std::int32_t frmMain::CountSelectedItems() const {
    std::int32_t count = 0;
    for (int i = 1; i <= lvwSource->Items().Count(); ++i)
        count += lvwSource->Selected(i) ? 1 : 0;
    return count;
}

void frmMain::UpdateSourceSelection() {
    std::string first;
    bool found = false;
    // The search stops at the first selected item: one is enough for the Next button, and its name
    // is needed only when it is the sole one.
    for (int i = 1; i <= lvwSource->Items().Count() && !found; ++i) {
        if (lvwSource->Selected(i)) {
            first = lvwSource->Items().Text(i);
            found = true;
        }
    }
    // With exactly one file selected, the prefix becomes that file's name; with none or with
    // several it becomes "*". This overwrites a prefix entered before.
    if (mState.mstrAction == ActionKey::Split)
        txtSplitSettingsPrefix->setText(CountSelectedItems() == 1 ? ShownName(first)
                                                                  : QStringLiteral("*"));
    cmdNext->SetEnabled(found);
}

// Entry i is the text of list item i + 1. ApplySourceFilter and SetSourceSelection rely on this
// order.
std::vector<std::string> frmMain::SourceItemTexts() const {
    std::vector<std::string> names;
    for (int i = 1; i <= lvwSource->Items().Count(); ++i)
        names.push_back(lvwSource->Items().Text(i));
    return names;
}

// Index counts from 0, and one outside the list is ignored: with three items, 2 selects the last
// and 3 does nothing. Signals are not blocked here, unlike in SetSourceSelection.
void frmMain::SetSourceItemSelected(int Index, bool Selected) {
    if (Index >= 0 && Index < lvwSource->Items().Count())
        lvwSource->SetSelected(Index + 1, Selected);
}

std::string frmMain::SourceFolder() const {
    return dirSource->Path();
}

// Returns a copy of the whole list in its order, unselected files included, so callers have to
// look at the selection flag.
std::vector<SourceItem> frmMain::SourceItems() const {
    std::vector<SourceItem> items;
    for (int i = 1; i <= lvwSource->Items().Count(); ++i)
        items.push_back(
            {lvwSource->Items().Text(i), lvwSource->Items().Tag(i), lvwSource->Selected(i)});
    return items;
}

} // namespace Sumvale
