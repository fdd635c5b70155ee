// The tree page: the base folder of a Create Tree run and which of its files count; Next only
// for an existing folder. Also the checksum file's name that the file page proposes for the
// creation runs.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "interface/Button.h"
#include "platform/ui/Twips.h"
#include "sumvale/formhelpers/ShownText.h"
#include "sumvale/formhelpers/TextBoxes.h"
#include "sumvale/mainwindow/SourceLists.h"
#include "sumvale/mainwindow/frmMain.h"
#include "sumvale/mainwindow/runs/flow/CreatePages.h"

namespace Sumvale {

using platform::ui::TwipsToPixels;

void frmMain::BuildSourceTreePage() {
    picSourceTree = NewPage("picSourceTree");
    QLabel* folderCaption =
        AddLabel(picSourceTree, "lblSourceTreeFolderCaption", "&Base folder:", 120, 120);
    txtSourceTreeFolder =
        AddLineEdit(picSourceTree, "txtSourceTreeFolder", "Base folder", 120, 360, 7935, 285);
    // A caption's access key moves the focus to the box it names.
    folderCaption->setBuddy(txtSourceTreeFolder);
    cmdSourceTreeFolderBrowse =
        AddButton(picSourceTree, "cmdSourceTreeFolderBrowse", "...", 8160, 345, 375, 315);
    QLabel* filterCaption = AddLabel(picSourceTree, "lblSourceTreeFilterCaption",
                                     "File &specification (files you want processed):", 120, 840);
    cboSourceTreeFilter = AddComboBox(picSourceTree, "cboSourceTreeFilter", "File specification",
                                      true, 120, 1080, 3975, 315);
    filterCaption->setBuddy(cboSourceTreeFilter);
    chkHiddenSubfolders = AddCheckBox(picSourceTree, "chkHiddenSubfolders",
                                      "Include &hidden files and folders.", 120, 1560, 8415, 255);
    chkSourceTreeExclude =
        AddCheckBox(picSourceTree, "chkSourceTreeExclude",
                    "&Exclude files that match the following specification:", 120, 1920, 8415, 255);
    txtSourceTreeExclude =
        AddLineEdit(picSourceTree, "txtSourceTreeExclude", "Exclude", 360, 2220, 8175, 285);
    txtSourceTreeExclude->setText(QStringLiteral("*.md5"));
    txtSourceTreeExclude->setEnabled(false);
    AddLabel(picSourceTree, "lblSourceTreeExcludeNote",
             "Note: Separate file specifications with commas.", 360, 2580);

    SelectAllOnFocus(txtSourceTreeFolder);
    SelectAllOnFocus(cboSourceTreeFilter);
    connect(txtSourceTreeFolder, &QLineEdit::textChanged, this,
            [this] { Guarded([this] { UpdateSourceTree(); }); });
    connect(chkSourceTreeExclude, &QCheckBox::toggled, txtSourceTreeExclude,
            &QLineEdit::setEnabled);
    cmdSourceTreeFolderBrowse->Click.Connect([this] {
        Guarded([this] {
            const std::string folder = BrowseForFolder("Specify the source folder:", false);
            if (!folder.empty())
                SetTreeFolderText(folder);
        });
    });
}

void frmMain::SetTreeFolderText(const std::string& Folder) {
    txtSourceTreeFolder->setText(ShownName(Folder));
}

void frmMain::UpdateSourceTree() {
    cmdNext->SetEnabled(SourceTreeComplete(Text(Controls::txtSourceTreeFolder)));
}

// Proposed afresh every time the file page is shown, discarding a typed name.
void frmMain::UpdateDetectName() {
    std::string name;
    try {
        name = ProposedChecksumName(ChosenAction(), SourceItems(), dirSource->Path(),
                                    Text(Controls::txtSourceTreeFolder));
    } catch (const std::exception&) {
        name.clear(); // the file page's checks then ask for a name
    }
    SetFileText(name);
}

} // namespace Sumvale
