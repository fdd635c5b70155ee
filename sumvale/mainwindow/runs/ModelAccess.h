// The library routines and constants that the window's Qt-free logic uses, gathered in one place:
// quoting paths, parts of paths, the message-box styles and answers, the program's errors.
#pragma once

#include "filesystem/FileSystemFunctions.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/core/QuotePath.h"
#include "sumvale/model/ModelErrors.h"
#include "sumvale/model/PathText.h"
#include "sumvale/model/PieceNames.h"
#include "sumvale/model/SizeText.h"
#include "sumvale/model/TextHelpers.h"

namespace Sumvale {

using platform::QuotePath;
using QvFileSystem::FileSystemFunctions;
using enum platform::MsgBoxStyle;  // vbOKOnly, vbCritical, ...
using enum platform::MsgBoxResult; // vbOK, vbYes, ...

// The text without blanks at either end.
inline std::string TrimBlanks(std::string_view Text) {
    return std::string(TrimView(Text));
}

// Two line breaks, between a path and the sentence of a message.
inline constexpr const char* TwoLineBreaks = "\r\n\r\n";

// The window's own unexpected error: 0x80040001 "An unexpected error has occurred ." from
// "frmMain", raised for an action or step key outside the known ones.
[[noreturn]] inline void RaiseUnexpected() {
    RaiseModelError(sumUnexpectedError, "frmMain");
}

} // namespace Sumvale
