// The file page's preview of a checksum file for the Open action.
#pragma once

#include "sumvale/mainwindow/runs/Runs.h"

namespace Sumvale {

// The file page's preview for the Open action (nothing for another action): the checksum file's
// comment into txtFileComment and "Total of {n} file(s) referenced in the MD5 file." into
// lblFileNote, emptied when the file cannot be read or is too large to count.
void ShowOpenFileNote(RunContext& Context);

} // namespace Sumvale
