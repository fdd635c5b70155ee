// Message boxes with the designed button sets, icons and answer codes. Tests replace the
// service to answer prompts without a display.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace platform::ui {

enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

struct MessageRequest {
    QWidget* Owner = nullptr;
    std::string Prompt;
    int Style = vbOKOnly;
    std::string Title;
};

using MessageBoxService = std::function<int(const MessageRequest&)>;

// Shows a message box and returns the answer; with no title the application's name serves.
int MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = {},
           QWidget* owner = nullptr);

// Replaces the service (tests answer prompts with it); an empty function restores QMessageBox.
void SetMessageBoxService(MessageBoxService service);

} // namespace platform::ui
