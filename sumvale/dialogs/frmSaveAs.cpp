/*
 * Asks for a file name and records in mAnswer which button ended the dialog. The name exists
 * twice, as the bytes given to SetSaveName and as the text in the box, and SaveName decides which
 * of them counts. Edits pass through the textChanged handler, which enables OK, and through
 * TrimSaveName, which runs when the box loses the focus and again in OK. OK then checks the name
 * and asks about an existing file before it records the choice and closes. Tray clicks are held
 * off from construction until done restores them.
 */
#include "sumvale/dialogs/frmSaveAs.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include "interface/Button.h"
#include "interface/Separator.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/FormHost.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "sumvale/dialogs/DialogControls.h"
#include "sumvale/formhelpers/MainWindowServices.h"
#include "sumvale/formhelpers/Messages.h"
#include "sumvale/formhelpers/ShownText.h"
#include "sumvale/formhelpers/TextBoxes.h"
#include "sumvale/formhelpers/TrayClicks.h"

namespace Sumvale {

using platform::ui::TwipsRect;

namespace {

QvInterface::Separator* AddSeparator(QWidget* parent, const char* name, QRect place) {
    auto* separator = new QvInterface::Separator(parent);
    separator->setAccessibleName(name);
    separator->setGeometry(place);
    return separator;
}

} // namespace

frmSaveAs::frmSaveAs() : ProgramDialog("Save Name", 7080, 3240) {
    BuildControls();
    mSessionEnd = new SessionEndRefusal(this);
    mTrayClicksOff = std::make_unique<TrayClicksOff>(MainWindow().tryMain());
}

// The filter is removed here because the box still exists: child widgets are deleted later, by the
// destructor of QWidget.
frmSaveAs::~frmSaveAs() {
    // The box may lose the focus while the window is taken down: nothing to trim any more.
    txtSaveName->removeEventFilter(this);
}

void frmSaveAs::BuildControls() {
    const int iconSide = platform::ui::TwipsToPixels(480);
    imgIcon =
        AddImage(this, "imgIcon", 120, 120,
                 style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(iconSide), "Question");
    lblNameCaption = AddLabel(this, "lblNameCaption", 720, 120, "(Name)");
    txtSaveName = new QLineEdit(this);
    txtSaveName->setObjectName("txtSaveName");
    txtSaveName->setAccessibleName("Name");
    txtSaveName->setAccessibleDescription("txtSaveName");
    txtSaveName->setGeometry(TwipsRect(720, 360, 4575, 285));
    // Sends the box's focus events to eventFilter, which selects or trims the name without a
    // subclass of QLineEdit.
    txtSaveName->installEventFilter(this);
    lblNote = AddWrappedLabel(this, "lblNote", 120, 840, 5145, "(Note)");
    // The height is fixed so that a long note cannot grow into the controls below: 840 + 1395 =
    // 2235, and the separator starts at 2400.
    lblNote->setFixedHeight(platform::ui::TwipsToPixels(1395));
    lblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sepSaveName1 = AddSeparator(this, "sepSaveName1", TwipsRect(5400, 120, 135, 2175));
    BuildButtons();
    sepSaveName2 = AddSeparator(this, "sepSaveName2", TwipsRect(120, 2400, 6735, 135));
    lblWarning = AddWrappedLabel(this, "lblWarning", 120, 2640, 6720, {});
    QFont bold = lblWarning->font();
    bold.setBold(true);
    lblWarning->setFont(bold);
    lblWarning->setStyleSheet("color: rgb(255, 0, 0);");
    SetLabelText(lblWarning, "Warning: It seems that the MD5 file selected for combining wasn't "
                             "created with Sumvale and the combined file will most probably be "
                             "unusable.");
    // OK follows the name; an empty name leaves it disabled from the start.
    QObject::connect(txtSaveName, &QLineEdit::textChanged, this, [this](const QString&) {
        // The handler asks SaveName instead of using the signal's text, so the test sees the same
        // bytes that OK will use.
        cmdOK->SetEnabled(SaveNameAnswer::NameAccepted(SaveName()));
    });
    cmdOK->SetEnabled(false);
    txtSaveName->setFocus();
}

void frmSaveAs::BuildButtons() {
    cmdOK = AddInterfaceButton(Host(), this, "cmdOK", "OK", 5640, 120);
    cmdOK->Click.Connect([this] { OK(); });
    cmdCancel = AddInterfaceButton(Host(), this, "cmdCancel", "Cancel", 5640, 600);
    cmdCancel->Click.Connect([this] { close(); });
    cmdSkipCurrent = AddInterfaceButton(Host(), this, "cmdSkipCurrent", "&Skip", 5640, 1200);
    // The choice is recorded before closing, so it is already in place when the dialog ends.
    // Cancel records nothing.
    cmdSkipCurrent->Click.Connect([this] {
        mAnswer.ChooseSkipCurrent();
        close();
    });
    cmdSkipAll = AddInterfaceButton(Host(), this, "cmdSkipAll", "Skip &All", 5640, 1680);
    cmdSkipAll->Click.Connect([this] {
        mAnswer.ChooseSkipAll();
        close();
    });
    // Enter answers OK while it is enabled, Escape Cancel.
    Host().SiteOf(*cmdOK)->SetDefault(true);
    Host().SiteOf(*cmdCancel)->SetCancel(true);
}

std::string frmSaveAs::Prompt() const {
    return lblNameCaption->text().toStdString();
}

void frmSaveAs::SetPrompt(const std::string& value) {
    SetLabelText(lblNameCaption, value);
}

std::string frmSaveAs::Note() const {
    return lblNote->text().toStdString();
}

// Only the text is replaced; the width, wrapping and fixed height given in BuildControls stay.
void frmSaveAs::SetNote(const std::string& value) {
    lblNote->setText(ShownText(value));
}

// While the box shows what SetSaveName put there, the original bytes are returned, because the
// shown form may not convert back to them, for example when the name holds a byte that is not
// valid UTF-8. Once the user edits the text, the name is converted from the box; typing the shown
// form again brings the original back.
std::string frmSaveAs::SaveName() const {
    if (txtSaveName->text() == ShownName(mSetName))
        return mSetName;
    return NameFromShown(txtSaveName->text());
}

void frmSaveAs::SetSaveName(const std::string& value) {
    // Must come before setText: that call can emit textChanged, whose handler calls SaveName and
    // compares the box with this value.
    mSetName = value;
    txtSaveName->setText(ShownName(value));
    // Announced even when the shown text stays the same.
    cmdOK->SetEnabled(SaveNameAnswer::NameAccepted(SaveName()));
}

// The box is written only if cleaning changed the name. Otherwise setText would needlessly move
// the cursor and clear the undo history on each loss of focus.
void frmSaveAs::TrimSaveName() {
    const std::string trimmed = SaveNameAnswer::CleanName(SaveName());
    if (trimmed != SaveName())
        SetSaveName(trimmed);
}

void frmSaveAs::OK() {
    // The name is used as it would stand once the box lost the focus.
    TrimSaveName();
    // Tested again because trimming may have changed the name since OK was enabled. The dialog
    // just stays open, without a message.
    if (!SaveNameAnswer::NameAccepted(SaveName()))
        return;
    // An empty result skips the question. Answering No returns before the choice is recorded, so
    // the user is back at the name and can change it.
    const std::string existing = SaveNameAnswer::ExistingFile(mDestinationFolder, SaveName());
    if (!existing.empty() &&
        ShowMessage(SaveNameAnswer::OverwriteQuestion(existing),
                    platform::ui::vbYesNo | platform::ui::vbInformation) == platform::ui::vbNo)
        return;
    mAnswer.ChooseOK();
    close();
}

// The filter sees each event before the box does. It passes on the base class's result instead of
// consuming the event, so the box still handles its focus changes itself.
bool frmSaveAs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSaveName) {
        if (event->type() == QEvent::FocusIn)
            SelectAllText(txtSaveName);
        else if (event->type() == QEvent::FocusOut)
            TrimSaveName();
    }
    return ProgramDialog::eventFilter(watched, event);
}

// The base class ends the dialog first, and only then do tray clicks work again. Restoring here
// rather than waiting for the destructor matters because the owner may keep the hidden dialog for
// a while to read its answer.
void frmSaveAs::done(int result) {
    ProgramDialog::done(result);
    mTrayClicksOff->Restore();
}

} // namespace Sumvale
