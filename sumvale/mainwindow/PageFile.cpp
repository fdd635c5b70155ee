// The file page: the checksum file to write or open, or the destination folder, with the
// layout, the comment and the options that suit the action.
#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "interface/Button.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/ui/FolderBrowser.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Twips.h"
#include "sumvale/formhelpers/Messages.h"
#include "sumvale/formhelpers/ShownText.h"
#include "sumvale/formhelpers/TextBoxes.h"
#include "sumvale/formhelpers/TrayClicks.h"
#include "sumvale/mainwindow/ControlRoom.h"
#include "sumvale/mainwindow/SourceLists.h"
#include "sumvale/mainwindow/frmMain.h"
#include "sumvale/mainwindow/runs/WindowErrors.h"
#include "sumvale/mainwindow/runs/WizardKeys.h"
#include "sumvale/mainwindow/runs/flow/CreatePages.h"
#include "sumvale/model/text/PathText.h"
#include "systemtray/SystemTray.h"

namespace Sumvale {

using platform::ui::TwipsToPixels;

namespace {

// The note under the file box and the comment box, in twips: the note grows into the comment
// box's room when a long path needs more lines, leaving the box at least CommentBoxLeast.
constexpr int FileNoteHeight = 435;
constexpr int CommentBoxTop = 1890;
constexpr int CommentBoxHeight = 1575;
// The note can take at most 1575 - 690 = 885 twips from the box, so it grows from 435 to 1320
// twips and no further.
constexpr int CommentBoxLeast = 690;

const char* const ChecksumFilter = "Message Digest 5 Files (*.md5)|*.md5|All Files (*.*)|*.*";

// One service is shared by every window of the program. It is created empty on the first call and
// returned by reference, so that SetFileDialogService can replace it in place. While it is empty,
// ShowFileDialog uses Qt's own dialog.
std::function<std::string(const FileDialogRequest&)>& DialogService() {
    static std::function<std::string(const FileDialogRequest&)> service;
    return service;
}

// "Name|pattern|Name|pattern" as Qt's name filters (the names carry their patterns).
QStringList QtFilters(const std::string& Filter) {
    // Names and patterns alternate, so the even positions hold the names. ChecksumFilter splits
    // into four parts, and i = 0 and i = 2 keep "Message Digest 5 Files (*.md5)" and "All Files
    // (*.*)".
    QStringList parts = QString::fromStdString(Filter).split(QLatin1Char('|'));
    QStringList names;
    for (int i = 0; i < parts.size(); i += 2)
        names << parts[i];
    return names;
}

// Returns the chosen path in the program's own text form, or an empty string when the user
// cancels. Callers treat empty as "nothing chosen", so no other failure can be told apart from a
// cancel.
std::string QtFileDialog(QWidget* Owner, const FileDialogRequest& Request,
                         const std::string& Folder) {
    QFileDialog dialog(Owner, QString::fromStdString(Request.Title));
    dialog.setAcceptMode(Request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a name that does not exist yet, while opening takes only a file that is
    // there.
    dialog.setFileMode(Request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = QtFilters(Request.Filter);
    dialog.setNameFilters(filters);
    // FilterIndex counts from 1: with ChecksumFilter, 2 selects filters[1], "All Files (*.*)". A
    // value outside the list is ignored, and the dialog keeps its own first choice.
    if (Request.FilterIndex >= 1 && Request.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[Request.FilterIndex - 1]);
    // Each request brings its own default extension, so a report's ".log" stays with the report.
    QString suffix = QString::fromStdString(Request.DefaultExtension);
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    // The folder is set before the file name, because a bare name selected next is meant within
    // that folder.
    dialog.setDirectory(ShownName(Folder));
    if (!Request.FileName.empty())
        dialog.selectFile(ShownName(Request.FileName));
    platform::ui::SizeForReading(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return NameFromShown(dialog.selectedFiles().first());
}

} // namespace

// Replaces the dialog for the whole program, not just for this window. Passing an empty function
// brings Qt's dialog back.
void frmMain::SetFileDialogService(std::function<std::string(const FileDialogRequest&)> Show) {
    DialogService() = std::move(Show);
}

// Positions and sizes are in twips. The captions that depend on the action stay empty until
// ActivateFileStep fills them, and the signals are connected last, so that setting up the controls
// runs none of the handlers.
void frmMain::BuildFilePage() {
    picFile = NewPage("picFile");
    lblFileCaption = AddLabel(picFile, "lblFileCaption", "", 120, 120);
    txtFile = AddLineEdit(picFile, "txtFile", "File", 120, 360, 7935, 285);
    lblFileCaption->setBuddy(txtFile);
    cmdFileBrowse = AddButton(picFile, "cmdFileBrowse", "...", 8160, 345, 375, 315);
    lblFileNote = AddLabel(picFile, "lblFileNote", "", 120, 720);
    lblFileNote->setWordWrap(true);
    // Without the top alignment a one-line note would be centred in its two-line room and drift
    // away from the file box.
    lblFileNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblFileNote->resize(TwipsToPixels(8415), TwipsToPixels(FileNoteHeight));
    lblCompatibleWith =
        AddLabel(picFile, "lblCompatibleWith", "&Mimic/make compatible with:", 120, 1245);
    cboCompatibleWith = AddComboBox(picFile, "cboCompatibleWith", "Mimic/make compatible with",
                                    false, 2520, 1200, 2655, 315);
    lblCompatibleWith->setBuddy(cboCompatibleWith);
    cmdCompatibleWithNote = AddButton(picFile, "cmdCompatibleWithNote", "&?", 5280, 1200, 375, 315);
    lblFileCommentCaption = AddLabel(picFile, "lblFileCommentCaption", "", 120, 1650);
    lblFileCommentUse =
        AddLabel(picFile, "lblFileCommentUse",
                 "(Will be used if the mimicked program supports comments.)", 3000, 1650);
    lblFileCommentUse->hide();
    txtFileComment = new QPlainTextEdit(picFile);
    txtFileComment->setObjectName(QStringLiteral("txtFileComment"));
    txtFileComment->setAccessibleName(QStringLiteral("File comment"));
    txtFileComment->setGeometry(TwipsToPixels(120), TwipsToPixels(CommentBoxTop),
                                TwipsToPixels(8415), TwipsToPixels(CommentBoxHeight));
    // Comment lines are shown as they were entered, without wrapping. Both scroll bars stay
    // visible, so the text area does not change its size while the user types.
    txtFileComment->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtFileComment->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtFileComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSizeF(9.75);
    courier.setBold(true);
    txtFileComment->setFont(courier);
    txtFileComment->setStyleSheet(QStringLiteral("QPlainTextEdit { color: #008080; "
                                                 "background: black; }"));
    lblFileCommentCaption->setBuddy(txtFileComment);
    chkFileInformation = AddCheckBox(picFile, "chkFileInformation",
                                     "&Add file information about the file size, date and time.",
                                     120, 3600, 4095, 255);
    chkFileInformation->setChecked(true);
    // This box has the same place as chkFileInformation, as chkIgnoreCache has with
    // chkGenerateBatchFiles. Only one box of each pair may be visible at a time.
    chkSpecifyBasePath =
        AddCheckBox(picFile, "chkSpecifyBasePath", "&Specify base path.", 120, 3600, 4095, 255);
    chkGenerateBatchFiles =
        AddCheckBox(picFile, "chkGenerateBatchFiles", "&Generate batch (.BAT) files for combining.",
                    4320, 3600, 4215, 255);
    chkGenerateBatchFiles->setChecked(true);
    chkIgnoreCache =
        AddCheckBox(picFile, "chkIgnoreCache", "&Ignore perfect file cache for this session.", 4320,
                    3600, 4215, 255);
    chkIgnoreCache->hide();
    // The left pair's captions are wider here than designed: they grow, and the right pair
    // starts after them, up to the page's right edge.
    GrowRightToText(chkFileInformation);
    GrowRightToText(chkSpecifyBasePath);
    // QRect's right() is the last pixel inside the box, x + width - 1, hence the + 1 in the width
    // below. With x 288 and width 281 it is 568; if the boxes then start at 299, they become 568 +
    // 1 - 299 = 270 wide and still end at 568.
    const int rightEdge = chkGenerateBatchFiles->geometry().right();
    // Both left captions are measured, whichever is shown later, so the right pair keeps one
    // position for all actions. It moves only to the right of its designed place.
    const int left =
        std::max(chkGenerateBatchFiles->x(), std::max(chkFileInformation->geometry().right(),
                                                      chkSpecifyBasePath->geometry().right()) +
                                                 TwipsToPixels(105));
    for (QCheckBox* box : {chkGenerateBatchFiles, chkIgnoreCache})
        box->setGeometry(left, box->y(), rightEdge + 1 - left, box->height());

    // textChanged is also raised when the program sets the text, so SetFileText and
    // GeneralInterfaceClean bring the page up to date through this handler.
    connect(txtFile, &QLineEdit::textChanged, this, [this] {
        Guarded([this] {
            UpdateFilePage();
            UpdateOpenFileNote();
        });
    });
    connect(txtFileComment, &QPlainTextEdit::textChanged, this,
            [this] { Guarded([this] { UpdateFilePage(); }); });
    cmdFileBrowse->Click.Connect([this] { Guarded([this] { cmdFileBrowse_Click(); }); });
    // A choice by the user or by the program, the list's refill included.
    connect(cboCompatibleWith, &QComboBox::currentIndexChanged, this,
            [this] { Guarded([this] { cboCompatibleWith_Click(); }); });
    txtFile->installEventFilter(this);
    SelectAllOnFocus(txtFile);
    txtFileComment->installEventFilter(this);
}

// FilePageFor decides the captions and which controls are visible for the action; this method
// applies its answer and then refreshes the parts that depend on the typed text.
void frmMain::ActivateFileStep() {
    // The five visibilities set up to the action check are provisional: the FilePageLayout values
    // below set the same controls again. A change of what an action shows belongs in FilePageFor.
    chkFileInformation->hide();
    chkSpecifyBasePath->hide();
    chkGenerateBatchFiles->setVisible(mState.mstrAction == ActionKey::Split);
    lblFileCommentCaption->show();
    txtFileComment->show();
    const bool createTree = optActionCreateTree->isChecked();
    if (mState.mstrAction == ActionKey::Create) {
        // Create comes in two forms, each with its own option button, so neither being checked is
        // a state the wizard should not reach.
        if (!optActionCreate->isChecked() && !createTree)
            RaiseUnexpected();
        UpdateDetectName();
    }
    const FilePageLayout page = FilePageFor(mState.mstrAction, createTree, dirSource->Path(),
                                            Text(Controls::txtSourceTreeFolder));
    lblFileCaption->setText(QString::fromStdString(page.FileCaption));
    lblFileCaption->adjustSize();
    lblFileNote->setText(ShownName(page.FileNote));
    // The height is measured from the label's current text, so this must follow setText.
    FitFileNote();
    lblFileCommentCaption->setText(QString::fromStdString(page.CommentCaption));
    lblFileCommentCaption->adjustSize();
    lblFileCommentCaption->setVisible(page.CommentShown);
    txtFileComment->setVisible(page.CommentShown);
    SetTextBoxLocked(txtFileComment, page.CommentLocked);
    chkFileInformation->setVisible(page.FileInformationShown);
    chkSpecifyBasePath->setVisible(page.SpecifyBasePathShown);
    chkGenerateBatchFiles->setVisible(page.GenerateBatchFilesShown);
    SetStepCaption(StepCaption(StepKey::File, mState.mstrAction));
    picFile->show();
    // Called directly because the text handlers run only when a text changes; the action may be
    // another one while the file box still holds the same text.
    UpdateFilePage();
    UpdateOpenFileNote();
    txtFile->setFocus();
}

// Everything is worked out from the designed measures and not from the current positions, so
// repeated calls do not push the controls further down.
void frmMain::FitFileNote() {
    const int designed = TwipsToPixels(FileNoteHeight);
    const int needed = lblFileNote->heightForWidth(lblFileNote->width());
    // At 15 twips per pixel the designed height is 29 and the limit 59. A note needing 50 pixels
    // gets 21 extra; one needing 100 gets 59, which makes 88, so the tip is set as well. A note
    // shorter than 29 gets 0 and not a negative amount.
    const int extra =
        std::clamp(needed - designed, 0, TwipsToPixels(CommentBoxHeight - CommentBoxLeast));
    lblFileNote->resize(lblFileNote->width(), designed + extra);
    // Beyond the room the comment box can give, the whole note is at hand as the tip.
    lblFileNote->setToolTip(needed > designed + extra ? lblFileNote->text() : QString());
    // These tops repeat the ones in BuildFilePage and must be changed together with them.
    const std::pair<QWidget*, int> below[] = {
        {lblCompatibleWith, 1245},     {cboCompatibleWith, 1200}, {cmdCompatibleWithNote, 1200},
        {lblFileCommentCaption, 1650}, {lblFileCommentUse, 1650}, {txtFileComment, CommentBoxTop}};
    for (auto [control, top] : below)
        control->move(control->x(), TwipsToPixels(top) + extra);
    // The box loses in height what it was moved down, so its lower edge stays at 1890 + 1575 =
    // 3465 twips, above the check boxes at 3600.
    txtFileComment->resize(txtFileComment->width(), TwipsToPixels(CommentBoxHeight) - extra);
}

// Depends on the action as well as on both texts, so it has to run after a change to any of the
// three.
void frmMain::UpdateFilePage() {
    lblFileCommentUse->setVisible(
        CommentUseNoteShown(mState.mstrAction, txtFileComment->toPlainText().toStdString()));
    cmdNext->SetEnabled(FilePageComplete(mState.mstrAction, Text(Controls::txtFile)));
}

void frmMain::cboCompatibleWith_Click() {
    using namespace platform::ui;
    // The options are looked up by the text shown in the list and not by its index, so the
    // entries' wording has to match what OptionsForOutputStyle expects.
    const OutputStyleOptions options = OptionsForOutputStyle(Text(Controls::cboCompatibleWith));
    chkGenerateBatchFiles->setEnabled(options.GenerateBatchFiles);
    txtFileComment->setEnabled(options.CommentOptions);
    chkFileInformation->setEnabled(options.CommentOptions);
    // An OLE colour keeps blue in the high byte and red in the low one, so 0xFFFF00 is cyan and
    // not yellow. A style without comments gets the button colours, which make the disabled box
    // look inactive.
    const QColor text = options.CommentOptions ? TranslateColor(0xFFFF00)
                                               : TranslateColor(SystemColor(COLOR_BTNTEXT));
    const QColor back =
        options.CommentOptions ? QColor(Qt::black) : TranslateColor(SystemColor(COLOR_BTNFACE));
    // This replaces the whole style sheet, including the colours given in BuildFilePage, which
    // last only until the first change of the list's choice.
    txtFileComment->setStyleSheet(QStringLiteral("QPlainTextEdit { color: %1; background: %2; }")
                                      .arg(text.name(), back.name()));
}

void frmMain::GeneralInterfaceClean() {
    // Only a real change raises the boxes' change handling.
    if (!txtFile->text().isEmpty())
        txtFile->clear();
    if (!txtFileComment->toPlainText().isEmpty())
        txtFileComment->clear();
}

// ShownName turns the path into display text; paths taken from the file dialog pass through
// NameFromShown the other way. If the text differs from the present one, the change handler
// updates the page.
void frmMain::SetFileText(const std::string& Path) {
    txtFile->setText(ShownName(Path));
}

std::string frmMain::ShowFileDialog(const FileDialogRequest& Request) {
    // Progress values and result rows are held back until they are applied, so they are shown now,
    // before the dialog keeps the caller waiting.
    ApplyProgress();
    // A replacement service receives only the request; the starting folder goes to Qt's dialog
    // alone.
    std::string chosen =
        DialogService() ? DialogService()(Request) : QtFileDialog(this, Request, mDialogFolder);
    // Only the name is remembered, to be offered again by the next dialog. The starting folder
    // comes from mDialogFolder, which dirSource_Change sets. After a cancel the earlier name
    // remains.
    if (!chosen.empty())
        mDialogFileName = GetFileNamePart(chosen, true);
    return chosen;
}

void frmMain::cmdFileBrowse_Click() {
    // The guard lives until the method returns, so it also covers the error message shown after a
    // failed dialog.
    const TrayClicksOff quiet(*mTray);
    const std::string& action = mState.mstrAction;
    std::string chosen;
    try {
        if (action == ActionKey::Create || action == ActionKey::Open) {
            FileDialogRequest request;
            request.Save = action == ActionKey::Create;
            request.Title = request.Save ? "Save MD5" : "Open MD5";
            request.Filter = ChecksumFilter;
            request.Flags = request.Save ? 2054 : 4102;
            request.FileName = mDialogFileName;
            chosen = ShowFileDialog(request);
            if (chosen.empty())
                return; // cancelled: no message, the box stays
        } else if (action == ActionKey::Split || action == ActionKey::Combine) {
            // Split and Combine need a destination folder, not a file. An empty answer does not
            // return early as it does for the file dialog, but the box still keeps its text.
            chosen = Sumvale::BrowseForFolder(action == ActionKey::Split
                                                  ? "Select folder to put the split file(s) in:"
                                                  : "Select folder to put the combined file(s) in:",
                                              false);
        } else {
            // This stands inside the try, so a std::exception thrown here ends in the message
            // below and does not reach Guarded.
            RaiseUnexpected();
        }
    } catch (const std::exception&) {
        ShowMessage("An error occurred  with the common dialog and it cannot be displayed.",
                    platform::vbCritical | platform::vbOKOnly);
        return;
    }
    if (!chosen.empty())
        SetFileText(chosen);
    // Choosing the path already in the box raises no textChanged, so the note and the Next button
    // are refreshed here in any case.
    UpdateOpenFileNote();
    UpdateFilePage();
}

} // namespace Sumvale
