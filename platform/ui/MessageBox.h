// Message boxes with fixed button sets, icons and answer codes (MessageBoxCodes.h). Tests replace
// the service to answer prompts without a display.
#pragma once

#include <functional>
#include <string>

#include "platform/core/MessageBoxCodes.h"

class QWidget;

namespace platform::ui {

// The codes live in the Qt-free core; window code names them here too.
using platform::MsgBoxResult;
using platform::MsgBoxStyle;
using enum platform::MsgBoxResult;
using enum platform::MsgBoxStyle;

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
