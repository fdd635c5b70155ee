// The message boxes a handler shows from inside the shell's process. The shell decides how they
// appear (the host shows them on the desktop); without a handler they go to the standard error.
#pragma once

#include <functional>
#include <string>

namespace platform::shellext {

// Style and answer are the message-box codes (vbCritical, vbOK ...).
using ShellMessageHandler =
    std::function<int(const std::string& prompt, int style, const std::string& title)>;

// An empty handler restores the standard-error fallback, which answers OK.
void SetShellMessageHandler(ShellMessageHandler handler);

int ShellMessageBox(const std::string& prompt, int style, const std::string& title);

} // namespace platform::shellext
