// The main window's own unexpected error: 0x80040001 "An unexpected error has occurred ." from
// "frmMain", raised for an action or step key outside the known ones and other states the window
// should never reach.
#pragma once

#include "sumvale/model/program/ModelErrors.h"

namespace Sumvale {

[[noreturn]] inline void RaiseUnexpected() {
    RaiseModelError(sumUnexpectedError, "frmMain");
}

} // namespace Sumvale
