// The tree page: the base folder of a Create Tree run and which of its files count. Its rules
// (Next only for an existing folder, the browse button, the exclusion box) come with the
// creation runs.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "interface/Button.h"
#include "platform/ui/Twips.h"
#include "sumvale/mainwindow/frmMain.h"

namespace Sumvale {

using platform::ui::TwipsToPixels;

void frmMain::BuildSourceTreePage() {
    picSourceTree = NewPage("picSourceTree");
    AddLabel(picSourceTree, "lblSourceTreeFolderCaption", "&Base folder:", 120, 120);
    txtSourceTreeFolder =
        AddLineEdit(picSourceTree, "txtSourceTreeFolder", "Base folder", 120, 360, 7935, 285);
    cmdSourceTreeFolderBrowse =
        AddButton(picSourceTree, "cmdSourceTreeFolderBrowse", "...", 8160, 345, 375, 315);
    AddLabel(picSourceTree, "lblSourceTreeFilterCaption",
             "File &specification (files you want processed):", 120, 840);
    cboSourceTreeFilter = AddComboBox(picSourceTree, "cboSourceTreeFilter", "File specification",
                                      true, 120, 1080, 3975, 315);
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
}

void frmMain::SetTreeFolderText(const std::string& Folder) {
    txtSourceTreeFolder->setText(QFile::decodeName(QByteArray::fromStdString(Folder)));
}

// Next on the tree page; the creation runs give it its rule.
void frmMain::UpdateSourceTree() {}

// The checksum file's proposed name on entering the file page for Create; the creation runs
// give it its rule.
void frmMain::UpdateDetectName() {}

} // namespace Sumvale
