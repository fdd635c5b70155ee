// The library routines and constants that the window's Qt-free logic uses, gathered in one place:
// quoting paths, parts of paths, the message-box styles and answers, the program's errors.
#pragma once

#include "filesystem/FileSystemFunctions.h"
#include "filesystem/modMain.h"
#include "platform/ui/MessageBox.h"
#include "sumvale/model/ModelErrors.h"
#include "sumvale/model/TextHelpers.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;
using QvFileSystem::QuotePath;
using enum platform::ui::MsgBoxStyle;  // vbOKOnly, vbCritical, ...
using enum platform::ui::MsgBoxResult; // vbOK, vbYes, ...

// Two line breaks, between a path and the sentence of a message.
inline constexpr const char* TwoLineBreaks = "\r\n\r\n";

// The window's own unexpected error: 0x80040001 "An unexpected error has occurred ." from
// "frmMain", raised for an action or step key outside the known ones.
[[noreturn]] inline void RaiseUnexpected() {
    RaiseModelError(sumUnexpectedError, "frmMain");
}

} // namespace Sumvale
