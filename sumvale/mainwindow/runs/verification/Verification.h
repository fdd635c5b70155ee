// The verification run's helpers besides the run itself (UpdateProgressOpen, in Runs.h): the
// perfect-file cache as the run asks it, and the file page's preview of a checksum file.
#pragma once

#include <string>

#include "sumvale/mainwindow/runs/Runs.h"
#include "sumvale/model/SmartCache.h"

namespace Sumvale {

// False unless the cache is in use (UseCache) and open; then whether it holds the file with
// this stamp and digest.
bool IsMarkedAsChecked(WindowState& State, const std::string& Path, const PerfectFile& File);
// When the cache is in use, adds the file (unwritten) to its folder's list.
void MarkAsChecked(WindowState& State, const std::string& Path, const PerfectFile& File);

// The file page's preview for the Open action (nothing for another action): the checksum file's
// comment into txtFileComment and "Total of {n} file(s) referenced in the MD5 file." into
// lblFileNote, emptied when the file cannot be read or is too large to count.
void ShowOpenFileNote(RunContext& Context);

} // namespace Sumvale
