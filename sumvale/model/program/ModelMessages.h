// Message boxes of the model. The model shows no window itself: the main window installs a
// handler that shows the box (with the program's title, the tray icon ignoring clicks), and
// tests install one that answers.
#pragma once

#include <functional>
#include <string>

namespace Sumvale {

// Style and answer are the message-box codes of platform/core/MessageBoxCodes.h (vbCritical,
// vbOK ...).
using ModelMessageHandler = std::function<int(const std::string& Prompt, int Style)>;

// An empty handler restores the fallback, which writes the prompt to the standard error and
// answers OK.
void SetModelMessageHandler(ModelMessageHandler Handler);

int ShowModelMessage(const std::string& Prompt, int Style);

} // namespace Sumvale
