// The view the runs see: the window's controls by their names (through the table of
// their widgets made with the window), letting messages through, message boxes, dialogs and the
// tray icon.
#include <chrono>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "interface/Button.h"
#include "platform/ui/FormHost.h"
#include "platform/ui/MessageBox.h"
#include "sumvale/formhelpers/Messages.h"
#include "sumvale/formhelpers/ShownText.h"
#include "sumvale/mainwindow/ControlTable.h"
#include "sumvale/mainwindow/OwnedDialogs.h"
#include "sumvale/mainwindow/WaitingMessages.h"
#include "sumvale/mainwindow/frmMain.h"
#include "sumvale/mainwindow/runs/WindowErrors.h"
#include "sumvale/model/program/ProgramInfo.h"
#include "systemtray/SystemTray.h"

namespace Sumvale {

std::string frmMain::Caption(CaptionControl Control) const {
    QWidget* control = mControls->Widget(Control);
    if (auto* button = dynamic_cast<QvInterface::Button*>(control))
        return button->Caption();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text().toStdString();
    RaiseUnexpected();
}

void frmMain::SetCaption(CaptionControl Control, const std::string& Text) {
    QWidget* control = mControls->Widget(Control);
    if (auto* button = dynamic_cast<QvInterface::Button*>(control))
        button->SetCaption(Text);
    else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(ShownText(Text));
        FitLabelToText(label);
    } else if (auto* other = qobject_cast<QAbstractButton*>(control))
        other->setText(ShownText(Text));
    else
        RaiseUnexpected();
}

void frmMain::FitLabelToText(QLabel* Label) {
    if (Label == lblFileNote)
        FitFileNote();
    else if (!Label->wordWrap())
        Label->adjustSize();
}

std::string frmMain::Text(TextControl Control) const {
    QWidget* control = mControls->Widget(Control);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return NameFromShown(edit->text());
    if (auto* box = qobject_cast<QPlainTextEdit*>(control))
        return box->toPlainText().toStdString();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText().toStdString();
    RaiseUnexpected();
}

void frmMain::SetText(TypingControl Control, const std::string& Text) {
    QWidget* control = mControls->Widget(Control);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(ShownName(Text));
    else if (auto* box = qobject_cast<QPlainTextEdit*>(control))
        box->setPlainText(ShownText(Text));
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable())
        combo->setEditText(ShownText(Text));
    else
        RaiseUnexpected();
}

bool frmMain::Value(ValueControl Control) const {
    if (auto* button = qobject_cast<QAbstractButton*>(mControls->Widget(Control)))
        return button->isChecked();
    RaiseUnexpected();
}

void frmMain::SetValue(ValueControl Control, bool Checked) {
    auto* button = qobject_cast<QAbstractButton*>(mControls->Widget(Control));
    if (!button)
        RaiseUnexpected();
    button->setChecked(Checked);
}

// A control that has a list is a combo box: the table checked its widget's kind.
std::int32_t frmMain::ListIndex(ListControl Control) const {
    return static_cast<QComboBox*>(mControls->Widget(Control))->currentIndex();
}

void frmMain::SetListIndex(ListControl Control, std::int32_t Index) {
    static_cast<QComboBox*>(mControls->Widget(Control))->setCurrentIndex(Index);
}

bool frmMain::Enabled(ControlName Control) const {
    QWidget* control = mControls->Widget(Control);
    if (auto* button = dynamic_cast<QvInterface::Button*>(control))
        return button->Enabled();
    return control->isEnabled();
}

void frmMain::SetEnabled(ControlName Control, bool Enabled) {
    QWidget* control = mControls->Widget(Control);
    if (auto* button = dynamic_cast<QvInterface::Button*>(control))
        button->SetEnabled(Enabled);
    else
        control->setEnabled(Enabled);
}

bool frmMain::Visible(ControlName Control) const {
    QWidget* control = mControls->Widget(Control);
    return control->isVisibleTo(control->parentWidget());
}

void frmMain::SetVisible(ControlName Control, bool Visible) {
    QWidget* control = mControls->Widget(Control);
    if (auto* hosted = dynamic_cast<platform::ui::Control*>(control);
        hosted && mHost->SiteOf(*hosted))
        mHost->SiteOf(*hosted)->SetVisible(Visible);
    else
        control->setVisible(Visible);
}

void frmMain::SetFontBold(ControlName Control, bool Bold) {
    QWidget* control = mControls->Widget(Control);
    QFont font = control->font();
    font.setBold(Bold);
    control->setFont(font);
}

void frmMain::SetFocus(ControlName Control) {
    mControls->Widget(Control)->setFocus();
}

void frmMain::DoEvents() {
    // The run's changes are shown at most once a frame: a run of many small files would
    // otherwise spend its time painting. Waiting input and accessibility requests are served
    // every few milliseconds in between, and those that follow them for a while, so a click, a
    // key or a screen reader's walk of the window is answered at once; such a pass has nothing
    // of the run's to paint (its rows are held until the next showing), and when nothing waits
    // it costs only a look at the queues.
    const auto now = std::chrono::steady_clock::now();
    const bool showRun = now - mLastMessagePass >= MessagePassInterval;
    if (!showRun && now - mLastQuickPass < QuickPassInterval)
        return;
    if (showRun)
        ApplyProgress();
    ServeWaitingMessages(ConversationGap, ConversationBudget);
    mLastQuickPass = std::chrono::steady_clock::now();
    if (showRun)
        mLastMessagePass = mLastQuickPass;
}

int frmMain::ShowMessage(const std::string& Prompt, int Style) {
    ApplyProgress();
    return Sumvale::ShowMessage(Prompt, Style);
}

int frmMain::MsgBox(const std::string& Prompt, int Style) {
    ApplyProgress();
    return platform::ui::MsgBox(Prompt, Style, ProgramTitle, this);
}

std::string frmMain::BrowseForFolder(const std::string& Title, bool FileSystemOnly) {
    ApplyProgress();
    return Sumvale::BrowseForFolder(Title, FileSystemOnly);
}

bool frmMain::TrayEnabled() const {
    return mTray->Enabled();
}

void frmMain::SetTrayEnabled(bool Enabled) {
    mTray->SetEnabled(Enabled);
}

void frmMain::Beep() {
    QApplication::beep();
}

SaveNameReply frmMain::AskSaveName(const SaveNameRequest& Request) {
    ApplyProgress();
    return ShowSaveNamePrompt(*this, Request);
}

} // namespace Sumvale
