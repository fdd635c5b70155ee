// Message boxes of the main program, during which the tray icon ignores clicks, and its folder
// browser.
#pragma once

#include <string>

namespace Sumvale {

// Shows a message box with the prompt, the style (the message box's button and icon codes) and
// the program's title, and returns the answer. The main window's tray icon ignores clicks
// meanwhile and gets back whatever Enabled it had, also when the box fails.
int ShowMessage(const std::string& prompt, int style);

// The folder the user picks in a browser owned by the main window, opened in the start folder
// when one is given; empty text on cancel.
std::string BrowseForFolder(const std::string& title, bool fileSystemOnly,
                            const std::string& startFolder = {});

} // namespace Sumvale
