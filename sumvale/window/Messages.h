// Message boxes of the main program, during which the tray icon ignores clicks.
#pragma once

#include <string>

namespace Sumvale {

// Shows a message box with the prompt, the style (the message box's button and icon codes) and
// the program's title, and returns the answer. The main window's tray icon ignores clicks
// meanwhile and gets back whatever Enabled it had, also when the box fails.
int ShowMessage(const std::string& prompt, int style);

} // namespace Sumvale
