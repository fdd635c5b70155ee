// The view the runs see: the window's controls by their designed names, letting messages
// through, message boxes, dialogs and the tray icon.
#include <chrono>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "interface/Button.h"
#include "platform/ui/FormHost.h"
#include "platform/ui/MessageBox.h"
#include "sumvale/formhelpers/Messages.h"
#include "sumvale/mainwindow/DialogHooks.h"
#include "sumvale/mainwindow/frmMain.h"
#include "sumvale/mainwindow/runs/ModelAccess.h"
#include "sumvale/model/ProgramInfo.h"
#include "systemtray/SystemTray.h"

namespace Sumvale {

namespace {

QString Shown(const std::string& Text) {
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

} // namespace

QWidget* frmMain::ControlNamed(const std::string& Name) const {
    if (Name == "frmMain")
        return const_cast<frmMain*>(this);
    QWidget* control = findChild<QWidget*>(QString::fromStdString(Name));
    if (!control)
        RaiseUnexpected();
    return control;
}

std::string frmMain::Caption(const std::string& Control) const {
    QWidget* control = ControlNamed(Control);
    if (control == this)
        return windowTitle().toStdString();
    if (auto* button = dynamic_cast<QvInterface::Button*>(control))
        return button->Caption();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text().toStdString();
    RaiseUnexpected();
}

void frmMain::SetCaption(const std::string& Control, const std::string& Text) {
    QWidget* control = ControlNamed(Control);
    if (control == this)
        setWindowTitle(Shown(Text));
    else if (auto* button = dynamic_cast<QvInterface::Button*>(control))
        button->SetCaption(Text);
    else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(Shown(Text));
        FitLabelToText(label);
    } else if (auto* other = qobject_cast<QAbstractButton*>(control))
        other->setText(Shown(Text));
    else
        RaiseUnexpected();
}

void frmMain::FitLabelToText(QLabel* Label) {
    if (Label == lblFileNote)
        FitFileNote();
    else if (!Label->wordWrap())
        Label->adjustSize();
}

std::string frmMain::Text(const std::string& Control) const {
    QWidget* control = ControlNamed(Control);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return QFile::encodeName(edit->text()).toStdString();
    if (auto* box = qobject_cast<QPlainTextEdit*>(control))
        return box->toPlainText().toStdString();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText().toStdString();
    RaiseUnexpected();
}

void frmMain::SetText(const std::string& Control, const std::string& Text) {
    QWidget* control = ControlNamed(Control);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(QFile::decodeName(QByteArray::fromStdString(Text)));
    else if (auto* box = qobject_cast<QPlainTextEdit*>(control))
        box->setPlainText(Shown(Text));
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable())
        combo->setEditText(Shown(Text));
    else
        RaiseUnexpected();
}

bool frmMain::Value(const std::string& Control) const {
    if (auto* button = qobject_cast<QAbstractButton*>(ControlNamed(Control)))
        return button->isChecked();
    RaiseUnexpected();
}

void frmMain::SetValue(const std::string& Control, bool Checked) {
    auto* button = qobject_cast<QAbstractButton*>(ControlNamed(Control));
    if (!button)
        RaiseUnexpected();
    button->setChecked(Checked);
}

std::int32_t frmMain::ListIndex(const std::string& Control) const {
    QWidget* control = ControlNamed(Control);
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentIndex();
    if (auto* list = qobject_cast<QListWidget*>(control))
        return list->currentRow();
    RaiseUnexpected();
}

void frmMain::SetListIndex(const std::string& Control, std::int32_t Index) {
    QWidget* control = ControlNamed(Control);
    if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setCurrentIndex(Index);
    else if (auto* list = qobject_cast<QListWidget*>(control))
        list->setCurrentRow(Index);
    else
        RaiseUnexpected();
}

bool frmMain::Enabled(const std::string& Control) const {
    QWidget* control = ControlNamed(Control);
    if (auto* button = dynamic_cast<QvInterface::Button*>(control))
        return button->Enabled();
    return control->isEnabled();
}

void frmMain::SetEnabled(const std::string& Control, bool Enabled) {
    QWidget* control = ControlNamed(Control);
    if (auto* button = dynamic_cast<QvInterface::Button*>(control))
        button->SetEnabled(Enabled);
    else
        control->setEnabled(Enabled);
}

bool frmMain::Visible(const std::string& Control) const {
    QWidget* control = ControlNamed(Control);
    return control == this ? isVisible() : control->isVisibleTo(control->parentWidget());
}

void frmMain::SetVisible(const std::string& Control, bool Visible) {
    QWidget* control = ControlNamed(Control);
    if (auto* hosted = dynamic_cast<platform::ui::Control*>(control);
        hosted && mHost->SiteOf(*hosted))
        mHost->SiteOf(*hosted)->SetVisible(Visible);
    else
        control->setVisible(Visible);
}

void frmMain::SetFontBold(const std::string& Control, bool Bold) {
    QWidget* control = ControlNamed(Control);
    QFont font = control->font();
    font.setBold(Bold);
    control->setFont(font);
}

void frmMain::SetFocus(const std::string& Control) {
    ControlNamed(Control)->setFocus();
}

void frmMain::DoEvents() {
    // Messages pass at most once a frame: a run of many small files would otherwise spend its
    // time painting, and a click still gets through at once to the eye.
    const auto now = std::chrono::steady_clock::now();
    if (now - mLastMessagePass < MessagePassInterval)
        return;
    ApplyProgress();
    QCoreApplication::processEvents();
    mLastMessagePass = std::chrono::steady_clock::now();
}

int frmMain::ShowMessage(const std::string& Prompt, int Style) {
    return Sumvale::ShowMessage(Prompt, Style);
}

int frmMain::MsgBox(const std::string& Prompt, int Style) {
    return platform::ui::MsgBox(Prompt, Style, ProgramTitle, this);
}

std::string frmMain::BrowseForFolder(const std::string& Title, bool FileSystemOnly) {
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
    return ShowSaveNamePrompt(*this, Request);
}

} // namespace Sumvale
